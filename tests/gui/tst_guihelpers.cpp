// The GUI helpers (widget styles, the scope question, the folder chooser), the form containers,
// the filter chooser, the window effects, and the test-support dialog responder they are driven
// with.
#include "TestMain.h"

#include "DialogResponder.h"

#include "graphics/GraphicsScene.h"
#include "gui/ComboBox.h"
#include "gui/ContainerWidget.h"
#include "gui/DocumentManager.h"
#include "gui/FilterSelectionWidget.h"
#include "gui/GuiHelpers.h"
#include "gui/HighlightContainerWidget.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/OrvaneOpacityEffect.h"
#include "gui/ProjectWidget.h"
#include "gui/WidgetStyles.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using velmora::test::DialogAnswer;
using velmora::test::DialogResponder;

namespace {

// An editor page with a scene of its own (or none).
class TestEditor : public ProjectWidget
{
public:
    // Without a scene mScene stays null and graphicsScene() returns null, which is the case the
    // "no scene" row of askPageOrProject() needs.
    TestEditor(Project *project, bool withScene) : ProjectWidget(project)
    {
        if (withScene)
            mScene = std::make_unique<GraphicsScene>(GraphicsScene::EditorContext);
    }
    GraphicsScene *graphicsScene() const override { return mScene.get(); }
    DrawingView *drawingView() const override { return nullptr; }
    void activate(ItemClipboardWidget *) override {}

private:
    // Owned by the editor, so a pointer taken from graphicsScene() is good for as long as the
    // editor lives.
    std::unique_ptr<GraphicsScene> mScene;
};

struct Grid
{
    int row, column, rowSpan, columnSpan;
    Qt::Alignment alignment;
};

// Finds the cell through the item index, which getItemPosition() and itemAt() share. A widget that
// is not in the grid gives row and column -1 with spans of 0, so a comparison with a real cell
// fails instead of reading a missing item.
Grid gridPlace(QGridLayout *grid, QWidget *widget)
{
    const int index = grid->indexOf(widget);
    Grid place{-1, -1, 0, 0, {}};
    if (index < 0)
        return place;
    grid->getItemPosition(index, &place.row, &place.column, &place.rowSpan, &place.columnSpan);
    place.alignment = grid->itemAt(index)->alignment();
    return place;
}

// Reads the pixel in the middle with its alpha, for instance (50, 25) in an image of 100 by 50.
// The image must not be empty.
QColor opaqueColor(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A widget of one colour that counts its paint events.
class CountingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    // Goes up with every paint event, whether from the screen, a grab or render(). The tests note
    // the value first and compare the difference.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), QColor(200, 0, 0));
    }
};

} // namespace

// Lets DialogAnswer travel through addColumn() and QFETCH, which store values as QVariant. The
// macro has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(DialogAnswer)

class TestGuiHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the slot of the same name and then runs that one
    // once per row; it is not a test itself.
    void responderAnswersMessageBoxes_data();
    void responderAnswersMessageBoxes();
    void responderClosesUnexpectedDialogs();
    void responderAnswersColorDialogsAndMenus();

    void widgetStyles();
    void askPageOrProject_data();
    void askPageOrProject();
    void chooseExistingDirectory();
    void mainWindowWithoutController();

    void containerColumns_data();
    void containerColumns();
    void containerRows();
    void highlightContainer();
    void containersSettleInALayout();
    void filterChooser();

    void blurSnapshot();
    void blurSnapshotAfterResizing();
    void blurPixmap();
    void blurImage_data();
    void blurImage();
    void opacityEffectPaintsOnceAtItsOpacity();
};

void TestGuiHelpers::responderAnswersMessageBoxes_data()
{
    QTest::addColumn<DialogAnswer>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("button text") << DialogAnswer::button("Retry") << int(QMessageBox::Retry);
    QTest::newRow("standard button") << DialogAnswer::button(QMessageBox::Ok) << int(QMessageBox::Ok);
    // Escape and the close button both end in Cancel, since a message box that has a Cancel button
    // takes it as its escape button.
    QTest::newRow("escape") << DialogAnswer::escape() << int(QMessageBox::Cancel);
    QTest::newRow("closed") << DialogAnswer::close() << int(QMessageBox::Cancel);
}

