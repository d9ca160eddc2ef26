// Canvas sheet: construction, the frame properties, the frame change and the XML.
#include "model/CanvasSheet.h"

#include "graphics/CanvasSheetGraphics.h"
#include "model/AttributeValue.h"
#include "model/BackgroundImageItem.h"
#include "model/Layer.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "util/ImageHelper.h"

#include <QDomElement>

#include <cmath>
#include <utility>

namespace {

// Keeps the format without frame beside the frame width and derives the sheet's size and crop box
// from the two. A change of the frame option arrives in onPropertyDidChange(), which calls
// updateFrameWidth() to set the width, crop box and size and then move the content. The
// mUpdatingFrame flag tells that change from an undo or redo, after which just the crop box and
// the magnetic grid have to catch up.
const QString kSizeWithoutFrame = QStringLiteral("sizeWithoutFrame");
const QString kCropBoxWithoutFrame = QStringLiteral("cropBoxWithoutFrame");
const QString kFrameWidth = QStringLiteral("frameWidth");

// A negative frame would shrink the sheet below its format.
double usableFrameWidth(double width)
{
    // The finite test is needed for infinity, which would pass the comparison; NaN fails both.
    return std::isfinite(width) && width > 0 ? width : 0.0;
}

} // namespace

CanvasSheet::CanvasSheet() = default;

CanvasSheet::~CanvasSheet() = default;

void CanvasSheet::initializeCanvas(const QSizeF &sizeWithoutFrame, const QRectF &cropBoxWithoutFrame,
                                   double frameWidth)
{
    mSizeWithoutFrame = sizeWithoutFrame;
    mCropBoxWithoutFrame = cropBoxWithoutFrame;
    mFrameWidth = usableFrameWidth(frameWidth);
    // Comes last because both arguments are computed from the three members set above.
    initialize(Sheet::Canvas, sizeWithFrame(), cropBoxWithFrame());
}

QSizeF CanvasSheet::sizeWithFrame() const
{
    return mSizeWithoutFrame + QSizeF(2 * mFrameWidth, 2 * mFrameWidth);
}

QRectF CanvasSheet::cropBoxWithFrame() const
{
    // Moving the right and bottom edges alone keeps the corner: a 200 x 300 box at (3, 3) with a
    // frame of 20 becomes 240 x 340 at (3, 3).
    return mCropBoxWithoutFrame.adjusted(0, 0, 2 * mFrameWidth, 2 * mFrameWidth);
}

void CanvasSheet::setSizeWithoutFrame(const QSizeF &size)
{
    mSizeWithoutFrame = size;
}

void CanvasSheet::setCropBoxWithoutFrame(const QRectF &cropBox)
{
    mCropBoxWithoutFrame = cropBox;
}

double CanvasSheet::frameWidth() const
{
    return mFrameWidth;
}

void CanvasSheet::setFrameWidth(double width)
{
    // Records the width as given and does not touch the size; updateFrameWidth() carries size and
    // content along.
    setUndoable(this, mFrameWidth, width, PropertyKey::frameWidth, QT_TR_NOOP("Frame width changed"));
}

void CanvasSheet::updateFrameWidth()
{
    Project *owner = project();
    if (!owner)
        return;
    const double wanted = usableFrameWidth(numberFromText(
        owner->attribute(ProductAttribute::framethickness).value(AttributeValueKeys::framewidth).toString()));
    // Kept before setFrameWidth() overwrites the member, as the shift below is the difference of
    // the two widths.
    const double current = mFrameWidth;
    if (wanted == current)
        return;
    // Keeps the notification sent by setFrameWidth() out of the undo and redo branch of
    // onPropertyDidChange().
    mUpdatingFrame = true;
    setFrameWidth(wanted);
    // Set before the size, because the size's notification compares the orientation of the two.
    setCropBox(cropBoxWithFrame());
    setSize(sizeWithFrame());
    // A stored width that is not finite moves nothing.
    shiftContent(std::isfinite(current) ? wanted - current : 0.0);
    invalidateMagneticGrid();
    layoutBackgroundImageItems();
    mUpdatingFrame = false;
    emit owner->orientationChanged();
}

