// The chooser of line pen styles: six entries (solid, dash, dot, dash dot, dash dot dot and a
// dotted custom dash), each drawn as a sample line instead of a name. The entries carry their
// `Qt::PenStyle` number in `Qt::UserRole`; there is no entry for "no pen", for which the box has
// no current entry and shows "No Border".
#pragma once

#include "gui/ComboBox.h"

class PenStyleComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit PenStyleComboBox(QWidget *parent = nullptr);

    // The pen style of the current entry; 0 without one.
    int penStyle() const;
    // Selects the entry of exactly that style; any other value (0 included) leaves the box without
    // a current entry.
    void setPenStyle(int style);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
