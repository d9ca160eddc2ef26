// The album refresh service: the folder scan of generated folders (records, header probes only,
// hostile folders, implausible dates), reading and reusing albums against the stand-ins of the
// four online sources, two threads reading one folder, the photo queries (filters, sortings,
// every list, Flickr keys, source order), the groups and their clearing, and the three runners.
#include "FacebookStandInServer.h"
#include "FlickrStandInServer.h"
#include "GoogleStandInServer.h"
#include "InstagramStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "PhotoFileFixtures.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/UserDefault.h"
#include "services/AlbumRefreshManager.h"
#include "services/AlbumRefreshRunners.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/ImageHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora::test;
using Response = StandInHttpServer::Response;

namespace {

const QByteArray kFlickrKey = "0123456789abcdef0123456789abcdef";
const QByteArray kFlickrSecret = "fedcba9876543210";
const FlickrAccount kFlickrAccount{"72157-token", "account-secret", "12345@N00", "walker", "Wanda Walker"};
// The album key is no part of this path: the albums "ig-user" and "ig-1" are answered by the same
// response. A test that needs another page has to replace the response before it reads again.
const QString kMediaPath = "/me/media";

Response json(const QJsonObject &object, int status = 200)
{
    return Response(status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

// Fills in type and key and leaves the other fields at their defaults. The tests build a new link
// for nearly every lookup, so they rely on a stored album being found by these two values alone.
AlbumLink albumOf(int type, const QString &key)
{
    AlbumLink album;
    album.type = type;
    album.key = key;
    return album;
}

// Keeps order and duplicates, so a comparison of the result checks the sorting and the number of
// photos as well as which photos are there.
QStringList names(const QList<LinkInformation> &links)
{
    QStringList found;
    for (const LinkInformation &link : links)
        found << link.name;
    return found;
}

// One caption serves as id, file name and caption of a photo, so names() gives back the captions
// passed in. An empty next leaves out the whole paging object, which is how the last page looks;
// the tests then expect an empty nextPageUrl.
QJsonObject instagramPage(const QStringList &captions, const QString &next)
{
    QJsonArray data;
    for (const QString &caption : captions)
        data.append(QJsonObject{{"id", caption},
                                {"media_type", "IMAGE"},
                                {"media_url", "https://cdn.invalid/" + caption + ".jpg"},
                                {"caption", caption}});
    QJsonObject page{{"data", data}};
    if (!next.isEmpty())
        page.insert("paging", QJsonObject{{"next", next}});
    return page;
}

} // namespace

// Collects the answers of the runners. The payloads name these slots as text through SLOT(), so
// renaming a slot or its parameter type compiles without complaint but breaks the delivery. Each
// answer is kept as its own list entry, which lets a test count deliveries as well as inspect
// them.
class RefreshReceiver : public QObject
{
    Q_OBJECT
public:
    QList<AlbumRefreshPayload> albums;
    QList<AlbumGroupTypeRefreshPayload> groups;
    QList<LinkInformationsRefreshPayload> links;
public slots:
    void onAlbumRefreshed(AlbumRefreshPayload payload) { albums.append(payload); }
    void onAlbumsLoaded(AlbumGroupTypeRefreshPayload payload) { groups.append(payload); }
    void onLinkInformationsRefreshed(LinkInformationsRefreshPayload payload) { links.append(payload); }
};

// The manager is one instance for the whole process, so stored albums would carry over from test
// to test. Qt Test calls init before and cleanup after each test function and each data row, and
// those two set the shared state back; initTestCase builds the folders once, and the tests that
// use them must leave their files unchanged.
class TestAlbumRefreshManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderScanRecords_data();
    void folderScanRecords();
    void folderScanReadsHeadersOnly();
    void folderReadAgainReadsChangedFiles();
    void implausibleExifDates_data();
    void implausibleExifDates();
    void hostileFolder();

    void refreshLocalAlbums();
    void onlinePages();
    void sourceFailures_data();
    void sourceFailures();
    void twoThreadsReadOneFolderOnce();

    void linkFilters_data();
    void linkFilters();
    void sortings_data();
    void sortings();
    void flickrKeysAndSourceOrder();
    void unusedPhotosOfEveryAlbum();

    void groups();
    void clearingAGroupAsksTheSourceAgain();
    void readAcrossAClearKeepsNothing_data();
    void readAcrossAClearKeepsNothing();
    void albumClearDoesNotWaitForARead_data();
    void albumClearDoesNotWaitForARead();

    void runners();
    void linkInformationsRunner();

private:
    QString folder(const QString &name) const { return mDir.filePath(name); }
    // Compares absolute paths because the observer stores them in that form. The list is read
    // without taking mScanMutex, so call this when no scan is running, as
    // twoThreadsReadOneFolderOnce does after waiting for both threads.
    int scans(const QString &path) const { return mScans.count(QDir(path).absolutePath()); }
    AlbumRefreshManager *manager() const { return AlbumRefreshManager::instance(); }

    QTemporaryDir mDir;
    QString mPhotos;
    QString mShapes;
    QString mSorted;
    // One entry for each folder scan, in the order the scans began. The observer runs on whichever
    // thread scans, hence the mutex on the next line.
    QStringList mScans;
    QMutex mScanMutex;
    FacebookStandInServer mFacebook;
    FlickrStandInServer mFlickr;
    GoogleStandInServer mGoogle;
    InstagramStandInServer mInstagram;
};

// Runs once, before the first test. The servers are started before their installation lines are
// put together, and the config is in use before init first touches the manager and the accounts.
void TestAlbumRefreshManager::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY(mFacebook.start());
    QVERIFY(mFlickr.start());
    QVERIFY(mGoogle.start());
    QVERIFY(mInstagram.start());
    mFlickr.consumerSecret = QString::fromLatin1(kFlickrSecret);
    mFlickr.tokenSecret = kFlickrAccount.oauthTokenSecret;
    // The transfer timeout of 3000 ms has to stay above the delays of 400 and 1500 ms which the
    // tests with slow pages use. With a shorter timeout those reads would end by the timeout
    // instead of by a page that arrives late.
    QVERIFY(!useInstallationConfig(mFacebook.installationLines() +
                                   mFlickr.installationLines(kFlickrKey, kFlickrSecret) +
                                   mGoogle.installationLines() + mInstagram.installationLines() +
                                   "[network]\ntransferTimeoutMs = 3000\n")
                 .isEmpty());

    // The scan table's folder.
    mPhotos = folder("photos");
    QVERIFY(QDir().mkpath(mPhotos));
    const QImage small = greyImage(QSize(40, 30));
    // The three values are the original date, the plain DateTime and the orientation. This file
    // carries both dates, a year apart, so that the expected 2011 proves that the original date
    // wins; datetime.jpg leaves the first one empty and has to fall back to the second.
    QVERIFY(writeFile(mPhotos + "/original.jpg",
                      jpegWithExif(small, {"2011:02:03 04:05:06", "2012:01:01 00:00:00", std::nullopt})));
    QVERIFY(
        writeFile(mPhotos + "/datetime.jpg", jpegWithExif(small, {"", "2015:06:07 08:09:10", std::nullopt})));
    QVERIFY(small.save(mPhotos + "/plain.png"));
    // The stored pixels are 4000 by 3000 and the orientation is 6, a quarter turn, so the record
    // has to say 3000 by 4000. The other photos of this folder are 40 by 30 without an
    // orientation.
    QVERIFY(writeFile(mPhotos + "/turned.jpg", jpegWithExif(greyImage(QSize(4000, 3000)), {"", "", 6}, 10)));
    QVERIFY(writeFile(mPhotos + "/broken.jpg", jpegWithBrokenExif(small)));
    QVERIFY(small.save(mPhotos + "/photo.jpg.jpg", "JPEG"));
    QVERIFY(writeFile(mPhotos + "/notes.txt", "not a photo"));

