// The album list: its rows, clicks (favourites, available albums, the disabled sources, relinking
// a moved folder), the reactions to tokens, image fills and album changes, the grids' signals,
// folder drops from the file manager and the hint shown while no album is linked. Albums are
// temporary folders of generated JPEGs linked to a project with a file; album refreshes and photo
// lists come through the refresh service's seams and are answered by the test; message boxes and
// folder choosers are answered by the dialog responder.
#include "TestMain.h"

#include "AlbumListFixture.h"
#include "DialogResponder.h"
#include "LogCapture.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"

#include "core/UserDefault.h"
#include "gui/AlbumCell.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/AlbumNavigatorEmptyWidget.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/HighlightArrowButton.h"
#include "gui/ListWidgetDescriptionLabel.h"
#include "gui/ListWidgetHeadlineLabel.h"
#include "gui/NavigationTitleBar.h"
#include "gui/StyleableIconAndLabelCell.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/BuiltInFonts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace velmora::test;

namespace {

// One analytics call as the sink set in initTestCase received it. The sink fills it by position
// with braces, so the members must stay in the order category, action, label, value. The category
// is kept as a plain int, and tests cast the AnalyticsCategory they expect in the same way.
struct AnalyticsEvent
{
    int category;
    QString action;
    QString label;
    int value;
};

// The rows' album keys in table order (row 0 shows "Favorites").
QStringList rowKeys(const AlbumListFixture &f)
{
    QStringList keys;
    for (int index = 0; index < f.table()->count(); ++index) {
        auto *cell = qobject_cast<TableViewCell *>(f.table()->itemWidget(f.table()->item(index)));
        if (auto *album = qobject_cast<AlbumCell *>(cell))
            keys.append(album->albumLink().key);
        else if (auto *icon = qobject_cast<StyleableIconAndLabelCell *>(cell))
            keys.append(icon->objectName());
        else
            keys.append(QStringLiteral("?"));
    }
    return keys;
}

// Gives null when the row holds something other than an album cell, as row 0 with the favourites
// does. Albums start at row 1, and most callers use the result without checking it.
AlbumCell *albumCell(const AlbumListFixture &f, int row)
{
    return qobject_cast<AlbumCell *>(f.table()->cellAt(row));
}

// The caller has to hold on to the result while it sends events: Qt's drag and drop events keep a
// bare pointer to the mime data and do not own it.
std::unique_ptr<QMimeData> urlData(const QList<QUrl> &urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Sends a drag enter (and a move) over the table with the URLs; whether it was accepted.
bool dragEnterAccepted(const AlbumListFixture &f, const QList<QUrl> &urls)
{
    const auto data = urlData(urls);
    // Row 0 exists even when no album is linked, so this point works for an empty project too.
    const QPoint point = f.rowPoint(0);
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.table()->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    // A move follows only an accepted enter, as in a real drag. It lands five pixels further down,
    // and both answers have to be yes for the result to be true.
    QDragMoveEvent move(point + QPoint(0, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.table()->viewport(), &move);
    return move.isAccepted();
}

// Enters and drops the URLs on the table; whether the drop was accepted.
bool dropAccepted(const AlbumListFixture &f, const QList<QUrl> &urls)
{
    const auto data = urlData(urls);
    const QPoint point = f.rowPoint(0);
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The enter comes first, as in a real drag. Its own answer is not looked at here, so the
    // result speaks for the drop alone.
    QCoreApplication::sendEvent(f.table()->viewport(), &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The event starts out refused, so a true result means that a handler accepted it.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(f.table()->viewport(), &drop);
    // Callers compare rows, albums and signal counts as soon as this returns, so pending work is
    // settled here.
    AlbumListFixture::settle();
    return drop.isAccepted();
}

} // namespace

// Qt Test runs init and cleanup around every data row, and each test builds its own project and
// list on the stack. What outlives a test is process-wide: the UserDefault tokens, the two
// observers and the animation factor. Tokens are reset after each test, the observers and the
// factor once at the end. A slot ending in _data supplies the rows for the slot of the same name.
class TestAlbumNavigator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void favouritesPictureFromTheStyle();
    void clicks_data();
    void clicks();
    void relink_data();
    void relink();
    void tokensClearTheirSourceAndRefresh_data();
    void tokensClearTheirSourceAndRefresh();
    void imageFillReturnsToTheList();
    void albumCountChanges();
    void themePackGetsNoConnections();
    void gridSignals();
    void dragEnter_data();
    void dragEnter();
    void drops();
    void badDrops();
    void emptyWidget();
    void imagePickerStyle();
    void gridsReadTheListFlags_data();
    void gridsReadTheListFlags();
    void albumWhoseFolderIsAFile();

private:
    AlbumLink linkFolder(AlbumProject &p, const QString &name, int images);

    // Parent of the photo folders of one test. It is replaced for each test and data row, which
    // lets many of them use the same folder name, such as "Trips".
    std::unique_ptr<QTemporaryDir> mFolders;
    // Filled by the analytics sink. Tests that count events clear it again after their setup, so
    // that only the action under test is counted.
    QList<AnalyticsEvent> mEvents;
    // The group numbers handed to the refresh manager's clear observer, in the order they arrived.
    QList<int> mClearedGroups;
};

void TestAlbumNavigator::initTestCase()
{
    // Animations run at a hundredth of their normal time, which keeps the many waits for page
    // changes short. The factor is global, so cleanupTestCase sets it back to 1.0.
    setAnimationTimeFactorForTesting(0.01);
    initializeFonts();
    UserDefault::setGoogleAnalyticsAllowed(true);
    // This function and the observer below capture this test object. Both must be taken out in
    // cleanupTestCase, or a later call would reach a destroyed object.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append({int(category), action, label, value});
        });
    AlbumRefreshManager::setClearGroupObserverForTesting([this](int group) { mClearedGroups.append(group); });
}

