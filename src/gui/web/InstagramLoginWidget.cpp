#include "gui/web/InstagramLoginWidget.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "gui/web/ProgressWebEngineView.h"
#include "services/PhotoServiceAddresses.h"
#include "services/ServiceData.h"
#include "services/SyncRequest.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// 43 characters of base64url from 32 random bytes.
QString newState()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The reply's value; undefined for empty data or data that is not JSON.
QJsonValue parseJson(const QByteArray &data)
{
    if (data.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        // The reply of a failed exchange carries no token; only its length is logged.
        qDebug() << "InstagramLoginWidget::parseJson() failed!" << data.size() << "bytes";
        return QJsonValue(QJsonValue::Undefined);
    }
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(QJsonValue::Undefined);
}

} // namespace

InstagramLoginWidget::InstagramLoginWidget(QWidget *parent)
    : QDialog(parent), mView(new ProgressWebEngineView(QWebEngineProfile::defaultProfile(), this))
{
    resize(800, 600);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView);

    connect(mView->webView(), &QWebEngineView::urlChanged, this, &InstagramLoginWidget::onViewUrlChanged);
    connect(mView->webView(), &QWebEngineView::loadFinished, this, &InstagramLoginWidget::onViewLoadFinished);
    connect(this, &InstagramLoginWidget::shown, this, &InstagramLoginWidget::onShown, Qt::QueuedConnection);
}

QUrl InstagramLoginWidget::authorizeUrl() const
{
    const QString authorize = PhotoServiceAddresses::instagramAuthorize();
    if (authorize.isEmpty())
        return QUrl();
    QUrl url(authorize, QUrl::TolerantMode);
    url.setQuery(QString::fromLatin1(ServiceData::encodedItems({
                     {QStringLiteral("app_id"), instagramAppId()},
                     {QStringLiteral("redirect_uri"), PhotoServiceAddresses::instagramRedirectUri()},
                     {QStringLiteral("scope"), QStringLiteral("user_profile,user_media")},
                     {QStringLiteral("response_type"), QStringLiteral("code")},
                     {QStringLiteral("state"), mState},
                 })),
                 QUrl::StrictMode);
    return url;
}

bool InstagramLoginWidget::isRedirectAddress(const QUrl &url)
{
    const QUrl redirect(PhotoServiceAddresses::instagramRedirectUri(), QUrl::StrictMode);
    if (!redirect.isValid() || redirect.host().isEmpty() || !url.isValid())
        return false;
    return url.scheme().compare(redirect.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(redirect.host(), Qt::CaseInsensitive) == 0 && url.port() == redirect.port() &&
           url.path() == redirect.path();
}

void InstagramLoginWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    mView->page()->profile()->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    mEnded = false;
    mHandled = false;
    mState = newState();
    mView->page()->load(authorizeUrl());
    emit shown();
}

void InstagramLoginWidget::onShown() {}

void InstagramLoginWidget::onViewUrlChanged(const QUrl &url)
{
    if (mEnded || mHandled || !isRedirectAddress(url))
        return;
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("code")))
        return;
    mHandled = true;
    QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const qsizetype cut = code.indexOf(QLatin1String("?code="));
    if (cut >= 0)
        code.truncate(cut);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (code.isEmpty() || mState.isEmpty() || state != mState) {
        fail();
        return;
    }
    requestAccessToken(code);
}

void InstagramLoginWidget::requestAccessToken(const QString &code)
{
    QNetworkRequest request{QUrl(PhotoServiceAddresses::instagramAccessToken())};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = ServiceData::encodedItems({
        {QStringLiteral("app_id"), instagramAppId()},
        {QStringLiteral("app_secret"), instagramAppSecret()},
        {QStringLiteral("code"), code},
        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
        {QStringLiteral("redirect_uri"), PhotoServiceAddresses::instagramRedirectUri()},
    });
    int errorCode = 0;
    const QByteArray reply = syncPost(request, body, &errorCode);
    if (mEnded)
        return;
    if (errorCode != 0) {
        UserDefault::instance()->setInstagramToken(QString(), true);
        fail();
        return;
    }
    const QString token = parseJson(reply).toObject().value(QLatin1String("access_token")).toString();
    UserDefault::instance()->setInstagramToken(token, true);
    if (token.isEmpty()) {
        fail();
        return;
    }
    accept();
}

void InstagramLoginWidget::fail()
{
    QMessageBox::warning(nullptr, tr("Error"), tr("An Error occured. Please try again!"), QMessageBox::Ok);
    reject();
}

void InstagramLoginWidget::onViewLoadFinished(bool ok)
{
    qDebug() << "instagram load finished" << ok;
}

void InstagramLoginWidget::done(int result)
{
    mEnded = true;
    QDialog::done(result);
}

void InstagramLoginWidget::closeEvent(QCloseEvent *event)
{
    if (!mEnded)
        reject();
    event->accept();
}
