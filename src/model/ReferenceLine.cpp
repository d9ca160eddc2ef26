// Reference line: its position setter, the move announcement and the XML form.
#include "model/ReferenceLine.h"

#include "model/PropertyKeys.h"

#include <QLocale>
#include <QVariant>

namespace {

// Holds a line's position and direction, and maps both to two XML attributes. Loading and setLine
// write the fields directly, while setPos goes through setUndoable, whose unrooted notification
// becomes the moved signal.
const QString kPos = QStringLiteral("pos");
const QString kIsHorizontal = QStringLiteral("isHorizontal");

} // namespace

ReferenceLine::ReferenceLine() = default;

ReferenceLine::~ReferenceLine() = default;

double ReferenceLine::pos() const
{
    return mPos;
}

void ReferenceLine::setPos(double pos)
{
    setUndoable(this, mPos, pos, PropertyKey::pos, QT_TR_NOOP("Refernece Line moved"));
}

bool ReferenceLine::isHorizontal() const
{
    return mIsHorizontal;
}

void ReferenceLine::setLine(double pos, bool horizontal)
{
    mPos = pos;
    mIsHorizontal = horizontal;
}

void ReferenceLine::unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                              const QVariant &oldValue, const QVariant &newValue)
{
    if (property == this && key == PropertyKey::pos)
        emit moved(this, oldValue.toDouble(), newValue.toDouble());
}

void ReferenceLine::initFromNode(const QDomElement &element, SaveMode)
{
    mPos = element.attribute(kPos, QStringLiteral("0")).toDouble();
    // A missing attribute reads as an empty string, which converts to false, so the line loads as
    // vertical.
    mIsHorizontal = QVariant(element.attribute(kIsHorizontal)).toBool();
}

void ReferenceLine::saveToNode(XmlElement &element, SaveMode)
{
    // Shortest text that reads back as the same double: 1234.5678 stays whole, where six digits
    // would give 1234.57.
    element.setAttribute(kPos, QString::number(mPos, 'g', QLocale::FloatingPointShortest));
    element.setAttribute(kIsHorizontal, mIsHorizontal ? QStringLiteral("1") : QStringLiteral("0"));
}
