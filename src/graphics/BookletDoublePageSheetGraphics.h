// The graphics of a stapled or sewn spread: a booklet bound with thread shows its stitches down
// the fold.
#pragma once

#include "graphics/DoublePageSheetGraphics.h"

class BookletDoublePageSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    BookletDoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : DoublePageSheetGraphics(sheet, scene, parent)
    {
    }

    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;

protected slots:
    // Repaints when the "binding" option changes.
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;
};
