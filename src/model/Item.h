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
#include "model/RootListening.h"
#include "model/ThemePackElement.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QTransform>

class Layer;
class Project;
class ProjectDesignStyle;
class Sheet;
class ThemePackPreset;

class Item : public PropertyObserver, public ThemePackElement, public GraphicsProvider
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QPointF rotationOrigin READ rotationOrigin WRITE setRotationOrigin)
    Q_PROPERTY(QList<Item *> items READ items)
    Q_PROPERTY(bool geometryLock READ geometryLock WRITE setGeometryLock)
    Q_PROPERTY(bool isMoving READ isMoving WRITE setIsMoving)
    Q_PROPERTY(bool isEditing READ isEditing)
    Q_PROPERTY(bool isResizing READ isResizing WRITE setIsResizing)
    Q_PROPERTY(bool isRotating READ isRotating WRITE setIsRotating)
    Q_PROPERTY(bool isShapeChanging READ isShapeChanging WRITE setIsShapeChanging)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setIsVisible)
    Q_PROPERTY(ItemStyle *itemStyle READ itemStyle WRITE setItemStyle)
    Q_PROPERTY(bool isOutstanding READ isOutstanding WRITE setIsOutstanding)
    // The components of pos and size: writing one goes through the setter of pos or size with the
    // other component unchanged, so it records the step of that setter.
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    // The item's index among the children of its parent item; -1 without a parent item.
    Q_PROPERTY(double zValue READ zValue WRITE setZValueProperty)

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
    // Sets up a new item: position and size, rotation 0 about its centre, all flags off but
    // visibility, a new runtime identity and the default style of its class.
    virtual void initialize(const QPointF &pos, const QSizeF &size);
    // Clears the style's own-property flags (undoable), so that it follows the design style.
    virtual void resetStyleOwnProperties();
    // Undoable ("ItemStyle Changed"). The previous style is not deleted.
    virtual void setItemStyle(ItemStyle *style);
    // (0, 0, size) in item coordinates.
    virtual QRectF boundingRect() const;
    virtual QRectF contentRect() const;
    // (pos, size) in parent coordinates, rotation ignored.
    virtual QRectF geometry() const;
    // Whether the item shows content of its own (a photo, a text, a line); the base item has
    // none.
    virtual bool hasContent() const;
    virtual QString iconPath() const;
    // Whether the scene opens the item's edit mode on a double click or the Enter key.
    virtual bool canStartEditing() const;
    // Whether "Edit Content" may open the item's content for editing; false for the base item.
    virtual bool canEditContent() const;
    virtual bool contrastsWithBackground() const;
    // No content, not in edit mode and the style paints no visible fill.
    virtual bool showsEmptyPlaceholder() const;
    // False while the project's editing lock is on.
    virtual bool isEditable() const;
    // False for the members of a group.
    virtual bool isSelectable() const;
    // Notifies, never undoable: entering lifts the item to the top of its siblings, leaving puts
    // it back at its earlier index; no step is recorded for either.
    virtual void setIsEditing(bool editing);
    virtual void clearContent();
    virtual void adaptToSheet(Sheet *sheet);
    // Takes what the project's design style gives the class (nothing for a null style); the base
    // item's style follows the design style by itself.
    virtual void applyDesignStyle(const ProjectDesignStyle *style);
    // The item drawn alone on a transparent pixmap (72 / 25.4 pixels per whole millimetre);
    // turned by a positive rotation when asked. Null for an empty size.
    virtual QPixmap renderToPixmap(bool applyRotation);
    // Replaces the colours and the photo the design was made with by those of the preset.
    virtual void applyThemePackPreset(const ThemePackPreset *preset);
    // Whether the user may change the item's position and size: under automatic layout or the
    // editing lock a box of class exactly `ImageItem` or `TextItem` only while it is edited; any
    // other item unless its geometry lock is set. Box classes add their own refusals.
    virtual bool allowsGeometryChange() const;
    // Whether the item's geometry may be edited at all: not while the project's editing is locked
    // (always while theme packs are being designed).
    bool isGeometryEditable() const;
    // Whether the user may move the item: `allowsGeometryChange` unless a class decides apart.
    virtual bool isMovable() const;
    // Whether the user may resize the item: `isGeometryEditable` unless a class narrows it.
    virtual bool isResizable() const;
    // pos, plus the group's position for the member of a group.
    virtual QPointF sheetPos() const;
    // Undoable ("Item rotation changed"): turns about the rotation origin, which stays in place;
    // the position follows without a step of its own. Compared exactly (NaN always changes).
    virtual void setRotation(double rotation);

    // The placeholder graphics of an item; the children's graphics are parented under them.
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    // Connects the style, the item and its children to the root (once each).
    void connectToRoot() override;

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
    // Moves the item among its siblings to min(z, count - 1), at least 0 (undoable, "Item zValue
    // changed"). Nothing without a parent item or when the index stays.
    void setZValue(int z);
    void setZValueProperty(double z);

    // Children: a null child is ignored; the index is clamped into the list. With undo active an
    // insertion or a removal is one step.
    void insertItem(int index, Item *child);
    void addItem(Item *child);
    void removeItem(Item *child);

    // The parent observer when it is an item (a layer, a group), else null.
    Item *parentItem() const;
    // The item itself when it is a layer, else the nearest layer above; null when none.
    Layer *layer() const;
    Sheet *sheet() const;
    Project *project() const;
    bool isOnMaterialCoverSheet() const;
    // Rotation by `rotation` about the rotation origin, in item coordinates.
    QTransform transform() const;
    // Item to parent coordinates, as the graphics draw the item: translated to `pos`, rotated by
    // `rotation` about that point (the rotation origin plays no part).
    QTransform placement() const;
    // The bounding box of the rotated rectangle in parent coordinates.
    QRectF mappedRect() const;
    // Between crop-box and sheet coordinates; (0, 0) without sheet.
    QPointF mapFromCropBox(const QPointF &point) const;
    QPointF mapToCropBox(const QPointF &point) const;
    // The image hashes of the item and all its descendants.
    QSet<QString> imageHashes() const;
    // One line for the log.
    QString debugDescription() const;
    QString uniqueId() const { return mUniqueId; }
    int savedZValue() const { return mSavedZValue; }

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    bool initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode) override;
    bool appendInitFromNodeStorableChild(Storable *child) override;

    // Deepest nesting of items that a reader accepts (the layer counts as one level).
    static constexpr int MaximumItemNestingDepth = 64;

public slots:
    // The root's change signal; nothing here. Only an item whose class declares its own override
    // as a slot listens to the root.
    virtual void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key,
                                     const QVariant &oldValue, const QVariant &newValue);

public:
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
    // Which of the root's changes reach the item's own slot (see RootListening): all of them
    // unless the class says fewer.
    virtual RootListenFilter rootChangesHeard() const { return RootListenFilter(); }
    // Parents the graphics of the children in the scene under `created` and returns it.
    QGraphicsItem *adoptChildGraphics(QGraphicsItem *created, GraphicsScene *scene);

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
    int mSavedZValue = -1;
    // Runtime identity of the item; never written.
    QString mUniqueId;
    RootListening mRootListening;
};

// A deep copy through the item's clipboard XML: a new item of the same class with the same
// content, without parent, on the GUI thread; owned by the caller. Null for null and for a class
// the model factory cannot make.
Item *cloneItem(const Item *item);
// A new, empty item of the class registered under `className`; null (the object made deleted)
// when that class is no item.
Item *createItemFromClassName(const QString &className);
