// Theme-pack preset: adding colours and photos, look-ups and the XML form.
#include "model/ThemePackPreset.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace {

const QString kElementTag = QStringLiteral("ThemePackChangeElement");
const QString kDescriptionEN = QStringLiteral("descriptionEN");
const QString kDescriptionDE = QStringLiteral("descriptionDE");
const QString kDescriptionFR = QStringLiteral("descriptionFR");
const QString kIdentifier = QStringLiteral("identifier");
const QString kIsMainPreset = QStringLiteral("isMainPreset");

} // namespace

ThemePackPreset::ThemePackPreset(QObject *parent) : QObject(parent)
{
    initDefaults();
}

ThemePackPreset::~ThemePackPreset()
{
    const QSet<ThemePackChangeElement *> owned(mElements.cbegin(), mElements.cend());
    mElements.clear();
    qDeleteAll(owned);
}

void ThemePackPreset::setElements(const ThemePackChangeElementList &elements)
{
    ThemePackChangeElementList kept;
    QSet<ThemePackChangeElement *> seen;
    for (ThemePackChangeElement *element : elements) {
        if (element && !seen.contains(element)) {
            seen.insert(element);
            kept.append(element);
        }
    }
    const ThemePackChangeElementList old = mElements;
    mElements = kept;
    QSet<ThemePackChangeElement *> deleted;
    for (ThemePackChangeElement *element : old) {
        if (!seen.contains(element) && !deleted.contains(element)) {
            deleted.insert(element);
            delete element;
        }
    }
}

void ThemePackPreset::setDescriptionEN(const QString &description)
{
    mDescriptionEN = description;
}

void ThemePackPreset::setDescriptionDE(const QString &description)
{
    mDescriptionDE = description;
}

void ThemePackPreset::setDescriptionFR(const QString &description)
{
    mDescriptionFR = description;
}

void ThemePackPreset::setIsMainPreset(bool isMainPreset)
{
    mIsMainPreset = isMainPreset;
}

void ThemePackPreset::setIdentifier(const QString &identifier)
{
    mIdentifier = identifier;
}

void ThemePackPreset::addColor(const QColor &color)
{
    if (!color.isValid() || color.rgba() == 0)
        return;
    const QString name = color.name();
    for (const ThemePackChangeElement *element : std::as_const(mElements)) {
        if (element->type() == ThemePackChangeElement::ColorElement && element->color().name() == name)
            return;
    }
    auto *element = new ThemePackChangeElement;
    element->setType(ThemePackChangeElement::ColorElement);
    element->setValue(ThemePackChangeElement::colorText(color));
    element->setOriginalValue(element->value());
    element->setIndex(int(mElements.size()));
    mElements.append(element);
}

void ThemePackPreset::addImage(const QString &imageHash)
{
    if (imageHash.isEmpty())
        return;
    for (const ThemePackChangeElement *element : std::as_const(mElements)) {
        if (element->isImageElement() && element->value() == imageHash)
            return;
    }
    auto *element = new ThemePackChangeElement;
    element->setType(ThemePackChangeElement::ImageElement);
    element->setValue(imageHash);
    element->setOriginalValue(imageHash);
    element->setIndex(int(mElements.size()));
    mElements.append(element);
}

ThemePackChangeElement *ThemePackPreset::elementWithValue(const QString &value) const
{
    for (ThemePackChangeElement *element : mElements) {
        if (element->value() == value)
            return element;
    }
    return nullptr;
}

ThemePackChangeElement *ThemePackPreset::elementWithOriginalValue(const QString &originalValue) const
{
    for (ThemePackChangeElement *element : mElements) {
        if (element->originalValue() == originalValue)
            return element;
    }
    return nullptr;
}

ThemePackChangeElement *ThemePackPreset::counterpart(const ThemePackPreset *mainPreset,
                                                     const QString &value) const
{
    if (!mainPreset)
        return elementWithOriginalValue(value);
    const ThemePackChangeElement *mainElement = mainPreset->elementWithValue(value);
    return mainElement ? elementWithOriginalValue(mainElement->originalValue()) : nullptr;
}

void ThemePackPreset::sortByMainPresetIndex(const ThemePackPreset *mainPreset)
{
    std::stable_sort(mElements.begin(), mElements.end(),
                     [mainPreset](const ThemePackChangeElement *a, const ThemePackChangeElement *b) {
                         return ThemePackChangeElement::lessThanByMainPresetIndex(a, b, mainPreset);
                     });
}

ThemePackPreset *ThemePackPreset::clone() const
{
    return Storable::createCopy(this);
}

void ThemePackPreset::initDefaults()
{
    mDescriptionEN = QStringLiteral("New ThemePack Preset (EN)");
    mDescriptionDE = QStringLiteral("New ThemePack Preset (DE)");
    mDescriptionFR = QStringLiteral("New ThemePack Preset (FR)");
    mIsMainPreset = false;
    mIdentifier.clear();
}

void ThemePackPreset::initFromNode(const QDomElement &element, SaveMode mode)
{
    mDescriptionEN = element.attribute(kDescriptionEN);
    mDescriptionDE = element.attribute(kDescriptionDE);
    mDescriptionFR = element.attribute(kDescriptionFR);
    mIdentifier = element.attribute(kIdentifier);
    mIsMainPreset = element.attribute(kIsMainPreset) == QLatin1String("1");
    ThemePackChangeElementList read;
    for (QDomElement child = element.firstChildElement(kElementTag); !child.isNull();
         child = child.nextSiblingElement(kElementTag)) {
        auto *changeElement = new ThemePackChangeElement;
        changeElement->initFromNode(child, mode);
        read.append(changeElement);
    }
    setElements(read);
}

void ThemePackPreset::saveToNode(XmlElement &element, SaveMode mode)
{
    element.setAttribute(kDescriptionEN, mDescriptionEN);
    element.setAttribute(kDescriptionDE, mDescriptionDE);
    element.setAttribute(kDescriptionFR, mDescriptionFR);
    element.setAttribute(kIdentifier, mIdentifier);
    element.setAttribute(kIsMainPreset, mIsMainPreset ? 1 : 0);
    for (ThemePackChangeElement *changeElement : std::as_const(mElements))
        saveToChildElement(changeElement, element, mode);
}
