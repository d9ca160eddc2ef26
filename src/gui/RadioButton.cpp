/*
 * Paints the radio button in two layers: first the normal QRadioButton drawing, then an SVG
 * picture on top. Before each paint the picture path is matched to the checked state, so no signal
 * has to be connected for it.
 */
#include "gui/RadioButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
const QString kUnchecked = QStringLiteral(":/images/ic_radio_button_unchecked_white_24px.svg");
const QString kChecked = QStringLiteral(":/images/ic_radio_button_checked_white_24px.svg");
} // namespace

RadioButton::RadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent), AbstractSvgContentWidget()
{
    setFilePath(kUnchecked);
}

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent), AbstractSvgContentWidget()
{
    setFilePath(kUnchecked);
}

void RadioButton::paintEvent(QPaintEvent *event)
{
    const QString picture = isChecked() ? kChecked : kUnchecked;
    // Setting the path only on a change keeps ordinary repaints from assigning it again.
    if (picture != filePath())
        setFilePath(picture);

    QRadioButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    AbstractSvgContentWidget::render(&painter, &option);
}
