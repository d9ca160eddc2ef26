// Base of a project's editor page: holds the edited project and gives its scene and view.
#pragma once

#include <QPointer>
#include <QWidget>

class DrawingView;
class GraphicsScene;
class ItemClipboardWidget;
class Project;

class ProjectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWidget(Project *project, QWidget *parent = nullptr);

    // The edited project; null once it is gone.
    Project *project() const;

    // The page's scene and view; a page may have no scene yet.
    virtual GraphicsScene *graphicsScene() const = 0;
    virtual DrawingView *drawingView() const = 0;
    // Called when the project becomes the active one, with the shared item clipboard to dock.
    virtual void activate(ItemClipboardWidget *clipboard) = 0;
    // Called when another project becomes the active one.
    virtual void deactivate() {}

protected:
    QPointer<Project> mProject;
};
