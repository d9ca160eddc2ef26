// The design list: the download against a loopback theme server, the reading of "designs.json"
// with its skips and fall-backs, refused addresses, failures and bounds, and the one request of
// the process-wide manager.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "util/DesignManager.h"

#include <QSignalSpy>

#include <memory>

using namespace velmora::test;

namespace {

const QString kListPath = QStringLiteral("/theme_server/orvane-designs/designs.json");

QByteArray design(const QString &title, const QString &thumbnail, const QString &target)
{
    return QStringLiteral(R"({"title_en": "%1", "thumbnailUrl": "%2", "targetUrl": "%3"})")
        .arg(title, thumbnail, target)
        .toUtf8();
}

} // namespace

class TestDesignManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void lists_data();
    void lists();
    void designFields_data();
    void designFields();
    void stalledServer();
    void oneRequestPerProcess();

private:
    // The manager's answer to a body: the designs and the emissions, once the answer was read.
    struct Outcome
    {
        QList<DesignInfo> designs;
        int changed = 0;
        bool answered = false;
        int requests = 0;
    };
    Outcome load(const StandInHttpServer::Response &response, LogCapture &logs);

    StandInHttpServer mServer;
};

void TestDesignManager::initTestCase()
{
    QVERIFY(mServer.start());
    QVERIFY(useServiceHost(mServer.baseUrl(), 1500));
}

void TestDesignManager::init()
{
    UserDefault::setUserLanguage(QStringLiteral("fr"));
    mServer.clearRequests();
}

TestDesignManager::Outcome TestDesignManager::load(const StandInHttpServer::Response &response,
                                                   LogCapture &logs)
{
    mServer.setResponse(kListPath, response);
    const int before = mServer.hits(kListPath);
    std::unique_ptr<DesignManager> manager(DesignManager::createForTesting());
    QSignalSpy changed(manager.get(), &DesignManager::designsChanged);
    Outcome outcome;
    outcome.answered = QTest::qWaitFor(
        [&] {
            return logs.contains(QStringLiteral("Designs loaded:")) ||
                   logs.contains(QStringLiteral("Error loading design list:")) ||
                   logs.contains(QStringLiteral("Failed to parse JSON:")) ||
                   logs.contains(QStringLiteral("No designs array found in JSON:"));
        },
        10000);
    outcome.requests = mServer.hits(kListPath) - before;
    outcome.designs = manager->designs();
    outcome.changed = int(changed.size());
    return outcome;
}

void TestDesignManager::lists_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("line");

    const QByteArray three = "{\"designs\": [" + design("A", "a.jpg", "https://example.org/a") + "," +
                             design("B", "b.jpg", "https://example.org/b") + "," +
                             design("C", "c.jpg", "https://example.org/c") + "]}";
    QTest::newRow("three designs") << 200 << three << QStringList{"A", "B", "C"} << 1 << "Designs loaded: 3";
    QTest::newRow("empty array") << 200 << QByteArray(R"({"designs": []})") << QStringList() << 1
                                 << "Designs loaded: 0";
    QTest::newRow("designs not an array")
        << 200 << QByteArray(R"({"designs": {}})") << QStringList() << 1 << "Designs loaded: 0";
    QTest::newRow("top-level array") << 200 << QByteArray(R"([{"designs": []}])") << QStringList() << 0
                                     << "No designs array found in JSON:";
    QTest::newRow("object without designs")
        << 200 << QByteArray(R"({"other": 1})") << QStringList() << 0 << "No designs array found in JSON:";
    QTest::newRow("not JSON") << 200 << QByteArray("{") << QStringList() << 0 << "Failed to parse JSON:";
    QTest::newRow("invalid UTF-8") << 200 << QByteArray("{\"designs\": [\"\xff\xfe\"]}") << QStringList() << 0
                                   << "Failed to parse JSON:";
    QTest::newRow("not found") << 404 << QByteArray("missing") << QStringList() << 0
                               << "Error loading design list:";
    QByteArray huge = "{\"designs\": [], \"padding\": \"" + QByteArray(3 * 1024 * 1024, 'x') + "\"}";
    QTest::newRow("3 MiB") << 200 << huge << QStringList() << 0 << "Error loading design list:";
}

void TestDesignManager::lists()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, titles);
    QFETCH(int, changed);
    QFETCH(QString, line);

    LogCapture logs;
    const Outcome outcome = load(StandInHttpServer::Response(status, body, "application/json"), logs);
    QVERIFY(outcome.answered);
    QCOMPARE(outcome.requests, 1);
    QStringList got;
    for (const DesignInfo &info : outcome.designs)
        got << info.title;
    QCOMPARE(got, titles);
    QCOMPARE(outcome.changed, changed);
    QVERIFY2(logs.contains(line), qPrintable(line));
}

