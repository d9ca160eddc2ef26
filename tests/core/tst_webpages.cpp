// The per-language web pages: the built-in pages of every language without a link table, the
// link table's addresses where a loaded table lists them (openable web addresses only), and the
// local upload page with its German fallback and safe language codes.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "util/ExternalLinkLoader.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <type_traits>

using namespace velmora::test;

// Pages given as addresses and pages given as text.
static_assert(std::is_same_v<decltype(contactUrl()), QUrl>);
static_assert(std::is_same_v<decltype(faqUrl()), QUrl>);
static_assert(std::is_same_v<decltype(faqSidebarUrl()), QUrl>);
static_assert(std::is_same_v<decltype(uploadWebViewUrl()), QUrl>);
// decltype does not call the functions, so these checks cost nothing at run time. The pages
// returned as QString go into pages() as they are, those returned as QUrl by way of toString().
static_assert(std::is_same_v<decltype(dataProtectionUrl()), QString>);
static_assert(std::is_same_v<decltype(tutorialsUrl()), QString>);
static_assert(std::is_same_v<decltype(tutorialsSidebarUrl()), QString>);
static_assert(std::is_same_v<decltype(downloadPageUrl()), QString>);
static_assert(std::is_same_v<decltype(fullNewsPageUrl()), QString>);
static_assert(std::is_same_v<decltype(uploadNewsPageUrl()), QString>);

namespace {

// A page function with its result as text.
using PageFunction = std::function<QString()>;

// One row of the page table: how to ask for a page and what to expect. The three language fields
// hold the path for "de", for "fr" and for every other code.
struct Page
{
    const char *name;
    PageFunction function;
    const char *linkKey; // empty: the page has no link-table entry
    bool onShopSite;     // joined to shopWebSiteUrl, otherwise to the update base
    const char *german;
    const char *french;
    const char *other;
};

const QList<Page> &pages()
{
    // The lambdas call the page functions only when a test runs them, so the result follows the
    // language and links set at that moment. Shop paths start with a slash and update paths do
    // not, since builtIn() joins base and path without adding one.
    static const QList<Page> all = {
        {"contactUrl", [] { return contactUrl().toString(); }, "contact", true, "/kontakt", "/fr/contact",
         "/en/contact"},
        {"dataProtectionUrl", [] { return dataProtectionUrl(); }, "data_protection", true,
         "/agbs-datenschutz", "/fr/cgv-protection-des-donnees", "/en/gtc-privacy-policy"},
        {"faqUrl", [] { return faqUrl().toString(); }, "faq", true, "/de/faqs", "/fr/faqs", "/en/faqs"},
        {"faqSidebarUrl", [] { return faqSidebarUrl().toString(); }, "faq_sidebar", true, "/de/faqs",
         "/fr/faqs", "/en/faqs"},
        {"tutorialsUrl", [] { return tutorialsUrl(); }, "tutorials_top_navigation", true, "/tutorials",
         "/fr/tutorials", "/en/tutorials"},
        {"tutorialsSidebarUrl", [] { return tutorialsSidebarUrl(); }, "tutorials_sidebar", true, "/tutorials",
         "/fr/tutorials", "/en/tutorials"},
        {"downloadPageUrl", [] { return downloadPageUrl(); }, "", true, "/de/downloads", "/fr/downloads",
         "/en/downloads"},
        {"fullNewsPageUrl", [] { return fullNewsPageUrl(); }, "", false, "newspage_full/newspage_de.html",
         "newspage_full/newspage_fr.html", "newspage_full/newspage_en.html"},
        {"uploadNewsPageUrl", [] { return uploadNewsPageUrl(); }, "", false,
         "newspage_upload/newspage_upload_de.html", "newspage_upload/newspage_upload_fr.html",
         "newspage_upload/newspage_upload_en.html"},
    };
    return all;
}

// Gives the expected built-in address. The code is compared exactly, so "it" gets the English
// page, and so would "DE".
QString builtIn(const Page &page, const QString &code)
{
    const QString base = page.onShopSite ? shopWebSiteUrl() : updateServerBaseUrl();
    if (code == QLatin1String("de"))
        return base + page.german;
    if (code == QLatin1String("fr"))
        return base + page.french;
    return base + page.other;
}

ExternalLink entry(const QString &key, const QHash<QString, QUrl> &urls, bool available = true)
{
    ExternalLink link;
    link.key = key;
    link.urls = urls;
    link.available = available;
    return link;
}

// The path under the resources folder in use, so a test sets VELMORA_RESOURCES_DIR before it calls
// this.
QString uploadPage(const QString &code)
{
    return webViewsDirectory() + "upload/home/index_" + code + ".html";
}

} // namespace

// Both types are stored in data columns and therefore need a meta type, declared at global scope.
Q_DECLARE_METATYPE(PageFunction)
Q_DECLARE_METATYPE(ExternalLink)

class TestWebPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void builtInPages_data();
    void builtInPages();
    void noLoaderIsCreated();

    void linkTableAddressWins_data();
    void linkTableAddressWins();
    void entriesThatDoNotApply_data();
    void entriesThatDoNotApply();
    void faqPagesAskTheirOwnKeys();
    void codeCaseInLookupAndChoice();
    void addressesThatAreNotTaken_data();
    void addressesThatAreNotTaken();
    void linkEntries();

    void uploadPageOfTheLanguage_data();
    void uploadPageOfTheLanguage();
    void uploadPageFallsBackToGerman_data();
    void uploadPageFallsBackToGerman();
    void uploadPageCodeMustBeTwoLetters_data();
    void uploadPageCodeMustBeTwoLetters();
    void uploadPageCodeDoesNotLeaveTheFolder();

private:
    // An empty folder that init() sets as the resources folder, so that no upload page is found
    // unless a test supplies one.
    QTemporaryDir mProgram;
};

// Qt Test runs this before each test function and each data row. Language, links and resources
// folder are global to the process, and without this reset a row would inherit them from the one
// before.
void TestWebPages::init()
{
    ExternalLinkLoader::destroyInstanceForTesting();
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("de"));
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(mProgram.path()));
}

void TestWebPages::cleanup()
{
    ExternalLinkLoader::destroyInstanceForTesting();
}

void TestWebPages::builtInPages_data()
{
    QTest::addColumn<PageFunction>("function");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    for (const Page &page : pages()) {
        // "it" stands for a language without a page of its own. Nine pages in three languages make
        // 27 rows.
        for (const char *code : {"de", "fr", "it"})
            QTest::addRow("%s %s", page.name, code) << page.function << code << builtIn(page, code);
    }
}

void TestWebPages::builtInPages()
{
    QFETCH(PageFunction, function);
    QFETCH(QString, code);
    QFETCH(QString, expected);

    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    QCOMPARE(function(), expected);
}

// Asking for a page must not bring the link loader into being as a side effect. init() has removed
// any earlier instance, so one found here was made by a page function.
void TestWebPages::noLoaderIsCreated()
{
    for (const Page &page : pages()) {
        QCOMPARE(page.function(), builtIn(page, "de"));
        QVERIFY(!ExternalLinkLoader::hasInstance());
    }
}

void TestWebPages::linkTableAddressWins_data()
{
    QTest::addColumn<PageFunction>("function");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code");

    for (const Page &page : pages()) {
        // Three pages have no link key and are left out, which leaves six pages in three
        // languages.
        if (*page.linkKey == '\0')
            continue;
        for (const char *code : {"de", "fr", "it"})
            QTest::addRow("%s %s", page.name, code) << page.function << page.linkKey << code;
    }
}

void TestWebPages::linkTableAddressWins()
{
    QFETCH(PageFunction, function);
    QFETCH(QString, key);
    QFETCH(QString, code);

    const QUrl linked("https://127.0.0.1:1/linked/" + key + "/" + code);
    // The second address, under "xx", is a decoy: the page must pick by language code and not take
    // any address it finds. For "it" the link wins too, although there is no built-in Italian
    // page.
    ExternalLinkLoader::setLinksForTesting(
        {entry(key, {{code, linked}, {"xx", QUrl("https://127.0.0.1:1/other")}})});
    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    QCOMPARE(function(), linked.toString());
}

void TestWebPages::entriesThatDoNotApply_data()
{
    QTest::addColumn<PageFunction>("function");
    QTest::addColumn<ExternalLink>("link");
    QTest::addColumn<QString>("expected");

    const QUrl linked("https://127.0.0.1:1/linked");
    // Pages without a link key take part as well. Their entries get an empty key, which must not
    // be mistaken for a match.
    for (const Page &page : pages()) {
        const QString key = QString::fromLatin1(page.linkKey);
        // With German set and only French and English linked, the built-in German page is
        // expected; the link table does not fall back to another language.
        QTest::addRow("%s lacks the language", page.name)
            << page.function << entry(key, {{"fr", linked}, {"en", linked}}) << builtIn(page, "de");
        QTest::addRow("%s unavailable", page.name)
            << page.function << entry(key, {{"de", linked}}, false) << builtIn(page, "de");
        // The added "_x" shows that keys are compared whole and not by their beginning.
        QTest::addRow("%s other key", page.name)
            << page.function << entry(key + "_x", {{"de", linked}}) << builtIn(page, "de");
    }
}

void TestWebPages::entriesThatDoNotApply()
{
    QFETCH(PageFunction, function);
    QFETCH(ExternalLink, link);
    QFETCH(QString, expected);

    ExternalLinkLoader::setLinksForTesting({link});
    QCOMPARE(function(), expected);
}

