/*
 * Rows are placed by one shared counter, mRows: the text overloads build a label or a holder
 * widget and forward to the two-widget overload, which fills the current grid row and then
 * advances the counter.
 */
#include "gui/FormRows.h"

#include "util/Utilities.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int kLabelColumn = 0;
constexpr int kGapColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kGapWidth = 6;
} // namespace

void FormRows::addRow(const QString &label, QWidget *value)
{
    addRow(new QLabel(withTrailingColon(label)), value);
}

void FormRows::addRow(const QString &label, QLayout *value)
{
    auto *holder = new QWidget();
    holder->setLayout(value);
    addRow(label, holder);
}

void FormRows::addRow(QWidget *left, QWidget *right)
{
    mGrid->addWidget(left, mRows, kLabelColumn, Qt::AlignRight);
    mGrid->addWidget(right, mRows, kValueColumn, Qt::AlignLeft);
    ++mRows;
}

void FormRows::addRow(QWidget *widget)
{
    mGrid->addWidget(widget, mRows, kLabelColumn, 1, 3, Qt::AlignHCenter);
    ++mRows;
}

void FormRows::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    mOuter->addWidget(widget, 0, alignment);
}

void FormRows::updateColumns(int width)
{
    if (width == mColumnsWidth)
        return;
    mColumnsWidth = width;
    // Half the width less half of the 6-pixel gap: 310 gives 155 - 3 = 152, and 152 + 6 + 152 is
    // 310 again. Widths below 6 end at 0.
    const int half = std::max(0, width / 2 - 3);
    mGrid->setColumnMinimumWidth(kLabelColumn, half);
    mGrid->setColumnMinimumWidth(kGapColumn, kGapWidth);
    mGrid->setColumnMinimumWidth(kValueColumn, half);
}
