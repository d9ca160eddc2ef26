// The navigation stack with recording pages: the hooks of every transition in their order, the
// slides, deletions, parent navigation, the overlay, page times and the empty indication.
#include "LogCapture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/HighlightArrowButton.h"
#include "gui/NavigationPage.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/TransparentWidget.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/BuiltInFonts.h"
#include "util/Utilities.h"

#include <QElapsedTimer>
#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using velmora::test::LogCapture;

namespace {

// The stacks' usual size. With the title bar's 35 on top a page gets 310 by 365, and a page that
// has slid aside lies at x = 310 or x = -310.
constexpr int kWidth = 310;
constexpr int kHeight = 400;

// A page that writes every hook call, with its name, into a shared log.
class RecordingPage : public NavigationPage
{
public:
    // The page is a child of its stack, which deletes it. The log is only borrowed and has to
    // outlive the page.
    RecordingPage(const QString &name, QStringList *log, NavigationWidget *stack)
        : NavigationPage(stack), mLog(log)
    {
        setObjectName(name);
    }

    // Built from the page's name, so the text in the title bar tells which page supplied it: page
    // A gives "A title".
    QString title() const override { return note("title", objectName() + " title"); }
    void viewWillAppear() override { note("viewWillAppear"); }
    void viewWillDisappear() override { note("viewWillDisappear"); }
    // Without a factory the page has no custom widget. With one, the title bar receives the widget
    // it makes.
    QWidget *titleBarWidget() override
    {
        note("titleBarWidget");
        return makeBarWidget ? makeBarWidget() : nullptr;
    }
    bool showsBackButton() const override { return note("showsBackButton", showsBack); }
    // The base class runs before onDidAppear, so a test can act on the stack from within the hook,
    // as poppedPageMayHideTheTitleBar() does.
    void viewDidAppear() override
    {
        note("viewDidAppear");
        NavigationPage::viewDidAppear();
        if (onDidAppear)
            onDidAppear();
    }
    void viewWillAnimateIn() override { note("viewWillAnimateIn"); }
    bool canPop() override { return note("canPop", popAllowed); }
    void navigateBack() override { note("navigateBack"); }

    bool showsBack = true;
    bool popAllowed = true;
    std::function<QWidget *()> makeBarWidget;
    std::function<void()> onDidAppear;

private:
    // Adds one entry such as "B canPop" and passes the result through, so a hook can log and
    // answer in one line. Hooks that return nothing use the default type bool and ignore the
    // value. The method can be const because it changes the list behind the pointer, not the page.
    template <typename T = bool> T note(const char *hook, T result = T()) const
    {
        mLog->append(objectName() + ' ' + QLatin1String(hook));
        return result;
    }

    QStringList *mLog;
};

// A page that paints the empty indication with colours of its own.
class EmptyPage : public NavigationPage
{
public:
    EmptyPage(const QString &text, NavigationWidget *stack) : NavigationPage(stack), mText(text) {}
    bool hasEmptyIndication() const override { return true; }
    // May be empty; emptyIndication() uses that to compare with the default text.
    QString emptyIndicationText() const override { return mText; }
    ApplicationStyle pageStyle() const override
    {
        ApplicationStyle style;
        style.variables.insert("$controlBackgroundColor", "#3A393A");
        style.variables.insert("$controlForegroundColor", "#F0A040");
        return style;
    }

private:
    QString mText;
};

} // namespace

class TestNavigationWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageBasics();
    void firstPushOntoEmptyStack();
    void animatedPushHookOrder();
    void unanimatedPushAppearsTwice();
    void transitionsDuringSlideAreIgnored();
    void coveredPageGivesUpTheFocus_data();
    void coveredPageGivesUpTheFocus();
    void slideTakesItsRealDuration();
    void stopAnimationEndsTheSlide();
    void pop_data();
    void pop();
    void poppedPageMayHideTheTitleBar();
    void returnToFirstPage();
    void returnToFirstPageAnimated();
    void returnToFirstPageDuringSlide();
    void outdatedFinishingStepLeavesTheSlideAlone();
    void badInput();
    void pageDeletedByOthers();
    void layoutFollowsTitleBarAndSize();
    void degenerateSizesAndTexts();
    void overlay();
    void parentNavigation();
    void backButtonTexts();
    void pageTime_data();
    void pageTime();
    void emptyIndication();

private:
    // A shown stack of `count` recording pages named A, B, C, ..., pushed without animation.
    NavigationWidget *stackWithPages(int count);
    // The index is the page's place in the original row and does not move when a page is deleted:
    // after page(1) is gone, page(2) is still C. A deleted page or an index outside the list gives
    // null.
    RecordingPage *page(int index) const { return mPages.value(index); }
    bool settle(NavigationWidget *stack);

    // The stack owns the pages, and mPages merely watches them. Pages a test creates itself are
    // not in that list.
    std::unique_ptr<NavigationWidget> mStack;
    QList<QPointer<RecordingPage>> mPages;
    QStringList mLog;
};

