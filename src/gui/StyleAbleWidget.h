// Base of the plain widget subclasses that the application style sheet paints by class and object
// name: its paint event draws the sheet's background, border and border image for the widget.
// Subclasses that paint more call it first.
#pragma once

#include <QWidget>

class StyleAbleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StyleAbleWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QWidget(parent, flags)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};
