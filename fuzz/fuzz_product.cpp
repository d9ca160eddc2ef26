// Fuzz target of the product reader: the input holds one or more catalogue files (parts split at
// "\n%%%%\n"), which are written into a catalogue folder and loaded as the product manager loads
// its catalogue, then grouped into product groups and marketing types. Every product is asked
// what the start screen and a new project ask of it (options, prices, page rules, a page sheet);
// the page counts and grid counts that a new project turns into sheets and cells must stay
// within the reader's bounds.
//
// "--write-seeds=<folder>" writes the built-in catalogue files, one per seed, and one seed of
// three files of two groups.
#include "FuzzSupport.h"

#include "model/MagneticGridDefinition.h"
#include "model/MarketingProductType.h"
#include "model/Price.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "model/Sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace velmora::fuzz;

namespace {

// More files than this add nothing the first ones do not reach.
constexpr int kMaximumParts = 8;

void checkGrid(const MagneticGridDefinition &grid)
{
    checkBound(grid.columns >= 0 && grid.columns <= MagneticGridDefinition::MaximumCount,
               "product grid columns within 0 ... 100");
    checkBound(grid.rows >= 0 && grid.rows <= MagneticGridDefinition::MaximumCount,
               "product grid rows within 0 ... 100");
}

// The bits of a number the reader computed (any value, infinities and negative ones included).
quint64 bitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void exerciseProduct(Product *product)
{
    checkGrid(product->pageMagneticGrid());
    checkGrid(product->coverMagneticGrid());
    for (const int count : {product->pageCountDefault(), product->pageCountMin(), product->pageCountMax(),
                            product->pageCountStep()})
        checkBound(count <= Product::MaximumPageCount, "page counts at most 1000");

    quint64 sum = 0;
    for (const ProductAttributeKey key : product->visibleAttributeKeys()) {
        const AttributeValue chosen = product->defaultAttributeValue(key);
        sum += quint64(product->attributeValueLabel(chosen, product->pageCountDefault()).size());
        sum += quint64(product->attributeValues(key).size());
    }
    sum += quint64(product->price(product->pageCountMax(), 3).toString().size());
    sum += bitsOf(product->spineWidth(product->pageCountMax(), 0.2));
    sum += quint64(product->pdfFileSuffixes().size() + product->fixedSheetCount() + product->pagesPerSheet());
    sum += quint64(product->isValidPageCount(product->pageCountDefault(), false));
    QRectF left;
    QRectF right;
    sum += quint64(product->doublePageHalves(&left, &right));
    QVariantMap options;
    product->addCartOptions(options);
    sum += quint64(options.size() + product->title().size() + product->description().size());
    // One further page sheet, made from the product's geometry; a new project makes one per page
    // (the page counts are bounded above), on a grid of bounded cells.
    if (const Sheet *sheet = product->createPageSheet(0)) {
        sum += quint64(sheet->layers().size());
        delete sheet;
    }
    consume(sum);
}

void readCatalogue(const QByteArray &input)
{
    static const QString folder = [] {
        const QString path = scratchFolder() + QStringLiteral("/products");
        QDir().mkpath(path);
        return path;
    }();
    // The files of this input overwrite those of the last one; the last one's further files go.
    static qsizetype written = 0;
    const auto fileName = [](qsizetype i) { return QStringLiteral("%1/%2_Group_file.xml").arg(folder).arg(i); };
    const QList<QByteArray> parts = splitParts(input);
    const qsizetype count = qMin<qsizetype>(parts.size(), kMaximumParts);
    for (qsizetype i = 0; i < count; ++i)
        writeFile(fileName(i), parts.at(i));
    for (qsizetype i = count; i < written; ++i)
        QFile::remove(fileName(i));
    written = count;

    ProductManager *manager = ProductManager::instance();
    manager->loadProducts();
    manager->buildGroups();
    quint64 sum = 0;
    for (const MarketingProductType *type : manager->marketingTypes())
        sum += quint64(type->title().size()) + bitsOf(type->sortNumber());
    for (const ProductGroup *group : manager->productGroups())
        sum += quint64(group->title().size() + group->isProfessionalGroup() + group->hasDetailView());
    for (Product *product : manager->products()) {
        exerciseProduct(product);
        sum += quint64(manager->themePackBaseProduct(product) != nullptr);
    }
    consume(sum);
    manager->resetForTesting();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> list;
    const QFileInfoList files =
        QDir(QStringLiteral(":/products")).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QList<QByteArray> groupSeed;
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        list.append({info.fileName(), bytes});
        if (groupSeed.size() < 3 && (info.fileName().contains(QLatin1String("Premium")) ||
                                     info.fileName().contains(QLatin1String("Calendar_"))))
            groupSeed.append(bytes);
    }
    list.append({QStringLiteral("groups-of-three-files"), joinParts(groupSeed)});
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_product");
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    ProductManager::setCatalogueFolderForTesting(scratchFolder() + QStringLiteral("/products"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readCatalogue(inputBytes(data, size));
    return 0;
}
