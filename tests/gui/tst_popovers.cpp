// Pop-overs: construction, placement against a bounding widget and after size changes, the
// registry and closing them all, the delegate's close veto, mouse forwarding to a target, and the
// pixel lines.
#include "TestMain.h"

#include "LogCapture.h"

#include "gui/PixelWidget.h"
#include "gui/PopOverNew.h"
#include "gui/PopoverDelegate.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

const QSize kPopoverSize(300, 600);

// A delegate with fixed answers that counts what it is told.
class TestDelegate : public QObject, public PopoverDelegate
{
public:
    bool forwardPress = true;
    bool mayClose = true;
    int closeQuestions = 0;
    int didClose = 0;
    std::function<void()> onDidClose;

    bool popoverShouldForwardPress(PopOverNew *, QMouseEvent *) override { return forwardPress; }
    bool popoverShouldClose(PopOverNew *) override
    {
        ++closeQuestions;
        return mayClose;
    }
    void popoverDidClose(PopOverNew *) override
    {
        ++didClose;
        if (onDidClose)
            onDidClose();
    }
};

struct MouseRecord
{
    QEvent::Type type;
    QPointF position;
    QPointF globalPosition;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

MouseRecord recordOf(const QMouseEvent *event)
{
    return {event->type(),   event->position(), event->globalPosition(),
            event->button(), event->buttons(),  event->modifiers()};
}

bool isMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
           type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

// A top-level widget that accepts and records every mouse event it receives.
class RecordingTarget : public QWidget
{
public:
    // The toolkit drops moves without buttons for widgets that do not track the mouse.
    RecordingTarget() : QWidget(nullptr, Qt::FramelessWindowHint) { setMouseTracking(true); }
    QList<MouseRecord> received;

protected:
    bool event(QEvent *event) override
    {
        if (isMouseEvent(event->type())) {
            received.append(recordOf(static_cast<QMouseEvent *>(event)));
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
};

// Notes the mouse events that reach the watched widget, before it handles them.
class MouseLog : public QObject
{
public:
    QList<MouseRecord> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isMouseEvent(event->type()))
            seen.append(recordOf(static_cast<QMouseEvent *>(event)));
        return QObject::eventFilter(watched, event);
    }
};

// A move with the given buttons, delivered to the widget as the window system would.
void sendMove(QWidget *widget, const QPoint &position, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(QPointF(position)), Qt::NoButton,
                     buttons, modifiers, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(widget, &move);
}

std::unique_ptr<QWidget> boundingWindow(const QRect &screenRect)
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(screenRect);
    window->show();
    return window;
}

PopOverNew *sizedPopover(bool deleteOnClose = false, bool trackMouse = false)
{
    auto *popover = new PopOverNew(new QWidget, deleteOnClose, trackMouse);
    popover->resize(kPopoverSize);
    return popover;
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestPopovers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void construction();
    void nullContentAndNoMainWindow();
    void placement_data();
    void placement();
    void boundingWidgetDestroyed();
    void resizeKeepsTheAnchor();
    void neverPlacedIsNotMovedByResize();
    void registryFollowsLifetime();
    void closeAllPopovers();
    void closeAllSkipsPopoverDeletedMeanwhile();
    void closeEnclosingPopover();
    void delegateClose_data();
    void delegateClose();
    void delegateDestroyedFirst();
    void forwarding_data();
    void forwarding();
    void targetDestroyedDuringDrag();
    void pixelWidget_data();
    void pixelWidget();
};

void TestPopovers::cleanup()
{
    const QList<PopOverNew *> left = popoverRegistry();
    qDeleteAll(left);
    flushDeferredDeletes();
    QVERIFY(popoverRegistry().isEmpty());
}

void TestPopovers::construction()
{
    auto *content = new QWidget;
    QWidget owner;
    PopOverNew popover(content, true, true, &owner);
    QCOMPARE(int(popover.windowFlags()), 0x809);
    QCOMPARE(popover.parentWidget(), &owner);
    QVERIFY(popover.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(popover.hasMouseTracking());
    QCOMPARE(popover.content(), content);
    QCOMPARE(content->parentWidget(), &popover);
    auto *layout = qobject_cast<QHBoxLayout *>(popover.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), content);
    QCOMPARE(popover.anchorPoint(), QPoint());

    PopOverNew plain(new QWidget, false, false, &owner);
    QVERIFY(!plain.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!plain.hasMouseTracking());
}

void TestPopovers::nullContentAndNoMainWindow()
{
    // No controller, hence no main window: the pop-over has no parent.
    PopOverNew popover(nullptr, false, true);
    QCOMPARE(popover.parentWidget(), nullptr);
    QCOMPARE(popover.layout()->count(), 0);
    popover.resize(kPopoverSize);
    popover.moveToPoint(QPoint(400, 700));
    popover.show();
    QCOMPARE(popover.pos(), QPoint(250, 100));
    popover.close();
    QVERIFY(!popover.isVisible());
}

