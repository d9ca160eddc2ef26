// The layout switcher.
#include "gui/LayoutSwitcher.h"

#include "gui/FilterButtonToggle.h"
#include "gui/FlatImageButton.h"
#include "gui/LayoutSwitcherGrid.h"
#include "model/Product.h"
#include "model/Project.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds the tabs, the filter, the two grids and the save button of the layout pop-over and wires
// them together. The parts are kept as child widgets and not as members, so the accessors find
// them again by role property, by type or by their place in the stack. Tab clicks and saving share
// one lambda that keeps the tabs and the stack in step, and a filter value goes to both grids. The
// grids stay empty until the constructor selects a filter at its very end, after the connections
// are made.
const char *const kBuiltInTab = "layoutSwitcherBuiltInTab";
const char *const kOwnTab = "layoutSwitcherOwnTab";
const char *const kSaveButton = "layoutSwitcherSaveButton";

// The tabs share the object name of the style sheet; a property tells them apart.
FlatImageButton *childByRole(const QWidget *parent, const char *role)
{
    const QList<FlatImageButton *> buttons = parent->findChildren<FlatImageButton *>();
    for (FlatImageButton *button : buttons) {
        // Compares the text, not the pointer. A button without the property yields an empty array,
        // which matches none of the roles.
        if (button->property("layoutSwitcherRole").toByteArray() == role)
            return button;
    }
    return nullptr;
}

} // namespace

LayoutSwitcher::LayoutSwitcher(Project *project, int role, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *tabs = new QHBoxLayout;
    // These two labels are shown as they stand in every language.
    auto *builtIn = new FlatImageButton(QStringLiteral("Layout wählen"), this);
    auto *own = new FlatImageButton(QStringLiteral("Eigene Layouts"), this);
    for (auto [button, name] : {std::pair{builtIn, kBuiltInTab}, std::pair{own, kOwnTab}}) {
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("switchButton"));
        button->setProperty("layoutSwitcherRole", QByteArray(name));
        tabs->addWidget(button);
    }
    layout->addLayout(tabs);

    auto *filter = new FilterButtonToggle(this);
    filter->setObjectName(QStringLiteral("filterButton"));
    layout->addWidget(filter);

    auto *stack = new QStackedWidget(this);
    // The second argument chooses the source, 0 for built-in and 1 for own layouts. The pages must
    // be added in this order, since showTab, builtInGrid and ownGrid rely on the same indexes.
    auto *builtInGrid = new LayoutSwitcherGrid(project, 0, role, stack);
    auto *ownGrid = new LayoutSwitcherGrid(project, 1, role, stack);
    stack->addWidget(builtInGrid);
    stack->addWidget(ownGrid);
    layout->addWidget(stack);

    auto *save = new FlatImageButton(tr("Save as Layout"), this);
    save->setProperty("layoutSwitcherRole", QByteArray(kSaveButton));
    layout->addWidget(save);

    // The buttons are checkable, so a click on the current tab has already unchecked it; setting
    // both states anew keeps exactly one tab checked. The pointers are captured by value because
    // the lambda outlives the constructor.
    auto showTab = [builtIn, own, stack](bool ownLayouts) {
        builtIn->setChecked(false);
        own->setChecked(false);
        (ownLayouts ? own : builtIn)->setChecked(true);
        stack->setCurrentIndex(ownLayouts ? 1 : 0);
    };
    connect(builtIn, &QAbstractButton::clicked, this, [showTab] { showTab(false); });
    connect(own, &QAbstractButton::clicked, this, [showTab] { showTab(true); });
    // Both grids follow the filter, so the hidden one is up to date when its tab is opened.
    connect(filter, &FilterButtonToggle::filterSelected, this, [builtInGrid, ownGrid](int value) {
        builtInGrid->setPhotoCountFilter(value);
        ownGrid->setPhotoCountFilter(value);
    });
    connect(save, &QAbstractButton::clicked, this, [showTab, ownGrid] {
        // The own grid is shown whatever the saving gives.
        showTab(true);
        ownGrid->saveAsLayout();
    });

    const bool automatic = project && project->autoLayoutActive();
    const Product *product = project ? project->product() : nullptr;
    const bool printOrStrip = product && (product->isPhotoPrintProduct() || product->isPhotoStrip());
    // Under automatic layout only the built-in tab and its grid remain. A photo print or strip
    // without it loses just the filter and keeps both tabs and the save button.
    filter->setVisible(!automatic && !printOrStrip);
    own->setVisible(!automatic);
    save->setVisible(!automatic);

    builtIn->setChecked(true);
    own->setChecked(false);
    stack->setCurrentIndex(0);
    // The first filter fills both grids.
    filter->setCurrentIndex(0);
}

FlatImageButton *LayoutSwitcher::builtInTab() const
{
    return childByRole(this, kBuiltInTab);
}

FlatImageButton *LayoutSwitcher::ownTab() const
{
    return childByRole(this, kOwnTab);
}

FlatImageButton *LayoutSwitcher::saveButton() const
{
    return childByRole(this, kSaveButton);
}

FilterButtonToggle *LayoutSwitcher::filterToggle() const
{
    // Found by type alone, which works as long as the switcher holds a single filter row.
    return findChild<FilterButtonToggle *>();
}

QStackedWidget *LayoutSwitcher::stack() const
{
    return findChild<QStackedWidget *>();
}

LayoutSwitcherGrid *LayoutSwitcher::builtInGrid() const
{
    QStackedWidget *widgets = stack();
    // The index is the order in which the constructor filled the stack.
    return widgets ? qobject_cast<LayoutSwitcherGrid *>(widgets->widget(0)) : nullptr;
}

LayoutSwitcherGrid *LayoutSwitcher::ownGrid() const
{
    QStackedWidget *widgets = stack();
    return widgets ? qobject_cast<LayoutSwitcherGrid *>(widgets->widget(1)) : nullptr;
}
