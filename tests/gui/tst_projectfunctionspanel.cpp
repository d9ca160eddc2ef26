// The project functions panel on editor pages of fixture products: which buttons show for which
// selection and product, where each click goes (the controller's and the command handler's slots,
// the main window's product options), and the orientation switch: queued, text editing ended,
// the other orientation chosen, one undo step.
#include "PanelFixture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/FlatImageButton.h"
#include "gui/MainWindow.h"
#include "gui/ProjectFunctionsPropertyWidget.h"
#include "gui/ProjectInformationWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SvgImageButton.h"
#include "model/BookEndLeafSheet.h"
#include "model/DoublePageSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/TextItem.h"
#include "startscreen/StartScreenWidget.h"
#include "util/AnimationTiming.h"

#include <QLabel>
#include <QUndoStack>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// The visible controls by short name, in panel order.
const QStringList kControls{"options", "pdf",    "export", "format", "orientation",
                            "label",   "double", "left",   "right"};

// Turns the name used in a data row into a product. A name that meets no branch, such as "book",
// keeps the fixture's defaults apart from the three texts. The order matters inside the poster
// branch: it takes whatever starts with "poster", then compares whole names, so "poster, none"
// ends in the last else with no attributes.
ProductFixture productOfKind(const QString &kind)
{
    ProductFixture product;
    product.group = QStringLiteral("Group");
    product.title = QStringLiteral("Title");
    product.description = QStringLiteral("Format");
    if (kind == QLatin1String("material cover")) {
        product.type = QStringLiteral("materialcoverbook");
    } else if (kind.startsWith(QLatin1String("poster"))) {
        // With minimum, maximum and step all 1, the poster has one possible sheet count. That
        // makes it the one-sheet case of the orientation rows; the kinds that follow differ only
        // in the orientations they offer and in which is the default.
        product.type = QStringLiteral("poster");
        product.marketingType = QStringLiteral("wallprints");
        product.withCover = false;
        product.pageMin = product.pageMax = product.pageStep = 1;
        if (kind == QLatin1String("poster"))
            product.attributes =
                QStringLiteral(R"(<orientation id="portrait" default="1"/><orientation id="landscape"/>)");
        else if (kind == QLatin1String("poster, one orientation"))
            product.attributes = QStringLiteral(R"(<orientation id="portrait" default="1"/>)");
        else if (kind == QLatin1String("poster, square"))
            product.attributes =
                QStringLiteral(R"(<orientation id="square" default="1"/><orientation id="portrait"/>)");
        else if (kind == QLatin1String("poster, landscape and square"))
            product.attributes =
                QStringLiteral(R"(<orientation id="square" default="1"/><orientation id="landscape"/>)");
        else
            product.attributes.clear();
    } else if (kind == QLatin1String("book, two orientations")) {
        // Same two orientations as "poster", but type and page range stay those of the default
        // book. The pair of rows shows that the offered values alone do not bring up the
        // orientation button.
        product.attributes =
            QStringLiteral(R"(<orientation id="portrait" default="1"/><orientation id="landscape"/>)");
    } else if (kind == QLatin1String("photo strip")) {
        product.type = QStringLiteral("photostrip");
        product.marketingType = QStringLiteral("photoprints");
        product.withCover = false;
    } else if (kind == QLatin1String("advent calendar")) {
        product.type = QStringLiteral("adventcalendar");
        product.marketingType = QStringLiteral("calendars");
        product.withCover = false;
    }
    return product;
}

} // namespace

// Most tests follow one path: open() builds fixture and panel, select() chooses sheets and returns
// the resulting state, and updateFromSelection() hands that state to the panel, whose controls are
// then read or clicked. What the clicks trigger is collected in mCommands by the observer and
// connections that initTestCase() installs once for the whole run.
class TestProjectFunctionsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void registeredAndBuilt();
    void visibleControls_data();
    void visibleControls();
    void productOptionsStayHiddenForAnAdventCalendar();
    void clicksReachTheirCommands();
    void orientationSwitch_data();
    void orientationSwitch();

