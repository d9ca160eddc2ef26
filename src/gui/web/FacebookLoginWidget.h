// The dialog in which the user signs in to Facebook and lets the application read their photos:
// the implicit grant in the embedded web view. The mobile sign-in dialog sends the browser to
// the sign-in's success page with the access token in the address fragment; the dialog stores
// the token (services/Facebook.h reads it) when the fragment also carries the state it sent.
//
// The web view works on the default profile without persistent cookies. The state is new for
// every show: at least 32 URL-safe characters from the system's random generator. The first
// address with a fragment ends the dialog: accepted only when the token was stored; otherwise a
// message box and rejected. Closing the window before that rejects it too.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class ProgressWebEngineView;

class FacebookLoginWidget : public QDialog
{
    Q_OBJECT

public:
    explicit FacebookLoginWidget(QWidget *parent = nullptr);

    // Lets code outside the web library run the dialog (gui/WebDialogRunner.h).
    static void registerDialogRunner();

    // Once the dialog has ended, late answers and addresses change nothing.
    void done(int result) override;

    ProgressWebEngineView *view() const { return mView; }
    // The state sent with the current sign-in (empty before the first show).
    QString state() const { return mState; }

signals:
    // The token was stored.
    void finished();
    void shown();

public slots:
    void onViewUrlChanged(const QUrl &url);
    void onViewLoadFinished(bool ok);
    void onShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ProgressWebEngineView *mView = nullptr;
    QString mToken;
    QString mState;
    bool mDone = false;
    bool mEnded = false;
    // Set once a fragment was handled: later addresses change nothing.
    bool mHandled = false;
};
