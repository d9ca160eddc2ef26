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

    // True for the products whose sheets are single pages without gutter: photo prints (by their
    // group), photo strips and the kinds 5, 8, 11 to 14, 16, 20, 22, 26 and 29 to 32.
    bool isFlatSheetProduct() const;
    // The point size of texts in a new project: 12, 24, 36 or 72 by the sort number's integer part.
    double defaultTextPointSize() const;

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
};
