// The shop REST client: signed sessions, the token refresh rule and the shop endpoints.
#include "cart/PrestaHandler.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/SingleBackgroundThread.h"
#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/Product.h"
#include "services/SyncRequest.h"
#include "util/LocalisationUtilities.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The maintenance file is a few attributes: a larger body counts as no maintenance.
constexpr qint64 kMaximumMaintenanceBytes = 1024 * 1024;

// The toolkit's "authentication required" error, which a 401 answer produces.
constexpr int kAuthenticationRequired = QNetworkReply::AuthenticationRequiredError;

// The lower-case hexadecimal SHA-256 digest of an empty body.
const char kEmptyBodyDigest[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// An id from a reply as one path segment: every character outside the unreserved set is
// percent-encoded, so "/", "?" and "%" stay inside the segment.
QString pathSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Whether the address's path has a "." or ".." segment, which would move the request to
// another endpoint. Percent-encoding cannot keep such an id inside its segment: the address
// decodes "%2E" back to ".".
bool hasDotSegment(const QUrl &url)
{
    // The fully encoded path keeps an id's "%2F" as it is, so the split cuts only at real slashes.
    // Segments are compared whole: "a..b" passes, ".." does not.
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    return segments.contains(QLatin1String(".")) || segments.contains(QLatin1String(".."));
}

QByteArray indentedJson(const QVariantMap &map)
{
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Indented);
}

// The reply as a JSON object; std::nullopt when it is no JSON document.
std::optional<QJsonObject> parsedObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // An array also parses without an error but gives an empty object here, so a caller then reads
    // default values instead of getting std::nullopt.
    return document.object();
}

QJsonObject dataOf(const QJsonObject &reply)
{
    return reply.value(QLatin1String("data")).toObject();
}

// The upload-information reply as it is logged: the query of "data.url" and the values of
// "data.headers" are signed grants of the storage service, and the daily logs may be archived
// and sent, so they are replaced by "…".
QByteArray maskedUploadInfos(QJsonObject reply)
{
    const QString mask = QStringLiteral("…");
    QJsonObject data = dataOf(reply);
    const QJsonValue url = data.value(QLatin1String("url"));
    if (url.isString()) {
        QString text = url.toString();
        // Only the part after the first "?" is hidden: "a.pdf?sig=1" is logged as "a.pdf?…", which
        // still shows the file that was meant.
        const int query = text.indexOf(QLatin1Char('?'));
        if (query >= 0)
            text = text.left(query + 1) + mask;
        data.insert(QLatin1String("url"), text);
    }
    const QJsonValue headers = data.value(QLatin1String("headers"));
    if (headers.isObject()) {
        QJsonObject masked = headers.toObject();
        for (auto it = masked.begin(); it != masked.end(); ++it)
            it.value() = mask;
        data.insert(QLatin1String("headers"), masked);
    } else if (!headers.isUndefined()) {
        data.insert(QLatin1String("headers"), mask);
    }
    if (reply.contains(QLatin1String("data")))
        reply.insert(QLatin1String("data"), data);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

PrestaHandler::PrestaHandler(QObject *parent)
    : QObject(parent), mNetworkManager(new QNetworkAccessManager(this)), mApiBaseUrl(shopApiBaseUrl())
{
    mNetworkManager->setObjectName(QStringLiteral("PrestaHandler"));
    mNetworkManager->setAutoDeleteReplies(false);
    connect(mNetworkManager, &QNetworkAccessManager::finished, this, &PrestaHandler::onReplyFinished);
}

PrestaHandler::~PrestaHandler()
{
    // A commit or cart check uses this handler until its work returns: the threads go (and wait
    // for it) before the members do.
    qDeleteAll(findChildren<SingleBackgroundThread *>(Qt::FindDirectChildrenOnly));
}

void PrestaHandler::onReplyFinished(QNetworkReply *r)
{
    if (!r)
        return;
    // Only the reply of the latest check is evaluated. A reply replaced by a newer
    // checkMaintenance no longer matches and is just deleted.
    if (r == mMaintenanceReply)
        handleMaintenanceReply();
    r->deleteLater();
}

QNetworkRequest PrestaHandler::authorize(const QString &url) const
{
    QNetworkRequest request{QUrl(url)};
    // The token is read for each request and not kept, so a request repeated after requestSession
    // carries the new one.
    const QString token = UserDefault::instance()->prestaToken();
    request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8());
    return request;
}

