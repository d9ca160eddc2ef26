// Slides of the navigation stack: an animated push and pop of a page holding 200 kit widgets in a
// shown 310 x 800 stack styled with the application's sheet, 20 times each. Reported: the median
// frame time (the time between two steps of the sliding page) and the longest gap between two
// turns of the GUI thread's loop during the slides (wall clock, and the thread's own busy time, on
// which the bar of 50 ms is checked).
#include "StallProbe.h"

#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/DescriptionLabel.h"
#include "gui/HighlightButton.h"
#include "gui/NavigationPage.h"
#include "gui/NavigationWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/WidgetStyles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kChildren = 200;
constexpr int kSlides = 20;
constexpr int kBarMs = 50;

// A page of 200 kit widgets: labels, descriptions, action buttons, SVG buttons and check boxes.
NavigationPage *busyPage(NavigationWidget *stack)
{
    auto *page = new NavigationPage(stack);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    for (int i = 0; i < kChildren; ++i) {
        QWidget *widget = nullptr;
        switch (i % 5) {
        case 0:
            widget = new QLabel(QStringLiteral("Album %1").arg(i));
            break;
        case 1: {
            auto *label = new DescriptionLabel;
            label->setText(QStringLiteral("%1 photos").arg(i));
            widget = label;
            break;
        }
        case 2:
            widget = new HighlightButton(QStringLiteral("Open %1").arg(i));
            break;
        case 3: {
            auto *button = new SvgImageButton;
            button->setFilePath(QStringLiteral(":/images/list_widget_arrow.svg"));
            widget = button;
            break;
        }
        default:
            widget = new CheckBox(QStringLiteral("Pick %1").arg(i));
            break;
        }
        grid->addWidget(widget, i / 4, i % 4);
    }
    page->setContentWidget(content);
    return page;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ApplicationStyleLoader::registerSettingsHook();

    QWidget window;
    window.setObjectName(QStringLiteral("MainWindowMainContent"));
    window.resize(310, 800);
    auto *stack = new NavigationWidget(&window);
    stack->resize(310, 800);
    stack->push(new NavigationPage(stack), false);
    applyStyleSheet(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    std::vector<double> frames;
    std::vector<double> slideMs;
    qint64 longestGap = 0;
    qint64 longestBusy = 0;
    const auto slide = [&](NavigationPage *page, const std::function<void()> &start) {
        // A popped page is gone when its slide has ended.
        QPointer<NavigationPage> moving = page;
        bench::EventClock moves(&clock, QEvent::Move);
        moving->installEventFilter(&moves);
        velmora::test::StallProbe probe;
        probe.start();
        const double began = bench::ms(clock);
        start();
        if (!QTest::qWaitFor([stack] { return !stack->animationIsRunning(); }, 5000))
            std::printf("a slide did not end within 5 s\n");
        slideMs.push_back(bench::ms(clock) - began);
        probe.stop();
        if (moving)
            moving->removeEventFilter(&moves);
        longestGap = std::max(longestGap, probe.longestGapMs());
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        for (size_t i = 1; i < moves.steps.size(); ++i)
            frames.push_back(moves.steps[i] - moves.steps[i - 1]);
        QApplication::processEvents();
    };
    for (int run = 0; run < kSlides; ++run) {
        NavigationPage *page = busyPage(stack);
        slide(page, [&] { stack->push(page); });
        slide(page, [&] { stack->pop(); });
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::printf("navigation slides: %d pushes and %d pops of a page with %d widgets in a 310 x 800 stack\n",
                kSlides, kSlides, kChildren);
    std::printf("slide length:       %8.1f ms (median; %d ms nominal)\n", bench::median(slideMs),
                NavigationWidget::kSlideDurationMs);
    std::printf("frame time:         %8.1f ms (median of %d steps)\n", bench::median(frames),
                int(frames.size()));
    std::printf("longest loop gap:   %8lld ms wall clock, %lld ms busy (bar: at most %d ms busy)\n",
                static_cast<long long>(longestGap), static_cast<long long>(longestBusy), kBarMs);
    if (longestBusy > kBarMs) {
        std::printf("FAILED: the GUI thread was held longer than %d ms\n", kBarMs);
        return 1;
    }
    return 0;
}
