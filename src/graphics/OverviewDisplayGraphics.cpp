// Page overview layer: the tiles of the project's sheets.
#include "graphics/OverviewDisplayGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetDragIndicatorGraphics.h"
#include "model/Project.h"

#include <algorithm>

OverviewDisplayGraphics::OverviewDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    if (Project *project = mProject.data())
        addPreviewSheets(project->sheets());
    mDragIndicator = new SheetDragIndicatorGraphics(this);
    mDragIndicator->hide();
}

void OverviewDisplayGraphics::layout(const QSize &viewport, double)
{
    // The tiles' grid comes with the tiles; the layer covers the viewport.
    setRect(QRectF(QPointF(0, 0), QSizeF(std::max(0, viewport.width()), std::max(0, viewport.height()))));
}

void OverviewDisplayGraphics::addPreviewSheets(const QList<Sheet *> &sheets)
{
    for (Sheet *sheet : sheets) {
        if (!sheet)
            continue;
        auto *tile = new PreviewSheetGraphics(sheet, this);
        connect(tile, &PreviewSheetGraphics::displaySheet, this, &OverviewDisplayGraphics::displaySheet);
        mPreviewSheetIndexes.insert(tile, tile->index());
    }
    updateIndexes();
}

void OverviewDisplayGraphics::removePreviewSheets(const QList<Sheet *> &sheets)
{
    const QList<PreviewSheetGraphics *> tiles = mPreviewSheetIndexes.keys();
    for (PreviewSheetGraphics *tile : tiles) {
        if (!sheets.contains(tile->sheet()) && tile->sheet())
            continue;
        mPreviewSheetIndexes.remove(tile);
        delete tile;
    }
}

void OverviewDisplayGraphics::updateIndexes()
{
    mPreviewSheetIndexes.clear();
    const QList<QGraphicsItem *> children = childItems();
    for (QGraphicsItem *child : children) {
        if (auto *tile = dynamic_cast<PreviewSheetGraphics *>(child))
            mPreviewSheetIndexes.insert(tile, tile->index());
    }
}

int OverviewDisplayGraphics::dropIndexAt(const QPointF &)
{
    // The tiles' grid comes with the tiles.
    return -1;
}

QList<PreviewSheetGraphics *> OverviewDisplayGraphics::previewSheets() const
{
    QList<PreviewSheetGraphics *> tiles = mPreviewSheetIndexes.keys();
    std::stable_sort(tiles.begin(), tiles.end(), [this](PreviewSheetGraphics *a, PreviewSheetGraphics *b) {
        return mPreviewSheetIndexes.value(a) < mPreviewSheetIndexes.value(b);
    });
    return tiles;
}
