// What a product contributes to money and to the order: the project price, option add-ons and
// their labels, the merge of an online price update, and the shop's order options and kind codes.
#include "model/Product.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "model/PriceUpdate.h"

#include <QDebug>
#include <QDomDocument>

#include <algorithm>
#include <initializer_list>

namespace {

using Kind = Product::ProductType;

// These attributes of a scale price's root element bound the quantities it is for.
// mergeScalePrices trims them and reads them as whole numbers, so a missing or unreadable bound
// becomes 0.
const QString kFromAttribute = QStringLiteral("from");
const QString kToAttribute = QStringLiteral("to");

bool kindIn(Kind kind, std::initializer_list<Kind> kinds)
{
    for (Kind candidate : kinds) {
        if (candidate == kind)
            return true;
    }
    return false;
}

// A price read from an outside text counts only when it names every currency: a text that the
// parser refused half-way would otherwise leave a mix of new and old (or no) amounts.
bool hasEveryCurrency(const Price &price)
{
    // An amount of 0 passes, because only the presence of the currency's key is tested. Amounts in
    // currencies without a format are ignored.
    const QHash<QString, double> amounts = price.amounts();
    for (auto it = Price::currencyFormats().cbegin(); it != Price::currencyFormats().cend(); ++it) {
        if (!amounts.contains(it.key()))
            return false;
    }
    return true;
}

// An add-on entry of an option value; a missing entry is no add-on.
double addOnAmount(const AttributeValue &value, AttributeValueKey key)
{
    return Price(value.value(key).toString(), true).value();
}

} // namespace

// The price of one copy, not of the whole order: `quantity` only selects a scale price, which
// takes the place of the base price. With a base price of 20, a minimum of 24 pages and a step
// price of 2 for every 4 pages, 32 pages cost 8 * 2 / 4 + 20 = 24.
Price Product::price(int pageCount, int quantity) const
{
    double each = basePrice().value();
    // The first scale price that applies wins, so the order of the list decides where ranges
    // overlap. Without a match the base price stays.
    for (const ScalePrice &scalePrice : scalePrices()) {
        if (scalePrice.appliesTo(quantity)) {
            each = scalePrice.price.value();
            break;
        }
    }
    // The page counts are widened to double before the subtraction, which rules out integer
    // overflow and keeps partial steps: 6 extra pages at a step of 4 count as 1.5 step prices.
    const double extraPages = double(pageCount) - double(pageCountMin());
    return Price(extraPages * stepPrice().value() / effectivePageCountStep() + each);
}

// Turns a per-page amount into the amount for the whole product. The order of the tests matters: a
// fixed sheet count overrules whatever page count was passed, including the special value -1.
double Product::priceForCount(int pageCount, double amount) const
{
    if (amount == 0)
        return 0;
    // With 12 fixed sheets an amount of 0.5 gives 6 for any `pageCount`.
    if (hasFixedSheetCount()) {
        // Cards and flyers outside the wall pictures have no count of their own: one unit.
        return amount * std::max(fixedSheetCount(), 1);
    }
    // A page count of -1 asks for the amount of a single page. Without this test the
    // multiplication would turn the add-on into a deduction.
    if (pageCount == -1)
        return amount;
    return amount * pageCount;
}

// Adds the per-product and the per-page part of an option: 3 per product and 0.10 per page come to
// 7 for 40 pages. The per-box amount is not part of the sum; embossingBoxAddOn returns it
// separately.
double Product::optionAddOn(const AttributeValue &value, int pageCount) const
{
    const double perPage = addOnAmount(value, AttributeValueKeys::priceaddperpage);
    return addOnAmount(value, AttributeValueKeys::priceaddperproduct) +
           (perPage != 0 ? priceForCount(pageCount, perPage) : 0.0);
}

double Product::embossingBoxAddOn(const AttributeValue &value)
{
    return addOnAmount(value, AttributeValueKeys::priceaddperbox);
}

