// The analytics client: hits, their queue and their paced delivery.
#include "services/GAnalytics.h"

#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/MainWindow.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQueue>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrlQuery>

namespace {

// A message older than this when its turn comes is dropped unsent.
constexpr qint64 kMaximumQueueTimeMs = 4LL * 60 * 60 * 1000;
constexpr int kDefaultSendIntervalMs = 1000;
const char kTimeFormat[] = "yyyy,MM,dd-hh:mm::ss:zzz";

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The body of a hit: every key and value percent-encoded but for the unreserved characters, so
// that spaces, "&", "=", "+" and every byte of a non-ASCII character arrive as they were given.
QByteArray formBody(const QUrlQuery &query)
{
    QByteArray body;
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return body;
}

} // namespace

struct QueuedMessage
{
    QUrlQuery postQuery;
    QDateTime time;
};

class GAnalytics::Private : public QObject
{
    Q_OBJECT

public:
    explicit Private(GAnalytics *parent);
    ~Private() override;

    GAnalytics *q;
    QNetworkAccessManager *networkManager = nullptr;
    QQueue<QueuedMessage> messageQueue;
    QTimer timer;
    QNetworkRequest request;
    GAnalytics::LogLevel logLevel = GAnalytics::Error;
    QString trackingID;
    QString clientID;
    QString userID;
    QString appName;
    QString appVersion;
    QString language;
    QString screenResolution;
    QString viewportSize;
    bool isSending = false;
    // The asynchronous post in flight.
    QPointer<QNetworkReply> reply;

    QUrlQuery buildBaseQuery(const QString &type) const;
    void appendCustomValues(QUrlQuery &query, const QVariantMap &customValues) const;
    void enqueue(const QUrlQuery &query);
    void setIsSending(bool value);
    void logMessage(GAnalytics::LogLevel level, const QString &text) const;
    QString userAgent() const;
    static QString loadClientID();
    static QString loadUserID();
    static QString measuredViewportSize();

public slots:
    void postMessage(bool doSyncRequest = false);
    void postMessageFinished();

signals:
    void postNextMessage();
};

GAnalytics::Private::Private(GAnalytics *parent) : QObject(parent), q(parent)
{
    request.setUrl(QUrl(InstallationConfig::instance().analyticsEndpoint()));
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    clientID = loadClientID();
    userID = loadUserID();
    language = QLocale::system().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QScreen *screen = QGuiApplication::primaryScreen();
    screenResolution = sizeText(screen ? screen->size() : QSize(-1, -1));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    appName = QCoreApplication::applicationName();
    appVersion = QCoreApplication::applicationVersion();
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    connect(this, &Private::postNextMessage, this, [this] { postMessage(); });
    timer.setInterval(kDefaultSendIntervalMs);
    connect(&timer, &QTimer::timeout, this, [this] { postMessage(); });
    timer.start();
}

GAnalytics::Private::~Private()
{
    // A post in flight on a manager that is not ours must not answer a client that is gone.
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QString GAnalytics::Private::loadClientID()
{
    return UserDefault::gAnalyticsClientId();
}

QString GAnalytics::Private::loadUserID()
{
    return UserDefault::gAnalyticsUserId();
}

QString GAnalytics::Private::userAgent() const
{
    // The toolkit names no Linux system; its product name stands in.
    QString system = QOperatingSystemVersion::current().name();
    if (system.isEmpty())
        system = QSysInfo::prettyProductName();
    return QStringLiteral("%1/%2 (%3; %4) GAnalytics/1.0 (Qt/%5)")
        .arg(appName, appVersion, system, QLocale::system().name(), QLatin1String(QT_VERSION_STR));
}

// The main window's size; -1x-1 while there is no controller or it has no main window (yet).
QString GAnalytics::Private::measuredViewportSize()
{
    if (!DocumentManager::hasInstance())
        return sizeText(QSize(-1, -1));
    const MainWindow *window = DocumentManager::instance()->mainWindow();
    return sizeText(window ? window->size() : QSize(-1, -1));
}

QUrlQuery GAnalytics::Private::buildBaseQuery(const QString &type) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("tid"), trackingID);
    query.addQueryItem(QStringLiteral("cid"), clientID);
    if (!userID.isEmpty())
        query.addQueryItem(QStringLiteral("uid"), userID);
    query.addQueryItem(QStringLiteral("t"), type);
    query.addQueryItem(QStringLiteral("ul"), language);
    query.addQueryItem(QStringLiteral("vp"), measuredViewportSize());
    query.addQueryItem(QStringLiteral("sr"), screenResolution);
    return query;
}

