// The scene that shows model graphics. It comes in two kinds, told apart by its context: the
// editor scene (context 0) of a drawing view, which shows the project in its display modes and
// routes the user's input, and the render scenes (contexts 1 to 6: order and preview PDFs, item
// and sheet pictures, grid pages), bare scenes into which a renderer puts the graphics of what it
// draws and which it renders off screen. Render scenes have no layers, actors, orbits, view or
// project; they belong to the thread that renders them.
//
// Model objects create their graphics for a scene on demand and keep them per scene
// (`GraphicsProvider`); the scene tells them when it goes away.
#pragma once

#include "model/Sheet.h"
#include "util/DataTypes.h"
#include "util/ItemGroupUndoCommand.h"
#include "util/LinkInformation.h"

#include <QGraphicsScene>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QSet>

#include <functional>
#include <mutex>

class DisplayGraphics;
class DragDropActor;
class DrawingProjectWidget;
class DrawingView;
class EffectDisplayGraphics;
class GraphicsProvider;
class HoverActor;
class OverviewDisplayGraphics;
class ReferenceLineActor;
class SelectionActor;
class SelectionSummary;
class SheetDisplayGraphics;
class SheetOrbit;
class ShowProgressDisplayGraphics;
class SwitchPageDisplayGraphics;
class SwitchPageGraphicsItem;
class QGraphicsSceneMouseEvent;
class QImage;
class Item;
class ItemGraphics;
class Project;
class QGraphicsItemPrivate;
class Sheet;
class SheetGraphics;
struct PdfRenderInfo;

// As the project declares it: positions and sheets of a sheet-list change (the signal's
// signature names it, and the meta-object needs the complete sheet class).
using SheetIndexList = QList<QPair<int, Sheet *>>;

class GraphicsScene : public QGraphicsScene, public ItemGroupUndoCommand::Scene
{
    Q_OBJECT

public:
    // The context values of a scene.
    enum SceneContext
    {
        EditorContext = 0,
        OrderPdfContext = 1,
        PreviewPdfContext = 2,
        ThumbnailContext = 3,
        GridPictureContext = 4,
        FurtherThumbnailContext = 5,
        OtherThumbnailContext = 6,
    };
    Q_ENUM(SceneContext)

    // What the editor scene shows.
    enum DisplayMode
    {
        OverviewMode = 0,
        SingleSheetMode = 1,
        EffectMode = 2,
    };
    Q_ENUM(DisplayMode)

    // A scene of the context without view or project: a render scene (renderers make it as a
    // local object without parent for one rendering), or a bare editor scene.
    explicit GraphicsScene(int context, QObject *parent = nullptr);
    // The editor scene of a drawing view: the view is its parent, the view's project its project.
    // It makes its display layers and actors at once (in stacking order) and opens in the
    // single-sheet mode for a project of one sheet, else in the overview.
    explicit GraphicsScene(DrawingView *view);

    // The toolkit keeps every graphics scene of the process in one list without a lock, which
    // each scene's constructor and destructor change. Render scenes are made and destroyed on
    // worker threads, so every scene of the program is made and destroyed holding this lock.
    static std::recursive_mutex &sceneListMutex();
    // Tests: called with every new editor scene of a view before it makes its layers (so that
    // its first display mode can be watched); empty to stop.
    static void setEditorSceneHookForTesting(std::function<void(GraphicsScene *)> hook);
    ~GraphicsScene() override;

    int context() const { return mContext; }
    // Every context but the editor's renders off screen.
    bool isRenderScene() const { return mContext != EditorContext; }

    // The view that shows the editor scene and its project; null in render scenes.
    DrawingView *view() const { return mView; }
    Project *project() const override { return mProject; }

    // The overview until the editor chooses another mode; always the overview in render scenes.
    int displayMode() const override { return mDisplayMode; }
    // Clears the selection and the zoom modifier; then, unless the scene renders or the
    // application animates (and `force` is false), shows the mode. A new mode ends editing and
    // is announced.
    void setDisplayMode(int mode, bool force = false);