// Obtains a new token with a signed POST and stores it in UserDefault, where authorize reads it.
// False means that the request failed or the answer was no JSON; the stored token then stays as it
// was.
bool PrestaHandler::requestSession()
{
    const QUrl url(mApiBaseUrl + QLatin1String("sessions"));
    const QString date =
        Clock::currentDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The text to sign has a fixed order of parts, joined by line feeds; another order or spacing
    // gives another signature. The date part ends in a line feed of its own, so a blank line
    // follows it. The last part is the digest of an empty body and fits only because the POST
    // below sends none.
    const QStringList parts = {QStringLiteral("POST"),
                               url.path(QUrl::FullyEncoded),
                               QString(),
                               QStringLiteral("x-date:") + date + QLatin1Char('\n'),
                               QStringLiteral("x-date"),
                               QLatin1String(kEmptyBodyDigest)};
    const InstallationConfig &config = InstallationConfig::instance();
    const QByteArray signature =
        QMessageAuthenticationCode::hash(parts.join(QLatin1Char('\n')).toUtf8(),
                                         config.shopSigningSecret().toUtf8(), QCryptographicHash::Sha256)
            .toBase64();
    const QString authorization =
        QStringLiteral("Signature ApiKey=\"%1\", Algorithm=\"hmac-sha256\", SignedHeaders=\"x-date\", "
                       "Signature=\"%2\"")
            .arg(config.shopApiKeyId(), QString::fromLatin1(signature));

    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("X-Authorization"), authorization.toUtf8());
    // The header repeats the very string that was signed. Reading the clock a second time could
    // give the next second, which would not match the signature.
    request.setRawHeader(QByteArrayLiteral("X-Date"), date.toUtf8());

    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncPost(request, QByteArray(), &errorCode, &errorText);
    if (errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Got error from API ") + QString::fromUtf8(body);
        qInfo().noquote() << QStringLiteral("PrestaHandler: Got error from API ") + errorText;
        return false;
    }
    const std::optional<QJsonObject> reply = parsedObject(body);
    if (!reply) {
        qInfo().noquote() << "PrestaHandler: Cannot parse reponse from POST sessions";
        return false;
    }
    UserDefault::instance()->setPrestaToken(dataOf(*reply).value(QLatin1String("token")).toString());
    qInfo().noquote() << "PrestaHandler: Creating new Presta Token successfull...";
    return true;
}

// Sends one authorised request below the API base address and returns the body with the error code
// and text; code 0 means success. A null `json` gives neither a body nor a content type. The token
// rule is not applied here: callers pass the answer to refreshed(), or handle a 401 themselves as
// fetchCart does.
PrestaHandler::Answer PrestaHandler::send(Method method, const QString &path, const QVariantMap *json) const
{
    QNetworkRequest request = authorize(mApiBaseUrl + path);
    Answer answer;
    if (hasDotSegment(request.url())) {
        // This code is neither zero nor the authentication error, so callers report a plain
        // failure and do not renew the token.
        answer.errorCode = QNetworkReply::ProtocolUnknownError;
        answer.errorText = QStringLiteral("An id of the shop is no path segment: nothing was sent");
        return answer;
    }
    QByteArray body;
    if (json) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        body = indentedJson(*json);
    }
    switch (method) {
    case Method::Get:
        answer.body = syncGet(request, &answer.errorCode, &answer.errorText);
        break;
    case Method::Post:
        answer.body = syncPost(request, body, &answer.errorCode, &answer.errorText);
        break;
    case Method::Put:
        answer.body = syncPut(request, body, &answer.errorCode, &answer.errorText);
        break;
    case Method::Patch:
        answer.body = syncPatch(request, body, &answer.errorCode, &answer.errorText);
        break;
    case Method::Delete:
        answer.body = syncDelete(request, &answer.errorCode, &answer.errorText);
        break;
    }
    return answer;
}

