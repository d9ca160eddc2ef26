// Our PDF writer: valid documents on files and devices, the page layout setters, the photo object
// tracking against what pdfimages reads from the file, unbalanced brackets, and the PDF helpers
// of qExt.
#include "LogCapture.h"
#include "PdfFixture.h"
#include "TestMain.h"

#include "cart/ZelPdfEngine.h"
#include "cart/ZelPdfWriter.h"
#include "model/PdfRenderInfo.h"
#include "util/QExt.h"

#include <QBuffer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

// One drawImage() call of a tracking row. Pages count from 1 and must not go down within a row,
// because the test can only move forward with newPage().
struct Draw
{
    int page;
    // "A", "B" or "C": the same picture for the same name.
    QString image;
    // Draws only the left half of the picture, so the source rectangle differs from the image's
    // own.
    bool partialSource = false;
};

// The colour depends only on the name, and "C" is the one with alpha. Equal names must give equal
// pictures, because the row with one image on two pages expects both pages to share one image
// object. Any other name falls through to the red picture.
QImage pictureNamed(const QString &name)
{
    if (name == QLatin1String("C"))
        return TestPhotoItem::picture(Qt::blue, QSize(64, 48), true);
    if (name == QLatin1String("B"))
        return TestPhotoItem::picture(Qt::green, QSize(64, 48), false);
    return TestPhotoItem::picture(Qt::red, QSize(64, 48), false);
}

// The common start of the tests. Others rely on its values: 300 dpi for the pixel sums, version
// 1.6 for the pdfinfo check, and zero margins as the state a refused setter has to leave
// untouched.
void setUpA4(ZelPdfWriter &writer)
{
    writer.setResolution(300);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setPageSize(QPageSize(QPageSize::A4));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Comparing the count also turns a partial write into a failure, so the PDF tools never get a
    // cut-off file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Needed for the QList<Draw> column of the tracking test. It has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Draw)

class TestZelPdfWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesValidDocuments_data();
    void writesValidDocuments();
    void layoutSettersReportWhetherTheyWereTaken_data();
    void layoutSettersReportWhetherTheyWereTaken();
    void tracksImageObjects_data();
    void tracksImageObjects();
    void replacesAnAttachmentAddedBeforePainting();
    void unbalancedBracketsAreWarnedAbout();
    void findsEnginesAndDevices();
    void pageRectanglesOfDevices();

private:
    // One folder for all tests, deleted together with the test object. Since it is shared, every
    // test and every data row needs its own file name.
    QTemporaryDir mFolder;
};

void TestZelPdfWriter::writesValidDocuments_data()
{
    QTest::addColumn<bool>("onDevice");
    QTest::newRow("file") << false;
    QTest::newRow("buffer") << true;
}

void TestZelPdfWriter::writesValidDocuments()
{
    QFETCH(bool, onDevice);
    // The flag becomes 0 or 1 in the name, so the rows write a4_0.pdf and a4_1.pdf and neither
    // reads the other's file.
    const QString path = mFolder.filePath(QStringLiteral("a4_%1.pdf").arg(onDevice));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        // The writer lives only in this block. It is gone before the file or the buffer is read,
        // so nothing can still be waiting to be written.
        std::unique_ptr<ZelPdfWriter> writer(onDevice ? new ZelPdfWriter(&buffer) : new ZelPdfWriter(path));
        setUpA4(*writer);
        writer->setTitle(QStringLiteral("Fixture title"));
        QCOMPARE(writer->resolution(), 300);
        QCOMPARE(writer->pdfVersion(), QPagedPaintDevice::PdfVersion_1_6);
        QPainter painter;
        QVERIFY(painter.begin(writer.get()));
        painter.fillRect(QRectF(100, 100, 800, 600), Qt::darkCyan);
        painter.drawImage(QRectF(1000, 1000, 640, 480), pictureNamed(QStringLiteral("A")));
        QVERIFY(writer->newPage());
        painter.drawText(QPointF(200, 200), QStringLiteral("Second page"));
        QVERIFY(painter.end());
    }
    // The tools read files only, so the bytes painted into the buffer are saved first. From here
    // on both rows go through the same checks.
    if (onDevice)
        QVERIFY(writeFile(path, bytes));

    const PdfFacts facts = pdfInfo(path);
    QVERIFY2(facts.read, "pdfinfo (poppler-utils) did not read the file");
    QCOMPARE(facts.version, QStringLiteral("1.6"));
    QCOMPARE(facts.pages, 2);
    // A4 is 210 x 297 mm, which is 595.3 x 841.9 points at 72 per inch. One point of tolerance
    // covers the rounding.
    QVERIFY2(qAbs(facts.pageSize.width() - 595) <= 1 && qAbs(facts.pageSize.height() - 842) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(facts.pageSize.width()).arg(facts.pageSize.height())));
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {path}).output.contains("Fixture title"));
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // Whether the tool started is checked apart from its exit code, so a missing qpdf is not
    // reported as a broken document.
    QVERIFY2(check.started, "qpdf is missing");
    QVERIFY2(check.exitCode == 0, check.output.constData());
}

