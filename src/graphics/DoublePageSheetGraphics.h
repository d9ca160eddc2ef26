// The graphics of a spread of two pages: the shading of both pages towards the fold and the fold
// line (lay-flat products show only the fold line).
#pragma once

#include "graphics/SheetGraphics.h"

#include <QLinearGradient>

class DoublePageSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    DoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Where the design starts, and that lay-flat books print their first page.
    QString hintText() const override;
    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;

private:
    // From the outer edge of each page to the fold; empty in order PDFs.
    QLinearGradient mLeftPageGradient;
    QLinearGradient mRightPageGradient;
};