// Decides what a 401 answer leads to. std::nullopt means that the answer was no 401 and the caller
// evaluates it; a value is the final result of the call, be it a failure or the outcome of the
// repeat. Example: a first 401 renews the token and calls `repeat`, which passes isRetry as true;
// a second 401 then returns `failure`, so the recursion ends after one renewal.
template <typename Result>
std::optional<Result> PrestaHandler::refreshed(const Answer &answer, bool isRetry,
                                               const std::function<Result()> &repeat, const Result &failure)
{
    if (answer.errorCode != kAuthenticationRequired)
        return std::nullopt;
    if (isRetry) {
        qInfo().noquote() << "PrestaHandler: Token refresh was not successful";
        return failure;
    }
    if (!requestSession())
        return failure;
    return repeat();
}

// Creates the shop project from the entry's payload and writes its id, ordered flag and price into
// `entry`. These fields are set only after a readable success, so a failed call leaves the entry
// as it was.
bool PrestaHandler::createProject(CartEntry &entry, bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Create Project for ") + entry.productId;
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(indentedJson(entry.payload));
    const Answer answer = send(Method::Post, QStringLiteral("projects"), &entry.payload);
    const std::function<bool()> repeat = [this, &entry] { return createProject(entry, true); };
    // The test asks whether there is a result, not whether it is true: a contained false is
    // returned as the final failure, while std::nullopt goes on to the checks below.
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while creating project ") +
                                 answer.errorText;
        return false;
    }
    qInfo().noquote() << "PrestaHandler: Got Project Infos";
    const std::optional<QJsonObject> reply = parsedObject(answer.body);
    if (!reply) {
        // A creation without a readable answer has no project id to go on with: it fails.
        qInfo().noquote() << "PrestaHandler: Cannot parse response from POST Project";
        return false;
    }
    const QJsonObject data = dataOf(*reply);
    entry.remoteProjectId = data.value(QLatin1String("id")).toString();
    entry.ordered = false;
    entry.shopPrice = data.value(QLatin1String("price")).toDouble();
    return true;
}

// Puts the entry's project into the online cart and creates it first when it has no id. The id of
// a project created here stays in the entry, so the repeat after a token renewal adds that project
// and makes no second one.
bool PrestaHandler::addProjectToCart(CartEntry &entry, bool isRetry)
{
    if (entry.remoteProjectId.isEmpty() && !createProject(entry, isRetry))
        return false;
    qInfo().noquote() << "PrestaHandler: Adding project" << entry.remoteProjectId << "to cart"
                      << entry.cartId;
    const QVariantMap body = {{QStringLiteral("quantity"), QVariant::fromValue<quint64>(entry.quantity)},
                              {QStringLiteral("name"), entry.shopTitle}};
    // Both ids are filled in by one arg() call, which replaces the markers in a single pass. With
    // two calls, an encoded cart id such as "a%2Fb" would bring in a "%2" that the second call
    // takes for its own marker.
    const Answer answer = send(Method::Put,
                               QStringLiteral("carts/%1/projects/%2")
                                   .arg(pathSegment(entry.cartId), pathSegment(entry.remoteProjectId)),
                               &body);
    const std::function<bool()> repeat = [this, &entry] { return addProjectToCart(entry, true); };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while adding project to cart ") +
                                 answer.errorText;
        return false;
    }
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(answer.body);
    return true;
}

bool PrestaHandler::removeProjectFromCart(const QString &cartId, const QString &projectId, bool isRetry)
{
    qInfo().noquote() << "PrestaHandler: Remove project" << projectId << "from cart" << cartId;
    const Answer answer = send(
        Method::Delete,
        QStringLiteral("carts/%1/projects/%2").arg(pathSegment(cartId), pathSegment(projectId)), nullptr);
    const std::function<bool()> repeat = [this, cartId, projectId] {
        return removeProjectFromCart(cartId, projectId, true);
    };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << "PrestaHandler: Error while deleting project" << projectId << "from cart"
                          << cartId << answer.errorText << QString::fromUtf8(answer.body);
        return false;
    }
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(answer.body);
    return true;
}

