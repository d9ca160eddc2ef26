// The uploader against the storage of the order stand-in: streamed bodies with the prescribed
// headers and a matching MD5, the shop's mark after each file, the results on the cart files (on
// the GUI thread), the sampled progress, the failures that end a run, unsafe upload information
// that makes no request, a stalled storage, the abort and the speed text.
#include "CartFixture.h"
#include "InstallationConfigFixture.h"
#include "OrderStandInServer.h"
#include "TestMain.h"

#include "cart/CartItemFile.h"
#include "cart/UploadInfo.h"
#include "cart/Uploader.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace velmora::test;
using ShopOperation = ShopStandInServer::Operation;

namespace {

const QString kKeyId = QStringLiteral("8c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
const QString kSecret = QStringLiteral("Uq7Dt5Hn0Uz8Jo9Rv5Cc5Fy0Jt7Tl4Ii");
const QString kToken = QStringLiteral("tok-upload-0815");

// Calls of the cart files' setters that ran off the GUI thread.
std::atomic<int> gOffGuiThread{0};
// Counts every observed setter call, on whatever thread. Without it, zero calls off the GUI thread
// could simply mean that no setter was called. Both counters are atomic because the setters may be
// entered from several threads.
std::atomic<int> gObserved{0};

// Stands in for a plain cart file and notes the calling thread before passing each call to the
// base class, so the file behaves as usual while the two setters that carry upload results are
// watched.
class ObservedFile : public CartItemFile
{
public:
    using CartItemFile::CartItemFile;
    void setItemUploaded(bool uploaded) override
    {
        observe();
        CartItemFile::setItemUploaded(uploaded);
    }
    void setRemoteFileId(const QString &id) override
    {
        observe();
        CartItemFile::setRemoteFileId(id);
    }

private:
    static void observe()
    {
        // Counts before it compares threads, so gObserved includes the calls that gOffGuiThread
        // counts too. The GUI thread is taken to be the one the application object lives in.
        ++gObserved;
        if (QThread::currentThread() != qApp->thread())
            ++gOffGuiThread;
    }
};

// A cart file of `size` bytes, different for every name.
CartItemFile *makeCartFile(const QString &name, int size, bool thumbnail, QObject *parent)
{
    QByteArray bytes(size, Qt::Uninitialized);
    const QByteArray seed = name.toUtf8();
    // The name is repeated over the data and mixed with the index, so files with different names
    // get different checksums and a swapped body would show. For "e1_content.vmo" byte 0 is 'e' =
    // 101 and byte 1 is 31 + '1' (49) = 80. The name must not be empty, as its length is the
    // divisor.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed.at(i % seed.size())) & 0xff);
    const QString path = cartFile(name);
    if (!writeBytes(path, bytes))
        return nullptr;
    auto *file = new ObservedFile(path, parent);
    // This id comes back in the routes the tests expect, such as "projects/p7/files".
    file->setRemoteProjectId(QStringLiteral("p7"));
    file->setIsThumbnail(thumbnail);
    return file;
}

// What one run emitted, in order of arrival. Entry k of recordTimes belongs to entry k of records,
// and finished keeps every signal, so a second one would be noticed.
struct Run
{
    QList<Uploader::Progress> records;
    QList<qint64> recordTimes;
    QList<bool> finished;
    QList<Qt::HANDLE> finishThreads;
};

} // namespace

// Qt Test calls init() and cleanup() around every data row, so each row starts with its own
// server, files and counters. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class TestUploader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void uploadsThreeFiles_data();
    void uploadsThreeFiles();
    void failures_data();
    void failures();
    void unsafeUploadInformationMakesNoRequest_data();
    void unsafeUploadInformationMakesNoRequest();
    void stalledStorageEndsTheRun();
    void abortDuringATransfer();
    void speedText_data();
    void speedText();

private:
    // Three files of one entry (two order files and the thumbnail) with their records.
    QList<UploadInfo *> makeInfos(Uploader &uploader, const QList<int> &sizes = {70000, 50000, 9000});
    void connectRun(Uploader &uploader, Run &run);

