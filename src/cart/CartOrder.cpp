/*
 * Keeps the cart's entries in memory in step with one XML file: the constructor finds that file
 * and reads it through load and initFromNode, and changes go back to disk through save and
 * saveToNode. The entries are raw pointers owned by the list, so clearItems deletes them at once,
 * while removeItem leaves that to the event loop. When the file cannot be read, the cart takes a
 * new file id, so a later save writes beside the old file and not over it. Paths of a removed
 * entry are checked against the cart folder before anything is deleted.
 */
#include "cart/CartOrder.h"

#include "cart/CartItem.h"
#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/ItemCollectors.h"
#include "model/MaterialCoverSheet.h"
#include "model/PdfRenderInfo.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace {

// One hook shared by all carts. An empty function tests false, and load then opens the file
// itself.
CartOrder::Opener &opener()
{
    static CartOrder::Opener hook;
    return hook;
}

CartOrder::Writer &writer()
{
    static CartOrder::Writer hook;
    return hook;
}

// A warning box without parent, on the GUI thread: at once from there, queued from any other.
void showWarning(const QString &title, const QString &text)
{
    qWarning().noquote() << title + QLatin1String(": ") + text;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Title and text are captured by value because a queued call runs after this function has
    // returned.
    const auto show = [title, text] {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
        box.exec();
    };
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        show();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::QueuedConnection);
}

// The cart file of the folder: the first entry, in name order ignoring case, whose complete suffix
// is "cart" and that is a regular file (links, folders and other kinds are passed over).
QFileInfo findCartFile(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList();
    for (const QFileInfo &entry : entries) {
        // The complete suffix starts at the first dot: "abc.cart" matches, while
        // "abc.cart.damaged" and "a.b.cart" do not. ".cart" has an empty base name, which would
        // give an empty file id.
        if (QLatin1Char('.') + entry.completeSuffix() != cartFileSuffix() || entry.baseName().isEmpty())
            continue;
        // The link test is needed besides isFile, which follows links and is true for a link to a
        // regular file.
        if (entry.isSymLink() || !entry.isFile()) {
            qWarning() << "CartOrder: passing over" << entry.filePath() << "- not a regular file";
            continue;
        }
        return entry;
    }
    return QFileInfo();
}

} // namespace

CartOrder::CartOrder(QObject *parent) : QObject(parent), mFileId(createUniqueId(true))
{
    load();
    // Has to follow load(), because initFromNode stores the value found in the file.
    mCheckoutState = 0;
}

CartOrder::CartOrder(NoCartFile) : mFileId(createUniqueId(true)) {}

CartOrder *CartOrder::createWithoutCartFile()
{
    // The new cart has no parent, so the caller has to delete it.
    return new CartOrder(NoCartFile());
}

CartOrder::~CartOrder()
{
    // Deletes the entry objects only; the cart file and the entries' files stay on disk for the
    // next start.
    clearItems();
}

void CartOrder::setFileId(const QString &fileId)
{
    // The id is also the name of the cart file, so the next save writes to another path; the file
    // under the former id is neither renamed nor removed.
    mFileId = fileId;
}

void CartOrder::setCartId(const QString &cartId)
{
    mCartId = cartId;
}

void CartOrder::setItems(const QList<CartItem *> &items)
{
    // Entries held before are dropped without being deleted. The new ones belong to the cart from
    // here on: clearItems will delete them.
    mItems = items;
}

void CartOrder::setCheckoutState(int state)
{
    mCheckoutState = state;
}

void CartOrder::setShopURL(const QString &url)
{
    mShopURL = url;
}

void CartOrder::setOrdered(bool ordered)
{
    mOrdered = ordered;
}

QString CartOrder::cartFilePath() const
{
    return cartDirectory() + QDir::separator() + mFileId + cartFileSuffix();
}

