// The edit command handler of the application controller: the slots behind the Edit menu and the
// scene's context menu. The controller makes exactly one, as its child, while it builds its menus.
//
// Every command follows one pattern: it builds a fresh action context of the active editor
// (`actionContext`), collects its targets from the context's selection summary, ends in-place
// editing, makes its changes inside one undo macro on the context's project (texts translated in
// the context "ActionHandler"), closes the macro before it returns and reports one analytics
// event. Without an active editor nothing changes; the add commands still report their event.
//
// New content enters a page through `insertItems`: it picks the page, keeps the embossing rules,
// places the items off the existing ones, adds them to the content layer as one undo step and
// selects them. Items handed to it belong to it: what it does not insert, it deletes.
#pragma once

#include "gui/EditorSelectionState.h"
#include "util/DataTypes.h"

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <array>
#include <functional>

class BackgroundImageItem;
class DocumentManager;
class GraphicsScene;
class ImageItem;
class Item;
class Menu;
class QAction;
class QFileSystemWatcher;
class QGraphicsSceneContextMenuEvent;
class QUndoStack;
class Sheet;
class TextItem;
class ThemePack;
struct ExternalApplication;
struct ExternalFileState;
enum class AnalyticsCategory;

// What a clipboard or deletion command would act on.
enum class CopyKind
{
    None = 0,
    Sheets = 1,
    Items = 2,
    // A text fragment of the text box being edited.
    Text = 3,
};

// The availability of the clipboard and deletion commands for one action context.
struct CopyKinds
{
    CopyKind cut = CopyKind::None;
    CopyKind copy = CopyKind::None;
    CopyKind paste = CopyKind::None;
    CopyKind remove = CopyKind::None;
    CopyKind context = CopyKind::None;
    CopyKind addToItemClipboard = CopyKind::None;
};

class ActionHandler : public QObject
{
    Q_OBJECT

public:
    // Undo and redo steps with at least this many child commands show the busy overlay first.
    static constexpr int LargeUndoStepChildren = 200;
    // Selections longer than this (or holding a line break) are not looked up in the dictionary.
    static constexpr int MaximumSuggestionWordLength = 64;

