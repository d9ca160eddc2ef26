// Edit command handler: construction, the action context and command pattern, item insertion with
// its placement and embossing rules, and the add commands.
#include "gui/ActionHandler.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/InputValidatingTextItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "model/AttributeValue.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyObserver.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/SpellChecker.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGraphicsSceneContextMenuEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace {

// Kept in a function-local static, so it exists from the first call on and the setter and notify()
// reach the same object. It starts empty, and notify() tests it before the call, because calling
// an empty std::function throws.
std::function<void(const char *)> &commandObserver()
{
    static std::function<void(const char *)> observer;
    return observer;
}

// Shared in the same way between its setter and showSheetAndSelect().
std::function<void(Sheet *, const QList<QObject *> &)> &showSheetObserver()
{
    static std::function<void(Sheet *, const QList<QObject *> &)> observer;
    return observer;
}

// An empty path means the built-in resource. The constructor reads the path through
// loadEmoticonRegex(), so a test sets it before it creates the handler.
QString &emoticonResourceOverride()
{
    static QString path;
    return path;
}

const char kEmoticonResource[] = ":/emoticons/regex.txt";

// The number of embossings the product allows: the "maxboxcount" of its "embossingBox" option; 0
// without the option, the key or a count that is no whole number of at least 0.
int embossingLimit(const Project *project)
{
    if (!project)
        return 0;
    const AttributeValue box = project->attribute(ProductAttribute::embossingBox);
    bool ok = false;
    // The text is trimmed and read as a decimal number: " 3 " gives 3, while "2.5", "abc" or the
    // empty text of a missing key leave ok false. "-1" parses but fails the test for more than 0,
    // so these cases end at 0, which admits no embossing on the front.
    const int limit = box.value(AttributeValueKeys::maxboxcount).toString().trimmed().toInt(&ok, 10);
    return ok && limit > 0 ? limit : 0;
}

// Shifts the items by one common offset, so their layout towards each other stays as it is.
void moveItems(const QList<Item *> &items, const QPointF &offset)
{
    // Bounds that are not finite would give an offset that is not finite either, and adding it
    // would lose the items' positions for good. Such an offset is dropped and the items stay where
    // they are; a zero offset is skipped as needless.
    if (!isFinite(offset) || offset.isNull())
        return;
    for (Item *item : items)
        item->setPos(item->pos() + offset);
}

} // namespace

// The cast gives null for a parent that is no DocumentManager, and documentManager() then falls
// back to the shared instance. buildActions() has to come first in the body, because the
// connection to the Edit menu further down needs the menu to exist.
ActionHandler::ActionHandler(QObject *parent)
    : QObject(parent), mDocumentManager(qobject_cast<DocumentManager *>(parent))
{
    buildActions();
    connect(ApplicationClipboard::instance(), &ApplicationClipboard::clipboardChanged, this,
            &ActionHandler::onClipboardChanged);
    connect(mEditMenu.data(), &QMenu::aboutToShow, this, &ActionHandler::onMenuEditWillShow);
    mExternalFileWatcher = new QFileSystemWatcher(this);
    connect(mExternalFileWatcher, &QFileSystemWatcher::fileChanged, this,
            &ActionHandler::onExternalFileChanged);
    loadEmoticonRegex();
}

ActionHandler::~ActionHandler()
{
    // The Edit menu has no parent; the menu bar that shows it only holds its action. A context
    // menu made without main window has none either.
    delete mEditMenu.data();
    // The pointer reads null once the menu has been deleted elsewhere. A menu with a parent is
    // left alone, because the parent deletes it.
    if (mSceneContextMenu && !mSceneContextMenu->parent())
        delete mSceneContextMenu.data();
}

// Reads the expression once for this handler. When the file cannot be opened the member keeps its
// default, empty expression, and an invalid one is replaced by that default, so a pattern that
// failed to compile is never kept.
void ActionHandler::loadEmoticonRegex()
{
    const QString path = emoticonResourceOverride().isEmpty() ? QString::fromLatin1(kEmoticonResource)
                                                              : emoticonResourceOverride();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ActionHandler - emoji expression not readable:" << path;
        return;
    }
    // The whole text of the file is the pattern, so a line break at its end would become part of
    // the expression. The option makes classes such as \w and \d follow the Unicode properties
    // instead of matching ASCII alone.
    mEmoticonRegex =
        QRegularExpression(QString::fromUtf8(file.readAll()), QRegularExpression::UseUnicodePropertiesOption);
    if (!mEmoticonRegex.isValid()) {
        qWarning().noquote() << "ActionHandler - emoji expression invalid:" << mEmoticonRegex.errorString();
        mEmoticonRegex = QRegularExpression();
    }
}

void ActionHandler::setCommandObserverForTesting(std::function<void(const char *)> observer)
{
    commandObserver() = std::move(observer);
}

void ActionHandler::setEmoticonResourceForTesting(const QString &path)
{
    emoticonResourceOverride() = path;
}

void ActionHandler::notify(const char *command)
{
    if (const auto &observer = commandObserver())
        observer(command);
}

// The fallback serves a handler whose parent is no DocumentManager. The code here asks through
// this method rather than reading the member, which may be null.
DocumentManager *ActionHandler::documentManager() const
{
    return mDocumentManager ? mDocumentManager : DocumentManager::instance();
}

Menu *ActionHandler::editMenu() const
{
    return mEditMenu.data();
}

// Null until the first right click builds a menu. The menu stays after it has closed, until the
// next build replaces it.
Menu *ActionHandler::sceneContextMenu() const
{
    return mSceneContextMenu.data();
}

EditorSelectionState ActionHandler::actionContext() const
{
    // While "Apply Layout" holds its macro open, no command sees an editor: every command refuses
    // and the menus disable their entries, so nothing lands inside that macro.
    if (mLayoutApplyRunning)
        return EditorSelectionState();
    // An active widget that is no drawing project casts to null, so the commands test editorWidget
    // before they go on. The result describes the moment of the call: after changing the selection
    // or ending an edit, take a new one or call update(), as buildSceneContextMenu() does.
    return EditorSelectionState(
        qobject_cast<DrawingProjectWidget *>(documentManager()->activeProjectWidget()));
}

// The new menu shows the handler's own action objects and no copies, so the page counts and
// enabled states that refreshActions() sets appear here too. Deleting the menu leaves the actions
// alive, as the handler owns them.
Menu *ActionHandler::createAddSheetMenu() const
{
    auto *menu = new Menu(documentManager()->mainWindow());
    menu->addActions(mAddSheetActions);
    return menu;
}

void ActionHandler::setShowSheetObserverForTesting(
    std::function<void(Sheet *, const QList<QObject *> &)> observer)
{
    showSheetObserver() = std::move(observer);
}

void ActionHandler::showSheetAndSelect(Sheet *sheet, const QList<QObject *> &objects)
{
    // The observer is told before the widget is looked up, so it also hears of requests made while
    // no drawing project is active.
    if (const auto &observer = showSheetObserver())
        observer(sheet, objects);
    auto *widget = qobject_cast<DrawingProjectWidget *>(documentManager()->activeProjectWidget());
    if (!widget)
        return;
    widget->displaySheetAndSelect(sheet, objects);
}

// Gives the index at which new sheets go in, or -1 without a project. With a context position in
// the overview the clicked place decides; without one, or when that place gives a negative index,
// the last selected sheet does, or null when no sheet is selected.
int ActionHandler::sheetInsertIndex(const EditorSelectionState &context) const
{
    Project *project = context.project;
    if (!project)
        return -1;
    int index = -1;
    if (mContextPosActive && context.displayModeFlags.has(SceneFlags::OverviewShown) && context.overviewLayer)
        index = context.overviewLayer->dropIndexAt(context.overviewLayer->mapFromScene(mContextScenePos));
    if (index < 0) {
        const QList<Sheet *> sheets = context.selection.sheets();
        index = project->sheetInsertionIndex(sheets.isEmpty() ? nullptr : sheets.constLast(), false);
    }
    if (!themePackDesignerMode()) {
        // Keeps the index inside the range the project allows: with a range of 2 to 5, an index of
        // 7 becomes 5 and 0 becomes 2. Should first be greater than last, first wins, because its
        // max() is applied last. Theme pack designers are not held to the range.
        const auto [first, last] = project->insertableSheetRange();
        index = std::max(first, std::min(last, index));
    }
    return index;
}

int ActionHandler::undoCommandChildCount(const QUndoStack *stack, bool forUndo)
{
    if (!stack || stack->count() == 0)
        return 0;
    // index() is the position of the command a redo would run next, so the undo candidate lies one
    // before it. With three commands and index 2, undo looks at command 1 and redo at command 2.
    // At index 0 the undo position is -1, and at the top the redo position equals count(); both
    // give 0.
    const int at = forUndo ? stack->index() - 1 : stack->index();
    if (at < 0 || at >= stack->count())
        return 0;
    const QUndoCommand *command = stack->command(at);
    return command ? command->childCount() : 0;
}

// Returns whether this call switched the position on, and the caller hands that result to
// endContextPos(). Calls may nest: inside execSceneContextMenu(), buildSceneContextMenu() gets
// false here, so its own end leaves the flag on for the commands of the running menu.
bool ActionHandler::beginContextPos()
{
    if (mContextPosActive)
        return false;
    mContextPosActive = true;
    return true;
}

// Clears the flag for the caller that set it and does nothing for a nested one. The stored scene
// point stays behind, so it is meaningful to targetSheet() only while the flag is on.
void ActionHandler::endContextPos(bool setHere)
{
    if (setHere)
        mContextPosActive = false;
}

// A command from the side bar always finds its category. One from a context menu takes that of the
// shown view and gets false when neither a sheet nor the overview is shown; *category is then left
// untouched, and onShowEffects() sends no event.
bool ActionHandler::commandCategory(const EditorSelectionState &context, bool fromContextMenu,
                                    AnalyticsCategory *category)
{
    AnalyticsCategory chosen = AnalyticsCategory::SideBar;
    if (fromContextMenu) {
        if (context.displayModeFlags.has(SceneFlags::SheetShown))
            chosen = AnalyticsCategory::Detailview;
        else if (context.displayModeFlags.has(SceneFlags::OverviewShown))
            chosen = AnalyticsCategory::Overview;
        else
            return false;
    }
    if (category)
        *category = chosen;
    return true;
}

