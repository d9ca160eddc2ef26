// Program entry: switches and graphics mode, the single-instance decision, the application's
// identity and set-up (thread pool, locale, translations, palette, fonts, crash reporting), the
// hand-over to the controller and the restart by exit code.
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "core/MessageHandler.h"
#include "core/OpenGLMode.h"
#include "core/PlatformServices.h"
#include "core/QtSingleApplication.h"
#include "core/StartupWarmUp.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/WebModule.h"
#include "model/ModelClassFactory.h"
#include "platform/CrashReporter.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/BuiltInFonts.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/LocalisationUtilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGestureRecognizer>
#include <QPalette>
#include <QPixmapCache>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kPixmapCacheLimitKb = 153600;
constexpr int kHandOverTimeoutMs = 5000;
// How often a restarted instance tries to take over the guard of the instance it replaces.
constexpr int kClaimRetryMs = 250;

const char kExportConfigsSwitch[] = "-exportConfigs=";

// Loads one translation file (the path as it is, nothing added) and installs it for the life of
// the process.
bool loadTranslator(const QString &path)
{
    qInfo().noquote() << "Loading translator " + path;
    auto *translator = new QTranslator();
    if (translator->load(path, QString(), QStringLiteral(""), QStringLiteral(""))) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    qDebug().noquote() << "can not load translator " + path;
    delete translator;
    return false;
}

// The plain files of `folder`, by name without regard to case.
QFileInfoList sortedFiles(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The first file of `files` whose name up to its first dot ends with `code`.
const QFileInfo *firstFileOfLanguage(const QFileInfoList &files, const QString &code)
{
    for (const QFileInfo &file : files) {
        if (file.baseName().endsWith(code))
            return &file;
    }
    return nullptr;
}

void setupApplication(QApplication &application)
{
    Q_UNUSED(application);
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(2 * pool->maxThreadCount());
    qInfo().noquote() << "Setting max thread count to " + QString::number(pool->maxThreadCount());

    const QString code = LocalisationUtilities::currentLanguageCode();
    QLocale::setDefault(LocalisationUtilities::currentLocale());

    // A translation of a product update first: the built-in ones, installed later, answer first.
    const QFileInfoList downloaded =
        sortedFiles(productUpdateDirectory(false) + QLatin1String("translations"));
    if (const QFileInfo *file = firstFileOfLanguage(downloaded, code))
        loadTranslator(file->absoluteFilePath());

    const QDir builtInFolder(QStringLiteral(":/translations/"));
    const QFileInfoList builtIn = sortedFiles(builtInFolder.path());
    if (const QFileInfo *file = firstFileOfLanguage(builtIn, code)) {
        loadTranslator(builtInFolder.absolutePath() + QLatin1Char('/') + QLatin1String("qt_") + code +
                       QLatin1String(".qm"));
        loadTranslator(file->filePath());
    } else {
        loadTranslator(QStringLiteral(":/translations/Orvane_en.qm"));
    }

    // Selections keep their colour when a window loses the focus.
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Active, QPalette::Highlight));
    QApplication::setPalette(palette);

    initializeFonts();
}

void setupCrashReporter()
{
    const QString databasePath = appDataDirectory() + QLatin1Char('/') + QLatin1String("sentry-db");
#if defined(Q_OS_WIN)
    const QString handlerName = QStringLiteral("crashpad_handler.exe");
#else
    const QString handlerName = QStringLiteral("crashpad_handler");
#endif
    const QString handlerPath = QCoreApplication::applicationDirPath() + QLatin1Char('/') + handlerName;

    CrashReporter::Options *options = CrashReporter::optionsNew();
    CrashReporter::optionsSetDsn(options, InstallationConfig::instance().crashReportDsn().toUtf8());
    CrashReporter::optionsSetRelease(options, QByteArrayLiteral(VELMORA_VERSION_STRING));
    CrashReporter::optionsSetHandlerPath(options, handlerPath.toUtf8());
    CrashReporter::optionsSetDatabasePath(options, databasePath.toUtf8());
    CrashReporter::optionsAddAttachment(options, dayLogFilePath(QDate::currentDate()).toUtf8());
    CrashReporter::init(options);
    CrashReporter::setLevel(-1);
    CrashReporter::Value user = CrashReporter::valueNewObject();
    CrashReporter::valueSetByKey(user, "id",
                                 CrashReporter::valueNewString(UserDefault::sentryUserId().toUtf8()));
    CrashReporter::setUser(user);
}

// A restarted instance runs while the instance it replaces still owns the guard: it takes the
// guard over once that one has gone, so that later starts hand their files to it.
void claimGuardWhenFree(QtSingleApplication &application)
{
    auto *timer = new QTimer(&application);
    timer->setInterval(kClaimRetryMs);
    QObject::connect(timer, &QTimer::timeout, &application, [&application, timer]() {
        if (application.isAnotherInstanceRunning())
            return;
        timer->stop();
        timer->deleteLater();
        qInfo() << "main - took over the single-instance guard";
    });
    timer->start();
}

// The installation settings are read before the log is open, which drops what comes before: their
// warnings are held here and written once it is.
QStringList *gHeldWarnings = nullptr;
QtMessageHandler gLogHandler = nullptr;

void holdWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && gHeldWarnings)
        gHeldWarnings->append(text);
    else if (gLogHandler)
        gLogHandler(type, context, text);
}

