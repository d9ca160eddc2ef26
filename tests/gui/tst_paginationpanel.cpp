// The pagination panel on a real editor page with a book of 120 pages: the active switch and its
// analytics event, the rows each kind of page offers, per-page colours with the page-or-project
// question, fonts without bold, the page range boxes, the numbering style and position buttons,
// the picker's geometry, what refreshes the panel, and projects without pagination.
#include "DialogResponder.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "gui/AlignmentToolButton.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/ColorPickerMenu.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/PaginationPicker.h"
#include "gui/PaginationPropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SpinBox.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/Pagination.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/BuiltInFonts.h"
#include "util/TextDocumentFunctions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFont>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace velmora::test;

namespace {

// One call of the analytics sink. init() fills it by position, so the fields must stay in the
// order of the sink's arguments.
struct AnalyticsEvent
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// A colour chosen in the picker's menu, as every way of choosing ends.
void chooseColor(ColorPicker *picker, const QColor &color)
{
    // Emits the menu's signal directly, so no menu has to open and the handlers have run when this
    // returns.
    emit picker->pickerMenu()->finished(color);
}

// Row visibility as the user sees it: hidden by the panel or not.
bool shown(const QWidget *widget)
{
    // isHidden() reads the widget's own flag and not whether it is on the screen. Most tests never
    // call show() on the panel, and isVisible() would then be false for every row. In turn, a row
    // inside a hidden box still counts as shown unless it was hidden itself.
    return !widget->isHidden();
}

} // namespace

// Each test and each data row runs against its own project and panel, built by init(). A typical
// test selects sheets with showPages(), calls markUndo(), works a control, and then compares three
// things: the value in the model, what the panel shows, and the texts of the undo steps since the
// mark. Setup changes to the model are wrapped in suspendUndo() and resumeUndo() so that they
// leave no steps of their own.
class TestPaginationPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void activeSwitch();
    void rowsByPageKind_data();
    void rowsByPageKind();
    void differentColoursAreMixedAndSetInOneStep();
    void oneColourForOnePage_data();
    void oneColourForOnePage();
    void formatControls_data();
    void formatControls();
    void familyWithoutBoldClearsBold();
    void pageRangeBoxes_data();
    void pageRangeBoxes();
    void numberingStyleButtons();
    void positionButtons();
    void storedPositionNotOffered();
    void pickerGeometry_data();
    void pickerGeometry();
    void whatRefreshesThePanel();
    void projectWithoutPagination();
    void onePageProductKeepsValidRanges();
    void wholeProjectOfManySheetsIsOneStep();

private:
    void makeFixture(const PanelSetup &setup);
    void showPages(const QList<int> &indexes);
    Pagination *pagination() const { return fixture->project()->pagination(); }
    // An index into the sheets, not a page number. A double page is one sheet with two pages, so
    // the book of 120 pages has a cover, a first page, 59 double pages and a last page: 62 sheets,
    // last index 61.
    int lastIndex() const { return int(fixture->project()->sheets().size()) - 1; }

    // Declared before the panel, so that members destroyed in reverse order also take the panel
    // down before the project it shows.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<PaginationPropertyWidget> panel;
    // Filled by the sink that init() installs, in the order the events are sent.
    QList<AnalyticsEvent> events;
};

void TestPaginationPanel::initTestCase()
{
    initializeFonts();
    // activeSwitch() counts events, so analytics has to be allowed before the first test runs, and
    // the check below stops the whole run if it is not.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestPaginationPanel::init()
{
    // QtTest uses one object for all tests and calls init() before every data row, so events of
    // the previous run would still be here.
    events.clear();
    // Installed before the fixture is built, so an event sent during setup would be recorded too
    // and upset the counts in activeSwitch(). The lambda holds this object, which is why cleanup()
    // takes it out again.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            events.append({category, action, label, value});
        });
    PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    setup.pageCount = 120;
    makeFixture(setup);
    // makeFixture() accepts a project without pagination and returns quietly, so the tests' need
    // for one is checked here.
    QVERIFY(pagination());
}

