// The price update record of one product.
#include "model/PriceUpdate.h"

#include "model/AttributeValueKey.h"

#include <QDomElement>
#include <QDomNodeList>
#include <QTextStream>

namespace {

// Turns one product element of a price update into a record of plain texts and option values. The
// price texts are not parsed here, so a malformed amount goes unnoticed until the text is read as
// a price. The readXml loop takes the children in document order and skips those it does not know.
QDomElement firstDescendant(const QDomElement &element, const QString &name)
{
    const QDomNodeList found = element.elementsByTagName(name);
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

} // namespace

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

PriceUpdate::PriceUpdate(const QDomElement &product)
{
    readXml(product);
}

void PriceUpdate::readXml(const QDomElement &product)
{
    mId = product.attribute(QStringLiteral("id"));
    for (QDomElement child = product.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName().toLower() == QLatin1String("price")) {
            // Searches at any depth below the price element. Without a match the text is empty,
            // and an empty base price makes isValid false.
            mBasePrice = firstDescendant(child, QStringLiteral("baseprice")).text();
            mStepPrice = firstDescendant(child, QStringLiteral("stepprice")).text();
            const QDomNodeList scalePrices = child.elementsByTagName(QStringLiteral("scaleprice"));
            for (int i = 0; i < scalePrices.size(); ++i) {
                QString text;
                QTextStream stream(&text);
                // Stores the element's whole markup, not only its text, so its attributes are kept
                // as well.
                scalePrices.at(i).save(stream, 4);
                stream.flush();
                mScalePrices.append(text);
            }
        } else if (child.tagName() == QLatin1String("attributes")) {
            for (QDomElement option = child.firstChildElement(); !option.isNull();
                 option = option.nextSiblingElement()) {
                const AttributeValue value = AttributeValue::fromXml(option);
                // A null value stands for a tag that names no known attribute; it must not create
                // an entry.
                if (value.isNull())
                    continue;
                // The first value of a key creates its list, and later ones follow in document
                // order.
                mAttributes[value.attributeKey()].append(value);
            }
        }
    }
}
