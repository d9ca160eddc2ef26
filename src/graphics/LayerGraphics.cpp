// Layer graphics: the page numbers of the top layer.
#include "graphics/LayerGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "model/Layer.h"
#include "model/Pagination.h"
#include "model/Project.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"

#include <QDebug>

LayerGraphics::LayerGraphics(Layer *layer, GraphicsScene *scene, QGraphicsItem *parent)
    : GraphicsObject(scene, parent), mLayer(layer)
{
    // With this flag Qt does not call paint() at all, which spares the layers that have nothing of
    // their own to draw.
    setFlag(QGraphicsItem::ItemHasNoContents, !isTopLayer());
    // Only the top layer paints (the pagination) and follows anything: the project's pagination.
    if (scene && !scene->isRenderScene() && layer && isTopLayer()) {
        // The filter selects by class, not by object; onPropertyDidChange() then checks that the
        // pagination is the one of this layer's project. Render scenes do not listen.
        RootListenFilter heard(nullptr, {});
        heard.setObjectClass(&Pagination::staticMetaObject);
        mRootListening.listen(PropertyObserver::rootObserver(layer), this, heard);
    }
}

LayerGraphics::~LayerGraphics()
{
    // After detachFromModel() the pointer is null and the layer is not called.
    if (mLayer)
        mLayer->forgetGraphics(this);
}

bool LayerGraphics::isTopLayer() const
{
    return mLayer && mLayer->type() == Layer::TopLayer;
}

SheetGraphics *LayerGraphics::sheetGraphics() const
{
    // Climbs the parents because other graphics may stand between the two. The result can be null,
    // so callers check it.
    for (QGraphicsItem *ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (auto *sheet = dynamic_cast<SheetGraphics *>(ancestor))
            return sheet;
    }
    qDebug() << "no SheetGraphics conected to layer" << this;
    return nullptr;
}

QRectF LayerGraphics::boundingRect() const
{
    return mLayer ? mLayer->boundingRect() : QRectF();
}

void LayerGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // isTopLayer() also covers a detached layer, so it must stay in front of the use of mLayer.
    if (!isTopLayer() || !mLayer->sheet())
        return;
    int left = -1;
    int right = -1;
    // Only the answer whether there are page numbers matters here; the numbers themselves are not
    // passed on.
    if (!mLayer->sheet()->pageNumbers(left, right))
        return;
    if (SheetGraphics *sheet = sheetGraphics())
        sheet->paintPagination(painter, option, widget);
}

void LayerGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType, const QVariant &,
                                        const QVariant &)
{
    // Only the top layer follows anything: the others return before the walk to the project.
    if (!property || !mLayer || !isTopLayer())
        return;
    const Sheet *sheet = mLayer->sheet();
    const Project *project = sheet ? sheet->project() : nullptr;
    // A null rectangle asks Qt to repaint the whole item.
    if (project && property == static_cast<PropertyObserver *>(project->pagination()))
        update(QRectF());
}
