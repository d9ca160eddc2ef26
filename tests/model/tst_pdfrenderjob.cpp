// The order-PDF job: page assembly per product kind (pages and colours read back with pdftoppm),
// "optimize.json" against the image objects pdfimages lists, the order files and their records,
// every failure result with nothing left behind, cancellation, the runner's reports, the
// snapshot the job draws and the device that fails at the end.
#include "LogCapture.h"
#include "PdfProjects.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/AsyncRunnerList.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/Layer.h"
#include "model/PdfRenderRunner.h"
#include "model/PdfSheetRenderer.h"
#include "model/ProjectSnapshotJob.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>

#include <atomic>
#include <functional>

using namespace velmora::test;

namespace {

using Builder = std::function<void(PdfProject &)>;

// One spot of a page to check: a point in millimetres from the page's top left corner, and the
// colour expected there. assemblesPages() reads it back from the rendered page and allows a small
// difference.
struct Probe
{
    QPointF at;
    QColor colour;
};

// What one page must look like. The size is in millimetres and is turned into PDF points where it
// is compared; the probes may be few, since each photo is one flat colour.
struct PageCheck
{
    QSizeF size;
    QList<Probe> probes;
};

// The pages expected in one file ("cover" or "content").
struct FileCheck
{
    QString file;
    QList<PageCheck> pages;
};

// The numbers hang together: half of the 410 mm crop is 205, and with 3 mm of bleed on each side a
// page is 205 + 6 = 211 mm wide. The left page therefore shows sheet x from 0 to 211 and the right
// page x from 205 to 416, so the two overlap by 6 mm in the middle. Change one constant and the
// others must follow.
const QSizeF kPage(211, 156);
const QSizeF kSpread(416, 156);
const QRectF kSpreadCrop(3, 3, 410, 150);

// Photos at the centres of a spread's two pages (sheet millimetres).
void photosOnSpread(Sheet *sheet, const QColor &left, const QColor &right)
{
    // The right photo is placed from the sheet's right edge, not from its middle, because the
    // pages overlap. For a print page of 211 mm the photos span x 75.5 to 135.5 and 280.5 to
    // 340.5. Their y from 58 to 98 is centred at 78, which is the middle only for a sheet 156 mm
    // high.
    const double pageWidth = sheet->printPageSize().width();
    const double width = sheet->size().width();
    addPhoto(sheet, QRectF(pageWidth / 2 - 30, 58, 60, 40), left);
    addPhoto(sheet, QRectF(width - pageWidth / 2 - 30, 58, 60, 40), right);
}

// For a kPage this is the point (105.5, 78), where photosOnSpread() puts the centre of a photo on
// either page.
Probe pageCentre(const QColor &colour)
{
    return Probe{QPointF(kPage.width() / 2, kPage.height() / 2), colour};
}

// Expects one kPage per colour, in the order of the pages in the file. The test rows express
// imposition purely through the order of this list.
QList<PageCheck> spreadPages(const QList<QColor> &colours)
{
    QList<PageCheck> pages;
    for (const QColor &colour : colours)
        pages.append(PageCheck{kPage, {pageCentre(colour)}});
    return pages;
}

// A calendar of 13 sheets (the cover and twelve months), each filled with its colour.
void buildCalendar(PdfProject &p, const QSizeF &size, int sheetCount)
{
    // The crop lies 3 mm inside the sheet on every side.
    const QRectF crop(3, 3, size.width() - 6, size.height() - 6);
    for (int i = 0; i < sheetCount; ++i) {
        // Sheet 0 is the cover and each later one a month page. calendarPages() relies on this
        // order when it leaves sheet 0 out of the overview.
        Sheet *sheet = p.add(plainSheet(i == 0 ? Sheet::CalenderCover : Sheet::CalenderPage, size, crop));
        // The photo leaves a white border of 10 mm, so the centre of the sheet shows the colour
        // with the sheet's own index. This needs a sheet larger than 20 mm each way.
        addPhoto(sheet, QRectF(10, 10, size.width() - 20, size.height() - 20), probeColour(i));
    }
}

// The overview's cells and the pages of every sheet of a calendar of `size`.
QList<PageCheck> calendarPages(const QSizeF &size, int sheetCount)
{
    // The overview has twelve cells in both orientations: 3 columns by 4 rows in portrait, 4 by 3
    // in landscape.
    const bool portrait = size.height() > size.width();
    const int columns = portrait ? 3 : 4;
    const int rows = portrait ? 4 : 3;
    // Margins of 25 mm at the left, top and right and 50 mm at the bottom. For 210 x 297 that
    // leaves x from 25 to 185 and y from 25 to 247, an area of 160 x 222 mm.
    const QRectF area = QRectF(QPointF(0, 0), size).adjusted(25, 25, -25, -50);
    // The gaps of 5 mm between the cells are taken off before dividing. In portrait A4 a cell is
    // (160 - 10) / 3 = 50 mm wide and (222 - 15) / 4 = 51.75 mm high, so the first cell's centre
    // is at (50, 50.875) and the next one to the right at x = 105.
    const QSizeF cell((area.width() - (columns - 1) * 5) / columns, (area.height() - (rows - 1) * 5) / rows);
    PageCheck overview{size, {}};
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // Counting starts at 1 because the cover, sheet 0, has no cell. Cells run row by row,
            // left to right.
            const int index = 1 + y * columns + x;
            const QPointF centre(area.x() + (cell.width() + 5) * x + cell.width() / 2,
                                 area.y() + (cell.height() + 5) * y + cell.height() / 2);
            // A cell without a sheet must stay white. With 5 sheets the cells 1 to 4 are coloured
            // and 5 to 12 are blank.
            overview.probes.append(
                Probe{centre, index < sheetCount ? probeColour(index) : QColor(Qt::white)});
        }
    }
    // The overview comes first, then every sheet including the cover as a page of its own, so 13
    // sheets give 14 pages.
    QList<PageCheck> pages{overview};
    for (int i = 0; i < sheetCount; ++i)
        pages.append(PageCheck{size, {Probe{QPointF(size.width() / 2, size.height() / 2), probeColour(i)}}});
    return pages;
}

// Reads the file through the hash in pieces instead of loading it whole. The result is lower-case
// hex, the form the job's records are compared with; a file that cannot be opened gives an empty
// string.
QString hashOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

// A value that is not an integer becomes 0, which no object number in a PDF equals, so a malformed
// list shows up as a difference.
QList<int> intsOf(const QJsonArray &array)
{
    QList<int> ints;
    for (const QJsonValue &value : array)
        ints.append(value.toInt());
    return ints;
}

// Folders are listed as well as files, so a directory left behind counts as a leftover too. The
// names come sorted, which lets callers compare with a fixed list, and a folder that does not
// exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test carries column values in QVariant, so a type it does not know, such as this
// std::function, has to be declared before addColumn() and QFETCH use it.
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(QList<FileCheck>)

