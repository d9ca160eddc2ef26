// The issue page of the order wizard, offscreen in a navigation stack inside a dialog: the header
// and the bar with errors, the confirmation box with warnings only, the rows of the list (icons,
// heights, shading, tool tips, the hover cursor), where a click on a line leads (the editor's
// request is recorded) and the page "Add to cart" pushes.
#include "ProductFixture.h"
#include "TestMain.h"

#include "cart/IssueLabel.h"
#include "cart/IssueNavigationPage.h"
#include "cart/PdfCreationNavigationPage.h"
#include "cart/PdfCreationOptionNavigationPage.h"
#include "cart/SharedProjectOptionNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "core/ApplicationConstants.h"
#include "gui/ActionHandler.h"
#include "gui/BoldLabel.h"
#include "gui/CheckBox.h"
#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/HighlightContainerWidget.h"
#include "gui/ListWidget.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SvgImageButton.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/ProjectIssues.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"

#include <QDialog>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// The crop leaves 3 units on every side: 3 + 205 + 3 = 211 across and 3 + 150 + 3 = 156 down.
const QSizeF kPage(211, 156);
const QRectF kPageCrop(3, 3, 205, 150);

// One recorded request to show a sheet with some objects selected. The pointers belong to the
// test's project, so they are read only while that project lives.
struct ShowRequest
{
    Sheet *sheet = nullptr;
    QList<QObject *> objects;
};

// A book of pages 2 to 400 in steps of `step`; with `sharing` it offers the shared project.
std::unique_ptr<Product> makeBook(int step, bool sharing)
{
    // The page step decides whether the six-page project below has an error, and with it which of
    // the two layouts the issue page shows.
    ProductFixture fixture;
    fixture.pageMin = 2;
    fixture.pageStep = step;
    if (sharing)
        fixture.attributes = QStringLiteral(R"(<sharedProject id="sharedProject-false" default="1"/>)"
                                            R"(<sharedProject id="sharedProject-true"/>)");
    return fixture.make();
}

// Single pages: empty text boxes "a", "b", "c" on the first three, an empty image box on the
// first, an empty fourth page. Six pages: an error with a page step of 4, none with 2.
struct IssueProject
{
    // Builds the project that nearly all expectations in this file count on: the number of rows,
    // the names and the sheet indexes. Changing a sheet or item here means going through the data
    // tables below.
    explicit IssueProject(int step, bool sharing = false) : product(makeBook(step, sharing))
    {
        project.setProduct(product.get());
        project.connectToRoot();
        project.suspendUndo();
        // The project starts from the product's default for sharing, which is sharedProject-false.
        if (sharing)
            project.setAttributeValue(ProductAttribute::sharedProject,
                                      product->defaultAttributeValue(ProductAttribute::sharedProject));
        // Sheets 0 to 2 get an empty text box named "a" to "c", since 'a' + i gives the letter.
        // Sheets 3 and 4 get text, so they raise no empty-box issue. Sheet 5 is the last page and
        // gets nothing at all, which makes it the empty sheet.
        for (int i = 0; i < 6; ++i) {
            auto *sheet = new Sheet;
            sheet->initialize(i == 5 ? Sheet::LastPage : Sheet::FirstPage, kPage, kPageCrop);
            project.addSheet(sheet);
            if (i < 3)
                add<TextItem>(sheet, QString(QChar('a' + i)));
            else if (i < 5)
                add<TextItem>(sheet, "filled")->setHtmlString("<p>Text</p>");
        }
        // The first sheet thus holds two faulty items, "a" and "box", which appear under different
        // issue codes.
        add<ImageItem>(project.sheets().first(), "box");
    }
    // The project lets go of the product before either member is destroyed.
    ~IssueProject() { project.setProduct(nullptr); }
    // Makes an item of any type at one fixed place and puts it on the sheet's content layer. The
    // name is what the click tests later compare.
    template <class T> T *add(Sheet *sheet, const QString &name)
    {
        auto *item = new T;
        item->initialize(QPointF(10, 10), QSizeF(50, 20));
        item->setObjectName(name);
        sheet->contentLayer()->addItem(item);
        return item;
    }

