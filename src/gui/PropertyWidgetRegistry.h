// The panels of the Details side bar by class name: the side bar creates each panel it shows
// through `create`. Every panel class joins the list in `registerBuiltInPanels` (one line each);
// tests may register panels of their own. GUI thread only.
#pragma once

#include "gui/PropertyWidget.h"

#include <QString>
#include <QStringList>

#include <functional>

class PropertyWidgetRegistry
{
public:
    using Factory = std::function<PropertyWidget *()>;

    // Registers T under its meta-object class name (a later registration of the name wins).
    template <class T> static void registerClass()
    {
        registerFactory(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T; });
    }
    static void registerFactory(const QString &className, Factory factory);

    // A new panel of the class, without parent (the caller owns it); null, with a warning, for a
    // name that no panel class has.
    static PropertyWidget *create(const QString &className);
    static bool contains(const QString &className);
    static QStringList classNames();

private:
    // The panels of the program; run once, on the first lookup.
    static void registerBuiltInPanels();
};