void TestNavigationWidget::initTestCase()
{
    // pageTime() expects events to reach its sink, so tracking has to be on before the tests run.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestNavigationWidget::init()
{
    // Shortens the slides for each test. Tests that measure a slide, or need it to be still
    // running, set the factor back to 1 themselves.
    setAnimationTimeFactorForTesting(0.05);
}

void TestNavigationWidget::cleanup()
{
    // The stack goes first, so that nothing its pages might still log is left for the next test.
    mStack.reset();
    mPages.clear();
    mLog.clear();
    setAnimationTimeFactorForTesting(1);
    // The sink set by pageTime() refers to a list local to that test, so it must not stay
    // installed after the test has ended. The fixed clock is given up for the same reason of
    // keeping tests apart.
    GoogleAnalyticsManager::setEventSinkForTesting({});
    Clock::setCurrentDateTimeForTesting(std::nullopt);
}

// Clears everything first, so that a test may call it twice; pointers to the earlier stack are
// invalid afterwards. A count of 3 gives A, B and C with C on top, and 0 gives an empty stack.
NavigationWidget *TestNavigationWidget::stackWithPages(int count)
{
    mStack.reset();
    mPages.clear();
    mLog.clear();
    mStack = std::make_unique<NavigationWidget>(nullptr);
    mStack->resize(kWidth, kHeight);
    mStack->show();
    for (int i = 0; i < count; ++i) {
        auto *next = new RecordingPage(QString(QChar('A' + i)), &mLog, mStack.get());
        mPages.append(next);
        mStack->push(next, false);
    }
    // An unanimated push leaves a finishing step in the queue. It has to run before the log is
    // emptied, or its "viewDidAppear" would turn up in the middle of the test's own entries.
    settle(mStack.get());
    mLog.clear();
    return mStack.get();
}

// Waits for the running slide and every queued finishing step.
bool TestNavigationWidget::settle(NavigationWidget *stack)
{
    const bool done = QTest::qWaitFor([stack] { return !stack->animationIsRunning(); }, 5000);
    QCoreApplication::processEvents();
    // Deferred deletes are delivered explicitly because processEvents() can leave them in the
    // queue, and the callers look for null pointers right afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

void TestNavigationWidget::pageBasics()
{
    NavigationWidget stack(nullptr);
    auto *opener = new NavigationPage(&stack);
    // The second argument is the page this one was opened from. It is remembered apart from the
    // parent, which is the stack for both pages.
    auto *page = new NavigationPage(&stack, opener);
    QCOMPARE(page->navigationWidget(), &stack);
    QCOMPARE(page->parentWidget(), &stack);
    QCOMPARE(page->openerPage(), opener);
    QCOMPARE(page->pageLayout()->contentsMargins(), QMargins());
    QVERIFY2(page->isHidden(), "a page is shown when it is pushed");

    // The defaults of the hooks.
    QVERIFY(page->title().isEmpty());
    QVERIFY(page->titleBarWidget() == nullptr);
    QVERIFY(page->showsBackButton());
    QVERIFY(page->canPop());
    QVERIFY(page->canClose());
    QVERIFY(!page->hasEmptyIndication());
    QVERIFY(page->emptyIndicationText().isEmpty());
    QVERIFY(!page->animationIsRunning());
    QCOMPARE(page->pageStyle().id, ApplicationStyleLoader::instance()->currentStyle().id);

    // A second content widget replaces and deletes the first.
    QPointer<QLabel> first = new QLabel("first");
    page->setContentWidget(first);
    QCOMPARE(page->pageLayout()->indexOf(first), 0);
    auto *second = new QLabel("second");
    page->setContentWidget(second);
    QVERIFY(first.isNull());
    QCOMPARE(page->contentWidget(), second);
    QCOMPARE(page->pageLayout()->count(), 1);
    // Setting the widget that is already there must not delete it, although setting a different
    // one deletes the old.
    page->setContentWidget(second);
    QCOMPARE(page->contentWidget(), second);

    // Destroying the stack deletes its pages, pushed or not.
    QPointer<NavigationPage> pushed = new NavigationPage(nullptr);
    stack.push(pushed, false);
    QCOMPARE(pushed->navigationWidget(), &stack);
    QPointer<NavigationPage> kept = page;
    {
        NavigationWidget doomed(nullptr);
        QPointer<NavigationPage> inDoomed = new NavigationPage(&doomed);
        doomed.push(inDoomed);
        doomed.push(new NavigationPage(&doomed));
        QVERIFY(doomed.animationIsRunning());
    }
    QVERIFY(kept);
}

// With nothing to slide away from, a push that asks for animation acts at once: the page is in
// place and has appeared when push() returns, without "viewWillAnimateIn". The back button stays
// hidden without the page being asked.
void TestNavigationWidget::firstPushOntoEmptyStack()
{
    NavigationWidget *stack = stackWithPages(0);
    QSignalSpy changes(stack, &NavigationWidget::pageCountChanged);
    auto *a = new RecordingPage("A", &mLog, stack);
    stack->push(a);
    QCOMPARE(mLog, QStringList({"A titleBarWidget", "A viewWillAppear", "A viewDidAppear", "A title"}));
    QVERIFY(!stack->animationIsRunning());
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    // The title bar takes the top 35, which leaves the page 400 - 35 = 365 in height.
    QCOMPARE(a->pos(), QPoint(0, 35));
    QCOMPARE(a->size(), QSize(kWidth, kHeight - 35));
    QVERIFY(a->isVisible());
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->currentPage(), a);
    QCOMPARE(stack->titleBar()->title(), QStringLiteral("A title"));
    QVERIFY(changes.count() >= 1);
}

// Fixes the order in which pages are told about a push. The new page prepares before the old one
// is told to go, and its title is asked for last. "viewDidAppear" comes only when the slide is
// done.
void TestNavigationWidget::animatedPushHookOrder()
{
    NavigationWidget *stack = stackWithPages(1);
    RecordingPage *a = page(0);
    auto *b = new RecordingPage("B", &mLog, stack);
    QPointer<QLabel> barWidget;
    b->makeBarWidget = [&barWidget] { return barWidget = new QLabel("bar"); };
    LogCapture log;
    stack->push(b);
    QCOMPARE(mLog, QStringList({"B titleBarWidget", "B viewWillAppear", "A viewWillDisappear",
                                "B viewWillAnimateIn", "B showsBackButton", "B title"}));
    // RecordingPage has no Q_OBJECT, so its meta object still carries the name of the base class,
    // and the log names that for both pages.
    QVERIFY(log.contains("push from NavigationPage to NavigationPage", QtInfoMsg));
    QVERIFY(stack->animationIsRunning());
    // The new page starts just beyond the right edge, at x = 310, and ends at 0, while the old one
    // moves from 0 to -310.
    QCOMPARE(b->pos(), QPoint(kWidth, 35));
    QCOMPARE(stack->titleBar()->customWidget(), barWidget.data());
    QVERIFY(!stack->titleBar()->backButton()->isHidden());
    QCOMPARE(stack->count(), 2);

    mLog.clear();
    QVERIFY(settle(stack));
    QCOMPARE(mLog, QStringList({"B viewDidAppear"}));
    QCOMPARE(b->pos(), QPoint(0, 35));
    QCOMPARE(a->pos(), QPoint(-kWidth, 35));
    QVERIFY2(a->isVisibleTo(stack), "a covered page stays where its slide ended");
}

// Without animation "viewDidAppear" comes once within push() and once more from a queued finishing
// step, so a page's hook has to cope with being called twice. The covered page is not moved aside:
// it stays at (0, 35), underneath.
void TestNavigationWidget::unanimatedPushAppearsTwice()
{
    NavigationWidget *stack = stackWithPages(1);
    auto *b = new RecordingPage("B", &mLog, stack);
    b->showsBack = false;
    stack->push(b, false);
    QCOMPARE(mLog.count("B viewDidAppear"), 1);
    QCOMPARE(b->pos(), QPoint(0, 35));
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    QVERIFY(QTest::qWaitFor([this] { return mLog.count("B viewDidAppear") == 2; }, 2000));
    QCOMPARE(page(0)->pos(), QPoint(0, 35));
}

void TestNavigationWidget::coveredPageGivesUpTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
}