private:
    // Gives false after logging the fixture's error, so callers wrap it in QVERIFY; going on after
    // a failure would use a panel that was never built.
    bool open(const QString &kind);
    // The fixture's state after choosing the selection.
    EditorSelectionState select(const QString &selection);
    QStringList shownControls() const;
    QWidget *control(const QString &name) const;

    // Declared before mPanel, so that the panel is destroyed first when the members go in reverse
    // order. cleanup() and open() keep the same order by hand.
    std::unique_ptr<PanelFixture> mFixture;
    std::unique_ptr<ProjectFunctionsPropertyWidget> mPanel;
    // Commands in the order they arrived. The comparison is by whole list, so an extra, missing or
    // reordered command fails the test.
    QStringList mCommands;
};

void TestProjectFunctionsPanel::initTestCase()
{
    // Set before the first widget exists. The click test waits for real animations of the section
    // and the start screen, so their length adds to its running time.
    setAnimationTimeFactorForTesting(0.02);
    // Tests here open and destroy top-level windows. By default Qt asks the application to quit
    // once the last visible one closes, which could happen between two tests.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    DocumentManager::instance();
    // Keeps only the layout commands, with their argument as part of the text: the third layout
    // button arrives as "onLayoutApply(2)". Other observed commands are dropped, so they cannot
    // disturb the expected list. The function captures this and must therefore be taken out again
    // in cleanupTestCase().
    ActionHandler::setCommandObserverForTesting([this](const char *command) {
        const QString name = QString::fromLatin1(command);
        if (name.startsWith(QLatin1String("onLayoutApply(")))
            mCommands.append(name);
    });
    DocumentManager *controller = DocumentManager::instance();
    // These three actions are signals of the controller rather than observed commands, so each is
    // recorded under a fixed text. Passing this as the context object ends the connections
    // together with the test object.
    connect(controller, &DocumentManager::previewPdfRequested, this,
            [this] { mCommands << "onCreatePreviewPdf"; });
    connect(controller, &DocumentManager::exportImagesRequested, this,
            [this] { mCommands << "onExportImages"; });
    connect(controller, &DocumentManager::formatChangeRequested, this,
            [this] { mCommands << "onFormatChange"; });
}

void TestProjectFunctionsPanel::cleanupTestCase()
{
    // An empty function replaces the one that captured this, so no later command can call into a
    // destroyed test object.
    ActionHandler::setCommandObserverForTesting({});
}

void TestProjectFunctionsPanel::cleanup()
{
    // The panel holds a selection state taken from the fixture, so it goes first. Clearing the
    // commands lets the next test or data row start from an empty list.
    mPanel.reset();
    mFixture.reset();
    mCommands.clear();
}

bool TestProjectFunctionsPanel::open(const QString &kind)
{
    // Both are released before the new fixture is built. Assigning the new pointer alone would
    // construct the second fixture while the first one still existed.
    mPanel.reset();
    mFixture.reset();
    PanelSetup setup;
    setup.productXml = productOfKind(kind).xml();
    mFixture = std::make_unique<PanelFixture>(setup);
    if (!mFixture->isValid()) {
        qWarning() << mFixture->error();
        return false;
    }
    mPanel = std::make_unique<ProjectFunctionsPropertyWidget>();
    // Only stores the starting state. The controls are judged after updateFromSelection(), which
    // the tests call themselves once the selection or the project is as they need it.
    mPanel->setSelectionState(mFixture->selectionState());
    return true;
}

