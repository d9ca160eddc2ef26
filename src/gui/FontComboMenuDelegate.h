// The row delegate of the font family popup: group rows in a fixed face on the palette's Dark
// colour, family rows in their own face at the family's menu preview size, 350 px wide.
#pragma once

#include "gui/ComboMenuDelegate.h"

class FontComboMenuDelegate : public ComboMenuDelegate
{
    Q_OBJECT

public:
    explicit FontComboMenuDelegate(QComboBox *comboBox);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The base initialisation, then the look of a group ("parent") or family ("child") row.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
