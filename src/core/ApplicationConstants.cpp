/*
 * Gives the rest of the program its fixed names, file paths, web addresses, screen measures and
 * colours. Host names and service keys come from the installation's configuration, and the
 * addresses are put together from them on each call. Shop pages are looked up in the link table
 * first, through a function registered with setExternalLinkLookup, and fall back to a built-in
 * path for the current language. Two switches can be overridden by tests.
 */
#include "core/ApplicationConstants.h"

#include "core/ApplicationFolders.h"
#include "core/ExternalLinkKeys.h"
#include "core/InstallationConfig.h"
#include "util/LocalisationUtilities.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>

namespace {

const QLatin1Char kSeparator('/');

const InstallationConfig &config()
{
    return InstallationConfig::instance();
}

QString designServerBase()
{
    return serviceHostUrl() + QLatin1String("/theme_server/orvane-designs/");
}

// The first screen's logical dpi, when the application has a screen at all.
std::optional<double> firstScreenLogicalDpi()
{
    // Without a QGuiApplication, as in a console program, there are no screens to ask; a null
    // instance ends here as well.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || !screens.first())
        return std::nullopt;
    return screens.first()->logicalDotsPerInch();
}

// Test overrides of the build switches: -1 none, 0 off, 1 on.
std::atomic<int> gThemePackDesignerModeOverride{-1};
std::atomic<int> gImageEnhancementOverride{-1};

bool switchValue(const std::atomic<int> &override, bool buildValue)
{
    // An override of 0 forces the switch off even when the build value is true; only a negative
    // number lets the build value through. Relaxed order is enough, since no other data depends on
    // the flag.
    const int forced = override.load(std::memory_order_relaxed);
    return forced < 0 ? buildValue : forced != 0;
}

void setSwitchOverride(std::atomic<int> &override, std::optional<bool> on)
{
    override.store(on.has_value() ? int(*on) : -1, std::memory_order_relaxed);
}

} // namespace

bool themePackDesignerMode()
{
    return switchValue(gThemePackDesignerModeOverride, isThemePackDesignerBuild());
}

// Off unless an override turns it on.
bool isImageEnhancementEnabled()
{
    return switchValue(gImageEnhancementOverride, false);
}

void setThemePackDesignerModeForTesting(std::optional<bool> on)
{
    setSwitchOverride(gThemePackDesignerModeOverride, on);
}

void setImageEnhancementEnabledForTesting(std::optional<bool> on)
{
    setSwitchOverride(gImageEnhancementOverride, on);
}

// This name and themePackSuffix come without a dot, which the caller adds, as
// layoutThemePackFileName does. The order, image and cart suffixes already contain theirs.
QString projectFileExtension()
{
    return QStringLiteral("velmora");
}
QString themePackSuffix()
{
    return QStringLiteral("themepack");
}
QString orderFileSuffix()
{
    return QStringLiteral(".vmo");
}
QString contentFileSuffix()
{
    return QStringLiteral("_content");
}
QString coverFileSuffix()
{
    return QStringLiteral("_cover");
}
QString imageSuffix()
{
    return QStringLiteral(".png");
}
QString cartFileSuffix()
{
    return QStringLiteral(".cart");
}

// Empty when encryption is off, so it can be put before a file name without a further test.
QString encryptedFilePrefix()
{
    return isEncryptionEnabled() ? QStringLiteral("enc_") : QString();
}

QString layoutThemePackFileName()
{
    return QLatin1String("LayoutThemePack.") + themePackSuffix();
}

QString masterThemePackFileName()
{
    return QLatin1String("MasterThemePack.") + themePackSuffix();
}

QString styleSheetFolderName()
{
    return QStringLiteral("Velmora");
}

// Joined without a separator, as in masterThemePackPath: both rely on the directory text ending in
// one. appDataDirectory is used the other way, with kSeparator added after it.
QString layoutThemePackPath()
{
    return themePacksDirectory() + layoutThemePackFileName();
}

