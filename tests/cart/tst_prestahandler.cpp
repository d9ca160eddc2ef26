// The shop client against the scripted shop stand-in: the signed session request and its
// replies, the token refresh rule of every operation, each endpoint's request and the use of
// its reply, ids that must stay inside their path segment, refused host settings, concurrent
// refreshes on two workers, and that the log never holds a token, the secret or a storage grant.
// The operations run on worker threads, as in the program; the stand-in answers on this thread.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "ShopStandInServer.h"
#include "TestMain.h"

#include "cart/PrestaHandler.h"
#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/SyncRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace velmora::test;
using Operation = std::function<bool(PrestaHandler &)>;
using ShopOperation = ShopStandInServer::Operation;
// QTest::addColumn and QFETCH pass column values through Qt's meta type system, so the callback
// type and the shop's operation enum are declared to it before a data function uses them as
// columns.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ShopStandInServer::Operation)

namespace {

const QString kKeyId = QStringLiteral("3f2b6c1e-8a4d-4e7b-9c2f-1a5d6e7f8a9b");
const QString kSecret = QStringLiteral("Kq7Zt2Wm9Rv4Xb8Lp3Ns6Hd1Jf5Gc0Ya");
// HMAC-SHA256 with kSecret over the string to sign of a session opened on 2024-03-05 at
// 14:07:09, computed outside the program:
//   base64(hmac.new(secret, b"POST\n/shopapi/orvane/sessions\n\nx-date:2024-03-05T14:07:09\n\n"
//                           b"x-date\n" + sha256(b"").hexdigest(), sha256).digest())
const QByteArray kSessionSignature = "EE7e/tVAv8i3IQtccdEuLnb5VbOG/g8u9+oRqn3CQy4=";
// Tests that need no session put this token into the store and register it with acceptToken. The
// same text is spelled out in the "token" row of sessionReplies_data, so the two have to change
// together.
const QString kToken = QStringLiteral("tok-4711-endpoints");
const QString kBase = QString::fromLatin1(ShopStandInServer::kBasePath);

// Runs `work` on a thread of its own while this thread keeps answering through the stand-in. A
// plain thread: its start and join are visible to the thread sanitizer.
template <typename Work> auto onWorker(Work work) -> decltype(work())
{
    using Result = decltype(work());
    // Value-initialised, so the work's return type must be default constructible. The worker
    // writes it before setting `done`, and this thread reads it only after the join.
    Result result{};
    std::atomic<bool> done{false};
    std::thread thread([&] {
        result = work();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done.load(); }, 60000))
        qFatal("a shop operation did not end");
    thread.join();
    return result;
}

// An entry that already has a remote project, so addProjectToCart goes straight to
// carts/c1/projects/p1 without creating one first. The payload is what createProject is expected
// to send as its body, while quantity and shopTitle make up the body of the cart request.
PrestaHandler::CartEntry entryWithProject()
{
    PrestaHandler::CartEntry entry;
    entry.itemId = QStringLiteral("item-1");
    entry.productId = QStringLiteral("book_a4");
    entry.remoteProjectId = QStringLiteral("p1");
    entry.quantity = 3;
    entry.shopTitle = QStringLiteral("My -best- book-");
    entry.payload = {{QStringLiteral("family"), 7}, {QStringLiteral("name"), QStringLiteral("Book A4")}};
    entry.cartId = QStringLiteral("c1");
    return entry;
}

// Request bodies are compared byte for byte, so the expected text comes from the same indented
// JSON form. QJsonObject keeps its keys sorted, so the order in which a test lists the pairs does
// not matter.
QByteArray indented(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

class TestPrestaHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sessionIsSigned();
    void sessionWithAnotherSecretIsRefused();
    void sessionReplies_data();
    void sessionReplies();
    void refreshRule_data();
    void refreshRule();
    void endpoints_data();
    void endpoints();
    void createProjectReadsItsReply_data();
    void createProjectReadsItsReply();
    void addProjectCreatesTheProjectFirst();
    void uploadInfosComeWholeAndAreLoggedMasked();
    void idsStayInsideTheirSegment_data();
    void idsStayInsideTheirSegment();
    void hostSettingsWithMoreThanAHostAreRefused_data();
    void hostSettingsWithMoreThanAHostAreRefused();
    void replyBeyondTheBodyBound();
    void concurrentRefreshesBothSucceed();

private:
    void writeConfiguration(const QString &shopApiHost, const QString &secret = kSecret);
    QStringList linesSinceMark() const;
    // The token lives in the process-wide store, not in the handler, so a test can set it before a
    // handler exists and read it back after the worker has been joined.
    QString storedToken() const { return UserDefault::instance()->prestaToken(); }

    // Created in initTestCase and released in cleanupTestCase, so it also holds the lines of
    // earlier tests.
    std::unique_ptr<LogCapture> mWholeRun;
    // Index into the captured lines at which the current row begins. A test may move it forward to
    // leave out lines that its own setup caused.
    qsizetype mMark = 0;
    std::unique_ptr<ShopStandInServer> mShop;
};