// Opens an undo macro for one command. Call endCommand() after a true result and not after false,
// as nothing was opened then and the endMacro() would have no partner.
bool ActionHandler::beginCommand(const EditorSelectionState &context, const QString &undoText) const
{
    // The open macro of "Apply Layout" takes no other command's changes.
    if (!context.project || mLayoutApplyRunning)
        return false;
    // A running drag ends as a step of its own, and an edited text box commits its text first.
    if (context.scene) {
        // Both calls have to come before beginMacro(): the steps they may record would otherwise
        // land inside this command's macro and be undone together with it.
        context.scene->finishGeometryChange();
        context.scene->onSceneSelectionChanged({});
    }
    context.project->beginMacro(undoText);
    return true;
}

void ActionHandler::endCommand(const EditorSelectionState &context) const
{
    if (context.project)
        context.project->endMacro();
}

// Finds the sheet a command works on. With a context position the point alone decides, and a click
// beside the sheets gives null instead of falling back to the selection. Without one it is the
// current sheet of the sheet view, or in other views the single selected sheet. The two outputs
// may be null and are reset first, so they hold false and (0, 0) on each early return.
Sheet *ActionHandler::targetSheet(const EditorSelectionState &context, bool *onSheet,
                                  QPointF *posInSheet) const
{
    if (onSheet)
        *onSheet = false;
    if (posInSheet)
        *posInSheet = QPointF(0, 0);
    if (!context.scene || !context.project)
        return nullptr;
    if (mContextPosActive) {
        QPointF mapped;
        SheetGraphics *graphics = context.scene->sheetGraphicsAt(mContextScenePos, &mapped);
        if (!graphics)
            return nullptr;
        // True is set on this path alone. It tells placeItems() that posInSheet is a real place;
        // with false the placement has to look for one.
        if (onSheet)
            *onSheet = true;
        if (posInSheet)
            *posInSheet = mapped;
        return graphics->sheet();
    }
    if (context.displayModeFlags.has(SceneFlags::SheetShown))
        return context.project->currentSheet();
    // Exactly one sheet and nothing else must be selected. Two sheets, or a sheet together with an
    // item, leave the target open, and the command does nothing.
    const QList<Sheet *> sheets = context.selection.sheets();
    if (context.selection.has(SelectionSummary::HasSheets) && sheets.size() == 1 &&
        context.selection.objects.size() == 1)
        return sheets.constFirst();
    return nullptr;
}

// Reduces the list to what the sheet may take, deletes the refused items and returns the text for
// the user, which is empty when there is nothing to say. After the call only the pointers still in
// the list are valid. A cover takes embossings and nothing else, and other sheets take none, so a
// mixed list on another sheet is refused as a whole.
QString ActionHandler::checkEmbossingLimit(const EditorSelectionState &context, Sheet *sheet,
                                           QList<Item *> &items) const
{
    auto *cover = qobject_cast<MaterialCoverSheet *>(sheet);
    QList<EmbossingTextItem *> front;
    EmbossingTextItem *spine = nullptr;
    for (Item *item : std::as_const(items)) {
        if (auto *embossing = qobject_cast<EmbossingTextItem *>(item)) {
            // A spine text is kept apart from the others because it does not count towards the
            // limit. Of several in one list the last is considered and the earlier ones are
            // refused.
            if (embossing->isOnSpine())
                spine = embossing;
            else
                front.append(embossing);
        }
    }
    // Ordinary items for an ordinary sheet leave here untouched, before any limit is looked up.
    if (!cover && front.isEmpty() && !spine)
        return QString();

    const int limit =
        embossingLimit(context.project ? context.project : (sheet ? sheet->project() : nullptr));
    QList<Item *> accepted;
    if (cover && (!front.isEmpty() || spine)) {
        int present = 0;
        bool spinePresent = false;
        const QList<EmbossingTextItem *> existing = collectEmbossingTextItems(cover, QString());
        for (const EmbossingTextItem *embossing : existing) {
            if (embossing->isOnSpine())
                spinePresent = true;
            else
                ++present;
        }
        // Takes embossings in list order until the cover is full. With a limit of 3 and two
        // present, the first new one passes (2 + 0 < 3) and the second stops the loop (2 + 1 = 3).
        // Since the spine text is appended after the loop, accepted.size() counts front embossings
        // alone here.
        for (EmbossingTextItem *embossing : std::as_const(front)) {
            if (present + accepted.size() >= limit)
                break;
            accepted.append(embossing);
        }
        // A cover holds one spine text at most: a new one is taken only if none is there yet,
        // whatever the limit says.
        if (spine && !spinePresent)
            accepted.append(spine);
    }
    // Comparing sizes is enough, because accepted holds entries of this list only and
    // insertItems() has already dropped the repeated ones.
    if (accepted.size() == items.size())
        return QString();

    // The message speaks of the maximum number, which is not why a second spine text is refused.
    // Such a refusal therefore stays silent, even if front embossings were dropped in the same
    // call.
    const bool spineRefused = spine && !accepted.contains(spine);
    // The handler owns the items at this point, so a refused one has to be deleted here or nobody
    // would do it. The list is replaced right afterwards, before anyone can touch the dead
    // pointers.
    for (Item *item : std::as_const(items)) {
        if (!accepted.contains(item))
            delete item;
    }
    items = accepted;
    if (spineRefused)
        return QString();
    return tr("You can only add a maximum of %1 embossings to your product").arg(limit);
}

// Moves new items to their place before they join the sheet. A known point wins. Without smart
// placement, or for a single-sheet product, the sheet's paste offset is used. Otherwise the zoom
// decides: up to 1.0 a free area of the sheet is sought, and above it the items go to the middle
// of what the user sees.
void ActionHandler::placeItems(const EditorSelectionState &context, const QList<Item *> &items, Sheet *sheet,
                               bool onSheet, const QPointF &posInSheet, bool smartPlacement) const
{
    const QRectF bounds = Sheet::itemsBoundingRect(items);
    if (onSheet) {
        // The items keep their layout; the centre of their bounds goes onto the point.
        if (isFinite(bounds) && isFinite(posInSheet))
            moveItems(items, posInSheet - bounds.center());
        // Leaves here even when the bounds or the point are not finite; the items then keep the
        // positions they came with.
        return;
    }
    if (!smartPlacement || sheet->isSingleSheetProduct()) {
        moveItems(items, sheet->pasteOffset(bounds));
        return;
    }
    DrawingView *view = context.scene ? context.scene->view() : nullptr;
    const double zoom = view ? view->zoomScale() : 1.0;
    // Written as a negation so that a zoom that is not a number also takes this branch. A scene
    // without a view counts as zoom 1.0 and ends up here as well.
    if (!(zoom > 1.0)) {
        // The search gets the common bounds and leaves the free place in the same variable. The
        // difference of the corners moves all items as one block: bounds at (10, 10) and a free
        // place at (110, 60) shift each item by (100, 50). Without a free place the paste offset
        // is used.
        QRectF free = bounds;
        if (isFinite(bounds) && sheet->findFreeItemRect(free))
            moveItems(items, free.topLeft() - bounds.topLeft());
        else
            moveItems(items, sheet->pasteOffset(bounds));
        return;
    }
    // The scene cannot be null here: a zoom above 1.0 can only have come from its view, so the
    // view is set too.
    SheetOrbit *orbit = context.scene->findSheetOrbit(sheet);
    SheetGraphics *graphics = orbit ? orbit->sheetGraphics() : nullptr;
    if (!graphics)
        return;
    // The centre of what the view shows, horizontally centred on the whole sheet.
    const QPointF sceneCentre = view->mapToScene(view->viewport()->rect()).boundingRect().center();
    QPointF centre = graphics->mapFromScene(sceneCentre);
    // Only the height follows the visible part. The horizontal centre is that of the sheet,
    // however far the view is scrolled sideways.
    centre.setX(sheet->size().width() / 2);
    if (!isFinite(centre))
        return;
    // Unlike the branches above, this one centres each item by itself: with the centre at (300,
    // 200), an item of 100 by 40 goes to (250, 180). The paste offset is taken from the geometry
    // after that move, so the order of the two lines matters.
    for (Item *item : items) {
        item->setPos(centre - QPointF(item->width() / 2, item->height() / 2));
        moveItems({item}, sheet->pasteOffset(item->geometry()));
    }
}

// The common way of new items into a sheet: filter, check the embossing limit, place, adapt, add,
// select. The caller gives the items away, apart from those that already have a parent. What
// cannot be added is deleted, so the caller must not use its pointers afterwards without knowing
// the outcome.
void ActionHandler::insertItems(const EditorSelectionState &context, QList<Item *> items, Sheet *sheet,
                                bool onSheet, const QPointF &posInSheet, bool smartPlacement,
                                bool keepPositions, bool ownMacro)
{
    // Null and repeated entries are dropped; an item that belongs to another tree stays there.
    QList<Item *> unique;
    // A repeated entry would otherwise be added twice, or deleted twice when the list is refused.
    QSet<Item *> seen;
    for (Item *item : std::as_const(items)) {
        if (!item || seen.contains(item))
            continue;
        seen.insert(item);
        // Such an item is skipped but not deleted, because its present parent still holds it.
        if (PropertyObserver::parentObserver(item)) {
            qWarning().noquote() << "ActionHandler::insertItems - item already belongs to a layer:"
                                 << item->metaObject()->className();
            continue;
        }
        unique.append(item);
    }
    items = unique;

    Project *project = sheet ? sheet->project() : nullptr;
    // A sheet read without its layers (a damaged file, another program's data) takes nothing.
    if (!sheet || !project || !sheet->contentLayer() || project->isEditingLocked() || mLayoutApplyRunning) {
        // At this point the list holds no null, no repeats and no item of another tree, so each
        // entry can be deleted exactly once.
        qDeleteAll(items);
        return;
    }
    // Runs before the placement, as it may shorten the list: refused items must not influence the
    // common bounds. The text is kept until the end, so that the modal box opens when the macro is
    // closed and the new items are selected.
    const QString message = checkEmbossingLimit(context, sheet, items);
    const qsizetype count = items.size();
    // With nothing left, neither the selection nor the undo stack is touched; only the message may
    // still appear.
    if (count > 0) {
        if (!keepPositions)
            placeItems(context, items, sheet, onSheet, posInSheet, smartPlacement);
        for (Item *item : std::as_const(items))
            item->adaptToSheet(sheet);
        // Ends a running text edit before the macro opens, so that the edited text is committed as
        // a step of its own.
        if (context.scene)
            context.scene->onSceneSelectionChanged({});
        const QString text = count < 2 ? tr("item added") : tr("%1 items added").arg(count);
        // A caller with a macro of its own passes false, and the items then become part of that
        // step. The closing test further down has to use the same flag.
        if (ownMacro)
            project->beginMacro(text);
        Layer *content = sheet->contentLayer();
        for (Item *item : std::as_const(items)) {
            qDebug().noquote() << QStringLiteral("added item ") +
                                      QLatin1String(item->metaObject()->className());
            // The item joins the layer first and is connected to the root afterwards.
            // onAddEmbossingSpineTextItem() keeps the same order.
            content->addItem(item);
            item->connectToRoot();
        }
        if (ownMacro)
            project->endMacro();
        if (context.scene)
            context.scene->selectItems(items);
    }
    if (!message.isEmpty())
        QMessageBox::information(nullptr, tr("Item can't be added"), message, QMessageBox::Ok);
}

