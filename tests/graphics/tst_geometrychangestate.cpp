// The rectangle rules of interactive resizing and moving: free and proportional resizes under the
// minimum size, moves kept on the sheet (also a turned one) and over an edited photo's frame, the
// answers of `isValid`, unusable rectangles and points, degenerate polygons, and the edge-flag
// functions.
#include "TestMain.h"

#include "graphics/GeometryChangeState.h"

#include <QTransform>

#include <cmath>
#include <limits>

namespace {

// NaN is unequal even to itself, which is why rows that use it are compared through sameRect and
// not with a plain ==.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A QPolygonF made from a QRectF is closed: it holds five points, with the first corner repeated
// at the end. The open and the repeated-corner rows further down depart from this shape on
// purpose.
QPolygonF square(double size = 100)
{
    return QPolygonF(QRectF(0, 0, size, size));
}

// The tolerance is absolute because the compared points went through a rotation, which may change
// their last bits; a relative one would be too strict for coordinates near 0.
bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// There is no tolerance here, so it can also prove that a call left a rectangle untouched. Equal
// infinities pass through ==, NaN through the second half of the test.
bool sameRect(const QRectF &a, const QRectF &b)
{
    // NaN rectangles count as equal when both carry the same values, bit for bit.
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width()) &&
           same(a.height(), b.height());
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data. Column names and
// types there must match the QFETCH lines of the test; a mismatch shows up at run time, not when
// compiling.
class TestGeometryChangeState : public QObject
{
    Q_OBJECT

private slots:
    void apply_data();
    void apply();
    void boundsOfATurnedSheet_data();
    void boundsOfATurnedSheet();
    void pointOfEdges_data();
    void pointOfEdges();
    void handleOrder_data();
    void handleOrder();
    void scaleRect_data();
    void scaleRect();
};

// Kind 1 resizes freely, 2 proportionally, 3 moves, and 4 and 5 change nothing. Edge flags add up
// from 1 left, 2 top, 4 right and 8 bottom, with 16 for the centre. For a resize the point is the
// new place of the handle; for a move it is a displacement.
void TestGeometryChangeState::apply_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPolygonF>("cover");
    QTest::addColumn<QPolygonF>("bounds");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QRectF>("after");
    // The result is a sum of bits: 1 width held at its minimum, 2 height held, 4 stopped by the
    // bounds, 8 stopped by the cover, 16 nothing applied. So 3 means both minimums and 12 both
    // polygons.
    QTest::addColumn<int>("result");

