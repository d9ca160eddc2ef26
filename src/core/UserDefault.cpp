/*
 * Keeps the user's preferences in one settings store that lives as long as the process, and a few
 * marker files beside it whose mere presence is the information. Reads go through storedValue,
 * which picks a settings object that fits the calling thread; writes go through storeValues, which
 * flushes at once and logs a failure, with the user language and key removal handled separately.
 * Tokens are additionally protected before a write and unprotected after a read. Setters that
 * announce a change store first and emit afterwards, so a listener runs when the write has been
 * tried. Path lists are tidied while they are read, so some getters write too.
 */
#include "core/UserDefault.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/PlatformServices.h"
#include "core/TokenMutexes.h"
#include "util/SpellChecker.h"
#include "util/Utilities.h"

#include "core/Version.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace {

const QString kUseOpenGL = QStringLiteral("useOpenGL");
const QString kUserLanguage = QStringLiteral("userLanguage");
const QString kRulerActive = QStringLiteral("rulerActive");
const QString kReferenceLineFixed = QStringLiteral("referenceLineFixed");
const QString kAutoSaveActive = QStringLiteral("autoSaveActive");
const QString kItemClipboard = QStringLiteral("itemClipboard");
const QString kSpellCheckLanguage = QStringLiteral("spellCheckLanguage");
const QString kFacebookToken = QStringLiteral("facebookToken");
const QString kInstagramToken = QStringLiteral("instagramToken");
const QString kFlickrToken = QStringLiteral("flickrToken");
const QString kPrestaToken = QStringLiteral("prestaToken");

const QString kApplicationStyle = QStringLiteral("applicationStyle");
const QString kSelectionColor = QStringLiteral("selectionColor");
const QString kGridForeGroundColor = QStringLiteral("gridForeGroundColor");
const QString kGeometry = QStringLiteral("geometry");
const QString kState = QStringLiteral("state");
const QString kShowTooltips = QStringLiteral("showTooltips");
const QString kPerformanceOption = QStringLiteral("performanceOption");
const QString kColorPickerCustomColors = QStringLiteral("colorPickerCustomColors");
const QString kUserColors = QStringLiteral("userColors");
const QString kTextEditZoom = QStringLiteral("textEditZoom");
const QString kDisplayUnit = QStringLiteral("displayUnit");
const QString kMagnetMode = QStringLiteral("magnetMode");
const QString kMagnetGridAlwaysOn = QStringLiteral("magnetGridAlwaysOn");
const QString kUseMagnetism = QStringLiteral("useMagnetism");
// The spellings of these three keys are those of the stored files.
const QString kAddToFavoritesHint = QStringLiteral("addToFavoriteshint");
const QString kAutoLayoutHint = QStringLiteral("autoLayouthint");
const QString kNoLayoutFoundHint = QStringLiteral("noLayoutFoundhint");
const QString kShowManualHint = QStringLiteral("showManualHint");
const QString kShowNewsscreenAfterStart = QStringLiteral("showNewsscreenAfterStart");
const QString kAutomaticSidebarSwitch = QStringLiteral("automaticSidebarSwitch");
const QString kLastSidebarFilter = QStringLiteral("lastSidebarFilter");
const QString kLastSidebarGridSize = QStringLiteral("lastSidebarGridSize");
const QString kLastSidebarSorting = QStringLiteral("lastSidebarSorting");
const QString kShowSidebarTitles = QStringLiteral("showSidebarTitles");
const QString kShowSidebarFolderName = QStringLiteral("showSidebarFolderName");
const QString kLastLocalImageFolder = QStringLiteral("lastLocalImageFolder");
const QString kDropboxPath = QStringLiteral("dropboxPath");
const QString kDeveloperMasterThemePackFile = QStringLiteral("developerMasterThemePackFile");
const QString kDeveloperThemePackFolder = QStringLiteral("developerThemePackFolder");
const QString kUseFaceDetection = QStringLiteral("useFaceDetection");
const QString kUseFaceDetectionAutoFill = QStringLiteral("useFaceDetectionAutoFill");
const QString kRecentOpenedProjects = QStringLiteral("recentOpenedProjects");
const QString kLastSaveLocation = QStringLiteral("lastSaveLocation");
const QString kExternalApplications = QStringLiteral("externalApplications");
const QString kLastUsedTempFiles = QStringLiteral("lastUsedTempFiles");
const QString kGoogleAuthToken = QStringLiteral("googleAuthToken");
const QString kGoogleAuthRefreshToken = QStringLiteral("googleAuthRefreshToken");
const QString kGoogleAuthTokenExpiresAt = QStringLiteral("googleAuthTokenExpiresAt");
const QString kGooglePhotosPickerSession = QStringLiteral("googlePhotosPickerSession");
const QString kOrderMailAddress = QStringLiteral("orderMailAddress");
// The stored key ends in "New"; a value under plain "googleAnalyticsAllowed" is not read as
// consent.
const QString kGoogleAnalyticsAllowed = QStringLiteral("googleAnalyticsAllowedNew");
const QString kGoogleLastAskedVersion = QStringLiteral("googleLastAskedVersion");
const QString kGoogleAnalyticsUUID = QStringLiteral("googleAnalyticsUUID");
const QString kGAnalyticsClientId = QStringLiteral("GAnalytics-cid");
const QString kGAnalyticsUserId = QStringLiteral("GAnalytics-uid");
const QString kSentryUserId = QStringLiteral("sentryUserId");
const QString kEnhancementBrightness = QStringLiteral("enhancementBrightness");
const QString kEnhancementSaturation = QStringLiteral("enhancementSaturation");
const QString kEnhancementContrast = QStringLiteral("enhancementContrast");
const QString kEnhancementAutocorrection = QStringLiteral("enhancementAutocorrection");
const QString kEnhancementRadius = QStringLiteral("enhancementRadius");
const QString kEnhancementSigma = QStringLiteral("enhancementSigma");
const QString kUserDefaultVersion = QStringLiteral("userDefaultVersion");

// Used by styleColor when the current style has no stored entry of its own. They are not written
// to the settings.
const QString kDefaultSelectionColor = QStringLiteral("#FF6014");
const QString kDefaultGridForeGroundColor = QStringLiteral("#d2d2d2");

// Both hooks start empty and are tested before the call, so the store works before any other part
// has installed one.
std::function<int()> g_defaultStyleIdHook;
std::function<void()> g_consentChangedHook;

