// The geometry panel: controls, summary, writing position, size and rotation, and aligning.
#include "gui/GeometryPropertyWidget.h"

#include "core/UserDefault.h"
#include "gui/AlignmentToolButton.h"
#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Project.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPair>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// A macro on the root for the lifetime of the scope; nothing without a root.
class MacroScope
{
public:
    MacroScope(RootPropertyObserver *root, const QString &text) : mRoot(root)
    {
        if (mRoot)
            mRoot->beginMacro(text);
    }
    ~MacroScope()
    {
        if (mRoot)
            mRoot->endMacro();
    }
    // A copy would end the same macro a second time in its own destructor.
    MacroScope(const MacroScope &) = delete;
    MacroScope &operator=(const MacroScope &) = delete;

private:
    // Held weakly: if the root is deleted while the scope is open, the pointer turns null and the
    // destructor skips endMacro().
    QPointer<RootPropertyObserver> mRoot;
};

// Looks a text up in the translation context "Item" instead of this class's own, which tr() would
// use. The callers mark their literals with QT_TRANSLATE_NOOP, which returns them unchanged but
// lets the translation tools find them.
QString itemText(const char *text)
{
    return QCoreApplication::translate("Item", text);
}

// The number a box shows: 0 when the items differ or the value is infinite or not a number, so
// that no box is handed something it cannot display.
double shownNumber(bool mixed, double value)
{
    return mixed || !std::isfinite(value) ? 0.0 : value;
}

// A spin box of lengths: step 1, one decimal, the suffix of the display unit.
DoubleSpinBox *makeLengthBox(const QString &suffix, const QString &toolTip, bool positive)
{
    auto *box = new DoubleSpinBox;
    box->setSingleStep(1);
    box->setDecimals(1);
    box->setSuffix(suffix);
    // Sizes stop at 0; positions keep the spin box's own minimum, as coordinates may be negative.
    if (positive)
        box->setMinimum(0);
    box->setToolTip(toolTip);
    return box;
}

// Falls back to the item's current position while nothing is planned for it, so a first shift
// starts from where the item stands and a later one adds to the earlier.
QPointF plannedPosition(const QHash<Item *, QPointF> &planned, Item *item)
{
    const auto found = planned.constFind(item);
    return found == planned.constEnd() ? item->pos() : found.value();
}

// The mapped rectangle the item will have at its planned position (the rotation is about the
// position, so the rectangle moves with it).
QRectF plannedRect(const QHash<Item *, QPointF> &planned, Item *item)
{
    // For an item at x = 10 that is planned for x = 25, the rectangle is the present one moved
    // right by 15.
    return item->mappedRect().translated(plannedPosition(planned, item) - item->pos());
}

} // namespace