    const QPolygonF none;
    const QRectF r4020(0, 0, 40, 20);
    // The right edge stays at 50. The point would leave a width of 50 - 45 = 5, so the left edge
    // goes to 50 - 10 = 40.
    QTest::newRow("left edge stops at the minimum width")
        << 1 << 1 << QRectF(0, 0, 50, 30) << QPointF(45, 0) << none << none << 10.0 << QRectF(40, 0, 10, 30)
        << 1;
    QTest::newRow("bottom-right across the top-left corner")
        << 1 << 12 << r4020 << QPointF(-100, -100) << none << none << 10.0 << QRectF(0, 0, 10, 10) << 3;
    // 18 is 16 + 2. No left or right flag is set, so the point's x of 7 has no effect.
    QTest::newRow("top middle moves the top edge only")
        << 1 << 18 << r4020 << QPointF(7, -5) << none << none << 10.0 << QRectF(0, -5, 40, 25) << 0;
    QTest::newRow("right middle moves the right edge only")
        << 1 << 20 << r4020 << QPointF(55, 90) << none << none << 10.0 << QRectF(0, 0, 55, 20) << 0;
    // The minimum is measured from the fixed corner (40, 20): the point would leave 2 × 1, so the
    // top-left corner goes to (40 - 10, 20 - 10).
    QTest::newRow("top-left held at both minimums")
        << 1 << 3 << r4020 << QPointF(38, 19) << none << none << 10.0 << QRectF(30, 10, 10, 10) << 3;
    QTest::newRow("proportional: twice the size")
        << 2 << 12 << r4020 << QPointF(80, 40) << none << none << 10.0 << QRectF(0, 0, 80, 40) << 0;
    QTest::newRow("proportional: half the size")
        << 2 << 12 << r4020 << QPointF(20, 10) << none << none << 10.0 << QRectF(0, 0, 20, 10) << 0;
    // The factor is the projection of the point on the diagonal (40, 20): (90·40 + 20·20) / (40² +
    // 20²) = 4000 / 2000 = 2. The width alone would give 2.25, the height alone 1.
    QTest::newRow("proportional: off the diagonal, the perpendicular's foot")
        << 2 << 12 << r4020 << QPointF(90, 20) << none << none << 10.0 << QRectF(0, 0, 80, 40) << 0;
    // The projection is -300 / 2000 = -0.15. Raising the width to 10 gives 10 × 5, still too low,
    // so the height raises it again to 20 × 10. The ratio of 2:1 survives and both bits are set.
    QTest::newRow("proportional: beyond the fixed corner, raised twice")
        << 2 << 12 << r4020 << QPointF(-5, -5) << none << none << 10.0 << QRectF(0, 0, 20, 10) << 3;
    // The fixed point is (20, 20). The handle lies 20 above it and the point 40, so the factor is
    // 2. The width grows evenly to both sides, which puts x at 20 - 40 = -20.
    QTest::newRow("proportional: top middle keeps the bottom middle")
        << 2 << 18 << r4020 << QPointF(20, -20) << none << none << 10.0 << QRectF(-20, -20, 80, 40) << 0;
    QTest::newRow("proportional: top-left keeps the bottom-right")
        << 2 << 3 << r4020 << QPointF(-40, -20) << none << none << 10.0 << QRectF(-40, -20, 80, 40) << 0;
    // Flag 16 alone names no edge, so there is no opposite point to scale about.
    QTest::newRow("proportional: no handle")
        << 2 << 16 << r4020 << QPointF(80, 40) << none << none << 10.0 << r4020 << 16;
    // A point of (0, 0) means nothing to do, also for a resize, where it would otherwise be a real
    // place: the free resize would shrink to 10 × 10 with result 3.
    for (int kind : {1, 2, 3})
        QTest::addRow("kind %d: the point (0, 0)", kind)
            << kind << 12 << r4020 << QPointF(0, 0) << none << square() << 10.0 << r4020 << 16;
    // The bounds hold the centre, not the edges. It heads from (80, 50) to (110, 50) and stops at
    // x = 100, so the rectangle starts at 90 and half of it hangs over.
    QTest::newRow("move: centre stops on the sheet's edge")
        << 3 << 16 << QRectF(70, 40, 20, 20) << QPointF(30, 0) << none << square() << 10.0
        << QRectF(90, 40, 20, 20) << 4;
    QTest::newRow("move: no bounds, never pulled back")
        << 3 << 16 << QRectF(70, 40, 20, 20) << QPointF(300, 0) << none << none << 10.0
        << QRectF(370, 40, 20, 20) << 0;
    // The cover works the other way round: the rectangle has to go on covering the polygon. At x =
    // -30 - 50 = -80 its right edge would be at 80, short of 100, so 20 are given back.
    QTest::newRow("move: photo's right edge meets the frame's")
        << 3 << 16 << QRectF(-30, 0, 160, 100) << QPointF(-50, 0) << square() << none << 10.0
        << QRectF(-60, 0, 160, 100) << 8;
    // The axes are corrected separately. x keeps its full step, -30 + 5 = -25, while y would reach
    // 20 and goes back to 0.
    QTest::newRow("move: photo's top edge meets the frame's")
        << 3 << 16 << QRectF(-30, -20, 160, 130) << QPointF(5, 40) << square() << none << 10.0
        << QRectF(-25, 0, 160, 130) << 8;
    QTest::newRow("move: photo within its spare room")
        << 3 << 16 << QRectF(-30, 0, 160, 100) << QPointF(20, 0) << square() << none << 10.0
        << QRectF(-10, 0, 160, 100) << 0;
    // The cover lets through -30 of the -50, which puts the centre at x = 20, outside the bounds
    // that begin at 45. Both bits are reported, but the position is the cover's.
    QTest::newRow("move: both rules, the cover's displacement stands")
        << 3 << 16 << QRectF(-30, 0, 160, 100) << QPointF(-50, 0) << square()
        << QPolygonF(QRectF(45, 0, 10, 100)) << 10.0 << QRectF(-60, 0, 160, 100) << 12;
    for (int kind : {4, 5})
        QTest::addRow("kind %d changes nothing", kind)
            << kind << 12 << r4020 << QPointF(3, 4) << none << square() << 10.0 << r4020 << 0;

