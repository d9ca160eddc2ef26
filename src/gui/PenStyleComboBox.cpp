// The pen style box.
#include "gui/PenStyleComboBox.h"

#include "gui/PixmapDelegate.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

// Adds the styles 1 to 6 as entries without text, so style 3 sits at index 2, and stores the
// number as item data. Reading and selecting go through that data, and painting draws the current
// style with the sample function the row delegate also uses.
PenStyleComboBox::PenStyleComboBox(QWidget *parent) : ComboBox(parent, false)
{
    setObjectName(QStringLiteral("penStyleCombo"));
    setRowDelegate(new PixmapDelegate);
    for (int style = 1; style <= 6; ++style)
        addItem(QString(), QVariant(style));
}

int PenStyleComboBox::penStyle() const
{
    if (currentIndex() < 0)
        return 0;
    return itemData(currentIndex(), Qt::UserRole).toInt();
}

void PenStyleComboBox::setPenStyle(int style)
{
    // findData gives -1 when nothing matches, and that index clears the current entry.
    setCurrentIndex(findData(QVariant(style), Qt::UserRole, Qt::MatchExactly));
}

QSize PenStyleComboBox::sizeHint() const
{
    return QSize(200, 16);
}

void PenStyleComboBox::paintEvent(QPaintEvent *)
{
    const int style = penStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The local style hides the widget's style() method, hence the explicit this.
    this->style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);

    const QRect area =
        this->style()->subElementRect(QStyle::SE_ComboBoxFocusRect, &option, this).adjusted(5, 0, -5, 0);
    painter.setPen(QColor(QStringLiteral("#b2b2b2")));
    // Without a current entry there is no line to draw, so text takes its place.
    if (style == 0)
        painter.drawText(area, Qt::AlignCenter, tr("No Border"));
    else
        drawPenSample(&painter, style, area);
}