void GAnalytics::Private::appendCustomValues(QUrlQuery &query, const QVariantMap &customValues) const
{
    for (auto it = customValues.constBegin(); it != customValues.constEnd(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
}

void GAnalytics::Private::enqueue(const QUrlQuery &query)
{
    messageQueue.enqueue({query, Clock::currentDateTime()});
}

void GAnalytics::Private::setIsSending(bool value)
{
    if (value)
        timer.stop();
    else
        timer.start();
    if (isSending == value)
        return;
    isSending = value;
    emit q->isSendingChanged(value);
}

void GAnalytics::Private::logMessage(GAnalytics::LogLevel level, const QString &text) const
{
    if (level < logLevel)
        return;
    qDebug().noquote() << "[Analytics]" << text;
}

void GAnalytics::Private::postMessage(bool doSyncRequest)
{
    // Messages past their age are dropped unsent, and the next one is examined at once.
    const QDateTime now = Clock::currentDateTime();
    while (!messageQueue.isEmpty() && messageQueue.head().time.msecsTo(now) > kMaximumQueueTimeMs)
        messageQueue.dequeue();
    if (messageQueue.isEmpty()) {
        setIsSending(false);
        return;
    }
    setIsSending(true);
    const QByteArray connection =
        messageQueue.size() > 1 ? QByteArrayLiteral("keep-alive") : QByteArrayLiteral("close");
    QueuedMessage buffer = messageQueue.head();
    buffer.postQuery.addQueryItem(QStringLiteral("qt"), QString::number(buffer.time.msecsTo(now)));
    request.setRawHeader(QByteArrayLiteral("Connection"), connection);
    const QByteArray body = formBody(buffer.postQuery);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());

    if (!networkManager) {
        networkManager = new QNetworkAccessManager(this);
        networkManager->setObjectName(QStringLiteral("ganalytics"));
        networkManager->setAutoDeleteReplies(false);
    }
    if (doSyncRequest) {
        // The outcome is not examined: the head stays queued and the client stays sending.
        syncPost(request, body);
        return;
    }
    // Only the addresses a request may go to: https, or http to this computer.
    if (!SyncRequest::isAllowedAddress(request.url())) {
        setIsSending(false);
        return;
    }
    // Redirects are followed as the blocking requests follow them.
    QNetworkRequest asyncRequest(request);
    asyncRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *posted = networkManager->post(asyncRequest, body);
    reply = posted;
    const QUrl from = request.url();
    connect(posted, &QNetworkReply::redirected, posted, [posted, from](const QUrl &target) {
        if (SyncRequest::isAllowedRedirect(from, target, false))
            emit posted->redirectAllowed();
        else
            posted->abort();
    });
    connect(posted, &QNetworkReply::finished, this, &Private::postMessageFinished);
}

void GAnalytics::Private::postMessageFinished()
{
    auto *finished = qobject_cast<QNetworkReply *>(sender());
    if (!finished)
        return;
    if (finished == reply)
        reply = nullptr;
    const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    finished->deleteLater();
    if (status < 200 || status > 299) {
        // The head stays queued; the restarted timer tries it again after one interval.
        setIsSending(false);
        return;
    }
    logMessage(GAnalytics::Debug, QStringLiteral("Message sent"));
    if (!messageQueue.isEmpty())
        messageQueue.dequeue();
    emit postNextMessage();
}

GAnalytics::GAnalytics(QObject *parent) : QObject(parent), d(new Private(this)) {}

GAnalytics::GAnalytics(const QString &trackingID, QObject *parent) : QObject(parent), d(new Private(this))
{
    setTrackingID(trackingID);
}

GAnalytics::~GAnalytics()
{
    delete d;
}

GAnalytics::LogLevel GAnalytics::logLevel() const
{
    return d->logLevel;
}

void GAnalytics::setLogLevel(LogLevel logLevel)
{
    if (d->logLevel == logLevel)
        return;
    d->logLevel = logLevel;
    emit logLevelChanged();
}

QString GAnalytics::viewportSize() const
{
    return d->viewportSize;
}

void GAnalytics::setViewportSize(const QString &viewportSize)
{
    if (d->viewportSize == viewportSize)
        return;
    d->viewportSize = viewportSize;
    emit viewportSizeChanged();
}

QString GAnalytics::language() const
{
    return d->language;
}

void GAnalytics::setLanguage(const QString &language)
{
    if (d->language == language)
        return;
    d->language = language;
    emit languageChanged();
}

QString GAnalytics::trackingID() const
{
    return d->trackingID;
}

void GAnalytics::setTrackingID(const QString &trackingID)
{
    if (d->trackingID == trackingID)
        return;
    d->trackingID = trackingID;
    emit trackingIDChanged();
}

int GAnalytics::sendInterval() const
{
    return d->timer.interval();
}

void GAnalytics::setSendInterval(int milliseconds)
{
    if (d->timer.interval() == milliseconds)
        return;
    d->timer.setInterval(milliseconds);
    emit sendIntervalChanged();
}

bool GAnalytics::isSending() const
{
    return d->isSending;
}

QString GAnalytics::clientID() const
{
    return d->clientID;
}

QString GAnalytics::userID() const
{
    return d->userID;
}

void GAnalytics::setUserID(const QString &userID)
{
    d->userID = userID;
    UserDefault::setGAnalyticsUserId(userID);
}

void GAnalytics::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    if (d->networkManager == manager)
        return;
    if (d->networkManager && (d->networkManager->parent() == this || d->networkManager->parent() == d))
        d->networkManager->deleteLater();
    d->networkManager = manager;
}