void TestZelPdfWriter::layoutSettersReportWhetherTheyWereTaken_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<bool>("taken");
    QTest::newRow("layout A5 landscape") << QStringLiteral("layout") << true;
    QTest::newRow("page size A3") << QStringLiteral("size") << true;
    QTest::newRow("orientation landscape") << QStringLiteral("orientation") << true;
    QTest::newRow("margins 10 mm") << QStringLiteral("margins") << true;
    // The wide row asks for 250 mm on a page 210 mm wide, the high row for 300 mm on a page 297 mm
    // high. Each is too large by itself, whatever the opposite margin is.
    QTest::newRow("a left margin wider than the page") << QStringLiteral("wide margins") << false;
    QTest::newRow("a bottom margin higher than the page") << QStringLiteral("high margins") << false;
}

void TestZelPdfWriter::layoutSettersReportWhetherTheyWereTaken()
{
    QFETCH(QString, setter);
    QFETCH(bool, taken);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is never opened, because nothing is painted here. Only the layout the writer
    // keeps is looked at.
    ZelPdfWriter writer(&buffer);
    setUpA4(writer);
    bool answer = false;
    if (setter == QLatin1String("layout")) {
        answer = writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                  QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        QCOMPARE(writer.pageLayout().orientation(), QPageLayout::Landscape);
    } else if (setter == QLatin1String("size")) {
        answer = writer.setPageSize(QPageSize(QPageSize::A3));
        QCOMPARE(writer.pageLayout().pageSize().id(), QPageSize::A3);
    } else if (setter == QLatin1String("orientation")) {
        answer = writer.setPageOrientation(QPageLayout::Landscape);
    } else if (setter == QLatin1String("margins")) {
        answer = writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QCOMPARE(writer.pageLayout().margins(), QMarginsF(10, 10, 10, 10));
    } else if (setter == QLatin1String("wide margins")) {
        answer = writer.setPageMargins(QMarginsF(250, 10, 10, 10), QPageLayout::Millimeter);
    } else {
        answer = writer.setPageMargins(QMarginsF(10, 10, 10, 300), QPageLayout::Millimeter);
    }
    QCOMPARE(answer, taken);
    // A refused setter must not leave a half-changed layout: the margins still have to be the
    // zeros from setUpA4().
    if (!taken)
        QCOMPARE(writer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
}

void TestZelPdfWriter::tracksImageObjects_data()
{
    QTest::addColumn<QList<Draw>>("draws");
    QTest::addColumn<QStringList>("warnings");
    // The sum of the ids over all pages, not the number of different pictures. One picture on two
    // pages therefore counts as 2.
    QTest::addColumn<int>("reported");

    QTest::newRow("one image on two pages")
        << QList<Draw>{{1, QStringLiteral("A")}, {2, QStringLiteral("A")}} << QStringList() << 2;
    QTest::newRow("two images on one page")
        << QList<Draw>{{1, QStringLiteral("A")}, {1, QStringLiteral("C")}} << QStringList() << 2;
    // Drawing half of the picture yields no object id, so the row expects three warnings, from
    // drawing, from closing the bracket and from storing the result, and nothing reported.
    QTest::newRow("a smaller source rectangle")
        << QList<Draw>{{1, QStringLiteral("B"), true}}
        << QStringList{QStringLiteral("ZelPdfEngine::drawImage: sourceRect != image.rect()"),
                       QStringLiteral("ZelPdfEngine::endImageOptimizationTracking: no image object id found"),
                       QStringLiteral("PdfRenderInfo::setImageOptimizationInfo: imageObjectId is 0")}
        << 0;
    QTest::newRow("an image with alpha") << QList<Draw>{{1, QStringLiteral("C")}} << QStringList() << 1;
}

void TestZelPdfWriter::tracksImageObjects()
{
    QFETCH(QList<Draw>, draws);
    QFETCH(QStringList, warnings);
    QFETCH(int, reported);
    const QString path = mFolder.filePath(QStringLiteral("tracking_%1.pdf").arg(QTest::currentDataTag()));
    // Declared outside the block, because the writer fills it while painting and the checks read
    // it after the writer is gone.
    PdfRenderInfo info;
    info.resetRenderState();
    LogCapture log;
    {
        ZelPdfWriter writer(path);
        setUpA4(writer);
        writer.setRenderInfo(&info);
        QPainter painter;
        QVERIFY(painter.begin(&writer));
        ZelPdfEngine *engine = ZelPdfEngine::fromPainter(&painter);
        QVERIFY(engine);
        int page = 1;
        int offset = 0;
        for (const Draw &draw : std::as_const(draws)) {
            while (page < draw.page) {
                QVERIFY(writer.newPage());
                ++page;
                // The results are filed under this page number, and the test moves it along with
                // newPage() itself. Left out, the ids of page 2 would land on page 1 and no longer
                // match what pdfimages lists.
                ++info.currentPage;
            }
            const QImage image = pictureNamed(draw.image);
            QRectF source = image.rect();
            if (draw.partialSource)
                source.setWidth(source.width() / 2);
            // Each picture gets its own start and end. The end reports the image drawn since the
            // start, so two draws in one bracket would not give two entries.
            engine->startImageOptimizationTracking(true);
            painter.drawImage(QRectF(200 + offset, 200, 640, 480), image, source);
            engine->endImageOptimizationTracking();
            // The pictures are 640 wide, so a step of 700 puts them side by side without
            // overlapping.
            offset += 700;
        }
        QVERIFY(painter.end());
    }
    for (const QString &warning : std::as_const(warnings))
        QVERIFY2(log.contains(warning, QtWarningMsg), qPrintable(warning));
    if (warnings.isEmpty())
        QVERIFY2(!log.contains(QStringLiteral("ZelPdfEngine::")), qPrintable(log.texts().join('\n')));

    int count = 0;
    for (auto page = info.imageOptimization.cbegin(); page != info.imageOptimization.cend(); ++page)
        count += int(page->size());
    QCOMPARE(count, reported);

    // Each reported id is the image object that page shows; soft masks are never reported.
    const QList<PdfImageEntry> images = pdfImages(path);
    QVERIFY2(!images.isEmpty(), "pdfimages (poppler-utils) listed nothing");
    for (auto page = info.imageOptimization.cbegin(); page != info.imageOptimization.cend(); ++page) {
        QSet<int> shown;
        for (const PdfImageEntry &entry : images) {
            if (entry.page == page.key() && entry.type == QLatin1String("image"))
                shown.insert(entry.object);
        }
        const QList<int> ids = page->keys();
        // Comparing whole sets works in both directions: an id that the page doesn't show fails,
        // and so does a picture on the page that was not reported.
        QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()), shown);
    }
    // currentDataTag() returns a plain char pointer. The QByteArray makes this a comparison of the
    // text and not of two addresses.
    if (QTest::currentDataTag() == QByteArray("one image on two pages"))
        QCOMPARE(info.imageOptimization.value(1).keys(), info.imageOptimization.value(2).keys());
    if (QTest::currentDataTag() == QByteArray("an image with alpha")) {
        bool hasMask = false;
        for (const PdfImageEntry &entry : images)
            hasMask = hasMask || entry.type == QLatin1String("smask");
        QVERIFY2(hasMask, "the alpha picture should come with a soft mask");
    }
}

