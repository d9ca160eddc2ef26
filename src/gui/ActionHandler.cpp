// Edit command handler: construction, the action context and command pattern, item insertion with
// its placement and embossing rules, and the add commands.
#include "gui/ActionHandler.h"

#include "core/ApplicationConstants.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "model/AttributeValue.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"

#include <QDebug>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QSet>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace {

std::function<void(const char *)> &commandObserver()
{
    static std::function<void(const char *)> observer;
    return observer;
}

QString &emoticonResourceOverride()
{
    static QString path;
    return path;
}

const char kEmoticonResource[] = ":/emoticons/regex.txt";

// Every coordinate of the point is a number.
bool isFinite(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFinite(const QRectF &rect)
{
    return isFinite(rect.topLeft()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

// The number of embossings the product allows: the "maxboxcount" of its "embossingBox" option; 0
// without the option, the key or a count that is no whole number of at least 0.
int embossingLimit(const Project *project)
{
    if (!project)
        return 0;
    const AttributeValue box = project->attribute(ProductAttribute::embossingBox);
    bool ok = false;
    const int limit = box.value(AttributeValueKeys::maxboxcount).toString().trimmed().toInt(&ok, 10);
    return ok && limit > 0 ? limit : 0;
}

void moveItems(const QList<Item *> &items, const QPointF &offset)
{
    if (!isFinite(offset) || offset.isNull())
        return;
    for (Item *item : items)
        item->setPos(item->pos() + offset);
}

} // namespace

ActionHandler::ActionHandler(QObject *parent)
    : QObject(parent), mDocumentManager(qobject_cast<DocumentManager *>(parent))
{
    // The Edit menu; its actions and submenus come with the action builder.
    mEditMenu = new Menu(tr("Edit"));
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
    // The Edit menu has no parent; the menu bar that shows it only holds its action.
    delete mEditMenu.data();
}

void ActionHandler::loadEmoticonRegex()
{
    const QString path = emoticonResourceOverride().isEmpty() ? QString::fromLatin1(kEmoticonResource)
                                                              : emoticonResourceOverride();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ActionHandler - emoji expression not readable:" << path;
        return;
    }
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

DocumentManager *ActionHandler::documentManager() const
{
    return mDocumentManager ? mDocumentManager : DocumentManager::instance();
}

Menu *ActionHandler::editMenu() const
{
    return mEditMenu.data();
}

EditorSelectionState ActionHandler::actionContext() const
{
    return EditorSelectionState(
        qobject_cast<DrawingProjectWidget *>(documentManager()->activeProjectWidget()));
}

Menu *ActionHandler::createAddSheetMenu() const
{
    auto *menu = new Menu(documentManager()->mainWindow());
    menu->addActions(mAddSheetActions);
    return menu;
}

void ActionHandler::showSheetAndSelect(Sheet *sheet, const QList<QObject *> &objects)
{
    auto *widget = qobject_cast<DrawingProjectWidget *>(documentManager()->activeProjectWidget());
    if (!widget)
        return;
    widget->onDisplaySheet(sheet);
    if (!objects.isEmpty()) {
        if (GraphicsScene *scene = widget->graphicsScene())
            scene->selectObjects(objects);
    }
}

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
        const auto [first, last] = project->insertableSheetRange();
        index = std::max(first, std::min(last, index));
    }
    return index;
}

int ActionHandler::undoCommandChildCount(const QUndoStack *stack, bool forUndo)
{
    if (!stack || stack->count() == 0)
        return 0;
    const int at = forUndo ? stack->index() - 1 : stack->index();
    if (at < 0 || at >= stack->count())
        return 0;
    const QUndoCommand *command = stack->command(at);
    return command ? command->childCount() : 0;
}

bool ActionHandler::beginContextPos()
{
    if (mContextPosActive)
        return false;
    mContextPosActive = true;
    return true;
}

void ActionHandler::endContextPos(bool setHere)
{
    if (setHere)
        mContextPosActive = false;
}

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

