// The Instagram connector against the Graph stand-in: request addresses, the result table of one
// request, the user's album, the photo pages and their records, the error texts and the
// background album list.
#include "InstagramStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/UserDefault.h"
#include "services/Instagram.h"
#include "services/InstagramAlbumsPayload.h"
#include "services/InstagramAlbumsRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace velmora::test;
using Response = StandInHttpServer::Response;
// QVariant has to know this type before addColumn<Response>() and QFETCH(Response, ...) can carry
// whole server answers in the data tables. The macro must stand at global scope, so it comes
// before the unnamed namespace.
Q_DECLARE_METATYPE(Response)

namespace {

const QString kToken = "IGQV-token-123";

// Wraps an object as a compact JSON answer. The status stays 200 unless a row gives another, so
// json({{"error_code", 190}}) is a successful transfer whose body reports the refusal.
Response json(const QJsonObject &object, int status = 200)
{
    return Response(status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

// Builds one media record. A null caption, the default, leaves the key out, while "" writes an
// empty caption, because the test is isNull() and not isEmpty(). photoPages() uses the second form
// for m4 to reach the fallback name.
QJsonObject media(const QString &id, const QString &type, const QString &url, const QString &caption = {})
{
    QJsonObject object{{"id", id}, {"media_type", type}, {"media_url", url}};
    if (!caption.isNull())
        object.insert("caption", caption);
    return object;
}

// An empty next leaves out the whole "paging" object, which is how the tests mark the last page.
QJsonObject page(const QJsonArray &data, const QString &next)
{
    QJsonObject object{{"data", data}};
    if (!next.isEmpty())
        object.insert("paging", QJsonObject{{"next", next}});
    return object;
}

QStringList names(const QList<LinkInformation> &links)
{
    QStringList found;
    for (const LinkInformation &link : links)
        found << link.name;
    return found;
}

} // namespace

// Collects the payloads delivered to its slot. The payload finds the slot through the text that
// SLOT() makes of it, so renaming the slot or its parameter type compiles but breaks the delivery.
class InstagramReceiver : public QObject
{
    Q_OBJECT
public:
    QList<InstagramAlbumsPayload> received;
public slots:
    void onInstagramAlbumsLoaded(InstagramAlbumsPayload payload) { received.append(payload); }
};

class TestInstagram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestUrls();
    void executeResults_data();
    void executeResults();
    void refusalAfterNewSignIn_data();
    void refusalAfterNewSignIn();
    void userAlbum();
    void photoPages();
    void failedPagesChangeNothing_data();
    void failedPagesChangeNothing();
    void hostileValuesStayText();
    void errorTexts();
    void backgroundAlbumList();

private:
    // One server serves the whole run. init() empties its request log and cleanup() takes the
    // answers away, so no test function or data row inherits either from the one before.
    InstagramStandInServer mServer;
};

// The server starts before its installation lines are read, and both happen before the first
// request. The 2000 ms time-out must stay well above the 400 ms delay used in
// refusalAfterNewSignIn(), or that answer would end as a time-out.
void TestInstagram::initTestCase()
{
    QVERIFY(mServer.start());
    QVERIFY(!useInstallationConfig(mServer.installationLines() + "[network]\ntransferTimeoutMs = 2000\n")
                 .isEmpty());
}

// Runs before each data row too. The token must be set anew each time, since several tests clear
// or replace it, and the request log must be empty because tests count its entries.
void TestInstagram::init()
{
    UserDefault::instance()->setInstagramToken(kToken, true);
    mServer.clearRequests();
}

// Removes the answers of both paths, whichever of them the test has set, then waits for the queue
// manager to settle so that background work does not run on into the next test.
void TestInstagram::cleanup()
{
    mServer.removeResponse(InstagramStandInServer::MediaPath);
    mServer.removeResponse(InstagramStandInServer::UserPath);
    QVERIFY(settleQueueManager());
}

void TestInstagram::requestUrls()
{
    // The token comes first in the query, followed by the given items in their order. The comma
    // within a value is encoded, so "id,caption" travels as id%2Ccaption.
    const QUrl url = Instagram::requestUrl("me/media", {{"fields", "id,caption"}, {"limit", "100"}});
    QCOMPARE(url.toString(QUrl::RemoveQuery), mServer.baseUrl() + "/me/media");
    QCOMPARE(url.query(QUrl::FullyEncoded), "access_token=" + kToken + "&fields=id%2Ccaption&limit=100");
    // An empty path gives an empty address even while a token is stored; the next check gets the
    // same result from a valid path without a token. execute() answers an empty address with 1.
    QCOMPARE(Instagram::requestUrl(QString(), {}), QUrl());
    UserDefault::instance()->setInstagramToken(QString(), true);
    QCOMPARE(Instagram::requestUrl("me", {}), QUrl());
    // without a token no request is made at all
    QList<AlbumLink> albums;
    // Result 1 is the code that errorText() turns into the login message. The list stays empty and
    // the server's log shows that nothing was sent.
    QCOMPARE(Instagram::instance()->albums(&albums), 1);
    QVERIFY(albums.isEmpty());
    QVERIFY(mServer.requests().isEmpty());
}

// Result 0 means usable data, 1 that a new sign-in is needed, 2 any other failure. The stored
// token is dropped only in the rows with result 1. An empty "logged" column means that no
// particular message is demanded, not that the log must be empty.
void TestInstagram::executeResults_data()
{
    QTest::addColumn<Response>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("tokenKept");
    QTest::addColumn<QString>("logged");

    // Code 190 inside the "error" object of a failed transfer costs the token. The next row
    // differs only in the code, 10, and keeps it with result 2.
    QTest::newRow("failed, error 190") << json({{"error", QJsonObject{{"code", 190}}}}, 400) << 1 << false
                                       << "Instagram::execute() networkError:";
    QTest::newRow("failed, error 10") << json({{"error", QJsonObject{{"code", 10}}}}, 400) << 2 << true
                                      << "Instagram::execute() networkError:";
    QTest::newRow("failed, no error object") << Response(500, "{}", "application/json") << 2 << true << "";
    // Here the transfer succeeds with status 200 and the refusal stands in a top-level
    // "error_code". The body must therefore be looked at even when the network layer reports no
    // error.
    QTest::newRow("error_code 190, no transport error") << json({{"error_code", 190}}) << 1 << false << "";
    // Another error_code in a successful answer is no failure: 4 gives result 0 and the token
    // stays.
    QTest::newRow("error_code 4") << json({{"error_code", 4}}) << 0 << true << "";
    QTest::newRow("not JSON") << Response(200, "<html>oops</html>", "text/html") << 2 << true
                              << "Instagram::parseJson() failed!";
    // An empty body counts as a failure although the status is 200, just as text that is not JSON
    // does.
    QTest::newRow("empty body") << Response(200, QByteArray(), "application/json") << 2 << true << "";
}

void TestInstagram::executeResults()
{
    QFETCH(Response, answer);
    QFETCH(int, result);
    QFETCH(bool, tokenKept);
    QFETCH(QString, logged);
    mServer.setResponse(InstagramStandInServer::UserPath, answer);
    SignalRecorder recorder;
    // Records the change signal from here on. The recorder is set up after init() has stored the
    // token, so only what execute() does can show up in it.
    recorder.record("instagramTokenChanged", UserDefault::instance(), &UserDefault::instagramTokenChanged);
    LogCapture log;

    QJsonValue value;
    QCOMPARE(Instagram::execute(Instagram::requestUrl("me", {}), &value), result);
    QCOMPARE(mServer.requests().size(), 1);
    // A dropped token reads back as an empty string, which makes requestUrl() return an empty
    // address from then on.
    QCOMPARE(UserDefault::instance()->instagramToken(), tokenKept ? kToken : QString());
    QVERIFY(recorder.names().isEmpty()); // cleared silently
    if (!logged.isEmpty())
        QVERIFY2(log.contains(logged, QtDebugMsg), qPrintable(log.texts().join('\n')));
    // The token is part of the requested address, so an error text that quotes the address could
    // carry it into the log. Every captured line is checked, in all rows.
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains(kToken), qPrintable(line));
    // An empty address gives 1 whatever the row was, so callers can pass the result of
    // requestUrl() straight on without checking it first.
    QCOMPARE(Instagram::execute(QUrl(), &value), 1);
}