class TestPdfRenderJob : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the tests and cleanup() after every test function,
    // and for data-driven ones after every row. A slot ending in _data fills the rows of the test
    // with the same name.
    void initTestCase();
    void cleanup();

    void assemblesPages_data();
    void assemblesPages();
    void writesTheOrderFilesAndTheirRecords();
    void listsTheOptimisablePhotoObjects();
    void writesOptimizeJson_data();
    void writesOptimizeJson();
    void failuresLeaveNoOrderFile_data();
    void failuresLeaveNoOrderFile();
    void cancellingDuringTheThirdSheet();
    void cancelAfterTheWorkEndedRemovesTheFiles();
    void runnerReportsEachSheetThenFinishes_data();
    void runnerReportsEachSheetThenFinishes();
    void closingTheProjectCancelsAndAwaitsTheJob();
    void jobDrawsTheProjectAsItWasWhenStarted();
    void largeProjectIsCopiedInStepsBeforeTheJob();
    void cancelWhileTheCopyIsMade();
    void deviceFailingAtTheEndFailsTheFile();
    void awkwardSheetsAreDrawnWithoutFault_data();
    void awkwardSheetsAreDrawnWithoutFault();
    void photosOfExtremeSizesAreDrawnAtPrintSize_data();
    void photosOfExtremeSizesAreDrawnAtPrintSize();

private:
    // Runs an order job into a folder of its own and waits for its end.
    PdfRenderPayload runOrderJob(Project &project, const std::function<void(PdfRenderInfo &)> &adjust = {});
    // A folder below the temporary one, not the temporary one itself: cleanup() can delete it
    // after each test while mFolder stays valid, and helper files placed beside it do not show up
    // in filesIn(outputFolder()).
    QString outputFolder() const { return mFolder.filePath(QStringLiteral("out")); }

    // Lives as long as the test object and is shared by all tests, so only what lies below
    // outputFolder() is cleared between them.
    QTemporaryDir mFolder;
};

void TestPdfRenderJob::initTestCase()
{
    registerPdfFixtureClasses();
    // Only whether the program could be started matters here, not its exit code. Without it the
    // later page checks would fail one by one with less telling messages.
    QVERIFY2(runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}).started,
             "pdfinfo (poppler-utils) is missing");
}

void TestPdfRenderJob::cleanup()
{
    // The hooks capture local variables of the test by reference, and those are gone by now. The
    // hook is taken away first, so nothing drawn later can call into them; the queue is settled
    // next, and only then is the folder deleted, so that no job is still writing into it.
    TestPhotoItem::setPaintHook(nullptr);
    QVERIFY(settleQueueManager());
    QDir(outputFolder()).removeRecursively();
}

PdfRenderPayload TestPdfRenderJob::runOrderJob(Project &project,
                                               const std::function<void(PdfRenderInfo &)> &adjust)
{
    // Created on every call, because cleanup() and some tests remove it. A test that wants a
    // missing folder has to point the job elsewhere through `adjust`.
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(&project);
    info.outputFolder = outputFolder();
    // Runs after the defaults are set, so it may replace the output folder, and it can already
    // read the order name in info.name, which the thumbnail failure case depends on.
    if (adjust)
        adjust(info);
    JobReceiver receiver;
    project.startPdfRender(receiver.payload(info));
    // When the job does not end in time the caller gets a default-constructed payload, whose
    // isValid() and paths it should not build on. Otherwise the payload is copied out, since the
    // receiver ends with this function.
    if (!receiver.waitForFinished())
        return PdfRenderPayload();
    return receiver.finished.constFirst();
}

void TestPdfRenderJob::assemblesPages_data()
{
    // The row holds the product kind, a function that builds the sheets and the files expected.
    // The sheets are built later in assemblesPages(), because they need the fresh project that
    // each row gets there.
    QTest::addColumn<int>("kind");
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QList<FileCheck>>("files");

    QTest::newRow("book, cover and three spreads")
        << 1 << Builder([](PdfProject &p) {
               // The page is the sheet's width plus the last argument: 430 + 5 = 435 mm, with its
               // centre at 217.5. The photo spans x 190 to 245 and y 130 to 180, so it covers the
               // centre with 25 mm or more to spare each way.
               Sheet *cover = p.add(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
               addPhoto(cover, QRectF(190, 130, 55, 50), probeColour(13));
               for (int i = 0; i < 3; ++i)
                   photosOnSpread(p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop)),
                                  probeColour(2 * i), probeColour(2 * i + 1));
           })
        << QList<FileCheck>{
               {QStringLiteral("cover"),
                {PageCheck{QSizeF(435, 310), {Probe{QPointF(217.5, 155), probeColour(13)}}}}},
               {QStringLiteral("content"), spreadPages({probeColour(0), probeColour(1), probeColour(2),
                                                        probeColour(3), probeColour(4), probeColour(5)})}};

    QTest::newRow("booklet with a first-and-last sheet")
        << 6 << Builder([](PdfProject &p) {
               // The left half of this sheet is the booklet's last page and the right half its
               // first. That is why colour 1 opens the expected list and colour 0 closes it.
               photosOnSpread(p.add(doublePageSheet(Sheet::FirstAndLast, kSpread, kSpreadCrop, true)),
                              probeColour(0), probeColour(1));
               // Starts at 1 so that the colours go on after the two of the first-and-last sheet:
               // spread 1 gets 2 and 3, spread 2 gets 4 and 5.
               for (int i = 1; i < 3; ++i)
                   photosOnSpread(p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop, true)),
                                  probeColour(2 * i), probeColour(2 * i + 1));
           })
        << QList<FileCheck>{
               {QStringLiteral("content"), spreadPages({probeColour(1), probeColour(2), probeColour(3),
                                                        probeColour(4), probeColour(5), probeColour(0)})}};

    // Turned clockwise: the sheet's top left corner comes to the page's top right corner.
    QTest::newRow("poster in the other orientation")
        << 11 << Builder([](PdfProject &p) {
               // A sheet point (x, y) lands on the page at (300 - y, x). The first photo's centre
               // (30, 30) goes to (270, 30) and the second's (170, 270) to (30, 170). The white
               // probe at (30, 30) comes from the empty sheet corner (30, 270) and tells a turn
               // from a sheet that was not turned or was turned the other way.
               p.chooseRotatedOrientation();
               Sheet *poster = p.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294)));
               addPhoto(poster, QRectF(10, 10, 40, 40), probeColour(0));
               addPhoto(poster, QRectF(150, 250, 40, 40), probeColour(2));
           })
        << QList<FileCheck>{
               {QStringLiteral("content"),
                {PageCheck{QSizeF(300, 200),
                           {Probe{QPointF(270, 30), probeColour(0)}, Probe{QPointF(30, 170), probeColour(2)},
                            Probe{QPointF(30, 30), QColor(Qt::white)}}}}}};

    // The bleed at the binding edge repeats the page's own picture next to the trim line.
    QTest::newRow("wire-bound book") << 4 << Builder([](PdfProject &p) {
        // Each half is 140 mm wide and gets 10 mm of bleed at the binding edge, hence pages of 150
        // mm: the left page has it at x from 140 to 150, the right page at x from 0 to 10.
        Sheet *spread =
            p.add(doublePageSheet(Sheet::DoublePage, QSizeF(280, 100), QRectF(10, 10, 260, 80), true));
        // The two photos meet at x = 140 without a gap. A plain cut of 150 mm would show colour 2
        // at x = 145 of the left page; the expected colour 0 there proves that the bleed comes
        // from the page's own half.
        addPhoto(spread, QRectF(0, 0, 140, 100), probeColour(0));
        addPhoto(spread, QRectF(140, 0, 140, 100), probeColour(2));
    })
                                     << QList<FileCheck>{
                                            {QStringLiteral("content"),
                                             {PageCheck{QSizeF(150, 100),
                                                        {Probe{QPointF(70, 50), probeColour(0)},
                                                         Probe{QPointF(145, 50), probeColour(0)}}},
                                              PageCheck{QSizeF(150, 100),
                                                        {Probe{QPointF(75, 50), probeColour(2)},
                                                         Probe{QPointF(5, 50), probeColour(2)}}}}}};

    // The photos and the expected cells are computed from the same size and sheet count, so both
    // must be changed together.
    QTest::newRow("portrait calendar")
        << 5 << Builder([](PdfProject &p) { buildCalendar(p, QSizeF(210, 297), 13); })
        << QList<FileCheck>{{QStringLiteral("content"), calendarPages(QSizeF(210, 297), 13)}};
    QTest::newRow("landscape calendar")
        << 5 << Builder([](PdfProject &p) { buildCalendar(p, QSizeF(297, 210), 13); })
        << QList<FileCheck>{{QStringLiteral("content"), calendarPages(QSizeF(297, 210), 13)}};
    // Five sheets give six pages, and the overview keeps its full grid with eight white cells.
    QTest::newRow("calendar with fewer sheets than cells")
        << 5 << Builder([](PdfProject &p) { buildCalendar(p, QSizeF(210, 297), 5); })
        << QList<FileCheck>{{QStringLiteral("content"), calendarPages(QSizeF(210, 297), 5)}};

    // For this kind no cover sheet is added. The first and the last spread, colours 0, 1 and 6, 7,
    // go to the cover file, and the spreads between them to the content file.
    QTest::newRow("signature-flat book")
        << 27 << Builder([](PdfProject &p) {
               for (int i = 0; i < 4; ++i)
                   photosOnSpread(p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop)),
                                  probeColour(2 * i), probeColour(2 * i + 1));
           })
        << QList<FileCheck>{{QStringLiteral("cover"),
                             spreadPages({probeColour(0), probeColour(1), probeColour(6), probeColour(7)})},
                            {QStringLiteral("content"),
                             spreadPages({probeColour(2), probeColour(3), probeColour(4), probeColour(5)})}};
}