    std::unique_ptr<OrderStandInServer> mShop;
    std::unique_ptr<QObject> mFilesParent;
    // Plain pointers to files whose parent is mFilesParent. Each test's uploader is a local
    // variable and is gone before cleanup() releases that parent.
    QList<CartItemFile *> mFiles;
    QElapsedTimer mClock;
};

void TestUploader::init()
{
    // The server has to be started before useShopHosts() asks it for its addresses.
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    QVERIFY(mShop->start());
    QVERIFY(useShopHosts(mShop->apiHost(), mShop->baseUrl(), kKeyId, kSecret, 1500));
    mShop->acceptToken(kToken);
    UserDefault::instance()->setPrestaToken(kToken);
    clearCartFolder();
    gOffGuiThread = 0;
    gObserved = 0;
    mFilesParent = std::make_unique<QObject>();
    mFiles.clear();
    // Restarted for each row. The progress records are timed against this clock, and only the
    // differences between them matter.
    mClock.start();
}

void TestUploader::cleanup()
{
    // Checked after every row, so each test here also proves that no observed setter ran off the
    // GUI thread, without asking for it itself.
    QCOMPARE(gOffGuiThread.load(), 0);
    mFilesParent.reset();
    mShop.reset();
}

QList<UploadInfo *> TestUploader::makeInfos(Uploader &uploader, const QList<int> &sizes)
{
    // The names pair with the sizes by index, so a test can ask for three files at most. Index 2
    // is the thumbnail.
    const QStringList names = {QStringLiteral("e1_content.vmo"), QStringLiteral("e1_cover.vmo"),
                               QStringLiteral("e1.png")};
    QList<UploadInfo *> infos;
    for (int i = 0; i < sizes.size(); ++i) {
        CartItemFile *file = makeCartFile(names.at(i), sizes.at(i), i == 2, mFilesParent.get());
        // An empty list tells the caller that a file could not be written. Files made before that
        // stay in mFiles.
        if (!file)
            return {};
        mFiles << file;
        infos << new UploadInfo(file, &uploader);
    }
    return infos;
}

void TestUploader::connectRun(Uploader &uploader, Run &run)
{
    // With this object as context, a signal emitted on another thread is queued to the test's
    // thread, so the lists in Run need no lock. The arrival time is taken here, not where the
    // record was made.
    connect(&uploader, &Uploader::progressChanged, this, [this, &run](const Uploader::Progress &progress) {
        run.records << progress;
        run.recordTimes << mClock.elapsed();
    });
    connect(&uploader, &Uploader::finished, this, [&run](bool success) {
        run.finished << success;
        run.finishThreads << QThread::currentThreadId();
    });
}

void TestUploader::uploadsThreeFiles_data()
{
    QTest::addColumn<bool>("withContentType");
    QTest::newRow("headers without a content type") << false;
    QTest::newRow("a prescribed content type") << true;
}

