// Sheet: the orientation swap, its reactions to changes of the sheet and the project, where
// pasted items land and the bounds of the stacking order.
#include "model/Sheet.h"

#include "model/AttributeValue.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"


#include <algorithm>
#include <cmath>

namespace {

// Exchanges the item's coordinates and fits its photo anew into the turned box. A group's
// members lie in the group's coordinates: they are turned with it.
void transposeItem(Item *item, bool detectFaces)
{
    item->setSize(QSizeF(item->height(), item->width()));
    item->setPos(QPointF(item->y(), item->x()));
    if (qobject_cast<ItemGroup *>(item)) {
        const QList<Item *> members = item->items();
        for (Item *member : members)
            transposeItem(member, detectFaces);
        return;
    }
    auto *image = qobject_cast<ImageItem *>(item);
    if (!image || image->imageHash().isEmpty())
        return;
    const ImageManager *manager = image->imageManager();
    const QSize pixels = manager ? manager->imageSize(image->imageHash()) : QSize();
    // A photo whose pixel size is unknown keeps its geometry.
    const QSizeF scaled = ImageItem::coverSize(pixels, image->size());
    if (scaled.isEmpty())
        return;
    image->setImageScale(1);
    image->setImageRotation(0);
    image->setImagePos(
        QPointF((image->width() - scaled.width()) / 2, (image->height() - scaled.height()) / 2));
    image->setImageSize(scaled);
    if (detectFaces)
        image->detectFaces(false);
}

AttributeValue orientationIn(const QVariant &value)
{
    if (!value.canConvert<AttributeValue>())
        return AttributeValue();
    const AttributeValue attribute = value.value<AttributeValue>();
    return attribute.attributeKey() == ProductAttribute::orientation ? attribute : AttributeValue();
}

// Whether a change of the orientation attribute turns the pages. Where only one side names an
// orientation, the other stands for the product's default one: a default orientation put where
// none was (a replaced choice reported when a project opens) turns nothing.
bool turnsThePages(const QVariant &oldValue, const QVariant &newValue)
{
    const AttributeValue before = orientationIn(oldValue);
    const AttributeValue after = orientationIn(newValue);
    const bool hadOne = before.attributeKey() == ProductAttribute::orientation;
    const bool hasOne = after.attributeKey() == ProductAttribute::orientation;
    if (hadOne && hasOne)
        return before.id() != after.id();
    if (hadOne)
        return before.isRotatedOrientation();
    return hasOne && after.isRotatedOrientation();
}

} // namespace

void Sheet::swapOrientation()
{
    setSize(QSizeF(mSize.height(), mSize.width()));
    for (Layer *layer : {mBackgroundLayer.data(), mContentLayer.data()}) {
        if (!layer)
            continue;
        const QList<Item *> items = layer->items();
        for (Item *item : items)
            transposeItem(item, layer == mContentLayer);
    }
}

void Sheet::onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                                const QVariant &newValue)
{
    if (observer == this && key == PropertyKey::size) {
        if (ImageHelper::orientationOfSize(mSize) != ImageHelper::orientationOfSize(mCropBox.size()))
            setCropBox(ImageHelper::transposedRect(mCropBox));
        return;
    }
    if (key != PropertyKey::attribute)
        return;
    Project *owner = project();
    if (!owner || observer != owner || !turnsThePages(oldValue, newValue))
        return;
    // Every sheet hears the change; the first one acts for all, so that the page grid is
    // exchanged once and the cover grid stays as it is.
    const QList<Sheet *> sheets = owner->sheets();
    if (sheets.isEmpty() || sheets.first() != this)
        return;
    MagneticGridDefinition definition;
    if (sheets.size() == 1) {
        // The definition before a sheet's own additions (a canvas's frame): those are added
        // again whenever the grid is read.
        definition = Sheet::magneticGridDefinition();
    } else {
        definition = owner->magnetDefinition();
        if (definition.isEmpty() && owner->product())
            definition = owner->product()->pageMagneticGrid();
    }
    std::swap(definition.columns, definition.rows);
    owner->setMagnetDefinition(definition, false);
    emit owner->orientationChanged();
}

QRectF Sheet::itemsBoundingRect(const QList<Item *> &items)
{
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const Item *item : items) {
        if (!item)
            continue;
        const QRectF r(item->pos(), item->size());
        if (!any) {
            left = r.left();
            top = r.top();
            right = r.right();
            bottom = r.bottom();
            any = true;
            continue;
        }
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

QPointF Sheet::pasteOffset(const QRectF &rect) const
{
    if (!rect.isValid())
        return QPointF(0, 0);
    const QRectF page = pageRect(DataTypes::FullPage);
    if (rect.width() > page.width() || rect.height() > page.height())
        return page.center() - QPointF(rect.width() / 2, rect.height() / 2) - rect.topLeft();
    // A page that is not a number offers no place to scan.
    if (!isFinite(page) || !isFinite(rect))
        return QPointF(0, 0);

    const QPointF corner = rect.topLeft();
    QPointF p = corner;
    if (p == QPointF(0, 0))
        p = page.topLeft() + QPointF(10, 10);
    p.setX(std::max(std::min(page.right() - rect.width(), p.x()), page.left()));
    p.setY(std::max(std::min(page.bottom() - rect.height(), p.y()), page.top()));
    double m = p.x();
    QRectF r = rect;
    r.moveTopLeft(p);

    const QList<Item *> items = mContentLayer ? mContentLayer->items() : QList<Item *>();
    // Each item moves the rectangle down the diagonal at most once per column, and every new
    // column lies 8 mm further right; the bound only guards against positions that stop changing
    // (far beyond any page).
    const double columns = std::min(page.width() / 8, 1e6);
    const qsizetype maximumScans = (items.size() + 1) * (qsizetype(columns) + 2) * 4;
    for (qsizetype scan = 0; scan < maximumScans; ++scan) {
        if (r.right() > page.right())
            return p - corner;
        bool restart = false;
        for (const Item *item : items) {
            const QPointF position = item->pos();
            if (std::abs(position.x() - r.left()) <= 2.5 && std::abs(position.y() - r.top()) <= 2.5) {
                r.translate(8, 8);
                restart = true;
                break;
            }
            if (r.bottom() > page.bottom()) {
                m += 8;
                r.moveLeft(m);
                r.moveTop(p.y());
                restart = true;
                break;
            }
        }
        if (!restart)
            return r.topLeft() - corner;
    }
    return p - corner;
}

int Sheet::maxZValue(const Item *) const
{
    return mContentLayer ? int(mContentLayer->items().size()) - 1 : -1;
}
