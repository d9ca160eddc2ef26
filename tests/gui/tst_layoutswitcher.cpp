// The layout switcher in a real pop-over: which parts it shows, the photo-count filter, the lists
// of built-in and own layouts, applying a layout with its loss questions as one undo step, saving,
// renaming and deleting own layouts, the mark of the applied layout and the tiles. The layouts come
// from a master theme pack the test writes into its Resources folder and from the layout pack the
// manager keeps in the test's data folder.
#include "DialogResponder.h"
#include "LayoutSwitcherFixture.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "gui/DeleteLayoutButton.h"
#include "gui/FilterButtonToggle.h"
#include "gui/FlatImageButton.h"
#include "gui/LayoutSwitcher.h"
#include "gui/LayoutSwitcherGrid.h"
#include "gui/LayoutSwitcherGridItem.h"
#include "gui/PopOverNew.h"
#include "model/ItemCollectors.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackManager.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Each of these ids is looked up in initTestCase(), so a product missing from the catalogue is
// reported by name before any test runs.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kWired = QStringLiteral("Wired_A4_Portrait");
// Used by tileAspect() alone, which creates its sheets directly and needs no design in the master
// pack.
const QString kBooklet = QStringLiteral("Booklet_A5_Portrait");
const QString kPrint = QStringLiteral("Photoprints_10x15");
const QString kStrip = QStringLiteral("Photostrips_5x15");
const QString kLandscape = QStringLiteral("Professional_A4_Landscape");
// A product the master pack has no design for.
const QString kPoster = QStringLiteral("Poster_A3");

// The role of a whole double page, as a plain int for the constructors and data columns. Its value
// 8 also stands in front of the sheet id in the hash markAppliedLayout() writes.
constexpr int kSheetRole = ThemePack::SheetElement;

// Short form for the box counts of a page. Grouped images are part of the images and not added to
// them: boxes(6, 0, 0, 0, 4) is six image boxes, four of which are in a group.
BoxCounts boxes(int images, int texts = 0, int lines = 0, int stickers = 0, int grouped = 0)
{
    BoxCounts counts;
    counts.images = images;
    counts.texts = texts;
    counts.lines = lines;
    counts.stickers = stickers;
    counts.groupedImages = grouped;
    return counts;
}

// The book's double-page layouts, in template order (index = position in the list).
QList<TemplateLayout> bookDoublePages()
{
    return {
        {kSheetRole, boxes(1)},             // 0
        {kSheetRole, boxes(2, 2)},          // 1: two texts
        {kSheetRole, boxes(3, 0, 1)},       // 2: a line of its own
        {kSheetRole, boxes(4)},             // 3
        {kSheetRole, boxes(5)},             // 4
        {kSheetRole, boxes(5, 0, 0, 2)},    // 5: stickers do not count
        {kSheetRole, boxes(6, 0, 0, 0, 4)}, // 6: four of them grouped
        {kSheetRole, boxes(7)},             // 7
        {kSheetRole, boxes(2, 0, 0, 0, 2)}, // 8: a group of two
    };
}

// The content of the master pack. The positions of the sheets matter, because the tests name a
// layout by its index in the design.
QList<TemplateDesign> masterDesigns()
{
    QList<TemplateLayout> book = bookDoublePages();
    // Appended behind the nine double pages, so these two become indexes 9 and 10 and the numbers
    // 0 to 8 stay valid for the double-page tests.
    book.append({ThemePack::LeftPageElement, boxes(1)});
    book.append({ThemePack::LeftPageElement, boxes(2)});
    // The wired design has its left page first, which rightHalfPreview() relies on; the landscape
    // design puts a page of 1000 images next to one of 2 for manyImageBoxes().
    return {
        {kBook, book},
        {kWired, {{ThemePack::LeftPageElement, boxes(1)}, {kSheetRole, boxes(2)}}},
        {kPrint, {{kSheetRole, boxes(1)}}},
        {kLandscape, {{kSheetRole, boxes(1000)}, {kSheetRole, boxes(2)}}},
    };
}

// Gives the first match in sheet order, or null when the project has no sheet of the type.
Sheet *firstSheetOfType(const Project *project, int type)
{
    for (Sheet *sheet : project->sheets()) {
        if (sheet->type() == type)
            return sheet;
    }
    return nullptr;
}

// A real project of the product, its first double page (or first sheet) current.
std::unique_ptr<Project> targetProject(const QString &productId, bool automatic = false)
{
    QString error;
    // Returns null when the project cannot be created; the error text is dropped, so a failing
    // test shows only the null project.
    std::unique_ptr<Project> project(Project::createEmpty(switcherProduct(productId), false, error));
    if (!project)
        return project;
    // For the book this passes over the cover, as the layouts under test are for double pages.
    // Products without a double page fall back to their first sheet, and a project without sheets
    // gets null.
    Sheet *current = firstSheetOfType(project.get(), Sheet::DoublePage);
    if (!current && !project->sheets().isEmpty())
        current = project->sheets().first();
    project->setCurrentSheet(current);
    // Set in both directions, so a test does not depend on the state a new project of the product
    // starts with.
    project->setAutoLayoutActive(automatic);
    return project;
}

// The design as the theme pack manager holds it. The grids list these very sheets, so tests can
// compare pointers with what it returns.
Project *masterDesign(const QString &productId)
{
    ThemePackManager *manager = ThemePackManager::instance();
    return manager->themePackProjectForProduct(switcherProduct(productId), manager->masterThemePack());
}

// An index outside the design gives null instead of failing, as value() does on a list; so does a
// product without a design.
Sheet *templateSheet(const QString &productId, int index)
{
    Project *design = masterDesign(productId);
    return design ? design->sheets().value(index) : nullptr;
}

// Turns the tracked pointers into plain ones that can be compared. A sheet that was deleted keeps
// its place in the list as null.
QList<Sheet *> listed(const LayoutSwitcherGrid *grid)
{
    QList<Sheet *> sheets;
    for (const QPointer<Sheet> &sheet : grid->listedSheets())
        sheets.append(sheet.data());
    return sheets;
}

// Translates the listed sheets into positions in the master design. A sheet from elsewhere becomes
// -1 and a missing design -2, so neither can pass for a real index.
QList<int> templateIndexes(const LayoutSwitcherGrid *grid, const QString &productId)
{
    QList<int> indexes;
    Project *design = masterDesign(productId);
    for (Sheet *sheet : listed(grid))
        indexes.append(design ? int(design->sheets().indexOf(sheet)) : -2);
    return indexes;
}

// The switcher in a pop-over of the size the project view gives it.
struct SwitcherPopover
{
    // The switcher becomes the content of the pop-over and is not deleted here. Tests use the
    // plain pointer only while this object lives.
    SwitcherPopover(Project *project, int role)
    {
        switcher = new LayoutSwitcher(project, role);
        popover = std::make_unique<PopOverNew>(switcher, false, true);
        popover->setFixedSize(300, 600);
        popover->show();
    }
    // Has to succeed before a test asks for visibility or clicks a tile: isVisible() is false
    // under a window not yet shown, and the tiles need their place first.
    bool settled()
    {
        if (!QTest::qWaitForWindowExposed(popover.get()))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    LayoutSwitcher *switcher = nullptr;
    std::unique_ptr<PopOverNew> popover;
};

// The point of a tile in its view's viewport.
QPoint tilePoint(LayoutSwitcherGrid *grid, int index, QPointF inTile = QPointF(-1, -1))
{
    // Without a second argument the centre of the tile is taken. The default (-1, -1) works as a
    // mark for that, so a point with negative x cannot be asked for; the same pair as a result
    // means there is no such tile.
    GridDelegateItem *tile = grid->grid()->itemAt(index);
    if (!tile)
        return QPoint(-1, -1);
    // Scrolling has to come before the mapping, since the same tile lies at another viewport
    // position afterwards.
    grid->grid()->scrollTo(index);
    QCoreApplication::processEvents();
    const QPointF local = inTile.x() < 0 ? tile->rect().center() : inTile;
    return grid->view()->mapFromScene(tile->mapToScene(local));
}

// A real mouse click on a tile, with the events it posts already handled on return. Returns false,
// without clicking, when the grid has no tile at this index.
bool clickTile(LayoutSwitcherGrid *grid, int index)
{
    const QPoint point = tilePoint(grid, index);
    if (point.x() < 0)
        return false;
    // Sent to the viewport, because a graphics view receives its mouse events there and the point
    // is in viewport coordinates.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, point);
    QCoreApplication::processEvents();
    return true;
}

// Number of sheet renderings since the last reset. The hook from initTestCase() raises it, init()
// and some tests set it back to 0.
int renderCount = 0;

// The flags each layout application was given.
struct AppliedFlags
{
    // Kept for comparing only; the record does not own the sheet.
    Sheet *templateSheet = nullptr;
    int role = 0;
    bool keepItemStyles = false;
    bool useTemplateColors = false;
};
// Lives outside the applier because the grid obtains the applier from the factory and the test
// never holds it. init() does not empty the list, so a test that uses it clears it first.
QList<AppliedFlags> appliedFlags;

// Takes the place of the real applier through the factory hook and notes what the grid passed on.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    using ThemePackSheetApplier::ThemePackSheetApplier;
    // Does not call the base class, so the target sheet stays as it was and only the arguments are
    // recorded.
    void applyLayoutToSheet(Sheet *, Sheet *templateSheet, int elementType, bool keepItemStyles,
                            bool useTemplateColors) override
    {
        appliedFlags.append({templateSheet, elementType, keepItemStyles, useTemplateColors});
    }
};

} // namespace

