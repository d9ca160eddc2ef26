// One orderable article of the catalogue, read from its catalogue XML file: identity and texts,
// kind, prices, options with their values, the geometry of its cover and page sheets, page
// counts, magnetic grids and a few flags.
//
// A product is complete after its constructor and read-only afterwards, except that the product
// manager gives it its group and may apply one price update. Products are created without parent
// and live until the process ends; everyone else holds plain pointers.
#pragma once

#include "model/AttributeValue.h"
#include "model/MagneticGridDefinition.h"
#include "model/OrderQuantity.h"
#include "model/Price.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductGroup.h"
#include "model/ScalePrice.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <utility>

class PriceUpdate;
class Sheet;

class Product : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString productId READ productId)
    Q_PROPERTY(Product::ProductType productType READ productType)
    Q_PROPERTY(QString group READ group)
    Q_PROPERTY(QString marketingType READ marketingType)
    Q_PROPERTY(ProductGroup *productGroup READ productGroup)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString description READ description)
    Q_PROPERTY(double sortNumber READ sortNumber)
    Q_PROPERTY(Price basePrice READ basePrice)
    Q_PROPERTY(Price taxValue READ taxValue)
    Q_PROPERTY(double minImageResolution READ minImageResolution)
    Q_PROPERTY(bool useTemplate READ useTemplate)
    Q_PROPERTY(bool useAutoFill READ useAutoFill)
    Q_PROPERTY(bool keepSheetOrder READ keepSheetOrder)
    Q_PROPERTY(bool productDisabled READ productDisabled)
    Q_PROPERTY(QString themePackKey READ themePackKey)
    Q_PROPERTY(QString externProductCode READ externProductCode)
    Q_PROPERTY(int pageCountDefault READ pageCountDefault)
    Q_PROPERTY(int pageCountMin READ pageCountMin)
    Q_PROPERTY(int pageCountMax READ pageCountMax)
    Q_PROPERTY(int pageCountStep READ pageCountStep)
    Q_PROPERTY(Price stepPrice READ stepPrice)
    Q_PROPERTY(OrderQuantity orderQuantity READ orderQuantity)
    Q_PROPERTY(QString pageShapeId READ pageShapeId)
    Q_PROPERTY(QString coverShapeId READ coverShapeId)

