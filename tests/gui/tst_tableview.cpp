// The table view pages: lazy rows on a recording delegate, the visible cells, delayed clicks and
// double clicks, removing rows, the selected links, thumbnail loading through a real image
// manager, the table and "done" pages, and the batch-wise list model.
#include "PosterTree.h"
#include "TestMain.h"

#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestRunners.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/ProgressIndicator.h"
#include "gui/HighlightButton.h"
#include "gui/LazyLoadListModel.h"
#include "gui/NavigationPage.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/TableView.h"
#include "gui/TableViewCell.h"
#include "gui/TableViewDelegate.h"
#include "gui/TableViewDoneNavigationPage.h"
#include "gui/TableViewNavigationPage.h"
#include "util/AnimationTiming.h"
#include "util/DisplayRatio.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/Link.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// A cell that records what the table tells it.
class RecordingCell : public TableViewCell
{
public:
    explicit RecordingCell(QAbstractScrollArea *table) : TableViewCell(table) {}

    // The base call stays in the override because cellContextAndRemoval reads item(), table() and
    // row() back from these cells, and the count and hidden flag are taken only after it.
    void setTableContext(QListWidgetItem *item, TableView *table, int row) override
    {
        TableViewCell::setTableContext(item, table, row);
        ++contextCalls;
        // isHidden() is true for a child widget that nobody has shown yet, so this notes whether
        // the context arrived before the cell went on screen.
        contextWhileHidden = isHidden();
    }
    void cellDidBecomeVisible() override { ++visibleCalls; }
    void onPixmapLoaded(LinkPixmapLoadPayload payload) override
    {
        payloads.append(payload);
        // Noted at delivery, so that loadPixmap can check that the pixmap arrived on the GUI
        // thread.
        threads.append(QThread::currentThread());
    }

    int contextCalls = 0;
    bool contextWhileHidden = false;
    int visibleCalls = 0;
    QList<LinkPixmapLoadPayload> payloads;
    QList<QThread *> threads;
};

// Hands out recording cells for `rows` rows and records the table's reports.
class RecordingDelegate : public TableViewDelegate
{
public:
    // Tests change `rows` between calls to play a delegate that grows, shrinks or turns negative;
    // the table sees the new number the next time it asks.
    int numberOfRows() override { return rows; }
    TableViewCell *cellForRow(int row) override
    {
        // Recorded before the null check, so a row that gets no cell still counts as asked for.
        asked.append(row);
        if (nullRows.contains(row))
            return nullptr;
        // `table` must be set before the first row is made, because the cell is built on it. The
        // fixture and the page test set it right after their table exists.
        auto *cell = new RecordingCell(table);
        // A row asked for again replaces its older entry, so cell() gives the newest cell of that
        // row.
        cells.insert(row, cell);
        return cell;
    }
    void tableViewDidClickOnIndex(int row) override
    {
        clicks.append(row);
        // Reads -1 while no test has started the clock; the click itself is recorded either way.
        reportedAtMs.append(clock.isValid() ? clock.elapsed() : -1);
    }
    void tableViewDidDoubleClickOnIndex(int row) override
    {
        doubleClicks.append(row);
        reportedAtMs.append(clock.isValid() ? clock.elapsed() : -1);
    }
    // Keeps one inner list per report, so a test can tell two reports of one row from one report
    // of two rows.
    void tableViewDidRemoveRows(QList<int> removedRows) override { removed.append(removedRows); }

    // Null for a row that was never made and also for a cell that has been deleted since.
    RecordingCell *cell(int row) const { return cells.value(row); }

    int rows = 0;
    TableView *table = nullptr;
    QList<int> nullRows;
    QList<int> asked;
    // Guarded pointers, because the cells are deleted on the table's side and a plain pointer
    // would be left dangling.
    QMap<int, QPointer<RecordingCell>> cells;
    QList<int> clicks;
    QList<int> doubleClicks;
    QList<QList<int>> removed;
    // Started by the test at the release it measures from; the reports note its time.
    QElapsedTimer clock;
    QList<qint64> reportedAtMs;
};

// A shown table of 310 x 600 (ten rows visible) over a recording delegate.
struct TableFixture
{
    explicit TableFixture(int rows)
    {
        // The row count is set before the table exists, so the delegate already answers correctly
        // if the table asks early.
        delegate.rows = rows;
        table = std::make_unique<TableView>(&delegate);
        delegate.table = table.get();
        table->resize(310, 600);
        table->show();
        // A QVERIFY here would only leave the constructor and the test would run on, so the result
        // is kept for the test to check.
        ok = QTest::qWaitForWindowExposed(table.get());
    }
    // Lists the row numbers in the order of the list's items, so a comparison covers order as well
    // as content. An item without a cell shows up as -1.
    QList<int> createdRows() const
    {
        QList<int> rows;
        for (int index = 0; index < table->count(); ++index) {
            auto *cell = qobject_cast<TableViewCell *>(table->itemWidget(table->item(index)));
            rows.append(cell ? cell->row() : -1);
        }
        return rows;
    }
    // The scroll bar moved to within 20 px of its end, then the event loop turned.
    void scrollToEnd()
    {
        QScrollBar *bar = table->verticalScrollBar();
        // A bar already near its end, or an empty table whose maximum is 0, might not change its
        // value and would then send no signal, so the slot is called directly. Otherwise the bar
        // stops 15 px short of the end: with a maximum of 1200 it goes to 1185.
        if (bar->value() >= bar->maximum() - TableView::kLoadMoreDistance)
            table->onScrollBarValueChanged(bar->value());
        else
            bar->setValue(bar->maximum() - TableView::kLoadMoreDistance + 5);
        // Rows asked for by a moving scroll bar are made from the event loop, so without this turn
        // the caller would see the old rows.
        QCoreApplication::processEvents();
    }
    // In viewport coordinates. The index is the position in the list, which differs from the row
    // number once a row has been left out or removed.
    QPoint rowPoint(int index) const { return table->visualItemRect(table->item(index)).center(); }

