// The Flickr connector: the signing steps against the worked example of OAuth 1.0 and RFC 2202,
// the request addresses, the nonce, and the photo sets, photos, sizes and result codes against a
// stand-in that checks every signature with the test secrets; the background album list.
#include "FlickrStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/Flickr.h"
#include "services/FlickrAlbumsPayload.h"
#include "services/FlickrAlbumsRunner.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrlQuery>
#include <QtTest>

using namespace velmora::test;
using Response = StandInHttpServer::Response;
// Makes the reply type storable in a QVariant, which the "answer" column of results_data() and its
// QFETCH in results() rely on.
Q_DECLARE_METATYPE(Response)

namespace {

const QByteArray kConsumerKey = "0123456789abcdef0123456789abcdef";
const QByteArray kConsumerSecret = "fedcba9876543210";
// The signed-in account that init() restores before each test. Its user id contains "@", which
// travels percent-encoded, so the tests compare that query value in decoded form.
const FlickrAccount kAccount{"72157-token", "account-secret", "12345@N00", "walker", "Wanda Walker"};

// Runs `work` on a thread of its own while the GUI thread's loop (and the stand-in) goes on.
template <typename Work> void runOnWorker(Work work)
{
    QThread *thread = QThread::create(work);
    thread->start();
    QVERIFY(QTest::qWaitFor([thread] { return thread->isFinished(); }, 10000));
    delete thread;
}

// Splits the raw query text instead of going through QUrlQuery, so the names keep the order in
// which they were sent and a repeated name would show up twice. "a=1&b=2" gives "a", "b".
QStringList queryNames(const QString &encodedQuery)
{
    QStringList names;
    for (const QString &item : encodedQuery.split('&'))
        names << item.section('=', 0, 0);
    return names;
}

} // namespace

// Receives the background album list.
class AlbumReceiver : public QObject
{
    Q_OBJECT
public:
    // One entry per delivery, in order of arrival. backgroundAlbumList() reads its length both as
    // the sign that a result has come and as proof that a load delivers once.
    QList<FlickrAlbumsPayload> received;
public slots:
    // Reached by its name through SLOT(), so the name and the parameter type here must match the
    // text given to the payload in backgroundAlbumList(). A mismatch shows up only at run time, as
    // a result that does not arrive.
    void onFlickrAlbumsLoaded(FlickrAlbumsPayload payload) { received.append(payload); }
};

class TestFlickr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workedExampleOfOAuth10();
    void hmacSha1_data();
    void hmacSha1();
    void encodingAndKeys();
    void photosetListAddress();
    void nonces();

    void photosets();
    void photosetPages_data();
    void photosetPages();
    void photoRecords();
    void sizes_data();
    void sizes();
    void results_data();
    void results();
    void refusalAfterNewSignIn();
    void withoutAccount();
    void errorTexts();
    void backgroundAlbumList();

private:
    FlickrStandInServer mServer;
};

void TestFlickr::initTestCase()
{
    QVERIFY(mServer.start());
    mServer.consumerSecret = QString::fromLatin1(kConsumerSecret);
    QVERIFY(!useInstallationConfig(mServer.installationLines(kConsumerKey, kConsumerSecret) +
                                   "[network]\ntransferTimeoutMs = 2000\n")
                 .isEmpty());
}

// The account has to be set anew each time: refused requests in results() clear it,
// withoutAccount() removes it and refusalAfterNewSignIn() replaces it.
void TestFlickr::init()
{
    UserDefault::instance()->setFlickrToken(kAccount, true);
    mServer.tokenSecret = kAccount.oauthTokenSecret;
    // Tests read requests().last(), so requests of an earlier test must not be left to be taken
    // for their own.
    mServer.clearRequests();
    Flickr::setPhotoSourceUrlForTesting(std::nullopt);
}

// Removing the nonce and time overrides matters beyond the test that set them: with a fixed nonce
// left in place, nonces() would find one value instead of 1000.
void TestFlickr::cleanup()
{
    Flickr::setOAuthValuesForTesting(std::nullopt, std::nullopt);
    mServer.removeResponse(FlickrStandInServer::RestPath);
    QVERIFY(settleQueueManager());
}

// ---- signing