// Creates an item of type T with the sheet's default rectangle, styles it and hands it to
// insertItems(), which owns it from then on. The target sheet is settled before the item is
// created, so the early returns have nothing to delete.
template <typename T> void ActionHandler::addNewItem()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    bool onSheet = false;
    QPointF posInSheet;
    Sheet *sheet = targetSheet(context, &onSheet, &posInSheet);
    if (!sheet)
        return;
    auto *item = new T;
    QRectF rect = sheet->defaultItemRect();
    // A line needs no area, so of the default rectangle it keeps the place and the width and gets
    // a height of 20.
    if (std::is_same_v<T, LineItem>)
        rect.setHeight(20);
    item->initialize(rect.topLeft(), rect.size());
    // The branch is dropped at compile time for other types, so its body has to compile for text
    // items alone. Embossings are left out on purpose: a text style copied from an ordinary text
    // box is not carried over to them.
    if constexpr (std::is_base_of_v<TextItem, T> && !std::is_base_of_v<EmbossingTextItem, T>) {
        if (context.clipboard &&
            context.clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle)) {
            if (ItemStyle *style = context.clipboard->textStyle())
                item->setItemStyle(style);
        }
    }
    // Runs after the clipboard's text style has been set, so it works on an item that already
    // carries that style.
    item->applyDesignStyle(context.project ? context.project->designStyle() : nullptr);
    insertItems(context, {item}, sheet, onSheet, posInSheet, true, false, true);
}

// The template's body is in this file, so other files can link only the types instantiated here. A
// new item type needs a line of its own.
template void ActionHandler::addNewItem<TextItem>();
template void ActionHandler::addNewItem<ImageItem>();
template void ActionHandler::addNewItem<LineItem>();
template void ActionHandler::addNewItem<EmbossingTextItem>();

// Takes over the item and places it at a scene point, as if a context menu had been opened there.
// The point (0, 0) means that none is given: the context point stored before then picks the sheet,
// and the item keeps the position it already has.
void ActionHandler::addItemAtScenePos(Item *item, const QPointF &scenePos)
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget) {
        // The caller has given the item away: declined, it is deleted as insertItems deletes
        // what it refuses.
        delete item;
        return;
    }
    const bool setHere = beginContextPos();
    if (scenePos != QPointF(0, 0))
        mContextScenePos = scenePos;
    bool onSheet = false;
    QPointF posInSheet;
    // Without a sheet under the point the item is deleted there.
    Sheet *sheet = targetSheet(context, &onSheet, &posInSheet);
    // The last but one argument is keepPositions: it is true exactly when no point was given, and
    // placeItems() is then not called.
    insertItems(context, {item}, sheet, onSheet, posInSheet, true, scenePos == QPointF(0, 0), true);
    endContextPos(setHere);
}

void ActionHandler::sendAddEvent(const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, action);
}

void ActionHandler::onAddTextItem()
{
    addNewItem<TextItem>();
    // The event counts the use of the command and not its result: it is also sent when
    // addNewItem() found no editor or no sheet. The other add slots that go through addNewItem()
    // do the same.
    sendAddEvent(QStringLiteral("AddTextItem"));
}

void ActionHandler::onAddImageItem()
{
    addNewItem<ImageItem>();
    sendAddEvent(QStringLiteral("AddImageItem"));
}

void ActionHandler::onAddLineItem()
{
    addNewItem<LineItem>();
    sendAddEvent(QStringLiteral("AddLineItem"));
}

void ActionHandler::onAddEmbossingTextItem()
{
    addNewItem<EmbossingTextItem>();
    sendAddEvent(QStringLiteral("onAddEmbossingTextItem"));
}

// Makes sure the cover has its one spine text and selects it. An existing one is reused without an
// undo step. A new one goes straight into the content layer and not through insertItems(), so the
// limit on front embossings plays no part.
void ActionHandler::onAddEmbossingSpineTextItem()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    auto *cover = qobject_cast<MaterialCoverSheet *>(targetSheet(context, nullptr, nullptr));
    if (cover && cover->contentLayer()) {
        EmbossingTextItem *spine = nullptr;
        const QList<EmbossingTextItem *> existing = collectEmbossingTextItems(cover, QString());
        for (EmbossingTextItem *embossing : existing) {
            if (embossing->isOnSpine()) {
                spine = embossing;
                break;
            }
        }
        // beginCommand() is asked only if no spine text exists, so an empty macro is never
        // recorded. If it refuses, spine stays null and nothing is selected.
        if (!spine && beginCommand(context, tr("Spine Embossing added"))) {
            spine = new EmbossingTextItem;
            const QRectF rect = cover->defaultItemRect();
            spine->initialize(rect.topLeft(), rect.size());
            cover->contentLayer()->addItem(spine);
            spine->connectToRoot();
            // Moved to the spine only after it is in the layer and connected, but still inside the
            // macro, so that one undo takes back the whole command.
            spine->moveToSpine(true);
            endCommand(context);
        }
        if (spine && context.scene)
            context.scene->selectItems({spine});
    }
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                  QStringLiteral("onAddEmbossingSpineTextItem"));
}

// Treats the drop point as a context position, so the sheet under the pointer takes the sticker
// and not the current one. A drop beside the sheets adds nothing.
void ActionHandler::onAddSticker(QString stickerImageHash, ThemePack *stickerImageThemePack,
                                 QPointF dropScenePos)
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    const bool setHere = beginContextPos();
    mContextScenePos = dropScenePos;
    bool onSheet = false;
    QPointF posInSheet;
    Sheet *sheet = targetSheet(context, &onSheet, &posInSheet);
    // Asked before the sticker is created, so a refused drop leaves nothing to clean up.
    if (sheet && sheet->acceptsContent()) {
        auto *sticker = new StickerItem;
        const QRectF rect = sheet->defaultItemRect();
        sticker->initialize(rect.topLeft(), rect.size());
        sticker->registerSticker(context.project, stickerImageThemePack, stickerImageHash);
        sticker->applyDesignStyle(context.project ? context.project->designStyle() : nullptr);
        insertItems(context, {sticker}, sheet, onSheet, posInSheet, true, false, true);
    }
    // Reached with and without a sheet. If the flag stayed on, later add commands would go to this
    // drop point instead of following the selection.
    endContextPos(setHere);
}

// ---- the Edit menu

QAction *ActionHandler::makeAction(ActionId id, QMenu *menu, const QString &text,
                                   void (ActionHandler::*slot)(), const QKeySequence &shortcut)
{
    // The menu owns the action, so deleting the menu removes it too, and the table of actions then
    // reads null for its id.
    QAction *action = menu->addAction(text);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    // The rest of the handler finds an entry by this id. Ids whose entries were not made, such as
    // the designer ones in normal mode, stay null, and setShown() and setEnabled() skip them.
    mActions[id] = action;
    return action;
}

// Registers a submenu twice: the menu itself for filling it, and its title action under an
// ActionId, so that setShown() and setEnabled() treat a submenu's line in the parent like any
// other entry.
Menu *ActionHandler::makeMenu(MenuId id, ActionId menuActionId, QMenu *parent, const QString &title)
{
    auto *menu = new Menu(title, parent);
    parent->addMenu(menu);
    mMenus[id] = menu;
    mActions[menuActionId] = menu->menuAction();
    return menu;
}