    // Shapes: landscape, portrait, square and one without a size.
    mShapes = folder("shapes");
    QVERIFY(QDir().mkpath(mShapes));
    QVERIFY(greyImage(QSize(40, 20)).save(mShapes + "/wide.png"));
    QVERIFY(greyImage(QSize(20, 40)).save(mShapes + "/tall.png"));
    QVERIFY(greyImage(QSize(30, 30)).save(mShapes + "/even.png"));
    // A file of zero bytes with a photo's suffix still counts as a photo of the folder, but its
    // size is invalid. It therefore shows up under All and Unused and under none of Square,
    // Portrait and Landscape.
    QVERIFY(writeFile(mShapes + "/empty.jpg", QByteArray()));

    // Sortings: names and dates in different orders.
    mSorted = folder("sorted");
    QVERIFY(QDir().mkpath(mSorted));
    // By date the files run C, b, a and by name a, b, C. One is the reverse of the other, so
    // sorting by the wrong field in the right direction fails. The capital C tells a sorting that
    // ignores case (a, b, C) from the folder's listing (C, a, b).
    QVERIFY(writeFile(mSorted + "/b.jpg", jpegWithExif(small, {"2020:01:02 00:00:00", "", std::nullopt})));
    QVERIFY(writeFile(mSorted + "/C.jpg", jpegWithExif(small, {"2020:01:01 00:00:00", "", std::nullopt})));
    QVERIFY(writeFile(mSorted + "/a.jpg", jpegWithExif(small, {"2020:01:03 00:00:00", "", std::nullopt})));

    // Stays installed for the whole run and counts scans for scans(). A test that installs its own
    // scan observer has to put this one back afterwards, or the counts of the later tests stay at
    // zero.
    AlbumRefreshManager::setScanObserverForTesting([this](const QString &path) {
        QMutexLocker lock(&mScanMutex);
        mScans << QDir(path).absolutePath();
    });
}

// Gives each test and each data row an empty manager, no counted scans, valid sign-ins and no
// recorded requests. The accounts are set anew every time because sourceFailures signs some of
// them out.
void TestAlbumRefreshManager::init()
{
    // Without this an unforced refreshAlbum would answer from an album stored by an earlier test
    // and never reach the folder or the server. The records kept for unchanged files have to go as
    // well: folderScanReadsHeadersOnly expects all six photos to be read again.
    manager()->clearAllForTesting();
    {
        QMutexLocker lock(&mScanMutex);
        mScans.clear();
    }
    UserDefault::instance()->setFacebookToken("fb-token", true);
    UserDefault::instance()->setInstagramToken("ig-token", true);
    UserDefault::instance()->setFlickrToken(kFlickrAccount, true);
    // The expiry is given in seconds since the epoch and lies an hour ahead, so the access token
    // counts as current for the length of a test.
    GooglePhotosPickerManager::instance()->setTokens("g-token", "g-refresh",
                                                     QDateTime::currentSecsSinceEpoch() + 3600, true);
    UserDefault::setGooglePhotosPickerSession(
        GoogleStandInServer::session("session-1", "https://picker.invalid/p", true, "600s"));
    // The list type is spelled out because the four addresses have four different pointer types; a
    // plain braced list would have no common type to deduce. Clearing the requests lets the tests
    // compare absolute counts such as 1 and 2.
    for (StandInHttpServer *server :
         std::initializer_list<StandInHttpServer *>{&mFacebook, &mFlickr, &mGoogle, &mInstagram})
        server->clearRequests();
}

// Only the Instagram response is taken back here. Tests which read from Facebook, Google or Flickr
// set the response they need themselves. The queue has to settle before the next test, so that no
// runner started by this one works on the manager after init has cleared it.
void TestAlbumRefreshManager::cleanup()
{
    mInstagram.removeResponse(kMediaPath);
    QVERIFY(settleQueueManager());
}

// ---- folder scan

void TestAlbumRefreshManager::folderScanRecords_data()
{
    QTest::addColumn<QString>("file");
    // An invalid date in a row is not compared as such: folderScanRecords puts the birth time of
    // the file in its place, since that is only known once the file has been written.
    QTest::addColumn<QDateTime>("date"); // invalid: the file's birth time
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("name");

    QTest::newRow("original date") << "original.jpg" << QDateTime(QDate(2011, 2, 3), QTime(4, 5, 6))
                                   << QSize(40, 30) << "original";
    QTest::newRow("only DateTime") << "datetime.jpg" << QDateTime(QDate(2015, 6, 7), QTime(8, 9, 10))
                                   << QSize(40, 30) << "datetime";
    QTest::newRow("PNG") << "plain.png" << QDateTime() << QSize(40, 30) << "plain";
    QTest::newRow("orientation 6") << "turned.jpg" << QDateTime() << QSize(3000, 4000) << "turned";
    QTest::newRow("broken EXIF") << "broken.jpg" << QDateTime() << QSize(40, 30) << "broken";
    // Both suffixes have to go: a name cut only at the last dot would be "photo.jpg".
    QTest::newRow("double suffix") << "photo.jpg.jpg" << QDateTime() << QSize(40, 30) << "photo";
}

// Every row scans the whole folder and then checks a single file of it, so the count of photos and
// the warnings are checked again for each row.
void TestAlbumRefreshManager::folderScanRecords()
{
    QFETCH(QString, file);
    QFETCH(QDateTime, date);
    QFETCH(QSize, size);
    QFETCH(QString, name);
    LogCapture log;
    const QList<LinkInformation> links = AlbumRefreshManager::scanFolder(mPhotos);
    QCOMPARE(links.size(), 6); // the text file is no photo
    const QFileInfo info(mPhotos + "/" + file);
    // The record is looked up by its URL and not by position, so the rows don't depend on the
    // order of the listing.
    const auto found = std::find_if(links.begin(), links.end(), [&](const LinkInformation &link) {
        return link.url == QUrl::fromLocalFile(info.absoluteFilePath());
    });
    QVERIFY(found != links.end());
    const LinkInformation &link = *found;
    QCOMPARE(link.thumbnailUrl, link.url);
    QCOMPARE(link.creationDate, date.isValid() ? date : info.birthTime());
    QCOMPARE(link.modificationDate, info.lastModified());
    QCOMPARE(link.size, size);
    QCOMPARE(link.fileSize, info.size());
    QCOMPARE(link.name, name);
    QCOMPARE(link.albumKey, QDir(mPhotos).absolutePath());
    QVERIFY(link.sourceId.isEmpty());
    QVERIFY(link.secondaryId.isEmpty());
    // Exactly one warning: broken.jpg causes it, while the PNG and the photos without a usable
    // date cause none. The count holds for a repeated scan too, because a file with an unreadable
    // EXIF block is not answered from a kept record.
    QCOMPARE(log.countContaining("Could not load exif infromations from "), 1);
    QVERIFY(log.contains("Could not load exif infromations from " +
                             QFileInfo(mPhotos + "/broken.jpg").absoluteFilePath(),
                         QtWarningMsg));
}

