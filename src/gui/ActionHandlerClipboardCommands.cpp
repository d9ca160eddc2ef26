// Edit command handler: Cut, Copy, Paste, Delete, Select All, "Paste Image content", "Add To
// Global Clipboard" and "Delete Item under Cursor". What each acts on comes from `copyKind`:
// sheets in the overview, items in the single-sheet view, a text fragment while a text box is
// edited.
#include "gui/ActionHandler.h"

#include "graphics/GraphicsScene.h"
#include "graphics/InputValidatingTextItemGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DocumentManager.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Image and text boxes with content that a first Delete empties (stickers keep their picture).
bool isClearableBox(const Item *item)
{
    // An empty box is not clearable, so a second Delete on it goes on to remove it. The sticker
    // test has to come first: a sticker that also passes as an image box would otherwise be
    // emptied.
    if (!item || !item->hasContent() || qobject_cast<const StickerItem *>(item))
        return false;
    return qobject_cast<const ImageItem *>(item) || qobject_cast<const TextItem *>(item);
}

// Every coordinate of the item's geometry, and of its descendants', is a number.
bool hasFiniteGeometry(const Item *item)
{
    // A NaN or infinite rotation is refused like bad geometry. Null counts as invalid, so a parent
    // with a null child is invalid too.
    if (!item || !isFinite(item->geometry()) || !std::isfinite(item->rotation()))
        return false;
    const QList<Item *> children = item->items();
    // The function calls itself for the children, so one bad descendant at any depth rejects the
    // top-level item. Without children all_of is true and the item's own numbers decide.
    return std::all_of(children.cbegin(), children.cend(), hasFiniteGeometry);
}

// The pasted objects' images stored in the project, their boxes re-pointed.
template <typename Repoint>
void registerClipboardImages(Project *project, const ApplicationClipboard *clipboard, Repoint repoint)
{
    if (!project || !clipboard || clipboard->descriptor().imageCount == 0)
        return;
    // The map leads from the hash used on the clipboard to the one under which the project stored
    // the image. If it is empty, nothing is re-pointed and the objects keep their hashes.
    const QHash<QString, QString> stored = project->registerImages(clipboard->imageDataRecords());
    if (!stored.isEmpty())
        repoint(stored);
}

} // namespace

QString ActionHandler::removeEmoticons(const QString &text) const
{
    // Without a pattern the text comes back unchanged. The removal below works on a copy, since
    // QString::remove changes the string in place.
    if (mEmoticonRegex.pattern().isEmpty())
        return text;
    return QString(text).remove(mEmoticonRegex);
}

void ActionHandler::sendContextMenuEvent(const EditorSelectionState &context, const QString &action)
{
    AnalyticsCategory category = AnalyticsCategory::SideBar;
    if (commandCategory(context, true, &category))
        GoogleAnalyticsManager::instance()->sendEvent(category, action);
}

// ---- the menu entries

void ActionHandler::onCopyAction()
{
    notify("onCopyAction");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    sendContextMenuEvent(context, QStringLiteral("ContextMenuCopy"));
    onCopy();
}

void ActionHandler::onCutAction()
{
    notify("onCutAction");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    sendContextMenuEvent(context, QStringLiteral("ContextMenuCut"));
    onCut();
}

void ActionHandler::onPasteAction()
{
    notify("onPasteAction");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    sendContextMenuEvent(context, QStringLiteral("ContextMenuPaste"));
    onPaste();
}

void ActionHandler::onDeleteAction()
{
    notify("onDeleteAction");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    sendContextMenuEvent(context, QStringLiteral("ContextMenuDelete"));
    // False marks a plain Delete, which lets deleteItems empty filled boxes instead of removing
    // them.
    onDelete(false);
}

// ---- copy and cut

