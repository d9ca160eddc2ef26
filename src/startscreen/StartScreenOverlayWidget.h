// The main window's layer for modal panels: a dark layer over the whole window on which one panel
// frame slides up from the bottom edge to the centre, and back down when it closes. The layer's
// close button sits on the frame's top-right corner once the frame is in.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "startscreen/StartScreenOverlayContentWidget.h"

#include <QAbstractAnimation>
#include <QPoint>
#include <QPointer>

#include <functional>

class SvgImageButton;

class StartScreenOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The slides in and out.
    static constexpr int kSlideDurationMs = 400;

    explicit StartScreenOverlayWidget(QWidget *parent = nullptr);

    // Replaces the current frame at once (the old one is deleted later). Animated, the frame is
    // sized by its fill flag, parked on the bottom edge and slid to the centre; `fullyShown`
    // follows from the event loop.
    void prepareForWidget(StartScreenOverlayContentWidget *frame, bool animated);
    // Slides the current frame in or out; `done` is posted to the event loop once it has ended.
    void startAnimation(bool show, std::function<void()> done = {});
    // Slides the frame of the layer that `widget` lies on out, without `overlayClosed`, and runs
    // `done` afterwards; nothing (and `done` dropped) when its parent is not such a layer.
    static void closeParentOverlay(QWidget *widget, std::function<void()> done = {});

    // The frame shown now; null when there is none or it is closing.
    StartScreenOverlayContentWidget *activeContent() const;
    StartScreenOverlayContentWidget *currentFrame() const { return mFrame; }
    SvgImageButton *closeButton() const { return mCloseButton; }
    bool isAnimating() const { return mAnimation != nullptr; }

    // Positions in the layer for a frame of `frameSize`: centred, and parked with its bottom edge
    // on the layer's last row.
    QPoint centredPosition(const QSize &frameSize) const;
    QPoint parkedPosition(const QSize &frameSize) const;

public slots:
    // Clicks the close button: the frame's `overlayClosed`, then the slide-out.
    void performClose();

signals:
    // The frame has slid out: the main window hides its layers.
    void closeOverlay();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onAnimationFinished(bool show, const std::function<void()> &done);
    void applyFillSize();
    void placeCloseButton();

    SvgImageButton *mCloseButton = nullptr;
    QPointer<QAbstractAnimation> mAnimation;
    QPointer<StartScreenOverlayContentWidget> mFrame;
    // Set from the start of a slide-out until the next slide-in starts.
    bool mClosing = false;
};
