#include "gui/web/LicenseDialog.h"

#include "gui/WebDialogRunner.h"

LicenseDialog::LicenseDialog(QWidget *parent) : QDialog(parent)
{
    setFixedSize(Width, Height);
    setWindowModality(Qt::ApplicationModal);
}

void LicenseDialog::registerDialogRunner()
{
    registerWebDialog<LicenseDialog>(WebDialogKind::License);
}
