// The shipped catalogue: every file loads cleanly and gives a usable product, the data set covers
// the groups, kinds and options the program distinguishes, the pictures the options name exist,
// and the generator reproduces the committed files.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "model/AttributeValueKey.h"
#include "model/MarketingProductType.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "model/Sheet.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

using velmora::test::LogCapture;

namespace {

using Kind = Product::ProductType;

// The group names by the marketing type of their family.
const QHash<QString, QString> &groupFamilies()
{
    // Built once, on the first call, by turning the rows (family, then its groups) round into a
    // table from group to family. The rows hold 11 + 13 + 2 + 6 + 4 + 5 = 41 groups, the number
    // groupsAndMarketingTypes() expects, so a new group has to be entered here and counted there.
    static const QHash<QString, QString> families = [] {
        QHash<QString, QString> table;
        const QList<QPair<QString, QStringList>> rows = {
            {"books",
             {"premium", "flatbook", "cube_flat", "signature_flat", "professional", "flatbookplus",
              "realphoto", "realphotoplus", "softcover", "booklet", "wired"}},
            {"calendars",
             {"adventcalendar-elegant", "adventcalendar", "adventcalendar-winterwonderland",
              "adventcalendar-snowrabbit", "stylecalendar", "calendar", "deskcalendar", "deskcalendar-walnut",
              "monthlyplannercalendar", "familyplannercalendar", "realphotocalendar", "deskcalendar-refill",
              "stylecalendar-refill"}},
            {"cards", {"photoCard", "cardFolded"}},
            {"wallpictures", {"acryl", "aludibond", "gallery", "forex", "canvas", "poster"}},
            {"gifts", {"puzzle", "cup", "smartphonecase", "voucher"}},
            {"photos",
             {"photoprints", "photoprints-wood", "photoprints-walnut", "photoprints-brass", "photostrips"}},
        };
        for (const auto &row : rows) {
            for (const QString &group : row.second)
                table.insert(group, row.first);
        }
        return table;
    }();
    return families;
}

// Product kinds, as integers, that must have one cover sheet, report a separate cover and have a
// base spine width above zero. everyFile() checks all three against this list.
const QList<int> kCoverBookKinds{1, 2, 3, 7, 10, 18, 19, 27, 28};
// These kinds also need one cover sheet, but everyFile() expects them to report no separate cover
// and no spine width.
const QList<int> kCalendarCoverKinds{5, 20, 26, 29, 30, 32};

// Gives the root element of an XML file or resource, or a null element when the file can't be
// opened or parsed. A null element has an empty tag name, so everyFile() stops at its first
// comparison for such a file.
QDomElement documentElementOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QDomElement();
    QDomDocument document;
    if (!Storable::parseDocument(file.readAll(), &document))
        return QDomElement();
    return document.documentElement();
}

// The children of "attributes", one per option value: the tag name is the option and the "id"
// attribute the value. Several children may therefore share a tag.
QList<QDomElement> options(const QDomElement &root)
{
    return Storable::childElements(root.firstChildElement("attributes"));
}

// Names of the plain files in a folder, sorted, so that two folders compare equal whatever order
// the file system lists them in. Subfolders are left out.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Reads without text conversion, so line endings count in the comparison too. A file that can't be
// opened gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paths that are valid both below the source tree's resources folder and below the generator's
// output folder. Files outside these folders are not compared by generatorWritesTheSameBytes().
const QStringList kGeneratedFolders{"builtin/products", "Resources/materialCovers",
                                    "Resources/adventCalendarStyles"};

} // namespace