void TestGuiHelpers::responderAnswersMessageBoxes()
{
    QFETCH(DialogAnswer, answer);
    QFETCH(int, result);
    DialogResponder responder;
    // Queued before exec(), which blocks in an event loop of its own: once the box is open, this
    // function cannot act until it closes.
    responder.answer(answer);
    QMessageBox box(QMessageBox::Warning, "Title", "Text",
                    QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Cancel);
    box.setInformativeText("More");
    box.setDefaultButton(QMessageBox::Retry);
    QCOMPARE(box.exec(), result);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.records().size(), 1);
    const auto record = responder.lastRecord();
    QCOMPARE(record.kind, QStringLiteral("QMessageBox"));
    QCOMPARE(record.title, QStringLiteral("Title"));
    QCOMPARE(record.text, QStringLiteral("Text"));
    QCOMPARE(record.informativeText, QStringLiteral("More"));
    QCOMPARE(record.buttons.size(), 3);
    QVERIFY(record.buttons.contains("Retry"));
    QCOMPARE(record.defaultButton, QStringLiteral("Retry"));
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestGuiHelpers::responderClosesUnexpectedDialogs()
{
    DialogResponder responder;
    QMessageBox box(QMessageBox::Information, "Unasked", "Nobody answers", QMessageBox::Ok);
    // Nothing is queued, so the responder has to close the box by itself; otherwise exec() would
    // not return and the test would hang.
    box.exec();
    QCOMPARE(responder.unexpectedCount(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Unasked"));

    // An answer that does not fit the dialog counts as unexpected too.
    responder.answer(DialogAnswer::path("/tmp"));
    box.exec();
    QCOMPARE(responder.unexpectedCount(), 2);
}

void TestGuiHelpers::responderAnswersColorDialogsAndMenus()
{
    DialogResponder responder;
    responder.answer(DialogAnswer::chooseColor(QColor(10, 20, 30)));
    QCOMPARE(QColorDialog::getColor(Qt::red, nullptr, "Pick"), QColor(10, 20, 30));
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("QColorDialog"));
    // The record keeps the colour the dialog opened with, not the one that was chosen.
    QCOMPARE(responder.lastRecord().initialColor, QColor(Qt::red));
    responder.answer(DialogAnswer::cancel());
    // A cancelled colour dialog returns an invalid colour, not the initial red.
    QVERIFY(!QColorDialog::getColor(Qt::red, nullptr, "Pick").isValid());

    QMenu menu("Menu");
    // The ampersand marks the shortcut letter. The record has the text without it and leaves the
    // separator out, so three menu entries give two names.
    menu.addAction("&First");
    menu.addSeparator();
    QAction *second = menu.addAction("Second");
    responder.answer(DialogAnswer::menuAction("Second"));
    QCOMPARE(menu.exec(QPoint(10, 10)), second);
    QCOMPARE(responder.lastRecord().buttons, QStringList({"First", "Second"}));
    responder.answer(DialogAnswer::escape());
    // Leaving the menu with Escape triggers no action, so exec() returns null. It still counts as
    // an expected answer.
    QCOMPARE(menu.exec(QPoint(10, 10)), nullptr);
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestGuiHelpers::widgetStyles()
{
    QWidget a;
    QWidget b;
    applyFusionStyle(&a);
    applyFusionStyle(&b);
    // A null widget has to be accepted without a crash; there is no result to check.
    applyFusionStyle(nullptr);
    QCOMPARE(a.style()->name().toLower(), QStringLiteral("fusion"));
    // Both widgets share one style object. QWidget::setStyle() does not take ownership, so the
    // application is its parent and the style outlives any single widget.
    QCOMPARE(a.style(), b.style());
    QCOMPARE(a.style()->parent(), qApp);
    applyWindowsStyle(&b);
    QCOMPARE(b.style()->name().toLower(), QStringLiteral("windows"));
    // Moving one widget to another style must leave the other widget's shared style alone.
    QVERIFY(a.style() != b.style());
}

void TestGuiHelpers::askPageOrProject_data()
{
    QTest::addColumn<bool>("withEditor");
    QTest::addColumn<bool>("withScene");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QList<DialogAnswer>>("answers"); // empty: nothing asked
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("wholeProject");

    const QList<DialogAnswer> none;
    // The question needs an editor with a scene, display mode 0 and more than one sheet. Without
    // editor or scene the result is false; in mode 1 or with a single sheet it is true for this
    // page, and neither case opens a dialog.
    QTest::newRow("no editor") << false << false << 0 << 2 << none << false << false;
    QTest::newRow("no scene") << true << false << 0 << 2 << none << false << false;
    QTest::newRow("single sheet mode") << true << true << 1 << 2 << none << true << false;
    QTest::newRow("overview, one sheet") << true << true << 0 << 1 << none << true << false;
    QTest::newRow("whole project") << true << true << 0 << 2
                                   << QList<DialogAnswer>{DialogAnswer::button("Whole project")} << true
                                   << true;
    QTest::newRow("this page") << true << true << 0 << 2
                               << QList<DialogAnswer>{DialogAnswer::button("This page")} << true << false;
    // Cancel, Escape and closing the box all mean "do nothing": the result is false and the
    // whole-project flag stays false.
    QTest::newRow("cancel") << true << true << 0 << 2
                            << QList<DialogAnswer>{DialogAnswer::button(QMessageBox::Cancel)} << false
                            << false;
    QTest::newRow("escape") << true << true << 0 << 2 << QList<DialogAnswer>{DialogAnswer::escape()} << false
                            << false;
    QTest::newRow("closed") << true << true << 0 << 2 << QList<DialogAnswer>{DialogAnswer::close()} << false
                            << false;
}

void TestGuiHelpers::askPageOrProject()
{
    QFETCH(bool, withEditor);
    QFETCH(bool, withScene);
    QFETCH(int, displayMode);
    QFETCH(int, sheets);
    QFETCH(QList<DialogAnswer>, answers);
    QFETCH(bool, result);
    QFETCH(bool, wholeProject);

    Project project;
    for (int i = 0; i < sheets; ++i)
        project.addSheet(new Sheet());
    // Built for every row, even "no editor", where the call below passes null in its place. The
    // project is declared first, so it outlives the editor.
    TestEditor editor(&project, withScene);
    if (editor.graphicsScene())
        editor.graphicsScene()->setDisplayMode(displayMode);

    DialogResponder responder;
    for (const DialogAnswer &answer : answers)
        responder.answer(answer);
    // Starts as false, so the "whole project" row is the one that shows the flag being written.
    bool whole = false;
    // The leading colons pick the free function; inside this class the plain name would find the
    // test method.
    QCOMPARE(::askPageOrProject(withEditor ? &editor : nullptr, &whole, "Apply the layout?", "Details"),
             result);
    QCOMPARE(whole, wholeProject);
    // One dialog per queued answer: none for the rows that must not ask, one for the rest.
    QCOMPARE(responder.records().size(), answers.size());
    QCOMPARE(responder.unexpectedCount(), 0);
    if (!answers.isEmpty()) {
        const auto record = responder.lastRecord();
        QCOMPARE(record.text, QStringLiteral("Apply the layout?"));
        QCOMPARE(record.informativeText, QStringLiteral("Details"));
        // Compared as sets, because the order of buttons in a message box depends on the platform.
        QCOMPARE(QSet<QString>(record.buttons.begin(), record.buttons.end()),
                 QSet<QString>({"Cancel", "This page", "Whole project"}));
        QCOMPARE(record.defaultButton, QStringLiteral("Whole project"));
    }
    // Without an output flag nothing is asked.
    QVERIFY(!::askPageOrProject(&editor, nullptr, "x", "y"));
}

void TestGuiHelpers::chooseExistingDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir("photos");
    const QString photos = QDir(dir.path()).absoluteFilePath("photos");

    DialogResponder responder;
    responder.answer(DialogAnswer::path(photos));
    QCOMPARE(::chooseExistingDirectory(nullptr, "Choose a folder", dir.path()), photos);
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("QFileDialog"));
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Choose a folder"));
    // For a file dialog the record's text holds the folder it opened in, here the starting
    // directory that was passed.
    QCOMPARE(responder.lastRecord().text, QDir(dir.path()).absolutePath());
    responder.answer(DialogAnswer::cancel());
    // Cancelling gives an empty string, which is how a caller tells it from a chosen folder.
    QVERIFY(::chooseExistingDirectory(nullptr, "Choose a folder", dir.path()).isEmpty());
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestGuiHelpers::mainWindowWithoutController()
{
    // A precondition as much as a check: all tests share one process, so an earlier one that
    // created the DocumentManager would make this fail.
    QVERIFY(!DocumentManager::hasInstance());
    QCOMPARE(::mainWindow(), nullptr);
    // Asking did not create the controller.
    QVERIFY(!DocumentManager::hasInstance());
}

void TestGuiHelpers::containerColumns_data()
{
    QTest::addColumn<bool>("highlight");
    QTest::newRow("ContainerWidget") << false;
    QTest::newRow("HighlightContainerWidget") << true;
}

void TestGuiHelpers::containerColumns()
{
    QFETCH(bool, highlight);
    QWidget window;
    // Both kinds are held as QWidget pointers. The casts back to the concrete class are valid
    // because the same flag chose the class.
    QWidget *container = highlight ? static_cast<QWidget *>(new HighlightContainerWidget("Head", &window))
                                   : static_cast<QWidget *>(new ContainerWidget(&window));
    QGridLayout *grid = highlight ? static_cast<HighlightContainerWidget *>(container)->gridLayout()
                                  : static_cast<ContainerWidget *>(container)->gridLayout();
    // Reads the widths anew at each call, so one lambda serves before and after every resize.
    const auto widths = [grid] {
        return QList<int>{grid->columnMinimumWidth(0), grid->columnMinimumWidth(1),
                          grid->columnMinimumWidth(2)};
    };
    // The starting widths add up to 310, the width of the size hint: two equal columns of 310 / 2
    // - 3 = 152 and a gap of 6.
    QCOMPARE(widths(), QList<int>({152, 6, 152}));
    QCOMPARE(container->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(container->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    // Qt holds back the resize event of a hidden widget until it is shown. Without this line the
    // columns would not have followed yet when they are read.
    window.show();
    container->resize(400, 100);
    // Each side gets half the width less half the gap: 400 / 2 - 3 = 197.
    QCOMPARE(widths(), QList<int>({197, 6, 197}));
    container->resize(5, 100);
    // 5 / 2 - 3 is -1 in whole numbers and is held at 0, as a column cannot have a negative width.
    QCOMPARE(widths(), QList<int>({0, 6, 0}));
}

void TestGuiHelpers::containerRows()
{
    ContainerWidget container;
    auto *value = new QLabel("v");
    // A label without a colon gets one and "Size:" keeps its single colon, as the texts read back
    // below show.
    container.addRow("Name", value);
    container.addRow("Size:", new QLabel("w"));
    auto *rowLayout = new QHBoxLayout();
    rowLayout->addWidget(new QLabel("in a layout"));
    // A grid cell is checked through its widget, so a row given as a layout must come back wrapped
    // in a holder widget that carries this layout.
    container.addRow("Layout", rowLayout);
    auto *left = new QLabel("left");
    auto *right = new QLabel("right");
    container.addRow(left, right);
    auto *wide = new QLabel("wide");
    // A lone widget takes all three columns. It is the fifth row added and so lands in row 4.
    container.addRow(wide);
    auto *below = new QLabel("below");
    container.addWidget(below, Qt::AlignRight);

    QGridLayout *grid = container.gridLayout();
    // Reads column 0. The cast gives null if something other than a QLabel sits there, so the
    // label rows 0 to 2 are the ones to ask for.
    const auto labelAt = [grid](int row) {
        return qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget());
    };
    QCOMPARE(labelAt(0)->text(), QStringLiteral("Name:"));
    QCOMPARE(labelAt(1)->text(), QStringLiteral("Size:"));
    QCOMPARE(labelAt(2)->text(), QStringLiteral("Layout:"));
    QCOMPARE(gridPlace(grid, labelAt(0)).alignment, Qt::AlignRight);
    const Grid valuePlace = gridPlace(grid, value);
    QCOMPARE(valuePlace.row, 0);
    QCOMPARE(valuePlace.column, 2);
    QCOMPARE(valuePlace.alignment, Qt::AlignLeft);
    QWidget *holder = grid->itemAtPosition(2, 2)->widget();
    QVERIFY(holder);
    QCOMPARE(holder->layout(), rowLayout);
    // A pair of widgets follows the same columns as label and value: 0 and 2, with the gap in
    // column 1.
    QCOMPARE(gridPlace(grid, left).column, 0);
    QCOMPARE(gridPlace(grid, left).alignment, Qt::AlignRight);
    QCOMPARE(gridPlace(grid, right).column, 2);
    const Grid widePlace = gridPlace(grid, wide);
    QCOMPARE(widePlace.row, 4);
    QCOMPARE(widePlace.column, 0);
    QCOMPARE(widePlace.columnSpan, 3);
    QCOMPARE(widePlace.alignment, Qt::AlignHCenter);
    // Below the grid, in the outer box.
    QCOMPARE(grid->indexOf(below), -1);
    // The outer box holds the grid as item 0, so the first widget added below it is item 1.
    QCOMPARE(container.layout()->indexOf(below), 1);
    QCOMPARE(container.layout()->itemAt(1)->alignment(), Qt::AlignRight);
    QCOMPARE(container.layout()->contentsMargins(), QMargins());
    QCOMPARE(grid->contentsMargins(), QMargins());
    // The label was made without a parent; adding the row hands it to the container, which then
    // deletes it.
    QCOMPARE(value->parentWidget(), &container);
}

void TestGuiHelpers::highlightContainer()
{
    QWidget window;
    window.resize(320, 200);
    auto *icon = new QLabel("*");
    auto *container = new HighlightContainerWidget("Headline", &window, Qt::AlignHCenter, icon);
    container->resize(310, 150);
    container->addRow("Name", new QLabel("v"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Found by object name, so renaming the label in the widget breaks this lookup.
    auto *headline = container->findChild<QLabel *>("subHeadLineLabel");
    QVERIFY(headline);
    QCOMPARE(headline->text(), QStringLiteral("Headline"));
    container->setHeadline("Other");
    QCOMPARE(container->headline(), QStringLiteral("Other"));
    // The icon row comes first, above the grid.
    auto *row = qobject_cast<QHBoxLayout *>(container->layout()->itemAt(0)->layout());
    QVERIFY(row);
    QCOMPARE(row->itemAt(0)->widget(), icon);
    QCOMPARE(row->itemAt(1)->widget(), headline);
    QCOMPARE(row->itemAt(1)->alignment(), Qt::AlignHCenter);
    QCOMPARE(container->layout()->itemAt(1)->layout(), container->gridLayout());

    QSignalSpy clicked(container, &HighlightContainerWidget::clicked);
    // A press without a release is enough for clicked, and the right button counts like the left,
    // hence 2 after the second press.
    QTest::mousePress(container, Qt::LeftButton, {}, QPoint(5, container->height() - 5));
    QCOMPARE(clicked.size(), 1);
    QTest::mousePress(container, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.size(), 2);

    // Without an icon the headline sits in the outer box itself.
    HighlightContainerWidget plain("Plain");
    // With an icon, item 0 is the row layout holding icon and headline; here it is the label
    // itself.
    QCOMPARE(plain.layout()->itemAt(0)->widget(), plain.findChild<QLabel *>("subHeadLineLabel"));
}

void TestGuiHelpers::containersSettleInALayout()
{
    // Side by side in a layout that gives them their widths: the columns follow the widths, and
    // the layout comes to rest.
    QWidget window;
    auto *grid = new QGridLayout(&window);
    QList<QWidget *> containers;
    for (int i = 0; i < 6; ++i) {
        QWidget *container = nullptr;
        if (i % 2 == 0) {
            auto *form = new ContainerWidget();
            form->addRow("A longer label", new QLabel("value"));
            container = form;
        } else {
            auto *form = new HighlightContainerWidget("Head");
            form->addRow("A longer label", new QLabel("value"));
            container = form;
        }
        // All six stand in one row. At their hinted 310 they would need 1860 pixels, but the
        // window has 500, so the layout must squeeze each of them far below its hint.
        grid->addWidget(container, 0, i);
        containers.append(container);
    }
    window.resize(500, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the first layout passes finish before counting starts; they resize the containers
    // legitimately.
    QTest::qWait(50);

    // A local class cannot carry Q_OBJECT, and overriding eventFilter() does not need it.
    class ResizeCounter : public QObject
    {
    public:
        int resizes = 0;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Changing a column's minimum width asks for a new layout, which may resize the
            // container, which changes the columns again. Such a loop would show up here as a
            // steady flow of both events.
            if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
                ++resizes;
            // False passes the event on, so the counter watches without altering the layout.
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    for (QWidget *container : containers)
        container->installEventFilter(&counter);
    QTest::qWait(100);
    QCOMPARE(counter.resizes, 0);
    for (QWidget *container : containers) {
        // The hint stays at 310 and the minimum at 0 however narrow the container is. If they
        // followed the current columns, each resize would change what the layout is told and it
        // would not come to rest.
        QCOMPARE(container->sizeHint().width(), 310);
        QCOMPARE(container->minimumSizeHint().width(), 0);
        auto *columns = container->findChild<QGridLayout *>();
        QVERIFY(columns);
        // The same rule as in containerColumns(): a width of 80, for example, gives 80 / 2 - 3 =
        // 37.
        QCOMPARE(columns->columnMinimumWidth(0), std::max(0, container->width() / 2 - 3));
    }
}

void TestGuiHelpers::filterChooser()
{
    FilterSelectionWidget chooser;
    ComboBox *box = chooser.comboBox();
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentText(), QStringLiteral("All"));
    QCOMPARE(box->itemData(0).toInt(), 0);
    QCOMPARE(box->itemData(2).toInt(), 2);
    QCOMPARE(chooser.layout()->contentsMargins(), QMargins());

    QSignalSpy changed(&chooser, &FilterSelectionWidget::filterChanged);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    box->setFocus();
    // The three keys walk through entries 2, 1 and 0. Each step has to change the current entry,
    // since the test expects one signal per key.
    QTest::keyClick(box, Qt::Key_End);    // "Unused"
    QTest::keyClick(box, Qt::Key_PageUp); // "Used" (Up opens the kit box's popup)
    QTest::keyClick(box, Qt::Key_Home);   // "All"
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(0).at(0).value<AlbumDataTypes::LinkFilter>(), AlbumDataTypes::Unused);
    QCOMPARE(changed.at(1).at(0).value<AlbumDataTypes::LinkFilter>(), AlbumDataTypes::Used);
    QCOMPARE(changed.at(2).at(0).value<AlbumDataTypes::LinkFilter>(), AlbumDataTypes::All);
    // The box's item data is not the enum's number: "All" holds 0 in the box and is 2 here, while
    // "Unused" holds 2 and is 1. The widget has to translate between them before it emits.
    QCOMPARE(int(AlbumDataTypes::Unused), 1);
    QCOMPARE(int(AlbumDataTypes::All), 2);
}

// Follows one overlay through its states. Showing or refreshing grabs the source and makes the
// blur pending, the worker's result replaces the pixmap and emits blurReady, and hiding cancels
// what is still pending. The sections build on each other, so their order matters.
void TestGuiHelpers::blurSnapshot()
{
    // The source is never on screen, so that each of its paints is a grab.
    auto source = std::make_unique<CountingWidget>();
    source->setObjectName("blurSource");
    source->resize(100, 50);
    QWidget window;
    window.resize(300, 200);
    auto *overlay = new OrvaneBlurEffect(source.get(), &window);
    overlay->setGeometry(0, 0, 300, 200);
    // A child hidden explicitly stays hidden when its parent is shown; otherwise window.show()
    // would already start a blur.
    overlay->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy ready(overlay, &OrvaneBlurEffect::blurReady);

    // Hidden: no snapshot.
    overlay->refreshBlur();
    QVERIFY(overlay->blurredPixmap().isNull());
    QVERIFY(!overlay->isBlurPending());
    // Showing asks for one and returns at once; the snapshot comes from the worker.
    overlay->show();
    QVERIFY(overlay->isBlurPending());
    QVERIFY(overlay->blurredPixmap().isNull());
    QTRY_VERIFY(!overlay->isBlurPending());
    QCOMPARE(ready.count(), 1);
    // The snapshot has the source's size, not the 300 by 200 of the overlay.
    QCOMPARE(overlay->blurredPixmap().size(), QSize(100, 50));
    const QColor centre = opaqueColor(overlay->blurredPixmap().toImage());
    // The source is painted with red 200 at full opacity. The limits leave room for rounding but
    // rule out an empty or transparent snapshot.
    QVERIFY2(centre.red() > 150 && centre.alpha() > 200, qPrintable(centre.name(QColor::HexArgb)));
    overlay->hide();
    // Hiding after the blur is in keeps the finished snapshot, unlike hiding while one is pending,
    // which is tried further down.
    QCOMPARE(overlay->blurredPixmap().size(), QSize(100, 50));

    // Refreshes asked for in one turn grab once; the snapshot shown stays until the new one is in.
    overlay->show();
    QTRY_VERIFY(!overlay->isBlurPending());
    // The cache key identifies a pixmap's contents, so an equal key means the old snapshot is
    // still there and a different one that it was replaced.
    const qint64 shown = overlay->blurredPixmap().cacheKey();
    const int paintsBefore = source->paints;
    ready.clear();
    overlay->refreshBlur();
    overlay->refreshBlur();
    overlay->refreshBlur();
    QCOMPARE(overlay->blurredPixmap().cacheKey(), shown);
    QTRY_VERIFY(!overlay->isBlurPending());
    // Three calls must come to one paint of the source and one signal.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(source->paints, paintsBefore + 1);
    QVERIFY(overlay->blurredPixmap().cacheKey() != shown);

    // Hidden before its blur is in: the blur is dropped and the earlier showing's stays away.
    overlay->hide();
    overlay->show();
    overlay->hide();
    QVERIFY(!overlay->isBlurPending());
    // Gives a worker already under way time to finish. Its late result must neither bring back a
    // pixmap nor emit, so ready stays at the 1 from before.
    QTest::qWait(100);
    QVERIFY(overlay->blurredPixmap().isNull());
    QCOMPARE(ready.count(), 1);

    // A null grab (an empty source) gives a null snapshot.
    overlay->show();
    QTRY_VERIFY(!overlay->isBlurPending());
    // Makes sure there is a snapshot to lose, so that the null after the next refresh is a real
    // change.
    QVERIFY(!overlay->blurredPixmap().isNull());
    source->resize(0, 0);
    overlay->refreshBlur();
    QTRY_VERIFY(!overlay->isBlurPending());
    QVERIFY(overlay->blurredPixmap().isNull());

    // Without a source (gone) the snapshot is dropped.
    source->resize(100, 50);
    overlay->refreshBlur();
    QTRY_VERIFY(!overlay->isBlurPending());
    QVERIFY(!overlay->blurredPixmap().isNull());
    source.reset();
    overlay->refreshBlur();
    // Checked without waiting: with no source there is nothing to grab, so the snapshot goes
    // within the call and nothing becomes pending.
    QVERIFY(overlay->blurredPixmap().isNull());
    QVERIFY(!overlay->isBlurPending());
    // An overlay that had no source from the start must behave like one whose source was
    // destroyed.
    OrvaneBlurEffect orphan(nullptr);
    orphan.show();
    QVERIFY(orphan.blurredPixmap().isNull());
    QVERIFY(!orphan.isBlurPending());
}

void TestGuiHelpers::blurSnapshotAfterResizing()
{
    CountingWidget source;
    source.resize(120, 80);
    QWidget window;
    window.resize(300, 200);
    auto *overlay = new OrvaneBlurEffect(&source, &window);
    overlay->setGeometry(0, 0, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The overlay was not hidden here, so it appears with the window and the first blur starts
    // from that.
    QTRY_VERIFY(!overlay->isBlurPending());
    const qint64 first = overlay->blurredPixmap().cacheKey();
    const int paintsBefore = source.paints;

    // Steps quicker than the settling time keep the snapshot and grab nothing.
    for (int step = 1; step <= 4; ++step) {
        // The steps go from 130 by 85 to 160 by 100, the size the settled snapshot must have.
        source.resize(120 + 10 * step, 80 + 5 * step);
        overlay->refreshBlurWhenSettled();
        QCoreApplication::processEvents();
        QCOMPARE(overlay->blurredPixmap().cacheKey(), first);
    }
    // The source is not on screen, so its paints come from grabs alone; an unchanged count means
    // none of the steps grabbed.
    QCOMPARE(source.paints, paintsBefore);
    // Pending also covers the wait for the size to settle, before there is any work for the
    // worker.
    QVERIFY(overlay->isBlurPending());
    // Once settled, one grab of the new size.
    QTRY_VERIFY(!overlay->isBlurPending());
    QCOMPARE(source.paints, paintsBefore + 1);
    QCOMPARE(overlay->blurredPixmap().size(), QSize(160, 100));

    // Hidden, a resize drops the snapshot as a refresh does.
    overlay->hide();
    overlay->refreshBlurWhenSettled();
    // No settling time applies when hidden: the snapshot is gone as soon as the call returns.
    QVERIFY(overlay->blurredPixmap().isNull());
    QVERIFY(!overlay->isBlurPending());
}

void TestGuiHelpers::blurPixmap()
{
    // A null pixmap comes back as null, whatever the second argument.
    QVERIFY(OrvaneBlurEffect::blurPixmap(QPixmap(), 4).isNull());
    QPixmap pixmap(40, 30);
    pixmap.fill(Qt::blue);
    QCOMPARE(OrvaneBlurEffect::blurPixmap(pixmap, 0).size(), QSize(40, 30));
    const QPixmap grown = OrvaneBlurEffect::blurPixmap(pixmap, 10);
    // The second argument is added once to each dimension, not once per side: 40 + 10 by 30 + 10.
    QCOMPARE(grown.size(), QSize(50, 40));
    // The blur spreads the picture's edge into the transparent margin.
    const QImage image = grown.toImage();
    QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).blue() > 150);
}

// The row names matter: blurImage() picks its checks by how a name begins, and a name it does not
// know gets the checks for the translucent patch.
void TestGuiHelpers::blurImage_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("margin");

    QImage uniform(64, 48, QImage::Format_RGB32);
    uniform.fill(QColor(40, 120, 200));
    QTest::newRow("uniform, no margin") << uniform << 0;
    QTest::newRow("uniform, margin") << uniform << 16;
    QImage halves(80, 40, QImage::Format_ARGB32_Premultiplied);
    halves.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is copied into the row.
    QPainter(&halves).fillRect(40, 0, 40, 40, Qt::white);
    QTest::newRow("black and white halves") << halves << 0;
    QImage translucent(50, 50, QImage::Format_ARGB32);
    translucent.fill(Qt::transparent);
    // The patch covers x 10 to 29 and y 10 to 39 at half opacity. The points probed in blurImage()
    // follow from this rectangle.
    QPainter(&translucent).fillRect(10, 10, 20, 30, QColor(255, 0, 0, 128));
    QTest::newRow("translucent") << translucent << 6;
    // The smallest picture there is: any reach of the blur goes past its edges on all sides.
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::green);
    QTest::newRow("one pixel") << tiny << 0;
    QImage retina(40, 40, QImage::Format_RGB32);
    retina.fill(Qt::yellow);
    // The ratio changes how the image is measured on screen, not its 40 by 40 pixels; the result
    // must carry it along.
    retina.setDevicePixelRatio(2.0);
    QTest::newRow("device pixel ratio 2") << retina << 0;
}

void TestGuiHelpers::blurImage()
{
    QFETCH(QImage, image);
    QFETCH(int, margin);

    // Made on a worker, as the overlay makes it.
    QImage blurred;
    // The lambda works on image and blurred by reference, so both must outlive the thread, and
    // blurred may be read only after wait() has returned.
    std::unique_ptr<QThread> worker(
        QThread::create([&] { blurred = OrvaneBlurEffect::blurImage(image, margin); }));
    worker->start();
    QVERIFY(worker->wait(5000));

    // For the row with margin 16, 64 by 48 becomes 80 by 64.
    QCOMPARE(blurred.size(), image.size() + QSize(margin, margin));
    QCOMPARE(blurred.devicePixelRatio(), image.devicePixelRatio());
    // The result has this format whatever came in, which also lets the loop below read its rows as
    // 32-bit pixels.
    QCOMPARE(blurred.format(), QImage::Format_ARGB32_Premultiplied);
    // Every pixel is a valid premultiplied one.
    for (int y = 0; y < blurred.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(blurred.constScanLine(y));
        for (int x = 0; x < blurred.width(); ++x) {
            const QRgb pixel = row[x];
            // In premultiplied form a colour channel has already been scaled by alpha, so it
            // cannot exceed it. A blur that rounds colour and alpha differently would break this.
            QVERIFY(qRed(pixel) <= qAlpha(pixel) && qGreen(pixel) <= qAlpha(pixel) &&
                    qBlue(pixel) <= qAlpha(pixel));
        }
    }
    // Brought to the result's format so that near() compares like with like.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The picture sits in the middle of the enlarged image: with margin 16 its pixel (0, 0) is
    // found at (8, 8).
    const QPoint offset(margin / 2, margin / 2);
    // Allows a difference of 2 per channel for rounding in the blur's averages.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2 && std::abs(qAlpha(a) - qAlpha(b)) <= 2;
    };
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (row.startsWith(QLatin1String("uniform")) || row == QLatin1String("one pixel") ||
        row.startsWith(QLatin1String("device"))) {
        // A plain picture keeps its colour; without a margin up to its edges (no dark or
        // transparent fringe).
        const QRgb colour = source.pixel(0, 0);
        QList<QPoint> kept{QPoint(image.width() / 2, image.height() / 2)};
        // The corners keep their colour only without a margin; with one, the edge fades into the
        // transparent border.
        if (margin == 0)
            kept << QPoint(0, 0) << QPoint(image.width() - 1, image.height() - 1);
        for (const QPoint &at : kept)
            QVERIFY2(near(blurred.pixel(at + offset), colour),
                     qPrintable(QString::number(blurred.pixel(at + offset), 16)));
        if (margin > 0) {
            // The picture spreads into the margin, which fades out towards the outside.
            const QRgb corner = blurred.pixel(0, 0);
            QVERIFY(qAlpha(corner) < 255);
            // The pixel just left of the picture at half height, x = 7 for margin 16. It lies in
            // the margin and must have taken some colour.
            QVERIFY(qAlpha(blurred.pixel(offset.x() - 1, blurred.height() / 2)) > 0);
        }
    } else if (row.startsWith(QLatin1String("black"))) {
        // The edge becomes a gradient; far from it the halves keep their colour.
        const int middle = qGray(blurred.pixel(40, 20));
        // White begins at x = 40, so the blurred value there should lie about halfway between
        // black and white.
        QVERIFY2(middle > 80 && middle < 180, qPrintable(QString::number(middle)));
        // Ten pixels to either side the blur must still be felt, so black is no longer quite black
        // and white no longer quite white. At the outer columns, about forty pixels away, it must
        // not be.
        QVERIFY(qGray(blurred.pixel(30, 20)) > 5);
        QVERIFY(qGray(blurred.pixel(50, 20)) < 250);
        QVERIFY(qGray(blurred.pixel(0, 20)) <= 2);
        QVERIFY(qGray(blurred.pixel(79, 20)) >= 253);
    } else {
        // The translucent patch spreads: its centre stays red, its surroundings take some of it.
        const QRgb inside = blurred.pixel(QPoint(20, 25) + offset);
        // (20, 25) is the middle of the patch. Averaging cannot make it more opaque than it was,
        // hence the upper limit of 128, and a pure red gains no green.
        QVERIFY(qRed(inside) > 40 && qGreen(inside) == 0 && qAlpha(inside) > 40 && qAlpha(inside) <= 128);
        // Two pixels left of the patch, so any colour here came from the blur.
        QVERIFY(qAlpha(blurred.pixel(QPoint(8, 25) + offset)) > 0);
        // The far corner, twenty pixels right of the patch and ten above it, is out of reach and
        // stays fully transparent.
        QCOMPARE(qAlpha(blurred.pixel(QPoint(49, 0) + offset)), 0);
    }
}