QString masterThemePackPath()
{
    return builtInThemePacksDirectory() + masterThemePackFileName();
}

// Calls ensureDir for the folder on each call; the list file itself is not created here.
QString holidayListPath()
{
    const QString folder = appDataDirectory() + kSeparator + QLatin1String("holidays");
    ensureDir(folder);
    return folder + kSeparator + QLatin1String("holidaylist.xml");
}

// Both forms end in a slash, so a file name can be appended to either. Only the local form touches
// the disk.
QString productUpdateDirectory(bool remote)
{
    if (remote)
        return updateServerBaseUrl() + QLatin1String("productupdate_2_0/");
    const QString folder = appDataDirectory() + kSeparator + QLatin1String("productupdate_2_0/");
    ensureDir(folder);
    return folder;
}

QString productUpdateFileName()
{
    return QStringLiteral("productupdate.xml");
}
QString productUpdateDataSuffix()
{
    return QStringLiteral("opu");
}
QString effectPresetsPath()
{
    return QStringLiteral(":/effectpresets/effectpresets.xml");
}

QString serviceHostUrl()
{
    return config().serviceHostUrl();
}
QString shopWebSiteUrl()
{
    return config().shopWebSiteUrl();
}
QString shopApiHost()
{
    return config().shopApiHost();
}
QString facebookAppId()
{
    return config().facebookAppId();
}
QString flickrApiKey()
{
    return config().flickrApiKey();
}
QString flickrApiSecret()
{
    return config().flickrApiSecret();
}
QString googleClientId()
{
    return config().googleClientId();
}
QString googleClientSecret()
{
    return config().googleClientSecret();
}
QString instagramAppId()
{
    return config().instagramAppId();
}
QString instagramAppSecret()
{
    return config().instagramAppSecret();
}

// Ends in a slash, so the names appended to it start without one. Shop page paths are the
// opposite: they bring their own leading slash.
QString updateServerBaseUrl()
{
    return serviceHostUrl() + QLatin1String("/updates/");
}

QString appcastUrl()
{
    return updateServerBaseUrl() + QLatin1String("appcast_win.xml");
}
QString externalLinksUrl()
{
    return updateServerBaseUrl() + QLatin1String("externallinks.xml");
}
QString priceUpdateUrl()
{
    return updateServerBaseUrl() + QLatin1String("priceupdate.xml");
}
QUrl holidayListUrl()
{
    return QUrl(updateServerBaseUrl() + QLatin1String("holidays.xml"));
}
QUrl maintenanceUrl()
{
    return QUrl(updateServerBaseUrl() + QLatin1String("maintenance-presta.xml"));
}

QString webViewConfigUrl()
{
    return updateServerBaseUrl() + QLatin1String("webview_config/webview_config.json");
}

QString designServerUrl()
{
    return designServerBase();
}
QString designListUrl()
{
    return designServerBase() + QLatin1String("designs.json");
}

QString shopApiBaseUrl()
{
    return hostAddress(shopApiHost()) + QLatin1String("/shopapi/orvane/");
}

QString hostAddress(const QString &host)
{
    // Real servers are reached over https only; a loopback stand-in answers plain http.
    if (host.isEmpty())
        return QString();
    const QUrl probe(QStringLiteral("https://") + host);
    return (isLoopbackHost(probe.host()) ? QLatin1String("http://") : QLatin1String("https://")) + host;
}

