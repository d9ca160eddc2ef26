// The page that runs one PDF job of the order wizard or of the preview command: the thumbnail of
// the sheet just drawn, a progress bar with its percentage, a cancel button and, when the job
// fails, an error panel and a warning box. A finished order job puts the project into the cart
// and moves on to the check-cart page.
#pragma once

#include "cart/WizardNavigationPage.h"
#include "model/PdfRenderInfo.h"
#include "model/PdfRenderPayload.h"
#include "model/PdfRenderRunner.h"

#include <QImage>
#include <QPointer>

class ErrorWidget;
class FlatImageButton;
class QDialog;
class QLabel;
class QProgressBar;
class Sheet;

class PdfCreationNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    // What the page shows.
    enum Mode
    {
        Preparing = 0,
        Rendering = 1,
        Cancelling = 2,
        Failed = 3,
        Cancelled = 4,
        Finished = 5,
    };

    // The size of the thumbnails the job sends after each sheet.
    static constexpr int kThumbnailWidth = 720;
    static constexpr int kThumbnailHeight = 340;

    // `info` is the job (the page keeps its own copy); `dialog` hosts the order wizard and is
    // null for a preview; `navigationWidget` owns the page.
    PdfCreationNavigationPage(const PdfRenderInfo &info, QDialog *dialog, NavigationWidget *navigationWidget,
                              NavigationPage *previous = nullptr);
    // A running job is cancelled first.
    ~PdfCreationNavigationPage() override;

    int mode() const { return mMode; }
    // The job as given; once it has ended, as the job reported it.
    const PdfRenderInfo &renderInfo() const { return mRenderInfo; }
    bool isPreviewJob() const { return mRenderInfo.jobType == PdfRenderInfo::PreviewJob; }
    PdfRenderRunner *runner() const { return mRunner; }

    QLabel *thumbnailLabel() const { return mThumbnailLabel; }
    QProgressBar *progressBar() const { return mProgressBar; }
    QLabel *statusLabel() const { return mStatusLabel; }
    ErrorWidget *errorWidget() const { return mErrorWidget; }
    FlatImageButton *cancelButton() const { return mCancelButton; }

    // Shows a mode: the status text (where the mode gives one), the right button, the cancel
    // button, the status label, the progress bar and the error panel. Entering Failed also shows
    // the error title and text in a warning box.
    void setMode(int mode, const QString &errorTitle = QString(), const QString &errorText = QString());

    QString title() const override;
    bool showsBackButton() const override;
    // Starts the job on the first appearance.
    void viewDidAppear() override;

public slots:
    // Nothing: the right button closes through onClosedClicked.
    void onNextButtonClicked() override;

signals:
    void closeDialog();

private slots:
    void onCancel();
    void onFinished(PdfRenderPayload payload);
    void onSheetRendered(Sheet *sheet, QImage thumbnail);
    void onClosedClicked();

private:
    void showError(int result);
    // "Close" for a preview, "Next" for an order.
    QString defaultButtonText() const;
    int sheetCount() const;

    int mMode = Preparing;
    PdfRenderInfo mRenderInfo;
    QPointer<QDialog> mDialog;
    QLabel *mThumbnailLabel = nullptr;
    QProgressBar *mProgressBar = nullptr;
    QLabel *mStatusLabel = nullptr;
    ErrorWidget *mErrorWidget = nullptr;
    FlatImageButton *mCancelButton = nullptr;
    QPointer<PdfRenderRunner> mRunner;
    // The job is started once, whatever the stack reports later.
    bool mJobStarted = false;
    // Set by the destructor: a completion that arrives during the cancel changes nothing.
    bool mClosing = false;
};
