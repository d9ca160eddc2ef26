// One tile of a layout grid: the preview of a template sheet, rendered on the tile's first paint
// and kept for its life. Tiles of the own grid show a delete badge while the pointer is over them.
#pragma once

#include "graphics/GridDelegateItem.h"

#include <QPixmap>
#include <QPointer>

class DeleteLayoutButton;
class GridGraphics;
class Sheet;

class LayoutSwitcherGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    // `role` is the layout role of the switcher (ThemePack::ThemePackElementType).
    LayoutSwitcherGridItem(int index, GridGraphics *grid, Sheet *layoutSheet, int role,
                           QGraphicsItem *parent = nullptr);
    ~LayoutSwitcherGridItem() override;

    // The part of the template sheet the tile shows: its left page for half-page layouts (end
    // leaves of wired books and booklets, the halves of a single cover), else the whole page.
    // Null once the sheet is gone.
    QRectF sourceRect() const;
    // Width / height of the source; 1 for an empty one.
    double aspectRatio() const override;

    // Null once the sheet is gone.
    Sheet *layoutSheet() const { return mLayoutSheet.data(); }
    int role() const { return mElementType; }
    DeleteLayoutButton *deleteButton() const { return mDeleteButton; }
    const QPixmap &pixmap() const { return mPixmap; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // The badge was pressed.
    void wantsDelete();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The product kind of the project the switcher works on; 0 without.
    int switcherProductType() const;

    // Template sheets belong to theme packs that may be reloaded while the tile lives.
    QPointer<Sheet> mLayoutSheet;
    int mElementType = 0;
    DeleteLayoutButton *mDeleteButton = nullptr;
    QPixmap mPixmap;
    bool mRendered = false;
};