void TestAlbumNavigator::cleanupTestCase()
{
    GoogleAnalyticsManager::setEventSinkForTesting({});
    AlbumRefreshManager::setClearGroupObserverForTesting({});
    setAnimationTimeFactorForTesting(1.0);
    ImageCache::instance().clear();
}

void TestAlbumNavigator::init()
{
    // Assigning a new directory also deletes a previous one together with its files.
    mFolders = std::make_unique<QTemporaryDir>();
    mEvents.clear();
    mClearedGroups.clear();
}

void TestAlbumNavigator::cleanup()
{
    mFolders.reset();
    // The settings object is shared by the whole process, so a token left by one test would still
    // be set in the next. Whatever these calls add to mClearedGroups is emptied by init before the
    // next test starts.
    UserDefault::instance()->setFacebookToken(QString(), true);
    UserDefault::instance()->setInstagramToken(QString(), true);
    UserDefault::instance()->setFlickrToken(FlickrAccount(), true);
}

// Creates a folder with the given number of generated images and links it to the project. The link
// is returned as it was added, so tests can compare its key with rows and with stored albums. With
// 0 images the folder exists but is empty.
AlbumLink TestAlbumNavigator::linkFolder(AlbumProject &p, const QString &name, int images)
{
    const AlbumLink album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, name, images));
    p.project.addAlbum(album);
    return album;
}

void TestAlbumNavigator::rows_data()
{
    QTest::addColumn<QStringList>("names"); // in the order linked
    QTest::newRow("no albums") << QStringList();
    // The names are neither sorted nor in reverse order, so a list that kept the linking order or
    // turned it round would fail. The rows must read Autumn, Summer, Winter.
    QTest::newRow("three albums") << QStringList{"Winter", "Autumn", "Summer"};
}

void TestAlbumNavigator::rows()
{
    QFETCH(QStringList, names);
    AlbumProject p;
    QVERIFY(p.fileCreated);
    for (const QString &name : names)
        linkFolder(p, name, 2);
    // The log has to exist before the list, because the cells ask for their refresh while the list
    // is being built.
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    QVERIFY(f.shown);

    QCOMPARE(f.page->title(), QString("Choose Photolocation"));
    // The favourites row comes on top of the albums: none linked gives one row, three give four.
    QCOMPARE(f.page->numberOfRows(), int(names.size()) + 1);
    QStringList expected{"groupFavorites"};
    for (const AlbumLink &album : p.project.albums())
        expected.append(album.key);
    QCOMPARE(rowKeys(f), expected);
    // Stored order: the document keeps its albums sorted by name.
    QStringList sorted = names;
    // Sorting the names here gives an expectation that does not rest on the project's own order,
    // which the key comparison above takes as given.
    sorted.sort();
    for (int row = 1; row <= names.size(); ++row) {
        QCOMPARE(albumCell(f, row)->albumLink().lastUsedName, sorted.at(row - 1));
        QVERIFY(albumCell(f, row)->testFlag(AlbumCell::RemovesOwnRow));
    }
    auto *favorites = qobject_cast<StyleableIconAndLabelCell *>(f.table()->cellAt(0));
    QVERIFY(favorites);
    QCOMPARE(favorites->textLabel()->text(), QString("Favorites"));
    // One past the last row. With three albums the valid rows are 0 to 3, and row 4 has to give
    // null.
    QVERIFY(f.page->cellForRow(int(names.size()) + 1) == nullptr);
    QVERIFY(f.table()->isVisible());
    // The hint and the table are not alternatives: without albums both are visible, since the
    // favourites row remains.
    QCOMPARE(f.page->emptyWidget()->isVisible(), names.isEmpty());
    // Every cell of the list refreshes its album once.
    QCOMPARE(refreshes.liveKeys(), expected.mid(1));
}

