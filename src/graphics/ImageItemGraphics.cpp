// Image box graphics: cached pixmaps with background loading in the editor, synchronous photos in
// render scenes, warnings, editing the photo inside its frame and dragging it out.
#include "graphics/ImageItemGraphics.h"

#include "cart/ZelPdfEngine.h"
#include "core/UserDefault.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/PaintContext.h"
#include "graphics/ProgressIndicator.h"
#include "graphics/RectPointPicker.h"
#include "graphics/SheetGraphics.h"
#include "graphics/WarningOverlayGraphics.h"
#include "gui/DocumentManager.h"
#include "model/DefaultImageItemStyle.h"
#include "model/GraphicsProvider.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageItem.h"
#include "model/PdfRenderInfo.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "util/ApplicationClipboard.h"
#include "util/DisplayRatio.h"
#include "util/DragManager.h"
#include "util/EditorCursors.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Compares the class name itself, so a subclass does not match, unlike with `qobject_cast`. A null
// object gives false.
bool isExactClass(const QObject *object, const char *name)
{
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

bool isCornerHandle(int edges)
{
    // Each value is the sum of two of the bits 1, 2, 4 and 8: 3 is 1 + 2 and 12 is 4 + 8. Single
    // bits and the other pairs, 5 and 10, do not count as corners.
    return edges == 3 || edges == 6 || edges == 9 || edges == 12;
}

bool isUsableSize(const QSizeF &size)
{
    // Refuses zero, negative, infinite and NaN sizes, which would spoil the divisions and
    // transforms built on them.
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 &&
           size.height() > 0;
}

// The enhancement values of the controller; null when it holds none.
const ImageEnhancement *heldEnhancement()
{
    return DocumentManager::hasInstance() ? DocumentManager::instance()->imageEnhancement() : nullptr;
}

} // namespace

ImageItemGraphics::ImageItemGraphics(ImageItem *imageItem, bool withProgress, GraphicsScene *scene,
                                     QGraphicsItem *parent)
    : ItemGraphics(imageItem, scene, parent), mImageItem(imageItem)
{
    // The zoom flag belongs to the project and not to the box, so this key has to be asked for
    // separately; `onPropertyDidChange` repaints on it when the zoom ends.
    hearKeysOfOtherObjects({PropertyKey::isDrawingViewScaling});
    // In render scenes, or without a box, the indicator stays null; the methods that use it test
    // for that.
    if (!withProgress || !scene || scene->isRenderScene() || !imageItem)
        return;
    mProgressIndicator = new ProgressIndicator(this, this);
    mProgressIndicator->setObjectName(QStringLiteral("progressindicator"));
    mProgressIndicator->onDisplayModeChanged(GraphicsScene::DisplayMode(scene->displayMode()));
    // Direct, so the indicator is hidden while the signal is being sent and not after the long
    // process has let the event loop run again.
    if (Project *project = imageItem->project())
        connect(project, &Project::longRunningProcessStarted, mProgressIndicator,
                &ProgressIndicator::directHide, Qt::DirectConnection);
    connect(scene, &GraphicsScene::displayModeChanged, mProgressIndicator,
            &ProgressIndicator::onDisplayModeChanged, Qt::QueuedConnection);
    connect(imageItem, SIGNAL(changingImage(bool)), this, SLOT(onImageItemChangingImage(bool)),
            Qt::QueuedConnection);
}

void ImageItemGraphics::detachFromModel()
{
    // The pointer is cleared before the base class detaches, so that a call arriving from there
    // already finds no box. The kept cache key goes with it, as it described that box.
    mImageItem = nullptr;
    mKeptKey = {};
    ItemGraphics::detachFromModel();
}

// Maps photo coordinates to the frame's. Qt puts each new step in front, so a point is first
// rotated about the photo's top-left corner and then moved: with position (10, 20) and rotation
// 90, the photo point (5, 0) becomes (0, 5) and ends at (10, 25).
QTransform ImageItemGraphics::imageTransform() const
{
    QTransform transform;
    if (!mImageItem)
        return transform;
    transform.translate(mImageItem->imagePos().x(), mImageItem->imagePos().y());
    transform.rotate(mImageItem->imageRotation());
    return transform;
}

