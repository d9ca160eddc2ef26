// The step of the order that sends it to the shop. Starting commits the order (online cart and
// shop projects), then the uploader sends every order file that is not on the server yet; the
// page shows the progress and moves on to the order confirmation. While the commit or the upload
// runs, the page cannot be left: going back and closing the dialog show a warning and stay.
//
// The page lives in the web library (its body shows the upload hint page); the pages that open it
// reach it through cart/UploadPageFactory.h once `registerPageFactory` has run.
#pragma once

#include "cart/Uploader.h"
#include "cart/WizardNavigationPage.h"

#include <QList>
#include <QPointer>

class PrestaHandler;
class TransferProgressWidget;
class UploadInfo;

class UploadNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    explicit UploadNavigationPage(NavigationWidget *navigationWidget, NavigationPage *context = nullptr);

    QString title() const override;
    bool canPop() override;
    bool canClose() override;

    // Whether the commit or the upload runs.
    bool isBusy() const { return mCommitRunning || mUploadRunning; }

    // The headline text of a progress record.
    static QString statusText(const Uploader::Progress &progress);

    // Makes this page the one that cart/UploadPageFactory.h creates.
    static void registerPageFactory();

    TransferProgressWidget *progressWidget() const { return mProgressWidget; }
    PrestaHandler *shopClient() const { return mShopClient; }
    Uploader *uploader() const { return mUploader; }

private slots:
    void onStartUploadClicked();
    void onNextButtonClicked() override;
    void onCommitOrderFinished(bool isOk, bool showError, QString error);
    void onCommitOrderStatusChanged(QString status);
    void onUploadProgressChanged(Uploader::Progress progress);
    void onUploadFinished(bool success);

private:
    void showMessage(const QString &title, const QString &text, bool isWarning);
    // "Finalize upload...", the analytics event and the confirmation page.
    void finishOrder();
    void pushConfirmationPage();
    // A record of state NotStarted without a ratio: a busy bar under `status`.
    void showPreparation(const QString &status);

    bool mCommitRunning = false;
    bool mUploadRunning = false;
    // Set when the uploader reported the end of its run, until the next run starts.
    bool mUploadEnded = false;
    PrestaHandler *mShopClient = nullptr;
    Uploader *mUploader = nullptr;
    TransferProgressWidget *mProgressWidget = nullptr;
    QList<QPointer<UploadInfo>> mUploadInfos;
};
