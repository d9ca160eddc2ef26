// The editor's rulers: the step, subdivision and label rule of the scale as a table, the ticks at
// the end of the crop box, the looks of the three pieces, the scale following the page in a real
// editor at several zooms, no paint while anything animates, repaints only marked, the layout
// around the view, the guide drag started by a press and the drop that removes a guide.
#include "PanelFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/DrawingConstants.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Ruler.h"
#include "gui/RulerWidget.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "util/ApplicationClipboard.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Comparisons with NaN are false, so a range check that only asks whether a value is too small or
// too large lets it through. The tests feed it in next to infinity because the two slip past
// different kinds of guard.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    // A widget gets an entry with its first paint event, so an empty map means that no watched
    // widget was painted since clear(). Reading with value() adds no entry, which keeps that test
    // valid between checks.
    QMap<QObject *, int> counts;
    void clear() { counts.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        // Returning false passes the event on, so the watched widget still paints as usual;
        // returning true would swallow the paint being counted.
        return false;
    }
};

// Runs the static painting routine on an image, with no widget, editor or window involved. mapped
// is the crop box in ruler pixels and cropBox the same box in millimetres; their ratio is the
// scale. The scale that was used goes to *scale if the caller passes a pointer.
QImage paintedRuler(int kind, const QSize &size, const QRectF &mapped, const QRectF &cropBox,
                    double *scale = nullptr)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The transparent start makes pixels the ruler leaves unpainted differ from the opaque
    // background colour, so isBackgroundOnly() also proves that the whole area was filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const double used = RulerWidget::paintRuler(painter, kind, QRectF(QPointF(0, 0), QSizeF(size)), mapped, cropBox);
    if (scale)
        *scale = used;
    return image;
}

// Compares exact colours, so a single tick or antialiased label pixel makes it fail. An image
// without pixels counts as background only.
bool isBackgroundOnly(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != rulerBackgroundColor)
                return false;
        }
    }
    return true;
}

// The colour most pixels of the picture have.
QColor dominantColor(const QImage &image)
{
    // Used where ticks and labels may be present: they cover less area than the background, so the
    // most frequent colour tells whether the ruler face was painted without comparing exact
    // pixels.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    // Starting at -1 lets the first entry win. With equal counts the one met first in the hash's
    // unspecified order stays, so callers need a clear majority. An image without pixels gives
    // transparent black.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgba(best);
}

} // namespace

class TestRulers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scaleTable_data();
    void scaleTable();
    void lastStepRunsPastTheCropBox_data();
    void lastStepRunsPastTheCropBox();
    void labels();
    void looks_data();
    void looks();
    void paintsBackgroundOnlyWithoutUsableScale_data();
    void paintsBackgroundOnlyWithoutUsableScale();
    void extremeCropBoxesEndWithBoundedWork_data();
    void extremeCropBoxesEndWithBoundedWork();

    void layoutAroundTheView();
    void visibilityOfAllThree();
    void scaleFollowsThePageAtEachZoom();
    void withoutSheetGraphicsOnlyTheBackground();
    void noPaintWhileAnimating_data();
    void noPaintWhileAnimating();
    void viewChangesOnlyMarkForRepaint();
    void pressStartsGuideDrag_data();
    void pressStartsGuideDrag();
    void dropRemovesAnExistingGuide();
    void dragsWithoutExistingGuideAreRefused_data();
    void dragsWithoutExistingGuideAreRefused();

private:
    // A shown host with the rulers laid out around the editor's view, on sheet 0.
    void makeEditor();

    // Some tests fill in only the fixture and some neither of the two, which is why cleanup()
    // checks both before it touches the view.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<QWidget> host;
    // Plain pointers, usable from makeEditor() until cleanup(). The grid belongs to the host once
    // it is set as its layout.
    Ruler *ruler = nullptr;
    QGridLayout *grid = nullptr;
};

void TestRulers::init()
{
    // A drag handler installed by a test captures that test's local variables by reference. It is
    // cleared before and after each test function so that none is called after those variables are
    // gone.
    DragManager::setExecStepForTesting({});
}

void TestRulers::cleanup()
{
    DragManager::setExecStepForTesting({});
    // Laying out the view made it a child of the host, and a widget deletes its children. Handing
    // it back to the editor first keeps host.reset() from destroying a view that the fixture still
    // refers to.
    if (fixture && fixture->view() && host)
        fixture->view()->setParent(fixture->editor());
    host.reset();
    fixture.reset();
    ruler = nullptr;
    grid = nullptr;
}

