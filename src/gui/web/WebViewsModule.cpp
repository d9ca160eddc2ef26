// The entry of the web views' module (gui/WebModule.h), which the program calls once after loading
// it: the dialogs and the upload page go on their hooks.
#include "gui/web/CartDialog.h"
#include "gui/web/FacebookLoginWidget.h"
#include "gui/web/GooglePhotosLoginWidget.h"
#include "gui/web/LicenseDialog.h"

#include <QQuickWindow>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT void velmoraRegisterWebViews()
{
    // The web engine draws through OpenGL (or Vulkan). Linked into a program, it chooses so
    // before the application exists; loaded later, it is chosen here, before its first view.
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGLRhi && api != QSGRendererInterface::VulkanRhi)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    CartDialog::registerDialogRunner();
    LicenseDialog::registerDialogRunner();
    FacebookLoginWidget::registerDialogRunner();
    GooglePhotosLoginWidget::registerDialogRunner();
}
