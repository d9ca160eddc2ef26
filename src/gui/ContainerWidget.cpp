/*
 * Nests a grid inside a vertical box and lets mRows set the grid's columns, first for
 * FormRows::InitialWidth and then for the new width on each resize. Both size hints report fixed
 * widths and take only their height from the base class.
 */
#include "gui/ContainerWidget.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

// mRows is built from the two layouts, so both pointers must be initialised before it.
ContainerWidget::ContainerWidget(QWidget *parent)
    : StyleAbleWidget(parent), mLayout(new QVBoxLayout(this)), mGrid(new QGridLayout()), mRows(mLayout, mGrid)
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mGrid->setContentsMargins(0, 0, 0, 0);
    mLayout->addLayout(mGrid);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The layout does not fix the container's minimum size: see sizeHint.
    mLayout->setSizeConstraint(QLayout::SetNoConstraint);
    mRows.updateColumns(FormRows::InitialWidth);
}

QSize ContainerWidget::sizeHint() const
{
    return QSize(FormRows::InitialWidth, StyleAbleWidget::sizeHint().height());
}

QSize ContainerWidget::minimumSizeHint() const
{
    return QSize(0, StyleAbleWidget::minimumSizeHint().height());
}

void ContainerWidget::resizeEvent(QResizeEvent *event)
{
    mRows.updateColumns(event->size().width());
    StyleAbleWidget::resizeEvent(event);
}
