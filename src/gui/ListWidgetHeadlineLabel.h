// First line of a table cell; the style sheet colours it by its class name.
#pragma once

#include <QLabel>

class ListWidgetHeadlineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ListWidgetHeadlineLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {})
        : QLabel(parent, flags)
    {
    }
};
