// The rulers' owner: the three widgets, their layout around the view and their repaints.
#include "gui/Ruler.h"

#include "graphics/DrawingView.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/RulerWidget.h"

#include <QGridLayout>

Ruler::Ruler(DrawingProjectWidget *owner) : QObject(owner)
{
    mCorner = new RulerWidget(this, RulerWidget::Corner);
    mCorner->setObjectName(QStringLiteral("rulerCorner"));
    mHorizontal = new RulerWidget(this, RulerWidget::Horizontal);
    mVertical = new RulerWidget(this, RulerWidget::Vertical);
}

Ruler::~Ruler()
{
    // Widgets that were never laid out belong to nobody else.
    for (const QPointer<RulerWidget> &widget : {mCorner, mHorizontal, mVertical}) {
        // The guarded pointer is null once a parent has deleted the widget, and a widget that
        // still has a parent is left to it, so nothing is deleted twice.
        if (widget && !widget->parent())
            delete widget.data();
    }
}

DrawingProjectWidget *Ruler::owner() const
{
    return qobject_cast<DrawingProjectWidget *>(parent());
}

QGridLayout *Ruler::layoutWithView(QWidget *view)
{
    // The grid has no parent here. The caller must install it on a widget, which at that moment
    // becomes the parent of the three rulers.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(mCorner, 0, 1);
    grid->addWidget(mHorizontal, 0, 2);
    grid->addWidget(mVertical, 1, 1);
    if (view)
        grid->addWidget(view, 1, 2);
    if (auto *drawingView = qobject_cast<DrawingView *>(view)) {
        connect(drawingView, &DrawingView::zoomChanged, this, &Ruler::onZoomChanged);
        connect(drawingView, &DrawingView::visibleAreaChanged, this, &Ruler::onVisibleAreaChanged);
        connect(drawingView, &DrawingView::animationChanged, this, &Ruler::onAnimationChanged);
    }
    return grid;
}

void Ruler::setVisible(bool visible)
{
    if (!mCorner || isVisible() == visible)
        return;
    for (const QPointer<RulerWidget> &widget : {mCorner, mHorizontal, mVertical}) {
        if (widget)
            widget->setVisible(visible);
    }
}

bool Ruler::isVisible() const
{
    // isHidden() reads the widget's own flag, so this is already true after setVisible(true) while
    // the window around it is not yet shown. With QWidget::isVisible(), a setVisible(false) at
    // that time would return early and the rulers would appear with the window.
    return mCorner && !mCorner->isHidden();
}

void Ruler::onZoomChanged()
{
    updateRulers();
}

void Ruler::onVisibleAreaChanged()
{
    updateRulers();
}

void Ruler::onAnimationChanged(bool running)
{
    // RulerWidget skips its painting during an animation, so the end needs this repaint to bring
    // the scale up to date.
    if (!running)
        updateRulers();
}

void Ruler::updateRulers()
{
    // The corner is left out because it paints only a background, which does not depend on the
    // view.
    if (mHorizontal)
        mHorizontal->update();
    if (mVertical)
        mVertical->update();
}
