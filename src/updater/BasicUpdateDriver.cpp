// The steps of one update check.
#include "updater/BasicUpdateDriver.h"

#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/SingleBackgroundThread.h"
#include "core/TempFileManager.h"
#include "core/Version.h"
#include "gui/DocumentManager.h"
#include "updater/Appcast.h"
#include "updater/Installer.h"
#include "updater/Unarchiver.h"
#include "util/NetworkDownload.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>

namespace {

std::optional<QOperatingSystemVersion> &windowsVersionOverride()
{
    static std::optional<QOperatingSystemVersion> version;
    return version;
}

std::function<bool()> &restartRequestOverride()
{
    static std::function<bool()> request;
    return request;
}

std::function<void()> &applicationQuitOverride()
{
    static std::function<void()> quit;
    return quit;
}

qint64 g_maximumDownloadBytes = 0;

// The redirect target of a reply, resolved against its address; empty without one.
QUrl redirectTarget(const QNetworkReply *reply)
{
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    return target.isEmpty() ? QUrl() : reply->url().resolved(target);
}

qint64 maximumDownloadBytes()
{
    return g_maximumDownloadBytes > 0 ? g_maximumDownloadBytes : BasicUpdateDriver::MaximumDownloadBytes;
}

QOperatingSystemVersion runningSystemVersion()
{
    return windowsVersionOverride() ? *windowsVersionOverride() : QOperatingSystemVersion::current();
}

// The file name of the offer's address: the last segment of its decoded path, and of that only
// the text after the last "/" or "\", so that the file lies directly in the download folder.
// Empty for a name that would leave the folder.
QString downloadFileName(const QUrl &url)
{
    QString name = url.path(QUrl::FullyDecoded);
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

} // namespace

BasicUpdateDriver::BasicUpdateDriver(Updater *)
{
    mManager.setObjectName(QStringLiteral("BasicUpdateDriver"));
    mManager.setAutoDeleteReplies(false);
}

BasicUpdateDriver::~BasicUpdateDriver()
{
    delete mAppcast;
    if (mReply) {
        mReply->disconnect(this);
        mReply->abort();
        mReply->deleteLater();
    }
    delete mDownloadFile;
}

QString BasicUpdateDriver::downloadFolder()
{
    const QString base = TempFileManager::privateTempDirectory();
    return base.isEmpty() ? QString() : base + QLatin1Char('/') + QLatin1String("velmora_update");
}

void BasicUpdateDriver::setWindowsVersionForTesting(std::optional<QOperatingSystemVersion> version)
{
    windowsVersionOverride() = version;
}

void BasicUpdateDriver::setRestartRequestForTesting(std::function<bool()> request)
{
    restartRequestOverride() = std::move(request);
}

void BasicUpdateDriver::setApplicationQuitForTesting(std::function<void()> quit)
{
    applicationQuitOverride() = std::move(quit);
}

void BasicUpdateDriver::setMaximumDownloadBytesForTesting(qint64 bytes)
{
    g_maximumDownloadBytes = bytes;
}

void BasicUpdateDriver::setSilent(bool silent)
{
    mSilent = silent;
}

void BasicUpdateDriver::setAutoInstall(bool autoInstall)
{
    mAutoInstall = autoInstall;
}

void BasicUpdateDriver::setState(UpdateState state)
{
    if (state == mState)
        return;
    mState = state;
    emit updateStepChanged();
}

void BasicUpdateDriver::check(const QUrl &feedUrl)
{
    setState(Checking);
    mFeedUrl = feedUrl;
    mAppcast = new Appcast;
    connect(mAppcast, &Appcast::finished, this, &BasicUpdateDriver::onAppcastLoaded);
    mAppcast->fetch(feedUrl);
}

bool BasicUpdateDriver::meetsSystemRequirement(const AppcastItem &item)
{
    const QStringList parts = item.minimumWindowsVersion.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return true;
    // Only Windows has a version to compare; other systems meet every requirement.
    const QOperatingSystemVersion system = runningSystemVersion();
    if (system.type() != QOperatingSystemVersion::Windows || system.majorVersion() < 0)
        return true;
    const int major = parts.at(0).toInt();
    const int minor = parts.at(1).toInt();
    return system.majorVersion() > major ||
           (system.majorVersion() == major && std::max(system.minorVersion(), 0) >= minor);
}

bool BasicUpdateDriver::isUpdateUsable(const AppcastItem &item) const
{
    return meetsSystemRequirement(item) && isVersionHigher(Version(item.version), currentVersion());
}

void BasicUpdateDriver::onAppcastLoaded(Appcast *ac, const QString &errorString)
{
    if (ac)
        ac->deleteLater();
    if (!errorString.isEmpty()) {
        failUpdate(errorString);
        return;
    }
    // The first offer for this system decides; the newest one has to come first in the feed.
    const AppcastItem *candidate = nullptr;
    for (const AppcastItem *item : ac ? ac->items() : QList<AppcastItem *>()) {
        if (meetsSystemRequirement(*item)) {
            candidate = item;
            break;
        }
    }
    if (candidate && isUpdateUsable(*candidate)) {
        mUpdate = std::make_unique<AppcastItem>(*candidate);
        updateFound();
    } else {
        noUpdateAvailable();
    }
}

void BasicUpdateDriver::updateFound()
{
    downloadUpdate();
}

void BasicUpdateDriver::noUpdateAvailable()
{
    setState(NoUpdateAvailable);
    // Also removes the setup program of an update that has been installed meanwhile.
    const QString folder = downloadFolder();
    if (!folder.isEmpty())
        removeDirectory(folder);
    setFinished();
    if (mSilent)
        failUpdate(tr("You already have the newest version of %1.")
                       .arg(productName().replace(QLatin1Char('_'), QLatin1Char(' '))));
    else
        emit showUpdateGUI();
}

void BasicUpdateDriver::computeDownloadMd5(std::function<void(bool exists, const QString &md5)> done)
{
    struct Result
    {
        bool exists = false;
        QString md5;
    };
    auto result = std::make_shared<Result>();
    const QString path = mDownloadPath;
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [path, result] {
            result->exists = QFileInfo(path).isFile();
            if (result->exists)
                result->md5 = fileMd5(path);
        },
        [result, done = std::move(done)] { done(result->exists, result->md5); }, nullptr, this);
}

