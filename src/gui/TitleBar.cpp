// Editor title bar: construction, page chooser and preview text.
#include "gui/TitleBar.h"

#include "gui/ComboBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/SecondaryButton.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Minimum width of the "Apply Effect" and "Cancel" buttons only; a longer translated text can
// still make them wider.
constexpr int kMinimumButtonWidth = 90;
constexpr int kChooserWidth = 100;
} // namespace

// Creates each control as a child of the bar, lays them out in one row, then brings preview state
// and page chooser to their starting values. The order matters: setPreviewActive and the chooser
// updates use the buttons, filler and chooser without null checks.
TitleBar::TitleBar(DrawingProjectWidget *host) : StyleAbleWidget(host)
{
    // Held in a QPointer, which turns null when the project is destroyed; the chooser methods
    // therefore fetch it anew and test it on each call.
    mProject = host ? host->project() : nullptr;
    setFixedHeight(kHeight);

    mOverviewButton = new HighlightArrowButton(HighlightArrowButton::Left, tr("Overview"), this);
    mOverviewButton->setToolTip(tr("show project in page overview"));
    mOverviewButton->setShortcut(QKeySequence(Qt::Key_Return));

    mApplyEffectButton = new HighlightButton(tr("Apply Effect"), this);
    mApplyEffectButton->setToolTip(tr("apply settings to image"));
    // The tool bar's apply-effect button carries the same object name, so a style rule on this
    // name covers both, and a findChild from a common ancestor can return either.
    mApplyEffectButton->setObjectName(QStringLiteral("toolBarApplyEffectButton"));
    mApplyEffectButton->setMinimumWidth(kMinimumButtonWidth);

    mNewProjectButton = new SecondaryButton(tr("New Project..."), this);
    mNewProjectButton->setObjectName(QStringLiteral("NewProjectButton"));

    mPreviewButton = new HighlightButton(tr("Preview Mode"), this);
    mPreviewButton->setObjectName(QStringLiteral("previewTextButton"));
    mPreviewButton->setToolTip(tr("Preview Mode on/off"));
    mPreviewButton->setShortcut(QKeySequence(Qt::Key_V));

    mCancelButton = new HighlightArrowButton(HighlightArrowButton::Left, tr("Cancel"), this);
    mCancelButton->setMinimumWidth(kMinimumButtonWidth);

    mPageChooser = new ComboBox(this);
    mPageChooser->setObjectName(QStringLiteral("pageChooseBox"));
    mPageChooser->setToolTip(tr("switch to page ..."));
    mPageChooser->setFixedWidth(kChooserWidth);

    mNextPageButton = new SvgImageButton(this);
    mNextPageButton->setObjectName(QStringLiteral("nextPageButton"));
    mNextPageButton->setToolTip(tr("Next page"));
    mNextPageButton->setShortcut(QKeySequence::MoveToNextPage);
    // Hidden explicitly, so showing the bar does not reveal it; while it is hidden its shortcut
    // does not fire either.
    mNextPageButton->hide();
    mPrevPageButton = new SvgImageButton(this);
    mPrevPageButton->setObjectName(QStringLiteral("prevPageButton"));
    mPrevPageButton->setToolTip(tr("Previous page"));
    mPrevPageButton->setShortcut(QKeySequence::MoveToPreviousPage);
    mPrevPageButton->hide();

    mLogo = new EmptyHelpWidget(this);
    mLogo->setObjectName(QStringLiteral("logoLabel"));

    mFiller = new TransparentWidget(this);
    auto *fillerLayout = new QHBoxLayout(mFiller);
    fillerLayout->setContentsMargins(0, 0, 0, 0);
    mFillerLabel = new QLabel(tr("View"), mFiller);
    mFillerLabel->setObjectName(QStringLiteral("fillerLabel"));
    fillerLayout->addWidget(mFillerLabel, 0, Qt::AlignHCenter);
    mFiller->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mOverviewButton, 0, Qt::AlignLeft);
    // The casts give the braced list a single element type, which the loop could not deduce from
    // different pointer types.
    for (QWidget *button : {static_cast<QWidget *>(mCancelButton), static_cast<QWidget *>(mNewProjectButton),
                            static_cast<QWidget *>(mPreviewButton)})
        layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Even with factor 0 this is an expanding spacer; it parts the left group from the right one.
    // Hidden widgets take no room in the row, so modes can swap controls without leaving gaps.
    layout->addStretch(0);
    layout->addWidget(mLogo, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(mPageChooser, 0, Qt::AlignRight);
    layout->addSpacing(5);
    for (QWidget *button : {static_cast<QWidget *>(mPrevPageButton), static_cast<QWidget *>(mNextPageButton),
                            static_cast<QWidget *>(mApplyEffectButton)})
        layout->addWidget(button, 0, Qt::AlignRight);
    layout->addWidget(mFiller, 0, Qt::AlignRight);

    setPreviewActive(false);
    // activated comes only from a user's choice, not from clear, addItem or setCurrentIndex, so
    // refilling the chooser never emits sheetChanged.
    connect(mPageChooser, qOverload<int>(&QComboBox::activated), this, &TitleBar::onSheetComboBoxChanged);
    if (Project *project = mProject.data()) {
        connect(project, &Project::pageNumberStringsChanged, this, &TitleBar::updateSheetComboBoxContent);
        connect(project, &Project::currentSheetChanged, this, &TitleBar::updateSheetComboBoxCurrentIndex);
    }
    // The project's signals report later changes only, so the first fill is done by hand.
    updateSheetComboBoxContent();
}

void TitleBar::setPreviewActive(bool active)
{
    if (active) {
        mPreviewButton->setText(tr("Back to Project"));
    } else {
        mFiller->hide();
        mPreviewButton->setText(tr("Preview Mode"));
    }
    // Qt does not re-evaluate style-sheet selectors when a dynamic property changes, hence the
    // repolish after it.
    mPreviewButton->setProperty("previewActive", active);
    repolish(mPreviewButton);
    // Changing a button's text makes Qt replace its shortcut with the text's mnemonic, here none,
    // so V has to be set again after setText.
    mPreviewButton->setShortcut(QKeySequence(Qt::Key_V));
}

void TitleBar::updateSheetComboBoxContent()
{
    mPageChooser->clear();
    if (Project *project = mProject.data()) {
        // A null sheet still gets an entry, with an empty name: entry k must stand for sheet k,
        // because onSheetComboBoxChanged looks the sheet up by position.
        for (Sheet *sheet : project->sheets())
            mPageChooser->addItem(sheet ? sheet->displayName() : QString(), QVariant());
    }
    // Needed after each refill, since adding the first item to an empty combo box selects it by
    // itself.
    updateSheetComboBoxCurrentIndex();
}

void TitleBar::updateSheetComboBoxCurrentIndex()
{
    Project *project = mProject.data();
    // With 4 entries and a current sheet at index 5 of a list that has just grown to 6, nothing is
    // selected; the refill then selects entry 5.
    const qsizetype index = project ? project->sheets().indexOf(project->currentSheet()) : -1;
    // An index beyond the entries (the list changed before the refill) selects nothing as well.
    mPageChooser->setCurrentIndex(index >= 0 && index < mPageChooser->count() ? int(index) : -1);
}

void TitleBar::onSheetComboBoxChanged(int index)
{
    Project *project = mProject.data();
    if (!project)
        return;
    // One local list serves both the range check and the lookup, so the two cannot disagree.
    const QList<Sheet *> sheets = project->sheets();
    if (index < 0 || index >= sheets.size())
        return;
    emit sheetChanged(sheets.at(index));
}
