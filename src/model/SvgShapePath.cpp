// Library outline: cache of the files' outlines and the scaling to the item.
#include "model/SvgShapePath.h"

#include "util/QExt.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTransform>

namespace {

// Thumbnails and PDF pages paint on workers: the cache is shared under a mutex.
QMutex gCacheMutex;
QHash<QString, QPainterPath> gCache;
void (*gFileReadHook)(const QString &) = nullptr;

} // namespace

SvgShapePath::SvgShapePath() = default;

SvgShapePath::SvgShapePath(const QString &shapeId) : mShapeId(shapeId) {}

SvgShapePath::~SvgShapePath() = default;

QString SvgShapePath::shapeId() const
{
    return mShapeId;
}

void SvgShapePath::setFileReadHookForTesting(void (*hook)(const QString &))
{
    gFileReadHook = hook;
}

QPainterPath SvgShapePath::svgPath() const
{
    QMutexLocker locker(&gCacheMutex);
    const auto found = gCache.constFind(mShapeId);
    if (found != gCache.constEnd())
        return found.value();
    const ResourceDefinition *resource =
        ResourceFactory::instance()->resource(ResourceFactory::ShapePath, mShapeId);
    if (!resource)
        return QPainterPath();
    const QString file = resource->filePath();
    if (gFileReadHook)
        gFileReadHook(file);
    const QPainterPath outline = qExt::singlePathFromSvg(file);
    if (!outline.isEmpty())
        gCache.insert(mShapeId, outline);
    return outline;
}

QPainterPath SvgShapePath::buildPath(const QSizeF &size, const QList<QPointF> &) const
{
    const QPainterPath outline = svgPath();
    if (outline.isEmpty()) {
        qDebug() << "do not have path";
        return QPainterPath();
    }
    const QRectF bounds = outline.boundingRect();
    if (!size.isValid() || !(bounds.width() > 0) || !(bounds.height() > 0))
        return QPainterPath();
    return QTransform::fromScale(size.width() / bounds.width(), size.height() / bounds.height()).map(outline);
}

void SvgShapePath::initFromNode(const QDomElement &element, SaveMode mode)
{
    ShapePath::initFromNode(element, mode);
    mShapeId = element.attribute(QStringLiteral("shapeId"));
}

void SvgShapePath::saveToNode(XmlElement &element, SaveMode mode)
{
    ShapePath::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("shapeId"), mShapeId);
}