// Works on the project of the last open() and can change it: "full-page double page" inserts a
// sheet. The state is read at the very end, so it reflects the final selection. An unknown name
// selects nothing itself and returns the state as the overview left it.
EditorSelectionState TestProjectFunctionsPanel::select(const QString &selection)
{
    Project *project = mFixture->project();
    const QList<Sheet *> sheets = project->sheets();
    // Gives the position of the first sheet that passes the test, or -1 when none does. Positions
    // refer to the list read above, so they hold only as long as no sheet is inserted before they
    // are used.
    const auto indexWhere = [&sheets](const std::function<bool(Sheet *)> &test) {
        for (int i = 0; i < sheets.size(); ++i) {
            if (test(sheets.at(i)))
                return i;
        }
        return -1;
    };
    // Builds a test for one of the two ends of the book. The class alone cannot tell them apart,
    // so the sheet's type is compared too. The type is captured by value because the returned
    // function outlives this call.
    const auto endLeaf = [](int type) {
        return
            [type](Sheet *sheet) { return qobject_cast<BookEndLeafSheet *>(sheet) && sheet->type() == type; };
    };
    // End leaves are excluded by class as well as by type, so the match is an inner double page
    // whatever type an end leaf reports.
    const auto doublePage = [](Sheet *sheet) {
        return !qobject_cast<BookEndLeafSheet *>(sheet) && sheet->type() == Sheet::DoublePage;
    };

    // Selection is by sheet position in the overview, so the overview is brought up first even if
    // a test had a single page open before.
    mFixture->showOverview();
    if (selection == QLatin1String("nothing")) {
        mFixture->selectSheets({});
    } else if (selection == QLatin1String("double page")) {
        mFixture->selectSheets({indexWhere(doublePage)});
    } else if (selection == QLatin1String("full-page double page")) {
        // A double page whose only background part is the full page.
        auto *sheet = new DoublePageSheet;
        // The sheet is a DoublePageSheet by class but gets the FirstPage type, which leaves it
        // with the full-page background part only. Size and crop box come from the first sheet, so
        // it fits the product it is put into.
        sheet->initialize(Sheet::FirstPage, sheets.constFirst()->size(), sheets.constFirst()->cropBox());
        project->insertSheet(1, sheet);
        // Shown a second time because the first call came before the insertion; the new sheet at
        // position 1 has to be part of the overview to be selected.
        mFixture->showOverview();
        mFixture->selectSheets({1});
    } else if (selection == QLatin1String("first end leaf")) {
        mFixture->selectSheets({indexWhere(endLeaf(Sheet::FirstPage))});
    } else if (selection == QLatin1String("last end leaf")) {
        mFixture->selectSheets({indexWhere(endLeaf(Sheet::LastPage))});
    } else if (selection == QLatin1String("two pages")) {
        // Takes the first inner double page and its direct neighbour. With two sheets selected the
        // panel is expected to offer no layout button, whatever each sheet would offer alone.
        const int first = indexWhere(doublePage);
        mFixture->selectSheets({first, first + 1});
    } else if (selection == QLatin1String("first sheet")) {
        mFixture->selectSheets({0});
    }
    return mFixture->selectionState();
}

// Finds a control by its position in kControls, so the list here must keep exactly that order:
// "left" is entry 7 there and leftPagesButton() is entry 7 here. An unknown name gives index -1,
// for which value() returns a null pointer.
QWidget *TestProjectFunctionsPanel::control(const QString &name) const
{
    const QList<QWidget *> controls{
        mPanel->productOptionsButton(), mPanel->previewPdfButton(),        mPanel->exportImagesButton(),
        mPanel->formatChangeButton(),   mPanel->orientationChangeButton(), mPanel->applyLayoutLabel(),
        mPanel->doublePagesButton(),    mPanel->leftPagesButton(),         mPanel->rightPagesButton()};
    return controls.value(int(kControls.indexOf(name)));
}

QStringList TestProjectFunctionsPanel::shownControls() const
{
    QStringList shown;
    for (const QString &name : kControls) {
        // Asks for the control's own hidden flag. isVisible() would be false for every control
        // while the panel itself is not on screen, which is the case in visibleControls().
        if (!control(name)->isHidden())
            shown.append(name);
    }
    return shown;
}