bool ActionHandler::beginCommand(const EditorSelectionState &context, const QString &undoText) const
{
    if (!context.project)
        return false;
    // An edited text box commits its text first.
    if (context.scene)
        context.scene->onSceneSelectionChanged({});
    context.project->beginMacro(undoText);
    return true;
}

void ActionHandler::endCommand(const EditorSelectionState &context) const
{
    if (context.project)
        context.project->endMacro();
}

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
        if (onSheet)
            *onSheet = true;
        if (posInSheet)
            *posInSheet = mapped;
        return graphics->sheet();
    }
    if (context.displayModeFlags.has(SceneFlags::SheetShown))
        return context.project->currentSheet();
    const QList<Sheet *> sheets = context.selection.sheets();
    if (context.selection.has(SelectionSummary::HasSheets) && sheets.size() == 1 &&
        context.selection.objects.size() == 1)
        return sheets.constFirst();
    return nullptr;
}

QString ActionHandler::checkEmbossingLimit(const EditorSelectionState &context, Sheet *sheet,
                                           QList<Item *> &items) const
{
    auto *cover = qobject_cast<MaterialCoverSheet *>(sheet);
    QList<EmbossingTextItem *> front;
    EmbossingTextItem *spine = nullptr;
    for (Item *item : std::as_const(items)) {
        if (auto *embossing = qobject_cast<EmbossingTextItem *>(item)) {
            if (embossing->isOnSpine())
                spine = embossing;
            else
                front.append(embossing);
        }
    }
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
        for (EmbossingTextItem *embossing : std::as_const(front)) {
            if (present + accepted.size() >= limit)
                break;
            accepted.append(embossing);
        }
        if (spine && !spinePresent)
            accepted.append(spine);
    }
    if (accepted.size() == items.size())
        return QString();

    const bool spineRefused = spine && !accepted.contains(spine);
    for (Item *item : std::as_const(items)) {
        if (!accepted.contains(item))
            delete item;
    }
    items = accepted;
    if (spineRefused)
        return QString();
    return tr("You can only add a maximum of %1 embossings to your product").arg(limit);
}

void ActionHandler::placeItems(const EditorSelectionState &context, const QList<Item *> &items, Sheet *sheet,
                               bool onSheet, const QPointF &posInSheet, bool smartPlacement) const
{
    const QRectF bounds = Sheet::itemsBoundingRect(items);
    if (onSheet) {
        // The items keep their layout; the centre of their bounds goes onto the point.
        if (isFinite(bounds) && isFinite(posInSheet))
            moveItems(items, posInSheet - bounds.center());
        return;
    }
    if (!smartPlacement || sheet->isSingleSheetProduct()) {
        moveItems(items, sheet->pasteOffset(bounds));
        return;
    }
    DrawingView *view = context.scene ? context.scene->view() : nullptr;
    const double zoom = view ? view->zoomScale() : 1.0;
    if (!(zoom > 1.0)) {
        QRectF free = bounds;
        if (isFinite(bounds) && sheet->findFreeItemRect(free))
            moveItems(items, free.topLeft() - bounds.topLeft());
        else
            moveItems(items, sheet->pasteOffset(bounds));
        return;
    }
    SheetOrbit *orbit = context.scene->findSheetOrbit(sheet);
    SheetGraphics *graphics = orbit ? orbit->sheetGraphics() : nullptr;
    if (!graphics)
        return;
    // The centre of what the view shows, horizontally centred on the whole sheet.
    const QPointF sceneCentre = view->mapToScene(view->viewport()->rect()).boundingRect().center();
    QPointF centre = graphics->mapFromScene(sceneCentre);
    centre.setX(sheet->size().width() / 2);
    if (!isFinite(centre))
        return;
    for (Item *item : items) {
        item->setPos(centre - QPointF(item->width() / 2, item->height() / 2));
        moveItems({item}, sheet->pasteOffset(item->geometry()));
    }
}

