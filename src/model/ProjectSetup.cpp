// Project: the set-up of a new project from the options the user chose, and the option queries.
#include "model/Project.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "model/AcrylSheet.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/CanvasSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/Sheet.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUndoStack>
#include <QUrl>

namespace {

// These kinds share AcrylSheet as their sheet class, so step 2 of the set-up can turn them all in
// the same way.
bool isAcrylKind(int kind)
{
    using Kind = Product::ProductType;
    return kind == int(Kind::Acryl) || kind == int(Kind::AluDibond) || kind == int(Kind::Forex) ||
           kind == int(Kind::Gallery);
}

// The entry of the chosen option of the same name; invalid when either is missing.
QVariant chosenEntry(const QHash<ProductAttributeKey, AttributeValue> &chosen, ProductAttributeKey key,
                     AttributeValueKey entry)
{
    // QHash::value gives a default-made AttributeValue for an absent key, so no contains test is
    // needed and the hash gains no entry.
    return chosen.value(key).value(entry);
}

QLocale localeOf(const QVariant &value)
{
    // Only a variant that holds a QLocale itself is taken as it is; anything else is read as a
    // name, so the text "de_DE" becomes QLocale("de_DE").
    if (value.canConvert<QLocale>() && value.metaType() == QMetaType::fromType<QLocale>())
        return value.value<QLocale>();
    const QString name = value.toString();
    // No name means the application's default locale.
    return name.isEmpty() ? QLocale() : QLocale(name);
}

} // namespace

// Tells whether a file lies below one of the two application folders. Both sides are compared in
// canonical form, so "..", "." and symbolic links are resolved before the prefix test.
bool Project::isOwnTexturePath(const QString &path)
{
    const auto isInsideFolder = [&path](const QString &folder) {
        if (folder.isEmpty())
            return false;
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        const QString canonicalPath = QFileInfo(path).canonicalFilePath();
        // canonicalFilePath is empty for something that does not exist, so a missing folder or
        // file counts as outside.
        if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
            return false;
        // The added slash keeps a sibling with the same beginning out: for the folder /app/res,
        // /app/res/a.png matches but /app/res2/a.png does not.
        return canonicalPath.startsWith(QDir(canonicalFolder).absolutePath() + QLatin1Char('/'));
    };
    return isInsideFolder(resourcesDirectory()) || isInsideFolder(productUpdateDirectory(false));
}

// The order of the steps matters: the later ones read the options through attribute(), the sheet
// must be turned before the design style reaches all sheets, and the history is cleared last.
void Project::setupWithAttributes(const QHash<ProductAttributeKey, AttributeValue> &chosen)
{
    // 1. The options; the calendar start values are no options of the project.
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        // Step 3 reads these three straight from the chosen options.
        if (it.key() == ProductAttribute::startMonth || it.key() == ProductAttribute::startYear ||
            it.key() == ProductAttribute::language)
            continue;
        setAttribute(it.key(), it.value());
    }

    // 2. Wall prints and posters in a rotated orientation get a turned first sheet.
    const AttributeValue orientation = attribute(ProductAttribute::orientation);
    if (mProduct && !mSheets.isEmpty() && orientation.isRotatedOrientation()) {
        Sheet *first = mSheets.constFirst();
        const int kind = productType();
        const QSizeF size = mProduct->pageSize();
        const QRectF crop = mProduct->pageCropBox();
        // Stays null unless both the product kind and the class of the first sheet fit; the first
        // sheet is then kept as it is.
        Sheet *turned = nullptr;
        if (kind == int(Product::ProductType::Poster) && qobject_cast<PosterSheet *>(first)) {
            auto *poster = new PosterSheet;
            poster->initializeWithOrientation(size, crop, true);
            turned = poster;
        } else if (isAcrylKind(kind) && qobject_cast<AcrylSheet *>(first)) {
            auto *acryl = new AcrylSheet;
            acryl->initializeWithOrientation(size, crop, true);
            turned = acryl;
        } else if (kind == int(Product::ProductType::Canvas) && qobject_cast<CanvasSheet *>(first)) {
            auto *canvas = new CanvasSheet;
            const double frame = numberFromText(
                attribute(ProductAttribute::framethickness).value(AttributeValueKeys::framewidth).toString());
            // Unlike the other two sheets, which get the unturned size and a flag, the canvas gets
            // values that are turned already: a crop box at (10, 20) of 300 x 200 becomes one at
            // (20, 10) of 200 x 300.
            canvas->initializeCanvas(size.transposed(),
                                     QRectF(crop.y(), crop.x(), crop.height(), crop.width()), frame);
            turned = canvas;
        }
        if (turned) {
            moveToApplicationThread(turned);
            // Appending comes before removing, so the list is not empty in between and the turned
            // sheet is there to be current: a single-sheet list goes from [first] over [first,
            // turned] to [turned].
            appendSheets({turned});
            removeSheets({first});
            // Without undo the list lets go of the sheet at once; with undo the step that holds
            // it goes when the history is cleared below.
            if (isUndoSuspended() && !mSheets.contains(first))
                delete first;
        }
    }

    // 3. The start of a calendar.
    if (mProduct && mProduct->isCalendar()) {
        if (mCalendar) {
            // A year or month that was not chosen arrives as 0, because toInt of an invalid
            // variant gives 0.
            const int year =
                chosenEntry(chosen, ProductAttribute::startYear, AttributeValueKeys::startYear).toInt();
            const int month =
                chosenEntry(chosen, ProductAttribute::startMonth, AttributeValueKeys::startMonth).toInt();
            const QLocale language =
                localeOf(chosenEntry(chosen, ProductAttribute::language, AttributeValueKeys::language));
            mCalendar->updateStartValues(year, month, language);
        } else {
            qWarning()
                << "Project::setupWithAttributes - calendar product without calendar, start values not set";
        }
    }

    // 4. A material cover shows its material.
    if (!mSheets.isEmpty() && qobject_cast<MaterialCoverSheet *>(mSheets.constFirst())) {
        BackgroundImageItem *background = mSheets.constFirst()->backgroundImageItem(DataTypes::FullPage);
        const QString texture = attribute(ProductAttribute::coverMaterial).texturePath();
        // Having no full-page background or no texture is no error; the cover then simply stays
        // without one.
        if (background && !texture.isEmpty()) {
            if (isOwnTexturePath(texture))
                background->registerImageUrl(QUrl::fromLocalFile(texture), false);
            else
                qWarning()
                    << "Project::setupWithAttributes - texture outside the application's folders not shown:"
                    << texture;
        }
    }

    // 5. and 6.
    applyDesignStyleToAllSheets();
    // Clearing after the design style makes the finished set-up the starting point: undo cannot
    // step back into it. A project may have no stack.
    if (QUndoStack *stack = undoStack())
        stack->clear();
}

// Compares ids, so every value other than the "on" one counts as off.
bool Project::isServerImageEnhancementEnabled() const
{
    return attribute(ProductAttribute::serverImageEnhancement).id() ==
           AttributeValueIds::serverImageEnhancementOn;
}

void Project::noteReplacedAttribute(ProductAttributeKey key, const AttributeValue &value)
{
    mReplacedAttributes.insert(key, value);
}

void Project::applyDesignStyleToAllSheets()
{
    if (!mDesignStyle)
        return;
    // The loop runs over a copy, which is cheap since QList shares its data, so a change of
    // mSheets while a style is applied does not disturb it.
    const QList<Sheet *> sheets = mSheets;
    for (Sheet *sheet : sheets)
        sheet->applyProjectDesignStyle(mDesignStyle, true);
}
