// The background colour panel: its grid of colour buttons, the two modes and the colour changes.
#include "gui/BackgroundColorWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/ColorPicker.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FlatImageButton.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/TransparentWidget.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// updateColors pairs these with its button array by index, so both must keep the order full, left,
// right.
constexpr DataTypes::BackgroundPosition kPositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                        DataTypes::RightPage};

} // namespace

// Builds the controls without connecting them; connectSignals does that. The buttons and the label
// are created without a parent and get one from the layouts they are added to.
BackgroundColorWidget::BackgroundColorWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new NonHideAbleSideBarContainerWidget(this);

    mLeftColorButton = new ColorPicker;
    mLeftColorButton->setToolTip(tr("fill left page with colour"));
    mRightColorButton = new ColorPicker;
    mRightColorButton->setToolTip(tr("fill right page with colour"));
    mFullColorButton = new ColorPicker;
    mFullColorButton->setToolTip(tr("fill entire background with colour"));

    // The style sheet shows the connection picture in it.
    mConnectionLabel = new QLabel;
    mConnectionLabel->setObjectName(QStringLiteral("connectionLabel"));

    auto *grid = new TransparentWidget;
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(mLeftColorButton, 0, 0);
    gridLayout->addWidget(mRightColorButton, 0, 1);
    // The connection picture spans both page columns, so it sits between the two page buttons
    // above and the full-page button below.
    gridLayout->addWidget(mConnectionLabel, 1, 0, 1, 2);
    auto *fullRow = new TransparentWidget;
    auto *fullLayout = new QHBoxLayout(fullRow);
    fullLayout->setContentsMargins(0, 0, 0, 0);
    fullLayout->addWidget(mFullColorButton);
    gridLayout->addWidget(fullRow, 2, 0, 1, 2);
    // The buttons stay at the left edge.
    for (int row = 0; row < 3; ++row)
        gridLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 2);
    mSection->addLabeledWidget(tr("backgroundColor:"), grid);

    mUseStyleButton = new FlatImageButton(tr("Use Project Design Style"));
    mUseStyleButton->setObjectName(QStringLiteral("UseProjectDesignStyleButton"));
    mSection->addWrappedWidget(mUseStyleButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

BackgroundColorWidget::~BackgroundColorWidget() = default;

// The three pickers have a slot each because the signal carries just the colour; the slot adds the
// page position and passes both to applyColor.
void BackgroundColorWidget::connectSignals()
{
    connect(mLeftColorButton, &ColorPicker::colorChanged, this, &BackgroundColorWidget::onLeftColorChanged);
    connect(mRightColorButton, &ColorPicker::colorChanged, this, &BackgroundColorWidget::onRightColorChanged);
    connect(mFullColorButton, &ColorPicker::colorChanged, this, &BackgroundColorWidget::onFullColorChanged);
    connect(mUseStyleButton, &QAbstractButton::clicked, this,
            &BackgroundColorWidget::onUseProjectDesignStyleClicked);
    PropertyWidget::connectSignals();
}

// Entries of mSheets turn null when their sheet is deleted. They are skipped here but stay in
// mSheets until the next selection replaces the list.
QList<Sheet *> BackgroundColorWidget::sheets() const
{
    QList<Sheet *> sheets;
    for (const QPointer<Sheet> &sheet : mSheets) {
        if (sheet)
            sheets.append(sheet.data());
    }
    return sheets;
}

// The selection decides the mode: with sheets selected the panel works on those, with none it
// works on the design style and takes every sheet of the project into mSheets.
void BackgroundColorWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    const QList<Sheet *> selected = state.selection.sheets();
    mSheets.clear();
    for (Sheet *sheet : selected)
        mSheets.append(sheet);
    // Kept in sheet mode too, where the "Use Project Design Style" button applies it to the
    // selected sheets.
    mDesignStyle = state.project ? state.project->designStyle() : nullptr;

    bool pageButtons = false;
    if (!selected.isEmpty()) {
        const int type = selected.constFirst()->type();
        // Sheets of different kinds: the controls keep what they showed.
        if (std::any_of(selected.cbegin(), selected.cend(), [type](const Sheet *sheet) { return sheet->type() != type; }))
            return;
        mProjectMode = false;
        mUseStyleButton->show();
        // Double pages, first-and-last sheets and covers other than the one-piece covers of the
        // flat products: the sheets that have a left and a right page.
        pageButtons = selected.constFirst()->hasPagePosition(DataTypes::LeftPage);
    } else {
        if (state.project) {
            // applyColor needs this list to be non-empty, but in project mode it then asks the
            // project again, so sheets added later are included.
            for (Sheet *sheet : state.project->sheets())
                mSheets.append(sheet);
        }
        mProjectMode = true;
        mUseStyleButton->hide();
        // Project mode has no sheet to ask, so the design style tells whether there is a left
        // page. The right button and the connection picture follow the same answer.
        pageButtons = !mDesignStyle || mDesignStyle->hasBackgroundPosition(DataTypes::LeftPage);
    }
    mLeftColorButton->setVisible(pageButtons);
    mRightColorButton->setVisible(pageButtons);
    mConnectionLabel->setVisible(pageButtons);
    mFullColorButton->show();
    updateColors();
}