    // The guarded actions, in the order the enabling code walks them. Each submenu's own action
    // (`...Menu`) stands before its entries; the designer-mode entries stay null outside that mode.
    enum ActionId
    {
        GoToDetailsAction,
        UndoAction,
        RedoAction,
        CutAction,
        CopyAction,
        PasteAction,
        DeleteAction,
        SelectAllAction,
        AddToGlobalClipboardAction,
        DeleteItemUnderCursorAction,
        CopyImageStyleAction,
        CopyTextStyleAction,
        PasteImageContentAction,
        PasteImageStyleOrEffectsMenuAction,
        PasteImageStyleOrEffectsToSelection,
        PasteImageStyleOrEffectsToSheet,
        PasteImageStyleOrEffectsToProject,
        PasteImageEffectsMenuAction,
        PasteImageEffectsToSelection,
        PasteImageEffectsToSheet,
        PasteImageEffectsToProject,
        PasteImageStyleMenuAction,
        PasteImageStyleToSelection,
        PasteImageStyleToSheet,
        PasteImageStyleToProject,
        PasteImageStyleToAllProjects,
        OpenExternalMenuAction,
        ResetToOriginalImageAction,
        DefineOwnProgramAction,
        RemoveOwnProgramsAction,
        PasteTextStyleOrFormatMenuAction,
        PasteTextStyleOrFormatToSelection,
        PasteTextStyleOrFormatToSheet,
        PasteTextStyleOrFormatToProject,
        PasteTextFormatMenuAction,
        PasteTextFormatToSelection,
        PasteTextFormatToSheet,
        PasteTextFormatToProject,
        PasteTextStyleMenuAction,
        PasteTextStyleToSelection,
        PasteTextStyleToSheet,
        PasteTextStyleToProject,
        PasteTextStyleToAllProjects,
        AddTextBoxAction,
        AddImageBoxAction,
        AddEmbossingBoxAction,
        AddLineBoxAction,
        EditContentAction,
        ChangeToEffectModeAction,
        ShowDetailsAction,
        ReferenceLineFixationAction,
        GroupAction,
        UngroupAction,
        ClearContentAction,
        AdjustContentMenuAction,
        EditImageContentAction,
        FitImageToFrameAction,
        FitFrameToImageAction,
        FlipImageHorizontallyAction,
        FlipImageVerticallyAction,
        ImageRotate90Action,
        ArrangeMenuAction,
        BringToFrontAction,
        SendToBackAction,
        BringForwardAction,
        SendBackwardAction,
        DeleteBackgroundMenuAction,
        DeleteBackgroundLeftAction,
        DeleteBackgroundRightAction,
        DeleteBackgroundDoubleAction,
        DeleteBackgroundAction,
        ApplyLayoutMenuAction,
        ApplyLayoutLeftAction,
        ApplyLayoutRightAction,
        ApplyLayoutDoubleAction,
        ApplyLayoutAction,
        BackgroundEffectsMenuAction,
        BackgroundEffectLeftAction,
        BackgroundEffectRightAction,
        BackgroundEffectDoubleAction,
        DefineBackgroundEffectAction,
        AutoCorrectMenuAction,
        ThemePackBackgroundMenuAction,
        ThemePackBackgroundToProjectAction,
        ThemePackBackgroundToAllProjectsAction,
        ChangeBackgroundModeAction,
        ApplyTextStyleToSameTypesAction,
        ApplyImageStyleToSameTypesAction,
        AddSheetMenuAction,
        ActionCount
    };
    // The guarded submenus, in the same order.
    enum MenuId
    {
        PasteImageStyleOrEffectsMenu,
        PasteImageEffectsMenu,
        PasteImageStyleMenu,
        OpenExternalMenu,
        PasteTextStyleOrFormatMenu,
        PasteTextFormatMenu,
        PasteTextStyleMenu,
        AdjustContentMenu,
        ArrangeMenu,
        DeleteBackgroundMenu,
        ApplyLayoutMenu,
        BackgroundEffectsMenu,
        AutoCorrectMenu,
        ThemePackBackgroundMenu,
        AddSheetMenu,
        MenuCount
    };

    explicit ActionHandler(QObject *parent = nullptr);
    ~ActionHandler() override;

    // Test seams: told the name of every command slot that runs ("onCopy", "onCut"; an empty
    // function removes it); the resource the emoji matcher is read from (empty: the built-in one).
    static void setCommandObserverForTesting(std::function<void(const char *command)> observer);
    static void setEmoticonResourceForTesting(const QString &path);

    // A fresh action context of the active editor page; without one (no project active, or a
    // page of another kind) and while "Apply Layout" runs it has no editor widget.
    EditorSelectionState actionContext() const;

    // The action (submenu) of the id; null when it was never made or is gone.
    QAction *action(ActionId id) const { return mActions[id].data(); }
    QMenu *menu(MenuId id) const { return mMenus[id].data(); }
    Menu *editMenu() const;
    // The "%1 pages" entries of the add-sheet submenu.
    QList<QAction *> addSheetActions() const { return mAddSheetActions; }
    // A new menu with the add-sheet entries, owned by the main window (the editor's button).
    Menu *createAddSheetMenu() const;

    // Shows the sheet in the active editor page, then (single-sheet mode only) selects the
    // objects' graphics.
    void showSheetAndSelect(Sheet *sheet, const QList<QObject *> &objects);
    // Test seam: told every showSheetAndSelect call first (an empty function removes it).
    static void
    setShowSheetObserverForTesting(std::function<void(Sheet *, const QList<QObject *> &)> observer);

    // Where new or pasted sheets go in the context's project.
    int sheetInsertIndex(const EditorSelectionState &context) const;
    // The child count of the command the next undo (redo) would apply; 0 when there is none.
    static int undoCommandChildCount(const QUndoStack *stack, bool forUndo);

