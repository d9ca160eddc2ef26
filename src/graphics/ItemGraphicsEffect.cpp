// Item graphics effect: shadow and stencil source, the same in the editor and in render scenes.
#include "graphics/ItemGraphicsEffect.h"

#include "cart/ZelPdfEngine.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemGraphics.h"
#include "model/DefaultItemStyle.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ResourceFactory.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QGraphicsView>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

// The toolkit's image blur (exported by its widgets library, declared there in a private header).
void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                  int transposed = 0);

namespace {

// Whether the text box has no text to cast a shadow.
bool hasEmptyDocument(const TextItemGraphics *graphics)
{
    // A null graphics, or an item that is no TextItem, leaves text null and counts as empty, so
    // the caller needs no check of its own.
    const auto *text = graphics ? qobject_cast<const TextItem *>(graphics->item()) : nullptr;
    if (!text || text->htmlString().isEmpty())
        return true;
    // The HTML can be non-empty and still show nothing, such as a paragraph holding one space, so
    // it is parsed and its trimmed plain text decides.
    QTextDocument document;
    document.setHtml(text->htmlString());
    return document.isEmpty() || document.toPlainText().trimmed().isEmpty();
}

} // namespace

ItemGraphicsEffect::ItemGraphicsEffect(ItemGraphics *graphics)
    : QGraphicsEffect(graphics), mGraphics(graphics)
{
    // The enabled state is set here once from the style; later style changes reach it through
    // refresh().
    const ItemEffectParameters values = parameters();
    setEnabled(values.hasShadow || values.hasStencil);
}

ItemGraphicsEffect::~ItemGraphicsEffect() = default;

// Computes everything anew on each call and keeps nothing. Without graphics or item the defaults
// come back: no shadow, no stencil, scale 1 and no bypass.
ItemEffectParameters ItemGraphicsEffect::parameters() const
{
    ItemEffectParameters values;
    const ItemGraphics *graphics = mGraphics.data();
    const Item *item = graphics ? graphics->item() : nullptr;
    if (!item)
        return values;
    values.textGraphics = qobject_cast<TextItemGraphics *>(const_cast<ItemGraphics *>(graphics));
    values.hasContent = item->hasContent();
    const auto *style = qobject_cast<const DefaultItemStyle *>(item->itemStyle());
    if (style) {
        values.hasShadow = style->hasShadow();
        values.shadowOpacity = std::clamp(finiteOr(style->shadowOpacity(), 1.0), 0.0, 1.0);
        values.shadowColor = style->shadowColor();
        // The opacity is folded into the colour's alpha: an alpha of 0.8 at opacity 0.5 becomes
        // 0.4. Later steps therefore use shadowColor alone and must not apply shadowOpacity again.
        if (values.shadowOpacity < 1)
            values.shadowColor.setAlphaF(values.shadowColor.alphaF() * values.shadowOpacity);
        values.shadowOffsetX = finiteOr(style->shadowOffsetX(), 0);
        values.shadowOffsetY = finiteOr(style->shadowOffsetY(), 0);
        values.shadowBlurRadius = std::max(0.0, finiteOr(style->shadowBlurRadius(), 0));
        values.stencilId = style->stencilId();
        if (!values.stencilId.isEmpty()) {
            values.stencil =
                ResourceFactory::instance()->resource(ResourceFactory::Stencil, values.stencilId);
            // An id without a matching resource counts as no stencil, so by itself it does not
            // enable the effect.
            values.hasStencil = values.stencil != nullptr;
            if (!values.hasStencil)
                qDebug() << "can not get stenctil resource" << values.stencilId;
        }
    }

    const SheetGraphics *sheet = graphics->sheetGraphics();
    values.scale = sheet ? sheet->deviceScale() : 1.0;
    const GraphicsScene *scene = graphics->graphicsScene();
    // While a text is edited the editor shows the page in view pixels.
    if (scene && sheet && sheet->sheet() && qobject_cast<TextItemGraphics *>(scene->editingItemGraphics()) &&
        !scene->views().isEmpty()) {
        const QGraphicsItem *orbit = sheet->sheetOrbit();
        const QGraphicsItem *shown = orbit ? orbit : static_cast<const QGraphicsItem *>(sheet);
        // The page's outline is mapped through the scene into the first view, and its width there
        // is compared with the sheet's. A sheet 600 wide that covers 900 view pixels gives a scale
        // of 1.5. A sheet without width keeps the device scale.
        const QRectF inView = scene->views()
                                  .constFirst()
                                  ->mapFromScene(shown->mapToScene(shown->boundingRect()))
                                  .boundingRect();
        const double width = sheet->sheet()->size().width();
        if (width > 0)
            values.scale = inView.width() / width;
    }
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // Later code multiplies by the scale and relies on it being finite and positive.
    if (!(values.scale > 0) || !std::isfinite(values.scale))
        values.scale = 1.0;

    // Without a style the fill is an invalid colour, which differs from transparent, so such a box
    // is not bypassed for its fill. The comparison covers all colour components: white with alpha
    // 0 is not equal to Qt::transparent either.
    const QColor fill = style ? style->fillColor() : QColor();
    values.bypass = (!values.textGraphics && !values.hasContent && fill == QColor(Qt::transparent)) ||
                    (scene && scene->isInteractionBlocked());
    return values;
}