void BasicUpdateDriver::downloadUpdate()
{
    setState(Downloading);
    if (!mUpdate) {
        failUpdate(tr("did not found a valid update"));
        return;
    }
    const QString folder = downloadFolder();
    const QString fileName = downloadFileName(mUpdate->fileUrl);
    mDownloadPath = folder.isEmpty() || fileName.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;

    if (mAutoInstall) {
        // Nothing is downloaded in this mode: only a verified download already on disk is installed.
        if (mDownloadPath.isEmpty() || !QFileInfo(folder).isDir() || !QFileInfo(mDownloadPath).isFile()) {
            failUpdate(QStringLiteral("did not find any pending udpate"));
            return;
        }
        qInfo() << "Found a pending update. Trying to install it.";
        const QString expected = mUpdate->md5;
        computeDownloadMd5([this, expected](bool exists, const QString &md5) {
            if (exists && md5 == expected)
                unarchiveUpdate();
            else
                failUpdate(QStringLiteral("did not find any pending udpate"));
        });
        return;
    }

    // An earlier download can be large: the folder is cleared on a thread of its own.
    const bool clear = !folder.isEmpty() && QFileInfo::exists(folder);
    auto cleared = std::make_shared<bool>(true);
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority, [clear, folder, cleared] { *cleared = !clear || removeDirectory(folder); },
        [this, cleared, folder] {
            if (!*cleared)
                failUpdate(tr("cannot delete temp folder"));
            else
                createDownloadFile(folder);
        },
        nullptr, this);
}

void BasicUpdateDriver::createDownloadFile(const QString &folder)
{
    if (!mDownloadPath.isEmpty() && QDir().mkpath(folder)) {
        mDownloadFile = new QFile(mDownloadPath);
        if (!mDownloadFile->open(QIODevice::WriteOnly)) {
            delete mDownloadFile;
            mDownloadFile = nullptr;
            mDownloadPath.clear();
        }
    }
    if (!mDownloadFile) {
        mDownloadPath.clear();
        failUpdate(tr("Can't make a temporary directory for the update download at %1.").arg(folder));
        return;
    }
    startDownload();
}

