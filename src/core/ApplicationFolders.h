// Every folder the program reads from or writes to, named in one place.
//
// Three roots: the per-user data folder, the user's standard folders, and the "Resources"
// folder beside the program. Paths use "/"; the ones documented as "trailing" end with it so
// callers append a name directly. Functions marked "created" ensure the folder on every call.
#pragma once

#include <QString>

QString appDataDirectory();
QString clipboardDirectory();        // created
QString cartDirectory();             // created
QString externalAppImageDirectory(); // created
QString logsDirectory();             // created
QString pdfDirectory();              // created
QString themePacksDirectory();       // created, trailing

// The folder of the single-instance guard's lock file and local socket: the per-user runtime
// folder (XDG_RUNTIME_DIR, private to the user) when it is set, else the user's private folder
// "Velmora-<user id>" in the system's temporary folder (`TempFileManager::privateTempDirectory`),
// so that no other user can hold the lock or answer in our place. Empty when there is no such
// folder of ours.
QString runtimeDirectory();

QString desktopDirectory();
QString documentsDirectory();
QString picturesDirectory();
// The developer folder "_tavi" beside the desktop folder (created), then "/" and `fileName`.
QString developerDirectory(const QString &fileName);

QString resourcesDirectory();                                          // created, trailing
QString dictionariesDirectory();                                       // created, trailing
QString cascadesDirectory();                                           // trailing
QString licenseDirectory();                                            // trailing
QString builtInThemePacksDirectory();                                  // trailing
QString webViewsDirectory();                                           // trailing
QString startPageDirectory();                                          // trailing
QString productImagesDirectory(const QString &productGroupFolderName); // trailing
QString productImagePath(const QString &productGroupFolderName, const QString &productFolderName); // trailing
