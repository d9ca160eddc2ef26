// The font family box: constructing a `FontFamilyComboBox` (the five groups and their families,
// each row with its own font) and opening its popup, the first time (the families' fonts are
// loaded for the rows shown) and the second time. Baseline in the same run: a plain QComboBox
// with the same texts, constructed and opened the same way. Both are built after the fonts are
// registered, as the program builds them; constructions alternate.
#include "StallProbe.h"

#include "gui/ApplicationStyleLoader.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/WidgetStyles.h"
#include "util/BuiltInFonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 40;

QStringList sameTexts()
{
    QStringList texts;
    const QList<const QStringList *> groups = {&serifFontFamilies(), &sansSerifFontFamilies(),
                                               &displayFontFamilies(), &handwritingFontFamilies(),
                                               &monospaceFontFamilies()};
    const QStringList names = {"SERIF", "SANS SERIF", "DISPLAY", "HANDWRITING", "MONOSPACE"};
    for (int i = 0; i < groups.size(); ++i) {
        texts.append(names.at(i));
        texts.append(*groups.at(i));
    }
    return texts;
}

struct Opening
{
    double blockMs = 0;
    qint64 busyMs = 0;
    qint64 gapMs = 0;
};

// Opens the popup and waits until it has been painted: the time the call blocks (popup shown
// and its rows painted at once) and the longest stall of the loop while the popup settles.
Opening openPopup(QComboBox *box)
{
    velmora::test::StallProbe probe;
    probe.start();
    QElapsedTimer timer;
    timer.start();
    box->showPopup();
    box->view()->viewport()->repaint();
    Opening opening;
    opening.blockMs = bench::ms(timer);
    QTest::qWait(150);
    probe.stop();
    opening.busyMs = probe.longestBusyMs();
    opening.gapMs = probe.longestGapMs();
    box->hidePopup();
    QTest::qWait(50);
    return opening;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    initializeFonts();
    ApplicationStyleLoader::instance()->reloadStyleSheets(false);
    const QStringList texts = sameTexts();

    std::vector<double> plain;
    std::vector<double> fonts;
    for (int run = 0; run < kRuns; ++run) {
        plain.push_back(bench::ms([&] {
            QComboBox box;
            box.addItems(texts);
        }));
        fonts.push_back(bench::ms([] { FontFamilyComboBox box; }));
    }
    const double plainMs = bench::median(plain);
    const double fontsMs = bench::median(fonts);

    QWidget window;
    applyStyleSheet(&window);
    auto *fontBox = new FontFamilyComboBox(&window);
    auto *plainBox = new QComboBox(&window);
    plainBox->addItems(texts);
    plainBox->move(0, 40);
    window.resize(400, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    const Opening plainFirst = openPopup(plainBox);
    const Opening first = openPopup(fontBox);
    const Opening second = openPopup(fontBox);
    const Opening plainSecond = openPopup(plainBox);

    std::printf("FontFamilyComboBox construction (%d rows), median of %d runs\n", int(texts.size()), kRuns);
    std::printf("  baseline QComboBox, same texts: %8.3f ms\n", plainMs);
    std::printf("  FontFamilyComboBox:            %8.3f ms  (%.2fx baseline, bar 3x: %s)\n", fontsMs,
                fontsMs / plainMs, fontsMs <= 3 * plainMs ? "met" : "MISSED");
    std::printf("Popup opening (blocking call / longest busy stall / longest wall-clock gap)\n");
    std::printf("  baseline first:  %7.1f ms / %4lld ms / %4lld ms\n", plainFirst.blockMs,
                (long long)plainFirst.busyMs, (long long)plainFirst.gapMs);
    std::printf("  baseline second: %7.1f ms / %4lld ms / %4lld ms\n", plainSecond.blockMs,
                (long long)plainSecond.busyMs, (long long)plainSecond.gapMs);
    std::printf(
        "  fonts first:     %7.1f ms / %4lld ms / %4lld ms  (loads the shown rows' fonts; reported)\n",
        first.blockMs, (long long)first.busyMs, (long long)first.gapMs);
    const double secondStall = std::max(second.blockMs, double(second.busyMs));
    std::printf("  fonts second:    %7.1f ms / %4lld ms / %4lld ms  (bar 50 ms: %s)\n", second.blockMs,
                (long long)second.busyMs, (long long)second.gapMs, secondStall <= 50 ? "met" : "MISSED");
    return 0;
}