// A wizard's Next button keeps the focus from its click: a key must not press it again once its
// page is covered, or the next step is pushed twice.
void TestNavigationWidget::coveredPageGivesUpTheFocus()
{
    QFETCH(int, key);
    NavigationWidget *stack = stackWithPages(1);
    // Keys and focusWidget() depend on an active window, so the test waits for that before it
    // sends anything.
    QApplication::setActiveWindow(stack);
    QVERIFY(QTest::qWaitForWindowActive(stack));
    auto *next = new QPushButton(QStringLiteral("Next"), page(0));
    next->setAutoDefault(true); // Return presses it, as in a dialog
    next->show();
    int clicks = 0;
    connect(next, &QPushButton::clicked, stack, [&clicks, stack, this] {
        // Pushes a page on each press. A second press would therefore show both as clicks == 2 and
        // as a third page.
        ++clicks;
        stack->push(new RecordingPage(QStringLiteral("B"), &mLog, stack));
    });
    // Set by hand because on some platforms a button takes no focus from a mouse click.
    next->setFocus();
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(settle(stack));
    QCOMPARE(stack->count(), 2);
    // Also holds when nothing has the focus, since isAncestorOf() is false for a null widget.
    QVERIFY(!page(0)->isAncestorOf(QApplication::focusWidget()));

    // Sent to whatever has the focus now, as a real key would be, and to the stack if nothing has
    // it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : stack, Qt::Key(key));
    QVERIFY(settle(stack));
    QCOMPARE(clicks, 1);
    QCOMPARE(stack->count(), 2);
}

// While a slide runs, push() and pop() return without effect: no hook is called, not even
// canPop(), and the count stays. The requests are not queued either, so after the slide B is still
// on top.
void TestNavigationWidget::transitionsDuringSlideAreIgnored()
{
    NavigationWidget *stack = stackWithPages(1);
    auto *b = new RecordingPage("B", &mLog, stack);
    auto *c = new RecordingPage("C", &mLog, stack);
    stack->push(b);
    QVERIFY(stack->animationIsRunning());
    mLog.clear();
    stack->push(c);
    stack->pop();
    stack->pop(false);
    QCOMPARE(stack->count(), 2);
    QCOMPARE(mLog, QStringList());
    QVERIFY(settle(stack));
    QCOMPARE(stack->currentPage(), b);
    // C was refused, not taken: it can still be pushed.
    stack->push(c, false);
    QCOMPARE(stack->count(), 3);
}

// The one test that lets a slide run for its full time from start to end, to check both the
// settings of the animation and the time that really passes.
void TestNavigationWidget::slideTakesItsRealDuration()
{
    setAnimationTimeFactorForTesting(1);
    NavigationWidget *stack = stackWithPages(1);
    auto *b = new RecordingPage("B", &mLog, stack);
    QElapsedTimer timer;
    timer.start();
    stack->push(b);
    // The group is a child of the page that comes in. Its first animation moves that page.
    auto *group = b->findChild<QParallelAnimationGroup *>();
    QVERIFY(group);
    QCOMPARE(group->animationCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto *animation = qobject_cast<QPropertyAnimation *>(group->animationAt(i));
        QVERIFY(animation);
        QCOMPARE(animation->duration(), 400);
        QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutCubic);
        QCOMPARE(animation->propertyName(), QByteArray("pos"));
    }
    QCOMPARE(qobject_cast<QPropertyAnimation *>(group->animationAt(0))->targetObject(), b);
    // Waits for the hook and not for the group, because the page counts as arrived only when it
    // has been told so.
    QVERIFY(QTest::qWaitFor([this] { return mLog.contains("B viewDidAppear"); }, 5000));
    QVERIFY2(timer.elapsed() >= 400, qPrintable(QString::number(timer.elapsed())));
}

