// Photo and album links: identity and order of photos, natural name order, folder albums, the
// album cache's operations, and the project-file forms of linked albums and auto-fill photos.
#include "TestMain.h"

#include "ProjectFileFixtures.h"
#include "WrittenXml.h"
#include "core/XmlTree.h"
#include "util/AlbumEntryList.h"
#include "util/AlbumLink.h"
#include "util/LinkInformation.h"
#include "util/Utilities.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::test;

namespace {

// Sets just these four fields and leaves the rest at their defaults. Without a cover argument the
// cover is an empty URL, which lets a test see whether the list fills one in.
AlbumLink album(const QString &key, int type, int size = 0, const QString &cover = QString())
{
    AlbumLink link;
    link.key = key;
    link.type = type;
    link.lastKnownSize = size;
    link.coverLink = QUrl(cover);
    return link;
}

// Both URLs are derived from the name, so different names give different photos, and calling
// photo("x") again yields the thumbnail URL to expect in a check.
LinkInformation photo(const QString &name)
{
    LinkInformation link;
    link.url = QUrl(QStringLiteral("https://example.invalid/") + name);
    link.thumbnailUrl = QUrl(QStringLiteral("https://example.invalid/thumb/") + name);
    link.name = name;
    return link;
}

QList<LinkInformation> photos(const QStringList &names)
{
    QList<LinkInformation> list;
    for (const QString &name : names)
        list << photo(name);
    return list;
}

// The entries as "key:size:photo names" in list order.
QStringList describe(const AlbumEntryList &list)
{
    QStringList result;
    for (const AlbumEntry &entry : list) {
        QStringList names;
        for (const LinkInformation &link : entry.links)
            names << link.name;
        // Each arg() call replaces the lowest place marker left, so a key holding text like %2
        // would disturb the later ones; the keys here hold none. An entry without photos ends in a
        // bare colon, as in "fb1:0:".
        result << QStringLiteral("%1:%2:%3")
                      .arg(entry.album.key)
                      .arg(entry.album.lastKnownSize)
                      .arg(names.join(','));
    }
    return result;
}

// The caller supplies the document because the element belongs to its tree; the document has to
// live as long as the element is used.
QDomElement parse(const QByteArray &xml, QDomDocument &document)
{
    document.setContent(xml);
    return document.documentElement();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the ending runs once per row. The class has no fields, so no test depends
// on what another left behind.
class TestAlbumLinks : public QObject
{
    Q_OBJECT

private slots:
    void linkKey_data();
    void linkKey();
    void linkEquality();
    void naturalCompareTable_data();
    void naturalCompareTable();
    void naturalCompareLongNames();
    void sortModes_data();
    void sortModes();
    void fromFolder();
    void albumEntryOperations();
    void updateLinkSizes();
    void albumKeysRoundTrip();
    void albumKeysReading_data();
    void albumKeysReading();
    void albumKeysBadInput();
    void legacyAlbums();
    void autoFillImages();
};

// The key is the MD5 of the first text that is not empty, tried in the order url, secondaryId,
// sourceId, with a fixed word when all three are empty. The keyText column holds the text expected
// to be hashed.
void TestAlbumLinks::linkKey_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("secondaryId");
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<QString>("keyText");
    QTest::newRow("nothing") << QString() << QString() << QString() << "DEADBEEF";
    QTest::newRow("url first") << "https://h.invalid/a.jpg"
                               << "s2"
                               << "s1"
                               << "https://h.invalid/a.jpg";
    QTest::newRow("secondary before source") << QString() << "s2"
                                             << "s1"
                                             << "s2";
    QTest::newRow("source") << QString() << QString() << "s1"
                            << "s1";
    // A URL whose text equals the fallback word gets the same key as a link with nothing set, so
    // the key alone does not tell the two apart.
    QTest::newRow("url text DEADBEEF") << "DEADBEEF" << QString() << QString() << "DEADBEEF";
}

void TestAlbumLinks::linkKey()
{
    QFETCH(QString, url);
    QFETCH(QString, secondaryId);
    QFETCH(QString, sourceId);
    QFETCH(QString, keyText);
    LinkInformation link;
    link.url = QUrl(url);
    link.secondaryId = secondaryId;
    link.sourceId = sourceId;
    QCOMPARE(link.key(), md5Hex(keyText.toUtf8()));
    // The check above would still pass if both sides changed in the same way. The literal digest
    // pins the value itself.
    if (keyText == "DEADBEEF")
        QCOMPARE(link.key(), QStringLiteral("7bc3a60fbf38e98f6fef654afa26d270"));
}

// Identity ignores the name, the pixel size and the album key, so a photo found again through
// another album is still the same photo.
void TestAlbumLinks::linkEquality()
{
    LinkInformation a = photo("one");
    LinkInformation b = a;
    b.name = QStringLiteral("other name");
    b.size = QSize(3, 4);
    b.albumKey = QStringLiteral("elsewhere");
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    QCOMPARE(a.key(), b.key());
    // The hash is that of the two URL texts joined, with seed 0. Links that compare equal must
    // hash equally, or lookups in a QHash or QSet would miss them.
    QCOMPARE(qHash(a), qHash(a.url.toString() + a.thumbnailUrl.toString(), 0));
    // A different secondaryId makes the links unequal even though both URLs still match.
    b.secondaryId = QStringLiteral("x");
    QVERIFY(a != b);
}

// A sign of -1 means that a sorts before b, 0 that neither comes first, and 1 that a sorts after
// b.
void TestAlbumLinks::naturalCompareTable_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // The equal text "x" is passed over, then 9 and 10 are compared as numbers. A plain text
    // comparison would put "x10" first, because '1' is below '9'.
    QTest::newRow("9 before 10") << "x9"
                                 << "x10" << -1;
    // Letter case is not folded: 'a' is code unit 97 and 'B' is 66, so "a" comes after "B".
    QTest::newRow("case by code unit") << "a"
                                       << "B" << 1;
    // A null string gives 0 against "a", unlike a shorter text that is a prefix, which sorts
    // first.
    QTest::newRow("null text") << QString() << "a" << 0;
    QTest::newRow("text after equal numbers") << "img2b"
                                              << "img2a" << 1;
    QTest::newRow("prefix") << "a"
                            << "ab" << -1;
    // 99999999999 is above 2147483647 and counts as 0, and 0 is less than 5, so the name with the
    // longer number comes first.
    QTest::newRow("number beyond 32 bits counts as 0") << "a99999999999"
                                                       << "a5" << -1;
    // Leading zeros do not count: 01 and 1 are both the number 1. Different names can therefore
    // compare as equal, and a sort must be stable to keep their order.
    QTest::newRow("equal") << "p01"
                           << "p1" << 0;
    QTest::newRow("digit run against text run") << "1a"
                                                << "a1" << -1;
}

