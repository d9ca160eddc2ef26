// Everything one editor page shows and has in focus, taken on demand: the page's tool bar,
// project and scene, the scene's display-mode and edit bits, the application clipboard (its
// availability bits just refreshed) and the summary of the selection. Every command builds a
// fresh one; nothing keeps it up to date. Owns nothing; GUI thread only.
#pragma once

#include "gui/SceneFlags.h"
#include "gui/SelectionSummary.h"

class ApplicationClipboard;
class DrawingProjectWidget;
class GraphicsScene;
class OverviewDisplayGraphics;
class Project;
class ToolBar;

struct EditorSelectionState
{
    DrawingProjectWidget *editorWidget = nullptr;
    ToolBar *toolBar = nullptr;
    Project *project = nullptr;
    GraphicsScene *scene = nullptr;
    OverviewDisplayGraphics *overviewLayer = nullptr;
    SceneFlags displayModeFlags;
    ApplicationClipboard *clipboard = nullptr;
    SelectionSummary selection;
    SceneFlags editFlags;

    EditorSelectionState() = default;
    explicit EditorSelectionState(DrawingProjectWidget *widget);

    // Refills every field from the editor widget; without one only the references are cleared.
    void update();
    void clearReferences();
};