void TestPaginationPanel::makeFixture(const PanelSetup &setup)
{
    // Also called by tests that replace the fixture from init(). The old panel still refers to the
    // old project's selection, so it goes before the fixture does.
    panel.reset();
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    // The registry builds the widget from its class name. The cast gives null if the name yields
    // nothing or another class, and the next check catches both.
    panel.reset(qobject_cast<PaginationPropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("PaginationPropertyWidget"))));
    QVERIFY(panel);
    panel->setSelectionState(fixture->selectionState());
    // Not an error: the caller decides. init() fails in this case, while
    // onePageProductKeepsValidRanges() adds a pagination itself.
    if (!pagination())
        return;
    // The pagination starts active without an undo step, so the first click on the switch in a
    // test turns it off.
    fixture->project()->suspendUndo();
    pagination()->setActive(true);
    fixture->project()->resumeUndo();
}

void TestPaginationPanel::cleanup()
{
    // The same order as in makeFixture(): first the panel, then the project under it.
    panel.reset();
    fixture.reset();
    // An empty function replaces the lambda, so no later event reaches this object through it.
    GoogleAnalyticsManager::setEventSinkForTesting({});
}

// Takes sheet indexes, not page numbers. The overview comes first because several sheets can be
// selected there; oneColourForOnePage() uses showSheet() for the other view. The state is handed
// to the panel directly, so the panel is up to date when this returns.
void TestPaginationPanel::showPages(const QList<int> &indexes)
{
    fixture->showOverview();
    fixture->selectSheets(indexes);
    panel->updateFromSelection(fixture->selectionState());
}

void TestPaginationPanel::activeSwitch()
{
    QCOMPARE(Project::pageCount(fixture->project()->sheets()), 120);
    // In this book index 0 is the cover, 1 the first page and 2 the first double page. Many tests
    // use index 2 because it has both a left and a right side.
    QCOMPARE(fixture->sheet(2)->type(), int(Sheet::DoublePage));
    showPages({2});
    QCOMPARE(panel->section()->title(), QStringLiteral("Pagination"));
    QVERIFY(!panel->section()->isCollapsible());
    QCOMPARE(panel->activeSwitch()->text(), QStringLiteral("Active"));
    QVERIFY(panel->activeSwitch()->isChecked());
    // The elements of a braced list must share one type for the loop to compile, hence the casts
    // of the two boxes to QWidget.
    for (QWidget *row : {static_cast<QWidget *>(panel->settingsBox()), panel->leftRow(), panel->rightRow(),
                         static_cast<QWidget *>(panel->rangeBox())})
        QVERIFY(shown(row));

    fixture->markUndo();
    panel->activeSwitch()->click();
    QVERIFY(!pagination()->active());
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Pagination active changed")});
    for (QWidget *row : {static_cast<QWidget *>(panel->settingsBox()), panel->leftRow(), panel->rightRow(),
                         static_cast<QWidget *>(panel->rangeBox())})
        QVERIFY(!shown(row));
    // Exactly one event, so building the fixture and showing the page sent none, and the click was
    // not reported twice.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).category, AnalyticsCategory::SideBar);
    QCOMPARE(events.at(0).action, QStringLiteral("PaginationActiveChanged"));
    QCOMPARE(events.at(0).label, QStringLiteral("Inactive"));
    QCOMPARE(events.at(0).value, -1);

    // On again, on a first page: its rows as that page allows.
    showPages({1});
    // The selection changed in between, so the unchecked state comes from the model and not from
    // the earlier click.
    QVERIFY(!panel->activeSwitch()->isChecked());
    panel->activeSwitch()->click();
    QVERIFY(pagination()->active());
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(1).label, QStringLiteral("Active"));
    QVERIFY(shown(panel->settingsBox()));
    QVERIFY(shown(panel->rangeBox()));
    QVERIFY(shown(panel->rightRow()));
    // Switching on must not simply show everything again: a first page has no left side, so its
    // row stays hidden.
    QVERIFY(!shown(panel->leftRow()));
}