// Announces a file to the shop and returns the whole reply, with "data" still inside; an empty map
// means failure. `thumbnail` decides the endpoint, the MIME type and the extension together: base
// name "book" gives "book.png" at "/thumbnails" or "book.pdf" at "/files".
QVariantMap PrestaHandler::requestUploadInfos(const QString &projectId, const QString &checksum, qint64 size,
                                              bool thumbnail, const QString &baseName, bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Get Upload Infos for Project ") + projectId
                      << checksum << size;
    const QVariantMap body = {
        {QStringLiteral("checksum"), checksum},
        {QStringLiteral("size"), QVariant::fromValue<qint64>(size)},
        {QStringLiteral("mime_type"),
         thumbnail ? QStringLiteral("image/png") : QStringLiteral("application/pdf")},
        {QStringLiteral("name"), baseName + (thumbnail ? QLatin1String(".png") : QLatin1String(".pdf"))}};
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(indentedJson(body));
    const QString path = QStringLiteral("projects/") + pathSegment(projectId) +
                         (thumbnail ? QLatin1String("/thumbnails") : QLatin1String("/files"));
    const Answer answer = send(Method::Post, path, &body);
    const std::function<QVariantMap()> repeat = [=] {
        return requestUploadInfos(projectId, checksum, size, thumbnail, baseName, true);
    };
    if (const std::optional<QVariantMap> result = refreshed(answer, isRetry, repeat, QVariantMap()))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while getting upload infos ") +
                                 answer.errorText;
        return QVariantMap();
    }
    const std::optional<QJsonObject> reply = parsedObject(answer.body);
    if (!reply) {
        qDebug().noquote() << "PrestaHandler: Got Upload Infos";
        qInfo().noquote() << "PrestaHandler: Cannot parse response from POST CreateFile";
        return QVariantMap();
    }
    qDebug().noquote() << "PrestaHandler: Got Upload Infos" << QString::fromUtf8(maskedUploadInfos(*reply));
    return reply->toVariantMap();
}

// Tells the shop that an upload is complete. A thumbnail is addressed through its project alone,
// so `fileId` then reaches only the log; other files need it as the last path segment.
bool PrestaHandler::markFileUploaded(const QString &projectId, const QString &fileId, bool thumbnail,
                                     bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Mark File as Uploaded ") + projectId << fileId;
    const QVariantMap body = {{QStringLiteral("uploaded"), true}};
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(indentedJson(body));
    const QString path =
        QStringLiteral("projects/") + pathSegment(projectId) +
        (thumbnail ? QStringLiteral("/thumbnails") : QStringLiteral("/files/") + pathSegment(fileId));
    const Answer answer = send(Method::Patch, path, &body);
    const std::function<bool()> repeat = [=] { return markFileUploaded(projectId, fileId, thumbnail, true); };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while marking the file as uploaded ") +
                                 answer.errorText;
        return false;
    }
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(answer.body);
    return true;
}

// The snapshot a commit or cart check works on. The value fields are the worker's; the guarded
// pointers are read only by the GUI-thread steps that apply the results.
struct PrestaHandler::SyncRun
{
    struct FileState
    {
        QString remoteFileId;
        // The shop project the file was recorded for.
        QString remoteProjectId;
    };
    struct Entry
    {
        CartEntry entry;
        QList<FileState> files;
    };

    QString cartId;
    // Entry n belongs to items[n] and files[n] below, and its file f to files[n][f]. The
    // GUI-thread steps find their objects by these indices, so the lists must not be reordered or
    // shortened during a run.
    QList<Entry> entries;

    QPointer<CartOrder> cart;
    QList<QPointer<CartItem>> items;
    QList<QList<QPointer<CartItemFile>>> files;
};

namespace {

const char kApiErrorText[] =
    QT_TRANSLATE_NOOP("PrestaHandler", "An API error accoured. Please try again later");

// An id of a reply as text: strings as they are, numbers in their shortest form.
QString idText(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Whole numbers go through qint64, because QString::number keeps six significant digits of
        // a double: 1234567 would become "1.23457e+06". A missing value ends below as an empty
        // string.
        const double number = value.toDouble();
        return number == double(qint64(number)) ? QString::number(qint64(number)) : QString::number(number);
    }
    return value.toString();
}