// Stopping puts both pages at their end positions at once, but the finishing step, with
// "viewDidAppear", runs from the event queue. Between the two the pages are in place and B has not
// been told yet.
void TestNavigationWidget::stopAnimationEndsTheSlide()
{
    // At full length the slide takes 400 ms, so after the wait of 50 ms it is still under way when
    // it is stopped.
    setAnimationTimeFactorForTesting(1);
    NavigationWidget *stack = stackWithPages(1);
    auto *b = new RecordingPage("B", &mLog, stack);
    stack->push(b);
    QTest::qWait(50);
    stack->stopAnimation();
    QCOMPARE(b->pos(), QPoint(0, 35));
    QCOMPARE(page(0)->pos(), QPoint(-kWidth, 35));
    QVERIFY(!mLog.contains("B viewDidAppear"));
    QCoreApplication::processEvents();
    QVERIFY(!stack->animationIsRunning());
    QCOMPARE(mLog.count("B viewDidAppear"), 1);
    // With no slide left to stop, a second call must not queue another finishing step.
    stack->stopAnimation();
    QCoreApplication::processEvents();
    QCOMPARE(mLog.count("B viewDidAppear"), 1);
}

void TestNavigationWidget::pop_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("topCanPop");
    QTest::addColumn<int>("countAfter");
    // The hooks are split by time: those called before pop() returns and those called while the
    // slide finishes.
    QTest::addColumn<QStringList>("hooksAtOnce");
    QTest::addColumn<QStringList>("hooksAfterSlide");

    // The page going away is asked and told first, and then the one below it prepares. Unlike in a
    // push, the title is asked for before the title bar widget.
    QTest::newRow("three pages, animated")
        << 3 << true << true << 2 << QStringList{"C canPop", "C viewWillDisappear", "B viewWillAppear",
                                                 "B title",  "B titleBarWidget",    "B showsBackButton"}
        << QStringList{"B viewDidAppear"};
    // Here "viewDidAppear" belongs to the call itself and is not repeated afterwards, which
    // differs from an unanimated push.
    QTest::newRow("three pages, unanimated")
        << 3 << false << true << 2
        << QStringList{"C canPop",         "C viewWillDisappear", "B viewWillAppear", "B title",
                       "B titleBarWidget", "B showsBackButton",   "B viewDidAppear"}
        << QStringList{};
    // The last page cannot be popped and is not even asked with canPop(); it gets navigateBack()
    // instead. A top page that refuses gets the same call after its refusal.
    QTest::newRow("root page current")
        << 1 << true << true << 1 << QStringList{"A navigateBack"} << QStringList{};
    QTest::newRow("top page refuses")
        << 3 << true << false << 3 << QStringList{"C canPop", "C navigateBack"} << QStringList{};
}

void TestNavigationWidget::pop()
{
    QFETCH(int, pages);
    QFETCH(bool, animated);
    QFETCH(bool, topCanPop);
    QFETCH(int, countAfter);
    QFETCH(QStringList, hooksAtOnce);
    QFETCH(QStringList, hooksAfterSlide);

    NavigationWidget *stack = stackWithPages(pages);
    QPointer<RecordingPage> top = page(pages - 1);
    top->popAllowed = topCanPop;
    // Hidden beforehand to show that pop() brings the title bar back. The checks below expect that
    // in all rows, including those where no page goes.
    stack->setTitleBarVisible(false);
    mLog.clear();
    stack->pop(animated);
    QCOMPARE(mLog, hooksAtOnce);
    QCOMPARE(stack->count(), countAfter);
    QVERIFY(stack->isTitleBarVisible());
    QCOMPARE(stack->titleBarHeight(), 35);
    // For three pages and a count of 2 afterwards this is true; for the root page and the refusing
    // page the count does not change.
    const bool removed = countAfter < pages;
    // Without animation the page is deleted before pop() returns. With animation it has to live
    // on, because it is still visible while it slides out.
    QCOMPARE(top.isNull(), removed && !animated);
    if (removed && animated) {
        QVERIFY2(top->isVisible(), "the popped page slides out before it goes");
        QVERIFY(stack->animationIsRunning());
    }
    mLog.clear();
    QVERIFY(settle(stack));
    QCOMPARE(mLog, hooksAfterSlide);
    QCOMPARE(top.isNull(), removed);
    if (removed) {
        QCOMPARE(stack->currentPage(), page(pages - 2));
        QCOMPARE(page(pages - 2)->pos(), QPoint(0, 35));
        QCOMPARE(stack->titleBar()->title(), page(pages - 2)->objectName() + " title");
    }
}

// pop() shows the title bar, so the page that comes back must be told only after that. In the
// other order the page's own setTitleBarVisible(false) would be undone.
void TestNavigationWidget::poppedPageMayHideTheTitleBar()
{
    for (const bool animated : {false, true}) {
        NavigationWidget *stack = stackWithPages(2);
        page(0)->onDidAppear = [stack] { stack->setTitleBarVisible(false); };
        stack->pop(animated);
        QVERIFY(settle(stack));
        QVERIFY2(!stack->isTitleBarVisible(), animated ? "animated" : "unanimated");
        // Without the title bar the page starts at the very top, not at 35.
        QCOMPARE(page(0)->pos(), QPoint(0, 0));
        mStack.reset();
        mPages.clear();
    }
}

