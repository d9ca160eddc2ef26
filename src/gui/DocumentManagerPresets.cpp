// The application controller: the presets window of the open theme pack.
#include "gui/ChangePresetsWidget.h"
#include "gui/DocumentManager.h"

ChangePresetsWidget *DocumentManager::changePresetsWidget() const
{
    return qobject_cast<ChangePresetsWidget *>(mChangePresetsWidget.data());
}

void DocumentManager::onChangePresets()
{
    if (!mChangePresetsWidget) {
        auto *widget = new ChangePresetsWidget;
        widget->resize(800, 600);
        mChangePresetsWidget = widget;
    }
    ChangePresetsWidget *widget = changePresetsWidget();
    widget->rebuildPresetList();
    widget->show();
}
