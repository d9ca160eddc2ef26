// Theme-pack sheet applier: copying a sheet into a sheet of another format (page content, items
// scaled to the new size with their photos refitted and their texts grown) and the spine text of
// covers.
#include "util/ThemePackSheetApplier.h"

#include "model/BackgroundImageItem.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/ProjectFormatChange.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Point sizes a copied text may grow to at most: four times its old size, and never beyond this.
constexpr double MaximumGrownPointSize = 1000.0;

// The font is passed by value, so the caller's stays unchanged. Without hinting the glyph widths
// are not rounded to the pixel grid and follow small changes of the point size, which the
// step-by-step search in grownPointSize needs.
double averageCharWidth(QFont font, double pointSize)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(pointSize);
    return QFontMetricsF(font).averageCharWidth();
}

// The whole point size from which the new font is, relative to the new frame's width, at least
// as wide as the old font was relative to the old frame's; the new font's size when either frame
// has no width, a measure is no number or the size cannot grow.
double grownPointSize(const QFont &oldFont, double oldWidth, const QFont &newFont, double newWidth)
{
    const double oldSize = oldFont.pointSizeF();
    double size = newFont.pointSizeF();
    // The negated comparisons also catch a width or size that is not a number. A font set in
    // pixels reports a point size of -1 and is turned away here as well.
    if (!(oldWidth > 0) || !(newWidth > 0) || !(oldSize > 0) || !(size > 0))
        return size;
    const double t = averageCharWidth(oldFont, oldSize) / oldWidth;
    // An old size of 12 allows growth up to 48, while an old size of 300 is held at 1000 instead
    // of 1200.
    const double limit = std::min(4 * oldSize, MaximumGrownPointSize);
    double n = averageCharWidth(newFont, size) / newWidth;
    // With the same font at 12 points and a frame twice as wide, the new ratio starts at half the
    // old one, and the size climbs in whole points to about 24. The limit is checked before the
    // step, so 47.5 under a limit of 48 stays as it is.
    while (std::isfinite(t) && std::isfinite(n) && t > n && size + 1 <= limit) {
        size += 1;
        n = averageCharWidth(newFont, size) / newWidth;
    }
    return size;
}

// Null for a sheet that is no cover and for a cover without a spine text, so callers have to test
// the result.
SpineBackgroundColorStyle *spineStyleOf(const Sheet *sheet)
{
    const auto *cover = qobject_cast<const CoverSheet *>(sheet);
    const SpineTextItem *spine = cover ? cover->spineTextItem() : nullptr;
    return spine ? spine->spineBackgroundColorStyle() : nullptr;
}

} // namespace

void ThemePackSheetApplier::copySheetContent(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject)
{
    if (!oldSheet || !newSheet)
        return;
    // copySheetPage opens a step of its own inside this one, but copySheetItems opens none, so it
    // is this step that spans the page and the items together.
    RecordsStep records(newSheet);
    if (!qobject_cast<MaterialCoverSheet *>(newSheet))
        copySheetPage(oldSheet, newSheet, oldProject);
    copySheetItems(oldSheet, newSheet, oldProject);
}

