// Project sheet list: inserting, removing and moving sheets as undo steps, new empty sheets, the
// initial and the copied sheet lists, and the rules that say where sheets may go and how many
// pages a project may have.
#include "model/Project.h"

#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/ThemePackServices.h"
#include "util/SheetListModifyUndoCommand.h"

#include <QDebug>

#include <algorithm>
#include <memory>

namespace {

const char *actionName(DataTypes::ContainerModifyCommand action)
{
    switch (action) {
    case DataTypes::AddCommand:
        return "insert";
    case DataTypes::RemoveCommand:
        return "removal";
    case DataTypes::MoveCommand:
        return "move";
    }
    // Reached only by a value other than the three above; the warning text then still reads well.
    return "change";
}

// The sheet applier of the template project, or none.
std::unique_ptr<ThemePackServices::SheetApplier> sheetApplier(Project *project)
{
    // Callers must be ready for a null applier: new sheets then go without a layout but still get
    // the design style.
    ThemePackServices *services = ThemePackServices::current();
    if (!services)
        return nullptr;
    return services->createSheetApplier(project->usedThemePackProject(), project);
}

} // namespace

// Neither checks that the sheet is in the list nor compares it with the current one: the signal
// goes out on every call, also for null.
void Project::setCurrentSheet(Sheet *sheet)
{
    mCurrentSheet = sheet;
    emit currentSheetChanged();
}

// The direct way in: it records no undo step and leaves the current sheet alone, unlike
// insertIndexedSheets. A null sheet or one already in the list is ignored.
void Project::insertSheet(int index, Sheet *sheet)
{
    if (!sheet || mSheets.contains(sheet))
        return;
    // An index outside the list is pulled to its nearest end: with 3 sheets, 9 becomes 3 and -1
    // becomes 0.
    const int at = std::clamp(index, 0, int(mSheets.size()));
    mSheets.insert(at, sheet);
    sheet->setProject(this);
    if (undoStack())
        sheet->connectToRoot();
    // When destroyed is emitted the Sheet part of the object is gone already, so the handler uses
    // the pointer only for comparing and never follows it. With the project as context, the
    // connection ends when the project does.
    connect(sheet, &QObject::destroyed, this, [this, sheet] {
        mSheets.removeAll(sheet);
        if (mCurrentSheet == sheet)
            mCurrentSheet = nullptr;
    });
    emit didModifySheetList({qMakePair(at, sheet)}, DataTypes::AddCommand);
}

void Project::addSheet(Sheet *sheet)
{
    insertSheet(int(mSheets.size()), sheet);
}

