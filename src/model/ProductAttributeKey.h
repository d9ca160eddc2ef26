// Names of product options ("endleaf", "coating", ...): one shared constant per name.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QDebug;

// Compared by address, never by text, like PropertyKeyType: every key comes from the constants
// below, and attributeKeyFromXml returns these constants.
class ProductAttributeKey
{
public:
    constexpr ProductAttributeKey() = default;
    constexpr explicit ProductAttributeKey(const char *name) : mName(name) {}

    constexpr const char *name() const { return mName; }
    constexpr bool isNull() const { return mName == nullptr; }
    QString text() const { return QString::fromLatin1(mName); }

    friend constexpr bool operator==(ProductAttributeKey a, ProductAttributeKey b)
    {
        return a.mName == b.mName;
    }
    friend constexpr bool operator!=(ProductAttributeKey a, ProductAttributeKey b)
    {
        return a.mName != b.mName;
    }

private:
    const char *mName = nullptr;
};

size_t qHash(ProductAttributeKey key, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, ProductAttributeKey key);

Q_DECLARE_METATYPE(ProductAttributeKey)

#define VELMORA_PRODUCT_ATTRIBUTE_KEY(keyName)                                                               \
    inline constexpr char keyName##Text[] = #keyName;                                                        \
    inline constexpr ProductAttributeKey keyName{keyName##Text};

namespace ProductAttribute {

VELMORA_PRODUCT_ATTRIBUTE_KEY(endleaf)
VELMORA_PRODUCT_ATTRIBUTE_KEY(coating)
VELMORA_PRODUCT_ATTRIBUTE_KEY(coverMaterial)
VELMORA_PRODUCT_ATTRIBUTE_KEY(embossingColor)
VELMORA_PRODUCT_ATTRIBUTE_KEY(embossingFont)
VELMORA_PRODUCT_ATTRIBUTE_KEY(contentPaper)
VELMORA_PRODUCT_ATTRIBUTE_KEY(coverPaper)
VELMORA_PRODUCT_ATTRIBUTE_KEY(framethickness)
VELMORA_PRODUCT_ATTRIBUTE_KEY(binding)
VELMORA_PRODUCT_ATTRIBUTE_KEY(embossingBox)
VELMORA_PRODUCT_ATTRIBUTE_KEY(orderQuantity)
VELMORA_PRODUCT_ATTRIBUTE_KEY(orientation)
VELMORA_PRODUCT_ATTRIBUTE_KEY(calendarStyle)
VELMORA_PRODUCT_ATTRIBUTE_KEY(calendarModel)
VELMORA_PRODUCT_ATTRIBUTE_KEY(posterShape)
VELMORA_PRODUCT_ATTRIBUTE_KEY(acrylSuspension)
VELMORA_PRODUCT_ATTRIBUTE_KEY(barcode)
VELMORA_PRODUCT_ATTRIBUTE_KEY(backside)
VELMORA_PRODUCT_ATTRIBUTE_KEY(giftBox)
VELMORA_PRODUCT_ATTRIBUTE_KEY(sharedProject)
VELMORA_PRODUCT_ATTRIBUTE_KEY(eBook)
VELMORA_PRODUCT_ATTRIBUTE_KEY(serverImageEnhancement)
VELMORA_PRODUCT_ATTRIBUTE_KEY(size)
VELMORA_PRODUCT_ATTRIBUTE_KEY(brassCount)
VELMORA_PRODUCT_ATTRIBUTE_KEY(adventCalendarStyle)
VELMORA_PRODUCT_ATTRIBUTE_KEY(envelopes)
VELMORA_PRODUCT_ATTRIBUTE_KEY(photoPrintStyle)
VELMORA_PRODUCT_ATTRIBUTE_KEY(photoStripStyle)
// The start of a new calendar, chosen when it is created; never stored as an option.
VELMORA_PRODUCT_ATTRIBUTE_KEY(startMonth)
VELMORA_PRODUCT_ATTRIBUTE_KEY(startYear)
VELMORA_PRODUCT_ATTRIBUTE_KEY(language)

// Every key, in the order in which attributeKeyFromXml tests them.
const QList<ProductAttributeKey> &allKeys();

} // namespace ProductAttribute

#undef VELMORA_PRODUCT_ATTRIBUTE_KEY

// The key whose text equals `name` in any letter case; null, with a debug line, for any other
// name.
ProductAttributeKey attributeKeyFromXml(const QString &name);