// Names of the marker files. The first two lie directly in the application data folder, the OpenGL
// ones in the sub-folder named here.
const QString kMultipleInstanceMarker = QStringLiteral("singleApplication.bin");
const QString kCrashMarker = QStringLiteral("crashed.bin");
const QString kOpenGLFolder = QStringLiteral("opengl");
const QString kDesktopOpenGLMarker = QStringLiteral("forceOpenGL.bin");
const QString kOpenGLESMarker = QStringLiteral("forceOpenGLES.bin");
const QString kSoftwareOpenGLMarker = QStringLiteral("forceOpenGLSoftware.bin");

// Separates the fields of a stored Flickr account. The escaping functions below and the split in
// flickrToken depend on the same character.
const QChar kFlickrSeparator(QLatin1Char(';'));
// Must equal the number of fields that setFlickrToken joins, or flickrToken rejects what was just
// stored.
constexpr int kFlickrFieldCount = 5;

QString markerPath(const QString &fileName)
{
    return appDataDirectory() + QDir::separator() + fileName;
}

// Creates a marker with `content`, or removes it; an existing marker is left as it is.
void setMarker(const QString &path, bool exists, bool set, const char *content)
{
    // The caller tells whether the marker exists, so the path is not tested again here. A file
    // that cannot be opened or removed is passed over in silence.
    if (set) {
        if (exists)
            return;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            file.write(content);
            file.close();
        }
    } else if (exists) {
        QFile::remove(path);
    }
}

// Inside a Flickr field "%" and ";" are written as "%25" and "%3B", so that a field can hold
// the separator; a field with neither character is written as it stands.
QString escapedFlickrField(const QString &field)
{
    // Example: the field "a;b%" becomes "a%3Bb%25". The percent sign has to be escaped as well,
    // since a field that already holds the text "%3B" would otherwise come back as ";".
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == kFlickrSeparator)
            out += QLatin1String("%3B");
        else
            out += c;
    }
    return out;
}

// Undoes escapedFlickrField in a single pass from left to right. With "%253B" the first three
// characters give "%", and the rest "3B" is copied, so the result is "%3B"; two replacements over
// the whole text could turn that into ";". A "%" that starts neither sequence is kept as it
// stands.
QString restoredFlickrField(const QString &part)
{
    QString out;
    out.reserve(part.size());
    for (int i = 0; i < part.size(); ++i) {
        // Near the end of the text this view is shorter than three characters and matches neither
        // sequence, so no separate length check is needed.
        const QStringView rest = QStringView(part).mid(i, 3);
        if (rest == QLatin1String("%25")) {
            out += QLatin1Char('%');
            // Two here and one by the loop step over the three characters of the sequence.
            i += 2;
        } else if (rest == QLatin1String("%3B")) {
            out += kFlickrSeparator;
            i += 2;
        } else {
            out += part.at(i);
        }
    }
    return out;
}

// The value of one hexadecimal digit in either letter case, or -1 for any other character, which
// percentDecoded takes as a refusal.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding that refuses a "%" without two hexadecimal digits after it.
std::optional<QByteArray> percentDecoded(const QByteArray &text)
{
    // Empty input gives an empty array, which is a result; only a malformed "%" gives no value.
    // Callers must therefore test the optional and not the length.
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != '%') {
            out += text.at(i);
            continue;
        }
        // Both digits must lie inside the text: "%41" has size 3 and passes with 0 + 2 < 3, while
        // "%4" has size 2 and is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text.at(i + 1));
        const int low = hexValue(text.at(i + 2));
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "%3B" the digits are 3 and 11, so 3 * 16 + 11 = 59, the code of ";".
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// A list of colours as the data stream writes it: the element count, then each colour. Read
// one colour at a time, so that a damaged count neither allocates for it nor loses the colours
// read before the damage.
QList<QColor> readColorList(const QByteArray &data)
{
    QList<QColor> colors;
    if (data.isEmpty())
        return colors;
    // This reader and colorListData both leave the stream at its default format version. Setting a
    // version on one side requires the same on the other, or stored lists stop being readable.
    QDataStream stream(data);
    quint32 count = 0;
    // With fewer than four bytes the stream's status is no longer Ok after this, so the loop does
    // not start and the list stays empty.
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        // A colour begins with its colour model, which the toolkit takes as it stands: a model
        // that no colour has ends the list, as a record cut short does.
        char spec = 0;
        // Peeking leaves the byte in the device, so the colour is still read from its beginning.
        // The comparison is signed: a byte of 0xFF counts as -1 and is refused along with the
        // values above the last model.
        if (stream.device()->peek(&spec, 1) != 1 || qint8(spec) < qint8(QColor::Invalid) ||
            qint8(spec) > qint8(QColor::ExtendedRgb))
            break;
        QColor color;
        stream >> color;
        // The colour of a failed read is dropped before it can enter the list; the complete ones
        // before it are returned.
        if (stream.status() != QDataStream::Ok)
            break;
        colors.append(color);
    }
    return colors;
}

// Writes the form that readColorList takes apart. An empty list still yields bytes, namely a count
// of zero, and reads back as empty.
QByteArray colorListData(const QList<QColor> &colors)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << colors;
    return data;
}

} // namespace

// Creates the store at the first call. The thread of that call becomes the store's thread, and
// storedValue, containsKey and storeValues allow just that thread to use m_settings, so the GUI
// thread has to be the first to ask.
UserDefault *UserDefault::instance()
{
    // Held by pointer and not deleted, so the store can still be used while other static objects
    // are destroyed at exit. The language guarantees a single initialisation even when several
    // threads arrive together.
    static UserDefault *const store = new UserDefault();
    return store;
}

// Reads the values that are kept in members, so that their getters need no settings access. The
// token protection gets the path of its key file in the application data folder, so that folder's
// location must be settled before the first instance() call.
UserDefault::UserDefault()
    : QObject(nullptr),
      m_tokenProtection(appDataDirectory() + QLatin1Char('/') + TokenProtection::keyFileName())
{
    m_useOpenGL = m_settings.value(kUseOpenGL, true).toBool();
    loadSavedTextStyles();
    loadSavedCalendarSets();
    loadSavedMagneticGridDefinitions();
    m_userLanguage = m_settings.value(kUserLanguage, QString()).toString();
}

// QSettings may be used from several threads as long as they do not share an object, so a caller
// on another thread gets a temporary one. Objects on the same settings within one process share
// their data, so the temporary one also sees values that were set and not yet flushed.
QVariant UserDefault::storedValue(const QString &key, const QVariant &defaultValue) const
{
    if (QThread::currentThread() == thread())
        return m_settings.value(key, defaultValue);
    const QSettings settings;
    return settings.value(key, defaultValue);
}