    // Declared before the project so that it is destroyed after it, as members go in reverse
    // order.
    std::unique_ptr<Product> product;
    Project project;
};

// The labels of the issue of that code, in list order.
QList<IssueLabel *> labelsOf(IssueNavigationPage *page, int code)
{
    // Relies on list rows and issues having the same order, which listRows() checks by headline.
    // The first row with the code wins; without one the result is empty, so callers check the size
    // or know that the issue exists.
    ListWidget *list = page->listWidget();
    const QList<ProjectIssues::IssueInfo> &issues = page->projectIssues().issues();
    for (int row = 0; row < list->count(); ++row) {
        if (issues.at(row).code != code)
            continue;
        // The row is scrolled into view and the events processed, so that the labels are laid out
        // before a test clicks them.
        list->scrollToItem(list->item(row));
        QCoreApplication::processEvents();
        QWidget *container = list->itemWidget(list->item(row));
        // Takes the direct children only, in the order in which they were added, so the index in
        // the result is the entry's index in the issue.
        return container->findChildren<IssueLabel *>(QString(), Qt::FindDirectChildrenOnly);
    }
    return {};
}

} // namespace

// Each test builds an IssueProject, opens its issue page with show() and clicks through it. What
// would go to the editor lands in mRequests through an observer, and closing is seen as the
// dialog's rejected signal. A page step of 4 gives the layout for errors, a step of 2 the one for
// warnings.
class TestIssuePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void withErrors();
    void withWarningsOnly();
    void returnToProjectClosesAtAnyTime_data();
    void returnToProjectClosesAtAnyTime();
    void listRows();
    void rowShading_data();
    void rowShading();
    void labelsShowTheWay();
    void clicks_data();
    void clicks();
    void goneSheetsAndItemsAreLeftOut();
    void addToCart_data();
    void addToCart();

private:
    IssueNavigationPage *show(Project *project);
    std::unique_ptr<QDialog> mDialog;
    NavigationWidget *mStack = nullptr;
    // Filled by the observer that initTestCase() installs once for the whole run, and emptied
    // before each test.
    QList<ShowRequest> mRequests;
};

void TestIssuePage::initTestCase()
{
    setAnimationTimeFactorForTesting(0.01);
    DocumentManager::instance();
    // The observer captures this object, so cleanupTestCase() replaces it with an empty function
    // before the object goes.
    ActionHandler::setShowSheetObserverForTesting([this](Sheet *sheet, const QList<QObject *> &objects) {
        mRequests.append({sheet, objects});
    });
}

void TestIssuePage::init()
{
    // Without this a request from the previous test would be counted in the next.
    mRequests.clear();
    mDialog = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(mDialog.get());
    mStack = new NavigationWidget(mDialog.get());
    layout->addWidget(mStack);
    mDialog->resize(900, 700);
    mDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
}

void TestIssuePage::cleanup()
{
    // The project is a local of the test function and is already gone here, so the destructors of
    // the pages must not touch it.
    mDialog.reset();
    mStack = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Withdraws the value addToCart() forces, so that it does not carry over to other tests.
    setImageEnhancementEnabledForTesting(std::nullopt);
}

void TestIssuePage::cleanupTestCase()
{
    ActionHandler::setShowSheetObserverForTesting({});
    setAnimationTimeFactorForTesting(1.0);
}

// The project is examined here, when the page is made. Later changes to it do not alter the list,
// which goneSheetsAndItemsAreLeftOut() builds on.
IssueNavigationPage *TestIssuePage::show(Project *project)
{
    auto *page = new IssueNavigationPage(ProjectIssues(project), mDialog.get(), mStack);
    mStack->push(page, false);
    QCoreApplication::processEvents();
    return page;
}

