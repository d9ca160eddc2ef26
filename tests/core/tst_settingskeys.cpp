// The user settings: every key's default, round trip, flush and signal; the cleaned path lists,
// remembered folders, per-style colours, colour lists, currency, generated identifiers, Google
// tokens, analytics consent, enhancement values and user effect presets.
#include "LogCapture.h"
#include "TestMain.h"
#include "UserDefaultProbe.h"

#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "platform/TokenProtection.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

using namespace velmora::test;

namespace {

using Getter = std::function<QVariant()>;
using Action = std::function<void()>;

// Taken once: every store object that goes away flushes pending values of the others.
QString settingsFilePath()
{
    // The default QSettings derives this path from the organisation and application names, so both
    // must be in place before the first call. Later calls return the remembered path and create no
    // further store object.
    static const QString path = QSettings().fileName();
    return path;
}

// Tests take these bytes before and after a call to show that it wrote nothing. A file that cannot
// be opened gives the same empty array as an empty file.
QByteArray settingsFileBytes()
{
    QFile file(settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts raw bytes in the file, for content that QSettings itself would not write. A failed QVERIFY
// leaves just this helper: the failure is recorded, but the calling test carries on.
void writeSettingsFile(const QByteArray &bytes)
{
    // Pending values go out before the file is truncated, otherwise a later flush could add them
    // to the new bytes. The sync at the end makes the store take in what was just written.
    QSettings().sync();
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QSettings().sync();
}

// The key as the file on disk holds it, read from a copy that no store object of this process
// has seen; invalid when the file does not hold the key.
QVariant valueOnDisk(const QString &key)
{
    // The counter gives each call its own file name (disk-copy-1.ini, disk-copy-2.ini and so on).
    // QSettings shares the parsed contents of a path within the process, so a reused name could
    // answer with an earlier state of the file.
    static int copies = 0;
    const QString copy = qEnvironmentVariable("TMPDIR") + QStringLiteral("/disk-copy-%1.ini").arg(++copies);
    // QFile::copy does not overwrite an existing file, so a copy left behind by an earlier run has
    // to go first.
    QFile::remove(copy);
    if (!QFile::copy(settingsFilePath(), copy))
        return {};
    // Values come back in INI form: a stored true is read here as the text "true" and 20.5 as
    // "20.5". Callers therefore convert the result or go through sameStoredValue().
    const QVariant value = QSettings(copy, QSettings::IniFormat).value(key);
    QFile::remove(copy);
    return value;
}

// Whether the file on disk holds the key (an empty list is stored as an invalid value).
bool onDiskContains(const QString &key)
{
    const QString copy = qEnvironmentVariable("TMPDIR") + QStringLiteral("/disk-copy-contains.ini");
    QFile::remove(copy);
    if (!QFile::copy(settingsFilePath(), copy))
        return false;
    const bool contains = QSettings(copy, QSettings::IniFormat).contains(key);
    QFile::remove(copy);
    return contains;
}

// The same value, whatever form the file gave it back in.
bool sameStoredValue(const QVariant &onDisk, const QVariant &inStore)
{
    // A key missing on either side counts as a difference. Without this, two invalid values would
    // compare as equal empty texts and a setter that stored nothing would pass.
    if (!onDisk.isValid() || !inStore.isValid())
        return false;
    // The type in the store picks the comparison, since the file has lost most type information. A
    // list with one path, for example, is read back as a plain string, and toStringList() turns it
    // into a one-element list again. Numbers and booleans are compared as text.
    switch (inStore.typeId()) {
    case QMetaType::QStringList:
        return onDisk.toStringList() == inStore.toStringList();
    case QMetaType::QByteArray:
        return onDisk.toByteArray() == inStore.toByteArray();
    case QMetaType::QVariantHash:
        return onDisk.toHash() == inStore.toHash();
    default:
        return onDisk.toString() == inStore.toString();
    }
}

// Bypasses UserDefault, so tests can plant values its setters would never produce, and no hook or
// signal of UserDefault runs. The sync puts the value on disk at once, so a byte snapshot taken
// afterwards already includes it.
void storeRaw(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

// QSettings objects on the same file share their values within the process, so this also sees a
// value that has not reached the disk yet. Use valueOnDisk() to check flushing.
QVariant storedRaw(const QString &key)
{
    return QSettings().value(key);
}

QString keyFilePath()
{
    return appDataDirectory() + "/" + TokenProtection::keyFileName();
}

// Opening for writing creates the file, or empties an existing one, and the QFile closes it on
// return. The parent folder must exist. The path tests need real files because entries that do not
// exist are dropped when a list is read.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Turns one field of the two output structs into a return value, so that it fits the getter column
// of everyKey(). The structs start with their own initial values, which is what a field keeps when
// its key is absent: with an empty store, field 0 gives 14.0. The numbering must match
// setEnhancementField().
QVariant brightnessField(int field)
{
    ImageEnhancementBrightnessValues brightness;
    ImageEnhancementSharpenValues sharpen;
    UserDefault::enhancementValues(brightness, sharpen);
    switch (field) {
    case 0:
        return brightness.brightness;
    case 1:
        return brightness.saturation;
    case 2:
        return brightness.contrast;
    case 3:
        return brightness.autoCorrect;
    case 4:
        return sharpen.radius;
    default:
        return sharpen.sigma;
    }
}

// Changes one field and leaves the other five at their initial values, yet setEnhancementValues()
// stores all six. A row of everyKey() therefore looks just at its own field.
void setEnhancementField(int field)
{
    ImageEnhancementBrightnessValues brightness;
    ImageEnhancementSharpenValues sharpen;
    switch (field) {
    case 0:
        brightness.brightness = 20.5;
        break;
    case 1:
        brightness.saturation = 3.25;
        break;
    case 2:
        brightness.contrast = -2;
        break;
    case 3:
        brightness.autoCorrect = true;
        break;
    case 4:
        sharpen.radius = 0.75;
        break;
    default:
        sharpen.sigma = 2.5;
        break;
    }
    UserDefault::setEnhancementValues(brightness, sharpen);
}

// The number of effects matters as much as the name when presets are matched: preset("First", 3)
// is not found in a list that holds preset("First").
ImageEffectContainer preset(const QString &name, int effects = 1)
{
    ImageEffectContainer container(false, name);
    // Effects as new ones are made, with their defaults (stored values are read within range).
    for (int i = 0; i < effects; ++i) {
        container.addEffect(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
    }
    return container;
}

QStringList presetNames(const QList<ImageEffectContainer> &presets)
{
    QStringList names;
    for (const ImageEffectContainer &container : presets)
        names << container.name();
    return names;
}

// Gives the names as a QVariant so that they can be a getter column and be compared with a
// QStringList. Effects are not part of this comparison.
QVariant namesOfPresets()
{
    return presetNames(UserDefault::userEffectPresets());
}

} // namespace

// Both std::function types travel through QTest columns, and addColumn() and QFETCH need them
// known to the meta-type system. The macro specialises a Qt template, so it has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Getter)
Q_DECLARE_METATYPE(Action)

class TestSettingsKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void everyKey_data();
    void everyKey();
    void userLanguageIsStoredWithoutOwnFlush();
    void sidebarGridSizeWritesOnlyChanges();
    void tempFileList();
    void wrongTypeValuesDoNotCrash();

    void pathListIsCleanedOnRead();
    void pathListThatOnlyChangesFormIsNotRewritten();
    void recentProjectSlices_data();
    void recentProjectSlices();
    void addingMovesThePathToTheFront();
    void removeStoresAlsoWhenNothingMatched();
    void externalApplicationsAddAndClear();
    void largeAndOddPathLists();

    void rememberedFolders_data();
    void rememberedFolders();

    void styleColors_data();
    void styleColors();
    void settingAStyleColorKeepsTheOthers();
    void colorListsRoundTrip();
    void damagedColorValues();

    void currency_data();
    void currency();
    void refusedCurrencyIsLogged();

    void generatedIdentifiers_data();
    void generatedIdentifiers();

    void googleTokens();
    void pickerSessionThatIsNoJson_data();
    void pickerSessionThatIsNoJson();
    void consentIsStoredThenApplied();
    void analyticsFacadeTakesOverConsent();

    void enhancementValuesKeepFieldsOfAbsentKeys();
    void enhancementValuesStoreAllSix();

    void userEffectPresets();
    void unnamedAndAllPresets();

private:
    // Shared by all tests and removed together with the test object. init() clears the settings
    // but not this folder, so files of earlier tests stay; a new test should pick names of its
    // own.
    QTemporaryDir mDir;
};

void TestSettingsKeys::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    QVERIFY(mDir.isValid());
    // Runs before the first init(), so anything the creation of the instance might store is
    // cleared again and cannot pass for a default in a test.
    UserDefault::instance();
}

// Runs before each test function and before each data row, so every row starts from an empty store
// and an empty file. Tests rely on this when they expect a default or an absent key.
void TestSettingsKeys::init()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    // The hooks are registered anew each time because a test may install its own, as
    // consentIsStoredThenApplied() does, while analyticsFacadeTakesOverConsent() needs the manager
    // to follow the stored consent.
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
}

// Builds one row per key. The rows hold functions instead of results because this table is built
// before init() clears the store for the single row; the reads and writes have to happen later, in
// everyKey(). Each value that is set differs from the default, so a setter that does nothing is
// noticed.
void TestSettingsKeys::everyKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QVariant>("expectedDefault");
    // True where merely reading an absent key stores the default. That holds for three rows:
    // lastLocalImageFolder, lastSaveLocation and currentCurrencyId.
    QTest::addColumn<bool>("defaultWrittenBack");
    QTest::addColumn<Action>("set"); // empty for keys that nothing writes
    QTest::addColumn<QVariant>("afterSet");
    // Whether the setter must emit magnetSettingsChanged. In this table that applies to magnetMode
    // and magnetGridAlwaysOn, and not to useMagnetism.
    QTest::addColumn<bool>("magnetSignal");