QTransform ImageItemGraphics::flipTransform() const
{
    QTransform transform;
    if (!mImageItem)
        return transform;
    const QSizeF size = mImageItem->imageSize();
    const bool horizontal = mImageItem->imageFlipHorizontal();
    const bool vertical = mImageItem->imageFlipVertical();
    if (horizontal || vertical) {
        // Mirrors within the photo's own rectangle: the scale negates x and the shift by the width
        // brings it back, so in a photo 100 wide x = 30 lands at 70.
        transform.translate(horizontal ? size.width() : 0, vertical ? size.height() : 0);
        transform.scale(horizontal ? -1 : 1, vertical ? -1 : 1);
    }
    return transform;
}

QPointF ImageItemGraphics::mapToImage(const QPointF &scenePos) const
{
    // Goes from the scene to the frame and then to the photo. The flip is not undone, so the
    // result lies in the unmirrored rectangle that the photo's position and size refer to.
    return imageTransform().inverted().map(mapFromScene(scenePos));
}

// Works out how many pixels the photo needs from the length its top edge has on the device, which
// stays right under rotation. The painter must already carry the photo's transform. A 200-wide
// photo at zoom 1.5 gives 300, and a length of 300.2 is rounded up to 301.
QSize ImageItemGraphics::requestedPixelSize(const PaintContext &context, const QRectF &photoRect) const
{
    if (!mImageItem || !context.painter)
        return QSize();
    const QTransform world = context.painter->worldTransform();
    const double length = QLineF(world.map(photoRect.topLeft()), world.map(photoRect.topRight())).length();
    const int sceneKind = context.sceneContext;
    const bool pdf =
        sceneKind == GraphicsScene::OrderPdfContext || sceneKind == GraphicsScene::PreviewPdfContext;
    // A broken or huge length becomes 0 before the conversion, since a double beyond the range of
    // `int` has no defined result.
    const int width = std::isfinite(length) && length < 1e9 ? int(std::ceil(length)) : 0;
    return mImageItem->loadSize(width, photoRect, !pdf, sceneKind == GraphicsScene::EditorContext);
}

// ---- painting