void TestUploader::uploadsThreeFiles()
{
    QFETCH(bool, withContentType);
    mShop->setPrescribeContentType(withContentType);
    // Each answer with upload information comes late, so the poll sees the run between files.
    mShop->setUploadInfoDelay(700);
    Uploader uploader;
    const QList<UploadInfo *> infos = makeInfos(uploader);
    QCOMPARE(infos.size(), 3);
    Run run;
    connectRun(uploader, run);
    // The results reach the cart files before `finished` does.
    bool filesDoneAtFinish = false;
    // The files are looked at inside the slot. A check placed after the wait below could also pass
    // if the results came later than the signal.
    connect(&uploader, &Uploader::finished, this, [this, &filesDoneAtFinish] {
        filesDoneAtFinish = std::all_of(mFiles.cbegin(), mFiles.cend(), [](const CartItemFile *file) {
            return file->itemUploaded() && !file->remoteFileId().isEmpty();
        });
    });
    uploader.upload(infos);
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 20000);
    QCOMPARE(run.finished, QList<bool>{true});
    QVERIFY(filesDoneAtFinish);
    QCOMPARE(run.finishThreads.first(), QThread::currentThreadId());
    // The uploader may still count as running for a moment after the signal, so this waits instead
    // of checking once.
    QTRY_VERIFY(!uploader.isRunning());

    // Every body arrived whole, with its checksum and every prescribed header.
    QCOMPARE(mShop->storedFiles().size(), 3);
    // Comparing by index also proves that the bodies arrived in the order of the list.
    for (int i = 0; i < 3; ++i) {
        const OrderStandInServer::StoredFile &stored = mShop->storedFiles().at(i);
        // Storage also lists bodies it answered with an error, as the 500 row in failures_data()
        // shows, so the number of stored files alone proves nothing.
        QVERIFY2(stored.accepted, qPrintable(stored.id));
        QCOMPARE(QString::fromLatin1(stored.md5), mFiles.at(i)->checksum());
        QCOMPARE(stored.size, mFiles.at(i)->fileSize());
    }
    int put = 0;
    for (const StandInHttpServer::RecordedRequest &request : mShop->requests()) {
        if (!request.path.startsWith(QLatin1String("/storage/")))
            continue;
        ++put;
        // "/storage/" has nine characters, so "/storage/f1" gives "f1".
        const QString id = request.path.mid(9);
        QStringList sentNames;
        for (const auto &header : request.headers)
            for (const auto &prescribed : mShop->prescribedHeaders(id))
                if (header.first.compare(prescribed.first, Qt::CaseInsensitive) == 0) {
                    QCOMPARE(header.second, prescribed.second);
                    sentNames << QString::fromLatin1(prescribed.first);
                }
        // The loop above checks only headers that were sent. Comparing the counts catches a
        // prescribed header that was left out or sent twice.
        QCOMPARE(sentNames.size(), mShop->prescribedHeaders(id).size());
        // The prescribed headers must go out in ascending order of their names. Other headers
        // between them do not matter.
        QStringList ascending = sentNames;
        std::sort(ascending.begin(), ascending.end());
        QCOMPARE(sentNames, ascending);
        // A content type may appear only when the shop prescribes one, so a default added by the
        // network layer fails here. The shop's Authorization header must not reach the storage
        // either.
        QCOMPARE(request.hasHeader("Content-Type"), withContentType);
        QVERIFY(!request.hasHeader("Authorization"));
    }
    QCOMPARE(put, 3);

    // Per file: where to put it, the bytes, then the mark.
    QList<ShopOperation> operations;
    for (const StandInHttpServer::RecordedRequest &request : mShop->requests())
        if (!request.path.startsWith(QLatin1String("/storage/")))
            operations << ShopStandInServer::operationOf(request);
    // The third file is the thumbnail, which has its own pair of shop operations. The strict
    // alternation shows that a file is marked before the next one is asked for.
    const QList<ShopOperation> expected = {ShopOperation::FileInfos,      ShopOperation::MarkFile,
                                           ShopOperation::FileInfos,      ShopOperation::MarkFile,
                                           ShopOperation::ThumbnailInfos, ShopOperation::MarkThumbnail};
    QCOMPARE(operations, expected);
    QStringList order;
    for (const StandInHttpServer::RecordedRequest &request : mShop->requests())
        order << (request.path.startsWith(QLatin1String("/storage/")) ? QStringLiteral("put")
                                                                      : ShopStandInServer::routeOf(request));
    // The list above leaves out the storage requests, so this puts the first file's PUT in its
    // place between the two shop calls.
    QCOMPARE(order.mid(0, 3), (QStringList{"projects/p7/files", "put", "projects/p7/files/f1"}));

    // The cart files keep the storage ids and are marked uploaded.
    const QStringList ids = {"f1", "f2", "f3"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(mFiles.at(i)->remoteFileId(), ids.at(i));
        QVERIFY(mFiles.at(i)->itemUploaded());
        QVERIFY(infos.at(i)->uploaded());
        QCOMPARE(infos.at(i)->bytesSent(), mFiles.at(i)->fileSize());
    }
    // Two watched setters for each of three files make at least six calls.
    QVERIFY(gObserved >= 6);

    // The progress: perhaps "preparing" first, then transferring with a growing ratio, then done;
    // never more than two records a second.
    QVERIFY(run.records.size() >= 3);
    int i = 0;
    if (run.records.first().state == Uploader::Preparing) {
        // While preparing there is no ratio yet, and -1 says so.
        QCOMPARE(run.records.first().progress, -1.0);
        ++i;
    }
    // Starts below any real ratio, so the first transferring record is accepted whatever its value
    // from 0 up.
    double last = -1.0;
    int transferring = 0;
    for (; i < run.records.size() && run.records.at(i).state == Uploader::Transferring; ++i, ++transferring) {
        QVERIFY(run.records.at(i).progress >= last);
        // 70000 + 50000 + 9000 bytes: the total covers the whole run, not the current file.
        QCOMPARE(run.records.at(i).totalBytes, quint64(129000));
        QVERIFY(!run.records.at(i).speedText.isEmpty());
        last = run.records.at(i).progress;
    }
    // The three late answers stretch the run to about 3 × 700 ms, which leaves room for several
    // samples.
    QVERIFY(transferring >= 2);
    QVERIFY(last > 0.0);
    // Once the transferring records end, only Completed may follow. A return to an earlier state
    // fails here.
    for (; i < run.records.size(); ++i)
        QCOMPARE(run.records.at(i).state, int(Uploader::Completed));
    // Two records a second means 500 ms between them. The limit of 400 leaves 100 ms for timer and
    // event loop jitter.
    for (int k = 1; k < run.recordTimes.size(); ++k)
        QVERIFY2(run.recordTimes.at(k) - run.recordTimes.at(k - 1) >= 400,
                 qPrintable(QStringLiteral("%1 ms").arg(run.recordTimes.at(k) - run.recordTimes.at(k - 1))));
}