void TestPaginationPanel::rowsByPageKind_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    // -1 stands for the last page.
    QTest::newRow("double page") << QList<int>{2} << true << true;
    QTest::newRow("first page") << QList<int>{1} << false << true;
    // QtTest calls this function before init(), when there is no fixture to ask for its last
    // index. The test puts in the real index later.
    QTest::newRow("last page") << QList<int>{-1} << true << false;
    QTest::newRow("cover") << QList<int>{0} << false << false;
    // A side is offered only if every selected sheet has it. The double page has both and the
    // first page only the right, which leaves the right.
    QTest::newRow("double page and first page") << QList<int>{2, 1} << false << true;
    // The first page has only a right side and the last page only a left one, so nothing is common
    // to both.
    QTest::newRow("first and last page") << QList<int>{1, -1} << false << false;
}

void TestPaginationPanel::rowsByPageKind()
{
    QFETCH(QList<int>, pages);
    QFETCH(bool, left);
    QFETCH(bool, right);
    // By reference, so the real index replaces -1 in the fetched list itself, here 61.
    for (int &index : pages) {
        if (index < 0)
            index = lastIndex();
    }
    QCOMPARE(fixture->sheet(0)->type(), int(Sheet::Cover));
    QCOMPARE(fixture->sheet(lastIndex())->type(), int(Sheet::LastPage));
    showPages(pages);
    QCOMPARE(shown(panel->leftRow()), left);
    QCOMPARE(shown(panel->leftCheckBox()), left);
    QCOMPARE(shown(panel->rightRow()), right);
    QCOMPARE(shown(panel->rightCheckBox()), right);
    // A side that is not offered reads unchecked.
    if (!right)
        QVERIFY(!panel->rightCheckBox()->isChecked());
    if (!left)
        QVERIFY(!panel->leftCheckBox()->isChecked());
}

void TestPaginationPanel::differentColoursAreMixedAndSetInOneStep()
{
    Sheet *a = fixture->sheet(3);
    Sheet *b = fixture->sheet(4);
    fixture->project()->suspendUndo();
    // Only the right colours differ. The left ones are equal, to show that the mixed state is
    // worked out for each side on its own.
    a->setRightPaginationColor(QColor(Qt::blue));
    b->setRightPaginationColor(QColor(Qt::green));
    a->setLeftPaginationColor(QColor(Qt::darkRed));
    b->setLeftPaginationColor(QColor(Qt::darkRed));
    fixture->project()->resumeUndo();
    showPages({3, 4});
    // Transparent is what the picker shows when the selected sheets do not agree on a colour.
    QCOMPARE(panel->rightColorPicker()->color(), QColor(Qt::transparent));
    QCOMPARE(panel->leftColorPicker()->color(), QColor(Qt::darkRed));

    DialogResponder responder;
    fixture->markUndo();
    chooseColor(panel->rightColorPicker(), QColor(Qt::red));
    // With two sheets selected the colour goes to both at once. The question comes only for a
    // single page in the overview, as oneColourForOnePage() checks.
    QCOMPARE(responder.records().size(), 0);
    QCOMPARE(a->rightPaginationColor(), QColor(Qt::red));
    QCOMPARE(b->rightPaginationColor(), QColor(Qt::red));
    QCOMPARE(a->leftPaginationColor(), QColor(Qt::darkRed));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Right pagination color changed")});
    // One undo gives each sheet its own colour back, and the picker returns to the mixed state
    // with no call to updateFromSelection().
    fixture->undo();
    QCOMPARE(a->rightPaginationColor(), QColor(Qt::blue));
    QCOMPARE(b->rightPaginationColor(), QColor(Qt::green));
    QCOMPARE(panel->rightColorPicker()->color(), QColor(Qt::transparent));
}

void TestPaginationPanel::oneColourForOnePage_data()
{
    QTest::addColumn<bool>("overview");
    QTest::addColumn<QString>("answer");
    // The two flags separate the shown sheet from the rest: "This page" changes only the first,
    // "Whole project" both, and "Cancel" neither.
    QTest::addColumn<bool>("pageChanged");
    QTest::addColumn<bool>("othersChanged");
    QTest::newRow("cancelled") << true << QStringLiteral("Cancel") << false << false;
    QTest::newRow("this page") << true << QStringLiteral("This page") << true << false;
    QTest::newRow("whole project") << true << QStringLiteral("Whole project") << true << true;
    // An empty answer means that no question is expected: in the view of one sheet the colour goes
    // to that sheet straight away.
    QTest::newRow("single-sheet view") << false << QString() << true << false;
}

