// The layout grids of the layout switcher.
#include "gui/LayoutSwitcherGrid.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/GridGraphics.h"
#include "gui/GuiHelpers.h"
#include "gui/LayoutSwitcherGridItem.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/PopOverNew.h"
#include "model/ImagePlacementList.h"
#include "model/ItemCollectors.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QDebug>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// Offers the layouts for one side of the current sheet in a grid, applies the clicked one and
// manages the user's own layouts. layoutSheets picks the candidates and reload stores them in
// mLayoutSheets, which the grid reads back through the delegate methods; a tile index is therefore
// a position in that list and holds only until the next reload. Saving, renaming and deleting are
// handed to ThemePackManager, whose signals lead back to handlers that reload and set the
// selection. The list holds guarded pointers because the sheets are not owned here and may go
// between two reloads.
const QString kImageItem = QStringLiteral("ImageItem");
const QString kTextItem = QStringLiteral("TextItem");
const QString kLineItem = QStringLiteral("LineItem");

// Photo prints and strips get captions in the built-in grid too; own layouts have them whatever
// the product.
bool showsCaptions(const Project *project)
{
    const Product *product = project ? project->product() : nullptr;
    return product && (product->isPhotoPrintProduct() || product->isPhotoStrip());
}

// Yes, unless the user answers No.
bool askToProceed(const QString &title, const QString &text)
{
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) != QMessageBox::No;
}

} // namespace

// Sets up the view, the grid and the hidden label but loads no sheets: the list stays empty until
// setPhotoCountFilter or a manager signal leads to reload. The built-in grid is connected to the
// manager as well, and its handlers return at once.
LayoutSwitcherGrid::LayoutSwitcherGrid(Project *project, int own, int role, QWidget *parent)
    : QWidget(parent), mProject(project), mOwnLayouts(own ? 1 : 0), mElementType(role)
{
    mView = new AutoScrollGraphicsView(this);
    mScene = new GraphicsScene(GraphicsScene::GridPictureContext, this);
    mGrid = new GridGraphics(mView, this);
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mView->setScene(mScene);
    mScene->addItem(mGrid);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    mEmptyLabel = new QLabel(tr("No Themepacks available"), this);
    mEmptyLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(mEmptyLabel);
    mEmptyLabel->hide();

    mGrid->setItemOptions(isOwnLayouts(), false, isOwnLayouts() || showsCaptions(project));
    mGrid->setSelectionMode(1);
    // Two columns that share the width.
    mGrid->setLayoutParameters(30, 2, 2, 1.0, -1);

    if (ThemePackManager *manager = ThemePackManager::instance()) {
        connect(manager, &ThemePackManager::layoutSheetAdded, this, &LayoutSwitcherGrid::onLayoutSheetAdded);
        connect(manager, &ThemePackManager::layoutSheetRenamed, this,
                &LayoutSwitcherGrid::onLayoutSheetsRenamed);
        connect(manager, &ThemePackManager::layoutSheetsRemoved, this,
                &LayoutSwitcherGrid::onLayoutSheetsDeleted);
    }
    if (project)
        connect(project, &PropertyObserver::propertyDidChange, this,
                &LayoutSwitcherGrid::onPropertyDidChange);
}

// The view and the scene are child objects, which the base class deletes only after the members of
// this class are gone.
LayoutSwitcherGrid::~LayoutSwitcherGrid()
{
    // The grid asks its delegate while it goes: it leaves before the members it reads.
    delete mGrid;
    mGrid = nullptr;
}

// Reloads even for an unchanged value, since the first call is what fills the grid.
void LayoutSwitcherGrid::setPhotoCountFilter(int value)
{
    mPhotoCountFilter = value;
    reload();
}

