// One page of the layout switcher: a grid of template-sheet previews for one project and one
// layout role. The built-in grid offers the master theme pack's layouts for the project's
// product, the own grid the user's layouts of the layout theme pack. Clicking a tile applies that
// layout to the project's current sheet (after asking before content would be lost) as one undo
// step and closes the enclosing pop-over. The own grid also saves, renames and deletes layouts and
// follows the layout pack's changes; both grids mark the layout applied to the current sheet.
//
// Template sheets belong to theme packs that can be reloaded or edited while the grid lives, so
// the grid holds them through guarded pointers: a sheet that is gone is skipped.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "model/PropertyKeyType.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class AutoScrollGraphicsView;
class GraphicsScene;
class GridGraphics;
class Project;
class PropertyObserver;
class QLabel;
class Sheet;

class LayoutSwitcherGrid : public QWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    // `own` 1 for the grid of the user's layouts, 0 for the built-in layouts; `role` a
    // ThemePack::ThemePackElementType value. Builds no list: the switcher's first filter does.
    LayoutSwitcherGrid(Project *project, int own, int role, QWidget *parent = nullptr);
    ~LayoutSwitcherGrid() override;

    // 0 none, 1 … 5 exactly that many image boxes, 6 six or more; rebuilds the list.
    void setPhotoCountFilter(int value);
    int photoCountFilter() const { return mPhotoCountFilter; }
    // Keeps the current sheet's layout of the role as an own layout; nothing in the built-in grid.
    void saveAsLayout();

    // Rebuilds the list and the tiles.
    void reload();
    // The offered sheets; `selectedIndex` (may be null) the index to select, -1 for none.
    QList<Sheet *> layoutSheets(int *selectedIndex);
    // The design of the grid's theme pack for the project's product; null without.
    Project *templateProject() const;
    // Applies the layout sheet to the current sheet's side of the role (see the class comment).
    void applyLayout(Sheet *layoutSheet);
    void showEmptyIndication(bool empty);

    Project *project() const { return mProject.data(); }
    bool isOwnLayouts() const { return mOwnLayouts != 0; }
    int role() const { return mElementType; }
    // The listed sheets; an entry is null once its sheet is gone.
    QList<QPointer<Sheet>> listedSheets() const { return mLayoutSheets; }
    GridGraphics *grid() const { return mGrid; }
    AutoScrollGraphicsView *view() const { return mView; }
    QLabel *emptyLabel() const { return mEmptyLabel; }

    // ---- the grid's data source
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    QString captionForIndex(int index) override;
    void gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *event) override;
    void gridDidDoubleClickOnIndex(int index) override;
    void gridDeleteIndexes(QList<int> indexes) override;
    void gridContextMenuOnIndex(int index, QPoint screenPos) override;

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);
    void onRenameLayout();
    void onDeleteLayout();
    bool onLayoutSheetAdded(Sheet *layoutSheet);
    void onLayoutSheetsRenamed(Sheet *sheetRenamed);
    void onLayoutSheetsDeleted(const QList<Sheet *> &layoutSheetsDeleted);

private:
    // The sheet of the first selected tile; null for none.
    Sheet *firstSelectedSheet() const;
    int indexOfSheet(const Sheet *sheet) const;
    void selectOnly(int index);

    QPointer<Project> mProject;
    int mOwnLayouts = 0;
    int mElementType = 0;
    QList<QPointer<Sheet>> mLayoutSheets;
    int mPhotoCountFilter = 0;
    AutoScrollGraphicsView *mView = nullptr;
    GraphicsScene *mScene = nullptr;
    GridGraphics *mGrid = nullptr;
    QLabel *mEmptyLabel = nullptr;
};
