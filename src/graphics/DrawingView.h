// The view through which a project is shown: the editor page's view and the preview dialog's.
// It owns the project's editor scene, lays out the scene's active display layer for the viewport
// and the zoom of the display mode (one zoom per mode), animates the changes into and out of
// preview drawing mode and the zoom onto an edited text, handles the sheet-switch keys, panning
// and the zoom wheel, and draws a notice over products that can no longer be produced.
//
// While the view animates (a transition, or a zoom gesture until 1000 ms after its last step) it
// holds its share of the application's animating flag, hides its scroll bars and skips unforced
// layouts; the orbits show snapshots meanwhile.
#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

class DrawingProjectWidget;
class GraphicsScene;
class ItemGraphics;
class Project;
class QAbstractAnimation;
class QPropertyAnimation;

// What one layout of the view asks of the scene's layers.
struct DisplayLayoutRequest
{
    // 1 overview, 2 single sheet, 4 effects, 8 mode 3; 0 outside the editor scene.
    int flags = 0;
    GraphicsScene *scene = nullptr;
    class DisplayGraphics *layer = nullptr;
    class ShowProgressDisplayGraphics *progressLayer = nullptr;
    class SwitchPageDisplayGraphics *switchPageLayer = nullptr;
    Qt::Alignment alignment = Qt::AlignCenter;
    double zoom = 1.0;
    QSize viewport;
};

class DrawingView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(double mRotation READ viewRotation WRITE setRotation)
    Q_PROPERTY(double mEditZoomScale READ editZoomScale WRITE setEditZoomScale)
    Q_PROPERTY(double mLastPreviewScale READ lastPreviewScale WRITE setLastPreviewScale)
    Q_PROPERTY(QPointF mCenter READ center WRITE setCenter)

public:
    // The durations of the view's animations.
    static constexpr int kTransitionDurationMs = 400;
    static constexpr int kZoomGestureEndMs = 1000;
    // The editor page's side-bar width that the preview transition takes away and gives back (the
    // tool bar's height is `ToolBar::kHeight`).
    static constexpr int kSideBarWidth = 310;

    // The editor view of a page (its parent).
    explicit DrawingView(DrawingProjectWidget *page);
    // A view without page: the preview dialog's, or one that a test builds.
    explicit DrawingView(Project *project, QWidget *parent = nullptr);
    ~DrawingView() override;

    Project *project() const;
    GraphicsScene *graphicsScene() const { return mScene; }
    DrawingProjectWidget *drawingProjectWidget() const;

    // True while the view runs a transition or a zoom gesture (the scene then refuses presses).
    bool isAnimationRunning() const { return mAnimationRunning; }
    // Whether the bars are folded away for the preview (the setting may have changed since).
    bool isPreviewShown() const { return mPreviewShown; }
    // Takes or gives back the view's share of the animating flag, shows or hides the scroll
    // bars, reports "animationStateChanged" on the project (editor pages) and announces it.
    void setAnimationRunning(bool running);

    // The zoom of the display mode (the sheet's is 1 in preview drawing mode).
    double zoomScale() const;
    double overviewZoomScale() const { return mOverviewZoomScale; }
    double sheetZoomScale() const { return mSheetZoomScale; }
    double effectZoomScale() const { return mEffectZoomScale; }

    // Lays out the active layer (forced: also during an animation, and it marks a zoom gesture).
    void relayout(bool force);
    DisplayLayoutRequest layoutRequest() const;
    bool isResized() const { return mResized; }
    // Lays out; in the overview scrolls to the top, or centres on the current sheet's tiles.
    void centerOnCurrentSheet(bool centerOnTile);

    // The edit zoom onto a text: the item, the scale and rotation in use.
    ItemGraphics *editZoomItem() const;
    double editZoomScale() const { return mEditZoomScale; }
    void setEditZoomScale(double scale);
    double viewRotation() const { return mRotation; }
    void setRotation(double rotation);
    QPointF center() const { return mCenter; }
    void setCenter(const QPointF &center);
    double lastPreviewScale() const { return mLastPreviewScale; }
    void setLastPreviewScale(double scale);
    QRectF rectBeforeEditZoom() const { return mRectBeforeEditZoom; }

    // The scale that lets an item's top and right edges span at most 80 % of the view; at least 1.
    double editZoomScaleFor(ItemGraphics *graphics) const;
    // The rotation that puts an item's top edge upright: its on-screen angle, above 180 taken
    // as negative.
    static double editZoomRotationFor(double onScreenAngle);
    void zoomToItem(ItemGraphics *graphics);
    void resetEditZoom();
    // Rotation, centre and edit zoom animated together; ignored while an animation runs.
    void animateView(double rotation, const QPointF &center, double zoom);

    // The preview transition's scale for a layer rect and the room that the bars give.
    static double previewScaleFor(const QRectF &layer, const QSizeF &available);
    // Sheets switch with Left and Right: single-sheet mode, nothing selected, zoom 1 or a
    // preview scale.
    bool canSwitchSheetByKey() const;
    // The item clipboard width saved when preview mode was entered.
    double savedItemClipboardWidth() const { return mSavedItemClipboardWidth; }

public slots:
    void onZoomChanged(double zoomScale);
    void onPreviewModeChanged(bool on);
    void onVisibleAreaChanged(int);

signals:
    void zoomChanged();
    void visibleAreaChanged();
    void animationChanged(bool running);
    void viewportScrolled();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The scene's solid background, left out under the overview's opaque sheets.
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Leaving the view ends the scene's line drawing.
    void leaveEvent(QEvent *event) override;
    // A key released while another widget has the focus never comes here: what a held key
    // started (panning with Space) ends when the focus goes.
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void onZoomTimerTimout();
    void onEditingItemChanged();
    void onUseOpenGLChanged();
    void onAnimationFinished();

private:
    void init();
    void markScaling();
    void centerOnSheetFocus();
    int scrollBarExtent() const;
    // Gives back the view's share of the animating flag taken at construction.
    void releaseConstructionShare();
    // Back to rubber-band selection after the hand drag of a held Space.
    void endKeyDrag();
    // A preview transition or an edit-zoom animation runs (a zoom gesture is none).
    bool isTransitionRunning() const;
    // The layout skipped during an animation, once it is over.
    void layOutIfPending();

    double mOverviewZoomScale = 1.0;
    double mSheetZoomScale = 1.0;
    double mEffectZoomScale = 1.0;
    double mEditZoomScale = 1.0;
    QTimer mZoomTimer;
    QPointer<DrawingProjectWidget> mDrawingProjectWidget;
    GraphicsScene *mScene = nullptr;
    bool mResized = false;
    QPointer<ItemGraphics> mEditZoomItem;
    double mRotation = 0;
    QRectF mRectBeforeEditZoom;
    bool mAnimationRunning = false;
    QPointF mCenter;
    double mLastPreviewScale = 1.0;
    double mSavedItemClipboardWidth = 0;
    QPointer<Project> mProject;
    QPointer<QAbstractAnimation> mAnimation;
    bool mHoldsConstructionShare = false;
    bool mLayoutPending = false;
    // The preview state the last transition went to, and a toggle that came during a transition.
    bool mPreviewShown = false;
    bool mPreviewPending = false;
};
