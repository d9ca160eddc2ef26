// The Facebook connector against the Graph stand-in: addresses, the result table of one
// request, the album pages (joined, failing, repeating, endless), the photo pages and their
// records, the error texts and the background album list.
#include "FacebookStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/UserDefault.h"
#include "services/Facebook.h"
#include "services/FacebookAlbumsPayload.h"
#include "services/FacebookAlbumsRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

using namespace velmora::test;
using Response = StandInHttpServer::Response;
// Lets a Response travel through QVariant, which the "answer" columns and QFETCH(Response, ...) of
// the data-driven tests rely on.
Q_DECLARE_METATYPE(Response)

namespace {

// Has only characters that percent-encoding leaves alone, so the tests can build an expected query
// by plain concatenation.
const QString kToken = "EAAB-token-123";
const QString kAlbumsPath = "/v4.0/me/albums";

// Wraps an object as a complete answer with a JSON content type. The status can be raised to give
// a refusal that still carries a readable body, as the rows with 400 do.
Response json(const QJsonObject &object, int status = 200)
{
    return Response(status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

// The count is a QJsonValue rather than an int so that a test can also send values such as "abc".
// The other fields derive from the id: "a1" gives the name "Album a1", the cover id "cover-a1" and
// the picture a1.jpg.
QJsonObject album(const QString &id, const QJsonValue &count)
{
    return QJsonObject{
        {"id", id},
        {"name", "Album " + id},
        {"count", count},
        {"cover_photo", QJsonObject{{"id", "cover-" + id}}},
        {"picture", QJsonObject{{"data", QJsonObject{{"url", "https://cdn.invalid/" + id + ".jpg"}}}}}};
}

// An empty next address leaves out "paging" altogether, which is how a last page looks to the
// connector.
QJsonObject page(const QJsonArray &data, const QString &next)
{
    QJsonObject object{{"data", data}};
    if (!next.isEmpty())
        object.insert("paging", QJsonObject{{"next", next}});
    return object;
}

// Keeps the order of the list, so comparing the result checks the order of the albums as well as
// their presence.
QStringList keys(const QList<AlbumLink> &albums)
{
    QStringList found;
    for (const AlbumLink &link : albums)
        found << link.key;
    return found;
}

} // namespace

// Target for the background album list. It has to be a QObject with a real slot because the
// payload names its receiver through SLOT(). It keeps every delivery, so a test can wait until the
// first one is there.
class AlbumReceiver : public QObject
{
    Q_OBJECT
public:
    QList<FacebookAlbumsPayload> received;
public slots:
    void onFacebookAlbumsLoaded(FacebookAlbumsPayload payload) { received.append(payload); }
};

class TestFacebook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void graphAddresses();
    // Qt Test runs a _data function first and then its partner once per row, with init() and
    // cleanup() around each row.
    void executeResults_data();
    void executeResults();
    void refusalAfterNewSignIn_data();
    void refusalAfterNewSignIn();
    void albumPages();
    void albumPagesStop_data();
    void albumPagesStop();
    void photoPages();
    void errorTexts();
    void backgroundAlbumList();

private:
    QString next(const QString &marker) const { return mServer.graphAddress("me/albums?after=" + marker); }

    // One server serves all tests, so recorded requests and set answers would leak from one to the
    // next without init() and cleanup().
    FacebookStandInServer mServer;
};

// The server has to be running before the configuration is written, since its installation lines
// go into that configuration. The transfer timeout of 2000 ms must stay above the longest delay
// used by a test, which is 400 ms.
void TestFacebook::initTestCase()
{
    QVERIFY(mServer.start());
    QVERIFY(!useInstallationConfig(mServer.installationLines() + "[network]\ntransferTimeoutMs = 2000\n")
                 .isEmpty());
}

// Signs in again before each test and each row, because several of them end signed out or with
// another token.
void TestFacebook::init()
{
    UserDefault::instance()->setFacebookToken(kToken, true);
    mServer.clearRequests();
}

void TestFacebook::cleanup()
{
    // Takes back the answers for both paths used here, so that a later test gets only what it sets
    // itself.
    mServer.removeResponse(kAlbumsPath);
    mServer.removeResponse("/v4.0/album-1/photos");
    QVERIFY(settleQueueManager());
}

void TestFacebook::graphAddresses()
{
    const QUrl url = Facebook::graphUrl("me/albums", {{"fields", "count,id"}, {"limit", "100"}});
    QCOMPARE(url.toString(QUrl::RemoveQuery), mServer.graphAddress("me/albums"));
    // The token comes first, then the given pairs in their order, with the comma encoded as %2C.
    QCOMPARE(url.query(QUrl::FullyEncoded), "access_token=" + kToken + "&fields=count%2Cid&limit=100");
    // Without a path, or without a token as below, the result is an empty address. execute()
    // answers that with 1 and sends nothing.
    QCOMPARE(Facebook::graphUrl(QString(), {}), QUrl());
    UserDefault::instance()->setFacebookToken(QString(), true);
    QCOMPARE(Facebook::graphUrl("me/albums", {}), QUrl());
}

// Results are 0 for an answer the caller can read, 1 for a needed sign-in and 2 for a network or
// content problem. An empty "logged" means that no particular message is demanded, not that the
// log must be empty.
void TestFacebook::executeResults_data()
{
    QTest::addColumn<Response>("answer");
    QTest::addColumn<bool>("emptyUrl");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("tokenKept");
    QTest::addColumn<QString>("logged");

    QTest::newRow("empty address") << Response() << true << 1 << true << "";
    // Code 190 drops the stored token and gives 1, even though the HTTP status is 200.
    QTest::newRow("error 190") << json({{"error", QJsonObject{{"code", 190}, {"message", "expired"}}}})
                               << false << 1 << false << "";
    QTest::newRow("top-level error_code 190") << json({{"error_code", 190}}) << false << 1 << false << "";
    // Other Graph errors still count as an answer: the result is 0 and the token stays.
    QTest::newRow("error 100") << json({{"error", QJsonObject{{"code", 100}}}}) << false << 0 << true << "";
    // The body is examined despite the failed status. Code 190 therefore wins over the general
    // network result 2, while the network error is still logged.
    QTest::newRow("network error with 190") << json({{"error", QJsonObject{{"code", 190}}}}, 400) << false
                                            << 1 << false << "Facebook::execute() networkError:";
    QTest::newRow("network error, empty body") << Response(500, QByteArray(), "text/plain") << false << 2
                                               << true << "Facebook::execute() networkError:";
    QTest::newRow("not JSON") << Response(200, "<html>oops</html>", "text/html") << false << 2 << true
                              << "Facebook::parseJson() failed! <html>oops</html>";
    QTest::newRow("empty body") << Response(200, QByteArray(), "application/json") << false << 2 << true
                                << "";
}

void TestFacebook::executeResults()
{
    QFETCH(Response, answer);
    QFETCH(bool, emptyUrl);
    QFETCH(int, result);
    QFETCH(bool, tokenKept);
    QFETCH(QString, logged);
    mServer.setResponse(kAlbumsPath, answer);
    SignalRecorder recorder;
    recorder.record("facebookTokenChanged", UserDefault::instance(), &UserDefault::facebookTokenChanged);
    LogCapture log;

    QJsonValue value;
    const QUrl url = emptyUrl ? QUrl() : Facebook::graphUrl("me/albums", {});
    QCOMPARE(Facebook::execute(url, &value), result);
    // init() has emptied the record, so the count covers this row alone.
    QCOMPARE(mServer.requests().size(), emptyUrl ? 0 : 1);
    QCOMPARE(UserDefault::instance()->facebookToken(), tokenKept ? kToken : QString());
    QVERIFY(recorder.names().isEmpty()); // cleared silently
    if (!logged.isEmpty())
        QVERIFY2(log.contains(logged, QtDebugMsg), qPrintable(log.texts().join('\n')));
    // The token is part of the request address, so a message that prints the whole address would
    // reveal it. Each row checks this, including those that expect a message.
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains(kToken), qPrintable(line));
}

