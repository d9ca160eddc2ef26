// The labelled rows of the form containers: a three-column grid of labels (column 0, right
// aligned), a 6-px gap and values (column 2, left aligned), below which single widgets can be
// appended to the container's outer box.
#pragma once

#include <QString>
#include <Qt>

class QBoxLayout;
class QGridLayout;
class QLayout;
class QWidget;

class FormRows
{
public:
    FormRows(QBoxLayout *outer, QGridLayout *grid) : mOuter(outer), mGrid(grid) {}

    // Each appends a new bottom row. Label texts get a trailing ":" unless they end with one.
    void addRow(const QString &label, QWidget *value);
    // The layout goes onto a new plain widget in the value column.
    void addRow(const QString &label, QLayout *value);
    void addRow(QWidget *left, QWidget *right);
    // The widget spans all three columns, horizontally centred.
    void addRow(QWidget *widget);
    void addWidget(QWidget *widget, Qt::Alignment alignment);

    // Sets the minimum widths of the three columns for a container of `width` pixels:
    // width / 2 - 3, 6 and width / 2 - 3; nothing when the width is the one last set.
    void updateColumns(int width);

    static constexpr int InitialWidth = 310;

private:
    QBoxLayout *mOuter;
    QGridLayout *mGrid;
    int mRows = 0;
    int mColumnsWidth = -1;
};