void TestFlickr::workedExampleOfOAuth10()
{
    // The entries are deliberately not in sorted order: "size" stands second here but has to come
    // last in the base string, after all the "oauth_" names.
    const QStringList entries{"file=vacation.jpg",
                              "size=original",
                              "oauth_consumer_key=dpf43f3p2l4k3l03",
                              "oauth_token=nnpp935s01sl7vtp",
                              "oauth_signature_method=HMAC-SHA1",
                              "oauth_timestamp=1191242096",
                              "oauth_nonce=kllo9940pd9333jh",
                              "oauth_version=1.0"};
    const QString address = "http://photos.example.net/photos";
    // The base string has three parts joined by a plain "&": the verb, the encoded address and the
    // encoded parameter text. Within the third part each "=" has become %3D and each "&" %26, so
    // exactly two plain "&" remain.
    QCOMPARE(
        Flickr::signatureBaseString(address, entries),
        QString(
            "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3D"
            "dpf43f3p2l4k3l03%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26"
            "oauth_timestamp%3D1191242096%26oauth_token%3Dnnpp935s01sl7vtp%26oauth_version%3D1.0%26size%3D"
            "original"));
    // The key is passed ready made, consumer secret and token secret joined by "&". The entries go
    // in unsorted again, so signature() must sort them itself to arrive at the published value.
    QCOMPARE(Flickr::signature(address, entries, "kd94hf93k423kf44&pfkkdhi9sl3r4s00"),
             QString("tR3+Ty81lMeYAr/Fid0kMTYa/WM="));
}

void TestFlickr::hmacSha1_data()
{
    // Keys and messages are byte arrays, not text, because two of the keys consist of bytes such
    // as 0x0b and 0xaa. The digests are given in hex and converted by the test.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digestHex");
    QTest::newRow("RFC 2202 case 1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                                     << QByteArray("b617318655057264e28bc0b6fb378c8ef146be00");
    QTest::newRow("RFC 2202 case 2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                                     << QByteArray("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // SHA-1 works on blocks of 64 bytes. A key of 80 bytes does not fit, so HMAC first replaces it
    // by its own 20-byte digest, a branch that the two shorter keys do not enter.
    QTest::newRow("RFC 2202 case 6: key longer than a block")
        << QByteArray(80, '\xaa') << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
        << QByteArray("aa4ae5e15272d00e95705637ce8a3b55ed402112");
}

void TestFlickr::hmacSha1()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digestHex);
    // hmacSha1() returns Base64 text while the table holds hex, so the expected value is
    // converted: 40 hex digits are 20 bytes, which make 28 Base64 characters.
    QCOMPARE(Flickr::hmacSha1(key, message), QString::fromLatin1(QByteArray::fromHex(digestHex).toBase64()));
    // For the long key the Base64 text is also written out, which checks the result without the
    // conversion above. The first bytes aa 4a e5 give "qkrl".
    if (key.size() == 80)
        QCOMPARE(Flickr::hmacSha1(key, message), QString("qkrl4VJy0A6VcFY3zoo7Ve1AIRI="));
}

