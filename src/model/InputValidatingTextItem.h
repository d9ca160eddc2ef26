// A text box whose input is checked against the rules of its kind (spine and embossed texts).
#pragma once

#include "model/TextItem.h"

class InputValidatingTextItem : public TextItem
{
    Q_OBJECT

public:
    InputValidatingTextItem() = default;
};