// The slots share the one ProductManager instance that initTestCase() fills, and they only read
// from it. Where a check needs the file as written, the slot parses the XML again beside the
// loaded product.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Language and resource folder are set before the manager is first asked for, so that loading
    // already sees them.
    void initTestCase()
    {
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
        // Textures are looked up in the build folder; pictures() later expects each texture path
        // to begin with that folder followed by "/Resources/".
        qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
        // The capture has to start before loading, because loadingLogsNoFault() judges what was
        // logged on the way.
        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        manager->loadProducts();
        manager->buildGroups();
        // The capture ends with this function, so its lines are copied for the later slot.
        m_loadLog = log.texts();
        // A lower bound: 41 groups are expected and each needs at least one product.
        QVERIFY(manager->products().size() >= 41);
    }

    // Searches the lines kept from loading for the messages that tell of a bad option, an unmapped
    // value or a product that could not be made.
    void loadingLogsNoFault()
    {
        for (const QString &line : std::as_const(m_loadLog)) {
            QVERIFY2(!line.contains("Product XML-Attribute is missing"), qPrintable(line));
            QVERIFY2(!line.contains("could not be mapped"), qPrintable(line));
            QVERIFY2(!line.contains("CHECK"), qPrintable(line));
            QVERIFY2(!line.contains("error creating product"), qPrintable(line));
        }
        // A file that gave no product need not have logged one of the messages above; comparing
        // the number of products with the number of files finds it as well.
        QCOMPARE(ProductManager::instance()->products().size(),
                 QDir(":/products").entryList(QDir::Files).size());
    }

    // One row per catalogue file, tagged with the file name, so that a failure names the file and
    // a single file can be run alone.
    void everyFile_data()
    {
        QTest::addColumn<QString>("fileName");
        for (const QString &name : QDir(":/products").entryList({"*.xml"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }

    // Looks at one file from two sides: the raw XML, for what must be written in it, and the
    // product the manager holds under the same id, for what the program made of it.
    void everyFile()
    {
        QFETCH(QString, fileName);
        const QDomElement root = documentElementOf(":/products/" + fileName);
        QCOMPARE(root.tagName(), QString("product"));
        Product *product = ProductManager::instance()->product(root.attribute("id"));
        QVERIFY(product);
        // Kept as an integer because the lists of kinds above hold integers.
        const int kind = int(product->productType());

        // the file's name and the texts
        QCOMPARE(fileName,
                 QStringLiteral("%1_%2_").arg(root.attribute("sort"),
                                              product->group().left(1).toUpper() + product->group().mid(1)) +
                     fileName.section('_', 2 + product->group().count('_')));
        // The name is built from the XML's own sort number and group, and only the tail is free.
        // For "1001_Premium_Panorama.xml" the sort is 1001, the group "premium" gets a capital,
        // and the rest starts at section 2. A group such as "cube_flat" has an underscore of its
        // own, so there the rest starts at section 3.
        QCOMPARE(double(fileName.section('_', 0, 0).toInt()), product->sortNumber());
        // Each text must be present and not empty in all three languages.
        for (const char *element : {"title", "description"}) {
            for (const char *language : {"de", "en", "fr"})
                QVERIFY2(!root.firstChildElement(element).firstChildElement(language).text().isEmpty(),
                         qPrintable(QStringLiteral("%1 %2").arg(element, language)));
        }
        // These elements must exist, but may be empty: isNull() asks for presence, not for
        // content. The ones that need a value are checked separately below.
        for (const char *element : {"minImageResolution", "useTemplate", "useAutoFill", "keepSheetOrder",
                                    "productDisabled", "themePackKey", "externProductCode", "attributes"})
            QVERIFY2(!root.firstChildElement(element).isNull(), element);
        QCOMPARE(root.firstChildElement("productDisabled").text(), QString("0"));
        QVERIFY(!product->themePackKey().isEmpty());
        QVERIFY(!product->externProductCode().isEmpty());
        QVERIFY(product->minImageResolution() > 0);

        // prices in both currencies
        for (const Price &price : {product->basePrice(), product->taxValue()}) {
            // The tax value must carry both currencies just as the base price does.
            QVERIFY(price.amounts().contains("CHF"));
            QVERIFY(price.amounts().contains("EUR"));
        }
        QVERIFY(root.firstChildElement("price").firstChildElement("scaleprice").isNull());

        // sheets: one page sheet, a grid on each, a cover where the kind has one
        int pageSheets = 0, coverSheets = 0;
        // Counted from the XML, because the sheets created further down depend on the page count.
        const QList<QDomElement> sheets = Storable::childElements(root.firstChildElement("sheets"));
        for (const QDomElement &sheet : sheets) {
            QVERIFY(!sheet.firstChildElement("magneticGrid").isNull());
            QVERIFY(sheet.firstChildElement("shapeId").isNull());
            if (sheet.attribute("type") == "page")
                ++pageSheets;
            else if (sheet.attribute("type") == "cover")
                ++coverSheets;
        }
        QCOMPARE(pageSheets, 1);
        // The condition joins both lists of kinds before choosing 1 or 0, so a book cover and a
        // calendar cover each count as one.
        QCOMPARE(coverSheets, kCoverBookKinds.contains(kind) || kCalendarCoverKinds.contains(kind) ? 1 : 0);
        // Calendar covers drop out here: they have a cover sheet but are not separate covers, and
        // the next line allows them no spine.
        QCOMPARE(product->hasSeparateCover(), kCoverBookKinds.contains(kind));
        QCOMPARE(product->baseSpineWidth() > 0, kCoverBookKinds.contains(kind));
        // A price per step makes sense only where the number of pages can change. Gifts are
        // excluded even when their sheet count is not marked as fixed.
        const bool countsPages = !product->hasFixedSheetCount() && kind != int(Kind::Gift);
        QCOMPARE(product->stepPrice().isValid(), countsPages);
        if (countsPages)
            QVERIFY(product->stepPrice().amounts().size() == 2);

        // order quantity: one hidden value
        const QList<AttributeValue> quantities = product->attributeValues(ProductAttribute::orderQuantity);
        QCOMPARE(quantities.size(), 1);
        QCOMPARE(quantities.constFirst().value(AttributeValueKeys::hidden).toString(), QString("1"));
        QCOMPARE(product->orderQuantity().min, 1);
        QCOMPARE(product->orderQuantity().step, 1);
        QCOMPARE(product->orderQuantity().max, -1);

        // the product is usable
        const QList<Sheet *> created = product->createSheets(product->pageCountDefault());
        // Gifts create no sheets at all; any other kind must create at least one.
        QCOMPARE(created.isEmpty(), kind == int(Kind::Gift));
        // createSheets() hands the sheets to the caller, and no project takes them over here.
        qDeleteAll(created);
        if (!product->hasFixedSheetCount())
            QVERIFY(product->isValidPageCount(product->pageCountDefault(), false));
        // The price of one copy at the default page count must come out above zero in both
        // currencies.
        const Price price = product->price(product->pageCountDefault(), 1);
        QVERIFY(price.amounts().value("CHF") > 0);
        QVERIFY(price.amounts().value("EUR") > 0);

        // every value of a visible option, the group and its description have catalogue texts
        LogCapture log;
        // The returned texts are ignored. A missing translation shows itself in the log, in a line
        // that contains "mProductTranslations", which is checked after the loop.
        for (ProductAttributeKey key : product->visibleAttributeKeys()) {
            for (const AttributeValue &value : product->attributeValues(key))
                LocalisationUtilities::instance()->translatedProductText(value.id());
        }
        // A group needs two texts: its name, such as "premium", and its description under
        // "premium_desc".
        LocalisationUtilities::instance()->translatedProductText(product->group());
        LocalisationUtilities::instance()->translatedProductText(product->group() + "_desc");
        QVERIFY2(!log.contains("mProductTranslations"), qPrintable(log.texts().join('\n')));

        // loading this file alone logs nothing either
        LogCapture alone;
        // Built again from the same element, so that any message belongs to this file and not to
        // another one loaded beside it. Here every logged line counts as a failure, not just
        // certain messages.
        Product again(root, QFileInfo(fileName).baseName());
        QVERIFY2(alone.texts().isEmpty(), qPrintable(alone.texts().join('\n')));
    }

    // Compares the groups the manager built with the table at the top, in both directions.
    void groupsAndMarketingTypes()
    {
        ProductManager *manager = ProductManager::instance();
        QSet<QString> groups;
        for (ProductGroup *group : manager->productGroups()) {
            groups.insert(group->name());
            QVERIFY2(groupFamilies().contains(group->name()), qPrintable(group->name()));
            QCOMPARE(group->marketingType(), groupFamilies().value(group->name()));
        }
        // Each name was found in the table, and the table has 41 entries, so 41 distinct names
        // mean that no group of the table is absent.
        QCOMPARE(groups.size(), 41);
        QVERIFY(!groups.contains("flyer"));
        QVERIFY(!groups.contains("foldflyer"));

        QStringList types;
        for (MarketingProductType *type : manager->marketingTypes())
            types.append(type->name());
        // A list is compared, not a set, so the order of the marketing types counts as well.
        QCOMPARE(types, QStringList({"books", "calendars", "wallpictures", "cards", "photos", "gifts"}));

        int premium = 0;
        for (Product *product : manager->products())
            premium += product->group() == "premium" ? 1 : 0;
        QVERIFY(premium >= 3);
    }

    // Collects the kinds of the loaded products and checks that groups recognised by their name
    // have the kind that belongs to them.
    void kinds()
    {
        QSet<int> kinds;
        QSet<QString> typeTexts;
        for (Product *product : ProductManager::instance()->products()) {
            kinds.insert(int(product->productType()));
            const QString group = product->group();
            const Kind kind = product->productType();
            if (ProductGroup::isExternalLinkGroup(group))
                QCOMPARE(kind, Kind::Gift);
            if (ProductGroup::isPhotoPrintGroup(group))
                QCOMPARE(kind, Kind::PhotoPrint);
            // The prefix also takes in the variants, such as "deskcalendar-walnut" and
            // "deskcalendar-refill".
            if (group.startsWith("deskcalendar"))
                QCOMPARE(kind, Kind::DeskCalendar);
            if (group.startsWith("adventcalendar"))
                QCOMPARE(kind, Kind::AdventCalendar);
            if (group.startsWith("stylecalendar"))
                QCOMPARE(kind, Kind::StyleCalendar);
        }
        QSet<int> expected;
        // Kinds 1 to 32 without 15, 16 and 24, which makes 29. The sets must be equal, so a kind
        // without a product fails just as an unexpected kind does.
        for (int kind = 1; kind <= 32; ++kind) {
            if (kind != 15 && kind != 16 && kind != 24)
                expected.insert(kind);
        }
        QCOMPARE(kinds, expected);

        // Read from the XML, because the loaded product gives its kind only as an enum value and
        // not the text it was written with.
        for (const QString &name : QDir(":/products").entryList({"*.xml"}, QDir::Files))
            typeTexts.insert(documentElementOf(":/products/" + name).attribute("type"));
        QVERIFY(typeTexts.contains("photoCard"));
        QVERIFY(typeTexts.contains("cardFolded"));
    }

    // The product the worked examples use.
    void panorama()
    {
        ProductManager *manager = ProductManager::instance();
        Product *product = manager->product("Panorama");
        QVERIFY(product);
        QCOMPARE(product->productId(), QString("Panorama"));
        QCOMPARE(product->fileBaseName(), QString("1001_Premium_Panorama"));
        QCOMPARE(product->group(), QString("premium"));
        QCOMPARE(product->themePackKey(), QString("PAN"));
        QCOMPARE(product->externProductCode(), QString("HC.KB.S.Q"));
        QCOMPARE(product->sortNumber(), 1001.0);
        QCOMPARE(product->productType(), Kind::Book);
        QCOMPARE(product->pageSize(), QSizeF(211, 156));
        // The crop box lies 3 inside the page on each side: 211 - 6 = 205 and 156 - 6 = 150.
        QCOMPARE(product->pageCropBox(), QRectF(3, 3, 205, 150));
        QCOMPARE(product->pageCountMin(), 16);
        QCOMPARE(product->pageCountStep(), 2);
        QCOMPARE(product->stepPrice().amounts().value("EUR"), 10.25);
        // Comparing the whole table also rules out a third currency.
        QCOMPARE(product->basePrice().amounts(), (QHash<QString, double>{{"CHF", 29.90}, {"EUR", 21.90}}));
        QCOMPARE(product->baseSpineWidth(), 5.0);

        // The widths are compared as text and in catalogue order, so "0.21" written as "0.210"
        // would fail. The first one is also the default.
        QStringList widths;
        for (const AttributeValue &paper : product->attributeValues(ProductAttribute::contentPaper))
            widths.append(paper.value(AttributeValueKeys::paperwidth).toString());
        QCOMPARE(widths, QStringList({"0.148", "0.188", "0.21", "0.22"}));
        QCOMPARE(product->defaultAttributeValue(ProductAttribute::contentPaper)
                     .value(AttributeValueKeys::paperwidth)
                     .toString(),
                 QString("0.148"));

        AttributeValue black;
        QVERIFY(product->findAttributeValue(ProductAttribute::endleaf, "black", black));
        QCOMPARE(black.value(AttributeValueKeys::carttag).toString(), QString("black"));
        QCOMPARE(black.value(AttributeValueKeys::cartkey).toString(), QString("endLeaf"));
        QCOMPARE(black.value(AttributeValueKeys::color).toString(), QString("#000000"));
        // One string holds the amounts for both currencies, each as amount@currency, parted by a
        // semicolon.
        QCOMPARE(black.value(AttributeValueKeys::priceaddperproduct).toString(),
                 QString("2.00@CHF;1.45@EUR"));

        // Kinds of the other products with the same theme pack key. A flat book and a real photo
        // book must be among them, and the flat book must lead back to this product as its base.
        QStringList sharing;
        for (Product *other : manager->products()) {
            if (other != product && other->themePackKey() == "PAN")
                sharing.append(QString::number(int(other->productType())));
        }
        QVERIFY(sharing.contains(QString::number(int(Kind::FlatBook))));
        QVERIFY(sharing.contains(QString::number(int(Kind::RealPhoto))));
        QCOMPARE(manager->themePackBaseProduct(manager->product("Flatbook_Panorama")), product);

        for (const char *id :
             {"Calendar_42x21_Landscape", "Calendar_A2_Landscape", "Family_Planner_Calendar_A3_Portrait"})
            QVERIFY2(manager->product(id), id);
    }

    // Walks through the options of all files once and collects what occurs in sets and flags. The
    // coverage checks follow after the loop, since no single product has everything.
    void options()
    {
        // Each of these must occur in at least one file. A tag that is not listed here is not
        // rejected.
        const QStringList allTags{"size",
                                  "endleaf",
                                  "coating",
                                  "coverMaterial",
                                  "embossingColor",
                                  "embossingFont",
                                  "contentPaper",
                                  "coverPaper",
                                  "framethickness",
                                  "binding",
                                  "embossingBox",
                                  "orderQuantity",
                                  "orientation",
                                  "calendarStyle",
                                  "acrylSuspension",
                                  "barcode",
                                  "backside",
                                  "giftBox",
                                  "sharedProject",
                                  "eBook",
                                  "serverImageEnhancement",
                                  "brassCount",
                                  "adventCalendarStyle",
                                  "envelopes"};
        // Used twice: for the class name written beside each style id, and after the loop for the
        // complete set of ids. An id unknown here looks up as an empty class name, and the
        // comparison of the sets rejects it in any case.
        const QHash<QString, QString> styleClasses{{"none", "CalendarStyleNone"},
                                                   {"bottomShort", "CalendarStyleBottomShort"},
                                                   {"bottomBig", "CalendarStyleBottomBig"},
                                                   {"rightList", "CalendarStyleRightList"},
                                                   {"leftList", "CalendarStyleLeftList"},
                                                   {"desk", "CalendarStyleDesk"},
                                                   {"family", "CalendarStyleFamilyPlanner"},
                                                   {"monthly", "CalendarStyleMonthlyPlanner"}};
        QSet<QString> tags, ids, styles, checkBoxes, textures;
        QSet<QString> fonts;
        // frameWidths starts true, because a single frame without a width must turn it false. The
        // others start false and need just one hit.
        bool halfTransparent = false, frameWidths = true, bookPageAddOn = false, cardProductAddOn = false;

        for (const QString &name : QDir(":/products").entryList({"*.xml"}, QDir::Files)) {
            const QDomElement root = documentElementOf(":/products/" + name);
            const Product product(root, name);
            bool hasNoneStyle = false;
            // The leading :: picks the helper at the top; inside the class the name means this
            // test slot.
            for (const QDomElement &option : ::options(root)) {
                const QString tag = option.tagName();
                const QString id = option.attribute("id");
                tags.insert(tag);
                ids.insert(tag + ":" + id);
                if (tag == "calendarStyle") {
                    QCOMPARE(option.attribute("className"), styleClasses.value(id));
                    styles.insert(id);
                    hasNoneStyle |= id == "none";
                }
                if (tag == "embossingFont")
                    fonts.insert(
                        QStringLiteral("%1 %2 %3")
                            .arg(id, option.attribute("fontFamily"), option.attribute("pointSizeDisplay")));
                // Written as #AARRGGBB: white with an alpha of 7F, 127 of 255.
                if (option.attribute("color") == "#7FFFFFFF")
                    halfTransparent = true;
                if (tag == "framethickness")
                    frameWidths &= option.hasAttribute("framewidth");
                if (option.attribute("ischeckboxattribute") == "1")
                    checkBoxes.insert(tag);
                if (option.hasAttribute("texture"))
                    textures.insert(tag + ":" + id + ":" + option.attribute("texture"));
                if (tag == "contentPaper" && option.hasAttribute("priceaddperpage") &&
                    root.attribute("marketingType") == "books")
                    bookPageAddOn = true;
                if (option.hasAttribute("priceaddperproduct") && root.attribute("marketingType") == "cards")
                    cardProductAddOn = true;
            }
            // Works both ways: a calendar must offer the style "none", and any other product must
            // not.
            QCOMPARE(hasNoneStyle, product.isCalendar());
        }
        for (const QString &tag : allTags)
            QVERIFY2(tags.contains(tag), qPrintable(tag));
        QCOMPARE(styles, QSet<QString>(styleClasses.keyBegin(), styleClasses.keyEnd()));
        QCOMPARE(fonts,
                 QSet<QString>({"DI/16 Times 16", "DI/28 Times 28", "GR/16 Arial 16", "GR/28 Arial 28"}));
        for (const char *id :
             {"coating:matt", "coating:elustre", "barcode:no-barcode", "barcode:no-card-barcode",
              "barcode:no-cube-barcode", "serverImageEnhancement:serverImageEnhancement-true"})
            QVERIFY2(ids.contains(id), id);
        QVERIFY(textures.contains("coverMaterial:silk-red:silk"));
        // The id between prefix and suffix is left open, so any advent style with this texture
        // will do.
        QVERIFY(std::any_of(textures.cbegin(), textures.cend(), [](const QString &texture) {
            return texture.startsWith("adventCalendarStyle:") && texture.endsWith(":adventcalstyle_05");
        }));
        // Equality, not containment: no other option may be marked as a check box.
        QCOMPARE(checkBoxes, QSet<QString>({"giftBox", "eBook", "sharedProject"}));
        QVERIFY(halfTransparent);
        QVERIFY(frameWidths);
        QVERIFY(bookPageAddOn);
        QVERIFY(cardProductAddOn);
    }

    // The doubles can be compared exactly in a set, because these whole numbers have an exact
    // binary form.
    void textSizes()
    {
        QSet<double> sizes;
        for (Product *product : ProductManager::instance()->products())
            sizes.insert(product->defaultTextPointSize());
        QCOMPARE(sizes, QSet<double>({12, 24, 36, 72}));
    }

    // Every cover material and advent style has its picture beside the program.
    void pictures()
    {
        // Counted so that the test can't pass on an empty loop: both sorts of picture must have
        // been seen at least once.
        int materials = 0, adventStyles = 0;
        for (Product *product : ProductManager::instance()->products()) {
            const QList<AttributeValue> values =
                product->attributeValues(ProductAttribute::coverMaterial) +
                product->attributeValues(ProductAttribute::adventCalendarStyle);
            for (const AttributeValue &value : values) {
                const QString path = value.texturePath();
                // cleanPath() removes a trailing slash or a ".." from the variable, which would
                // otherwise break the comparison of the beginnings.
                QVERIFY2(path.startsWith(QDir::cleanPath(qEnvironmentVariable("VELMORA_BUILD_DIR")) +
                                         "/Resources/"),
                         qPrintable(path));
                // The image is null when the file is absent and also when it can't be decoded, so
                // one check covers both.
                const QImage image(path);
                QVERIFY2(!image.isNull(), qPrintable(path));
                QVERIFY(image.width() <= 64 && image.height() <= 64);
                (value.attributeKey() == ProductAttribute::coverMaterial ? materials : adventStyles) += 1;
            }
        }
        QVERIFY(materials > 0);
        QVERIFY(adventStyles > 0);
    }

    // Runs the generator into a temporary folder and compares names and bytes with the committed
    // files. After a change to the generator or to one of those files, both must be brought into
    // step.
    void generatorWritesTheSameBytes()
    {
        const QString python = QStandardPaths::findExecutable("python3");
        QVERIFY2(!python.isEmpty(), "python3 is needed to run the generator");
        const QString source = qEnvironmentVariable("VELMORA_SOURCE_DIR");
        QTemporaryDir out;
        QProcess process;
        // Merged, so that the generator's error output appears in the failure message below.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(python, {source + "/tools/make_catalogue.py", "--out", out.path()});
        // Waits up to a minute. The result is also false when the process could not be started.
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());

        for (const QString &folder : kGeneratedFolders) {
            const QString committed = source + "/resources/" + folder;
            const QString generated = out.path() + "/" + folder;
            // Names first: this finds files that were added or dropped, which the loop over the
            // committed names alone would not.
            QCOMPARE(filesIn(generated), filesIn(committed));
            for (const QString &name : filesIn(committed))
                QVERIFY2(readAll(generated + "/" + name) == readAll(committed + "/" + name),
                         qPrintable(folder + "/" + name));
        }
        // Ties the resources built into the program to the source folder, so that the files the
        // other slots loaded are, by name, the ones compared here.
        QCOMPARE(filesIn(source + "/resources/builtin/products"),
                 QDir(":/products").entryList(QDir::Files, QDir::Name));
    }

private:
    // Written once by initTestCase() and read by loadingLogsNoFault().
    QStringList m_loadLog;
};

VELMORA_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