void TestRulers::makeEditor()
{
    // The steps build on each other: the sheet is chosen before the rulers are made, the view
    // moves into the host through the grid, and the window must be exposed before relayout() so
    // that the view works with its real size.
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    ruler = new Ruler(fixture->editor());
    host = std::make_unique<QWidget>();
    host->resize(700, 500);
    grid = ruler->layoutWithView(fixture->view());
    host->setLayout(grid);
    ruler->setVisible(true);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    fixture->view()->relayout(true);
    // Rulers do not paint their face while the scene or the application animates. Waiting here
    // gives tests a settled start, so that grabs and paint counts do not depend on an opening
    // animation.
    QVERIFY(QTest::qWaitFor([this] {
        return !ApplicationClipboard::instance()->isAnimating() && !fixture->scene()->isAnimating();
    }));
}

// In these rows c is 35 / pixelsPerMm, the millimetres that 35 pixels cover, and step is a round
// value not below it, up to 500. lead is the step's first digit and width is step * pixelsPerMm.
// For example, 0.875 px/mm gives c = 40, step 50, lead 5 and width 43.75. thirds lists the minor
// ticks drawn at a third of the full length.
void TestRulers::scaleTable_data()
{
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("lead");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<int>>("thirds");
    // At this scale the step is 1 mm in 10 parts, so the longer minor tick, number 5, marks the
    // half millimetre.
    QTest::newRow("50 px/mm") << 50.0 << 0.7 << 1.0 << 1 << 50.0 << 10 << QList<int>{5};
    QTest::newRow("35 px/mm") << 35.0 << 1.0 << 1.0 << 1 << 35.0 << 4 << QList<int>{2};
    QTest::newRow("7 px/mm") << 7.0 << 5.0 << 5.0 << 5 << 35.0 << 4 << QList<int>{2};
    QTest::newRow("3.5 px/mm") << 3.5 << 10.0 << 10.0 << 1 << 35.0 << 4 << QList<int>{2};
    // The step is 50 mm in 10 parts of 5 mm, so the even minor ticks fall on 10, 20, 30 and 40 mm;
    // those are the longer ones. The first row has 10 parts too but only one longer tick, so the
    // pattern depends on lead as well as on parts.
    QTest::newRow("1 px/mm") << 1.0 << 35.0 << 50.0 << 5 << 50.0 << 10 << QList<int>{2, 4, 6, 8};
    QTest::newRow("0.875 px/mm") << 0.875 << 40.0 << 50.0 << 5 << 43.75 << 5 << QList<int>{};
    // Here c is about 583, above the largest step of 500. The step falls back to 1 mm, which is
    // only 0.06 pixels wide, and the parts are still 4.
    QTest::newRow("0.06 px/mm: 1 mm fallback") << 0.06 << 35 / 0.06 << 1.0 << 1 << 0.06 << 4 << QList<int>{2};
    // 35 / 0.07 in floating point need not be exactly 500. The row demands step 500 all the same,
    // since a strict comparison could push a value on the limit into the 1 mm fallback.
    QTest::newRow("c = 500 exactly") << 0.07 << 500.0 << 500.0 << 5 << 35.0 << 4 << QList<int>{2};
    QTest::newRow("c = 20 exactly") << 1.75 << 20.0 << 20.0 << 2 << 35.0 << 4 << QList<int>{2};
}

void TestRulers::scaleTable()
{
    QFETCH(double, pixelsPerMm);
    QFETCH(double, c);
    QFETCH(double, step);
    QFETCH(int, lead);
    QFETCH(double, width);
    QFETCH(int, parts);
    QFETCH(QList<int>, thirds);
    const RulerScale scale = RulerWidget::scaleFor(pixelsPerMm);
    // The tolerance grows with c because the quotient's rounding error does: for c near 583 it is
    // about 6e-7, while for c below 1 it stays at 1e-9.
    QVERIFY(std::abs(scale.c - c) < 1e-9 * std::max(1.0, c));
    QCOMPARE(scale.step, step);
    QCOMPARE(scale.lead, lead);
    QVERIFY(std::abs(scale.width - width) < 1e-9);
    QCOMPARE(scale.parts, parts);

    // One step of a long ruler: the major tick, then its minor ticks in order.
    const QList<RulerTick> ticks = RulerWidget::ticks(10 * step, pixelsPerMm, 0, width * 1.5);
    QVERIFY(ticks.size() >= parts);
    QCOMPARE(ticks.first().factor, 1.0);
    QCOMPARE(ticks.first().label, 0);
    QList<int> thirdsFound;
    // Minor tick i sits at i / parts of the step, converted to pixels. At 1 px/mm, tick 2 lies at
    // 50 / 10 * 2 * 1 = 10 pixels. A label of -1 means that the tick carries no number, which
    // keeps it apart from the valid label 0 of the first major tick.
    for (int i = 1; i < parts; ++i) {
        const RulerTick &tick = ticks.at(i);
        QVERIFY(std::abs(tick.position - step / parts * i * pixelsPerMm) < 1e-9);
        QCOMPARE(tick.label, -1);
        if (std::abs(tick.factor - 1.0 / 3.0) < 1e-12)
            thirdsFound.append(i);
        else
            QCOMPARE(tick.factor, 0.2);
    }
    QCOMPARE(thirdsFound, thirds);
    // The requested range is one and a half steps wide so that it reaches the second major tick,
    // whose label is the step in millimetres.
    QCOMPARE(ticks.at(parts).factor, 1.0);
    QCOMPARE(ticks.at(parts).label, qint64(step));
}

