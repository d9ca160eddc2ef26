// The application's one settings object.
//
// Every user preference, remembered path and access token is read and written through the
// process-wide `UserDefault`, over the per-user settings store of organisation and application
// "Velmora". Conventions of every accessor: a getter returns the stored value converted to its
// type, or its default when the key is absent, and never stores the default; a setter stores
// the value, flushes the store at once and then, where the key has a signal, emits it on every
// call with the new value. Write errors of the store are logged with the key, never the value.
//
// The "useOpenGL" flag and the user language are read once when the store is created and then
// answered from memory; a change another process makes to the store shows at the next start.
//
// Access tokens are read and written only under their recursive mutexes (core/TokenMutexes.h),
// from any thread, and are kept protected for the current user: the store never writes a token in
// the clear. A plain value left by an earlier version is still read and is replaced by the
// protected form on the next write.
//
// Marker files: small files in the data folder whose presence carries state from one run to the
// next (the restart hand-over, an abnormal end, the graphics back end chosen for later starts).
// Their functions are class-level and need no settings store.
//
// The user settings of the application (appearance, editor, hints, side bar, files, accounts,
// analytics, image enhancement, effect presets) are class-level accessors that fetch the
// instance themselves. The store also keeps three user libraries in memory, loaded once when it
// is created and written back in full after every change: saved text styles, magnetic grid
// definitions and calendar holiday sets. The members that work on model values are defined in
// model/UserDefaultLibraries.cpp, so that the foundation includes nothing of the model.
#pragma once

#include "core/FlickrAccount.h"
#include "core/ImageEnhancementValues.h"
#include "core/OpenGLMode.h"
#include "core/SavedTextStyle.h"
#include "platform/TokenProtection.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class CalendarHolidaySet;
class DefaultTextItemStyle;
class ImageEffectContainer;
struct MagneticGridDefinition;
struct SavedMagneticGridDefinition;

class UserDefault : public QObject
{
    Q_OBJECT

public:
    // The single instance, created on the first call. The first call must be made on the main
    // thread after the organisation and application names are set, before other threads use it.
    static UserDefault *instance();

    // The editor's print-preview drawing flag: memory only, false at every start. The setter
    // does nothing when the value is unchanged.
    bool previewDrawingMode() const { return m_previewDrawingMode; }
    void setPreviewDrawingMode(bool on);

    bool useOpenGL() const { return m_useOpenGL; } // "useOpenGL" as read at creation
    void setUseOpenGL(bool on);

    bool rulerActive() const;
    void setRulerActive(bool on);
    bool referenceLineFixed() const;
    void setReferenceLineFixed(bool on);
    bool autoSaveActive() const; // always false in the theme-pack designer mode
    void setAutoSaveActive(bool on);
    bool itemClipboardActive() const;
    void setItemClipboardActive(bool on);

    // The spell-check language id; the spell checker's default while none is stored. The setter
    // switches the spell checker before it emits.
    int spellCheckLanguage() const;
    void setSpellCheckLanguage(int languageId);

    // Photo-source tokens, under socialTokenMutex. The Facebook and Instagram setters emit after
    // releasing the lock; the Flickr setter emits the account's OAuth token while holding it.
    QString facebookToken() const;
    void setFacebookToken(const QString &token, bool silent = false);
    QString instagramToken() const;
    void setInstagramToken(const QString &token, bool silent = false);
    FlickrAccount flickrToken() const;
    void setFlickrToken(const FlickrAccount &account, bool silent = false);

    // The shop access token, under shopTokenMutex; no signal.
    QString prestaToken() const;
    void setPrestaToken(const QString &token);

    // "userLanguage", answered from memory; the setter leaves the flush to the store.
    static QString userLanguage();
    static void setUserLanguage(const QString &languageCode);

    // Marker files in the data folder.
    static bool multipleInstanceMarkerExists(); // the restart marker; logs its path (debug)
    static void setMultipleInstanceMarker(bool set);
    static bool crashMarkerExists();
    static void setCrashMarker(bool set);

    // The graphics back end of the running application's attributes (fromApplication) or of the
    // markers; the marker query needs neither the application object nor its names.
    static OpenGLMode forcedOpenGLMode(bool fromApplication);
    // Replaces the graphics-mode markers by the one of `mode` (none for Unset).
    static void setForcedOpenGLMode(OpenGLMode mode);

    // Hooks through which the store reaches subsystems above the foundation; each of them
    // registers its own at start-up. Without a hook the default style id is 0 and a consent
    // change reaches nobody.
    static void setDefaultStyleIdHook(std::function<int()> hook);
    static void setConsentChangedHook(std::function<void()> hook);

