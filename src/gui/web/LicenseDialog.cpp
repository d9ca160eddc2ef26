#include "gui/web/LicenseDialog.h"

#include "gui/LicenseDialogRunner.h"

LicenseDialog::LicenseDialog(QWidget *parent) : QDialog(parent)
{
    setFixedSize(Width, Height);
    setWindowModality(Qt::ApplicationModal);
}

void LicenseDialog::registerDialogRunner()
{
    setLicenseDialogRunner([](QWidget *parent) {
        LicenseDialog dialog(parent);
        return dialog.exec();
    });
}
