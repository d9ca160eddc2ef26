// The numbered auto-fill photo tile.
#include "gui/MarkableLinkPixmapGridItem.h"

#include "model/Project.h"

#include <QFontMetricsF>
#include <QPainter>

// The badge kind is fixed to UsageCheckBadge here, so callers cannot choose another one.
MarkableLinkPixmapGridItem::MarkableLinkPixmapGridItem(int index, QObject *grid, Project *project,
                                                       bool showsLoadingIndicator,
                                                       const LinkInformation &link, QGraphicsItem *parentItem)
    : LinkPixmapGridItem(index, grid, project, showsLoadingIndicator, UsageCheckBadge, link, parentItem)
{
}

void MarkableLinkPixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                       QWidget *widget)
{
    // The base tile is painted first so that the pill lies on top of the photo.
    LinkPixmapGridItem::paint(painter, option, widget);
    // Without a container the index is -1 and the pill reads 0.
    const QString text = QString::number(gridIndex() + 1);
    const QFont font(QStringLiteral("Arial"), 14);
    const QRectF textBounds = QFontMetricsF(font).boundingRect(text);
    QRectF pill(1, 1, textBounds.width(), textBounds.height());
    // Short numbers get a pill at least as wide as it is high. Text of 8 by 22 becomes 22 by 22,
    // then 27 by 27 after the adjustment, which the radius of 13.5 turns into a circle.
    if (pill.width() < pill.height())
        pill.setWidth(pill.height());
    // Only the right and bottom edges move, so the pill stays anchored at (1, 1).
    pill.adjust(0, 0, 5, 5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#FF6014")));
    painter->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter->setPen(Qt::white);
    painter->setFont(font);
    painter->drawText(pill, Qt::AlignCenter, text);
    painter->restore();
}
