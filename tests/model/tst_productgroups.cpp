// Product groups and marketing types: the fixed sort tables, the name rules, the texts and the
// detail-view folders.
#include "TestMain.h"

#include "core/ApplicationFolders.h"
#include "core/Storable.h"
#include "model/MarketingProductType.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Builds a product the way the program reads one, from XML. The sort number also goes into the id,
// as arg() replaces both places marked %1: 1002.5 gives the id "p1002.5". The caller owns the
// product, while groups receive plain pointers, so it must outlive any group that uses it.
std::unique_ptr<Product> makeProduct(double sort, bool disabled)
{
    const QString xml =
        QStringLiteral(R"(<product id="p%1" productgroup="g" marketingType="books" type="book" sort="%1">)"
                       R"(<productDisabled>%2</productDisabled></product>)")
            .arg(sort)
            .arg(disabled ? 1 : 0);
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("test"));
}

// Lets lists of groups be compared by name, so a failed comparison prints names instead of
// addresses.
QStringList names(const QList<ProductGroup *> &groups)
{
    QStringList list;
    for (const ProductGroup *group : groups)
        list << group->name();
    return list;
}

} // namespace

class TestProductGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void groupSortNumbers_data();
    void groupSortNumbers();
    void marketingSortNumbers_data();
    void marketingSortNumbers();
    void groupsSortWithinTheirType_data();
    void groupsSortWithinTheirType();
    void nameRules_data();
    void nameRules();
    void allProductsDisabled();
    void productsSortByNumber();
    void hasDetailView_data();
    void hasDetailView();
    void texts_data();
    void texts();

private:
    // Temporary resource folder, removed together with the test object. hasDetailView() depends on
    // what initTestCase() puts into it.
    QTemporaryDir mProgram;
    QByteArray mPreviousResources;
};

// Sets the variable before the first call to resourcesDirectory(), so that the folders are created
// in the temporary directory. The names chosen here have to agree with the rows of
// hasDetailView_data().
void TestProductGroups::initTestCase()
{
    QVERIFY(mProgram.isValid());
    mPreviousResources = qgetenv("VELMORA_RESOURCES_DIR");
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(mProgram.path()));
    QVERIFY(QDir().mkpath(resourcesDirectory() + "webview_start/assets/product_images/premium"));
    QVERIFY(QDir().mkpath(resourcesDirectory() + "webview_start/assets/product_images/canvas"));
    // A plain file where a folder is expected. Opening it for writing creates it, and its parent
    // folder already exists thanks to the two calls above.
    QFile notAFolder(resourcesDirectory() + "webview_start/assets/product_images/poster");
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
}

void TestProductGroups::cleanupTestCase()
{
    qputenv("VELMORA_RESOURCES_DIR", mPreviousResources);
}

// The numbers order groups within one marketing type and start again for the next: premium, acryl
// and puzzle all have 1. They are of type double so that a group can sit between two others, as
// cube_flat does with 2.5.
void TestProductGroups::groupSortNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("sortNumber");
    const QList<QPair<const char *, double>> rows = {
        {"premium", 1},
        {"flatbook", 2},
        {"cube_flat", 2.5},
        {"signature_flat", 3},
        {"professional", 4},
        {"flatbookplus", 5},
        {"realphoto", 6},
        {"realphotoplus", 7},
        {"softcover", 8},
        {"booklet", 9},
        {"wired", 10},
        {"adventcalendar-elegant", 4},
        {"adventcalendar", 5},
        {"adventcalendar-winterwonderland", 6},
        {"adventcalendar-snowrabbit", 7},
        {"stylecalendar", 8},
        {"calendar", 10},
        {"deskcalendar", 11},
        {"deskcalendar-walnut", 12},
        {"monthlyplannercalendar", 14},
        {"familyplannercalendar", 15},
        {"realphotocalendar", 17},
        {"deskcalendar-refill", 18},
        {"stylecalendar-refill", 19},
        {"photoCard", 1},
        {"cardFolded", 2},
        {"acryl", 1},
        {"aludibond", 2},
        {"gallery", 3},
        {"forex", 4},
        {"canvas", 5},
        {"poster", 6},
        {"flyer", 11},
        {"foldflyer", 12},
        {"puzzle", 1},
        {"cup", 2},
        {"smartphonecase", 3},
        {"voucher", 4},
        {"photoprints", 1},
        {"photoprints-wood", 2},
        {"photoprints-walnut", 3},
        {"photoprints-brass", 4},
        {"photostrips", 5},
        {"mousepad", 0},
        {"Premium", 0},
        {"photocard", 0},
        {"", 0},
    };
    // 43 listed names plus the four rows at the end that expect 0. Those show that an unlisted
    // name, a different letter case and an empty name all count as unknown.
    QCOMPARE(rows.size(), 43 + 4);
    for (const auto &row : rows)
        QTest::addRow("%s", row.first) << QString::fromLatin1(row.first) << row.second;
}

