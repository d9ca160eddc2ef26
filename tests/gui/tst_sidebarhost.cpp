// The side-bar frame: its pages from the factories, the tab pages with the design-list refresh,
// the switch to Details for a picked box, and pages that outlive the frame.
#include "TestMain.h"

#include "SignalRecorder.h"

#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/NavigationWidget.h"
#include "gui/SideBarToolBar.h"
#include "gui/SvgImageButton.h"
#include "gui/TabButton.h"
#include "gui/ToolBarCartButton.h"
#include "gui/ToolbarCartWidget.h"
#include "gui/ToolbarNavigationWidget.h"
#include "gui/WidgetStyles.h"
#include "model/BackgroundImageItem.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/LineItem.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/DragManager.h"
#include "util/ThemePackManager.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QSvgRenderer>

#include <functional>
#include <memory>

using velmora::test::SignalRecorder;

namespace {

// A side bar whose factories the test chooses; it notes the pages it was told about.
class TestSideBar : public ToolbarNavigationWidget
{
public:
    using Factory = std::function<NavigationWidget *()>;

    // An empty image or detail factory makes that page null, while an empty background factory
    // hands the question to the base class. The bar starts without a parent, so whoever creates it
    // owns it.
    TestSideBar(Factory image, Factory detail, Factory background, bool withCart = false)
        : ToolbarNavigationWidget(nullptr, withCart), mImage(std::move(image)), mDetail(std::move(detail)),
          mBackground(std::move(background))
    {
    }

    // Holds the tab passed with each request for an image page, so a test can check both how often
    // the page was asked for and for which tab.
    QList<int> imageTabs;
    int detailCalls = 0;
    int backgroundCalls = 0;
    // Raw pointers in the order they were reported. The entries own nothing, so the pages must
    // still be alive when a test reads their names.
    QList<NavigationWidget *> changes;

protected:
    void navigationWidgetChanged(NavigationWidget *current) override { changes.append(current); }
    NavigationWidget *createImagePage(int tab) override
    {
        imageTabs.append(tab);
        return mImage ? mImage() : nullptr;
    }
    NavigationWidget *createDetailPage() override
    {
        ++detailCalls;
        return mDetail ? mDetail() : nullptr;
    }
    NavigationWidget *createBackgroundPage() override
    {
        ++backgroundCalls;
        // This fallback is what the rows without a background page run through: the request is
        // still counted, yet they expect two stacked pages and a hidden Design button.
        return mBackground ? mBackground() : ToolbarNavigationWidget::createBackgroundPage();
    }

private:
    Factory mImage;
    Factory mDetail;
    Factory mBackground;
};

// Pages made by the test and deleted by it, whatever the side bar did with them.
struct Pages
{
    // These pointers stay the owners even while a side bar has the pages as children. Declare the
    // Pages object before the side bar, so that the bar is destroyed first and gives the pages up
    // before they are deleted here.
    std::unique_ptr<NavigationWidget> image = std::make_unique<NavigationWidget>();
    std::unique_ptr<NavigationWidget> detail = std::make_unique<NavigationWidget>();
    std::unique_ptr<NavigationWidget> background = std::make_unique<NavigationWidget>();