// The last label is the largest multiple of the step that fits into the length, and its step is
// still subdivided in full. The rows cover a length between multiples, on a multiple and shorter
// than one step.
void TestRulers::lastStepRunsPastTheCropBox_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<qint64>("lastLabel");
    QTest::newRow("297 mm at step 10") << 297.0 << 3.5 << qint64(290);
    QTest::newRow("length on a multiple") << 300.0 << 3.5 << qint64(300);
    // Computed lengths can miss a multiple by a rounding error. Without some tolerance in the
    // count, the label 300 would vanish here and the ruler would end at 290.
    QTest::newRow("a hair below a multiple") << 300.0 - 1e-11 << 3.5 << qint64(300);
    QTest::newRow("210 mm at step 50") << 210.0 << 1.0 << qint64(200);
    QTest::newRow("shorter than a step") << 7.0 << 3.5 << qint64(0);
}

void TestRulers::lastStepRunsPastTheCropBox()
{
    QFETCH(double, length);
    QFETCH(double, pixelsPerMm);
    QFETCH(qint64, lastLabel);
    const RulerScale scale = RulerWidget::scaleFor(pixelsPerMm);
    // The upper limit of a million pixels lies far beyond the longest row, 300 mm * 3.5 = 1050
    // pixels, so the range cuts off no tick and the end seen is the one set by the length.
    const QList<RulerTick> ticks = RulerWidget::ticks(length, pixelsPerMm, 0, 1e6);
    QList<qint64> labels;
    for (const RulerTick &tick : ticks) {
        if (tick.factor == 1.0)
            labels.append(tick.label);
    }
    QCOMPARE(labels.last(), lastLabel);
    // The label 0 adds one to the count: 297 mm at step 10 gives 290 / 10 + 1 = 30 major ticks
    // and, with 4 parts, 120 ticks in all.
    QCOMPARE(labels.size(), int(lastLabel / qint64(scale.step)) + 1);
    // The minor ticks of the last step are all drawn, beyond the crop box if need be.
    QCOMPARE(ticks.size(), labels.size() * scale.parts);
    // For 297 mm this is (290 + 10 * 3 / 4) * 3.5 = 1041.25 pixels, while the crop box already
    // ends at 1039.5.
    const double lastMinor = (double(lastLabel) + scale.step * (scale.parts - 1) / scale.parts) * pixelsPerMm;
    QVERIFY(std::abs(ticks.last().position - lastMinor) < 1e-9);
}

void TestRulers::labels()
{
    QCOMPARE(RulerWidget::labelText(120, RulerWidget::Horizontal), QStringLiteral("120"));
    // The vertical ruler is too narrow for long numbers, so its label puts one digit on each line
    // instead of rotating the text.
    QCOMPARE(RulerWidget::labelText(120, RulerWidget::Vertical), QStringLiteral("1\n2\n0"));
    QCOMPARE(RulerWidget::labelText(0, RulerWidget::Vertical), QStringLiteral("0"));
    QCOMPARE(rulerFont().family(), QStringLiteral("Verdana"));
    QCOMPARE(rulerFont().weight(), QFont::Light);
    QCOMPARE(rulerFont().pointSize(), 6);
    QVERIFY(!rulerFont().italic());
    QCOMPARE(rulerBackgroundColor, QColor(48, 48, 48));
    QCOMPARE(rulerTickColor, QColor(97, 97, 97));
    QCOMPARE(rulerLabelColor, QColor(Qt::white));
}