void TestPrestaHandler::writeConfiguration(const QString &shopApiHost, const QString &secret)
{
    // A QVERIFY inside a helper returns from the helper only: a failure is recorded, but the
    // calling test goes on. The arg call with three strings replaces the markers in one pass, so a
    // percent sign inside a value is not taken for another marker.
    QVERIFY(
        !useInstallationConfig(QStringLiteral("[hosts]\nshopApiHost = %1\n[credentials]\nshopApiKeyId = %2\n"
                                              "shopSigningSecret = %3\n[network]\ntransferTimeoutMs = 3000")
                                   .arg(shopApiHost, kKeyId, secret)
                                   .toUtf8())
             .isEmpty());
}

QStringList TestPrestaHandler::linesSinceMark() const
{
    return mWholeRun->texts().mid(mMark);
}

void TestPrestaHandler::initTestCase()
{
    // The capture starts before the token store is first touched, so whatever the store logs on
    // creation is searched for secrets too.
    mWholeRun = std::make_unique<LogCapture>();
    UserDefault::instance(); // the store lives on this thread, as in the program
}

void TestPrestaHandler::init()
{
    mShop = std::make_unique<ShopStandInServer>(kKeyId, kSecret);
    QVERIFY(mShop->start());
    writeConfiguration(mShop->apiHost());
    // The store outlives a test, so a token left by the previous row would change which requests
    // the next one sends.
    UserDefault::instance()->setPrestaToken(QString());
    // Taken last, so lines logged by the setup above do not count as lines of the test.
    mMark = mWholeRun->texts().size();
}

void TestPrestaHandler::cleanup()
{
    // every line the handler writes names it
    for (const QString &line : linesSinceMark())
        QVERIFY2(line.startsWith(QLatin1String("PrestaHandler: ")), qPrintable(line));
    // A failed check leaves a test function early, so the fixed clock and the body limit are taken
    // back here and not at the end of the tests that set them. Left in place, they would reach
    // into the following rows.
    Clock::setCurrentDateTimeForTesting(std::nullopt);
    SyncRequest::setMaximumBodyBytesForTesting(std::nullopt);
    mShop.reset();
}

void TestPrestaHandler::cleanupTestCase()
{
    const QStringList lines = mWholeRun->texts();
    // Guards the search below against passing on an empty or broken capture, where no secret could
    // be found because nothing was recorded.
    QVERIFY(lines.size() > 50);
    const QStringList secrets = {kSecret, kToken, QStringLiteral("stand-in-token-"),
                                 QStringLiteral("stand-in-signature-"), QStringLiteral("stand-in-grant-")};
    for (const QString &line : lines)
        for (const QString &secret : secrets)
            QVERIFY2(!line.contains(secret), qPrintable(line));
    mWholeRun.reset();
}

