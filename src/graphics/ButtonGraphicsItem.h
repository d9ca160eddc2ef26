// A change-layout button below the sheet in the editor: an icon (with a caption beside it for
// the left and the right page) that opens the editor page's layout switcher for its part of the
// sheet. It keeps its size on screen; its anchor follows the sheet.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QGraphicsObject>
#include <QPixmap>
#include <QSizeF>

class ControlActor;
class DescGraphicsItem;

class ButtonGraphicsItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    // `side` 0 left page, 1 right page, 2 whole sheet; the actor is the parent item.
    ButtonGraphicsItem(ControlActor *actor, int side);

    int side() const { return mSide; }
    int elementType() const { return mElementType; }
    DescGraphicsItem *caption() const { return mCaption; }
    bool hovered() const { return mHovered; }

    // The theme-pack element type of a side's button on a sheet of that type; `wiredCar` tells
    // whether the product is wired with the theme-pack key "CAR".
    static int elementTypeFor(int side, int sheetType, bool wiredCar);
    // The icon for the side and the hovered flag; null for any other side.
    static QPixmap pixmap(int side, bool hovered);
    QPixmap pixmap() const { return mHovered ? mHoverIcon : mIcon; }
    // The icon size; with `withCaption` and a caption, wider by 8 and the caption's width.
    QSizeF buttonSize(bool withCaption) const;
    QSizeF iconSize() const { return mIconSize; }

    // Places the button 4 sheet units below the sheet: the left one at the left edge, the right
    // one ending at the right edge, the whole-sheet one centred; the caption beside the icon.
    void updatePosition();
    // Asks the editor page to show its layout switcher here; nothing without an editor page.
    void openLayoutSwitcher();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setHovered(bool hovered, bool &recalculate) override;
    bool hoverCursor(QCursor &cursor) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    ControlActor *mActor;
    bool mHovered = false;
    int mSide;
    int mElementType = 0;
    DescGraphicsItem *mCaption = nullptr;
    QSizeF mIconSize;
    // Read once: the button is painted at every hover change.
    QPixmap mIcon;
    QPixmap mHoverIcon;
};
