// The version upgrade of a project read from XML: the chain of version steps, the font repair
// that every reading runs, and the save of a project the upgrade changed.
#include "model/Project.h"

#include "core/DbFile.h"
#include "model/BackgroundImageItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/BuiltInFonts.h"
#include "util/TextDocumentFunctions.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The family that texts in a family we do not ship are shown in.
const QString kFallbackFontFamily = QStringLiteral("Arial");

bool isBold(const QTextCharFormat &format)
{
    return format.fontWeight() > QFont::Medium;
}

QTextCursor selectAll(QTextDocument &document, const QString &html)
{
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    return cursor;
}

QList<CoverSheet *> coversOfType0(const QList<Sheet *> &sheets)
{
    QList<CoverSheet *> covers;
    for (Sheet *sheet : sheets) {
        auto *cover = qobject_cast<CoverSheet *>(sheet);
        if (cover && cover->type() == Sheet::Cover)
            covers.append(cover);
    }
    return covers;
}

// Canvas products that were renamed: the stored id and the id of today's product.
const QList<QPair<QString, QString>> &renamedCanvasProducts()
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("Canvas_60x40"), QStringLiteral("Canvas_40x60")},
        {QStringLiteral("Canvas_80x40"), QStringLiteral("Canvas_40x80")},
        {QStringLiteral("Canvas_90x60"), QStringLiteral("Canvas_60x90")},
        {QStringLiteral("Canvas_80x60"), QStringLiteral("Canvas_60x80")},
        {QStringLiteral("Canvas_90x40"), QStringLiteral("Canvas_40x90")},
        {QStringLiteral("Canvas_90x80"), QStringLiteral("Canvas_80x90")},
    };
    return table;
}

} // namespace

bool Project::upgradeToVersion(const Version &version)
{
    if (!isVersionLower(mVersion, version))
        return false;
    qDebug() << "upgrading project" << title() << "to version:" << version.toString();
    mVersion = version;
    setModified(true);
    return true;
}

void Project::upgrade(const QDomElement &element, const QList<AlbumLink> &legacyAlbums)
{
    const bool inThemePack = owningThemePack() != nullptr;
    Product *product = mProduct;
    if (!product)
        return;

    if (!inThemePack && upgradeToVersion(QStringLiteral("0.0.11"))) {
        if (auto *cover = mSheets.isEmpty() ? nullptr : qobject_cast<CoverSheet *>(mSheets.constFirst()))
            cover->calculateAndSetSpineWidth(-1);
    }

    if (!inThemePack && upgradeToVersion(QStringLiteral("0.0.13"))) {
        // Appended as they stand: the list is not sorted again.
        QList<AlbumLink> list = albums();
        list.append(legacyAlbums);
        setAlbumList(list);
    }

    if (upgradeToVersion(QStringLiteral("0.0.24"))) {
        const QString id = product->productId();
        if (id == QLatin1String("Jumbo_Landscape") || id == QLatin1String("Jumbo_Hochformat") ||
            id == QLatin1String("Maxi")) {
            for (CoverSheet *cover : coversOfType0(mSheets)) {
                cover->setSizeWithoutSpine(product->coverSize());
                cover->setCropBoxWithoutSpine(product->coverCropBox());
                cover->calculateAndSetSpineWidth(-1);
                for (DataTypes::BackgroundPosition position :
                     {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine}) {
                    BackgroundImageItem *background = cover->backgroundImageItem(position);
                    if (!cover->hasPagePosition(position) || !background)
                        continue;
                    const QRectF rect = cover->pageRect(position);
                    background->setPos(rect.topLeft());
                    background->setSize(rect.size());
                    qDebug() << "Project::upgrade - cover background placed at" << rect << background;
                }
            }
        }
    }

    if (upgradeToVersion(QStringLiteral("0.0.25"))) {
        for (CoverSheet *cover : coversOfType0(mSheets))
            cover->calculateAndSetSpineWidth(-1);
    }

    if (upgradeToVersion(QStringLiteral("1.0.10")) && product->doublePageHalves(nullptr, nullptr) &&
        mPagination) {
        // A book with fewer sheets than expected changes the sheets it has.
        if (!mPagination->firstPageVisible() && mSheets.size() > 1) {
            Sheet *second = mSheets.at(1);
            if (second->type() == Sheet::FirstPage)
                second->setRightPaginationVisible(false);
            else
                second->setLeftPaginationVisible(false);
        }
        if (!mPagination->lastPageVisible() && !mSheets.isEmpty()) {
            Sheet *last = mSheets.constLast();
            if (last->type() == Sheet::LastPage)
                last->setLeftPaginationVisible(false);
            else
                last->setRightPaginationVisible(false);
        }
    }

    if (upgradeToVersion(QStringLiteral("1.1.3"))) {
        const QList<TextItem *> texts = textItems();
        for (TextItem *text : texts) {
            const DefaultTextItemStyle *style = text->textItemStyle();
            if (text->htmlString().isEmpty() || !style)
                continue;
            QTextDocument document;
            QTextCursor cursor = selectAll(document, text->htmlString());
            QTextBlockFormat format;
            format.setAlignment(style->alignment());
            cursor.mergeBlockFormat(format);
            text->setHtmlString(document.toHtml());
        }
    }

    if (upgradeToVersion(QStringLiteral("1.1.3.1")) && mPagination) {
        const QColor colour = mPagination->format().foreground().color();
        for (Sheet *sheet : std::as_const(mSheets)) {
            sheet->setRightPaginationColor(colour);
            sheet->setLeftPaginationColor(colour);
        }
    }

    if (upgradeToVersion(QStringLiteral("1.1.3.4")) && mPagination) {
        builtInFontFamilies(); // hasFontStyle reads the filled table
        if (mPagination->format().fontWeight() == QFont::Bold &&
            !hasFontStyle(firstFontFamily(mPagination->format()), FontStyle::Bold))
            mPagination->setBold(false);
        if (mPagination->format().fontItalic() &&
            !hasFontStyle(firstFontFamily(mPagination->format()), FontStyle::Italic))
            mPagination->setItalic(false);
    }

    if (upgradeToVersion(QStringLiteral("1.1.5.4")) && productType() == int(Product::ProductType::Canvas)) {
        const QString storedId = element.attribute(QStringLiteral("productId"));
        for (const QPair<QString, QString> &rename : renamedCanvasProducts()) {
            if (storedId != rename.first)
                continue;
            if (Product *renamed = ProductManager::instance()->product(rename.second))
                mProduct = renamed;
            break;
        }
        AttributeValue landscape;
        if (!mProduct->findAttributeValue(ProductAttribute::orientation, QStringLiteral("landscape"),
                                          landscape))
            landscape = AttributeValue();
        setAttribute(ProductAttribute::orientation, landscape);
    }

    if (upgradeToVersion(QStringLiteral("2.0.4"))) {
        const QList<ImageItem *> boxes = imageItems();
        for (ImageItem *box : boxes) {
            const auto *border = qobject_cast<const BorderImageItemStyle *>(box->itemStyle());
            if (!border || !border->borderId().startsWith(QLatin1String("grunge")))
                continue;
            ItemStyle *previous = box->itemStyle();
            box->setItemStyle(ItemStyle::createDefaultItemStyle(box));
            // No undo step holds it.
            if (previous != box->itemStyle())
                delete previous;
        }
    }

    upgradeToVersion(QStringLiteral("2.2.8"));

    if (upgradeToVersion(QStringLiteral("3.3.0"))) {
        const QList<ImageItem *> boxes = imageItems();
        for (ImageItem *box : boxes) {
            // A box without photo keeps its empty id: the MD5 of nothing would claim a photo.
            const QString id = box->imageUniqueId();
            if (!id.isEmpty())
                box->setImageUniqueId(md5Hex(id.toUtf8()));
        }
    }

    repairTextFonts();
    saveIfModified();
}