// Runs `apply` on the GUI thread, after everything posted before it.
template <typename Apply> void onGuiThread(Apply apply)
{
    // `apply` runs after this call has returned, so it must hold copies or shared pointers and no
    // references to locals of the worker.
    QMetaObject::invokeMethod(qApp, std::move(apply), Qt::QueuedConnection);
}

} // namespace

// Copies what the worker needs out of the live item, so that the network calls need not touch a
// CartItem. An item without a product gets an empty product id, one without a shop price gets 0.
PrestaHandler::CartEntry PrestaHandler::entryOf(const CartItem &item, const QString &cartId)
{
    CartEntry entry;
    entry.itemId = item.itemId();
    entry.productId = item.product() ? item.product()->productId() : QString();
    entry.remoteProjectId = item.remoteProjectId();
    entry.ordered = item.ordered();
    entry.quantity = item.quantity();
    entry.shopTitle = item.shopTitle();
    entry.payload = item.jsonData();
    entry.shopPrice = item.shopPrice().value_or(0.0);
    entry.cartId = cartId;
    return entry;
}

// Runs on the caller's thread before the worker starts, as it reads the live cart. Without a cart
// the run stays empty: no cart id, no entries and a null cart pointer.
std::shared_ptr<PrestaHandler::SyncRun> PrestaHandler::takeSnapshot() const
{
    auto run = std::make_shared<SyncRun>();
    CartOrder *cart = CartManager::instance()->cartOrder();
    if (!cart)
        return run;
    run->cart = cart;
    run->cartId = cart->cartId();
    for (CartItem *item : cart->items()) {
        if (!item)
            continue;
        SyncRun::Entry entry{entryOf(*item, run->cartId), {}};
        QList<QPointer<CartItemFile>> files;
        for (CartItemFile *file : item->files()) {
            entry.files.append({file->remoteFileId(), file->remoteProjectId()});
            files.append(file);
        }
        run->entries.append(entry);
        run->items.append(item);
        run->files.append(files);
    }
    return run;
}

// Compares the local cart with the online one without adding projects, and drops the entries
// already ordered. fetchCart runs on the background thread with `silent` set; without a cart id
// nothing is asked, but the completion still runs and emits its signal.
void PrestaHandler::checkCartItems()
{
    const std::shared_ptr<SyncRun> run = takeSnapshot();
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [this, run] {
            if (!run->cartId.isEmpty())
                fetchCart(run, false, true);
        },
        [this, run] {
            // Every result of the run has been applied before this completion: the entries that
            // the shop reported ordered go now, from the last to the first, with their files.
            if (CartOrder *cart = run->cart) {
                const QList<CartItem *> items = cart->items();
                for (auto it = items.crbegin(); it != items.crend(); ++it)
                    if (*it && (*it)->ordered())
                        cart->removeItem(*it, false);
                // With the id gone, the next commit opens a new online cart instead of reading the
                // one already ordered.
                if (cart->ordered())
                    cart->setCartId(QString());
                cart->save();
            }
            emit checkCartItemsFinished(true, true);
        },
        this);
}

// Starts the run that may create and add projects. The completion is empty because fetchCart ends
// each of its paths in finishSync, which reports the outcome itself.
void PrestaHandler::commitOrder()
{
    const std::shared_ptr<SyncRun> run = takeSnapshot();
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority, [this, run] { fetchCart(run, false, false); }, [] {}, this);
}