    TestSideBar::Factory imageFactory()
    {
        // The lambda captures this object, not the page, so the Pages object must stay in place as
        // long as the side bar may call the factory. Repeated calls return the same page, so a
        // second set-up adds nothing to the stack.
        return [this] { return image.get(); };
    }
    TestSideBar::Factory detailFactory()
    {
        return [this] { return detail.get(); };
    }
    TestSideBar::Factory backgroundFactory()
    {
        return [this] { return background.get(); };
    }
};

// Gives an empty string when there is no current page. The pages are created without object names,
// so the names compared in the tests are those they receive during set-up.
QString currentName(const ToolbarNavigationWidget &bar)
{
    NavigationWidget *current = bar.currentNavigationWidget();
    return current ? current->objectName() : QString();
}

// One selected object of a kind, made for the row; "photo" gives an image box its picture.
std::unique_ptr<QObject> makeSelected(const QString &kind)
{
    // Stickers and background images are held as ImageItem too, so the three kinds share the
    // picture step below. The kinds are told apart by prefix: "BackgroundImageItem photo" does not
    // start with "ImageItem", so the order of the checks does not matter.
    std::unique_ptr<ImageItem> image;
    if (kind.startsWith(QLatin1String("ImageItem")))
        image = std::make_unique<ImageItem>();
    else if (kind.startsWith(QLatin1String("StickerItem")))
        image = std::make_unique<StickerItem>();
    else if (kind.startsWith(QLatin1String("BackgroundImageItem")))
        image = std::make_unique<BackgroundImageItem>();
    if (image) {
        if (kind.endsWith(QLatin1String("photo")))
            image->setImageHash(QStringLiteral("0123456789abcdef"));
        return image;
    }
    if (kind == QLatin1String("TextItem"))
        return std::make_unique<TextItem>();
    if (kind == QLatin1String("EmbossingTextItem"))
        return std::make_unique<EmbossingTextItem>();
    if (kind == QLatin1String("SpineTextItem"))
        return std::make_unique<SpineTextItem>();
    if (kind == QLatin1String("LineItem"))
        return std::make_unique<LineItem>();
    if (kind == QLatin1String("ItemGroup"))
        return std::make_unique<ItemGroup>();
    // An unknown kind gives null, which the caller turns into a failure naming the kind. A
    // misspelt row therefore cannot pass as an empty selection.
    return nullptr;
}

} // namespace

// Qt Test runs initTestCase once and cleanup after every test function and data row. Each slot
// ending in _data supplies the rows for the slot of the same name, which fetches the columns by
// name and type.
class TestSideBarHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void construction();
    void setupPages_data();
    void setupPages();
    void tabPages_data();
    void tabPages();
    void tabBarDrivesPages();
    void switchForSelection_data();
    void switchForSelection();
    void pagesOutliveTheHost_data();
    void pagesOutliveTheHost();
    void pageTakenOverStaysWithTheOther();
    void applicationSheet();
};

// Creates both singletons before the first side bar exists, so that none of the tests is the one
// that brings them up halfway through.
void TestSideBarHost::initTestCase()
{
    DocumentManager::instance();
    ThemePackManager::instance();
}

// Puts back the process-wide state that switchForSelection changes, also after a row that failed
// and returned early. The drag step has to go because its lambda refers to local variables of that
// row.
void TestSideBarHost::cleanup()
{
    UserDefault::setAutomaticSidebarSwitch(true);
    DragManager::setExecStepForTesting({});
}

