/*
 * Fills the inherited option page with the gift box texts and picture, then creates the page that
 * follows it. The customer's choice travels in a copy of the render info that goes into the next
 * page's constructor, and nothing is written back to this page.
 */
#include "cart/AdditionalOptionsNavigationPage.h"

#include "cart/PdfCreationNavigationPage.h"
#include "cart/SharedProjectOptionNavigationPage.h"
#include "gui/CheckBox.h"
#include "model/Project.h"

#include <QDialog>
#include <QLabel>

AdditionalOptionsNavigationPage::AdditionalOptionsNavigationPage(const PdfRenderInfo &info, Project *project,
                                                                 QDialog *cartDialog,
                                                                 NavigationWidget *navigationWidget,
                                                                 NavigationPage *context)
    : OrderOptionNavigationPage(info, project, cartDialog, navigationWidget, context)
{
    const QList<QLabel *> descriptions{
        makeLabel(tr("Die exklusive Geschenkverpackung zum Fotobuch."),
                  QStringLiteral("aeWidgetSubDescription")),
        makeLabel(tr("Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x "
                     "306 x 35 mm."),
                  QStringLiteral("aeWidgetSubDescriptionNewLine")),
        makeLabel(tr("Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box."),
                  QStringLiteral("aeWidgetSubDescriptionNewLine"))};
    // Without a project the last argument is false, so the null test must stay in front of the
    // call.
    build(QStringLiteral(":/images/giftbox.jpg"), tr("Yes I want a giftbox."), tr("So you want a giftbox ?"),
          descriptions, project && project->isGiftBoxSelectable());
}

QString AdditionalOptionsNavigationPage::title() const
{
    return tr("Giftbox");
}

void AdditionalOptionsNavigationPage::onNextButtonClicked()
{
    // Working on a copy keeps mRenderInfo as it came in: ticking the box, returning and unticking
    // it does not leave the flag set by the earlier click.
    PdfRenderInfo next = mRenderInfo;
    if (mCheckBox->isChecked())
        next.giftBox = true;
    NavigationPage *page = nullptr;
    // A null project also leads to the PDF page, which takes no project.
    if (mProject && mProject->isSharedProjectSelectable())
        page = new SharedProjectOptionNavigationPage(next, mProject, mCartDialog, navigationWidget(), this);
    else
        page = new PdfCreationNavigationPage(next, mCartDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(page, true);
}
