// Item base: construction state, the accessors of its properties and their undoable setters.
#include "model/Item.h"

Item::Item() = default;

Item::~Item() = default;

QPointF Item::pos() const
{
    return mPos;
}

void Item::setPos(const QPointF &pos)
{
    setUndoable(this, mPos, pos, PropertyKey::pos, QT_TR_NOOP("Item position changed"));
}

QSizeF Item::size() const
{
    return mSize;
}

void Item::setSize(const QSizeF &size)
{
    setUndoable(this, mSize, size, PropertyKey::size, QT_TR_NOOP("Item size changed"));
}

double Item::rotation() const
{
    return mRotation;
}

QPointF Item::rotationOrigin() const
{
    return mRotationOrigin;
}

void Item::setRotationOrigin(const QPointF &origin)
{
    setUndoable(this, mRotationOrigin, origin, PropertyKey::rotationOrigin,
                QT_TR_NOOP("Item rotation origin changed"));
}

QList<Item *> Item::items() const
{
    return mItems;
}

bool Item::geometryLock() const
{
    return mGeometryLock;
}

void Item::setGeometryLock(bool locked)
{
    setUndoable(this, mGeometryLock, locked, PropertyKey::geometryLock,
                QT_TR_NOOP("Item geometry lock changed"));
}

void Item::setIsMoving(bool moving)
{
    mIsMoving = moving;
}

bool Item::isEditing() const
{
    return mIsEditing;
}

void Item::setIsResizing(bool resizing)
{
    mIsResizing = resizing;
}

void Item::setIsRotating(bool rotating)
{
    mIsRotating = rotating;
}

void Item::setIsShapeChanging(bool changing)
{
    mIsShapeChanging = changing;
}

bool Item::isVisible() const
{
    return mIsVisible;
}

void Item::setIsVisible(bool visible)
{
    setUndoable(this, mIsVisible, visible, PropertyKey::isVisible, QT_TR_NOOP("Visible changed"));
}

ItemStyle *Item::itemStyle() const
{
    return mItemStyle;
}

void Item::setIsOutstanding(bool outstanding)
{
    mIsOutstanding = outstanding;
}

bool Item::hasContent() const
{
    return false;
}

double Item::x() const
{
    return pos().x();
}

void Item::setX(double x)
{
    setPos(QPointF(x, pos().y()));
}

double Item::y() const
{
    return pos().y();
}

void Item::setY(double y)
{
    setPos(QPointF(pos().x(), y));
}

double Item::width() const
{
    return size().width();
}

void Item::setWidth(double width)
{
    setSize(QSizeF(width, size().height()));
}

double Item::height() const
{
    return size().height();
}

void Item::setHeight(double height)
{
    setSize(QSizeF(size().width(), height));
}

double Item::zValue() const
{
    const Item *parent = parentItem();
    return parent ? double(parent->mItems.indexOf(const_cast<Item *>(this))) : -1.0;
}

Item *Item::parentItem() const
{
    return qobject_cast<Item *>(parentObserver(this));
}

void Item::initFromNode(const QDomElement &, SaveMode) {}

void Item::saveToNode(QDomElement &, SaveMode) {}
