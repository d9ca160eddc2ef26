// Display-mode and edit bits of an editor scene.
#include "gui/SceneFlags.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/TextItemGraphics.h"

// Answers what an editor scene shows or edits by asking the scene on each call; only the two
// update methods store a result, and both write the same `flags` word. The two enums share their
// numeric values, so an object holds either display-mode bits or edit bits, whichever update ran
// last, and a caller that needs both keeps two objects. The editing lookups go through
// `editingItemGraphics`, which turns a null or non-editor scene into null.
bool SceneFlags::isInteractiveScene(const GraphicsScene *scene)
{
    return scene && scene->context() == GraphicsScene::EditorContext;
}

void SceneFlags::updateDisplayModeFlags()
{
    flags = 0;
    if (!isInteractiveScene(scene))
        return;
    switch (scene->displayMode()) {
    case GraphicsScene::OverviewMode:
        flags = OverviewShown;
        break;
    case GraphicsScene::SingleSheetMode:
        flags = SheetShown;
        break;
    case GraphicsScene::EffectMode:
        flags = EffectShown;
        break;
    case 3:
        flags = ModeThreeShown;
        break;
    default:
        break;
    }
}

void SceneFlags::updateEditFlags()
{
    flags = 0;
    ItemGraphics *graphics = editingItemGraphics();
    if (!graphics)
        return;
    flags |= Editing;
    if (qobject_cast<ImageItemGraphics *>(graphics))
        flags |= EditingImageBox;
    if (qobject_cast<TextItemGraphics *>(graphics)) {
        flags |= EditingTextBox;
        // A text box edited without a selection gives Editing | EditingTextBox = 0x5; selected
        // text raises that to 0xd.
        if (editingTextCursor().hasSelection())
            flags |= TextSelected;
    }
}

ItemGraphics *SceneFlags::editingItemGraphics() const
{
    return isInteractiveScene(scene) ? scene->editingItemGraphics() : nullptr;
}

ImageItemGraphics *SceneFlags::editingImageItemGraphics() const
{
    return qobject_cast<ImageItemGraphics *>(editingItemGraphics());
}

TextItemGraphics *SceneFlags::editingTextItemGraphics() const
{
    return qobject_cast<TextItemGraphics *>(editingItemGraphics());
}

QTextCursor SceneFlags::editingTextCursor() const
{
    if (TextItemGraphics *text = editingTextItemGraphics())
        return text->textCursor();
    return QTextCursor();
}

QTextDocument *SceneFlags::editingTextDocument() const
{
    if (TextItemGraphics *text = editingTextItemGraphics())
        return text->document();
    return nullptr;
}
