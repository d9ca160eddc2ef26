// The application controller: one process-wide object, created by the first call to `instance`.
//
// So far it holds the application's log writer: once the controller exists the message handler
// hands it every finished log line; the controller collects the lines and writes them to the
// day's log file on the GUI thread, once the logging has paused for a second.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>

class QFile;

class DocumentManager : public QObject
{
    Q_OBJECT

public:
    // Creates the controller on the first call (on the GUI thread).
    static DocumentManager *instance();
    // Whether the controller exists; callable from any thread.
    static bool hasInstance();

    // Whether the controller still takes log lines: true from its construction on.
    bool logActive() const;
    // Takes one finished log line (its line feed included), from any thread. On the GUI thread
    // it joins the pending lines at once; from another thread it travels to the GUI thread as a
    // posted event, so the lines of one thread keep their order. Ignored while the controller no
    // longer takes lines.
    void appendLogMessage(const QString &line);
    // Writes the pending lines and closes the log file for good.
    void flushLog();

signals:
    void restartLogTimer();

private slots:
    void onLogTimerTimeOut();
    void onRestartLogTimer();

private:
    DocumentManager();
    ~DocumentManager() override;
    void writePendingLines();

    // The file of the current day, opened for appending; null after `flushLog`.
    QFile *mLogFile = nullptr;
    std::atomic<bool> mLogActive{true};
    // Complete lines in arrival order, line feeds included.
    QStringList mPendingLogLines;
    QTimer mLogTimer;
};
