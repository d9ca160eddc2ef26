// The installation's configuration: server addresses, the credentials of outside services,
// the organisation domain, the crash-report address, the cipher materials and the network
// transfer time-out.
//
// The values come from one INI file: the built-in one (development values, all loopback or
// placeholders) or, when the environment variable VELMORA_INSTALLATION_CONFIG names a file,
// that file instead. The configuration is read once, on first use, and never changes after.
// None of its secret values is ever written to the log.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

class InstallationConfig
{
public:
    // The process-wide configuration, loaded on the first call (thread-safe).
    static const InstallationConfig &instance();

    // Reads the file named in VELMORA_INSTALLATION_CONFIG, or the built-in file when the
    // variable is unset or empty. A missing or unreadable file gives a warning and empty values.
    static InstallationConfig load();
    static InstallationConfig fromFile(const QString &filePath);
    static QString builtInFilePath();

    // Test seam: reads the configuration again, as `load` does. Call it only while no other
    // thread reads the configuration; values that their users keep (the picker addresses)
    // stay as they were first built.
    static void reloadForTesting();

    InstallationConfig() = default;

    // The file the values came from, and whether it could be read.
    QString sourcePath() const { return m_sourcePath; }
    bool isLoaded() const { return m_loaded; }

    // Servers: full addresses ("https://host", no trailing "/") and bare hosts ("host[:port]").
    QString serviceHostUrl() const;
    QString shopWebSiteUrl() const;
    QString shopApiHost() const;
    QString pickerApiHost() const;
    QString organizationDomain() const;
    QString crashReportDsn() const;
    // The support: the mail address that log files go to, and the page that offers the program
    // for download (a full address).
    QString supportMailAddress() const;
    QString softwareDownloadPage() const;
    // The analytics measurement endpoint: a full address whose path is "/collect".
    QString analyticsEndpoint() const;
    // The hosts (names only, lower case) that may receive the picker's bearer token with an image
    // request: "hosts/pickerImageHosts", separated by commas. Empty when none is configured.
    QStringList pickerImageHosts() const;
    // The sign-in of the photo picker: the accounts host (authorisation), the token host of the
    // sign-in and the API host that renews access tokens; bare hosts like `pickerApiHost`.
    QString googleAccountsHost() const;
    QString googleOAuthTokenHost() const;
    QString googleApiHost() const;
    // The Flickr hosts: the REST API, the web site (sign-in pages), the callback marker host
    // of the sign-in (nothing is served there), and the domain below which the static photo
    // hosts "farm<n>.<domain>" lie.
    QString flickrApiHost() const;
    QString flickrWebHost() const;
    QString flickrCallbackHost() const;
    QString flickrStaticImageDomain() const;
    // The Facebook hosts: the Graph API, the web site (the sign-in's success page) and the
    // mobile sign-in dialog.
    QString facebookGraphHost() const;
    QString facebookWebHost() const;
    QString facebookMobileLoginHost() const;
    // The Instagram hosts: the sign-in (authorisation and token exchange) and the Graph API;
    // and the full address of the sign-in's redirect page (its path "/instagram").
    QString instagramOAuthHost() const;
    QString instagramGraphHost() const;
    QString instagramRedirectUri() const;

    // Credentials of the photo services, as configured.
    QString facebookAppId() const;
    QString flickrApiKey() const;
    QString flickrApiSecret() const;
    QString googleClientId() const;
    QString googleClientSecret() const;
    // The full identifier of the read-only scope of the photo picker's media items.
    QString googlePhotosScope() const;
    QString instagramAppId() const;
    QString instagramAppSecret() const;
    // The shop's signing credentials: the API key id (a UUID) and the secret that signs the
    // session requests.
    QString shopApiKeyId() const;
    QString shopSigningSecret() const;
    // The analytics tracking id ("UA-" digits "-" digits).
    QString analyticsTrackingId() const;

    // Cipher materials: the salt material (A), the pass material (B) and the file IV (the
    // first 16 digits of A). All three are empty unless the configured set is well-formed.
    bool hasCipherMaterials() const { return !m_cipherMaterialA.isEmpty(); }
    QByteArray cipherMaterialA() const { return m_cipherMaterialA; }
    QByteArray cipherMaterialB() const { return m_cipherMaterialB; }
    QByteArray cipherMaterialAPrefix() const { return m_cipherMaterialAPrefix; }

    // Transfer time-out of requests to the servers, in milliseconds: the configured value when it
    // is a whole number from 1 to 600000, else the default of 15 seconds.
    static constexpr int DefaultTransferTimeoutMs = 15 * 1000;
    int transferTimeoutMs() const { return m_transferTimeoutMs; }

    // The loopback port on which the picker sign-in receives the browser's redirect: the
    // configured port (1 to 65535), else 8080.
    static constexpr quint16 DefaultGoogleReplyPort = 8080;
    quint16 googleReplyPort() const { return m_googleReplyPort; }

private:
    static InstallationConfig &storage();
    QString value(const char *key) const;
    void parse(const QByteArray &bytes);
    void checkHosts();
    void checkCipherMaterials();
    void checkTransferTimeout();
    void checkGoogleReplyPort();

    QString m_sourcePath;
    bool m_loaded = false;
    QHash<QString, QString> m_values; // "section/key" -> value
    QByteArray m_cipherMaterialA;
    QByteArray m_cipherMaterialB;
    QByteArray m_cipherMaterialAPrefix;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;
    quint16 m_googleReplyPort = DefaultGoogleReplyPort;
};

// True for "localhost", 127.0.0.0/8 and ::1 (brackets allowed): the only hosts that may be
// reached over plain http.
bool isLoopbackHost(const QString &host);

// True for a valid address with a host that is reached over https, or over plain http on a
// loopback host: the only addresses the program sends a request to or hands on.
bool isHttpsOrLoopbackAddress(const QUrl &url);
