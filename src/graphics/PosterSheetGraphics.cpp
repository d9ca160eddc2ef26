// Poster sheet graphics: fold lines of folded flyers, the advent picture, the photo-card barcode.
#include "graphics/PosterSheetGraphics.h"

#include "core/UserDefault.h"
#include "model/AttributeValue.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductGroup.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int kFlyer = 15;
constexpr int kPhotoCard = 17;
constexpr int kSignatureFlat = 27;
constexpr int kCubeFlat = 28;
constexpr int kAdventCalendar = 31;

} // namespace

// The base sheet is painted first, so the fold lines and the advent picture lie on top of it; a
// sheet without a project gets the base painting alone.
void PosterSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                           QWidget *widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    const Project *project = sheet() ? sheet()->project() : nullptr;
    if (!project || !painter)
        return;
    const int type = productType();
    const Product *product = project->product();
    const ProductGroup *group = product ? product->productGroup() : nullptr;
    // The type alone does not decide: the product's group must be named "foldflyer" too, and
    // preview drawing mode leaves the lines out.
    if (type == kFlyer && group && group->name() == QLatin1String("foldflyer") &&
        !UserDefault::instance()->previewDrawingMode()) {
        const QRectF crop = sheet()->cropBox();
        // Width 0 and the cosmetic flag keep the line one device pixel wide at any zoom.
        QPen pen(QColor(Qt::cyan), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        pen.setCosmetic(true);
        painter->save();
        painter->setPen(pen);
        // Two vertical lines split the crop box into three equal panels: with left 10 and width
        // 300 they stand at x = 110 and 210.
        for (const double third : {crop.width() / 3, 2 * crop.width() / 3})
            painter->drawLine(QPointF(crop.left() + third, crop.top()),
                              QPointF(crop.left() + third, crop.bottom()));
        painter->restore();
    }
    if (type == kAdventCalendar && project->adventDisplayMode() != 0) {
        // The path comes from the catalogue option, which keeps its texture inside its folder.
        QString path = project->attribute(ProductAttribute::adventCalendarStyle).texturePath();
        // Mode 2 turns "star_open.png" into "star_closed.png"; other non-zero modes keep the path.
        // Every "_open" in the path is replaced, folder names included.
        if (project->adventDisplayMode() == 2)
            path.replace(QLatin1String("_open"), QLatin1String("_closed"));
        // A null picture is skipped; any other is stretched to the bounding rectangle, whatever
        // its proportions.
        const QImage picture = path.isEmpty() ? QImage() : loadImage(path);
        if (!picture.isNull())
            painter->drawImage(boundingRect(), picture);
    }
}

void PosterSheetGraphics::paintBarcode(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                       QWidget *widget)
{
    const int type = productType();
    if (type == kPhotoCard || type == kSignatureFlat || type == kCubeFlat)
        SheetGraphics::paintBarcode(painter, option, widget);
}

void PosterSheetGraphics::updateGraphics()
{
    // For other product types the base update does not run at all.
    if (productType() == kPhotoCard)
        SheetGraphics::updateGraphics();
}

void PosterSheetGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                              const QVariant &oldValue, const QVariant &newValue)
{
    // The mode is read afresh on each paint, so a repaint is enough; the null rectangle covers the
    // whole item.
    if (key == PropertyKey::adventDisplayModeChanged)
        update(QRectF());
    SheetGraphics::onPropertyDidChange(property, key, oldValue, newValue);
}
