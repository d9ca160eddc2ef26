// Single-photo viewer layer.
#include "gui/ImageDetailOverlayWidget.h"

ImageDetailOverlayWidget::ImageDetailOverlayWidget(QWidget *parent) : StyleAbleWidget(parent) {}