void CartOrder::load()
{
    const QFileInfo found = findCartFile(cartDirectory());
    if (!found.exists())
        return;
    // Taking over the id of the file found makes later saves replace that same file. If reading
    // fails, setAside changes the id again.
    mFileId = found.baseName();
    const QString path = found.filePath();
    QFile file(path);
    const bool opened = opener() ? opener()(file) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        showWarning(tr("Unable to load cart"), tr("Your cart could not be restored"));
        setAside(path, QStringLiteral("it cannot be opened"));
        return;
    }
    if (file.size() > MaximumCartFileBytes) {
        setAside(path, QStringLiteral("it is larger than %1 bytes").arg(MaximumCartFileBytes));
        return;
    }
    // Asks for one byte more than allowed, which shows a file that grew after the size check: at
    // most 33554433 bytes are read, and getting all of them means the limit of 33554432 is
    // exceeded.
    const QByteArray data = file.read(MaximumCartFileBytes + 1);
    file.close();
    if (data.size() > MaximumCartFileBytes) {
        setAside(path, QStringLiteral("it is larger than %1 bytes").arg(MaximumCartFileBytes));
        return;
    }
    if (!initFromData(data, File))
        setAside(path, QStringLiteral("it is not a readable XML document"));
}

void CartOrder::setAside(const QString &path, const QString &reason)
{
    clearItems();
    // The new id keeps the next save off the damaged file even when the rename below fails.
    mFileId = createUniqueId(true);
    QString target = path + QLatin1String(".damaged");
    // For "abc.cart" the names tried are "abc.cart.damaged", then "abc.cart.1.damaged" up to
    // "abc.cart.99.damaged". None has the complete suffix "cart", so findCartFile does not pick
    // them up. If all are taken, the rename fails, as QFile::rename does not overwrite.
    for (int i = 1; QFileInfo::exists(target) && i < 100; ++i)
        target = path + QLatin1Char('.') + QString::number(i) + QLatin1String(".damaged");
    if (QFile::rename(path, target))
        qWarning().noquote() << "CartOrder: the cart file" << path << "was renamed to" << target << "because"
                             << reason << "- the cart starts empty as" << mFileId;
    else
        qWarning().noquote() << "CartOrder: the cart file" << path
                             << "could not be renamed aside (" + reason + ") - the cart starts empty as"
                             << mFileId;
}

bool CartOrder::save()
{
    const QByteArray data = toXmlData(File);
    QSaveFile file(cartFilePath());
    // Empty data counts as a failure, so the previous cart file is not replaced by an empty one.
    bool written = !data.isEmpty() && file.open(QIODevice::WriteOnly);
    // A short write is a failure too: the byte count has to match before commit may replace the
    // old file.
    if (written)
        written = writer() ? writer()(file, data) : file.write(data) == data.size();
    if (written)
        written = file.commit();
    else
        file.cancelWriting();
    // On the GUI thread the box blocks until it is closed, so a caller such as addProject emits
    // its signal only afterwards.
    if (!written)
        showWarning(
            tr("Unable to save Cart"),
            tr("The cart could not be saved. Please check available diskspace and Write permissions in "
               "folder %1")
                .arg(QDir::toNativeSeparators(cartDirectory())));
    return written;
}

QString CartOrder::statisticEntry(const QString &key, const QString &value)
{
    return key + QLatin1Char(';') + value;
}

QString CartOrder::statisticEntry(const QString &key, int value)
{
    // For example, the key "textItemsInProject" with the value 3 gives "textItemsInProject;3".
    return statisticEntry(key, QString::number(value));
}

