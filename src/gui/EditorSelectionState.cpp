// The action context of one editor page.
#include "gui/EditorSelectionState.h"

#include "graphics/GraphicsScene.h"
#include "gui/DrawingProjectWidget.h"
#include "util/ApplicationClipboard.h"

EditorSelectionState::EditorSelectionState(DrawingProjectWidget *widget) : editorWidget(widget)
{
    update();
}

void EditorSelectionState::clearReferences()
{
    toolBar = nullptr;
    project = nullptr;
    scene = nullptr;
    overviewLayer = nullptr;
}

void EditorSelectionState::update()
{
    clearReferences();
    if (!editorWidget)
        return;
    toolBar = editorWidget->toolBar();
    project = editorWidget->project();
    scene = editorWidget->graphicsScene();
    overviewLayer = scene ? scene->overviewDisplay() : nullptr;
    displayModeFlags = SceneFlags(scene);
    displayModeFlags.updateDisplayModeFlags();
    clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    SelectionSummary summary(scene);
    summary.update();
    selection = summary;
    editFlags = SceneFlags(scene);
    editFlags.updateEditFlags();
}
