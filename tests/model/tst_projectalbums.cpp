// The project's album links: the log line and the analytics events of an addition per source type,
// the list's order and announcements, the refresh state forgotten before a removal, the hand-over
// of a theme-pack design to its theme pack, and whether the product restricts the project.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/AlbumRefreshManager.h"
#include "services/GoogleAnalyticsManager.h"

#include <memory>

using namespace velmora::test;

namespace {

struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// An empty name falls back to the key, so link("/other", Local) is listed as "/other". The default
// size of -1 keeps the size event out of a test, because the tests expect that event just for
// sizes above 0.
AlbumLink link(const QString &key, int type, const QString &name = QString(), int size = -1)
{
    AlbumLink album;
    album.key = key;
    album.type = type;
    album.lastUsedName = name.isEmpty() ? key : name;
    album.lastKnownSize = size;
    return album;
}

// Reduces the links to their display names in list order, so a single comparison checks both the
// content and the sorting of a project's albums.
QStringList names(const QList<AlbumLink> &albums)
{
    QStringList list;
    for (const AlbumLink &album : albums)
        list << album.lastUsedName;
    return list;
}

// Builds a product from the fixture's XML with the disabled flag spliced in as the first child of
// the root element.
std::unique_ptr<Product> productDisabled(bool disabled)
{
    ProductFixture fixture;
    QString xml = fixture.xml();
    // The insertion point is just behind the first '>', so the fixture's XML must begin with the
    // root's start tag. Were there no '>' at all, indexOf would give -1 and the element would land
    // at position 0.
    const qsizetype end = xml.indexOf(QLatin1Char('>')) + 1;
    xml.insert(end, QStringLiteral("<productDisabled>%1</productDisabled>").arg(disabled ? 1 : 0));
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
}

} // namespace

class TestProjectAlbums : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addingTwiceStoresOnce();
    void eventsBySourceType_data();
    void eventsBySourceType();
    void listIsSortedCaseSensitively();
    void oddLinks();
    void removeForgetsFirst();
    void removingAnAbsentLinkChangesNothing();
    void designHandsAlbumsToItsThemePack();
    void productRestriction();

private:
    QList<Event> mEvents;
    // Links as the forget observer received them, in call order. Entry i belongs to entry i of
    // mAlbumCountAtForget.
    QList<AlbumLink> mForgotten;
    // Albums the project holds at each forgetting.
    QList<int> mAlbumCountAtForget;
    // Set by a test that wants the album count taken at each forgetting. It points to a local of
    // that test, so cleanup() has to clear it.
    Project *mObserved = nullptr;
};

void TestProjectAlbums::initTestCase()
{
    // The expectations on mEvents need analytics switched on. If the check below fails, Qt Test
    // skips the test functions, which is clearer than many missing events.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestProjectAlbums::init()
{
    // Both hooks capture this test object and append to its lists, so each test, and each data
    // row, starts with freshly installed hooks.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents << Event{category, action, label, value};
        });
    AlbumRefreshManager::setForgetObserverForTesting([this](const AlbumLink &album) {
        mForgotten << album;
        // Runs inside the forget call, so the count tells whether the link was still listed at
        // that moment; -1 stands for no observed project.
        mAlbumCountAtForget << (mObserved ? int(mObserved->albums().size()) : -1);
    });
}

void TestProjectAlbums::cleanup()
{
    // Qt Test runs cleanup() after a failed test too, so neither the hooks nor recorded entries
    // leak into the next one.
    GoogleAnalyticsManager::setEventSinkForTesting({});
    AlbumRefreshManager::setForgetObserverForTesting({});
    mEvents.clear();
    mForgotten.clear();
    mAlbumCountAtForget.clear();
    mObserved = nullptr;
}

// A repeated addition is still logged and reported to analytics, but it leaves the list, the
// change signal and the modified flag alone.
void TestProjectAlbums::addingTwiceStoresOnce()
{
    Project project;
    SignalRecorder recorder;
    recorder.record(QStringLiteral("albums"), &project, &Project::albumsChanged);
    LogCapture log;
    const AlbumLink folder = link(QStringLiteral("/photos/summer"), AlbumLink::Local);
    project.addAlbum(folder);
    // Clears the flag set by the first addition, so the check of isModified() speaks for the
    // second one alone.
    project.setModified(false);
    project.addAlbum(folder);

    QCOMPARE(project.albums().size(), 1);
    QCOMPARE(recorder.count(QStringLiteral("albums")), 1);
    QVERIFY(!project.isModified());
    QStringList lines;
    // Picks the lines by their prefix, so other output of the project does not disturb the count.
    for (const LogCapture::Line &line : log.lines()) {
        if (line.text.startsWith(QLatin1String("added album type:"))) {
            QCOMPARE(line.type, QtInfoMsg);
            lines << line.text;
        }
    }
    // Two equal entries are expected, one per call, although the second call stored nothing.
    QCOMPARE(lines, QStringList(2, QStringLiteral("added album type: 1 key:/photos/summer")));
    // One event per call and no size event, since the link's size is -1.
    QCOMPARE(mEvents.size(), 2);
    for (const Event &event : std::as_const(mEvents)) {
        QCOMPARE(event.category, AnalyticsCategory::Project);
        QCOMPARE(event.action, QStringLiteral("AddLocalAlbum"));
        QVERIFY(event.label.isEmpty());
        QCOMPARE(event.value, -1);
    }
}

