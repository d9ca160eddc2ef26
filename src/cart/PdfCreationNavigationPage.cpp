/*
 * Runs one render job as a sequence of modes: Preparing, Rendering, then Finished, Failed or
 * Cancelled, with Cancelling in between when the user stops it. viewDidAppear starts the job, the
 * job reports back through onSheetRendered and onFinished, and setMode fits the widgets to the
 * mode. mRunner is set at the start and cleared in onFinished, which is how onCancel knows whether
 * there is anything to stop. A finished order job enters the cart and leads to the cart check; a
 * preview job ends on this page.
 */
#include "cart/PdfCreationNavigationPage.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartViewNavigationPage.h"
#include "cart/CheckCartNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "graphics/GraphicsScene.h"
#include "gui/ErrorWidget.h"
#include "gui/FlatImageButton.h"
#include "gui/GuiHelpers.h"
#include "gui/HighlightButton.h"
#include "gui/MainWindow.h"
#include "gui/RedShapedProgressButton.h"
#include "model/PdfRenderRunner.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

PdfCreationNavigationPage::PdfCreationNavigationPage(const PdfRenderInfo &info, QDialog *dialog,
                                                     NavigationWidget *navigationWidget,
                                                     NavigationPage *previous)
    : WizardNavigationPage(navigationWidget, previous), mRenderInfo(info), mDialog(dialog)
{
    // Set on the page's copy before viewDidAppear hands that copy to the job, so the job asks for
    // the same size as the first picture made in onSheetRendered.
    mRenderInfo.thumbnailSize = QSizeF(kThumbnailWidth, kThumbnailHeight);

    mThumbnailLabel = new QLabel(this);
    mThumbnailLabel->setObjectName(QStringLiteral("PdfCreationThumbnail"));
    mProgressBar = new QProgressBar(this);
    mProgressBar->setMinimum(0);
    // One step per sheet, so the bar's value is the position of the sheet last reported. Without
    // sheets both limits are 0, which QProgressBar shows as a busy bar.
    mProgressBar->setMaximum(sheetCount());
    mProgressBar->setFixedWidth(300);
    mProgressBar->setTextVisible(false);
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("PdfCreationStatus"));
    mErrorWidget = new ErrorWidget(this);
    mCancelButton = new FlatImageButton(tr("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("PdfCreationCancelButton"));

    auto *outer = new QVBoxLayout;
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);
    auto *upper = new QVBoxLayout;
    upper->addStretch();
    upper->addWidget(mThumbnailLabel, 0, Qt::AlignHCenter | Qt::AlignBottom);
    auto *lower = new QVBoxLayout;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{mProgressBar, mStatusLabel, mErrorWidget, mCancelButton})
        lower->addWidget(widget, 0, Qt::AlignHCenter | Qt::AlignTop);
    lower->addStretch();
    outer->addLayout(upper, 3);
    outer->addLayout(lower, 1);
    pageLayout()->insertLayout(0, outer);

    toolBar()->cartButton()->hide();
    connect(mCancelButton, &QAbstractButton::clicked, this, &PdfCreationNavigationPage::onCancel);
    connect(toolBar()->nextButton(), &QAbstractButton::clicked, this,
            &PdfCreationNavigationPage::onClosedClicked);

    // Comes last because it touches the bar, labels and buttons made above.
    setMode(Preparing);
}

PdfCreationNavigationPage::~PdfCreationNavigationPage()
{
    // Must be set before the cancel: a runner may complete inside it, and with the flag set
    // onCancel and onFinished leave the widgets alone and push no page during destruction.
    mClosing = true;
    onCancel();
}

QString PdfCreationNavigationPage::title() const
{
    return isPreviewJob() ? tr("Your Preview PDF will be created...")
                          : tr("Your project is being prepared for ordering...");
}

bool PdfCreationNavigationPage::showsBackButton() const
{
    return false;
}

// Empty because the constructor connects the button's click to onClosedClicked.
void PdfCreationNavigationPage::onNextButtonClicked() {}