void TestSideBarHost::construction()
{
    for (const bool withCart : {false, true}) {
        Pages pages;
        TestSideBar bar(pages.imageFactory(), pages.detailFactory(), nullptr, withCart);
        // The cast selects the delegate base of the side bar, so both sides of the comparison have
        // the same pointer type.
        QCOMPARE(bar.toolBar()->delegate(), static_cast<SideBarToolBarDelegate *>(&bar));
        QVERIFY(bar.shouldChangeToTab(2));
        auto *layout = qobject_cast<QVBoxLayout *>(bar.layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QCOMPARE(layout->spacing(), 0);
        QList<QWidget *> rows;
        // A spacer or nested layout would give a null widget here, so the comparison below also
        // fails on an extra item between the rows.
        for (int i = 0; i < layout->count(); ++i)
            rows << layout->itemAt(i)->widget();
        QList<QWidget *> expected{bar.stackedWidget(), bar.toolBar()};
        if (withCart) {
            QVERIFY(bar.cartWidget());
            // With a cart the expected order from top to bottom is cart, pages, tab bar; without
            // one it is just pages and tab bar.
            expected.prepend(bar.cartWidget());
        } else {
            QVERIFY(!bar.cartWidget());
        }
        QCOMPARE(rows, expected);
        // The bar is not shown in this test, so isVisible() would be false for every button.
        // isVisibleTo() tells whether the button itself is hidden within its tool bar.
        QVERIFY(!bar.toolBar()->designButton()->isVisibleTo(bar.toolBar()));
        // Passing the factories does not yet give a current page; that takes a call to
        // setupPages().
        QCOMPARE(bar.currentNavigationWidget(), nullptr);
    }
}

void TestSideBarHost::setupPages_data()
{
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("current");
    QTest::newRow("all pages, My Photos") << true << 1 << "sideBarImagePage";
    QTest::newRow("no background page, My Photos") << false << 1 << "sideBarImagePage";
    QTest::newRow("all pages, Details") << true << 0 << "sideBarDetailPage";
    QTest::newRow("all pages, Design") << true << 2 << "sideBarBackgroundPage";
    // The empty name stands for the fallback: with no background page to show, the test expects
    // the image page instead.
    QTest::newRow("no background page, Design") << false << 2 << "";
}

void TestSideBarHost::setupPages()
{
    QFETCH(bool, withBackground);
    QFETCH(int, tab);
    QFETCH(QString, current);

    Pages pages;
    TestSideBar bar(pages.imageFactory(), pages.detailFactory(),
                    withBackground ? pages.backgroundFactory() : TestSideBar::Factory());
    bar.setupPages(tab);

    QStringList names;
    for (int i = 0; i < bar.stackedWidget()->count(); ++i)
        names << bar.stackedWidget()->widget(i)->objectName();
    // The stack order is image, detail, background whichever tab is opened first, so for tab 2 the
    // current page is the last one in the stack.
    QStringList expected{"sideBarImagePage", "sideBarDetailPage"};
    if (withBackground)
        expected << "sideBarBackgroundPage";
    QCOMPARE(names, expected);
    // The image factory is asked exactly once and receives the starting tab, even when that tab
    // shows another page.
    QCOMPARE(bar.imageTabs, QList<int>{tab});
    QCOMPARE(currentName(bar), current.isEmpty() ? QStringLiteral("sideBarImagePage") : current);
    QCOMPARE(bar.toolBar()->designButton()->isVisibleTo(bar.toolBar()), withBackground);

    // A second set-up asks again for the image and background pages, not for the details.
    bar.setupPages(1);
    // The details page from the first call is kept. The background request count reaches 2 in the
    // rows without a background page as well, since it counts calls and not pages.
    QCOMPARE(bar.detailCalls, 1);
    QCOMPARE(bar.backgroundCalls, 2);
    QCOMPARE(bar.stackedWidget()->count(), int(expected.size()));
    QCOMPARE(currentName(bar), QStringLiteral("sideBarImagePage"));
}

void TestSideBarHost::tabPages_data()
{
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("current");
    // The number of themePackDefinitionsChanged signals expected from the tab change. Only a
    // Design tab that has a page to show causes one.
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("Details") << true << 0 << "sideBarDetailPage" << 0 << QStringList{"sideBarDetailPage"};
    // My Photos is already current after set-up, so choosing it again must report no page change.
    QTest::newRow("My Photos again") << true << 1 << "sideBarImagePage" << 0 << QStringList();
    QTest::newRow("Design with a background page")
        << true << 2 << "sideBarBackgroundPage" << 1 << QStringList{"sideBarBackgroundPage"};
    QTest::newRow("Design without a background page")
        << false << 2 << "sideBarImagePage" << 0 << QStringList();
    // Values outside 0 to 2 must leave the current page alone, without a refresh or a report.
    QTest::newRow("value 3") << true << 3 << "sideBarImagePage" << 0 << QStringList();
    QTest::newRow("value -1") << true << -1 << "sideBarImagePage" << 0 << QStringList();
}

void TestSideBarHost::tabPages()
{
    QFETCH(bool, withBackground);
    QFETCH(int, tab);
    QFETCH(QString, current);
    QFETCH(int, refreshes);
    QFETCH(QStringList, changes);

    Pages pages;
    TestSideBar bar(pages.imageFactory(), pages.detailFactory(),
                    withBackground ? pages.backgroundFactory() : TestSideBar::Factory());
    bar.setupPages(1);
    // Cleared after set-up, and the recorder is attached only afterwards, so that both hold just
    // what the one tab change below causes.
    bar.changes.clear();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("definitions"), ThemePackManager::instance(),
                    &ThemePackManager::themePackDefinitionsChanged);

    // Calling the handler directly lets the rows pass 3 and -1, which no tab button stands for.
    bar.onToolBarActivatedButtonChanged(DataTypes::ActivatedTab(tab));

    QCOMPARE(currentName(bar), current);
    QCOMPARE(recorder.count(QStringLiteral("definitions")), refreshes);
    QStringList changed;
    for (NavigationWidget *page : std::as_const(bar.changes))
        changed << page->objectName();
    QCOMPARE(changed, changes);
}

