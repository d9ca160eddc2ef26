// Layer: type, sheet, graphics and XML.
#include "model/Layer.h"

#include "graphics/LayerGraphics.h"
#include "model/Sheet.h"

void Layer::setType(LayerType type)
{
    mType = type;
}

void Layer::initialize(LayerType type, const QSizeF &size)
{
    Item::initialize(QPointF(0, 0), size);
    mType = type;
}

void Layer::setSheet(Sheet *sheet)
{
    setObserverParent(this, sheet);
}

void Layer::rebuildChildGraphics()
{
    for (Item *child : std::as_const(mItems))
        addChildGraphics(child);
}

Sheet *Layer::sheet() const
{
    return qobject_cast<Sheet *>(parent());
}

QGraphicsItem *Layer::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new LayerGraphics(this, scene), scene);
}

void Layer::saveToNode(XmlElement &element, SaveMode mode)
{
    Item::saveToNode(element, mode);
    // Stored as a number, so the enumerator values are part of the file format: renumbering them
    // would change the layers of saved files.
    element.setAttribute(QStringLiteral("type"), int(mType));
}

void Layer::initFromNode(const QDomElement &element, SaveMode mode)
{
    Item::initFromNode(element, mode);
    // A missing type gives 1, the content layer, although a new Layer starts as TopLayer. Text
    // that is no number gives 0, the top layer.
    mType = LayerType(element.attribute(QStringLiteral("type"), QStringLiteral("1")).toInt());
}

RootListenFilter Layer::rootChangesHeard() const
{
    // Lists the one key that onPropertyDidChange handles; a further key has to be added in both
    // places.
    return RootListenFilter(nullptr, {PropertyKey::size});
}

void Layer::onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &,
                                const QVariant &)
{
    if (key != PropertyKey::size)
        return;
    Sheet *owner = sheet();
    // Size changes of other objects are dropped, and so is every change while the layer has no
    // sheet.
    if (owner && observer == owner)
        setSize(owner->size());
}