void TestAlbumLinks::naturalCompareTable()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = naturalCompare(a, b);
    // Reduces the result to -1, 0 or 1, since just the sign matters: a result of 5 gives 1 - 0 =
    // 1, and -5 gives 0 - 1 = -1.
    QCOMPARE((result > 0) - (result < 0), sign);
}

// The name alternates "7a7a..." and so has 50,000 number runs and 50,000 text runs. A comparison
// that recursed once per run could exhaust the stack.
void TestAlbumLinks::naturalCompareLongNames()
{
    QString a;
    QString b;
    for (int i = 0; i < 100000; ++i) {
        a += i % 2 ? QStringLiteral("a") : QStringLiteral("7");
        b += i % 2 ? QStringLiteral("a") : QStringLiteral("7");
    }
    // Index 99999 is odd, so it held an 'a'. The names now differ in their last character alone,
    // and the comparison has to walk all the way to it.
    b[99999] = QLatin1Char('b');
    QVERIFY(naturalCompare(a, b) < 0);
    QCOMPARE(naturalCompare(a, a), 0);
}

// The modes are plain numbers: 2 and 1 sort ascending by name and by date, and ten times the
// number sorts descending.
void TestAlbumLinks::sortModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("sorted");
    // Here "a" comes before "B", so sorting by name ignores case although naturalCompare itself
    // puts "B" first. The numbers still sort by value, with img2 before img10.
    QTest::newRow("name ascending") << 2 << QStringList{"a", "B", "img2", "img10"};
    QTest::newRow("name descending") << 20 << QStringList{"img10", "img2", "B", "a"};
    QTest::newRow("date ascending") << 1 << QStringList{"img10", "a", "img2", "B"};
    QTest::newRow("date descending") << 10 << QStringList{"B", "img2", "a", "img10"};
}

