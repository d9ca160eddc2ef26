// The title bar of the album photo grid on real grid pages: button states and their polish, the
// grid sizes, the filter, sort and more menus (run as the buttons run them, answered by the
// dialog responder), the action buttons, Image Fill and repicking; the grid's anchor rules for
// filter, order and used-photo changes; and filters and orders end to end over a real folder
// read by the real refresh service.
#include "TestMain.h"

#include "AlbumGridFixture.h"
#include "DialogResponder.h"
#include "EditorFixture.h"
#include "FacebookStandInServer.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "PhotoFileFixtures.h"
#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/AlbumContentGridTitleBar.h"
#include "gui/DocumentManager.h"
#include "gui/GooglePhotosPickerWidget.h"
#include "gui/MainWindow.h"
#include "gui/NavigationWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageItem.h"
#include "services/AlbumRefreshManager.h"
#include "services/AlbumRefreshRunners.h"
#include "services/GoogleAnalyticsManager.h"
#include "services/GooglePhotosPickerManager.h"
#include "startscreen/StartScreenWidget.h"
#include "util/AnimationTiming.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// Limit in milliseconds for waits that depend on real files, a local server or layout. The QTRY
// macros go on as soon as their condition holds, so a generous limit costs time only when a test
// fails.
constexpr int kWaitMs = 8000;

// Looks the text up in the bar's own translation context, so expected texts match in whatever
// language the test runs. The argument must be the exact source text: translate() hands an unknown
// text back unchanged, and a typing error then shows as a failed comparison. A "%1" stays in the
// result for the caller to fill with arg().
QString barText(const char *text)
{
    return QCoreApplication::translate("AlbumContentGridTitleBar", text);
}

// Reads the dynamic property that style sheets select on. A property that was never set gives an
// empty string, which equals neither "true" nor "false", so a button without a state fails the
// comparison instead of passing as inactive.
QString active(QWidget *button)
{
    return button->property("active").toString();
}

// One entry of a menu as it was shown: its text (empty for a separator) and check state.
struct MenuEntry
{
    QString text;
    bool checkable = false;
    bool checked = false;
    // Lets QCOMPARE compare a complete menu at once, as moreMenuSwitches() does, so that a wrong
    // order, text or check state fails in a single comparison.
    bool operator==(const MenuEntry &other) const
    {
        return text == other.text && checkable == other.checkable && checked == other.checked;
    }
};

// Answers the next menu: notes its entries, then clicks the entry of that text (Escape when
// the text is empty).
DialogAnswer noteAndChoose(QList<MenuEntry> *entries, const QString &choice,
                           std::function<void(QMenu *)> beforeChoice = {})
{
    // The lambda runs later, when the menu is up. The choice and the hook are therefore captured
    // by value, while the list is written through its pointer and must outlive the menu. New
    // entries are appended, so a caller that reuses a list has to clear it first.
    return DialogAnswer::run([entries, choice, beforeChoice](QWidget *window) {
        auto *menu = qobject_cast<QMenu *>(window);
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            // A separator is noted with an empty text and so keeps its place in the list.
            // Comparing the texts then also checks how the entries are grouped.
            entries->append({action->isSeparator() ? QString() : action->text(), action->isCheckable(),
                             action->isChecked()});
            // Separators are left out of the search, so an empty choice can never pick one. It
            // finds nothing and ends in the Escape branch.
            if (!action->isSeparator() && action->text() == choice)
                chosen = action;
        }
        // The hook runs while the menu is open and after its entries were noted. It can read the
        // menu's position, connect to its actions or change a setting without affecting what was
        // noted.
        if (beforeChoice)
            beforeChoice(menu);
        // The entry is clicked with the mouse at its centre and not triggered directly, so the
        // menu handles the choice as it would for a user. A text that is not in the menu leads to
        // Escape: the menu still closes, and the mistake shows as a change that did not happen.
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    });
}

// Separators stay in the result as empty strings. filterMenu() relies on this to check the two
// dividing lines as well as the seven texts.
QStringList textsOf(const QList<MenuEntry> &entries)
{
    QStringList texts;
    for (const MenuEntry &entry : entries)
        texts << entry.text;
    return texts;
}

// Gives a list and not one text, so that a menu with two checked entries differs from one with a
// single check, and a menu with none gives an empty list.
QStringList checkedOf(const QList<MenuEntry> &entries)
{
    QStringList texts;
    for (const MenuEntry &entry : entries)
        if (entry.checked)
            texts << entry.text;
    return texts;
}

// Keeps the order of the links. The sorting tests compare this list directly, so a right set in a
// wrong order fails.
QStringList namesOf(const QList<LinkInformation> &links)
{
    QStringList names;
    for (const LinkInformation &link : links)
        names << link.name;
    return names;
}

} // namespace

// Qt Test finds the tests through the private slots: a slot X runs once for each row that X_data()
// adds, or once if there is no such slot. A new test must be declared here as a private slot, or
// it compiles but is never run.
class TestAlbumGridTitleBar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before everything else, and init() and cleanup() around each row.
    // This order matters: initTestCase() checks the values of an untouched installation, which
    // init() would already have overwritten.
    void initTestCase();
    void init();
    void cleanup();

    void buttonStates_data();
    void buttonStates();
    void changesPolishTheButtons();
    void gridSizes_data();
    void gridSizes();
    void twoGridsShareTheSize();

    void filterMenu_data();
    void filterMenu();
    void filterMenuFollowsTheSetting_data();
    void filterMenuFollowsTheSetting();
    void sameFilterAgain();
    void sortMenu_data();
    void sortMenu();
    void moreMenuSwitches();
    void moreMenuRefreshAndFavorites();

    void actionButtons_data();
    void actionButtons();
    void scrollingHidesTheActionButtons();
    void imageFill_data();
    void imageFill();
    void clicksWhileABoxIsOpen();
    void repickAndBack();

    void anchorForFilterChange_data();
    void anchorForFilterChange();
    void anchorForUsedPhotos_data();
    void anchorForUsedPhotos();

    void filtersEndToEnd_data();
    void filtersEndToEnd();
    void equalDatesKeepTheFolderOrder();
    void onlineAlbumsKeepTheSourceOrder();
    void typesInConnectionsByName();
    void badStoredValues();
};

void TestAlbumGridTitleBar::initTestCase()
{
    // Tests open and close windows all the time. With Qt's default, closing the last one would ask
    // the application to quit while later tests still need a running event loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Set once, before the first grid page is built, and not set back between tests, so every test
    // in this class runs with the same factor.
    setAnimationTimeFactorForTesting(0.05);
    // A fresh installation: every photo, oldest first, the normal size, no captions, no folder name.
    QCOMPARE(UserDefault::lastSidebarFilter(), int(AlbumDataTypes::All));
    QCOMPARE(UserDefault::lastSidebarSorting(), int(AlbumDataTypes::CreationDateAscending));
    QCOMPARE(UserDefault::lastSidebarGridSize(), 1);
    QVERIFY(!UserDefault::showSidebarTitles());
    QVERIFY(!UserDefault::showSidebarFolderName());
    // Locals are destroyed in reverse order, so the log, declared first, outlives the fixture and
    // the page that writes to it.
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(3), log);
    QCOMPARE(page->filter(), AlbumDataTypes::All);
    QCOMPARE(page->sorting(), AlbumDataTypes::CreationDateAscending);
    QCOMPARE(int(log.last().filter), int(AlbumDataTypes::All));
    QCOMPARE(int(log.last().sorting), int(AlbumDataTypes::CreationDateAscending));
    QCOMPARE(active(f.bar()->sizeButton(1)), QStringLiteral("true"));
    // The column count is the available width divided by the target tile width, rounded to the
    // nearest whole number. A width of 620 gives 620 / 150 = 4.13 and so 4 columns, one of 700
    // gives 4.67 and so 5. Both sides are evaluated again on each try, so a width that still
    // changes during layout does no harm.
    QTRY_COMPARE(page->gridGraphics()->columnsAtZoom1(),
                 int(std::round(page->gridGraphics()->availableWidth() / 150)));
    QVERIFY(!page->gridGraphics()->showsCaptions());
    QVERIFY(f.bar()->titleLabel()->isHidden());
    QCOMPARE(active(f.bar()->filterButton()), QStringLiteral("false"));
    QCOMPARE(active(f.bar()->sortButton()), QStringLiteral("false"));
}

// The tests write these settings through menus and clicks, and settings outlive a single test.
// Writing them all before each row makes the rows independent of their order. A test that needs
// other values sets them before it opens its grid.
void TestAlbumGridTitleBar::init()
{
    UserDefault::setLastSidebarFilter(AlbumDataTypes::All);
    UserDefault::setLastSidebarSorting(AlbumDataTypes::CreationDateAscending);
    UserDefault::setLastSidebarGridSize(1);
    UserDefault::setShowSidebarTitles(false);
    UserDefault::setShowSidebarFolderName(false);
    // The refresh manager is shared by the whole process, so without this its state would carry
    // over from one row to the next.
    AlbumRefreshManager::instance()->clearAllForTesting();
}