void TestRulers::looks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("mapped");
    QTest::addColumn<QString>("reference");
    // A 210 x 297 crop box at 3.5 px/mm starting 20 px in, and at 1 px/mm starting 10 px down.
    QTest::newRow("corner") << 0 << QSize(15, 15) << QRectF() << "gui/reference/ruler_corner.png";
    // The scale comes from the side along the ruler: 735 / 210 = 3.5 px/mm. The vertical row uses
    // 297 / 297 = 1 px/mm. The offset across the ruler, -300 here and -40 there, must not move the
    // ticks.
    QTest::newRow("horizontal") << 1 << QSize(256, 15) << QRectF(20, -300, 735, 1039.5)
                                << "gui/reference/ruler_horizontal.png";
    QTest::newRow("vertical") << 2 << QSize(15, 256) << QRectF(-40, 10, 210, 297)
                              << "gui/reference/ruler_vertical.png";
}

void TestRulers::looks()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QRectF, mapped);
    QFETCH(QString, reference);
    const QImage image = paintedRuler(kind, size, mapped, QRectF(0, 0, 210, 297));
    // A quick check before the picture comparison: the first pixel has to be plain background, so
    // a missing fill shows up without studying the images.
    QCOMPARE(image.pixelColor(0, 0), rulerBackgroundColor);
    VELMORA_COMPARE_REFERENCE(image, reference);
}

void TestRulers::paintsBackgroundOnlyWithoutUsableScale_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRectF>("mapped");
    QTest::addColumn<QRectF>("cropBox");
    for (int kind : {1, 2}) {
        const QByteArray name = kind == 1 ? "horizontal: " : "vertical: ";
        QTest::newRow(name + "no page rectangle") << kind << QRectF() << QRectF();
        QTest::newRow(name + "crop box 0 x 0") << kind << QRectF(10, 10, 0, 0) << QRectF(0, 0, 0, 0);
        // Only the side along the ruler is zero and the other stays 100, so a check for an
        // entirely null rectangle would not catch this division by zero.
        QTest::newRow(name + "crop box of zero length")
            << kind << QRectF(10, 10, 100, 100) << (kind == 1 ? QRectF(0, 0, 0, 100) : QRectF(0, 0, 100, 0));
        QTest::newRow(name + "view of 0 x 0") << kind << QRectF(0, 0, 0, 0) << QRectF(0, 0, 210, 297);
        QTest::newRow(name + "mapped not a number") << kind << QRectF(kNaN, kNaN, kNaN, kNaN) << QRectF(0, 0, 210, 297);
        QTest::newRow(name + "mapped infinite")
            << kind << QRectF(0, 0, kInfinity, kInfinity) << QRectF(0, 0, 210, 297);
        QTest::newRow(name + "offset not a number") << kind << QRectF(kNaN, kNaN, 100, 100) << QRectF(0, 0, 210, 297);
    }
}

void TestRulers::paintsBackgroundOnlyWithoutUsableScale()
{
    QFETCH(int, kind);
    QFETCH(QRectF, mapped);
    QFETCH(QRectF, cropBox);
    // Starts at a value no ruler should report, so the 0.0 expected below must really have come
    // from the painting routine.
    double scale = -1;
    const QImage image = paintedRuler(kind, kind == 1 ? QSize(120, 15) : QSize(15, 120), mapped, cropBox, &scale);
    QCOMPARE(scale, 0.0);
    QVERIFY(isBackgroundOnly(image));
    for (double bad : {0.0, -1.0, kNaN, kInfinity}) {
        // A scale with 0 parts is the mark for "unusable". Callers that divide by parts have to
        // test for it first.
        QCOMPARE(RulerWidget::scaleFor(bad).parts, 0);
        QVERIFY(RulerWidget::ticks(100, bad, 0, 1000).isEmpty());
    }
    // The length and the range start are checked on their own, since a valid scale does not rule
    // out a bad value in either.
    QVERIFY(RulerWidget::ticks(kNaN, 1, 0, 1000).isEmpty());
    QVERIFY(RulerWidget::ticks(100, 1, kNaN, 1000).isEmpty());
}

