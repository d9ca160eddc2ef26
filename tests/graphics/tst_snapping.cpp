// Snapping: the candidate lines of the grid, the probes and matchers on a context filled by hand
// (unrotated and rotated items, every magnet mode), and the engine inside a real drag of the
// editor, where the candidates are collected once per change.
#include "EditorFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/GeometryChanger.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/MagnetActor.h"
#include "graphics/RectPointPicker.h"
#include "graphics/SheetOrbit.h"
#include "graphics/Snapper.h"
#include "model/ImageItem.h"
#include "model/ReferenceLine.h"
#include "util/SnapContext.h"

#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// Candidate lines as (position, from, to, kind).
using Lines = QList<QList<double>>;

// Sheet size for the rows of snapStep. Its corners bound the item, its centre is (200, 150), and
// lines added by hand run from 0 to 300 when vertical and from 0 to 400 when horizontal.
const QSizeF kSheet(400, 300);

// Absolute tolerance of 1e-6 on each axis. Positions that went through a rotation and back carry
// rounding errors, so they are not compared for exact equality.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

bool near(const QSizeF &a, const QSizeF &b)
{
    return std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
}

QString text(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 4).arg(p.y(), 0, 'f', 4);
}

} // namespace

// The class has no members. What one test can leave behind for the next is in the UserDefault
// settings, which is why init() and cleanup() both write them.
class TestSnapping : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every test function, and for a data-driven
    // test around each row.
    void init();
    void cleanup();

    void gridLines();
    void linesOfKind();
    // Qt Test pairs snapStep_data() with snapStep() by name alone, like the other _data slots
    // here. Renaming one of the two leaves the test without its table, and QFETCH then finds no
    // data.
    void snapStep_data();
    void snapStep();
    void probes_data();
    void probes();
    void resizeSnapsInTheEditor_data();
    void resizeSnapsInTheEditor();
    void groupMoveFollowsTheMouse_data();
    void groupMoveFollowsTheMouse();
    void guideSnapsWithMagnetsOff();
    void candidatesAreCollectedOnce();
    void clampedStepIsNotSnapped();
};

// Baseline of every test: magnet mode 1 with magnetism on. A test that needs something else sets
// it in its own body, after this has run.
void TestSnapping::init()
{
    UserDefault::setMagnetMode(1);
    UserDefault::setUseMagnetism(true);
    UserDefault::instance()->setRulerActive(true);
}

// Restores the baseline even when a check failed, since a failing QVERIFY or QCOMPARE returns from
// the test at once and would skip a reset written at its end.
void TestSnapping::cleanup()
{
    init();
}

// The cell at (10, 10), 20 wide and 30 high, gives lines at x 10 and 30 over the sheet height of
// 200, and at y 10 and 40 over its width of 100. The order left, right, top, bottom is part of the
// check.
void TestSnapping::gridLines()
{
    SnapContext context(2, nullptr);
    context.addGridLines({QRectF(10, 10, 20, 30)}, QSizeF(100, 200));
    Lines recorded;
    for (const SnapLine *line : context.lines())
        recorded.append(
            {line->line.x1(), line->line.y1(), line->line.x2(), line->line.y2(), double(line->kind)});
    // The kinds are bit masks: bit 1 marks a vertical line and bit 2 a horizontal one, so 9 and 17
    // are vertical, 6 and 34 horizontal. The remaining bit tells the four sides of a cell apart.
    const Lines expected{
        {10, 0, 10, 200, 9}, {30, 0, 30, 200, 17}, {0, 10, 100, 10, 6}, {0, 40, 100, 40, 34}};
    QCOMPARE(recorded, expected);
    // Without item graphics nothing is mapped, so nothing can match.
    for (const SnapLine *line : context.lines())
        QCOMPARE(line->mappedLine, QLineF(-1, -1, -1, -1));
    // A kind without a direction gives a null line.
    context.addLine(5, 0, 10, 64);
    // 64 carries neither direction bit, so the position 5 cannot be read as an x or a y. The line
    // is still appended to the list, as its last entry.
    QVERIFY(context.lines().constLast()->line.isNull());
}

