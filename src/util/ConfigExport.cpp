/*
 * Turns the loaded catalogue into four files for developers, with one function per file and small
 * helpers for escaping, naming and opening. The price template is built from the catalogue's XML
 * files on disk, while the other three read the products, groups and marketing types of the
 * product manager. The price template and the shop check list are assembled in memory before their
 * target is opened; the web-view template and the link page are streamed into the open file. The
 * functions share no state, so each can also be called alone.
 */
#include "util/ConfigExport.h"

#include "cart/CartItem.h"
#include "core/CommonConstants.h"
#include "core/Storable.h"
#include "core/TileKeys.h"
#include "model/AttributeValue.h"
#include "model/MarketingProductType.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "util/LocalisationUtilities.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>

namespace {

// The folder is ensured before the path is handed out, so the callers can open the file without
// preparing anything.
QString exportFilePath(const QString &folder, const QString &fileName)
{
    ensureDir(folder);
    return folder + QDir::separator() + fileName;
}

QString translatedText(const QString &key)
{
    return LocalisationUtilities::instance()->translatedProductText(key);
}

// `text` as the inside of a JSON string.
QString jsonEscaped(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // ["..."]
    return QString::fromUtf8(array.mid(2, array.size() - 4));
}

// Both values go into one arg call, which replaces the markers in a single pass, so a "%2" inside
// the translated group name is not taken for a marker.
QString productButtonText(const Product *product)
{
    return QStringLiteral("%1/%2").arg(translatedText(product->group()), product->title());
}

// Reduces the options to what a price update needs. An option with none of the three price
// attributes is dropped, and of the others just the id and the price attributes present are
// copied, without children. An option with id "a", priceaddperbox "2" and a further attribute
// keeps the first two.
void appendPriceAttributes(QDomDocument &output, QDomElement &attributes, const QDomElement &options)
{
    static const QStringList priceNames = {QStringLiteral("priceaddperproduct"),
                                           QStringLiteral("priceaddperpage"),
                                           QStringLiteral("priceaddperbox")};
    for (QDomElement option = options.firstChildElement(); !option.isNull();
         option = option.nextSiblingElement()) {
        if (option.tagName().isEmpty())
            continue;
        const bool priced = std::any_of(priceNames.cbegin(), priceNames.cend(),
                                        [&option](const QString &name) { return option.hasAttribute(name); });
        if (!priced)
            continue;
        // The new element is created by the output document because it becomes part of that tree.
        QDomElement copy = output.createElement(option.tagName());
        for (const QString &name : QStringList{QStringLiteral("id")} + priceNames) {
            if (option.hasAttribute(name))
                copy.setAttribute(name, option.attribute(name));
        }
        attributes.appendChild(copy);
    }
}

// Every "sheet" below `element` (document order) whose type is "page".
void collectPageSheets(const QDomElement &element, QList<QDomElement> &sheets)
{
    // The search also goes on below a matching sheet, so nested page sheets are found, each after
    // its parent.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("sheet") &&
            child.attribute(QStringLiteral("type")) == QLatin1String("page"))
            sheets.append(child);
        collectPageSheets(child, sheets);
    }
}

// Builds the template entry of one product file: its id, the reduced attributes and the price,
// extended by the step prices of the page sheets. The price is held back until the loop ends, so
// it comes last in the entry whatever its place in the source.
QDomElement priceUpdateProduct(QDomDocument &output, const QDomElement &root)
{
    QDomElement product = output.createElement(QStringLiteral("product"));
    product.setAttribute(QStringLiteral("id"), root.attribute(QStringLiteral("id")));
    QDomElement price;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        qDebug().noquote() << child.tagName();
        if (child.tagName() == QLatin1String("price")) {
            // A deep copy, because step prices are appended to it below and the source document
            // should stay unchanged. With several price elements the last one replaces those
            // before it.
            price = child.cloneNode(true).toElement();
        } else if (child.tagName() == QLatin1String("attributes")) {
            QDomElement attributes = output.createElement(QStringLiteral("attributes"));
            product.appendChild(attributes);
            // Step prices need a price to be attached to, so a "sheets" element counts only when a
            // price came before it in the file.
            appendPriceAttributes(output, attributes, child);
        } else if (child.tagName() == QLatin1String("sheets") && !price.isNull()) {
            QList<QDomElement> sheets;
            collectPageSheets(child, sheets);
            for (const QDomElement &sheet : sheets) {
                const QDomElement stepPrice = sheet.firstChildElement(QStringLiteral("page"))
                                                  .firstChildElement(QStringLiteral("stepprice"));
                // The clone matters: appending the node itself would move it out of its sheet.
                if (!stepPrice.isNull())
                    price.appendChild(stepPrice.cloneNode(true));
            }
        }
    }
    // The price copy still belongs to the source document, so it is imported into the output
    // document before it is attached.
    if (!price.isNull())
        product.appendChild(output.importNode(price, true));
    return product;
}