// Tells a key that was never stored from one that holds a default-looking value, which storedValue
// alone cannot. It follows the same thread rule as storedValue.
bool UserDefault::containsKey(const QString &key) const
{
    if (QThread::currentThread() == thread())
        return m_settings.contains(key);
    const QSettings settings;
    return settings.contains(key);
}

// Stores values that belong together with one flush. A failure is logged and not reported to the
// caller, so setters go on to emit their signals either way. If a key occurs twice in the list,
// the later value wins.
void UserDefault::storeValues(const QList<QPair<QString, QVariant>> &values)
{
    // A store object of its own for every write: its status tells about this write alone, and
    // writes from other threads never share an object. On the GUI thread the values go into the
    // store's own object first; the new object writes the file as it opens it, so that they and
    // whatever is still unwritten (the user language, whose setter leaves the flush to the
    // toolkit) reach the disk in one write.
    const bool guiThread = QThread::currentThread() == thread();
    QStringList keys;
    for (const auto &value : values) {
        if (guiThread)
            m_settings.setValue(value.first, value.second);
        keys << value.first;
    }
    QSettings settings;
    if (!guiThread) {
        for (const auto &value : values)
            settings.setValue(value.first, value.second);
    }
    // The status can be trusted only after the flush, because setValue merely changes memory.
    settings.sync();
    // The message lists the keys and leaves out the values, which keeps tokens and addresses out
    // of the log.
    if (settings.status() != QSettings::NoError)
        qWarning().noquote() << QStringLiteral(
                                    "UserDefault::storeValues - could not write \"%1\" to the settings file")
                                    .arg(keys.join(QLatin1String("\", \"")));
}

void UserDefault::storeValue(const QString &key, const QVariant &value)
{
    storeValues({{key, value}});
}

// Uses a settings object of its own on whatever thread calls, so that the status belongs to this
// removal. QSettings also removes the keys grouped below the given one, and an empty key would
// clear the whole group, so pass a full, non-empty name.
void UserDefault::removeValue(const QString &key)
{
    QSettings settings;
    settings.remove(key);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning().noquote()
            << QStringLiteral("UserDefault::removeValue - could not remove \"%1\" from the settings file")
                   .arg(key);
}

// Takes no lock itself: the social and shop getters lock before they call it, while the Google
// getters leave the locking to their caller. The key goes along with the stored text, and must be
// the one under which the token was written.
QString UserDefault::protectedToken(const QString &key) const
{
    return m_tokenProtection.unprotect(key, storedValue(key, QString()).toString());
}

// Gives no value when the protection fails, and logs the key without the token. Callers must then
// skip the write; storing the plain token instead would defeat the protection.
std::optional<QString> UserDefault::protectedForm(const QString &key, const QString &token) const
{
    const std::optional<QString> form = m_tokenProtection.protect(key, token);
    if (!form)
        qWarning().noquote()
            << QStringLiteral("UserDefault - \"%1\" not stored: it cannot be protected").arg(key);
    return form;
}

// When the token cannot be protected nothing is written, so the value stored before stays in
// place.
void UserDefault::storeProtectedToken(const QString &key, const QString &token)
{
    if (const std::optional<QString> form = protectedForm(key, token))
        storeValue(key, *form);
}

// Lives in memory alone and is not saved. An unchanged value returns early, so listeners are not
// made to redraw for nothing.
void UserDefault::setPreviewDrawingMode(bool on)
{
    if (m_previewDrawingMode == on)
        return;
    m_previewDrawingMode = on;
    emit previewDrawingModeChanged(on);
}

// The member is updated between the write and the signal, so a slot that asks the store again gets
// the new value. The signal is sent even when the value did not change.
void UserDefault::setUseOpenGL(bool on)
{
    storeValue(kUseOpenGL, on);
    m_useOpenGL = on;
    emit useOpenGLChanged(on);
}

bool UserDefault::rulerActive() const
{
    return storedValue(kRulerActive, true).toBool();
}

void UserDefault::setRulerActive(bool on)
{
    storeValue(kRulerActive, on);
    emit rulerActiveChanged(on);
}

bool UserDefault::referenceLineFixed() const
{
    return storedValue(kReferenceLineFixed, false).toBool();
}

void UserDefault::setReferenceLineFixed(bool on)
{
    storeValue(kReferenceLineFixed, on);
    emit referenceLineFixedChanged(on);
}

bool UserDefault::autoSaveActive() const
{
    // Theme-pack designer mode overrides the user's choice without touching it: the stored value
    // applies again outside that mode.
    if (themePackDesignerMode())
        return false;
    return storedValue(kAutoSaveActive, false).toBool();
}

void UserDefault::setAutoSaveActive(bool on)
{
    storeValue(kAutoSaveActive, on);
    emit autoSaveActiveChanged(on);
}

bool UserDefault::itemClipboardActive() const
{
    return storedValue(kItemClipboard, false).toBool();
}

void UserDefault::setItemClipboardActive(bool on)
{
    storeValue(kItemClipboard, on);
    emit itemClipboardActiveChanged(on);
}

// Without a stored choice the spell checker's default is asked for at every call and not saved, so
// a changed default takes effect by itself.
int UserDefault::spellCheckLanguage() const
{
    if (!containsKey(kSpellCheckLanguage))
        return SpellChecker::defaultLanguage();
    return storedValue(kSpellCheckLanguage).toInt();
}

void UserDefault::setSpellCheckLanguage(int languageId)
{
    storeValue(kSpellCheckLanguage, languageId);
    // The checker is switched before the signal, so that listeners who check their texts again
    // already get the new language.
    SpellChecker::setLanguage(languageId);
    emit spellCheckLanguageChanged();
}

// The lock spans reading and unprotecting, so a token is not read while another thread is
// replacing it.
QString UserDefault::facebookToken() const
{
    QMutexLocker locker(&socialTokenMutex());
    return protectedToken(kFacebookToken);
}

void UserDefault::setFacebookToken(const QString &token, bool silent)
{
    {
        // The inner block releases the lock before the signal is emitted. A slot may then wait for
        // another thread that needs a token without the two blocking each other.
        QMutexLocker locker(&socialTokenMutex());
        storeProtectedToken(kFacebookToken, token);
    }
    // A silent call stores the token without telling listeners, for callers that do their own
    // follow-up.
    if (!silent)
        emit facebookTokenChanged(QString(token));
}

