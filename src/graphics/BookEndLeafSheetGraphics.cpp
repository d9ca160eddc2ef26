// End-leaf graphics: the printable page and the end paper beside it.
#include "graphics/BookEndLeafSheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "model/AttributeValue.h"
#include "model/BookEndLeafSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

#include <QPainter>

QPainterPath BookEndLeafSheetGraphics::shape() const
{
    QPainterPath path;
    const auto *leaf = qobject_cast<const BookEndLeafSheet *>(sheet());
    if (!leaf)
        return SheetGraphics::shape();
    const bool withBleed = paintsCropBoxBleed() || sceneContext() == GraphicsScene::OrderPdfContext;
    path.addRect(withBleed ? leaf->contentPageRect() : leaf->contentCropRect());
    return path;
}

// Paints in layers: the paper colour, the hatch, the bleed ring and last the explanation, which so
// stays readable on top. All early returns come before save(), which keeps it paired with
// restore().
void BookEndLeafSheetGraphics::paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *,
                                                 QWidget *)
{
    const auto *leaf = qobject_cast<const BookEndLeafSheet *>(sheet());
    const int context = sceneContext();
    if (!leaf || !painter || context == GraphicsScene::OrderPdfContext ||
        context == GraphicsScene::GridPictureContext)
        return;
    const Project *project = leaf->project();
    const bool bleed = paintsCropBoxBleed();
    const bool hatch =
        context == GraphicsScene::EditorContext && !UserDefault::instance()->previewDrawingMode();
    const QColor paper = project ? project->attribute(ProductAttribute::endleaf).color() : QColor();
    // Without a project or a valid attribute colour the paper is white.
    const QColor colour = paper.isValid() ? paper : QColor(Qt::white);

    // The half that is not printed: the left one of a first leaf, the right one of a last leaf.
    const QRectF crop = leaf->cropBox();
    // Take a rect 420 wide and a crop box from 10 to 410. Without bleed the half spans 10 to 210
    // on a first leaf and 210 to 410 on a last one. With bleed it is 10 narrower: 10 to 200, or
    // 220 to 410, which leaves a strip of 10 free beside the middle.
    const double middle = leaf->rect().width() / 2;
    QRectF unprinted(crop.left(), crop.top(), crop.width() / 2, crop.height());
    if (bleed)
        unprinted.setWidth(unprinted.width() - crop.left());
    if (leaf->type() == Sheet::LastPage)
        unprinted.moveLeft(bleed ? middle + crop.left() : middle);

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(unprinted, colour);
    if (hatch)
        paintHatch(painter, unprinted);
    if (bleed) {
        QPainterPath ring;
        // With the odd-even rule the inner rectangle becomes a hole, so the brush fills only the
        // ring between page and crop.
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRect(leaf->contentPageRect());
        ring.addRect(leaf->contentCropRect());
        painter->setPen(cosmeticPen());
        painter->setBrush(QBrush(bleedColor(), Qt::SolidPattern));
        painter->drawPath(ring);
    }
    const Product *product = project ? project->product() : nullptr;
    // One available end paper shows no text, two or more do; it is black on white paper and white
    // on any other colour.
    if (hatch && product && product->attributeValues(ProductAttribute::endleaf).size() > 1)
        paintCannotPrintText(painter, unprinted, colour == QColor(Qt::white) ? Qt::black : Qt::white);
    painter->restore();
}

// The paper colour is read anew at each paint, so a changed end paper needs only a repaint.
void BookEndLeafSheetGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                                   const QVariant &oldValue, const QVariant &newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    const Project *project = sheet() ? sheet()->project() : nullptr;
    // The key is compared before the value is unpacked as an attribute. The null rectangle passed
    // to update() stands for the whole item.
    if (project && property == project && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::endleaf)
        update(QRectF());
}
