// The background image panel: its groups, reading the selected sheets, the opacity and
// optimisation changes, the effect and delete buttons and the drop hint.
#include "gui/BackgroundImageWidget.h"

#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/AttributeValue.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The positions also serve as indexes into mGroups, which holds one group of controls for each of
// them.
constexpr DataTypes::BackgroundPosition kPositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                        DataTypes::RightPage};

// Gives null for a missing item, for an item without a style and for a style of another class, so
// callers need a single test.
BackgroundColorItemStyle *backgroundStyleOf(const BackgroundImageItem *item)
{
    return item ? qobject_cast<BackgroundColorItemStyle *>(item->itemStyle()) : nullptr;
}

// Sheets that have a left and a right page under one background.
bool isDoubleSpreadType(int type)
{
    return type == Sheet::Cover || type == Sheet::DoublePage || type == Sheet::FirstAndLast;
}

} // namespace

// Builds both areas with all three groups once; later code just shows, hides and refills them. The
// controls are connected in connectSignals.
BackgroundImageWidget::BackgroundImageWidget(QWidget *parent) : PropertyWidget(parent)
{
    // 1. the section, without title.
    mSection = new NonHideAbleSideBarContainerWidget(this);

    // 2. the change-background button under its line.
    mChangeButton = new SvgImageButton(tr("Change Background"));
    mChangeButton->setObjectName(QStringLiteral("PropertyWidgetBackgroundButton"));
    // Line and row are both kept, because updateChangeButton has to show and hide them together
    // with the button.
    mChangeLine = mSection->addHorizontalLine();
    mChangeRow = mSection->addWrappedWidget(mChangeButton);

    // 3. the pages area: the left group above the right one.
    mPagesArea = new TransparentWidget;
    auto *pagesLayout = new QVBoxLayout(mPagesArea);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(10);
    // The group is passed by reference: createImageGroup stores the new controls in mGroups and
    // returns their container for the layout.
    pagesLayout->addWidget(createImageGroup(tr("Left"), mGroups[DataTypes::LeftPage]));
    pagesLayout->addWidget(createImageGroup(tr("Right"), mGroups[DataTypes::RightPage]));

    // 4. the full area; its title changes with the kind of sheet.
    mFullArea = new TransparentWidget;
    auto *fullLayout = new QVBoxLayout(mFullArea);
    fullLayout->setContentsMargins(0, 0, 0, 0);
    fullLayout->setSpacing(10);
    fullLayout->addWidget(createImageGroup(tr("Full"), mGroups[DataTypes::FullPage]));

    // 7. both areas in the section, the full one on top.
    auto *areas = new QVBoxLayout;
    areas->setContentsMargins(0, 0, 0, 0);
    areas->setSpacing(10);
    areas->addWidget(mFullArea);
    areas->addWidget(mPagesArea);
    mSection->addLayoutWidget(areas);

    // 8. the panel's own layout.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

BackgroundImageWidget::~BackgroundImageWidget() = default;

// Fills `group` with newly made controls and returns the widget that holds them. The controls
// belong to the widget tree; the struct merely points to them.
TransparentWidget *BackgroundImageWidget::createImageGroup(const QString &title, ImageGroup &group)
{
    group.widget = new TransparentWidget(this);
    group.slider = DefaultItemStyleWidget::createPercentSlider(100);
    group.effectButton = new SvgImageButton;
    group.effectButton->setObjectName(QStringLiteral("backroundImageEffectButton"));
    group.effectButton->setToolTip(tr("Image Effects"));
    group.deleteButton = new SvgImageButton;
    group.deleteButton->setObjectName(QStringLiteral("backroundImageDeleteButton"));
    // The switch and its info button are made by the helper and handed back through the two
    // pointers, so updateControls can later show or hide them.
    QHBoxLayout *optimizeRow =
        DefaultItemStyleWidget::createOptimizationRow(this, &group.optimizeSwitch, &group.optimizeInfoButton);

    QVBoxLayout *column = NonHideAbleSideBarContainerWidget::createVBoxLayout();
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    group.title = new QLabel(title);
    header->addWidget(group.title, 1);
    header->addWidget(group.effectButton);
    header->addWidget(group.deleteButton);
    column->addLayout(header);
    column->addWidget(NonHideAbleSideBarContainerWidget::createLabeledWidget(group.widget, tr("Opacity"),
                                                                             group.slider, 0, 0));
    column->addLayout(optimizeRow);
    group.widget->setLayout(column);
    return group.widget;
}

// An index outside 0 to 2 falls back to group 0, so the returned reference is valid for any value
// cast to the enum.
const BackgroundImageWidget::ImageGroup &
BackgroundImageWidget::group(DataTypes::BackgroundPosition position) const
{
    const int index = int(position);
    return mGroups[index >= 0 && index < 3 ? index : 0];
}

// Value, switch and effect signals of the three groups meet in onControlValueChanged, which tells
// them apart by sender; the press and delete signals carry their position with them.
void BackgroundImageWidget::connectSignals()
{
    connect(mChangeButton, &QAbstractButton::clicked, this,
            &BackgroundImageWidget::onChangeBackgroundClicked);
    // Pairs each position with its own press slot, because the text of the undo step has to name
    // the page when the drag begins.
    const struct
    {
        DataTypes::BackgroundPosition position;
        void (BackgroundImageWidget::*pressed)();
    } order[] = {{DataTypes::FullPage, &BackgroundImageWidget::fullAlphaSliderPressed},
                 {DataTypes::RightPage, &BackgroundImageWidget::rightAlphaSliderPressed},
                 {DataTypes::LeftPage, &BackgroundImageWidget::leftAlphaSliderPressed}};
    for (const auto &entry : order) {
        const ImageGroup &controls = mGroups[entry.position];
        connect(controls.slider, &SliderValueWidget::valueChanged, this,
                &BackgroundImageWidget::onControlValueChanged);
        connect(controls.slider, &SliderValueWidget::valueChangedStarted, this, entry.pressed);
        // One release slot is enough for all sliders: it closes whichever step is open and needs
        // no position.
        connect(controls.slider, &SliderValueWidget::valueChangedFinished, this,
                &BackgroundImageWidget::alphaSliderReleased);
        connect(controls.effectButton, &QAbstractButton::clicked, this,
                &BackgroundImageWidget::onControlValueChanged);
        connect(controls.optimizeSwitch, &QCheckBox::stateChanged, this,
                &BackgroundImageWidget::onControlValueChanged);
    }
    for (DataTypes::BackgroundPosition position : kPositions) {
        // The lambda captures the position by value, as the loop variable is gone when the button
        // is clicked.
        connect(mGroups[position].deleteButton, &QAbstractButton::clicked, this,
                [this, position] { onDeleteClicked(position); });
    }
    PropertyWidget::connectSignals();
}

// Sheets deleted since the last selection are null in mSheets and are left out here, so the result
// can be shorter than that list, or empty.
QList<Sheet *> BackgroundImageWidget::sheets() const
{
    QList<Sheet *> sheets;
    sheets.reserve(mSheets.size());
    for (const QPointer<Sheet> &sheet : mSheets) {
        if (sheet)
            sheets.append(sheet.data());
    }
    return sheets;
}

// Asks the editor at each call, whereas mProject stays the project of the last selection; the two
// can differ until the selection is read again.
Project *BackgroundImageWidget::editedProject() const
{
    const DrawingProjectWidget *editor = editorWidget();
    return editor ? editor->project() : nullptr;
}

// Writes `mode` only when it returns true, so callers set it to -1 beforehand. One sheet in single
// mode and one in multiple mode give false.
bool BackgroundImageWidget::commonKnownMode(const QList<Sheet *> &sheets, int *mode) const
{
    if (sheets.isEmpty())
        return false;
    const int first = sheets.constFirst()->mode();
    // A mode of neither kind (a crafted file) offers no controls.
    if (first != Sheet::SingleBackgroundMode && first != Sheet::MultipleBackgroundMode)
        return false;
    // Starting at the second sheet is valid because the empty list has already returned.
    if (std::any_of(sheets.cbegin() + 1, sheets.cend(),
                    [first](const Sheet *sheet) { return sheet->mode() != first; }))
        return false;
    *mode = first;
    return true;
}

// ---- reading the selection

void BackgroundImageWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    const QList<Sheet *> selected = state.selection.sheets();
    mSheets.clear();
    mSheets.reserve(selected.size());
    for (Sheet *sheet : selected)
        mSheets.append(sheet);
    // Kept for the time after this call: onDeleteClicked passes both on, and onPropertyDidChange
    // compares the project with the sender of a change.
    mScene = state.scene;
    mProject = state.project;

    if (selected.isEmpty()) {
        // Makes updateControls return at once, so that a later model change cannot bring the
        // hidden areas back while no sheet is selected.
        mInactive = true;
        mFullArea->hide();
        mPagesArea->hide();
    } else {
        mInactive = false;
        int mode = -1;
        const bool agree = commonKnownMode(selected, &mode);
        // Affects just the title of the full group: a selection of double pages reads "Full",
        // while one single page among them turns it into "Backgroundimage".
        const bool doubleSpread = std::all_of(selected.cbegin(), selected.cend(), [](const Sheet *sheet) {
            return isDoubleSpreadType(sheet->type());
        });
        // Here the mode alone decides. updateControls then hides the area again when none of the
        // sheets has an image for it.
        mFullArea->setVisible(agree && mode == Sheet::SingleBackgroundMode);
        fullTitle()->setText(doubleSpread ? tr("Full") : tr("Backgroundimage"));
        mPagesArea->setVisible(agree && mode == Sheet::MultipleBackgroundMode);
        if (agree)
            updateControls();
    }
    triggerAnimation();
}

