// Slider: construction and its groove colours.
#include "gui/Slider.h"

Slider::Slider(QWidget *parent) : QSlider(parent), AbstractSvgContentWidget() {}

Slider::Slider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent), AbstractSvgContentWidget()
{
}

QColor Slider::grooveColor() const
{
    return mGrooveColor;
}

void Slider::setGrooveColor(const QColor &color)
{
    mGrooveColor = color;
}

QColor Slider::grooveColorDisabled() const
{
    return mGrooveColorDisabled;
}

void Slider::setGrooveColorDisabled(const QColor &color)
{
    mGrooveColorDisabled = color;
}
