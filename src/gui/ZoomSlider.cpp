// Zoom slider: its buttons, the five-part steps and the wheel steps.
#include "gui/ZoomSlider.h"

#include "gui/DoubleSpinBox.h"
#include "gui/Slider.h"
#include "gui/SvgImageButton.h"

#include <QHBoxLayout>
#include <QKeySequence>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSliderWidth = 100;
constexpr int kSpacing = 5;
constexpr int kSnapParts = 5;
constexpr int kWheelParts = 20;

SvgImageButton *makeButton(const char *objectName, QKeySequence::StandardKey shortcut, QWidget *parent)
{
    auto *button = new SvgImageButton(parent);
    button->setFlat(true);
    button->setObjectName(QLatin1String(objectName));
    button->setShortcut(QKeySequence(shortcut));
    return button;
}

} // namespace

ZoomSlider::ZoomSlider(QWidget *parent)
    : SliderValueWidget(1.0, 2.0, 0.01, QString(), 1.0, parent, false),
      mZoomOutButton(makeButton("zoomOutButton", QKeySequence::ZoomOut, this)),
      mZoomInButton(makeButton("zoomInButton", QKeySequence::ZoomIn, this))
{
    spinBox()->hide();
    slider()->setFixedWidth(kSliderWidth);

    auto *box = static_cast<QHBoxLayout *>(layout());
    box->removeWidget(slider());
    box->removeWidget(spinBox());
    box->setSpacing(kSpacing);
    box->addStretch(0);
    box->addWidget(mZoomOutButton);
    box->addWidget(slider());
    box->addWidget(mZoomInButton);
    box->addStretch(0);

    connect(mZoomInButton, &QPushButton::clicked, this, &ZoomSlider::onZoomInButtonClicked);
    connect(mZoomOutButton, &QPushButton::clicked, this, &ZoomSlider::onZoomOutButtonClicked);
    connect(slider(), &QSlider::valueChanged, this, &ZoomSlider::onZoomSliderValueChanged);
    onZoomSliderValueChanged(slider()->value());
}

void ZoomSlider::zoomStep(bool in)
{
    const int minimum = slider()->minimum();
    const double width = double(slider()->maximum() - minimum) / kSnapParts;
    if (!(width > 0.0))
        return;
    int part = int(std::floor((slider()->value() - minimum) / width)) + (in ? 1 : -1);
    // Within the first part, zooming out goes down to the minimum.
    if (!in && part < 0 && slider()->value() > minimum)
        part = 0;
    if (part < 0 || part > kSnapParts)
        return;
    slider()->setValue(minimum + int(std::trunc(part * width)));
}

void ZoomSlider::wheelZoom(int delta)
{
    if (delta == 0)
        return;
    const int limit = (slider()->maximum() - slider()->minimum()) / kWheelParts;
    const int position = slider()->value();
    const int target =
        std::clamp(position + std::clamp(delta, -limit, limit), slider()->minimum(), slider()->maximum());
    if (target != position)
        setValueAndNotify(target * step());
}

void ZoomSlider::setZoomInToolTip(const QString &toolTip)
{
    mZoomInButton->setToolTip(toolTip);
}

void ZoomSlider::setZoomOutToolTip(const QString &toolTip)
{
    mZoomOutButton->setToolTip(toolTip);
}

void ZoomSlider::setSliderWidth(int width)
{
    slider()->setFixedWidth(width);
}

void ZoomSlider::onZoomInButtonClicked()
{
    zoomStep(true);
}

void ZoomSlider::onZoomOutButtonClicked()
{
    zoomStep(false);
}

void ZoomSlider::onZoomSliderValueChanged(int value)
{
    mZoomInButton->setEnabled(value < slider()->maximum());
    mZoomOutButton->setEnabled(value > slider()->minimum());
}