// Compares every other sheet with the first. The empty list returns early, which also keeps
// cbegin() + 1 valid; a single sheet leaves nothing to compare and gives true.
bool BackgroundColorWidget::hasCommonColor(DataTypes::BackgroundPosition position) const
{
    const QList<Sheet *> edited = sheets();
    if (edited.isEmpty())
        return true;
    const QColor first = edited.constFirst()->backgroundColor(position);
    return std::all_of(edited.cbegin() + 1, edited.cend(),
                       [&](const Sheet *sheet) { return sheet->backgroundColor(position) == first; });
}

void BackgroundColorWidget::updateColors()
{
    // Guarded, because a colour set here comes from the model and must not be written back by
    // applyColor as if the user had picked it.
    runGuarded([this] {
        ColorPicker *buttons[] = {mFullColorButton, mLeftColorButton, mRightColorButton};
        if (mProjectMode) {
            // Without a design style there is nothing to show, so the buttons keep their colours.
            if (!mDesignStyle)
                return;
            for (int i = 0; i < 3; ++i)
                buttons[i]->setColor(mDesignStyle->backgroundColorAt(kPositions[i]));
            triggerAnimation();
            return;
        }
        const QList<Sheet *> edited = sheets();
        for (int i = 0; i < 3; ++i) {
            const bool common = hasCommonColor(kPositions[i]);
            // Red on two sheets and blue on a third gives transparent. The isEmpty test is needed
            // besides `common`, which is also true for an empty list, where constFirst() would be
            // invalid.
            buttons[i]->setColor(common && !edited.isEmpty() ? edited.constFirst()->backgroundColor(kPositions[i])
                                                             : QColor(Qt::transparent));
        }
        triggerAnimation();
    });
}

// Collects the sheets to change, then writes them, and in project mode the design style as well,
// inside one macro on the project's root observer.
void BackgroundColorWidget::applyColor(DataTypes::BackgroundPosition position, const QColor &color)
{
    // Turns away colour signals that arrive while the panel is filling its own buttons.
    if (isUpdating())
        return;
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    QList<Sheet *> edited = sheets();
    // Holds in project mode as well: when none of the listed sheets is left, the design style is
    // not changed either.
    if (edited.isEmpty() || !project || !editor->graphicsScene())
        return;
    // In project mode every sheet of the project, as it is now.
    if (mProjectMode)
        edited = project->sheets();
    RootPropertyObserver *root = PropertyObserver::rootObserver(project);
    if (!root)
        return;
    QString text;
    switch (position) {
    case DataTypes::FullPage:
        text = tr("Full background color changed");
        break;
    case DataTypes::LeftPage:
        text = tr("Left background color changed");
        break;
    default:
        text = tr("Right background color changed");
        break;
    }
    // Project mode without a design style takes the other branch below, so there the colour
    // becomes each sheet's own.
    const bool followStyle = mProjectMode && mDesignStyle;
    // From here on the code must reach endMacro: the loop may skip a sheet with `continue`, but a
    // return would leave the macro open.
    root->beginMacro(text);
    for (Sheet *sheet : edited) {
        if (followStyle) {
            // A sheet with its own colour for the part keeps it.
            if (sheet->hasOwnBackgroundColor(position))
                continue;
            sheet->setBackgroundColor(position, color, true);
        } else {
            sheet->setBackgroundColor(position, color, true);
            // Marks the part as the sheet's own colour; a later change in project mode finds the
            // mark through hasOwnBackgroundColor and leaves this sheet alone.
            sheet->setBackgroundColorOwnFlags(position);
        }
        if (themePackDesignerMode())
            sheet->setBackgroundColorWithoutUndo(position, color);
    }
    // Written inside the same macro, so that one undo takes back the style's colour together with
    // that of the sheets following it.
    if (followStyle)
        mDesignStyle->setBackgroundColorAt(position, color, true);
    root->endMacro();
}

void BackgroundColorWidget::onFullColorChanged(QColor color)
{
    applyColor(DataTypes::FullPage, color);
}

void BackgroundColorWidget::onLeftColorChanged(QColor color)
{
    applyColor(DataTypes::LeftPage, color);
}

void BackgroundColorWidget::onRightColorChanged(QColor color)
{
    applyColor(DataTypes::RightPage, color);
}

// Hands the design style to every edited sheet as one undo step. The button is hidden in project
// mode, so the sheets are normally the selected ones.
void BackgroundColorWidget::onUseProjectDesignStyleClicked()
{
    if (!mDesignStyle)
        return;
    RootPropertyObserver *root = PropertyObserver::rootObserver(mDesignStyle.data());
    if (!root)
        return;
    root->beginMacro(tr("Use Project Design Style"));
    for (Sheet *sheet : sheets())
        sheet->applyProjectDesignStyle(mDesignStyle.data(), false);
    root->endMacro();
}

void BackgroundColorWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue);
    Q_UNUSED(newValue);
    // The null test matters for the search below: the entry of a deleted sheet is null and would
    // otherwise match a null `property`.
    if (propertyKey != PropertyKey::backgroundColor || !property)
        return;
    // Project mode shows the design style's colours alone; sheet mode the listed sheets'.
    const bool shown = mProjectMode ? property == mDesignStyle.data()
                                    : std::any_of(mSheets.cbegin(), mSheets.cend(), [property](const QPointer<Sheet> &sheet) {
                                          return sheet.data() == property;
                                      });
    // All three buttons are read again, since one sheet's change can make a common colour differ
    // or differing colours agree.
    if (shown)
        updateColors();
}
