/*
 * Reads servers, credentials, cipher materials and a few numbers from one ini-style file, checks
 * them once and hands them out through getters. Loading has a fixed order: parse fills a map with
 * known keys only, checkHosts drops addresses that may not be used, and the later checks turn raw
 * text into typed members. No bad entry stops the loading: it is warned about, and its getter then
 * gives an empty string or the default stays in force. The process shares one object, built on
 * first use.
 */
#include "core/InstallationConfig.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QList>
#include <QUrl>

namespace {

// Names a file to load in place of the built-in one; see load().
const char kEnvironmentVariable[] = "VELMORA_INSTALLATION_CONFIG";

// Decides how a value is treated twice: parse trims trailing slashes from Address and Host values,
// and checkHosts examines only those two kinds.
enum class ValueKind
{
    Address, // a full address: "https://host" (or "http://" for a loopback host)
    Host,    // a bare host with an optional port, reached over https
    Text,    // taken as it stands
};

// One permitted setting. Numbers and cipher materials are listed as Text because they have checks
// of their own.
struct KnownKey
{
    const char *name; // "section/key"
    ValueKind kind;
};

// The closed list of settings: parse ignores a key without a row here, even if a getter asks for
// it. A new setting therefore needs both a row and a getter, with the same spelling and case.
const KnownKey kKnownKeys[] = {
    {"hosts/serviceHostUrl", ValueKind::Address},
    {"hosts/shopWebSiteUrl", ValueKind::Address},
    {"hosts/shopApiHost", ValueKind::Host},
    {"hosts/pickerApiHost", ValueKind::Host},
    {"hosts/organizationDomain", ValueKind::Text},
    {"hosts/pickerImageHosts", ValueKind::Text},
    {"hosts/analyticsEndpoint", ValueKind::Address},
    {"hosts/googleAccountsHost", ValueKind::Host},
    {"hosts/googleOAuthTokenHost", ValueKind::Host},
    {"hosts/googleApiHost", ValueKind::Host},
    {"hosts/flickrApiHost", ValueKind::Host},
    {"hosts/flickrWebHost", ValueKind::Host},
    {"hosts/flickrStaticImageDomain", ValueKind::Text},
    {"hosts/flickrCallbackHost", ValueKind::Host},
    {"hosts/facebookGraphHost", ValueKind::Host},
    {"hosts/facebookWebHost", ValueKind::Host},
    {"hosts/facebookMobileLoginHost", ValueKind::Host},
    {"hosts/instagramOAuthHost", ValueKind::Host},
    {"hosts/instagramGraphHost", ValueKind::Host},
    {"hosts/instagramRedirectUri", ValueKind::Address},
    {"credentials/facebookAppId", ValueKind::Text},
    {"credentials/flickrApiKey", ValueKind::Text},
    {"credentials/flickrApiSecret", ValueKind::Text},
    {"credentials/googleClientId", ValueKind::Text},
    {"credentials/googleClientSecret", ValueKind::Text},
    {"credentials/googlePhotosScope", ValueKind::Text},
    {"credentials/instagramAppId", ValueKind::Text},
    {"credentials/instagramAppSecret", ValueKind::Text},
    {"credentials/crashReportDsn", ValueKind::Address},
    {"credentials/shopApiKeyId", ValueKind::Text},
    {"credentials/shopSigningSecret", ValueKind::Text},
    {"credentials/analyticsTrackingId", ValueKind::Text},
    {"encryption/cipherMaterialA", ValueKind::Text},
    {"encryption/cipherMaterialB", ValueKind::Text},
    {"encryption/cipherMaterialAPrefix", ValueKind::Text},
    {"network/transferTimeoutMs", ValueKind::Text},
    {"support/mailAddress", ValueKind::Text},
    {"support/softwareDownloadPage", ValueKind::Address},
    {"network/googleReplyPort", ValueKind::Text},
};

// The result points into the static table, so it stays valid for the life of the program; null
// means the key is unknown.
const KnownKey *knownKey(const QString &name)
{
    for (const KnownKey &key : kKnownKeys)
        if (name == QLatin1String(key.name))
            return &key;
    return nullptr;
}

// Removes each slash at the end, so "host//" becomes "host"; text made only of slashes ends up
// empty and then counts as not configured.
QString withoutTrailingSlashes(QString text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// Upper-case digits are refused because the text itself is used as key bytes: "A" and "a" would
// give different keys.
bool isLowerHex(const QByteArray &text, int length)
{
    if (text.size() != length)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Why an address may not be used, or an empty text when it may.
QString addressProblem(const QString &text, ValueKind kind)
{
    // A bare host gets a scheme first, so that QUrl reads it as a host and not as a path. Strict
    // mode rejects malformed text instead of repairing it.
    const QUrl url(kind == ValueKind::Host ? QStringLiteral("https://") + text : text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("it names no host");
    if (kind == ValueKind::Host) {
        // "host:8443" passes, while "user@host", "host/path" and "host?x=1" do not.
        if (!url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment())
            return QStringLiteral("it is more than a host and port");
        return QString();
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return QString();
    // Unencrypted http is accepted only when the connection stays on this machine.
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host()))
        return QString();
    // Names just the host: the full address may carry a credential in its user part or query, and
    // this text is logged.
    return QStringLiteral("%1 is neither https nor a loopback host").arg(url.host());
}

} // namespace

bool isLoopbackHost(const QString &host)
{
    QString name = host.trimmed();
    // QHostAddress takes IPv6 addresses without the brackets used in URLs, so "[::1]" becomes
    // "::1".
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Stays null when the text is a name and not a numeric address, which makes the result below
    // false.
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

// Applies the rule that addressProblem uses for Address values to a URL already parsed; the two
// must be kept in step.
bool isHttpsOrLoopbackAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

const InstallationConfig &InstallationConfig::instance()
{
    return storage();
}

// The first call loads the file, and the language makes that initialisation thread-safe. Later
// calls return the same object.
InstallationConfig &InstallationConfig::storage()
{
    static InstallationConfig config = load();
    return config;
}

// Assigns into the existing object, so references obtained from instance() stay valid and show the
// new values. There is no lock, so no other thread may be reading meanwhile.
void InstallationConfig::reloadForTesting()
{
    storage() = load();
}

QString InstallationConfig::builtInFilePath()
{
    // The ":/" prefix addresses a Qt resource compiled into the program, not a file on disk.
    return QStringLiteral(":/config/installation.ini");
}

InstallationConfig InstallationConfig::load()
{
    // Unset and set-but-empty both give an empty string here, and both lead to the built-in file.
    const QString named = qEnvironmentVariable(kEnvironmentVariable);
    return fromFile(named.isEmpty() ? builtInFilePath() : named);
}

// Always returns an object. When the file cannot be read, the object still remembers the path, but
// m_loaded is not set and no values are filled in.
InstallationConfig InstallationConfig::fromFile(const QString &filePath)
{
    InstallationConfig config;
    config.m_sourcePath = filePath;

    // A regular file only: a folder or a device (which might never end) is refused.
    const QFileInfo info(filePath);
    QFile file(filePath);
    // The order of the conditions matters: open() is tried only after isFile() has ruled out
    // devices and folders.
    if (filePath.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "InstallationConfig::fromFile - can not read the installation configuration"
                             << filePath << "- servers, credentials and cipher materials stay empty";
        return config;
    }
    // Means that the file was opened, not that its values passed the checks below.
    config.m_loaded = true;
    // Must come first, because the checks read the map that it fills.
    config.parse(file.readAll());
    config.checkHosts();
    config.checkCipherMaterials();
    config.checkTransferTimeout();
    config.checkGoogleReplyPort();
    return config;
}

void InstallationConfig::parse(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A byte order mark left in place would stick to the first line, so that a section header
    // there would not be recognised by its bracket.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Keys above the first header get a name such as "/key", which matches no row and is reported
    // as unknown.
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of Windows line ends, which the split leaves
        // behind.
        const QString line = lines.at(i).trimmed();
        // A comment must fill its own line; a ";" or "#" after a value belongs to the value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Malformed lines are reported by number only: they may hold a value.
        if (line.startsWith(QLatin1Char('['))) {
            // The shortest header accepted is "[x]"; "[]" has no name.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) {
                qWarning() << "InstallationConfig::parse - line" << i + 1 << "is malformed and ignored";
                continue;
            }
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives key
        // "a" and value "b=c".
        const int equals = line.indexOf(QLatin1Char('='));
        // Both a line without an equals sign (-1) and one that starts with it (0) end up with an
        // empty key.
        const QString key = equals > 0 ? line.left(equals).trimmed() : QString();
        if (key.isEmpty()) {
            qWarning() << "InstallationConfig::parse - line" << i + 1 << "is malformed and ignored";
            continue;
        }
        QString value = line.mid(equals + 1).trimmed();
        // Drops one surrounding pair of quotes, which lets a value keep blanks at its ends. The
        // size test stops a single quote character from serving as both opening and closing mark.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);

        const QString name = section + QLatin1Char('/') + key;
        const KnownKey *known = knownKey(name);
        if (!known) {
            // Logs the name but not the value, which might be a credential under a misspelt key.
            qWarning().noquote() << "InstallationConfig::parse - unknown key" << name << "on line" << i + 1
                                 << "ignored";
            continue;
        }
        // Done after the quotes are gone, so a quoted value is trimmed too. For a Host value this
        // also turns "host/" into "host", which addressProblem would otherwise refuse for its
        // path.
        if (known->kind != ValueKind::Text)
            value = withoutTrailingSlashes(value);
        // A repeated key overwrites the earlier one, so the last line wins.
        m_values.insert(name, value);
    }
}

void InstallationConfig::checkHosts()
{
    // Walks the table and not the map, so removing entries from m_values does not disturb the
    // loop.
    for (const KnownKey &key : kKnownKeys) {
        if (key.kind == ValueKind::Text)
            continue;
        const QString name = QLatin1String(key.name);
        const QString text = m_values.value(name);
        // An absent address is not an error and brings no warning.
        if (text.isEmpty())
            continue;
        const QString problem = addressProblem(text, key.kind);
        if (problem.isEmpty())
            continue;
        qWarning().noquote() << "InstallationConfig::checkHosts -" << name << "refused:" << problem;
        // The getter then returns an empty string, as if the setting had not been configured.
        m_values.remove(name);
    }
}

// Accepts the materials as a set or not at all: one fault leaves the three members unset, so a
// partly valid set cannot be used.
void InstallationConfig::checkCipherMaterials()
{
    // Characters outside Latin-1 are not kept by this conversion; they cannot turn into
    // hexadecimal digits, so such text fails the check below.
    const QByteArray a = value("encryption/cipherMaterialA").toLatin1();
    const QByteArray b = value("encryption/cipherMaterialB").toLatin1();
    const QByteArray givenPrefix = value("encryption/cipherMaterialAPrefix").toLatin1();

    // Each fault is named, never the values themselves.
    QStringList faults;
    if (!isLowerHex(a, 32))
        faults << QStringLiteral("cipherMaterialA is not 32 lower-case hexadecimal digits");
    if (!isLowerHex(b, 32))
        faults << QStringLiteral("cipherMaterialB is not 32 lower-case hexadecimal digits");
    // The prefix may be left out. When given, it must agree with the first material, which exposes
    // a mix of values from different sets.
    if (!givenPrefix.isEmpty() && (!isLowerHex(givenPrefix, 16) || givenPrefix != a.left(16)))
        faults << QStringLiteral("cipherMaterialAPrefix is not the first 16 digits of cipherMaterialA");
    if (!faults.isEmpty()) {
        qWarning().noquote() << "InstallationConfig::checkCipherMaterials - cipher materials refused (" +
                                    faults.join(QStringLiteral("; ")) + "); encryption is unavailable";
        return;
    }
    m_cipherMaterialA = a;
    m_cipherMaterialB = b;
    // Cut from the first material whether or not a prefix was given. Its 16 characters are the
    // length the cipher needs for the IV of the file scheme.
    m_cipherMaterialAPrefix = a.left(16);
}

void InstallationConfig::checkTransferTimeout()
{
    // Ten minutes, 600000 ms, is the longest timeout accepted.
    constexpr int maximumMs = 600 * 1000;
    const QString text = value("network/transferTimeoutMs");
    if (text.isEmpty())
        return;
    bool ok = false;
    // toInt accepts nothing but a number: "30s" clears ok. Zero parses but falls below the lower
    // bound.
    const int ms = text.toInt(&ok);
    if (!ok || ms < 1 || ms > maximumMs) {
        qWarning()
            << "InstallationConfig::checkTransferTimeout - network/transferTimeoutMs is not a number of"
            << "milliseconds from 1 to" << maximumMs << "- the default of" << DefaultTransferTimeoutMs
            << "ms applies";
        return;
    }
    m_transferTimeoutMs = ms;
}

void InstallationConfig::checkGoogleReplyPort()
{
    const QString text = value("network/googleReplyPort");
    if (text.isEmpty())
        return;
    bool ok = false;
    const int port = text.toInt(&ok);
    // The upper bound also makes the cast to quint16 below lossless; 65536 would wrap to 0.
    if (!ok || port < 1 || port > 65535) {
        qWarning()
            << "InstallationConfig::checkGoogleReplyPort - network/googleReplyPort is not a port number"
            << "- the default of" << DefaultGoogleReplyPort << "applies";
        return;
    }
    m_googleReplyPort = quint16(port);
}

// Gives an empty string for a name that is absent, refused or misspelt, without a warning, so the
// spelling in each getter must match the table.
QString InstallationConfig::value(const char *key) const
{
    return m_values.value(QLatin1String(key));
}

// Once loaded, this is empty or a complete address with its scheme and no trailing slash; callers
// can append a path that begins with one.
QString InstallationConfig::serviceHostUrl() const
{
    return value("hosts/serviceHostUrl");
}
QString InstallationConfig::shopWebSiteUrl() const
{
    return value("hosts/shopWebSiteUrl");
}
QString InstallationConfig::shopApiHost() const
{
    return value("hosts/shopApiHost");
}
QString InstallationConfig::pickerApiHost() const
{
    return value("hosts/pickerApiHost");
}
QString InstallationConfig::organizationDomain() const
{
    return value("hosts/organizationDomain");
}
QString InstallationConfig::supportMailAddress() const
{
    return value("support/mailAddress");
}
QString InstallationConfig::softwareDownloadPage() const
{
    return value("support/softwareDownloadPage");
}
// Checked as an address although it sits among the credentials; a key in its user part passes,
// because only the Host kind forbids one.
QString InstallationConfig::crashReportDsn() const
{
    return value("credentials/crashReportDsn");
}

// Splits the comma-separated text anew on each call. "One, ,two" gives "one" and "two", in the
// order of the file.
QStringList InstallationConfig::pickerImageHosts() const
{
    QStringList hosts;
    const QStringList parts = value("hosts/pickerImageHosts").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Lower case allows direct comparison with the host of a QUrl, which is lower case as
        // well.
        const QString host = part.trimmed().toLower();
        // SkipEmptyParts drops only parts of zero length; a part made of blanks becomes empty
        // through the trimming and is dropped here.
        if (!host.isEmpty())
            hosts << host;
    }
    return hosts;
}
QString InstallationConfig::facebookAppId() const
{
    return value("credentials/facebookAppId");
}
QString InstallationConfig::flickrApiKey() const
{
    return value("credentials/flickrApiKey");
}
QString InstallationConfig::flickrApiSecret() const
{
    return value("credentials/flickrApiSecret");
}
QString InstallationConfig::googleClientId() const
{
    return value("credentials/googleClientId");
}
QString InstallationConfig::googleClientSecret() const
{
    return value("credentials/googleClientSecret");
}
QString InstallationConfig::instagramAppId() const
{
    return value("credentials/instagramAppId");
}
QString InstallationConfig::instagramAppSecret() const
{
    return value("credentials/instagramAppSecret");
}
QString InstallationConfig::analyticsEndpoint() const
{
    return value("hosts/analyticsEndpoint");
}
QString InstallationConfig::analyticsTrackingId() const
{
    return value("credentials/analyticsTrackingId");
}
QString InstallationConfig::shopApiKeyId() const
{
    return value("credentials/shopApiKeyId");
}
QString InstallationConfig::shopSigningSecret() const
{
    return value("credentials/shopSigningSecret");
}

QString InstallationConfig::googleAccountsHost() const
{
    return value("hosts/googleAccountsHost");
}
QString InstallationConfig::googleOAuthTokenHost() const
{
    return value("hosts/googleOAuthTokenHost");
}
QString InstallationConfig::googleApiHost() const
{
    return value("hosts/googleApiHost");
}
QString InstallationConfig::googlePhotosScope() const
{
    return value("credentials/googlePhotosScope");
}
QString InstallationConfig::flickrApiHost() const
{
    return value("hosts/flickrApiHost");
}
QString InstallationConfig::flickrWebHost() const
{
    return value("hosts/flickrWebHost");
}
// Kept as Text, so unlike the neighbouring hosts it is neither checked nor trimmed of slashes.
QString InstallationConfig::flickrStaticImageDomain() const
{
    return value("hosts/flickrStaticImageDomain");
}
QString InstallationConfig::flickrCallbackHost() const
{
    return value("hosts/flickrCallbackHost");
}
QString InstallationConfig::facebookGraphHost() const
{
    return value("hosts/facebookGraphHost");
}
QString InstallationConfig::facebookWebHost() const
{
    return value("hosts/facebookWebHost");
}
QString InstallationConfig::facebookMobileLoginHost() const
{
    return value("hosts/facebookMobileLoginHost");
}
QString InstallationConfig::instagramOAuthHost() const
{
    return value("hosts/instagramOAuthHost");
}
QString InstallationConfig::instagramGraphHost() const
{
    return value("hosts/instagramGraphHost");
}
// Trailing slashes were removed while parsing, so this text can be shorter than the one in the
// file. That matters wherever a redirect address is compared character by character.
QString InstallationConfig::instagramRedirectUri() const
{
    return value("hosts/instagramRedirectUri");
}