// The option's translated name, followed by its add-on if it has one. A per-product amount takes
// precedence: when an option has both kinds, the per-page amount does not appear in the label,
// although optionAddOn charges both.
QString Product::attributeValueLabel(const AttributeValue &value, int pageCount) const
{
    const QString name = translatedText(value.id());
    const Price perProduct(value.value(AttributeValueKeys::priceaddperproduct).toString(), true);
    if (perProduct.value() != 0)
        return QStringLiteral("%1, (+%2)").arg(name, perProduct.toString());

    const double perPage = addOnAmount(value, AttributeValueKeys::priceaddperpage);
    if (perPage == 0)
        return name;
    const QString amount = Price(priceForCount(pageCount, perPage)).toString();
    // Without a real page count the total is unknown, so the label names the amount as a price per
    // page. Products with a fixed sheet count always show the total, as priceForCount needs no
    // page count for them.
    if (!hasFixedSheetCount() && pageCount < 1)
        return tr("%1, (+%2 per Page)").arg(name, amount);
    return QStringLiteral("%1, (+%2)").arg(name, amount);
}

// Parses into a temporary first, so `price` is either replaced as a whole or left exactly as it
// was when the result is false.
bool Product::applyPrice(Price &price, const QString &text)
{
    const Price update(text, false);
    if (!hasEveryCurrency(update))
        return false;
    price = update;
    return true;
}

// Replaces the whole list of scale prices, or nothing: the new entries are collected in `merged`,
// and one invalid text leaves the former list untouched. Former entries are not combined with the
// new ones.
bool Product::mergeScalePrices(const QStringList &scalePriceTexts)
{
    QList<ScalePrice> merged;
    for (const QString &text : scalePriceTexts) {
        QDomDocument document;
        Storable::parseDocument(text.toUtf8(), &document);
        const QDomElement element = document.documentElement();
        const Price price(element.text(), false);
        if (!hasEveryCurrency(price)) {
            qDebug().noquote() << QStringLiteral("Product::applyPriceUpdate - scale price of product \"%1\" "
                                                 "is invalid, keeping the former scale prices")
                                      .arg(productId());
            return false;
        }
        // A text with from "10" and to "49" becomes a scale price with the bounds 10 and 49. The
        // entries keep the order of the update, which matters because price() takes the first
        // match.
        merged.append(ScalePrice{price, element.attribute(kFromAttribute).trimmed().toInt(),
                                 element.attribute(kToAttribute).trimmed().toInt()});
    }
    mScalePrices = merged;
    return true;
}

// Updates values the product already has and never adds an option or a value: unknown attribute
// keys and unknown ids are passed over. Entries that the update does not name keep their former
// content.
void Product::mergeAttributeValues(const QHash<ProductAttributeKey, QList<AttributeValue>> &updates)
{
    for (auto it = updates.cbegin(); it != updates.cend(); ++it) {
        const auto found = mAttributes.find(it.key());
        if (found == mAttributes.end())
            continue;
        // The loop changes a copy of the list; without the assignment after it the updates would
        // be lost.
        QList<AttributeValue> values = found.value();
        for (const AttributeValue &update : it.value()) {
            if (!update.contains(AttributeValueKeys::id))
                continue;
            for (AttributeValue &value : values) {
                if (value.contains(AttributeValueKeys::id) && value.id() == update.id()) {
                    const QHash<AttributeValueKey, QVariant> entries = update.values();
                    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
                        value.setValue(entry.key(), entry.value());
                    // Ids are taken as unique within an option, so only the first value with the
                    // id is updated.
                    break;
                }
            }
        }
        found.value() = values;
    }
}

// Applies base price, step price, scale prices and attributes in this order and stops at the first
// one refused; what the earlier steps stored remains. An invalid update changes nothing and still
// counts as success.
bool Product::applyPriceUpdate(const PriceUpdate &update)
{
    if (!update.isValid())
        return true;
    bool ok = applyPrice(mBasePrice, update.basePrice());
    // An empty step price or list means that the update says nothing about it, and the product's
    // own stays. The base price has no such test and must name every currency.
    if (ok && !update.stepPrice().isEmpty())
        ok = applyPrice(mStepPrice, update.stepPrice());
    if (ok && !update.scalePrices().isEmpty())
        ok = mergeScalePrices(update.scalePrices());
    if (ok && !update.attributes().isEmpty())
        mergeAttributeValues(update.attributes());
    return ok;
}

