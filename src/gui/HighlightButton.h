// The primary action button. The style sheet gives it its look.
#pragma once

#include "gui/SvgImageButton.h"

class HighlightButton : public SvgImageButton
{
    Q_OBJECT

public:
    explicit HighlightButton(QWidget *parent = nullptr) : SvgImageButton(parent) {}
};
