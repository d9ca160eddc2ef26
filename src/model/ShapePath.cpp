// Outline base: control points and their undoable setter.
#include "model/ShapePath.h"

#include "model/PropertyKeys.h"

ShapePath::ShapePath() = default;

ShapePath::~ShapePath() = default;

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

// The control-point attributes come with the outline shapes; until then the element stays empty.
void ShapePath::initFromNode(const QDomElement &, SaveMode) {}

void ShapePath::saveToNode(QDomElement &, SaveMode) {}