void TestAlbumNavigator::favouritesPictureFromTheStyle()
{
    AlbumProject p;
    AlbumListFixture f(&p.project);
    // The picture is set by the style sheet, so the sheet has to be on the stack before the label
    // is examined.
    f.stack->setStyleSheet(ApplicationStyleLoader::instance()->currentStyle().styleSheet);
    AlbumListFixture::settle();
    auto *favorites = qobject_cast<StyleableIconAndLabelCell *>(f.table()->cellAt(0));
    QVERIFY(favorites);
    // Qt may put off applying a style sheet to a widget. Polishing it now makes sure that the
    // pixmap is in place when it is read.
    favorites->pictureWidget()->ensurePolished();
    const QPixmap picture = favorites->pictureWidget()->pixmap();
    QVERIFY(!picture.isNull());
    const QString suffix =
        ApplicationStyleLoader::instance()->currentStyle().variables.value("$retinaSuffix");
    // Both sides are converted to one format because QImage compares formats as well as pixels.
    // Equal pictures held in different formats could otherwise differ.
    QCOMPARE(
        picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QImage(":/images/favorites" + suffix + ".png").convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // With this attribute mouse events pass through the picture, so a click on it still reaches
    // what lies beneath.
    QVERIFY(favorites->pictureWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestAlbumNavigator::clicks_data()
{
    // Type -1 means the favourites row, for which no album is linked. Other values are AlbumLink
    // types.
    QTest::addColumn<int>("type");
    // The state given as the answer to the album's refresh. With 0 the request stays unanswered
    // and the cell remains as it was built.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("gridTitle"); // empty: no grid
    QTest::addColumn<QString>("warning");   // "title|text" of the warning box, empty: none

    // These five cases run with a single and with a double click and expect the same outcome, so a
    // double click must not open a second grid. The suffix keeps the row names apart.
    for (bool twice : {false, true}) {
        const QString suffix = twice ? QStringLiteral(", double click") : QString();
        QTest::newRow(qPrintable("favourites" + suffix)) << -1 << 0 << twice << "Favorites"
                                                         << "";
        QTest::newRow(qPrintable("available local" + suffix))
            << int(AlbumLink::Local) << 1 << twice << "Trips"
            << "";
        QTest::newRow(qPrintable("available Dropbox" + suffix))
            << int(AlbumLink::Dropbox) << 1 << twice << "Trips"
            << "";
        QTest::newRow(qPrintable("not refreshed" + suffix)) << int(AlbumLink::Local) << 0 << twice << ""
                                                            << "";
        QTest::newRow(qPrintable("unavailable Dropbox" + suffix))
            << int(AlbumLink::Dropbox) << 2 << twice << ""
            << "";
    }
    const QString instagram = QStringLiteral("Instagram disabled|Instagram is disabled");
    const QString flickr = QStringLiteral("Flickr disabled|Flickr is disabled");
    // The warning can follow from the state or from the album's type. A local album in state 4
    // gives the Instagram box, and so does an Instagram album in state 1 or 2. In the same way
    // state 5 on a Dropbox album and a Flickr album in state 0 or 1 both give the Flickr box.
    QTest::newRow("state 4") << int(AlbumLink::Local) << 4 << false << "" << instagram;
    QTest::newRow("Instagram available") << int(AlbumLink::Instagram) << 1 << false << "" << instagram;
    QTest::newRow("Instagram unavailable") << int(AlbumLink::Instagram) << 2 << true << "" << instagram;
    QTest::newRow("state 5") << int(AlbumLink::Dropbox) << 5 << false << "" << flickr;
    QTest::newRow("Flickr available") << int(AlbumLink::Flickr) << 1 << true << "" << flickr;
    QTest::newRow("Flickr not refreshed") << int(AlbumLink::Flickr) << 0 << false << "" << flickr;
}

void TestAlbumNavigator::clicks()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(bool, doubleClick);
    QFETCH(QString, gridTitle);
    QFETCH(QString, warning);

    AlbumProject p;
    AlbumLink album;
    if (type == AlbumLink::Local) {
        // A local album needs a real folder. The online types are put together from an id, a name
        // and an image count, with nothing on disk.
        album = AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Trips", 3));
    } else if (type >= 0) {
        album = albumOf(type, QStringLiteral("album-id"), QStringLiteral("Trips"), 3);
    }
    if (type >= 0)
        p.project.addAlbum(album);
    RefreshLog refreshes;
    LinkRequestLog photoLists;
    AlbumListFixture f(&p.project);
    if (state != 0)
        refreshes.answerAll(state);
    // Drops whatever was recorded during setup, so that the checks below count only what the click
    // causes.
    mEvents.clear();
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);
    DialogResponder responder;
    // The answer must be queued before the click that brings up the box. When no warning is
    // expected nothing is queued, and a box that appears all the same fails the checks at the end.
    if (!warning.isEmpty())
        responder.answer(DialogAnswer::button(QMessageBox::Ok));

    // The project holds at most one album, which is then row 1. Row 0 is the favourites.
    f.clickRow(type < 0 ? 0 : 1, doubleClick);
    QVERIFY(f.waitForStack());

    if (gridTitle.isEmpty()) {
        QCOMPARE(f.stack->count(), 1);
        QVERIFY(counts.isEmpty());
    } else {
        // The list and one grid. The same number holds for the double click rows, and so does the
        // single count signal below.
        QCOMPARE(f.stack->count(), 2);
        auto *grid = qobject_cast<AlbumContentGridNavigator *>(f.stack->currentPage());
        QVERIFY(grid);
        QCOMPARE(grid->title(), gridTitle);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.first().at(0).value<AlbumContentGridNavigator *>(), grid);
        if (type < 0) {
            // The favourites grid gets a link that stands for no stored album: it has its own
            // type, no key and a size of 0.
            QCOMPARE(grid->album().type, int(AlbumLink::Favorites));
            QCOMPARE(grid->album().lastKnownSize, 0);
            QVERIFY(grid->album().key.isEmpty());
            QCOMPARE(mEvents.size(), 1);
            QCOMPARE(mEvents.first().category, int(AnalyticsCategory::Project));
            QCOMPARE(mEvents.first().action, QString("NavigateToFavorites"));
            QCOMPARE(mEvents.first().label, QString());
            QCOMPARE(mEvents.first().value, -1);
        } else {
            QCOMPARE(grid->album(), album);
        }
    }
    if (warning.isEmpty()) {
        QVERIFY(responder.records().isEmpty());
    } else {
        QCOMPARE(responder.records().size(), 1);
        const DialogRecord box = responder.lastRecord();
        // Joined with a bar in the same way as the warning column of the data, so title and text
        // are compared in one go.
        QCOMPARE(box.title + "|" + box.text, warning);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QStringList{"OK"});
    }
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestAlbumNavigator::relink_data()
{
    QTest::addColumn<int>("images"); // in the folder chosen
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("relinked");
    // The linked folder held three images. Three in the chosen folder make it count as the moved
    // album, while two leave the old link in place.
    QTest::newRow("same image count") << 3 << false << true;
    QTest::newRow("another image count") << 2 << false << false;
    QTest::newRow("cancelled") << 3 << true << false;
}

