// The price update record of one product.
#include "model/PriceUpdate.h"

PriceUpdate::PriceUpdate(const QString &id, const QString &basePrice, const QString &stepPrice,
                         const QStringList &scalePrices,
                         const QHash<ProductAttributeKey, QList<AttributeValue>> &attributes)
    : mId(id), mBasePrice(basePrice), mStepPrice(stepPrice), mScalePrices(scalePrices),
      mAttributes(attributes)
{
}

bool PriceUpdate::isValid() const
{
    return !mId.isEmpty() && !mBasePrice.isEmpty();
}