void TestAlbumLinks::sortModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, sorted);
    // The starting order matches none of the expected orders, so a sort that did nothing would
    // fail in every row.
    QList<LinkInformation> list = photos({"img2", "B", "img10", "a"});
    const QDateTime base(QDate(2020, 1, 1), QTime(0, 0));
    // The dates lie one day apart and follow neither the names nor the starting order, so a mode
    // that sorted by the wrong field would show.
    const QHash<QString, int> days{{"img10", 0}, {"a", 1}, {"img2", 2}, {"B", 3}};
    for (LinkInformation &link : list)
        link.creationDate = base.addDays(days.value(link.name));
    std::stable_sort(list.begin(), list.end(), [mode](const LinkInformation &x, const LinkInformation &y) {
        return LinkInformation::isLessThan(mode, x, y);
    });
    QStringList names;
    for (const LinkInformation &link : list)
        names << link.name;
    QCOMPARE(names, sorted);
}

// The folder holds three pictures and a text file. The text file must not count, and the cover is
// the first picture by name, a.png, although b.jpg was written before it.
void TestAlbumLinks::fromFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Holiday");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeWholeFile(folder + "/b.jpg", jpegBytes(QSize(4, 4), Qt::red)));
    QVERIFY(writeWholeFile(folder + "/a.png", pngBytes(QSize(4, 4), Qt::red)));
    QVERIFY(writeWholeFile(folder + "/c.jpg", jpegBytes(QSize(4, 4), Qt::red)));
    QVERIFY(writeWholeFile(folder + "/notes.txt", "text"));
    const AlbumLink link = AlbumLink::fromFolder(folder);
    QCOMPARE(link.lastKnownSize, 3);
    QCOMPARE(link.coverLink, QUrl::fromLocalFile(folder + "/a.png"));
    QCOMPARE(link.type, int(AlbumLink::Local));
    QCOMPARE(link.fileWatcherPath, folder);
    // For a folder album the path serves both as key and as watched path, while the name is the
    // last part of the path.
    QCOMPARE(link.key, folder);
    QCOMPARE(link.lastUsedName, QStringLiteral("Holiday"));

    QVERIFY(QDir().mkpath(dir.filePath("empty")));
    // An empty folder and a missing one give the same size and cover, so these two fields do not
    // tell a caller which it was.
    for (const QString &path : {dir.filePath("empty"), dir.filePath("missing")}) {
        const AlbumLink none = AlbumLink::fromFolder(path);
        QCOMPARE(none.lastKnownSize, 0);
        QVERIFY(none.coverLink.isEmpty());
    }
    // A link that was never filled has type -1. That differs from the 0 that reading gives for a
    // missing type attribute.
    QCOMPARE(AlbumLink().type, -1);
}

