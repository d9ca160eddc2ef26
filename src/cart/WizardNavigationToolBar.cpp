/*
 * Builds the bar once with all three buttons as its children and lays them out in a row. Only
 * "Next" starts visible; pages show the others through the accessors.
 */
#include "cart/WizardNavigationToolBar.h"

#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"

#include <QHBoxLayout>

WizardNavigationToolBar::WizardNavigationToolBar(QWidget *parent) : StyleAbleWidget(parent)
{
    // The texts stay as they are in every language; pages that want them translated set their own.
    mCartButton = new HighlightButton(QStringLiteral("Cart"), this);
    mNextButton = new RedShapedProgressButton(1, QStringLiteral("Next"), this);
    mFinishButton = new HighlightButton(this);
    mCartButton->setFixedHeight(kHeight);
    mNextButton->setFixedHeight(kHeight);
    mFinishButton->setFixedHeight(kHeight);
    setFixedHeight(kHeight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mCartButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch takes the spare width, which pushes the finishing button and "Next" to the right
    // edge. Hidden buttons take no room.
    layout->addStretch(1);
    layout->addWidget(mFinishButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(mNextButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    mCartButton->hide();
    mFinishButton->hide();
}