    // The setters below capture these paths by value, since they run long after this function has
    // returned.
    const QString folder = mDir.path();
    const QString file = folder + "/project.velmora";
    // The file must really exist: the getters of the recent projects and the external applications
    // leave out paths that are missing on disk.
    QVERIFY(touch(file));
    const QJsonObject session{{"id", "session-1"}, {"pollingConfig", QJsonObject{{"interval", 5}}}};

    // QTest wants the values of a row in the order and with the exact types of the columns. The
    // typed parameters convert the literals, so a row can pass a bare 2, "CHF" or lambda. Passing
    // {} for set gives an empty function, and everyKey() then stops after checking the default.
    const auto row = [](const char *name, const QString &key, Getter get, const QVariant &expectedDefault,
                        bool writtenBack, Action set, const QVariant &afterSet, bool magnet = false) {
        QTest::newRow(name) << key << get << expectedDefault << writtenBack << set << afterSet << magnet;
    };
    // clang-format off
    // The default style is the built-in style list's default, the dark style (2).
    row("applicationStyle", "applicationStyle", [] { return UserDefault::applicationStyle(); }, 2, false,
        [] { UserDefault::setApplicationStyle(1); }, 1);
    // Colours are stored per style and the getter reads the entry of the current style. The setter
    // therefore asks for applicationStyle() when it runs, instead of naming a fixed style.
    row("selectionColor", "selectionColor", [] { return UserDefault::selectionColor(); }, QColor("#FF6014"), false,
        [] { UserDefault::setSelectionColor(UserDefault::applicationStyle(), QColor("#12AB34")); }, QColor("#12ab34"));
    row("gridForeGroundColor", "gridForeGroundColor", [] { return UserDefault::gridForeGroundColor(); },
        QColor("#d2d2d2"), false,
        [] { UserDefault::setGridForeGroundColor(UserDefault::applicationStyle(), QColor(1, 2, 3)); }, QColor(1, 2, 3));
    // The length 3 has to be given: the second byte is zero, and a QByteArray made from the bare
    // literal would end after the first byte.
    row("geometry", "geometry", [] { return UserDefault::geometry(); }, QByteArray(), false,
        [] { UserDefault::setGeometry(QByteArray("\x01\x00\xff", 3)); }, QByteArray("\x01\x00\xff", 3));
    row("state", "state", [] { return UserDefault::state(); }, QByteArray(), false,
        [] { UserDefault::setState("window-state"); }, QByteArray("window-state"));
    row("showTooltips", "showTooltips", [] { return UserDefault::showTooltips(); }, true, false,
        [] { UserDefault::setShowTooltips(false); }, false);
    row("performanceOption", "performanceOption", [] { return UserDefault::performanceOption(); }, 1, false,
        [] { UserDefault::setPerformanceOption(2); }, 2);
    // A QList<QColor> does not convert to QVariant by itself, hence fromValue(). The second colour
    // has alpha 4, so a stored form that drops the alpha channel fails here.
    row("colorPickerCustomColors", "colorPickerCustomColors",
        [] { return QVariant::fromValue(UserDefault::colorPickerCustomColors()); },
        QVariant::fromValue(QList<QColor>()), false,
        [] { UserDefault::setColorPickerCustomColors({Qt::red, QColor(1, 2, 3, 4)}); },
        QVariant::fromValue(QList<QColor>{Qt::red, QColor(1, 2, 3, 4)}));
    row("userColors", "userColors", [] { return QVariant::fromValue(UserDefault::userColors()); },
        QVariant::fromValue(QList<QColor>()), false, [] { UserDefault::setUserColors({Qt::blue}); },
        QVariant::fromValue(QList<QColor>{Qt::blue}));
    row("textEditZoom", "textEditZoom", [] { return UserDefault::textEditZoom(); }, false, false,
        [] { UserDefault::setTextEditZoom(true); }, true);
    row("itemClipboard", "itemClipboard", [] { return UserDefault::isItemClipboardActive(); }, false, false,
        [] { UserDefault::setIsItemClipboardActive(true); }, true);
    row("displayUnit", "displayUnit", [] { return UserDefault::displayUnit(); }, 0, false, {}, {});
    row("magnetMode", "magnetMode", [] { return UserDefault::magnetMode(); }, 1, false,
        [] { UserDefault::setMagnetMode(2); }, 2, true);
    row("magnetGridAlwaysOn", "magnetGridAlwaysOn", [] { return UserDefault::magnetGridAlwaysOn(); }, false, false,
        [] { UserDefault::setMagnetGridAlwaysOn(true); }, true, true);
    row("useMagnetism", "useMagnetism", [] { return UserDefault::useMagnetism(); }, true, false,
        [] { UserDefault::setUseMagnetism(false); }, false);
    row("addToFavoriteshint", "addToFavoriteshint", [] { return UserDefault::addToFavoritesHint(); }, true, false,
        [] { UserDefault::setAddToFavoritesHint(false); }, false);
    row("autoLayouthint", "autoLayouthint", [] { return UserDefault::autoLayoutHint(); }, true, false,
        [] { UserDefault::setAutoLayoutHint(false); }, false);
    row("noLayoutFoundhint", "noLayoutFoundhint", [] { return UserDefault::noLayoutFoundHint(); }, true, false,
        [] { UserDefault::setNoLayoutFoundHint(false); }, false);
    row("showManualHint", "showManualHint", [] { return UserDefault::showManualHint(); }, true, false,
        [] { UserDefault::setShowManualHint(false); }, false);
    row("showNewsscreenAfterStart", "showNewsscreenAfterStart",
        [] { return UserDefault::showNewsscreenAfterStart(); }, true, false,
        [] { UserDefault::setShowNewsscreenAfterStart(false); }, false);
    row("automaticSidebarSwitch", "automaticSidebarSwitch", [] { return UserDefault::automaticSidebarSwitch(); },
        true, false, [] { UserDefault::setAutomaticSidebarSwitch(false); }, false);
    row("lastSidebarFilter", "lastSidebarFilter", [] { return UserDefault::lastSidebarFilter(); }, 2, false,
        [] { UserDefault::setLastSidebarFilter(0); }, 0);
    // The new size must not be 1: this setter skips a value equal to the current one, and the
    // check for the value on disk would then fail.
    row("lastSidebarGridSize", "lastSidebarGridSize", [] { return UserDefault::lastSidebarGridSize(); }, 1, false,
        [] { UserDefault::setLastSidebarGridSize(3); }, 3);
    row("lastSidebarSorting", "lastSidebarSorting", [] { return UserDefault::lastSidebarSorting(); }, 1, false,
        [] { UserDefault::setLastSidebarSorting(4); }, 4);
    row("showSidebarTitles", "showSidebarTitles", [] { return UserDefault::showSidebarTitles(); }, false, false,
        [] { UserDefault::setShowSidebarTitles(true); }, true);
    row("showSidebarFolderName", "showSidebarFolderName", [] { return UserDefault::showSidebarFolderName(); },
        false, false, [] { UserDefault::setShowSidebarFolderName(true); }, true);
    row("lastLocalImageFolder", "lastLocalImageFolder", [] { return UserDefault::lastLocalImageFolder(); },
        picturesDirectory(), true, [folder] { UserDefault::setLastLocalImageFolder(folder); }, folder);
    row("dropboxPath", "dropboxPath", [] { return UserDefault::dropboxPath(); }, QString(), false,
        [folder] { UserDefault::setDropboxPath(folder); }, folder);
    row("developerMasterThemePackFile", "developerMasterThemePackFile",
        [] { return UserDefault::developerMasterThemePackFile(); }, QString(), false,
        [file] { UserDefault::setDeveloperMasterThemePackFile(file); }, file);
    row("developerThemePackFolder", "developerThemePackFolder",
        [] { return UserDefault::developerThemePackFolder(); }, QString(), false,
        [folder] { UserDefault::setDeveloperThemePackFolder(folder); }, folder);
    row("useFaceDetection", "useFaceDetection", [] { return UserDefault::useFaceDetection(); }, true, false,
        [] { UserDefault::setUseFaceDetection(false); }, false);
    row("useFaceDetectionAutoFill", "useFaceDetectionAutoFill",
        [] { return UserDefault::useFaceDetectionAutoFill(); }, true, false,
        [] { UserDefault::setUseFaceDetectionAutoFill(false); }, false);
    // A count of -1 with a first index of 0 asks for the whole list.
    row("recentOpenedProjects", "recentOpenedProjects", [] { return UserDefault::recentOpenedProjects(-1, 0); },
        QStringList(), false, [file] { UserDefault::addRecentOpenedProject(file); }, QStringList{file});
    row("lastSaveLocation", "lastSaveLocation", [] { return UserDefault::lastSaveLocation(); }, desktopDirectory(),
        true, [folder] { UserDefault::setLastSaveLocation(folder); }, folder);
    row("externalApplications", "externalApplications", [] { return UserDefault::externalApplications(); },
        QStringList(), false, [file] { UserDefault::addExternalApplication(file); }, QStringList{file});
    row("lastUsedTempFiles", "lastUsedTempFiles", [] { return UserDefault::lastUsedTempFiles(); }, QStringList(),
        false, [] { UserDefault::addLastUsedTempFile("/tmp/x.tmp"); }, QStringList{"/tmp/x.tmp"});
    // This row and the next two make the same call, which stores both tokens and the expiry time
    // together. Each row then checks its own key.
    row("googleAuthToken", "googleAuthToken", [] { return UserDefault::googleAuthToken(); }, QString(), false,
        [] { UserDefault::setGoogleAuthTokens("access-1", "refresh-1", 77); }, "access-1");
    row("googleAuthRefreshToken", "googleAuthRefreshToken", [] { return UserDefault::googleAuthRefreshToken(); },
        QString(), false, [] { UserDefault::setGoogleAuthTokens("access-1", "refresh-1", 77); }, "refresh-1");
    row("googleAuthTokenExpiresAt", "googleAuthTokenExpiresAt",
        [] { return UserDefault::googleAuthTokenExpiresAt(); }, qint64(-1), false,
        [] { UserDefault::setGoogleAuthTokens("access-1", "refresh-1", 77); }, qint64(77));
    row("googlePhotosPickerSession", "googlePhotosPickerSession",
        [] { return UserDefault::googlePhotosPickerSession(); }, QJsonObject(), false,
        [session] { UserDefault::setGooglePhotosPickerSession(session); }, session);
    row("orderMailAddress", "orderMailAddress", [] { return UserDefault::orderMailAddress(); }, QString(), false,
        {}, {});
    row("currentCurrencyId", "currentCurrencyId", [] { return UserDefault::currentCurrencyId(); }, "CHF", true,
        [] { UserDefault::setCurrentCurrencyId("EUR"); }, "EUR");
    row("googleAnalyticsAllowedNew", "googleAnalyticsAllowedNew",
        [] { return UserDefault::googleAnalyticsAllowed(); }, false, false,
        [] { UserDefault::setGoogleAnalyticsAllowed(true); }, true);
    row("GAnalytics-uid", "GAnalytics-uid", [] { return UserDefault::gAnalyticsUserId(); }, QString(), false,
        [] { UserDefault::setGAnalyticsUserId("{user-1}"); }, "{user-1}");
    row("enhancementBrightness", "enhancementBrightness", [] { return brightnessField(0); }, 14.0, false,
        [] { setEnhancementField(0); }, 20.5);
    row("enhancementSaturation", "enhancementSaturation", [] { return brightnessField(1); }, 0.0, false,
        [] { setEnhancementField(1); }, 3.25);
    row("enhancementContrast", "enhancementContrast", [] { return brightnessField(2); }, 0.0, false,
        [] { setEnhancementField(2); }, -2.0);
    row("enhancementAutocorrection", "enhancementAutocorrection", [] { return brightnessField(3); }, false, false,
        [] { setEnhancementField(3); }, true);
    row("enhancementRadius", "enhancementRadius", [] { return brightnessField(4); }, 0.0, false,
        [] { setEnhancementField(4); }, 0.75);
    row("enhancementSigma", "enhancementSigma", [] { return brightnessField(5); }, 1.55, false,
        [] { setEnhancementField(5); }, 2.5);
    row("userEffectPresets", "userEffectPresets", [] { return namesOfPresets(); }, QStringList(), false,
        [] { UserDefault::addUserEffectPreset(preset("Mine")); }, QStringList{"Mine"});
    row("userDefaultVersion", "userDefaultVersion", [] { return UserDefault::userDefaultVersion(); }, "1.0.0",
        false, [] { UserDefault::setUserDefaultVersion("6.0.3"); }, "6.0.3");
    // clang-format on
}

