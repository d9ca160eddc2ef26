// Fuzz target of the product update's readers. The first byte chooses the reader, the rest is
// its input:
//   'C' the control file ("productupdate.xml");
//   'B' the bundle stream of product files;
//   'P' the price update, whose records are then merged into a catalogue product;
//   'A' an ".opu" archive, announced by a control file of its own size and digest, unpacked into
//       an update folder and read to its bundle (archive limits lowered to keep the runs short).
// Other first bytes choose by their value modulo 4.
//
// "--write-seeds=<folder>" writes control files, bundles, price updates and archives.
#include "FuzzSupport.h"

#include "ProductUpdateFixtures.h"

#include "core/Storable.h"
#include "model/PriceUpdate.h"
#include "model/Product.h"
#include "util/ProductUpdate.h"
#include "util/ProductUpdater.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTranslator>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace velmora::fuzz;
namespace fixtures = velmora::test;

namespace {

// The order matters for first bytes that are not one of these letters: remainder 0 gives 'C', 1
// 'B', 2 'P' and 3 'A'. Reordering would send such stored inputs to other readers.
const char kModes[] = {'C', 'B', 'P', 'A'};

// The catalogue product that price updates are merged into (read once; a fresh copy per input).
QDomDocument &productDocument()
{
    // Empty until LLVMFuzzerInitialize parses a catalogue file into it through the returned
    // reference. QDom nodes share their data, so a change made to its elements would be seen by
    // later inputs.
    static QDomDocument document;
    return document;
}

// The limits on size and name are demanded only of a control file that calls itself consistent;
// the remaining queries run for inconsistent ones too.
void readControl(const QByteArray &bytes)
{
    const ProductUpdate update(bytes);
    if (update.isConsistent()) {
        checkBound(update.dataFileSize() > 0 && update.dataFileSize() <= ProductUpdate::MaximumDataFileBytes,
                   "an announced data file within 1 byte ... 512 MiB");
        const QString name = update.dataFileName();
        // Both kinds of slash are refused whatever the platform, and so are the two names that
        // mean a folder. Dots inside a name are fine: "a..b" passes.
        checkBound(!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                       name != QLatin1String("..") && name != QLatin1String("."),
                   "a data file name without folder part");
    }
    // verifyData gets the control file's own bytes as data. This runs the comparison on arbitrary
    // content; a match is not expected.
    consume(quint64(update.isUsable()) + quint64(update.isArchive()) + quint64(update.verifyData(bytes)));
}

// A null pointer means that the stream was refused, which leaves nothing to check.
void readBundle(const QByteArray &bytes)
{
    const QSharedPointer<ProductUpdate::FileHash> files = ProductUpdate::readBundle(bytes);
    if (!files)
        return;
    quint64 total = 0;
    for (auto it = files->cbegin(); it != files->cend(); ++it) {
        checkBound(!it.key().isEmpty() && !it.value().isEmpty(), "bundle entries named and not empty");
        total += quint64(it.value().size());
    }
    // The files lie in the stream as they are, so their sizes cannot add up to more than it holds.
    // A higher total would mean bytes read twice or from beyond the end.
    checkBound(total <= quint64(bytes.size()), "a bundle holds no more bytes than its stream");
}

void readPrices(const QByteArray &bytes)
{
    const QSharedPointer<QHash<QString, PriceUpdate>> records = ProductUpdater::readPriceUpdate(bytes);
    if (!records)
        return;
    // Made anew for each input, so prices merged from one input do not reach the next and a
    // finding can be repeated from its input alone.
    Product product(productDocument().documentElement(), QStringLiteral("price-target"));
    quint64 sum = 0;
    // All records go to this one product, whatever id they were stored under, and their effects
    // build up. They come in the order of the hash, not that of the file.
    for (const PriceUpdate &record : std::as_const(*records)) {
        checkBound(record.isValid(), "only valid price records are kept");
        sum += quint64(product.applyPriceUpdate(record));
        // Checked after each record rather than once at the end, so an infinity or NaN is caught
        // at the record that brought it in.
        for (const double amount : product.basePrice().amounts())
            checkBound(std::isfinite(amount), "prices finite after a price update");
        sum += quint64(product.price(product.pageCountMax(), 2).toString().size());
    }
    consume(sum);
}

// Brings an archive as far as unpacking: the bytes are stored as a file, announced as a download
// would be, and then read through readData.
void readArchive(const QByteArray &bytes)
{
    const QString folder = scratchFolder() + QStringLiteral("/update/");
    // Files left by the previous archive could otherwise be taken for parts of this one. The
    // trailing slash of the folder is needed where the file name is appended.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString name = QStringLiteral("update.opu");
    if (!writeFile(folder + name, bytes))
        return;
    // Size and digest are computed from these very bytes, because an archive that does not match
    // its announcement would hardly get past the comparison to the unpacking code.
    const ProductUpdate announced(fixtures::controlFileFor(bytes, name));
    const QSharedPointer<ProductUpdate::FileHash> files = announced.readData(folder, bytes);
    consume(files ? quint64(files->size()) : 0);
    // Nothing of an archive may land outside its folder.
    checkBound(!QFileInfo::exists(scratchFolder() + QStringLiteral("/escaped")),
               "archive entries stay in their folder");
    // Translations that an archive installed would pile up from input to input.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        // Taken out of the application before it is deleted. findChildren() returned a list of its
        // own, so deleting children during the loop does not disturb it. Translators that are
        // children of the application go here no matter who installed them.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// ---- seeds

QByteArray catalogueFile(const QString &name)
{
    // Gives an empty array when the resource cannot be opened; a seed built from it is then
    // written with empty content instead of stopping the run.
    QFile file(QStringLiteral(":/products/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The archive writer works on a path, so the bytes take a detour through a scratch file that each
// call replaces. After a failure the result is empty and the seed consists of its mode letter
// alone.
QByteArray archiveBytes(const QList<fixtures::ArchiveEntry> &entries)
{
    const QString path = scratchFolder() + QStringLiteral("/seed.opu");
    QFile::remove(path);
    if (!fixtures::writeArchive(path, entries))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QPair<QString, QByteArray>> seeds()
{
    const QByteArray book = catalogueFile(QStringLiteral("1003_Premium_A4_Portrait.xml"));
    const QByteArray calendar = catalogueFile(QStringLiteral("5001_Calendar_A4_Portrait.xml"));
    const fixtures::BundleEntries entries{{QStringLiteral("1003_Premium_A4_Portrait.xml"), book},
                                          {QStringLiteral("5001_Calendar_A4_Portrait.xml"), calendar}};
    // The same bundle goes into the control files and archives below, so that the announced size
    // and digest fit the data.
    const QByteArray bundle = fixtures::bundle(entries);
    // The second product is written with "Product" and "PRICE" in other letter case than the
    // first, and the scale prices cover adjoining ranges, 1 to 4 and 5 to 99.
    const QByteArray price =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<priceupdate>\n"
        " <product id=\"Premium_A4_Portrait\">\n"
        "  <price><baseprice>41.90@CHF;31.90@EUR</baseprice><stepprice>16.90@CHF;12.90@EUR</stepprice>\n"
        "   <scaleprice from=\"1\" to=\"4\">40.90@CHF;30.90@EUR</scaleprice>\n"
        "   <scaleprice from=\"5\" to=\"99\">38.90@CHF;28.90@EUR</scaleprice></price>\n"
        "  <attributes><endleaf id=\"black\" priceaddperproduct=\"2.50@CHF;1.95@EUR\"/>\n"
        "   <contentPaper id=\"glossy\" priceaddperpage=\"0.12@CHF;0.09@EUR\"/></attributes>\n"
        " </product>\n"
        " <Product "
        "id=\"Calendar_A4_Portrait\"><PRICE><baseprice>24.90@CHF;19.90@EUR</baseprice></PRICE></Product>\n"
        "</priceupdate>\n";

    QList<QPair<QString, QByteArray>> list;
    // Puts the mode letter in front of the bytes, as LLVMFuzzerTestOneInput expects it.
    const auto add = [&list](const QString &name, char mode, const QByteArray &bytes) {
        list.append({name, mode + bytes});
    };
    add(QStringLiteral("control-bundle"), 'C', fixtures::controlFileFor(bundle));
    add(QStringLiteral("control-archive"), 'C',
        fixtures::controlFileFor(bundle, QStringLiteral("update.opu")));
    // Breaks two rules at once: 99999999999 bytes is far above the 512 MiB limit (536870912), and
    // the file name has a folder part.
    fixtures::ControlFields unusable;
    unusable.dataFileSize = QStringLiteral("99999999999");
    unusable.dataFileName = QStringLiteral("../products.dat");
    add(QStringLiteral("control-refused"), 'C', fixtures::controlFile(unusable));
    add(QStringLiteral("bundle-two-files"), 'B', bundle);
    // Announces a million files but holds two, so the reader has to stop at the end of the data
    // and not rely on the count.
    add(QStringLiteral("bundle-count-beyond-data"), 'B', fixtures::bundle(entries, 1000000));
    add(QStringLiteral("price-update"), 'P', price);
    add(QStringLiteral("archive"), 'A',
        archiveBytes({{QStringLiteral("productupdate.xml"), fixtures::controlFileFor(bundle)},
                      {QStringLiteral("products.dat"), bundle},
                      {QStringLiteral("translations/update_en.qm"), QByteArray("not a translation")},
                      {QStringLiteral("images/cover.txt"), QByteArray("picture")}}));
    // The control file inside the archive names an ".opu" file in turn, so the unpacked data
    // claims to be an archive again although it holds a plain bundle.
    add(QStringLiteral("archive-names-archive"), 'A',
        archiveBytes(
            {{QStringLiteral("productupdate.xml"), fixtures::controlFileFor(bundle, QStringLiteral("x.opu"))},
             {QStringLiteral("x.opu"), bundle}}));
    // Relative to the update folder, "../escaped" is the path in the scratch folder that
    // readArchive looks for afterwards.
    add(QStringLiteral("archive-escaping-entry"), 'A',
        archiveBytes({{QStringLiteral("../escaped"), QByteArray("outside")},
                      {QStringLiteral("productupdate.xml"), fixtures::controlFileFor(bundle)}}));
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_product_update");
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    // Has to happen before the first price input, since readPrices builds its product from this
    // document. Writing seeds does not need it.
    Storable::parseDocument(catalogueFile(QStringLiteral("1003_Premium_A4_Portrait.xml")),
                            &productDocument());
    // These limits stay in force for the whole process: at most 200 entries and 8 MiB (8388608
    // bytes) unpacked.
    ProductUpdate::ArchiveLimits limits;
    limits.maximumEntries = 200;
    limits.maximumUnpackedBytes = 8 * 1024 * 1024;
    ProductUpdate::setArchiveLimitsForTesting(limits);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = inputBytes(data + 1, size - 1);
    char mode = char(data[0]);
    // The letters must be recognised before the modulo is taken, because their own remainders
    // point elsewhere: 'C' is 67, remainder 3, which would choose 'A'. The index uses the unsigned
    // byte, as a negative char would give a negative index; 255 gives 3.
    if (mode != 'C' && mode != 'B' && mode != 'P' && mode != 'A')
        mode = kModes[data[0] % 4];
    // By now the mode is one of the four letters, so the default branch means 'A'.
    switch (mode) {
    case 'C':
        readControl(input);
        break;
    case 'B':
        readBundle(input);
        break;
    case 'P':
        readPrices(input);
        break;
    default:
        readArchive(input);
        break;
    }
    return 0;
}
