// Option values: reading from the catalogue and the typed accessors.
#include "model/AttributeValue.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFile>

namespace {

// The built-in families that stand for the names the catalogue writes.
const QString kTimesReplacement = QStringLiteral("DiethelmARA");
const QString kArialReplacement = QStringLiteral("Normal Grotesk FSL");

// Goes through the text form, so a missing entry and a text that is no whole number both give 0;
// callers cannot tell these from a real 0.
int entryAsInt(const QVariant &entry)
{
    return entry.toString().toInt(nullptr, 10);
}

// A file name built from catalogue texts must stay inside its folder.
bool isPlainName(const QString &name)
{
    // Refuses two dots in a row anywhere, so "a..b" fails too. An empty name passes; a caller that
    // needs a name has to check that itself.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

// The picture in the Resources folder, else in the local product update folder (not checked).
QString resourceOrUpdatePath(const QString &relativePath)
{
    const QString inResources = resourcesDirectory() + relativePath;
    if (QFile::exists(inResources))
        return inResources;
    return productUpdateDirectory(false) + relativePath;
}

// The name is looked up among the known keys and the key's text becomes the id. An unknown name
// gives an empty id instead of being passed on.
AttributeValue styleValue(ProductAttributeKey attributeKey, const QString &styleName)
{
    const AttributeValueKey key = attributeValueKeyFromXml(styleName);
    AttributeValue value(attributeKey, {});
    value.setValue(AttributeValueKeys::id, key.isNull() ? QString() : key.text());
    return value;
}

void registerAttributeValueTypes()
{
    qRegisterMetaType<AttributeValue>("AttributeValue");
    qRegisterMetaType<OrderQuantity>("OrderQuantity");
}

} // namespace

// Runs the registration when the application object is created, so the types are known by name
// before the event loop delivers queued signals that carry them.
Q_COREAPP_STARTUP_FUNCTION(registerAttributeValueTypes)

AttributeValue::AttributeValue(ProductAttributeKey attributeKey) : mAttributeKey(attributeKey)
{
    // Without given values, the result is a checkbox option in its unchecked state. The
    // constructor with a hash adds neither entry.
    mValues.insert(AttributeValueKeys::id, AttributeValueIds::notChecked);
    mValues.insert(AttributeValueKeys::ischeckboxattribute, QStringLiteral("1"));
}

AttributeValue::AttributeValue(ProductAttributeKey attributeKey,
                               const QHash<AttributeValueKey, QVariant> &values)
    : mAttributeKey(attributeKey), mValues(values)
{
}

// An unknown tag gives a default value with a null key, and unknown attributes are dropped. The
// value starts from an empty hash, so the checkbox entries do not mix with those of the catalogue.
AttributeValue AttributeValue::fromXml(const QDomElement &element)
{
    const ProductAttributeKey attributeKey = attributeKeyFromXml(element.tagName());
    if (attributeKey.isNull())
        return AttributeValue();
    AttributeValue value(attributeKey, {});
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const AttributeValueKey key = attributeValueKeyFromXml(attribute.name());
        if (!key.isNull())
            value.setValue(key, attribute.value());
    }
    return value;
}

AttributeValue AttributeValue::photoPrintStyle(const QString &styleName)
{
    return styleValue(ProductAttribute::photoPrintStyle, styleName);
}

AttributeValue AttributeValue::photoStripStyle(const QString &styleName)
{
    return styleValue(ProductAttribute::photoStripStyle, styleName);
}

QString AttributeValue::id() const
{
    return mValues.value(AttributeValueKeys::id).toString();
}

// Reads hexadecimal digits with or without "#". Six digits are red, green, blue and opaque:
// "#FF8000" is (255, 128, 0). Eight digits begin with the alpha value: "80FF0000" is a
// half-transparent red. A missing entry, an unreadable text or another length, such as "FFF",
// gives white.
QColor AttributeValue::color() const
{
    const QColor white(Qt::white);
    const auto found = mValues.constFind(AttributeValueKeys::color);
    if (found == mValues.constEnd())
        return white;
    QString digits = found.value().toString();
    digits.remove(QLatin1Char('#'));
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    if (!ok)
        return white;
    if (digits.size() == 6)
        return QColor::fromRgb(QRgb(rgb));
    if (digits.size() == 8)
        return QColor::fromRgba(QRgb(rgb));
    return white;
}