void TestPaginationPanel::oneColourForOnePage()
{
    QFETCH(bool, overview);
    QFETCH(QString, answer);
    QFETCH(bool, pageChanged);
    QFETCH(bool, othersChanged);
    const QColor before(Qt::blue);
    fixture->project()->suspendUndo();
    // Every sheet starts blue, so a yellow one afterwards can only come from the choice under
    // test.
    for (Sheet *sheet : fixture->project()->sheets())
        sheet->setLeftPaginationColor(before);
    fixture->project()->resumeUndo();
    if (overview) {
        showPages({5});
    } else {
        fixture->showSheet(5);
        panel->updateFromSelection(fixture->selectionState());
    }
    QCOMPARE(panel->leftColorPicker()->color(), before);

    DialogResponder responder;
    // Set before the colour is chosen, because the dialog opens and closes inside chooseColor().
    if (!answer.isEmpty())
        responder.answer(DialogAnswer::button(answer));
    fixture->markUndo();
    chooseColor(panel->leftColorPicker(), QColor(Qt::yellow));
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty()) {
        QCOMPARE(responder.lastRecord().text, QStringLiteral("Apply Pagination Color"));
        QCOMPARE(responder.lastRecord().informativeText,
                 QStringLiteral("Where do you want to apply the pagination color?"));
    }
    QCOMPARE(fixture->sheet(5)->leftPaginationColor(), pageChanged ? QColor(Qt::yellow) : before);
    // A sample of the others: the cover, the first page, both neighbours of sheet 5 and the last
    // page. "Whole project" reaches even the cover, for which the panel offers no rows.
    for (int index : {0, 1, 4, 6, lastIndex()})
        QCOMPARE(fixture->sheet(index)->leftPaginationColor(), othersChanged ? QColor(Qt::yellow) : before);
    // The whole project is a single step as well, with the same text as for one page.
    if (pageChanged) {
        QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Left pagination color changed")});
    } else {
        QCOMPARE(fixture->stepsSinceMark(), 0);
        // The picker shows the page's colour again.
        QCOMPARE(panel->leftColorPicker()->color(), before);
    }
}

void TestPaginationPanel::formatControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("bold") << QStringLiteral("bold");
    QTest::newRow("italic") << QStringLiteral("italic");
    QTest::newRow("size") << QStringLiteral("size");
}

void TestPaginationPanel::formatControls()
{
    QFETCH(QString, control);
    showPages({2});
    // A copy of the whole format, so that the comparison after the undo covers every property and
    // not only the one changed.
    const QTextCharFormat before = pagination()->format();
    fixture->markUndo();
    if (control == QLatin1String("bold")) {
        panel->boldButton()->click();
        QCOMPARE(pagination()->format().fontWeight(), int(QFont::Bold));
    } else if (control == QLatin1String("italic")) {
        panel->italicButton()->click();
        QVERIFY(pagination()->format().fontItalic());
    } else {
        FontSizeComboBox *box = panel->fontSizeBox();
        const int row = box->findText(QStringLiteral("24"));
        QVERIFY(row >= 0);
        box->setCurrentIndex(row);
        // Setting the index in code is not a choice by the user, so the slot for such a choice is
        // called by hand. familyWithoutBoldClearsBold() does the same.
        box->onUserActivated();
        QCOMPARE(pagination()->format().fontPointSize(), 24.0);
    }
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Pagination text format changed")});
    // Changing weight, slant or size must leave the font family alone.
    QCOMPARE(firstFontFamily(pagination()->format()), firstFontFamily(before));
    fixture->undo();
    QCOMPARE(pagination()->format(), before);
    QVERIFY(!panel->boldButton()->isChecked());
    QVERIFY(!panel->italicButton()->isChecked());
    QCOMPARE(panel->fontSizeBox()->fontSize(), before.fontPointSize());
}