void ActionHandler::onCopy()
{
    notify("onCopy");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.clipboard)
        return;
    ApplicationClipboard *clipboard = context.clipboard;
    switch (copyKind(context).copy) {
    case CopyKind::Text: {
        const QTextCursor cursor = context.editFlags.editingTextCursor();
        if (cursor.isNull())
            return;
        const QTextDocumentFragment fragment = cursor.selection();
        if (fragment.isEmpty())
            return;
        const QString html = fragment.toHtml();
        clipboard->begin();
        clipboard->setText(fragment.toPlainText());
        clipboard->setHtml(html);
        // The same HTML goes in twice because pasteText treats the two entries differently:
        // application HTML keeps its formatting, general HTML is reduced to its characters. This
        // entry lets formatted text survive a copy within the program.
        clipboard->setApplicationHtml(html);
        clipboard->commit();
        return;
    }
    case CopyKind::Sheets: {
        const QList<Sheet *> sheets = context.selection.sheets();
        if (sheets.isEmpty())
            return;
        clipboard->begin();
        clipboard->setSheets(sheets);
        clipboard->commit();
        return;
    }
    case CopyKind::Items: {
        QList<Item *> items = context.selection.items(QString());
        if (items.isEmpty())
            return;
        // Back to front, as they stand in their parents; the selection order does not count.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item *a, const Item *b) { return a->zValue() < b->zValue(); });
        QList<QPixmap> screenshots;
        screenshots.reserve(items.size());
        // The pictures are rendered after sorting, so that each one stands at the index of its
        // item. Items with z values 3, 1, 2 give pictures in the order 1, 2, 3.
        for (Item *item : std::as_const(items))
            screenshots.append(item->renderToPixmap(false));
        clipboard->begin();
        clipboard->setItems(items, screenshots);
        clipboard->commit();
        return;
    }
    case CopyKind::None:
        return;
    }
}

void ActionHandler::onCut()
{
    notify("onCut");
    const EditorSelectionState context = actionContext();
    // The cut entry of copyKind is asked here, not the copy entry that onCopy uses, so a selection
    // may be copied yet refuse to be cut.
    if (!context.editorWidget || copyKind(context).cut == CopyKind::None)
        return;
    onCopy();
    // The copy has to come first, as the delete takes the selected objects away. True makes
    // deleteItems remove filled boxes outright instead of emptying them.
    onDelete(true);
}

// ---- delete

void ActionHandler::onDelete(bool isCut)
{
    notify(isCut ? "onDelete(true)" : "onDelete(false)");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    // A locked project or a running layout apply blocks deletion of every kind, including text in
    // an edited box.
    if (!context.editorWidget || !project || project->isEditingLocked() || mLayoutApplyRunning)
        return;
    // An open geometry change is finished before anything is removed, so that it does not act on
    // an item already gone.
    if (context.scene)
        context.scene->finishGeometryChange();
    switch (copyKind(context).context) {
    case CopyKind::Text: {
        TextItemGraphics *text = context.editFlags.editingTextItemGraphics();
        if (!text)
            return;
        QTextCursor cursor = text->textCursor();
        // Without a selection nothing is deleted, not even the character next to the cursor. The
        // changed cursor is handed back because textCursor returns a copy.
        if (cursor.hasSelection()) {
            cursor.removeSelectedText();
            text->setTextCursor(cursor);
        }
        return;
    }
    case CopyKind::Sheets:
        onRemoveSheet(true);
        return;
    case CopyKind::Items:
        deleteItems(context, isCut);
        return;
    case CopyKind::None:
        return;
    }
}