QString UserDefault::instagramToken() const
{
    QMutexLocker locker(&socialTokenMutex());
    return protectedToken(kInstagramToken);
}

void UserDefault::setInstagramToken(const QString &token, bool silent)
{
    {
        // As with the Facebook token, the lock ends with this block and the signal goes out
        // without it.
        QMutexLocker locker(&socialTokenMutex());
        storeProtectedToken(kInstagramToken, token);
    }
    if (!silent)
        emit instagramTokenChanged(QString(token));
}

// Reverses setFlickrToken in the opposite order: unprotect, percent-decode, split at the
// separator, then restore each field. Nothing stored, a malformed "%" or a wrong number of fields
// gives an empty account, so callers get either all five fields or none.
FlickrAccount UserDefault::flickrToken() const
{
    QString stored;
    {
        // Just the settings access needs the lock; the parsing below works on a local copy.
        QMutexLocker locker(&socialTokenMutex());
        stored = protectedToken(kFlickrToken);
    }
    if (stored.isEmpty())
        return FlickrAccount();
    const std::optional<QByteArray> decoded = percentDecoded(stored.toUtf8());
    if (!decoded)
        return FlickrAccount();
    // Empty parts are kept because an account may lack a name: "t;s;n;;" still splits into five
    // fields, where skipping empty ones would leave three and lose the account.
    const QStringList parts = QString::fromUtf8(*decoded).split(kFlickrSeparator, Qt::KeepEmptyParts);
    if (parts.size() != kFlickrFieldCount)
        return FlickrAccount();
    // The order is that of the members of FlickrAccount and of the list in setFlickrToken; change
    // all three together.
    return FlickrAccount{restoredFlickrField(parts.at(0)), restoredFlickrField(parts.at(1)),
                         restoredFlickrField(parts.at(2)), restoredFlickrField(parts.at(3)),
                         restoredFlickrField(parts.at(4))};
}

// Stores the account as one protected text. The fields are escaped one by one, joined and then
// percent-encoded as a whole, so a separator inside a field stays distinct from one between
// fields. The lock is recursive and still held at the signal, so a slot called directly on this
// thread can read the token again without blocking itself.
void UserDefault::setFlickrToken(const FlickrAccount &account, bool silent)
{
    QMutexLocker locker(&socialTokenMutex());
    const QStringList fields = {escapedFlickrField(account.oauthToken),
                                escapedFlickrField(account.oauthTokenSecret),
                                escapedFlickrField(account.userNsid), escapedFlickrField(account.userName),
                                escapedFlickrField(account.fullName)};
    // Example: "a;b" and "s" as the first two fields are escaped and joined to "a%3Bb;s", which
    // becomes "a%253Bb%3Bs" here. Decoding once gives the joined text back with the inner "%3B"
    // intact.
    const QByteArray encoded = QUrl::toPercentEncoding(fields.join(kFlickrSeparator));
    // Percent-encoded text is plain ASCII, so the Latin-1 conversion loses nothing; letters
    // outside ASCII were encoded as UTF-8 before.
    storeProtectedToken(kFlickrToken, QString::fromLatin1(encoded));
    if (!silent)
        emit flickrTokenChanged(QString(account.oauthToken));
}

// Has a lock of its own, so shop requests do not wait for work on the photo-source tokens.
QString UserDefault::prestaToken() const
{
    QMutexLocker locker(&shopTokenMutex());
    return protectedToken(kPrestaToken);
}

void UserDefault::setPrestaToken(const QString &token)
{
    QMutexLocker locker(&shopTokenMutex());
    storeProtectedToken(kPrestaToken, token);
}

// Answers from the member that the constructor filled and setUserLanguage keeps up to date, so it
// costs no settings access.
QString UserDefault::userLanguage()
{
    return instance()->m_userLanguage;
}

// Writes to the store's own settings object directly, so call it on the store's thread. There is
// no flush here: the value reaches the disk with the next storeValues call on that thread or when
// QSettings writes by itself.
void UserDefault::setUserLanguage(const QString &languageCode)
{
    UserDefault *store = instance();
    store->m_settings.setValue(kUserLanguage, languageCode);
    store->m_userLanguage = languageCode;
}

bool UserDefault::multipleInstanceMarkerExists()
{
    const QString path = markerPath(kMultipleInstanceMarker);
    qDebug().noquote() << "UserDefault::multipleInstanceMarkerExists -" << path;
    return QFileInfo::exists(path);
}

// The content is a filler; the checks ask just whether the file is there.
void UserDefault::setMultipleInstanceMarker(bool set)
{
    setMarker(markerPath(kMultipleInstanceMarker), multipleInstanceMarkerExists(), set, "asd");
}

bool UserDefault::crashMarkerExists()
{
    return QFileInfo::exists(markerPath(kCrashMarker));
}

// Works like the instance marker. Setting it twice leaves the first file untouched, and clearing
// an absent one does nothing.
void UserDefault::setCrashMarker(bool set)
{
    setMarker(markerPath(kCrashMarker), crashMarkerExists(), set, "asd");
}

// Answers from one of two sources: the attributes set on the running application, or the marker
// file on disk. The two can differ after setForcedOpenGLMode, which changes the file and leaves
// the application's attributes as they are.
OpenGLMode UserDefault::forcedOpenGLMode(bool fromApplication)
{
    if (fromApplication) {
        // The attributes are independent flags, so more than one may be set; the first match in
        // this order decides.
        if (QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL))
            return OpenGLMode::Desktop;
        if (QCoreApplication::testAttribute(Qt::AA_UseOpenGLES))
            return OpenGLMode::ES;
        if (QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL))
            return OpenGLMode::Software;
        return OpenGLMode::Unset;
    }
    // Only the desktop marker selects a back end; the others are not honoured.
    return openGLMarkerExists(kDesktopOpenGLMarker) ? OpenGLMode::Desktop : OpenGLMode::Unset;
}

// Replaces the stored choice. An earlier marker has to go before a new one is written, because two
// markers side by side would make the choice ambiguous.
void UserDefault::setForcedOpenGLMode(OpenGLMode mode)
{
    const QString folder = appDataDirectory() + QDir::separator() + kOpenGLFolder;
    if (QFileInfo(folder).isDir())
        removeDirectory(folder);
    // Created again in every case, so that the marker below has a folder to go into.
    ensureDir(folder);

    QString marker;
    switch (mode) {
    case OpenGLMode::Desktop:
        marker = kDesktopOpenGLMarker;
        break;
    case OpenGLMode::ES:
        marker = kOpenGLESMarker;
        break;
    case OpenGLMode::Software:
        marker = kSoftwareOpenGLMarker;
        break;
    case OpenGLMode::Unset:
    default:
        // The emptied folder already means that nothing is forced. Going on would open a path
        // without a file name.
        return;
    }
    QFile file(folder + QDir::separator() + marker);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write("force");
        file.close();
    }
}

