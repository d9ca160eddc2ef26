// Lays out the sheets of a project with the template sheets of another project (the layouts of a
// theme pack). An applier lives for one operation: its caller makes it, uses it once and deletes
// it. The sheets reach it through `create`, so that tests can put a recording applier in its
// place. So far it places one item's geometry, which the layout previews of right pages use in
// place; no template layout fits yet.
#pragma once

#include <functional>

class ImagePlacementList;
class Item;
class Project;
class Sheet;

class ThemePackSheetApplier
{
public:
    using Factory = std::function<ThemePackSheetApplier *(Project *templateProject, Project *project)>;

    // Neither project is owned.
    ThemePackSheetApplier(Project *templateProject, Project *project);
    virtual ~ThemePackSheetApplier();

    ThemePackSheetApplier(const ThemePackSheetApplier &) = delete;
    ThemePackSheetApplier &operator=(const ThemePackSheetApplier &) = delete;

    // A new applier, owned by the caller: the test factory's when one is set.
    static ThemePackSheetApplier *create(Project *templateProject, Project *project);
    // Replaces the applier that `create` makes; an empty function restores the default.
    static void setFactoryForTesting(Factory factory);

    Project *templateProject() const { return mTemplateProject; }
    Project *project() const { return mProject; }

    // Replaces the frames of one side of the sheet by those of the template layout that fits the
    // placements best and gives the placements to the frames; false, changing nothing, when no
    // layout of the element type fits. The applier takes placements out of the list.
    virtual bool autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &placements);
    // Copies the template sheet's side onto the sheet: background, frames and, with
    // `keepItemStyles` false, the template's styles and stickers; the page colours from the
    // template when `useTemplateColors` is true.
    virtual void applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepItemStyles,
                                    bool useTemplateColors);

    // Gives the target the template item's rotation, position and size; with `mirror` the
    // geometry is mirrored about the sheet's vertical centre line (rotation r becomes 360 - r).
    // A null target is a new copy of the template item, owned by the caller. Returns the target;
    // null without template item or sheet.
    static Item *placeItemGeometry(const Sheet *sheet, bool mirror, Item *templateItem, Item *target);

private:
    Project *mTemplateProject = nullptr;
    Project *mProject = nullptr;
};