void CartOrder::addProject(const PdfRenderInfo &info)
{
    Project *project = info.project;
    Product *product = project ? project->product() : nullptr;
    if (!product) {
        qWarning() << "CartOrder::addProject: the job has no project with a product";
        return;
    }
    // initFromNode applies the same test, so an entry with any other id would be lost at the next
    // load.
    if (!CartItem::isPlainItemId(info.name)) {
        qWarning() << "CartOrder::addProject: not a plain job name:" << info.name;
        return;
    }

    auto *item = new CartItem;
    item->setItemId(info.name);
    item->setCartOrder(this);
    item->setTitle(project->documentTitle());
    item->setTitleChanged(false);
    item->setProduct(product);
    // Negative counts are raised to 0 before the conversion, since -1 as quint64 would become
    // 18446744073709551615.
    item->setPageCount(quint64(std::max(Project::pageCount(project->sheets()), 0)));

    CartItem::Options options = project->attributes();
    // Replaces an option only if the job chose it, the project already has that attribute and the
    // product offers a value with the given id. Otherwise the project's own value stays.
    const auto choose = [&options, product](bool chosen, ProductAttributeKey key, const QString &id) {
        if (!chosen || !options.contains(key))
            return;
        for (const AttributeValue &value : product->attributeValues(key)) {
            if (value.id() == id) {
                options.insert(key, value);
                return;
            }
        }
    };
    choose(info.giftBox, ProductAttribute::giftBox, QStringLiteral("giftbox"));
    choose(info.sharedProject, ProductAttribute::sharedProject, QStringLiteral("sharedProject-true"));
    item->setProductAttributes(options);
    item->setQuantity(quint64(CartItem::minimumOrderQuantity(*product)));
    item->setInfoAutoEnhancement(info.optimizeImages);
    item->setInfoAutoBrightness(info.autoEnhancement);

    const QList<Sheet *> sheets = project->sheets();
    const bool serverEnhancement = project->isServerImageEnhancementEnabled();
    QSet<QString> fonts;
    int textItems = 0;
    int enhancedImages = 0;
    int plainImages = 0;
    for (const Sheet *sheet : sheets) {
        // Texts and images on the cover sheet are left out of these counts; its embossed texts are
        // counted separately below.
        if (qobject_cast<const MaterialCoverSheet *>(sheet))
            continue;
        for (TextItem *text : collectTextItems(sheet, QString())) {
            if (qobject_cast<EmbossingTextItem *>(text) || text->plainText().isEmpty())
                continue;
            ++textItems;
            if (const DefaultTextItemStyle *style = text->textItemStyle()) {
                const QString family = firstString(style->format().fontFamilies());
                if (!family.isEmpty())
                    fonts.insert(family);
            }
        }
        // Without server enhancement both image counters stay 0, whatever the sheets hold.
        if (!serverEnhancement)
            continue;
        for (ImageItem *image : collectImageItems(sheet, QString())) {
            if (!image->hasImage())
                continue;
            if (image->optimizeImageInPdf())
                ++enhancedImages;
            else
                ++plainImages;
        }
    }
    // A QSet has no fixed order, so the same project may list its fonts in a different order. With
    // no fonts no event is sent, but the statistic "fontList;" is still written.
    const QString fontList = QStringList(fonts.cbegin(), fonts.cend()).join(QLatin1Char(','));
    if (!fonts.isEmpty())
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Text, QStringLiteral("UseFont"),
                                                      fontList, -1);

    // Only the first sheet can be the material cover. The emptiness test comes first because
    // constFirst must not be called on an empty list.
    auto *materialCover =
        sheets.isEmpty() ? nullptr : qobject_cast<MaterialCoverSheet *>(sheets.constFirst());
    QStringList imageIds =
        project->dbFile() ? project->dbFile()->imageIds(DbFile::PhotoImage) : QStringList();
    if (product->productType() == Product::ProductType::MaterialCoverBook && materialCover) {
        // The cover's background is not counted as a photo of the project; every id equal to its
        // hash is taken out.
        if (const BackgroundImageItem *background = materialCover->backgroundImageItem(DataTypes::FullPage))
            imageIds.removeAll(background->imageHash());
    }

    int embossingCount = 0;
    QString embossingInfo;
    if (materialCover) {
        const QList<EmbossingTextItem *> embossed = collectEmbossingTextItems(materialCover, QString());
        embossingCount = int(embossed.size());
        for (const EmbossingTextItem *text : embossed) {
            const AttributeValue font = text->embossingFont();
            // Each embossed text adds "family:size;", so two texts in a font Serif at 24 and 18
            // give "Serif:24;Serif:18;".
            embossingInfo += font.value(AttributeValueKeys::fontfamily).toString() + QLatin1Char(':') +
                             QString::number(font.value(AttributeValueKeys::pointsizedisplay).toInt()) +
                             QLatin1Char(';');
        }
    }

    // The barcode line reads its value back from the entry, so the product attributes have to be
    // set on it before this point.
    QStringList statistics{
        statisticEntry(QStringLiteral("isFormatChange"), project->isFormatChange() ? 1 : 0),
        statisticEntry(QStringLiteral("isLogoVelmoraRemoved"),
                       item->attributeValue(ProductAttribute::barcode).isNoBarcode() ? 1 : 0),
        statisticEntry(QStringLiteral("imagesInProject"), int(imageIds.size())),
        statisticEntry(QStringLiteral("isServerImageEnhancementEnabled"), serverEnhancement ? 1 : 0),
        statisticEntry(QStringLiteral("countImagesWithServerImageEnhancementEnabled_YES"), enhancedImages),
        statisticEntry(QStringLiteral("countImagesWithServerImageEnhancementEnabled_NO"), plainImages),
        statisticEntry(QStringLiteral("textItemsInProject"), textItems),
        statisticEntry(QStringLiteral("fontList"), fontList),
        statisticEntry(QStringLiteral("countImagesWithSmartLayout"), project->countImagesWithAutoLayout()),
        statisticEntry(QStringLiteral("countImagesWithoutSmartLayout"),
                       project->countImagesWithoutAutoLayout()),
    };
    // Written for a material cover even when the count is 0; for other projects the key is absent.
    if (materialCover)
        statistics.append(statisticEntry(QStringLiteral("embossingTextItemsInProject"), embossingCount));

    item->setStatisticInfo(statistics);
    item->setEmbossingCount(embossingCount);
    item->setEmbossingInfo(embossingInfo);
    item->setShapeUsed(false);
    item->updateFiles();
    item->fillPlacedInCartInfo();
    if (const ThemePack *themePack = project->themePackOf())
        item->setInfoUsedThemePack(themePack->titleEN());

    // The entry has to be in the list before save, because saveToNode writes what the list holds.
    // A failed save does not take it out again.
    mItems.append(item);
    save();
    emit itemCountChanged(int(mItems.size()));
}

