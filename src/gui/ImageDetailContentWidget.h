// The content of the image detail overlay. It tells its pending load when it moves on to
// another photo, and slides by its property "mCurrentPos"; its drawing comes with the overlay.
#pragma once

#include <QPoint>
#include <QWidget>

class ImageDetailContentWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setCurrentPos)

public:
    explicit ImageDetailContentWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    QPoint currentPos() const { return mCurrentPos; }
    void setCurrentPos(const QPoint &position)
    {
        mCurrentPos = position;
        move(position);
    }

signals:
    void urlChanged();

private:
    QPoint mCurrentPos;
};