// The project whose sheets serve as layouts for the current product, from the user's pack or the
// master pack. Null once the project has gone or while there is no manager, and callers then treat
// the grid as having no layouts.
Project *LayoutSwitcherGrid::templateProject() const
{
    Project *project = mProject.data();
    if (!project)
        return nullptr;
    ThemePackManager *manager = ThemePackManager::instance();
    if (!manager)
        return nullptr;
    ThemePack *pack = isOwnLayouts() ? manager->layoutThemePack() : manager->masterThemePack();
    return manager->themePackProjectForProduct(project->product(), pack);
}

// Collects the sheets to offer, in one of two ways depending on automatic layout. `selectedIndex`
// may be null; it receives -1 unless automatic layout is active and the layout applied to this
// side is in the list.
QList<Sheet *> LayoutSwitcherGrid::layoutSheets(int *selectedIndex)
{
    if (selectedIndex)
        *selectedIndex = -1;
    QList<Sheet *> sheets;
    Project *project = mProject.data();
    Project *templateDesign = templateProject();
    if (!project || !templateDesign)
        return sheets;

    // This branch ignores the photo-count filter: the content of the side decides what fits.
    if (project->autoLayoutActive()) {
        // The layouts that take the current side's content as it stands.
        Sheet *current = project->currentSheet();
        if (!current)
            return sheets;
        std::unique_ptr<ThemePackSheetApplier> applier(current->createSheetApplier());
        if (!applier)
            return sheets;
        const ImagePlacementList placements = current->imagePlacements(mElementType);
        sheets = applier->layoutsForSheet(placements, mElementType);
        // The placements carry item styles that this look-up puts into no sheet, so they are
        // handed back for release. That has to wait until layoutsForSheet has read the placements.
        QList<ItemStyle *> styles;
        for (const ImagePlacement &placement : placements)
            styles.append(placement.itemStyle());
        ImagePlacementList::releaseUnclaimedStyles(styles);
        const QString applied = current->themepackSheetId(mElementType);
        // An empty id means that no layout is applied; without this test it would match a sheet
        // that has no id either.
        if (!applied.isEmpty() && selectedIndex) {
            for (int i = 0; i < sheets.size(); ++i) {
                if (sheets.at(i) && sheets.at(i)->sheetId() == applied) {
                    *selectedIndex = i;
                    break;
                }
            }
        }
        return sheets;
    }

    std::unique_ptr<ThemePackSheetApplier> applier(ThemePackSheetApplier::create(templateDesign, project));
    if (!applier)
        return sheets;
    // value() gives an empty list for a role without sheets.
    const QList<Sheet *> typed = applier->typedSheets().value(mElementType);
    for (Sheet *sheet : typed) {
        if (!sheet)
            continue;
        // A filter of 0 or less keeps all sheets.
        if (mPhotoCountFilter > 0) {
            const int images = int(collectImageItems(sheet, kImageItem).size());
            // Below 6 the count must match exactly, from 6 on it is a minimum: filter 3 keeps only
            // sheets with 3 image boxes, filter 6 keeps those with 6, 7 or 12.
            const bool kept = mPhotoCountFilter >= 6 ? images >= 6 : images == mPhotoCountFilter;
            if (!kept)
                continue;
        }
        sheets.append(sheet);
    }
    return sheets;
}

// The list has to be complete before reloadData, because the grid then asks numberOfItems and
// itemForIndex for the new tiles. The selection comes after it, as its index refers to those
// tiles.
void LayoutSwitcherGrid::reload()
{
    int selected = -1;
    const QList<Sheet *> sheets = layoutSheets(&selected);
    mLayoutSheets.clear();
    for (Sheet *sheet : sheets)
        mLayoutSheets.append(QPointer<Sheet>(sheet));
    mGrid->reloadData(true);
    if (selected != -1)
        mGrid->selectIndexes({selected});
    showEmptyIndication(mLayoutSheets.isEmpty());
}

void LayoutSwitcherGrid::showEmptyIndication(bool empty)
{
    mView->setVisible(!empty);
    mEmptyLabel->setVisible(empty);
}

// ---- the grid's data source