// Needed to carry the box counts and the dialog answers through test data columns, which store
// QVariant values.
Q_DECLARE_METATYPE(velmora::test::BoxCounts)
Q_DECLARE_METATYPE(velmora::test::DialogAnswer)

class TestLayoutSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void visibility_data();
    void visibility();
    void startState();
    void textsFollowTheTranslation();
    void reopenedPopoverKeepsItsState();
    void filter_data();
    void filter();
    void clickingTheCheckedFilterRebuildsBothLists();
    void builtInListAndFirstSelection();
    void automaticLayoutList();
    void noLayoutsShowTheEmptyText_data();
    void noLayoutsShowTheEmptyText();
    void apply_data();
    void apply();
    void sameLayoutWithAutomaticLayout();
    void applyWithoutApplier();
    void applyPassesTheFlags_data();
    void applyPassesTheFlags();
    void save_data();
    void save();
    void saveShowsTheOwnGridWithoutCurrentSheet();
    void saveKeepsSelectionWhenFilteredOut();
    void rename_data();
    void rename();
    void renameNeedsOneSelectedTile();
    void deleteByKeyAndMenu_data();
    void deleteByKeyAndMenu();
    void deleteThroughBadgeKeepsOtherSelection();
    void deleteWithoutSelection();
    void builtInGridHasNoEditing();
    void markAppliedLayout();
    void tileAspect_data();
    void tileAspect();
    void tilesRenderOnce();
    void rightHalfPreview();
    void badgePlacement();
    void goneTemplateSheet();
    void manyImageBoxes();

private:
    // Own layouts of the book: `count` saved from pages with 1, 2, ... image boxes.
    QList<Sheet *> saveOwnLayouts(Project *project, int count);
    void clearOwnLayouts();

    // The folder is deleted with this object, so the master pack stays on disk for as long as the
    // tests run.
    QTemporaryDir mResources;
    // Action and value of the events that pass the filter in init().
    QList<std::pair<QString, int>> mEvents;
};

void TestLayoutSwitcher::initTestCase()
{
    QVERIFY(mResources.isValid());
    // Set before the first access to the theme pack manager here, so that the manager looks for
    // the master pack in the temporary folder.
    qputenv("VELMORA_RESOURCES_DIR", mResources.path().toUtf8());
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    // Checked one by one with the id as the message; with a missing product the later tests would
    // fail in ways that are hard to read.
    for (const QString &id : {kBook, kWired, kBooklet, kPrint, kStrip, kLandscape, kPoster})
        QVERIFY2(switcherProduct(id), qPrintable(id));
    QString error;
    // The pack is written before the manager is first asked for it below.
    QVERIFY2(writeMasterThemePack(masterDesigns(), &error), qPrintable(error));
    ThemePackManager *manager = ThemePackManager::instance();
    QVERIFY(manager->masterThemePack());
    QVERIFY(manager->layoutThemePack());
    // Nine double pages and two left pages, 11 in all. If a sheet got lost on writing or reading,
    // the indexes in all later tests would name the wrong layouts.
    QCOMPARE(masterDesign(kBook)->sheets().size(), bookDoublePages().size() + 2);

    // save() expects an event, so sending has to be allowed and the manager enabled.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    // Counts every rendering while the tests run. cleanupTestCase() takes the hook away again.
    Sheet::setRenderHookForTesting([](GraphicsScene *, SheetGraphics *) { ++renderCount; });
}

// Runs before each data row as well, so events and render counts never add up across rows.
void TestLayoutSwitcher::init()
{
    mEvents.clear();
    renderCount = 0;
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            // Keeps project events without a label and drops the rest. That lets save() compare
            // the whole list with one expected entry.
            if (category == AnalyticsCategory::Project && label.isEmpty())
                mEvents.append({action, value});
        });
}

void TestLayoutSwitcher::cleanup()
{
    GoogleAnalyticsManager::setEventSinkForTesting({});
    // A test that fails midway leaves its function at once, so the hooks for the master project
    // and the applier are taken back here and not only at the end of the tests.
    ThemePackManager::setMasterProjectLookupForTesting({});
    ThemePackSheetApplier::setFactoryForTesting({});
    // Own layouts live in the manager beyond a single test. Left in place, they would shift the
    // counts, indexes and automatic names the next test expects.
    clearOwnLayouts();
}

void TestLayoutSwitcher::cleanupTestCase()
{
    Sheet::setRenderHookForTesting({});
}

// Only the book is cleared, because the own layouts in these tests are all saved from book
// projects.
void TestLayoutSwitcher::clearOwnLayouts()
{
    ThemePackManager *manager = ThemePackManager::instance();
    for (Project *design : manager->layoutThemePack()->projectsForProduct(switcherProduct(kBook))) {
        // A design whose sheets have all been removed can still be there; it has nothing to hand
        // to the manager.
        if (!design->sheets().isEmpty())
            manager->removeLayoutSheets(design->sheets());
    }
}

// Saves layouts with 1, 2, ... image boxes and returns the sheets the layout pack now holds, in
// the order of saving. For a count of 3 the pages have 1, 2 and 3 boxes. The project argument
// plays no part, so callers may pass null.
QList<Sheet *> TestLayoutSwitcher::saveOwnLayouts(Project *project, int count)
{
    QList<Sheet *> saved;
    for (int i = 0; i < count; ++i) {
        // Each round uses a project of its own that is gone at the end of the round. The returned
        // sheets remain valid because they belong to the layout pack.
        std::unique_ptr<Project> source = targetProject(kBook);
        fillBoxes(source.get(), source->currentSheet(), boxes(i + 1), source->currentSheet()->cropBox());
        saved.append(
            ThemePackManager::instance()->addLayoutSheet(ThemePack::SheetElement, source->currentSheet()));
    }
    Q_UNUSED(project);
    return saved;
}

// ---- visibility and state

void TestLayoutSwitcher::visibility_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("filterRow");
    QTest::addColumn<bool>("ownParts");

    // The last two columns are independent of each other: automatic layout hides filter and own
    // parts together, while prints and strips lose the filter but can still save layouts.
    QTest::newRow("book") << kBook << false << true << true;
    QTest::newRow("book, automatic layout") << kBook << true << false << false;
    QTest::newRow("photo print") << kPrint << false << false << true;
    QTest::newRow("photo strip") << kStrip << false << false << true;
    QTest::newRow("photo print, automatic layout") << kPrint << true << false << false;
}

void TestLayoutSwitcher::visibility()
{
    QFETCH(QString, productId);
    QFETCH(bool, automatic);
    QFETCH(bool, filterRow);
    QFETCH(bool, ownParts);

    std::unique_ptr<Project> project = targetProject(productId, automatic);
    QVERIFY(project);
    SwitcherPopover shown(project.get(), kSheetRole);
    // Visibility counts only in an exposed window; before that each of the checks below would see
    // false.
    QVERIFY(shown.settled());
    LayoutSwitcher *switcher = shown.switcher;
    QCOMPARE(switcher->builtInTab()->isVisible(), true);
    QCOMPARE(switcher->builtInGrid()->isVisible(), true);
    QCOMPARE(switcher->filterToggle()->isVisible(), filterRow);
    QCOMPARE(switcher->ownTab()->isVisible(), ownParts);
    QCOMPARE(switcher->saveButton()->isVisible(), ownParts);
    // The filter starts at All, also where its row is hidden, so nothing can be filtered out
    // without the user seeing why.
    QCOMPARE(switcher->filterToggle()->currentIndex(), 0);
    QCOMPARE(switcher->builtInGrid()->photoCountFilter(), 0);
    QCOMPARE(switcher->ownGrid()->photoCountFilter(), 0);
}