void TestPdfRenderJob::assemblesPages()
{
    QFETCH(int, kind);
    QFETCH(Builder, build);
    QFETCH(QList<FileCheck>, files);
    // Project and sheets are made anew for every row, and the project has to outlive the job,
    // which runOrderJob() waits for.
    PdfProject p(kind);
    build(p);
    const PdfRenderPayload done = runOrderJob(*p.project);
    QCOMPARE(done.info.result, 0);

    for (const FileCheck &check : std::as_const(files)) {
        const QString path =
            check.file == QLatin1String("cover") ? done.info.coverFile.path : done.info.contentFile.path;
        // An empty or missing path is caught here with the name of the file, before the PDF tools
        // are run on it.
        QVERIFY2(QFileInfo::exists(path), qPrintable(check.file));
        const PdfFacts facts = pdfInfo(path);
        // Checked first, because the loops below index the sizes and render the pages by this
        // count.
        QCOMPARE(facts.pages, int(check.pages.size()));
        const QList<QSizeF> sizes = pdfPageSizes(path, facts.pages);
        QCOMPARE(sizes.size(), check.pages.size());
        for (int i = 0; i < check.pages.size(); ++i) {
            const PageCheck &page = check.pages.at(i);
            // PDF sizes are in points, 72 to the inch of 25.4 mm: a page of 211 x 156 mm is about
            // 598.1 x 442.2 pt. The tolerance of 1 pt, some 0.35 mm, takes up rounding but not a
            // missing bleed of 3 mm.
            const QSizeF points = page.size * 72 / 25.4;
            QVERIFY2(qAbs(sizes.at(i).width() - points.width()) <= 1 &&
                         qAbs(sizes.at(i).height() - points.height()) <= 1,
                     qPrintable(QStringLiteral("%1 page %2: %3 x %4 pt")
                                    .arg(check.file)
                                    .arg(i + 1)
                                    .arg(sizes.at(i).width())
                                    .arg(sizes.at(i).height())));
            // The page numbers of the tool start at 1, the list's at 0.
            const QImage image = pdfPage(path, i + 1);
            QVERIFY2(!image.isNull(), "pdftoppm (poppler-utils) rendered nothing");
            for (const Probe &probe : page.probes) {
                const QColor found = colourAtMillimetres(image, probe.at);
                QVERIFY2(isNear(found, probe.colour),
                         qPrintable(QStringLiteral("%1 page %2 at (%3, %4): %5, expected %6")
                                        .arg(check.file)
                                        .arg(i + 1)
                                        .arg(probe.at.x())
                                        .arg(probe.at.y())
                                        .arg(found.name(), probe.colour.name())));
            }
        }
        // qpdf checks the structure of the file, which the renderer may tolerate when it is
        // damaged. It exits with 0 only if it finds neither errors nor warnings.
        const ToolRun qpdf = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        QVERIFY2(qpdf.started, "qpdf is missing");
        QCOMPARE(qpdf.exitCode, 0);
    }
    // A product that is one file must not report a cover path, even one that names no file.
    if (files.size() == 1)
        QVERIFY(done.info.coverFile.path.isEmpty());
    // Every file written is measured, the cover of a flat book too.
    for (const FileHashInfo &record : {done.info.coverFile, done.info.contentFile, done.info.thumbnailFile}) {
        if (record.path.isEmpty())
            continue;
        // Size and hash are taken from the finished file on disk, so a record made before the last
        // bytes were written would differ.
        QCOMPARE(record.size, QFileInfo(record.path).size());
        QCOMPARE(record.md5, hashOf(record.path));
    }
}