namespace {

// A static inside a function is built on first use, so a lookup can be registered at any time,
// even before this file's other globals are set up.
ExternalLinkLookup &externalLinkLookup()
{
    static ExternalLinkLookup lookup;
    return lookup;
}

// The built-in page of a language: exactly "de" and "fr" have their own, all others the third.
QLatin1String builtInPage(const QString &languageCode, const char *german, const char *french,
                          const char *other)
{
    if (languageCode == QLatin1String("de"))
        return QLatin1String(german);
    if (languageCode == QLatin1String("fr"))
        return QLatin1String(french);
    return QLatin1String(other);
}

// Link-table addresses are opened by the desktop's URL handler, so only web addresses that
// leave the machine encrypted (or stay on it) are taken.
bool isOpenableWebAddress(const QUrl &url)
{
    return !url.isRelative() && isHttpsOrLoopbackAddress(url);
}

// The link table's address of the key in the language, when the loader exists and has one.
QUrl linkTableAddress(const QString &key, const QString &languageCode)
{
    const ExternalLinkLookup &lookup = externalLinkLookup();
    // An empty function means that no lookup is registered; the empty address then sends the
    // caller to the built-in page.
    if (!lookup)
        return QUrl();
    // The code is put in lower case for the lookup only; builtInPage compares it as it comes.
    const QUrl url = lookup(key, languageCode.toLower());
    // A refused address is treated like a missing one, so a bad table entry leads to the built-in
    // page and not to an error.
    return isOpenableWebAddress(url) ? url : QUrl();
}

// The key is held by reference, so a ShopPage may only live as long as the key. The callers build
// it inside the call expression, which lasts long enough.
struct ShopPage
{
    const QString &linkKey;
    const char *german;
    const char *french;
    const char *other;
};

// Does the same as shopPageUrl for callers that need text.
QString shopPageText(const ShopPage &page)
{
    const QString code = LocalisationUtilities::currentLanguageCode();
    const QUrl linked = linkTableAddress(page.linkKey, code);
    if (!linked.isEmpty())
        return linked.toString();
    return shopWebSiteUrl() + builtInPage(code, page.german, page.french, page.other);
}

QUrl shopPageUrl(const ShopPage &page)
{
    const QString code = LocalisationUtilities::currentLanguageCode();
    const QUrl linked = linkTableAddress(page.linkKey, code);
    if (!linked.isEmpty())
        return linked;
    return QUrl(shopWebSiteUrl() + builtInPage(code, page.german, page.french, page.other));
}

QString uploadPagePath(const QString &languageCode)
{
    return webViewsDirectory() + QStringLiteral("upload/home/index_%1.html").arg(languageCode);
}

bool isTwoLowerCaseLetters(const QString &code)
{
    // Only a to z count, so no slash, dot or other path character can get into the file name.
    return code.size() == 2 && code.at(0) >= QLatin1Char('a') && code.at(0) <= QLatin1Char('z') &&
           code.at(1) >= QLatin1Char('a') && code.at(1) <= QLatin1Char('z');
}

} // namespace

void setExternalLinkLookup(ExternalLinkLookup lookup)
{
    externalLinkLookup() = std::move(lookup);
}

QUrl contactUrl()
{
    return shopPageUrl({linkContact, "/kontakt", "/fr/contact", "/en/contact"});
}
QString dataProtectionUrl()
{
    return shopPageText({linkDataProtection, "/agbs-datenschutz", "/fr/cgv-protection-des-donnees",
                         "/en/gtc-privacy-policy"});
}
QUrl faqUrl()
{
    return shopPageUrl({linkFaq, "/de/faqs", "/fr/faqs", "/en/faqs"});
}
QUrl faqSidebarUrl()
{
    return shopPageUrl({linkFaqSidebar, "/de/faqs", "/fr/faqs", "/en/faqs"});
}
QString tutorialsUrl()
{
    return shopPageText({linkTutorialsTopNavigation, "/tutorials", "/fr/tutorials", "/en/tutorials"});
}
QString tutorialsSidebarUrl()
{
    return shopPageText({linkTutorialsSidebar, "/tutorials", "/fr/tutorials", "/en/tutorials"});
}
QString supportMailAddress()
{
    return InstallationConfig::instance().supportMailAddress();
}
QString downloadPageUrl()
{
    return shopWebSiteUrl() + builtInPage(LocalisationUtilities::currentLanguageCode(), "/de/downloads",
                                          "/fr/downloads", "/en/downloads");
}
QString fullNewsPageUrl()
{
    return updateServerBaseUrl() +
           builtInPage(LocalisationUtilities::currentLanguageCode(), "newspage_full/newspage_de.html",
                       "newspage_full/newspage_fr.html", "newspage_full/newspage_en.html");
}
QString uploadNewsPageUrl()
{
    return updateServerBaseUrl() + builtInPage(LocalisationUtilities::currentLanguageCode(),
                                               "newspage_upload/newspage_upload_de.html",
                                               "newspage_upload/newspage_upload_fr.html",
                                               "newspage_upload/newspage_upload_en.html");
}