void TestAlbumRefreshManager::folderScanReadsHeadersOnly()
{
    const int limit = QImageReader::allocationLimit();
    QMutex mutex;
    QList<ImageHelper::ReaderCall::Kind> kinds;
    // The hook writes into locals of this function, so it has to be removed before they go. No
    // check stands between setting and removing it, because a failed check returns from the
    // function at once.
    ImageHelper::setReaderCallHookForTesting([&](const ImageHelper::ReaderCall &call) {
        QMutexLocker lock(&mutex);
        kinds << call.kind;
    });
    AlbumRefreshManager::scanFolder(mPhotos);
    ImageHelper::setReaderCallHookForTesting({});
    // One probe for each of the six photos; notes.txt is not opened by the reader. The number
    // depends on the clearing in init, because a scan of unchanged files would probe broken.jpg
    // alone.
    QCOMPARE(kinds.size(), 6);
    // The size of a record has to come from the header. A full decode of a single photo, for
    // instance to learn the turned size of the 4000 by 3000 one, would add a call of another kind
    // and fail here.
    QVERIFY(std::all_of(kinds.begin(), kinds.end(), [](ImageHelper::ReaderCall::Kind kind) {
        return kind == ImageHelper::ReaderCall::HeaderProbe;
    }));
    // the reader's allocation limit stays as it was
    QCOMPARE(QImageReader::allocationLimit(), limit);
}

void TestAlbumRefreshManager::folderReadAgainReadsChangedFiles()
{
    const QString path = folder("again");
    QVERIFY(QDir().mkpath(path));
    const QImage small = greyImage(QSize(40, 30));
    // Two files made with the default size differ only in the digits of their dates, which have
    // the same length, so they have the same number of bytes. The steps further down that rewrite
    // c.jpg with an unchanged file size depend on this.
    const auto dated = [&](const QByteArray &date, const QSize &size = QSize(40, 30)) {
        return jpegWithExif(size == QSize(40, 30) ? small : greyImage(size), {date, "", std::nullopt});
    };
    QVERIFY(writeFile(path + "/a.jpg", dated("2020:01:01 00:00:00")));
    QVERIFY(writeFile(path + "/b.jpg", dated("2020:01:02 00:00:00")));
    QVERIFY(writeFile(path + "/broken.jpg", jpegWithBrokenExif(small)));

    QMutex mutex;
    int probes = 0;
    ImageHelper::setReaderCallHookForTesting([&](const ImageHelper::ReaderCall &call) {
        QMutexLocker lock(&mutex);
        probes += call.kind == ImageHelper::ReaderCall::HeaderProbe ? 1 : 0;
    });
    // The hook counts into this function's locals: it goes with them, also when a check fails.
    const auto unhook = qScopeGuard([] { ImageHelper::setReaderCallHookForTesting({}); });
    // The files a scan reads, by the header probes it makes.
    int read = 0;
    // Sets the counter to zero before the scan and copies it after, so read holds the files of
    // this scan alone. The first lock ends with its block because the hook takes the same mutex
    // during the scan; holding it across scanFolder would block the scan for good.
    const auto scan = [&] {
        {
            QMutexLocker lock(&mutex);
            probes = 0;
        }
        const QList<LinkInformation> links = AlbumRefreshManager::scanFolder(path);
        QMutexLocker lock(&mutex);
        read = probes;
        return links;
    };
    // Gives an invalid date when no record has the name, so a missing photo shows as a failed
    // comparison.
    const auto dateOf = [](const QList<LinkInformation> &links, const QString &name) {
        for (const LinkInformation &link : links) {
            if (link.name == name)
                return link.creationDate;
        }
        return QDateTime();
    };

    LogCapture log;
    const QList<LinkInformation> first = scan();
    QCOMPARE(read, 3);
    QCOMPARE(names(first), (QStringList{"a", "b", "broken"}));
    // Unchanged files keep their records; a file whose EXIF block could not be read is read
    // (and reported) again.
    const QList<LinkInformation> second = scan();
    QCOMPARE(read, 1);
    QCOMPARE(names(second), names(first));
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(second.at(i).creationDate, first.at(i).creationDate);
        QCOMPARE(second.at(i).size, first.at(i).size);
        QCOMPARE(second.at(i).fileSize, first.at(i).fileSize);
    }
    // One warning from each of the two scans so far; the capture covers both.
    QCOMPARE(log.countContaining("Could not load exif infromations from "), 2);

    // A rewritten file, a new one and a removed one.
    QVERIFY(writeFile(path + "/b.jpg", dated("2021:05:06 07:08:09", QSize(80, 60))));
    QVERIFY(writeFile(path + "/c.jpg", dated("2022:01:01 00:00:00")));
    QVERIFY(QFile::remove(path + "/a.jpg"));
    const QList<LinkInformation> third = scan();
    // The three files are the rewritten b.jpg, the new c.jpg and broken.jpg. The removed a.jpg
    // costs no read and its record must not turn up again.
    QCOMPARE(read, 3);
    QCOMPARE(names(third), (QStringList{"b", "broken", "c"}));
    QCOMPARE(dateOf(third, "b"), QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(third.first().size, QSize(80, 60));

    // The same size, another modification time.
    QVERIFY(writeFile(path + "/c.jpg", dated("2023:01:01 00:00:00")));
    QFile changed(path + "/c.jpg");
    QVERIFY(changed.open(QIODevice::ReadWrite));
    // Ten seconds ahead makes the modification time differ for certain. The rewrite alone could
    // fall so close to the previous write that both carry the same time.
    QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    changed.close();
    const QList<LinkInformation> fourth = scan();
    // c.jpg and broken.jpg; b.jpg has not changed since the third scan and keeps its record.
    QCOMPARE(read, 2);
    QCOMPARE(dateOf(fourth, "c"), QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0)));

    // Rewritten in place with the same size and its modification time put back, as a copy that
    // keeps the times leaves it. The system stamps status changes at the resolution of its
    // clock tick: the rewrite comes a few ticks after the scan.
    QTest::qWait(50);
    // Taken before the rewrite and put back after it, since writing the file sets a new time. Size
    // and modification time then match the kept record, and what is left to give the change away
    // is the time of the last status change.
    const QDateTime kept = QFileInfo(path + "/c.jpg").lastModified();
    QVERIFY(writeFile(path + "/c.jpg", dated("2024:01:01 00:00:00")));
    QVERIFY(changed.open(QIODevice::ReadWrite));
    QVERIFY(changed.setFileTime(kept, QFileDevice::FileModificationTime));
    changed.close();
    // Checks that the setup worked. If the time had not been put back exactly, the scan would
    // notice the change by the modification time and the test would pass without testing anything
    // new.
    QCOMPARE(QFileInfo(path + "/c.jpg").lastModified(), kept);
    const QList<LinkInformation> fifth = scan();
    QCOMPARE(read, 2);
    QCOMPARE(dateOf(fifth, "c"), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
}

void TestAlbumRefreshManager::implausibleExifDates_data()
{
    QTest::addColumn<QByteArray>("date");
    // This and "yesterday" cannot be read as dates at all. The year 9999 is a well-formed date and
    // still has to be refused, so a successful parse is not enough for a date to be taken over.
    QTest::newRow("zero") << QByteArray("0000:00:00 00:00:00");
    QTest::newRow("year 9999") << QByteArray("9999:01:01 00:00:00");
    QTest::newRow("not a date") << QByteArray("yesterday");
}