void TestPdfRenderJob::writesTheOrderFilesAndTheirRecords()
{
    PdfProject p(1);
    p.add(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
    for (int i = 0; i < 2; ++i)
        photosOnSpread(p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop)), probeColour(i),
                       probeColour(i + 3));
    const PdfRenderPayload done = runOrderJob(*p.project);
    QCOMPARE(done.info.result, 0);
    QVERIFY(done.isValid());
    const QString name = done.info.name;
    // The order name is a UUID in upper case without braces: groups of 8, 4, 4, 4 and 12 hex
    // digits.
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(name)
            .hasMatch());
    // The complete list is compared, so a temporary file left over would fail the test as well.
    // The order is the sorted one of filesIn().
    QCOMPARE(filesIn(outputFolder()),
             QStringList({name + QStringLiteral(".png"), name + QStringLiteral("_content.vmo"),
                          name + QStringLiteral("_cover.vmo")}));
    QCOMPARE(QFileInfo(done.info.contentFile.path).fileName(), name + QStringLiteral("_content.vmo"));
    QCOMPARE(QFileInfo(done.info.coverFile.path).fileName(), name + QStringLiteral("_cover.vmo"));
    for (const FileHashInfo &record : {done.info.coverFile, done.info.contentFile, done.info.thumbnailFile}) {
        QCOMPARE(record.size, QFileInfo(record.path).size());
        QCOMPARE(record.md5, hashOf(record.path));
        QVERIFY(!record.encrypted);
    }
    const QImage thumbnail(done.info.thumbnailFile.path);
    QVERIFY(!thumbnail.isNull());
    // The longer side is scaled to 1500 pixels, whichever side that is.
    QCOMPARE(std::max(thumbnail.width(), thumbnail.height()), 1500);
    for (const QString &path : {done.info.coverFile.path, done.info.contentFile.path}) {
        // Both files carry exactly one attachment.
        QCOMPARE(pdfAttachments(path), QStringList{QStringLiteral("optimize.json")});
        // Without the shop's image enhancement the list only says so.
        const QJsonObject list =
            QJsonDocument::fromJson(pdfAttachment(path, QStringLiteral("optimize.json"))).object();
        // QJsonObject gives its keys in alphabetical order. There must be no "pages" key while the
        // enhancement is off.
        QCOMPARE(list.keys(),
                 QStringList({QStringLiteral("optimizationEnabled"), QStringLiteral("version")}));
        // The default of true is the opposite of what is expected, so a value that is not a
        // boolean fails the check instead of passing as false.
        QCOMPARE(list.value(QStringLiteral("optimizationEnabled")).toBool(true), false);
        QCOMPARE(list.value(QStringLiteral("version")).toString(), QStringLiteral("0.0.2"));
    }

    // A product printed without a separate cover writes the content and the thumbnail only.
    PdfProject poster(11);
    addPhoto(poster.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294))),
             QRectF(10, 10, 50, 50), Qt::red);
    // Takes away the first order's files, so that the list below shows the poster's alone.
    // runOrderJob() creates the folder again.
    QDir(outputFolder()).removeRecursively();
    const PdfRenderPayload single = runOrderJob(*poster.project);
    QCOMPARE(single.info.result, 0);
    QVERIFY(single.info.coverFile.path.isEmpty());
    QCOMPARE(filesIn(outputFolder()), QStringList({single.info.name + QStringLiteral(".png"),
                                                   single.info.name + QStringLiteral("_content.vmo")}));
}

void TestPdfRenderJob::listsTheOptimisablePhotoObjects()
{
    PdfProject p(1);
    // Without this choice the list has no "pages" at all, as the test above shows.
    p.chooseServerImageEnhancement();
    Sheet *cover = p.add(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
    addPhoto(cover, QRectF(250, 100, 50, 50), Qt::red);
    Sheet *first = p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop));
    // Red at x 20 to 70 and blue at 100 to 150 both lie on the left page, which is page 1; green
    // at 250 to 300 lies on the right page, page 2. The last argument of addPhoto() set to false
    // marks blue as not to be optimised.
    addPhoto(first, QRectF(20, 20, 50, 40), Qt::red);
    addPhoto(first, QRectF(100, 20, 50, 40), Qt::blue, false);
    addPhoto(first, QRectF(250, 20, 50, 40), Qt::green);
    // A spread whose photos may not be optimised has no entry.
    Sheet *second = p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop));
    addPhoto(second, QRectF(20, 20, 50, 40), Qt::magenta, false);
    const PdfRenderPayload done = runOrderJob(*p.project);
    QCOMPARE(done.info.result, 0);

    const auto pagesOf = [](const QString &path) {
        const QJsonDocument json =
            QJsonDocument::fromJson(pdfAttachment(path, QStringLiteral("optimize.json")));
        return json.object();
    };
    // Gives the object numbers of the pictures on one page. Entries of another type, such as the
    // soft masks that pdfimages lists too, are left out, because the job's list names only the
    // photos.
    const auto imageObjects = [](const QString &path, int page) {
        QList<int> objects;
        for (const PdfImageEntry &entry : pdfImages(path)) {
            if (entry.page == page && entry.type == QLatin1String("image"))
                objects.append(entry.object);
        }
        return objects;
    };

    const QJsonObject cover_ = pagesOf(done.info.coverFile.path);
    QCOMPARE(cover_.value(QStringLiteral("version")).toString(), QStringLiteral("0.0.2"));
    QCOMPARE(cover_.value(QStringLiteral("optimizationEnabled")).toBool(), true);
    // The cover file numbers its pages from 1 as well.
    const QJsonArray coverPages = cover_.value(QStringLiteral("pages")).toArray();
    // An entry must exist for the only page of the cover file, and its numbers must be those that
    // an independent tool finds in the file.
    QCOMPARE(coverPages.size(), 1);
    QCOMPARE(coverPages.at(0).toObject().value(QStringLiteral("number")).toInt(), 1);
    QCOMPARE(intsOf(coverPages.at(0).toObject().value(QStringLiteral("include")).toArray()),
             imageObjects(done.info.coverFile.path, 1));

    const QJsonArray contentPages =
        pagesOf(done.info.contentFile.path).value(QStringLiteral("pages")).toArray();
    // The two spreads make four pages, but pages 3 and 4 have nothing to optimise and get no
    // entry.
    QCOMPARE(contentPages.size(), 2);
    QCOMPARE(contentPages.at(0).toObject().value(QStringLiteral("number")).toInt(), 1);
    QCOMPARE(contentPages.at(1).toObject().value(QStringLiteral("number")).toInt(), 2);
    // Page 1 shows the red and the blue photo; only the red one may be optimised.
    const QList<int> pageOne = imageObjects(done.info.contentFile.path, 1);
    // Both photos are in the file as objects of their own; being excluded affects the list, not
    // the drawing.
    QCOMPARE(pageOne.size(), 2);
    const QJsonArray includeOne = contentPages.at(0).toObject().value(QStringLiteral("include")).toArray();
    QCOMPARE(includeOne.size(), 1);
    QVERIFY(pageOne.contains(includeOne.at(0).toInt()));
    // The red photo is the same picture as the cover's, but this file has its own object numbers.
    QCOMPARE(intsOf(contentPages.at(1).toObject().value(QStringLiteral("include")).toArray()),
             imageObjects(done.info.contentFile.path, 2));
    // Page 3 (the second spread's left page) shows a photo, but one that may not be optimised.
    QCOMPARE(imageObjects(done.info.contentFile.path, 3).size(), 1);
    // The finished job carries the list of the file written last, the cover.
    QCOMPARE(done.info.imageOptimization.keys(), QList<int>{1});
    // The inner map is keyed by object number. Only page 1 is left in the outer one, so the
    // entries of the content file, which had a page 2, were dropped before the cover was written.
    QCOMPARE(done.info.imageOptimization.value(1).keys(), imageObjects(done.info.coverFile.path, 1));
}