// Qt Test calls this after a failed row too, so hooks are removed even if a test returned early.
// The event sink of imageFill() refers to a list local to that test, and the main window is a
// local there as well, so neither may stay registered for the next row.
void TestAlbumGridTitleBar::cleanup()
{
    AlbumRefreshManager::setLinkInformationsAnswerForTesting({});
    GoogleAnalyticsManager::setEventSinkForTesting({});
    DocumentManager::instance()->setMainWindowForTesting(nullptr);
}

// The numbers are the stored values that the filter and sort menus also use. Filters: 0 Used, 1
// Unused, 2 All, 3 Square, 4 Portrait, 5 Landscape, 6 Favorites. Orders: 1 date ascending, 10 date
// descending, 2 name ascending, 20 name descending, 3 the photos library's own. A button counts as
// active for any value but the default, 2 for the filter and 1 for the order.
void TestAlbumGridTitleBar::buttonStates_data()
{
    QTest::addColumn<int>("albumType");
    QTest::addColumn<int>("storedFilter");
    QTest::addColumn<int>("storedSorting");
    QTest::addColumn<bool>("folderName");
    QTest::addColumn<QString>("filterActive");
    QTest::addColumn<QString>("sortActive");
    QTest::addColumn<bool>("filterShown");
    QTest::addColumn<bool>("sortShown");
    QTest::addColumn<bool>("repick");

    QTest::newRow("folder, All, oldest first") << int(AlbumLink::Local) << 2 << 1 << false << "false"
                                               << "false" << true << true << false;
    QTest::newRow("Used, newest first") << int(AlbumLink::Local) << 0 << 10 << false << "true"
                                        << "true" << true << true << false;
    QTest::newRow("Favorites, by name") << int(AlbumLink::Dropbox) << 6 << 2 << true << "true"
                                        << "true" << true << true << false;
    QTest::newRow("Square, photos library order") << int(AlbumLink::PhotosAlbum) << 3 << 3 << false << "true"
                                                  << "true" << true << true << false;
    // The filter button is hidden for this collection, while the sort button stays and shows its
    // state.
    QTest::newRow("favourites collection") << int(AlbumLink::Favorites) << 2 << 20 << false << "false"
                                           << "true" << false << true << false;
    QTest::newRow("Facebook") << int(AlbumLink::Facebook) << 2 << 1 << false << "false"
                              << "false" << true << false << false;
    QTest::newRow("Instagram") << int(AlbumLink::Instagram) << 5 << 1 << false << "true"
                               << "false" << true << false << false;
    // Visibility and state are independent. The sort button is hidden for this album type, yet its
    // property still follows the stored order, here 2, and reads "true".
    QTest::newRow("Flickr") << int(AlbumLink::Flickr) << 2 << 2 << true << "false"
                            << "true" << true << false << false;
    // The one type in this table whose bar has a repick button. The row checks that the button
    // exists, not that it is visible.
    QTest::newRow("picker album") << int(AlbumLink::GooglePhotos) << 2 << 1 << false << "false"
                                  << "false" << true << false << true;
}

void TestAlbumGridTitleBar::buttonStates()
{
    QFETCH(int, albumType);
    QFETCH(int, storedFilter);
    QFETCH(int, storedSorting);
    QFETCH(bool, folderName);
    QFETCH(QString, filterActive);
    QFETCH(QString, sortActive);
    QFETCH(bool, filterShown);
    QFETCH(bool, sortShown);
    QFETCH(bool, repick);

    // The settings must be written before the page is opened, because the bar takes its button
    // states from them while it is built.
    UserDefault::setLastSidebarFilter(storedFilter);
    UserDefault::setLastSidebarSorting(storedSorting);
    UserDefault::setShowSidebarFolderName(folderName);
    // init() does not touch the picker session. An empty one is stored here, so that the picker
    // row does not depend on what another test left behind.
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    RequestLog log;
    GridFixture f;
    f.open(albumOfType(albumType), nullptr, false, nullptr, true, QStringLiteral("Holidays 2024"));
    AlbumContentGridTitleBar *bar = f.bar();
    QCOMPARE(bar->objectName(), QStringLiteral("AlbumContentGridTitleBar"));
    QCOMPARE(active(bar->filterButton()), filterActive);
    QCOMPARE(active(bar->sortButton()), sortActive);
    QCOMPARE(bar->filterButton()->isVisible(), filterShown);
    QCOMPARE(bar->sortButton()->isVisible(), sortShown);
    QVERIFY(bar->moreButton()->isVisible());
    // For other album types the accessor gives null and not a hidden button, so code that uses
    // repickButton() has to check it first, as actionButtons() does.
    QCOMPARE(bar->repickButton() != nullptr, repick);
    QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Holidays 2024"));
    // The label holds the album's name in every row, and the setting decides only whether it is
    // shown. Switching the setting on later therefore needs no new text.
    QCOMPARE(bar->titleLabel()->isVisible(), folderName);
    // The row: 35 px high; back, sort, filter and more 35 px wide, the sizes 25 px.
    QCOMPARE(bar->backButton()->parentWidget()->height(), AlbumContentGridTitleBar::kRowHeight);
    QCOMPARE(bar->backButton()->width(), 35);
    QCOMPARE(bar->moreButton()->width(), 35);
    for (int size = 0; size < 3; ++size) {
        QCOMPARE(bar->sizeButton(size)->width(), 25);
        QCOMPARE(active(bar->sizeButton(size)), size == 1 ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QCOMPARE(bar->filterButton()->toolTip(), barText("show filter options"));
    QCOMPARE(bar->sortButton()->toolTip(), barText("show sort options"));
    QCOMPARE(bar->moreButton()->toolTip(), barText("show more options"));
}

// Checks the visible effect of a state change and not just the property. Qt does not evaluate
// property selectors again when a dynamic property changes, so a bar that only set "active" would
// keep the old colour and fail here.
void TestAlbumGridTitleBar::changesPolishTheButtons()
{
    RequestLog log;
    GridFixture f;
    f.openWith(photos(4), log);
    AlbumContentGridTitleBar *bar = f.bar();
    // Rules that select on "active": a change takes effect only when the button is polished again.
    bar->setStyleSheet(
        QStringLiteral("SvgImageButton[active=\"true\"] { qproperty-svgFillColor: #ff0000; }"
                       "SvgImageButton[active=\"false\"] { qproperty-svgFillColor: #0000ff; }"));
    // The starting point: the filter is All, so its button is inactive and blue, and the stored
    // size 1 makes the middle size button active and red.
    QCOMPARE(bar->filterButton()->svgFillColor(), QColor(Qt::blue));
    QCOMPARE(bar->sizeButton(1)->svgFillColor(), QColor(Qt::red));

    DialogResponder responder;
    // The answer is queued before the click, because the menu opens and closes while mouseClick()
    // is still running. The checks right after the click rely on this and do not wait.
    responder.answer(DialogAnswer::menuAction(barText("Square")));
    QTest::mouseClick(bar->filterButton(), Qt::LeftButton);
    QCOMPARE(bar->filterButton()->svgFillColor(), QColor(Qt::red));
    responder.answer(DialogAnswer::menuAction(barText("CreationDate %1").arg(barText("desc"))));
    QTest::mouseClick(bar->sortButton(), Qt::LeftButton);
    QCOMPARE(bar->sortButton()->svgFillColor(), QColor(Qt::red));
    // One click changes two buttons: the new size becomes active and the old one inactive. Both
    // need polishing, so both colours are checked.
    QTest::mouseClick(bar->sizeButton(2), Qt::LeftButton);
    QCOMPARE(bar->sizeButton(2)->svgFillColor(), QColor(Qt::red));
    QCOMPARE(bar->sizeButton(1)->svgFillColor(), QColor(Qt::blue));
    // The way back from active to inactive has to polish the button too.
    responder.answer(DialogAnswer::menuAction(barText("All")));
    QTest::mouseClick(bar->filterButton(), Qt::LeftButton);
    QCOMPARE(bar->filterButton()->svgFillColor(), QColor(Qt::blue));
    QCOMPARE(responder.unexpectedCount(), 0);
}

// The target width is that of one tile in pixels for each size. On a grid 620 wide the three sizes
// give 6.2, 4.13 and 2.48, rounded to 6, 4 and 2 columns.
void TestAlbumGridTitleBar::gridSizes_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("targetWidth");
    QTest::newRow("small") << 0 << 100;
    QTest::newRow("normal, the active one") << 1 << 150;
    QTest::newRow("big") << 2 << 250;
}

void TestAlbumGridTitleBar::gridSizes()
{
    QFETCH(int, clicked);
    QFETCH(int, targetWidth);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(8), log);
    GridGraphics *grid = page->gridGraphics();
    QTRY_COMPARE(grid->containers().size(), 8);
    grid->selectIndexes({3});
    // The signal spy and the request count are taken after the page was filled, so they measure
    // the effect of the click alone.
    QSignalSpy resized(page, &AlbumContentGridNavigator::gridSizeChanged);
    const int requests = int(log.requests.size());
    QTest::mouseClick(f.bar()->sizeButton(clicked), Qt::LeftButton);
    QCOMPARE(UserDefault::lastSidebarGridSize(), clicked);
    // Clicking the size that is already active stores the same value again but must not announce a
    // change, so the expected count is 0 for size 1 and 1 for the others.
    QCOMPARE(resized.count(), clicked == 1 ? 0 : 1);
    for (int size = 0; size < 3; ++size)
        QCOMPARE(active(f.bar()->sizeButton(size)),
                 size == clicked ? QStringLiteral("true") : QStringLiteral("false"));
    QCOMPARE(grid->columnsAtZoom1(), int(std::round(grid->availableWidth() / targetWidth)));
    // The reload keeps the selection.
    QTRY_COMPARE(grid->containers().size(), 8);
    QCOMPARE(grid->selectedIndexes(), QList<int>{3});
    // A new size rebuilds the tiles from the links the page already holds. A request to the
    // service here would mean a needless reading of the album.
    QCOMPARE(int(log.requests.size()), requests);
}

