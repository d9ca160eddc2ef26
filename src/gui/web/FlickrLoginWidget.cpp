#include "gui/web/FlickrLoginWidget.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "gui/web/ProgressWebEngineView.h"
#include "services/Flickr.h"
#include "services/PhotoServiceAddresses.h"
#include "services/SyncRequest.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QHash>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// The items "name=value" (split at "&" before, as the caller counts them) by name: an item that
// does not split into exactly two pieces at "=" is left out; names and values are
// percent-decoded (UTF-8) one by one, so that a full name may hold "&" or "=".
QHash<QString, QString> namedValues(const QList<QByteArray> &items)
{
    QHash<QString, QString> values;
    for (const QByteArray &item : items) {
        const QList<QByteArray> pieces = item.split('=');
        if (pieces.size() == 2)
            values.insert(QUrl::fromPercentEncoding(pieces.at(0)), QUrl::fromPercentEncoding(pieces.at(1)));
    }
    return values;
}

} // namespace

FlickrLoginWidget::FlickrLoginWidget(QWidget *parent)
    : QDialog(parent), mView(new ProgressWebEngineView(QWebEngineProfile::defaultProfile(), this)),
      mNetwork(new QNetworkAccessManager(this))
{
    resize(800, 600);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView);

    mNetwork->setObjectName(QStringLiteral("FlickrLoginWidget"));
    mNetwork->setAutoDeleteReplies(false);
    mNetwork->setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    mNetwork->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);

    connect(mView->webView(), &QWebEngineView::urlChanged, this, &FlickrLoginWidget::onViewUrlChanged);
    connect(this, &FlickrLoginWidget::shown, this, &FlickrLoginWidget::onShown, Qt::QueuedConnection);
}

void FlickrLoginWidget::showEvent(QShowEvent *event)
{
    emit shown();
    QDialog::showEvent(event);
    if (mRequested)
        return;
    mRequested = true;

    QStringList entries = Flickr::oauthParameters();
    entries << QStringLiteral("oauth_callback=") + PhotoServiceAddresses::flickrAllowCallback();
    const QUrl url = Flickr::signedUrl(entries, Flickr::RequestToken);
    if (!SyncRequest::isAllowedAddress(url)) {
        qWarning()
            << "FlickrLoginWidget - the request-token address is not https; the sign-in does not start";
        return;
    }
    QNetworkRequest request(url);
    QNetworkReply *reply = mNetwork->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > MaximumReplyBytes || total > MaximumReplyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &FlickrLoginWidget::onFirstReplyFinished);
}

void FlickrLoginWidget::onShown() {}

void FlickrLoginWidget::onFirstReplyFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    if (mEnded)
        qDebug() << "FlickrLoginWidget - the request-token answer came after the dialog ended";
    else if (reply->error() == QNetworkReply::NoError)
        handleRequestTokenReply(reply->read(MaximumReplyBytes + 1));
    else
        qDebug().noquote() << "FlickrLoginWidget - the request-token request failed:" << reply->error();
    reply->deleteLater();
}

void FlickrLoginWidget::handleRequestTokenReply(const QByteArray &body)
{
    if (body.size() > MaximumReplyBytes)
        return;
    const QList<QByteArray> items = body.split('&');
    if (items.size() != 3)
        return;
    const QHash<QString, QString> values = namedValues(items);
    const bool confirmed = values.value(QStringLiteral("oauth_callback_confirmed")) == QLatin1String("true");
    const QString token = values.value(QStringLiteral("oauth_token"));
    const QString secret = values.value(QStringLiteral("oauth_token_secret"));
    if (!confirmed)
        return;
    // The request token's secret signs the access-token request (Flickr::signedUrl reads it
    // from the stored account).
    UserDefault::instance()->setFlickrToken(
        FlickrAccount{token, secret, QStringLiteral("-"), QStringLiteral("_"), QStringLiteral("-")}, true);
    mView->page()->profile()->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    mView->page()->load(QUrl(PhotoServiceAddresses::flickrAuthorize() + QStringLiteral("?oauth_token=") +
                                 QString::fromLatin1(QUrl::toPercentEncoding(token)) +
                                 QStringLiteral("&perms=read"),
                             QUrl::TolerantMode));
}

bool FlickrLoginWidget::isCallback(const QUrl &url, const QString &callback) const
{
    const QUrl marker(callback);
    return marker.isValid() && url.scheme().compare(marker.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(marker.host(), Qt::CaseInsensitive) == 0 && portOf(url) == portOf(marker) &&
           url.path() == marker.path();
}

void FlickrLoginWidget::onViewUrlChanged(const QUrl &url)
{
    if (mDone || mHandlingReturn || mEnded)
        return;
    if (isCallback(url, PhotoServiceAddresses::flickrAllowCallback())) {
        mHandlingReturn = true;
        QHash<QString, QString> values;
        if (url.hasQuery()) {
            const QList<QByteArray> items = url.query(QUrl::FullyEncoded).toLatin1().split('&');
            if (items.size() == 2)
                values = namedValues(items);
        }
        const QString token = values.value(QStringLiteral("oauth_token"));
        const QString verifier = values.value(QStringLiteral("oauth_verifier"));
        if (token.isEmpty())
            failWithMessage();
        else
            exchangeAccessToken(token, verifier);
        return;
    }
    const QString deny = PhotoServiceAddresses::flickrDenyCallback();
    if (!deny.isEmpty() && url.toString().startsWith(deny)) {
        mHandlingReturn = true;
        failWithMessage();
    }
}

void FlickrLoginWidget::exchangeAccessToken(const QString &token, const QString &verifier)
{
    QStringList entries = Flickr::oauthParameters();
    entries << QStringLiteral("oauth_token=") + token << QStringLiteral("oauth_verifier=") + verifier;
    int errorCode = 0;
    const QByteArray body = syncGet(Flickr::signedUrl(entries, Flickr::AccessToken), &errorCode, nullptr);
    // Closed while the answer was awaited: the user gave the sign-in up.
    if (mEnded)
        return;
    if (errorCode != 0) {
        qDebug() << "FlickrLoginWidget - the access-token request failed:" << errorCode;
        failWithMessage();
        return;
    }
    if (!storeAccount(body)) {
        failWithMessage();
        return;
    }
    emit finished();
    mDone = true;
    accept();
}

bool FlickrLoginWidget::storeAccount(const QByteArray &body)
{
    if (body.size() > MaximumReplyBytes)
        return false;
    const QList<QByteArray> items = body.split('&');
    if (items.size() != 5)
        return false;
    const QHash<QString, QString> values = namedValues(items);
    const FlickrAccount account{
        values.value(QStringLiteral("oauth_token")), values.value(QStringLiteral("oauth_token_secret")),
        values.value(QStringLiteral("user_nsid")), values.value(QStringLiteral("username")),
        values.value(QStringLiteral("fullname"))};
    UserDefault::instance()->setFlickrToken(account, false);
    return true;
}

void FlickrLoginWidget::failWithMessage()
{
    mHandlingReturn = true;
    QMessageBox::warning(nullptr, tr("Error"), tr("An Error occured. Please try again!"), QMessageBox::Ok);
    reject();
}

void FlickrLoginWidget::done(int result)
{
    mEnded = true;
    QDialog::done(result);
}

void FlickrLoginWidget::closeEvent(QCloseEvent *event)
{
    if (!mDone)
        reject();
    event->accept();
}
