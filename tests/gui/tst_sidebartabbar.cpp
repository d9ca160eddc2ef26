// The side bar's tab bar: clicks with and without the host's veto, the controller's requests,
// double clicks and presses on the active tab, the indicator of the checked tab, and the set-up.
#include "TestMain.h"

#include "LogCapture.h"
#include "SignalRecorder.h"

#include "gui/DocumentManager.h"
#include "gui/SideBarToolBar.h"
#include "gui/SideBarToolBarDelegate.h"
#include "gui/TabButton.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using velmora::test::LogCapture;
using velmora::test::SignalRecorder;

namespace {

// Answers every question alike and notes the tabs it was asked about.
class RecordingDelegate : public SideBarToolBarDelegate
{
public:
    // Starts true, so a row without a "refuse" step sees every change the bar asks about allowed.
    bool allow = true;
    // Kept in the order of asking and filled before the answer is given, so refused tabs are
    // listed here too.
    QList<int> asked;
    bool shouldChangeToTab(int tab) override
    {
        asked.append(tab);
        return allow;
    }
};

// Any name other than "details" and "design" gives the My Photos button, so a misspelt tab name in
// a row acts on that tab and reports no error.
TabButton *buttonNamed(SideBarToolBar &bar, const QString &name)
{
    if (name == QLatin1String("details"))
        return bar.detailsButton();
    if (name == QLatin1String("design"))
        return bar.designButton();
    return bar.photosButton();
}

// The tab whose button alone is checked; -1 when none or several are.
int checkedTab(SideBarToolBar &bar)
{
    // The numbers are the values of DataTypes::ActivatedTab, so a result can be compared with
    // activeTab() and with the rows' "checked" column.
    const QList<QPair<TabButton *, int>> buttons{
        {bar.detailsButton(), 0}, {bar.photosButton(), 1}, {bar.designButton(), 2}};
    int found = -1;
    for (const auto &[button, tab] : buttons) {
        if (!button->isChecked())
            continue;
        // A second checked button makes the answer ambiguous. With Details and Design both
        // checked, found is 0 when Design comes up, and -1 is returned instead of either tab.
        if (found >= 0)
            return -1;
        found = tab;
    }
    return found;
}

// Reads the first argument of each recorded emission, in order of emission. The recorder must
// listen to activeButtonChanged alone, since the argument of another signal would be read as a tab
// as well.
QList<int> emittedTabs(const SignalRecorder &recorder)
{
    QList<int> tabs;
    for (const SignalRecorder::Emission &emission : recorder.emissions())
        tabs.append(emission.arguments.at(0).value<DataTypes::ActivatedTab>());
    return tabs;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls tabs() once for each
// row of tabs_data(), matched by the name. runStep() is not a slot, so it is never run as a test.
class TestSideBarTabBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setUp();
    void tabs_data();
    void tabs();
    void foreignSenders();

private:
    // Runs one step of a row: "click <tab>", "dclick <tab>", "press <tab>", "space <tab>", "request <n>",
    // "set <n>", "refuse", "allow", "nodelegate".
    void runStep(SideBarToolBar &bar, RecordingDelegate &delegate, const QString &step);
};

// Runs once before the other slots, so the controller exists before the first bar is built. The
// "request" steps later go through this same instance.
void TestSideBarTabBar::initTestCase()
{
    DocumentManager::instance();
}

// Qt Test gives this name no special meaning: it runs once, as a test of its own, and prepares
// nothing for the others.
void TestSideBarTabBar::setUp()
{
    // Must stand before the bar, because the messages looked for below would come from the bar's
    // constructor.
    LogCapture log;
    SideBarToolBar bar(false);
    // The controller's signal was found by name (a failed connection is logged by the toolkit
    // and by the bar).
    QVERIFY2(!log.contains(QStringLiteral("QObject::connect")), qPrintable(log.texts().join('\n')));
    QVERIFY(!log.contains(QStringLiteral("SideBarToolBar")));
    // The lookup by name finds only a registered type, so this proves the enum is known to the
    // meta-object system under its full name.
    QVERIFY(QMetaType::fromName("DataTypes::ActivatedTab") == QMetaType::fromType<DataTypes::ActivatedTab>());

    QCOMPARE(bar.height(), SideBarToolBar::kHeight);
    QCOMPARE(bar.maximumHeight(), 62);
    auto *layout = qobject_cast<QHBoxLayout *>(bar.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QStringList names;
    QStringList captions;
    // An item without a widget, such as a spacer, gives a null button and fails the test, so the
    // layout may hold tab buttons only. The text of the button itself must stay empty because the
    // caption lives in a label.
    for (int i = 0; i < layout->count(); ++i) {
        auto *button = qobject_cast<TabButton *>(layout->itemAt(i)->widget());
        QVERIFY(button);
        QVERIFY(button->isCheckable());
        QVERIFY(button->text().isEmpty());
        names << button->objectName();
        captions << button->captionLabel()->text();
    }
    // The order on screen is not the order of the enum: from left to right the tabs have the
    // values 1, 0 and 2.
    QCOMPARE(names, QStringList({"imageButton", "detailButton", "designButton"}));
    QCOMPARE(captions, QStringList({"My Photos", "Details", "Design"}));
    QCOMPARE(bar.activeTab(), DataTypes::MyPhotosTab);
    QCOMPARE(checkedTab(bar), 1);

    bar.show();
    // The bar has to be shown first. In a hidden bar isVisible() is false for every child, and the
    // check would prove nothing about the Design button.
    QVERIFY(!bar.designButton()->isVisible());
    bar.setDesignButtonVisible(true);
    QVERIFY(bar.designButton()->isVisible());
    SideBarToolBar withDesign(true);
    // This bar is never shown, so isVisible() would be false here. isVisibleTo() tells whether the
    // button would appear once the bar does.
    QVERIFY(withDesign.designButton()->isVisibleTo(&withDesign));

    bar.setCaptions(QStringLiteral("Apps"), QStringLiteral("Settings"), QStringLiteral("Looks"));
    bar.setPhotosToolTip(QStringLiteral("a"));
    bar.setDetailsToolTip(QStringLiteral("b"));
    bar.setDesignToolTip(QStringLiteral("c"));
    QCOMPARE(bar.photosButton()->captionLabel()->text(), QStringLiteral("Apps"));
    QCOMPARE(bar.detailsButton()->captionLabel()->text(), QStringLiteral("Settings"));
    QCOMPARE(bar.designButton()->captionLabel()->text(), QStringLiteral("Looks"));
    // Joining the three tips checks them together: if two setters were swapped, the result would
    // be a text such as "bac".
    QCOMPARE(bar.photosButton()->toolTip() + bar.detailsButton()->toolTip() + bar.designButton()->toolTip(),
             QStringLiteral("abc"));
}

void TestSideBarTabBar::runStep(SideBarToolBar &bar, RecordingDelegate &delegate, const QString &step)
{
    // "click details" becomes "click" and "details". Steps such as "refuse" have one part only, so
    // parts.at(1) may be read only in the branches whose verb takes an argument.
    const QStringList parts = step.split(QLatin1Char(' '));
    const QString verb = parts.at(0);
    if (verb == QLatin1String("click"))
        QTest::mouseClick(buttonNamed(bar, parts.at(1)), Qt::LeftButton);
    else if (verb == QLatin1String("press"))
        QTest::mousePress(buttonNamed(bar, parts.at(1)), Qt::LeftButton);
    else if (verb == QLatin1String("dclick"))
        QTest::mouseDClick(buttonNamed(bar, parts.at(1)), Qt::LeftButton);
    else if (verb == QLatin1String("space"))
        QTest::keyClick(buttonNamed(bar, parts.at(1)), Qt::Key_Space);
    else if (verb == QLatin1String("request"))
        DocumentManager::instance()->requestSideBarTab(DataTypes::ActivatedTab(parts.at(1).toInt()));
    else if (verb == QLatin1String("set"))
        bar.setActiveTab(DataTypes::ActivatedTab(parts.at(1).toInt()));
    else if (verb == QLatin1String("refuse"))
        delegate.allow = false;
    else if (verb == QLatin1String("allow"))
        delegate.allow = true;
    else if (verb == QLatin1String("nodelegate"))
        bar.setDelegate(nullptr);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    // The release that ends a press or a double click.
    if (verb == QLatin1String("press") || verb == QLatin1String("dclick"))
        QTest::mouseRelease(buttonNamed(bar, parts.at(1)), Qt::LeftButton);
}

// "emitted" lists the tabs announced by activeButtonChanged, "asked" those put to the delegate,
// and "checked" the tab left active at the end. Comparing the first two shows which way a change
// took: clicks ask first, requests and setActiveTab() do not.
void TestSideBarTabBar::tabs_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("emitted");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<int>("checked");

    QTest::newRow("new bar") << QStringList() << QList<int>() << QList<int>() << 1;
    QTest::newRow("click Details") << QStringList{"click details"} << QList<int>{0} << QList<int>{0} << 0;
    QTest::newRow("click Design, then My Photos")
        << QStringList{"click design", "click photos"} << QList<int>{2, 1} << QList<int>{2, 1} << 1;
    // The active tab is neither asked about nor announced again, and the click must not uncheck
    // it.
    QTest::newRow("click the active tab") << QStringList{"click photos"} << QList<int>() << QList<int>() << 1;
    QTest::newRow("press and release on the active tab")
        << QStringList{"press photos"} << QList<int>() << QList<int>() << 1;
    // Unlike a click, a double click on another tab changes nothing, and the delegate is not
    // asked.
    QTest::newRow("double click another tab")
        << QStringList{"dclick details"} << QList<int>() << QList<int>() << 1;
    QTest::newRow("Space on the active tab")
        << QStringList{"space photos"} << QList<int>() << QList<int>() << 1;
    QTest::newRow("Space on another tab")
        << QStringList{"space details"} << QList<int>{0} << QList<int>{0} << 0;
    QTest::newRow("double click the active tab")
        << QStringList{"dclick photos"} << QList<int>() << QList<int>() << 1;
    // A refused click is asked about but not announced, and the check mark has to be back on My
    // Photos afterwards.
    QTest::newRow("delegate refuses Design")
        << QStringList{"refuse", "click design"} << QList<int>() << QList<int>{2} << 1;
    // Details is asked about and announced (0), My Photos is asked about and refused (1), Design
    // is asked about and announced (2). So "asked" holds three tabs and "emitted" two.
    QTest::newRow("delegate refuses, then allows")
        << QStringList{"click details", "refuse", "click photos", "allow", "click design"} << QList<int>{0, 2}
        << QList<int>{0, 1, 2} << 2;
    // The controller's request overrides the host: the change happens without a question even
    // though the delegate would refuse.
    QTest::newRow("request while the delegate refuses")
        << QStringList{"refuse", "request 2"} << QList<int>{2} << QList<int>() << 2;
    QTest::newRow("request for the active tab")
        << QStringList{"request 1"} << QList<int>() << QList<int>() << 1;
    // The second request for 0 finds that tab active already and is silent, so three requests give
    // two emissions.
    QTest::newRow("requests follow each other")
        << QStringList{"request 0", "request 0", "request 2"} << QList<int>{0, 2} << QList<int>() << 2;
    QTest::newRow("no delegate") << QStringList{"nodelegate", "click details"} << QList<int>{0}
                                 << QList<int>() << 0;
    // Valid tabs are 0 to 2, so -1 and 3 are the nearest values outside on either side. They are
    // ignored on both ways in, and My Photos stays active.
    QTest::newRow("values that name no tab")
        << QStringList{"set -1", "set 7", "set 3", "request 7"} << QList<int>() << QList<int>() << 1;
    QTest::newRow("set a tab") << QStringList{"set 0", "set 0"} << QList<int>{0} << QList<int>() << 0;
}

void TestSideBarTabBar::tabs()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, emitted);
    QFETCH(QList<int>, asked);
    QFETCH(int, checked);

    // Built with the Design button visible, because several rows click it.
    SideBarToolBar bar(true);
    RecordingDelegate delegate;
    bar.setDelegate(&delegate);
    bar.resize(300, 62);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Connected after the set-up, so only emissions caused by the steps are counted.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("active"), &bar, &SideBarToolBar::activeButtonChanged);

    // Presses and double clicks that no widget takes are reported by the test library; that is
    // the point of those rows.
    for (const QString &step : std::as_const(steps))
        runStep(bar, delegate, step);

    QCOMPARE(emittedTabs(recorder), emitted);
    QCOMPARE(delegate.asked, asked);
    QCOMPARE(checkedTab(bar), checked);
    // The bar's own record and the check marks must agree, also after a refusal.
    QCOMPARE(int(bar.activeTab()), checked);
    // A click leaves the keyboard where it was: no tab takes the focus.
    QVERIFY(!qobject_cast<TabButton *>(QApplication::focusWidget()));

    // Painting shows the indicator of the checked tab alone.
    bar.grab();
    for (TabButton *button : {bar.detailsButton(), bar.photosButton(), bar.designButton()})
        QCOMPARE(button->indicator()->isVisibleTo(button), button->isChecked());
}

void TestSideBarTabBar::foreignSenders()
{
    // The slot is called from outside in three ways. Each must leave the active tab alone and
    // announce nothing.
    SideBarToolBar bar(true);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("active"), &bar, &SideBarToolBar::activeButtonChanged);

    // No sender, a sender that is no push button, and a push button that is no tab of the bar.
    QVERIFY(QMetaObject::invokeMethod(&bar, "onCheckedButtonChanged"));
    QAction action;
    // The connection is made by name at run time, so its result is verified: without a connection
    // the trigger would do nothing and the test would pass for the wrong reason.
    QVERIFY(connect(&action, SIGNAL(triggered()), &bar, SLOT(onCheckedButtonChanged())));
    action.trigger();
    QPushButton stranger;
    QVERIFY(connect(&stranger, SIGNAL(clicked()), &bar, SLOT(onCheckedButtonChanged())));
    stranger.click();

    QVERIFY(recorder.emissions().isEmpty());
    QCOMPARE(checkedTab(bar), 1);
}

VELMORA_TEST_MAIN(TestSideBarTabBar)

#include "tst_sidebartabbar.moc"