void PdfCreationNavigationPage::viewDidAppear()
{
    WizardNavigationPage::viewDidAppear();
    // The mode alone is not enough: it stays Preparing until the first progress, and a repeated
    // appearance in that time would start a second job.
    if (mMode != Preparing || mJobStarted)
        return;
    mJobStarted = true;
    Project *project = mRenderInfo.project;
    if (!project) {
        qWarning() << "PdfCreationNavigationPage::viewDidAppear: the job has no project";
        showError(PdfRenderInfo::OtherFailure);
        return;
    }
    // The slots are given as signature text, so renaming one or changing its parameters still
    // compiles but breaks the connection at run time.
    PdfRenderPayload payload(this, SLOT(onFinished(PdfRenderPayload)),
                             SLOT(onSheetRendered(Sheet *, QImage)));
    payload.info = mRenderInfo;
    mRunner = project->startPdfRender(payload);
}

int PdfCreationNavigationPage::sheetCount() const
{
    return mRenderInfo.project ? int(mRenderInfo.project->sheets().size()) : 0;
}

QString PdfCreationNavigationPage::defaultButtonText() const
{
    return isPreviewJob() ? tr("Close") : tr("Next");
}

void PdfCreationNavigationPage::setMode(int mode, const QString &errorTitle, const QString &errorText)
{
    // Stored before the switch because the Preparing case calls onSheetRendered, which tests it.
    mMode = mode;
    RedShapedProgressButton *right = toolBar()->nextButton();
    switch (mode) {
    case Preparing:
        // Without a sheet this resets the bar to 0 and shows the first sheet's thumbnail. It also
        // writes a progress text, so "Preparing..." has to be set after it.
        onSheetRendered(nullptr, QImage());
        mStatusLabel->setText(tr("Preparing..."));
        right->setText(defaultButtonText());
        right->setEnabled(false);
        mCancelButton->hide();
        mCancelButton->setEnabled(false);
        mStatusLabel->show();
        mProgressBar->show();
        mErrorWidget->hide();
        break;
    case Rendering:
        right->setText(defaultButtonText());
        right->setEnabled(false);
        mCancelButton->show();
        mCancelButton->setEnabled(true);
        mStatusLabel->show();
        mProgressBar->show();
        mErrorWidget->hide();
        break;
    case Cancelling:
        mStatusLabel->setText(tr("Canceling..."));
        right->setText(tr("Close"));
        right->setEnabled(false);
        mCancelButton->show();
        mCancelButton->setEnabled(false);
        mStatusLabel->show();
        mProgressBar->show();
        mErrorWidget->hide();
        break;
    case Failed:
        right->setText(tr("Close"));
        right->setEnabled(true);
        mCancelButton->hide();
        mCancelButton->setEnabled(false);
        mStatusLabel->hide();
        mProgressBar->hide();
        mProgressBar->setValue(0);
        mErrorWidget->setText(errorTitle, errorText);
        mErrorWidget->show();
        break;
    case Cancelled:
        mStatusLabel->setText(tr("Canceled"));
        right->setText(tr("Close"));
        right->setEnabled(true);
        mCancelButton->hide();
        mCancelButton->setEnabled(false);
        mStatusLabel->show();
        mProgressBar->hide();
        mProgressBar->setValue(0);
        mErrorWidget->hide();
        break;
    case Finished:
        // A preview ends here and the button closes the page. For an order the button stays
        // disabled, since onFinished itself moves on to the next page.
        if (isPreviewJob()) {
            mStatusLabel->setText(tr("Your Preview PDF has been saved successfully."));
            right->setText(tr("Close"));
            right->setEnabled(true);
            mStatusLabel->show();
            mProgressBar->hide();
        } else {
            right->setText(defaultButtonText());
            right->setEnabled(false);
            mStatusLabel->hide();
            mProgressBar->show();
        }
        mCancelButton->hide();
        mCancelButton->setEnabled(false);
        mErrorWidget->hide();
        break;
    default:
        qWarning() << "PdfCreationNavigationPage::setMode: unknown mode" << mode;
        return;
    }
    // Shown only after the page has taken on its failed look, because exec() does not return until
    // the box is dismissed.
    if (mode == Failed) {
        QMessageBox box(QMessageBox::Warning, QString(), errorTitle + QLatin1Char('\n') + errorText,
                        QMessageBox::Ok, mainWindow());
        box.exec();
    }
}