    // Unusable input: nothing to do, the rectangle stays as it was.
    for (int kind : {1, 2, 3}) {
        QTest::addRow("kind %d: 0 × 0 rectangle", kind)
            << kind << 12 << QRectF(5, 5, 0, 0) << QPointF(30, 30) << none << square() << 10.0
            << QRectF(5, 5, 0, 0) << 16;
        QTest::addRow("kind %d: no width", kind) << kind << 12 << QRectF(5, 5, 0, 20) << QPointF(30, 30)
                                                 << none << none << 10.0 << QRectF(5, 5, 0, 20) << 16;
        QTest::addRow("kind %d: negative height", kind)
            << kind << 12 << QRectF(5, 5, 20, -4) << QPointF(30, 30) << none << none << 10.0
            << QRectF(5, 5, 20, -4) << 16;
        // NaN slips past a test such as width <= 0, because ordering comparisons with it are
        // false, so it takes a check for finite values.
        QTest::addRow("kind %d: NaN rectangle", kind)
            << kind << 12 << QRectF(notANumber, 0, 40, 20) << QPointF(30, 30) << none << none << 10.0
            << QRectF(notANumber, 0, 40, 20) << 16;
        QTest::addRow("kind %d: infinite width", kind)
            << kind << 12 << QRectF(0, 0, infinity, 20) << QPointF(30, 30) << none << none << 10.0
            << QRectF(0, 0, infinity, 20) << 16;
        QTest::addRow("kind %d: NaN point", kind)
            << kind << 12 << r4020 << QPointF(notANumber, 3) << none << square() << 10.0 << r4020 << 16;
        QTest::addRow("kind %d: infinite point", kind)
            << kind << 12 << r4020 << QPointF(3, -infinity) << none << square() << 10.0 << r4020 << 16;
    }
    // Both inputs are finite, but 1e308 + 1.7e308 exceeds the largest double, about 1.8e308.
    // Checking the input alone would not catch this.
    QTest::newRow("move: a result beyond the doubles")
        << 3 << 16 << QRectF(1e308, 0, 10, 10) << QPointF(1.7e308, 0) << none << none << 10.0
        << QRectF(1e308, 0, 10, 10) << 16;
    // The factor would be about 1e600, and the squared side of 1e-300 underflows to 0. The minimum
    // of 0 keeps the size rule out of this row.
    QTest::newRow("proportional: a factor beyond the doubles")
        << 2 << 12 << QRectF(0, 0, 1e-300, 1e-300) << QPointF(1e300, 1e300) << none << none << 0.0
        << QRectF(0, 0, 1e-300, 1e-300) << 16;

