/*
 * Plays the shop's carts and its file storage, so that a whole order upload can run against it. An
 * upload takes three steps: uploadInfos hands out an id, a URL and headers; the client's PUT to
 * that URL reaches storage, which checks it against what was declared; the mark request then lists
 * the file in its project's cart entry. The steps share the maps keyed by file or project id, and
 * operations without a case of their own go to ShopStandInServer.
 */
#include "OrderStandInServer.h"

#include <QCryptographicHash>
#include <QJsonValue>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace velmora::test {

QByteArray OrderStandInServer::cartReply(const OnlineCart &cart)
{
    QJsonArray projects;
    for (const OnlineProject &project : cart.projects) {
        QJsonArray files;
        for (const QString &id : project.fileIds)
            files.append(QJsonObject{{QStringLiteral("id"), id}});
        projects.append(QJsonObject{{QStringLiteral("id"), project.id},
                                    {QStringLiteral("ordered"), project.ordered},
                                    {QStringLiteral("files"), files}});
    }
    const QJsonObject data{{QStringLiteral("id"), cart.id},
                           {QStringLiteral("url"), cart.url},
                           {QStringLiteral("ordered"), cart.ordered},
                           {QStringLiteral("projects"), projects}};
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson(QJsonDocument::Compact);
}

std::optional<StandInHttpServer::Response>
OrderStandInServer::scriptedResponse(const RecordedRequest &request)
{
    // Upload URLs handed out by uploadInfos lead here; they are taken out before the shop's own
    // routing sees them.
    if (request.path.startsWith(QLatin1String("/storage/")))
        return storage(request);
    return ShopStandInServer::scriptedResponse(request);
}

// Segment 1 of the path is read as the cart id in cart operations and as the project id in file
// operations; segment 3 is the project or the file.
StandInHttpServer::Response OrderStandInServer::answerOperation(Operation operation,
                                                                const RecordedRequest &request,
                                                                const QStringList &segments)
{
    switch (operation) {
    case Operation::CreateCart: {
        OnlineCart cart;
        cart.id = QStringLiteral("c%1").arg(++m_cartCounter);
        cart.url = baseUrl() + QStringLiteral("/shop/cart/") + cart.id;
        m_carts.insert(cart.id, cart);
        return json(200, cartReply(cart));
    }
    case Operation::GetCart: {
        const auto found = m_carts.constFind(segments.value(1));
        if (found == m_carts.constEnd())
            return json(404, "{\"error\":\"no such cart\"}");
        return json(200, cartReply(*found));
    }
    case Operation::AddToCart: {
        auto found = m_carts.find(segments.value(1));
        if (found == m_carts.end())
            return json(404, "{\"error\":\"no such cart\"}");
        const QString projectId = segments.value(3);
        const bool known = std::any_of(found->projects.cbegin(), found->projects.cend(),
                                       [&](const OnlineProject &p) { return p.id == projectId; });
        // Adding a project again keeps its one entry, with the files already listed there.
        if (!known)
            found->projects.append({projectId, false, {}});
        return ShopStandInServer::answerOperation(operation, request, segments);
    }
    case Operation::RemoveFromCart: {
        auto found = m_carts.find(segments.value(1));
        // An unknown cart or project gets the same 200, so a removal can be repeated.
        if (found != m_carts.end())
            found->projects.erase(
                std::remove_if(found->projects.begin(), found->projects.end(),
                               [&](const OnlineProject &p) { return p.id == segments.value(3); }),
                found->projects.end());
        return json(200, "{\"data\":{}}");
    }
    case Operation::FileInfos:
    case Operation::ThumbnailInfos: {
        Response response = uploadInfos(request);
        // Remembered by project because the mark request for a thumbnail is resolved through the
        // project id alone. A later thumbnail replaces the earlier one; a failed request leaves it
        // as it was.
        if (operation == Operation::ThumbnailInfos && response.status == 200)
            m_thumbnailIds.insert(segments.value(1), m_lastInfoId);
        return response;
    }
    case Operation::MarkFile:
    case Operation::MarkThumbnail: {
        // A marked file belongs to its project from now on, as the shop's cart reports it.
        const QString projectId = segments.value(1);
        const QString fileId =
            operation == Operation::MarkFile ? segments.value(3) : m_thumbnailIds.value(projectId);
        // The request names no cart, so all of them are searched. The project must be in a cart by
        // now, or nothing is recorded; marking a file twice lists it once.
        for (OnlineCart &cart : m_carts) {
            for (OnlineProject &project : cart.projects) {
                if (project.id == projectId && !fileId.isEmpty() && !project.fileIds.contains(fileId))
                    project.fileIds.append(fileId);
            }
        }
        return ShopStandInServer::answerOperation(operation, request, segments);
    }
    default:
        return ShopStandInServer::answerOperation(operation, request, segments);
    }
}

