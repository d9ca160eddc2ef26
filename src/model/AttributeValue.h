// One choice of a product option: the option's key and the named entries of the choice (its id,
// whether it is the default or hidden, cart tag, price add-ons, colour, texture, ...).
//
// In the catalogue every child element of a product's "attributes" element is one value: the tag
// names the option, the XML attributes are the entries, kept as the texts written there.
#pragma once

#include "model/AttributeValueKey.h"
#include "model/OrderQuantity.h"
#include "model/ProductAttributeKey.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDomElement;

// Value ids with a meaning of their own.
namespace AttributeValueIds {
inline const QString notChecked = QStringLiteral("not-checked");
inline const QString noBarcode = QStringLiteral("no-barcode");
inline const QString noCardBarcode = QStringLiteral("no-card-barcode");
inline const QString noCubeBarcode = QStringLiteral("no-cube-barcode");
inline const QString serverImageEnhancementOn = QStringLiteral("serverImageEnhancement-true");
} // namespace AttributeValueIds

class AttributeValue
{
public:
    // No option, no entries.
    AttributeValue() = default;
    // The unchecked check-box value of `attributeKey`: id "not-checked", "ischeckboxattribute" "1".
    explicit AttributeValue(ProductAttributeKey attributeKey);
    AttributeValue(ProductAttributeKey attributeKey, const QHash<AttributeValueKey, QVariant> &values);

    // Reads one option element: the tag through attributeKeyFromXml, each XML attribute whose name
    // maps through attributeValueKeyFromXml as text. Unknown names are logged and skipped; an
    // unknown tag gives a value without option key (isNull).
    static AttributeValue fromXml(const QDomElement &element);

    // A value of "photoPrintStyle" / "photoStripStyle" whose id is the canonical spelling of the
    // style name (any letter case); empty for an unknown name.
    static AttributeValue photoPrintStyle(const QString &styleName);
    static AttributeValue photoStripStyle(const QString &styleName);

    bool isNull() const { return mAttributeKey.isNull(); }
    ProductAttributeKey attributeKey() const { return mAttributeKey; }
    QHash<AttributeValueKey, QVariant> values() const { return mValues; }
    bool contains(AttributeValueKey key) const { return mValues.contains(key); }
    QVariant value(AttributeValueKey key) const { return mValues.value(key); }
    void setValue(AttributeValueKey key, const QVariant &value) { mValues.insert(key, value); }

    // The "id" entry; empty when absent.
    QString id() const;

    // "#RRGGBB" (opaque) or "#AARRGGBB"; white when absent or unreadable.
    QColor color() const;
    // The "embossingColors" entry split at ";", empty pieces kept; one empty text when absent.
    QStringList embossingColors() const;
    // "fontfamily" at "pointsize" points; "Times" and "Arial" stand for the built-in families.
    QFont embossingFont() const;
    bool isNormalBackside() const;
    // True for the three ids that remove the barcode, whatever the option.
    bool isNoBarcode() const;
    // For "orientation": true when the value is not the default one; false for other options.
    bool isRotatedOrientation() const;
    bool isServerImageEnhancementOn() const;
    // (min, step, max) when all three entries exist, else (1, 1, -1).
    OrderQuantity orderQuantity() const;
    // "width;height" as integers; invalid (-1, -1) when absent or not two pieces.
    QSize size() const;
    // The texture picture: in the Resources folder when it is there, else in the local product
    // update folder. Empty without a texture, or when the name would leave its folder. Advent
    // calendar styles name "adventCalendarStyles/<texture>_open.png", coatings
    // "coatings/<texture>.jpg", other options "materialCovers/<id>.jpg".
    QString texturePath() const;

    bool operator==(const AttributeValue &other) const
    {
        return mAttributeKey == other.mAttributeKey && mValues == other.mValues;
    }
    bool operator!=(const AttributeValue &other) const { return !(*this == other); }

private:
    ProductAttributeKey mAttributeKey;
    QHash<AttributeValueKey, QVariant> mValues;
};

Q_DECLARE_METATYPE(AttributeValue)
