// Acrylic glass sheet: its set-up, caption, page area and XML.
#include "model/AcrylSheet.h"

#include "graphics/AcrylSheetGraphics.h"
#include "util/ImageHelper.h"

#include <QDomElement>

namespace {

// Shared by reading and writing: under another name, the value in stored files would no longer be
// found.
const QString kIsOrientationSwitched = QStringLiteral("isOrientationSwitched");

} // namespace

// `size` and `cropBox` are given in the product's own orientation; a 300 x 200 format becomes 200
// x 300 when switched. The flag is set first, so whatever `initialize` asks of this sheet already
// sees the new orientation.
void AcrylSheet::initializeWithOrientation(const QSizeF &size, const QRectF &cropBox, bool switched)
{
    mIsOrientationSwitched = switched;
    if (switched)
        initialize(Sheet::Acryl, size.transposed(), ImageHelper::transposedRect(cropBox));
    else
        initialize(Sheet::Acryl, size, cropBox);
}

// Every product type without a case of its own is shown as "Acryl".
QString AcrylSheet::displayName() const
{
    switch (productType()) {
    case 13:
        return tr("AluDibond");
    case 14:
        return tr("Forex");
    case 22:
        return tr("Gallery");
    default:
        return tr("Acryl");
    }
}

QRectF AcrylSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    return position == DataTypes::FullPage ? rect() : QRectF(0, 0, 0, 0);
}

bool AcrylSheet::isOrientationSwitchable() const
{
    return true;
}

bool AcrylSheet::isSingleSheetProduct() const
{
    return true;
}

// Keeps the size the base class chose and moves just the position.
QRectF AcrylSheet::defaultItemRect() const
{
    QRectF area = Sheet::defaultItemRect();
    area.moveCenter(rect().center());
    return area;
}

void AcrylSheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    // Not derived from the size: the base class restores its part first, then the flag is read
    // from its own attribute.
    mIsOrientationSwitched = booleanFromText(element.attribute(kIsOrientationSwitched));
}

void AcrylSheet::saveToNode(XmlElement &element, SaveMode mode)
{
    Sheet::saveToNode(element, mode);
    element.setAttribute(kIsOrientationSwitched, mIsOrientationSwitched ? 1 : 0);
}

QGraphicsItem *AcrylSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<AcrylSheetGraphics>(scene);
}