    // The placement state: set while a context menu is shown or content is placed at a point.
    bool isContextPosActive() const { return mContextPosActive; }
    QPointF contextScenePos() const { return mContextScenePos; }
    // Sets the flag when it is clear (true: this call set it), and stores a position.
    bool beginContextPos();
    void endContextPos(bool setHere);
    void setContextScenePos(const QPointF &scenePos) { mContextScenePos = scenePos; }

    // The analytics category of a command by where it was started: SideBar outside the scene's
    // context menu; from it Detailview (single sheet) or Overview (page overview). False (send
    // nothing) from the context menu in the effect mode.
    static bool commandCategory(const EditorSelectionState &context, bool fromContextMenu,
                                AnalyticsCategory *category);
    // Ends in-place editing and opens the macro on the context's project (false without one).
    bool beginCommand(const EditorSelectionState &context, const QString &undoText) const;
    void endCommand(const EditorSelectionState &context) const;

    // The sheet that receives new content, with whether it was found under the context position
    // and that position in the sheet's coordinates; null when there is none.
    Sheet *targetSheet(const EditorSelectionState &context, bool *onSheet, QPointF *posInSheet) const;
    // Takes the items over: inserts them into the sheet's content layer as one undo step and
    // selects them, or deletes them (no sheet, editing locked, embossing rules).
    void insertItems(const EditorSelectionState &context, QList<Item *> items, Sheet *sheet, bool onSheet,
                     const QPointF &posInSheet, bool smartPlacement, bool keepPositions, bool ownMacro);
    // Enforces the embossing rules on the items to insert: refused items are deleted and taken
    // out of the list; the message for the user (empty when none is due) is returned.
    QString checkEmbossingLimit(const EditorSelectionState &context, Sheet *sheet,
                                QList<Item *> &items) const;
    // A default box of kind T, inserted into the target sheet.
    template <typename T> void addNewItem();
    // Inserts one prepared item at the scene position ((0, 0): at the stored one, keeping its
    // position); takes it over.
    void addItemAtScenePos(Item *item, const QPointF &scenePos);

    // The emoji matcher; empty when its resource could not be read.
    const QRegularExpression &emoticonRegex() const { return mEmoticonRegex; }

    // What Cut, Copy, Paste, Delete, Select All and "Add To Global Clipboard" would act on.
    CopyKinds copyKind(const EditorSelectionState &context) const;
    // Hides every entry of the menu but the seven basic ones and disables all but the style,
    // arrangement and background submenus; submenu entries are disabled (the "Adjust Content"
    // ones hidden), the spelling suggestions are left alone.
    void resetMenuActions(QMenu *menu) const;
    // The background and layout entries of the selected sheets (sheet state only).
    void updateBackgroundActions(const EditorSelectionState &context) const;
    // The three image and three text style-paste submenus.
    void updatePasteStyleActions(const EditorSelectionState &context) const;
    // Shows a separator only when a visible entry stands between it and the previous one.
    static void hideRedundantSeparators(QMenu *menu);
    // Adds the actions to the menu; an action with a submenu becomes a new submenu with the same
    // text, state and entries.
    static void copyActionsToMenu(QMenu *menu, const QList<QAction *> &actions);
    // "Fixation for Reference Line on" / "off": what a click on the entry does.
    static QString referenceLineFixationText();

    // The scene's context menu, filled from the Edit menu's actions for the event (the click
    // selects what lies under it); null without an editor. `execSceneContextMenu` builds and runs
    // it at the event's screen position.
    Menu *buildSceneContextMenu(QGraphicsSceneContextMenuEvent *event);
    void execSceneContextMenu(QGraphicsSceneContextMenuEvent *event);
    // The menu built last; null before the first one.
    Menu *sceneContextMenu() const;
    // The context the open scene context menu acts on; empty while none is open.
    const EditorSelectionState &contextMenuContext() const { return mContext; }

    // Opens the image effect editor on the box (its sheet current, the effect mode, the tab that
    // fits its effects); nothing without a box with content.
    void showEffectEditor(const EditorSelectionState &context, ImageItem *box);