void TestIssuePage::withErrors()
{
    // A step of 4 makes the page count an error, so the page shows the header and offers no way to
    // order.
    IssueProject fixture(4);
    IssueNavigationPage *page = show(&fixture.project);
    QVERIFY(page->projectIssues().hasErrors());

    QWidget *header = page->findChild<QWidget *>("highlightWidget");
    QVERIFY(header);
    QStringList texts;
    // The two labels are compared in the order in which they were added: errors first, then
    // warnings.
    for (const BoldLabel *label : header->findChildren<BoldLabel *>()) {
        texts << label->text();
        QVERIFY(label->wordWrap());
    }
    QCOMPARE(texts,
             QStringList({"Your project has Errors. A project with errors cant be ordered. Please go back to "
                          "your project and correct the errors.",
                          "A Warning descripes some minor issues. They can be ignored if you want to."}));
    QCOMPARE(header->findChild<SvgImageButton *>("error_icon") != nullptr, true);
    QCOMPARE(header->findChild<SvgImageButton *>("warning_icon") != nullptr, true);

    WizardNavigationToolBar *bar = page->toolBar();
    QVERIFY(bar->cartButton()->isHidden());
    QVERIFY(bar->nextButton()->isVisible());
    QVERIFY(bar->nextButton()->isEnabled());
    QCOMPARE(bar->nextButton()->text(), QStringLiteral("Return to project"));
    // With errors there is nothing to confirm, so neither the box nor its background may exist,
    // not even hidden.
    QVERIFY(!page->checkBox());
    QVERIFY(!page->confirmBackground());
    QVERIFY(!page->findChild<CheckBox *>());
    // From top to bottom: the list, the header, the bar.
    QVERIFY(page->listWidget()->geometry().bottom() <= header->geometry().top());
    QVERIFY(header->geometry().bottom() <= bar->geometry().top());

    QSignalSpy rejected(mDialog.get(), &QDialog::rejected);
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    // The dialog was rejected and no further page was pushed.
    QCOMPARE(mStack->count(), 1);
}

void TestIssuePage::withWarningsOnly()
{
    // A step of 2 leaves the warnings about empty boxes and the empty sheet, so the order may go
    // on once confirmed.
    IssueProject fixture(2);
    IssueNavigationPage *page = show(&fixture.project);
    QVERIFY(!page->projectIssues().hasErrors());
    QVERIFY(!page->findChild<QWidget *>("highlightWidget"));
    QCOMPARE(page->title(), QStringLiteral("Error report"));
    QVERIFY(!page->showsBackButton());

    CheckBox *box = page->checkBox();
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("agbCheckBox"));
    QCOMPARE(box->text(),
             QStringLiteral("I have checked the project for possible errors and i want to order it."));
    QWidget *background = page->confirmBackground();
    QCOMPARE(background->objectName(), QStringLiteral("confirmBackground"));
    QCOMPARE(box->parentWidget(), background);
    // The background mirrors the state of the box in a property of its own, which has to follow
    // every change of the tick.
    QCOMPARE(background->property("checked"), QVariant(false));

    WizardNavigationToolBar *bar = page->toolBar();
    QCOMPARE(bar->nextButton()->text(), QStringLiteral("Add to cart"));
    // The buttons swap roles compared with the layout for errors: there the next button returns to
    // the project, here the cart button does and the next button orders.
    QCOMPARE(bar->cartButton()->text(), QStringLiteral("Return to project"));
    QVERIFY(bar->cartButton()->isVisible());
    QVERIFY(bar->cartButton()->x() < bar->nextButton()->x());
    QVERIFY(!bar->nextButton()->isEnabled());

    // Ticked and unticked again, because the button has to lock once more and not just open the
    // first time.
    box->setChecked(true);
    QVERIFY(bar->nextButton()->isEnabled());
    QCOMPARE(background->property("checked"), QVariant(true));
    box->setChecked(false);
    QVERIFY(!bar->nextButton()->isEnabled());
    QCOMPARE(background->property("checked"), QVariant(false));
    // A disabled "Add to cart" pushes nothing.
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
    QCOMPARE(mStack->count(), 1);
}