void TestPrestaHandler::sessionIsSigned()
{
    // Fixes the time that goes into X-Date and into the signed text. kSessionSignature holds for
    // exactly this second.
    Clock::setCurrentDateTimeForTesting(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    PrestaHandler handler;
    QCOMPARE(handler.apiBaseUrl(), QStringLiteral("http://%1/shopapi/orvane/").arg(mShop->apiHost()));
    QVERIFY(onWorker([&] { return handler.requestSession(); }));
    QCOMPARE(mShop->requests().size(), 1);
    const StandInHttpServer::RecordedRequest session = mShop->requests().first();
    QCOMPARE(session.method, QByteArray("POST"));
    QCOMPARE(session.encodedPath, QStringLiteral("/shopapi/orvane/sessions"));
    QCOMPARE(session.body, QByteArray());
    // A session request has no body and no bearer token: it is authorised by its signature alone,
    // so neither of these headers may appear.
    QVERIFY(!session.hasHeader("Content-Type"));
    QVERIFY(!session.hasHeader("Authorization"));
    QCOMPARE(session.header("X-Date"), QByteArray("2024-03-05T14:07:09"));
    // Compared as a whole, so the order of the parts, the quotes and the separators are checked
    // along with the signature.
    QCOMPARE(session.header("X-Authorization"),
             "Signature ApiKey=\"" + kKeyId.toLatin1() +
                 "\", Algorithm=\"hmac-sha256\", SignedHeaders=\"x-date\", Signature=\"" + kSessionSignature +
                 "\"");
    QCOMPARE(mShop->refusedSignatures(), 0);
    QCOMPARE(storedToken(), QStringLiteral("stand-in-token-1"));
}

void TestPrestaHandler::sessionWithAnotherSecretIsRefused()
{
    writeConfiguration(mShop->apiHost(), QStringLiteral("Zz9Yy8Xx7Ww6Vv5Uu4Tt3Ss2Rr1Qq0Pp"));
    PrestaHandler handler;
    QVERIFY(!onWorker([&] { return handler.requestSession(); }));
    QCOMPARE(mShop->refusedSignatures(), 1);
    QCOMPARE(storedToken(), QString());
}

void TestPrestaHandler::sessionReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QStringList>("logged");
    const int none = int(ShopStandInServer::Fault::None);
    QTest::newRow("token") << QByteArray(R"({"data":{"token":"tok-4711-endpoints"}})") << none << true
                           << kToken
                           << QStringList{"PrestaHandler: Creating new Presta Token successfull..."};
    // Any reply that parses as JSON counts as success, even without a usable token: the stored
    // token is then overwritten with an empty one. A reply that cannot be parsed, or an error
    // status, returns false and leaves "previous" in the store.
    QTest::newRow("no token") << QByteArray(R"({"data":{}})") << none << true << QString()
                              << QStringList{"PrestaHandler: Creating new Presta Token successfull..."};
    QTest::newRow("data is a list") << QByteArray(R"({"data":["tok"]})") << none << true << QString()
                                    << QStringList{"PrestaHandler: Creating new Presta Token successfull..."};
    QTest::newRow("not JSON") << QByteArray() << int(ShopStandInServer::Fault::InvalidJson) << false
                              << QStringLiteral("previous")
                              << QStringList{"PrestaHandler: Cannot parse reponse from POST sessions"};
    // Two lines are expected here, first the body of the answer and then an error text. ERRORTEXT
    // marks a line whose ending is not fixed by the table; sessionReplies checks only its
    // beginning.
    QTest::newRow("500 with a body") << QByteArray() << int(ShopStandInServer::Fault::ServerError) << false
                                     << QStringLiteral("previous")
                                     << QStringList{
                                            QStringLiteral("PrestaHandler: Got error from API ") +
                                                ShopStandInServer::kServerErrorBody,
                                            QStringLiteral("PrestaHandler: Got error from API ERRORTEXT")};
}

void TestPrestaHandler::sessionReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, fault);
    QFETCH(QStringList, logged);
    // A known old value separates a token that was left alone from one that was cleared.
    UserDefault::instance()->setPrestaToken(QStringLiteral("previous"));
    if (!reply.isEmpty())
        mShop->setReplyBody(ShopOperation::Session, reply);
    mShop->setFault(ShopOperation::Session, ShopStandInServer::Fault(fault));
    PrestaHandler handler;
    QTEST(onWorker([&] { return handler.requestSession(); }), "result");
    QTEST(storedToken(), "token");

    const QStringList lines = linesSinceMark();
    QCOMPARE(lines.size(), logged.size());
    for (int i = 0; i < logged.size(); ++i) {
        if (logged.at(i).endsWith(QLatin1String("ERRORTEXT"))) {
            // ERRORTEXT has nine characters, so chopping nine leaves the fixed prefix. The line
            // must carry some text after it and differ from the line before, which shows that the
            // body was not simply logged twice. Reading line i - 1 requires that such an entry is
            // never the first of its row.
            const QString prefix = logged.at(i).chopped(9);
            QVERIFY2(lines.at(i).startsWith(prefix) && lines.at(i).size() > prefix.size() &&
                         lines.at(i) != lines.at(i - 1),
                     qPrintable(lines.at(i)));
        } else {
            QCOMPARE(lines.at(i), logged.at(i));
        }
    }
}

