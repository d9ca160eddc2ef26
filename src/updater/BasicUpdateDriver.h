// One update check as a state machine: read the feed, pick the offer for this system, download
// the setup program into the download folder, verify its MD5 against the feed, pass it through
// the unarchiver, and have the installer start it.
//
// A normal check (`Updater::checkForUpdates`) ends in `ExtractingFinished` with the verified
// download on disk and waits for `install`, which asks for a restart: the next start installs.
// In auto-install mode (start-up, `Updater::checkForStartupUpdates`) nothing is downloaded: a
// download already on disk whose MD5 still matches the feed's offer is started at once and the
// application quits.
//
// The download folder is "velmora_update" in the user's private temporary folder
// (`TempFileManager::privateTempDirectory`), the same at every start; the file lies directly in
// it, named after the last segment of the offer's address. The download is streamed to the file,
// cut at `MaximumDownloadBytes`, and follows at most five redirects, each to an https address
// (plain http only to this computer) and never from https to http. The MD5 is computed on a
// thread of its own (the driver is its guard). Everything else runs on the GUI thread.
#pragma once

#include "updater/AppcastItem.h"
#include "updater/UpdateDriver.h"
#include "updater/UpdateState.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Appcast;
class Installer;
class QFile;
class Unarchiver;
class Updater;

class BasicUpdateDriver : public UpdateDriver
{
    Q_OBJECT

public:
    // Largest download; a longer one ends as a download error.
    static constexpr qint64 MaximumDownloadBytes = 1024LL * 1024 * 1024;
    static constexpr int MaximumRedirects = 5;

    // The updater is taken as the driver's origin; the driver does not use it further.
    explicit BasicUpdateDriver(Updater *updater);
    ~BasicUpdateDriver() override;

    void check(const QUrl &feedUrl) override;

    UpdateState state() const { return mState; }
    QString errorMessage() const { return mErrorMessage; }
    bool isSilent() const { return mSilent; }
    bool isAutoInstall() const { return mAutoInstall; }
    // The start-up no longer waits for this check: whatever it finds later is not installed
    // while the program is in use; a verified download waits for the next start.
    void abandon() { mAbandoned = true; }
    // The chosen offer, or null.
    const AppcastItem *update() const { return mUpdate.get(); }
    // The full path of the download (empty before the download step or when it cannot be made).
    QString downloadPath() const { return mDownloadPath; }
    // "velmora_update" in the private temporary folder; empty when that folder cannot be made safe.
    static QString downloadFolder();

    // The install step: in auto-install mode starts the verified download, otherwise ends the
    // check and asks for a restart.
    virtual void install();
    virtual void setSilent(bool silent);
    virtual void setAutoInstall(bool autoInstall);
    // Asks the controller to restart the program; a refusal emits `showUpdateGUI`.
    virtual void requestRestart();

    // Test seams; an empty value restores the program's own. The running Windows version (the
    // system's own on Windows; none elsewhere, which meets every requirement), the restart request
    // (the controller's `exitForRestart` with `restartExitCode`), the application quit
    // (`QCoreApplication::quit`) and the download bound.
    static void setWindowsVersionForTesting(std::optional<QOperatingSystemVersion> version);
    static void setRestartRequestForTesting(std::function<bool()> request);
    static void setApplicationQuitForTesting(std::function<void()> quit);
    static void setMaximumDownloadBytesForTesting(qint64 bytes);

public slots:
    virtual void onAppcastLoaded(Appcast *ac, const QString &errorString);
    virtual void onUnarchiverFinished(Unarchiver *ua, bool hasError);
    virtual void onInstallerFinished(Installer *in, bool hasError);

protected:
    virtual bool isUpdateUsable(const AppcastItem &item) const;
    virtual void updateFound();
    virtual void noUpdateAvailable();
    virtual void downloadUpdate();
    virtual void unarchiveUpdate();
    virtual void checkMd5();
    virtual void extractingFinished();
    virtual void installerFinished(bool restart);

protected slots:
    virtual void onDownloadReadyRead();
    virtual void onDownloadError(QNetworkReply::NetworkError error);
    virtual void onDownloadFinished();

protected:
    void failUpdate(const QString &message);
    void setState(UpdateState state);

private:
    // Whether the offer's minimum Windows version is met by the running system.
    static bool meetsSystemRequirement(const AppcastItem &item);
    // Computes the MD5 of the download on a thread of its own; `done` follows on the GUI thread
    // while the driver exists, with whether the file existed and its MD5.
    void computeDownloadMd5(std::function<void(bool exists, const QString &md5)> done);
    // Creates the download file in the cleared folder and starts the download.
    void createDownloadFile(const QString &folder);
    void startDownload();
    void requestDownload(const QUrl &url);

    QNetworkAccessManager mManager;
    std::unique_ptr<AppcastItem> mUpdate;
    QNetworkReply *mReply = nullptr;
    QString mDownloadPath;
    QFile *mDownloadFile = nullptr;
    UpdateState mState = NotDefined;
    bool mSilent = true;
    bool mAutoInstall = false;
    bool mAbandoned = false;
    QString mErrorMessage;

    QPointer<Appcast> mAppcast;
    QUrl mDownloadUrl;
    qint64 mDownloadedBytes = 0;
    int mRedirects = 0;
    bool mDownloadCut = false;
};