void TestAlbumRefreshManager::implausibleExifDates()
{
    QFETCH(QByteArray, date);
    const QString path = folder("dated.jpg");
    QVERIFY(writeFile(path, jpegWithExif(greyImage(QSize(8, 8)), {date, "", std::nullopt})));
    // Asks for the record of a single file without scanning a folder. DateTime is empty in the
    // fixture, so once the original date is refused the birth time is the only thing left.
    const LinkInformation link = AlbumRefreshManager::linkOfFile(QFileInfo(path));
    QCOMPARE(link.creationDate, QFileInfo(path).birthTime());
}

void TestAlbumRefreshManager::hostileFolder()
{
    const QString path = folder("hostile");
    QVERIFY(QDir().mkpath(path));
    // A link that points to itself: following it never ends at a file, so the scan has to leave it
    // out.
    QVERIFY(QFile::link(path + "/loop.jpg", path + "/loop.jpg"));
    QVERIFY(QFile::link(path, path + "/self.jpg")); // a link to its own folder
    // Opening a named pipe for reading blocks until something opens it for writing, which never
    // happens here. The scan has to recognise that this is no regular file before it opens it, or
    // the test hangs.
    QCOMPARE(mkfifo(QFile::encodeName(path + "/x.jpg").constData(), 0600), 0);
    QVERIFY(writeFile(path + "/y.jpg", QByteArray()));
    for (int i = 0; i < 10000; ++i) {
        // The numbers are padded to five digits, f00000 to f09999. All of these names come before
        // "y" in the listing, which is why y.jpg can be taken from the end of the list below.
        QFile file(path + QStringLiteral("/f%1.png").arg(i, 5, 10, QChar('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QElapsedTimer clock;
    clock.start();
    const QList<LinkInformation> links = AlbumRefreshManager::scanFolder(path);
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
    // The 10000 empty PNG files and y.jpg. The link to itself, the link to the folder and the pipe
    // are not among them, though all three end in .jpg.
    QCOMPARE(links.size(), 10001);
    const LinkInformation &empty = links.last();
    QCOMPARE(empty.name, QString("y"));
    QVERIFY(!empty.size.isValid());
    QCOMPARE(empty.fileSize, qint64(0));
}

// ---- reading

void TestAlbumRefreshManager::refreshLocalAlbums()
{
    // a missing folder and one without images are read and nothing is stored
    const QString bare = folder("bare");
    QVERIFY(QDir().mkpath(bare));
    QVERIFY(writeFile(bare + "/readme.txt", "text"));
    for (const QString &path : {folder("missing"), bare}) {
        AlbumLink out;
        // The link passed out is filled in although the read fails, so a caller can still tell
        // which album the answer belongs to.
        QCOMPARE(manager()->refreshAlbum(albumOf(AlbumLink::Local, path), false, QString(), &out),
                 Unavailable);
        QCOMPARE(out.key, path);
        QVERIFY(!manager()->storedAlbum(albumOf(AlbumLink::Local, path), nullptr));
    }

    const AlbumLink album = albumOf(AlbumLink::Local, mShapes);
    AlbumLink stored;
    QCOMPARE(manager()->refreshAlbum(album, false, QString(), &stored), Available);
    QCOMPARE(scans(mShapes), 1);
    // The empty file is counted too: the four are wide, tall, even and empty.
    QCOMPARE(stored.lastKnownSize, 4);
    QVERIFY(stored.coverLink.isLocalFile());

    // stored and unforced: no read (a page token changes nothing for a folder)
    QCOMPARE(manager()->refreshAlbum(album, false, QString(), nullptr), Available);
    QCOMPARE(manager()->refreshAlbum(album, false, "page-2", nullptr), Available);
    QCOMPARE(scans(mShapes), 1);

    // forced: cleared and read again, without a second entry
    QList<AlbumLink> forgotten;
    AlbumRefreshManager::setForgetObserverForTesting([&](const AlbumLink &link) { forgotten << link; });
    QCOMPARE(manager()->refreshAlbum(album, true, QString(), nullptr), Available);
    AlbumRefreshManager::setForgetObserverForTesting({});
    QCOMPARE(scans(mShapes), 2);
    // A forced read forgets the stored album exactly once before it reads again.
    QCOMPARE(forgotten, QList<AlbumLink>{album});
    QList<LinkInformation> links;
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, false,
                                &links);
    // Had the second read been added to the first instead of replacing it, there would be eight
    // photos here.
    QCOMPARE(links.size(), 4);

    // a Dropbox folder reads the same way
    QCOMPARE(manager()->refreshAlbum(albumOf(AlbumLink::Dropbox, mSorted), false, QString(), nullptr),
             Available);
    QCOMPARE(scans(mSorted), 1);
}

// Walks through one album: first page, next page, a cursor that is already used up, a failing page
// and at last a forced read that finds nothing. Each step depends on the entry and the cursor
// which the step before has left.
void TestAlbumRefreshManager::onlinePages()
{
    const QString next2 = mInstagram.baseUrl() + "/me/media?after=2";
    const QString next3 = mInstagram.baseUrl() + "/me/media?after=3";
    const AlbumLink album = albumOf(AlbumLink::Instagram, "ig-user");

    // next page of an album not stored: the first page is read, the cursor ignored
    mInstagram.setResponse(kMediaPath, json(instagramPage({"one", "two"}, next2)));
    AlbumLink stored;
    QCOMPARE(manager()->refreshAlbum(album, false, "https://elsewhere.invalid/page", &stored), Available);
    QCOMPARE(mInstagram.requests().size(), 1);
    QVERIFY(mInstagram.requests().last().encodedQuery.startsWith("access_token="));
    QCOMPARE(stored.nextPageUrl, next2);

    // next page of a stored album: appended, cursor replaced
    mInstagram.setResponse(kMediaPath, json(instagramPage({"three"}, next3)));
    QCOMPARE(manager()->refreshAlbum(album, false, next2, &stored), Available);
    // A next page is requested with the query of the cursor and nothing added, whereas the first
    // page is built here with the access token in front.
    QCOMPARE(mInstagram.requests().last().encodedQuery, QString("after=2"));
    QCOMPARE(stored.nextPageUrl, next3);
    QList<LinkInformation> links;
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, false,
                                &links);
    QCOMPARE(names(links), (QStringList{"one", "two", "three"})); // source order

    // a cursor read already (a second view of the album was behind): nothing read twice, the
    // stored photos and cursor answer
    const qsizetype requests = mInstagram.requests().size();
    // The stored cursor is next3 by now, so next2 no longer matches it. Reading it again would
    // append "three" a second time.
    QCOMPARE(manager()->refreshAlbum(album, false, next2, &stored), Available);
    QCOMPARE(mInstagram.requests().size(), requests);
    QCOMPARE(stored.nextPageUrl, next3);
    links.clear();
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, false,
                                &links);
    QCOMPARE(names(links), (QStringList{"one", "two", "three"}));

    // a failed next page leaves entry and cursor as they were
    mInstagram.setResponse(kMediaPath, Response(500, "down", "text/plain"));
    // The failure is reported, but the link passed out still carries next3, so the same page can
    // be asked for again later.
    QCOMPARE(manager()->refreshAlbum(album, false, next3, &stored), InstagramFailed);
    QCOMPARE(stored.nextPageUrl, next3);
    links.clear();
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, false,
                                &links);
    QCOMPARE(links.size(), 3);

    // an online album without photos is stored empty
    mInstagram.setResponse(kMediaPath, json(instagramPage({}, QString())));
    // Forced, because the album is stored and an unforced read would not ask the source. Unlike a
    // folder without images, an empty online album counts as read successfully and keeps an entry.
    QCOMPARE(manager()->refreshAlbum(album, true, QString(), &stored), Available);
    QVERIFY(manager()->storedAlbum(album, nullptr));
    QVERIFY(stored.nextPageUrl.isEmpty());
}