// Covers both ways a refusal can arrive, in a failed transfer and in a successful one, because
// each must spare the newer token.
void TestInstagram::refusalAfterNewSignIn_data()
{
    QTest::addColumn<Response>("answer");
    QTest::newRow("failed, error 190") << json({{"error", QJsonObject{{"code", 190}}}}, 400);
    QTest::newRow("error_code 190, no transport error") << json({{"error_code", 190}});
}

// The refusal of the old token arrives after the user signed in again: the new sign-in stays.
void TestInstagram::refusalAfterNewSignIn()
{
    QFETCH(Response, answer);
    // The order in time is: request sent with the old token, new token stored after 100 ms,
    // refusal received after 400 ms. With the answer at 0 ms the refusal would come first and the
    // case would not be tested.
    answer.delayMs = 400;
    mServer.setResponse(InstagramStandInServer::UserPath, answer);
    // The timer can fire only because execute() lets events run while it waits. Other code can
    // therefore change the stored token in the middle of a call.
    QTimer::singleShot(100, [] { UserDefault::instance()->setInstagramToken("IGQV-token-new", true); });
    // The result is still 1, since the request itself was refused. A null value pointer is
    // accepted by a caller that needs only the code.
    QCOMPARE(Instagram::execute(Instagram::requestUrl("me", {}), nullptr), 1);
    QCOMPARE(mServer.requests().size(), 1);
    // Clearing whatever token is stored when the refusal arrives would leave an empty string here.
    QCOMPARE(UserDefault::instance()->instagramToken(), QString("IGQV-token-new"));
}