    // ---- background commands (ActionHandlerBackgroundCommands.cpp)
    // The background box a command acts on for the page position: none on a material cover; an
    // end paper's full-page box for the position of its visible side (the right page for type
    // FirstPage, the left for LastPage); any other sheet's box of the position. Only a box that
    // shows a photo counts.
    static BackgroundImageItem *backgroundBoxFor(const Sheet *sheet, DataTypes::BackgroundPosition position);
    // `deleteBackground` for the context's selected sheets, in selection order.
    void deleteSelectedBackground(const EditorSelectionState &context,
                                  DataTypes::BackgroundPosition position);
    // With exactly one selected sheet that has a background box for the position: the event
    // "ShowBackgroundImageEffectEditor" and the effect editor on that box.
    void defineBackgroundEffect(const EditorSelectionState &context, DataTypes::BackgroundPosition position,
                                bool fromContextMenu);

    // ---- external editing (ActionHandlerExternalEditing.cpp)
    // Writes the selected image box's shown photo (its edited version once there is one), as
    // stored, to a new owner-only file in the external-image folder, watches that file and
    // starts the program on it. Nothing without exactly one image box with a photo, a program,
    // the stored bytes or a file that could be written.
    void openInExternalEditor(const ExternalApplication &application);
    QFileSystemWatcher *externalFileWatcher() const { return mExternalFileWatcher; }

public slots:
    // The Undo and Redo entries and the tool bar's buttons follow the undo stack in charge.
    void onUndoRedoChanged();
    void onUndo();
    void onRedo();
    // Opens the first selected sheet of the overview alone.
    void onGoToDetails();
    // Asks the side bar for the details tab.
    void onShowDetails();
    // Opens the effect editor for the one selected image box with a photo.
    void onShowEffects(bool fromContextMenu);
    void onShowEffectsAction();
    // Starts in-place editing of the one selected item.
    void onChangeToEditMode();

    // ---- clipboard commands (ActionHandlerClipboardCommands.cpp)
    // The menu entries: the context menu's analytics event (none in the effect mode), then the
    // command.
    void onCopyAction();
    void onCutAction();
    void onPasteAction();
    void onDeleteAction();
    // Removes the boxes under the context-menu click of an overview with automatic layout.
    void onDeleteItemUnderCursorAction();
    // Deletes what `copyKind` names: the edited text's selection, the selected sheets, or the
    // selected items (a first Delete empties boxes with content, `isCut` removes them at once).
    void onDelete(bool isCut);
    // Pastes the clipboard's text into the edited box, its sheets into the overview or its items
    // onto the target sheet.
    void onPaste();

    // ---- item commands (ActionHandlerItemCommands.cpp), single-sheet selections
    // The four "Arrange" entries: the selected items of one parent move in the stacking order.
    void onChangeItemZValue();
    // The scene's grouping steps.
    void onGroupItems();
    void onUnGroupItems();
    // Empties the selected boxes (stickers keep their photo).
    void onClearContents();
    void onFitImageToFrame();
    void onFitFrameToImage();
    void onImageFlipHorizontally();
    void onImageFlipVertically();
    void onImageRotate90Degrees();
    // Replaces an image box of the current sheet's content layer by a text box of the same
    // place, or a text box by an image box, as one undo step, and selects the new box.
    void onToggleItemType(Item *item);

    // ---- look commands (ActionHandlerStyleCommands.cpp)
    // The menu entries: the look of the one selected box, with the analytics event.
    void onCopyItemAppearance();
    // The selected image box's style and effects, else the selected text box's style, go to the
    // application clipboard (the system clipboard is left as it was).
    void onCopyItemAppearance(bool trackEvent);
    // The text box's style (nothing for an embossing text); no event.
    void onCopyItemAppearance(TextItem *item);

