// The registry of the design resources compiled into the program: borders and backgrounds
// (stretch images described by "border.xml" and "background.xml"), outline shapes, stencils
// and line ends (one file each in their folders). Every resource is a definition named by its
// file name within its type, kept in named groups with translated titles.
//
// The registry is built on first use under a mutex and never changes afterwards, so its
// lookups take no lock and may run on any thread. `release` deletes it at shutdown.
#pragma once

#include "util/LockedCache.h"
#include "util/StretchImageKey.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

class ResourceDefinition;

class ResourceFactory
{
public:
    enum Type : qint32
    {
        Border = 0,
        Background = 1,
        ShapePath = 2,
        Stencil = 3,
        LineType = 4
    };

    struct Group
    {
        QString name;
        QString title;                           // translated; empty when the name has no title
        QList<ResourceDefinition *> definitions; // owned by the factory; copies share them
    };

    // Cost limit of each of the two picture caches: 100 MiB.
    static constexpr qsizetype ImageCacheCost = 104857600;

    static ResourceFactory *instance();
    static void release();

    // An empty registry whose folders lie below `root` (for example a test tree standing in for
    // ":/"), loaded only by what the caller runs. Its destructor clears the picture caches as the
    // built-in registry's does.
    static ResourceFactory *createForTesting(const QString &root);
    // Test seam: `instance` answers with `factory` (kept by the caller) until it is called with null.
    static void setInstanceOverrideForTesting(ResourceFactory *factory);

    ~ResourceFactory();
    ResourceFactory(const ResourceFactory &) = delete;
    ResourceFactory &operator=(const ResourceFactory &) = delete;

    // The definition of that type whose file name is `id` (exact), or null.
    ResourceDefinition *resource(Type type, const QString &id) const;
    // A copy of the group of that type and name, or an empty group.
    Group group(Type type, const QString &name) const;
    // The type's groups in creation order.
    QList<Group> groups(Type type) const;
    // The entry that stands for "no resource" in the choosers (no definitions).
    static Group defaultGroup(Type type);

    // The group of that type and name, created with its title on first use. The reference
    // stays valid until the next group of the type is created. Only the loaders use it.
    Group &ensureGroup(Type type, const QString &name);

    // Loads the files of a folder type (shapes, stencils, line ends).
    void loadDefinitinons(Type type, bool check);
    // Loads one XML file of stretch images into the groups of `type`.
    void loadStretchImageDefinitinons(Type type, const QString &xmlFile, bool check);

    // ":/stretchImage/border/" and the like; empty for an unknown type.
    static QString typeFolder(Type type);
    // The folder this registry reads `type` from: typeFolder below its root.
    QString folder(Type type) const;

    // The border file name of the numbering older projects stored, or empty.
    static QString legacyBorderFileName(int groupNumber, int borderNumber);

    // Millimetres per pixel and pixels per millimetre of the resource pictures (300 dpi).
    static double millimetersPerResourcePixel();
    static double resourcePixelsPerMillimeter();

    // The picture caches: source pictures by definition identity, rendered stretch images.
    static LockedCache<QString, QImage> &sourceImageCache();
    static LockedCache<StretchImageKey, QImage> &stretchImageCache();

private:
    explicit ResourceFactory(const QString &root);
    void loadBuiltIn();

    QString mRoot;
    QMap<Type, QList<Group>> mGroups;
};