// The size is one setting for all grids, but an open grid takes it over only when it is rebuilt.
// The test goes through the three steps: both grids at size 1, a click in the first one, then a
// refresh of the second.
void TestAlbumGridTitleBar::twoGridsShareTheSize()
{
    RequestLog log;
    GridFixture first;
    AlbumContentGridNavigator *a = first.openWith(photos(6), log);
    GridFixture second;
    AlbumContentGridNavigator *b = second.openWith(photos(6), log);
    QSignalSpy resizedB(b, &AlbumContentGridNavigator::gridSizeChanged);
    // A construction only shows the stored size: nothing is stored, no grid is resized.
    QCOMPARE(active(second.bar()->sizeButton(1)), QStringLiteral("true"));

    QTest::mouseClick(first.bar()->sizeButton(2), Qt::LeftButton);
    QCOMPARE(UserDefault::lastSidebarGridSize(), 2);
    QCOMPARE(a->gridGraphics()->columnsAtZoom1(), int(std::round(a->gridGraphics()->availableWidth() / 250)));
    // The other grid is left alone until its next rebuild, which applies the stored size.
    QCOMPARE(resizedB.count(), 0);
    QCOMPARE(b->gridGraphics()->columnsAtZoom1(), int(std::round(b->gridGraphics()->availableWidth() / 150)));
    // Both grids write to one log, so its last request is the one this refresh has just sent.
    // Answering it through the second fixture rebuilds grid b, which then reads the stored size 2
    // and changes from 150 to 250 pixel tiles.
    b->onBtnRefreshClicked();
    second.answer(answerOf(log.last(), photos(6)));
    QCOMPARE(b->gridGraphics()->columnsAtZoom1(), int(std::round(b->gridGraphics()->availableWidth() / 250)));
}

// The values are plain numbers and not enum names, because they are what the settings store. If
// the enum were renumbered, settings already stored would take on another meaning, and these rows
// would fail.
void TestAlbumGridTitleBar::filterMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("value");
    QTest::newRow("All") << "All" << 2;
    QTest::newRow("Favorites") << "Favorites" << 6;
    QTest::newRow("Square") << "Square" << 3;
    QTest::newRow("Portrait") << "Portrait" << 4;
    QTest::newRow("Landscape") << "Landscape" << 5;
    QTest::newRow("Used") << "Used" << 0;
    QTest::newRow("Unused") << "Unused" << 1;
}

void TestAlbumGridTitleBar::filterMenu()
{
    QFETCH(QString, entry);
    QFETCH(int, value);
    // Start elsewhere, so that every entry is a change.
    UserDefault::setLastSidebarFilter(value == 3 ? 4 : 3);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(5), log);
    DialogResponder responder;
    QList<MenuEntry> entries;
    QPoint menuPos;
    bool deletesOnClose = false;
    QString styleName;
    // The values are copied out while the menu is open. It is deleted once it has closed, so a
    // pointer kept for later checks could not be used.
    responder.answer(noteAndChoose(&entries, barText(qPrintable(entry)), [&](QMenu *menu) {
        menuPos = menu->pos();
        deletesOnClose = menu->testAttribute(Qt::WA_DeleteOnClose);
        styleName = menu->style()->name();
    }));
    // Counted after the page has loaded, so the difference checked below comes from the menu
    // choice alone.
    const int requests = int(log.requests.size());
    QTest::mouseClick(f.bar()->filterButton(), Qt::LeftButton);
    QCOMPARE(responder.unexpectedCount(), 0);
    // At the bottom-left corner of the button, in the "Windows" style, deleted once closed.
    SvgImageButton *button = f.bar()->filterButton();
    QCOMPARE(menuPos, button->mapToGlobal(button->rect().bottomLeft()));
    QVERIFY(deletesOnClose);
    QCOMPARE(styleName.toLower(), QStringLiteral("windows"));
    QCOMPARE(textsOf(entries), (QStringList{barText("All"), barText("Favorites"), QString(),
                                            barText("Square"), barText("Portrait"), barText("Landscape"),
                                            QString(), barText("Used"), barText("Unused")}));
    // Entries are checkable and separators are not. For a separator the text is empty, so the
    // expected value is false.
    for (const MenuEntry &shown : std::as_const(entries))
        QCOMPARE(shown.checkable, !shown.text.isEmpty());
    QCOMPARE(UserDefault::lastSidebarFilter(), value);
    QCOMPARE(int(page->filter()), value);
    // One choice sends exactly one request with the new filter, and not a forced one: changing the
    // filter is a new view of the album, whereas "refresh list" forces it to be read again.
    QCOMPARE(int(log.requests.size()), requests + 1);
    QCOMPARE(int(log.last().filter), value);
    QVERIFY(!log.last().force);
    QCOMPARE(active(f.bar()->filterButton()), value == 2 ? QStringLiteral("false") : QStringLiteral("true"));
}

// The last two rows store numbers that belong to no filter. The menu must still open, with nothing
// checked, instead of falling back to some entry.
void TestAlbumGridTitleBar::filterMenuFollowsTheSetting_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checked");
    QTest::newRow("All") << 2 << "All";
    QTest::newRow("Unused") << 1 << "Unused";
    QTest::newRow("Favorites") << 6 << "Favorites";
    QTest::newRow("unknown value") << 99 << "";
    QTest::newRow("negative value") << -3 << "";
}

void TestAlbumGridTitleBar::filterMenuFollowsTheSetting()
{
    QFETCH(int, stored);
    QFETCH(QString, checked);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(3), log);
    // Another grid (or the settings) changed the stored filter after this grid was made.
    UserDefault::setLastSidebarFilter(stored);
    DialogResponder responder;
    QList<MenuEntry> entries;
    // An empty choice notes the entries and leaves the menu with Escape, so the test sees what is
    // checked without changing anything.
    responder.answer(noteAndChoose(&entries, QString()));
    QTest::mouseClick(f.bar()->filterButton(), Qt::LeftButton);
    // The check mark comes from the stored setting and not from the filter the page uses. In the
    // row "Unused" the page still shows All, while the stored 1 puts the mark at "Unused".
    QCOMPARE(checkedOf(entries),
             checked.isEmpty() ? QStringList() : QStringList{barText(qPrintable(checked))});
    // Escape chooses nothing.
    QCOMPARE(page->filter(), AlbumDataTypes::All);
    QCOMPARE(UserDefault::lastSidebarFilter(), stored);
}

// Page and setting can differ when another grid changed the setting. Here the page was built with
// Portrait and the setting then became All. Choosing Portrait must write the setting again, but
// for the page it is no change: no request, no anchor and no lost selection.
void TestAlbumGridTitleBar::sameFilterAgain()
{
    UserDefault::setLastSidebarFilter(AlbumDataTypes::Portrait);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(6), log);
    page->gridGraphics()->selectIndexes({2});
    // The setting was changed elsewhere; the bar writes the choice, the grid keeps its state.
    UserDefault::setLastSidebarFilter(AlbumDataTypes::All);
    const int requests = int(log.requests.size());
    DialogResponder responder;
    responder.answer(DialogAnswer::menuAction(barText("Portrait")));
    QTest::mouseClick(f.bar()->filterButton(), Qt::LeftButton);
    QCOMPARE(UserDefault::lastSidebarFilter(), int(AlbumDataTypes::Portrait));
    QCOMPARE(int(log.requests.size()), requests);
    // A default LinkInformation stands for "no anchor". Photo 2 is selected, so a real filter
    // change would have made it the anchor.
    QCOMPARE(page->anchorLink(), LinkInformation());
    QCOMPARE(page->gridGraphics()->selectedIndexes(), QList<int>{2});
    QVERIFY(!page->isLoading());
    // The same for the order.
    responder.answer(DialogAnswer::menuAction(barText("CreationDate %1").arg(barText("asc"))));
    // Date ascending is what init() stored and the page was built with, so this choice is no
    // change either.
    QTest::mouseClick(f.bar()->sortButton(), Qt::LeftButton);
    QCOMPARE(int(log.requests.size()), requests);
}