void TestRulers::extremeCropBoxesEndWithBoundedWork_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("pixelsPerMm");
    QTest::addColumn<double>("offset");
    QTest::newRow("100 000 mm at 50 px/mm") << 100000.0 << 50.0 << 0.0;
    // The whole ruler is 100000 * 50 = 5e6 pixels long. This offset leaves its last 200 pixels
    // inside the 256 pixel window, so the ticks must be found near the end without listing
    // everything before them.
    QTest::newRow("100 000 mm at 50 px/mm, scrolled to its end") << 100000.0 << 50.0 << -5e6 + 200;
    // c is 35000 here, so the 1 mm fallback applies and 100 000 steps would crowd into 100 pixels.
    // The limit on major ticks has to stop this.
    QTest::newRow("100 000 mm in 100 px") << 100000.0 << 0.001 << 0.0;
    QTest::newRow("100 000 mm in one pixel") << 100000.0 << 1e-5 << 0.0;
    // At this magnitude adding 256 to a double changes nothing, so the visible range shrinks to a
    // single point. A tick index worked out from it would also overflow an integer.
    QTest::newRow("huge scroll offset") << 100000.0 << 1.0 << -1e300;
}

void TestRulers::extremeCropBoxesEndWithBoundedWork()
{
    QFETCH(double, length);
    QFETCH(double, pixelsPerMm);
    QFETCH(double, offset);
    const RulerScale scale = RulerWidget::scaleFor(pixelsPerMm);
    // Tick positions count from the crop box's start, whereas offset is where that start lies in
    // the ruler. The visible pixels 0 to 256 therefore become -offset to -offset + 256.
    const QList<RulerTick> ticks = RulerWidget::ticks(length, pixelsPerMm, -offset, -offset + 256);
    // Each major tick brings at most parts - 1 minor ticks, so the limit on major ticks bounds the
    // whole list, whatever the length or zoom.
    QVERIFY(ticks.size() <= RulerWidget::MaximumMajorTicks * scale.parts);
    // Minor ticks outside the window are dropped. Major ticks are exempt, as one may start just
    // before the window while its label or minor ticks reach into it.
    for (const RulerTick &tick : ticks)
        QVERIFY(tick.factor == 1.0 || (tick.position >= -offset && tick.position <= -offset + 256));
    // The painted ruler too.
    QElapsedTimer timer;
    timer.start();
    paintedRuler(1, QSize(256, 15), QRectF(offset, 0, length * pixelsPerMm, 10), QRectF(0, 0, length, 10));
    // The limit is generous on purpose: it tells bounded work from a loop over millions of ticks
    // and is no measure of speed.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

void TestRulers::layoutAroundTheView()
{
    makeEditor();
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(grid->spacing(), 0);
    // Each pair holds row and column, in that order, although QPoint calls them x and y. The
    // rulers fill the cells above and to the left of the view, and the corner sits where they
    // meet.
    const QList<QPair<QWidget *, QPoint>> cells{{ruler->corner(), {0, 1}},
                                                {ruler->horizontalRuler(), {0, 2}},
                                                {ruler->verticalRuler(), {1, 1}},
                                                {fixture->view(), {1, 2}}};
    for (const auto &cell : cells) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(cell.first), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QPoint(row, column), cell.second);
    }
    QCOMPARE(ruler->corner()->objectName(), QStringLiteral("rulerCorner"));
    QCOMPARE(ruler->corner()->size(), QSize(15, 15));
    QCOMPARE(ruler->horizontalRuler()->height(), 15);
    QCOMPARE(ruler->verticalRuler()->width(), 15);
    // With no margins and no spacing, equal lengths mean that pixels of the ruler and the view
    // line up. Any gap would shift the ticks against the page.
    QCOMPARE(ruler->horizontalRuler()->width(), fixture->view()->width());
    QCOMPARE(ruler->verticalRuler()->height(), fixture->view()->height());
    for (RulerWidget *widget : {ruler->corner(), ruler->horizontalRuler(), ruler->verticalRuler()}) {
        // Dropping a guide on a ruler removes it, so all three widgets must accept drops to
        // receive those events at all.
        QVERIFY(widget->acceptDrops());
        QVERIFY(widget->hasMouseTracking());
        QCOMPARE(widget->parentWidget(), host.get());
    }
}