// Tries four ways in a fixed order: auto layout, emptying filled boxes, removing several items in
// a macro, removing a single one. The first that applies ends the method, so a selection of one
// filled and one empty box without auto layout just empties the first and leaves both in place.
void ActionHandler::deleteItems(const EditorSelectionState &context, bool isCut)
{
    // A state built before the geometry change finished: the selection is taken anew.
    EditorSelectionState fresh = context;
    fresh.update();
    const SelectionSummary &selection = fresh.selection;
    Project *project = fresh.project;
    const QList<Item *> selected = selection.items(QString());
    // Reference lines are no page content; a selection of them alone deletes nothing here.
    if (selected.isEmpty() || !project)
        return;
    if (fresh.scene)
        fresh.scene->onSceneSelectionChanged({});

    QList<Item *> clear;
    if (!isCut) {
        for (Item *item : selected) {
            if (isClearableBox(item))
                clear.append(item);
            // A group's direct members are emptied in its stead. A group of two filled photos and
            // a sticker first loses the two pictures; the next Delete finds nothing to empty and
            // removes the group. Members of nested groups are not looked at.
            if (qobject_cast<ItemGroup *>(item)) {
                const QList<Item *> members = item->items();
                for (Item *member : members) {
                    if (isClearableBox(member))
                        clear.append(member);
                }
            }
        }
    }

    // With auto layout the emptying step does not apply: filled boxes are removed at once through
    // the sheet. The missing sheet is caught before beginMacro, so no macro stays open.
    if (project->autoLayoutActive()) {
        Sheet *sheet = project->currentSheet();
        if (!sheet)
            return;
        project->beginMacro(QStringLiteral("Auto Layout"));
        sheet->removeItemsWithAutoLayout(selected);
        project->endMacro();
        return;
    }
    if (!clear.isEmpty()) {
        project->beginMacro(tr("Items removed"));
        for (Item *box : std::as_const(clear))
            box->clearContent();
        project->endMacro();
        return;
    }
    if (selected.size() > 1) {
        project->beginMacro(tr("%1 items removed").arg(selected.size()));
        for (Item *item : selected) {
            if (Layer *layer = item->layer())
                layer->removeItem(item);
        }
        project->endMacro();
        return;
    }
    if (Layer *layer = selected.constFirst()->layer())
        layer->removeItem(selected.constFirst());
}

// ---- paste

void ActionHandler::onPaste()
{
    notify("onPaste");
    EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.project || !context.clipboard || mLayoutApplyRunning)
        return;
    switch (copyKind(context).paste) {
    case CopyKind::Text:
        pasteText(context);
        return;
    case CopyKind::Sheets:
        pasteSheets(context);
        return;
    case CopyKind::Items:
        pasteItems(context);
        return;
    case CopyKind::None:
        return;
    }
}

