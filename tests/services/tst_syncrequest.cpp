// Blocking GET: body and error code of success and error answers, refused addresses, and the
// installation's transfer time-out against a server that never answers.
#include "TestMain.h"

#include "StandInHttpServer.h"
#include "core/InstallationConfig.h"
#include "services/SyncRequest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QtTest>

using namespace velmora::test;

namespace {
constexpr int kTimeoutMs = 500;
}

class TestSyncRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void refusedAddresses_data();
    void refusedAddresses();
    void stalledServerTimesOut();

private:
    StandInHttpServer mServer;
};

void TestSyncRequest::initTestCase()
{
    QFile builtIn(InstallationConfig::builtInFilePath());
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    const QString path = QDir::temp().filePath(QStringLiteral("installation.ini"));
    QFile config(path);
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(builtIn.readAll() + "\n[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) +
                 "\n");
    config.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", path.toLocal8Bit());
    InstallationConfig::reloadForTesting();
    QVERIFY(mServer.start());
    mServer.setResponse(QStringLiteral("/ok"), 200, "fine");
    mServer.setResponse(QStringLiteral("/gone"), 404, "error document");
}

void TestSyncRequest::answers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("success") << "/ok" << QByteArray("fine") << 0;
    QTest::newRow("404 keeps its body")
        << "/gone" << QByteArray("error document") << int(QNetworkReply::ContentNotFoundError);
}

void TestSyncRequest::answers()
{
    QFETCH(QString, path);
    int code = -1;
    QString text = QStringLiteral("untouched");
    QTEST(syncGet(mServer.url(path), &code, &text), "body");
    QTEST(code, "code");
    QVERIFY(text != QStringLiteral("untouched"));
    // Without out-parameters the body still comes.
    QTEST(syncGet(mServer.url(path)), "body");
}

void TestSyncRequest::refusedAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/file"));
    QTest::newRow("remote http") << QUrl(QStringLiteral("http://example.invalid/file"));
    QTest::newRow("no host") << QUrl(QStringLiteral("https:///file"));
}

void TestSyncRequest::refusedAddresses()
{
    QFETCH(QUrl, url);
    int code = 0;
    QVERIFY(syncGet(url, &code).isEmpty());
    QCOMPARE(code, int(QNetworkReply::ProtocolUnknownError));
    QVERIFY(!SyncRequest::isAllowedAddress(url));
}

void TestSyncRequest::stalledServerTimesOut()
{
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    QElapsedTimer timer;
    timer.start();
    int code = 0;
    QVERIFY(syncGet(stalled.url(QStringLiteral("/never")), &code).isEmpty());
    QVERIFY(code != 0);
    QVERIFY(timer.elapsed() >= kTimeoutMs - 50);
    QVERIFY2(timer.elapsed() < kTimeoutMs + 2000, qPrintable(QString::number(timer.elapsed())));
}

VELMORA_TEST_MAIN(TestSyncRequest)
#include "tst_syncrequest.moc"