// Reads the online cart, or creates one when the run has no cart id, and passes the reply on to
// handleCartReply. `isRetry` is shared by the token renewal and the replacement of an unreadable
// cart, so a run makes at most one second attempt. Example: reading cart "17" fails with a 404,
// the id is cleared and a new cart is posted; if that fails too, the run ends in failure.
void PrestaHandler::fetchCart(const std::shared_ptr<SyncRun> &run, bool isRetry, bool silent)
{
    qInfo().noquote() << "PrestaHandler: Getting Cart Infos";
    if (!silent)
        emit commitOrderStatusChanged(tr("Prepare Uploadlist..."));
    const Answer answer =
        run->cartId.isEmpty()
            ? send(Method::Post, QStringLiteral("carts"), nullptr)
            : send(Method::Get, QStringLiteral("carts/") + pathSegment(run->cartId), nullptr);
    if (answer.errorCode == 0) {
        handleCartReply(run, answer.body, !silent);
        return;
    }
    if (answer.errorCode == kAuthenticationRequired) {
        if (!isRetry && requestSession()) {
            fetchCart(run, true, silent);
            return;
        }
        qInfo().noquote() << "PrestaHandler: Token refresh was not successful";
        finishSync(false, true, tr(kApiErrorText));
        return;
    }
    // A silent check keeps the cart id after an error, so a passing network fault does not make it
    // open a new online cart.
    if (isRetry || silent) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while Getting Cart Infos ") +
                                 SyncRequest::loggableErrorText(answer.errorText);
        finishSync(false, true, answer.errorText);
        return;
    }
    // An online cart that can no longer be read is replaced by a new one, once.
    run->cartId.clear();
    onGuiThread([run] {
        if (run->cart)
            run->cart->setCartId(QString());
    });
    fetchCart(run, true, false);
}

void PrestaHandler::handleCartReply(const std::shared_ptr<SyncRun> &run, const QByteArray &body,
                                    bool showStatus)
{
    qInfo().noquote() << "PrestaHandler: Got Cart Infos";
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(body);
    const std::optional<QJsonObject> reply = parsedObject(body);
    if (!reply) {
        qInfo().noquote() << "PrestaHandler: Cannot parse response from GET Cart";
        finishSync(false, true, tr(kApiErrorText));
        return;
    }
    const QJsonObject data = dataOf(*reply);
    const QString cartId = idText(data.value(QLatin1String("id")));
    const QString url = data.value(QLatin1String("url")).toString();
    const bool ordered = data.value(QLatin1String("ordered")).toBool();
    run->cartId = cartId;
    // addProjectToCart builds its path from the entry's own cart id, so each entry must follow
    // when the cart was created or replaced in this run.
    for (SyncRun::Entry &entry : run->entries)
        entry.entry.cartId = cartId;
    onGuiThread([run, cartId, url, ordered] {
        if (!run->cart)
            return;
        run->cart->setCartId(cartId);
        run->cart->setShopURL(url);
        run->cart->setOrdered(ordered);
        run->cart->save();
    });
    syncProjects(run, data.value(QLatin1String("projects")).toArray(), showStatus);
}