void ActionHandler::pasteText(const EditorSelectionState &context)
{
    TextItemGraphics *text = context.editFlags.editingTextItemGraphics();
    QTextDocument *document = text ? text->document() : nullptr;
    if (!document)
        return;
    const ApplicationClipboard *clipboard = context.clipboard;
    // Formats are tried in the order application HTML, general HTML, plain text. The first one
    // present is used, and plain text stands in for it when its HTML is too long.
    const ApplicationClipboard::ContentFlags held = clipboard->contentFlags();

    // Rich text is built against the edited document, whose resources come only from ":/". HTML
    // too long for the importer within one step goes in as the clipboard's plain text.
    const auto plainFallback = [&](const QString &html, QTextDocumentFragment *fragment) {
        qWarning().noquote() << "ActionHandler::pasteText - HTML of" << html.size()
                             << "characters is pasted as plain text";
        const QString plain = held.testFlag(ApplicationClipboard::HasText) ? clipboard->text() : QString();
        if (plain.isEmpty())
            return false;
        *fragment = QTextDocumentFragment::fromPlainText(removeEmoticons(plain));
        return true;
    };
    QTextDocumentFragment fragment;
    // Becomes true only when formatted text was really imported. Overlong application HTML that
    // fell back to plain text leaves it false and is treated as foreign text below.
    bool applicationHtml = false;
    if (held.testFlag(ApplicationClipboard::HasApplicationHtml)) {
        // The emoticons go before the length is measured, so the limit applies to what is
        // imported. A text of exactly MaximumPastedRichTextChars is still accepted.
        const QString html = removeEmoticons(clipboard->applicationHtml());
        if (html.size() <= MaximumPastedRichTextChars) {
            fragment = QTextDocumentFragment::fromHtml(html, document);
            applicationHtml = true;
        } else if (!plainFallback(html, &fragment)) {
            return;
        }
    } else if (held.testFlag(ApplicationClipboard::HasHtml)) {
        const QString html = clipboard->html();
        if (html.size() <= MaximumPastedRichTextChars) {
            // Foreign HTML passes through the importer merely for its characters: tags and
            // entities are resolved and the formatting is dropped. Emoticons are removed
            // afterwards, so those written as entities are caught too.
            const QString plain = QTextDocumentFragment::fromHtml(html, document).toPlainText();
            fragment = QTextDocumentFragment::fromPlainText(removeEmoticons(plain));
        } else if (!plainFallback(html, &fragment)) {
            return;
        }
    } else if (held.testFlag(ApplicationClipboard::HasText)) {
        const QString plain = clipboard->text();
        if (plain.isNull())
            return;
        fragment = QTextDocumentFragment::fromPlainText(removeEmoticons(plain));
    } else {
        return;
    }
    // Taken from the fragment rather than the clipboard, so that the validation and the length
    // used below match what is inserted.
    const QString plain = fragment.toPlainText();

    // Spine and embossing texts take only their characters; a refusal shakes the box.
    if (auto *validating = qobject_cast<InputValidatingTextItemGraphics *>(text)) {
        if (!validating->validateInput(plain))
            return;
    }

    QTextCursor cursor = text->textCursor();
    // Here the fragment keeps its own formats; insertFragment replaces a selection by itself.
    if (!cursor.hasSelection() || applicationHtml) {
        cursor.insertFragment(fragment);
        text->setTextCursor(cursor);
        return;
    }
    // Foreign text over a selection takes the replaced text's character format.
    const int start = cursor.selectionStart();
    QTextCursor probe(document);
    // QTextCursor::charFormat describes the character before the cursor, so start + 1 reads the
    // first selected one. With characters 4 to 8 selected, start is 4 and the probe at 5 reads
    // character 4. It has to be read before insertFragment removes that character.
    probe.setPosition(start + 1);
    const QTextCharFormat format = probe.charFormat();
    cursor.insertFragment(fragment);
    QTextCursor inserted(document);
    inserted.setPosition(start);
    // Selects the inserted text: start 4 and three characters give positions 4 to 7.
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less, and the limit keeps the cursor inside the document.
    inserted.setPosition(std::min<int>(start + int(plain.size()), document->characterCount() - 1),
                         QTextCursor::KeepAnchor);
    inserted.setCharFormat(format);
    cursor.setPosition(start);
    text->setTextCursor(cursor);
}

void ActionHandler::pasteSheets(const EditorSelectionState &context)
{
    Project *project = context.project;
    const ApplicationClipboard *clipboard = context.clipboard;
    QList<Sheet *> sheets = clipboard->sheets();
    sheets.removeAll(nullptr);
    if (sheets.isEmpty())
        return;
    // The descriptor that allowed the paste is anyone's: the sheets themselves are asked.
    const int index = sheetInsertIndex(context);
    if (index < 0 || !project->canInsertSheets(sheets, index, false)) {
        // The sheets read from the clipboard are this method's to delete until they are inserted,
        // so a refusal has to free them.
        qDeleteAll(sheets);
        return;
    }
    // Images are stored and the layers re-pointed before the insertion, so that the sheets enter
    // the project with hashes it knows.
    registerClipboardImages(project, clipboard, [&sheets](const QHash<QString, QString> &stored) {
        for (Sheet *sheet : std::as_const(sheets)) {
            const QList<Layer *> layers = sheet->layers();
            for (Layer *layer : layers)
                repointImages(layer, stored);
        }
    });
    project->insertSheets(index, sheets);
    if (context.scene)
        context.scene->selectOverviewSheets(sheets);
}

