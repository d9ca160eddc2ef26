/*
 * Sets the box and its text side by side and lets a click on either change the same checked state.
 */
#include "cart/OrderOptionRow.h"

#include "gui/CheckBox.h"
#include "gui/ClickLabel.h"

#include <QHBoxLayout>

OrderOptionRow::OrderOptionRow(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aeWidget"));
    // A QWidget subclass needs this attribute for a style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground, true);
    mCheckBox = new CheckBox(this);
    mCheckBox->setChecked(false);
    mLabel = new ClickLabel(text, this);
    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(mCheckBox, 0, Qt::AlignCenter);
    layout->addWidget(mLabel, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(mLabel, &ClickLabel::clicked, mCheckBox, &QAbstractButton::toggle);
}