    // Degenerate polygons: no crash, no endless walk.
    QTest::newRow("bounds of one point: no bounds")
        << 3 << 16 << QRectF(70, 40, 20, 20) << QPointF(300, 0) << none << QPolygonF({QPointF(50, 50)})
        << 10.0 << QRectF(370, 40, 20, 20) << 0;
    QTest::newRow("bounds of two points: no bounds")
        << 3 << 16 << QRectF(70, 40, 20, 20) << QPointF(300, 0) << none
        << QPolygonF({QPointF(0, 0), QPointF(100, 100)}) << 10.0 << QRectF(370, 40, 20, 20) << 0;
    QTest::newRow("cover of one point: no cover")
        << 3 << 16 << QRectF(-30, 0, 160, 100) << QPointF(-50, 0) << QPolygonF({QPointF(50, 50)}) << none
        << 10.0 << QRectF(-80, 0, 160, 100) << 0;
    // Two points still span 100 × 100, so the correction is the same as for the full square: -80
    // goes back to -60.
    QTest::newRow("cover of two points: their bounding rectangle")
        << 3 << 16 << QRectF(-30, 0, 160, 100) << QPointF(-50, 0)
        << QPolygonF({QPointF(0, 0), QPointF(100, 100)}) << none << 10.0 << QRectF(-60, 0, 160, 100) << 8;
    // A sheet's four corners without the first repeated: leaving through the closing edge stops
    // on it like on any other.
    const QPolygonF open({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)});
    // The centre heads from (20, 50) to (-20, 50) through the edge from (0, 100) back to (0, 0),
    // which the list does not spell out. Without that edge the rectangle would end at x = -30.
    QTest::newRow("open bounds: out through the closing edge")
        << 3 << 16 << QRectF(10, 40, 20, 20) << QPointF(-40, 0) << none << open << 10.0
        << QRectF(-10, 40, 20, 20) << 4;

    // Minimum sizes of 0 and of 0.01 (the red-eye marking).
    QTest::newRow("minimum 0: proportional beyond the fixed corner")
        << 2 << 12 << r4020 << QPointF(-5, -5) << none << none << 0.0 << QRectF(0, 0, 0, 0) << 0;
    QTest::newRow("minimum 0: free resize across the left edge")
        << 1 << 4 << r4020 << QPointF(-5, 7) << none << none << 0.0 << QRectF(0, 0, 0, 20) << 1;
    // A width of 0.01 would mean a height of 0.005, so the height raises the size again, to 0.02 ×
    // 0.01.
    QTest::newRow("minimum 0.01: proportional beyond the fixed corner")
        << 2 << 12 << r4020 << QPointF(-5, -5) << none << none << 0.01 << QRectF(0, 0, 0.02, 0.01) << 3;
    QTest::newRow("minimum 0.01: free resize to a sliver")
        << 1 << 8 << r4020 << QPointF(0, 0.004) << none << none << 0.01 << QRectF(0, 0, 40, 0.01) << 2;
}

// The question comes before the change: isValid has to agree with the result of the later apply,
// and it must leave the state alone, or apply would start from other input than the row gives.
void TestGeometryChangeState::apply()
{
    QFETCH(int, kind);
    QFETCH(int, flags);
    QFETCH(QRectF, rect);
    QFETCH(QPointF, point);
    QFETCH(QPolygonF, cover);
    QFETCH(QPolygonF, bounds);
    QFETCH(double, minimum);
    QFETCH(QRectF, after);
    QFETCH(int, result);

    GeometryLimits limits;
    limits.coverPolygon = cover;
    limits.boundsPolygon = bounds;
    limits.minimumWidth = minimum;
    limits.minimumHeight = minimum;
    GeometryChangeState state(rect, limits);

    // Asking changes nothing, and answers whether the point applies unchanged.
    QCOMPARE(state.isValid(kind, flags, point), result == 0);
    QVERIFY(sameRect(state.rect, rect));
    QCOMPARE(state.limits.coverPolygon, cover);
    QCOMPARE(state.limits.boundsPolygon, bounds);
    QCOMPARE(state.limits.minimumWidth, minimum);
    QCOMPARE(state.limits.minimumHeight, minimum);

    QCOMPARE(state.apply(kind, flags, point), result);
    // The exact comparison lets the NaN rows through. For the rest QCOMPARE decides: its
    // comparison of QRectF is fuzzy, so a rounding difference passes, and a real one prints both
    // rectangles.
    if (!sameRect(state.rect, after))
        QCOMPARE(state.rect, after);
    // No step makes a rectangle that is not finite out of a finite one.
    if (std::isfinite(rect.x()) && std::isfinite(rect.width()))
        QVERIFY(std::isfinite(state.rect.x()) && std::isfinite(state.rect.width()) &&
                std::isfinite(state.rect.y()) && std::isfinite(state.rect.height()));
}

