// Effect display tile.
#include "graphics/ImageEffectGraphics.h"

#include "graphics/ProgressIndicator.h"
#include "graphics/RedEyeRemovalGraphics.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"

#include <QPainter>
#include <QPen>

namespace {

// The project the box belongs to, or null.
Project *projectOf(const ImageItem *item)
{
    // Climbs the chain of QObject parents, starting above the box itself; a null box gives null.
    for (QObject *object = item ? item->parent() : nullptr; object; object = object->parent()) {
        if (auto *project = qobject_cast<Project *>(object))
            return project;
    }
    return nullptr;
}

} // namespace

ImageEffectGraphics::ImageEffectGraphics(ImageItem *item, QGraphicsItem *parentItem)
    : ImageEffectPixmapGridItem(item, parentItem)
{
    // The rectangle has no pen of its own, since `paint` draws the border.
    setPen(Qt::NoPen);
    if (RootPropertyObserver *root = item ? PropertyObserver::rootObserver(item) : nullptr)
        connect(root, &PropertyObserver::propertyDidChange, this, &ImageEffectGraphics::onPropertyDidChange);
    connect(&mImageEffects, &ImageEffectContainer::changed, this, &ImageEffectGraphics::onEffectValueChanged);
}

void ImageEffectGraphics::setSize(const QSizeF &size)
{
    // The scene has to be told before the rectangle changes, or its index keeps the old bounds.
    prepareGeometryChange();
    setRect(QRectF(QPointF(0, 0), size));
    if (mLoadingIndicator)
        mLoadingIndicator->centerInParent();
    for (QGraphicsItem *child : childItems()) {
        // Children that are not graphics objects give null here, which the cast passes on, so they
        // are skipped.
        if (auto *marker = qobject_cast<RedEyeRemovalGraphics *>(child->toGraphicsObject()))
            marker->updateGeometry();
    }
}

bool ImageEffectGraphics::hasChanges() const
{
    return differsFromItemEffects();
}

void ImageEffectGraphics::applyToItem()
{
    if (ImageItem *item = mImageItem.data())
        item->setImageEffects(mImageEffects);
}

// Adds the zoom to the reasons the base class has for holding back.
bool ImageEffectGraphics::isLoadingSuspended() const
{
    return ImageEffectPixmapGridItem::isLoadingSuspended() || isFirstLoadSuspended();
}

bool ImageEffectGraphics::isFirstLoadSuspended() const
{
    const Project *project = projectOf(mImageItem.data());
    // A box outside any project counts as not zooming.
    return project && project->isDrawingViewScaling();
}

void ImageEffectGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF bounds = boundingRect();
    painter->setPen(QPen(QColor(QStringLiteral("#353535")), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(bounds);
    // Rounded outward to whole pixels: a width of 100.4 from 0 becomes 101. The picture is
    // requested in this size and drawn into the same rectangle.
    const QRect aligned = bounds.toAlignedRect();
    const QPixmap picture = effectPixmap(aligned.size());
    // Without a picture the tile shows just its border.
    if (!picture.isNull())
        painter->drawPixmap(aligned, picture);
}

void ImageEffectGraphics::onPropertyDidChange(PropertyObserver *, PropertyKeyType propertyKey,
                                              const QVariant &, const QVariant &)
{
    if (propertyKey != PropertyKey::isDrawingViewScaling)
        return;
    const Project *project = projectOf(mImageItem.data());
    // Only the end of a zoom repaints; that paint asks for the picture that was held back
    // meanwhile.
    if (project && !project->isDrawingViewScaling())
        update();
}

void ImageEffectGraphics::onEffectValueChanged()
{
    // Each change is reported, also one that brings the copy back to the box's state; the signal
    // then carries false.
    update();
    emit effectsChanged(hasChanges());
}
