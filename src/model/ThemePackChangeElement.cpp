// Theme-pack change element: colour texts, XML and the order by main-preset index.
#include "model/ThemePackChangeElement.h"

#include "model/ThemePackPreset.h"
#include "util/Utilities.h"

#include <memory>

namespace {

const QString kIndex = QStringLiteral("index");
const QString kValue = QStringLiteral("value");
const QString kOriginalValue = QStringLiteral("originalValue");
const QString kType = QStringLiteral("type");

} // namespace

ThemePackChangeElement::ThemePackChangeElement()
{
    initDefaults();
}

ThemePackChangeElement::~ThemePackChangeElement() = default;

void ThemePackChangeElement::setValue(const QString &value)
{
    mValue = value;
}

void ThemePackChangeElement::setOriginalValue(const QString &originalValue)
{
    mOriginalValue = originalValue;
}

void ThemePackChangeElement::setIndex(int index)
{
    mIndex = index;
}

void ThemePackChangeElement::setType(ThemePackChangeElementType type)
{
    mType = type;
}

QString ThemePackChangeElement::colorText(const QColor &color)
{
    return colorToHexString(color);
}

QColor ThemePackChangeElement::color(bool *ok) const
{
    if (ok)
        *ok = false;
    if (mType != ColorElement)
        return QColor();
    bool parsed = false;
    const uint argb = mValue.toUInt(&parsed, 16);
    if (ok)
        *ok = parsed;
    return QColor::fromRgba(parsed ? argb : 0u);
}

void ThemePackChangeElement::setColor(const QColor &color)
{
    if (mType == ColorElement)
        mValue = colorText(color);
}

ThemePackChangeElement *ThemePackChangeElement::clone() const
{
    return Storable::createCopy(this);
}

bool ThemePackChangeElement::lessThanByMainPresetIndex(const ThemePackChangeElement *a,
                                                       const ThemePackChangeElement *b,
                                                       const ThemePackPreset *mainPreset)
{
    if (!mainPreset || !a || !b)
        return false;
    const ThemePackChangeElement *mainA = mainPreset->elementWithValue(a->originalValue());
    if (!mainA)
        return false;
    const ThemePackChangeElement *mainB = mainPreset->elementWithValue(b->originalValue());
    return !mainB || mainA->index() < mainB->index();
}

void ThemePackChangeElement::initDefaults()
{
    mIndex = -1;
}

void ThemePackChangeElement::initFromNode(const QDomElement &element, SaveMode)
{
    mIndex = element.attribute(kIndex, QStringLiteral("-1")).toInt();
    mValue = element.attribute(kValue);
    mOriginalValue = element.attribute(kOriginalValue);
    mType = ThemePackChangeElementType(element.attribute(kType, QStringLiteral("0")).toInt());
}

void ThemePackChangeElement::saveToNode(XmlElement &element, SaveMode)
{
    element.setAttribute(kIndex, mIndex);
    element.setAttribute(kValue, mValue);
    element.setAttribute(kOriginalValue, mOriginalValue);
    element.setAttribute(kType, int(mType));
}
