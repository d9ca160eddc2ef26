#include "gui/web/FacebookLoginWidget.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "gui/WebDialogRunner.h"
#include "gui/web/ProgressWebEngineView.h"
#include "services/PhotoServiceAddresses.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QShowEvent>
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

// The name (first piece) and the value (last piece) of a fragment item.
void splitItem(const QString &item, QString *name, QString *value)
{
    const int first = item.indexOf(QLatin1Char('='));
    const int last = item.lastIndexOf(QLatin1Char('='));
    *name = first < 0 ? item : item.left(first);
    *value = last < 0 ? item : QUrl::fromPercentEncoding(item.mid(last + 1).toLatin1());
}

} // namespace

FacebookLoginWidget::FacebookLoginWidget(QWidget *parent)
    : QDialog(parent), mView(new ProgressWebEngineView(QWebEngineProfile::defaultProfile(), this))
{
    resize(800, 600);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView);

    connect(mView->webView(), &QWebEngineView::urlChanged, this, &FacebookLoginWidget::onViewUrlChanged);
    connect(mView->webView(), &QWebEngineView::loadFinished, this, &FacebookLoginWidget::onViewLoadFinished);
    connect(this, &FacebookLoginWidget::shown, this, &FacebookLoginWidget::onShown, Qt::QueuedConnection);
}

void FacebookLoginWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    mView->page()->profile()->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    mEnded = false;
    mHandled = false;
    mState = newState();
    const QString address = PhotoServiceAddresses::facebookLoginDialog() + QStringLiteral("?client_id=") +
                            facebookAppId() + QStringLiteral("&redirect_uri=") +
                            PhotoServiceAddresses::facebookLoginSuccess() + QStringLiteral("&state=") +
                            mState + QStringLiteral("&response_type=token&scope=user_photos");
    mView->page()->load(QUrl(address, QUrl::TolerantMode));
    emit shown();
}

void FacebookLoginWidget::onShown() {}

void FacebookLoginWidget::onViewUrlChanged(const QUrl &url)
{
    if (mDone || mHandled || mEnded || !url.hasFragment())
        return;
    mHandled = true;
    const QStringList items = url.fragment(QUrl::FullyEncoded).split(QLatin1Char('&'));
    QString name;
    QString value;
    splitItem(items.first(), &name, &value);
    bool stateMatches = false;
    for (const QString &item : items) {
        QString itemName;
        QString itemValue;
        splitItem(item, &itemName, &itemValue);
        if (itemName == QLatin1String("state")) {
            stateMatches = !mState.isEmpty() && itemValue == mState;
            break;
        }
    }
    if (name == QLatin1String("access_token") && stateMatches && !value.isEmpty()) {
        mToken = value;
        UserDefault::instance()->setFacebookToken(mToken, false);
        emit finished();
        mDone = true;
        accept();
        return;
    }
    QMessageBox::warning(nullptr, tr("Error"), tr("An Error occured. Please try again!"), QMessageBox::Ok);
    reject();
}

void FacebookLoginWidget::onViewLoadFinished(bool ok)
{
    qDebug() << "facebook load finished" << ok;
}

void FacebookLoginWidget::done(int result)
{
    mEnded = true;
    QDialog::done(result);
}

void FacebookLoginWidget::closeEvent(QCloseEvent *event)
{
    if (!mDone)
        reject();
    event->accept();
}

void FacebookLoginWidget::registerDialogRunner()
{
    registerWebDialog<FacebookLoginWidget>(WebDialogKind::FacebookLogin);
}
