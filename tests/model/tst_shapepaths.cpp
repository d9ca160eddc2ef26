// Outline shapes and the SVG outline reader: the shape id table, control points fitted to the
// item (without undo steps from painting), the XML form with hostile counts, the library
// outlines with their shared cache, and the path-data grammar against hand-built paths.
#include "LogCapture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/ArrowPath.h"
#include "model/DefaultImageItemStyle.h"
#include "model/EllipsePath.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/RectPath.h"
#include "model/RoundedRectPath.h"
#include "model/Sheet.h"
#include "model/SvgShapePath.h"
#include "util/QExt.h"

#include <QFile>
#include <QFuture>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// A project with one sheet, as small as an item needs to get a size and a style. Setup goes
// through the helpers below, which suspend undo so that tests can count steps from zero.
struct Tree
{
    Tree()
    {
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
    }
    // The item is returned for use only; the tests never delete it. Adding it under suspension
    // keeps it off the undo stack.
    ImageItem *addImage(const QSizeF &size)
    {
        auto *item = new ImageItem;
        item->initialize(QPointF(10, 10), size);
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }
    // Replaces the item's shape without an undo step. A ShapePath pointer fetched earlier should
    // be fetched again after this call.
    void setShape(Item *item, const QString &id)
    {
        project.suspendUndo();
        item->itemStyle()->setShapeId(id);
        project.resumeUndo();
    }
    Project project;
    Sheet *sheet = nullptr;
};

// Polygon points of a path's outline, rounded to micrometres.
QList<QPointF> outlinePoints(const QPainterPath &path)
{
    QList<QPointF> points;
    // A closed outline lists its start again at the end, so the seven corners of an arrow give
    // eight points.
    for (const QPolygonF &polygon : path.toSubpathPolygons())
        for (const QPointF &p : polygon)
            points << QPointF(std::round(p.x() * 1000) / 1000, std::round(p.y() * 1000) / 1000);
    return points;
}

// Distance from p to the segment from a to b, not to the endless line. For p (5, 3) and a segment
// from (0, 0) to (10, 0), t is 50 / 100 = 0.5, the nearest point is (5, 0) and the result is 3.
double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    const double length = QPointF::dotProduct(d, d);
    // Here length is the squared length. It is 0 when both ends coincide, and t = 0 then measures
    // to that point instead of dividing by zero. Clamping keeps the nearest point between the
    // ends: for p (15, 0) and a segment to (10, 0), t becomes 1 and the distance 5.
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Every vertex of either flattened outline lies within `tolerance` of the other outline.
bool samePath(const QPainterPath &a, const QPainterPath &b, double tolerance)
{
    // Two empty paths count as equal, an empty and a filled one do not.
    if (a.isEmpty() != b.isEmpty())
        return false;
    // Flattened at a hundred times the size, so that the flattening's own error stays far below
    // the tolerance.
    const QTransform zoom = QTransform::fromScale(100, 100);
    // The tolerance grows with the zoom, so 0.01 is compared as 1.
    tolerance *= 100;
    // True as soon as one vertex of the first path is too far from the second. Vertices are
    // measured against segments, because the same curve built in two ways is flattened at
    // different points.
    auto far = [tolerance, zoom](const QPainterPath &from, const QPainterPath &to) {
        const QList<QPolygonF> target = to.toSubpathPolygons(zoom);
        for (const QPolygonF &polygon : from.toSubpathPolygons(zoom)) {
            for (const QPointF &p : polygon) {
                // Stays this large when the target has no segment at all, so every vertex then
                // counts as far.
                double best = 1e9;
                for (const QPolygonF &other : target)
                    for (qsizetype k = 0; k + 1 < other.size(); ++k)
                        best = std::min(best, segmentDistance(p, other.at(k), other.at(k + 1)));
                if (best > tolerance)
                    return true;
            }
        }
        return false;
    };
    // Both directions are needed: a path that covers only part of the other would pass one of
    // them.
    return !far(a, b) && !far(b, a);
}

