// Reference-line actor: keeps one guide graphics per line of the current sheet's type.
#include "graphics/ReferenceLineActor.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/SheetGraphics.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/ReferenceLine.h"
#include "util/DragManager.h"

// Keeps the guides in step with the project's lines through one slot, onCalculateReferenceLines.
// Changes of the line list, the ruler and preview settings, the zoom and the end of a drag all
// lead to it. A run compares the existing guides with the wanted lines, so guides that still fit
// survive and a repeated run ends in the same set. The selection methods work on the same list of
// guides and leave the model alone.
ReferenceLineActor::ReferenceLineActor(GraphicsScene *scene) : SceneActor(scene)
{
    if (!scene)
        return;
    if (Project *project = scene->project()) {
        connect(project, SIGNAL(propertyDidChange(PropertyObserver *, PropertyKeyType, QVariant, QVariant)),
                this, SLOT(onPropertyDidChange(PropertyObserver *, PropertyKeyType, QVariant, QVariant)));
    }
    // Connections in this string form are matched by name at run time: a renamed signal or slot
    // still compiles, but the connection then fails.
    connect(UserDefault::instance(), SIGNAL(rulerActiveChanged(bool)), this,
            SLOT(onCalculateReferenceLines()));
    connect(UserDefault::instance(), SIGNAL(previewDrawingModeChanged(bool)), this,
            SLOT(onCalculateReferenceLines()));
    connect(DragManager::instance(), SIGNAL(dragFinished()), this, SLOT(onCalculateReferenceLines()));
    if (DrawingView *view = scene->view())
        connect(view, SIGNAL(zoomChanged()), this, SLOT(onCalculateReferenceLines()));
}

void ReferenceLineActor::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void ReferenceLineActor::removeAllReferenceLineGraphics()
{
    // The member list is emptied before the guides are deleted, so nothing that runs during their
    // destruction finds a dangling pointer in it.
    const QList<ReferenceLineGraphics *> graphics = mReferenceLineGraphics;
    mReferenceLineGraphics.clear();
    qDeleteAll(graphics);
}

void ReferenceLineActor::deselectAll()
{
    for (ReferenceLineGraphics *graphics : std::as_const(mReferenceLineGraphics))
        graphics->setSelected(false);
}

void ReferenceLineActor::selectOnly(ReferenceLineGraphics *graphics, bool selected)
{
    // Should deselecting the others lead back here, `selected` is false and the call ends at once.
    if (!selected || !graphics)
        return;
    for (ReferenceLineGraphics *other : std::as_const(mReferenceLineGraphics)) {
        if (other != graphics)
            other->setSelected(false);
    }
}

void ReferenceLineActor::onCalculateReferenceLines()
{
    // Counted ahead of the early exits, so runs that only remove the guides count too.
    ++mCalculationCount;
    GraphicsScene *own = graphicsScene();
    if (!own || own->displayMode() != GraphicsScene::SingleSheetMode ||
        UserDefault::instance()->previewDrawingMode()) {
        removeAllReferenceLineGraphics();
        return;
    }
    SheetGraphics *sheetGraphics = own->currentSheetGraphics();
    Project *project = own->project();
    const Sheet *sheet = sheetGraphics ? sheetGraphics->sheet() : nullptr;
    if (!project || !sheet) {
        removeAllReferenceLineGraphics();
        return;
    }
    const QList<ReferenceLine *> lines = project->referenceLines(sheet->type());

    // Guides of lines that are gone.
    QList<ReferenceLineGraphics *> kept;
    QList<ReferenceLineGraphics *> gone;
    QList<const ReferenceLine *> shown;
    for (ReferenceLineGraphics *graphics : std::as_const(mReferenceLineGraphics)) {
        ReferenceLine *line = graphics->referenceLine();
        // A guide stays only if its line still exists, is among the lines of this sheet type and
        // has no earlier guide. With guides for A, B and C and the lines B, C and D, A's guide
        // goes, B's and C's stay, and D gets a new one below.
        if (line && lines.contains(line) && !shown.contains(line)) {
            kept.append(graphics);
            shown.append(line);
        } else {
            gone.append(graphics);
        }
    }
    mReferenceLineGraphics = kept;
    qDeleteAll(gone);

    // New lines.
    for (ReferenceLine *line : lines) {
        // Checking `shown` also gives a line that is listed twice just one guide.
        if (line && !shown.contains(line)) {
            mReferenceLineGraphics.append(new ReferenceLineGraphics(line, own, this));
            shown.append(line);
        }
    }

    for (ReferenceLineGraphics *graphics : std::as_const(mReferenceLineGraphics)) {
        // The guides are children of the actor, so their position has to be in the actor's
        // coordinates.
        graphics->setPos(mapFromScene(graphics->scenePosition(sheetGraphics)));
        if (!graphics->isVisible()) {
            // It hid itself when its drag began.
            graphics->show();
            // Hiding an item clears its selection and a hidden item cannot be selected, so this
            // has to follow show().
            graphics->setSelected(true);
        }
    }
}

void ReferenceLineActor::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                             QVariant, QVariant)
{
    GraphicsScene *own = graphicsScene();
    // Other properties of the project, and the same key on another object, cause no new layout.
    if (own && property && property == own->project() && propertyKey == PropertyKey::referenceLines)
        onCalculateReferenceLines();
}