// Follows the whole path in both directions: a click on a tab button changes the page, and a
// request through DocumentManager changes both the page and the active tab.
void TestSideBarHost::tabBarDrivesPages()
{
    Pages pages;
    TestSideBar bar(pages.imageFactory(), pages.detailFactory(), pages.backgroundFactory());
    bar.setupPages(1);
    bar.resize(310, 500);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    QTest::mouseClick(bar.toolBar()->designButton(), Qt::LeftButton);
    QCOMPARE(currentName(bar), QStringLiteral("sideBarBackgroundPage"));
    // The results are compared with no event processing in between, so the request has to take
    // effect before this call returns.
    DocumentManager::instance()->requestSideBarTab(DataTypes::DetailsTab);
    QCOMPARE(currentName(bar), QStringLiteral("sideBarDetailPage"));
    QCOMPARE(bar.toolBar()->activeTab(), DataTypes::DetailsTab);
    // The list was not cleared after set-up, so exactly two entries also means that setupPages(1)
    // reported no change for the image page.
    QCOMPARE(bar.changes, QList<NavigationWidget *>({pages.background.get(), pages.detail.get()}));
}

void TestSideBarHost::switchForSelection_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("settingOn");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<bool>("switches");

    QTest::newRow("image box with a photo") << QStringList{"ImageItem photo"} << true << false << true;
    QTest::newRow("empty image box") << QStringList{"ImageItem"} << true << false << false;
    // A running drag holds back the switch for an image box but not for a text box, as the next
    // row shows.
    QTest::newRow("image box with a photo while a drag runs")
        << QStringList{"ImageItem photo"} << true << true << false;
    QTest::newRow("text box while a drag runs") << QStringList{"TextItem"} << true << true << true;
    for (const char *kind : {"TextItem", "EmbossingTextItem", "SpineTextItem", "LineItem"})
        QTest::newRow(kind) << QStringList{kind} << true << false << true;
    QTest::newRow("group") << QStringList{"ItemGroup"} << true << false << false;
    // Stickers and background images are ImageItem objects with a picture, yet must not switch. A
    // plain cast to ImageItem in the side bar would let these two rows through.
    QTest::newRow("sticker with a picture") << QStringList{"StickerItem photo"} << true << false << false;
    QTest::newRow("background image with a picture")
        << QStringList{"BackgroundImageItem photo"} << true << false << false;
    QTest::newRow("two text boxes") << QStringList{"TextItem", "TextItem"} << true << false << false;
    QTest::newRow("nothing") << QStringList() << true << false << false;
    QTest::newRow("null entry") << QStringList{"null"} << true << false << false;
    QTest::newRow("deleted object") << QStringList{"deleted"} << true << false << false;
    // The dead entry still counts. If it were dropped first, one text box would remain and the bar
    // would switch as for a single selection.
    QTest::newRow("deleted object beside a text box")
        << QStringList{"deleted", "TextItem"} << true << false << false;
    QTest::newRow("setting off, text box") << QStringList{"TextItem"} << false << false << false;
    QTest::newRow("setting off, image box with a photo")
        << QStringList{"ImageItem photo"} << false << false << false;
    QTest::newRow("setting off, line") << QStringList{"LineItem"} << false << false << false;
}

