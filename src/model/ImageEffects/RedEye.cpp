// Red-eye area: rectangle, threshold and their undoable setters.
#include "model/ImageEffects/RedEye.h"

#include "core/XmlTree.h"
#include "model/PropertyKeys.h"

#include <QDomElement>

#include <algorithm>

RedEye::RedEye() = default;

RedEye::~RedEye() = default;

QRectF RedEye::eyeRect() const
{
    return mEyeRect;
}

void RedEye::setEyeRect(const QRectF &rect)
{
    setUndoable(this, mEyeRect, rect, PropertyKey::eyeRect, QT_TR_NOOP("Eye rectangle changed"));
}

double RedEye::threshold() const
{
    return mThreshold;
}

void RedEye::setThreshold(double threshold)
{
    setUndoable(this, mThreshold, threshold, PropertyKey::threshold, QT_TR_NOOP("Threshold changed"));
}

void RedEye::setup(const QRectF &rect, double threshold)
{
    mEyeRect = rect;
    mThreshold = threshold;
}

// The values come from files and presets: a threshold is brought into 0..1, and a text that is
// no number gives 0. The rectangle is kept as stored; the correction clips it to the picture.
void RedEye::initFromNode(const QDomElement &element, SaveMode)
{
    const QRectF rect = Storable::loadRectFromElement(element, QStringLiteral("eyeRect"));
    const double value =
        Storable::numberFromText(element.attribute(QStringLiteral("threshold"), QStringLiteral("0.5")));
    setup(rect, std::clamp(value, 0.0, 1.0));
}

void RedEye::saveToNode(XmlElement &element, SaveMode)
{
    Storable::saveRectToElement(element, mEyeRect, QStringLiteral("eyeRect"));
    element.setAttribute(QStringLiteral("threshold"), mThreshold);
}
