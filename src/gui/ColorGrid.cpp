/*
 * Draws a grid of colour cells and turns mouse positions into colours. Painting and indexAt share
 * the same row-by-row numbering and cell pitch, so they must change together. The colours are
 * fetched from ColorPickerMenu at each use rather than stored, so a changed list shows at the next
 * repaint. Only the hovered colour is kept here; a press just emits colorClicked.
 */
#include "gui/ColorGrid.h"

#include "core/UserDefault.h"
#include "gui/ColorPickerMenu.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCellPitch = 12;
constexpr int kCellSide = 11;
const QColor kBackground(QStringLiteral("#191919"));
const QColor kEmptyCell(QStringLiteral("#1e1e1e"));

} // namespace

ColorGrid::ColorGrid(ColorPickerMenu *parent, int kind)
    : QLabel(parent), mMenu(parent), mKind(kind), mRows(kind == Palette ? 10 : 1)
{
    // The extra pixel closes the grid at the right and bottom: the palette is 12 * 12 + 1 = 145
    // wide and 10 * 12 + 1 = 121 high.
    setFixedSize(mColumns * kCellPitch + 1, mRows * kCellPitch + 1);
    // Without tracking, move events would arrive only while a button is held, and plain hovering
    // would show nothing.
    setMouseTracking(true);
}

const QList<QColor> &ColorGrid::colors() const
{
    return mKind == Palette ? ColorPickerMenu::colorPalette() : ColorPickerMenu::recentColors();
}

int ColorGrid::indexAt(const QPoint &pos) const
{
    if (!rect().contains(pos))
        return -1;
    // For (30, 14) this gives column 2, row 1 and index 1 * 12 + 2 = 14.
    const int column = pos.x() / kCellPitch;
    const int row = pos.y() / kCellPitch;
    // The closing line right of (below) the last cells belongs to no cell.
    if (column >= mColumns || row >= mRows)
        return -1;
    const int index = row * mColumns + column;
    return index < colors().size() ? index : -1;
}

void ColorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kBackground);
    const QList<QColor> &list = colors();
    const QColor current = mMenu ? mMenu->currentColor() : QColor();
    const QColor selection = UserDefault::selectionColor();
    for (int row = 0; row < mRows; ++row) {
        for (int column = 0; column < mColumns; ++column) {
            const QRect cell(column * kCellPitch + 1, row * kCellPitch + 1, kCellSide, kCellSide);
            painter.save();
            // Clipping keeps the 2 px frame and the red line from spilling into neighbouring
            // cells.
            painter.setClipRect(cell);
            const int index = row * mColumns + column;
            if (index >= list.size()) {
                painter.fillRect(cell, kEmptyCell);
                painter.restore();
                continue;
            }
            const QColor color = list.at(index);
            if (color == QColor(Qt::transparent)) {
                painter.fillRect(cell, Qt::white);
                const QRectF widened = QRectF(cell).adjusted(0, 0, 0.5, 0.5);
                painter.setPen(QPen(Qt::red, 1));
                painter.drawLine(widened.bottomLeft(), widened.topRight());
            } else {
                painter.fillRect(cell, color);
            }
            // Compared by colour, not by index, so equal colours in several cells are all framed.
            if (color == current || (mHoveredColor && color == *mHoveredColor)) {
                painter.setPen(QPen(selection, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell);
            }
            painter.restore();
        }
    }
}

void ColorGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    const std::optional<QColor> hovered =
        index >= 0 ? std::optional<QColor>(colors().at(index)) : std::nullopt;
    if (hovered != mHoveredColor) {
        mHoveredColor = hovered;
        update();
    }
}

void ColorGrid::mousePressEvent(QMouseEvent *event)
{
    // Accepted even off a colour, so that the press does not pass on to the parent menu.
    event->accept();
    const int index = indexAt(event->position().toPoint());
    if (index >= 0)
        emit colorClicked(colors().at(index));
}

void ColorGrid::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (mHoveredColor) {
        mHoveredColor.reset();
        update();
    }
}
