#include "StandInHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTimer>

#include <memory>

namespace velmora::test {

StandInHttpServer::StandInHttpServer(QObject *parent) : QAbstractHttpServer(parent) {}

bool StandInHttpServer::start()
{
    m_port = listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QString StandInHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QUrl StandInHttpServer::url(const QString &path) const
{
    return QUrl(baseUrl() + path);
}

void StandInHttpServer::setResponse(const QString &path, const Response &response)
{
    m_responses.insert(path, response);
}

void StandInHttpServer::setResponse(const QString &path, int status, const QByteArray &body)
{
    Response response;
    response.status = status;
    response.body = body;
    setResponse(path, response);
}

void StandInHttpServer::queueResponses(const QString &path, const QList<Response> &responses)
{
    m_queued[path].append(responses);
}

void StandInHttpServer::setRedirect(const QString &path, const QByteArray &location, int status)
{
    Response response;
    response.status = status;
    response.contentType = "text/plain";
    response.headers.append({QByteArray("Location"), location});
    setResponse(path, response);
}

void StandInHttpServer::removeResponse(const QString &path)
{
    m_responses.remove(path);
    m_queued.remove(path);
}

QList<StandInHttpServer::RecordedRequest> StandInHttpServer::requestsFor(const QString &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests)
        if (request.path == path)
            found.append(request);
    return found;
}

QByteArray StandInHttpServer::RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    return QByteArray();
}

bool StandInHttpServer::RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray StandInHttpServer::lastHeader(const QString &path, const QByteArray &name) const
{
    for (const auto &header : m_lastHeaders.value(path))
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return QByteArray();
}

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

void writeHead(QHttpServerResponder &responder, const StandInHttpServer::Response &response, qint64 length)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    if (!response.contentType.isEmpty())
        responder.writeHeader("Content-Type", response.contentType);
    for (const auto &header : response.headers)
        responder.writeHeader(header.first, header.second);
    responder.writeHeader("Content-Length", QByteArray::number(length));
}

void writeResponse(QHttpServerResponder &responder, const StandInHttpServer::Response &response)
{
    writeHead(responder, response, response.body.size());
    responder.writeBody(response.body);
}

// Writes the file behind the head a piece at a time, whenever the connection has taken most of
// what it holds.
void streamResponse(std::shared_ptr<QHttpServerResponder> responder,
                    const StandInHttpServer::Response &response, QTcpSocket *socket)
{
    constexpr qint64 kPiece = 1024 * 1024;
    auto file = std::make_shared<QFile>(response.bodyFile);
    if (!file->open(QIODevice::ReadOnly)) {
        responder->write(QHttpServerResponder::StatusCode::InternalServerError);
        return;
    }
    writeHead(*responder, response, file->size());
    auto connection = std::make_shared<QMetaObject::Connection>();
    const auto pump = [responder, file, socket, connection] {
        while (socket->bytesToWrite() < 2 * kPiece && !file->atEnd())
            responder->writeBody(file->read(kPiece));
        if (file->atEnd())
            QObject::disconnect(*connection);
    };
    *connection = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}

} // namespace

bool StandInHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    m_hits[path] += 1;
    m_lastHeaders[path] = request.headers();
    m_requests.append(
        {methodName(request.method()), path, request.url().query(), request.headers(), request.body()});
    Response response;
    auto queued = m_queued.find(path);
    if (queued != m_queued.end() && !queued->isEmpty()) {
        response = queued->takeFirst();
    } else {
        const auto found = m_responses.constFind(path);
        if (found == m_responses.constEnd())
            return false;
        response = *found;
    }
    if (!response.bodyFile.isEmpty()) {
        streamResponse(std::make_shared<QHttpServerResponder>(makeResponder(request, socket)), response,
                       socket);
        return true;
    }
    if (response.delayMs > 0) {
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [responder, response, guard] {
            if (guard)
                writeResponse(*responder, response);
        });
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    if (response.cutAfterBytes >= 0) {
        writeHead(responder, response, response.body.size());
        responder.writeBody(response.body.left(response.cutAfterBytes));
        socket->flush();
        socket->disconnectFromHost();
        return true;
    }
    writeResponse(responder, response);
    return true;
}

void StandInHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

StalledTcpServer::StalledTcpServer(QObject *parent) : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            ++m_connections;
            socket->setParent(this); // kept open, never answered
        }
    });
}

bool StalledTcpServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

QUrl StalledTcpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()) + path);
}

quint16 unusedLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace velmora::test
