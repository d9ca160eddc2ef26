// Overview tile caption.
#include "graphics/PreviewSheetCaptionGraphics.h"

#include "core/UserDefault.h"
#include "graphics/PreviewSheetGraphics.h"
#include "model/Sheet.h"

#include <QFontMetrics>
#include <QPainter>

PreviewSheetCaptionGraphics::PreviewSheetCaptionGraphics(PreviewSheetGraphics *tile)
    : QGraphicsPathItem(tile), mTile(tile)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setPen(Qt::NoPen);
}

QFont PreviewSheetCaptionGraphics::captionFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QString PreviewSheetCaptionGraphics::text() const
{
    Sheet *sheet = mTile ? mTile->sheet() : nullptr;
    return sheet ? sheet->displayName() : QString();
}

void PreviewSheetCaptionGraphics::setAnchor(const QPointF &anchor)
{
    setPos(anchor);
    updatePath();
}

int PreviewSheetCaptionGraphics::textWidth(const QString &text)
{
    // An empty text measures 0, the width kept before any text.
    if (text != mMeasuredText) {
        mMeasuredWidth = QFontMetrics(captionFont()).boundingRect(text).width();
        mMeasuredText = text;
    }
    return mMeasuredWidth;
}

void PreviewSheetCaptionGraphics::updatePath()
{
    const int w = textWidth(text());
    QPainterPath pill;
    pill.addRoundedRect(QRectF(-(w + 20) / 2.0, 5, w + 20, 20), 4, 4, Qt::AbsoluteSize);
    setPath(pill);
    update();
}

void PreviewSheetCaptionGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QColor fill = Qt::transparent;
    QColor ink(QStringLiteral("#b2b2b2"));
    if (mTile && mTile->isSelected()) {
        fill = UserDefault::selectionColor();
        ink = Qt::white;
    } else if (mTile && mTile->isHovered()) {
        fill = Qt::darkGray;
        ink = Qt::white;
    }
    // A see-through pill leaves the pixels as they are: it is not rasterised at every paint.
    if (fill.alpha() > 0)
        painter->fillPath(path(), fill);
    const QFont font = captionFont();
    const QFontMetrics metrics(font);
    const QString caption = text();
    const int w = textWidth(caption);
    const QPointF centre = path().boundingRect().center();
    painter->setFont(font);
    painter->setPen(ink);
    painter->drawText(QPoint(int(centre.x() - w / 2.0), int(centre.y() + metrics.ascent() / 2.0)), caption);
}
