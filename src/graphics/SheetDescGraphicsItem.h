// A page caption above the sheet in the editor ("Page 3", "Cover front", "Spine"): grey Verdana
// 14 px, anchored 3 sheet units above the sheet's top edge at its left edge, its right edge or
// its centre, and of constant size on screen.
#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QSizeF>
#include <QString>

class ControlActor;

class SheetDescGraphicsItem : public QGraphicsItem
{
public:
    // `position` 0 left, 1 right, 2 centre; the actor is the parent item.
    SheetDescGraphicsItem(ControlActor *actor, int position, const QString &text);

    int position() const { return mPosition; }
    QString text() const { return mText; }
    QFont font() const { return mFont; }

    // Above the anchor: starting at it (left), ending at it (right) or centred on it; empty for
    // any other position.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    int mPosition;
    QString mText;
    QSizeF mSize;
    QFont mFont;
};
