// Slider: groove bar, SVG handle and the wheel left to the parent.
#include "gui/Slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace {
constexpr int kBarHeight = 4;
constexpr double kBarRadius = 2.0;
} // namespace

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

// The bar takes its left edge and width from the style's groove and replaces only the height. For
// a groove centred at y = 10, the 4 px bar covers rows 9 to 12.
QRect Slider::grooveBarRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    QRect bar(groove.left(), 0, groove.width(), kBarHeight);
    // The x given here is the bar's own centre, so the move is vertical only.
    bar.moveCenter(QPoint(bar.center().x(), groove.center().y()));
    return bar;
}

QRect Slider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

// Three layers are painted in this order: the native slider, the coloured bar over its groove,
// then the SVG handle. Moving the bar after the handle would draw a line across the picture.
void Slider::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor barColor = isEnabled() ? mGrooveColor : mGrooveColorDisabled;
    // A colour that was never set is an invalid QColor; no bar is drawn then and the native groove
    // stays visible.
    if (barColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(barColor);
        painter.drawRoundedRect(grooveBarRect(), kBarRadius, kBarRadius, Qt::AbsoluteSize);
    }

    QStyleOptionSlider option;
    initStyleOption(&option);
    // initStyleOption() fills in the whole widget's rectangle; the picture needs the handle's
    // alone.
    option.rect = handleRect();
    // A pressed or hovered handle takes the hover colour.
    if (isSliderDown() || option.activeSubControls == QStyle::SC_SliderHandle)
        option.state |= QStyle::State_Sunken;
    else
        option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    AbstractSvgContentWidget::render(&painter, &option);
}

void Slider::wheelEvent(QWheelEvent *event)
{
    // Unhandled: the event travels on to the parent.
    event->ignore();
}
