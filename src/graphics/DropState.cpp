// Drop state: page parts, guide targets, fill targets and the indicator paths of a drag.
#include "graphics/DropState.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/DragDropActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/StickerItemGraphics.h"
#include "gui/DocumentManager.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/DragMimeData.h"
#include "util/QExt.h"
#include "util/SnapContext.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QHash>
#include <QLine>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

const char *const kReplaceIcon = ":/images/flip_image.svg";
const char *const kAddIcon = ":/images/add_image.svg";

// Guides are drawn this far to either side of their point.
constexpr int kGuideHalfLength = 100000;
// The preview message grows in these steps up to this size at most.
constexpr double kPreviewFontStep = 0.5;
constexpr double kPreviewFontLimit = 400.0;

// The first outline of an icon file, read once per file.
QPainterPath iconPath(const QString &svgFile)
{
    // The cache lives as long as the program and is keyed by the file name. A file that yields an
    // empty outline is stored too, so it is not read again for every drag event.
    static QHash<QString, QPainterPath> cache;
    auto found = cache.constFind(svgFile);
    if (found != cache.constEnd())
        return found.value();
    const QPainterPath path = qExt::singlePathFromSvg(svgFile);
    cache.insert(svgFile, path);
    return path;
}

// The path is closed only if the polygon repeats its first point at the end. The two-point polygon
// of a guide therefore stays an open line.
QPainterPath polygonPath(const QPolygonF &polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    return path;
}

} // namespace

QPainterPath dropIconPath(const QString &svgFile, const QRectF &rect, double deviceScale)
{
    const QPainterPath icon = iconPath(svgFile);
    if (icon.isEmpty() || !isFinite(rect))
        return QPainterPath();
    // This must come before the division below, which would give an infinite scale for 0 and a
    // mirrored one for a negative value were it not for the lower bound.
    if (!std::isfinite(deviceScale) || deviceScale <= 0)
        deviceScale = 1.0;
    // Up to a device scale of 1.25 the product of both scales is 1, so the icon keeps its size on
    // the device while the sheet is zoomed. Above that the 0.8 holds and the icon grows with the
    // zoom: at 2 the product is 1.6.
    const double scale = std::max(0.8, 1.0 / deviceScale);
    const QRectF iconRect = icon.boundingRect();
    QTransform transform;
    transform.scale(scale, scale);
    // QTransform applies the translation to the points first and the scale after it, so the
    // rectangle's size is divided by the scale here. With a 100 wide rectangle, a 24 wide icon
    // starting at 0 and scale 0.8, the shift is 62.5 - 12 = 50.5. The icon then spans 40.4 to
    // 59.6, with its middle at 50.
    transform.translate(rect.width() / scale / 2 - iconRect.width() / 2,
                        rect.height() / scale / 2 - iconRect.height() / 2);
    return transform.map(icon);
}

Sheet *DropState::sheet() const
{
    return sheetGraphics ? sheetGraphics->sheet() : nullptr;
}

DataTypes::BackgroundPosition DropState::pagePosition(bool forAutoLayout) const
{
    const Sheet *target = sheet();
    if (!target)
        return DataTypes::FullPage;
    const double width = target->size().width();
    const double x = sheetPos.x();
    const int type = target->type();
    // Either flag is enough. The indicators pass false even for an automatic layout and reach this
    // branch through the member alone.
    if (autoLayout || forAutoLayout) {
        const Project *project = scene ? scene->project() : nullptr;
        const Product *product = project ? project->product() : nullptr;
        const Product::ProductType productType =
            product ? product->productType() : Product::ProductType::Unknown;
        // The covers of these two products count as one page, so they have to be caught before the
        // switch would split them into halves.
        if (type == Sheet::Cover && (productType == Product::ProductType::SignatureFlat ||
                                     productType == Product::ProductType::CubeFlat))
            return DataTypes::FullPage;
        switch (type) {
        case Sheet::Cover:
        case Sheet::DoublePage:
        case Sheet::FirstAndLast:
        case Sheet::SingleCover:
            // A point exactly on the middle belongs to the right page.
            return x < width / 2 ? DataTypes::LeftPage : DataTypes::RightPage;
        // Sheets with a single usable side ignore the point: wherever the photos land, a first
        // page gives the right part and a last page the left one.
        case Sheet::FirstPage:
            return DataTypes::RightPage;
        case Sheet::LastPage:
            return DataTypes::LeftPage;
        default:
            return DataTypes::FullPage;
        }
    }
    switch (type) {
    case Sheet::Cover:
    case Sheet::DoublePage:
    case Sheet::FirstAndLast:
    case Sheet::BackCover:
    case Sheet::SingleCover: {
        // On a 300 wide sheet, x below 100 means the left page, 100 up to but not including 200
        // the whole sheet, and 200 or more the right page.
        const DataTypes::BackgroundPosition side = x < width / 3        ? DataTypes::LeftPage
                                                   : x >= 2 * width / 3 ? DataTypes::RightPage
                                                                        : DataTypes::FullPage;
        // A sheet without a background of that page (a back cover, a poster-like cover) takes
        // the drop on its whole background rather than on none.
        return target->hasPagePosition(side) ? side : DataTypes::FullPage;
    }
    default:
        return DataTypes::FullPage;
    }
}