void TestIssuePage::returnToProjectClosesAtAnyTime_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("box unticked") << false;
    QTest::newRow("box ticked") << true;
}

// Going back must not depend on the confirmation, so both states of the box lead to the same
// result: one rejection and no new page.
void TestIssuePage::returnToProjectClosesAtAnyTime()
{
    QFETCH(bool, ticked);
    IssueProject fixture(2);
    IssueNavigationPage *page = show(&fixture.project);
    page->checkBox()->setChecked(ticked);
    QSignalSpy rejected(mDialog.get(), &QDialog::rejected);
    QTest::mouseClick(page->toolBar()->cartButton(), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(mStack->count(), 1);
}

void TestIssuePage::listRows()
{
    IssueProject fixture(4);
    IssueNavigationPage *page = show(&fixture.project);
    const QList<ProjectIssues::IssueInfo> &issues = page->projectIssues().issues();
    ListWidget *list = page->listWidget();
    // One row for each issue, in the same order; labelsOf() needs this to find a row by its code.
    QCOMPARE(list->count(), issues.size());
    QCOMPARE(list->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(list->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    for (int row = 0; row < list->count(); ++row) {
        auto *container = qobject_cast<HighlightContainerWidget *>(list->itemWidget(list->item(row)));
        QVERIFY(container);
        QCOMPARE(container->headline(), issues.at(row).title);
        const QList<SvgImageButton *> icons = container->findChildren<SvgImageButton *>();
        QCOMPARE(icons.size(), 1);
        // Codes below 6 are errors and the rest warnings, so 5 gets the error icon and 6 the
        // warning icon. A new code has to be placed on the right side of this limit.
        QCOMPARE(icons.first()->objectName(),
                 issues.at(row).code < 6 ? QStringLiteral("error_icon") : QStringLiteral("warning_icon"));
        // The icon is a button class used as a picture; disabled, it does not react to clicks.
        QVERIFY(!icons.first()->isEnabled());
        // Every item of the issue has a label of its own, so a missing or doubled label shows
        // here.
        QCOMPARE(container->findChildren<IssueLabel *>().size(), issues.at(row).items.size());
    }
    // The page count's description wraps.
    const QList<IssueLabel *> description = labelsOf(page, ProjectIssues::InvalidPageCount);
    QCOMPARE(description.size(), 1);
    QVERIFY(description.first()->wordWrap());
}

// With several entries the shading alternates, starting with a shaded one: 0 shaded, 1 plain, 2
// shaded. A single entry stays plain.
void TestIssuePage::rowShading_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one entry") << int(ProjectIssues::EmptyImageBox) << QStringList{""};
    QTest::newRow("one page per entry")
        << int(ProjectIssues::EmptyTextBox) << QStringList{"GrayBackground", "", "GrayBackground"};
}

void TestIssuePage::rowShading()
{
    QFETCH(int, code);
    QFETCH(QStringList, names);
    IssueProject fixture(2);
    IssueNavigationPage *page = show(&fixture.project);
    const QList<IssueLabel *> labels = labelsOf(page, code);
    // The sizes are compared first, since the loop uses one index for both lists.
    QCOMPARE(labels.size(), names.size());
    for (qsizetype n = 0; n < labels.size(); ++n) {
        QCOMPARE(labels.at(n)->objectName(), names.at(n));
        if (names.size() > 1) {
            // Equal minimum and maximum fix the height at 30, so lines in a longer list are all of
            // one height.
            QCOMPARE(labels.at(n)->minimumHeight(), 30);
            QCOMPARE(labels.at(n)->maximumHeight(), 30);
        } else {
            // The largest size Qt allows is also a widget's default, so a single entry has no
            // height limit.
            QCOMPARE(labels.at(n)->maximumHeight(), QWIDGETSIZE_MAX);
        }
        QVERIFY(!labels.at(n)->wordWrap());
    }
}

void TestIssuePage::labelsShowTheWay()
{
    IssueProject fixture(4);
    IssueNavigationPage *page = show(&fixture.project);
    const QList<IssueLabel *> labels = page->findChildren<IssueLabel *>();
    // The fixture yields at least six labels: three text boxes, one image box, one empty sheet and
    // the page count. This keeps the loop below from passing on an empty list.
    QVERIFY(labels.size() > 4);
    for (IssueLabel *label : labels)
        QCOMPARE(label->toolTip(),
                 QStringLiteral("Please click on the Label to get to the Page causes the Error"));
    IssueLabel *label = labels.first();
    // Entries travel under their registered name.
    QVERIFY(QMetaType::fromName("IssueItem").isValid());
    // indexOfSignal() returns -1 for an unknown signature, so a renamed signal or parameter type
    // fails here.
    QVERIFY(label->metaObject()->indexOfSignal("issueClicked(IssueItem)") >= 0);
    // Qt sets this attribute when a widget gets a cursor of its own and clears it on
    // unsetCursor(), so it tells a label's own cursor from an inherited one.
    QVERIFY(!label->testAttribute(Qt::WA_SetCursor));
    // The events are sent straight to the label, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(label, &enter);
    QVERIFY(label->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QVERIFY(!label->testAttribute(Qt::WA_SetCursor));
}

void TestIssuePage::clicks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("entry");
    // -1: no request; else the sheet's index and the names of the selected objects.
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QStringList>("selected");
    // Entry 1 of the text boxes is the one on sheet 1, so the request must name that sheet and
    // select "b".
    QTest::newRow("page entry") << int(ProjectIssues::EmptyTextBox) << 1 << 1 << QStringList{"b"};
    QTest::newRow("image box") << int(ProjectIssues::EmptyImageBox) << 0 << 0 << QStringList{"box"};
    // Sheet 5 has no items, so it is shown with nothing selected.
    QTest::newRow("empty sheet") << int(ProjectIssues::EmptySheet) << 0 << 5 << QStringList{};
    // The page count concerns the whole project and has no sheet to go to, hence no request.
    QTest::newRow("description line") << int(ProjectIssues::InvalidPageCount) << 0 << -1 << QStringList{};
}

void TestIssuePage::clicks()
{
    QFETCH(int, code);
    QFETCH(int, entry);
    QFETCH(int, sheet);
    QFETCH(QStringList, selected);
    IssueProject fixture(4);
    IssueNavigationPage *page = show(&fixture.project);
    const QList<IssueLabel *> labels = labelsOf(page, code);
    // Guards the at() further down, which asserts on an index out of range.
    QVERIFY(entry < labels.size());
    QSignalSpy rejected(mDialog.get(), &QDialog::rejected);
    QTest::mouseClick(labels.at(entry), Qt::LeftButton);
    // The dialog closes in all four cases, also when there is nothing to show.
    QCOMPARE(rejected.count(), 1);
    if (sheet < 0) {
        QVERIFY(mRequests.isEmpty());
        return;
    }
    QCOMPARE(mRequests.size(), 1);
    // Compared as pointers: it has to be this very sheet, not one that looks the same.
    QCOMPARE(mRequests.first().sheet, fixture.project.sheets().at(sheet));
    QStringList names;
    for (const QObject *object : mRequests.first().objects)
        names << object->objectName();
    QCOMPARE(names, selected);
}

void TestIssuePage::goneSheetsAndItemsAreLeftOut()
{
    IssueProject fixture(4);
    IssueNavigationPage *page = show(&fixture.project);
    // Since the check, the second page went and an item of the first moved to the third.
    Sheet *first = fixture.project.sheets().at(0);
    // Taken before the removal, after which the third sheet moves from index 2 to 1.
    Sheet *third = fixture.project.sheets().at(2);
    Item *box = first->findChild<Item *>("box");
    // Taken off its old layer before it joins the new one. The item itself lives on, and only its
    // sheet no longer matches the one in the issue.
    first->contentLayer()->removeItem(box);
    third->contentLayer()->addItem(box);
    fixture.project.removeSheets({fixture.project.sheets().at(1)});

    QSignalSpy rejected(mDialog.get(), &QDialog::rejected);
    // Entry 1 pointed to the removed sheet. The click still closes the dialog but asks for
    // nothing.
    QTest::mouseClick(labelsOf(page, ProjectIssues::EmptyTextBox).at(1), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(mRequests.isEmpty());

    QTest::mouseClick(labelsOf(page, ProjectIssues::EmptyImageBox).at(0), Qt::LeftButton);
    // Closing only hides the dialog, so its page can be clicked again and the second rejection
    // brings the count to 2.
    QCOMPARE(rejected.count(), 2);
    QCOMPARE(mRequests.size(), 1);
    // The first sheet still exists and is shown, but the box has moved away from it and is left
    // out of the selection.
    QCOMPARE(mRequests.first().sheet, first);
    QVERIFY(mRequests.first().objects.isEmpty());
}

// The rows also fix the order of precedence: the first offers both enhancement and sharing, and
// the page for the enhancement wins. Sharing counts only without it, and with neither the creation
// page comes at once.
void TestIssuePage::addToCart_data()
{
    QTest::addColumn<bool>("enhancement");
    QTest::addColumn<bool>("sharing");
    QTest::addColumn<QString>("next");
    QTest::newRow("image enhancement offered") << true << true << "PdfCreationOptionNavigationPage";
    QTest::newRow("sharing selectable") << false << true << "SharedProjectOptionNavigationPage";
    QTest::newRow("neither") << false << false << "PdfCreationNavigationPage";
}

void TestIssuePage::addToCart()
{
    QFETCH(bool, enhancement);
    QFETCH(bool, sharing);
    QFETCH(QString, next);
    // Forced before the page is made, so the outcome does not depend on the machine's own setting.
    setImageEnhancementEnabledForTesting(enhancement);
    IssueProject fixture(2, sharing);
    IssueNavigationPage *page = show(&fixture.project);
    // The next button is disabled until the box is ticked, and the click would do nothing.
    page->checkBox()->setChecked(true);
    QSignalSpy rejected(mDialog.get(), &QDialog::rejected);
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    // Ordering goes on inside the same dialog, so it must stay open while the stack grows to two
    // pages.
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(mStack->count(), 2);
    NavigationPage *pushed = mStack->pages().last();
    // Compared by class name, so that the data table can name the expected page as plain text.
    QCOMPARE(QString(pushed->metaObject()->className()), next);
    PdfRenderInfo info;
    // This page is checked for its back button alone; the render details are compared for the
    // other two.
    if (auto *option = qobject_cast<PdfCreationOptionNavigationPage *>(pushed)) {
        QVERIFY(option->showsBackButton());
        return;
    }
    if (auto *shared = qobject_cast<SharedProjectOptionNavigationPage *>(pushed))
        info = shared->renderInfo();
    else if (auto *creation = qobject_cast<PdfCreationNavigationPage *>(pushed))
        info = creation->renderInfo();
    // The next page has to work on the project that was examined, handed on by pointer. If neither
    // cast above matched, info would still be in its initial state and the checks would tell.
    QCOMPARE(info.project, &fixture.project);
    QCOMPARE(info.jobType, int(PdfRenderInfo::OrderJob));
    QVERIFY(!info.name.isEmpty());
    // The job would start once the page has appeared; the dialog goes first.
    mDialog.reset();
    // The stack went with the dialog, while the project was still alive. cleanup() then resets an
    // empty pointer, which does nothing.
    mStack = nullptr;
}

VELMORA_TEST_MAIN(TestIssuePage)
#include "tst_issuepage.moc"