StandInHttpServer::Response OrderStandInServer::uploadInfos(const RecordedRequest &request)
{
    // Failed requests count as well: with m_failInfoRequest at 2 the second request gets the 500,
    // and its repeat passes as the third. The failed one uses up no file id.
    ++m_infoRequests;
    if (m_infoRequests == m_failInfoRequest)
        return json(500, kServerErrorBody);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString id = QStringLiteral("f%1").arg(nextNumber());
    m_lastInfoId = id;
    // storage compares this text with a lowercase hex MD5, so the checksum has to be declared in
    // that form.
    m_declaredChecksums.insert(id, body.value(QStringLiteral("checksum")).toString().toLatin1());
    // Written out of order on purpose: the client sends them in ascending order of the names.
    QList<QPair<QByteArray, QByteArray>> headers = {
        {"x-storage-grant", "stand-in-grant-" + id.toLatin1()},
        {"X-Checksum-Md5", body.value(QStringLiteral("checksum")).toString().toLatin1()},
        {"X-Amz-Meta-Name", body.value(QStringLiteral("name")).toString().toUtf8()}};
    if (m_prescribeContentType)
        headers.append({"Content-Type", body.value(QStringLiteral("mime_type")).toString().toLatin1()});
    // Kept so that storage can demand each of these headers back with the same value.
    m_prescribed.insert(id, headers);
    QJsonObject headerObject;
    for (const auto &header : headers)
        headerObject.insert(QString::fromLatin1(header.first), QString::fromUtf8(header.second));
    const QJsonObject data{
        {QStringLiteral("id"), id},
        {QStringLiteral("url"),
         QStringLiteral("%1/storage/%2?X-Signature=stand-in-signature-%2&expires=60").arg(baseUrl(), id)},
        {QStringLiteral("headers"), headerObject}};
    Response response = json(200, QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson());
    response.delayMs = m_infoDelayMs;
    return response;
}

StandInHttpServer::Response OrderStandInServer::storage(const RecordedRequest &request)
{
    StoredFile stored;
    stored.id = request.path.mid(int(qstrlen("/storage/")));
    stored.md5 = QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toHex();
    stored.size = request.body.size();
    // The upload must be a PUT for an id handed out earlier, with the declared checksum and a
    // Content-Length equal to the bytes received.
    bool fine = request.method == "PUT" && m_declaredChecksums.contains(stored.id) &&
                m_declaredChecksums.value(stored.id) == stored.md5 &&
                request.header("Content-Length") == QByteArray::number(request.body.size());
    for (const auto &header : m_prescribed.value(stored.id))
        fine = fine && request.header(header.first) == header.second;
    // Counted whether or not the upload passed the checks, so the planned failure goes by order of
    // arrival.
    const bool failed = ++m_storageRequests == m_failStorageRequest;
    stored.accepted = fine && !failed;
    // Refused uploads are recorded too, told apart by `accepted`.
    m_stored.append(stored);
    Response response = json(fine ? 200 : 400, fine ? "" : "{\"error\":\"refused by the storage\"}");
    // Changes the status only; the body and the recorded `accepted` still follow the checks.
    if (m_storageStatus != 0)
        response.status = m_storageStatus;
    // Comes after the forced status, so a planned failure wins over it. It replaces the whole
    // response, which is why the delay is set last.
    if (failed)
        response = json(500, kServerErrorBody);
    response.delayMs = m_storageDelayMs;
    return response;
}

} // namespace velmora::test
