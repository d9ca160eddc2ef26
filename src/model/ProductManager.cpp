/*
 * Loads the product catalogue from XML files, sorts the products into groups and the groups into
 * marketing types, and owns all three. Replies to the product update and to the web-view
 * configuration request both arrive in onRequestFinished, which tells them apart by address. When
 * the update is done, finishProductUpdate loads the products while the updater still holds its
 * data, builds the groups, deletes the updater and only then emits productUpdateFinished. Products
 * and groups point at each other, so groups are taken down before products. The configuration is
 * kept as a map of tiles, which the getters read with a fallback.
 */
#include "model/ProductManager.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/Storable.h"
#include "model/MarketingProductType.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "util/ProductUpdater.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace {

// The leading ":/" names a folder in the Qt resources, which QDir and QFile read like a folder on
// disk.
const char kBuiltInCatalogueFolder[] = ":/products";

// The reference lets the setter and the reader share one string; while it is empty, the built-in
// folder applies.
QString &catalogueFolderOverride()
{
    static QString folder;
    return folder;
}

// Empty until a factory is set, which createProjectWidget tests. It lives outside the manager, so
// resetForTesting leaves it in place.
ProductManager::ProjectWidgetFactory &projectWidgetFactory()
{
    static ProductManager::ProjectWidgetFactory factory;
    return factory;
}

// While this is empty, startProductUpdate creates a plain ProductUpdater.
ProductManager::UpdaterFactory &updaterFactory()
{
    static ProductManager::UpdaterFactory factory;
    return factory;
}

// Products of these kinds can stand behind a Book with the same theme pack key; see
// themePackBaseProduct.
bool isThemePackSharingType(Product::ProductType type)
{
    return type == Product::ProductType::RealPhoto || type == Product::ProductType::RealPhotoPlus ||
           type == Product::ProductType::FlatBook || type == Product::ProductType::FlatBookPlus;
}

} // namespace

// Created on the first call and never deleted, so its destructor does not run at program exit.
ProductManager *ProductManager::instance()
{
    static ProductManager *const manager = new ProductManager();
    return manager;
}

ProductManager::ProductManager() : mNetworkManager(new QNetworkAccessManager(this))
{
    mNetworkManager->setObjectName(QStringLiteral("ProductManager"));
    // A finished reply stays alive until a handler calls deleteLater, so each path that ends with
    // a reply has to see to it.
    mNetworkManager->setAutoDeleteReplies(false);
    connect(mNetworkManager, &QNetworkAccessManager::finished, this, &ProductManager::onRequestFinished);
}

// The network manager is a child object and is deleted after this body, so the reset can still
// abort a running request.
ProductManager::~ProductManager()
{
    resetForTesting();
}

void ProductManager::setProjectWidgetFactory(ProjectWidgetFactory factory)
{
    projectWidgetFactory() = std::move(factory);
}

void ProductManager::startProductUpdate()
{
    // Only one updater exists at a time, because replies are passed to the single mProductUpdater.
    if (mProductUpdater) {
        qWarning() << "ProductManager::startProductUpdate - an update is running already";
        return;
    }
    mProductUpdater = updaterFactory() ? updaterFactory()(this) : new ProductUpdater(this);
    // If the updater is done on return, no reply will come to trigger the finish. The finish is
    // then queued rather than called, so that it runs after this method has returned to its
    // caller.
    mProductUpdater->start();
    // An update that could send no request is done at once; the catalogue follows as after
    // the last reply.
    if (mProductUpdater->isDone())
        QMetaObject::invokeMethod(this, &ProductManager::finishProductUpdate, Qt::QueuedConnection);
}

