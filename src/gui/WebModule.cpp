#include "gui/WebModule.h"

#include "cart/CartDialogRunner.h"
#include "cart/UploadPageFactory.h"
#include "gui/WebDialogRunner.h"
#include "util/ProgramModule.h"

#include <QCoreApplication>

namespace WebModule {

namespace {

constexpr WebDialogKind kDialogKinds[] = {WebDialogKind::License, WebDialogKind::FacebookLogin,
                                          WebDialogKind::GooglePhotosLogin};

bool loadOnce()
{
    // Emptied first: a hook that the module leaves out then warns instead of calling its
    // stand-in again.
    setCartDialogRunner({});
    setUploadPageFactory({});
    for (WebDialogKind kind : kDialogKinds)
        setWebDialogRunner(kind, {});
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