// The three real-photo kinds never offer the enhancement, even when it is switched on for the
// product.
bool Product::offersImageEnhancement() const
{
    return isImageEnhancementEnabled() &&
           !kindIn(productType(), {Kind::RealPhoto, Kind::RealPhotoPlus, Kind::RealPhotoCalendar});
}

// The tests are independent of each other, so one kind can collect options from several: a
// Calendar gets the binding "wireo" and the type "classic". Kinds that match no test add nothing,
// and an entry already in `options` under the same key is overwritten.
void Product::addCartOptions(QVariantMap &options) const
{
    const Kind kind = productType();
    const auto book = [&options](const char *cover, const char *binding) {
        options.insert(QStringLiteral("cover"), QString::fromLatin1(cover));
        options.insert(QStringLiteral("binding"), QString::fromLatin1(binding));
        options.insert(QStringLiteral("presentationBox"), QStringLiteral("No"));
        options.insert(QStringLiteral("e-book"), QStringLiteral("no"));
    };
    if (kindIn(kind, {Kind::Book, Kind::MaterialCoverBook}))
        book("hardcover", "glue");
    if (kind == Kind::SoftcoverBook)
        book("softcover", "glue");
    if (kindIn(kind, {Kind::RealPhoto, Kind::RealPhotoPlus, Kind::FlatBook, Kind::FlatBookPlus,
                      Kind::SignatureFlat}))
        book("hardcover", "flat");
    if (kind == Kind::Booklet)
        book("booklet", "stitch");
    if (kind == Kind::Wired)
        book("wireo", "wireo");
    if (kindIn(kind, {Kind::Calendar, Kind::RealPhotoCalendar, Kind::MonthlyPlannerCalendar,
                      Kind::FamilyPlannerCalendar}))
        options.insert(QStringLiteral("binding"), QStringLiteral("wireo"));
    // The desk and style calendars get a type but no binding, which is why this list is longer
    // than the one before.
    if (kindIn(kind,
               {Kind::Calendar, Kind::RealPhotoCalendar, Kind::MonthlyPlannerCalendar, Kind::DeskCalendar,
                Kind::FamilyPlannerCalendar, Kind::AdventCalendar, Kind::StyleCalendar}))
        options.insert(QStringLiteral("type"), cartProductType());
    if (kind == Kind::AdventCalendar)
        options.insert(QStringLiteral("binding"), QStringLiteral("wireo"));
    if (kindIn(kind, {Kind::Canvas, Kind::Poster, Kind::Acryl, Kind::AluDibond, Kind::Forex, Kind::Gallery}))
        options.insert(QStringLiteral("productType"), cartProductType());
    if (kindIn(kind, {Kind::CardFolded, Kind::PhotoCard}))
        options.insert(QStringLiteral("card_type"), cartProductType());
    if (kindIn(kind, {Kind::PhotoPrint, Kind::PhotoPrintWood}))
        options.insert(QStringLiteral("packQuantity"), QStringLiteral("24"));
}

// A kind that addCartOptions passes through here needs its own case, because the default would put
// an empty text into the order.
QString Product::cartProductType() const
{
    switch (productType()) {
    case Kind::Calendar:
        return QStringLiteral("classic");
    case Kind::Canvas:
        return QStringLiteral("canvas");
    case Kind::CardFolded:
        return QStringLiteral("folded");
    case Kind::Poster:
        return QStringLiteral("poster");
    case Kind::Acryl:
        return QStringLiteral("acryl");
    case Kind::AluDibond:
        return QStringLiteral("aludibond");
    case Kind::Forex:
        return QStringLiteral("forex");
    case Kind::PhotoCard:
        return QStringLiteral("card");
    case Kind::RealPhotoCalendar:
        return QStringLiteral("realPhoto");
    case Kind::Gallery:
        return QStringLiteral("gallery");
    case Kind::MonthlyPlannerCalendar:
        // The shop's spelling.
        return QStringLiteral("monthlyplaner");
    case Kind::DeskCalendar:
        return QStringLiteral("tableCalendar");
    case Kind::FamilyPlannerCalendar:
        return QStringLiteral("familyCalendar");
    case Kind::AdventCalendar:
        return QStringLiteral("advent");
    case Kind::StyleCalendar:
        return QStringLiteral("styleCalendar");
    default:
        return QString();
    }
}