void CartOrder::removeItem(CartItem *item, bool save)
{
    // Remembers whether the cart owned the entry, for only then is the object deleted at the end.
    // The files are removed in either case.
    const bool held = mItems.removeAll(item) > 0;
    // Saving comes before the files are deleted: if the program stops in between, files are left
    // over, but the saved cart names no entry whose files are gone.
    if (save)
        this->save();
    if (item) {
        removeEntryFile(item->thumbnailPath());
        for (const QString &path : item->pdfFiles())
            removeEntryFile(path);
    }
    // Emitted after the entry has left the list, so a listener that sums the cart, such as
    // CartOrderTotalsWidget, already gets the reduced total.
    emit quantityChanged();
    emit itemCountChanged(int(mItems.size()));
    if (held && item)
        item->deleteLater();
}

void CartOrder::removeAllItems()
{
    // Works on a copy, since removeItem changes mItems during the loop. The cart file is written
    // once per entry.
    const QList<CartItem *> items = mItems;
    for (CartItem *item : items)
        removeItem(item, true);
}

double CartOrder::totalAmount(bool forceLocal) const
{
    double total = 0;
    for (const CartItem *item : mItems)
        total += item->totalPrice(forceLocal).value();
    return total;
}

void CartOrder::removeEntryFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Tested before exists(), which follows links and reports false for a link whose target is
    // missing.
    if (file.isSymLink()) {
        qWarning() << "CartOrder::removeItem: not removing" << path << "- a link";
        return;
    }
    if (!file.exists())
        return;
    // Canonical paths resolve links and "..", so "<cart folder>/../x.pdf" is seen to lie outside.
    // A file in a subfolder is refused too, because its parent has to equal the cart folder. The
    // result is empty when the cart folder does not exist, and nothing is deleted then.
    const QString folder = QFileInfo(cartDirectory()).canonicalFilePath();
    if (!file.isFile() || folder.isEmpty() || QFileInfo(file.absolutePath()).canonicalFilePath() != folder) {
        qWarning() << "CartOrder::removeItem: not removing" << path << "- not a file of the cart folder";
        return;
    }
    if (!QFile::remove(path))
        qWarning() << "CartOrder::removeItem: could not remove" << path;
}

