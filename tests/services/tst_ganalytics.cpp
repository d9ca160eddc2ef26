// The analytics client against the collector stand-in: the fields of every hit type and their
// order and encoding, the headers, the paced one-at-a-time delivery and its retry, the age rule,
// the synchronous post, the stored ids, the property setters and log levels, the queue's data
// stream, the QML engine's network access manager, and collectors that refuse, stall or talk
// nonsense.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "services/GAnalytics.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora::test;
using Call = std::function<void(GAnalytics &)>;
// Lets a table row carry a function to run. hitFields_data() stores one call per row in this form,
// and hitFields() applies it to a fresh client.
Q_DECLARE_METATYPE(Call)

namespace {

constexpr int kTimeoutMs = 1000;
// One hour. With this interval the client's own timer stays out of the way, and a test decides
// itself when sending begins, by calling startSending().
constexpr int kNoTick = 3600 * 1000; // an interval that never elapses during a test
const QString kTrackingId = QStringLiteral("UA-1234-5");
// A moment with milliseconds and one-digit parts, so that the padding of the stored time shows:
// dataStream() expects "2024,03,05-14:07::09:250".
const QDateTime kT0(QDate(2024, 3, 5), QTime(14, 7, 9, 250));

// Answers every request with bytes that are no HTTP answer and closes the connection.
class GarbageServer : public QTcpServer
{
public:
    GarbageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Counted on connection, before anything is read, so attempts that send no
                // complete request count too.
                ++connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // The request is read but not examined. The bytes sent back contain an empty
                    // line as the end of a header would, but no status line, so they cannot be
                    // parsed as HTTP.
                    socket->readAll();
                    socket->write("\x01\x02 no answer \xff\r\n\r\n");
                    socket->disconnectFromHost();
                });
            }
        });
    }
    int connections = 0;
};

// Encodes the UTF-8 bytes and leaves only unreserved characters as they are: "a b" becomes a%20b,
// never a+b.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The fields every hit begins with, as posted.
QString base(const QString &type, const QString &userId = QString(), const QString &trackingId = kTrackingId)
{
    // The screen size is read from the running platform, so the expected text fits whatever
    // display the tests run on.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The order of the fields is part of what is checked. "uid" is left out completely without a
    // user id, the locale goes out as "de-ch" for "de_CH", and the viewport is -1x-1 as there is
    // no main window.
    return QStringLiteral("v=1&tid=") + encoded(trackingId) + QStringLiteral("&cid=") +
           encoded(UserDefault::gAnalyticsClientId()) +
           (userId.isEmpty() ? QString() : QStringLiteral("&uid=") + encoded(userId)) +
           QStringLiteral("&t=") + type + QStringLiteral("&ul=") +
           encoded(QLocale::system().name().toLower().replace('_', '-')) + QStringLiteral("&vp=-1x-1&sr=") +
           QString::number(screen.width()) + QLatin1Char('x') + QString::number(screen.height());
}

// The queue time is computed when a hit is posted, so it differs between two attempts at the same
// hit. It is the last field, so cutting from there leaves everything that must stay equal.
QByteArray withoutQueueTime(const QByteArray &body)
{
    return body.left(body.lastIndexOf("&qt="));
}

// Reads the queue through the stream operator, the only view of it used here, and leaves it
// untouched. Each waiting hit takes two strings, its text and its time, so a size of 2 means one
// hit.
QStringList queueOf(const GAnalytics &client)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << client;
    QDataStream in(bytes);
    QStringList list;
    in >> list;
    return list;
}

