// One of the three standard layers of a sheet (background, content, top): an item that holds the
// sheet's items.
#pragma once

#include "model/Item.h"

class Layer : public Item
{
    Q_OBJECT
    Q_PROPERTY(LayerType type READ type WRITE setType)

public:
    enum LayerType
    {
        TopLayer = 0,
        ContentLayer = 1,
        BackgroundLayer = 2,
    };
    Q_ENUM(LayerType)

    Layer() = default;

    // Plain.
    virtual void setType(LayerType type);

    LayerType type() const { return mType; }

    static constexpr PropertyKeyType typePropertyKey() { return PropertyKey::type; }

protected:
    LayerType mType = TopLayer;
};
