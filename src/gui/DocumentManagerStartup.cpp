// The controller's start: the main window and the connections it makes by name, the splash and
// the three-stage start-up chain with its loaders, the system check and the settings upgrade,
// and the hidden document behind `linkLoadImageManager`.
#include "gui/DocumentManager.h"

#include "cart/PrestaHandler.h"
#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/PhotosManager.h"
#include "core/QtSingleApplication.h"
#include "core/SingleBackgroundThread.h"
#include "core/TempFileManager.h"
#include "core/UserDefault.h"
#include "core/Version.h"
#include "core/VersionCheckLoader.h"
#include "gui/ActionHandler.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "services/GooglePhotosPickerManager.h"
#include "startscreen/RecentProjectsManager.h"
#include "startscreen/SplashScreen.h"
#include "updater/BasicUpdateDriver.h"
#include "updater/Updater.h"
#include "util/ConfigExport.h"
#include "util/DesignManager.h"
#include "util/DisplayRatio.h"
#include "util/ExternalLinkLoader.h"
#include "util/HolidayListLoader.h"
#include "util/NewsPageLoader.h"
#include "util/ThemePackManager.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// The start-up event: obtained once, when the program loads.
const QEvent::Type kStartupEventType = QEvent::Type(QEvent::registerEventType());

// How often the first stage's thread looks at the pending update's finished flag.
constexpr int kPendingUpdatePollMs = 1000;
// How often a pending update that outlived the wait is looked at until it can be deleted.
constexpr int kAbandonedDriverPollMs = 1000;

std::atomic<int> gPendingUpdateWaitMs{DocumentManager::PendingUpdateWaitMs};

std::function<bool()> &systemTooOldOverride()
{
    static std::function<bool()> check;
    return check;
}

bool systemOlderThanSupported()
{
    if (systemTooOldOverride())
        return systemTooOldOverride()();
#if defined(Q_OS_WIN)
    return QOperatingSystemVersion::current() < QOperatingSystemVersion::Windows7;
#else
    return false;
#endif
}

std::function<void()> &quitHook()
{
    static std::function<void()> hook;
    return hook;
}

// The page that offers the program for download: the installation's own, else the shop's page.
QString softwareDownloadPage()
{
    const QString configured = InstallationConfig::instance().softwareDownloadPage();
    return configured.isEmpty() ? downloadPageUrl() : configured;
}

// The main window's ratio, kept for the threads that ask while the window is out of their reach.
std::atomic<double> gMainWindowRatio{0.0};

} // namespace

void DocumentManager::setPendingUpdateWaitForTesting(int waitMs)
{
    gPendingUpdateWaitMs.store(waitMs > 0 ? waitMs : PendingUpdateWaitMs);
}

void DocumentManager::setSystemTooOldForTesting(std::function<bool()> check)
{
    systemTooOldOverride() = std::move(check);
}

void DocumentManager::requestQuit()
{
    if (quitHook())
        quitHook()();
    else
        QCoreApplication::quit();
}

void DocumentManager::setQuitHookForTesting(std::function<void()> hook)
{
    quitHook() = std::move(hook);
}

SplashScreen *DocumentManager::splashScreen() const
{
    return mSplashScreen.data();
}

void DocumentManager::createMainWindow()
{
    DrawingProjectWidget::registerProjectWidgetFactory();
    mMainWindow = new MainWindow(this);
    addMenusToWindow(mMainWindow);
    updateWindowTitle();

    gMainWindowRatio.store(mMainWindow->devicePixelRatioF());
    const QPointer<MainWindow> window = mMainWindow;
    setMainWindowRatioProvider([window]() {
        // The window is asked on its own thread only; other threads get its last ratio.
        QCoreApplication *application = QCoreApplication::instance();
        if (application && QThread::currentThread() == application->thread() && window)
            gMainWindowRatio.store(window->devicePixelRatioF());
        return gMainWindowRatio.load();
    });
}