void TestProductGroups::groupSortNumbers()
{
    QFETCH(QString, name);
    QFETCH(double, sortNumber);
    // The product list is empty, so the number can come from the name alone.
    QCOMPARE(ProductGroup(name, {}).sortNumber(), sortNumber);
}

// Works like the group table: matching is exact, so "Books" gets 0 just as the unlisted "shop"
// does.
void TestProductGroups::marketingSortNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("sortNumber");
    QTest::newRow("books") << "books" << 1.0;
    QTest::newRow("calendars") << "calendars" << 2.0;
    QTest::newRow("wallpictures") << "wallpictures" << 3.0;
    QTest::newRow("cards") << "cards" << 4.0;
    QTest::newRow("photos") << "photos" << 5.0;
    QTest::newRow("gifts") << "gifts" << 6.0;
    QTest::newRow("projects") << "projects" << 7.0;
    QTest::newRow("shop") << "shop" << 0.0;
    QTest::newRow("Books") << "Books" << 0.0;
}

void TestProductGroups::marketingSortNumbers()
{
    QFETCH(QString, name);
    QFETCH(double, sortNumber);
    QCOMPARE(MarketingProductType(name, {}).sortNumber(), sortNumber);
}

// Each list is both the set of groups to create and the order expected back. The sort numbers
// within a row must differ, since groups with equal numbers could come out in either order after
// shuffling.
void TestProductGroups::groupsSortWithinTheirType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("books") << "books"
                           << QStringList{"premium",      "flatbook",     "cube_flat", "signature_flat",
                                          "professional", "flatbookplus", "realphoto", "realphotoplus",
                                          "softcover",    "booklet",      "wired"};
    QTest::newRow("calendars") << "calendars"
                               << QStringList{"adventcalendar-elegant",
                                              "adventcalendar",
                                              "adventcalendar-winterwonderland",
                                              "adventcalendar-snowrabbit",
                                              "stylecalendar",
                                              "calendar",
                                              "deskcalendar",
                                              "deskcalendar-walnut",
                                              "monthlyplannercalendar",
                                              "familyplannercalendar",
                                              "realphotocalendar",
                                              "deskcalendar-refill",
                                              "stylecalendar-refill"};
    // An unlisted group has number 0 and therefore comes before premium with 1, not at the end.
    QTest::newRow("unlisted name first")
        << "books" << QStringList{"mousepad", "premium", "flatbook", "wired"};
}

void TestProductGroups::groupsSortWithinTheirType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, order);
    // Owns the groups for all five rounds. The marketing type gets plain pointers and is destroyed
    // after each round, so it must not delete them.
    std::vector<std::unique_ptr<ProductGroup>> groups;
    for (const QString &name : order)
        groups.push_back(std::make_unique<ProductGroup>(name, QList<Product *>()));
    // The fixed seed makes a failure repeatable. The generator lives outside the loop, so each
    // round continues its sequence instead of repeating the first shuffle.
    std::mt19937 random(20);
    for (int round = 0; round < 5; ++round) {
        QList<ProductGroup *> shuffled;
        for (const auto &group : groups)
            shuffled << group.get();
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const MarketingProductType marketingType(type, shuffled);
        // Nothing is called between construction and this check, so the marketing type has to
        // deliver its groups sorted without being asked to.
        QCOMPARE(names(marketingType.productGroups()), order);
    }
}

// All three rules compare the whole name with its letter case. "photostrips" is no photo print
// group although it is a photo product, "realphoto" is not professional while "realphotoplus" is,
// and "cups" does not pass for "cup".
void TestProductGroups::nameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("photoPrint");
    QTest::addColumn<bool>("professional");
    QTest::addColumn<bool>("externalLink");
    QTest::newRow("photoprints") << "photoprints" << true << false << false;
    QTest::newRow("photoprints-wood") << "photoprints-wood" << true << false << false;
    QTest::newRow("photoprints-brass") << "photoprints-brass" << true << false << false;
    QTest::newRow("photoprints-walnut") << "photoprints-walnut" << true << false << false;
    QTest::newRow("photostrips") << "photostrips" << false << false << false;
    QTest::newRow("PhotoPrints") << "PhotoPrints" << false << false << false;
    QTest::newRow("professional") << "professional" << false << true << false;
    QTest::newRow("realphotoplus") << "realphotoplus" << false << true << false;
    QTest::newRow("flatbookplus") << "flatbookplus" << false << true << false;
    QTest::newRow("Professional") << "Professional" << false << false << false;
    QTest::newRow("realphoto") << "realphoto" << false << false << false;
    QTest::newRow("puzzle") << "puzzle" << false << false << true;
    QTest::newRow("smartphonecase") << "smartphonecase" << false << false << true;
    QTest::newRow("voucher") << "voucher" << false << false << true;
    QTest::newRow("cup") << "cup" << false << false << true;
    QTest::newRow("Cup") << "Cup" << false << false << false;
    QTest::newRow("cups") << "cups" << false << false << false;
}