// ---- hooks of later subsystems

void UserDefault::setDefaultStyleIdHook(std::function<int()> hook)
{
    // An empty function is accepted and removes the hook, after which the default style is 0. The
    // variable has no lock, so install the hook before other threads ask for the style or its
    // colours.
    g_defaultStyleIdHook = std::move(hook);
}

void UserDefault::setConsentChangedHook(std::function<void()> hook)
{
    // Replaces an earlier hook; there is room for one. setGoogleAnalyticsAllowed calls it on the
    // thread that changes the consent.
    g_consentChangedHook = std::move(hook);
}

// ---- appearance and window

int UserDefault::applicationStyle()
{
    UserDefault *store = instance();
    // The default is worked out at each call and not stored, so it can still change until the user
    // picks a style.
    if (!store->containsKey(kApplicationStyle))
        return g_defaultStyleIdHook ? g_defaultStyleIdHook() : 0;
    return store->storedValue(kApplicationStyle).toInt();
}

void UserDefault::setApplicationStyle(int style)
{
    instance()->storeValue(kApplicationStyle, style);
}

// Each colour setting is one hash from the style number as text to a colour name, such as "2" to
// "#ff6014". This looks up the current style's entry and falls back to the given default. A stored
// text that names no colour gives an invalid QColor and not the default.
QColor UserDefault::styleColor(const QString &key, const QString &defaultName) const
{
    const QVariantHash colors = storedValue(key).toHash();
    const QString style = QString::number(applicationStyle());
    const QString name = colors.contains(style) ? colors.value(style).toString() : defaultName;
    return QColor::fromString(name);
}

namespace {

// Puts the colour into the style's entry; false when the entry already holds it.
bool putStyleColor(QVariantHash &colors, int style, const QColor &color)
{
    // Colours are compared by name, which has the form "#rrggbb" without alpha: two colours that
    // differ in alpha alone count as equal. A missing entry reads as an empty text, which equals
    // no colour name, so it is inserted.
    const QString styleKey = QString::number(style);
    if (colors.value(styleKey).toString() == color.name())
        return false;
    colors.insert(styleKey, color.name());
    return true;
}

} // namespace

void UserDefault::setStyleColor(const QString &key, int style, const QColor &color)
{
    // The whole hash is read, changed in one entry and written back, which keeps the colours of
    // the other styles.
    QVariantHash colors = storedValue(key).toHash();
    // The style loader sets both colours of every style whenever it loads: an entry that is
    // already stored costs no write.
    if (putStyleColor(colors, style, color))
        storeValue(key, colors);
}

// Sets the colours of many styles with at most one write: both hashes are read once, changed in
// memory and stored together. For ten styles with two new colours each this is one flush, where
// the single setters would need twenty.
void UserDefault::setStyleColors(const QList<StyleColors> &styles)
{
    UserDefault *settings = instance();
    QVariantHash selection = settings->storedValue(kSelectionColor).toHash();
    QVariantHash grid = settings->storedValue(kGridForeGroundColor).toHash();
    bool selectionChanged = false;
    bool gridChanged = false;
    for (const StyleColors &style : styles) {
        // An invalid colour means that this style brings none, and its stored entry stays. The
        // operator |= evaluates its right side in any case, so later styles are entered even when
        // a change was already noted; a short-circuiting || would skip them.
        if (style.selection.isValid())
            selectionChanged |= putStyleColor(selection, style.style, style.selection);
        if (style.gridForeGround.isValid())
            gridChanged |= putStyleColor(grid, style.style, style.gridForeGround);
    }
    QList<QPair<QString, QVariant>> values;
    if (selectionChanged)
        values.append({kSelectionColor, selection});
    if (gridChanged)
        values.append({kGridForeGroundColor, grid});
    // When all entries were already stored nothing is written, which is the usual case on a
    // repeated load.
    if (!values.isEmpty())
        settings->storeValues(values);
}

// The answer depends on the current application style, so ask again after the style has changed.
QColor UserDefault::selectionColor()
{
    return instance()->styleColor(kSelectionColor, kDefaultSelectionColor);
}

void UserDefault::setSelectionColor(int style, const QColor &color)
{
    instance()->setStyleColor(kSelectionColor, style, color);
}

QColor UserDefault::gridForeGroundColor()
{
    return instance()->styleColor(kGridForeGroundColor, kDefaultGridForeGroundColor);
}

void UserDefault::setGridForeGroundColor(int style, const QColor &color)
{
    instance()->setStyleColor(kGridForeGroundColor, style, color);
}

// The bytes are passed through unread; an empty array means that no geometry was saved yet.
QByteArray UserDefault::geometry()
{
    return instance()->storedValue(kGeometry, QByteArray()).toByteArray();
}

void UserDefault::setGeometry(const QByteArray &geometry)
{
    instance()->storeValue(kGeometry, geometry);
}

QByteArray UserDefault::state()
{
    return instance()->storedValue(kState, QByteArray()).toByteArray();
}

void UserDefault::setState(const QByteArray &state)
{
    instance()->storeValue(kState, state);
}

bool UserDefault::showTooltips()
{
    return instance()->storedValue(kShowTooltips, true).toBool();
}

void UserDefault::setShowTooltips(bool on)
{
    instance()->storeValue(kShowTooltips, on);
}

int UserDefault::performanceOption()
{
    return instance()->storedValue(kPerformanceOption, 1).toInt();
}

void UserDefault::setPerformanceOption(int option)
{
    instance()->storeValue(kPerformanceOption, option);
}

QList<QColor> UserDefault::colorPickerCustomColors()
{
    // Damaged data yields the colours before the damage and not an error, so the list may be
    // shorter than the one saved.
    return readColorList(instance()->storedValue(kColorPickerCustomColors, QByteArray()).toByteArray());
}

void UserDefault::setColorPickerCustomColors(const QList<QColor> &colors)
{
    instance()->storeValue(kColorPickerCustomColors, colorListData(colors));
}