void TestAlbumNavigator::relink()
{
    QFETCH(int, images);
    QFETCH(bool, cancel);
    QFETCH(bool, relinked);

    AlbumProject p;
    // A folder of three images that has gone away since it was linked.
    const AlbumLink gone = linkFolder(p, "Gone", 3);
    QVERIFY(QDir(gone.key).removeRecursively());
    const AlbumLink other = linkFolder(p, "Other", 1);
    const QString start = makePhotoFolder(*mFolders, "Start", 0);
    // Set to a folder of its own, so the test can tell that the chooser opens there and that the
    // choice made does not replace it.
    UserDefault::setLastLocalImageFolder(start);
    const QString moved = makePhotoFolder(*mFolders, "Moved", images);

    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    QCOMPARE(rowKeys(f), (QStringList{"groupFavorites", gone.key, other.key}));
    QCOMPARE(refreshes.live().size(), 2);
    // Requests come in row order, so the first belongs to the missing folder and the second to
    // "Other". Only the first becomes unavailable, which is what makes a click on row 1 ask for a
    // new place.
    RefreshLog::answer(refreshes.live().at(0), Unavailable);
    RefreshLog::answer(refreshes.live().at(1), Available);
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);
    DialogResponder responder;
    responder.answer(cancel ? DialogAnswer::cancel() : DialogAnswer::path(moved));
    f.clickRow(1);

    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().kind, QString("QFileDialog"));
    QCOMPARE(responder.lastRecord().title, QString("Choose album"));
    // Compared as canonical paths, because a temporary directory can be reached through a symbolic
    // link and then has two spellings.
    QCOMPARE(QDir(responder.lastRecord().text).canonicalPath(), QDir(start).canonicalPath());
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(f.stack->count(), 1);
    QCOMPARE(UserDefault::lastLocalImageFolder(), start);
    if (relinked) {
        QCOMPARE(p.project.albums().size(), 2);
        // "Moved" sorts before "Other", so the new link takes index 0, where "Gone" was.
        const AlbumLink movedLink = p.project.albums().at(0);
        QCOMPARE(QDir(movedLink.key).canonicalPath(), QDir(moved).canonicalPath());
        QCOMPARE(movedLink.type, int(AlbumLink::Local));
        QCOMPARE(movedLink.lastKnownSize, 3);
        QCOMPARE(p.project.albums().at(1), other);
        QCOMPARE(rowKeys(f), (QStringList{"groupFavorites", movedLink.key, other.key}));
        // The number of albums is still two, yet the list has to announce a change, because one of
        // its rows now shows another folder. In albumCountChanges an unchanged number leaves the
        // rows alone.
        QVERIFY(!counts.isEmpty());
    } else {
        QCOMPARE(p.project.albums(), (QList<AlbumLink>{gone, other}));
        QVERIFY(counts.isEmpty());
    }
}

