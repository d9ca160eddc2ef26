// The dialog in which the user signs in to Instagram and lets the application read their photos:
// the authorisation-code flow in the embedded web view. The authorisation page sends the browser
// to the redirect page (an installation setting) with a code and the state the dialog sent; the
// dialog exchanges the code for the access token (services/Instagram.h reads it) and stores it.
//
// The web view works on the default profile without persistent cookies. The state is new for
// every show: at least 32 URL-safe characters from the system's random generator; a redirect
// with another state is refused. Accepted only when a token was stored; an empty code, another
// state, a failed exchange or a reply without a token show a message box and reject. Closing
// the window before that rejects it too. Neither the addresses nor the code nor the secret are
// logged.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class ProgressWebEngineView;

class InstagramLoginWidget : public QDialog
{
    Q_OBJECT

public:
    explicit InstagramLoginWidget(QWidget *parent = nullptr);

    // Once the dialog has ended, late answers and addresses change nothing.
    void done(int result) override;

    ProgressWebEngineView *view() const { return mView; }
    // The state sent with the current sign-in (empty before the first show).
    QString state() const { return mState; }
    // The authorisation address of the current sign-in.
    QUrl authorizeUrl() const;
    // Whether the address is the redirect page: scheme, host, port and path equal, whatever
    // user information, query or fragment it carries.
    static bool isRedirectAddress(const QUrl &url);

signals:
    void shown();

public slots:
    void onViewUrlChanged(const QUrl &url);
    void onViewLoadFinished(bool ok);
    void onShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Exchanges the code for the access token (blocking) and ends the dialog.
    void requestAccessToken(const QString &code);
    void fail();

    ProgressWebEngineView *mView = nullptr;
    QString mState;
    bool mEnded = false;
    // Set once a redirect with a code was handled: later addresses change nothing.
    bool mHandled = false;
};