void ImageItemGraphics::paintContent(PaintContext &context)
{
    QPainter *painter = context.painter;
    if (!mImageItem || !painter || !context.hasImageManager() || !mImageItem->hasImage())
        return;
    const QRectF photoRect(QPointF(0, 0), mImageItem->imageSize());
    if (!isUsableSize(photoRect.size()))
        return;
    const int sceneKind = context.sceneContext;
    // Editor and grid pictures change only the painter's transform (and one hint they set back),
    // so only the transform is kept for them; renderings change more and save the whole state.
    const bool cachedPixmaps =
        sceneKind == GraphicsScene::EditorContext || sceneKind == GraphicsScene::GridPictureContext;
    const QTransform outer = painter->worldTransform();
    if (!cachedPixmaps)
        painter->save();
    // The new transform stands on the left, so it is applied to a point before the painter's own.
    // The flip is put in front in the same way and acts first, inside the photo's rectangle.
    painter->setWorldTransform(imageTransform() * painter->worldTransform());
    if (mImageItem->imageFlipHorizontal() || mImageItem->imageFlipVertical())
        painter->setWorldTransform(flipTransform() * painter->worldTransform());
    // Must follow the transforms above, because the size is measured through the painter.
    const QSize requested = requestedPixelSize(context, photoRect);
    if (cachedPixmaps) {
        const GraphicsScene *scene = graphicsScene();
        // During an animation no pixmap is looked up or loaded; the indicator stands for the
        // photo.
        if (scene && scene->isAnimating()) {
            showProgress();
        } else if (!requested.isEmpty()) {
            // The requested size is in logical pixels: 300 x 200 becomes 600 x 400 at a device
            // ratio of 2.
            const QPixmap picture = pixmap((QSizeF(requested) * currentDevicePixelRatio()).toSize());
            if (!picture.isNull()) {
                // Only the one hint changes around the drawing: no whole painter state is saved.
                const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
                const bool unsmoothed = smooth && UserDefault::instance()->useOpenGL();
                if (unsmoothed)
                    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
                painter->drawPixmap(photoRect, picture, QRectF(picture.rect()));
                if (unsmoothed)
                    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            }
        }
    } else if (!requested.isEmpty()) {
        renderPhoto(context, photoRect, requested);
    } else if (GraphicsScene *scene = graphicsScene(); scene && scene->pdfRenderInfo()) {
        // A photo without a usable pixel size is recorded as failed, so that the rendering does
        // not pass over it in silence.
        scene->pdfRenderInfo()->imageFailed = true;
    }
    // Back to the frame's coordinates, which the overhang below is drawn in.
    if (cachedPixmaps)
        painter->setWorldTransform(outer);
    else
        painter->restore();

    // The overhang of an edited photo beyond its frame shows greyed.
    if (sceneKind == GraphicsScene::EditorContext && mImageItem->isEditing()) {
        QPainterPath photo;
        // The outline of the rotated photo minus the clip path leaves the parts outside the frame.
        photo.addPolygon(imageTransform().map(QPolygonF(photoRect)));
        photo.closeSubpath();
        painter->fillPath(photo.subtracted(context.clipPath), QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
    }
}

// Draws the photo synchronously from a freshly computed image. It expects the painter in photo
// coordinates, as `paintContent` sets it, and the caller to save and restore the painter's state.
void ImageItemGraphics::renderPhoto(PaintContext &context, const QRectF &photoRect, const QSize &requested)
{
    QPainter *painter = context.painter;
    mImageItem->enableCorrectionEffectPreview();
    QRectF target = photoRect;
    QRect source;
    // Other effects depend on the whole picture's scale, so for them the source stays a null
    // rectangle and the target the full photo.
    if (mImageItem->hasOnlyScaleIndependentEffects()) {
        // Only the visible part, aligned outward and grown by 2 pixels, cut to the image.
        const QTransform toPhoto = (flipTransform() * imageTransform()).inverted();
        const QRectF visible = photoRect & toPhoto.map(context.clipPath).boundingRect();
        // Example with a 100-wide photo requested at 300 pixels: visible from 10.3 to 50.2 is
        // aligned to 10 to 51, which is 30 to 153 in pixels and 28 to 155 once grown.
        const QRectF aligned(QPointF(std::floor(visible.left()), std::floor(visible.top())),
                             QPointF(std::ceil(visible.right()), std::ceil(visible.bottom())));
        const double sx = requested.width() / photoRect.width();
        const double sy = requested.height() / photoRect.height();
        source = QRectF(aligned.left() * sx, aligned.top() * sy, aligned.width() * sx, aligned.height() * sy)
                     .toAlignedRect()
                     .adjusted(-2, -2, 2, 2) &
                 QRect(QPoint(0, 0), requested);
        // Computed back from the final pixel rectangle, so that the grown pixels land where they
        // belong: 28 to 155 at 3 pixels per unit covers 9.33 to 51.67. Keeping the visible
        // rectangle would squeeze the picture.
        target = QRectF(source.x() / sx, source.y() / sy, source.width() / sx, source.height() / sy);
    }
    // Nothing of the photo is visible, so no image is computed and no failure recorded.
    if (target.isEmpty())
        return;
    QImage image = mImageItem->imageWithEffects(requested, source, painter->opacity());
    // The pages take sRGB pixels, as the editor shows them: a photo of another colour space
    // (a wide-gamut camera's) would print with its own values read as sRGB.
    ImageHelper::convertToSRgb(mImageItem->effectiveImageHash(), image);
    GraphicsScene *scene = graphicsScene();
    // Set for order PDFs alone. Enhancement, failure marking and optimization tracking below all
    // depend on it, so other renderings skip them.
    PdfRenderInfo *info =
        scene && context.sceneContext == GraphicsScene::OrderPdfContext ? scene->pdfRenderInfo() : nullptr;
    // Exact classes: boxes of derived classes keep their image as it is.
    if (info && (isExactClass(mImageItem, "ImageItem") || isExactClass(mImageItem, "BackgroundImageItem")) &&
        !image.isNull()) {
        const ImageEnhancement defaults;
        const ImageEnhancement *held = heldEnhancement();
        image = mImageItem->enhancedImage(
            requested, source, painter->opacity(), image, isExactClass(mImageItem, "BackgroundImageItem"),
            info->autoEnhancement, info->optimizeImages, held ? *held : defaults, true);
    }
    // Checked after the enhancement, so an image lost there counts as a failure as well.
    if (image.isNull()) {
        if (info) {
            qDebug().noquote()
                << "Can not render image with hash:" << mImageItem->effectiveImageHash() << " and size:"
                << QStringLiteral("QSize(%1, %2)").arg(requested.width()).arg(requested.height())
                << mImageItem->debugDescription();
            info->imageFailed = true;
        }
        return;
    }
    // Set before the save, so it outlasts the restore below and ends with the caller's own.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->save();
    // The painter's opacity was already handed over when the image was made; applying it again
    // here would fade the photo twice.
    painter->setOpacity(1);
    ZelPdfEngine *engine = info ? ZelPdfEngine::fromPainter(painter) : nullptr;
    // Tracking encloses this one drawing call and has to be ended again, so that later drawing
    // does not fall under this photo's setting.
    if (engine)
        engine->startImageOptimizationTracking(mImageItem->optimizeImageInPdf());
    painter->drawImage(target, image);
    if (engine)
        engine->endImageOptimizationTracking();
    painter->restore();
}

QPixmap ImageItemGraphics::pixmap(const QSize &pixelSize)
{
    if (!mImageItem)
        return QPixmap();
    // After a load error no further load starts from painting. The state returns to 0 when the
    // photo, its effects or its flip change, and the next paint tries again.
    if (mImageItem->imageState() != 0) {
        hideProgress();
        return QPixmap();
    }
    ImageManager *manager = mImageItem->imageManager();
    if (!manager || pixelSize.isEmpty())
        return QPixmap();
    const GraphicsScene *scene = graphicsScene();
    if (UserDefault::instance()->previewDrawingMode() || (scene && scene->isRenderScene()))
        mImageItem->enableCorrectionEffectPreview();
    const CacheKey key = imageCacheKey(pixelSize);
    const HashPixmapLoadPayload payload(this, SLOT(onDidLoadHiResPixmap(HashPixmapLoadPayload)), key);
    bool substitute = false;
    // Null means that nothing usable is cached; `substitute` tells that the pixmap found is not of
    // the exact size.
    const QPixmap found = manager->pixmap(key, &substitute);
    if (found.isNull()) {
        // While the clipboard animates, no load is started, but the indicator still shows that the
        // photo is missing.
        if (!ApplicationClipboard::instance()->isAnimating())
            manager->loadPixmapAsync(payload);
        showProgress();
        return found;
    }
    // A pixmap of another size stands in while the exact one loads, with the indicator until it
    // arrives; no load runs while the box or the view is being changed.
    if (substitute && !mImageItem->isInLiveTransform() && manager->loadPixmapAsync(payload))
        showProgress();
    else if (!mImageItem->isChangingImage())
        hideProgress();
    return found;
}

// Painting asks for the key again and again, so the last one is kept together with its size.
// Another size, or a kept entry that is no longer current, has it computed anew and replaces the
// entry.
CacheKey ImageItemGraphics::imageCacheKey(const QSize &pixelSize)
{
    if (mKeptKey.current() && mKeptKey.value.first == pixelSize)
        return mKeptKey.value.second;
    RootPropertyObserver *root = keepingRoot();
    const CacheKey key = mImageItem->imageCacheKey(pixelSize);
    mKeptKey.keep(root, {pixelSize, key});
    return key;
}

void ImageItemGraphics::repaintSheet()
{
    // Without a sheet above them the graphics repaint just themselves.
    if (SheetGraphics *sheet = sheetGraphics())
        sheet->update(QRectF());
    else
        update(QRectF());
}

void ImageItemGraphics::showProgress()
{
    // Only the editor's indicator marks the box: other scenes show none.
    if (!mProgressIndicator || !mImageItem || mImageItem->progressShown())
        return;
    mProgressIndicator->showIndicator();
    mImageItem->setProgressShown(true);
    repaintSheet();
}

void ImageItemGraphics::hideProgress()
{
    // Does nothing unless the indicator was shown, for the same reason as in `showProgress`.
    if (!mProgressIndicator || !mImageItem || !mImageItem->progressShown())
        return;
    mProgressIndicator->hideIndicator();
    mImageItem->setProgressShown(false);
    repaintSheet();
}

void ImageItemGraphics::onDidLoadHiResPixmap(HashPixmapLoadPayload payload)
{
    // A result that a newer request of these graphics superseded is dropped: the newer one comes.
    // So is one of a photo or effects that the box no longer shows.
    if (!mImageItem || payload.stale)
        return;
    // The key is computed afresh from the box for the size that was requested; a difference means
    // that the photo or its effects changed while the load ran.
    if (payload.cacheKey() != mImageItem->imageCacheKey(payload.requestedSize()))
        return;
    // Up to 10 decode failures leave the state at 0, and the repaint below asks for the pixmap
    // again; from the 11th on, or when the image is missing, the box is marked as failed.
    const bool failed = payload.imageMissing || payload.decodeFailures > 10;
    mImageItem->setImageState(failed ? 1 : 0);
    // A failed load hides the indicator later: the repaint reaches `pixmap`, which does so when it
    // sees the error state.
    if (payload.isValid())
        hideProgress();
    update(QRectF());
}

void ImageItemGraphics::onImageItemChangingImage(bool starting)
{
    if (starting)
        showProgress();
    else
        hideProgress();
    update(QRectF());
}

void ImageItemGraphics::paintHints(PaintContext &context)
{
    const GraphicsScene *scene = graphicsScene();
    // Warnings belong to the editor's overview and single-sheet modes; rendered pages, grid
    // pictures and the preview stay free of them.
    if (!mImageItem || !mImageItem->project() || context.sceneContext != GraphicsScene::EditorContext ||
        UserDefault::instance()->previewDrawingMode() || !scene ||
        (scene->displayMode() != GraphicsScene::OverviewMode &&
         scene->displayMode() != GraphicsScene::SingleSheetMode))
        return;
    WarningOverlayGraphics *overlay = warningOverlay();
    if (!overlay)
        return;
    // A load error takes precedence, so that a box shows one warning at a time.
    if (mImageItem->imageState() != 0)
        overlay->paintWarning(context, tr("Loading Error"));
    else if (mImageItem->isResolutionTooLow())
        overlay->paintWarning(context, tr("Low resolution"));
}

bool ImageItemGraphics::showsHoverFrame()
{
    // Boxes of derived classes get no hover frame, and a selected box does not need one.
    return isExactClass(mImageItem, "ImageItem") && !isSelected();
}

// ---- editing the photo inside the frame

void ImageItemGraphics::setEditing(bool editing, const QPointF &hitPos, bool doubleClick)
{
    // A load error blocks entering only: a box whose photo failed while it was edited still
    // leaves editing.
    if (!mImageItem || editing == mImageItem->isEditing() || (editing && mImageItem->imageState() != 0))
        return;
    ItemGraphics::setEditing(editing, hitPos, doubleClick);
    // Both clips are lifted while editing, on the box and on its sheet; either one alone would
    // still cut off the photo's overhang. Leaving the editing sets them again.
    setFlag(QGraphicsItem::ItemClipsToShape, !editing);
    if (SheetGraphics *sheet = sheetGraphics())
        sheet->setFlag(QGraphicsItem::ItemClipsChildrenToShape, !editing);
    prepareGeometryChange();
    // Released directly: running the pending events here could delete these graphics under this
    // call.
    if (QGraphicsScene *own = scene()) {
        if (QGraphicsItem *grabber = own->mouseGrabberItem())
            grabber->ungrabMouse();
    }
    // This cursor also serves as the sign that the press and release handlers look for.
    if (editing)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void ImageItemGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    ItemGraphics::mousePressEvent(event);
    // Closes the hand only if it was open, so a box that is not being edited keeps the cursor it
    // has.
    if (hasCursor() && cursor().shape() == Qt::OpenHandCursor)
        setCursor(Qt::ClosedHandCursor);
}

void ImageItemGraphics::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    ItemGraphics::mouseReleaseEvent(event);
    if (hasCursor() && cursor().shape() == Qt::ClosedHandCursor)
        setCursor(Qt::OpenHandCursor);
}

