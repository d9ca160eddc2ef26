// The grid's view: `loadNextItems` near the end of the scroll range, auto-scrolling while a drag
// rests in an edge band, and the rubber band that selects tiles.
#include "TestMain.h"

#include "GridTestSupport.h"

#include "graphics/GridContainerGraphics.h"
#include "graphics/GridThumbGraphics.h"

#include <QMimeData>
#include <QRubberBand>
#include <QScrollBar>
#include <QSignalSpy>

using velmora::test::GridFixture;

namespace {

// Delivers the event synchronously, so its effect can be checked on the next line. It goes to the
// viewport, where a scroll area receives its mouse input. A move is caused by no button and
// therefore carries `Qt::NoButton`; `buttons` is the state after the event, hence `Qt::NoButton`
// from the callers on release.
void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &position, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(position), viewport->mapToGlobal(QPointF(position)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

class TestAutoScrollGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void loadNextNearTheEnd_data();
    void loadNextNearTheEnd();
    void restingDragScrollsFasterUntilTheEnd();
    void shortBandSelectsNothing();
    void pressOnATileStartsNoBand();
    void bandSelectsTheTilesItCrosses();
    void noBandWithoutScene();
};

void TestAutoScrollGraphicsView::loadNextNearTheEnd_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<int>("loads");
    // The limit lies 20 below the maximum of 1000: 979 does not load yet, 980 does. The last row
    // repeats the limit with loading suppressed.
    QTest::newRow("979") << 979 << false << 0;
    QTest::newRow("980") << 980 << false << 1;
    QTest::newRow("1000") << 1000 << false << 1;
    QTest::newRow("980 suppressed") << 980 << true << 0;
}

void TestAutoScrollGraphicsView::loadNextNearTheEnd()
{
    QFETCH(int, value);
    QFETCH(bool, suppressed);
    QFETCH(int, loads);
    QGraphicsScene scene;
    AutoScrollGraphicsView view;
    view.setScene(&scene);
    // Fixed policies keep a scroll bar from appearing or vanishing when the scene grows, which
    // would change the viewport height the next calculation relies on.
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(200, 200);
    view.show();
    QCoreApplication::processEvents();
    // The scroll range is the scene height minus the viewport height, so this makes the maximum
    // exactly 1000 whatever the style and frame take away.
    scene.setSceneRect(0, 0, 50, view.viewport()->height() + 1000);
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->maximum(), 1000);
    view.setLoadNextSuppressed(suppressed);
    QSignalSpy changed(&view, &AutoScrollGraphicsView::scrollbarValueChanged);
    QSignalSpy loadNext(&view, &AutoScrollGraphicsView::loadNextItems);
    view.verticalScrollBar()->setValue(value);
    // Delivered queued, once the scroll bar has settled.
    QCOMPARE(changed.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(loadNext.count(), loads);
    // Owners ask directly after filling the grid.
    view.onScrollBarValueChanged(-1);
    QCOMPARE(loadNext.count(), loads);
}