void TestAlbumRefreshManager::sourceFailures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("signedIn"); // false: the source answers 1, true: 2
    QTest::addColumn<int>("result");
    for (bool signedIn : {false, true}) {
        const char *how = signedIn ? "2" : "1";
        QTest::addRow("Facebook %s", how) << int(AlbumLink::Facebook) << signedIn << int(FacebookFailed);
        QTest::addRow("Instagram %s", how) << int(AlbumLink::Instagram) << signedIn << int(InstagramFailed);
        QTest::addRow("Flickr %s", how) << int(AlbumLink::Flickr) << signedIn << int(FlickrFailed);
        QTest::addRow("Google %s", how)
            << int(AlbumLink::GooglePhotos) << signedIn << int(GooglePhotosFailed);
    }
}

void TestAlbumRefreshManager::sourceFailures()
{
    QFETCH(int, type);
    QFETCH(bool, signedIn);
    QFETCH(int, result);
    const Response down(500, "down", "text/plain");
    mFacebook.setResponse("/v4.0/album-1/photos", down);
    mInstagram.setResponse(kMediaPath, down);
    mGoogle.setResponse(GoogleStandInServer::MediaItemsPath, down);
    // Flickr stays signed in for all rows. Its rows with signedIn false get a well-formed answer
    // that says "fail" in its JSON, the rows with true get status 500 like the other sources.
    mFlickr.setMethodResponse("flickr.photosets.getPhotos",
                              signedIn ? down : FlickrStandInServer::json(R"({"stat":"fail","code":98})"));
    if (!signedIn) {
        UserDefault::instance()->setFacebookToken(QString(), true);
        UserDefault::instance()->setInstagramToken(QString(), true);
        GooglePhotosPickerManager::instance()->setTokens(QString(), QString(), 0, true);
    }
    const AlbumLink album = albumOf(type, "album-1");
    AlbumLink out;
    QCOMPARE(int(manager()->refreshAlbum(album, false, QString(), &out)), result);
    QVERIFY(!manager()->storedAlbum(album, nullptr));
    // The link passed out equals the one passed in, even though nothing was read.
    QCOMPARE(out, album);
    // a forced read fails the same way and removes nothing else
    QCOMPARE(int(manager()->refreshAlbum(album, true, QString(), nullptr)), result);
    QVERIFY(!manager()->storedAlbum(album, nullptr));
    // The grid's read reports the failure, not an empty album.
    for (bool force : {false, true}) {
        QString token = QStringLiteral("cursor");
        QList<LinkInformation> links;
        // The token passed in has to survive the failure, forced or not. An emptied token would
        // look like the end of the album to the caller.
        QVERIFY(!manager()->refreshLinkInformations(
            {album}, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, force, &token, &links));
        QCOMPARE(token, QStringLiteral("cursor"));
        QVERIFY(links.isEmpty());
    }
}

// Thread a holds the scan open while thread b asks for the same album. Both have to report
// success, yet the folder may be scanned only once.
void TestAlbumRefreshManager::twoThreadsReadOneFolderOnce()
{
    const AlbumLink album = albumOf(AlbumLink::Local, mPhotos);
    // The first scan waits until the second thread is waiting for the album.
    QSemaphore firstScanStarted;
    QSemaphore release;
    AlbumRefreshManager::setScanObserverForTesting([&](const QString &path) {
        {
            QMutexLocker lock(&mScanMutex);
            mScans << QDir(path).absolutePath();
        }
        // Reports that the scan has begun and then holds it. The wait ends after 10 seconds by
        // itself, so a failed check in the test does not leave the thread blocked for good.
        firstScanStarted.release();
        release.tryAcquire(1, 10000);
    });
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    std::unique_ptr<QThread> a(
        QThread::create([&] { first = manager()->refreshAlbum(album, false, QString()); }));
    std::unique_ptr<QThread> b(
        QThread::create([&] { second = manager()->refreshAlbum(album, false, QString()); }));
    a->start();
    QVERIFY(firstScanStarted.tryAcquire(1, 10000));
    b->start();
    // There is no signal for thread b having reached its wait, so it gets 50 ms. If b is slower
    // than that it finds the album stored, and the expected results are the same.
    QThread::msleep(50);
    // Two permits, although one scan is expected: a second scan would then run through at once and
    // be caught by the count, instead of sitting out its 10 seconds.
    release.release(2);
    QVERIFY(a->wait(20000));
    QVERIFY(b->wait(20000));
    // The observer used so far refers to the semaphores on this stack, so it is replaced before
    // the function ends, and only after both threads have finished.
    AlbumRefreshManager::setScanObserverForTesting([this](const QString &path) {
        QMutexLocker lock(&mScanMutex);
        mScans << QDir(path).absolutePath();
    });
    QCOMPARE(first.load(), int(Available));
    QCOMPARE(second.load(), int(Available));
    QCOMPARE(scans(mPhotos), 1);
}

// ---- queries

void TestAlbumRefreshManager::linkFilters_data()
{
    QTest::addColumn<int>("filter");
    // The used and favorites columns hold plain names; linkFilters turns them into keys, since
    // those are not known while the rows are set up.
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QStringList>("favorites");
    QTest::addColumn<QStringList>("expected"); // names, sorted by name

    const QStringList none;
    QTest::newRow("Used, no used keys") << int(AlbumDataTypes::Used) << none << none << QStringList();
    QTest::newRow("Unused, no used keys")
        << int(AlbumDataTypes::Unused) << none << none << QStringList{"empty", "even", "tall", "wide"};
    QTest::newRow("Used") << int(AlbumDataTypes::Used) << QStringList{"tall", "wide"} << none
                          << QStringList{"tall", "wide"};
    QTest::newRow("Unused") << int(AlbumDataTypes::Unused) << QStringList{"tall", "wide"} << none
                            << QStringList{"empty", "even"};
    QTest::newRow("All") << int(AlbumDataTypes::All) << QStringList{"tall"} << none
                         << QStringList{"empty", "even", "tall", "wide"};
    QTest::newRow("Square") << int(AlbumDataTypes::Square) << none << none << QStringList{"even"};
    QTest::newRow("Portrait") << int(AlbumDataTypes::Portrait) << none << none << QStringList{"tall"};
    QTest::newRow("Landscape") << int(AlbumDataTypes::Landscape) << none << none << QStringList{"wide"};
    // The used set plays no part here: "wide" is used and no favorite, and it stays out. The
    // favorites are listed in another order than expected, so the sorting is checked along with
    // the filter.
    QTest::newRow("Favorites") << int(AlbumDataTypes::Favorites) << QStringList{"wide"}
                               << QStringList{"even", "empty"} << QStringList{"empty", "even"};
}