void TestProductGroups::nameRules()
{
    QFETCH(QString, name);
    QFETCH(bool, photoPrint);
    QFETCH(bool, professional);
    QFETCH(bool, externalLink);
    QCOMPARE(ProductGroup::isPhotoPrintGroup(name), photoPrint);
    QCOMPARE(ProductGroup(name, {}).isProfessionalGroup(), professional);
    QCOMPARE(ProductGroup::isExternalLinkGroup(name), externalLink);
    // Holds for every row, including the groups that count as external links: being such a group
    // does not give it an address.
    QVERIFY(ProductGroup(name, {}).infoUrl().isEmpty());
}

// The flag asks whether an enabled product is left. One is enough to make it false, and its place
// in the list does not matter.
void TestProductGroups::allProductsDisabled()
{
    const auto enabled = makeProduct(1, false);
    const auto disabled = makeProduct(2, true);
    const auto alsoDisabled = makeProduct(3, true);
    // A group without products counts as fully disabled, so callers need no separate test for an
    // empty group.
    QVERIFY(ProductGroup(QStringLiteral("g"), {}).allProductsDisabled());
    QVERIFY(ProductGroup(QStringLiteral("g"), {disabled.get(), alsoDisabled.get()}).allProductsDisabled());
    QVERIFY(!ProductGroup(QStringLiteral("g"), {disabled.get(), enabled.get()}).allProductsDisabled());
}

// The products are handed over as third, first, second and must come back ordered by their sort
// number. Comparing pointers also proves that the group returns the same objects and not copies.
void TestProductGroups::productsSortByNumber()
{
    const auto third = makeProduct(1003, false);
    const auto first = makeProduct(1001, false);
    const auto second = makeProduct(1002.5, false);
    const ProductGroup group(QStringLiteral("premium"), {third.get(), first.get(), second.get()});
    // The extra parentheses are needed because the preprocessor would otherwise take the commas
    // inside the braces as separators between macro arguments.
    QCOMPARE(group.products(), (QList<Product *>{first.get(), second.get(), third.get()}));
}

void TestProductGroups::hasDetailView_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("detailView");
    QTest::newRow("folder present") << "premium" << true;
    QTest::newRow("second folder") << "canvas" << true;
    QTest::newRow("no folder") << "flatbook" << false;
    QTest::newRow("a file, not a folder") << "poster" << false;
    // Must be false even where the file system ignores letter case and would find the "premium"
    // folder, so asking whether the folder exists is not enough there.
    QTest::newRow("letter case differs") << "Premium" << false;
    // This path leads back to a folder that does exist, yet the answer is no. A group name has to
    // be a plain folder name, so separators and ".." are refused whatever they point to.
    QTest::newRow("leaves the folder") << "../product_images/premium" << false;
    QTest::newRow("leaves the folder, backslash") << "..\\product_images\\premium" << false;
    QTest::newRow("climbs out") << ".." << false;
}

void TestProductGroups::hasDetailView()
{
    QFETCH(QString, name);
    QFETCH(bool, detailView);
    QCOMPARE(ProductGroup(name, {}).hasDetailView(), detailView);
}

// A name without a translation is returned as it is. For "mousepad" the title is the name itself,
// and the description is the looked-up key "mousepad_desc".
void TestProductGroups::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("in the table") << "premium"
                                  << "Photobook Premium"
                                  << "Photobook Premium description";
    QTest::newRow("outside the table") << "mousepad"
                                       << "mousepad"
                                       << "mousepad_desc";
}

void TestProductGroups::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, description);
    const ProductGroup group(name, {});
    QCOMPARE(group.title(), title);
    QCOMPARE(group.description(), description);
    // The table gives the expected words, while this and the next check tie the group to the
    // shared lookup: the name for the title, the name plus "_desc" for the description.
    QCOMPARE(group.title(), LocalisationUtilities::instance()->translatedProductText(name));
    QCOMPARE(group.description(), LocalisationUtilities::instance()->translatedProductText(name + "_desc"));
    // A marketing type takes its title from the same texts, so the same name gives the same title
    // in both classes.
    QCOMPARE(MarketingProductType(name, {}).title(), title);
}

VELMORA_TEST_MAIN(TestProductGroups)
#include "tst_productgroups.moc"