    // True while the editor's view runs a transition (overview and single-sheet modes); never in
    // render scenes.
    bool isAnimating() const;
    // True while the view animates or zooms (and, with the performance option 0, while the view
    // is zoomed onto an edited text): styles, effects and frames then leave out costly drawing.
    bool isInteractionBlocked() const;
    // Stands in for the view's animation flag (the editor's view sets it while it animates).
    void setAnimationRunningForTesting(bool running) { mAnimationRunningForTesting = running; }
    // The Control key went down while nothing was edited.
    bool isZoomModifierHeld() const { return mZoomModifierHeld; }

    // The current sheet of the scene's project, and the graphics its orbit holds (null while
    // the sheet has no orbit).
    Sheet *currentSheet() const;
    SheetGraphics *currentSheetGraphics() const;
    // In single-sheet mode the selection actor of the current sheet's orbit; else null.
    SelectionActor *currentSelectionActor() const;

    // The orbit of a sheet in the editor scene, made on first use (null in render scenes or
    // without sheet); `findSheetOrbit` never makes one.
    SheetOrbit *sheetOrbit(Sheet *sheet);
    SheetOrbit *findSheetOrbit(Sheet *sheet) const;
    int sheetOrbitCount() const { return int(mSheetOrbits.size()); }

    // The editor page that owns the view; null for the preview dialog's view and render scenes.
    DrawingProjectWidget *projectWidget() const;

    // The display layers and scene actors of the editor scene (null elsewhere).
    OverviewDisplayGraphics *overviewDisplay() const { return mOverviewDisplay; }
    SheetDisplayGraphics *sheetDisplay() const { return mSheetDisplay; }
    EffectDisplayGraphics *effectDisplay() const { return mEffectDisplay; }
    DragDropActor *dragDropActor() const { return mDragDropActor; }
    DragDropActor *autoLayoutDragDropActor() const { return mAutoLayoutDragDropActor; }
    ReferenceLineActor *referenceLineActor() const { return mReferenceLineActor; }
    HoverActor *hoverActor() const { return mHoverActor; }
    ShowProgressDisplayGraphics *showProgressDisplay() const { return mShowProgressDisplay; }
    SwitchPageDisplayGraphics *switchPageDisplay() const;
    // The layer of a display mode: overview, single sheet or effects; null for other modes.
    DisplayGraphics *displayLayer(int mode) const;

    // Set by the orbits: the preview ribbon is due; a snapshot is being rendered (the foreground
    // then draws nothing of its own). Neither repaints.
    void setShowPreviewRibbon(bool show) { mShowPreviewRibbon = show; }
    bool showsPreviewRibbon() const { return mShowPreviewRibbon; }
    void setSnapshotInProgress(bool inProgress) { mSnapshotInProgress = inProgress; }
    bool isSnapshotInProgress() const { return mSnapshotInProgress; }
    // The ribbon is drawn now: editor scene with a view, "useOpenGL" on, the flag set, no
    // snapshot running and nothing animating.
    bool drawsPreviewRibbon() const;
    // The ribbon's picture (215 × 215, made once per process in the selection colour), and its
    // release at shutdown.
    static const QImage &previewRibbonImage();
    static void releasePreviewRibbonImage();
    static constexpr int kPreviewRibbonSize = 215;

    // Hit tests in scene coordinates, topmost first. The graphics being edited, else the first
    // item graphics that a click selects (no group members, no calendars); null on empty space.
    ItemGraphics *itemGraphicsAt(const QPointF &point) const;
    // The same without the graphics being edited taking every point: what lies under it (drops
    // go where they are let go).
    ItemGraphics *itemGraphicsUnder(const QPointF &point) const;
    // The item graphics that lie in this scene, told by the graphics themselves as they enter
    // and leave it (what `itemGraphicsAt` tests before it asks the toolkit for the stacking).
    void enterItemGraphics(ItemGraphics *graphics);
    void leaveItemGraphics(ItemGraphics *graphics);
    // The first sheet graphics at the point; `mapped` gets the point in its coordinates.
    SheetGraphics *sheetGraphicsAt(const QPointF &point, QPointF *mapped = nullptr) const;
    // Among the graphics of content-layer items at the point: the one with the higher index in
    // its parent, or the parent of the pick.
    ItemGraphics *contentItemGraphicsAt(const QPointF &point) const;

