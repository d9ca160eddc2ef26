/*
 * Converts a cart entry between three forms: its element in the cart file, its files in the cart
 * folder and the order payload for the shop, and works out its price. The item id and the product
 * together determine the file names, so both must be set before updateFiles can do anything.
 * Reading follows that order: id and product, then options, upload records, paths and finally the
 * facts measured from the files. Prices and most of the payload look options up through
 * attributeValue, so a product default stands in where the customer chose nothing.
 */
#include "cart/CartItem.h"

#include "cart/CartItemFile.h"
#include "cart/CartItemWidget.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/Clock.h"
#include "core/UserDefault.h"
#include "core/Version.h"
#include "model/AttributeValueKey.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QVariantList>

#include <algorithm>
#include <climits>

namespace {

const QString kPdfSuffix = QStringLiteral(".pdf");

QString entryText(const AttributeValue &value, AttributeValueKey key)
{
    return value.value(key).toString();
}

// A count of a cart file: a non-negative 32-bit decimal; missing, negative or unparsable texts
// give 0, so that no stored text becomes a huge unsigned count.
int countFromText(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// Sizes are read as 64-bit numbers because a file may exceed the 32-bit range that countFromText
// accepts.
quint64 sizeFromText(const QString &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? value : 0;
}

// The comparison happens in 64 bits before the cast, so 3000000000 becomes 2147483647 instead of
// wrapping to a negative count.
int clampedInt(quint64 value)
{
    return int(std::min<quint64>(value, quint64(INT_MAX)));
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The id goes into the path as it is; updateFiles and ownFilePaths test it with isPlainItemId
// before they build names from it.
QString cartFolderBase(const QString &itemId)
{
    return cartDirectory() + QDir::separator() + itemId;
}

// The file-name part of a path: type tests look at the name only, so that a folder named, say,
// "anna_cover" types nothing.
QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

CartItem::CartItem(QObject *parent) : QObject(parent) {}

// The records in mFiles are QObject children of the entry and go with it. The cart and the product
// are plain pointers that the entry does not delete.
CartItem::~CartItem() = default;

void CartItem::setCartOrder(CartOrder *cartOrder)
{
    mCartOrder = cartOrder;
}

// Neither the files nor mPdfFiles follow a new id. A later updateFiles rebuilds the path list from
// it but keeps upload records that already exist.
void CartItem::setItemId(const QString &itemId)
{
    mItemId = itemId;
}

// updateFiles copies the id into the records it creates, so this setter alone does not reach
// records made earlier.
void CartItem::setRemoteProjectId(const QString &id)
{
    mRemoteProjectId = id;
}

QString CartItem::title() const
{
    return mTitle;
}

void CartItem::setTitleChanged(bool changed)
{
    mTitleChanged = changed;
}

void CartItem::setProduct(Product *product)
{
    mProduct = product;
}

void CartItem::setPageCount(quint64 pageCount)
{
    mPageCount = pageCount;
}

void CartItem::setQuantity(quint64 quantity)
{
    mQuantity = quantity;
}

void CartItem::setProductAttributes(const Options &attributes)
{
    mProductAttributes = attributes;
}

void CartItem::setEmbossingCount(int count)
{
    mEmbossingCount = count;
}

void CartItem::setShapeUsed(bool used)
{
    mShapeUsed = used;
}

void CartItem::setInfoPlacedInCartDate(const QDateTime &date)
{
    mInfoPlacedInCartDate = date;
}

void CartItem::setInfoPlacedInCartVersion(const QString &version)
{
    mInfoPlacedInCartVersion = version;
}

void CartItem::setInfoPlacedInCartOs(const QString &os)
{
    mInfoPlacedInCartOs = os;
}

void CartItem::setInfoFileSizeContentPdf(quint64 size)
{
    mInfoFileSizeContentPdf = size;
}

void CartItem::setInfoFileSizeCoverPdf(quint64 size)
{
    mInfoFileSizeCoverPdf = size;
}

void CartItem::setInfoUsedThemePack(const QString &name)
{
    mInfoUsedThemePack = name;
}

void CartItem::setInfoAutoEnhancement(bool on)
{
    mInfoAutoEnhancement = on;
}

void CartItem::setInfoAutoBrightness(bool on)
{
    mInfoAutoBrightness = on;
}

void CartItem::setEmbossingInfo(const QString &info)
{
    mEmbossingInfo = info;
}

void CartItem::setStatisticInfo(const QStringList &statistics)
{
    mStatisticInfo = statistics;
}

void CartItem::setPdfFiles(const QStringList &paths)
{
    mPdfFiles = paths;
}

void CartItem::setOrdered(bool ordered)
{
    mOrdered = ordered;
}

void CartItem::setTitle(const QString &title)
{
    mTitle = title;
    mTitleChanged = true;
}

void CartItem::setShopPrice(double price)
{
    mShopPrice = price;
}

QString CartItem::shopTitle() const
{
    // The plus sign makes a run count as one match: "a..b<c>" becomes "a-b-c-".
    static const QRegularExpression reserved(QStringLiteral("[<>\\{\\}\\.]+"));
    return QString(title()).replace(reserved, QStringLiteral("-"));
}

AttributeValue CartItem::attributeValue(ProductAttributeKey key) const
{
    const auto chosen = mProductAttributes.constFind(key);
    // A stored choice without values counts as no choice and falls through to the default.
    if (chosen != mProductAttributes.constEnd() && !chosen->values().isEmpty())
        return *chosen;
    return mProduct ? mProduct->defaultAttributeValue(key) : AttributeValue();
}

Price CartItem::unitPrice(bool forceLocal) const
{
    // This tests whether a price was set, not its amount, so a shop price of 0.0 is still used.
    if (mShopPrice && !forceLocal)
        return Price(*mShopPrice);
    if (!mProduct)
        return Price(0.0);
    const int pages = clampedInt(mPageCount);
    double amount = mProduct->price(pages, clampedInt(mQuantity)).value();
    // The loop runs over the product's keys, not the stored choices, so defaults add their
    // surcharge too. With a product price of 30, add-ons of 5 and 2, and a box add-on of 1.5 for 2
    // embossed texts, the unit price is 30 + 5 + 2 + 3 = 40.
    for (ProductAttributeKey key : mProduct->attributeKeys())
        amount += mProduct->optionAddOn(attributeValue(key), pages);
    amount += Product::embossingBoxAddOn(attributeValue(ProductAttribute::embossingBox)) * mEmbossingCount;
    return Price(amount);
}

Price CartItem::totalPrice(bool forceLocal) const
{
    return Price(double(mQuantity) * unitPrice(forceLocal).value());
}

QString CartItem::unitPriceText(bool forceLocal) const
{
    return tr("unit price: %1").arg(unitPrice(forceLocal).toString());
}

CartItemWidget *CartItem::createWidget(bool editable)
{
    return new CartItemWidget(this, editable);
}

QString CartItem::thumbnailPath() const
{
    // The name is put together the same way in updateFiles and ownFilePaths; all three must change
    // together, or the thumbnail's record no longer counts as the entry's own.
    return cartFolderBase(mItemId) + imageSuffix();
}

int CartItem::minimumOrderQuantity(const Product &product)
{
    // The floor of 1 matters to productData, which multiplies the price by this number: a minimum
    // of 0 would wipe the product price out.
    return std::max(product.orderQuantity().min, 1);
}

bool CartItem::isPlainItemId(const QString &itemId)
{
    // Dots and slashes are outside the character class, so "../x" does not match, and the plus
    // sign turns an empty id down.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]+$"));
    return plain.match(itemId).hasMatch();
}

QStringList CartItem::ownFilePaths(const QString &itemId, const Product *product)
{
    QStringList paths;
    // With an empty result readFiles finds no record that belongs to the entry and drops them all,
    // which is what a stored id that is not plain leads to.
    if (!product || !isPlainItemId(itemId))
        return paths;
    const QString base = cartFolderBase(itemId);
    for (const QString &suffix : product->pdfFileSuffixes())
        paths.append(base + suffix + orderFileSuffix());
    paths.append(base + imageSuffix());
    return paths;
}

void CartItem::updateFiles()
{
    if (mItemId.isEmpty() || !mProduct)
        return;
    if (!isPlainItemId(mItemId)) {
        qWarning() << "CartItem::updateFiles: not a plain item id:" << mItemId;
        return;
    }
    // Decided once, before the loop adds records. Testing mFiles inside the loop would stop after
    // the first file and leave the others without a record. Records restored from the cart file
    // are kept as they are.
    const bool createRecords = mFiles.isEmpty();
    mPdfFiles.clear();
    const QString base = cartFolderBase(mItemId);
    for (const QString &suffix : mProduct->pdfFileSuffixes()) {
        // Order files written under ".pdf" are moved to the name the entry lists. Only the file
        // name changes: the folder stays the cart folder whatever its own name holds.
        const QString path = base + suffix + orderFileSuffix();
        const QString pdfPath = base + suffix + kPdfSuffix;
        // QFile::rename does not overwrite, so if both names exist the move fails, both files stay
        // and the warning is logged. The path is listed below whether or not the move worked.
        if (QFileInfo::exists(pdfPath) && !QFile::rename(pdfPath, path))
            qWarning() << "CartItem::updateFiles: could not rename" << pdfPath;
        mPdfFiles.append(path);
        if (createRecords) {
            // The record is created after the move, because it is measured from the file under its
            // final name. The entry becomes its parent and so its owner.
            auto *file = new CartItemFile(path, this);
            file->setRemoteProjectId(mRemoteProjectId);
            mFiles.append(file);
        }
    }
    const QString thumbnail = base + imageSuffix();
    if (createRecords) {
        auto *file = new CartItemFile(thumbnail, this);
        file->setRemoteProjectId(mRemoteProjectId);
        // jsonData relies on this flag, not on the file name, to report the type "thumbnail".
        file->setIsThumbnail(true);
        mFiles.append(file);
    }
    mPdfFiles.append(thumbnail);
}

// The sizes come from the files listed in mPdfFiles, so updateFiles must have filled that list
// first; with nothing listed both sizes become 0.
void CartItem::fillPlacedInCartInfo()
{
    mInfoPlacedInCartDate = Clock::currentDateTime();
    mInfoPlacedInCartVersion = currentVersion().toString();
    mInfoPlacedInCartOs = operatingSystemName();
    const FileHashInfo content = contentPdfInfo();
    // A negative size is raised to 0 before the cast, since -1 as an unsigned 64-bit number would
    // read 18446744073709551615.
    mInfoFileSizeContentPdf =
        fileNameOf(content.path).isEmpty() ? 0 : quint64(std::max<qint64>(content.size, 0));
    const FileHashInfo cover = coverPdfInfo();
    mInfoFileSizeCoverPdf = fileNameOf(cover.path).isEmpty() ? 0 : quint64(std::max<qint64>(cover.size, 0));
}

FileHashInfo CartItem::pdfInfo(const QString &path, QHash<QString, FileHashInfo> *measured) const
{
    FileHashInfo info;
    if (path.isEmpty())
        return info;
    // The path has to be set before measuring, because the helper receives nothing but this
    // record. It also stays in the returned record when the measurement fails, so a filled path
    // does not prove that the file is there.
    info.path = path;
    const bool valid = updateFileSizeAndMd5(info);
    if (!valid)
        qInfo() << Q_FUNC_INFO << "pdf file does not exists" << path;
    else if (measured)
        measured->insert(path, info);
    return info;
}

FileHashInfo CartItem::contentPdfInfo() const
{
    return pdfInfo(lastListedFile(contentFileSuffix()));
}

FileHashInfo CartItem::coverPdfInfo() const
{
    return pdfInfo(lastListedFile(coverFileSuffix()));
}

QString CartItem::lastListedFile(const QString &namePart) const
{
    // The search runs from the end, so if a stored list names two content files, the later one
    // wins.
    for (auto path = mPdfFiles.crbegin(); path != mPdfFiles.crend(); ++path) {
        if (fileNameOf(*path).contains(namePart))
            return *path;
    }
    return QString();
}

QVariantMap CartItem::productData(int familyId, const QString &name, int pageCount, int quantity,
                                  const Options &options, const QString &coverPaperTag, int embossingCount,
                                  const Product &product, bool enhancement)
{
    QVariantMap record;
    record.insert(QStringLiteral("family"), familyId);
    record.insert(QStringLiteral("name"), name);
    // A fixed count of -1 stands for a product whose page count varies.
    if (product.fixedSheetCount() == -1)
        record.insert(QStringLiteral("page_count"), pageCount);
    record.insert(QStringLiteral("quantity"), quantity);

    QVariantMap attributes;
    // The product's fixed options go in first. Later inserts under the same key replace them:
    // first the chosen options, then the embossing count, then the enhancement.
    product.addCartOptions(attributes);
    const bool book = product.marketingType() == QLatin1String("books");
    double addOns = 0;
    // The hash yields the options in no particular order, so no step in this loop may depend on
    // another option having been handled before.
    for (auto option = options.cbegin(); option != options.cend(); ++option) {
        const AttributeValue &value = option.value();
        const QString cartKey = entryText(value, AttributeValueKeys::cartkey);
        const QString cartTag = entryText(value, AttributeValueKeys::carttag);
        if (!cartKey.isEmpty() && !cartTag.isEmpty()) {
            attributes.insert(cartKey, cartTag);
            // With the tag "matt" and a minimum of 26 pages, startPages becomes "matt_26".
            if (book && cartKey == QLatin1String("paper"))
                attributes.insert(QStringLiteral("startPages"),
                                  cartTag + QLatin1Char('_') + QString::number(product.pageCountMin()));
            // This replaces the tag inserted just above, so the special cover paper is sent only
            // if the cover paper option has a cart key and a tag of its own.
            if (value.attributeKey() == ProductAttribute::coverPaper && !coverPaperTag.isEmpty())
                attributes.insert(cartKey, coverPaperTag);
        }
        // The surcharge counts even for an option that lacks a cart key or tag and is therefore
        // not listed among the attributes.
        addOns += product.optionAddOn(value, pageCount);
        if (value.attributeKey() == ProductAttribute::embossingBox)
            addOns += Product::embossingBoxAddOn(value) * embossingCount;
    }
    // The key is taken from the product's default box, not from the chosen one. For the key "box"
    // and 2 embossed texts the value is "box_2", which replaces a tag that the loop stored under
    // the same key.
    if (embossingCount > 0) {
        const QString cartKey = entryText(product.defaultAttributeValue(ProductAttribute::embossingBox),
                                          AttributeValueKeys::cartkey);
        if (!cartKey.isEmpty())
            attributes.insert(cartKey, cartKey + QLatin1Char('_') + QString::number(embossingCount));
    }
    if (product.offersImageEnhancement())
        attributes.insert(QStringLiteral("enhancement"),
                          enhancement ? QStringLiteral("enhancement yes") : QStringLiteral("enhancement no"));
    record.insert(QStringLiteral("attributes"), attributes);

    // The add-ons are added once, after the multiplication. A price of 20, a minimum quantity of 5
    // and add-ons of 3.5 give 103.5, sent as the text "103.50". The quantity itself only
    // influences the price looked up here.
    const double amount = product.price(pageCount, quantity).value() * minimumOrderQuantity(product) + addOns;
    record.insert(QStringLiteral("orvane_price"), QString::number(amount, 'f', 2));
    return record;
}

QVariantMap CartItem::jsonData() const
{
    if (!mProduct) {
        qWarning() << "CartItem::jsonData: entry without product:" << mItemId;
        return {};
    }
    bool isNumber = false;
    // The family number is the id of the size option; an id that is not a whole number is sent as
    // 0.
    int family = entryText(attributeValue(ProductAttribute::size), AttributeValueKeys::id).toInt(&isNumber);
    if (!isNumber)
        family = 0;

    // The coating decides on the cover paper first, and the content paper is asked only when the
    // coating names none. If both are silent, the cover paper option keeps its own tag in
    // productData.
    QString coverPaperTag =
        entryText(attributeValue(ProductAttribute::coating), AttributeValueKeys::carttagcoverpaper);
    if (coverPaperTag.isEmpty()) {
        coverPaperTag =
            entryText(attributeValue(ProductAttribute::contentPaper), AttributeValueKeys::carttagcoverpaper);
        if (!coverPaperTag.isEmpty())
            qDebug().noquote()
                << "CartItem::jsonData: Using specific cover paper for content paper is defined: " +
                       coverPaperTag;
    }

    QVariantMap payload =
        productData(family, shopTitle(), clampedInt(mPageCount), clampedInt(mQuantity), mProductAttributes,
                    coverPaperTag, mEmbossingCount, *mProduct, mInfoAutoEnhancement);

    QVariantMap clientInfo;
    clientInfo.insert(QStringLiteral("device"), QStringLiteral("WIN"));
    clientInfo.insert(QStringLiteral("version"), currentVersion().toString() + QLatin1String(" 64Bit"));
    clientInfo.insert(QStringLiteral("client"), clientName());
    clientInfo.insert(QStringLiteral("platform"), operatingSystemName());
    clientInfo.insert(QStringLiteral("themepack"), mInfoUsedThemePack);
    // The same flag appears in three spellings: "true" or "false" here, "enhancement yes" or
    // "enhancement no" in the attributes, and "1" or "0" in the cart file.
    clientInfo.insert(QStringLiteral("enhancement"),
                      mInfoAutoEnhancement ? QStringLiteral("true") : QStringLiteral("false"));
    clientInfo.insert(QStringLiteral("dpifont"), QString::number(logicalDpi(), 'g', 6));
    // This date goes in as a QDateTime, while the order date below is already ISO text. The order
    // date is the moment of this call, so two payloads of one unchanged entry can differ.
    clientInfo.insert(QStringLiteral("infoPlacedInCartDate"), mInfoPlacedInCartDate);
    clientInfo.insert(QStringLiteral("infoOrderDate"), Clock::currentDateTime().toString(Qt::ISODate));
    clientInfo.insert(QStringLiteral("prettyProductName"), QSysInfo::prettyProductName());
    clientInfo.insert(QStringLiteral("productType"), QSysInfo::productType());
    clientInfo.insert(QStringLiteral("productVersion"), QSysInfo::productVersion());
    clientInfo.insert(QStringLiteral("currentCpuArchitecture"), QSysInfo::currentCpuArchitecture());
    clientInfo.insert(QStringLiteral("sentryUserID"), UserDefault::sentryUserId());

    QVariantMap statistics;
    for (const QString &entry : mStatisticInfo) {
        const QStringList parts = entry.split(QLatin1Char(';'));
        // An entry must hold exactly one semicolon: "pages;24" yields the key "pages" with the
        // value "24", while "a;b;c" has three parts and is left out. If a name occurs twice, the
        // later value replaces the earlier one.
        if (parts.size() == 2)
            statistics.insert(parts.at(0), parts.at(1));
    }

    QVariantMap productInfo;
    productInfo.insert(QStringLiteral("productCode"), mProduct->externProductCode());
    productInfo.insert(QStringLiteral("productMarketingType"), mProduct->marketingType());
    const int fixedCount = mProduct->fixedSheetCount();
    // A fixed count takes precedence over the entry's own: with a fixed count of 13 the payload
    // says 13 whatever mPageCount holds. Unlike "page_count" in productData, this value is sent
    // for both kinds of product.
    productInfo.insert(QStringLiteral("pageCount"), fixedCount >= 0 ? fixedCount : clampedInt(mPageCount));
    const QString productType = mProduct->cartProductType();
    if (!productType.isEmpty())
        productInfo.insert(QStringLiteral("productType"), productType);
    if (mProduct->productType() == Product::ProductType::Canvas)
        productInfo.insert(
            QStringLiteral("frameWidth"),
            entryText(attributeValue(ProductAttribute::framethickness), AttributeValueKeys::productCode));
    const AttributeValue orientation = attributeValue(ProductAttribute::orientation);
    if (!orientation.values().isEmpty())
        productInfo.insert(QStringLiteral("orientation"),
                           entryText(orientation, AttributeValueKeys::carttag));

    QVariantList files;
    // The list is built from the upload records and not from mPdfFiles, because only the records
    // carry checksum and size. A file that is neither flagged as thumbnail nor named as cover
    // counts as content.
    for (const CartItemFile *file : mFiles) {
        QString type = QStringLiteral("content");
        if (file->isThumbnail())
            type = QStringLiteral("thumbnail");
        else if (fileNameOf(file->localPath()).contains(coverFileSuffix()))
            type = QStringLiteral("cover");
        files.append(QVariantMap{{QStringLiteral("type"), type},
                                 {QStringLiteral("md5"), file->checksum()},
                                 {QStringLiteral("size"), file->fileSize()},
                                 {QStringLiteral("name"), fileNameOf(file->localPath())}});
    }
    productInfo.insert(QStringLiteral("files"), files);

    QVariantList embossing;
    // The text holds one "font:size" pair per embossed text, separated by semicolons. With
    // "Serif:12;Sans:14" and a count of 3, the first two texts take their own pairs and the third
    // takes font and size from the embossing font option. Color and product code are the same for
    // all texts.
    const QStringList embossed = mEmbossingInfo.split(QLatin1Char(';'));
    const AttributeValue font = attributeValue(ProductAttribute::embossingFont);
    const QString color = entryText(attributeValue(ProductAttribute::embossingColor), AttributeValueKeys::id);
    const QString boxCode =
        entryText(attributeValue(ProductAttribute::embossingBox), AttributeValueKeys::productCode);
    for (int i = 0; i < mEmbossingCount; ++i) {
        QString fontName;
        QString size;
        // The index test is needed because mEmbossingCount and the number of pairs are set
        // independently of each other.
        const QStringList pair = i < embossed.size() ? embossed.at(i).split(QLatin1Char(':')) : QStringList();
        if (pair.size() == 2) {
            fontName = pair.at(0);
            size = pair.at(1);
        } else {
            fontName = entryText(font, AttributeValueKeys::fontfamily);
            // Going through toInt means that a missing or non-integer point size is sent as "0".
            size = QString::number(entryText(font, AttributeValueKeys::pointsizedisplay).toInt());
        }
        embossing.append(QVariantMap{{QStringLiteral("font"), fontName},
                                     {QStringLiteral("size"), size},
                                     {QStringLiteral("color"), color},
                                     {QStringLiteral("productCode"), boxCode}});
    }
    if (!embossing.isEmpty())
        productInfo.insert(QStringLiteral("embossing"), embossing);

    payload.insert(QStringLiteral("extra_data"), QVariantMap{{QStringLiteral("clientInfo"), clientInfo},
                                                             {QStringLiteral("statisticInfo"), statistics},
                                                             {QStringLiteral("productData"), productInfo}});
    return payload;
}

// The attribute names written here must match those read in initFromNode. The shop price is not
// written, so an entry read into a new object calculates with catalogue prices until setShopPrice
// is called. The mode matters only to the file records, which receive it unchanged.
void CartItem::saveToNode(XmlElement &element, SaveMode mode)
{
    saveStringListToElement(element, mPdfFiles, QStringLiteral("pdfFiles"));
    element.setAttribute(QStringLiteral("quantity"), qulonglong(mQuantity));
    element.setAttribute(QStringLiteral("itemId"), mItemId);
    element.setAttribute(QStringLiteral("title"), title());
    element.setAttribute(QStringLiteral("remoteProjectId"), mRemoteProjectId);
    element.setAttribute(QStringLiteral("titleChanged"), flagText(mTitleChanged));
    element.setAttribute(QStringLiteral("ordered"), flagText(mOrdered));
    element.setAttribute(QStringLiteral("product"), mProduct ? mProduct->productId() : QString());
    element.setAttribute(QStringLiteral("embossingCount"), mEmbossingCount);
    element.setAttribute(QStringLiteral("pageCount"), qulonglong(mPageCount));

    const XmlElement attributes = appendChildElement(element, QStringLiteral("productAttributes"));
    for (auto option = mProductAttributes.cbegin(); option != mProductAttributes.cend(); ++option) {
        const XmlElement child = appendChildElement(attributes, option.key().text());
        // Only the id of the choice is stored; readProductAttributes looks the full value up in
        // the product again, so changed catalogue data takes effect on the next load.
        if (!child.isNull())
            child.setAttribute(QStringLiteral("id"), entryText(option.value(), AttributeValueKeys::id));
    }
    const XmlElement files = appendChildElement(element, QStringLiteral("CartFiles"));
    for (CartItemFile *file : std::as_const(mFiles)) {
        XmlElement child = appendChildElement(files, QStringLiteral("CartFile"));
        if (!child.isNull())
            file->saveToNode(child, mode);
    }

    element.setAttribute(QStringLiteral("infoPlacedInCartDate"), mInfoPlacedInCartDate.toString(Qt::ISODate));
    element.setAttribute(QStringLiteral("infoPlacedInCartVersion"), mInfoPlacedInCartVersion);
    element.setAttribute(QStringLiteral("infoPlacedInCartOs"), mInfoPlacedInCartOs);
    element.setAttribute(QStringLiteral("infoFileSizeContentPdf"), qulonglong(mInfoFileSizeContentPdf));
    element.setAttribute(QStringLiteral("infoFileSizeCoverPdf"), qulonglong(mInfoFileSizeCoverPdf));
    element.setAttribute(QStringLiteral("infoUsedThemePack"), mInfoUsedThemePack);
    element.setAttribute(QStringLiteral("infoAutoEnhancement"), flagText(mInfoAutoEnhancement));
    element.setAttribute(QStringLiteral("infoAutoBrightness"), flagText(mInfoAutoBrightness));
    element.setAttribute(QStringLiteral("embossingInfo"), mEmbossingInfo);
    saveStringListToElement(element, mStatisticInfo, QStringLiteral("statisticInfo"));
    element.setAttribute(QStringLiteral("shapeUsed"), flagText(mShapeUsed));
}

// The order of the steps matters. Options and file records need the id and the product, the paths
// must be rebuilt before sizes can be measured from them, and the barcode statistic needs the
// options.
void CartItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    const auto text = [&element](const char *name) { return element.attribute(QString::fromLatin1(name)); };
    const auto flag = [&element](const char *name, const char *defaultText) {
        return booleanFromText(
            element.attribute(QString::fromLatin1(name), QString::fromLatin1(defaultText)));
    };

    mQuantity = quint64(countFromText(text("quantity")));
    mItemId = text("itemId");
    mPageCount = quint64(countFromText(text("pageCount")));
    mRemoteProjectId = text("remoteProjectId");
    // Assigned directly, because setTitle would mark the title as changed. That flag has its own
    // attribute and reads as true when the attribute is missing.
    mTitle = text("title");
    mTitleChanged = flag("titleChanged", "true");
    mPdfFiles = loadStringListFromElement(element, QStringLiteral("pdfFiles"));
    mEmbossingCount = countFromText(text("embossingCount"));
    // The count drives the loop in jsonData that adds one record per embossed text, so an
    // oversized stored number would inflate the payload. A count of 101 becomes 0, not 100.
    if (mEmbossingCount > MaximumEmbossingCount) {
        qWarning() << "CartItem::initFromNode: embossing count out of range:" << mEmbossingCount;
        mEmbossingCount = 0;
    }

    const QString productId = text("product");
    mProduct = productId.isEmpty() ? nullptr : ProductManager::instance()->product(productId);
    // Cleared even when no product is found, so that an entry read a second time does not keep
    // choices from its former product.
    mProductAttributes.clear();
    if (mProduct)
        readProductAttributes(element.firstChildElement(QStringLiteral("productAttributes")));
    else
        qWarning().noquote() << "CartItem::initFromNode: the catalogue has no product" << productId
                             << "for cart item" << mItemId;

    readFiles(element.firstChildElement(QStringLiteral("CartFiles")), mode);
    // updateFiles may move files on disk and runs only for an entry that belongs to a cart, so
    // setCartOrder has to come before reading. Otherwise mPdfFiles stays as stored.
    if (mCartOrder)
        updateFiles();

    QString date = text("infoPlacedInCartDate");
    if (date.isEmpty())
        date = text("placedInCart");
    if (date.isEmpty())
        date = Clock::currentDateTime().toString(Qt::ISODate);
    // A stored text that is not an ISO date is not replaced by the current time; it leaves an
    // invalid date.
    mInfoPlacedInCartDate = QDateTime::fromString(date, Qt::ISODate);
    mInfoPlacedInCartVersion = text("infoPlacedInCartVersion");
    mInfoPlacedInCartOs = text("infoPlacedInCartOs");
    mInfoFileSizeContentPdf = sizeFromText(text("infoFileSizeContentPdf"));
    mInfoFileSizeCoverPdf = sizeFromText(text("infoFileSizeCoverPdf"));
    // Without a valid version all the placed-in-cart facts are taken afresh, replacing the date,
    // system and sizes just read. It has to come after those reads, which would otherwise
    // overwrite the new values.
    if (!isValidVersion(mInfoPlacedInCartVersion))
        fillPlacedInCartInfo();

    mInfoUsedThemePack = text("infoUsedThemePack");
    mInfoAutoEnhancement = flag("infoAutoEnhancement", "false");
    mInfoAutoBrightness = flag("infoAutoBrightness", "false");
    mShapeUsed = flag("shapeUsed", "false");
    mEmbossingInfo = text("embossingInfo");

    readStatistics(element.firstChildElement(QStringLiteral("statisticInfo")));
    const bool hasLogoStatistic =
        std::any_of(mStatisticInfo.cbegin(), mStatisticInfo.cend(), [](const QString &entry) {
            return entry.startsWith(QLatin1String("isLogoVelmoraRemoved"));
        });
    // The missing statistic is derived from the barcode option: "1" when the entry carries no
    // barcode, else "0". An existing entry is left alone, so repeated saving and loading does not
    // pile up copies.
    if (!hasLogoStatistic)
        mStatisticInfo.append(QStringLiteral("isLogoVelmoraRemoved;") +
                              flagText(attributeValue(ProductAttribute::barcode).isNoBarcode()));

    mOrdered = flag("ordered", "false");
}

// Needs a product, which the caller checks. If the stored element is missing, the loop over its
// children does not run and every option takes its default.
void CartItem::readProductAttributes(const QDomElement &element)
{
    // One pass over the stored choices: the first child of each tag name counts.
    QHash<QString, QString> storedIds;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!storedIds.contains(child.tagName()))
            storedIds.insert(child.tagName(), child.attribute(QStringLiteral("id")));
    }
    for (ProductAttributeKey key : mProduct->attributeKeys()) {
        AttributeValue chosen;
        const auto stored = storedIds.constFind(key.text());
        // The lookup runs only for a stored id and fills `chosen` when it succeeds. An id that the
        // product no longer offers ends up at the default, just like a missing one.
        if (stored == storedIds.constEnd() || !mProduct->findAttributeValue(key, *stored, chosen))
            chosen = mProduct->defaultAttributeValue(key);
        mProductAttributes.insert(key, chosen);
    }
}

