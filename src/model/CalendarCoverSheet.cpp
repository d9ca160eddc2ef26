// Calendar front page: its set-up, caption and page area.
#include "model/CalendarCoverSheet.h"

#include "graphics/CalendarCoverSheetGraphics.h"

namespace {

// The element type of a page design.
constexpr int kPageElementType = 8;

} // namespace

// The sheet type is fixed here, so a caller chooses only the size and the crop box; both go
// unchanged to the inherited initialize().
void CalendarCoverSheet::initializeCover(const QSizeF &size, const QRectF &cropBox)
{
    initialize(Sheet::CalenderCover, size, cropBox);
}

int CalendarCoverSheet::pageCount() const
{
    return 0;
}

QString CalendarCoverSheet::displayName() const
{
    return tr("Front Page");
}

QRectF CalendarCoverSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    // A rectangle of zero size is empty in Qt's sense, so isEmpty() tells a caller that the
    // position has no area here.
    return position == DataTypes::FullPage ? rect() : QRectF(0, 0, 0, 0);
}

bool CalendarCoverSheet::acceptsThemePackElementType(int elementType) const
{
    return elementType == kPageElementType;
}

QGraphicsItem *CalendarCoverSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<CalendarCoverSheetGraphics>(scene);
}
