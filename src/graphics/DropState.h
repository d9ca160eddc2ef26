// What a drag over the editor scene would do at its current point: the drag's records, the sheet,
// item, page part and image boxes under the point and the drop indicators that show it. The drop
// actor analyses every drag event into one of these, accepts the drag from it and hands it to one
// drop handler on the drop.
//
// A value record: it owns its lists and nothing else. Its pointers refer to the scene's graphics
// and to the event's drag data and are valid only while that event is handled; a state kept
// between events is read only for its outline paths and its insertion index.
#pragma once

#include "util/DataTypes.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUrl>

class BackgroundDragMimeData;
class DragDropActor;
class GraphicsScene;
class ImageItem;
class ImageItemContentDragMimeData;
class ImageItemGraphics;
class ItemDragMimeData;
class ReferenceLineMimeData;
class Sheet;
class SheetDragMimeData;
class SheetGraphics;
class StickerDragMimeData;
class StickerItemGraphics;
class TextItemGraphics;

struct DropState
{
    GraphicsScene *scene = nullptr;
    // The image box whose photo is dragged (a content drag).
    ImageItem *contentSourceItem = nullptr;
    const SheetDragMimeData *sheetDrag = nullptr;
    // Where dragged sheets would be inserted; -1 for nowhere.
    int insertIndex = -1;
    QPointF scenePos;
    // The sheet graphics under the point and the point in their coordinates (sheet millimetres).
    SheetGraphics *sheetGraphics = nullptr;
    QPointF sheetPos;
    const ItemDragMimeData *itemDrag = nullptr;
    const ReferenceLineMimeData *referenceLineDrag = nullptr;
    // The guide lies on the sheet, and its position across the line in sheet coordinates.
    bool referenceLineInside = false;
    double referenceLinePos = 0.0;
    const StickerDragMimeData *stickerDrag = nullptr;
    StickerItemGraphics *targetSticker = nullptr;
    TextItemGraphics *targetText = nullptr;
    const BackgroundDragMimeData *backgroundDrag = nullptr;
    // The drop sets the background image of a page part.
    bool backgroundTarget = false;
    const ImageItemContentDragMimeData *contentDrag = nullptr;
    // Photos given by address, and by reference text for album entries without address.
    QList<QUrl> urls;
    QList<QString> imageRefs;
    ImageItemGraphics *targetImage = nullptr;
    // The image boxes that would receive the photos, in order.
    QList<ImageItem *> fillTargets;
    // Indicator outlines and texts in the actor's coordinates.
    QList<QPainterPath> outlinePaths;
    QList<QPainterPath> textPaths;
    // The drop adds photos to one side of the sheet and lays that side out again.
    bool autoLayout = false;

    // The sheet under the point (null without sheet graphics or once they lost their sheet).
    Sheet *sheet() const;
    int photoCount() const { return int(urls.size() + imageRefs.size()); }

    // The page part of the drop point: halves for automatic layout (`forAutoLayout` or
    // `autoLayout`), thirds for backgrounds.
    DataTypes::BackgroundPosition pagePosition(bool forAutoLayout) const;
    // The guide's position across its line and whether it lies on the sheet; true when the drag
    // carries an existing guide or the position is on the sheet. Both pointers may be null.
    bool referenceLineTarget(bool *inside, double *position) const;
    // Moves the guide position onto the nearest snap line of the sheet within the snap
    // distance; true when it was replaced.
    bool snapReferenceLine(DragDropActor *actor);
    // The image boxes that would take the photos: the box under the point, then the empty boxes
    // of the sheet (in the overview also of the following sheets), up to the photo count.
    void collectFillTargets();
    // Appends the indicator outlines and texts that show this state.
    void buildIndicators(DragDropActor *actor);

    // Whether a guide position lies on the sheet (edges included).
    bool isGuideInside(double position) const;

    bool hasAction() const;
    bool isPhotoDrop() const;
    bool isContentMove() const;
    bool isBackgroundDrop() const;

private:
    void buildGuideIndicators(DragDropActor *actor);
    void buildPreviewIndicators(DragDropActor *actor);
    // One outline of the page rectangle of a page part, in actor coordinates.
    void addPageOutline(DragDropActor *actor, DataTypes::BackgroundPosition position);
    // The badge of an image box or sticker, in actor coordinates.
    void addIconOutline(DragDropActor *actor, ImageItemGraphics *graphics);
};

// The first outline of an SVG icon, scaled by max(0.8, 1 / deviceScale) and centred in a
// rectangle of `rect`'s size at the origin. A device scale that is no positive number counts as 1.
QPainterPath dropIconPath(const QString &svgFile, const QRectF &rect, double deviceScale);