void TestFacebook::refusalAfterNewSignIn_data()
{
    QTest::addColumn<Response>("answer");
    QTest::newRow("error 190") << json({{"error", QJsonObject{{"code", 190}}}});
    QTest::newRow("network error with 190") << json({{"error", QJsonObject{{"code", 190}}}}, 400);
}

// The refusal of the old token arrives after the user signed in again: the new sign-in stays.
void TestFacebook::refusalAfterNewSignIn()
{
    QFETCH(Response, answer);
    // The timer below fires after 100 ms, while the answer is held back for 400 ms. The request
    // thus leaves with the old token, and the new one is stored before the refusal arrives. The
    // timer can only fire in between because execute() lets events run while it waits.
    answer.delayMs = 400;
    mServer.setResponse(kAlbumsPath, answer);
    QTimer::singleShot(100, [] { UserDefault::instance()->setFacebookToken("EAAB-token-new", true); });
    // The refusal is still reported as 1. Only the clearing of the token depends on whether it is
    // still the one that was sent. A null value pointer is accepted.
    QCOMPARE(Facebook::execute(Facebook::graphUrl("me/albums", {}), nullptr), 1);
    QCOMPARE(mServer.requests().size(), 1);
    QCOMPARE(UserDefault::instance()->facebookToken(), QString("EAAB-token-new"));
}