// One long scenario on a single list: each block starts from the entries the blocks before it
// left, and the indices rely on that. Moving or removing a block shifts the positions checked
// later.
void TestAlbumLinks::albumEntryOperations()
{
    AlbumEntryList list;
    // A local album without photos is not added; an online one is, with no photos.
    QVERIFY(!list.addAlbum(album("/empty", AlbumLink::Local), {}, QString()));
    QVERIFY(list.isEmpty());
    QVERIFY(!list.addAlbum(album("fb1", AlbumLink::Facebook), {}, QStringLiteral("next")));
    // The call returned false and yet the entry is there. The result does not tell whether the
    // list changed.
    QCOMPARE(describe(list), QStringList{"fb1:0:"});
    QString next;
    QVERIFY(list.nextPageUrl(album("fb1", AlbumLink::Facebook), &next));
    QCOMPARE(next, QStringLiteral("next"));

    // A photo-library album keeps its own cover and size.
    QVERIFY(
        list.addAlbum(album("lib", AlbumLink::PhotosAlbum, -1, "file:///own.jpg"), photos({"p"}), QString()));
    QCOMPARE(list.last().album.coverLink, QUrl("file:///own.jpg"));
    // The size stays at -1, unknown, instead of becoming the count of the one photo given.
    QCOMPARE(list.last().album.lastKnownSize, -1);

    // Two adjacent entries of one album move to the end together, in their order.
    const AlbumLink local = album("/pics", AlbumLink::Local);
    QVERIFY(list.addAlbum(local, photos({"x"}), QString()));
    // Adding the same album again makes a second entry; the two are not merged. The list is now
    // fb1, lib, /pics with x, /pics with y, and then /other.
    QVERIFY(list.addAlbum(local, photos({"y"}), QString()));
    QVERIFY(list.addAlbum(album("/other", AlbumLink::Local), photos({"o"}), QString()));
    // The album came without a cover, so it takes the thumbnail of its first photo.
    QCOMPARE(list.at(2).album.coverLink, photo("x").thumbnailUrl);
    QVERIFY(list.appendLinks(local, photos({"z"}), QStringLiteral("page2")));
    // The new photo goes to both entries of the album, which move behind /other. Their size still
    // reads 1 although each now holds two photos: appending does not recount.
    QCOMPARE(describe(list), (QStringList{"fb1:0:", "lib:-1:p", "/other:1:o", "/pics:1:x,z", "/pics:1:y,z"}));
    QVERIFY(list.nextPageUrl(local, &next));
    QCOMPARE(next, QStringLiteral("page2"));

    // Reset: without force only entries without photos; with force all of the album's.
    QVERIFY(list.resetAlbum(local, false));
    // mid(3) leaves out fb1, lib and /other. Both entries hold photos, so the reset without force
    // changed nothing, although it returned true.
    QCOMPARE(describe(list).mid(3), (QStringList{"/pics:1:x,z", "/pics:1:y,z"}));
    QVERIFY(list.resetAlbum(local, true));
    QCOMPARE(describe(list).mid(3), (QStringList{"/pics:0:", "/pics:0:"}));
    // A forced reset drops the photos and sets the size to 0 but keeps the cover.
    QCOMPARE(list.at(3).album.coverLink, photo("x").thumbnailUrl);

    // Update takes size and cover only.
    AlbumLink changed = album("/pics", AlbumLink::Local, 7, "file:///cover.jpg");
    changed.lastUsedName = QStringLiteral("ignored");
    QVERIFY(list.updateAlbum(changed));
    QCOMPARE(list.at(3).album.lastKnownSize, 7);
    QCOMPARE(list.at(3).album.coverLink, QUrl("file:///cover.jpg"));
    QVERIFY(list.at(3).album.lastUsedName.isEmpty());

    // Find: the stored album, except a photo library's unknown size and cover.
    AlbumLink found;
    QVERIFY(!list.findAlbum(album("/nowhere", AlbumLink::Local, 5), &found));
    // When the album is not in the list the result is false, and the output still receives the
    // album that was asked for, here with its size of 5.
    QCOMPARE(found.lastKnownSize, 5);
    QVERIFY(list.addAlbum(album("lib2", AlbumLink::PhotosAlbumOld, -1), photos({"q"}), QString()));
    QVERIFY(list.findAlbum(album("lib2", AlbumLink::PhotosAlbumOld, 9, "file:///given.jpg"), &found));
    // The stored size is -1 and no cover is stored, so both come from the album passed in. For
    // "lib" below, the stored cover wins over the given one.
    QCOMPARE(found.lastKnownSize, 9);
    QCOMPARE(found.coverLink, QUrl("file:///given.jpg"));
    QVERIFY(list.findAlbum(album("lib", AlbumLink::PhotosAlbum, 9, "file:///given.jpg"), &found));
    QCOMPARE(found.coverLink, QUrl("file:///own.jpg"));

    // Photos of an album, and of Favorites.
    QList<LinkInformation> out = photos({"kept"});
    QVERIFY(list.linksOfAlbum(album("/other", AlbumLink::Local), out));
    // The photos are appended to what the caller's list already holds: "kept" and then "o".
    QCOMPARE(out.size(), 2);
    QVERIFY(!list.linksOfAlbum(album("/nowhere", AlbumLink::Local), out));
    QCOMPARE(out.size(), 2);
    QVERIFY(list.linksOfAlbum(album("fav", AlbumLink::Favorites), out));
    // Favorites needs no entry of its own: it gathers the photos of the whole list. At this point
    // these are p, o and q, since fb1 has none and both /pics entries were reset. That makes 2 + 3
    // = 5.
    QCOMPARE(out.size(), 2 + 3);
    const AlbumEntryList empty;
    QVERIFY(!empty.linksOfAlbum(album("fav", AlbumLink::Favorites), out));
    QCOMPARE(out.size(), 5);

    // Lists by type, removal, and out-of-range values.
    QCOMPARE(list.albumsOfType(AlbumLink::Local).size(), 3);
    QCOMPARE(list.allAlbums().size(), list.size());
    // Takes out one entry, not every entry with that key: of the three local entries, /other and
    // one /pics remain.
    list.removeAlbum(local);
    QCOMPARE(list.albumsOfType(AlbumLink::Local).size(), 2);
    list.removeAlbumsOfType(AlbumLink::Local);
    QVERIFY(list.albumsOfType(AlbumLink::Local).isEmpty());
    // An index outside the list, too large or negative, gives an empty entry instead of failing.
    const AlbumEntry outside = list.value(99);
    QVERIFY(outside.album.key.isEmpty());
    QCOMPARE(outside.album.lastKnownSize, 0);
    QVERIFY(outside.links.isEmpty());
    QCOMPARE(list.value(-1).links.size(), 0);
}

