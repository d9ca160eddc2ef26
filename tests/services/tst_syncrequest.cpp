// Blocking requests of every method: what the server receives, body and error code of success
// and error answers, unreachable and refused addresses, redirects and the credentials they may
// carry, the body bound, and the installation's transfer time-out against a server that never
// answers and one that answers slowly.
#include "TestMain.h"

#include "InstallationConfigFixture.h"
#include "StandInHttpServer.h"
#include "core/InstallationConfig.h"
#include "services/SyncRequest.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTimer>
#include <QtTest>

using namespace velmora::test;

namespace {
// Written into the configuration by initTestCase() and used again for the limits in the two timing
// tests, so the setting and the expectations change together.
constexpr int kTimeoutMs = 500;

// Lets one test run over all methods by name. GET and DELETE ignore the body, and any name not
// listed ends up as a GET.
QByteArray call(const QString &verb, const QNetworkRequest &request, const QByteArray &body, int *code,
                QString *text)
{
    if (verb == QLatin1String("POST"))
        return syncPost(request, body, code, text);
    if (verb == QLatin1String("PUT"))
        return syncPut(request, body, code, text);
    if (verb == QLatin1String("PATCH"))
        return syncPatch(request, body, code, text);
    if (verb == QLatin1String("DELETE"))
        return syncDelete(request, code, text);
    return syncGet(request, code, text);
}

// Most data tables loop over this list, so a method added here needs its own branch in call(), or
// its rows would silently repeat GET.
const QStringList kVerbs = {"GET", "POST", "PUT", "PATCH", "DELETE"};

// A request that names the type of the small body the tests send.
QNetworkRequest textRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // Names the type explicitly, so that Qt does not have to assume one for requests that carry a
    // body.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
    return request;
}

// Answers every request with an 8-byte body, one byte every 150 ms.
class DribblingServer : public QTcpServer
{
public:
    DribblingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // readyRead may come more than once for one request. The property makes sure
                    // that the header is written and the timer started only once per connection.
                    if (socket->property("answering").toBool())
                        return;
                    socket->setProperty("answering", true);
                    // The header goes out at once and promises 8 bytes, so the client knows that
                    // the answer is incomplete until the last one arrives.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 8\r\n\r\n");
                    // The timer belongs to the socket and ends with it, so it cannot write to a
                    // connection that is gone.
                    auto *timer = new QTimer(socket);
                    // The counter lives inside the lambda, which is why it is mutable, and each
                    // connection has its own. Its values 0 to 7 give the letters a to h.
                    connect(timer, &QTimer::timeout, socket, [socket, timer, sent = 0]() mutable {
                        socket->write(QByteArray(1, char('a' + sent)));
                        if (++sent == 8)
                            timer->stop();
                    });
                    timer->start(150);
                });
            }
        });
    }
};

} // namespace

class TestSyncRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void answers_data();
    void answers();
    void methodsReachTheServer_data();
    void methodsReachTheServer();
    void errorAnswersKeepTheirBody_data();
    void errorAnswersKeepTheirBody();
    void unreachableServers_data();
    void unreachableServers();
    void refusedAddresses_data();
    void refusedAddresses();
    void redirects_data();
    void redirects();
    void bodyBeyondTheBoundIsDropped_data();
    void bodyBeyondTheBoundIsDropped();
    void stalledServerTimesOut_data();
    void stalledServerTimesOut();
    void slowAnswerIsNotCut();
    void errorTextsForTheLog_data();
    void errorTextsForTheLog();

private:
    // Two servers on the same host differ in their port, which makes them different origins for
    // the redirect tests.
    StandInHttpServer mServer;
    StandInHttpServer mOtherServer;
};

