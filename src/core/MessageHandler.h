// The process's one message handler: every log message of every thread, the toolkit's own
// included, passes through `messageHandler`.
//
// A message becomes a time-stamped line: "hh:mm:ss.zzz : text" followed by a line feed, for the
// day's log file "yyyy_MM_dd.txt" in the logs folder (UTF-8, appended), and "hh:mm:ss.zzz X: text"
// on standard error, with X the level letter (D, I, W, C, F). A message that reports a failure to
// create an OpenGL context gets one extra "W" line on standard error. Where it goes depends on
// the moment:
//
//   moment                          debug    info, warning, critical       fatal
//   handler not yet active          nothing  nothing                       nothing
//   no log collector                stderr   file (direct) and stderr      file, stderr, ends
//   collector collecting            stderr   collector and stderr          collector and file, stderr, ends
//   collector no longer collecting  stderr   nothing                       nothing
//
// The log collector is the application controller, which registers itself through
// `setLogCollectorHook`; before it exists the handler appends each line to the file itself
// (open, append, close, one thread at a time). A file that cannot be opened loses the line;
// standard error still gets it. Each standard error line is one write.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// False when the process starts: until the program's entry switches it on, every message is
// discarded, even from standard error.
bool messageHandlerActive();
void setMessageHandlerActive(bool active);

// What the handler needs of the log collector. The functions may be called from any thread.
struct LogCollectorHook
{
    // Whether the collector exists.
    bool (*exists)();
    // Whether it still takes lines.
    bool (*isCollecting)();
    // Takes one finished line, its line feed included.
    void (*append)(const QString &line);
};

// Registers the collector; null goes back to appending directly. `hook` must outlive its use.
void setLogCollectorHook(const LogCollectorHook *hook);

// The local time of log lines and day files.
QDateTime currentLogTime();
// Replaces the clock of `currentLogTime`; null restores the system clock.
void setLogClockForTesting(QDateTime (*clock)());

// The day's log file of `date`: the logs folder (created when missing), then
// "yyyy_MM_dd.txt".
QString dayLogFilePath(const QDate &date);
