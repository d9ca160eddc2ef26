// The view of the editor scene: it makes the scene for its project and shows it. This is the part
// the scene's input routing needs: the project, the scene, the animation flag and the view's own
// cursor and drag mode; the layout of the display layers and the transitions come with the
// editor page.
#pragma once

#include <QGraphicsView>
#include <QPointer>

class GraphicsScene;
class Project;

class DrawingView : public QGraphicsView
{
    Q_OBJECT

public:
    // Makes the editor scene (with itself as parent) and shows it; rubber-band selection.
    explicit DrawingView(Project *project, QWidget *parent = nullptr);
    ~DrawingView() override;

    Project *project() const { return mProject; }
    GraphicsScene *graphicsScene() const { return mScene; }

    // True while the view runs a transition (the scene then refuses presses and releases).
    bool isAnimationRunning() const { return mAnimationRunning; }
    void setAnimationRunning(bool running) { mAnimationRunning = running; }

protected:
    // Leaving the view ends the scene's line drawing.
    void leaveEvent(QEvent *event) override;

private:
    QPointer<Project> mProject;
    GraphicsScene *mScene = nullptr;
    bool mAnimationRunning = false;
};
