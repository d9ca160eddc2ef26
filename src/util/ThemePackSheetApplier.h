// Puts the items of a theme-pack layout onto a sheet. So far it only places one item's geometry,
// which the layout previews of right pages use in place.
#pragma once

class Item;
class Sheet;

class ThemePackSheetApplier
{
public:
    // Gives the target the template item's rotation, position and size; with `mirror` the
    // geometry is mirrored about the sheet's vertical centre line (rotation r becomes 360 - r).
    // A null target is a new copy of the template item, owned by the caller. Returns the target;
    // null without template item or sheet.
    static Item *placeItemGeometry(const Sheet *sheet, bool mirror, Item *templateItem, Item *target);
};
