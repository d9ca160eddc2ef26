// One grid of the colour picker menu: the palette (kind 0, 12 x 10 cells) or the recently chosen
// colours (kind 1, one row of 12). Cells are 12 px apart; the menu's current colour and the
// hovered colour carry a frame in the selection colour.
#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <optional>

class ColorPickerMenu;

class ColorGrid : public QLabel
{
    Q_OBJECT

public:
    enum Kind
    {
        Palette = 0,
        RecentColors = 1
    };

    ColorGrid(ColorPickerMenu *parent, int kind);

    int kind() const { return mKind; }
    // The colours the grid shows, in cell order.
    const QList<QColor> &colors() const;
    // The index of the cell under `pos` (widget coordinates); −1 outside the grid or on an empty
    // cell.
    int indexAt(const QPoint &pos) const;
    // The colour under the mouse, when there is one.
    std::optional<QColor> hoveredColor() const { return mHoveredColor; }

signals:
    void colorClicked(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ColorPickerMenu *mMenu = nullptr;
    int mKind = Palette;
    int mColumns = 12;
    int mRows = 10;
    std::optional<QColor> mHoveredColor;
};