void TestLayoutSwitcher::startState()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    // The grids build nothing on their own: the switcher's first filter fills them.
    {
        // The second argument chooses the list: 0 for the built-in layouts, 1 for the own ones.
        LayoutSwitcherGrid grid(project.get(), 0, kSheetRole);
        QCOMPARE(grid.numberOfItems(), 0);
        QCOMPARE(grid.grid()->containers().size(), 0);
        // Setting the filter builds the list even for 0, the value of All. Without this call a
        // grid stays empty.
        grid.setPhotoCountFilter(0);
        // Nine, not eleven: the two left-page layouts of the same design do not belong to this
        // role.
        QCOMPARE(grid.numberOfItems(), bookDoublePages().size());
    }

    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcher *switcher = shown.switcher;
    QVERIFY(switcher->builtInTab()->isChecked());
    QVERIFY(!switcher->ownTab()->isChecked());
    // Page 0 of the stack is the built-in grid and page 1 the own one; the tabs have to agree with
    // it at all times.
    QCOMPARE(switcher->stack()->currentIndex(), 0);
    QCOMPARE(switcher->stack()->currentWidget(), switcher->builtInGrid());
    QCOMPARE(switcher->builtInTab()->objectName(), QStringLiteral("switchButton"));
    QCOMPARE(switcher->ownTab()->objectName(), QStringLiteral("switchButton"));
    QCOMPARE(switcher->filterToggle()->objectName(), QStringLiteral("filterButton"));

    const QList<FlatImageButton *> buttons = switcher->filterToggle()->buttons();
    QStringList texts;
    QStringList names;
    for (const FlatImageButton *button : buttons) {
        texts << button->text();
        names << button->objectName();
        QVERIFY(button->isCheckable());
    }
    // The position of a button is also the filter value, so "6+" at index 6 stands for six or more
    // and "All" at 0 for no filter.
    QCOMPARE(texts, (QStringList{"All", "1", "2", "3", "4", "5", "6+"}));
    // First and last button have names of their own while the five between share one.
    QCOMPARE(names, (QStringList{"filterButtonFirst", "filterButton", "filterButton", "filterButton",
                                 "filterButton", "filterButton", "filterButtonLast"}));
    QVERIFY(buttons.first()->isChecked());

    // Outside 0 ... 6 nothing changes and nothing is reported.
    QSignalSpy selected(switcher->filterToggle(), &FilterButtonToggle::filterSelected);
    // 7 and -1 are the nearest values outside the range on either side.
    switcher->filterToggle()->setCurrentIndex(7);
    switcher->filterToggle()->setCurrentIndex(-1);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(switcher->filterToggle()->currentIndex(), 0);

    // The tabs switch the stack.
    QTest::mouseClick(switcher->ownTab(), Qt::LeftButton);
    // Both tabs are checked after each click, since exactly one of them may be on.
    QVERIFY(switcher->ownTab()->isChecked());
    QVERIFY(!switcher->builtInTab()->isChecked());
    QCOMPARE(switcher->stack()->currentIndex(), 1);
    QTest::mouseClick(switcher->builtInTab(), Qt::LeftButton);
    QVERIFY(switcher->builtInTab()->isChecked());
    QVERIFY(!switcher->ownTab()->isChecked());
    QCOMPARE(switcher->stack()->currentIndex(), 0);
}

void TestLayoutSwitcher::textsFollowTheTranslation()
{
    PairTranslator translator;
    translator.map("FilterButtonToggle", "All");
    translator.map("LayoutSwitcher", "Save as Layout");
    // Registered for every context: if a tab label went through translation anywhere, it would
    // come out changed and the comparison at the end would fail.
    translator.mapInEveryContext("Layout wählen");
    translator.mapInEveryContext("Eigene Layouts");
    QCoreApplication::installTranslator(&translator);
    std::unique_ptr<Project> project = targetProject(kBook);
    auto *switcher = new LayoutSwitcher(project.get(), kSheetRole);
    // Removed before the checks. The texts were fetched while the switcher was constructed, so
    // they keep their markers.
    QCoreApplication::removeTranslator(&translator);
    // No pop-over takes this switcher over, so the test has to own it.
    std::unique_ptr<LayoutSwitcher> owner(switcher);

    QCOMPARE(switcher->filterToggle()->buttons().first()->text(),
             PairTranslator::marker(QStringLiteral("FilterButtonToggle"), QStringLiteral("All")));
    QCOMPARE(switcher->saveButton()->text(),
             PairTranslator::marker(QStringLiteral("LayoutSwitcher"), QStringLiteral("Save as Layout")));
    // The tab labels stand as they are in every language.
    QCOMPARE(switcher->builtInTab()->text(), QStringLiteral("Layout wählen"));
    QCOMPARE(switcher->ownTab()->text(), QStringLiteral("Eigene Layouts"));
}

void TestLayoutSwitcher::reopenedPopoverKeepsItsState()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcher *switcher = shown.switcher;
    QTest::mouseClick(switcher->ownTab(), Qt::LeftButton);
    // Button 3 sets filter 3. Tab and filter are both moved away from their start values;
    // otherwise a reset on reopening would go unnoticed.
    QTest::mouseClick(switcher->filterToggle()->buttons().at(3), Qt::LeftButton);
    const QList<Sheet *> before = listed(switcher->builtInGrid());
    shown.popover->close();
    QVERIFY(!shown.popover->isVisible());
    renderCount = 0;

    shown.popover->show();
    QVERIFY(shown.settled());
    // Closing only hides the pop-over. Its content is the same object afterwards, which is why
    // tab, filter and list survive.
    QCOMPARE(shown.popover->content(), switcher);
    QVERIFY(switcher->ownTab()->isChecked());
    QCOMPARE(switcher->stack()->currentIndex(), 1);
    QCOMPARE(switcher->filterToggle()->currentIndex(), 3);
    QCOMPARE(listed(switcher->builtInGrid()), before);

    // A switcher of another role is a switcher of its own.
    LayoutSwitcher other(project.get(), ThemePack::LeftPageElement);
    QVERIFY(other.builtInTab()->isChecked());
    QCOMPARE(other.filterToggle()->currentIndex(), 0);
    // The two left-page layouts, at the positions where masterDesigns() appended them. No double
    // page is among them.
    QCOMPARE(templateIndexes(other.builtInGrid(), kBook), (QList<int>{9, 10}));
}

// ---- filter and lists

void TestLayoutSwitcher::filter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("expected");

    // Zero sets no limit, so all nine double pages are listed in template order.
    QTest::newRow("All") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("1") << 1 << QList<int>{0};
    // A group of two image boxes counts as two.
    QTest::newRow("2") << 2 << QList<int>{1, 8};
    QTest::newRow("3") << 3 << QList<int>{2};
    // Stickers are no image boxes.
    QTest::newRow("5: exactly five") << 5 << QList<int>{4, 5};
    // Six and more, grouped boxes included.
    QTest::newRow("6+") << 6 << QList<int>{6, 7};
}

void TestLayoutSwitcher::filter()
{
    QFETCH(int, filter);
    QFETCH(QList<int>, expected);

    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    // The index of the button and the filter value are the same number, so one column serves for
    // the click and for the checks.
    QTest::mouseClick(shown.switcher->filterToggle()->buttons().at(filter), Qt::LeftButton);
    QCOMPARE(shown.switcher->filterToggle()->currentIndex(), filter);
    // The filter goes to both grids at once, also to the one that is not on screen, so changing
    // the tab needs no new filtering.
    QCOMPARE(shown.switcher->builtInGrid()->photoCountFilter(), filter);
    QCOMPARE(shown.switcher->ownGrid()->photoCountFilter(), filter);
    QCOMPARE(templateIndexes(shown.switcher->builtInGrid(), kBook), expected);
    // As many tiles as listed sheets: list and display must not drift apart, because a tile's
    // index is used to find its sheet.
    QCOMPARE(shown.switcher->builtInGrid()->grid()->containers().size(), expected.size());
}

void TestLayoutSwitcher::clickingTheCheckedFilterRebuildsBothLists()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    // Without saved layouts the own grid would have no tile whose replacement could be observed.
    saveOwnLayouts(project.get(), 2);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcher *switcher = shown.switcher;
    // Tracked pointers, so that the deletion of the old tiles can be seen without touching them.
    QPointer<GridDelegateItem> builtInTile = switcher->builtInGrid()->grid()->itemAt(0);
    QPointer<GridDelegateItem> ownTile = switcher->ownGrid()->grid()->itemAt(0);
    QVERIFY(builtInTile && ownTile);

    // Created after the switcher has applied its first filter, so only the click below is counted.
    QSignalSpy selected(switcher->filterToggle(), &FilterButtonToggle::filterSelected);
    // The button for All is already on. The click must neither switch it off nor be swallowed: the
    // signal is sent once, with 0.
    QTest::mouseClick(switcher->filterToggle()->buttons().at(0), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toInt(), 0);
    QVERIFY(switcher->filterToggle()->buttons().at(0)->isChecked());
    // New tiles in both grids; the old ones go from the event loop.
    QTRY_VERIFY(!builtInTile && !ownTile);
    QCOMPARE(switcher->builtInGrid()->grid()->containers().size(), bookDoublePages().size());
    QCOMPARE(switcher->ownGrid()->grid()->containers().size(), 2);
}

