#include "gui/WebModule.h"

#include "cart/CartDialogRunner.h"
#include "cart/UploadPageFactory.h"
#include "gui/WebDialogRunner.h"
#include "platform/UserSession.h"
#include "util/ProgramModule.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace WebModule {

namespace {

constexpr WebDialogKind kDialogKinds[] = {WebDialogKind::License, WebDialogKind::FacebookLogin,
                                          WebDialogKind::GooglePhotosLogin};
const QString kNoSandbox = QStringLiteral("--no-sandbox");

bool loadOnce()
{
    // Emptied first: a hook that the module leaves out then warns instead of calling its
    // stand-in again.
    setCartDialogRunner({});
    setUploadPageFactory({});
    for (WebDialogKind kind : kDialogKinds)
        setWebDialogRunner(kind, {});
    if (!browserEngineMayStart(runsAsSuperUser(), qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                               qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QCoreApplication::arguments())) {
        qWarning() << "WebModule - the program runs as the super user with the browser engine's sandbox "
                      "on; the web pages are not shown";
        QMessageBox::warning(nullptr, QCoreApplication::applicationName(),
                             QCoreApplication::translate("WebModule",
                                                         "The shop, the sign-ins and the licences are web "
                                                         "pages, which cannot be shown while the program "
                                                         "runs as the system administrator (root). Please "
                                                         "start it as a normal user."));
        return false;
    }
    QString error;
    auto entry = reinterpret_cast<void (*)()>(
        loadProgramModule(QStringLiteral("velmora_webviews"), "velmoraRegisterWebViews", &error));
    if (!entry) {
        warnProgramModuleMissing("WebModule", QStringLiteral("velmora_webviews"), error);
        return false;
    }
    entry();
    return true;
}

} // namespace

bool browserEngineMayStart(bool superUser, const QByteArray &disableSandbox, const QByteArray &engineFlags,
                           const QStringList &arguments)
{
    if (!superUser)
        return true;
    if (!disableSandbox.isEmpty() && disableSandbox != "0")
        return true;
    if (QString::fromLocal8Bit(engineFlags).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(kNoSandbox))
        return true;
    return arguments.mid(1).contains(kNoSandbox);
}

void prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool load()
{
    static const bool loaded = loadOnce();
    return loaded;
}

void registerLoaders()
{
    setCartDialogRunner([](Project *project, int mode, QWidget *parent) {
        return load() ? runCartDialog(project, mode, parent) : CartDialogOutcome();
    });
    setUploadPageFactory([](NavigationWidget *navigationWidget, NavigationPage *context) {
        return load() ? createUploadPage(navigationWidget, context) : nullptr;
    });
    for (WebDialogKind kind : kDialogKinds)
        setWebDialogRunner(kind, [kind](QWidget *parent) { return load() ? runWebDialog(kind, parent) : 0; });
}

} // namespace WebModule
