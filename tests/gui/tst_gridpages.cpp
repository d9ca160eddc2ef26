// The two hosts of a thumbnail grid: the navigation page with its loading view and the plain
// widget.
#include "TestMain.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "gui/GridGraphicsNavigationPage.h"
#include "gui/GridGraphicsWidget.h"
#include "gui/NavigationWidget.h"

#include <QGraphicsScene>
#include <QLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The tests set count and then call reloadData(). Items are built on mGridGraphics, the page's own
// grid, so one object is host and data source at once.
class CountingPage : public GridGraphicsNavigationPage
{
public:
    using GridGraphicsNavigationPage::GridGraphicsNavigationPage;
    int count = 0;
    int numberOfItems() override { return count; }
    GridDelegateItem *itemForIndex(int index, bool *) override
    {
        return new GridDelegateItem(index, mGridGraphics);
    }
};

// GridGraphicsWidget takes its delegate in the constructor, yet the grid exists once the widget
// does. So grid starts as null and has to be filled in before the first reload, or itemForIndex()
// would build its items on a null grid.
class CountingDelegate : public GridGraphicsDelegate
{
public:
    int numberOfItems() override { return 4; }
    GridDelegateItem *itemForIndex(int index, bool *) override { return new GridDelegateItem(index, grid); }
    GridGraphics *grid = nullptr;
};

} // namespace

class TestGridPages : public QObject
{
    Q_OBJECT

private slots:
    void pageShowsTheGridAndLoadingView();
    void pageRelaysLoadNextItems();
    void gridWidget();
};

void TestGridPages::pageShowsTheGridAndLoadingView()
{
    NavigationWidget stack(nullptr, nullptr);
    auto *page = new CountingPage(&stack);
    QCOMPARE(page->stackedWidget()->currentWidget(), page->graphicsView());
    QVERIFY(!page->isLoading());
    QCOMPARE(page->pageLayout()->contentsMargins(), QMargins());
    QCOMPARE(page->graphicsView()->scene(), page->graphicsScene());
    QVERIFY(page->gridGraphics()->scene() == page->graphicsScene());
    // The cast turns the page into its delegate base, because QCOMPARE wants both sides to be of
    // one type.
    QCOMPARE(page->gridGraphics()->delegate(), static_cast<GridGraphicsDelegate *>(page));
    QCOMPARE(page->graphicsView()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(page->loadingView()->alignment(), Qt::AlignCenter);
    // The indicator counts as shown although the page is not loading: loading is a matter of which
    // view the stack has on top.
    QCoreApplication::processEvents();
    QVERIFY(page->loadingIndicator()->isShown());

    page->setLoading(true);
    QCOMPARE(page->stackedWidget()->currentIndex(), 1);
    QVERIFY(page->isLoading());
    page->setLoading(false);
    QCOMPARE(page->stackedWidget()->currentWidget(), page->graphicsView());

    // The page is the grid's data source.
    page->count = 5;
    page->gridGraphics()->reloadData(false);
    QCOMPARE(page->gridGraphics()->containers().size(), 5);
    delete page;
}

void TestGridPages::pageRelaysLoadNextItems()
{
    auto *page = new CountingPage(nullptr);
    // Two emissions by hand must give exactly two relays; a second connection would make it four.
    QSignalSpy relayed(page, &GridGraphicsNavigationPage::loadNextItems);
    QSignalSpy emitted(page->graphicsView(), &AutoScrollGraphicsView::loadNextItems);
    emit page->graphicsView()->loadNextItems();
    emit page->graphicsView()->loadNextItems();
    QCOMPARE(relayed.count(), 2);

    // Scrolling the grid to its end: one relay per emission of the view.
    page->resize(300, 200);
    page->show();
    // Sixty items overflow the 300 by 200 page. If everything fitted, the bar's maximum would be 0
    // and setValue() would move nothing.
    page->count = 60;
    page->gridGraphics()->reloadData(false);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QScrollBar *bar = page->graphicsView()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The emissions made by hand are in both spies. Left there, they would satisfy the wait below
    // before the scrolling had done anything.
    relayed.clear();
    emitted.clear();
    bar->setValue(bar->maximum());
    // How many signals one scroll gives is left open; the relayed count just has to match the
    // view's.
    QTRY_VERIFY(emitted.count() > 0);
    QCoreApplication::processEvents();
    QCOMPARE(relayed.count(), emitted.count());
    delete page;
}

void TestGridPages::gridWidget()
{
    // Declared before the widget and therefore destroyed after it, so the grid's delegate pointer
    // stays valid for the widget's whole life.
    CountingDelegate delegate;
    GridGraphicsWidget widget(&delegate);
    delegate.grid = widget.gridGraphics();
    QCOMPARE(widget.layout()->contentsMargins(), QMargins());
    QCOMPARE(widget.layout()->spacing(), 0);
    QCOMPARE(widget.layout()->count(), 1);
    QCOMPARE(widget.layout()->itemAt(0)->widget(), widget.graphicsView());
    QCOMPARE(widget.graphicsView()->scene(), widget.graphicsScene());
    QCOMPARE(widget.gridGraphics()->delegate(), static_cast<GridGraphicsDelegate *>(&delegate));
    QCOMPARE(widget.graphicsView()->alignment(), Qt::AlignCenter);
    widget.resize(300, 200);
    widget.show();
    widget.gridGraphics()->reloadData(false);
    QCOMPARE(widget.gridGraphics()->containers().size(), 4);
}

VELMORA_TEST_MAIN(TestGridPages)
#include "tst_gridpages.moc"
