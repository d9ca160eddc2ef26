// The reference line panel.
#include "gui/ReferenceLinePropertyWidget.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ReferenceLineActor.h"
#include "gui/DoubleSpinBox.h"
#include "gui/EditorSelectionState.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SwitchCheckBox.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A finite length of at least 0.
double finiteExtent(double extent)
{
    // NaN and infinity fail the first test and negative lengths the second; the result serves as
    // the box's maximum and as the upper bound of std::clamp, which must not lie below 0.
    return std::isfinite(extent) && extent > 0 ? extent : 0.0;
}

} // namespace

ReferenceLinePropertyWidget::ReferenceLinePropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Reference Line"), this);
    setContainer(mSection);

    mPositionBox = new DoubleSpinBox;
    mPositionBox->setSingleStep(0.1);
    // The box shows the distance from the crop box's edge, not the line's own coordinate, so it
    // starts at 0 wherever the crop box begins.
    mPositionBox->setMinimum(0);
    mPositionBox->setSuffix(QStringLiteral("mm"));
    mSection->addLabeledWidget(tr("Line Position: "), mPositionBox);

    QString text = tr("Fixation for Reference Line:");
    // The colon is cut from the translated text, so a translation without one passes unchanged.
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    mFixationSwitch = new SwitchCheckBox(text);
    mFixationSwitch->setToolTip(tr("When activated the Reference line will be frozen an can not be moved"));
    mSection->addWrappedWidget(mFixationSwitch);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

ReferenceLinePropertyWidget::~ReferenceLinePropertyWidget() = default;

ReferenceLine *ReferenceLinePropertyWidget::referenceLine() const
{
    return mReferenceLine.data();
}

// setValue and setChecked emit the same signals as the user's edits, which is why the slots
// connected here, like refreshControls, do their work inside runGuarded. A new slot that writes to
// the line or the settings should do the same.
void ReferenceLinePropertyWidget::connectSignals()
{
    connect(mPositionBox, &DoubleSpinBox::valueChanged, this,
            &ReferenceLinePropertyWidget::onPositionChanged);
    // The toolkit here has no checkStateChanged; stateChanged carries the same state.
    connect(mFixationSwitch, &QCheckBox::stateChanged, this,
            &ReferenceLinePropertyWidget::onFixationStateChanged);
    connect(UserDefault::instance(), &UserDefault::referenceLineFixedChanged, this,
            &ReferenceLinePropertyWidget::onReferenceLineFixedChanged);
    PropertyWidget::connectSignals();
}

void ReferenceLinePropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    // Without an editor the panel keeps its present line and controls.
    if (!editorWidget())
        return;
    const QList<ReferenceLine *> lines = state.selection.referenceLines(QStringLiteral("ReferenceLine"));
    // A selection without line leaves the controls as they were, and the box writes nothing.
    if (lines.isEmpty()) {
        showLine(nullptr);
        return;
    }
    // With several lines selected the panel edits the first. Line, scene and sheet are all set
    // before refreshControls, which works out the position from the line and the sheet.
    showLine(lines.constFirst());
    mScene = state.scene;
    mSheet = state.project ? state.project->currentSheet() : nullptr;
    refreshControls();
    collapse(false);
}

void ReferenceLinePropertyWidget::showLine(ReferenceLine *line)
{
    // Selecting the same line again must not connect `moved` a second time, or each move would
    // refresh the controls twice.
    if (mReferenceLine == line)
        return;
    // Drops just this one connection, so a former line no longer refreshes the panel when it
    // moves.
    if (mReferenceLine)
        disconnect(mReferenceLine.data(), &ReferenceLine::moved, this,
                   &ReferenceLinePropertyWidget::onReferenceLineMoved);
    mReferenceLine = line;
    if (line)
        connect(line, &ReferenceLine::moved, this, &ReferenceLinePropertyWidget::onReferenceLineMoved);
}

// Gives the range in which the line can move and the coordinate where that range begins. A
// horizontal line moves up and down, so it takes the crop box's height and top; a vertical one
// takes width and left. Returns false, with both outputs untouched, when the line or the sheet is
// missing.
bool ReferenceLinePropertyWidget::axisOfLine(double *extent, double *offset) const
{
    const ReferenceLine *line = mReferenceLine.data();
    const Sheet *sheet = mSheet.data();
    if (!line || !sheet)
        return false;
    const QRectF box = sheet->cropBox();
    *extent = finiteExtent(line->isHorizontal() ? box.height() : box.width());
    const double start = line->isHorizontal() ? box.top() : box.left();
    *offset = std::isfinite(start) ? start : 0.0;
    return true;
}

void ReferenceLinePropertyWidget::refreshControls()
{
    runGuarded([this] {
        double extent = 0;
        double offset = 0;
        if (axisOfLine(&extent, &offset)) {
            // The maximum first, so that a value beyond the last sheet's extent is not cut off.
            mPositionBox->setMaximum(extent);
            // From sheet coordinates to the distance shown: with a crop box starting at 3 and 210
            // wide, a vertical line at 53 shows 50. A line at 250 would give 247 and is shown as
            // 210; a position that is not finite shows 0.
            const double shown = mReferenceLine->pos() - offset;
            mPositionBox->setValue(std::isfinite(shown) ? std::clamp(shown, 0.0, extent) : 0.0);
        }
        // Outside the condition, because the fixation is one setting for the whole program and
        // needs neither line nor sheet.
        mFixationSwitch->setChecked(UserDefault::instance()->referenceLineFixed());
    });
}

void ReferenceLinePropertyWidget::onPositionChanged(double value)
{
    runGuarded([this, value] {
        double extent = 0;
        double offset = 0;
        if (!axisOfLine(&extent, &offset))
            return;
        // The reverse of refreshControls: 50 in the box and an offset of 3 put the line at 53.
        // setPos can bring a `moved` signal back into this panel while the guarded call is still
        // running.
        mReferenceLine->setPos(value + offset);
        if (GraphicsScene *scene = mScene.data()) {
            // The scene and its actor are optional here; without them the line still gets its new
            // position.
            if (ReferenceLineActor *actor = scene->referenceLineActor())
                actor->onCalculateReferenceLines();
        }
    });
}

void ReferenceLinePropertyWidget::onFixationStateChanged(int)
{
    runGuarded([] {
        UserDefault *settings = UserDefault::instance();
        // Flips the stored value instead of taking the switch's state, so it must run once per
        // click by the user. A run caused by the panel's own setChecked would invert the setting.
        settings->setReferenceLineFixed(!settings->referenceLineFixed());
    });
}

void ReferenceLinePropertyWidget::onReferenceLineFixedChanged(bool)
{
    // Reads the setting afresh and ignores the signal's argument, so the switch shows what is
    // stored.
    runGuarded([this] { mFixationSwitch->setChecked(UserDefault::instance()->referenceLineFixed()); });
}

void ReferenceLinePropertyWidget::onReferenceLineMoved()
{
    refreshControls();
}

void ReferenceLinePropertyWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType, QVariant,
                                                      QVariant)
{
    // The null test matters when no line is shown: the guarded pointer is then null too, and a
    // null property would count as a match.
    if (property && property == mReferenceLine.data())
        refreshControls();
}
