// Edit command handler: the commands that change the selected boxes in place: stacking order,
// grouping, flipping and turning photos, fitting photo and frame to each other, clearing content,
// and turning an image box into a text box or back.
//
// The box commands share one pattern: collect the targets, and only when there is one end
// in-place editing and change them inside one macro on the edited project; the analytics event
// follows whenever an editor exists.
#include "gui/ActionHandler.h"

#include "graphics/GraphicsScene.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDebug>
#include <QPointer>
#include <QTextCharFormat>

#include <algorithm>
#include <functional>

namespace {

const QString kImageBoxClass = QStringLiteral("ImageItem");
const QString kStickerClass = QStringLiteral("StickerItem");

// The new text box of a type toggle: 10 pt, centred both ways, margins of 6.
constexpr double kToggledTextPointSize = 10;
constexpr double kToggledTextMargin = 6;

void sendEvent(AnalyticsCategory category, const char *action, const QString &label = QString())
{
    GoogleAnalyticsManager::instance()->sendEvent(category, QString::fromLatin1(action), label);
}

// The selected boxes with content, when every selected item is of class exactly ImageItem (or,
// with `stickers`, exactly StickerItem); else none.
QList<ImageItem *> photoTargets(const SelectionSummary &selection, bool stickers)
{
    const QList<Item *> selected = selection.items(QString());
    QList<ImageItem *> candidates = selection.imageItems(kImageBoxClass);
    if (stickers) {
        const QList<StickerItem *> found = selection.stickerItems(kStickerClass);
        candidates.append(QList<ImageItem *>(found.cbegin(), found.cend()));
    }
    if (selected.isEmpty() || candidates.size() != selected.size())
        return {};
    QList<ImageItem *> targets;
    // In selection order.
    for (Item *item : selected) {
        auto *box = qobject_cast<ImageItem *>(item);
        if (box && box->hasContent())
            targets.append(box);
    }
    return targets;
}

// One macro around the change of every target, when there is one.
void changeEach(const ActionHandler *handler, const EditorSelectionState &context,
                       const QList<ImageItem *> &targets, const QString &undoText,
                       const std::function<void(ImageItem *)> &change)
{
    if (targets.isEmpty() || !handler->beginCommand(context, undoText))
        return;
    for (ImageItem *box : targets)
        change(box);
    handler->endCommand(context);
}

} // namespace

void ActionHandler::onChangeItemZValue()
{
    const QObject *entry = sender();
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !entry || !context.selection.has(SelectionSummary::HasPageObjects))
        return;
    enum Move
    {
        ToFront,
        ToBack,
        Forward,
        Backward
    };
    Move move;
    if (entry == mActions[BringToFrontAction].data())
        move = ToFront;
    else if (entry == mActions[SendToBackAction].data())
        move = ToBack;
    else if (entry == mActions[BringForwardAction].data())
        move = Forward;
    else if (entry == mActions[SendBackwardAction].data())
        move = Backward;
    else
        return;

    QList<Item *> targets = context.selection.items(QString());
    if (targets.isEmpty())
        return;
    Item *parent = targets.constFirst()->parentItem();
    for (const Item *item : std::as_const(targets)) {
        if (item->parentItem() != parent || !parent) {
            qDebug() << "paranoia check failed!";
            return;
        }
    }
    // An edited box stands lifted above its siblings until its editing ends: the places are
    // read once it is back at its own.
    if (context.scene && context.editFlags.has(SceneFlags::Editing))
        context.scene->onSceneSelectionChanged({});
    const bool upwards = move == ToFront || move == Forward;
    std::stable_sort(targets.begin(), targets.end(), [upwards](const Item *a, const Item *b) {
        return upwards ? a->zValue() > b->zValue() : a->zValue() < b->zValue();
    });

    bool opened = false;
    for (Item *item : std::as_const(targets)) {
        const int current = int(item->zValue());
        // The top of the item's own siblings: the content layer's children, or a group's members.
        const int top = int(parent->items().size()) - 1;
        int target = current;
        switch (move) {
        case ToFront:
            target = top;
            break;
        case ToBack:
            target = 0;
            break;
        case Forward:
            target = std::min(current + 1, top);
            break;
        case Backward:
            target = std::max(current - 1, 0);
            break;
        }
        if (target == current)
            continue;
        if (!opened)
            opened = beginCommand(context, tr("Item zValue changed"));
        item->setZValue(target);
    }
    if (opened)
        endCommand(context);
    sendEvent(AnalyticsCategory::App, "ChangeZOrder");
}

void ActionHandler::onGroupItems()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    if (context.scene)
        context.scene->onGroupItems();
    sendEvent(AnalyticsCategory::App, "GroupItems");
}