QRectF ImageItemGraphics::boundingRect() const
{
    // While editing, the photo can reach beyond the frame, and an item must not paint outside its
    // bounding rectangle.
    if (mImageItem && mImageItem->isEditing())
        return shape().boundingRect();
    return ItemGraphics::boundingRect();
}

// While editing, the shape is the photo's rotated outline joined with the frame, so the overhang
// can be grabbed as well, and parts of the frame that the photo leaves bare still belong to the
// box.
QPainterPath ImageItemGraphics::shape() const
{
    QPainterPath base = ItemGraphics::shape();
    if (!mImageItem || !mImageItem->isEditing() || !isUsableSize(mImageItem->imageSize()))
        return base;
    QPainterPath photo;
    photo.addPolygon(imageTransform().map(QPolygonF(mImageItem->imageRect())));
    photo.closeSubpath();
    return photo.united(base);
}

// The overrides below share this one test, because they must agree: if the rectangle were the
// photo's but the change were applied to the frame, the frame would jump to the photo's place.
bool ImageItemGraphics::movesEditedPhoto(const GeometryChanger *changer) const
{
    return changer && changer->kind() == Move && mImageItem && mImageItem->isEditing();
}

void ImageItemGraphics::registerGeometryUndo(GeometryChanger *changer)
{
    if (movesEditedPhoto(changer)) {
        // The base class is not called, so the step covers the photo's move and not one of the
        // frame.
        PropertyObserver::beginGroupedChange(mImageItem, tr("item part moved"), mImageItem,
                                             "isImagePartMoving");
        return;
    }
    ItemGraphics::registerGeometryUndo(changer);
}

