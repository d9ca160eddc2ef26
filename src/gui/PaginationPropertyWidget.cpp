// The pagination panel: layout, the change record from the controls, its application and the
// refresh from the selected pages.
#include "gui/PaginationPropertyWidget.h"

#include "gui/AlignmentToolButton.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/GuiHelpers.h"
#include "gui/PaginationPicker.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SpinBox.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/Pagination.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/BuiltInFonts.h"
#include "util/TextDocumentFunctions.h"
#include "util/Utilities.h"

#include <QButtonGroup>
#include <QFont>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Builds the controls once and then carries values in two directions between them and the model.
// Towards the screen, updateFromSelection stores the selected pages and refresh shows the record
// that selectionSummary makes of them. Towards the model, a control's signal reaches
// onControlValueChanged, which fills a PaginationChange for that control and hands it to
// applyChange. Both refresh and applyChange run with the panel marked as updating, so the signals
// and notifications they cause end at the isUpdating checks instead of looping. In a change the
// has flags mark values to write; in a summary they mark page values that are mixed or not
// available.
constexpr int kRowIndent = 24;

bool isCoverType(int type)
{
    return type == Sheet::Cover || type == Sheet::BackCover;
}

// Pages that carry no left number: covers and the first page; no right number: covers and the
// last page.
bool lacksLeftNumber(const Sheet *sheet)
{
    return isCoverType(sheet->type()) || sheet->type() == Sheet::FirstPage;
}

bool lacksRightNumber(const Sheet *sheet)
{
    return isCoverType(sheet->type()) || sheet->type() == Sheet::LastPage;
}

// Zero spacing joins the buttons into one strip. The row has no parent until the caller hands it
// to a layout or widget.
QHBoxLayout *buttonRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

// The pages that carry numbers, which the range boxes count: the first sheet never does (a
// cover of no pages, or a wire-bound book's outer sheet of two).
int numberedPageCount(const Project &project)
{
    // On an empty or one-sheet list mid(1) gives an empty list, so a project with nothing after
    // its first sheet is counted from no sheets at all.
    return Project::pageCount(project.sheets().mid(1));
}

} // namespace

// The controls are made without a parent and get one when buildLayout places them. The style group
// must be filled before that call, because buildLayout reads its buttons from the group. No
// control signal is connected to the panel here; connectSignals does that.
PaginationPropertyWidget::PaginationPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Pagination"), this);
    mSection->setCollapsible(false);
    setContainer(mSection);

    mActiveSwitch = new SwitchCheckBox(withoutTrailingColon(tr("Active:")));
    mActiveSwitch->setToolTip(tr("add page numbers"));

    mPicker = new PaginationPicker;

    mFontFamilyBox = new FontFamilyComboBox;
    // A box that is not editable yields no free text, and with Qt::NoFocus a click on it does not
    // move the keyboard focus.
    mFontFamilyBox->setEditable(false);
    mFontFamilyBox->setFocusPolicy(Qt::NoFocus);
    mFontSizeBox = new FontSizeComboBox;

    mRightColorPicker = new ColorPicker;
    mLeftColorPicker = new ColorPicker;

    mBoldButton = new AlignmentToolButton;
    mBoldButton->setObjectName(QStringLiteral("boldButton"));
    mBoldButton->setShortcut(QKeySequence::Bold);
    mItalicButton = new AlignmentToolButton;
    mItalicButton->setObjectName(QStringLiteral("italicButton"));
    mItalicButton->setShortcut(QKeySequence::Italic);
    mFormatGroup = new QButtonGroup(this);
    // Bold and italic are independent, so both may be checked at once.
    mFormatGroup->setExclusive(false);
    int formatId = 0;
    for (AlignmentToolButton *button : {mBoldButton, mItalicButton}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        mFormatGroup->addButton(button, formatId++);
    }

    mStyleGroup = new QButtonGroup(this);
    mStyleGroup->setExclusive(true);
    // The index in this list becomes the button id, and that id is what is stored as the
    // pagination type: "[1]" has id 2. Reordering the texts would change the meaning of stored
    // values.
    const QStringList styleTexts = {QStringLiteral("1"), QStringLiteral("-1-"), QStringLiteral("[1]")};
    for (int id = 0; id < styleTexts.size(); ++id) {
        auto *button = new AlignmentToolButton;
        button->setObjectName(QStringLiteral("AlignmentToolButtonText"));
        button->setText(styleTexts.at(id));
        button->setFocusPolicy(Qt::NoFocus);
        mStyleGroup->addButton(button, id);
    }

    mRightCheckBox = new CheckBox(withoutTrailingColon(tr("Show Right Pagination:")));
    mLeftCheckBox = new CheckBox(withoutTrailingColon(tr("Show Left Pagination:")));

    // The range boxes count pages from 1, while the model holds offsets from the two ends of the
    // numbered pages, where 0 means nothing is left out.
    mStartBox = new SpinBox;
    mStartBox->setMinimum(1);
    mEndBox = new SpinBox;
    mEndBox->setMinimum(1);

    buildLayout();
}