// Checks one key in the order of its life: default, side effect of reading, setter, value read
// back, value on disk, signal. The steps build on each other and cannot be swapped.
void TestSettingsKeys::everyKey()
{
    QFETCH(QString, key);
    QFETCH(Getter, get);
    QFETCH(QVariant, expectedDefault);
    QFETCH(bool, defaultWrittenBack);
    QFETCH(Action, set);
    QFETCH(QVariant, afterSet);
    QFETCH(bool, magnetSignal);

    QCOMPARE(get(), expectedDefault);
    // Has to follow the first get(), because that read is what may store the default. For the
    // other keys it shows that reading leaves the store untouched.
    QCOMPARE(QSettings().contains(key), defaultWrittenBack);
    if (defaultWrittenBack)
        QVERIFY(sameStoredValue(valueOnDisk(key), storedRaw(key)));
    if (!set)
        return;

    int emissions = 0;
    bool flushedBeforeSignal = false;
    // Connected after the default was read, so just the setter's emissions are counted. The lambda
    // writes to local variables while the UserDefault instance outlives this function, which is
    // why it is disconnected right after the set.
    const QMetaObject::Connection connection =
        connect(UserDefault::instance(), &UserDefault::magnetSettingsChanged, this, [&] {
            ++emissions;
            // Looks at the disk while the signal is being delivered. A setter that emitted first
            // and flushed afterwards would pass the later disk check but fail this one.
            flushedBeforeSignal = sameStoredValue(valueOnDisk(key), storedRaw(key));
        });
    set();
    disconnect(connection);

    QCOMPARE(get(), afterSet);
    // Compares the disk with the raw store and not with afterSet, since the stored form can differ
    // from what the getter returns: tokens are kept protected and presets as serialised bytes.
    QVERIFY2(sameStoredValue(valueOnDisk(key), storedRaw(key)), "the value is not on disk");
    QCOMPARE(emissions, magnetSignal ? 1 : 0);
    if (magnetSignal)
        QVERIFY(flushedBeforeSignal);
}