int ImageItemGraphics::geometryChangeKind(GeometryChanger *changer)
{
    const int kind = ItemGraphics::geometryChangeKind(changer);
    const QGraphicsItem *picker = changer ? changer->handle() : nullptr;
    // A corner handle scales frame and photo together, provided there is a photo and it is not
    // being edited. Edge handles keep the kind the base class chose.
    if (picker && picker->type() == RectPointPicker::Type && mImageItem && !mImageItem->isEditing() &&
        mImageItem->hasImage() && isCornerHandle(static_cast<const RectPointPicker *>(picker)->edges()))
        return ProportionalResize;
    return kind;
}

GeometryLimits ImageItemGraphics::geometryLimits(GeometryChanger *changer)
{
    GeometryLimits limits = ItemGraphics::geometryLimits(changer);
    if (mImageItem && mImageItem->isEditing()) {
        // The frame in the photo's coordinates, as the area that the photo has to cover. The
        // limits for the frame's own position are dropped, since they would hold back the photo.
        limits.coverPolygon = imageTransform().inverted().map(QPolygonF(mImageItem->boundingRect()));
        limits.boundsPolygon.clear();
    }
    return limits;
}

QPointF ImageItemGraphics::geometryChangeOffset(GeometryChanger *changer)
{
    if (!movesEditedPhoto(changer))
        return ItemGraphics::geometryChangeOffset(changer);
    // The locked position while Shift locks an axis (which may be the scene origin itself).
    const QPointF position = changer->effectivePos();
    // Both points are mapped before they are subtracted, so the position cancels out and the
    // rotation stays: in an unrotated box with its photo turned by 90, dragging by (0, 10) gives
    // (10, 0).
    return mapToImage(position) - mapToImage(changer->startPos());
}