// Both pages share the same built-in address, so a mix-up of their keys would go unnoticed without
// links. Here one key is filled at a time, and the other page must keep its built-in address.
void TestWebPages::faqPagesAskTheirOwnKeys()
{
    const QUrl menu("https://127.0.0.1:1/faq-menu");
    const QUrl sideBar("https://127.0.0.1:1/faq-side-bar");
    ExternalLinkLoader::setLinksForTesting({entry("faq", {{"de", menu}})});
    QCOMPARE(faqUrl(), menu);
    QCOMPARE(faqSidebarUrl(), QUrl(shopWebSiteUrl() + "/de/faqs"));

    ExternalLinkLoader::setLinksForTesting({entry("faq_sidebar", {{"de", sideBar}})});
    QCOMPARE(faqUrl(), QUrl(shopWebSiteUrl() + "/de/faqs"));
    QCOMPARE(faqSidebarUrl(), sideBar);
}

void TestWebPages::codeCaseInLookupAndChoice()
{
    // The table is asked in lower case; the built-in choice compares the code as it is.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("DE"));
    const QUrl linked("https://127.0.0.1:1/kontakt-de");
    ExternalLinkLoader::setLinksForTesting({entry("contact", {{"de", linked}})});
    QCOMPARE(contactUrl(), linked);
    // "DE" is not equal to "de" in the built-in choice, so these pages come out in English
    // although the link lookup above finds the German entry.
    QCOMPARE(dataProtectionUrl(), shopWebSiteUrl() + "/en/gtc-privacy-policy");
    QCOMPARE(downloadPageUrl(), shopWebSiteUrl() + "/en/downloads");

    // The other way round: a code in capitals in the table is found too, so case does not matter
    // on either side of the lookup.
    ExternalLinkLoader::setLinksForTesting({entry("contact", {{"DE", linked}})});
    QCOMPARE(contactUrl(), linked);
}

// An address is taken if it is https with a host, or plain http to this machine. All others must
// lead to the built-in page.
void TestWebPages::addressesThatAreNotTaken_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");

    QTest::newRow("https") << "https://127.0.0.1:1/contact" << true;
    QTest::newRow("http to loopback") << "http://127.0.0.1:1/contact" << true;
    QTest::newRow("http to localhost") << "http://localhost:1/contact" << true;
    QTest::newRow("http to IPv6 loopback") << "http://[::1]:1/contact" << true;
    QTest::newRow("http elsewhere") << "http://192.0.2.1/contact" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("own scheme") << "tavi://x" << false;
    QTest::newRow("relative path") << "/en/contact" << false;
    QTest::newRow("relative file") << "contact.html" << false;
    // The scheme is right, but without slashes the rest is a path and the host is empty.
    QTest::newRow("https without host") << "https:contact" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWebPages::addressesThatAreNotTaken()
{
    QFETCH(QString, address);
    QFETCH(bool, taken);

    const QUrl url(address);
    QList<ExternalLink> links;
    // The same address is put under every link key at once, so one row checks the rule for all
    // pages that use the table.
    for (const Page &page : pages()) {
        if (*page.linkKey != '\0')
            links.append(entry(page.linkKey, {{"de", url}}));
    }
    ExternalLinkLoader::setLinksForTesting(links);
    for (const Page &page : pages()) {
        if (*page.linkKey == '\0')
            continue;
        QCOMPARE(page.function(), taken ? url.toString() : builtIn(page, "de"));
    }
}

// Checks the loader itself: a lookup that finds nothing gives an entry with an empty key, which
// callers can test for.
void TestWebPages::linkEntries()
{
    QVERIFY(!ExternalLinkLoader::hasInstance());
    ExternalLinkLoader *loader = ExternalLinkLoader::instance();
    QVERIFY(ExternalLinkLoader::hasInstance());
    QCOMPARE(ExternalLinkLoader::instance(), loader);
    QVERIFY(loader->link("contact").key.isEmpty());

    const QUrl first("https://127.0.0.1:1/first");
    const QUrl second("https://127.0.0.1:1/second");
    // The key "faq" appears twice. The later entry replaces the earlier one, so only the second
    // address is left.
    ExternalLinkLoader::setLinksForTesting({entry("faq", {{"de", first}}),
                                            entry("off", {{"de", first}}, false),
                                            entry("faq", {{"de", second}})});
    // The loader pointer from above is still used here, so setting the links has to fill the
    // existing instance and not create a new one.
    const ExternalLink faq = loader->link("faq");
    QCOMPARE(faq.key, QStringLiteral("faq"));
    QVERIFY(faq.available);
    QCOMPARE(faq.urls, (QHash<QString, QUrl>{{"de", second}}));

    // An entry marked as unavailable is answered like an unknown key: even its key and addresses
    // are withheld.
    const ExternalLink off = loader->link("off");
    QVERIFY(off.key.isEmpty());
    QVERIFY(off.urls.isEmpty());
    QVERIFY(!off.available);
    // Unlike language codes, link keys are case-sensitive.
    QVERIFY(loader->link("FAQ").key.isEmpty());
}