QList<QColor> UserDefault::userColors()
{
    return readColorList(instance()->storedValue(kUserColors, QByteArray()).toByteArray());
}

void UserDefault::setUserColors(const QList<QColor> &colors)
{
    // Replaces the whole list; to add a colour, read the list, append to it and store it again.
    instance()->storeValue(kUserColors, colorListData(colors));
}

// ---- editor

bool UserDefault::textEditZoom()
{
    return instance()->storedValue(kTextEditZoom, false).toBool();
}

void UserDefault::setTextEditZoom(bool on)
{
    instance()->storeValue(kTextEditZoom, on);
}

int UserDefault::displayUnit()
{
    return instance()->storedValue(kDisplayUnit, 0).toInt();
}

int UserDefault::magnetMode()
{
    return instance()->storedValue(kMagnetMode, 1).toInt();
}

// Differs from magnetMode in telling an unusable value apart: for a stored text "abc" magnetMode
// gives 0 and this gives -1. Both give 1 when nothing is stored, because the default is a proper
// number.
int UserDefault::storedMagnetMode()
{
    bool ok = false;
    const int mode = instance()->storedValue(kMagnetMode, 1).toInt(&ok);
    return ok ? mode : -1;
}

void UserDefault::setMagnetMode(int mode)
{
    UserDefault *store = instance();
    store->storeValue(kMagnetMode, mode);
    // The signal carries no value and is shared with setMagnetGridAlwaysOn, so listeners have to
    // read both settings back. It must follow the write for that reason.
    emit store->magnetSettingsChanged();
}

bool UserDefault::magnetGridAlwaysOn()
{
    return instance()->storedValue(kMagnetGridAlwaysOn, false).toBool();
}

void UserDefault::setMagnetGridAlwaysOn(bool on)
{
    UserDefault *store = instance();
    store->storeValue(kMagnetGridAlwaysOn, on);
    emit store->magnetSettingsChanged();
}

bool UserDefault::useMagnetism()
{
    return instance()->storedValue(kUseMagnetism, true).toBool();
}

// Emits no signal, unlike the two magnet setters above; whoever changes it has to update its own
// users.
void UserDefault::setUseMagnetism(bool on)
{
    instance()->storeValue(kUseMagnetism, on);
}

// ---- hints

bool UserDefault::addToFavoritesHint()
{
    // All hint flags read as true until a setter stores false, so a new user gets every hint.
    return instance()->storedValue(kAddToFavoritesHint, true).toBool();
}

void UserDefault::setAddToFavoritesHint(bool show)
{
    instance()->storeValue(kAddToFavoritesHint, show);
}

bool UserDefault::autoLayoutHint()
{
    return instance()->storedValue(kAutoLayoutHint, true).toBool();
}

void UserDefault::setAutoLayoutHint(bool show)
{
    instance()->storeValue(kAutoLayoutHint, show);
}

bool UserDefault::noLayoutFoundHint()
{
    return instance()->storedValue(kNoLayoutFoundHint, true).toBool();
}

void UserDefault::setNoLayoutFoundHint(bool show)
{
    instance()->storeValue(kNoLayoutFoundHint, show);
}

bool UserDefault::showManualHint()
{
    return instance()->storedValue(kShowManualHint, true).toBool();
}

void UserDefault::setShowManualHint(bool show)
{
    instance()->storeValue(kShowManualHint, show);
}

bool UserDefault::showNewsscreenAfterStart()
{
    return instance()->storedValue(kShowNewsscreenAfterStart, true).toBool();
}

void UserDefault::setShowNewsscreenAfterStart(bool show)
{
    instance()->storeValue(kShowNewsscreenAfterStart, show);
}

// ---- side bar and photo browsing

bool UserDefault::automaticSidebarSwitch()
{
    return instance()->storedValue(kAutomaticSidebarSwitch, true).toBool();
}

void UserDefault::setAutomaticSidebarSwitch(bool on)
{
    instance()->storeValue(kAutomaticSidebarSwitch, on);
}

int UserDefault::lastSidebarFilter()
{
    return instance()->storedValue(kLastSidebarFilter, 2).toInt();
}

void UserDefault::setLastSidebarFilter(int filter)
{
    instance()->storeValue(kLastSidebarFilter, filter);
}

int UserDefault::lastSidebarGridSize()
{
    return instance()->storedValue(kLastSidebarGridSize, 1).toInt();
}

void UserDefault::setLastSidebarGridSize(int size)
{
    // The comparison includes the default: storing 1 in fresh settings writes nothing, and the
    // getter still answers 1.
    if (size == lastSidebarGridSize())
        return;
    instance()->storeValue(kLastSidebarGridSize, size);
}

int UserDefault::lastSidebarSorting()
{
    return instance()->storedValue(kLastSidebarSorting, 1).toInt();
}

void UserDefault::setLastSidebarSorting(int sorting)
{
    instance()->storeValue(kLastSidebarSorting, sorting);
}

bool UserDefault::showSidebarTitles()
{
    return instance()->storedValue(kShowSidebarTitles, false).toBool();
}

void UserDefault::setShowSidebarTitles(bool on)
{
    instance()->storeValue(kShowSidebarTitles, on);
}

bool UserDefault::showSidebarFolderName()
{
    return instance()->storedValue(kShowSidebarFolderName, false).toBool();
}

void UserDefault::setShowSidebarFolderName(bool on)
{
    instance()->storeValue(kShowSidebarFolderName, on);
}

// Returns the stored folder while it exists. Otherwise it saves the fallback through the given
// setter and returns that, so this getter may write. The old folder is then forgotten: if it was
// on a drive that is merely unplugged, it does not come back when the drive does.
QString UserDefault::rememberedFolder(const QString &key, const QString &fallback,
                                      void (*store)(const QString &))
{
    const QString folder = instance()->storedValue(key, QString()).toString();
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        return folder;
    // The fallback is stored without a check that it exists, so the next call tests it and, if it
    // is missing, stores it again.
    store(fallback);
    return fallback;
}

QString UserDefault::lastLocalImageFolder()
{
    // The setter is passed along with the key; both must belong to the same setting, or the repair
    // would overwrite another one.
    return rememberedFolder(kLastLocalImageFolder, picturesDirectory(),
                            &UserDefault::setLastLocalImageFolder);
}

void UserDefault::setLastLocalImageFolder(const QString &folder)
{
    instance()->storeValue(kLastLocalImageFolder, folder);
}

QString UserDefault::dropboxPath()
{
    return instance()->storedValue(kDropboxPath, QString()).toString();
}