void ThemePackSheetApplier::copySheetPage(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject)
{
    if (!oldSheet || !newSheet)
        return;
    RecordsStep records(newSheet);
    const QColor full = oldSheet->backgroundColor(DataTypes::FullPage);
    // A fully transparent whole-page colour means that the two pages carry their own colours,
    // which are then copied side by side. With any other alpha the whole-page colour is used and
    // the page colours are not read.
    if (full.alpha() == 0) {
        newSheet->setBackgroundColor(DataTypes::RightPage, oldSheet->backgroundColor(DataTypes::RightPage),
                                     false);
        newSheet->setBackgroundColor(DataTypes::LeftPage, oldSheet->backgroundColor(DataTypes::LeftPage),
                                     false);
        newSheet->setOriginalBackgroundColor(DataTypes::RightPage,
                                             oldSheet->originalBackgroundColor(DataTypes::RightPage));
        newSheet->setOriginalBackgroundColor(DataTypes::LeftPage,
                                             oldSheet->originalBackgroundColor(DataTypes::LeftPage));
    } else {
        newSheet->setOriginalBackgroundColor(DataTypes::FullPage, full);
        newSheet->setBackgroundColor(DataTypes::FullPage, full, false);
    }
    newSheet->setBackgroundColorMode(oldSheet->backgroundColorMode());

    QList<DataTypes::BackgroundPosition> positions;
    // A sheet with a mode other than 0 has its background image copied as one full-page image,
    // otherwise the left and right page are handled separately.
    if (oldSheet->mode() != 0)
        positions = {DataTypes::FullPage};
    else
        positions = {DataTypes::LeftPage, DataTypes::RightPage};
    for (DataTypes::BackgroundPosition position : std::as_const(positions)) {
        const BackgroundImageRecord record = readBackgroundImageRecord(oldSheet, position, false);
        applyBackgroundImageRecord(newSheet, position, record, oldProject, projectOf(newSheet));
        const BackgroundImageItem *from = oldSheet->backgroundImageItem(position);
        // Fetched after the record has been applied, so that it is the item as it stands with the
        // new image. The effects are carried over separately, and just when the record names an
        // image.
        BackgroundImageItem *to = newSheet->backgroundImageItem(position);
        if (!record.imageId.isEmpty() && from && to)
            to->setImageEffects(from->imageEffects());
    }

    const SpineBackgroundColorStyle *from = spineStyleOf(oldSheet);
    SpineBackgroundColorStyle *to = spineStyleOf(newSheet);
    if (from && to) {
        to->setColor(from->color());
        to->setOriginalColor(from->color());
    }
}

