// Base of the plain widget subclasses that the application style sheet paints by class and object
// name.
#pragma once

#include <QWidget>

class StyleAbleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StyleAbleWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QWidget(parent, flags)
    {
    }
};
