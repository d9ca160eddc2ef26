// Mouse trackers over the shared hook: with a stand-in backend (order, install and removal,
// failure) and with the application's event filter on an offscreen widget.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/MouseTracker.h"
#include "platform/MouseHookBackend.h"

#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

using velmora::test::LogCapture;
using velmora::test::SignalRecorder;

namespace {

// Takes the place of the real hook and lets a test play the events itself. Without an installed
// procedure deliver() drops the event and answers false, the same answer as for an event passed
// on.
class FakeBackend : public MouseHookBackend
{
public:
    bool install(Procedure procedure) override
    {
        // Counted before the failure branch, so refused attempts are included.
        ++installs;
        if (failInstall)
            return false;
        mProcedure = std::move(procedure);
        return true;
    }
    void remove() override
    {
        ++removals;
        // Dropping the procedure is also what makes installed() answer false.
        mProcedure = nullptr;
    }
    bool installed() const { return bool(mProcedure); }
    // Passes one event to the installed procedure; its answer says whether it was swallowed.
    bool deliver(bool isMove, QPoint pos) { return mProcedure ? mProcedure(isMove, pos) : false; }

    int installs = 0;
    int removals = 0;
    bool failInstall = false;

private:
    Procedure mProcedure;
};

// Records the mouse events that pass the application's filters and reach a window.
class PassedEvents : public QObject
{
public:
    // Qt asks the application's event filters before those of the window itself, so an event
    // swallowed there never gets here.
    explicit PassedEvents(QWindow *window) { window->installEventFilter(this); }
    QList<QEvent::Type> received;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            received << event->type();
            break;
        default:
            break;
        }
        // Only records; the window goes on to handle the event as usual.
        return false;
    }
};

} // namespace

class TestMouseTracker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void reportsMovesAndPresses();
    void trackersInConstructionOrder();
    void failingBackend();
    void receiverDestroysATracker();

    void applicationFilter_data();
    void applicationFilter();
    void applicationFilterRemovedWithLastTracker();

private:
    // Owned by the fixture and new for each test and data row, so its counters start at 0.
    FakeBackend *mBackend = nullptr;
};

void TestMouseTracker::init()
{
    mBackend = new FakeBackend;
    MouseHookBackend::setCurrentForTesting(mBackend);
}

void TestMouseTracker::cleanup()
{
    // Detached before it is deleted, so that the current backend never points to a dead object.
    MouseHookBackend::setCurrentForTesting(nullptr);
    delete mBackend;
    mBackend = nullptr;
}

// The answer of deliver() and the signal are separate: a move is passed on and a press swallowed,
// yet both are reported with their kind and position unchanged.
void TestMouseTracker::reportsMovesAndPresses()
{
    MouseTracker tracker;
    SignalRecorder recorder;
    recorder.record("tracked", &tracker, &MouseTracker::didTrackMouse);
    QVERIFY(tracker.isRegistered());

    QVERIFY(!mBackend->deliver(true, QPoint(5, 6))); // passed on
    QVERIFY(mBackend->deliver(false, QPoint(7, 8))); // swallowed
    QCOMPARE(recorder.count("tracked"), 2);
    QCOMPARE(recorder.emissions()[0].arguments, (QVariantList{true, QPoint(5, 6)}));
    QCOMPARE(recorder.emissions()[1].arguments, (QVariantList{false, QPoint(7, 8)}));
}

void TestMouseTracker::trackersInConstructionOrder()
{
    auto *first = new MouseTracker;
    auto *second = new MouseTracker;
    // Both trackers share one installed hook.
    QCOMPARE(mBackend->installs, 1);
    SignalRecorder recorder;
    // Connected in reverse on purpose: the order "first", "second" below can then only come from
    // the order of construction.
    recorder.record("second", second, &MouseTracker::didTrackMouse);
    recorder.record("first", first, &MouseTracker::didTrackMouse);

    mBackend->deliver(true, QPoint(1, 1));
    QCOMPARE(recorder.names(), (QStringList{"first", "second"}));

    // The hook must outlive the first tracker, because the second still needs it; it is removed
    // only with the last one.
    delete first;
    QCOMPARE(mBackend->removals, 0);
    QVERIFY(mBackend->installed());
    recorder.clear();
    mBackend->deliver(false, QPoint(2, 2));
    QCOMPARE(recorder.names(), QStringList{"second"});

    delete second;
    QCOMPARE(mBackend->removals, 1);
    QVERIFY(!mBackend->installed());

    // The next tracker installs the hook again.
    MouseTracker third;
    QCOMPARE(mBackend->installs, 2);
}

// A refused installation leaves a tracker that exists but is not registered. The next tracker
// tries again, and its success does not revive the earlier one.
void TestMouseTracker::failingBackend()
{
    mBackend->failInstall = true;
    LogCapture log;
    auto *silent = new MouseTracker;
    QVERIFY(log.contains("failed to create mouse hook !!", QtDebugMsg));
    QVERIFY(!silent->isRegistered());

    mBackend->failInstall = false;
    auto *working = new MouseTracker;
    // One refused attempt and one that worked.
    QCOMPARE(mBackend->installs, 2);
    QVERIFY(working->isRegistered());
    SignalRecorder recorder;
    recorder.record("silent", silent, &MouseTracker::didTrackMouse);
    recorder.record("working", working, &MouseTracker::didTrackMouse);
    mBackend->deliver(true, QPoint(3, 3));
    QCOMPARE(recorder.names(), QStringList{"working"});

    // Deleting the unregistered tracker must not take the hook away from the working one.
    delete silent;
    QCOMPARE(mBackend->removals, 0);
    delete working;
    QCOMPARE(mBackend->removals, 1);
}

