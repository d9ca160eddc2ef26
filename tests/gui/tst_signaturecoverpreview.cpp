// The cover preview of the open-spine books: the composed picture (back, spine with one line per
// leaf, front on "#fafafa"), odd inputs, and the overlay's life while it composes off the GUI
// thread (a late cover is dropped, closing the overlay never waits, closing the project does).
#include "TestMain.h"

#include "LogCapture.h"
#include "ProductFixture.h"

#include "core/SingleBackgroundThread.h"
#include "graphics/GraphicsScene.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/QProgressIndicator.h"
#include "gui/SignatureCoverPreviewOverlayWidget.h"
#include "model/AttributeValueKey.h"
#include "model/CoverSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SheetThumbnailPainter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// In milliseconds, an upper limit only: each wait ends as soon as its condition holds.
constexpr int kWaitMs = 60000;
const QSizeF kSheetSize(211, 156);
// Leaves a margin of 3 on every side of the sheet: 3 + 205 + 3 = 211 across and 3 + 150 + 3 = 156
// down.
const QRectF kCropBox(3, 3, 205, 150);

// A book of the open-spine kind with `pages` plain sheets (one page each) and the content paper
// `paper` ("paperwidth" of the option; none written when null).
struct CoverBook
{
    // Only the first sheet gets firstSize, the others are kSheetSize. With coverOnly a cover sheet
    // comes before the pages, so a book of 0 pages still has a first sheet.
    explicit CoverBook(int pages, const QString &paper = QStringLiteral("0.148"),
                       const QSizeF &firstSize = kSheetSize, bool coverOnly = false)
    {
        ProductFixture fixture;
        fixture.type = productTypeText(27);
        // Null and empty differ here: a null paper leaves the attribute out, an empty one would
        // write paperwidth="".
        fixture.attributes = paper.isNull()
                                 ? QStringLiteral(R"(<contentPaper id="plain"/>)")
                                 : QStringLiteral(R"(<contentPaper id="paper" paperwidth="%1"/>)").arg(paper);
        product = fixture.make();
        project = std::make_unique<Project>();
        project->setProduct(product.get());
        if (coverOnly) {
            auto *cover = new CoverSheet;
            cover->initializeCover(kSheetSize, kCropBox, 0);
            project->addSheet(cover);
        }
        for (int i = 0; i < pages; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(Sheet::Poster, i == 0 ? firstSize : kSheetSize, kCropBox);
            project->addSheet(sheet);
        }
        const QList<AttributeValue> options = product->attributeValues(ProductAttribute::contentPaper);
        // The project takes the first paper option the product offers, which is the one written
        // into the fixture above.
        if (!options.isEmpty())
            project->setAttributeValue(ProductAttribute::contentPaper, options.first());
        project->connectToRoot();
    }
    // The project was given a bare pointer to the product, so it has to go first. The order of the
    // members ensures the same, as they are destroyed in reverse, and must be kept.
    ~CoverBook() { project.reset(); }
    // Size in pixels of the first sheet, painted at the overlay's render size. The tests measure
    // the composed cover against it. The project must have at least one sheet.
    QSize frontSize() const
    {
        return SheetThumbnailPainter(project->sheets().first(), GraphicsScene::ThumbnailContext)
            .pixelSize(SignatureCoverPreviewOverlayWidget::kRenderSize);
    }

    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
};

// The lines across the row `y` between `from` and `to` (runs of pixels darker than the canvas).
int linesInRow(const QImage &image, int y, int from, int to)
{
    // The canvas "#fafafa" has red 250, so a pixel below 245 belongs to a line. Only red is read,
    // and `to` is not included. Red values of 250, 200, 200, 250, 100 give two lines, since
    // neighbouring dark pixels form one run.
    int lines = 0;
    bool inLine = false;
    for (int x = from; x < to; ++x) {
        const bool dark = qRed(image.pixel(x, y)) < 245;
        if (dark && !inLine)
            ++lines;
        inLine = dark;
    }
    return lines;
}

// Shows the overlay for the project, lets it compose and returns the cover it shows.
QImage composedCover(Project *project)
{
    // A null image stands for any failure: QVERIFY returns without a value and cannot be used in
    // this function, so the callers check the result with isNull().
    SignatureCoverPreviewOverlayWidget overlay(project);
    overlay.resize(800, 500);
    overlay.show();
    if (!overlay.progressIndicator()->isAnimated())
        return QImage();
    // Composing starts here and not with show(). The spinner has to turn before this call and
    // stand still once the cover is there.
    overlay.onFullyShown();
    if (!QTest::qWaitFor([&overlay] { return !overlay.isComposing(); }, kWaitMs))
        return QImage();
    if (overlay.progressIndicator()->isAnimated())
        return QImage();
    return overlay.pixmapWidget()->pixmap().toImage();
}

} // namespace

// The tests call the overlay on the GUI thread while a background thread composes, so state shared
// with the composition hook has to be atomic or a semaphore.
class TestSignatureCoverPreview : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void spineLines_data();
    void spineLines();
    void singleSheetIsBackAndFront();
    void oddInput_data();
    void oddInput();
    void closingTheOverlayWhileComposing();
    void closingTheProjectWhileComposing();
    void cleanup();
};

