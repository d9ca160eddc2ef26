// Closing the main window and the controller's shutdown, in one process (the shutdown happens
// once): the close with nothing open stores the geometry, hides the window and runs the
// shutdown; the splash names the steps; the services are released in their order; the log file
// gets the last lines and nothing after them; the end hit against an analytics peer that never
// answers costs no more than the transfer time-out; the window closes for good from the event
// loop, and a later close asks nothing.
#include "TestMain.h"

#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "StandInHttpServer.h"

#include "core/MessageHandler.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "gui/MainWindow.h"
#include "gui/ProjectSelector.h"
#include "services/GoogleAnalyticsManager.h"
#include "startscreen/ShutdownSplashScreen.h"
#include "util/ImageCache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

constexpr int kLoopWentOn = 4242;
// The check on the end hit allows less than 1000 ms, which leaves a slow machine about 700 ms on
// top of this.
constexpr int kTransferTimeoutMs = 300;

// Records the texts the shutdown splash paints, in order, without repeats.
class SplashTextRecorder : public QObject
{
public:
    QStringList texts;
    // Started right before the window is closed. The step observer reads the same clock, so its
    // times can be compared with `networkingAtMs`.
    QElapsedTimer clock;
    // Stays -1 until the networking text has been painted.
    qint64 networkingAtMs = -1;

protected:
    // Installed on the application, so it sees the events of every widget. The object name is
    // checked before the cast, because other watched objects are not labels.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("ShutdownProgressLabel")) {
            const QString text = static_cast<QLabel *>(watched)->text();
            // Compares with the last text only: repaints of one text count once, but a text that
            // came back later would be recorded again.
            if (!text.isEmpty() && (texts.isEmpty() || texts.last() != text)) {
                texts.append(text);
                if (text == QLatin1String("Cleaning up Networking..."))
                    networkingAtMs = clock.elapsed();
            }
        }
        // The event is passed on. Returning true would keep the label from being painted.
        return false;
    }
};

QString todaysLog()
{
    QFile file(dayLogFilePath(currentLogTime().date()));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The order of the tests matters: the layout is checked on a splash of its own, then the one
// shutdown runs, and the last test needs the state it leaves in the shared manager.
class TestDocumentManagerShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void splashLayout();
    void closingRunsTheShutdown();
    void closeAfterTheShutdownAsksNothing();

private:
    QtMessageHandler mPrevious = nullptr;
    velmora::test::StalledTcpServer mStalledCollector;
};

void TestDocumentManagerShutdown::initTestCase()
{
    // Otherwise Qt could end the loop by itself once the last window is gone, and a result of 0
    // would not show that the second close did it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(mStalledCollector.start());
    // The end hit is directed at the stalled server, with a short time-out. This is set up before
    // the analytics manager is first asked for here.
    QVERIFY(
        !velmora::test::useInstallationConfig(
             "[hosts]\nanalyticsEndpoint = " + mStalledCollector.url(QStringLiteral("/collect")).toEncoded() +
             "\n[credentials]\nanalyticsTrackingId = UA-777-1\n[network]\ntransferTimeoutMs = " +
             QByteArray::number(kTransferTimeoutMs))
             .isEmpty());
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->analytics());
    // The collection of log lines is the program's.
    mPrevious = qInstallMessageHandler(&messageHandler);
    setMessageHandlerActive(true);
}

void TestDocumentManagerShutdown::cleanupTestCase()
{
    qInstallMessageHandler(mPrevious);
    setMessageHandlerActive(false);
    DocumentManager::setShutdownStepObserverForTesting({});
}