void ActionHandler::pasteItems(const EditorSelectionState &context)
{
    Project *project = context.project;
    const ApplicationClipboard *clipboard = context.clipboard;
    if (project->isEditingLocked())
        return;
    bool onSheet = false;
    QPointF posInSheet;
    // The target is settled before the items are read, so the returns up to here have nothing to
    // delete.
    Sheet *sheet = targetSheet(context, &onSheet, &posInSheet);
    if (!sheet)
        return;
    QList<Item *> items = clipboard->items();
    // Items whose geometry is no number cannot be placed.
    for (Item *&item : items) {
        if (item && !hasFiniteGeometry(item)) {
            qWarning().noquote() << "ActionHandler::pasteItems - item with invalid geometry left out";
            delete item;
            item = nullptr;
        }
    }
    items.removeAll(nullptr);
    if (items.isEmpty())
        return;
    // A material cover takes embossing texts alone. One other item among them refuses the whole
    // paste, and the items, not yet placed anywhere, are deleted.
    if (qobject_cast<MaterialCoverSheet *>(sheet) &&
        !std::all_of(items.cbegin(), items.cend(),
                     [](const Item *item) { return qobject_cast<const EmbossingTextItem *>(item); })) {
        qDeleteAll(items);
        return;
    }

    const bool autoLayout = project->autoLayoutActive();
    // The macro holds insertion and layout together; the one return before endMacro is taken when
    // no macro was opened. One item gives the title "item added", three give "3 items added".
    if (autoLayout)
        project->beginMacro(items.size() < 2 ? tr("item added") : tr("%1 items added").arg(items.size()));
    registerClipboardImages(project, clipboard, [&items](const QHash<QString, QString> &stored) {
        for (Item *item : std::as_const(items))
            repointImages(item, stored);
    });
    QList<QPointer<Item>> pasted;
    // Guarded pointers are kept in case an item does not survive the insertion: a deleted one
    // turns null instead of dangling, and the loop below leaves it out.
    for (Item *item : std::as_const(items))
        pasted.append(item);
    insertItems(context, items, sheet, onSheet, posInSheet, false, false, !autoLayout);
    if (!autoLayout)
        return;

    QList<Item *> placed;
    for (const QPointer<Item> &item : std::as_const(pasted)) {
        if (item && item->sheet() == sheet)
            placed.append(item.data());
    }
    if (!placed.isEmpty()) {
        const int side = sheet->layoutElementTypeOfItem(placed.constFirst());
        const bool oneSide = std::all_of(placed.cbegin(), placed.cend(), [sheet, side](const Item *item) {
            return sheet->layoutElementTypeOfItem(item) == side;
        });
        // One side is laid out alone when all placed items report the same one of these four
        // values. Two items with 2 and 2 take this call; 2 and 4, or a value outside the four, lay
        // out the whole sheet.
        if (oneSide && (side == 2 || side == 4 || side == 256 || side == 512))
            sheet->applyAutoLayout(side, ImagePlacementList());
        else
            sheet->applyAutoLayout();
    }
    project->endMacro();
}

// ---- select all, image content, item clipboard, the box under the cursor

void ActionHandler::onSelectAll()
{
    notify("onSelectAll");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.project || !context.scene)
        return;
    switch (copyKind(context).context) {
    case CopyKind::Text: {
        TextItemGraphics *text = context.editFlags.editingTextItemGraphics();
        QTextDocument *document = text ? text->document() : nullptr;
        if (!document || document->isEmpty())
            return;
        QTextCursor cursor = text->textCursor();
        cursor.select(QTextCursor::Document);
        text->setTextCursor(cursor);
        return;
    }
    case CopyKind::Sheets:
        context.scene->selectOverviewSheets(context.project->sheets());
        return;
    case CopyKind::Items: {
        Sheet *sheet = context.project->currentSheet();
        Layer *content = sheet ? sheet->contentLayer() : nullptr;
        if (!content)
            return;
        QList<QObject *> objects;
        // Just the content layer's direct children are selected: a group counts as one object, and
        // items on other layers stay out.
        const QList<Item *> children = content->items();
        for (Item *child : children)
            objects.append(child);
        context.scene->selectObjects(objects);
        return;
    }
    case CopyKind::None:
        return;
    }
}