void TestSideBarHost::switchForSelection()
{
    QFETCH(QStringList, selection);
    QFETCH(bool, settingOn);
    QFETCH(bool, dragging);
    QFETCH(bool, switches);

    Pages pages;
    TestSideBar bar(pages.imageFactory(), pages.detailFactory(), pages.backgroundFactory());
    bar.setupPages(1);
    UserDefault::setAutomaticSidebarSwitch(settingOn);

    // Owns the selected objects, while the list below only watches them through QPointer. They
    // have to live until switchTabForSelection() has run.
    std::vector<std::unique_ptr<QObject>> objects;
    QList<QPointer<QObject>> selected;
    for (const QString &kind : std::as_const(selection)) {
        if (kind == QLatin1String("null")) {
            selected.append(QPointer<QObject>());
            continue;
        }
        if (kind == QLatin1String("deleted")) {
            auto gone = std::make_unique<TextItem>();
            // The object dies when this block is left through continue, so the QPointer has been
            // cleared by the time the selection is used.
            selected.append(QPointer<QObject>(gone.get()));
            continue;
        }
        objects.push_back(makeSelected(kind));
        QVERIFY2(objects.back(), qPrintable(kind));
        selected.append(QPointer<QObject>(objects.back().get()));
    }

    SignalRecorder recorder;
    recorder.record(QStringLiteral("active"), bar.toolBar(), &SideBarToolBar::activeButtonChanged);
    if (dragging) {
        bool ran = false;
        // Stands in for the real drag loop, which would wait for mouse input. The selection is
        // switched inside the step because that is when the drag is running.
        DragManager::setExecStepForTesting([&](QDrag *, Qt::DropActions, Qt::DropAction) {
            // Takes the drag state and not just true, so the check after the drag fails both when
            // the step was not called and when no drag was reported during it.
            ran = DragManager::instance()->isDragging();
            bar.switchTabForSelection(selected);
            return Qt::IgnoreAction;
        });
        QObject source;
        DragManager::instance()->startNewReferenceLineDrag(true, &source);
        QVERIFY(ran);
    } else {
        bar.switchTabForSelection(selected);
    }

    QCOMPARE(bar.toolBar()->activeTab(), switches ? DataTypes::DetailsTab : DataTypes::MyPhotosTab);
    QCOMPARE(currentName(bar),
             switches ? QStringLiteral("sideBarDetailPage") : QStringLiteral("sideBarImagePage"));
    // A switch must be announced once. For a single text box the count is 1 and Details is active;
    // for a group it is 0 and My Photos stays active.
    QCOMPARE(recorder.count(QStringLiteral("active")), switches ? 1 : 0);
    QCOMPARE(bar.toolBar()->detailsButton()->isChecked(), switches);
}

void TestSideBarHost::pagesOutliveTheHost_data()
{
    QTest::addColumn<QString>("pagesAre");
    QTest::newRow("separate pages") << "separate";
    QTest::newRow("one page for two tabs") << "shared";
    QTest::newRow("a page with another parent") << "parented";
    QTest::newRow("a page deleted by its owner") << "deleted";
}

void TestSideBarHost::pagesOutliveTheHost()
{
    QFETCH(QString, pagesAre);

    QWidget owner;
    // The pages are raw allocations watched by QPointer, so a page wrongly deleted along with the
    // bar shows up as null instead of a dangling pointer.
    QPointer<NavigationWidget> image = new NavigationWidget;
    QPointer<NavigationWidget> detail =
        pagesAre == QLatin1String("shared") ? image.data() : new NavigationWidget;
    QPointer<NavigationWidget> background = new NavigationWidget;
    if (pagesAre == QLatin1String("parented"))
        detail->setParent(&owner);

    auto bar = std::make_unique<TestSideBar>([&] { return image.data(); }, [&] { return detail.data(); },
                                             [&] { return background.data(); });
    bar->setupPages(1);
    // In the shared row both factories return the same widget, which takes one place in the stack,
    // so two pages remain instead of three.
    QCOMPARE(bar->stackedWidget()->count(), pagesAre == QLatin1String("shared") ? 2 : 3);
    // In the parented row this shows that set-up takes the page away from its earlier parent.
    QCOMPARE(detail->parentWidget(), bar->stackedWidget());
    if (pagesAre == QLatin1String("deleted")) {
        // The page goes while the bar is still alive. The bar must notice, since it would
        // otherwise touch a dangling pointer here or in its own destruction.
        delete detail.data();
        QVERIFY(detail.isNull());
        QCOMPARE(bar->detailPage(), nullptr);
    }

    bar.reset();

    for (const QPointer<NavigationWidget> &page : {image, detail, background}) {
        if (pagesAre == QLatin1String("deleted") && page == detail)
            continue;
        QVERIFY(!page.isNull());
        // Surviving pages end up without a parent and hidden, so whoever made them has to delete
        // them.
        QCOMPARE(page->parent(), nullptr);
        QVERIFY(!page->isVisible());
    }
    // A page that came from another parent is not handed back to it.
    QVERIFY(owner.findChildren<NavigationWidget *>().isEmpty());
    // In the shared row this also clears the detail pointer, and in the deleted row that pointer
    // is null already. Deleting null does nothing, so no page is deleted twice.
    delete image.data();
    delete detail.data();
    delete background.data();
}