    // ---- appearance and window
    static int applicationStyle(); // default: the style loader's default style
    static void setApplicationStyle(int style);
    // The colour of the current application style; "#FF6014" and "#d2d2d2" for a style without
    // an entry. The setters change the entry of one style and keep the others; an entry that
    // already holds the colour is not written again.
    static QColor selectionColor();
    static void setSelectionColor(int style, const QColor &color);
    static QColor gridForeGroundColor();
    static void setGridForeGroundColor(int style, const QColor &color);
    // Both colours of several styles in one write of the settings file; an invalid colour leaves
    // its entry as it is.
    struct StyleColors
    {
        int style = 0;
        QColor selection;
        QColor gridForeGround;
    };
    static void setStyleColors(const QList<StyleColors> &styles);
    static QByteArray geometry();
    static void setGeometry(const QByteArray &geometry);
    static QByteArray state();
    static void setState(const QByteArray &state);
    static bool showTooltips();
    static void setShowTooltips(bool on);
    static int performanceOption();
    static void setPerformanceOption(int option);
    // Colour lists; an empty or undecodable value gives what could be read (empty for empty).
    static QList<QColor> colorPickerCustomColors();
    static void setColorPickerCustomColors(const QList<QColor> &colors);
    static QList<QColor> userColors();
    static void setUserColors(const QList<QColor> &colors);

    // ---- editor
    static bool textEditZoom();
    static void setTextEditZoom(bool on);
    static bool isItemClipboardActive() { return instance()->itemClipboardActive(); }
    static void setIsItemClipboardActive(bool on) { instance()->setItemClipboardActive(on); }
    static int displayUnit();
    // The two magnet setters emit magnetSettingsChanged after the flush; useMagnetism has no signal.
    static int magnetMode();
    // The stored mode when it is a whole number, else -1 (a mode the controls show as none).
    static int storedMagnetMode();
    static void setMagnetMode(int mode);
    static bool magnetGridAlwaysOn();
    static void setMagnetGridAlwaysOn(bool on);
    static bool useMagnetism();
    static void setUseMagnetism(bool on);

    // ---- hints of the application controller (true while the hint is to be shown)
    static bool addToFavoritesHint();
    static void setAddToFavoritesHint(bool show);
    static bool autoLayoutHint();
    static void setAutoLayoutHint(bool show);
    static bool noLayoutFoundHint();
    static void setNoLayoutFoundHint(bool show);
    static bool showManualHint();
    static void setShowManualHint(bool show);
    static bool showNewsscreenAfterStart();
    static void setShowNewsscreenAfterStart(bool show);

    // ---- side bar and photo browsing
    static bool automaticSidebarSwitch();
    static void setAutomaticSidebarSwitch(bool on);
    static int lastSidebarFilter();
    static void setLastSidebarFilter(int filter);
    static int lastSidebarGridSize();
    static void setLastSidebarGridSize(int size); // writes nothing when the size is the current one
    static int lastSidebarSorting();
    static void setLastSidebarSorting(int sorting);
    static bool showSidebarTitles();
    static void setShowSidebarTitles(bool on);
    static bool showSidebarFolderName();
    static void setShowSidebarFolderName(bool on);
    // The stored folder while it exists; else the pictures folder, which is then stored.
    static QString lastLocalImageFolder();
    static void setLastLocalImageFolder(const QString &folder);
    static QString dropboxPath();
    static void setDropboxPath(const QString &folder);
    // The developer tools' master theme-pack file and theme-pack folder; empty when not set.
    static QString developerMasterThemePackFile();
    static void setDeveloperMasterThemePackFile(const QString &path);
    static QString developerThemePackFolder();
    static void setDeveloperThemePackFolder(const QString &folder);
    static bool useFaceDetection();
    static void setUseFaceDetection(bool on);
    static bool useFaceDetectionAutoFill();
    static void setUseFaceDetectionAutoFill(bool on);

    // ---- files and programs
    // Path lists, most recent first. Reading keeps the canonical form of every entry that exists
    // and is not listed before it, and stores the list again when an entry was dropped.
    // recentOpenedProjects gives the entries first .. end-1, end being the length for count -1
    // and the smaller of count and the length otherwise.
    static QStringList recentOpenedProjects(int count = -1, int first = 0);
    // Moves the path, as passed, to the front and makes its folder the last save location.
    static void addRecentOpenedProject(const QString &path);
    static void removeRecentOpenedProject(const QString &path); // stores also when nothing matched
    // The stored folder while it exists; else the desktop folder, which is then stored.
    static QString lastSaveLocation();
    static void setLastSaveLocation(const QString &folder);
    static QStringList externalApplications();
    static void addExternalApplication(const QString &path);
    static void clearExternalApplications();
    static QStringList lastUsedTempFiles();
    static void addLastUsedTempFile(const QString &path); // duplicates are kept
    static void clearLastUsedTempFiles();                 // removes the key

