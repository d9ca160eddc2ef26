// The content of the layout pop-over of one page area: the tabs "Layout wählen" (built-in layouts)
// and "Eigene Layouts" (the user's own layouts), the photo-count filter row, the two layout grids
// in a stack and "Save as Layout". Which parts are shown is decided once, from the project's
// automatic layout and its product. The widget keeps only widget state: a cached pop-over shown
// again keeps its tab and filter.
#pragma once

#include <QWidget>

class FilterButtonToggle;
class FlatImageButton;
class LayoutSwitcherGrid;
class Project;
class QStackedWidget;

class LayoutSwitcher : public QWidget
{
    Q_OBJECT

public:
    // `role` is a ThemePack::ThemePackElementType value: the side of the current sheet that is
    // read and replaced, and the role under which layouts are offered and saved.
    LayoutSwitcher(Project *project, int role, QWidget *parent = nullptr);

    // The children, for the pop-over's owner and tests.
    FlatImageButton *builtInTab() const;
    FlatImageButton *ownTab() const;
    FilterButtonToggle *filterToggle() const;
    QStackedWidget *stack() const;
    LayoutSwitcherGrid *builtInGrid() const;
    LayoutSwitcherGrid *ownGrid() const;
    FlatImageButton *saveButton() const;
};