PaginationPropertyWidget::~PaginationPropertyWidget() = default;

// Position, font, format and style share mSettingsBox and the range boxes share mRangeBox, so each
// block can be hidden with one call while page numbers are off. The left and right rows stay
// separate widgets because their visibility also depends on which pages are selected.
void PaginationPropertyWidget::buildLayout()
{
    mSection->addWrappedWidget(mActiveSwitch);

    mSettingsBox = new TransparentWidget;
    QVBoxLayout *settings = NonHideAbleSideBarContainerWidget::createVBoxLayout();
    mSettingsBox->setLayout(settings);
    settings->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(mSettingsBox, tr("Position"), mPicker));

    QHBoxLayout *fontRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    fontRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(mSettingsBox, tr("Font:"), mFontFamilyBox));
    fontRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(mSettingsBox, tr("Size:"), mFontSizeBox));
    settings->addLayout(fontRow);

    QHBoxLayout *formatRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    QHBoxLayout *formatButtons = buttonRow();
    formatButtons->addWidget(mBoldButton);
    formatButtons->addWidget(mItalicButton);
    formatButtons->addStretch();
    formatRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledLayout(mSettingsBox, tr("Format:"), formatButtons));
    QHBoxLayout *styleButtons = buttonRow();
    // The group returns its buttons in the order they were added, so the strip follows the ids 0,
    // 1, 2.
    for (QAbstractButton *button : mStyleGroup->buttons())
        styleButtons->addWidget(button);
    styleButtons->addStretch();
    formatRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledLayout(mSettingsBox, tr("Style:"), styleButtons));
    settings->addLayout(formatRow);
    mSection->addWidget(mSettingsBox);

    // Puts one picker and its check box into a row and returns the widget that holds them, which
    // is what refresh and applyChange show or hide. The check box has the stretch, so the picker
    // keeps its own width.
    auto sideRow = [this](ColorPicker *picker, CheckBox *checkBox) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(kRowIndent, 0, 0, 0);
        row->addWidget(picker, 0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(checkBox, 1, Qt::AlignLeft | Qt::AlignVCenter);
        return mSection->addLayoutWidget(row);
    };
    mLeftRow = sideRow(mLeftColorPicker, mLeftCheckBox);
    mRightRow = sideRow(mRightColorPicker, mRightCheckBox);

    mRangeBox = new TransparentWidget;
    QHBoxLayout *range = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    range->setContentsMargins(kRowIndent, 0, 0, 0);
    mRangeBox->setLayout(range);
    range->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(mRangeBox, tr("Start Page:"), mStartBox));
    range->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(mRangeBox, tr("End Page:"), mEndBox));
    mSection->addWidget(mRangeBox);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

// toggled and valueChanged also fire when code sets a value, so refresh depends on the isUpdating
// check in the slot. The bold, italic and style buttons are connected through clicked instead,
// which setChecked and setDown do not emit; the slot can therefore uncheck bold or italic itself
// without being entered again.
void PaginationPropertyWidget::connectSignals()
{
    connect(mActiveSwitch, &QCheckBox::toggled, this, &PaginationPropertyWidget::onControlValueChanged);
    connect(mPicker, &PaginationPicker::positionChanged, this,
            &PaginationPropertyWidget::onControlValueChanged);
    connect(mFontSizeBox, &FontSizeComboBox::fontSizeChanged, this,
            &PaginationPropertyWidget::onControlValueChanged);
    connect(mFontFamilyBox, &FontFamilyComboBox::fontFamilyChanged, this,
            &PaginationPropertyWidget::onControlValueChanged);
    connect(mRightColorPicker, &ColorPicker::colorChanged, this,
            &PaginationPropertyWidget::onControlValueChanged);
    connect(mLeftColorPicker, &ColorPicker::colorChanged, this,
            &PaginationPropertyWidget::onControlValueChanged);
    connect(mBoldButton, &QAbstractButton::clicked, this, &PaginationPropertyWidget::onControlValueChanged);
    connect(mItalicButton, &QAbstractButton::clicked, this, &PaginationPropertyWidget::onControlValueChanged);
    for (QAbstractButton *button : mStyleGroup->buttons())
        connect(button, &QAbstractButton::clicked, this, &PaginationPropertyWidget::onControlValueChanged);
    connect(mRightCheckBox, &QCheckBox::toggled, this, &PaginationPropertyWidget::onControlValueChanged);
    connect(mLeftCheckBox, &QCheckBox::toggled, this, &PaginationPropertyWidget::onControlValueChanged);
    connect(mStartBox, &QSpinBox::valueChanged, this, &PaginationPropertyWidget::onControlValueChanged);
    connect(mEndBox, &QSpinBox::valueChanged, this, &PaginationPropertyWidget::onControlValueChanged);
    PropertyWidget::connectSignals();
}

