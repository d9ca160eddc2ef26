// Line graphics: the stroke grid read back from the cached outline, dashes, line ends, opacity,
// what rebuilds the outline, the line-type cache, and hostile counts and thicknesses.
#include "LogCapture.h"
#include "PosterTree.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "graphics/LineItemGraphics.h"
#include "model/LineItem.h"
#include "util/QExt.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace velmora::test;

namespace {

// Puts lines on a poster sheet in an editor scene and makes their cached outline readable.
// Painting is what fills the cache, so tests go through drawn() instead of asking the graphics
// right away.
struct LineTree : PosterTree
{
    LineTree() : scene(GraphicsScene::EditorContext) {}
    LineItem *addLine(const QRectF &rect = QRectF(0, 0, 50, 20))
    {
        LineItem *line = add<LineItem>(rect);
        project.suspendUndo();
        // Flat caps add nothing beyond the ends of a stroke, and a thickness of 1 keeps the
        // expected edges easy to work out.
        line->setCapStyle(Qt::FlatCap);
        line->setLineHeight(1);
        project.resumeUndo();
        // The sheet's graphics go into the scene once, with the first line; lines added later
        // reach the scene through the same sheet.
        if (!shown) {
            scene.addItem(sheet->graphics(&scene));
            shown = true;
        }
        return line;
    }
    template <class F> void direct(F change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    LineItemGraphics *graphicsOf(LineItem *line)
    {
        return dynamic_cast<LineItemGraphics *>(line->graphics(&scene));
    }
    // Paints the graphics once and returns the outline in item units.
    QPainterPath drawn(LineItem *line, QImage *into = nullptr)
    {
        // The painter works at two pixels per unit, so 200 × 100 pixels show 100 × 50 units. The
        // cached outline is in tenths of a unit: a stroke that starts at 5 there comes back as
        // 0.5.
        LineItemGraphics *graphics = graphicsOf(line);
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        graphics->paint(&painter, nullptr, nullptr);
        painter.end();
        if (into)
            *into = image;
        return QTransform::fromScale(0.1, 0.1).map(graphics->cachedPath());
    }

    GraphicsScene scene;
    bool shown = false;
};

// The separate strokes of an outline, left to right, top to bottom.
QList<QRectF> pieces(const QPainterPath &path)
{
    // Every closed or open part of the outline becomes one rectangle. Rows are told apart by their
    // vertical centres, for example 8.75 and 20.25, and strokes with the same centre are ordered
    // by their left edges, so the list can be compared by index.
    QList<QRectF> result;
    for (const QPolygonF &polygon : path.toSubpathPolygons())
        result.append(polygon.boundingRect());
    std::sort(result.begin(), result.end(), [](const QRectF &a, const QRectF &b) {
        return qFuzzyCompare(a.center().y(), b.center().y()) ? a.left() < b.left()
                                                             : a.center().y() < b.center().y();
    });
    return result;
}

// The tolerance covers expected values rounded to three decimals, such as 14.833 for 14.8333, and
// small rounding in the outline.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.02;
}

} // namespace

class TestLineItemGraphics : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void dashesAndOpacity();
    void lineEnds();
    void rebuilding();
    void lineTypeCache();
    void hostileValues_data();
    void hostileValues();
};

void TestLineItemGraphics::geometry_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("horizontalMargin");
    QTest::addColumn<double>("verticalMargin");
    QTest::addColumn<QList<QRectF>>("expected");
    // The item is 50 × 20. The stroke keeps half its thickness free at both ends, from 0.5 to
    // 49.5, and lies around the middle height of 10, from 9.5 to 10.5.
    QTest::newRow("one stroke") << 1 << 1 << 0.0 << 0.0
                                << QList<QRectF>{QRectF(QPointF(0.5, 9.5), QPointF(49.5, 10.5))};
    // Each stroke is 14.333 long with 2.5 between neighbours: 3 × 14.333 + 2 × 2.5 = 48, which
    // leads from 0.5 to 48.5.
    QTest::newRow("three strokes, margin 2")
        << 3 << 1 << 2.0 << 0.0
        << QList<QRectF>{QRectF(QPointF(0.5, 9.5), QPointF(14.833, 10.5)),
                         QRectF(QPointF(17.333, 9.5), QPointF(31.667, 10.5)),
                         QRectF(QPointF(34.167, 9.5), QPointF(48.5, 10.5))};
    // The lower row ends at 20.75, below the item's height of 20, so graphics clipped to the item
    // would lose part of it.
    QTest::newRow("two rows, margin 3") << 1 << 2 << 0.0 << 3.0
                                        << QList<QRectF>{QRectF(QPointF(0.5, 8.25), QPointF(49.5, 9.25)),
                                                         QRectF(QPointF(0.5, 19.75), QPointF(49.5, 20.75))};
}

