// The page-switch bands of the single-sheet view: a 45-wide band at the left and at the right
// edge of the visible area, each with a chevron, for the previous and the next sheet. The bands
// only draw and fade; the scene's press handling turns a left press on one into the editor
// page's sheet switch. The layer draws nothing itself.
#pragma once

#include "graphics/DisplayGraphics.h"

#include <QGraphicsObject>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>

class QPropertyAnimation;

class SwitchPageGraphicsItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double mOpacity READ arrowOpacity WRITE setArrowOpacity)

public:
    enum Direction
    {
        Previous = 0,
        Next = 1,
    };

    static constexpr double kBandWidth = 45;
    // The band's background fades to this opacity while hovered.
    static constexpr double kLitOpacity = 0.3;
    static constexpr int kFadeDurationMs = 200;
    // How long the pointer must stay before the band lights, and how long it stays lit after.
    static constexpr int kHoverDelayMs = 100;
    static constexpr int kLeaveDelayMs = 1000;

    SwitchPageGraphicsItem(GraphicsScene *scene, int direction, QGraphicsItem *parent);

    int direction() const { return mDirection; }
    double arrowOpacity() const { return mOpacity; }
    virtual void setArrowOpacity(double opacity);
    bool isHovered() const { return mHovered; }
    void setHovered(bool hovered);
    QSizeF bandSize() const { return mSize; }
    void setBandSize(const QSizeF &size);
    QPixmap chevron() const { return mPixmap; }
    // Where the chevron is drawn: half its pixel size, centred in the band.
    QRectF chevronRect() const;
    QPropertyAnimation *fadeIn() const { return mFadeIn; }
    QPropertyAnimation *fadeOut() const { return mFadeOut; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QPointer<GraphicsScene> mScene;
    int mDirection;
    QSizeF mSize;
    bool mHovered = false;
    QPixmap mPixmap;
    double mOpacity = 0;
    QPropertyAnimation *mFadeIn = nullptr;
    QPropertyAnimation *mFadeOut = nullptr;
};

class SwitchPageDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit SwitchPageDisplayGraphics(GraphicsScene *scene);

    SwitchPageGraphicsItem *nextItem() const { return mNextItem; }
    SwitchPageGraphicsItem *previousItem() const { return mPreviousItem; }

    // The arguments are not read: the bands stand at the edges of the view's visible area (the
    // right one left of a shown vertical scroll bar), each shown unless the current sheet is the
    // first (previous) or the last (next) of the project.
    void layout(const QSize &viewport, double zoom) override;

public slots:
    void onVisibleAreaChanged();

private:
    SwitchPageGraphicsItem *mNextItem = nullptr;
    SwitchPageGraphicsItem *mPreviousItem = nullptr;
};
