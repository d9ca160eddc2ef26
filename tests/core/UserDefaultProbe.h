// Runs the settings store's probe program as a second process with the test's environment.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

namespace velmora::test {

// Keeps its initial values, exit code -1 with empty output, when the run is given up.
struct ProbeResult
{
    int exitCode = -1;
    QJsonObject output;
    QString standardError;
};

inline ProbeResult
runUserDefaultProbe(const QStringList &arguments,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                    const QString &workingDirectory = QString())
{
    ProbeResult result;
    QProcess probe;
    probe.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        probe.setWorkingDirectory(workingDirectory);
    probe.start(QStringLiteral(VELMORA_USERDEFAULT_PROBE), arguments);
    // A program that never started also makes this wait return false, so that case yields the
    // untouched result too. The second wait lets the killed process end before QProcess is
    // destroyed.
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return result;
    }
    // After a crash exitCode() has no meaning, so -1 stands in for it.
    result.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    // Output that isn't a JSON object gives an empty object.
    result.output = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    result.standardError = QString::fromLocal8Bit(probe.readAllStandardError());
    return result;
}

} // namespace velmora::test