// Checks the filter by kind first, then how a move fills the first and the second match and how
// the lines across the first one are found.
void TestSnapping::linesOfKind()
{
    SnapContext context(1, QTransform());
    context.addLine(10, 0, 100, SnapContext::VerticalLine);
    context.addLine(20, 0, 100, SnapContext::HorizontalLine);
    context.addLine(30, 0, 100, SnapContext::VerticalReferenceLine);
    context.addLine(40, 0, 100, SnapContext::GridBottomLine);
    // Reduces each line to the one coordinate that identifies it, x for a vertical line and y for
    // a horizontal one, so that a result can be compared as a plain list in the order of
    // insertion.
    auto positions = [](const QList<SnapLine *> &lines) {
        QList<double> found;
        for (const SnapLine *line : lines)
            found.append(line->isVertical() ? line->line.x1() : line->line.y1());
        return found;
    };
    QCOMPARE(positions(context.linesOfKind(SnapContext::AllLines)), (QList<double>{10, 20, 30, 40}));
    // The filter tests bits, not equality: asking for vertical lines also returns the vertical
    // reference line at 30, and asking for bit 64 alone finds that same line.
    QCOMPARE(positions(context.linesOfKind(SnapContext::VerticalLine)), (QList<double>{10, 30}));
    QCOMPARE(positions(context.linesOfKind(64)), (QList<double>{30}));
    QVERIFY(context.linesAcrossFirstMatch().isEmpty());

    // A move onto the vertical line at 10 looks across at the horizontal ones.
    GeometryChangeState state(QRectF(0, 0, 20, 20), GeometryLimits());
    // The transform leads from the sheet to the item, so the item stands at (12, 50) on the sheet.
    // The snapper owns the context; the pointer taken from it is valid only as long as the snapper
    // lives.
    Snapper snapper(std::make_unique<SnapContext>(1, QTransform::fromTranslate(-12, -50)));
    SnapContext *own = snapper.context();
    own->addLine(10, 0, 300, SnapContext::VerticalLine);
    own->addLine(60, 0, 400, SnapContext::HorizontalLine);
    // The step has to be applied before snap(), which corrects the rectangle already in the state.
    // Moved down by 9, the item has its top edge at 59 and its left edge at 12 on the sheet.
    QVERIFY(state.apply(3, MiddleEdge, QPointF(0, 9)) == 0);
    snapper.snap(state, MiddleEdge, 3);
    QVERIFY(own->firstMatch());
    // The top edge is nearest (d 1, the left edge 2): across it lie the vertical lines.
    QCOMPARE(positions(own->linesAcrossFirstMatch()), (QList<double>{10}));
    QVERIFY(own->secondMatch());
    // The result is in item coordinates. Both corrections are applied: the sheet position (10, 60)
    // less the offset (12, 50) gives (-2, 10).
    QVERIFY2(near(state.rect.topLeft(), QPointF(-2, 10)), qPrintable(text(state.rect.topLeft())));
    own->clearMatches();
    QVERIFY(!own->firstMatch() && !own->secondMatch());
}

