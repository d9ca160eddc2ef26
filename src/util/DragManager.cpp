// Drag manager: one drag at a time.
#include "util/DragManager.h"

#include "graphics/ImageItemGraphics.h"
#include "model/ImageItem.h"
#include "util/MimeTypes.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>

namespace {

DragManager::DragRunner &dragRunner()
{
    static DragManager::DragRunner runner;
    return runner;
}

} // namespace

DragManager *DragManager::instance()
{
    static DragManager *manager = [] {
        auto *created = new DragManager;
        if (QCoreApplication *app = QCoreApplication::instance())
            created->setParent(app);
        return created;
    }();
    return manager;
}

void DragManager::setDragRunnerForTesting(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

void DragManager::startImageItemContentDrag(ImageItemGraphics *graphics)
{
    if (mDragging || !graphics || !graphics->imageItem())
        return;
    auto *data = new QMimeData;
    data->setData(mimeTypeDragImageItemContent(), QByteArray());
    data->setProperty("imageItemGraphics", QVariant::fromValue<QObject *>(graphics));
    const QPixmap pixmap = graphics->imageItem()->renderToPixmap(false).scaled(
        QSize(100, 100), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    runDrag(data, pixmap);
}

void DragManager::runDrag(QMimeData *data, const QPixmap &pixmap)
{
    mDragging = true;
    if (dragRunner()) {
        dragRunner()(data, pixmap);
        delete data;
    } else {
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        if (!pixmap.isNull())
            drag->setPixmap(pixmap);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        drag->deleteLater();
    }
    mDragging = false;
    emit dragFinished();
}