void TestAlbumNavigator::tokensClearTheirSourceAndRefresh_data()
{
    QTest::addColumn<QString>("source");
    // The number that the clear observer has to receive for this source.
    QTest::addColumn<int>("group");
    QTest::newRow("Facebook") << "facebook" << 1;
    QTest::newRow("Instagram") << "instagram" << 4;
    QTest::newRow("Flickr") << "flickr" << 6;
}

void TestAlbumNavigator::tokensClearTheirSourceAndRefresh()
{
    QFETCH(QString, source);
    QFETCH(int, group);
    AlbumProject p;
    linkFolder(p, "Trips", 2);
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    QCOMPARE(refreshes.live().size(), 1);
    // The total so far. It is compared after the rebuild to show that exactly one more request was
    // made.
    const int requestsBefore = int(refreshes.requests.size());
    // A QPointer turns null when its object is deleted, so it can show later that the old cell is
    // really gone and was not reused.
    QPointer<AlbumCell> before = albumCell(f, 1);
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);

    UserDefault *settings = UserDefault::instance();
    if (source == "facebook")
        settings->setFacebookToken(QStringLiteral("token"));
    else if (source == "instagram")
        settings->setInstagramToken(QStringLiteral("token"));
    else
        settings->setFlickrToken(FlickrAccount{QStringLiteral("token"), QStringLiteral("secret"), QString(),
                                               QString(), QString()});
    AlbumListFixture::settle();
    // Exactly one group is expected: a new token for one source must leave what is held for the
    // others untouched.
    QCOMPARE(mClearedGroups, QList<int>{group});
    // The list was rebuilt: new cells, each refreshing itself again.
    QCOMPARE(counts.size(), 1);
    // A null grid marks a change of the list itself. When a grid reports a change, the signal
    // carries that grid, as gridSignals shows.
    QVERIFY(counts.first().at(0).value<AlbumContentGridNavigator *>() == nullptr);
    QVERIFY(!before);
    // The new cell adds one request to the total, while the number of live ones stays at one,
    // because the request of the deleted cell no longer counts.
    QCOMPARE(refreshes.requests.size(), requestsBefore + 1);
    QCOMPARE(refreshes.live().size(), 1);
}

void TestAlbumNavigator::imageFillReturnsToTheList()
{
    AlbumProject p;
    const AlbumLink album = linkFolder(p, "Trips", 2);
    RefreshLog refreshes;
    LinkRequestLog photoLists;
    AlbumListFixture f(&p.project);
    // Opened directly and not by a click, so the album's refresh does not have to be answered
    // first.
    f.page->openAlbum(album, album.lastUsedName);
    QVERIFY(f.waitForStack());
    QCOMPARE(f.stack->count(), 2);
    // Sent by hand in place of a real fill. The list has to take the grid off the stack and become
    // the current page again.
    emit p.project.imageFillFinished();
    QVERIFY(f.waitForStack());
    QCOMPARE(f.stack->count(), 1);
    QCOMPARE(f.stack->currentPage(), f.page);
}

void TestAlbumNavigator::albumCountChanges()
{
    AlbumProject p;
    const AlbumLink first = linkFolder(p, "Alps", 2);
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);

    // Changed count: rebuilt.
    const AlbumLink second = linkFolder(p, "Beach", 1);
    // Checked without settling first: the list has to follow the project's signal at once.
    QCOMPARE(counts.size(), 1);
    QCOMPARE(rowKeys(f), (QStringList{"groupFavorites", first.key, second.key}));
    QVERIFY(!f.page->emptyWidget()->isVisible());

    // Same count (a refreshed copy announced): nothing rebuilt.
    QPointer<AlbumCell> cell = albumCell(f, 1);
    AlbumLink renamed = first;
    renamed.lastKnownSize = 5;
    // Only the remembered size differs, 5 in place of 2, and the key is the same, so the project
    // still holds two albums.
    p.project.updateAlbum(renamed);
    // Announced by hand, so the list is certain to get the signal with the number of albums
    // unchanged.
    emit p.project.albumsChanged();
    QCOMPARE(counts.size(), 1);
    // Still set, so the cell was kept and not replaced by an equal one.
    QVERIFY(cell);

    // Removing every album shows the hint again; the favourites stay.
    p.project.removeAlbum(first);
    p.project.removeAlbum(second);
    // One signal for linking the second album and one for each of the two removals.
    QCOMPARE(counts.size(), 3);
    QCOMPARE(rowKeys(f), QStringList{"groupFavorites"});
    QVERIFY(f.page->emptyWidget()->isVisible());
    QVERIFY(f.table()->isVisible());
}