    // Declared before the table, so it is destroyed after it and the table never outlives its
    // delegate.
    RecordingDelegate delegate;
    std::unique_ptr<TableView> table;
    bool ok = false;
};

// Both ends are included: range(0, 29) holds 30 values, and a `to` below `from` gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int i = from; i <= to; ++i)
        values.append(i);
    return values;
}

// A JPEG file in the test's temporary folder.
QUrl writeJpeg(const QString &name, const QSize &size, const QColor &color)
{
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    // An empty URL tells the caller that the file could not be written.
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    file.write(jpegBytes(size, color));
    // The file is closed when `file` goes out of scope on return, so the caller finds the bytes on
    // disk.
    return QUrl::fromLocalFile(path);
}

// A project with a file, so that its image manager loads linked photos.
struct DocumentFixture : PosterTree
{
    DocumentFixture()
    {
        QString error;
        fileCreated = project.createFile(error);
        // The cache is shared by the whole process. Cleared here and in the destructor, it can't
        // hand one data row the pixmap that another row stored.
        ImageCache::instance().clear();
    }
    ~DocumentFixture() { ImageCache::instance().clear(); }
    ImageManager *manager() { return project.imageManager(); }
    bool fileCreated = false;
};

} // namespace

// Qt Test runs the private slots in this order. A slot ending in _data fills the rows for the test
// of the same name, and cleanup() runs after every test and every data row.
class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void lazyRows_data();
    void lazyRows();
    void rowsComeFromTheEventLoop();
    void delegateWithFewerRows();
    void badDelegates();
    void visibleCells();

    void clicks();
    void doubleClickReportsOnce();
    void rightButtonRestartsTheTimer();
    void pendingClickIsDropped_data();
    void pendingClickIsDropped();

    void cellContextAndRemoval();
    void selectedLinks();

    void loadPixmap_data();
    void loadPixmap();

    void pageBlocksTheMouseUntilItAppears();
    void loadingPage();
    void doneButton();

    void lazyLoadListModel();
};

void TestTableView::cleanup()
{
    // Takes back the ratio of 2 from loadPixmap and, in the next line, the factor of 0.05 from
    // doneButton. Doing it here covers tests that stopped early at a failed check.
    setDevicePixelRatioOverrideForTesting(0);
    setAnimationTimeFactorForTesting(1);
    QVERIFY(settleQueueManager());
    runDeferredDeletions();
}

void TestTableView::lazyRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("afterReload");
    // One inner list for each scroll to the end, holding the rows that this scroll must make; an
    // empty inner list is a scroll that makes nothing.
    QTest::addColumn<QList<QList<int>>>("perScroll");

    // 75 rows come as 30 on reload, 30 on the first scroll and the remaining 15 (60 to 74) on the
    // second; the third scroll finds nothing left.
    QTest::newRow("75 rows") << 75 << range(0, 29)
                             << QList<QList<int>>{range(30, 59), range(60, 74), QList<int>{}};
    QTest::newRow("no rows") << 0 << QList<int>{} << QList<QList<int>>{QList<int>{}};
    QTest::newRow("12 rows") << 12 << range(0, 11) << QList<QList<int>>{QList<int>{}};
    // Only 90 of the million rows are ever made here, so the work has to follow the rows reached
    // and not the delegate's count.
    QTest::newRow("a million rows") << 1000000 << range(0, 29)
                                    << QList<QList<int>>{range(30, 59), range(60, 89)};
}

// Rows are made 30 at a time: on reload, and each time the scroll bar nears its end.
void TestTableView::lazyRows()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, afterReload);
    QFETCH(QList<QList<int>>, perScroll);

    TableFixture f(rows);
    QVERIFY(f.ok);
    f.table->reloadData();
    // Also fails if building or showing the table had already asked for rows, since `asked` has
    // not been cleared since the fixture was made.
    QCOMPARE(f.delegate.asked, afterReload);
    QCOMPARE(f.createdRows(), afterReload);
    QCOMPARE(f.table->createdRowCount(), int(afterReload.size()));
    QList<int> all = afterReload;
    for (const QList<int> &made : perScroll) {
        // Cleared before each scroll, so the next comparison sees this batch alone, while `all`
        // gathers every row made so far.
        f.delegate.asked.clear();
        f.scrollToEnd();
        QCOMPARE(f.delegate.asked, made);
        all += made;
        QCOMPARE(f.createdRows(), all);
        QCOMPARE(f.table->createdRowCount(), int(all.size()));
        // The loading flag has to be down again after a batch, including one that made nothing.
        QVERIFY(!f.table->isLoading());
    }
    // Every row is a cell of the delegate's, with the cell's size.
    for (int index = 0; index < f.table->count(); ++index) {
        QListWidgetItem *item = f.table->item(index);
        QVERIFY(f.table->itemWidget(item));
        QCOMPARE(item->sizeHint(), QSize(310, 60));
    }
}

