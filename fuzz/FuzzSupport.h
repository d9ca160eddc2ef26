// Shared start-up of the fuzz targets that link the application library: a process of its own
// folders (HOME, XDG folders and TMPDIR below a temporary root, removed at exit), the application
// object with the program's names, classes and limits, silenced log output, the "--write-seeds"
// switch and a scratch folder for readers that take file names.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

// Sets up the process once (from LLVMFuzzerInitialize): isolated folders unless the test
// launcher gave them, an offscreen QApplication named as the program, the model classes, the
// project file hooks and the image reader's allocation limit, and a message handler that drops
// everything (malformed input logs a line per element; the output would only slow the run).
void startApplication(int *argc, char ***argv, const char *name);

// The folder of "--write-seeds=<folder>" or "--write-seeds <folder>" among the arguments; empty
// when the switch is not given. A target that finds one writes its seeds there and exits.
QString seedFolder(int argc, char **argv);
// Writes one seed; false (with a line on standard error) when it cannot be written.
bool writeSeed(const QString &folder, const QString &name, const QByteArray &bytes);
// Writes the seeds and ends the process: 0 when every one was written.
[[noreturn]] void writeSeedsAndExit(const QString &folder, const QList<QPair<QString, QByteArray>> &seeds);

// A folder of the process's own for files that a reader takes by name (in memory where the
// system has a memory file system), created on the first call.
QString scratchFolder();
// Replaces the file at `path` with `bytes`; false when it cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

// The input as bytes without copying (valid while the fuzzer's buffer is).
inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Parts of an input that carries several files, split at every "\n%%%%\n"; one part when there is
// no separator. joinParts is the inverse.
QList<QByteArray> splitParts(const QByteArray &input);
QByteArray joinParts(const QList<QByteArray> &parts);

// Ends the process with a message when a reader left a model outside its documented bounds:
// the fuzzer reports it as a crash and keeps the input.
[[noreturn]] void boundViolated(const char *what);
inline void checkBound(bool holds, const char *what)
{
    if (!holds)
        boundViolated(what);
}

// Keeps a value alive so that the optimiser does not drop the call that made it.
void consume(quint64 value);

} // namespace velmora::fuzz
