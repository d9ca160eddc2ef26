// The album photo grid page: construction, the empty indication, captions, finding a photo's
// uses, dragging photos, Space, the refresh requests and their answers, paging, folder watching
// and the picker album. Photos are JPEGs written by the test into temporary folders; local
// folders are read by the real refresh service, other answers come through its request seam.
#include "TestMain.h"

#include "AlbumGridFixture.h"
#include "DialogResponder.h"
#include "EditorFixture.h"
#include "GoogleStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "PhotoFileFixtures.h"
#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "gui/ActionHandler.h"
#include "gui/AlbumAddNavigator.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/AlbumContentGridTitleBar.h"
#include "gui/AlbumNavigator.h"
#include "gui/DocumentManager.h"
#include "gui/GooglePhotosPickerWidget.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/MainWindow.h"
#include "gui/NavigationWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageItem.h"
#include "model/ThemePack.h"
#include "services/AlbumRefreshManager.h"
#include "services/AlbumRefreshRunners.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/DragManager.h"
#include "util/ImageManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGraphicsScene>
#include <QJsonObject>
#include <QLayout>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora::test;

// QVariant can hold the two enums once they are declared here. The data tables still carry them as
// int, so a value read from the page is cast with int() before it is compared with a column.
Q_DECLARE_METATYPE(AlbumDataTypes::LinkFilter)
Q_DECLARE_METATYPE(AlbumDataTypes::Sorting)

namespace {

// Upper bound for waits on disk, decoding or the refresh service. The QTRY macros return as soon
// as their condition holds, so a larger value costs time only when a test is about to fail.
constexpr int kWaitMs = 5000;

// Runs a paint callback on a white canvas of fixed size and format. Because the start state is the
// same each time, two results can be compared with == as whole images.
QImage paintedIndication(const std::function<void(QPainter *)> &paint)
{
    QImage image(310, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(&painter);
    // The painter has to let go of the image before it is returned. Without this call it would
    // still be active on the image while the return value is built, since locals are destroyed
    // after that.
    painter.end();
    return image;
}

} // namespace

// QtTest calls the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot without that ending, which then runs once per row. init() and
// cleanup() surround each single row, so no row may count on state left by the one before.
class TestAlbumContentGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction_data();
    void construction();
    void gridAndLayout();
    void firstRefreshWaitsForTheAppearance();
    void emptyIndication_data();
    void emptyIndication();
    void emptyIndicationIsShiftedDown();
    void captions_data();
    void captions();

    void usageLookup_data();
    void usageLookup();
    void usageMenuSelectsTheWholeGroup();
    void usageLookupWithoutProject();

    void dragOfSelectedPhotos();
    void noDragForUnselectedOrFailedTiles();
    void spaceTogglesTheImageDetail();
    void validLinksLeaveOutFailedTiles();
    void resetFavorites();
    void usedMarksRepaintWithFilterAll();
    void addAllStateAndAddButton();
    void actionButtonsFollowTheScrollPosition();

    void refreshPayload_data();
    void refreshPayload();
    void forcedRefreshClearsAnchorAndToken();
    void answerReplacesTheListAndRebuildsQueued();
    void laterRequestWinsOverAnEarlierAnswer_data();
    void laterRequestWinsOverAnEarlierAnswer();
    void softRefreshRestoresTheAnchor();
    void failedAnswerReleasesTheGrid();
    void answerAfterPopDoesNothing();
    void recordWithoutUrlAndNames();
    void gridSizeAndCaptionSwitch();

    void pagingOfAnOnlineAlbum();
    void noPaging_data();
    void noPaging();
    void failedNextPageLiftsTheSuppression();

    void localFolderThroughTheService();
    void badFilesInAFolder();
    void folderBurstGivesOneForcedRefresh();
    void popDuringTheFolderDelay();
    void deletedFolderShowsTheEmptyIndication();
    void tilesBelowTheViewLoadAhead();

    void pickerAlbumWithoutPickedPhotos();
    void pickerAlbumWithPickedPhotos();
    void pickerPageLeftWhileTheSignInRenews();
};

// The page reads these stored settings when it is constructed, so a test that needs another
// filter, sorting or caption setting must store it before it opens the page. The values are
// process-wide and would otherwise leak from one row into the next. By default a test gets filter
// All, ascending dates, the middle grid size value 1 and hidden captions.
void TestAlbumContentGrid::init()
{
    UserDefault::setLastSidebarFilter(AlbumDataTypes::All);
    UserDefault::setLastSidebarSorting(AlbumDataTypes::CreationDateAscending);
    UserDefault::setLastSidebarGridSize(1);
    UserDefault::setShowSidebarTitles(false);
    AlbumRefreshManager::instance()->clearAllForTesting();
}

// The hooks are process-wide, and the drag and sheet lambdas capture locals of the test by
// reference. They must be gone before another test can trigger them. QtTest runs cleanup() after a
// failed check as well, where the test function returned early and could not have removed them
// itself.
void TestAlbumContentGrid::cleanup()
{
    AlbumRefreshManager::setLinkInformationsAnswerForTesting({});
    DragManager::setExecStepForTesting({});
    ActionHandler::setShowSheetObserverForTesting({});
}

// The filter column shows which source wins. A favourites album starts with 6 whatever was stored
// (0 and 2 in the two rows), while other albums take over the stored value, as 4 stays 4. Online
// sources are expected only without a context page, that is for context 0, and tile mode 2 only
// when the list is in grid pick mode.
void TestAlbumContentGrid::construction_data()
{
    QTest::addColumn<int>("albumType");
    QTest::addColumn<int>("storedFilter");
    QTest::addColumn<int>("context"); // 0 root page, 1 album list, 2 album list in grid pick mode
    QTest::addColumn<bool>("imagePickerMode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("tileMode");
    QTest::addColumn<bool>("onlineAllowed");

    QTest::newRow("folder takes the stored filter") << int(AlbumLink::Local) << 4 << 0 << false << 4 << 1 << true;
    QTest::newRow("favourites start with Favorites") << int(AlbumLink::Favorites) << 0 << 0 << false << 6 << 1 << true;
    QTest::newRow("favourites over All") << int(AlbumLink::Favorites) << 2 << 1 << false << 6 << 1 << false;
    QTest::newRow("album list context") << int(AlbumLink::Dropbox) << 2 << 1 << false << 2 << 1 << false;
    QTest::newRow("grid pick mode") << int(AlbumLink::Local) << 2 << 2 << true << 2 << 2 << false;
}

// Opens one page per row and compares what its constructor derived from the album type, the stored
// settings and the context page. The final false given to open() leaves the first refresh
// outstanding, which the checks for an empty request log and a loading page depend on.
void TestAlbumContentGrid::construction()
{
    QFETCH(int, albumType);
    QFETCH(int, storedFilter);
    QFETCH(int, context);
    QFETCH(bool, imagePickerMode);
    QFETCH(int, filter);
    QFETCH(int, tileMode);
    QFETCH(bool, onlineAllowed);

    UserDefault::setLastSidebarFilter(storedFilter);
    UserDefault::setLastSidebarSorting(AlbumDataTypes::NameDescending);
    RequestLog log;
    GridFixture f;
    NavigationPage *contextPage = nullptr;
    if (context > 0) {
        auto *albums = new AlbumNavigator(&f.project(), false, f.stack.get(), f.root, imagePickerMode);
        // Contexts 1 and 2 use the same kind of list page and differ in this flag alone, so the
        // tile mode of the last row can be traced back to it.
        albums->setGridPickMode(context == 2);
        contextPage = albums;
    }
    AlbumContentGridNavigator *page = f.open(albumOfType(albumType), contextPage, imagePickerMode, nullptr, false);
    QCOMPARE(int(page->filter()), filter);
    QCOMPARE(int(page->sorting()), int(AlbumDataTypes::NameDescending));
    QCOMPARE(page->tileMode(), tileMode);
    QCOMPARE(page->onlineSourcesAllowed(), onlineAllowed);
    QCOMPARE(page->titleBar()->imageFillAllowed(), !imagePickerMode);
    QCOMPARE(page->titleBar()->addAllAllowed(), imagePickerMode);
    QVERIFY(!f.stack->isTitleBarVisible());
    // The page counts as loading from its construction on, although no request has left it yet.
    // Whoever looks at it during the initial delay therefore sees a page that waits, not an empty
    // album.
    QVERIFY(page->isLoading());
    QVERIFY(log.requests.isEmpty());

    // Tiles show their buttons (photos that load, so that no error state hides them).
    QTemporaryDir folder;
    page->onBtnRefreshClicked();
    f.answer(answerOf(log.last(), photos(2, folder.path())));
    // The tile can be fetched without waiting, because f.answer() returns after the answer and the
    // rebuild it queues have been applied. Many checks below rely on the same property.
    auto *tile = qobject_cast<LinkPixmapGridItem *>(page->gridGraphics()->itemAt(0));
    QVERIFY(tile);
    QVERIFY(tile->buttonsVisible());
}

// Pins the fixed set-up of the grid and the order of the page's layout: title bar first, then the
// filler that stands in for the grid when there is nothing to show. Captions are switched on in
// the store beforehand, so showsCaptions() proves that the stored value was read.
void TestAlbumContentGrid::gridAndLayout()
{
    UserDefault::setShowSidebarTitles(true);
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local), nullptr, false, nullptr, false);
    GridGraphics *grid = page->gridGraphics();
    QCOMPARE(grid->objectName(), QStringLiteral("AlbumContentGridNavigatorGrid"));
    QCOMPARE(grid->spacing(), QSizeF(5, 10));
    QCOMPARE(grid->margins(), QSizeF(20, 10));
    QCOMPARE(grid->selectionMode(), 2);
    QCOMPARE(grid->tileSize(), 50);
    QCOMPARE(grid->columnsAtZoom1(), 4);
    QCOMPARE(grid->columnsAtZoom2(), 1);
    QCOMPARE(grid->maxTileWidth(), -1);
    QVERIFY(grid->showsCaptions());
    QVERIFY(!grid->deletesWithKey());
    QVERIFY(!grid->acceptsForeignDrops());
    QCOMPARE(page->graphicsView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(page->pageLayout()->itemAt(0)->widget(), page->titleBar());
    QCOMPARE(page->pageLayout()->itemAt(1)->widget(), page->emptyFiller());
    QCOMPARE(page->emptyFiller()->objectName(), QStringLiteral("DummyGrid"));
    QVERIFY(page->emptyFiller()->isHidden());
    QCOMPARE(page->title(), QStringLiteral("Album"));

    // The test takes ownership of the returned button here, so it is destroyed with this scope and
    // not by the page.
    std::unique_ptr<QWidget> button(page->titleBarWidget());
    QCOMPARE(button->objectName(), QStringLiteral("imageRefreshButton"));
    RequestLog log;
    // The signal is raised by name and its handler runs before the call returns. No event loop
    // turn happens in between, so the delayed first refresh cannot add a request of its own and
    // the count is exactly 1.
    QMetaObject::invokeMethod(button.get(), "clicked");
    QCOMPARE(log.requests.size(), 1);
    QVERIFY(log.last().force);
}

