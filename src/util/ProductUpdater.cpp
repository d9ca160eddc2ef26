// The start-up product-data and price update.
#include "util/ProductUpdater.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/Storable.h"
#include "core/Version.h"
#include "util/NetworkDownload.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <utility>

namespace {

const char kNetworkErrorPattern[] =
    "error on receiving remote product update definition \"%1\": networkError(%2)";

ProductUpdater::WriteHook &writeHook()
{
    static ProductUpdater::WriteHook hook;
    return hook;
}

ProductUpdater::RenameHook &renameHook()
{
    static ProductUpdater::RenameHook hook;
    return hook;
}

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator())))
        path.chop(1);
    return path;
}

QString localUpdateFolder()
{
    return productUpdateDirectory(false);
}

QString localControlFilePath()
{
    return localUpdateFolder() + productUpdateFileName();
}

QString remoteUpdateFolder()
{
    return productUpdateDirectory(true);
}

} // namespace

ProductUpdater::ProductUpdater(QObject *owner)
    : mOwner(owner), mNetworkManager(new QNetworkAccessManager(owner))
{
    mNetworkManager->setObjectName(QStringLiteral("ProductUpdater"));
    mNetworkManager->setAutoDeleteReplies(false);
    if (owner)
        QObject::connect(mNetworkManager, SIGNAL(finished(QNetworkReply *)), owner,
                         SLOT(onRequestFinished(QNetworkReply *)));
}

ProductUpdater::~ProductUpdater()
{
    if (mNetworkManager)
        mNetworkManager->deleteLater();
    mPriceUpdates.reset();
    mProductFiles.reset();
}

void ProductUpdater::setWriteHookForTesting(WriteHook hook)
{
    writeHook() = std::move(hook);
}

void ProductUpdater::setRenameHookForTesting(RenameHook hook)
{
    renameHook() = std::move(hook);
}

void ProductUpdater::start()
{
    mControlReply = get(remoteUpdateFolder() + productUpdateFileName(), MaximumControlFileBytes);
    mPriceReply = get(priceUpdateUrl(), MaximumPriceUpdateBytes);
    if (!mControlReply) {
        mProductUpdateDone = true;
        loadLocalUpdate();
    }
    if (!mPriceReply) {
        qDebug() << "no Price Update found";
        mPriceUpdateDone = true;
    }
}

QNetworkReply *ProductUpdater::get(const QString &address, qint64 maximumBytes)
{
    const QUrl url(address, QUrl::TolerantMode);
    QNetworkReply *reply =
        mNetworkManager ? NetworkDownload::boundedGet(*mNetworkManager, url, maximumBytes) : nullptr;
    if (!reply && !NetworkDownload::isPermittedAddress(url))
        qWarning().noquote()
            << "ProductUpdater::start - not requested, the address is neither https nor http to "
               "this computer:"
            << NetworkDownload::loggedAddress(url);
    return reply;
}

