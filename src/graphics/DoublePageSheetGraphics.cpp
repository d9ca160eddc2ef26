// Double-page sheet graphics: page gradients and the fold line.
#include "graphics/DoublePageSheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelCache.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Pixels across the picture that stands for a page's shading in a PDF.
constexpr int kShadingPictureWidth = 512;

// The left page of the crop box.
QRectF halfCropBox(const Sheet *sheet)
{
    QRectF half = sheet->cropBox();
    half.setWidth(half.width() / 2);
    return half;
}

// Products whose pages lie flat, and folded cards: no shading at the fold.
bool hasPageGradients(int productType)
{
    switch (productType) {
    case 7:
    case 9:
    case 10:
    case 18:
    case 19:
    case 27:
    case 28:
        return false;
    default:
        return true;
    }
}

// Rows of the block that repeats a page's shading down the page on a raster device.
constexpr int kShadingBlockRows = 32;

// Pixels across the widest page whose shading is drawn from a row on a raster device.
constexpr int kMaximumShadingRowWidth = 1 << 15;

// The page in device pixels when the painter draws into a raster device of pixel ratio 1 under a
// transformation that only scales (upright) and moves; an empty rectangle otherwise.
QRectF rasterDeviceRect(const QPainter *painter, const QRectF &page)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *target = painter->device();
    const QTransform transform = painter->worldTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || !target || target->devicePixelRatioF() != 1.0 ||
        transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0)
        return QRectF();
    const QRectF device = transform.mapRect(page);
    if (!device.isValid() || !std::isfinite(device.left()) || !std::isfinite(device.top()) ||
        device.width() > kMaximumShadingRowWidth || device.height() > kMaximumShadingRowWidth)
        return QRectF();
    return device;
}

// Fills the page with its shading. The toolkit's PDF engine writes a gradient with see-through
// stops as an opaque one (the spread would come out black), so into a PDF the shading goes as a
// picture with an alpha channel, which it writes faithfully. The gradient runs along x only: on a
// raster device one row of it, filled in device pixels with the painter's hints, is repeated down
// the page in blocks blended pixel for pixel, so the gradient is worked out once for a placement
// instead of for every pixel of the page at every paint.
void fillPageShading(QPainter *painter, const QRectF &page, const QLinearGradient &gradient,
                     DoublePageSheetGraphics::ShadingRow &cached)
{
    const QPaintEngine *engine = painter->paintEngine();
    if (const QRectF device = rasterDeviceRect(painter, page); !device.isEmpty()) {
        const int first = int(std::floor(device.left()));
        const int columns = int(std::ceil(device.right())) - first;
        if (cached.row.isNull() || cached.left != device.left() || cached.width != device.width() ||
            cached.row.width() != columns) {
            QImage row(columns, kShadingBlockRows, QImage::Format_ARGB32_Premultiplied);
            if (row.isNull()) {
                painter->fillRect(page, QBrush(gradient));
                return;
            }
            row.fill(Qt::transparent);
            const QTransform transform = painter->worldTransform();
            QLinearGradient rowGradient(QPointF(transform.map(gradient.start()).x() - first, 0),
                                        QPointF(transform.map(gradient.finalStop()).x() - first, 0));
            rowGradient.setStops(gradient.stops());
            QPainter rowPainter(&row);
            rowPainter.setRenderHints(painter->renderHints());
            rowPainter.fillRect(QRectF(device.left() - first, 0, device.width(), 1), QBrush(rowGradient));
            rowPainter.end();
            const qsizetype rowBytes = qsizetype(columns) * 4;
            for (int y = 1; y < row.height(); ++y)
                std::memcpy(row.scanLine(y), row.constScanLine(0), size_t(rowBytes));
            cached.row = row;
            cached.left = device.left();
            cached.width = device.width();
            const QRect painted = LookFeelCache::paintedRect(row);
            cached.firstShown = painted.isEmpty() ? 0 : painted.left();
            cached.shownColumns = painted.isEmpty() ? 0 : painted.width();
        }
        // Drawn over the page, fully clear pixels change nothing: only the others are blended.
        const bool overPage = painter->compositionMode() == QPainter::CompositionMode_SourceOver;
        const int from = overPage ? cached.firstShown : 0;
        const int shown = overPage ? cached.shownColumns : columns;
        if (shown <= 0)
            return;
        const int top = qRound(device.top());
        const int bottom = qRound(device.bottom());
        painter->save();
        painter->setWorldTransform(QTransform());
        for (int y = top; y < bottom; y += kShadingBlockRows)
            painter->drawImage(QPoint(first + from, y), cached.row,
                               QRect(from, 0, shown, std::min(kShadingBlockRows, bottom - y)));
        painter->restore();
        return;
    }
    if (!engine || engine->type() != QPaintEngine::Pdf || page.width() <= 0 || page.height() <= 0) {
        painter->fillRect(page, QBrush(gradient));
        return;
    }
    QImage picture(kShadingPictureWidth, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const double scale = picture.width() / page.width();
    QLinearGradient pictureGradient(QPointF((gradient.start().x() - page.left()) * scale, 0),
                                    QPointF((gradient.finalStop().x() - page.left()) * scale, 0));
    pictureGradient.setStops(gradient.stops());
    QPainter picturePainter(&picture);
    picturePainter.fillRect(picture.rect(), QBrush(pictureGradient));
    picturePainter.end();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(page, picture);
    painter->restore();
}

} // namespace

QString DoublePageSheetGraphics::hintText() const
{
    const int type = productType();
    const QString start = tr("Start your design on this page.");
    if (type == 18 || type == 19 || type == 27)
        return start + QLatin1Char('\n') + tr("Flat books print their first page as well.");
    return start + QLatin1Char('\n') + tr("Lay-flat photo books print their first page as well.");
}

DoublePageSheetGraphics::DoublePageSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetGraphics(sheet, scene, parent)
{
    if (!sheet || sceneContext() == GraphicsScene::OrderPdfContext)
        return;
    // An image, not a pixmap: render graphics may be made on a worker.
    const QImage shading = loadImage(QStringLiteral(":/images/page_gradient.png"));
    const QRectF left = halfCropBox(sheet);
    mLeftPageGradient = gradientFromImageRow(left.topLeft(), left.topRight(), shading, 1);
    const QRectF right = left.translated(left.width(), 0);
    mRightPageGradient = gradientFromImageRow(right.topRight(), right.topLeft(), shading, 1);
}

void DoublePageSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                               QWidget *widget)
{
    if (sheet() && painter) {
        const QRectF left = halfCropBox(sheet());
        const QRectF right = left.translated(left.width(), 0);
        if (hasPageGradients(productType())) {
            fillPageShading(painter, left, mLeftPageGradient, mLeftShadingRow);
            fillPageShading(painter, right, mRightPageGradient, mRightShadingRow);
        }
        painter->save();
        painter->setPen(cosmeticPen());
        painter->drawLine(left.topRight(), left.bottomRight());
        painter->restore();
    }
    SheetGraphics::paintLookAndFeel(painter, option, widget);
}