int LayoutSwitcherGrid::numberOfItems()
{
    return int(mLayoutSheets.size());
}

// The out parameter is left untouched, since reload sets the selection itself. value() gives a
// null sheet for an index outside the list.
GridDelegateItem *LayoutSwitcherGrid::itemForIndex(int index, bool *)
{
    auto *item = new LayoutSwitcherGridItem(index, mGrid, mLayoutSheets.value(index).data(), mElementType);
    if (mGrid->deletesWithKey()) {
        connect(item, &LayoutSwitcherGridItem::wantsDelete, this, [this, item] {
            // The tile is asked for its index when the signal arrives, so the lambda does not
            // depend on the index the tile was created with.
            const int tile = item->gridIndex();
            gridDeleteIndexes({tile});
        });
    }
    return item;
}

QString LayoutSwitcherGrid::captionForIndex(int index)
{
    const Sheet *sheet = mLayoutSheets.value(index).data();
    return sheet ? sheet->layoutName() : QString();
}

void LayoutSwitcherGrid::gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *)
{
    // A sheet that has gone since the list was built applies nothing.
    if (Sheet *sheet = mLayoutSheets.value(index).data())
        applyLayout(sheet);
    PopOverNew::closeEnclosingPopover(this);
}

// Nothing is left to do here: a single click already applies the layout.
void LayoutSwitcherGrid::gridDidDoubleClickOnIndex(int) {}

// Applies a layout to this side of the current sheet after asking about each kind of content that
// would be lost. One No ends it before anything has changed.
void LayoutSwitcherGrid::applyLayout(Sheet *layoutSheet)
{
    Project *project = mProject.data();
    Sheet *target = project ? project->currentSheet() : nullptr;
    if (!target || !layoutSheet)
        return;
    const bool automatic = project->autoLayoutActive();
    // Only automatic layout skips the layout already in place; otherwise clicking it applies it
    // again.
    if (automatic && target->themepackSheetId(mElementType) == layoutSheet->sheetId()) {
        qDebug().noquote() << "same layout. Skip applying";
        return;
    }

    // The questions below run an event loop, in which the sheets or this grid may go.
    QPointer<LayoutSwitcherGrid> self(this);
    QPointer<Sheet> guardedTarget(target);
    QPointer<Sheet> guardedLayout(layoutSheet);

    const int sideImages = int(target->itemsOnSide(mElementType, kImageItem).size());
    const int sideTexts = int(target->itemsOnSide(mElementType, kTextItem).size());
    const int sideLines = int(target->itemsOnSide(mElementType, kLineItem).size());
    const int layoutImages = int(collectImageItems(layoutSheet, kImageItem).size());
    const int layoutTexts = int(collectTextItems(layoutSheet, kTextItem).size());

    // Asks only when the layout has fewer text boxes than the side: 3 on the side and 1 in the
    // layout announce 2 lost, equal numbers ask nothing. Image boxes are compared in the same way
    // below.
    if (layoutTexts < sideTexts &&
        !askToProceed(tr("Text will be lost"),
                      tr("With changing the themepack, %1 textboxes will be lost. Proceed?")
                          .arg(sideTexts - layoutTexts)))
        return;
    // Line boxes of the layout are not counted against those of the side: 2 lines on the side are
    // announced as 2 lost whatever the layout holds.
    if (sideLines > 0 &&
        !askToProceed(tr("Lines will be lost"),
                      tr("With changing the themepack, %1 lineboxes will be lost. Proceed?").arg(sideLines)))
        return;
    if (layoutImages < sideImages &&
        !askToProceed(tr("Images will be lost"),
                      tr("With changing the themepack, %1 imageboxes will be lost. "
                         "Proceed?")
                          .arg(sideImages - layoutImages)))
        return;
    // `self` must be tested first, because mProject is a member and cannot be read once the grid
    // has gone.
    if (!self || !guardedTarget || !guardedLayout || !mProject)
        return;

    // The macro gathers what applyLayout changes under one name; begin and end have to be given
    // the same object.
    PropertyObserver::beginMacro(target, tr("themepack changed"));
    target->applyLayout(layoutSheet, mElementType, automatic, isOwnLayouts());
    PropertyObserver::endMacro(target);
}

