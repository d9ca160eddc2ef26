// Outline base: shape ids, control points, fitting to the item and the XML form.
#include "model/ShapePath.h"

#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/PropertyKeys.h"
#include "model/SvgShapePath.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

ShapePath::ShapePath() = default;

ShapePath::~ShapePath() = default;

QString ShapePath::classNameForShapeId(const QString &shapeId)
{
    // Built once, thread-safe by the language's rule for local statics; read-only afterwards.
    static const QHash<QString, QString> table{
        {QString(), QStringLiteral("RectPath")},
        {QStringLiteral("RectPath"), QStringLiteral("RectPath")},
        {QStringLiteral("basic_00.svg"), QStringLiteral("EllipsePath")},
        {QStringLiteral("basic_01.svg"), QStringLiteral("RoundedRectPath")},
        {QStringLiteral("various_00.svg"), QStringLiteral("ArrowPath")},
    };
    return table.value(shapeId.isEmpty() ? QString() : shapeId);
}

ShapePath *ShapePath::create(const QString &shapeId)
{
    const QString className = classNameForShapeId(shapeId);
    ShapePath *shape = nullptr;
    if (className.isEmpty()) {
        shape = new SvgShapePath(shapeId);
    } else {
        Storable *created = Storable::createFromClassName(className);
        shape = dynamic_cast<ShapePath *>(created);
        if (!shape)
            delete created;
    }
    if (!shape) {
        qDebug() << "ShapePath::create(): can not create ShapePath for shapeId:" << shapeId;
        return nullptr;
    }
    shape->initDefaults();
    return shape;
}

QString ShapePath::shapeId() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    if (name == QLatin1String("EllipsePath"))
        return QStringLiteral("basic_00.svg");
    if (name == QLatin1String("RoundedRectPath"))
        return QStringLiteral("basic_01.svg");
    if (name == QLatin1String("ArrowPath"))
        return QStringLiteral("various_00.svg");
    return name;
}

QList<QPointF> ShapePath::controlPoints() const
{
    return mControlPoints;
}

void ShapePath::setControlPoints(const QList<QPointF> &points)
{
    setUndoable(this, mControlPoints, points, PropertyKey::controlPoints, QT_TR_NOOP("shape content changed"),
                &ShapePath::sameControlPoints);
}

bool ShapePath::sameControlPoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // The toolkit's point equality: per coordinate fuzzy, absolute near zero.
        if (!(a.at(i) == b.at(i)))
            return false;
    }
    return true;
}

QPointF ShapePath::constrainControlPoint(int, const QPointF &point, const QSizeF &) const
{
    return point;
}

void ShapePath::setControlPoint(int index, const QPointF &point)
{
    if (index < 0 || index >= mControlPoints.size())
        return;
    if (!(mReferenceSize.width() > 0) || !(mReferenceSize.height() > 0))
        return;
    const QPointF relative(point.x() / mReferenceSize.width(), point.y() / mReferenceSize.height());
    if (relative == mControlPoints.at(index))
        return;
    QList<QPointF> points = mControlPoints;
    points[index] = relative;
    mControlPointsMoved = true;
    setControlPoints(points);
}

QList<QPointF> ShapePath::constrainedPoints(const QSizeF &size) const
{
    QList<QPointF> points = mControlPoints;
    if (!(size.width() > 0) || !(size.height() > 0))
        return points;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF absolute(size.width() * points.at(i).x(), size.height() * points.at(i).y());
        const QPointF constrained = constrainControlPoint(i, absolute, size);
        points[i] = QPointF(constrained.x() / size.width(), constrained.y() / size.height());
    }
    return points;
}

Item *ShapePath::item() const
{
    auto *style = qobject_cast<ItemStyle *>(parent());
    if (!style) {
        qDebug() << "ShapePath::item - itemStyle() is null";
        return nullptr;
    }
    return style->item();
}

void ShapePath::syncWithItem()
{
    Item *owner = item();
    if (!owner)
        return;
    mReferenceSize = owner->size();
    const QList<QPointF> points = constrainedPoints(mReferenceSize);
    if (!sameControlPoints(points, mControlPoints)) {
        // Painting fits the shape; that is no edit of its own and must not become an undo step.
        suspendUndo(this);
        for (int i = 0; i < points.size(); ++i)
            setControlPoint(i, QPointF(points.at(i).x() * mReferenceSize.width(),
                                       points.at(i).y() * mReferenceSize.height()));
        resumeUndo(this);
    }
    mControlPointsMoved = false;
}

QPainterPath ShapePath::path()
{
    if (onApplicationThread()) {
        syncWithItem();
        mPath = buildPath(mReferenceSize, mControlPoints);
        return mPath;
    }
    // Render scenes on workers read the model only.
    const Item *owner = item();
    const QSizeF size = owner ? owner->size() : mReferenceSize;
    return buildPath(size, constrainedPoints(size));
}

QList<QPointF> ShapePath::absoluteControlPoints()
{
    path();
    QList<QPointF> points;
    points.reserve(mControlPoints.size());
    for (const QPointF &point : std::as_const(mControlPoints))
        points << QPointF(point.x() * mReferenceSize.width(), point.y() * mReferenceSize.height());
    return points;
}

QPainterPath ShapePath::buildPath(const QSizeF &size, const QList<QPointF> &) const
{
    QPainterPath outline;
    if (size.isValid())
        outline.addRect(QRectF(QPointF(0, 0), size));
    return outline;
}

void ShapePath::initDefaults()
{
    moveToApplicationThread(this);
}

void ShapePath::initFromNode(const QDomElement &element, SaveMode)
{
    bool ok = false;
    int count = element.attribute(QStringLiteral("controlPointCount"), QStringLiteral("0")).toInt(&ok);
    // Pasted XML is outside input: never more points than the element has attributes.
    if (!ok || count < 0)
        count = 0;
    count = std::min<qsizetype>(count, element.attributes().count());
    mControlPoints.clear();
    for (int i = 0; i < count; ++i) {
        const QPointF point = loadPointFromElement(element, QStringLiteral("controlPoint%1").arg(i));
        mControlPoints << (isFinite(point) ? point : QPointF());
    }
}

void ShapePath::saveToNode(XmlElement &element, SaveMode)
{
    for (int i = 0; i < mControlPoints.size(); ++i)
        savePointToElement(element, mControlPoints.at(i), QStringLiteral("controlPoint%1").arg(i));
    element.setAttribute(QStringLiteral("controlPointCount"), QString::number(mControlPoints.size()));
}
