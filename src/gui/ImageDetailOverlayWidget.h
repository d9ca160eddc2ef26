// The single-photo viewer over the whole main window: its content slides up from the bottom edge
// while it fades in, and back down when the viewer closes. So far the slides, without the photo,
// its buttons and the grid's selection.
#pragma once

#include "graphics/GridGraphics.h"
#include "gui/StyleAbleWidget.h"
#include "model/Project.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QUrl>

#include <functional>

class ImageDetailContentWidget;
class OrvaneOpacityEffect;

class ImageDetailOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    static constexpr int kSlideDurationMs = 400;

    explicit ImageDetailOverlayWidget(QWidget *parent = nullptr);

    // Opens the viewer on one photo of a grid: reports the showing, follows the grid (live ones
    // only) and, animated, parks the content on the bottom edge and slides it in.
    void prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url,
                         bool animate);
    // The slide and fade in or out; `done` runs when it has ended (not when a newer one replaced
    // it). The end of a hide releases the grid and the project and emits `closeOverlay`.
    void animateVisibility(bool show, std::function<void()> done = {});

    ImageDetailContentWidget *content() const { return mContent; }
    OrvaneOpacityEffect *opacityEffect() const { return mOpacityEffect; }
    bool isAnimating() const { return mAnimation != nullptr; }
    GridGraphics *grid() const { return mGrid; }
    Project *project() const { return mProject; }
    QUrl url() const { return mUrl; }

    // The content's size (the overlay's / 1.3) and its centred position.
    QSize fittedContentSize() const;
    QPoint centredContentPos() const;

signals:
    // The viewer has been closed: the main window hides its layers.
    void closeOverlay();
    // The shown picture changed: the window below is blurred again.
    void contentUpdated();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitContentSize();

    ImageDetailContentWidget *mContent = nullptr;
    OrvaneOpacityEffect *mOpacityEffect = nullptr;
    QPointer<QAbstractAnimation> mAnimation;
    QPointer<GridGraphics> mGrid;
    QPointer<Project> mProject;
    QUrl mUrl;
};