// The first request must not leave earlier than 300 ms after the page appeared, and not at all if
// the page is gone by then. Times come from the clock of the request log, so the start mark and
// the logged times can be subtracted directly.
void TestAlbumContentGrid::firstRefreshWaitsForTheAppearance()
{
    RequestLog log;
    GridFixture f;
    // Taken before the page is opened. The time spent opening is thus included in the difference,
    // which can only make it longer and keeps the lower bound of 300 ms valid.
    const qint64 pushed = log.clock.elapsed();
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local), nullptr, false, nullptr, false);
    QVERIFY(log.requests.isEmpty());
    QTRY_VERIFY(!log.requests.isEmpty());
    for (qint64 time : log.times)
        QVERIFY(time - pushed >= 300);
    // The push may have told the page it appeared; count from an explicit appearance.
    log.requests.clear();
    // Requests and times are parallel lists and have to be cleared together. Otherwise
    // times.first() below would belong to an older request than the one being counted.
    log.times.clear();
    const qint64 appeared = log.clock.elapsed();
    page->viewDidAppear();
    // 200 ms stays below the 300 ms delay with 100 ms to spare, so the log must still be empty
    // afterwards.
    QTest::qWait(200);
    QVERIFY(log.requests.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(log.requests.size(), 1, kWaitMs);
    QVERIFY(log.times.first() - appeared >= 300);
    QVERIFY(!log.last().force);

    // A page popped before its delay ends requests nothing.
    AlbumContentGridNavigator *second = f.open(albumOfType(AlbumLink::Local), nullptr, false, nullptr, false);
    log.requests.clear();
    second->viewDidAppear();
    f.stack->returnToFirstPageInStack(false);
    // Waits well past the 300 ms after which the popped page would have sent its request, so an
    // empty log means that the request was dropped and not merely late.
    QTest::qWait(500);
    QVERIFY(log.requests.isEmpty());
}

// The album type is looked at before the filter: a favourites album has its own text even with
// filter 2 (All). For the other types filter 2 blames the folder, and the values 4 and 0 blame the
// filter.
void TestAlbumContentGrid::emptyIndication_data()
{
    QTest::addColumn<int>("albumType");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("text");
    QTest::newRow("favourites") << int(AlbumLink::Favorites) << 2
                                << QStringLiteral("You have not defined any favorite images.");
    QTest::newRow("all") << int(AlbumLink::Local) << 2 << QStringLiteral("There are no images in the selected folder");
    QTest::newRow("portrait") << int(AlbumLink::Local) << 4
                              << QStringLiteral("There are no images for the selected filter");
    QTest::newRow("used") << int(AlbumLink::Dropbox) << 0
                          << QStringLiteral("There are no images for the selected filter");
}

// Walks one page through the sequence empty, failed, empty, filled. The text has to follow the
// latest answer each time, and the filler and the stacked widget have to swap places, with one
// hidden whenever the other is shown.
void TestAlbumContentGrid::emptyIndication()
{
    QFETCH(int, albumType);
    QFETCH(int, filter);
    QFETCH(QString, text);
    UserDefault::setLastSidebarFilter(filter);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(albumType));
    QCOMPARE(page->emptyIndicationText(), text);
    page->onBtnRefreshClicked();
    f.answer(answerOf(log.last(), {}));
    QVERIFY(page->hasEmptyIndication());
    QVERIFY(!page->emptyFiller()->isHidden());
    QVERIFY(page->stackedWidget()->isHidden());

    // A source that could not be read is not taken for an empty one; the next read that
    // succeeds says what it found.
    page->onBtnRefreshClicked();
    // The failed answer carries an empty list just like the one before it. The failed flag is the
    // sole difference, so the changed text must come from that flag and not from the number of
    // links.
    LinkInformationsRefreshPayload failed = answerOf(log.last(), {});
    failed.failed = true;
    f.answer(failed);
    QVERIFY(page->hasEmptyIndication());
    QVERIFY(!page->emptyFiller()->isHidden());
    QCOMPARE(page->emptyIndicationText(), QStringLiteral("The photos could not be loaded."));
    page->onBtnRefreshClicked();
    f.answer(answerOf(log.last(), {}));
    QCOMPARE(page->emptyIndicationText(), text);

    // No new request was sent. This answers the same latest request a second time, which the page
    // accepts because nothing newer has been asked since.
    f.answer(answerOf(log.last(), photos(1)));
    QVERIFY(!page->hasEmptyIndication());
    QVERIFY(page->emptyFiller()->isHidden());
    QVERIFY(!page->stackedWidget()->isHidden());
}

// Compares the page's own painting with the base class painting moved down by 150 pixels. The
// qualified calls to NavigationPage::paintEmptyIndication() bypass virtual dispatch; without the
// qualifier the page's override would be compared with itself.
void TestAlbumContentGrid::emptyIndicationIsShiftedDown()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local));
    page->onBtnRefreshClicked();
    f.answer(answerOf(log.last(), {}));
    const QString text = page->emptyIndicationText();
    const QImage shifted = paintedIndication([&](QPainter *p) { page->paintEmptyIndication(p, text); });
    const QImage base = paintedIndication([&](QPainter *p) {
        p->translate(0, 150);
        page->NavigationPage::paintEmptyIndication(p, text);
    });
    const QImage unshifted = paintedIndication([&](QPainter *p) { page->NavigationPage::paintEmptyIndication(p, text); });
    // Needed for the next comparison to mean anything. If nothing were drawn at all, the three
    // images would be equally white and the equality check would pass without proving a shift.
    QVERIFY(shifted != unshifted);
    QCOMPARE(shifted, base);
}

// The sorting decides what a caption shows. Orders 1 and 10 give the date, orders 2, 20 and 3 the
// file name, and an order the page does not know gives an empty text, as does an index outside the
// list on either side. For the UTC row 03:04:05 becomes 05:04:05, two hours later, while the row
// without UTC stays unchanged.
void TestAlbumContentGrid::captions_data()
{
    QTest::addColumn<int>("sorting");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // The first photo's date is a file's birth time, in UTC (the test runs two hours east of it).
    QTest::addColumn<bool>("utc");
    QTest::newRow("date ascending") << 1 << 0 << QStringLiteral("02.01.24 03:04:05") << false;
    QTest::newRow("date in UTC, shown local") << 1 << 0 << QStringLiteral("02.01.24 05:04:05") << true;
    QTest::newRow("date descending") << 10 << 1 << QStringLiteral("02.01.24 03:04:06") << false;
    QTest::newRow("name") << 2 << 0 << QStringLiteral("photo 000.jpg") << false;
    QTest::newRow("name descending") << 20 << 1 << QStringLiteral("photo 001.jpg") << false;
    QTest::newRow("library order") << 3 << 1 << QStringLiteral("photo 001.jpg") << false;
    QTest::newRow("unknown order") << 7 << 0 << QString() << false;
    QTest::newRow("beyond the list") << 2 << 5 << QString() << false;
    QTest::newRow("negative index") << 1 << -1 << QString() << false;
}

// The links are handed over in a fixed order and not sorted by the test, so index 1 means the
// second photo for descending orders too. That is why the row for order 10 expects second 06 and
// not 05.
void TestAlbumContentGrid::captions()
{
    QFETCH(int, sorting);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(bool, utc);
    UserDefault::setLastSidebarSorting(sorting);
    RequestLog log;
    GridFixture f;
    QList<LinkInformation> links = photos(2);
    if (utc)
        links[0].creationDate = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    QCOMPARE(page->captionForIndex(index), caption);
}

// The prefix column merely tells whether a sheet's name is wrapped in the menu. When it is not
// empty, the test builds the expected entry from the translated text, so the check does not depend
// on the language.
void TestAlbumContentGrid::usageLookup_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<QString>("prefix"); // "Pages %1" / "Page %1" wrap, or empty for plain names

    QTest::newRow("photo book") << 1 << QStringLiteral("Pages %1");
    QTest::newRow("calendar") << 5 << QString();
}

