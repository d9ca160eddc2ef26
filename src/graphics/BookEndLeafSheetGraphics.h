// The graphics of a book's end leaf: the end paper on the half that is not printed (hatched,
// with an explanation when the customer has a choice of end paper), and everything clipped to
// the printable page.
#pragma once

#include "graphics/DoublePageSheetGraphics.h"

class BookEndLeafSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    BookEndLeafSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : DoublePageSheetGraphics(sheet, scene, parent)
    {
    }

    // The printable page, with its bleed in the bleed view and in order PDFs.
    QPainterPath shape() const override;
    // The end paper instead of the bleed ring (not in order PDFs nor grid pictures).
    void paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *option,
                           QWidget *widget) override;

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;
};