QList<BackgroundImageItem *>
BackgroundImageWidget::backgroundImageItems(DataTypes::BackgroundPosition position) const
{
    // Holds just the backgrounds that have an image, in the order of the selection: of three
    // sheets with one photo between them, one item is returned.
    QList<BackgroundImageItem *> items;
    if (!editorWidget() || !mProject)
        return items;
    for (const QPointer<Sheet> &sheet : mSheets) {
        BackgroundImageItem *item = sheet ? sheet->backgroundImageItem(position) : nullptr;
        if (item && item->hasImage())
            items.append(item);
    }
    return items;
}

// One image with the option off makes the result false, so a mixed selection shows the switch off.
// An empty list gives true, but fillGroup is called with at least one item.
bool BackgroundImageWidget::allOptimizeImageInPdf(const QList<BackgroundImageItem *> &items)
{
    return std::all_of(items.cbegin(), items.cend(),
                       [](const BackgroundImageItem *item) { return item->optimizeImageInPdf(); });
}

// Shows several images in one set of controls: the opacity of the first styled one, the
// optimisation as the common answer of all. Callers pass a non-empty list and run it guarded.
void BackgroundImageWidget::fillGroup(ImageGroup &controls, const QList<BackgroundImageItem *> &items)
{
    // The first photo with a background style gives the opacity.
    const auto styled = std::find_if(items.cbegin(), items.cend(),
                                     [](const BackgroundImageItem *item) { return backgroundStyleOf(item); });
    // The model stores a fraction and the slider shows percent: 0.35 becomes 35. Without a styled
    // item the slider keeps its value.
    if (styled != items.cend())
        controls.slider->setValue(backgroundStyleOf(*styled)->backgroundAlpha() * 100);
    // The effect editor works on one image, so two selected sheets with a photo each disable the
    // button.
    controls.effectButton->setEnabled(items.size() == 1);
    controls.optimizeSwitch->setChecked(allOptimizeImageInPdf(items));
}

