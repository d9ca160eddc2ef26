// Button of the align and distribute tools. The style sheet gives it its look.
#pragma once

#include "gui/SvgImageButton.h"

class AlignmentToolButton : public SvgImageButton
{
    Q_OBJECT

public:
    explicit AlignmentToolButton(QWidget *parent = nullptr) : SvgImageButton(parent) {}
};