// Stores the current sheet as an own layout and does nothing in the built-in grid. It does not
// touch the list: the new tile arrives through layoutSheetAdded and onLayoutSheetAdded.
void LayoutSwitcherGrid::saveAsLayout()
{
    Project *project = mProject.data();
    if (!isOwnLayouts() || !project || !project->currentSheet())
        return;
    ThemePackManager *manager = ThemePackManager::instance();
    if (!manager)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  mElementType == ThemePack::SheetElement
                                                      ? QStringLiteral("CreateNewDoublePageLayout")
                                                      : QStringLiteral("CreateNewSinglePageLayout"),
                                                  QString(), -1);
    manager->addLayoutSheet(ThemePack::ThemePackElementType(mElementType), project->currentSheet());
}

// ---- the own layouts

Sheet *LayoutSwitcherGrid::firstSelectedSheet() const
{
    const QList<int> selected = mGrid->selectedIndexes();
    // Null when nothing is selected or when the selected sheet has gone since the last reload.
    return selected.isEmpty() ? nullptr : mLayoutSheets.value(selected.first()).data();
}

int LayoutSwitcherGrid::indexOfSheet(const Sheet *sheet) const
{
    // Without this test a null sheet would match the first entry whose guarded pointer has been
    // cleared, and a wrong tile would be selected.
    if (!sheet)
        return -1;
    for (int i = 0; i < mLayoutSheets.size(); ++i) {
        if (mLayoutSheets.at(i).data() == sheet)
            return i;
    }
    return -1;
}

// A negative index leaves the selection as it is, so callers can pass the result of indexOfSheet
// unchecked.
void LayoutSwitcherGrid::selectOnly(int index)
{
    if (index >= 0)
        mGrid->selectIndexes({index});
}

// Shows a newly saved layout, selects it and returns true if it made it into the list. It can be
// missing from the list: with filter 2 set, a new layout with 3 image boxes is left out, and the
// earlier selection is restored instead. Sheets from a project other than this grid's template
// project are ignored.
bool LayoutSwitcherGrid::onLayoutSheetAdded(Sheet *layoutSheet)
{
    if (!isOwnLayouts() || !layoutSheet || layoutSheet->project() != templateProject())
        return false;
    // Remembers the sheet and not its index, since the reload rebuilds the list and positions may
    // shift.
    QPointer<Sheet> remembered(firstSelectedSheet());
    reload();
    const int index = indexOfSheet(layoutSheet);
    if (index >= 0) {
        selectOnly(index);
        // Queued behind the scroll to the kept selection that the reload queues.
        QMetaObject::invokeMethod(mGrid, "scrollTo", Qt::QueuedConnection, Q_ARG(int, index));
        return true;
    }
    selectOnly(indexOfSheet(remembered.data()));
    return false;
}

// The reload makes the grid fetch the new caption. The renamed layout ends up selected, whatever
// was selected before.
void LayoutSwitcherGrid::onLayoutSheetsRenamed(Sheet *sheetRenamed)
{
    if (!isOwnLayouts())
        return;
    const int index = indexOfSheet(sheetRenamed);
    if (index < 0)
        return;
    reload();
    selectOnly(index);
}

