// The holiday set dialog opened in edit mode on a saved set of 1000 entries, in the calendar of
// the active project. Measured: from the construction of the dialog to its first shown frame (the
// table's first paint). Baseline in the same run: a QTableWidget with the same four columns (type
// icon, a type combo box as cell widget, date text with its date, name) filled once with the same
// 1000 rows, sized to its contents, sorted by date and shown until its first paint. Bar: at most
// 3 times the baseline. Reported beside it: the baseline without cell widgets and the GUI
// thread's longest block.
#include "CalendarFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/CalendarHolidaySetSettingsWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableWidget>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

// One count serves both sides: the set gets this many entries, and the printed row count of the
// dialog can be compared with it.
constexpr int kEntries = 1000;
constexpr int kRuns = 7;
constexpr double kBarFactor = 3.0;

// Notes the first paint of a widget.
class PaintWatch : public QObject
{
public:
    // The filter sees only events delivered after this point, so a watch has to be made before its
    // widget is shown, or the first paint could pass unnoticed.
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The flag is set before the widget handles the event. The wait below still includes the
        // painting itself, because `processEvents` returns only after the event was delivered.
        if (event->type() == QEvent::Paint)
            painted = true;
        // The base class returns false, which lets the paint go on to the widget. Returning true
        // here would swallow it and nothing would be drawn.
        return QObject::eventFilter(watched, event);
    }
};