void TestFlickr::encodingAndKeys()
{
    // the commas of the extras are encoded in the parameter text, and that text again
    const QString base = Flickr::signatureBaseString("https://api.invalid/services/rest",
                                                     {"extras=date_upload,date_taken", "name=a b+c~"});
    // A comma becomes %2C in the parameter text, and encoding that text again turns the "%" into
    // %25, giving %252C. The "=" after the name is a separator and is encoded once only, as %3D.
    QVERIFY(base.contains("extras%3Ddate_upload%252Cdate_taken"));
    // The space goes from %20 to %2520 and the plus sign from %2B to %252B. "~" belongs to the
    // unreserved characters and stays as it is in both rounds.
    QVERIFY(base.contains("name%3Da%2520b%252Bc~"));

    // the request token is signed with the consumer secret and "&" only
    Flickr::setOAuthValuesForTesting(QString("fixednonce"), 1700000000);
    // The nonce and time must be fixed before this call, because the entries already carry them.
    // The list holds the five OAuth entries followed by the callback as the sixth.
    const QStringList entries = Flickr::oauthParameters() << "oauth_callback=https://cb.invalid/allow";
    const QUrl requestToken = Flickr::signedUrl(entries, Flickr::RequestToken);
    const QString address = mServer.baseUrl() + FlickrStandInServer::RequestTokenPath;
    QCOMPARE(requestToken.toString(QUrl::RemoveQuery), address);
    // The signature is Base64 and may contain "+", "/" and "=", which are percent-encoded in the
    // query. It has to be decoded fully before it can be compared with the plain text from
    // signature().
    QCOMPARE(QUrlQuery(requestToken).queryItemValue("oauth_signature", QUrl::FullyDecoded),
             Flickr::signature(address, entries, QString::fromLatin1(kConsumerSecret) + "&"));
    // the access token and the REST requests add the stored token secret
    const QUrl accessToken = Flickr::signedUrl(entries, Flickr::AccessToken);
    // The same entries as for the request token, but another address and a longer key. The token
    // secret is not passed in: signedUrl() takes it from the account that init() stored.
    QCOMPARE(QUrlQuery(accessToken).queryItemValue("oauth_signature", QUrl::FullyDecoded),
             Flickr::signature(mServer.baseUrl() + FlickrStandInServer::AccessTokenPath, entries,
                               QString::fromLatin1(kConsumerSecret) + "&" + kAccount.oauthTokenSecret));

    // equal entries, nonce, time and secrets: equal signatures; another nonce: another one
    QCOMPARE(Flickr::signedUrl(entries, Flickr::Rest), Flickr::signedUrl(entries, Flickr::Rest));
    Flickr::setOAuthValuesForTesting(QString("othernonce"), 1700000000);
    // mid(0, 5) drops the callback, so both sides carry the same five names and differ in the
    // nonce alone. Comparing with all six entries would prove nothing about the nonce.
    QVERIFY(Flickr::signedUrl(Flickr::oauthParameters(), Flickr::Rest) !=
            Flickr::signedUrl(entries.mid(0, 5), Flickr::Rest));
}

void TestFlickr::photosetListAddress()
{
    Flickr::setOAuthValuesForTesting(QString("0123456789abcdef0123456789abcdef"), 1700000001);
    // The reply has no "photosets" member at all. With "stat" at "ok" this still counts as
    // success, and albums() returns 0.
    mServer.setMethodResponse("flickr.photosets.getList", FlickrStandInServer::json("{\"stat\":\"ok\"}"));
    QList<AlbumLink> albums;
    QCOMPARE(Flickr::instance()->albums(&albums), 0);
    QCOMPARE(mServer.signatureFailures(), 0);
    const QString query = mServer.requests().last().encodedQuery;
    // The names are sent in sorted order, the same order the base string needs, and the signature
    // is appended after them. It comes last because it is computed from everything before it and
    // is not part of its own input.
    QCOMPARE(queryNames(query), (QStringList{"format", "method", "nojsoncallback", "oauth_consumer_key",
                                             "oauth_nonce", "oauth_signature_method", "oauth_timestamp",
                                             "oauth_token", "oauth_version", "user_id", "oauth_signature"}));
    const QUrlQuery items(query);
    QCOMPARE(items.queryItemValue("user_id", QUrl::FullyDecoded), kAccount.userNsid);
    QCOMPARE(items.queryItemValue("oauth_token", QUrl::FullyDecoded), kAccount.oauthToken);
    QCOMPARE(items.queryItemValue("oauth_consumer_key"), QString::fromLatin1(kConsumerKey));
    QCOMPARE(items.queryItemValue("oauth_timestamp"), QString("1700000001"));
    const QString signature = mServer.expectedSignature(
        mServer.requests().last(), QString::fromLatin1(kConsumerSecret) + "&" + kAccount.oauthTokenSecret);
    // Checked on the raw text, because the encoding of the signature itself counts here: "=" at
    // its end must arrive as %3D.
    QVERIFY(query.endsWith("&oauth_signature=" + QString::fromLatin1(QUrl::toPercentEncoding(signature))));
}

