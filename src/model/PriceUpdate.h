// The price update of one product, as the downloaded price update carries it: the base and step
// price texts, the scale prices (each the XML text of one "scaleprice" element) and option values
// that override entries of the product's options of the same id.
#pragma once

#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QDomElement;

class PriceUpdate
{
public:
    // An empty record: no id, no texts, no scale prices, no option values.
    PriceUpdate() = default;
    PriceUpdate(const QString &id, const QString &basePrice, const QString &stepPrice,
                const QStringList &scalePrices,
                const QHash<ProductAttributeKey, QList<AttributeValue>> &attributes);

    // Reads a "product" element of the price update.
    explicit PriceUpdate(const QDomElement &product);

    // Fills the record from a "product" element: its "id", the first "baseprice" and "stepprice"
    // and every "scaleprice" below a "price" child (any letter case), and one entry per child of
    // "attributes" (exact name) whose tag names a known attribute.
    void readXml(const QDomElement &product);

    // True when the record has a product id and a base price text.
    bool isValid() const;

    QString id() const { return mId; }
    QString basePrice() const { return mBasePrice; }
    QString stepPrice() const { return mStepPrice; }
    QStringList scalePrices() const { return mScalePrices; }
    QHash<ProductAttributeKey, QList<AttributeValue>> attributes() const { return mAttributes; }

private:
    QString mId;
    QString mBasePrice;
    QString mStepPrice;
    QStringList mScalePrices;
    QHash<ProductAttributeKey, QList<AttributeValue>> mAttributes;
};