// The language has no row in everyKey(), because that test demands the value on disk as soon as
// the setter returns. Here it must be readable at once but still be missing from the file.
void TestSettingsKeys::userLanguageIsStoredWithoutOwnFlush()
{
    UserDefault::setUserLanguage("fr");
    QCOMPARE(UserDefault::userLanguage(), QString("fr"));
    QVERIFY(!valueOnDisk("userLanguage").isValid());
    // QTRY_COMPARE keeps the event loop running while it repeats the check, which gives QSettings
    // the chance to write its pending values on its own.
    QTRY_COMPARE(valueOnDisk("userLanguage").toString(), QString("fr"));
}

// Size 1 is already the value the getter returns for an absent key, so setting it must neither
// create the key nor touch the file. Size 2 is a real change and must be on disk straight away.
void TestSettingsKeys::sidebarGridSizeWritesOnlyChanges()
{
    const QByteArray before = settingsFileBytes();
    UserDefault::setLastSidebarGridSize(1);
    QVERIFY(!QSettings().contains("lastSidebarGridSize"));
    QCOMPARE(settingsFileBytes(), before);
    UserDefault::setLastSidebarGridSize(2);
    QCOMPARE(valueOnDisk("lastSidebarGridSize").toInt(), 2);
}

// Unlike the project list, this one keeps duplicates and appends at the end: adding a, a, b gives
// exactly a, a, b.
void TestSettingsKeys::tempFileList()
{
    UserDefault::addLastUsedTempFile("/tmp/a");
    UserDefault::addLastUsedTempFile("/tmp/a");
    UserDefault::addLastUsedTempFile("/tmp/b");
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList({"/tmp/a", "/tmp/a", "/tmp/b"}));
    UserDefault::clearLastUsedTempFiles();
    // Clearing removes the key itself. clearExternalApplications() behaves differently: it leaves
    // the key in the file with an empty list.
    QVERIFY(!QSettings().contains("lastUsedTempFiles"));
    QVERIFY(!valueOnDisk("lastUsedTempFiles").isValid());
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList());
}

// Text that is no number is read as 0, not as the key's default: performanceOption gives 0 instead
// of 1, the expiry time 0 instead of -1, and the brightness 0.0 instead of 14.0. Defaults are for
// absent keys.
void TestSettingsKeys::wrongTypeValuesDoNotCrash()
{
    storeRaw("performanceOption", "x");
    QCOMPARE(UserDefault::performanceOption(), 0);
    storeRaw("magnetMode", "two");
    QCOMPARE(UserDefault::magnetMode(), 0);
    storeRaw("googleAuthTokenExpiresAt", "soon");
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), qint64(0));
    storeRaw("enhancementBrightness", "bright");
    QCOMPARE(brightnessField(0).toDouble(), 0.0);
    storeRaw("recentOpenedProjects", 42);
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList());
}