void TestPdfRenderJob::writesOptimizeJson_data()
{
    using Pages = QMap<int, QMap<int, bool>>;
    // The outer key is the page number, the inner key the object number, and the flag says whether
    // that object may be optimised.
    QTest::addColumn<Pages>("objects");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("expected");
    // Object 7 on page 1 and object 9 on page 2 may not be optimised. So page 1 lists only 5, and
    // page 2, left with nothing, has no entry.
    const Pages example{{1, {{5, true}, {7, false}}}, {2, {{9, false}}}};
    QTest::newRow("enhancement off") << example << false
                                     << QByteArray(R"({"optimizationEnabled":false,"version":"0.0.2"})");
    QTest::newRow("enhancement on")
        << example << true
        << QByteArray(R"({"optimizationEnabled":true,"pages":[{"include":[5],"number":1}],)"
                      R"("version":"0.0.2"})");
    // The ids are given as 31, 12, 20 and page 4 before page 2. QMap iterates by ascending key,
    // which yields the order expected here.
    QTest::newRow("ids and pages ascending")
        << Pages{{4, {{31, true}, {12, true}, {20, true}}}, {2, {{8, true}}}} << true
        << QByteArray(R"({"optimizationEnabled":true,"pages":[{"include":[8],"number":2},)"
                      R"({"include":[12,20,31],"number":4}],"version":"0.0.2"})");
    // With the enhancement on, an empty list still has its "pages" key; with it off the key is
    // absent.
    QTest::newRow("nothing drawn") << Pages() << true
                                   << QByteArray(
                                          R"({"optimizationEnabled":true,"pages":[],"version":"0.0.2"})");
}

void TestPdfRenderJob::writesOptimizeJson()
{
    using Pages = QMap<int, QMap<int, bool>>;
    // The alias is needed because QFETCH is a macro: the comma inside the map type would split it
    // into two arguments.
    QFETCH(Pages, objects);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, expected);
    PdfRenderInfo info;
    info.imageOptimization = objects;
    const QByteArray written = writeOptimizeJson(info, enabled);
    // The attachment is written in indented form. The comparison below parses it and prints it
    // compactly, so the white space has no influence.
    QVERIFY(written.contains('\n'));
    QCOMPARE(QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact), expected);

    // Ids of 0 or less are never recorded; a later flag for the same object replaces the earlier.
    LogCapture log;
    // Flags are filed under the current page. Page 2 exists in some rows and not in others, so
    // both cases are covered.
    info.currentPage = 2;
    info.setImageOptimizationInfo(0, true);
    info.setImageOptimizationInfo(-4, true);
    // Both refused ids give the same message, the negative one too.
    QCOMPARE(
        log.countContaining(QStringLiteral("PdfRenderInfo::setImageOptimizationInfo: imageObjectId is 0")),
        2);
    // In the row without any pages this also shows that a refused id does not leave an empty entry
    // for page 2.
    QCOMPARE(info.imageOptimization, objects);
    info.setImageOptimizationInfo(77, true);
    info.setImageOptimizationInfo(77, false);
    // The default of true makes a missing entry fail, so the check needs object 77 to be there
    // with the later flag, false.
    QCOMPARE(info.imageOptimization.value(2).value(77, true), false);
}

void TestPdfRenderJob::failuresLeaveNoOrderFile_data()
{
    // The result codes as these rows use them: 2 when an output file cannot be opened, 3 when a
    // photo reports a failure, 4 for the other failures. Elsewhere in the tests 0 is success and 1
    // a cancelled job.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("result");
    QTest::newRow("no sheets") << QStringLiteral("no sheets") << 4;
    QTest::newRow("output folder below a regular file") << QStringLiteral("below file") << 2;
    QTest::newRow("output folder missing") << QStringLiteral("missing folder") << 2;
    QTest::newRow("suffix neither cover nor content") << QStringLiteral("unknown suffix") << 4;
    QTest::newRow("thumbnail not saved") << QStringLiteral("thumbnail") << 4;
    QTest::newRow("a photo fails to render") << QStringLiteral("photo") << 3;
    QTest::newRow("a photo of the cover fails") << QStringLiteral("cover photo") << 3;
    // Out of memory while a photo is drawn: the files that lack their later pages are removed.
    QTest::newRow("drawing throws") << QStringLiteral("throws") << 4;
}

void TestPdfRenderJob::failuresLeaveNoOrderFile()
{
    QFETCH(QString, failure);
    QFETCH(int, result);
    const bool unknownSuffix = failure == QLatin1String("unknown suffix");
    // One suffix is known and one is not, so the order is partly feasible. Nothing of the content
    // file may stay behind either.
    std::unique_ptr<PdfProject> p =
        unknownSuffix ? std::make_unique<PdfProject>(
                            1, QStringList{QStringLiteral("_content"), QStringLiteral("_inlay")})
                      : std::make_unique<PdfProject>(1);
    if (failure != QLatin1String("no sheets")) {
        Sheet *cover = p->add(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
        TestPhotoItem *coverPhoto = addPhoto(cover, QRectF(250, 100, 50, 50), Qt::red);
        // The flag is false for every other case, so the same sheets serve all of them.
        coverPhoto->fails = failure == QLatin1String("cover photo");
        for (int i = 0; i < 3; ++i)
            photosOnSpread(p->add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop)), Qt::red,
                           Qt::blue);
        // Index 0 is the cover, so index 2 is the second spread. The first spread comes before it
        // in the content file, which is thus already begun when the failure happens.
        if (failure == QLatin1String("photo"))
            addPhoto(p->project->sheets().at(2), QRectF(10, 10, 20, 20), Qt::green)->fails = true;
        if (failure == QLatin1String("throws")) {
            // The trigger is the text "throws" itself, which the hook below looks for; the hook
            // does nothing for any other trigger.
            addPhoto(p->project->sheets().at(2), QRectF(10, 10, 20, 20), Qt::green)->trigger = failure;
            TestPhotoItem::setPaintHook([](const QString &trigger) {
                if (trigger == QLatin1String("throws"))
                    throw std::bad_alloc();
            });
        }
    }
    QDir().mkpath(outputFolder());
    // A copy, because two of the cases point the job elsewhere while leftovers are still looked
    // for in outputFolder().
    QString folder = outputFolder();
    if (failure == QLatin1String("below file")) {
        // A path below a regular file cannot be created or opened by the system, so this fails
        // whatever rights the test runs with.
        QFile regular(mFolder.filePath(QStringLiteral("regular")));
        QVERIFY(regular.open(QIODevice::WriteOnly));
        folder = regular.fileName() + QStringLiteral("/orders");
    } else if (failure == QLatin1String("missing folder")) {
        // The job reports an error for a missing folder; it is not expected to create it.
        folder = outputFolder() + QStringLiteral("/not/there");
    }
    LogCapture log;
    const PdfRenderPayload done = runOrderJob(*p->project, [&](PdfRenderInfo &info) {
        info.outputFolder = folder;
        // A directory with the thumbnail's name stands where the picture should be saved, so the
        // saving fails. It has to be made here, because the order name exists only once the render
        // info has been made.
        if (failure == QLatin1String("thumbnail"))
            QDir().mkpath(folder + QLatin1Char('/') + info.name + QStringLiteral(".png"));
    });
    QCOMPARE(done.info.result, result);
    QVERIFY(!done.isValid());
    QStringList left = filesIn(outputFolder());
    // This is the directory the test made itself, so it is not a leftover of the job.
    if (failure == QLatin1String("thumbnail"))
        left.removeAll(done.info.name + QStringLiteral(".png"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    if (failure == QLatin1String("below file") || failure == QLatin1String("missing folder")) {
        // The device's own error text is in the log.
        QFile probe(done.info.contentFile.path);
        // Opening the same path again gives the same system error text, so the test need not know
        // its wording or language. It relies on the path being filled in even though the job
        // failed.
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        QVERIFY2(log.contains(probe.errorString()), qPrintable(log.texts().join(QLatin1Char('\n'))));
    }
    if (unknownSuffix)
        QVERIFY(log.contains(QStringLiteral("Unknown PDF file name: _inlay"), QtWarningMsg));
}

void TestPdfRenderJob::cancellingDuringTheThirdSheet()
{
    PdfProject p(1);
    for (int i = 0; i < 5; ++i) {
        Sheet *sheet = p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop));
        photosOnSpread(sheet, probeColour(i), probeColour(i + 5));
    }
    // Index 2 is the third sheet, and its first item is the left photo that photosOnSpread()
    // added. The cast holds because this layer contains nothing but photos made by addPhoto().
    static_cast<TestPhotoItem *>(p.project->sheets().at(2)->contentLayer()->items().constFirst())->trigger =
        QStringLiteral("third sheet");
    // Written by the test thread and read by the hook while the job draws, hence atomic. It stays
    // null until startPdfRender() has returned.
    std::atomic<PdfRenderRunner *> running{nullptr};
    std::atomic<bool> cancelled{false};
    QSemaphore started;
    TestPhotoItem::setPaintHook([&](const QString &) {
        // exchange() lets only the first call go on, so the job is cancelled once however often
        // the photo is drawn. The semaphore then holds that call until `running` is set; if that
        // takes over 10 seconds the hook gives up rather than use a null pointer, and the checks
        // below fail.
        if (cancelled.exchange(true) || !started.tryAcquire(1, 10000))
            return;
        running.load()->cancel();
    });
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    info.outputFolder = outputFolder();
    // A valid size asks for a thumbnail with each sheet report, which the loop below checks.
    info.thumbnailSize = QSizeF(120, 80);
    JobReceiver receiver;
    running = p.project->startPdfRender(receiver.payload(info));
    // Must come after the assignment to `running`: the job may reach the third sheet before
    // startPdfRender() has returned here.
    started.release();
    QVERIFY(receiver.waitForFinished());
    // Two sheets were complete. The third, cancelled while it was being drawn, is not reported.
    QCOMPARE(receiver.sheets.size(), 2);
    for (const JobReceiver::SheetReport &report : std::as_const(receiver.sheets))
        QVERIFY(!report.thumbnail.isNull());
    const PdfRenderPayload &done = receiver.finished.constFirst();
    QCOMPARE(done.info.result, 1);
    QVERIFY(!done.isValid());
    QVERIFY(filesIn(outputFolder()).isEmpty());
}