// One row is one step of a change. The item rectangle, the lines and the expected point are in
// sheet coordinates, while the point fed to the step is in item coordinates or, for a move, the
// offset.
void TestSnapping::snapStep_data()
{
    // Mode 1 snaps to lines within a short distance, mode 2 to grid lines at any distance, and in
    // mode 0 a guide still pulls.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("magnetism");
    QTest::addColumn<QRectF>("item");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<Lines>("lines");
    // The kind of change: 1 resizes freely, 2 resizes in proportion, 3 moves.
    QTest::addColumn<int>("kind");
    // Edge bits: 1 left, 2 top, 4 right, 8 bottom, 16 middle. So 17 is the middle of the left
    // edge, 6 the top-right corner, and 16 alone the whole item in a move.
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPointF>("point");
    // The point of the finished rectangle to compare with expectedPoint, in the same bits. It
    // differs from the dragged edges in a move, where 3 looks at the top-left corner.
    QTest::addColumn<int>("checkedEdges");
    QTest::addColumn<QPointF>("expectedPoint");
    QTest::addColumn<QSizeF>("expectedSize");
    // Number of matches set after the step, 0 to 2. A move can match once per direction, as the
    // grid row shows.
    QTest::addColumn<int>("matches");

    const QRectF box(140, 50, 40, 30);
    const Lines edge{{100, 0, 300, 1}};
    // The point of a resize is the mouse in item coordinates.
    QTest::newRow("edge within the distance")
        << 1 << true << box << 0.0 << edge << 1 << 17 << QPointF(98.2 - 140, 15) << 17 << QPointF(100, 65)
        << QSizeF(80, 30) << 1;
    // The left edge at 97.4 is 2.6 away from 100 and stays where the mouse put it, whereas the 1.8
    // of the row above is still within reach.
    QTest::newRow("edge beyond the distance")
        << 1 << true << box << 0.0 << edge << 1 << 17 << QPointF(97.4 - 140, 15) << 17 << QPointF(97.4, 65)
        << QSizeF(82.6, 30) << 0;
    // Page centre and an item line both 1 away: the one collected first wins.
    QTest::newRow("tie keeps the earlier line")
        << 1 << true << QRectF(150, 50, 40, 30) << 0.0 << Lines{{200, 0, 300, 1}, {158, 0, 300, 1}} << 3 << 16
        << QPointF(9, 0) << 3 << QPointF(160, 50) << QSizeF(40, 30) << 1;
    QTest::newRow("tie reversed") << 1 << true << QRectF(150, 50, 40, 30) << 0.0
                                  << Lines{{158, 0, 300, 1}, {200, 0, 300, 1}} << 3 << 16 << QPointF(9, 0)
                                  << 3 << QPointF(158, 50) << QSizeF(40, 30) << 1;
    // The left edge lands exactly on 103: no correction from it, the right edge takes 144.5.
    QTest::newRow("corner already on a line")
        << 1 << true << QRectF(100, 50, 40, 30) << 0.0 << Lines{{103, 0, 300, 1}, {144.5, 0, 300, 1}} << 3
        << 16 << QPointF(3, 0) << 3 << QPointF(104.5, 50) << QSizeF(40, 30) << 1;
    // The right edge at 112 is 2.4 away from 109.6, but snapping would make the item 9.6 wide,
    // under the minimum of 10. The match is refused and the width stays 12.
    QTest::newRow("snap below the minimum size")
        << 1 << true << QRectF(100, 50, 40, 30) << 0.0 << Lines{{109.6, 0, 300, 1}} << 1 << 20
        << QPointF(12, 15) << 20 << QPointF(112, 65) << QSizeF(12, 30) << 0;
    const Lines grid{{20, 0, 300, 9}, {120, 0, 300, 17}, {20, 0, 400, 6}, {120, 0, 400, 34}};
    // The step moves the item to (205, 205). The nearest lines for its left and top edges are both
    // at 120, 85 away, and both are taken, one in each direction.
    QTest::newRow("grid, far from every line")
        << 2 << true << QRectF(200, 200, 40, 30) << 0.0 << grid << 3 << 16 << QPointF(5, 5) << 3
        << QPointF(120, 120) << QSizeF(40, 30) << 2;
    // Grid snapping has no distance limit, so a line that is no number must be refused by itself.
    QTest::newRow("grid line that is not a number")
        << 2 << true << QRectF(200, 200, 40, 30) << 0.0 << Lines{{qQNaN(), 0, 300, 9}} << 3 << 16
        << QPointF(5, 5) << 3 << QPointF(205, 205) << QSizeF(40, 30) << 0;
    QTest::newRow("grid line at infinity")
        << 2 << true << QRectF(200, 200, 40, 30) << 0.0 << Lines{{qInf(), 0, 300, 9}} << 3 << 16
        << QPointF(5, 5) << 3 << QPointF(205, 205) << QSizeF(40, 30) << 0;
    // The top edge at 51 is only 1 away from the guide at 50, and yet nothing matches: switching
    // magnetism off stops the guide as well as the grid, whatever the mode.
    QTest::newRow("grid with magnetism off")
        << 2 << false << QRectF(100, 60, 40, 30) << 0.0 << (grid + Lines{{50, 0, 400, 66}}) << 3 << 16
        << QPointF(0, -9) << 3 << QPointF(100, 51) << QSizeF(40, 30) << 0;
    // The top edge lands at 60 - 11.4 = 48.6, which is 1.4 from the guide at 50.
    QTest::newRow("guide with magnets off")
        << 0 << true << QRectF(100, 60, 40, 30) << 0.0 << Lines{{50, 0, 400, 66}} << 3 << 16
        << QPointF(0, -11.4) << 3 << QPointF(100, 50) << QSizeF(40, 30) << 1;
    // Turned by 30 degrees: moved 17 along its own x axis, the top-right corner stands at
    // x 199.36 and goes onto the page's centre line horizontally.
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    QTest::newRow("rotated item") << 1 << true << QRectF(150, 100, 40, 30) << 30.0 << Lines{{200, 0, 300, 1}}
                                  << 3 << 16 << QPointF(17, 0) << 6 << QPointF(200, 100 + 57 * s)
                                  << QSizeF(40, 30) << 1;
    // The top-right handle dragged along the top edge to x 199: the corner goes horizontally onto
    // the line, which turns the edges in item coordinates.
    QTest::newRow("rotated item, corner resize")
        << 1 << true << QRectF(150, 100, 40, 30) << 30.0 << Lines{{200, 0, 300, 1}} << 1 << 6
        << QPointF(49 / c, 0) << 6 << QPointF(200, 100 + 49 * s / c) << QSizeF(50 * c + 12.25 / c, 30.5) << 1;
    // The corner at (159, 79.5) is 1 short of the line. Keeping the ratio 2:1, it slides along the
    // diagonal, so 1 to the right brings 0.5 down and the size becomes 60 x 30.
    QTest::newRow("proportional corner resize")
        << 1 << true << QRectF(100, 50, 40, 20) << 0.0 << Lines{{160, 0, 300, 1}} << 2 << 12
        << QPointF(59, 29.5) << 12 << QPointF(160, 80) << QSizeF(60, 30) << 1;
    // Dragging the bottom edge to a height of 40 puts it at y 90. The line at 91.5 makes the
    // height 41.5 and the width 83, and the item grows equally to both sides, so the middle of the
    // edge stays at x 120.
    QTest::newRow("proportional edge resize")
        << 1 << true << QRectF(100, 50, 40, 20) << 0.0 << Lines{{91.5, 0, 400, 2}} << 2 << 24
        << QPointF(20, 40) << 24 << QPointF(120, 91.5) << QSizeF(83, 41.5) << 1;
    QTest::newRow("top edge onto a horizontal line")
        << 1 << true << QRectF(100, 50, 40, 30) << 0.0 << Lines{{48, 0, 400, 2}} << 1 << 18
        << QPointF(20, -0.5) << 18 << QPointF(120, 48) << QSizeF(40, 32) << 1;
}

