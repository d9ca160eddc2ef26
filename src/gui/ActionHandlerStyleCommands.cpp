// Edit command handler: copying the look of one box (its style, and an image box's effects) into
// the application clipboard, pasting the held parts onto the boxes of a scope, and the designer's
// style transfer to every box of the same type.
//
// The held parts stay in the process; a copy of a look leaves the system clipboard as it was.
// Every paste changes each box through its undoable setters, inside one macro per project of the
// boxes: the boxes of another open project record on that project's own stack.
#include "gui/ActionHandler.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Where an Apply-to entry pastes.
enum PasteScope
{
    // The values double as indexes into the event names in onPasteImageStyleOrEffects, so a new
    // scope needs a name at the same position there.
    SelectionScope = 0,
    SheetScope = 1,
    ProjectScope = 2,
    AllProjectsScope = 3,
};

// Describes one image paste action: where it pastes and which parts it may paste. The two switches
// are permissions, since a part is pasted only if the clipboard holds it as well.
struct ImagePasteEntry
{
    ActionHandler::ActionId id;
    PasteScope scope;
    bool style;
    bool effects;
};

// Rows are looked up by action, so their order has no effect. The style has an entry for all open
// projects, the effects have none.
constexpr ImagePasteEntry kImagePasteEntries[] = {
    {ActionHandler::PasteImageStyleOrEffectsToSelection, SelectionScope, true, true},
    {ActionHandler::PasteImageStyleOrEffectsToSheet, SheetScope, true, true},
    {ActionHandler::PasteImageStyleOrEffectsToProject, ProjectScope, true, true},
    {ActionHandler::PasteImageEffectsToSelection, SelectionScope, false, true},
    {ActionHandler::PasteImageEffectsToSheet, SheetScope, false, true},
    {ActionHandler::PasteImageEffectsToProject, ProjectScope, false, true},
    {ActionHandler::PasteImageStyleToSelection, SelectionScope, true, false},
    {ActionHandler::PasteImageStyleToSheet, SheetScope, true, false},
    {ActionHandler::PasteImageStyleToProject, ProjectScope, true, false},
    {ActionHandler::PasteImageStyleToAllProjects, AllProjectsScope, true, false},
};

// The text counterpart needs no part switches, because a text box's look is held as a single part,
// its style.
struct TextPasteEntry
{
    ActionHandler::ActionId id;
    PasteScope scope;
    // The hidden "Paste Text style / format" entries wrap the paste in a macro of their own.
    bool wrapped;
};

constexpr TextPasteEntry kTextPasteEntries[] = {
    {ActionHandler::PasteTextStyleToSelection, SelectionScope, false},
    {ActionHandler::PasteTextStyleToSheet, SheetScope, false},
    {ActionHandler::PasteTextStyleToProject, ProjectScope, false},
    {ActionHandler::PasteTextStyleToAllProjects, AllProjectsScope, false},
    {ActionHandler::PasteTextStyleOrFormatToSelection, SelectionScope, true},
    {ActionHandler::PasteTextStyleOrFormatToSheet, SheetScope, true},
    {ActionHandler::PasteTextStyleOrFormatToProject, ProjectScope, true},
};

const QString kImageBoxClass = QStringLiteral("ImageItem");
const QString kTextBoxClass = QStringLiteral("TextItem");

// The boxes split by their project, projects in the order of their first box; a box without
// project and a repeated box are left out.
template <typename T> QList<QPair<Project *, QList<T *>>> boxesByProject(const QList<T *> &boxes)
{
    // A list searched from the front keeps the projects in first-box order, which a hash would
    // lose. For boxes a1, b1, a1, a2 with the a's in project P and b1 in Q, the result is (P: a1,
    // a2), (Q: b1).
    QList<QPair<Project *, QList<T *>>> groups;
    QSet<const T *> seen;
    for (T *box : boxes) {
        // Without the duplicate check a box listed twice would run its setter twice inside the
        // macro.
        if (!box || seen.contains(box))
            continue;
        seen.insert(box);
        Project *project = box->project();
        if (!project)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [project](const auto &entry) { return entry.first == project; });
        // A group is created together with its first box, so no group is ever empty and no caller
        // opens a macro without a box to change.
        if (group == groups.end())
            groups.append({project, {box}});
        else
            group->second.append(box);
    }
    return groups;
}

// The unnamed last parameter only selects the overload. A template passes a null pointer of its
// box type and so reaches imageItems or textItems without a specialization.
QList<ImageItem *> projectBoxes(const Project *project, const QString &className, const ImageItem *)
{
    return project->imageItems(className);
}