void TestPdfRenderJob::cancelAfterTheWorkEndedRemovesTheFiles()
{
    PdfProject p(11);
    addPhoto(p.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294))),
             QRectF(10, 10, 50, 50), Qt::red);
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    info.outputFolder = outputFolder();
    JobReceiver receiver;
    PdfRenderRunner *runner = p.project->startPdfRender(receiver.payload(info));
    // The work returns; its completion has not run yet when the cancellation comes.
    QElapsedTimer waited;
    waited.start();
    // Sleeps without running the event loop. QTest::qWait() would deliver the pending completion
    // and close the gap between the end of the work and its report, which is the moment this test
    // is about.
    while (!runner->isFinished() && waited.elapsed() < 30000)
        QThread::msleep(5);
    QVERIFY(runner->isFinished());
    // The content file and the thumbnail are both complete here, and the receiver has heard
    // nothing yet.
    QCOMPARE(filesIn(outputFolder()).size(), 2);
    QVERIFY(receiver.finished.isEmpty());
    // Called by name; on the object's own thread this is a direct call, so the cancellation is in
    // effect before the event loop runs again. False would mean that there is no such method.
    QVERIFY(QMetaObject::invokeMethod(runner, "cancelRequested"));
    QVERIFY(receiver.waitForFinished());
    QCOMPARE(receiver.finished.size(), 1);
    // The work itself had ended, yet the outcome becomes 1, is reported once, and the finished
    // files are removed.
    QCOMPARE(receiver.finished.constFirst().info.result, 1);
    QVERIFY(filesIn(outputFolder()).isEmpty());
}

void TestPdfRenderJob::runnerReportsEachSheetThenFinishes_data()
{
    QTest::addColumn<QSizeF>("thumbnailSize");
    // A default QSizeF is invalid, and that is what turns the sheet thumbnails off.
    QTest::newRow("no thumbnails") << QSizeF();
    QTest::newRow("thumbnails") << QSizeF(100, 100);
}

void TestPdfRenderJob::runnerReportsEachSheetThenFinishes()
{
    QFETCH(QSizeF, thumbnailSize);
    PdfProject p(1);
    Sheet *cover = p.add(coverSheet(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5));
    QList<Sheet *> spreads;
    for (int i = 0; i < 3; ++i)
        spreads.append(p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop)));
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    info.outputFolder = outputFolder();
    info.thumbnailSize = thumbnailSize;
    JobReceiver receiver;
    PdfRenderRunner *runner = p.project->startPdfRender(receiver.payload(info));
    QVERIFY(runner);
    // While it runs, the project's runner list holds the runner; at the end of the test it must be
    // gone from there.
    QVERIFY(p.project->runnerList()->runners().contains(runner));
    // The payload names its runner while the job runs. In the finished report the pointer is null,
    // as checked below.
    QCOMPARE(runner->renderPayload().runner, runner);
    QCOMPARE(runner->renderPayload().info.project, p.project.get());
    // The job draws a snapshot, not the project itself.
    QPointer<Project> snapshot = runner->snapshot();
    QVERIFY(snapshot && snapshot != p.project.get() && snapshot->isSnapshot());
    QVERIFY(receiver.waitForFinished());

    // The content file's sheets first, then the cover's; always the project's own sheets.
    const QList<Sheet *> expected{spreads.at(0), spreads.at(1), spreads.at(2), cover};
    QCOMPARE(receiver.sheets.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const JobReceiver::SheetReport &report = receiver.sheets.at(i);
        // The sheets drawn are copies in the snapshot, so the job has to map each one back to the
        // project's sheet before it reports.
        QCOMPARE(report.sheet.data(), expected.at(i));
        QVERIFY(report.onGuiThread);
        // A thumbnail is null exactly when no valid size was asked for.
        QCOMPARE(report.thumbnail.isNull(), !thumbnailSize.isValid());
    }
    QCOMPARE(receiver.finished.size(), 1);
    // The number of sheet reports that had arrived when the end was reported: all four, so none
    // comes late.
    QCOMPARE(receiver.sheetsBeforeFinished, int(expected.size()));
    QVERIFY(receiver.finishedOnGuiThread.constFirst());
    const PdfRenderPayload &done = receiver.finished.constFirst();
    QCOMPARE(done.runner, nullptr);
    QCOMPARE(done.info.project, p.project.get());
    QCOMPARE(done.info.result, 0);
    // The QPointer has become null, so the snapshot was already deleted when the end was reported.
    QVERIFY(!snapshot);
    QVERIFY(settleQueueManager());
    QVERIFY(p.project->runnerList()->isEmpty());
    // Asked again after the queue has settled, to catch a second report of the end.
    QCOMPARE(receiver.finished.size(), 1);
}