// Double-clicking a photo leads to one of three results, depending on the number of sheets whose
// boxes use it: one sheet is shown at once, several open a menu, none passes the index on through
// indexDoubleClicked.
void TestAlbumContentGrid::usageLookup()
{
    QFETCH(int, productKind);
    QFETCH(QString, prefix);
    EditorSetup setup;
    setup.productKind = productKind;
    // The two kinds of product are sized differently, by pages for kind 1 and by sheet type and
    // count otherwise. Both must end up with at least two double pages, which is verified below
    // because the boxes are placed on two of them.
    if (productKind == 1) {
        setup.productPages = 16;
    } else {
        setup.sheetType = Sheet::DoublePage;
        setup.sheetCount = 3;
    }
    RequestLog log;
    GridFixture f(setup);
    QVERIFY(f.editor.isValid());
    // Two sheets of the kind that a book wraps with "Pages".
    QList<int> doublePages;
    for (int i = 0; i < f.project().sheets().size(); ++i) {
        if (f.editor.sheet(i)->type() == Sheet::DoublePage)
            doublePages << i;
    }
    QVERIFY(doublePages.size() >= 2);

    const QList<LinkInformation> links = photos(3);
    f.openWith(links, log);
    // Photo 0 gets one box, photo 1 three boxes on two sheets, and photo 2 none. These are the
    // three cases that the double clicks on index 0, 1 and 2 go through.
    ImageItem *single = f.boxUsing(QStringLiteral("single"), links[0].key(), doublePages[0]);
    f.boxUsing(QStringLiteral("a1"), links[1].key(), doublePages[0]);
    f.boxUsing(QStringLiteral("a2"), links[1].key(), doublePages[0]);
    f.boxUsing(QStringLiteral("b"), links[1].key(), doublePages[1]);

    QList<QPair<Sheet *, QList<QObject *>>> shown;
    ActionHandler::setShowSheetObserverForTesting(
        [&](Sheet *sheet, const QList<QObject *> &objects) { shown.append({sheet, objects}); });
    QSignalSpy doubleClicked(f.page.data(), &AlbumContentGridNavigator::indexDoubleClicked);

    // One box: its sheet is shown with the box selected.
    f.page->gridDidDoubleClickOnIndex(0);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].first, f.editor.sheet(doublePages[0]));
    QCOMPARE(shown[0].second, QList<QObject *>{single});
    QCOMPARE(doubleClicked.count(), 0);

    // Boxes on two sheets: a menu of two entries.
    DialogResponder responder;
    // The reply has to be lined up before the double click, because the menu opens and closes
    // inside that call. Its record is already there when the call returns.
    responder.answer(DialogAnswer::escape());
    f.page->gridDidDoubleClickOnIndex(1);
    QCOMPARE(responder.records().size(), 1);
    const DialogRecord menu = responder.lastRecord();
    QCOMPARE(menu.kind, QStringLiteral("QMenu"));
    QStringList expected;
    // Two entries are expected for three boxes: a1 and a2 lie on the same sheet and share one
    // entry, and b adds the second. The entries follow the order of the sheets.
    for (int i : {doublePages[0], doublePages[1]}) {
        const QString name = f.editor.sheet(i)->displayName();
        expected << (prefix.isEmpty() ? name : QObject::tr("Pages %1").arg(name));
    }
    QCOMPARE(menu.buttons, expected);
    // Escape chose nothing, so the number of shown sheets is still the 1 from the first double
    // click. The opener must not be told either, since the photo does have uses.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(doubleClicked.count(), 0);

    // No box: the opener decides.
    f.page->gridDidDoubleClickOnIndex(2);
    QCOMPARE(doubleClicked.count(), 1);
    // takeFirst() also removes the recorded emission, which brings the spy back to zero. The count
    // of 1 after the next double click is therefore a new emission.
    QCOMPARE(doubleClicked.takeFirst().at(0).toInt(), 2);
    // An index beyond the list.
    f.page->gridDidDoubleClickOnIndex(7);
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.takeFirst().at(0).toInt(), 7);
    QCOMPARE(responder.unexpectedCount(), 0);
}

// Choosing a sheet in the context menu has to select each box on that sheet that uses the photo,
// and leave out the one on the other sheet. The photo has three boxes, and the chosen group holds
// a1 and a2.
void TestAlbumContentGrid::usageMenuSelectsTheWholeGroup()
{
    EditorSetup setup;
    setup.productPages = 16;
    RequestLog log;
    GridFixture f(setup);
    QList<int> pages;
    int firstPage = -1;
    for (int i = 0; i < f.project().sheets().size(); ++i) {
        if (f.editor.sheet(i)->type() == Sheet::DoublePage)
            pages << i;
        if (f.editor.sheet(i)->type() == Sheet::FirstPage)
            firstPage = i;
    }
    QVERIFY(firstPage >= 0);
    const QList<LinkInformation> links = photos(1);
    f.openWith(links, log);
    f.boxUsing(QStringLiteral("first"), links[0].key(), firstPage);
    ImageItem *a1 = f.boxUsing(QStringLiteral("a1"), links[0].key(), pages[0]);
    ImageItem *a2 = f.boxUsing(QStringLiteral("a2"), links[0].key(), pages[0]);
    const QList<ImageItem *> lookup = f.project().imageItemsForUniqueId(links[0].key());
    QCOMPARE(lookup.size(), 3);

    QList<QPair<Sheet *, QList<QObject *>>> shown;
    ActionHandler::setShowSheetObserverForTesting(
        [&](Sheet *sheet, const QList<QObject *> &objects) { shown.append({sheet, objects}); });
    // A first page is a single page and is worded "Page", a double page "Pages". Both forms must
    // turn up in the same menu, so the wording is chosen for each entry and not once for the whole
    // book.
    const QString pageEntry = QObject::tr("Page %1").arg(f.editor.sheet(firstPage)->displayName());
    const QString pagesEntry = QObject::tr("Pages %1").arg(f.editor.sheet(pages[0])->displayName());
    DialogResponder responder;
    responder.answer(DialogAnswer::menuAction(pagesEntry));
    f.page->gridContextMenuOnIndex(0, QPoint(20, 20));
    QVERIFY(responder.lastRecord().buttons.contains(pageEntry));
    QVERIFY(responder.lastRecord().buttons.contains(pagesEntry));
    // Waits instead of checking at once, so the test also holds when the sheet is shown after the
    // menu call has returned.
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown[0].first, f.editor.sheet(pages[0]));
    QCOMPARE(shown[0].second, (QList<QObject *>{a1, a2}));

    // A tile index of -1 (empty space) opens nothing.
    f.page->gridContextMenuOnIndex(-1, QPoint(20, 20));
    // Still the one record of the first menu, so the click on empty space did not open a second
    // one that was then answered unnoticed.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.unexpectedCount(), 0);
}

// A page opened on a theme pack has no project whose boxes could be searched. A box in the
// fixture's project uses the very same photo on purpose: finding it would mean that the page
// looked into a document that is not its own.
void TestAlbumContentGrid::usageLookupWithoutProject()
{
    RequestLog log;
    GridFixture f;
    ThemePack pack;
    const QList<LinkInformation> links = photos(1);
    f.boxUsing(QStringLiteral("box"), links[0].key(), 0);
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local), nullptr, false, &pack);
    // Reference for the last check of this test. The refresh button and the filter change add one
    // request each, so a total of requests + 2 at the end shows that resetting the favourites sent
    // none.
    const int requests = int(log.requests.size());
    page->onBtnRefreshClicked();
    // Outside a project no key sets are sent, even with a filter that uses them.
    page->onFilterChanged(AlbumDataTypes::Used);
    QVERIFY(log.last().usedKeys.isEmpty());
    f.answer(answerOf(log.last(), links));
    bool shown = false;
    ActionHandler::setShowSheetObserverForTesting([&](Sheet *, const QList<QObject *> &) { shown = true; });
    QSignalSpy doubleClicked(page, &AlbumContentGridNavigator::indexDoubleClicked);
    DialogResponder responder;
    page->gridDidDoubleClickOnIndex(0);
    page->gridContextMenuOnIndex(0, QPoint(5, 5));
    QCOMPARE(doubleClicked.count(), 1);
    QVERIFY(!shown);
    QVERIFY(responder.records().isEmpty());
    page->onResetFavorites();
    QCOMPARE(int(log.requests.size()), requests + 2);
}