// Takes the first direct child whatever its name is, without asking for a type. synchronousPost()
// therefore checks the class name before it relies on the object.
QObject *privateHalf(GAnalytics &client)
{
    return client.findChild<QObject *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestGAnalytics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hitFields_data();
    void hitFields();
    void headers();
    void pacedDelivery();
    void failedPostIsRetriedAfterAnInterval();
    void ageRule();
    void synchronousPost();
    void ids();
    void settersSignalOnlyChanges_data();
    void settersSignalOnlyChanges();
    void newIntervalChangesTheRunningTimer();
    void logLevels_data();
    void logLevels();
    void dataStream();
    void qmlEngineManager();
    void refusingCollector();
    void garbageCollector();
    void garbageBodyWithSuccessStatus();
    void stalledCollectorAndDestructionInFlight();
    void viewportWithoutMainWindow(); // last: it creates the application controller

private:
    void useEndpoint(const QUrl &endpoint);
    std::unique_ptr<GAnalytics> client(int interval = kNoTick, const QString &trackingId = kTrackingId);
    QByteArray deliverOne(GAnalytics &client);

    StandInHttpServer mServer;
};

void TestGAnalytics::useEndpoint(const QUrl &endpoint)
{
    QVERIFY(!useInstallationConfig("[hosts]\nanalyticsEndpoint = " + endpoint.toEncoded() +
                                   "\n[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs))
                 .isEmpty());
}

// The interval is set before the first hit is queued, so no tick of the default interval can come
// between.
std::unique_ptr<GAnalytics> TestGAnalytics::client(int interval, const QString &trackingId)
{
    auto analytics = std::make_unique<GAnalytics>(trackingId);
    analytics->setSendInterval(interval);
    return analytics;
}

// Returns the body of the first request that arrives after the call, found by the count taken
// beforehand, so earlier requests do no harm. It returns on arrival, when the client may still be
// waiting for the answer; tests that go on with the same client wait for isSending() to end.
QByteArray TestGAnalytics::deliverOne(GAnalytics &analytics)
{
    const int before = mServer.requests().size();
    analytics.startSending();
    // On a time-out a readable marker is returned instead of an empty body, so the failing
    // comparison says what went wrong.
    if (!QTest::qWaitFor([&] { return mServer.requests().size() > before; }, 5000))
        return QByteArray("<nothing arrived>");
    return mServer.requests().at(before).body;
}

void TestGAnalytics::initTestCase()
{
    QVERIFY(mServer.start());
    useEndpoint(mServer.url(QStringLiteral("/collect")));
}

void TestGAnalytics::init()
{
    mServer.setResponse(QStringLiteral("/collect"), 200, "GIF89a");
    mServer.clearRequests();
    // The user id is kept in the settings and read by every new client. Without this, the id set
    // by one row would add "&uid=" to the hits of the next.
    UserDefault::setGAnalyticsUserId(QString());
}

void TestGAnalytics::cleanup()
{
    // Back to the real clock. A time left fixed would make the ages in the following tests wrong.
    Clock::setCurrentDateTimeForTesting(std::nullopt);
    useEndpoint(mServer.url(QStringLiteral("/collect")));
}

void TestGAnalytics::hitFields_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("trackingId");
    QTest::addColumn<QString>("expected");

    const QString app = QStringLiteral("&an=Velmora&av=6.0.3");
    QTest::newRow("event with user id") << Call([](GAnalytics &a) {
        a.setUserID("U-17");
        a.sendEvent("App", "Start", "6.0.3", 5);
    }) << kTrackingId << base("event", "U-17") + app + "&ec=App&ea=Start&el=6.0.3&ev=5&qt=0";
    // A missing label or value leaves its field out entirely. Custom values behave differently: as
    // the last row shows, they are sent with an empty value.
    QTest::newRow("event without user id, label or value")
        << Call([](GAnalytics &a) { a.sendEvent("App", "Start", QString(), QVariant()); }) << kTrackingId
        << base("event") + app + "&ec=App&ea=Start&qt=0";
    // Custom values follow the standard fields in the order of their keys, not in the order given:
    // zz is passed first, but aa is posted first.
    QTest::newRow("screen view with custom values") << Call([](GAnalytics &a) {
        a.sendScreenView("Home", {{"zz", "1"}, {"aa", "2"}});
    }) << kTrackingId << base("screenview") + "&cd=Home" + app + "&aa=2&zz=1&qt=0";
    // An app view is posted as a screen view; the two differ in nothing but the method called.
    QTest::newRow("app view") << Call([](GAnalytics &a) { a.sendAppView("MainApplication"); }) << kTrackingId
                              << base("screenview") + "&cd=MainApplication" + app + "&qt=0";
    QTest::newRow("fatal exception") << Call([](GAnalytics &a) { a.sendException("boom"); }) << kTrackingId
                                     << base("exception") + app + "&exd=boom&exf=1&qt=0";
    QTest::newRow("non-fatal exception") << Call([](GAnalytics &a) { a.sendException("boom", false); })
                                         << kTrackingId << base("exception") + app + "&exd=boom&exf=0&qt=0";
    // A session start is an ordinary event with a fixed category and action, plus "sc=start" at
    // the end.
    QTest::newRow("session start") << Call([](GAnalytics &a) { a.startSession(); }) << kTrackingId
                                   << base("event") + app + "&ec=Session&ea=Start&sc=start&qt=0";
    // "ä" is two bytes in UTF-8 and becomes %C3%A4. "&" and "=" have to be encoded, or the label
    // would break into further fields, and a bare "+" would be read as a space.
    QTest::newRow("reserved and non-ASCII characters")
        << Call([](GAnalytics &a) { a.sendEvent("App", "Start", "a b&c=ä+"); }) << kTrackingId
        << base("event") + app + "&ec=App&ea=Start&el=a%20b%26c%3D%C3%A4%2B&qt=0";
    // Line breaks and other control bytes are neither dropped nor replaced, each becomes one %XX
    // group.
    QTest::newRow("control characters")
        << Call([](GAnalytics &a) { a.sendEvent("App", "A\r\nB", "x\ty\x01"); }) << kTrackingId
        << base("event") + app + "&ec=App&ea=A%0D%0AB&el=x%09y%01&qt=0";
    // An empty tracking id does not stop the hit; "tid=" is sent with nothing after it.
    QTest::newRow("empty tracking id")
        << Call([](GAnalytics &a) { a.sendEvent("App", "Start"); }) << QString()
        << base("event", QString(), QString()) + app + "&ec=App&ea=Start&qt=0";
    // A list of one element is sent as that element, while a list of two and an invalid value both
    // give an empty field. The name is kept in every case.
    QTest::newRow("custom values that are lists or invalid") << Call([](GAnalytics &a) {
        a.sendEvent("App", "Start", QString(), QVariant(),
                    {{"d", 2.5}, {"l", QStringList{"a", "b"}}, {"n", QVariant()}, {"one", QStringList{"x"}}});
    }) << kTrackingId << base("event") + app + "&ec=App&ea=Start&d=2.5&l=&n=&one=x&qt=0";
}