// The choice column holds short keys, as the menu's texts depend on the translation; sortMenu()
// maps the keys to texts. The stored value differs from the chosen one in each row, so each choice
// is a real change.
void TestAlbumGridTitleBar::sortMenu_data()
{
    QTest::addColumn<int>("albumType");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("choice"); // "date desc", "date asc", "name desc", "name asc", "photos app"
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("photosApp");
    QTest::newRow("folder, newest first") << int(AlbumLink::Local) << 1 << "date desc" << 10 << false;
    QTest::newRow("folder, oldest first") << int(AlbumLink::Local) << 20 << "date asc" << 1 << false;
    QTest::newRow("Dropbox, name descending") << int(AlbumLink::Dropbox) << 1 << "name desc" << 20 << false;
    QTest::newRow("folder, name ascending") << int(AlbumLink::Local) << 10 << "name asc" << 2 << false;
    // Two album types of the photos library offer a fifth entry for the library's own order. The
    // two rows choose it once and leave it once.
    QTest::newRow("photos library 8") << int(AlbumLink::PhotosAlbumOld) << 2 << "photos app" << 3 << true;
    QTest::newRow("photos library 9") << int(AlbumLink::PhotosAlbum) << 3 << "name asc" << 2 << true;
    // 7 is no known order: nothing may be checked, and choosing an entry must still work.
    QTest::newRow("unknown stored order") << int(AlbumLink::Local) << 7 << "name asc" << 2 << false;
}

void TestAlbumGridTitleBar::sortMenu()
{
    QFETCH(int, albumType);
    QFETCH(int, stored);
    QFETCH(QString, choice);
    QFETCH(int, value);
    QFETCH(bool, photosApp);
    UserDefault::setLastSidebarSorting(stored);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(3), log, albumType);
    // The entry is put together from two translated parts, the word with its place marker and the
    // direction. Both have to be translated before they are joined, as the joined text is no
    // source text of its own.
    const QString dateDesc = barText("CreationDate %1").arg(barText("desc"));
    const QString dateAsc = barText("CreationDate %1").arg(barText("asc"));
    const QString nameDesc = barText("Name %1").arg(barText("desc"));
    const QString nameAsc = barText("Name %1").arg(barText("asc"));
    const QHash<QString, QString> texts{{"date desc", dateDesc},
                                        {"date asc", dateAsc},
                                        {"name desc", nameDesc},
                                        {"name asc", nameAsc},
                                        {"photos app", barText("PhotosApp")}};
    // Maps a stored order to the entry that should be checked. The unknown 7 is not in it, so
    // value() gives an empty text, which below means that no entry is checked.
    const QHash<int, QString> checkedText{
        {10, dateDesc}, {1, dateAsc}, {20, nameDesc}, {2, nameAsc}, {3, barText("PhotosApp")}};
    DialogResponder responder;
    QList<MenuEntry> entries;
    responder.answer(noteAndChoose(&entries, texts.value(choice)));
    QTest::mouseClick(f.bar()->sortButton(), Qt::LeftButton);
    QStringList expected{dateDesc, dateAsc, nameDesc, nameAsc};
    if (photosApp)
        expected << barText("PhotosApp");
    QCOMPARE(textsOf(entries), expected);
    const QString wasChecked = checkedText.value(stored);
    QCOMPARE(checkedOf(entries), wasChecked.isEmpty() ? QStringList() : QStringList{wasChecked});
    QCOMPARE(UserDefault::lastSidebarSorting(), value);
    QCOMPARE(int(page->sorting()), value);
    QCOMPARE(int(log.last().sorting), value);
    // Only date ascending, the default 1, leaves the button inactive.
    QCOMPARE(active(f.bar()->sortButton()), value == 1 ? QStringLiteral("false") : QStringLiteral("true"));
}

void TestAlbumGridTitleBar::moreMenuSwitches()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(4), log);
    AlbumContentGridTitleBar *bar = f.bar();
    GridGraphics *grid = page->gridGraphics();
    QTRY_COMPARE(grid->containers().size(), 4);
    // Selected before the switches are used, so that the test can show that turning captions on
    // does not lose the selection.
    grid->selectIndexes({1});
    DialogResponder responder;

    // "Show Folder name": stored, the label follows.
    QList<MenuEntry> entries;
    responder.answer(noteAndChoose(&entries, barText("Show Folder name")));
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    // The entries were noted before the click, so "Show Folder name" is still unchecked here
    // although the choice has switched it on by now. The next menu shows it checked.
    QCOMPARE(entries, (QList<MenuEntry>{{barText("Show Folder name"), true, false},
                                        {barText("Show File Names"), true, false},
                                        {QString(), false, false},
                                        {barText("refresh list"), false, false},
                                        {barText("reset favorites"), false, false}}));
    QVERIFY(UserDefault::showSidebarFolderName());
    QVERIFY(bar->titleLabel()->isVisible());

    // "Show File Names": stored, captions on, the selection kept. The check mark is set to the
    // stored value while the menu is still there, also when the setting changed while it was open.
    entries.clear();
    // A QPointer turns null when its object is destroyed, which lets the test see below that the
    // menu is really deleted.
    QPointer<QMenu> shown;
    QList<bool> checkedAfter;
    responder.answer(noteAndChoose(&entries, barText("Show File Names"), [&](QMenu *menu) {
        shown = menu;
        // Traced through: the menu opens with the entry unchecked, then the setting becomes true
        // behind its back. The click makes the action checked, but the bar inverts the stored
        // value, true to false, and sets the mark to match. Following the action's own state
        // instead would have left the setting at true.
        UserDefault::setShowSidebarTitles(true);
        // Runs after the bar's own slot.
        for (QAction *action : menu->actions()) {
            // Qt calls the slots of a signal in the order they were connected, and the bar made
            // its connection before the menu was shown. This one thus sees the mark the bar has
            // left. The menu is the context object, so the connection ends with it.
            if (action->text() == barText("Show File Names"))
                connect(action, &QAction::triggered, menu,
                        [&checkedAfter, action] { checkedAfter << action->isChecked(); });
        }
    }));
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    QCOMPARE(checkedAfter, QList<bool>{false});
    // The first choice of this test switched the folder name on, so a newly built menu shows that
    // entry checked, and the file names entry as it was before the hook changed the setting.
    QCOMPARE(entries.at(0).checked, true);
    QCOMPARE(entries.at(1).checked, false);
    QVERIFY(!UserDefault::showSidebarTitles());
    QVERIFY(!grid->showsCaptions());
    // The menu is deleted once closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Objects given to deleteLater() go only when their DeferredDelete event is handled, which
    // plain event processing may put off. The events are therefore sent explicitly before this
    // check.
    QTRY_VERIFY(shown.isNull());

    entries.clear();
    // The same entry once more, now without interference: false becomes true, and the captions
    // appear on the tiles already shown.
    responder.answer(noteAndChoose(&entries, barText("Show File Names")));
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    QVERIFY(UserDefault::showSidebarTitles());
    QVERIFY(grid->showsCaptions());
    QCOMPARE(grid->selectedIndexes(), QList<int>{1});

    // Both switches again: off.
    responder.answer(DialogAnswer::menuAction(barText("Show Folder name")));
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    QVERIFY(!UserDefault::showSidebarFolderName());
    QVERIFY(bar->titleLabel()->isHidden());
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestAlbumGridTitleBar::moreMenuRefreshAndFavorites()
{
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(4), log, AlbumLink::Dropbox);
    f.project().setFavoriteImageIds({QStringLiteral("a"), QStringLiteral("b")});
    DialogResponder responder;
    const int requests = int(log.requests.size());
    responder.answer(DialogAnswer::menuAction(barText("refresh list")));
    QTest::mouseClick(f.bar()->moreButton(), Qt::LeftButton);
    QCOMPARE(int(log.requests.size()), requests + 1);
    // "refresh list" must force the request, otherwise the service could answer without reading
    // the album again.
    QVERIFY(log.last().force);
    QVERIFY(page->isLoading());
    // The request is answered before the next menu is used, so the second refresh starts from a
    // page that has finished loading.
    f.answer(answerOf(log.last(), photos(4)));

    responder.answer(DialogAnswer::menuAction(barText("reset favorites")));
    QTest::mouseClick(f.bar()->moreButton(), Qt::LeftButton);
    // Resetting empties the project's favourites and then also sends a forced request, the second
    // one since the count was taken.
    QVERIFY(f.project().favoriteImageIds().isEmpty());
    QCOMPARE(int(log.requests.size()), requests + 2);
    QVERIFY(log.last().force);
    QCOMPARE(responder.unexpectedCount(), 0);
}

