/*
 * Paints the native check box first and then an SVG picture over it, picked from the state at each
 * paint, so that no state-change handler is needed.
 */
#include "gui/CheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
const QString kUnchecked = QStringLiteral(":/images/ic_check_box_outline_blank_white_24px.svg");
const QString kChecked = QStringLiteral(":/images/ic_check_box_white_24px.svg");
} // namespace

CheckBox::CheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent), AbstractSvgContentWidget()
{
    setFilePath(kUnchecked);
}

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent), AbstractSvgContentWidget()
{
    setFilePath(kUnchecked);
}

// This version ignores the enabled flag, which is passed for subclasses that override it.
QString CheckBox::pictureFor(bool checked, bool) const
{
    return checked ? kChecked : kUnchecked;
}

void CheckBox::paintEvent(QPaintEvent *event)
{
    const QString picture = pictureFor(checkState() == Qt::Checked, isEnabled());
    // Compared first so that the path is set only when the picture differs, not on each repaint.
    if (picture != filePath())
        setFilePath(picture);

    // The box's own painting (text, empty indicator) comes first: one painter at a time.
    QCheckBox::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style sheet's padding moves the picture.
    option.rect.translate(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).topLeft());
    AbstractSvgContentWidget::render(&painter, &option);
}
