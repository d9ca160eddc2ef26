// The per-paint context of item graphics: the clip path from the style's outline or the graphics'
// shape, the state of the graphics' effect (its source pass, its last picture and offset),
// contexts of incomplete graphics, and whether images may be painted: a photo box draws its photo
// only while it lies in a project with an image manager.
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ItemGraphicsEffect.h"
#include "graphics/PaintContext.h"
#include "graphics/SheetGraphics.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/ShapePath.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"
#include "ProjectSheets.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <memory>

using namespace velmora::test;

namespace {

// A project that has no image manager.
class ProjectWithoutImages : public Project
{
public:
    // The override is reached through a plain Project pointer too, which is how BoxTree holds this
    // project, so code that asks for an image manager gets null.
    ImageManager *imageManager() const override { return nullptr; }
};

// A poster sheet (200 × 100) with one image box (40 × 30 at (20, 20)) shown in a render scene; the
// project has an image manager or not, and a project file (for photos) or not.
struct BoxTree
{
    // Both branches of the conditional have to give the same type, so the derived project is
    // wrapped in a unique_ptr to Project by hand.
    explicit BoxTree(bool withImageManager, bool withFile = false)
        : product(makeProductOfKind(1)),
          project(withImageManager ? std::make_unique<Project>()
                                   : std::unique_ptr<Project>(new ProjectWithoutImages))
    {
        QString error;
        // fileMade starts as true and is overwritten just when a file is asked for. The error text
        // is dropped, so a test that needs the file has to check fileMade itself.
        if (withFile)
            fileMade = project->createFile(error);
        project->setProduct(product.get());
        project->suspendUndo();
        velmora::test::discardSheets(*project);
        sheet = new Sheet;
        // The crop box leaves 3 units free on each side: 3 + 194 = 197 of 200 across and 3 + 94 =
        // 97 of 100 down.
        sheet->initialize(Sheet::Poster, QSizeF(200, 100), QRectF(3, 3, 194, 94));
        project->addSheet(sheet);
        box = new ImageItem;
        box->initialize(QPointF(20, 20), QSizeF(40, 30));
        sheet->contentLayer()->addItem(box);
        project->resumeUndo();
        project->connectToRoot();
        // Graphics are looked up per scene, so graphics() below has to ask with this same scene to
        // find what is shown here.
        scene.addItem(sheet->graphics(&scene));
    }
    // The body runs before the members are destroyed: the graphics leave the scene while the
    // project still exists, and the project lets go of the product, which it holds as a plain
    // pointer.
    ~BoxTree()
    {
        scene.clear();
        project->setProduct(nullptr);
    }
    // The cast gives null when the box has no graphics in this scene or they are of another class,
    // so tests check the result before they use it.
    ItemGraphics *graphics() { return dynamic_cast<ItemGraphics *>(box->graphics(&scene)); }
    // Gives the box a red photo of the box's size.
    bool assignPhoto()
    {
        // Without an image manager the hash stays empty and the method returns false, just as when
        // the data cannot be registered. The photo has 80 × 60 pixels for a box of 40 × 30, two
        // pixels per unit both ways, so it fills the box undistorted.
        ImageManager *images = project->imageManager();
        const QString hash = images ? images->registerImageData(pngBytes(QSize(80, 60), Qt::red),
                                                                DbFile::PhotoImage, QString())
                                    : QString();
        if (hash.isEmpty())
            return false;
        project->suspendUndo();
        box->setImageHash(hash);
        // This size is in sheet units like the box, not in pixels of the photo.
        box->setImageSize(QSizeF(40, 30));
        project->resumeUndo();
        return true;
    }
    // Callers pass a newly allocated style and do not delete it, or null to leave the box without
    // a style.
    void setStyle(ItemStyle *style)
    {
        project->suspendUndo();
        box->setItemStyle(style);
        project->resumeUndo();
    }
    // Takes the box out of its layer; the caller owns it then.
    std::unique_ptr<Item> takeOutBox()
    {
        // The box pointer of the tree is not reset, so it stays usable as long as the returned
        // owner lives. The graphics in the scene are not touched here.
        project->suspendUndo();
        sheet->contentLayer()->removeItem(box);
        project->resumeUndo();
        return std::unique_ptr<Item>(box);
    }