// For the code "pt" this looks for index_pt.html and takes index_de.html when there is no such
// file. A code like "pt-BR" fails the letter test and goes to the German page directly.
QUrl uploadWebViewUrl()
{
    // The code becomes part of a file name: only a plain two-letter code may do so.
    const QString code = LocalisationUtilities::currentLanguageCode();
    QString path = uploadPagePath(isTwoLowerCaseLetters(code) ? code : QStringLiteral("de"));
    if (!QFileInfo(path).isFile()) {
        qDebug() << "upload webview not found" << path << "using fallback";
        path = uploadPagePath(QStringLiteral("de"));
    }
    return QUrl::fromLocalFile(path);
}

double logicalDpi()
{
    // Without a screen the usual 96 dpi are assumed.
    return firstScreenLogicalDpi().value_or(96.0);
}

double pointsForPixels(double pixels)
{
    // A point is 1/72 inch: at 120 dpi, 120 pixels are one inch and give 72 points.
    return pixels * 72.0 / logicalDpi();
}

// One inch is 25.4 mm, so the size of a pixel is 25.4 divided by the dpi, adjusted by a factor for
// three common values. At 120 dpi that is 0.21167 * 0.975, about 0.2064 mm.
double millimetersPerPixelForDpi(std::optional<double> screenLogicalDpi)
{
    // The fallback is returned without a factor, about 0.2646 mm, while a real 96 dpi screen gives
    // about 0.2606 mm.
    if (!screenLogicalDpi || *screenLogicalDpi <= 0)
        return 25.4 / 96.0;
    double millimeters = 25.4 / *screenLogicalDpi;
    // The cast drops the fraction, so 96.7 dpi also takes the factor for 96, although the division
    // above used the exact value.
    switch (static_cast<int>(*screenLogicalDpi)) {
    case 96:
        millimeters *= 0.985;
        break;
    case 120:
        millimeters *= 0.975;
        break;
    case 144:
        millimeters *= 1.1008;
        break;
    default:
        break;
    }
    return millimeters;
}

double millimetersPerPixel()
{
    return millimetersPerPixelForDpi(firstScreenLogicalDpi());
}

double pixelsPerMillimeter()
{
    // The fallback above keeps the divisor positive when there is no screen. At 96 dpi the result
    // is about 3.84 pixels.
    return 1.0 / millimetersPerPixel();
}

QColor accentColor()
{
    return QColor(0xFF, 0x60, 0x14);
}
QColor bleedColor()
{
    // An alpha of 127 out of 255 lets about half of what lies beneath show through.
    return QColor(77, 77, 77, 127);
}

QPen cosmeticPen()
{
    QPen pen(QColor(Qt::darkGray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen stays one pixel wide however the painter is scaled; otherwise the line would
    // grow with the zoom.
    pen.setCosmetic(true);
    return pen;
}

QColor rotationLabelColor()
{
    return QColor(0x4C, 0x4C, 0x4C);
}
QColor rotationLabelTextColor()
{
    return QColor(Qt::white);
}
QColor textEditorTextColor()
{
    return QColor(146, 146, 146, 255);
}

QString productName()
{
    return QStringLiteral("Velmora");
}
QString clientName()
{
    return QStringLiteral("orvane");
}
QString defaultCurrency()
{
    return QStringLiteral("CHF");
}
