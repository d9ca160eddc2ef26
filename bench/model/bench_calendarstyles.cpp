// Calendar styles: one month page per style on an A4 landscape page at 300 dpi (3579 x 2551
// pixels) against filling the same strings in the same fonts through QPainterPath::addText and
// fillPath in a plain loop on the same image; also the first paint on a thread, before any glyph
// outline is known.
#include "CalendarFixture.h"

#include "core/UserDefault.h"
#include "graphics/PaintContext.h"
#include "model/CalendarItem.h"
#include "model/CalendarPaintContext.h"
#include "model/CalendarStyle.h"
#include "model/ModelClassFactory.h"
#include "util/BuiltInFonts.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace velmora::test;

namespace {

constexpr int kRuns = 9;
constexpr double kPixelsPerMillimetre = 300.0 / 25.4;

// One text as the style drew it, recorded once and then replayed by the baseline in every run.
struct Text
{
    QRectF rect;
    QString text;
    QFont font;
    QColor color;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ModelClassFactory::registerClasses();
    initializeFonts();

    const char *const styles[] = {"bottomShort", "bottomBig",     "rightList",     "leftList",
                                  "desk",        "familyPlanner", "monthlyPlanner"};
    QImage image(3579, 2551, QImage::Format_ARGB32_Premultiplied);
    // Bar: every paint, the first on a thread too, at most 1.5 times the baseline.
    constexpr double kBar = 1.5;
    int failures = 0;
    std::printf("%-16s %10s %10s %10s %7s %7s\n", "style", "paint ms", "first ms", "base ms", "ratio",
                "first");
    for (const char *styleId : styles) {
        // One style alone when named on the command line (for profiling).
        if (argc > 1 && std::strcmp(argv[1], styleId) != 0)
            continue;
        CalendarProject fixture(makeCalendarProduct(303, 216));
        fixture.chooseStyle(QString::fromLatin1(styleId));
        fixture.calendar->updateStartValues(2027, 2, QLocale(QLocale::English));
        fixture.calendar->setShowWeekNumber(true);
        fixture.calendar->setCountFamilyMember(3);
        fixture.calendar->setFamilyMembers(QStringLiteral("Anna;Ben;Cleo"));
        fixture.addPages(1);
        CalendarItem *item = fixture.page(1)->calendarItem();
        CalendarStyle *style = fixture.calendar->calendarStyle();
        const double scale = style->scale();

        std::vector<Text> texts;
        // The recorder holds a reference to `texts`, which ends with this pass of the loop, so it
        // has to be removed before then. Removing it right after the one recorded paint also keeps
        // its cost out of the timed ones.
        CalendarPaintContext::setTextRecorderForTesting(
            [&texts](const QRectF &r, const QString &text, const QFont &font, const QColor &color, int) {
                texts.push_back({r, text, font, color});
            });
        // Filling the image white is part of the time, as it is in the baseline. The painter ends
        // with the lambda, so the image is free for the baseline's own painter.
        auto paintOnce = [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(kPixelsPerMillimetre, kPixelsPerMillimetre);
            PaintContext context;
            context.painter = &painter;
            context.item = item;
            context.style = style;
            style->paint(context);
        };
        // Besides recording the texts, this untimed paint makes the glyph outlines known, so the
        // first timed run is not slower than the others.
        paintOnce();
        CalendarPaintContext::setTextRecorderForTesting({});

        std::vector<double> paintTimes;
        std::vector<double> firstTimes;
        std::vector<double> baseTimes;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            // The order matters: this paint needs the outlines known, and the first paint below,
            // which starts after they are forgotten, builds them again for the next run.
            paintOnce();
            paintTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

            // A first paint: no glyph outline known yet.
            CalendarPaintContext::forgetGlyphOutlinesForTesting();
            timer.restart();
            paintOnce();
            firstTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

            timer.restart();
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // The recorded rectangles and fonts are in the style's own units, so its scale is
            // applied on top of the millimetres: a scale of 2 would give 23.62 pixels per unit.
            painter.scale(kPixelsPerMillimetre * scale, kPixelsPerMillimetre * scale);
            for (const Text &text : texts) {
                // The path is built anew for every text in every run, so the baseline always
                // includes making the outlines.
                QPainterPath path;
                path.addText(text.rect.topLeft(), text.font, text.text);
                painter.fillPath(path, text.color);
            }
            // Ended explicitly so that all drawing is finished before the time is read; otherwise
            // the painter would live until the end of the run.
            painter.end();
            baseTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const double paint = bench::median(paintTimes);
        const double first = bench::median(firstTimes);
        const double base = bench::median(baseTimes);
        // A baseline of zero gives the ratio 0, which would lie under the bar; the separate test
        // of `base` below makes such a style fail.
        const double ratio = base > 0 ? paint / base : 0.0;
        const double firstRatio = base > 0 ? first / base : 0.0;
        const bool ok = base > 0 && ratio <= kBar && firstRatio <= kBar;
        failures += ok ? 0 : 1;
        std::printf("%-16s %10.2f %10.2f %10.2f %7.2f %7.2f %s\n", styleId, paint, first, base, ratio,
                    firstRatio, ok ? "ok" : "FAIL");
    }
    return failures == 0 ? 0 : 1;
}
