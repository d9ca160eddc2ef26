#include "StandInHttpServer.h"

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

QByteArray StandInHttpServer::lastHeader(const QString &path, const QByteArray &name) const
{
    for (const auto &header : m_lastHeaders.value(path))
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return QByteArray();
}

bool StandInHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    m_hits[path] += 1;
    m_lastHeaders[path] = request.headers();
    const auto found = m_responses.constFind(path);
    if (found == m_responses.constEnd())
        return false;
    if (found->delayMs > 0) {
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        const Response response = *found;
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [responder, response, guard] {
            if (guard)
                responder->write(response.body, response.contentType,
                                 QHttpServerResponder::StatusCode(response.status));
        });
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(found->body, found->contentType, QHttpServerResponder::StatusCode(found->status));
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
