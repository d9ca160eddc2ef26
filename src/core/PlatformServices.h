// Services that differ by operating system: programs chosen for editing images outside the
// application and their start, the program's own restart, and the graphics-mode marker query.
#pragma once

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A program chosen for editing images outside the application. An empty record (all fields
// empty) stands for no program. Records are equal when their names are equal.
struct ExternalApplication
{
    // The absolute path of the program file.
    QString path;
    // The program's file name with extension; tells programs apart and is shown to the user.
    QString name;
    // The program's file icon, rendered at 16 x 16 pixels.
    QIcon icon;

    bool isEmpty() const { return path.isEmpty() && name.isEmpty() && icon.isNull(); }
    bool operator==(const ExternalApplication &other) const { return name == other.name; }
    bool operator!=(const ExternalApplication &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(ExternalApplication)

using ExternalApplicationList = QList<ExternalApplication>;

// The record of the program at `path`: the empty record unless `path` names an existing,
// executable plain file (a symbolic link to one counts) by a path of at most 4096 characters
// without control characters (line breaks among them). A record whose name is not yet in
// `list` is appended to it and, with `remember`, `path` as it was passed goes to the front of the
// stored programs. The record is returned also when one of its name was already listed.
ExternalApplication addExternalApplication(ExternalApplicationList &list, const QString &path, bool remember);

// Starts `application` as a detached process with the one argument `filePath` in native form,
// in the current working folder; no shell is involved. False (with a warning) when it could not
// be started.
bool startExternalApplication(const ExternalApplication &application, const QString &filePath);

// Starts a new process of this program with `arguments` and returns at once; the new process
// runs independently of this one. A program that cannot be started gives a warning.
void restartApplication(const QStringList &arguments);

// The folder of the graphics-mode markers, found from the environment alone so that it can be
// asked before the application object and its names exist: the per-user local data folder
// (XDG_DATA_HOME, else HOME + "/.local/share"), then "Velmora/Velmora/opengl". It is the folder
// that the settings store writes the markers into. Empty when neither variable is set.
QString openGLMarkerFolder();

// Whether a file or folder named `markerName` exists in the graphics-mode marker folder.
bool openGLMarkerExists(const QString &markerName);

// The path in its absolute long form with "/" separators. Empty, "." and ".." stay as they are
// (on Windows a bare drive letter with its colon too, upper-cased); on Windows short 8.3
// components become long names. Nothing is looked up on disk here otherwise.
QString resolveLongPath(const QString &path);

// Whether the program runs from its installation disk image; such images exist only for
// another system, so the answer here is always no.
bool startedFromDiskImage();
