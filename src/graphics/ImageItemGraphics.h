// The scene graphics of an image item. The image pipeline recognises it as a requester whose
// pending smaller pixmap load gives way to a larger one; its drawing comes with the scene.
#pragma once

#include <QObject>

class ImageItemGraphics : public QObject
{
    Q_OBJECT

public:
    explicit ImageItemGraphics(QObject *parent = nullptr) : QObject(parent) {}
};
