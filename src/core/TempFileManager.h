// Unique names for short-lived work files, remembered in the settings value "lastUsedTempFiles"
// so that files a run leaves behind are deleted at the next start.
//
// A name is reserved, not kept: the file the toolkit creates to make the name unique is gone
// again when the call returns, and the caller creates its own file under the name. Names asked
// for without a folder lie in a private folder of the current user inside the system temporary
// folder (mode 0700, created on demand), so no other local user can place a file or a link
// under a name before its caller does.
#pragma once

#include <QString>

class TempFileManager
{
public:
    // The full path of a new unique name in `folder` after `fileNameTemplate` (whose "XXXXXX"
    // the toolkit replaces), or in the private temporary folder after the application name, a
    // dot and six unique characters when both are empty. The path is recorded before it is
    // returned. Empty on failure, with a warning; nothing is recorded then.
    static QString createTempFileName(const QString &folder, const QString &fileNameTemplate);

    // Deletes every recorded file that still exists (failures are ignored) and forgets the list.
    // Runs once at start-up before any document is opened.
    static void removeTempFiles();

    // The private folder of the current user inside the system temporary folder, created when
    // missing; empty when it cannot be made safe (a link, another owner, not a folder).
    static QString privateTempDirectory();
    // The same folder for the given name instead of the application's ("<name>-<user id>").
    static QString privateTempDirectory(const QString &name);
};
