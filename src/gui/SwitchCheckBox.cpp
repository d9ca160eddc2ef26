/*
 * Picks one of four switch pictures: the disabled pair is tried first, then the checked flag
 * decides within the pair.
 */
#include "gui/SwitchCheckBox.h"

QString SwitchCheckBox::pictureFor(bool checked, bool enabled) const
{
    if (!enabled)
        return checked ? QStringLiteral(":/images/ic_check_box_switch_active_disabled.svg")
                       : QStringLiteral(":/images/ic_check_box_switch_inactive_disabled.svg");
    return checked ? QStringLiteral(":/images/ic_check_box_switch_white_24px.svg")
                   : QStringLiteral(":/images/ic_check_box_switch_blank_white_24px.svg");
}
