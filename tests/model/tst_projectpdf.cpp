// The project's PDF operations: the preview PDF (A2, orientation, logo and notice, page labels,
// cancellation, a path that cannot be written), embedded fonts of an order PDF's text, a new
// order job's info and the order wizard's option questions.
#include "LogCapture.h"
#include "PdfProjects.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/ApplicationFolders.h"
#include "model/Layer.h"
#include "model/PdfRenderRunner.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/BuiltInFonts.h"

#include <QDir>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>

using namespace velmora::test;

namespace {

// The text is searched for in the output of plainText(), which folds whitespace, so it has to stay
// on one line with single spaces and match the printed notice letter for letter.
const QString kNotice =
    QStringLiteral("Attention: This Preview-PDF do not contain high resolution Pictures! It is "
                   "only for controlling purposes.");

// The "-" makes pdftotext write to standard output instead of a file. simplified() turns line
// breaks and runs of spaces into single spaces, so a sentence that wraps on the page is still
// found as one string.
QString plainText(const QString &path)
{
    const ToolRun run = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    return QString::fromUtf8(run.output).simplified();
}

} // namespace

class TestProjectPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void previewHasOnePageOfA2PerSheet_data();
    void previewHasOnePageOfA2PerSheet();
    void cancellingThePreviewRemovesItsFile();
    void previewToAPathThatCannotBeWrittenFails();
    void previewOfAProjectWithoutSheets();
    void orderPdfEmbedsTheTextFonts();
    void newOrderInfo();
    void optionQuestions_data();
    void optionQuestions();

private:
    // Runs one preview job to its end and returns its first finished payload, or a default payload
    // if the wait fails. The receiver stays with the caller, who can still read the sheets it
    // recorded.
    PdfRenderPayload runPreview(Project &project, const QString &path, JobReceiver &receiver);

    // Shared by the tests of this class and deleted with it, so each test needs file names of its
    // own.
    QTemporaryDir mFolder;
};

void TestProjectPdf::initTestCase()
{
    registerPdfFixtureClasses();
    initializeFonts();
    // Only the start of the tool counts here; the exit code of "-v" is not looked at.
    QVERIFY2(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).started,
             "pdftotext (poppler-utils) is missing");
}

void TestProjectPdf::cleanup()
{
    // The cancellation test's hook captures locals of that test by reference, so it must not stay
    // installed. Doing this in cleanup() also covers a test that returned early at a failed check.
    TestPhotoItem::setPaintHook(nullptr);
    QVERIFY(settleQueueManager());
}

PdfRenderPayload TestProjectPdf::runPreview(Project &project, const QString &path, JobReceiver &receiver)
{
    PdfRenderInfo info(&project);
    // The preview goes to previewFilePath, which is the path the tests look at afterwards.
    info.jobType = PdfRenderInfo::PreviewJob;
    info.name = project.documentTitle();
    info.outputFolder = pdfDirectory();
    info.previewFilePath = path;
    project.startPdfRender(receiver.payload(info));
    if (!receiver.waitForFinished())
        return PdfRenderPayload();
    return receiver.finished.constFirst();
}

void TestProjectPdf::previewHasOnePageOfA2PerSheet_data()
{
    QTest::addColumn<QSizeF>("sheetSize");
    QTest::addColumn<QSizeF>("pageSize");
    // Sizes are in millimetres. The sheet's shape decides how the A2 page is turned: 210 x 297
    // gives 420 x 594, while 416 x 156 is wider than high and gives 594 x 420.
    QTest::newRow("portrait sheets") << QSizeF(210, 297) << QSizeF(420, 594);
    QTest::newRow("a first sheet wider than high") << QSizeF(416, 156) << QSizeF(594, 420);
}