void TestPopovers::placement_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("topLeft");

    const QRect screen(QPoint(0, 0), QPoint(1199, 699));
    QTest::newRow("unbounded") << QPoint(1000, 800) << kPopoverSize << QRect() << QPoint(850, 200);
    QTest::newRow("beyond right and top") << QPoint(1150, 500) << kPopoverSize << screen << QPoint(894, 5);
    QTest::newRow("beyond left and bottom") << QPoint(100, 700) << kPopoverSize << screen << QPoint(5, 94);
    QTest::newRow("odd width halves toward zero")
        << QPoint(1000, 800) << QSize(301, 600) << QRect() << QPoint(850, 200);
    QTest::newRow("inside the bounds") << QPoint(600, 650) << kPopoverSize << screen << QPoint(450, 50);
    QTest::newRow("bounds at an offset") << QPoint(300, 400) << QSize(100, 100)
                                         << QRect(QPoint(400, 300), QPoint(999, 799)) << QPoint(405, 305);
    // Wider and higher than the allowed area: each axis is shifted once, toward its first edge.
    QTest::newRow("larger than the bounds")
        << QPoint(100, 100) << QSize(800, 900) << QRect(QPoint(0, 0), QPoint(599, 499)) << QPoint(5, 5);
    QTest::newRow("larger, anchored right") << QPoint(1000, 2000) << QSize(800, 900)
                                            << QRect(QPoint(0, 0), QPoint(599, 499)) << QPoint(-206, -406);
}

void TestPopovers::placement()
{
    QFETCH(QPoint, anchor);
    QFETCH(QSize, size);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, topLeft);

    std::unique_ptr<QWidget> bounding;
    if (!bounds.isNull()) {
        bounding = boundingWindow(bounds);
        QCOMPARE(bounding->mapToGlobal(QPoint(0, 0)), bounds.topLeft());
    }
    PopOverNew *popover = sizedPopover();
    popover->resize(size);
    popover->setBoundingWidget(bounding.get());
    popover->moveToPoint(anchor);
    QCOMPARE(popover->pos(), topLeft);
    QCOMPARE(popover->anchorPoint(), anchor);
    QCOMPARE(popover->size(), size);
    // Showing it applies the same placement again.
    popover->show();
    QCOMPARE(popover->pos(), topLeft);
}

void TestPopovers::boundingWidgetDestroyed()
{
    auto bounding = boundingWindow(QRect(QPoint(0, 0), QPoint(1199, 699)));
    PopOverNew *popover = sizedPopover();
    popover->setBoundingWidget(bounding.get());
    popover->moveToPoint(QPoint(1150, 500));
    QCOMPARE(popover->pos(), QPoint(894, 5));
    bounding.reset();
    QCOMPARE(popover->boundingWidget(), nullptr);
    popover->moveToPoint(QPoint(1150, 500));
    QCOMPARE(popover->pos(), QPoint(1000, -100));
}

void TestPopovers::resizeKeepsTheAnchor()
{
    PopOverNew *popover = sizedPopover();
    popover->moveToPoint(QPoint(1000, 800));
    popover->show();
    QCOMPARE(popover->geometry(), QRect(850, 200, 300, 600));
    popover->resize(300, 400);
    QCOMPARE(popover->geometry(), QRect(850, 400, 300, 400));
    popover->resize(500, 400);
    QCOMPARE(popover->geometry(), QRect(750, 400, 500, 400));
}

void TestPopovers::neverPlacedIsNotMovedByResize()
{
    PopOverNew *popover = sizedPopover();
    popover->move(40, 60);
    popover->show();
    popover->resize(300, 400);
    QCOMPARE(popover->geometry(), QRect(40, 60, 300, 400));
}

void TestPopovers::registryFollowsLifetime()
{
    PopOverNew *first = sizedPopover();
    PopOverNew *second = sizedPopover(true);
    PopOverNew *third = sizedPopover();
    QCOMPARE(popoverRegistry(), (QList<PopOverNew *>{first, second, third}));
    delete second;
    QCOMPARE(popoverRegistry(), (QList<PopOverNew *>{first, third}));
    // Destroying the owner destroys its pop-overs with their entries.
    auto owner = std::make_unique<QWidget>();
    auto *owned = new PopOverNew(new QWidget, false, false, owner.get());
    QCOMPARE(popoverRegistry().count(owned), 1);
    owner.reset();
    QCOMPARE(popoverRegistry(), (QList<PopOverNew *>{first, third}));
}

