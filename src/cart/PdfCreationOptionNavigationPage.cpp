/*
 * Builds a page with one question about the images and turns the answer into a render job. The
 * constructor only lays out the widgets; nothing is decided until onNextButtonClicked reads the
 * check box and asks for a confirmation. That method then fills a new job, chooses the page that
 * receives it and pushes this page onto the navigation stack. The project is held by a guarded
 * pointer, because it can go away while the page is open.
 */
#include "cart/PdfCreationOptionNavigationPage.h"

#include "cart/AdditionalOptionsNavigationPage.h"
#include "cart/OrderOptionRow.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/SharedProjectOptionNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/CheckBox.h"
#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"
#include "model/PdfRenderInfo.h"
#include "model/Project.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/Utilities.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

PdfCreationOptionNavigationPage::PdfCreationOptionNavigationPage(Project *project, QDialog *dialog,
                                                                 NavigationWidget *navigationWidget,
                                                                 NavigationPage *previous,
                                                                 bool showsBackButton)
    : WizardNavigationPage(navigationWidget, previous), mProject(project), mDialog(dialog),
      mShowsBackButton(showsBackButton)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(80);

    auto *description = new QLabel(tr("Your images will be automatically optimzed by data transfer."), this);
    description->setObjectName(QStringLiteral("aeWidgetDescription"));
    description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(description);
    layout->addSpacing(20);

    auto *pictures = new QHBoxLayout;
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->setSpacing(10);
    pictures->addStretch();
    for (const QString &path : {QStringLiteral(":/images/autoenhancement_2.png"),
                                QStringLiteral(":/images/autoenhancement_1.png")}) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("aeWidgetPicture"));
        picture->setPixmap(loadPixmap(path));
        // The stretch added before the loop already counts as one item, so only the second picture
        // gets the extra gap.
        if (pictures->count() > 1)
            pictures->addSpacing(10);
        pictures->addWidget(picture);
    }
    pictures->addStretch();
    layout->addLayout(pictures);
    layout->addSpacing(20);

    // The translated text is escaped before it goes into the rich-text label, so a "<" or "&" in a
    // translation is shown and not read as markup.
    const QString emphasis = QStringLiteral("<strong style=\"color: #FF6014;\">%1</strong>")
                                 .arg(tr("contrast and brightness will be adjusted by 12%").toHtmlEscaped());
    auto *subDescription = new QLabel(tr("Please disable optimization only when... %1.").arg(emphasis), this);
    subDescription->setObjectName(QStringLiteral("aeWidgetSubDescription"));
    subDescription->setTextFormat(Qt::RichText);
    subDescription->setWordWrap(true);
    subDescription->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(subDescription);
    layout->addStretch();

    mOptionRow = new OrderOptionRow(tr("I already optimzed my images. Please do not touch these."), this);
    mCheckBox = mOptionRow->checkBox();
    layout->addWidget(mOptionRow, 0, Qt::AlignBottom);
    layout->addSpacing(80);
    // Index 0 puts the content above whatever the page layout already holds.
    pageLayout()->insertLayout(0, layout);

    toolBar()->cartButton()->hide();
    toolBar()->nextButton()->show();
    toolBar()->nextButton()->setText(tr("Next"));
}

QString PdfCreationOptionNavigationPage::title() const
{
    return tr("Image Optimization");
}

bool PdfCreationOptionNavigationPage::showsBackButton() const
{
    return mShowsBackButton;
}

void PdfCreationOptionNavigationPage::onNextButtonClicked()
{
    // The box is an opt-out: checked means that the images stay as they are.
    const bool keepImages = mCheckBox->isChecked();
    const QString question = keepImages ? tr("Your Images will NOT be optimzed. Do you want to proceed?")
                                        : tr("Your Images will be optimzed. Do you want to proceed?");
    QMessageBox box(QMessageBox::Question, tr("Images"), question, QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes)
        return;
    // The box above runs its own event loop, during which the project can be deleted; the guarded
    // pointer is then null.
    if (!mProject) {
        qWarning() << "PdfCreationOptionNavigationPage::onNextButtonClicked: the project has gone";
        return;
    }

    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  keepImages ? QStringLiteral("DoNotAutoEnhancement")
                                                             : QStringLiteral("ChooseAutoEnhancement"),
                                                  QString(), -1);

    PdfRenderInfo info = makeOrderRenderInfo(mProject);
    // A checked box leaves both flags as makeOrderRenderInfo set them; an unchecked one sets the
    // two together.
    if (!keepImages) {
        info.optimizeImages = true;
        info.autoEnhancement = true;
    }
    NavigationPage *next = nullptr;
    // The order of the tests matters: a project that allows both a gift box and sharing goes to
    // the gift box page first. Each page gets the same job, and the PDF page follows directly only
    // when neither choice applies.
    if (mProject->isGiftBoxSelectable())
        next = new AdditionalOptionsNavigationPage(info, mProject, mDialog, navigationWidget(), this);
    else if (mProject->isSharedProjectSelectable())
        next = new SharedProjectOptionNavigationPage(info, mProject, mDialog, navigationWidget(), this);
    else
        next = new PdfCreationNavigationPage(info, mDialog, navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
    trackPageTime(QStringLiteral("SpendTimeAutoEnhancementChooser"));
}