void TestAlbumRefreshManager::linkFilters()
{
    QFETCH(int, filter);
    QFETCH(QStringList, used);
    QFETCH(QStringList, favorites);
    QFETCH(QStringList, expected);
    const AlbumLink album = albumOf(AlbumLink::Local, mShapes);
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    QList<LinkInformation> all;
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::NameAscending, {}, {}, false,
                                &all);
    // Looks the names up in the photos of the album and takes their keys. A name that is not in
    // the album adds nothing, so a misspelt row gives an empty set and not an error.
    auto keysOf = [&](const QStringList &wanted) {
        QSet<QString> keys;
        for (const LinkInformation &link : all)
            if (wanted.contains(link.name))
                keys.insert(link.key());
        return keys;
    };
    // Begins with a blank entry to show that the query appends to the list. If it cleared the list
    // first, the Square row would give one entry, mid(1) would cut it off, and the comparison with
    // "even" would fail.
    QList<LinkInformation> links{LinkInformation()}; // appended to
    manager()->linkInformations(album, AlbumDataTypes::LinkFilter(filter), AlbumDataTypes::NameAscending,
                                keysOf(used), keysOf(favorites), false, &links);
    QCOMPARE(names(links.mid(1)), expected);
}

void TestAlbumRefreshManager::sortings_data()
{
    QTest::addColumn<int>("sorting");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("1 date ascending") << 1 << QStringList{"C", "b", "a"};
    QTest::newRow("10 date descending") << 10 << QStringList{"a", "b", "C"};
    QTest::newRow("2 name ascending") << 2 << QStringList{"a", "b", "C"};
    QTest::newRow("20 name descending") << 20 << QStringList{"C", "b", "a"};
    // The listing puts capitals first, so C comes before a and b here, while the sortings by name
    // ignore case and put it last.
    QTest::newRow("3 source order") << 3 << QStringList{"C", "a", "b"}; // the folder's listing
}

void TestAlbumRefreshManager::sortings()
{
    QFETCH(int, sorting);
    QFETCH(QStringList, expected);
    const AlbumLink album = albumOf(AlbumLink::Local, mSorted);
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    QList<LinkInformation> links;
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::Sorting(sorting), {}, {}, false,
                                &links);
    QCOMPARE(names(links), expected);
}

void TestAlbumRefreshManager::flickrKeysAndSourceOrder()
{
    QJsonArray photos;
    // The ids are neither in ascending nor in descending order, and titles and dates follow the
    // id: p2 is taken on 2020-01-02. Any sorting by name or date would move p2 from the front and
    // be noticed below.
    for (const QString &id : QStringList{"p2", "p1", "p3"})
        photos.append(QJsonObject{{"id", id},
                                  {"title", "Title " + id},
                                  {"url_o", "https://cdn.invalid/" + id + "_o.jpg"},
                                  {"url_s", "https://cdn.invalid/" + id + "_s.jpg"},
                                  {"datetaken", "2020-01-0" + id.right(1) + " 10:00:00"}});
    mFlickr.setMethodResponse(
        "flickr.photosets.getPhotos",
        FlickrStandInServer::json(
            QJsonDocument(
                QJsonObject{{"stat", "ok"}, {"photoset", QJsonObject{{"photo", photos}, {"pages", 1}}}})
                .toJson(QJsonDocument::Compact)));
    const AlbumLink album = albumOf(AlbumLink::Flickr, "set-1");
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);

    // Used and Unused compare the photo's id at the source
    QList<LinkInformation> used;
    // The used set holds the bare id "p1" and not a URL. For the local photos in linkFilters the
    // set is built with key() instead.
    manager()->linkInformations(album, AlbumDataTypes::Used, AlbumDataTypes::NameAscending, {"p1"}, {}, false,
                                &used);
    QCOMPARE(names(used), QStringList{"Title p1"});
    QList<LinkInformation> unused;
    manager()->linkInformations(album, AlbumDataTypes::Unused, AlbumDataTypes::NameAscending, {"p1"}, {},
                                false, &unused);
    QCOMPARE(names(unused), (QStringList{"Title p2", "Title p3"}));

    // online albums keep the source's order whatever the sorting
    for (int sorting : {1, 10, 2, 20, 3}) {
        QList<LinkInformation> links;
        manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::Sorting(sorting), {}, {},
                                    false, &links);
        QCOMPARE(names(links), (QStringList{"Title p2", "Title p1", "Title p3"}));
    }
}

void TestAlbumRefreshManager::unusedPhotosOfEveryAlbum()
{
    QCOMPARE(manager()->refreshAlbum(albumOf(AlbumLink::Local, mSorted), false, QString()), Available);
    QCOMPARE(manager()->refreshAlbum(albumOf(AlbumLink::Dropbox, mShapes), false, QString()), Available);
    QList<LinkInformation> shapes;
    manager()->linkInformations(albumOf(AlbumLink::Dropbox, mShapes), AlbumDataTypes::All,
                                AlbumDataTypes::NameAscending, {}, {}, false, &shapes);
    // Marks everything in the Dropbox folder as used except "tall", leaving one photo of it to be
    // found beside the three of the local folder.
    QSet<QString> used;
    for (const LinkInformation &link : shapes)
        if (link.name != "tall")
            used.insert(link.key());
    QList<LinkInformation> links;
    // Favorites with an empty key and the Unused filter ranges over all stored albums, not over
    // one. The result is sorted as a whole: "tall" from the second folder follows a, b and C from
    // the first.
    manager()->linkInformations(albumOf(AlbumLink::Favorites, QString()), AlbumDataTypes::Unused,
                                AlbumDataTypes::NameAscending, used, {}, false, &links);
    QCOMPARE(names(links), (QStringList{"a", "b", "C", "tall"}));
}

// ---- groups

void TestAlbumRefreshManager::groups()
{
    mInstagram.setResponse(kMediaPath, json(instagramPage({"one"}, QString())));
    mFacebook.setResponse("/v4.0/fb-1/photos", json(QJsonObject{{"data", QJsonArray()}}));
    mGoogle.setResponse(GoogleStandInServer::MediaItemsPath,
                        GoogleStandInServer::json(QJsonObject{{"mediaItems", QJsonArray()}}));
    mFlickr.setMethodResponse(
        "flickr.photosets.getPhotos",
        FlickrStandInServer::json(R"({"stat":"ok","photoset":{"photo":[],"pages":1}})"));
    // One album for each of six source types. The Facebook, Flickr and Google ones are empty,
    // which does not keep them from being stored and listed in their group.
    const QList<AlbumLink> albums{
        albumOf(AlbumLink::Facebook, "fb-1"),  albumOf(AlbumLink::Local, mSorted),
        albumOf(AlbumLink::Instagram, "ig-1"), albumOf(AlbumLink::Dropbox, mShapes),
        albumOf(AlbumLink::Flickr, "fl-1"),    albumOf(AlbumLink::GooglePhotos, "g-1")};
    for (const AlbumLink &album : albums)
        QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);

    // each group type gives the albums of its source type; the library groups stay empty
    const QList<QPair<int, int>> groupsAndTypes{{1, 0}, {4, 5}, {5, 6}, {6, 7}, {11, 10}};
    for (const auto &[group, type] : groupsAndTypes) {
        // Starts with a blank entry and still ends with one: the found albums replace the content
        // of the list, unlike linkInformations, which appends.
        QList<AlbumLink> found{AlbumLink()};
        QVERIFY(manager()->albumsForGroupType(group, &found));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().type, type);
    }
    for (int group : {0, 2, 3, 7, 8, 9, 10}) {
        QList<AlbumLink> found{AlbumLink()};
        QVERIFY2(!manager()->albumsForGroupType(group, &found), qPrintable(QString::number(group)));
        QCOMPARE(found.size(), 1); // left as it was
        QVERIFY(!manager()->refreshAlbumGroupType(group, true, &found));
    }
    QList<LinkInformation> none;
    QCOMPARE(manager()->refreshAlbum(albumOf(AlbumLink::PhotosAlbum, "lib"), false, QString()), Unavailable);
    manager()->linkInformations(albumOf(AlbumLink::IPhotoRoll, "roll"), AlbumDataTypes::All,
                                AlbumDataTypes::NameAscending, {}, {}, false, &none);
    QVERIFY(none.isEmpty());

    // clearing groups 1, 4, 5, 6 and 11 removes source types 0, 5, 6, 7 and 10
    QList<int> cleared;
    AlbumRefreshManager::setClearGroupObserverForTesting([&](int group) { cleared << group; });
    QSet<int> clearedTypes;
    for (const auto &[group, type] : groupsAndTypes) {
        manager()->clearAlbumGroupType(group);
        clearedTypes.insert(type);
        // After each clearing all six albums are checked, not only the cleared one. Once groups 1
        // and 4 are cleared, types 0 and 5 are gone and the other four albums have to be there
        // still.
        for (const AlbumLink &album : albums)
            QCOMPARE(manager()->storedAlbum(album, nullptr), !clearedTypes.contains(album.type));
        // A group without stored albums answers false, just like a group number that has no
        // source.
        QVERIFY(!manager()->albumsForGroupType(group, nullptr));
    }
    AlbumRefreshManager::setClearGroupObserverForTesting({});
    QCOMPARE(cleared, (QList<int>{1, 4, 5, 6, 11}));
    // the local folder has no group to clear it
    QVERIFY(manager()->storedAlbum(albumOf(AlbumLink::Local, mSorted), nullptr));
    manager()->clearAlbum(albumOf(AlbumLink::Local, mSorted));
    QVERIFY(!manager()->storedAlbum(albumOf(AlbumLink::Local, mSorted), nullptr));
}

