// The graphics of a spread of two pages: the shading of both pages towards the fold and the fold
// line (lay-flat products show only the fold line).
#pragma once

#include "graphics/SheetGraphics.h"

#include <QImage>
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

    // The shading of one page at one device placement: a block of identical rows of device pixels,
    // which repeats down the page, as the gradient runs along x only.
    struct ShadingRow
    {
        QImage row;
        double left = 0;
        double width = 0;
        // The columns of the row that are not fully clear: the first one and how many.
        int firstShown = 0;
        int shownColumns = 0;
    };

private:
    // From the outer edge of each page to the fold; empty in order PDFs.
    QLinearGradient mLeftPageGradient;
    QLinearGradient mRightPageGradient;
    // The rows last drawn on a raster device, remade when the page's device x or width changes.
    ShadingRow mLeftShadingRow;
    ShadingRow mRightShadingRow;
};