// Without an editor the previous page list is kept and nothing is redrawn. With one, the list is
// replaced even by an empty selection, after which refresh returns early and the controls keep
// their last values.
void PaginationPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    if (!editorWidget())
        return;
    mPages.clear();
    for (Sheet *sheet : state.selection.sheets())
        mPages.append(QPointer<Sheet>(sheet));
    refresh();
}

// A QPointer reads as null once its sheet is destroyed. Such entries are skipped but stay in
// mPages, so the result can be shorter than the stored list, or empty.
QList<Sheet *> PaginationPropertyWidget::livePages() const
{
    QList<Sheet *> pages;
    for (const QPointer<Sheet> &page : mPages) {
        if (page)
            pages.append(page.data());
    }
    return pages;
}

Project *PaginationPropertyWidget::editedProject() const
{
    DrawingProjectWidget *editor = editorWidget();
    return editor ? editor->project() : nullptr;
}

// Null without an editor, a project or a pagination. A result that is not null therefore also
// proves that editedProject has a project, which the callers rely on when they test only the
// pagination.
Pagination *PaginationPropertyWidget::editedPagination() const
{
    Project *project = editedProject();
    return project ? project->pagination() : nullptr;
}

// The project-wide values come from the pagination of the first live page's project. Colours and
// visibility are taken from the first page, and the other pages are only compared with it.
PaginationChange PaginationPropertyWidget::selectionSummary() const
{
    PaginationChange summary;
    const QList<Sheet *> pages = livePages();
    if (pages.isEmpty())
        return summary;
    const Sheet *first = pages.constFirst();
    const Project *project = first->project();
    const Pagination *pagination = project ? project->pagination() : nullptr;
    if (!pagination)
        return summary;

    summary.active = pagination->active();
    summary.position = pagination->position();
    summary.paginationType = pagination->paginationType();
    const QTextCharFormat format = pagination->format();
    // Only the exact weight QFont::Bold counts; a demi-bold or black format is reported as not
    // bold.
    summary.bold = format.fontWeight() == QFont::Bold;
    summary.italic = format.fontItalic();
    summary.fontFamily = firstFontFamily(format);
    summary.fontSize = format.fontPointSize();
    summary.startOffset = pagination->startOffset();
    summary.endOffset = pagination->endOffset();
    summary.leftColor = first->leftPaginationColor();
    summary.rightColor = first->rightPaginationColor();
    summary.leftVisible = first->leftPaginationVisible();
    summary.rightVisible = first->rightPaginationVisible();

    // Here the flags mean: mixed, or not available.
    for (const Sheet *page : pages) {
        if (lacksLeftNumber(page) || page->leftPaginationVisible() != summary.leftVisible)
            summary.hasLeftVisible = true;
        if (lacksRightNumber(page) || page->rightPaginationVisible() != summary.rightVisible)
            summary.hasRightVisible = true;
        if (page->leftPaginationColor() != summary.leftColor)
            summary.hasLeftColor = true;
        if (page->rightPaginationColor() != summary.rightColor)
            summary.hasRightColor = true;
    }
    // Availability depends on the family alone, so a format can be bold while its family offers no
    // bold style; refresh combines the two.
    summary.boldAvailable = hasFontStyle(summary.fontFamily, FontStyle::Bold);
    summary.italicAvailable = hasFontStyle(summary.fontFamily, FontStyle::Italic);
    return summary;
}

