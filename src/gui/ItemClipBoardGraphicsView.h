// The view of the item clipboard's grid. Beyond the grid view it draws the narrow arrow at the
// middle of its right edge, with which the user widens or narrows the panel: a press within a
// margin around the arrow toggles the panel's width.
#pragma once

#include "graphics/AutoScrollGraphicsView.h"

#include <QPointer>

class ItemClipboardWidget;

class ItemClipBoardGraphicsView : public AutoScrollGraphicsView
{
    Q_OBJECT

public:
    explicit ItemClipBoardGraphicsView(ItemClipboardWidget *panel);

    // The arrow's 12 x 23 rectangle in scene coordinates: at the middle of the viewport's right
    // edge, moved down by the vertical scroll position.
    QRectF arrowRect() const;
    // The rectangle in which the pointer counts as over the arrow (wider than the arrow).
    QRectF arrowHitRect() const;
    bool isArrowHovered() const { return mArrowHovered; }
    // The chevron's colour while hovered; the other state draws it darker.
    static QColor arrowHoverColor() { return QColor(0xEC, 0xEC, 0xEC); }

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The arrow stays at the viewport's edge: a scroll repaints it where it now is.
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointer<ItemClipboardWidget> mPanel;
    bool mArrowHovered = false;
};
