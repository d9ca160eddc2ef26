// An installation configuration of the test's own: written into the test's root folder, named in
// VELMORA_INSTALLATION_CONFIG and read again, so that the clients reach the loopback stand-ins.
#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// Writes the INI text as "installation.ini" and makes it the configuration in use; false when it
// cannot be written.
bool useInstallationConfig(const QByteArray &contents);
// The usual case: the service host (the update server's base) and the transfer time-out.
bool useServiceHost(const QString &baseUrl, int transferTimeoutMs);

} // namespace velmora::test
