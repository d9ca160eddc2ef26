// The magnetic-grid pop-over: its sections, the grid it edits, the mode switches and their
// enabling rule.
#include "gui/MagnetPopoverWidget.h"

#include "core/UserDefault.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightContainerWidget.h"
#include "gui/RadioButton.h"
#include "gui/SavedMagneticDefinitionChanger.h"
#include "gui/SpinBox.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/SavedMagneticGridDefinition.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The page size the length boxes are bounded by when there is no current sheet.
constexpr int kFallbackPageSize = 100;

// A stored length as the boxes show it: cut to a whole number, and within what an int holds.
int wholeNumber(double value)
{
    // NaN and infinity have no whole number and become 0.
    if (!std::isfinite(value))
        return 0;
    // Converting a double outside the range of int is undefined, so the value is limited first:
    // 12.9 becomes 12, -0.7 becomes 0 and 1e12 becomes 2147483647.
    constexpr double limit = double(std::numeric_limits<int>::max());
    return int(std::trunc(std::clamp(value, -limit, limit)));
}

} // namespace

// Builds the controls, checks the stored mode, fills in the current definition and only then
// connects the editing signals, so that filling the controls does not write back to the project.
MagnetPopoverWidget::MagnetPopoverWidget(Project *project, QWidget *parent)
    : TransparentWidget(parent), mProject(project)
{
    setWindowFlags(Qt::Popup);
    setFixedWidth(220);

    // The length boxes are bounded by the first (trimmed) page of the current sheet.
    QSize page(kFallbackPageSize, kFallbackPageSize);
    // The map's first entry is the page with the lowest key. A page of 210.7 by 297 limits top and
    // bottom to 297 and left and right to 210; a negative side becomes 0, which keeps the range
    // valid.
    if (Sheet *sheet = currentSheet()) {
        const QMap<int, QRectF> pages = sheet->pageCropRects();
        if (!pages.isEmpty())
            page = QSize(std::max(0, wholeNumber(pages.first().width())),
                         std::max(0, wholeNumber(pages.first().height())));
    }
    mRows = makeSpinBox(1, 30, false);
    mColumns = makeSpinBox(1, 30, false);
    mGap = makeSpinBox(0, 25, true);
    mTop = makeSpinBox(0, page.height(), true);
    mBottom = makeSpinBox(0, page.height(), true);
    mLeft = makeSpinBox(0, page.width(), true);
    mRight = makeSpinBox(0, page.width(), true);

    mColorPicker = new ColorPicker(this);

    auto *checkBoxes = new TransparentWidget(this);
    auto *checkBoxLayout = new QVBoxLayout(checkBoxes);
    checkBoxLayout->setContentsMargins(10, 0, 0, 0);
    mAlwaysOn = new CheckBox(tr("Show grid always"), checkBoxes);
    mAlwaysOn->setChecked(UserDefault::magnetGridAlwaysOn());
    mAlwaysOn->setFocusPolicy(Qt::NoFocus);
    mUseMagnetism = new CheckBox(tr("Use Magnetism"), checkBoxes);
    mUseMagnetism->setChecked(UserDefault::useMagnetism());
    mUseMagnetism->setFocusPolicy(Qt::NoFocus);
    checkBoxLayout->addWidget(mAlwaysOn);
    checkBoxLayout->addWidget(mUseMagnetism);

    mReset = new FlatImageButton(tr("Reset All"), this);
    mReset->setFixedWidth(175);
    mReset->setFocusPolicy(Qt::NoFocus);

    mGridButton = new RadioButton(tr("Grid"), this);
    mSnapButton = new RadioButton(tr("Snap to all"), this);
    mOffButton = new RadioButton(tr("off"), this);
    // The ids must follow one another without gaps from GridButton to OffButton, because
    // keyPressEvent() finds the next mode by adding one.
    mModeGroup = new QButtonGroup(this);
    mModeGroup->addButton(mGridButton, GridButton);
    mModeGroup->addButton(mSnapButton, SnapToAllButton);
    mModeGroup->addButton(mOffButton, OffButton);

    mChanger = new SavedMagneticDefinitionChanger(this);
    mChanger->setFocusPolicy(Qt::NoFocus);
    connect(mChanger, &SavedMagneticDefinitionChanger::changed, this, &MagnetPopoverWidget::onSavedDefinitionChanged);

    auto *gridSection = new HighlightContainerWidget(QString(), this, Qt::AlignLeft, mGridButton);
    gridSection->addRow(tr("Custom Style:"), mChanger);
    gridSection->addRow(tr("Color:"), mColorPicker);
    gridSection->addRow(tr("Rows:"), mRows);
    gridSection->addRow(tr("Columns:"), mColumns);
    gridSection->addRow(tr("Gap:"), mGap);
    auto *margins = new QLabel(tr("Margins"), gridSection);
    gridSection->addRow(margins);
    gridSection->gridLayout()->setAlignment(margins, Qt::AlignLeft);
    gridSection->addRow(tr("Top:"), mTop);
    gridSection->addRow(tr("Bottom:"), mBottom);
    // Only the labels depend on the product: the same two boxes edit left and right, whether they
    // are called that or outside and inside.
    const Product *product = mProject ? mProject->product() : nullptr;
    const bool flat = product && product->isFlatSheetProduct();
    gridSection->addRow(flat ? tr("Left:") : tr("Outside:"), mLeft);
    gridSection->addRow(flat ? tr("Right:") : tr("Inside:"), mRight);
    gridSection->addRow(mReset);
    gridSection->addRow(checkBoxes);

    auto *snapSection = new HighlightContainerWidget(QString(), this, Qt::AlignLeft, mSnapButton);
    auto *offSection = new HighlightContainerWidget(QString(), this, Qt::AlignLeft, mOffButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(gridSection);
    layout->addWidget(snapSection);
    layout->addWidget(offSection);

    // The numbers must match those written by onMagnetModeChanged(). With any other stored value
    // no mode button is checked.
    switch (UserDefault::storedMagnetMode()) {
    case 2:
        mGridButton->setChecked(true);
        break;
    case 1:
        mSnapButton->setChecked(true);
        break;
    case 0:
        mOffButton->setChecked(true);
        break;
    default:
        break;
    }

    // The definition is loaded before the connections below are made; the changer is already
    // connected, and mUpdating holds its signal back during the load.
    reload();
    applyEnablingRule();

    connect(mColorPicker, &ColorPicker::colorChanged, this, &MagnetPopoverWidget::onColorChanged);
    for (SpinBox *box : {mColumns, mRows, mGap, mTop, mLeft, mRight, mBottom})
        connect(box, &SpinBox::valueChanged, this, &MagnetPopoverWidget::onSpinBoxChanged);
    connect(mModeGroup, &QButtonGroup::buttonClicked, this, &MagnetPopoverWidget::onMagnetModeChanged);
    connect(mAlwaysOn, &CheckBox::toggled, this, &MagnetPopoverWidget::onCheckboxChecked);
    connect(mUseMagnetism, &CheckBox::toggled, this, &MagnetPopoverWidget::onCheckboxChecked);
    connect(mReset, &FlatImageButton::clicked, this, &MagnetPopoverWidget::onGridResetToDefault);
}

// A length box shows its unit behind the number; the counts of rows and columns go without one.
SpinBox *MagnetPopoverWidget::makeSpinBox(int minimum, int maximum, bool length)
{
    auto *box = new SpinBox(this);
    box->setRange(minimum, maximum);
    box->setFixedWidth(80);
    if (length)
        box->setSuffix(tr(" mm"));
    return box;
}

Sheet *MagnetPopoverWidget::currentSheet() const
{
    return mProject ? mProject->currentSheet() : nullptr;
}

// Shows the definition that applies to the current sheet, or the default one without a sheet.
// Setting a box emits its change signal; without the guard, the first box set would already store
// the definition and move the changer in the middle of the load.
void MagnetPopoverWidget::reload()
{
    QScopedValueRollback<bool> guard(mUpdating, true);
    Sheet *sheet = currentSheet();
    // A sheet can only come from a project, so mProject needs no test of its own here.
    mDefinition = sheet ? mProject->magnetDefinitionFor(sheet) : MagneticGridDefinition();
    mChanger->setCurrent(UserDefault::instance()->indexOfMagneticGridDefinition(mDefinition), mDefinition);
    // The box shows a cut value while mDefinition keeps the exact one: a stored 12.9 appears as 12
    // and stays 12.9 until this very box is edited.
    mTop->setValue(wholeNumber(mDefinition.top));
    mLeft->setValue(wholeNumber(mDefinition.left));
    mRight->setValue(wholeNumber(mDefinition.right));
    mBottom->setValue(wholeNumber(mDefinition.bottom));
    mGap->setValue(wholeNumber(mDefinition.gap));
    mColumns->setValue(mDefinition.columns);
    mRows->setValue(mDefinition.rows);
    mColorPicker->setColor(mDefinition.color);
}

// Writes to the project and reports whether there was a sheet to write for; without one nothing
// changes. The sheet's type decides whether the cover's definition or the other one is replaced.
bool MagnetPopoverWidget::store(const MagneticGridDefinition &definition)
{
    Sheet *sheet = currentSheet();
    if (!sheet)
        return false;
    mProject->setMagnetDefinition(definition, Project::usesCoverMagnetDefinition(sheet->type()));
    return true;
}

// Stores an edit made in the controls. They already show the new value, so only the changer is
// brought up to date: the edited definition may now equal a saved one, or no longer equal the one
// it was picked from.
void MagnetPopoverWidget::commit()
{
    if (!store(mDefinition))
        return;
    mChanger->setCurrent(UserDefault::instance()->indexOfMagneticGridDefinition(mDefinition), mDefinition);
}

// One slot serves all seven boxes and finds the edited one through sender(), so calling it
// directly does nothing. A new box needs both an entry in the constructor's connect list and a
// branch here.
void MagnetPopoverWidget::onSpinBoxChanged()
{
    if (mUpdating)
        return;
    auto *box = qobject_cast<SpinBox *>(sender());
    if (!box)
        return;
    const int value = box->value();
    if (box == mRows)
        mDefinition.rows = value;
    else if (box == mColumns)
        mDefinition.columns = value;
    else if (box == mGap)
        mDefinition.gap = value;
    else if (box == mTop)
        mDefinition.top = value;
    else if (box == mLeft)
        mDefinition.left = value;
    else if (box == mRight)
        mDefinition.right = value;
    else if (box == mBottom)
        mDefinition.bottom = value;
    else
        return;
    commit();
}

void MagnetPopoverWidget::onColorChanged(QColor color)
{
    if (mUpdating)
        return;
    mDefinition.color = color;
    commit();
}

// Stores a default definition and reads it back into the controls; without a sheet they stay as
// they are.
void MagnetPopoverWidget::onGridResetToDefault()
{
    if (store(MagneticGridDefinition()))
        reload();
}

void MagnetPopoverWidget::onSavedDefinitionChanged()
{
    if (mUpdating)
        return;
    const int index = mChanger->currentIndex();
    // Index 2 fetches the saved definition 2, while 0 or a negative index means the default
    // definition.
    const MagneticGridDefinition picked =
        index > 0 ? UserDefault::instance()->savedMagneticGridDefinition(index).definition : MagneticGridDefinition();
    // The picked values reach the boxes and mDefinition only through reload(), so a later edit of
    // one box builds on the picked definition.
    if (store(picked))
        reload();
}

// Translates the clicked button into the stored mode: 2 for the grid, 1 for snapping to all, 0 for
// off. An unknown button changes nothing and sends no event.
void MagnetPopoverWidget::onMagnetModeChanged(QAbstractButton *button)
{
    QString event;
    int mode = 0;
    if (button == mGridButton) {
        event = QStringLiteral("ActivateGrid");
        mode = 2;
    } else if (button == mOffButton) {
        event = QStringLiteral("DeactivateGrid");
        mode = 0;
    } else if (button == mSnapButton) {
        event = QStringLiteral("ActivateMagneticGrid");
        mode = 1;
    } else {
        return;
    }
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, event, QString(), -1);
    // The mode must be stored before the enabling rule runs, as the rule reads the stored value
    // and not the buttons.
    UserDefault::setMagnetMode(mode);
    applyEnablingRule();
}

