#include "util/ProductUpdater.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const char kOversizedProperty[] = "velmoraOversized";

} // namespace

ProductUpdater::ProductUpdater(QObject *owner)
    : QObject(nullptr), mNetworkManager(new QNetworkAccessManager(owner))
{
    mNetworkManager->setObjectName(QStringLiteral("ProductUpdater"));
    mNetworkManager->setAutoDeleteReplies(false);
    if (owner)
        connect(mNetworkManager, SIGNAL(finished(QNetworkReply *)), owner,
                SLOT(onRequestFinished(QNetworkReply *)));
}

ProductUpdater::~ProductUpdater()
{
    if (mNetworkManager)
        mNetworkManager->deleteLater();
}

void ProductUpdater::start()
{
    mControlReply = get(productUpdateDirectory(true) + productUpdateFileName(), MaximumControlFileBytes);
    mPriceReply = get(priceUpdateUrl(), MaximumPriceUpdateBytes);
}

QNetworkReply *ProductUpdater::get(const QString &address, qint64 maximumBytes)
{
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    QNetworkReply *reply = mNetworkManager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, maximumBytes](qint64 received, qint64 total) {
                if ((received > maximumBytes || total > maximumBytes) &&
                    !reply->property(kOversizedProperty).toBool()) {
                    reply->setProperty(kOversizedProperty, true);
                    reply->abort();
                }
            });
    return reply;
}

bool ProductUpdater::handleReply(QNetworkReply *reply)
{
    if (!reply)
        return mProductUpdateDone && mPriceUpdateDone;
    const bool isControl = reply == mControlReply;
    const bool isPrice = reply == mPriceReply;

    if (isControl || isPrice) {
        if (reply->property(kOversizedProperty).toBool()) {
            qWarning().noquote() << "ProductUpdater::handleReply - the reply of"
                                 << reply->url().toDisplayString() << "is too large and is not read";
        } else if (reply->error() != QNetworkReply::NoError) {
            qWarning().noquote() << QStringLiteral(
                                        "error on receiving remote product update definition \"%1\": "
                                        "networkError(%2)")
                                        .arg(reply->errorString())
                                        .arg(int(reply->error()));
            if (isPrice)
                qDebug() << "no Price Update found";
        }
        if (isControl) {
            mControlReply = nullptr;
            mProductUpdateDone = true;
        } else {
            mPriceReply = nullptr;
            mPriceUpdateDone = true;
        }
    }
    reply->deleteLater();
    return mProductUpdateDone && mPriceUpdateDone;
}

QByteArray ProductUpdater::fileData(const QString &fileName) const
{
    Q_UNUSED(fileName)
    return QByteArray();
}

PriceUpdate ProductUpdater::priceUpdate(const QString &productId) const
{
    Q_UNUSED(productId)
    return PriceUpdate();
}