void TestLayoutSwitcher::builtInListAndFirstSelection()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *grid = shown.switcher->builtInGrid();
    QCOMPARE(templateIndexes(grid, kBook), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The page has no applied layout yet, so the first tile is selected.
    QCOMPARE(grid->grid()->selectedIndexes(), QList<int>{0});
    QVERIFY(grid->view()->isVisible());
    QVERIFY(!grid->emptyLabel()->isVisible());
    // Captions only for photo prints and strips (and own layouts).
    QVERIFY(!grid->grid()->showsCaptions());
    QVERIFY(shown.switcher->ownGrid()->grid()->showsCaptions());
    QCOMPARE(grid->grid()->columnsAtZoom1(), 2);
    QCOMPARE(grid->grid()->columnsAtZoom2(), 2);
    QCOMPARE(grid->grid()->tileSize(), 30);
    QCOMPARE(grid->grid()->selectionMode(), 1);

    // The same grid class decides by product: for photo prints the built-in layouts carry captions
    // as well.
    std::unique_ptr<Project> print = targetProject(kPrint);
    LayoutSwitcher printSwitcher(print.get(), kSheetRole);
    QVERIFY(printSwitcher.builtInGrid()->grid()->showsCaptions());
}

void TestLayoutSwitcher::automaticLayoutList()
{
    // A page with two image boxes and two texts: only the layout of that content is offered, the
    // filter is not used.
    std::unique_ptr<Project> project = targetProject(kBook, true);
    Sheet *current = project->currentSheet();
    fillBoxes(project.get(), current, boxes(2, 2), current->cropBox());
    Sheet *applied = templateSheet(kBook, 1);
    // The page must count as having this layout applied without an undo step for it.
    project->suspendUndo();
    current->setThemepackSheetId(kSheetRole, applied->sheetId());
    project->resumeUndo();

    LayoutSwitcherGrid grid(project.get(), 0, kSheetRole);
    // Layout 1 has two image boxes. Were the filter 3 in use, it would be dropped and the list
    // would be empty.
    grid.setPhotoCountFilter(3);
    QCOMPARE(listed(&grid), QList<Sheet *>{applied});
    // Starts at a value that is no index, so the check shows that the call wrote the position
    // itself.
    int selected = -2;
    grid.layoutSheets(&selected);
    QCOMPARE(selected, 0);
    QCOMPARE(grid.grid()->selectedIndexes(), QList<int>{0});
}

void TestLayoutSwitcher::noLayoutsShowTheEmptyText_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("withApplier");

    QTest::newRow("no design for the product") << kPoster << false << false << true;
    QTest::newRow("no design, automatic layout") << kPoster << true << false << true;
    // Here the product has a design, but the lookup of the master project is made to return null.
    QTest::newRow("no applier, automatic layout") << kBook << true << false << false;
    QTest::newRow("empty own layouts") << kBook << false << true << true;
}

void TestLayoutSwitcher::noLayoutsShowTheEmptyText()
{
    QFETCH(QString, productId);
    QFETCH(bool, automatic);
    QFETCH(bool, own);
    QFETCH(bool, withApplier);

    // Set before the switcher is created, because its first filter already fills the lists during
    // construction.
    if (!withApplier)
        ThemePackManager::setMasterProjectLookupForTesting([](const Product *) { return nullptr; });
    std::unique_ptr<Project> project = targetProject(productId, automatic);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *grid = own ? shown.switcher->ownGrid() : shown.switcher->builtInGrid();
    // The label can only be visible when its page of the stack is the current one.
    if (own)
        QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    QCOMPARE(grid->numberOfItems(), 0);
    // View and label take turns: with nothing to list, the text stands in place of the empty view.
    QVERIFY(!grid->view()->isVisible());
    QVERIFY(grid->emptyLabel()->isVisible());
    QCOMPARE(grid->emptyLabel()->text(), QStringLiteral("No Themepacks available"));
}

// ---- applying

void TestLayoutSwitcher::apply_data()
{
    QTest::addColumn<BoxCounts>("side");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("questions");
    // The numbers the questions must name. Texts and images count the surplus: 3 texts on a layout
    // with 2 lose 1, and 4 images on one with 3 lose 1. Lines count in full: 2 on the page are 2
    // lost, although the layout has a line itself.
    QTest::addColumn<QList<int>>("lost");

    // Layout 1: two images, two texts; 2: three images and a line; 0: one image.
    QTest::newRow("3 texts on a 2-text layout")
        << boxes(2, 3) << 1 << QStringList{"Text will be lost"} << QList<int>{1};
    QTest::newRow("2 lines, the layout has a line")
        << boxes(3, 0, 2) << 2 << QStringList{"Lines will be lost"} << QList<int>{2};
    QTest::newRow("4 boxes on a 3-box layout")
        << boxes(4) << 2 << QStringList{"Images will be lost"} << QList<int>{1};
    QTest::newRow("all three, in order")
        << boxes(3, 1, 1) << 0
        << QStringList{"Text will be lost", "Lines will be lost", "Images will be lost"}
        << QList<int>{1, 1, 2};
    // One image on a layout with two images and two texts: all content finds a place, so no
    // question may come up.
    QTest::newRow("nothing lost") << boxes(1) << 1 << QStringList{} << QList<int>{};
}

void TestLayoutSwitcher::apply()
{
    QFETCH(BoxCounts, side);
    QFETCH(int, layout);
    QFETCH(QStringList, questions);
    QFETCH(QList<int>, lost);

    // Goes in step with the titles below; the position of a title in that list gives the word for
    // the message.
    const QStringList kinds{"textboxes", "lineboxes", "imageboxes"};
    const QStringList titles{"Text will be lost", "Lines will be lost", "Images will be lost"};
    // Yes to every question, then No at each of them in turn.
    for (int no = -1; no < questions.size(); ++no) {
        // Each pass starts from a fresh project. Three questions make four passes, with no at -1,
        // 0, 1 and 2.
        std::unique_ptr<Project> project = targetProject(kBook);
        Sheet *current = project->currentSheet();
        fillBoxes(project.get(), current, side, current->cropBox());
        // The complete content of the sheet as XML. After a No it has to be the same byte for
        // byte.
        const QByteArray before = current->toXmlData(Storable::File);
        // Also the index of the step that will be added, which is why the text of the new step is
        // read at this position below.
        const int steps = project->undoStack()->count();
        SwitcherPopover shown(project.get(), kSheetRole);
        QVERIFY(shown.settled());

        // Has to exist before the click, since the dialogs are modal and the click does not return
        // until they are answered.
        DialogResponder responder;
        // Queues answers up to and including the first No. With no at 1 these are Yes and No; a
        // third question would then meet no answer and be counted as unexpected.
        for (int i = 0; i < questions.size() && (no < 0 || i <= no); ++i)
            responder.answer(DialogAnswer::button(i == no ? QMessageBox::No : QMessageBox::Yes));
        QVERIFY(clickTile(shown.switcher->builtInGrid(), layout));

        // Zero here and zero on the next line belong together: no question beyond the expected
        // ones, and no expected one left out.
        QCOMPARE(responder.unexpectedCount(), 0);
        QCOMPARE(responder.pendingAnswers(), 0);
        const int asked = no < 0 ? int(questions.size()) : no + 1;
        QCOMPARE(responder.records().size(), asked);
        for (int i = 0; i < asked; ++i) {
            const DialogRecord &record = responder.records().at(i);
            QCOMPARE(record.title, questions.at(i));
            // Not every row starts with the text question, so the word is found through the title
            // and not through the loop index.
            const QString kind = kinds.at(titles.indexOf(questions.at(i)));
            QCOMPARE(record.text, QStringLiteral("With changing the themepack, %1 %2 will be lost. Proceed?")
                                      .arg(lost.at(i))
                                      .arg(kind));
            QCOMPARE(record.defaultButton, QStringLiteral("Yes"));
        }
        // The pop-over closes whatever the answers.
        QVERIFY(!shown.popover->isVisible());
        if (no >= 0) {
            // All questions are asked before the first change. Even a No to the last one leaves
            // neither a changed page nor an empty undo step.
            QCOMPARE(current->toXmlData(Storable::File), before);
            QCOMPARE(project->undoStack()->count(), steps);
            continue;
        }
        // However many kinds of content are lost, the whole change is one step.
        QCOMPARE(project->undoStack()->count(), steps + 1);
        QCOMPARE(project->undoStack()->text(steps), QStringLiteral("themepack changed"));
        QCOMPARE(current->themepackSheetId(kSheetRole), templateSheet(kBook, layout)->sheetId());
        // The side's lines are gone; the layout's own come with it.
        QCOMPARE(current->itemsOnSide(kSheetRole, QStringLiteral("LineItem")).size(),
                 templateSheet(kBook, layout)->itemsOfClass(QStringLiteral("LineItem")).size());
        // The page had no layout before, so one undo has to take the applied id away again.
        project->undoStack()->undo();
        QCOMPARE(current->themepackSheetId(kSheetRole), QString());
    }
}

