#include "gui/web/CartDialog.h"

#include "cart/CartDialogRunner.h"
#include "cart/CartViewNavigationPage.h"
#include "cart/CheckCartNavigationPage.h"
#include "cart/IssueNavigationPage.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/PdfCreationOptionNavigationPage.h"
#include "core/ApplicationConstants.h"
#include "gui/GuiHelpers.h"
#include "gui/NavigationPage.h"
#include "gui/NavigationWidget.h"
#include "gui/web/UploadNavigationPage.h"
#include "model/PdfRenderInfo.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectIssues.h"

#include <QCloseEvent>
#include <QDebug>
#include <QVBoxLayout>
#include <QWebEngineView>

CartDialog::CartDialog(Project *project, int mode, QWidget *parent) : QDialog(parent), mProject(project)
{
    if (mode < OrderProject || mode > ResumeUpload) {
        qWarning() << "CartDialog::CartDialog - unknown mode" << mode << "; opening the cart";
        mode = OpenCart;
    } else if (mode == OrderProject && !project) {
        qWarning() << "CartDialog::CartDialog - no project to order; opening the cart";
        mode = OpenCart;
    }
    mMode = Mode(mode);
    // Only the ordering mode works on a project.
    if (mMode != OrderProject)
        mProject = nullptr;

    setFixedSize(kWidth, kHeight);
    setWindowModality(Qt::ApplicationModal);

    mNavigationWidget = new NavigationWidget(this);
    mNavigationWidget->setElidedTextWidth(kElidedBackTextWidth);
    mFirstPage = createFirstPage();
    mNavigationWidget->push(mFirstPage, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mNavigationWidget);
    // The upload page's document, loaded ahead of the upload page; this view itself stays hidden.
    mWebView = new QWebEngineView(this);
    layout->addWidget(mWebView);
    mWebView->hide();
    mWebView->load(uploadWebViewUrl());

    connect(this, &CartDialog::shown, this, &CartDialog::onShown, Qt::QueuedConnection);
}

CartDialog::~CartDialog() = default;

Project *CartDialog::project() const
{
    return mProject;
}

NavigationPage *CartDialog::firstPage() const
{
    return mFirstPage;
}

NavigationPage *CartDialog::createFirstPage()
{
    switch (mMode) {
    case OrderProject: {
        Project *project = mProject.data();
        const ProjectIssues issues(project);
        if (!issues.issues().isEmpty())
            return new IssueNavigationPage(issues, this, mNavigationWidget, nullptr);
        const Product *product = project->product();
        if (product && product->offersImageEnhancement())
            return new PdfCreationOptionNavigationPage(project, this, mNavigationWidget, nullptr, false);
        return new PdfCreationNavigationPage(makeOrderRenderInfo(project), this, mNavigationWidget, nullptr);
    }
    case ResumeUpload:
        return new UploadNavigationPage(mNavigationWidget, nullptr);
    case OpenCart:
        break;
    }
    // The check-cart page hides the cart view until its check is done.
    auto *cartView = new CartViewNavigationPage(this, mNavigationWidget, nullptr);
    return new CheckCartNavigationPage(this, cartView, mNavigationWidget, nullptr);
}

void CartDialog::registerDialogRunner()
{
    UploadNavigationPage::registerPageFactory();
    setCartDialogRunner([](Project *project, int mode, QWidget *parent) {
        CartDialog dialog(project, mode, parent);
        CartDialogOutcome outcome;
        outcome.ran = true;
        outcome.result = dialog.exec();
        outcome.newProjectRequested = dialog.newProjectRequested();
        return outcome;
    });
}

void CartDialog::closeEvent(QCloseEvent *event)
{
    const QList<NavigationPage *> pages = findChildren<NavigationPage *>();
    for (NavigationPage *page : pages) {
        if (!page->canClose()) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void CartDialog::keyPressEvent(QKeyEvent *)
{
    // Escape would reject the dialog and Return press a default button: neither may end a step.
}

void CartDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    emit shown();
}

void CartDialog::onShown()
{
    windowShownHook(this);
}