QRectF ImageItemGraphics::geometryChangeRect(GeometryChanger *changer)
{
    // The photo's rectangle takes the place of the frame's, so the change is computed and limited
    // in photo coordinates.
    if (movesEditedPhoto(changer))
        return mImageItem->imageRect();
    return ItemGraphics::geometryChangeRect(changer);
}

void ImageItemGraphics::applyGeometryChange(GeometryChanger *changer, const QRectF &newRect,
                                            const QRectF &oldRect)
{
    if (!mImageItem || !changer)
        return;
    if (movesEditedPhoto(changer)) {
        const QTransform transform = imageTransform();
        // The rectangles are in photo coordinates and the position is in the frame's, so the
        // corners are mapped before taking the difference. With a rotation of 90, a shift by (10,
        // 0) in the photo moves its position by (0, 10).
        mImageItem->setImagePos(mImageItem->imagePos() + transform.map(newRect.topLeft()) -
                                transform.map(oldRect.topLeft()));
    } else if (mImageItem->hasImage() && changer->kind() != Move) {
        QPointF p = mImageItem->imagePos();
        QSizeF s = mImageItem->imageSize();
        // The position counts from the frame's top-left corner: when the left edge moves from 0 to
        // 5, x loses 5; when only the right edge moves, nothing changes.
        if (mImageItem->isEditing()) {
            // The photo keeps its place on the page while the frame's edge moves.
            p -= newRect.topLeft() - oldRect.topLeft();
        } else if (changer->kind() == ProportionalResize) {
            // Scaling a frame of 100 x 50 to 200 x 100 doubles the photo's size, and a position of
            // (-10, 0) becomes (-20, 0), so the same section stays visible. An empty old frame
            // gives no factor, and the photo is left alone.
            if (oldRect.width() > 0 && oldRect.height() > 0) {
                const double fx = newRect.width() / oldRect.width();
                const double fy = newRect.height() / oldRect.height();
                s = QSizeF(s.width() * fx, s.height() * fy);
                p = QPointF(p.x() * fx, p.y() * fy);
            }
        } else if (isUsableSize(s)) {
            // Scale and rotation are reset first, because the fit below holds for an upright
            // photo.
            mImageItem->setImageScaleDirect(1);
            mImageItem->setImageRotationDirect(0);
            // The photo is made just large enough to cover the frame and then centred: 300 x 200
            // in a frame of 100 x 100 becomes 150 x 100 at (-25, 0).
            s = s.scaled(newRect.size(), Qt::KeepAspectRatioByExpanding);
            p = QPointF((newRect.width() - s.width()) / 2, (newRect.height() - s.height()) / 2);
        }
        mImageItem->setImagePos(p);
        mImageItem->setImageSize(s);
        ItemGraphics::applyGeometryChange(changer, newRect, oldRect);
    } else {
        // A box without a photo, or one moved as a whole: the photo's position is relative to the
        // frame and needs no change.
        ItemGraphics::applyGeometryChange(changer, newRect, oldRect);
    }
    // The indicator does not follow the frame by itself.
    if (mProgressIndicator && mProgressIndicator->isVisible())
        mProgressIndicator->centerInParent();
}

