// Reading a product from its catalogue XML, its getters and the questions on its options.
#include "model/Product.h"

#include "core/Storable.h"
#include "core/XmlNames.h"
#include "util/LocalisationUtilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomNodeList>

#include <algorithm>
#include <cmath>

namespace {

// Builds a product from one catalogue element and answers questions about its options. The
// constructor runs readXml, which takes the element's attributes first and then passes each child
// to the matching reader for prices, sheets or options. The small text helpers below turn missing
// or unreadable numbers into 0, so a faulty entry does not stop the reading. The getters return
// what was stored, while the option questions search the stored values on each call.
const QString kProductElement = QStringLiteral("product");
const QString kMarketingTypeAttribute = QStringLiteral("marketingType");
const QString kSortAttribute = QStringLiteral("sort");
const QString kDefaultMarketingType = QStringLiteral("books");
const QString kScalePriceElement = QStringLiteral("scaleprice");
const QString kFromAttribute = QStringLiteral("from");
const QString kToAttribute = QStringLiteral("to");
const QString kKeepSheetOrderElement = QStringLiteral("keepSheetOrder");
const QString kProductDisabledElement = QStringLiteral("productDisabled");
const QString kThemePackKeyElement = QStringLiteral("themePackKey");
const QString kCoverSheetType = QStringLiteral("cover");
const QString kPageSheetType = QStringLiteral("page");
const QString kRightElement = QStringLiteral("right");
const QString kBottomElement = QStringLiteral("bottom");
const QString kGapElement = QStringLiteral("gap");
const QString kColumnsElement = QStringLiteral("cols");
const QString kRowsElement = QStringLiteral("rows");

// The "type" texts of the kinds, by kind value.
const char *const kProductTypeTexts[] = {
    "",
    "book",
    "softcoverbook",
    "materialcoverbook",
    "wired",
    "calendar",
    "booklet",
    "realphoto",
    "canvas",
    "cardfolded",
    "realphotoplus",
    "poster",
    "acryl",
    "aludibond",
    "forex",
    "flyer",
    "cup",
    "photocard",
    "flatbook",
    "flatbookplus",
    "realphotocalendar",
    "gift",
    "gallery",
    "photoprint",
    "photoprint-wood",
    "photostrip",
    "monthlyplannercalendar",
    "signature_flat",
    "cube_flat",
    "deskcalendar",
    "familyplannercalendar",
    "adventcalendar",
    "stylecalendar",
};

// A kind that is not listed counts as having no separate cover, so a new kind with one has to be
// added here.
bool hasSeparateCoverKind(Product::ProductType type)
{
    using T = Product::ProductType;
    switch (type) {
    case T::Book:
    case T::SoftcoverBook:
    case T::MaterialCoverBook:
    case T::RealPhoto:
    case T::RealPhotoPlus:
    case T::FlatBook:
    case T::FlatBookPlus:
    case T::SignatureFlat:
    case T::CubeFlat:
        return true;
    default:
        return false;
    }
}

// "." as decimal point; anything that is not a finite number gives 0.
double decimalFromText(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

int integerFromText(const QString &text)
{
    // toInt returns 0 for text that is no whole number or does not fit an int, so "3.5" gives 0.
    // Base 10 is fixed, so "010" is 10.
    return text.trimmed().toInt(nullptr, 10);
}

double childDecimal(const QDomElement &parent, const QString &tagName)
{
    // A missing child, or a null parent, yields a null element with empty text and so 0. Callers
    // can therefore pass on the result of firstChildElement unchecked.
    return decimalFromText(parent.firstChildElement(tagName).text());
}

int childInteger(const QDomElement &parent, const QString &tagName)
{
    return integerFromText(parent.firstChildElement(tagName).text());
}

// A page count: a new project creates a sheet for every page, so a file (a downloaded update too)
// must not ask for more than a book can hold. Counts below 0 stay as read: the rules treat them.
int childPageCount(const QDomElement &parent, const QString &tagName)
{
    return std::min(childInteger(parent, tagName), Product::MaximumPageCount);
}

// The text in the current language among the descendants of `element`, or the English one when
// the current language is not given exactly once.
QString languageText(const QDomElement &element)
{
    QString code = LocalisationUtilities::currentLanguageCode();
    // A missing language and a repeated one are treated alike: with two "de" entries the English
    // text is used. The fallback itself may repeat, in which case its first entry counts; with no
    // entry the text is empty.
    if (element.elementsByTagName(code).count() != 1)
        code = productKeyFallbackLanguage;
    const QDomNodeList matches = element.elementsByTagName(code);
    return matches.isEmpty() ? QString() : matches.at(0).toElement().text();
}

QDomElement firstDescendant(const QDomElement &element, const QString &tagName)
{
    const QDomNodeList matches = element.elementsByTagName(tagName);
    return matches.isEmpty() ? QDomElement() : matches.at(0).toElement();
}

// Where each option stands among the visible options; the add-ons come last, in their order.
int visibleRank(ProductAttributeKey key)
{
    using namespace ProductAttribute;
    static const QList<ProductAttributeKey> order = {
        size,
        orientation,
        embossingFont,
        endleaf,
        contentPaper,
        coating,
        calendarStyle,
        binding,
        acrylSuspension,
        framethickness,
        coverMaterial,
        embossingColor,
        barcode,
        envelopes,
        brassCount,
        coverPaper,
        calendarModel,
        posterShape,
        embossingBox,
        orderQuantity,
        backside,
        adventCalendarStyle,
        photoPrintStyle,
        photoStripStyle,
        serverImageEnhancement,
        giftBox,
        eBook,
        sharedProject,
    };
    // The position in the list is the rank: size has 0 and sharedProject 27. A key that is not
    // listed gets 28 and so sorts behind all listed ones.
    const qsizetype rank = order.indexOf(key);
    return rank < 0 ? int(order.size()) : int(rank);
}

void registerProductTypes()
{
    qRegisterMetaType<Product::ProductType>("Product::ProductType");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerProductTypes)

Product::Product(const QDomElement &element, const QString &fileBaseName, QObject *parent)
    : QObject(parent), mFileBaseName(fileBaseName)
{
    readXml(element);
}

Product::~Product() = default;

Product::ProductType Product::productTypeFromString(const QString &text)
{
    const QString lower = text.toLower();
    if (lower.isEmpty())
        return ProductType::Unknown;
    // The position in the text table is the enum value, so "Cup" is lowered to "cup", found at 16
    // and cast to the kind 16. Table and enum must keep the same order. The loop starts at 1
    // because entry 0 is the empty text of the unknown kind.
    for (int value = 1; value < int(std::size(kProductTypeTexts)); ++value) {
        if (lower == QLatin1String(kProductTypeTexts[value]))
            return ProductType(value);
    }
    return ProductType::Unknown;
}

QString Product::requiredAttribute(const QDomElement &element, const QString &name) const
{
    // Only a missing attribute is logged. One that is present but empty is returned silently, and
    // since both come back as empty text, the caller carries on with its own default.
    if (!element.hasAttribute(name)) {
        qDebug().noquote() << QStringLiteral("Product XML-Attribute is missing: <%1 %2=\"?\" /> in file: %3")
                                  .arg(element.tagName(), name, mFileBaseName);
        return QString();
    }
    return element.attribute(name);
}

void Product::readXml(const QDomElement &element)
{
    // With any other element the product keeps its initial values.
    if (element.tagName() != kProductElement)
        return;

    mProductId = requiredAttribute(element, productKeyId);
    mGroup = requiredAttribute(element, productKeyProductGroup);
    mMarketingType = requiredAttribute(element, kMarketingTypeAttribute);
    // Covers both a missing attribute, which has been logged by now, and an empty one.
    if (mMarketingType.isEmpty())
        mMarketingType = kDefaultMarketingType;
    mProductType = productTypeFromString(requiredAttribute(element, productKeyType));
    // Derived from the kind, so it has to follow the line that sets it.
    mHasSeparateCover = hasSeparateCoverKind(mProductType);
    mSortNumber = decimalFromText(requiredAttribute(element, kSortAttribute));

    // Tags are compared exactly, letter case included, and unknown ones are skipped. The children
    // may come in any order because none of the readers needs the result of another.
    for (const QDomElement &child : Storable::childElements(element)) {
        const QString tag = child.tagName();
        if (tag == productKeyTitle)
            mTitle = languageText(child);
        else if (tag == productKeyDescription)
            mDescription = languageText(child);
        else if (tag == productKeyPrice)
            readPrices(child);
        else if (tag == productKeyMinImageResolution)
            mMinImageResolution = decimalFromText(child.text());
        else if (tag == productKeyUseTemplate)
            mUseTemplate = Storable::booleanFromText(child.text());
        else if (tag == productKeyUseAutoFill)
            mUseAutoFill = Storable::booleanFromText(child.text());
        else if (tag == kKeepSheetOrderElement)
            mKeepSheetOrder = Storable::booleanFromText(child.text());
        else if (tag == kProductDisabledElement)
            mProductDisabled = Storable::booleanFromText(child.text());
        else if (tag == kThemePackKeyElement)
            mThemePackKey = child.text();
        else if (tag == productKeyExternProductCode)
            mExternProductCode = child.text();
        else if (tag == productKeyAttributes)
            readAttributes(child);
        else if (tag == productKeySheets) {
            // Finds sheets at any depth below this child. When two have the same type, the later
            // one overwrites the values it supplies.
            const QDomNodeList sheets = child.elementsByTagName(productKeySheet);
            for (int i = 0; i < sheets.count(); ++i)
                readSheet(sheets.at(i).toElement());
        }
    }

    // Has to wait until the loop is done, because the options may stand anywhere among the
    // children. The result is stored once and does not follow later changes to the options.
    mOrderQuantity = defaultAttributeValue(ProductAttribute::orderQuantity).orderQuantity();
}

void Product::readPrices(const QDomElement &price)
{
    const QDomNodeList scalePrices = price.elementsByTagName(kScalePriceElement);
    for (int i = 0; i < scalePrices.count(); ++i) {
        const QDomElement scalePrice = scalePrices.at(i).toElement();
        const QString text = scalePrice.text();
        const int from = integerFromText(scalePrice.attribute(kFromAttribute));
        const int to = integerFromText(scalePrice.attribute(kToAttribute));
        // A missing bound reads as 0 and is accepted; only a negative bound or an empty price text
        // drops the entry.
        if (from < 0 || to < 0 || text.isEmpty())
            continue;
        mScalePrices.append(ScalePrice{Price(text, false), from, to});
    }
    // These two are not optional: a missing element gives an empty text, which setXmlPrice logs
    // while leaving the price without amounts.
    mBasePrice.setXmlPrice(firstDescendant(price, productKeyBasePrice).text(), false);
    mTaxValue.setXmlPrice(firstDescendant(price, productKeyTaxValue).text(), false);
}

void Product::readSheet(const QDomElement &sheet)
{
    const QString type = sheet.attribute(productKeyType);
    const bool isCover = type == kCoverSheetType;
    if (isCover) {
        const QDomElement dimensions = sheet.firstChildElement(productKeyDimensions);
        // A cover without dimensions or grid keeps the values it had, instead of having them
        // overwritten with zeros as happens for the page sheet.
        if (!dimensions.isNull()) {
            mCoverSize = sizeFromXml(dimensions);
            mCoverCropBox = cropBoxFromXml(dimensions);
        }
        const QDomElement grid = sheet.firstChildElement(productKeyMagneticGrid);
        if (!grid.isNull())
            mCoverMagneticGrid = magneticGridFromXml(grid);
        // Reset first, so that a cover sheet without a cover element ends with a width of 0 and
        // not with that of an earlier cover sheet.
        mBaseSpineWidth = 0;
        const QDomElement cover = sheet.firstChildElement(productKeyCover);
        if (!cover.isNull())
            mBaseSpineWidth = childDecimal(cover, productKeyBaseSpineWidth);
    } else if (type == kPageSheetType) {
        const QDomElement dimensions = sheet.firstChildElement(productKeyDimensions);
        mPageSize = sizeFromXml(dimensions);
        mPageCropBox = cropBoxFromXml(dimensions);
        mPageMagneticGrid = magneticGridFromXml(sheet.firstChildElement(productKeyMagneticGrid));
        const QDomElement page = sheet.firstChildElement(productKeyPage);
        // Each of the four counts is capped from above only. Missing or unreadable ones become 0,
        // and negative ones are kept.
        mPageCountDefault = childPageCount(page, productKeyDefault);
        mPageCountMin = childPageCount(page, productKeyMin);
        mPageCountMax = childPageCount(page, productKeyMax);
        mPageCountStep = childPageCount(page, productKeyStep);
        // The step price is optional, so a product without one is accepted without a log entry.
        mStepPrice.setXmlPrice(page.firstChildElement(productKeyStepPrice).text(), true);
    }
    const QDomElement shape = sheet.firstChildElement(productKeyShapeId);
    if (!shape.isNull()) {
        // Only covers are told apart here: the shape of a sheet of any other type is stored as the
        // page shape.
        if (isCover)
            mCoverShapeId = shape.text();
        else
            mPageShapeId = shape.text();
    }
}

void Product::readAttributes(const QDomElement &attributes)
{
    // Collected in a local table that replaces the stored one as a whole, so a second attributes
    // element does not add to the first. Values of one key stay in document order, which
    // defaultAttributeValue relies on.
    QHash<ProductAttributeKey, QList<AttributeValue>> values;
    for (const QDomElement &option : Storable::childElements(attributes)) {
        const AttributeValue value = AttributeValue::fromXml(option);
        if (!value.isNull())
            values[value.attributeKey()].append(value);
    }
    mAttributes = values;
}

QSizeF Product::sizeFromXml(const QDomElement &dimensions)
{
    // Missing dimensions give 0 by 0, which Qt counts as a valid size, unlike a default-made
    // QSizeF of -1 by -1.
    return QSizeF(childDecimal(dimensions, productKeyWidth), childDecimal(dimensions, productKeyHeight));
}

QRectF Product::cropBoxFromXml(const QDomElement &dimensions)
{
    const QDomElement cropBox = dimensions.firstChildElement(productKeyCropBox);
    // The box is given by corner and extent, not by two corners: left 3 and width 210 put the
    // right edge at 213.
    return QRectF(childDecimal(cropBox, productKeyCropLeft), childDecimal(cropBox, productKeyCropTop),
                  childDecimal(cropBox, productKeyCropWidth), childDecimal(cropBox, productKeyCropHeight));
}

MagneticGridDefinition Product::magneticGridFromXml(const QDomElement &magneticGrid)
{
    MagneticGridDefinition grid;
    grid.top = childDecimal(magneticGrid, productKeyCropTop);
    grid.left = childDecimal(magneticGrid, productKeyCropLeft);
    grid.right = childDecimal(magneticGrid, kRightElement);
    grid.bottom = childDecimal(magneticGrid, kBottomElement);
    grid.gap = childDecimal(magneticGrid, kGapElement);
    // The counts go through boundedCount because they come straight from the file; the margins and
    // the gap are taken as read.
    grid.columns = MagneticGridDefinition::boundedCount(childInteger(magneticGrid, kColumnsElement));
    grid.rows = MagneticGridDefinition::boundedCount(childInteger(magneticGrid, kRowsElement));
    return grid;
}

QList<ProductAttributeKey> Product::attributeKeys() const
{
    return mAttributes.keys();
}

QList<AttributeValue> Product::attributeValues(ProductAttributeKey key) const
{
    return mAttributes.value(key);
}

bool Product::findAttributeValue(ProductAttributeKey key, const QString &id, AttributeValue &value) const
{
    // The first value with exactly this id wins. When none matches, the caller's `value` is left
    // untouched, so the returned flag has to be checked before using it.
    for (const AttributeValue &candidate : mAttributes.value(key)) {
        if (candidate.id() == id) {
            value = candidate;
            return true;
        }
    }
    return false;
}

AttributeValue Product::defaultAttributeValue(ProductAttributeKey key) const
{
    // Returned when the product has no values for the key: a value that carries the key but no
    // content.
    AttributeValue result(key, {});
    bool haveFallback = false;
    for (const AttributeValue &value : mAttributes.value(key)) {
        // A checkbox option is settled by the first such value reached: it is returned when
        // checked, and otherwise a bare value of the key stands for "not chosen".
        if (value.value(AttributeValueKeys::ischeckboxattribute).toBool())
            return value.value(AttributeValueKeys::checked).toBool() ? value : AttributeValue(key);
        // The first value is only remembered, as a later one may be marked as default. With A, B
        // and C and the mark on B, A is kept, then B is returned and C is not looked at; without a
        // mark the loop ends and A is returned.
        if (!haveFallback) {
            result = value;
            haveFallback = true;
        } else if (value.value(AttributeValueKeys::isDefault).toBool()) {
            return value;
        }
    }
    return result;
}

QList<ProductAttributeKey> Product::visibleAttributeKeys() const
{
    QList<ProductAttributeKey> keys;
    for (auto it = mAttributes.cbegin(); it != mAttributes.cend(); ++it) {
        // One hidden value is enough to hide the whole option, even if its other values are not
        // hidden.
        const bool hidden =
            std::any_of(it.value().cbegin(), it.value().cend(), [](const AttributeValue &value) {
                return value.value(AttributeValueKeys::hidden).toBool();
            });
        if (!hidden)
            keys.append(it.key());
    }
    // The hash yields its keys in no fixed order, so the sort gives the options their places.
    // Unlisted keys share one rank and std::sort does not fix the order among equals, so a key
    // that needs a certain place must be listed in visibleRank.
    std::sort(keys.begin(), keys.end(),
              [](ProductAttributeKey a, ProductAttributeKey b) { return visibleRank(a) < visibleRank(b); });
    return keys;
}

QString Product::translatedText(const char *key)
{
    // The bytes are taken as UTF-8, then the overload below looks up the translation.
    return translatedText(QString::fromUtf8(key));
}

QString Product::translatedText(const QString &key)
{
    return LocalisationUtilities::instance()->translatedProductText(key);
}

QString Product::productId() const
{
    return mProductId;
}
Product::ProductType Product::productType() const
{
    return mProductType;
}
QString Product::group() const
{
    return mGroup;
}
QString Product::marketingType() const
{
    return mMarketingType;
}
ProductGroup *Product::productGroup() const
{
    return mProductGroup;
}
QString Product::title() const
{
    return mTitle;
}
QString Product::description() const
{
    return mDescription;
}
double Product::sortNumber() const
{
    return mSortNumber;
}
Price Product::basePrice() const
{
    return mBasePrice;
}
Price Product::taxValue() const
{
    return mTaxValue;
}
double Product::minImageResolution() const
{
    // 0 when the catalogue's text is not a finite number.
    return mMinImageResolution;
}
bool Product::useTemplate() const
{
    return mUseTemplate;
}
bool Product::useAutoFill() const
{
    return mUseAutoFill;
}
bool Product::keepSheetOrder() const
{
    return mKeepSheetOrder;
}
bool Product::productDisabled() const
{
    return mProductDisabled;
}
QString Product::themePackKey() const
{
    return mThemePackKey;
}
QString Product::externProductCode() const
{
    return mExternProductCode;
}
int Product::pageCountDefault() const
{
    return mPageCountDefault;
}
int Product::pageCountMin() const
{
    return mPageCountMin;
}
int Product::pageCountMax() const
{
    return mPageCountMax;
}
int Product::pageCountStep() const
{
    // 0 when the page sheet gives no readable step, so a caller must check it before dividing by
    // it.
    return mPageCountStep;
}
Price Product::stepPrice() const
{
    return mStepPrice;
}
OrderQuantity Product::orderQuantity() const
{
    return mOrderQuantity;
}
QSizeF Product::pageSize() const
{
    // 0 by 0 when the page sheet was read without dimensions.
    return mPageSize;
}
QRectF Product::pageCropBox() const
{
    return mPageCropBox;
}
QSizeF Product::coverSize() const
{
    return mCoverSize;
}
QRectF Product::coverCropBox() const
{
    return mCoverCropBox;
}
MagneticGridDefinition Product::coverMagneticGrid() const
{
    return mCoverMagneticGrid;
}
MagneticGridDefinition Product::pageMagneticGrid() const
{
    return mPageMagneticGrid;
}
QString Product::pageShapeId() const
{
    return mPageShapeId;
}
QString Product::coverShapeId() const
{
    return mCoverShapeId;
}
