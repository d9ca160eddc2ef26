// Poster sheet: its set-up, captions, page numbers, page area and XML.
#include "model/PosterSheet.h"

#include "graphics/PosterSheetGraphics.h"
#include "util/ImageHelper.h"

#include <QDomElement>

namespace {

// Supplies the sheet behaviour of single-sheet products. The product kind, a number, chooses the
// caption, the page count and whether corner page numbers are hidden, and the base sheet decides
// where no kind has its own rule. The switched flag is set with the size at set-up, written on
// saving and read back on loading.
const QString kIsOrientationSwitched = QStringLiteral("isOrientationSwitched");

bool isFlatSidesKind(int productType)
{
    return productType == 27 || productType == 28;
}

} // namespace

void PosterSheet::initializeWithOrientation(const QSizeF &size, const QRectF &cropBox, bool switched)
{
    mIsOrientationSwitched = switched;
    // A 300 by 200 format becomes 200 by 300 when switched. The crop box has to turn with it, or
    // it would no longer match the page.
    if (switched)
        initialize(Sheet::Poster, size.transposed(), ImageHelper::transposedRect(cropBox));
    else
        initialize(Sheet::Poster, size, cropBox);
}

int PosterSheet::pageCount() const
{
    return isFlatSidesKind(productType()) ? 0 : 1;
}

QString PosterSheet::displayName() const
{
    const int index = sheetIndex();
    switch (productType()) {
    case 15:
        return tr("Page");
    case 16:
        return tr("Cup");
    case 17:
        return index == 0 ? tr("photoCard Front Side") : tr("photoCard Back Side");
    case 23:
    case 24:
    case 25:
        // The index counts from 0 and the caption from 1, so the first sheet shows "1".
        return QString::number(index + 1);
    case 27:
        return index == 0 ? tr("Signature Front Side") : tr("Signature Back Side");
    case 28:
        return index == 0 ? tr("Cube Front Side") : tr("Cube Back Side");
    case 31:
        return tr("Advent Calendar");
    default:
        return tr("Poster");
    }
}

QRectF PosterSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    return position == DataTypes::FullPage ? rect() : QRectF(0, 0, 0, 0);
}

bool PosterSheet::hidesCornerPageNumbers() const
{
    const int kind = productType();
    if (kind == 17 && sheetIndex() > 0)
        return true;
    // For these kinds the sheet type alone decides, and the base rule is not asked.
    if (isFlatSidesKind(kind))
        return type() == BackCover;
    return Sheet::hidesCornerPageNumbers();
}

bool PosterSheet::isOrientationSwitchable() const
{
    return true;
}

bool PosterSheet::isSingleSheetProduct() const
{
    return true;
}

QRectF PosterSheet::defaultItemRect() const
{
    QRectF area = Sheet::defaultItemRect();
    // Moves the base area without resizing it: 100 by 50 on a 300 by 200 sheet starting at 0,0
    // lands at 100,75.
    area.moveCenter(rect().center());
    return area;
}

void PosterSheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    mIsOrientationSwitched = booleanFromText(element.attribute(kIsOrientationSwitched));
}

void PosterSheet::saveToNode(XmlElement &element, SaveMode mode)
{
    Sheet::saveToNode(element, mode);
    element.setAttribute(kIsOrientationSwitched, mIsOrientationSwitched ? 1 : 0);
}

QGraphicsItem *PosterSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<PosterSheetGraphics>(scene);
}