void TestGeometryChangeState::boundsOfATurnedSheet_data()
{
    // The sheet (0, 0, 100, 100) seen from an item turned by 30°: the bounds are the sheet mapped
    // into the item's coordinates. The expected centres are named on the unturned sheet, where the
    // answer is plain, and turned the same way (feet of perpendiculars turn with the plane).
    QTest::addColumn<QPolygonF>("bounds");
    QTest::addColumn<QTransform>("toItem");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<int>("result");

    // An item turned by 30° sees the sheet turned by -30°. Rows carry this matrix along so that
    // the test maps centre, target and expected point exactly as the bounds were mapped.
    const QTransform turned = QTransform().rotate(-30);
    const QPolygonF sheet = turned.map(square());
    // The way from (80, 50) to (130, 60) crosses the edge x = 100 at y = 54. The expected 60 is
    // the foot from the target, so the centre follows the target along the edge.
    QTest::newRow("across the slanted edge: the foot of the perpendicular")
        << sheet << turned << QPointF(80, 50) << QPointF(130, 60) << QPointF(100, 60) << 4;
    QTest::newRow("foot beyond the edge: its nearer end")
        << sheet << turned << QPointF(90, 90) << QPointF(150, 200) << QPointF(100, 100) << 4;
    QTest::newRow("staying inside is not pulled back")
        << sheet << turned << QPointF(50, 50) << QPointF(99, 1) << QPointF(99, 1) << 0;
    QTest::newRow("outside before the move: the nearest foot")
        << sheet << turned << QPointF(50, -20) << QPointF(50, -30) << QPointF(50, 0) << 4;
    // A U-shaped area, unturned so that the two distances are equal to the bit: a centre in the
    // notch (outside) is as near to both inner arms; the first edge walked wins.
    const QPolygonF u({QPointF(0, 0), QPointF(30, 0), QPointF(30, 80), QPointF(70, 80), QPointF(70, 0),
                       QPointF(100, 0), QPointF(100, 100), QPointF(0, 100), QPointF(0, 0)});
    // The target (50, 30) is 20 away from x = 30 and from x = 70, and the edge at 30 comes earlier
    // in the list.
    QTest::newRow("outside before, a tie: the first edge")
        << u << QTransform() << QPointF(50, 40) << QPointF(50, 30) << QPointF(30, 30) << 4;
    // A repeated corner makes an edge of no length on the way.
    QPolygonF repeated = square();
    repeated.insert(2, QPointF(100, 0));
    // Points 1 and 2 are both (100, 0). Projecting on the edge between them would divide by a
    // squared length of 0 and bring NaN into the search for the nearest foot.
    QTest::newRow("an edge of no length on the way")
        << turned.map(repeated) << turned << QPointF(80, 50) << QPointF(130, 60) << QPointF(100, 60) << 4;
}

void TestGeometryChangeState::boundsOfATurnedSheet()
{
    QFETCH(QPolygonF, bounds);
    QFETCH(QTransform, toItem);
    QFETCH(QPointF, centre);
    QFETCH(QPointF, target);
    QFETCH(QPointF, expected);
    QFETCH(int, result);

    GeometryLimits limits;
    limits.boundsPolygon = bounds;
    const QPointF itemCentre = toItem.map(centre);
    GeometryChangeState state(QRectF(itemCentre - QPointF(5, 5), QSizeF(10, 10)), limits);
    // A move takes a displacement, so the target is passed relative to the centre, both in the
    // item's coordinates.
    QCOMPARE(state.apply(3, 16, toItem.map(target) - itemCentre), result);
    // The message maps the centre back to the unturned sheet, where it can be read against the
    // numbers in the row.
    QVERIFY2(fuzzyEqual(state.rect.center(), toItem.map(expected)),
             qPrintable(QStringLiteral("centre (%1, %2) on the sheet")
                            .arg(toItem.inverted().map(state.rect.center()).x())
                            .arg(toItem.inverted().map(state.rect.center()).y())));
    QCOMPARE(state.rect.size(), QSizeF(10, 10));
}

// The rectangle tested is (10, 20, 40, 10), so its right edge is at 50, its bottom at 30 and its
// centre at (30, 25). Flag 16 gives the centre to an axis without an edge flag; without 16 that
// axis is 0.
void TestGeometryChangeState::pointOfEdges_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QPointF>("point");
    // Not at the origin, so that the point (0, 0) of no flags stands out.
    QTest::newRow("none: the origin") << 0 << QPointF(0, 0);
    QTest::newRow("16: the centre") << 16 << QPointF(30, 25);
    QTest::newRow("17: middle of the left edge") << 17 << QPointF(10, 25);
    QTest::newRow("18: middle of the top edge") << 18 << QPointF(30, 20);
    QTest::newRow("20: middle of the right edge") << 20 << QPointF(50, 25);
    QTest::newRow("24: middle of the bottom edge") << 24 << QPointF(30, 30);
    QTest::newRow("3: top-left") << 3 << QPointF(10, 20);
    QTest::newRow("6: top-right") << 6 << QPointF(50, 20);
    QTest::newRow("12: bottom-right") << 12 << QPointF(50, 30);
    QTest::newRow("9: bottom-left") << 9 << QPointF(10, 30);
    QTest::newRow("1: left edge, y of no flag") << 1 << QPointF(10, 0);
    QTest::newRow("5: left wins over right") << 5 << QPointF(10, 0);
    QTest::newRow("10: top wins over bottom") << 10 << QPointF(0, 20);
}