// Refills the panel from the model for the sheets already listed. updateFromSelection calls it for
// a new selection and onPropertyDidChange after a relevant change, so it must not rely on the
// modes found earlier.
void BackgroundImageWidget::updateControls()
{
    if (mInactive || !editorWidget() || !editedProject())
        return;
    const QList<Sheet *> listed = sheets();
    if (listed.isEmpty())
        return;
    // Guarded because setChecked emits stateChanged, which leads to onControlValueChanged. Taken
    // for a user's change, the "off" shown for a mixed selection would be written to all its
    // images.
    runGuarded([&] {
        const bool optimisation = editedProject()->isServerImageEnhancementEnabled();
        // Covers the hidden groups too, so that a group is already right when its area is shown
        // later.
        for (ImageGroup &controls : mGroups) {
            controls.optimizeSwitch->setVisible(optimisation);
            controls.optimizeInfoButton->setVisible(optimisation);
        }
        int mode = -1;
        // Sheets whose modes came apart since the selection show neither area.
        if (!commonKnownMode(listed, &mode)) {
            mFullArea->hide();
            mPagesArea->hide();
        } else if (mode == Sheet::SingleBackgroundMode) {
            mPagesArea->hide();
            const QList<BackgroundImageItem *> items = backgroundImageItems(DataTypes::FullPage);
            // Without an image the area disappears and its controls are not touched, since there
            // is no value to show.
            mFullArea->setVisible(!items.isEmpty());
            if (!items.isEmpty())
                fillGroup(mGroups[DataTypes::FullPage], items);
        } else {
            // This branch can only be the multiple mode, as commonKnownMode accepts no third one.
            mFullArea->hide();
            const QList<BackgroundImageItem *> left = backgroundImageItems(DataTypes::LeftPage);
            const QList<BackgroundImageItem *> right = backgroundImageItems(DataTypes::RightPage);
            // The area needs an image on either side, and then each side decides for itself: with
            // photos on left pages alone, just the "Left" group appears.
            mPagesArea->setVisible(!left.isEmpty() || !right.isEmpty());
            mGroups[DataTypes::LeftPage].widget->setVisible(!left.isEmpty());
            mGroups[DataTypes::RightPage].widget->setVisible(!right.isEmpty());
            if (!left.isEmpty())
                fillGroup(mGroups[DataTypes::LeftPage], left);
            if (!right.isEmpty())
                fillGroup(mGroups[DataTypes::RightPage], right);
        }
        // Must come last: for a locked project or an active auto layout it hides the areas that
        // the branches above have just shown.
        updateChangeButton();
    });
}