void TestFlickr::nonces()
{
    // The time is fixed and the nonce left to the connector. With the same second in all requests,
    // nothing but the nonce can tell two of them apart.
    Flickr::setOAuthValuesForTesting(std::nullopt, 1700000002); // one second for all
    // One list per thread, so the threads share no container and need no lock. The array outlives
    // them because each thread is waited for below.
    QStringList found[4];
    QList<QThread *> threads;
    for (QStringList &list : found)
        threads << QThread::create([&list] {
            // Four threads with 250 calls each make 1000 nonces. The nonce is the entry at index
            // 1, and mid() cuts off its name and "=".
            for (int i = 0; i < 250; ++i)
                list << Flickr::oauthParameters().at(1).mid(QString("oauth_nonce=").size());
        });
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    QSet<QString> distinct;
    const QRegularExpression hex("^[0-9a-f]{32}$");
    for (const QStringList &list : found)
        for (const QString &nonce : list) {
            QVERIFY2(hex.match(nonce).hasMatch(), qPrintable(nonce));
            distinct.insert(nonce);
        }
    // The set keeps equal values once, so a single nonce drawn twice would leave 999.
    QCOMPARE(distinct.size(), 1000);
    const QStringList parameters = Flickr::oauthParameters();
    // The number and the positions of these entries are relied on elsewhere: encodingAndKeys()
    // takes the first five of its list as the OAuth entries, and the loop above reads the nonce by
    // index.
    QCOMPARE(parameters.size(), 5);
    QCOMPARE(parameters.at(0), "oauth_consumer_key=" + QString::fromLatin1(kConsumerKey));
    QCOMPARE(parameters.at(2), QString("oauth_signature_method=HMAC-SHA1"));
    QCOMPARE(parameters.at(3), QString("oauth_timestamp=1700000002"));
    QCOMPARE(parameters.at(4), QString("oauth_version=1.0"));
}

// ---- replies

void TestFlickr::photosets()
{
    // Of the six elements only two have a photo count above zero, one written as a number and one
    // as the text "12". The counts 0, "abc" and -4 and the element that is no object are left out
    // without failing the whole list.
    mServer.setMethodResponse("flickr.photosets.getList",
                              FlickrStandInServer::json(R"({"stat":"ok","photosets":{"photoset":[
        {"id":"empty","photos":0,"title":{"_content":"Nothing"}},
        {"id":"72157-1","photos":1,"title":{"_content":"Trip"},"farm":66,"server":"65535","primary":"5150","secret":"ab12"},
        {"id":"letters","photos":"abc"},
        {"id":"72157-2","photos":"12","title":{"_content":"Home"},"farm":"1","server":"2","primary":"3","secret":"4"},
        {"id":"negative","photos":-4},
        "not an object"]}})"));
    QList<AlbumLink> albums;
    QCOMPARE(Flickr::instance()->albums(&albums), 0);
    QCOMPARE(mServer.signatureFailures(), 0);
    QCOMPARE(albums.size(), 2);
    const AlbumLink &trip = albums.at(0);
    QCOMPARE(trip.key, QString("72157-1"));
    QCOMPARE(trip.type, int(AlbumLink::Flickr));
    QCOMPARE(trip.lastUsedName, QString("Trip"));
    // The cover address is put together from four members of the set: farm 66, server 65535,
    // primary 5150 and secret ab12 give farm66, then /65535/ and 5150_ab12_t.jpg. The host's
    // remainder is not in the reply.
    QCOMPARE(trip.coverLink, QUrl("https://farm66.static.flickr-test.invalid/65535/5150_ab12_t.jpg"));
    QCOMPARE(trip.coverId, QString("5150"));
    QCOMPARE(trip.lastKnownSize, 1);
    QCOMPARE(trip.fileWatcherPath, QString());
    QCOMPARE(trip.nextPageUrl, QString());
    QCOMPARE(albums.at(1).key, QString("72157-2"));
    QCOMPARE(albums.at(1).lastKnownSize, 12);
    // Here the farm came as the text "1" and not as a number, and gives the same form of address.
    QCOMPARE(albums.at(1).coverLink, QUrl("https://farm1.static.flickr-test.invalid/2/3_4_t.jpg"));

    // a photoset that is no array lists nothing
    mServer.setMethodResponse(
        "flickr.photosets.getList",
        FlickrStandInServer::json(R"({"stat":"ok","photosets":{"photoset":{"id":"x"}}})"));
    // Emptied first, so that the check for an empty list speaks about this reply and not about the
    // two albums found before.
    albums.clear();
    // The id passed in goes into the request in place of the signed-in user's own id. The success
    // code shows that a member of the wrong type is not treated as a failed request.
    QCOMPARE(Flickr::instance()->albumsOfUser("other@N01", &albums), 0);
    QVERIFY(albums.isEmpty());
    QCOMPARE(QUrlQuery(mServer.requests().last().encodedQuery).queryItemValue("user_id", QUrl::FullyDecoded),
             QString("other@N01"));
}