bool ProductUpdater::handleReply(QNetworkReply *reply)
{
    if (!reply)
        return isDone();
    const bool isControl = reply == mControlReply;
    const bool isData = reply == mDataReply;
    const bool isPrice = reply == mPriceReply;
    if (!isControl && !isData && !isPrice) {
        reply->deleteLater();
        return isDone();
    }

    qint64 maximumBytes = MaximumPriceUpdateBytes;
    if (isControl)
        maximumBytes = MaximumControlFileBytes;
    else if (isData)
        maximumBytes = mRemoteUpdate ? mRemoteUpdate->dataFileSize() : 0;

    bool failed = false;
    QByteArray body;
    QString dataMd5;
    if (NetworkDownload::exceededBound(reply)) {
        qWarning().noquote() << "ProductUpdater::handleReply - the reply of"
                             << reply->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                             << "is too large and is not read";
        failed = true;
    } else if (reply->error() != QNetworkReply::NoError) {
        qDebug().noquote()
            << QString::fromLatin1(kNetworkErrorPattern).arg(reply->errorString()).arg(int(reply->error()));
        failed = true;
    } else {
        if (isData) {
            // Read as it arrived (up to the announced size): the rest is taken, and the digest is
            // known.
            takeDataBytes(reply);
            body = std::exchange(mDataBytes, QByteArray());
            dataMd5 = QString::fromLatin1(mDataDigest.result().toHex());
        } else if (reply->bytesAvailable() <= maximumBytes) {
            // The whole buffer is taken at once (no copy) once it is known to be within the bound.
            body = reply->readAll();
        } else {
            body = reply->read(maximumBytes + 1);
        }
        if (body.size() > maximumBytes || NetworkDownload::exceededBound(reply)) {
            qWarning().noquote() << "ProductUpdater::handleReply - the reply of"
                                 << reply->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                 << "is too large and is not read";
            failed = true;
        } else if (body.isEmpty()) {
            qDebug().noquote() << QString::fromLatin1(kNetworkErrorPattern)
                                      .arg(QStringLiteral("data is null"), reply->errorString());
            failed = true;
        }
    }

    bool loadLocal = false;
    if (isControl) {
        mControlReply = nullptr;
        if (failed || handleControlData(body)) {
            mProductUpdateDone = true;
            loadLocal = true;
        }
    } else if (isData) {
        mDataReply = nullptr;
        mDataBytes = QByteArray();
        mDataDigest.reset();
        if (!failed)
            installDataFile(body, dataMd5);
        mRemoteUpdate.reset();
        mProductUpdateDone = true;
        loadLocal = true;
    } else {
        mPriceReply = nullptr;
        if (failed) {
            if (reply->error() != QNetworkReply::NoError)
                qDebug() << "no Price Update found";
        } else {
            handlePriceUpdate(body);
        }
        mPriceUpdateDone = true;
    }
    reply->deleteLater();
    if (loadLocal)
        loadLocalUpdate();
    return isDone();
}

bool ProductUpdater::handleControlData(const QByteArray &data)
{
    mRemoteUpdate = std::make_unique<ProductUpdate>(data);
    bool complete = true;
    if (!mRemoteUpdate->isConsistent()) {
        complete = true;
    } else if (!mRemoteUpdate->isUsable()) {
        removeLocalUpdate();
    } else if (isRemoteUpdateNew()) {
        const QString address = remoteUpdateFolder() + mRemoteUpdate->dataFileName();
        mDataReply = get(address, mRemoteUpdate->dataFileSize());
        if (!mDataReply) {
            qDebug().noquote() << "can not create product update data file network request!" << address;
        } else {
            mDataBytes = QByteArray();
            mDataDigest.reset();
            QNetworkReply *dataReply = mDataReply;
            QObject::connect(dataReply, &QNetworkReply::readyRead, &mDataReadContext,
                             [this, dataReply] { takeDataBytes(dataReply); });
            qDebug().noquote() << "loading product update" << mRemoteUpdate->updateVersion().toString();
            complete = false;
        }
    } else {
        qDebug() << "local and remote product update is same";
    }
    if (complete)
        mRemoteUpdate.reset();
    return complete;
}

bool ProductUpdater::isRemoteUpdateNew() const
{
    const QString localControl = localControlFilePath();
    if (!QFileInfo::exists(localControl))
        return true;
    const ProductUpdate local = ProductUpdate::fromFile(localControl);
    if (local.isUsable())
        return isVersionHigher(mRemoteUpdate->updateVersion(), local.updateVersion());
    return !isVersionLower(local.maxAppVersion(), currentVersion());
}

void ProductUpdater::takeDataBytes(QNetworkReply *reply)
{
    if (reply != mDataReply || !mRemoteUpdate || NetworkDownload::exceededBound(reply))
        return;
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    const qint64 announced = mRemoteUpdate->dataFileSize();
    if (mDataBytes.size() + available > announced) {
        mDataBytes = QByteArray();
        NetworkDownload::abortForSize(reply);
        return;
    }
    if (mDataBytes.isEmpty())
        mDataBytes.reserve(qsizetype(announced));
    const QByteArray part = reply->read(available);
    mDataDigest.addData(part);
    mDataBytes.append(part);
}