void UserDefault::setDropboxPath(const QString &folder)
{
    instance()->storeValue(kDropboxPath, folder);
}

QString UserDefault::developerMasterThemePackFile()
{
    return instance()->storedValue(kDeveloperMasterThemePackFile, QString()).toString();
}

void UserDefault::setDeveloperMasterThemePackFile(const QString &path)
{
    instance()->storeValue(kDeveloperMasterThemePackFile, path);
}

QString UserDefault::developerThemePackFolder()
{
    return instance()->storedValue(kDeveloperThemePackFolder, QString()).toString();
}

void UserDefault::setDeveloperThemePackFolder(const QString &folder)
{
    instance()->storeValue(kDeveloperThemePackFolder, folder);
}

bool UserDefault::useFaceDetection()
{
    return instance()->storedValue(kUseFaceDetection, true).toBool();
}

void UserDefault::setUseFaceDetection(bool on)
{
    instance()->storeValue(kUseFaceDetection, on);
}

bool UserDefault::useFaceDetectionAutoFill()
{
    return instance()->storedValue(kUseFaceDetectionAutoFill, true).toBool();
}

void UserDefault::setUseFaceDetectionAutoFill(bool on)
{
    instance()->storeValue(kUseFaceDetectionAutoFill, on);
}

// ---- files and programs

QStringList UserDefault::cleanedPathList(const QString &key)
{
    // Gives the list without empty, missing and repeated entries, and in canonical spelling.
    // Example: with "a", a deleted "b" and "a" in another spelling the result is "a" alone, and
    // the shortened list is stored. The order is kept, and of equal entries the first stays, which
    // is the latest one as addToPathList inserts at the front.
    const QStringList stored = storedValue(key).toStringList();
    QStringList kept;
    kept.reserve(stored.size());
    QSet<QString> keptForms;
    bool dropped = false;
    for (const QString &entry : stored) {
        // Two forms of the path are used: the canonical one is kept and returned, the normalised
        // one serves for comparison alone.
        const QString canonical = canonicalLongPath(entry);
        const QString form = normalizedPath(canonical);
        // The file test comes last, so empty and repeated entries cost no disk access.
        if (!canonical.isEmpty() && !keptForms.contains(form) && QFileInfo::exists(canonical)) {
            kept.append(canonical);
            keptForms.insert(form);
        } else {
            dropped = true;
        }
    }
    // The settings are written when an entry was dropped. If canonical spelling is all that
    // changed, the caller gets the new spelling and the stored list stays.
    if (dropped)
        storeValue(key, kept);
    return kept;
}

// Moves the path to the front: entries for the same file are taken out first, so adding a known
// file again changes its place and not the length. The length has no limit here.
void UserDefault::addToPathList(const QString &key, const QString &path)
{
    QStringList list = cleanedPathList(key);
    const QString form = normalizedPath(path);
    // Runs from the back, because removing an entry shifts those after it and a forward loop would
    // skip the next one.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (normalizedPath(list.at(i)) == form)
            list.removeAt(i);
    }
    list.prepend(path);
    // Opening or saving a project also decides where the next save starts; other lists do not
    // touch that folder.
    if (key == kRecentOpenedProjects)
        storeValue(kLastSaveLocation, QFileInfo(path).path());
    storeValue(key, list);
}

// `count` is the position where the range ends and not the number of entries returned: with count
// 5 and first 2 the entries at 2, 3 and 4 come back. The value -1 means up to the end of the list.
QStringList UserDefault::recentOpenedProjects(int count, int first)
{
    if (isThemePackDesignerBuild())
        return {};
    // The cleaned list holds each file once already.
    const QStringList list = instance()->cleanedPathList(kRecentOpenedProjects);
    // A negative start is taken as 0.
    const qsizetype start = qMax(first, 0);
    const qsizetype end = count == -1 ? list.size() : qMin<qsizetype>(count, list.size());
    // The comparison is needed because mid takes a length of -1 as "all the rest": with start 3
    // and end 2 it would return everything from 3 on instead of nothing. It also catches other
    // negative counts.
    return start < end ? list.mid(start, end - start) : QStringList();
}

void UserDefault::addRecentOpenedProject(const QString &path)
{
    if (isThemePackDesignerBuild())
        return;
    instance()->addToPathList(kRecentOpenedProjects, path);
}

void UserDefault::removeRecentOpenedProject(const QString &path)
{
    if (isThemePackDesignerBuild())
        return;
    UserDefault *store = instance();
    QStringList list = store->cleanedPathList(kRecentOpenedProjects);
    const QString form = normalizedPath(path);
    // Compares normalised forms, so the caller may pass a spelling that differs from the stored
    // one. The list is stored afterwards even when nothing matched.
    list.removeIf([&form](const QString &entry) { return normalizedPath(entry) == form; });
    store->storeValue(kRecentOpenedProjects, list);
}

// Besides its own setter, adding a recent project changes this folder. The desktop takes over when
// the folder is unset or gone.
QString UserDefault::lastSaveLocation()
{
    return rememberedFolder(kLastSaveLocation, desktopDirectory(), &UserDefault::setLastSaveLocation);
}

void UserDefault::setLastSaveLocation(const QString &folder)
{
    instance()->storeValue(kLastSaveLocation, folder);
}

QStringList UserDefault::externalApplications()
{
    return instance()->cleanedPathList(kExternalApplications);
}

void UserDefault::addExternalApplication(const QString &path)
{
    instance()->addToPathList(kExternalApplications, path);
}

void UserDefault::clearExternalApplications()
{
    // Stores an empty list and keeps the key, which reads back the same as a missing key.
    instance()->storeValue(kExternalApplications, QStringList());
}

// Returns the list as stored, without the cleaning that other path lists get. That matters:
// TempFileManager records a name while no file exists under it, and a check for existence would
// drop it and leave the later file behind.
QStringList UserDefault::lastUsedTempFiles()
{
    return instance()->storedValue(kLastUsedTempFiles).toStringList();
}

void UserDefault::addLastUsedTempFile(const QString &path)
{
    UserDefault *store = instance();
    QStringList list = store->storedValue(kLastUsedTempFiles).toStringList();
    // Repeated names are not filtered; the clean-up tests for existence before it deletes, so a
    // second entry does no harm.
    list.append(path);
    store->storeValue(kLastUsedTempFiles, list);
}

void UserDefault::clearLastUsedTempFiles()
{
    instance()->removeValue(kLastUsedTempFiles);
}

// ---- accounts, tokens and shop

