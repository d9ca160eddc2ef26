/*
 * Lays out and paints a grid tile's caption as a pill centred under an anchor point. Layout and
 * painting are separate: showAt has updateCaption rebuild the cached pill if needed, then hands
 * its path to the item, while paint only draws the cached pill and reads the colours from the
 * container at that moment. Text, font and state come from the parent container and its grid, so
 * without either there is no pill.
 */
#include "graphics/GridCaptionGraphics.h"

#include "core/UserDefault.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The caption is one line: line and paragraph breaks read as spaces.
QString singleLine(QString text)
{
    // Each character is replaced one for one, so the length stays the same: "A\r\nB" becomes A and
    // B with two spaces between.
    for (QChar &c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

GridCaptionGraphics::GridCaptionGraphics(GridContainerGraphics *container) : QGraphicsPathItem(container)
{
    // The pill and its text keep their size on screen at every zoom, while the position still
    // follows the container.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setPen(Qt::NoPen);
}

GridCaptionGraphics::~GridCaptionGraphics() = default;

GridContainerGraphics *GridCaptionGraphics::container() const
{
    // Null without a parent or with one of another type, so callers check the result.
    return dynamic_cast<GridContainerGraphics *>(parentItem());
}

QString GridCaptionGraphics::shownText() const
{
    return mPill ? mPill->text : QString();
}

QRectF GridCaptionGraphics::pillRect() const
{
    return mPill ? mPill->rect : QRectF();
}

void GridCaptionGraphics::clearPath()
{
    // The measured width survives this, so rebuilding for the same text and font need not measure
    // it again.
    mPill.reset();
    mText.clear();
    setPath(QPainterPath());
}

void GridCaptionGraphics::updateCaption(double cellWidth, double captionHeight)
{
    GridContainerGraphics *owner = container();
    const GridGraphics *grid = owner ? owner->grid() : nullptr;
    const QString text = owner ? singleLine(owner->caption()) : QString();
    // Written as a negated comparison so that a NaN height is refused too.
    if (!grid || text.isEmpty() || !(captionHeight > 0) || !std::isfinite(cellWidth)) {
        clearPath();
        return;
    }
    // A new caption row height gives a new pill even in a cell of the same width.
    if (mPill && text == mText && cellWidth == mTextWidth && captionHeight == mCaptionHeight)
        return;

    const QFontMetricsF metrics(grid->captionFont());
    // The text's own width changes only with the text (or the font): a resize measures nothing
    // for captions that fit.
    if (text != mMeasuredText || grid->captionFont() != mMeasuredFont) {
        mMeasuredText = text;
        mMeasuredFont = grid->captionFont();
        mMeasuredWidth = metrics.boundingRect(text).width();
    }
    double textWidth = mMeasuredWidth;
    QString shown = text;
    QString toolTip;
    // Leaves 4 units on each side of the text; cells of width 8 or less leave no room.
    const double room = std::max(0.0, cellWidth - 8);
    if (textWidth > room) {
        shown = metrics.elidedText(text, Qt::ElideMiddle, room);
        textWidth = metrics.boundingRect(shown).width();
        toolTip = text;
    }
    // Centred on x = 0, the anchor. A text 60 wide in a row 30 high gives x -34, y 5, width 68,
    // height 20.
    const QRectF rect(-(textWidth + 8) / 2, 5, textWidth + 8, captionHeight - 10);
    // Widening a cell from 200 to 220 around a text that fits ends here, with the old pill kept.
    if (mPill && mPill->text == shown && mPill->rect == rect)
        return;

    clearPath();
    mText = text;
    mTextWidth = cellWidth;
    mCaptionHeight = captionHeight;
    mPill = std::make_unique<Pill>();
    mPill->rect = rect;
    mPill->text = shown;
    mPill->path.addRoundedRect(rect, 4, 4);
    ++mPillBuilds;
    // Empty when the text fits, which removes the tooltip of an earlier shortened caption.
    owner->setToolTip(toolTip);
}

void GridCaptionGraphics::showAt(const QPointF &anchor, double cellWidth, double captionHeight)
{
    updateCaption(cellWidth, captionHeight);
    if (!mPill) {
        setVisible(false);
        return;
    }
    setPos(anchor);
    // Needed after updateCaption, because a rebuild empties the item's own path through clearPath.
    setPath(mPill->path);
    setVisible(true);
}

QColor GridCaptionGraphics::fillColor() const
{
    const GridContainerGraphics *owner = container();
    const GridGraphics *grid = owner ? owner->grid() : nullptr;
    // Selection is tested first, so it wins over hover.
    if (owner && grid && owner->isSelected())
        return grid->selectionColor();
    if (owner && owner->isHovered())
        return Qt::darkGray;
    return Qt::transparent;
}

QColor GridCaptionGraphics::textColor() const
{
    const GridContainerGraphics *owner = container();
    if (owner && (owner->isSelected() || owner->isHovered()))
        return Qt::white;
    return UserDefault::gridForeGroundColor();
}

void GridCaptionGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GridContainerGraphics *owner = container();
    const GridGraphics *grid = owner ? owner->grid() : nullptr;
    if (!mPill || !grid)
        return;
    painter->save();
    painter->fillPath(mPill->path, QBrush(fillColor(), Qt::SolidPattern));
    painter->setPen(textColor());
    painter->setFont(grid->captionFont());
    painter->drawText(mPill->path.boundingRect(), Qt::AlignCenter, mPill->text);
    painter->restore();
}