void LayoutSwitcherGrid::onLayoutSheetsDeleted(const QList<Sheet *> &layoutSheetsDeleted)
{
    if (!isOwnLayouts())
        return;
    // A deletion that concerns none of the listed sheets, for instance only filtered ones, spares
    // the reload.
    const bool listed = std::any_of(layoutSheetsDeleted.cbegin(), layoutSheetsDeleted.cend(),
                                    [this](const Sheet *sheet) { return indexOfSheet(sheet) >= 0; });
    if (!listed)
        return;
    Sheet *remembered = firstSelectedSheet();
    // The announced sheets are still alive but on their way out: a remembered one of them is
    // not selected again.
    if (layoutSheetsDeleted.contains(remembered))
        remembered = nullptr;
    // The index is looked up again after the reload: with A, B and C listed and C selected,
    // deleting A moves C from 2 to 1.
    QPointer<Sheet> guarded(remembered);
    reload();
    if (!mLayoutSheets.isEmpty())
        selectOnly(indexOfSheet(guarded.data()));
}

// Moves the selection to the layout that the current sheet now carries on this side, also when the
// change did not come from a click in this grid. The layout is matched by sheet id, and the list
// itself is not rebuilt.
void LayoutSwitcherGrid::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                             QVariant, QVariant)
{
    if (propertyKey != PropertyKey::themepackSheetHash)
        return;
    Project *project = mProject.data();
    Sheet *current = project ? project->currentSheet() : nullptr;
    if (!current || property != current)
        return;
    const QString applied = current->themepackSheetId(mElementType);
    if (applied.isEmpty())
        return;
    for (int i = 0; i < mLayoutSheets.size(); ++i) {
        const Sheet *sheet = mLayoutSheets.at(i).data();
        if (sheet && sheet->sheetId() == applied) {
            selectOnly(i);
            return;
        }
    }
}

// `index` only has to name a tile; both menu actions work on the grid's selection.
void LayoutSwitcherGrid::gridContextMenuOnIndex(int index, QPoint screenPos)
{
    if (!isOwnLayouts() || index < 0)
        return;
    auto *menu = new Menu(mainWindow());
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->addAction(tr("Rename"), this, &LayoutSwitcherGrid::onRenameLayout);
    menu->addAction(tr("Delete"), this, &LayoutSwitcherGrid::onDeleteLayout);
    menu->exec(screenPos);
}

void LayoutSwitcherGrid::onRenameLayout()
{
    if (!isOwnLayouts() || !mProject || !ThemePackManager::instance())
        return;
    const QList<int> selected = mGrid->selectedIndexes();
    // A name can be given to one layout at a time, so an empty or multiple selection ends here.
    if (selected.size() != 1)
        return;
    // The input dialog runs an event loop in which the sheet may be deleted, hence the guarded
    // pointer and the second test after the dialog.
    QPointer<Sheet> sheet(mLayoutSheets.value(selected.first()).data());
    if (!sheet)
        return;
    const QString current = sheet->layoutName();
    bool accepted = false;
    const QString name =
        QInputDialog::getText(mainWindow(), tr("Rename \"%1\"").arg(current), tr("New name for Layout:"),
                              QLineEdit::Normal, current, &accepted);
    // A cancelled dialog, an empty name and an unchanged name leave the layout alone.
    if (!accepted || name.isEmpty() || name == current || !sheet)
        return;
    ThemePackManager::instance()->renameLayoutSheet(sheet.data(), name);
}

void LayoutSwitcherGrid::onDeleteLayout()
{
    // Takes the same path as the delete signal of a tile, including the question to the user.
    gridDeleteIndexes(mGrid->selectedIndexes());
}

void LayoutSwitcherGrid::gridDeleteIndexes(QList<int> indexes)
{
    if (!mProject || !ThemePackManager::instance())
        return;
    const int answer =
        QMessageBox::warning(nullptr, tr("Warning"), tr("Do you really want to delete the layouts?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // The sheets are gathered first and removed in one call: the removal signal reloads the grid,
    // so removing them one by one would leave the remaining indexes pointing at other tiles.
    // Indexes outside the list and sheets already gone are skipped.
    QList<Sheet *> sheets;
    for (int index : std::as_const(indexes)) {
        if (Sheet *sheet = mLayoutSheets.value(index).data())
            sheets.append(sheet);
    }
    if (!sheets.isEmpty())
        ThemePackManager::instance()->removeLayoutSheets(sheets);
}