// Builds the controls first, then the rows of the section that holds them. No signal is connected
// here; connectSignals() does that, so setting up the controls writes nothing into items.
GeometryPropertyWidget::GeometryPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    const QString suffix = unitSuffix(UserDefault::displayUnit());
    mXBox = makeLengthBox(suffix, tr("move box on x-axis"), false);
    mYBox = makeLengthBox(suffix, tr("move box on y-axis"), false);
    mWidthBox = makeLengthBox(suffix, tr("change box width"), true);
    mHeightBox = makeLengthBox(suffix, tr("change box height"), true);

    mRotationControl = new SliderValueWidget(-360, 360, 1, QStringLiteral(" \u00B0"), 0, nullptr, false);
    mRotationControl->setDecimals(0);
    mRotationControl->setToolTip(tr("rotate box"));

    mTurnLeftButton = new SvgImageButton;
    mTurnLeftButton->setObjectName(QStringLiteral("turnLeftButton"));
    mTurnRightButton = new SvgImageButton;
    mTurnRightButton->setObjectName(QStringLiteral("turnRightButton"));
    mTurnButtonHolder = new TransparentWidget;
    mTurnButtonHolder->setFixedWidth(100);
    auto *turnLayout = new QHBoxLayout(mTurnButtonHolder);
    turnLayout->setContentsMargins(0, 0, 0, 0);
    turnLayout->addWidget(mTurnLeftButton);
    turnLayout->addWidget(mTurnRightButton);

    // Each of the two rotation rows has its own label with the same text; refreshControls() shows
    // or hides both labels along with their controls.
    mSliderLabel = new QLabel(tr("Rotation:"));
    mTurnLabel = new QLabel(tr("Rotation:"));

    mSection = new SideBarContainerWidget(tr("Position & Size"), this);
    setContainer(mSection);

    QHBoxLayout *positionRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    positionRow->addWidget(NonHideAbleSideBarContainerWidget::createLabeledWidget(nullptr, tr("X:"), mXBox));
    positionRow->addWidget(NonHideAbleSideBarContainerWidget::createLabeledWidget(nullptr, tr("Y:"), mYBox));
    mSection->addLayout(positionRow);
    QHBoxLayout *sizeRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    sizeRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(nullptr, tr("Width:"), mWidthBox));
    sizeRow->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(nullptr, tr("Height:"), mHeightBox));
    mSection->addLayout(sizeRow);

    mSection->addWidgetPair(mTurnLabel, mTurnButtonHolder);
    mSection->addWidgetPair(mSliderLabel, mRotationControl);

    // The style sheet finds the buttons by these names, spelling included.
    mLeftButton = makeAlignmentButton(tr("left aligned"), "posAlignLeftButton");
    mHCenterButton = makeAlignmentButton(tr("center horizontally"), "posAlignCenterButton");
    mRightButton = makeAlignmentButton(tr("right aligned"), "posAlignRightButton");
    mDistributeHorizontalButton =
        makeAlignmentButton(tr("distribute horizontally"), "posAlignDistibuteHorizontalButton");
    mTopButton = makeAlignmentButton(tr("aligned towards the top"), "posAlignTopButton");
    mVCenterButton = makeAlignmentButton(tr("center vertically"), "posAlignVCenterButton");
    mBottomButton = makeAlignmentButton(tr("aligned towards the bottom"), "posAlignBottomButton");
    mDistributeVerticalButton =
        makeAlignmentButton(tr("distribute vertically"), "posAlignDistibuteVerticalButton");

    // One group per axis: the slot learns the axis from the group that sent the signal and the
    // kind of alignment from the button pointer. The ids take no part in that, so the vertical
    // ones may run from bottom to top while the row shows top first.
    mHorizontalGroup = new QButtonGroup(this);
    mHorizontalGroup->addButton(mLeftButton, 0);
    mHorizontalGroup->addButton(mHCenterButton, 1);
    mHorizontalGroup->addButton(mRightButton, 2);
    mHorizontalGroup->addButton(mDistributeHorizontalButton, 3);
    mVerticalGroup = new QButtonGroup(this);
    mVerticalGroup->addButton(mBottomButton, 0);
    mVerticalGroup->addButton(mVCenterButton, 1);
    mVerticalGroup->addButton(mTopButton, 2);
    mVerticalGroup->addButton(mDistributeVerticalButton, 3);

    auto *alignmentRow = new QHBoxLayout;
    alignmentRow->setContentsMargins(0, 0, 0, 0);
    alignmentRow->setSpacing(0);
    alignmentRow->addWidget(mLeftButton);
    alignmentRow->addWidget(mHCenterButton);
    alignmentRow->addWidget(mRightButton);
    alignmentRow->addWidget(mDistributeHorizontalButton);
    alignmentRow->addStretch(1);
    alignmentRow->addWidget(mTopButton);
    alignmentRow->addWidget(mVCenterButton);
    alignmentRow->addWidget(mBottomButton);
    alignmentRow->addWidget(mDistributeVerticalButton);
    mSection->addLabeledLayout(tr("Alignment:"), alignmentRow);

    // findChildren() sees just the widgets that are already in the tree below this panel, so the
    // loop has to stay behind the creation of the rows. The attribute has an effect on macOS
    // alone, where it turns off the native focus frame.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->setAttribute(Qt::WA_MacShowFocusRect, false);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

GeometryPropertyWidget::~GeometryPropertyWidget() = default;