void TestSettingsKeys::pathListIsCleanedOnRead()
{
    const QString d = mDir.path() + QString::fromUtf8("/caf\u00e9");
    QVERIFY(QDir().mkpath(d));
    const QString existing = d + "/a.velmora";
    QVERIFY(touch(existing));
    // Created and then removed again, so that the path is well formed and in an existing folder
    // but certain to be missing.
    const QString deleted = d + "/gone.velmora";
    QVERIFY(touch(deleted));
    QVERIFY(QFile::remove(deleted));
    // The same name with the accented letter split into a plain e and a combining accent. The
    // check below makes sure the two strings really differ, otherwise this entry would be a simple
    // duplicate.
    const QString nfd = existing.normalized(QString::NormalizationForm_D);
    QVERIFY(nfd != existing);

    // Of the four entries the first is missing on disk, and the other three are spellings of one
    // file: as it is, with extra slash and dot, and decomposed. One path is left.
    storeRaw("recentOpenedProjects", QStringList{deleted, existing, d + "//./a.velmora", nfd});
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList{existing});
    // Four entries became one, so the getter stored the shorter list. Compare the next test, where
    // the number of entries stays the same and nothing is written.
    QCOMPARE(valueOnDisk("recentOpenedProjects").toStringList(), QStringList{existing});
}

void TestSettingsKeys::pathListThatOnlyChangesFormIsNotRewritten()
{
    const QString existing = mDir.path() + "/form.velmora";
    QVERIFY(touch(existing));
    // Both entries exist once they are tidied. The folder "sub" is not created here, so its entry
    // relies on ".." being resolved in the text of the path before the disk is asked.
    const QStringList stored{mDir.path() + "//./form.velmora", mDir.path() + "/sub/../"};
    storeRaw("externalApplications", stored);
    const QByteArray before = settingsFileBytes();
    // Two entries go in and two come out, merely in another spelling. The caller gets the clean
    // paths while the stored list keeps its original ones.
    QCOMPARE(UserDefault::externalApplications(), QStringList({existing, mDir.path()}));
    QCOMPARE(settingsFileBytes(), before);
    QCOMPARE(storedRaw("externalApplications").toStringList(), stored);
}

// The count is measured from the start of the list and not from the first index: 3 from 1 gives
// the entries 1 and 2, since the slice ends before index 3. For the same reason 2 from 4 is empty.
// A count of -1 means up to the end, and a count or index beyond the list is no error.
void TestSettingsKeys::recentProjectSlices_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("entries");
    QTest::newRow("3 from 1") << 3 << 1 << QList<int>{1, 2};
    QTest::newRow("all") << -1 << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("2 from 4") << 2 << 4 << QList<int>{};
    QTest::newRow("rest from 3") << -1 << 3 << QList<int>{3, 4};
    QTest::newRow("more than listed") << 9 << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("first past the end") << -1 << 7 << QList<int>{};
}

// All five files are created so that the clean-up on reading removes none of them. The numbers in
// the entries column then equal the positions in the list.
void TestSettingsKeys::recentProjectSlices()
{
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(QList<int>, entries);
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        files << mDir.path() + QStringLiteral("/slice%1.velmora").arg(i);
        QVERIFY(touch(files.last()));
    }
    storeRaw("recentOpenedProjects", files);
    QStringList expected;
    for (int i : entries)
        expected << files.at(i);
    QCOMPARE(UserDefault::recentOpenedProjects(count, first), expected);
}

// The list starts as b, a. Adding a in a spelling with a double slash must find the existing entry
// and move it to the front, not add a second one.
void TestSettingsKeys::addingMovesThePathToTheFront()
{
    const QString sub = mDir.path() + "/moved";
    QVERIFY(QDir().mkpath(sub));
    const QString a = sub + "/a.velmora";
    const QString b = mDir.path() + "/b.velmora";
    QVERIFY(touch(a));
    QVERIFY(touch(b));
    storeRaw("recentOpenedProjects", QStringList{b, a});

    const QString asPassed = sub + "//a.velmora";
    UserDefault::addRecentOpenedProject(asPassed);
    // The new entry is stored as it was passed, double slash included; the old spelling of the
    // same file is gone. The tidy form appears when the list is read, as the last check shows.
    QCOMPARE(valueOnDisk("recentOpenedProjects").toStringList(), QStringList({asPassed, b}));
    // Adding a project also remembers its folder as the last save location. The expected folder is
    // derived from the path as passed, so the double slash is handled the same way on both sides.
    QCOMPARE(valueOnDisk("lastSaveLocation").toString(), QFileInfo(asPassed).path());
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList({a, b}));
}

// Removing always stores the list, even if the given path is not in it. The planted "/./" entry
// makes this visible: after the call the file holds the clean spelling, which reading alone would
// not have written.
void TestSettingsKeys::removeStoresAlsoWhenNothingMatched()
{
    const QString a = mDir.path() + "/keep.velmora";
    QVERIFY(touch(a));
    storeRaw("recentOpenedProjects", QStringList{mDir.path() + "/./keep.velmora"});
    UserDefault::removeRecentOpenedProject(mDir.path() + "/other.velmora");
    QCOMPARE(valueOnDisk("recentOpenedProjects").toStringList(), QStringList{a});

    UserDefault::removeRecentOpenedProject(mDir.path() + "//keep.velmora");
    // The last entry is removed through another spelling of its path. The key stays with an empty
    // list, which the file stores as an invalid value, so valueOnDisk() could not tell it from a
    // missing key.
    QVERIFY(onDiskContains("recentOpenedProjects"));
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList());
}

// Adding editor, viewer and editor again gives editor, viewer: the newest comes first and there is
// one entry per path. In contrast to adding a project, lastSaveLocation is not touched.
void TestSettingsKeys::externalApplicationsAddAndClear()
{
    const QString editor = mDir.path() + "/editor";
    const QString viewer = mDir.path() + "/viewer";
    QVERIFY(touch(editor));
    QVERIFY(touch(viewer));
    UserDefault::addExternalApplication(editor);
    UserDefault::addExternalApplication(viewer);
    UserDefault::addExternalApplication(editor);
    QCOMPARE(UserDefault::externalApplications(), QStringList({editor, viewer}));
    QVERIFY(!QSettings().contains("lastSaveLocation"));
    UserDefault::clearExternalApplications();
    QCOMPARE(UserDefault::externalApplications(), QStringList());
    QVERIFY(onDiskContains("externalApplications"));
}

