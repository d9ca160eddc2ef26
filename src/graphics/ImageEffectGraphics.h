// The one tile of the effect display: the shown image box's photo with the working copy of its
// effects. Every change of the working copy repaints the tile and tells whether there are
// unsaved changes; only `applyToItem` writes the copy back to the box.
#pragma once

#include "gui/ImageEffectPixmapGridItem.h"
#include "model/PropertyKeyType.h"

#include <QVariant>

class PropertyObserver;

class ImageEffectGraphics : public ImageEffectPixmapGridItem
{
    Q_OBJECT

public:
    ImageEffectGraphics(ImageItem *item, QGraphicsItem *parentItem);

    // The tile's rectangle from (0, 0); red-eye editing children are laid out again.
    void setSize(const QSizeF &size);
    // The box's effects differ from the working copy (count, values or name).
    bool hasChanges() const;
    // Sets the box's effects from the working copy (one undo step).
    void applyToItem();

    // Also while the project reports that the view zooms.
    bool isLoadingSuspended() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Nothing is loaded at all while the view zooms, not even a first picture.
    bool isFirstLoadSuspended() const override;

signals:
    void effectsChanged(bool changed);

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);
    void onEffectValueChanged();
};
