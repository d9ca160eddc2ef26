// Product lines: their texts, their fixed sort numbers and the questions on their names.
#include "model/ProductGroup.h"

#include "core/ApplicationFolders.h"
#include "model/MarketingProductType.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "util/LocalisationUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <algorithm>

namespace {

// The numbers restart with each block below, so they order groups only within one kind of goods:
// "premium" and "photoCard" are both 1. The table is built on the first call and shared
// afterwards. Names are matched in exact letter case.
const QHash<QString, double> &groupSortNumbers()
{
    // The values are doubles so that a group can be placed between two others without renumbering:
    // "cube_flat" at 2.5 stands between "flatbook" at 2 and "signature_flat" at 3.
    static const QHash<QString, double> table = {
        // books
        {QStringLiteral("premium"), 1},
        {QStringLiteral("flatbook"), 2},
        {QStringLiteral("cube_flat"), 2.5},
        {QStringLiteral("signature_flat"), 3},
        {QStringLiteral("professional"), 4},
        {QStringLiteral("flatbookplus"), 5},
        {QStringLiteral("realphoto"), 6},
        {QStringLiteral("realphotoplus"), 7},
        {QStringLiteral("softcover"), 8},
        {QStringLiteral("booklet"), 9},
        {QStringLiteral("wired"), 10},
        // calendars
        {QStringLiteral("adventcalendar-elegant"), 4},
        {QStringLiteral("adventcalendar"), 5},
        {QStringLiteral("adventcalendar-winterwonderland"), 6},
        {QStringLiteral("adventcalendar-snowrabbit"), 7},
        {QStringLiteral("stylecalendar"), 8},
        {QStringLiteral("calendar"), 10},
        {QStringLiteral("deskcalendar"), 11},
        {QStringLiteral("deskcalendar-walnut"), 12},
        {QStringLiteral("monthlyplannercalendar"), 14},
        {QStringLiteral("familyplannercalendar"), 15},
        {QStringLiteral("realphotocalendar"), 17},
        {QStringLiteral("deskcalendar-refill"), 18},
        {QStringLiteral("stylecalendar-refill"), 19},
        // cards
        {QStringLiteral("photoCard"), 1},
        {QStringLiteral("cardFolded"), 2},
        // wall pictures
        {QStringLiteral("acryl"), 1},
        {QStringLiteral("aludibond"), 2},
        {QStringLiteral("gallery"), 3},
        {QStringLiteral("forex"), 4},
        {QStringLiteral("canvas"), 5},
        {QStringLiteral("poster"), 6},
        {QStringLiteral("flyer"), 11},
        {QStringLiteral("foldflyer"), 12},
        // gifts
        {QStringLiteral("puzzle"), 1},
        {QStringLiteral("cup"), 2},
        {QStringLiteral("smartphonecase"), 3},
        {QStringLiteral("voucher"), 4},
        // photos
        {QStringLiteral("photoprints"), 1},
        {QStringLiteral("photoprints-wood"), 2},
        {QStringLiteral("photoprints-walnut"), 3},
        {QStringLiteral("photoprints-brass"), 4},
        {QStringLiteral("photostrips"), 5},
    };
    return table;
}

// A group name read from a catalogue or an update that would lead out of the pictures folder.
bool isPlainFolderName(const QString &name)
{
    // Both kinds of slash are refused on every platform, and two dots are refused anywhere, so
    // "a..b" fails as well as "../a". An empty name passes.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

void registerProductGroupPointer()
{
    qRegisterMetaType<ProductGroup *>("ProductGroup*");
}

} // namespace

// Qt calls the function when the application object is constructed, so the type name
// "ProductGroup*" is known to the meta-type system from then on.
Q_COREAPP_STARTUP_FUNCTION(registerProductGroupPointer)

ProductGroup::ProductGroup(const QString &name, const QList<Product *> &products)
    : mName(name), mTitle(LocalisationUtilities::instance()->translatedProductText(name)),
      mDescription(
          LocalisationUtilities::instance()->translatedProductText(QStringLiteral("%1_desc").arg(name))),
      mProducts(products)
{
    // Equal sort numbers keep the order in which the caller passed the products. The comparison
    // dereferences its arguments, so the list must not hold null pointers.
    std::stable_sort(mProducts.begin(), mProducts.end(),
                     [](const Product *a, const Product *b) { return a->sortNumber() < b->sortNumber(); });
}

ProductGroup::~ProductGroup() = default;

QString ProductGroup::name() const
{
    return mName;
}

// The title was translated once, in the constructor; this getter does not translate again.
QString ProductGroup::title() const
{
    return mTitle;
}

// Also translated in the constructor, from the group name with "_desc" appended: "premium" looks
// up "premium_desc".
QString ProductGroup::description() const
{
    return mDescription;
}

QList<Product *> ProductGroup::products() const
{
    return mProducts;
}

// A name outside the table sorts ahead of every listed group, because the smallest number in the
// table is 1.
double ProductGroup::sortNumber() const
{
    return groupSortNumbers().value(mName, 0.0);
}

bool ProductGroup::allProductsDisabled() const
{
    // ProductManager::buildGroups relies on the true answer for an empty list: it skips such a
    // group before it asks for the first product.
    return std::all_of(mProducts.cbegin(), mProducts.cend(),
                       [](const Product *product) { return product->productDisabled(); });
}

bool ProductGroup::hasDetailView() const
{
    // The name becomes part of a path, so it is tested before the path is built.
    if (!isPlainFolderName(mName))
        return false;
    // The folder is looked up on each call, so the answer follows changes on disk. A folder
    // without pictures counts too.
    return QDir(productImagesDirectory(mName)).exists();
}

bool ProductGroup::isProfessionalGroup() const
{
    return mName == QLatin1String("professional") || mName == QLatin1String("realphotoplus") ||
           mName == QLatin1String("flatbookplus");
}

QUrl ProductGroup::infoUrl() const
{
    return QUrl();
}

// "photostrips" is not among these names; callers that mean strips as well ask
// Product::isPhotoStrip in addition, as Product::isFlatSheetProduct does.
bool ProductGroup::isPhotoPrintGroup(const QString &groupName)
{
    return groupName == QLatin1String("photoprints") || groupName == QLatin1String("photoprints-wood") ||
           groupName == QLatin1String("photoprints-brass") ||
           groupName == QLatin1String("photoprints-walnut");
}

// These are the same four names as the gifts block of the sort table; a gift added there needs a
// decision here.
bool ProductGroup::isExternalLinkGroup(const QString &groupName)
{
    return groupName == QLatin1String("puzzle") || groupName == QLatin1String("smartphonecase") ||
           groupName == QLatin1String("voucher") || groupName == QLatin1String("cup");
}

// Groups are compared by name, not by address. The answer depends on the marketing types that
// ProductManager::buildGroups made last, so it is empty while none have been built.
QString ProductGroup::marketingType() const
{
    const QList<MarketingProductType *> types = ProductManager::instance()->marketingTypes();
    for (const MarketingProductType *type : types) {
        const QList<ProductGroup *> groups = type->productGroups();
        for (const ProductGroup *group : groups) {
            if (group->name() == mName)
                return type->name();
        }
    }
    return QString();
}