void TestNavigationWidget::returnToFirstPage()
{
    NavigationWidget *stack = stackWithPages(4);
    // Kept apart from mPages so that all three deletions can be checked in one loop.
    QList<QPointer<RecordingPage>> above = {page(1), page(2), page(3)};
    LogCapture log;
    stack->returnToFirstPageInStack(false);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->currentPage(), page(0));
    for (const auto &gone : above)
        QVERIFY(gone.isNull());
    QStringList deletions;
    // Reads the order of the deletions from the log: the first character after "name=" is the
    // page's letter. Pages go from the top down, so the result is D, C, B.
    for (const QString &line : log.texts()) {
        if (line.startsWith("delete object"))
            deletions.append(line.section("name=", 1).left(1));
    }
    QCOMPARE(deletions, QStringList({"D", "C", "B"}));
    QVERIFY(log.contains("onAnimationFinished delete", QtDebugMsg));
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    QCOMPARE(stack->titleBar()->title(), QStringLiteral("A title"));
    QVERIFY(mLog.contains("A viewDidAppear"));
    QCOMPARE(page(0)->pos(), QPoint(0, 35));

    // At the root nothing happens.
    mLog.clear();
    stack->returnToFirstPageInStack(false);
    stack->returnToFirstPageInStack(true);
    QCOMPARE(mLog, QStringList());
    QVERIFY(!stack->animationIsRunning());
}

// The first page becomes current at once and comes in from the left, as in a pop. B, which lies
// between, gets no hooks at all, and both upper pages live until the slide has ended.
void TestNavigationWidget::returnToFirstPageAnimated()
{
    NavigationWidget *stack = stackWithPages(3);
    QPointer<RecordingPage> b = page(1), c = page(2);
    stack->returnToFirstPageInStack(true);
    QCOMPARE(mLog, QStringList({"A titleBarWidget", "A viewWillAppear", "C viewWillDisappear", "A title"}));
    QVERIFY(stack->animationIsRunning());
    QCOMPARE(stack->currentPage(), page(0));
    QVERIFY(b && c);
    QCOMPARE(page(0)->pos(), QPoint(-kWidth, 35));
    QVERIFY(stack->titleBar()->backButton()->isHidden());
    QVERIFY(settle(stack));
    QVERIFY(b.isNull() && c.isNull());
    QCOMPARE(stack->count(), 1);
    QCOMPARE(page(0)->pos(), QPoint(0, 35));
}

// A return is not refused during a slide the way push() and pop() are: it first brings the running
// slide to its end and then does its own work.
void TestNavigationWidget::returnToFirstPageDuringSlide()
{
    // During a push: the slide ends first, then the return runs its own slide to its end.
    NavigationWidget *stack = stackWithPages(2);
    QPointer<RecordingPage> c = new RecordingPage("C", &mLog, stack);
    QPointer<RecordingPage> b = page(1);
    stack->push(c);
    QVERIFY(stack->animationIsRunning());
    mLog.clear();
    stack->returnToFirstPageInStack(true);
    // C is told that it has appeared, although it is about to go, because the push is finished
    // properly first.
    QCOMPARE(mLog.count("C viewDidAppear"), 1);
    QVERIFY2(stack->animationIsRunning(), "the return slides");
    QVERIFY(b && c);
    QCOMPARE(page(0)->pos(), QPoint(-kWidth, 35));
    QVERIFY(settle(stack));
    QVERIFY(b.isNull() && c.isNull());
    QCOMPARE(stack->count(), 1);
    QCOMPARE(page(0)->pos(), QPoint(0, 35));
    QCOMPARE(mLog.count("A viewDidAppear"), 1);

    // During a pop: the popped page goes at once, the page under it at the end of the return.
    stackWithPages(3);
    // The old stack was destroyed by the line above, so the local pointer has to be fetched again.
    stack = mStack.get();
    QPointer<RecordingPage> middle = page(1), top = page(2);
    stack->pop(true);
    stack->returnToFirstPageInStack(false);
    QVERIFY(top.isNull() && middle.isNull());
    QVERIFY(!stack->animationIsRunning());
    QCOMPARE(stack->count(), 1);
    QVERIFY(settle(stack));
    QCOMPARE(stack->currentPage(), page(0));
}

// B's unanimated push leaves a finishing step in the queue, and C's slide starts before that step
// runs. The step has to notice that it is outdated and do nothing, or it would end C's slide
// early. That is also why B appears once here and not twice.
void TestNavigationWidget::outdatedFinishingStepLeavesTheSlideAlone()
{
    // At full length the slide cannot end by itself during the single round of events below.
    setAnimationTimeFactorForTesting(1);
    NavigationWidget *stack = stackWithPages(1);
    auto *b = new RecordingPage("B", &mLog, stack);
    auto *c = new RecordingPage("C", &mLog, stack);
    stack->push(b, false);
    stack->push(c, true);
    QCoreApplication::processEvents();
    QVERIFY2(stack->animationIsRunning(), "the step queued by B's push must not end C's slide");
    QVERIFY(!mLog.contains("C viewDidAppear"));
    QCOMPARE(mLog.count("B viewDidAppear"), 1);
    QVERIFY(settle(stack));
    QCOMPARE(mLog.count("C viewDidAppear"), 1);
    QCOMPARE(c->pos(), QPoint(0, 35));
}

