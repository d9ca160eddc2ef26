// One entry of the application's cart: a rendered project waiting to be uploaded and ordered. It
// knows the product and the chosen options, the quantity and title, the order files and thumbnail
// the render job wrote into the cart folder with one upload record each, the shop's project id,
// usage statistics and the facts of the moment it was put into the cart.
//
// Properties are plain fields with one setter each; changing one emits and saves nothing (the cart
// saves its whole file when it decides to). In the cart file an entry is an element "item".
#pragma once

#include "core/Storable.h"
#include "model/AttributeValue.h"
#include "model/Price.h"
#include "model/ProductAttributeKey.h"
#include "util/DataTypes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class CartItemFile;
class CartItemWidget;
class CartOrder;
class Product;

class CartItem : public QObject, public Storable
{
    Q_OBJECT

public:
    using Options = QHash<ProductAttributeKey, AttributeValue>;

    // Embossed texts beyond this count are not read from a cart file (the entry reads 0).
    static constexpr int MaximumEmbossingCount = 100;

    // An empty entry: no cart and product, empty texts and lists, counts 0, flags off, an invalid
    // date and no shop price.
    explicit CartItem(QObject *parent = nullptr);
    ~CartItem() override;

    // Setters, in the order of the fields; each only assigns.
    virtual void setCartOrder(CartOrder *cartOrder);
    virtual void setItemId(const QString &itemId);
    virtual void setRemoteProjectId(const QString &id);
    virtual QString title() const;
    virtual void setTitleChanged(bool changed);
    virtual void setProduct(Product *product);
    virtual void setPageCount(quint64 pageCount);
    virtual void setQuantity(quint64 quantity);
    virtual void setProductAttributes(const Options &attributes);
    virtual void setEmbossingCount(int count);
    virtual void setShapeUsed(bool used);
    virtual void setInfoPlacedInCartDate(const QDateTime &date);
    virtual void setInfoPlacedInCartVersion(const QString &version);
    virtual void setInfoPlacedInCartOs(const QString &os);
    virtual void setInfoFileSizeContentPdf(quint64 size);
    virtual void setInfoFileSizeCoverPdf(quint64 size);
    virtual void setInfoUsedThemePack(const QString &name);
    virtual void setInfoAutoEnhancement(bool on);
    virtual void setInfoAutoBrightness(bool on);
    virtual void setEmbossingInfo(const QString &info);
    virtual void setStatisticInfo(const QStringList &statistics);
    virtual void setPdfFiles(const QStringList &paths);
    virtual void setOrdered(bool ordered);