void TestPopovers::closeAllPopovers()
{
    QPointer<PopOverNew> kept = sizedPopover(false);
    QPointer<PopOverNew> firstDeleted = sizedPopover(true);
    QPointer<PopOverNew> secondDeleted = sizedPopover(true);
    for (PopOverNew *popover : {kept.data(), firstDeleted.data(), secondDeleted.data()})
        popover->show();

    PopOverNew::closeAllPopovers();
    for (const QPointer<PopOverNew> &popover : {kept, firstDeleted, secondDeleted}) {
        QVERIFY(popover);
        QVERIFY(!popover->isVisible());
    }
    flushDeferredDeletes();
    QVERIFY(kept);
    QVERIFY(!firstDeleted);
    QVERIFY(!secondDeleted);
    QCOMPARE(popoverRegistry(), QList<PopOverNew *>{kept.data()});
}

void TestPopovers::closeAllSkipsPopoverDeletedMeanwhile()
{
    PopOverNew *closing = sizedPopover();
    QPointer<PopOverNew> victim = sizedPopover();
    PopOverNew *last = sizedPopover();
    TestDelegate delegate;
    delegate.onDidClose = [&victim] { delete victim.data(); };
    closing->setDelegate(&delegate);
    for (PopOverNew *popover : {closing, victim.data(), last})
        popover->show();

    PopOverNew::closeAllPopovers();
    QVERIFY(!victim);
    QCOMPARE(delegate.didClose, 1);
    QVERIFY(!closing->isVisible());
    QVERIFY(!last->isVisible());
    QCOMPARE(popoverRegistry(), (QList<PopOverNew *>{closing, last}));
}

void TestPopovers::closeEnclosingPopover()
{
    auto *content = new QWidget;
    auto *child = new QWidget(content);
    auto *grandchild = new QWidget(child);
    PopOverNew *popover = new PopOverNew(content, false, false);
    popover->resize(kPopoverSize);
    popover->show();
    QWidget outside;

    PopOverNew::closeEnclosingPopover(&outside);
    PopOverNew::closeEnclosingPopover(nullptr);
    QVERIFY(popover->isVisible());
    PopOverNew::closeEnclosingPopover(grandchild);
    QVERIFY(!popover->isVisible());
}

void TestPopovers::delegateClose_data()
{
    QTest::addColumn<bool>("mayClose");
    QTest::newRow("refused") << false;
    QTest::newRow("allowed") << true;
}

void TestPopovers::delegateClose()
{
    QFETCH(bool, mayClose);
    PopOverNew *popover = sizedPopover();
    TestDelegate delegate;
    delegate.mayClose = mayClose;
    popover->setDelegate(&delegate);
    popover->show();

    velmora::test::LogCapture log;
    QCOMPARE(popover->close(), mayClose);
    QCOMPARE(popover->isVisible(), !mayClose);
    QCOMPARE(delegate.closeQuestions, 1);
    QCOMPARE(delegate.didClose, mayClose ? 1 : 0);
    QCOMPARE(log.contains(QStringLiteral("ignore popover close"), QtDebugMsg), !mayClose);
}

void TestPopovers::delegateDestroyedFirst()
{
    PopOverNew *popover = sizedPopover();
    auto delegate = std::make_unique<TestDelegate>();
    delegate->mayClose = false;
    popover->setDelegate(delegate.get());
    popover->show();
    QVERIFY(!popover->close());
    delegate.reset();
    QCOMPARE(popover->delegate(), nullptr);
    QVERIFY(popover->close());
    QVERIFY(!popover->isVisible());

    // A replaced delegate's destruction leaves the new one alone.
    TestDelegate second;
    second.mayClose = false;
    {
        TestDelegate first;
        popover->setDelegate(&first);
        popover->setDelegate(&second);
    }
    QCOMPARE(popover->delegate(), &second);
    popover->show();
    QVERIFY(!popover->close());
}

void TestPopovers::forwarding_data()
{
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<bool>("withDelegate");
    QTest::addColumn<bool>("forwardPress");
    // The event types that reach the target, in order.
    QTest::addColumn<QList<int>>("forwarded");

    const int press = QEvent::MouseButtonPress;
    const int move = QEvent::MouseMove;
    const int release = QEvent::MouseButtonRelease;
    QTest::newRow("drag forwarded") << true << true << true
                                    << QList<int>{move, press, move, move, release, move};
    // The press stays with the pop-over; while tracking, moves still go on.
    QTest::newRow("press refused") << true << true << false << QList<int>{move, move, move, move};
    QTest::newRow("no delegate") << true << false << false << QList<int>{move, move, move, move};
    QTest::newRow("no target") << false << true << true << QList<int>{};
}