void ItemGraphicsEffect::refresh()
{
    if (!mGraphics)
        return;
    const ItemEffectParameters values = parameters();
    const bool wanted = values.hasShadow || values.hasStencil;
    // Qt keeps the effect's bounding rectangle, so an effect that stays enabled has to announce
    // that boundingRectFor() may now answer differently. While it is disabled there is nothing to
    // announce.
    if (wanted != isEnabled())
        setEnabled(wanted);
    else if (isEnabled())
        updateBoundingRect();
}

// Qt uses the result to decide how much to repaint and how far to pad the grabbed source. A shadow
// reaching beyond it would be cut off, because shadowImageOf() paints into an image no larger than
// the source.
QRectF ItemGraphicsEffect::boundingRectFor(const QRectF &rect) const
{
    const ItemGraphics *graphics = mGraphics.data();
    if (!graphics)
        return QRectF();
    const ItemEffectParameters values = parameters();
    if (!values.hasShadow)
        return rect;
    // Styles from files may carry any numbers: the offsets reach at most the sheet's width and
    // height (the item's without a sheet), the blur half its shorter side. The rectangle comes in
    // item units or, drawn in a view, in device pixels: the limits are sizes, scaled as the
    // offsets are, never a rectangle of one of the two.
    const SheetGraphics *sheet = graphics->sheetGraphics();
    const QSizeF extent =
        sheet && sheet->sheet() ? sheet->sheet()->rect().size() : graphics->boundingRect().size();
    const double scale = values.scale;
    // Values that are not finite count as 0, including a product with the scale that overflowed.
    // std::clamp needs low to be no greater than high, which holds for sizes that are not
    // negative.
    const auto limited = [](double value, double low, double high) {
        return std::isfinite(value) ? std::clamp(value, low, high) : 0.0;
    };
    const double dx = limited(values.shadowOffsetX * scale, -extent.width() * scale, extent.width() * scale);
    const double dy =
        limited(values.shadowOffsetY * scale, -extent.height() * scale, extent.height() * scale);
    // For a sheet of 200 by 100 at scale 2, the offsets stay within 400 and 200 either way and the
    // blur within 100.
    const double b =
        limited(values.shadowBlurRadius * scale, 0.0, std::min(extent.width(), extent.height()) * scale / 2);
    // A rectangle of 100 by 50 at the origin, with offset (10, 5) and blur 4, has a shadow from
    // (6, 1) to (114, 59), so the union runs from (0, 0) to (114, 59).
    const QRectF united = rect | rect.translated(dx, dy).adjusted(-b, -b, b, b);
    if (!std::isfinite(united.width()) || !std::isfinite(united.height()))
        return rect;
    return united;
}

// Works in three steps: copy the source moved by the offset, blur its alpha, then colour it. The
// result has the source's size with the offset already in it, so it is drawn at the source's own
// position. The source must come padded, since whatever moves past its edge is lost.
QImage ItemGraphicsEffect::shadowImageOf(const QImage &source, const ItemEffectParameters &values)
{
    if (source.isNull())
        return QImage();
    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // Each painter lives in its own block so that it has ended before its image is read or
        // replaced.
        QPainter painter(&shadow);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(values.shadowOffsetX * values.scale, values.shadowOffsetY * values.scale),
                          source);
    }
    QImage blurred(shadow.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::transparent);
    {
        QPainter painter(&blurred);
        qt_blurImage(&painter, shadow, values.shadowBlurRadius * values.scale, false, true);
    }
    shadow = blurred;
    {
        QPainter painter(&shadow);
        // SourceIn takes the colour from the fill and multiplies its alpha by the blurred one: 0.5
        // under a shadow colour of alpha 0.4 gives 0.2.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), values.shadowColor);
    }
    return shadow;
}

