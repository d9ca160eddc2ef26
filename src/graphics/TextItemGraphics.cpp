// Text box graphics: the laid-out text inside the box.
#include "graphics/TextItemGraphics.h"

#include "graphics/PaintContext.h"
#include "model/TextItem.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

TextItemGraphics::TextItemGraphics(TextItem *item, GraphicsScene *scene, QGraphicsItem *parent)
    : ItemGraphics(item, scene, parent)
{
}

QRectF TextItemGraphics::textAreaRect() const
{
    auto *text = qobject_cast<TextItem *>(item());
    return text ? text->textRect() : QRectF();
}

void TextItemGraphics::paintContent(PaintContext &context)
{
    auto *text = qobject_cast<TextItem *>(item());
    if (!text || !context.painter || !text->hasContent())
        return;
    const QRectF area = text->textRect();
    if (area.isEmpty())
        return;
    QTextDocument document;
    document.setDocumentMargin(text->documentMargin());
    document.setHtml(text->htmlString());
    document.setTextWidth(area.width());
    QPainter *painter = context.painter;
    painter->save();
    painter->translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext paint;
    paint.clip = QRectF(QPointF(0, 0), area.size());
    painter->setClipRect(paint.clip, Qt::IntersectClip);
    document.documentLayout()->draw(painter, paint);
    painter->restore();
}
