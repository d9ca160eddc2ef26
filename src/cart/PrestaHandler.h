// The client of the shop's REST interface: signed sessions that give the bearer token, the shop
// projects of the cart entries, the online cart's projects and the upload records of the order
// files.
//
// Every endpoint operation is a blocking request (services/SyncRequest.h) meant for a worker
// thread. They share nothing but the stored token ("prestaToken", read and written by the
// settings store under `shopTokenMutex`): a request refused with "authentication required"
// (HTTP 401) opens one new session and is repeated once, never twice. The handler's own network
// access manager serves only the asynchronous maintenance check.
//
// An operation works on a `CartEntry`, a value record that the GUI thread makes of a cart entry
// and applies back to the cart when the operation is done: no operation touches the cart.
#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class PrestaHandler : public QObject
{
    Q_OBJECT

public:
    // What the shop operations read and update of one cart entry.
    struct CartEntry
    {
        QString itemId;
        // The entry's product identifier, as the cart file stores it; only logged.
        QString productId;
        QString remoteProjectId;
        bool ordered = false;
        quint64 quantity = 0;
        // The title as the shop shows it (CartItem::shopTitle).
        QString shopTitle;
        // The order payload sent when the shop project is created.
        QVariantMap payload;
        double shopPrice = 0.0;
        // The online cart the entry belongs to.
        QString cartId;
    };

    explicit PrestaHandler(QObject *parent = nullptr);
    ~PrestaHandler() override;

    // The shop API address this handler was made with ("https://<host>/shopapi/orvane/").
    QString apiBaseUrl() const { return mApiBaseUrl; }

    // Opens a session with a signed request and stores its token; true when a token (possibly
    // empty) was stored.
    bool requestSession();
    // A request for `url` that carries the stored token as its bearer credentials.
    QNetworkRequest authorize(const QString &url) const;

    // Creates the shop project of the entry; sets its remote project id, clears its ordered flag
    // and stores the shop's price.
    bool createProject(CartEntry &entry, bool isRetry);
    // Puts the entry's project into its online cart (creating the project first when it has none).
    bool addProjectToCart(CartEntry &entry, bool isRetry);
    bool removeProjectFromCart(const QString &cartId, const QString &projectId, bool isRetry);
    // Asks where an order file (or the thumbnail) of the project is to be uploaded: the whole
    // decoded reply, whose "data" holds "id", "url" and "headers"; empty on failure.
    QVariantMap requestUploadInfos(const QString &projectId, const QString &checksum, qint64 size,
                                   bool thumbnail, const QString &baseName, bool isRetry);
    bool markFileUploaded(const QString &projectId, const QString &fileId, bool thumbnail, bool isRetry);

signals:
    void checkMaintenanceFinished(bool isMaintenanceActive, QString message);
    void validateOrderFinished(bool success, bool showError, QString error);
    void commitOrderFinished(bool success, bool showError, QString error);
    void commitOrderStatusChanged(QString status);
    void checkCartItemsFinished(bool success, bool showError);

private slots:
    void onReplyFinished(QNetworkReply *r);

private:
    enum class Method
    {
        Get,
        Post,
        Put,
        Patch,
        Delete,
    };

    struct Answer
    {
        QByteArray body;
        int errorCode = 0;
        QString errorText;
    };

    // One authorised request for `path` below the base address; `json`, when given, is sent as
    // indented JSON with the content type "application/json".
    Answer send(Method method, const QString &path, const QVariantMap *json) const;
    // The refresh rule: for an "authentication required" answer, the result of the repeated
    // operation (or `failure`); std::nullopt for every other answer, which the operation handles.
    template <typename Result>
    std::optional<Result> refreshed(const Answer &answer, bool isRetry, const std::function<Result()> &repeat,
                                    const Result &failure);

    QNetworkAccessManager *mNetworkManager = nullptr;
    QPointer<QNetworkReply> mMaintenanceReply;
    QString mApiBaseUrl;
};
