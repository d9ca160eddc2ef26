// The marker of one red eye on the effect display's tile: a dashed ellipse over the eye's
// rectangle with four round corner handles. Dragging the ellipse moves the eye, dragging a handle
// resizes it; every step is written into the eye's `eyeRect` at once. The eye's panel row owns the
// marker. All geometry is relative to the parent item's rectangle (the tile, from (0, 0)).
#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QPointer>

class RedEye;
class RedEyeRemovalGraphics;

// One corner handle; keeps its on-screen size at every zoom.
class RedEyeRemovalPicker : public QGraphicsItem
{
public:
    static constexpr double handleRadius = 4.5;

    RedEyeRemovalPicker(int corner, RedEyeRemovalGraphics *owner);

    int corner() const { return mCorner; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int mCorner;
    RedEyeRemovalGraphics *mOwner;
};

class RedEyeRemovalGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    // Change flag that moves the whole ellipse; the corner flags move that corner.
    static constexpr int MoveFlag = 16;
    // The smallest eye, in fractions of the picture.
    static constexpr double MinimumEyeSize = 0.01;

    RedEyeRemovalGraphics(RedEye *redEye, QGraphicsItem *parent);

    RedEye *redEye() const;
    QList<RedEyeRemovalPicker *> pickers() const { return mPickers; }

    // Places the ellipse and its handles from the eye's rectangle and the parent's size.
    void updateGeometry();
    // Applies a mouse step: the move between the event's last and current scene positions.
    void applyMouseMove(int flags, QGraphicsSceneMouseEvent *event);
    // Applies a step of `delta` (item coordinates) to the eye: a move (16) or a corner (its edge
    // flags). A step that changes nothing writes nothing.
    void applyChange(int flags, const QPointF &delta);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void selectionChanged();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The parent's rectangle size; empty without parent.
    QSizeF parentSize() const;
    // The eye's rectangle when it is finite, else an empty one.
    QRectF eyeRect() const;

    QPointer<RedEye> mRedEye;
    QList<RedEyeRemovalPicker *> mPickers;
};
