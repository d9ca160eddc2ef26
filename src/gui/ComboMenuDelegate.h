// The row delegate of the application's combo box popups: rows at least 30 px high.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QComboBox;

class ComboMenuDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboMenuDelegate(QComboBox *comboBox);

    QComboBox *comboBox() const { return mComboBox; }

    // The style's size of a menu item around the row's contents, at least 30 px high.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPointer<QComboBox> mComboBox;
};
