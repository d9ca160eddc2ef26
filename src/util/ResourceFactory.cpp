// The design resource registry: loading, lookups, titles and the legacy border numbering.
#include "util/ResourceFactory.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "model/RectPath.h"
#include "util/DefinitionChecker.h"
#include "util/ResourceDefinition.h"
#include "util/StretchImageDefinition.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMutex>

#include <algorithm>
#include <iterator>

namespace {

QMutex gInstanceMutex;
ResourceFactory *gInstance = nullptr;
ResourceFactory *gInstanceOverride = nullptr;

struct Title
{
    ResourceFactory::Type type;
    const char *name;
    const char *source; // in the general translation context
};

// clang-format off
const Title kTitles[] = {
    {ResourceFactory::Border, "vintage", QT_TRANSLATE_NOOP("QObject", "Vintage")},
    {ResourceFactory::Border, "polaroid", QT_TRANSLATE_NOOP("QObject", "Polaroid")},
    {ResourceFactory::Border, "fabric", QT_TRANSLATE_NOOP("QObject", "Fabric")},
    {ResourceFactory::Border, "graphic", QT_TRANSLATE_NOOP("QObject", "Graphic")},
    {ResourceFactory::Border, "wood", QT_TRANSLATE_NOOP("QObject", "Wood")},
    {ResourceFactory::Border, "grunge", QT_TRANSLATE_NOOP("QObject", "Grunge")},
    {ResourceFactory::Border, "paint", QT_TRANSLATE_NOOP("QObject", "Paint")},
    {ResourceFactory::Border, "photostrip", QT_TRANSLATE_NOOP("QObject", "Photo Strip")},
    {ResourceFactory::Background, "vintage", QT_TRANSLATE_NOOP("QObject", "Vintage")},
    {ResourceFactory::Background, "basic", QT_TRANSLATE_NOOP("QObject", "Basic")},
    {ResourceFactory::Background, "paper", QT_TRANSLATE_NOOP("QObject", "Paper")},
    {ResourceFactory::Background, "shadow", QT_TRANSLATE_NOOP("QObject", "Shadow")},
    {ResourceFactory::ShapePath, "basic", QT_TRANSLATE_NOOP("QObject", "Basic")},
    {ResourceFactory::ShapePath, "labels", QT_TRANSLATE_NOOP("QObject", "Labels")},
    {ResourceFactory::ShapePath, "nature", QT_TRANSLATE_NOOP("QObject", "Nature")},
    {ResourceFactory::ShapePath, "various", QT_TRANSLATE_NOOP("QObject", "Various")},
    {ResourceFactory::ShapePath, "stool", QT_TRANSLATE_NOOP("QObject", "Stool")},
    {ResourceFactory::ShapePath, "animal", QT_TRANSLATE_NOOP("QObject", "animal")},
    {ResourceFactory::ShapePath, "celebrations", QT_TRANSLATE_NOOP("QObject", "celebrations")},
    {ResourceFactory::ShapePath, "fruit", QT_TRANSLATE_NOOP("QObject", "fruit")},
    {ResourceFactory::ShapePath, "holiday", QT_TRANSLATE_NOOP("QObject", "holiday")},
    {ResourceFactory::ShapePath, "human", QT_TRANSLATE_NOOP("QObject", "human")},
    {ResourceFactory::ShapePath, "love", QT_TRANSLATE_NOOP("QObject", "love")},
    {ResourceFactory::ShapePath, "numbers", QT_TRANSLATE_NOOP("QObject", "numbers")},
    {ResourceFactory::ShapePath, "puzzle", QT_TRANSLATE_NOOP("QObject", "puzzle")},
    {ResourceFactory::Stencil, "stencil", QT_TRANSLATE_NOOP("QObject", "Stencil")},
    {ResourceFactory::LineType, "arrow", QT_TRANSLATE_NOOP("QObject", "Arrows")},
    {ResourceFactory::LineType, "common", QT_TRANSLATE_NOOP("QObject", "Common")},
};

const char *const kDefaultTitles[] = {
    QT_TRANSLATE_NOOP("QObject", "Default Style"),
    QT_TRANSLATE_NOOP("QObject", "No Background"),
    QT_TRANSLATE_NOOP("QObject", "RectPath"),
    QT_TRANSLATE_NOOP("QObject", "No Stencil"),
    QT_TRANSLATE_NOOP("QObject", "No Line Type"),
};

// Older projects named a border by a group number and a border number counted across groups.
struct LegacyBorderGroup
{
    int group;
    int firstBorder;
    int lastBorder;
    const char *prefix;
};

const LegacyBorderGroup kLegacyBorders[] = {
    {0, 0, 14, "vintage"},
    {1, 15, 21, "polaroid"},
    {2, 22, 27, "fabric"},
    {3, 28, 35, "graphic"},
    {4, 36, 44, "wood"},
    {5, 45, 49, "grunge"},
    {6, 50, 53, "paint"},
};
// clang-format on

bool isKnownType(ResourceFactory::Type type)
{
    return type >= ResourceFactory::Border && type <= ResourceFactory::LineType;
}

} // namespace