void PaginationPropertyWidget::refresh()
{
    if (livePages().isEmpty() || !livePages().constFirst()->project() ||
        !livePages().constFirst()->project()->pagination())
        return;
    // Nearly every setter below can emit a change signal. The guard keeps onControlValueChanged
    // from taking these values for user input and writing them back to the model.
    runGuarded([this] {
        const PaginationChange summary = selectionSummary();
        const Project *project = livePages().constFirst()->project();
        const int pageCount = numberedPageCount(*project);

        mActiveSwitch->setChecked(summary.active);
        mSettingsBox->setVisible(summary.active);
        mRangeBox->setVisible(summary.active);

        mPicker->setPosition(summary.position);
        mFontFamilyBox->setFontFamily(summary.fontFamily);
        mFontSizeBox->setFontSize(summary.fontSize);

        mBoldButton->setEnabled(summary.boldAvailable);
        // A style the family lacks is shown disabled and unchecked even when the format asks for
        // it. Only the button changes here, not the model.
        mBoldButton->setChecked(summary.boldAvailable && summary.bold);
        mItalicButton->setEnabled(summary.italicAvailable);
        mItalicButton->setChecked(summary.italicAvailable && summary.italic);

        updateStyleButtons(summary.paginationType);

        // The maximum before the value, and never below the minimum.
        mStartBox->setMaximum(std::max(mStartBox->minimum(), pageCount - 1));
        // With 20 numbered pages, a start offset of 0 and an end offset of 2, the start box runs
        // from 1 to 19 and shows 1, and the end box runs to 20 and shows 18. QSpinBox clamps a
        // value to its current range, so a maximum left over from a shorter project would cut the
        // number.
        mStartBox->setValue(summary.startOffset + 1);
        mEndBox->setMaximum(std::max(mEndBox->minimum(), pageCount));
        mEndBox->setValue(pageCount - summary.endOffset);

        // The summary's flags are inverted here: set means the selection has no single visibility
        // to show, so that side counts as unavailable and its row is hidden further down.
        const bool rightAvailable = !summary.hasRightVisible;
        const bool leftAvailable = !summary.hasLeftVisible;
        mRightCheckBox->setChecked(rightAvailable && summary.rightVisible);
        mLeftCheckBox->setChecked(leftAvailable && summary.leftVisible);
        // Transparent stands for differing colours, since the picker can show only one.
        mRightColorPicker->setColor(summary.hasRightColor ? QColor(Qt::transparent) : summary.rightColor);
        mLeftColorPicker->setColor(summary.hasLeftColor ? QColor(Qt::transparent) : summary.leftColor);

        // Row and check box are switched together, and a side appears only when numbering is on
        // and the whole selection can carry that number with one common visibility.
        const bool showRight = summary.active && rightAvailable;
        const bool showLeft = summary.active && leftAvailable;
        mRightRow->setVisible(showRight);
        mRightCheckBox->setVisible(showRight);
        mLeftRow->setVisible(showLeft);
        mLeftCheckBox->setVisible(showLeft);
        triggerAnimation();
    });
}

// The current style is shown by holding its button down, not by a checked state. All buttons are
// released first, so a type without a matching id leaves none pressed.
void PaginationPropertyWidget::updateStyleButtons(int paginationType)
{
    for (QAbstractButton *button : mStyleGroup->buttons())
        button->setDown(false);
    if (QAbstractButton *button = mStyleGroup->button(paginationType))
        button->setDown(true);
}

