// A table view of 10,000 rows in a shown 310 x 600 window, each cell a label and a 60 x 40
// thumbnail of a linked photo taken from a project's image manager (50 photos, their thumbnails
// cached beforehand, so the run times the table and not the decoder), after `reloadData` scrolled
// from top to bottom in 200 px steps. A step is the scroll, the event loop's turn that reacts to
// it (making 30 rows near the end) and a synchronous repaint of the viewport.
//
// Baseline, in the same run: a plain QListWidget of the same size scrolled through the same
// positions, to which 30 item widgets of plain QLabels are added at every step where the table
// made rows, and a clear with 30 labels for the reload. Bars: the reload and each kind of step
// (making rows, scrolling only) at most 3x its baseline (medians, and 95th percentiles of the
// steps); no step keeps the GUI thread busy for more than 50 ms. Also reported: the resident
// memory and its peak once 1,000 rows exist.
#include "StallProbe.h"

#include "gui/TableView.h"
#include "gui/TableViewCell.h"
#include "gui/TableViewDelegate.h"
#include "model/Project.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"
#include "util/Link.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRows = 10000;
constexpr int kPhotos = 50;
constexpr int kStepPx = 200;
constexpr double kBar = 3.0;
constexpr int kBusyBarMs = 50;
const QSize kThumbnail(60, 40);

class BenchCell : public TableViewCell
{
public:
    BenchCell(QAbstractScrollArea *table, Project *project, const QUrl &url)
        : TableViewCell(table), mProject(project), mUrl(url)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 10, 10, 10);
        mThumbnail = new QLabel(this);
        mThumbnail->setFixedSize(kThumbnail);
        mLabel = new QLabel(this);
        layout->addWidget(mThumbnail);
        layout->addWidget(mLabel, 1);
    }
    void setTableContext(QListWidgetItem *item, TableView *table, int row) override
    {
        TableViewCell::setTableContext(item, table, row);
        mLabel->setText(QStringLiteral("Album %1").arg(row));
    }
    void cellDidBecomeVisible() override
    {
        if (mHasPicture)
            return;
        const QPixmap pixmap = loadPixmap(mProject, mUrl, kThumbnail, Qt::KeepAspectRatio);
        if (!pixmap.isNull()) {
            mThumbnail->setPixmap(pixmap);
            mHasPicture = true;
        }
    }
    void onPixmapLoaded(LinkPixmapLoadPayload payload) override
    {
        if (!payload.pixmap.isNull()) {
            mThumbnail->setPixmap(payload.pixmap);
            mHasPicture = true;
        }
    }

private:
    Project *mProject;
    QUrl mUrl;
    QLabel *mThumbnail = nullptr;
    QLabel *mLabel = nullptr;
    bool mHasPicture = false;
};

class BenchDelegate : public TableViewDelegate
{
public:
    int numberOfRows() override { return kRows; }
    TableViewCell *cellForRow(int row) override
    {
        return new BenchCell(table, project, urls.at(row % urls.size()));
    }
    TableView *table = nullptr;
    Project *project = nullptr;
    QList<QUrl> urls;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

struct Figures
{
    double median = 0;
    double p95 = 0;
    double longest = 0;
};

Figures figures(const std::vector<double> &values)
{
    Figures result;
    result.median = percentile(values, 0.5);
    result.p95 = percentile(values, 0.95);
    result.longest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    ImageManager::registerProjectFileHooks();

    Project project;
    QString error;
    if (!project.createFile(error)) {
        std::printf("FAILED: no project file: %s\n", qPrintable(error));
        return 2;
    }
    // The photos' thumbnails at the asked size, as the image manager keeps them.
    BenchDelegate delegate;
    delegate.project = &project;
    for (int i = 0; i < kPhotos; ++i) {
        Link link;
        link.url = QUrl::fromLocalFile(root.filePath(QStringLiteral("photo%1.jpg").arg(i)));
        link.size = QSize(600, 400);
        QImage image(kThumbnail, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 7 % 360, 200, 200));
        ImageCache::instance().cacheImageAsLinkPixmap(link, image);
        delegate.urls << link.url;
    }

    QWidget window;
    window.resize(310, 600);
    auto *table = new TableView(&delegate, &window);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->resize(310, 600);
    delegate.table = table;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;

    bench::resetPeak();
    velmora::test::StallProbe probe;
    probe.start();