// The dragged set is the selection, not merely the pressed tile, and it is ordered by position in
// the grid. Tiles 3 and 1 are selected in that order and 3 is pressed, yet the entries must come
// out as 1 and then 3.
void TestAlbumContentGrid::dragOfSelectedPhotos()
{
    QTemporaryDir folder;
    RequestLog log;
    GridFixture f;
    const QList<LinkInformation> links = photos(4, folder.path());
    AlbumContentGridNavigator *page = f.openWith(links, log);
    GridGraphics *grid = page->gridGraphics();
    grid->selectIndexes({3, 1});

    QList<ImageDragEntry> entries;
    QObject *source = nullptr;
    Qt::DropActions supported;
    bool hasPixmap = false;
    bool hasFormat = false;
    // Stands in for the blocking drag loop, which would wait for a real mouse release. What the
    // checks need is copied out here, while the drag and its mime data are certain to exist.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions actions, Qt::DropAction) {
        // The cast gives null for any other kind of mime data. The entries then stay empty and the
        // size check below reports it, instead of a crash inside the hook.
        auto *record = qobject_cast<ImageDragMimeData *>(drag->mimeData());
        if (record)
            entries = record->entries();
        hasFormat = drag->mimeData()->hasFormat(QStringLiteral("application/velmora.drag.imageData"));
        source = drag->source();
        supported = actions;
        hasPixmap = !drag->pixmap().isNull();
        return Qt::IgnoreAction;
    });
    page->gridDidStartDragOnIndex(3);
    QVERIFY(hasFormat);
    QCOMPARE(entries.size(), 2);
    // In the grid's order, whatever was pressed.
    for (int i = 0; i < 2; ++i) {
        // Maps the loop counter to the tiles in grid order: i = 0 looks at tile 1 and i = 1 at
        // tile 3.
        const LinkInformation &link = links[i == 0 ? 1 : 3];
        auto *tile = qobject_cast<LinkPixmapGridItem *>(grid->itemAt(i == 0 ? 1 : 3));
        QCOMPARE(entries[i].url, link.url);
        QCOMPARE(entries[i].secondUrl, link.thumbnailUrl);
        QCOMPARE(entries[i].aspectRatio, tile->aspectRatio());
        QCOMPARE(entries[i].name, link.sourceId);
    }
    QCOMPARE(source, page);
    QCOMPARE(supported, Qt::CopyAction | Qt::MoveAction);
    Q_UNUSED(hasPixmap);
}

// Two conditions stop a drag: the pressed tile is not part of the selection, or one of the
// selected tiles failed to load. One failed photo blocks the whole drag and is not just left out
// of it.
void TestAlbumContentGrid::noDragForUnselectedOrFailedTiles()
{
    QTemporaryDir folder;
    RequestLog log;
    GridFixture f;
    QList<LinkInformation> links = photos(2, folder.path());
    // A photo whose file is empty: its tile fails to load.
    const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
    writeFile(broken, QByteArray());
    LinkInformation bad = photo(9);
    // Both addresses point to the broken file, so the tile fails whichever of the two it loads.
    bad.url = bad.thumbnailUrl = QUrl::fromLocalFile(broken);
    links << bad;
    AlbumContentGridNavigator *page = f.openWith(links, log);
    int drags = 0;
    DragManager::setExecStepForTesting([&](QDrag *, Qt::DropActions, Qt::DropAction) {
        ++drags;
        return Qt::IgnoreAction;
    });
    GridGraphics *grid = page->gridGraphics();
    grid->selectIndexes({0});
    page->gridDidStartDragOnIndex(1);
    QCOMPARE(drags, 0);

    auto *failed = qobject_cast<LinkPixmapGridItem *>(grid->itemAt(2));
    // Loading is asynchronous. Until the error is known the tile still passes as loadable, and the
    // next check would test the wrong state.
    QTRY_VERIFY_WITH_TIMEOUT(failed->hasPixmapError(), kWaitMs);
    grid->selectIndexes({0, 2});
    page->gridDidStartDragOnIndex(0);
    QCOMPARE(drags, 0);
    // The counterpart with two loadable photos. The single drag it yields shows that the hook does
    // work, so the two zeros before it were real refusals.
    grid->selectIndexes({0, 1});
    page->gridDidStartDragOnIndex(0);
    QCOMPARE(drags, 1);
}

// Space needs a selection: without one the event must be left unaccepted, so that it can travel
// on. With one it opens the overlay for the selected photo that comes first in the grid, and a
// second Space closes the overlay again.
void TestAlbumContentGrid::spaceTogglesTheImageDetail()
{
    RequestLog log;
    GridFixture f;
    DocumentManager *controller = DocumentManager::instance();
    MainWindow window(controller);
    window.resize(800, 600);
    window.show();
    controller->setMainWindowForTesting(&window);
    // The controller is a singleton that outlives this function, whereas the window is a local.
    // The guard is declared after the window and therefore runs before the window is destroyed, on
    // an early return too, so no dangling pointer is left behind.
    const auto reset = qScopeGuard([controller] { controller->setMainWindowForTesting(nullptr); });
    const QList<LinkInformation> links = photos(3);
    AlbumContentGridNavigator *page = f.openWith(links, log);

    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // A QKeyEvent is created as accepted. Clearing the flag first is what makes isAccepted() tell
    // afterwards whether the handler took the key.
    space.setAccepted(false);
    page->gridKeyPressEvent(&space);
    QVERIFY(!space.isAccepted());
    QVERIFY(!window.imageDetailOverlay()->isVisible());

    page->gridGraphics()->selectIndexes({2, 1});
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    other.setAccepted(false);
    page->gridKeyPressEvent(&other);
    QVERIFY(!other.isAccepted());

    QKeyEvent pressed(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    pressed.setAccepted(false);
    page->gridKeyPressEvent(&pressed);
    QVERIFY(pressed.isAccepted());
    QVERIFY(window.imageDetailOverlay()->isVisible());
    // The selection was given as 2 and then 1, but the overlay shows photo 1. Grid position
    // decides, not the order of selecting.
    QCOMPARE(window.imageDetailOverlay()->url(), links[1].url);
    QTest::keyClick(page->graphicsView(), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!window.imageDetailOverlay()->isVisible(), kWaitMs);
}

void TestAlbumContentGrid::validLinksLeaveOutFailedTiles()
{
    QTemporaryDir folder;
    RequestLog log;
    GridFixture f;
    QList<LinkInformation> links = photos(2, folder.path());
    const QString broken = folder.filePath(QStringLiteral("truncated.jpg"));
    writeFile(broken, jpegWithExif(greyImage(QSize(50, 40)), {}).left(40));
    LinkInformation bad = photo(5);
    bad.url = bad.thumbnailUrl = QUrl::fromLocalFile(broken);
    links.insert(1, bad);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    // A link counts as valid until its picture has failed to load. Right after opening, the list
    // is therefore still complete, with the broken photo in the middle of it; after the wait
    // below, just links 0 and 2 remain.
    QCOMPARE(page->validLinkInformations(), links);
    auto *failed = qobject_cast<LinkPixmapGridItem *>(page->gridGraphics()->itemAt(1));
    QTRY_VERIFY_WITH_TIMEOUT(failed->hasPixmapError(), kWaitMs);
    QCOMPARE(page->validLinkInformations(), (QList<LinkInformation>{links[0], links[2]}));
}

// Clearing the favourites must not create an undo step, and it must ask for a forced refresh even
// with filter All. The undo stack may be missing, in which case both counts are taken as 0.
void TestAlbumContentGrid::resetFavorites()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(2), log);
    f.project().setFavoriteImageIds({QStringLiteral("a"), QStringLiteral("b")});
    const int undoSteps = f.project().undoStack() ? f.project().undoStack()->count() : 0;
    const int requests = int(log.requests.size());
    page->onResetFavorites();
    QVERIFY(f.project().favoriteImageIds().isEmpty());
    QCOMPARE(f.project().undoStack() ? f.project().undoStack()->count() : 0, undoSteps);
    QCOMPARE(int(log.requests.size()), requests + 1);
    QVERIFY(log.last().force);
}

// A change of use is handled in two ways. With filter All the set of photos cannot change, so the
// tiles concerned are marked for repainting and no request is sent. With Unused a photo may enter
// or leave the list, so the page asks again, unforced.
void TestAlbumContentGrid::usedMarksRepaintWithFilterAll()
{
    RequestLog log;
    GridFixture f;
    const QList<LinkInformation> links = photos(3);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    // Paint once, so that the tiles' marks are counted.
    page->grab();
    auto *tile = page->tileForKey(links[1].key());
    auto *other = page->tileForKey(links[2].key());
    QVERIFY(tile && other);
    // The mark has to be clear before the signal is sent; otherwise the check after it could pass
    // because of a leftover from the set-up.
    QVERIFY(!tile->isUsageDirty());
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);
    const int requests = int(log.requests.size());
    // The second key belongs to no tile and has to be skipped without effect. The tile of links[2]
    // must stay clean as well, which shows that the keys are matched and not the whole grid
    // marked.
    emit f.project().uniqueImageIdsChanged({links[1].key(), QStringLiteral("unknown")});
    QVERIFY(tile->isUsageDirty());
    QVERIFY(!other->isUsageDirty());
    QCOMPARE(counted.count(), 1);
    QCOMPARE(int(log.requests.size()), requests);

    // With a filter that depends on use, an unforced refresh instead.
    page->onFilterChanged(AlbumDataTypes::Unused);
    QCOMPARE(int(log.requests.size()), requests + 1);
    emit f.project().uniqueImageIdsChanged({links[1].key()});
    QCOMPARE(int(log.requests.size()), requests + 2);
    QVERIFY(!log.last().force);
}

void TestAlbumContentGrid::addAllStateAndAddButton()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local), nullptr, true);
    // The first flag sets whether the button is enabled and the second whether it is visible. The
    // two are independent, which is why (false, true) and (true, false) are both tried.
    page->setAddAllImagesState(false, true);
    QVERIFY(!page->titleBar()->addAllButton()->isEnabled());
    QVERIFY(page->titleBar()->addAllAllowed());
    QVERIFY(!page->titleBar()->addAllButton()->isHidden());
    page->setAddAllImagesState(true, false);
    QVERIFY(page->titleBar()->addAllButton()->isEnabled());
    QVERIFY(page->titleBar()->addAllButton()->isHidden());
    QVERIFY(page->titleBar()->imageFillButton()->isHidden());

    QSignalSpy addAll(page, &AlbumContentGridNavigator::addAllImages);
    page->setAddAllImagesState(true, true);
    QTest::mouseClick(page->titleBar()->addAllButton(), Qt::LeftButton);
    QCOMPARE(addAll.count(), 1);

    // The add button pushes a source chooser with the page's flags.
    QMetaObject::invokeMethod(page, "onBtnAddClicked");
    // Waits until the chooser is the current page, because the push need not be finished when the
    // slot returns. The cast gives null as long as another page is on top.
    QTRY_VERIFY(qobject_cast<AlbumAddNavigator *>(f.stack->currentPage()));
    auto *chooser = qobject_cast<AlbumAddNavigator *>(f.stack->currentPage());
    QCOMPARE(chooser->openerPage(), page);
    QVERIFY(chooser->imagePickerMode());
    QCOMPARE(chooser->document(), &f.project());
}