void TestSettingsKeys::largeAndOddPathLists()
{
    const QString folder = mDir.path() + "/folder-entry";
    QVERIFY(QDir().mkpath(folder));
    const QString file = mDir.path() + "/listed.velmora";
    QVERIFY(touch(file));
    QStringList stored;
    // Every hundredth entry is the same real file, which makes 10 duplicates among 990 missing
    // paths.
    for (int i = 0; i < 1000; ++i)
        stored << (i % 100 == 0 ? file : mDir.path() + QStringLiteral("/missing-%1").arg(i));
    // An existing folder is as valid an entry as a file. The empty string and the relative path
    // must both drop out, which assumes that the latter does not exist as seen from the working
    // folder.
    stored << folder << QString() << QStringLiteral("relative/../../x");
    storeRaw("recentOpenedProjects", stored);
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList({file, folder}));

    // entries that are not UTF-8 in the file
    QByteArray bytes = settingsFileBytes();
    // QSettings treats keys in the General section as top-level keys and reads a comma as the list
    // separator. The bytes ff and fe cannot occur in UTF-8. The hyphen after them ends the hex
    // escape; a "b" there would be taken as another digit. The broken entry must not cost the good
    // one behind it.
    bytes += "\n[General]\nexternalApplications=/tmp/\xff\xfe-bad, " + file.toUtf8() + "\n";
    writeSettingsFile(bytes);
    QCOMPARE(UserDefault::externalApplications(), QStringList{file});
}

void TestSettingsKeys::rememberedFolders_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("lastLocalImageFolder")
        << "lastLocalImageFolder" << Getter([] { return UserDefault::lastLocalImageFolder(); })
        << picturesDirectory();
    QTest::newRow("lastSaveLocation")
        << "lastSaveLocation" << Getter([] { return UserDefault::lastSaveLocation(); }) << desktopDirectory();
}

// Takes one key through three states: the folder exists, it has vanished, and the key is absent.
// An existing folder is returned and left as stored. In the other two cases the fallback is
// returned and also written to disk, so a vanished folder is forgotten for good.
void TestSettingsKeys::rememberedFolders()
{
    QFETCH(QString, key);
    QFETCH(Getter, get);
    QFETCH(QString, fallback);

    const QString existing = mDir.path() + "/remembered";
    QVERIFY(QDir().mkpath(existing));
    storeRaw(key, existing);
    QCOMPARE(get().toString(), existing);
    QCOMPARE(storedRaw(key).toString(), existing);

    QVERIFY(QDir(existing).removeRecursively());
    QCOMPARE(get().toString(), fallback);
    QCOMPARE(valueOnDisk(key).toString(), fallback);

    // The temporary store object flushes the removal when it goes away, so the next read finds no
    // key either in the store or in the file.
    QSettings().remove(key);
    QCOMPARE(get().toString(), fallback);
    QCOMPARE(valueOnDisk(key).toString(), fallback);
}

void TestSettingsKeys::styleColors_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Getter>("get");
    QTest::addColumn<QString>("defaultName");
    QTest::newRow("selectionColor") << "selectionColor"
                                    << Getter([] { return UserDefault::selectionColor(); }) << "#FF6014";
    QTest::newRow("gridForeGroundColor")
        << "gridForeGroundColor" << Getter([] { return UserDefault::gridForeGroundColor(); }) << "#d2d2d2";
}

void TestSettingsKeys::styleColors()
{
    QFETCH(QString, key);
    QFETCH(Getter, get);
    QFETCH(QString, defaultName);

    UserDefault::setApplicationStyle(1);
    // The hash maps the style number, as text, to a colour name. With style 1 active and an entry
    // for "0" alone, the getter falls back to the default; after switching to style 0 the same
    // hash gives #010203, which is QColor(1, 2, 3).
    storeRaw(key, QVariantHash{{"0", "#010203"}});
    QCOMPARE(get().value<QColor>(), QColor(defaultName));
    UserDefault::setApplicationStyle(0);
    QCOMPARE(get().value<QColor>(), QColor(1, 2, 3));

    // an entry that names no colour gives an invalid colour
    storeRaw(key, QVariantHash{{"0", "not a colour"}, {"1", 17}});
    // A present but unusable entry does not fall back to the default as an absent one does.
    // Callers get an invalid QColor, for the text under "0" as well as for the number under "1".
    QVERIFY(!get().value<QColor>().isValid());
    UserDefault::setApplicationStyle(1);
    QVERIFY(!get().value<QColor>().isValid());
}

// The setter has to merge its entry into the stored hash. Writing a fresh hash would lose the
// colour of style 0.
void TestSettingsKeys::settingAStyleColorKeepsTheOthers()
{
    storeRaw("selectionColor", QVariantHash{{"0", "#010203"}});
    UserDefault::setApplicationStyle(1);
    UserDefault::setSelectionColor(1, QColor("#ABCDEF"));
    // Colours are stored by name, so the upper-case #ABCDEF is found in lower case.
    QCOMPARE(valueOnDisk("selectionColor").toHash(), QVariantHash({{"0", "#010203"}, {"1", "#abcdef"}}));
    QCOMPARE(UserDefault::selectionColor(), QColor("#abcdef"));

    UserDefault::setGridForeGroundColor(2, QColor(255, 0, 0, 10));
    // The name has no room for transparency: a red with alpha 10 is stored as plain #ff0000. The
    // getter below still returns the default because style 1 is active and the colour was set for
    // style 2.
    QCOMPARE(valueOnDisk("gridForeGroundColor").toHash(), QVariantHash({{"2", "#ff0000"}}));
    QCOMPARE(UserDefault::gridForeGroundColor(), QColor("#d2d2d2"));
}

void TestSettingsKeys::colorListsRoundTrip()
{
    // Covers alpha 0, a plain RGB colour and an HSV colour with alpha. QColor's comparison
    // includes the colour model, so the HSV colour must come back as HSV and not as an
    // equal-looking RGB value.
    const QList<QColor> colors{QColor(Qt::transparent), QColor(10, 20, 30),
                               QColor::fromHsv(100, 50, 25, 200)};
    UserDefault::setUserColors(colors);
    QCOMPARE(UserDefault::userColors(), colors);
    UserDefault::setColorPickerCustomColors({});
    QCOMPARE(UserDefault::colorPickerCustomColors(), QList<QColor>());
    storeRaw("userColors", QByteArray());
    QCOMPARE(UserDefault::userColors(), QList<QColor>());

    // the stream form of the toolkit: an element count, then the colours
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    stream << colors;
    UserDefault::setUserColors(colors);
    // Ties the stored bytes to QDataStream's own form of the list. A change of format would make
    // colours already stored unreadable even if the round trip above still passed.
    QCOMPARE(valueOnDisk("userColors").toByteArray(), expected);
}

// The stream form is a count of 4 bytes followed by 11 bytes per colour, so the two colours take 4
// + 2 * 11 = 26 bytes. The cases below damage the count or the length.
void TestSettingsKeys::damagedColorValues()
{
    QByteArray twoColors;
    {
        QDataStream stream(&twoColors, QIODevice::WriteOnly);
        stream << QList<QColor>{Qt::red, Qt::green};
    }
    // a count far beyond the data: the colours that are there, nothing allocated for the rest
    QByteArray hugeCount = twoColors;
    // The count is stored with its highest byte first, so this turns 2 into 0x7f000002, over two
    // thousand million colours, with data for two.
    hugeCount[0] = char(0x7f);
    storeRaw("userColors", hugeCount);
    QCOMPARE(UserDefault::userColors(), QList<QColor>({Qt::red, Qt::green}));

    // 23 of the 26 bytes are left: the count still says two, but the second colour has 8 of its 11
    // bytes. The incomplete colour is dropped and the complete one kept.
    storeRaw("userColors", twoColors.left(twoColors.size() - 3));
    QCOMPARE(UserDefault::userColors(), QList<QColor>{Qt::red});
    storeRaw("colorPickerCustomColors", QByteArray("\xff\xff\xff\xff garbage", 12));
    // After the 4 count bytes just 8 bytes follow, too few for one whole colour. The check sets an
    // upper bound and does not fix the exact result.
    QVERIFY(UserDefault::colorPickerCustomColors().size() <= 1);
    storeRaw("colorPickerCustomColors", "text value");
    // The result is not checked; the test asks no more than that the call returns.
    UserDefault::colorPickerCustomColors();
}

