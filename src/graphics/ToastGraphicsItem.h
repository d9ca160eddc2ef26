// A short message shown over an item in the editor: the item dimmed, a dark rounded box in its
// middle with the message in white. The box fades in, stays for the hold time and the toast is
// then gone at once (no fade-out).
#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointer>

class ItemGraphics;

class ToastGraphicsItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(double mBackgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)
    Q_PROPERTY(double mBoxOpacity READ boxOpacity WRITE setBoxOpacity)

public:
    // The fade-in of the box.
    static constexpr int kFadeInMs = 300;

    // Takes the item's position and rotation; the box is sized from the item's page.
    ToastGraphicsItem(ItemGraphics *itemGraphics, QGraphicsItem *parent);

    QString message() const { return mMessage; }
    void setMessage(const QString &message);
    double holdTime() const { return mHoldTime; }
    void setHoldTime(double milliseconds) { mHoldTime = milliseconds; }
    double backgroundOpacity() const { return mBackgroundOpacity; }
    void setBackgroundOpacity(double opacity);
    double boxOpacity() const { return mBoxOpacity; }
    void setBoxOpacity(double opacity);
    QRectF boxRect() const;

    // Starts the box's fade-in; `animationFinished` follows the hold time after it.
    void startFadeIn();
    // The pixel size of the message's font in the box: 80 % of the box height, less whole
    // pixels until the text fits 80 % of the box width (never below 2).
    static double messagePixelSize(const QString &message, const QSizeF &box);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void animationFinished();

public slots:
    void onAnimationFinished();

private:
    QSizeF itemSize() const;

    QGraphicsRectItem *mBox = nullptr;
    QString mMessage;
    double mBackgroundOpacity = 1.0;
    double mBoxOpacity = 1.0;
    // The box's graphics go first when the box is removed while the toast shows.
    QPointer<ItemGraphics> mItemGraphics;
    double mHoldTime = 1000;
};