QString UserDefault::googleAuthToken()
{
    // Takes no lock here. The caller holds googleTokenMutex() when it needs the token, the refresh
    // token and the expiry time to belong together.
    return instance()->protectedToken(kGoogleAuthToken);
}

QString UserDefault::googleAuthRefreshToken()
{
    return instance()->protectedToken(kGoogleAuthRefreshToken);
}

qint64 UserDefault::googleAuthTokenExpiresAt()
{
    // The answer is -1 when no expiry time was ever stored, so test for that before comparing it
    // with a time.
    return instance()->storedValue(kGoogleAuthTokenExpiresAt, -1).toLongLong();
}

// Stores the result of a sign-in or a refresh in one flush, so that token and expiry time reach
// the disk together. The caller holds googleTokenMutex() meanwhile.
void UserDefault::setGoogleAuthTokens(const QString &accessToken, const QString &refreshToken,
                                      qint64 expiresAt)
{
    UserDefault *store = instance();
    QList<QPair<QString, QVariant>> values;
    if (const std::optional<QString> form = store->protectedForm(kGoogleAuthToken, accessToken))
        values.append({kGoogleAuthToken, *form});
    // An empty refresh token means that the answer brought none. The stored one is kept, since
    // without it the user would have to sign in again.
    if (!refreshToken.isEmpty()) {
        if (const std::optional<QString> form = store->protectedForm(kGoogleAuthRefreshToken, refreshToken))
            values.append({kGoogleAuthRefreshToken, *form});
    }
    values.append({kGoogleAuthTokenExpiresAt, qlonglong(expiresAt)});
    store->storeValues(values);
}

// Accepts the session both as a JSON object and as JSON text, the form that the setter writes.
// Missing, damaged or non-object content gives an empty object, which callers take as no session.
QJsonObject UserDefault::googlePhotosPickerSession()
{
    const QVariant value = instance()->storedValue(kGooglePhotosPickerSession);
    if (value.typeId() == QMetaType::QJsonObject)
        return value.toJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    return document.isObject() ? document.object() : QJsonObject();
}

void UserDefault::setGooglePhotosPickerSession(const QJsonObject &session)
{
    // Saved as compact text, which every settings format can hold as a plain string.
    instance()->storeValue(kGooglePhotosPickerSession,
                           QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact)));
}

QString UserDefault::orderMailAddress()
{
    return instance()->storedValue(kOrderMailAddress, QString()).toString();
}

// ---- analytics and diagnostics

bool UserDefault::googleAnalyticsAllowed()
{
    // Counts as refused until the user has agreed.
    return instance()->storedValue(kGoogleAnalyticsAllowed, false).toBool();
}

void UserDefault::setGoogleAnalyticsAllowed(bool allowed)
{
    UserDefault *store = instance();
    store->storeValue(kGoogleAnalyticsAllowed, allowed);
    // The version is recorded for a refusal as well as for consent, as it tells when the user was
    // last asked.
    store->storeValue(kGoogleLastAskedVersion, currentVersion().toString());
    // Called after both writes, so a hook that reads the consent gets the new answer.
    if (g_consentChangedHook)
        g_consentChangedHook();
}

// Makes an identifier at the first request and returns the same one from then on. The test is for
// the key and not for its content, so a stored empty text is returned as it is and not replaced.
QString UserDefault::generatedIdentifier(const QString &key)
{
    if (containsKey(key))
        return storedValue(key).toString();
    // A random UUID in braces and lower case, 38 characters long. Keep this form: stored
    // identifiers are compared as text.
    const QString identifier = QUuid::createUuid().toString(QUuid::WithBraces).toLower();
    storeValue(key, identifier);
    return identifier;
}

QString UserDefault::googleAnalyticsUUID()
{
    return instance()->generatedIdentifier(kGoogleAnalyticsUUID);
}

QString UserDefault::gAnalyticsClientId()
{
    return instance()->generatedIdentifier(kGAnalyticsClientId);
}

// Unlike the client identifier it is not generated here: it stays empty until setGAnalyticsUserId
// stores one.
QString UserDefault::gAnalyticsUserId()
{
    return instance()->storedValue(kGAnalyticsUserId, QString()).toString();
}

void UserDefault::setGAnalyticsUserId(const QString &userId)
{
    instance()->storeValue(kGAnalyticsUserId, userId);
}

QString UserDefault::sentryUserId()
{
    return instance()->generatedIdentifier(kSentryUserId);
}

// ---- image enhancement

void UserDefault::enhancementValues(ImageEnhancementBrightnessValues &brightness,
                                    ImageEnhancementSharpenValues &sharpen)
{
    // The arguments work in both directions: what they hold on entry is the default for a key that
    // is not stored. Callers therefore pass initialised values, and with empty settings get them
    // back unchanged.
    const UserDefault *store = instance();
    brightness.brightness = store->storedValue(kEnhancementBrightness, brightness.brightness).toDouble();
    brightness.saturation = store->storedValue(kEnhancementSaturation, brightness.saturation).toDouble();
    brightness.contrast = store->storedValue(kEnhancementContrast, brightness.contrast).toDouble();
    brightness.autoCorrect = store->storedValue(kEnhancementAutocorrection, brightness.autoCorrect).toBool();
    sharpen.radius = store->storedValue(kEnhancementRadius, sharpen.radius).toDouble();
    sharpen.sigma = store->storedValue(kEnhancementSigma, sharpen.sigma).toDouble();
}

void UserDefault::setEnhancementValues(const ImageEnhancementBrightnessValues &brightness,
                                       const ImageEnhancementSharpenValues &sharpen)
{
    // All six values go out in one flush, so the file does not end up with half of an old and half
    // of a new set through separate writes.
    instance()->storeValues({{kEnhancementAutocorrection, brightness.autoCorrect},
                             {kEnhancementBrightness, brightness.brightness},
                             {kEnhancementContrast, brightness.contrast},
                             {kEnhancementSaturation, brightness.saturation},
                             {kEnhancementRadius, sharpen.radius},
                             {kEnhancementSigma, sharpen.sigma}});
}

// ---- settings version

QString UserDefault::userDefaultVersion()
{
    // Settings without a recorded version count as "1.0.0", so a comparison of versions has a
    // proper number to start from.
    return instance()->storedValue(kUserDefaultVersion, QStringLiteral("1.0.0")).toString();
}

void UserDefault::setUserDefaultVersion(const QString &version)
{
    instance()->storeValue(kUserDefaultVersion, version);
}
