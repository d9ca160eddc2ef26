/*
 * Offers line heights from a shared table that the first box fills. Setting a height rebuilds the
 * rows, with "--" in front only for the mixed state, and reading one looks the shown text up in
 * the table. A user's choice is read back that way and emitted.
 */
#include "gui/LineHeightComboBox.h"

#include <cmath>

namespace {

const QString kMixed = QStringLiteral("--");

QList<QPair<QString, double>> &table()
{
    static QList<QPair<QString, double>> rows;
    return rows;
}

} // namespace

LineHeightComboBox::LineHeightComboBox(QWidget *parent) : ComboBox(parent)
{
    QList<QPair<QString, double>> &rows = table();
    if (rows.isEmpty()) {
        // Counting in whole tenths avoids the drift of adding 0.1 repeatedly, so 12 / 10.0 equals
        // the literal 1.2 and setLineHeight() can compare exactly.
        for (int tenths = 5; tenths <= 20; ++tenths) {
            const double value = tenths / 10.0;
            QString text = QString::number(value, 'f', 1);
            if (tenths == 5)
                text = tr("0.5 - Half");
            else if (tenths == 10)
                text = tr("1.0 - Default");
            else if (tenths == 20)
                text = tr("2.0 - Double");
            rows.append({text, value});
        }
    }
    setEditable(false);
    setLineHeight(-1);
    connect(this, &QComboBox::activated, this, &LineHeightComboBox::onUserActivated);
}

const QList<QPair<QString, double>> &LineHeightComboBox::lineHeights()
{
    return table();
}

void LineHeightComboBox::setLineHeight(double value)
{
    if (std::isnan(value))
        return;
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    QStringList rows;
    int current = 0;
    if (value == -1) {
        rows.append(kMixed);
    } else {
        for (int row = 0; row < table().size(); ++row) {
            if (table().at(row).second == value) {
                current = row;
                break;
            }
        }
    }
    for (const auto &row : std::as_const(table()))
        rows.append(row.first);
    setRows(rows, current);
    mUpdating = wasUpdating;
}

double LineHeightComboBox::lineHeight() const
{
    const QString text = currentText();
    if (text == kMixed)
        return -1;
    // Searched by text, not index, because the "--" row shifts the other rows by one.
    for (const auto &row : std::as_const(table())) {
        if (row.first == text)
            return row.second;
    }
    return -1;
}

void LineHeightComboBox::onUserActivated()
{
    emit lineHeightChanged(lineHeight());
}