void TestZelPdfWriter::replacesAnAttachmentAddedBeforePainting()
{
    const QString path = mFolder.filePath(QStringLiteral("attachment.pdf"));
    {
        ZelPdfWriter writer(path);
        setUpA4(writer);
        writer.addFileAttachment(QStringLiteral("list.json"), "{}", QStringLiteral("application/json"));
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, 100, 100), Qt::black);
        // The same name again, now while painting is under way. The later content has to take the
        // place of the earlier one: the file must list the name once and return the "drawn" bytes.
        writer.addFileAttachment(QStringLiteral("list.json"), "{\"drawn\": true}",
                                 QStringLiteral("application/json"));
        QVERIFY(painter.end());
    }
    QCOMPARE(pdfAttachments(path), QStringList{QStringLiteral("list.json")});
    QCOMPARE(pdfAttachment(path, QStringLiteral("list.json")), QByteArray("{\"drawn\": true}"));
}

void TestZelPdfWriter::unbalancedBracketsAreWarnedAbout()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    PdfRenderInfo info;
    info.resetRenderState();
    ZelPdfWriter writer(&buffer);
    setUpA4(writer);
    writer.setRenderInfo(&info);
    QPainter painter(&writer);
    ZelPdfEngine *engine = ZelPdfEngine::fromPainter(&painter);
    QVERIFY(engine);

    LogCapture log;
    painter.drawImage(QRectF(0, 0, 100, 100), pictureNamed(QStringLiteral("A")));
    const int drawn = engine->imageObjectId();
    QVERIFY(drawn > 0);
    // An end without a start still reports the last image drawn, with the flag off.
    QCOMPARE(engine->endImageOptimizationTracking(), drawn);
    QVERIFY(log.contains(QStringLiteral("ZelPdfEngine::endImageOptimizationTracking: not tracking"),
                         QtWarningMsg));
    // The default of true makes a missing entry fail too. Only a stored false passes, which plain
    // value() could not tell from no entry.
    QCOMPARE(info.imageOptimization.value(1).value(drawn, true), false);

    log.clear();
    engine->startImageOptimizationTracking(true);
    // The second start on purpose has no end before it. The checks below show that it only warns:
    // a single end still closes the tracking and reports the image.
    engine->startImageOptimizationTracking(true);
    QVERIFY(log.contains(QStringLiteral("ZelPdfEngine::startImageOptimizationTracking: already tracking"),
                         QtWarningMsg));
    painter.drawImage(QRectF(0, 0, 100, 100), pictureNamed(QStringLiteral("A")));
    // The same picture was already drawn above, so it keeps its object id. Its entry now changes
    // from false to true, because this time it was drawn within a started bracket.
    QCOMPARE(engine->endImageOptimizationTracking(), drawn);
    QVERIFY(!engine->isTracking());
    QCOMPARE(info.imageOptimization.value(1).value(drawn), true);
    QVERIFY(painter.end());
}