// Requests that make no sense leave the stack as it was: a null page, going back on an empty
// stack, a page pushed twice, and a page of another stack. The last two also write a warning, and
// the foreign page keeps its parent.
void TestNavigationWidget::badInput()
{
    NavigationWidget *stack = stackWithPages(0);
    stack->push(nullptr);
    stack->pop();
    stack->pop(false);
    stack->returnToFirstPageInStack();
    stack->returnToFirstPageInStack(false);
    stack->refreshTitle();
    stack->setOverlayVisible(false);
    QCOMPARE(stack->count(), 0);
    QVERIFY(stack->currentPage() == nullptr);

    auto *a = new RecordingPage("A", &mLog, stack);
    stack->push(a, false);
    settle(stack);
    {
        LogCapture log;
        stack->push(a);
        QVERIFY(log.contains("already in the stack", QtWarningMsg));
    }
    NavigationWidget other(nullptr);
    QPointer<RecordingPage> foreign = new RecordingPage("F", &mLog, &other);
    {
        LogCapture log;
        stack->push(foreign);
        QVERIFY(log.contains("belongs to another stack", QtWarningMsg));
    }
    QCOMPARE(stack->count(), 1);
    QVERIFY(!stack->animationIsRunning());
    QCOMPARE(foreign->parentWidget(), &other);
    QCOMPARE(stack->currentPage(), a);
}

// Pages may be deleted from outside at any time. The stack has to drop them from its count, and if
// the top page went, make the one below current again with its title.
void TestNavigationWidget::pageDeletedByOthers()
{
    NavigationWidget *stack = stackWithPages(3);
    // A covered page goes first: the count falls from 3 to 2 while C stays on top.
    delete page(1);
    QCOMPARE(stack->count(), 2);
    delete page(2);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->currentPage(), page(0));
    QCOMPARE(stack->titleBar()->title(), QStringLiteral("A title"));
    QVERIFY(page(0)->isVisible());

    // The next transitions work.
    auto *d = new RecordingPage("D", &mLog, stack);
    stack->push(d);
    QVERIFY(settle(stack));
    stack->pop(false);
    QCOMPARE(stack->count(), 1);

    // A page deleted while it slides ends the slide.
    auto *e = new RecordingPage("E", &mLog, stack);
    stack->push(e);
    QVERIFY(stack->animationIsRunning());
    // The page sliding in is deleted, so A, which was on its way out, has to return to (0, 35).
    delete e;
    QVERIFY(settle(stack));
    QCOMPARE(stack->currentPage(), page(0));
    QCOMPARE(page(0)->pos(), QPoint(0, 35));
    auto *f = new RecordingPage("F", &mLog, stack);
    stack->push(f);
    QVERIFY(stack->animationIsRunning());
    // The reverse case: the page sliding out is deleted, and F still has to arrive at its place.
    delete page(0);
    QVERIFY(settle(stack));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(f->pos(), QPoint(0, 35));

    // The page waiting for deletion, deleted by someone else first.
    auto *g = new RecordingPage("G", &mLog, stack);
    stack->push(g, false);
    settle(stack);
    // The pop has taken G off the stack but keeps it for the slide. Deleting it now must not lead
    // to a second deletion when the slide finishes.
    stack->pop(true);
    delete g;
    QVERIFY(settle(stack));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->currentPage(), f);
}

void TestNavigationWidget::layoutFollowsTitleBarAndSize()
{
    NavigationWidget *stack = stackWithPages(2);
    RecordingPage *b = page(1);
    stack->setTitleBarVisible(false);
    QCOMPARE(b->geometry(), QRect(0, 0, kWidth, kHeight));
    QVERIFY(stack->titleBar()->isHidden());
    stack->setTitleBarVisible(true);
    QCOMPARE(b->geometry(), QRect(0, 35, kWidth, kHeight - 35));
    QCOMPARE(stack->titleBar()->geometry(), QRect(0, 0, kWidth, 35));

    stack->resize(250, 500);
    // 500 - 35 leaves 465 for the page. The overlay below takes the full 250 by 500, title bar
    // included.
    QCOMPARE(b->geometry(), QRect(0, 35, 250, 465));
    QCOMPARE(stack->titleBar()->width(), 250);
    QCOMPARE(stack->overlay()->geometry(), QRect(0, 0, 250, 500));

    // A nested stack follows its outer stack's refresh.
    auto *nested = new NavigationWidget(b);
    nested->resize(200, 300);
    auto *inner = new RecordingPage("I", &mLog, nested);
    nested->push(inner, false);
    nested->setTitleBarVisible(false);
    // Moved out of place on purpose, so that only a new layout by the outer stack's refresh() can
    // bring it back. It returns to (0, 0) and not (0, 35) because the nested stack has its title
    // bar hidden.
    inner->move(5, 5);
    stack->refresh();
    QCOMPARE(inner->pos(), QPoint(0, 0));
}

