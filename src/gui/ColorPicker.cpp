/*
 * Shows a colour on a button whose menu chooses another. A colour arrives either through setColor,
 * which updates the menu without emitting colorChanged, or through the menu's finished signal,
 * which does lead to colorChanged; both paths ignore an unchanged colour.
 */
#include "gui/ColorPicker.h"

#include "gui/ColorPickerMenu.h"

#include <QPainter>

namespace {

const QColor kDisabledFrame(QStringLiteral("#5c5c5c"));

bool showsNoColor(const QColor &color)
{
    // Qt::transparent is black with alpha 0, so white with alpha 0 needs its own test; other
    // colours with alpha 0 do not count.
    const bool transparentWhite =
        color.alpha() == 0 && color.red() == 255 && color.green() == 255 && color.blue() == 255;
    return transparentWhite || color == QColor(Qt::transparent);
}

} // namespace

ColorPicker::ColorPicker(QWidget *parent) : FlatImageButton(parent)
{
    mMenu = new ColorPickerMenu(this);
    setMenu(mMenu);
    connect(mMenu, &ColorPickerMenu::finished, this, &ColorPicker::onColorSelected);
    setFixedSize(30, 18);
}

void ColorPicker::setColor(const QColor &color)
{
    if (color == mColor)
        return;
    mColor = color;
    mMenu->setCurrentColor(color);
    update();
}

void ColorPicker::onColorSelected(const QColor &color)
{
    if (color == mColor)
        return;
    mColor = color;
    update();
    emit colorChanged(color);
}

void ColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    if (showsNoColor(mColor)) {
        painter.fillRect(area, Qt::white);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(QPoint(area.left(), area.bottom() + 1), QPoint(area.right() + 2, area.top()));
        // Leaves before the frame is drawn, so this picture looks the same on a disabled button.
        return;
    }
    painter.fillRect(area, mColor);
    painter.setPen(QPen(isEnabled() ? QColor(Qt::white) : kDisabledFrame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}
