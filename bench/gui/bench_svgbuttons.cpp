// Hover sweep over a tool bar row of 16 SvgImageButtons (30 x 30): every pass enters each button,
// paints it in its hover colour into its rectangle of a row picture, leaves it and paints it in
// its fill colour; 500 passes. The same sweep on the screen (test-library pointer moves, repaint
// with the backing store) is reported too.
// Baseline in the same run: QSvgRenderers parsed once per icon and colour, rendering the same 16
// icons twice into the same rectangles of a QImage. Also the longest GUI-thread stall of one
// hover step. Baseline and sweep passes alternate.
#include "StallProbe.h"

#include "gui/SvgImageButton.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include "BenchSupport.h"

namespace {

constexpr int kButtons = 16;
constexpr int kPasses = 500;
constexpr int kSide = 30;
const QColor kFill(0xD2, 0xD2, 0xD2);
const QColor kHover(0xFF, 0x60, 0x14);

QStringList icons()
{
    const QDir images(QStringLiteral(":/images"), QStringLiteral("ic_*.svg"), QDir::Name, QDir::Files);
    QStringList paths;
    for (const QString &entry : images.entryList())
        paths.append(images.filePath(entry));
    paths.append(QStringLiteral(":/images/list_widget_arrow.svg"));
    QStringList sixteen;
    for (int i = 0; i < kButtons; ++i)
        sixteen.append(paths.at(i % paths.size()));
    return sixteen;
}

// A renderer of the icon with its root "fill" set to the colour, as the buttons draw it.
QSvgRenderer *coloured(const QString &path, const QColor &color)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QDomDocument document;
    document.setContent(file.readAll());
    document.documentElement().setAttribute("fill", color.name().toUpper());
    return new QSvgRenderer(document.toByteArray(1));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    QApplication app(argc, argv);
    const QStringList paths = icons();

    // Baseline: renderers parsed once, the same pictures into the same rectangles.
    std::vector<std::unique_ptr<QSvgRenderer>> renderers;
    for (const QString &path : paths) {
        renderers.emplace_back(coloured(path, kHover));
        renderers.emplace_back(coloured(path, kFill));
    }
    QImage image(kButtons * kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    const auto baselinePass = [&] {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < kButtons; ++i) {
            const QRectF target(i * kSide + 5, 5, kSide - 5, kSide - 5);
            renderers[2 * i]->render(&painter, target);
            renderers[2 * i + 1]->render(&painter, target);
        }
    };
    std::vector<double> baseline;