void ProductManager::loadWebviewConfig()
{
    if (mWebviewConfigReply) {
        // The member still points at the old reply while abort emits finished, so that reply goes
        // through handleWebviewConfigReply, which deletes it and emits productWebviewConfigLoaded
        // for the dropped request too.
        mWebviewConfigReply->abort();
        mWebviewConfigReply = nullptr;
    }
    QNetworkRequest request{QUrl(webViewConfigUrl())};
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    // Cleared after the old reply has been dealt with, because its handler reads the flag.
    mWebviewConfigOversized = false;
    QNetworkReply *reply = mNetworkManager->get(request);
    mWebviewConfigReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // Progress of a reply that has been replaced, or that is being aborted already, is
        // ignored.
        if (reply != mWebviewConfigReply || mWebviewConfigOversized)
            return;
        // The total is -1 when the server does not announce a size, so the bytes received are
        // tested as well. Stopping here keeps a huge answer from being collected in memory.
        if (received > MaximumWebviewConfigBytes || total > MaximumWebviewConfigBytes) {
            // Set before abort, because abort leads into handleWebviewConfigReply, which would
            // otherwise report a plain network error.
            mWebviewConfigOversized = true;
            reply->abort();
        }
    });
}

void ProductManager::onRequestFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Tested first, because the configuration may arrive while an update is running and must not
    // be handed to the updater.
    if (reply == mWebviewConfigReply) {
        handleWebviewConfigReply(reply);
        return;
    }
    if (!mProductUpdater) {
        // A reply of an update that has finished, or of a request that is not ours.
        reply->deleteLater();
        return;
    }
    // A false answer means that the update is still waiting for more; the true one, for the last
    // reply, leads to the finish.
    if (!mProductUpdater->handleReply(reply))
        return;
    finishProductUpdate();
}

void ProductManager::finishProductUpdate()
{
    // A queued call can arrive after resetForTesting has deleted the updater.
    if (!mProductUpdater)
        return;
    // Must run before the updater is deleted, since it takes the updated files and prices from it.
    loadProducts();
    buildGroups();
    delete mProductUpdater;
    mProductUpdater = nullptr;
    // Emitted last, so a slot finds the new groups and can start another update.
    emit productUpdateFinished();
}

void ProductManager::handleWebviewConfigReply(QNetworkReply *reply)
{
    // Cleared before the signal below, so a slot that calls loadWebviewConfig again does not abort
    // this finished reply. On any failure the previous configuration stays in force.
    mWebviewConfigReply = nullptr;
    if (mWebviewConfigOversized) {
        qWarning() << "ProductManager::onRequestFinished - the web-view configuration is larger than"
                   << MaximumWebviewConfigBytes << "bytes and is not read";
    } else if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote()
            << "ProductManager::onRequestFinished - the web-view configuration could not be read:"
            << reply->errorString();
    } else {
        // One byte more than the limit is requested, so an answer of exactly the limit can be told
        // from a longer one.
        const QByteArray data = reply->read(MaximumWebviewConfigBytes + 1);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        // Tested before the parse error: a cut-off document usually fails to parse too, and its
        // size is the real cause. A valid document whose top level is not an object empties the
        // configuration.
        if (data.size() > MaximumWebviewConfigBytes)
            qWarning() << "ProductManager::onRequestFinished - the web-view configuration is larger than"
                       << MaximumWebviewConfigBytes << "bytes and is not read";
        else if (error.error != QJsonParseError::NoError)
            qWarning().noquote()
                << "ProductManager::onRequestFinished - the web-view configuration is not JSON:"
                << error.errorString() << "at offset" << error.offset;
        else
            mWebviewConfig = document.isObject() ? document.object().toVariantMap() : QVariantMap();
    }
    reply->deleteLater();
    // Emitted after success and failure alike, so receivers must not take it as proof of new
    // values.
    emit productWebviewConfigLoaded();
}

// On failure the result is null and *error, which must not be null, holds the reason; on success
// *error is left alone. The caller owns the product.
Product *ProductManager::createProduct(const QByteArray &data, const QString &fileName, QString *error)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!Storable::parseDocument(data, &document, &message, &line, &column)) {
        *error = QStringLiteral("%1 at line %2 column %3").arg(message).arg(line).arg(column);
        return nullptr;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("product")) {
        *error = QStringLiteral("the document element is \"%1\", not \"product\"").arg(root.tagName());
        return nullptr;
    }
    // baseName ends at the first dot: "book.a4.xml" gives "book".
    return new Product(root, QFileInfo(fileName).baseName());
}

