// The picture area of an overview tile. It holds the sheet's orbit from the editor scene,
// re-parented under it and scaled into the area, and draws nothing itself; it stacks behind the
// tile, so the tile's outline lies above the sheet.
#pragma once

#include <QGraphicsRectItem>

class PreviewSheetGraphics;

class PreviewSheetThumbGraphics : public QGraphicsRectItem
{
public:
    // Space between the area and the sheet on every side.
    static constexpr double kInset = 4;

    explicit PreviewSheetThumbGraphics(PreviewSheetGraphics *tile);

    // Fits the tile's sheet (its crop box) into `area` less the inset, centred horizontally and
    // standing on the bottom, and takes the sheet's orbit under itself. Nothing outside a scene.
    void placeSheet(const QRectF &area, PreviewSheetGraphics *tile);
};
