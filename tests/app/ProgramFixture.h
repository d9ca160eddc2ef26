// Whole-program runs for the tests of this folder: the program started headless as a process of
// its own, with HOME, the XDG folders and TMPDIR below one temporary root per case; its log
// lines, its run record (VELMORA_TEST_RUN_RECORD) and a running first instance.
#pragma once

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

const QString kProgram = QStringLiteral(VELMORA_PROGRAM);

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The folders of one program run: HOME, the XDG folders and TMPDIR below one temporary root.
class ProgramFolders
{
public:
    ProgramFolders()
    {
        for (const char *name : {"home", "config", "data", "cache", "runtime", "tmp"})
            QDir().mkpath(mRoot.path() + QLatin1Char('/') + QLatin1String(name));
        QFile::setPermissions(path("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString path(const QString &name) const { return mRoot.path() + QLatin1Char('/') + name; }
    QString dataFolder() const { return path("data/Velmora/Velmora"); }
    QString logFile() const
    {
        return dataFolder() + QStringLiteral("/logs/") + QDate::currentDate().toString("yyyy_MM_dd") + ".txt";
    }
    QString runRecordPath() const { return path("tmp/run-record.json"); }
    QString settingsFile() const { return path("config/Velmora/Velmora.conf"); }

    // The log file's lines without their time stamps.
    QStringList logLines() const
    {
        QFile file(logFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &line : lines)
            line = line.mid(15); // "hh:mm:ss.zzz : "
        return lines;
    }

    QJsonObject runRecord() const
    {
        QFile file(runRecordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Every file and folder below the root's user folders.
    QStringList entries() const
    {
        QStringList found;
        QDirIterator it(mRoot.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next().mid(mRoot.path().size() + 1);
            // the folders themselves and the output files of the runs are this test's own
            if (!QStringList({"home", "config", "data", "cache", "runtime", "tmp"}).contains(entry) &&
                !entry.startsWith("tmp/run-"))
                found << entry;
        }
        return found;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &key : environment.keys()) {
            if (key.startsWith("VELMORA_TEST_") || key.startsWith("LC_") || key == "LANG" ||
                key == "LANGUAGE")
                environment.remove(key);
        }
        environment.remove("VELMORA_RESOURCES_DIR");
        environment.insert("HOME", path("home"));
        environment.insert("XDG_CONFIG_HOME", path("config"));
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("XDG_CACHE_HOME", path("cache"));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("TMPDIR", path("tmp"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LC_ALL", "en_US.UTF-8");
        return environment;
    }

private:
    QTemporaryDir mRoot;
};


struct Result
{
    int exitCode = -1;
    QString standardError;
    // The process that was started (a restart it asked for runs under another).
    qint64 pid = 0;
};

Result runProgram(const QString &program, const QStringList &arguments,
                  const QProcessEnvironment &environment, int timeoutMs = 30000)
{
    // Standard output and error go to files: a process that the program starts in turn (a restart)
    // inherits them and must be able to write to them after this one has ended.
    static int runNumber = 0;
    const QString output = environment.value("TMPDIR") + QStringLiteral("/run-%1").arg(++runNumber);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(output + ".out");
    process.setStandardErrorFile(output + ".err");
    process.start(program, arguments);
    Result result;
    result.pid = process.processId();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    QFile errors(output + ".err");
    if (errors.open(QIODevice::ReadOnly))
        result.standardError = QString::fromLocal8Bit(errors.readAll());
    return result;
}

Result run(const ProgramFolders &folders, const QStringList &arguments,
           const QList<QPair<QString, QString>> &variables = {}, int timeoutMs = 30000)
{
    QProcessEnvironment environment = folders.environment();
    for (const auto &variable : variables)
        environment.insert(variable.first, variable.second);
    return runProgram(kProgram, arguments, environment, timeoutMs);
}

// A running first instance that records what it receives.
class FirstInstance
{
public:
    FirstInstance(const ProgramFolders &folders, int quitAfterMs = 20000,
                  const QString &runtimeFolder = QString(),
                  const QList<QPair<QString, QString>> &variables = {})
        : mFolders(folders)
    {
        QProcessEnvironment environment = folders.environment();
        if (!runtimeFolder.isEmpty())
            environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
        for (const auto &variable : variables)
            environment.insert(variable.first, variable.second);
        environment.insert("VELMORA_TEST_QUIT_AFTER_MS", QString::number(quitAfterMs));
        environment.insert("VELMORA_TEST_RUN_RECORD", folders.runRecordPath());
        mProcess.setProcessEnvironment(environment);
        mProcess.setStandardOutputFile(QProcess::nullDevice());
        mProcess.setStandardErrorFile(QProcess::nullDevice());
        mProcess.start(kProgram, QStringList());
    }
    ~FirstInstance()
    {
        mProcess.kill();
        mProcess.waitForFinished();
    }

    bool waitUntilRunning()
    {
        return waitFor([this] { return mFolders.runRecord().value("mainWindowVisible").toBool(); });
    }
    QStringList messages() const
    {
        QStringList list;
        for (const QJsonValue &value : mFolders.runRecord().value("messages").toArray())
            list << value.toString();
        return list;
    }

private:
    const ProgramFolders &mFolders;
    QProcess mProcess;
};


} // namespace