// Runs one step without a scene: builds the context by hand, applies the change, snaps it and
// compares the outcome in sheet coordinates.
void TestSnapping::snapStep()
{
    QFETCH(int, mode);
    QFETCH(bool, magnetism);
    QFETCH(QRectF, item);
    QFETCH(double, rotation);
    QFETCH(Lines, lines);
    QFETCH(int, kind);
    QFETCH(int, edges);
    QFETCH(QPointF, point);
    QFETCH(int, checkedEdges);
    QFETCH(QPointF, expectedPoint);
    QFETCH(QSizeF, expectedSize);
    QFETCH(int, matches);
    UserDefault::setUseMagnetism(magnetism);

    // The item stands at its position, turned about its top-left corner.
    QTransform toSheet;
    // The order matters: translating first and rotating second turns the item about its own
    // top-left corner. The other way round, its position would be turned about the sheet's origin.
    toSheet.translate(item.x(), item.y());
    toSheet.rotate(rotation);
    // The context needs the way back, from the sheet to the item, because snapping is worked out
    // in item coordinates.
    Snapper snapper(std::make_unique<SnapContext>(mode, toSheet.inverted()));
    SnapContext *context = snapper.context();
    for (const QList<double> &line : lines)
        context->addLine(line.at(0), line.at(1), line.at(2), int(line.at(3)));
    GeometryLimits limits;
    // The sheet's outline is mapped into item coordinates too. For a turned item it is no longer
    // an upright rectangle, hence a polygon.
    limits.boundsPolygon = toSheet.inverted().map(QPolygonF(QRectF(QPointF(0, 0), kSheet)));
    GeometryChangeState state(QRectF(QPointF(0, 0), item.size()), limits);
    // 0 means that no limit cut the step short. Each row must pass here, otherwise its expectation
    // would mix clamping with snapping.
    QCOMPARE(state.apply(kind, edges, point), 0);
    QCOMPARE(snapper.snap(state, edges, kind), context);

    const QPointF landed = toSheet.map(pointOfEdges(state.rect, checkedEdges));
    QVERIFY2(near(landed, expectedPoint), qPrintable(text(landed)));
    QVERIFY2(near(state.rect.size(), expectedSize),
             qPrintable(QStringLiteral("%1 x %2").arg(state.rect.width()).arg(state.rect.height())));
    QCOMPARE(int(context->firstMatch() != nullptr) + int(context->secondMatch() != nullptr), matches);
    // The matches stay until the next step (the magnet actor reads them).
    if (matches > 0)
        QVERIFY(context->lines().contains(context->firstMatch()->line));
}

