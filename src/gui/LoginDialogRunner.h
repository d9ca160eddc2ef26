// The sign-in dialogs of the photo sources show web pages, so they live in the web library; the
// album list runs them through this hook, which the web library registers
// (`FacebookLoginWidget::registerDialogRunner`, `GooglePhotosLoginWidget::registerDialogRunner`),
// and stays usable without the web engine.
#pragma once

#include <functional>

class QWidget;

enum class LoginDialogKind
{
    Facebook,
    GooglePhotos,
};

// Builds the dialog over `parent`, runs it modally and destroys it; the result of `exec()`.
using LoginDialogRunner = std::function<int(QWidget *parent)>;

// An empty function removes the runner of that kind.
void setLoginDialogRunner(LoginDialogKind kind, LoginDialogRunner runner);
// Runs the registered dialog of that kind; without one a warning and 0 (rejected).
int runLoginDialog(LoginDialogKind kind, QWidget *parent);