void TestProjectFunctionsPanel::registeredAndBuilt()
{
    // Goes through the registry by class name, as opposed to the direct construction in open().
    // The unique_ptr owns the result as the base type; the cast below gives null if another class
    // is registered under the name, and the check after it stops the test.
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("ProjectFunctionsPropertyWidget")));
    auto *panel = qobject_cast<ProjectFunctionsPropertyWidget *>(made.get());
    QVERIFY(panel);
    QCOMPARE(panel->section()->title(), QStringLiteral("Project Functions"));
    QVERIFY(panel->section()->isCollapsible());
    // Panel and embedded information panel report the same section as their container, which is
    // what puts the information rows and the buttons under one title.
    QCOMPARE(panel->container(), panel->section());
    QCOMPARE(panel->informationWidget()->container(), panel->section());
    QCOMPARE(panel->productOptionsButton()->objectName(),
             QStringLiteral("ProjectPropertyWidgetOpenPOptionsButton"));
    QCOMPARE(panel->productOptionsButton()->text(), QStringLiteral("Open Product Options"));

    // Everything lies in the section, the information panel first, in the order of the buttons.
    const QList<QWidget *> order{panel->informationWidget(),  panel->productOptionsButton(),
                                 panel->previewPdfButton(),   panel->exportImagesButton(),
                                 panel->formatChangeButton(), panel->orientationChangeButton(),
                                 panel->applyLayoutLabel(),   panel->doublePagesButton(),
                                 panel->leftPagesButton(),    panel->rightPagesButton()};
    // Starts at the preview button, since the information panel has no text and the product
    // options text was compared above. That is the reason for the offset of two: order 2 pairs
    // with text 0, and order 9, the right pages button, with text 7.
    const QStringList texts{"Create Preview PDF",        "Export Images",     "Change Format",
                            "Change Format Orientation", "Apply Layout:",     "on all Double pages",
                            "on all Left pages",         "on all Right pages"};
    QVBoxLayout *rows = panel->section()->contentLayout();
    QCOMPARE(rows->count(), int(order.size()));
    for (int i = 0; i < order.size(); ++i) {
        // The control only has to lie within the row's widget, so a row may wrap it in a further
        // widget. The text is read as a property because the list mixes a label with several
        // button classes.
        QVERIFY(rows->itemAt(i)->widget()->isAncestorOf(order.at(i)));
        if (i >= 2)
            QCOMPARE(order.at(i)->property("text").toString(), texts.at(i - 2));
    }
}

void TestProjectFunctionsPanel::visibleControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<QStringList>("visible");

    // The expected lists are compared in order with shownControls(), so whatever is added to these
    // four has to follow the order of kControls: "orientation" directly after "format", then the
    // label, then the layout buttons.
    const QStringList always{"options", "pdf", "export", "format"};
    QTest::newRow("nothing selected") << "book"
                                      << "nothing" << false << always;
    QTest::newRow("a double page") << "book"
                                   << "double page" << false
                                   << always + QStringList{"label", "double", "left", "right"};
    QTest::newRow("a double page with the full page only")
        << "book"
        << "full-page double page" << false << always + QStringList{"label", "double"};
    // An end leaf has one page to lay out: the right one at the front of the book, the left one at
    // its back. The double-page button is missing for both.
    QTest::newRow("first end leaf") << "book"
                                    << "first end leaf" << false << always + QStringList{"label", "right"};
    QTest::newRow("last end leaf") << "book"
                                   << "last end leaf" << false << always + QStringList{"label", "left"};
    QTest::newRow("two pages") << "book"
                               << "two pages" << false << always;
    QTest::newRow("a material cover") << "material cover"
                                      << "first sheet" << false << always;
    // Same selection as "a double page" above; only the flag differs. Automatic layout takes away
    // the label together with its buttons, not the buttons alone.
    QTest::newRow("automatic layout") << "book"
                                      << "double page" << true << always;
    QTest::newRow("automatic layout, first end leaf") << "book"
                                                      << "first end leaf" << true << always;
    // These two kinds lose common buttons as well: both lack the format change, and the advent
    // calendar also lacks the product options. Hence they spell out their lists instead of
    // building on the shared four.
    QTest::newRow("photo strip") << "photo strip"
                                 << "nothing" << false << QStringList{"options", "pdf", "export"};
    QTest::newRow("advent calendar") << "advent calendar"
                                     << "first sheet" << false << QStringList{"pdf", "export"};
    QTest::newRow("two orientations") << "poster"
                                      << "nothing" << false << always + QStringList{"orientation"};
    // Only a one-sheet product whose page may turn offers the switch; it turns that one page.
    QTest::newRow("two orientations, a book") << "book, two orientations"
                                              << "nothing" << false << always;
    QTest::newRow("one orientation") << "poster, one orientation"
                                     << "nothing" << false << always;
    QTest::newRow("no orientation") << "poster, none"
                                    << "nothing" << false << always;
}

void TestProjectFunctionsPanel::visibleControls()
{
    QFETCH(QString, kind);
    QFETCH(QString, selection);
    QFETCH(bool, autoLayout);
    QFETCH(QStringList, visible);

    QVERIFY(open(kind));
    // Set before the selection is made and the panel updated, so the state and the visible
    // controls are both worked out with the flag in place.
    mFixture->project()->setAutoLayoutActive(autoLayout);
    const EditorSelectionState state = select(selection);
    // Guards the rows that expect only the common buttons. If the wanted sheet were not found and
    // nothing got selected, they would pass without having tested their case.
    if (selection != QLatin1String("nothing"))
        QVERIFY(!state.selection.sheets().isEmpty());
    mPanel->updateFromSelection(state);
    QCOMPARE(shownControls(), visible);
    // The information panel follows every update.
    QVERIFY(mPanel->informationWidget()->form());
}

