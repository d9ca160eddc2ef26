#include "gui/ComboMenuDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

namespace {

constexpr int kMinimumRowHeight = 30;

} // namespace

ComboMenuDelegate::ComboMenuDelegate(QComboBox *comboBox) : QStyledItemDelegate(comboBox), mComboBox(comboBox)
{
}

QSize ComboMenuDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *widget = option.widget ? option.widget : mComboBox.data();
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The menu item around the row's own contents: the rectangle a view hands in is the whole
    // viewport, not the row's.
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    const QSize contents = QStyledItemDelegate::sizeHint(row, index);
    row.rect.setSize(contents);
    QSize size = style->sizeFromContents(QStyle::CT_MenuItem, &row, contents, widget);
    size.setHeight(qMax(size.height(), kMinimumRowHeight));
    return size;
}