void TestLayoutSwitcher::sameLayoutWithAutomaticLayout()
{
    // The same click in both modes: automatic layout skips a layout that is already applied,
    // ordinary mode applies it once more and records a step.
    for (const bool automatic : {true, false}) {
        std::unique_ptr<Project> project = targetProject(kBook, automatic);
        Sheet *current = project->currentSheet();
        fillBoxes(project.get(), current, boxes(1), current->cropBox());
        Sheet *layout = templateSheet(kBook, 0);
        project->suspendUndo();
        // Marks layout 0 as applied without really applying it, so that the click below meets the
        // same id.
        current->setThemepackSheetId(kSheetRole, layout->sheetId());
        project->resumeUndo();
        const int steps = project->undoStack()->count();
        SwitcherPopover shown(project.get(), kSheetRole);
        QVERIFY(shown.settled());
        LayoutSwitcherGrid *grid = shown.switcher->builtInGrid();
        // With automatic layout the list holds only a choice of the layouts, so the position is
        // looked up and not assumed to be 0.
        const int index = int(listed(grid).indexOf(layout));
        QVERIFY(index >= 0);

        LogCapture log;
        DialogResponder responder;
        QVERIFY(clickTile(grid, index));
        QCOMPARE(log.contains(QStringLiteral("same layout. Skip applying")), automatic);
        QCOMPARE(responder.records().size(), 0);
        QCOMPARE(project->undoStack()->count(), automatic ? steps : steps + 1);
        // Closing does not depend on whether anything was applied.
        QVERIFY(!shown.popover->isVisible());
    }
}

void TestLayoutSwitcher::applyWithoutApplier()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    Sheet *current = project->currentSheet();
    fillBoxes(project.get(), current, boxes(1), current->cropBox());
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    // Taken away only now: the switcher is already filled, so there is a tile to click, but
    // applying no longer finds the master project.
    ThemePackManager::setMasterProjectLookupForTesting([](const Product *) { return nullptr; });
    const QByteArray before = current->toXmlData(Storable::File);
    const int steps = project->undoStack()->count();

    LogCapture log;
    // Layout 3 has four image boxes and the page one, so no loss question can come before the
    // failure.
    QVERIFY(clickTile(shown.switcher->builtInGrid(), 3));
    QVERIFY(log.contains(QStringLiteral("Creating sheet Applier for product failed Sheet::applyLayout")));
    // The step was opened and closed all the same, with nothing in it.
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QCOMPARE(project->undoStack()->text(steps), QStringLiteral("themepack changed"));
    QCOMPARE(project->undoStack()->command(steps)->childCount(), 0);
    QCOMPARE(current->toXmlData(Storable::File), before);
    QCOMPARE(current->themepackSheetId(kSheetRole), QString());
    QVERIFY(!shown.popover->isVisible());
}

void TestLayoutSwitcher::applyPassesTheFlags_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("own");

    // Two independent flags in four combinations, so a mix-up of the two arguments shows in at
    // least one row.
    QTest::newRow("built-in") << false << false;
    QTest::newRow("own") << false << true;
    QTest::newRow("built-in, automatic layout") << true << false;
    QTest::newRow("own, automatic layout") << true << true;
}

void TestLayoutSwitcher::applyPassesTheFlags()
{
    QFETCH(bool, automatic);
    QFETCH(bool, own);

    // Styles are kept with automatic layout; an own layout brings its colours.
    std::unique_ptr<Project> project = targetProject(kBook, automatic);
    // The list type given here, and not the origin of the sheet, decides the colour flag.
    LayoutSwitcherGrid grid(project.get(), own ? 1 : 0, kSheetRole);
    appliedFlags.clear();
    ThemePackSheetApplier::setFactoryForTesting([](Project *templateProject, Project *target) {
        return new RecordingApplier(templateProject, target);
    });
    // A built-in sheet in all rows, also for the own grid, so sheet and role stay the same while
    // the flags change.
    Sheet *layout = templateSheet(kBook, 3);
    grid.applyLayout(layout);
    // The recorder is no longer needed after the call; for a test that ends earlier, cleanup()
    // does the same.
    ThemePackSheetApplier::setFactoryForTesting({});
    // One application per call: applied twice, the later record would hide the first.
    QCOMPARE(appliedFlags.size(), 1);
    QCOMPARE(appliedFlags.first().templateSheet, layout);
    QCOMPARE(appliedFlags.first().role, kSheetRole);
    QCOMPARE(appliedFlags.first().keepItemStyles, automatic);
    QCOMPARE(appliedFlags.first().useTemplateColors, own);
    QCOMPARE(project->undoStack()->text(project->undoStack()->count() - 1),
             QStringLiteral("themepack changed"));
}

// ---- own layouts

void TestLayoutSwitcher::save_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("action");

    // The cast is needed because the column was declared as int and test data is checked for the
    // exact type.
    QTest::newRow("double page") << int(ThemePack::SheetElement)
                                 << QStringLiteral("CreateNewDoublePageLayout");
    QTest::newRow("left page") << int(ThemePack::LeftPageElement)
                               << QStringLiteral("CreateNewSinglePageLayout");
}

void TestLayoutSwitcher::save()
{
    QFETCH(int, role);
    QFETCH(QString, action);

    // Enough double-page layouts that the new one lies below the visible rows.
    saveOwnLayouts(nullptr, 13);
    std::unique_ptr<Project> project = targetProject(kBook);
    if (role != kSheetRole) {
        // An end leaf: the book's first left page.
        Sheet *leaf = nullptr;
        // Looks for the sheet by the layout roles it accepts, since the current sheet is a double
        // page and has no left-page layout of its own.
        for (Sheet *sheet : project->sheets()) {
            if (sheet->layoutElementTypes().contains(role)) {
                leaf = sheet;
                break;
            }
        }
        QVERIFY(leaf);
        project->setCurrentSheet(leaf);
    }
    // The boxes go into the area of the role, so a left-page layout gets them on its own side.
    fillBoxes(project.get(), project->currentSheet(), boxes(2), sideArea(project->currentSheet(), role));
    SwitcherPopover shown(project.get(), role);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    // Read from the grid and not taken as 13, because the own list depends on the role and those
    // 13 are double pages.
    const int before = own->numberOfItems();

    QSignalSpy added(ThemePackManager::instance(), &ThemePackManager::layoutSheetAdded);
    QTest::mouseClick(shown.switcher->saveButton(), Qt::LeftButton);
    QCOMPARE(added.count(), 1);
    // Exactly one event, with the action for the role and the value -1. The comparison of the
    // whole list also excludes an event for the other role.
    QCOMPARE(mEvents, (QList<std::pair<QString, int>>{{action, -1}}));
    QVERIFY(shown.switcher->ownTab()->isChecked());
    QCOMPARE(shown.switcher->stack()->currentWidget(), own);
    // The new sheet comes from the manager's signal; it is the object the grid lists, not the page
    // that was saved.
    auto *sheet = added.first().first().value<Sheet *>();
    QCOMPARE(own->numberOfItems(), before + 1);
    const int index = int(listed(own).indexOf(sheet));
    QVERIFY(index >= 0);
    // The new layout is the only one selected, so a rename or delete right after saving would work
    // on it.
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{index});
    QCOMPARE(own->captionForIndex(index), sheet->layoutName());
    // Scrolled to.
    QCoreApplication::processEvents();
    // The tile's rectangle is carried from the scene into viewport coordinates. Overlapping with
    // the visible area is enough; the tile need not be completely in view.
    const QRect visible = own->view()->viewport()->rect();
    const QRect tile =
        own->view()
            ->mapFromScene(own->grid()->itemAt(index)->mapToScene(own->grid()->itemAt(index)->rect()))
            .boundingRect();
    QVERIFY2(visible.intersects(tile), qPrintable(QStringLiteral("tile %1 not in view").arg(index)));
    // Only the double-page list is sure to be longer than the view, with 14 tiles after saving.
    // With the few left-page layouts the scroll bar may stay at 0.
    if (role == kSheetRole)
        QVERIFY(own->view()->verticalScrollBar()->value() > 0);
}

void TestLayoutSwitcher::saveShowsTheOwnGridWithoutCurrentSheet()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    // Without a current sheet there is nothing to save, but the button can still be pressed.
    project->setCurrentSheet(nullptr);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    QSignalSpy added(ThemePackManager::instance(), &ThemePackManager::layoutSheetAdded);
    QTest::mouseClick(shown.switcher->saveButton(), Qt::LeftButton);
    QCOMPARE(added.count(), 0);
    QVERIFY(mEvents.isEmpty());
    // The switch to the own tab does not depend on success: the user still sees the list, here
    // with its empty text.
    QVERIFY(shown.switcher->ownTab()->isChecked());
    QVERIFY(!shown.switcher->builtInTab()->isChecked());
    QCOMPARE(shown.switcher->stack()->currentIndex(), 1);
    QVERIFY(shown.switcher->ownGrid()->emptyLabel()->isVisible());
}