void TestRulers::visibilityOfAllThree()
{
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    // There is no layout or host here, so the three widgets stay without a window and only their
    // explicit show and hide state can be tested. That is why the checks use isHidden().
    QPointer<Ruler> owned = new Ruler(fixture->editor());
    // New widgets start hidden.
    QVERIFY(!owned->isVisible());
    for (RulerWidget *widget : {owned->corner(), owned->horizontalRuler(), owned->verticalRuler()})
        QVERIFY(widget->isHidden());
    owned->setVisible(true);
    QVERIFY(owned->isVisible());
    for (RulerWidget *widget : {owned->corner(), owned->horizontalRuler(), owned->verticalRuler()})
        QVERIFY(!widget->isHidden());
    // Nothing happens when the corner already shows the visibility asked for.
    owned->verticalRuler()->hide();
    owned->setVisible(true);
    QVERIFY(owned->verticalRuler()->isHidden());
    owned->setVisible(false);
    for (RulerWidget *widget : {owned->corner(), owned->horizontalRuler(), owned->verticalRuler()})
        QVERIFY(widget->isHidden());
    // Widgets never laid out go with their owner.
    QPointer<RulerWidget> corner = owned->corner();
    delete owned.data();
    QVERIFY(corner.isNull());
}

void TestRulers::scaleFollowsThePageAtEachZoom()
{
    makeEditor();
    Sheet *sheet = fixture->sheet(0);
    const QRectF cropBox = sheet->cropBox();
    QVERIFY(cropBox.width() > 0);
    double previousScale = 0;
    double previousZoom = 0;
    for (double zoom : {1.0, 1.5, 2.5}) {
        // The zoom change may animate, and the page rectangle is only final once both animation
        // flags are down, hence the wait before measuring.
        fixture->view()->onZoomChanged(zoom);
        QVERIFY(QTest::qWaitFor([this] {
            return !ApplicationClipboard::instance()->isAnimating() && !fixture->scene()->isAnimating();
        }));
        for (RulerWidget *widget : {ruler->horizontalRuler(), ruler->verticalRuler()}) {
            QRectF box;
            const QRectF page = widget->pageRect(&box);
            QCOMPARE(box, cropBox);
            // The crop box's corner as the view shows it, seen from the ruler.
            SheetGraphics *graphics = fixture->scene()->currentSheetGraphics();
            // The path runs from sheet to scene, view, screen and then ruler coordinates,
            // independent of pageRect(). mapFromScene() rounds to whole pixels, so one pixel of
            // difference is allowed.
            const QPoint inView = fixture->view()->mapFromScene(graphics->mapToScene(cropBox.topLeft()));
            const QPoint expected = widget->mapFromGlobal(fixture->view()->viewport()->mapToGlobal(inView));
            QVERIFY2(std::abs(page.left() - expected.x()) <= 1 && std::abs(page.top() - expected.y()) <= 1,
                     qPrintable(QStringLiteral("zoom %1").arg(zoom)));
            // scale() reports the value of the last paint. repaint() paints at once, whereas
            // update() would leave the scale of the previous zoom in place for the comparison.
            widget->repaint();
            const bool horizontal = widget->kind() == RulerWidget::Horizontal;
            const double expectedScale = horizontal ? page.width() / cropBox.width() : page.height() / cropBox.height();
            QVERIFY(expectedScale > 0);
            QCOMPARE(widget->scale(), expectedScale);
        }
        const double scale = ruler->horizontalRuler()->scale();
        // The scale is compared by ratio, since its absolute value depends on more than the zoom.
        // From 1.0 to 1.5 it must grow by 1.5 within 0.02. The first round has nothing to compare
        // with and is skipped.
        if (previousZoom > 0)
            QVERIFY(std::abs(scale / previousScale - zoom / previousZoom) < 0.02);
        previousScale = scale;
        previousZoom = zoom;
    }
}

