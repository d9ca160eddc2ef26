// One of the three standard layers of a sheet (background, content, top): an item that holds the
// sheet's items and follows the sheet's size.
#pragma once

#include "model/Item.h"

class Sheet;

class Layer final : public Item
{
    Q_OBJECT
    Q_PROPERTY(LayerType type READ type WRITE setType)

public:
    // Any stored number is kept (a newer version's kind of layer): hence the fixed underlying type.
    enum LayerType : int
    {
        TopLayer = 0,
        ContentLayer = 1,
        BackgroundLayer = 2,
    };
    Q_ENUM(LayerType)

    Layer() = default;

    // Plain.
    virtual void setType(LayerType type);
    // An item at (0, 0) of the size, then the type.
    virtual void initialize(LayerType type, const QSizeF &size);
    // The sheet becomes the layer's parent.
    virtual void setSheet(Sheet *sheet);
    // In every scene where the layer has graphics, the children's graphics are put under them.
    virtual void rebuildChildGraphics();

    LayerType type() const { return mType; }
    Sheet *sheet() const;

    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    // Writes the item part, then "type".
    void saveToNode(XmlElement &element, SaveMode mode) override;
    // Reads the item part, then "type" (1 when missing).
    void initFromNode(const QDomElement &element, SaveMode mode) override;

    static constexpr PropertyKeyType typePropertyKey() { return PropertyKey::type; }

public slots:
    // Follows the size of its own sheet.
    void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                             const QVariant &newValue) override;

protected:
    RootListenFilter rootChangesHeard() const override;

    LayerType mType = TopLayer;
};
