/*
 * Runs an order's upload as a chain of asynchronous signals. A click on the start button has the
 * shop client commit the order; a successful commit collects the order files not yet uploaded and
 * hands them to the uploader, whose success saves the cart and opens the confirmation page. One
 * flag for the commit and one for the upload make up the busy state, which blocks a second start
 * and leaving the page. A third flag drops progress that arrives after a run has ended. A failure
 * or an abort brings back the start button, so the chain can be run again.
 */
#include "gui/web/UploadNavigationPage.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/OrderConfirmationNavigationPage.h"
#include "cart/PrestaHandler.h"
#include "cart/UploadInfo.h"
#include "cart/UploadPageFactory.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/web/TransferProgressWidget.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDebug>
#include <QMessageBox>
#include <QVBoxLayout>

UploadNavigationPage::UploadNavigationPage(NavigationWidget *navigationWidget, NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mShopClient(new PrestaHandler(this)),
      mUploader(new Uploader(this))
{
    QMap<int, QString> texts;
    texts.insert(0, tr("Start upload"));
    mProgressWidget = new TransferProgressWidget(texts, this);
    pageLayout()->insertWidget(0, mProgressWidget, 1);
    pageLayout()->setContentsMargins(0, 0, 0, 0);
    // The page has no next step of its own.
    toolBar()->nextButton()->hide();
    mProgressWidget->resetProgress();

    connect(mProgressWidget, &TransferProgressWidget::start, this,
            &UploadNavigationPage::onStartUploadClicked);
    connect(mShopClient, &PrestaHandler::commitOrderFinished, this,
            &UploadNavigationPage::onCommitOrderFinished);
    connect(mShopClient, &PrestaHandler::commitOrderStatusChanged, this,
            &UploadNavigationPage::onCommitOrderStatusChanged);
    connect(mUploader, &Uploader::progressChanged, this, &UploadNavigationPage::onUploadProgressChanged);
    connect(mUploader, &Uploader::finished, this, &UploadNavigationPage::onUploadFinished);
}

void UploadNavigationPage::registerPageFactory()
{
    setUploadPageFactory(
        [](NavigationWidget *navigationWidget, NavigationPage *context) -> WizardNavigationPage * {
            return new UploadNavigationPage(navigationWidget, context);
        });
}

QString UploadNavigationPage::title() const
{
    return tr("Upload");
}

// The warning box runs its own event loop, so the commit or upload goes on behind it. The answer
// stays false even when the run ends while the box is open; the user has to go back once more.
bool UploadNavigationPage::canPop()
{
    if (!isBusy())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Upload is in progress. You can not go back."),
                    QMessageBox::Ok);
    box.exec();
    return false;
}

bool UploadNavigationPage::canClose()
{
    return canPop();
}

QString UploadNavigationPage::statusText(const Uploader::Progress &progress)
{
    switch (progress.state) {
    case Uploader::Failed:
        return tr("Upload failed!");
    case Uploader::Completed:
        return tr("Upload completed successfully.");
    case Uploader::NotStarted:
        return tr("Upload not started.");
    case Uploader::Preparing:
        return tr("Prepare upload...");
    case Uploader::Finalizing:
        return tr("Finalize upload...");
    case Uploader::Transferring:
        // The ratio is shown only when it lies within 0 to 1, and the percentage is cut, not
        // rounded: 0.426 gives 42, and 100 appears only at exactly 1.0. A ratio outside the range,
        // such as -1 for unknown, gives the text without numbers.
        if (progress.progress >= 0.0 && progress.progress <= 1.0)
            return tr("Your Project Data is being transfered: %1 % (%2)")
                .arg(int(progress.progress * 100.0))
                .arg(progress.speedText);
        return tr("Your Project Data is being transfered.");
    case Uploader::Verifying:
        return tr("Verifying...");
    default:
        return QString();
    }
}

// The text comes from the caller because `statusText` would answer "Upload not started." for this
// record. The ratio of -1 lies outside 0 to 1 and so marks the progress as unknown.
void UploadNavigationPage::showPreparation(const QString &status)
{
    Uploader::Progress record;
    record.state = Uploader::NotStarted;
    record.progress = -1.0;
    mProgressWidget->setProgress(record, status);
}