void TestFacebook::albumPages()
{
    // Three pages, answered in order. Albums with a count of 0, "abc" or -1 are left out, as is
    // the entry that is no object, so a1, a4 and a6 remain.
    mServer.queueResponses(kAlbumsPath,
                           {json(page({album("a1", 3), album("a2", 0)}, next("p2"))),
                            json(page({album("a3", "abc"), album("a4", 7), album("a5", -1)}, next("p3"))),
                            json(page({album("a6", 1), QJsonValue("not an album")}, QString()))});
    // Starts with one default entry, whose key is empty, to show that albums() appends to the list
    // and does not replace it.
    QList<AlbumLink> albums{AlbumLink()};
    QCOMPARE(Facebook::albums("ignored-user", &albums, QString()), 0);
    QCOMPARE(keys(albums), (QStringList{"", "a1", "a4", "a6"}));
    const AlbumLink &first = albums.at(1);
    QCOMPARE(first.type, int(AlbumLink::Facebook));
    QCOMPARE(first.lastUsedName, QString("Album a1"));
    QCOMPARE(first.coverLink, QUrl("https://cdn.invalid/a1.jpg"));
    QCOMPARE(first.coverId, QString("cover-a1"));
    QCOMPARE(first.lastKnownSize, 3);

    const auto requests = mServer.requestsFor(kAlbumsPath);
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).encodedQuery,
             "access_token=" + kToken + "&fields=count%2Cid%2Cname%2Ccover_photo%2Cpicture&limit=100");
    // the next addresses are fetched as they are: no token added
    QCOMPARE(requests.at(1).encodedQuery, QString("after=p2"));
    QCOMPARE(requests.at(2).encodedQuery, QString("after=p3"));

    // "data" that is no array lists nothing; a cover that is no web address stays a text the image
    // pipeline refuses to fetch
    QJsonObject local = album("f1", 2);
    local.insert("picture", QJsonObject{{"data", QJsonObject{{"url", "file:///etc/passwd"}}}});
    // Each of the two calls below takes one answer: first the object in place of the array, then
    // the album with the file address.
    mServer.queueResponses(kAlbumsPath, {json(QJsonObject{{"data", QJsonObject{{"id", "x"}}}}),
                                         json(page({local}, QString()))});
    albums.clear();
    QCOMPARE(Facebook::albums(QString(), &albums, QString()), 0);
    QVERIFY(albums.isEmpty());
    QCOMPARE(Facebook::albums(QString(), &albums, QString()), 0);
    QCOMPARE(albums.first().coverLink, QUrl("file:///etc/passwd"));

    // a failing second page keeps the first page's albums and reports the failure
    mServer.queueResponses(kAlbumsPath,
                           {json(page({album("b1", 2)}, next("q2"))), Response(500, "", "text/plain")});
    albums.clear();
    QCOMPARE(Facebook::albums(QString(), &albums, QString()), 2);
    QCOMPARE(keys(albums), QStringList{"b1"});
}

// Both rows must end with result 2 and a warning while keeping the albums read so far.
void TestFacebook::albumPagesStop_data()
{
    QTest::addColumn<bool>("endless");
    QTest::newRow("a next page read before") << false;
    QTest::newRow("pages that never end") << true;
}