// ---- dragging the photo out

bool ImageItemGraphics::canStartDrag()
{
    const GraphicsScene *scene = graphicsScene();
    // Derived classes, a photo being edited, a running animation and a load error all rule out a
    // drag; a missing scene does not.
    return mImageItem && mImageItem->hasImage() && isExactClass(mImageItem, "ImageItem") &&
           !mImageItem->isEditing() && !(scene && scene->isAnimating()) && mImageItem->imageState() == 0;
}

void ImageItemGraphics::geometryMouseMove(QGraphicsItem *picker, QGraphicsSceneMouseEvent *event)
{
    // The picker is the box itself when no handle is being pulled. The photo is then dragged out
    // and the base class does not move the box; while editing, `canStartDrag` is false and the
    // move goes on as usual.
    if (picker == this && canStartDrag()) {
        DragManager::instance()->startImageItemContentDrag(this);
        if (event)
            event->accept();
        return;
    }
    ItemGraphics::geometryMouseMove(picker, event);
}

bool ImageItemGraphics::hoverCursor(QCursor &cursor)
{
    const GraphicsScene *scene = graphicsScene();
    // The same test as for the drag itself, so the cursor does not promise a drag that would not
    // start.
    if (scene && scene->displayMode() == GraphicsScene::OverviewMode && canStartDrag()) {
        cursor = overviewMoveImageCursor();
        return true;
    }
    return false;
}

