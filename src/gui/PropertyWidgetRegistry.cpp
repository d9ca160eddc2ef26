// The panel classes by name.
#include "gui/PropertyWidgetRegistry.h"

#include "gui/CalendarPropertyWidget.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/EffectCorrectionPropertyWidget.h"
#include "gui/EffectPropertyWidget.h"
#include "gui/EmbossingPropertyWidget.h"
#include "gui/GeometryPropertyWidget.h"
#include "gui/ImageInformationPropertyWidget.h"
#include "gui/LineItemPropertyWidget.h"
#include "gui/PaginationPropertyWidget.h"
#include "gui/ProjectDesignPropertyWidget.h"
#include "gui/ProjectFunctionsPropertyWidget.h"
#include "gui/ReferenceLinePropertyWidget.h"
#include "gui/StyleChangePropertyWidget.h"
#include "gui/TextStyleWidget.h"
#include "gui/ThemePackPropertyWidget.h"
#include "gui/VideoTutorialsPropertyWidget.h"

#include <QDebug>
#include <QHash>

namespace {

// The table is built on the first call, so a registration that runs while other static objects are
// still being constructed finds it ready. The reference lets registerFactory insert into the same
// table that the lookups read.
QHash<QString, PropertyWidgetRegistry::Factory> &factories()
{
    static QHash<QString, PropertyWidgetRegistry::Factory> table;
    return table;
}

} // namespace

void PropertyWidgetRegistry::registerBuiltInPanels()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the first registerClass, because each of those calls goes through
    // registerFactory, which calls this function again. Set after the list, the flag would still
    // be false on that inner call and the recursion would not end.
    registered = true;
    registerClass<ReferenceLinePropertyWidget>();
    registerClass<ImageInformationPropertyWidget>();
    registerClass<GeometryPropertyWidget>();
    registerClass<PaginationPropertyWidget>();
    registerClass<EmbossingPropertyWidget>();
    registerClass<LineItemPropertyWidget>();
    registerClass<ThemePackPropertyWidget>();
    registerClass<VideoTutorialsPropertyWidget>();
    registerClass<EffectPropertyWidget>();
    registerClass<EffectCorrectionPropertyWidget>();
    registerClass<CalendarPropertyWidget>();
    registerClass<DefaultItemStyleWidget>();
    registerClass<ProjectFunctionsPropertyWidget>();
    registerClass<TextStyleWidget>();
    registerClass<ProjectDesignPropertyWidget>();
    registerClass<StyleChangePropertyWidget>();
}

void PropertyWidgetRegistry::registerFactory(const QString &className, Factory factory)
{
    // The built-in panels go in first, so that a caller's factory for one of their names replaces
    // the built-in one. In the other order the built-in panel would overwrite the caller's.
    registerBuiltInPanels();
    // An empty name or an empty function is dropped without a warning, and an entry already in the
    // table stays.
    if (className.isEmpty() || !factory)
        return;
    factories().insert(className, std::move(factory));
}

PropertyWidget *PropertyWidgetRegistry::create(const QString &className)
{
    registerBuiltInPanels();
    // For an unknown name value() gives an empty function and, unlike operator[], adds no entry
    // that contains() would then report.
    const Factory factory = factories().value(className);
    if (!factory) {
        qWarning().noquote() << "PropertyWidgetRegistry::create - no panel class" << className;
        return nullptr;
    }
    return factory();
}

bool PropertyWidgetRegistry::contains(const QString &className)
{
    registerBuiltInPanels();
    return factories().contains(className);
}

QStringList PropertyWidgetRegistry::classNames()
{
    registerBuiltInPanels();
    QStringList names = factories().keys();
    // QHash returns its keys in no defined order; sorting makes the list the same on every call.
    names.sort();
    return names;
}
