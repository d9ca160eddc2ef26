// The editor's drawing view: its scene and the events it hands on.
#include "graphics/DrawingView.h"

#include "graphics/GraphicsScene.h"
#include "model/Project.h"

#include <QCoreApplication>
#include <QEvent>

DrawingView::DrawingView(Project *project, QWidget *parent) : QGraphicsView(parent), mProject(project)
{
    setBackgroundBrush(QColor(113, 113, 113));
    setDragMode(QGraphicsView::RubberBandDrag);
    mScene = new GraphicsScene(this);
    setScene(mScene);
}

DrawingView::~DrawingView()
{
    // The scene goes before the view's own parts, while its items can still reach the view.
    setScene(nullptr);
    delete mScene;
    mScene = nullptr;
}

void DrawingView::leaveEvent(QEvent *event)
{
    // The toolkit does not hand a leave of the view to its scene: the scene hears it here.
    if (mScene) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(mScene, &leave);
    }
    QGraphicsView::leaveEvent(event);
}