QList<TextItem *> projectBoxes(const Project *project, const QString &className, const TextItem *)
{
    return project->textItems(className);
}

// The boxes of the class named by `className` (exact) in the scope.
template <typename T>
QList<T *> boxesInScope(PasteScope scope, const EditorSelectionState &context, const QList<Project *> &openProjects,
                        const QString &className)
{
    // The selection is used as the context reports it. The sheet and project scopes need the
    // context's project and give an empty list without one.
    switch (scope) {
    case SelectionScope:
        return context.selection.objectsOf<T>(className);
    case SheetScope:
        return context.project ? collectItemsOfKind<T>(context.project->currentSheet(), className) : QList<T *>();
    case ProjectScope:
        return context.project ? projectBoxes(context.project, className, static_cast<T *>(nullptr)) : QList<T *>();
    case AllProjectsScope: {
        QList<T *> boxes;
        // The list of open projects is read for this scope alone, so callers pass an empty list
        // for the others.
        for (const Project *project : openProjects) {
            if (project)
                boxes.append(projectBoxes(project, className, static_cast<T *>(nullptr)));
        }
        return boxes;
    }
    }
    // Reached only with a value outside the enum.
    return {};
}

} // namespace

void ActionHandler::onCopyItemAppearance()
{
    onCopyItemAppearance(true);
}

// Copies from the selection. The image case is tested first: one image box plus one text box
// copies the image box's look, while two image boxes plus one text box copies the text style. With
// no single box of either kind the held parts are left alone.
void ActionHandler::onCopyItemAppearance(bool trackEvent)
{
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    const QList<ImageItem *> imageBoxes = context.selection.imageItems(kImageBoxClass);
    const QList<TextItem *> textBoxes = context.selection.textItems(kTextBoxClass);
    if (imageBoxes.size() == 1) {
        ImageItem *box = imageBoxes.constFirst();
        // Style and effects go in under one begin and commit pair, so a later paste of both takes
        // them from the same box.
        clipboard->begin();
        clipboard->setImageStyle(box->itemStyle());
        clipboard->setImageEffects(box->imageEffects());
        clipboard->commit();
    } else if (textBoxes.size() == 1) {
        clipboard->begin();
        clipboard->setTextStyle(textBoxes.constFirst()->itemStyle());
        clipboard->commit();
    }
    if (trackEvent)
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Detailview,
                                                      QStringLiteral("CopyItemStyle"));
}

// Copies the style of the given box, whatever the selection is, and sends no analytics event.
// Embossing texts and boxes without a style are refused before the clipboard is touched, which
// keeps the earlier held parts.
void ActionHandler::onCopyItemAppearance(TextItem *item)
{
    if (!item || qobject_cast<EmbossingTextItem *>(item) || !item->itemStyle())
        return;
    if (!actionContext().editorWidget)
        return;
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(item->itemStyle());
    clipboard->commit();
}

// Serves every image paste action through one slot and tells them apart by sender(). Called
// directly instead of through a signal, it finds no sender and does nothing.
void ActionHandler::onPasteImageStyleOrEffects()
{
    const QObject *entry = sender();
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.project || !entry)
        return;
    // The sender was checked for null above, so a table row whose action pointer is null cannot
    // match it by accident.
    const auto found = std::find_if(std::begin(kImagePasteEntries), std::end(kImagePasteEntries),
                                    [this, entry](const ImagePasteEntry &candidate) {
                                        return mActions[candidate.id].data() == entry;
                                    });
    if (found == std::end(kImagePasteEntries))
        return;
    const ApplicationClipboard::ContentFlags held =
        context.clipboard ? context.clipboard->contentFlags() : ApplicationClipboard::ContentFlags();
    // What gets pasted is the overlap of what the entry allows and what is held. If only effects
    // are held, the style-or-effects entry pastes just those and the style entry does nothing.
    const bool style = found->style && held.testFlag(ApplicationClipboard::HasImageStyle);
    const bool effects = found->effects && held.testFlag(ApplicationClipboard::HasImageEffects);
    if (!style && !effects)
        return;

    // Indexed by the PasteScope value, so the order must follow the enum: SheetScope is 1 and
    // picks the second name.
    static const char *const kEvents[] = {"PasteImageStyleToSelection", "PasteImageStyleToSheet",
                                          "PasteImageStyleToProject", "PasteImageStyleToAllProjects"};
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Detailview,
                                                  QString::fromLatin1(kEvents[found->scope]));
    // The document manager is asked for its projects only when the scope spans them all.
    const QList<Project *> open =
        found->scope == AllProjectsScope ? documentManager()->projects() : QList<Project *>();
    const QList<ImageItem *> boxes = boxesInScope<ImageItem>(found->scope, context, open, kImageBoxClass);
    if (boxes.isEmpty())
        return;
    // With both parts, an outer macro per project surrounds the macros that pasteImageEffects and
    // pasteImageStyle open themselves. With one part the helper's own macro is enough and it gets
    // the ungrouped list.
    if (style && effects) {
        // The empty selection goes to the scene before the first macro opens, so what it triggers
        // is not recorded inside that macro. The helpers repeat the call, but by then they run
        // within the outer macro.
        if (context.scene)
            context.scene->onSceneSelectionChanged({});
        for (const auto &[project, group] : boxesByProject(boxes)) {
            project->beginMacro(tr("Image style and effects changed"));
            pasteImageEffects(group);
            pasteImageStyle(group);
            project->endMacro();
        }
    } else if (effects) {
        pasteImageEffects(boxes);
    } else {
        pasteImageStyle(boxes);
    }
}

