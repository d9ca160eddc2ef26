#include "gui/web/GooglePhotosLoginWidget.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "gui/WebDialogRunner.h"
#include "gui/web/ProgressWebEngineView.h"
#include "services/GooglePhotosPickerManager.h"
#include "services/PhotoServiceAddresses.h"
#include "util/ExternalUrl.h"

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDebug>
#include <QGridLayout>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QWebEngineProfile>

namespace {

// Base64url without padding: the form of PKCE's verifier, challenge and of our state.
QByteArray urlSafeBase64(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray randomUrlSafeText(int byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return urlSafeBase64(bytes);
}

} // namespace

GooglePhotosLoginWidget::GooglePhotosLoginWidget(QWidget *parent)
    : QDialog(parent), mView(new ProgressWebEngineView(QWebEngineProfile::defaultProfile(), this)),
      mFlow(new QOAuth2AuthorizationCodeFlow(this))
{
    resize(800, 600);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 0, 0);

    const InstallationConfig &config = InstallationConfig::instance();
    // The token exchange follows the rules of every request: a transfer time-out, no redirect
    // away from the endpoint's origin.
    auto *network = new QNetworkAccessManager(mFlow);
    network->setTransferTimeout(config.transferTimeoutMs());
    network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    mFlow->setNetworkAccessManager(network);
    mFlow->setAuthorizationUrl(PhotoServiceAddresses::googleAuthorization());
    mFlow->setAccessTokenUrl(PhotoServiceAddresses::googleSignInToken());
    mFlow->setClientIdentifier(googleClientId());
    mFlow->setClientIdentifierSharedKey(googleClientSecret());
    mFlow->setScope(config.googlePhotosScope());

    mCodeVerifier = randomUrlSafeText(32);
    const QByteArray challenge =
        urlSafeBase64(QCryptographicHash::hash(mCodeVerifier, QCryptographicHash::Sha256));
    mFlow->setModifyParametersFunction(
        [this, challenge](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->replace(QStringLiteral("access_type"), QStringLiteral("offline"));
                parameters->replace(QStringLiteral("prompt"), QStringLiteral("consent"));
                parameters->replace(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
                parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                parameters->replace(QStringLiteral("code_verifier"), QString::fromLatin1(mCodeVerifier));
            }
        });

    // Only the loopback interface: another computer must never reach the handler.
    mReplyHandler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, config.googleReplyPort(), this);
    mReplyHandler->setCallbackText(tr("Callback received. Feel free to close this page"));
    mFlow->setReplyHandler(mReplyHandler);

    connect(mFlow, &QAbstractOAuth::authorizeWithBrowser, this, [](const QUrl &url) {
        qInfo().noquote() << "GooglePhotosLoginWidget::openUrl: " + url.toString();
        ExternalUrl::open(url);
    });
    connect(mFlow, &QAbstractOAuth::statusChanged, this, &GooglePhotosLoginWidget::onGranted);
    // A sign-in that the user refused, or a token exchange that failed or timed out, changes no
    // status of the flow: the dialog ends from those signs.
    connect(mFlow, &QAbstractOAuth2::error, this, [this](const QString &error) {
        qWarning().noquote() << "GooglePhotosLoginWidget - the sign-in was refused:" << error;
        failed();
    });
    connect(network, &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
        if (reply->error() == QNetworkReply::NoError)
            return;
        qWarning().noquote() << "GooglePhotosLoginWidget - the token exchange failed:"
                             << reply->errorString();
        failed();
    });
}

void GooglePhotosLoginWidget::failed()
{
    // The answers of a sign-in that has ended change nothing.
    if (!mEnded)
        reject();
}

GooglePhotosLoginWidget::~GooglePhotosLoginWidget()
{
    // The handler goes first: it stops listening before the flow is destroyed.
    delete mReplyHandler;
    mReplyHandler = nullptr;
    delete mFlow;
    mFlow = nullptr;
}

void GooglePhotosLoginWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mStarted) {
        mStarted = true;
        startFlow();
    }
}

void GooglePhotosLoginWidget::startFlow()
{
    if (!mReplyHandler || !mReplyHandler->isListening()) {
        qWarning() << "GooglePhotosLoginWidget - the loopback port"
                   << InstallationConfig::instance().googleReplyPort()
                   << "is taken by another program; the sign-in does not start";
        // The dialog's own event loop may not run yet: end it from there.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    mFlow->setState(QString::fromLatin1(randomUrlSafeText(24)));
    mFlow->grant();
}

void GooglePhotosLoginWidget::onGranted(QAbstractOAuth::Status status)
{
    // A token exchange that ends after the user closed the dialog stores nothing.
    if (mEnded)
        return;
    if (status == QAbstractOAuth::Status::Granted) {
        // Without an expiry in the answer the token counts as expired and is renewed on first use.
        const QDateTime expiry = mFlow->expirationAt();
        const qint64 expiresAt = expiry.isValid() ? expiry.toUTC().toSecsSinceEpoch() : 0;
        GooglePhotosPickerManager::instance()->setTokens(mFlow->token(), mFlow->refreshToken(), expiresAt,
                                                         false);
        accept();
    } else if (status == QAbstractOAuth::Status::NotAuthenticated) {
        reject();
    }
}

void GooglePhotosLoginWidget::done(int result)
{
    mEnded = true;
    // A redirect that comes later finds nothing listening.
    if (mReplyHandler)
        mReplyHandler->close();
    QDialog::done(result);
}

void GooglePhotosLoginWidget::closeEvent(QCloseEvent *event)
{
    reject();
    event->accept();
}

void GooglePhotosLoginWidget::registerDialogRunner()
{
    registerWebDialog<GooglePhotosLoginWidget>(WebDialogKind::GooglePhotosLogin);
}