void TestGAnalytics::hitFields()
{
    QFETCH(Call, call);
    QFETCH(QString, trackingId);
    // The clock stands still from queueing to posting, so the age is zero and every row can end in
    // "qt=0".
    Clock::setCurrentDateTimeForTesting(kT0);
    auto analytics = client(kNoTick, trackingId);
    call(*analytics);
    // Compares the whole body as one text, so a missing, additional or misplaced field makes the
    // row fail.
    QTEST(QString::fromLatin1(deliverOne(*analytics)), "expected");
}

void TestGAnalytics::headers()
{
    auto analytics = client();
    analytics->sendEvent("App", "One");
    const QByteArray body = deliverOne(*analytics);
    const StandInHttpServer::RecordedRequest single = mServer.requests().last();
    QCOMPARE(single.method, QByteArray("POST"));
    QCOMPARE(single.path, QStringLiteral("/collect"));
    QCOMPARE(single.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(single.header("User-Agent"), QStringLiteral("Velmora/6.0.3 (%1; %2) GAnalytics/1.0 (Qt/6.4.2)")
                                              .arg(QSysInfo::prettyProductName(), QLocale::system().name())
                                              .toUtf8());
    QCOMPARE(single.header("Content-Length"), QByteArray::number(body.size()));
    // The only hit in the queue is also the last, so it asks for the connection to be closed.
    QCOMPARE(single.header("Connection").toLower(), QByteArray("close"));

    // two queued: the first asks to keep the connection, the last to close it
    QTRY_VERIFY(!analytics->isSending());
    // The record is cleared only once the client is idle, so the two hits below are surely at
    // indices 0 and 1.
    mServer.clearRequests();
    analytics->sendEvent("App", "Two");
    analytics->sendEvent("App", "Three");
    analytics->startSending();
    QTRY_COMPARE(mServer.requests().size(), 2);
    QCOMPARE(mServer.requests().at(0).header("Connection").toLower(), QByteArray("keep-alive"));
    QCOMPARE(mServer.requests().at(1).header("Connection").toLower(), QByteArray("close"));
}

void TestGAnalytics::pacedDelivery()
{
    StandInHttpServer::Response answer;
    answer.body = "GIF89a";
    // Each answer takes 100 ms. This makes it visible whether the next hit waits for the answer
    // before it.
    answer.delayMs = 100;
    mServer.setResponse(QStringLiteral("/collect"), answer);
    auto analytics = client(1000);
    SignalRecorder recorder;
    recorder.record("isSendingChanged", analytics.get(), &GAnalytics::isSendingChanged);
    for (int i = 1; i <= 5; ++i)
        analytics->sendEvent("App", QStringLiteral("E%1").arg(i));
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 5, 5000);
    // One signal when sending starts and one when the queue is empty. Additional ones would mean
    // that the client reports itself idle between two hits.
    QTRY_COMPARE(recorder.count("isSendingChanged"), 2);

    QCOMPARE(mServer.maximumOpenRequests(), 1);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(formField(mServer.requests().at(i).body, "ea"), QStringLiteral("E%1").arg(i + 1));
    // back to back: each follows the answer to the one before, not the next tick
    for (int i = 1; i < 5; ++i) {
        // The lower limit is the answer's delay of 100 ms with a little tolerance. The upper limit
        // of 600 ms stays well below the interval of 1000 ms, so a client waiting for its next
        // tick would fail.
        const qint64 gap = mServer.requests().at(i).arrivalMs - mServer.requests().at(i - 1).arrivalMs;
        QVERIFY2(gap >= 90 && gap < 600, qPrintable(QString::number(gap)));
    }
    QCOMPARE(recorder.emissions().at(0).arguments, QVariantList{true});
    QCOMPARE(recorder.emissions().at(1).arguments, QVariantList{false});
    // Longer than one interval, so a tick passes with an empty queue and must not post anything.
    QTest::qWait(1200);
    QCOMPARE(mServer.requests().size(), 5);
}

