// Edit command handler: the background commands. They remove the background photos of the
// selected sheets at one page position and open the effect editor on one of them.
#include "gui/ActionHandler.h"

#include "gui/SceneFlags.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"

#include <QAction>

// Finds the background photo of a sheet at a page position and, for the selected sheets, empties
// it or opens the effect editor on it. The menu slots translate the triggering action into a
// position and hand it on with the current context. Deletion and effect editor both get their box
// from backgroundBoxFor, so its rules for covers and end leaves hold for both. Deletion handles
// many sheets inside one command, while the effect editor needs exactly one sheet.
BackgroundImageItem *ActionHandler::backgroundBoxFor(const Sheet *sheet,
                                                     DataTypes::BackgroundPosition position)
{
    if (!sheet || qobject_cast<const MaterialCoverSheet *>(sheet))
        return nullptr;
    BackgroundImageItem *box = nullptr;
    // A book end leaf keeps its photo in the full-page box but is addressed by its one visible
    // side. A first page answers to RightPage and a last page to LeftPage; FullPage gives null
    // unless the caller has translated it with listedBackgroundPosition.
    if (qobject_cast<const BookEndLeafSheet *>(sheet)) {
        const bool visibleSide = (sheet->type() == Sheet::FirstPage && position == DataTypes::RightPage) ||
                                 (sheet->type() == Sheet::LastPage && position == DataTypes::LeftPage);
        if (visibleSide)
            box = sheet->backgroundImageItem(DataTypes::FullPage);
    } else {
        box = sheet->backgroundImageItem(position);
    }
    // A box without an image counts as no box, so callers can clear or edit the result without
    // asking again.
    return box && box->hasImage() ? box : nullptr;
}

// Maps the triggering action to a position; the plain and the double-page entry both mean
// FullPage. On false the output keeps the caller's value, so the result has to be checked before
// the position is used.
bool ActionHandler::backgroundPositionOfSender(ActionId plain, ActionId doublePage, ActionId left,
                                               ActionId right, DataTypes::BackgroundPosition *position) const
{
    const QObject *entry = sender();
    // In a direct call there is no sender. Without this return, an action pointer that is null
    // would compare equal to it.
    if (!entry)
        return false;
    if (entry == mActions[plain].data() || entry == mActions[doublePage].data())
        *position = DataTypes::FullPage;
    else if (entry == mActions[left].data())
        *position = DataTypes::LeftPage;
    else if (entry == mActions[right].data())
        *position = DataTypes::RightPage;
    else
        return false;
    return true;
}

// Turns FullPage into the side that backgroundBoxFor accepts for an end leaf: RightPage for a
// first page, LeftPage for any other type. Other sheets, a null sheet and explicit sides pass
// unchanged.
DataTypes::BackgroundPosition ActionHandler::listedBackgroundPosition(const Sheet *sheet,
                                                                      DataTypes::BackgroundPosition position)
{
    if (position != DataTypes::FullPage || !qobject_cast<const BookEndLeafSheet *>(sheet))
        return position;
    return sheet->type() == Sheet::FirstPage ? DataTypes::RightPage : DataTypes::LeftPage;
}

void ActionHandler::deleteBackground(QList<Sheet *> sheets, Project *project,
                                     DataTypes::BackgroundPosition bgPos, GraphicsScene *scene, bool asListed)
{
    // The boxes are gathered before the command starts, so that sheets without a photo at this
    // position leave no empty command behind.
    QList<BackgroundImageItem *> boxes;
    for (const Sheet *sheet : std::as_const(sheets)) {
        if (BackgroundImageItem *box =
                backgroundBoxFor(sheet, asListed ? listedBackgroundPosition(sheet, bgPos) : bgPos))
            boxes.append(box);
    }
    if (boxes.isEmpty() || !project)
        return;
    EditorSelectionState target;
    target.project = project;
    target.scene = scene;
    // After beginCommand has agreed there is no early return before endCommand, which keeps the
    // two paired.
    if (!beginCommand(target, tr("Background Image removed")))
        return;
    for (BackgroundImageItem *box : std::as_const(boxes))
        box->clearContent();
    endCommand(target);
}

void ActionHandler::deleteSelectedBackground(const EditorSelectionState &context,
                                             DataTypes::BackgroundPosition position)
{
    if (!context.selection.has(SelectionSummary::HasSheets))
        return;
    deleteBackground(context.selection.sheets(), context.project, position, context.scene);
}

void ActionHandler::onDeleteBackground()
{
    notify("onDeleteBackground");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    if (backgroundPositionOfSender(DeleteBackgroundAction, DeleteBackgroundDoubleAction,
                                   DeleteBackgroundLeftAction, DeleteBackgroundRightAction, &position))
        deleteSelectedBackground(context, position);
    const AnalyticsCategory category = context.displayModeFlags.has(SceneFlags::SheetShown)
                                           ? AnalyticsCategory::Detailview
                                           : AnalyticsCategory::Overview;
    GoogleAnalyticsManager::instance()->sendEvent(category, QStringLiteral("RemoveBackgroundImage"));
}

void ActionHandler::onDefineBackgroundEffect()
{
    notify("onDefineBackgroundEffect");
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    if (backgroundPositionOfSender(DefineBackgroundEffectAction, BackgroundEffectDoubleAction,
                                   BackgroundEffectLeftAction, BackgroundEffectRightAction, &position))
        onDefineBackgrondEffect(position, true);
}

void ActionHandler::onDefineBackgrondEffect(DataTypes::BackgroundPosition bgPos, bool fromContextMenu)
{
    const EditorSelectionState context = actionContext();
    if (context.editorWidget)
        defineBackgroundEffect(context, bgPos, fromContextMenu);
}

void ActionHandler::defineBackgroundEffect(const EditorSelectionState &context,
                                           DataTypes::BackgroundPosition position, bool fromContextMenu)
{
    const QList<Sheet *> sheets = context.selection.sheets();
    // The editor works on one box, so a selection of several sheets opens nothing, even if just
    // one of them has a photo.
    if (!context.selection.has(SelectionSummary::HasSheets) || sheets.size() != 1)
        return;
    BackgroundImageItem *box = backgroundBoxFor(sheets.constFirst(), position);
    if (!box)
        return;
    AnalyticsCategory category = AnalyticsCategory::SideBar;
    if (fromContextMenu)
        category = context.displayModeFlags.has(SceneFlags::SheetShown) ? AnalyticsCategory::Detailview
                                                                        : AnalyticsCategory::Overview;
    GoogleAnalyticsManager::instance()->sendEvent(category,
                                                  QStringLiteral("ShowBackgroundImageEffectEditor"));
    showEffectEditor(context, box);
}