void UploadNavigationPage::onStartUploadClicked()
{
    // The uploader winds down for a moment after it reported its end: a run starts only after that.
    if (isBusy() || mUploader->isRunning())
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Cart, QStringLiteral("Submit"),
                                                  QString(), -1);
    showPreparation(tr("Prepare upload..."));
    // Set before the call: if the end were reported from within `commitOrder`, setting the flag
    // afterwards would leave the page busy for good.
    mCommitRunning = true;
    mShopClient->commitOrder();
}

// Nothing to do, since the constructor hides the next button.
void UploadNavigationPage::onNextButtonClicked() {}

void UploadNavigationPage::onCommitOrderStatusChanged(QString status)
{
    showPreparation(status);
}

void UploadNavigationPage::onCommitOrderFinished(bool isOk, bool showError, QString error)
{
    Q_UNUSED(showError)
    mCommitRunning = false;
    if (!isOk) {
        showMessage(tr("Upload failed!"), error, false);
        return;
    }
    qDebug() << "starting upload";
    // The records of an earlier run go: a commit starts only while the uploader does not run.
    for (const QPointer<UploadInfo> &info : std::as_const(mUploadInfos))
        delete info.data();
    // The list holds guarded pointers, so a record already deleted elsewhere reads as null and the
    // delete above does nothing for it.
    mUploadInfos.clear();
    QList<UploadInfo *> infos;
    if (CartOrder *cart = CartManager::instance()->cartOrder()) {
        for (CartItem *item : cart->items()) {
            if (!item)
                continue;
            for (CartItemFile *file : item->files()) {
                // Files already on the server are left out, so a new start after a failure sends
                // just the rest: with 7 of 10 files marked as uploaded, 3 records are made.
                if (file && !file->itemUploaded()) {
                    auto *info = new UploadInfo(file, mUploader);
                    infos << info;
                    mUploadInfos << info;
                }
            }
        }
    }
    // Without a cart, or with every file uploaded, there is nothing to send. The order then counts
    // as finished, and the uploader and its flags are not touched.
    if (infos.isEmpty()) {
        finishOrder();
        return;
    }
    // Both flags change before the uploader starts, so that the first progress record is not
    // dropped as a late one and an early end is not overwritten.
    mUploadRunning = true;
    mUploadEnded = false;
    mUploader->upload(infos);
}

void UploadNavigationPage::onUploadProgressChanged(Uploader::Progress progress)
{
    // The poll may still sample the run once after its end; that record would hide the start
    // button that a failure has just offered again.
    if (mUploadEnded)
        return;
    mProgressWidget->setProgress(progress, statusText(progress));
}

void UploadNavigationPage::onUploadFinished(bool success)
{
    // The flags change first because the message box below runs an event loop: a late progress
    // record delivered there must already be ignored, and the page must no longer count as busy.
    mUploadRunning = false;
    mUploadEnded = true;
    if (success) {
        if (CartOrder *cart = CartManager::instance()->cartOrder())
            cart->save();
        finishOrder();
        return;
    }
    // An aborted run also ends without success, but it gets no error message, just the start
    // button.
    if (mUploader->wasAborted()) {
        mProgressWidget->resetProgress();
        return;
    }
    showMessage(tr("Upload failed!"),
                tr("An Error occoured while uploading your order. Please try again later."), false);
}

// The start button is back before the box opens. An empty title or text suppresses the box but not
// that reset, so a failed commit without an error text ends silently. `isWarning` changes nothing
// but the icon.
void UploadNavigationPage::showMessage(const QString &title, const QString &text, bool isWarning)
{
    mProgressWidget->resetProgress();
    if (title.isEmpty() || text.isEmpty())
        return;
    QMessageBox box(isWarning ? QMessageBox::Warning : QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

void UploadNavigationPage::finishOrder()
{
    showPreparation(tr("Finalize upload..."));
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Cart, QStringLiteral("UploadFinished"),
                                                  QString(), -1);
    pushConfirmationPage();
}

void UploadNavigationPage::pushConfirmationPage()
{
    pushNewWidgetToNavigationStack(new OrderConfirmationNavigationPage(0, navigationWidget(), this), true);
}
