/*
 * Chooses the eye picture by the checked state alone, ignoring the enabled state.
 */
#include "gui/VisibleCheckBox.h"

QString VisibleCheckBox::pictureFor(bool checked, bool) const
{
    return checked ? QStringLiteral(":/images/ic_remove_red_eye_white_24px.svg")
                   : QStringLiteral(":/images/ic_remove_red_eye_blank_white_24px.svg");
}
