// The graphics of a sheet in one scene: the parent of its layers' graphics. The sheet classes
// each make their own kind (spreads, end leaves, covers, calendars, wall prints); what they paint
// of the paper, backgrounds and binding comes with their drawing code. It tells its sheet when it
// goes away, so that the sheet's per-scene cache never keeps it.
#pragma once

#include "graphics/GraphicsObject.h"

class Sheet;

class SheetGraphics : public GraphicsObject
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 4
    };

    SheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~SheetGraphics() override;

    Sheet *sheet() const { return mSheet; }
    int type() const override { return Type; }
    // The sheet's cache dropped these graphics: they show nothing from now on.
    void detachFromModel() override { mSheet = nullptr; }

    // The rectangle of the sheet to render: the source rectangle of a thumbnail. Empty without
    // sheet.
    virtual QRectF sheetRect() const;

    // Device pixels per millimetre relative to the scene's own scale (1 when made); renders into
    // images set it to target width / source width, so that pictures are drawn at that
    // resolution.
    double drawingScale() const { return mDrawingScale; }
    void setDrawingScale(double scale) { mDrawingScale = scale; }

    // The look-and-feel item that carries the sheet's decorations from now on.
    void reparentDecorations(QGraphicsItem *lookFeelItem);
    QGraphicsItem *decorationParent() const { return mDecorationParent; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Sheet *mSheet;
    double mDrawingScale = 1.0;
    QGraphicsItem *mDecorationParent = nullptr;
};