void TestProjectAlbums::eventsBySourceType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("addAction");
    QTest::addColumn<QString>("sizeAction");

    // An empty string means that no event is expected. Types 2 to 4 have a size event but no
    // addition event; 11, -1 and 99 have neither.
    const struct
    {
        int type;
        const char *add;
        const char *size;
    } table[] = {
        {0, "AddFacebookAlbum", "FacebookAlbumSize"},
        {1, "AddLocalAlbum", "LocalAlbumSize"},
        {2, "", "IPhotoRollAlbumSize"},
        {3, "", "IPhotoAlbumAlbumSize"},
        {4, "", "ApertureAlbumAlbumSize"},
        {5, "AddInstagramAlbum", "InstagramAlbumSize"},
        {6, "AddDropboxAlbum", "DropboxAlbumSize"},
        {7, "AddFlickrAlbum", "FlickrAlbumSize"},
        {8, "AddApplePhotosAlbumOld", "PhotosAlbumOldAlbumSize"},
        {9, "AddApplePhotosAlbum", "PhotosAlbumAlbumSize"},
        {10, "AddGooglePhotosAlbum", "GooglePhotosAlbumSize"},
        {11, "", ""},
        {-1, "", ""},
        {99, "", ""},
    };
    for (const auto &row : table) {
        // The sizes cover the limit of the size event: -1 and 0 must not send one, 42 must. With
        // 14 types this gives 42 rows.
        for (int size : {-1, 0, 42}) {
            QTest::addRow("type %d, size %d", row.type, size)
                << row.type << size << QString::fromLatin1(row.add) << QString::fromLatin1(row.size);
        }
    }
}

void TestProjectAlbums::eventsBySourceType()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QString, addAction);
    QFETCH(QString, sizeAction);

    Project project;
    project.addAlbum(link(QStringLiteral("album"), type, QString(), size));
    QCOMPARE(project.albums().size(), 1);

    // Rebuilds the expected events in sending order. Type 1 with size 42 gives AddLocalAlbum with
    // an empty label, then LocalAlbumSize with the label "42". The size travels in the label,
    // while the value stays -1 in both.
    QList<Event> expected;
    if (!addAction.isEmpty())
        expected << Event{AnalyticsCategory::Project, addAction, QString(), -1};
    if (size > 0 && !sizeAction.isEmpty())
        expected << Event{AnalyticsCategory::App, sizeAction, QString::number(size), -1};
    // Comparing the counts first keeps the at(i) calls below in range and catches surplus events.
    QCOMPARE(mEvents.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(mEvents.at(i).category, expected.at(i).category);
        QCOMPARE(mEvents.at(i).action, expected.at(i).action);
        QCOMPARE(mEvents.at(i).label, expected.at(i).label);
        QCOMPARE(mEvents.at(i).value, -1);
    }
}