void TestAlbumLinks::updateLinkSizes()
{
    QTemporaryDir dir;
    QVERIFY(writeWholeFile(dir.filePath("good.png"), pngBytes(QSize(12, 7), Qt::red)));
    QVERIFY(writeWholeFile(dir.filePath("bad.png"), "not an image"));
    LinkInformation good;
    good.url = QUrl::fromLocalFile(dir.filePath("good.png"));
    LinkInformation bad;
    bad.url = QUrl::fromLocalFile(dir.filePath("bad.png"));
    LinkInformation known;
    known.url = QUrl::fromLocalFile(dir.filePath("good.png"));
    // The size is wrong on purpose, as the file is 12 by 7. A size that is already known must be
    // kept and not read from the file again.
    known.size = QSize(1, 1);
    const AlbumLink local = album(dir.path(), AlbumLink::Local);
    AlbumEntryList list;
    QVERIFY(list.addAlbum(local, {good, bad, known}, QString()));
    // The call succeeds although one file cannot be read; that photo just keeps its invalid size.
    QVERIFY(list.updateLinkSizes(local));
    QCOMPARE(list.first().links.at(0).size, QSize(12, 7));
    QVERIFY(!list.first().links.at(1).size.isValid());
    QCOMPARE(list.first().links.at(2).size, QSize(1, 1));
}