void TestLineItemGraphics::geometry()
{
    QFETCH(int, strokes);
    QFETCH(int, rows);
    QFETCH(double, horizontalMargin);
    QFETCH(double, verticalMargin);
    QFETCH(QList<QRectF>, expected);
    LineTree t;
    LineItem *line = t.addLine();
    t.direct([&] {
        line->setHorizontalCount(strokes);
        line->setVerticalCount(rows);
        line->setHorizontalMargin(horizontalMargin);
        line->setVerticalMargin(verticalMargin);
    });
    const QList<QRectF> found = pieces(t.drawn(line));
    // With the counts equal, the loop may use the same index in both lists.
    QCOMPARE(found.size(), expected.size());
    for (int i = 0; i < found.size(); ++i) {
        QVERIFY2(near(found[i].left(), expected[i].left()) && near(found[i].right(), expected[i].right()) &&
                     near(found[i].top(), expected[i].top()) && near(found[i].bottom(), expected[i].bottom()),
                 qPrintable(QStringLiteral("%1: %2,%3 %4,%5")
                                .arg(i)
                                .arg(found[i].left())
                                .arg(found[i].top())
                                .arg(found[i].right())
                                .arg(found[i].bottom())));
    }
    // The line's graphics do not clip to the item.
    QVERIFY(!(t.graphicsOf(line)->flags() & QGraphicsItem::ItemClipsToShape));
    QCOMPARE(t.graphicsOf(line)->type(), 65551);
}

void TestLineItemGraphics::dashesAndOpacity()
{
    LineTree t;
    LineItem *line = t.addLine();
    t.direct([&] {
        line->setPenStyle(Qt::CustomDashLine);
        line->setLineOpacity(50);
        line->setLineColor(Qt::black);
    });
    QImage image;
    const QList<QRectF> dashes = pieces(t.drawn(line, &image));
    // A dash starts every 1.6 units on a stroke of about 49, which makes roughly 30 dashes. The
    // check also makes the first two entries safe to read.
    QVERIFY(dashes.size() > 10);
    // Dashes of 0.1 and gaps of 1.5 widths (width 1).
    QVERIFY(near(dashes[0].width(), 0.1));
    // The distance between two left edges is one dash and one gap: 0.1 + 1.5 = 1.6.
    QVERIFY(near(dashes[1].left() - dashes[0].left(), 1.6));
    // Opacity 50 is alpha 0.5 (on a solid line).
    t.direct([&] { line->setPenStyle(Qt::SolidLine); });
    t.drawn(line, &image);
    int alpha = 0;
    // Pixel row 20 is y = 10 at two pixels per unit, inside the stroke from 9.5 to 10.5 and clear
    // of its soft edges. The highest alpha should be near 0.5 × 255 = 127.5.
    for (int x = 0; x < image.width(); ++x)
        alpha = std::max(alpha, image.pixelColor(x, 20).alpha());
    QVERIFY2(std::abs(alpha - 128) <= 2, qPrintable(QString::number(alpha)));
}

// A start end shortens every stroke by what it shortens the first; ends reach beyond the item.
void TestLineItemGraphics::lineEnds()
{
    // An empty list of groups gives a default group here, which the next check turns into a
    // failure before the first definition is used.
    const ResourceFactory::Group group =
        ResourceFactory::instance()->groups(ResourceFactory::LineType).value(0);
    QVERIFY(!group.definitions.isEmpty());
    const QString id = group.definitions.constFirst()->fileName;
    const QPainterPath end = LineItemGraphics::lineTypePath(id);
    QVERIFY(!end.isEmpty());
    LineTree t;
    // Both lines lie on the same rectangle and get the same grid; they do not disturb each other
    // because drawn() paints one line's graphics alone.
    LineItem *plain = t.addLine();
    LineItem *ended = t.addLine();
    t.direct([&] {
        for (LineItem *line : {plain, ended}) {
            line->setHorizontalCount(3);
            line->setHorizontalMargin(2);
        }
        ended->setLineTypeStart(id);
    });
    const QList<QRectF> without = pieces(t.drawn(plain));
    // The outline of this line holds the end shapes too, so its bounds are compared instead of
    // single strokes.
    const QRectF with = t.drawn(ended).boundingRect();
    QCOMPARE(without.size(), 3);
    // Each stroke starts with its end and is shortened by as much as the first: the grid keeps
    // its right edge, and the first end begins at the item's left edge.
    QVERIFY2(near(with.right(), without.constLast().right()),
             qPrintable(QStringLiteral("%1 %2").arg(with.right()).arg(without.constLast().right())));
    // Without an end the first stroke starts at 0.5; with one, the end shape reaches the item's
    // edge at 0.
    QVERIFY(near(with.left(), 0.0));
    QVERIFY(!(t.graphicsOf(ended)->flags() & QGraphicsItem::ItemClipsToShape));
}