void TestLayoutSwitcher::saveKeepsSelectionWhenFilteredOut()
{
    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 3);
    std::unique_ptr<Project> project = targetProject(kBook);
    fillBoxes(project.get(), project->currentSheet(), boxes(2), project->currentSheet()->cropBox());
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    // The filter 1 keeps only the first saved layout; the new one has two image boxes.
    QTest::mouseClick(shown.switcher->filterToggle()->buttons().at(1), Qt::LeftButton);
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    // The three saved layouts have 1, 2 and 3 image boxes, so filter 1 leaves the first.
    QCOMPARE(listed(own), QList<Sheet *>{saved.first()});
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{0});

    QSignalSpy added(ThemePackManager::instance(), &ThemePackManager::layoutSheetAdded);
    QTest::mouseClick(shown.switcher->saveButton(), Qt::LeftButton);
    // The manager did save the layout. The grid leaves it out because of the filter and keeps its
    // list and selection.
    QCOMPARE(added.count(), 1);
    QCOMPARE(listed(own), QList<Sheet *>{saved.first()});
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{0});
    // Returned by the slot itself as well.
    QVERIFY(!own->onLayoutSheetAdded(added.first().first().value<Sheet *>()));
}

void TestLayoutSwitcher::rename_data()
{
    QTest::addColumn<DialogAnswer>("answer");
    // False for each answer that must leave the name alone: an empty text, the unchanged name and
    // a cancelled dialog. None of them may send the renamed signal either.
    QTest::addColumn<bool>("renamed");

    QTest::newRow("new name") << DialogAnswer::typeText(QStringLiteral("Summer")) << true;
    QTest::newRow("empty") << DialogAnswer::typeText(QString()) << false;
    QTest::newRow("same name") << DialogAnswer::typeText(QStringLiteral("Layout 1")) << false;
    QTest::newRow("cancelled") << DialogAnswer::cancel() << false;
    // There is no upper limit to the length; the name arrives in full.
    QTest::newRow("10 000 characters") << DialogAnswer::typeText(QString(10000, QLatin1Char('x'))) << true;
}

void TestLayoutSwitcher::rename()
{
    QFETCH(DialogAnswer, answer);
    QFETCH(bool, renamed);

    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 3);
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    // Rename works on the selected tile, so the selection is set first and must be the same
    // afterwards.
    own->grid()->selectIndexes({1});
    const QString old = saved.at(1)->layoutName();
    // The second saved layout gets this name automatically. The "same name" row types exactly
    // that, so the value is checked here.
    QCOMPARE(old, QStringLiteral("Layout 1"));

    QSignalSpy spy(ThemePackManager::instance(), &ThemePackManager::layoutSheetRenamed);
    DialogResponder responder;
    // Answers are used in the order they were queued: the menu opens first, and its entry then
    // opens the input dialog.
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Rename")));
    responder.answer(answer);
    const QPoint point = tilePoint(own, 1);
    // The menu is requested with an event of its own at the tile's position. Sending it is
    // synchronous, so menu and dialog are both finished when the call returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, own->view()->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(own->view()->viewport(), &event);
    QCoreApplication::processEvents();

    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), 2);
    QCOMPARE(responder.records().at(0).buttons, (QStringList{"Rename", "Delete"}));
    const DialogRecord &dialog = responder.records().at(1);
    QCOMPARE(dialog.kind, QStringLiteral("QInputDialog"));
    QCOMPARE(dialog.title, QStringLiteral("Rename \"Layout 1\""));
    QCOMPARE(dialog.text, QStringLiteral("New name for Layout:"));
    QCOMPARE(dialog.informativeText, old);
    QCOMPARE(spy.count(), renamed ? 1 : 0);
    // The accepted text becomes the name unchanged; in all other rows the old name remains.
    QCOMPARE(saved.at(1)->layoutName(), renamed ? answer.text : old);
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{1});
    // Renaming must not re-sort the list: the sheet keeps its index.
    QCOMPARE(listed(own).value(1), saved.at(1));
}

void TestLayoutSwitcher::renameNeedsOneSelectedTile()
{
    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 2);
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    DialogResponder responder;
    // None selected and two selected are the cases next to the one that is allowed. In both the
    // call has to return without opening a dialog.
    for (const QList<int> &selection : {QList<int>{}, QList<int>{0, 1}}) {
        // The selection left by an earlier step is cleared first, as the empty case selects
        // nothing itself.
        own->grid()->scene()->clearSelection();
        if (!selection.isEmpty())
            own->grid()->selectIndexes(selection);
        QCOMPARE(own->grid()->selectedIndexes(), selection);
        own->onRenameLayout();
    }
    QCOMPARE(responder.records().size(), 0);
    // A name with line breaks is handed on as it was typed.
    own->grid()->selectIndexes({0});
    // Queued only now. A dialog opened by the two calls above would have used it up, or met none
    // and been recorded.
    responder.answer(DialogAnswer::typeText(QStringLiteral("two\nlines")));
    own->onRenameLayout();
    QCOMPARE(responder.records().size(), 1);
    QVERIFY(saved.first()->layoutName() != QStringLiteral("Layout"));
}

void TestLayoutSwitcher::deleteByKeyAndMenu_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("yes");

    QTest::newRow("Delete key, Yes") << true << true;
    QTest::newRow("Delete key, No") << true << false;
    QTest::newRow("menu, Yes") << false << true;
    QTest::newRow("menu, No") << false << false;
}

void TestLayoutSwitcher::deleteByKeyAndMenu()
{
    QFETCH(bool, byKey);
    QFETCH(bool, yes);

    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 3);
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    // The middle one of three, so that after the deletion there is a neighbour on either side and
    // the new selection means something.
    own->grid()->selectIndexes({1});

    QSignalSpy removed(ThemePackManager::instance(), &ThemePackManager::layoutSheetsRemoved);
    DialogResponder responder;
    // The menu has to be answered before the question, so its answer goes first. The key leads to
    // the question directly.
    if (!byKey)
        responder.answer(DialogAnswer::menuAction(QStringLiteral("Delete")));
    responder.answer(DialogAnswer::button(yes ? QMessageBox::Yes : QMessageBox::No));
    if (byKey) {
        own->view()->setFocus();
        QTest::keyClick(own->view(), Qt::Key_Delete);
    } else {
        const QPoint point = tilePoint(own, 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, own->view()->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(own->view()->viewport(), &event);
    }
    QCoreApplication::processEvents();

    QCOMPARE(responder.unexpectedCount(), 0);
    // On the way through the menu the first record is the menu itself; the question is the last
    // one on both ways.
    const DialogRecord question = responder.lastRecord();
    QCOMPARE(question.title, QStringLiteral("Warning"));
    QCOMPARE(question.text, QStringLiteral("Do you really want to delete the layouts?"));
    QCOMPARE(question.defaultButton, QStringLiteral("Yes"));
    QCOMPARE(removed.count(), yes ? 1 : 0);
    // After a No the three layouts are still there, and the manager was not asked to remove any.
    if (!yes) {
        QCOMPARE(own->numberOfItems(), 3);
        return;
    }
    QCOMPARE(own->numberOfItems(), 2);
    // The middle sheet is gone and the order of the others is unchanged.
    QCOMPARE(listed(own), (QList<Sheet *>{saved.at(0), saved.at(2)}));
    // The tile that took the deleted one's index is selected.
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{1});
}

void TestLayoutSwitcher::deleteThroughBadgeKeepsOtherSelection()
{
    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 3);
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    // Another tile than the one whose badge is pressed, to show that the badge deletes its own
    // tile and not the selection.
    own->grid()->selectIndexes({2});

    const int steps = project->undoStack()->count();
    auto *tile = qobject_cast<LayoutSwitcherGridItem *>(own->grid()->itemAt(0));
    QVERIFY(tile);
    QVERIFY(tile->acceptHoverEvents());
    // The badge does not exist until the pointer is over the tile, hence the move first and the
    // wait for the button after it.
    QTest::mouseMove(own->view()->viewport(), tilePoint(own, 0));
    QTRY_VERIFY(tile->deleteButton());
    // The area of the badge in the tile's coordinates, as tilePoint() expects for its third
    // argument.
    const QRectF badge = tile->deleteButton()->mapRectToParent(tile->deleteButton()->boundingRect());
    QSignalSpy removed(ThemePackManager::instance(), &ThemePackManager::layoutSheetsRemoved);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    QTest::mouseClick(own->view()->viewport(), Qt::LeftButton, {}, tilePoint(own, 0, badge.center()));
    QCoreApplication::processEvents();

    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(removed.count(), 1);
    // Only the sheet of the hovered tile was handed over, although another tile was selected.
    QCOMPARE(removed.first().first().value<SheetList>(), SheetList{saved.first()});
    QCOMPARE(listed(own), (QList<Sheet *>{saved.at(1), saved.at(2)}));
    // The selected layout was at index 2 and moved up to 1 when tile 0 went, so the selection
    // follows the sheet and not the number.
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{1});
    // The press on the badge applied nothing.
    QCOMPARE(project->currentSheet()->themepackSheetId(kSheetRole), QString());
    QCOMPARE(project->undoStack()->count(), steps);

    // The badge goes with the pointer (the question closed the pop-over).
    shown.popover->show();
    QVERIFY(shown.settled());
    auto *other = qobject_cast<LayoutSwitcherGridItem *>(own->grid()->itemAt(0));
    QVERIFY(other);
    // The pointer first goes to the lower left corner, away from the first tile, so that the next
    // move really enters it.
    QTest::mouseMove(own->view()->viewport(), QPoint(1, own->view()->viewport()->height() - 2));
    QTest::mouseMove(own->view()->viewport(), tilePoint(own, 0));
    QTRY_VERIFY(other->deleteButton());
    QTest::mouseMove(own->view()->viewport(), QPoint(1, own->view()->viewport()->height() - 2));
    QTRY_VERIFY(!other->deleteButton());
}

