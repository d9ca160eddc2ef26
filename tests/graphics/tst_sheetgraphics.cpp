// What the base sheet graphics draw in each scene context: the white page and the page colours,
// the editor's bleed ring and clipping, the barcode of the "barcode" option, the page numbers,
// and the device scale per context.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/CalendarPageSheetGraphics.h"
#include "graphics/FirstPageHintItem.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/LookFeelCache.h"
#include "graphics/MaterialCoverSheetGraphics.h"
#include "graphics/RepeatingGraphicsSvgItem.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/WiredDoublePageSheetGraphics.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/BookEndLeafSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Pagination.h"
#include "model/PosterSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductGroup.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/WiredDoublePageSheet.h"
#include "util/AnimationTiming.h"
#include "util/DataTypes.h"
#include "util/ImageHelper.h"
#include "ProjectSheets.h"

#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace velmora::test;

namespace {

// Bundles a product, a project and its sheets for one test case. The project holds only a raw
// pointer to the product, so the constructor attaches it and the destructor detaches it again
// before either member is destroyed.
struct SheetTree
{
    // Kind 1, the hardcover book, is what a test gets when it names no kind. The kind decides the
    // look that is drawn, for example shaded pages for 1 but only a fold line for 18.
    explicit SheetTree(int productKind = 1)
    {
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
    }
    ~SheetTree() { project.setProduct(nullptr); }
    // Makes a sheet of class S whose crop box lies 3 inside the sheet on every side, then adds it
    // to the project. A sheet of 120 x 80 gets the crop box (3, 3, 114, 74); many expected
    // coordinates below rest on that 3. The size is not checked: 0 x 0 gives a crop box of -6 x
    // -6, which sheetWithoutSize() uses on purpose.
    template <class S = Sheet> S *add(int type, const QSizeF &size)
    {
        auto *sheet = new S;
        sheet->initialize(type, size, QRectF(QPointF(3, 3), size - QSizeF(6, 6)));
        project.addSheet(sheet);
        return sheet;
    }
    // Stores a barcode option even when both arguments are left out, so a null id gives an
    // attribute without an id entry rather than no attribute. The id is tested with isNull(), so
    // an empty but non-null string would still be written, while an empty texture is skipped.
    void setBarcode(const QString &id, const QString &texture = QString())
    {
        AttributeValue value(ProductAttribute::barcode);
        if (!id.isNull())
            value.setValue(AttributeValueKeys::id, id);
        if (!texture.isEmpty())
            value.setValue(AttributeValueKeys::texture, texture);
        project.setAttributeValue(ProductAttribute::barcode, value);
    }

    // Declared before the project, so that it is destroyed after it: members die in reverse order
    // of declaration.
    std::unique_ptr<Product> product;
    Project project;
};

// A render of the whole sheet in a scene of the context with its look-and-feel actor.
struct Rendered
{
    // Builds the scene the way a picture of a sheet needs it, sheet graphics first and the actor
    // on top of them, and paints it once into `image`. The sheet must outlive this object, and the
    // graphics stay usable for further renders of the same scene.
    Rendered(Sheet *sheet, int context, int displayMode = GraphicsScene::SingleSheetMode,
             const QSizeF &fit = QSizeF(240, 240))
        : scene(context)
    {
        // Set before the sheet graphics exist and before anything is painted, because the display
        // mode decides whether the editor shows the bleed.
        scene.setDisplayMode(displayMode);
        graphics = sheet->sheetGraphics(&scene);
        scene.addItem(graphics);
        actor = new LookFeelActor(graphics, &scene);
        scene.addItem(actor);
        graphics->reparentDecorations(actor);
        // The picture is the largest one of the sheet's proportions that fits into `fit`. A sheet
        // of 120 x 80 becomes 240 x 160 pixels, or 2 pixels per millimetre; a cover of 210 x 100
        // becomes 240 x 114.3 and is rounded to 114 rows. Tests therefore work out their scale
        // from the width.
        const QSizeF size = sheet->rect().size().scaled(fit, Qt::KeepAspectRatio);
        // Pixels per millimetre, handed over before painting because the device scale of several
        // contexts is taken from it, as deviceScalePerContext() checks.
        graphics->setRenderScale(size.width() / sheet->rect().width());
        image = renderSceneRegion(&scene, sheet->rect(), size.toSize());
    }
    // Owns the graphics and the actor: a QGraphicsScene deletes the items in it. The two pointers
    // below end with this object, while `image` is a value that callers may copy out and keep.
    GraphicsScene scene;
    SheetGraphics *graphics = nullptr;
    LookFeelActor *actor = nullptr;
    QImage image;
};

// Dark pixels (the barcode's bars) inside the rectangle given in sheet millimetres.
int darkPixels(const QImage &image, const Sheet *sheet, const QRectF &area)
{
    // Sheets start at (0, 0) here, so one factor turns millimetres into pixels without an offset.
    const double scale = image.width() / sheet->rect().width();
    // toAlignedRect() widens the area to whole pixels, and the intersection keeps the loops inside
    // the image. An area wholly outside gives an empty rectangle whose bottom lies above its top,
    // so nothing is counted.
    const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect() & image.rect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // The alpha test matters as much as the grey one: a fully transparent pixel reads as
            // black, with a grey of 0, and would otherwise count as a bar.
            if (qGray(image.pixel(x, y)) < 60 && qAlpha(image.pixel(x, y)) > 200)
                ++count;
        }
    }
    return count;
}

// The rectangle of the dark pixels (darker than the grey of the fold line).
QRect darkBounds(const QImage &image)
{
    // Starts as a null rectangle, which a union ignores, so the first dark pixel sets the bounds.
    // With no dark pixel the result stays null, and callers test for that with isValid() or
    // isEmpty().
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Looser than the limits in darkPixels(), so that the softened edges of text count
            // too; the alpha test again keeps transparent pixels from passing as black.
            if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

// Qt Test runs every private slot as a test. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row and reads its row with QFETCH; the column
// names in both must match.
class TestSheetGraphics : public QObject
{
    Q_OBJECT

private slots:
    // Not a test: Qt Test calls it after every test function and every data row, also after one
    // that failed and returned early.
    void cleanup();
    void contexts_data();
    void contexts();
    void pageColoursOfTheHalves();
    void barcodeOptions_data();
    void barcodeOptions();
    void barcodeAttributeRepaints();
    void attributeRepaints_data();
    void attributeRepaints();
    void deviceScalePerContext_data();
    void deviceScalePerContext();
    void pageNumbers();
    void pageNumbersWithoutSize();
    void sheetWithoutSize();
    void spreads_data();
    void spreads();
    void spreadShadingFollowsPlacement_data();
    void spreadShadingFollowsPlacement();
    void wireBoundShape();
    void calendarPictureIncludesTheHooks();
    void endLeaves_data();
    void endLeaves();
    void firstPageHint_data();
    void firstPageHint();
    void canvasLabels_data();
    void canvasLabels();
    void calendarHooks_data();
    void calendarHooks();
    void calendarHookDecorationStacksWithTheActor();
    void repeatingStrip_data();
    void repeatingStrip();
    void canvasFrameAndFoldedCorners();
    void foldedFlyer_data();
    void foldedFlyer();
    void adventPicture();
    void photoCardBarcode();
    void wireBoundLook();
    void bindingOfAnAbsurdLength_data();
    void bindingOfAnAbsurdLength();
    void bookletThread_data();
    void bookletThread();
    void coverLooks_data();
    void coverLooks();
    void materialCoverProductionMarks();
    void materialCoverFontLabels_data();
    void materialCoverFontLabels();
    void firstPageHintBubble();
};

void TestSheetGraphics::cleanup()
{
    // The preview flag lives in a singleton and would otherwise carry over into the next case,
    // where it hides the bleed view and the editor's warnings and labels.
    UserDefault::instance()->setPreviewDrawingMode(false);
    // Back to normal speed after firstPageHint(), which shortens its animations.
    setAnimationTimeFactorForTesting(1);
    // The fixture's products of every kind share one product id, which the catalogue never does:
    // stored looks must not pass from one case to the next.
    LookFeelCache::instance().clear();
}

// Rows that name the same reference must look the same pixel for pixel within the comparison's
// tolerance: the editor in preview drawing and in the overview share one picture, and so do
// contexts 2, 3 and 5, and contexts 4 and 6.
void TestSheetGraphics::contexts_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("bleedView");
    QTest::addColumn<bool>("barcode");
    QTest::newRow("editor, single sheet") << 0 << 1 << false << "editor_bleed" << true << true;
    QTest::newRow("editor, preview drawing") << 0 << 1 << true << "editor_preview" << false << true;
    QTest::newRow("editor, overview") << 0 << 0 << false << "editor_preview" << false << true;
    // The order PDF has no bleed view and no barcode, yet contexts() still expects the full sheet
    // as its shape.
    QTest::newRow("order PDF") << 1 << 1 << false << "order_pdf" << false << false;
    for (int context : {2, 3, 5})
        QTest::addRow("context %d", context) << context << 1 << false << "picture_barcode" << false << true;
    for (int context : {4, 6})
        QTest::addRow("context %d", context) << context << 1 << false << "picture" << false << false;
}

// A sheet that carries the barcode, coloured in one colour, rendered with its bleed.
void TestSheetGraphics::contexts()
{
    QFETCH(int, context);
    QFETCH(int, displayMode);
    QFETCH(bool, preview);
    QFETCH(QString, reference);
    QFETCH(bool, bleedView);
    QFETCH(bool, barcode);
    // Set before the graphics are made and painted; cleanup() puts it back.
    UserDefault::instance()->setPreviewDrawingMode(preview);
    SheetTree tree;
    Sheet *sheet = tree.add(Sheet::FirstAndLast, QSizeF(120, 80));
    // A pale colour, so that only the bars can count as dark: its grey is about 195, far above the
    // 60 that darkPixels() allows.
    sheet->setBackgroundColor(DataTypes::FullPage, QColor(170, 200, 240), true);
    sheet->setBackgroundColorMode(Sheet::SingleBackgroundMode);
    QVERIFY(sheet->hidesCornerPageNumbers());
    Rendered rendered(sheet, context, displayMode);
    QCOMPARE(rendered.graphics->paintsCropBoxBleed(), bleedView);
    // Two ways lead to the uncut shape: the editor's bleed view and the order PDF. The shape is
    // then (0, 0, 120, 80), and in the other cases the crop box (3, 3, 114, 74).
    const bool fullShape = bleedView || context == GraphicsScene::OrderPdfContext;
    QCOMPARE(rendered.graphics->shape().boundingRect(), fullShape ? sheet->rect() : sheet->cropBox());
    // Unlike the shape, the sheet rectangle stays the crop box in every context, while the actor
    // covers the whole sheet.
    QCOMPARE(rendered.graphics->sheetRect(), sheet->cropBox());
    QCOMPARE(rendered.actor->boundingRect(), sheet->rect());
    // A count above 20 rather than above 0, so that a few stray pixels do not pass for a barcode.
    QCOMPARE(darkPixels(rendered.image, sheet, sheet->pageBarcodeRect()) > 20, barcode);
    VELMORA_COMPARE_REFERENCE(rendered.image,
                              QStringLiteral("graphics/reference/sheet_%1.png").arg(reference));
}