void TestAlbumRefreshManager::clearingAGroupAsksTheSourceAgain()
{
    mFacebook.setResponse(
        "/v4.0/fb-1/photos",
        json(QJsonObject{
            {"data", QJsonArray{QJsonObject{
                         {"id", "x"},
                         {"images", QJsonArray{QJsonObject{{"source", "https://cdn.invalid/x.jpg"}}}}}}}}));
    const AlbumLink album = albumOf(AlbumLink::Facebook, "fb-1");
    // Read twice without force: the first read asks Facebook, the second is answered from the
    // stored album, so one request is counted. Clearing the group makes the same unforced call go
    // to the source again, for a total of two.
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    QCOMPARE(mFacebook.requestsFor("/v4.0/fb-1/photos").size(), 1);
    manager()->clearAlbumGroupType(FacebookGroup);
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    QCOMPARE(mFacebook.requestsFor("/v4.0/fb-1/photos").size(), 2);
}

void TestAlbumRefreshManager::readAcrossAClearKeepsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Facebook") << int(AlbumLink::Facebook);
    QTest::newRow("Instagram") << int(AlbumLink::Instagram);
}

// A sign-out (the source's albums cleared) while a page of the old account is on its way: the
// late page is not stored, and the read reports the source's failure.
void TestAlbumRefreshManager::readAcrossAClearKeepsNothing()
{
    QFETCH(int, type);
    const bool facebook = type == AlbumLink::Facebook;
    // The cast gives both branches the common base type; the two servers are different classes,
    // and the conditional could not yield a reference to either otherwise.
    StandInHttpServer &server = facebook ? static_cast<StandInHttpServer &>(mFacebook) : mInstagram;
    const QString path = facebook ? QStringLiteral("/v4.0/fb-1/photos") : kMediaPath;
    const QJsonObject page =
        facebook
            ? QJsonObject{{"data", QJsonArray{QJsonObject{
                                       {"id", "x"},
                                       {"images",
                                        QJsonArray{QJsonObject{{"source", "https://cdn.invalid/x.jpg"}}}}}}}}
            : instagramPage({"one"}, QString());
    Response slow = json(page);
    // Holds the answer back long enough for the clearing to fall between request and response.
    slow.delayMs = 400;
    server.setResponse(path, slow);
    const AlbumLink album = albumOf(type, facebook ? "fb-1" : "ig-user");
    // The reader thread writes it and the test reads it. The start value of -1 keeps a reader that
    // never stored a result from passing for one that did.
    std::atomic<int> result{-1};
    std::unique_ptr<QThread> reader(
        QThread::create([&] { result = manager()->refreshAlbum(album, false, QString()); }));
    reader->start();
    // The clearing may only happen once the request has reached the server. If it came before the
    // read began, the page would belong to the time after the clearing and would rightly be
    // stored.
    QTRY_COMPARE(server.requestsFor(path).size(), 1);
    manager()->clearAlbumGroupType(facebook ? FacebookGroup : InstagramGroup);
    QTRY_VERIFY_WITH_TIMEOUT(reader->isFinished(), 10000);
    QCOMPARE(result.load(), int(facebook ? FacebookFailed : InstagramFailed));
    QVERIFY(!manager()->storedAlbum(album, nullptr));
    // A read after the clear is stored as usual.
    server.setResponse(path, json(page));
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    QVERIFY(manager()->storedAlbum(album, nullptr));
}

void TestAlbumRefreshManager::albumClearDoesNotWaitForARead_data()
{
    QTest::addColumn<bool>("nextPage");
    QTest::newRow("first page") << false;
    QTest::newRow("next page of a stored album") << true;
}