// The first tracker's receiver deletes the second while an event is being handed round. The second
// must then be skipped, not called after its death, and the hook must stay for the first.
void TestMouseTracker::receiverDestroysATracker()
{
    auto *first = new MouseTracker;
    auto *second = new MouseTracker;
    int secondReports = 0;
    // Captured by reference, so the pointer can be set to null; another report would then delete
    // null, which does nothing.
    connect(first, &MouseTracker::didTrackMouse, this, [&second]() {
        delete second;
        second = nullptr;
    });
    connect(second, &MouseTracker::didTrackMouse, this, [&secondReports]() { ++secondReports; });
    mBackend->deliver(true, QPoint(4, 4));
    QCOMPARE(secondReports, 0);
    QVERIFY(mBackend->installed());
    delete first;
    QVERIFY(!mBackend->installed());
}

void TestMouseTracker::applicationFilter_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("isMove");
    // The events expected to reach the window after the application's filters, in order.
    QTest::addColumn<QList<QEvent::Type>>("passed");

    using L = QList<QEvent::Type>;
    // A move is both reported and passed on, while a left or right press is reported and
    // swallowed.
    QTest::newRow("move") << "move" << int(Qt::NoButton) << true << true << L{QEvent::MouseMove};
    QTest::newRow("left press") << "press" << int(Qt::LeftButton) << true << false << L{};
    QTest::newRow("right press") << "press" << int(Qt::RightButton) << true << false << L{};
    QTest::newRow("left click: the release passes")
        << "click" << int(Qt::LeftButton) << true << false << L{QEvent::MouseButtonRelease};
    // Both releases come through, but neither the presses nor the double click event.
    QTest::newRow("left double click") << "double click" << int(Qt::LeftButton) << true << false
                                       << L{QEvent::MouseButtonRelease, QEvent::MouseButtonRelease};
    // Neither the middle button nor the wheel is reported, and both reach the window.
    QTest::newRow("middle press") << "press" << int(Qt::MiddleButton) << false << false
                                  << L{QEvent::MouseButtonPress};
    QTest::newRow("wheel") << "wheel" << int(Qt::NoButton) << false << false << L{QEvent::Wheel};
}

void TestMouseTracker::applicationFilter()
{
    QFETCH(QString, action);
    QFETCH(int, button);
    QFETCH(bool, reported);
    QFETCH(bool, isMove);
    QFETCH(QList<QEvent::Type>, passed);

    // Replaces the fake from init(), so the tracker below works through the application's event
    // filter. The fake itself is still deleted in cleanup().
    MouseHookBackend::setCurrentForTesting(nullptr);
    QWidget widget;
    widget.setMouseTracking(true);
    widget.resize(200, 150);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QWindow *window = widget.windowHandle();
    PassedEvents events(window);
    // The pointer already rests where the buttons act, so no move comes with them.
    const QPoint rest(40, 30);
    QTest::mouseMove(window, rest);
    // Forgets the move that brought the pointer to its resting place. The tracker is created only
    // after this, so it does not report that move either.
    events.received.clear();
    const QPoint at = action == "move" ? QPoint(60, 50) : rest;

    MouseTracker tracker;
    QVERIFY(tracker.isRegistered());
    SignalRecorder recorder;
    recorder.record("tracked", &tracker, &MouseTracker::didTrackMouse);

    const auto mouseButton = Qt::MouseButton(button);
    if (action == "move") {
        QTest::mouseMove(window, at);
    } else if (action == "press") {
        QTest::mousePress(window, mouseButton, {}, at);
    } else if (action == "click") {
        QTest::mouseClick(window, mouseButton, {}, at);
    } else if (action == "double click") {
        QTest::mouseDClick(window, mouseButton, {}, at);
    } else if (action == "wheel") {
        QWheelEvent wheel(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() passes through the application's filters as well, so the tracker has its
        // chance to see the wheel.
        QCoreApplication::sendEvent(window, &wheel);
    }

    QCOMPARE(events.received, passed);
    // Checks only that something was reported, as one action can hold several presses; each report
    // is compared below.
    QCOMPARE(recorder.count("tracked") > 0, reported);
    if (reported) {
        // Reports are in device pixels of the screen. With the window at (10, 20) and a ratio of
        // 2, the point (60, 50) becomes (70, 70) and then (140, 140).
        const QPoint screen = (QPointF(window->mapToGlobal(at)) * window->devicePixelRatio()).toPoint();
        for (const SignalRecorder::Emission &emission : recorder.emissions())
            QCOMPARE(emission.arguments, (QVariantList{isMove, screen}));
    }
    // Lets go of the button, so that the next row does not start with it held down.
    if (action == "press")
        QTest::mouseRelease(window, mouseButton, {}, at);
}

// Both trackers die at the end of the inner block. The click after it must reach the window whole,
// press included, which shows that nothing filters any more.
void TestMouseTracker::applicationFilterRemovedWithLastTracker()
{
    MouseHookBackend::setCurrentForTesting(nullptr);
    QWidget widget;
    widget.resize(200, 150);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QWindow *window = widget.windowHandle();
    PassedEvents events(window);
    QTest::mouseMove(window, QPoint(20, 20));
    events.received.clear();
    {
        MouseTracker first;
        MouseTracker second;
    }
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(events.received, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
}

VELMORA_TEST_MAIN(TestMouseTracker)
#include "tst_mousetracker.moc"
