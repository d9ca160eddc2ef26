// Base of the editor scene's display layers: a rectangle item that lays out what it shows for the
// viewport size and the zoom that the view hands it. The scene creates one layer per display mode
// (overview, single sheet, effects), the progress layer and the page-switch layer.
#pragma once

#include <QGraphicsRectItem>
#include <QPointer>
#include <QSize>

class GraphicsScene;
class Project;

class DisplayGraphics : public QGraphicsRectItem
{
public:
    // Without parent item; takes the scene's project.
    explicit DisplayGraphics(GraphicsScene *scene);

    GraphicsScene *displayScene() const;
    Project *displayProject() const;

    // Lays the layer out for the viewport and the zoom (the progress and page-switch layers read
    // the view themselves and take an invalid size).
    virtual void layout(const QSize &viewport, double zoom) = 0;

protected:
    QPointer<GraphicsScene> mScene;
    QPointer<Project> mProject;
};