void TestWebPages::uploadPageOfTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"de", "en", "fr"})
        QTest::newRow(code) << code;
}

void TestWebPages::uploadPageOfTheLanguage()
{
    QFETCH(QString, code);

    // the pages staged beside the program
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    // The capture starts before the page is asked for, so that a message about a missing page
    // cannot slip past.
    const LogCapture log;
    const QUrl url = uploadWebViewUrl();
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), uploadPage(code));
    QVERIFY(QFileInfo(url.toLocalFile()).isFile());
    QVERIFY(!log.contains("upload webview not found"));
}

// The fallback address is the German page whether or not that file exists, as the second row
// shows; the function does not return an empty address.
void TestWebPages::uploadPageFallsBackToGerman_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("germanPageExists");

    QTest::newRow("fr, German page there") << "fr" << true;
    QTest::newRow("fr, no page at all") << "fr" << false;
    QTest::newRow("it, German page there") << "it" << true;
}

void TestWebPages::uploadPageFallsBackToGerman()
{
    QFETCH(QString, code);
    QFETCH(bool, germanPageExists);

    QTemporaryDir program;
    QVERIFY(program.isValid());
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(program.path()));
    // Only the existence of the file matters, so opening it for writing, which creates it empty,
    // is enough.
    if (germanPageExists) {
        QVERIFY(QDir().mkpath(webViewsDirectory() + "upload/home"));
        QFile page(uploadPage("de"));
        QVERIFY(page.open(QIODevice::WriteOnly));
    }
    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);

    const LogCapture log;
    const QUrl url = uploadWebViewUrl();
    QCOMPARE(url, QUrl::fromLocalFile(uploadPage("de")));
    // Exactly one message is expected, and it names the page that was looked for, not the German
    // one given in its place.
    const QList<LogCapture::Line> lines = log.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().type, QtDebugMsg);
    QCOMPARE(lines.first().text,
             QStringLiteral("upload webview not found \"%1\" using fallback").arg(uploadPage(code)));
}

// Only two lower-case letters are accepted as a code for the file name. "f/" has the right length
// but the wrong characters, and "FR" the right letters in the wrong case.
void TestWebPages::uploadPageCodeMustBeTwoLetters_data()
{
    QTest::addColumn<QString>("code");

    QTest::newRow("parent folder") << "../x";
    QTest::newRow("deeper") << "../../../../etc/passwd";
    QTest::newRow("locale name") << "de_CH";
    QTest::newRow("upper case") << "FR";
    QTest::newRow("trailing newline") << "fr\n";
    QTest::newRow("separator") << "f/";
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('x'));
}

void TestWebPages::uploadPageCodeMustBeTwoLetters()
{
    QFETCH(QString, code);

    // With the staged pages in place, a German and a French page exist. "FR" thus falls back
    // because of its form and not for want of a French file.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    const LogCapture log;
    QCOMPARE(uploadWebViewUrl(), QUrl::fromLocalFile(uploadPage("de")));
    // No message appears, because a code of the wrong form is set aside before a page is looked
    // for. This is the difference from the fallback for a missing page.
    QVERIFY(!log.contains("upload webview not found"));
    // The replacement applies to the file name only; the language code itself stays as it was set.
    QCOMPARE(LocalisationUtilities::currentLanguageCode(), code);
}

void TestWebPages::uploadPageCodeDoesNotLeaveTheFolder()
{
    // "index_." is a folder here, so "index_./../../outside.html" names a file above the pages.
    QTemporaryDir program;
    QVERIFY(program.isValid());
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(program.path()));
    const QString home = webViewsDirectory() + "upload/home/";
    // This folder makes the path resolvable: "index_./.." leads back to home, and the next ".." to
    // upload, where outside.html lies.
    QVERIFY(QDir().mkpath(home + "index_."));
    for (const QString &path : {webViewsDirectory() + "upload/outside.html", uploadPage("de")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString code = QStringLiteral("./../../outside");
    // Confirms that the trap works: joined without a check, the code does name an existing file.
    // Otherwise the test could pass merely because nothing was found.
    QVERIFY(QFileInfo(home + "index_" + code + ".html").isFile());

    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    // Both files exist, so the German result shows that the code was turned down, not that its
    // target was missing.
    QCOMPARE(uploadWebViewUrl(), QUrl::fromLocalFile(uploadPage("de")));
}

VELMORA_TEST_MAIN(TestWebPages)
#include "tst_webpages.moc"
