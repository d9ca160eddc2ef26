// Names of the entries of a product option value ("id", "default", "carttag", ...): one shared
// constant per name.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QDebug;

// Compared by address, never by text, like PropertyKeyType: every key comes from the constants
// below, and attributeValueKeyFromXml returns these constants.
class AttributeValueKey
{
public:
    constexpr AttributeValueKey() = default;
    constexpr explicit AttributeValueKey(const char *name) : mName(name) {}

    constexpr const char *name() const { return mName; }
    constexpr bool isNull() const { return mName == nullptr; }
    QString text() const { return QString::fromLatin1(mName); }

    friend constexpr bool operator==(AttributeValueKey a, AttributeValueKey b) { return a.mName == b.mName; }
    friend constexpr bool operator!=(AttributeValueKey a, AttributeValueKey b) { return a.mName != b.mName; }

private:
    const char *mName = nullptr;
};

size_t qHash(AttributeValueKey key, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, AttributeValueKey key);

Q_DECLARE_METATYPE(AttributeValueKey)

#define VELMORA_ATTRIBUTE_VALUE_KEY_NAMED(identifier, keyText)                                               \
    inline constexpr char identifier##Text[] = keyText;                                                      \
    inline constexpr AttributeValueKey identifier{identifier##Text};
#define VELMORA_ATTRIBUTE_VALUE_KEY(keyName) VELMORA_ATTRIBUTE_VALUE_KEY_NAMED(keyName, #keyName)

namespace AttributeValueKeys {

VELMORA_ATTRIBUTE_VALUE_KEY(id)
VELMORA_ATTRIBUTE_VALUE_KEY_NAMED(isDefault, "default") // "1" marks the attribute's default value
VELMORA_ATTRIBUTE_VALUE_KEY(hidden)
VELMORA_ATTRIBUTE_VALUE_KEY(alternateExternProductCode)
VELMORA_ATTRIBUTE_VALUE_KEY(carttagcoverpaper)
VELMORA_ATTRIBUTE_VALUE_KEY(carttag)
VELMORA_ATTRIBUTE_VALUE_KEY(framewidth)
VELMORA_ATTRIBUTE_VALUE_KEY(cartkey)
VELMORA_ATTRIBUTE_VALUE_KEY(color)
VELMORA_ATTRIBUTE_VALUE_KEY(priceaddperproduct)
VELMORA_ATTRIBUTE_VALUE_KEY(priceaddperpage)
VELMORA_ATTRIBUTE_VALUE_KEY(priceaddperbox)
VELMORA_ATTRIBUTE_VALUE_KEY(paperwidth)
VELMORA_ATTRIBUTE_VALUE_KEY(intvalue)
VELMORA_ATTRIBUTE_VALUE_KEY(className)
VELMORA_ATTRIBUTE_VALUE_KEY(texture)
VELMORA_ATTRIBUTE_VALUE_KEY(embossingColors)
VELMORA_ATTRIBUTE_VALUE_KEY(productCode)
VELMORA_ATTRIBUTE_VALUE_KEY(fontfamily)
VELMORA_ATTRIBUTE_VALUE_KEY(pointsize)
VELMORA_ATTRIBUTE_VALUE_KEY(pointsizedisplay)
VELMORA_ATTRIBUTE_VALUE_KEY(maxboxcount)
VELMORA_ATTRIBUTE_VALUE_KEY_NAMED(minimum, "min")
VELMORA_ATTRIBUTE_VALUE_KEY(step)
VELMORA_ATTRIBUTE_VALUE_KEY_NAMED(maximum, "max")
VELMORA_ATTRIBUTE_VALUE_KEY(size)
VELMORA_ATTRIBUTE_VALUE_KEY(marginTop)
VELMORA_ATTRIBUTE_VALUE_KEY(marginBottom)
VELMORA_ATTRIBUTE_VALUE_KEY(maxChars)
VELMORA_ATTRIBUTE_VALUE_KEY(checked)
VELMORA_ATTRIBUTE_VALUE_KEY(ischeckboxattribute)
// The photo print and photo strip style names double as the canonical ids of those styles.
VELMORA_ATTRIBUTE_VALUE_KEY(photoPrintStyleWithoutFrame)
VELMORA_ATTRIBUTE_VALUE_KEY(photoPrintStylePolaroid)
VELMORA_ATTRIBUTE_VALUE_KEY(photoPrintStyleWhiteFrame)
VELMORA_ATTRIBUTE_VALUE_KEY(photoStripStyleClassicWhite)
VELMORA_ATTRIBUTE_VALUE_KEY(photoStripStyleVintage)
VELMORA_ATTRIBUTE_VALUE_KEY(photoStripStyleCustom)
// The entries of the calendar start options.
VELMORA_ATTRIBUTE_VALUE_KEY(startMonth)
VELMORA_ATTRIBUTE_VALUE_KEY(startYear)
VELMORA_ATTRIBUTE_VALUE_KEY(language)

// Every key, in the order in which attributeValueKeyFromXml tests them.
const QList<AttributeValueKey> &allKeys();

} // namespace AttributeValueKeys

#undef VELMORA_ATTRIBUTE_VALUE_KEY
#undef VELMORA_ATTRIBUTE_VALUE_KEY_NAMED

// The key whose text equals `name` in any letter case ("maxBoxCount" gives "maxboxcount"); null,
// with a debug line, for any other name.
AttributeValueKey attributeValueKeyFromXml(const QString &name);
