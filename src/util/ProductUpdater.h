// The start-up product and price update: fetches the update control file and the price update
// from the update server and tells its owner when both have been answered.
//
// So far the updater only asks: it installs no product files and reads no price records, so
// `fileData` and `priceUpdate` give nothing and the catalogue loads its built-in files.
#pragma once

#include "model/PriceUpdate.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class ProductUpdater : public QObject
{
    Q_OBJECT

public:
    // Creates the network access manager as a child of `owner` (object name "ProductUpdater",
    // finished replies kept) and connects its finished signal to the owner's slot
    // "onRequestFinished(QNetworkReply*)", so that every reply of the update reaches the owner.
    explicit ProductUpdater(QObject *owner);
    // Schedules the deletion of the network access manager.
    ~ProductUpdater() override;

    // The largest control file and price update that are read; a larger reply is aborted and
    // counts as a failed answer.
    static constexpr qint64 MaximumControlFileBytes = 64 * 1024;
    static constexpr qint64 MaximumPriceUpdateBytes = 16 * 1024 * 1024;

    // Sends the two GET requests: the control file and the price update.
    virtual void start();
    // Handles one finished reply and schedules its deletion; true once both the product part and
    // the price part have been answered, successfully or not. A reply that is not one of the
    // update's own is only scheduled for deletion.
    virtual bool handleReply(QNetworkReply *reply);
    // The content of the installed update's product file `fileName`; empty without one.
    virtual QByteArray fileData(const QString &fileName) const;
    // The price record of `productId`; an empty record without one.
    virtual PriceUpdate priceUpdate(const QString &productId) const;

private:
    QNetworkReply *get(const QString &address, qint64 maximumBytes);

    QPointer<QNetworkAccessManager> mNetworkManager;
    QPointer<QNetworkReply> mControlReply;
    QPointer<QNetworkReply> mPriceReply;
    bool mProductUpdateDone = false;
    bool mPriceUpdateDone = false;
};