// One document's navigator serves the side bars of several editor pages: the page that had it
// first goes and leaves it in the side bar that shows it now.
void TestSideBarHost::pageTakenOverStaysWithTheOther()
{
    Pages pages;
    auto first = std::make_unique<TestSideBar>(pages.imageFactory(), pages.detailFactory(), nullptr);
    // Gives the second bar a details page of its own, so the image page is the only one the two
    // bars share.
    Pages own;
    TestSideBar second(pages.imageFactory(), own.detailFactory(), nullptr);
    first->setupPages(1);
    second.setupPages(1);
    // The later set-up wins: the image page moves out of the first bar's stack, although the first
    // bar still exists and once held it.
    QCOMPARE(pages.image->parentWidget(), second.stackedWidget());
    // Destroying the first bar must release only pages that are still in its stack. Clearing the
    // parent of each page it ever received would pull the image page out of the second bar.
    first.reset();
    QCOMPARE(pages.image->parentWidget(), second.stackedWidget());
    QCOMPARE(second.currentNavigationWidget(), pages.image.get());
    // The page then leaves with the side bar that holds it.
    second.removeFromStackedWidget(pages.image.get());
    QCOMPARE(pages.image->parent(), nullptr);
}

void TestSideBarHost::applicationSheet()
{
    // Both built-in styles give the tabs and the cart icon their pictures.
    for (const int id : {2, 3}) {
        UserDefault::setApplicationStyle(id);
        Pages pages;
        QWidget window;
        // The window owns the bar once it becomes its parent. The window is declared after the
        // pages, so it is destroyed before them and takes the bar with it.
        auto *bar =
            new TestSideBar(pages.imageFactory(), pages.detailFactory(), pages.backgroundFactory(), true);
        bar->setParent(&window);
        bar->setupPages(1);
        // Applied after the style is chosen and the bar has become a child of the window, so that
        // the sheet covers the tabs and the cart.
        applyStyleSheet(&window);
        window.resize(310, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        SideBarToolBar *tabs = bar->toolBar();
        QCOMPARE(tabs->photosButton()->filePath(), QStringLiteral(":/images/sidebar-toolbutton-images.svg"));
        QCOMPARE(tabs->detailsButton()->filePath(),
                 QStringLiteral(":/images/sidebar-toolbutton-details.svg"));
        QCOMPARE(tabs->designButton()->filePath(), QStringLiteral(":/images/sidebar-toolbutton-design.svg"));
        // A matching path does not prove that the picture loads, so the renderer of each button is
        // checked as well.
        for (TabButton *button : {tabs->photosButton(), tabs->detailsButton(), tabs->designButton()})
            QVERIFY(button->imageButton()->svgRenderer() && button->imageButton()->svgRenderer()->isValid());
        SvgImageButton *cart = bar->cartWidget()->cartButton()->imageButton();
        QCOMPARE(cart->filePath(), QStringLiteral(":/images/ic_shopping_cart_white_24px.svg"));
        QVERIFY(cart->svgRenderer() && cart->svgRenderer()->isValid());
        QCOMPARE(cart->padding(), 10.0);
        QCOMPARE(cart->svgFillColor(), QColor(Qt::white));
        QVERIFY(bar->cartWidget()->cartButton()->width() >= 60);
        window.close();
    }
}

VELMORA_TEST_MAIN(TestSideBarHost)

#include "tst_sidebarhost.moc"
