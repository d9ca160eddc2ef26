// A scripted stand-in of the shop's REST interface on 127.0.0.1, below "/shopapi/orvane/".
//
// Sessions are checked as the shop checks them: the signature of the "X-Authorization" header is
// computed again from the request with the stand-in's key id and secret, and a session whose
// signature differs is answered with 401. A session hands out a token; every other route wants
// one of the tokens handed out (or accepted) as "Authorization: Bearer <token>" and answers 401
// otherwise. Switches make tokens expire, refuse every token, leave the token out of a session
// reply, and make one operation answer with invalid JSON, 404 or 500. Every request is recorded
// by the base class (method, path, headers, body) in arrival order.
#pragma once

#include "StandInHttpServer.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace velmora::test {

class ShopStandInServer : public StandInHttpServer
{
public:
    // The routes of the shop interface, by method and path below the base path.
    enum class Operation
    {
        Unknown,
        Session,        // POST sessions
        CreateCart,     // POST carts
        GetCart,        // GET carts/<cart>
        CreateProject,  // POST projects
        AddToCart,      // PUT carts/<cart>/projects/<project>
        RemoveFromCart, // DELETE carts/<cart>/projects/<project>
        FileInfos,      // POST projects/<project>/files
        ThumbnailInfos, // POST projects/<project>/thumbnails
        MarkFile,       // PATCH projects/<project>/files/<file>
        MarkThumbnail,  // PATCH projects/<project>/thumbnails
    };
    enum class Fault
    {
        None,
        InvalidJson, // 200 with a body that is no JSON
        NotFound,    // 404 with an error document
        ServerError, // 500 with an error document
    };

    static constexpr const char *kBasePath = "/shopapi/orvane/";
    // The body of the 500 answers.
    static constexpr const char *kServerErrorBody = "stand-in server error document";

    ShopStandInServer(const QString &apiKeyId, const QString &signingSecret, QObject *parent = nullptr);

    // "127.0.0.1:<port>", the value of the installation's shop API host.
    QString apiHost() const;

    // Tokens handed out or accepted so far are refused from now on.
    void expireTokens();
    // Every authorised request is refused with 401, also with a fresh token.
    void setRefuseEveryToken(bool refuse) { m_refuseEveryToken = refuse; }
    // Session replies carry no token ({"data":{}}).
    void setSessionWithoutToken(bool without) { m_sessionWithoutToken = without; }
    void setFault(Operation operation, Fault fault);
    // A token that authorised requests may carry without a session.
    void acceptToken(const QString &token) { m_validTokens.insert(token); }
    // The tokens the next sessions hand out, in turn; afterwards "stand-in-token-<n>".
    void queueSessionTokens(const QStringList &tokens) { m_sessionTokens.append(tokens); }
    // The body of a successful answer to the operation instead of the stand-in's own.
    void setReplyBody(Operation operation, const QByteArray &body) { m_replyBodies.insert(operation, body); }

    static Operation operationOf(const RecordedRequest &request);
    // The path of the request below the base path, as it was sent ("projects", "carts/c/projects/p").
    static QString routeOf(const RecordedRequest &request);
    // The routes of every request so far, in arrival order.
    QStringList routes() const;
    int sessionCount() const { return m_sessions; }
    // Sessions refused because their signature, key id or date was wrong.
    int refusedSignatures() const { return m_refusedSignatures; }
    // The signature the shop expects for a session request with this date and body.
    QByteArray expectedSignature(const QString &path, const QByteArray &date, const QByteArray &body) const;

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &request) override;
    // The answer of an authorised request (the token was checked); the order-commit stand-in
    // extends the routes here.
    virtual Response answerOperation(Operation operation, const RecordedRequest &request,
                                     const QStringList &segments);

    static Response json(int status, const QByteArray &body);
    int nextNumber() { return ++m_counter; }

private:
    Response session(const RecordedRequest &request);
    std::optional<Response> faultResponse(Operation operation) const;

    QString m_apiKeyId;
    QString m_signingSecret;
    QSet<QString> m_validTokens;
    QStringList m_sessionTokens;
    QMap<Operation, Fault> m_faults;
    QMap<Operation, QByteArray> m_replyBodies;
    bool m_refuseEveryToken = false;
    bool m_sessionWithoutToken = false;
    int m_sessions = 0;
    int m_refusedSignatures = 0;
    int m_counter = 0;
};

} // namespace velmora::test
