// Surfaces that the application styles colour, under both styles, never left in the toolkit's
// window colour: the Details side bar in its place in an editor page (its scroll area has no
// frame of its own and shows the side bar's background below the last panel and in the column
// beside the panels), and the order wizard's bottom bar and the cart view's totals row.
#include "PanelFixture.h"
#include "ProgramStyles.h"
#include "TestMain.h"

#include "cart/CartOrderTotalsWidget.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/SensitiveSideBar.h"
#include "util/AnimationTiming.h"

#include <QScrollArea>
#include <QtTest>

#include <memory>

using namespace velmora::test;

class TestStyledSurfaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void scrollAreaShowsTheSideBarColour_data();
    void scrollAreaShowsTheSideBarColour();
    void orderWizardBars_data();
    void orderWizardBars();
};

void TestStyledSurfaces::initTestCase()
{
    setAnimationTimeFactorForTesting(0.0);
    DocumentManager::instance();
}

void TestStyledSurfaces::scrollAreaShowsTheSideBarColour_data()
{
    addProgramStyleRows();
}

void TestStyledSurfaces::scrollAreaShowsTheSideBarColour()
{
    QFETCH(int, styleId);
    const ApplicationStyle style = programStyle(styleId);
    const QColor sideBarColour = style.color(QStringLiteral("$sidebarBackgroundColor"));
    QVERIFY(sideBarColour.isValid());
    QVERIFY(sideBarColour != QApplication::palette().color(QPalette::Window));

    PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    PanelFixture fixture(setup);
    QVERIFY2(fixture.isValid(), qPrintable(fixture.error()));
    fixture.showOverview();
    fixture.selectSheets({});

    // The editor's own side bar on the Details tab, styled as the program styles its windows.
    DrawingProjectWidget *editor = fixture.editor();
    editor->setStyleSheet(style.styleSheet);
    editor->sideBar()->createPages();
    editor->sideBar()->setActiveTab(DataTypes::DetailsTab);
    SensitiveSideBar *sideBar = editor->sensitiveSideBar();
    QVERIFY(sideBar);
    QTRY_VERIFY(sideBar->isVisible());
    sideBar->onTimerTimeOut();
    QCoreApplication::processEvents();

    QScrollArea *area = sideBar->scrollArea();
    QWidget *content = area->widget();
    QVERIFY(content);
    QCOMPARE(area->frameWidth(), 0);
    QTRY_VERIFY(area->height() > 400);
    // The nothing-selected panels end well above the bottom of the editor page.
    QVERIFY(content->childrenRect().bottom() < area->height() - 20);

    const QImage shot = editor->grab().toImage();
    const QList<QPoint> points = {QPoint(150, area->height() - 5), QPoint(content->width() + 4, 10),
                                  QPoint(area->width() - 2, area->height() / 2)};
    for (const QPoint &point : points) {
        const QPoint at = area->mapTo(editor, point) * shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(at).name(), sideBarColour.name());
    }
}

void TestStyledSurfaces::orderWizardBars_data()
{
    QTest::addColumn<int>("styleId");
    QTest::addColumn<bool>("totalsRow");
    for (const int styleId : {kDarkStyleId, kBrightStyleId}) {
        QTest::addRow("bottom bar, style %d", styleId) << styleId << false;
        QTest::addRow("totals row, style %d", styleId) << styleId << true;
    }
}

void TestStyledSurfaces::orderWizardBars()
{
    QFETCH(int, styleId);
    QFETCH(bool, totalsRow);
    const ApplicationStyle style = programStyle(styleId);
    const QColor barColour = style.color(QStringLiteral("$wizardToolBarBackgroundColor"));
    QVERIFY(barColour.isValid());
    QVERIFY(barColour != QApplication::palette().color(QPalette::Window));

    std::unique_ptr<QWidget> bar;
    if (totalsRow)
        bar = std::make_unique<CartOrderTotalsWidget>();
    else
        bar = std::make_unique<WizardNavigationToolBar>();
    bar->setStyleSheet(style.styleSheet);
    bar->resize(700, bar->height());
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    // A point of the bar that no button or text covers: left of the totals row's texts, between
    // the bottom bar's (hidden) left button and its right one.
    const QImage shot = bar->grab().toImage();
    const QPoint point = totalsRow ? QPoint(4, bar->height() / 2) : QPoint(bar->width() / 3, bar->height() / 2);
    QCOMPARE(shot.pixelColor(point * shot.devicePixelRatio()).name(), barColour.name());
}

VELMORA_TEST_MAIN(TestStyledSurfaces)
#include "tst_styledsurfaces.moc"