bool DropState::isGuideInside(double position) const
{
    const Sheet *target = sheet();
    if (!target || !referenceLineDrag)
        return false;
    const QRectF rect = target->rect();
    // A horizontal guide is placed by its y, so it is checked against top and bottom; a vertical
    // one by its x against left and right.
    if (referenceLineDrag->isHorizontal())
        return rect.top() <= position && position <= rect.bottom();
    return rect.left() <= position && position <= rect.right();
}

bool DropState::referenceLineTarget(bool *inside, double *position) const
{
    // Without a guide drag or a sheet both outputs stay untouched, so a caller has to initialise
    // them itself.
    if (!referenceLineDrag || !sheet())
        return false;
    const double pos = referenceLineDrag->isHorizontal() ? sheetPos.y() : sheetPos.x();
    const bool isInside = isGuideInside(pos);
    if (inside)
        *inside = isInside;
    if (position)
        *position = pos;
    // An existing guide pulled off the sheet still returns true, with inside set to false, so the
    // drag keeps an action there. A new guide off the sheet returns false, although both outputs
    // were written.
    return referenceLineDrag->line() != nullptr || isInside;
}

bool DropState::snapReferenceLine(DragDropActor *)
{
    const Sheet *target = sheet();
    if (!target || !referenceLineDrag)
        return false;
    // Snapping starts from referenceLinePos, not from the drop point, so that field must be filled
    // in before the call. It is the only field changed here.
    SnapContext context;
    target->collectSnapLines(context);
    const bool horizontal = referenceLineDrag->isHorizontal();
    const QList<SnapLine *> lines =
        context.linesOfKind(horizontal ? SnapContext::HorizontalLine : SnapContext::VerticalLine);
    bool found = false;
    double best = 0;
    double bestDistance = 0;
    for (const SnapLine *line : lines) {
        const double value = horizontal ? line->line.y1() : line->line.x1();
        const double distance = std::abs(value - referenceLinePos);
        // The negated comparison also drops a distance that is not a number, which a plain
        // "greater than" test would let through.
        if (!(distance <= snapThreshold()))
            continue;
        // bestDistance starts at 0, so the first line in reach has to be taken through the found
        // flag. Of two equally near lines the earlier one wins.
        if (!found || distance < bestDistance) {
            found = true;
            best = value;
            bestDistance = distance;
        }
    }
    if (found)
        referenceLinePos = best;
    return found;
}

void DropState::collectFillTargets()
{
    fillTargets.clear();
    const int count = photoCount();
    if (count == 0)
        return;
    // The box under the point comes first even if it already holds a photo, which the drop then
    // replaces. The boxes added further down must be empty.
    ImageItem *first = targetImage ? qobject_cast<ImageItem *>(targetImage->item()) : nullptr;
    if (first)
        fillTargets.append(first);
    Sheet *target = sheet();
    // The loop checks the count only after adding a box, so without this exit a single photo
    // dropped on a box would get a second target.
    if (!target || fillTargets.size() >= count)
        return;
    QList<Sheet *> sheets{target};
    const Project *project = scene ? scene->project() : nullptr;
    if (project && scene->displayMode() == GraphicsScene::OverviewMode) {
        // Sheets before the target are not searched. With three photos dropped on a sheet that has
        // one empty box, the other two go to empty boxes of later sheets; if too few exist, the
        // list stays shorter than the photo count.
        const QList<Sheet *> all = project->sheets();
        const qsizetype index = all.indexOf(target);
        if (index >= 0)
            sheets += all.mid(index + 1);
    }
    for (const Sheet *candidate : sheets) {
        const QList<ImageItem *> boxes = collectImageItems(candidate, QStringLiteral("ImageItem"));
        for (ImageItem *box : boxes) {
            if (box == first || box->hasImage())
                continue;
            fillTargets.append(box);
            if (fillTargets.size() >= count)
                return;
        }
    }
}

bool DropState::isPhotoDrop() const
{
    return (!urls.isEmpty() || !imageRefs.isEmpty()) && (backgroundTarget || autoLayout || targetImage);
}