void TestAlbumContentGrid::actionButtonsFollowTheScrollPosition()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(60), log);
    QTRY_COMPARE(page->gridGraphics()->containers().size(), 60);
    QScrollBar *bar = page->graphicsView()->verticalScrollBar();
    // The range must be larger than the positions set below. Otherwise the scroll bar would clamp
    // 36 to a smaller value and the button would stay visible for the wrong reason.
    QTRY_VERIFY(bar->maximum() > 100);
    SvgImageButton *imageFill = page->titleBar()->imageFillButton();
    QVERIFY(!imageFill->isHidden());
    // The limit lies between these two neighbouring positions: at 35 the button is still shown, at
    // 36 it is hidden.
    bar->setValue(35);
    QTRY_VERIFY(!imageFill->isHidden());
    bar->setValue(36);
    QTRY_VERIFY(imageFill->isHidden());
    bar->setValue(0);
    QTRY_VERIFY(!imageFill->isHidden());
}

// Filter All is the one row that sends no key sets. Square gets them although it does not depend
// on use or favourites, so the rule is "any filter other than All" and not "filters that need
// them".
void TestAlbumContentGrid::refreshPayload_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("withSets");
    QTest::newRow("all") << 2 << false;
    QTest::newRow("used") << 0 << true;
    QTest::newRow("favorites") << 6 << true;
    QTest::newRow("square") << 3 << true;
}

void TestAlbumContentGrid::refreshPayload()
{
    QFETCH(int, filter);
    QFETCH(bool, withSets);
    UserDefault::setLastSidebarFilter(filter);
    UserDefault::setLastSidebarSorting(AlbumDataTypes::NameAscending);
    RequestLog log;
    GridFixture f;
    f.boxUsing(QStringLiteral("box"), QStringLiteral("used-id"), 0);
    f.project().setFavoriteImageIds({QStringLiteral("fav-1"), QStringLiteral("fav-2")});
    const AlbumLink album = albumOfType(AlbumLink::Dropbox);
    AlbumContentGridNavigator *page = f.open(album);
    const int requests = int(log.requests.size());
    QMetaObject::invokeMethod(page, "refresh", Q_ARG(bool, false));
    QCOMPARE(int(log.requests.size()), requests + 1);
    const LinkInformationsRefreshPayload p = log.last();
    QCOMPARE(p.receiver(), page);
    // Qt's SLOT() macro puts the digit 1 in front of the signature, so the member name is compared
    // together with it.
    QCOMPARE(QByteArray(p.member()), QByteArray("1onLinkInformationsRefreshed(LinkInformationsRefreshPayload)"));
    QVERIFY(!p.force);
    QVERIFY(!p.nextPage);
    QCOMPARE(p.albums, QList<AlbumLink>{album});
    QCOMPARE(int(p.filter), filter);
    QCOMPARE(int(p.sorting), int(AlbumDataTypes::NameAscending));
    QVERIFY(p.pageToken.isEmpty());
    if (withSets) {
        QCOMPARE(p.usedKeys, QSet<QString>{QStringLiteral("used-id")});
        QCOMPARE(p.favoriteKeys, (QSet<QString>{QStringLiteral("fav-1"), QStringLiteral("fav-2")}));
    } else {
        QVERIFY(p.usedKeys.isEmpty());
        QVERIFY(p.favoriteKeys.isEmpty());
    }
    QVERIFY(page->isLoading());
}

// An unforced request keeps the reading position through an anchor, and a forced one starts over.
// Both drop the page token, because the list is read again from its beginning.
void TestAlbumContentGrid::forcedRefreshClearsAnchorAndToken()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Facebook));
    page->onBtnRefreshClicked();
    const QList<LinkInformation> links = photos(5);
    f.answer(answerOf(log.last(), links, QStringLiteral("next-1")));
    QCOMPARE(page->nextPageToken(), QStringLiteral("next-1"));
    page->gridGraphics()->selectIndexes({2});
    page->onSortingChanged(AlbumDataTypes::NameAscending);
    // Changing the sorting has remembered the selected photo 2 as anchor, to find it again after
    // the reordering. The refresh button below must forget it, along with the token that came with
    // the answer.
    QCOMPARE(page->anchorLink(), links[2]);
    QVERIFY(log.last().pageToken.isEmpty());
    page->onBtnRefreshClicked();
    QVERIFY(log.last().force);
    QCOMPARE(page->anchorLink(), LinkInformation());
    QVERIFY(page->nextPageToken().isEmpty());
    QVERIFY(log.last().pageToken.isEmpty());
}

// The answer travels in two steps, first the list and then the grid built from it.
// contentCountChanged is emitted by the second step, so other tests can use it as the sign that
// the tiles match the list.
void TestAlbumContentGrid::answerReplacesTheListAndRebuildsQueued()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local));
    page->onBtnRefreshClicked();
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);
    const QList<LinkInformation> links = photos(3);
    AlbumRefreshManager::answerLinkInformationsForTesting(answerOf(log.last(), links));
    // The list is still empty straight after the answer was given, so delivery goes through the
    // event loop and does not call back into the page synchronously.
    QVERIFY(page->links().isEmpty());
    QCoreApplication::processEvents();
    // The answer is applied; the rebuild comes queued after it.
    QCOMPARE(page->links(), links);
    QCOMPARE(counted.count(), 0);
    QTRY_COMPARE(counted.count(), 1);
    QVERIFY(!page->isLoading());
    QTRY_COMPARE(page->gridGraphics()->containers().size(), 3);

    // A shorter answer replaces the list.
    page->onBtnRefreshClicked();
    QVERIFY(page->isLoading());
    // Three photos are answered with the last two of them. The grid has to shrink to 2 containers,
    // which rules out an answer being merged into the old list.
    f.answer(answerOf(log.last(), links.mid(1)));
    QCOMPARE(page->links(), links.mid(1));
    QCOMPARE(page->gridGraphics()->containers().size(), 2);
    QCOMPARE(counted.count(), 2);
}

void TestAlbumContentGrid::laterRequestWinsOverAnEarlierAnswer_data()
{
    QTest::addColumn<bool>("nextPageFirst");
    QTest::newRow("a filter change after a refresh") << false;
    QTest::newRow("a filter change while the next page loads") << true;
}

// Answers can overtake each other (the one with less to filter and sort comes back first): the
// grid shows the answer to what it asked last, whichever arrives last.
void TestAlbumContentGrid::laterRequestWinsOverAnEarlierAnswer()
{
    QFETCH(bool, nextPageFirst);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Instagram));
    page->onBtnRefreshClicked();
    f.answer(answerOf(log.last(), photos(4), QStringLiteral("page-2")));
    QCOMPARE(page->links().size(), 4);
    if (nextPageFirst)
        QMetaObject::invokeMethod(page, "onLoadNextItems");
    else
        page->onBtnRefreshClicked();
    // Both requests are kept as copies because they are answered in the opposite order below:
    // later first with 2 photos, then earlier with 8 photos and another token. If the late arrival
    // were applied, 8 links and "page-3" would replace the result of the filter change.
    const LinkInformationsRefreshPayload earlier = log.last();
    QCOMPARE(earlier.nextPage, nextPageFirst);
    page->onFilterChanged(AlbumDataTypes::Portrait);
    const LinkInformationsRefreshPayload later = log.last();
    QCOMPARE(later.filter, AlbumDataTypes::Portrait);
    const QList<LinkInformation> portraits = photos(2);
    f.answer(answerOf(later, portraits, QStringLiteral("page-2")));
    QCOMPARE(page->links(), portraits);
    f.answer(answerOf(earlier, photos(8), QStringLiteral("page-3")));
    QCOMPARE(page->links(), portraits);
    QCOMPARE(page->nextPageToken(), QStringLiteral("page-2"));
    QCOMPARE(page->gridGraphics()->containers().size(), 2);
    // Nothing is left waiting.
    QVERIFY(!page->isLoading());
    QVERIFY(!page->isBusy());
    // When the overtaken request was one for the next page, it had put up placeholders and blocked
    // further loading. Dropping its answer must not leave either in place, or the grid could never
    // page on.
    QVERIFY(!page->gridGraphics()->placeholdersVisible());
    QVERIFY(!page->graphicsView()->isLoadNextSuppressed());
}