void TestInstagram::userAlbum()
{
    mServer.setResponse(InstagramStandInServer::UserPath,
                        json({{"id", "17841400001"}, {"username", "wanda.walker"}, {"media_count", 42}}));
    // The list starts with one entry to show that albums() appends: the size becomes 2 and the new
    // album is the last.
    QList<AlbumLink> albums{AlbumLink()};
    QCOMPARE(Instagram::instance()->albums(&albums), 0);
    QCOMPARE(albums.size(), 2);
    const AlbumLink &album = albums.last();
    QCOMPARE(album.key, QString("17841400001"));
    QCOMPARE(album.lastUsedName, QString("wanda.walker"));
    QCOMPARE(album.type, int(AlbumLink::Instagram));
    // The qrc: address and the ":/" path of the next line name the same compiled-in resource, so a
    // cover missing from the resources fails here and not as a blank picture.
    QCOMPARE(album.coverLink, QUrl("qrc:/images/instagram.png"));
    QVERIFY(QFile::exists(":/images/instagram.png"));
    // The size is 1 although the answer reports a media_count of 42.
    QCOMPARE(album.lastKnownSize, 1);
    QCOMPARE(mServer.requests().last().encodedQuery,
             "access_token=" + kToken + "&fields=id%2Cmedia_count%2Cusername");
}