void TestSyncRequest::initTestCase()
{
    // The short time-out is in place before the first request of the run.
    QVERIFY(
        !useInstallationConfig("[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs)).isEmpty());
    QVERIFY(mServer.start());
    QVERIFY(mOtherServer.start());
    // These answers are set once and stay for all tests, so cleanup() clears the recorded requests
    // but not the answers.
    mServer.setResponse(QStringLiteral("/ok"), 200, "fine");
    mServer.setResponse(QStringLiteral("/gone"), 404, "error document");
    mServer.setResponse(QStringLiteral("/locked"), 401, "login first");
    mServer.setResponse(QStringLiteral("/large"), 200, QByteArray(1000, 'x'));
    mServer.setRedirect(QStringLiteral("/to-ok"), "/ok");
    // The target has to be a full address here because it leads to another port. The "/ok" of the
    // line before is resolved against the server that sends it.
    mServer.setRedirect(QStringLiteral("/to-other"), mOtherServer.url(QStringLiteral("/ok")).toEncoded());
    // Names under .invalid never resolve, so even a redirect followed by mistake would reach no
    // real host.
    mServer.setRedirect(QStringLiteral("/to-remote"), "http://example.invalid/ok");
    mOtherServer.setResponse(QStringLiteral("/ok"), 200, "other");
}

void TestSyncRequest::cleanup()
{
    // The bound is a static setting that would otherwise carry over into the following tests.
    // Resetting it here also covers a test that stopped at a failed check.
    SyncRequest::setMaximumBodyBytesForTesting(std::nullopt);
    mServer.clearRequests();
    mOtherServer.clearRequests();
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
    // The start values -1 and "untouched" are none that the call would write, so the checks below
    // show that both outputs were set, on success too.
    int code = -1;
    QString text = QStringLiteral("untouched");
    // QTEST compares the result with the column of that name in the current data row.
    QTEST(syncGet(mServer.url(path), &code, &text), "body");
    QTEST(code, "code");
    QVERIFY(text != QStringLiteral("untouched"));
    // Without out-parameters the body still comes.
    QTEST(syncGet(mServer.url(path)), "body");
}

void TestSyncRequest::methodsReachTheServer_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("GET") << "GET" << QByteArray() << QByteArray();
    QTest::newRow("POST with a body") << "POST" << QByteArray("a=1&b=2") << QByteArray("a=1&b=2");
    QTest::newRow("POST, empty body") << "POST" << QByteArray() << QByteArray();
    QTest::newRow("PUT with a body") << "PUT" << QByteArray("{\"quantity\": 3}")
                                     << QByteArray("{\"quantity\": 3}");
    QTest::newRow("PATCH with a body")
        << "PATCH" << QByteArray("{\"uploaded\": true}") << QByteArray("{\"uploaded\": true}");
    // The body is handed to call(), but syncDelete() takes none, so the server must record an
    // empty one.
    QTest::newRow("DELETE sends no body") << "DELETE" << QByteArray("ignored") << QByteArray();
}

void TestSyncRequest::methodsReachTheServer()
{
    QFETCH(QString, verb);
    QFETCH(QByteArray, body);
    QNetworkRequest request(mServer.url(QStringLiteral("/ok")));
    // Set for every row with a body, including DELETE. The header then arrives although the body
    // does not, and the later check on Content-Type counts on that.
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    int code = -1;
    QString text = QStringLiteral("untouched");
    QCOMPARE(call(verb, request, body, &code, &text), QByteArray("fine"));
    // a success writes code 0 and overwrites the error text
    QCOMPARE(code, 0);
    QVERIFY(text != QStringLiteral("untouched"));

    // Checked before the second call at the end of the test, which adds another entry to the log.
    // More than one here would mean that a request was repeated.
    QCOMPARE(mServer.requests().size(), 1);
    const StandInHttpServer::RecordedRequest received = mServer.requests().first();
    QCOMPARE(received.method, verb.toLatin1());
    QTEST(received.body, "received");
    // the call adds no header the caller did not give
    QCOMPARE(received.hasHeader("Authorization"), false);
    QCOMPARE(received.hasHeader("Content-Type"), !body.isEmpty());

    // null out-parameters are allowed
    QCOMPARE(call(verb, request, body, nullptr, nullptr), QByteArray("fine"));
}

void TestSyncRequest::errorAnswersKeepTheirBody_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    // Five methods with two error statuses give ten rows. An HTTP error still delivers the
    // server's body, which callers may need in order to read the reason.
    for (const QString &verb : kVerbs) {
        QTest::addRow("%s 404", qPrintable(verb))
            << verb << "/gone" << QByteArray("error document") << int(QNetworkReply::ContentNotFoundError);
        QTest::addRow("%s 401", qPrintable(verb)) << verb << "/locked" << QByteArray("login first")
                                                  << int(QNetworkReply::AuthenticationRequiredError);
    }
}

void TestSyncRequest::errorAnswersKeepTheirBody()
{
    QFETCH(QString, verb);
    QFETCH(QString, path);
    int code = -1;
    QString text;
    QTEST(call(verb, textRequest(mServer.url(path)), "x", &code, &text), "body");
    QTEST(code, "code");
    // Unlike on success, where the text is only known to be overwritten, an error must supply one
    // that is not empty.
    QVERIFY(!text.isEmpty());
}