void TestPrestaHandler::refreshRule_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<ShopOperation>("shopOperation");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<bool>("result");

    // One entry per operation, crossed below with five scripts: five operations give 25 rows. The
    // route is the one the operation requests, without the base path.
    struct Row
    {
        const char *name;
        Operation operation;
        ShopOperation shopOperation;
        QString route;
    };
    const QList<Row> operations = {
        {"createProject",
         [](PrestaHandler &h) {
             // createProject takes the entry by reference and writes the shop's answer into it, so
             // each call works on its own copy.
             PrestaHandler::CartEntry e = entryWithProject();
             return h.createProject(e, false);
         },
         ShopOperation::CreateProject, "projects"},
        {"addProjectToCart",
         [](PrestaHandler &h) {
             PrestaHandler::CartEntry e = entryWithProject();
             return h.addProjectToCart(e, false);
         },
         ShopOperation::AddToCart, "carts/c1/projects/p1"},
        {"removeProjectFromCart", [](PrestaHandler &h) { return h.removeProjectFromCart("c1", "p1", false); },
         ShopOperation::RemoveFromCart, "carts/c1/projects/p1"},
        {"requestUploadInfos",
         [](PrestaHandler &h) {
             return !h.requestUploadInfos("p1", "abc", 10, false, "cover", false).isEmpty();
         },
         ShopOperation::FileInfos, "projects/p1/files"},
        {"markFileUploaded", [](PrestaHandler &h) { return h.markFileUploaded("p1", "f1", false, false); },
         ShopOperation::MarkFile, "projects/p1/files/f1"},
    };
    for (const Row &row : operations) {
        const QString r = row.route;
        const QString s = QStringLiteral("sessions");
        // The expected routes spell out the rule: the operation is tried, its refusal opens a
        // session, and the operation is sent once more with the new token. An empty store makes no
        // difference, the first try is sent all the same.
        QTest::addRow("%s: no token", row.name)
            << row.operation << row.shopOperation << "no token" << QStringList{r, s, r} << true;
        QTest::addRow("%s: token expired", row.name)
            << row.operation << row.shopOperation << "expired" << QStringList{r, s, r} << true;
        // A second refusal ends the operation: there is one repeat and no further session, so a
        // shop that refuses every token cannot cause an endless loop.
        QTest::addRow("%s: 401 after the session", row.name)
            << row.operation << row.shopOperation << "refuse every token" << QStringList{r, s, r} << false;
        // Without a new token the repeat is left out, so the routes end with the session.
        QTest::addRow("%s: the session fails", row.name)
            << row.operation << row.shopOperation << "session fails" << QStringList{r, s} << false;
        // Only a refused token leads to a refresh. A 404 fails at once, with a single request.
        QTest::addRow("%s: 404", row.name)
            << row.operation << row.shopOperation << "404" << QStringList{r} << false;
    }
}

void TestPrestaHandler::refreshRule()
{
    QFETCH(Operation, operation);
    QFETCH(ShopOperation, shopOperation);
    QFETCH(QString, script);
    // "expired" needs a token that the shop first accepted, so acceptToken has to run before
    // expireTokens below. "no token" has no branch, because init already leaves the store empty.
    if (script == QLatin1String("expired") || script == QLatin1String("404")) {
        UserDefault::instance()->setPrestaToken(kToken);
        mShop->acceptToken(kToken);
    }
    if (script == QLatin1String("expired"))
        mShop->expireTokens();
    if (script == QLatin1String("refuse every token"))
        mShop->setRefuseEveryToken(true);
    if (script == QLatin1String("session fails"))
        mShop->setFault(ShopOperation::Session, ShopStandInServer::Fault::ServerError);
    if (script == QLatin1String("404"))
        mShop->setFault(shopOperation, ShopStandInServer::Fault::NotFound);

    PrestaHandler handler;
    QTEST(onWorker([&] { return operation(handler); }), "result");
    QTEST(mShop->routes(), "routes");
    const int refreshFailures =
        linesSinceMark().count(QStringLiteral("PrestaHandler: Token refresh was not successful"));
    // The line belongs to the case where a session was opened and the repeat was refused again. A
    // session that itself fails does not log it.
    QCOMPARE(refreshFailures, script == QLatin1String("refuse every token") ? 1 : 0);
    // sessionCount counts sessions that were granted: with "session fails" the route is requested
    // but the count stays 0, and with "refuse every token" it is still 1.
    QCOMPARE(mShop->sessionCount(),
             (script == QLatin1String("404") || script == QLatin1String("session fails")) ? 0 : 1);
}