void TestProjectAlbums::listIsSortedCaseSensitively()
{
    Project project;
    for (const char *name : {"b", "B", "a"})
        project.addAlbum(link(QString::fromLatin1(name), AlbumLink::Local));
    // Upper case letters have lower code points than lower case ones, so "B" precedes "a". A
    // case-insensitive order would start with "a".
    QCOMPARE(names(project.albums()), (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
}

void TestProjectAlbums::oddLinks()
{
    Project project;
    SignalRecorder recorder;
    recorder.record(QStringLiteral("albums"), &project, &Project::albumsChanged);
    LogCapture log;
    // An empty key is a link like any other.
    project.addAlbum(link(QString(), AlbumLink::Local, QStringLiteral("nameless")));
    QCOMPARE(project.albums().size(), 1);
    QVERIFY(log.contains(QStringLiteral("added album type: 1 key:")));
    QCOMPARE(mEvents.size(), 1);

    // An unknown source: no event, added once.
    mEvents.clear();
    // The size of 12 matters: a known source would send a size event for it, so the empty event
    // list shows that the unknown type suppresses both events.
    const AlbumLink unknown = link(QStringLiteral("x"), 99, QStringLiteral("x"), 12);
    project.addAlbum(unknown);
    project.addAlbum(unknown);
    QCOMPARE(project.albums().size(), 2);
    QVERIFY(mEvents.isEmpty());
    // One signal for the nameless link and one for the first addition of the unknown link; the
    // repeated addition adds none.
    QCOMPARE(recorder.count(QStringLiteral("albums")), 2);
    // Equal keys at another source are another album.
    project.addAlbum(link(QStringLiteral("x"), AlbumLink::Dropbox));
    QCOMPARE(project.albums().size(), 3);
}

void TestProjectAlbums::removeForgetsFirst()
{
    Project project;
    // Must be set before the removal, or the observer would record -1 instead of the album count.
    mObserved = &project;
    const AlbumLink folder = link(QStringLiteral("/photos"), AlbumLink::Local, QStringLiteral("photos"), 3);
    project.addAlbum(folder);
    project.addAlbum(link(QStringLiteral("/other"), AlbumLink::Local));
    project.setModified(false);
    // Drops the events of the two additions, so the later check proves that a removal sends none.
    mEvents.clear();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("albums"), &project, &Project::albumsChanged);
    LogCapture log;

    // Same key and type, but another name and size -1 instead of 3. The removal must still find
    // the stored link, so name and size are no part of an album's identity.
    AlbumLink sameAlbum = link(QStringLiteral("/photos"), AlbumLink::Local, QStringLiteral("renamed"));
    project.removeAlbum(sameAlbum);
    QCOMPARE(mForgotten.size(), 1);
    QCOMPARE(mForgotten.at(0).key, QStringLiteral("/photos"));
    // The name is the one of the argument, not "photos" from the stored link: the refresh manager
    // is handed the link the caller passed.
    QCOMPARE(mForgotten.at(0).lastUsedName, QStringLiteral("renamed"));
    // Forgotten while the link was still listed.
    QCOMPARE(mAlbumCountAtForget, QList<int>{2});
    QCOMPARE(names(project.albums()), QStringList{QStringLiteral("/other")});
    QCOMPARE(recorder.count(QStringLiteral("albums")), 1);
    QVERIFY(project.isModified());
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(log.countContaining(QStringLiteral("album")), 0);
}

void TestProjectAlbums::removingAnAbsentLinkChangesNothing()
{
    Project project;
    project.addAlbum(link(QStringLiteral("/photos"), AlbumLink::Local));
    project.setModified(false);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("albums"), &project, &Project::albumsChanged);
    // Same key, other source.
    project.removeAlbum(link(QStringLiteral("/photos"), AlbumLink::Dropbox));
    project.removeAlbum(link(QStringLiteral("/elsewhere"), AlbumLink::Local));
    QCOMPARE(project.albums().size(), 1);
    QCOMPARE(recorder.count(QStringLiteral("albums")), 0);
    QVERIFY(!project.isModified());
}

void TestProjectAlbums::designHandsAlbumsToItsThemePack()
{
    ThemePack pack;
    QString error;
    // The pack gets its file before a design is attached and albums are changed.
    QVERIFY(pack.createFile(error));
    // Declared after the pack, so it is destroyed first and its pointer to the pack stays valid
    // for its whole life.
    Project design(&pack);
    design.setProduct(nullptr);
    pack.setModified(false);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("pack"), &pack, &ThemePack::albumsChanged);
    recorder.record(QStringLiteral("design"), &design, &Project::albumsChanged);

    const AlbumLink folder = link(QStringLiteral("/photos"), AlbumLink::Local, QStringLiteral("photos"), 7);
    design.addAlbum(folder);
    QCOMPARE(pack.albums().size(), 1);
    QVERIFY(pack.isModified());
    // The qualified call goes past Project's own albums() to the list kept in the design's base
    // class. It must stay empty, while design.albums() shows the pack's list.
    QVERIFY(design.Document::albums().isEmpty());
    QCOMPARE(design.albums().size(), 1);
    // The design still reports the addition.
    QCOMPARE(mEvents.size(), 2);
    // The pack announces the change; the design, which holds no albums itself, stays silent.
    QCOMPARE(recorder.names(), QStringList{QStringLiteral("pack")});

    pack.setModified(false);
    design.removeAlbum(folder);
    QVERIFY(pack.albums().isEmpty());
    QVERIFY(pack.isModified());
    QVERIFY(design.Document::albums().isEmpty());
    QCOMPARE(recorder.names(), (QStringList{QStringLiteral("pack"), QStringLiteral("pack")}));
    QVERIFY(!design.isProductRestricted());
}

void TestProjectAlbums::productRestriction()
{
    // Both products are declared before the projects that point to them, so they outlive those
    // projects.
    const std::unique_ptr<Product> enabled = productDisabled(false);
    const std::unique_ptr<Product> disabled = productDisabled(true);
    QVERIFY(!enabled->productDisabled());
    QVERIFY(disabled->productDisabled());

    Project project;
    project.setProduct(enabled.get());
    QVERIFY(project.isProductRestricted());
    project.setProduct(disabled.get());
    QVERIFY(!project.isProductRestricted());

    ThemePack pack;
    Project design(&pack);
    design.setProduct(enabled.get());
    // The same enabled product restricts the plain project above but not a design of a theme pack.
    QVERIFY(!design.isProductRestricted());
}

VELMORA_TEST_MAIN(TestProjectAlbums)
#include "tst_projectalbums.moc"