void TestProjectPdf::previewHasOnePageOfA2PerSheet()
{
    QFETCH(QSizeF, sheetSize);
    QFETCH(QSizeF, pageSize);
    PdfProject p(1);
    // The crop box lies 3 mm inside the sheet on each side, so 210 x 297 leaves 204 x 291.
    const QRectF crop(3, 3, sheetSize.width() - 6, sheetSize.height() - 6);
    QStringList labels;
    // The photo sits in the left half, away from a spread's fold.
    const QPointF photoCentre(sheetSize.width() / 4, sheetSize.height() / 2);
    // Each sheet gets a photo in a colour of its own, so the colours found later also prove the
    // order of the pages.
    for (int i = 0; i < 3; ++i) {
        Sheet *sheet =
            p.add(sheetSize.width() > sheetSize.height() ? doublePageSheet(Sheet::DoublePage, sheetSize, crop)
                                                         : plainSheet(Sheet::Poster, sheetSize, crop));
        addPhoto(sheet, QRectF(photoCentre - QPointF(15, 15), QSizeF(30, 30)), probeColour(i));
    }
    for (Sheet *sheet : p.project->sheets()) {
        const QMap<int, QString> pageLabels = sheet->pageLabels();
        for (const QString &label : pageLabels)
            labels.append(label);
    }
    // The row's name is part of the file name, so one row cannot pass on the file of another.
    const QString path = mFolder.filePath(QStringLiteral("preview %1.pdf").arg(QTest::currentDataTag()));
    JobReceiver receiver;
    const PdfRenderPayload done = runPreview(*p.project, path, receiver);
    QCOMPARE(done.info.result, 0);
    QCOMPARE(receiver.sheets.size(), 3);

    const PdfFacts facts = pdfInfo(path);
    QCOMPARE(facts.pages, 3);
    // Millimetres become PDF points, 72 to the inch: 420 x 594 mm is about 1190.6 x 1683.8 points.
    // The comparison allows one point for rounding.
    const QSizeF points = pageSize * 72 / 25.4;
    QVERIFY2(qAbs(facts.pageSize.width() - points.width()) <= 1 &&
                 qAbs(facts.pageSize.height() - points.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(facts.pageSize.width()).arg(facts.pageSize.height())));
    const QString text = plainText(path);
    QCOMPARE(text.count(kNotice), 3);
    // Without this check the loop below would pass with no labels at all.
    QVERIFY(!labels.isEmpty());
    for (const QString &label : std::as_const(labels))
        QVERIFY2(text.contains(label), qPrintable(label));
    // Each sheet's crop box is fitted into the page's content area and centred there.
    QRectF area = QRectF(QPointF(0, 0), pageSize).adjusted(20, 25, -20, -20);
    // The smaller ratio wins so that the whole crop box fits. For the portrait row the area is 380
    // x 549 and the crop 204 x 291, so min(1.863, 1.887) picks the width.
    const double scale = std::min(area.width() / crop.width(), area.height() / crop.height());
    // The centre is kept first, because setSize() holds the top left corner and so shifts the
    // centre.
    const QPointF centre = area.center();
    area.setSize(crop.size() * scale);
    area.moveCenter(centre);
    // Maps the photo's centre from the sheet to the page. In the portrait row (52.5, 148.5) lies
    // 49.5 x 145.5 from the crop's corner, which puts the probe near (112.2, 299.5) on the page.
    const QPointF probe = area.topLeft() + (photoCentre - crop.topLeft()) * scale;
    // Pages count from 1, the probe colours from 0.
    for (int page = 1; page <= 3; ++page)
        QVERIFY(isNear(colourAtMillimetres(pdfPage(path, page), probe), probeColour(page - 1)));
    if (sheetSize.width() > sheetSize.height()) {
        // A spread's shading darkens the paper beside the fold without hiding it.
        const QPointF besideFold(sheetSize.width() / 2 - 3, sheetSize.height() / 4);
        const QColor shade =
            colourAtMillimetres(pdfPage(path, 1), area.topLeft() + (besideFold - crop.topLeft()) * scale);
        // Below 235 the paper is visibly darker than white; above 110 it still shows through.
        QVERIFY2(shade.value() > 110 && shade.value() < 235, qPrintable(shade.name()));
    }
    // qpdf reports both errors and warnings by a nonzero exit code, so 0 means it found neither.
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    QCOMPARE(check.exitCode, 0);
}