void TestLineItemGraphics::rebuilding()
{
    LineTree t;
    LineItem *line = t.addLine();
    LineItemGraphics *graphics = t.graphicsOf(line);
    t.drawn(line);
    QVERIFY(!graphics->cachedPath().isEmpty());
    // The outline is kept in item coordinates, so moving the item leaves it valid.
    line->setPos(QPointF(5, 5));
    QVERIFY(!graphics->cachedPath().isEmpty());
    line->setLineColor(Qt::red);
    QVERIFY(graphics->cachedPath().isEmpty());
    // Painting fills the cache again. Without this the check after the resize would find the path
    // still empty from the colour change and prove nothing.
    t.drawn(line);
    line->setSize(QSizeF(60, 20));
    QVERIFY(graphics->cachedPath().isEmpty());
}

// Each line type's file is read once per process; an id without a path is not kept.
void TestLineItemGraphics::lineTypeCache()
{
    const ResourceFactory::Group group =
        ResourceFactory::instance()->groups(ResourceFactory::LineType).value(0);
    QVERIFY(group.definitions.size() >= 2);
    // lineEnds() runs earlier in the same process and has already loaded the first definition. The
    // second one is still unread, so exactly one more read can be expected.
    const QString id = group.definitions.at(1)->fileName;
    const int reads = LineItemGraphics::lineTypeFileReads();
    const QPainterPath first = LineItemGraphics::lineTypePath(id);
    const QPainterPath second = LineItemGraphics::lineTypePath(id);
    QCOMPARE(LineItemGraphics::lineTypeFileReads(), reads + 1);
    QCOMPARE(first, second);
    // This reads the file past the cache and does not raise the read counter, as the last check
    // shows. lineTypePath() returns the same path scaled: 100 units wide in the file become about
    // 35.29.
    const QPainterPath raw = qExt::singlePathFromSvg(QStringLiteral(":/linetype/") + id);
    QVERIFY(near(first.boundingRect().width(), raw.boundingRect().width() * 0.352858));
    // Unknown ids give nothing and read no file.
    QVERIFY(LineItemGraphics::lineTypePath(QStringLiteral("no-such-line.svg")).isEmpty());
    QCOMPARE(LineItemGraphics::lineTypeFileReads(), reads + 1);
}

void TestLineItemGraphics::hostileValues_data()
{
    // The pieces column gives the exact number of strokes, or -1 where just the upper limit is
    // checked.
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<QString>("lineType");
    QTest::addColumn<int>("pieces");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("rows -3") << 1 << -3 << 1.0 << QString() << 0;
    QTest::newRow("rows 0") << 1 << 0 << 1.0 << QString() << 0;
    QTest::newRow("strokes 0") << 0 << 1 << 1.0 << QString() << 0;
    QTest::newRow("thickness 0") << 1 << 1 << 0.0 << QString() << 0;
    // Comparisons with NaN are false, so a test like thickness <= 0 does not catch it; it needs a
    // check that rejects NaN as well.
    QTest::newRow("thickness NaN") << 1 << 1 << nan << QString() << 0;
    QTest::newRow("a million strokes") << 1000000 << 1 << 0.01 << QString() << LineItemGraphics::MaximumCount;
    // The product of the two counts is 10^12, far beyond a 32-bit int, so the total has to be
    // limited before such numbers are multiplied or looped over.
    QTest::newRow("a million rows and strokes") << 1000000 << 1000000 << 0.01 << QString() << -1;
    QTest::newRow("unknown line type") << 1 << 1 << 1.0 << QStringLiteral("nothing.svg") << 1;
}

void TestLineItemGraphics::hostileValues()
{
    QFETCH(int, strokes);
    QFETCH(int, rows);
    QFETCH(double, thickness);
    QFETCH(QString, lineType);
    // This local hides the function pieces(), so the strokes are counted directly from the
    // subpaths below.
    QFETCH(int, pieces);
    LineTree t;
    LineItem *line = t.addLine();
    t.direct([&] {
        line->setHorizontalCount(strokes);
        line->setVerticalCount(rows);
        line->setLineHeight(thickness);
        line->setLineTypeStart(lineType);
        line->setLineTypeEnd(lineType);
    });
    // The capture starts after the values are set, so the message has to come from the drawing,
    // which is where the count is capped.
    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    const QPainterPath path = t.drawn(line);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    const int found = path.toSubpathPolygons().size();
    // One row of a million strokes must give exactly MaximumCount; with many rows as well, the
    // total must stay within MaximumStrokes.
    if (pieces >= 0)
        QCOMPARE(found, pieces);
    else
        QVERIFY(found <= LineItemGraphics::MaximumStrokes);
    if (strokes > LineItemGraphics::MaximumCount)
        QVERIFY(log.contains(QStringLiteral("capped")));
}

VELMORA_TEST_MAIN(TestLineItemGraphics)
#include "tst_lineitemgraphics.moc"
