// The delete badge of the own-layout tiles.
#include "gui/DeleteLayoutButton.h"

#include "util/Utilities.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

constexpr double kInset = 3;

} // namespace

DeleteLayoutButton::DeleteLayoutButton(QGraphicsItem *parent) : QGraphicsItem(parent)
{
    // The view's zoom leaves the badge's size and its inset alone, while its position still
    // follows the tile.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
}

QString DeleteLayoutButton::picturePath()
{
    return QStringLiteral(":/images/delete_content.png");
}

QSize DeleteLayoutButton::badgeSize()
{
    // The static is filled by the first call only, so later calls load no picture for the size. A
    // picture 48 pixels wide at ratio 2 gives 24; a ratio of zero or less counts as 1.
    static const QSize size = [] {
        const QPixmap pixmap = loadPixmap(picturePath());
        const double ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
        return QSize(int(std::lround(pixmap.width() / ratio)), int(std::lround(pixmap.height() / ratio)));
    }();
    return size;
}

QRectF DeleteLayoutButton::boundingRect() const
{
    const QSize size = badgeSize();
    // A 24 by 24 badge spans x from -27 to -3 and y from 3 to 27.
    return QRectF(-size.width() - kInset, kInset, size.width(), size.height());
}

void DeleteLayoutButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap pixmap = loadPixmap(picturePath());
    if (!pixmap.isNull())
        painter->drawPixmap(boundingRect().topLeft(), pixmap);
}
