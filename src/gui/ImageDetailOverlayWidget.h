// The single-photo viewer over the whole main window. So far the layer itself, without its photo,
// buttons and slides.
#pragma once

#include "gui/StyleAbleWidget.h"

class ImageDetailOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit ImageDetailOverlayWidget(QWidget *parent = nullptr);

signals:
    // The viewer has been closed: the main window hides its layers.
    void closeOverlay();
    // The shown picture changed: the window below is blurred again.
    void contentUpdated();
};