void Project::repairTextFonts()
{
    const QList<TextItem *> texts = textItems();
    if (texts.isEmpty())
        return;
    const QStringList familyList = builtInFontFamilies();
    const QSet<QString> families(familyList.cbegin(), familyList.cend());
    // One document serves every text: setHtml replaces all that an earlier text left in it.
    QTextDocument document;
    for (TextItem *text : texts) {
        if (text->htmlString().isEmpty())
            continue;
        document.setHtml(text->htmlString());

        DefaultTextItemStyle *style = text->textItemStyle();
        if (style && !families.contains(firstFontFamily(style->format()))) {
            QTextCharFormat format = style->format();
            format.setFontFamilies(QStringList{kFallbackFontFamily});
            style->setFormat(format);
            // Only the family goes over the text: the words keep their own size, weight and
            // colour.
            QTextCharFormat family;
            family.setFontFamilies(QStringList{kFallbackFontFamily});
            QTextCursor cursor(&document);
            cursor.select(QTextCursor::Document);
            cursor.mergeCharFormat(family);
            text->setHtmlString(document.toHtml());
        }

        bool boldRepair = false;
        bool italicRepair = false;
        for (QTextBlock block = document.begin(); block.isValid() && !(boldRepair && italicRepair);
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const bool bold = !boldRepair && isBold(format);
                const bool italic = !italicRepair && format.fontItalic();
                if (!bold && !italic)
                    continue;
                QString family = firstFontFamily(format);
                // Characters without a family of their own are shown in the document's default one.
                if (family.isEmpty())
                    family = document.defaultFont().family();
                if (bold && !hasFontStyle(family, FontStyle::Bold))
                    boldRepair = true;
                if (italic && !hasFontStyle(family, FontStyle::Italic))
                    italicRepair = true;
            }
        }
        if (!boldRepair && !italicRepair)
            continue;
        QTextCharFormat repair;
        if (boldRepair)
            repair.setFontWeight(QFont::Normal);
        if (italicRepair)
            repair.setFontItalic(false);
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(repair);
        text->setHtmlString(document.toHtml());
    }
}

void Project::saveIfModified()
{
    if (!isModified())
        return;
    const DbFile *file = dbFile();
    // A file never opened or created is no real file either.
    if (!file || file->fileName().isEmpty() || file->isTempFile() ||
        DbFile::isInTempDirectory(file->fileName()))
        return;
    save();
}
