/*
 * Builds one of two variants of the page, chosen in the constructor by hasErrors(), and fills the
 * list with one container per issue. The next button either leaves the wizard or picks the page
 * that follows: enhancement options, shared project option or PDF creation. Rejecting the dialog
 * is the common exit for the return button, a clicked line and the next button of the error
 * variant. The issues are held as a copy, the project and the dialog through guarded pointers that
 * turn null when their objects are deleted.
 */
#include "cart/IssueNavigationPage.h"

#include "cart/IssueLabel.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/PdfCreationOptionNavigationPage.h"
#include "cart/SharedProjectOptionNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/ActionHandler.h"
#include "gui/BoldLabel.h"
#include "gui/CheckBox.h"
#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/HighlightContainerWidget.h"
#include "gui/ListWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SvgImageButton.h"
#include "model/Item.h"
#include "model/PdfRenderInfo.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 30;

// A disabled button serves as a picture that takes no clicks; the object name is all that tells
// the error icon from the warning icon.
QWidget *issueIcon(bool error, QWidget *parent)
{
    auto *icon = new SvgImageButton(parent);
    icon->setObjectName(error ? QStringLiteral("error_icon") : QStringLiteral("warning_icon"));
    icon->setEnabled(false);
    return icon;
}

BoldLabel *headerLabel(const QString &text, QWidget *parent)
{
    auto *label = new BoldLabel(parent);
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

IssueNavigationPage::IssueNavigationPage(const ProjectIssues &projectIssues, QDialog *cartDialog,
                                         NavigationWidget *navigationWidget, NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mProjectIssues(projectIssues),
      mProject(projectIssues.project()), mCartDialog(cartDialog)
{
    mListWidget = new ListWidget(this);
    mListWidget->setSelectionMode(QAbstractItemView::NoSelection);
    mListWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mListWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    WizardNavigationToolBar *bar = toolBar();
    if (mProjectIssues.hasErrors()) {
        auto *highlight = new QWidget(this);
        highlight->setObjectName(QStringLiteral("highlightWidget"));
        auto *row = new QHBoxLayout(highlight);
        row->setContentsMargins(10, 10, 10, 10);
        const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
        row->addWidget(issueIcon(true, highlight), 0, topLeft);
        row->addWidget(
            headerLabel(tr("Your project has Errors. A project with errors cant be ordered. Please go "
                           "back to your project and correct the errors."),
                        highlight),
            0, topLeft);
        row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row->addWidget(issueIcon(false, highlight), 0, topLeft);
        row->addWidget(
            headerLabel(tr("A Warning descripes some minor issues. They can be ignored if you want to."),
                        highlight),
            0, topLeft);
        row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pageLayout()->insertWidget(0, highlight);
        bar->nextButton()->setText(tr("Return to project"));
        bar->cartButton()->hide();
    } else {
        mCheckBox =
            new CheckBox(tr("I have checked the project for possible errors and i want to order it."));
        mCheckBox->setObjectName(QStringLiteral("agbCheckBox"));
        mConfirmBackground = new QWidget(this);
        mConfirmBackground->setObjectName(QStringLiteral("confirmBackground"));
        // The property starts in step with the unticked box; onCheckBoxChecked keeps the two equal
        // from then on.
        mConfirmBackground->setProperty("checked", false);
        auto *row = new QHBoxLayout(mConfirmBackground);
        row->setContentsMargins(10, 12, 10, 12);
        // The check box was made without a parent; adding it to this layout makes
        // mConfirmBackground its parent and thereby its owner.
        row->addWidget(mCheckBox, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        pageLayout()->insertWidget(0, mConfirmBackground);
        // Matches the unticked box. The toggled signal comes only with a change, so the starting
        // state has to be set by hand.
        bar->nextButton()->setEnabled(false);
        bar->nextButton()->setText(tr("Add to cart"));
        bar->cartButton()->setText(tr("Return to project"));
        // In this variant the next button leads forward, so the cart button takes over the way
        // back to the project.
        bar->cartButton()->show();
        connect(bar->cartButton(), &QAbstractButton::clicked, this,
                &IssueNavigationPage::onReturnToProjectClicked);
        connect(mCheckBox, &QAbstractButton::toggled, this, &IssueNavigationPage::onCheckBoxChecked);
    }

    pageLayout()->setSpacing(0);
    // Inserting at index 0 again puts the list above the highlight or confirmation box, which went
    // in at 0 earlier and moves down to 1.
    pageLayout()->insertWidget(0, mListWidget);
    fillList();
}

void IssueNavigationPage::fillList()
{
    for (const ProjectIssues::IssueInfo &issue : mProjectIssues.issues()) {
        QWidget *icon = issueIcon(issue.isError(), nullptr);
        auto *container = new HighlightContainerWidget(issue.title, nullptr, Qt::AlignLeft, icon);
        const bool several = issue.items.size() > 1;
        for (qsizetype n = 0; n < issue.items.size(); ++n) {
            const IssueItem &entry = issue.items.at(n);
            auto *label = new IssueLabel(entry, container);
            // Only issues with several lines become a striped table of equal rows: with three
            // entries, rows 0 and 2 are gray and row 1 is plain. A single entry gets no fixed
            // height, so a wrapped text can take the lines it needs.
            if (several) {
                label->setFixedHeight(kRowHeight);
                if (n % 2 == 0)
                    label->setObjectName(QStringLiteral("GrayBackground"));
            }
            if (entry.wordWrap)
                label->setWordWrap(true);
            container->addWidget(label);
            connect(label, &IssueLabel::issueClicked, this, &IssueNavigationPage::onIssueClicked);
        }
        // Without spacing the rows touch, and the stripes show no gaps between them.
        container->layout()->setSpacing(0);
        appendItemWidget(mListWidget, container);
    }
}

QString IssueNavigationPage::title() const
{
    return tr("Error report");
}

bool IssueNavigationPage::showsBackButton() const
{
    return false;
}

void IssueNavigationPage::onNextButtonClicked()
{
    if (mProjectIssues.hasErrors()) {
        onReturnToProjectClicked();
        return;
    }
    Project *project = mProject.data();
    // If the project was deleted while the page was open, both pointers are null, the two option
    // branches are skipped and the PDF creation page is chosen.
    const Product *product = project ? project->product() : nullptr;
    // Enhancement is tested first, so a project that offers it goes to that page even if it is
    // also selectable as a shared project. That page gets the project itself; the render job is
    // made here only for the other two.
    if (product && product->offersImageEnhancement()) {
        pushNewWidgetToNavigationStack(
            new PdfCreationOptionNavigationPage(project, mCartDialog, navigationWidget(), this, true), true);
        return;
    }
    const PdfRenderInfo info = makeOrderRenderInfo(project);
    NavigationPage *page = nullptr;
    if (project && project->isSharedProjectSelectable())
        page = new SharedProjectOptionNavigationPage(info, project, mCartDialog, navigationWidget(), this);
    else
        page = new PdfCreationNavigationPage(info, mCartDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(page, true);
}

void IssueNavigationPage::onReturnToProjectClicked()
{
    if (mCartDialog)
        mCartDialog->reject();
}

void IssueNavigationPage::onCheckBoxChecked()
{
    if (!mCheckBox || !mConfirmBackground)
        return;
    const bool checked = mCheckBox->isChecked();
    // The error test repeats the constructor's choice, so a tick alone can never enable ordering
    // for a project with errors.
    toolBar()->nextButton()->setEnabled(checked && !mProjectIssues.hasErrors());
    mConfirmBackground->setProperty("checked", checked);
    // A style sheet rule that depends on a dynamic property is not applied again when the property
    // changes; unpolishing and polishing makes the style evaluate it anew.
    mConfirmBackground->style()->unpolish(mConfirmBackground);
    mConfirmBackground->style()->polish(mConfirmBackground);
}

void IssueNavigationPage::onIssueClicked(IssueItem issueItem)
{
    // The entry's pointers are compared, never followed, until they are known to be still in the
    // project: a sheet or an item removed since the check is left out.
    Project *project = mProject.data();
    if (issueItem.sheet && project && project->sheets().contains(issueItem.sheet)) {
        if (ActionHandler *handler = DocumentManager::instance()->actionHandler()) {
            const QList<Item *> present = issueItem.sheet->itemsOfClass(QString());
            // The set makes each lookup cheap, while the loop over the entry keeps its order: if
            // the second of three items has been removed, the first and the third are selected.
            const QSet<const Item *> onSheet(present.cbegin(), present.cend());
            QList<QObject *> objects;
            for (Item *item : std::as_const(issueItem.items)) {
                if (onSheet.contains(item))
                    objects.append(item);
            }
            // The sheet is shown even if none of its items is left; the selection list is then
            // empty.
            handler->showSheetAndSelect(issueItem.sheet, objects);
        }
    }
    // Reached in every case, so a click on a line whose sheet is gone, or that has none, still
    // closes the wizard.
    onReturnToProjectClicked();
}
