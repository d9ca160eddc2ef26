// Start screen host.
#include "startscreen/StartScreenWidget.h"

#include "gui/WidgetStyles.h"

StartScreenWidget::StartScreenWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    applyFusionStyle(this);
}
