// The product catalogue: runs the start-up product update, then loads the built-in catalogue
// files (an update's file of the same name wins), applies the price records, sorts the products
// and builds the product groups and marketing types. Afterwards it answers lookups, and it reads
// the web-view configuration that styles the start screen's tiles.
//
// Everything runs on the GUI thread. The products, groups and marketing types live as long as
// the manager, which is never destroyed; everyone else holds plain pointers.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class MarketingProductType;
class Product;
class ProductGroup;
class ProductUpdater;
class Project;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

class ProductManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use, on the GUI thread.
    static ProductManager *instance();

    // The editor page of a project, registered by the widget kit.
    using ProjectWidgetFactory = std::function<QWidget *(Project *project)>;
    static void setProjectWidgetFactory(ProjectWidgetFactory factory);

    // The largest web-view configuration that is read; a larger one counts as unreadable.
    static constexpr qint64 MaximumWebviewConfigBytes = 1024 * 1024;

    // Starts the online product update; `productUpdateFinished` follows once both of its
    // replies have arrived and the catalogue is built. Called once during start-up.
    void startProductUpdate();
    // Requests the web-view configuration; `productWebviewConfigLoaded` follows once, whether it
    // could be read or not.
    void loadWebviewConfig();

    // The loaded products by sort number, the groups by group sort number and the marketing
    // types by marketing sort number; empty until the update has finished.
    QList<Product *> products() const { return mProducts; }
    QList<ProductGroup *> productGroups() const { return mProductGroups; }
    QList<MarketingProductType *> marketingTypes() const { return mMarketingTypes; }

    // The product whose id equals `id` ignoring case; null (logged) when there is none.
    Product *product(const QString &id) const;
    // For real-photo and flat books: the first hard-cover book with the same theme-pack key;
    // otherwise, and when there is none, `product` itself.
    Product *themePackBaseProduct(Product *product) const;
    // True when some product has exactly this theme-pack key.
    bool hasThemePackKey(const QString &key) const;
    // A new editor page for `project`, without parent (the caller owns it); null (logged) when
    // the widget kit has registered no factory.
    QWidget *createProjectWidget(Project *project) const;

    // The start-up steps once the update is complete: reading the catalogue files, and building
    // the groups and marketing types from the loaded products.
    void loadProducts();
    void buildGroups();
    // The folder of the built-in catalogue files (":/products", or the test folder).
    static QString catalogueFolder();

    // Web-view configuration: the value of `key` in the object of `tileId`; invalid when either
    // is missing.
    QVariant webviewConfigValue(const QString &tileId, const QString &key) const;
    bool hasWebviewConfigValue(const QString &tileId, const QString &key) const;
    QString backgroundColor(const QString &tileId) const;
    QString headerTextColor(const QString &tileId) const;
    QString descTextColor(const QString &tileId) const;
    QString priceTextColor(const QString &tileId) const;
    QString priceTextSize(const QString &tileId) const;
    QString discountText(const QString &tileId) const;
    QString imageUrl(const QString &tileId) const;
    bool headerTextBold(const QString &tileId) const;
    bool priceTextBold(const QString &tileId) const;
    bool descTextBold(const QString &tileId) const;
    bool showNewIndicator(const QString &tileId) const;
    bool showNewIndicatorPulsing(const QString &tileId) const;
    // The start screen's position of a marketing type; -1 when the configuration gives none,
    // 0 for a value that is not a number.
    int marketingTypeSorting(const QString &name) const;

    // Tests: the folder read instead of ":/products" (empty: the built-in folder again), the
    // updater that `startProductUpdate` creates (null: the real one), products to group without
    // loading (adopted), and the empty state of a new manager.
    static void setCatalogueFolderForTesting(const QString &folder);
    using UpdaterFactory = std::function<ProductUpdater *(QObject *owner)>;
    static void setUpdaterFactoryForTesting(UpdaterFactory factory);
    void adoptProductsForTesting(const QList<Product *> &products);
    void resetForTesting();

signals:
    void productUpdateFinished();
    void productWebviewConfigLoaded();

public slots:
    // Every finished reply of the manager's own network access manager and of the updater's.
    void onRequestFinished(QNetworkReply *reply);

private:
    ProductManager();
    ~ProductManager() override;

    // The product read from one file's bytes; null when they do not hold a catalogue product,
    // with `error` saying why.
    static Product *createProduct(const QByteArray &data, const QString &fileName, QString *error);
    void handleWebviewConfigReply(QNetworkReply *reply);
    // Loads the catalogue with the finished update's files and prices, deletes the updater and
    // emits `productUpdateFinished`.
    void finishProductUpdate();
    QString webviewText(const QString &tileId, const char *key, const char *fallback) const;
    bool webviewBool(const QString &tileId, const char *key) const;
    void deleteGroups();

    QList<Product *> mProducts;
    QList<ProductGroup *> mProductGroups;
    QList<MarketingProductType *> mMarketingTypes;
    ProductUpdater *mProductUpdater = nullptr;
    QNetworkAccessManager *mNetworkManager = nullptr;
    QPointer<QNetworkReply> mWebviewConfigReply;
    bool mWebviewConfigOversized = false;
    QVariantMap mWebviewConfig;
};