void TestGAnalytics::failedPostIsRetriedAfterAnInterval()
{
    StandInHttpServer::Response failure;
    failure.status = 500;
    mServer.queueResponses(QStringLiteral("/collect"), {failure});
    auto analytics = client(1000);
    analytics->sendEvent("App", "Retried");
    analytics->startSending();
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 2, 5000);
    // A failure is followed by a full interval of 1000 ms, unlike the back-to-back sending after
    // success in pacedDelivery(). The range allows for an early timer and a slow machine.
    const qint64 gap = mServer.requests().at(1).arrivalMs - mServer.requests().at(0).arrivalMs;
    QVERIFY2(gap >= 900 && gap < 2500, qPrintable(QString::number(gap)));
    QCOMPARE(withoutQueueTime(mServer.requests().at(1).body),
             withoutQueueTime(mServer.requests().at(0).body));
    // delivered on the 200: removed from the queue
    QTRY_VERIFY(!analytics->isSending());
    QCOMPARE(queueOf(*analytics), QStringList());
    // Waits out one more interval to show that a delivered hit is not sent a third time.
    QTest::qWait(1200);
    QCOMPARE(mServer.requests().size(), 2);
}

void TestGAnalytics::ageRule()
{
    auto analytics = client();
    Clock::setCurrentDateTimeForTesting(kT0);
    analytics->sendEvent("App", "Exactly");
    // 14400000 ms are four hours. A hit of exactly this age is still sent; the limit belongs to
    // the allowed range.
    Clock::setCurrentDateTimeForTesting(kT0.addMSecs(14400000));
    const QByteArray exactly = deliverOne(*analytics);
    QCOMPARE(formField(exactly, "ea"), QStringLiteral("Exactly"));
    QCOMPARE(formField(exactly, "qt"), QStringLiteral("14400000"));
    QTRY_VERIFY(!analytics->isSending());

    // a millisecond older is dropped unsent; the next message follows at once
    mServer.clearRequests();
    Clock::setCurrentDateTimeForTesting(kT0);
    analytics->sendEvent("App", "TooOld");
    Clock::setCurrentDateTimeForTesting(kT0.addMSecs(1));
    analytics->sendEvent("App", "Next");
    // At this moment the first hit is 14400001 ms old and the second, queued a millisecond later,
    // exactly 14400000. One lies just beyond the limit, the other just on it.
    Clock::setCurrentDateTimeForTesting(kT0.addMSecs(14400001));
    const QByteArray next = deliverOne(*analytics);
    QCOMPARE(formField(next, "ea"), QStringLiteral("Next"));
    QCOMPARE(formField(next, "qt"), QStringLiteral("14400000"));
    QTRY_VERIFY(!analytics->isSending());
    // One request in all: the old hit was discarded without being posted, and it did not hold back
    // the hit behind it.
    QCOMPARE(mServer.requests().size(), 1);
}

