// The first or last spread of a bound book: one half is end paper, the other the content page
// (the right half for type FirstPage, the left half otherwise). It counts as one page.
#pragma once

#include "model/DoublePageSheet.h"

class BookEndLeafSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    BookEndLeafSheet() = default;

    // The content page: pageRect of RightPage for type FirstPage, of LeftPage otherwise; each
    // reaches past the centre line by the crop box's left margin.
    QRectF contentPageRect() const;
    // The content page moved in by the crop box's margins.
    QRectF contentCropRect() const;

    int pageCount() const override;
    // FullPage: the content page; RightPage the right half and LeftPage (and any other position)
    // the left half, each widened by the crop box's left margin.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    // The content page's print rectangle, whatever the index.
    QRectF printPageRect(int pageIndex) const override;
    QRectF visibleRect() const override;
    QPointF cropOffset() const override;
    QRectF sceneRect() const override;
    // Type FirstPage takes right-page designs (4) only, type LastPage left-page designs (2) only.
    bool acceptsThemePackElementType(int elementType) const override;
    QMap<int, QRectF> pageCropRects() const override;
    QList<QRectF> magneticPageAreas() const override;
    // The edges and centre of the content page and the sheet's horizontal lines.
    void addSheetSnapLines(SnapContext &context) const override;
    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;
};