void TestSheetGraphics::pageColoursOfTheHalves()
{
    // A lay-flat book: no shading over the page colours.
    SheetTree tree(18);
    Sheet *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    // Mode 0 lets each half show its own colour; contexts() uses the single-colour mode with a
    // colour for the full page instead.
    spread->setBackgroundColorMode(0);
    spread->setBackgroundColor(DataTypes::LeftPage, QColor(Qt::red), false);
    spread->setBackgroundColor(DataTypes::RightPage, QColor(Qt::blue), false);
    Rendered rendered(spread, GraphicsScene::ThumbnailContext);
    const QRectF left = spread->pageRect(DataTypes::LeftPage);
    const QRectF right = spread->pageRect(DataTypes::RightPage);
    // 240 pixels for 120 millimetres, so 2 pixels per millimetre. The samples are taken at the
    // page centres, well away from the fold line in the middle of the spread.
    const double scale = rendered.image.width() / spread->rect().width();
    const QColor atLeft = rendered.image.pixelColor((left.center() * scale).toPoint());
    const QColor atRight = rendered.image.pixelColor((right.center() * scale).toPoint());
    // Right page first, then the left one.
    QVERIFY(!left.intersects(right));
    // An exact comparison works only because nothing translucent lies over the page centres of a
    // lay-flat product; the shading of a hardcover spread would alter the colours.
    QCOMPARE(atLeft, QColor(Qt::red));
    QCOMPARE(atRight, QColor(Qt::blue));
}

// Covers three ways of getting no bars: an id that switches the barcode off, a texture name
// without a picture, and a name that leads out of the image folder. A sheet without any option
// still carries the normal barcode.
void TestSheetGraphics::barcodeOptions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texture");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("no option") << QString() << QString() << true;
    QTest::newRow("normal") << "normal-barcode" << QString() << true;
    // Any other id with a texture of its own draws that texture. The next rows reuse the id with
    // names that cannot be used, so the difference lies in the texture alone.
    QTest::newRow("own texture") << "logo-barcode"
                                 << "normal_barcode" << true;
    QTest::newRow("no-barcode") << "no-barcode" << QString() << false;
    QTest::newRow("no-card-barcode") << "no-card-barcode" << QString() << false;
    QTest::newRow("no-cube-barcode") << "no-cube-barcode" << QString() << false;
    QTest::newRow("missing picture") << "logo-barcode"
                                     << "logo_missing" << false;
    QTest::newRow("path outside the images") << "logo-barcode"
                                             << "../x" << false;
}

void TestSheetGraphics::barcodeOptions()
{
    QFETCH(QString, id);
    QFETCH(QString, texture);
    QFETCH(bool, drawn);
    SheetTree tree;
    Sheet *sheet = tree.add(Sheet::FirstAndLast, QSizeF(120, 80));
    // Called for the row without an option too; the project then holds a barcode attribute that
    // has neither id nor texture.
    tree.setBarcode(id, texture);
    Rendered rendered(sheet, GraphicsScene::ThumbnailContext);
    QCOMPARE(darkPixels(rendered.image, sheet, sheet->pageBarcodeRect()) > 20, drawn);
    // Nothing else of the sheet is dark.
    QCOMPARE(darkPixels(rendered.image, sheet, QRectF(40, 3, 77, 74)), 0);
}

// Puts the same sheet into an editor scene and a thumbnail scene, changes the barcode option once
// and compares which of the two scenes reports a change.
void TestSheetGraphics::barcodeAttributeRepaints()
{
    SheetTree tree;
    Sheet *sheet = tree.add(Sheet::FirstAndLast, QSizeF(120, 80));
    tree.project.connectToRoot();
    GraphicsScene editor(GraphicsScene::EditorContext);
    GraphicsScene render(GraphicsScene::ThumbnailContext);
    // One sheet gives separate graphics for each scene, so the two can react differently to the
    // same project.
    SheetGraphics *followed = sheet->sheetGraphics(&editor);
    SheetGraphics *rendering = sheet->sheetGraphics(&render);
    editor.addItem(followed);
    render.addItem(rendering);
    QList<QRectF> editorChanges;
    QList<QRectF> renderChanges;
    connect(&editor, &QGraphicsScene::changed, this, [&](const QList<QRectF> &r) { editorChanges += r; });
    connect(&render, &QGraphicsScene::changed, this, [&](const QList<QRectF> &r) { renderChanges += r; });
    // QGraphicsScene reports changes from the event loop, not at once. The changes caused by
    // adding the items are let through here and then thrown away, so that the lists hold only what
    // the attribute causes.
    QCoreApplication::processEvents();
    editorChanges.clear();
    renderChanges.clear();
    AttributeValue none(ProductAttribute::barcode);
    none.setValue(AttributeValueKeys::id, QStringLiteral("no-barcode"));
    // Goes through setAttribute(), as attributeRepaints() does, whereas tests that only prepare a
    // project use setAttributeValue().
    tree.project.setAttribute(ProductAttribute::barcode, none);
    // Without another turn of the event loop both lists would still be empty, and the check of the
    // editor would fail.
    QCoreApplication::processEvents();
    QVERIFY(!editorChanges.isEmpty());
    // Render graphics follow nothing.
    QVERIFY(renderChanges.isEmpty());
}

// Which product attributes make the editor's sheet graphics repaint: the binding on wire-bound
// and booklet spreads, the end paper on end leaves; covers ignore their material attributes.
void TestSheetGraphics::attributeRepaints_data()
{
    // The rows with `false` matter as much as the others: they show that graphics react to their
    // own attribute and not to any change of the product.
    QTest::addColumn<int>("productKind");
    QTest::addColumn<QString>("sheetKind");
    QTest::addColumn<ProductAttributeKey>("key");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("wire-bound, binding") << 4 << "wired" << ProductAttribute::binding << true;
    QTest::newRow("booklet, binding") << 6 << "wired" << ProductAttribute::binding << true;
    // The counterpart to the first row: the same spread, but an attribute it does not draw.
    QTest::newRow("wire-bound, end paper") << 4 << "wired" << ProductAttribute::endleaf << false;
    QTest::newRow("end leaf, end paper") << 1 << "endleaf" << ProductAttribute::endleaf << true;
    QTest::newRow("end leaf, binding") << 1 << "endleaf" << ProductAttribute::binding << false;
    QTest::newRow("cover, coating") << 1 << "cover" << ProductAttribute::coating << false;
    QTest::newRow("cover, cover material") << 1 << "cover" << ProductAttribute::coverMaterial << false;
    QTest::newRow("material cover, embossing colour")
        << 3 << "material" << ProductAttribute::embossingColor << false;
}

void TestSheetGraphics::attributeRepaints()
{
    QFETCH(int, productKind);
    QFETCH(QString, sheetKind);
    QFETCH(ProductAttributeKey, key);
    QFETCH(bool, repaints);
    SheetTree tree(productKind);
    Sheet *sheet = nullptr;
    if (sheetKind == "wired") {
        sheet = tree.add<WiredDoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    } else if (sheetKind == "endleaf") {
        sheet = tree.add<BookEndLeafSheet>(Sheet::FirstPage, QSizeF(200, 100));
    } else {
        // Both arms of the conditional must convert to one pointer type, so this relies on one
        // cover class deriving from the other. The branch handles the two remaining sheet kinds,
        // "cover" and "material".
        auto *cover = sheetKind == "cover" ? new CoverSheet : new MaterialCoverSheet;
        // Covers take their crop box and spine width explicitly and so do not go through add().
        // With a spine of 10 the sheet is 210 wide, not 200.
        cover->initializeCover(QSizeF(200, 100), QRectF(8, 8, 184, 84), 10);
        tree.project.addSheet(cover);
        sheet = cover;
    }
    tree.project.connectToRoot();
    GraphicsScene editor(GraphicsScene::EditorContext);
    editor.addItem(sheet->sheetGraphics(&editor));
    QList<QRectF> changes;
    connect(&editor, &QGraphicsScene::changed, this, [&](const QList<QRectF> &r) { changes += r; });
    // Flushes the changes that come from adding the graphics; otherwise every row would appear to
    // repaint.
    QCoreApplication::processEvents();
    changes.clear();
    AttributeValue value(key);
    // The id need not exist in the product: what counts is that the value differs from the one
    // before.
    value.setValue(AttributeValueKeys::id, QStringLiteral("changed"));
    tree.project.setAttribute(key, value);
    QCoreApplication::processEvents();
    QCOMPARE(!changes.isEmpty(), repaints);
}

void TestSheetGraphics::deviceScalePerContext_data()
{
    // Three sources can be told apart by their numbers: 2.5 is the render scale and 0.5 the item's
    // own scale, both set in the test, and 1.0 is the result when neither is used.
    QTest::addColumn<int>("context");
    QTest::addColumn<double>("scale");
    QTest::newRow("editor without orbit") << 0 << 1.0;
    // 300 dots per inch in pixels per millimetre, about 11.81; the scales set on the graphics play
    // no part.
    QTest::newRow("order PDF") << 1 << 300.0 / 25.4;
    QTest::newRow("preview PDF") << 2 << 2.5;
    QTest::newRow("thumbnail") << 3 << 2.5;
    QTest::newRow("grid picture") << 4 << 0.5;
    QTest::newRow("context 5") << 5 << 2.5;
    QTest::newRow("context 6") << 6 << 2.5;
    // A context without a mapping falls back to 1 and leaves a message in the log, which the test
    // expects for this row only.
    QTest::newRow("context 7") << 7 << 1.0;
}