bool DropState::isContentMove() const
{
    return contentDrag && targetImage;
}

bool DropState::isBackgroundDrop() const
{
    return backgroundDrag || backgroundTarget;
}

bool DropState::hasAction() const
{
    // A sheet drag counts only with an insertion place, and a guide drag only if
    // referenceLineTarget accepts it. Both output pointers are null because just the answer
    // matters here.
    return (sheetDrag && insertIndex != -1) || referenceLineTarget(nullptr, nullptr) || stickerDrag ||
           targetText || backgroundDrag || backgroundTarget || isContentMove() || isPhotoDrop() || itemDrag ||
           autoLayout;
}

// ---- indicators

void DropState::addPageOutline(DragDropActor *actor, DataTypes::BackgroundPosition position)
{
    const Sheet *target = sheet();
    if (!target)
        return;
    const QRectF rect = target->pageRect(position);
    if (!isFinite(rect))
        return;
    // The page rectangle is in sheet coordinates. sheetGraphics cannot be null here, since sheet()
    // returned a sheet through it.
    outlinePaths.append(polygonPath(actor->mapFromItem(sheetGraphics, rect)));
}

void DropState::addIconOutline(DragDropActor *actor, ImageItemGraphics *graphics)
{
    // Callers may pass null graphics, or graphics whose item is no image box; neither adds a
    // badge.
    const auto *box = graphics ? qobject_cast<ImageItem *>(graphics->item()) : nullptr;
    if (!box)
        return;
    const QString icon = QString::fromLatin1(box->hasImage() ? kReplaceIcon : kAddIcon);
    const double deviceScale = sheetGraphics ? sheetGraphics->deviceScale() : 1.0;
    const QPainterPath path = dropIconPath(icon, graphics->boundingRect(), deviceScale);
    if (!path.isEmpty())
        outlinePaths.append(actor->mapFromItem(graphics, path));
}

// Outlines are appended without clearing the lists, so a state should be built once. fillTargets
// and the guide fields are read as they stand and must be filled in before.
void DropState::buildIndicators(DragDropActor *actor)
{
    if (!actor)
        return;
    // Guides come before the preview check, so a guide drag shows its line in preview mode too,
    // instead of the message.
    if (referenceLineDrag) {
        buildGuideIndicators(actor);
        return;
    }
    const bool previewMode = UserDefault::instance()->previewDrawingMode();
    if (!previewMode) {
        // Automatic layout and background drops have to be tested before photo drops: with photos
        // in the drag, isPhotoDrop() is true for them as well and would draw box badges instead of
        // the page outline.
        if (autoLayout) {
            addPageOutline(actor, pagePosition(false));
            return;
        }
        if (isBackgroundDrop()) {
            addPageOutline(actor, pagePosition(false));
            return;
        }
        if (isPhotoDrop()) {
            for (ImageItem *box : std::as_const(fillTargets))
                addIconOutline(actor, imageItemGraphics(box, scene));
            return;
        }
        if (targetImage || targetSticker) {
            ImageItemGraphics *graphics = targetImage ? targetImage : targetSticker;
            // A photo dragged over the box it came from shows no badge.
            if (!(isContentMove() && graphics->item() == contentSourceItem))
                addIconOutline(actor, graphics);
            return;
        }
        return;
    }
    // buildPreviewIndicators uses sheetGraphics unchecked and relies on this test.
    if (sheetGraphics)
        buildPreviewIndicators(actor);
}