    // ---- accounts, tokens and shop
    // The Google sign-in. The tokens are kept protected like the other access tokens; the
    // caller holds its own token lock. An empty refresh token leaves the stored one as it is.
    static QString googleAuthToken();
    static QString googleAuthRefreshToken();
    static qint64 googleAuthTokenExpiresAt(); // seconds since 1970 UTC, -1 when never stored
    static void setGoogleAuthTokens(const QString &accessToken, const QString &refreshToken,
                                    qint64 expiresAt);
    static QJsonObject googlePhotosPickerSession(); // empty for a value that is no JSON object
    static void setGooglePhotosPickerSession(const QJsonObject &session);
    static QString orderMailAddress();
    // Only known currencies are stored; a missing or unknown stored id is replaced by the
    // default currency, which is then stored.
    static QString currentCurrencyId();
    static void setCurrentCurrencyId(const QString &currencyId);

    // ---- analytics and diagnostics
    static bool googleAnalyticsAllowed();
    // Stores the consent and the version that asked for it, then lets the analytics follow.
    static void setGoogleAnalyticsAllowed(bool allowed);
    // Braced lower-case UUIDs, created and stored on the first read.
    static QString googleAnalyticsUUID();
    // The analytics client's own ids: the client id ("GAnalytics-cid", a braced lower-case UUID
    // created and stored on the first read) and the user id ("GAnalytics-uid", empty when none).
    static QString gAnalyticsClientId();
    static QString gAnalyticsUserId();
    static void setGAnalyticsUserId(const QString &userId);
    static QString sentryUserId();

    // ---- image enhancement and effect presets
    // Reads the six values into the records; an absent key leaves its field as it is.
    static void enhancementValues(ImageEnhancementBrightnessValues &brightness,
                                  ImageEnhancementSharpenValues &sharpen);
    static void setEnhancementValues(const ImageEnhancementBrightnessValues &brightness,
                                     const ImageEnhancementSharpenValues &sharpen);
    // The user's own presets ("All" is never among them; unnamed ones are named "User n").
    static QList<ImageEffectContainer> userEffectPresets();
    // Stores the list; an empty serialisation is stored only with allowEmpty.
    static void setUserEffectPresets(const QList<ImageEffectContainer> &presets, bool allowEmpty);
    static void addUserEffectPreset(const ImageEffectContainer &preset);
    static void removeUserEffectPreset(const ImageEffectContainer &preset);
    static void renameUserEffectPreset(const ImageEffectContainer &preset, const QString &name);

    // ---- settings version, for the upgrade at start-up
    static QString userDefaultVersion(); // "1.0.0" when never stored
    static void setUserDefaultVersion(const QString &version);

    // ---- saved text styles (GUI thread). Element 0 is the placeholder "No Style", never stored.
    QList<SavedTextStyle> savedTextStyles() const;
    // The record at 1 .. count-1; an empty record for any other index.
    SavedTextStyle savedTextStyle(int index) const;
    // Replaces the data of the first record of this name (from element 1 on) or appends one, and
    // stores the list; 0 for an empty name or no style. Returns the record's index.
    int addSavedTextStyle(const QString &name, DefaultTextItemStyle *style);
    void removeSavedTextStyle(int index); // 1 .. count-1 only
    // The first record, from element 0 on, whose style is the same text style; 0 when none is.
    int indexOfSavedTextStyle(const DefaultTextItemStyle *style) const;

    // ---- saved magnetic grid definitions (GUI thread). Element 0 is the placeholder
    // "No Definition", never stored.
    QList<SavedMagneticGridDefinition> savedMagneticGridDefinitions() const;
    // The record at 1 .. count-1; an empty record (empty grid) for any other index.
    SavedMagneticGridDefinition savedMagneticGridDefinition(int index) const;
    // Replaces the first record of this name (from element 1 on) or appends one, and stores the
    // list. An empty name or grid gives 0; a grid equal to a record under another name gives
    // that record's index; neither writes anything.
    int addSavedMagneticGridDefinition(const QString &name, const MagneticGridDefinition &definition);
    void removeSavedMagneticGridDefinition(int index); // 1 .. count-1 only
    // The first record, from element 0 on, that is not empty and equals the grid; 0 when none is.
    int indexOfMagneticGridDefinition(const MagneticGridDefinition &definition) const;

    // ---- saved calendar holiday sets (GUI thread). The store owns the sets and never
    // destroys one, also not one that was removed from the list.
    QList<CalendarHolidaySet *> savedCalendarSets() const;
    CalendarHolidaySet *savedCalendarSet(const QString &hash) const;
    // Appends the set (the store takes it over) and stores the list; a set whose hash is listed
    // gives that index and changes nothing; 0 for no set.
    int addSavedCalendarSet(CalendarHolidaySet *set);
    void removeSavedCalendarSet(CalendarHolidaySet *set); // stores also when it was not listed
    void storeSavedCalendarSets();
    // Adds the sets "Birthdays" and "Events" once, unless sets are stored already.
    void createInitialCalendarSets();
    static void setupInitialCalendarSets() { instance()->createInitialCalendarSets(); }