void CartItem::readFiles(const QDomElement &element, SaveMode mode)
{
    // Reading into an entry that already has records would otherwise append to them.
    dropFiles();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        auto *file = new CartItemFile(this);
        file->initFromNode(child, mode);
        mFiles.append(file);
    }
    // Without a product the entry's own paths cannot be worked out, so the records stay unchecked.
    if (mFiles.isEmpty() || !mProduct)
        return;

    // The records come from the cart file: each must name one of the entry's own files, once.
    // Otherwise they are all dropped, so that updateFiles measures the entry's files afresh.
    QSet<QString> own;
    // Both sides of the comparison go through normalizedPath, so that different spellings of one
    // path still match.
    for (const QString &path : ownFilePaths(mItemId, mProduct))
        own.insert(normalizedPath(path));
    QSet<QString> seen;
    for (const CartItemFile *file : std::as_const(mFiles)) {
        const QString path = normalizedPath(file->localPath());
        // The second test catches repeats: for content, cover and content again, the third record
        // fails and all three go. An empty mFiles is also the signal for updateFiles to create new
        // records.
        if (!own.contains(path) || seen.contains(path)) {
            // The message uses `file`, which dropFiles deletes, so it has to be written first. The
            // return is needed too, because the loop is walking the list that was just cleared.
            qWarning() << "CartItem::initFromNode: dropping the upload records of" << mItemId
                       << "- a record names a file the entry does not own:" << file->localPath();
            dropFiles();
            return;
        }
        seen.insert(path);
    }
}

// Two layouts are accepted. Children named "value" form a plain string list; otherwise each child
// is one statistic, so an element "pages" with the text 24 becomes "pages;24".
void CartItem::readStatistics(const QDomElement &element)
{
    mStatisticInfo.clear();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("value")) {
            // The helper finds the list by its name below the element it is given, hence the
            // parent. It loads the whole list at once, so the loop ends here.
            mStatisticInfo = loadStringListFromElement(element.parentNode(), QStringLiteral("statisticInfo"));
            return;
        }
        mStatisticInfo.append(child.tagName() + QLatin1Char(';') + child.text());
    }
}

// Deletes the records at once instead of leaving them to the parent. The list must be cleared as
// well, since qDeleteAll leaves the dead pointers in it and updateFiles would take them for
// existing records.
void CartItem::dropFiles()
{
    qDeleteAll(mFiles);
    mFiles.clear();
}