AlignmentToolButton *GeometryPropertyWidget::makeAlignmentButton(const QString &toolTip,
                                                                 const char *objectName)
{
    auto *button = new AlignmentToolButton;
    // Without a focus policy, a click on the button leaves the keyboard focus where it is, for
    // example in a spin box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QList<AlignmentToolButton *> GeometryPropertyWidget::alignmentButtons() const
{
    return {mLeftButton, mHCenterButton, mRightButton,  mDistributeHorizontalButton,
            mTopButton,  mVCenterButton, mBottomButton, mDistributeVerticalButton};
}

// Items deleted since the selection was taken have left null pointers behind, which are skipped.
// The returned raw pointers are not guarded any more, so the methods here ask for a new list on
// each call instead of storing one.
QList<Item *> GeometryPropertyWidget::editedItems() const
{
    QList<Item *> items;
    items.reserve(mEditedItems.size());
    for (const QPointer<Item> &item : mEditedItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

// Null when the editor or its project is absent; MacroScope accepts that and the writes then run
// without a macro.
RootPropertyObserver *GeometryPropertyWidget::projectRoot() const
{
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    return project ? PropertyObserver::rootObserver(project) : nullptr;
}

bool GeometryPropertyWidget::allEditable(const QList<Item *> &items) const
{
    // An empty list counts as editable here, which is why the callers test for emptiness
    // themselves.
    return std::all_of(items.cbegin(), items.cend(),
                       [](const Item *item) { return GeometryState::isGeometryEditable(item); });
}

void GeometryPropertyWidget::connectSignals()
{
    // The boxes, the turn buttons and the rotation control share one slot that tells them apart by
    // sender(); a new control needs a branch there too, or its signal is ignored.
    for (DoubleSpinBox *box : {mXBox, mYBox, mWidthBox, mHeightBox})
        connect(box, &DoubleSpinBox::valueChanged, this, &GeometryPropertyWidget::onControlValueChanged);
    connect(mTurnLeftButton, &QAbstractButton::clicked, this, &GeometryPropertyWidget::onControlValueChanged);
    connect(mTurnRightButton, &QAbstractButton::clicked, this,
            &GeometryPropertyWidget::onControlValueChanged);
    connect(mRotationControl, &SliderValueWidget::valueChanged, this,
            &GeometryPropertyWidget::onControlValueChanged);
    connect(mRotationControl, &SliderValueWidget::valueChangedStarted, this,
            &GeometryPropertyWidget::onRotationDragStarted);
    connect(mRotationControl, &SliderValueWidget::valueChangedFinished, this,
            &GeometryPropertyWidget::onRotationDragFinished);
    connect(mHorizontalGroup, &QButtonGroup::buttonClicked, this,
            &GeometryPropertyWidget::onAlignmentButtonsChanged);
    connect(mVerticalGroup, &QButtonGroup::buttonClicked, this,
            &GeometryPropertyWidget::onAlignmentButtonsChanged);
    PropertyWidget::connectSignals();
}

// Takes over the selection twice: as a list of weak pointers that keeps the order, and as a set
// for the quick lookup in onPropertyDidChange(). Both must be filled together. Without an editor,
// the items of the previous selection stay.
void GeometryPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    if (!editorWidget())
        return;
    const QList<Item *> items = state.selection.items(QString());
    mEditedItems.clear();
    mEditedSet.clear();
    for (Item *item : items) {
        mEditedItems.append(item);
        // The set keeps bare addresses, which are compared but never dereferenced, so an entry may
        // outlive its item.
        mEditedSet.insert(item);
    }
    refreshControls();
}

void GeometryPropertyWidget::refreshControls()
{
    // Setting a value makes the controls emit their change signals. Within the guard isUpdating()
    // holds, so onControlValueChanged() drops these instead of writing the shown, possibly
    // rounded, numbers back into the items.
    runGuarded([this] {
        // A refresh that is still queued finds the flag cleared and does nothing.
        mRefreshPending = false;
        const GeometryState state = GeometryState::collect(editedItems());
        const QList<AlignmentToolButton *> buttons = alignmentButtons();
        // All buttons are released before the state is looked at, so that none stays held down for
        // items that may not be edited.
        for (AlignmentToolButton *button : buttons)
            button->setDown(false);
        if (state.allEditable) {
            mXBox->setValue(shownNumber(state.xFlag, state.x));
            mYBox->setValue(shownNumber(state.yFlag, state.y));
            mWidthBox->setValue(shownNumber(state.widthFlag, state.width));
            mHeightBox->setValue(shownNumber(state.heightFlag, state.height));
            // With embossings alone the rotation controls are hidden below, so their value is left
            // as it is.
            if (!state.allEmbossing)
                mRotationControl->setValue(shownNumber(state.rotationFlag, state.rotation));
            // Each flag is tested on its own: when the state carries several for one axis, several
            // buttons are held down together.
            mLeftButton->setDown(state.horizontalAlignment.testFlag(Qt::AlignLeft));
            mHCenterButton->setDown(state.horizontalAlignment.testFlag(Qt::AlignHCenter));
            mRightButton->setDown(state.horizontalAlignment.testFlag(Qt::AlignRight));
            mDistributeHorizontalButton->setDown(state.horizontalAlignment.testFlag(Qt::AlignJustify));
            mTopButton->setDown(state.verticalAlignment.testFlag(Qt::AlignTop));
            mVCenterButton->setDown(state.verticalAlignment.testFlag(Qt::AlignVCenter));
            mBottomButton->setDown(state.verticalAlignment.testFlag(Qt::AlignBottom));
            mDistributeVerticalButton->setDown(state.verticalAlignment.testFlag(Qt::AlignJustify));
        }
        const bool rotatable = !state.allEmbossing;
        mSliderLabel->setVisible(rotatable);
        mTurnLabel->setVisible(rotatable);
        mRotationControl->setVisible(rotatable);
        mTurnButtonHolder->setVisible(rotatable);
    });
}

// The first change queues one call and sets the flag; further changes return early until a refresh
// clears it. Ten items moved in one go thus cause one refresh, after control is back in the event
// loop.
void GeometryPropertyWidget::scheduleRefresh()
{
    if (mRefreshPending)
        return;
    mRefreshPending = true;
    QMetaObject::invokeMethod(this, &GeometryPropertyWidget::onScheduledRefresh, Qt::QueuedConnection);
}

void GeometryPropertyWidget::onScheduledRefresh()
{
    // A refresh in between has shown the values already.
    if (mRefreshPending)
        refreshControls();
}

void GeometryPropertyWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                 QVariant, QVariant)
{
    // Changes made by applyValues() itself arrive while the guard is held and are dropped here, so
    // they schedule no refresh.
    if (isUpdating())
        return;
    if (propertyKey != Item::posPropertyKey() && propertyKey != Item::sizePropertyKey() &&
        propertyKey != Item::rotationPropertyKey())
        return;
    if (!property || !mEditedSet.contains(property))
        return;
    scheduleRefresh();
}

// Turns the control that sent the signal into a change set with a single flag. The other
// quantities stay unflagged, so typing an X for several items leaves their differing Y values,
// sizes and rotations alone. Called other than through a signal, sender() is null and the last
// branch returns.
void GeometryPropertyWidget::onControlValueChanged()
{
    if (isUpdating() || editedItems().isEmpty())
        return;
    QObject *control = sender();
    GeometryState change;
    if (control == mXBox) {
        change.xFlag = true;
        // Still in display units; applyValues() converts lengths to millimetres.
        change.x = mXBox->value();
    } else if (control == mYBox) {
        change.yFlag = true;
        change.y = mYBox->value();
    } else if (control == mWidthBox) {
        change.widthFlag = true;
        change.width = mWidthBox->value();
    } else if (control == mHeightBox) {
        change.heightFlag = true;
        change.height = mHeightBox->value();
    } else if (control == mRotationControl) {
        change.rotationFlag = true;
        change.rotation = mRotationControl->value();
    } else if (control == mTurnLeftButton) {
        change.rotationStepFlag = true;
        // A step is relative, so items at 10° and 30° turn to -80° and -60° and keep their
        // difference.
        change.rotationStep = -90.0;
    } else if (control == mTurnRightButton) {
        change.rotationStepFlag = true;
        change.rotationStep = 90.0;
    } else {
        return;
    }
    applyValues(change);
}

// Opens one step for the whole drag. The value changes that follow reach applyValues() as plain
// rotations, which open no macro of their own and so land in this step until
// onRotationDragFinished() ends it.
void GeometryPropertyWidget::onRotationDragStarted()
{
    const QList<Item *> items = editedItems();
    DrawingProjectWidget *editor = editorWidget();
    // A drag that could write nothing opens no step, so that it leaves no empty one.
    if (items.isEmpty() || !allEditable(items) || !editor || !editor->project())
        return;
    beginDragMacro(editor->project(), tr("Item rotation changed"), mRotationControl);
}

void GeometryPropertyWidget::onRotationDragFinished()
{
    // Reached at the end of each drag, including one whose start returned early without opening a
    // step.
    endDragStep();
}

void GeometryPropertyWidget::onAlignmentButtonsChanged(QAbstractButton *button)
{
    const QList<Item *> items = editedItems();
    if (isUpdating() || items.isEmpty() || !allEditable(items))
        return;
    // The sending group decides the axis, so this slot works only when it is called through a
    // group's signal.
    auto *group = qobject_cast<QButtonGroup *>(sender());
    if (!group || !button)
        return;
    // The held look is set by hand: the buttons of this axis are released and the clicked one is
    // pressed again. The other axis keeps its look.
    const QList<QAbstractButton *> buttons = group->buttons();
    for (QAbstractButton *member : buttons)
        member->setDown(false);
    button->setDown(true);

    GeometryState change;
    if (group == mHorizontalGroup) {
        // The flag marks the axis as given; the four-way choice below ends in the distribute
        // button, the one that is left.
        change.horizontalAlignmentGiven = true;
        if (button == mLeftButton)
            change.horizontalAlignment = Qt::AlignLeft;
        else if (button == mHCenterButton)
            change.horizontalAlignment = Qt::AlignHCenter;
        else if (button == mRightButton)
            change.horizontalAlignment = Qt::AlignRight;
        else
            change.horizontalAlignment = Qt::AlignJustify;
    } else {
        change.verticalAlignmentGiven = true;
        if (button == mTopButton)
            change.verticalAlignment = Qt::AlignTop;
        else if (button == mVCenterButton)
            change.verticalAlignment = Qt::AlignVCenter;
        else if (button == mBottomButton)
            change.verticalAlignment = Qt::AlignBottom;
        else
            change.verticalAlignment = Qt::AlignJustify;
    }
    applyValues(change);
}

// Works through the flagged quantities in a fixed order, each length in a macro of its own that
// closes at the end of its block. The writes run guarded, while messages are merely collected
// there and shown after the guard is released, because a message box runs an event loop in which
// changes from elsewhere must still reach the panel.
void GeometryPropertyWidget::applyValues(const GeometryState &change)
{
    const QList<Item *> items = editedItems();
    // In an editing-locked project the boxes may still show an earlier selection: nothing of it
    // is written into these items.
    if (isUpdating() || items.isEmpty() || !allEditable(items))
        return;
    QStringList messages;
    runGuarded([&] {
        RootPropertyObserver *root = projectRoot();
        const int unit = UserDefault::displayUnit();
        // Set when exactly one group is edited. A group scales as a whole, so entering one side
        // also changes the other, whose box has to follow.
        const auto *singleGroup = items.size() == 1 ? qobject_cast<ItemGroup *>(items.constFirst()) : nullptr;

        if (change.xFlag) {
            MacroScope macro(root, itemText(QT_TRANSLATE_NOOP("Item", "Item position changed")));
            // Converted once, but the offset below differs from item to item: the typed X is where
            // the item's origin is shown, while pos() lies the offset away from it. With x = 50
            // and an offset of -20, the position becomes 70. Y is passed on unchanged, apart from
            // the limits moveItem() applies.
            const double x = unitToMillimeters(unit, change.x);
            for (Item *item : items)
                moveItem(item, QPointF(x - GeometryState::originOffset(item).x(), item->pos().y()));
        }
        if (change.yFlag) {
            MacroScope macro(root, itemText(QT_TRANSLATE_NOOP("Item", "Item position changed")));
            const double y = unitToMillimeters(unit, change.y);
            for (Item *item : items)
                moveItem(item, QPointF(item->pos().x(), y - GeometryState::originOffset(item).y()));
        }
        if (change.widthFlag) {
            MacroScope macro(root, itemText(QT_TRANSLATE_NOOP("Item", "Item size changed")));
            const double width = unitToMillimeters(unit, change.width);
            for (Item *item : items)
                resizeItem(item, QSizeF(width, item->size().height()));
            // The new height is read back from the group, since resizeItem() derives it from the
            // scale factor or may refuse the resize. It is written here because the group's own
            // change notices are dropped during the guard.
            if (singleGroup)
                mHeightBox->setValue(
                    shownNumber(false, millimetersToUnit(unit, singleGroup->size().height())));
        }
        if (change.heightFlag) {
            MacroScope macro(root, itemText(QT_TRANSLATE_NOOP("Item", "Item size changed")));
            const double height = unitToMillimeters(unit, change.height);
            for (Item *item : items)
                resizeItem(item, QSizeF(item->size().width(), height));
            if (singleGroup)
                mWidthBox->setValue(shownNumber(false, millimetersToUnit(unit, singleGroup->size().width())));
        }
        if (change.rotationFlag || change.rotationStepFlag) {
            // A plain rotation is either inside the slider's drag step or one step per item.
            std::unique_ptr<MacroScope> macro;
            if (change.rotationStepFlag)
                macro = std::make_unique<MacroScope>(root, tr("Item rotation changed"));
            for (Item *item : items) {
                double angle = change.rotation;
                if (change.rotationStepFlag) {
                    // The whole degrees of the rotation plus the step, as a remainder of 360; the
                    // remainder first, so that a huge rotation is no overflow.
                    const double whole = std::trunc(std::fmod(item->rotation(), 360.0));
                    angle = std::fmod(whole + change.rotationStep, 360.0);
                }
                item->setRotation(millimetersToUnit(DisplayUnitDegree, angle));
            }
        }
        if (change.horizontalAlignmentGiven || change.verticalAlignmentGiven) {
            // Names the undo step after the alignment. Horizontal flags are asked first, so they
            // give the name if a caller sets both axes; the buttons set one at a time.
            QString text = tr("Item alignment changed");
            if (change.horizontalAlignment.testFlag(Qt::AlignLeft))
                text = tr("left aligned");
            else if (change.horizontalAlignment.testFlag(Qt::AlignHCenter))
                text = tr("center horizontally");
            else if (change.horizontalAlignment.testFlag(Qt::AlignRight))
                text = tr("right aligned");
            else if (change.horizontalAlignment.testFlag(Qt::AlignJustify))
                text = tr("distribute horizontally");
            else if (change.verticalAlignment.testFlag(Qt::AlignTop))
                text = tr("aligned towards the top");
            else if (change.verticalAlignment.testFlag(Qt::AlignVCenter))
                text = tr("center vertically");
            else if (change.verticalAlignment.testFlag(Qt::AlignBottom))
                text = tr("aligned towards the bottom");
            else if (change.verticalAlignment.testFlag(Qt::AlignJustify))
                text = tr("distribute vertically");
            // No macro is opened here, as alignItems() opens one itself once it knows that
            // something moves.
            messages = alignItems(change, text);
        }
    });
    showMessages(messages);
}

QStringList GeometryPropertyWidget::alignItems(const GeometryState &change, const QString &text)
{
    const QList<Item *> items = editedItems();
    QStringList messages;
    if (items.isEmpty())
        return messages;
    // Bounds and distributions are taken once, before anything moves. The targets therefore stay
    // fixed while the single items are planned.
    const GeometryState state = GeometryState::collect(items);
    const QRectF bounds = state.bounds;
    // Every move is planned first and written afterwards in one step, only when some item moves.
    QHash<Item *, QPointF> planned;
    // Adds to what is planned already, so a horizontal and a vertical shift of the same item end
    // up in one position.
    auto shift = [&](Item *item, const QPointF &delta) {
        planned.insert(item, plannedPosition(planned, item) + delta);
    };
    const Qt::Alignment horizontal = change.horizontalAlignment;
    const Qt::Alignment vertical = change.verticalAlignment;

    if (horizontal.testFlag(Qt::AlignLeft)) {
        // Each item moves by the gap between its own edge and the common one: with bounds starting
        // at 10 and an item starting at 35, the shift is -25. The edges are those of the mapped
        // rectangle, so a rotated item aligns by its outline rather than by its position.
        for (Item *item : items)
            shift(item, QPointF(bounds.left() - plannedRect(planned, item).left(), 0));
    }
    if (horizontal.testFlag(Qt::AlignHCenter)) {
        for (Item *item : items)
            shift(item, QPointF(bounds.center().x() - plannedRect(planned, item).center().x(), 0));
    }
    if (horizontal.testFlag(Qt::AlignRight)) {
        for (Item *item : items)
            shift(item, QPointF(bounds.right() - plannedRect(planned, item).right(), 0));
    }
    if (horizontal.testFlag(Qt::AlignJustify)) {
        const QList<DistributionEntry> &plan = state.horizontalDistribution;
        // The first entry's flag speaks for the whole plan. An empty plan gives neither a message
        // nor a shift.
        if (!plan.isEmpty() && !plan.constFirst().valid) {
            messages.append(tr("The items cannot be distributed horizontally."));
        } else {
            // Only the difference counts: an entry that starts at 40 and has its target at 55
            // shifts its item by 15, whatever the item's own position is.
            for (const DistributionEntry &entry : plan)
                shift(entry.item, QPointF(entry.target - entry.start, 0));
        }
    }
    if (vertical.testFlag(Qt::AlignTop)) {
        for (Item *item : items)
            shift(item, QPointF(0, bounds.top() - plannedRect(planned, item).top()));
    }
    if (vertical.testFlag(Qt::AlignVCenter)) {
        for (Item *item : items)
            shift(item, QPointF(0, bounds.center().y() - plannedRect(planned, item).center().y()));
    }
    if (vertical.testFlag(Qt::AlignBottom)) {
        for (Item *item : items)
            shift(item, QPointF(0, bounds.bottom() - plannedRect(planned, item).bottom()));
    }
    // The same procedure as for the horizontal distribution, with the shift in y.
    if (vertical.testFlag(Qt::AlignJustify)) {
        const QList<DistributionEntry> &plan = state.verticalDistribution;
        if (!plan.isEmpty() && !plan.constFirst().valid) {
            messages.append(tr("The items cannot be distributed vertically."));
        } else {
            for (const DistributionEntry &entry : plan)
                shift(entry.item, QPointF(0, entry.target - entry.start));
        }
    }

    // Collected in a list first, in selection order, which the hash does not keep; its emptiness
    // also decides whether a step is opened at all. The comparison of two QPointF is approximate,
    // so a shift that stems from rounding counts as no move.
    QList<QPair<Item *, QPointF>> moves;
    for (Item *item : items) {
        const auto found = planned.constFind(item);
        if (found == planned.constEnd())
            continue;
        const QPointF position = found.value();
        // A position without a number is never written; an unchanged one records nothing.
        if (!isFinite(position) || position == item->pos())
            continue;
        moves.append({item, position});
    }
    if (!moves.isEmpty()) {
        MacroScope macro(projectRoot(), text);
        // Written directly with setPos(): the sheet limits of moveItem() do not apply to
        // alignments.
        for (const auto &move : std::as_const(moves))
            move.first->setPos(move.second);
    }
    return messages;
}

void GeometryPropertyWidget::showMessages(const QStringList &messages)
{
    // exec() runs a nested event loop in which this panel may be deleted, so it is checked again
    // before each message. applyValues() touches no member after this call for the same reason.
    QPointer<GeometryPropertyWidget> self(this);
    for (const QString &message : messages) {
        if (!self)
            return;
        // No step is open while the box waits: what its event loop runs records steps of its own.
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setText(message);
        box.exec();
    }
}

GeometryPropertyWidget::PositionLimits GeometryPropertyWidget::positionLimits(Item *item) const
{
    const double infinity = std::numeric_limits<double>::infinity();
    PositionLimits limits{-infinity, infinity, -infinity, infinity};
    const Sheet *sheet = item ? item->sheet() : nullptr;
    if (!sheet)
        return limits;
    const QRectF area = sheet->sceneRect();
    // The outline relative to the item's position, about which it rotates. An unrotated 50 × 20
    // item on an area from 0 to 200 may have x from 0 to 150. Turned by 90° its outline reaches
    // from -20 to 0 in x, so x may go from 20 to 200.
    QRectF outline(QPointF(0, 0), item->size());
    if (item->rotation() != 0.0)
        outline = QTransform().rotate(item->rotation()).mapRect(outline);
    limits.minimumX = area.left() - outline.left();
    limits.maximumX = area.right() - outline.right();
    limits.minimumY = area.top() - outline.top();
    limits.maximumY = area.bottom() - outline.bottom();
    return limits;
}

void GeometryPropertyWidget::moveItem(Item *item, const QPointF &position)
{
    if (!item)
        return;
    const PositionLimits limits = positionLimits(item);
    // A limit that is not a number bounds nothing (max and min keep the first argument then).
    const double x = std::min(std::max(position.x(), limits.minimumX), limits.maximumX);
    const double y = std::min(std::max(position.y(), limits.minimumY), limits.maximumY);
    item->setPos(QPointF(x, y));
}

// Handles a photo's content first, then the frame; for a group it calls itself for each member, so
// nested groups scale all the way down.
void GeometryPropertyWidget::resizeItem(Item *item, const QSizeF &size)
{
    if (!item)
        return;
    if (auto *box = qobject_cast<ImageItem *>(item); box && box->hasImage()) {
        // Scale and rotation of the photo within its frame go back to neutral, since the fit below
        // is computed from the plain image size.
        box->setImageScaleDirect(1.0);
        box->setImageRotationDirect(0.0);
        // Covers the frame and centres the overhang: a 300 × 200 image in a 100 × 100 frame
        // becomes 150 × 100 and is placed at (-25, 0).
        const QSizeF scaled = box->imageSize().scaled(size, Qt::KeepAspectRatioByExpanding);
        box->setImagePos(
            QPointF((size.width() - scaled.width()) * 0.5, (size.height() - scaled.height()) * 0.5));
        box->setImageSize(scaled);
    }
    auto *group = qobject_cast<ItemGroup *>(item);
    if (!group) {
        item->setSize(size);
        return;
    }
    // Copied before the members change, because both the factors and the final size must refer to
    // the group as it was.
    const QSizeF current = group->size();
    // A group of no width or height gives no factor, and a factor of 0 would collapse the members
    // for good (the next resize divides by zero): such a resize changes nothing.
    if (!(current.width() > 0.0) || !(current.height() > 0.0))
        return;
    const double heightFactor = size.height() / current.height();
    const double widthFactor = size.width() / current.width();
    // One factor serves both sides. If a side grows, the larger factor is taken, otherwise the
    // smaller: a 100 × 50 group asked for 200 × 50 has factors 2 and 1 and becomes 200 × 100;
    // asked for 50 × 50 it has 0.5 and 1 and becomes 50 × 25. This way the side that was typed in
    // prevails over the unchanged one.
    const bool grows = size.height() > current.height() || size.width() > current.width();
    const double factor = grows ? std::max(heightFactor, widthFactor) : std::min(heightFactor, widthFactor);
    // Stops a requested side of 0, whose factor would be 0, as well as infinite and undefined
    // factors, before any member is touched.
    if (!std::isfinite(factor) || !(factor > 0.0))
        return;
    const QList<Item *> members = group->items();
    for (Item *member : members) {
        // Member positions are relative to the group, so scaling them together with the sizes
        // keeps the arrangement: with factor 2, a 30 × 40 member at (10, 20) goes to (20, 40) and
        // becomes 60 × 80, as far as the sheet limits allow the position.
        moveItem(member, member->pos() * factor);
        resizeItem(member, member->size() * factor);
    }
    group->setSize(current * factor);
}