void TestPaginationPanel::familyWithoutBoldClearsBold()
{
    // Preconditions on the fonts: if Prociono had a bold or italic style, the disabled buttons
    // expected below would not come about.
    QVERIFY(hasFontStyle(QStringLiteral("Arial"), FontStyle::Bold));
    QVERIFY(!hasFontStyle(QStringLiteral("Prociono"), FontStyle::Bold));
    QVERIFY(!hasFontStyle(QStringLiteral("Prociono"), FontStyle::Italic));
    fixture->project()->suspendUndo();
    pagination()->setFontFamily(QStringLiteral("Arial"));
    pagination()->setBold(true);
    fixture->project()->resumeUndo();
    showPages({2});
    QVERIFY(panel->boldButton()->isEnabled());
    QVERIFY(panel->boldButton()->isChecked());
    QVERIFY(panel->italicButton()->isEnabled());
    QVERIFY(!panel->italicButton()->isChecked());

    fixture->markUndo();
    panel->fontFamilyBox()->setFontFamily(QStringLiteral("Prociono"));
    QCOMPARE(panel->fontFamilyBox()->fontFamily(), QStringLiteral("Prociono"));
    panel->fontFamilyBox()->onUserActivated();
    QCOMPARE(firstFontFamily(pagination()->format()), QStringLiteral("Prociono"));
    // The weight in the model has to go back to normal, not only the button, or the pagination
    // would keep a weight that the family does not have.
    QCOMPARE(pagination()->format().fontWeight(), int(QFont::Normal));
    QVERIFY(!panel->boldButton()->isEnabled());
    QVERIFY(!panel->boldButton()->isChecked());
    QVERIFY(!panel->italicButton()->isEnabled());
    // The number of steps is left open. There must be at least one, and each must carry the same
    // text.
    const QStringList texts = fixture->stepTextsSinceMark();
    QVERIFY(!texts.isEmpty());
    for (const QString &text : texts)
        QCOMPARE(text, QStringLiteral("Pagination text format changed"));

    // Back to a family with bold: the button is offered again, and bold stays off.
    panel->fontFamilyBox()->setFontFamily(QStringLiteral("Arial"));
    panel->fontFamilyBox()->onUserActivated();
    QVERIFY(panel->boldButton()->isEnabled());
    // The bold that was cleared is not remembered for the return to Arial.
    QVERIFY(!panel->boldButton()->isChecked());
    QCOMPARE(pagination()->format().fontWeight(), int(QFont::Normal));
}

void TestPaginationPanel::pageRangeBoxes_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("numbered"); // the highest number, on the last page
    QTest::newRow("book of 120 pages") << "Premium_A4_Portrait" << 120 << 120;
    // the outer sheet holds the two covers, which carry no numbers
    QTest::newRow("wire-bound book of 40 pages") << "Wired_A4_Portrait" << 40 << 38;
}

void TestPaginationPanel::pageRangeBoxes()
{
    QFETCH(QString, product);
    QFETCH(int, pages);
    QFETCH(int, numbered);
    // init() has already built the 120-page book, so only the other product needs a new fixture.
    if (product != QLatin1String("Premium_A4_Portrait")) {
        PanelSetup setup;
        setup.productId = product;
        setup.pageCount = pages;
        makeFixture(setup);
        QVERIFY(pagination());
    }
    QCOMPARE(Project::pageCount(fixture->project()->sheets()), pages);
    // Asks the sheets themselves for the highest number, independently of the boxes. Both sides
    // start at -1, below any page number, so a side left untouched never wins.
    const auto highestNumber = [this] {
        int highest = -1;
        for (const Sheet *sheet : fixture->project()->sheets()) {
            int left = -1;
            int right = -1;
            sheet->pageNumbers(left, right);
            highest = std::max({highest, left, right});
        }
        return highest;
    };
    QCOMPARE(highestNumber(), numbered);
    showPages({2});
    QCOMPARE(pagination()->endOffset(), 0);
    // The end box shows a page number while the model stores the distance from the end. With an
    // offset of 0 it shows the highest number: 120 for the first book, 38 for the wire-bound one.
    QCOMPARE(panel->endBox()->maximum(), numbered);
    QCOMPARE(panel->endBox()->value(), numbered);
    // One less than the highest number, so in the 120-page book the start can go up to 119.
    QCOMPARE(panel->startBox()->maximum(), numbered - 1);
    QCOMPARE(panel->startBox()->value(), 1);

    fixture->markUndo();
    // For 120 numbered pages the box is set to 100, which is stored as 120 - 100 = 20. The highest
    // number on the sheets falls to 100 as well.
    panel->endBox()->setValue(numbered - 20);
    QCOMPARE(pagination()->endOffset(), 20);
    QCOMPARE(highestNumber(), numbered - 20);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("End Offset Changed")});
    fixture->markUndo();
    // The box counts from 1 and the offset from 0, so a start at page 3 is stored as 2.
    panel->startBox()->setValue(3);
    QCOMPARE(pagination()->startOffset(), 2);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Start Offset Changed")});

    // Undo shows the stored offsets again.
    fixture->undo();
    // The start was changed last, so the first undo takes that back and the second one the end.
    fixture->undo();
    QCOMPARE(panel->startBox()->value(), 1);
    QCOMPARE(panel->endBox()->value(), numbered);
}