void BackgroundImageWidget::updateChangeButton()
{
    const Project *project = mProject.data();
    // A missing project counts as editable and keeps the button; a locked project or an active
    // auto layout removes it.
    const bool shown = !project || !(project->isEditingLocked() || project->autoLayoutActive());
    mChangeRow->setVisible(shown);
    mChangeLine->setVisible(shown);
    // Opacity, effects and deletion are withdrawn along with the button, as they would change the
    // background as well.
    if (!shown) {
        mFullArea->hide();
        mPagesArea->hide();
    }
}

// ---- changes

void BackgroundImageWidget::applyAlpha(DataTypes::BackgroundPosition position, double value)
{
    // Percent from the slider become the model's fraction: 35 gives 0.35.
    const double alpha = value / 100;
    // The styles are collected before anything is written, because the number of real changes
    // decides whether a macro is needed.
    QList<BackgroundColorItemStyle *> changed;
    for (Sheet *sheet : sheets()) {
        BackgroundImageItem *item = sheet->backgroundImageItem(position);
        if (!item || !item->hasImage())
            continue;
        BackgroundColorItemStyle *style = backgroundStyleOf(item);
        // A sheet that already has this opacity is passed over: with three sheets at 0.35, 0.35
        // and 0.5, setting 35 changes one style and opens no macro.
        if (style && !qFuzzyCompare(style->backgroundAlpha(), alpha))
            changed.append(style);
    }
    // A typed value, a key or the wheel changes several sheets in one step, as a drag does.
    QPointer<RootPropertyObserver> root;
    // A single change needs no grouping, and during a drag the macro opened by beginAlphaDrag
    // already takes in every change until the release.
    if (changed.size() > 1 && !isDragStepOpen())
        root = PropertyObserver::rootObserver(editedProject());
    if (root)
        root->beginMacro(alphaStepText(position));
    for (BackgroundColorItemStyle *style : std::as_const(changed))
        style->setBackgroundAlpha(alpha);
    // Tested again because the guarded pointer turns null if the observer was deleted while the
    // styles were being changed.
    if (root)
        root->endMacro();
}

// Used by the drag and by the single step alike, so both appear under the same text in the undo
// history.
QString BackgroundImageWidget::alphaStepText(DataTypes::BackgroundPosition position)
{
    switch (position) {
    case DataTypes::LeftPage:
        return tr("left page alpha changed");
    case DataTypes::RightPage:
        return tr("right page alpha changed");
    default:
        return tr("full page alpha changed");
    }
}

