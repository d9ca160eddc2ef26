// The line panel.
#include "gui/LineItemPropertyWidget.h"

#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/ComboGrid.h"
#include "gui/DoubleSpinBox.h"
#include "gui/EditorSelectionState.h"
#include "gui/PenStyleComboBox.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SpinBox.h"
#include "gui/TransparentWidget.h"
#include "model/LineItem.h"
#include "model/PropertyKeys.h"
#include "util/ResourceFactory.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The height box never goes below this thickness.
constexpr double kMinimumLineHeight = 0.1;
// What a chooser shows for differing values; never a value to store.
const QString kMixed = QStringLiteral("--");

} // namespace

// Only builds and arranges the controls. Their signals are connected in connectSignals(), and
// their values come from the selection through refreshControls().
LineItemPropertyWidget::LineItemPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Line Style"), this);
    setContainer(mSection);

    mPenStyleBox = new PenStyleComboBox;
    mSection->addLabeledWidget(tr("Line Style: "), mPenStyleBox);

    mHeightBox = new DoubleSpinBox;
    mHeightBox->setSingleStep(0.1);
    mHeightBox->setMinimum(kMinimumLineHeight);
    mCountBox = new SpinBox;
    mCountBox->setMinimum(1);

    mOpacityControl = new SliderValueWidget(0, 100, 1, QStringLiteral("%"), 100, nullptr, false);
    mOpacityControl->setDecimals(0);

    mColorPicker = new ColorPicker;
    auto *colorRow = new TransparentWidget;
    QHBoxLayout *colorLayout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    colorRow->setLayout(colorLayout);
    colorLayout->addWidget(mColorPicker);
    // The stretch factor gives the slider the width that the colour picker leaves free.
    colorLayout->addWidget(mOpacityControl, 1);
    mSection->addLabeledWidget(tr("Line Color: "), colorRow);

    auto *sizeRow = new TransparentWidget;
    QHBoxLayout *sizeLayout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    sizeLayout->setContentsMargins(24, 0, 0, 0);
    sizeRow->setLayout(sizeLayout);
    sizeLayout->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(sizeRow, tr("Line Height: "), mHeightBox));
    sizeLayout->addWidget(
        NonHideAbleSideBarContainerWidget::createLabeledWidget(sizeRow, tr("Vertical Count: "), mCountBox));
    mSection->addWidget(sizeRow);

    // The translated text ends in a colon, which a check box does not need: "Round Caps:" becomes
    // "Round Caps". A translation without a trailing colon is left whole.
    QString capsText = tr("Round Caps:");
    if (capsText.endsWith(QLatin1Char(':')))
        capsText.chop(1);
    mRoundCapsBox = new CheckBox(capsText);
    mSection->addWrappedWidget(mRoundCapsBox);

    mStartGrid = new ComboGrid(tr("Line Type Start: "), ResourceFactory::LineType, true);
    mSection->addWrappedWidget(mStartGrid);
    mEndGrid = new ComboGrid(tr("Line Type End: "), ResourceFactory::LineType, true);
    mSection->addWrappedWidget(mEndGrid);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

LineItemPropertyWidget::~LineItemPropertyWidget() = default;