void TestPrestaHandler::endpoints_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    const QByteArray json = "application/json";
    QTest::newRow("createProject") << Operation([](PrestaHandler &h) {
        PrestaHandler::CartEntry e = entryWithProject();
        return h.createProject(e, false);
    }) << QByteArray("POST") << "projects"
                                   << json << indented({{"family", 7}, {"name", "Book A4"}});
    QTest::newRow("addProjectToCart") << Operation([](PrestaHandler &h) {
        PrestaHandler::CartEntry e = entryWithProject();
        return h.addProjectToCart(e, false);
    }) << QByteArray("PUT") << "carts/c1/projects/p1"
                                      << json << indented({{"quantity", 3}, {"name", "My -best- book-"}});
    // DELETE carries no body, so the expected content type is empty and endpoints checks that the
    // header is absent.
    QTest::newRow("removeProjectFromCart")
        << Operation([](PrestaHandler &h) { return h.removeProjectFromCart("c1", "p1", false); })
        << QByteArray("DELETE") << "carts/c1/projects/p1" << QByteArray() << QByteArray();
    const qint64 size = 1234567890123; // beyond 32 bits
    QTest::newRow("requestUploadInfos, order PDF") << Operation([size](PrestaHandler &h) {
        return !h.requestUploadInfos("p1", "0cc175b9c0f1b6a831c399e269772661", size, false, "cover", false)
                    .isEmpty();
    }) << QByteArray("POST") << "projects/p1/files" << json
                                                   << indented(
                                                          {{"checksum", "0cc175b9c0f1b6a831c399e269772661"},
                                                           {"size", size},
                                                           {"mime_type", "application/pdf"},
                                                           {"name", "cover.pdf"}});
    // The thumbnail flag changes three things at once: the last path segment, the MIME type and
    // the extension added to the name, so "cover" becomes "cover.png" and not "cover.pdf".
    QTest::newRow("requestUploadInfos, thumbnail")
        << Operation([](PrestaHandler &h) {
               return !h.requestUploadInfos("p1", "abc", 42, true, "cover", false).isEmpty();
           })
        << QByteArray("POST") << "projects/p1/thumbnails" << json
        << indented({{"checksum", "abc"}, {"size", 42}, {"mime_type", "image/png"}, {"name", "cover.png"}});
    QTest::newRow("markFileUploaded, order PDF")
        << Operation([](PrestaHandler &h) { return h.markFileUploaded("p1", "f1", false, false); })
        << QByteArray("PATCH") << "projects/p1/files/f1" << json << indented({{"uploaded", true}});
    // The thumbnail route ends without a file id: "f1" is passed in but does not appear in the
    // request.
    QTest::newRow("markFileUploaded, thumbnail")
        << Operation([](PrestaHandler &h) { return h.markFileUploaded("p1", "f1", true, false); })
        << QByteArray("PATCH") << "projects/p1/thumbnails" << json << indented({{"uploaded", true}});
}

void TestPrestaHandler::endpoints()
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, contentType);
    UserDefault::instance()->setPrestaToken(kToken);
    mShop->acceptToken(kToken);
    PrestaHandler handler;
    QVERIFY(onWorker([&] { return operation(handler); }));
    // With an accepted token in the store the operation is the only request, and no session is
    // opened ahead of it.
    QCOMPARE(mShop->requests().size(), 1);
    const StandInHttpServer::RecordedRequest request = mShop->requests().first();
    QTEST(request.method, "method");
    QTEST(ShopStandInServer::routeOf(request), "route");
    QCOMPARE(request.header("Content-Type"), contentType);
    QCOMPARE(request.hasHeader("Content-Type"), !contentType.isEmpty());
    QCOMPARE(request.header("Authorization"), "Bearer " + kToken.toLatin1());
    QTEST(request.body, "body");
}

