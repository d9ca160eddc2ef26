// The magnet actor: the red snap line of a drag (and its going with the release), the grid during
// a drag in grid mode, "Show grid always", the brief grid after a change of the grid, the grid
// paths of double and single pages, and the pen at scales above one pixel per millimetre.
#include "EditorFixture.h"
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/MagnetActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/MagneticGridDefinition.h"
#include "util/AnimationTiming.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <memory>

using namespace velmora::test;

namespace {

MagneticGridDefinition grid(int columns, int rows, double margin, double gap)
{
    MagneticGridDefinition definition;
    definition.columns = columns;
    definition.rows = rows;
    definition.top = definition.left = definition.right = definition.bottom = margin;
    definition.gap = gap;
    return definition;
}

// A 120 x 90 poster with a box at the left and the dragged box right of it, at two view pixels
// per millimetre.
struct MagnetEditor
{
    MagnetEditor() : editor(setup())
    {
        editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(10, 10, 30, 20));
        box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(60, 50, 30, 20));
        ok = editor.isValid() && editor.show();
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        editor.pinCurrentSheet(2.0);
        SheetOrbit *orbit = editor.currentOrbit();
        actor = orbit ? orbit->magnetActor() : nullptr;
        ok = ok && actor && editor.graphicsOf(box);
        if (ok)
            editor.scene->selectItems({box});
    }
    static EditorSetup setup()
    {
        EditorSetup s;
        s.sheetSize = QSizeF(120, 90);
        return s;
    }
    // The actor alone at the view's scale on white.
    QImage render() const
    {
        QImage image(240, 180, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2, 2);
        actor->paint(&painter, nullptr, nullptr);
        return image;
    }
    QPointF centre() const { return editor.scenePointOf(box, QPointF(15, 10)); }
    // Press on the box and move it by `by` millimetres (the first move one pixel on).
    void dragBy(const QPointF &by)
    {
        editor.press(centre());
        editor.move(centre() + QPointF(1, 0));
        editor.move(centre() + QPointF(1, 0) + by * 2);
    }

    EditorFixture editor;
    ImageItem *box = nullptr;
    MagnetActor *actor = nullptr;
    bool ok = false;
};

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

QRectF boundsOf(const QPainterPath &path)
{
    return path.boundingRect();
}

} // namespace

class TestMagnetActor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void snapLineDuringADrag();
    void gridDuringADragInGridMode();
    void gridAlwaysOn();
    void gridShownBrieflyAfterAChange();
    void idlePageIsNotRepainted();
    void gridPathsOfPages_data();
    void gridPathsOfPages();
};

void TestMagnetActor::initTestCase()
{
    // The brief grid lasts 500 ms × the factor.
    setAnimationTimeFactorForTesting(0.2);
}

void TestMagnetActor::init()
{
    UserDefault::setMagnetMode(1);
    UserDefault::setMagnetGridAlwaysOn(false);
    UserDefault::setUseMagnetism(true);
}

void TestMagnetActor::cleanup()
{
    init();
}

void TestMagnetActor::snapLineDuringADrag()
{
    MagnetEditor e;
    QVERIFY(e.ok);
    // Left edge to 41: onto the other box's right edge at 40.
    e.dragBy(QPointF(-19, 0));
    QCOMPARE(e.box->pos(), QPointF(40, 50));
    QVERIFY(e.actor->showsFirstLine());
    QVERIFY(!e.actor->showsSecondLine());
    QCOMPARE(e.actor->firstLine(), QLineF(40, 0, 40, 90));
    // At two pixels per millimetre the line is the one-pixel cosmetic pen; no grid in mode 1.
    VELMORA_COMPARE_REFERENCE(e.render(), "graphics/reference/magnet_snap_line.png");
    e.editor.release(e.centre());
    QVERIFY(!e.actor->showsFirstLine());
    QVERIFY(e.actor->leftGridPath().isEmpty());
    QVERIFY(isBlank(e.render()));
}

void TestMagnetActor::gridDuringADragInGridMode()
{
    UserDefault::setMagnetMode(2);
    MagnetEditor e;
    QVERIFY(e.ok);
    e.editor.project.setMagnetDefinition(grid(3, 2, 5, 2), false);
    // Without a drag (and once the brief display is over) nothing is drawn.
    QTRY_VERIFY(!e.actor->isGridShownBriefly());
    QVERIFY(isBlank(e.render()));
    e.dragBy(QPointF(-12, -7));
    QVERIFY(!e.actor->leftGridPath().isEmpty());
    // Grid mode has no distance limit: a corner on the nearest grid line, then one across.
    QVERIFY(e.actor->showsFirstLine());
    QVERIFY(e.actor->showsSecondLine());
    VELMORA_COMPARE_REFERENCE(e.render(), "graphics/reference/magnet_grid_drag.png");
    e.editor.release(e.centre());
    QVERIFY(e.actor->leftGridPath().isEmpty());
    QVERIFY(!e.actor->showsFirstLine() && !e.actor->showsSecondLine());
    QVERIFY(isBlank(e.render()));
}

