// The dialog of the third-party licences: a fixed-size, application-modal window. Its page
// with the licence texts comes with the web view kit; until then the dialog is empty.
//
// It will hold a web view, so it lives in the web library; the controller runs it through
// gui/WebDialogRunner.h once `registerDialogRunner` has run.
#pragma once

#include <QDialog>

class LicenseDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;

    explicit LicenseDialog(QWidget *parent = nullptr);

    // Makes this dialog the one that gui/WebDialogRunner.h runs.
    static void registerDialogRunner();
};