// Expected probe lines, each starting on the part of the rectangle being dragged and running to
// the side that stays in place.
void TestSnapping::probes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QList<QLineF>>("expected");
    // Of the rectangle (0, 0, 40, 20).
    QTest::newRow("left edge") << 1 << 17 << QList<QLineF>{{0, 0, 40, 0}, {0, 10, 40, 10}, {0, 20, 40, 20}};
    QTest::newRow("bottom edge") << 1 << 24 << QList<QLineF>{{0, 20, 0, 0}, {20, 20, 20, 0}, {40, 20, 40, 0}};
    QTest::newRow("no middle bit") << 1 << 4 << QList<QLineF>{};
    // In proportion, a corner can only travel along the diagonal, so a single probe from the
    // dragged bottom-left corner to the top-right one is enough.
    QTest::newRow("proportional corner") << 2 << 9 << QList<QLineF>{{0, 20, 40, 0}};
    // All three probes end at the middle of the opposite edge, the point that stays fixed when an
    // edge is dragged in proportion. The middle of the dragged edge comes first, then its two
    // ends.
    QTest::newRow("proportional top edge")
        << 2 << 18 << QList<QLineF>{{20, 0, 20, 20}, {0, 0, 20, 20}, {40, 0, 20, 20}};
    QTest::newRow("proportional right edge")
        << 2 << 20 << QList<QLineF>{{40, 10, 0, 10}, {40, 0, 0, 10}, {40, 20, 0, 10}};
}

void TestSnapping::probes()
{
    QFETCH(int, kind);
    QFETCH(int, edges);
    QFETCH(QList<QLineF>, expected);
    QList<QLineF> lines;
    for (const Snapper::Probe &probe : Snapper::edgeProbes(QRectF(0, 0, 40, 20), edges, kind))
        lines.append(probe.line);
    QCOMPARE(lines, expected);

    // A move probes towards each candidate from the four corners and the centre, in this order.
    SnapLine candidate{1, QLineF(100, 0, 100, 50), QLineF(100, 0, 100, 50)};
    const QList<Snapper::Probe> corners = Snapper::cornerProbes(candidate, QRectF(0, 0, 40, 20), 16, 3);
    QList<int> starts;
    for (const Snapper::Probe &probe : corners) {
        starts.append(probe.edges);
        // The probe takes the length of the candidate, not the distance to it: the starting points
        // are 100, 60 and 80 away from the line, and each probe is 50 long.
        QCOMPARE(probe.line.length(), 50.0);
        QCOMPARE(probe.line.p1(), pointOfEdges(QRectF(0, 0, 40, 20), probe.edges));
    }
    QCOMPARE(starts, (QList<int>{3, 6, 12, 9, 16}));
    // In a resize only the dragged corner can snap, so one probe is left of the five.
    QCOMPARE(Snapper::cornerProbes(candidate, QRectF(0, 0, 40, 20), 12, 1).size(), 1);
}

void TestSnapping::resizeSnapsInTheEditor_data()
{
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("left");
    // The other box's right edge is at 100; the mouse is 5 view pixels per millimetre exact.
    QTest::newRow("d 1.8 snaps") << 98.2 << 100.0;
    QTest::newRow("d 2.6 does not") << 97.4 << 97.4;
}