// Gathers the ids of image boxes and of the backgrounds at all three positions; a photo used
// several times appears once, and the empty id is dropped.
QSet<QString> Project::uniqueImageIdsOfSheet(const Sheet *sheet)
{
    QSet<QString> ids;
    const QList<Item *> items = sheet->itemsOfClass(QString());
    for (const Item *item : items) {
        if (const auto *image = qobject_cast<const ImageItem *>(item))
            ids.insert(image->imageUniqueId());
    }
    for (DataTypes::BackgroundPosition position :
         {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        if (const BackgroundImageItem *background = sheet->backgroundImageItem(position))
            ids.insert(background->imageUniqueId());
    }
    ids.remove(QString());
    return ids;
}

// Filters a list before it is carried out or recorded: each entry that does not fit is left out
// with a warning, and the rest keep their order. The rules depend on the action; a move may name
// the same sheet more than once.
SheetIndexList Project::checkedSheetList(const SheetIndexList &sheets,
                                         DataTypes::ContainerModifyCommand action, const char *origin) const
{
    SheetIndexList checked;
    QList<Sheet *> seen;
    // An insert makes the list longer entry by entry.
    int size = int(mSheets.size());
    for (const QPair<int, Sheet *> &entry : sheets) {
        Sheet *sheet = entry.second;
        const int index = entry.first;
        const char *fault = nullptr;
        if (!sheet) {
            fault = "no sheet";
        } else if (action == DataTypes::AddCommand) {
            // Inserting two sheets at 2 and 3 into a list of 2 passes, since size is 3 by the time
            // the second entry is checked. The second entry alone would be refused.
            if (mSheets.contains(sheet))
                fault = "the sheet is in the list already";
            else if (seen.contains(sheet))
                fault = "the sheet is listed twice";
            else if (index < 0 || index > size)
                fault = "the position is outside the list";
        } else if (!mSheets.contains(sheet)) {
            fault = "the sheet is not a sheet of the project";
        } else if (action == DataTypes::RemoveCommand && seen.contains(sheet)) {
            // Position size itself is valid only for an insert; removals and moves need the place
            // of an existing sheet.
            fault = "the sheet is listed twice";
        } else if (index < 0 || index >= size) {
            fault = "the position is outside the list";
        }
        if (fault) {
            qWarning().nospace() << origin << " - " << fault << ", the " << actionName(action)
                                 << " leaves out the entry at " << index;
            continue;
        }
        if (action == DataTypes::AddCommand)
            ++size;
        // Only accepted entries are noted, so a refused entry does not block a later, valid one
        // for the same sheet.
        seen.append(sheet);
        checked.append(entry);
    }
    return checked;
}

// True means the change was handed to an undo step and the caller must stop; false means undo is
// suspended and the caller has to change the list itself.
bool Project::pushSheetListCommand(const SheetIndexList &sheets, DataTypes::ContainerModifyCommand action)
{
    if (isUndoSuspended())
        return false;
    // The step's first redo comes back here with undo suspended.
    pushUndoCommand(new SheetListModifyUndoCommand(this, sheets, action));
    return true;
}

// Runs twice when undo is active: the first call only pushes the step, whose redo calls again with
// undo suspended and reaches the loop below.
void Project::insertIndexedSheets(const SheetIndexList &sheets)
{
    const SheetIndexList list =
        checkedSheetList(sheets, DataTypes::AddCommand, "Project::insertIndexedSheets");
    if (list.isEmpty() || pushSheetListCommand(list, DataTypes::AddCommand))
        return;
    for (const QPair<int, Sheet *> &entry : list) {
        Sheet *sheet = entry.second;
        const QSet<QString> ids = uniqueImageIdsOfSheet(sheet);
        if (!ids.isEmpty())
            emitUniqueImageIdsChanged(ids);
        sheet->setProject(this);
        // Each position counts the entries inserted before it, so the list must be worked through
        // in its order.
        mSheets.insert(entry.first, sheet);
        if (undoStack())
            sheet->connectToRoot();
    }
    // The first of the inserted sheets becomes the current one.
    setCurrentSheet(list.constFirst().second);
}

void Project::insertSheets(int index, const QList<Sheet *> &sheets)
{
    SheetIndexList list;
    // Consecutive positions keep the sheets together: three sheets at index 2 go to 2, 3 and 4.
    for (int i = 0; i < sheets.size(); ++i)
        list.append(qMakePair(index + i, sheets.at(i)));
    insertIndexedSheets(list);
}

void Project::appendSheets(const QList<Sheet *> &sheets)
{
    insertSheets(int(mSheets.size()), sheets);
}

// Takes sheets out without deleting them, because an undo step may put them back. With undo active
// it corrects the positions and pushes a step; the removal itself happens in the call with undo
// suspended.
void Project::removeIndexedSheets(const SheetIndexList &sheets)
{
    SheetIndexList list = checkedSheetList(sheets, DataTypes::RemoveCommand, "Project::removeIndexedSheets");
    if (list.isEmpty())
        return;
    if (!isUndoSuspended()) {
        // The step puts the sheets back at the positions of its list: they must be the true ones.
        for (QPair<int, Sheet *> &entry : list) {
            const int at = int(mSheets.indexOf(entry.second));
            if (entry.first != at) {
                qWarning() << "Project::removeIndexedSheets - the sheet stands at" << at << "not at"
                           << entry.first;
                entry.first = at;
            }
        }
        pushSheetListCommand(list, DataTypes::RemoveCommand);
        return;
    }
    // The nearest position at or below the current one whose sheet stays.
    int current = mCurrentSheet ? int(mSheets.indexOf(mCurrentSheet)) : -1;
    bool lowered = current != -1;
    // Repeated until a whole pass changes nothing, because the entries may come in any order. With
    // current 2 and entries 1, 2, the first pass lowers it to 1 and the second to 0. It compares
    // positions, so the entries must carry the places the sheets have now.
    while (lowered && current != -1) {
        lowered = false;
        for (const QPair<int, Sheet *> &entry : std::as_const(list)) {
            if (entry.first == current) {
                --current;
                lowered = true;
            }
        }
    }
    // The position found above refers to the list before the removal, so the sheet is looked up in
    // this copy.
    const QList<Sheet *> before = mSheets;
    for (const QPair<int, Sheet *> &entry : std::as_const(list)) {
        Sheet *sheet = entry.second;
        const QSet<QString> ids = uniqueImageIdsOfSheet(sheet);
        if (!ids.isEmpty())
            emitUniqueImageIdsChanged(ids);
        mSheets.removeAll(sheet);
        sheet->setProject(nullptr);
    }
    // An emptied list has no current sheet; if no sheet at or below the old position stays, or
    // there was no current sheet, the first remaining one is taken.
    if (mSheets.isEmpty())
        setCurrentSheet(nullptr);
    else if (current != -1)
        setCurrentSheet(before.at(current));
    else
        setCurrentSheet(mSheets.constFirst());
}

void Project::removeSheets(const QList<Sheet *> &sheets)
{
    // A sheet that is not in the list gets position -1 here and is left out, with a warning, by
    // the check in removeIndexedSheets.
    removeIndexedSheets(sheetIndexList(sheets));
}

// Each entry names the final position of its sheet at the moment of that move. The inverse list is
// filled only when the moves are really carried out, not when they are pushed as a step.
void Project::moveIndexedSheets(const SheetIndexList &moves, SheetIndexList *inverse)
{
    const SheetIndexList list = checkedSheetList(moves, DataTypes::MoveCommand, "Project::moveIndexedSheets");
    if (list.isEmpty() || pushSheetListCommand(list, DataTypes::MoveCommand))
        return;
    for (const QPair<int, Sheet *> &entry : list) {
        // Looked up anew each time, as earlier moves shift the sheets. Moving A to 2 and then C to
        // 0 turns [A, B, C] into [C, B, A] and gives the inverse (1, C), (0, A), which leads back
        // to [A, B, C].
        const int from = int(mSheets.indexOf(entry.second));
        // In front: carried out in its order, the inverse list restores the old order.
        if (inverse)
            inverse->prepend(qMakePair(from, entry.second));
        mSheets.move(from, entry.first);
    }
}

// The index is a gap in the list as it stands before the move, from 0 to its size. The sheets end
// up side by side there in project order, whatever order they were passed in.
void Project::moveSheetsTo(int index, const QList<Sheet *> &sheets, bool *moved)
{
    if (moved)
        *moved = false;
    if (index < 0 || index > mSheets.size()) {
        qWarning() << "Project::moveSheetsTo - the position" << index << "is outside the list";
        return;
    }
    const QList<Sheet *> ordered = sheetsInProjectOrder(sheets);
    if (ordered.size() != sheets.size())
        qWarning() << "Project::moveSheetsTo - leaves out" << sheets.size() - ordered.size()
                   << "entries that are no sheets of the project or listed twice";
    // The moves are tried out on a copy, so each recorded position already allows for the moves
    // before it.
    QList<Sheet *> copy = mSheets;
    SheetIndexList moves;
    int target = index;
    for (Sheet *sheet : ordered) {
        const int from = int(copy.indexOf(sheet));
        // Taking a sheet out from before the gap shifts the gap down by one. For [A, B, C, D],
        // index 3 and the sheets A and B, both moves go to 2: first [B, C, A, D], then [C, A, B,
        // D].
        const int to = from < target ? target - 1 : target;
        if (from != to)
            copy.move(from, to);
        moves.append(qMakePair(to, sheet));
        target = to + 1;
    }
    // An order that stays the same makes no undo step, and moved remains false.
    if (copy == mSheets)
        return;
    moveIndexedSheets(moves);
    if (moved)
        *moved = true;
}

// Drops null entries, sheets of other projects and repeats, which lets moveSheetsTo notice them by
// the difference in size.
QList<Sheet *> Project::sheetsInProjectOrder(const QList<Sheet *> &sheets) const
{
    QList<Sheet *> ordered;
    for (Sheet *sheet : sheets) {
        if (sheet && mSheets.contains(sheet) && !ordered.contains(sheet))
            ordered.append(sheet);
    }
    std::sort(ordered.begin(), ordered.end(),
              [this](Sheet *a, Sheet *b) { return mSheets.indexOf(a) < mSheets.indexOf(b); });
    return ordered;
}

SheetIndexList Project::sheetIndexList(const QList<Sheet *> &sheets) const
{
    // A sheet that is not in the project gets -1; the callers' check sorts it out.
    SheetIndexList list;
    for (Sheet *sheet : sheets)
        list.append(qMakePair(int(mSheets.indexOf(sheet)), sheet));
    return list;
}

// ---- new sheets

Sheet *Project::insertEmptySheet(int index, bool withoutLayout)
{
    const auto [first, last] = insertableSheetRange();
    // Only the position is checked here, not the resulting page count as in insertNewSheets. Null
    // tells the caller that nothing was inserted.
    if (!mProduct || index < first || index > last)
        return nullptr;
    Sheet *sheet = mProduct->createPageSheet(index);
    if (!sheet)
        return nullptr;
    // The layout registers background photos and stickers into the sheet's project: the sheet
    // has it before it is laid out, and goes into the sheet list afterwards.
    suspendUndo();
    sheet->setProject(this);
    if (!withoutLayout) {
        if (std::unique_ptr<ThemePackServices::SheetApplier> applier = sheetApplier(this))
            applier->applyDefaultLayout(sheet);
    }
    sheet->applyProjectDesignStyle(mDesignStyle, true);
    // Undo is resumed before the insertion, so the layout leaves no steps of its own and the
    // finished sheet goes in as a single step.
    resumeUndo();
    insertSheets(index, {sheet});
    return sheet;
}

bool Project::canInsertNewSheets(int index, int count) const
{
    const auto [first, last] = insertableSheetRange();
    if (!mProduct || index < first || index > last || count <= 0)
        return false;
    // Asks about the total after the insertion: 24 pages plus 3 sheets of 2 pages must make 30 a
    // valid count.
    return mProduct->isValidPageCount(pageCount(mSheets) + count * mProduct->pagesPerSheet(), false);
}

// Makes and lays out all sheets first with undo suspended, then inserts them together, so that one
// undo takes them all back.
QList<Sheet *> Project::insertNewSheets(int index, int count)
{
    if (!canInsertNewSheets(index, count))
        return {};
    QList<Sheet *> created;
    suspendUndo();
    {
        // One applier serves all the new sheets; the inner block ends it before undo is resumed.
        const std::unique_ptr<ThemePackServices::SheetApplier> applier = sheetApplier(this);
        for (int i = 0; i < count; ++i) {
            Sheet *sheet = mProduct->createPageSheet(index + i);
            if (!sheet) {
                qWarning() << "Project::insertNewSheets - the product makes no page sheet";
                // The sheets made so far are still inserted, so the returned list can be shorter
                // than count, even empty.
                break;
            }
            created.append(sheet);
            sheet->setProject(this);
            if (applier) {
                if (mAutoLayoutActive)
                    applier->applyDefaultLayout(sheet);
                else
                    applier->changeSheetLayout(sheet, true);
            }
            sheet->applyProjectDesignStyle(mDesignStyle, true);
        }
    }
    resumeUndo();
    insertSheets(index, created);
    return created;
}

// Gives -1 when no further sheet may be added, otherwise a position within the allowed range.
int Project::sheetInsertionIndex(Sheet *after, bool singleSheet) const
{
    if (!canInsertSheets({}, -1, singleSheet))
        return -1;
    const auto [first, last] = insertableSheetRange();
    if (!after)
        return last;
    // Behind the given sheet, but kept within the range: for a range of 1 to 5, a sheet at 2 gives
    // 3 and a sheet at 7 gives 5. A sheet not in the list gives the start of the range.
    return std::max(first, std::min(int(mSheets.indexOf(after)) + 1, last));
}

// Both ends are positions where a sheet may go in. A theme pack's project allows the whole list;
// without a product only 0 remains.
std::pair<int, int> Project::insertableSheetRange() const
{
    if (owningThemePack())
        return {0, int(mSheets.size())};
    if (!mProduct)
        return {0, 0};
    return mProduct->contentSheetRange(mSheets);
}

bool Project::hasFixedSheetSequence() const
{
    const auto [first, last] = insertableSheetRange();
    // A range with a single position also counts as fixed, since it leaves no choice of place.
    return first >= last;
}

int Project::pageCount(const QList<Sheet *> &sheets)
{
    int count = 0;
    for (const Sheet *sheet : sheets)
        count += sheet ? sheet->pageCount() : 0;
    return count;
}

// ---- whole lists

void Project::deleteAllSheets()
{
    const QList<Sheet *> sheets = mSheets;
    // Emptied before the deletes, so that the handler insertSheet ties to destroyed finds nothing
    // left to remove while the loop runs.
    mSheets.clear();
    for (Sheet *sheet : sheets) {
        if (!sheet)
            continue;
        sheet->setProject(nullptr);
        delete sheet;
    }
}

void Project::createInitialSheets()
{
    deleteAllSheets();
    if (!mProduct)
        return;
    // A requested count of -1 leaves the choice to the product: its minimum when pages are filled
    // automatically, otherwise its default.
    int pages = mRequestedPageCount;
    if (pages == -1)
        pages = mAutoFill ? mProduct->pageCountMin() : mProduct->pageCountDefault();
    const QList<Sheet *> sheets = mProduct->createSheets(pages);
    appendSheets(sheets);
    mCurrentSheet = mSheets.isEmpty() ? nullptr : mSheets.constFirst();
}

// Makes new sheets modelled on those of the other project, which stays unchanged. A sheet the
// product cannot copy is skipped, so later ones can stand at lower positions than their models.
void Project::recreateSheetsLike(const Project *other)
{
    deleteAllSheets();
    mCurrentSheet = nullptr;
    if (!mProduct || !other)
        return;
    QList<Sheet *> sheets;
    const QList<Sheet *> models = other->sheets();
    for (const Sheet *model : models) {
        Sheet *sheet = mProduct->createSheetLike(model);
        if (!sheet) {
            qWarning() << "Project::recreateSheetsLike - no empty copy of a"
                       << (model ? model->className() : QString()) << "of type"
                       << (model ? model->type() : -1) << ", left out";
            continue;
        }
        sheets.append(sheet);
    }
    appendSheets(sheets);
    mCurrentSheet = mSheets.isEmpty() ? nullptr : mSheets.constFirst();
}

// ---- editing rules

bool Project::canInsertSheets(const QList<Sheet *> &sheets, int index, bool skipStepCheck) const
{
    if (!mProduct)
        return false;
    // A theme pack's project follows no product page rules; only a calendar is limited, taking
    // sheets while it has fewer than 12 pages.
    if (owningThemePack())
        return !mProduct->isCalendar() || pageCount(mSheets) < 12;
    if (mProduct->hasFixedSheetCount())
        return false;
    int pages = pageCount(mSheets);
    // With sheets given, their removability and the target index count as well. An empty list asks
    // whether the project can grow at all, and index is then ignored.
    if (!sheets.isEmpty()) {
        if (!canMoveSheets(sheets, index))
            return false;
        pages += pageCount(sheets);
    } else {
        // Grows by one sheet when steps are ignored, otherwise by one page step; a step of 0 is
        // raised to 1 so that the count tested is really larger.
        pages += skipStepCheck ? mProduct->pagesPerSheet() : std::max(1, mProduct->pageCountStep());
    }
    return mProduct->isValidPageCount(pages, skipStepCheck);
}

bool Project::canMoveSheets(const QList<Sheet *> &sheets, int index) const
{
    if (!areSheetsRemovable(sheets))
        return false;
    const auto [first, last] = insertableSheetRange();
    // The last position is included, because it is the gap behind the last content sheet.
    return index >= first && index <= last;
}

bool Project::areSheetsRemovable(const QList<Sheet *> &sheets) const
{
    if (owningThemePack())
        return true;
    // The test for an empty list is needed because all_of is true for one, which would make
    // "nothing" removable.
    if (!mProduct || sheets.isEmpty())
        return false;
    return std::all_of(sheets.cbegin(), sheets.cend(),
                       [this](const Sheet *sheet) { return mProduct->isSheetRemovable(sheet); });
}

bool Project::canRemoveSheets(const QList<Sheet *> &sheets) const
{
    const int left = pageCount(mSheets) - pageCount(sheets);
    // In a theme pack only calendars have a limit: at least one page must stay, so taking 12 of 12
    // pages is refused.
    if (owningThemePack())
        return !mProduct || !mProduct->isCalendar() || left >= 1;
    return areSheetsRemovable(sheets) && mProduct->isValidPageCount(left, false);
}