void TestPdfRenderJob::closingTheProjectCancelsAndAwaitsTheJob()
{
    // Held by pointer, so that the test can destroy the project while its job is running.
    auto p = std::make_unique<PdfProject>(1);
    for (int i = 0; i < 12; ++i) {
        Sheet *sheet = p->add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop));
        addPhoto(sheet, QRectF(20, 20, 50, 40), Qt::red)->trigger = QStringLiteral("slow");
    }
    std::atomic<int> painted{0};
    // With 40 ms per photo the twelve sheets take at least 480 ms, which leaves time to close the
    // project in the middle. The counter is atomic because the job draws while the test thread
    // reads it.
    TestPhotoItem::setPaintHook([&](const QString &) {
        ++painted;
        QThread::msleep(40);
    });
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p->project.get());
    info.outputFolder = outputFolder();
    JobReceiver receiver;
    QPointer<PdfRenderRunner> runner = p->project->startPdfRender(receiver.payload(info));
    // Closing before the first photo is drawn would only test a job that had not begun.
    QVERIFY(QTest::qWaitFor([&] { return painted.load() > 0; }, 10000));
    // The destructor has to stop the job and wait for it. When it returns, the runner is gone, not
    // all sheets were drawn, the receiver was told nothing and the files are removed.
    p.reset();
    QVERIFY(!runner);
    QVERIFY(painted.load() < 12);
    QVERIFY(receiver.finished.isEmpty());
    QVERIFY(filesIn(outputFolder()).isEmpty());
}

void TestPdfRenderJob::jobDrawsTheProjectAsItWasWhenStarted()
{
    PdfProject p(11);
    Sheet *poster = p.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294)));
    TestPhotoItem *photo = addPhoto(poster, QRectF(10, 10, 50, 50), probeColour(0));
    photo->trigger = QStringLiteral("hold");
    QSemaphore edited;
    // Holds the drawing until the test has moved the photo, at most 10 seconds, so the move is
    // sure to come before the photo is painted.
    TestPhotoItem::setPaintHook([&](const QString &) { edited.tryAcquire(1, 10000); });
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    info.outputFolder = outputFolder();
    JobReceiver receiver;
    p.project->startPdfRender(receiver.payload(info));
    // The box moves while the job draws.
    photo->setPos(QPointF(140, 240));
    // Every draw of the photo takes one permit, and it can be drawn more than once. Four permits
    // let up to four draws pass without waiting for the timeout.
    edited.release(4);
    QVERIFY(receiver.waitForFinished());
    const PdfRenderPayload &done = receiver.finished.constFirst();
    QCOMPARE(done.info.result, 0);
    const QImage page = pdfPage(done.info.contentFile.path, 1);
    // The box was at 10 to 60 mm, centre (35, 35), and moved to x 140 to 190 and y 240 to 290,
    // centre (165, 265). The page must show the photo at the old place and white at the new one.
    QVERIFY(isNear(colourAtMillimetres(page, QPointF(35, 35)), probeColour(0)));
    QVERIFY(isNear(colourAtMillimetres(page, QPointF(165, 265)), Qt::white));
}

namespace {

// Jobs made while it lives copy one sheet per step.
struct OneSheetPerStep
{
    // A budget of 0 ms is used up at once, so the copy yields after each sheet. The setting is a
    // default for jobs made later, so this object has to exist before startPdfRender() is called.
    OneSheetPerStep() { ProjectSnapshotJob::setDefaultStepBudgetForTesting(0); }
    ~OneSheetPerStep()
    {
        // Restored in the destructor because a failing QVERIFY leaves the test function early, and
        // the shared default would otherwise carry over into the next tests.
        ProjectSnapshotJob::setDefaultStepBudgetForTesting(ProjectSnapshotJob::DefaultStepBudgetMs);
    }
};

} // namespace

void TestPdfRenderJob::largeProjectIsCopiedInStepsBeforeTheJob()
{
    OneSheetPerStep steps;
    PdfProject p(11);
    QList<Sheet *> posters;
    for (int i = 0; i < 4; ++i) {
        posters.append(p.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294))));
        addPhoto(posters.constLast(), QRectF(10, 10, 50, 50), probeColour(i));
    }
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    info.outputFolder = outputFolder();
    info.thumbnailSize = QSizeF(60, 60);
    JobReceiver receiver;
    // Returns a runner at once, although with four sheets and one per step the copy is not
    // complete. The caller can therefore cancel or watch the job from the start.
    PdfRenderRunner *runner = p.project->startPdfRender(receiver.payload(info));
    // The copy is still being made: the work has not begun.
    QVERIFY(runner);
    QVERIFY(!runner->snapshot());
    // A move before the copy is complete shows in the files: they show one state of the project,
    // the one at the end of the copy.
    posters.constFirst()->contentLayer()->items().constFirst()->setPos(QPointF(140, 240));
    QVERIFY(receiver.waitForFinished());
    const PdfRenderPayload &done = receiver.finished.constFirst();
    QCOMPARE(done.info.result, 0);
    // The sheets reported are the project's own ones in their order, also when the snapshot was
    // made in steps.
    QCOMPARE(receiver.sheets.size(), posters.size());
    for (int i = 0; i < posters.size(); ++i)
        QCOMPARE(receiver.sheets.at(i).sheet.data(), posters.at(i));
    const QImage page = pdfPage(done.info.contentFile.path, 1);
    // The reverse of jobDrawsTheProjectAsItWasWhenStarted(): there the snapshot existed before the
    // move, here it was still incomplete, so the photo shows at its new place.
    QVERIFY(isNear(colourAtMillimetres(page, QPointF(165, 265)), probeColour(0)));
    QVERIFY(isNear(colourAtMillimetres(page, QPointF(35, 35)), Qt::white));
}

void TestPdfRenderJob::cancelWhileTheCopyIsMade()
{
    OneSheetPerStep steps;
    PdfProject p(11);
    for (int i = 0; i < 6; ++i)
        addPhoto(p.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294))),
                 QRectF(10, 10, 50, 50), probeColour(i));
    QDir().mkpath(outputFolder());
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    info.outputFolder = outputFolder();
    JobReceiver receiver;
    QPointer<PdfRenderRunner> runner = p.project->startPdfRender(receiver.payload(info));
    QVERIFY(runner && !runner->snapshot());
    // A direct call, so the receiver has its report when the call returns; the next check does not
    // wait for it.
    QVERIFY(QMetaObject::invokeMethod(runner, "cancelRequested"));
    // The receiver hears the cancellation, and the copy that was being made never starts a job.
    QCOMPARE(receiver.finished.size(), 1);
    QCOMPARE(receiver.finished.constFirst().info.result, 1);
    // Gives the remaining copy steps time to run in the event loop. If the copy went on to start a
    // job, its sheets, files or second report would show up below.
    QTest::qWait(100);
    QVERIFY(settleQueueManager());
    QCOMPARE(receiver.finished.size(), 1);
    QVERIFY(receiver.sheets.isEmpty());
    QVERIFY(filesIn(outputFolder()).isEmpty());
    // Being rid of the runner is part of cancelling: the QPointer shows that it was deleted.
    QVERIFY(!runner);
}