void ActionHandler::onPasteImageContent()
{
    notify("onPasteImageContent");
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    ApplicationClipboard *clipboard = context.clipboard;
    if (!context.editorWidget || !project || !clipboard || mLayoutApplyRunning)
        return;
    if (!clipboard->contentFlags().testFlag(ApplicationClipboard::HasSingleImageData))
        return;
    const QList<ImageItem *> boxes = context.selection.imageItems();
    // The whole selection has to consist of image boxes. Two photos and one text give 2 against 3,
    // and nothing is pasted rather than filling part of the selection.
    if (boxes.isEmpty() || boxes.size() != context.selection.items(QString()).size())
        return;
    const QList<ImageDataEntry> records = clipboard->imageDataRecords();
    if (records.isEmpty())
        return;
    const ImageDataEntry record = records.constFirst();

    // With one copied box, its correction effect goes along.
    std::unique_ptr<ImageItem> copied;
    if (clipboard->contentFlags().testFlag(ApplicationClipboard::HasSingleImageItem)) {
        QList<Item *> items = clipboard->items();
        // takeFirst removes the box from the list, so that qDeleteAll below does not delete it and
        // `copied` becomes its owner. The static_cast relies on the qobject_cast just before it.
        if (items.size() == 1 && qobject_cast<ImageItem *>(items.constFirst()))
            copied.reset(static_cast<ImageItem *>(items.takeFirst()));
        qDeleteAll(items);
    }
    // Borrowed from `copied`, which has to stay alive until the boxes below have been assigned.
    // Null means that no effect goes along.
    ImageEffect *correction = copied ? copied->imageCorrectionEffect() : nullptr;

    if (context.scene)
        context.scene->onSceneSelectionChanged({});
    const QHash<QString, QString> stored = project->registerImages({record});
    const QString hash = stored.value(record.imageHash, record.imageHash);
    // Bytes that are no image were not stored: no box points at them.
    if (hash.isEmpty())
        return;
    project->beginMacro(tr("Image assigned"));
    for (ImageItem *box : boxes)
        box->assignPastedImage(hash, record.uniqueImageId, correction);
    project->endMacro();
}

void ActionHandler::onAddToItemClipoard()
{
    notify("onAddToItemClipoard");
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.selection.has(SelectionSummary::HasPageObjects))
        return;
    const QList<Item *> items = context.selection.items(QString());
    if (!items.isEmpty())
        documentManager()->addItemsToItemClipboard(items);
}

void ActionHandler::onDeleteItemUnderCursorAction()
{
    notify("onDeleteItemUnderCursorAction");
    // Unlike the other commands here, this one reads the stored mContext by reference instead of
    // calling actionContext, so it acts on the selection recorded there.
    const EditorSelectionState &context = mContext;
    if (!context.editorWidget || !context.project || mLayoutApplyRunning ||
        !context.displayModeFlags.has(SceneFlags::OverviewShown))
        return;
    const QList<Sheet *> sheets = context.selection.sheets();
    if (sheets.isEmpty())
        return;
    QList<Item *> boxes;
    // Image and text boxes alone are gathered. With neither in the selection the list stays empty,
    // and the method ends before a macro is opened.
    for (ImageItem *box : context.selection.imageItems())
        boxes.append(box);
    for (TextItem *box : context.selection.textItems())
        boxes.append(box);
    // The box lies on any of the selected sheets: its own sheet is laid out again.
    Sheet *owner = boxes.isEmpty() ? nullptr : boxes.constFirst()->sheet();
    if (!owner)
        return;
    context.project->beginMacro(QStringLiteral("Auto Layout"));
    owner->removeItemsWithAutoLayout(boxes);
    context.project->endMacro();
}