// Sets the option on all images of the position within one macro, so that a mixed selection
// becomes uniform and returns to its mixture with one undo.
void BackgroundImageWidget::applyOptimizeImageInPdf(DataTypes::BackgroundPosition position, bool on)
{
    const QList<BackgroundImageItem *> items = backgroundImageItems(position);
    if (items.isEmpty())
        return;
    // The anchor is kept: the macro ends on the root it began on.
    const QPointer<BackgroundImageItem> anchor = items.constFirst();
    // The text is looked up in the translation context "ImageItem", not in this class's own; tr()
    // would search the wrong context.
    PropertyObserver::beginMacro(anchor.data(),
                                 QCoreApplication::translate("ImageItem", "Optimize image in PDF changed"));
    for (BackgroundImageItem *item : items)
        item->setOptimizeImageInPdf(on);
    PropertyObserver::endMacro(anchor.data());
}

// Opens the step that collects all opacity changes until alphaSliderReleased ends it. Without
// sheets or a project no step is opened.
void BackgroundImageWidget::beginAlphaDrag(DataTypes::BackgroundPosition position)
{
    Project *project = editedProject();
    if (mSheets.isEmpty() || !project)
        return;
    beginDragMacro(project, alphaStepText(position), mGroups[position].slider);
}

void BackgroundImageWidget::fullAlphaSliderPressed()
{
    beginAlphaDrag(DataTypes::FullPage);
}

void BackgroundImageWidget::leftAlphaSliderPressed()
{
    beginAlphaDrag(DataTypes::LeftPage);
}

void BackgroundImageWidget::rightAlphaSliderPressed()
{
    beginAlphaDrag(DataTypes::RightPage);
}

void BackgroundImageWidget::alphaSliderReleased()
{
    // Whatever the sheets list holds by now (a rebuild may have replaced it during the drag),
    // the step the press opened is closed.
    endDragStep();
}

// Finds the control that sent the signal and applies its present state. Called directly, not
// through a signal, it has no sender and changes nothing.
void BackgroundImageWidget::onControlValueChanged()
{
    const QObject *source = sender();
    // Guarded so that the notifications caused by the change itself are ignored in
    // onPropertyDidChange and do not refill the controls while the user is still moving one.
    runGuarded([&] {
        for (DataTypes::BackgroundPosition position : kPositions) {
            const ImageGroup &controls = mGroups[position];
            if (source == controls.slider) {
                applyAlpha(position, controls.slider->value());
                // Leaves just the lambda; one signal has one source, so the remaining groups need
                // no look.
                return;
            }
            if (source == controls.optimizeSwitch) {
                // The state is read from the control, because this slot serves signals with
                // different arguments and takes none of them.
                applyOptimizeImageInPdf(position, controls.optimizeSwitch->isChecked());
                return;
            }
            if (source == controls.effectButton) {
                openEffectEditor(position);
                return;
            }
        }
    });
}

void BackgroundImageWidget::openEffectEditor(DataTypes::BackgroundPosition position)
{
    if (!DocumentManager::hasInstance())
        return;
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    if (!handler)
        return;
    // The first edited sheet is enough to translate the position for the handler: the button is
    // enabled for a single image.
    const QList<Sheet *> listed = sheets();
    handler->onDefineBackgrondEffect(
        ActionHandler::listedBackgroundPosition(listed.isEmpty() ? nullptr : listed.constFirst(), position),
        false);
}

void BackgroundImageWidget::onDeleteClicked(DataTypes::BackgroundPosition position)
{
    if (!DocumentManager::hasInstance())
        return;
    // Sheets deleted meanwhile are left out, while project and scene are those of the last
    // selection and can be null by now.
    DocumentManager::instance()->deleteBackground(sheets(), mProject.data(), position, mScene.data());
}

// ---- the drop hint