void TestAlbumLinks::albumKeysRoundTrip()
{
    QList<AlbumLink> albums;
    AlbumLink local = album("/home/u/Pics", AlbumLink::Local, 3, "file:///home/u/Pics/a.png");
    local.lastUsedName = QStringLiteral("Pics");
    local.fileWatcherPath = QStringLiteral("/home/u/Pics");
    // coverId and nextPageUrl get values so that the test can show that neither is written: both
    // come back empty.
    local.coverId = QStringLiteral("dropped");
    local.nextPageUrl = QStringLiteral("dropped too");
    albums << local << album("fb", AlbumLink::Facebook, 12, "https://h.invalid/c.jpg");
    XmlTree tree;
    AlbumLink::writeAlbumKeys(tree.createDocumentElement("Project"), albums, false);
    const QDomDocument document = tree.toDomDocument();
    const QDomElement project = document.documentElement();
    // Every attribute is written, also the empty ones.
    const QDomElement written = project.firstChildElement("AlbumKeys").firstChildElement();
    QCOMPARE(written.tagName(), QStringLiteral("album"));
    QCOMPARE(written.attributes().size(), 6);
    QCOMPARE(written.attribute("key"), QStringLiteral("/home/u/Pics"));
    QCOMPARE(written.attribute("lastUsedName"), QStringLiteral("Pics"));
    // The type is stored as its number, so giving the enum other values would change what existing
    // project files mean.
    QCOMPARE(written.attribute("type"), QStringLiteral("1"));
    QCOMPARE(written.attribute("lastKnownSize"), QStringLiteral("3"));
    QCOMPARE(written.attribute("coverLink"), QStringLiteral("file:///home/u/Pics/a.png"));
    QCOMPARE(written.attribute("fileWatcherPath"), QStringLiteral("/home/u/Pics"));
    QVERIFY(written.nextSiblingElement().hasAttribute("fileWatcherPath"));
    // The attributes in the written text, in writing order.
    QCOMPARE(velmora::test::attributeOrder(tree.toByteArray(-1), QStringLiteral("album")),
             (QStringList{"key", "lastUsedName", "type", "lastKnownSize", "coverLink", "fileWatcherPath"}));
    const QList<AlbumLink> read = AlbumLink::readAlbumKeys(project.firstChildElement("AlbumKeys"), false);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).coverId, QString());
    QCOMPARE(read.at(0).nextPageUrl, QString());
    local.coverId.clear();
    local.nextPageUrl.clear();
    for (int i = 0; i < 2; ++i) {
        const AlbumLink expected = i == 0 ? local : albums.at(1);
        QCOMPARE(read.at(i).key, expected.key);
        QCOMPARE(read.at(i).type, expected.type);
        QCOMPARE(read.at(i).lastUsedName, expected.lastUsedName);
        QCOMPARE(read.at(i).lastKnownSize, expected.lastKnownSize);
        QCOMPARE(read.at(i).coverLink, expected.coverLink);
        QCOMPARE(read.at(i).fileWatcherPath, expected.fileWatcherPath);
    }

    // A theme pack's project writes none and reads none.
    XmlTree themeTree;
    // With the theme pack flag not even an empty AlbumKeys element appears, and reading with the
    // flag ignores an element that is filled.
    AlbumLink::writeAlbumKeys(themeTree.createDocumentElement("Project"), albums, true);
    QVERIFY(themeTree.toDomDocument().documentElement().firstChildElement().isNull());
    QVERIFY(AlbumLink::readAlbumKeys(project.firstChildElement("AlbumKeys"), true).isEmpty());
}

void TestAlbumLinks::albumKeysReading_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("watched");
    // For types 8 and 9 the stored size and cover are not taken over: the size reads as -1,
    // unknown, and the cover as empty.
    QTest::newRow("photo library")
        << QByteArray("<album key='k' type='8' lastKnownSize='42' coverLink='file:///c'/>") << 8 << -1
        << QString() << QString();
    QTest::newRow("photo library new")
        << QByteArray("<album key='k' type='9' lastKnownSize='4' coverLink='x'/>") << 9 << -1 << QString()
        << QString();
    // A local album whose element has no fileWatcherPath is watched at its key, which is its
    // folder.
    QTest::newRow("local without watcher")
        << QByteArray("<album key='/p' type='1' lastKnownSize='2'/>") << 1 << 2 << QString() << "/p";
    // Without a type the album reads as type 0, and the watcher path is dropped even though the
    // element has one.
    QTest::newRow("no type") << QByteArray("<album key='k' lastKnownSize='5' fileWatcherPath='/w'/>") << 0
                             << 5 << QString() << QString();
    QTest::newRow("type abc") << QByteArray("<album key='k' type='abc'/>") << 0 << 0 << QString()
                              << QString();
    // Numbers that do not fit an int, like texts that are no number, read as 0; they are not cut
    // to the largest value.
    QTest::newRow("type beyond 32 bits")
        << QByteArray("<album key='k' type='99999999999' lastKnownSize='x'/>") << 0 << 0 << QString()
        << QString();
}

void TestAlbumLinks::albumKeysReading()
{
    QFETCH(QByteArray, element);
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QString, cover);
    QFETCH(QString, watched);
    QDomDocument document;
    // Every fragment is followed by an "Album" element with a capital A. XML names are case
    // sensitive, so it must be skipped, and one link remains.
    const QDomElement keys = parse("<AlbumKeys>" + element + "<Album aid='old'/></AlbumKeys>", document);
    const QList<AlbumLink> read = AlbumLink::readAlbumKeys(keys, false);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().type, type);
    QCOMPARE(read.first().lastKnownSize, size);
    QCOMPARE(read.first().coverLink.toString(), cover);
    QCOMPARE(read.first().fileWatcherPath, watched);
}