void TestAlbumContentGrid::softRefreshRestoresTheAnchor()
{
    RequestLog log;
    GridFixture f;
    const QList<LinkInformation> links = photos(30);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    GridGraphics *grid = page->gridGraphics();
    QCOMPARE(grid->zoomScale(), 1.1);
    const int normalColumns = grid->columnsAtZoom1();

    // A filter change anchors the selection; the new list still has the photo.
    grid->selectIndexes({25});
    // Stored after the page was opened, so it can take effect only if the size is read again when
    // the grid is rebuilt.
    UserDefault::setLastSidebarGridSize(2);
    page->onFilterChanged(AlbumDataTypes::Landscape);
    QCOMPARE(page->anchorLink(), links[25]);
    // Reversing 30 photos moves the one at index 25 to 29 - 25 = 4, which is the selection
    // expected after the answer. A grid that restored the index instead of the photo would select
    // 25.
    QList<LinkInformation> reversed(links.crbegin(), links.crend());
    f.answer(answerOf(log.last(), reversed));
    QTRY_COMPARE(grid->selectedIndexes(), QList<int>{4});
    // An anchor is used up once its photo has been found and selected, so it cannot pull the
    // selection back at a later rebuild.
    QCOMPARE(page->anchorLink(), LinkInformation());
    // The stored grid size applies at the rebuild (the big size's columns).
    QCOMPARE(grid->columnsAtZoom1(), int(std::round(grid->availableWidth() / 250)));
    QVERIFY(grid->columnsAtZoom1() != normalColumns || normalColumns == 4);

    // An anchor that the new list lacks stays set, and nothing is selected.
    grid->selectIndexes({4});
    page->onFilterChanged(AlbumDataTypes::Square);
    // Index 4 of the reversed list is the same photo as links[25]. The next answer holds just the
    // first 10 photos, so this anchor has nowhere to go.
    QCOMPARE(page->anchorLink(), links[25]);
    f.answer(answerOf(log.last(), links.mid(0, 10)));
    QVERIFY(grid->selectedIndexes().isEmpty());
    QCOMPARE(page->anchorLink(), links[25]);
}

// A failed read must end the loading state but leave the list and the tiles as they were. The user
// keeps seeing the 3 photos from the last successful read.
void TestAlbumContentGrid::failedAnswerReleasesTheGrid()
{
    RequestLog log;
    GridFixture f;
    const QList<LinkInformation> links = photos(3);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    page->onBtnRefreshClicked();
    QVERIFY(page->isLoading());
    // The failed answer deliberately contains a photo. If its content were used in spite of the
    // flag, the list would shrink from 3 to 1.
    LinkInformationsRefreshPayload failed = answerOf(log.last(), photos(1));
    failed.failed = true;
    LogCapture capture;
    f.answer(failed);
    QVERIFY(!page->isLoading());
    QCOMPARE(page->links(), links);
    QCOMPARE(page->gridGraphics()->containers().size(), 3);
    QCOMPARE(capture.countContaining(QStringLiteral("could not be read")), 1);
}

void TestAlbumContentGrid::answerAfterPopDoesNothing()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local));
    page->onBtnRefreshClicked();
    const LinkInformationsRefreshPayload request = log.last();
    f.stack->pop(false);
    // The popped page is deleted through deleteLater(), and plain event processing at this nesting
    // level does not carry out such deletions. Sending the deferred deletes explicitly makes the
    // page really go away before the answer arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(f.page.isNull());
    // The answer names a receiver that no longer exists. Getting past the delivery without
    // touching the destroyed page is the actual check here.
    AlbumRefreshManager::answerLinkInformationsForTesting(answerOf(request, photos(2)));
    QCoreApplication::processEvents();
    QVERIFY(f.page.isNull());
}

void TestAlbumContentGrid::recordWithoutUrlAndNames()
{
    UserDefault::setLastSidebarSorting(AlbumDataTypes::NameAscending);
    RequestLog log;
    GridFixture f;
    // The first record is default-constructed: no address, no name, no key. It must still take up
    // a tile, a caption index and a double click, so that the indexes of list and grid do not
    // drift apart.
    const QList<LinkInformation> links{LinkInformation(), photo(1)};
    AlbumContentGridNavigator *page = f.openWith(links, log);
    QTRY_COMPARE(page->gridGraphics()->containers().size(), 2);
    QCOMPARE(page->captionForIndex(0), QString());
    page->grab();
    QSignalSpy doubleClicked(page, &AlbumContentGridNavigator::indexDoubleClicked);
    page->gridDidDoubleClickOnIndex(0);
    QCOMPARE(doubleClicked.count(), 1);
    // An empty record never counts as an anchor.
    page->gridGraphics()->selectIndexes({0});
    page->onFilterChanged(AlbumDataTypes::Portrait);
    f.answer(answerOf(log.last(), links));
    // An empty LinkInformation is the value that means "no anchor". Selecting the empty record can
    // therefore not be told apart from selecting nothing, and no anchor is set.
    QCOMPARE(page->anchorLink(), LinkInformation());
}

void TestAlbumContentGrid::gridSizeAndCaptionSwitch()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(6), log);
    GridGraphics *grid = page->gridGraphics();
    grid->selectIndexes({4});
    QSignalSpy resized(page, &AlbumContentGridNavigator::gridSizeChanged);
    page->onGridSizeChanged(GridGraphics::ZoomScale0);
    QCOMPARE(resized.count(), 1);
    QCOMPARE(grid->columnsAtZoom1(), int(std::round(grid->availableWidth() / 100)));
    QTRY_COMPARE(grid->containers().size(), 6);
    // Changing the size rebuilds the tiles, and the selection has to survive that although no
    // filter or sorting change set an anchor.
    QCOMPARE(grid->selectedIndexes(), QList<int>{4});

    QVERIFY(!grid->showsCaptions());
    QMetaObject::invokeMethod(page, "onShowCaptionChanged", Q_ARG(bool, true));
    QVERIFY(grid->showsCaptions());
    QVERIFY(UserDefault::showSidebarTitles());
    // Switching the captions on must not bring back the delete key or drops from elsewhere, both
    // of which this page turns off at construction.
    QVERIFY(!grid->deletesWithKey());
    QVERIFY(!grid->acceptsForeignDrops());
}

// Follows an online album over two pages. Reaching the end of the scroll range sends one request
// with the stored token; placeholders and a block on further requests stay until the answer
// arrives, and an answer with an empty token ends the album.
void TestAlbumContentGrid::pagingOfAnOnlineAlbum()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Instagram));
    page->onBtnRefreshClicked();
    const QList<LinkInformation> first = photos(40);
    f.answer(answerOf(log.last(), first, QStringLiteral("page-2")));
    GridGraphics *grid = page->gridGraphics();
    QTRY_COMPARE(grid->containers().size(), 40);
    QList<GridContainerGraphics *> earlier = grid->containers();
    QScrollBar *bar = page->graphicsView()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    const int requests = int(log.requests.size());

    bar->setValue(bar->maximum());
    QTRY_COMPARE(int(log.requests.size()), requests + 1);
    const LinkInformationsRefreshPayload next = log.last();
    QVERIFY(next.nextPage);
    QVERIFY(!next.force);
    QCOMPARE(next.pageToken, QStringLiteral("page-2"));
    QVERIFY(grid->placeholdersVisible());
    QCOMPARE(grid->placeholders().size(), 6);
    QVERIFY(page->graphicsView()->isLoadNextSuppressed());
    // Loading and busy differ here. A next-page request leaves the visible tiles usable, so the
    // page is busy but not loading; a refresh of the whole list sets the loading state.
    QVERIFY(!page->isLoading());
    QVERIFY(page->isBusy());

    // A second scroll meanwhile asks nothing.
    bar->setValue(bar->maximum() - 5);
    bar->setValue(bar->maximum());
    // Calls the slot directly as well, so the block is shown to hold in the page itself and not
    // just in the view that watches the scroll position.
    QMetaObject::invokeMethod(page, "onLoadNextItems");
    QTest::qWait(50);
    QCOMPARE(int(log.requests.size()), requests + 1);

    // The answer to a next page holds the whole list so far and not just the new part: 40 old
    // photos plus photos 40 to 59 make 60. Answering with the 20 new ones alone would replace the
    // list and lose the first page.
    QList<LinkInformation> all = first + photos(60).mid(40);
    f.answer(answerOf(next, all, QString()));
    QVERIFY(!grid->placeholdersVisible());
    QVERIFY(!page->graphicsView()->isLoadNextSuppressed());
    QVERIFY(!page->isBusy());
    QCOMPARE(page->links(), all);
    QTRY_COMPARE(grid->containers().size(), 60);
    // The first 40 tiles must still show the same photos at the same places after the new ones
    // were added behind them.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(qobject_cast<LinkPixmapGridItem *>(grid->itemAt(i))->link(), first[i]);
    Q_UNUSED(earlier);

    // The album is complete: no further page.
    bar->setValue(bar->maximum());
    QMetaObject::invokeMethod(page, "onLoadNextItems");
    QTest::qWait(50);
    QCOMPARE(int(log.requests.size()), requests + 1);
}

// Each row takes away one of the three conditions for paging: a token, a list that is not empty,
// and an online source. The last row has 40 photos and a token and still must not page, because
// the album is a local folder.
void TestAlbumContentGrid::noPaging_data()
{
    QTest::addColumn<int>("albumType");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("token");
    QTest::newRow("no token") << int(AlbumLink::Flickr) << 40 << QString();
    QTest::newRow("empty list") << int(AlbumLink::Facebook) << 0 << QStringLiteral("more");
    QTest::newRow("local folder") << int(AlbumLink::Local) << 40 << QStringLiteral("more");
}

void TestAlbumContentGrid::noPaging()
{
    QFETCH(int, albumType);
    QFETCH(int, count);
    QFETCH(QString, token);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(albumType));
    page->onBtnRefreshClicked();
    f.answer(answerOf(log.last(), photos(count), token));
    QTRY_COMPARE(page->gridGraphics()->containers().size(), count);
    const int requests = int(log.requests.size());
    QScrollBar *bar = page->graphicsView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // With an empty list the scroll bar has no range and cannot announce its end. Sending the
    // signal by hand gives each row the same trigger.
    emit page->graphicsView()->loadNextItems();
    QTest::qWait(50);
    QCOMPARE(int(log.requests.size()), requests);
    QVERIFY(!page->gridGraphics()->placeholdersVisible());
}

