// Label of the widget kit for descriptive texts; the style sheet gives it its look by its class name.
#pragma once

#include <QLabel>

class DescriptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DescriptionLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : QLabel(parent, flags)
    {
    }
};
