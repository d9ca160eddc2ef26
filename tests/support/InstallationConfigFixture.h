// Tests' own installation configuration: the built-in file with some values replaced, so that the
// clients reach the loopback stand-ins.
#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// Writes the built-in installation file followed by `overrides` (INI lines; a key given again
// replaces the built-in value) into the test's temporary folder, names it in
// VELMORA_INSTALLATION_CONFIG and reloads the configuration. Returns the file's path, empty when
// it could not be written.
QString useInstallationConfig(const QByteArray &overrides);

// The usual case: the service host (the update server's base) and the transfer time-out; false
// when the file could not be written.
bool useServiceHost(const QString &baseUrl, int transferTimeoutMs);

// The shop stand-in's host ("127.0.0.1:<port>"), the service host, the shop's signing credentials
// and the transfer time-out; false when the file could not be written.
bool useShopHosts(const QString &shopApiHost, const QString &serviceHostUrl, const QString &keyId,
                  const QString &secret, int transferTimeoutMs);

// The sign-in stand-ins' installation lines (their hosts), a free loopback port for the Google
// sign-in's reply and the transfer time-out; false when no port is free or the file could not be
// written.
bool useSignInHosts(const QByteArray &standInLines, int transferTimeoutMs);

} // namespace velmora::test
