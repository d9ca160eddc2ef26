// The caption beside a change-layout button: a line of grey text in Verdana 14 px that turns
// white while its button is hovered. It keeps its size on screen whatever the zoom; its text
// starts at its origin on the baseline.
#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QSizeF>
#include <QString>

class DescGraphicsItem : public QGraphicsItem
{
public:
    DescGraphicsItem(const QString &text, QGraphicsItem *parent);

    QString text() const { return mText; }
    QFont font() const { return mFont; }
    bool isHighlighted() const { return mHighlighted; }
    // Stores the flag and repaints.
    void setHighlighted(bool highlighted);
    // The pen colour of the text for the current state.
    QColor textColor() const;

    // Origin (0, 0), the text's width and ascent.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString mText;
    QSizeF mSize;
    QFont mFont;
    bool mHighlighted = false;
};
