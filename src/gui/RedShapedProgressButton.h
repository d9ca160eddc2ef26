// A primary arrow button that can switch into a progress state (order and cart screens): it then
// shows only its background and the progress picture turning, not its text, icon or own picture
// (the arrow child stays). Its `rotation` turns the progress picture; re-enabling the button ends
// the progress state.
#pragma once

#include "gui/HighlightArrowButton.h"

class QPropertyAnimation;

class RedShapedProgressButton : public HighlightArrowButton
{
    Q_OBJECT

public:
    RedShapedProgressButton(int orientation, const QIcon &icon, const QString &text,
                            QWidget *parent = nullptr);
    RedShapedProgressButton(int orientation, const QString &text, QWidget *parent = nullptr);
    explicit RedShapedProgressButton(int orientation, QWidget *parent = nullptr);

    // Starts (true) or stops (false) the endless turn of the progress picture, 600 ms a turn.
    void setInProgress(bool inProgress);
    bool isInProgress() const { return mInProgress; }

    // The angle of the progress picture, not of the button's own picture.
    double rotation() const override { return mProgressRotation; }
    void setRotation(double rotation) override;

    QPropertyAnimation *rotationAnimation() const { return mRotationAnimation; }
    // The square the progress picture is drawn into: the button's smaller side less 12, centred.
    QRectF progressRect() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUpProgress();

    bool mInProgress = false;
    double mProgressRotation = 0.0;
    QPropertyAnimation *mRotationAnimation = nullptr;
};