// Builds the whole Edit menu once; later code only switches entries on and off. The order of the
// calls is the order on screen. Each group ends with a separator that hideRedundantSeparators()
// may hide, so a new entry belongs in front of the separator of its group.
void ActionHandler::buildActions()
{
    const bool designer = themePackDesignerMode();
    mEditMenu = new Menu(tr("Edit"));
    Menu *edit = mEditMenu.data();

    makeAction(GoToDetailsAction, edit, tr("Go to Details"), &ActionHandler::onGoToDetails);
    edit->addSeparator();
    // Left empty here: fillAutoCorrectMenu() fills it on a right click while a text is being
    // edited, and the next right click empties it.
    makeMenu(AutoCorrectMenu, AutoCorrectMenuAction, edit, tr("Auto Correct"));
    // Setting a standard key installs all of the platform's bindings for the command, where the
    // shortcut parameter of makeAction() would take a single one.
    makeAction(UndoAction, edit, tr("Undo"), &ActionHandler::onUndo)->setShortcuts(QKeySequence::Undo);
    makeAction(RedoAction, edit, tr("Redo"), &ActionHandler::onRedo)->setShortcuts(QKeySequence::Redo);
    edit->addSeparator();
    makeAction(CutAction, edit, tr("Cut"), &ActionHandler::onCutAction)->setShortcuts(QKeySequence::Cut);
    makeAction(CopyAction, edit, tr("Copy"), &ActionHandler::onCopyAction)->setShortcuts(QKeySequence::Copy);
    makeAction(PasteAction, edit, tr("Paste"), &ActionHandler::onPasteAction)
        ->setShortcuts(QKeySequence::Paste);
    makeAction(DeleteAction, edit, tr("Delete"), &ActionHandler::onDeleteAction)
        ->setShortcuts({QKeySequence(Qt::Key_Delete)});
    makeAction(DeleteItemUnderCursorAction, edit, tr("Delete Item under Cursor"),
               &ActionHandler::onDeleteItemUnderCursorAction);
    edit->addSeparator();
    makeAction(SelectAllAction, edit, tr("Select All"), &ActionHandler::onSelectAll)
        ->setShortcuts(QKeySequence::SelectAll);
    edit->addSeparator();
    makeAction(AddToGlobalClipboardAction, edit, tr("Add To Global Clipboard"),
               &ActionHandler::onAddToItemClipoard);
    edit->addSeparator();
    makeAction(CopyImageStyleAction, edit, tr("Copy Image style / effect"),
               qOverload<>(&ActionHandler::onCopyItemAppearance));
    makeAction(CopyTextStyleAction, edit, tr("Copy Text style / format"),
               qOverload<>(&ActionHandler::onCopyItemAppearance));
    makeAction(PasteImageContentAction, edit, tr("Paste Image content"), &ActionHandler::onPasteImageContent);
    // Decided when the handler is built. In normal mode these entries do not exist at all, and
    // refreshActions() may still address them by id without effect.
    if (designer) {
        makeAction(ApplyTextStyleToSameTypesAction, edit, QStringLiteral("applyTextStyleToSameTypes"),
                   &ActionHandler::onApplyTextStyleToSameTypes);
        makeAction(ApplyImageStyleToSameTypesAction, edit, QStringLiteral("Apply Image Style To Same Types"),
                   &ActionHandler::onApplyImageToSameTypes);
    }
    edit->addSeparator();

    // The entries of the style-paste submenus are distinct actions per submenu; the commands tell
    // them apart by the sender.
    const auto addApplyEntries = [this](QMenu *menu, ActionId first, void (ActionHandler::*slot)()) {
        // The three ids have to follow each other in the ActionId enumeration in the order
        // selection, sheet, project, because the second and third are computed from the first.
        // updatePasteStyleActions() also counts on the id of the submenu's title standing directly
        // before them.
        makeAction(first, menu, tr("Apply to selection"), slot);
        makeAction(ActionId(first + 1), menu, tr("Apply to sheet"), slot);
        makeAction(ActionId(first + 2), menu, tr("Apply to project"), slot);
    };
    const auto imageSlot = &ActionHandler::onPasteImageStyleOrEffects;
    addApplyEntries(makeMenu(PasteImageStyleOrEffectsMenu, PasteImageStyleOrEffectsMenuAction, edit,
                             tr("Paste Image style / effects")),
                    PasteImageStyleOrEffectsToSelection, imageSlot);
    addApplyEntries(
        makeMenu(PasteImageEffectsMenu, PasteImageEffectsMenuAction, edit, tr("Paste Image effects")),
        PasteImageEffectsToSelection, imageSlot);
    Menu *imageStyle =
        makeMenu(PasteImageStyleMenu, PasteImageStyleMenuAction, edit, tr("Paste Image style"));
    addApplyEntries(imageStyle, PasteImageStyleToSelection, imageSlot);
    if (designer)
        makeAction(PasteImageStyleToAllProjects, imageStyle, tr("Apply to all projects"), imageSlot);
    edit->addSeparator();

    const auto textSlot = &ActionHandler::onPasteTextStyleOrFormat;
    addApplyEntries(makeMenu(PasteTextStyleOrFormatMenu, PasteTextStyleOrFormatMenuAction, edit,
                             tr("Paste Text style / format")),
                    PasteTextStyleOrFormatToSelection, textSlot);
    addApplyEntries(makeMenu(PasteTextFormatMenu, PasteTextFormatMenuAction, edit, tr("Paste Text format")),
                    PasteTextFormatToSelection, textSlot);
    Menu *textStyle = makeMenu(PasteTextStyleMenu, PasteTextStyleMenuAction, edit, tr("Paste Text style"));
    addApplyEntries(textStyle, PasteTextStyleToSelection, textSlot);
    // This entry is made in both modes and hidden outside the designer, unlike its image
    // counterpart above. That lasts, because resetMenuActions() only disables the entries of this
    // submenu and leaves their visibility alone.
    makeAction(PasteTextStyleToAllProjects, textStyle, tr("Apply to all projects"), textSlot)
        ->setVisible(designer);
    edit->addSeparator();

    makeAction(ChangeToEffectModeAction, edit, tr("Change to effect mode"),
               &ActionHandler::onShowEffectsAction);
    makeAction(ShowDetailsAction, edit, tr("Show details"), &ActionHandler::onShowDetails);
    makeAction(ReferenceLineFixationAction, edit, referenceLineFixationText(),
               &ActionHandler::onToggleReferenceLineFixation);
    makeAction(EditContentAction, edit, tr("Edit Content"), &ActionHandler::onChangeToEditMode);
    Menu *adjust = makeMenu(AdjustContentMenu, AdjustContentMenuAction, edit, tr("Adjust Content"));
    // Runs the same slot as "Edit Content". refreshActions() offers this one when the selection
    // holds only images or stickers, and the plain entry for other selections.
    makeAction(EditImageContentAction, adjust, tr("Edit Image Content"), &ActionHandler::onChangeToEditMode);
    makeAction(FitImageToFrameAction, adjust, tr("Fit Image to Frame"), &ActionHandler::onFitImageToFrame,
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    makeAction(FitFrameToImageAction, adjust, tr("Fit Frame to Image"), &ActionHandler::onFitFrameToImage,
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    adjust->addSeparator();
    makeAction(FlipImageHorizontallyAction, adjust, tr("Flip Image Horizontally"),
               &ActionHandler::onImageFlipHorizontally);
    makeAction(FlipImageVerticallyAction, adjust, tr("Flip Image Vertically"),
               &ActionHandler::onImageFlipVertically);
    makeAction(ImageRotate90Action, adjust, tr("Image rotate 90"), &ActionHandler::onImageRotate90Degrees);
    makeAction(ClearContentAction, edit, tr("Clear content"), &ActionHandler::onClearContents,
               QKeySequence(Qt::CTRL | Qt::Key_J));

    // Backgrounds come in two forms: submenus with double, left and right page, and plain entries
    // for products with flat sheets. updateBackgroundActions() shows one form or the other, and
    // the slot is the same for both.
    Menu *deleteBackground =
        makeMenu(DeleteBackgroundMenu, DeleteBackgroundMenuAction, edit, tr("Delete this Background"));
    makeAction(DeleteBackgroundDoubleAction, deleteBackground, tr("This Double page"),
               &ActionHandler::onDeleteBackground);
    makeAction(DeleteBackgroundLeftAction, deleteBackground, tr("This Left page"),
               &ActionHandler::onDeleteBackground);
    makeAction(DeleteBackgroundRightAction, deleteBackground, tr("This Right page"),
               &ActionHandler::onDeleteBackground);
    makeAction(DeleteBackgroundAction, edit, tr("Delete this Background"),
               &ActionHandler::onDeleteBackground);
    Menu *effects =
        makeMenu(BackgroundEffectsMenu, BackgroundEffectsMenuAction, edit, tr("Define Background Effects"));
    makeAction(BackgroundEffectDoubleAction, effects, tr("This Double page"),
               &ActionHandler::onDefineBackgroundEffect);
    makeAction(BackgroundEffectLeftAction, effects, tr("This Left page"),
               &ActionHandler::onDefineBackgroundEffect);
    makeAction(BackgroundEffectRightAction, effects, tr("This Right page"),
               &ActionHandler::onDefineBackgroundEffect);
    makeAction(DefineBackgroundEffectAction, edit, tr("Define Background Effect"),
               &ActionHandler::onDefineBackgroundEffect);
    Menu *layout = makeMenu(ApplyLayoutMenu, ApplyLayoutMenuAction, edit, tr("Apply Layout"));
    makeAction(ApplyLayoutDoubleAction, layout, tr("on all Double pages"),
               qOverload<>(&ActionHandler::onLayoutApply));
    makeAction(ApplyLayoutLeftAction, layout, tr("on all Left pages"),
               qOverload<>(&ActionHandler::onLayoutApply));
    makeAction(ApplyLayoutRightAction, layout, tr("on all Right pages"),
               qOverload<>(&ActionHandler::onLayoutApply));
    makeAction(ApplyLayoutAction, edit, tr("Apply Layout"), qOverload<>(&ActionHandler::onLayoutApply));
    if (designer) {
        Menu *themePack = makeMenu(ThemePackBackgroundMenu, ThemePackBackgroundMenuAction, edit,
                                   QStringLiteral("ThemePack Background Changes"));
        makeAction(ChangeBackgroundModeAction, themePack, QStringLiteral("Change Backgound Mode"),
                   &ActionHandler::onChangeBackgroundMode);
        makeAction(ThemePackBackgroundToProjectAction, themePack, QStringLiteral("Apply to Project"),
                   &ActionHandler::onPasteBackground);
        makeAction(ThemePackBackgroundToAllProjectsAction, themePack, QStringLiteral("Apply to all Projects"),
                   &ActionHandler::onPasteBackground);
    }
    edit->addSeparator();

    Menu *arrange = makeMenu(ArrangeMenu, ArrangeMenuAction, edit, tr("Arrange"));
    makeAction(BringToFrontAction, arrange, tr("Bring to Front"), &ActionHandler::onChangeItemZValue,
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    makeAction(SendToBackAction, arrange, tr("Send to Back"), &ActionHandler::onChangeItemZValue,
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    makeAction(BringForwardAction, arrange, tr("Bring Forward"), &ActionHandler::onChangeItemZValue,
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F));
    makeAction(SendBackwardAction, arrange, tr("Send Backward"), &ActionHandler::onChangeItemZValue,
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_B));
    // Both carry Ctrl+G; only one of them is enabled at a time.
    makeAction(GroupAction, edit, tr("Group", "in context of to group something"),
               &ActionHandler::onGroupItems, QKeySequence(Qt::CTRL | Qt::Key_G));
    makeAction(UngroupAction, edit, tr("Ungroup", "in context of to group something"),
               &ActionHandler::onUnGroupItems, QKeySequence(Qt::CTRL | Qt::Key_G));
    edit->addSeparator();

    makeAction(AddTextBoxAction, edit, tr("Add TextBox"), &ActionHandler::onAddTextItem,
               QKeySequence(Qt::CTRL | Qt::Key_T));
    makeAction(AddImageBoxAction, edit, tr("Add ImageBox"), &ActionHandler::onAddImageItem,
               QKeySequence(Qt::CTRL | Qt::Key_P));
    makeAction(AddEmbossingBoxAction, edit, tr("Add EmbossingBox"), &ActionHandler::onAddEmbossingTextItem);
    makeAction(AddLineBoxAction, edit, tr("Add LineBox"), &ActionHandler::onAddLineItem,
               QKeySequence(Qt::CTRL | Qt::Key_L));
    edit->addSeparator();

    Menu *addSheet = makeMenu(AddSheetMenu, AddSheetMenuAction, edit, tr("Add sheet"));
    // The entries belong to the handler: the editor's add-sheet button shows them as well.
    for (int i = 0; i < 5; ++i) {
        // The entries start as 1, 2, 4, 8 and 16 pages. The stored number counts sheets, and
        // refreshActions() rewrites the text to the pages these make for the product.
        auto *entry = new QAction(tr("%1 pages").arg(1 << i), this);
        addSheet->addAction(entry);
        entry->setData(1 << i);
        connect(entry, &QAction::triggered, this, [this] { onAddSheet(); });
        mAddSheetActions.append(entry);
    }
    edit->addSeparator();

    makeMenu(OpenExternalMenu, OpenExternalMenuAction, edit, tr("Open external with..."));
    makeAction(ResetToOriginalImageAction, edit, tr("Reset to original Image"), &ActionHandler::onResetImage);

    // Brings the new menu into its base state, so that before the first refresh nothing but the
    // seven basic entries is visible, and those are disabled.
    resetMenuActions(edit);
}

void ActionHandler::setShown(ActionId id, bool shown) const
{
    if (QAction *entry = mActions[id].data())
        entry->setVisible(shown);
}

void ActionHandler::setEnabled(ActionId id, bool enabled) const
{
    if (QAction *entry = mActions[id].data())
        entry->setEnabled(enabled);
}

void ActionHandler::setShownEnabled(ActionId id, bool shown, bool enabled) const
{
    setShown(id, shown);
    setEnabled(id, enabled);
}

// Puts the menu into the state from which refreshActions() starts: the basic entries are visible,
// other top-level entries are hidden, and everything is disabled apart from some submenu titles. A
// refresh therefore only has to switch things on, and an entry it does not mention stays off.
void ActionHandler::resetMenuActions(QMenu *menu) const
{
    if (!menu)
        return;
    static constexpr ActionId kBasic[] = {UndoAction,  RedoAction,   CutAction,      CopyAction,
                                          PasteAction, DeleteAction, SelectAllAction};
    // These submenus keep their title enabled because their entries are switched one by one.
    // updateBackgroundActions(), for instance, only makes the title visible and would otherwise
    // leave a submenu that cannot be opened.
    static constexpr ActionId kStayEnabled[] = {PasteImageStyleOrEffectsMenuAction,
                                                PasteImageEffectsMenuAction,
                                                PasteImageStyleMenuAction,
                                                ArrangeMenuAction,
                                                DeleteBackgroundMenuAction,
                                                BackgroundEffectsMenuAction,
                                                ApplyLayoutMenuAction,
                                                ThemePackBackgroundMenuAction};
    const auto isOneOf = [this](const QAction *action, const auto &ids) {
        // Compares pointers. Ids without an action give null, which never equals an action taken
        // from the menu.
        return std::any_of(std::begin(ids), std::end(ids),
                           [this, action](ActionId id) { return mActions[id].data() == action; });
    };
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        action->setVisible(isOneOf(action, kBasic));
        action->setEnabled(isOneOf(action, kStayEnabled));
        QMenu *sub = action->menu();
        // The spelling suggestions are made for the context menu that shows them.
        if (!sub || sub == mMenus[AutoCorrectMenu].data())
            continue;
        // The refresh shows the entries of "Adjust Content" one by one.
        const bool hideEntries = sub == mMenus[AdjustContentMenu].data();
        const QList<QAction *> entries = sub->actions();
        for (QAction *entry : entries) {
            if (entry->isSeparator())
                continue;
            // Entries of submenus are only disabled and not hidden, so a submenu shows its full
            // choice with the unusable entries greyed out.
            entry->setEnabled(false);
            if (hideEntries)
                entry->setVisible(false);
        }
    }
}

// Shows a separator only if a visible entry stands between it and the separator before it. For
// separator, Cut, separator, hidden entry, separator this gives hidden, shown, hidden. It reads
// the visibility of the entries, so it has to run after they have been switched.
void ActionHandler::hideRedundantSeparators(QMenu *menu)
{
    if (!menu)
        return;
    bool visibleSince = false;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator()) {
            action->setVisible(visibleSince);
            visibleSince = false;
        } else if (action->isVisible()) {
            visibleSince = true;
        }
    }
}

