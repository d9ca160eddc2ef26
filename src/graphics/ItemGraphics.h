// The graphics of one model item in one scene, and the base of every item graphics class (image,
// background, sticker, text, line, calendar and group graphics). It lives as a child of the
// graphics of the item's parent (a layer or a group). In the editor it follows the model's
// changes, draws the empty-box placeholder and the hover frame, offers the corner delete button
// and is the item's side of every interactive move, resize, rotation and control-point change:
// the geometry changer asks it through the virtual operations below and it writes the result
// into the model, so that the whole drag becomes one undo step. In render scenes it is made for
// one rendering (possibly on the rendering thread): it follows nothing and keeps that thread.
//
// It tells its item when it goes away, so that the item's per-scene cache never keeps it.
#pragma once

#include "graphics/GeometryChangeState.h"
#include "graphics/GraphicsObject.h"
#include "graphics/HoverGraphics.h"
#include "model/PropertyKeyType.h"
#include "model/RootListening.h"

#include <QPainterPath>
#include <QPointer>
#include <QVariant>

class ClearContentButton;
class GeometryChanger;
class GraphicsScene;
class Item;
class ItemGraphicsEffect;
class PropertyObserver;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class SheetGraphics;
class SheetOrbit;
class SnapContext;
class ToastGraphicsItem;
class WarningOverlayGraphics;
struct PaintContext;