// Drags the left edge through real mouse events and checks the model as well as the undo stack.
void TestSnapping::resizeSnapsInTheEditor()
{
    QFETCH(double, to);
    QFETCH(double, left);
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(60, 200, 40, 30));
    Item *box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(140, 50, 40, 30));
    QVERIFY(editor.show());
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    // Fixes the view at 5 pixels per millimetre, so a position on the sheet becomes a mouse
    // position by multiplying with 5.
    editor.pinCurrentSheet(5.0, QPointF(300, 0));
    ItemGraphics *graphics = editor.graphicsOf(box);
    QVERIFY(graphics);
    editor.click(editor.scenePointOf(box, QPointF(20, 15)));
    QVERIFY(graphics->isSelected());
    auto *handle = new RectPointPicker(17, graphics);
    editor.scene->addItem(handle);
    // Lifts the handle above everything else at that place, so that the press reaches it and not
    // the box underneath, which would start a move.
    handle->setZValue(1e6);
    const QPointF from = editor.scenePointOf(box, QPointF(0, 15));
    handle->setPos(from);
    const QUndoStack *stack = editor.project.undoStack();
    const int steps = stack->count();
    editor.press(from);
    editor.move(from + QPointF(-5, 0));
    editor.move(QPointF(to * 5, from.y()));
    QCOMPARE(box->pos().x(), left);
    // The right edge stays at 140 + 40 = 180, so the width follows from the left edge alone.
    QCOMPARE(box->size().width(), 180 - left);
    editor.release(QPointF(to * 5, from.y()));
    // The whole drag, with all its moves, must add exactly one undo step.
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(box->pos().x(), left);
    // Deleting a graphics item also takes it out of its scene. This has to happen while the
    // editor, which holds the scene, is still alive.
    delete handle;
}

void TestSnapping::groupMoveFollowsTheMouse_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<bool>("withNeighbour");
    QTest::addColumn<double>("moved");
    // Two selected boxes moved together: the second box's edges where it stood are no places to
    // snap to, neither at the start (a small move) nor later (its old left edge near 170.1).
    QTest::newRow("1 mm") << 1.0 << false << 1.0;
    QTest::newRow("-2 mm") << -2.0 << false << -2.0;
    // At 68.8 the first box has its left edge at 169.1, just 1 away from where the second box
    // started.
    QTest::newRow("68.8 mm") << 68.8 << false << 68.8;
    // A box that is not selected still pulls: its left edge is 1.4 mm right of the group's.
    QTest::newRow("onto a neighbour") << 1.0 << true << 2.4;
}

void TestSnapping::groupMoveFollowsTheMouse()
{
    QFETCH(double, dx);
    QFETCH(bool, withNeighbour);
    QFETCH(double, moved);
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    Item *a = editor.addBox<ImageItem>(QStringLiteral("a"), QRectF(100.3, 100.7, 40, 30));
    Item *b = editor.addBox<ImageItem>(QStringLiteral("b"), QRectF(170.1, 150.9, 40, 30));
    if (withNeighbour)
        editor.addBox<ImageItem>(QStringLiteral("neighbour"), QRectF(212.5, 20, 20, 20));
    QVERIFY(editor.show());
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    editor.pinCurrentSheet(5.0, QPointF(300, 0));
    editor.scene->selectItems({a, b});
    QVERIFY(editor.graphicsOf(a)->isSelected() && editor.graphicsOf(b)->isSelected());
    const QPointF from = editor.scenePointOf(a, QPointF(20, 15));
    editor.press(from);
    // A move to the very point of the press makes the start of the drag unambiguous: dx is the
    // full offset, whether it is counted from the press or from the first move.
    editor.move(from);
    editor.move(from + QPointF(dx * 5, 0));
    editor.release(from + QPointF(dx * 5, 0));
    QVERIFY2(std::abs(a->pos().x() - (100.3 + moved)) < 1e-6, qPrintable(QString::number(a->pos().x())));
    // Both boxes must shift by the same amount, so a correction found for the group may not be
    // applied to just one of them.
    QVERIFY2(std::abs(b->pos().x() - (170.1 + moved)) < 1e-6, qPrintable(QString::number(b->pos().x())));
    QVERIFY(std::abs(a->pos().y() - 100.7) < 1e-6);
}

// The box at y 49 is a decoy: at 48.6 its top edge is 0.4 away and the guide 1.4, so it would win
// if item lines still counted in mode 0.
void TestSnapping::guideSnapsWithMagnetsOff()
{
    UserDefault::setMagnetMode(0);
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(10, 49, 40, 30));
    Item *box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(100, 60, 40, 30));
    auto *guide = new ReferenceLine;
    guide->setLine(50, true);
    editor.project.addReferenceLine(Sheet::Poster, guide);
    QVERIFY(editor.show());
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    editor.pinCurrentSheet(5.0, QPointF(300, 100));
    ItemGraphics *graphics = editor.graphicsOf(box);
    QVERIFY(graphics);
    const QPointF centre = editor.scenePointOf(box, QPointF(20, 15));
    editor.click(centre);
    QVERIFY(graphics->isSelected());
    editor.press(centre);
    editor.move(centre + QPointF(0, -1));
    // Top edge to 48.6: onto the guide at 50, not onto the other box's top at 49.
    editor.move(centre + QPointF(0, -1 - 11.4 * 5));
    QCOMPARE(box->pos(), QPointF(100, 50));
    editor.release(centre + QPointF(0, -1 - 11.4 * 5));
    QCOMPARE(box->pos(), QPointF(100, 50));
}