void TestAlbumNavigator::themePackGetsNoConnections()
{
    ThemePack pack;
    RefreshLog refreshes;
    LinkRequestLog photoLists;
    AlbumListFixture f(&pack);
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);
    pack.addAlbum(AlbumLink::fromFolder(makePhotoFolder(*mFolders, "Pack", 1)));
    // Gives a delayed reaction the time to show itself, so that the empty count below means
    // something.
    AlbumListFixture::settle();
    QVERIFY(counts.isEmpty());
    QCOMPARE(rowKeys(f), QStringList{"groupFavorites"});

    // Shown again (back from a grid), the list is rebuilt.
    f.page->openAlbum(pack.albums().first(), QStringLiteral("Pack"));
    QVERIFY(f.waitForStack());
    // Cleared after the grid has opened, so the signal expected below can only come from the
    // return to the list.
    counts.clear();
    f.stack->pop(false);
    QVERIFY(f.waitForStack());
    QVERIFY(!counts.isEmpty());
    QCOMPARE(rowKeys(f), (QStringList{"groupFavorites", pack.albums().first().key}));
}

void TestAlbumNavigator::gridSignals()
{
    AlbumProject p;
    const AlbumLink album = linkFolder(p, "Trips", 3);
    RefreshLog refreshes;
    LinkRequestLog photoLists;
    AlbumListFixture f(&p.project);
    AlbumContentGridNavigator *grid = f.page->openAlbum(album, QStringLiteral("Trips"));
    QVERIFY(f.waitForStack());
    // The grid does not have to ask for its photos at once, so the test waits up to five seconds
    // for the request.
    QVERIFY(QTest::qWaitFor([&] { return !photoLists.requests.isEmpty(); }, 5000));

    // The grid's photos, with every field filled.
    QList<LinkInformation> links;
    // No field is left at its default. The checks further down can then tell a field that was
    // passed on from one that was left out.
    for (int i = 0; i < 3; ++i) {
        LinkInformation link;
        link.url = QUrl::fromLocalFile(QDir(album.key).filePath(QStringLiteral("photo%1.jpg").arg(i)));
        link.thumbnailUrl = QUrl(QStringLiteral("file:///thumbs/%1.jpg").arg(i));
        link.sourceId = QStringLiteral("source-%1").arg(i);
        link.secondaryId = QStringLiteral("second-%1").arg(i);
        link.name = QStringLiteral("photo%1.jpg").arg(i);
        link.albumKey = album.key;
        link.size = QSize(40, 30);
        link.fileSize = 1234;
        link.creationDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        link.modificationDate = link.creationDate;
        links.append(link);
    }
    // Built from the recorded request, so the answer carries the details that tie it to this grid.
    LinkInformationsRefreshPayload answer(photoLists.requests.last());
    answer.links = links;
    AlbumRefreshManager::answerLinkInformationsForTesting(answer);
    AlbumListFixture::settle();
    QCOMPARE(grid->links().size(), 3);

    QSignalSpy doubleClicked(f.page, &AlbumNavigator::indexDoubleClicked);
    // Index 1 is the second of the three photos. The list passes on only the two addresses and the
    // source id, and the other fields arrive empty or invalid.
    grid->gridDidDoubleClickOnIndex(1);
    QCOMPARE(doubleClicked.size(), 1);
    const LinkInformation info = doubleClicked.first().at(0).value<LinkInformation>();
    LinkInformation expected;
    expected.url = links[1].url;
    expected.thumbnailUrl = links[1].thumbnailUrl;
    expected.sourceId = links[1].sourceId;
    QCOMPARE(info.url, expected.url);
    QCOMPARE(info.thumbnailUrl, expected.thumbnailUrl);
    QCOMPARE(info.sourceId, expected.sourceId);
    QVERIFY(info.secondaryId.isEmpty() && info.name.isEmpty() && info.albumKey.isEmpty());
    QVERIFY(!info.size.isValid() && info.fileSize == 0 && !info.creationDate.isValid() &&
            !info.modificationDate.isValid());

    // Indexes outside the list emit nothing.
    for (int index : {-1, 3, 100})
        emit grid->indexDoubleClicked(index);
    // The grid's signal was emitted directly in the loop, which leaves the bounds check to the
    // list. Three photos make 0 to 2 valid, so 3 is the first index past the end. The count stays
    // at the one from the double click.
    QCOMPARE(doubleClicked.size(), 1);

    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);
    emit grid->contentCountChanged();
    QCOMPARE(counts.size(), 1);
    // The list passes the signal on with the grid that sent it, so a receiver can tell it from a
    // change of the list itself.
    QCOMPARE(counts.first().at(0).value<AlbumContentGridNavigator *>(), grid);
}

void TestAlbumNavigator::dragEnter_data()
{
    QTest::addColumn<QStringList>("items"); // "file", "empty" (a folder without images), "photos"
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain file") << QStringList{"file"} << false;
    QTest::newRow("folder without images") << QStringList{"empty"} << false;
    QTest::newRow("folder with one image") << QStringList{"photos"} << true;
    // Only the first address decides. A file in front refuses the drag although a good folder
    // follows, while a good folder in front accepts it whatever comes after.
    QTest::newRow("first a file") << QStringList{"file", "photos"} << false;
    QTest::newRow("first a folder with an image") << QStringList{"photos", "file", "empty"} << true;
}