void TestSheetGraphics::deviceScalePerContext()
{
    QFETCH(int, context);
    QFETCH(double, scale);
    SheetTree tree;
    Sheet *sheet = tree.add(Sheet::Poster, QSizeF(100, 50));
    GraphicsScene scene(context);
    SheetGraphics *graphics = sheet->sheetGraphics(&scene);
    // The two scales differ from each other and from 1, so the result shows which of them a
    // context uses.
    graphics->setRenderScale(2.5);
    graphics->setScale(0.5);
    // Must exist before deviceScale() is called, since the message for context 7 is logged during
    // that call.
    LogCapture log;
    QCOMPARE(graphics->deviceScale(), scale);
    QCOMPARE(log.contains(QStringLiteral("missing device scale mapping for context type 7")), context == 7);
    // Done last, because the scale has to be known before the graphics are in the scene. From here
    // on the scene owns them and deletes them.
    scene.addItem(graphics);
}

// The page numbers of a spread, drawn by the top layer's graphics as filled text paths, look the
// same at two resolutions.
void TestSheetGraphics::pageNumbers()
{
    ProductFixture fixture;
    fixture.type = productTypeText(18);
    // Page size is set on the fixture, and the spread's size and crop box are then asked from the
    // product, so sheet and product agree instead of using the fixed margin of add().
    fixture.setPageSize(60, 40);
    SheetTree tree;
    tree.product = fixture.make();
    tree.project.setProduct(tree.product.get());
    const QSizeF size = tree.product->doublePageSize();
    const QRectF crop = tree.product->doublePageCropBox();
    // Two spreads are needed because the numbers expected below, 2 and 3, belong to the second
    // one.
    for (int i = 0; i < 2; ++i) {
        auto *spread = new DoublePageSheet;
        spread->initialize(Sheet::DoublePage, size, crop);
        tree.project.addSheet(spread);
    }
    Sheet *spread = tree.project.sheets().constLast();
    auto *pagination = new Pagination;
    pagination->initDefaults();
    tree.project.setPagination(pagination);
    pagination->setActive(true);
    pagination->setPaginationType(1);
    // A local copy: the new font size takes effect only when the format is handed back with
    // setFormat().
    QTextCharFormat format = pagination->format();
    format.setFontPointSize(40);
    pagination->setFormat(format);
    // Both start at an impossible page number, so the check for values above 0 shows that
    // pageNumbers() really filled them in.
    int left = -1;
    int right = -1;
    QVERIFY(spread->pageNumbers(left, right));
    QVERIFY(left > 0 && right > 0);
    // "- 2 -" at the bottom left, "- 3 -" at the bottom right, the same at twice the size.
    Rendered rendered(spread, GraphicsScene::ThumbnailContext);
    VELMORA_COMPARE_REFERENCE(rendered.image, QStringLiteral("graphics/reference/sheet_page_numbers.png"));
    // Paints the same scene again instead of building a new one, so only the resolution differs
    // between the two pictures.
    const QImage twice = renderSceneRegion(&rendered.scene, spread->rect(), rendered.image.size() * 2);
    const QRect inSmall = darkBounds(rendered.image);
    const QRect inLarge = darkBounds(twice);
    // Needed for the comparison that follows: two null rectangles would pass it, since their left
    // edges are 0 and their right edges -1, which differ from double the value by only 1.
    QVERIFY(!inSmall.isEmpty());
    // Right and bottom get one pixel more tolerance than left and top. A last dark pixel at 50
    // covers 50 to 51, which becomes 100 to 102 at twice the size; its last pixel is then 101, one
    // more than 2 * 50. The rest allows for softened edges.
    QVERIFY2(std::abs(inLarge.left() - 2 * inSmall.left()) <= 2 &&
                 std::abs(inLarge.right() - 2 * inSmall.right()) <= 3 &&
                 std::abs(inLarge.top() - 2 * inSmall.top()) <= 2 &&
                 std::abs(inLarge.bottom() - 2 * inSmall.bottom()) <= 3,
             qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                            .arg(inSmall.x())
                            .arg(inSmall.y())
                            .arg(inSmall.width())
                            .arg(inSmall.height())
                            .arg(inLarge.x())
                            .arg(inLarge.y())
                            .arg(inLarge.width())
                            .arg(inLarge.height())));
}

// A point size of 0 can be stored in the format, but QFont rejects it with a warning. Painting has
// to get by without passing it on, so the log must stay free of any message that mentions QFont.
void TestSheetGraphics::pageNumbersWithoutSize()
{
    SheetTree tree;
    // As in pageNumbers(), a spread goes in front so that the one painted is not the project's
    // first.
    tree.project.addSheet(new DoublePageSheet);
    tree.project.sheets().constFirst()->initialize(Sheet::DoublePage, QSizeF(120, 60), QRectF(3, 3, 114, 54));
    auto *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    auto *pagination = new Pagination;
    pagination->initDefaults();
    tree.project.setPagination(pagination);
    pagination->setActive(true);
    QTextCharFormat format = pagination->format();
    format.setFontPointSize(0);
    pagination->setFormat(format);
    // Created after the project is prepared and before painting, so it catches the messages of the
    // render.
    LogCapture log;
    Rendered rendered(spread, GraphicsScene::ThumbnailContext);
    QVERIFY(!rendered.image.isNull());
    QVERIFY(!log.contains(QStringLiteral("QFont")));
}

// Nothing on an empty sheet may fail or divide by its size. Most of the test is simply that every
// paint method returns; only the empty bounding rectangle is checked by value.
void TestSheetGraphics::sheetWithoutSize()
{
    SheetTree tree;
    Sheet *empty = tree.add(Sheet::Poster, QSizeF(0, 0));
    // Sets the scene up by hand, since Rendered divides by the sheet's width, which is 0 here.
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    SheetGraphics *graphics = empty->sheetGraphics(&scene);
    scene.addItem(graphics);
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 20, 20), QRectF(0, 0, 20, 20));
    // Called directly as well, because the scene has no reason to paint an item whose bounding
    // rectangle is empty. Option and widget are null, so the paint methods must not use them.
    graphics->paintCropBoxBleed(&painter, nullptr, nullptr);
    graphics->paintBarcode(&painter, nullptr, nullptr);
    graphics->paintPagination(&painter, nullptr, nullptr);
    QVERIFY(graphics->boundingRect().isEmpty());
}

void TestSheetGraphics::spreads_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<QString>("reference");
    QTest::newRow("hardcover book") << 1 << "spread_gradients";
    // All these kinds share a single reference picture: the look depends on whether a product is
    // lay-flat, not on which one it is.
    for (int kind : {7, 9, 10, 18, 19, 27, 28})
        QTest::addRow("lay-flat kind %d", kind) << kind << "spread_fold";
}

// A hardcover spread shades both pages towards the fold; lay-flat products show only the fold.
void TestSheetGraphics::spreads()
{
    QFETCH(int, productKind);
    QFETCH(QString, reference);
    SheetTree tree(productKind);
    Sheet *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    Rendered rendered(spread, GraphicsScene::ThumbnailContext);
    VELMORA_COMPARE_REFERENCE(rendered.image, QStringLiteral("graphics/reference/%1.png").arg(reference));
}

// Each row is a pair of placements, the one painted first and the one compared. They cover what a
// stored shading could get wrong when reused: a shift by whole pixels or by a fraction, another
// scale, a rotation and a different pixel density.
void TestSheetGraphics::spreadShadingFollowsPlacement_data()
{
    QTest::addColumn<QTransform>("before");
    QTest::addColumn<QTransform>("after");
    QTest::addColumn<double>("pixelRatio");
    // Scales first and then shifts: the crop box's left edge at 3 lands at 3 * 1.5 + 4.25 = 8.75,
    // deliberately between two pixels.
    const QTransform base = QTransform::fromTranslate(4.25, 3.5).scale(1.5, 1.5);
    QTest::newRow("same placement") << base << base << 1.0;
    QTest::newRow("scrolled down") << base << QTransform::fromTranslate(4.25, -40.75).scale(1.5, 1.5) << 1.0;
    QTest::newRow("moved by a fraction")
        << base << QTransform::fromTranslate(4.75, 3.5).scale(1.5, 1.5) << 1.0;
    // From 4.25 to 17.25 is exactly 13 pixels, so the fractional position stays the same, unlike
    // in the row before with its shift of half a pixel.
    QTest::newRow("moved by whole pixels")
        << base << QTransform::fromTranslate(17.25, 3.5).scale(1.5, 1.5) << 1.0;
    QTest::newRow("zoomed") << base << QTransform::fromTranslate(4.25, 3.5).scale(2.2, 2.2) << 1.0;
    QTest::newRow("rotated") << base << QTransform::fromTranslate(120, 3.5).rotate(20).scale(1.5, 1.5) << 1.0;
    // The same half-unit shift as in the fraction row, but at two device pixels per unit it moves
    // the spread by one whole device pixel.
    QTest::newRow("pixel ratio 2") << base << QTransform::fromTranslate(4.75, 3.5).scale(1.5, 1.5) << 2.0;
}

// A spread that was painted at one place and size and is then painted at another shades its
// pages exactly like one painted there first, and like the gradient itself (the look recorded
// into a picture and played back fills with the gradient): only the page's top and bottom rows,
// which the gradient covers in part, may differ.
void TestSheetGraphics::spreadShadingFollowsPlacement()
{
    QFETCH(QTransform, before);
    QFETCH(QTransform, after);
    QFETCH(double, pixelRatio);
    SheetTree tree;
    Sheet *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    // Paints only the look and feel, without a scene or the sheet's items, onto white so that the
    // shading shows. The image holds 300 x 180 units at any pixel ratio, enough for the widest
    // row: 120 * 2.2 + 4.25 = 268.25.
    const auto paintAt = [pixelRatio](SheetGraphics *graphics, const QTransform &transform) {
        QImage image(QSize(300, 180) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        // Has to be set before the painter is opened, which takes its base scale from the image.
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setWorldTransform(transform);
        graphics->paintLookAndFeel(&painter, nullptr, nullptr);
        return image;
    };
    // Two scenes give two independent graphics of the same spread: `moved` has painted elsewhere
    // before, while `first` starts out with nothing to reuse.
    GraphicsScene reused(GraphicsScene::EditorContext);
    GraphicsScene fresh(GraphicsScene::EditorContext);
    SheetGraphics *moved = spread->sheetGraphics(&reused);
    SheetGraphics *first = spread->sheetGraphics(&fresh);
    QVERIFY(moved && first);
    // Painted for its effect on `moved`, which now holds whatever it keeps from the first
    // placement. The picture itself is only checked for existence.
    const QImage earlier = paintAt(moved, before);
    const QImage expected = paintAt(first, after);
    // The shading is there: the fold is darker than the outer edge of the page.
    const QPointF fold = after.map(QPointF(spread->cropBox().center().x() - 1, 30));
    // Samples 1 inside the crop box's left edge, at x = 4, against 1 left of the fold, at x = 59.
    // Height 30 stays in view even when scrolled: 30 * 1.5 - 40.75 = 4.25.
    const QPointF edge = after.map(QPointF(spread->cropBox().left() + 1, 30));
    QVERIFY(qGray(expected.pixel((fold * pixelRatio).toPoint())) <
            qGray(expected.pixel((edge * pixelRatio).toPoint())));
    // Exact equality, with no tolerance: a reused shading may not differ in a single pixel from a
    // fresh one.
    QCOMPARE(paintAt(moved, after), expected);
    QVERIFY(!earlier.isNull());
    QPicture recorded;
    {
        // The block closes the painter before the picture is played, because the recording is
        // complete only then. No transform is set here; the placement is applied at playback.
        QPainter painter(&recorded);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        first->paintLookAndFeel(&painter, nullptr, nullptr);
    }
    // Takes the size in device pixels from `expected` and then the same pixel ratio, so the two
    // images can be compared pixel by pixel.
    QImage filled(expected.size(), QImage::Format_ARGB32_Premultiplied);
    filled.setDevicePixelRatio(pixelRatio);
    filled.fill(Qt::white);
    {
        QPainter painter(&filled);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setWorldTransform(after);
        recorded.play(&painter);
    }
    int differing = 0;
    for (int y = 0; y < filled.height(); ++y) {
        for (int x = 0; x < filled.width(); ++x) {
            const QRgb a = filled.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // The largest difference of the three colour channels decides; up to 3 steps count as
            // rounding.
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))}) > 3)
                ++differing;
        }
    }
    // Room for two full rows, the top and bottom edges of the page: 600 pixels in an image 300
    // wide, and 1200 at pixel ratio 2. A shading that was wrong over an area would exceed this.
    QVERIFY2(differing <= 2 * filled.width(), qPrintable(QString::number(differing)));
}