void TestPaginationPanel::numberingStyleButtons()
{
    showPages({2});
    QButtonGroup *group = panel->styleGroup();
    QCOMPARE(group->buttons().size(), 3);
    // The ids in the group are the values stored as the pagination type: the click on button 1
    // below stores 1.
    QCOMPARE(group->button(0)->text(), QStringLiteral("1"));
    QCOMPARE(group->button(1)->text(), QStringLiteral("-1-"));
    QCOMPARE(group->button(2)->text(), QStringLiteral("[1]"));
    // The chosen style is shown by a button held down, not by a checked one, so the tests here ask
    // isDown().
    QVERIFY(group->button(0)->isDown());
    QVERIFY(!group->button(0)->isCheckable());

    panel->show();
    // The simulated mouse needs the panel's window on the screen, unlike click(), which works on a
    // panel that was never shown.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    fixture->markUndo();
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    QCOMPARE(pagination()->paginationType(), 1);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Pagination format changed")});
    // A Qt button goes up when the mouse is released, so the panel has to press the chosen one
    // down again afterwards. Only a real mouse click shows this.
    QVERIFY(group->button(1)->isDown());
    QVERIFY(!group->button(0)->isDown());
    QVERIFY(!group->button(2)->isDown());

    fixture->undo();
    QVERIFY(group->button(0)->isDown());
    QVERIFY(!group->button(1)->isDown());
}