// Works like the image slot: the sender picks the table row, the row gives the scope, and the held
// style goes to the boxes found there.
void ActionHandler::onPasteTextStyleOrFormat()
{
    const QObject *entry = sender();
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.project || !entry)
        return;
    const auto found = std::find_if(std::begin(kTextPasteEntries), std::end(kTextPasteEntries),
                                    [this, entry](const TextPasteEntry &candidate) {
                                        return mActions[candidate.id].data() == entry;
                                    });
    if (found == std::end(kTextPasteEntries))
        return;
    // There is only one part to paste, so a missing text style ends the command for every entry.
    if (!context.clipboard || !context.clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle))
        return;
    const QList<Project *> open =
        found->scope == AllProjectsScope ? documentManager()->projects() : QList<Project *>();
    const QList<TextItem *> boxes = boxesInScope<TextItem>(found->scope, context, open, kTextBoxClass);
    if (boxes.isEmpty())
        return;
    // pasteTextStyle groups by project and opens its own macros, so the plain entries hand it the
    // whole list.
    if (!found->wrapped) {
        pasteTextStyle(boxes);
        return;
    }
    if (context.scene)
        context.scene->onSceneSelectionChanged({});
    // Each call gets the boxes of one project, so the macro pasteTextStyle opens belongs to the
    // project whose outer macro is already open.
    for (const auto &[project, group] : boxesByProject(boxes)) {
        project->beginMacro(tr("Text style and format changed"));
        pasteTextStyle(group);
        project->endMacro();
    }
}

// Passes an empty selection to the scene of the active project's editor. This may be another
// project than the one being changed. Without an active widget, or with one of a different class,
// qobject_cast gives null and nothing happens.
void ActionHandler::endEditingInActiveEditor() const
{
    auto *widget = qobject_cast<DrawingProjectWidget *>(documentManager()->activeProjectWidget());
    if (GraphicsScene *scene = widget ? widget->graphicsScene() : nullptr)
        scene->onSceneSelectionChanged({});
}

// Can be called on its own or inside a caller's macro, and therefore checks the clipboard again
// instead of relying on the caller.
void ActionHandler::pasteImageEffects(const QList<ImageItem *> &boxes)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    if (!clipboard->contentFlags().testFlag(ApplicationClipboard::HasImageEffects) || boxes.isEmpty())
        return;
    // Grouping first catches a list whose boxes all lack a project; editing is then not
    // interrupted for a paste that changes nothing.
    const auto groups = boxesByProject(boxes);
    if (groups.isEmpty())
        return;
    // One value read from the clipboard serves all projects, unlike the styles, which are read
    // anew for each box.
    const ImageEffectContainer effects = clipboard->imageEffects();
    endEditingInActiveEditor();
    for (const auto &[project, group] : groups) {
        project->beginMacro(tr("Image effects changed"));
        // The setter keeps a copy of its own.
        for (ImageItem *box : group)
            box->setImageEffects(effects);
        project->endMacro();
    }
}