void DocumentManager::connectByName()
{
    // The menus' own connections are made with the menus (DocumentManagerMenus.cpp).
    connect(Updater::instance(), SIGNAL(showUpdateGUI()), this, SLOT(showUpdateGUI()));
    if (auto *application = qobject_cast<QtSingleApplication *>(QCoreApplication::instance())) {
        connect(application, SIGNAL(messageReceived(QString)), this, SLOT(handleApplicationArguments(QString)));
        connect(application, SIGNAL(fileOpenRequest(QString)), this, SLOT(handleFileOpenRequest(QString)));
    }
}

void DocumentManager::start(const QString &fileList, const QString &exportPath)
{
    mExportPath = exportPath;
    mFileList = fileList;
    handleApplicationArguments(fileList);
    auto *splash = new SplashScreen();
    splash->setAttribute(Qt::WA_DeleteOnClose);
    mSplashScreen = splash;
    splash->show();
    QCoreApplication::postEvent(this, new QEvent(kStartupEventType), Qt::LowEventPriority);
}

bool DocumentManager::event(QEvent *event)
{
    if (event->type() != kStartupEventType)
        return QObject::event(event);
    ++mStartupEvents;
    writeTestRecord();
    if (!mStartupFinished) {
        startApplicationStage1();
    } else if (mSplashScreen) {
        mSplashScreen->close();
        mSplashScreen = nullptr;
        writeTestRecord();
    }
    return true;
}

void DocumentManager::setSplashStatus(const QString &text)
{
    mSplashTexts.append(text);
    if (mSplashScreen)
        mSplashScreen->statusLabel()->setText(text);
    writeTestRecord();
}

void DocumentManager::startApplicationStage1()
{
    setSplashStatus(tr("Check for pending updates..."));
    BasicUpdateDriver *driver = Updater::instance()->checkForStartupUpdates();

    // A thread of its own waits for the driver's finished flag while the driver's network and
    // file work go on in a local loop here. The wait is bounded: a driver that never finishes
    // must not hold the start-up for ever. The driver goes only once that thread has ended (it
    // reads the flag), and only once it has finished.
    struct Wait
    {
        std::atomic<bool> stop{false};
        bool ended = false;
    };
    auto wait = std::make_shared<Wait>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    const auto endWait = [wait, waiting]() {
        wait->stop.store(true);
        if (!wait->ended) {
            wait->ended = true;
            if (waiting)
                waiting->quit();
        }
    };
    // The driver's last step: the wait ends at once, not at the thread's next look.
    const auto endWhenFinished = [driver, endWait]() {
        if (driver->isFinished())
            endWait();
    };
    connect(driver, &UpdateDriver::updateStepChanged, &loop, endWhenFinished, Qt::QueuedConnection);
    connect(driver, &UpdateDriver::updateAborted, &loop, endWhenFinished, Qt::QueuedConnection);
    const int waitMs = gPendingUpdateWaitMs.load();
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [driver, wait, waitMs]() {
            QElapsedTimer clock;
            clock.start();
            while (!driver->isFinished() && !wait->stop.load() && clock.elapsed() < waitMs)
                QThread::msleep(kPendingUpdatePollMs);
        },
        [this, driver, endWait, waitMs]() {
            endWait();
            if (driver->isFinished()) {
                driver->deleteLater();
                return;
            }
            qWarning().noquote() << QStringLiteral("DocumentManager::startApplicationStage1 - the pending update "
                                                   "check did not finish within %1 ms; the start-up goes on")
                                        .arg(waitMs);
            // It must not start the setup program under the user's work now; it is deleted once
            // it has come to an end.
            driver->abandon();
            auto *poll = new QTimer(this);
            const QPointer<BasicUpdateDriver> pending(driver);
            connect(poll, &QTimer::timeout, this, [poll, pending]() {
                if (pending && !pending->isFinished())
                    return;
                if (pending)
                    pending->deleteLater();
                poll->deleteLater();
            });
            poll->start(kAbandonedDriverPollMs);
        },
        this, nullptr);
    if (!wait->ended)
        loop.exec();
    if (!wait->ended) {
        // The application is quitting (its exit ends every loop): the chain stops here.
        return;
    }
    if (driver->state() == InstallerFinished) {
        qInfo() << "DocumentManager::startApplicationStage1 - the pending update's installer was started";
        requestQuit();
        return;
    }
    startApplicationStage2();
}