void TestTableView::rowsComeFromTheEventLoop()
{
    TableFixture f(75);
    QVERIFY(f.ok);
    f.table->reloadData();
    QScrollBar *bar = f.table->verticalScrollBar();
    // Without room to scroll, setValue() below would change nothing and the test would prove
    // nothing.
    QVERIFY(bar->maximum() > 0);
    f.delegate.asked.clear();
    bar->setValue(bar->maximum());
    // Inside the scroll bar's change nothing is made yet.
    QCOMPARE(f.table->createdRowCount(), 30);
    QVERIFY(f.delegate.asked.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(f.table->createdRowCount(), 60);
    // The first new row was scrolled into view; the scroll bar is far from its new end.
    QVERIFY(f.table->visualItemRect(f.table->item(30)).intersects(f.table->viewport()->rect()));
    // 60 rows of 60 px are 3600 px high, so with about 600 px in view the bar now ends near 3000,
    // while row 30 starts at 1800. If the bar still stood near its end, one scroll would load
    // batch after batch.
    QVERIFY(bar->value() + TableView::kLoadMoreDistance < bar->maximum());
    // A scroll that stays away from the end makes nothing.
    f.delegate.asked.clear();
    // Moving back still changes the bar's value, so the table is notified and has to decide by the
    // distance to the end.
    bar->setValue(bar->value() - 100);
    QCoreApplication::processEvents();
    QVERIFY(f.delegate.asked.isEmpty());
}

// A delegate that shrank: nothing is made, the count follows it, the rows stay.
void TestTableView::delegateWithFewerRows()
{
    TableFixture f(75);
    QVERIFY(f.ok);
    f.table->reloadData();
    f.delegate.rows = 10;
    f.delegate.asked.clear();
    f.scrollToEnd();
    QVERIFY(f.delegate.asked.isEmpty());
    // The count drops from 30 to the delegate's 10, although the 30 items already made stay in the
    // list.
    QCOMPARE(f.table->createdRowCount(), 10);
    QCOMPARE(f.table->count(), 30);
    // Growing again continues from the lowered count.
    f.delegate.rows = 75;
    // Called directly, the slot makes its rows at once; only a change of the bar itself waits for
    // the event loop.
    f.table->onScrollBarValueChanged(f.table->verticalScrollBar()->maximum());
    // The next batch starts at the lowered count, so rows 10 to 29 are asked for a second time.
    QCOMPARE(f.delegate.asked, range(10, 39));
    QCOMPARE(f.table->createdRowCount(), 40);
}

void TestTableView::badDelegates()
{
    {
        // A null cell leaves its row out; no row without a cell.
        TableFixture f(12);
        QVERIFY(f.ok);
        f.delegate.nullRows = {0, 5};
        LogCapture log;
        f.table->reloadData();
        QCOMPARE(f.table->count(), 10);
        // The count covers the rows asked for, not the cells received: 12 rows were handled and 10
        // items came of them. Counting items instead would ask for the last rows again.
        QCOMPARE(f.table->createdRowCount(), 12);
        QCOMPARE(log.countContaining(QStringLiteral("TableView::addRows - no cell for row")), 2);
        QList<int> expected = range(1, 11);
        expected.removeAll(5);
        QCOMPARE(f.createdRows(), expected);
        // cellAt() takes a row number and not a list position: with rows 0 and 5 left out, row 6
        // stands at index 4.
        QCOMPARE(f.table->cellAt(6), f.delegate.cell(6));
        QVERIFY(!f.table->cellAt(5));
    }
    {
        // A negative count: nothing, on reload and on scrolling.
        TableFixture f(-5);
        QVERIFY(f.ok);
        f.table->reloadData();
        f.scrollToEnd();
        QCOMPARE(f.table->count(), 0);
        QCOMPARE(f.table->createdRowCount(), 0);
        QVERIFY(f.delegate.asked.isEmpty());
        // Turning negative after rows were made keeps them.
        f.delegate.rows = 40;
        f.table->reloadData();
        f.delegate.rows = -1;
        f.scrollToEnd();
        QCOMPARE(f.table->count(), 30);
        // Unlike a smaller positive count, which lowers createdRowCount(), a negative one leaves
        // it at 30.
        QCOMPARE(f.table->createdRowCount(), 30);
    }
    {
        // No delegate at all.
        TableView table(nullptr);
        table.reloadData();
        table.onScrollBarValueChanged(0);
        QCOMPARE(table.count(), 0);
    }
}

void TestTableView::visibleCells()
{
    TableFixture f(75);
    QVERIFY(f.ok);
    f.table->reloadData();
    QCoreApplication::processEvents();
    // Ten rows of 60 px fit; rows further down are not told.
    QVERIFY(f.delegate.cell(0)->visibleCalls > 0);
    QVERIFY(f.delegate.cell(9)->visibleCalls > 0);
    // Row 11 is the first one checked as out of view, which leaves row 10 at the lower edge open.
    QCOMPARE(f.delegate.cell(11)->visibleCalls, 0);
    QCOMPARE(f.delegate.cell(29)->visibleCalls, 0);
    // Scrolling tells the rows that came into view.
    f.table->verticalScrollBar()->setValue(20 * 60);
    // 20 * 60 = 1200 px puts row 20 at the top, with rows 20 to 29 in view.
    QCoreApplication::processEvents();
    QVERIFY(f.delegate.cell(25)->visibleCalls > 0);
    // Still told just once: scrolling a row out of view does not report it again.
    QCOMPARE(f.delegate.cell(0)->visibleCalls, 1);
    // The cells in view are shown in their rows; those scrolled away are hidden.
    for (int row : {22, 25, 29}) {
        RecordingCell *cell = f.delegate.cell(row);
        QVERIFY2(cell->isVisible(), qPrintable(QString::number(row)));
        // The cell is a child of the viewport, so its geometry and the item's rectangle share one
        // coordinate system.
        QCOMPARE(cell->geometry(), f.table->visualItemRect(f.table->item(row)));
    }
    QVERIFY(!f.delegate.cell(0)->isVisible());
    QVERIFY(!f.delegate.cell(15)->isVisible());
    // A removed row: the rows below move up into place.
    f.table->removeRow(24);
    // Gives the list a turn to lay out its items again before the geometry is compared.
    QCoreApplication::processEvents();
    for (int row : {23, 25, 29}) {
        RecordingCell *cell = f.delegate.cell(row);
        QVERIFY(cell->isVisible());
        // Looked up through the cell's own item, because after the removal the cell of row 25
        // stands at index 24.
        QCOMPARE(cell->geometry(), f.table->visualItemRect(cell->item()));
    }

    // Fewer than 30 rows: every row counts as visible.
    TableFixture few(12);
    QVERIFY(few.ok);
    few.table->reloadData();
    // Includes rows 10 and 11, which lie below the ten rows that fit in the view.
    for (int row = 0; row < 12; ++row)
        QVERIFY2(few.delegate.cell(row)->visibleCalls > 0, qPrintable(QString::number(row)));
}

void TestTableView::clicks()
{
    TableFixture f(5);
    QVERIFY(f.ok);
    f.table->reloadData();
    QCoreApplication::processEvents();
    QTest::mouseClick(f.table->viewport(), Qt::LeftButton, {}, f.rowPoint(3));
    f.delegate.clock.start();
    // The row is remembered at the click and held until the timer runs out; the delegate hears
    // nothing before then, which leaves time for a second click.
    QCOMPARE(f.table->clickedRow(), 3);
    QVERIFY(f.table->clickTimer()->isActive());
    QVERIFY(f.delegate.clicks.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !f.delegate.clicks.isEmpty(); }, 2000));
    // Not before 200 ms after the release (the clock started just after it).
    QVERIFY2(f.delegate.reportedAtMs.first() >= TableView::kClickIntervalMs - 1,
             qPrintable(QString::number(f.delegate.reportedAtMs.first())));
    QCOMPARE(f.delegate.clicks, QList<int>{3});
    QVERIFY(f.delegate.doubleClicks.isEmpty());
    // Back to -1 once reported, so a later timeout can't report row 3 again.
    QCOMPARE(f.table->clickedRow(), -1);
    // A click beside the rows reports nothing.
    QTest::mouseClick(f.table->viewport(), Qt::LeftButton, {}, QPoint(100, 590));
    // Five rows of 60 px end at 300 px, so the point at 590 lies below them. The wait outlasts the
    // 200 ms delay, so a wrong report would have arrived by now.
    QTest::qWait(300);
    QCOMPARE(f.delegate.clicks, QList<int>{3});
}

