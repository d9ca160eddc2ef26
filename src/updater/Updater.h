// The process-wide entry point of the updater: it owns the current update check (a
// `BasicUpdateDriver`), forwards the check's requests for user interface, and continues a check
// once the user agreed to install. Created on first use without a parent, never deleted; GUI
// thread.
#pragma once

#include <QObject>

class BasicUpdateDriver;

class Updater : public QObject
{
    Q_OBJECT

public:
    static Updater *instance();

    // The current check, or null before the first.
    BasicUpdateDriver *driver() const { return mDriver; }

    // After the user agreed: in `ExtractingFinished` installs, in `InstallerFinished` asks for the
    // restart again; otherwise, or without a check, nothing.
    void proceedWithUpdate();

    // Test seam: deletes the current check.
    void resetForTesting();

signals:
    void showUpdateGUI();

public slots:
    // Starts a check, or re-shows the running one: a silent check while one runs is ignored, a
    // non-silent one makes it non-silent and shows it; after a check reached
    // `InstallerFinished` every check only shows it again.
    void checkForUpdates(bool silent);
    // Creates and starts a silent auto-install check for the start-up and returns it; the caller
    // owns it, and it is not the current check.
    BasicUpdateDriver *checkForStartupUpdates();

private:
    Updater();

    BasicUpdateDriver *mDriver = nullptr;
};