void ThemePackSheetApplier::copySheetItems(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject)
{
    const Layer *from = oldSheet ? oldSheet->contentLayer() : nullptr;
    Layer *to = newSheet ? newSheet->contentLayer() : nullptr;
    if (!from || !to)
        return;
    // An old sheet without a usable size is copied unscaled.
    const QSizeF oldSize = oldSheet->size();
    const QSizeF newSize = newSheet->size();
    // Besides leaving the copy unscaled, this keeps a zero width or height out of the divisions
    // below. From 200 x 200 to 300 x 200 the factors are 1.5 and 1.0, so the axes may scale
    // differently.
    const bool scaled = !oldSize.isEmpty() && !newSize.isEmpty();
    const double sx = scaled ? newSize.width() / oldSize.width() : 1.0;
    const double sy = scaled ? newSize.height() / oldSize.height() : 1.0;
    ImageManager *manager = projectOf(newSheet) ? projectOf(newSheet)->imageManager() : nullptr;

    const QList<Item *> items = from->items();
    for (Item *item : items) {
        // Embossed text on the spine is not copied as an ordinary item; the spine text has its own
        // way across in copySpineText.
        if (const auto *embossing = qobject_cast<const EmbossingTextItem *>(item);
            embossing && embossing->isOnSpine())
            continue;
        Item *clone = cloneItem(newSheet, false, item, nullptr);
        if (!clone) {
            qDebug().noquote() << Q_FUNC_INFO << "could not create a cloned item" << item->className();
            continue;
        }
        to->addItem(clone);

        const QSizeF box(item->width() * sx, item->height() * sy);
        QPointF position(item->x() * sx, item->y() * sy);
        if (qobject_cast<StickerItem *>(clone)) {
            // Stickers keep their proportions and are centred in the scaled box. A 100 x 50
            // sticker with factors 1.5 and 1.0 gets a box of 150 x 50, stays 100 x 50 and moves 25
            // to the right.
            const QSizeF fitted = item->size().scaled(box, Qt::KeepAspectRatio);
            position += QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2);
            clone->setSize(fitted);
        } else {
            clone->setSize(box);
        }
        clone->setPos(position);

        if (auto *image = qobject_cast<ImageItem *>(clone)) {
            const QString hash = image->imageHash();
            // The hash belongs to a photo of the old project, so the photo is registered with the
            // new project's manager first, and its size is then asked for under the returned name.
            const QString registered =
                manager && !hash.isEmpty() ? manager->registerImageFromDocument(hash, oldProject) : QString();
            // Without a stored photo of a known size the clone keeps its stored image geometry.
            const QSize pixels = registered.isEmpty() ? QSize() : manager->imageSize(registered);
            const QSizeF cover = ImageItem::coverSize(pixels, image->size());
            if (!cover.isEmpty()) {
                // Scale and rotation are reset because the cover size is worked out for the
                // upright, unscaled photo. Half the difference centres it: a 150 x 100 cover in a
                // 100 x 100 frame sits at -25, 0 and loses the same strip on both sides.
                image->setImageScaleDirect(1);
                image->setImageRotationDirect(0);
                image->setImagePos(
                    QPointF((image->width() - cover.width()) / 2, (image->height() - cover.height()) / 2));
                image->setImageSize(cover);
                image->detectFaces(false);
            }
        }

        auto *text = qobject_cast<TextItem *>(clone);
        const auto *oldText = qobject_cast<const TextItem *>(item);
        if (text && oldText && text->hasContent() && !qobject_cast<EmbossingTextItem *>(text)) {
            DefaultTextItemStyle *style = text->textItemStyle();
            const DefaultTextItemStyle *oldStyle = oldText->textItemStyle();
            // This continue and the one below end the work on the item, so a step meant for other
            // items too has to go before the text block.
            if (!style || !oldStyle)
                continue;
            // The clone has been resized by now, so its width is that of the new frame, while the
            // old text still gives the old one.
            const double size = grownPointSize(oldStyle->format().font(), oldText->width(),
                                               style->format().font(), text->width());
            // Never smaller than before.
            if (!(size > style->format().font().pointSizeF()))
                continue;
            QTextCharFormat format = style->format();
            format.setFontPointSize(size);
            style->setFormat(format);
            // The size has to reach both the style and the HTML, whose own character formats could
            // otherwise keep the old size. The merged format holds nothing but the size, so bold,
            // colour and the like stay as they are in the text.
            QTextCharFormat sizeOnly;
            sizeOnly.setFontPointSize(size);
            text->setHtmlString(TextItem::htmlWithMergedCharFormat(text->htmlString(), sizeOnly));
        }
    }
}

void ThemePackSheetApplier::copySpineText(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject)
{
    const auto *oldCover = qobject_cast<const CoverSheet *>(oldSheet);
    auto *newCover = qobject_cast<CoverSheet *>(newSheet);
    if (!oldCover)
        return;
    QString text;
    // The call fills in the text as well as returning the style. An empty text ends the copy, and
    // the new spine keeps what it has.
    const DefaultTextItemStyle *style = spineTextAndStyle(oldCover, text);
    if (text.isEmpty() || !newCover)
        return;
    const bool oldMaterial = qobject_cast<const MaterialCoverSheet *>(oldCover) != nullptr;
    const bool newMaterial = qobject_cast<const MaterialCoverSheet *>(newCover) != nullptr;
    // Going from a material cover to another kind, the text takes the style the new spine already
    // has. Between two material covers the embossing colour is taken over first and the old style
    // is passed on; in the remaining cases the old style is passed on alone.
    if (oldMaterial && !newMaterial) {
        const SpineTextItem *spine = newCover->spineTextItem();
        style = spine ? spine->textItemStyle() : nullptr;
    } else if (oldMaterial && newMaterial) {
        takeOfferedEmbossingColor(oldProject, projectOf(newSheet));
    }
    newCover->setSpineText(text, style);
}