class ItemGraphics : public GraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 1
    };

    // The kinds of an interactive geometry change.
    enum GeometryChangeKind
    {
        NoChange = 0,
        ResizeByEdges = 1,
        ProportionalResize = 2,
        Move = 3,
        Rotation = 4,
        ControlPointMove = 5,
    };

    ItemGraphics(Item *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~ItemGraphics() override;

    Item *item() const { return mItem; }
    GeometryChanger *geometryChanger() const;
    // The shadow and stencil effect of plain image and text boxes; null for every other item.
    ItemGraphicsEffect *itemEffect() const { return mEffect; }
    WarningOverlayGraphics *warningOverlay() const { return mWarningOverlay; }
    ClearContentButton *clearContentButton() const { return mClearContentButton; }
    // The button went away by itself (with its scene).
    void forgetClearContentButton(const ClearContentButton *button);

    // The nearest sheet graphics above, and its orbit in the editor (a debug line without one).
    SheetGraphics *sheetGraphics() const;
    SheetOrbit *sheetOrbit() const;
    // The snapping result of a running change to the sheet's magnet actor (null hides the lines).
    void showMagnetLines(SnapContext *context);
    // Stores the change in progress (finishing the one before) and tells the scene.
    void setGeometryChanger(GeometryChanger *changer);
    // The end of a change: the changer is finished (one undo step), the style refreshed.
    void finishGeometryChange();
    // Refreshes the effect after a style change.
    void itemStyleDidChange();
    // A toast with the message over the item for the hold time (milliseconds), a child of the
    // orbit's control actor; it deletes itself. Null outside the editor.
    ToastGraphicsItem *showToast(const QString &message, double holdTime);
    // The angle of the item's top edge in the view, and where its centre lies there.
    double viewAngle(QPointF *centre = nullptr) const;

    // ---- the item graphics' own operations

    // Enters or leaves editing mode: the base tells the item.
    virtual void setEditing(bool editing, const QPointF &hitPos, bool doubleClick);
    // The item may change, these graphics are selected and the left button is held.
    virtual bool canStartGeometryChange(QGraphicsSceneMouseEvent *event);
    // Whether a press on the body drags the content out (image boxes); false here.
    virtual bool canStartDrag();
    virtual void handleDrop(QGraphicsSceneDragDropEvent *event);
    // A mouse move on the graphics or on one of its handles: starts a change on the first move
    // when one may start, then feeds the move to it.
    virtual void geometryMouseMove(QGraphicsItem *picker, QGraphicsSceneMouseEvent *event);
    // One key of a keyboard change: each key is a change (an undo step) of its own.
    virtual void geometryKeyPress(QGraphicsItem *picker, QKeyEvent *event);
    // Opens the grouped change of the changer's kind on the item.
    virtual void registerGeometryUndo(GeometryChanger *changer);
    virtual int geometryChangeKind(GeometryChanger *changer);
    virtual GeometryLimits geometryLimits(GeometryChanger *changer);
    virtual QPointF geometryChangeOffset(GeometryChanger *changer);
    virtual QRectF geometryChangeRect(GeometryChanger *changer);
    // Writes a changed rectangle (item coordinates) into the model.
    virtual void applyGeometryChange(GeometryChanger *changer, const QRectF &newRect, const QRectF &oldRect);
    // The sheet's snap lines of a move.
    virtual void updateSheetGuides(SnapContext &context);
    // The content (photo, text) and the hints over it; nothing here.
    virtual void paintContent(PaintContext &context);
    virtual void paintHints(PaintContext &context);
    virtual void geometryDidChange();
    virtual bool showsHoverFrame();
    virtual void updateWarningVisibility();
    // The grey fill of the outline and a pill with the text.
    virtual void paintPlaceholder(PaintContext &context, const QString &text);
    // Creates, places or deletes the corner delete button.
    virtual void updateClearContentButton();
    virtual void checkOutstandingErrors();
    // True for the graphics of image boxes (their photo is treated apart by the styles).
    virtual bool isImageGraphics() const { return false; }

    // The item's cache dropped these graphics: they show nothing from now on.
    void detachFromModel() override;

    // ---- toolkit

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // The outline of the item's style (`ItemStyle::outlinePath`); in the editor it is worked out
    // once and kept while the project's tree reports no change.
    QPainterPath styleOutline() const;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The base hover handling, then the delete button.
    void setHovered(bool hovered, bool &recalculate) override;

    // The placeholder pill's font size for a text in a pill of that width: 7 px, smaller (down to
    // 2 px) while the text is wider than the pill less 4.
    static int placeholderPixelSize(const QString &text, double pillWidth);

signals:
    // Declared for the panels; not emitted.
    void sizeChanged();

public slots:
    void onScaleChanged();
    void onSheetScaleChanged(double scale);
    void onPreviewDrawingModeChanged();
    void onLongRunningProcessFinished();
    void notifySelectionActor(bool selected);
    // Follows the item, its style and shape and its parent's structure (editor only).
    virtual void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                     const QVariant &oldValue, const QVariant &newValue);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

    // The scene's context; the thumbnail context without a scene.
    int sceneContext() const;
    bool isEditorScene() const;
    // The device scale of the sheet graphics (1 without them).
    double deviceScale() const;
    // Position, rotation, stacking and visibility from the item.
    void synchroniseWithItem();
    // The root's changes reach onPropertyDidChange when they are changes of the item or of an
    // object below it (its style, the style's shape and effects), or of the keys the base follows
    // on other objects (the parent's structure, the warnings' visibility). A subclass that acts on
    // further keys of other objects adds them in its constructor; one that follows other objects
    // hears everything.
    void hearKeysOfOtherObjects(std::initializer_list<PropertyKeyType> keys);
    void hearEverything();

    // A value worked out from the item's model, kept while the tree the item was in then reports
    // no change (any change, heard here or not; an item leaving the tree is a change there too).
    template <class T> struct Kept
    {
        QPointer<RootPropertyObserver> root;
        quint64 changeCount = 0;
        T value{};
        bool current() const { return root && root->changeCount() == changeCount; }
        // Kept only with a root; without one the next ask works the value out again.
        void keep(RootPropertyObserver *tree, const T &worked)
        {
            root = tree;
            if (tree) {
                changeCount = tree->changeCount();
                value = worked;
            }
        }
    };
    // The tree whose changes renew kept values: the item's root in editor scenes, else none.
    RootPropertyObserver *keepingRoot() const;

private:
    // Tells the editor scene it lies in that it is there (its hit tests look at these).
    void enterHitTestScene();
    void leaveHitTestScene();

    Item *mItem;
    // The scene that counts it among its item graphics, or null.
    GraphicsScene *mHitTestScene = nullptr;
    WarningOverlayGraphics *mWarningOverlay = nullptr;
    QPointer<GeometryChanger> mGeometryChanger;
    ItemGraphicsEffect *mEffect = nullptr;
    ClearContentButton *mClearContentButton = nullptr;
    RootListening mRootListening;
    mutable Kept<QPainterPath> mKeptStyleOutline;
};