    // The entries of "Delete this Background" and "Define Background Effect(s)": the sending
    // entry gives the page position; any other sender changes nothing.
    void onDefineBackgroundEffect();
    void onDeleteBackground();
    // Removes the background photos of the sheets at the position (the rule of
    // `backgroundBoxFor`) as one undo step "Background Image removed"; nothing without one.
    // With `asListed`, the position is the side bar's (`listedBackgroundPosition`).
    void deleteBackground(QList<Sheet *> sheets, Project *project, DataTypes::BackgroundPosition bgPos,
                          GraphicsScene *scene, bool asListed = false);
    // The commands' position of the photo that the side bar lists at `position`: an end paper
    // keeps its one photo at the full page and shows it on its one side.
    static DataTypes::BackgroundPosition listedBackgroundPosition(const Sheet *sheet,
                                                                  DataTypes::BackgroundPosition position);
    // The effect editor for the selected sheet's background at the position; panels call it
    // with `fromContextMenu` false.
    void onDefineBackgrondEffect(DataTypes::BackgroundPosition bgPos, bool fromContextMenu);

    // Copies the selection (sheets, items back to front with their screenshots, or the edited
    // text's selected fragment); no undo step, no analytics event.
    void onCopy();
    // Copies the selection, then deletes it.
    void onCut();

    // ---- sheet commands (ActionHandlerSheetCommands.cpp)
    // New page sheets at the index (negative: `sheetInsertIndex`); one sheet, or from an "%1
    // pages" entry that entry's count. In the overview the new sheets become the selection.
    // A request from a view of another project than the active editor's (a preview's tiles)
    // names that project and does nothing.
    void onAddSheet(int index = -1, const Project *from = nullptr);
    // Removes the selected sheets (or the current one) after the question products with a page
    // step above 1 ask, or explains in a message box why they cannot be removed. `from` as above.
    void onRemoveSheet(bool isFromContextMenu, const Project *from = nullptr);
    // The sending "Apply Layout" entry gives the page part.
    void onLayoutApply();
    // Applies the one selected sheet's layout of the page part to every sheet of the same kind,
    // after a question, as one undo step "Apply Layout" made in one GUI-thread step per sheet.
    void onLayoutApply(DataTypes::BackgroundPosition position);

    void onAddTextItem();
    void onAddLineItem();
    void onAddImageItem();
    void onAddEmbossingTextItem();
    void onAddEmbossingSpineTextItem();
    // A sticker of the theme pack dropped at a scene point.
    void onAddSticker(QString stickerImageHash, ThemePack *stickerImageThemePack, QPointF dropScenePos);

public:
    // The held image effects, image style or text style go to every box, one undo macro per
    // project of the boxes ("Image effects changed", "Image style changed", "Text style
    // changed"); each box gets its own style object. Nothing without the held part or boxes.
    void pasteImageEffects(const QList<ImageItem *> &boxes);
    void pasteImageStyle(const QList<ImageItem *> &boxes);
    void pasteTextStyle(const QList<TextItem *> &boxes);

    // Undo (`undo` true) or redo one step on the stack in charge (the text-edit stack while a
    // text box is edited); nothing in the effect mode. A step of many children shows the busy
    // overlay for a turn of the event loop first, then runs on the GUI thread as well.
    void undoRedoHelper(bool undo);

    // The indexes `onAddSheet` was called with, in order.
    QList<int> addSheetRequests() const { return mAddSheetRequests; }