void TestGAnalytics::synchronousPost()
{
    auto analytics = client();
    // The post method is not reachable through the client's public methods, so it is called by
    // name on the inner object; the argument true asks it to wait for the answer.
    QObject *half = privateHalf(*analytics);
    QVERIFY(half);
    QCOMPARE(QByteArray(half->metaObject()->className()), QByteArray("GAnalytics::Private"));

    // an empty queue sends nothing
    QVERIFY(QMetaObject::invokeMethod(half, "postMessage", Qt::DirectConnection, Q_ARG(bool, true)));
    QVERIFY(!analytics->isSending());
    QTest::qWait(200);
    QCOMPARE(mServer.requests().size(), 0);

    // with a message it returns once the collector answered, the head still queued
    analytics->sendEvent("App", "Sync");
    QVERIFY(QMetaObject::invokeMethod(half, "postMessage", Qt::DirectConnection, Q_ARG(bool, true)));
    // There is no waiting before this check: the request must have been recorded by the time the
    // call returns.
    QCOMPARE(mServer.requests().size(), 1);
    QCOMPARE(formField(mServer.requests().first().body, "ea"), QStringLiteral("Sync"));
    QVERIFY(analytics->isSending());
    // One hit, stored as text and time. The call posts the head of the queue but does not remove
    // it.
    QCOMPARE(queueOf(*analytics).size(), 2);
}

void TestGAnalytics::ids()
{
    // Without a stored id the next client has to make one. It does so in its constructor: the
    // setting is read right after, before any hit is queued.
    QSettings().remove(QStringLiteral("GAnalytics-cid"));
    auto first = client();
    const QString stored = QSettings().value(QStringLiteral("GAnalytics-cid")).toString();
    QVERIFY2(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                 .match(stored)
                 .hasMatch(),
             qPrintable(stored));
    QCOMPARE(first->clientID(), stored);
    auto second = client();
    // The second client finds the stored id and takes it over, so the id belongs to the
    // installation and not to one object.
    QCOMPARE(second->clientID(), stored);
    second->sendEvent("App", "Id");
    QCOMPARE(formField(deliverOne(*second), "cid"), stored);

    first->setUserID(QStringLiteral("user-9"));
    QCOMPARE(QSettings().value(QStringLiteral("GAnalytics-uid")).toString(), QStringLiteral("user-9"));
    // A client made afterwards starts with the user id that another one stored, which is why
    // init() has to empty it.
    QCOMPARE(client()->userID(), QStringLiteral("user-9"));
}