void DropState::buildGuideIndicators(DragDropActor *actor)
{
    const bool horizontal = referenceLineDrag->isHorizontal();
    const QPointF point = ReferenceLineGraphics::scenePosition(referenceLinePos, horizontal, sheetGraphics);
    // The limit keeps the conversions to int in range: 1e9 plus the half length of 100000 is still
    // below the int maximum of about 2.147e9.
    if (!isFinite(point) || std::abs(point.x()) > 1e9 || std::abs(point.y()) > 1e9)
        return;
    const int x = int(point.x());
    const int y = int(point.y());
    const QLine line =
        horizontal ? QLine(int(point.x() - kGuideHalfLength), y, int(point.x() + kGuideHalfLength), y)
                   : QLine(x, int(point.y() - kGuideHalfLength), x, int(point.y() + kGuideHalfLength));
    outlinePaths.append(
        actor->mapFromScene(polygonPath(QPolygonF({QPointF(line.p1()), QPointF(line.p2())}))));
    if (!referenceLineInside)
        return;

    QFont font(QStringLiteral("Verdana"));
    // The conversion to int can give 0 and QFont refuses point sizes below 1, hence the lower
    // bound.
    font.setPointSize(std::max(1, int(pointsForPixels(11))));
    QPointF origin;
    const Project *active =
        DocumentManager::hasInstance() ? DocumentManager::instance()->activeProject() : nullptr;
    if (const Product *product = active ? active->product() : nullptr)
        origin = product->pageCropBox().topLeft();
    // The label counts from the corner of the active product's page crop box, or from 0 without a
    // product. A guide at 53 with the crop box starting at 3 reads "50.00 mm"; one before that
    // corner reads negative.
    const double distance = referenceLinePos - (horizontal ? origin.y() : origin.x());
    const QString text = QString::number(distance, 'f', 2) + QStringLiteral(" mm");
    const QRectF textRect = QFontMetricsF(font).boundingRect(text);
    const double width = std::max(textRect.width() + 10, 80.0);

    const QGraphicsView *view = scene && !scene->views().isEmpty() ? scene->views().constFirst() : nullptr;
    // Label and pointer stick to the edge of the scene's first view while it scrolls. Without a
    // view the pixel values serve as scene coordinates.
    auto viewPoint = [view](int px, int py) { return view ? view->mapToScene(px, py) : QPointF(px, py); };
    const QPointF topLeft = viewPoint(0, 0);
    QRectF label;
    QPolygonF pointer;
    if (horizontal) {
        // The pointer's tip lies on the view's left edge at the guide's height, and its base meets
        // the label 5 view pixels further in. They touch without overlapping, as the path's
        // default odd-even fill would leave an overlap empty.
        const QPointF anchor = viewPoint(5, 0);
        label = QRectF(anchor.x(), point.y() - 7.5, width, 15);
        pointer << QPointF(topLeft.x(), point.y()) << QPointF(anchor.x(), point.y() - 5)
                << QPointF(anchor.x(), point.y() + 5) << QPointF(topLeft.x(), point.y());
    } else {
        const QPointF anchor = viewPoint(0, 5);
        label = QRectF(point.x() - width / 2, anchor.y(), width, 15);
        pointer << QPointF(point.x(), topLeft.y()) << QPointF(point.x() - 5, anchor.y())
                << QPointF(point.x() + 5, anchor.y()) << QPointF(point.x(), topLeft.y());
    }
    QPainterPath box;
    box.addRect(label);
    box.addPolygon(pointer);
    outlinePaths.append(actor->mapFromScene(box));

    QPainterPath textPath;
    textPath.addText(QPointF(0, 0), font, text);
    // Text is laid out from its baseline, so its rectangle starts above 0. It is first moved to
    // the origin, then to the label's corner, then by half the spare room: 48 wide text in an 80
    // wide label moves 16 to the right.
    textPath.translate(-textRect.topLeft());
    textPath.translate(label.topLeft());
    textPath.translate((label.width() - textRect.width()) / 2, (label.height() - textRect.height()) / 2);
    textPaths.append(actor->mapFromScene(textPath));
}

void DropState::buildPreviewIndicators(DragDropActor *actor)
{
    const QRectF sheetRect = sheetGraphics->sheetRect();
    if (!isFinite(sheetRect))
        return;
    const QPolygonF outline = actor->mapFromItem(sheetGraphics, sheetRect);
    outlinePaths.append(polygonPath(outline));
    const QRectF bounds = outline.boundingRect();
    // Translations are looked up by this context and the exact source text; changing either shows
    // the English text until the translation files follow.
    const QString text = QCoreApplication::translate(
        "DragDropActor", "You are in preview mode! Please switch to layout mode to change content!");
    QFont font(QStringLiteral("Verdana"));
    font.setWeight(QFont::Black);
    double pointSize = 6.0;
    font.setPointSizeF(pointSize);
    double textWidth = QFontMetricsF(font).boundingRect(text).width();
    // The size grows until the text is wider than three quarters of the sheet's bounds, so the
    // last step ends just above that. On a narrow sheet the text stays at 6 points even if it is
    // wider. The size limit ends the loop after at most 788 steps.
    while (textWidth <= bounds.width() * 0.75 && pointSize < kPreviewFontLimit) {
        pointSize += kPreviewFontStep;
        font.setPointSizeF(pointSize);
        textWidth = QFontMetricsF(font).boundingRect(text).width();
    }
    QPainterPath textPath;
    // The bounds are already in the actor's coordinates, so this text needs no mapping, unlike the
    // guide's label. The y is the baseline, so the letters stand on the middle line.
    textPath.addText(QPointF(bounds.center().x() - textWidth / 2, bounds.center().y()), font, text);
    textPaths.append(textPath);
}
