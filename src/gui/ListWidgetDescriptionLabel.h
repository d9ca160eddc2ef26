// Second line of a table cell; the style sheet colours it by its class name.
#pragma once

#include <QLabel>

class ListWidgetDescriptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ListWidgetDescriptionLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {})
        : QLabel(parent, flags)
    {
    }
};