void TestPopovers::forwarding()
{
    QFETCH(bool, withTarget);
    QFETCH(bool, withDelegate);
    QFETCH(bool, forwardPress);
    QFETCH(QList<int>, forwarded);

    RecordingTarget target;
    target.setGeometry(400, 300, 200, 200);
    target.show();
    TestDelegate delegate;
    delegate.forwardPress = forwardPress;
    PopOverNew *popover = sizedPopover(false, true);
    if (withTarget)
        popover->setMouseEventTarget(&target);
    if (withDelegate)
        popover->setDelegate(&delegate);
    popover->moveToPoint(QPoint(1000, 800));
    popover->show();
    MouseLog log;
    popover->installEventFilter(&log);

    sendMove(popover, QPoint(10, 10));
    QTest::mousePress(popover, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
    QCOMPARE(popover->isDragging(), withTarget && withDelegate && forwardPress);
    QTest::mouseMove(popover, QPoint(40, 50));
    QTest::mouseMove(popover, QPoint(60, 70));
    QTest::mouseRelease(popover, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 70));
    QVERIFY(!popover->isDragging());
    sendMove(popover, QPoint(80, 90));

    // A press the pop-over keeps is its own: inside it, it stays open.
    QVERIFY(popover->isVisible());
    QList<int> types;
    for (const MouseRecord &record : std::as_const(target.received))
        types.append(record.type);
    QCOMPARE(types, forwarded);
    // Each forwarded event matches the pop-over's, at the target's position of its global point.
    const bool drag = forwarded.contains(QEvent::MouseButtonPress);
    QList<MouseRecord> originals;
    for (const MouseRecord &record : std::as_const(log.seen)) {
        if (withTarget && (record.type == QEvent::MouseMove || drag))
            originals.append(record);
    }
    QCOMPARE(originals.size(), target.received.size());
    for (int i = 0; i < target.received.size(); ++i) {
        const MouseRecord &got = target.received.at(i);
        const MouseRecord &sent = originals.at(i);
        QCOMPARE(got.type, sent.type);
        QCOMPARE(got.globalPosition, sent.globalPosition);
        QCOMPARE(got.position, target.mapFromGlobal(sent.globalPosition));
        QCOMPARE(got.button, sent.button);
        QCOMPARE(got.buttons, sent.buttons);
        QCOMPARE(got.modifiers, sent.modifiers);
    }
    if (drag) {
        // The press at (20, 30) of the pop-over placed at (850, 200), in the target's coordinates.
        QCOMPARE(target.received.at(1).position, QPointF(870 - 400, 230 - 300));
        QCOMPARE(target.received.at(1).buttons, Qt::MouseButtons(Qt::LeftButton));
        QCOMPARE(target.received.at(1).modifiers, Qt::ShiftModifier);
    }
}

void TestPopovers::targetDestroyedDuringDrag()
{
    auto target = std::make_unique<RecordingTarget>();
    target->show();
    TestDelegate delegate;
    PopOverNew *popover = sizedPopover(false, true);
    popover->setMouseEventTarget(target.get());
    popover->setDelegate(&delegate);
    popover->show();
    QTest::mousePress(popover, Qt::LeftButton, {}, QPoint(20, 30));
    QVERIFY(popover->isDragging());
    target.reset();
    QCOMPARE(popover->mouseEventTarget(), nullptr);
    QTest::mouseMove(popover, QPoint(40, 50));
    QTest::mouseRelease(popover, Qt::LeftButton, {}, QPoint(40, 50));
    QVERIFY(!popover->isDragging());
}

void TestPopovers::pixelWidget_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("fixedHeight");
    QTest::addColumn<int>("fixedWidth");
    QTest::newRow("horizontal") << 1 << 3 << -1;
    QTest::newRow("vertical") << 2 << -1 << 3;
    QTest::newRow("any other value") << 0 << -1 << 3;
}

void TestPopovers::pixelWidget()
{
    QFETCH(int, orientation);
    QFETCH(int, fixedHeight);
    QFETCH(int, fixedWidth);
    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    auto *line = new PixelWidget(orientation, &host);
    layout->addWidget(line);
    host.resize(200, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (fixedHeight > 0) {
        QCOMPARE(line->minimumHeight(), fixedHeight);
        QCOMPARE(line->maximumHeight(), fixedHeight);
        QCOMPARE(line->height(), fixedHeight);
        QVERIFY(line->width() > 100);
    } else {
        QCOMPARE(line->minimumWidth(), fixedWidth);
        QCOMPARE(line->maximumWidth(), fixedWidth);
        QCOMPARE(line->width(), fixedWidth);
        QVERIFY(line->height() > 50);
    }
}

VELMORA_TEST_MAIN(TestPopovers)
#include "tst_popovers.moc"