// The rows follow three rules. Image Fill needs permission, the top position, no automatic layout
// and no picker album. Add all needs permission, the top position and no picker album. Repick
// needs a picker album, permission and the top position. So "automatic layout, add all" shows
// "all" alone, while "both" shows two buttons. An active project makes no difference here; it
// matters only when Image Fill is clicked.
void TestAlbumGridTitleBar::actionButtons_data()
{
    QTest::addColumn<bool>("imageFillAllowed");
    QTest::addColumn<bool>("activeProject");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("atTop");
    QTest::addColumn<bool>("addAllAllowed");
    QTest::addColumn<bool>("pickerAlbum");
    QTest::addColumn<bool>("repickAllowed");
    QTest::addColumn<QString>("visible"); // of "fill", "all", "repick"

    QTest::newRow("no project, at top")
        << true << false << false << true << false << false << false << "fill";
    QTest::newRow("project, at top") << true << true << false << true << false << false << false << "fill";
    QTest::newRow("automatic layout") << true << true << true << true << false << false << false << "";
    QTest::newRow("automatic layout, add all")
        << true << true << true << true << true << false << false << "all";
    QTest::newRow("scrolled down") << true << true << false << false << true << false << false << "";
    QTest::newRow("fill not allowed") << false << true << false << true << false << false << false << "";
    QTest::newRow("both") << true << false << false << true << true << false << false << "fill all";
    QTest::newRow("picker, repick allowed")
        << true << true << false << true << true << true << true << "repick";
    QTest::newRow("picker, repick not yet") << true << true << false << true << true << true << false << "";
    QTest::newRow("picker, scrolled") << true << false << false << false << true << true << true << "";
}

void TestAlbumGridTitleBar::actionButtons()
{
    QFETCH(bool, imageFillAllowed);
    QFETCH(bool, activeProject);
    QFETCH(bool, autoLayout);
    QFETCH(bool, atTop);
    QFETCH(bool, addAllAllowed);
    QFETCH(bool, pickerAlbum);
    QFETCH(bool, repickAllowed);
    QFETCH(QString, visible);

    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    EditorSetup setup;
    // The setup is read when the fixture is built, so it has to be complete before the next lines.
    // The comparison after them checks this precondition, since the rows would mean nothing
    // without the right project state.
    setup.projectPage = activeProject;
    RequestLog log;
    GridFixture f(setup);
    QCOMPARE(DocumentManager::instance()->activeProject() != nullptr, activeProject);
    f.project().setAutoLayoutActive(autoLayout);
    f.open(albumOfType(pickerAlbum ? AlbumLink::GooglePhotos : AlbumLink::Local));
    AlbumContentGridTitleBar *bar = f.bar();
    bar->setImageFillAllowed(imageFillAllowed);
    bar->setAddAllAllowed(addAllAllowed);
    bar->setGoogleRepickAllowed(repickAllowed);
    // The setters supply the permissions and this call the scroll position. It comes last, so the
    // visibility checked below is worked out from all of them together.
    bar->updateActionButtons(atTop);
    // "fill all" becomes two words. Empty parts are skipped, so an empty column gives an empty
    // list, meaning that no button is shown.
    const QStringList shown = visible.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false when
    // a parent is not on screen and could make a wrong state look right.
    QCOMPARE(!bar->imageFillButton()->isHidden(), shown.contains(QStringLiteral("fill")));
    QCOMPARE(!bar->addAllButton()->isHidden(), shown.contains(QStringLiteral("all")));
    if (bar->repickButton())
        QCOMPARE(!bar->repickButton()->isHidden(), shown.contains(QStringLiteral("repick")));
    else
        QVERIFY(!shown.contains(QStringLiteral("repick")));
}

void TestAlbumGridTitleBar::scrollingHidesTheActionButtons()
{
    // The picker album once photos were picked: the repick button follows the scroll position.
    UserDefault::setGooglePhotosPickerSession(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("s1")}, {QStringLiteral("mediaItemsSet"), true}});
    // The guard also runs when a failed check leaves the test early. init() does not reset the
    // session, so without it the following tests would start with photos already picked.
    const auto reset = qScopeGuard([] { UserDefault::setGooglePhotosPickerSession(QJsonObject()); });
    // (Without an editor page of the project: its page, never shown here, holds the grids'
    // layout as during an animation.)
    EditorSetup setup;
    RequestLog log;
    GridFixture f(setup);
    f.openWith(photos(60), log, AlbumLink::GooglePhotos);
    AlbumContentGridNavigator *page = f.page;
    QTRY_COMPARE(page->gridGraphics()->containers().size(), 60);
    QScrollBar *scroll = page->graphicsView()->verticalScrollBar();
    // A scroll bar limits setValue() to its range. Until the layout has given it one, the 36 below
    // would become 0 and the page would never leave the top.
    QTRY_VERIFY_WITH_TIMEOUT(scroll->maximum() > 100, kWaitMs);
    QVERIFY(!f.bar()->repickButton()->isHidden());
    QVERIFY(f.bar()->imageFillButton()->isHidden());
    QVERIFY(f.bar()->addAllButton()->isHidden());
    scroll->setValue(36);
    // Checked with a retry, so the test does not depend on the buttons being updated within
    // setValue() itself.
    QTRY_VERIFY(f.bar()->repickButton()->isHidden());
    scroll->setValue(0);
    QTRY_VERIFY(!f.bar()->repickButton()->isHidden());

    // In the image picker: Image Fill never, add all only once the picker allowed it.
    GridFixture picker(setup);
    RequestLog pickerLog;
    AlbumContentGridNavigator *inPicker = picker.open(albumOfType(AlbumLink::Local), nullptr, true);
    // The second argument is what lets the button appear: with false it stays hidden, even after
    // the photos have arrived, and the same call with true shows it at once.
    inPicker->setAddAllImagesState(true, false);
    QVERIFY(picker.bar()->addAllButton()->isHidden());
    inPicker->onBtnRefreshClicked();
    picker.answer(answerOf(pickerLog.last(), photos(60)));
    QTRY_COMPARE(inPicker->gridGraphics()->containers().size(), 60);
    QVERIFY(picker.bar()->imageFillButton()->isHidden());
    QVERIFY(picker.bar()->addAllButton()->isHidden());
    inPicker->setAddAllImagesState(true, true);
    QVERIFY(!picker.bar()->addAllButton()->isHidden());
    QScrollBar *pickerScroll = inPicker->graphicsView()->verticalScrollBar();
    QTRY_VERIFY(pickerScroll->maximum() > 100);
    pickerScroll->setValue(50);
    QTRY_VERIFY(picker.bar()->addAllButton()->isHidden());
    // A small offset still counts as the top: at 10 the button comes back, while the 36 and 50
    // used in this test count as scrolled down.
    pickerScroll->setValue(10);
    QTRY_VERIFY(!picker.bar()->addAllButton()->isHidden());
    QVERIFY(picker.bar()->imageFillButton()->isHidden());
}

// The outcomes in the order they are decided: without an active project nothing happens, even if
// an image box exists; a project without image boxes gives the error box; with both, the start
// screen opens.
void TestAlbumGridTitleBar::imageFill_data()
{
    QTest::addColumn<bool>("activeProject");
    QTest::addColumn<bool>("imageBox");
    QTest::addColumn<QString>("outcome"); // "nothing", "box", "start"
    QTest::newRow("no active project") << false << true << "nothing";
    QTest::newRow("no image boxes") << true << false << "box";
    QTest::newRow("image boxes") << true << true << "start";
}

void TestAlbumGridTitleBar::imageFill()
{
    QFETCH(bool, activeProject);
    QFETCH(bool, imageBox);
    QFETCH(QString, outcome);

    // Left on for the rows that follow: switching it off and on again replaces the client.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    QStringList events;
    GoogleAnalyticsManager::setEventSinkForTesting(
        [&events](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            // Joins the four values of an event into one text, so that a list comparison checks
            // them together. Category 1, action "ImageFill", an empty label and the value -1 give
            // "1/ImageFill//-1".
            events << QStringLiteral("%1/%2/%3/%4").arg(int(category)).arg(action, label).arg(value);
        });
    MainWindow window(DocumentManager::instance());
    window.setGeometry(100, 50, 1300, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is registered only after it is on screen. It is the one whose start screen the
    // click is expected to open, and cleanup() takes it out again.
    DocumentManager::instance()->setMainWindowForTesting(&window);
    EditorSetup setup;
    setup.projectPage = activeProject;
    RequestLog log;
    GridFixture f(setup);
    // Automatic layout hides the Image Fill button, as actionButtons() shows, so it has to be off
    // for the button to be clicked.
    f.project().setAutoLayoutActive(false);
    if (imageBox)
        f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(10, 10, 50, 50));
    f.open(albumOfType(AlbumLink::Local));
    QVERIFY(!f.bar()->imageFillButton()->isHidden());
    DialogResponder responder;
    QPointer<QWidget> boxParent;
    // An answer is queued only where a box is expected. In the other rows a box would find none
    // and be counted as unexpected.
    if (outcome == QLatin1String("box")) {
        // The parent is noted while the box is open, because the box is gone when the click
        // returns. It must be the bar, so that the box belongs to the window the user clicked in.
        responder.answer(DialogAnswer::run([&boxParent](QWidget *box) {
            boxParent = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Return);
        }));
    }
    const int modeBefore = window.startScreenWidget()->mode();
    QTest::mouseClick(f.bar()->imageFillButton(), Qt::LeftButton);
    // The event is sent for each of the three outcomes, also when the click leads to nothing, and
    // exactly once.
    QCOMPARE(events, QStringList{QStringLiteral("1/ImageFill//-1")});
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), outcome == QLatin1String("box") ? 1 : 0);
    if (outcome == QLatin1String("box")) {
        const DialogRecord record = responder.lastRecord();
        QCOMPARE(record.title, barText("Error"));
        QCOMPARE(record.text, barText("Image Fill can only be used with placeholders."));
        QCOMPARE(record.icon, QMessageBox::Critical);
        QCOMPARE(record.buttons.size(), 1);
        QCOMPARE(boxParent.data(), f.bar());
    }
    QCOMPARE(window.isStartScreenVisible(), outcome == QLatin1String("start"));
    // The mode may change only if Image Fill really starts. Otherwise it must still be the one
    // read before the click.
    QCOMPARE(window.startScreenWidget()->mode(), outcome == QLatin1String("start") ? 4 : modeBefore);
}