void TestProjectFunctionsPanel::productOptionsStayHiddenForAnAdventCalendar()
{
    QVERIFY(open(QStringLiteral("advent calendar")));
    // Two updates in a row with different selections: the button must not come back when the sheet
    // is deselected. The preview button is checked last to show that the panel hides this one
    // button and not its whole set.
    mPanel->updateFromSelection(select(QStringLiteral("first sheet")));
    QVERIFY(mPanel->productOptionsButton()->isHidden());
    mPanel->updateFromSelection(select(QStringLiteral("nothing")));
    QVERIFY(mPanel->productOptionsButton()->isHidden());
    QVERIFY(!mPanel->previewPdfButton()->isHidden());
}

void TestProjectFunctionsPanel::clicksReachTheirCommands()
{
    MainWindow window(DocumentManager::instance());
    // A failing QVERIFY returns from the function at once, so the guard below undoes this on every
    // way out. Its deleter deletes nothing; it only takes the pointer back. Being declared after
    // the window, it runs first, while the window still exists.
    DocumentManager::instance()->setMainWindowForTesting(&window);
    // The controller lets go of the window however the test ends.
    const std::unique_ptr<QObject, void (*)(QObject *)> release(
        &window, [](QObject *) { DocumentManager::instance()->setMainWindowForTesting(nullptr); });
    window.setGeometry(100, 50, 1300, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(open(QStringLiteral("book")));
    // The panel has no parent here and is its own window. It needs a real size because the
    // simulated clicks go to the centre of each button.
    mPanel->resize(298, 900);
    mPanel->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPanel.get()));
    mPanel->section()->collapse(false);
    // Waits for both conditions: a section still unfolding would move the buttons, and one that is
    // still collapsed would not show them at all.
    QVERIFY(QTest::qWaitFor(
        [this] { return !mPanel->section()->isAnimating() && !mPanel->section()->isCollapsed(); }));
    // With automatic layout on, the three layout buttons used below would be hidden.
    mFixture->project()->setAutoLayoutActive(false);
    const EditorSelectionState state = select(QStringLiteral("double page"));
    QCOMPARE(state.selection.sheets().size(), 1);
    mPanel->updateFromSelection(state);
    // On failure the message lists class, hidden flag and height from the button up to its window.
    // An entry such as "QWidget:1:0" points to the ancestor that is hidden and has no height,
    // which the button's own state would not reveal.
    QTRY_VERIFY2(mPanel->rightPagesButton()->isVisible(), qPrintable([this] {
                     QStringList chain;
                     for (QWidget *w = mPanel->rightPagesButton(); w; w = w->parentWidget())
                         chain << QStringLiteral("%1:%2:%3")
                                      .arg(w->metaObject()->className())
                                      .arg(w->isHidden())
                                      .arg(w->height());
                     return chain.join(QLatin1Char(' '));
                 }()));

    // This click ends in the main window, not in mCommands: the start screen has to come up in the
    // mode for changing product options. The command list compared below therefore begins with the
    // preview.
    QTest::mouseClick(mPanel->productOptionsButton(), Qt::LeftButton);
    QCOMPARE(window.startScreenWidget()->mode(), int(ProductOptionChange));
    QVERIFY(window.isStartScreenVisible());

    // Leaves out "orientation", since a plain book does not show that button. The order of the
    // names is the order of the expected list; double, left and right arrive as layout arguments
    // 0, 1 and 2.
    for (const char *name : {"pdf", "export", "format", "double", "left", "right"})
        QTest::mouseClick(control(QString::fromLatin1(name)), Qt::LeftButton);
    QCOMPARE(mCommands, (QStringList{"onCreatePreviewPdf", "onExportImages", "onFormatChange",
                                     "onLayoutApply(0)", "onLayoutApply(1)", "onLayoutApply(2)"}));

    // The start screen is hidden and its animation awaited before the window leaves scope. The
    // panel is also released here, as cleanup() would do so only after the window, a local of this
    // function, is gone.
    window.hideStartScreenWidget();
    QVERIFY(QTest::qWaitFor([&window] { return !window.startScreenWidget()->isAnimating(); }));
    QCoreApplication::processEvents();
    mPanel.reset();
}