void TestInstagram::photoPages()
{
    // The page address brings its own access_token, different from kToken, so the second request
    // shows which of the two was sent.
    const QString next = mServer.baseUrl() + "/me/media?after=cursor-2&access_token=page-token";
    QJsonObject dated = media("m1", "IMAGE", "https://cdn.invalid/a/beach.jpg", "Beach");
    dated.insert("timestamp", "2019-06-01T10:20:30+0000");
    // The queued answers are used up in order, one per request. Of the four records on the first
    // page only "VIDEO" is left out; "video" stays, so the type is compared with regard to case.
    // The empty caption of m4 is replaced by the decoded file name: sun%20set.jpg becomes "sun
    // set.jpg".
    mServer.queueResponses(
        InstagramStandInServer::MediaPath,
        {json(page({dated, media("m2", "VIDEO", "https://cdn.invalid/clip.mp4", "Clip"),
                    media("m3", "video", "https://cdn.invalid/odd.jpg", "odd case"),
                    media("m4", "CAROUSEL_ALBUM", "https://cdn.invalid/b/sun%20set.jpg", "")},
                   next)),
         json(page({media("m5", "IMAGE", "https://cdn.invalid/last.jpg", "Last")}, QString()))});

    QList<LinkInformation> links;
    // Both later values must overwrite this one: the next address after the first page, an empty
    // string after the last.
    QString nextPage = "stale";
    QCOMPARE(Instagram::instance()->linkInfos("user-1", &nextPage, &links, QString()), 0);
    QCOMPARE(names(links), (QStringList{"Beach", "odd case", "sun set.jpg"}));
    QCOMPARE(nextPage, next);
    const LinkInformation &first = links.first();
    QCOMPARE(first.url, QUrl("https://cdn.invalid/a/beach.jpg"));
    // The service gives one address per record, so picture and thumbnail share it. Pixel size,
    // file size and source id stay at their defaults.
    QCOMPARE(first.thumbnailUrl, first.url);
    // The offset +0000 in the timestamp is read as UTC. A record without a timestamp, such as the
    // second link, keeps an invalid date.
    QCOMPARE(first.creationDate, QDateTime(QDate(2019, 6, 1), QTime(10, 20, 30), Qt::UTC));
    QCOMPARE(first.albumKey, QString("user-1"));
    QVERIFY(!first.size.isValid());
    QCOMPARE(first.fileSize, qint64(0));
    QVERIFY(first.sourceId.isEmpty());
    QVERIFY(!links.at(1).creationDate.isValid());

    // the first request: "fields" then "limit", after the token
    QCOMPARE(mServer.requests().first().encodedQuery,
             "access_token=" + kToken + "&fields=id%2Ccaption%2Cmedia_type%2Cmedia_url&limit=100");

    // the page address is fetched as it stands: no token or fields added
    QCOMPARE(Instagram::instance()->linkInfos("user-1", &nextPage, &links, nextPage), 0);
    QCOMPARE(mServer.requests().last().encodedQuery, QString("after=cursor-2&access_token=page-token"));
    // The second page is appended to the links of the first, so a caller can gather a whole album
    // in one list.
    QCOMPARE(names(links).last(), QString("Last"));
    // An empty address ends the paging. A caller that loops over pages stops on it, as an empty
    // page argument would request the first page again.
    QCOMPARE(nextPage, QString());
}

void TestInstagram::failedPagesChangeNothing_data()
{
    QTest::addColumn<Response>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("refused token") << json({{"error", QJsonObject{{"code", 190}}}}, 401) << 1;
    QTest::newRow("server error") << Response(503, "busy", "text/plain") << 2;
}

// On failure neither output is touched: the one record already in the list and the text "kept"
// must both survive. Pages gathered earlier are thus not lost when a later one fails.
void TestInstagram::failedPagesChangeNothing()
{
    QFETCH(Response, answer);
    QFETCH(int, result);
    mServer.setResponse(InstagramStandInServer::MediaPath, answer);
    QList<LinkInformation> links(1);
    QString nextPage = "kept";
    QCOMPARE(Instagram::instance()->linkInfos("user-1", &nextPage, &links, QString()), result);
    QCOMPARE(links.size(), 1);
    QCOMPARE(nextPage, QString("kept"));
}

