// The start-up product and price update: fetches the update control file and the price update
// from the update server; when the control file announces a newer data file that this version
// may use, downloads it, checks its size and MD5, stages it and installs it into the local update
// folder; then loads the installed update and holds its product files and the price records for
// the catalogue.
//
// A plain class without signals: the owner's slot "onRequestFinished(QNetworkReply*)" receives
// every finished reply and hands it to `handleReply`. Everything runs on the GUI thread.
#pragma once

#include "model/PriceUpdate.h"
#include "util/ProductUpdate.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

class ProductUpdater
{
public:
    // Creates the network access manager as a child of `owner` (object name "ProductUpdater",
    // finished replies kept) and connects its finished signal to the owner's slot
    // "onRequestFinished(QNetworkReply*)", so that every reply of the update reaches the owner.
    explicit ProductUpdater(QObject *owner);
    // Schedules the deletion of the network access manager.
    virtual ~ProductUpdater();

    ProductUpdater(const ProductUpdater &) = delete;
    ProductUpdater &operator=(const ProductUpdater &) = delete;

    // The largest control file and price update that are read; a larger reply is aborted and
    // counts as a failed answer. The data file is read up to its announced size.
    static constexpr qint64 MaximumControlFileBytes = 64 * 1024;
    static constexpr qint64 MaximumPriceUpdateBytes = 16 * 1024 * 1024;

    // Sends the two GET requests: the control file and the price update. An address that is
    // neither https nor http to a loopback host is not requested: its part is done at once.
    virtual void start();
    // Handles one finished reply and schedules its deletion; true once both the product part and
    // the price part are done, successfully or not. A reply that is not one of the update's own
    // is only scheduled for deletion.
    virtual bool handleReply(QNetworkReply *reply);
    // True when both parts are done (also when `start` could send nothing).
    bool isDone() const { return mProductUpdateDone && mPriceUpdateDone; }
    // The content of the loaded update's product file `fileName`; empty without one.
    virtual QByteArray fileData(const QString &fileName) const;
    // The price record of `productId` (exact match); an empty record without one.
    virtual PriceUpdate priceUpdate(const QString &productId) const;
    // The valid records of a price update's bytes by product id (a later record of an id replaces
    // an earlier one); null when the bytes do not parse or hold no valid record.
    static QSharedPointer<QHash<QString, PriceUpdate>> readPriceUpdate(const QByteArray &data);

    // Tests: a function that stands in for each write of a staged file (false: the write fails),
    // and one for the rename of the staging folder into place. Empty functions restore the real
    // operations.
    using WriteHook = std::function<bool(const QString &path, const QByteArray &data)>;
    static void setWriteHookForTesting(WriteHook hook);
    using RenameHook = std::function<bool(const QString &from, const QString &to)>;
    static void setRenameHookForTesting(RenameHook hook);

private:
    QNetworkReply *get(const QString &address, qint64 maximumBytes);
    bool handleControlData(const QByteArray &data);
    bool isRemoteUpdateNew() const;
    // Takes what the data reply has received so far, digesting it on the way; a reply that
    // brings more than the announced size is aborted.
    void takeDataBytes(QNetworkReply *reply);
    // `md5` is the digest of `data` computed while it arrived.
    void installDataFile(const QByteArray &data, const QString &md5);
    void handlePriceUpdate(const QByteArray &data);
    void loadLocalUpdate();
    static void removeLocalUpdate();
    static bool writeFile(const QString &path, const QByteArray &data);
    static bool renameFolder(const QString &from, const QString &to);

    QObject *mOwner = nullptr;
    QPointer<QNetworkAccessManager> mNetworkManager;
    QPointer<QNetworkReply> mControlReply;
    QPointer<QNetworkReply> mDataReply;
    QPointer<QNetworkReply> mPriceReply;
    std::unique_ptr<ProductUpdate> mRemoteUpdate;
    QSharedPointer<ProductUpdate::FileHash> mProductFiles;
    QSharedPointer<QHash<QString, PriceUpdate>> mPriceUpdates;
    // The control file and data file installed by this run, already checked: loading them again
    // reads no file.
    QByteArray mInstalledControl;
    QByteArray mInstalledData;
    // The data file as it arrives, and its MD5 computed along, so that the reply's end has no
    // digest left to compute; the reading connection ends with the updater.
    QByteArray mDataBytes;
    QCryptographicHash mDataDigest{QCryptographicHash::Md5};
    QObject mDataReadContext;
    bool mPriceUpdateDone = false;
    bool mProductUpdateDone = false;
};