void ProductUpdater::installDataFile(const QByteArray &data, const QString &md5)
{
    if (!mRemoteUpdate || data.isEmpty() || !mRemoteUpdate->announces(data.size(), md5))
        return;
    const QString separator = QDir::separator();
    const QString staging = appDataDirectory() + separator + createUniqueId(false) + separator;
    ensureDir(staging);
    const bool written = writeFile(staging + productUpdateFileName(), mRemoteUpdate->controlData()) &&
                         writeFile(staging + mRemoteUpdate->dataFileName(), data);
    if (!written) {
        removeDirectory(staging);
        return;
    }

    // The installed update goes only once the new one is in place: the old folder is moved
    // aside, the staging folder renamed in, and on failure the old folder is put back.
    const QString local = withoutTrailingSeparator(localUpdateFolder());
    const QString aside = appDataDirectory() + separator + createUniqueId(false);
    const bool hadLocal = QFileInfo(local).isDir();
    if (hadLocal && !renameFolder(local, aside)) {
        qDebug() << "can not rename temp product update folder";
        removeDirectory(staging);
        return;
    }
    if (!renameFolder(withoutTrailingSeparator(staging), local)) {
        qDebug() << "can not rename temp product update folder";
        removeDirectory(staging);
        if (hadLocal && !renameFolder(aside, local))
            qWarning().noquote()
                << "ProductUpdater::installDataFile - the previous product update could not be put back";
        return;
    }
    if (hadLocal)
        removeDirectory(aside);
    mInstalledControl = mRemoteUpdate->controlData();
    mInstalledData = data;
}

void ProductUpdater::handlePriceUpdate(const QByteArray &data)
{
    mPriceUpdates = readPriceUpdate(data);
}

QSharedPointer<QHash<QString, PriceUpdate>> ProductUpdater::readPriceUpdate(const QByteArray &data)
{
    QSharedPointer<QHash<QString, PriceUpdate>> records;
    QDomDocument document;
    if (!Storable::parseDocument(data, &document))
        return records;
    const QDomNodeList products = document.elementsByTagName(QStringLiteral("product"));
    for (int i = 0; i < products.size(); ++i) {
        const PriceUpdate update(products.at(i).toElement());
        if (!update.isValid())
            continue;
        if (!records)
            records = QSharedPointer<QHash<QString, PriceUpdate>>::create();
        records->insert(update.id(), update);
    }
    return records;
}

void ProductUpdater::loadLocalUpdate()
{
    const QString localControl = localControlFilePath();
    if (!QFileInfo::exists(localControl)) {
        removeLocalUpdate();
        return;
    }
    const ProductUpdate local = ProductUpdate::fromFile(localControl);
    const QByteArray verifiedData = !mInstalledControl.isEmpty() && local.controlData() == mInstalledControl
                                        ? mInstalledData
                                        : QByteArray();
    mInstalledControl.clear();
    mInstalledData.clear();
    if (local.isConsistent() && local.isUsable())
        mProductFiles = local.readData(localUpdateFolder(), verifiedData);
    if (mProductFiles && !mProductFiles->isEmpty()) {
        qDebug().noquote() << "product update" << local.updateVersion().toString() << " loaded...";
    } else {
        qDebug().noquote() << "removing inconsistent local product update"
                           << local.updateVersion().toString();
        mProductFiles.reset();
        removeLocalUpdate();
    }
}

void ProductUpdater::removeLocalUpdate()
{
    removeDirectory(localUpdateFolder());
}

bool ProductUpdater::writeFile(const QString &path, const QByteArray &data)
{
    if (writeHook())
        return writeHook()(path, data);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug().noquote() << "ProductUpdater::writeFile - can not open" << path << ":" << file.errorString();
        return false;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        qDebug().noquote() << "ProductUpdater::writeFile - can not write" << path << ":"
                           << file.errorString();
        return false;
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}

bool ProductUpdater::renameFolder(const QString &from, const QString &to)
{
    if (renameHook())
        return renameHook()(from, to);
    return QDir().rename(from, to);
}

QByteArray ProductUpdater::fileData(const QString &fileName) const
{
    if (!mProductFiles || mProductFiles->isEmpty())
        return QByteArray();
    const auto found = mProductFiles->constFind(fileName);
    if (found != mProductFiles->constEnd())
        return *found;
    qDebug().noquote() << "product update does not contain file" << fileName;
    return QByteArray();
}

PriceUpdate ProductUpdater::priceUpdate(const QString &productId) const
{
    if (!mPriceUpdates)
        return PriceUpdate();
    return mPriceUpdates->value(productId);
}