void TestInstagram::hostileValuesStayText()
{
    // One MiB of text, 1024 * 1024 = 1048576 characters, must arrive uncut as the name.
    const QString caption(1024 * 1024, QChar('c'));
    mServer.setResponse(InstagramStandInServer::MediaPath,
                        json(page({media("m1", "IMAGE", "file:///etc/passwd", caption)}, QString())));
    QList<LinkInformation> links;
    // The pointer for the next page may be null when the caller wants a single page.
    QCOMPARE(Instagram::instance()->linkInfos("user-1", nullptr, &links, QString()), 0);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().url, QUrl("file:///etc/passwd"));
    QCOMPARE(links.first().name.size(), caption.size());
    // the pipeline never reads such an address: only https (or loopback http) is fetched
    QVERIFY(!links.first().url.scheme().startsWith("http"));
}

void TestInstagram::errorTexts()
{
    // These English texts are also the keys for translation, so a change of wording has to be made
    // in errorText(), here and in the translator entries below together.
    QCOMPARE(Instagram::errorText(1), QString("You need to login to Instagram."));
    QCOMPARE(Instagram::errorText(2), QString("A Network problem occured during requesting Instagram."));
    QCOMPARE(Instagram::errorText(0), QString());
    // Codes outside the table give an empty text, as success does.
    QCOMPARE(Instagram::errorText(3), QString());
    // The texts are looked up in the context "QObject", at the time of each call, so a translator
    // installed later takes effect. It is removed at the end to leave the other tests in English.
    PairTranslator translator;
    translator.map("QObject", "You need to login to Instagram.");
    translator.map("QObject", "A Network problem occured during requesting Instagram.");
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(Instagram::errorText(1), PairTranslator::marker("QObject", "You need to login to Instagram."));
    QCOMPARE(Instagram::errorText(2),
             PairTranslator::marker("QObject", "A Network problem occured during requesting Instagram."));
    QCoreApplication::removeTranslator(&translator);
}

void TestInstagram::backgroundAlbumList()
{
    {
        // This runner is only questioned and never started, and the block ends its life before the
        // real loads begin.
        InstagramAlbumsRunner runner(nullptr, InstagramAlbumsPayload());
        QVERIFY(!runner.runImmediately()); // waits in the first queue
        QVERIFY(!runner.usesPrivatePool());
    }
    // The answer has no media_count, and an album must come out all the same.
    mServer.setResponse(InstagramStandInServer::UserPath, json({{"id", "u7"}, {"username", "someone"}}));
    InstagramReceiver receiver;
    Instagram::loadAlbums(
        nullptr, InstagramAlbumsPayload(&receiver, SLOT(onInstagramAlbumsLoaded(InstagramAlbumsPayload))));
    // The payload arrives through the event loop, so the wait has to process events. A plain sleep
    // would never see it.
    QVERIFY(QTest::qWaitFor([&] { return !receiver.received.isEmpty(); }, 5000));
    QCOMPARE(receiver.received.first().result, 0);
    QCOMPARE(receiver.received.first().albums.size(), 1);
    QCOMPARE(receiver.received.first().albums.first().key, QString("u7"));

    // an owner cleaned up before the completion still gets its answer
    receiver.received.clear();
    auto *runner = new InstagramAlbumsRunner(
        nullptr, InstagramAlbumsPayload(&receiver, SLOT(onInstagramAlbumsLoaded(InstagramAlbumsPayload))));
    runner->cleanup();
    runner->start();
    // The list was emptied before this run. Without that the wait would end at once on the first
    // payload and prove nothing about the second runner.
    QVERIFY(QTest::qWaitFor([&] { return !receiver.received.isEmpty(); }, 5000));
    QCOMPARE(receiver.received.first().albums.first().key, QString("u7"));
}

// The classes with Q_OBJECT are defined in this .cpp, so their moc output has to be included at
// the end, after the definitions.
VELMORA_TEST_MAIN(TestInstagram)
#include "tst_instagram.moc"