void DocumentManager::startApplicationStage2()
{
    PhotosManager::instance();
    if (isGooglePhotosEnabled())
        GooglePhotosPickerManager::instance();
    setSplashStatus(tr("Cleanup Temp Files..."));
    TempFileManager::removeTempFiles();
    setSplashStatus(tr("Loading Holidays..."));
    if (!mItemClipboardWidget) {
        auto *panel = new ItemClipboardWidget();
        panel->setObjectName(QStringLiteral("ItemClipboardWidget"));
        panel->resize(500, 500);
        mItemClipboardWidget = panel;
    }
    // Each loader signals its readiness once, also after a failure; each step runs once.
    connect(HolidayListLoader::instance(), SIGNAL(loadingFinished()), this, SLOT(onHolidayListReady()),
            Qt::SingleShotConnection);
}

void DocumentManager::onHolidayListReady()
{
    setSplashStatus(tr("Loading allowed Versions..."));
    connect(VersionCheckLoader::instance(), SIGNAL(ready()), this, SLOT(onVelmoraVersionsReady()),
            Qt::SingleShotConnection);
}

void DocumentManager::onVelmoraVersionsReady()
{
    setSplashStatus(tr("Loading Links..."));
    connect(ExternalLinkLoader::instance(), SIGNAL(ready()), this, SLOT(onExternalLinksReady()),
            Qt::SingleShotConnection);
}