void TestRulers::withoutSheetGraphicsOnlyTheBackground()
{
    makeEditor();
    fixture->showOverview();
    QVERIFY(QTest::qWaitFor([this] {
        return !ApplicationClipboard::instance()->isAnimating() && !fixture->scene()->isAnimating();
    }));
    // A ruler of an editor without scene graphics of a current sheet: no page rectangle.
    auto *lone = new Ruler(nullptr);
    // Created without a parent, this ruler has no owner to delete it, so the test takes that role.
    std::unique_ptr<QObject> owner(lone);
    // Filled with a non-null rectangle beforehand, so that the null check below proves pageRect()
    // resets its output even when it finds no page.
    QRectF box(1, 1, 1, 1);
    QVERIFY(lone->horizontalRuler()->pageRect(&box).isNull());
    QVERIFY(box.isNull());
    lone->horizontalRuler()->resize(100, 15);
    const QImage image = lone->horizontalRuler()->grab().toImage();
    QVERIFY(isBackgroundOnly(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    QCOMPARE(lone->horizontalRuler()->scale(), 0.0);
}

void TestRulers::noPaintWhileAnimating_data()
{
    QTest::addColumn<bool>("sceneAnimates");
    QTest::newRow("the view animates") << true;
    QTest::newRow("the application animates") << false;
}

void TestRulers::noPaintWhileAnimating()
{
    QFETCH(bool, sceneAnimates);
    makeEditor();
    const QList<RulerWidget *> widgets{ruler->corner(), ruler->horizontalRuler(), ruler->verticalRuler()};
    // Establishes that the faces are painted before the animation starts; otherwise the "not
    // background" check below could pass for the wrong reason.
    for (RulerWidget *widget : widgets)
        QCOMPARE(dominantColor(widget->grab().toImage()), rulerBackgroundColor);
    if (sceneAnimates)
        fixture->scene()->setAnimationRunningForTesting(true);
    else
        ApplicationClipboard::instance()->setAnimating(this, true);
    // grab() asks the widget to paint right away. While either flag is set the ruler skips its
    // face, so another colour dominates the picture.
    for (RulerWidget *widget : widgets)
        QVERIFY(dominantColor(widget->grab().toImage()) != rulerBackgroundColor);
    if (sceneAnimates)
        fixture->scene()->setAnimationRunningForTesting(false);
    else
        ApplicationClipboard::instance()->setAnimating(this, false);
    for (RulerWidget *widget : widgets)
        QCOMPARE(dominantColor(widget->grab().toImage()), rulerBackgroundColor);
}

void TestRulers::viewChangesOnlyMarkForRepaint()
{
    makeEditor();
    PaintCounter counter;
    for (RulerWidget *widget : {ruler->corner(), ruler->horizontalRuler(), ruler->verticalRuler()})
        widget->installEventFilter(&counter);
    // Lets paints still pending from showing the window run now, so they are not counted in the
    // first step.
    QTest::qWait(50);
    DrawingView *view = fixture->view();
    using Step = std::function<void()>;
    // The signals are emitted directly, without a real zoom or scroll, so only the rulers' own
    // reaction to them is measured.
    const QList<QPair<QString, Step>> steps{
        {"zoom", [view] { emit view->zoomChanged(); }},
        {"scroll", [view] { emit view->visibleAreaChanged(); }},
        {"animation ends", [view] { emit view->animationChanged(false); }},
    };
    for (const auto &step : steps) {
        counter.clear();
        // A handler that called repaint() would already be counted when this returns, while
        // update() only queues a paint for the event loop.
        step.second();
        // Marked only: nothing is painted before the event loop runs.
        QVERIFY2(counter.counts.isEmpty(), qPrintable(step.first));
        QTRY_COMPARE(counter.counts.value(ruler->horizontalRuler()), 1);
        QTRY_COMPARE(counter.counts.value(ruler->verticalRuler()), 1);
        // The extra wait catches a second paint that arrives late. Exactly one is expected for
        // each ruler, and none for the corner, which shows no scale.
        QTest::qWait(30);
        QCOMPARE(counter.counts.value(ruler->horizontalRuler()), 1);
        QCOMPARE(counter.counts.value(ruler->verticalRuler()), 1);
        QCOMPARE(counter.counts.value(ruler->corner()), 0);
    }
    counter.clear();
    // The start of an animation must not mark anything, as a ruler would not paint its face then;
    // the end of the animation brings the repaint.
    emit view->animationChanged(true);
    QTest::qWait(30);
    QVERIFY(counter.counts.isEmpty());
}

void TestRulers::pressStartsGuideDrag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("starts");
    QTest::newRow("horizontal, left") << 1 << Qt::LeftButton << true;
    QTest::newRow("vertical, left") << 2 << Qt::LeftButton << true;
    QTest::newRow("corner, left") << 0 << Qt::LeftButton << false;
    QTest::newRow("horizontal, right") << 1 << Qt::RightButton << false;
    QTest::newRow("vertical, middle") << 2 << Qt::MiddleButton << false;
}

void TestRulers::pressStartsGuideDrag()
{
    QFETCH(int, kind);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, starts);
    makeEditor();
    struct Started
    {
        int count = 0;
        QObject *source = nullptr;
        bool horizontal = false;
        // Preset to true, the opposite of the expected result, so the check fails if the handler
        // never saw a guide record.
        bool hasLine = true;
        QString format;
    } started;
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        ++started.count;
        started.source = drag->parent();
        if (auto *record = qobject_cast<ReferenceLineMimeData *>(drag->mimeData())) {
            started.horizontal = record->isHorizontal();
            started.hasLine = record->line() != nullptr;
            started.format = record->formats().value(0);
        }
        // Reports that no target took the drag, so the press leaves no guide behind.
        return Qt::IgnoreAction;
    });
    // The order matches the kind column: 0 is the corner, 1 the horizontal ruler and 2 the
    // vertical one.
    RulerWidget *widgets[] = {ruler->corner(), ruler->horizontalRuler(), ruler->verticalRuler()};
    RulerWidget *widget = widgets[kind];
    QTest::mousePress(widget, button, {}, QPoint(5, 5));
    QTest::mouseRelease(widget, button, {}, QPoint(5, 5));
    QCOMPARE(started.count, starts ? 1 : 0);
    if (!starts)
        return;
    QCOMPARE(started.source, widget);
    QCOMPARE(started.horizontal, kind == 1);
    // A drag begun on a ruler stands for a guide that does not exist yet, so its record carries
    // only the direction and no line.
    QVERIFY(!started.hasLine);
    QCOMPARE(started.format, QStringLiteral("application/velmora.drag.referenceLine"));
}