void TestProjectPdf::cancellingThePreviewRemovesItsFile()
{
    PdfProject p(1);
    for (int i = 0; i < 4; ++i) {
        Sheet *sheet = p.add(plainSheet(Sheet::Poster, QSizeF(210, 297), QRectF(3, 3, 204, 291)));
        // The trigger is the sheet's index, which lets the hook recognise the moment the second
        // sheet is painted.
        addPhoto(sheet, QRectF(50, 50, 40, 40), probeColour(i))->trigger = QString::number(i);
    }
    std::atomic<PdfRenderRunner *> running{nullptr};
    // Holds the hook back until the runner's pointer has been stored. Painting can begin before
    // startPdfRender() returns, and cancel() would then be called on a null pointer.
    QSemaphore started;
    TestPhotoItem::setPaintHook([&](const QString &trigger) {
        if (trigger == QLatin1String("1") && started.tryAcquire(1, 10000))
            running.load()->cancel();
    });
    const QString path = mFolder.filePath(QStringLiteral("cancelled.pdf"));
    QFile earlier(path);
    // A file already stands at the path, so the final check cannot pass merely because nothing was
    // ever written.
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("an earlier preview") > 0);
    earlier.close();
    PdfRenderInfo info(p.project.get());
    info.jobType = PdfRenderInfo::PreviewJob;
    info.previewFilePath = path;
    JobReceiver receiver;
    running = p.project->startPdfRender(receiver.payload(info));
    // Must follow the assignment to running; the hook waits for it for up to ten seconds.
    started.release();
    QVERIFY(receiver.waitForFinished());
    QCOMPARE(receiver.finished.constFirst().info.result, 1);
    // Only the first sheet was reported: the cancel arrives while the second is being painted, and
    // the third and fourth are not reported either.
    QCOMPARE(receiver.sheets.size(), 1);
    QVERIFY(!QFileInfo::exists(path));
}

void TestProjectPdf::previewToAPathThatCannotBeWrittenFails()
{
    PdfProject p(1);
    p.add(plainSheet(Sheet::Poster, QSizeF(210, 297), QRectF(3, 3, 204, 291)));
    QFile regular(mFolder.filePath(QStringLiteral("regular")));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    // A regular file stands where the folder would have to be. Unlike a folder without write
    // permission, this fails for every user, including an administrator.
    const QString path = regular.fileName() + QStringLiteral("/preview.pdf");
    JobReceiver receiver;
    const PdfRenderPayload done = runPreview(*p.project, path, receiver);
    QCOMPARE(done.info.result, 2);
    QVERIFY(!done.isValid());
    QVERIFY(!QFileInfo::exists(path));
}

void TestProjectPdf::previewOfAProjectWithoutSheets()
{
    PdfProject p(1);
    const QString path = mFolder.filePath(QStringLiteral("empty.pdf"));
    JobReceiver receiver;
    const PdfRenderPayload done = runPreview(*p.project, path, receiver);
    // Having no sheets has a result of its own, apart from 1 for a cancelled job and 2 for a path
    // that cannot be written.
    QCOMPARE(done.info.result, 4);
    QVERIFY(!QFileInfo::exists(path));
}