void TestPrestaHandler::createProjectReadsItsReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("projectId");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("ordered");
    QTest::newRow("id and price") << QByteArray(R"({"data":{"id":"p1","price":12.5,"quantity":2}})") << true
                                  << "p1" << 12.5 << false;
    // Once the reply parses as JSON, the creation succeeds and the entry is updated. A missing or
    // oddly shaped field falls back to an empty id and a price of 0.
    QTest::newRow("data is a list") << QByteArray(R"({"data":[{"id":"p1"}]})") << true << "" << 0.0 << false;
    QTest::newRow("data is a number") << QByteArray(R"({"data":7})") << true << "" << 0.0 << false;
    // Types are not converted: the number 42 does not become the id "42", and the text "12.5" does
    // not become a price.
    QTest::newRow("id a number, price a text")
        << QByteArray(R"({"data":{"id":42,"price":"12.5"}})") << true << "" << 0.0 << false;
    QTest::newRow("no data") << QByteArray(R"({"result":"ok"})") << true << "" << 0.0 << false;
    // a creation without a readable answer fails at once and keeps the entry as it was
    QTest::newRow("not JSON") << QByteArray("<html>accepted</html>") << false << "" << 99.0 << true;
}

void TestPrestaHandler::createProjectReadsItsReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, result);
    UserDefault::instance()->setPrestaToken(kToken);
    mShop->acceptToken(kToken);
    mShop->setReplyBody(ShopOperation::CreateProject, reply);
    PrestaHandler handler;
    PrestaHandler::CartEntry entry = entryWithProject();
    // The id is emptied and the other two fields get values no successful row expects, so a field
    // that was written can be told from one left alone. For the reply that is not JSON, 99.0 and
    // true must survive.
    entry.remoteProjectId.clear();
    entry.ordered = true;
    entry.shopPrice = 99.0;
    QCOMPARE(onWorker([&] { return handler.createProject(entry, false); }), result);
    QTEST(entry.remoteProjectId, "projectId");
    QTEST(entry.shopPrice, "price");
    QTEST(entry.ordered, "ordered");
    const QStringList lines = linesSinceMark();
    QVERIFY(lines.contains(QStringLiteral("PrestaHandler: Create Project for book_a4")));
    QVERIFY(lines.contains(QStringLiteral("PrestaHandler: Got Project Infos")));
    // The parse error has to be logged exactly in the rows that fail, while the two lines above
    // are expected in every row, the unreadable reply included.
    QCOMPARE(lines.contains(QStringLiteral("PrestaHandler: Cannot parse response from POST Project")),
             !result);
}

void TestPrestaHandler::addProjectCreatesTheProjectFirst()
{
    UserDefault::instance()->setPrestaToken(kToken);
    mShop->acceptToken(kToken);
    // Fixes the id in the answer. The entry starts without one, so "p1" in the second route can
    // only come from this reply.
    mShop->setReplyBody(ShopOperation::CreateProject, R"({"data":{"id":"p1","price":12.5}})");
    PrestaHandler handler;
    PrestaHandler::CartEntry entry = entryWithProject();
    entry.remoteProjectId.clear();
    QVERIFY(onWorker([&] { return handler.addProjectToCart(entry, false); }));
    QCOMPARE(mShop->routes(), (QStringList{"projects", "carts/c1/projects/p1"}));
    QCOMPARE(mShop->requests().at(1).body, indented({{"quantity", 3}, {"name", "My -best- book-"}}));
    QCOMPARE(entry.remoteProjectId, QStringLiteral("p1"));
    QCOMPARE(entry.shopPrice, 12.5);
    QVERIFY(linesSinceMark().contains(QStringLiteral("PrestaHandler: Adding project p1 to cart c1")));

    // a failed creation puts nothing into the cart
    mShop->clearRequests();
    mShop->setFault(ShopOperation::CreateProject, ShopStandInServer::Fault::ServerError);
    // The first call filled the id in. Without clearing it, the second call would skip the
    // creation and never meet the server error.
    entry.remoteProjectId.clear();
    QVERIFY(!onWorker([&] { return handler.addProjectToCart(entry, false); }));
    QCOMPARE(mShop->routes(), QStringList{"projects"});
}

