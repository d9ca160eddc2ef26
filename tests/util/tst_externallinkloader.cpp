// The link table against the loopback stand-in of the update server: the served tables and what
// `link` and `url` answer for them, failed and hostile downloads, the one `ready`, and the
// per-language pages that never create the loader.
#include "InstallationConfigFixture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/Storable.h"
#include "core/UserDefault.h"
#include "util/ExternalLinkLoader.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using namespace velmora::test;

namespace {

// Handed to useServiceHost with the address. The waits for `ready` allow five times this value,
// 4000 ms, so a download that has to run into its timeout still ends within the wait.
constexpr int kTimeoutMs = 800;
const QString kTablePath = QStringLiteral("/updates/externallinks.xml");

// QVERIFY returns from the function it stands in, so a failure here leaves this helper only: it is
// recorded, and the calling test runs on.
void useServer(const QString &baseUrl)
{
    QVERIFY(useServiceHost(baseUrl, kTimeoutMs));
}

// The language element is written DE while the tests ask for `de`, so the rows that expect this
// address also show that language names are matched without regard to case.
const QByteArray kFaq = R"(<links><e key="faq" available="1"><DE>https://h/de</DE></e></links>)";

} // namespace

// Each test function and each data row works with its own loader: `init` resets the address and
// the server, `cleanup` destroys the instance. The server itself is started once and shared.
class TestExternalLinkLoader : public QObject
{
    Q_OBJECT

    StandInHttpServer m_server;

