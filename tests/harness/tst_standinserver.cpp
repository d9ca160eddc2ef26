// The loopback stand-in server: requests are recorded in arrival order with method, headers and
// body; queued answers come before the fixed one; redirects carry their "Location".
#include "TestMain.h"

#include "StandInHttpServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

using namespace velmora::test;

class TestStandInServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void recordsRequests_data();
    void recordsRequests();
    void queuedAnswersComeFirst();
    void redirectCarriesLocation();

private:
    // The parts of a reply the tests look at, copied out so that they outlive it. The status is 0
    // when no HTTP answer came at all.
    struct Answer
    {
        int status = 0;
        QByteArray body;
        QByteArray location;
    };
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = QByteArray());

    StandInHttpServer *mServer = nullptr;
    QNetworkAccessManager mManager;
};

void TestStandInServer::init()
{
    // Runs before every test function and data row. The first time the pointer is null, which
    // delete accepts; the last server is freed through its parent.
    delete mServer;
    mServer = new StandInHttpServer(this);
    QVERIFY(mServer->start());
}

TestStandInServer::Answer TestStandInServer::send(const QByteArray &method, const QString &path,
                                                  const QByteArray &body)
{
    QNetworkRequest request(mServer->url(path));
    // Qt 6 follows redirects by default. Manual handling lets the 302 and its "Location" reach the
    // caller.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Sent with mixed case and looked up as "x-probe" in recordsRequests(), so the lookup has to
    // ignore case.
    request.setRawHeader("X-Probe", "1");
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    QNetworkReply *reply = mManager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    // The reply finishes through the event loop, so connecting after the send misses nothing.
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                  reply->rawHeader("Location")};
    // Deleted later, not at once, because the reply may still have events pending from its own
    // signal.
    reply->deleteLater();
    return answer;
}

void TestStandInServer::recordsRequests_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("GET") << QByteArray("GET") << QByteArray();
    QTest::newRow("POST") << QByteArray("POST") << QByteArray("a=1&b=2");
    QTest::newRow("PATCH") << QByteArray("PATCH") << QByteArray("{\"uploaded\": true}");
    QTest::newRow("DELETE") << QByteArray("DELETE") << QByteArray();
}

void TestStandInServer::recordsRequests()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);
    mServer->setResponse(QStringLiteral("/known"), 200, "ok");
    // The answer is registered for "/known" alone, so the query must not take part in finding it;
    // the record keeps path and query apart.
    QCOMPARE(send(method, QStringLiteral("/known?x=1"), body).body, QByteArray("ok"));
    // A path without an answer gives 404 but is still recorded, hence two requests below.
    QCOMPARE(send("GET", QStringLiteral("/unknown")).status, 404);
    QCOMPARE(mServer->requests().size(), 2);
    const auto &first = mServer->requests().at(0);
    QCOMPARE(first.method, method);
    QCOMPARE(first.path, QStringLiteral("/known"));
    QCOMPARE(first.query, QStringLiteral("x=1"));
    QCOMPARE(first.body, body);
    QCOMPARE(first.header("x-probe"), QByteArray("1"));
    QVERIFY(!first.hasHeader("Authorization"));
    QCOMPARE(mServer->requests().at(1).path, QStringLiteral("/unknown"));
    QCOMPARE(mServer->requestsFor(QStringLiteral("/known")).size(), 1);
}

void TestStandInServer::queuedAnswersComeFirst()
{
    mServer->setResponse(QStringLiteral("/p"), 200, "steady");
    StandInHttpServer::Response failure;
    failure.status = 500;
    failure.body = "first";
    StandInHttpServer::Response second;
    second.body = "second";
    // Queued answers are used up one by one: 500 "first", then "second", and from the third
    // request on the fixed "steady".
    mServer->queueResponses(QStringLiteral("/p"), {failure, second});
    const Answer a = send("GET", QStringLiteral("/p"));
    QCOMPARE(a.status, 500);
    QCOMPARE(a.body, QByteArray("first"));
    QCOMPARE(send("GET", QStringLiteral("/p")).body, QByteArray("second"));
    QCOMPARE(send("GET", QStringLiteral("/p")).body, QByteArray("steady"));
    // A second call for the same path replaces the fixed answer; removing it brings back the 404.
    mServer->setResponse(QStringLiteral("/p"), 201, "changed");
    QCOMPARE(send("GET", QStringLiteral("/p")).status, 201);
    mServer->removeResponse(QStringLiteral("/p"));
    QCOMPARE(send("GET", QStringLiteral("/p")).status, 404);
}

void TestStandInServer::redirectCarriesLocation()
{
    // The encoded form is compared byte by byte with the header. The target needs no answer of its
    // own, as send() never follows the redirect.
    const QByteArray target = mServer->url(QStringLiteral("/target")).toEncoded();
    mServer->setRedirect(QStringLiteral("/moved"), target);
    const Answer a = send("GET", QStringLiteral("/moved"));
    QCOMPARE(a.status, 302);
    QCOMPARE(a.location, target);
}

VELMORA_TEST_MAIN(TestStandInServer)
#include "tst_standinserver.moc"