void TestTableView::doubleClickReportsOnce()
{
    TableFixture f(12);
    QVERIFY(f.ok);
    f.table->reloadData();
    QCoreApplication::processEvents();
    // Through the window, as the platform delivers it: press, release, press (a double click), release.
    QTest::mouseDClick(f.table->windowHandle(), Qt::LeftButton, {},
                       f.table->viewport()->mapTo(f.table.get(), f.rowPoint(2)));
    QVERIFY(QTest::qWaitFor([&] { return !f.delegate.doubleClicks.isEmpty(); }, 2000));
    // Waits past the click delay, so a single click reported in addition to the double click would
    // be caught.
    QTest::qWait(300);
    QCOMPARE(f.delegate.doubleClicks, QList<int>{2});
    QVERIFY(f.delegate.clicks.isEmpty());
    QVERIFY(!f.table->isDoubleClickPending());
}

void TestTableView::rightButtonRestartsTheTimer()
{
    TableFixture f(12);
    QVERIFY(f.ok);
    f.table->reloadData();
    QCoreApplication::processEvents();
    // Alone it reports nothing.
    QTest::mouseClick(f.table->viewport(), Qt::RightButton, {}, f.rowPoint(1));
    // The right button starts the timer without noting a row, so the timeout finds -1 and reports
    // nothing.
    QVERIFY(f.table->clickTimer()->isActive());
    QCOMPARE(f.table->clickedRow(), -1);
    QTest::qWait(300);
    QVERIFY(f.delegate.clicks.isEmpty());
    // After a left click it postpones the report.
    QTest::mouseClick(f.table->viewport(), Qt::LeftButton, {}, f.rowPoint(4));
    // 120 ms is less than the 200 ms delay, so the left click is still pending when the right one
    // comes.
    QTest::qWait(120);
    QVERIFY(f.delegate.clicks.isEmpty());
    QTest::mouseClick(f.table->viewport(), Qt::RightButton, {}, f.rowPoint(1));
    // Started after the right click. Had the timer not restarted, the report would come about 80
    // ms from here and fail the check below.
    f.delegate.clock.start();
    QVERIFY(QTest::qWaitFor([&] { return !f.delegate.clicks.isEmpty(); }, 2000));
    QVERIFY2(f.delegate.reportedAtMs.first() >= TableView::kClickIntervalMs - 1,
             qPrintable(QString::number(f.delegate.reportedAtMs.first())));
    // The report names the row of the left click, 4, and not row 1 under the right click.
    QCOMPARE(f.delegate.clicks, QList<int>{4});
}