void TestNavigationWidget::degenerateSizesAndTexts()
{
    // The stack is a child here because a window system may refuse a top-level window sizes such
    // as 0 by 0.
    QWidget host;
    host.resize(kWidth, kHeight);
    auto *stack = new NavigationWidget(&host);
    stack->resize(kWidth, kHeight);
    host.show();
    stack->push(new RecordingPage("A", &mLog, stack), false);
    auto *b = new RecordingPage("B", &mLog, stack);
    stack->push(b, false);
    settle(stack);
    stack->resize(0, 0);
    QCOMPARE(b->size(), QSize(0, 0));
    QCOMPARE(stack->overlay()->size(), QSize(0, 0));
    stack->resize(kWidth, 20);
    // 20 - 35 would be negative, so the page's height stops at 0. The title bar keeps its 35 and
    // reaches beyond the stack.
    QCOMPARE(b->size(), QSize(kWidth, 0));
    QCOMPARE(stack->titleBar()->size(), QSize(kWidth, 35));

    const QString huge(10000, QChar('x'));
    stack->setTitle(huge);
    stack->titleBar()->setBackButtonText(huge);
    QVERIFY(stack->titleBar()->backButtonText().size() < huge.size());
    // A limit of zero or below must still end in a very short text and must not let the full 10000
    // characters through.
    for (const int width : {0, -5}) {
        stack->setElidedTextWidth(width);
        stack->titleBar()->setBackButtonText(huge);
        QVERIFY(stack->titleBar()->backButtonText().size() < 10);
    }
    stack->titleBar()->elideHeaderText();
    stack->resize(kWidth, kHeight);
    // After the extreme sizes a normal push has to work again and give the page its usual 310 by
    // 365.
    auto *c = new RecordingPage("C", &mLog, stack);
    stack->push(c);
    QVERIFY(settle(stack));
    QCOMPARE(c->size(), QSize(kWidth, kHeight - 35));
}

// The overlay belongs to the stack, covers it whole and lies above the pages and the title bar. It
// owns its content, so a replaced content widget is deleted.
void TestNavigationWidget::overlay()
{
    NavigationWidget *stack = stackWithPages(2);
    TransparentWidget *overlay = stack->overlay();
    QCOMPARE(overlay->objectName(), QStringLiteral("NavigationWidgetOverlay"));
    QVERIFY(overlay->isHidden());
    QCOMPARE(overlay->geometry(), QRect(0, 0, kWidth, kHeight));

    auto *blur = new QGraphicsBlurEffect;
    // The effect is put on the current page from outside. Hiding the overlay further down has to
    // remove it again.
    page(1)->setGraphicsEffect(blur);
    stack->setOverlayVisible(true);
    QVERIFY(overlay->isVisible());
    // Among siblings the order of children() is the stacking order: a later child lies on top of
    // an earlier one.
    const QObjectList order = stack->children();
    QVERIFY(order.indexOf(overlay) > order.indexOf(stack->titleBar()));
    QVERIFY(order.indexOf(overlay) > order.indexOf(page(1)));

    // A push keeps the overlay on top.
    auto *c = new RecordingPage("C", &mLog, stack);
    stack->push(c, false);
    QVERIFY(stack->children().indexOf(overlay) > stack->children().indexOf(c));
    // Asks at (155, 200), in the middle of the new page: the overlay has to be what a click there
    // would hit.
    QCOMPARE(stack->childAt(kWidth / 2, kHeight / 2), overlay);
    stack->pop(false);

    QPointer<QLabel> first = new QLabel("first");
    stack->setOverlayContent(first);
    QCOMPARE(first->parentWidget(), overlay);
    QCOMPARE(overlay->layout()->itemAt(0)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(overlay->layout()->contentsMargins(), QMargins());
    // The same content again stays.
    stack->setOverlayContent(first);
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), overlay);
    QCOMPARE(overlay->layout()->count(), 1);
    auto *second = new QLabel("second");
    stack->setOverlayContent(second);
    QVERIFY(first.isNull());
    QCOMPARE(overlay->findChildren<QLabel *>(), QList<QLabel *>({second}));
    stack->setOverlayContent(nullptr);
    QCOMPARE(overlay->findChildren<QLabel *>().size(), 0);

    stack->setOverlayVisible(false);
    QVERIFY(overlay->isHidden());
    QVERIFY(page(1)->graphicsEffect() == nullptr);
    stack->resize(200, 300);
    QCOMPARE(overlay->geometry(), QRect(0, 0, 200, 300));
}

void TestNavigationWidget::parentNavigation()
{
    // The outer stack shows a page that holds the nested stack, over another page, without its
    // own title bar.
    NavigationWidget *outer = stackWithPages(2);
    outer->setTitleBarVisible(false);
    QVERIFY(!outer->isTitleBarVisible());
    // Read while B is on top of the outer stack; the nested stack's button has to take over this
    // text.
    const QString outerText = outer->backButtonText();

    auto nested = std::make_unique<NavigationWidget>(nullptr);
    nested->resize(kWidth, 300);
    nested->show();
    // Ties the nested stack to the outer one. The two need not be parent and child as widgets:
    // here the nested stack has no parent at all.
    nested->setHandleParentNavigation(true, outer);
    auto *root = new RecordingPage("R", &mLog, nested.get());
    nested->push(root, false);
    NavigationTitleBar *bar = nested->titleBar();
    // A stack at its root page normally hides the button. It shows here because the outer stack
    // has a page to go back to.
    QVERIFY(!bar->backButton()->isHidden());
    QCOMPARE(bar->backButtonText(), outerText);

    // The click pops the outer stack.
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    // The outer stack loses its page while the nested one keeps its root, so the click was passed
    // on and not handled twice.
    QCOMPARE(outer->count(), 1);
    QCOMPARE(nested->count(), 1);
    QVERIFY(settle(outer));

    // After a push the back button belongs to the nested stack again.
    outer->push(new RecordingPage("B2", &mLog, outer), false);
    outer->setTitleBarVisible(false);
    auto *inner = new RecordingPage("S", &mLog, nested.get());
    nested->push(inner, false);
    settle(nested.get());
    QCOMPARE(bar->backButtonText(), QStringLiteral("Back"));
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    QCOMPARE(nested->count(), 1);
    QCOMPARE(outer->count(), 2);
    QVERIFY(settle(nested.get()));
    QVERIFY2(!bar->backButton()->isHidden(), "back at its root, the nested stack acts for the outer one");

    // Without the outer stack parent navigation ends.
    mStack.reset();
    QVERIFY(nested->parentNavigationWidget() == nullptr);
    QCOMPARE(nested->backButtonText(), QStringLiteral("Back"));
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    nested->push(new RecordingPage("T", &mLog, nested.get()), false);
    nested->pop(false);
    QCOMPARE(nested->count(), 1);
    QVERIFY(mLog.contains("R navigateBack"));
}

