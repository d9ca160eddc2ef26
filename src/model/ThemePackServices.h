// What a project asks of the theme packs: the template project behind a design id, and a sheet
// applier that gives new sheets the layouts of a template. The theme-pack side installs its
// implementation with `setCurrent`; without one there is no template and nothing is laid out.
#pragma once

#include <QString>

#include <memory>

class Project;
class Sheet;

class ThemePackServices
{
public:
    // Lays out sheets of one project from the sheets of a template project (or none). Its
    // operations change the sheets directly; the caller suspends undo around them.
    class SheetApplier
    {
    public:
        virtual ~SheetApplier() = default;
        // Keeps only the template sheets of that style.
        virtual void restrictToStyle(const QString &styleId) = 0;
        // Gives the sheet a template layout without photos.
        virtual void applyDefaultLayout(Sheet *sheet) = 0;
        // Gives the sheet a template layout of its element type and keeps its photos and texts;
        // `styleOnly` takes only the template's backgrounds and frame styles. A sheet without a
        // usable template layout stays as it is (so does every sheet here).
        virtual void changeSheetLayout(Sheet *sheet, bool styleOnly);
    };

    virtual ~ThemePackServices() = default;

    // The template project with that document id in the loaded and the master theme packs; null
    // when there is none.
    virtual Project *projectById(const QString &documentId) const = 0;
    // An applier of the template (may be null) for the project.
    virtual std::unique_ptr<SheetApplier> createSheetApplier(Project *templateProject,
                                                             Project *project) const = 0;

    // The installed implementation, or null; not owned.
    static ThemePackServices *current();
    static void setCurrent(ThemePackServices *services);
};
