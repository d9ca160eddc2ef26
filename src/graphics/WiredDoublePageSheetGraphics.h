// The graphics of a wire-bound spread: rounded page corners in the editor and the pictures, the
// full sheet in order PDFs. The binding rings are drawn over the fold unless switched off (layout
// previews of products that are not wire-bound).
#pragma once

#include "graphics/DoublePageSheetGraphics.h"

class WiredDoublePageSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    WiredDoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr)
        : DoublePageSheetGraphics(sheet, scene, parent)
    {
    }

    bool showsRings() const { return mShowRings; }
    // For good: the rings are never shown again on these graphics.
    void hideRings()
    {
        mShowRings = false;
        update();
    }

    QPainterPath shape() const override;
    // Whether the rings are shown.
    void writeLookState(QDataStream &stream) const override;
    // The shadow of the binding and the rings; no page shading, fold line or hint.
    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;

protected slots:
    // Repaints when the "binding" option changes.
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;

private:
    bool mShowRings = true;
};