// Items deleted since the last selection update are left out, so the list can be shorter than the
// selection was.
QList<Item *> LineItemPropertyWidget::editedItems() const
{
    QList<Item *> items;
    for (const QPointer<Item> &item : mEditedItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

// All value signals lead to one slot, which tells the controls apart by sender(). The check box
// uses clicked, which setChecked() does not emit; spin boxes and combo boxes also signal changes
// made by code, which is why the slot checks isUpdating().
void LineItemPropertyWidget::connectSignals()
{
    PropertyWidget::connectSignals();
    connect(mPenStyleBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LineItemPropertyWidget::onControlValueChanged);
    connect(mHeightBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &LineItemPropertyWidget::onControlValueChanged);
    connect(mColorPicker, &ColorPicker::colorChanged, this, &LineItemPropertyWidget::onControlValueChanged);
    connect(mOpacityControl, &SliderValueWidget::valueChanged, this,
            &LineItemPropertyWidget::onControlValueChanged);
    connect(mCountBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &LineItemPropertyWidget::onControlValueChanged);
    connect(mStartGrid, &ComboGrid::idChanged, this, &LineItemPropertyWidget::onControlValueChanged);
    connect(mEndGrid, &ComboGrid::idChanged, this, &LineItemPropertyWidget::onControlValueChanged);
    connect(mRoundCapsBox, &QAbstractButton::clicked, this, &LineItemPropertyWidget::onControlValueChanged);
    // These two signals bracket a drag of the slider: the first opens a macro and the second ends
    // the step, while the values in between arrive through valueChanged.
    connect(mOpacityControl, &SliderValueWidget::valueChangedStarted, this,
            &LineItemPropertyWidget::onSliderValueChanging);
    connect(mOpacityControl, &SliderValueWidget::valueChangedFinished, this,
            &LineItemPropertyWidget::onSliderValueChanged);
}

void LineItemPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    // Without an editor the panel keeps its previous items and control values.
    if (!editorWidget())
        return;
    mSection->setCollapsible(false);
    mEditedItems.clear();
    // Items of any kind are kept here; collectState() and applyState() skip those that are not
    // lines.
    for (Item *item : state.selection.items(QString()))
        mEditedItems.append(item);
    refreshControls();
}

// The old and new values are not used: a change to one line can make the selection mixed or
// uniform, so all edited lines are read again.
void LineItemPropertyWidget::onPropertyDidChange(PropertyObserver *, PropertyKeyType propertyKey, QVariant,
                                                 QVariant)
{
    if (propertyKey == PropertyKey::lineHeight || propertyKey == PropertyKey::lineColor ||
        propertyKey == PropertyKey::lineOpacity || propertyKey == PropertyKey::verticalCount ||
        propertyKey == PropertyKey::horizontalCount || propertyKey == PropertyKey::capStyle ||
        propertyKey == PropertyKey::lineTypeEnd || propertyKey == PropertyKey::lineTypeStart ||
        propertyKey == PropertyKey::horizontalMargin || propertyKey == PropertyKey::verticalMargin ||
        propertyKey == PropertyKey::penStyle)
        refreshControls();
}

// The first line supplies the reference values and each later line raises the flag of every
// property in which it differs. Thicknesses 2, 2 and 5 give lineHeight 2 with its flag set. In
// this direction a flag means "mixed"; in the state passed to applyState() it means "write this".
// Without any line the state keeps its defaults.
LineFormatState LineItemPropertyWidget::collectState() const
{
    LineFormatState state;
    bool first = true;
    for (const QPointer<Item> &entry : mEditedItems) {
        // The cast gives null both for an item that is gone and for one that is not a line.
        const auto *line = qobject_cast<const LineItem *>(entry.data());
        if (!line)
            continue;
        // This is the height of the item's box, not the thickness of the line, which is
        // lineHeight().
        const double height = line->size().height();
        if (first) {
            first = false;
            state.lineHeight = line->lineHeight();
            state.penStyle = int(line->penStyle());
            state.lineOpacity = line->lineOpacity();
            state.verticalCount = line->verticalCount();
            state.lineColor = line->lineColor();
            state.lineTypeStart = line->lineTypeStart();
            state.lineTypeEnd = line->lineTypeEnd();
            state.capStyle = int(line->capStyle());
            state.smallestHeight = height;
            continue;
        }
        // Or-ing keeps a flag once it is raised, so a later line that matches the first cannot
        // clear it.
        state.lineHeightFlag |= line->lineHeight() != state.lineHeight;
        state.penStyleFlag |= int(line->penStyle()) != state.penStyle;
        state.lineOpacityFlag |= line->lineOpacity() != state.lineOpacity;
        state.verticalCountFlag |= line->verticalCount() != state.verticalCount;
        state.lineColorFlag |= line->lineColor() != state.lineColor;
        state.lineTypeStartFlag |= line->lineTypeStart() != state.lineTypeStart;
        state.lineTypeEndFlag |= line->lineTypeEnd() != state.lineTypeEnd;
        state.capStyleFlag |= int(line->capStyle()) != state.capStyle;
        // The lowest box limits the thickness offered for the whole selection: boxes 12, 4 and 9
        // high give 4.
        if (height < state.smallestHeight)
            state.smallestHeight = height;
    }
    return state;
}

void LineItemPropertyWidget::refreshControls()
{
    runGuarded([this] {
        const LineFormatState state = collectState();

        // The maximum first, so that the value is not cut off by the previous selection's. A box
        // lower than the thinnest line (or of no usable height) keeps the box's minimum.
        mHeightBox->setMaximum(
            std::max(kMinimumLineHeight, finiteOr(state.smallestHeight, kMinimumLineHeight)));
        // The spin box cuts the value to its range, so the 1.0 for mixed thicknesses shows as 0.8
        // when the lowest box is 0.8 high.
        mHeightBox->setValue(state.lineHeightFlag ? 1.0 : finiteOr(state.lineHeight, 1.0));

        mOpacityControl->setValue(state.lineOpacityFlag ? 1.0 : finiteOr(state.lineOpacity, 1.0));
        mColorPicker->setColor(state.lineColorFlag ? QColor(Qt::black) : state.lineColor);
        mPenStyleBox->setPenStyle(state.penStyleFlag ? int(Qt::SolidLine) : state.penStyle);
        mCountBox->setValue(state.verticalCountFlag ? 1 : state.verticalCount);
        // The end choosers have a mixed entry of their own, which onControlValueChanged()
        // recognises and does not store.
        mStartGrid->setCurrentId(state.lineTypeStartFlag ? kMixed : state.lineTypeStart);
        mEndGrid->setCurrentId(state.lineTypeEndFlag ? kMixed : state.lineTypeEnd);
        // Checked only when every line has round caps; a mixed selection shows unchecked.
        mRoundCapsBox->setChecked(!state.capStyleFlag && state.capStyle == int(Qt::RoundCap));

        triggerAnimation();
    });
}

// Builds a change with at most one flag raised, so that applyState() writes just the property of
// the control that was used. Setting the count to 3 on lines of thickness 2 and 5 leaves both
// thicknesses as they are.
void LineItemPropertyWidget::onControlValueChanged()
{
    if (isUpdating())
        return;
    LineFormatState change;
    QObject *control = sender();
    if (control == mHeightBox) {
        change.lineHeightFlag = true;
        change.lineHeight = mHeightBox->value();
    } else if (control == mColorPicker) {
        change.lineColorFlag = true;
        change.lineColor = mColorPicker->color();
    } else if (control == mOpacityControl) {
        change.lineOpacityFlag = true;
        change.lineOpacity = mOpacityControl->value();
    } else if (control == mCountBox) {
        change.verticalCountFlag = true;
        change.verticalCount = mCountBox->value();
    } else if (control == mPenStyleBox) {
        change.penStyleFlag = true;
        change.penStyle = mPenStyleBox->penStyle();
    } else if (control == mStartGrid) {
        // With "--" chosen the flag stays false and applyState() writes nothing to the lines.
        change.lineTypeStartFlag = mStartGrid->currentId() != kMixed;
        change.lineTypeStart = mStartGrid->currentId();
    } else if (control == mEndGrid) {
        change.lineTypeEndFlag = mEndGrid->currentId() != kMixed;
        change.lineTypeEnd = mEndGrid->currentId();
    } else if (control == mRoundCapsBox) {
        change.capStyleFlag = true;
        // Unchecking writes square caps, whatever cap style each line had before.
        change.capStyle = mRoundCapsBox->isChecked() ? int(Qt::RoundCap) : int(Qt::SquareCap);
    } else {
        // A sender that is none of these controls, or a direct call with no sender, changes
        // nothing.
        return;
    }
    applyState(change);
}

// Writes each flagged property to every edited line. The writes run inside runGuarded(), since the
// setters' notifications can reach onPropertyDidChange() and refresh the controls in the middle of
// the loop.
void LineItemPropertyWidget::applyState(const LineFormatState &change)
{
    runGuarded([this, &change] {
        // Guarded copies: a setter's notification may remove boxes from the project.
        const QList<QPointer<Item>> items = mEditedItems;
        // Looping over the copy also keeps the iteration valid if a notification leads to
        // updateFromSelection(), which clears and refills mEditedItems.
        for (const QPointer<Item> &entry : items) {
            auto *line = qobject_cast<LineItem *>(entry.data());
            if (!line)
                continue;
            if (change.lineHeightFlag)
                line->setLineHeight(change.lineHeight);
            // The raw pointer is not cleared when its object dies, but the guarded entry is. It is
            // therefore tested again before each further setter, as the setter before it may have
            // led to the line's deletion.
            if (change.lineColorFlag && entry)
                line->setLineColor(change.lineColor);
            if (change.lineOpacityFlag && entry)
                line->setLineOpacity(change.lineOpacity);
            if (change.verticalCountFlag && entry)
                line->setVerticalCount(change.verticalCount);
            if (change.penStyleFlag && entry)
                line->setPenStyle(Qt::PenStyle(change.penStyle));
            if (change.lineTypeStartFlag && entry)
                line->setLineTypeStart(change.lineTypeStart);
            if (change.lineTypeEndFlag && entry)
                line->setLineTypeEnd(change.lineTypeEnd);
            if (change.capStyleFlag && entry)
                line->setCapStyle(Qt::PenCapStyle(change.capStyle));
        }
        triggerAnimation();
    });
}

// The drag macro needs just one item to start from, so the first one still alive is used, even if
// it is not a line. If all are gone, no macro is begun.
void LineItemPropertyWidget::onSliderValueChanging()
{
    for (const QPointer<Item> &entry : mEditedItems) {
        if (entry) {
            // The text is looked up in the "LineItem" translation context, not this widget's own,
            // so a translation must be entered there.
            beginDragMacro(entry.data(), QCoreApplication::translate("LineItem", "Line Opacity changed"),
                           mOpacityControl);
            return;
        }
    }
}

// Runs at the end of each drag, also when onSliderValueChanging() found no item and began no
// macro.
void LineItemPropertyWidget::onSliderValueChanged()
{
    endDragStep();
}