void TestAlbumNavigator::dragEnter()
{
    QFETCH(QStringList, items);
    QFETCH(bool, accepted);
    AlbumProject p;
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    const QString photos = makePhotoFolder(*mFolders, "Photos", 1);
    const QString empty = makePhotoFolder(*mFolders, "Empty", 0);
    // An image file itself, taken from a folder that would be accepted, so it is refused for not
    // being a folder.
    const QString file = QDir(photos).filePath("photo0.jpg");
    QList<QUrl> urls;
    for (const QString &item : items)
        urls.append(QUrl::fromLocalFile(item == "file" ? file : item == "empty" ? empty : photos));
    QCOMPARE(dragEnterAccepted(f, urls), accepted);
    // Dragging over the list only asks whether a drop would be taken. Nothing may be linked yet,
    // even in the accepted cases.
    QVERIFY(p.project.albums().isEmpty());
}

void TestAlbumNavigator::drops()
{
    AlbumProject p;
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    const QString first = makePhotoFolder(*mFolders, "First", 2);
    const QString empty = makePhotoFolder(*mFolders, "Empty", 0);
    const QString second = makePhotoFolder(*mFolders, "Second", 1);
    QSignalSpy counts(f.page, &AlbumNavigator::albumContentCountChanged);

    // The folder without images lies between two good ones. It is skipped without ending the drop,
    // so the folder after it is linked as well.
    QVERIFY(dropAccepted(
        f, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(empty), QUrl::fromLocalFile(second)}));
    QCOMPARE(p.project.albums(),
             (QList<AlbumLink>{AlbumLink::fromFolder(first), AlbumLink::fromFolder(second)}));
    QCOMPARE(p.project.albums().at(0).lastKnownSize, 2);
    // One rebuild for the whole drop.
    QCOMPARE(counts.size(), 1);
    QCOMPARE(rowKeys(f), (QStringList{"groupFavorites", first, second}));

    // A folder that is linked already adds nothing.
    counts.clear();
    // A drop that adds no album is reported as not accepted, and the list is not rebuilt.
    QVERIFY(!dropAccepted(f, {QUrl::fromLocalFile(first)}));
    QCOMPARE(p.project.albums().size(), 2);
    QVERIFY(counts.isEmpty());
}

void TestAlbumNavigator::badDrops()
{
    AlbumProject p;
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    const QString photos = makePhotoFolder(*mFolders, "Photos", 1);
    const QString removed = makePhotoFolder(*mFolders, "Removed", 2);
    // The path was real and had images, but nothing is there any more when it is dropped.
    QVERIFY(QDir(removed).removeRecursively());
    // A "folder" below a regular file.
    const QString underFile = QDir(photos).filePath("photo0.jpg/inside");

    // Two web addresses, a missing folder and a path below it, two device files, a path below a
    // regular file and an address without a scheme. None of them is a folder with images.
    QList<QUrl> urls{QUrl(QStringLiteral("http://127.0.0.1:9/folder")),
                     QUrl(QStringLiteral("https://example.invalid/x")),
                     QUrl::fromLocalFile(removed),
                     QUrl::fromLocalFile(removed + "/deeper"),
                     QUrl::fromLocalFile(QStringLiteral("/dev/null")),
                     QUrl::fromLocalFile(QStringLiteral("/dev/zero")),
                     QUrl::fromLocalFile(underFile),
                     QUrl(QStringLiteral("relative/path"))};
    QVERIFY(!dragEnterAccepted(f, urls));
    QVERIFY(!dropAccepted(f, urls));
    QVERIFY(p.project.albums().isEmpty());

    // 500 addresses, the first of them a real folder: linked once, quickly.
    QList<QUrl> many;
    // Even numbers give the path below a file. Odd ones give missing folders with a different name
    // each time, such as the removed path followed by 1 or 3. With the real folder put in front
    // there are 500 addresses.
    for (int i = 0; i < 499; ++i)
        many.append(i % 2 ? QUrl::fromLocalFile(removed + QString::number(i))
                          : QUrl::fromLocalFile(underFile));
    many.insert(0, QUrl::fromLocalFile(photos));
    QElapsedTimer clock;
    // Started once the addresses are ready, so the limit of one second covers the enter, the drop
    // and the settling, but not the building of the list.
    clock.start();
    QVERIFY(dropAccepted(f, many));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(p.project.albums(), QList<AlbumLink>{AlbumLink::fromFolder(photos)});
}

