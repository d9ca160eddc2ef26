// A bit set describing one editor scene, and the scene it was computed from: either the bit of
// the display mode the scene shows, or which item is being edited in it. Render scenes (every
// context but the editor's) and a null scene give no bits at all. A plain value, copied freely;
// it owns nothing.
#pragma once

#include <QTextCursor>
#include <QtGlobal>

class GraphicsScene;
class ImageItemGraphics;
class ItemGraphics;
class QTextDocument;
class TextItemGraphics;

struct SceneFlags
{
    // Display-mode bits: exactly one is set for an editor scene.
    enum DisplayModeFlag : quint32
    {
        OverviewShown = 0x1,
        SheetShown = 0x2,
        EffectShown = 0x4,
        ModeThreeShown = 0x8,
    };
    // Edit bits.
    enum EditFlag : quint32
    {
        Editing = 0x1,
        EditingImageBox = 0x2,
        EditingTextBox = 0x4,
        TextSelected = 0x8,
    };

    quint32 flags = 0;
    GraphicsScene *scene = nullptr;

    SceneFlags() = default;
    explicit SceneFlags(GraphicsScene *forScene) : scene(forScene) {}

    // The scene is an editor scene.
    static bool isInteractiveScene(const GraphicsScene *scene);

    void updateDisplayModeFlags();
    void updateEditFlags();

    // The scene's item graphics in editing mode, as such, as an image box's or as a text box's;
    // null when there is none (or the scene is not interactive).
    ItemGraphics *editingItemGraphics() const;
    ImageItemGraphics *editingImageItemGraphics() const;
    TextItemGraphics *editingTextItemGraphics() const;
    // The cursor and the document of the edited text box; a null cursor and null without one.
    QTextCursor editingTextCursor() const;
    QTextDocument *editingTextDocument() const;

    bool has(quint32 bits) const { return (flags & bits) != 0; }
};
