// Fuzz target of the project reader: the input is the decrypted XML of a project file, read
// through Project's element reader (the project element's attributes, then one child element at
// a time, then the completion and the upgrade of old versions) against the built-in catalogue.
// A project that reads must stay within the reader's bounds and must write a document that
// reads back.
//
// "--write-seeds=<folder>" writes the seed corpus: a new project of one product of every kind,
// the same projects as earlier versions wrote them (every upgrade step), and a project whose
// first sheet holds an element of every registered class.
#include "FuzzSupport.h"

#include "core/Storable.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/MagneticGridDefinition.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QSet>

#include <cstddef>
#include <cstdint>

using namespace velmora::fuzz;

namespace {

void checkGrid(const MagneticGridDefinition &grid)
{
    checkBound(grid.columns >= 0 && grid.columns <= MagneticGridDefinition::MaximumCount,
               "grid columns within 0 ... 100");
    checkBound(grid.rows >= 0 && grid.rows <= MagneticGridDefinition::MaximumCount,
               "grid rows within 0 ... 100");
    for (const double length : {grid.top, grid.left, grid.right, grid.bottom, grid.gap})
        checkBound(std::isfinite(length) && length >= 0, "grid lengths finite and not negative");
}

// The depth of item nesting below `item` (1 for an item without children).
int itemDepth(const Item *item, int depth)
{
    int deepest = depth;
    for (const Item *child : item->items())
        deepest = std::max(deepest, itemDepth(child, depth + 1));
    return deepest;
}

void checkProject(Project &project)
{
    checkGrid(project.magnetDefinition());
    checkGrid(project.coverMagnetDefinition());
    checkBound(project.countImagesWithAutoLayout() >= 0 && project.countImagesWithAutoLayout() <= 9999,
               "image counter with automatic layout within 0 ... 9999");
    checkBound(project.countImagesWithoutAutoLayout() >= 0 && project.countImagesWithoutAutoLayout() <= 9999,
               "image counter without automatic layout within 0 ... 9999");
    checkBound(project.tabStopDistance() > 0 && std::isfinite(project.tabStopDistance()),
               "tab stop distance positive");
    quint64 items = 0;
    for (const Sheet *sheet : project.sheets()) {
        for (const Layer *layer : sheet->layers()) {
            for (const Item *item : layer->items()) {
                checkBound(itemDepth(item, 1) <= Item::MaximumItemNestingDepth + 1,
                           "item nesting within 64 levels");
                ++items;
            }
        }
    }
    consume(items + quint64(project.imageItems().size()) + quint64(project.textItems().size()));

    // The writer never writes a document that it cannot read back.
    const QByteArray written = project.toXmlData(Storable::File);
    checkBound(!written.isEmpty() && Storable::parseDocument(written, nullptr),
               "a project that was read writes a document that reads back");
}

void readProject(const QByteArray &bytes)
{
    {
        Project project;
        if (project.initFromData(bytes, Storable::File) && project.readRefusal().isEmpty())
            checkProject(project);
    }
    // Deferred deletions and queued calls of the reading, so that nothing piles up between inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// ---- seeds

// One product of each kind of the catalogue, in catalogue order.
QList<Product *> productsOfEveryKind()
{
    QList<Product *> chosen;
    QSet<int> kinds;
    for (Product *product : ProductManager::instance()->products()) {
        if (!kinds.contains(int(product->productType()))) {
            kinds.insert(int(product->productType()));
            chosen.append(product);
        }
    }
    return chosen;
}

QByteArray newProjectXml(Product *product)
{
    QString error;
    Project *project = Project::createForProduct(product, nullptr, false, 0, 0, nullptr, error);
    if (!project)
        return {};
    const QByteArray data = project->toXmlData(Storable::File);
    delete project;
    return data;
}

// The document with the project element's version replaced (and a child appended).
QByteArray withVersion(const QByteArray &data, const QString &version, const QString &extraChild = QString())
{
    QDomDocument document;
    if (!Storable::parseDocument(data, &document))
        return {};
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("version"), version);
    if (!extraChild.isEmpty()) {
        QDomDocument child;
        if (child.setContent(extraChild))
            root.appendChild(document.importNode(child.documentElement(), true));
    }
    return Storable::serializeDocument(document, 1);
}

// The project with an empty element of every registered class in the first layer of its first
// sheet, so that the mutations start from every class the factory knows.
QByteArray withEveryClass(const QByteArray &data)
{
    QDomDocument document;
    if (!Storable::parseDocument(data, &document))
        return {};
    QDomElement layer;
    for (QDomElement sheet = document.documentElement().firstChildElement();
         !sheet.isNull() && layer.isNull(); sheet = sheet.nextSiblingElement())
        layer = sheet.firstChildElement(QStringLiteral("Layer"));
    if (layer.isNull())
        return {};
    for (const QString &name : Storable::registeredClassNames())
        layer.appendChild(document.createElement(name));
    return Storable::serializeDocument(document, 1);
}

QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> list;
    for (Product *product : productsOfEveryKind()) {
        const QByteArray data = newProjectXml(product);
        if (data.isEmpty())
            continue;
        const QString id = product->productId();
        list.append({QStringLiteral("new-%1.xml").arg(id), data});
        if (list.size() == 1)
            list.append({QStringLiteral("every-class-%1.xml").arg(id), withEveryClass(data)});
        switch (product->productType()) {
        case Product::ProductType::Book:
            // Every upgrade step, and the albums of versions before 0.0.13.
            list.append({QStringLiteral("v0.0.1-%1.xml").arg(id),
                         withVersion(data, QStringLiteral("0.0.1"),
                                     QStringLiteral("<Album key=\"a\" name=\"Holiday\"/>"))});
            list.append(
                {QStringLiteral("v1.1.2-%1.xml").arg(id), withVersion(data, QStringLiteral("1.1.2"))});
            list.append(
                {QStringLiteral("v3.2.0-%1.xml").arg(id), withVersion(data, QStringLiteral("3.2.0"))});
            break;
        case Product::ProductType::Canvas:
            list.append(
                {QStringLiteral("v1.1.5-%1.xml").arg(id), withVersion(data, QStringLiteral("1.1.5"))});
            break;
        case Product::ProductType::Calendar:
            list.append(
                {QStringLiteral("v1.0.9-%1.xml").arg(id), withVersion(data, QStringLiteral("1.0.9"))});
            break;
        default:
            break;
        }
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_project");
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readProject(inputBytes(data, size));
    return 0;
}
