#include "core/ApplicationConstants.h"

#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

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
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || !screens.first())
        return std::nullopt;
    return screens.first()->logicalDotsPerInch();
}

} // namespace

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

QString layoutThemePackPath()
{
    return themePacksDirectory() + layoutThemePackFileName();
}

QString masterThemePackPath()
{
    return builtInThemePacksDirectory() + masterThemePackFileName();
}

QString holidayListPath()
{
    const QString folder = appDataDirectory() + kSeparator + QLatin1String("holidays");
    ensureDir(folder);
    return folder + kSeparator + QLatin1String("holidaylist.xml");
}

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
    // Real shops are reached over https only; a loopback stand-in answers plain http.
    const QString host = shopApiHost();
    const QUrl probe(QStringLiteral("https://") + host);
    const bool loopback = !host.isEmpty() && isLoopbackHost(probe.host());
    return (loopback ? QLatin1String("http://") : QLatin1String("https://")) + host +
           QLatin1String("/shopapi/orvane/");
}

double logicalDpi()
{
    return firstScreenLogicalDpi().value_or(96.0);
}

double millimetersPerPixelForDpi(std::optional<double> screenLogicalDpi)
{
    if (!screenLogicalDpi || *screenLogicalDpi <= 0)
        return 25.4 / 96.0;
    double millimeters = 25.4 / *screenLogicalDpi;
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
    return 1.0 / millimetersPerPixel();
}

QColor accentColor()
{
    return QColor(0xFF, 0x60, 0x14);
}
QColor bleedColor()
{
    return QColor(77, 77, 77, 127);
}

QPen cosmeticPen()
{
    QPen pen(QColor(Qt::darkGray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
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