void TestSyncRequest::unreachableServers_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("code");
    // Nothing listens on this port, so the connection is refused at once and the test does not
    // wait for a time-out.
    const QUrl closed(QStringLiteral("http://127.0.0.1:%1/ok").arg(unusedLoopbackPort()));
    for (const QString &verb : kVerbs) {
        // This address uses https because http to a remote host is turned away before any lookup,
        // as refusedAddresses() shows, and would give another code.
        QTest::addRow("%s unknown host", qPrintable(verb))
            << verb << QUrl(QStringLiteral("https://unknown.invalid/ok"))
            << int(QNetworkReply::HostNotFoundError);
        QTest::addRow("%s closed port", qPrintable(verb))
            << verb << closed << int(QNetworkReply::ConnectionRefusedError);
    }
}

void TestSyncRequest::unreachableServers()
{
    QFETCH(QString, verb);
    QFETCH(QUrl, url);
    int code = -1;
    QString text;
    QVERIFY(call(verb, textRequest(url), "x", &code, &text).isEmpty());
    QTEST(code, "code");
    QVERIFY(!text.isEmpty());
    // The text for an unknown host must name it, since the code alone does not tell which address
    // failed.
    if (code == QNetworkReply::HostNotFoundError)
        QVERIFY2(text.contains(QLatin1String("unknown.invalid")), qPrintable(text));
}

void TestSyncRequest::refusedAddresses_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QUrl>("url");
    // Four kinds of address for each method. Plain http is refused for a remote host only; the
    // other tests use it freely on 127.0.0.1.
    for (const QString &verb : kVerbs) {
        QTest::addRow("%s ftp", qPrintable(verb)) << verb << QUrl(QStringLiteral("ftp://127.0.0.1/file"));
        QTest::addRow("%s remote http", qPrintable(verb))
            << verb << QUrl(QStringLiteral("http://example.invalid/file"));
        QTest::addRow("%s no host", qPrintable(verb)) << verb << QUrl(QStringLiteral("https:///file"));
        QTest::addRow("%s local file", qPrintable(verb)) << verb << QUrl::fromLocalFile(QDir::tempPath());
    }
}

void TestSyncRequest::refusedAddresses()
{
    QFETCH(QString, verb);
    QFETCH(QUrl, url);
    // Starts at 0, the success code, so a call that returned early without writing a code would
    // fail the check.
    int code = 0;
    QString text;
    QVERIFY(call(verb, textRequest(url), "x", &code, &text).isEmpty());
    QCOMPARE(code, int(QNetworkReply::ProtocolUnknownError));
    QVERIFY(!text.isEmpty());
    // The check that callers can make beforehand must agree with what the call itself does.
    QVERIFY(!SyncRequest::isAllowedAddress(url));
}

void TestSyncRequest::redirects_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("credentials");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("otherServerHits");
    const int refused = QNetworkReply::InsecureRedirectError;
    // Only the two methods that send no body are followed through redirects in this table.
    for (const QString &verb : {QStringLiteral("GET"), QStringLiteral("DELETE")}) {
        QTest::addRow("%s same origin", qPrintable(verb))
            << verb << "/to-ok" << false << QByteArray("fine") << 0 << 0;
        QTest::addRow("%s same origin with credentials", qPrintable(verb))
            << verb << "/to-ok" << true << QByteArray("fine") << 0 << 0;
        QTest::addRow("%s other origin", qPrintable(verb))
            << verb << "/to-other" << false << QByteArray("other") << 0 << 1;
        // Credentials make the difference: the same redirect to the other origin is followed
        // without them and refused with them. Zero hits mean that the second server was not even
        // contacted.
        QTest::addRow("%s other origin with credentials", qPrintable(verb))
            << verb << "/to-other" << true << QByteArray() << refused << 0;
        // A redirect must not lead where a direct request may not go, so remote http is refused
        // here without credentials too.
        QTest::addRow("%s remote http", qPrintable(verb))
            << verb << "/to-remote" << false << QByteArray() << refused << 0;
    }
}

void TestSyncRequest::redirects()
{
    QFETCH(QString, verb);
    QFETCH(QString, path);
    QFETCH(bool, credentials);
    QNetworkRequest request(mServer.url(path));
    if (credentials)
        request.setRawHeader("Authorization", "Bearer secret-token");
    int code = -1;
    QString text;
    QTEST(call(verb, request, QByteArray(), &code, &text), "body");
    QTEST(code, "code");
    // Counted at the target itself, because an empty body alone would not show whether the request
    // had reached it.
    QTEST(int(mOtherServer.requests().size()), "otherServerHits");
    // Has something to check only in the rows with a hit, as the loop is empty otherwise.
    for (const StandInHttpServer::RecordedRequest &received : mOtherServer.requests())
        QVERIFY(!received.hasHeader("Authorization"));
}