void TestSheetGraphics::wireBoundShape()
{
    SheetTree tree(4);
    Sheet *spread = tree.add<WiredDoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    GraphicsScene editor(GraphicsScene::EditorContext);
    auto *graphics = dynamic_cast<WiredDoublePageSheetGraphics *>(spread->sheetGraphics(&editor));
    QVERIFY(graphics);
    // The point (3.3, 3.3) lies inside the crop box but so close to its corner that the rounding
    // cuts it off. The point below, at x = 1, lies in the bleed left of the crop box, which starts
    // at 3.
    const QPointF cropCorner = spread->cropBox().topLeft() + QPointF(0.3, 0.3);
    const QPointF bleed(1, 30);
    // Outside the bleed view the crop box with rounded corners.
    QVERIFY(!graphics->shape().contains(cropCorner));
    QVERIFY(!graphics->shape().contains(bleed));
    QVERIFY(graphics->shape().contains(spread->cropBox().center()));
    // The bleed view keeps the bleed and cuts the corners.
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    // The same graphics answer differently after the scene's mode has changed, so the shape must
    // be worked out from the current mode and not kept from the earlier calls.
    QVERIFY(graphics->paintsCropBoxBleed());
    QVERIFY(graphics->shape().contains(bleed));
    QVERIFY(!graphics->shape().contains(cropCorner));
    // The order PDF the full sheet.
    GraphicsScene order(GraphicsScene::OrderPdfContext);
    // Printing needs every corner: both the point the rounding cuts away and one in the outermost
    // corner of the bleed belong to the shape.
    SheetGraphics *printed = spread->sheetGraphics(&order);
    QVERIFY(printed->shape().contains(cropCorner));
    QVERIFY(printed->shape().contains(QPointF(0.5, 0.5)));
    QVERIFY(graphics->showsRings());
    // Only the flag is checked here; wireBoundLook() compares the picture without the rings.
    graphics->hideRings();
    QVERIFY(!graphics->showsRings());
}

void TestSheetGraphics::calendarPictureIncludesTheHooks()
{
    SheetTree tree(5);
    auto *page = tree.add<CalendarPageSheet>(Sheet::CalenderPage, QSizeF(100, 140));
    GraphicsScene scene(GraphicsScene::ThumbnailContext);
    SheetGraphics *graphics = page->sheetGraphics(&scene);
    QVERIFY(dynamic_cast<CalendarPageSheetGraphics *>(graphics));
    // The crop box (3, 3, 94, 134) grows by 10 at the top to (3, -7, 94, 144), which leaves room
    // for the hooks above the page.
    QCOMPARE(graphics->sheetRect(), page->cropBox().adjusted(0, -10, 0, 0));
    // The requested size has exactly the proportions of that taller rectangle, 94 to 144, so the
    // thumbnail fills it. With the plain crop box of 94 x 134 the proportions would not match.
    QCOMPARE(page->createThumbnail(QSizeF(94, 144), GraphicsScene::ThumbnailContext).size(), QSize(94, 144));
}

// Only the wall calendar hangs on a hook, and not in the order PDF, where the hook is no part of
// what is printed.
void TestSheetGraphics::calendarHooks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("hooks");
    QTest::newRow("wall calendar, editor") << 5 << int(GraphicsScene::EditorContext) << true;
    QTest::newRow("wall calendar, thumbnail") << 5 << int(GraphicsScene::ThumbnailContext) << true;
    QTest::newRow("wall calendar, order PDF") << 5 << int(GraphicsScene::OrderPdfContext) << false;
    QTest::newRow("desk calendar") << 29 << int(GraphicsScene::EditorContext) << false;
    QTest::newRow("style calendar") << 32 << int(GraphicsScene::EditorContext) << false;
}

void TestSheetGraphics::calendarHooks()
{
    QFETCH(int, kind);
    QFETCH(int, context);
    QFETCH(bool, hooks);
    SheetTree tree(kind);
    auto *page = tree.add<CalendarPageSheet>(Sheet::CalenderPage, QSizeF(300, 200));
    GraphicsScene scene(context);
    auto *graphics = dynamic_cast<CalendarSheetGraphics *>(page->sheetGraphics(&scene));
    QVERIFY(graphics);
    QCOMPARE(graphics->decorationItem() != nullptr, hooks);
    // The extra 10 at the top belong to the sheet rectangle of every calendar row, whether or not
    // there are hooks.
    QCOMPARE(graphics->sheetRect(), page->cropBox().adjusted(0, -10, 0, 0));
    const QPointF aboveCrop(150, -5);
    // Without hooks there is no decoration item to look into, so the row ends after checking that
    // the shape stays below the strip above the crop box.
    if (!hooks) {
        QVERIFY(graphics->hookPositions().isEmpty());
        QVERIFY(!graphics->shape().contains(aboveCrop));
        return;
    }
    // One hook, given by the middle of the crop box and its top edge: 3 + 294 / 2 = 150, and 3.
    QCOMPARE(graphics->hookPositions(), QList<QPointF>({QPointF(150, 3)}));
    // The shape reaches round the hook.
    QVERIFY(graphics->shape().contains(aboveCrop));

    QGraphicsSvgItem *hook = nullptr;
    QList<RepeatingGraphicsSvgItem *> strips;
    // The children are told apart by type, not by position. This depends on the strip not being a
    // QGraphicsSvgItem itself, since the first branch would then take it for the hook.
    for (QGraphicsItem *child : graphics->decorationItem()->childItems()) {
        if (auto *svg = dynamic_cast<QGraphicsSvgItem *>(child))
            hook = svg;
        else if (auto *strip = dynamic_cast<RepeatingGraphicsSvgItem *>(child))
            strips.append(strip);
    }
    QVERIFY(hook);
    QCOMPARE(strips.size(), 2);
    // One 16-high hook at the centre, its foot 6 below the crop top.
    const QRectF hookRect = hook->mapRectToParent(hook->boundingRect());
    // Measured in the parent's coordinates, so the item's own scale and position are included.
    QCOMPARE(hookRect.height(), 16.0);
    QCOMPARE(hookRect.center().x(), 150.0);
    // With its foot at 9 and a height of 16, the hook's top is at -7, the upper edge of the sheet
    // rectangle above.
    QCOMPARE(hookRect.bottom(), 3.0 + 6);
    // 8-high ring strips from the crop left to 1.5 before the hook, and the same on the right.
    const RepeatingGraphicsSvgItem *left = strips.at(0)->isReversed() ? strips.at(0) : strips.at(1);
    // The order of the strips among the children is left open. The reversed one is taken as the
    // left strip, and the next check makes sure that exactly one of them is reversed.
    const RepeatingGraphicsSvgItem *right = left == strips.at(0) ? strips.at(1) : strips.at(0);
    QVERIFY(left->isReversed() && !right->isReversed());
    QCOMPARE(left->stripSize(), QSizeF(hookRect.left() - 3 - 1.5, 8));
    // The strip is 8 high and ends where the hook ends, at 3 + 6 = 9, so its top is at 1.
    QCOMPARE(left->pos(), QPointF(3, 3 + 6 - 8));
    QCOMPARE(right->pos(), QPointF(hookRect.right() + 1.5, 1));
    QCOMPARE(right->stripSize(), left->stripSize());
    // The reversed strip ends with a whole tile at the hook.
    const QList<double> tiles = left->tilePositions();
    QVERIFY(!tiles.isEmpty());
    // Tiles of a reversed strip are listed from its right end, so the first one must end exactly
    // at the strip's width. Any leftover gap falls at the outer edge of the page, and both sides
    // look alike next to the hook.
    QCOMPARE(tiles.first() + left->tileSize().width(), left->stripSize().width());
    QCOMPARE(right->tilePositions().first(), 0.0);
    QCOMPARE(left->tileSize().height(), 8.0);
}

