// Loopback stand-ins for remote servers: an HTTP server that answers fixed responses by path,
// and a TCP server that accepts connections and never answers.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>
#include <optional>

class QHttpServerResponder;

namespace velmora::test {

class StandInHttpServer : public QAbstractHttpServer
{
public:
    struct Response
    {
        // The leading fields in order, so that `{status, body, type, delay, headers}` reads as before.
        Response(int status_ = 200, QByteArray body_ = QByteArray(),
                 QByteArray contentType_ = "application/xml", int delayMs_ = 0,
                 QList<QPair<QByteArray, QByteArray>> headers_ = {})
            : status(status_), body(std::move(body_)), contentType(std::move(contentType_)),
              delayMs(delayMs_), headers(std::move(headers_))
        {
        }

        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/xml";
        // Milliseconds the answer is held back.
        int delayMs = 0;
        // Further headers of the answer, e.g. a "Location" for a redirect.
        QList<QPair<QByteArray, QByteArray>> headers;
        // When set, the body is this file's contents instead, streamed in pieces as the
        // connection takes them (for large downloads without holding them in memory).
        QString bodyFile;
        // When not negative, the connection is closed after that many bytes of the body, while
        // the head still announces all of it.
        int cutAfterBytes = -1;
    };

    // One request as it arrived.
    struct RecordedRequest
    {
        QByteArray method; // "GET", "POST", ...
        QString path;
        QString query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The path as it was sent, percent-encodings kept ("%2F" stays inside a segment).
        QString encodedPath;
        // Milliseconds since the server was created.
        qint64 arrivalMs = 0;
        // The query as it was sent, percent-encodings kept ("%2C" stays, "+" is no space).
        QString encodedQuery;
        // A header of this request (empty when absent; names compared without case).
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    explicit StandInHttpServer(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port; false when that fails.
    bool start();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QUrl url(const QString &path) const;
    QString baseUrl() const;

    // Answers requests of any method for `path` (the URL's path, without query) with the
    // response; unknown paths get 404. May be called between requests to change the answer.
    void setResponse(const QString &path, const Response &response);
    void setResponse(const QString &path, int status, const QByteArray &body);
    // Answers the next requests for `path` with these responses in turn; once they are used up
    // the response set with setResponse (or 404) follows.
    void queueResponses(const QString &path, const QList<Response> &responses);
    // Answers `path` with a redirect (status 302 unless given) to `location`.
    void setRedirect(const QString &path, const QByteArray &location, int status = 302);
    void removeResponse(const QString &path);
    // Holds the answers to the next `count` requests for `path` until all of them have arrived,
    // then sends them together (requests that must meet the same answer at the same time).
    void holdResponses(const QString &path, int count);

    // The most requests that were answered at the same time: arrived, their answer not yet sent.
    int maximumOpenRequests() const { return m_maximumOpen; }
    int openRequests() const { return m_open; }

    // Every request in arrival order, known paths or not.
    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsFor(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    int hits(const QString &path) const { return m_hits.value(path); }
    // A header of the last request for `path` (empty when absent).
    QByteArray lastHeader(const QString &path, const QByteArray &name) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;
    // A subclass's own answer to a request (already recorded), which comes before the responses
    // by path; std::nullopt leaves the request to them.
    virtual std::optional<Response> scriptedResponse(const RecordedRequest &request);

private:
    struct HeldAnswer
    {
        std::shared_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;
        Response response;
    };
    struct Gate
    {
        int count = 0;
        QList<HeldAnswer> held;
    };
    void answer(const std::shared_ptr<QHttpServerResponder> &responder, QPointer<QTcpSocket> socket,
                const Response &response);
    void written();

    QElapsedTimer m_clock;
    int m_open = 0;
    int m_maximumOpen = 0;
    QHash<QString, Gate> m_gates;
    quint16 m_port = 0;
    QHash<QString, Response> m_responses;
    QHash<QString, QList<Response>> m_queued;
    QList<RecordedRequest> m_requests;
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

// The decoded value of `key` in a form-encoded body ("a=1&b=2"); "<absent>" when it has none.
QString formField(const QByteArray &body, const QString &key);

} // namespace velmora::test
