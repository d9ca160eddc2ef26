// A form of labelled rows in a three-column grid (labels, a 6-px gap, values), inside a vertical
// box without margins to which single widgets can be appended. The columns follow the width.
#pragma once

#include "gui/FormRows.h"
#include "gui/StyleAbleWidget.h"

class QGridLayout;
class QVBoxLayout;

class ContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit ContainerWidget(QWidget *parent = nullptr);

    void addRow(const QString &label, QWidget *value) { mRows.addRow(label, value); }
    void addRow(const QString &label, QLayout *value) { mRows.addRow(label, value); }
    void addRow(QWidget *left, QWidget *right) { mRows.addRow(left, right); }
    void addRow(QWidget *widget) { mRows.addRow(widget); }
    void addWidget(QWidget *widget, Qt::Alignment alignment = {}) { mRows.addWidget(widget, alignment); }

    QGridLayout *gridLayout() const { return mGrid; }

    // The columns follow the width the container is given; their minimum widths never change the
    // width it asks for (in a layout that sizes it, each would set off the other without end): it
    // prefers the side bar's width and takes any.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *mLayout;
    QGridLayout *mGrid;
    FormRows mRows;
};
