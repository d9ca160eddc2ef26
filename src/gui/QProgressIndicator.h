// A spinner of twelve capsules in a circle, fading from the leading capsule backwards, drawn over
// the whole of its parent (the overlays of the image detail view and the cover preview). Every
// tick turns it by 30° and makes it cover its parent again.
#pragma once

#include <QColor>
#include <QWidget>

class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit QProgressIndicator(QWidget *parent = nullptr);

    bool isAnimated() const { return mTimerId != -1; }
    bool isDisplayedWhenStopped() const { return mDisplayedWhenStopped; }
    int animationDelay() const { return mDelay; }
    const QColor &color() const { return mColor; }
    // The turn of the leading capsule in degrees, 0 … 330.
    int angle() const { return mAngle; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    // Shows the widget and starts turning from 0°.
    void startAnimation();
    void stopAnimation();
    // Takes effect at once when turning, else at the next start.
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor &color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int mAngle = 0;
    int mTimerId = -1;
    int mDelay = 40;
    bool mDisplayedWhenStopped = false;
    QColor mColor = Qt::white;
};
