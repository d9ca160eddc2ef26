// The text style of a book spine: a text style of 9 pt, centred vertically.
#pragma once

#include "model/DefaultTextItemStyle.h"

class SpineTextItemStyle : public DefaultTextItemStyle
{
    Q_OBJECT

public:
    SpineTextItemStyle();
    ~SpineTextItemStyle() override;

    // The text style defaults, then vAlignment centred and a point size of 9.
    void initDefaults() override;
};
