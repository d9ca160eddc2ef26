// Sticker: registration from a theme pack and the silent assignment.
#include "model/StickerItem.h"

#include "graphics/GraphicsScene.h"
#include "graphics/StickerItemGraphics.h"
#include "model/Document.h"
#include "model/Project.h"
#include "util/ImageManager.h"

#include <QDebug>

namespace {

// The largest size of the picture's proportions inside `bounds`; empty when either is empty.
QSizeF fittedSize(const QSize &pixels, const QSizeF &bounds)
{
    if (pixels.isEmpty() || bounds.isEmpty())
        return QSizeF();
    return QSizeF(pixels).scaled(bounds, Qt::KeepAspectRatio);
}

} // namespace

bool StickerItem::canEditContent() const
{
    return false;
}

bool StickerItem::canStartEditing() const
{
    return false;
}

QGraphicsItem *StickerItem::createGraphics(GraphicsScene *scene)
{
    const bool editor = scene && scene->context() == GraphicsScene::EditorContext;
    return adoptChildGraphics(new StickerItemGraphics(this, editor, scene), scene);
}

bool StickerItem::showsEmptyPlaceholder() const
{
    return false;
}

void StickerItem::registerSticker(Project *target, Document *source, const QString &hash)
{
    if (!target || !target->imageManager()) {
        qDebug().noquote() << "StickerItem::registerSticker - no project to register into";
        return;
    }
    ImageRegisterPayload payload(this, SLOT(onRegisterStickerAsyncFinished(ImageRegisterPayload)));
    payload.imageId = hash;
    payload.sourceDocument = source;
    payload.resizeItem = true;
    payload.detectFaces = false;
    payload.imageManager = target->imageManager();
    const QSize pixels = source && source->imageManager() ? source->imageManager()->imageSize(hash) : QSize();
    const QSizeF frame = fittedSize(pixels, size());
    if (!frame.isEmpty())
        setSize(frame);
    target->imageManager()->registerImageFromDocumentAsync(payload);
}

void StickerItem::onRegisterStickerAsyncFinished(ImageRegisterPayload payload)
{
    if (deferWhileGroupedChange(this, [this, payload] { onRegisterStickerAsyncFinished(payload); }))
        return;
    if (!payload.isValid())
        return;
    Document *source = payload.sourceDocument;
    ImageManager *sourceManager = source ? source->imageManager() : nullptr;
    if (!sourceManager)
        sourceManager = payload.imageManager ? payload.imageManager : imageManager();
    const QSize pixels = sourceManager ? sourceManager->imageSize(payload.imageId) : QSize();
    const QSizeF s = fittedSize(pixels, size());
    if (s.isEmpty())
        return;
    suspendUndo(this);
    QPointF offset;
    if (payload.resizeItem)
        setSize(s);
    else
        offset = QPointF((width() - s.width()) * 0.5, (height() - s.height()) * 0.5);
    setImageEffects(ImageEffectContainer());
    setImagePos(offset);
    setImageSize(s);
    setImageScale(1);
    setImageRotation(0);
    setImageUniqueId(payload.sourceKey);
    setImageHash(payload.imageId);
    setOptimizeImageInPdf(false);
    resumeUndo(this);
}