QStringList readInstallationSettings()
{
    QStringList held;
    gHeldWarnings = &held;
    gLogHandler = qInstallMessageHandler(holdWarning);
    InstallationConfig::instance();
    qInstallMessageHandler(gLogHandler);
    gHeldWarnings = nullptr;
    return held;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(messageHandler);
    ImageHelper::applyImageAllocationLimit();

    // Graphics switches: the last of them decides.
    QString graphicsModeLine = QStringLiteral("Using standard opengl");
    bool desktopOpenGL = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-opengl") == 0) {
            desktopOpenGL = true;
            graphicsModeLine = QStringLiteral("Using open gl");
        } else if (std::strcmp(argv[i], "-opengles") == 0) {
            desktopOpenGL = false;
            graphicsModeLine =
                QStringLiteral("Wantend opengl ES. That is not valid anymore in QT6. Switch so unset mode");
        } else if (std::strcmp(argv[i], "-openglsw") == 0) {
            desktopOpenGL = false;
            graphicsModeLine = QStringLiteral(
                "Wanted software GL. Software GL is causing some trouble on Windows and MacOS");
        }
    }
    if (desktopOpenGL) {
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    } else if (UserDefault::forcedOpenGLMode(false) == OpenGLMode::Desktop) {
        graphicsModeLine = QStringLiteral("Using open gl");
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    }

    QString exportPath;
    const size_t exportSwitchLength = std::strlen(kExportConfigsSwitch);
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-reset") == 0)
            return 0;
        if (std::strncmp(argv[i], kExportConfigsSwitch, exportSwitchLength) == 0) {
            exportPath = QString::fromLocal8Bit(argv[i] + exportSwitchLength);
            if (exportPath.isEmpty()) {
                // Logging is not active yet: the message must still be seen.
                std::fputs("No path given for exportConfigs\n", stderr);
                return 2;
            }
        }
    }

#if defined(Q_OS_WIN)
    // The Windows platform plugin with the FreeType font engine.
    std::vector<char *> arguments(argv, argv + argc);
    static char platformSwitch[] = "-platform";
    static char platformValue[] = "windows:fontengine=freetype";
    arguments.push_back(platformSwitch);
    arguments.push_back(platformValue);
    arguments.push_back(nullptr);
    int applicationArgc = argc + 2;
    char **applicationArgv = arguments.data();
#else
    int applicationArgc = argc;
    char **applicationArgv = argv;
#endif

    WebModule::prepareApplication();
    auto application =
        std::make_unique<QtSingleApplication>(QStringLiteral("Orvane"), applicationArgc, applicationArgv);

    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QPixmapCache::setCacheLimit(kPixmapCacheLimitKb);
    for (Qt::GestureType gesture :
         {Qt::TapGesture, Qt::PanGesture, Qt::TapAndHoldGesture, Qt::PinchGesture, Qt::SwipeGesture})
        QGestureRecognizer::unregisterRecognizer(gesture);
    QCoreApplication::setAttribute(Qt::AA_SynthesizeTouchForUnhandledMouseEvents, false);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    const QStringList installationProblems = readInstallationSettings();
    QCoreApplication::setOrganizationDomain(InstallationConfig::instance().organizationDomain());
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    QString fileList = joinFileArguments(QCoreApplication::arguments());
    setMessageHandlerActive(true);
    qInfo().noquote() << graphicsModeLine;
    for (const QString &problem : installationProblems)
        qWarning().noquote() << problem;

    const bool ownsGuard = !application->isAnotherInstanceRunning();
    const bool runs = ownsGuard || UserDefault::multipleInstanceMarkerExists() || isThemePackDesignerBuild();
    if (!runs) {
        qInfo() << "Only a single instance is allowed...shuting down";
        int result = 0;
        if (!fileList.isEmpty() && !application->sendMessage(fileList, kHandOverTimeoutMs)) {
            qWarning() << "main - the running instance did not take the files; they are not opened";
            result = 1;
        }
        application.reset();
        return result;
    }

    UserDefault::setMultipleInstanceMarker(false);
    if (isThemePackDesignerBuild()) {
        fileList = desktopDirectory() + QDir::separator() + masterThemePackFileName();
        if (!QFileInfo::exists(fileList)) {
            application.reset();
            return 0;
        }
    }
    if (!ownsGuard) {
        qInfo() << "main - restarted while the previous instance still owns the single-instance guard";
        claimGuardWhenFree(*application);
    }

    startStartupWarmUp();
    ModelClassFactory::registerClasses();
    // The order wizard, the licences and the sign-ins, run through their hooks; their module is
    // loaded when the first of them runs.
    WebModule::registerLoaders();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    ImageManager::registerProjectFileHooks();

    qInfo() << "Start setup of App";
    setupApplication(*application);
    qInfo() << "Setup Sentry";
    setupCrashReporter();
    qInfo() << "Finished setup of App";
    UserDefault::setupInitialCalendarSets();

    const int exitCode = DocumentManager::run(fileList, exportPath);
    qInfo() << exitCode;

    if (exitCode == restartExitCode()) {
        qInfo() << "Restarting app...";
        restartApplication({});
    } else if (exitCode == restartWithOpenGLExitCode()) {
        qInfo() << "Restarting app with open gl...";
        restartApplication({QStringLiteral("-opengl")});
    } else if (exitCode == restartWithSoftwareOpenGLExitCode()) {
        qInfo() << "Restarting app with open software...";
        restartApplication({QStringLiteral("-openglsw")});
    }

    application.reset();
    return exitCode;
}