// The hook is a plain function without a context argument, so its counter and filter live at file
// scope. A test must set both before it installs the hook.
int gReads = 0;
QString gReadFilter;
// Compares the end of the name, so the folder of the file does not matter and reads of other files
// are not counted.
void countRead(const QString &file)
{
    if (file.endsWith(gReadFilter))
        ++gReads;
}

} // namespace

class TestShapePaths : public QObject
{
    Q_OBJECT
private slots:
    void shapeIdTable_data();
    void shapeIdTable();
    void roundedRectangleRadius();
    void arrowOutlineAndLimits();
    void paintingFitsWithoutUndoStep();
    void xmlRoundTrip();
    void hostileControlPointCounts_data();
    void hostileControlPointCounts();
    void libraryOutlineFillsItem();
    void libraryFileReadOnce();
    void libraryWithoutResource();
    void libraryFromSeveralThreads();
    void svgPathData_data();
    void svgPathData();
    void svgFiles_data();
    void svgFiles();
};

// Some ids that look like file names have a class of their own; other ids give an SvgShapePath
// that keeps the id. An empty id falls back to the rectangle, which reports "RectPath" as its id.
void TestShapePaths::shapeIdTable_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("backId");
    QTest::addColumn<int>("points");
    QTest::newRow("empty") << QString() << "RectPath"
                           << "RectPath" << 0;
    QTest::newRow("RectPath") << "RectPath"
                              << "RectPath"
                              << "RectPath" << 0;
    QTest::newRow("ellipse") << "basic_00.svg"
                             << "EllipsePath"
                             << "basic_00.svg" << 0;
    QTest::newRow("rounded") << "basic_01.svg"
                             << "RoundedRectPath"
                             << "basic_01.svg" << 1;
    QTest::newRow("arrow") << "various_00.svg"
                           << "ArrowPath"
                           << "various_00.svg" << 1;
    QTest::newRow("library") << "animal_01.svg"
                             << "SvgShapePath"
                             << "animal_01.svg" << 0;
    // Only "RectPath" works both as class name and as id. "EllipsePath" is treated as the name of
    // a library outline, for which the test expects an empty path.
    QTest::newRow("class name is no id") << "EllipsePath"
                                         << "SvgShapePath"
                                         << "EllipsePath" << 0;
}

void TestShapePaths::shapeIdTable()
{
    QFETCH(QString, id);
    QFETCH(QString, className);
    QFETCH(QString, backId);
    QFETCH(int, points);
    // The caller owns the created shape, hence the unique_ptr.
    std::unique_ptr<ShapePath> shape(ShapePath::create(id));
    QVERIFY(shape);
    QCOMPARE(QString::fromLatin1(shape->metaObject()->className()), className);
    QCOMPARE(shape->shapeId(), backId);
    QCOMPARE(shape->controlPoints().size(), points);
    // The cast is valid because the class name was compared above and QCOMPARE leaves the function
    // on a mismatch.
    if (id == QLatin1String("EllipsePath"))
        QVERIFY(static_cast<SvgShapePath *>(shape.get())->svgPath().isEmpty());
}

// The control point's x gives the corner radius and is stored relative to the item's width. The
// radius is limited to half the shorter side.
void TestShapePaths::roundedRectangleRadius()
{
    Tree t;
    ImageItem *item = t.addImage(QSizeF(100, 60));
    t.setShape(item, QStringLiteral("basic_01.svg"));
    ShapePath *shape = item->itemStyle()->shapePath();
    auto rounded = [](const QSizeF &size, double radius) {
        QPainterPath p;
        p.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius, Qt::AbsoluteSize);
        return p;
    };
    QCOMPARE(shape->path(), rounded(QSizeF(100, 60), 5));
    // A drag to x = 80 asks for a radius of 80. Half of the height of 60 allows 30, which is
    // stored as 30 / 100 = 0.3.
    shape->setControlPoint(0, QPointF(80, 0));
    QCOMPARE(shape->path(), rounded(QSizeF(100, 60), 30));
    QCOMPARE(shape->controlPoints(), QList<QPointF>{QPointF(0.3, 0)});
    t.project.suspendUndo();
    item->setSize(QSizeF(100, 20));
    t.project.resumeUndo();
    // At a height of 20 the limit falls to 10, so the point becomes 10 / 100 = 0.1, or 10 in item
    // units.
    QCOMPARE(shape->path(), rounded(QSizeF(100, 20), 10));
    QCOMPARE(shape->controlPoints(), QList<QPointF>{QPointF(0.1, 0)});
    QCOMPARE(shape->absoluteControlPoints(), QList<QPointF>{QPointF(10, 0)});
}

