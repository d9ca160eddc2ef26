// End leaf of a book: the content page, its print and crop rectangles and its snap lines.
#include "model/BookEndLeafSheet.h"

#include "graphics/BookEndLeafSheetGraphics.h"
#include "util/SnapContext.h"

QRectF BookEndLeafSheet::contentPageRect() const
{
    return pageRect(mType == FirstPage ? DataTypes::RightPage : DataTypes::LeftPage);
}

QRectF BookEndLeafSheet::contentCropRect() const
{
    const double left = mCropBox.left();
    const double top = mCropBox.top();
    return contentPageRect().adjusted(left, top, -top, -left);
}

int BookEndLeafSheet::pageCount() const
{
    return 1;
}

QRectF BookEndLeafSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    const double half = mSize.width() / 2;
    const double left = mCropBox.left();
    switch (position) {
    case DataTypes::FullPage:
        return contentPageRect();
    case DataTypes::RightPage:
        return QRectF(half - left, 0, half + left, mSize.height());
    default:
        return QRectF(0, 0, half + left, mSize.height());
    }
}

QRectF BookEndLeafSheet::printPageRect(int) const
{
    return DoublePageSheet::printPageRect(mType == FirstPage ? 1 : 0);
}

QRectF BookEndLeafSheet::visibleRect() const
{
    return contentPageRect();
}

QPointF BookEndLeafSheet::cropOffset() const
{
    return -contentCropRect().topLeft();
}

QRectF BookEndLeafSheet::sceneRect() const
{
    return contentPageRect().adjusted(-30, -30, 30, 30);
}

bool BookEndLeafSheet::acceptsThemePackElementType(int elementType) const
{
    if (mType == FirstPage)
        return elementType == 4;
    if (mType == LastPage)
        return elementType == 2;
    return false;
}

QMap<int, QRectF> BookEndLeafSheet::pageCropRects() const
{
    return {{mType == FirstPage ? 1 : 0, contentCropRect()}};
}

QList<QRectF> BookEndLeafSheet::magneticPageAreas() const
{
    return {contentPageRect()};
}

void BookEndLeafSheet::addSheetSnapLines(SnapContext &context) const
{
    const double w = mSize.width();
    const double h = mSize.height();
    const double o = mType == FirstPage ? w / 2 : 0;
    for (double x : {o, o + w / 4, o + w / 2})
        context.addLine(x, 0, h, SnapContext::VerticalLine);
    for (double y : {0.0, h / 2, h})
        context.addLine(y, 0, w, SnapContext::HorizontalLine);
}

QGraphicsItem *BookEndLeafSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<BookEndLeafSheetGraphics>(scene);
}