// Brings the local entries and the online projects into line, on the worker thread. It goes
// through the entries, takes over the ordered flag, marks files for a new upload and, in a commit,
// creates and adds projects. After that it removes online projects without a local entry, saves
// the cart and reports. `showStatus` is true for a commit and false for a silent check, and
// decides more than the messages: without it nothing is created or added and no statistics are
// sent.
void PrestaHandler::syncProjects(const std::shared_ptr<SyncRun> &run, const QJsonArray &projects,
                                 bool showStatus)
{
    qInfo().noquote() << "PrestaHandler: Syncing Projects";
    // The online projects, read once: id, ordered flag and the ids of their files.
    struct OnlineProject
    {
        QString id;
        bool ordered = false;
        QSet<QString> fileIds;
    };
    QList<OnlineProject> online;
    online.reserve(projects.size());
    for (const QJsonValue &value : projects) {
        const QJsonObject object = value.toObject();
        OnlineProject project{
            idText(object.value(QLatin1String("id"))), object.value(QLatin1String("ordered")).toBool(), {}};
        for (const QJsonValue &file : object.value(QLatin1String("files")).toArray())
            project.fileIds.insert(idText(file.toObject().value(QLatin1String("id"))));
        online.append(project);
    }

    const int count = int(run->entries.size());
    bool success = true;
    for (int n = 0; n < count; ++n) {
        SyncRun::Entry &entry = run->entries[n];
        CartEntry &e = entry.entry;
        // Stays true when the entry has no project id or the online cart does not list it.
        bool needsNewProject = true;
        QList<int> resetFiles;
        if (!e.remoteProjectId.isEmpty()) {
            for (const OnlineProject &project : std::as_const(online)) {
                if (project.id != e.remoteProjectId)
                    continue;
                e.ordered = project.ordered;
                if (!project.ordered) {
                    // A file recorded for another project (or none) is sent to this one anew.
                    for (int f = 0; f < entry.files.size(); ++f) {
                        SyncRun::FileState &file = entry.files[f];
                        // A file stays as uploaded only if all three conditions hold. Example:
                        // file "5" recorded for project "9" is reset when project "9" lists only
                        // file "4"; a file recorded for project "8" is reset as well.
                        if (!file.remoteFileId.isEmpty() && project.fileIds.contains(file.remoteFileId) &&
                            file.remoteProjectId == project.id)
                            continue;
                        file.remoteFileId.clear();
                        file.remoteProjectId = project.id;
                        resetFiles.append(f);
                    }
                }
                needsNewProject = false;
            }
        }
        {
            // Copies for the posted step: the worker may change `e` further down before the GUI
            // thread gets to it.
            const bool ordered = e.ordered;
            const QString projectId = e.remoteProjectId;
            onGuiThread([run, n, ordered, resetFiles, projectId] {
                if (CartItem *item = run->items.value(n))
                    item->setOrdered(ordered);
                for (const int f : resetFiles) {
                    if (CartItemFile *file = run->files.value(n).value(f)) {
                        file->setRemoteFileId(QString());
                        file->setItemUploaded(false);
                        file->setRemoteProjectId(projectId);
                    }
                }
            });
        }
        if (!e.ordered && showStatus) {
            if (needsNewProject)
                e.remoteProjectId.clear();
            emit commitOrderStatusChanged(tr("Prepare Project %1 of %2...").arg(n + 1).arg(count));
            // Has to be read before addProjectToCart, which fills in the id. Only a creation
            // brings a shop price, so only then is the item's price replaced.
            const bool created = e.remoteProjectId.isEmpty();
            const bool added = addProjectToCart(e, false);
            const QString projectId = e.remoteProjectId;
            const bool ordered = e.ordered;
            const double price = e.shopPrice;
            // A project made for the entry takes its files at once, also when adding it to the
            // cart failed: a later run that finds it online sends them there.
            const bool resetAll = needsNewProject && !projectId.isEmpty();
            if (resetAll)
                for (SyncRun::FileState &file : entry.files) {
                    file.remoteFileId.clear();
                    file.remoteProjectId = projectId;
                }
            // Posted before `added` is tested, so the item learns the id of its new project also
            // when adding it to the cart failed. After a failed creation the id is empty, and the
            // price and the files stay untouched.
            onGuiThread([run, n, projectId, ordered, price, created, resetAll] {
                CartItem *item = run->items.value(n);
                if (!item)
                    return;
                item->setRemoteProjectId(projectId);
                item->setOrdered(ordered);
                if (created && !projectId.isEmpty())
                    item->setShopPrice(price);
                if (!resetAll)
                    return;
                for (CartItemFile *file : run->files.value(n)) {
                    if (!file)
                        continue;
                    file->setItemUploaded(false);
                    file->setRemoteFileId(QString());
                    file->setRemoteProjectId(projectId);
                }
            });
            // The first failure ends the loop. Entries already handled keep their results, and
            // those not reached keep their old project ids, which still protect their online
            // projects in the removal below.
            if (!added) {
                success = false;
                break;
            }
        }
    }

    // Online projects the local cart does not know leave the online cart, unless some order of
    // the cart was already placed. An element without an id names no project.
    QSet<QString> localIds;
    bool anyOrdered = false;
    for (const SyncRun::Entry &entry : std::as_const(run->entries)) {
        localIds.insert(entry.entry.remoteProjectId);
        anyOrdered = anyOrdered || entry.entry.ordered;
    }
    // Online projects "9" and "11" with a single entry for "9" lead to the removal of "11". A
    // failed removal does not change `success`, and `online` is the list from the reply, so
    // projects created in this run are not in it.
    if (!anyOrdered)
        for (const OnlineProject &project : std::as_const(online))
            if (!project.id.isEmpty() && !localIds.contains(project.id))
                removeProjectFromCart(run->cartId, project.id, false);

    qInfo().noquote() << "PrestaHandler: Finished Syncing Projects";
    onGuiThread([run] {
        if (run->cart)
            run->cart->save();
    });
    if (success) {
        if (showStatus)
            postOrderStatistics(*run);
        finishSync(true, false, QString());
    } else {
        finishSync(false, true, tr(kApiErrorText));
    }
}