    // The text without emoji (every match of the emoji expression removed).
    QString removeEmoticons(const QString &text) const;
    // While "Apply Layout" runs its steps, its undo macro is open: every edit command, undo and
    // redo refuse until it has closed.
    bool isLayoutApplyRunning() const { return mLayoutApplyRunning; }
    // Clipboard HTML longer than this many characters is pasted as the clipboard's plain text (the
    // rich-text importer would hold the GUI thread too long), or not at all without one.
    static constexpr int MaximumPastedRichTextChars = 256 * 1024;

private slots:
    // Both refresh every entry of the Edit menu.
    void onMenuEditWillShow();
    void onClipboardChanged();
    // Puts the sending suggestion in place of the edited text's selection.
    void onWordSuggestClicked();
    void onSelectAll();
    void onAddToItemClipoard();
    void onPasteImageContent();
    void onApplyTextStyleToSameTypes();
    void onApplyImageToSameTypes();
    void onPasteImageStyleOrEffects();
    void onPasteTextStyleOrFormat();
    void onPasteBackground();
    void onChangeBackgroundMode();
    // The selected image box shows its stored photo again ("Image changed").
    void onResetImage();
    void onNewSheetId();
    void onToggleReferenceLineFixation();
    // A program entry of "Open external with...": the photo opens in the entry's program.
    void onOpenExternalClicked();
    // "Define Own Program...": the program dialog, then the photo opens in the chosen program.
    void onAddOwnExternalProgramClicked();
    // "Remove Own Programs".
    void onRemoveOwnExternalProgramsClicked();
    // A file open in an external program changed: its session's timer starts again, or (the
    // box gone or emptied) the file is no longer watched.
    void onExternalFileChanged(QString path);
    // A session's timer ran out: the file is looked at on a worker, and a newly saved picture
    // becomes the box's edited image.
    void onExternalTimerTimeout();

private:
    static void notify(const char *command);
    // The Edit menu with every action and submenu (construction step 2), in its base state.
    void buildActions();
    QAction *makeAction(ActionId id, QMenu *menu, const QString &text, void (ActionHandler::*slot)(),
                        const QKeySequence &shortcut = QKeySequence());
    Menu *makeMenu(MenuId id, ActionId menuActionId, QMenu *parent, const QString &title);
    void refreshActions();
    void updateUndoRedoEntries(const EditorSelectionState &context) const;
    void clearAutoCorrectMenu();
    void fillAutoCorrectMenu(const EditorSelectionState &context);
    void selectUnderClick(const EditorSelectionState &context, QGraphicsSceneContextMenuEvent *event);
    void setShown(ActionId id, bool shown) const;
    void setEnabled(ActionId id, bool enabled) const;
    void setShownEnabled(ActionId id, bool shown, bool enabled) const;
    DocumentManager *documentManager() const;
    // Ends in-place editing in the active editor page's scene, if there is one.
    void endEditingInActiveEditor() const;
    static void sendAddEvent(const QString &action);
    void placeItems(const EditorSelectionState &context, const QList<Item *> &items, Sheet *sheet,
                    bool onSheet, const QPointF &posInSheet, bool smartPlacement) const;
    void loadEmoticonRegex();
    // The parts of Paste and Delete.
    void pasteText(const EditorSelectionState &context);
    void pasteSheets(const EditorSelectionState &context);
    void pasteItems(const EditorSelectionState &context);
    void deleteItems(const EditorSelectionState &context, bool isCut);
    // The context menu's event of a menu wrapper.
    static void sendContextMenuEvent(const EditorSelectionState &context, const QString &action);
    // The page position the sending background entry stands for; false for any other sender.
    bool backgroundPositionOfSender(ActionId plain, ActionId doublePage, ActionId left, ActionId right,
                                    DataTypes::BackgroundPosition *position) const;
    // Fills "Open external with..." with the known programs and its two own entries.
    void refillOpenExternalMenu();
    // The look at a session's file, and its outcome back on the GUI thread.
    void checkExternalFile(const QString &path);
    void applyExternalFileState(const QString &path, const ExternalFileState &state);
    void endExternalSession(const QString &path);

    DocumentManager *mDocumentManager = nullptr;
    bool mContextPosActive = false;
    // While the scene's context menu runs: its copy of the "Open external with..." submenu holds
    // the submenu's entries, which a refill would delete under it.
    bool mSceneMenuRunning = false;
    QPointF mContextScenePos;
    QPointer<Menu> mEditMenu;
    QPointer<Menu> mSceneContextMenu;
    std::array<QPointer<QAction>, ActionCount> mActions;
    std::array<QPointer<QMenu>, MenuCount> mMenus;
    QList<QAction *> mAddSheetActions;
    QFileSystemWatcher *mExternalFileWatcher = nullptr;
    // Session files being looked at on a worker, and those whose timer ran out again meanwhile.
    QSet<QString> mExternalChecks;
    QSet<QString> mExternalChecksAgain;
    EditorSelectionState mContext;
    QRegularExpression mEmoticonRegex;
    QList<int> mAddSheetRequests;
    bool mLayoutApplyRunning = false;
    // A long undo or redo step waits for its overlay to paint.
    bool mLargeStepPending = false;
};
