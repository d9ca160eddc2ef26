// The actor that draws the snap lines of a running geometry change over its sheet, in red, one
// device pixel wide; finishing the change hands it nothing, which hides them. The magnetic grid's
// cell outlines come with the grid's own drawing.
#pragma once

#include "graphics/SheetActor.h"

#include <QLineF>

class SnapContext;

class MagnetActor : public SheetActor
{
    Q_OBJECT

public:
    MagnetActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // With a context: its best matches' lines (up to two); null: no lines. Repaints.
    void showLines(SnapContext *context);
    bool showsLines() const { return mShowFirstLine; }
    // How often lines were handed over or cleared.
    int showLinesCallCount() const { return mShowLinesCalls; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool mShowFirstLine = false;
    bool mShowSecondLine = false;
    QLineF mFirstLine;
    QLineF mSecondLine;
    int mShowLinesCalls = 0;
};