void TestDesignManager::designFields_data()
{
    QTest::addColumn<QByteArray>("element");
    // Empty: the element is skipped.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QString>("warning");

    const QString folder = QStringLiteral("/theme_server/orvane-designs/");
    QTest::newRow("only English")
        << QByteArray(R"({"title_en": "Sea", "thumbnailUrl": "s.jpg", "targetUrl": "https://example.org/s"})")
        << "Sea" << folder + "s.jpg"
        << "";
    QTest::newRow("French title")
        << QByteArray(
               R"({"title_fr": "Mer", "title_en": "Sea", "thumbnailUrl": "s.jpg", "targetUrl": "https://example.org/s"})")
        << "Mer" << folder + "s.jpg"
        << "";
    QTest::newRow("empty French title")
        << QByteArray(
               R"({"title_fr": "", "title_en": "Sea", "thumbnailUrl": "s.jpg", "targetUrl": "https://example.org/s"})")
        << "Sea" << folder + "s.jpg"
        << "";
    QTest::newRow("no title")
        << QByteArray(R"({"title_de": "See", "thumbnailUrl": "s.jpg", "targetUrl": "https://example.org/s"})")
        << ""
        << ""
        << "No title found for design:";
    QTest::newRow("title a number")
        << QByteArray(R"({"title_en": 5, "thumbnailUrl": "s.jpg", "targetUrl": "https://example.org/s"})")
        << ""
        << ""
        << "No title found for design:";
    QTest::newRow("no thumbnail") << QByteArray(
                                         R"({"title_en": "Sea", "targetUrl": "https://example.org/s"})")
                                  << ""
                                  << ""
                                  << "No thumbnail URL found for design:";
    QTest::newRow("thumbnail a number")
        << QByteArray(R"({"title_en": "Sea", "thumbnailUrl": 7, "targetUrl": "https://example.org/s"})") << ""
        << ""
        << "No thumbnail URL found for design:";
    QTest::newRow("no target") << QByteArray(R"({"title_en": "Sea", "thumbnailUrl": "s.jpg"})") << ""
                               << ""
                               << "No target URL found for design:";
    QTest::newRow("thumbnail with a slash")
        << QByteArray(R"({"title_en": "Sea", "thumbnailUrl": "/x", "targetUrl": "https://example.org/s"})")
        << "Sea" << folder + "/x"
        << "";
    QTest::newRow("file target")
        << QByteArray(R"({"title_en": "Sea", "thumbnailUrl": "s.jpg", "targetUrl": "file:///bin/sh"})") << ""
        << ""
        << "Design address not allowed:";
    QTest::newRow("custom scheme target")
        << QByteArray(R"({"title_en": "Sea", "thumbnailUrl": "s.jpg", "targetUrl": "tavi://open"})") << ""
        << ""
        << "Design address not allowed:";
    QTest::newRow("not an object") << QByteArray(R"("Sea")") << ""
                                   << ""
                                   << "";
}

void TestDesignManager::designFields()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, title);
    QFETCH(QString, thumbnail);
    QFETCH(QString, warning);

    // The element between two good designs, which stay in order; the good one twice stays twice.
    const QByteArray good = design("Good", "g.jpg", "https://example.org/g");
    const QByteArray body = "{\"designs\": [" + good + "," + element + "," + good + "]}";
    LogCapture logs;
    const Outcome outcome = load(StandInHttpServer::Response(200, body, "application/json"), logs);
    QVERIFY(outcome.answered);
    QCOMPARE(outcome.changed, 1);
    QCOMPARE(int(outcome.designs.size()), title.isEmpty() ? 2 : 3);
    QCOMPARE(outcome.designs.first().title, QStringLiteral("Good"));
    QCOMPARE(outcome.designs.last().title, QStringLiteral("Good"));
    QVERIFY(logs.contains(QStringLiteral("Designs loaded: %1").arg(outcome.designs.size())));
    if (!title.isEmpty()) {
        const DesignInfo &info = outcome.designs.at(1);
        QCOMPARE(info.title, title);
        QCOMPARE(info.thumbnailUrl.toString(), mServer.baseUrl() + thumbnail);
        QCOMPARE(info.targetUrl, QUrl(QStringLiteral("https://example.org/s")));
    }
    if (warning.isEmpty())
        QCOMPARE(logs.countContaining(QStringLiteral("design:")), 0);
    else
        QVERIFY(logs.contains(warning));
}

void TestDesignManager::stalledServer()
{
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    QVERIFY(useServiceHost(stalled.url(QString()).toString(QUrl::StripTrailingSlash), 300));
    LogCapture logs;
    std::unique_ptr<DesignManager> manager(DesignManager::createForTesting());
    QSignalSpy changed(manager.get(), &DesignManager::designsChanged);
    QVERIFY(
        QTest::qWaitFor([&] { return logs.contains(QStringLiteral("Error loading design list:")); }, 10000));
    QCOMPARE(changed.size(), 0);
    QVERIFY(manager->designs().isEmpty());

    QVERIFY(useServiceHost(QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort()), 300));
    logs.clear();
    manager.reset(DesignManager::createForTesting());
    QVERIFY(
        QTest::qWaitFor([&] { return logs.contains(QStringLiteral("Error loading design list:")); }, 10000));
    QVERIFY(manager->designs().isEmpty());
    QVERIFY(useServiceHost(mServer.baseUrl(), 1500));
}

void TestDesignManager::oneRequestPerProcess()
{
    mServer.setResponse(kListPath,
                        StandInHttpServer::Response(
                            200, "{\"designs\": [" + design("A", "a.jpg", "https://example.org/a") + "]}",
                            "application/json"));
    const int before = mServer.hits(kListPath);
    DesignManager *manager = DesignManager::instance();
    QSignalSpy changed(manager, &DesignManager::designsChanged);
    QVERIFY(changed.wait(10000));
    QCOMPARE(DesignManager::instance(), manager);
    QTest::qWait(50);
    QCOMPARE(mServer.hits(kListPath), before + 1);
    QCOMPARE(int(manager->designs().size()), 1);
}

VELMORA_TEST_MAIN(TestDesignManager)
#include "tst_designmanager.moc"