    // Members are destroyed in reverse order: first the scene, then the project, and last the
    // product the project was using. Reordering these lines changes that.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    bool fileMade = true;
    Sheet *sheet = nullptr;
    ImageItem *box = nullptr;
    GraphicsScene scene{GraphicsScene::ThumbnailContext};
};

// An active painter on a small picture.
struct Canvas
{
    // The image is declared before the painter because the painter starts on it at construction
    // and has to end before the image goes.
    Canvas() : image(64, 64, QImage::Format_ARGB32_Premultiplied), painter(&image) {}
    QImage image;
    QPainter painter;
    QStyleOptionGraphicsItem option;
};

// Inside an ellipse filling the rectangle (by a margin either way).
bool insideEllipse(const QRectF &r, const QPointF &p, double margin)
{
    // The point is scaled so that the ellipse becomes a unit circle. For a 40 × 30 rectangle at
    // the origin, (32, 24) gives x = 12 / 20 = 0.6 and y = 9 / 15 = 0.6, so the sum is 0.72 and
    // lies inside for a margin of 1. A rectangle without width or height would divide by zero.
    const double x = (p.x() - r.center().x()) / (r.width() / 2);
    const double y = (p.y() - r.center().y()) / (r.height() / 2);
    return x * x + y * y < margin;
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and the ending _data. Every
// run builds its own BoxTree, so a row cannot see the box, style or effect of another.
class TestItemPaintContext : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void incompleteGraphics_data();
    void incompleteGraphics();
    void hasImageManager_data();
    void hasImageManager();
    void photoOnlyInAProject_data();
    void photoOnlyInAProject();
};

void TestItemPaintContext::fields_data()
{
    // The words in the first three columns select branches in fields(). "rect" matches none of
    // them and leaves the default style as it is; "default" leaves the effect untouched and checks
    // that it is disabled.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("sourcePass");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("no style") << QStringLiteral("none") << QStringLiteral("default")
                              << QStringLiteral("shape") << false << false << QPoint(0, 0);
    QTest::newRow("style with an ellipse shape")
        << QStringLiteral("ellipse") << QStringLiteral("default") << QStringLiteral("ellipse") << false
        << false << QPoint(0, 0);
    QTest::newRow("style whose outline is empty")
        << QStringLiteral("empty") << QStringLiteral("default") << QStringLiteral("shape") << false << false
        << QPoint(0, 0);
    // A picture and the offset (-3, -4) are put into the effect, yet the context has to report
    // neither: a disabled effect counts as no effect.
    QTest::newRow("effect disabled, a picture left in it")
        << QStringLiteral("rect") << QStringLiteral("disabled") << QStringLiteral("outline") << false << false
        << QPoint(0, 0);
    // While the effect renders its source, the old picture and its offset must stay out of the
    // context, although both are set.
    QTest::newRow("effect enabled, rendering its source")
        << QStringLiteral("rect") << QStringLiteral("source") << QStringLiteral("outline") << true << false
        << QPoint(0, 0);
    QTest::newRow("effect enabled, picture 40 × 30 at (-3, -4)")
        << QStringLiteral("rect") << QStringLiteral("picture") << QStringLiteral("outline") << false << true
        << QPoint(-3, -4);
    // The offset (5, 6) still comes through without a picture, so it depends on the enabled effect
    // outside its source pass and not on the picture.
    QTest::newRow("effect enabled, no picture yet")
        << QStringLiteral("rect") << QStringLiteral("empty") << QStringLiteral("outline") << false << false
        << QPoint(5, 6);
}

void TestItemPaintContext::fields()
{
    QFETCH(QString, style);
    QFETCH(QString, effect);
    QFETCH(QString, clip);
    QFETCH(bool, sourcePass);
    QFETCH(bool, hasImage);
    QFETCH(QPoint, offset);

    BoxTree tree(true);
    if (style == QLatin1String("none")) {
        tree.setStyle(nullptr);
    } else {
        auto *boxStyle = new DefaultImageItemStyle;
        boxStyle->initDefaults();
        if (style == QLatin1String("ellipse"))
            boxStyle->setShapePath(ShapePath::create(QStringLiteral("basic_00.svg")));
        else if (style == QLatin1String("empty"))
            boxStyle->setShapePath(nullptr);
        // The shape path is set before the box gets the style, so the box sees the finished style
        // at once.
        tree.setStyle(boxStyle);
    }
    ItemGraphics *graphics = tree.graphics();
    QVERIFY(graphics);
    ItemGraphicsEffect *itemEffect = graphics->itemEffect();
    QVERIFY(itemEffect);
    // The pixels stay uninitialised, which does no harm here: just whether the picture is null and
    // its size are compared.
    const QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    if (effect == QLatin1String("disabled")) {
        itemEffect->setEnabled(false);
        itemEffect->setPaintStateForTesting(false, picture, QPoint(-3, -4));
    } else if (effect == QLatin1String("source")) {
        itemEffect->setEnabled(true);
        itemEffect->setPaintStateForTesting(true, picture, QPoint(-3, -4));
    } else if (effect == QLatin1String("picture")) {
        itemEffect->setEnabled(true);
        itemEffect->setPaintStateForTesting(false, picture, QPoint(-3, -4));
    } else if (effect == QLatin1String("empty")) {
        itemEffect->setEnabled(true);
        itemEffect->setPaintStateForTesting(false, QImage(), QPoint(5, 6));
    } else {
        QVERIFY(!itemEffect->isEnabled());
    }

    Canvas canvas;
    // Style and effect have to be in place by now, because the context's fields are filled when it
    // is constructed and the checks below read them as they were taken.
    const PaintContext context(graphics, &canvas.painter, &canvas.option, nullptr);
    QCOMPARE(context.painter, &canvas.painter);
    QCOMPARE(context.option, &canvas.option);
    QCOMPARE(context.widget, nullptr);
    QCOMPARE(context.itemGraphics.data(), graphics);
    QCOMPARE(context.item, tree.box);
    QCOMPARE(context.style, tree.box->itemStyle());
    QCOMPARE(context.scene, &tree.scene);
    QCOMPARE(context.sceneContext, int(GraphicsScene::ThumbnailContext));
    if (clip == QLatin1String("ellipse")) {
        // The ellipse at the box's size, not the graphics' shape (an empty box is hit anywhere in
        // its bounds).
        const QRectF size(0, 0, 40, 30);
        QCOMPARE(context.clipPath.boundingRect(), size);
        QVERIFY(context.clipPath != graphics->shape());
        // All four points lie well inside, with sums of 0, 0.72, 0.75 and 0.72, so small
        // deviations of the curve from a true ellipse cannot change the result.
        for (const QPointF &p : {QPointF(20, 15), QPointF(3, 15), QPointF(20, 2), QPointF(32, 24)})
            QCOMPARE(context.clipPath.contains(p), insideEllipse(size, p, 1));
        // Near the corner the sum is about 1.77, outside the ellipse; a clip path that was just
        // the box's rectangle would contain this point.
        QVERIFY(!context.clipPath.contains(QPointF(1, 1)));
    } else if (clip == QLatin1String("outline")) {
        // The style's rectangle outline at the box's size (the graphics' shape of an empty box is
        // a little larger).
        QCOMPARE(context.clipPath, tree.box->itemStyle()->outlinePath());
        QCOMPARE(context.clipPath.boundingRect(), QRectF(0, 0, 40, 30));
    } else {
        // Two empty paths would compare equal, so the fallback to the shape is first shown to give
        // something.
        QVERIFY(!context.clipPath.isEmpty());
        QCOMPARE(context.clipPath, graphics->shape());
    }
    QCOMPARE(context.effectSourcePass, sourcePass);
    QCOMPARE(context.hasEffectImage, hasImage);
    // The flag and the picture have to agree: code that sees no flag must not find a leftover
    // picture either.
    QCOMPARE(context.effectImage.isNull(), !hasImage);
    if (hasImage)
        QCOMPARE(context.effectImage.size(), QSize(40, 30));
    QCOMPARE(context.effectOffset, offset);
}

void TestItemPaintContext::incompleteGraphics_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no graphics") << QStringLiteral("none");
    QTest::newRow("graphics without item") << QStringLiteral("noItem");
    QTest::newRow("graphics without scene") << QStringLiteral("noScene");
    QTest::newRow("painter not active") << QStringLiteral("inactive");
}