void TestAlbumGridTitleBar::clicksWhileABoxIsOpen()
{
    // The box of an earlier click is open; clicks that reach the bar then open nothing more.
    EditorSetup setup;
    // The project is active but has no image box, so the click on Image Fill opens the error box
    // this test needs.
    setup.projectPage = true;
    RequestLog log;
    GridFixture f(setup);
    AlbumContentGridNavigator *page = f.openWith(photos(5), log);
    AlbumContentGridTitleBar *bar = f.bar();
    QSignalSpy resized(page, &AlbumContentGridNavigator::gridSizeChanged);
    const int requests = int(log.requests.size());
    DialogResponder responder;
    // click() acts on the button itself and needs no mouse event, which an open modal box could
    // keep from the bar. The clicks so reach the bar's handlers, and it is the bar that has to
    // ignore them. Return closes the box last, otherwise the outer click would not come back.
    responder.answer(DialogAnswer::run([bar](QWidget *box) {
        bar->imageFillButton()->click();
        bar->filterButton()->click();
        bar->sortButton()->click();
        bar->moreButton()->click();
        bar->sizeButton(2)->click();
        bar->backButton()->click();
        QTest::keyClick(box, Qt::Key_Return);
    }));
    QTest::mouseClick(bar->imageFillButton(), Qt::LeftButton);
    // Just the one box was recorded. A menu opened by one of the inner clicks would have had no
    // answer queued and would appear in the unexpected count.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(resized.count(), 0);
    QCOMPARE(UserDefault::lastSidebarGridSize(), 1);
    QCOMPARE(int(log.requests.size()), requests);
    // The back button was among the ignored ones, so the page is still the current one.
    QCOMPARE(f.stack->currentPage(), page);

    // Once the box is closed the bar answers again.
    QTest::mouseClick(bar->sizeButton(2), Qt::LeftButton);
    QCOMPARE(resized.count(), 1);
}

void TestAlbumGridTitleBar::repickAndBack()
{
    GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
    // A stored session with its photos picked, which is the state in which the bar offers
    // repicking.
    UserDefault::setGooglePhotosPickerSession(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("s1")},
                    {QStringLiteral("pickerUri"), QStringLiteral("https://127.0.0.1/pick")},
                    {QStringLiteral("mediaItemsSet"), true}});
    const auto reset = qScopeGuard([] { UserDefault::setGooglePhotosPickerSession(QJsonObject()); });
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(3), log, AlbumLink::GooglePhotos);
    QVERIFY(!f.bar()->repickButton()->isHidden());
    const int requests = int(log.requests.size());
    QTest::mouseClick(f.bar()->repickButton(), Qt::LeftButton);
    // The session is ended; the forced refresh finds nothing picked and shows the picker page.
    QVERIFY(!picker->mediaItemsSet());
    QVERIFY(picker->sessionId().isEmpty());
    // The count stays the same: with nothing picked there is no list to ask the service for, so
    // the forced refresh ends at the picker page without a request.
    QCOMPARE(int(log.requests.size()), requests);
    QCOMPARE(page->stackedWidget()->currentWidget(), page->pickerWidget());
    QVERIFY(f.bar()->repickButton()->isHidden());

    QTest::mouseClick(f.bar()->backButton(), Qt::LeftButton);
    // The page change can be animated, so the stack is given time to arrive at the root page.
    QTRY_COMPARE(f.stack->currentPage(), f.root);
}

// The anchor is the photo to find again after the change: the first one of the selection. Anchor
// and shown are indexes in the ten photos, selectedAfter is an index in the answer. In "shown
// elsewhere" photo 6 is selected and the answer is 9, 8, 7, 6, 5, so it is found at place 3. In
// "no longer shown" the answer lacks it and nothing is selected.
void TestAlbumGridTitleBar::anchorForFilterChange_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("anchor");       // index in the 10 photos, -1 none
    QTest::addColumn<QList<int>>("shown"); // the photos of the answer
    QTest::addColumn<QList<int>>("selectedAfter");

    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("three in the middle") << QList<int>{4, 5, 6} << 4 << all << QList<int>{4};
    QTest::newRow("the last tile") << QList<int>{9} << 9 << all << QList<int>{9};
    QTest::newRow("the last two") << QList<int>{8, 9} << 8 << all << QList<int>{8};
    QTest::newRow("the first tile") << QList<int>{0} << 0 << all << QList<int>{0};
    QTest::newRow("every tile") << all << 0 << all << QList<int>{0};
    QTest::newRow("none") << QList<int>() << -1 << all << QList<int>();
    QTest::newRow("shown elsewhere") << QList<int>{6} << 6 << QList<int>{9, 8, 7, 6, 5} << QList<int>{3};
    QTest::newRow("no longer shown") << QList<int>{6} << 6 << QList<int>{0, 1, 2} << QList<int>();
}

void TestAlbumGridTitleBar::anchorForFilterChange()
{
    QFETCH(QList<int>, selection);
    QFETCH(int, anchor);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, selectedAfter);
    RequestLog log;
    GridFixture f;
    const QList<LinkInformation> links = photos(10);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    GridGraphics *grid = page->gridGraphics();
    QTRY_COMPARE(grid->containers().size(), 10);
    grid->selectIndexes(selection);
    QCOMPARE(grid->selectedIndexes(), selection);
    DialogResponder responder;
    responder.answer(DialogAnswer::menuAction(barText("Landscape")));
    QTest::mouseClick(f.bar()->filterButton(), Qt::LeftButton);
    // The anchor has to be set as soon as the filter changes, before the answer arrives, because
    // the rebuild replaces the tiles and their selection.
    QCOMPARE(page->anchorLink(), anchor < 0 ? LinkInformation() : links.at(anchor));
    QList<LinkInformation> answer;
    for (int i : std::as_const(shown))
        answer << links.at(i);
    f.answer(answerOf(log.last(), answer));
    QTRY_COMPARE(grid->containers().size(), answer.size());
    QCOMPARE(grid->selectedIndexes(), selectedAfter);
    // Found: scrolled to and forgotten; not found: kept for a later rebuild.
    const bool found = !selectedAfter.isEmpty();
    QCOMPARE(page->anchorLink(), found || anchor < 0 ? LinkInformation() : links.at(anchor));
    if (found) {
        // The part of the scene now on screen must touch the selected tile. A selection outside
        // the visible part would be of little use after the change.
        const QRectF tile = grid->itemAt(selectedAfter.first())->sceneBoundingRect();
        QVERIFY(page->graphicsView()
                    ->mapToScene(page->graphicsView()->viewport()->rect())
                    .boundingRect()
                    .intersects(tile));
    }

    // A later rebuild that shows the photo again selects it then.
    if (anchor >= 0 && !found) {
        responder.answer(DialogAnswer::menuAction(barText("All")));
        QTest::mouseClick(f.bar()->filterButton(), Qt::LeftButton);
        // Nothing is selected at this point, so the second filter change has no new anchor to
        // take. It must keep the old one and not clear it: photo 6 is still waited for, and the
        // answer with all ten photos selects it at its place 6.
        QCOMPARE(page->anchorLink(), links.at(anchor));
        f.answer(answerOf(log.last(), links));
        QTRY_COMPARE(grid->containers().size(), links.size());
        QCOMPARE(grid->selectedIndexes(), QList<int>{anchor});
        QCOMPARE(page->anchorLink(), LinkInformation());
    }
}

// With Unused, a photo that is placed disappears from the grid, so the anchor is its successor:
// for tile 5 it is photo 6, which moves up to place 5 when photo 5 goes. The last tile has no
// successor, so the anchor stays photo 9 itself, which the answer lacks, and nothing is selected.
// With the other filters the selected photo is its own anchor.
void TestAlbumGridTitleBar::anchorForUsedPhotos_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("selectedAfter"); // -1 none

    QTest::newRow("Unused, a middle tile") << int(AlbumDataTypes::Unused) << 5 << 6 << 5;
    QTest::newRow("Unused, the last tile") << int(AlbumDataTypes::Unused) << 9 << 9 << -1;
    QTest::newRow("Used, a middle tile") << int(AlbumDataTypes::Used) << 5 << 5 << 5;
    QTest::newRow("Favorites, the first tile") << int(AlbumDataTypes::Favorites) << 0 << 0 << 0;
}