// Qt Test calls this after every test function and every row, failed ones too. The hooks capture
// local variables of their test by reference, so none may stay installed for the next one, and no
// background thread may live on into it.
void TestSignatureCoverPreview::cleanup()
{
    SignatureCoverPreviewOverlayWidget::setCompositionHookForTesting({});
    QVERIFY(QTest::qWaitFor([] { return SingleBackgroundThread::instanceCount() == 0; }, kWaitMs));
}

void TestSignatureCoverPreview::construction()
{
    CoverBook book(4);
    SignatureCoverPreviewOverlayWidget overlay(book.project.get());
    QCOMPARE(overlay.objectName(), QStringLiteral("SignatureCoverPreviewOverlayWidget"));
    QCOMPARE(overlay.pixmapWidget()->objectName(), QStringLiteral("ImageOverlayPixmap"));
    QCOMPARE(overlay.descriptionLabel()->objectName(), QStringLiteral("SignatureCoverPreviewDescription"));
    QVERIFY(overlay.descriptionLabel()->wordWrap());
    QCOMPARE(overlay.descriptionLabel()->alignment(), Qt::AlignCenter);
    // The spinner lies outside the layout and turns until a cover arrives.
    QVERIFY(overlay.layout()->indexOf(overlay.progressIndicator()) < 0);
    QVERIFY(overlay.progressIndicator()->isAnimated());
    // Building the overlay asks for no rendering yet.
    QCOMPARE(overlay.renderRequests(), 0);
}

// A leaf carries two pages and half a leaf counts as a whole one: 41 pages make 20.5 leaves and so
// 21 lines.
void TestSignatureCoverPreview::spineLines_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lines");
    QTest::newRow("40 pages") << 40 << 20;
    QTest::newRow("41 pages") << 41 << 21;
    QTest::newRow("2 pages") << 2 << 1;
}

void TestSignatureCoverPreview::spineLines()
{
    QFETCH(int, pages);
    QFETCH(int, lines);
    CoverBook book(pages);
    const QSize front = book.frontSize();
    QVERIFY(!front.isEmpty());
    const double spineMm = book.product->spineWidth(pages, 0.148);
    QCOMPARE(SignatureCoverPreviewOverlayWidget::spineWidthMm(book.project.get()), spineMm);
    // Millimetres are scaled by the ratio of front pixels to sheet width and rounded up, so a
    // started pixel column counts in full.
    const int spine = int(std::ceil(spineMm / kSheetSize.width() * front.width()));
    // A condition for the counting below: without at least a pixel of gap between them,
    // neighbouring lines would merge into one run.
    QVERIFY(spine > 2 * lines);

    const QImage cover = composedCover(book.project.get());
    QVERIFY(!cover.isNull());
    QCOMPARE(cover.size(), QSize(front.width() + spine + front.width(), front.height()));
    const int back = front.width();
    // The middle, the top and the bottom row must give the same count, so the lines run over the
    // full height of the cover.
    QCOMPARE(linesInRow(cover, cover.height() / 2, back, back + spine), lines);
    QCOMPARE(linesInRow(cover, 0, back, back + spine), lines);
    QCOMPARE(linesInRow(cover, cover.height() - 1, back, back + spine), lines);
    // Between the lines the canvas shows.
    QCOMPARE(cover.pixelColor(back, cover.height() / 2), QColor(QStringLiteral("#fafafa")));
    // Each leaf owns a strip of the spine with its line in the middle. If the spine were 100
    // pixels wide, 40 pages would give strips of 100 / 20 = 5 pixels, and the first line would be
    // looked for 2.5 pixels in, cut to column 2.
    const QColor line = cover.pixelColor(int(back + spine / (pages / 2.0) * 0.5), cover.height() / 2);
    QVERIFY(line.red() < 245);
}

void TestSignatureCoverPreview::singleSheetIsBackAndFront()
{
    CoverBook book(1);
    const QSize front = book.frontSize();
    const QImage cover = composedCover(book.project.get());
    QVERIFY(!cover.isNull());
    // Taken from the picture itself: what is left between the two outer parts is the spine.
    const int spine = cover.width() - 2 * front.width();
    QVERIFY(spine > 0);
    // The only sheet serves as back and as front, so both parts must match pixel for pixel.
    QCOMPARE(cover.copy(0, 0, front.width(), front.height()),
             cover.copy(front.width() + spine, 0, front.width(), front.height()));
    // One page: half a leaf, still one line.
    QCOMPARE(linesInRow(cover, cover.height() / 2, front.width(), front.width() + spine), 1);
}