void TestProjectFunctionsPanel::orientationSwitch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // Equal values in "from" and "to" mark a row in which the switch must change nothing. From
    // square the switch goes to portrait, and it does not fall back to landscape when portrait is
    // missing.
    QTest::newRow("portrait to landscape") << "poster"
                                           << "portrait"
                                           << "landscape";
    QTest::newRow("landscape to portrait") << "poster"
                                           << "landscape"
                                           << "portrait";
    QTest::newRow("square to portrait") << "poster, square"
                                        << "square"
                                        << "portrait";
    // The product does not offer the wanted value: nothing happens.
    QTest::newRow("no portrait offered") << "poster, landscape and square"
                                         << "square"
                                         << "square";
}

void TestProjectFunctionsPanel::orientationSwitch()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);

    QVERIFY(open(kind));
    Project *project = mFixture->project();
    // Only the "landscape to portrait" row gets in here; the other products already start with the
    // wanted value as their default. The value is taken from the product, so it is complete and
    // not just an id.
    if (project->attribute(ProductAttribute::orientation).id() != from) {
        AttributeValue start;
        QVERIFY(project->product()->findAttributeValue(ProductAttribute::orientation, from, start));
        project->setAttributeValue(ProductAttribute::orientation, start);
    }
    Sheet *sheet = mFixture->sheet(0);
    const QSizeF size = sheet->size();
    // Read after the starting orientation is set but before the text box is added. The counts
    // compared later thus hold only if adding the box leaves no undo step of its own.
    const int steps = mFixture->undoStack()->count();

    // A text box being edited.
    mFixture->showSheet(0);
    auto *text = mFixture->addBox<TextItem>(QRectF(10, 10, 80, 30), 0);
    // Lets pending events run so that the scene can have graphics for the new box; the next lines
    // need them to start text editing.
    QCoreApplication::processEvents();
    auto *graphics = dynamic_cast<ItemGraphics *>(text->cachedGraphics(mFixture->scene()));
    QVERIFY(graphics);
    mFixture->scene()->setEditingItemGraphics(graphics, graphics->boundingRect().center(), false);
    QCOMPARE(mFixture->scene()->editingItemGraphics(), graphics);

    mPanel->updateFromSelection(mFixture->selectionState());
    // Uses click() instead of a simulated mouse click because the panel is not shown in this test.
    mPanel->orientationChangeButton()->click();
    // Queued: nothing has happened yet.
    QCOMPARE(mFixture->scene()->editingItemGraphics(), graphics);
    QCOMPARE(project->attribute(ProductAttribute::orientation).id(), from);

    // Runs the queued switch. Editing has to be over after this in the refused case too, which is
    // why it is checked before the rows part.
    QCoreApplication::processEvents();
    QVERIFY(!mFixture->scene()->editingItemGraphics());
    if (to == from) {
        // A refused switch gives no signal to wait for, so a short pause gives a late change the
        // chance to appear before count and value are compared.
        QTest::qWait(50);
        QCOMPARE(mFixture->undoStack()->count(), steps);
        QCOMPARE(project->attribute(ProductAttribute::orientation).id(), from);
        return;
    }
    // Value and step count are polled, as the switch may finish after the one pass of the event
    // loop above. Exactly one more step is accepted, so orientation and sheet size must share it.
    QTRY_COMPARE(project->attribute(ProductAttribute::orientation).id(), to);
    QTRY_COMPARE(mFixture->undoStack()->count(), steps + 1);
    QCOMPARE(mFixture->undoStack()->undoText(), QStringLiteral("Switch Orientation"));
    // Width and height change places: a sheet of 200 x 300 would become 300 x 200. The pointer
    // from before the switch is used, so the sheet is turned in place, and the single undo has to
    // bring back both value and size.
    QCOMPARE(sheet->size(), size.transposed());
    mFixture->undoStack()->undo();
    QCOMPARE(project->attribute(ProductAttribute::orientation).id(), from);
    QCOMPARE(sheet->size(), size);
}

VELMORA_TEST_MAIN(TestProjectFunctionsPanel)

#include "tst_projectfunctionspanel.moc"