void TestGAnalytics::settersSignalOnlyChanges_data()
{
    QTest::addColumn<QByteArray>("property");
    // Each value must differ from the property's starting value, or the write would be no change
    // and bring no signal.
    QTest::addColumn<QVariant>("changed");
    QTest::newRow("sendInterval") << QByteArray("sendInterval") << QVariant(250);
    QTest::newRow("language") << QByteArray("language") << QVariant("de-ch");
    QTest::newRow("viewportSize") << QByteArray("viewportSize") << QVariant("800x600");
    QTest::newRow("trackingID") << QByteArray("trackingID") << QVariant("UA-7-8");
    QTest::newRow("logLevel") << QByteArray("logLevel") << QVariant::fromValue(GAnalytics::Debug);
}

void TestGAnalytics::settersSignalOnlyChanges()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);
    GAnalytics analytics(kTrackingId);
    // Works through the meta-object, so the notify signal that is counted is the one declared for
    // the property, the one a QML binding would listen to.
    const QMetaProperty meta =
        analytics.metaObject()->property(analytics.metaObject()->indexOfProperty(property));
    QVERIFY(meta.hasNotifySignal());
    QSignalSpy spy(&analytics, meta.notifySignal());
    const QVariant current = meta.read(&analytics);
    // Three writes are made: the current value, a new value, and the new value again. Only the
    // second may signal, so the count goes 0, 1, 1.
    QVERIFY(meta.write(&analytics, current));
    QCOMPARE(spy.count(), 0);
    QVERIFY(meta.write(&analytics, changed));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(meta.read(&analytics), changed);
    QVERIFY(meta.write(&analytics, changed));
    QCOMPARE(spy.count(), 1);
}

void TestGAnalytics::newIntervalChangesTheRunningTimer()
{
    auto analytics = client();
    analytics->sendEvent("App", "Soon");
    // The hit is waiting and the timer runs with the one-hour interval, so nothing may arrive yet.
    QTest::qWait(300);
    QCOMPARE(mServer.requests().size(), 0);
    QElapsedTimer timer;
    timer.start();
    // The new interval has to act on the timer already running. If it applied only from the next
    // tick on, the hit would wait for the hour to pass.
    analytics->setSendInterval(200);
    QTRY_COMPARE_WITH_TIMEOUT(mServer.requests().size(), 1, 2000);
    QVERIFY2(timer.elapsed() < 900, qPrintable(QString::number(timer.elapsed())));
}

void TestGAnalytics::logLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("lines");
    // -1 means that the level is not set at all, so the row shows the default.
    QTest::newRow("default: Error") << -1 << QStringList();
    QTest::newRow("None") << int(GAnalytics::None) << QStringList();
    QTest::newRow("Info") << int(GAnalytics::Info) << QStringList{"[Analytics] ScreenView: Home"};
    // The higher level includes the lines of the lower one. The screen view is logged when it is
    // queued, the event is not; "Message sent" then comes once for each of the two hits.
    QTest::newRow("Debug") << int(GAnalytics::Debug)
                           << QStringList{"[Analytics] ScreenView: Home", "[Analytics] Message sent",
                                          "[Analytics] Message sent"};
}

void TestGAnalytics::logLevels()
{
    QFETCH(int, level);
    LogCapture log;
    auto analytics = client();
    if (level >= 0)
        analytics->setLogLevel(GAnalytics::LogLevel(level));
    analytics->sendScreenView("Home");
    analytics->sendEvent("App", "Logged");
    analytics->startSending();
    QTRY_COMPARE(mServer.requests().size(), 2);
    // Both requests have arrived by now, but the second may not have been answered. Waiting for
    // the end of sending gives its line time to be written.
    QTRY_VERIFY(!analytics->isSending());
    QStringList analyticsLines;
    // The capture holds the output of everything that logs, so only lines with the client's prefix
    // are compared.
    for (const QString &line : log.texts())
        if (line.startsWith(QLatin1String("[Analytics]")))
            analyticsLines << line;
    QTEST(analyticsLines, "lines");
}