void TestGuiHelpers::opacityEffectPaintsOnceAtItsOpacity()
{
    QWidget window;
    window.resize(120, 80);
    auto *faded = new CountingWidget(&window);
    faded->setGeometry(10, 10, 60, 40);
    auto *effect = new OrvaneOpacityEffect(faded, faded);
    effect->setOpacity(0.5);
    // The widget takes ownership of the effect and deletes it.
    faded->setGraphicsEffect(effect);
    QCOMPARE(effect->fadedWidget(), faded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int before = faded->paints;
    // DrawChildren alone leaves the window's own background out. The image stays transparent
    // around the widget, and the alpha read below is the effect's work and nothing else's.
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(faded->paints, before + 1);
    const QColor pixel = image.pixelColor(40, 30);
    // Half of 255 is about 128. pixelColor() undoes the premultiplication, so red reads as the
    // painted 200 again and not as half of it.
    QVERIFY2(qAbs(pixel.alpha() - 128) <= 2, qPrintable(pixel.name(QColor::HexArgb)));
    QVERIFY2(qAbs(pixel.red() - 200) <= 3, qPrintable(pixel.name(QColor::HexArgb)));
    // Outside the widget, which begins at (10, 10).
    QCOMPARE(image.pixelColor(2, 2).alpha(), 0);

    // An on-screen repaint also paints the widget once.
    const int shown = faded->paints;
    // repaint() paints before it returns, unlike update(), so the counter can be read straight
    // away.
    faded->repaint();
    QCOMPARE(faded->paints, shown + 1);
}

VELMORA_TEST_MAIN(TestGuiHelpers)
#include "tst_guihelpers.moc"
