// Lays out the sheets of a project with the template sheets of another project (the layouts of a
// theme pack). An applier lives for one operation: its caller makes it, uses it once and deletes
// it. The sheets reach it through `create`, so that tests can put a recording applier in its
// place.
#pragma once

#include <functional>

class ImagePlacementList;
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

private:
    Project *mTemplateProject = nullptr;
    Project *mProject = nullptr;
};
