// The option value entry keys: hashing, debug output, the mapping from XML names.
#include "model/AttributeValueKey.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHashFunctions>

size_t qHash(AttributeValueKey key, size_t seed) noexcept
{
    // Hashes the address, not the characters, to agree with operator==: two keys with the same
    // text at different addresses are unequal and may hash differently.
    return ::qHash(reinterpret_cast<quintptr>(key.name()), seed);
}

QDebug operator<<(QDebug debug, AttributeValueKey key)
{
    // The null test comes first so that a default-constructed key shows up in the log as "(null)".
    debug << (key.isNull() ? "(null)" : key.name());
    return debug;
}

const QList<AttributeValueKey> &AttributeValueKeys::allKeys()
{
    // Built on the first call and shared afterwards. A new constant must be added here too, or
    // attributeValueKeyFromXml never finds it.
    static const QList<AttributeValueKey> keys = {
        id,
        isDefault,
        hidden,
        alternateExternProductCode,
        carttagcoverpaper,
        carttag,
        framewidth,
        cartkey,
        color,
        priceaddperproduct,
        priceaddperpage,
        priceaddperbox,
        paperwidth,
        intvalue,
        className,
        texture,
        embossingColors,
        productCode,
        fontfamily,
        pointsize,
        pointsizedisplay,
        maxboxcount,
        minimum,
        step,
        maximum,
        size,
        marginTop,
        marginBottom,
        maxChars,
        checked,
        ischeckboxattribute,
        photoPrintStyleWithoutFrame,
        photoPrintStylePolaroid,
        photoPrintStyleWhiteFrame,
        photoStripStyleClassicWhite,
        photoStripStyleVintage,
        photoStripStyleCustom,
        startMonth,
        startYear,
        language,
    };
    return keys;
}

AttributeValueKey attributeValueKeyFromXml(const QString &name)
{
    for (const AttributeValueKey key : AttributeValueKeys::allKeys()) {
        // The whole text is compared, not the C++ identifier: "MIN" gives minimum, whose text is
        // "min", while "minimum" matches nothing and ends in the null key.
        if (name.compare(QLatin1String(key.name()), Qt::CaseInsensitive) == 0)
            return key;
    }
    qDebug().noquote() << "attributeValueKey from XML could not be mapped:" << name;
    return AttributeValueKey();
}

namespace {
void registerAttributeValueKey()
{
    qRegisterMetaType<AttributeValueKey>("AttributeValueKey");
}
} // namespace

// Runs the registration when the QCoreApplication is constructed, so no caller has to do it.
Q_COREAPP_STARTUP_FUNCTION(registerAttributeValueKey)