// EUR and CHF are accepted exactly as written. Anything else, be it absent, another currency or
// lower case, is read as CHF, and the getter replaces the stored value with it.
void TestSettingsKeys::currency_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: absent
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("absent") << QVariant() << "CHF"
                            << "CHF";
    QTest::newRow("USD") << QVariant("USD") << "CHF"
                         << "CHF";
    QTest::newRow("lower case eur") << QVariant("eur") << "CHF"
                                    << "CHF";
    QTest::newRow("EUR") << QVariant("EUR") << "EUR"
                         << "EUR";
    QTest::newRow("CHF") << QVariant("CHF") << "CHF"
                         << "CHF";
}

void TestSettingsKeys::currency()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, returned);
    QFETCH(QString, storedAfter);
    if (stored.isValid())
        storeRaw("currentCurrencyId", stored);
    QCOMPARE(UserDefault::currentCurrencyId(), returned);
    QCOMPARE(valueOnDisk("currentCurrencyId").toString(), storedAfter);
}

// The setter refuses an unknown currency instead of falling back to CHF as the getter does: the
// stored EUR stays and the file does not change by a byte. The debug message is the one trace of
// the refusal.
void TestSettingsKeys::refusedCurrencyIsLogged()
{
    storeRaw("currentCurrencyId", "EUR");
    const QByteArray before = settingsFileBytes();
    {
        LogCapture log;
        UserDefault::setCurrentCurrencyId("USD");
        QVERIFY(log.contains("currency id is not defined!! -> \"USD\"", QtDebugMsg));
    }
    QCOMPARE(settingsFileBytes(), before);
    UserDefault::setCurrentCurrencyId("CHF");
    QCOMPARE(valueOnDisk("currentCurrencyId").toString(), QString("CHF"));
}

// These keys have no fixed default, so they cannot be rows of everyKey(). The first read makes up
// a value, which must then stay the same.
void TestSettingsKeys::generatedIdentifiers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Getter>("get");
    QTest::newRow("googleAnalyticsUUID")
        << "googleAnalyticsUUID" << Getter([] { return UserDefault::googleAnalyticsUUID(); });
    QTest::newRow("sentryUserId") << "sentryUserId" << Getter([] { return UserDefault::sentryUserId(); });
    QTest::newRow("GAnalytics-cid") << "GAnalytics-cid"
                                    << Getter([] { return UserDefault::gAnalyticsClientId(); });
}

void TestSettingsKeys::generatedIdentifiers()
{
    QFETCH(QString, key);
    QFETCH(Getter, get);
    const QString id = get().toString();
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters. The pattern below checks the
    // grouping and that the digits are lower case.
    QCOMPARE(id.size(), 38);
    QVERIFY2(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                 .match(id)
                 .hasMatch(),
             qPrintable(id));
    QCOMPARE(valueOnDisk(key).toString(), id);
    QCOMPARE(get().toString(), id);

    // Asks for the identifiers once more through the probe, which must find the stored one and not
    // generate another. This depends on the value already being on disk, as checked above.
    const ProbeResult later = runUserDefaultProbe({"identifiers"});
    QCOMPARE(later.exitCode, 0);
    QCOMPARE(later.output.value(key).toString(), id);
}

void TestSettingsKeys::googleTokens()
{
    UserDefault::setGoogleAuthTokens("access-1", "refresh-1", 10);
    // An empty refresh token keeps the stored one, while the empty access token and the expiry
    // time 0 are taken over. This lets a caller drop the access token without losing the means to
    // get a new one.
    UserDefault::setGoogleAuthTokens("", "", 0);
    QCOMPARE(UserDefault::googleAuthToken(), QString());
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-1"));
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), qint64(0));

    // 2^40 does not fit into 32 bits, so a narrower type on the way to the file and back would
    // show. The cast must come before the shift, because shifting a plain int that far is
    // undefined.
    const qint64 far = qint64(1) << 40;
    UserDefault::setGoogleAuthTokens("access-2", "refresh-2", far);
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), far);
    QCOMPARE(valueOnDisk("googleAuthTokenExpiresAt").toLongLong(), far);

    // both tokens are kept protected, never in the clear
    const QByteArray file = settingsFileBytes();
    QVERIFY(!file.contains("access-2"));
    QVERIFY(!file.contains("refresh-2"));
    for (const QString key : {"googleAuthToken", "googleAuthRefreshToken"}) {
        const QString raw = valueOnDisk(key).toString();
        QVERIFY2(TokenProtection::isProtectedForm(raw), qPrintable(key));
    }
    // Undoes the protection with a separate object built on the same key file. The name of the
    // setting is passed along with the protected text.
    QCOMPARE(TokenProtection(keyFilePath())
                 .unprotect("googleAuthToken", valueOnDisk("googleAuthToken").toString()),
             QString("access-2"));
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("refresh-2"));

    // a plain value of an earlier version still reads
    storeRaw("googleAuthRefreshToken", "plain-refresh");
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QString("plain-refresh"));
}

// "[1, 2]" is valid JSON but not an object. Like the three values that are no JSON text of a
// session at all, it must read as an empty object, the same as an absent key.
void TestSettingsKeys::pickerSessionThatIsNoJson_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text") << QVariant("not json {");
    QTest::newRow("array") << QVariant("[1, 2]");
    QTest::newRow("number") << QVariant(12);
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff", 2));
}

void TestSettingsKeys::pickerSessionThatIsNoJson()
{
    QFETCH(QVariant, stored);
    storeRaw("googlePhotosPickerSession", stored);
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
}

void TestSettingsKeys::consentIsStoredThenApplied()
{
    QStringList seen;
    // Replaces the consent hook and reads the file from inside it. Both the consent and the
    // version must be on disk by then, since code reacting to the change may read them. The hook
    // refers to the local list, and init() registers the usual hooks again before the next test.
    UserDefault::setConsentChangedHook([&seen] {
        seen << QStringLiteral("%1 %2").arg(valueOnDisk("googleAnalyticsAllowedNew").toString(),
                                            valueOnDisk("googleLastAskedVersion").toString());
    });
    UserDefault::setGoogleAnalyticsAllowed(true);
    QCOMPARE(seen, QStringList{"true 6.0.3"});
    UserDefault::setGoogleAnalyticsAllowed(false);
    // Exactly one call per setter, and withdrawing consent is announced just like giving it.
    QCOMPARE(seen, QStringList({"true 6.0.3", "false 6.0.3"}));
}