void ActionHandler::onUnGroupItems()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    if (context.scene)
        context.scene->onUnGroupItems();
    sendEvent(AnalyticsCategory::App, "UnGroupItems");
}

void ActionHandler::onImageFlipHorizontally()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    changeEach(this, context, photoTargets(context.selection, true), tr("Image flipped horizontally"),
               [](ImageItem *box) { box->setImageFlipHorizontal(!box->imageFlipHorizontal()); });
    sendEvent(AnalyticsCategory::Image, "ImageFlipHorizontally");
}

void ActionHandler::onImageFlipVertically()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    changeEach(this, context, photoTargets(context.selection, true), tr("Image flipped vertically"),
               [](ImageItem *box) { box->setImageFlipVertical(!box->imageFlipVertical()); });
    sendEvent(AnalyticsCategory::Image, "ImageFlipVertically");
}

void ActionHandler::onImageRotate90Degrees()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    changeEach(this, context, photoTargets(context.selection, true), tr("Image rotate 90"),
               [](ImageItem *box) { box->rotate90Degrees(); });
    sendEvent(AnalyticsCategory::Image, "ImageRotate90Degrees", QStringLiteral("ContextMenu"));
}

void ActionHandler::onFitImageToFrame()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    changeEach(this, context, photoTargets(context.selection, false), tr("Image fitted to Frame"),
               [](ImageItem *box) { box->fitImageToFrame(); });
    sendEvent(AnalyticsCategory::Image, "FitImageToFrame");
}

void ActionHandler::onFitFrameToImage()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    changeEach(this, context, photoTargets(context.selection, false), tr("Frame fitted to Image"),
               [](ImageItem *box) { box->fitFrameToImage(); });
    sendEvent(AnalyticsCategory::Image, "FitFrameToImage");
}

void ActionHandler::onClearContents()
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    QList<Item *> targets;
    if (context.selection.has(SelectionSummary::HasPageObjects)) {
        for (Item *item : context.selection.items(QString())) {
            if (item->hasContent())
                targets.append(item);
        }
    }
    if (!targets.isEmpty() && beginCommand(context, tr("Content removed"))) {
        for (Item *item : std::as_const(targets)) {
            // A sticker is its picture: it keeps it.
            if (!qobject_cast<StickerItem *>(item))
                item->clearContent();
        }
        endCommand(context);
    }
    sendEvent(AnalyticsCategory::App, "ClearContent", QStringLiteral("contextmenu"));
}

void ActionHandler::onToggleItemType(Item *item)
{
    const EditorSelectionState context = actionContext();
    Project *project = context.project;
    if (!context.editorWidget || !project || !item)
        return;
    Sheet *sheet = project->currentSheet();
    Layer *content = sheet ? sheet->contentLayer() : nullptr;
    // Only a box that stands directly in the current sheet's content layer: a group member would
    // be added beside its group and stay in it as well.
    if (!content || item->layer() != content || item->parentItem() != content)
        return;
    const bool isImageBox = qobject_cast<ImageItem *>(item) != nullptr;
    const bool isTextBox = qobject_cast<TextItem *>(item) != nullptr;
    if (isImageBox == isTextBox)
        return;

    Item *replacement = nullptr;
    QString undoText;
    if (isTextBox) {
        replacement = new ImageItem;
        undoText = tr("TextItem changed to ImageItem");
    } else {
        replacement = new TextItem;
        undoText = tr("ImageItem changed to TextItem");
    }
    replacement->initialize(item->pos(), item->size());
    if (auto *text = qobject_cast<TextItem *>(replacement)) {
        text->applyDesignStyle(project->designStyle());
        if (DefaultTextItemStyle *style = text->textItemStyle()) {
            QTextCharFormat format = style->format();
            format.setFontPointSize(kToggledTextPointSize);
            style->setFormat(format);
            style->setAlignment(Qt::AlignHCenter);
            style->setVAlignment(Qt::AlignVCenter);
            style->setHorizontalMargin(kToggledTextMargin);
            style->setVerticalMargin(kToggledTextMargin);
        }
    }
    replacement->adaptToSheet(sheet);

    // An edited box commits first, a running move or resize becomes its own step.
    QPointer<Item> guard(item);
    if (context.scene) {
        context.scene->onSceneSelectionChanged({});
        context.scene->finishGeometryChange();
    }
    if (!guard || guard->parentItem() != content) {
        delete replacement;
        return;
    }
    project->beginMacro(undoText);
    content->addItem(replacement);
    replacement->connectToRoot();
    content->removeItem(item);
    project->endMacro();
    if (context.scene)
        context.scene->selectObjects({replacement});
}