// Reports the end of a run from the worker by posting the signal to the GUI thread. The step is
// bound to the application object and not to this handler, so it can still be waiting when the
// handler is deleted; the guarded pointer then drops it.
void PrestaHandler::finishSync(bool success, bool showError, const QString &error)
{
    const QPointer<PrestaHandler> self(this);
    onGuiThread([self, success, showError, error] {
        if (self)
            emit self->commitOrderFinished(success, showError, error);
    });
}

// Sends the payloads of all entries as one JSON array. The request is built without authorize(),
// so it carries no shop token, and its outcome is ignored: a failure here does not make the order
// fail.
void PrestaHandler::postOrderStatistics(const SyncRun &run) const
{
    QJsonArray payloads;
    for (const SyncRun::Entry &entry : run.entries)
        payloads.append(QJsonObject::fromVariantMap(entry.entry.payload));
    QNetworkRequest request{QUrl(updateServerBaseUrl() + QLatin1String("order.php"))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    syncPost(request, QJsonDocument(payloads).toJson(QJsonDocument::Indented));
}

void PrestaHandler::validateOrder()
{
    emit validateOrderFinished(true, false, QString());
}

QUrl PrestaHandler::withUtmSource(const QUrl &url)
{
    QUrl result(url);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("utm_source"), QStringLiteral("orvane"));
    result.setQuery(query);
    return result;
}

// Starts an asynchronous check, whose outcome arrives through onReplyFinished and
// handleMaintenanceReply as checkMaintenanceFinished. A second call replaces the reply that is
// waited for, so an earlier one still running gives no signal.
void PrestaHandler::checkMaintenance()
{
    QNetworkRequest request(maintenanceUrl());
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    mMaintenanceTooLarge = false;
    if (!SyncRequest::isAllowedAddress(request.url())) {
        mMaintenanceReply = nullptr;
        // Queued, so that the signal comes after this method has returned, as it does for a real
        // request.
        QMetaObject::invokeMethod(
            this, [this] { emit checkMaintenanceFinished(false, QString()); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply *reply = mNetworkManager->get(request);
    mMaintenanceReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // The limit itself is still accepted: 1048576 bytes pass, one more aborts the download.
        if (received > kMaximumMaintenanceBytes && reply == mMaintenanceReply) {
            // Set before abort(), which can emit finished at once and so run
            // handleMaintenanceReply inside this call.
            mMaintenanceTooLarge = true;
            reply->abort();
        }
    });
}

// Turns the reply into the signal. A network error, a body over the limit or a document that
// cannot be parsed leaves the defaults, which report no maintenance and an empty message.
void PrestaHandler::handleMaintenanceReply()
{
    QNetworkReply *reply = mMaintenanceReply;
    bool active = false;
    QString message;
    QDomDocument document;
    if (reply && reply->error() == QNetworkReply::NoError && !mMaintenanceTooLarge &&
        Storable::parseDocument(reply->readAll(), &document)) {
        const QDomElement element = document.firstChildElement();
        // A missing or empty flag, "0" and "false" mean inactive, whatever their case and outer
        // spaces; other text means active. So " TRUE " is active and "False" is not.
        const QString flag = element.attribute(QStringLiteral("active")).trimmed().toLower();
        active = !element.isNull() && !flag.isEmpty() && flag != QLatin1String("0") &&
                 flag != QLatin1String("false");
        if (active) {
            message = element.attribute(LocalisationUtilities::currentLanguageCode());
            if (message.isEmpty())
                message = element.attribute(QStringLiteral("en"));
        }
    }
    // Forgotten before the signal, so that a receiver may start the next check.
    mMaintenanceReply = nullptr;
    emit checkMaintenanceFinished(active, message);
}
