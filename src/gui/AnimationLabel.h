// A photo placeholder that pulses while its photo loads: a light rounded rectangle whose
// opacity swings between a low and a high value until a picture arrives or the pulse stops. The
// high value depends on the application style (0.3 in the default style, 0.8 otherwise).
#pragma once

#include "gui/TransparentWidget.h"

#include <QPixmap>

class AnimationContentLabel;
class QPropertyAnimation;

class AnimationLabel : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(double mOpacity READ opacity WRITE setOpacity)

public:
    explicit AnimationLabel(QWidget *parent = nullptr);
    ~AnimationLabel() override;

    void startAnimation();
    void stopAnimation();
    // Stops the pulse; the content label shows the picture unless it shows that very picture
    // already (same cache key). A null picture clears it.
    void setPixmap(const QPixmap &pixmap);

    bool isAnimating() const { return mAnimating; }
    double opacity() const { return mOpacity; }
    // Stores the pulse's opacity and repaints.
    void setOpacity(double opacity);
    double opacityHigh() const { return mOpacityHigh; }
    AnimationContentLabel *contentLabel() const { return mContentLabel; }
    QPropertyAnimation *animation() const { return mAnimation; }

public slots:
    void onAnimationFinsihed();
    void onApplicationStyleChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationContentLabel *mContentLabel;
    QPropertyAnimation *mAnimation;
    bool mAnimating = false;
    double mOpacity = 1.0;
    double mOpacityLow = 0.0;
    double mOpacityHigh = 0.8;
};