void TestAlbumGridTitleBar::anchorForUsedPhotos()
{
    QFETCH(int, filter);
    QFETCH(int, selected);
    QFETCH(int, anchor);
    QFETCH(int, selectedAfter);
    UserDefault::setLastSidebarFilter(filter);
    RequestLog log;
    GridFixture f;
    const QList<LinkInformation> links = photos(10);
    AlbumContentGridNavigator *page = f.openWith(links, log);
    GridGraphics *grid = page->gridGraphics();
    QTRY_COMPARE(grid->containers().size(), 10);
    grid->selectIndexes({selected});
    const int requests = int(log.requests.size());

    // The selected photo is placed on a page.
    auto *box = f.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(10, 10, 50, 50));
    // Undo is suspended around the change, so the preparation of the test leaves no step of its
    // own.
    f.project().suspendUndo();
    box->setImageUniqueId(links.at(selected).key());
    f.project().resumeUndo();
    // The order matters: the ids are invalidated before the signal goes out, so that whoever
    // responds to it by asking for the used photos does not get the former ones.
    f.project().invalidateUniqueImageIds();
    f.project().emitUniqueImageIdsChanged({links.at(selected).key()});
    // The signal leads to a single request, and not a forced one: the album is the same, only the
    // view of it has changed. It may arrive later than the signal, hence the retry.
    QTRY_COMPARE(int(log.requests.size()), requests + 1);
    QVERIFY(!log.last().force);
    QCOMPARE(page->anchorLink(), links.at(anchor));

    // The service answers the new view: for Unused without the placed photo.
    QList<LinkInformation> answer = links;
    // The service is replaced by the log here, so the test itself has to leave out the placed
    // photo as the Unused filter would.
    if (filter == AlbumDataTypes::Unused)
        answer.removeAt(selected);
    f.answer(answerOf(log.last(), answer));
    QTRY_COMPARE(grid->containers().size(), answer.size());
    QCOMPARE(grid->selectedIndexes(), selectedAfter < 0 ? QList<int>() : QList<int>{selectedAfter});
    // The anchor was not found in the answer, so it is kept for a later rebuild, as after a filter
    // change.
    if (selectedAfter < 0)
        QCOMPARE(page->anchorLink(), links.at(selected));
}

void TestAlbumGridTitleBar::filtersEndToEnd_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("used"); // names of used photos, space separated
    QTest::addColumn<QStringList>("expected");

    // Name order ignores case and compares numbers by value: "img2" comes before "IMG3" and
    // "img10" last of the three. Plain text order would put "img10" before "img2".
    const QStringList byName{"img2", "IMG3", "img10", "square", "unknown", "wide"};
    QStringList reversed(byName.crbegin(), byName.crend());
    // The sort column holds the menu's source text and the direction, separated by a bar.
    // filtersEndToEnd() splits and translates them when it looks for the entry.
    QTest::newRow("All, name ascending") << "All"
                                         << "Name %1|asc"
                                         << "" << byName;
    QTest::newRow("All, name descending") << "All"
                                          << "Name %1|desc"
                                          << "" << reversed;
    QTest::newRow("Square") << "Square"
                            << "Name %1|asc"
                            << "" << QStringList{"square"};
    // "wide" measures 3000 x 2999, so a single pixel decides: it is a landscape photo, while
    // "square" with 3000 x 3000 is not. "unknown" has no readable size and appears in none of the
    // three shape rows.
    QTest::newRow("Landscape") << "Landscape"
                               << "Name %1|asc"
                               << "" << QStringList{"img10", "wide"};
    QTest::newRow("Portrait") << "Portrait"
                              << "Name %1|asc"
                              << "" << QStringList{"img2", "IMG3"};
    QTest::newRow("Unused, nothing used") << "Unused"
                                          << "Name %1|asc"
                                          << "" << byName;
    QTest::newRow("Used, nothing used") << "Used"
                                        << "Name %1|asc"
                                        << "" << QStringList();
    // The used photos are given in the opposite order to the one expected, which shows that the
    // result follows the chosen sorting and not the order of placing.
    QTest::newRow("Used") << "Used"
                          << "Name %1|asc"
                          << "unknown img2" << QStringList{"img2", "unknown"};
    QTest::newRow("Unused") << "Unused"
                            << "Name %1|asc"
                            << "unknown img2" << QStringList{"IMG3", "img10", "square", "wide"};
    QTest::newRow("Favorites") << "Favorites"
                               << "Name %1|asc"
                               << "" << QStringList{"unknown", "wide"};
    // The dates were chosen against the names: "wide" is of 1 January, "img10" of the 2nd, "IMG3"
    // of the 3rd, "img2" of the 4th and "square" of the 5th. A sorting by name in place of date
    // could not give this list.
    QTest::newRow("date ascending") << "All"
                                    << "CreationDate %1|asc"
                                    << ""
                                    << QStringList{"wide", "img10", "IMG3", "img2", "square", "unknown"};
    QTest::newRow("date descending") << "All"
                                     << "CreationDate %1|desc"
                                     << ""
                                     << QStringList{"unknown", "square", "img2", "IMG3", "img10", "wide"};
}

