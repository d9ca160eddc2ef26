// The dialog that connects the application to the user's account of the photo picker service.
// It runs the OAuth 2.0 authorization-code flow in the system browser, with a reply handler on
// the loopback address that receives the browser's redirect, and hands the tokens to the
// picker client. The dialog itself only shows the loading page while the user signs in.
//
// The flow adds PKCE (S256): the code the browser brings back is worth nothing to a program that
// lacks this dialog's verifier. When the reply port is taken by another program the flow is not
// started and the dialog ends rejected, so that no code goes to that program. The reply handler
// stops listening as soon as the dialog ends.
//
// Accepted after a successful sign-in (the tokens are stored), rejected otherwise.
#pragma once

#include <QAbstractOAuth>
#include <QByteArray>
#include <QDialog>

class ProgressWebEngineView;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;

class GooglePhotosLoginWidget : public QDialog
{
    Q_OBJECT

public:
    explicit GooglePhotosLoginWidget(QWidget *parent = nullptr);
    ~GooglePhotosLoginWidget() override;

    // Lets code outside the web library run the dialog (gui/WebDialogRunner.h).
    static void registerDialogRunner();

    void done(int result) override;

public slots:
    void onGranted(QAbstractOAuth::Status status);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startFlow();
    // Ends a sign-in that can give no tokens as rejected.
    void failed();

    ProgressWebEngineView *mView = nullptr;
    QOAuth2AuthorizationCodeFlow *mFlow = nullptr;
    QOAuthHttpServerReplyHandler *mReplyHandler = nullptr;
    QByteArray mCodeVerifier;
    bool mStarted = false;
    bool mEnded = false;
};