QNetworkAccessManager *GAnalytics::networkAccessManager() const
{
    return d->networkManager;
}

void GAnalytics::startSending()
{
    if (!d->isSending)
        emit d->postNextMessage();
}

void GAnalytics::startSendingNow()
{
    emit d->postNextMessage();
}

void GAnalytics::classBegin()
{
    if (QQmlContext *context = QQmlEngine::contextForObject(this)) {
        if (QQmlEngine *engine = context->engine())
            setNetworkAccessManager(engine->networkAccessManager());
    }
}

void GAnalytics::componentComplete() {}

void GAnalytics::sendScreenView(const QString &screenName, const QVariantMap &customValues)
{
    QUrlQuery query = d->buildBaseQuery(QStringLiteral("screenview"));
    query.addQueryItem(QStringLiteral("cd"), screenName);
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    d->appendCustomValues(query, customValues);
    d->enqueue(query);
    d->logMessage(Info, QStringLiteral("ScreenView: %1").arg(screenName));
}

void GAnalytics::sendAppView(const QString &screenName, const QVariantMap &customValues)
{
    sendScreenView(screenName, customValues);
}

void GAnalytics::sendEvent(const QString &category, const QString &action, const QString &label,
                           const QVariant &value, const QVariantMap &customValues)
{
    QUrlQuery query = d->buildBaseQuery(QStringLiteral("event"));
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    query.addQueryItem(QStringLiteral("ec"), category);
    query.addQueryItem(QStringLiteral("ea"), action);
    if (!label.isEmpty())
        query.addQueryItem(QStringLiteral("el"), label);
    if (value.isValid())
        query.addQueryItem(QStringLiteral("ev"), value.toString());
    d->appendCustomValues(query, customValues);
    d->enqueue(query);
}

void GAnalytics::sendException(const QString &exceptionDescription, bool exceptionFatal,
                               const QVariantMap &customValues)
{
    QUrlQuery query = d->buildBaseQuery(QStringLiteral("exception"));
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    query.addQueryItem(QStringLiteral("exd"), exceptionDescription);
    query.addQueryItem(QStringLiteral("exf"), exceptionFatal ? QStringLiteral("1") : QStringLiteral("0"));
    d->appendCustomValues(query, customValues);
    d->enqueue(query);
}

void GAnalytics::startSession()
{
    sendEvent(QStringLiteral("Session"), QStringLiteral("Start"), QString(), QVariant(),
              {{QStringLiteral("sc"), QStringLiteral("start")}});
}

void GAnalytics::endSession(bool doSync)
{
    sendEvent(QStringLiteral("Session"), QStringLiteral("End"), QString(), QVariant(),
              {{QStringLiteral("sc"), QStringLiteral("end")}});
    d->postMessage(doSync);
}

QDataStream &operator<<(QDataStream &outStream, const GAnalytics &analytics)
{
    QStringList list;
    for (const QueuedMessage &message : analytics.d->messageQueue)
        list << message.postQuery.toString(QUrl::PrettyDecoded)
             << message.time.toString(QLatin1String(kTimeFormat));
    outStream << list;
    return outStream;
}

QDataStream &operator>>(QDataStream &inStream, GAnalytics &analytics)
{
    QStringList list;
    inStream >> list;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        if (list.at(i).isEmpty() || list.at(i + 1).isEmpty())
            break;
        analytics.d->messageQueue.enqueue(
            {QUrlQuery(list.at(i)), QDateTime::fromString(list.at(i + 1), QLatin1String(kTimeFormat))});
    }
    return inStream;
}

#include "GAnalytics.moc"
