// Sheet orbit: the sheet graphics and its actors under one item.
#include "graphics/SheetOrbit.h"

#include "graphics/LookFeelActor.h"
#include "graphics/MagnetActor.h"
#include "graphics/SelectionActor.h"
#include "graphics/SheetGraphics.h"
#include "model/Sheet.h"

SheetOrbit::SheetOrbit(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    mSheetGraphics = sheet ? sheet->sheetGraphics(scene) : nullptr;
    if (!mSheetGraphics)
        return;
    mSheetGraphics->setSheetOrbit(this);
    mSheetGraphics->setParentItem(this);
    mLookFeelActor = new LookFeelActor(mSheetGraphics, scene, this);
    mSelectionActor = new SelectionActor(mSheetGraphics, scene, this);
    mMagnetActor = new MagnetActor(mSheetGraphics, scene, this);
    mSheetGraphics->reparentDecorations(nullptr);
}

SheetOrbit::~SheetOrbit()
{
    // The actors die with the orbit's children: the sheet graphics no longer reach them.
    if (mSheetGraphics)
        mSheetGraphics->setSheetOrbit(nullptr);
}

void SheetOrbit::sheetDimensionChanged()
{
    if (mLookFeelActor)
        mLookFeelActor->onSheetDimensionChanged();
    if (mSelectionActor)
        mSelectionActor->onSheetDimensionChanged();
    if (mMagnetActor)
        mMagnetActor->onSheetDimensionChanged();
    prepareGeometryChange();
}

QRectF SheetOrbit::boundingRect() const
{
    return mSheetGraphics ? mSheetGraphics->boundingRect() : QRectF();
}

QPainterPath SheetOrbit::shape() const
{
    return mSheetGraphics ? mSheetGraphics->shape() : QPainterPath();
}