    // The reload: the first one, then the median of five more (each releasing the rows before).
    auto reload = [&] {
        return bench::ms([&] {
            table->reloadData();
            QApplication::processEvents();
            table->viewport()->repaint();
        });
    };
    const double firstReloadMs = reload();
    std::vector<double> reloads;
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reloads.push_back(reload());
    }
    const double reloadMs = bench::median(reloads);

    // The table, top to bottom.
    QScrollBar *bar = table->verticalScrollBar();
    std::vector<int> positions;
    std::vector<bool> madeRows;
    std::vector<double> tableSteps;
    long rssAt1000 = -1;
    long peakAt1000 = -1;
    int value = 0;
    while (table->createdRowCount() < kRows || value < bar->maximum()) {
        value = std::min(bar->value() + kStepPx, bar->maximum());
        const int before = table->createdRowCount();
        const double took = bench::ms([&] {
            bar->setValue(value);
            QApplication::processEvents();
            table->viewport()->repaint();
        });
        positions.push_back(value);
        madeRows.push_back(table->createdRowCount() != before);
        tableSteps.push_back(took);
        if (rssAt1000 < 0 && table->createdRowCount() >= 1000) {
            rssAt1000 = bench::statusKiB("VmRSS:");
            peakAt1000 = bench::statusKiB("VmHWM:");
        }
        if (positions.size() > 100000)
            break;
    }
    probe.stop();
    const int tableRows = table->count();
    const qint64 busyMs = probe.longestBusyMs();
    const qint64 gapMs = probe.longestGapMs();

    // The baseline: plain labels added as the table added rows, through the same positions.
    QWidget plainWindow;
    plainWindow.resize(310, 600);
    auto *plain = new QListWidget(&plainWindow);
    plain->setUniformItemSizes(true);
    plain->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain->resize(310, 600);
    plainWindow.show();
    if (!QTest::qWaitForWindowExposed(&plainWindow))
        return 2;
    int plainRows = 0;
    auto addPlainRows = [&] {
        for (int i = 0; i < 30 && plainRows < kRows; ++i, ++plainRows) {
            auto *item = new QListWidgetItem(plain);
            item->setSizeHint(QSize(310, 60));
            plain->setItemWidget(item, new QLabel(QStringLiteral("Album %1").arg(plainRows)));
        }
    };
    auto plainReload = [&] {
        return bench::ms([&] {
            plain->clear();
            plainRows = 0;
            addPlainRows();
            QApplication::processEvents();
            plain->viewport()->repaint();
        });
    };
    const double firstPlainReloadMs = plainReload();
    std::vector<double> plainReloads;
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plainReloads.push_back(plainReload());
    }
    const double plainReloadMs = bench::median(plainReloads);
    const double reloadRatio = plainReloadMs > 0 ? reloadMs / plainReloadMs : 0;
    std::vector<double> plainSteps;
    for (size_t i = 0; i < positions.size(); ++i) {
        plainSteps.push_back(bench::ms([&] {
            if (madeRows[i])
                addPlainRows();
            plain->verticalScrollBar()->setValue(positions[i]);
            QApplication::processEvents();
            plain->viewport()->repaint();
        }));
    }

    std::vector<double> tableMaking, tableScrolling, plainMaking, plainScrolling;
    for (size_t i = 0; i < positions.size(); ++i) {
        (madeRows[i] ? tableMaking : tableScrolling).push_back(tableSteps[i]);
        (madeRows[i] ? plainMaking : plainScrolling).push_back(plainSteps[i]);
    }
    const Figures tm = figures(tableMaking), ts = figures(tableScrolling);
    const Figures pm = figures(plainMaking), ps = figures(plainScrolling);
    const double makingRatio = pm.median > 0 ? tm.median / pm.median : 0;
    const double making95Ratio = pm.p95 > 0 ? tm.p95 / pm.p95 : 0;
    const double scrollingRatio = ps.median > 0 ? ts.median / ps.median : 0;
    const double scrolling95Ratio = ps.p95 > 0 ? ts.p95 / ps.p95 : 0;

    std::printf("table view: %d rows (%d made), 310 x 600 window, %zu steps of %d px\n", kRows, tableRows,
                positions.size(), kStepPx);
    std::printf("reloadData with its paint: first %.2f ms, then median %.2f ms\n", firstReloadMs, reloadMs);
    std::printf("  baseline (clear, 30 labels, paint): first %.2f ms, then median %.2f ms\n",
                firstPlainReloadMs, plainReloadMs);
    std::printf("  ratio of the medians: %.2f (bar: at most %.1f)\n", reloadRatio, kBar);
    std::printf("steps making 30 rows (%zu): median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                tableMaking.size(), tm.median, tm.p95, tm.longest);
    std::printf("  baseline adding 30 labels: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                pm.median, pm.p95, pm.longest);
    std::printf("  ratio: median %.2f, 95th percentile %.2f (bar: at most %.1f)\n", makingRatio,
                making95Ratio, kBar);
    std::printf("scrolling-only steps (%zu): median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n",
                tableScrolling.size(), ts.median, ts.p95, ts.longest);
    std::printf("  baseline: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms\n", ps.median, ps.p95,
                ps.longest);
    std::printf("  ratio: median %.2f, 95th percentile %.2f (bar: at most %.1f)\n", scrollingRatio,
                scrolling95Ratio, kBar);
    std::printf(
        "longest step: %.2f ms; longest loop gap over the table run: %lld ms wall clock, %lld ms busy "
        "(bar: at most %d ms)\n",
        std::max(tm.longest, ts.longest), static_cast<long long>(gapMs), static_cast<long long>(busyMs),
        kBusyBarMs);
    std::printf("memory once 1,000 rows exist: resident %ld KiB, peak %ld KiB\n", rssAt1000, peakAt1000);

    int failures = 0;
    if (tableRows != kRows) {
        std::printf("FAILED: the table made %d rows instead of %d\n", tableRows, kRows);
        ++failures;
    }
    if (reloadRatio > kBar || makingRatio > kBar || making95Ratio > kBar || scrollingRatio > kBar ||
        scrolling95Ratio > kBar) {
        std::printf("FAILED: a kind of step took more than %.1f times its baseline\n", kBar);
        ++failures;
    }
    if (busyMs > kBusyBarMs || std::max({tm.longest, ts.longest, firstReloadMs}) > kBusyBarMs) {
        std::printf("FAILED: a step kept the GUI thread busy longer than %d ms\n", kBusyBarMs);
        ++failures;
    }
    return failures ? 1 : 0;
}
