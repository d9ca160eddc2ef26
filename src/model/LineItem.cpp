// Line item: construction and its undoable line properties.
#include "model/LineItem.h"

LineItem::LineItem() = default;

LineItem::~LineItem() = default;

Qt::PenStyle LineItem::penStyle() const
{
    return mPenStyle;
}

void LineItem::setPenStyle(Qt::PenStyle style)
{
    setUndoable(this, mPenStyle, style, PropertyKey::penStyle, QT_TR_NOOP("Pen Style changed"));
}

double LineItem::lineHeight() const
{
    return mLineHeight;
}

void LineItem::setLineHeight(double height)
{
    setUndoable(this, mLineHeight, height, PropertyKey::lineHeight, QT_TR_NOOP("Line Height changed"));
}

QColor LineItem::lineColor() const
{
    return mLineColor;
}

void LineItem::setLineColor(const QColor &color)
{
    setUndoable(this, mLineColor, color, PropertyKey::lineColor, QT_TR_NOOP("Line Color changed"));
}

int LineItem::horizontalCount() const
{
    return mHorizontalCount;
}

void LineItem::setHorizontalCount(int count)
{
    setUndoable(this, mHorizontalCount, count, PropertyKey::horizontalCount,
                QT_TR_NOOP("Horizontal Count changed"));
}

int LineItem::verticalCount() const
{
    return mVerticalCount;
}

void LineItem::setVerticalCount(int count)
{
    setUndoable(this, mVerticalCount, count, PropertyKey::verticalCount,
                QT_TR_NOOP("Vertical Count changed"));
}

double LineItem::lineOpacity() const
{
    return mLineOpacity;
}

void LineItem::setLineOpacity(double opacity)
{
    setUndoable(this, mLineOpacity, opacity, PropertyKey::lineOpacity, QT_TR_NOOP("Line Opacity changed"));
}

QString LineItem::lineTypeStart() const
{
    return mLineTypeStart;
}

void LineItem::setLineTypeStart(const QString &lineType)
{
    setUndoable(this, mLineTypeStart, lineType, PropertyKey::lineTypeStart,
                QT_TR_NOOP("Line Type Start changed"));
}

QString LineItem::lineTypeEnd() const
{
    return mLineTypeEnd;
}

void LineItem::setLineTypeEnd(const QString &lineType)
{
    setUndoable(this, mLineTypeEnd, lineType, PropertyKey::lineTypeEnd, QT_TR_NOOP("Line Type End changed"));
}

Qt::PenCapStyle LineItem::capStyle() const
{
    return mCapStyle;
}

void LineItem::setCapStyle(Qt::PenCapStyle style)
{
    setUndoable(this, mCapStyle, style, PropertyKey::capStyle, QT_TR_NOOP("Cap Style changed"));
}

double LineItem::horizontalMargin() const
{
    return mHorizontalMargin;
}

void LineItem::setHorizontalMargin(double margin)
{
    setUndoable(this, mHorizontalMargin, margin, PropertyKey::horizontalMargin,
                QT_TR_NOOP("Horizontal Margin changed"));
}

double LineItem::verticalMargin() const
{
    return mVerticalMargin;
}

void LineItem::setVerticalMargin(double margin)
{
    setUndoable(this, mVerticalMargin, margin, PropertyKey::verticalMargin,
                QT_TR_NOOP("Vertical Margin changed"));
}