void TestFlickr::photosetPages_data()
{
    QTest::addColumn<QString>("page");
    // A JSON value instead of a number, so that a row can choose the type the service sends as
    // well as the value.
    QTest::addColumn<QJsonValue>("pages");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("next");
    // An empty page asks for page 1. As 1 is below 3, the next page is 2.
    QTest::newRow("first page") << "" << QJsonValue(3) << "1"
                                << "2";
    QTest::newRow("a middle page") << "2" << QJsonValue(3) << "2"
                                   << "3";
    // On the last page the caller's text is not touched. "unchanged" is the value photosetPages()
    // puts there beforehand, not something the connector writes.
    QTest::newRow("the last page") << "3" << QJsonValue(3) << "3"
                                   << "unchanged";
    QTest::newRow("pages as text") << "1" << QJsonValue("2") << "1"
                                   << "2";
    // Text that is no number counts as no further pages, so paging ends here instead of going on
    // without a limit.
    QTest::newRow("pages not a number") << "1" << QJsonValue("abc") << "1"
                                        << "unchanged";
}

void TestFlickr::photosetPages()
{
    QFETCH(QString, page);
    QFETCH(QJsonValue, pages);
    QFETCH(QString, requested);
    QFETCH(QString, next);
    // The reply echoes the page that should have been requested, as the first row passes an empty
    // page but expects "1" on the wire.
    QJsonObject reply{
        {"stat", "ok"},
        {"photoset", QJsonObject{{"photo", QJsonArray()}, {"page", requested}, {"pages", pages}}}};
    mServer.setMethodResponse("flickr.photosets.getPhotos",
                              FlickrStandInServer::json(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    // A value the connector would not write itself. It tells "left alone" from "set to an empty
    // text".
    QString nextPage = "unchanged";
    QCOMPARE(Flickr::instance()->photosetPhotos("a&b=c", &nextPage, nullptr, page), 0);
    QCOMPARE(nextPage, next);
    QCOMPARE(mServer.signatureFailures(), 0);
    const QString query = mServer.requests().last().encodedQuery;
    const QUrlQuery items(query);
    QCOMPARE(items.queryItemValue("page"), requested);
    QCOMPARE(items.queryItemValue("per_page"), QString("100"));
    QCOMPARE(items.queryItemValue("media"), QString("photos"));
    // The names are sorted, which puts "extras" first. Its commas are sent as %2C, the same form
    // that goes into the signed text.
    QVERIFY(query.startsWith("extras=date_upload%2Cdate_taken%2Curl_s%2Curl_m%2Curl_o&"));
    // the id is one entry: its "&" and "=" are encoded, nothing else of the request changes
    QVERIFY(query.contains("&photoset_id=a%26b%3Dc&"));
}

void TestFlickr::photoRecords()
{
    // The three photos go from complete to nearly empty: the first mixes sizes as text and as a
    // fraction, the second has sizes out of range, the third has no usable size and no title.
    mServer.setMethodResponse("flickr.photosets.getPhotos",
                              FlickrStandInServer::json(R"({"stat":"ok","photoset":{
        "page":1,"pages":1,"photo":[
        {"id":"9001","title":"Dunes","datetaken":"2019-08-03 14:22:01","url_o":"https://live.invalid/9001_o.jpg",
         "url_s":"https://live.invalid/9001_s.jpg","width_o":"4000","height_o":3000.7,"url_m":"m","dateupload":"1"},
        {"id":"9002","title":"","width_o":"1e12","height_o":-5},
        {"id":"9003","width_o":"abc"}]}})"));
    QList<LinkInformation> links;
    // A null pointer for the next page is allowed when only the photos are wanted, just as
    // photosetPages() passes null for the list of links.
    QCOMPARE(Flickr::instance()->photosetPhotos("72157-1", nullptr, &links, QString()), 0);
    QCOMPARE(links.size(), 3);
    const LinkInformation &dunes = links.at(0);
    QCOMPARE(dunes.url, QUrl("https://live.invalid/9001_o.jpg"));
    QCOMPARE(dunes.thumbnailUrl, QUrl("https://live.invalid/9001_s.jpg"));
    QCOMPARE(dunes.sourceId, QString("9001"));
    QCOMPARE(dunes.name, QString("Dunes"));
    QCOMPARE(dunes.creationDate, QDateTime(QDate(2019, 8, 3), QTime(14, 22, 1)));
    // The width comes from the text "4000", and the height 3000.7 is cut to 3000, not rounded up
    // to 3001.
    QCOMPARE(dunes.size, QSize(4000, 3000));
    // The reply does contain "dateupload", yet it must not end up as the modification date.
    QVERIFY(!dunes.modificationDate.isValid());
    QCOMPARE(dunes.fileSize, qint64(0));
    QCOMPARE(dunes.albumKey, QString());
    QCOMPARE(dunes.secondaryId, QString());
    // 1e12 lies beyond the range of an int and -5 is negative. Both become 0, while the photo
    // itself stays in the list.
    QCOMPARE(links.at(1).size, QSize(0, 0));
    QCOMPARE(links.at(2).size, QSize(0, 0));
}

void TestFlickr::sizes_data()
{
    QTest::addColumn<QByteArray>("sizes");
    QTest::addColumn<QString>("source");
    // The label decides before the height: "Original" with 900 is taken although 1024 stands
    // before it and 2048 after it, so a later, taller entry must not replace it.
    QTest::newRow("original wins") << QByteArray(R"([{"label":"Large","height":1024,"source":"L"},
        {"label":"Original","height":900,"source":"O"},{"label":"Huge","height":2048,"source":"H"}])")
                                   << "O";
    QTest::newRow("original in any letter case")
        << QByteArray(R"([{"label":"Large","height":1024,"source":"L"},
        {"label":"oRIGINAL","height":"900","source":"O"}])")
        << "O";
    // The tallest height is the text "1024" between the numbers 240 and 500. Heights are compared
    // as numbers; compared as text, "500" would beat "1024".
    QTest::newRow("without original the tallest")
        << QByteArray(R"([{"label":"Small","height":240,"source":"S"},
        {"label":"Large","height":"1024","source":"L"},{"label":"Medium","height":500,"source":"M"}])")
        << "L";
    // At equal heights the later entry replaces the earlier one: "first" is taken at 800, then
    // "second" at 800, and 100 is too small to change that.
    QTest::newRow("the same height keeps the later")
        << QByteArray(R"([{"label":"A","height":800,"source":"first"},
        {"label":"B","height":800,"source":"second"},{"label":"C","height":100,"source":"C"}])")
        << "second";
    QTest::newRow("no sizes") << QByteArray("[]") << "";
}

