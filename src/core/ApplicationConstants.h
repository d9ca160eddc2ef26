// The application's fixed values, one function each: restart exit codes, build switches,
// file names and suffixes, server addresses, geometry, screen conversions, colours, pens and
// identity strings.
//
// Server addresses and service credentials are not written here: they come from the
// installation configuration (core/InstallationConfig.h) and are joined with fixed paths.
// Every function returns a fresh value and never fails; none keeps mutable state, except the test
// overrides of two build switches.
#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Exit codes of the event loop that ask `main` for a restart.
constexpr int restartExitCode()
{
    return -123456789;
}
constexpr int restartWithOpenGLExitCode()
{
    return -99;
}
constexpr int restartWithOpenGLESExitCode()
{
    return -98;
}
constexpr int restartWithSoftwareOpenGLExitCode()
{
    return -97;
}

// Build switches, fixed in this build.
constexpr int brandEdition()
{
    return 0;
}
constexpr bool isGooglePhotosEnabled()
{
    return true;
}
constexpr bool isThemePackDesignerBuild()
{
    return false;
}
// True in the theme-pack designer build: every page count is valid, templates and presets are
// not offered, and new page sheets of the double-page and calendar kinds are end leaves.
bool themePackDesignerMode();
constexpr bool isEncryptionEnabled()
{
    return false;
}
// Whether the shop's server-side image enhancement is offered at all; off in this build.
bool isImageEnhancementEnabled();
constexpr bool isDummyImagesEnabled()
{
    return false;
}

// Tests force the two switches above on or off; std::nullopt returns to the build's value.
void setThemePackDesignerModeForTesting(std::optional<bool> on);
void setImageEnhancementEnabledForTesting(std::optional<bool> on);

// Files, suffixes and local paths.
QString projectFileExtension();
QString themePackSuffix();
QString orderFileSuffix();
QString contentFileSuffix();
QString coverFileSuffix();
QString imageSuffix();
QString cartFileSuffix();
QString encryptedFilePrefix();
QString layoutThemePackFileName();
QString masterThemePackFileName();
// The folder of the product's style list below ":/stylesheets/".
QString styleSheetFolderName();
QString layoutThemePackPath();
QString masterThemePackPath();
QString holidayListPath(); // creates the "holidays" folder
// The remote folder below the update base, or the local one (created) in the data folder.
QString productUpdateDirectory(bool remote);
QString productUpdateFileName();
QString productUpdateDataSuffix();
QString effectPresetsPath();

// Installation values (see InstallationConfig).
QString serviceHostUrl();
QString shopWebSiteUrl();
QString shopApiHost();
QString facebookAppId();
QString flickrApiKey();
QString flickrApiSecret();
QString googleClientId();
QString googleClientSecret();
QString instagramAppId();
QString instagramAppSecret();

// Server addresses and remote files.
QString updateServerBaseUrl(); // the update base: serviceHostUrl + "/updates/"
QString appcastUrl();
QString externalLinksUrl();
QString priceUpdateUrl();
QUrl holidayListUrl();
QUrl maintenanceUrl();
QString webViewConfigUrl();
QString designServerUrl();
QString designListUrl();
// "https://" + shopApiHost + the API path; "http://" only for a loopback host.
QString shopApiBaseUrl();
// The address of a bare host of the configuration ("host[:port]"): "https://" + host, or
// "http://" + host for a loopback host; empty for an empty host.
QString hostAddress(const QString &host);

// Per-language web pages of the shop site (joined to shopWebSiteUrl) and of the update server
// (joined to the update base), chosen by LocalisationUtilities::currentLanguageCode: exactly
// "de" and "fr" have pages of their own, every other code gets the English page. Where the link
// table is loaded and lists the page's key for the language (in lower case), its address wins,
// provided it is https, or http to a loopback host. The functions never create the link loader.
QUrl contactUrl();
QString dataProtectionUrl();
QUrl faqUrl();
QUrl faqSidebarUrl();
QString tutorialsUrl();
QString tutorialsSidebarUrl();
QString downloadPageUrl();
// The mail address that the log files are sent to (installation configuration).
QString supportMailAddress();
QString fullNewsPageUrl();
QString uploadNewsPageUrl();
// The local upload page of the current language in the web-views folder, or the German one when
// that page is missing or the code is not two lower-case letters.
QUrl uploadWebViewUrl();

// The link table's address for a key in a lower-case language code, or an empty URL. The link
// loader (util/ExternalLinkLoader.h) registers it while it exists; an empty function removes it.
using ExternalLinkLookup = std::function<QUrl(const QString &key, const QString &languageCode)>;
void setExternalLinkLookup(ExternalLinkLookup lookup);

// Page, item and rendering geometry (millimetres unless stated).
constexpr QRectF barcodeRect()
{
    return QRectF(7, 4, 30, 11);
}
constexpr double minimumItemWidth()
{
    return 10.0;
}
constexpr double minimumItemHeight()
{
    return 10.0;
}
constexpr double snapThreshold()
{
    return 2.5;
}
constexpr double handleRadius()
{
    return 4.5;
} // screen pixels
constexpr double rotationHandleDistance()
{
    return 20.0;
} // screen pixels
constexpr int defaultEmbossingMaxChars()
{
    return 40;
}
constexpr double previewResolution()
{
    return 72;
} // dots per inch
constexpr double printResolution()
{
    return 300;
}
constexpr double resourceResolution()
{
    return 300;
}
constexpr int sideBarWidth()
{
    return 310;
} // pixels
constexpr int firstSaveHintInterval()
{
    return 300000;
} // milliseconds

// Screen resolution: the first screen's logical dpi (96 without a screen), and the millimetres
// per pixel corrected for the usual desktop resolutions.
double logicalDpi();
double millimetersPerPixel();
double pixelsPerMillimeter();
// A size given in pixels as points (for fonts sized in pixels).
double pointsForPixels(double pixels);
// The correction itself, for a first screen of the given logical dpi or for no screen.
double millimetersPerPixelForDpi(std::optional<double> screenLogicalDpi);

// Colours, pens and fonts of the editor graphics.
QColor accentColor();
QColor bleedColor();
QPen cosmeticPen();
QColor rotationLabelColor();
QColor rotationLabelTextColor();
constexpr double rotationLabelFontSize()
{
    return 14;
} // points
QColor textEditorTextColor();

// Identity strings and currency.
QString productName();
QString clientName();
QString defaultCurrency();