void TestShapePaths::arrowOutlineAndLimits()
{
    Tree t;
    ImageItem *item = t.addImage(QSizeF(100, 60));
    t.setShape(item, QStringLiteral("various_00.svg"));
    ShapePath *shape = item->itemStyle()->shapePath();
    // Without any drag the head starts at half the width, x = 50, and the shaft runs from y = 18
    // to y = 42, that is 0.3 of the height from either edge.
    QCOMPARE(outlinePoints(shape->path()),
             (QList<QPointF>{{0, 18}, {50, 18}, {50, 0}, {100, 30}, {50, 60}, {50, 42}, {0, 42}, {0, 18}}));
    // The point's y may not pass the middle of the item: 50 of 60 is cut to 30, stored as 0.5. The
    // x of 50 is within range and stays 0.5.
    shape->setControlPoint(0, QPointF(50, 50));
    shape->path();
    QCOMPARE(shape->controlPoints().first(), QPointF(0.5, 0.5));
    // An x of 150 lies beyond the item and is cut to the full width, stored as 1. The y of 18 / 60
    // = 0.3 is kept.
    shape->setControlPoint(0, QPointF(150, 18));
    shape->path();
    QCOMPARE(shape->controlPoints().first(), QPointF(1, 0.3));
}

void TestShapePaths::paintingFitsWithoutUndoStep()
{
    // A resize followed by a paint must leave the resize undoable as the last step.
    Tree t;
    ImageItem *item = t.addImage(QSizeF(100, 60));
    t.setShape(item, QStringLiteral("basic_01.svg"));
    ShapePath *shape = item->itemStyle()->shapePath();
    // Calling path() stands in for a paint. The count of 1 after the drag shows that this first
    // call left no step.
    shape->path();
    shape->setControlPoint(0, QPointF(30, 0)); // the user's drag is a step of its own
    QCOMPARE(t.project.undoStack()->count(), 1);
    // Leaves the dragged radius in place but empties the stack, so the resize is the only step
    // counted below.
    t.project.undoStack()->clear();
    item->setSize(QSizeF(100, 20));
    const int steps = t.project.undoStack()->count();
    QCOMPARE(steps, 1);
    // The drag stored 0.3, but a height of 20 allows a radius of only 10, so the point has to
    // become 0.1. That correction must reach the shape without a step of its own, or the user's
    // next undo would take back the correction instead of the resize.
    shape->path();
    QCOMPARE(t.project.undoStack()->count(), steps);
    QCOMPARE(shape->controlPoints().first(), QPointF(0.1, 0));
    t.project.undoStack()->undo();
    QCOMPARE(item->size(), QSizeF(100, 60));
    shape->path();
    // Pushing any command after an undo discards what could be redone. A paint that recorded its
    // fitting would therefore make the redo disappear.
    QVERIFY(t.project.undoStack()->canRedo());
}