// One slot serves all controls and tells them apart by sender(), so it works only when called
// through a signal. In a direct call sender() is null, no branch matches and nothing is applied.
void PaginationPropertyWidget::onControlValueChanged()
{
    if (isUpdating())
        return;
    Project *project = editedProject();
    Pagination *pagination = editedPagination();
    if (!pagination)
        return;
    // A project whose sheets add up to no pages has nothing to number, so the change is dropped.
    if (Project::pageCount(project->sheets()) <= 0)
        return;

    // applyChange writes active without a has flag, so it must start from the current value;
    // otherwise changing a font would also switch the numbering. The other fields are written only
    // when their flag is set below.
    PaginationChange change;
    change.active = pagination->active();
    QObject *control = sender();
    if (control == mActiveSwitch) {
        change.active = mActiveSwitch->isChecked();
        // The blocks follow the switch at once. For the two side rows this is only a first step:
        // applyChange then hides the side whose number the first selected page cannot carry.
        mSettingsBox->setVisible(change.active);
        mRangeBox->setVisible(change.active);
        mLeftRow->setVisible(change.active);
        mRightRow->setVisible(change.active);
        GoogleAnalyticsManager::instance()->sendEvent(
            AnalyticsCategory::SideBar, QStringLiteral("PaginationActiveChanged"),
            change.active ? QStringLiteral("Active") : QStringLiteral("Inactive"), -1);
    } else if (control == mPicker) {
        change.hasPosition = true;
        change.position = mPicker->position();
    } else if (control == mFontFamilyBox) {
        const QString family = mFontFamilyBox->fontFamily();
        // An empty family sets no flag, and the record then changes nothing in the model.
        if (!family.isEmpty()) {
            change.hasFontFamily = true;
            change.fontFamily = family;
            const bool boldAvailable = hasFontStyle(family, FontStyle::Bold);
            const bool italicAvailable = hasFontStyle(family, FontStyle::Italic);
            // When the new family has no bold, a checked bold button is cleared and the change
            // carries bold off along with the family, so format and button agree. Italic is
            // treated the same way. A style that was not checked needs no write, only the enabled
            // state.
            if (!boldAvailable && mBoldButton->isChecked()) {
                mBoldButton->setChecked(false);
                change.hasBold = true;
                change.bold = false;
            }
            mBoldButton->setEnabled(boldAvailable);
            if (!italicAvailable && mItalicButton->isChecked()) {
                mItalicButton->setChecked(false);
                change.hasItalic = true;
                change.italic = false;
            }
            mItalicButton->setEnabled(italicAvailable);
        }
    } else if (control == mFontSizeBox) {
        const double size = mFontSizeBox->fontSize();
        // Zero or negative sizes are not passed on.
        if (size > 0) {
            change.hasFontSize = true;
            change.fontSize = size;
        }
    } else if (control == mRightColorPicker) {
        change.hasRightColor = true;
        change.rightColor = mRightColorPicker->color();
    } else if (control == mLeftColorPicker) {
        change.hasLeftColor = true;
        change.leftColor = mLeftColorPicker->color();
    } else if (control == mBoldButton) {
        change.hasBold = true;
        change.bold = mBoldButton->isChecked();
    } else if (control == mItalicButton) {
        change.hasItalic = true;
        change.italic = mItalicButton->isChecked();
    } else if (auto *button = qobject_cast<QAbstractButton *>(control);
               button && mStyleGroup->id(button) >= 0) {
        // The id is the stored type. QButtonGroup::id gives -1 for a button outside the group,
        // which lets the two check boxes, also abstract buttons, pass this branch and reach their
        // own.
        change.hasPaginationType = true;
        change.paginationType = mStyleGroup->id(button);
    } else if (control == mRightCheckBox) {
        change.hasRightVisible = true;
        change.rightVisible = mRightCheckBox->isChecked();
    } else if (control == mLeftCheckBox) {
        change.hasLeftVisible = true;
        change.leftVisible = mLeftCheckBox->isChecked();
    } else if (control == mStartBox) {
        change.hasStartOffset = true;
        // The reverse of refresh: page 1 in the box is offset 0, page 3 is offset 2.
        change.startOffset = mStartBox->value() - 1;
    } else if (control == mEndBox) {
        change.hasEndOffset = true;
        // The distance from the last numbered page: with 20 such pages, 18 in the box gives 2 and
        // 20 gives 0. It must use the same count as refresh, or the box would show another page
        // after the next refresh.
        change.endOffset = std::abs(mEndBox->value() - numberedPageCount(*project));
    } else {
        return;
    }
    applyChange(change);
}

