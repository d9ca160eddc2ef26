// Red-eye area: rectangle, threshold and their undoable setters.
#include "model/ImageEffects/RedEye.h"

#include "model/PropertyKeys.h"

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

// The area's attributes come with the effect's XML form; until then the element stays empty.
void RedEye::initFromNode(const QDomElement &, SaveMode) {}

void RedEye::saveToNode(XmlElement &, SaveMode) {}