void TestGAnalytics::dataStream()
{
    auto source = client();
    Clock::setCurrentDateTimeForTesting(kT0);
    source->sendEvent("App", "First", "a b&c=d");
    Clock::setCurrentDateTimeForTesting(kT0.addMSecs(5));
    source->sendScreenView("Second");
    const QStringList written = queueOf(*source);
    // Two hits make four strings, text and time in turn, in the order in which they were queued.
    QCOMPARE(written.size(), 4);
    QCOMPARE(written.at(1), QStringLiteral("2024,03,05-14:07::09:250"));
    QCOMPARE(written.at(3), QStringLiteral("2024,03,05-14:07::09:255"));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << *source;
    }
    auto copy = client();
    QDataStream in(bytes);
    in >> *copy;
    QCOMPARE(queueOf(*copy), written);
    // the copy posts the same hit
    Clock::setCurrentDateTimeForTesting(kT0.addMSecs(5));
    // The clock is fixed 5 ms after the first hit for this step. With the real clock the hit from
    // 2024 would be far beyond the four-hour limit and be dropped. The label arrives unchanged, so
    // reading the stream neither decodes nor encodes the text again.
    QCOMPARE(formField(deliverOne(*copy), "el"), QStringLiteral("a b&c=d"));

    // reading stops at the first pair with an empty member
    QByteArray partial;
    {
        QDataStream out(&partial, QIODevice::WriteOnly);
        // The second pair has an empty time. Reading ends there, so the first hit is taken over
        // and the third is not, although its own pair is complete.
        out << QStringList{"v=1&t=event&ea=A", "2024,03,05-14:07::09:250", "v=1&t=event&ea=B", "",
                           "v=1&t=event&ea=C", "2024,03,05-14:07::09:250"};
    }
    auto reader = client();
    QDataStream partialIn(partial);
    partialIn >> *reader;
    QCOMPARE(queueOf(*reader), (QStringList{"v=1&t=event&ea=A", "2024,03,05-14:07::09:250"}));
}

void TestGAnalytics::qmlEngineManager()
{
    QQmlEngine engine;
    GAnalytics outside(kTrackingId);
    outside.classBegin();
    // An object that belongs to no QML context finds no engine, and classBegin() then leaves the
    // manager unset.
    QCOMPARE(outside.networkAccessManager(), nullptr);

    auto analytics = client();
    // The context has to be given before classBegin(), as this is what leads from the object to
    // its engine.
    QQmlEngine::setContextForObject(analytics.get(), engine.rootContext());
    analytics->classBegin();
    analytics->componentComplete();
    QCOMPARE(analytics->networkAccessManager(), engine.networkAccessManager());

    // a manager the client made itself goes when another one is given
    auto own = client();
    own->sendEvent("App", "Own");
    // Posting is what needs a manager: this client has no engine, so after the delivery it holds
    // one it made itself, recognised below by its object name.
    deliverOne(*own);
    // A QPointer turns null when the object is deleted, so the deletion can be observed without
    // touching a dead object.
    QPointer<QNetworkAccessManager> made = own->networkAccessManager();
    QVERIFY(made);
    QCOMPARE(made->objectName(), QStringLiteral("ganalytics"));
    QNetworkAccessManager given;
    own->setNetworkAccessManager(&given);
    QCOMPARE(own->networkAccessManager(), &given);
    // The deletion may wait for the event loop, hence a check that is repeated for a while.
    QTRY_VERIFY(made.isNull());
}

