// The programs the user opens photos with, and one edit session per temporary file handed to
// one of them. A process-wide singleton on the GUI thread; the edit command handler drives it.
//
// The programs known in this run come from the stored list ("externalApplications", most
// recently chosen first) and from the program dialog; only existing executable files whose
// name is not yet listed are known. Sessions are added and replaced, never removed.
#pragma once

#include "core/PlatformServices.h"
#include "gui/ExternalEditSession.h"

#include <QHash>
#include <QString>

class ExternalEditorRegistry
{
public:
    static ExternalEditorRegistry *instance();

    // The stored programs are read again (entries that are no existing executable file are
    // dropped from the store) and added to the known ones; a copy of those. The format is not
    // used.
    ExternalApplicationList programs(const QString &imageFormat = QString());
    // The platform's open-file dialog without parent, caption, folder or filter. A chosen
    // executable file is added to the known programs and, when it is new to them, to the front
    // of the stored ones; its record (also when one of its name was listed already). The empty
    // record when the dialog is cancelled or the file is no executable.
    ExternalApplication chooseProgram();
    // Empties the stored and the known programs.
    void clearPrograms();

    // Stores a copy of the session under the path, replacing one that was there.
    void registerSession(const QString &localPath, const ExternalEditSession &session);
    // Registers the session under its file's local path and starts its program on the file
    // (nothing is started for a session that is not valid).
    void open(const ExternalEditSession &session);
    // The stored session of the path (the caller may update it in place); null when none.
    ExternalEditSession *session(const QString &localPath);
    int sessionCount() const { return int(mSessions.size()); }

    // Test seam: forgets the known programs and every session, deleting the sessions' timers.
    void resetForTesting();

private:
    ExternalEditorRegistry() = default;

    ExternalApplicationList mPrograms;
    QHash<QString, ExternalEditSession> mSessions;
};