void TestUploader::failures_data()
{
    // Counts from 1, and 0 lets every request succeed. A storageStatus of 0 likewise leaves the
    // storage's normal answer in place.
    QTest::addColumn<int>("failingInfoRequest");
    QTest::addColumn<int>("storageStatus");
    QTest::addColumn<int>("fileCount");
    QTest::addColumn<QList<bool>>("uploaded");
    // Three values tell the outcomes apart: the full size for a file that went through, -1 for the
    // one that failed, and 0 for those never started.
    QTest::addColumn<QList<qint64>>("bytesSent");
    QTest::addColumn<int>("puts");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("markRefused");
    QTest::newRow("no upload information for file 2") << 2 << 0 << 3 << QList<bool>{true, false, false}
                                                      << QList<qint64>{70000, -1, 0} << 1 << false << false;
    QTest::newRow("storage answers 500") << 0 << 500 << 3 << QList<bool>{false, false, false}
                                         << QList<qint64>{-1, 0, 0} << 1 << false << false;
    // The bytes are stored, but the shop never took the file for the order.
    QTest::newRow("the shop refuses the mark")
        << 0 << 0 << 3 << QList<bool>{false, false, false} << QList<qint64>{-1, 0, 0} << 1 << false << true;
    // Nothing to upload counts as success, and the run still has to report its end.
    QTest::newRow("empty list") << 0 << 0 << 0 << QList<bool>{} << QList<qint64>{} << 0 << true << false;
}