void CanvasSheet::shiftContent(double dx)
{
    // Rounds towards zero both ways: 2.7 moves by 2, -2.7 by -2, and a change below 1 moves
    // nothing.
    const double d = std::trunc(dx);
    if (d == 0 || !std::isfinite(d))
        return;
    for (Layer *layer : std::as_const(mLayers)) {
        const QList<Item *> children = layer->items();
        for (Item *item : children) {
            // Backgrounds get their place from layoutBackgroundImageItems() in updateFrameWidth()
            // instead.
            if (qobject_cast<BackgroundImageItem *>(item))
                continue;
            item->setPos(item->pos() + QPointF(d, d));
        }
    }
}

QString CanvasSheet::displayName() const
{
    return tr("Canvas");
}

QRectF CanvasSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    return position == DataTypes::FullPage ? rect() : QRectF(0, 0, 0, 0);
}

bool CanvasSheet::isOrientationSwitchable() const
{
    return true;
}

bool CanvasSheet::isSingleSheetProduct() const
{
    return true;
}

MagneticGridDefinition CanvasSheet::magneticGridDefinition() const
{
    MagneticGridDefinition definition = Sheet::magneticGridDefinition();
    definition.top += mFrameWidth;
    definition.left += mFrameWidth;
    definition.right += mFrameWidth;
    definition.bottom += mFrameWidth;
    return definition;
}

QRectF CanvasSheet::defaultItemRect() const
{
    QRectF area = Sheet::defaultItemRect();
    // Moves the rectangle without resizing it, so the base class still decides how large a new
    // item is.
    area.moveCenter(rect().center());
    return area;
}

void CanvasSheet::onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key,
                                      const QVariant &oldValue, const QVariant &newValue)
{
    Project *owner = project();
    if (owner && observer == owner && key == PropertyKey::attribute) {
        if (newValue.value<AttributeValue>().attributeKey() == ProductAttribute::framethickness)
            updateFrameWidth();
    } else if (observer == this && key == PropertyKey::size &&
               ImageHelper::orientationOfSize(mSize) != ImageHelper::orientationOfSize(mCropBox.size())) {
        // Just turned, before the crop box follows: the formats without frame turn as well.
        setCropBoxWithoutFrame(ImageHelper::transposedRect(mCropBoxWithoutFrame));
        // With a 200 x 300 format turned to landscape, this makes it 300 x 200, so that
        // sizeWithFrame() agrees with the turned sheet.
        setSizeWithoutFrame(mSizeWithoutFrame.transposed());
    } else if (observer == this && key == PropertyKey::frameWidth && !mUpdatingFrame) {
        // Undo and redo of a frame change restore the width, the size and the item positions;
        // the crop box, stored plainly, follows the width here.
        setCropBox(cropBoxWithFrame());
        // The grid's margins contain the frame width, so a grid built with the former width no
        // longer fits.
        invalidateMagneticGrid();
    }
    // Runs after the branches above, so the base class handles the change with formats and crop
    // box already adjusted.
    Sheet::onPropertyDidChange(observer, key, oldValue, newValue);
}

void CanvasSheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    setSizeWithoutFrame(loadSizeFromElement(element, kSizeWithoutFrame));
    setCropBoxWithoutFrame(loadRectFromElement(element, kCropBoxWithoutFrame));
    // Read before the sheet joins its project: stored without a step.
    mFrameWidth = usableFrameWidth(numberFromText(element.attribute(kFrameWidth)));
}

void CanvasSheet::saveToNode(XmlElement &element, SaveMode mode)
{
    Sheet::saveToNode(element, mode);
    saveSizeToElement(element, mSizeWithoutFrame, kSizeWithoutFrame);
    saveRectToElement(element, mCropBoxWithoutFrame, kCropBoxWithoutFrame);
    element.setAttribute(kFrameWidth, numberToText(mFrameWidth));
}

QGraphicsItem *CanvasSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<CanvasSheetGraphics>(scene);
}