void TestSheetGraphics::calendarHookDecorationStacksWithTheActor()
{
    SheetTree tree(5);
    auto *page = tree.add<CalendarPageSheet>(Sheet::CalenderPage, QSizeF(300, 200));
    GraphicsScene scene(GraphicsScene::EditorContext);
    // The orbit makes the sheet graphics and the look-and-feel actor itself, so this checks the
    // decoration in the arrangement it builds rather than the one in Rendered.
    auto *orbit = new SheetOrbit(page, &scene);
    scene.addItem(orbit);
    auto *graphics = dynamic_cast<CalendarSheetGraphics *>(orbit->sheetGraphics());
    QVERIFY(graphics && graphics->decorationItem());
    // As a child of the actor the decoration is stacked and moved along with it.
    QCOMPARE(graphics->decorationItem()->parentItem(), orbit->lookFeelActor());
    // Clipping the children to the actor's shape would cut away the part of the hook that stands
    // above the page.
    QVERIFY(!(orbit->lookFeelActor()->flags() & QGraphicsItem::ItemClipsChildrenToShape));

    // The hook is drawn above the crop box; a style calendar's perforations inside it.
    const QImage image = renderSceneRegion(&scene, QRectF(100, -8, 100, 30), QSize(200, 60));
    QVERIFY(darkBounds(image).isValid());
    // The picture starts at y = -8 and has 2 pixels per unit. Row 22 therefore lies 11 below the
    // start, at 3, the top of the crop box; a dark pixel before it proves that something is drawn
    // above.
    QVERIFY(darkBounds(image).top() < 2 * 11);

    SheetTree style(32);
    auto *stylePage = style.add<CalendarPageSheet>(Sheet::CalenderPage, QSizeF(300, 200));
    Rendered rendered(stylePage, GraphicsScene::ThumbnailContext);
    const double scale = rendered.image.width() / stylePage->rect().width();
    // The hole spans x from 21 to 26 and y from 13 to 18, so the sample is taken at (23.5, 15.5).
    // At 240 pixels for 300 millimetres the hole is only 4 pixels wide, which is why the centre is
    // used.
    const QRectF hole(150 - 124 - 5, 3 + 10, 5, 5);
    const QColor centre = rendered.image.pixelColor((hole.center() * scale).toPoint());
    QVERIFY2(qGray(centre.rgb()) < 180, qPrintable(centre.name()));
    // Its mirror image about the middle of the sheet: 276.5 is as far from 150 as 23.5 is, namely
    // 126.5.
    const QRectF mirrored(150 + 124, 3 + 10, 5, 5);
    QVERIFY(qGray(rendered.image.pixel((mirrored.center() * scale).toPoint())) < 180);
}

void TestSheetGraphics::repeatingStrip_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("reversed");
    // A 64-bit count, because the longest strips hold 250 thousand million tiles, far beyond a
    // 32-bit integer. For the width of 20, five tiles and four gaps take 5 * 3 + 4 * 1 = 19, and a
    // sixth tile would not fit.
    QTest::addColumn<qint64>("tiles");
    // The ring tile is 3 x 8: a strip of 20 holds five tiles with spacing 1 (0, 4, 8, 12, 16).
    QTest::newRow("forwards") << QStringLiteral(":/images/ring_8mm_calendar.svg") << QSizeF(20, 8) << false
                              << qint64(5);
    QTest::newRow("reversed") << QStringLiteral(":/images/ring_8mm_calendar.svg") << QSizeF(20, 8) << true
                              << qint64(5);
    QTest::newRow("no width") << QStringLiteral(":/images/ring_8mm_calendar.svg") << QSizeF(0, 8) << false
                              << qint64(0);
    QTest::newRow("empty strip") << QStringLiteral(":/images/ring_8mm_calendar.svg") << QSizeF(0, 0) << true
                                 << qint64(0);
    // The renderer has nothing to draw, so the strip must report no tiles instead of dividing by
    // an empty tile size.
    QTest::newRow("missing picture") << QStringLiteral(":/images/no_such.svg") << QSizeF(20, 8) << false
                                     << qint64(0);
    // a calendar read from a file may be of any width: only the tiles in reach are drawn
    QTest::newRow("a million kilometres") << QStringLiteral(":/images/ring_8mm_calendar.svg")
                                          << QSizeF(1e12, 8) << false << qint64(250000000000);
    QTest::newRow("a million kilometres, reversed") << QStringLiteral(":/images/ring_8mm_calendar.svg")
                                                    << QSizeF(1e12, 8) << true << qint64(250000000000);
}

void TestSheetGraphics::repeatingStrip()
{
    QFETCH(QString, picture);
    QFETCH(QSizeF, size);
    QFETCH(bool, reversed);
    QFETCH(qint64, tiles);
    // Asked for the missing picture too; the strip has to accept whatever comes back for it.
    QSvgRenderer *renderer = ImageHelper::svgRenderer(picture);
    RepeatingGraphicsSvgItem strip(renderer, size, reversed, 1.0);
    QCOMPARE(strip.tileCount(), tiles);
    // The list of positions is only built for short strips. For the longest ones it would hold 250
    // thousand million doubles, about 2 terabytes, so the strip must count and paint without it.
    if (tiles && tiles < 1000) {
        const QList<double> positions = strip.tilePositions();
        QCOMPARE(positions.size(), tiles);
        const double tile = strip.tileSize().width();
        QCOMPARE(tile, 3.0);
        // A reversed strip of 20 starts with the tile at 20 - 3 = 17 and goes on to 13, 9, 5 and
        // 1; a forward one starts at 0.
        if (reversed)
            QCOMPARE(positions.first(), size.width() - tile);
        else
            QCOMPARE(positions.first(), 0.0);
        // Every tile must lie wholly inside the strip; the tiny allowance is for rounding in
        // floating-point sums.
        for (const double x : positions)
            QVERIFY(x >= 0 && x + tile <= size.width() + 1e-9);
    }
    QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // For a strip of 20 this shifts by 20, and for the longest one far to the left, so that in
    // both cases the end where the tiles begin falls on the right edge of the picture.
    if (reversed)
        painter.translate(40 - size.width(), 0); // the strip's right end in the picture
    strip.paint(&painter, nullptr, nullptr);
    painter.end();
    // Whatever its length, the tiles in reach are drawn.
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    // Also the proof that painting starts from the visible part: a strip of any length must leave
    // something in these 40 pixels, and one without tiles must leave them untouched.
    QCOMPARE(image != white, tiles > 0);
}

void TestSheetGraphics::canvasFrameAndFoldedCorners()
{
    SheetTree tree(8);
    auto *canvas = tree.add<CanvasSheet>(Sheet::Canvas, QSizeF(100, 80));
    // A frame of 20 added to the crop margin of 3 gives the 23 used in the points below.
    AttributeValue frame(ProductAttribute::framethickness);
    frame.setValue(AttributeValueKeys::framewidth, 20);
    tree.project.setAttributeValue(ProductAttribute::framethickness, frame);
    GraphicsScene scene(GraphicsScene::EditorContext);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    SheetGraphics *graphics = canvas->sheetGraphics(&scene);
    // Squares of crop left + frame (23) are cut at the corners; the bleed view keeps the rest.
    QVERIFY(!graphics->shape().contains(QPointF(10, 10)));
    // In the square at the lower right, which begins at 100 - 23 = 77 across and 80 - 23 = 57
    // down.
    QVERIFY(!graphics->shape().contains(QPointF(95, 75)));
    // One unit past the corner square and above the crop box: the bleed between the corners has to
    // stay.
    QVERIFY(graphics->shape().contains(QPointF(24, 1)));
    QVERIFY(graphics->shape().contains(QPointF(50, 40)));
    GraphicsScene order(GraphicsScene::OrderPdfContext);
    // The order PDF leaves the corners in, the same point that the editor cuts away.
    QVERIFY(canvas->sheetGraphics(&order)->shape().contains(QPointF(10, 10)));
    // The frame line lies 23 inside the sheet.
    Rendered rendered(canvas, GraphicsScene::ThumbnailContext);
    const double scale = rendered.image.width() / canvas->rect().width();
    const QColor onLine = rendered.image.pixelColor(QPointF(50 * scale, 23 * scale).toPoint());
    // A point 7 further in, on the picture area inside the frame, as the brightness to compare the
    // line with.
    const QColor beside = rendered.image.pixelColor(QPointF(50 * scale, 30 * scale).toPoint());
    QVERIFY2(onLine.lightness() < beside.lightness(), qPrintable(onLine.name() + beside.name()));
}

void TestSheetGraphics::endLeaves_data()
{
    // An empty paper colour stands for a product without the option, which is drawn as white. The
    // number of choices decides whether the editor explains the end paper.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("choices");
    QTest::newRow("first leaf, white paper") << int(Sheet::FirstPage) << "#FFFFFF" << 2;
    QTest::newRow("last leaf, black paper") << int(Sheet::LastPage) << "#000000" << 2;
    QTest::newRow("first leaf, one choice") << int(Sheet::FirstPage) << "#204080" << 1;
    QTest::newRow("no end-paper option") << int(Sheet::FirstPage) << "" << 0;
}

// The end paper on the half that is not printed, the printable page as the shape, and the
// explanation only in the editor when the product offers a choice of end paper.
void TestSheetGraphics::endLeaves()
{
    QFETCH(int, type);
    QFETCH(QString, paper);
    QFETCH(int, choices);
    ProductFixture fixture;
    fixture.type = productTypeText(1);
    // Only the first paper has the row's colour and is the default; the others are red, so taking
    // the wrong one would show in the colour check. With 0 choices the product gets no end-paper
    // attribute at all.
    for (int i = 0; i < choices; ++i)
        fixture.attributes += QStringLiteral(R"(<endleaf id="paper%1" color="%2"%3/>)")
                                  .arg(i)
                                  .arg(i == 0 ? paper : QStringLiteral("#FF0000"))
                                  .arg(i == 0 ? QStringLiteral(R"( default="1")") : QString());
    // Builds a product, project and leaf of its own for each context, so the two pictures share no
    // state. Image and shape are returned by value because everything else ends with the call.
    auto render = [&](int context, bool withText) {
        auto product = fixture.make();
        Project project;
        project.setProduct(product.get());
        auto *leaf = new BookEndLeafSheet;
        leaf->initialize(type, QSizeF(200, 100), QRectF(3, 3, 194, 94));
        project.addSheet(leaf);
        // Without a paper colour the project gets no attribute either, so both product and project
        // lack the option.
        if (!paper.isEmpty()) {
            AttributeValue value(ProductAttribute::endleaf);
            value.setValue(AttributeValueKeys::id, QStringLiteral("paper0"));
            value.setValue(AttributeValueKeys::color, paper);
            project.setAttributeValue(ProductAttribute::endleaf, value);
        }
        Q_UNUSED(withText)
        QImage image;
        QPainterPath shape;
        {
            // Sits in a block of its own, so that the scene and its graphics are gone before the
            // product is detached and the project with its leaf is destroyed.
            Rendered rendered(leaf, context);
            image = rendered.image;
            shape = rendered.graphics->shape();
        }
        // Detached while both still exist, as the destructor of SheetTree does.
        project.setProduct(nullptr);
        return std::make_pair(image, shape);
    };
    const QColor expected = paper.isEmpty() ? QColor(Qt::white) : QColor(paper);
    const auto [thumbnail, shape] = render(GraphicsScene::ThumbnailContext, false);
    // 240 pixels for a width of 200, so 1.2 pixels per millimetre. The editor picture is of the
    // same sheet and can use the same scale.
    const double scale = thumbnail.width() / 200.0;
    const bool first = type == Sheet::FirstPage;
    // On the first leaf the left half is the end paper, on the last leaf the right half; all
    // points below are mirrored accordingly.
    const QPointF unprinted(first ? 50 : 150, 20);
    const QPointF printed(first ? 150 : 50, 20);
    // Near the outer edge, where the page shading is lightest.
    const QColor outer = thumbnail.pixelColor((QPointF(first ? 8 : 192, 20) * scale).toPoint());
    // Up to 8 steps per channel are allowed, since even at the outer edge a little of the shading
    // lies over the paper.
    QVERIFY2(std::abs(outer.red() - expected.red()) <= 8 && std::abs(outer.green() - expected.green()) <= 8 &&
                 std::abs(outer.blue() - expected.blue()) <= 8,
             qPrintable(outer.name()));
    // Items are clipped to the printable page.
    QVERIFY(shape.contains(printed));
    QVERIFY(!shape.contains(unprinted));

    // The editor hatches the end paper and explains it when the customer can choose.
    const auto [editor, unused] = render(GraphicsScene::EditorContext, true);
    Q_UNUSED(unused)
    const QRectF textZone = QRectF((first ? 3 : 100) + 25, 30, 47, 40);
    const QRect pixels = QRectF(textZone.topLeft() * scale, textZone.size() * scale).toAlignedRect();
    // The text is black on white paper and white on the others. For "#204080" the lightness is (32
    // + 128) / 2 = 80, which is 175 away from white.
    const QColor textColour = expected == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    int textPixels = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor colour = editor.pixelColor(x, y);
            // A pixel counts only if it is close to the text colour and far from the paper, so
            // hatching in a shade near the paper is not taken for text. The truth value adds 1 or
            // 0.
            textPixels += std::abs(colour.lightness() - textColour.lightness()) < 25 &&
                          std::abs(colour.lightness() - expected.lightness()) > 100;
        }
    }
    // More than one choice is needed: the row with a single paper must show no explanation
    // although the option exists.
    QCOMPARE(textPixels > 0, choices > 1);
}

