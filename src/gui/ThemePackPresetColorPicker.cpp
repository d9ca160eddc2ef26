/*
 * Ties a colour button to one element of a preset: setColor only fills the button and the label,
 * while a colour picked in the button runs through onChangeColor into the element.
 */
#include "gui/ThemePackPresetColorPicker.h"

#include "gui/ChangePresetsWidget.h"
#include "gui/ColorPicker.h"
#include "model/ThemePack.h"
#include "model/ThemePackChangeElement.h"

#include <QLabel>
#include <QVBoxLayout>

ThemePackPresetColorPicker::ThemePackPresetColorPicker(QWidget *parent)
    : QWidget(parent), mThemePack(ChangePresetsWidget::openThemePack())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mColorPicker = new ColorPicker(this);
    mColorPicker->setFixedSize(75, 75);
    layout->addWidget(mColorPicker, 1);
    mColorLabel = new QLabel(this);
    layout->addWidget(mColorLabel);
    connect(mColorPicker, &ColorPicker::colorChanged, this, &ThemePackPresetColorPicker::onChangeColor);
}

void ThemePackPresetColorPicker::setColor(const QColor &color)
{
    mColorPicker->setColor(color);
    // QColor::name() leaves out alpha, so half-transparent red also reads "#ff0000".
    mColorLabel->setText(color.name());
}

void ThemePackPresetColorPicker::onChangeColor(const QColor &color)
{
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    // Without a live pack and element the pick is stored nowhere, and the label keeps the old
    // name.
    if (!pack || !mElement)
        return;
    mElement->setColor(color);
    mColorLabel->setText(color.name());
    pack->setModified(true);
}