QImage ItemGraphicsEffect::grabSourceImage(QPainter *painter, QPoint *offset)
{
    const QRectF effective = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    // The rectangle is rounded outwards to whole device pixels, then cut to the target so that a
    // large zoom does not allocate pixels nobody sees.
    QRect device = painter->worldTransform().mapRect(effective).toAlignedRect();
    if (const QPaintDevice *target = painter->device())
        device &= QRect(0, 0, target->width(), target->height());
    // Nothing lies on the device. The null image makes draw() paint the source directly, and
    // offset stays untouched, as it does when the allocation below fails.
    if (device.isEmpty())
        return QImage();
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    QPainter grab(&image);
    grab.setRenderHints(painter->renderHints());
    // Shifts device space so that the cut rectangle's corner becomes the image's origin: with a
    // corner at (40, 30), device pixel (45, 32) lands on image pixel (5, 2).
    grab.setWorldTransform(painter->worldTransform() * QTransform::fromTranslate(-device.x(), -device.y()));
    drawSource(&grab);
    grab.end();
    *offset = device.topLeft();
    return image;
}

void ItemGraphicsEffect::drawSourcePicture(QPainter *painter, const QImage &image)
{
    auto *imageGraphics = qobject_cast<ImageItemGraphics *>(mGraphics.data());
    const auto *imageItem = imageGraphics ? qobject_cast<const ImageItem *>(imageGraphics->item()) : nullptr;
    // The engine is looked up only for image items; for other items, or without an engine, the
    // picture is drawn untracked. Start and end must enclose exactly this one drawImage call.
    ZelPdfEngine *engine = imageItem ? ZelPdfEngine::fromPainter(painter) : nullptr;
    if (engine)
        engine->startImageOptimizationTracking(imageItem->optimizeImageInPdf());
    painter->drawImage(mSourceOffset, image);
    if (engine)
        engine->endImageOptimizationTracking();
}

void ItemGraphicsEffect::draw(QPainter *painter)
{
    ItemGraphics *graphics = mGraphics.data();
    if (!graphics || !painter)
        return;
    const ItemEffectParameters values = parameters();
    // The source is drawn under the painter's own transform, before any grab state is touched.
    if (values.bypass) {
        drawSource(painter);
        return;
    }
    const GraphicsScene *scene = graphics->graphicsScene();
    const bool renderScene = !scene || scene->isRenderScene();
    const bool text = values.textGraphics;

    // Grab the source (an enclosing grab keeps its own mark).
    const bool outerGrab = mGrabbingSource;
    // Must be set before the grab, because grabbing runs the item's paint, which can ask
    // isGrabbingSource().
    mGrabbingSource = true;
    mSourcePixmap = QPixmap();
    mSourceImage = QImage();
    mShadowImage = QImage();
    // Boxes other than text are always painted through a grabbed picture. A text box needs one
    // only to derive its shadow from, so without a shadow or without visible text the grab is
    // skipped.
    const bool grabs = !text || (values.hasShadow && !hasEmptyDocument(values.textGraphics));
    if (grabs) {
        if (renderScene) {
            mSourceImage = grabSourceImage(painter, &mSourceOffset);
        } else {
            mSourcePixmap = sourcePixmap(Qt::DeviceCoordinates, &mSourceOffset,
                                         QGraphicsEffect::PadToEffectiveBoundingRect);
        }
        // Has to be ready before drawSource() below, during which the text graphics fetch it with
        // shadowImage() and sourceOffset().
        if (text)
            mShadowImage = shadowImageOf(renderScene ? mSourceImage : mSourcePixmap.toImage(), values);
    }
    mGrabbingSource = outerGrab;

    const QTransform world = painter->worldTransform();
    // The grabbed picture is already in device pixels, so it is placed with an identity transform;
    // keeping the world transform would scale it twice.
    painter->setWorldTransform(QTransform());
    const bool empty = renderScene ? mSourceImage.isNull() : mSourcePixmap.isNull();
    // An empty picture of another box, for instance one wholly off the device, also ends here and
    // is drawn without a shadow.
    if (text || empty) {
        // The text graphics paint the prepared shadow themselves.
        drawSource(painter);
    } else {
        const QImage picture = renderScene ? mSourceImage : QImage();
        // Drawn first so that it lies behind the source.
        if (values.hasShadow) {
            const QImage shadow = shadowImageOf(renderScene ? picture : mSourcePixmap.toImage(), values);
            painter->drawImage(mSourceOffset, shadow);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (renderScene)
            drawSourcePicture(painter, picture);
        else if (ZelPdfEngine::fromPainter(painter) && qobject_cast<ImageItemGraphics *>(graphics))
            drawSourcePicture(painter, mSourcePixmap.toImage());
        else
            painter->drawPixmap(mSourceOffset, mSourcePixmap);
        painter->restore();
    }
    painter->setWorldTransform(world);
    // The shadow and offset are valid for this pass only; a paint outside it must find neither.
    mShadowImage = QImage();
    mSourceOffset = QPoint(0, 0);
}