// Three ways to dismiss the hint, each on a different lay-flat kind, and two cases without one: a
// product that is not lay-flat and a context other than the editor.
void TestSheetGraphics::firstPageHint_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("dismissal");
    QTest::addColumn<bool>("shown");
    const int editor = GraphicsScene::EditorContext;
    QTest::newRow("click") << 7 << editor << "click" << true;
    QTest::newRow("preview drawing toggled") << 18 << editor << "preview" << true;
    QTest::newRow("page numbers changed") << 27 << editor << "pageNumbers" << true;
    QTest::newRow("not a lay-flat product") << 1 << editor << "click" << false;
    QTest::newRow("thumbnail") << 7 << int(GraphicsScene::ThumbnailContext) << "click" << false;
}

// The hint on the second sheet of a new lay-flat project: it appears at opacity 0, fades in,
// and once dismissed fades out, is deleted and never comes back on that graphics.
void TestSheetGraphics::firstPageHint()
{
    QFETCH(int, kind);
    QFETCH(int, context);
    QFETCH(QString, dismissal);
    QFETCH(bool, shown);
    // Shortens the fades to a hundredth, so that waiting for them takes little time; cleanup()
    // restores the factor.
    setAnimationTimeFactorForTesting(0.01);
    SheetTree tree(kind);
    QString error;
    // A new project's file is a temporary one until it is saved; the file's defaults come first.
    QVERIFY2(tree.project.createFile(error), qPrintable(error));
    tree.project.setProduct(tree.product.get());
    // Starts from an empty project, so that the cover is the first sheet and the spread the
    // second, the place where the hint belongs.
    velmora::test::discardSheets(tree.project);
    tree.add(Sheet::Cover, QSizeF(400, 200));
    auto *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(400, 200));
    // The sheet decides by product and position alone and says yes for the thumbnail row as well;
    // leaving the hint out there is up to the graphics.
    QCOMPARE(spread->showsFirstPageHint(), kind != 1);
    GraphicsScene scene(context);
    scene.setDisplayMode(GraphicsScene::SingleSheetMode);
    SheetGraphics *graphics = spread->sheetGraphics(&scene);
    scene.addItem(graphics);
    QImage image(100, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Painting is what creates the hint, so this call stands for the first time the spread is
    // shown. The image is never looked at.
    graphics->paintLookAndFeel(&painter, nullptr, nullptr);
    if (!shown) {
        QVERIFY(!graphics->hint());
        return;
    }
    FirstPageHintItem *hint = graphics->hint();
    QVERIFY(hint);
    QVERIFY(hint->text().startsWith(QStringLiteral("Start your design on this page.")));
    QCOMPARE(hint->opacity(), 0.0);
    // Width divisor 2.5, x divisor 4: centred on the left page.
    const double scale = 400 / 2.5 / 972;
    // The bubble is 972 x 214 in its own units and is shown 400 / 2.5 = 160 wide, a scale of about
    // 0.165.
    QCOMPARE(hint->scale(), scale);
    // Centred at x = 400 / 4 = 100 and half the height: the left edge is 100 - 80 = 20 and the top
    // about 100 - 17.6 = 82.4.
    QCOMPARE(hint->pos(), QPointF(400 / 4.0 - 972 * scale / 2, 200 / 2.0 - 214 * scale / 2));
    // Keeps the event loop running until the fade-in has finished or the time limit of the macro
    // is reached.
    QTRY_COMPARE(hint->opacity(), 1.0);

    if (dismissal == QLatin1String("click")) {
        // Sent straight to the item, so no view and no position are needed.
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        scene.sendEvent(hint, &press);
    } else if (dismissal == QLatin1String("preview")) {
        // Switched on and off again: a single change is enough to dismiss the hint, and the flag
        // ends as it began.
        UserDefault::instance()->setPreviewDrawingMode(true);
        UserDefault::instance()->setPreviewDrawingMode(false);
    } else {
        emit tree.project.pageNumberStringsChanged();
        QCoreApplication::processEvents();
    }
    // Dismissed is not yet gone: the mark is set at once, while the item remains for its fade-out.
    QVERIFY(hint->isDismissed());
    // A repaint in the middle of the fade-out must neither revive the hint nor make a second one.
    graphics->paintLookAndFeel(&painter, nullptr, nullptr);
    // Asks the graphics and not the local pointer, which is invalid once the hint has been
    // deleted.
    QTRY_VERIFY(!graphics->hint());
    QVERIFY(graphics->isHintDone());
    // With the hint gone, only the mark that it is done keeps this repaint from creating it anew.
    graphics->paintLookAndFeel(&painter, nullptr, nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!graphics->hint());
}

void TestSheetGraphics::canvasLabels_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("labels");
    QTest::newRow("bleed view") << int(GraphicsScene::EditorContext) << false << true;
    QTest::newRow("preview drawing") << int(GraphicsScene::EditorContext) << true << false;
    QTest::newRow("thumbnail") << int(GraphicsScene::ThumbnailContext) << false << false;
}

// The border-frame labels in the frame strips and "Back Side" in the bleed strips, only in the
// editor's bleed view; the back-side labels only with the back-side option "normal".
void TestSheetGraphics::canvasLabels()
{
    QFETCH(int, context);
    QFETCH(bool, preview);
    QFETCH(bool, labels);
    UserDefault::instance()->setPreviewDrawingMode(preview);
    // The frame strip runs from the crop edge at 3 to the frame line at 23. The sample keeps to 6
    // to 20 so that neither edge is in it, and to 30 to 70 across, clear of the corner squares
    // that end at 23 and begin at 77.
    const QRectF topFrameStrip(30, 6, 40, 14);
    const QRectF topBleedStrip(30, 0, 40, 3);
    // Renders a canvas of its own per call. An empty `backSide` leaves the attribute out, which is
    // a different case from the id "none".
    auto render = [context](const QString &backSide, bool withFrame) {
        auto tree = std::make_unique<SheetTree>(8);
        auto *canvas = tree->add<CanvasSheet>(Sheet::Canvas, QSizeF(100, 80));
        // Labels are drawn with the painter's font, in millimetres: a small one.
        if (withFrame) {
            AttributeValue frame(ProductAttribute::framethickness);
            frame.setValue(AttributeValueKeys::framewidth, 20);
            tree->project.setAttributeValue(ProductAttribute::framethickness, frame);
        }
        if (!backSide.isEmpty()) {
            AttributeValue side(ProductAttribute::backside);
            side.setValue(AttributeValueKeys::id, backSide);
            tree->project.setAttributeValue(ProductAttribute::backside, side);
        }
        Rendered rendered(canvas, context);
        return std::make_pair(rendered.image, canvas->rect());
    };
    // Each picture differs from another in one option only: the frame between `plain` and
    // `framed`, the back side between `framed` and the last two. A difference in a strip can then
    // come only from that option.
    const auto [plain, rect] = render(QString(), false);
    const auto [framed, unused1] = render(QString(), true);
    const auto [backed, unused2] = render(QStringLiteral("normal"), true);
    const auto [otherSide, unused3] = render(QStringLiteral("none"), true);
    Q_UNUSED(unused1)
    Q_UNUSED(unused2)
    Q_UNUSED(unused3)
    const double scale = plain.width() / rect.width();
    // Cuts the same pixels out of every picture, so that the strips can be compared as images
    // without knowing the text.
    auto strip = [scale](const QImage &image, const QRectF &area) {
        return image.copy(QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect());
    };
    // Expects a difference only in the bleed view; in the other rows the strips must be equal,
    // which shows that no label was drawn.
    QCOMPARE(strip(framed, topFrameStrip) != strip(plain, topFrameStrip), labels);
    QCOMPARE(strip(backed, topBleedStrip) != strip(framed, topBleedStrip), labels);
    // Holds in all contexts: the id "none" has to look exactly like no option at all.
    QCOMPARE(strip(otherSide, topBleedStrip), strip(framed, topBleedStrip));
}

void TestSheetGraphics::foldedFlyer_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("lines");
    QTest::newRow("folded flyer") << "foldflyer" << false << true;
    QTest::newRow("folded flyer, preview drawing") << "foldflyer" << true << false;
    QTest::newRow("flat flyer") << "flyer" << false << false;
}

