// Double-page sheet graphics: page gradients and the fold line.
#include "graphics/DoublePageSheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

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

// Fills the page with its shading. The toolkit's PDF engine writes a gradient with see-through
// stops as an opaque one (the spread would come out black), so into a PDF the shading goes as a
// picture with an alpha channel, which it writes faithfully. The gradient runs along x only.
void fillPageShading(QPainter *painter, const QRectF &page, const QLinearGradient &gradient)
{
    const QPaintEngine *engine = painter->paintEngine();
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
            fillPageShading(painter, left, mLeftPageGradient);
            fillPageShading(painter, right, mRightPageGradient);
        }
        painter->save();
        painter->setPen(cosmeticPen());
        painter->drawLine(left.topRight(), left.bottomRight());
        painter->restore();
    }
    SheetGraphics::paintLookAndFeel(painter, option, widget);
}
