#include "gui/ComboMenuDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

namespace {

constexpr int kMinimumRowHeight = 30;

} // namespace

ComboMenuDelegate::ComboMenuDelegate(QComboBox *comboBox) : QStyledItemDelegate(comboBox), mComboBox(comboBox) {}

QSize ComboMenuDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QWidget *widget = option.widget ? option.widget : mComboBox.data();
    QStyle *style = widget ? widget->style() : QApplication::style();
    QSize size = style->sizeFromContents(QStyle::CT_MenuItem, &option, option.rect.size(), widget);
    size.setHeight(qMax(size.height(), kMinimumRowHeight));
    return size;
}