void TestAlbumGridTitleBar::filtersEndToEnd()
{
    QFETCH(QString, filter);
    QFETCH(QString, sort);
    QFETCH(QString, used);
    QFETCH(QStringList, expected);

    // Names, sizes and dates of the folder's photos ("unknown" has no readable size and its
    // file's date, the latest).
    struct File
    {
        const char *name;
        QSize size;
        const char *date;
    };
    const File files[] = {{"img2.jpg", QSize(30, 40), "2020:01:04 00:00:00"},
                          {"IMG3.jpg", QSize(20, 40), "2020:01:03 00:00:00"},
                          {"img10.jpg", QSize(50, 40), "2020:01:02 00:00:00"},
                          {"wide.jpg", QSize(3000, 2999), "2020:01:01 00:00:00"},
                          {"square.jpg", QSize(3000, 3000), "2020:01:05 00:00:00"}};
    QTemporaryDir folder;
    for (const File &file : files) {
        ExifFields fields;
        fields.dateTimeOriginal = file.date;
        QVERIFY(writeFile(folder.filePath(QLatin1String(file.name)),
                          jpegWithExif(greyImage(file.size), fields, 20)));
    }
    QVERIFY(writeFile(folder.filePath(QStringLiteral("unknown.jpg")), QByteArray("not a picture")));

    RequestLog log;
    // Requests are passed on to the real service and still logged, so the answers come from the
    // files in the folder.
    log.forward = true;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder.path()));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    // Opened with All, the page supplies the real key of each photo. Favourites and used photos
    // are stored by these keys, so they can only be prepared after this first loading.
    const QList<LinkInformation> every = page->links();
    QCOMPARE(every.size(), 6);
    QStringList favorites;
    for (const LinkInformation &link : every) {
        if (link.name == QLatin1String("unknown") || link.name == QLatin1String("wide"))
            favorites << link.key();
        // Splitting an empty column gives one empty string, which equals no photo's name, so no
        // box is added then.
        if (used.split(QLatin1Char(' ')).contains(link.name)) {
            auto *box = f.editor.addBox<ImageItem>(link.name, QRectF(10, 10, 50, 50));
            f.project().suspendUndo();
            box->setImageUniqueId(link.key());
            f.project().resumeUndo();
        }
    }
    // Done once after the last box. The change is not announced here, so the grid is not refreshed
    // yet; the filter chosen below asks for the new state.
    f.project().invalidateUniqueImageIds();
    f.project().setFavoriteImageIds(favorites);

    DialogResponder responder;
    const QStringList sortParts = sort.split(QLatin1Char('|'));
    const QString sortText = barText(qPrintable(sortParts.at(0))).arg(barText(qPrintable(sortParts.at(1))));
    // Date ascending is what the page already has, and choosing it again would change nothing, so
    // this step is skipped for that row.
    if (sortText != barText("CreationDate %1").arg(barText("asc"))) {
        responder.answer(DialogAnswer::menuAction(sortText));
        QTest::mouseClick(f.bar()->sortButton(), Qt::LeftButton);
        // The sorted list has to be there before the filter is changed, so that the wait after the
        // filter click cannot end on the result of the sorting.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    }
    responder.answer(DialogAnswer::menuAction(barText(qPrintable(filter))));
    QTest::mouseClick(f.bar()->filterButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(namesOf(page->links()), expected);
}

void TestAlbumGridTitleBar::equalDatesKeepTheFolderOrder()
{
    // Enough photos that an unstable sort would reorder them.
    QTemporaryDir folder;
    ExifFields sameDate;
    sameDate.dateTimeOriginal = "2022:02:02 12:00:00";
    // All forty files get the same bytes, and so the same date and size. Nothing but the folder's
    // order is left to tell them apart.
    const QByteArray bytes = jpegWithExif(greyImage(QSize(8, 6)), sameDate, 20);
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        // Two digits with a leading zero, "p00" to "p39", make the order of the texts the same as
        // that of the numbers.
        const QString name = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(writeFile(folder.filePath(name + QStringLiteral(".jpg")), bytes));
        names << name;
    }
    // Two names that are equal in name order ("xA" and "xa"), of a later date than the others.
    ExifFields later;
    later.dateTimeOriginal = "2023:03:03 12:00:00";
    const QByteArray laterBytes = jpegWithExif(greyImage(QSize(8, 6)), later, 20);
    QVERIFY(writeFile(folder.filePath(QStringLiteral("xA.jpg")), laterBytes));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("xa.jpg")), laterBytes));
    // The order expected for "xA" and "xa" is taken from the scan and not written down, as it
    // depends on the file system. mid(40) below takes whatever follows the forty "p" photos.
    const QStringList folderOrder = namesOf(AlbumRefreshManager::scanFolder(folder.path()));
    QCOMPARE(folderOrder.mid(0, 40), names);

    RequestLog log;
    log.forward = true;
    GridFixture f;
    AlbumContentGridNavigator *page = f.open(albumOfType(AlbumLink::Local, folder.path()));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QCOMPARE(namesOf(page->links()), folderOrder);
    DialogResponder responder;
    // Refreshed twice by force, so that an order that is right only after the first loading, or
    // that changes with each one, is noticed.
    for (int round = 0; round < 2; ++round) {
        responder.answer(DialogAnswer::menuAction(barText("refresh list")));
        QTest::mouseClick(f.bar()->moreButton(), Qt::LeftButton);
        QVERIFY(log.last().force);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
        QCOMPARE(namesOf(page->links()), folderOrder);
    }
    // Newest first: the two later photos lead, each group in the folder's order.
    responder.answer(DialogAnswer::menuAction(barText("CreationDate %1").arg(barText("desc"))));
    QTest::mouseClick(f.bar()->sortButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    // Descending must not simply reverse the ascending list: that would also turn round the photos
    // of equal date. The later group comes first, but within each group the order stays, so "p00"
    // still precedes "p01".
    QCOMPARE(namesOf(page->links()), folderOrder.mid(40) + names);
    // By name: "xA" and "xa" are equal and keep their folder order, after the "p" photos.
    responder.answer(DialogAnswer::menuAction(barText("Name %1").arg(barText("asc"))));
    QTest::mouseClick(f.bar()->sortButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QCOMPARE(namesOf(page->links()), names + folderOrder.mid(40));
    QCOMPARE(responder.unexpectedCount(), 0);
}

// An album that arrives in an order of its own keeps it, whatever order is stored. The page is
// built anew for each stored order, since the setting is taken over on opening.
void TestAlbumGridTitleBar::onlineAlbumsKeepTheSourceOrder()
{
    FacebookStandInServer facebook;
    QVERIFY(facebook.start());
    QVERIFY(!useInstallationConfig(facebook.installationLines() + "[network]\ntransferTimeoutMs = 3000\n")
                 .isEmpty());
    UserDefault::instance()->setFacebookToken(QStringLiteral("fb-token"), true);
    // Neither in date nor in name order; the pictures are the stand-in's (it has none).
    const QStringList sourceOrder{"b", "c", "a", "d"};
    // The dates belong to b, c, a and d in turn. By date the order would be a, b, d, c or its
    // reverse, and by name a, b, c, d or its reverse. None of these is b, c, a, d, so any sorting
    // would be noticed.
    const QStringList dates{"2020-01-02T00:00:00+0000", "2020-01-04T00:00:00+0000",
                            "2020-01-01T00:00:00+0000", "2020-01-03T00:00:00+0000"};
    QJsonArray data;
    for (int i = 0; i < int(sourceOrder.size()); ++i) {
        const QString picture =
            QStringLiteral("http://127.0.0.1:%1/pictures/%2.jpg").arg(facebook.port()).arg(sourceOrder.at(i));
        data.append(QJsonObject{
            {"id", sourceOrder.at(i)},
            {"name", sourceOrder.at(i)},
            {"created_time", dates.at(i)},
            {"picture", picture},
            {"images", QJsonArray{QJsonObject{{"source", picture}, {"width", 40}, {"height", 30}}}}});
    }
    facebook.setResponse(QStringLiteral("/v4.0/fb-1/photos"),
                         StandInHttpServer::Response(200, QJsonDocument(QJsonObject{{"data", data}}).toJson(),
                                                     "application/json"));
    RequestLog log;
    log.forward = true;
    GridFixture f;
    AlbumLink album = albumOfType(AlbumLink::Facebook);
    album.key = QStringLiteral("fb-1");
    for (int sorting : {1, 10, 2, 20, 3}) {
        UserDefault::setLastSidebarSorting(sorting);
        AlbumContentGridNavigator *page = f.open(album);
        // An empty list is waited out as well: a page that is not loading may not have received
        // its photos yet.
        QTRY_VERIFY_WITH_TIMEOUT(!page->links().isEmpty() && !page->isLoading(), kWaitMs);
        // The stored order is still passed on in the request. That it has no effect is decided
        // later, when the answer is put together.
        QCOMPARE(int(log.last().sorting), sorting);
        QCOMPARE(namesOf(page->links()), sourceOrder);
        f.stack->pop(false);
        // The page is deleted later than it is popped. Waiting until it is gone keeps the former
        // page from taking part in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(f.page.isNull());
    }
}

void TestAlbumGridTitleBar::typesInConnectionsByName()
{
    // Both types are known by name, so that queued calls and connections by name carry them.
    QCOMPARE(QMetaType::fromName("AlbumDataTypes::LinkFilter"),
             QMetaType::fromType<AlbumDataTypes::LinkFilter>());
    QCOMPARE(QMetaType::fromName("AlbumDataTypes::Sorting"), QMetaType::fromType<AlbumDataTypes::Sorting>());
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(3), log);
    // invokeMethod() returns false if no such slot exists or the argument type does not fit, so a
    // renamed slot or type is noticed here and not only when the program runs.
    QVERIFY(QMetaObject::invokeMethod(f.bar(), "onChangeFilter", Qt::QueuedConnection,
                                      Q_ARG(AlbumDataTypes::LinkFilter, AlbumDataTypes::Landscape)));
    QVERIFY(QMetaObject::invokeMethod(page, "onSortingChanged", Qt::QueuedConnection,
                                      Q_ARG(AlbumDataTypes::Sorting, AlbumDataTypes::NameDescending)));
    // A queued call runs only when the event loop does, so nothing may have changed yet. The
    // retries below run the loop.
    QCOMPARE(page->filter(), AlbumDataTypes::All);
    QTRY_COMPARE(page->filter(), AlbumDataTypes::Landscape);
    QTRY_COMPARE(page->sorting(), AlbumDataTypes::NameDescending);
    // The filter went through the bar, which also stores it. The order was given to the page
    // directly, so it is checked on the page and in the request, not in the settings.
    QCOMPARE(UserDefault::lastSidebarFilter(), int(AlbumDataTypes::Landscape));
    QCOMPARE(int(log.last().sorting), int(AlbumDataTypes::NameDescending));
}

void TestAlbumGridTitleBar::badStoredValues()
{
    // Numbers that an edited or foreign settings file could hold. Opening the grid must neither
    // fail nor replace them.
    UserDefault::setLastSidebarFilter(99);
    UserDefault::setLastSidebarSorting(7);
    UserDefault::setLastSidebarGridSize(-1);
    RequestLog log;
    GridFixture f;
    AlbumContentGridNavigator *page = f.openWith(photos(4), log);
    // Neither value is a known one: the buttons say "chosen", no size is active, the grid
    // shows what the service answers.
    QCOMPARE(active(f.bar()->filterButton()), QStringLiteral("true"));
    QCOMPARE(active(f.bar()->sortButton()), QStringLiteral("true"));
    for (int size = 0; size < 3; ++size)
        QCOMPARE(active(f.bar()->sizeButton(size)), QStringLiteral("false"));
    // The unknown numbers are passed to the service as they are, and the grid shows its four
    // photos all the same.
    QCOMPARE(int(log.last().filter), 99);
    QCOMPARE(int(log.last().sorting), 7);
    QTRY_COMPARE(page->gridGraphics()->containers().size(), 4);
    QCOMPARE(page->captionForIndex(0), QString());
    DialogResponder responder;
    QList<MenuEntry> entries;
    responder.answer(noteAndChoose(&entries, QString()));
    QTest::mouseClick(f.bar()->sortButton(), Qt::LeftButton);
    // The menu opens for an unknown order too, with no entry checked, and Escape leaves the stored
    // value alone.
    QVERIFY(checkedOf(entries).isEmpty());
    // A size click stores a known size again.
    QTest::mouseClick(f.bar()->sizeButton(0), Qt::LeftButton);
    QCOMPARE(UserDefault::lastSidebarGridSize(), 0);
    QCOMPARE(active(f.bar()->sizeButton(0)), QStringLiteral("true"));
}

// The class uses Q_OBJECT and is defined in a source file and not in a header, so its generated
// code has to be included after it, as the last line does. Without that include the meta-object
// would be missing at link time.
VELMORA_TEST_MAIN(TestAlbumGridTitleBar)
#include "tst_albumgridtitlebar.moc"