void TestAlbumNavigator::emptyWidget()
{
    AlbumProject p;
    RefreshLog refreshes;
    AlbumListFixture f(&p.project);
    AlbumNavigatorEmptyWidget *hint = f.page->emptyWidget();
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->height(), 120);
    QCOMPARE(hint->y(), 0);
    // The hint sits above the table's area and must not overlap it.
    QVERIFY(hint->geometry().bottom() < f.page->stackedWidget()->geometry().top());
    // The text box leaves a tenth of the width free on either side. At a width of 256 it runs from
    // 25.6 to 230.4, and from 20 to 45 in height.
    QCOMPARE(hint->textBoxRect(), QRectF(hint->width() * 0.1, 20, hint->width() * 0.8, 25));

    QImage image(256, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A fixed size makes the picture independent of the window's width, so it can be compared with
    // the stored reference. Drawing only the children flag leaves out the window background, and
    // pixels the hint does not paint stay transparent.
    hint->resize(256, 120);
    hint->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    VELMORA_COMPARE_REFERENCE(image, "gui/reference/album_list_hint.png");
    // The colours of the page's style.
    const ApplicationStyle style = f.page->pageStyle();
    // The point (30, 22) lies just inside the top left of the text box, which starts at (25.6, 20)
    // for this width. It therefore shows the fill of the box.
    QCOMPARE(QColor(image.pixel(30, 22)), style.color("$controlBackgroundColor"));

    linkFolder(p, "Trips", 1);
    QVERIFY(!hint->isVisible());
}

void TestAlbumNavigator::imagePickerStyle()
{
    AlbumProject p;
    RefreshLog refreshes;
    // The second argument puts the list into image picker mode, in which it has to use style 3 in
    // place of the current one.
    AlbumListFixture f(&p.project, true);
    const ApplicationStyle bright = ApplicationStyleLoader::instance()->style(3);
    QCOMPARE(f.page->pageStyle().id, 3);
    QImage image(256, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    f.page->emptyWidget()->resize(256, 120);
    f.page->emptyWidget()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The same point inside the text box as in emptyWidget, now checked against the colour of
    // style 3. This shows that the hint paints with the page's style.
    QCOMPARE(QColor(image.pixel(30, 22)), bright.color("$controlBackgroundColor"));
}

void TestAlbumNavigator::gridsReadTheListFlags_data()
{
    QTest::addColumn<bool>("gridPickMode");
    QTest::addColumn<bool>("imagePickerMode");
    QTest::newRow("plain") << false << false;
    QTest::newRow("picking for the start screen") << true << true;
}

void TestAlbumNavigator::gridsReadTheListFlags()
{
    QFETCH(bool, gridPickMode);
    QFETCH(bool, imagePickerMode);
    AlbumProject p;
    const AlbumLink album = linkFolder(p, "Trips", 1);
    RefreshLog refreshes;
    LinkRequestLog photoLists;
    AlbumListFixture f(&p.project, imagePickerMode);
    QCOMPARE(f.stack->titleBar()->backButton()->toolTip(), QString("back to image folder selection"));
    QVERIFY(f.page->onlineSourcesAllowed());
    // Set before the album is opened, so the new grid finds the flag in place on the page that
    // opened it.
    f.page->setGridPickMode(gridPickMode);
    AlbumContentGridNavigator *grid = f.page->openAlbum(album, QStringLiteral("Trips"));
    QVERIFY(f.waitForStack());
    QCOMPARE(grid->openerPage(), f.page);
    // The pick mode of the list decides what the grid's tiles show: check marks when picking,
    // counts otherwise.
    QCOMPARE(grid->tileMode(), gridPickMode ? AlbumContentGridNavigator::kCheckTileMode
                                            : AlbumContentGridNavigator::kCountTileMode);
    QVERIFY(grid->onlineSourcesAllowed());
    QCOMPARE(grid->imagePickerMode(), imagePickerMode);
}

void TestAlbumNavigator::albumWhoseFolderIsAFile()
{
    AlbumProject p;
    const QString folder = makePhotoFolder(*mFolders, "Photos", 1);
    // A link whose folder is a regular file, read by the real refresh service.
    AlbumLink album = AlbumLink::fromFolder(folder);
    // The link starts out valid, and then its key and its watched path are pointed at a JPEG
    // inside the folder. Name and size remain those of the folder.
    album.key = QDir(folder).filePath("photo0.jpg");
    album.fileWatcherPath = album.key;
    p.project.addAlbum(album);
    // No refresh log is set up in this test, so the cell's request goes to the real service and
    // its answer arrives at some later time.
    AlbumListFixture f(&p.project);
    QVERIFY(QTest::qWaitFor(
        [&] {
            AlbumCell *cell = albumCell(f, 1);
            // State 0 means that no answer has come yet. The cell is looked up again on each try
            // and checked for null, so no pointer is held while events are processed.
            return cell && cell->state() != 0;
        },
        5000));
    QCOMPARE(albumCell(f, 1)->state(), int(Unavailable));
    QCOMPARE(albumCell(f, 1)->descriptionLabel()->text(), QString("Local - Unavailible"));
    // Choosing its new place offers the folder chooser; cancelled, nothing changes.
    DialogResponder responder;
    responder.answer(DialogAnswer::cancel());
    f.clickRow(1);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QString("Choose album"));
    QCOMPARE(p.project.albums(), QList<AlbumLink>{album});
}

// The include after this line is needed because a class with Q_OBJECT is defined in a source file
// and not in a header. Its generated code has to be compiled here, after the class.
VELMORA_TEST_MAIN(TestAlbumNavigator)
#include "tst_albumnavigator.moc"
