// A styled widget without behaviour of its own; used as a wrapper row.
#pragma once

#include "gui/StyleAbleWidget.h"

class TransparentWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit TransparentWidget(QWidget *parent = nullptr) : StyleAbleWidget(parent, {}) {}
};
