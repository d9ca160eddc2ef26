// The main window's first geometry on the primary screen when nothing is stored. Each screen size
// runs in a process of its own: the test's environment gives the offscreen platform its screen
// (tests/gui/data/screen_*.json), and the row of that screen runs.
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/MainWindow.h"

#include <QScreen>

class TestMainWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStart_data();
    void firstStart();
};

void TestMainWindowGeometry::initTestCase()
{
    // Without its configuration the offscreen screen has neither size, and every row would skip.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(available == QSize(1920, 1080) || available == QSize(1300, 800),
             qPrintable(QStringLiteral("%1 x %2").arg(available.width()).arg(available.height())));
}

void TestMainWindowGeometry::firstStart_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(192, 108, 1536, 864);
    QTest::newRow("1300 x 800") << QSize(1300, 800) << QRect(50, 55, 1200, 690);
}

void TestMainWindowGeometry::firstStart()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, geometry);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.size() != screen)
        QSKIP("another screen size runs in another process");
    QVERIFY(UserDefault::geometry().isEmpty());
    MainWindow window(DocumentManager::instance());
    QCOMPARE(window.geometry(), geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), geometry);
}

VELMORA_TEST_MAIN(TestMainWindowGeometry)
#include "tst_mainwindowgeometry.moc"
