// The line height box: 0.5 to 2.0 in steps of 0.1, or "--" for a selection of mixed heights.
// Programmatic changes emit nothing; a choice emits `lineHeightChanged`.
#pragma once

#include "gui/ComboBox.h"

#include <QList>
#include <QPair>

class LineHeightComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit LineHeightComboBox(QWidget *parent = nullptr);

    // Rebuilds the list with the row of `value` current (the first row when no row has exactly
    // that value; −1: the mixed state "--"). A value that is not a number is ignored. No signal.
    void setLineHeight(double value);
    // The value of the shown row; −1 for "--" or a text of no row.
    double lineHeight() const;

    // The process-wide rows (text, value), built by the first box with the texts translated at
    // that moment; empty before.
    static const QList<QPair<QString, double>> &lineHeights();

signals:
    void lineHeightChanged(double lineHeight);

public slots:
    void onUserActivated();

private:
    bool mUpdating = false;
};
