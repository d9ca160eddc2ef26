// The render scene of a sheet thumbnail and the render hook of the thumbnails.
#include "model/SheetThumbnailPainter.h"

#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/SheetGraphics.h"
#include "model/CoverSheet.h"
#include "model/Sheet.h"
#include "util/DisplayRatio.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace {

// Builds a scene around one sheet's graphics, then renders it through a painter or directly into a
// part of an existing image. The constructor fixes the scene and the source rectangle, and the
// sizing and drawing methods check hasPicture before they divide by or scale that rectangle. One
// render hook is shared by all painters; this mutex guards it.
QMutex gRenderHookMutex;
SheetThumbnailPainter::RenderHook gRenderHook;

bool isPositiveSize(const QSizeF &size)
{
    return size.width() > 0 && size.height() > 0 && std::isfinite(size.width()) &&
           std::isfinite(size.height());
}

} // namespace

SheetThumbnailPainter::SheetThumbnailPainter(Sheet *sheet, int sceneContext)
    : mSheet(sheet), mContext(sceneContext), mScene(std::make_unique<GraphicsScene>(sceneContext))
{
    // Without a sheet or graphics the source rectangle stays empty, and hasPicture then makes the
    // other methods return early.
    mGraphics = sheet ? sheet->sheetGraphics(mScene.get()) : nullptr;
    if (!mGraphics)
        return;
    mScene->addItem(mGraphics);
    if (sceneContext != GraphicsScene::OtherThumbnailContext) {
        auto *actor = new LookFeelActor(mGraphics, mScene.get());
        mScene->addItem(actor);
        mGraphics->reparentDecorations(actor);
    }
    mSource = mGraphics->sheetRect();
}

SheetThumbnailPainter::~SheetThumbnailPainter() = default;

bool SheetThumbnailPainter::hasPicture() const
{
    return mGraphics && isPositiveSize(mSource.size());
}

// A 300 x 200 source fitted into 100 x 100 at ratio 1 is 100 x 66.67, rounded up to 100 x 67 so
// that the last partial row has room.
QSize SheetThumbnailPainter::pixelSize(const QSizeF &aspectSize) const
{
    if (!hasPicture() || !isPositiveSize(aspectSize))
        return QSize();
    const QSizeF target = mSource.size().scaled(aspectSize, Qt::KeepAspectRatio) * currentDevicePixelRatio();
    return QSize(int(std::ceil(target.width())), int(std::ceil(target.height())));
}

void SheetThumbnailPainter::render(QPainter &painter, const QRectF &target, Qt::AspectRatioMode mode)
{
    if (!hasPicture())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    mGraphics->setRenderScale(target.width() / mSource.width());
    callRenderHook(mScene.get(), mGraphics);
    mScene->render(&painter, target, mSource, mode);
}

bool SheetThumbnailPainter::draw(QImage &image, const QRect &target)
{
    if (!hasPicture() || target.isEmpty() || target.intersected(image.rect()) != target ||
        image.depth() != 32)
        return false;
    // The part of the caller's picture, without a copy: what is drawn lands in the picture.
    const qsizetype line = image.bytesPerLine();
    // Four bytes per pixel hold because the depth was checked to be 32. With 400 bytes per line, a
    // target at (10, 5) starts at byte 5 * 400 + 40 = 2040. The part keeps the full line length as
    // its stride.
    uchar *first = image.bits() + target.y() * line + qsizetype(target.x()) * 4;
    QImage part(first, target.width(), target.height(), line, image.format());
    {
        QPainter painter(&part);
        render(painter, QRectF(QPointF(0, 0), QSizeF(target.size())), Qt::IgnoreAspectRatio);
    }
    if (auto *cover = dynamic_cast<CoverSheet *>(mSheet)) {
        // Set only after rendering, since a painter opened on an image with a ratio would scale
        // the pixel coordinates used above.
        part.setDevicePixelRatio(currentDevicePixelRatio());
        cover->paintCoating(part, mContext);
    }
    return true;
}

void SheetThumbnailPainter::setRenderHook(RenderHook hook)
{
    QMutexLocker lock(&gRenderHookMutex);
    gRenderHook = std::move(hook);
}

void SheetThumbnailPainter::callRenderHook(GraphicsScene *scene, SheetGraphics *graphics)
{
    // The hook is copied under the lock and called outside it, so a hook that calls setRenderHook
    // does not deadlock.
    RenderHook hook;
    {
        QMutexLocker lock(&gRenderHookMutex);
        hook = gRenderHook;
    }
    if (hook)
        hook(scene, graphics);
}