// ---- following the model

void ImageItemGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                            const QVariant &oldValue, const QVariant &newValue)
{
    ItemGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    // Tested after the base class has run, as that may have detached the box.
    if (!mImageItem || !property)
        return;
    if (property == mImageItem) {
        if (key == PropertyKey::imagePos || key == PropertyKey::imageSize ||
            key == PropertyKey::imageRotation || key == PropertyKey::imageScale) {
            geometryDidChange();
            prepareGeometryChange();
        } else if (key == PropertyKey::imageHash || key == PropertyKey::imageEffects ||
                   key == PropertyKey::imageFlipHorizontal || key == PropertyKey::imageFlipVertical ||
                   key == PropertyKey::externalImageHash) {
            // New content makes an earlier load error void; without this reset `pixmap` would go
            // on returning nothing.
            mImageItem->setImageState(0);
            update(QRectF());
            if (key == PropertyKey::imageHash)
                geometryDidChange();
        } else if (key == PropertyKey::correctionEffectPreview) {
            update(QRectF());
        }
        return;
    }
    // The correction effect reports its changes itself and not through the box, so it is compared
    // separately.
    if (property == static_cast<PropertyObserver *>(mImageItem->imageCorrectionEffect())) {
        mImageItem->enableCorrectionEffectPreview();
        update(QRectF());
        return;
    }
    // Every graphics hears every change of the project; the key is compared before the item's
    // project is looked up, which walks its parents.
    if (key == PropertyKey::isDrawingViewScaling) {
        const Project *project = mImageItem->project();
        if (project && property == project) {
            // While the zoom runs the key is just consumed; its end repaints once, with pixmaps
            // requested for the final size.
            if (!project->isDrawingViewScaling()) {
                geometryDidChange();
                update(QRectF());
            }
            return;
        }
    }
    // An effect of the box's own style: its parents are compared before any class is looked up.
    const QObject *container = property->parent();
    // An effect's parent is its container, and the container's parent is the style that owns it.
    const QObject *style = container ? container->parent() : nullptr;
    if (style && style == mImageItem->itemStyle() && qobject_cast<ImageEffect *>(property) &&
        qobject_cast<const ImageEffectContainer *>(container) &&
        qobject_cast<const DefaultImageItemStyle *>(style))
        update(QRectF());
}

ImageItemGraphics *imageItemGraphics(QObject *object, QGraphicsScene *scene)
{
    // A cross-cast, as the provider interface is found beside QObject; null comes back for an
    // object that has none.
    auto *provider = dynamic_cast<GraphicsProvider *>(object);
    auto *graphicsScene = qobject_cast<GraphicsScene *>(scene);
    if (!provider || !graphicsScene)
        return nullptr;
    // The provider may return graphics of another class, or none; both give null.
    return dynamic_cast<ImageItemGraphics *>(provider->graphics(graphicsScene));
}