// Turns the event loop until the widget was painted once (at most 10 s).
bool waitForPaint(PaintWatch &watch)
{
    QElapsedTimer timer;
    timer.start();
    // The painted flag is tested between turns of at most about 5 ms, which bounds how late the
    // end of the wait is noticed. False means that the time ran out.
    while (!watch.painted && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.painted;
}

CalendarHolidaySet *makeSet()
{
    auto *set = new CalendarHolidaySet;
    set->initDefaults();
    set->setName(QStringLiteral("Many"));
    for (int i = 0; i < kEntries; ++i) {
        auto *holiday = new CalendarHoliday;
        // 7919 and 365 share no factor, so the first 365 entries fall on 365 different days, out
        // of order: entry 0 on January 1, entry 1 at offset 254 (September 12), entry 2 at 143.
        // With 1000 entries each day occurs two or three times.
        holiday->setDate(QDate(1990, 1, 1).addDays((i * 7919) % 365));
        holiday->setHolidayDescription(QStringLiteral("Entry %1").arg(i));
        // The types run through 0 to 4, which are also the valid indexes of the five texts in the
        // baseline's combo box.
        holiday->setHolidayType(i % 5);
        set->addHoliday(holiday);
    }
    return set;
}

// The time covers building, filling, sizing, sorting and the first paint. The two variants differ
// only in the combo boxes of column 1, so the gap between their times is the cost of the cell
// widgets.
double baselineRun(const CalendarHolidaySet *set, const Calendar *calendar, bool withCellWidgets)
{
    QElapsedTimer timer;
    timer.start();
    auto table = std::make_unique<QTableWidget>();
    table->resize(780, 480);
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({"Icon", "Type", "Date", "Name"});
    const QList<CalendarHoliday *> holidays = set->calendarHolidays();
    table->setRowCount(int(holidays.size()));
    for (int row = 0; row < holidays.size(); ++row) {
        const CalendarHoliday *holiday = holidays.at(row);
        auto *icon = new QTableWidgetItem;
        const QPixmap pixmap = CalendarHoliday::typeIconPixmap(holiday->holidayType());
        if (!pixmap.isNull())
            icon->setIcon(QIcon(pixmap));
        table->setItem(row, 0, icon);
        if (withCellWidgets) {
            auto *box = new QComboBox;
            box->addItems({"No Icon", "Event", "Birthday", "Dead", "Wedding"});
            box->setCurrentIndex(holiday->holidayType());
            table->setCellWidget(row, 1, box);
        }
        const QDate date = holiday->occurrenceIn(calendar);
        auto *dateItem = new QTableWidgetItem(date.toString(QStringLiteral("ddd MMMM d")));
        dateItem->setData(Qt::UserRole, date);
        table->setItem(row, 2, dateItem);
        table->setItem(row, 3, new QTableWidgetItem(holiday->holidayDescription()));
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->sortItems(2);
    // The cells of a table are painted on its viewport, not on the table widget itself, so the
    // viewport is watched here as it is for the dialog.
    PaintWatch watch(table->viewport());
    table->show();
    waitForPaint(watch);
    // Read before the table is destroyed, so the teardown of up to 1000 combo boxes does not
    // count.
    const double elapsed = bench::ms(timer);
    table.reset();
    // A loop that only calls `processEvents` never gets to deferred deletions. They are sent by
    // hand so that leftovers of one run do not burden the next measurement.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared first and therefore destroyed last: the folder outlives the application object and
    // everything that may still use files in it.
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    applyProcessLimits();
    QApplication app(argc, argv);
    bench::nameApplication();
    registerApplicationClasses();

    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("bottomShort"));
    fixture.addPages(12);
    fixture.calendar->updateStartValues(2025, 7, QLocale(QLocale::English));
    auto editor = std::make_unique<DrawingProjectWidget>(&fixture.project);
    // Has to precede the first dialog, which works with the calendar of the active project. The
    // pointer is cleared again at the end, while the editor still exists.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(editor.get());
    CalendarHolidaySet *set = makeSet();
    UserDefault::instance()->addSavedCalendarSet(set);

    std::vector<double> dialogMs;
    std::vector<double> baselineMs;
    std::vector<double> plainMs;
    qint64 longestGap = 0;
    qint64 longestBusy = 0;
    int rows = 0;
    // Both tables and the dialog are measured in every round, so a slow phase of the machine
    // touches all three series and not just one.
    for (int run = 0; run < kRuns; ++run) {
        baselineMs.push_back(baselineRun(set, fixture.calendar, true));
        plainMs.push_back(baselineRun(set, fixture.calendar, false));

        // Started after the two table runs, so the reported blocks belong to the dialog alone.
        StallProbe probe;
        probe.start();
        QElapsedTimer timer;
        timer.start();
        auto dialog = std::make_unique<CalendarHolidaySetSettingsWidget>(set, nullptr, nullptr);
        // The table exists once the constructor has returned, and nothing is painted before
        // `show`, so the watch fits exactly between the two.
        PaintWatch watch(dialog->table()->viewport());
        dialog->show();
        if (!waitForPaint(watch)) {
            std::printf("the dialog was not painted\n");
            return 2;
        }
        dialogMs.push_back(bench::ms(timer));
        probe.stop();
        // The worst value over all runs is kept here, whereas the times are reported as medians.
        longestGap = std::max(longestGap, probe.longestGapMs());
        longestBusy = std::max(longestBusy, probe.longestBusyMs());
        rows = dialog->table()->rowCount();
        dialog->hide();
        dialog.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const double opened = bench::median(dialogMs);
    const double baseline = bench::median(baselineMs);
    const double plain = bench::median(plainMs);
    // A baseline of zero gives a ratio of 0 and avoids the division. Otherwise, for example, 500
    // ms against 200 ms gives 2.5, which is within the bar of 3.
    const double ratio = baseline > 0 ? opened / baseline : 0.0;
    std::printf("holiday set dialog, edit mode, %d entries (%d rows shown)\n", kEntries, rows);
    std::printf("dialog until first frame:     %8.1f ms (median of %d)\n", opened, kRuns);
    std::printf("baseline table with combos:   %8.1f ms (median of %d)\n", baseline, kRuns);
    std::printf("table without cell widgets:   %8.1f ms (median of %d, for reference)\n", plain, kRuns);
    std::printf("dialog / baseline:            %8.2f (bar: at most %.1f)\n", ratio, kBarFactor);
    std::printf("longest GUI-thread block:     %8lld ms wall clock, %lld ms busy\n",
                static_cast<long long>(longestGap), static_cast<long long>(longestBusy));
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    // The exit code tells the outcomes apart: 0 within the bar, 1 above it, 2 when a dialog was
    // never painted.
    if (ratio > kBarFactor) {
        std::printf("FAILED: the dialog takes more than %.1f times the baseline\n", kBarFactor);
        return 1;
    }
    return 0;
}
