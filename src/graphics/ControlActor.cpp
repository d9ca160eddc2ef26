// Control actor: the captions and layout buttons of one sheet in the editor.
#include "graphics/ControlActor.h"

#include "graphics/AutoLayoutButtonGraphicsItem.h"
#include "graphics/ButtonGraphicsItem.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetDescGraphicsItem.h"
#include "graphics/SheetGraphics.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"

// Scene and sheet may be null: without a scene there is no project to follow and no button is
// made, and without a sheet there are no captions either.
ControlActor::ControlActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent), mProject(scene ? scene->project() : nullptr)
{
    // Both button maps are still empty at this point, so this first pass makes captions but places
    // no button.
    updateSheetCaptions();
    // Render scenes are drawn once: their captions follow nothing.
    Project *followed = scene && !scene->isRenderScene() ? mProject.data() : nullptr;
    if (Project *project = followed) {
        connect(project, &Project::pageNumberStringsChanged, this, &ControlActor::updateSheetCaptions);
        // Queued, so the captions are rebuilt from the event loop once the code that emitted the
        // signal has moved on, not in the middle of its work.
        connect(project, &Project::orientationChanged, this, &ControlActor::updateSheetCaptions,
                Qt::QueuedConnection);
        connect(project, &Project::longRunningProcessFinished, this, &ControlActor::updateSheetCaptions,
                Qt::QueuedConnection);
        // These are the two keys that onPropertyDidChange handles; a further key needs a branch
        // there as well.
        mRootListening.listen(project, this,
                              RootListenFilter(nullptr, {PropertyKey::autoLayoutActive, PropertyKey::isEditing}));
    }
    Sheet *sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    if (scene && scene->context() == GraphicsScene::EditorContext && sheet) {
        const QList<int> codes = sheet->layoutButtonCodes();
        // Codes 1, 0, 2 are the change-layout buttons of sides 2, 0, 1; 4, 3, 5 the rows.
        const int buttonCodes[] = {1, 0, 2};
        const int rowCodes[] = {4, 3, 5};
        const int sides[] = {2, 0, 1};
        // The arrays are read in step: i = 0 pairs button code 1 and row code 4 with side 2. A
        // sheet with both codes gets a button and a row for that side, and buttonRule lets at most
        // one of them show.
        for (int i = 0; i < 3; ++i) {
            if (codes.contains(buttonCodes[i]))
                mButtons.insert(sides[i], new ButtonGraphicsItem(this, sides[i]));
        }
        for (int i = 0; i < 3; ++i) {
            if (codes.contains(rowCodes[i]))
                mAutoLayoutButtons.insert(sides[i], new AutoLayoutButtonGraphicsItem(this, sides[i]));
        }
    }
    updateButtonVisibility();
}

// With no project or a locked one both arguments give false, so neither kind shows; otherwise
// exactly one of them matches the project's flag.
bool ControlActor::buttonRule(bool autoLayoutRow) const
{
    const Project *project = mProject.data();
    if (!project || project->isEditingLocked())
        return false;
    return project->autoLayoutActive() == autoLayoutRow;
}

void ControlActor::updateButtonVisibility()
{
    // A box being edited keeps every button hidden.
    applyVisibility(mEditing);
}

void ControlActor::applyVisibility(bool editing)
{
    for (ButtonGraphicsItem *button : std::as_const(mButtons))
        button->setVisible(!editing && buttonRule(false));
    for (AutoLayoutButtonGraphicsItem *row : std::as_const(mAutoLayoutButtons))
        row->setVisible(!editing && buttonRule(true));
}

void ControlActor::openLayoutSwitcher(int side)
{
    // value() gives null for a side without a button and, unlike operator[], adds no entry to the
    // map.
    if (ButtonGraphicsItem *button = mButtons.value(side))
        button->openLayoutSwitcher();
}

void ControlActor::updateSheetPositions()
{
    // Counts calls, not moved buttons, so it also rises while the maps are empty.
    ++mSheetPositionUpdates;
    for (ButtonGraphicsItem *button : std::as_const(mButtons))
        button->updatePosition();
    for (AutoLayoutButtonGraphicsItem *row : std::as_const(mAutoLayoutButtons))
        row->updatePosition();
}

void ControlActor::updateSheetCaptions()
{
    updateSheetPositions();
    qDeleteAll(mCaptions);
    // The captions are already deleted, so the map must drop its pointers before new ones go in.
    mCaptions.clear();
    SheetGraphics *graphics = sheetGraphics();
    Sheet *sheet = graphics ? graphics->sheet() : nullptr;
    const QMap<int, QString> labels = sheet ? sheet->pageLabels() : QMap<int, QString>();
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it)
        mCaptions.insert(it.key(), new SheetDescGraphicsItem(this, it.key(), it.value()));
    update();
}

void ControlActor::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                       const QVariant &, const QVariant &newValue)
{
    // The layout flag counts only when the project itself reports it, while the editing flag below
    // is taken from whichever object reports it.
    if (propertyKey == PropertyKey::autoLayoutActive &&
        property == static_cast<PropertyObserver *>(mProject.data())) {
        updateButtonVisibility();
        return;
    }
    if (propertyKey == PropertyKey::isEditing) {
        mEditing = newValue.toBool();
        applyVisibility(mEditing);
        updateSheetPositions();
    }
}