QString ProductManager::catalogueFolder()
{
    return catalogueFolderOverride().isEmpty() ? QString::fromLatin1(kBuiltInCatalogueFolder)
                                               : catalogueFolderOverride();
}

void ProductManager::loadProducts()
{
    // The catalogue is filled once. A later update finds it loaded, so the products stay as they
    // are and only the groups are built anew.
    if (!mProducts.isEmpty()) {
        qWarning() << "ProductManager::loadProducts - the catalogue is loaded already";
        return;
    }
    const QString folder = catalogueFolder();
    // Only files of this folder are visited, so an update can replace a product's file but not add
    // a product. The listing order matters only for equal sort numbers.
    const QStringList fileNames =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Unsorted);

    for (const QString &fileName : fileNames) {
        Product *product = nullptr;
        QString error;
        // Empty without an updater; an empty result sends the loop to the built-in file.
        const QByteArray updateData = mProductUpdater ? mProductUpdater->fileData(fileName) : QByteArray();
        if (!updateData.isEmpty()) {
            product = createProduct(updateData, fileName, &error);
            // A damaged update file must not take the product away: the built-in file stands in.
            if (!product)
                qWarning().noquote() << "error creating product from the product update file" << fileName
                                     << ":" << error << "- the built-in file is used";
        }
        if (!product) {
            QFile file(folder + QLatin1Char('/') + fileName);
            const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            // A file that cannot be opened and an empty one are treated alike: this product is
            // left out and the loop goes on.
            if (data.isEmpty()) {
                qDebug().noquote() << "can not load product" << fileName;
                continue;
            }
            product = createProduct(data, fileName, &error);
            if (!product) {
                qWarning().noquote() << "error creating product" << fileName << ":" << error;
                continue;
            }
        }
        if (mProductUpdater) {
            // Prices are looked up by product id, not by file name, and apply to a product from
            // either source. The product is kept even if its price update fails in part.
            const PriceUpdate update = mProductUpdater->priceUpdate(product->productId());
            if (update.isValid() && !product->applyPriceUpdate(update))
                qDebug().noquote() << "ProductManager::loadProducts - the price update of"
                                   << product->productId() << "was not applied in full";
        }
        mProducts.append(product);
    }
    std::stable_sort(mProducts.begin(), mProducts.end(),
                     [](const Product *a, const Product *b) { return a->sortNumber() < b->sortNumber(); });
}

// The products survive, so their group pointers are cleared before the groups go. Marketing types
// refer to groups and are therefore deleted ahead of them.
void ProductManager::deleteGroups()
{
    for (Product *product : std::as_const(mProducts))
        product->setProductGroup(nullptr);
    qDeleteAll(mMarketingTypes);
    mMarketingTypes.clear();
    qDeleteAll(mProductGroups);
    mProductGroups.clear();
}