void TestUploader::failures()
{
    QFETCH(int, failingInfoRequest);
    QFETCH(int, storageStatus);
    QFETCH(int, fileCount);
    QFETCH(QList<bool>, uploaded);
    QFETCH(QList<qint64>, bytesSent);
    QFETCH(int, puts);
    QFETCH(bool, success);
    QFETCH(bool, markRefused);
    mShop->failUploadInfosRequest(failingInfoRequest);
    if (markRefused)
        mShop->setFault(ShopStandInServer::Operation::MarkFile, ShopStandInServer::Fault::ServerError);
    mShop->setStorageStatus(storageStatus);
    Uploader uploader;
    const QList<UploadInfo *> infos = makeInfos(uploader, QList<int>{70000, 50000, 9000}.mid(0, fileCount));
    Run run;
    connectRun(uploader, run);
    uploader.upload(infos);
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 20000);
    QCOMPARE(run.finished.first(), success);
    QCOMPARE(int(mShop->storedFiles().size()), puts);
    for (int i = 0; i < fileCount; ++i) {
        QCOMPARE(infos.at(i)->uploaded(), uploaded.at(i));
        QCOMPARE(infos.at(i)->bytesSent(), bytesSent.at(i));
        QTRY_COMPARE(mFiles.at(i)->itemUploaded(), uploaded.at(i));
    }
    if (fileCount == 0)
        QVERIFY(mShop->requests().isEmpty());
    // Four requests: information, PUT and mark for file 1, then the refused information request
    // for file 2.
    if (failingInfoRequest == 2) // file 3 was not tried
        QCOMPARE(mShop->requests().size(), 4);
    QTRY_VERIFY(!uploader.isRunning());
    // Gives a second finished signal time to arrive before the count is checked again.
    QTest::qWait(50);
    QCOMPARE(run.finished.size(), 1);
}

void TestUploader::unsafeUploadInformationMakesNoRequest_data()
{
    // Qt Test calls this function before init(), when no server exists yet, so "%1" marks where
    // the test puts the server's address.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("outsideCartFolder");
    QTest::newRow("file address") << QByteArray(R"({"id":"f1","url":"file:///etc/passwd","headers":{}})")
                                  << false;
    QTest::newRow("ftp address") << QByteArray(R"({"id":"f1","url":"ftp://127.0.0.1/x","headers":{}})")
                                 << false;
    QTest::newRow("no host") << QByteArray(R"({"id":"f1","url":"http:///storage/f1","headers":{}})") << false;
    // The address is well formed and has a host, but plain http is accepted only towards the own
    // machine.
    QTest::newRow("not loopback http")
        << QByteArray(R"({"id":"f1","url":"http://192.0.2.1/storage/f1","headers":{}})") << false;
    // In the raw string \r\n is a JSON escape. Parsing turns it into a real line break, which
    // would start a second header if the value were sent as it is.
    QTest::newRow("header value with a line break")
        << QByteArray(R"({"id":"f1","url":"%1/storage/f1","headers":{"x-a":"1\r\nX-Injected: 2"}})") << false;
    QTest::newRow("headers as a list")
        << QByteArray(R"({"id":"f1","url":"%1/storage/f1","headers":["x-a"]})") << false;
    QTest::newRow("headers as a text")
        << QByteArray(R"({"id":"f1","url":"%1/storage/f1","headers":"x-a: 1"})") << false;
    // The upload information is the same as a valid answer here. Only the place of the local file
    // makes the run fail.
    QTest::newRow("file outside the cart folder")
        << QByteArray(R"({"id":"f1","url":"%1/storage/f1","headers":{}})") << true;
}

void TestUploader::unsafeUploadInformationMakesNoRequest()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, outsideCartFolder);
    data.replace("%1", mShop->baseUrl().toUtf8());
    mShop->setReplyBody(ShopOperation::FileInfos, "{\"data\":" + data + "}");
    Uploader uploader;
    QList<UploadInfo *> infos = makeInfos(uploader, {4000});
    QCOMPARE(infos.size(), 1);
    if (outsideCartFolder) {
        // Keeps the file name used in the cart folder, so that the folder is the only difference.
        const QString outside = QDir::temp().filePath(QStringLiteral("e1_content.vmo"));
        QVERIFY(writeBytes(outside, QByteArray(4000, 'x')));
        mFiles.first()->setLocalPath(outside);
        // The record is built anew so that it is made from a file that already has the outside
        // path.
        delete infos.takeFirst();
        infos << new UploadInfo(mFiles.first(), &uploader);
    }
    Run run;
    connectRun(uploader, run);
    uploader.upload(infos);
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 10000);
    QCOMPARE(run.finished.first(), false);
    // Asking the shop where to put the file is allowed. Any other request, a PUT to the storage or
    // a mark, fails the comparison.
    for (const StandInHttpServer::RecordedRequest &request : mShop->requests())
        QCOMPARE(ShopStandInServer::operationOf(request), ShopOperation::FileInfos);
    QVERIFY(!mFiles.first()->itemUploaded());
}

void TestUploader::stalledStorageEndsTheRun()
{
    // Declared before the uploader, so it is destroyed after it and the connection stays open for
    // the whole run.
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    mShop->setReplyBody(
        ShopOperation::FileInfos,
        QJsonDocument(QJsonObject{{"data", QJsonObject{{"id", "f1"},
                                                       {"url", stalled.url("/storage/f1").toString()},
                                                       {"headers", QJsonObject()}}}})
            .toJson());
    Uploader uploader;
    const QList<UploadInfo *> infos = makeInfos(uploader, {4000});
    Run run;
    connectRun(uploader, run);
    QElapsedTimer clock;
    clock.start();
    uploader.upload(infos);
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 15000);
    QCOMPARE(run.finished.first(), false);
    QCOMPARE(infos.first()->bytesSent(), qint64(-1));
    // A lower limit, so that a connection refused at once does not pass for a stalled one. The
    // single connection checked next shows that the uploader did not try again.
    QVERIFY(clock.elapsed() >= 1400);
    QCOMPARE(stalled.connectionCount(), 1);
}

