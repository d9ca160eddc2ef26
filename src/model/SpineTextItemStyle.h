// The text style of a book spine.
#pragma once

#include "model/DefaultTextItemStyle.h"

class SpineTextItemStyle : public DefaultTextItemStyle
{
    Q_OBJECT

public:
    SpineTextItemStyle();
    ~SpineTextItemStyle() override;
};
