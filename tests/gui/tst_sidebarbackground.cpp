// The Details side bar in its place in an editor page under both application styles: its scroll
// area has no frame of its own and shows the side bar's background below the last panel and in
// the column beside the panels, never the toolkit's window colour.
#include "PanelFixture.h"
#include "TestMain.h"

#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/SensitiveSideBar.h"
#include "util/AnimationTiming.h"

#include <QScrollArea>
#include <QtTest>

#include <memory>

using velmora::test::PanelFixture;
using velmora::test::PanelSetup;

class TestSideBarBackground : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void scrollAreaShowsTheSideBarColour_data();
    void scrollAreaShowsTheSideBarColour();
};

void TestSideBarBackground::initTestCase()
{
    setAnimationTimeFactorForTesting(0.0);
    DocumentManager::instance();
    ApplicationStyleLoader::instance()->reloadStyleSheets(false);
}

void TestSideBarBackground::scrollAreaShowsTheSideBarColour_data()
{
    QTest::addColumn<int>("styleId");
    QTest::newRow("dark") << 2;
    QTest::newRow("bright") << 3;
}

void TestSideBarBackground::scrollAreaShowsTheSideBarColour()
{
    QFETCH(int, styleId);
    const ApplicationStyle style = ApplicationStyleLoader::instance()->style(styleId);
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

VELMORA_TEST_MAIN(TestSideBarBackground)
#include "tst_sidebarbackground.moc"
