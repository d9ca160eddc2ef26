// A loading placeholder of a thumbnail grid: a light rounded square that pulses for as long as the
// grid lives, shown after the last tile while the grid's owner loads more entries. The peak of
// the pulse is lower in the default (dark) application style.
#pragma once

#include "graphics/CustomGraphicsRectItem.h"

class GridGraphics;
class QPropertyAnimation;

class GridContainerLoadingGraphics : public CustomGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(double mGradientPos READ gradientPos WRITE setGradientPos)

public:
    explicit GridContainerLoadingGraphics(GridGraphics *grid);
    ~GridContainerLoadingGraphics() override;

    double gradientPos() const { return mGradientPos; }
    // Stores the opacity of the pulse and repaints.
    virtual void setGradientPos(double value);
    double pulseTo() const { return mPulseTo; }
    QPropertyAnimation *pulseAnimation() const { return mPulseAnimation; }
    // Stops the pulse when it runs and starts it again.
    void restartAnimation();

    // A square of 0.8 times the shorter side, centred, radius 10, "#E4E4E4" at the pulse's opacity.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    // Swings the pulse back: towards the peak from the low value, else back down.
    void onAnimationFinsihed();
    // The peak becomes 0.3 in the default style, 0.8 otherwise; from the next reversal on.
    void onApplicationStyleChanged();

private:
    double mGradientPos = 0.0;
    double mPulseFrom = 0.0;
    double mPulseTo = 0.8;
    GridGraphics *mGrid;
    QPropertyAnimation *mPulseAnimation;
};