// Fills a second menu with the entries of another one. Plain entries are the same action objects
// and follow later changes. A submenu is rebuilt as a new menu around the shared entries, owned by
// the target menu.
void ActionHandler::copyActionsToMenu(QMenu *menu, const QList<QAction *> &actions)
{
    if (!menu)
        return;
    for (QAction *action : actions) {
        if (!action)
            continue;
        QMenu *sub = action->menu();
        if (!sub) {
            menu->addAction(action);
            continue;
        }
        auto *copy = new Menu(action->text(), menu);
        copy->addActions(sub->actions());
        QAction *entry = menu->addMenu(copy);
        // The state of the title is copied once, since the new submenu has a title action of its
        // own. The source therefore has to be refreshed before the copy, as
        // buildSceneContextMenu() does.
        entry->setEnabled(action->isEnabled());
        entry->setVisible(action->isVisible());
    }
}

QString ActionHandler::referenceLineFixationText()
{
    // The entry names what a click will do, not the present state: it reads "off" while the lines
    // are fixed.
    return tr("Fixation for Reference Line %1")
        .arg(UserDefault::instance()->referenceLineFixed() ? tr("off") : tr("on"));
}

// Tells for each clipboard command what it would act on (sheets, items or the text being edited),
// with None where it is not possible. refreshActions() turns these answers into the enabled states
// of the entries.
CopyKinds ActionHandler::copyKind(const EditorSelectionState &context) const
{
    CopyKinds kinds;
    Project *project = context.project;
    if (!context.editorWidget || !project)
        return kinds;
    const SelectionSummary &selection = context.selection;
    const ApplicationClipboard::ContentFlags held =
        context.clipboard ? context.clipboard->contentFlags() : ApplicationClipboard::ContentFlags();
    if (context.displayModeFlags.has(SceneFlags::OverviewShown)) {
        const Product *product = project->product();
        const QList<Sheet *> sheets = selection.sheets();
        const int pageCount = Project::pageCount(project->sheets());
        if (selection.has(SelectionSummary::CanRemoveSheets))
            kinds.cut = CopyKind::Sheets;
        // Sheets can be deleted only while the project has more pages than the product's minimum:
        // with a minimum of 24, a project of exactly 24 pages refuses. Designer mode skips this
        // test.
        if (themePackDesignerMode() ||
            (product && product->pageCountMin() < pageCount && selection.has(SelectionSummary::HasSheets)))
            kinds.remove = CopyKind::Sheets;
        if (selection.has(SelectionSummary::SheetsRemovable))
            kinds.copy = CopyKind::Sheets;
        if (held.testFlag(ApplicationClipboard::HasSheets) && product) {
            const ClipDescriptor descriptor = context.clipboard->descriptor();
            // Sheets fit only into a project of the same product, and the total must be a page
            // count it allows: 24 pages in the project and 4 on the clipboard require that 28 is
            // valid.
            if (descriptor.productId == product->productId() &&
                product->isValidPageCount(pageCount + descriptor.pageCount, false))
                kinds.paste = CopyKind::Sheets;
        }
        kinds.context = CopyKind::Sheets;
    } else if (context.displayModeFlags.has(SceneFlags::SheetShown)) {
        if (context.editFlags.has(SceneFlags::EditingTextBox)) {
            if (context.editFlags.has(SceneFlags::TextSelected))
                kinds.cut = kinds.copy = kinds.remove = CopyKind::Text;
            if (held & (ApplicationClipboard::HasText | ApplicationClipboard::HasHtml))
                kinds.paste = CopyKind::Text;
            kinds.context = CopyKind::Text;
            // While a text is being edited the commands belong to that text. Leaving here keeps
            // copied items from turning the paste into one of items further down.
            return kinds;
        }
        // A spine text in the selection switches off cut, copy and delete for the whole selection.
        if (selection.has(SelectionSummary::HasPageObjects) && !selection.firstSpineTextItem() &&
            !selection.items(QString()).isEmpty()) {
            kinds.cut = kinds.copy = kinds.remove = CopyKind::Items;
            if (selection.has(SelectionSummary::SingleObject) &&
                selection.has(SelectionSummary::SingleWithContent))
                kinds.addToItemClipboard = CopyKind::Items;
        }
        kinds.context = CopyKind::Items;
    } else {
        return kinds;
    }
    // Runs last, so items on the clipboard take precedence over sheets. They need a target: in the
    // overview that is one selected sheet or the sheet under the click. On a cover only a
    // clipboard full of embossings counts, which matches what checkEmbossingLimit() accepts. The
    // flag also proves that the clipboard pointer is set.
    if (held.testFlag(ApplicationClipboard::HasItems)) {
        auto *sheet = targetSheet(context, nullptr, nullptr);
        if (sheet && (!qobject_cast<MaterialCoverSheet *>(sheet) ||
                      context.clipboard->descriptor().allEmbossingTextItems))
            kinds.paste = CopyKind::Items;
    }
    return kinds;
}

// Switches the style-paste submenus. Selected text boxes suppress the image part and selected
// image boxes the text part. With neither, as in the overview, both are offered, but "Apply to
// selection" stays disabled because it needs boxes of its kind.
void ActionHandler::updatePasteStyleActions(const EditorSelectionState &context) const
{
    const SelectionSummary &selection = context.selection;
    const ApplicationClipboard::ContentFlags held =
        context.clipboard ? context.clipboard->contentFlags() : ApplicationClipboard::ContentFlags();
    const bool imageBoxes = selection.has(SelectionSummary::ImageBoxes);
    const bool textBoxes = selection.has(SelectionSummary::TextBoxes);
    if (!textBoxes) {
        const bool style = held.testFlag(ApplicationClipboard::HasImageStyle);
        const bool effects = held.testFlag(ApplicationClipboard::HasImageEffects);
        const auto imageMenu = [this, imageBoxes](ActionId menuAction, bool heldHere) {
            setShownEnabled(menuAction, true, heldHere);
            // Relies on the order of the ids: behind the title come the entries for selection,
            // sheet and project. Inserting an id between them would switch the wrong entries.
            setEnabled(ActionId(menuAction + 1), heldHere && imageBoxes);
            setEnabled(ActionId(menuAction + 2), heldHere);
            setEnabled(ActionId(menuAction + 3), heldHere);
        };
        // The combined submenu needs both parts on the clipboard, while the next two need just
        // their own.
        imageMenu(PasteImageStyleOrEffectsMenuAction, style && effects);
        imageMenu(PasteImageEffectsMenuAction, effects);
        imageMenu(PasteImageStyleMenuAction, style);
        setEnabled(PasteImageStyleToAllProjects, style);
    }
    if (!imageBoxes) {
        const bool style = held.testFlag(ApplicationClipboard::HasTextStyle);
        setShown(PasteTextStyleOrFormatMenuAction, false);
        setShown(PasteTextFormatMenuAction, false);
        setShownEnabled(PasteTextStyleMenuAction, true, style);
        setEnabled(PasteTextStyleToSelection, style && textBoxes);
        setEnabled(PasteTextStyleToSheet, style);
        setEnabled(PasteTextStyleToProject, style);
        setEnabled(PasteTextStyleToAllProjects, style);
    }
}