void TestFacebook::albumPagesStop()
{
    QFETCH(bool, endless);
    QList<Response> answers;
    if (endless) {
        // Queues one page more than the limit, so an answer would be ready for a further request
        // and only the limit can end the reading. Every next address is different, which keeps the
        // check for repeated pages out of this row.
        for (int i = 0; i <= Facebook::MaximumAlbumPages; ++i)
            answers << json(page({album("e" + QString::number(i), 1)}, next("n" + QString::number(i + 1))));
    } else {
        // The pages lead from the start to x, then to y, then back to x. The third page names an
        // address that was already read, so reading stops after three requests and three albums.
        answers << json(page({album("r1", 1)}, next("x"))) << json(page({album("r2", 1)}, next("y")))
                << json(page({album("r3", 1)}, next("x")));
    }
    mServer.queueResponses(kAlbumsPath, answers);
    LogCapture log;
    QList<AlbumLink> albums;
    QCOMPARE(Facebook::albums(QString(), &albums, QString()), 2);
    QCOMPARE(albums.size(), endless ? Facebook::MaximumAlbumPages : 3);
    QCOMPARE(int(mServer.requestsFor(kAlbumsPath).size()), endless ? Facebook::MaximumAlbumPages : 3);
    QVERIFY(log.contains("Facebook::albums", QtWarningMsg));
}

void TestFacebook::photoPages()
{
    // The first photo is complete, with its height given as text. The second has no name and
    // unusable sizes. The third has no images and is skipped with a log message, which leaves two
    // links.
    const QJsonArray photos{
        QJsonObject{
            {"id", "p1"},
            {"name", "Beach"},
            {"created_time", "2019-06-01T10:20:30+0000"},
            {"updated_time", "2019-06-02T11:00:00+0000"},
            {"picture", "https://cdn.invalid/p1_s.jpg"},
            {"images",
             QJsonArray{
                 QJsonObject{{"source", "https://cdn.invalid/p1_o.jpg"}, {"width", 2048}, {"height", "1536"}},
                 QJsonObject{{"source", "https://cdn.invalid/p1_m.jpg"}, {"width", 720}}}}},
        QJsonObject{{"id", "p2"},
                    {"images", QJsonArray{QJsonObject{
                                   {"source", "https://cdn.invalid/x/holiday%20in%20Sch%C3%B6nbrunn.jpg?v=2"},
                                   {"width", -4},
                                   {"height", "abc"}}}}},
        QJsonObject{{"id", "p3"}, {"name", "no images"}, {"images", QJsonArray()}},
    };
    const QString nextAddress = mServer.graphAddress("album-1/photos?after=z");
    mServer.setResponse("/v4.0/album-1/photos", json(page(photos, nextAddress)));
    LogCapture log;

    QList<LinkInformation> links;
    // Starts with a text so that the comparison below proves the call has written to it.
    QString nextPage = "unchanged";
    QCOMPARE(Facebook::linkInfos("album-1", &nextPage, &links, QString()), 0);
    QCOMPARE(nextPage, nextAddress);
    QCOMPARE(mServer.requests().first().encodedQuery,
             "access_token=" + kToken + "&fields=id%2Cname%2Ccreated_time%2Cpicture%2Cimages&limit=100");
    QCOMPARE(links.size(), 2);
    const LinkInformation &beach = links.at(0);
    QCOMPARE(beach.url, QUrl("https://cdn.invalid/p1_o.jpg"));
    QCOMPARE(beach.thumbnailUrl, QUrl("https://cdn.invalid/p1_s.jpg"));
    // The offset "+0000" has no colon and must still be read as UTC.
    QCOMPARE(beach.creationDate, QDateTime(QDate(2019, 6, 1), QTime(10, 20, 30), Qt::UTC));
    QCOMPARE(beach.modificationDate, QDateTime(QDate(2019, 6, 2), QTime(11, 0, 0), Qt::UTC));
    QCOMPARE(beach.name, QString("Beach"));
    QCOMPARE(beach.size, QSize(2048, 1536));
    QCOMPARE(beach.albumKey, QString("album-1"));
    QCOMPARE(beach.sourceId, QString());
    QCOMPARE(beach.fileSize, qint64(0));
    // Without a "name" the file name of the image address is used, with its percent-encoding
    // decoded and the query "?v=2" cut off.
    QCOMPARE(links.at(1).name, QString("holiday in Schönbrunn.jpg"));
    // A width of -4 and a height of "abc" both become 0.
    QCOMPARE(links.at(1).size, QSize(0, 0));
    QVERIFY(log.contains("without images", QtDebugMsg));

    // the last page stores an empty next address; one page per call
    mServer.setResponse("/v4.0/album-1/photos", json(page({}, QString())));
    // A given next address is fetched as it stands, so the recorded query is just "after=z",
    // without token or field list.
    QCOMPARE(Facebook::linkInfos("album-1", &nextPage, &links, nextAddress), 0);
    QCOMPARE(nextPage, QString());
    QCOMPARE(mServer.requests().last().encodedQuery, QString("after=z"));

    // an album id is one path segment
    mServer.clearRequests();
    // The slashes, the question mark and the equals sign of the id are encoded, so it can neither
    // leave its place in the path nor add a query.
    QCOMPARE(Facebook::linkInfos("../me/feed?x=1", &nextPage, &links, QString()), 2); // not found
    QCOMPARE(mServer.requests().first().encodedPath, QString("/v4.0/..%2Fme%2Ffeed%3Fx%3D1/photos"));

    // not signed in: no request
    mServer.clearRequests();
    UserDefault::instance()->setFacebookToken(QString(), true);
    QCOMPARE(Facebook::linkInfos("album-1", &nextPage, &links, QString()), 1);
    QVERIFY(mServer.requests().isEmpty());
}

