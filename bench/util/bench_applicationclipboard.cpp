// A copy of a whole book through the application clipboard: 50 double pages holding 200 distinct
// 3000 x 2000 JPEGs, copied (begin, setSheets, commit) and read back (updateFromSystemClipboard,
// sheets, imageDataRecords). Against the bare work in the same run: writing the same sheets with
// XmlTree::toByteArray, reading the 200 images from the project file and streaming them into one
// byte array; then parsing that XML with Storable::parseDocument, reading the sheets and the
// stream. Also the peak memory of one copy and read-back against the images' bytes.
#include "core/DbFile.h"
#include "core/Storable.h"
#include "core/XmlTree.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

// Builds a project full of photo boxes, then sends its sheets and images through the application
// clipboard and, in turn, through a plain XML and stream round trip. Both sides read the same
// book, which stays unchanged after makeBook, and both report how many sheets and image records
// came back, so a fast but incomplete copy fails. Memory is measured once, before the timed runs;
// the medians of those runs are then held against the bars.
constexpr int kSheets = 50;
constexpr int kBoxesPerSheet = 4;
constexpr int kPhotos = kSheets * kBoxesPerSheet;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr int kRuns = 5;
constexpr double kTimeBar = 1.3;
constexpr double kMemoryBar = 2.5;

// The project with direct pointers to its sheets and boxes, in the order they were created; the
// last box therefore belongs to the last photo.
struct Book
{
    Project project;
    QList<Sheet *> sheets;
    QList<ImageItem *> boxes;
    // Sum of the JPEG sizes, the measure that the peak memory is divided by.
    qint64 imageBytes = 0;
};

// Returns false as soon as the project file cannot be created or a photo cannot be registered.
bool makeBook(Book &book)
{
    QString error;
    if (!book.project.createFile(error))
        return false;
    book.project.connectToRoot();
    book.project.suspendUndo();
    // Encoded once; the variants below differ only in their comment segment, which spares 200 JPEG
    // encodings and still gives each photo its own bytes.
    const QByteArray jpeg = bench::smoothNoiseJpeg(kWidth, kHeight, 29);
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        book.project.addSheet(sheet);
        book.sheets << sheet;
        for (int b = 0; b < kBoxesPerSheet; ++b) {
            // Runs from 0 to 199 without repeats: box 3 on sheet 2 gets 2 * 4 + 3 = 11.
            const int n = s * kBoxesPerSheet + b;
            auto *box = new ImageItem;
            // Left edges at 20, 120, 220 and 320; the last box ends at 410, inside the 420 wide
            // sheet.
            box->initialize(QPointF(20 + 100 * b, 40), QSizeF(90, 60));
            sheet->contentLayer()->addItem(box);
            const QByteArray photo = bench::jpegVariant(jpeg, n);
            book.imageBytes += photo.size();
            const QString hash =
                book.project.imageManager()->registerImageData(photo, DbFile::PhotoImage, QString());
            if (hash.isEmpty())
                return false;
            box->setImageHash(hash);
            box->setImageUniqueId(QStringLiteral("photo-%1").arg(n));
            book.boxes << box;
        }
    }
    book.project.resumeUndo();
    return true;
}

// ---- the bare work

struct Baseline
{
    QByteArray xml;
    QByteArray images;
};

// Makes what baselineRead takes apart again: the sheets as XML and the images as one counted
// stream.
Baseline baselineCopy(const Book &book)
{
    Baseline out;
    XmlTree tree;
    const XmlElement root = Storable::createDocumentRoot(tree);
    for (Sheet *sheet : book.sheets)
        Storable::saveToChildElement(sheet, root, Storable::Clipboard);
    out.xml = tree.toByteArray(1);
    QDataStream stream(&out.images, QIODevice::WriteOnly);
    // The count goes first, since the reader has nothing else to tell it how many records follow.
    stream << quint32(book.boxes.size());
    DbFile *file = book.project.dbFile();
    // Each record is hash, unique id, data; baselineRead must extract them in this same order.
    for (const ImageItem *box : book.boxes)
        stream << box->imageHash() << box->imageUniqueId() << file->imageData(box->imageHash());
    return out;
}

// Returns the number of sheets read, or 0 when the XML does not parse. Records are appended, so
// the caller passes an empty list.
int baselineRead(const Baseline &copy, QList<ImageDataEntry> &records)
{
    QDomDocument document;
    if (!Storable::parseDocument(copy.xml, &document))
        return 0;
    QList<Sheet *> sheets;
    for (const QDomElement &element : Storable::childElements(document.documentElement())) {
        Storable *object = Storable::createFromClassName(element.tagName());
        auto *sheet = dynamic_cast<Sheet *>(object);
        // Covers both a null object and one that is no sheet: the cast gives null for either, and
        // deleting null does nothing.
        if (!sheet) {
            delete object;
            continue;
        }
        sheet->initFromNode(element, Storable::Clipboard);
        sheets << sheet;
    }
    QDataStream stream(copy.images);
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count; ++i) {
        ImageDataEntry record;
        stream >> record.imageHash >> record.uniqueImageId >> record.data;
        records << record;
    }
    // Counted before the sheets are deleted. clipboardRead deletes its sheets as well, so both
    // timings include that work.
    const int read = int(sheets.size());
    qDeleteAll(sheets);
    return read;
}

