// Loopback stand-ins for remote servers: an HTTP server that answers fixed responses by path,
// and a TCP server that accepts connections and never answers.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace velmora::test {

class StandInHttpServer : public QAbstractHttpServer
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/xml";
        // Milliseconds the answer is held back.
        int delayMs = 0;
    };

    explicit StandInHttpServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port; false when that fails.
    bool start();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QUrl url(const QString &path) const;
    QString baseUrl() const;

    // Answers GET requests for `path` (the URL's path, without query) with the response;
    // unknown paths get 404.
    void setResponse(const QString &path, const Response &response);
    void setResponse(const QString &path, int status, const QByteArray &body);
    int hits(const QString &path) const { return m_hits.value(path); }
    // A header of the last request for `path` (empty when absent).
    QByteArray lastHeader(const QString &path, const QByteArray &name) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    quint16 m_port = 0;
    QHash<QString, Response> m_responses;
    QHash<QString, int> m_hits;
    QHash<QString, QList<QPair<QByteArray, QByteArray>>> m_lastHeaders;
};

// Accepts every connection on 127.0.0.1 and keeps it open without ever answering.
class StalledTcpServer : public QTcpServer
{
public:
    explicit StalledTcpServer(QObject *parent = nullptr);
    bool start();
    QUrl url(const QString &path) const;
    int connectionCount() const { return m_connections; }

private:
    int m_connections = 0;
};

// A loopback port on which nothing listens (it was free a moment ago).
quint16 unusedLoopbackPort();

} // namespace velmora::test
