// Overlay layer of the main window.
#include "startscreen/StartScreenOverlayWidget.h"

StartScreenOverlayWidget::StartScreenOverlayWidget(QWidget *parent) : StyleAbleWidget(parent) {}