    QWidget bar;
    bar.setStyleSheet(QStringLiteral("SvgImageButton { border: none; padding: 0px; background: transparent; "
                                     "qproperty-padding: 5; }"));
    auto *row = new QHBoxLayout(&bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QList<SvgImageButton *> buttons;
    for (const QString &path : paths) {
        auto *button = new SvgImageButton(&bar);
        button->setFixedSize(kSide, kSide);
        button->setFilePath(path);
        button->setSvgFillColor(kFill);
        button->setSvgHoverColor(kHover);
        row->addWidget(button);
        buttons.append(button);
    }
    bar.show();
    if (!QTest::qWaitForWindowExposed(&bar))
        return 2;

    // One step: the pointer enters the button (as the application marks it and tells it), the
    // button paints into its rectangle of the row picture, the pointer leaves, it paints again.
    QImage rowImage(kButtons * kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    int hoverPaints = 0;
    const auto step = [&](SvgImageButton *button) {
        button->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent enter(QPointF(15, 15), QPointF(15, 15), button->mapToGlobal(QPointF(15, 15)));
        QApplication::sendEvent(button, &enter);
        button->render(&rowImage, button->pos(), QRegion(), QWidget::DrawChildren);
        button->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        button->render(&rowImage, button->pos(), QRegion(), QWidget::DrawChildren);
    };
    // Each hover paint shows the hover colour (checked once, outside the timing).
    for (SvgImageButton *button : buttons) {
        rowImage.fill(Qt::transparent);
        button->setAttribute(Qt::WA_UnderMouse, true);
        button->render(&rowImage, button->pos(), QRegion(), QWidget::DrawChildren);
        button->setAttribute(Qt::WA_UnderMouse, false);
        const QImage cell = rowImage.copy(QRect(button->pos(), button->size()));
        for (int i = 0; i < kSide * kSide; ++i) {
            if (cell.pixelColor(i % kSide, i / kSide) == kHover) {
                ++hoverPaints;
                break;
            }
        }
    }
    std::vector<double> sweeps;
    double longestStep = 0;
    velmora::test::StallProbe probe;
    probe.start();
    // Baseline and sweep passes alternate, so that both see the same load of the machine.
    for (int pass = 0; pass < kPasses; ++pass) {
        baseline.push_back(bench::ms(baselinePass));
        QElapsedTimer sweep;
        sweep.start();
        for (SvgImageButton *button : buttons)
            longestStep = std::max(longestStep, bench::ms([&] { step(button); }));
        sweeps.push_back(bench::ms(sweep));
        QApplication::processEvents();
    }
    probe.stop();

    // The same sweep on the screen: the pointer moved by the test library, the button repainted
    // (the window's backing store and its flush included); reported without a bar.
    std::vector<double> screenSweeps;
    for (int pass = 0; pass < 50; ++pass) {
        screenSweeps.push_back(bench::ms([&] {
            for (SvgImageButton *button : buttons) {
                QTest::mouseMove(&bar, button->geometry().center());
                button->repaint();
                QTest::mouseMove(&bar, QPoint(-10, -10));
                button->repaint();
            }
        }));
    }

    // What the toolkit alone costs for the same 32 widget paints into the row picture: plain
    // widgets of the same size whose paint event draws nothing (reported without a bar).
    QWidget plainRow;
    auto *plainLayout = new QHBoxLayout(&plainRow);
    plainLayout->setContentsMargins(0, 0, 0, 0);
    plainLayout->setSpacing(0);
    QList<QWidget *> plainWidgets;
    for (int i = 0; i < kButtons; ++i) {
        auto *widget = new QWidget(&plainRow);
        widget->setFixedSize(kSide, kSide);
        plainLayout->addWidget(widget);
        plainWidgets.append(widget);
    }
    plainRow.show();
    QApplication::processEvents();
    std::vector<double> plainPasses;
    for (int pass = 0; pass < kPasses; ++pass) {
        plainPasses.push_back(bench::ms([&] {
            for (QWidget *widget : plainWidgets) {
                widget->render(&rowImage, widget->pos(), QRegion(), QWidget::DrawChildren);
                widget->render(&rowImage, widget->pos(), QRegion(), QWidget::DrawChildren);
            }
        }));
    }

    const double base = bench::median(baseline);
    const double sweep = bench::median(sweeps);
    std::printf(
        "16 icons twice into a QImage, renderers parsed once (baseline): %8.3f ms per pass (median of %d)\n",
        base, kPasses);
    std::printf(
        "hover sweep over 16 SvgImageButtons (enter, paint, leave, paint):      %8.3f ms per pass (%d of %d "
        "buttons paint their hover colour)\n",
        sweep, hoverPaints, kButtons);
    std::printf(
        "32 paints of plain 30 x 30 widgets into the row picture (toolkit alone): %8.3f ms per pass\n",
        bench::median(plainPasses));
    std::printf("the same on the screen (pointer moves, repaint and flush):             %8.3f ms per pass\n",
                bench::median(screenSweeps));
    const double ratio = sweep / base;
    std::printf("ratio: %.2f (bar: at most 2.00)\n", ratio);
    std::printf(
        "longest hover step %.2f ms, longest GUI-thread stall %lld ms (wall-clock gap %lld ms) (bar: at "
        "most 50)\n",
        longestStep, probe.longestBusyMs(), probe.longestGapMs());
    const bool ok =
        ratio <= 2.0 && longestStep <= 50.0 && probe.longestBusyMs() <= 50 && hoverPaints == kButtons;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