void TestUploader::abortDuringATransfer()
{
    // The storage holds its answer back: the transfer is in flight until it is aborted.
    mShop->setStorageDelay(8000);
    Uploader uploader;
    const QList<UploadInfo *> infos = makeInfos(uploader);
    Run run;
    connectRun(uploader, run);
    uploader.upload(infos);
    // Waits until the first body has reached the storage, so the abort hits a file in transfer and
    // not the request for its information.
    QTRY_COMPARE_WITH_TIMEOUT(mShop->storedFiles().size(), 1, 10000);
    QTest::qWait(600); // at least one record from the running transfer
    // No events are handled between this line and the abort, so no queued record can slip in
    // uncounted.
    const int recordsBefore = run.records.size();
    QElapsedTimer clock;
    clock.start();
    uploader.waitForAbort();
    // Far below the 8000 ms the storage holds its answer, so the abort must have broken off the
    // transfer instead of waiting for it.
    QVERIFY2(clock.elapsed() < 1300, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(run.finished.size(), 1, 3000);
    QCOMPARE(run.finished.first(), false);
    QCOMPARE(infos.first()->bytesSent(), qint64(-1));
    QVERIFY(!infos.first()->uploaded());
    QTRY_VERIFY(!uploader.isRunning());
    // Longer than two sampling steps at two records a second, so a sampler left running would have
    // added a record by now.
    QTest::qWait(1100);
    QCOMPARE(run.records.size(), recordsBefore);
    // Later files were not tried.
    QCOMPARE(mShop->storedFiles().size(), 1);
}

void TestUploader::speedText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    // 3000000 bytes in 2 s are 1500000 a second, and divided by 1048576 that is 1.43. The units
    // are steps of 1024, not 1000.
    QTest::newRow("MB/s") << qint64(3000000) << qint64(2000) << QStringLiteral("1.43 MB/s");
    QTest::newRow("bytes/sec") << qint64(700) << qint64(1000) << QStringLiteral("700.00 bytes/sec");
    QTest::newRow("kB/s") << qint64(307200) << qint64(1000) << QStringLiteral("300.00 kB/s");
    QTest::newRow("1024 is a kB") << qint64(1024) << qint64(1000) << QStringLiteral("1.00 kB/s");
    // The unit is chosen before rounding: 1048575 is below 1048576, so it stays in kB, and 1048575
    // / 1024 = 1023.999 is then rounded to 1024.00.
    QTest::newRow("just below 1 MB/s") << qint64(1048575) << qint64(1000) << QStringLiteral("1024.00 kB/s");
}

void TestUploader::speedText()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(Uploader::speedText(bytes, milliseconds), text);
}

VELMORA_TEST_MAIN(TestUploader)
#include "tst_uploader.moc"
