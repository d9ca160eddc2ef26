// Look-and-feel actor: above the sheet's items, over the sheet's rectangle.
#include "graphics/LookFeelActor.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelCache.h"
#include "graphics/SheetGraphics.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"

#include <QDataStream>
#include <QIODevice>
#include <QGraphicsView>
#include <QPainter>
#include <QPaintDevice>

#include <cmath>
#include <cstring>
#include <utility>

LookFeelActor::LookFeelActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
    // Made right after the sheet graphics and before the other actors, at their stacking level:
    // over the page and its boxes, under the selection frames, magnet lines and sheet controls.
}

void LookFeelActor::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    SheetGraphics *graphics = sheetGraphics();
    const Sheet *sheet = graphics ? graphics->sheet() : nullptr;
    if (!sheet || !painter)
        return;
    const GraphicsScene *scene = graphicsScene();
    if (!scene) {
        paintDirect(painter, option, widget);
        return;
    }
    if (scene->isAnimating())
        return;
    const int context = scene->context();
    if (context == GraphicsScene::OrderPdfContext) {
        if (sheet->hidesCornerPageNumbers())
            graphics->paintBarcode(painter, option, widget);
        return;
    }
    if (!paintsPicture(painter)) {
        paintDirect(painter, option, widget);
        return;
    }

    const QRect deviceRect = painter->worldTransform().mapRect(lookRect(graphics)).toAlignedRect();
    // Nothing to picture, or a picture too large to hold: the vectors are drawn instead.
    if (deviceRect.isEmpty() || deviceRect.width() > kMaximumPictureSide ||
        deviceRect.height() > kMaximumPictureSide) {
        paintDirect(painter, option, widget);
        return;
    }

    QImage picture;
    if (context == GraphicsScene::PreviewPdfContext) {
        picture = renderPicture(painter, deviceRect, option, widget);
    } else {
        // A render that fails or throws ends the claim, so that a waiting thread renders itself.
        const QByteArray key = lookKey(graphics, deviceRect.size());
        LookFeelCache::Store::ScopedClaim claim(LookFeelCache::instance(), key);
        if (claim.found()) {
            picture = claim.value();
        } else {
            QImage rendered = renderPicture(painter, deviceRect, option, widget, clearPicture(deviceRect.size()));
            if (!rendered.isNull()) {
                const LookFeelCache::Stored stored = LookFeelCache::storedForm(rendered);
                picture = stored.picture;
                claim.insert(picture, 1);
                LookFeelCache::noteStored(stored, key);
                keepClear(std::move(rendered), QRect(stored.picture.offset(), stored.picture.size()));
            }
        }
    }
    if (picture.isNull()) {
        paintDirect(painter, option, widget);
        return;
    }
    // A stored look may be the part that draws anything: under source-over the clear rest would
    // change nothing; any other mode gets the whole picture back.
    if (picture.size() != deviceRect.size() && painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        QImage whole(deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
        if (whole.isNull()) {
            paintDirect(painter, option, widget);
            return;
        }
        whole.fill(Qt::transparent);
        QPainter wholePainter(&whole);
        wholePainter.setCompositionMode(QPainter::CompositionMode_Source);
        wholePainter.drawImage(picture.offset(), picture);
        wholePainter.end();
        picture = whole;
    }
    // Pixel for pixel: no transformation, at the integer device position.
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(deviceRect.topLeft() + picture.offset(), picture);
    painter->restore();
}

void LookFeelActor::paintDirect(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    SheetGraphics *graphics = sheetGraphics();
    graphics->paintCropBoxBleed(painter, option, widget);
    graphics->paintLookAndFeel(painter, option, widget);
    if (graphics->sheet() && graphics->sheet()->hidesCornerPageNumbers())
        graphics->paintBarcode(painter, option, widget);
}

bool LookFeelActor::paintsPicture(const QPainter *painter) const
{
    const GraphicsScene *scene = graphicsScene();
    switch (scene->context()) {
    case GraphicsScene::PreviewPdfContext:
    case GraphicsScene::ThumbnailContext:
    case GraphicsScene::FurtherThumbnailContext:
    case GraphicsScene::OtherThumbnailContext:
        break;
    default:
        return false;
    }
    const Project *project = sheetGraphics()->sheet()->project();
    if (project && project->isDrawingViewScaling())
        return false;
    const QList<QGraphicsView *> views = scene->views();
    if (!views.isEmpty()) {
        const QTransform viewTransform = views.constFirst()->transform();
        if (viewTransform.m11() != 1.0 || viewTransform.m22() != 1.0)
            return false;
    }
    // The picture is drawn in device pixels: a device with another pixel ratio gets vectors.
    const QPaintDevice *device = painter->device();
    return !device || device->devicePixelRatioF() == 1.0;
}

namespace {

// Each thread keeps the last picture it rendered a stored look into, cleared again, for its next
// look of that size: clearing the part the look painted is less than clearing a whole picture.
thread_local QImage threadPicture;

// Larger pictures are not kept.
constexpr qsizetype kLargestKeptPicture = qsizetype(16) << 20;

} // namespace