void TestAutoScrollGraphicsView::restingDragScrollsFasterUntilTheEnd()
{
    QGraphicsScene scene;
    AutoScrollGraphicsView view;
    view.setScene(&scene);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(100, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    scene.setSceneRect(0, 0, 60, 8000);
    QCoreApplication::processEvents();
    QScrollBar *bar = view.verticalScrollBar();
    // The largest step is the greater of the two page steps, so the horizontal bar counts although
    // it is switched off.
    const int cap = std::max(bar->pageStep(), view.horizontalScrollBar()->pageStep());
    QVERIFY(cap > 10);
    // The pointer rests 10 pixels above the view's bottom edge.
    const QPoint inView(view.rect().center().x(), view.rect().bottom() - 10);
    // The events are sent to the viewport and need its coordinates, while the edge distance was
    // measured in the view. The real cursor is put at the same spot so that both agree.
    const QPoint inViewport = view.viewport()->mapFrom(&view, inView);
    QCursor::setPos(view.mapToGlobal(inView));
    QMimeData data;
    data.setText(QStringLiteral("photo"));
    QDragEnterEvent enter(inViewport, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(inViewport, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QVERIFY(view.isDragActive());
    QVERIFY(view.isAutoScrolling());
    // Entering the band only starts the scrolling. The step is still 0, so the first tick moves by
    // 1.
    QCOMPARE(view.scrollStep(), 0);

    QList<int> steps;
    int previous = bar->value();
    // The ticks are called by hand and no events are processed in between, so the counting does
    // not depend on time. The bound of 1000 ends the loop if the scrolling never stops. With a cap
    // of 100 and a range of 7900, 100 ticks cover 5050, 28 more cover 2800, one covers the last 50
    // and one moves nothing: 130 ticks.
    for (int tick = 0; tick < 1000 && view.isAutoScrolling(); ++tick) {
        view.autoScrollTick();
        steps.append(bar->value() - previous);
        previous = bar->value();
    }
    QVERIFY(!view.isAutoScrolling());
    QCOMPARE(bar->value(), bar->maximum());
    // 1, 2, 3 ... up to the page step, the last move cut by the end, then a tick that moves nothing.
    QCOMPARE(steps.last(), 0);
    for (int i = 0; i < steps.size() - 2; ++i)
        QCOMPARE(steps.at(i), std::min(i + 1, cap));
    // The step before the last is whatever distance remained, so only its upper limit is known.
    // Its index is size - 2, which makes its uncut step size - 1.
    QVERIFY(steps.at(steps.size() - 2) <= std::min(int(steps.size()) - 1, cap));
    // More ticks than the cap, so the steps did grow long enough to reach it.
    QVERIFY(steps.size() > cap);

    QDragLeaveEvent leave;
    QApplication::sendEvent(view.viewport(), &leave);
    QVERIFY(!view.isDragActive());
}

void TestAutoScrollGraphicsView::shortBandSelectsNothing()
{
    GridFixture f;
    f.grid->setSelectionMode(2);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QWidget *viewport = f.view.viewport();
    const QPoint start = f.view.mapFromScene(QPointF(3, 3));
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QVERIFY(f.view.isRubberBandActive());
    const int distance = QApplication::startDragDistance();
    // The offsets add up to one less than the drag distance: for 10 they are 5 and 4, together 9.
    // The split works for odd distances too, 7 giving 3 and 3.
    const QPoint shortEnd = start + QPoint(distance / 2, distance - distance / 2 - 1);
    sendMouse(viewport, QEvent::MouseMove, shortEnd, Qt::LeftButton);
    QVERIFY(f.scene.selectedItems().isEmpty());
    QVERIFY(f.view.rubberBand()->geometry().width() <= 1);
    sendMouse(viewport, QEvent::MouseButtonRelease, shortEnd, Qt::NoButton);
    QVERIFY(!f.view.isRubberBandActive());
    QVERIFY(f.grid->selectedIndexes().isEmpty());
}

void TestAutoScrollGraphicsView::pressOnATileStartsNoBand()
{
    GridFixture f;
    f.grid->setSelectionMode(2);
    f.load(6);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // With the band enabled, its absence below is due to the place of the press and not to a
    // setting.
    QVERIFY(f.view.isRubberBandEnabled());
    const QPoint onTile =
        f.view.mapFromScene(f.grid->containers().at(1)->thumb()->sceneBoundingRect().center());
    sendMouse(f.view.viewport(), QEvent::MouseButtonPress, onTile, Qt::LeftButton);
    QVERIFY(!f.view.isRubberBandActive());
    sendMouse(f.view.viewport(), QEvent::MouseButtonRelease, onTile, Qt::NoButton);
    // The press and release reached the tile as an ordinary click: it is selected, and the
    // delegate hears of exactly one click.
    QCOMPARE(f.grid->selectedIndexes(), QList<int>{1});
    QCOMPARE(f.delegate.calls.filter(QStringLiteral("click")), QStringList{QStringLiteral("click 1")});
}

void TestAutoScrollGraphicsView::bandSelectsTheTilesItCrosses()
{
    GridFixture f;
    f.grid->setSelectionMode(2);
    f.load(9);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    QWidget *viewport = f.view.viewport();
    const QPoint start = f.view.mapFromScene(QPointF(3, 3));
    // Across the first row, touching tiles 0, 1 and 2 only.
    const QRectF third = f.grid->containers().at(2)->thumb()->sceneBoundingRect();
    const QPoint end = f.view.mapFromScene(QPointF(third.center().x(), third.top() + 10));
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, end, Qt::LeftButton);
    // Checked before the release: the selection already follows the band while it is being drawn.
    // The release then only hides the band and leaves the selection alone.
    QCOMPARE(f.grid->selectedIndexes(), (QList<int>{0, 1, 2}));
    QCOMPARE(f.scene.selectedItems().size(), 3);
    // Only a lower limit, as the selection may be reported more than once while the tiles are
    // being added.
    QVERIFY(changed.count() >= 1);
    sendMouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);
    QVERIFY(!f.view.isRubberBandActive());
    QVERIFY(!f.view.rubberBand()->isVisible());
    QCOMPARE(f.grid->selectedIndexes(), (QList<int>{0, 1, 2}));
}

void TestAutoScrollGraphicsView::noBandWithoutScene()
{
    AutoScrollGraphicsView view;
    view.setRubberBandEnabled(true);
    view.resize(100, 100);
    view.show();
    sendMouse(view.viewport(), QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    QVERIFY(!view.isRubberBandActive());
    // The band widget does not exist yet, so callers of `rubberBand()` have to expect null before
    // a first band.
    QVERIFY(view.rubberBand() == nullptr);
}

VELMORA_TEST_MAIN(TestAutoScrollGraphicsView)
#include "tst_autoscrollgraphicsview.moc"