void TestPrestaHandler::uploadInfosComeWholeAndAreLoggedMasked()
{
    UserDefault::instance()->setPrestaToken(kToken);
    mShop->acceptToken(kToken);
    PrestaHandler handler;
    const QVariantMap infos =
        onWorker([&] { return handler.requestUploadInfos("p1", "abc", 10, false, "cover", false); });
    QCOMPARE(mShop->requests().size(), 1);
    const QVariantMap data = infos.value(QStringLiteral("data")).toMap();
    QCOMPARE(data.value(QStringLiteral("id")).toString(), QStringLiteral("f1"));
    // The caller needs the full address with its signature and the real grant header for the
    // upload, so the returned map is not masked. Only the logged copy is.
    QCOMPARE(data.value(QStringLiteral("url")).toString(),
             mShop->baseUrl() + QStringLiteral("/storage/f1?X-Signature=stand-in-signature-1&expires=60"));
    QCOMPARE(data.value(QStringLiteral("headers")).toMap(),
             (QVariantMap{{QStringLiteral("x-storage-grant"), QStringLiteral("stand-in-grant-1")}}));

    // The masked line keeps the keys, the file id and the path of the address. The whole query and
    // each header value are replaced by an ellipsis, so even the harmless "expires" does not show.
    const QString logged =
        QStringLiteral("PrestaHandler: Got Upload Infos {\"data\":{\"headers\":{\"x-storage-grant\":\"…\"},"
                       "\"id\":\"f1\",\"url\":\"%1/storage/f1?…\"}}")
            .arg(mShop->baseUrl());
    QVERIFY2(linesSinceMark().contains(logged), qPrintable(linesSinceMark().join('\n')));

    // a reply that is not JSON gives an empty map
    mShop->setFault(ShopOperation::ThumbnailInfos, ShopStandInServer::Fault::InvalidJson);
    QVERIFY(onWorker([&] {
                return handler.requestUploadInfos("p1", "abc", 10, true, "cover", false);
            }).isEmpty());
    QVERIFY(linesSinceMark().contains(
        QStringLiteral("PrestaHandler: Cannot parse response from POST CreateFile")));
}

void TestPrestaHandler::idsStayInsideTheirSegment_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("route");
    QTest::addColumn<ShopOperation>("shopOperation");
    // Captures both ids by value, because the returned operation is stored in the data table and
    // runs long after these parameters are gone.
    auto mark = [](const QString &project, const QString &file) {
        return Operation([=](PrestaHandler &h) { return h.markFileUploaded(project, file, false, false); });
    };
    QTest::newRow("slash") << mark("a/b", "f1") << "projects/a%2Fb/files/f1" << ShopOperation::MarkFile;
    QTest::newRow("query") << mark("p1", "x?y=1") << "projects/p1/files/x%3Fy%3D1" << ShopOperation::MarkFile;
    // The percent sign is encoded too: "%2e" is sent as "%252e", which decodes once to the literal
    // id and not to a dot.
    QTest::newRow("encoded dots") << mark("%2e%2e", "%2e%2e") << "projects/%252e%252e/files/%252e%252e"
                                  << ShopOperation::MarkFile;
    // The dots stay as they are while each slash becomes %2F, so the whole id remains one segment
    // and cannot lead to the sessions endpoint.
    QTest::newRow("steps up") << mark("p1", "../../../sessions")
                              << "projects/p1/files/..%2F..%2F..%2Fsessions" << ShopOperation::MarkFile;
    QTest::newRow("cart id") << Operation([](PrestaHandler &h) {
        return h.removeProjectFromCart("c1/../../x", "p1", false);
    }) << "carts/c1%2F..%2F..%2Fx/projects/p1"
                             << ShopOperation::RemoveFromCart;
    // a segment of dots only cannot be kept inside the path: nothing is sent
    QTest::newRow("dot-dot id") << mark("..", "f1") << QString() << ShopOperation::Unknown;
    QTest::newRow("dot id") << Operation([](PrestaHandler &h) {
        return !h.requestUploadInfos(".", "abc", 1, false, "cover", false).isEmpty();
    }) << QString() << ShopOperation::Unknown;
}

void TestPrestaHandler::idsStayInsideTheirSegment()
{
    QFETCH(Operation, operation);
    QFETCH(QString, route);
    QFETCH(ShopOperation, shopOperation);
    UserDefault::instance()->setPrestaToken(kToken);
    mShop->acceptToken(kToken);
    PrestaHandler handler;
    // An empty route stands for an id that must be refused, so the expected result follows from
    // the route column alone.
    QCOMPARE(onWorker([&] { return operation(handler); }), !route.isEmpty());
    if (route.isEmpty()) {
        // Zero requests also rules out a session: the id is turned down before anything goes to
        // the shop. The operation column is not read for these rows.
        QCOMPARE(mShop->requests().size(), 0);
        return;
    }
    QCOMPARE(mShop->requests().size(), 1);
    const StandInHttpServer::RecordedRequest request = mShop->requests().first();
    QCOMPARE(ShopStandInServer::routeOf(request), route);
    QCOMPARE(ShopStandInServer::operationOf(request), shopOperation);
}