void TestLayoutSwitcher::deleteWithoutSelection()
{
    saveOwnLayouts(nullptr, 2);
    std::unique_ptr<Project> project = targetProject(kBook);
    LayoutSwitcher switcher(project.get(), kSheetRole);
    LayoutSwitcherGrid *own = switcher.ownGrid();
    own->grid()->scene()->clearSelection();
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{});
    QSignalSpy removed(ThemePackManager::instance(), &ThemePackManager::layoutSheetsRemoved);
    DialogResponder responder;
    // Answered with Yes on purpose: the question is asked even without a selection, and agreeing
    // to it must still remove nothing.
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    own->onDeleteLayout();
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(own->numberOfItems(), 2);
}

void TestLayoutSwitcher::builtInGridHasNoEditing()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *grid = shown.switcher->builtInGrid();
    QVERIFY(!grid->grid()->deletesWithKey());
    auto *tile = qobject_cast<LayoutSwitcherGridItem *>(grid->grid()->itemAt(0));
    QVERIFY(tile);
    // Without hover events the tile never learns of the pointer, so it cannot create a badge.
    QVERIFY(!tile->acceptHoverEvents());

    DialogResponder responder;
    const QPoint point = tilePoint(grid, 0);
    QTest::mouseMove(grid->view()->viewport(), point);
    QCoreApplication::processEvents();
    QVERIFY(!tile->deleteButton());
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid->view()->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(grid->view()->viewport(), &event);
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Delete);
    // Calls the delete handler past the user interface. It asks its question even for an empty
    // list, which gives the single record checked below.
    grid->gridDeleteIndexes({});
    QCoreApplication::processEvents();
    // Only the direct call asks: no menu, no key.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.records().first().kind, QStringLiteral("QMessageBox"));
    // The built-in layouts are all still listed, whatever was tried.
    QCOMPARE(grid->numberOfItems(), bookDoublePages().size());
}

void TestLayoutSwitcher::markAppliedLayout()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *grid = shown.switcher->builtInGrid();
    QCOMPARE(grid->grid()->selectedIndexes(), QList<int>{0});
    Sheet *current = project->currentSheet();

    // Applying through the model marks the layout.
    current->setThemepackSheetHash(QStringLiteral("8;%1").arg(templateSheet(kBook, 4)->sheetId()), true);
    // The hash has the form role;id. Reading the id back for the role shows that it was understood
    // before the mark is checked.
    QCOMPARE(current->themepackSheetId(kSheetRole), templateSheet(kBook, 4)->sheetId());
    QCOMPARE(grid->grid()->selectedIndexes(), QList<int>{4});

    // Without a match the selection stays.
    project->suspendUndo();
    current->setThemepackSheetId(kSheetRole, QStringLiteral("unknown"));
    project->resumeUndo();
    // Setting the id above goes without a hash change, so the change is announced by hand to make
    // the grid look again.
    PropertyObserver::emitPropertyDidChange(current, current, PropertyKey::themepackSheetHash, QVariant(),
                                            QVariant());
    QCOMPARE(grid->grid()->selectedIndexes(), QList<int>{4});

    // An own layout is marked in the own grid; the built-in grid, which does not list it, keeps its
    // selection.
    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 3);
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    // The open switcher picked up the new layouts from the manager by itself; no filter was set in
    // between.
    QCOMPARE(own->numberOfItems(), 3);
    // The last saved layout is the selected one.
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{2});
    // Carries the id of an own layout, which the built-in grid does not know. Each grid looks only
    // in its own list.
    current->setThemepackSheetHash(QStringLiteral("8;%1").arg(saved.at(0)->sheetId()), true);
    QCOMPARE(own->grid()->selectedIndexes(), QList<int>{0});
    QCOMPARE(grid->grid()->selectedIndexes(), QList<int>{4});

    // Another sheet's change is not the current sheet's.
    Sheet *other = project->sheets().constLast();
    // The check means something only with two different sheets.
    QVERIFY(other != current);
    project->suspendUndo();
    // The id of layout 2, which the built-in grid does list. If the grid followed any sheet's
    // change, its selection would jump from 4 to 2.
    other->setThemepackSheetId(kSheetRole, templateSheet(kBook, 2)->sheetId());
    project->resumeUndo();
    PropertyObserver::emitPropertyDidChange(other, other, PropertyKey::themepackSheetHash, QVariant(),
                                            QVariant());
    QCOMPARE(grid->grid()->selectedIndexes(), QList<int>{4});
}

// ---- tiles

void TestLayoutSwitcher::tileAspect_data()
{
    QTest::addColumn<QString>("productId");
    // The role the sheet is created for. The next column is the role given to the tile; the two
    // differ where a right-side tile shows a sheet made for the left side.
    QTest::addColumn<int>("sheetRole");
    QTest::addColumn<int>("tileRole");
    // Which part of the sheet the tile must show. Right-side roles expect the left rectangle too,
    // since the sheet holds just one page.
    QTest::addColumn<int>("position");

    const int left = DataTypes::LeftPage;
    const int full = DataTypes::FullPage;
    QTest::newRow("wired, left page") << kWired << 2 << 2 << left;
    QTest::newRow("wired, right page") << kWired << 2 << 4 << left;
    QTest::newRow("booklet, right page") << kBooklet << 2 << 4 << left;
    // In the book the end leaf is shown in full, while the same role in the wired book shows the
    // left page: the product takes part in the choice.
    QTest::newRow("book end leaf") << kBook << 2 << 2 << full;
    QTest::newRow("single cover, left") << kBook << 256 << 256 << left;
    QTest::newRow("single cover, right") << kBook << 256 << 512 << left;
    QTest::newRow("wired double page") << kWired << 8 << 8 << full;
    // Roles the tile has no rule for show the full sheet instead of failing.
    QTest::newRow("role outside the table: 3") << kBook << 8 << 3 << full;
    QTest::newRow("role outside the table: 1024") << kBook << 8 << 1024 << full;
}

void TestLayoutSwitcher::tileAspect()
{
    QFETCH(QString, productId);
    QFETCH(int, sheetRole);
    QFETCH(int, tileRole);
    QFETCH(int, position);

    std::unique_ptr<Project> project = targetProject(productId);
    Sheet *sheet = ThemePackSheetApplier::createTypedSheet(sheetRole, project->product());
    QVERIFY(sheet);
    project->suspendUndo();
    // From here on the sheet belongs to the project, which is destroyed after the tile.
    project->addSheet(sheet);
    project->resumeUndo();
    // The tile stands alone, with no grid behind it. Its source rectangle comes from sheet and
    // role only.
    LayoutSwitcherGridItem tile(0, nullptr, sheet, tileRole);
    const QRectF expected = sheet->pageRect(DataTypes::BackgroundPosition(position));
    QCOMPARE(tile.sourceRect(), expected);
    // Guards the division on the next line.
    QVERIFY(expected.height() > 0);
    QCOMPARE(tile.aspectRatio(), expected.width() / expected.height());

    // A page of no width or height is drawn square.
    project->suspendUndo();
    // The tile already exists at this point, so the check also shows that it works out its ratio
    // anew and keeps no old value.
    sheet->setSize(QSizeF(0, 0));
    project->resumeUndo();
    QVERIFY(!std::isnan(tile.aspectRatio()));
    // Some page rectangles may stay larger than zero even for an empty sheet size, so the ratio 1
    // is demanded only where one side really vanished.
    if (tile.sourceRect().width() <= 0 || tile.sourceRect().height() <= 0)
        QCOMPARE(tile.aspectRatio(), 1.0);
}