void TestTableView::pendingClickIsDropped_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("reload") << true;
    QTest::newRow("row removed") << false;
}

// A click still pending when the rows change would report a row the delegate no longer has.
void TestTableView::pendingClickIsDropped()
{
    QFETCH(bool, reload);
    TableFixture f(12);
    QVERIFY(f.ok);
    f.table->reloadData();
    QCoreApplication::processEvents();
    QTest::mouseClick(f.table->viewport(), Qt::LeftButton, {}, f.rowPoint(6));
    if (reload)
        f.table->reloadData();
    else
        f.table->removeRow(2);
    QTest::qWait(350);
    // Holds in the removal case too, although row 2 was removed and the click was on row 6: a
    // change of rows drops whatever click is pending.
    QVERIFY(f.delegate.clicks.isEmpty());
    QVERIFY(f.delegate.doubleClicks.isEmpty());
}

void TestTableView::cellContextAndRemoval()
{
    TableFixture f(12);
    QVERIFY(f.ok);
    f.table->reloadData();
    for (int row = 0; row < 12; ++row) {
        RecordingCell *cell = f.delegate.cell(row);
        // The cell was given the table, but as the widget of an item it ends up in the viewport.
        QCOMPARE(cell->parentWidget(), f.table->viewport());
        QCOMPARE(cell->sizeHint(), QSize(310, 60));
        QCOMPARE(cell->contextCalls, 1);
        // The context comes before the cell is shown, so a cell can set itself up from its table
        // and row without being seen half done.
        QVERIFY(cell->contextWhileHidden);
        QCOMPARE(cell->item(), f.table->item(row));
        QCOMPARE(cell->table(), f.table.get());
        QCOMPARE(cell->row(), row);
        QCOMPARE(f.table->cellAt(row), cell);
    }
    // A cell that never got a context answers with -1 and null pointers.
    TableViewCell bare(nullptr);
    QCOMPARE(bare.row(), -1);
    QVERIFY(!bare.item());
    QVERIFY(!bare.table());

    QPointer<RecordingCell> third = f.delegate.cell(3);
    // The call goes from the cell to its table, which drops the row and tells the delegate. The
    // cell is still inside its own method at that point, so it is released for later deletion and
    // not deleted on the spot.
    third->onDelete();
    QCOMPARE(f.table->count(), 11);
    QCOMPARE(f.delegate.removed, QList<QList<int>>{{3}});
    // Stays at 12 with 11 items left: a removed row still counts as made, so scrolling does not
    // ask for it again.
    QCOMPARE(f.table->createdRowCount(), 12);
    QVERIFY(!f.table->cellAt(3));
    // Row 4 is still found under its number, although it now stands at index 3.
    QCOMPARE(f.table->cellAt(4), f.delegate.cell(4));
    // The later rows keep their numbers: the cell of row 5 removes row 5, not the row at index 5.
    f.delegate.cell(5)->onDelete();
    QCOMPARE(f.delegate.removed, (QList<QList<int>>{{3}, {5}}));
    QCOMPARE(f.createdRows(), (QList<int>{0, 1, 2, 4, 6, 7, 8, 9, 10, 11}));
    // A row that is not there: nothing.
    f.table->removeRow(3);
    f.table->removeRow(-1);
    f.table->removeRow(40);
    // Neither the row already removed, nor a negative one, nor one past the end leads to a report.
    QCOMPARE(f.delegate.removed.size(), 2);
    // The released cells go from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!third);
}