// ---- through the clipboard

void clipboardCopy(const Book &book)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // The sheets are set between begin() and commit(), which together make up one copy.
    clipboard->begin();
    clipboard->setSheets(book.sheets);
    clipboard->commit();
}

// Replaces the content of `records`, and deletes the sheets the clipboard returns, since they
// belong to the caller.
int clipboardRead(QList<ImageDataEntry> &records)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    const QList<Sheet *> sheets = clipboard->sheets();
    records = clipboard->imageDataRecords();
    const int read = int(sheets.size());
    qDeleteAll(sheets);
    return read;
}

} // namespace

int main(int argc, char *argv[])
{
    // Placed below the current directory; Qt replaces the X's with random characters. It is made
    // before the application object because the folder variables must be set by then.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-clipboard-XXXXXX"));
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    // The classes are registered before anything is created from an XML tag name.
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));

    Book book;
    bool ok = makeBook(book);
    QClipboard *system = QGuiApplication::clipboard();

    // Peak memory of one copy and read-back, from a cleared clipboard.
    long peakKiB = -1;
    {
        system->clear();
        const long before = bench::statusKiB("VmRSS:");
        // The call stands left of `&& ok` so that it runs even after an earlier failure; the same
        // order is used for the checks below.
        ok = bench::resetPeak() && ok;
        QList<ImageDataEntry> records;
        clipboardCopy(book);
        ok = clipboardRead(records) == kSheets && records.size() == kPhotos && ok;
        peakKiB = bench::statusKiB("VmHWM:") - before;
        records.clear();
        system->clear();
    }

    std::vector<double> copyMs, readMs, baseCopyMs, baseReadMs;
    for (int run = 0; run < kRuns; ++run) {
        {
            // Drops the previous run's content outside the timed part.
            system->clear();
            QList<ImageDataEntry> records;
            copyMs.push_back(bench::ms([&] { clipboardCopy(book); }));
            int sheets = 0;
            readMs.push_back(bench::ms([&] { sheets = clipboardRead(records); }));
            ok = sheets == kSheets && records.size() == kPhotos && ok;
            ok = records.constLast().data ==
                     book.project.dbFile()->imageData(book.boxes.constLast()->imageHash()) &&
                 ok;
        }
        // Keeps the clipboard's copy from staying in memory while the baseline runs.
        system->clear();
        {
            Baseline copy;
            QList<ImageDataEntry> records;
            baseCopyMs.push_back(bench::ms([&] { copy = baselineCopy(book); }));
            int sheets = 0;
            baseReadMs.push_back(bench::ms([&] { sheets = baselineRead(copy, records); }));
            ok = sheets == kSheets && records.size() == kPhotos && ok;
        }
    }

    const double copy = bench::median(copyMs);
    const double read = bench::median(readMs);
    const double baseCopy = bench::median(baseCopyMs);
    const double baseRead = bench::median(baseReadMs);
    const double imageMiB = book.imageBytes / 1048576.0;
    // KiB turned into bytes before dividing: a peak of 614,400 KiB over 314,572,800 bytes of
    // images gives 2.0.
    const double peakRatio = peakKiB * 1024.0 / double(book.imageBytes);
    std::printf("application_clipboard: %d double pages, %d photos of %dx%d, %.1f MiB of images\n", kSheets,
                kPhotos, kWidth, kHeight, imageMiB);
    std::printf("  copy (begin, setSheets, commit): %.1f ms; baseline XML + image reads + stream: %.1f ms; "
                "ratio %.3f (bar %.1f)\n",
                copy, baseCopy, copy / baseCopy, kTimeBar);
    std::printf(
        "  read-back (update, sheets, imageDataRecords): %.1f ms; baseline parse + sheets + stream: %.1f "
        "ms; ratio %.3f (bar %.1f)\n",
        read, baseRead, read / baseRead, kTimeBar);
    std::printf("  peak memory of copy and read-back: %.1f MiB, %.2f x the images (bar %.1f)\n",
                peakKiB / 1024.0, peakRatio, kMemoryBar);
    // A peak of zero or less means that there was no usable reading, and fails the run instead of
    // passing as a low ratio.
    const bool passed = ok && peakKiB > 0 && copy <= kTimeBar * baseCopy && read <= kTimeBar * baseRead &&
                        peakRatio <= kMemoryBar;
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