void TestLayoutSwitcher::tilesRenderOnce()
{
    std::unique_ptr<Project> project = targetProject(kBook);
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *grid = shown.switcher->builtInGrid();
    // The tiles are rendered as they are painted, so the first renderings have to be waited for.
    QTRY_VERIFY(renderCount > 0);
    QCoreApplication::processEvents();
    const int first = renderCount;
    // Rendered tiles keep their pictures: repainting and selecting renders nothing new.
    QList<LayoutSwitcherGridItem *> painted;
    for (int i = 0; i < grid->numberOfItems(); ++i) {
        auto *tile = qobject_cast<LayoutSwitcherGridItem *>(grid->grid()->itemAt(i));
        if (tile && !tile->pixmap().isNull())
            painted.append(tile);
    }
    // As many tiles with a picture as renderings: none of them was rendered twice, and tiles not
    // painted yet have no picture.
    QCOMPARE(painted.size(), first);
    grid->grid()->selectIndexes({1});
    // repaint() paints at once, unlike update(), so two calls are two real painting passes that
    // must both use the stored pictures.
    grid->view()->viewport()->repaint();
    grid->view()->viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(renderCount, first);
    // Scrolling renders each further tile once.
    grid->grid()->scrollTo(grid->numberOfItems() - 1);
    QCoreApplication::processEvents();
    grid->view()->viewport()->repaint();
    // The count after the last tiles came into view. Going back to the top afterwards must not
    // raise it.
    const int scrolled = renderCount;
    grid->view()->viewport()->repaint();
    grid->grid()->scrollTo(0);
    QCoreApplication::processEvents();
    grid->view()->viewport()->repaint();
    QCOMPARE(renderCount, scrolled);
    // The upper limit is one rendering per tile, nine for the book.
    QVERIFY(scrolled <= grid->numberOfItems());
}

void TestLayoutSwitcher::rightHalfPreview()
{
    std::unique_ptr<Project> project = targetProject(kWired);
    // The wired design has its left page at index 0. Left and right role both list this one sheet;
    // only the preview differs.
    Sheet *sheet = templateSheet(kWired, 0);
    QVERIFY(sheet);
    for (int role : {2, 4}) {
        LayoutSwitcherGrid grid(project.get(), 0, role);
        grid.resize(300, 600);
        grid.setPhotoCountFilter(0);
        QCOMPARE(listed(&grid), QList<Sheet *>{sheet});
        auto *tile = qobject_cast<LayoutSwitcherGridItem *>(grid.grid()->itemAt(0));
        QVERIFY(tile);
        // A fixed size makes the tile's picture as large as the one rendered directly below, so
        // that the images can be compared pixel by pixel.
        tile->setRect(QRectF(0, 0, 100, 140));
        QImage image(100, 140, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            // Painting is what makes the tile create its picture, so this call has to come before
            // pixmap() is compared.
            tile->paint(&painter, nullptr, nullptr);
        }
        // The last argument is true for role 4 alone and asks for the page as it looks on the
        // right side.
        const QPixmap direct = sheet->createLayoutPreviewPixmap(QSizeF(100, 140), tile->sourceRect(),
                                                                int(Product::ProductType::Wired), role == 4);
        QCOMPARE(tile->pixmap().toImage(), direct.toImage());
        // The same picture with the flag turned round. Were both equal, the first comparison could
        // not tell a wrong side from the correct one.
        const QPixmap mirrored = sheet->createLayoutPreviewPixmap(
            QSizeF(100, 140), tile->sourceRect(), int(Product::ProductType::Wired), role != 4);
        QVERIFY(tile->pixmap().toImage() != mirrored.toImage());
    }
}

void TestLayoutSwitcher::badgePlacement()
{
    const QSize size = DeleteLayoutButton::badgeSize();
    QCOMPARE(size, QSize(20, 20));
    DeleteLayoutButton badge;
    // Relative to the point where the badge is placed. At the top right corner of a tile it lies 3
    // inside both edges: on a 120 wide tile it covers 97 to 117 across and 3 to 23 down.
    QCOMPARE(badge.boundingRect(), QRectF(-23, 3, 20, 20));
    // The badge keeps its 20 by 20 size on the screen however far the view is zoomed.
    QVERIFY(badge.flags() & QGraphicsItem::ItemIgnoresTransformations);

    // The badge on a plain tile, as the own grid shows it under the pointer.
    QGraphicsScene scene;
    auto *tile = new QGraphicsRectItem(0, 0, 120, 80);
    tile->setBrush(QColor(200, 210, 220));
    tile->setPen(Qt::NoPen);
    scene.addItem(tile);
    // A child of the tile, so it is painted with it and deleted with it; the scene owns the tile.
    auto *shown = new DeleteLayoutButton(tile);
    shown->setPos(tile->rect().topRight());
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Source and target have the same size, so the picture is drawn at scale 1 as the
        // reference image needs it.
        scene.render(&painter, QRectF(0, 0, 120, 80), QRectF(0, 0, 120, 80));
    }
    VELMORA_COMPARE_REFERENCE(image, "gui/reference/layout_switcher_badge.png");
}

void TestLayoutSwitcher::goneTemplateSheet()
{
    // A template sheet that goes while a switcher lists it is skipped: its tile paints and
    // applies nothing.
    const QList<Sheet *> saved = saveOwnLayouts(nullptr, 2);
    std::unique_ptr<Project> project = targetProject(kBook);
    fillBoxes(project.get(), project->currentSheet(), boxes(1), project->currentSheet()->cropBox());
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *own = shown.switcher->ownGrid();
    QCOMPARE(own->numberOfItems(), 2);
    auto *tile = qobject_cast<LayoutSwitcherGridItem *>(own->grid()->itemAt(0));
    QVERIFY(tile);

    // Gone without an announcement (a pack edited or reloaded elsewhere).
    Project *design = saved.first()->project();
    // Taking the sheet out of the design is not meant to be an undoable change.
    design->suspendUndo();
    design->removeSheets({saved.first()});
    design->resumeUndo();
    // removeSheets() leaves the sheet to the caller, and deleting it here clears the tracked
    // pointers in grid and tile. The pointer in saved must not be used after this line.
    delete saved.first();
    QVERIFY(!own->listedSheets().first());
    QVERIFY(!tile->layoutSheet());
    // The entry itself stays in the list, so each access by index has to cope with a null sheet:
    // no caption here, a square tile on the next line.
    QCOMPARE(own->captionForIndex(0), QString());
    QCOMPARE(tile->aspectRatio(), 1.0);

    renderCount = 0;
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Painting such a tile must neither crash nor start a rendering.
        tile->paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(renderCount, 0);

    const QByteArray before = project->currentSheet()->toXmlData(Storable::File);
    const int steps = project->undoStack()->count();
    QTest::mouseClick(shown.switcher->ownTab(), Qt::LeftButton);
    // Calls the click handler directly for the entry whose sheet is gone. The page has one image
    // box, so an applied layout would show up in the comparison.
    own->gridDidClickOnIndex(0, nullptr);
    QCOMPARE(project->currentSheet()->toXmlData(Storable::File), before);
    QCOMPARE(project->undoStack()->count(), steps);
    // The click closes the pop-over although there was nothing to apply.
    QVERIFY(!shown.popover->isVisible());
    // A gone sheet is not handed to the manager.
    QSignalSpy removed(ThemePackManager::instance(), &ThemePackManager::layoutSheetsRemoved);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    // Index 0 is still valid for the grid but has no sheet left. With nothing to remove after the
    // Yes, the manager sends no signal.
    own->gridDeleteIndexes({0});
    QCOMPARE(removed.count(), 0);
}

void TestLayoutSwitcher::manyImageBoxes()
{
    std::unique_ptr<Project> project = targetProject(kLandscape);
    // Three boxes on a layout with 1000 lose nothing, so the click below must not lead to a
    // question.
    fillBoxes(project.get(), project->currentSheet(), boxes(3), project->currentSheet()->cropBox());
    SwitcherPopover shown(project.get(), kSheetRole);
    QVERIFY(shown.settled());
    LayoutSwitcherGrid *grid = shown.switcher->builtInGrid();
    QTest::mouseClick(shown.switcher->filterToggle()->buttons().at(6), Qt::LeftButton);
    // Of the two landscape layouts, with 1000 and with 2 images, only the first passes the filter
    // 6+.
    QCOMPARE(templateIndexes(grid, kLandscape), QList<int>{0});
    // Waits until the preview with its thousand boxes has been rendered before the tile is
    // clicked.
    QTRY_VERIFY(!qobject_cast<LayoutSwitcherGridItem *>(grid->grid()->itemAt(0))->pixmap().isNull());

    DialogResponder responder;
    QVERIFY(clickTile(grid, 0));
    QCOMPARE(responder.records().size(), 0);
    QCOMPARE(project->currentSheet()->themepackSheetId(kSheetRole), templateSheet(kLandscape, 0)->sheetId());
    // Exactly 1000 and not 1003: the three boxes already on the page take places of the layout and
    // are not added to it.
    QCOMPARE(collectImageItems(project->currentSheet(), QStringLiteral("ImageItem")).size(), 1000);
}

// The class is declared in this source file, so its moc code is included right after this line.
VELMORA_TEST_MAIN(TestLayoutSwitcher)
#include "tst_layoutswitcher.moc"
