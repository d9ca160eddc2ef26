// Fades a widget: draws the widget's own picture at the effect's opacity.
#pragma once

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QWidget>

class OrvaneOpacityEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT

public:
    explicit OrvaneOpacityEffect(QWidget *faded, QObject *parent = nullptr);

    QWidget *fadedWidget() const { return mFaded; }

protected:
    void draw(QPainter *painter) override;

private:
    QPointer<QWidget> mFaded;
};
