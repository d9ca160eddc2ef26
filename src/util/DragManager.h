// The application's drag-and-drop starter: one drag at a time, carried by the drag records of
// the MIME types in util/MimeTypes.h. So far it starts the drag of an image box's photo out of
// its box; the drags of sheets, photos and stickers come with their sources.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class ImageItemGraphics;
class QMimeData;
class QPixmap;

class DragManager : public QObject
{
    Q_OBJECT

public:
    static DragManager *instance();

    bool isDragging() const { return mDragging; }
    // Unless a drag already runs: drags the photo of the image box (MIME type
    // mimeTypeDragImageItemContent, the box's graphics as "imageItemGraphics").
    void startImageItemContentDrag(ImageItemGraphics *graphics);

    // Replaces the toolkit's blocking drag (tests record the data instead); an empty function
    // restores it.
    using DragRunner = std::function<void(QMimeData *data, const QPixmap &pixmap)>;
    static void setDragRunnerForTesting(DragRunner runner);

signals:
    void dragFinished();

private:
    DragManager() = default;
    void runDrag(QMimeData *data, const QPixmap &pixmap);

    bool mDragging = false;
};