// The fold lines at the thirds of a folded flyer, in cyan.
void TestSheetGraphics::foldedFlyer()
{
    QFETCH(QString, group);
    QFETCH(bool, preview);
    QFETCH(bool, lines);
    SheetTree tree(15);
    ProductGroup productGroup(group, {tree.product.get()});
    // The product keeps a pointer to this local group. The group is destroyed before the tree, so
    // the pointer is taken back at the end of the test.
    tree.product->setProductGroup(&productGroup);
    auto *flyer = tree.add<PosterSheet>(Sheet::Poster, QSizeF(96, 60));
    UserDefault::instance()->setPreviewDrawingMode(preview);
    Rendered rendered(flyer, GraphicsScene::ThumbnailContext);
    const double scale = rendered.image.width() / flyer->rect().width();
    bool cyan = false;
    // Looks two pixels to each side of the first third: the crop box is 90 wide, so the line is at
    // 3 + 30 = 33, which at 2.5 pixels per millimetre falls between two pixels, at 82.5.
    for (int dx = -2; dx <= 2; ++dx) {
        const QColor near = rendered.image.pixelColor(int((3 + 30) * scale) + dx, int(30 * scale));
        // White paper has a red of 255 and fails the first condition, so only a tint towards cyan
        // is accepted, even if softened.
        cyan = cyan || (near.red() < 200 && near.green() > 200 && near.blue() > 200);
    }
    QCOMPARE(cyan, lines);
    tree.product->setProductGroup(nullptr);
}

// Display mode 1 shows the open picture, 2 the closed one, 0 none; a change repaints.
void TestSheetGraphics::adventPicture()
{
    // Set before the texture path is asked for, so that the pictures come from the build folder
    // during this test.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    SheetTree tree(31);
    AttributeValue style(ProductAttribute::adventCalendarStyle);
    style.setValue(AttributeValueKeys::id, QStringLiteral("christmas"));
    style.setValue(AttributeValueKeys::texture, QStringLiteral("adventcalstyle_05"));
    tree.project.setAttributeValue(ProductAttribute::adventCalendarStyle, style);
    // Checked on its own, so that a picture that is not there is reported as such and not as a
    // wrong colour further down.
    QVERIFY(QFileInfo::exists(style.texturePath()));
    auto *calendar = tree.add<PosterSheet>(Sheet::Poster, QSizeF(60, 80));
    QList<QImage> pictures;
    for (int mode : {0, 1, 2}) {
        tree.project.setAdventDisplayMode(mode);
        pictures.append(Rendered(calendar, GraphicsScene::ThumbnailContext).image);
    }
    // The sheet of 60 x 80 is drawn at 3 pixels per millimetre, so this pixel lies at (40, 53.3),
    // inside the page.
    QCOMPARE(pictures.at(0).pixelColor(120, 160), QColor(Qt::white));
    QVERIFY(pictures.at(1).pixelColor(120, 160) != QColor(Qt::white));
    QVERIFY(pictures.at(2) != pictures.at(1));
    QVERIFY(pictures.at(2).pixelColor(120, 160) != QColor(Qt::white));
    // A style whose texture leaves its folder shows nothing.
    style.setValue(AttributeValueKeys::texture, QStringLiteral("../x"));
    tree.project.setAttributeValue(ProductAttribute::adventCalendarStyle, style);
    tree.project.setAdventDisplayMode(1);
    // Compared with the whole picture of mode 0, in which nothing is shown; mode 1 is on, so only
    // the unusable texture can be the reason.
    QCOMPARE(Rendered(calendar, GraphicsScene::ThumbnailContext).image, pictures.at(0));
    qunsetenv("VELMORA_RESOURCES_DIR");
}

// Photo cards carry the barcode on every sheet but the first; posters on none.
void TestSheetGraphics::photoCardBarcode()
{
    // The loop runs both kinds through the same steps: 17, the photo card, and 11, the poster, on
    // which no sheet may carry bars.
    for (int kind : {17, 11}) {
        SheetTree tree(kind);
        auto *first = tree.add<PosterSheet>(Sheet::Poster, QSizeF(120, 80));
        auto *second = tree.add<PosterSheet>(Sheet::Poster, QSizeF(120, 80));
        const int onFirst = darkPixels(Rendered(first, GraphicsScene::ThumbnailContext).image, first,
                                       first->pageBarcodeRect());
        const int onSecond = darkPixels(Rendered(second, GraphicsScene::ThumbnailContext).image, second,
                                        second->pageBarcodeRect());
        // Exactly 0 and not merely few, so even a scrap of a barcode on the first sheet is
        // noticed.
        QCOMPARE(onFirst, 0);
        QCOMPARE(onSecond > 20, kind == 17);
    }
}

// The binding shadow and the rings from 6 below the crop top; hidden rings leave the shadow.
void TestSheetGraphics::wireBoundLook()
{
    SheetTree tree(4);
    Sheet *spread = tree.add<WiredDoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    Rendered rendered(spread, GraphicsScene::ThumbnailContext);
    VELMORA_COMPARE_REFERENCE(rendered.image, QStringLiteral("graphics/reference/spread_wire_bound.png"));
    auto *wired = dynamic_cast<WiredDoublePageSheetGraphics *>(rendered.graphics);
    QVERIFY(wired);
    // Changes the graphics already in the scene; the next render of that scene shows the
    // difference without a new sheet.
    wired->hideRings();
    const QImage withoutRings = renderSceneRegion(&rendered.scene, spread->rect(), rendered.image.size());
    VELMORA_COMPARE_REFERENCE(withoutRings,
                              QStringLiteral("graphics/reference/spread_wire_bound_no_rings.png"));
    // The order PDF shows neither.
    Rendered printed(spread, GraphicsScene::OrderPdfContext);
    // The pixel (120, 40) is the point (60, 20) on the fold, where shadow and rings would be. Full
    // transparency shows that nothing was painted there.
    QCOMPARE(printed.image.pixelColor(120, 40).alpha(), 0);
}

void TestSheetGraphics::bindingOfAnAbsurdLength_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<QString>("binding");
    // An empty binding means that no attribute is set: the wire-bound product shows its rings
    // without one, while the booklet needs "thread".
    QTest::newRow("wire rings") << 4 << QString();
    QTest::newRow("thread stitches") << 6 << "thread";
}

// A spread read from a file whose crop box runs a million kilometres: the rings or stitches in
// reach are drawn, and the picture comes back at once.
void TestSheetGraphics::bindingOfAnAbsurdLength()
{
    QFETCH(int, productKind);
    QFETCH(QString, binding);
    SheetTree tree(productKind);
    if (!binding.isEmpty()) {
        AttributeValue value(ProductAttribute::binding);
        value.setValue(AttributeValueKeys::id, binding);
        tree.project.setAttributeValue(ProductAttribute::binding, value);
    }
    Sheet *spread = tree.add<WiredDoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    // Rendered before the crop box changes, as the size to compare with.
    const QImage normal = Rendered(spread, GraphicsScene::ThumbnailContext).image;
    tree.project.suspendUndo();
    // Only the crop box grows, to a height of 1e12 millimetres, and its top left corner stays. The
    // sheet's own rectangle, from which the picture's size and scale are taken, is not touched.
    spread->setCropBox(QRectF(spread->cropBox().topLeft(), QSizeF(spread->cropBox().width(), 1e12)));
    tree.project.resumeUndo();
    QElapsedTimer clock;
    clock.start();
    const QImage absurd = Rendered(spread, GraphicsScene::ThumbnailContext).image;
    // A generous limit: it is meant to tell drawing the few rings in view from a loop over every
    // ring of that length, not to measure speed.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(absurd.size(), normal.size());
}

void TestSheetGraphics::bookletThread_data()
{
    QTest::addColumn<QString>("binding");
    QTest::addColumn<bool>("thread");
    QTest::newRow("thread") << "thread" << true;
    QTest::newRow("staples") << "staples" << false;
    // The id is compared with regard to case: with a capital letter it counts as another binding
    // and gets no stitches.
    QTest::newRow("Thread") << "Thread" << false;
}

// A booklet bound with thread shows whole stitches centred on the fold.
void TestSheetGraphics::bookletThread()
{
    QFETCH(QString, binding);
    QFETCH(bool, thread);
    SheetTree tree(6);
    AttributeValue value(ProductAttribute::binding);
    value.setValue(AttributeValueKeys::id, binding);
    tree.project.setAttributeValue(ProductAttribute::binding, value);
    Sheet *spread = tree.add<WiredDoublePageSheet>(Sheet::DoublePage, QSizeF(120, 60));
    Rendered rendered(spread, GraphicsScene::ThumbnailContext);
    // The two rows without thread share the plain picture, so they must look the same.
    VELMORA_COMPARE_REFERENCE(rendered.image,
                              QStringLiteral("graphics/reference/booklet_%1.png")
                                  .arg(thread ? QStringLiteral("thread") : QStringLiteral("plain")));
}

// A material cover 200 x 100 with crop box (8, 8, 184, 84) and a spine of 10 (210 x 100 in all, the
// crop box's right edge at 202), the three ids of its header and embossed texts in the boxes given;
// the first text's font is `label`, the others have none.
struct MaterialCover
{
    // Sets up the project's attributes, the cover and its texts in the order of `boxes`. The tree
    // is the first member and therefore destroyed last; `cover` and `texts` are plain pointers
    // into its project.
    MaterialCover(const QList<QRectF> &boxes, const QString &label) : tree(3)
    {
        for (const auto &[key, id] :
             {std::make_pair(ProductAttribute::coverMaterial, QStringLiteral("linen")),
              std::make_pair(ProductAttribute::endleaf, QStringLiteral("grey")),
              std::make_pair(ProductAttribute::embossingColor, QStringLiteral("gold"))}) {
            AttributeValue value(key);
            value.setValue(AttributeValueKeys::id, id);
            tree.project.setAttributeValue(key, value);
        }
        cover = new MaterialCoverSheet;
        cover->initializeCover(QSizeF(200, 100), QRectF(8, 8, 184, 84), 10);
        tree.project.addSheet(cover);
        tree.project.suspendUndo();
        for (const QRectF &box : boxes) {
            auto *embossed = new EmbossingTextItem;
            embossed->initialize(box.topLeft(), box.size());
            cover->contentLayer()->addItem(embossed);
            // Set once it belongs to the project, which gives a text the product's font on joining.
            AttributeValue font(ProductAttribute::embossingFont);
            // `texts` is still empty only for the first box, so just that text gets the label. The
            // others receive a font value without an id, which replaces the one they were given on
            // joining.
            if (texts.isEmpty() && !label.isEmpty())
                font.setValue(AttributeValueKeys::id, label);
            embossed->setEmbossingFont(font);
            texts.append(embossed);
        }
        tree.project.resumeUndo();
    }
    SheetTree tree;
    MaterialCoverSheet *cover = nullptr;
    QList<EmbossingTextItem *> texts;
};

