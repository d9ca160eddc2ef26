// The dialog in which the user grants the application read access to their Flickr photos: the
// three steps of OAuth 1.0a (request token, the authorisation page in the embedded web view,
// access token). The account it stores is what the connector (services/Flickr.h) signs with.
//
// The web view works on the default profile without persistent cookies. The authorisation
// page sends the browser to the allow or deny callback address of the configured marker host;
// the dialog recognises them in the view's address. The dialog is accepted only when the
// account was stored; an error shows a message box and rejects it, and closing the window
// before the account arrives rejects it too.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QUrl>

class ProgressWebEngineView;
class QNetworkAccessManager;

class FlickrLoginWidget : public QDialog
{
    Q_OBJECT

public:
    // The largest token answer read; a larger one is ignored.
    static constexpr qint64 MaximumReplyBytes = 64 * 1024;

    explicit FlickrLoginWidget(QWidget *parent = nullptr);

    // Once the dialog has ended, late answers and addresses change nothing.
    void done(int result) override;

    ProgressWebEngineView *view() const { return mView; }

    // The answer to the request-token request: with exactly the three items
    // oauth_callback_confirmed=true, oauth_token and oauth_token_secret, the temporary account
    // is stored (silently) and the authorisation page is loaded; anything else changes nothing.
    void handleRequestTokenReply(const QByteArray &body);

signals:
    // The account was stored.
    void finished();
    void shown();

public slots:
    void onViewUrlChanged(const QUrl &url);
    void onFirstReplyFinished();
    void onShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void exchangeAccessToken(const QString &token, const QString &verifier);
    bool storeAccount(const QByteArray &body);
    void failWithMessage();
    bool isCallback(const QUrl &url, const QString &callback) const;

    ProgressWebEngineView *mView = nullptr;
    QNetworkAccessManager *mNetwork = nullptr;
    bool mRequested = false;
    bool mDone = false;
    bool mEnded = false;
    // Set while the return is handled: further addresses are ignored from then on.
    bool mHandlingReturn = false;
};
