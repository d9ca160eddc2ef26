// The shop stand-in with what the order road needs beyond the endpoints: online carts (id, url,
// ordered flag and projects with their files) that "carts" creates, "carts/<id>" reads and
// "carts/<id>/projects/<p>" fills and empties, and the upload storage below "/storage/<id>". A
// file or thumbnail that is marked uploaded joins its project's files.
//
// The storage accepts a PUT only when it carries every header that the upload information
// prescribed for that id with its exact value, a Content-Length equal to the body's size, and a
// body whose MD5 equals the checksum that the upload-information request declared; it answers
// 400 otherwise. The maintenance file and the statistics sink are plain responses by path
// (`setResponse`) of the same server.
#pragma once

#include "ShopStandInServer.h"

#include <QList>
#include <QMap>

namespace velmora::test {

class OrderStandInServer : public ShopStandInServer
{
public:
    struct OnlineProject
    {
        QString id;
        bool ordered = false;
        QStringList fileIds;
    };
    struct OnlineCart
    {
        QString id;
        QString url;
        bool ordered = false;
        QList<OnlineProject> projects;
    };
    // One PUT the storage took.
    struct StoredFile
    {
        QString id;
        QByteArray md5;
        qint64 size = 0;
        bool accepted = false;
    };

    using ShopStandInServer::ShopStandInServer;

    void addCart(const OnlineCart &cart) { m_carts.insert(cart.id, cart); }
    bool hasCart(const QString &id) const { return m_carts.contains(id); }
    OnlineCart cart(const QString &id) const { return m_carts.value(id); }

    // The header names (with the values the stand-in makes up) that upload information prescribes.
    // "Content-Type" is prescribed too when `withContentType` is set.
    void setPrescribeContentType(bool withContentType) { m_prescribeContentType = withContentType; }
    // The n-th upload-information request (1-based) is answered with 500.
    void failUploadInfosRequest(int n) { m_failInfoRequest = n; }
    // The n-th storage request (1-based) is answered with 500 and recorded as not accepted.
    void failStorageRequest(int n) { m_failStorageRequest = n; }
    // Milliseconds the upload-information answers and the storage answers are held back.
    void setUploadInfoDelay(int ms) { m_infoDelayMs = ms; }
    void setStorageDelay(int ms) { m_storageDelayMs = ms; }
    // Every storage request is answered with this status (0: the checks decide).
    void setStorageStatus(int status) { m_storageStatus = status; }
    // The headers prescribed for a file id, in the order the stand-in wrote them.
    QList<QPair<QByteArray, QByteArray>> prescribedHeaders(const QString &fileId) const
    {
        return m_prescribed.value(fileId);
    }
    const QList<StoredFile> &storedFiles() const { return m_stored; }

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &request) override;
    Response answerOperation(Operation operation, const RecordedRequest &request,
                             const QStringList &segments) override;

private:
    Response uploadInfos(const RecordedRequest &request);
    Response storage(const RecordedRequest &request);
    static QByteArray cartReply(const OnlineCart &cart);

    QMap<QString, OnlineCart> m_carts;
    bool m_prescribeContentType = false;
    int m_failInfoRequest = 0;
    int m_infoRequests = 0;
    int m_infoDelayMs = 0;
    int m_storageDelayMs = 0;
    int m_storageStatus = 0;
    int m_failStorageRequest = 0;
    int m_storageRequests = 0;
    int m_cartCounter = 0;
    QMap<QString, QByteArray> m_declaredChecksums;
    // The id of the last upload information, and of the thumbnail of each project.
    QString m_lastInfoId;
    QMap<QString, QString> m_thumbnailIds;
    QMap<QString, QList<QPair<QByteArray, QByteArray>>> m_prescribed;
    QList<StoredFile> m_stored;
};

} // namespace velmora::test