// Each row spoils one value that the spine width depends on: the sheet width that pixels are
// scaled by, the number of pages, or the paper width. All must end in a spine of 0 pixels and
// still give a cover.
void TestSignatureCoverPreview::oddInput_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("firstSize");
    QTest::addColumn<bool>("coverOnly");
    QTest::addColumn<int>("pages");
    QTest::newRow("first sheet of width 0") << "0.148" << QSizeF(0, 156) << false << 40;
    QTest::newRow("no pages") << "0.148" << kSheetSize << true << 0;
    // The null string makes CoverBook leave the paperwidth attribute out.
    QTest::newRow("paper width missing") << QString() << kSheetSize << false << 40;
    QTest::newRow("paper width negative") << "-0.5" << kSheetSize << false << 40;
    QTest::newRow("paper width not a number") << "wide" << kSheetSize << false << 40;
    // Qt's conversion of text to double accepts "inf", so a conversion that succeeds does not yet
    // mean a usable width.
    QTest::newRow("paper width infinite") << "inf" << kSheetSize << false << 40;
}

void TestSignatureCoverPreview::oddInput()
{
    QFETCH(QString, paper);
    QFETCH(QSizeF, firstSize);
    QFETCH(bool, coverOnly);
    QFETCH(int, pages);
    CoverBook book(pages, paper, firstSize, coverOnly);
    const QSize front = book.frontSize();
    // Holds for the sheet of width 0 too, whose front must still have a size.
    QVERIFY(!front.isEmpty());
    const QImage cover = composedCover(book.project.get());
    QVERIFY(!cover.isNull());
    // No spine at all: back and front side by side, nothing drawn between them.
    QCOMPARE(cover.size(), QSize(2 * front.width(), front.height()));
    // The same result without painting: an unusable width in millimetres or a sheet width of 0
    // must give 0 pixels.
    QCOMPARE(SignatureCoverPreviewOverlayWidget::spinePixelWidth(
                 SignatureCoverPreviewOverlayWidget::spineWidthMm(book.project.get()), firstSize.width(),
                 front.width()),
             0);
}

void TestSignatureCoverPreview::closingTheOverlayWhileComposing()
{
    CoverBook book(6);
    QSemaphore proceed;
    std::atomic<bool> entered{false};
    // Holds the composition in the background until the test releases the semaphore. The time
    // limit keeps the thread from waiting forever if the release never comes.
    SignatureCoverPreviewOverlayWidget::setCompositionHookForTesting([&] {
        entered = true;
        proceed.tryAcquire(1, kWaitMs);
    });
    LogCapture log;
    auto *overlay = new SignatureCoverPreviewOverlayWidget(book.project.get());
    overlay->show();
    overlay->onFullyShown();
    // Only when the hook has been entered is the composition surely under way. Deleting the
    // overlay earlier could miss the case tested here.
    QVERIFY(QTest::qWaitFor([&] { return entered.load(); }, kWaitMs));
    QVERIFY(overlay->isComposing());
    QElapsedTimer clock;
    clock.start();
    delete overlay;
    // The composition is still held at this point, so a destructor that waited for it would take
    // far longer than 50 ms. The release must therefore stay below the deletion.
    QVERIFY2(clock.elapsed() < 50, qPrintable(QString::number(clock.elapsed())));
    proceed.release();
    // The late cover is dropped only after the composition ends, so the log is read once the
    // background thread is gone.
    QVERIFY(QTest::qWaitFor([] { return SingleBackgroundThread::instanceCount() == 0; }, kWaitMs));
    QVERIFY(log.contains(QStringLiteral("the cover arrived after the overlay closed")));
}

void TestSignatureCoverPreview::closingTheProjectWhileComposing()
{
    auto book = std::make_unique<CoverBook>(6);
    std::atomic<bool> entered{false};
    SignatureCoverPreviewOverlayWidget::setCompositionHookForTesting([&] {
        entered = true;
        // A pause and not a semaphore: the GUI thread blocks while the project goes and could not
        // release one. The 200 ms leave time to begin closing the project while the composition
        // still runs.
        QThread::msleep(200);
    });
    SignatureCoverPreviewOverlayWidget overlay(book->project.get());
    overlay.show();
    overlay.onFullyShown();
    QVERIFY(QTest::qWaitFor([&] { return entered.load(); }, kWaitMs));
    // The project goes while the cover is composed from its snapshot: its going waits for the
    // composition, and the cover still arrives.
    book->project.reset();
    // No events are processed by the test between the reset and these checks, so the cover must
    // have been delivered before the project's destruction returned. The overlay outlives the
    // project and must no longer point to it.
    QVERIFY(!overlay.project());
    QVERIFY(!overlay.isComposing());
    QVERIFY(!overlay.pixmapWidget()->pixmap().isNull());
    QVERIFY(QTest::qWaitFor([] { return SingleBackgroundThread::instanceCount() == 0; }, kWaitMs));
    // Showing it again has nothing to compose.
    overlay.onFullyShown();
    // With no project left the call starts nothing, and the spinner must not begin to turn again.
    QVERIFY(!overlay.isComposing());
    QVERIFY(!overlay.progressIndicator()->isAnimated());
}

VELMORA_TEST_MAIN(TestSignatureCoverPreview)
#include "tst_signaturecoverpreview.moc"
