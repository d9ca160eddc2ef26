// Single-sheet layer: the current sheet's orbit fitted into the viewport.
#include "graphics/SheetDisplayGraphics.h"

#include "core/UserDefault.h"
#include "graphics/ControlActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <cmath>

// Works out where the current sheet's orbit sits and how large it appears. Each layout() call
// takes the size from fittedSize(), sets the layer's rectangle, swaps orbits if the current sheet
// has changed, and then places and scales the orbit. mCurrentOrbit carries the shown orbit from
// one call to the next.
SheetDisplayGraphics::SheetDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}

QSizeF SheetDisplayGraphics::fittedSize(const QSizeF &sheet, const QSize &viewport, double zoom, bool preview)
{
    const double room = preview ? 50 : 100;
    const QSizeF available(viewport.width() - room, viewport.height() - room);
    if (!(sheet.width() > 0 && sheet.height() > 0) || !(available.width() > 0 && available.height() > 0))
        return QSizeF(0, 0);
    if (!std::isfinite(zoom) || zoom < 1.0)
        zoom = 1.0;
    // A 200 x 100 sheet in an 1100 x 700 viewport outside preview has 1000 x 600 to fill, so it
    // becomes 1000 x 500; zoom 1.5 makes that 1500 x 750, and layout() derives an orbit scale of
    // 7.5.
    return sheet.scaled(available, Qt::KeepAspectRatio) * zoom;
}

void SheetDisplayGraphics::layout(const QSize &viewport, double zoom)
{
    GraphicsScene *scene = mScene.data();
    Project *project = mProject.data();
    Sheet *sheet = project ? project->currentSheet() : nullptr;
    if (!scene || !sheet)
        return;
    const bool preview = UserDefault::instance()->previewDrawingMode();
    const bool margins = !scene->isRenderScene() && !preview;
    const QSizeF size = sheet->size();
    const QSizeF fitted = fittedSize(size, viewport, zoom, preview);
    const double scale = size.width() > 0 && fitted.width() > 0 ? fitted.width() / size.width() : 1.0;
    QRectF layer(QPointF(0, 0), fitted);
    if (margins)
        layer.adjust(0, 0, 50, 80);
    setRect(layer);

    SheetOrbit *orbit = scene->sheetOrbit(sheet);
    if (!orbit)
        return;
    // The parent is checked too, so an orbit that was moved elsewhere is taken back even when it
    // is still the current one.
    if (orbit != mCurrentOrbit || orbit->parentItem() != this) {
        if (SheetOrbit *old = mCurrentOrbit) {
            if (old->selectionActor())
                old->selectionActor()->setSheetSelected(old->sheetGraphics(), false);
            if (old->scene())
                old->scene()->removeItem(old);
        }
        mCurrentOrbit = orbit;
        orbit->setParentItem(this);
        if (orbit->selectionActor())
            orbit->selectionActor()->setSheetSelected(orbit->sheetGraphics(), true);
    }
    orbit->setPos(margins ? QPointF(kLeftMargin, kTopMargin) : QPointF(0, 0));
    orbit->setScale(scale);
    // Comes last, so the controls are placed with the orbit's new scale already set.
    if (ControlActor *control = orbit->controlActor())
        control->updateSheetPositions();
}