void TestGeometryChangeState::pointOfEdges()
{
    QFETCH(int, flags);
    QFETCH(QPointF, point);
    // The leading :: is needed because inside the class the slot of the same name hides the free
    // function.
    QCOMPARE(::pointOfEdges(QRectF(10, 20, 40, 10), flags), point);
}

// Following the next column from 3 gives 18, 6, 20, 12, 24, 9, 17 and 3 again, one clockwise
// round. Horizontal swaps 1 and 4, vertical swaps 2 and 8, and opposite does both; 16 is kept.
void TestGeometryChangeState::handleOrder_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("opposite");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::newRow("3 top-left") << 3 << 18 << 12 << 6 << 9;
    QTest::newRow("18 top") << 18 << 6 << 24 << 18 << 24;
    QTest::newRow("6 top-right") << 6 << 20 << 9 << 3 << 12;
    QTest::newRow("20 right") << 20 << 12 << 17 << 17 << 20;
    QTest::newRow("12 bottom-right") << 12 << 24 << 3 << 9 << 6;
    QTest::newRow("24 bottom") << 24 << 9 << 18 << 24 << 18;
    QTest::newRow("9 bottom-left") << 9 << 17 << 6 << 12 << 3;
    QTest::newRow("17 left") << 17 << 3 << 20 << 20 << 17;
    QTest::newRow("16 centre") << 16 << 16 << 16 << 16 << 16;
    // The left flag is looked at first: 1 becomes 4, and the 4 already there is not turned into 1.
    QTest::newRow("5 left and right: no handle, left taken first") << 5 << 5 << 4 << 4 << 5;
    QTest::newRow("0 none") << 0 << 0 << 0 << 0 << 0;
}

void TestGeometryChangeState::handleOrder()
{
    QFETCH(int, flags);
    QFETCH(int, next);
    QFETCH(int, opposite);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QCOMPARE(nextHandleClockwise(flags), next);
    QCOMPARE(oppositeEdges(flags), opposite);
    QCOMPARE(flipHorizontal(flags), horizontal);
    QCOMPARE(flipVertical(flags), vertical);
}

// The rectangle is (10, 20, 40, 20), scaled about the point opposite the flagged handle. For flags
// 3 that is (50, 40), so doubling gives x = 50 - 80 = -30 and y = 40 - 40 = 0.
void TestGeometryChangeState::scaleRect_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRectF>("scaled");
    QTest::newRow("12 keeps the top-left") << 12 << 2.0 << QRectF(10, 20, 80, 40);
    QTest::newRow("3 keeps the bottom-right") << 3 << 2.0 << QRectF(-30, 0, 80, 40);
    QTest::newRow("18 keeps the bottom middle") << 18 << 2.0 << QRectF(-10, 0, 80, 40);
    QTest::newRow("17 keeps the right middle") << 17 << 2.0 << QRectF(-30, 10, 80, 40);
    QTest::newRow("exactly 16 keeps the centre") << 16 << 2.0 << QRectF(-10, 10, 80, 40);
    QTest::newRow("half, about the top-left") << 12 << 0.5 << QRectF(10, 20, 20, 10);
    // The empty rectangle has to lie on the fixed corner, not at the origin or at its old place.
    QTest::newRow("factor 0 at the fixed corner") << 3 << 0.0 << QRectF(50, 40, 0, 0);
}

void TestGeometryChangeState::scaleRect()
{
    QFETCH(int, flags);
    QFETCH(double, factor);
    QFETCH(QRectF, scaled);
    const QRectF rect(10, 20, 40, 20);
    QCOMPARE(::scaleRect(rect, flags, factor), scaled);
    QRectF inPlace = rect;
    scaleRectInPlace(inPlace, flags, factor);
    QCOMPARE(inPlace, scaled);
}

VELMORA_TEST_MAIN(TestGeometryChangeState)
#include "tst_geometrychangestate.moc"