ResourceFactory::ResourceFactory(const QString &root) : mRoot(root) {}

ResourceFactory::~ResourceFactory()
{
    // The caches first: their entries name the definitions deleted below.
    sourceImageCache().clear();
    stretchImageCache().clear();
    for (QList<Group> &groups : mGroups) {
        for (Group &group : groups)
            qDeleteAll(group.definitions);
    }
    mGroups.clear();
}

ResourceFactory *ResourceFactory::instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (gInstanceOverride)
        return gInstanceOverride;
    if (!gInstance) {
        gInstance = new ResourceFactory(QStringLiteral(":/"));
        gInstance->loadBuiltIn();
    }
    return gInstance;
}

void ResourceFactory::release()
{
    delete gInstance;
    gInstance = nullptr;
}

ResourceFactory *ResourceFactory::createForTesting(const QString &root)
{
    QString folder = root;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return new ResourceFactory(folder);
}

void ResourceFactory::setInstanceOverrideForTesting(ResourceFactory *factory)
{
    QMutexLocker lock(&gInstanceMutex);
    gInstanceOverride = factory;
}

void ResourceFactory::loadBuiltIn()
{
    loadStretchImageDefinitinons(Border, folder(Border) + QStringLiteral("border.xml"), true);
    loadStretchImageDefinitinons(Background, folder(Background) + QStringLiteral("background.xml"), true);
    loadDefinitinons(ShapePath, true);
    loadDefinitinons(Stencil, true);
    loadDefinitinons(LineType, true);
}

ResourceDefinition *ResourceFactory::resource(Type type, const QString &id) const
{
    const auto it = mGroups.constFind(type);
    if (it == mGroups.cend())
        return nullptr;
    for (const Group &group : *it) {
        for (ResourceDefinition *definition : group.definitions) {
            if (definition->fileName == id)
                return definition;
        }
    }
    return nullptr;
}

ResourceFactory::Group ResourceFactory::group(Type type, const QString &name) const
{
    const auto it = mGroups.constFind(type);
    if (it != mGroups.cend()) {
        for (const Group &group : *it) {
            if (group.name == name)
                return group;
        }
    }
    return Group();
}

QList<ResourceFactory::Group> ResourceFactory::groups(Type type) const
{
    return mGroups.value(type);
}

ResourceFactory::Group ResourceFactory::defaultGroup(Type type)
{
    Group entry;
    if (!isKnownType(type))
        return entry;
    if (type == ShapePath)
        entry.name = QString::fromLatin1(RectPath::staticMetaObject.className());
    entry.title = QCoreApplication::translate("QObject", kDefaultTitles[type]);
    return entry;
}

ResourceFactory::Group &ResourceFactory::ensureGroup(Type type, const QString &name)
{
    QList<Group> &groups = mGroups[type];
    for (Group &group : groups) {
        if (group.name == name)
            return group;
    }

    Group created;
    created.name = name;
    const auto title = std::find_if(std::begin(kTitles), std::end(kTitles), [&](const Title &t) {
        return t.type == type && name == QLatin1String(t.name);
    });
    if (title != std::end(kTitles)) {
        created.title = QCoreApplication::translate("QObject", title->source);
    } else {
        qDebug().noquote() << Q_FUNC_INFO << "missing translation for type" << int(type)
                           << "for group name:" << name;
    }
    groups.append(created);
    return groups.last();
}

