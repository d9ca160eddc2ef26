// Editor tool bar: construction table, layout and the two project states.
#include "gui/ToolBar.h"

#include "gui/HighlightButton.h"
#include "gui/ToolBarAutoLayoutButton.h"
#include "gui/ToolBarButton.h"
#include "gui/ToolBarMenuButton.h"
#include "gui/WidgetStyles.h"
#include "gui/ZoomSlider.h"
#include "model/Product.h"
#include "model/Project.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

// Builds the controls of the editor's tool bar, places them, and maps project state onto some of
// them. Plain buttons come from makeButton, which also routes their clicks to onButtonClicked; the
// menu buttons, the Expert Mode switch and the apply-effect button are created directly. Two rows
// share one grid cell, so the apply-effect button can sit centred over the others. No project is
// stored: updateAdventButtons and updateExpertModeButton read the one passed in, so they must be
// called again whenever its product, view mode or automatic layout changes.
ToolBar::ToolBar(QWidget *parent) : StyleAbleWidget(parent)
{
    setFixedHeight(kHeight);

    mZoomSlider = new ZoomSlider(this);
    mZoomSlider->setZoomInToolTip(tr("zoom in on working plane"));
    mZoomSlider->setZoomOutToolTip(tr("zoom out from working plane"));

    mSaveButton = makeButton(tr("Save"), tr("save my project"), QStringLiteral("saveButton"));
    // The empty tool tip makes makeButton set none for undo and redo.
    mUndoButton = makeButton(tr("UndoToolBar"), QString(), QStringLiteral("undoButton"));
    mRedoButton = makeButton(tr("RedoToolBar"), QString(), QStringLiteral("redoButton"));

    mSheetAddButton = new ToolBarMenuButton(this);
    mSheetAddButton->setCaption(tr("Add Sheets"));
    mSheetAddButton->setToolTip(tr("Adds a new sheet"));
    mSheetAddButton->setObjectName(QStringLiteral("toolBarSheetAddButton"));

    mSheetRemoveButton = makeButton(tr("Remove Sheets"), tr("Removes the selected sheet"),
                                    QStringLiteral("toolBarSheetRemoveButton"));
    mTextBoxButton = makeButton(tr("New Text box"), tr("Adds a new textbox to the current page"),
                                QStringLiteral("toolBarTextBoxButton"));
    mImageBoxButton = makeButton(tr("New Image box"), tr("Adds a new imagebox to the current page"),
                                 QStringLiteral("toolBarImageBoxButton"));
    mLineBoxButton = makeButton(tr("New Line box"), tr("Adds a new linebox to the current page"),
                                QStringLiteral("toolBarLineBoxButton"));

    // The switch gets its state from updateExpertModeButton; nothing is connected to it here.
    mExpertModeButton = new ToolBarAutoLayoutButton(tr("Expert Mode"), this);
    mExpertModeButton->setToolTip(tr("is Expert Mode Active"));

    mEmbossingTextButton =
        makeButton(tr("Add embossed text"), tr("Adds a new Embossing textbox to the cover"),
                   QStringLiteral("toolBarEmbossingTextItemButton"));
    mEmbossingSpineButton =
        makeButton(tr("New Embossing Spine box"), tr("Adds a Embossing Spine textbox to the cover"),
                   QStringLiteral("toolBarEmbossingSpineTextItemButton"));

    mMagnetModeButton = new ToolBarMenuButton(this);
    mMagnetModeButton->setCaption(tr("Grid"));
    mMagnetModeButton->setToolTip(tr("Changes the Magnetic Mode for aligning a Box"));
    mMagnetModeButton->setObjectName(QStringLiteral("toolBarMagnetModeButton"));
    mMagnetModeButton->setShortcut(QKeySequence(Qt::Key_R));

    mAdventPosterButton = makeButton(tr("Only Poster"), tr("Set Advent Calendar View Mode Poster"),
                                     QStringLiteral("toolBarAdventPosterButton"));
    mAdventNormalButton = makeButton(tr("Normal"), tr("Set Advent Calendar View Mode Normal"),
                                     QStringLiteral("toolBarAdventNormalButton"));
    mAdventNumbersButton = makeButton(tr("With Numbers"), tr("Set Advent Calendar View Mode numbers"),
                                      QStringLiteral("toolBarAdventNumbersButton"));
    // The numbers follow the list: poster 0, normal 1, numbers 2. updateAdventButtons compares the
    // project's mode with positions in an array of the same order, so both lists must change
    // together.
    int mode = 0;
    for (ToolBarButton *button : {mAdventPosterButton, mAdventNormalButton, mAdventNumbersButton}) {
        button->setProperty("data", mode++);
        // Needed for setChecked to have an effect. No button group is set up here;
        // updateAdventButtons is what brings all three in line with the mode.
        button->setCheckable(true);
    }

    // Created after the other controls, so it is stacked above them where the two rows overlap.
    mApplyEffectButton = new HighlightButton(tr("Apply Effect"), this);
    mApplyEffectButton->setObjectName(QStringLiteral("toolBarApplyEffectButton"));

    // Has no parent yet; the grid takes ownership of both rows in addLayout.
    auto *mainRow = new QHBoxLayout;
    mainRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *left : {static_cast<QWidget *>(mZoomSlider), static_cast<QWidget *>(mSaveButton),
                          static_cast<QWidget *>(mUndoButton), static_cast<QWidget *>(mRedoButton)})
        mainRow->addWidget(left, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The only item with a stretch factor, so it takes the spare width and pushes the second group
    // to the right edge.
    mainRow->addStretch(1);
    for (QWidget *right :
         {static_cast<QWidget *>(mSheetAddButton), static_cast<QWidget *>(mSheetRemoveButton),
          static_cast<QWidget *>(mEmbossingTextButton), static_cast<QWidget *>(mEmbossingSpineButton),
          static_cast<QWidget *>(mLineBoxButton), static_cast<QWidget *>(mTextBoxButton),
          static_cast<QWidget *>(mImageBoxButton), static_cast<QWidget *>(mAdventPosterButton),
          static_cast<QWidget *>(mAdventNormalButton), static_cast<QWidget *>(mAdventNumbersButton),
          static_cast<QWidget *>(mMagnetModeButton)})
        mainRow->addWidget(right, 0, Qt::AlignRight | Qt::AlignVCenter);
    mainRow->addWidget(mExpertModeButton, 0, Qt::AlignRight);

    auto *centredRow = new QHBoxLayout;
    centredRow->setContentsMargins(0, 0, 0, 0);
    centredRow->addWidget(mApplyEffectButton, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(centredRow, 0, 0, 1, 1);
    // Same cell as centredRow on purpose: each row gets the full width, so the centred button does
    // not shift when controls in this row are shown or hidden.
    grid->addLayout(mainRow, 0, 0, 1, 1);
}

ToolBarButton *ToolBar::makeButton(const QString &caption, const QString &toolTip, const QString &objectName)
{
    auto *button = new ToolBarButton(this);
    button->setFlat(true);
    // A click leaves the keyboard focus where it was, for example in a text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // Connected before the button is handed out, so with direct connections this repaint runs
    // ahead of any handler added later to the same click.
    connect(button, &QAbstractButton::clicked, this, &ToolBar::onButtonClicked);
    button->setCaption(caption);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setObjectName(objectName);
    return button;
}

void ToolBar::setCustomHeight(int height)
{
    // A fixed height makes the surrounding layout follow each animation step, where a plain resize
    // would be undone by it. Values below zero, as an overshooting easing curve can give, become
    // 0: -3 sets 0.
    setFixedHeight(std::max(0, height));
}

void ToolBar::onButtonClicked()
{
    // repaint draws immediately, whereas update would wait for the event loop and show the new
    // state only after a slow click handler had finished.
    repaint();
}

void ToolBar::updateAdventButtons(Project *project)
{
    // The position in this array is the display mode the button stands for.
    ToolBarButton *buttons[] = {mAdventPosterButton, mAdventNormalButton, mAdventNumbersButton};
    Product *product = project ? project->product() : nullptr;
    if (!product || !product->isAdventCalendar()) {
        for (ToolBarButton *button : buttons)
            button->hide();
        return;
    }
    const int mode = project->adventDisplayMode();
    for (int k = 0; k < 3; ++k) {
        ToolBarButton *button = buttons[k];
        button->show();
        // Mode 1 checks the second button and unchecks the others; a mode outside 0 to 2 unchecks
        // all three. A changed state emits toggled, which passes it on to the button's parts, but
        // not clicked, so onButtonClicked does not run.
        button->setChecked(mode == k);
        button->setProperty("isChecked", mode == k ? QStringLiteral("yes") : QStringLiteral("no"));
        // The sheet's rules on the button's parts follow its property too.
        repolish(button);
        // Repolished separately because rules that select these children through the parent's
        // "isChecked" property must be matched again for the children themselves.
        repolish(button->imageButton());
        repolish(button->captionLabel());
    }
}

void ToolBar::updateExpertModeButton(Project *project)
{
    if (!project || !project->product())
        return;
    // The switch shows the opposite of the project's flag: automatic layout on means unchecked.
    mExpertModeButton->setChecked(!project->autoLayoutActive());
}

void ToolBar::resizeEvent(QResizeEvent *event)
{
    // The grid layout repositions the controls by itself, so nothing is moved here.
    QWidget::resizeEvent(event);
}
