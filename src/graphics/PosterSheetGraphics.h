// The graphics of single-sheet products: posters, photo cards, flyers and advent calendars. Folded
// flyers show their fold lines, advent calendars their open or closed picture, photo cards and the
// flat signature and cube products their barcode.
#pragma once

#include "graphics/SheetGraphics.h"

class PosterSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    PosterSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : SheetGraphics(sheet, scene, parent)
    {
    }

    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;
    void paintBarcode(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Repaints photo cards only.
    void updateGraphics() override;

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;
};