void TestPaginationPanel::positionButtons()
{
    showPages({2});
    PaginationPicker *picker = panel->picker();
    // The groups use the alignment value as the button id: bottom 0x40 plus right 0x02 gives 0x42.
    // One value serves both pages, and right means the outer edge, so on the left page that button
    // sits at the left.
    const int bottomOuter = int((Qt::AlignBottom | Qt::AlignRight).toInt());
    QCOMPARE(int(pagination()->position().toInt()), bottomOuter);
    QVERIFY(picker->leftGroup()->button(bottomOuter)->isChecked());

    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QSignalSpy changed(picker, &PaginationPicker::positionChanged);
    // Top 0x20 plus horizontal centre 0x04 gives 0x24.
    const int topCentre = int((Qt::AlignTop | Qt::AlignHCenter).toInt());
    fixture->markUndo();
    QTest::mouseClick(picker->rightGroup()->button(topCentre), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(int(pagination()->position().toInt()), topCentre);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Pagination position changed")});
    // The left page follows the right one.
    QCOMPARE(picker->leftGroup()->checkedId(), topCentre);
    QCOMPARE(picker->rightGroup()->checkedId(), topCentre);

    // The selected button again: nothing.
    fixture->markUndo();
    // This button was never clicked itself; it became checked by following the right page. It must
    // still count as selected: no signal and no undo step.
    QTest::mouseClick(picker->leftGroup()->button(topCentre), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestPaginationPanel::storedPositionNotOffered()
{
    fixture->project()->suspendUndo();
    // Left alone, value 1, is none of the five ids in the picker's groups. The picker keeps the
    // value as it is and checks no button, instead of moving to the nearest position.
    pagination()->setPosition(Qt::AlignLeft);
    fixture->project()->resumeUndo();
    showPages({2});
    QCOMPARE(int(panel->picker()->position().toInt()), 1);
    QVERIFY(!panel->picker()->leftGroup()->checkedButton());
    QVERIFY(!panel->picker()->rightGroup()->checkedButton());
}

void TestPaginationPanel::pickerGeometry_data()
{
    // The picture is 150 x 90: r = (5, 3)-(144, 84); the left page's middle 37, the right's 112.
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("left");
    QTest::addColumn<QPoint>("right");
    // The numbers fit a button of 13 by 13 pixels. Centred on the pages: 37 - 6 = 31 and 112 - 6 =
    // 106. At the right and bottom edges: 144 - 12 = 132 and 84 - 12 = 72. In the vertical middle
    // of 3 to 84: 43 - 6 = 37.
    QTest::newRow("top centre") << 0x24 << QPoint(31, 3) << QPoint(106, 3);
    QTest::newRow("top outer") << 0x22 << QPoint(5, 3) << QPoint(132, 3);
    QTest::newRow("centre outer") << 0x82 << QPoint(5, 37) << QPoint(132, 37);
    QTest::newRow("bottom outer") << 0x42 << QPoint(5, 72) << QPoint(132, 72);
    QTest::newRow("bottom centre") << 0x44 << QPoint(31, 72) << QPoint(106, 72);
}

void TestPaginationPanel::pickerGeometry()
{
    QFETCH(int, position);
    QFETCH(QPoint, left);
    QFETCH(QPoint, right);
    // A picker on its own, with no panel to give it a position, so no button may be checked at the
    // end.
    PaginationPicker picker;
    const QImage picture(QStringLiteral(":/images/background_page_number_position.png"));
    // The expected coordinates hold for this size only, so a picture of another size fails here
    // first.
    QCOMPARE(picture.size(), QSize(150, 90));
    QCOMPARE(picker.minimumSize(), picture.size());
    QCOMPARE(picker.maximumSize(), picture.size());
    // Five positions for each of two pages. The total also shows that the picker has no button
    // outside the two groups.
    QCOMPARE(picker.findChildren<QAbstractButton *>().size(), 10);
    QCOMPARE(picker.leftGroup()->buttons().size(), 5);
    QCOMPARE(picker.rightGroup()->buttons().size(), 5);
    QAbstractButton *leftButton = picker.leftGroup()->button(position);
    QAbstractButton *rightButton = picker.rightGroup()->button(position);
    // button() returns null for an id that is not in the group, so this has to come before the
    // buttons are used.
    QVERIFY(leftButton && rightButton);
    QCOMPARE(leftButton->objectName(), QStringLiteral("pagination"));
    QCOMPARE(leftButton->parent(), &picker);
    QCOMPARE(leftButton->pos(), left);
    QCOMPARE(rightButton->pos(), right);
    QVERIFY(!leftButton->isChecked());
}

void TestPaginationPanel::whatRefreshesThePanel()
{
    showPages({2});
    QVERIFY(panel->activeSwitch()->isChecked());
    fixture->markUndo();
    panel->updateFromSelection(fixture->selectionState());
    // A refresh fills the controls from the model, and that must not be taken for an edit and
    // written back.
    QCOMPARE(fixture->stepsSinceMark(), 0);

    // A page key refreshes from the page.
    fixture->sheet(2)->setRightPaginationColor(QColor(Qt::magenta));
    QCOMPARE(panel->rightColorPicker()->color(), QColor(Qt::magenta));

    // A silent change shows only after a notification the panel listens to.
    Pagination changed;
    changed.initDefaults();
    changed.setActive(false);
    pagination()->copySettingsFrom(&changed);
    RootPropertyObserver *root = PropertyObserver::rootObserver(fixture->project());
    // The right key, but from a pagination that is not the project's: the switch keeps its old
    // state although the model is already inactive.
    emit root->propertyDidChange(&changed, PropertyKey::active, QVariant(true), QVariant(false));
    QVERIFY(panel->activeSwitch()->isChecked());
    // Now the project's own pagination, but with a key that does not refresh the panel. Only the
    // next call has both the right object and the right key.
    emit root->propertyDidChange(pagination(), PropertyKey::firstPageVisible, QVariant(), QVariant());
    QVERIFY(panel->activeSwitch()->isChecked());
    emit root->propertyDidChange(pagination(), PropertyKey::active, QVariant(true), QVariant(false));
    QVERIFY(!panel->activeSwitch()->isChecked());

    // A page key from any object.
    pagination()->setActive(true);
    // The setter notifies on its own, so the panel is in step with the model again before the
    // second silent change.
    QVERIFY(panel->activeSwitch()->isChecked());
    // Takes over the current settings first, so that the copy back differs in the active flag
    // only.
    changed.copySettingsFrom(pagination());
    changed.setActive(false);
    pagination()->copySettingsFrom(&changed);
    // Sheet 40 is not selected and the values are empty, yet the active switch follows. The panel
    // reads the model again and does not use what the notification carries.
    emit root->propertyDidChange(fixture->sheet(40), PropertyKey::leftPaginationVisible, QVariant(),
                                 QVariant());
    QVERIFY(!panel->activeSwitch()->isChecked());
}

void TestPaginationPanel::projectWithoutPagination()
{
    showPages({2});
    // Removed after the panel was filled, so its controls still show the old settings when they
    // are used below.
    fixture->project()->setPagination(nullptr);
    fixture->markUndo();
    panel->activeSwitch()->click();
    panel->endBox()->setValue(50);
    // One page in the overview normally brings up the question. There is no responder here, so the
    // choice has to end without a dialog.
    chooseColor(panel->rightColorPicker(), QColor(Qt::cyan));
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QVERIFY(fixture->sheet(2)->rightPaginationColor() != QColor(Qt::cyan));
    // A refresh shows nothing and writes nothing.
    panel->updateFromSelection(fixture->selectionState());
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestPaginationPanel::onePageProductKeepsValidRanges()
{
    // A poster of one page, given a pagination.
    PanelSetup setup;
    // Replaces the book from init() with one built from the default setup.
    makeFixture(setup);
    if (!pagination()) {
        auto *added = new Pagination;
        added->initDefaults();
        fixture->project()->setPagination(added);
    }
    showPages({0});
    QCOMPARE(Project::pageCount(fixture->project()->sheets()), 1);
    // The highest number minus one would give 0 here, below the minimum of 1, so the maximum must
    // not follow that rule for a single page.
    QVERIFY(panel->startBox()->maximum() >= panel->startBox()->minimum());
    QCOMPARE(panel->startBox()->minimum(), 1);
    QCOMPARE(panel->startBox()->value(), 1);
    QCOMPARE(panel->endBox()->maximum(), 1);
    QCOMPARE(panel->endBox()->value(), 1);
    // Narrowing the range of a spin box can change its value and signal it. The offsets must still
    // be 0, so showing the page wrote nothing to the model.
    QCOMPARE(pagination()->startOffset(), 0);
    QCOMPARE(pagination()->endOffset(), 0);
}

void TestPaginationPanel::wholeProjectOfManySheetsIsOneStep()
{
    PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    // A cover, a first page, 397 double pages and a last page.
    setup.pageCount = 796;
    makeFixture(setup);
    // The cover is a sheet but not counted as a page: 1 + 397 * 2 + 1 = 796 pages on 1 + 1 + 397 +
    // 1 = 400 sheets.
    QCOMPARE(fixture->project()->sheets().size(), 400);
    showPages({7});
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QStringLiteral("Whole project")));
    fixture->markUndo();
    chooseColor(panel->rightColorPicker(), QColor(Qt::darkGreen));
    QCOMPARE(responder.unexpectedCount(), 0);
    // One step for 400 changed sheets, so a single undo takes back the whole choice.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Right pagination color changed")});
    for (const Sheet *sheet : fixture->project()->sheets())
        QCOMPARE(sheet->rightPaginationColor(), QColor(Qt::darkGreen));
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
VELMORA_TEST_MAIN(TestPaginationPanel)
#include "tst_paginationpanel.moc"