// The groups of `type` as the link page lists them: for "calendars" the advent groups it lacks
// in front, then all by ascending sort number.
QList<ProductGroup *> linkedGroups(const MarketingProductType *type,
                                   const QList<ProductGroup *> &adventGroups)
{
    // A local copy, so that the groups put in front and the sorting leave the product type's own
    // list alone.
    QList<ProductGroup *> groups = type->productGroups();
    if (type->name() == QLatin1String("calendars")) {
        for (ProductGroup *group : adventGroups) {
            if (groups.contains(group))
                continue;
            qDebug().noquote() << "adding advent calendar group " + group->name() + " to calendars category";
            groups.prepend(group);
        }
    }
    // The sort is stable, so among equal sort numbers an added advent group stays in front. With
    // groups G1 (5) and G2 (1) and an added group A (5), the order becomes G2, A, G1.
    std::stable_sort(groups.begin(), groups.end(), [](const ProductGroup *a, const ProductGroup *b) {
        return a->sortNumber() < b->sortNumber();
    });
    return groups;
}

// Truncation happens at opening, so the old contents are lost even when a later write fails. Text
// mode is not set, so line feeds reach the file unchanged on every platform.
bool openForWriting(QFile &file)
{
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace

// The exports return nothing, and a failure in one does not stop those after it.
void exportConfigs(const QString &folder)
{
    exportPriceUpdateTemplate(folder);
    exportWebviewConfigValues(folder);
    exportShopCheckList(folder);
    exportProductLinks(folder);
}

void exportPriceUpdateTemplate(const QString &folder)
{
    const QString path = exportFilePath(folder, QStringLiteral("priceupdate.xml"));
    QDomDocument output;
    QDomElement products = output.createElement(QStringLiteral("products"));
    output.appendChild(products);

    const QDir catalogue(ProductManager::catalogueFolder(), QString(), QDir::Unsorted,
                         QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : catalogue.entryInfoList(
             {QStringLiteral("*.xml")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        QFile file(info.filePath());
        // A file that cannot be opened and an empty one both end as empty data and are skipped
        // with the same message.
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (data.isEmpty()) {
            qDebug().noquote() << "can not load product" << info.fileName();
            continue;
        }
        QDomDocument document;
        if (!Storable::parseDocument(data, &document)) {
            qDebug().noquote() << "error creating product" << info.fileName();
            continue;
        }
        products.appendChild(priceUpdateProduct(output, document.documentElement()));
    }

    // The template is written only when its bytes read back.
    const QByteArray bytes = Storable::serializeDocument(output, 4);
    QDomDocument check;
    if (bytes.isEmpty() || !Storable::parseDocument(bytes, &check)) {
        qWarning().noquote() << "can not create priceupdate.xml at " + path;
        return;
    }
    QFile file(path);
    if (!openForWriting(file)) {
        qWarning().noquote() << "can not create priceupdate.xml at " + path;
        return;
    }
    qInfo().noquote() << "creating priceupdate.xml at " + path;
    if (file.write(bytes) == -1)
        qWarning().noquote() << "can not create priceupdate.xml at " + path;
}

// Writes the JSON by hand as a stream, which keeps the entries in list order and gives every entry
// the same set of empty settings to fill in.
void exportWebviewConfigValues(const QString &folder)
{
    const QString path = exportFilePath(folder, QStringLiteral("webview_config_allvalues.json"));
    QFile file(path);
    if (!openForWriting(file)) {
        qWarning().noquote() << "can not create webview_config.json at " + path;
        return;
    }
    ProductManager *manager = ProductManager::instance();
    // A list of pairs keeps the order: marketing types, the gift box page, product groups,
    // products. Names that occur twice are not merged. The gift box entry is added
    // unconditionally, so the list is not empty.
    QList<QPair<QString, QString>> entries;
    for (const MarketingProductType *type : manager->marketingTypes())
        entries.append({type->name(), translatedText(type->name())});
    entries.append({webPageGiftboxes, translatedText(webPageGiftboxes)});
    for (const ProductGroup *group : manager->productGroups())
        entries.append({group->name(), translatedText(group->name())});
    for (const Product *product : manager->products())
        entries.append({product->productId(), productButtonText(product)});

    static const QStringList keys = {tileKeyBackgroundColor, tileKeyHeaderTextColor,  tileKeyDescTextColor,
                                     tileKeyHeaderTextBold,  tileKeyPriceTextColor,   tileKeyPriceTextBold,
                                     tileKeyPriceTextSize,   tileKeyShowNewIndicator, tileKeyImageUrl,
                                     tileKeyDiscountText,    tileKeyDescTextBold};
    QTextStream out(&file);
    out << "{\n";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        out << '"' << jsonEscaped(entries[i].first) << "\": {\n";
        // The blanks around the description are part of the string value.
        out << "\"description\": \" " << jsonEscaped(entries[i].second) << " \",\n";
        // A comma follows each key but the last: with eleven keys, indexes 0 to 9 get one and
        // index 10 does not.
        for (qsizetype k = 0; k < keys.size(); ++k)
            out << '"' << keys[k] << "\": \"\"" << (k + 1 < keys.size() ? "," : "") << '\n';
        // The last entry closes without a comma, so that the file is strict JSON.
        out << (i + 1 < entries.size() ? "},\n" : "}\n");
    }
    out << "}";
    // Pushes the buffered text into the file before the success message is logged.
    out.flush();
    qInfo().noquote() << "creating webview_config.json at " + path;
}

// Writes one record per enabled product that is not a gift, with its default options, then further
// records that each replace one default by another cover material, suspension or content paper.
// All records are collected first, so the file is opened only once they are complete.
void exportShopCheckList(const QString &folder)
{
    const QString path = exportFilePath(folder, QStringLiteral("presta.json"));
    QVariantList records;
    for (const Product *product : ProductManager::instance()->products()) {
        if (product->productDisabled() || product->productType() == Product::ProductType::Gift)
            continue;

        // The default value of each attribute is the starting point for all records of the
        // product; the embossing colour and font are left out.
        CartItem::Options baseOptions;
        for (ProductAttributeKey key : product->attributeKeys()) {
            if (key != ProductAttribute::embossingColor && key != ProductAttribute::embossingFont)
                baseOptions.insert(key, product->defaultAttributeValue(key));
        }
        // When the default is the minimum and the page count can vary, two steps are added so that
        // the record has extra pages. With default and minimum 20, maximum 60 and step 4 the count
        // is 28; with a fixed page count it stays at the default.
        int pageCount = product->pageCountDefault();
        if (product->pageCountDefault() == product->pageCountMin() &&
            product->pageCountMin() != product->pageCountMax())
            pageCount = product->pageCountDefault() + 2 * product->pageCountStep();
        // The numeric id of the default size, or 0 when the product has no sizes or the id is not
        // a number.
        const int family = product->attributeValues(ProductAttribute::size).isEmpty()
                               ? 0
                               : product->defaultAttributeValue(ProductAttribute::size).id().toInt();
        const QString stem =
            product->productId() + QLatin1String(" (") + product->externProductCode() + QLatin1Char(')');
        int boxCount = 0;
        // Page count and box count are captured by reference and read at the call, so a change
        // made further down applies to the records added after it.
        const auto addRecord = [&](const QString &label, const CartItem::Options &options) {
            QVariantMap record = CartItem::productData(family, label, pageCount, 1, options, QString(),
                                                       boxCount, *product, true);
            // Insert replaces a value already stored under this key, so the record ends with an
            // empty object here.
            record.insert(QStringLiteral("extra_data"), QVariantMap());
            records.append(record);
        };
        const auto isDefault = [](const AttributeValue &value) {
            return value.value(AttributeValueKeys::isDefault).toBool();
        };

        addRecord(stem, baseOptions);

        const QList<AttributeValue> materials = product->attributeValues(ProductAttribute::coverMaterial);
        // With a single value there is no alternative to the default, which the base record
        // already covers. The same test guards the suspensions and the papers.
        if (materials.size() > 1) {
            for (qsizetype i = 0; i < materials.size(); ++i) {
                if (isDefault(materials[i]))
                    continue;
                // The box count alternates with the position in the full list, the default
                // included: with the default at index 0, index 1 gets 3 boxes and index 2 gets 1.
                boxCount = i % 2 == 0 ? 1 : 3;
                CartItem::Options options = baseOptions;
                options.insert(ProductAttribute::coverMaterial, materials[i]);
                addRecord(stem + QLatin1Char(' ') + materials[i].id() + QLatin1Char('/') +
                              QString::number(boxCount) + QLatin1String(" embossing boxes"),
                          options);
            }
        }

        const QList<AttributeValue> suspensions = product->attributeValues(ProductAttribute::acrylSuspension);
        if (suspensions.size() > 1) {
            for (const AttributeValue &suspension : suspensions) {
                if (isDefault(suspension))
                    continue;
                CartItem::Options options = baseOptions;
                options.insert(ProductAttribute::acrylSuspension, suspension);
                addRecord(stem + QLatin1Char(' ') + suspension.id(), options);
            }
        }

        const QList<AttributeValue> papers = product->attributeValues(ProductAttribute::contentPaper);
        if (papers.size() > 1) {
            const bool book = product->marketingType() == QLatin1String("books");
            for (const AttributeValue &paper : papers) {
                if (isDefault(paper))
                    continue;
                // Starting again from the base options keeps the paper as the varied attribute and
                // stops extras chosen for one paper from reaching the next.
                CartItem::Options options = baseOptions;
                options.insert(ProductAttribute::contentPaper, paper);
                QString label = stem + QLatin1Char(' ') + paper.id();
                if (book && paper.id() == QLatin1String("elustre")) {
                    // From a page count of 28 the record is made with 52 pages and its label ends
                    // in "elustre/52 pages".
                    pageCount += 24;
                    label += QLatin1Char('/') + QString::number(pageCount) + QLatin1String(" pages");
                } else if (book && paper.id() == QLatin1String("zoffset")) {
                    const QList<std::pair<ProductAttributeKey, QString>> extras = {
                        {ProductAttribute::endleaf, QStringLiteral("black")},
                        {ProductAttribute::coating, QStringLiteral("weave")},
                        {ProductAttribute::giftBox, QStringLiteral("giftbox")}};
                    static const char *const suffixes[] = {"/black endleaf", "/coating weave", "/giftbox"};
                    // An extra is used only when the product has that attribute and offers the
                    // wanted value. The label grows only then, so it names just the extras really
                    // set.
                    for (qsizetype e = 0; e < extras.size(); ++e) {
                        AttributeValue extra;
                        if (options.contains(extras[e].first) &&
                            product->findAttributeValue(extras[e].first, extras[e].second, extra)) {
                            options.insert(extras[e].first, extra);
                            label += QLatin1String(suffixes[e]);
                        }
                    }
                }
                addRecord(label, options);
            }
        }
    }

    QFile file(path);
    if (!openForWriting(file)) {
        qWarning().noquote() << "can not create presta.json at " + path;
        return;
    }
    qInfo().noquote() << "creating presta.json at " + path;
    if (file.write(QJsonDocument(QJsonArray::fromVariantList(records)).toJson(QJsonDocument::Indented)) == -1)
        qWarning().noquote() << "can not create presta.json at " + path;
}

// Writes nested HTML lists: a marketing type at the top, its groups below and their products
// innermost. Levels without content are left out, and the opening and closing lines must stay
// paired at equal indentation.
void exportProductLinks(const QString &folder)
{
    const QString path = exportFilePath(folder, QStringLiteral("product_links.html"));
    ProductManager *manager = ProductManager::instance();
    // Collected before the loop over the types because linkedGroups needs the whole list. The name
    // is lowered first, so the prefix matches in any letter case.
    QList<ProductGroup *> adventGroups;
    for (ProductGroup *group : manager->productGroups()) {
        if (group->name().toLower().startsWith(QLatin1String("adventcalendar")))
            adventGroups.append(group);
    }
    QFile file(path);
    if (!openForWriting(file)) {
        qWarning().noquote() << "can not create product_links.html at " + path;
        return;
    }
    const QString category = QCoreApplication::translate("ConfigExport", "Kategorie: %1");
    QTextStream out(&file);
    writeIndentedLine(out, 0, QStringLiteral("<!DOCTYPE html>"));
    writeIndentedLine(out, 0, QStringLiteral("<html>"));
    writeIndentedLine(out, 1, QStringLiteral("<body>"));
    writeIndentedLine(out, 2, QStringLiteral("<ul>"));
    for (const MarketingProductType *type : manager->marketingTypes()) {
        writeIndentedLine(out, 3, QStringLiteral("<li>"));
        writeIndentedLine(out, 4,
                          productLinkButton(type->name(), category.arg(translatedText(type->name()))));
        // The inner list is opened by the first group with something to show, so a type without
        // such groups gets no empty list. The flag also decides about the closing tag.
        bool listOpened = false;
        for (const ProductGroup *group : linkedGroups(type, adventGroups)) {
            const bool advent = adventGroups.contains(group);
            QList<Product *> shown;
            // Advent calendar groups list their disabled products too; in other groups those are
            // left out.
            for (Product *product : group->products()) {
                if (advent || !product->productDisabled())
                    shown.append(product);
            }
            if (shown.isEmpty())
                continue;
            if (!listOpened) {
                writeIndentedLine(out, 4, QStringLiteral("<ul>"));
                listOpened = true;
            }
            // A group with one product to show is replaced by a direct link to that product, which
            // saves a list level.
            if (shown.size() == 1) {
                writeIndentedLine(out, 5,
                                  QStringLiteral("<li>%1</li>")
                                      .arg(productLinkButton(shown.first()->productId(),
                                                             productButtonText(shown.first()))));
                continue;
            }
            writeIndentedLine(out, 5, QStringLiteral("<li>"));
            writeIndentedLine(out, 6,
                              productLinkButton(group->name(), QCoreApplication::translate(
                                                                   "ConfigExport", "Produktgruppe: %1")
                                                                   .arg(translatedText(group->name()))));
            writeIndentedLine(out, 6, QStringLiteral("<ul>"));
            for (const Product *product : shown) {
                writeIndentedLine(
                    out, 7,
                    QStringLiteral("<li>%1</li>")
                        .arg(productLinkButton(product->productId(), productButtonText(product))));
            }
            writeIndentedLine(out, 6, QStringLiteral("</ul>"));
            writeIndentedLine(out, 5, QStringLiteral("</li>"));
        }
        if (listOpened)
            writeIndentedLine(out, 4, QStringLiteral("</ul>"));
        writeIndentedLine(out, 3, QStringLiteral("</li>"));
    }
    // The gift box page is not taken from the marketing types, so its link is added by hand after
    // them.
    writeIndentedLine(out, 3,
                      QStringLiteral("<li>%1</li>")
                          .arg(productLinkButton(webPageGiftboxes, category.arg(QCoreApplication::translate(
                                                                       "ConfigExport", "Giftboxes")))));
    writeIndentedLine(out, 2, QStringLiteral("</ul>"));
    writeIndentedLine(out, 1, QStringLiteral("</body>"));
    writeIndentedLine(out, 0, QStringLiteral("</html>"));
    out.flush();
    qInfo().noquote() << "creating product_links.html at " + path;
}

// Escaping covers quotation marks as well, so a key cannot end the href attribute early.
QString productLinkButton(const QString &key, const QString &text)
{
    return QStringLiteral("<a class=\"btn btn-default\" href=\"tavi://%1\">%2</a>")
        .arg(key.toHtmlEscaped(), text.toHtmlEscaped());
}

void writeIndentedLine(QTextStream &stream, int level, const QString &text)
{
    // A negative level counts as 0; level 3 gives six blanks.
    stream << QString(2 * std::max(level, 0), QLatin1Char(' ')) << text << '\n';
}