// Two texts that differ only in their first letter: a new title bar starts with "back", and the
// stack sets "Back" on a push.
void TestNavigationWidget::backButtonTexts()
{
    NavigationWidget *stack = stackWithPages(0);
    QCOMPARE(stack->titleBar()->backButtonText(), QStringLiteral("back"));
    for (int i = 0; i < 3; ++i) {
        stack->push(new RecordingPage(QString(QChar('A' + i)), &mLog, stack), false);
        QCOMPARE(stack->titleBar()->backButtonText(), QStringLiteral("Back"));
    }
    stack->pop(false);
    QCOMPARE(stack->titleBar()->backButtonText(), QStringLiteral("Back"));

    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/translations/Orvane_de.qm")));
    // Installed before the next stack is created, because the title bar takes its first text at
    // construction.
    QCoreApplication::installTranslator(&german);
    NavigationWidget translated(nullptr);
    QCOMPARE(translated.titleBar()->backButtonText(), QStringLiteral("zurück"));
    translated.push(new NavigationPage(&translated), false);
    translated.push(new NavigationPage(&translated), false);
    QCOMPARE(translated.titleBar()->backButtonText(), QStringLiteral("Zurück"));
    // Removed again so that later tests see the untranslated texts.
    QCoreApplication::removeTranslator(&german);
}

void TestNavigationWidget::pageTime_data()
{
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<QString>("label");
    // The label gives whole seconds, rounded up: 1 ms already counts as 1 and 1500 ms as 2, while
    // 2000 ms stays 2 and 0 ms stays 0.
    QTest::newRow("0 ms") << 0 << "0";
    QTest::newRow("1 ms") << 1 << "1";
    QTest::newRow("1500 ms") << 1500 << "2";
    QTest::newRow("2000 ms") << 2000 << "2";
}

void TestNavigationWidget::pageTime()
{
    QFETCH(int, elapsedMs);
    QFETCH(QString, label);
    struct Event
    {
        AnalyticsCategory category;
        QString action, label;
        int value;
    };
    QList<Event> events;
    GoogleAnalyticsManager::setEventSinkForTesting(
        [&events](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            events.append({category, action, label, value});
        });
    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
    // The clock is fixed before the page is pushed, so that the page's time starts exactly here.
    // Moving the clock on by elapsedMs then makes the result independent of how fast the test
    // runs.
    Clock::setCurrentDateTimeForTesting(start);
    NavigationWidget *stack = stackWithPages(0);
    auto *a = new RecordingPage("A", &mLog, stack);
    stack->push(a);
    Clock::setCurrentDateTimeForTesting(start.addMSecs(elapsedMs));
    a->trackPageTime("ShowAlbum");
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].category, AnalyticsCategory::App);
    QCOMPARE(events[0].action, QStringLiteral("ShowAlbum"));
    QCOMPARE(events[0].label, label);
    QCOMPARE(events[0].value, -1);
    // The clock restarted.
    a->trackPageTime("ShowAlbum");
    QCOMPARE(events.value(1).label, QStringLiteral("0"));
}

void TestNavigationWidget::emptyIndication()
{
    // Loads the application's fonts first, since the picture with its text is compared with a
    // stored one.
    initializeFonts();
    // Renders a page that is not shown, at a fixed size, into an image with a known fill. Only
    // DrawChildren is passed, without the window background, so the fill stays visible wherever
    // the page paints nothing.
    const auto paint = [](const QString &text) {
        NavigationWidget stack(nullptr);
        auto *page = new EmptyPage(text, &stack);
        page->resize(200, 160);
        QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor("#202020"));
        page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage picture = paint("This album holds no photos yet.");
    VELMORA_COMPARE_REFERENCE(picture, "gui/reference/navigation_empty_indication.png");
    // An empty text stands for the default text, so both have to give the same picture.
    QCOMPARE(paint(QString()), paint(NavigationPage::defaultEmptyIndicationText()));
    QVERIFY(paint(QString()) != picture);
    QVERIFY(!loadPixmap(NavigationPage::emptyIndicationIconPath()).isNull());

    // A page without the indication paints nothing of it.
    NavigationWidget stack(nullptr);
    auto *plain = new NavigationPage(&stack);
    plain->resize(200, 160);
    QImage image(plain->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor("#202020"));
    plain->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage background(plain->size(), QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor("#202020"));
    // The image must still be the plain fill, pixel for pixel; anything painted by a page without
    // the indication would show as a difference.
    QCOMPARE(image, background);
}

VELMORA_TEST_MAIN(TestNavigationWidget)
#include "tst_navigationwidget.moc"