    CartOrder *cartOrder() const { return mCartOrder; }
    QString itemId() const { return mItemId; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    bool titleChanged() const { return mTitleChanged; }
    Product *product() const { return mProduct; }
    quint64 pageCount() const { return mPageCount; }
    quint64 quantity() const { return mQuantity; }
    Options productAttributes() const { return mProductAttributes; }
    int embossingCount() const { return mEmbossingCount; }
    bool shapeUsed() const { return mShapeUsed; }
    QDateTime infoPlacedInCartDate() const { return mInfoPlacedInCartDate; }
    QString infoPlacedInCartVersion() const { return mInfoPlacedInCartVersion; }
    QString infoPlacedInCartOs() const { return mInfoPlacedInCartOs; }
    quint64 infoFileSizeContentPdf() const { return mInfoFileSizeContentPdf; }
    quint64 infoFileSizeCoverPdf() const { return mInfoFileSizeCoverPdf; }
    QString infoUsedThemePack() const { return mInfoUsedThemePack; }
    bool infoAutoEnhancement() const { return mInfoAutoEnhancement; }
    bool infoAutoBrightness() const { return mInfoAutoBrightness; }
    QString embossingInfo() const { return mEmbossingInfo; }
    QStringList statisticInfo() const { return mStatisticInfo; }
    QStringList pdfFiles() const { return mPdfFiles; }
    bool ordered() const { return mOrdered; }
    std::optional<double> shopPrice() const { return mShopPrice; }

    // The customer's edit of the title: sets the title and marks it changed.
    void setTitle(const QString &title);
    // The unit price the shop reported.
    void setShopPrice(double price);
    // The title as the shop gets it: every run of "<", ">", "{", "}" and "." becomes one "-".
    QString shopTitle() const;
    // The chosen option of an attribute: the entry's selection when it has entries, else the
    // product's default option (an empty value without product).
    AttributeValue attributeValue(ProductAttributeKey key) const;
    // One copy: the shop's price when there is one and `forceLocal` is off, else the catalogue
    // price for the page count and quantity with the add-ons of every chosen option and the
    // embossing boxes. 0 without product.
    Price unitPrice(bool forceLocal) const;
    // `quantity` times the unit amount, the same amount in every currency.
    Price totalPrice(bool forceLocal) const;
    // "unit price: %1".
    QString unitPriceText(bool forceLocal) const;
    // <cart folder>/<itemId>.png
    QString thumbnailPath() const;
    // Rebuilds the path list (the order files for the product's suffixes, then the thumbnail) and,
    // on the first call, the upload records, measured. Order files written as ".pdf" are moved to
    // ".vmo". Nothing for an empty or unsafe id or without product.
    void updateFiles();
    // Date, version, operating system and the two order file sizes of this moment.
    void fillPlacedInCartInfo();
    // The record of one file, measured; stored in `measured` under the path when the measurement
    // is valid. A file that is missing or empty is logged.
    FileHashInfo pdfInfo(const QString &path, QHash<QString, FileHashInfo> *measured = nullptr) const;
    // The last listed file whose name contains "_content" / "_cover", measured; an empty record
    // when there is none.
    FileHashInfo contentPdfInfo() const;
    FileHashInfo coverPdfInfo() const;
    // A new row of the cart view for this entry, without parent; `editable` shows the trash button
    // and lets the title and the copies be changed.
    CartItemWidget *createWidget(bool editable);
    // The upload records (children of the entry), in the order content, cover, thumbnail.
    QList<CartItemFile *> files() const { return mFiles; }

    // The order payload of the entry: productData with "extra_data" ("clientInfo", "statisticInfo",
    // "productData"). Reads only; empty without product.
    QVariantMap jsonData() const;

    // The shop item record of `quantity` copies of `product` with `pageCount` pages and the chosen
    // `options`: "family", "name", "page_count" (only for products without a fixed sheet count),
    // "quantity", "attributes" (the kind's fixed cart options, then cart key -> cart tag of every
    // chosen option that has both; for the "paper" key of a book also "startPages"; the cover paper
    // tag, when not empty, for the cover paper option; the embossing boxes when `embossingCount` is
    // above 0; the image enhancement choice for products that offer it) and "orvane_price" (two
    // decimals: the product price times its minimum order quantity, plus the options' add-ons; the
    // shop multiplies by "quantity" itself). A pure function of its arguments and the currency.
    static QVariantMap productData(int familyId, const QString &name, int pageCount, int quantity,
                                   const Options &options, const QString &coverPaperTag, int embossingCount,
                                   const Product &product, bool enhancement);

    // The least number of copies the product is sold in (1 when it names none).
    static int minimumOrderQuantity(const Product &product);
    // An id that may name files in the cart folder: letters, digits and "-" only, as the render
    // job's unique ids are.
    static bool isPlainItemId(const QString &itemId);
    // The paths an entry with that id and product may own in the cart folder: the order files of
    // the product's suffixes (".vmo") and the thumbnail.
    static QStringList ownFilePaths(const QString &itemId, const Product *product);

    // The "item" element. Reading rebuilds the option selection from the product (unknown keys
    // ignored, missing or unknown choices take the defaults); an entry whose product the catalogue
    // does not know keeps no options. Upload records that name anything but the entry's own files
    // are dropped, so that updateFiles measures them afresh.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    // The last listed path whose file name contains `namePart`; empty when there is none.
    QString lastListedFile(const QString &namePart) const;
    void readProductAttributes(const QDomElement &element);
    void readFiles(const QDomElement &element, SaveMode mode);
    void readStatistics(const QDomElement &element);
    void dropFiles();

    CartOrder *mCartOrder = nullptr;
    QString mItemId;
    QString mRemoteProjectId;
    QString mTitle;
    bool mTitleChanged = false;
    Product *mProduct = nullptr;
    quint64 mPageCount = 0;
    quint64 mQuantity = 0;
    Options mProductAttributes;
    int mEmbossingCount = 0;
    bool mShapeUsed = false;
    QDateTime mInfoPlacedInCartDate;
    QString mInfoPlacedInCartVersion;
    QString mInfoPlacedInCartOs;
    quint64 mInfoFileSizeContentPdf = 0;
    quint64 mInfoFileSizeCoverPdf = 0;
    QString mInfoUsedThemePack;
    bool mInfoAutoEnhancement = false;
    bool mInfoAutoBrightness = false;
    QString mEmbossingInfo;
    QStringList mStatisticInfo;
    QStringList mPdfFiles;
    bool mOrdered = false;
    std::optional<double> mShopPrice;
    QList<CartItemFile *> mFiles;
};