void BasicUpdateDriver::startDownload()
{
    mRedirects = 0;
    requestDownload(mUpdate->fileUrl);
}

void BasicUpdateDriver::requestDownload(const QUrl &url)
{
    mDownloadUrl = url;
    mDownloadedBytes = 0;
    mDownloadCut = false;
    QNetworkRequest request(mDownloadUrl);
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    // Redirects come back here, so that every target is checked before it is asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    mReply = mManager.get(request);
    connect(mReply, &QNetworkReply::finished, this, &BasicUpdateDriver::onDownloadFinished);
    connect(mReply, &QNetworkReply::errorOccurred, this, &BasicUpdateDriver::onDownloadError);
    connect(mReply, &QNetworkReply::readyRead, this, &BasicUpdateDriver::onDownloadReadyRead);
    connect(mReply, &QNetworkReply::downloadProgress, this, &BasicUpdateDriver::downloadProgress);
    connect(mReply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        if (mReply && !mDownloadCut && total > maximumDownloadBytes()) {
            mDownloadCut = true;
            mReply->abort();
        }
    });
}

void BasicUpdateDriver::onDownloadReadyRead()
{
    if (!mReply || !mDownloadFile || !mDownloadFile->isOpen())
        return;
    const QByteArray data = mReply->readAll();
    // The body of a redirect is not the download.
    if (!redirectTarget(mReply).isEmpty())
        return;
    mDownloadedBytes += data.size();
    if (mDownloadedBytes > maximumDownloadBytes()) {
        mDownloadCut = true;
        mReply->abort();
        return;
    }
    if (mDownloadFile->write(data) != data.size()) {
        qWarning().noquote() << "BasicUpdateDriver - the update download cannot be written:"
                             << mDownloadFile->errorString();
        mReply->abort();
    }
}

void BasicUpdateDriver::onDownloadError(QNetworkReply::NetworkError error)
{
    qInfo() << "onDownloadError" << Clock::currentDateTime() << error;
}

void BasicUpdateDriver::onDownloadFinished()
{
    QNetworkReply *reply = mReply;
    if (!reply)
        return;
    QNetworkReply::NetworkError error = reply->error();
    QString errorString = reply->errorString();
    const QUrl next = error == QNetworkReply::NoError ? redirectTarget(reply) : QUrl();
    if (!next.isEmpty()) {
        if (++mRedirects <= MaximumRedirects && NetworkDownload::isPermittedRedirect(mDownloadUrl, next) &&
            mDownloadFile && mDownloadFile->seek(0) && mDownloadFile->resize(0)) {
            reply->deleteLater();
            requestDownload(next);
            return;
        }
        qWarning().noquote() << "BasicUpdateDriver - redirect of the update download not followed to"
                             << NetworkDownload::loggedAddress(next);
        error = QNetworkReply::TooManyRedirectsError;
        errorString = QStringLiteral("redirect not followed");
    }
    // What is still buffered belongs to the file as well.
    if (error == QNetworkReply::NoError)
        onDownloadReadyRead();
    qInfo().noquote() << "onDownloadFinished()" << QFileInfo(mDownloadPath).size() << mDownloadPath
                      << Clock::currentDateTime().toString(Qt::ISODateWithMs);
    if (mDownloadCut) {
        error = QNetworkReply::OperationCanceledError;
        errorString = QStringLiteral("the download is larger than %1 bytes").arg(maximumDownloadBytes());
    }
    bool written = true;
    if (mDownloadFile) {
        written = mDownloadFile->flush();
        mDownloadFile->close();
        written = written && mDownloadFile->error() == QFileDevice::NoError;
        delete mDownloadFile;
        mDownloadFile = nullptr;
    }
    if (error == QNetworkReply::NoError && !written) {
        error = QNetworkReply::UnknownContentError;
        errorString = QStringLiteral("the download could not be written");
    }
    reply->deleteLater();
    mReply = nullptr;

    if (error != QNetworkReply::NoError) {
        const QString folder = QFileInfo(mDownloadPath).absolutePath();
        const bool removed = removeDirectory(folder);
        qInfo().noquote() << "removeDirRecursive() ->" << folder << removed;
        qWarning().noquote() << "Update download failed:" << int(error) << errorString;
        failUpdate(tr("An error occurred while downloading the update. Please try again later."));
        return;
    }
    checkMd5();
}