// Elements without attributes still give one link each, with type 0, size 0 and an empty key.
// Equal empty keys are not merged.
void TestAlbumLinks::albumKeysBadInput()
{
    QByteArray xml = "<AlbumKeys>";
    for (int i = 0; i < 10000; ++i)
        xml += "<album/>";
    xml += "</AlbumKeys>";
    QDomDocument document;
    const QList<AlbumLink> read = AlbumLink::readAlbumKeys(parse(xml, document), false);
    QCOMPARE(read.size(), 10000);
    QCOMPARE(read.last().type, 0);
    QCOMPARE(read.last().lastKnownSize, 0);
    QVERIFY(read.last().key.isEmpty());
}

// The older form has Album elements at any depth, here below the project and inside a layer, and
// they are read in document order. The attributes aid, name and coverPicture become the key, the
// last used name and the cover.
void TestAlbumLinks::legacyAlbums()
{
    QDomDocument document;
    const QDomElement project =
        parse("<Project><Album aid='a1' size='3' name='First' type='1' coverPicture='file:///c1'/>"
              "<Sheet><Layer><Album aid='a2' size='x' name='Second' type='7'/></Layer></Sheet>"
              "</Project>",
              document);
    const QList<AlbumLink> read = AlbumLink::readLegacyAlbums(project);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).key, QStringLiteral("a1"));
    QCOMPARE(read.at(0).lastKnownSize, 3);
    QCOMPARE(read.at(0).lastUsedName, QStringLiteral("First"));
    QCOMPARE(read.at(0).type, 1);
    QCOMPARE(read.at(0).coverLink, QUrl("file:///c1"));
    QCOMPARE(read.at(1).key, QStringLiteral("a2"));
    QCOMPARE(read.at(1).lastKnownSize, 0);
    QCOMPARE(read.at(1).type, 7);
}

void TestAlbumLinks::autoFillImages()
{
    XmlTree tree;
    const XmlElement projectElement = tree.createDocumentElement("Project");
    // An empty list writes no element at all. The same project element serves all three calls, so
    // the first two must leave it without a child.
    LinkInformation::writeAutoFillImages(projectElement, {}, false);
    QVERIFY(tree.toDomDocument().documentElement().firstChildElement().isNull());
    LinkInformation link = photo("one");
    link.sourceId = QStringLiteral("not stored");
    LinkInformation::writeAutoFillImages(projectElement, {link}, true);
    QVERIFY(tree.toDomDocument().documentElement().firstChildElement().isNull());
    LinkInformation::writeAutoFillImages(projectElement, {link}, false);
    const QDomDocument document = tree.toDomDocument();
    const QDomElement list = document.documentElement().firstChildElement("AutoFillImages");
    QCOMPARE(list.firstChildElement().tagName(), QStringLiteral("LinkInformation"));
    QCOMPARE(list.firstChildElement().attribute("highRes"), link.url.toString());

    QDomDocument other;
    // Both addresses lack a scheme: an absolute path becomes a file URL, and a text starting with
    // a host gets http.
    const QDomElement read =
        parse("<AutoFillImages><LinkInformation highRes='/home/u/a.jpg' thumb='h.invalid/t.jpg'/>"
              "</AutoFillImages>",
              other);
    const QList<LinkInformation> links = LinkInformation::readAutoFillImages(read);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().url, QUrl::fromLocalFile("/home/u/a.jpg"));
    QCOMPARE(links.first().thumbnailUrl, QUrl("http://h.invalid/t.jpg"));
    QVERIFY(links.first().sourceId.isEmpty());
    QCOMPARE(links.first().fileSize, 0);
    // The expected link carries just the two URLs, which are what the written element gives back.
    LinkInformation expected;
    expected.url = link.url;
    expected.thumbnailUrl = link.thumbnailUrl;
    QCOMPARE(LinkInformation::readAutoFillImages(list).first(), expected);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below;
// without it the meta-object symbols would be undefined at link time.
VELMORA_TEST_MAIN(TestAlbumLinks)

#include "tst_albumlinks.moc"