// Switches the entries for deleting a background, its effect and the layout. It only adds to the
// state left by resetMenuActions(), so entries it passes over stay disabled.
void ActionHandler::updateBackgroundActions(const EditorSelectionState &context) const
{
    Project *project = context.project;
    if (!project)
        return;
    const Product *product = project->product();
    const QList<Sheet *> sheets = context.selection.sheets();
    // Null stands for no sheet as well as for several. refreshActions() calls this only with
    // sheets in the selection.
    Sheet *single = sheets.size() == 1 ? sheets.constFirst() : nullptr;
    const auto backgroundHasContent = [](const Sheet *sheet, DataTypes::BackgroundPosition position) {
        const BackgroundImageItem *background = sheet ? sheet->backgroundImageItem(position) : nullptr;
        return background && background->hasContent();
    };
    if (product && product->isFlatSheetProduct() && !themePackDesignerMode()) {
        // For several sheets deleting is offered without looking at each background. For a single
        // sheet the background must have content.
        setShownEnabled(DeleteBackgroundAction, true,
                        !single || backgroundHasContent(single, DataTypes::FullPage));
        setShownEnabled(DefineBackgroundEffectAction, true, single != nullptr);
        setShownEnabled(ApplyLayoutAction, true, single != nullptr);
        return;
    }
    setShown(DeleteBackgroundMenuAction, true);
    setShown(BackgroundEffectsMenuAction, true);
    setShown(ApplyLayoutMenuAction, !project->autoLayoutActive());
    setShown(ThemePackBackgroundMenuAction, true);
    // The entries of one page position: delete, effect and layout.
    struct PageEntries
    {
        DataTypes::BackgroundPosition position;
        ActionId remove;
        ActionId effect;
        ActionId layout;
    };
    static constexpr PageEntries kPages[] = {
        {DataTypes::FullPage, DeleteBackgroundDoubleAction, BackgroundEffectDoubleAction,
         ApplyLayoutDoubleAction},
        {DataTypes::LeftPage, DeleteBackgroundLeftAction, BackgroundEffectLeftAction, ApplyLayoutLeftAction},
        {DataTypes::RightPage, DeleteBackgroundRightAction, BackgroundEffectRightAction,
         ApplyLayoutRightAction},
    };
    if (!single) {
        // With several sheets only deleting is possible, on each of the three positions. Effect
        // and layout start from the background or layout of one particular sheet.
        for (const PageEntries &page : kPages) {
            setEnabled(page.remove, true);
            setEnabled(page.effect, false);
            setEnabled(page.layout, false);
        }
        return;
    }
    // The submenus are already visible here, but for a cover their entries keep the disabled state
    // from the reset.
    if (qobject_cast<MaterialCoverSheet *>(single))
        return;
    // An end paper's one background lies at the full-page position and shows on its visible side.
    const bool endLeaf = qobject_cast<BookEndLeafSheet *>(single) != nullptr;
    // Spine serves as "no visible side": the table above has no such position, so for other sheet
    // types the comparison below never matches.
    const DataTypes::BackgroundPosition visibleSide =
        single->type() == Sheet::FirstPage  ? DataTypes::RightPage
        : single->type() == Sheet::LastPage ? DataTypes::LeftPage
                                            : DataTypes::Spine;
    for (const PageEntries &page : kPages) {
        const bool content = backgroundBoxFor(single, page.position) != nullptr;
        setEnabled(page.remove, content);
        setEnabled(page.effect, content);
        // Delete and effect ask backgroundBoxFor() for the position, whereas a layout only needs
        // the background item to exist there, filled or not. For an end paper the layout is
        // offered on its visible side alone.
        setEnabled(page.layout, endLeaf ? page.position == visibleSide
                                        : single->backgroundImageItem(page.position) != nullptr);
    }
}

// Brings the two menu entries and the tool bar buttons in line with the undo stack in use. While a
// text box is edited that is the text's own stack, otherwise the project's. Without an editor
// there is no stack, and both entries are disabled.
void ActionHandler::updateUndoRedoEntries(const EditorSelectionState &context) const
{
    QUndoStack *stack = nullptr;
    if (context.editorWidget && context.project) {
        stack = context.editFlags.has(SceneFlags::EditingTextBox) ? context.project->textEditUndoStack()
                                                                  : context.project->undoStack();
    }
    const QString undoText = stack ? stack->undoText() : QString();
    const QString redoText = stack ? stack->redoText() : QString();
    const bool canUndo = stack && stack->canUndo();
    const bool canRedo = stack && stack->canRedo();
    // A step named "item added" gives: Undo "item added". A step without a name leaves the bare
    // word.
    const QString undoEntry = undoText.isEmpty() ? tr("Undo") : tr("Undo \"%1\"").arg(undoText);
    const QString redoEntry = redoText.isEmpty() ? tr("Redo") : tr("Redo \"%1\"").arg(redoText);
    const auto follow = [](QAction *entry, QPushButton *button, const QString &text, bool enabled) {
        if (entry) {
            // A command text is shown as it stands, "&" included.
            entry->setText(mnemonicFree(text));
            entry->setEnabled(enabled);
        }
        if (button) {
            button->setEnabled(enabled);
            button->setToolTip(text);
            button->ensurePolished();
            button->update();
        }
    };
    // Without an editor the tool bar is not touched; the menu entries are still updated.
    ToolBar *bar = context.editorWidget ? context.toolBar : nullptr;
    follow(mActions[UndoAction].data(), bar ? bar->undoButton() : nullptr, undoEntry, canUndo);
    follow(mActions[RedoAction].data(), bar ? bar->redoButton() : nullptr, redoEntry, canRedo);
}