    // Tab navigation in single-sheet mode: selects the next plain image box of the current sheet
    // (with `skip` empty also text boxes, stickers and lines), wrapping to the first; with a
    // `skip` list only empty boxes outside it count. False when the page has no candidate.
    bool selectNextItem(const QList<Item *> &skip);
    // The item graphics under the last press, or the one Tab chose last.
    ItemGraphics *pressedItemGraphics() const;

    // Line drawing with the line key held: armed, and the points of a line being drawn (a point
    // far outside every sheet when there is none).
    bool isLineDrawingMode() const { return mLineDrawingMode; }
    QPointF lineStart() const { return mLineStart; }
    QPointF lineEnd() const { return mLineEnd; }
    static QPointF noLinePoint() { return QPointF(-10000, -10000); }

    // The item graphics in editing mode, or null.
    ItemGraphics *editingItemGraphics() const;
    // Ends the editing of the current graphics and starts that of `graphics` (null: none).
    void setEditingItemGraphics(ItemGraphics *graphics, const QPointF &hitPos, bool doubleClick);

    // In single-sheet mode only: replaces the selection by the items' graphics in this scene
    // and announces it once; items without graphics here are passed over.
    void selectItems(const QList<Item *> &items);
    // The selected item graphics of items that lie directly in their layer (group members left
    // out), by z value.
    QList<ItemGraphics *> selectedItemGraphics() const;
    // Whether `selectedItemGraphics` would give any: stops at the first.
    bool hasSelectedItemGraphics() const;
    // The item graphics of an item that stands in its layer (what a selected box is); else null.
    static ItemGraphics *layerBoxGraphics(QGraphicsItem *graphicsItem);
    // The undo steps of grouping select the items (or sheets) they leave behind.
    void selectObjects(const QList<QObject *> &objects) override;
    // The orbits of the selected overview tiles, in the order of their sheets in the project; a
    // tile whose sheet has no orbit here is left out (debug line "orbit is null"). When given,
    // `sheetsOfOrbits` is set to the sheets of the orbits, in the same order.
    QList<SheetOrbit *> selectedOverviewOrbits(QList<Sheet *> *sheetsOfOrbits = nullptr) const;

    // The item graphics whose interactive geometry change runs, or null; a new one finishes the
    // change of the one before.
    ItemGraphics *geometryChangeItem() const;
    void setGeometryChangeItem(ItemGraphics *graphics);
    // Finishes the running change (one undo step); the mouse release calls it.
    void finishGeometryChange();

    // In the overview only: selects exactly the tiles of the sheets, announcing the selection
    // once.
    void selectOverviewSheets(const QList<Sheet *> &sheets);
    // A drag starts on an overview tile: the selected sheets and the pressed one are dragged in
    // their project order, when the project says they are removable.
    void startSheetDrag(Sheet *pressed, QGraphicsSceneMouseEvent *event);

    // The order-PDF job whose page this scene draws (not owned; null elsewhere).
    PdfRenderInfo *pdfRenderInfo() const { return mPdfRenderInfo; }
    void setPdfRenderInfo(PdfRenderInfo *info) { mPdfRenderInfo = info; }