void ResourceFactory::loadDefinitinons(Type type, bool check)
{
    QString filter;
    switch (type) {
    case ShapePath:
    case LineType:
        filter = QStringLiteral("*.svg");
        break;
    case Stencil:
        filter = QStringLiteral("*.png");
        break;
    default:
        qDebug() << "ResourceFactory::loadDefinitinons(): undefined type:" << int(type);
        return;
    }

    DefinitionChecker checker(type);
    const QString typeFolder = folder(type);
    const QStringList files =
        QDir(typeFolder).entryList(QStringList(filter), QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);

    // By group key, the name up to its first "_"; QMap and QString order by UTF-16 code units.
    QMap<QString, QStringList> byGroup;
    for (const QString &file : files) {
        if (file.contains(QLatin1String("_thumb")))
            continue;
        byGroup[file.section(QLatin1Char('_'), 0, 0)].append(file);
    }
    for (auto it = byGroup.begin(); it != byGroup.end(); ++it) {
        QStringList names = it.value();
        std::sort(names.begin(), names.end());
        Group &group = ensureGroup(type, it.key());
        for (const QString &name : names) {
            auto *definition = new ResourceDefinition(type, group.name, name, typeFolder);
            group.definitions.append(definition);
            if (check)
                checker.check(definition);
        }
    }
}

void ResourceFactory::loadStretchImageDefinitinons(Type type, const QString &xmlFile, bool check)
{
    DefinitionChecker checker(type);
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "ResourceFactory::loadStretchImageDefinitinons() xmlFile not exists:"
                           << xmlFile;
        return;
    }

    QDomDocument document;
    if (!Storable::parseDocument(file.readAll(), &document))
        document = QDomDocument(); // a malformed file gives no groups and no message

    const QString typeFolder = folder(type);
    const QDomElement root = document.firstChildElement(QStringLiteral("xml"));
    for (const QDomElement &groupElement : Storable::childElements(root)) {
        if (groupElement.tagName() != QLatin1String("group"))
            continue;
        Group &group = ensureGroup(type, groupElement.attribute(QStringLiteral("name")));
        for (const QDomElement &element : Storable::childElements(groupElement)) {
            auto *definition = new StretchImageDefinition(type, group, element, typeFolder);
            group.definitions.append(definition);
            if (check)
                checker.check(definition);
        }
    }
}

QString ResourceFactory::typeFolder(Type type)
{
    switch (type) {
    case Border:
        return QStringLiteral(":/stretchImage/border/");
    case Background:
        return QStringLiteral(":/stretchImage/background/");
    case ShapePath:
        return QStringLiteral(":/shapepath/");
    case Stencil:
        return QStringLiteral(":/stencil/");
    case LineType:
        return QStringLiteral(":/linetype/");
    }
    return QString();
}

QString ResourceFactory::folder(Type type) const
{
    const QString builtIn = typeFolder(type);
    if (builtIn.isEmpty())
        return builtIn;
    return mRoot + builtIn.mid(2); // below the root instead of ":/"
}

QString ResourceFactory::legacyBorderFileName(int groupNumber, int borderNumber)
{
    for (const LegacyBorderGroup &entry : kLegacyBorders) {
        if (entry.group == groupNumber && borderNumber >= entry.firstBorder &&
            borderNumber <= entry.lastBorder) {
            return QString::fromLatin1(entry.prefix) +
                   QStringLiteral("%1.png").arg(borderNumber - entry.firstBorder + 1, 2, 10,
                                                QLatin1Char('0'));
        }
    }
    qDebug() << "no have" << groupNumber << borderNumber;
    return QString();
}

double ResourceFactory::millimetersPerResourcePixel()
{
    static const double value = 25.4 / resourceResolution();
    return value;
}

double ResourceFactory::resourcePixelsPerMillimeter()
{
    static const double value = resourceResolution() / 25.4;
    return value;
}

LockedCache<QString, QImage> &ResourceFactory::sourceImageCache()
{
    static LockedCache<QString, QImage> cache(ImageCacheCost);
    return cache;
}

LockedCache<StretchImageKey, QImage> &ResourceFactory::stretchImageCache()
{
    static LockedCache<StretchImageKey, QImage> cache(ImageCacheCost);
    return cache;
}
