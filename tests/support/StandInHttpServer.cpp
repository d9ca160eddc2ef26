#include "StandInHttpServer.h"
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTimer>
#include <memory>

namespace velmora::test {

StandInHttpServer::StandInHttpServer(QObject *parent) : QAbstractHttpServer(parent)
{
    m_clock.start();
}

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

void StandInHttpServer::holdResponses(const QString &path, int count)
{
    if (count > 0)
        m_gates.insert(path, Gate{count, {}});
    else
        m_gates.remove(path);
}

std::optional<StandInHttpServer::Response> StandInHttpServer::scriptedResponse(const RecordedRequest &)
{
    return std::nullopt;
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
    m_requests.append({methodName(request.method()), path, request.url().query(), request.headers(),
                       request.body(), request.url().path(QUrl::FullyEncoded), m_clock.elapsed(),
                       request.url().query(QUrl::FullyEncoded)});
    Response response;
    auto queued = m_queued.find(path);
    if (std::optional<Response> scripted = scriptedResponse(m_requests.last())) {
        response = *scripted;
    } else if (queued != m_queued.end() && !queued->isEmpty()) {
        response = queued->takeFirst();
    } else {
        const auto found = m_responses.constFind(path);
        if (found == m_responses.constEnd())
            return false;
        response = *found;
    }
    m_open += 1;
    m_maximumOpen = qMax(m_maximumOpen, m_open);
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto gate = m_gates.find(path);
    if (gate != m_gates.end()) {
        gate->held.append({responder, QPointer<QTcpSocket>(socket), response});
        if (gate->held.size() >= gate->count) {
            const QList<HeldAnswer> held = gate->held;
            m_gates.erase(gate);
            for (const HeldAnswer &answer : held)
                this->answer(answer.responder, answer.socket, answer.response);
        }
        return true;
    }
    answer(responder, QPointer<QTcpSocket>(socket), response);
    return true;
}

void StandInHttpServer::answer(const std::shared_ptr<QHttpServerResponder> &responder,
                               QPointer<QTcpSocket> socket, const Response &response)
{
    if (!response.bodyFile.isEmpty()) {
        if (socket)
            streamResponse(responder, response, socket);
        written();
        return;
    }
    if (response.cutAfterBytes >= 0) {
        if (socket) {
            writeHead(*responder, response, response.body.size());
            responder->writeBody(response.body.left(response.cutAfterBytes));
            socket->flush();
            socket->disconnectFromHost();
        }
        written();
        return;
    }
    if (response.delayMs > 0) {
        QTimer::singleShot(response.delayMs, this, [this, responder, response, socket] {
            if (socket)
                writeResponse(*responder, response);
            written();
        });
        return;
    }
    if (socket)
        writeResponse(*responder, response);
    written();
}

void StandInHttpServer::written()
{
    m_open = qMax(0, m_open - 1);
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

QString formField(const QByteArray &body, const QString &key)
{
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray &pair : body.split('&'))
        if (pair.startsWith(prefix))
            return QUrl::fromPercentEncoding(pair.mid(prefix.size()));
    return QStringLiteral("<absent>");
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
