/*
 * Refuses any text that toInt cannot read, an empty one included, before SpinBox judges the rest.
 */
#include "gui/QuantitySpinBox.h"

QValidator::State QuantitySpinBox::validate(QString &text, int &position) const
{
    bool isInteger = false;
    text.toInt(&isInteger);
    if (!isInteger)
        return QValidator::Invalid;
    return SpinBox::validate(text, position);
}