void PdfCreationNavigationPage::onSheetRendered(Sheet *sheet, QImage thumbnail)
{
    // Reports that come in while the job is being cancelled, or after it ended, change nothing:
    // the page keeps saying what happens.
    if (mMode != Preparing && mMode != Rendering)
        return;
    Project *project = mRenderInfo.project;
    const int count = sheetCount();
    int value = 0;
    if (sheet) {
        // The third of 8 sheets has index 2, hence value 3 and int(37.5) = 37 percent. A sheet no
        // longer in the project gives index -1 and value 0.
        const int index = project ? int(project->sheets().indexOf(sheet)) : -1;
        value = index + 1;
    } else {
        thumbnail = QImage();
        if (project && count > 0)
            thumbnail = project->sheets().constFirst()->createThumbnail(
                QSizeF(kThumbnailWidth, kThumbnailHeight), GraphicsScene::ThumbnailContext);
    }
    mProgressBar->setValue(value);
    const int percent = count > 0 ? int(double(value) / count * 100) : 0;
    mStatusLabel->setText(tr("Progress %1%").arg(percent));
    if (!thumbnail.isNull())
        mThumbnailLabel->setPixmap(QPixmap::fromImage(thumbnail));
    // The first report above 0 percent starts Rendering and brings the cancel button. With 150
    // sheets the first one rounds down to 0, so the change comes with the second, at 1 percent.
    if (percent > 0 && mMode == Preparing)
        setMode(Rendering);
}

void PdfCreationNavigationPage::onCancel()
{
    // Nothing to do before the job starts or after it ended, nor for a second request while the
    // first is under way.
    if (!mRunner || mMode == Cancelling)
        return;
    // The local copy is needed because onFinished may clear mRunner during the call below.
    QPointer<PdfRenderRunner> runner = mRunner;
    // The mode goes first: a runner that has not started yet completes inside the cancel.
    if (!mClosing)
        setMode(Cancelling);
    // The direct call means the runner has been told by the time this returns, which the
    // destructor needs. The method is found by name at run time.
    QMetaObject::invokeMethod(runner, "cancelRequested", Qt::DirectConnection);
}

void PdfCreationNavigationPage::onFinished(PdfRenderPayload payload)
{
    // Cleared even when closing, so that no later cancel reaches a job that has ended.
    mRunner = nullptr;
    if (mClosing)
        return;
    // The job's outcome (result, files and their records) replaces the page's copy.
    mRenderInfo = payload.info;
    if (!payload.isValid()) {
        if (payload.info.result == PdfRenderInfo::Cancelled)
            setMode(Cancelled);
        else
            showError(payload.info.result);
        return;
    }
    setMode(Finished);
    if (isPreviewJob())
        return;

    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  QStringLiteral("AddToUploadlist"), QString(), -1);
    // The project has to be in the cart before the check page appears, since that page reads the
    // cart's entries to decide whether there is an order to validate.
    if (CartOrder *cart = CartManager::instance()->cartOrder())
        cart->addProject(payload.info);
    else
        qWarning() << "PdfCreationNavigationPage::onFinished: there is no cart";
    // Made now but kept hidden; the check page gets it and shows it when the check is done.
    auto *cartView = new CartViewNavigationPage(mDialog, navigationWidget(), this);
    cartView->hide();
    auto *checkCart = new CheckCartNavigationPage(mDialog, cartView, navigationWidget(), this);
    pushNewWidgetToNavigationStack(checkCart, true);
}

void PdfCreationNavigationPage::showError(int result)
{
    const bool preview = isPreviewJob();
    const QString title = preview ? tr("An error occurred while creating the Preview PDF.")
                                  : tr("An error occurred while creating the order file.");
    QString text;
    // Only a failed output points to disk space; other results get the restart advice, with the
    // remark about the cart added for order jobs alone.
    if (result == PdfRenderInfo::OutputFailed) {
        text = tr("Make sure you have enough free disk space.");
    } else {
        text = tr("Please restart the Software.");
        if (!preview)
            text += QLatin1Char(' ') + tr("Your shopping cart will remain unaffected.");
    }
    setMode(Failed, title, text);
}

// This page enables the button only after a failure, a cancel or a finished preview. An order job
// also rejects the dialog; closeDialog is emitted in both cases.
void PdfCreationNavigationPage::onClosedClicked()
{
    if (!isPreviewJob() && mDialog)
        mDialog->reject();
    emit closeDialog();
}