void ProductManager::buildGroups()
{
    deleteGroups();

    QHash<QString, QList<Product *>> productsByGroup;
    // Records the names in the order of first appearance, because a QHash has no dependable order.
    // Together with the stable sort this fixes the order of groups with equal sort numbers.
    QStringList groupNames;
    for (Product *product : std::as_const(mProducts)) {
        const QString name = product->group();
        if (!productsByGroup.contains(name))
            groupNames.append(name);
        productsByGroup[name].append(product);
    }
    // The group sorts its products itself.
    for (const QString &name : std::as_const(groupNames))
        mProductGroups.append(new ProductGroup(name, productsByGroup.value(name)));
    // Groups of all marketing types are sorted in one list, so "premium" and "photoCard", both 1,
    // keep their order of appearance. Each type later receives its groups in sorted order.
    std::stable_sort(
        mProductGroups.begin(), mProductGroups.end(),
        [](const ProductGroup *a, const ProductGroup *b) { return a->sortNumber() < b->sortNumber(); });
    for (ProductGroup *group : std::as_const(mProductGroups)) {
        const QList<Product *> products = group->products();
        for (Product *product : products)
            product->setProductGroup(group);
    }

    QHash<QString, QList<ProductGroup *>> groupsByType;
    QStringList typeNames;
    for (ProductGroup *group : std::as_const(mProductGroups)) {
        // Such a group stays in mProductGroups and its products keep pointing at it, but no
        // marketing type shows it. Empty groups leave here too, which keeps constFirst below
        // valid.
        if (group->allProductsDisabled())
            continue;
        // The product with the lowest sort number decides for the whole group; the others are not
        // asked.
        const QString type = group->products().constFirst()->marketingType();
        if (!groupsByType.contains(type))
            typeNames.append(type);
        groupsByType[type].append(group);
    }
    for (const QString &name : std::as_const(typeNames))
        mMarketingTypes.append(new MarketingProductType(name, groupsByType.value(name)));
    std::stable_sort(mMarketingTypes.begin(), mMarketingTypes.end(),
                     [](const MarketingProductType *a, const MarketingProductType *b) {
                         return a->sortNumber() < b->sortNumber();
                     });
}

// Letter case is ignored. The manager keeps ownership of the result, which is null for an unknown
// id.
Product *ProductManager::product(const QString &id) const
{
    const QString wanted = id.toLower();
    for (Product *product : mProducts) {
        if (product->productId().toLower() == wanted)
            return product;
    }
    qDebug().noquote() << "no Product found for id :" << id;
    return nullptr;
}

// Finds the Book that shares the theme pack key, the one with the lowest sort number if there are
// several. Other kinds, null and products without such a Book come back unchanged.
Product *ProductManager::themePackBaseProduct(Product *product) const
{
    if (!product || !isThemePackSharingType(product->productType()))
        return product;
    const QString key = product->themePackKey();
    for (Product *candidate : mProducts) {
        if (candidate->productType() == Product::ProductType::Book && candidate->themePackKey() == key)
            return candidate;
    }
    return product;
}

bool ProductManager::hasThemePackKey(const QString &key) const
{
    return std::any_of(mProducts.cbegin(), mProducts.cend(),
                       [&key](const Product *product) { return product->themePackKey() == key; });
}

// The result is null until a factory has been set, so callers must be ready for that.
QWidget *ProductManager::createProjectWidget(Project *project) const
{
    if (!projectWidgetFactory()) {
        qWarning() << "ProductManager::createProjectWidget - no editor page is registered";
        return nullptr;
    }
    return projectWidgetFactory()(project);
}

QVariant ProductManager::webviewConfigValue(const QString &tileId, const QString &key) const
{
    const QVariant tile = mWebviewConfig.value(tileId);
    if (!tile.isValid() || tile.isNull())
        return QVariant();
    // A tile that is not a JSON object converts to an empty map, so the result is an invalid
    // QVariant, as for a missing key.
    return tile.toMap().value(key);
}

bool ProductManager::hasWebviewConfigValue(const QString &tileId, const QString &key) const
{
    const QVariant value = webviewConfigValue(tileId, key);
    // A JSON null arrives as a valid QVariant that is null, so isValid alone would count it as a
    // value.
    return value.isValid() && !value.isNull();
}

// A missing value, a JSON null and an empty text all give the fallback, so the configuration
// cannot blank out a text that has one.
QString ProductManager::webviewText(const QString &tileId, const char *key, const char *fallback) const
{
    const QString name = QString::fromLatin1(key);
    if (hasWebviewConfigValue(tileId, name)) {
        const QString text = webviewConfigValue(tileId, name).toString();
        if (!text.isEmpty())
            return text;
    }
    return QString::fromLatin1(fallback);
}