void DocumentManager::onExternalLinksReady()
{
    setSplashStatus(tr("Loading Enhancement values..."));
    if (mImageEnhancement)
        mImageEnhancement->deleteLater();
    mImageEnhancement = new ImageEnhancement(this, true);

    setSplashStatus(tr("Loading Product Updates..."));
    // Queued: the step never runs inside the product updater's own call stack.
    ProductManager *products = ProductManager::instance();
    connect(products, SIGNAL(productUpdateFinished()), this, SLOT(onProductUpdateFinished()),
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    products->startProductUpdate();
}

void DocumentManager::onProductUpdateFinished()
{
    RecentProjectsManager::instance()->loadRecentProjects();
    updateRecentProjectsMenu();
    if (mItemClipboardWidget)
        mItemClipboardWidget->loadClipboard();
    NewsPageLoader *news = NewsPageLoader::instance();
    connect(news, SIGNAL(ready()), this, SLOT(onNewsPageReady()), Qt::SingleShotConnection);
    news->loadNewsPage();
}

void DocumentManager::onNewsPageReady()
{
    setSplashStatus(tr("Checking for finished Orders..."));
    mAwaitingCartCheck = true;
    if (mPrestaHandler)
        mPrestaHandler->checkCartItems();
    else
        QTimer::singleShot(0, this, [this]() { onCheckCartItemsFinished(true, true); });
}

void DocumentManager::onCheckCartItemsFinished(bool success, bool showError)
{
    Q_UNUSED(success);
    Q_UNUSED(showError);
    // Later cart checks (the cart dialog's) end here too: only the one of the start-up goes on.
    if (!mAwaitingCartCheck)
        return;
    mAwaitingCartCheck = false;
    setSplashStatus(tr("Loading Webview Config..."));
    ProductManager *products = ProductManager::instance();
    connect(products, SIGNAL(productWebviewConfigLoaded()), this, SLOT(startApplicationStage3()),
            Qt::SingleShotConnection);
    products->loadWebviewConfig();
}

void DocumentManager::startApplicationStage3()
{
    QCoreApplication::processEvents();
    ThemePackManager::instance();
    QCoreApplication::processEvents();
    DesignManager::instance();

    mStartupFinished = true;
    QCoreApplication::postEvent(this, new QEvent(kStartupEventType), Qt::LowEventPriority);

    if (!mExportPath.isEmpty()) {
        exportConfigs(mExportPath);
        writeTestRecord();
        emit quitApplication();
        return;
    }

    checkOperatingSystemVersion();
    upgradeSettings();
    UserDefault::instance()->setInstagramToken(QString(), false);
    UserDefault::instance()->setFlickrToken(FlickrAccount(), false);
    updateMenus();

    for (const QString &path : std::as_const(mQueuedFiles))
        openDocument(path);

    if (activeProject()) {
        if (!themePackDesignerMode()) {
            mUpdateChecks.append(QStringLiteral("silent"));
            Updater::instance()->checkForUpdates(true);
        }
        if (mMainWindow)
            mMainWindow->show();
        if (!mQueuedFiles.isEmpty())
            showNewsScreen();
    } else if (themePackDesignerMode()) {
        closeDocument();
        if (mMainWindow)
            mMainWindow->show();
    } else {
        showStartScreen(true);
    }
    writeTestRecord();
    if (mQuitAfterStartupMs >= 0) {
        QTimer::singleShot(mQuitAfterStartupMs, this, [this]() {
            freezeTestRecord();
            QApplication::closeAllWindows();
            QCoreApplication::exit(0);
        });
    }
}

void DocumentManager::checkOperatingSystemVersion()
{
    if (!systemOlderThanSupported())
        return;
    QMessageBox box(mMainWindow);
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    box.setIconPixmap(loadPixmap(QStringLiteral(":/images/update_icon.png")));
    box.setText(tr("You are not allowed to use this Version!"));
    box.setTextFormat(Qt::RichText);
    box.setInformativeText(tr("You System Version is too old for this Software ! More Information you can find %1")
                               .arg(QStringLiteral("<a href='") + softwareDownloadPage().toHtmlEscaped() +
                                    QStringLiteral("'>") + tr("here") + QStringLiteral("</a>")));
    QPushButton *quit = box.addButton(tr("Quit"), QMessageBox::YesRole);
    box.setDefaultButton(quit);
    // Escape and the window's close go on with the program; with "Quit" as the only button the
    // box would take them for it.
    QPushButton *goOn = box.addButton(QMessageBox::Cancel);
    goOn->hide();
    box.setEscapeButton(goOn);
    box.exec();
    if (box.clickedButton() == quit) {
        qInfo() << "DocumentManager::checkOperatingSystemVersion - the system is too old; quitting";
        requestQuit();
    }
}

void DocumentManager::upgradeSettings()
{
    if (!isVersionLower(Version(UserDefault::userDefaultVersion()), Version("5.5.0")))
        return;
    UserDefault::setTextEditZoom(false);
    UserDefault::setUserDefaultVersion(currentVersion().toString());
    qInfo() << "upgraded userDefaultVersion";
}

ImageManager *DocumentManager::linkLoadImageManager()
{
    if (!mStartupFinished)
        return nullptr;
    if (!mLinkLoadDocument) {
        const QList<Product *> products = ProductManager::instance()->products();
        if (products.isEmpty())
            return nullptr;
        QString error;
        Project *project = Project::createEmpty(products.last(), true, error);
        if (!project) {
            qDebug() << "can not create dummy document for linkLoadImageManager()" << error;
            return nullptr;
        }
        mLinkLoadDocument = project;
    }
    return mLinkLoadDocument->imageManager();
}

void DocumentManager::releaseLinkLoadDocument()
{
    delete mLinkLoadDocument;
    mLinkLoadDocument = nullptr;
}

