// The bubble on the first page of a new lay-flat project that tells where the design starts. A
// child of the sheet's graphics; a click on it asks for it to fade out for good. It draws in
// device pixels, so that its text is laid out at screen resolution at every zoom.
#pragma once

#include <QGraphicsItem>
#include <QString>

class FirstPageHintItem : public QGraphicsItem
{
public:
    FirstPageHintItem(const QString &text, QGraphicsItem *parent);

    QString text() const { return mText; }
    bool isFadeRequested() const { return mFadeRequested; }
    bool isDismissed() const { return mDismissed; }
    // Asks for the fade-out after which the hint is deleted.
    void dismiss();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString mText;
    bool mFadeRequested = false;
    bool mDismissed = false;
};