// The points are written as a count plus one numbered attribute each, starting at 0, and must read
// back unchanged.
void TestShapePaths::xmlRoundTrip()
{
    RectPath written;
    written.setControlPoints({QPointF(0.1, 0.2), QPointF(0.5, 0.25), QPointF(1, 0)});
    QDomDocument document =
        velmora::test::writtenDocument(&written, Storable::File, QStringLiteral("RectPath"));
    const QDomElement element = document.documentElement();
    QCOMPARE(element.attribute(QStringLiteral("controlPointCount")), QStringLiteral("3"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(element.hasAttribute(QStringLiteral("controlPoint%1").arg(i)));
    RectPath read;
    read.initFromNode(element, Storable::File);
    QCOMPARE(read.controlPoints(), written.controlPoints());

    SvgShapePath library(QStringLiteral("animal_01.svg"));
    const QDomDocument svgDocument =
        velmora::test::writtenDocument(&library, Storable::File, QStringLiteral("SvgShapePath"));
    const QDomElement svg = svgDocument.documentElement();
    // The class name does not tell which library outline is meant, so the id is stored too. The
    // reading side starts from a shape without an id and must take it from the element.
    QCOMPARE(svg.attribute(QStringLiteral("shapeId")), QStringLiteral("animal_01.svg"));
    SvgShapePath back;
    back.initFromNode(svg, Storable::File);
    QCOMPARE(back.shapeId(), QStringLiteral("animal_01.svg"));

    // Shapes stored without their point are drawn as the rectangle.
    for (const char *name : {"ArrowPath", "RoundedRectPath"}) {
        Tree t;
        ImageItem *item = t.addImage(QSizeF(100, 60));
        QDomElement empty = document.createElement(QString::fromLatin1(name));
        // A count of 0 leaves the shape without the point its outline is worked out from.
        empty.setAttribute(QStringLiteral("controlPointCount"), QStringLiteral("0"));
        auto *shape = dynamic_cast<ShapePath *>(Storable::createFromClassName(QString::fromLatin1(name)));
        QVERIFY(shape);
        shape->initFromNode(empty, Storable::File);
        t.project.suspendUndo();
        // The size comes from the item, so the shape has to be placed in the item's style before
        // its path can be compared with a 100 x 60 rectangle.
        item->itemStyle()->setShapePath(shape);
        t.project.resumeUndo();
        QPainterPath rect;
        rect.addRect(0, 0, 100, 60);
        QCOMPARE(shape->path(), rect);
    }
}

// The count comes from the file and may not be taken at its word. The element always carries
// controlPoint0, whatever the count says.
void TestShapePaths::hostileControlPointCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("point0");
    QTest::addColumn<int>("expected");
    // A billion announced points must end as two, without room being made for the number given.
    QTest::newRow("billion") << "1000000000"
                             << "QPointF(0.5, 0.5)" << 2;
    // A count that is negative or not a number yields no points, even though a valid controlPoint0
    // is there.
    QTest::newRow("negative") << "-1"
                              << "QPointF(0.5, 0.5)" << 0;
    QTest::newRow("text") << "abc"
                          << "QPointF(0.5, 0.5)" << 0;
    // The point still counts, but its coordinates must come out finite, since a NaN would spread
    // through everything calculated from them.
    QTest::newRow("nan point") << "1"
                               << "QPointF(nan, 0)" << 1;
}

void TestShapePaths::hostileControlPointCounts()
{
    QFETCH(QString, count);
    QFETCH(QString, point0);
    QFETCH(int, expected);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ArrowPath"));
    element.setAttribute(QStringLiteral("controlPointCount"), count);
    element.setAttribute(QStringLiteral("controlPoint0"), point0);
    ArrowPath shape;
    shape.initFromNode(element, Storable::File);
    QCOMPARE(shape.controlPoints().size(), expected);
    for (const QPointF &p : shape.controlPoints())
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
}

// The outline is stretched separately in width and height, so its bounds match the 80 x 40 item
// whatever its own proportions are. The small margin allows for rounding in the scaling.
void TestShapePaths::libraryOutlineFillsItem()
{
    Tree t;
    ImageItem *item = t.addImage(QSizeF(80, 40));
    t.setShape(item, QStringLiteral("animal_01.svg"));
    const QRectF bounds = item->itemStyle()->outlinePath().boundingRect();
    QVERIFY(std::abs(bounds.left()) < 1e-6 && std::abs(bounds.top()) < 1e-6);
    QVERIFY(std::abs(bounds.width() - 80) < 1e-6 && std::abs(bounds.height() - 40) < 1e-6);
}

// 500 items in seven widths, 20 to 26, share one outline. One read in all means that the cache is
// kept per id and not per item or size.
void TestShapePaths::libraryFileReadOnce()
{
    gReads = 0;
    // No other test here uses this id. An outline loaded earlier would already be cached, and the
    // count would stay at 0.
    gReadFilter = QStringLiteral("fruit_05.svg");
    SvgShapePath::setFileReadHookForTesting(&countRead);
    Tree t;
    for (int i = 0; i < 500; ++i) {
        ImageItem *item = t.addImage(QSizeF(20 + i % 7, 30));
        t.setShape(item, QStringLiteral("fruit_05.svg"));
        QVERIFY(!item->itemStyle()->outlinePath().isEmpty());
    }
    // The hook is removed before the comparison, because a failing QCOMPARE returns at once and
    // would leave it installed for later tests.
    SvgShapePath::setFileReadHookForTesting(nullptr);
    QCOMPARE(gReads, 1);
}

// An unknown id is no error for the caller: the path is empty, both directly and through an item,
// and a message is logged.
void TestShapePaths::libraryWithoutResource()
{
    // The capture begins before the first load, so a message written only on that load is still
    // seen.
    LogCapture log;
    SvgShapePath shape(QStringLiteral("nothing_99.svg"));
    QVERIFY(shape.svgPath().isEmpty());
    Tree t;
    ImageItem *item = t.addImage(QSizeF(20, 30));
    t.setShape(item, QStringLiteral("nothing_99.svg"));
    QVERIFY(item->itemStyle()->outlinePath().isEmpty());
    QVERIFY(log.contains(QStringLiteral("do not have path")));
}

// Four runs and the test's own thread ask for the same outlines at the same time. The other tests
// do not use these ids, so the first load itself takes place under competition.
void TestShapePaths::libraryFromSeveralThreads()
{
    const QStringList ids{QStringLiteral("love_01.svg"), QStringLiteral("puzzle_01.svg"),
                          QStringLiteral("nature_02.svg"), QStringLiteral("numbers_03.svg")};
    QList<QFuture<QList<QPainterPath>>> runs;
    // Each run gets its own copy of the id list, and the loop below starts loading without waiting
    // for them.
    for (int r = 0; r < 4; ++r)
        runs << QtConcurrent::run([ids]() {
            QList<QPainterPath> paths;
            for (const QString &id : ids)
                paths << SvgShapePath(id).svgPath();
            return paths;
        });
    QList<QPainterPath> expected;
    for (const QString &id : ids)
        expected << SvgShapePath(id).svgPath();
    // result() waits for the run to finish, so all of them have ended when the function returns.
    for (auto &run : runs) {
        const QList<QPainterPath> paths = run.result();
        QCOMPARE(paths, expected);
    }
    // Empty paths would also compare equal, so the outlines must be shown to have content.
    for (const QPainterPath &p : expected)
        QVERIFY(!p.isEmpty());
}

// The complete column tells whether all the data was read. Where it is false, the path keeps what
// came before the faulty part.
void TestShapePaths::svgPathData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QPainterPath>("expected");
    QTest::addColumn<bool>("complete");
    auto path = [](auto build) {
        QPainterPath p;
        build(p);
        return p;
    };
    QTest::newRow("lines absolute") << "M 10 10 L 20 10 H 30 V 40 Z" << path([](QPainterPath &p) {
        p.moveTo(10, 10);
        p.lineTo(20, 10);
        p.lineTo(30, 10);
        p.lineTo(30, 40);
        p.closeSubpath();
    }) << true;
    // Further pairs after a moveto are lines, relative ones after a small m: (10, 10) plus (10, 0)
    // gives (20, 10).
    QTest::newRow("lines relative, implicit") << "m10,10 10,0 h10 v30 z" << path([](QPainterPath &p) {
        p.moveTo(10, 10);
        p.lineTo(20, 10);
        p.lineTo(30, 10);
        p.lineTo(30, 40);
        p.closeSubpath();
    }) << true;
    QTest::newRow("compact numbers") << "M10-5.5.5L1e2 0" << path([](QPainterPath &p) {
        p.moveTo(10, -5.5);
        p.lineTo(10.5, -5.5); // ".5" is an implicit line x ...
    }) << false;
    // A smooth curve mirrors the last control point at the current point: (20, 10) at (20, 20)
    // gives (20, 30). In the relative part (50, 50) at (50, 40) gives (50, 30).
    QTest::newRow("cubic and smooth")
        << "M0 0C10 0 20 10 20 20S30 40 40 40c0 10 10 10 10 0s10-10 10 0" << path([](QPainterPath &p) {
               p.moveTo(0, 0);
               p.cubicTo(10, 0, 20, 10, 20, 20);
               p.cubicTo(20, 30, 30, 40, 40, 40);
               p.cubicTo(40, 50, 50, 50, 50, 40);
               p.cubicTo(50, 30, 60, 30, 60, 40);
           })
        << true;
    // Each mirrored control point comes from the curve before it: (10, 10) at (20, 0) gives (30,
    // -10), and (50, 10) at (60, 0) gives (70, -10).
    QTest::newRow("quadratic and smooth")
        << "M0 0Q10 10 20 0T40 0q10 10 20 0t20 0" << path([](QPainterPath &p) {
               p.moveTo(0, 0);
               p.quadTo(10, 10, 20, 0);
               p.quadTo(30, -10, 40, 0);
               p.quadTo(50, 10, 60, 0);
               p.quadTo(70, -10, 80, 0);
           })
        << true;
    QTest::newRow("truncated") << "M 10 10 L" << path([](QPainterPath &p) { p.moveTo(10, 10); }) << false;
    // The number is beyond the range of a double, so even the move is refused and the path stays
    // empty.
    QTest::newRow("overflow") << "M1e999 0" << QPainterPath() << false;
    QTest::newRow("nan") << "M nan 0 L 1 1" << QPainterPath() << false;
    // The start is a finite number, but its square is about 4e460 and no double can hold it. A
    // straight line to the arc's end is expected, and the data still counts as complete.
    QTest::newRow("an arc from far beyond the page: its chord")
        << "M-2e230 0A5 5 0 0 1 70 0" << path([](QPainterPath &p) {
               p.moveTo(-2e230, 0);
               p.lineTo(70, 0);
           })
        << true;
    QTest::newRow("first moveto repeats as lines") << "M0 0 10 0 10 10" << path([](QPainterPath &p) {
        p.moveTo(0, 0);
        p.lineTo(10, 0);
        p.lineTo(10, 10);
    }) << true;
}

