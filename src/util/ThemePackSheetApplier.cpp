// Theme-pack sheet applier: creation. Ranking and copying template layouts come with the layout
// engine; until then no template layout fits.
#include "util/ThemePackSheetApplier.h"

#include <QDebug>

namespace {

ThemePackSheetApplier::Factory &testFactory()
{
    static ThemePackSheetApplier::Factory factory;
    return factory;
}

} // namespace

ThemePackSheetApplier::ThemePackSheetApplier(Project *templateProject, Project *project)
    : mTemplateProject(templateProject), mProject(project)
{
}

ThemePackSheetApplier::~ThemePackSheetApplier() = default;

ThemePackSheetApplier *ThemePackSheetApplier::create(Project *templateProject, Project *project)
{
    if (const Factory &factory = testFactory())
        return factory(templateProject, project);
    return new ThemePackSheetApplier(templateProject, project);
}

void ThemePackSheetApplier::setFactoryForTesting(Factory factory)
{
    testFactory() = std::move(factory);
}

bool ThemePackSheetApplier::autoLayoutSide(Sheet *, int elementType, ImagePlacementList &)
{
    qDebug() << "ThemePackSheetApplier::autoLayoutSide - no template layout for element type" << elementType;
    return false;
}

void ThemePackSheetApplier::applyLayoutToSheet(Sheet *, Sheet *, int elementType, bool, bool)
{
    qDebug() << "ThemePackSheetApplier::applyLayoutToSheet - no template layout for element type"
             << elementType;
}