// Splitting an empty text yields one empty string, so a missing entry gives a list of one empty
// element, not an empty list.
QStringList AttributeValue::embossingColors() const
{
    return mValues.value(AttributeValueKeys::embossingColors).toString().split(QLatin1Char(';'));
}

QFont AttributeValue::embossingFont() const
{
    QString family = mValues.value(AttributeValueKeys::fontfamily).toString();
    const int pointSize = entryAsInt(mValues.value(AttributeValueKeys::pointsize));
    if (family.toLower().trimmed() == QLatin1String("times"))
        family = kTimesReplacement;
    if (family.toLower().trimmed() == QLatin1String("arial"))
        family = kArialReplacement;
    // A missing point size arrives here as 0, for which Qt falls back to its default size.
    // Families other than the two replaced above are passed on as written.
    return QFont(family, pointSize);
}

bool AttributeValue::isNormalBackside() const
{
    return mAttributeKey == ProductAttribute::backside && id() == QLatin1String("normal");
}

// Goes by the id alone and, unlike the checks around it, does not look at the attribute key.
bool AttributeValue::isNoBarcode() const
{
    const QString valueId = id();
    return valueId == AttributeValueIds::noBarcode || valueId == AttributeValueIds::noCardBarcode ||
           valueId == AttributeValueIds::noCubeBarcode;
}

// An orientation without the default entry counts as rotated, because a missing entry reads as
// false.
bool AttributeValue::isRotatedOrientation() const
{
    return mAttributeKey == ProductAttribute::orientation &&
           !mValues.value(AttributeValueKeys::isDefault).toBool();
}

bool AttributeValue::isServerImageEnhancementOn() const
{
    return mAttributeKey == ProductAttribute::serverImageEnhancement &&
           id() == AttributeValueIds::serverImageEnhancementOn;
}

// All three entries must be present, otherwise the quantity keeps its defaults. Their values are
// not checked against each other, and an unreadable one becomes 0.
OrderQuantity AttributeValue::orderQuantity() const
{
    OrderQuantity quantity;
    if (!mValues.contains(AttributeValueKeys::minimum) || !mValues.contains(AttributeValueKeys::step) ||
        !mValues.contains(AttributeValueKeys::maximum))
        return quantity;
    quantity.min = entryAsInt(mValues.value(AttributeValueKeys::minimum));
    quantity.step = entryAsInt(mValues.value(AttributeValueKeys::step));
    quantity.max = entryAsInt(mValues.value(AttributeValueKeys::maximum));
    return quantity;
}

// "210;297" gives 210 x 297. A missing entry or a number of pieces other than two gives (-1, -1),
// which is not a valid size; an unreadable piece becomes 0.
QSize AttributeValue::size() const
{
    const auto found = mValues.constFind(AttributeValueKeys::size);
    if (found == mValues.constEnd())
        return QSize(-1, -1);
    const QStringList pieces = found.value().toString().split(QLatin1Char(';'));
    if (pieces.size() != 2)
        return QSize(-1, -1);
    return QSize(pieces.at(0).toInt(nullptr, 10), pieces.at(1).toInt(nullptr, 10));
}

// The texture entry must exist for every kind of option, but it names the picture just for
// calendar styles and coatings. An empty result means no picture; a path returned may still point
// to a file that does not exist.
QString AttributeValue::texturePath() const
{
    const auto texture = mValues.constFind(AttributeValueKeys::texture);
    if (texture == mValues.constEnd())
        return QString();
    if (mAttributeKey == ProductAttribute::adventCalendarStyle) {
        const QString name = texture.value().toString();
        if (!isPlainName(name))
            return QString();
        return resourceOrUpdatePath(QStringLiteral("adventCalendarStyles/%1_open.png").arg(name));
    }
    if (mAttributeKey == ProductAttribute::coating) {
        const QString name = texture.value().toString();
        // An empty texture means no picture here; without this check the path would end in
        // "coatings/.jpg".
        if (name.isEmpty() || !isPlainName(name))
            return QString();
        return resourceOrUpdatePath(QStringLiteral("coatings/%1.jpg").arg(name));
    }
    // For all other options the texture entry acts as a mere switch and the id names the file: the
    // id "linen" leads to "materialCovers/linen.jpg".
    if (!mValues.contains(AttributeValueKeys::id))
        return QString();
    const QString name = id();
    if (!isPlainName(name))
        return QString();
    return resourceOrUpdatePath(QStringLiteral("materialCovers/%1.jpg").arg(name));
}
