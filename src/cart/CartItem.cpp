#include "cart/CartItem.h"

#include "model/AttributeValueKey.h"
#include "model/Price.h"
#include "model/Product.h"

namespace {

double addOnAmount(const AttributeValue &value, AttributeValueKey key)
{
    const QString text = value.value(key).toString();
    return text.isEmpty() ? 0.0 : Price(text, true).value();
}

} // namespace

QVariantMap CartItem::productData(int familyId, const QString &name, int pageCount, int quantity,
                                  const Options &options, const QString &coverPaperText,
                                  int embossingBoxCount, const Product &product, bool enhancement)
{
    QVariantMap record;
    record.insert(QStringLiteral("family"), familyId);
    record.insert(QStringLiteral("name"), name);
    if (!product.hasFixedSheetCount())
        record.insert(QStringLiteral("page_count"), pageCount);
    record.insert(QStringLiteral("quantity"), quantity);

    const bool book = product.marketingType() == QLatin1String("books");
    QVariantMap attributes;
    double addOns = 0;
    for (auto option = options.cbegin(); option != options.cend(); ++option) {
        const AttributeValue &value = option.value();
        const QString cartKey = value.value(AttributeValueKeys::cartkey).toString();
        const QString cartTag = value.value(AttributeValueKeys::carttag).toString();
        if (!cartKey.isEmpty() && !cartTag.isEmpty()) {
            attributes.insert(cartKey, cartTag);
            if (book && cartKey == QLatin1String("paper"))
                attributes.insert(QStringLiteral("startPages"),
                                  cartTag + QLatin1Char('_') + QString::number(product.pageCountMin()));
        }
        addOns += addOnAmount(value, AttributeValueKeys::priceaddperproduct);
        addOns += product.priceForCount(pageCount, addOnAmount(value, AttributeValueKeys::priceaddperpage));
    }
    if (!coverPaperText.isEmpty()) {
        const QString cartKey =
            options.value(ProductAttribute::coverPaper).value(AttributeValueKeys::cartkey).toString();
        if (!cartKey.isEmpty())
            attributes.insert(cartKey, coverPaperText);
    }
    if (embossingBoxCount > 0) {
        const AttributeValue box = product.defaultAttributeValue(ProductAttribute::embossingBox);
        const QString cartKey = box.value(AttributeValueKeys::cartkey).toString();
        if (!cartKey.isEmpty())
            attributes.insert(cartKey, cartKey + QLatin1Char('_') + QString::number(embossingBoxCount));
        addOns += addOnAmount(box, AttributeValueKeys::priceaddperbox) * embossingBoxCount;
    }
    if (product.offersImageEnhancement())
        attributes.insert(QStringLiteral("enhancement"),
                          enhancement ? QStringLiteral("enhancement yes") : QStringLiteral("enhancement no"));
    record.insert(QStringLiteral("attributes"), attributes);

    const double total = (product.price(pageCount, quantity).value() + addOns) * quantity;
    record.insert(QStringLiteral("orvane_price"), QString::number(total, 'f', 2));
    return record;
}
