// The upload news against the loopback stand-in of the update server: whether the page counts as
// available after each kind of answer (one after the other, so that a failure after a success
// shows what it leaves), one `uploadReady` per request, a request replaced by the next one, a
// stalled server and an address that is not requested at all.
#include "InstallationConfigFixture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "util/LocalisationUtilities.h"
#include "util/NewsPageLoader.h"

#include <QSignalSpy>

using namespace velmora::test;

namespace {

constexpr int kTimeoutMs = 800;

} // namespace

class TestNewsPageLoader : public QObject
{
    Q_OBJECT

    StandInHttpServer m_server;
    QString m_path;

    // Starts a request and waits for its signal, and a little longer for a second one.
    int load()
    {
        QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::uploadReady);
        NewsPageLoader::instance()->loadUploadNewsPage();
        if (!ready.wait(5 * kTimeoutMs))
            return 0;
        QTest::qWait(50);
        return int(ready.count());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("fr"));
    }

    void init()
    {
        QVERIFY(useServiceHost(m_server.baseUrl(), kTimeoutMs));
        m_path = QUrl(uploadNewsPageUrl()).path();
        m_server.clearRequests();
    }

    void cleanup() { NewsPageLoader::destroyInstanceForTesting(); }

    void answersInTurn_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QList<QByteArray>>("bodies");
        QTest::addColumn<QList<bool>>("available");

        const QByteArray page("<html><body>Hinweise</body></html>");
        const QByteArray huge(NewsPageLoader::MaximumPageBytes + 1, 'x');
        QTest::newRow("a page") << QList<int>{200} << QList<QByteArray>{page} << QList<bool>{true};
        QTest::newRow("an empty page")
            << QList<int>{200} << QList<QByteArray>{QByteArray()} << QList<bool>{false};
        QTest::newRow("not found") << QList<int>{404} << QList<QByteArray>{page} << QList<bool>{false};
        QTest::newRow("a failure after a page")
            << QList<int>{200, 500} << QList<QByteArray>{page, QByteArray()} << QList<bool>{true, true};
        QTest::newRow("an empty page after a page")
            << QList<int>{200, 200} << QList<QByteArray>{page, QByteArray()} << QList<bool>{true, false};
        QTest::newRow("a page beyond the bound")
            << QList<int>{200} << QList<QByteArray>{huge} << QList<bool>{false};
        QTest::newRow("a page beyond the bound after a page")
            << QList<int>{200, 200} << QList<QByteArray>{page, huge} << QList<bool>{true, true};
    }

    void answersInTurn()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QList<QByteArray>, bodies);
        QFETCH(QList<bool>, available);
        QVERIFY(!NewsPageLoader::instance()->isUploadPageAvailable());
        for (int i = 0; i < statuses.size(); ++i) {
            m_server.setResponse(m_path, statuses[i], bodies[i]);
            QCOMPARE(load(), 1);
            QCOMPARE(NewsPageLoader::instance()->isUploadPageAvailable(), available[i]);
        }
        // The French page of the update server, one plain GET per request.
        QCOMPARE(m_path, QStringLiteral("/updates/newspage_upload/newspage_upload_fr.html"));
        const auto requests = m_server.requestsFor(m_path);
        QCOMPARE(requests.size(), statuses.size());
        for (const auto &request : requests)
            QCOMPARE(request.method, QByteArray("GET"));
    }

    void laterRequestReplacesTheRunningOne()
    {
        m_server.queueResponses(m_path, {StandInHttpServer::Response(200, "<p>late</p>", "text/html", 400)});
        m_server.setResponse(m_path, 200, QByteArray());
        QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::uploadReady);
        NewsPageLoader::instance()->loadUploadNewsPage();
        QTRY_COMPARE(m_server.requestsFor(m_path).size(), 1);
        NewsPageLoader::instance()->loadUploadNewsPage();
        QVERIFY(ready.wait(5 * kTimeoutMs));
        QTest::qWait(600);
        // Only the second request counts: its empty page, one signal.
        QCOMPARE(ready.count(), 1);
        QVERIFY(!NewsPageLoader::instance()->isUploadPageAvailable());
    }

    void stalledServerEndsAfterTheTimeOut()
    {
        StalledTcpServer stalled;
        QVERIFY(stalled.start());
        QVERIFY(useServiceHost(stalled.url(QString()).toString(QUrl::StripTrailingSlash), kTimeoutMs));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(load(), 1);
        QVERIFY(clock.elapsed() >= kTimeoutMs - 50);
        QVERIFY(!NewsPageLoader::instance()->isUploadPageAvailable());
        QCOMPARE(stalled.connectionCount(), 1);
    }

    void refusedAddressIsNotRequested()
    {
        QVERIFY(useServiceHost(QStringLiteral("http://news.example.org"), kTimeoutMs));
        QCOMPARE(load(), 1);
        QVERIFY(!NewsPageLoader::instance()->isUploadPageAvailable());
        QVERIFY(m_server.requestsFor(m_path).isEmpty());
    }
};

VELMORA_TEST_MAIN(TestNewsPageLoader)
#include "tst_newspageloader.moc"