// The order PDF of a material cover: white around it, the yellow header naming the material, end
// paper and embossing colour, and a frame round every embossed text with its font beside it.
void TestSheetGraphics::materialCoverProductionMarks()
{
    MaterialCover material({QRectF(130, 40, 30, 10)}, QStringLiteral("Serif"));
    MaterialCoverSheet *cover = material.cover;

    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    // This scene is only for asking the header's wording; the picture is rendered in a scene of
    // its own below.
    auto *graphics = dynamic_cast<MaterialCoverSheetGraphics *>(cover->sheetGraphics(&scene));
    QVERIFY(graphics);
    // The three parts of the header are separated by exactly 19 spaces, and the comparison takes
    // in every one of them.
    const QString gap(19, QLatin1Char(' '));
    QCOMPARE(graphics->productionHeader(),
             "Material: linen" + gap + "Vorsatzpapier: grey" + gap + "Praegefarbe: gold");
    Rendered rendered(cover, GraphicsScene::OrderPdfContext);
    const double scale = rendered.image.width() / cover->rect().width();
    auto at = [&](double x, double y) {
        return rendered.image.pixelColor(QPointF(x * scale, y * scale).toPoint());
    };
    // The point (199, 1) lies above the crop box, which begins at 8, so the header's yellow there
    // can cover nothing of the cover's design.
    QCOMPARE(at(199, 1).name(), QStringLiteral("#fff9c7"));
    // The frame of the embossed text.
    const QRect frame = QRectF(QPointF(129, 39) * scale, QSizeF(32, 12) * scale).toAlignedRect();
    QVERIFY(darkBounds(rendered.image.copy(frame)).isValid());

    // Other contexts carry no marks.
    Rendered editor(cover, GraphicsScene::ThumbnailContext);
    QVERIFY(editor.image.pixelColor(QPointF(199 * scale, 1 * scale).toPoint()).name() !=
            QStringLiteral("#fff9c7"));
}

void TestSheetGraphics::materialCoverFontLabels_data()
{
    // The labelled text's box first, then the other texts; where the label's baseline origin must
    // be: 0 top right, 1 below right, 2 below left, 3 above left of the box.
    QTest::addColumn<QList<QRectF>>("boxes");
    QTest::addColumn<int>("position");
    const QRectF middle(60, 40, 40, 10);
    // Ends at 200, only 2 short of the crop box's right edge at 202. Neither place to the right
    // has room, which leaves the one below on the left.
    const QRectF atTheRightEdge(160, 40, 40, 10);
    // Ends at 80, with 12 left to the crop box's bottom edge at 92, too little for a label below.
    // Together with a text at the top right, only the place above on the left remains.
    const QRectF nearTheBottom(60, 70, 40, 10);
    // Too close to both the right and the bottom edge; the text above it in that row takes the
    // last place, and the label falls back to the first one.
    const QRectF inTheCorner(160, 80, 40, 8);
    QTest::newRow("all free: top right") << QList<QRectF>{middle} << 0;
    QTest::newRow("a text at the top right: below right")
        << QList<QRectF>{middle, QRectF(103, 41, 10, 4)} << 1;
    QTest::newRow("crop box right edge: below left") << QList<QRectF>{atTheRightEdge} << 2;
    QTest::newRow("a text at the top right, crop box bottom: above left")
        << QList<QRectF>{nearTheBottom, QRectF(103, 71, 10, 4)} << 3;
    QTest::newRow("crop box corner, a text above: none free, top right")
        << QList<QRectF>{inTheCorner, QRectF(162, 73, 10, 4)} << 0;
}

// The font label beside an embossed text stands at the first of the four places that lies inside
// the crop box and overlaps no embossed text. Its pixels are what the label adds to the order PDF.
void TestSheetGraphics::materialCoverFontLabels()
{
    QFETCH(QList<QRectF>, boxes);
    QFETCH(int, position);
    // 600 pixels for the cover's width of 210, about 2.9 per millimetre against 1.1 in the other
    // tests, so that the small label can be measured.
    const QSizeF fit(600, 600);
    MaterialCover labelled(boxes, QStringLiteral("Ab"));
    // The same cover without a font id. Frames and header are equal in both pictures, so whatever
    // is darker in the first one belongs to the label.
    MaterialCover unlabelled(boxes, QString());
    Rendered with(labelled.cover, GraphicsScene::OrderPdfContext, GraphicsScene::SingleSheetMode, fit);
    Rendered without(unlabelled.cover, GraphicsScene::OrderPdfContext, GraphicsScene::SingleSheetMode, fit);
    QCOMPARE(with.image.size(), without.image.size());
    QRect pixels;
    for (int y = 0; y < with.image.height(); ++y) {
        for (int x = 0; x < with.image.width(); ++x) {
            // A clear step of more than 60 grey levels, so that faint differences at softened
            // edges do not widen the rectangle.
            if (qGray(with.image.pixel(x, y)) < qGray(without.image.pixel(x, y)) - 60)
                pixels |= QRect(x, y, 1, 1);
        }
    }
    // Without a label the rectangle would be null and the positions worked out from it
    // meaningless.
    QVERIFY2(pixels.isValid(), "no label drawn");
    const double scale = with.image.width() / labelled.cover->rect().width();
    // bottomRight() of a QRect is the last pixel inside it, so 1 is added in both directions to
    // reach the outer edge before dividing by the scale.
    const QRectF label(QPointF(pixels.topLeft()) / scale,
                       QPointF(pixels.bottomRight() + QPoint(1, 1)) / scale);
    const QGraphicsItem *text = labelled.texts.first()->graphics(&with.scene);
    QVERIFY(text);
    // The box is taken from the item in the rendered scene, in the same coordinates as the label,
    // and not from the rectangle in the table.
    const QRectF box = text->sceneBoundingRect();
    const QString where = QStringLiteral("label (%1, %2, %3 x %4) beside box (%5, %6, %7 x %8)")
                              .arg(label.x())
                              .arg(label.y())
                              .arg(label.width())
                              .arg(label.height())
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height());
    // The label starts at the box's right edge or at its left edge.
    const double left = position < 2 ? box.right() : box.left();
    // Positions 0 and 1 start at the box's right edge, 2 and 3 at its left one. The allowance of
    // 1.5 is about 4 pixels and covers the space before the first letter.
    QVERIFY2(std::abs(label.left() - left) < 1.5, qPrintable(where));
    switch (position) {
    case 0: // Its baseline on the box's top edge.
        // "Ab" has no part below the baseline, so the lowest dark pixel of the label marks the
        // baseline itself.
        QVERIFY2(std::abs(label.bottom() - box.top()) < 1.5, qPrintable(where));
        break;
    case 1:
    case 2: // Wholly below the box.
        // The upper limit of 15 keeps the label near its box: a mark somewhere further down the
        // cover would not count as placed beside it.
        QVERIFY2(label.top() > box.bottom() + 0.5 && label.bottom() < box.bottom() + 15, qPrintable(where));
        break;
    default: // Wholly above the box, a label's height clear of it.
        QVERIFY2(label.bottom() < box.top() - 3 && label.top() > box.top() - 20, qPrintable(where));
        break;
    }
}

// The hint bubble: a dark rounded box with a pointer at the middle of its foot and the text in
// white on it, laid out in device pixels.
void TestSheetGraphics::firstPageHintBubble()
{
    // A plain QGraphicsScene is enough, since the bubble needs no sheet and no context.
    QGraphicsScene scene;
    auto *hint = new FirstPageHintItem(
        QStringLiteral(
            "Start your design on this page.\nLay-flat photo books print their first page as well."),
        nullptr);
    scene.addItem(hint);
    // A quarter of the bubble's size: 972 / 4 = 243, and 214 / 4 = 53.5, rounded up to 54 rows.
    const QImage image = renderSceneRegion(&scene, QRectF(0, 0, 972, 214), QSize(243, 54));
    VELMORA_COMPARE_REFERENCE(image, QStringLiteral("graphics/reference/first_page_hint.png"));
    // The fill beside the text, transparent on both sides of the pointer, the pointer's tip.
    QCOMPARE(image.pixelColor(2, 24), QColor(74, 74, 74));
    // Row 51 is at about 204 of 214 in the bubble's units, below the box itself, where only the
    // pointer reaches. With the picture 243 wide, column 121 is its middle.
    QCOMPARE(image.pixelColor(20, 51).alpha(), 0);
    QCOMPARE(image.pixelColor(222, 51).alpha(), 0);
    QCOMPARE(image.pixelColor(121, 51).alpha(), 255);
}

// Both sheet types are drawn in context 0, the editor, and context 3, the thumbnail, and each pair
// has a reference of its own.
void TestSheetGraphics::coverLooks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("reference");
    QTest::newRow("cover, editor") << int(Sheet::Cover) << 0 << "cover_editor";
    QTest::newRow("cover, thumbnail") << int(Sheet::Cover) << 3 << "cover_thumbnail";
    QTest::newRow("back cover, editor") << int(Sheet::BackCover) << 0 << "back_cover_editor";
    QTest::newRow("back cover, thumbnail") << int(Sheet::BackCover) << 3 << "back_cover_thumbnail";
}

// Spine gaps everywhere but order PDFs, the turn-in warning in the editor's single-sheet mode; a
// back cover's right half black, hatched and explained in the editor.
void TestSheetGraphics::coverLooks()
{
    QFETCH(int, type);
    QFETCH(int, context);
    QFETCH(QString, reference);
    SheetTree tree;
    auto *cover = new CoverSheet;
    cover->initializeCover(QSizeF(200, 100), QRectF(8, 8, 184, 84), 10);
    // The type is changed after the cover has been set up, so front and back cover share the same
    // size, crop box and spine.
    cover->setType(type);
    tree.project.addSheet(cover);
    // The first render is made with preview drawing on and the second with it off, from the same
    // scene. The two pictures can then differ only in what the flag controls.
    UserDefault::instance()->setPreviewDrawingMode(true);
    Rendered rendered(cover, context);
    UserDefault::instance()->setPreviewDrawingMode(false);
    const QImage preview = rendered.image;
    // This second picture, with preview drawing off again, is the one compared with the reference.
    const QImage shown = renderSceneRegion(&rendered.scene, cover->rect(), rendered.image.size());
    VELMORA_COMPARE_REFERENCE(shown, QStringLiteral("graphics/reference/%1.png").arg(reference));
    // The turn-in warning exists only in the editor with preview drawing off.
    QCOMPARE(shown != preview, context == 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included at the end; without it the class would not link.
VELMORA_TEST_MAIN(TestSheetGraphics)
#include "tst_sheetgraphics.moc"
