// A second process for the settings store's tests: it reads or writes the store the way a later
// start of the program (or another program) would, and prints what it found as one JSON object.
#include "core/PlatformServices.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/ModelClassFactory.h"
#include "model/SavedMagneticGridDefinition.h"
#include "services/GoogleAnalyticsManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The default QSettings constructor and the standard data location both derive from these two
// names, so they must be set before a mode touches the store. With other names the probe would
// look at a different store.
void applyNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
}

// Returns 0 so that a mode can end with `return print(...)` and use the result as the exit code.
// Compact form keeps the object on one line, closed by a newline.
int print(const QJsonObject &object)
{
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}

QJsonObject storeContents()
{
    UserDefault *store = UserDefault::instance();
    // The account is fetched once, so the five strings below come from the same read. They go out
    // as an array in fixed order, and a reader has to pick them by position.
    const FlickrAccount flickr = store->flickrToken();
    return {{"useOpenGL", store->useOpenGL()},
            {"userLanguage", UserDefault::userLanguage()},
            {"rulerActive", store->rulerActive()},
            {"facebookToken", store->facebookToken()},
            {"instagramToken", store->instagramToken()},
            {"prestaToken", store->prestaToken()},
            {"flickrToken", QJsonArray{flickr.oauthToken, flickr.oauthTokenSecret, flickr.userNsid,
                                       flickr.userName, flickr.fullName}}};
}

QString number(double value)
{
    // 17 significant digits are enough to bring a double back exactly: 0.1 becomes
    // 0.10000000000000001. Sending text leaves no rounding to the JSON number format.
    return QString::number(value, 'g', 17);
}

// The three saved libraries as this start loaded them.
QJsonObject libraries()
{
    UserDefault *store = UserDefault::instance();
    QJsonArray styles;
    for (const SavedTextStyle &style : store->savedTextStyles())
        styles.append(style.name);
    QJsonArray grids;
    for (const SavedMagneticGridDefinition &grid : store->savedMagneticGridDefinitions()) {
        const MagneticGridDefinition &d = grid.definition;
        // Nine elements by position: the name, then top, left, right, bottom and gap as text, then
        // columns, rows and the colour with alpha first, so opaque red reads #ffff0000.
        grids.append(QJsonArray{grid.name, number(d.top), number(d.left), number(d.right), number(d.bottom),
                                number(d.gap), d.columns, d.rows, d.color.name(QColor::HexArgb)});
    }
    QJsonArray sets;
    // Only the number of holidays is given here; `calendarSets` lists the entries themselves.
    for (const CalendarHolidaySet *set : store->savedCalendarSets())
        sets.append(
            QJsonArray{set->name(), set->hash(), set->standardType(), int(set->calendarHolidays().size())});
    return {{"textStyles", styles}, {"grids", grids}, {"calendarSets", sets}};
}

// The saved calendar sets in full as this start loaded them, and their stored text.
QJsonObject calendarSets()
{
    QJsonArray sets;
    for (const CalendarHolidaySet *set : UserDefault::instance()->savedCalendarSets()) {
        QJsonArray entries;
        for (const CalendarHoliday *holiday : set->calendarHolidays())
            entries.append(QJsonArray{holiday->date().toString(Qt::ISODate), holiday->holidayDescription(),
                                      holiday->holidayType()});
        sets.append(QJsonObject{{"name", set->name()},
                                {"hash", set->hash()},
                                {"standardType", set->standardType()},
                                {"entries", entries}});
    }
    // Reads the raw value past the store object, so a test can set the stored text beside the sets
    // that were loaded from it. A missing key gives an empty string.
    const QByteArray stored = QSettings().value(QStringLiteral("savedCalendarSets")).toByteArray();
    return {{"sets", sets}, {"stored", QString::fromUtf8(stored)}};
}

} // namespace

// Exit codes: 0 after a printed result or a successful write, 1 when a write fails, 2 when no mode
// matches, which includes a known mode with too few arguments.
int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();

    // Modes that run before any application object exists, as `main` does.
    if (mode == "gl-markers")
        return print({{"mode", int(UserDefault::forcedOpenGLMode(false))}});
    if (mode == "marker-folder") {
        // Both calls have to come before the application object and its names exist. The folder
        // computed afterwards from the standard location then shows whether the early answer
        // agrees with it.
        const QString before = openGLMarkerFolder();
        const bool markerBefore = openGLMarkerExists(QStringLiteral("forceOpenGL.bin"));
        QCoreApplication app(argc, argv);
        applyNames();
        const QString after =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/opengl";
        return print({{"before", before}, {"after", after}, {"markerBefore", markerBefore}});
    }
    if (mode == "gl-attribute") {
        // Qt reads this attribute while the GUI application is being constructed, so it has to be
        // set before `app`; set later it would have no effect.
        if (argc > 2 && std::strcmp(argv[2], "desktop") == 0)
            QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
        QGuiApplication app(argc, argv);
        return print({{"mode", int(UserDefault::forcedOpenGLMode(true))}});
    }

    QCoreApplication app(argc, argv);
    applyNames();
    // The classes and both hooks are registered before any of the modes below asks for the store,
    // so a new mode that uses the store belongs after these lines.
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    if (mode == "read")
        return print(storeContents());
    if (mode == "identifiers")
        return print({{"googleAnalyticsUUID", UserDefault::googleAnalyticsUUID()},
                      {"sentryUserId", UserDefault::sentryUserId()},
                      {"GAnalytics-cid", UserDefault::gAnalyticsClientId()}});
    if (mode == "libraries")
        return print(libraries());
    if (mode == "calendar-sets")
        return print(calendarSets());
    if (mode == "external-programs")
        return print({{"externalApplications", QJsonArray::fromStringList(UserDefault::externalApplications())}});
    if (mode == "write" && argc > 3) {
        // another program changing the store while the application runs
        QSettings settings;
        // The value is stored as a string whatever the key: `write rulerActive false` stores the
        // text "false", not a boolean.
        settings.setValue(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        // Forces the pending change out to the file first, so that the status checked next covers
        // the actual write and not just the change in memory.
        settings.sync();
        return settings.status() == QSettings::NoError ? 0 : 1;
    }
    if (mode == "store-writes" && argc > 2) {
        // writes into a store whose file cannot be written; the warnings go to standard error
        UserDefault *store = UserDefault::instance();
        store->setRulerActive(false);
        store->setFacebookToken(QString::fromLocal8Bit(argv[2]));
        // Reads back through the same store object after the writes, so the output tells what the
        // running program sees, not what is in the file.
        return print({{"rulerActive", store->rulerActive()}});
    }
    if (mode == "data-writes") {
        // markers and a token in a data folder that cannot be created
        UserDefault *store = UserDefault::instance();
        UserDefault::setMultipleInstanceMarker(true);
        UserDefault::setCrashMarker(true);
        UserDefault::setForcedOpenGLMode(OpenGLMode::Desktop);
        store->setFacebookToken(QStringLiteral("blocked-token"));
        // Each setter above is paired with its getter. The token is read twice, through the store
        // and directly from the settings, so a value held only in memory can be told from one that
        // was stored.
        return print({{"multipleInstanceMarker", UserDefault::multipleInstanceMarkerExists()},
                      {"crashMarker", UserDefault::crashMarkerExists()},
                      {"mode", int(UserDefault::forcedOpenGLMode(false))},
                      {"facebookToken", store->facebookToken()},
                      {"storedFacebookToken", QSettings().value("facebookToken").toString()}});
    }
    // Goes to standard error, so standard output carries nothing but JSON.
    std::fprintf(stderr, "userdefault_probe: unknown mode\n");
    return 2;
}
