/*
 * Lays out a headed form section whose grid columns follow its width. The constructor stacks the
 * headline, with or without an icon, above the grid, and FormRows fills that grid. Each resize
 * passes the new width to FormRows, while the size hints keep the columns' widths out of what the
 * section asks for.
 */
#include "gui/HighlightContainerWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

// FormRows is built from the layout and the grid, so both members must be declared before it.
HighlightContainerWidget::HighlightContainerWidget(const QString &headline, QWidget *parent,
                                                   Qt::Alignment headlineAlignment, QWidget *icon)
    : StyleAbleWidget(parent), mLayout(new QVBoxLayout(this)), mGrid(new QGridLayout()),
      mHeadline(new QLabel(headline, this)), mRows(mLayout, mGrid)
{
    mHeadline->setObjectName(QStringLiteral("subHeadLineLabel"));
    if (icon) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(icon, 0, Qt::AlignLeft);
        row->addWidget(mHeadline, 0, headlineAlignment);
        // The stretch takes the spare width, keeping the headline next to the icon.
        row->addStretch();
        mLayout->addLayout(row);
    } else {
        mLayout->addWidget(mHeadline, 0, headlineAlignment);
    }
    mLayout->addLayout(mGrid);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The layout does not fix the container's minimum size: see sizeHint.
    mLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // Gives the columns a valid arrangement before the first resize event arrives.
    mRows.updateColumns(FormRows::InitialWidth);
}

QSize HighlightContainerWidget::sizeHint() const
{
    return QSize(FormRows::InitialWidth, StyleAbleWidget::sizeHint().height());
}

QSize HighlightContainerWidget::minimumSizeHint() const
{
    return QSize(0, StyleAbleWidget::minimumSizeHint().height());
}

QString HighlightContainerWidget::headline() const
{
    return mHeadline->text();
}

void HighlightContainerWidget::setHeadline(const QString &headline)
{
    mHeadline->setText(headline);
}

void HighlightContainerWidget::mousePressEvent(QMouseEvent *event)
{
    StyleAbleWidget::mousePressEvent(event);
    // Emitted on the press, not the release, and for whichever mouse button went down.
    emit clicked();
}

void HighlightContainerWidget::resizeEvent(QResizeEvent *event)
{
    mRows.updateColumns(event->size().width());
    StyleAbleWidget::resizeEvent(event);
}