void TestRulers::dropRemovesAnExistingGuide()
{
    makeEditor();
    // Held in a QPointer because the drop ends in its deletion, and the pointer turning null is
    // how the test observes that.
    QPointer<ReferenceLine> line = fixture->addReferenceLine(fixture->sheet(0)->type(), 40, true);
    ReferenceLine *other = fixture->addReferenceLine(fixture->sheet(0)->type(), 60, false);
    RulerWidget *widget = ruler->verticalRuler();
    ReferenceLineMimeData record(line.data());
    const QPoint at(5, 40);
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::LinkAction, &record, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &enter);
    QVERIFY(enter.isAccepted());
    // Both moving and linking are offered, so this shows that the ruler settles on the link
    // action; the move event has to repeat that choice.
    QCOMPARE(enter.dropAction(), Qt::LinkAction);
    QDragMoveEvent move(at + QPoint(0, 5), Qt::MoveAction | Qt::LinkAction, &record, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::LinkAction);
    QDropEvent drop(QPointF(at + QPoint(0, 5)), Qt::MoveAction | Qt::LinkAction, &record, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &drop);
    QVERIFY(drop.isAccepted());
    // The guide leaves the project during the drop itself, while its deletion comes later. The
    // second guide makes sure that only the dragged one is removed.
    const QList<ReferenceLine *> left = fixture->project()->storedReferenceLines(fixture->sheet(0)->type());
    QVERIFY(!left.contains(line.data()));
    QVERIFY(left.contains(other));
    // The line the project gave back is deleted once the drop has returned.
    QTRY_VERIFY(line.isNull());
    QVERIFY(record.line() == nullptr);
}

void TestRulers::dragsWithoutExistingGuideAreRefused_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("a new guide") << "new";
    QTest::newRow("text") << "text";
    QTest::newRow("a line of no project") << "stranger";
    QTest::newRow("a line that is gone") << "gone";
}

void TestRulers::dragsWithoutExistingGuideAreRefused()
{
    QFETCH(QString, record);
    makeEditor();
    ReferenceLine *kept = fixture->addReferenceLine(fixture->sheet(0)->type(), 40, true);
    // Declared before the record that refers to it, so it is destroyed after that record.
    ReferenceLine stranger;
    stranger.setLine(30, true);
    std::unique_ptr<QMimeData> data;
    if (record == "new") {
        data = std::make_unique<ReferenceLineMimeData>(true);
    } else if (record == "text") {
        data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("guide"));
    } else if (record == "stranger") {
        data = std::make_unique<ReferenceLineMimeData>(&stranger);
    } else {
        // The record is made while the line is alive and the line deleted afterwards, as when a
        // guide disappears in the middle of a drag. The record must then count as having no line.
        auto *gone = new ReferenceLine;
        data = std::make_unique<ReferenceLineMimeData>(gone);
        delete gone;
    }
    for (RulerWidget *widget : {ruler->horizontalRuler(), ruler->verticalRuler()}) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction | Qt::LinkAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(widget, &enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(QPoint(6, 6), Qt::MoveAction | Qt::LinkAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(widget, &move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(QPointF(6, 6), Qt::MoveAction | Qt::LinkAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(widget, &drop);
        QVERIFY(!drop.isAccepted());
    }
    // Comparing the whole list covers both directions: the stored guide was not removed, and no
    // refused drag added one.
    QCOMPARE(fixture->project()->storedReferenceLines(fixture->sheet(0)->type()), QList<ReferenceLine *>{kept});
}

VELMORA_TEST_MAIN(TestRulers)
#include "tst_rulers.moc"