void TestSyncRequest::bodyBeyondTheBoundIsDropped_data()
{
    QTest::addColumn<QString>("verb");
    for (const QString &verb : kVerbs)
        QTest::newRow(qPrintable(verb)) << verb;
}

void TestSyncRequest::bodyBeyondTheBoundIsDropped()
{
    QFETCH(QString, verb);
    // The answer has 1000 bytes. With a bound of 100 it is dropped whole: the result is empty, not
    // the first 100 bytes, and the code tells it apart from an answer that really is empty.
    SyncRequest::setMaximumBodyBytesForTesting(100);
    int code = 0;
    QString text;
    QVERIFY(call(verb, textRequest(mServer.url(QStringLiteral("/large"))), "x", &code, &text).isEmpty());
    QCOMPARE(code, int(QNetworkReply::OperationCanceledError));
    QVERIFY(!text.isEmpty());
    // within the bound the same answer comes whole
    SyncRequest::setMaximumBodyBytesForTesting(1000);
    // The bound is inclusive: 1000 bytes pass a bound of 1000. The code is written again, so the
    // earlier error does not linger.
    QCOMPARE(call(verb, textRequest(mServer.url(QStringLiteral("/large"))), "x", &code, &text).size(), 1000);
    QCOMPARE(code, 0);
}

void TestSyncRequest::stalledServerTimesOut_data()
{
    QTest::addColumn<QString>("verb");
    for (const QString &verb : kVerbs)
        QTest::newRow(qPrintable(verb)) << verb;
}

void TestSyncRequest::stalledServerTimesOut()
{
    QFETCH(QString, verb);
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    QElapsedTimer timer;
    timer.start();
    int code = 0;
    // The code is wanted and the text is not, which shows that each output may be null
    // independently of the other.
    QVERIFY(call(verb, textRequest(stalled.url(QStringLiteral("/never"))), "x", &code, nullptr).isEmpty());
    QVERIFY(code != 0);
    // The call must last about the configured 500 ms. The lower limit of 450 allows for coarse
    // timers, and the upper one of 2500 leaves room for a busy machine while still catching a call
    // that hangs.
    QVERIFY(timer.elapsed() >= kTimeoutMs - 50);
    QVERIFY2(timer.elapsed() < kTimeoutMs + 2000, qPrintable(QString::number(timer.elapsed())));
}

// The time-out ends a stalled transfer, not a long one: every byte restarts it.
void TestSyncRequest::slowAnswerIsNotCut()
{
    DribblingServer server;
    // Port 0 lets the system choose a free port, which is read back for the address below.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QElapsedTimer timer;
    timer.start();
    int code = -1;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/slow").arg(server.serverPort()));
    QCOMPARE(syncGet(url, &code), QByteArray("abcdefgh"));
    QCOMPARE(code, 0);
    // Eight bytes at 150 ms each take about 1200 ms, more than the 1000 ms asked for here, while
    // no gap comes near the 500 ms time-out. Changing the time-out, the interval or the byte count
    // means checking that both still hold.
    QVERIFY2(timer.elapsed() > 2 * kTimeoutMs, qPrintable(QString::number(timer.elapsed())));
}

// Only the addresses within a text are shortened, and the words around them stay. Scheme, host,
// port and path remain, so the log still shows which request failed.
void TestSyncRequest::errorTextsForTheLog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    // The cut runs from "?" to the next space, which removes every query item and not just the
    // token.
    QTest::newRow("query with a token")
        << "Error transferring https://graph.invalid/v4.0/me/albums?access_token=SECRET&limit=100 - server "
           "replied: "
           "Bad Request"
        << "Error transferring https://graph.invalid/v4.0/me/albums - server replied: Bad Request";
    // User name and password before the host go as well as the fragment, while port 8080 is kept.
    QTest::newRow("user information and fragment")
        << "Error transferring http://user:pw@127.0.0.1:8080/a#frag - server replied: Not Found"
        << "Error transferring http://127.0.0.1:8080/a - server replied: Not Found";
    // Each address in the text is treated, not only the first. The path "/" of the second one
    // survives the removal of its query.
    QTest::newRow("two addresses") << "from http://a.invalid/x?t=1 to https://b.invalid/?u=2"
                                   << "from http://a.invalid/x to https://b.invalid/";
    // A text without an address comes back unchanged.
    QTest::newRow("no address") << "Connection refused"
                                << "Connection refused";
}

void TestSyncRequest::errorTextsForTheLog()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QCOMPARE(SyncRequest::loggableErrorText(text), logged);
}

VELMORA_TEST_MAIN(TestSyncRequest)
#include "tst_syncrequest.moc"