void TestItemPaintContext::incompleteGraphics()
{
    QFETCH(QString, kind);
    BoxTree tree(true);
    // Graphics made by the test itself belong to this pointer. It is declared after the tree, so
    // they are destroyed before the scene and the box they point to.
    std::unique_ptr<ItemGraphics> own;
    ItemGraphics *graphics = nullptr;
    if (kind == QLatin1String("noItem")) {
        own = std::make_unique<ItemGraphics>(nullptr, &tree.scene);
        graphics = own.get();
    } else if (kind == QLatin1String("noScene")) {
        own = std::make_unique<ItemGraphics>(tree.box, nullptr);
        graphics = own.get();
    } else if (kind == QLatin1String("inactive")) {
        graphics = tree.graphics();
    }
    Canvas canvas;
    QPainter idle;
    // A default-constructed QPainter has no device and is therefore not active, while the canvas
    // painter is.
    QPainter *painter = kind == QLatin1String("inactive") ? &idle : &canvas.painter;
    const PaintContext context(graphics, painter, &canvas.option, nullptr);
    // The project has an image manager in all four rows, so the answer comes from the missing
    // part. In the last row item and scene are complete and the inactive painter alone makes it
    // false.
    QVERIFY(!context.hasImageManager());
    QCOMPARE(context.painter, painter);
    if (kind == QLatin1String("none")) {
        QVERIFY(!context.item && !context.style && !context.scene && !context.itemGraphics);
        QVERIFY(context.clipPath.isEmpty());
    } else if (kind == QLatin1String("noItem")) {
        QVERIFY(!context.item && !context.style);
        // The scene is taken from the graphics, not through the item, so it is known even when
        // there is no item.
        QCOMPARE(context.scene, &tree.scene);
        QVERIFY(context.clipPath.isEmpty());
    } else if (kind == QLatin1String("noScene")) {
        QVERIFY(!context.scene);
        QCOMPARE(context.item, tree.box);
    } else {
        QCOMPARE(context.item, tree.box);
        QCOMPARE(context.scene, &tree.scene);
    }
    QVERIFY(!context.hasEffectImage && !context.effectSourcePass);
}