void TestPdfRenderJob::deviceFailingAtTheEndFailsTheFile()
{
    // Writes to /dev/full fail with "no space" once the buffered bytes go out: for a small file
    // that happens only when the painter ends.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    PdfProject p(11);
    Sheet *poster = p.add(plainSheet(Sheet::Poster, QSizeF(100, 100), QRectF(3, 3, 94, 94)));
    addPhoto(poster, QRectF(10, 10, 20, 20), Qt::red);
    PdfRenderPayload payload;
    // The renderer is used directly, without a job or an order folder, so the output path can be
    // the device itself. It reports through the payload, which must outlive it.
    payload.info = PdfRenderInfo(p.project.get());
    LogCapture log;
    PdfSheetRenderer renderer(p.project.get(), QStringLiteral("/dev/full"), p.project->sheets(), &payload);
    renderer.render();
    // The same code as for a file that cannot be opened, though here opening works and only the
    // last write fails.
    QCOMPARE(payload.info.result, 2);
    QVERIFY2(log.contains(QStringLiteral("/dev/full")), qPrintable(log.texts().join(QLatin1Char('\n'))));
}

void TestPdfRenderJob::awkwardSheetsAreDrawnWithoutFault_data()
{
    QTest::addColumn<QSizeF>("size");
    // Both rows expect 4, a job that ends with an ordinary error and leaves no file behind.
    QTest::addColumn<int>("result");
    QTest::newRow("sheets of size 0") << QSizeF(0, 0) << 4;
    QTest::newRow("a sheet without height") << QSizeF(200, 0) << 4;
}

void TestPdfRenderJob::awkwardSheetsAreDrawnWithoutFault()
{
    QFETCH(QSizeF, size);
    QFETCH(int, result);
    // Kind 5 is the calendar, whose overview grid is laid out from the sheet size as well, so a
    // zero side reaches more than the plain page drawing.
    PdfProject p(5);
    for (int i = 0; i < 3; ++i)
        addPhoto(p.add(plainSheet(i == 0 ? Sheet::CalenderCover : Sheet::CalenderPage, size, QRectF())),
                 QRectF(0, 0, 10, 10), Qt::red);
    const PdfRenderPayload done = runOrderJob(*p.project);
    QCOMPARE(done.info.result, result);
    QVERIFY(filesIn(outputFolder()).isEmpty());
}

// The class has Q_OBJECT in a source file, so the moc output must be included in it, after the
// class. The two functions below are still slots of the class, declared above.
VELMORA_TEST_MAIN(TestPdfRenderJob)
#include "tst_pdfrenderjob.moc"

void TestPdfRenderJob::photosOfExtremeSizesAreDrawnAtPrintSize_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("20000 x 12000") << QSize(20000, 12000);
}

// Real image boxes with stored photos: a one-pixel photo and one far larger than its print size
// are both read at the print size of their box (the large one within the image reader's
// allocation limit) and land in the file as one image each.
void TestPdfRenderJob::photosOfExtremeSizesAreDrawnAtPrintSize()
{
    QFETCH(QSize, pixels);
    PdfProject p(1);
    QString error;
    // Real photos go through the project's image manager below, unlike the fixture photos of the
    // other tests, so the project's file is created first.
    QVERIFY2(p.project->createFile(error), qPrintable(error));
    Sheet *sheet = p.add(doublePageSheet(Sheet::DoublePage, kSpread, kSpreadCrop));

    // A flat grey photo; one byte per pixel keeps the large one at 240 MB while it is written.
    QByteArray bytes;
    {
        // The inner block ends the life of the uncompressed photo before the job runs: 20000 x
        // 12000 pixels are 240,000,000 bytes. A failed allocation gives a null image, which the
        // next line catches.
        QImage photo(pixels, QImage::Format_Grayscale8);
        QVERIFY(!photo.isNull());
        photo.fill(QColor(90, 90, 90));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(50);
        QVERIFY2(writer.write(photo), qPrintable(writer.errorString()));
    }
    ImageManager *manager = p.project->imageManager();
    ImageItemContent content;
    // The item refers to the photo by this hash and not by the bytes, which are therefore released
    // below. An empty hash means that the photo was not stored.
    content.imageHash = manager->registerImageData(bytes, DbFile::PhotoImage, QString());
    QVERIFY(!content.imageHash.isEmpty());
    content.imageSize = pixels;
    bytes.clear();

    // A 60 x 40 mm box over the centre of the right page.
    const QRectF box(kSpread.width() - kPage.width() / 2 - 30, 58, 60, 40);
    auto *item = new ImageItem;
    item->initialize(box.topLeft(), box.size());
    // Adding the item and giving it its photo happen with undo suspended. Each suspendUndo() needs
    // its resumeUndo(), so no check that could return early stands between them.
    p.project->suspendUndo();
    sheet->contentLayer()->addItem(item);
    item->assignImage(content);
    p.project->resumeUndo();

    const PdfRenderPayload done = runOrderJob(*p.project);
    QCOMPARE(done.info.result, 0);
    // Only entries of type "image" count, as in listsTheOptimisablePhotoObjects(); a mask would
    // otherwise make the count of one fail.
    QList<PdfImageEntry> images;
    for (const PdfImageEntry &entry : pdfImages(done.info.contentFile.path)) {
        if (entry.type == QLatin1String("image"))
            images.append(entry);
    }
    QCOMPARE(images.size(), 1);
    // The photo covers the box: at 300 dpi the box is 709 x 472 pixels and the photo's covering
    // rectangle 787 x 472; what is drawn lies between the two (the visible part, a little grown).
    // A photo is never drawn beyond its own pixels.
    const QSize drawn = images.constFirst().pixels;
    const QString text = QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height());
    // The single pixel must stay 1 x 1 in the file and is stretched by the PDF, not scaled up
    // beforehand.
    if (pixels.width() < 100) {
        QCOMPARE(drawn, pixels);
    } else {
        // The lower limit is the box's 709 pixels less 4, the upper the covering width of 787 plus
        // 4: 472.4 pixels of height times 20000 / 12000 give 787.
        QVERIFY2(drawn.width() >= 705 && drawn.width() <= 791, qPrintable(text));
        QVERIFY2(qAbs(drawn.height() - 472) <= 4, qPrintable(text));
    }
    // The box covers the centre of the right page.
    const QImage page = pdfPage(done.info.contentFile.path, images.constFirst().page);
    QVERIFY(!page.isNull());
    const QColor centre = colourAtMillimetres(page, QPointF(kPage.width() / 2, kPage.height() / 2));
    // The photo is grey, so one channel is enough. The tolerance of 12 takes up the changes from
    // JPEG compression and from rendering the page.
    QVERIFY2(qAbs(centre.red() - 90) <= 12, qPrintable(centre.name()));
}