public:
    // The kind of a product, read from the catalogue's "type" text. Every kind-dependent rule is
    // written against these values; projects store the product id, never the kind.
    enum class ProductType : qint32
    {
        Unknown = 0,
        Book = 1,
        SoftcoverBook = 2,
        MaterialCoverBook = 3,
        Wired = 4,
        Calendar = 5,
        Booklet = 6,
        RealPhoto = 7,
        Canvas = 8,
        CardFolded = 9,
        RealPhotoPlus = 10,
        Poster = 11,
        Acryl = 12,
        AluDibond = 13,
        Forex = 14,
        Flyer = 15,
        Cup = 16,
        PhotoCard = 17,
        FlatBook = 18,
        FlatBookPlus = 19,
        RealPhotoCalendar = 20,
        Gift = 21,
        Gallery = 22,
        PhotoPrint = 23,
        PhotoPrintWood = 24,
        PhotoStrip = 25,
        MonthlyPlannerCalendar = 26,
        SignatureFlat = 27,
        CubeFlat = 28,
        DeskCalendar = 29,
        FamilyPlannerCalendar = 30,
        AdventCalendar = 31,
        StyleCalendar = 32,
    };
    Q_ENUM(ProductType)

    // Page counts of the catalogue (default, minimum, maximum, step) are read as at most this.
    static constexpr int MaximumPageCount = 1000;

    // Reads `element` (the document element of a catalogue file). `fileBaseName` is the file
    // name without folder up to its first dot; it only names the file in messages.
    Product(const QDomElement &element, const QString &fileBaseName, QObject *parent = nullptr);
    ~Product() override;

    // The kind for a "type" text, compared in lower case; Unknown for any other text.
    static ProductType productTypeFromString(const QString &text);

    virtual QString productId() const;
    virtual ProductType productType() const;
    virtual QString group() const;
    virtual QString marketingType() const;
    virtual ProductGroup *productGroup() const;
    virtual QString title() const;
    virtual QString description() const;
    virtual double sortNumber() const;
    virtual Price basePrice() const;
    virtual Price taxValue() const;
    virtual double minImageResolution() const;
    virtual bool useTemplate() const;
    virtual bool useAutoFill() const;
    virtual bool keepSheetOrder() const;
    virtual bool productDisabled() const;
    virtual QString themePackKey() const;
    virtual QString externProductCode() const;
    virtual int pageCountDefault() const;
    virtual int pageCountMin() const;
    virtual int pageCountMax() const;
    virtual int pageCountStep() const;
    // Price per pageCountStep pages beyond the minimum.
    virtual Price stepPrice() const;
    virtual OrderQuantity orderQuantity() const;
    // Sheet geometry in millimetres; the cover without spine.
    virtual QSizeF pageSize() const;
    virtual QRectF pageCropBox() const;
    virtual QSizeF coverSize() const;
    virtual QRectF coverCropBox() const;
    virtual MagneticGridDefinition coverMagneticGrid() const;
    virtual MagneticGridDefinition pageMagneticGrid() const;
    virtual QString pageShapeId() const;
    virtual QString coverShapeId() const;

    // Set by the product manager when it builds the groups.
    void setProductGroup(ProductGroup *group) { mProductGroup = group; }

    // True for the kinds whose cover is printed apart from the pages.
    bool hasSeparateCover() const { return mHasSeparateCover; }
    // Spine width at the minimum page count, millimetres.
    double baseSpineWidth() const { return mBaseSpineWidth; }
    QList<ScalePrice> scalePrices() const { return mScalePrices; }
    QString fileBaseName() const { return mFileBaseName; }

    // The option keys present, in no defined order.
    QList<ProductAttributeKey> attributeKeys() const;
    // The values of one option in catalogue order; empty when the product has no such option.
    QList<AttributeValue> attributeValues(ProductAttributeKey key) const;
    // The first value of the option whose id is `id` (exact), copied into `value`.
    bool findAttributeValue(ProductAttributeKey key, const QString &id, AttributeValue &value) const;
    // The value chosen for a new project: a check-box value decides at once (checked: itself,
    // else the unchecked value); otherwise the first value marked default after the first
    // value, else the first value; an empty value of `key` when there are none.
    AttributeValue defaultAttributeValue(ProductAttributeKey key) const;
    // The options that are offered for choice (no hidden value), in a fixed order of the keys,
    // with the add-on options last.
    QList<ProductAttributeKey> visibleAttributeKeys() const;

    // Kind rules. Every answer follows from the kind and the stored data; none changes anything.
    // Products with a fixed sheet count are priced per unit, not per page.
    bool hasFixedSheetCount() const;
    // 14 for calendars, 1 for wall pictures, 24 for photo prints, 6 for photo strips, 1 for
    // advent calendars; -1 when the count is not fixed by a number.
    int fixedSheetCount() const;
    // 1 or 2.
    int pagesPerSheet() const;
    // Products whose sheets are not bound pages (side margins are left and right, not outside
    // and inside); photo prints count through their group.
    bool isFlatSheetProduct() const;
    // Whether an order summary lists the option: the embossing and the cover material choices
    // are shown on the cover itself, never as rows.
    static bool isListedInSummary(ProductAttributeKey key);
    bool isCalendar() const;
    bool isAdventCalendar() const;
    bool isPhotoStrip() const;
    // True when the product's group is a photo-print group; false without group.
    bool isPhotoPrintProduct() const;
    bool supportsAutoLayout() const;
    bool supportsTemplates() const;
    // Fixed-count products: any sheet of a photo print or photo strip; other products: double
    // pages and calendar pages. False for no sheet.
    bool isSheetRemovable(const Sheet *sheet) const;
    // Within the minimum and maximum and a multiple of the step (the step check is left out
    // with `skipStepCheck`); every count in theme-pack designer mode.
    bool isValidPageCount(int pageCount, bool skipStepCheck) const;
    bool isAllowedPageCount(int pageCount) const;
    // The number of content sheets that hold `pageCount` pages.
    int sheetCountForPages(int pageCount) const;
    // The indexes (first, end; both included) at which page sheets may be inserted into `sheets`.
    std::pair<int, int> contentSheetRange(const QList<Sheet *> &sheets) const;
    // Millimetres, from the base width at the minimum page count and the paper width per sheet,
    // rounded up to a multiple of 0.5.
    double spineWidth(int pageCount, double paperWidth) const;
    // A spread of two pages sharing the inner bleed.
    QSizeF doublePageSize() const;
    QRectF doublePageCropBox() const;
    // The left and right page of a spread, less the margins 7 (left, right) and 5 (top, bottom).
    // False, leaving both untouched, for kinds without halves; true without computing when
    // either pointer is null.
    bool doublePageHalves(QRectF *left, QRectF *right) const;
    // Points, by the format family that the sort number encodes.
    double defaultTextPointSize() const;
    // The suffixes of the order files: the content, then the cover when it is printed apart.
    virtual QStringList pdfFileSuffixes() const;
    bool hasDetailView() const { return false; }
    bool supportsDesignStyle() const { return true; }
    QUrl infoUrl() const { return QUrl(); }

    // Prices and order codes.
    // The price of a project: the scale price for `quantity` (else the base price) plus the step
    // price for every step of pages beyond the minimum; the same amount in every currency.
    Price price(int pageCount, int quantity) const;
    // The amount of an add-on of `amount` per page for `pageCount` pages (-1: no count given).
    double priceForCount(int pageCount, double amount) const;
    // The add-ons of a chosen option value for `pageCount` pages: its amount per product plus its
    // amount per page priced for the pages; 0 for a value without add-ons.
    double optionAddOn(const AttributeValue &value, int pageCount) const;
    // The option value's amount per embossing box; 0 without one.
    static double embossingBoxAddOn(const AttributeValue &value);
    // The option's display name with its add-on, as the option menus show it.
    QString attributeValueLabel(const AttributeValue &value, int pageCount) const;
    // Merges an online price update; true when everything it carried was applied. A failing
    // step keeps the steps before it.
    bool applyPriceUpdate(const PriceUpdate &update);
    // Replaces `price` by the price read from `text` when that holds an amount for every
    // currency; otherwise `price` stays as it was and the result is false.
    static bool applyPrice(Price &price, const QString &text);
    bool offersImageEnhancement() const;
    // Adds the kind's fixed order options to `options`.
    void addCartOptions(QVariantMap &options) const;
    // The kind's code for the shop; empty for kinds without one.
    QString cartProductType() const;

    // Sheets of a new project; every sheet is new, without parent, and owned by the caller.
    // The initial sheets for `pageCount` pages, front to back.
    QList<Sheet *> createSheets(int pageCount) const;
    // Whether a new project of the product's default page count has sheets at all (vouchers and
    // other goods have none).
    bool createsSheets() const;
    // One further page sheet (the index is not used); null for kinds without page sheets.
    Sheet *createPageSheet(int index) const;
    // An empty sheet of the class and type of `sheet`, sized for this product; null for cover,
    // calendar, canvas and acrylic sheets and for no sheet.
    Sheet *createSheetLike(const Sheet *sheet) const;
    // A cover of type SingleCover with the base spine width.
    Sheet *createSingleCoverSheet() const;

    // The display text of a catalogue key.
    static QString translatedText(const char *key);
    static QString translatedText(const QString &key);

    // Readers of the catalogue format; a missing number gives 0.
    static QSizeF sizeFromXml(const QDomElement &dimensions);
    static QRectF cropBoxFromXml(const QDomElement &dimensions);
    static MagneticGridDefinition magneticGridFromXml(const QDomElement &magneticGrid);