void TestProjectPdf::orderPdfEmbedsTheTextFonts()
{
    PdfProject p(11);
    Sheet *poster = p.add(plainSheet(Sheet::Poster, QSizeF(200, 300), QRectF(3, 3, 194, 294)));
    auto *text = new TextItem;
    text->initialize(QPointF(20, 20), QSizeF(150, 40));
    text->setHtmlStringNoUndo(
        QStringLiteral("<p><span style=\"font-family:'Arial'; font-size:24pt;\">Order text</span></p>"));
    poster->contentLayer()->addItem(text);
    const QString folder = mFolder.filePath(QStringLiteral("fonts"));
    QVERIFY(QDir().mkpath(folder));
    PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    // Replaces the cart folder that makeOrderRenderInfo() fills in, so that the order's files land
    // in the temporary folder.
    info.outputFolder = folder;
    JobReceiver receiver;
    p.project->startPdfRender(receiver.payload(info));
    QVERIFY(receiver.waitForFinished());
    const PdfRenderPayload &done = receiver.finished.constFirst();
    QCOMPARE(done.info.result, 0);
    // The words can be extracted, so they were written as text and not as outlines or pixels.
    QVERIFY(plainText(done.info.contentFile.path).contains(QStringLiteral("Order text")));

    const ToolRun fonts = runTool(QStringLiteral("pdffonts"), {done.info.contentFile.path});
    QVERIFY2(fonts.started, "pdffonts (poppler-utils) is missing");
    // The first two lines of pdffonts are the column titles and a row of dashes.
    const QStringList rows =
        QString::fromUtf8(fonts.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    // name type encoding emb sub uni object ID: every font is embedded.
    static const QRegularExpression embedded(
        QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"));
    for (const QString &row : rows) {
        // The pattern is anchored at the end of the row because names and types may hold spaces.
        // In a row ending in "yes no yes 12 0" the first group is the "emb" column.
        const QRegularExpressionMatch match = embedded.match(row);
        QVERIFY2(match.hasMatch() && match.captured(1) == QLatin1String("yes"), qPrintable(row));
    }
    // The text asks for Arial, yet the embedded font is expected to be a Liberation one.
    QVERIFY2(rows.join(QLatin1Char(' ')).contains(QStringLiteral("Liberation")), fonts.output.constData());
}

void TestProjectPdf::newOrderInfo()
{
    PdfProject p(1);
    const PdfRenderInfo info = makeOrderRenderInfo(p.project.get());
    QCOMPARE(info.project, p.project.get());
    QCOMPARE(info.jobType, 0);
    QCOMPARE(info.result, 0);
    QVERIFY(info.createThumbnail);
    QVERIFY(!info.optimizeImages && !info.autoEnhancement && !info.giftBox && !info.sharedProject);
    QCOMPARE(info.outputFolder, cartDirectory());
    QVERIFY(QFileInfo(info.outputFolder).isDir());
    // 36 characters of upper-case hex digits and hyphens: the form of a UUID without braces.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F-]{36}$")).match(info.name).hasMatch());
    // Each call makes a new name, even for the same project.
    QVERIFY(makeOrderRenderInfo(p.project.get()).name != info.name);
    QVERIFY(!info.thumbnailSize.isValid());
    QVERIFY(info.currentSourceRect.isNull());
    QVERIFY(info.imageOptimization.isEmpty());
    QVERIFY(info.contentFile.path.isEmpty() && info.coverFile.path.isEmpty() &&
            info.thumbnailFile.path.isEmpty());

    // Copies are independent.
    PdfRenderInfo copy = info;
    copy.currentPage = 3;
    copy.setImageOptimizationInfo(12, true);
    QVERIFY(info.imageOptimization.isEmpty());
}

void TestProjectPdf::optionQuestions_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("giftBox");
    QTest::addColumn<QString>("sharedProject");
    QTest::addColumn<bool>("giftBoxSelectable");
    QTest::addColumn<bool>("sharedSelectable");
    // Choices count for nothing if the product does not offer the options, even those that are
    // selectable in a later row.
    QTest::newRow("options not offered")
        << false << QStringLiteral("no-giftbox") << QStringLiteral("sharedProject-false") << false << false;
    // An empty id leaves the attribute unset. The default marked in the product does not stand in
    // for a choice.
    QTest::newRow("no choice") << true << QString() << QString() << false << false;
    // Selectable means that the option is offered and the "no" answer is the one chosen; once the
    // answer is "yes" the question falls away.
    QTest::newRow("no gift box, not shared")
        << true << QStringLiteral("no-giftbox") << QStringLiteral("sharedProject-false") << true << true;
    QTest::newRow("a gift box, shared")
        << true << QStringLiteral("giftbox") << QStringLiteral("sharedProject-true") << false << false;
    // Ids are compared with their case, so "No-Giftbox" is not the "no" answer.
    QTest::newRow("letter case differs")
        << true << QStringLiteral("No-Giftbox") << QStringLiteral("sharedproject-false") << false << false;
}

void TestProjectPdf::optionQuestions()
{
    QFETCH(bool, offered);
    QFETCH(QString, giftBox);
    QFETCH(QString, sharedProject);
    QFETCH(bool, giftBoxSelectable);
    QFETCH(bool, sharedSelectable);
    ProductFixture fixture;
    // The attributes have to be in the fixture before the project is built from it.
    if (offered)
        fixture.attributes +=
            QStringLiteral(R"(<giftBox id="giftbox"/><giftBox id="no-giftbox" default="1"/>)"
                           R"(<sharedProject id="sharedProject-true"/>)"
                           R"(<sharedProject id="sharedProject-false" default="1"/>)");
    PdfProject p(1, fixture);
    const auto choose = [&](ProductAttributeKey key, const QString &id) {
        if (!id.isEmpty())
            p.project->setAttributeValue(key, AttributeValue(key, {{AttributeValueKeys::id, id}}));
    };
    choose(ProductAttribute::giftBox, giftBox);
    choose(ProductAttribute::sharedProject, sharedProject);
    QCOMPARE(p.project->isGiftBoxSelectable(), giftBoxSelectable);
    QCOMPARE(p.project->isSharedProjectSelectable(), sharedSelectable);
}

VELMORA_TEST_MAIN(TestProjectPdf)
#include "tst_projectpdf.moc"