void BasicUpdateDriver::checkMd5()
{
    setState(MD5Check);
    const QString expected = mUpdate ? mUpdate->md5 : QString();
    const QString path = mDownloadPath;
    computeDownloadMd5([this, expected, path](bool exists, const QString &md5) {
        if (exists && md5 == expected) {
            unarchiveUpdate();
            return;
        }
        qWarning().noquote() << "MD5 check failed for" << path << "- expected" << expected << "got"
                             << (exists ? md5 : QStringLiteral("<file missing>"));
        failUpdate(tr("MD5 Check Error: MD5 Check not succeeded."));
    });
}

void BasicUpdateDriver::unarchiveUpdate()
{
    setState(Extracting);
    Unarchiver *unarchiver = Unarchiver::create(mDownloadPath);
    if (!unarchiver) {
        qInfo().noquote() << QStringLiteral("Updater Error: No valid unarchiver for %1!").arg(mDownloadPath);
        onUnarchiverFinished(nullptr, true);
        return;
    }
    connect(unarchiver, &Unarchiver::finished, this, &BasicUpdateDriver::onUnarchiverFinished);
    unarchiver->unarchive();
}

void BasicUpdateDriver::onUnarchiverFinished(Unarchiver *ua, bool hasError)
{
    if (hasError)
        failUpdate(tr("An error occurred while extracting the archive. Please try again later."));
    else
        extractingFinished();
    if (ua)
        ua->deleteLater();
}

void BasicUpdateDriver::extractingFinished()
{
    if (mAbandoned) {
        qInfo().noquote() << QStringLiteral("The update waits for the next start: %1").arg(mDownloadPath);
        setFinished();
        return;
    }
    emit showUpdateGUI();
    setState(ExtractingFinished);
    // Otherwise the download waits on disk for the user, or for the next start.
    if (mAutoInstall)
        install();
}

void BasicUpdateDriver::install()
{
    setState(Installing);
    if (!mAutoInstall) {
        // Nothing is started now: the program restarts and installs at its next start.
        installerFinished(true);
        return;
    }
    // Only the file whose MD5 was verified in this run is ever started.
    Installer *installer = Installer::create(QFileInfo(mDownloadPath).absolutePath());
    if (installer &&
        QFileInfo(installer->setupPath()).absoluteFilePath() == QFileInfo(mDownloadPath).absoluteFilePath()) {
        connect(installer, &Installer::finished, this, &BasicUpdateDriver::onInstallerFinished,
                Qt::QueuedConnection);
        installer->install();
        return;
    }
    delete installer;
    qInfo().noquote() << QStringLiteral("Installer Error: No valid installer for %1!").arg(mDownloadPath);
    onInstallerFinished(nullptr, true);
}

void BasicUpdateDriver::onInstallerFinished(Installer *in, bool hasError)
{
    if (hasError)
        failUpdate(tr("An error occurred while installing the update. Please try again later."));
    else
        installerFinished(false);
    if (in)
        in->deleteLater();
}

void BasicUpdateDriver::installerFinished(bool restart)
{
    setState(InstallerFinished);
    if (restart && !mAutoInstall) {
        requestRestart();
    } else if (applicationQuitOverride()) {
        applicationQuitOverride()();
    } else {
        QCoreApplication::quit();
    }
    setFinished();
}

void BasicUpdateDriver::requestRestart()
{
    const bool accepted = restartRequestOverride()
                              ? restartRequestOverride()()
                              : DocumentManager::instance()->exitForRestart(restartExitCode());
    if (!accepted)
        emit showUpdateGUI();
}

void BasicUpdateDriver::failUpdate(const QString &message)
{
    if (mState == NoUpdateAvailable)
        qInfo().noquote() << "UPDATE: no update available -" << message;
    else
        qWarning().noquote() << "UPDATE Error: failed at step" << updateStateName(mState) << "-" << message;
    mErrorMessage = message;
    setState(UpdateFailed);
    if (!mSilent)
        emit showUpdateGUI();
    abortUpdate();
}