void TestFlickr::sizes()
{
    QFETCH(QByteArray, sizes);
    QFETCH(QString, source);
    // The table holds only the inner array; this wraps it into a complete successful reply.
    mServer.setMethodResponse(
        "flickr.photos.getSizes",
        FlickrStandInServer::json("{\"stat\":\"ok\",\"sizes\":{\"size\":" + sizes + "}}"));
    QCOMPARE(Flickr::instance()->photoSourceUrl("9001"), source);
    QCOMPARE(QUrlQuery(mServer.requests().last().encodedQuery).queryItemValue("photo_id"), QString("9001"));

    // a failure gives an empty text
    mServer.setMethodResponse("flickr.photos.getSizes", FlickrStandInServer::json("{\"stat\":\"fail\"}"));
    QCOMPARE(Flickr::instance()->photoSourceUrl("9001"), QString());
}

void TestFlickr::results_data()
{
    QTest::addColumn<Response>("answer");
    QTest::addColumn<bool>("unreachable");
    // 1 stands for a readable reply whose "stat" is not exactly "ok", and the stored account is
    // then dropped. 2 stands for a request that brought no usable reply, which says nothing about
    // the account, so it is kept.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("accountKept");
    QTest::addColumn<QString>("logged");

    QTest::newRow("stat fail") << FlickrStandInServer::json("{\"stat\":\"fail\",\"code\":1}") << false << 1
                               << false << "";
    QTest::newRow("no stat") << FlickrStandInServer::json("{\"photosets\":{}}") << false << 1 << false << "";
    QTest::newRow("stat in another letter case")
        << FlickrStandInServer::json("{\"stat\":\"OK\"}") << false << 1 << false << "";
    QTest::newRow("not JSON") << Response(200, "jsonFlickrApi({})", "text/plain") << false << 2 << true
                              << "jsonFlickrApi({})";
    QTest::newRow("empty body") << Response(200, QByteArray(), "application/json") << false << 2 << true
                                << "";
    // The body alone would mean result 1 and the loss of the account. The HTTP status is judged
    // first, so a failing server does not sign the user out.
    QTest::newRow("HTTP error") << Response(500, "{\"stat\":\"fail\"}", "application/json") << false << 2
                                << true << "Flickr::execute - network error";
    // The answer is a mere filler, since the request goes to a port where nothing listens.
    QTest::newRow("network error") << Response() << true << 2 << true << "Flickr::execute - network error";
}