// Recomputes the whole Edit menu from the present selection. It starts from the base state,
// switches on what applies and tidies the separators last. It also has to run while the menu is
// closed, because a disabled action does not answer to its shortcut either.
void ActionHandler::refreshActions()
{
    resetMenuActions(mEditMenu.data());
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    // Without an editor they read "Undo" and "Redo", disabled.
    updateUndoRedoEntries(context);
    if (context.editorWidget && project) {
        const SelectionSummary &selection = context.selection;
        const auto has = [&selection](quint32 bit) { return selection.has(bit); };

        // Stays true unless a context position is set and its point lies on no sheet;
        // targetSheet() writes its onSheet result here. A right click beside the sheets thus
        // disables paste and the new boxes, although a sheet may be selected.
        bool canInsert = true;
        if (mContextPosActive)
            targetSheet(context, &canInsert, nullptr);

        const CopyKinds kinds = copyKind(context);
        setEnabled(CutAction, kinds.cut != CopyKind::None);
        setEnabled(CopyAction, kinds.copy != CopyKind::None);
        setEnabled(PasteAction, kinds.paste != CopyKind::None && canInsert);
        setEnabled(DeleteAction, kinds.remove != CopyKind::None);
        setEnabled(SelectAllAction, kinds.context != CopyKind::None);
        const bool autoLayout = project->autoLayoutActive();
        setShownEnabled(AddToGlobalClipboardAction, kinds.addToItemClipboard != CopyKind::None && !autoLayout,
                        kinds.addToItemClipboard != CopyKind::None);

        const bool overview = context.displayModeFlags.has(SceneFlags::OverviewShown);
        const bool singleSheet = context.displayModeFlags.has(SceneFlags::SheetShown);
        const bool nothingSelected = !has(SelectionSummary::HasSheets | SelectionSummary::HasPageObjects);
        // The add entries are left hidden in effect mode and while the automatic layout is active.
        if (!context.displayModeFlags.has(SceneFlags::EffectShown) && !autoLayout) {
            const bool acceptsBoxes = has(SelectionSummary::SheetAcceptsBoxes);
            setShownEnabled(AddTextBoxAction, acceptsBoxes, canInsert);
            setShownEnabled(AddImageBoxAction, acceptsBoxes, canInsert);
            setShownEnabled(AddLineBoxAction, acceptsBoxes, canInsert);
            setShownEnabled(AddEmbossingBoxAction, has(SelectionSummary::OnMaterialCover), canInsert);
            if (!nothingSelected)
                setShownEnabled(ShowDetailsAction, true, true);
        }

        const bool itemsSelected = has(SelectionSummary::HasPageObjects);
        if (singleSheet && itemsSelected) {
            const bool single = has(SelectionSummary::SingleObject);
            const bool imageBoxes = has(SelectionSummary::ImageBoxes);
            const bool textBoxes = has(SelectionSummary::TextBoxes);
            const bool editing = context.editFlags.has(SceneFlags::Editing);
            if (imageBoxes) {
                setShownEnabled(CopyImageStyleAction, true, has(SelectionSummary::SingleImageBox));
                setShownEnabled(PasteImageContentAction, true,
                                context.clipboard && context.clipboard->contentFlags().testFlag(
                                                         ApplicationClipboard::HasSingleImageData));
                if (single && has(SelectionSummary::SingleWithContent) &&
                    has(SelectionSummary::SingleImageBox)) {
                    setShownEnabled(OpenExternalMenuAction, true, true);
                    const ImageItem *box = selection.firstPlainImageItem();
                    setShownEnabled(ResetToOriginalImageAction, true,
                                    box && !box->externalImageHash().isEmpty());
                    // While the context menu runs, it shows the very entries of this submenu. A
                    // clipboard change can bring a refresh at that moment, and refilling would
                    // replace them under the user's pointer.
                    if (!mSceneMenuRunning)
                        refillOpenExternalMenu();
                }
                setShownEnabled(ApplyImageStyleToSameTypesAction, has(SelectionSummary::SingleImageBox),
                                has(SelectionSummary::SingleImageBox));
            } else if (textBoxes) {
                setShownEnabled(CopyTextStyleAction, true, has(SelectionSummary::SingleTextBox));
                const TextItem *text = selection.firstTextItem();
                const bool sameTypes =
                    has(SelectionSummary::SingleTextBox) && text && text->typeNumber() != TextItem::FreeText;
                setShownEnabled(ApplyTextStyleToSameTypesAction, sameTypes, sameTypes);
            }
            updatePasteStyleActions(context);
            setShown(ArrangeMenuAction, true);
            for (ActionId id : {BringToFrontAction, SendToBackAction, BringForwardAction, SendBackwardAction})
                setEnabled(id, true);
            if (!has(SelectionSummary::OnlyImagesOrStickers)) {
                // The entry makes sense for one item that is not being edited yet. It is enabled
                // for text boxes whose content can be edited and shown disabled for other kinds.
                const bool shown = single && !editing;
                setShown(EditContentAction, shown);
                if (shown) {
                    QAction *entry = mActions[EditContentAction].data();
                    if (entry && textBoxes) {
                        entry->setText(tr("Edit Text Content"));
                        const Item *item = selection.singleItem();
                        entry->setEnabled(item && item->canEditContent());
                    } else if (entry) {
                        entry->setText(tr("Edit Content"));
                        entry->setEnabled(false);
                    }
                }
            } else {
                setShownEnabled(AdjustContentMenuAction, true, true);
                setShownEnabled(EditImageContentAction, single && !editing && imageBoxes,
                                has(SelectionSummary::SingleWithContent) && imageBoxes);
                const bool withImage = has(SelectionSummary::ImageBoxWithImage);
                setShownEnabled(FitImageToFrameAction, imageBoxes, withImage);
                setShownEnabled(FitFrameToImageAction, imageBoxes, withImage);
                const bool anyContent = has(SelectionSummary::ImageOrStickerWithImage);
                setShownEnabled(FlipImageHorizontallyAction, true, anyContent);
                setShownEnabled(FlipImageVerticallyAction, true, anyContent);
            }
            // One filled item can be cleared if it is an image or text box. A single empty item
            // falls through to the second test and fails it, as it is not a multiple selection.
            const bool clearable = single && has(SelectionSummary::SingleWithContent)
                                       ? imageBoxes || textBoxes
                                       : has(SelectionSummary::MultipleObjects);
            setShownEnabled(ClearContentAction, !autoLayout, clearable);
            setShownEnabled(ChangeToEffectModeAction, has(SelectionSummary::SingleImageBox),
                            has(SelectionSummary::SingleWithContent));
            // Grouping needs several objects and ungrouping a single group, so the two entries
            // with the same shortcut are never enabled together.
            setShownEnabled(GroupAction, !autoLayout, has(SelectionSummary::MultipleObjects));
            setShownEnabled(UngroupAction, !autoLayout, single && has(SelectionSummary::ItemGroups));
        } else if (overview || singleSheet) {
            if (has(SelectionSummary::HasSheets))
                updateBackgroundActions(context);
            if (!project->hasFixedSheetSequence() && project->productType() != 28) {
                setShownEnabled(AddSheetMenuAction, true, true);
                const Product *product = project->product();
                const int pagesPerSheet = product ? std::max(1, product->pagesPerSheet()) : 1;
                const int pageCount = Project::pageCount(project->sheets());
                for (int i = 0; i < mAddSheetActions.size(); ++i) {
                    QAction *entry = mAddSheetActions.at(i);
                    // The pages that 1, 2, 4, 8 or 16 sheets make. With 2 pages per sheet, the
                    // entry for i = 3 reads "16 pages" and stores 8 sheets; in a project of 24
                    // pages it is enabled if 40 is a valid count.
                    const int pages = pagesPerSheet << i;
                    entry->setText(tr("%1 pages").arg(pages));
                    entry->setData(1 << i);
                    entry->setEnabled(product && product->isValidPageCount(pageCount + pages, false));
                }
            }
            updatePasteStyleActions(context);
        }
        if (overview && has(SelectionSummary::HasSheets)) {
            setShownEnabled(GoToDetailsAction, true, true);
            if (autoLayout) {
                setShownEnabled(DeleteItemUnderCursorAction, true,
                                !selection.imageItems().isEmpty() || !selection.textItems().isEmpty());
            }
        }
        if (singleSheet) {
            if (QAction *entry = mActions[ReferenceLineFixationAction].data())
                entry->setText(referenceLineFixationText());
            setShownEnabled(ReferenceLineFixationAction, true, true);
        }
    }
    // Has to stay the last step, since it decides by the visibility set above.
    hideRedundantSeparators(mEditMenu.data());
}

void ActionHandler::onMenuEditWillShow()
{
    notify("onMenuEditWillShow");
    refreshActions();
}

void ActionHandler::onClipboardChanged()
{
    notify("onClipboardChanged");
    // What is on the clipboard decides about paste, its shortcut and the style submenus, so a
    // change has to be followed even if the menu is not opened.
    refreshActions();
}

// ---- the scene's context menu

void ActionHandler::clearAutoCorrectMenu()
{
    QMenu *menu = mMenus[AutoCorrectMenu].data();
    if (!menu)
        return;
    // A copy of the list, since the loop removes entries from the menu. Deleting an action also
    // takes it out of other menus that show it, such as the last context menu.
    const QList<QAction *> entries = menu->actions();
    for (QAction *entry : entries) {
        disconnect(entry, &QAction::triggered, this, &ActionHandler::onWordSuggestClicked);
        menu->removeAction(entry);
        delete entry;
    }
}

void ActionHandler::fillAutoCorrectMenu(const EditorSelectionState &context)
{
    // Offers corrections for the word selected in the edited text. Without a selection the submenu
    // stays empty, and buildSceneContextMenu() then adds nothing for it.
    QMenu *menu = mMenus[AutoCorrectMenu].data();
    const QTextCursor cursor = context.editFlags.editingTextCursor();
    if (!menu || cursor.isNull() || !cursor.hasSelection())
        return;
    // Long selections and several lines are no word: the dictionary is not asked about them.
    const QString word = cursor.selectedText();
    const bool oneWord =
        word.size() <= MaximumSuggestionWordLength && std::none_of(word.cbegin(), word.cend(), [](QChar c) {
            // selectedText() marks the end of a paragraph with the Unicode separator and not with
            // a line feed, so all four characters have to be tested.
            return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n') ||
                   c == QLatin1Char('\r');
        });
    const QStringList suggestions = oneWord ? SpellChecker::suggestions(word) : QStringList();
    for (const QString &suggestion : suggestions) {
        auto *entry = new QAction(mnemonicFree(suggestion), menu);
        // The data holds the plain word, since the visible text has been adapted for menu display.
        // onWordSuggestClicked() inserts the data.
        entry->setData(suggestion);
        connect(entry, &QAction::triggered, this, &ActionHandler::onWordSuggestClicked);
        menu->addAction(entry);
    }
    if (suggestions.isEmpty()) {
        // A disabled placeholder tells the user that the word was looked at. It also makes the
        // submenu non-empty, so the line appears in the context menu.
        auto *entry = new QAction(tr("No Suggestions available"), menu);
        entry->setEnabled(false);
        menu->addAction(entry);
    }
}

// Lets a right click select as users expect. A click on a selected object keeps the selection, so
// with three boxes selected the menu acts on all three. A click on another object selects it
// alone, or adds it with Shift or Ctrl, and a click on nothing clears the selection.
void ActionHandler::selectUnderClick(const EditorSelectionState &context,
                                     QGraphicsSceneContextMenuEvent *event)
{
    GraphicsScene *scene = context.scene;
    const QPointF point = event->scenePos();
    QGraphicsItem *found = nullptr;
    if (context.displayModeFlags.has(SceneFlags::OverviewShown)) {
        if (context.overviewLayer)
            found = context.overviewLayer->previewSheetAt(point);
    } else if (context.displayModeFlags.has(SceneFlags::SheetShown)) {
        if (context.editFlags.has(SceneFlags::Editing)) {
            // During editing the selection stays as it is, and the click only prepares the
            // spelling suggestions.
            fillAutoCorrectMenu(context);
            return;
        }
        found = scene->itemGraphicsAt(point);
    } else {
        return;
    }
    if (!found) {
        scene->clearSelection();
        return;
    }
    if (!found->isSelected()) {
        if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            scene->clearSelection();
        found->setSelected(true);
    }
}

// Builds the menu for a right click without running it: end a finished edit, select what was
// clicked, refresh the Edit menu for that point, copy its entries. Returns null without an event,
// an editor or a scene. execSceneContextMenu() shows the result.
Menu *ActionHandler::buildSceneContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (!event)
        return nullptr;
    event->accept();
    // Kept in a member because onNewSheetId() reads the clicked sheet from it while the menu is
    // running.
    mContext = actionContext();
    if (!mContext.editorWidget || !mContext.scene)
        return nullptr;
    // A click beside the edited item ends its editing.
    if (ItemGraphics *editing = mContext.editFlags.editingItemGraphics()) {
        if (!editing->shape().contains(editing->mapFromScene(event->scenePos()))) {
            mContext.scene->onSceneSelectionChanged({});
            // Ending the edit changes the flags, and selectUnderClick() branches on them, so the
            // context is read again first. After the selection has changed it is read once more.
            mContext.update();
        }
    }
    clearAutoCorrectMenu();
    selectUnderClick(mContext, event);
    mContext.update();

    // The previous menu is deleted only now, so it outlives its own run and the commands started
    // from it.
    delete mSceneContextMenu.data();
    auto *menu = new Menu(documentManager()->mainWindow());
    mSceneContextMenu = menu;

    // The refresh below has to see the click's point, otherwise paste and the new boxes would be
    // judged by the selection. The entries are copied after the refresh, because submenu titles
    // are copied with their state at that moment.
    const bool setHere = beginContextPos();
    mContextScenePos = event->scenePos();
    refreshActions();

    QList<QAction *> entries = mEditMenu ? mEditMenu->actions() : QList<QAction *>();
    if (!mContext.editFlags.has(SceneFlags::EditingTextBox)) {
        // Undo and redo appear in the context menu only while a text box is edited. They are taken
        // out of the copied list and remain in the Edit menu.
        entries.removeAll(mActions[UndoAction].data());
        entries.removeAll(mActions[RedoAction].data());
    }
    if (QMenu *autoCorrect = mMenus[AutoCorrectMenu].data()) {
        const QList<QAction *> suggestions = autoCorrect->actions();
        if (!suggestions.isEmpty()) {
            for (QAction *suggestion : suggestions)
                entries.prepend(suggestion);
            // The separator belongs to the suggestion submenu, so the next clearAutoCorrectMenu()
            // deletes it with the suggestions. After three suggestions have been put in front,
            // index 3 is the place right behind them.
            auto *separator = new QAction(autoCorrect);
            separator->setSeparator(true);
            autoCorrect->addAction(separator);
            entries.insert(suggestions.size(), separator);
        }
    }
    if (themePackDesignerMode()) {
        // Owned by this one menu and deleted with it, unlike the entries shared with the Edit
        // menu.
        auto *newSheetId = new QAction(QStringLiteral("New Sheet Id"), menu);
        connect(newSheetId, &QAction::triggered, this, &ActionHandler::onNewSheetId);
        entries.append(newSheetId);
    }
    copyActionsToMenu(menu, entries);
    endContextPos(setHere);
    return menu;
}