void TestSnapping::candidatesAreCollectedOnce()
{
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    Item *other = editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(60, 200, 40, 30));
    Item *box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(140, 50, 40, 30));
    QVERIFY(editor.show());
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    editor.pinCurrentSheet(5.0, QPointF(300, 0));
    ItemGraphics *graphics = editor.graphicsOf(box);
    QVERIFY(graphics);
    const QPointF centre = editor.scenePointOf(box, QPointF(20, 15));
    editor.click(centre);
    editor.press(centre);
    editor.move(centre + QPointF(-5, 0));
    GeometryChanger *changer = graphics->geometryChanger();
    QVERIFY(changer && changer->snapper());
    // Taken after the first move, when the change has its snapper and the lines are collected. The
    // count must be the same at the end.
    const qsizetype candidates = changer->snapper()->context()->lines().size();
    // Moved by other code during the drag: its old right edge at 100 still holds.
    editor.project.suspendUndo();
    // The other box now spans x 10 to 50, so none of its current edges is near 101.5. Landing on
    // 100 shows that the recorded line is used and not the live position.
    other->setPos(QPointF(10, 200));
    editor.project.resumeUndo();
    // Left edge to 101.5 (d 1.5 from 100).
    editor.move(centre + QPointF(-5 - 38.5 * 5, 0));
    QCOMPARE(box->pos().x(), 100.0);
    QCOMPARE(changer->snapper()->context()->lines().size(), candidates);
    editor.release(centre + QPointF(-5 - 38.5 * 5, 0));
}

// Uses the magnet actor as the witness, because the width is 10 both after the snap and after the
// clamp and cannot tell the two apart.
void TestSnapping::clampedStepIsNotSnapped()
{
    EditorFixture editor;
    QVERIFY2(editor.isValid(), qPrintable(editor.error()));
    editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(20, 200, 40, 30));
    Item *box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(50, 50, 40, 30));
    QVERIFY(editor.show());
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    // At scale 1 a mouse x is also the x on the sheet, so the moves below name the edge position
    // directly.
    editor.pinCurrentSheet(1.0);
    ItemGraphics *graphics = editor.graphicsOf(box);
    QVERIFY(graphics);
    editor.click(editor.scenePointOf(box, QPointF(20, 15)));
    auto *handle = new RectPointPicker(20, graphics);
    editor.scene->addItem(handle);
    handle->setZValue(1e6);
    const QPointF from = editor.scenePointOf(box, QPointF(40, 15));
    handle->setPos(from);
    SheetOrbit *orbit = editor.currentOrbit();
    QVERIFY(orbit);
    MagnetActor *actor = orbit->magnetActor();
    editor.press(from);
    editor.move(from + QPointF(1, 0));
    // Right edge at 61 (d 1 from the other box's right edge at 60).
    editor.move(QPointF(61, from.y()));
    // The right edge snaps from 61 to 60, which leaves 60 - 50 = 10, exactly the minimum width and
    // therefore still allowed.
    QVERIFY(actor->showsFirstLine());
    QCOMPARE(box->size().width(), 10.0);
    QCOMPARE(actor->firstLine(), QLineF(60, 0, 60, 300));
    // Beyond the minimum: clamped at width 10, not snapped; the line stays on screen.
    editor.move(QPointF(40, from.y()));
    QCOMPARE(box->size().width(), 10.0);
    QVERIFY(actor->showsFirstLine());
    editor.release(QPointF(40, from.y()));
    // Ending the drag takes the line away, even though the last step before it was a clamped one.
    QVERIFY(!actor->showsFirstLine());
    delete handle;
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
VELMORA_TEST_MAIN(TestSnapping)
#include "tst_snapping.moc"
