// Theme-pack manager: the master theme pack's template projects.
#include "util/ThemePackManager.h"

namespace {

ThemePackManager::MasterProjectLookup &testLookup()
{
    static ThemePackManager::MasterProjectLookup lookup;
    return lookup;
}

} // namespace

ThemePackManager *ThemePackManager::instance()
{
    static ThemePackManager *manager = new ThemePackManager;
    return manager;
}

Project *ThemePackManager::masterProjectForProduct(const Product *product) const
{
    if (const MasterProjectLookup &lookup = testLookup())
        return lookup(product);
    if (!product || !mMasterThemePack)
        return nullptr;
    // The projects of a theme pack are read with the theme-pack documents.
    return nullptr;
}

void ThemePackManager::setMasterProjectLookupForTesting(MasterProjectLookup lookup)
{
    testLookup() = std::move(lookup);
}
