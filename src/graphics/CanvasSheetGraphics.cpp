// Canvas sheet graphics: the frame line and the folded corners.
#include "graphics/CanvasSheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>

// Draws the outline of a canvas print's front face, labels the strips around it in the bleed view,
// and cuts the corners out of the item's shape. The frame width comes from the project on each
// call, and a missing, negative or non-finite value counts as 0. Painting and shape() both add it
// to the crop box's left offset, so the cut corners end exactly where the corners of the drawn
// face begin.
double CanvasSheetGraphics::frameWidth() const
{
    const Project *project = sheet() ? sheet()->project() : nullptr;
    if (!project)
        return 0;
    const double frame =
        project->attribute(ProductAttribute::framethickness).value(AttributeValueKeys::framewidth).toDouble();
    return std::isfinite(frame) && frame > 0 ? frame : 0;
}

void CanvasSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                           QWidget *widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    if (!sheet() || !painter)
        return;
    // One inset serves all four sides. With a crop left of 3 and a frame of 20 it is 23, so a
    // sheet of 306 by 206 has a face of 260 by 160.
    const double inset = sheet()->cropBox().left() + frameWidth();
    const QRectF face = sheet()->rect().adjusted(inset, inset, -inset, -inset);
    // An inset of half the sheet or more leaves no face, and then the labels are skipped too.
    if (face.isEmpty())
        return;
    painter->save();
    painter->setPen(cosmeticPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(face);
    painter->restore();
    if (!paintsCropBoxBleed())
        return;

    // The bleed view names the strips that are folded round the frame and, with a printed back
    // side, the strips behind it.
    const QRectF crop = sheet()->cropBox();
    const double frame = frameWidth();
    const double width = sheet()->rect().width();
    QTextOption centred(Qt::AlignCenter);
    // Keeps a label on one line even when its strip is shorter than the text.
    centred.setWrapMode(QTextOption::NoWrap);
    auto label = [painter, &centred](const QTransform &place, const QRectF &rect, const QString &text) {
        painter->save();
        // The placement is combined with the painter's current transform instead of replacing it,
        // and the save and restore around it keep one label's placement from adding to the next.
        painter->setTransform(place, true);
        painter->drawText(rect, text, centred);
        painter->restore();
    };
    // The strip's origin moves to the given point and the strip turns about it. At -90 degrees the
    // text runs upwards and the strip's thickness extends to the right; at 90 degrees the text
    // runs downwards and the thickness extends to the left.
    auto rotated = [](const QPointF &at, double angle) {
        QTransform t;
        t.translate(at.x(), at.y());
        t.rotate(angle);
        return t;
    };
    if (frame > 0) {
        const QString text = tr("%1mm Canvas Border Frame").arg(int(frame));
        const QRectF across(0, 0, crop.width(), frame);
        const QRectF along(0, 0, crop.height(), frame);
        label(rotated(crop.topLeft(), 0), across, text);
        label(rotated(QPointF(crop.left(), crop.top() + crop.height() - frame), 0), across, text);
        // Starting from the bottom left and the top right, both side strips extend inwards from
        // the crop edge.
        label(rotated(crop.bottomLeft(), -90), along, text);
        label(rotated(crop.topRight(), 90), along, text);
    }
    const Project *project = sheet()->project();
    // These strips are as thick as the crop's top offset, so without such an offset there is no
    // room for them.
    if (project && project->attribute(ProductAttribute::backside).isNormalBackside() && crop.top() > 0) {
        const QString text = tr("Back Side");
        const QRectF across(0, 0, crop.width(), crop.top());
        const QRectF along(0, 0, crop.height(), crop.top());
        label(rotated(QPointF(crop.left(), 0), 0), across, text);
        label(rotated(QPointF(crop.left(), crop.top() + crop.height()), 0), across, text);
        // The left strip starts at the sheet's edge and reaches in towards the crop; the right one
        // does the same from the sheet's full width.
        label(rotated(QPointF(0, crop.height() + crop.top()), -90), along, text);
        label(rotated(QPointF(width, crop.top()), 90), along, text);
    }
}

QPainterPath CanvasSheetGraphics::shape() const
{
    QPainterPath path = SheetGraphics::shape();
    // Order PDFs keep the uncut shape, corners included.
    if (!sheet() || sceneContext() == GraphicsScene::OrderPdfContext)
        return path;
    const double side = sheet()->cropBox().left() + frameWidth();
    if (!(side > 0))
        return path;
    const QRectF full = sheet()->rect();
    QPainterPath corners;
    // The squares are anchored to the corners of the full sheet, not of the crop box, so each
    // covers the bleed and the frame together.
    for (const QPointF &corner :
         {full.topLeft(), QPointF(full.right() - side, full.top()),
          QPointF(full.left(), full.bottom() - side), QPointF(full.right() - side, full.bottom() - side)})
        corners.addRect(QRectF(corner, QSizeF(side, side)));
    return path.subtracted(corners);
}
