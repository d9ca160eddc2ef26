// The main window's layer for modal panels, shown over the blurred window. So far the layer itself,
// without its frames and slides.
#pragma once

#include "gui/StyleAbleWidget.h"

class StartScreenOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit StartScreenOverlayWidget(QWidget *parent = nullptr);

signals:
    // The layer has closed its panel: the main window hides its layers.
    void closeOverlay();
};
