// The main window: its widget tree and stacking, the tooltip filter, pop-overs closed when the
// window moves, is resized or loses activation, hiding the layers, and the window geometry kept
// between runs (with stored data that cannot be window data). The offscreen screen is 1920 x 1080
// (the test's environment); the default geometry on other screen sizes runs in processes of their
// own (tst_mainwindowgeometry*).
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/PopOverNew.h"
#include "gui/ProgressOverlayWidget.h"
#include "gui/TransparentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"

#include <QGridLayout>
#include <QHelpEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>

#include <memory>

namespace {

// A child that counts the tooltip events it is given.
class TooltipChild : public QWidget
{
public:
    using QWidget::QWidget;
    int tooltips = 0;

protected:
    bool event(QEvent *event) override
    {
        // Counts on arrival, before the base class handles the event. A tooltip that a filter
        // swallows earlier never gets here and leaves the count at 0.
        if (event->type() == QEvent::ToolTip)
            ++tooltips;
        return QWidget::event(event);
    }
};

// Delivers a tooltip event straight to the widget, without a hovering mouse or a delay, and
// returns whether something accepted it. Qt offers a tooltip that a widget does not accept to its
// parents, so true does not prove that this widget took it.
bool sendTooltip(QWidget *widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    // Qt creates events already accepted. Without this reset the function could return true
    // although nobody handled the tooltip.
    help.ignore();
    QApplication::sendEvent(widget, &help);
    return help.isAccepted();
}

// Returns the widgets of the owner's grid in layout order, provided that they all share cell (0,
// 0), which is how the window stacks its layers. Without a grid, or with an item in another cell,
// the list is empty, so the callers' size checks fail before any index is used.
QList<QWidget *> gridWidgets(QWidget *owner)
{
    QList<QWidget *> widgets;
    auto *grid = qobject_cast<QGridLayout *>(owner->layout());
    if (!grid)
        return widgets;
    for (int i = 0; i < grid->count(); ++i) {
        // The spans are fetched only because getItemPosition() fills all four values; just the row
        // and the column are judged.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (row != 0 || column != 0)
            return {};
        widgets.append(grid->itemAt(i)->widget());
    }
    return widgets;
}

// A window on the heap lets a test end its life at the close of a block and build a second one.
// All windows share the one DocumentManager.
std::unique_ptr<MainWindow> newWindow()
{
    return std::make_unique<MainWindow>(DocumentManager::instance());
}

// The place a window is expected to take when no usable geometry is stored, worked out by the same
// static function that defaultGeometry() checks against fixed numbers.
QRect primaryDefault()
{
    return MainWindow::defaultWindowGeometry(QGuiApplication::primaryScreen()->availableGeometry(),
                                             QSize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void widgetTree();
    void tooltips_data();
    void tooltips();
    void popoversCloseWithTheWindow_data();
    void popoversCloseWithTheWindow();
    void hideOverlays();
    void defaultGeometry_data();
    void defaultGeometry();
    void storedGeometryIsRestored();
    void unreadableStoredGeometry_data();
    void unreadableStoredGeometry();
    void minimisedThenShownKeepsItsPlace();
};

// Runs before every test row. The settings outlive a window, so without this reset the geometry
// stored by one test would place the window of the next, and the "off" row of tooltips() would
// carry over.
void TestMainWindow::init()
{
    UserDefault::setGeometry(QByteArray());
    UserDefault::setState(QByteArray());
    UserDefault::setShowTooltips(true);
}

void TestMainWindow::widgetTree()
{
    auto window = newWindow();
    QCOMPARE(window->documentManager(), DocumentManager::instance());
    QWidget *central = window->centralWidget();
    QVERIFY(central);
    QCOMPARE(central->objectName(), QStringLiteral("MainWindowMainContent"));
    // Comparing the meta-object demands a plain QWidget; a qobject_cast would also let a subclass
    // pass.
    QCOMPARE(central->metaObject(), &QWidget::staticMetaObject);

    // The list runs from the bottom layer (0) to the top one (4); the indices below rely on that
    // order.
    const QList<QWidget *> layers = gridWidgets(central);
    QCOMPARE(layers.size(), 5);
    QVERIFY(qobject_cast<TransparentWidget *>(layers.at(0)));
    QCOMPARE(layers.at(0)->objectName(), QStringLiteral("MainWindowEffectWidget"));
    QVERIFY(qobject_cast<OrvaneBlurEffect *>(layers.at(1)));
    QCOMPARE(layers.at(1)->objectName(), QStringLiteral("MainWindowmStartBlurEffect"));
    QVERIFY(qobject_cast<ImageDetailOverlayWidget *>(layers.at(2)));
    QCOMPARE(layers.at(2)->objectName(), QStringLiteral("ImageDetailOverlayWidget"));
    QVERIFY(qobject_cast<StartScreenOverlayWidget *>(layers.at(3)));
    QCOMPARE(layers.at(3)->objectName(), QStringLiteral("ImageDetailOverlayWidget"));
    QCOMPARE(layers.at(4), window->progressOverlay());

    const QList<QWidget *> effect = gridWidgets(layers.at(0));
    QCOMPARE(effect.size(), 2);
    QVERIFY(qobject_cast<QStackedWidget *>(effect.at(0)));
    QCOMPARE(effect.at(0)->objectName(), QStringLiteral("projectWidgetStack"));
    QVERIFY(qobject_cast<StartScreenWidget *>(effect.at(1)));
    QCOMPARE(effect.at(1)->objectName(), QStringLiteral("MainWindowmStartScreenWidget"));
    for (QWidget *owner : {central, layers.at(0)})
        QCOMPARE(owner->layout()->contentsMargins(), QMargins());

    // Children of a hidden window are never visible, so the checks for hidden layers mean
    // something only once the window is up.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Only the project pages show; the later siblings lie above the earlier ones.
    for (QWidget *hidden : {layers.at(1), layers.at(2), layers.at(3), layers.at(4), effect.at(1)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    QVERIFY(!window->isStartScreenVisible());
    // Qt paints siblings in the order of the parent's child list, and raise() moves a widget to
    // its end. The list is therefore compared after showing, when it gives the real stacking
    // rather than the order in the layout.
    const QList<QObject *> order = central->children();
    for (int i = 1; i < layers.size(); ++i)
        QVERIFY(order.indexOf(layers.at(i - 1)) < order.indexOf(layers.at(i)));
    QCOMPARE(layers.at(0)->geometry(), central->rect());
    QVERIFY(!central->styleSheet().isEmpty());
    // Under its sheet the central widget draws with the Fusion style.
    central->setStyleSheet(QString());
    // While a sheet is set, style() returns Qt's style-sheet wrapper; the base style can be read
    // only after the sheet is cleared.
    QCOMPARE(central->style()->name(), QStringLiteral("fusion"));
    QCOMPARE(window->minimumSize(), QSize(1200, 690));
}

void TestMainWindow::tooltips_data()
{
    QTest::addColumn<bool>("showTooltips");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestMainWindow::tooltips()
{
    QFETCH(bool, showTooltips);
    // Set before the window is built, so a change of the setting while a window is open is not
    // covered here.
    UserDefault::setShowTooltips(showTooltips);
    auto window = newWindow();
    auto *child = new TooltipChild(window->centralWidget());
    child->setToolTip(QStringLiteral("Zoom"));
    // Any widget of the application, also one outside the window.
    TooltipChild outside;
    outside.setToolTip(QStringLiteral("Elsewhere"));
    window->show();
    outside.show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The child's tooltip must end up accepted with the setting on or off. Only the counters tell
    // whether it reached the child or was stopped on the way.
    const bool childAccepted = sendTooltip(child);
    sendTooltip(&outside);
    QCOMPARE(child->tooltips, showTooltips ? 1 : 0);
    QCOMPARE(outside.tooltips, showTooltips ? 1 : 0);
    QVERIFY(childAccepted);
    // The window itself consumes its own.
    QVERIFY(sendTooltip(window.get()));
}

void TestMainWindow::popoversCloseWithTheWindow_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("moved") << 0;
    QTest::newRow("resized") << 1;
    QTest::newRow("deactivated") << 2;
}

void TestMainWindow::popoversCloseWithTheWindow()
{
    QFETCH(int, what);
    auto window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The pop-over is expected to delete itself once closed. The QPointer turns null then, where a
    // plain pointer would dangle in the checks below.
    QPointer<PopOverNew> popover = new PopOverNew(new QWidget, true, false, window->centralWidget());
    popover->resize(200, 100);
    popover->show();
    QVERIFY(popover->isVisible());
    switch (what) {
    case 0:
        // The offset makes sure that the position really changes; moving a window to where it
        // already is would give no move event.
        window->move(window->pos() + QPoint(40, 30));
        break;
    case 1:
        window->resize(window->size() + QSize(40, 30));
        break;
    default: {
        // Sent by hand, so the row needs no second window to take the activation away.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(window.get(), &deactivate);
        break;
    }
    }
    // The pop-over may be only hidden or already gone when this is polled; both count as closed.
    QTRY_VERIFY(!popover || !popover->isVisible());
    // Carries out pending deleteLater() calls at once. The wait above may end when the pop-over is
    // hidden but not yet deleted, and the last check would then fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!popover);
}

void TestMainWindow::hideOverlays()
{
    auto window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget *central = window->centralWidget();
    // Looked up by type, because the viewer and the start-screen layer carry the same object name.
    auto *blur = central->findChild<OrvaneBlurEffect *>();
    auto *viewer = central->findChild<ImageDetailOverlayWidget *>();
    auto *layer = central->findChild<StartScreenOverlayWidget *>();
    window->setBlurVisible(true);
    viewer->show();
    layer->show();
    QVERIFY(blur->isVisible());
    // The blurred picture arrives some time after the effect is shown. Waiting for it gives the
    // later isNull() check something to prove: that hiding drops the picture.
    QTRY_VERIFY(!blur->blurredPixmap().isNull());

    // The viewer's close reaches the window.
    emit viewer->closeOverlay();
    // Checked without waiting: the signal has to hide all three layers before emit returns.
    QVERIFY(!blur->isVisible());
    QVERIFY(!viewer->isVisible());
    QVERIFY(!layer->isVisible());
    QVERIFY(blur->blurredPixmap().isNull());

    // The second round leaves the viewer hidden and closes through the other layer, whose signal
    // must reach the window as well.
    window->setBlurVisible(true);
    layer->show();
    emit layer->closeOverlay();
    QVERIFY(!blur->isVisible());
    QVERIFY(!layer->isVisible());
}

void TestMainWindow::defaultGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    // Four fifths of each side, centred: 1920 * 0.8 = 1536 and 1080 * 0.8 = 864, which leaves
    // (1920 - 1536) / 2 = 192 and (1080 - 864) / 2 = 108.
    QTest::newRow("full hd") << QRect(0, 0, 1920, 1080) << QRect(192, 108, 1536, 864);
    // Four fifths would be 1040 x 640, below the minimum, so 1200 x 690 is used and centred: (1300
    // - 1200) / 2 = 50, (800 - 690) / 2 = 55.
    QTest::newRow("at least the minimum") << QRect(0, 0, 1300, 800) << QRect(50, 55, 1200, 690);
    // The available area wins over the minimum size; otherwise the window would reach beyond the
    // screen.
    QTest::newRow("at most the available area") << QRect(0, 0, 1000, 600) << QRect(0, 0, 1000, 600);
    // Fractions are cut off and the screen's origin is added: 2561 * 0.8 gives 2048 and 1920 + 513
    // / 2 = 2176; 1401 * 0.8 gives 1120 and 40 + 281 / 2 = 180.
    QTest::newRow("second screen, odd size") << QRect(1920, 40, 2561, 1401) << QRect(2176, 180, 2048, 1120);
}

void TestMainWindow::defaultGeometry()
{
    QFETCH(QRect, available);
    QFETCH(QRect, geometry);
    QCOMPARE(MainWindow::defaultWindowGeometry(available, QSize(1200, 690)), geometry);
}

void TestMainWindow::storedGeometryIsRestored()
{
    const QRect placed(120, 90, 1400, 760);
    {
        auto window = newWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(placed);
        // Saving must wait until the new geometry has taken effect, or the old one could be
        // stored.
        QTRY_COMPARE(window->geometry(), placed);
        // What closing stores (tst_documentmanagershutdown closes a window): both the geometry
        // and the state (version 0).
        window->saveWindowGeometry();
    }
    QVERIFY(!UserDefault::geometry().isEmpty());
    const QByteArray state = UserDefault::state();
    QVERIFY(!state.isEmpty());
    {
        QMainWindow probe;
        // restoreState() refuses data saved under another version number, so success with 0 and
        // failure with 1 pin the version the window writes.
        QVERIFY(probe.restoreState(state, 0));
        QVERIFY(!probe.restoreState(state, 1));
    }
    auto window = newWindow();
    // Compared before show() as well: the constructor already applies the stored place, and
    // showing must not shift it.
    QCOMPARE(window->geometry(), placed);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->geometry(), placed);
}

void TestMainWindow::unreadableStoredGeometry_data()
{
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<QByteArray>("state");

    QByteArray random(512, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QByteArray valid;
    QByteArray validState;
    {
        QMainWindow window;
        // Differs from the default geometry, so a window that took over any of this record would
        // fail the comparison.
        window.setGeometry(100, 100, 1300, 700);
        valid = window.saveGeometry();
        validState = window.saveState(0);
    }
    // A real geometry record followed by ten megabytes.
    QByteArray huge = valid + QByteArray(10 * 1024 * 1024, '\x5a');

    QTest::newRow("random bytes") << random << random;
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << validState.left(validState.size() / 2);
    // The data begins with a record that could be read by itself, yet the default geometry is
    // expected: the extra bytes must make the window refuse the whole of it.
    QTest::newRow("10 MB") << huge << QByteArray(validState + huge);
}

void TestMainWindow::unreadableStoredGeometry()
{
    QFETCH(QByteArray, geometry);
    QFETCH(QByteArray, state);
    UserDefault::setGeometry(geometry);
    UserDefault::setState(state);
    auto window = newWindow();
    QCOMPARE(window->geometry(), primaryDefault());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->geometry(), primaryDefault());
}

void TestMainWindow::minimisedThenShownKeepsItsPlace()
{
    // The stored and the moved geometry differ in position and size, so each comparison shows
    // which of the two the window took.
    const QRect stored(60, 70, 1250, 700);
    {
        QMainWindow other;
        other.setGeometry(stored);
        UserDefault::setGeometry(other.saveGeometry());
    }
    auto window = newWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect moved(200, 150, 1300, 720);
    window->setGeometry(moved);
    QTRY_COMPARE(window->geometry(), moved);
    window->showMinimized();
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
    window->showNormal();
    QTRY_VERIFY(!(window->windowState() & Qt::WindowMinimized));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Leaves time for a late restore to do its damage; without the pause the comparison could pass
    // too early.
    QTest::qWait(20);
    QCOMPARE(window->geometry(), moved);
    // The skip is used once: the next showing restores the stored geometry again.
    window->hide();
    window->show();
    // Nothing has saved the moved geometry, so the settings still hold the first one.
    QTRY_COMPARE(window->geometry(), stored);
}

VELMORA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