void CartOrder::clearItems()
{
    // An entry may stand in the list more than once; it is deleted once.
    const QSet<CartItem *> items(mItems.cbegin(), mItems.cend());
    // The list is emptied before the entries are deleted, so it never holds dangling pointers.
    // Nothing is saved, emitted or removed from disk here.
    mItems.clear();
    qDeleteAll(items);
}

void CartOrder::initFromNode(const QDomElement &element, SaveMode mode)
{
    clearItems();
    // Entries are read only under the expected tag, but the attributes further down are taken from
    // the element in any case.
    if (element.tagName() == className()) {
        for (const QDomElement &child : childElements(element)) {
            if (child.tagName() != QLatin1String("item"))
                continue;
            auto *item = new CartItem;
            item->setCartOrder(this);
            item->initFromNode(child, mode);
            if (!CartItem::isPlainItemId(item->itemId())) {
                qWarning() << "CartOrder::initFromNode: skipping an entry whose id is not a plain id:"
                           << item->itemId();
                delete item;
                continue;
            }
            // A skipped entry is missing from mItems and therefore disappears from the cart file
            // at the next save.
            if (!item->product()) {
                qWarning().noquote() << "CartOrder::initFromNode: skipping entry" << item->itemId()
                                     << "- unknown product" << child.attribute(QStringLiteral("product"));
                delete item;
                continue;
            }
            // One entry per id: a repeated one would be ordered twice and share its files.
            const QString id = item->itemId();
            // The first one wins: the ids a, b, a leave the entries a and b. The search goes
            // through the whole list for each entry.
            if (std::any_of(mItems.cbegin(), mItems.cend(),
                            [&id](const CartItem *other) { return other->itemId() == id; })) {
                qWarning().noquote() << "CartOrder::initFromNode: skipping entry" << id
                                     << "- it repeats the id of an earlier entry";
                delete item;
                continue;
            }
            mItems.append(item);
            // Runs only for entries that passed all checks, so no files are looked after for a
            // refused id.
            item->updateFiles();
        }
    }
    mShopURL = element.attribute(QStringLiteral("shopURL"));
    mCartId = element.attribute(QStringLiteral("cartId"));
    mOrdered = booleanFromText(element.attribute(QStringLiteral("ordered"), QStringLiteral("false")));
    bool isNumber = false;
    // A missing attribute and text that is no number both end as 0. Other integers are kept as
    // they are, without a range check.
    mCheckoutState = element.attribute(QStringLiteral("checkoutState"), QStringLiteral("0")).toInt(&isNumber);
    if (!isNumber)
        mCheckoutState = 0;
}

void CartOrder::saveToNode(XmlElement &element, SaveMode mode)
{
    // as_const keeps the loop from detaching the shared list. An entry whose child element could
    // not be created is left out without a message.
    for (CartItem *item : std::as_const(mItems)) {
        XmlElement child = appendChildElement(element, QStringLiteral("item"));
        if (!child.isNull())
            item->saveToNode(child, mode);
    }
    element.setAttribute(QStringLiteral("shopURL"), mShopURL);
    element.setAttribute(QStringLiteral("cartId"), mCartId);
    element.setAttribute(QStringLiteral("checkoutState"), mCheckoutState);
    element.setAttribute(QStringLiteral("ordered"), mOrdered ? QStringLiteral("1") : QStringLiteral("0"));
}

void CartOrder::setOpenerForTesting(Opener hook)
{
    opener() = std::move(hook);
}

void CartOrder::setWriterForTesting(Writer hook)
{
    writer() = std::move(hook);
}
