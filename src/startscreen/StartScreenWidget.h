// The start screen: the host of the new-project, link, format-change, image-fill, theme-pack and
// product-option flows, which slides over the project pages of the main window. So far the host
// itself, without its pages and slides.
#pragma once

#include "gui/StyleAbleWidget.h"

class StartScreenWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit StartScreenWidget(QWidget *parent = nullptr);
};
