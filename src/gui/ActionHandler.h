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

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <functional>

class DocumentManager;
class Item;
class Menu;
class QAction;
class QFileSystemWatcher;
class QUndoStack;
class Sheet;
class ThemePack;
enum class AnalyticsCategory;

class ActionHandler : public QObject
{
    Q_OBJECT

public:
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
    // page of another kind) it has no editor widget.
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

public slots:
    // Copies the selection.
    void onCopy();
    // Copies the selection, then deletes it.
    void onCut();
    // One sheet at the index of the active project (-1: after the current sheet). The sheet
    // commands arrive with the Edit menu: announced as "onAddSheet" for now, the index noted.
    void onAddSheet(int index = -1);
    // Removes the selected sheets (`askUser`: after a question). Announced as "onRemoveSheet".
    void onRemoveSheet(bool askUser);

    void onAddTextItem();
    void onAddLineItem();
    void onAddImageItem();
    void onAddEmbossingTextItem();
    void onAddEmbossingSpineTextItem();
    // A sticker of the theme pack dropped at a scene point.
    void onAddSticker(QString stickerImageHash, ThemePack *stickerImageThemePack, QPointF dropScenePos);

public:
    // Undo (`undo` true) or redo on the proper undo stack; so far only announced to the observer
    // as "undo" or "redo".
    void undoRedoHelper(bool undo);

    // The indexes `onAddSheet` was called with, in order.
    QList<int> addSheetRequests() const { return mAddSheetRequests; }

private slots:
    // The Edit menu's enabling code runs on both; its rules come with the menu's actions.
    void onMenuEditWillShow();
    void onClipboardChanged();
    // A file open in an external program changed; the re-import comes with external editing.
    void onExternalFileChanged(QString path);

private:
    static void notify(const char *command);
    DocumentManager *documentManager() const;
    static void sendAddEvent(const QString &action);
    void placeItems(const EditorSelectionState &context, const QList<Item *> &items, Sheet *sheet,
                    bool onSheet, const QPointF &posInSheet, bool smartPlacement) const;
    void loadEmoticonRegex();

    DocumentManager *mDocumentManager = nullptr;
    bool mContextPosActive = false;
    QPointF mContextScenePos;
    QPointer<Menu> mEditMenu;
    QPointer<Menu> mSceneContextMenu;
    std::array<QPointer<QAction>, ActionCount> mActions;
    std::array<QPointer<QMenu>, MenuCount> mMenus;
    QList<QAction *> mAddSheetActions;
    QFileSystemWatcher *mExternalFileWatcher = nullptr;
    EditorSelectionState mContext;
    QRegularExpression mEmoticonRegex;
    QList<int> mAddSheetRequests;
};
