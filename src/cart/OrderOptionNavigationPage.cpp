/*
 * Supplies the widgets and the wizard bar setup that the option pages share. The constructor only
 * stores the job, the project and the dialog; the widgets come into being in build(), and until it
 * has run checkBox(), optionRow() and pictureLabel() return null.
 */
#include "cart/OrderOptionNavigationPage.h"

#include "cart/OrderOptionRow.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"
#include "model/Project.h"
#include "util/Utilities.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

OrderOptionNavigationPage::OrderOptionNavigationPage(const PdfRenderInfo &info, Project *project,
                                                     QDialog *cartDialog, NavigationWidget *navigationWidget,
                                                     NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mProject(project), mCartDialog(cartDialog),
      mRenderInfo(info)
{
}

bool OrderOptionNavigationPage::showsBackButton() const
{
    return true;
}

QLabel *OrderOptionNavigationPage::makeLabel(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void OrderOptionNavigationPage::build(const QString &picturePath, const QString &optionText,
                                      const QString &headline, const QList<QLabel *> &descriptions,
                                      bool selectable)
{
    mPictureLabel = new QLabel(this);
    mPictureLabel->setObjectName(QStringLiteral("PdfAutomaticEnhancement"));
    mPictureLabel->setPixmap(loadPixmap(picturePath));

    mOptionRow = new OrderOptionRow(optionText, this);
    // The box belongs to the row; the pointer is kept so that derived pages can reach it directly.
    mCheckBox = mOptionRow->checkBox();
    // Qt passes the disabled state on to child widgets, so this one call blocks both the box and
    // its text.
    mOptionRow->setEnabled(selectable);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 41, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mPictureLabel, 0, Qt::AlignHCenter);
    layout->addWidget(makeLabel(headline, QStringLiteral("aeWidgetDescription")));
    // Wrapping is set here for the descriptions alone; the headline stays on one line unless its
    // text has breaks.
    for (QLabel *label : descriptions) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Takes the spare height, which holds the option row at the bottom.
    layout->addStretch(1);
    layout->addWidget(mOptionRow, 0, Qt::AlignBottom);
    pageLayout()->insertLayout(0, layout);

    toolBar()->cartButton()->hide();
    toolBar()->nextButton()->show();
    toolBar()->nextButton()->setText(tr("Next"));
}