void ActionHandler::insertItems(const EditorSelectionState &context, QList<Item *> items, Sheet *sheet,
                                bool onSheet, const QPointF &posInSheet, bool smartPlacement,
                                bool keepPositions, bool ownMacro)
{
    // Null and repeated entries are dropped; an item that belongs to another tree stays there.
    QList<Item *> unique;
    QSet<Item *> seen;
    for (Item *item : std::as_const(items)) {
        if (!item || seen.contains(item))
            continue;
        seen.insert(item);
        if (PropertyObserver::parentObserver(item)) {
            qWarning().noquote() << "ActionHandler::insertItems - item already belongs to a layer:"
                                 << item->metaObject()->className();
            continue;
        }
        unique.append(item);
    }
    items = unique;

    Project *project = sheet ? sheet->project() : nullptr;
    if (!sheet || !project || project->isEditingLocked()) {
        qDeleteAll(items);
        return;
    }
    const QString message = checkEmbossingLimit(context, sheet, items);
    const qsizetype count = items.size();
    if (count > 0) {
        if (!keepPositions)
            placeItems(context, items, sheet, onSheet, posInSheet, smartPlacement);
        for (Item *item : std::as_const(items))
            item->adaptToSheet(sheet);
        if (context.scene)
            context.scene->onSceneSelectionChanged({});
        const QString text = count < 2 ? tr("item added") : tr("%1 items added").arg(count);
        if (ownMacro)
            project->beginMacro(text);
        Layer *content = sheet->contentLayer();
        for (Item *item : std::as_const(items)) {
            qDebug().noquote() << QStringLiteral("added item ") +
                                      QLatin1String(item->metaObject()->className());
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
    if (std::is_same_v<T, LineItem>)
        rect.setHeight(20);
    item->initialize(rect.topLeft(), rect.size());
    if constexpr (std::is_base_of_v<TextItem, T> && !std::is_base_of_v<EmbossingTextItem, T>) {
        if (context.clipboard &&
            context.clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle)) {
            if (ItemStyle *style = context.clipboard->textStyle())
                item->setItemStyle(style);
        }
    }
    item->applyDesignStyle(context.project ? context.project->designStyle() : nullptr);
    insertItems(context, {item}, sheet, onSheet, posInSheet, true, false, true);
}

template void ActionHandler::addNewItem<TextItem>();
template void ActionHandler::addNewItem<ImageItem>();
template void ActionHandler::addNewItem<LineItem>();
template void ActionHandler::addNewItem<EmbossingTextItem>();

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
        if (!spine && beginCommand(context, tr("Spine Embossing added"))) {
            spine = new EmbossingTextItem;
            const QRectF rect = cover->defaultItemRect();
            spine->initialize(rect.topLeft(), rect.size());
            cover->contentLayer()->addItem(spine);
            spine->connectToRoot();
            spine->moveToSpine(true);
            endCommand(context);
        }
        if (spine && context.scene)
            context.scene->selectItems({spine});
    }
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                  QStringLiteral("onAddEmbossingSpineTextItem"));
}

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
    if (sheet && sheet->acceptsContent()) {
        auto *sticker = new StickerItem;
        const QRectF rect = sheet->defaultItemRect();
        sticker->initialize(rect.topLeft(), rect.size());
        sticker->registerSticker(context.project, stickerImageThemePack, stickerImageHash);
        sticker->applyDesignStyle(context.project ? context.project->designStyle() : nullptr);
        insertItems(context, {sticker}, sheet, onSheet, posInSheet, true, false, true);
    }
    endContextPos(setHere);
}

void ActionHandler::onCopy()
{
    notify("onCopy");
}

void ActionHandler::onCut()
{
    notify("onCut");
}

void ActionHandler::onAddSheet(int index)
{
    mAddSheetRequests.append(index);
    notify("onAddSheet");
}

void ActionHandler::onRemoveSheet(bool)
{
    notify("onRemoveSheet");
}

void ActionHandler::undoRedoHelper(bool undo)
{
    notify(undo ? "undo" : "redo");
}

void ActionHandler::onMenuEditWillShow()
{
    notify("onMenuEditWillShow");
}

void ActionHandler::onClipboardChanged()
{
    notify("onClipboardChanged");
}

void ActionHandler::onExternalFileChanged(QString path)
{
    Q_UNUSED(path);
    notify("onExternalFileChanged");
}