void ActionHandler::execSceneContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // The flag stays set while the menu runs, so that its commands place content at the click.
    const bool setHere = beginContextPos();
    if (event)
        mContextScenePos = event->scenePos();
    if (Menu *menu = buildSceneContextMenu(event)) {
        // exec() returns when the menu has closed, and the chosen command runs before that. The
        // flag tells refreshes during this time not to rebuild the external programs submenu.
        mSceneMenuRunning = true;
        menu->exec(event->screenPos());
        mSceneMenuRunning = false;
    }
    // Cleared only after the menu has run, since its commands may still read it.
    mContext = EditorSelectionState();
    endContextPos(setHere);
    // The menu's states came from the click's place (paste and new boxes need a sheet there):
    // the shortcuts get those of the selection back.
    if (setHere)
        refreshActions();
}

void ActionHandler::onWordSuggestClicked()
{
    const auto *entry = qobject_cast<const QAction *>(sender());
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    const QString word = entry ? entry->data().toString() : QString();
    if (TextItemGraphics *text = context.editFlags.editingTextItemGraphics(); text && !word.isEmpty()) {
        // Spine and embossing texts take only their characters, as from the keyboard.
        if (auto *validating = qobject_cast<InputValidatingTextItemGraphics *>(text);
            validating && !validating->validateInput(word))
            return;
        QTextCursor cursor = text->textCursor();
        // The cursor still holds the misspelt word as its selection, so inserting replaces it.
        // textCursor() returned a copy, which is why the cursor is set back afterwards.
        cursor.insertText(word);
        text->setTextCursor(cursor);
    }
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Text,
                                                  QStringLiteral("WordSuggestClicked"));
}

void ActionHandler::onNewSheetId()
{
    // value(0) gives null for an empty selection, for instance after a click beside the sheets.
    Sheet *sheet = mContext.selection.sheets().value(0);
    if (!sheet)
        return;
    // No undo step: the id only names the sheet for the theme pack.
    sheet->setSheetId(createUniqueId(false).remove(QRegularExpression(QStringLiteral("\\W"))));
}

void ActionHandler::onToggleReferenceLineFixation()
{
    UserDefault *settings = UserDefault::instance();
    settings->setReferenceLineFixed(!settings->referenceLineFixed());
    // Updated at once, because refreshActions() sets this text only while a single sheet is shown.
    if (QAction *entry = mActions[ReferenceLineFixationAction].data())
        entry->setText(referenceLineFixationText());
}

// ---- views and modes

void ActionHandler::onGoToDetails()
{
    const EditorSelectionState context = actionContext();
    if (!context.displayModeFlags.has(SceneFlags::OverviewShown) || !context.overviewLayer)
        return;
    // Sends the overview's own signal instead of switching the view here. With several sheets
    // selected the first one is opened.
    if (Sheet *sheet = context.selection.sheets().value(0))
        emit context.overviewLayer->displaySheet(sheet);
}

void ActionHandler::onShowDetails()
{
    documentManager()->requestSideBarTab(DataTypes::DetailsTab);
}

// Works for one filled image box and does nothing for other selections. The flag only chooses the
// category of the analytics event: where commandCategory() finds none the event is left out, but
// the editor still opens.
void ActionHandler::onShowEffects(bool fromContextMenu)
{
    notify(fromContextMenu ? "onShowEffects(true)" : "onShowEffects(false)");
    const EditorSelectionState context = actionContext();
    const SelectionSummary &selection = context.selection;
    if (!context.editorWidget || !selection.has(SelectionSummary::SingleObject) ||
        !selection.has(SelectionSummary::SingleWithContent) ||
        !selection.has(SelectionSummary::SingleImageBox))
        return;
    AnalyticsCategory category = AnalyticsCategory::SideBar;
    if (commandCategory(context, fromContextMenu, &category))
        GoogleAnalyticsManager::instance()->sendEvent(category, QStringLiteral("ShowImageEffectEditor"));
    showEffectEditor(context, selection.firstPlainImageItem());
}

void ActionHandler::onShowEffectsAction()
{
    onShowEffects(true);
}

// Makes the box's sheet current and gives the box to the effect display before the scene changes
// its mode, so the mode starts with the right picture. The side bar follows last.
void ActionHandler::showEffectEditor(const EditorSelectionState &context, ImageItem *box)
{
    if (!box || !box->hasContent() || !context.project || !context.scene)
        return;
    if (Sheet *sheet = box->sheet())
        context.project->setCurrentSheet(sheet);
    if (EffectDisplayGraphics *display = context.scene->effectDisplay())
        display->setImageItem(box);
    context.scene->setDisplayMode(GraphicsScene::EffectMode);
    // Effects that equal the preset "Custom" open the details, any others (or none) the photos.
    int tab = DataTypes::MyPhotosTab;
    const ImageEffectContainer effects = box->imageEffects();
    if (!effects.effects().isEmpty()) {
        const QList<ImageEffectContainer> presets = ImageEffectFactory::effectContainerList();
        for (const ImageEffectContainer &preset : presets) {
            // The first preset that equals the box's effects decides, and the search ends there
            // whatever its name is.
            if (preset == effects) {
                if (preset.name() == QLatin1String("Custom"))
                    tab = DataTypes::DetailsTab;
                break;
            }
        }
    }
    if (context.editorWidget) {
        if (DrawingProjectWidgetSideBar *sideBar = context.editorWidget->sideBar()) {
            sideBar->setEffectTarget(box);
            sideBar->setActiveTab(tab);
        }
    }
}

void ActionHandler::onChangeToEditMode()
{
    const EditorSelectionState context = actionContext();
    const SelectionSummary &selection = context.selection;
    if (!context.scene || !selection.has(SelectionSummary::SingleObject) ||
        context.editFlags.has(SceneFlags::Editing))
        return;
    const Item *item = selection.singleItem();
    // value(0) gives null if the selected item has no graphics object; the test below then leaves
    // the mode unchanged.
    ItemGraphics *graphics = selection.itemGraphics().value(0);
    if (item && graphics && item->canEditContent())
        context.scene->setEditingItemGraphics(graphics, QPointF(0, 0), false);
}

// ---- undo and redo

void ActionHandler::onUndoRedoChanged()
{
    // Updates the two entries and buttons alone, without the full refresh of the menu.
    updateUndoRedoEntries(actionContext());
}

void ActionHandler::onUndo()
{
    undoRedoHelper(true);
}

void ActionHandler::onRedo()
{
    undoRedoHelper(false);
}

// Runs one undo or redo step. An edited text uses its own stack and never reaches the project's.
// For the project, open interactions are closed first; then a small step runs at once and a large
// one is put off until the waiting overlay can be seen.
void ActionHandler::undoRedoHelper(bool undo)
{
    notify(undo ? "undo" : "redo");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || context.displayModeFlags.has(SceneFlags::EffectShown))
        return;
    // A long step is waiting for its overlay (the step after it comes once it has run), or the
    // macro of "Apply Layout" is open.
    if (mLargeStepPending || mLayoutApplyRunning)
        return;
    // Leaves in either case, even without a text stack, so that the project is not changed behind
    // an open text box.
    if (context.editFlags.has(SceneFlags::EditingTextBox)) {
        if (QUndoStack *text = project->textEditUndoStack())
            undo ? text->undo() : text->redo();
        return;
    }
    // A running drag ends as a step of its own, which the undo then takes back; an edited box
    // goes back to its own place first, so that steps that work by places find it there.
    if (context.scene) {
        context.scene->finishGeometryChange();
        if (context.editFlags.has(SceneFlags::Editing))
            context.scene->onSceneSelectionChanged({});
    }
    // A panel's slider still held holds its steps back and records them at its release, which
    // would write over what the undo gave back: refused, as inside an open macro.
    if (PropertyObserver::isGroupedChangeOpen(project))
        return;
    QUndoStack *stack = project->undoStack();
    if (!stack)
        return;
    // Measured only now, because ending the drag or the edit above may have pushed a new step, and
    // that is the one an undo takes back. The number of children stands for the size of a macro; a
    // single command without children counts 0.
    if (undoCommandChildCount(stack, undo) < LargeUndoStepChildren) {
        undo ? stack->undo() : stack->redo();
        return;
    }
    // The model and its stack live on the GUI thread: the overlay is shown first and given a turn
    // of the event loop to paint, then the step runs here. The stack's index change reaches the
    // controller, which ends the overlay.
    emit project->longRunningProcessStarted(tr("Please be patient..."));
    // Blocks further undo and redo requests until the postponed step has run, so repeated key
    // presses do not pile up.
    mLargeStepPending = true;
    // The project may be closed before the postponed step runs. The guard then reads null, and the
    // step is skipped.
    QPointer<Project> guard(project);
    // Queued twice on purpose: the inner call joins the queue only when the outer one runs, behind
    // the events posted in the meantime, which lets the overlay paint. As `this` is the context
    // object, the calls are dropped if the handler is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, guard, undo] {
            QMetaObject::invokeMethod(
                this,
                [this, guard, undo] {
                    // Cleared first, and also when the project is gone; otherwise the handler
                    // would refuse each later undo and redo.
                    mLargeStepPending = false;
                    QUndoStack *stack = guard ? guard->undoStack() : nullptr;
                    if (stack)
                        undo ? stack->undo() : stack->redo();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
