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
#pragma once

#include "core/FlickrAccount.h"
#include "core/OpenGLMode.h"
#include "platform/TokenProtection.h"

#include <QObject>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>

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

private:
    UserDefault();

    // Reads through the store of the calling thread: the member store on the store's own thread,
    // a store object of the call's own elsewhere.
    QVariant storedValue(const QString &key, const QVariant &defaultValue = QVariant()) const;
    bool containsKey(const QString &key) const;
    // Stores the values and flushes once; a failed flush is logged with the keys.
    void storeValues(const QList<QPair<QString, QVariant>> &values);
    void storeValue(const QString &key, const QVariant &value);

    // Token values: read and opened, or protected and stored. A token that cannot be protected
    // is not stored (the warning names the key); the stored value then stays as it was.
    QString protectedToken(const QString &key) const;
    std::optional<QString> protectedForm(const QString &key, const QString &token) const;
    void storeProtectedToken(const QString &key, const QString &token);

    // The saved libraries of text styles, calendar sets and magnetic grid definitions.
    void loadSavedTextStyles();
    void loadSavedCalendarSets();
    void loadSavedMagneticGridDefinitions();

    QSettings m_settings;
    bool m_previewDrawingMode = false;
    bool m_useOpenGL = true;
    QString m_userLanguage;
    TokenProtection m_tokenProtection;
};
