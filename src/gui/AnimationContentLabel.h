// The photo placeholder inside an animation label.
#pragma once

#include "gui/EmptyHelpWidget.h"

class AnimationContentLabel : public EmptyHelpWidget
{
    Q_OBJECT

public:
    explicit AnimationContentLabel(QWidget *parent = nullptr) : EmptyHelpWidget(parent) {}
};
