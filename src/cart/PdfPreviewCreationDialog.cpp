/*
 * Sizes the window, builds the navigation stack and fills a preview job before it creates and
 * pushes the page that runs it.
 */
#include "cart/PdfPreviewCreationDialog.h"

#include "cart/PdfCreationNavigationPage.h"
#include "core/ApplicationFolders.h"
#include "gui/NavigationWidget.h"
#include "model/PdfRenderInfo.h"
#include "model/Project.h"

#include <QVBoxLayout>

PdfPreviewCreationDialog::PdfPreviewCreationDialog(Project *project, const QString &filePath, QWidget *parent)
    : QDialog(parent)
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mNavigationWidget = new NavigationWidget(this);
    mNavigationWidget->setElidedTextWidth(120);
    layout->addWidget(mNavigationWidget);

    PdfRenderInfo info(project);
    info.jobType = PdfRenderInfo::PreviewJob;
    info.previewFilePath = filePath;
    info.outputFolder = pdfDirectory();
    info.name = project ? project->title() : QString();
    // The page takes its own copy of the job, so the fields have to be set above this line; later
    // changes to `info` would not reach it.
    mPage = new PdfCreationNavigationPage(info, nullptr, mNavigationWidget, nullptr);
    mNavigationWidget->push(mPage, true);
    connect(mPage, &PdfCreationNavigationPage::closeDialog, this, &QDialog::close);
}