    // Loads the three libraries again from the store, as the next start would (tests only).
    void reloadSavedLibrariesForTesting();

    // The readers of the libraries' stored values (a settings file is outside input), which the
    // loads use: the records of a text-style stream and of a grid stream (without placeholder;
    // grids equal to an earlier one dropped, counts and lengths within the grid bounds), and the
    // sets of a calendar-set document (owned by the caller).
    static QList<SavedTextStyle> readSavedTextStyles(const QByteArray &value);
    static QList<SavedMagneticGridDefinition> readSavedMagneticGridDefinitions(const QByteArray &value);
    static QList<CalendarHolidaySet *> readSavedCalendarSets(const QByteArray &value);
    // The stored form of the sets; empty when it cannot be written or read back.
    static QByteArray writtenCalendarSets(const QList<CalendarHolidaySet *> &sets);
    // New copies of the sets, read from their stored form (owned by the caller).
    static QList<CalendarHolidaySet *> copiesOfCalendarSets(const QList<CalendarHolidaySet *> &sets);

signals:
    void previewDrawingModeChanged(bool on);
    void spellCheckLanguageChanged();
    void rulerActiveChanged(bool on);
    void referenceLineFixedChanged(bool on);
    void autoSaveActiveChanged(bool on);
    void facebookTokenChanged(const QString &token);
    void instagramTokenChanged(const QString &token);
    void flickrTokenChanged(const QString &oauthToken);
    void useOpenGLChanged(bool on);
    void itemClipboardActiveChanged(bool on);
    void magnetSettingsChanged();
    // A saved text style or magnetic grid was added, replaced or removed (after the store).
    void savedTextStylesChanged();
    void savedMagneticGridDefinitionsChanged();

private:
    UserDefault();

    // Reads through the store of the calling thread: the member store on the store's own thread,
    // a store object of the call's own elsewhere.
    QVariant storedValue(const QString &key, const QVariant &defaultValue = QVariant()) const;
    // The stored preset list, and storing one (an empty one only with allowEmpty).
    static QByteArray storedUserEffectPresets();
    static void storeUserEffectPresets(const QByteArray &data, bool allowEmpty);
    bool containsKey(const QString &key) const;
    // Stores the values and flushes once; a failed flush is logged with the keys.
    void storeValues(const QList<QPair<QString, QVariant>> &values);
    QList<QPair<QString, QVariant>> savedCalendarSetsValue() const;
    void storeValue(const QString &key, const QVariant &value);
    // Removes the key and flushes.
    void removeValue(const QString &key);

    // Token values: read and opened, or protected and stored. A token that cannot be protected
    // is not stored (the warning names the key); the stored value then stays as it was.
    QString protectedToken(const QString &key) const;
    std::optional<QString> protectedForm(const QString &key, const QString &token) const;
    void storeProtectedToken(const QString &key, const QString &token);

    // Path lists: the cleaned list, stored again when an entry was dropped.
    QStringList cleanedPathList(const QString &key);
    void addToPathList(const QString &key, const QString &path);
    // A remembered folder, or the fallback, which is then stored through `store`.
    static QString rememberedFolder(const QString &key, const QString &fallback,
                                    void (*store)(const QString &));
    QColor styleColor(const QString &key, const QString &defaultName) const;
    void setStyleColor(const QString &key, int style, const QColor &color);
    QString generatedIdentifier(const QString &key);

    // The saved libraries of text styles, calendar sets and magnetic grid definitions.
    struct SavedLibraries;
    void loadSavedTextStyles();
    void loadSavedCalendarSets();
    void loadSavedMagneticGridDefinitions();
    void storeSavedTextStyles();
    void storeSavedMagneticGridDefinitions();

    QSettings m_settings;
    bool m_previewDrawingMode = false;
    bool m_useOpenGL = true;
    QString m_userLanguage;
    TokenProtection m_tokenProtection;
    SavedLibraries *m_libraries = nullptr; // lives as long as the store
};

// A saved text style made into a style object again, owned by the caller: the default style for
// a record without attributes, null when the record's element yields no text style.
DefaultTextItemStyle *createSavedTextStyle(const SavedTextStyle &record);
// Whether saved style bytes read as a whole attribute map (empty bytes do); bytes that do not still
// recreate the default style above, so callers that must not take it for the record ask first.
bool isReadableSavedTextStyleData(const QByteArray &data);
// The data of a saved text style: the attributes the style writes in clipboard mode, streamed.
QByteArray createSavedTextStyleData(DefaultTextItemStyle *style);