protected:
    // Reads the catalogue format; an element not named "product" is not read.
    void readXml(const QDomElement &element);
    // The attribute's text; a missing one is logged with the file's base name and gives "".
    QString requiredAttribute(const QDomElement &element, const QString &name) const;
    // Replaces the options with the values of the option elements of `attributes`.
    void readAttributes(const QDomElement &attributes);

private:
    void readPrices(const QDomElement &price);
    void readSheet(const QDomElement &sheet);
    // The page count step, 1 for a step that is not positive (logged once).
    int effectivePageCountStep() const;
    // A decimal entry of an option's default value; 0 when absent or not a number.
    double defaultAttributeDecimal(ProductAttributeKey key, AttributeValueKey entry) const;
    bool mergeScalePrices(const QStringList &scalePriceTexts);
    void mergeAttributeValues(const QHash<ProductAttributeKey, QList<AttributeValue>> &updates);

    QString mProductId;
    ProductType mProductType = ProductType::Unknown;
    QString mGroup;
    QString mMarketingType;
    ProductGroup *mProductGroup = nullptr;
    QString mTitle;
    QString mDescription;
    double mSortNumber = 0;
    Price mBasePrice;
    Price mTaxValue;
    double mMinImageResolution = 0;
    bool mUseTemplate = false;
    bool mUseAutoFill = false;
    bool mKeepSheetOrder = false;
    bool mProductDisabled = false;
    QString mThemePackKey;
    QString mExternProductCode;
    int mPageCountDefault = 0;
    int mPageCountMin = 0;
    int mPageCountMax = 0;
    int mPageCountStep = 0;
    Price mStepPrice;
    OrderQuantity mOrderQuantity;
    QSizeF mPageSize{-1, -1};
    QRectF mPageCropBox;
    QSizeF mCoverSize{-1, -1};
    QRectF mCoverCropBox;
    MagneticGridDefinition mCoverMagneticGrid;
    MagneticGridDefinition mPageMagneticGrid;
    QString mPageShapeId;
    QString mCoverShapeId;

    bool mHasSeparateCover = false;
    double mBaseSpineWidth = 0;
    QHash<ProductAttributeKey, QList<AttributeValue>> mAttributes;
    QString mFileBaseName;
    QList<ScalePrice> mScalePrices;
    mutable std::atomic<bool> mReportedPageCountStep{false};
};
