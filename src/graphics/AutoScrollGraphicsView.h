// The view under every thumbnail grid. Beyond the toolkit's view it scrolls by itself while a drag
// or a rubber band rests near one of its edges, selects the items whose shape a rubber band
// crosses, and announces with `loadNextItems` that its vertical scroll bar has come within 20 of
// the end, so that the owner can page in more entries.
#pragma once

#include <QBasicTimer>
#include <QGraphicsView>

class QRubberBand;

class AutoScrollGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit AutoScrollGraphicsView(QWidget *parent = nullptr);
    ~AutoScrollGraphicsView() override;

    // A press on empty space starts a rubber band (the grid's multiple selection).
    void setRubberBandEnabled(bool enabled) { mRubberBandEnabled = enabled; }
    bool isRubberBandEnabled() const { return mRubberBandEnabled; }
    // While set, `loadNextItems` is not emitted (the grid's own scrolling).
    void setLoadNextSuppressed(bool suppressed) { mLoadNextSuppressed = suppressed; }
    bool isLoadNextSuppressed() const { return mLoadNextSuppressed; }

    bool isAutoScrolling() const { return mAutoScrollTimer.isActive(); }
    int scrollStep() const { return mScrollStep; }
    bool isRubberBandActive() const { return mRubberBandActive; }
    bool isDragActive() const { return mDragActive; }
    QRubberBand *rubberBand() const { return mRubberBand; }

    // Whether `point` (viewport coordinates) lies in an edge band while a rubber band or a drag is
    // active.
    bool shouldAutoScroll(const QPoint &point) const;
    void startAutoScroll();
    void stopAutoScroll();
    // One step of auto-scrolling (the timer's): the step grows by 1 up to the larger page step;
    // the view scrolls towards the edge band the cursor rests in and stops when nothing moves.
    void autoScrollTick();

signals:
    // The vertical scroll position has reached the last 20 units.
    void loadNextItems();
    // Every vertical scroll position change, delivered queued.
    void scrollbarValueChanged();

public slots:
    void onScrollBarValueChanged(int value);

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void startRubberBand(const QPoint &position);
    void updateRubberBand(const QPoint &position);
    void hideRubberBand();

    bool mRubberBandEnabled = false;
    bool mDragActive = false;
    bool mRubberBandActive = false;
    QBasicTimer mAutoScrollTimer;
    int mEdgeZone = 16;
    int mScrollStep = 0;
    QPointF mRubberBandOrigin;
    QRubberBand *mRubberBand = nullptr;
    bool mLoadNextSuppressed = false;
};