void TestTableView::selectedLinks()
{
    TableFixture f(3);
    AlbumLink first;
    first.key = QStringLiteral("/photos/a");
    first.type = AlbumLink::Local;
    AlbumLink second = first;
    second.key = QStringLiteral("/photos/b");
    // Equal albums: the same key at the same source, whatever their other fields.
    AlbumLink firstAgain = first;
    firstAgain.lastUsedName = QStringLiteral("another name");
    firstAgain.lastKnownSize = 7;
    // The same key at another source is another album.
    AlbumLink firstElsewhere = first;
    firstElsewhere.type = AlbumLink::Dropbox;
    f.table->addSelectedLink(first);
    f.table->addSelectedLink(second);
    f.table->addSelectedLink(firstAgain);
    f.table->addSelectedLink(firstElsewhere);
    // Four links were added and three are kept, in the order they were added.
    QCOMPARE(f.table->selectedLinks(), (QList<AlbumLink>{first, second, firstElsewhere}));
    f.table->removeSelectedLink(firstAgain);
    QCOMPARE(f.table->selectedLinks(), (QList<AlbumLink>{second, firstElsewhere}));
    // The entry equal to this one went with `firstAgain`, so a second removal changes nothing.
    f.table->removeSelectedLink(first);
    QCOMPARE(f.table->selectedLinks(), (QList<AlbumLink>{second, firstElsewhere}));
    // A reload starts without selection.
    f.table->reloadData();
    QVERIFY(f.table->selectedLinks().isEmpty());
}

void TestTableView::loadPixmap_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<QString>("url"); // "photo" for the test photo
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("cached"); // the pixmap size in the cache; empty for none
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("returned"); // empty: a null pixmap
    QTest::addColumn<bool>("loads");

    // A default QSize counts as empty, which the test reads as no cached pixmap and as a null
    // result.
    const QSize none;
    QTest::newRow("no document") << false << "photo" << QSize(60, 40) << none << 1 << none << false;
    QTest::newRow("empty url") << true << "" << QSize(60, 40) << none << 1 << none << false;
    QTest::newRow("relative url") << true << "photo.jpg" << QSize(60, 40) << none << 1 << none << false;
    QTest::newRow("empty size") << true << "photo" << QSize(0, 40) << none << 1 << none << false;
    QTest::newRow("negative size") << true << "photo" << QSize(-60, 40) << none << 1 << none << false;
    // The test runs at a pixel ratio of 2, so a request for 60 x 40 needs 120 x 80 pixels. The
    // cached pixmap fits exactly and no load is started.
    QTest::newRow("exact size cached")
        << true << "photo" << QSize(60, 40) << QSize(120, 80) << 1 << QSize(120, 80) << false;
    // The cached pixmap is too small, so it is returned scaled to 120 x 80 for the meantime while
    // the proper one is loaded.
    QTest::newRow("another size cached")
        << true << "photo" << QSize(60, 40) << QSize(60, 40) << 1 << QSize(120, 80) << true;
    // Uses another mode than the rows above, so the check on the payload proves that the mode is
    // passed through and not fixed.
    QTest::newRow("nothing cached") << true << "photo" << QSize(60, 40) << none << 2 << none << true;
}