void TestShapePaths::svgPathData()
{
    QFETCH(QString, data);
    QFETCH(QPainterPath, expected);
    QFETCH(bool, complete);
    // Starts as the opposite of the expected value, so a reader that never sets the flag fails the
    // test.
    bool done = !complete;
    const QPainterPath read = qExt::pathFromSvgPathData(data, &done);
    if (QTest::currentDataTag() == QLatin1String("compact numbers")) {
        // "M10-5.5.5L1e2 0": 10, -5.5, then .5 starts an implicit line needing two numbers; the
        // "L" ends it, so the data is cut there and only the move is kept.
        QVERIFY(!done);
        QCOMPARE(read.elementCount(), 1);
        QCOMPARE(read.currentPosition(), QPointF(10, -5.5));
        bool fine = false;
        const QPainterPath full = qExt::pathFromSvgPathData(QStringLiteral("M10-5.5.5.5L1e2 0"), &fine);
        QVERIFY(fine);
        QPainterPath built;
        built.moveTo(10, -5.5);
        built.lineTo(0.5, 0.5);
        built.lineTo(100, 0);
        QCOMPARE(full, built);
        return;
    }
    QCOMPARE(done, complete);
    QCOMPARE(read, expected);
}

void TestShapePaths::svgFiles_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QPainterPath>("expected");
    QTest::addColumn<QString>("log");
    // Puts the outline inside a group, so the reader has to find it below the top level.
    auto wrap = [](const QString &body) {
        return QStringLiteral("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "viewBox=\"0 0 500 500\"><g>%1</g></svg>")
            .arg(body);
    };
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(100, 0);
    triangle.lineTo(50, 80);
    triangle.closeSubpath();
    QPainterPath open;
    open.moveTo(0, 0);
    open.lineTo(100, 0);
    open.lineTo(50, 80);
    // The outline is moved so that its bounds start at the origin: with (10, 20) taken off, (110,
    // 20) becomes (100, 0) and (60, 100) becomes (50, 80).
    QTest::newRow("polygon, moved to origin")
        << wrap("<polygon points=\"10,20 110,20 60,100\"/>") << triangle << QString();
    QTest::newRow("polyline") << wrap("<polyline points=\"10 20, 110 20, 60 100\"/>") << open << QString();
    // Only the first outline in the file is used; the polygon after it is ignored.
    QTest::newRow("two outlines, first taken")
        << wrap("<path d=\"M10 20 110 20 60 100z\"/><polygon points=\"0,0 5,0 5,5\"/>") << triangle
        << QString();
    // A half circle of radius 50 from (0, 50) over the top to (100, 50), then closed.
    QPainterPath arc;
    arc.moveTo(0, 50);
    // 200 chords replace the half circle. At radius 50 a chord strays from the arc by at most
    // about 0.0015, well within the 0.01 allowed when the paths are compared.
    for (int i = 1; i <= 200; ++i) {
        const double t = M_PI * i / 200;
        arc.lineTo(50 - 50 * std::cos(t), 50 - 50 * std::sin(t));
    }
    arc.closeSubpath();
    QTest::newRow("arc absolute") << wrap("<path d=\"M 0 50 A 50 50 0 0 1 100 50 Z\"/>") << arc << QString();
    // Arc flags are single digits and need no separator: "01100 0" reads as flags 0 and 1, then
    // the end point (100, 0).
    QTest::newRow("arc relative, compact flags")
        << wrap("<path d=\"m0 50a50 50 0 01100 0z\"/>") << arc << QString();
    QPainterPath rotated;
    rotated.moveTo(0, 0);
    for (int i = 1; i <= 200; ++i) {
        // Ellipse rx 40, ry 20 turned 90 degrees: from (0, 0) to (0, 80) through x = 20.
        const double t = M_PI * i / 200;
        rotated.lineTo(20 * std::sin(t), 40 - 40 * std::cos(t));
    }
    rotated.closeSubpath();
    // The distance of 80 is exactly twice the longer radius, so the arc is half the ellipse and
    // the radii need no enlarging.
    QTest::newRow("arc rotated") << wrap("<path d=\"M 0 0 A 40 20 90 0 1 0 80 Z\"/>") << rotated << QString();
    // A text in the last column marks a row that must fail: the path is empty and the message is
    // logged.
    QTest::newRow("empty file") << QString() << QPainterPath() << "can not load svg file";
    QTest::newRow("no outline") << wrap("<rect width=\"5\" height=\"5\"/>") << QPainterPath()
                                << "empty polygon in svg! filename:";
    QTest::newRow("unparsable data") << wrap("<path d=\"Q\"/>") << QPainterPath()
                                     << "can create path from svg! filename:";
    // The path data alone would still give the move to (10, 10). From a file, incomplete data
    // gives no outline at all.
    QTest::newRow("truncated data") << wrap("<path d=\"M 10 10 L\"/>") << QPainterPath()
                                    << "can create path from svg! filename:";
}

void TestShapePaths::svgFiles()
{
    QFETCH(QString, content);
    QFETCH(QPainterPath, expected);
    QFETCH(QString, log);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shape.svg"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content.toUtf8());
    // Closing writes the buffered bytes to disk before the reader opens the same file by name.
    out.close();
    LogCapture capture;
    const QPainterPath read = qExt::singlePathFromSvg(file);
    if (!log.isEmpty()) {
        QVERIFY(read.isEmpty());
        QVERIFY(capture.contains(QStringLiteral("qExt::singlePathFromSvg(): ") + log));
        return;
    }
    // Compared by distance and not element by element, because the expected arcs are made of
    // chords while the reader may use curves. The element count is printed to help with a failure.
    QVERIFY2(samePath(read, expected, 0.01), qPrintable(QString::number(read.elementCount())));
    // samePath() tolerates small shifts, so the position at the origin is checked separately.
    QCOMPARE(read.boundingRect().topLeft(), QPointF(0, 0));
}

VELMORA_TEST_MAIN(TestShapePaths)
#include "tst_shapepaths.moc"