void TestItemPaintContext::hasImageManager_data()
{
    // The change column is applied after the context has been built; an empty string means that
    // nothing happens in between.
    QTest::addColumn<bool>("withImageManager");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("expected");
    QTest::newRow("live, in a project with an image manager") << true << QString() << true;
    QTest::newRow("taken out of its layer") << true << QStringLiteral("remove") << false;
    QTest::newRow("project without image manager") << false << QString() << false;
    QTest::newRow("graphics deleted meanwhile") << true << QStringLiteral("delete") << false;
}

void TestItemPaintContext::hasImageManager()
{
    QFETCH(bool, withImageManager);
    QFETCH(QString, change);
    QFETCH(bool, expected);
    BoxTree tree(withImageManager);
    QCOMPARE(tree.project->imageManager() != nullptr, withImageManager);
    ItemGraphics *graphics = tree.graphics();
    QVERIFY(graphics);
    Canvas canvas;
    // The context is built while everything is still in place. The changes below must show in
    // hasImageManager() all the same, so it has to look at the present state and not at one
    // remembered from here.
    const PaintContext context(graphics, &canvas.painter, &canvas.option, nullptr);
    std::unique_ptr<Item> removed;
    if (change == QLatin1String("remove")) {
        removed = tree.takeOutBox();
        QVERIFY(!PropertyObserver::parentObserver(tree.box));
    } else if (change == QLatin1String("delete")) {
        // Deleting the graphics also takes them out of the scene, so the tree's destructor does
        // not meet them again. The context's pointer clears itself, which the next line checks.
        delete graphics;
        QVERIFY(!context.itemGraphics);
    }
    QCOMPARE(context.hasImageManager(), expected);
}

void TestItemPaintContext::photoOnlyInAProject_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("reference");
    // Both rows without a layer share one reference picture: with neither photo nor border
    // painted, the plain and the framed box look the same.
    const QString removed = QStringLiteral("graphics/reference/paint_context_box_removed.png");
    QTest::newRow("photo in its layer")
        << false << false << QStringLiteral("graphics/reference/paint_context_box_in_layer.png");
    QTest::newRow("photo out of its layer") << false << true << removed;
    QTest::newRow("framed photo in its layer")
        << true << false << QStringLiteral("graphics/reference/paint_context_framed_box_in_layer.png");
    QTest::newRow("framed photo out of its layer") << true << true << removed;
}

// A photo box (plain or with a border picture) drawn in a picture of its sheet, once in its layer
// and once taken out of it (its render graphics stay): only the first shows photo and border.
void TestItemPaintContext::photoOnlyInAProject()
{
    QFETCH(bool, border);
    QFETCH(bool, removed);
    QFETCH(QString, reference);
    BoxTree tree(true, true);
    QVERIFY(tree.fileMade);
    QVERIFY(tree.assignPhoto());
    if (border) {
        auto *style = new BorderImageItemStyle;
        style->initDefaults();
        style->setBorderId(QStringLiteral("fabric01.png"));
        tree.setStyle(style);
    }
    QVERIFY(tree.graphics());
    // The box must outlive the rendering below, since its graphics are still in the scene and
    // refer to it.
    std::unique_ptr<Item> owned;
    if (removed)
        owned = tree.takeOutBox();
    // The region is drawn at one pixel per unit, so pixel (40, 35) is the middle of the box: 20 +
    // 40 / 2 across and 20 + 30 / 2 down.
    const QImage image = renderSceneRegion(&tree.scene, QRectF(0, 0, 100, 80), QSize(100, 80));
    const QColor inside = image.pixelColor(40, 35);
    // Wide limits accept slight colour changes from decoding and scaling the photo. Comparing with
    // !removed also demands that the red is gone once the box is out.
    QCOMPARE(inside.red() > 200 && inside.green() < 60 && inside.blue() < 60, !removed);
    VELMORA_COMPARE_REFERENCE(image, reference);
}

VELMORA_TEST_MAIN(TestItemPaintContext)
#include "tst_itempaintcontext.moc"