void TestDocumentManagerShutdown::splashLayout()
{
    ShutdownSplashScreen splash;
    QCOMPARE(splash.progressLabel()->objectName(), QStringLiteral("ShutdownProgressLabel"));
    QVERIFY(splash.progressLabel()->text().isEmpty());
    // With minimum and maximum both 0, a QProgressBar shows a busy animation instead of a
    // percentage.
    QCOMPARE(splash.progressBar()->minimum(), 0);
    QCOMPARE(splash.progressBar()->maximum(), 0);
    QCOMPARE(splash.progressBar()->height(), 4);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    // A larger background lays the bar and the label out by its size.
    QPixmap background(1000, 700);
    background.fill(Qt::white);
    splash.setProperty("customPixmap", background);
    QCOMPARE(splash.size(), QSize(1000, 700));
    // Bar and label keep 40 pixels free on the left and right: 1000 - 40 - 40 = 920. The bar's top
    // lies 100 pixels above the lower edge, at 700 - 100 = 600.
    QCOMPARE(splash.progressBar()->geometry(), QRect(40, 600, 920, 4));
    QCOMPARE(splash.progressLabel()->pos(), QPoint(40, 100));
    QCOMPARE(splash.progressLabel()->width(), 920);
    // Presses do not hide it.
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(&splash, Qt::LeftButton);
    QVERIFY(splash.isVisible());
}