void TestFlickr::results()
{
    QFETCH(Response, answer);
    QFETCH(bool, unreachable);
    QFETCH(int, result);
    QFETCH(bool, accountKept);
    QFETCH(QString, logged);
    if (unreachable)
        QVERIFY(!useInstallationConfig(
                     mServer.installationLines(kConsumerKey, kConsumerSecret) +
                     "[hosts]\nflickrApiHost = 127.0.0.1:" + QByteArray::number(unusedLoopbackPort()) + "\n")
                     .isEmpty());
    mServer.setMethodResponse("flickr.photosets.getList", answer);
    SignalRecorder recorder;
    recorder.record("flickrTokenChanged", UserDefault::instance(), &UserDefault::flickrTokenChanged);
    LogCapture log;

    QList<AlbumLink> albums;
    const int code = Flickr::instance()->albums(&albums);
    // The normal hosts are restored before the first comparison. QCOMPARE leaves the function when
    // it fails, and the unreachable host would then stay in force for the tests that follow.
    if (unreachable)
        QVERIFY(!useInstallationConfig(mServer.installationLines(kConsumerKey, kConsumerSecret)).isEmpty());
    QCOMPARE(code, result);
    QCOMPARE(UserDefault::instance()->flickrToken(), accountKept ? kAccount : FlickrAccount());
    // No signal is expected in any row, including those in which the account has just been
    // removed.
    QVERIFY(recorder.names().isEmpty());
    // The row gives a part of the expected line; an empty text means that nothing is looked for.
    if (!logged.isEmpty())
        QVERIFY2(log.contains(logged, QtDebugMsg), qPrintable(log.texts().join('\n')));
    // The token is part of every request address, so logging a whole address on failure would
    // reveal it. Every captured line is checked, in every row.
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains(kAccount.oauthToken) && !line.contains(kAccount.oauthTokenSecret),
                 qPrintable(line));
}

// The refusal of the old account's token arrives after the user signed in again: the new
// account stays.
void TestFlickr::refusalAfterNewSignIn()
{
    // The refusal is held back for 400 ms and the new sign-in happens after 100 ms, so it falls
    // inside the running request. The timer can fire only because albums() lets this thread's
    // event loop run while it waits.
    Response answer = FlickrStandInServer::json("{\"stat\":\"fail\",\"code\":98}");
    answer.delayMs = 400;
    mServer.setMethodResponse("flickr.photosets.getList", answer);
    const FlickrAccount other{"72157-token-new", "secret-new", "67890@N00", "rover", "Robin Rover"};
    QTimer::singleShot(100, [other] { UserDefault::instance()->setFlickrToken(other, true); });
    QList<AlbumLink> albums;
    QCOMPARE(Flickr::instance()->albums(&albums), 1);
    // Result 1 normally clears the account, as results() shows. Here the stored account is no
    // longer the one the request was signed with, so the refusal must not touch it.
    QCOMPARE(UserDefault::instance()->flickrToken(), other);
}