void TestZelPdfWriter::findsEnginesAndDevices()
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        QVERIFY(!ZelPdfEngine::fromPainter(&painter));
        QVERIFY(!ZelPdfEngine::fromPainter(nullptr));
    }
    {
        LogCapture log;
        QVERIFY(!qExt::pdfEngine(&image));
        QVERIFY(!qExt::outputDevice(&image));
        QVERIFY(log.contains(QStringLiteral("qExt::setDocumentXmpMetadata(): no pdf engine found!"),
                             QtWarningMsg));
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    ZelPdfWriter onBuffer(&buffer);
    // Not just any engine but the writer's own has to come back. A copy or a new one would not act
    // on the document being written.
    QCOMPARE(qExt::pdfEngine(&onBuffer), static_cast<QPdfEngine *>(onBuffer.engine()));
    QCOMPARE(qExt::outputDevice(&onBuffer), &buffer);

    const QString path = mFolder.filePath(QStringLiteral("device.pdf"));
    ZelPdfWriter onFile(path);
    setUpA4(onFile);
    // A writer on a path has no device until painting starts. Once the painter has begun, the
    // device is a QFile with that path. A writer on a buffer returns the buffer at once.
    QVERIFY(!qExt::outputDevice(&onFile));
    QPainter painter(&onFile);
    auto *file = qobject_cast<QFile *>(qExt::outputDevice(&onFile));
    QVERIFY(file);
    QCOMPARE(file->fileName(), path);
    QVERIFY(painter.end());

    // A printer's PDF engine is found too.
    QPrinter printer(QPrinter::HighResolution);
    // Set before asking for the engine, since only a printer with PDF output has one to find.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(mFolder.filePath(QStringLiteral("printer.pdf")));
    QVERIFY(qExt::pdfEngine(&printer));
}

