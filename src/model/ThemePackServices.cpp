// The installed theme-pack services.
#include "model/ThemePackServices.h"

namespace {

ThemePackServices *installed = nullptr;

} // namespace

ThemePackServices *ThemePackServices::current()
{
    return installed;
}

void ThemePackServices::setCurrent(ThemePackServices *services)
{
    installed = services;
}

void ThemePackServices::SheetApplier::changeSheetLayout(Sheet *, bool) {}