// A next page that fails must put the grid back into the state before the request: first page
// kept, placeholders gone, block lifted. The token has to stay too, since it is what the next
// attempt asks with.
void TestAlbumContentGrid::failedNextPageLiftsTheSuppression()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Flickr));
    page->onBtnRefreshClicked();
    const QList<LinkInformation> first = photos(12);
    f.answer(answerOf(log.last(), first, QStringLiteral("t2")));
    QMetaObject::invokeMethod(page, "onLoadNextItems");
    QVERIFY(page->isBusy());
    LinkInformationsRefreshPayload failed = answerOf(log.last(), {});
    failed.failed = true;
    f.answer(failed);
    QVERIFY(!page->isBusy());
    QVERIFY(!page->gridGraphics()->placeholdersVisible());
    QVERIFY(!page->graphicsView()->isLoadNextSuppressed());
    QCOMPARE(page->links(), first);
    QCOMPARE(page->nextPageToken(), QStringLiteral("t2"));
    // The next scroll tries again.
    QMetaObject::invokeMethod(page, "onLoadNextItems");
    QVERIFY(log.last().nextPage);
    QVERIFY(page->isBusy());
}

// Reads real files from end to end. b.jpg is written first but carries the later date, so finding
// a at index 0 shows that neither the order of writing nor the order of captions in the test
// decides.
void TestAlbumContentGrid::localFolderThroughTheService()
{
    QTemporaryDir folder;
    ExifFields late;
    late.dateTimeOriginal = "2021:05:06 07:08:09";
    ExifFields early;
    early.dateTimeOriginal = "2020:01:02 03:04:05";
    QVERIFY(writeFile(folder.filePath(QStringLiteral("b.jpg")), jpegWithExif(greyImage(QSize(60, 40)), late)));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("a.jpg")), jpegWithExif(greyImage(QSize(40, 60)), early)));
    UserDefault::setShowSidebarTitles(true);
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder.path()), nullptr, false, nullptr, false);
    // The spy can still be attached after opening, because the first refresh is delayed and cannot
    // have been answered yet.
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);
    QVERIFY(page->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(counted.count(), 1, kWaitMs);
    QCOMPARE(page->links().size(), 2);
    QCOMPARE(page->links()[0].name, QStringLiteral("a"));
    QCOMPARE(page->captionForIndex(0), QStringLiteral("02.01.20 03:04:05"));
    QCOMPARE(page->captionForIndex(1), QStringLiteral("06.05.21 07:08:09"));
    QVERIFY(!page->isLoading());
    QTRY_COMPARE(page->gridGraphics()->containers().size(), 2);

    // Portrait leaves the landscape photo out.
    page->onFilterChanged(AlbumDataTypes::Portrait);
    // The count goes from 1 to 2 for this second rebuild. The photo a is 40 x 60 and stays, b is
    // 60 x 40 and drops out.
    QTRY_COMPARE_WITH_TIMEOUT(counted.count(), 2, kWaitMs);
    QCOMPARE(page->links().size(), 1);
    QCOMPARE(page->links()[0].name, QStringLiteral("a"));
}

void TestAlbumContentGrid::badFilesInAFolder()
{
    QTemporaryDir folder;
    const QByteArray good = jpegWithExif(greyImage(QSize(30, 20)), {});
    QVERIFY(writeFile(folder.filePath(QStringLiteral("empty.jpg")), QByteArray()));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("truncated.jpg")), good.left(good.size() / 3)));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("text renamed.jpg")), QByteArray("not a picture at all")));
    // The name mixes characters that are special elsewhere: a percent sign and a hash have a
    // meaning in addresses, and the rest leaves ASCII. It must come back unchanged in the caption,
    // which fails if a path is treated as a ready-made address.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("50% #1 Ünïcødé 写真.jpg")), good));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("plain.jpg")), good));
    UserDefault::setLastSidebarSorting(AlbumDataTypes::NameAscending);
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder.path()), nullptr, false, nullptr, false);
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);
    QTRY_COMPARE_WITH_TIMEOUT(counted.count(), 1, kWaitMs);
    QStringList captions;
    for (int i = 0; i < page->numberOfItems(); ++i)
        captions << page->captionForIndex(i);
    QVERIFY(captions.contains(QStringLiteral("50% #1 Ünïcødé 写真")));
    QVERIFY(captions.contains(QStringLiteral("plain")));
    // Painting every tile (some of which fail) keeps the page whole.
    QTRY_COMPARE(page->gridGraphics()->containers().size(), page->numberOfItems());
    page->grab();
    // Gives the pictures time to load or fail between the two paintings, so the tiles are drawn
    // both while waiting and after the outcome is known.
    QTest::qWait(300);
    page->grab();
    // At least the two readable files have to be there. The number of broken ones still listed is
    // left open, because that depends on which of them the folder scan leaves out.
    QVERIFY(page->validLinkInformations().size() >= 2);
    const QList<LinkInformation> valid = page->validLinkInformations();
    bool unicodeKept = false;
    for (const LinkInformation &link : valid)
        unicodeKept = unicodeKept || link.name.contains(QStringLiteral("写真"));
    QVERIFY(unicodeKept);
}

// Copying many files into a watched folder has to end in one forced refresh after a delay of about
// a second, not in one request per file. Requests are logged and still passed on, since the test
// also needs the real list.
void TestAlbumContentGrid::folderBurstGivesOneForcedRefresh()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(QStringLiteral("first.jpg")), jpegWithExif(greyImage(QSize(20, 20)), {})));
    RequestLog log;
    log.forward = true;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder.path()), nullptr, false, nullptr, false);
    QVERIFY(page->watcher()->directories().contains(folder.path()));
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);
    QTRY_COMPARE_WITH_TIMEOUT(counted.count(), 1, kWaitMs);
    QCOMPARE(log.requests.size(), 1);
    QCOMPARE(page->links().size(), 1);
    // Drops the first refresh of the page, so that from here on the lists hold nothing but what
    // the burst causes.
    log.requests.clear();
    log.times.clear();

    const QByteArray bytes = jpegWithExif(greyImage(QSize(25, 20)), {});
    QElapsedTimer burst;
    burst.start();
    qint64 firstWrite = -1;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(writeFile(folder.filePath(QStringLiteral("copied %1.jpg").arg(i)), bytes));
        if (i == 0)
            firstWrite = log.clock.elapsed();
        QTest::qWait(60);
    }
    // Ten writes with pauses of 60 ms take a little over 600 ms. The check guards the assumption
    // of the test: on a machine so slow that the burst outlasts a second, a second refresh would
    // be legitimate.
    QVERIFY(burst.elapsed() < 1000);
    QTRY_COMPARE_WITH_TIMEOUT(log.requests.size(), 1, kWaitMs);
    QVERIFY(log.last().force);
    // Both values come from the clock of the request log; the separate burst timer has another
    // zero point and could not be used here. The window runs from 950 to 1599 ms after the first
    // file was written.
    const qint64 delay = log.times.first() - firstWrite;
    QVERIFY2(delay >= 950 && delay < 1600, qPrintable(QString::number(delay)));
    QTRY_COMPARE_WITH_TIMEOUT(page->links().size(), 11, kWaitMs);
    // Another 1.2 seconds outlast the delay once more, so a second refresh that was still pending
    // would show up in the log.
    QTest::qWait(1200);
    QCOMPARE(log.requests.size(), 1);
}

void TestAlbumContentGrid::popDuringTheFolderDelay()
{
    QTemporaryDir folder;
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder.path()));
    log.requests.clear();
    QVERIFY(writeFile(folder.filePath(QStringLiteral("new.jpg")), jpegWithExif(greyImage(QSize(20, 20)), {})));
    // The page becomes busy as soon as the watcher reports the new file, before any request is
    // sent. That is the moment inside the delay at which the page has to be popped.
    QTRY_VERIFY_WITH_TIMEOUT(page->isBusy(), kWaitMs);
    QVERIFY(page->isLoading());
    f.stack->pop(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(f.page.isNull());
    // Longer than the delay of about a second, so a timer that had survived the page would have
    // sent its request by now.
    QTest::qWait(1300);
    QVERIFY(log.requests.isEmpty());
}

void TestAlbumContentGrid::tilesBelowTheViewLoadAhead()
{
    QTemporaryDir folder;
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(60, folder.path()), log);
    QGraphicsView *view = page->graphicsView();
    QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
    view->verticalScrollBar()->setValue(1);
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    // The band reaches two view heights below the visible part. With a view showing 0 to 600,
    // tiles lying wholly between 600 and 1800 belong to it, and tiles that start after 1800 do
    // not. A tile that crosses either edge goes into neither list, as no clear result can be
    // expected of it.
    const double bandEnd = visible.bottom() + 2 * visible.height();
    QList<LinkPixmapGridItem *> ahead;
    QList<LinkPixmapGridItem *> beyond;
    for (GridContainerGraphics *container : page->gridGraphics()->containers()) {
        auto *tile = qobject_cast<LinkPixmapGridItem *>(container->item());
        QVERIFY(tile);
        const QRectF bounds = container->sceneBoundingRect();
        if (bounds.top() >= visible.bottom() && bounds.bottom() <= bandEnd)
            ahead << tile;
        else if (bounds.top() > bandEnd)
            beyond << tile;
    }
    // Both groups must have members, or the checks over them would pass without looking at a
    // single tile.
    QVERIFY(!ahead.isEmpty());
    QVERIFY(!beyond.isEmpty());
    ImageManager *images = f.project().imageManager();
    // Asks for the picture at the exact pixel size the tile would paint. A picture of another size
    // would not help the tile when it scrolls into view.
    const auto cached = [images](LinkPixmapGridItem *tile) {
        return !images->linkPixmap(tile->link().thumbnailUrl, tile->paintPixelSize(), Qt::KeepAspectRatio)
                    .isNull();
    };
    // The tiles within two view heights below the view get their pictures before they are shown.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(ahead.cbegin(), ahead.cend(), cached), kWaitMs);
    QCoreApplication::processEvents();
    for (LinkPixmapGridItem *tile : std::as_const(ahead)) {
        QVERIFY(tile->contentRect().isEmpty()); // not painted yet
        // No busy sign turns for a tile nobody sees.
        QVERIFY(tile->loadingIndicator());
        QVERIFY(!tile->loadingIndicator()->isShown());
    }
    // Those further down are not asked for.
    for (LinkPixmapGridItem *tile : std::as_const(beyond)) {
        QVERIFY(!cached(tile));
        // A missing picture alone could mean that it is still on its way. With no load pending
        // either, the tile really has not asked for one.
        QVERIFY(!images->hasPendingLinkLoad(tile));
    }
}