// The project clears an album on the GUI thread (the album removed, an image fill ended) while a
// read of it waits for its source: the clear does not wait, and nothing read across it continues
// a stored album that is gone.
void TestAlbumRefreshManager::albumClearDoesNotWaitForARead()
{
    QFETCH(bool, nextPage);
    const QString next2 = mInstagram.baseUrl() + "/me/media?after=2";
    const AlbumLink album = albumOf(AlbumLink::Instagram, "ig-user");
    // A next page needs a stored album whose cursor it matches, so the first page is read
    // beforehand at normal speed. Without it the cursor would be ignored and both rows would test
    // a first read.
    if (nextPage) {
        mInstagram.setResponse(kMediaPath, json(instagramPage({"one", "two"}, next2)));
        QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    }
    constexpr int delayMs = 1500;
    Response slow = json(instagramPage({"three"}, QString()));
    slow.delayMs = delayMs;
    mInstagram.setResponse(kMediaPath, slow);
    // Taken after the optional first page, so that one request more means the slow one in both
    // rows.
    const qsizetype requests = mInstagram.requests().size();
    std::atomic<int> result{-1};
    std::unique_ptr<QThread> reader(QThread::create(
        [&] { result = manager()->refreshAlbum(album, false, nextPage ? next2 : QString()); }));
    reader->start();
    QTRY_COMPARE(mInstagram.requests().size(), requests + 1);
    QElapsedTimer clock;
    clock.start();
    // Clears this one album, not the group. That makes a difference for a first read under way:
    // here its page is stored when it arrives, while after the clearing of a group the read fails
    // and keeps nothing.
    manager()->clearAlbum(album);
    // The limit is a third of the delay, 500 ms. A clearing that waited for the reader would take
    // close to the full 1500 ms, so the two cases are far enough apart on a slow machine too.
    QVERIFY2(clock.elapsed() < delayMs / 3, qPrintable(QString::number(clock.elapsed())));
    // Checked while the reader still waits for its page: the entry is gone at once, not only when
    // the read has ended.
    QVERIFY(!manager()->storedAlbum(album, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(reader->isFinished(), 10000);
    QList<LinkInformation> links;
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::SourceOrder, {}, {}, false,
                                &links);
    if (nextPage) {
        // The second page alone is no album: the read fails, so that a grid keeps what it shows.
        QCOMPARE(result.load(), int(InstagramFailed));
        QVERIFY(!manager()->storedAlbum(album, nullptr));
        QVERIFY(links.isEmpty());
    } else {
        // A first read went to the source, as a read after the clear would.
        QCOMPARE(result.load(), int(Available));
        QCOMPARE(names(links), QStringList{"three"});
    }
    // The next read goes to the source again.
    mInstagram.setResponse(kMediaPath, json(instagramPage({"four"}, QString())));
    // In the first-page row the late page has been stored by now, and an unforced read would
    // answer with "three". Clearing again makes both rows start from nothing.
    manager()->clearAlbum(album);
    QCOMPARE(manager()->refreshAlbum(album, false, QString()), Available);
    links.clear();
    manager()->linkInformations(album, AlbumDataTypes::All, AlbumDataTypes::SourceOrder, {}, {}, false,
                                &links);
    QCOMPARE(names(links), QStringList{"four"});
}

// ---- runners

void TestAlbumRefreshManager::runners()
{
    {
        // All three runners have to cope with a missing owner and an empty payload, also when they
        // are destroyed without ever having been started.
        AlbumRefresher refresher(nullptr, AlbumRefreshPayload());
        AlbumGroupTypeRefreshRunner groupRunner(nullptr, AlbumGroupTypeRefreshPayload());
        LinkInformationsRefreshRunner linksRunner(nullptr, LinkInformationsRefreshPayload());
        QVERIFY(refresher.runImmediately());
        QVERIFY(groupRunner.runImmediately());
        QVERIFY(linksRunner.runImmediately());
    }
    RefreshReceiver receiver;
    LogCapture log;
    AlbumRefreshPayload payload(&receiver, SLOT(onAlbumRefreshed(AlbumRefreshPayload)));
    payload.album = albumOf(AlbumLink::Local, mSorted);
    AlbumRefreshManager::startAlbumRefresher(nullptr, payload);
    // Waits with the event loop running, which a slot call queued to this thread needs in order to
    // arrive.
    QVERIFY(QTest::qWaitFor([&] { return !receiver.albums.isEmpty(); }, 10000));
    QCOMPARE(receiver.albums.first().result, Available);
    QVERIFY(receiver.albums.first().isValid());
    QCOMPARE(receiver.albums.first().refreshedAlbum.lastKnownSize, 3);
    const QString text = "Album with key " + mSorted + " type 1";
    QVERIFY(log.contains("Start refreshing " + text, QtInfoMsg));
    QVERIFY(log.contains("Finished refreshing " + text, QtInfoMsg));

    // a payload without a slot, or without a receiver, reaches nobody and the runner still ends
    AlbumRefreshPayload silent(&receiver, nullptr);
    silent.album = payload.album;
    AlbumRefreshManager::startAlbumRefresher(nullptr, silent);
    AlbumRefreshManager::startAlbumRefresher(nullptr, AlbumRefreshPayload());
    // No answer is expected from these two, so there is nothing to wait for but the queue. The
    // count staying at 1 shows that neither reached the receiver.
    QVERIFY(settleQueueManager());
    QCOMPARE(receiver.albums.size(), 1);

    // a cleaned-up owner gets no answer
    auto *cleaned = new AlbumRefresher(nullptr, payload);
    // The cleanup comes before the start, so the runner still goes through the queue but has to
    // drop its answer at the end.
    cleaned->cleanup();
    cleaned->start();
    auto *cleanedGroup = new AlbumGroupTypeRefreshRunner(
        nullptr, AlbumGroupTypeRefreshPayload(&receiver, SLOT(onAlbumsLoaded(AlbumGroupTypeRefreshPayload))));
    cleanedGroup->cleanup();
    cleanedGroup->start();
    QVERIFY(settleQueueManager());
    // Lets the event loop run once more after the queue is done. A slot call still pending would
    // otherwise arrive only after the checks, and they would pass too early.
    QTest::qWait(20);
    QCOMPARE(receiver.albums.size(), 1);
    QVERIFY(receiver.groups.isEmpty());

    // the group runner
    AlbumGroupTypeRefreshPayload group(&receiver, SLOT(onAlbumsLoaded(AlbumGroupTypeRefreshPayload)));
    // An album of local files is stored at this point, yet the group answers with result 0 and an
    // invalid payload. The receiver is called all the same, once for each of the two runners,
    // which is what the wait for two entries relies on.
    group.groupType = LocalFileGroup;
    AlbumRefreshManager::startAlbumGroupTypeRefreshRunner(nullptr, group);
    group.groupType = IPhotoGroup;
    group.force = true;
    AlbumRefreshManager::startAlbumGroupTypeRefreshRunner(nullptr, group);
    QVERIFY(QTest::qWaitFor([&] { return receiver.groups.size() == 2; }, 10000));
    QCOMPARE(receiver.groups.first().result, 0);
    QVERIFY(!receiver.groups.first().isValid());
}

void TestAlbumRefreshManager::linkInformationsRunner()
{
    const QString next = mInstagram.baseUrl() + "/me/media?after=2";
    mInstagram.setResponse(kMediaPath, json(instagramPage({"one", "two"}, next)));
    RefreshReceiver receiver;
    LinkInformationsRefreshPayload payload(&receiver,
                                           SLOT(onLinkInformationsRefreshed(LinkInformationsRefreshPayload)));
    // The photos come back album by album in this order, not sorted as a whole: first the folder
    // by date as C, b, a, then the Instagram page in the order of the source. The page token is
    // the Instagram cursor, as a folder has none.
    payload.albums = {albumOf(AlbumLink::Local, mSorted), albumOf(AlbumLink::Instagram, "ig-1")};
    payload.sorting = AlbumDataTypes::CreationDateAscending;
    payload.force = true;
    AlbumRefreshManager::startLinkInformationsRefreshRunner(nullptr, payload);
    QVERIFY(QTest::qWaitFor([&] { return !receiver.links.isEmpty(); }, 10000));
    const LinkInformationsRefreshPayload &answer = receiver.links.first();
    QVERIFY(!answer.failed);
    QVERIFY(answer.isValid());
    QCOMPARE(names(answer.links), (QStringList{"C", "b", "a", "one", "two"}));
    QCOMPARE(answer.pageToken, next);

    // the synchronous form of the image-fill page, on a thread of its own
    QList<LinkInformation> links;
    QString token;
    // The lambda writes into locals of this function, so links and token may only be read after
    // the wait below has succeeded. The token stays empty because a folder is read in one go.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        manager()->refreshLinkInformations({albumOf(AlbumLink::Local, mSorted)}, AlbumDataTypes::All,
                                           AlbumDataTypes::CreationDateAscending, {}, {}, false, &token,
                                           &links);
    }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QCOMPARE(names(links), (QStringList{"C", "b", "a"}));
    QVERIFY(token.isEmpty());
}

// The include after it brings in the generated code for the two Q_OBJECT classes defined in this
// source file; without it the program would not link.
VELMORA_TEST_MAIN(TestAlbumRefreshManager)
#include "tst_albumrefreshmanager.moc"