void TestPrestaHandler::hostSettingsWithMoreThanAHostAreRefused_data()
{
    QTest::addColumn<QString>("host");
    // PORT is filled in by the test, because Qt Test runs the data function before init has
    // created the server for the row.
    QTest::newRow("scheme") << "http://127.0.0.1:PORT";
    QTest::newRow("path") << "127.0.0.1:PORT/other";
    QTest::newRow("space inside") << "127.0.0.1 :PORT";
    QTest::newRow("words") << "127.0.0.1:PORT evil";
}

void TestPrestaHandler::hostSettingsWithMoreThanAHostAreRefused()
{
    QFETCH(QString, host);
    writeConfiguration(host.replace(QLatin1String("PORT"), QString::number(mShop->port())));
    // A value with anything beyond host and port is dropped as a whole, not cut down to its valid
    // part.
    QCOMPARE(InstallationConfig::instance().shopApiHost(), QString());
    mMark = mWholeRun->texts().size(); // the configuration's own warning is not the handler's
    PrestaHandler handler;
    QVERIFY(!onWorker([&] { return handler.requestSession(); }));
    PrestaHandler::CartEntry entry = entryWithProject();
    QVERIFY(!onWorker([&] { return handler.createProject(entry, false); }));
    // The real port was put into each setting, so a handler that still used part of the value
    // would show up as a request here.
    QCOMPARE(mShop->requests().size(), 0);
}

void TestPrestaHandler::replyBeyondTheBodyBound()
{
    UserDefault::instance()->setPrestaToken(kToken);
    mShop->acceptToken(kToken);
    // The reply is valid JSON with a usable id, but its padding alone is 2000 bytes against the
    // limit of 1000 set below. The failure therefore comes from the size, and nothing of the reply
    // may reach the entry.
    mShop->setReplyBody(ShopOperation::CreateProject,
                        R"({"data":{"id":"p1","price":1,"padding":")" + QByteArray(2000, 'x') + "\"}}");
    SyncRequest::setMaximumBodyBytesForTesting(1000);
    PrestaHandler handler;
    PrestaHandler::CartEntry entry = entryWithProject();
    entry.remoteProjectId.clear();
    QVERIFY(!onWorker([&] { return handler.createProject(entry, false); }));
    QCOMPARE(entry.remoteProjectId, QString());
    QVERIFY(linesSinceMark().contains(
        QStringLiteral("PrestaHandler: Error while creating project The answer is larger than allowed")));
}

void TestPrestaHandler::concurrentRefreshesBothSucceed()
{
    // both first requests are refused together, so both workers open a session
    mShop->holdResponses(kBase + QStringLiteral("projects"), 2);
    PrestaHandler handler;
    PrestaHandler::CartEntry first = entryWithProject();
    // Both workers share one handler, but each has its own entry, because createProject writes
    // into it.
    PrestaHandler::CartEntry second = entryWithProject();
    bool firstResult = false;
    bool secondResult = false;
    std::atomic<int> done{0};
    std::thread a([&] {
        firstResult = handler.createProject(first, false);
        ++done;
    });
    std::thread b([&] {
        secondResult = handler.createProject(second, false);
        ++done;
    });
    QVERIFY(QTest::qWaitFor([&] { return done.load() == 2; }, 60000));
    a.join();
    b.join();
    QVERIFY(firstResult);
    QVERIFY(secondResult);
    QCOMPARE(mShop->sessionCount(), 2);
    QCOMPARE(mShop->routes().count(QStringLiteral("sessions")), 2);
    // Two refused first tries and two repeats, one pair for each worker.
    QCOMPARE(mShop->routes().count(QStringLiteral("projects")), 4);
    // Each creation gets an id of its own from the shop, so equal ids would mean that one worker
    // had received the other's reply.
    QVERIFY(first.remoteProjectId != second.remoteProjectId);
    // the last write wins; both tokens are valid for the shop
    QVERIFY(QStringList({"stand-in-token-1", "stand-in-token-2"}).contains(storedToken()));
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
VELMORA_TEST_MAIN(TestPrestaHandler)
#include "tst_prestahandler.moc"