void TestGAnalytics::refusingCollector()
{
    useEndpoint(QUrl(QStringLiteral("http://127.0.0.1:%1/collect").arg(unusedLoopbackPort())));
    auto analytics = client(300);
    SignalRecorder recorder;
    recorder.record("isSendingChanged", analytics.get(), &GAnalytics::isSendingChanged);
    analytics->sendEvent("App", "Refused");
    QTest::qWait(2000);
    // Every attempt signals twice, on starting and on giving up. In 2000 ms with an interval of
    // 300 ms about six attempts fit; the range of 3 to 8 allows for slow refusals and timers.
    const int attempts = recorder.count("isSendingChanged") / 2;
    QVERIFY2(attempts >= 3 && attempts <= 8, qPrintable(QString::number(attempts)));
    // The hit stays queued however often it fails; only delivery or age removes it.
    QCOMPARE(queueOf(*analytics).size(), 2);
}

void TestGAnalytics::garbageCollector()
{
    GarbageServer garbage;
    QVERIFY(garbage.listen(QHostAddress::LocalHost, 0));
    useEndpoint(QUrl(QStringLiteral("http://127.0.0.1:%1/collect").arg(garbage.serverPort())));
    auto analytics = client(300);
    analytics->sendEvent("App", "Garbage");
    QTest::qWait(2000);
    // The lower limit shows that the client tries again after nonsense. The upper one excludes a
    // loop without pauses, and at 14 it leaves room for more than one connection per attempt.
    QVERIFY2(garbage.connections >= 2 && garbage.connections <= 14,
             qPrintable(QString::number(garbage.connections)));
    QCOMPARE(queueOf(*analytics).size(), 2);
}

void TestGAnalytics::garbageBodyWithSuccessStatus()
{
    // The length is given because the body begins with a zero byte, at which a plain C string
    // would end.
    mServer.setResponse(QStringLiteral("/collect"), 200, QByteArray("\x00\xff{not a gif", 12));
    auto analytics = client();
    analytics->sendEvent("App", "Delivered", QString(64 * 1024, QLatin1Char('x')));
    const QByteArray body = deliverOne(*analytics);
    // The label has 65536 letters that need no encoding, so the body must be longer than that.
    // Together with the Content-Length below, this shows that a long hit is not cut.
    QVERIFY(body.size() > 64 * 1024);
    QCOMPARE(mServer.requests().last().header("Content-Length"), QByteArray::number(body.size()));
    QTRY_VERIFY(!analytics->isSending());
    // The status 200 alone counts as delivery; the content of the answer is not looked at.
    QCOMPARE(queueOf(*analytics), QStringList());
}

void TestGAnalytics::stalledCollectorAndDestructionInFlight()
{
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    useEndpoint(stalled.url(QStringLiteral("/collect")));
    auto analytics = client(300);
    analytics->sendEvent("App", "Stalled");
    // An attempt takes the 1000 ms time-out plus 300 ms of interval. Starting at about 300 and
    // 1600 ms, two attempts fit into 2500 ms, which is the middle of the range checked below.
    QTest::qWait(2500);
    // each attempt waits for the time-out, then one interval
    QVERIFY2(stalled.connectionCount() >= 1 && stalled.connectionCount() <= 3,
             qPrintable(QString::number(stalled.connectionCount())));
    QCOMPARE(queueOf(*analytics).size(), 2);
    QTRY_VERIFY(analytics->isSending()); // a post is in flight
    // Destroys the client while its request is still open. The short wait afterwards lets pending
    // events run, so a late reply that reached the destroyed object would show up within this
    // test.
    analytics.reset();
    QTest::qWait(100);
}

void TestGAnalytics::viewportWithoutMainWindow()
{
    // The controller now exists but has no main window. The viewport must be reported as unknown
    // in this case too, just as in the tests before, which ran without a controller.
    DocumentManager::instance();
    QVERIFY(DocumentManager::hasInstance());
    QCOMPARE(DocumentManager::instance()->mainWindow(), nullptr);
    auto analytics = client();
    analytics->sendEvent("App", "Viewport");
    QCOMPARE(formField(deliverOne(*analytics), "vp"), QStringLiteral("-1x-1"));
}

VELMORA_TEST_MAIN(TestGAnalytics)
#include "tst_ganalytics.moc"