// The manager keeps its own copy of the consent. UserDefault's setter reaches it through the hook
// registered in init(), so isEnabled() follows at once.
void TestSettingsKeys::analyticsFacadeTakesOverConsent()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    UserDefault::setGoogleAnalyticsAllowed(false);
    QCOMPARE(manager->isEnabled(), false);
    UserDefault::setGoogleAnalyticsAllowed(true);
    QCOMPARE(manager->isEnabled(), true);
    // a consent changed behind the facade's back is taken over at the next call
    storeRaw("googleAnalyticsAllowedNew", false);
    // storeRaw() triggers no hook, so the manager still reports the old state until
    // updateConsent() makes it read the setting again.
    QCOMPARE(manager->isEnabled(), true);
    manager->updateConsent();
    QCOMPARE(manager->isEnabled(), false);
}

// The structs are both input and output: a field whose key is absent keeps what the caller put in.
// Here just contrast and sigma are stored, so these two change and the other four stay.
void TestSettingsKeys::enhancementValuesKeepFieldsOfAbsentKeys()
{
    ImageEnhancementBrightnessValues brightness{1.5, 2.5, 3.5, true};
    // The first value is sigma and the second radius, as the checks below show: the stored 0.5
    // replaces 4.5, and 5.5 remains as the radius.
    ImageEnhancementSharpenValues sharpen{4.5, 5.5};
    storeRaw("enhancementContrast", -7.25);
    storeRaw("enhancementSigma", 0.5);
    UserDefault::enhancementValues(brightness, sharpen);
    QCOMPARE(brightness.brightness, 1.5);
    QCOMPARE(brightness.saturation, 2.5);
    QCOMPARE(brightness.contrast, -7.25);
    QCOMPARE(brightness.autoCorrect, true);
    QCOMPARE(sharpen.sigma, 0.5);
    QCOMPARE(sharpen.radius, 5.5);

    // These initial values are the defaults that everyKey() expects for the six enhancement keys,
    // so a change here has to be made there too.
    const ImageEnhancementBrightnessValues startBrightness;
    const ImageEnhancementSharpenValues startSharpen;
    QCOMPARE(startBrightness.brightness, 14.0);
    QCOMPARE(startBrightness.saturation, 0.0);
    QCOMPARE(startBrightness.contrast, 0.0);
    QCOMPARE(startBrightness.autoCorrect, false);
    QCOMPARE(startSharpen.sigma, 1.55);
    QCOMPARE(startSharpen.radius, 0.0);
}

void TestSettingsKeys::enhancementValuesStoreAllSix()
{
    // Six different values, so that two fields swapped between struct and key would be noticed.
    // Sigma again comes before radius.
    UserDefault::setEnhancementValues({1.25, 2.25, 3.25, true}, {4.25, 5.25});
    QCOMPARE(valueOnDisk("enhancementBrightness").toDouble(), 1.25);
    QCOMPARE(valueOnDisk("enhancementSaturation").toDouble(), 2.25);
    QCOMPARE(valueOnDisk("enhancementContrast").toDouble(), 3.25);
    QCOMPARE(valueOnDisk("enhancementAutocorrection").toBool(), true);
    QCOMPARE(valueOnDisk("enhancementSigma").toDouble(), 4.25);
    QCOMPARE(valueOnDisk("enhancementRadius").toDouble(), 5.25);
}

void TestSettingsKeys::userEffectPresets()
{
    UserDefault::addUserEffectPreset(preset("First"));
    UserDefault::addUserEffectPreset(preset("Second", 2));
    QCOMPARE(namesOfPresets(), QVariant(QStringList({"First", "Second"})));
    QVERIFY(!valueOnDisk("userEffectPresets").toByteArray().isEmpty());

    // renaming a preset that is not listed writes nothing
    const QByteArray before = settingsFileBytes();
    UserDefault::renameUserEffectPreset(preset("Unknown"), "Renamed");
    // The name matches but the stored preset has one effect and this one three. A preset is found
    // by its content as well, not by its name alone.
    UserDefault::renameUserEffectPreset(preset("First", 3), "Renamed");
    QCOMPARE(settingsFileBytes(), before);

    UserDefault::renameUserEffectPreset(preset("Second", 2), "Renamed");
    QCOMPARE(namesOfPresets(), QVariant(QStringList({"First", "Renamed"})));

    // removal takes the first equal preset and stores also when nothing matched
    UserDefault::removeUserEffectPreset(preset("Nothing"));
    QCOMPARE(namesOfPresets(), QVariant(QStringList({"First", "Renamed"})));
    UserDefault::removeUserEffectPreset(preset("Renamed", 2));
    UserDefault::removeUserEffectPreset(preset("First"));
    // Removing the last preset leaves the key in place with an empty value; it is not deleted.
    QVERIFY(QSettings().contains("userEffectPresets"));
    QCOMPARE(valueOnDisk("userEffectPresets").toByteArray(), QByteArray());
    QCOMPARE(int(UserDefault::userEffectPresets().size()), 0);

    // an empty list is stored only when allowed
    storeRaw("userEffectPresets", ImageEffectFactory::saveEffectContainerList({preset("Kept")}));
    {
        LogCapture log;
        // With false as the second argument an empty list is refused: a message is logged and the
        // stored preset survives. The removals above did end in a stored empty value.
        UserDefault::setUserEffectPresets({}, false);
        QVERIFY(log.contains("error during user effect preset serialization!", QtDebugMsg));
    }
    QCOMPARE(namesOfPresets(), QVariant(QStringList{"Kept"}));
}

// Presets without a name are numbered among themselves: the first becomes "User 1" and the last
// "User 2", although "Named" stands between them. The preset called "All" is left out, and the
// order of the rest is kept.
void TestSettingsKeys::unnamedAndAllPresets()
{
    storeRaw("userEffectPresets", QByteArray("<Presets>"
                                             "<ImageEffectContainer><SepiaEffect/></ImageEffectContainer>"
                                             "<ImageEffectContainer name=\"All\"/>"
                                             "<ImageEffectContainer name=\"Named\"/>"
                                             "<ImageEffectContainer/>"
                                             "</Presets>"));
    const QList<ImageEffectContainer> presets = UserDefault::userEffectPresets();
    QCOMPARE(presetNames(presets), QStringList({"User 1", "Named", "User 2"}));
    QCOMPARE(int(presets.first().effects().size()), 1);

    // Bytes that cannot be parsed as XML give an empty list, the same result as an absent key.
    storeRaw("userEffectPresets", QByteArray("not xml <"));
    QCOMPARE(int(UserDefault::userEffectPresets().size()), 0);
}

VELMORA_TEST_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