    // Creates the loader and waits for `ready` (and a little longer, for a second one).
    ExternalLinkLoader *load(int *readyCount)
    {
        // The first `instance()` call creates the loader and starts the download, so the response
        // and the service host must be set before `load` is called.
        ExternalLinkLoader *loader = ExternalLinkLoader::instance();
        // Connecting after creation is early enough because `ready` comes from the event loop,
        // which does not run between these two lines.
        QSignalSpy ready(loader, &ExternalLinkLoader::ready);
        // A null result means that no `ready` came within 4000 ms. Callers check for it with
        // QVERIFY before they use the loader.
        if (!ready.wait(5 * kTimeoutMs))
            return nullptr;
        // The wait above ends at the first `ready`. The loop runs on for 50 ms so that a second
        // one would be counted and fail the comparison with 1.
        QTest::qWait(50);
        *readyCount = int(ready.count());
        return loader;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The tables under test hold their addresses mostly under `de`; `url` picks the address by
        // the user language.
        UserDefault::setUserLanguage(QStringLiteral("de"));
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("de"));
    }

    void init()
    {
        // A row of `unreachableServers` leaves the service host on another address, so each test
        // is first pointed back to the shared server.
        useServer(m_server.baseUrl());
        m_server.removeResponse(kTablePath);
        // The tests compare the number of recorded requests with 1 or 0, which holds only if those
        // of the previous row are gone.
        m_server.clearRequests();
    }

    // Runs after a failed test too. Without it the next `load` would get the old loader, whose
    // `ready` has already been emitted, and would wait in vain.
    void cleanup() { ExternalLinkLoader::destroyInstanceForTesting(); }

    void servedTables_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QUrl>("url");

        const QUrl german("https://h/de");
        QTest::newRow("available") << 200 << kFaq << true << german;
        // The quoted 1 occurs once in kFaq, so the replacement touches the `available` value
        // alone. It works in place, hence the copy of the constant.
        QTest::newRow("available 0") << 200 << QByteArray(kFaq).replace("\"1\"", "\"0\"") << false << QUrl();
        // The value 1 switches an entry on; the word `true` does not.
        QTest::newRow("available true")
            << 200 << QByteArray(kFaq).replace("\"1\"", "\"true\"") << false << QUrl();
        QTest::newRow("no available attribute")
            << 200 << QByteArray(R"(<links><e key="faq"><de>https://h/de</de></e></links>)") << false
            << QUrl();
        // The second entry sits in an element called `f`: entries are told apart by their `key`
        // attribute, not by the element name, and a repeated key takes the later address.
        QTest::newRow("second entry wins")
            << 200
            << QByteArray(R"(<l><e key="faq" available="1"><de>https://h/first</de></e>)"
                          R"(<f key="faq" available="1"><de>https://h/second</de></f></l>)")
            << true << QUrl("https://h/second");
        // `de` and `De` are the same language once the case is dropped, so the address read last
        // replaces the first.
        QTest::newRow("later language element wins")
            << 200
            << QByteArray(R"(<l><e key="faq" available="1"><de>https://h/a</de><De>https://h/b</De></e></l>)")
            << true << QUrl("https://h/b");
        // A later entry that is switched off also takes away the earlier one with its key; the
        // first address does not come back.
        QTest::newRow("second entry switched off")
            << 200
            << QByteArray(R"(<l><e key="faq" available="1"><de>https://h/first</de></e>)"
                          R"(<e key="faq" available="0"><de>https://h/second</de></e></l>)")
            << false << QUrl();
        // The entry itself is linked, yet `url` stays empty: neither the French nor the English
        // address is used for a missing German one.
        QTest::newRow("no address in the language")
            << 200
            << QByteArray(
                   R"(<l><e key="faq" available="1"><fr>https://h/fr</fr><en>https://h/en</en></e></l>)")
            << true << QUrl();
        // Well-formed XML, but the reader wants the root element at the very start, so a
        // declaration or a comment ahead of it leaves the table empty.
        QTest::newRow("declaration before the root")
            << 200 << "<?xml version=\"1.0\"?>" + kFaq << false << QUrl();
        QTest::newRow("comment before the root") << 200 << "<!-- links -->" + kFaq << false << QUrl();
        QTest::newRow("not XML") << 200 << QByteArray("<links><e key=\"faq\"") << false << QUrl();
        // The body is a good table in this row and the next, so the status alone must cause the
        // refusal.
        QTest::newRow("error status") << 404 << kFaq << false << QUrl();
        QTest::newRow("server error") << 500 << kFaq << false << QUrl();
        // White space after the root is legal XML and the table in front of it is good, so what is
        // wrong here is the size: the limit plus the length of kFaq.
        QTest::newRow("oversized") << 200 << kFaq + QByteArray(ExternalLinkLoader::MaximumTableBytes, ' ')
                                   << false << QUrl();
        // The address comes before the nested elements and would already have been read when the
        // depth is exceeded. The expected empty result shows that such a table is dropped whole,
        // not kept up to that point.
        QByteArray deep = "<links><e key=\"faq\" available=\"1\"><de>https://h/de</de>";
        for (int i = 0; i < Storable::MaximumNestingDepth; ++i)
            deep += "<x>";
        for (int i = 0; i < Storable::MaximumNestingDepth; ++i)
            deep += "</x>";
        QTest::newRow("nested too deep") << 200 << deep + "</e></links>" << false << QUrl();
    }

    void servedTables()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, table);
        QFETCH(bool, linked);
        QFETCH(QUrl, url);

        m_server.setResponse(kTablePath, status, table);
        int readyCount = 0;
        ExternalLinkLoader *loader = load(&readyCount);
        QVERIFY(loader);
        QCOMPARE(readyCount, 1);
        // One request per loader: a failed or refused download is not tried again.
        QCOMPARE(m_server.requestsFor(kTablePath).size(), 1);
        const ExternalLink faq = loader->link("faq");
        // A key that is not linked is answered with an entry whose own key is empty, which is how
        // callers tell it from a stored one.
        QCOMPARE(faq.key.isEmpty(), !linked);
        QCOMPARE(faq.available, linked);
        QCOMPARE(loader->url("faq"), url);
        QVERIFY(loader->link("other").key.isEmpty());
    }

    void unreachableServers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("refused connection") << 0;
        QTest::newRow("never answering") << 1;
        QTest::newRow("address not requested") << 2;
    }

    void unreachableServers()
    {
        QFETCH(int, kind);

        // Declared outside the branches so that it keeps its connection open until the end of the
        // test and can be asked for its count there.
        StalledTcpServer stalled;
        if (kind == 0) {
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort()));
        } else if (kind == 1) {
            // This server takes the connection and sends nothing, so `ready` can come only once
            // the loader gives up waiting.
            QVERIFY(stalled.start());
            useServer(stalled.url("").toString());
        } else {
            // An address reserved for documentation. It is plain http to another computer, which
            // the loader does not request, but `ready` must come all the same.
            useServer(QStringLiteral("http://192.0.2.1"));
        }
        int readyCount = 0;
        ExternalLinkLoader *loader = load(&readyCount);
        QVERIFY(loader);
        QCOMPARE(readyCount, 1);
        QVERIFY(loader->link("faq").key.isEmpty());
        if (kind == 1)
            QCOMPARE(stalled.connectionCount(), 1);
    }

    void nothingIsLinkedBeforeReady()
    {
        m_server.setResponse(kTablePath, {200, kFaq, "application/xml", 300, {}});
        ExternalLinkLoader *loader = ExternalLinkLoader::instance();
        QSignalSpy ready(loader, &ExternalLinkLoader::ready);
        // No event loop has run since the loader was created, so the answer cannot have arrived.
        // Both look-ups must give empty values instead of blocking.
        QVERIFY(loader->link("faq").key.isEmpty());
        QVERIFY(loader->url("faq").isEmpty());
        QVERIFY(ready.wait(5 * kTimeoutMs));
        QCOMPARE(loader->url("faq"), QUrl("https://h/de"));
    }

    void userLanguageIsTakenInLowerCase()
    {
        m_server.setResponse(kTablePath, 200, kFaq);
        int readyCount = 0;
        ExternalLinkLoader *loader = load(&readyCount);
        QVERIFY(loader);
        // The language is read at each `url` call, not when the table is loaded: the same loader
        // answers for `DE`, and below for `fr`, without another download.
        UserDefault::setUserLanguage(QStringLiteral("DE"));
        QCOMPARE(loader->url("faq"), QUrl("https://h/de"));
        UserDefault::setUserLanguage(QStringLiteral("fr"));
        QVERIFY(loader->url("faq").isEmpty());
        // Neither `init` nor `cleanup` sets the user language, so it is put back here for the
        // tests that follow.
        UserDefault::setUserLanguage(QStringLiteral("de"));
    }

    void pagesUseTheTableButNeverCreateTheLoader()
    {
        m_server.setResponse(
            kTablePath, 200,
            R"(<l><e key="faq" available="1"><de>https://127.0.0.1:1/faq-de</de></e>)"
            R"(<e key="contact" available="1"><fr>https://127.0.0.1:1/contact-fr</fr></e></l>)");
        // Holds because `cleanup` destroyed the loader of the test before. Asking a page for its
        // address must not create one, nor send a request.
        QVERIFY(!ExternalLinkLoader::hasInstance());
        const QUrl builtInFaq = faqUrl();
        QVERIFY(!ExternalLinkLoader::hasInstance());
        QVERIFY(m_server.requests().isEmpty());

        int readyCount = 0;
        QVERIFY(load(&readyCount));
        QCOMPARE(faqUrl(), QUrl("https://127.0.0.1:1/faq-de"));
        // Makes sure that the built-in address differs from the table's; otherwise the comparison
        // above would prove nothing.
        QVERIFY(faqUrl() != builtInFaq);
        // The page's own built-in address stands in for a language the table lacks.
        const QUrl contact = contactUrl();
        // Without a loader the page has just its built-in address. The equal result shows that
        // `contact`, which the table offers in French only, was that address too.
        ExternalLinkLoader::destroyInstanceForTesting();
        QCOMPARE(contactUrl(), contact);
    }

    void hostileEntriesAreStoredAsRead()
    {
        QByteArray languages;
        // Builds 5000 different language elements, l0 to l4999, in a single entry; none may be
        // lost or merged.
        for (int i = 0; i < 5000; ++i)
            languages += "<l" + QByteArray::number(i) + ">https://h/" + QByteArray::number(i) + "</l" +
                         QByteArray::number(i) + ">";
        // The bytes ff and fe are not valid UTF-8, and c3 starts a two-byte sequence that 28, an
        // opening bracket, cannot continue. Each stray byte is read as the replacement character
        // U+FFFD, and the bracket stays.
        const QByteArray table = "<l><e key=\"many\" available=\"1\">" + languages +
                                 "</e><e key=\"with spaces\" available=\"1\"><de>::not a url\xff\xfe</de></e>"
                                 "<e key=\"\xc3\x28\" available=\"1\"><de>javascript:alert(1)</de></e></l>";
        m_server.setResponse(kTablePath, 200, table);
        int readyCount = 0;
        ExternalLinkLoader *loader = load(&readyCount);
        QVERIFY(loader);
        QCOMPARE(loader->link("many").urls.size(), 5000);
        QCOMPARE(loader->link("with spaces").key, QStringLiteral("with spaces"));
        QCOMPARE(loader->url("with spaces"),
                 QUrl(QString::fromUtf8("::not a url\xef\xbf\xbd\xef\xbf\xbd"), QUrl::TolerantMode));
        // The loader does not sort out schemes: a javascript address comes back as stored.
        // ExternalUrl refuses it when it is to be opened.
        QCOMPARE(loader->url(QString::fromUtf8("\xef\xbf\xbd(")).scheme(), QStringLiteral("javascript"));
    }
};

VELMORA_TEST_MAIN(TestExternalLinkLoader)
#include "tst_externallinkloader.moc"
