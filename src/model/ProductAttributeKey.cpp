// The product option keys: hashing, debug output, the mapping from XML names.
#include "model/ProductAttributeKey.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHashFunctions>

size_t qHash(ProductAttributeKey key, size_t seed) noexcept
{
    // Hashes the address of the name, not its characters, so a key with the same text at another
    // address would generally land elsewhere. The values can differ between runs and must not be
    // stored.
    return ::qHash(reinterpret_cast<quintptr>(key.name()), seed);
}

QDebug operator<<(QDebug debug, ProductAttributeKey key)
{
    debug << (key.isNull() ? "(null)" : key.name());
    return debug;
}

const QList<ProductAttributeKey> &ProductAttribute::allKeys()
{
    // Built once, on the first call, and shared by reference afterwards. A key left out here is
    // never found by attributeKeyFromXml.
    static const QList<ProductAttributeKey> keys = {
        endleaf,
        coating,
        coverMaterial,
        embossingColor,
        embossingFont,
        contentPaper,
        coverPaper,
        framethickness,
        binding,
        embossingBox,
        orderQuantity,
        orientation,
        calendarStyle,
        calendarModel,
        posterShape,
        acrylSuspension,
        barcode,
        backside,
        giftBox,
        sharedProject,
        eBook,
        serverImageEnhancement,
        size,
        brassCount,
        adventCalendarStyle,
        envelopes,
        photoPrintStyle,
        photoStripStyle,
        startMonth,
        startYear,
        language,
    };
    return keys;
}

// Scans the keys in list order, ignoring case; the first match wins. An unknown name is logged and
// gives a null key, which callers must expect.
ProductAttributeKey attributeKeyFromXml(const QString &name)
{
    for (const ProductAttributeKey key : ProductAttribute::allKeys()) {
        if (name.compare(QLatin1String(key.name()), Qt::CaseInsensitive) == 0)
            return key;
    }
    qDebug().noquote() << "attribute from XML could not be mapped:" << name;
    return ProductAttributeKey();
}

namespace {
void registerProductAttributeKey()
{
    qRegisterMetaType<ProductAttributeKey>("ProductAttributeKey");
}
} // namespace

// Qt runs this while the QCoreApplication is constructed, so lookups by type name work from then
// on.
Q_COREAPP_STARTUP_FUNCTION(registerProductAttributeKey)