void TestZelPdfWriter::pageRectanglesOfDevices()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ZelPdfWriter writer(&buffer);
    setUpA4(writer);
    QVERIFY(writer.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter));
    QCOMPARE(qExt::paperRect(&writer, QPrinter::Millimeter), QRectF(0, 0, 210, 297));
    // The margins come off both sides: 210 - 2 * 10 = 190 wide and 297 - 2 * 20 = 257 high,
    // starting at 10, 20. Uneven margins across and down would reveal swapped axes.
    QCOMPARE(qExt::pageRect(&writer, QPrinter::Millimeter), QRectF(10, 20, 190, 257));
    // The page's pixels come from its size in points (595 x 842) at 300 dots per inch.
    QCOMPARE(qExt::paperRect(&writer, QPrinter::DevicePixel).size(), QSizeF(2479, 3508));
    const QRectF paintPixels = qExt::pageRect(&writer, QPrinter::DevicePixel);
    // 190 mm are about 2244 pixels at 300 dpi, and the 20 mm top margin below is about 236. The
    // tolerance of 3 pixels leaves room for margins rounded on their way through points.
    QVERIFY(qAbs(paintPixels.width() - 190 / 25.4 * 300) <= 3);
    QVERIFY(qAbs(paintPixels.top() - 20 / 25.4 * 300) <= 3);
    const QRectF pointsRect = qExt::paperRect(&writer, QPrinter::Point);
    QVERIFY(qAbs(pointsRect.width() - 595) <= 1);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(72);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setPageSize(QPageSize(QPageSize::A2));
    // For a printer the helpers have to give exactly what QPrinter's own functions return, so the
    // expected values are taken from the printer and not written out.
    QCOMPARE(qExt::paperRect(&printer, QPrinter::Millimeter), printer.paperRect(QPrinter::Millimeter));
    QCOMPARE(qExt::pageRect(&printer, QPrinter::DevicePixel), printer.pageRect(QPrinter::DevicePixel));

    QImage image(10, 10, QImage::Format_RGB32);
    // An image is a paint device without a page. The helpers answer with a null rectangle, which
    // callers can test for.
    QVERIFY(qExt::pageRect(&image, QPrinter::Millimeter).isNull());
    QVERIFY(qExt::paperRect(&image, QPrinter::DevicePixel).isNull());
}

VELMORA_TEST_MAIN(TestZelPdfWriter)
#include "tst_zelpdfwriter.moc"