    // The providers that keep graphics in this scene, told when the scene goes away.
    void registerProvider(GraphicsProvider *provider);
    void unregisterProvider(GraphicsProvider *provider);

public slots:
    // Follows the project's sheet list: removed sheets lose their orbits (the single-sheet layer
    // forgets its own first) and tiles, added ones get both, a move makes the last moved sheet
    // current.
    void onProjectDidModifySheetList(const SheetIndexList &sheets, DataTypes::ContainerModifyCommand cmd);
    // The automatic layout was switched. Both drop actors stay active: the lower one takes
    // drops in free layouts, the upper one item-clipboard drags into automatic layouts.
    void onProjectAutoLayoutDidChange();
    // Groups the selected movable items (at least two) in one undo step.
    void onGroupItems();
    // Dissolves the one selected group in one undo step.
    void onUnGroupItems();
    // Ends editing before a command changes the model; the list is not used.
    void onSceneSelectionChanged(const QList<ItemGraphics *> &selectedItemGraphics);

signals:
    // Also under the signature "displayModeChanged(DisplayMode)", queued or direct.
    void displayModeChanged(DisplayMode mode);
    void editItemGraphicsChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    // After the toolkit's leave, the drop actors drop their state and indicators.
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private slots:
    void onEditingItemGraphicsDeleted();
    // A photo double-clicked in the photo browser: it goes into every selected plain image box,
    // and the selection moves on to the next empty one.
    void indexDoubleClicked(const LinkInformation &info);

private:
    void init();
    // The editor scene's layers and actors, in stacking order.
    void createLayers();
    // Shows the layer of the current mode and hides the others and the progress layer.
    void showModeLayer();
    void endEditing();
    // The visible page-switch band at a scene point (single-sheet mode, nothing edited).
    SwitchPageGraphicsItem *switchPageBandAt(const QPointF &point) const;
    // A left press on a band shows the previous or next sheet; true when it was one.
    bool switchPageBandPressed(QGraphicsSceneMouseEvent *event);
    // A press on the preview ribbon in the view's corner: leaves preview drawing mode; true when
    // it was one.
    bool previewRibbonHit(QGraphicsSceneMouseEvent *event);
    // A double click in the margin of an edited text box; true when it was taken.
    bool handleTextEditorClick(QGraphicsSceneMouseEvent *event);
    // The items at a scene point through the view's transform (identity without view).
    QList<QGraphicsItem *> itemsAtPoint(const QPointF &point, Qt::ItemSelectionMode mode,
                                        bool viewTransform) const;
    // The selection summary of the scene as the commands see it.
    SelectionSummary selectionSummary() const;
    // The items selected on the page by the summary, lowest on the page first.
    QList<Item *> selectedModelItems(const SelectionSummary &summary) const;
    QList<Item *> selectedModelItems() const;
    static bool isPoint(const QPointF &point);
    // The toolkit's own query at the point: its first item graphics that a click selects.
    ItemGraphics *toolkitItemGraphicsAt(const QPointF &point) const;

    int mContext = EditorContext;
    int mDisplayMode = OverviewMode;
    DrawingView *mView = nullptr;
    Project *mProject = nullptr;
    QPointer<ItemGraphics> mEditingItemGraphics;
    QPointer<ItemGraphics> mGeometryChangeItem;
    QPointer<ItemGraphics> mPressedItemGraphics;
    bool mLineDrawingMode = false;
    QPointF mLineStart = noLinePoint();
    QPointF mLineEnd = QPointF(0, 0);
    bool mAnimationRunningForTesting = false;
    bool mZoomModifierHeld = false;
    PdfRenderInfo *mPdfRenderInfo = nullptr;
    QSet<GraphicsProvider *> mProviders;
    // Keyed by the toolkit item, so that a walk down the item tree finds them. Each keeps the
    // toolkit's private state of its item (fixed for the item's life): the hit test reads its
    // bits without touching the item.
    struct ItemGraphicsEntry
    {
        ItemGraphics *graphics = nullptr;
        const QGraphicsItemPrivate *state = nullptr;
    };
    QHash<const QGraphicsItem *, ItemGraphicsEntry> mItemGraphicsInScene;

    OverviewDisplayGraphics *mOverviewDisplay = nullptr;
    SheetDisplayGraphics *mSheetDisplay = nullptr;
    EffectDisplayGraphics *mEffectDisplay = nullptr;
    DragDropActor *mDragDropActor = nullptr;
    DragDropActor *mAutoLayoutDragDropActor = nullptr;
    ReferenceLineActor *mReferenceLineActor = nullptr;
    HoverActor *mHoverActor = nullptr;
    ShowProgressDisplayGraphics *mShowProgressDisplay = nullptr;
    QPointer<SwitchPageDisplayGraphics> mSwitchPageDisplay;
    QHash<Sheet *, SheetOrbit *> mSheetOrbits;
    bool mShowPreviewRibbon = false;
    bool mSnapshotInProgress = false;
};