void TestTableView::loadPixmap()
{
    QFETCH(bool, withDocument);
    QFETCH(QString, url);
    QFETCH(QSize, size);
    QFETCH(QSize, cached);
    QFETCH(int, mode);
    QFETCH(QSize, returned);
    QFETCH(bool, loads);

    // Set before anything is cached or requested, since the sizes expected below are all in device
    // pixels.
    setDevicePixelRatioOverrideForTesting(2);
    DocumentFixture document;
    QVERIFY(document.fileCreated);
    const QUrl photo = writeJpeg(QStringLiteral("cell.jpg"), QSize(300, 200), Qt::red);
    // The photo's path is known only at run time, so the data rows name it by a word that is
    // replaced here.
    const QUrl asked = url == QLatin1String("photo") ? photo : QUrl(url);
    if (!cached.isEmpty()) {
        Link link;
        link.url = photo;
        link.size = QSize(300, 200);
        QImage image(cached, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // Stored under the photo's URL and original size; a null result would mean that nothing
        // was cached, and the cached rows would then test the wrong case.
        QVERIFY(!ImageCache::instance().cacheImageAsLinkPixmap(link, image).isNull());
    }

    TableFixture f(1);
    // Built on the stack and declared after the fixture and the document, so it is destroyed
    // before both and its parent never deletes it.
    RecordingCell cell(f.table.get());
    LogCapture log;
    const QPixmap result = cell.loadPixmap(withDocument ? &document.project : nullptr, asked, size, mode);
    QCOMPARE(result.isNull(), returned.isEmpty());
    if (!returned.isEmpty())
        QCOMPARE(result.size(), returned);
    // The warning is expected once for each kind of unusable input: no document, an empty or
    // relative URL, or a size without area. A plain cache hit must not log it.
    QCOMPARE(log.countContaining(QStringLiteral("TableViewCell::loadPixmap()invalid settings")),
             !withDocument || asked.isEmpty() || asked.isRelative() || size.isEmpty() ? 1 : 0);
    QCOMPARE(document.manager()->hasPendingLinkLoad(&cell), loads);
    if (!loads) {
        // Gives a load started by mistake the time to finish and deliver before the payloads are
        // checked.
        QVERIFY(settleQueueManager());
        QTest::qWait(20);
        QVERIFY(cell.payloads.isEmpty());
        return;
    }
    QCOMPARE(document.manager()->pendingLinkLoad(&cell).pixmapSize(), QSize(120, 80));
    QVERIFY(QTest::qWaitFor([&] { return !cell.payloads.isEmpty(); }, 10000));
    // The first payload has arrived; settling the queue lets a second one come in as well, which
    // the size check would then catch.
    QVERIFY(settleQueueManager());
    QCoreApplication::processEvents();
    QCOMPARE(cell.payloads.size(), 1);
    const LinkPixmapLoadPayload &payload = cell.payloads.first();
    QCOMPARE(payload.url, photo);
    QCOMPARE(payload.size, QSize(120, 80));
    QCOMPARE(int(payload.aspectMode), mode);
    QVERIFY(payload.allowThumbnail);
    // The leading 1 is what Qt's SLOT() macro puts before a slot's signature.
    QCOMPARE(QByteArray(payload.member()), QByteArray("1onPixmapLoaded(LinkPixmapLoadPayload)"));
    QVERIFY(!payload.pixmap.isNull());
    // Pixmaps belong to the GUI thread, so the delivery has to arrive there even if the image was
    // read elsewhere.
    QCOMPARE(cell.threads.first(), qApp->thread());
}

// The page's table takes no mouse input until the page has appeared.
void TestTableView::pageBlocksTheMouseUntilItAppears()
{
    RecordingDelegate delegate;
    TableViewNavigationPage page(&delegate, nullptr);
    // The page makes its own table, so the delegate learns of it only now, before the reload asks
    // for cells.
    delegate.table = page.tableView();
    delegate.rows = 5;
    page.resize(310, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.tableView()->reloadData();
    QCoreApplication::processEvents();
    QWidget *viewport = page.tableView()->viewport();
    const QPoint inWindow =
        viewport->mapTo(page.window(), page.tableView()->visualItemRect(page.tableView()->item(1)).center());
    // The click enters at the window, so Qt picks the receiving widget as it does for a real
    // mouse. Sent straight to the viewport, it would skip that step.
    QTest::mouseClick(page.window()->windowHandle(), Qt::LeftButton, {}, inWindow);
    QTest::qWait(300);
    QVERIFY(delegate.clicks.isEmpty());
    // The timer must not run either, or an early click could be reported after the page has
    // appeared.
    QVERIFY(!page.tableView()->clickTimer()->isActive());

    page.viewDidAppear();
    QTest::mouseClick(page.window()->windowHandle(), Qt::LeftButton, {}, inWindow);
    QVERIFY(QTest::qWaitFor([&] { return !delegate.clicks.isEmpty(); }, 2000));
    QCOMPARE(delegate.clicks, QList<int>{1});
    // The page's set-up.
    QCOMPARE(page.tableView()->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(page.tableView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(page.pageLayout()->spacing(), 0);
    QCOMPARE(page.pageLayout()->contentsMargins(), QMargins());
}

void TestTableView::loadingPage()
{
    RecordingDelegate delegate;
    TableViewNavigationPage page(&delegate, nullptr);
    page.resize(310, 400);
    page.show();
    QCoreApplication::processEvents();
    // The table is in front from the start, while the indicator on the page behind it is already
    // turning.
    QCOMPARE(page.stackedWidget()->currentWidget(), page.tableView());
    QVERIFY(page.loadingIndicator()->isShown());
    QVERIFY(page.loadingIndicator()->isTurning());
    QCOMPARE(page.loadingView()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    page.setLoadingPageVisible(true);
    QVERIFY(page.isLoadingPageVisible());
    QCOMPARE(page.stackedWidget()->currentWidget(), page.loadingView());
    QVERIFY(page.loadingView()->isVisible());
    QVERIFY(page.loadingIndicator()->isShown());
    page.setLoadingPageVisible(false);
    QCOMPARE(page.stackedWidget()->currentWidget(), page.tableView());
    QVERIFY(page.tableView()->isVisible());
}

void TestTableView::doneButton()
{
    // Shortens the animations; the waits of 5000 ms below are upper limits that end as soon as the
    // animation does.
    setAnimationTimeFactorForTesting(0.05);
    NavigationWidget stack;
    stack.resize(310, 500);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    auto *root = new NavigationPage(&stack);
    stack.push(root, false);
    // A page between the root and the done page, so that returning to the first page can be told
    // from going back a single one.
    auto *middle = new NavigationPage(&stack);
    stack.push(middle, false);
    RecordingDelegate delegate;
    // A guarded pointer, so the end of the test can see that the page was deleted after leaving
    // the stack.
    QPointer<TableViewDoneNavigationPage> page = new TableViewDoneNavigationPage(&delegate, &stack);
    stack.push(page, false);
    QVERIFY(QTest::qWaitFor([&] { return !stack.animationIsRunning(); }, 5000));
    QCoreApplication::processEvents();

    // The title bar got the page's button.
    auto *shown = qobject_cast<HighlightButton *>(stack.titleBar()->customWidget());
    QVERIFY(shown);
    QCOMPARE(page->doneButton(), shown);

    // Every call makes a new button; the newest is remembered, whichever older one goes.
    std::unique_ptr<QWidget> first(page->titleBarWidget());
    std::unique_ptr<QWidget> second(page->titleBarWidget());
    QVERIFY(first && second && first != second);
    for (QWidget *made : {first.get(), second.get()}) {
        auto *button = qobject_cast<HighlightButton *>(made);
        QVERIFY(button);
        // The button comes without a parent and belongs to the caller, which is why the test holds
        // both in unique pointers. A title bar that takes one becomes responsible for it.
        QVERIFY(!button->parent());
        QCOMPARE(button->text(), QStringLiteral("done"));
        QCOMPARE(
            button->toolTip(),
            QStringLiteral("Adds the selected album as a favourite \n and returns to the favourite page"));
    }
    QCOMPARE(page->doneButton(), second.get());
    // Deleting the older button must not clear the pointer to the newest; deleting the newest, two
    // lines below, must.
    first.reset();
    QCOMPARE(page->doneButton(), second.get());
    second.reset();
    QVERIFY(!page->doneButton());

    // The title bar deletes the button it shows when it takes another: an older one goes, the
    // newest stays remembered; the newest going is forgotten.
    QPointer<HighlightButton> old = shown;
    stack.titleBar()->setCustomWidget(page->titleBarWidget());
    QVERIFY(!old);
    QCOMPARE(page->doneButton(), stack.titleBar()->customWidget());
    stack.titleBar()->setCustomWidget(nullptr);
    QVERIFY(!page->doneButton());
    stack.titleBar()->setCustomWidget(page->titleBarWidget());
    auto *current = qobject_cast<HighlightButton *>(stack.titleBar()->customWidget());
    QVERIFY(current);
    QPointer<HighlightButton> watched = current;

    // A click returns to the first page, animated.
    QTest::mouseClick(current, Qt::LeftButton, {}, current->rect().center());
    QVERIFY(stack.animationIsRunning());
    QVERIFY(QTest::qWaitFor([&] { return !stack.animationIsRunning(); }, 5000));
    QCoreApplication::processEvents();
    // Deferred deletions are sent explicitly, because processEvents() alone does not deliver them
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(stack.currentPage(), root);
    // Both pages above the root are gone, not just the one that held the button.
    QCOMPARE(stack.count(), 1);
    QVERIFY(!watched);
    QVERIFY(!page);
}

void TestTableView::lazyLoadListModel()
{
    RecordingDelegate delegate;
    delegate.rows = 250;
    LazyLoadListModel model(&delegate);
    // Both spies are attached before the first fetch, so they see every batch.
    QSignalSpy populated(&model, &LazyLoadListModel::numberPopulated);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.canFetchMore(QModelIndex()));
    for (int batch = 0; batch < 3; ++batch)
        model.fetchMore(QModelIndex());
    QCOMPARE(populated.size(), 3);
    QCOMPARE(populated.at(0).at(0).toInt(), 100);
    QCOMPARE(populated.at(1).at(0).toInt(), 100);
    // 250 rows come as 100, 100 and the remaining 50.
    QCOMPARE(populated.at(2).at(0).toInt(), 50);
    // The second and third arguments of rowsInserted are the first and last new row: the last
    // batch covers 200 to 249.
    QCOMPARE(inserted.at(2).at(1).toInt(), 200);
    QCOMPARE(inserted.at(2).at(2).toInt(), 249);
    QCOMPARE(model.rowCount(), 250);
    QVERIFY(!model.canFetchMore(QModelIndex()));
    // Fetching when nothing is left must stay silent, so the number of signals remains 3.
    model.fetchMore(QModelIndex());
    QCOMPARE(populated.size(), 3);

    const QPalette palette = QApplication::palette();
    // The background changes with each hundred rows: rows 0 to 99 and 200 to 249 have the base
    // colour, rows 100 to 199 the alternate one. The rows checked sit at the edges of these
    // blocks.
    for (int row : {0, 99, 200, 249})
        QCOMPARE(model.data(model.index(row), Qt::BackgroundRole).value<QColor>(), palette.base().color());
    for (int row : {100, 199})
        QCOMPARE(model.data(model.index(row), Qt::BackgroundRole).value<QColor>(),
                 palette.alternateBase().color());
    QCOMPARE(model.data(model.index(120), Qt::DisplayRole).toString(), QStringLiteral("test"));
    QVERIFY(!model.data(model.index(120), Qt::DecorationRole).isValid());
    // An invalid index gives an invalid value, even for the role that has a text on real rows.
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());

    // A delegate that shrank below the populated rows: nothing more, no negative batch.
    delegate.rows = 40;
    // 250 rows are populated and the delegate has 40, so the difference is -210; it must count as
    // nothing to fetch.
    QVERIFY(!model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    QCOMPARE(populated.size(), 3);
    // Row 45 was populated earlier but lies past the delegate's 40 rows now, so it no longer has
    // data.
    QVERIFY(!model.data(model.index(45), Qt::DisplayRole).isValid());
}

VELMORA_TEST_MAIN(TestTableView)
#include "tst_tableview.moc"
