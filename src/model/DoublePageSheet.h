// A spread of a left and a right page side by side: the left page is the left half of the
// sheet, the right page the right half, and the crop box spans both.
#pragma once

#include "model/Sheet.h"

class DoublePageSheet : public Sheet
{
    Q_OBJECT

public:
    DoublePageSheet() = default;

    int pageCount() const override;
    // Printed captions in the context "DoublePageSheet": empty without project; the card and
    // cover captions; else the page numbers counted over the sheets before this one.
    QMap<int, QString> pageLabels() const override;
    // The whole sheet, its left and its right half; empty for any other position.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    // One page with its bleed on both sides.
    QSizeF printPageSize() const override;
    // Page 0 at the left edge, every later index at the right edge.
    QRectF printPageRect(int pageIndex) const override;
    bool acceptsThemePackElementType(int elementType) const override;
    // The trimmed left page and the same rectangle moved to the right half.
    QMap<int, QRectF> pageCropRects() const override;
    QList<QRectF> magneticPageAreas() const override;
    // The sheet's lines plus the centre lines of both pages.
    void addSheetSnapLines(SnapContext &context) const override;
    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;
};
