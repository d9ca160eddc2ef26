// The photo placeholder inside an animation label: its picture fills the contents rectangle
// (cropped, centred) inside rounded corners.
#pragma once

#include "gui/EmptyHelpWidget.h"

class AnimationContentLabel : public EmptyHelpWidget
{
    Q_OBJECT

public:
    explicit AnimationContentLabel(QWidget *parent = nullptr) : EmptyHelpWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