// Writes the project-wide values first, then the values kept per page. The first group takes
// effect before the colour question is asked, so declining the question does not take it back.
void PaginationPropertyWidget::applyChange(const PaginationChange &change)
{
    // Stays in force until the method returns, including the early returns, so notifications from
    // the setters do not start a refresh halfway through the change.
    UpdatingGuard guard(this);
    const QList<Sheet *> pages = livePages();
    Project *project = editedProject();
    Pagination *pagination = editedPagination();
    if (pages.isEmpty() || !pagination)
        return;
    const Sheet *first = pages.constFirst();

    // This comparison has to come before setActive, after which the two values would no longer
    // differ. Refresh is held back by the guard, so the rows are set here, judged by the first
    // page alone.
    if (change.active != pagination->active()) {
        const bool showRight = change.active && !lacksRightNumber(first);
        const bool showLeft = change.active && !lacksLeftNumber(first);
        mRightRow->setVisible(showRight);
        mRightCheckBox->setVisible(showRight);
        mLeftRow->setVisible(showLeft);
        mLeftCheckBox->setVisible(showLeft);
    }

    pagination->setActive(change.active);
    if (change.hasBold)
        pagination->setBold(change.bold);
    if (change.hasItalic)
        pagination->setItalic(change.italic);
    if (change.hasEndOffset)
        pagination->setEndOffset(change.endOffset);
    if (change.hasFontFamily)
        pagination->setFontFamily(change.fontFamily);
    if (change.hasFontSize)
        pagination->setFontSize(change.fontSize);
    if (change.hasPosition)
        pagination->setPosition(change.position);
    if (change.hasPaginationType) {
        pagination->setPaginationType(change.paginationType);
        // A clicked button comes up again on release, so the stored type is pressed anew, even
        // when the click was on the style already in use.
        updateStyleButtons(pagination->paginationType());
    }
    if (change.hasStartOffset)
        pagination->setStartOffset(change.startOffset);

    const bool colorChange = change.hasRightColor || change.hasLeftColor;
    bool wholeProject = false;
    // Only a colour change on a single selected page raises the question. With several pages
    // selected the colour goes to exactly those pages, and visibility never goes beyond the
    // selection.
    if (pages.size() == 1 && colorChange) {
        if (!askPageOrProject(editorWidget(), &wholeProject, tr("Apply Pagination Color"),
                              tr("Where do you want to apply the pagination color?"))) {
            // The page may have gone while the question was open.
            const Sheet *page = mPages.value(0).data();
            // The picker already shows the declined colour, so it is set back to the page's stored
            // one, or to transparent if the page is gone. The guard is still active, so this does
            // not count as a new change.
            if (!change.hasRightColor)
                mLeftColorPicker->setColor(page ? page->leftPaginationColor() : QColor(Qt::transparent));
            else
                mRightColorPicker->setColor(page ? page->rightPaginationColor() : QColor(Qt::transparent));
            return;
        }
    }

    // The text names the undo step. Changes that concern only the pagination leave through the
    // last branch, so no macro is opened for them.
    QString text;
    if (change.hasRightColor || change.hasRightVisible)
        text = tr("Right pagination color changed");
    else if (change.hasLeftColor || change.hasLeftVisible)
        text = tr("Left pagination color changed");
    else
        return;

    // Pages deleted while the question was open are left out.
    const QList<Sheet *> targets = wholeProject ? project->sheets() : livePages();
    // The macro gathers the setters of all target pages, so a colour applied to ten pages is one
    // step and not ten. Nothing between begin and end returns early, which keeps the pair
    // balanced.
    project->beginMacro(text);
    for (Sheet *page : targets) {
        if (change.hasRightColor)
            page->setRightPaginationColor(change.rightColor);
        if (change.hasRightVisible)
            page->setRightPaginationVisible(change.rightVisible);
        if (change.hasLeftColor)
            page->setLeftPaginationColor(change.leftColor);
        if (change.hasLeftVisible)
            page->setLeftPaginationVisible(change.leftVisible);
    }
    project->endMacro();
    triggerAnimation();
}

// Brings changes made outside this panel onto the controls. The panel's own writes arrive while it
// is updating and are ignored.
void PaginationPropertyWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                   QVariant, QVariant)
{
    if (isUpdating())
        return;
    // The page keys are accepted from whichever object reports them, without a test for the
    // selection; refresh reads the selected pages again anyway.
    const bool pageKey = propertyKey == PropertyKey::rightPaginationColor ||
                         propertyKey == PropertyKey::leftPaginationColor ||
                         propertyKey == PropertyKey::rightPaginationVisible ||
                         propertyKey == PropertyKey::leftPaginationVisible;
    bool paginationKey = false;
    const Pagination *pagination = editedPagination();
    // Keys such as active or position count only when they come from the pagination of the edited
    // project, so the same key on another object does not cause a refresh.
    if (pagination && property == pagination) {
        paginationKey = propertyKey == PropertyKey::active || propertyKey == PropertyKey::position ||
                        propertyKey == PropertyKey::paginationType || propertyKey == PropertyKey::format ||
                        propertyKey == PropertyKey::startOffset || propertyKey == PropertyKey::endOffset;
    }
    if (pageKey || paginationKey)
        refresh();
}