void TestFlickr::withoutAccount()
{
    UserDefault::instance()->setFlickrToken(FlickrAccount(), true);
    mServer.tokenSecret.clear(); // the key ends in "&"
    mServer.setMethodResponse("flickr.photosets.getList", FlickrStandInServer::json("{\"stat\":\"fail\"}"));
    QList<AlbumLink> albums;
    QCOMPARE(Flickr::instance()->albums(&albums), 1);
    QCOMPARE(mServer.signatureFailures(), 0);
    const QUrlQuery items(mServer.requests().last().encodedQuery);
    QCOMPARE(items.queryItemValue("oauth_token"), QString());
    // queryItemValue() gives an empty text both for an empty and for an absent entry. This check
    // settles that the name is sent, with nothing after its "=".
    QVERIFY(items.hasQueryItem("oauth_token"));
    QCOMPARE(items.queryItemValue("user_id"), QString());
    // Even a 401 is reported as 2 and not as 1: the HTTP status makes it a failed transfer, and
    // the "{}" body is not consulted for "stat".
    mServer.setMethodResponse("flickr.photosets.getList", Response(401, "{}", "application/json"));
    QCOMPARE(Flickr::instance()->albums(&albums), 2);
}

void TestFlickr::errorTexts()
{
    QCOMPARE(Flickr::errorText(1), QString("You need to login to Flickr."));
    QVERIFY(Flickr::errorText(2).contains("Network problem"));
    // Only 1 and 2 have a text; success and an unknown code both give an empty one.
    QCOMPARE(Flickr::errorText(0), QString());
    QCOMPARE(Flickr::errorText(3), QString());
    PairTranslator translator;
    translator.map("QObject", "You need to login to Flickr.");
    translator.map("QObject", "A Network problem occured during requesting Flickr.");
    QCoreApplication::installTranslator(&translator);
    // The same code gave the English text a moment ago and now gives the marker, so the text is
    // looked up at each call and not kept from the first one.
    QCOMPARE(Flickr::errorText(1), PairTranslator::marker("QObject", "You need to login to Flickr."));
    QCOMPARE(Flickr::errorText(2),
             PairTranslator::marker("QObject", "A Network problem occured during requesting Flickr."));
    QCoreApplication::removeTranslator(&translator);
}

void TestFlickr::backgroundAlbumList()
{
    {
        FlickrAlbumsRunner runner(nullptr, FlickrAlbumsPayload());
        QVERIFY(!runner.runImmediately()); // waits in the first queue
        QVERIFY(!runner.usesPrivatePool());
    }
    mServer.setMethodResponse("flickr.photosets.getList",
                              FlickrStandInServer::json(R"({"stat":"ok","photosets":{
        "photoset":[{"id":"p1","photos":2,"title":{"_content":"One"}},{"id":"p2","photos":5}]}})"));
    AlbumReceiver receiver;
    Flickr::loadAlbums(nullptr,
                       FlickrAlbumsPayload(&receiver, SLOT(onFlickrAlbumsLoaded(FlickrAlbumsPayload))));
    QVERIFY(QTest::qWaitFor([&] { return !receiver.received.isEmpty(); }, 5000));
    // The waiting ends at the first result, so a length of exactly 1 shows that this load did not
    // deliver twice.
    QCOMPARE(receiver.received.size(), 1);
    QCOMPARE(receiver.received.first().result, 0);
    QCOMPARE(receiver.received.first().albums.size(), 2);
    QCOMPARE(receiver.received.first().albums.at(1).key, QString("p2"));

    mServer.setMethodResponse("flickr.photosets.getList", FlickrStandInServer::json("{\"stat\":\"fail\"}"));
    Flickr::loadAlbums(nullptr,
                       FlickrAlbumsPayload(&receiver, SLOT(onFlickrAlbumsLoaded(FlickrAlbumsPayload))));
    // The receiver is used again, so the second result is recognised by the length reaching 2 and
    // then read with last(). Failure is delivered like success, with code 1 and no albums, and a
    // receiver is not left waiting.
    QVERIFY(QTest::qWaitFor([&] { return receiver.received.size() == 2; }, 5000));
    QCOMPARE(receiver.received.last().result, 1);
    QVERIFY(receiver.received.last().albums.isEmpty());
}

VELMORA_TEST_MAIN(TestFlickr)
#include "tst_flickr.moc"
