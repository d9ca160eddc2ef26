// Page caption of the editor.
#include "graphics/SheetDescGraphicsItem.h"

#include "graphics/ControlActor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <cmath>

// Draws a caption just above the left end, the right end or the middle of the sheet's top edge.
// The constructor measures the text and sets the anchor point once; boundingRect lays the box
// around that anchor and paint centres the text in it.
SheetDescGraphicsItem::SheetDescGraphicsItem(ControlActor *actor, int position, const QString &text)
    : QGraphicsItem(actor), mPosition(position), mText(text), mFont(QStringLiteral("Verdana"))
{
    // The anchor follows the sheet's zoom but the box does not, so the sizes in boundingRect are
    // device pixels.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    mFont.setPixelSize(14);
    const QFontMetrics metrics(mFont);
    const QRect bounds = metrics.boundingRect(mText);
    mSize = QSizeF(bounds.width() + 5, bounds.height() + 5);

    const QRectF sheet = actor ? actor->boundingRect() : QRectF();
    double x = 0;
    if (position == 0)
        x = sheet.left();
    else if (position == 1)
        x = sheet.right();
    else if (position == 2)
        x = sheet.center().x();
    const double y = sheet.top() - 3;
    setPos(std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0);
}

QRectF SheetDescGraphicsItem::boundingRect() const
{
    const double w = mSize.width();
    const double h = mSize.height();
    switch (mPosition) {
    case 0:
        return QRectF(0, -h, w, h);
    // A box 60 wide spans x from -60 to 0 and so ends at the sheet's right edge.
    case 1:
        return QRectF(-w, -h, w, h);
    case 2:
        return QRectF(-w / 2, -h, w, h);
    default:
        return QRectF();
    }
}

void SheetDescGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (mText.isEmpty())
        return;
    painter->setPen(QColor(QStringLiteral("#b2b2b2")));
    painter->setFont(mFont);
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    painter->drawText(boundingRect(), mText, option);
}