void TestAlbumContentGrid::deletedFolderShowsTheEmptyIndication()
{
    // Held by pointer so that the folder can be removed in the middle of the test; QTemporaryDir
    // deletes the directory and its content when it is destroyed.
    auto folder = std::make_unique<QTemporaryDir>();
    QVERIFY(writeFile(folder->filePath(QStringLiteral("one.jpg")), jpegWithExif(greyImage(QSize(20, 20)), {})));
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder->path()), nullptr, false, nullptr, false);
    QSignalSpy counted(page, &AlbumContentGridNavigator::contentCountChanged);
    QTRY_COMPARE_WITH_TIMEOUT(counted.count(), 1, kWaitMs);
    QCOMPARE(page->links().size(), 1);
    folder.reset();
    // Removing the file and then its folder can be reported as more than one change, so the number
    // of rebuilds is a minimum. The page must also be idle, otherwise a refresh that is still
    // running could alter the list during the checks below.
    QTRY_VERIFY_WITH_TIMEOUT(counted.count() >= 2 && !page->isBusy() && !page->isLoading(), kWaitMs);
    QVERIFY(page->links().isEmpty());
    QVERIFY(page->hasEmptyIndication());
    QVERIFY(!page->emptyFiller()->isHidden());
    page->grab();
}

// Without a confirmed selection a refresh has nothing to read. The page shows the picker instead
// and starts a picking run, which reports notAuthenticated here because nobody is signed in. The
// counts of that signal therefore tell how many runs were started.
void TestAlbumContentGrid::pickerAlbumWithoutPickedPhotos()
{
    GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    QVERIFY(!picker->mediaItemsSet());
    RequestLog log;
    GridFixture f;
    QSignalSpy notAuthenticated(picker, &GooglePhotosPickerManager::notAuthenticated);
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::GooglePhotos), nullptr, false, nullptr, false);
    QVERIFY(page->pickerWidget());
    QCOMPARE(page->stackedWidget()->widget(page->stackedWidget()->count() - 1), page->pickerWidget());
    QVERIFY(page->titleBar()->repickButton());
    page->onBtnRefreshClicked();
    // No request: the picker page instead, and a picking run (which, signed out, says so).
    QVERIFY(log.requests.isEmpty());
    QCOMPARE(page->stackedWidget()->currentWidget(), page->pickerWidget());
    QCOMPARE(notAuthenticated.count(), 1);
    QVERIFY(!page->titleBar()->googleRepickAllowed());
    QVERIFY(page->titleBar()->repickButton()->isHidden());
    QVERIFY(page->titleBar()->imageFillButton()->isHidden());

    // The picker reports ready while nothing is picked: the picker page again.
    emit picker->mediaItemsReady();
    QVERIFY(log.requests.isEmpty());
    QCOMPARE(notAuthenticated.count(), 2);

    // Losing the sign-in or the wait for the link returns the stack to its first page.
    emit picker->authenticatedChanged(true);
    // Gaining the sign-in leaves the page where it is; only its loss, sent below, takes the stack
    // back to the root.
    QCOMPARE(f.stack->currentPage(), page);
    // Lets the delay of the first refresh run out before the sign-in is taken away, so that both
    // do not fall into the same stretch of event processing.
    QTest::qWait(AlbumContentGridNavigator::kFirstRefreshDelayMs + 100);
    emit picker->authenticatedChanged(false);
    QTRY_COMPARE(f.stack->currentPage(), f.root);
    QTRY_VERIFY(f.page.isNull());
    AlbumContentGridNavigator *second = f.open(albumOfType(AlbumLink::GooglePhotos));
    QCOMPARE(f.stack->currentPage(), second);
    emit picker->waitPickerUrlTimedOut();
    QTRY_COMPARE(f.stack->currentPage(), f.root);
}

void TestAlbumContentGrid::pickerAlbumWithPickedPhotos()
{
    GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
    // A stored session whose selection was confirmed.
    UserDefault::setGooglePhotosPickerSession(QJsonObject{{QStringLiteral("id"), QStringLiteral("s1")},
                                                          {QStringLiteral("pickerUri"), QStringLiteral("https://127.0.0.1/pick")},
                                                          {QStringLiteral("mediaItemsSet"), true}});
    // The manager answers from the stored session, so writing the store is enough to put it into
    // the state after a finished selection, without any network traffic.
    QVERIFY(picker->mediaItemsSet());
    // Emptied in the store only: no request to delete the session.
    const auto reset = qScopeGuard([] { UserDefault::setGooglePhotosPickerSession(QJsonObject()); });
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::GooglePhotos));
    const int requests = int(log.requests.size());
    emit picker->mediaItemsReady();
    QCOMPARE(int(log.requests.size()), requests + 1);
    // The ready signal means that the selection has just changed, hence a forced request instead
    // of an answer from what was read before.
    QVERIFY(log.last().force);
    QVERIFY(page->isLoading());
    f.answer(answerOf(log.last(), photos(3)));
    QVERIFY(page->titleBar()->googleRepickAllowed());
    QVERIFY(!page->titleBar()->repickButton()->isHidden());
    QCOMPARE(page->stackedWidget()->currentWidget(), page->graphicsView());
    QCOMPARE(page->gridGraphics()->containers().size(), 3);

    // Scrolled down, the repick button hides.
    QMetaObject::invokeMethod(page->gridGraphics(), [page] {
        page->graphicsView()->verticalScrollBar()->setValue(0);
    });
    // The title bar is told directly that the view is no longer at its top, so the result does not
    // depend on three photos being enough to scroll.
    page->titleBar()->updateActionButtons(false);
    QVERIFY(page->titleBar()->repickButton()->isHidden());
}

void TestAlbumContentGrid::pickerPageLeftWhileTheSignInRenews()
{
    // An expired sign-in is renewed before the picking starts; the renewal waits for its answer
    // in a local event loop, and the user leaves the page meanwhile.
    GoogleStandInServer server;
    QVERIFY(server.start());
    QVERIFY(!useInstallationConfig(server.installationLines()).isEmpty());
    GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
    const auto reset = qScopeGuard([picker] {
        picker->stopPolling();
        UserDefault::setGooglePhotosPickerSession(QJsonObject());
        UserDefault::setGoogleAuthTokens(QString(), QString(), 0);
        useInstallationConfig(QByteArray());
    });
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    UserDefault::setGoogleAuthTokens(QStringLiteral("expired-token"), QStringLiteral("refresh-1"),
                                     QDateTime::currentSecsSinceEpoch() - 100);
    StandInHttpServer::Response renewed =
        GoogleStandInServer::json({{"access_token", "renewed-token"}, {"expires_in", 3600}});
    // The answer comes after 300 ms, while the timer below pops the page after 50 ms. The pop thus
    // falls into the time in which the page's own method is still waiting.
    renewed.delayMs = 300;
    server.setResponse(GoogleStandInServer::RenewalPath, renewed);
    server.setResponse(
        GoogleStandInServer::SessionsPath,
        GoogleStandInServer::json(GoogleStandInServer::session(
            QStringLiteral("S1"), QStringLiteral("https://127.0.0.1/pick"), false, QStringLiteral("300s"))));
    QSignalSpy pickerUri(picker, &GooglePhotosPickerManager::pickerUriAvailable);

    RequestLog log;
    GridFixture f;
    // A guarded pointer is required because the page is destroyed during its own method call. A
    // plain pointer could not be tested afterwards.
    QPointer<AlbumContentGridNavigator> page =
        f.open(albumOfType(AlbumLink::GooglePhotos), nullptr, false, nullptr, false);
    QTimer::singleShot(50, f.stack.get(), [&f] { f.stack->pop(false); });
    page->onBtnRefreshClicked();
    // Holds immediately after the call: the page was deleted inside the nested event loop. The
    // rest of the call must not have touched its members any more.
    QVERIFY(page.isNull());
    QCOMPARE(f.stack->currentPage(), f.root);
    // The picking goes on without the page.
    QCOMPARE(UserDefault::googleAuthToken(), QStringLiteral("renewed-token"));
    // The picker address arrives although the page that asked is gone, since the run belongs to
    // the manager singleton and not to the page.
    QTRY_COMPARE(pickerUri.count(), 1);
}

VELMORA_TEST_MAIN(TestAlbumContentGrid)
#include "tst_albumcontentgrid.moc"