// Numbers and texts are accepted besides true and false: 1 is true, while the texts "0" and
// "false" are false and other non-empty texts true. Objects and arrays have no text form and give
// false.
bool ProductManager::webviewBool(const QString &tileId, const char *key) const
{
    const QString name = QString::fromLatin1(key);
    if (!hasWebviewConfigValue(tileId, name))
        return false;
    const QVariant value = webviewConfigValue(tileId, name);
    if (value.toString().isEmpty() || !value.canConvert<bool>())
        return false;
    return value.toBool();
}

// This getter and those below read one key of the tile's object; the literal is used until a
// configuration with that key has been loaded.
QString ProductManager::backgroundColor(const QString &tileId) const
{
    return webviewText(tileId, "backgroundColor", "#ffffff");
}
QString ProductManager::headerTextColor(const QString &tileId) const
{
    return webviewText(tileId, "headerTextColor", "#FF6014");
}
QString ProductManager::descTextColor(const QString &tileId) const
{
    return webviewText(tileId, "descTextColor", "#333333");
}
QString ProductManager::priceTextColor(const QString &tileId) const
{
    return webviewText(tileId, "priceTextColor", "#333333");
}
// The size is a text with its unit, not a number.
QString ProductManager::priceTextSize(const QString &tileId) const
{
    return webviewText(tileId, "priceTextSize", "14px");
}
QString ProductManager::discountText(const QString &tileId) const
{
    return webviewText(tileId, "discountText", "");
}
QString ProductManager::imageUrl(const QString &tileId) const
{
    return webviewText(tileId, "imageUrl", "");
}
// The flags are false for an unknown tile, so nothing is bold or marked as new without a
// configuration.
bool ProductManager::headerTextBold(const QString &tileId) const
{
    return webviewBool(tileId, "headerTextBold");
}
bool ProductManager::priceTextBold(const QString &tileId) const
{
    return webviewBool(tileId, "priceTextBold");
}
bool ProductManager::descTextBold(const QString &tileId) const
{
    return webviewBool(tileId, "descTextBold");
}
bool ProductManager::showNewIndicator(const QString &tileId) const
{
    return webviewBool(tileId, "showNewIndicator");
}
bool ProductManager::showNewIndicatorPulsing(const QString &tileId) const
{
    return webviewBool(tileId, "showNewIndicatorPulsing");
}

// The numbers sit in the same map under the entry "marketingTypeSorting", keyed by type name. -1
// means that there is no entry; a value that is not a number gives 0.
int ProductManager::marketingTypeSorting(const QString &name) const
{
    const QVariant value = webviewConfigValue(QStringLiteral("marketingTypeSorting"), name);
    if (!value.isValid() || value.isNull())
        return -1;
    return value.toInt();
}

// Takes effect at the next loadProducts; products already loaded stay.
void ProductManager::setCatalogueFolderForTesting(const QString &folder)
{
    catalogueFolderOverride() = folder;
}

void ProductManager::setUpdaterFactoryForTesting(UpdaterFactory factory)
{
    updaterFactory() = std::move(factory);
}

// The manager takes ownership, and resetForTesting deletes the products. Groups are not built
// here, and loadProducts refuses to run while the list is not empty.
void ProductManager::adoptProductsForTesting(const QList<Product *> &products)
{
    mProducts.append(products);
    std::stable_sort(mProducts.begin(), mProducts.end(),
                     [](const Product *a, const Product *b) { return a->sortNumber() < b->sortNumber(); });
}

void ProductManager::resetForTesting()
{
    // Must come before the products are deleted, because it writes to each of them.
    deleteGroups();
    qDeleteAll(mProducts);
    mProducts.clear();
    delete mProductUpdater;
    mProductUpdater = nullptr;
    if (mWebviewConfigReply) {
        QNetworkReply *reply = mWebviewConfigReply;
        // Cleared before abort, so the finished signal does not reach handleWebviewConfigReply and
        // no productWebviewConfigLoaded is emitted. The updater is gone by now, so
        // onRequestFinished merely schedules the deletion, and scheduling it twice does no harm.
        mWebviewConfigReply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    mWebviewConfig.clear();
}
