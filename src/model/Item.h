// Base of everything that lies on a page: image boxes, texts, lines, groups, calendar grids and
// the layers of a sheet. It holds the geometry that all items share, the visibility and lock
// flags, the interaction flags that the editor sets during a gesture, the item style and the
// ordered child items (the order is the stacking order).
#pragma once

#include "core/Storable.h"
#include "model/GraphicsProvider.h"
#include "model/ItemStyle.h"
#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"
#include "model/ThemePackElement.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class Item : public PropertyObserver, public ThemePackElement, public GraphicsProvider
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(double rotation READ rotation)
    Q_PROPERTY(QPointF rotationOrigin READ rotationOrigin WRITE setRotationOrigin)
    Q_PROPERTY(QList<Item *> items READ items)
    Q_PROPERTY(bool geometryLock READ geometryLock WRITE setGeometryLock)
    Q_PROPERTY(bool isMoving READ isMoving WRITE setIsMoving)
    Q_PROPERTY(bool isEditing READ isEditing)
    Q_PROPERTY(bool isResizing READ isResizing WRITE setIsResizing)
    Q_PROPERTY(bool isRotating READ isRotating WRITE setIsRotating)
    Q_PROPERTY(bool isShapeChanging READ isShapeChanging WRITE setIsShapeChanging)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setIsVisible)
    Q_PROPERTY(ItemStyle *itemStyle READ itemStyle)
    Q_PROPERTY(bool isOutstanding READ isOutstanding WRITE setIsOutstanding)
    // The components of pos and size: writing one goes through the setter of pos or size with the
    // other component unchanged, so it records the step of that setter.
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    // The item's index among the children of its parent item; -1 without a parent item.
    Q_PROPERTY(double zValue READ zValue)

public:
    // An item without parent at (0, 0) with an invalid size, rotation origin (0, 0), no style, no
    // children and not outstanding. Initialisation or reading gives it its values.
    Item();
    ~Item() override;

    // Undoable setters record one step each in the context "Item"; equal values change nothing
    // (points and sizes with the toolkit's fuzzy comparison per component, flags exactly). None of
    // them validates. The plain setters only store, without notification or undo step.
    virtual QPointF pos() const;
    virtual void setPos(const QPointF &pos);
    virtual QSizeF size() const;
    virtual void setSize(const QSizeF &size);
    virtual double rotation() const;
    virtual QPointF rotationOrigin() const;
    virtual void setRotationOrigin(const QPointF &origin);
    virtual QList<Item *> items() const;
    virtual bool geometryLock() const;
    virtual void setGeometryLock(bool locked);
    // Plain.
    virtual void setIsMoving(bool moving);
    virtual bool isEditing() const;
    // Plain.
    virtual void setIsResizing(bool resizing);
    // Plain.
    virtual void setIsRotating(bool rotating);
    // Plain.
    virtual void setIsShapeChanging(bool changing);
    virtual bool isVisible() const;
    virtual void setIsVisible(bool visible);
    virtual ItemStyle *itemStyle() const;
    // Plain.
    virtual void setIsOutstanding(bool outstanding);
    // Whether the item shows content of its own (a photo, a text, a line); the base item has
    // none.
    virtual bool hasContent() const;

    bool isMoving() const { return mIsMoving; }
    bool isResizing() const { return mIsResizing; }
    bool isRotating() const { return mIsRotating; }
    bool isShapeChanging() const { return mIsShapeChanging; }
    bool isOutstanding() const { return mIsOutstanding; }

    double x() const;
    void setX(double x);
    double y() const;
    void setY(double y);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);
    double zValue() const;

    // The parent observer when it is an item (a layer, a group), else null.
    Item *parentItem() const;

    // The XML form of items comes with the page model; until then the element stays empty.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;

    static constexpr PropertyKeyType posPropertyKey() { return PropertyKey::pos; }
    static constexpr PropertyKeyType sizePropertyKey() { return PropertyKey::size; }
    static constexpr PropertyKeyType rotationPropertyKey() { return PropertyKey::rotation; }
    static constexpr PropertyKeyType rotationOriginPropertyKey() { return PropertyKey::rotationOrigin; }
    static constexpr PropertyKeyType itemsPropertyKey() { return PropertyKey::items; }
    static constexpr PropertyKeyType geometryLockPropertyKey() { return PropertyKey::geometryLock; }
    static constexpr PropertyKeyType isMovingPropertyKey() { return PropertyKey::isMoving; }
    static constexpr PropertyKeyType isEditingPropertyKey() { return PropertyKey::isEditing; }
    static constexpr PropertyKeyType isResizingPropertyKey() { return PropertyKey::isResizing; }
    static constexpr PropertyKeyType isRotatingPropertyKey() { return PropertyKey::isRotating; }
    static constexpr PropertyKeyType isShapeChangingPropertyKey() { return PropertyKey::isShapeChanging; }
    static constexpr PropertyKeyType isVisiblePropertyKey() { return PropertyKey::isVisible; }
    static constexpr PropertyKeyType itemStylePropertyKey() { return PropertyKey::itemStyle; }
    static constexpr PropertyKeyType isOutstandingPropertyKey() { return PropertyKey::isOutstanding; }
    static constexpr PropertyKeyType zValuePropertyKey() { return PropertyKey::zValue; }

protected:
    QPointF mPos;
    QSizeF mSize;
    double mRotation = 0.0;
    QPointF mRotationOrigin;
    // Owned through their toolkit parent, this item.
    QList<Item *> mItems;
    bool mGeometryLock = false;
    bool mIsMoving = false;
    bool mIsEditing = false;
    bool mIsResizing = false;
    bool mIsRotating = false;
    bool mIsShapeChanging = false;
    bool mIsVisible = false;
    // Owned through its toolkit parent, this item.
    ItemStyle *mItemStyle = nullptr;
    bool mIsOutstanding = false;
    // The index in the parent before edit mode started.
    int mSavedZValue = 0;
    // Runtime identity of the item; never written.
    QString mUniqueId;
};
