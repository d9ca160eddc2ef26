#include "core/UserDefault.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/PlatformServices.h"
#include "core/TokenMutexes.h"
#include "util/SpellChecker.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QUrl>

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

const QString kMultipleInstanceMarker = QStringLiteral("singleApplication.bin");
const QString kCrashMarker = QStringLiteral("crashed.bin");
const QString kOpenGLFolder = QStringLiteral("opengl");
const QString kDesktopOpenGLMarker = QStringLiteral("forceOpenGL.bin");
const QString kOpenGLESMarker = QStringLiteral("forceOpenGLES.bin");
const QString kSoftwareOpenGLMarker = QStringLiteral("forceOpenGLSoftware.bin");

const QChar kFlickrSeparator(QLatin1Char(';'));
constexpr int kFlickrFieldCount = 5;

QString markerPath(const QString &fileName)
{
    return appDataDirectory() + QDir::separator() + fileName;
}

// Creates a marker with `content`, or removes it; an existing marker is left as it is.
void setMarker(const QString &path, bool exists, bool set, const char *content)
{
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

QString restoredFlickrField(const QString &part)
{
    QString out;
    out.reserve(part.size());
    for (int i = 0; i < part.size(); ++i) {
        const QStringView rest = QStringView(part).mid(i, 3);
        if (rest == QLatin1String("%25")) {
            out += QLatin1Char('%');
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
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != '%') {
            out += text.at(i);
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text.at(i + 1));
        const int low = hexValue(text.at(i + 2));
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace

UserDefault *UserDefault::instance()
{
    static UserDefault *const store = new UserDefault();
    return store;
}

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

// The saved libraries are not part of the store yet; there is nothing to load.
void UserDefault::loadSavedTextStyles() {}
void UserDefault::loadSavedCalendarSets() {}
void UserDefault::loadSavedMagneticGridDefinitions() {}

QVariant UserDefault::storedValue(const QString &key, const QVariant &defaultValue) const
{
    if (QThread::currentThread() == thread())
        return m_settings.value(key, defaultValue);
    const QSettings settings;
    return settings.value(key, defaultValue);
}

bool UserDefault::containsKey(const QString &key) const
{
    if (QThread::currentThread() == thread())
        return m_settings.contains(key);
    const QSettings settings;
    return settings.contains(key);
}

void UserDefault::storeValues(const QList<QPair<QString, QVariant>> &values)
{
    // A store object of its own for every write: its status tells about this write alone, and
    // writes from other threads never share an object.
    QSettings settings;
    QStringList keys;
    for (const auto &value : values) {
        settings.setValue(value.first, value.second);
        keys << value.first;
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning().noquote() << QStringLiteral(
                                    "UserDefault::storeValues - could not write \"%1\" to the settings file")
                                    .arg(keys.join(QLatin1String("\", \"")));
}

void UserDefault::storeValue(const QString &key, const QVariant &value)
{
    storeValues({{key, value}});
}

QString UserDefault::protectedToken(const QString &key) const
{
    return m_tokenProtection.unprotect(key, storedValue(key, QString()).toString());
}

std::optional<QString> UserDefault::protectedForm(const QString &key, const QString &token) const
{
    const std::optional<QString> form = m_tokenProtection.protect(key, token);
    if (!form)
        qWarning().noquote()
            << QStringLiteral("UserDefault - \"%1\" not stored: it cannot be protected").arg(key);
    return form;
}

void UserDefault::storeProtectedToken(const QString &key, const QString &token)
{
    if (const std::optional<QString> form = protectedForm(key, token))
        storeValue(key, *form);
}

void UserDefault::setPreviewDrawingMode(bool on)
{
    if (m_previewDrawingMode == on)
        return;
    m_previewDrawingMode = on;
    emit previewDrawingModeChanged(on);
}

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

int UserDefault::spellCheckLanguage() const
{
    if (!containsKey(kSpellCheckLanguage))
        return SpellChecker::defaultLanguage();
    return storedValue(kSpellCheckLanguage).toInt();
}

void UserDefault::setSpellCheckLanguage(int languageId)
{
    storeValue(kSpellCheckLanguage, languageId);
    SpellChecker::setLanguage(languageId);
    emit spellCheckLanguageChanged();
}

QString UserDefault::facebookToken() const
{
    QMutexLocker locker(&socialTokenMutex());
    return protectedToken(kFacebookToken);
}

void UserDefault::setFacebookToken(const QString &token, bool silent)
{
    {
        QMutexLocker locker(&socialTokenMutex());
        storeProtectedToken(kFacebookToken, token);
    }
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
        QMutexLocker locker(&socialTokenMutex());
        storeProtectedToken(kInstagramToken, token);
    }
    if (!silent)
        emit instagramTokenChanged(QString(token));
}

FlickrAccount UserDefault::flickrToken() const
{
    QString stored;
    {
        QMutexLocker locker(&socialTokenMutex());
        stored = protectedToken(kFlickrToken);
    }
    if (stored.isEmpty())
        return FlickrAccount();
    const std::optional<QByteArray> decoded = percentDecoded(stored.toUtf8());
    if (!decoded)
        return FlickrAccount();
    const QStringList parts = QString::fromUtf8(*decoded).split(kFlickrSeparator, Qt::KeepEmptyParts);
    if (parts.size() != kFlickrFieldCount)
        return FlickrAccount();
    return FlickrAccount{restoredFlickrField(parts.at(0)), restoredFlickrField(parts.at(1)),
                         restoredFlickrField(parts.at(2)), restoredFlickrField(parts.at(3)),
                         restoredFlickrField(parts.at(4))};
}

void UserDefault::setFlickrToken(const FlickrAccount &account, bool silent)
{
    QMutexLocker locker(&socialTokenMutex());
    const QStringList fields = {escapedFlickrField(account.oauthToken),
                                escapedFlickrField(account.oauthTokenSecret),
                                escapedFlickrField(account.userNsid), escapedFlickrField(account.userName),
                                escapedFlickrField(account.fullName)};
    const QByteArray encoded = QUrl::toPercentEncoding(fields.join(kFlickrSeparator));
    storeProtectedToken(kFlickrToken, QString::fromLatin1(encoded));
    if (!silent)
        emit flickrTokenChanged(QString(account.oauthToken));
}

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

QString UserDefault::userLanguage()
{
    return instance()->m_userLanguage;
}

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

void UserDefault::setMultipleInstanceMarker(bool set)
{
    setMarker(markerPath(kMultipleInstanceMarker), multipleInstanceMarkerExists(), set, "asd");
}

bool UserDefault::crashMarkerExists()
{
    return QFileInfo::exists(markerPath(kCrashMarker));
}

void UserDefault::setCrashMarker(bool set)
{
    setMarker(markerPath(kCrashMarker), crashMarkerExists(), set, "asd");
}

OpenGLMode UserDefault::forcedOpenGLMode(bool fromApplication)
{
    if (fromApplication) {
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

void UserDefault::setForcedOpenGLMode(OpenGLMode mode)
{
    const QString folder = appDataDirectory() + QDir::separator() + kOpenGLFolder;
    if (QFileInfo(folder).isDir())
        removeDirectory(folder);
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
        return;
    }
    QFile file(folder + QDir::separator() + marker);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write("force");
        file.close();
    }
}
