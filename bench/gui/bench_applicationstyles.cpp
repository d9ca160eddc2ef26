// Assembling the application styles: `loadStyles` over the built-in files (both styles). Baseline
// in the same run: reading the same files and one plain QString::replace per variable name.
// Then `applyStyleSheet` on a shown window of 300 kit widgets, with the longest stall of the GUI
// thread until the window has been painted again.
#include "StallProbe.h"

#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/BoldLabel.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/ContainerWidget.h"
#include "gui/DescriptionLabel.h"
#include "gui/HighlightButton.h"
#include "gui/SecondaryButton.h"
#include "gui/SpinBox.h"
#include "gui/SwitchCheckBox.h"
#include "gui/WidgetStyles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 40;
constexpr int kWidgets = 300;

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The same files as the loader reads, and one replace per variable name.
int plainAssembly()
{
    int size = 0;
    for (const QString &style : {QStringLiteral("dark"), QStringLiteral("bright")}) {
        QString css;
        const QDir common(QStringLiteral(":/stylesheets/Common"), QStringLiteral("*.css"), QDir::Name,
                          QDir::Files);
        for (const QString &entry : common.entryList())
            css += readText(common.filePath(entry)) + QLatin1Char('\n');
        const QString variables = readText(":/stylesheets/Velmora/" + style + "/maincolors.scss");
        for (const QString &statement : variables.split(QLatin1Char(';'))) {
            const int dollar = int(statement.indexOf(QLatin1Char('$')));
            const int colon = int(statement.indexOf(QLatin1Char(':'), dollar));
            if (dollar < 0 || colon < 0)
                continue;
            css.replace(statement.mid(dollar, colon - dollar).trimmed(), statement.mid(colon + 1).trimmed());
        }
        size += int(css.size());
    }
    return size;
}

// A side-bar-like mix of kit widgets: per 20 widgets six labels, three action buttons, three SVG
// tool buttons, three check boxes and switches, two spin boxes, one combo box and two form rows.
QWidget *kitWindow()
{
    auto *window = new QWidget();
    window->setObjectName("MainWindowMainContent");
    auto *grid = new QGridLayout(window);
    for (int i = 0; i < kWidgets; ++i) {
        QWidget *widget = nullptr;
        switch (i % 20) {
        case 0:
        case 1:
        case 2:
            widget = new QLabel(QStringLiteral("Label %1").arg(i));
            break;
        case 3:
        case 4: {
            auto *label = new DescriptionLabel();
            label->setText(QStringLiteral("Description %1").arg(i));
            widget = label;
            break;
        }
        case 5: {
            auto *label = new BoldLabel();
            label->setText(QStringLiteral("Title %1").arg(i));
            widget = label;
            break;
        }
        case 6:
        case 7:
            widget = new HighlightButton(QStringLiteral("Order %1").arg(i));
            break;
        case 8:
            widget = new SecondaryButton(QStringLiteral("Back %1").arg(i));
            break;
        case 9:
        case 10:
        case 11: {
            auto *button = new SvgImageButton();
            button->setFilePath(QStringLiteral(":/images/list_widget_arrow.svg"));
            widget = button;
            break;
        }
        case 12:
        case 13:
            widget = new CheckBox(QStringLiteral("Option %1").arg(i));
            break;
        case 14:
            widget = new SwitchCheckBox(QStringLiteral("Switch %1").arg(i));
            break;
        case 15:
        case 16:
            widget = new SpinBox();
            break;
        case 17: {
            auto *combo = new ComboBox();
            combo->addItems({"Photo book", "Calendar"});
            widget = combo;
            break;
        }
        default: {
            auto *form = new ContainerWidget();
            form->addRow("Width", new QLabel("210 mm"));
            widget = form;
            break;
        }
        }
        grid->addWidget(widget, i / 15, i % 15);
    }
    window->resize(1280, 800);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora");
    ApplicationStyleLoader::registerSettingsHook();
    ApplicationStyleLoader *loader = ApplicationStyleLoader::instance();

    std::vector<double> baseline;
    std::vector<double> loading;
    int plainSize = 0;
    for (int run = 0; run < kRuns; ++run) {
        baseline.push_back(bench::ms([&] { plainSize = plainAssembly(); }));
        loading.push_back(bench::ms([&] { loader->loadStyles(); }));
    }
    int sheetSize = 0;
    for (const ApplicationStyle &style : loader->styles())
        sheetSize += int(style.styleSheet.size());
    const double base = bench::median(baseline);
    const double load = bench::median(loading);
    std::printf("style sheets: %d styles, %d characters (plain assembly %d)\n", int(loader->styles().size()),
                sheetSize, plainSize);
    std::printf("read + one QString::replace per name (baseline): %8.3f ms (median of %d)\n", base, kRuns);
    std::printf("ApplicationStyleLoader::loadStyles:              %8.3f ms (median of %d)\n", load, kRuns);
    const double ratio = load / base;
    std::printf("ratio: %.2f (bar: at most 3.00)\n", ratio);

    // The style sheet on a shown window of 300 kit widgets: first on a window without a sheet,
    // then switching between the two styles.
    // The stall is the longest time the GUI thread itself ran between two turns of its loop
    // (what the work costs it); the wall-clock gap, which a loaded machine lengthens, is reported.
    double longestGap = 0;
    const auto applyOnce = [&longestGap](QWidget *window, int styleId, double *applied) {
        UserDefault::setApplicationStyle(styleId);
        velmora::test::StallProbe probe;
        probe.start();
        QTimer::singleShot(5, [&] { *applied = bench::ms([&] { applyStyleSheet(window); }); });
        // Until the window has been laid out and painted again.
        bench::runEventLoopFor(300);
        probe.stop();
        longestGap = std::max(longestGap, double(probe.longestGapMs()));
        return double(probe.longestBusyMs());
    };
    std::vector<double> firstStalls;
    std::vector<double> firstApplies;
    std::vector<double> switchStalls;
    std::vector<double> switchApplies;
    int children = 0;
    for (int run = 0; run < 5; ++run) {
        QWidget *window = kitWindow();
        window->show();
        QApplication::processEvents();
        children = int(window->findChildren<QWidget *>().size());
        double applied = 0;
        firstStalls.push_back(applyOnce(window, 2, &applied));
        firstApplies.push_back(applied);
        for (int change = 0; change < 2; ++change) {
            switchStalls.push_back(applyOnce(window, change % 2 == 0 ? 3 : 2, &applied));
            switchApplies.push_back(applied);
        }
        delete window;
    }
    const double firstStall = *std::max_element(firstStalls.begin(), firstStalls.end());
    const double switchStall = *std::max_element(switchStalls.begin(), switchStalls.end());
    std::printf("window of %d kit widgets (%d widgets in all), 1280 x 800:\n", kWidgets, children);
    std::printf("  first sheet:  applyStyleSheet %7.2f ms (median of 5), longest GUI-thread stall %6.2f ms\n",
                bench::median(firstApplies), firstStall);
    std::printf(
        "  style switch: applyStyleSheet %7.2f ms (median of 10), longest GUI-thread stall %6.2f ms\n",
        bench::median(switchApplies), switchStall);
    std::printf("  longest wall-clock gap between two turns of the event loop: %.0f ms\n", longestGap);
    std::printf("  bar: no stall above 50 ms\n");
    const double stall = std::max(firstStall, switchStall);

    const bool ok = ratio <= 3.0 && stall <= 50.0;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