QImage LookFeelActor::clearPicture(const QSize &size)
{
    QImage picture;
    if (threadPicture.size() == size)
        picture = std::move(threadPicture);
    threadPicture = QImage();
    return picture;
}

void LookFeelActor::keepClear(QImage &&rendered, const QRect &painted)
{
    // Only a picture of this thread alone, with every painted pixel inside `painted`.
    if (!rendered.isDetached() || rendered.sizeInBytes() > kLargestKeptPicture || rendered.depth() != 32 ||
        !rendered.rect().contains(painted))
        return;
    for (int y = painted.top(); y <= painted.bottom(); ++y)
        std::memset(rendered.scanLine(y) + 4 * painted.left(), 0, size_t(4) * painted.width());
    threadPicture = std::move(rendered);
}

QImage LookFeelActor::renderPicture(const QPainter *painter, const QRect &deviceRect,
                                    const QStyleOptionGraphicsItem *option, QWidget *widget, QImage clear)
{
    QImage picture = std::move(clear);
    if (picture.size() != deviceRect.size() || picture.format() != QImage::Format_ARGB32_Premultiplied) {
        picture = QImage(deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            return QImage();
        picture.fill(Qt::transparent);
    }
    QPainter lookPainter(&picture);
    lookPainter.setRenderHint(QPainter::Antialiasing);
    lookPainter.setRenderHint(QPainter::TextAntialiasing);
    lookPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    lookPainter.setWorldTransform(painter->worldTransform() *
                                  QTransform::fromTranslate(-deviceRect.left(), -deviceRect.top()));
    paintDirect(&lookPainter, option, widget);
    lookPainter.end();
    return picture;
}

QRectF LookFeelActor::lookRect(const SheetGraphics *graphics)
{
    const Sheet *sheet = graphics ? graphics->sheet() : nullptr;
    if (!sheet)
        return QRectF();
    switch (sheet->type()) {
    case Sheet::CalenderCover:
    case Sheet::CalenderPage:
        return graphics->sheetRect().united(graphics->boundingRect());
    case Sheet::Canvas:
        return graphics->shape().boundingRect();
    default:
        return graphics->boundingRect();
    }
}

QByteArray LookFeelActor::lookKey(const SheetGraphics *graphics, const QSize &deviceSize)
{
    QByteArray key;
    const Sheet *sheet = graphics ? graphics->sheet() : nullptr;
    if (!sheet)
        return key;
    const Project *project = sheet->project();
    const Product *product = project ? project->product() : nullptr;
    const int productType = project ? project->productType() : 0;
    const auto attribute = [project](ProductAttributeKey name) {
        return project ? project->attribute(name) : AttributeValue(name);
    };

    QDataStream stream(&key, QIODevice::WriteOnly);
    switch (sheet->type()) {
    case Sheet::FirstPage:
    case Sheet::LastPage:
        stream << attribute(ProductAttribute::endleaf).color().name();
        break;
    case Sheet::Cover:
    case Sheet::BackCover:
        stream << attribute(ProductAttribute::coating).id();
        break;
    case Sheet::Canvas:
        stream << attribute(ProductAttribute::framethickness).value(AttributeValueKeys::framewidth).toDouble();
        break;
    default:
        if (productType == int(Product::ProductType::Booklet))
            stream << (attribute(ProductAttribute::binding).id() == QLatin1String("thread"));
        break;
    }
    stream << deviceSize << qint32(sheet->type()) << sheet->hidesCornerPageNumbers()
           << graphics->paintsCropBoxBleed() << UserDefault::instance()->previewDrawingMode();
    const AttributeValue barcode = attribute(ProductAttribute::barcode);
    if (!barcode.id().isEmpty())
        stream << barcode.isNoBarcode();
    if (productType == int(Product::ProductType::AdventCalendar)) {
        QString texture = attribute(ProductAttribute::adventCalendarStyle).texturePath();
        if (project->adventDisplayMode() == 2)
            texture.replace(QLatin1String("_open"), QLatin1String("_closed"));
        stream << texture;
    }
    const ThemePack *pack = project ? project->themePackOf() : nullptr;
    stream << (pack ? pack->documentId() : QStringLiteral("no_themepack"));
    stream << qint32(project ? project->sheets().indexOf(const_cast<Sheet *>(sheet)) : -1);

    // Beyond the options: the thumbnail contexts draw the barcode in some and not in others;
    // looks of other products or sheet kinds differ even where the options agree; the sheet's
    // geometry decides where the look's parts lie; the barcode picture and whether an advent
    // door is shown at all change the look too, and so does the graphics' own state.
    const GraphicsScene *scene = graphics->graphicsScene();
    stream << qint32(scene ? scene->context() : -1) << (product ? product->productId() : QString())
           << qint32(productType) << QByteArray(graphics->metaObject()->className()) << sheet->rect()
           << sheet->cropBox() << barcode.value(AttributeValueKeys::texture).toString()
           << qint32(project ? project->adventDisplayMode() : 0);
    graphics->writeLookState(stream);
    return key;
}