QString BackgroundImageWidget::dropHintText(Product::ProductType type)
{
    using T = Product::ProductType;
    switch (type) {
    case T::Canvas:
        return tr(
            "A background image can be provided by just dragging any image to an empty area in the canvas. "
            "A red frame indicates where the image will be placed.");
    case T::Poster:
    case T::Acryl:
    case T::AluDibond:
    case T::Forex:
    case T::Gallery:
        return tr(
            "A background image can be provided by just dragging any image to an empty area in the poster. "
            "A red frame indicates where the image will be placed.");
    case T::Calendar:
    case T::RealPhotoCalendar:
    case T::MonthlyPlannerCalendar:
    case T::DeskCalendar:
    case T::FamilyPlannerCalendar:
    case T::StyleCalendar:
        return tr(
            "A background image can be provided by just dragging any image to an empty area in the page. "
            "A red frame indicates where the image will be placed.");
    // Products not named above get the general text after the switch, which speaks of left, right
    // and double pages.
    default:
        break;
    }
    return tr(
        "A background image can be provided either as left page, right page or as double page. Just drag "
        "any image to an empty page area (left, right, or middle). A red frame indicates where the "
        "background will be placed.");
}

void BackgroundImageWidget::showDropHint(Product::ProductType type)
{
    // Guarded: a main window that goes while the box runs takes the box with it.
    const QPointer<QMessageBox> box = new QMessageBox(mainWindow());
    box->setText(dropHintText(type));
    box->setStandardButtons(QMessageBox::Cancel);
    QPushButton *photos = box->addButton(tr("My Photos"), QMessageBox::YesRole);
    box->exec();
    if (!box)
        return;
    // Read before the box is deleted, since the button goes with it. Comparing the button itself
    // makes closing the box by Cancel or Escape count as "no".
    const bool showPhotos = box->clickedButton() == photos;
    delete box.data();
    // exec() ran its own event loop, so whether the document manager exists is asked after it, not
    // before.
    if (showPhotos && DocumentManager::hasInstance())
        DocumentManager::instance()->requestSideBarTab(DataTypes::MyPhotosTab);
}

// The product type chooses the wording of the hint, so without a project no box appears.
void BackgroundImageWidget::onChangeBackgroundClicked()
{
    if (const Project *project = editedProject())
        showDropHint(Product::ProductType(project->productType()));
}

// ---- following the model

bool BackgroundImageWidget::isListed(const Sheet *sheet) const
{
    // The null test comes first because entries of deleted sheets are null too and would match a
    // null `sheet`.
    return sheet && std::any_of(mSheets.cbegin(), mSheets.cend(),
                                [sheet](const QPointer<Sheet> &listed) { return listed.data() == sheet; });
}

bool BackgroundImageWidget::isListedBackground(const BackgroundImageItem *item) const
{
    if (!item)
        return false;
    const Sheet *sheet = item->sheet();
    // Being on a listed sheet is not enough: the item must be the one the sheet now has at that
    // position, so a replaced background causes no refresh. isListed also rejects a null sheet
    // before it is used.
    return isListed(sheet) && sheet->backgroundImageItem(item->backgroundPosition()) == item;
}

void BackgroundImageWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue);
    // Changes made by the panel itself arrive here as well and are dropped, as the control already
    // shows them.
    if (isUpdating() || !property)
        return;
    const Project *project = mProject.data();
    bool refresh = false;
    if (propertyKey == PropertyKey::mode || propertyKey == PropertyKey::backgroundColorMode) {
        // The cast gives null for any other kind of object, which isListed answers with false; the
        // branches for image and style below work the same way.
        refresh = isListed(qobject_cast<const Sheet *>(property));
    } else if (propertyKey == PropertyKey::autoLayoutActive) {
        refresh = project && property == project;
    } else if (propertyKey == PropertyKey::attribute) {
        // Of all product attributes just this one matters here, as it decides whether the
        // optimisation rows are visible.
        refresh = project && property == project &&
                  newValue.value<AttributeValue>().attributeKey() == ProductAttribute::serverImageEnhancement;
    } else if (propertyKey == PropertyKey::optimizeImageInPdf) {
        refresh = isListedBackground(qobject_cast<const BackgroundImageItem *>(property));
    } else if (propertyKey == PropertyKey::backgroundAlpha) {
        // The opacity is reported by the style, not by the image, so the way leads back through
        // the style's item to the sheet that holds it.
        const auto *style = qobject_cast<const BackgroundColorItemStyle *>(property);
        refresh = style && isListedBackground(qobject_cast<const BackgroundImageItem *>(style->item()));
    }
    // Refills everything instead of one control, because each of these changes can alter which
    // areas and groups are visible or what several sheets have in common.
    if (refresh)
        updateControls();
}