namespace {

// Gives every box a new style read from the held document, one macro per project. The first copy
// is read before anything opens: a held style that no longer reads back changes nothing.
template <typename T>
void pasteStyleCopies(const QList<T *> &boxes, const std::function<ItemStyle *()> &readCopy,
                      const QString &undoText, const std::function<void()> &endEditing, const char *signature)
{
    // The order of steps is deliberate: group the boxes, read one copy, end editing, then open
    // macros. A failure in the first two steps returns with the editor and the undo stacks
    // untouched.
    if (boxes.isEmpty())
        return;
    const auto groups = boxesByProject(boxes);
    if (groups.isEmpty())
        return;
    // readCopy must return a new object with each call, as the caller becomes its owner. The
    // unique_ptr holds the trial copy until the first box receives it.
    std::unique_ptr<ItemStyle> first(readCopy());
    if (!first) {
        qWarning().noquote() << signature << "- the held style does not read back";
        return;
    }
    endEditing();
    for (const auto &[project, group] : groups) {
        project->beginMacro(undoText);
        for (T *box : group) {
            // The trial copy goes to the first box of the first group. release() leaves the
            // pointer null, so later boxes, also in later projects, read their own copy and no two
            // boxes share a style object. Three boxes take three reads in total.
            ItemStyle *copy = first ? first.release() : readCopy();
            // A later read that fails skips just that box, and the macro is still closed.
            if (copy)
                box->setItemStyle(copy);
        }
        project->endMacro();
    }
}

} // namespace

// Supplies the image-specific parts to pasteStyleCopies: the flag to test, the reader, the undo
// text and the name used in the warning.
void ActionHandler::pasteImageStyle(const QList<ImageItem *> &boxes)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    if (!clipboard->contentFlags().testFlag(ApplicationClipboard::HasImageStyle))
        return;
    pasteStyleCopies<ImageItem>(
        boxes, [clipboard] { return clipboard->imageStyle(); }, tr("Image style changed"),
        [this] { endEditingInActiveEditor(); }, "ActionHandler::pasteImageStyle");
}

void ActionHandler::pasteTextStyle(const QList<TextItem *> &boxes)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    if (!clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle))
        return;
    pasteStyleCopies<TextItem>(
        boxes, [clipboard] { return clipboard->textStyle(); }, tr("Text style changed"),
        [this] { endEditingInActiveEditor(); }, "ActionHandler::pasteTextStyle");
}

// Gives the style of the single selected image box to the boxes with the same type number in all
// open projects. It clones from the box directly and leaves the held clipboard parts alone.
void ActionHandler::onApplyImageToSameTypes()
{
    if (!themePackDesignerMode())
        return;
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget)
        return;
    const QList<ImageItem *> selected = context.selection.imageItems(kImageBoxClass);
    if (selected.size() != 1)
        return;
    ImageItem *source = selected.constFirst();
    // The style is only borrowed from the source box, so every target receives a clone of it.
    const ItemStyle *style = source->itemStyle();
    if (!style)
        return;
    const int type = source->typeNumber();
    bool editingEnded = false;
    for (Project *project : documentManager()->projects()) {
        if (!project)
            continue;
        QList<ImageItem *> same;
        for (ImageItem *box : project->imageItems(kImageBoxClass)) {
            // Leaving out the source also keeps its style in place while the loop below is still
            // cloning from it.
            if (box != source && box->typeNumber() == type)
                same.append(box);
        }
        // A project without a match gets no macro, and so no empty undo step.
        if (same.isEmpty())
            continue;
        // The selection is cleared at most once, just before the first macro. If no project has a
        // matching box it stays as it is.
        if (!editingEnded && context.scene) {
            context.scene->onSceneSelectionChanged({});
            editingEnded = true;
        }
        project->beginMacro(tr("multi Style Change"));
        // as_const keeps the range loop from detaching the list.
        for (ImageItem *box : std::as_const(same)) {
            if (ItemStyle *copy = cloneItemStyle(style))
                box->setItemStyle(copy);
        }
        project->endMacro();
    }
}

// Differs from the image version in reach: only the current project's text boxes are changed, not
// those of other open projects.
void ActionHandler::onApplyTextStyleToSameTypes()
{
    if (!themePackDesignerMode())
        return;
    const EditorSelectionState context = actionContext();
    if (!context.editorWidget || !context.project)
        return;
    const QList<TextItem *> selected = context.selection.textItems(kTextBoxClass);
    if (selected.size() != 1)
        return;
    TextItem *source = selected.constFirst();
    const ItemStyle *style = source->itemStyle();
    const int kind = source->typeNumber();
    // Free texts are excluded as a source. Targets share the source's type number, so they are
    // never free texts either.
    if (!style || kind == TextItem::FreeText)
        return;
    QList<TextItem *> same;
    for (TextItem *box : context.project->textItems(kTextBoxClass)) {
        if (box != source && box->typeNumber() == kind)
            same.append(box);
    }
    if (same.isEmpty())
        return;
    if (context.scene)
        context.scene->onSceneSelectionChanged({});
    context.project->beginMacro(tr("multi Style Change"));
    for (TextItem *box : std::as_const(same)) {
        if (ItemStyle *copy = cloneItemStyle(style))
            box->setItemStyle(copy);
    }
    context.project->endMacro();
}