// The argument is the new state of whichever check box was toggled, not just of the always-on one;
// sender() tells which setting it belongs to.
void MagnetPopoverWidget::onCheckboxChecked(bool alwaysOn)
{
    if (sender() == mAlwaysOn)
        UserDefault::setMagnetGridAlwaysOn(alwaysOn);
    else if (sender() == mUseMagnetism)
        UserDefault::setUseMagnetism(alwaysOn);
    applyEnablingRule();
}

// Rows, columns, gap, margins, both check boxes and the reset button work only in grid mode, so
// mode 1 or 0 disables them. The mode buttons are not touched, which keeps the way back to the
// grid open.
void MagnetPopoverWidget::applyEnablingRule()
{
    const bool grid = UserDefault::storedMagnetMode() == 2;
    for (QWidget *control : std::initializer_list<QWidget *>{mRows, mColumns, mGap, mTop, mLeft, mRight, mBottom,
                                                              mAlwaysOn, mUseMagnetism, mReset})
        control->setEnabled(grid);
    mColorPicker->setEnabled(true);
    mChanger->setEnabled(true);
}

// The R key steps through the modes: grid, snap to all, off and back to grid. With no button
// checked the id is -1, which also leads to the grid.
void MagnetPopoverWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_R) {
        const int checked = mModeGroup->checkedId();
        const int next = checked >= GridButton && checked < OffButton ? checked + 1 : GridButton;
        // A click is needed instead of setChecked(), because only a click emits buttonClicked and
        // so stores the mode through onMagnetModeChanged().
        if (QAbstractButton *button = mModeGroup->button(next))
            button->click();
    }
    TransparentWidget::keyPressEvent(event);
}

// Presses inside the panel are taken here and go no further. Those outside go to the base class,
// since QWidget closes a pop-up on such a press.
void MagnetPopoverWidget::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    TransparentWidget::mousePressEvent(event);
}

// Goes straight to QWidget, whose hint comes from the layout, whatever hint TransparentWidget may
// give.
QSize MagnetPopoverWidget::sizeHint() const
{
    return QWidget::sizeHint();
}