void TestMagnetActor::gridAlwaysOn()
{
    UserDefault::setMagnetMode(2);
    MagnetEditor e;
    QVERIFY(e.ok);
    e.editor.project.setMagnetDefinition(grid(3, 2, 5, 2), false);
    QTRY_VERIFY(!e.actor->isGridShownBriefly());
    e.render();
    // Switching the setting itself is no brief display: the grid stays from the next paint on.
    UserDefault::setMagnetGridAlwaysOn(true);
    QVERIFY(!e.actor->isGridShownBriefly());
    const QImage shown = e.render();
    VELMORA_COMPARE_REFERENCE(shown, "graphics/reference/magnet_grid.png");
    QTest::qWait(animationDuration(500) + 50);
    QCOMPARE(e.render(), shown);
    // Only in grid mode.
    UserDefault::setMagnetMode(1);
    QVERIFY(isBlank(e.render()));
}

void TestMagnetActor::gridShownBrieflyAfterAChange()
{
    UserDefault::setMagnetMode(2);
    MagnetEditor e;
    QVERIFY(e.ok);
    e.editor.project.setMagnetDefinition(grid(3, 2, 5, 2), false);
    QTRY_VERIFY(!e.actor->isGridShownBriefly());
    QCOMPARE(e.actor->timer()->interval(), animationDuration(500));
    // Another gap in the panel.
    e.editor.project.setMagnetDefinition(grid(3, 2, 5, 4), false);
    QVERIFY(e.actor->isGridShownBriefly());
    QVERIFY(!isBlank(e.render()));
    QElapsedTimer sinceLastPaint;
    sinceLastPaint.start();
    QVERIFY(e.actor->timer()->isActive());
    QTRY_VERIFY(!e.actor->isGridShownBriefly());
    QVERIFY(sinceLastPaint.elapsed() >= animationDuration(500) - 20);
    QVERIFY(isBlank(e.render()));
    // A change of a magnet setting does the same.
    UserDefault::setUseMagnetism(false);
    UserDefault::setMagnetMode(2);
    QVERIFY(e.actor->isGridShownBriefly());
}

// Each paint restarts the brief-grid timer; its end must not repaint a page that shows no brief
// grid, or the view repaints the whole sheet twice a second for as long as it is shown.
void TestMagnetActor::idlePageIsNotRepainted()
{
    UserDefault::setMagnetMode(2);
    MagnetEditor e;
    QVERIFY(e.ok);
    e.editor.project.setMagnetDefinition(grid(3, 2, 5, 2), false);
    QTRY_VERIFY(!e.actor->isGridShownBriefly());
    QTRY_VERIFY(!e.editor.project.isDrawingViewScaling());
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QWidget *viewport = e.editor.view->viewport();
    viewport->installEventFilter(&counter);
    viewport->repaint();
    QCOMPARE(counter.paints, 1);
    QTest::qWait(3 * animationDuration(500) + 50);
    QCOMPARE(counter.paints, 1);
    // A change of the grid still shows it briefly and takes it away again.
    e.editor.project.setMagnetDefinition(grid(3, 2, 5, 4), false);
    QVERIFY(e.actor->isGridShownBriefly());
    QTRY_VERIFY(counter.paints >= 2);
    QTRY_VERIFY(!e.actor->isGridShownBriefly());
    QTRY_VERIFY(counter.paints >= 3);
}

void TestMagnetActor::gridPathsOfPages_data()
{
    QTest::addColumn<bool>("doublePage");
    QTest::addColumn<QRectF>("left");
    QTest::addColumn<QRectF>("right");
    QTest::addColumn<QRectF>("full");
    // 200 x 100 with a bleed of 5, two columns per page without margins.
    QTest::newRow("double page") << true << QRectF(5, 5, 95, 90) << QRectF(100, 5, 95, 90)
                                 << QRectF(5, 5, 190, 90);
    // A single page holds its cells inside the whole sheet for every position.
    QTest::newRow("single page") << false << QRectF(5, 5, 190, 90) << QRectF(5, 5, 190, 90)
                                 << QRectF(5, 5, 190, 90);
}

void TestMagnetActor::gridPathsOfPages()
{
    QFETCH(bool, doublePage);
    QFETCH(QRectF, left);
    QFETCH(QRectF, right);
    QFETCH(QRectF, full);
    Project project;
    project.connectToRoot();
    std::unique_ptr<Product> product = makeProductOfKind(1);
    project.setProduct(product.get());
    Sheet *sheet = doublePage ? new DoublePageSheet : new Sheet;
    sheet->initialize(doublePage ? Sheet::DoublePage : Sheet::Poster, QSizeF(200, 100),
                      QRectF(5, 5, 190, 90));
    project.addSheet(sheet);
    project.setMagnetDefinition(grid(2, 1, 0, 0), false);
    {
        GraphicsScene scene(GraphicsScene::EditorContext);
        MagnetActor actor(sheet->sheetGraphics(&scene), &scene);
        QCOMPARE(boundsOf(actor.gridPath(DataTypes::LeftPage)), left);
        QCOMPARE(boundsOf(actor.gridPath(DataTypes::RightPage)), right);
        QCOMPARE(boundsOf(actor.gridPath(DataTypes::FullPage)), full);
        // A cell reaching beyond the bleed counts for no page.
        project.setMagnetDefinition(grid(2, 1, -20, 0), false);
        QVERIFY(actor.gridPath(DataTypes::LeftPage).isEmpty());
    }
    project.setProduct(nullptr);
}

VELMORA_TEST_MAIN(TestMagnetActor)
#include "tst_magnetactor.moc"