void TestDocumentManagerShutdown::closingRunsTheShutdown()
{
    DocumentManager *manager = DocumentManager::instance();
    // A QPointer becomes null when its object is deleted, which is how the test sees that the
    // selector was released.
    QPointer<ProjectSelector> selector = manager->projectSelector();
    QVERIFY(selector);
    MainWindow window(manager);
    window.setGeometry(130, 70, 1300, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Emptied once the window is shown, so the values found at the end must have been stored by
    // the close.
    UserDefault::setGeometry(QByteArray());
    UserDefault::setState(QByteArray());

    QPixmap cached(8, 8);
    cached.fill(Qt::red);
    // Puts one image into the cache, so that an empty cache afterwards means it was cleared and
    // not merely unused.
    ImageCache::instance().cacheImageAsPixmap(CacheKey(QStringLiteral("shutdown-probe")), cached.toImage());
    QVERIFY(!ImageCache::instance().pixmapKeys().isEmpty());

    SplashTextRecorder splashTexts;
    qApp->installEventFilter(&splashTexts);
    QStringList steps;
    QStringList splashAtStep;
    qint64 resourcesAtMs = -1;
    DocumentManager::setShutdownStepObserverForTesting([&](const QString &step) {
        steps.append(step);
        if (step == QLatin1String("resources"))
            resourcesAtMs = splashTexts.clock.elapsed();
        // The text is read inside the step, because the splash no longer exists when the loop has
        // ended.
        if (ShutdownSplashScreen *splash = manager->shutdownSplashScreen())
            splashAtStep.append(splash->progressLabel()->text());
    });
    QSignalSpy cleanupDone(manager, &DocumentManager::onCleanupDone);
    velmora::test::DialogResponder responder;

    bool hiddenAfterFirstClose = false;
    bool firstCloseAccepted = true;
    bool doneAfterFirstClose = false;
    QObject context;
    // The close is made from inside the loop, since the window closes for good in a later event.
    // The results are only noted here and checked after the loop, as a failing check would leave
    // the lambda and not the test.
    QTimer::singleShot(0, &context, [&] {
        splashTexts.clock.start();
        // The first close is refused, yet the window is hidden and the whole shutdown has run by
        // the time close() returns. The second close is the one that is accepted.
        firstCloseAccepted = window.close();
        hiddenAfterFirstClose = !window.isVisible();
        doneAfterFirstClose = manager->isShutdownDone();
        // After the shutdown, nothing more is taken.
        qInfo() << "a line after the shutdown";
    });
    // Ends the loop with 4242 if the second close never comes.
    QTimer::singleShot(20000, &context, [] { QCoreApplication::exit(kLoopWentOn); });
    // The second close (queued after `onCleanupDone`) accepts and ends the loop.
    QCOMPARE(QCoreApplication::exec(), 0);
    qApp->removeEventFilter(&splashTexts);

    QVERIFY(!firstCloseAccepted);
    QVERIFY(hiddenAfterFirstClose);
    QVERIFY(doneAfterFirstClose);
    QVERIFY(manager->isShutdownDone());
    QVERIFY(!window.isVisible());
    QCOMPARE(cleanupDone.count(), 1);
    QVERIFY(responder.records().isEmpty());
    // The close stored where the window was.
    QVERIFY(!UserDefault::geometry().isEmpty());
    QVERIFY(!UserDefault::state().isEmpty());

    QCOMPARE(splashTexts.texts, (QStringList{QStringLiteral("Cleaning up Networking..."),
                                             QStringLiteral("Cleaning up Resources..."),
                                             QStringLiteral("Cleaning up Images...")}));
    QCOMPARE(steps, (QStringList{QStringLiteral("resources"), QStringLiteral("ribbon"),
                                 QStringLiteral("runners"), QStringLiteral("imageCaches")}));
    // The splash changes its text before the work it names: "resources" still runs under its own
    // text, while the three later steps share the one for images.
    QCOMPARE(splashAtStep,
             (QStringList{QStringLiteral("Cleaning up Resources..."), QStringLiteral("Cleaning up Images..."),
                          QStringLiteral("Cleaning up Images..."), QStringLiteral("Cleaning up Images...")}));
    QVERIFY(ImageCache::instance().pixmapKeys().isEmpty());
    QVERIFY(!manager->shutdownSplashScreen());
    // The deletion may need another turn of the event loop, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(!selector);
    QVERIFY(!manager->projectSelector());

    // The end hit went to the peer that never answers; it held the shutdown for no longer than
    // the transfer time-out.
    QVERIFY(splashTexts.networkingAtMs >= 0);
    QVERIFY(resourcesAtMs >= 0);
    QVERIFY2(resourcesAtMs - splashTexts.networkingAtMs < 1000,
             qPrintable(QStringLiteral("%1 ms").arg(resourcesAtMs - splashTexts.networkingAtMs)));
    // Without a connection no end hit was sent, and the time limit above would have been met for
    // the wrong reason.
    QTRY_VERIFY(mStalledCollector.connectionCount() >= 1);

    const QString log = todaysLog();
    QStringList positions;
    for (const char *line : {"Cleaning up Networking...", "Cleaning up Resources...", "Cleaning up Images...",
                             "Clean up Log Messages..."}) {
        QVERIFY2(log.contains(QLatin1String(line)), line);
        // Padded to ten digits so that sorting as text gives the order of the numbers: 95 and 1200
        // become "0000000095" and "0000001200", while unpadded "1200" would come before "95".
        positions.append(
            QString::number(log.indexOf(QLatin1String(line))).rightJustified(10, QLatin1Char('0')));
    }
    QStringList sorted = positions;
    sorted.sort();
    QCOMPARE(positions, sorted);
    // The line was logged right after close() returned, when collection had already ended.
    QVERIFY(!log.contains(QStringLiteral("a line after the shutdown")));
    QVERIFY(!manager->logActive());
}

// A new window on the manager that has been shut down accepts its first close. The loop then ends
// with 0, no box comes up and `onCleanupDone` is not sent again.
void TestDocumentManagerShutdown::closeAfterTheShutdownAsksNothing()
{
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(manager->isShutdownDone());
    MainWindow window(manager);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy cleanupDone(manager, &DocumentManager::onCleanupDone);
    velmora::test::DialogResponder responder;
    bool accepted = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { accepted = window.close(); });
    QTimer::singleShot(5000, &context, [] { QCoreApplication::exit(kLoopWentOn); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(accepted);
    QVERIFY(!window.isVisible());
    QCOMPARE(cleanupDone.count(), 0);
    QVERIFY(responder.records().isEmpty());
}

VELMORA_TEST_MAIN(TestDocumentManagerShutdown)
#include "tst_documentmanagershutdown.moc"
