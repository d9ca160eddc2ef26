// The dialogs that show web pages (the licences, the sign-ins of the photo sources) live in the
// web library; the controller and the album list run them through these hooks, which the web
// library registers (`LicenseDialog::registerDialogRunner`, `FacebookLoginWidget::registerDialogRunner`,
// `GooglePhotosLoginWidget::registerDialogRunner`), and stay usable without the web engine.
#pragma once

#include <functional>

class QWidget;

enum class WebDialogKind
{
    License,
    FacebookLogin,
    GooglePhotosLogin,
};

// Builds the dialog over `parent`, runs it modally and destroys it; the result of `exec()`.
using WebDialogRunner = std::function<int(QWidget *parent)>;

// An empty function removes the runner of that kind.
void setWebDialogRunner(WebDialogKind kind, WebDialogRunner runner);
// Runs the registered dialog of that kind; without one a warning and 0 (rejected).
int runWebDialog(WebDialogKind kind, QWidget *parent);

// Registers `Dialog` (a QDialog taking its parent) as the dialog of that kind.
template <typename Dialog>
void registerWebDialog(WebDialogKind kind)
{
    setWebDialogRunner(kind, [](QWidget *parent) {
        Dialog dialog(parent);
        return dialog.exec();
    });
}
