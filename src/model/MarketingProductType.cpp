// Marketing categories: their title, groups and fixed sort numbers.
#include "model/MarketingProductType.h"

#include "model/ProductGroup.h"
#include "util/LocalisationUtilities.h"

#include <QHash>

#include <algorithm>

// Fixes the title and the group order once, at construction: the title is translated from the
// name, and the group list is a copy sorted here. A sort number that changes later does not
// reorder it.
MarketingProductType::MarketingProductType(const QString &name, const QList<ProductGroup *> &groups)
    : mName(name), mTitle(LocalisationUtilities::instance()->translatedProductText(name)),
      mProductGroups(groups)
{
    // Groups with equal sort numbers keep the order they were passed in. The comparison
    // dereferences the pointers, so the list must hold no null.
    std::stable_sort(
        mProductGroups.begin(), mProductGroups.end(),
        [](const ProductGroup *a, const ProductGroup *b) { return a->sortNumber() < b->sortNumber(); });
}

MarketingProductType::~MarketingProductType() = default;

QString MarketingProductType::name() const
{
    return mName;
}

QString MarketingProductType::title() const
{
    return mTitle;
}

QList<ProductGroup *> MarketingProductType::productGroups() const
{
    return mProductGroups;
}

double MarketingProductType::sortNumber() const
{
    // Looked up by the untranslated name, case-sensitively: "cards" gives 4, "Cards" gives 0,
    // which is below every listed category.
    static const QHash<QString, double> table = {
        {QStringLiteral("books"), 1},        {QStringLiteral("calendars"), 2},
        {QStringLiteral("wallpictures"), 3}, {QStringLiteral("cards"), 4},
        {QStringLiteral("photos"), 5},       {QStringLiteral("gifts"), 6},
        {QStringLiteral("projects"), 7},
    };
    return table.value(mName, 0.0);
}