// Texts exist for the results 1 and 2, and 0 gives an empty one. They are looked up in the
// "QObject" context at each call, so a translator installed later takes effect at once.
void TestFacebook::errorTexts()
{
    QCOMPARE(Facebook::errorText(1), QString("You need to login to Facebook."));
    QCOMPARE(Facebook::errorText(2), QString("A Network problem occured during requesting Facebook."));
    QCOMPARE(Facebook::errorText(0), QString());
    PairTranslator translator;
    translator.map("QObject", "You need to login to Facebook.");
    translator.map("QObject", "A Network problem occured during requesting Facebook.");
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(Facebook::errorText(1), PairTranslator::marker("QObject", "You need to login to Facebook."));
    QCOMPARE(Facebook::errorText(2),
             PairTranslator::marker("QObject", "A Network problem occured during requesting Facebook."));
    // Takes the translator out again so that later tests see the untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}

void TestFacebook::backgroundAlbumList()
{
    {
        // This runner is only asked for its queue settings and is never started, so it needs
        // neither a receiver nor a user id. The block ends its life before the real load begins.
        FacebookAlbumsRunner runner(nullptr, FacebookAlbumsPayload());
        QVERIFY(!runner.runImmediately()); // waits in the first queue
        QVERIFY(!runner.usesPrivatePool());
    }
    mServer.setResponse(kAlbumsPath, json(page({album("c1", 4), album("c2", 1)}, QString())));
    AlbumReceiver receiver;
    // The slot is named by text, so its signature has to match the declaration in AlbumReceiver
    // exactly. A mismatch would show only at run time, as a wait that ends without a delivery.
    FacebookAlbumsPayload payload(&receiver, SLOT(onFacebookAlbumsLoaded(FacebookAlbumsPayload)));
    payload.userId = "someone-else";
    Facebook::loadAlbums(nullptr, payload);
    // Runs the event loop while waiting, for at most five seconds, so that the slot of the
    // receiver can be called in this thread.
    QVERIFY(QTest::qWaitFor([&] { return !receiver.received.isEmpty(); }, 5000));
    QCOMPARE(receiver.received.first().result, 0);
    QCOMPARE(keys(receiver.received.first().albums), (QStringList{"c1", "c2"}));
    // The payload comes back with the user id it was given, so a receiver can tell whose list it
    // holds.
    QCOMPARE(receiver.received.first().userId, QString("someone-else"));
    // the user id does not change the request
    QCOMPARE(mServer.requests().last().path, kAlbumsPath);
}

// The .moc file included below is needed because both classes with Q_OBJECT are defined in this
// source file and not in a header.
VELMORA_TEST_MAIN(TestFacebook)
#include "tst_facebook.moc"
