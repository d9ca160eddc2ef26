// The main window's overlays: panels shown through `showOverlay` with their options, their
// slides, closing and replacement, clicks beside a panel, the system-settings panel and the
// photo viewer; panels that are null or delete themselves while they slide.
#include "TestMain.h"

#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/ImageDetailContentWidget.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/SvgImageButton.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"
#include "util/AnimationTiming.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

namespace {

// The size expected of the frame around a panel that does not fill the layer.
constexpr QSize kPanelSize(300, 200);

QWidget *newPanel()
{
    auto *panel = new QWidget();
    panel->setFixedSize(kPanelSize);
    return panel;
}

// The panel's slide and the posted callbacks after it.
bool waitForSlides(MainWindow &window)
{
    // Waits up to five seconds until neither the panel layer nor the photo viewer is sliding; both
    // are asked because each has its own animation. The result is false on a timeout, so the
    // callers wrap it in QVERIFY.
    const bool settled = QTest::qWaitFor(
        [&window] {
            return !window.overlayLayer()->isAnimating() && !window.imageDetailOverlay()->isAnimating();
        },
        5000);
    // The first pass delivers what was posted when the slide ended, the second what those
    // callbacks posted in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return settled;
}

// Sends a release without a press, straight to the given widget. The layer gets it even if a panel
// lies at that point, and has to judge by the position.
void releaseOn(QWidget *widget, const QPoint &position)
{
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, position);
}

} // namespace

class TestMainWindowOverlays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showOverlay_data();
    void showOverlay();
    void closing_data();
    void closing();
    void releaseBesideThePanel_data();
    void releaseBesideThePanel();
    void fillIsRenewedOnResize();
    void windowShowsThroughTheLayer_data();
    void windowShowsThroughTheLayer();
    void secondPanelReplacesTheFirst();
    void nullOrVanishingContent_data();
    void nullOrVanishingContent();
    void systemPreferences();
    void systemPreferencesWhileTheViewerIsUp();
    void toggleImageDetail();

private:
    std::unique_ptr<MainWindow> mWindow;
};

void TestMainWindowOverlays::initTestCase()
{
    // Slides take a twentieth of their time, so 400 ms would become 20 ms. The factor holds for
    // the whole process, and a test that changes it must put it back.
    setAnimationTimeFactorForTesting(0.05);
    DocumentManager::instance();
}

// Each row gets a fresh window, so no panel, slide or snapshot is carried over. It has to be
// exposed before the test starts, since the tests check visibility and grab the window's picture.
void TestMainWindowOverlays::init()
{
    mWindow = std::make_unique<MainWindow>(DocumentManager::instance());
    mWindow->setGeometry(100, 50, 1400, 900);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
}

void TestMainWindowOverlays::cleanup()
{
    // Runs after a failed row too, so a panel left open by it goes away with its window.
    mWindow.reset();
}

void TestMainWindowOverlays::showOverlay_data()
{
    QTest::addColumn<bool>("showCloseButton");
    QTest::addColumn<bool>("closeOnClickOutside");
    QTest::addColumn<bool>("fillOverlay");
    // The first row has the default options; the next three change one option each, and the last
    // turns both ways of closing off while filling.
    QTest::newRow("defaults") << true << true << false;
    QTest::newRow("no close button") << false << true << false;
    QTest::newRow("no click outside") << true << false << false;
    QTest::newRow("filling") << true << true << true;
    QTest::newRow("all off, filling") << false << false << true;
}

void TestMainWindowOverlays::showOverlay()
{
    QFETCH(bool, showCloseButton);
    QFETCH(bool, closeOnClickOutside);
    QFETCH(bool, fillOverlay);

    int fullyShown = 0;
    int closed = 0;
    OverlayOptions options;
    options.showCloseButton = showCloseButton;
    options.closeOnClickOutside = closeOnClickOutside;
    options.fillOverlay = fillOverlay;
    // The two counters tell the ends of a panel's life apart: after the slide in, one must stand
    // at 1 and the other still at 0.
    options.onFullyShown = [&fullyShown] { ++fullyShown; };
    options.onClosed = [&closed] { ++closed; };
    StartScreenOverlayContentWidget *wrapper =
        mWindow->showOverlay(newPanel(), QStringLiteral("panel-id"), options);
    QVERIFY(wrapper);
    QCOMPARE(wrapper->showCloseButton(), showCloseButton);
    QCOMPARE(wrapper->closeOnOutsideClick(), closeOnClickOutside);
    QCOMPARE(wrapper->fillsOverlay(), fillOverlay);
    StartScreenOverlayWidget *layer = mWindow->overlayLayer();
    // As a child of the layer the panel has its position in the layer's coordinates, which the
    // comparisons below use.
    QCOMPARE(wrapper->parentWidget(), layer);
    QVERIFY(layer->isVisible());
    QVERIFY(mWindow->blurEffect()->isVisible());
    // The panel is up at once; its blurred background follows from a worker.
    QVERIFY(mWindow->blurEffect()->isBlurPending());
    QCOMPARE(mWindow->activeOverlayContent(), wrapper);
    QCOMPARE(mWindow->activeOverlayContent()->overlayId(), QStringLiteral("panel-id"));

    // Parked with its bottom edge on the layer's last row, then slid to the centre.
    const QSize expectedSize = fillOverlay ? layer->size() - QSize(100, 100) : kPanelSize;
    // A filling panel ignores its content's own size and leaves 50 pixels free on each side: in a
    // layer of 1400 x 900 it measures 1300 x 800.
    QCOMPARE(wrapper->size(), expectedSize);
    // In a layer 900 high, a panel of 200 starts at y = 900 - 1 - 200 = 699. This has to be read
    // before the event loop runs again, because the slide then moves it.
    QCOMPARE(wrapper->currentPos().y(), layer->height() - 1 - expectedSize.height());
    // Neither the callback nor the close button may come before the slide has ended.
    QCOMPARE(fullyShown, 0);
    QVERIFY(!layer->closeButton()->isVisible());
    QVERIFY(waitForSlides(*mWindow));
    QCOMPARE(fullyShown, 1);
    QCOMPARE(closed, 0);
    // The blur is made apart from the slide and may finish later, so it needs a wait of its own.
    QTRY_VERIFY(!mWindow->blurEffect()->isBlurPending());
    // The snapshot covers the widget that holds the project pages, not just the area behind the
    // panel.
    QCOMPARE(mWindow->blurEffect()->blurredPixmap().size(),
             mWindow->projectWidgetStack()->parentWidget()->size());
    // For 300 x 200 in a layer of 1400 x 900 this is (550, 350); a filling panel comes to (50, 50)
    // whatever the layer's size.
    const QPoint centred((layer->width() - expectedSize.width()) / 2,
                         (layer->height() - expectedSize.height()) / 2);
    QCOMPARE(wrapper->pos(), centred);
    if (fillOverlay)
        QCOMPARE(wrapper->geometry().topLeft(), QPoint(50, 50));
    QCOMPARE(layer->closeButton()->isVisible(), showCloseButton);
    if (showCloseButton) {
        // On the panel's top-right corner, inside it.
        QCOMPARE(layer->closeButton()->geometry().topRight(), wrapper->geometry().topRight());
    }
}

void TestMainWindowOverlays::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("onClosedCalls");
    // The first two ways count as closing the panel itself and report to onClosed. The last two
    // close it through the layer and leave the callback out.
    QTest::newRow("close button") << QStringLiteral("button") << 1;
    QTest::newRow("performClose") << QStringLiteral("performClose") << 1;
    QTest::newRow("closeParentOverlay") << QStringLiteral("closeParentOverlay") << 0;
    QTest::newRow("onCloseOverlay") << QStringLiteral("onCloseOverlay") << 0;
}

void TestMainWindowOverlays::closing()
{
    QFETCH(QString, how);
    QFETCH(int, onClosedCalls);

    int closed = 0;
    // Stays -1 if the callback never runs, which keeps "not called" apart from "called before any
    // signal".
    int closeOverlaysAtOnClosed = -1;
    StartScreenOverlayWidget *layer = mWindow->overlayLayer();
    QSignalSpy closeOverlay(layer, &StartScreenOverlayWidget::closeOverlay);
    OverlayOptions options;
    // Notes how many closeOverlay signals had been sent when the callback ran, which fixes the
    // order of the two.
    options.onClosed = [&] {
        ++closed;
        closeOverlaysAtOnClosed = int(closeOverlay.count());
    };
    StartScreenOverlayContentWidget *wrapper =
        mWindow->showOverlay(newPanel(), QStringLiteral("closing"), options);
    QVERIFY(waitForSlides(*mWindow));

    if (how == QLatin1String("button"))
        QTest::mouseClick(layer->closeButton(), Qt::LeftButton);
    else if (how == QLatin1String("performClose"))
        wrapper->performClose();
    else if (how == QLatin1String("closeParentOverlay"))
        StartScreenOverlayWidget::closeParentOverlay(wrapper);
    else
        wrapper->onCloseOverlay();
    // Closing: no longer the active panel, the close button gone.
    QVERIFY(!mWindow->activeOverlayContent());
    // Read before the slide out has run: these changes must come with the call itself, not at the
    // end of the slide.
    QVERIFY(!layer->closeButton()->isVisible());
    QCOMPARE(closed, onClosedCalls);
    // Zero signals means that onClosed runs when closing begins, while the layer's signal is still
    // to come.
    if (onClosedCalls)
        QCOMPARE(closeOverlaysAtOnClosed, 0);

    QVERIFY(waitForSlides(*mWindow));
    // Every way of closing must end in exactly one signal.
    QCOMPARE(closeOverlay.count(), 1);
    QVERIFY(wrapper->isClosed());
    // Compared again after the slide, since its end must not call onClosed a second time.
    QCOMPARE(closed, onClosedCalls);
    // The layers hide together.
    QVERIFY(!layer->isVisible());
    QVERIFY(!mWindow->blurEffect()->isVisible());
    QVERIFY(mWindow->blurEffect()->blurredPixmap().isNull());
    QVERIFY(!mWindow->imageDetailOverlay()->isVisible());
}

void TestMainWindowOverlays::releaseBesideThePanel_data()
{
    QTest::addColumn<bool>("closeOnClickOutside");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("closes");
    QTest::newRow("beside, armed") << true << true << false << true;
    // A panel ignores releases beside it for a short time after it is created.
    QTest::newRow("beside, within 500 ms") << true << false << false << false;
    QTest::newRow("on the panel") << true << true << true << false;
    QTest::newRow("beside, not allowed") << false << true << false << false;
}

void TestMainWindowOverlays::releaseBesideThePanel()
{
    QFETCH(bool, closeOnClickOutside);
    QFETCH(bool, armed);
    QFETCH(bool, inside);
    QFETCH(bool, closes);

    int closed = 0;
    OverlayOptions options;
    options.closeOnClickOutside = closeOnClickOutside;
    options.onClosed = [&closed] { ++closed; };
    // Started before the panel exists, so it never reads less than the panel's age. A reading
    // under the limit therefore proves that the panel is still too young to be armed.
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    StartScreenOverlayContentWidget *wrapper =
        mWindow->showOverlay(newPanel(), QStringLiteral("release"), options);
    QVERIFY(waitForSlides(*mWindow));
    if (armed) {
        QTRY_VERIFY(wrapper->isOutsideClickArmed());
        QVERIFY(sinceCreation.elapsed() >= StartScreenOverlayContentWidget::kOutsideClickArmingMs);
    } else {
        // The slides must be over at least 100 ms before the arming time. On a machine too slow
        // for that the row fails here, rather than later with a misleading result.
        QVERIFY(sinceCreation.elapsed() < StartScreenOverlayContentWidget::kOutsideClickArmingMs - 100);
        QVERIFY(!wrapper->isOutsideClickArmed());
    }
    StartScreenOverlayWidget *layer = mWindow->overlayLayer();
    // The panel is centred, so the layer's corner at (5, 5) is well outside its 300 x 200.
    const QPoint position = inside ? wrapper->geometry().center() : QPoint(5, 5);
    releaseOn(layer, position);
    // A release that closes clears the active panel at once; the layer itself is hidden only after
    // the slide, which is checked next.
    QCOMPARE(mWindow->activeOverlayContent() == nullptr, closes);
    QVERIFY(waitForSlides(*mWindow));
    QCOMPARE(layer->isVisible(), !closes);
    // A release beside the panel never counts as its own close.
    QCOMPARE(closed, 0);
}

void TestMainWindowOverlays::fillIsRenewedOnResize()
{
    OverlayOptions options;
    options.fillOverlay = true;
    StartScreenOverlayContentWidget *wrapper =
        mWindow->showOverlay(newPanel(), QStringLiteral("fill"), options);
    QVERIFY(waitForSlides(*mWindow));
    OrvaneBlurEffect *blur = mWindow->blurEffect();
    // The first snapshot must have arrived before its key is noted, or its late arrival would look
    // like a renewal.
    QTRY_VERIFY(!blur->isBlurPending());
    // A pixmap's cache key changes with its content, so an equal key later means that the old
    // snapshot is still in use.
    const qint64 snapshot = blur->blurredPixmap().cacheKey();
    // The settling time at its real length, so that the steps come quicker.
    setAnimationTimeFactorForTesting(1.0);
    // QCOMPARE and QVERIFY leave the function when they fail. The guard restores the short times
    // even then; otherwise the following tests would run at full length.
    const auto restoreFactor = qScopeGuard([] { setAnimationTimeFactorForTesting(0.05); });
    // Both sizes lie above the window's minimum, so neither is adjusted. The second comes while
    // the first is still settling.
    mWindow->resize(1350, 800);
    QCoreApplication::processEvents();
    mWindow->resize(1300, 760);
    QCoreApplication::processEvents();
    StartScreenOverlayWidget *layer = mWindow->overlayLayer();
    // The blurred background is drawn scaled until the size has settled, then taken anew.
    QCOMPARE(blur->blurredPixmap().cacheKey(), snapshot);
    // The old picture is still shown while a new one is due: the resizing has been noticed but not
    // yet acted on.
    QVERIFY(blur->isBlurPending());
    // The panel follows the layer's new size with the same free edge: a layer of 1300 x 760 gives
    // 1200 x 660.
    QTRY_COMPARE(wrapper->size(), layer->size() - QSize(100, 100));
    QCOMPARE(wrapper->pos(), QPoint(50, 50));
    QCOMPARE(layer->closeButton()->geometry().topRight(), wrapper->geometry().topRight());
    QTRY_VERIFY(!blur->isBlurPending());
    QCOMPARE(blur->blurredPixmap().size(), mWindow->projectWidgetStack()->parentWidget()->size());
}

void TestMainWindowOverlays::windowShowsThroughTheLayer_data()
{
    QTest::addColumn<QColor>("page");
    // White shows the darkening at its strongest; the three different channels of orange would
    // also reveal a shift in colour.
    QTest::newRow("white page") << QColor(Qt::white);
    QTest::newRow("orange page") << QColor(0xFF, 0x80, 0x20);
}

void TestMainWindowOverlays::windowShowsThroughTheLayer()
{
    QFETCH(QColor, page);
    // A page of one colour in the project stack: its blurred snapshot is that colour away from
    // the edges; the snapshot's own shade (black at alpha 90) and the layer's black veil (alpha
    // 0xC0) lie over it.
    auto *shown = new QWidget;
    // A plain child widget does not paint its palette's window colour unless this is set, and the
    // page would then not show the chosen colour.
    shown->setAutoFillBackground(true);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::Window, page);
    shown->setPalette(palette);
    mWindow->projectWidgetStack()->addWidget(shown);
    mWindow->projectWidgetStack()->setCurrentWidget(shown);
    mWindow->projectWidgetStack()->show();
    // Lets the page get its size and be shown before the overlay takes its snapshot of it.
    QCoreApplication::processEvents();

    mWindow->showOverlay(newPanel(), QStringLiteral("veil"));
    QVERIFY(waitForSlides(*mWindow));
    QTRY_VERIFY(!mWindow->blurEffect()->isBlurPending());
    StartScreenOverlayWidget *layer = mWindow->overlayLayer();
    const QImage shot = mWindow->grab().toImage();
    // Beside the centred panel, well inside the window.
    const QPoint beside = layer->mapTo(mWindow.get(), QPoint(layer->width() / 5, layer->height() / 2));
    // The grabbed image is in device pixels while the point is in widget coordinates, so it is
    // scaled by the image's ratio.
    const QColor seen = shot.pixelColor(beside * shot.devicePixelRatio());
    // Black at alpha a leaves (255 - a) / 255 of a channel, and the two shades are applied in
    // turn. White: 255 becomes 165, then 165 * 63 / 255 = 40. The green of orange: 128 becomes 82,
    // then 20.
    const auto veiled = [](int channel) { return channel * (255 - 90) / 255 * (255 - 0xC0) / 255; };
    // The allowance of 4 per channel takes up the rounding in blurring and blending.
    QVERIFY2(qAbs(seen.red() - veiled(page.red())) <= 4 && qAbs(seen.green() - veiled(page.green())) <= 4 &&
                 qAbs(seen.blue() - veiled(page.blue())) <= 4,
             qPrintable(seen.name()));
}

void TestMainWindowOverlays::secondPanelReplacesTheFirst()
{
    int firstClosed = 0;
    OverlayOptions first;
    first.onClosed = [&firstClosed] { ++firstClosed; };
    // Replacing a panel deletes its frame; the QPointer makes that visible without touching freed
    // memory.
    QPointer<StartScreenOverlayContentWidget> one =
        mWindow->showOverlay(newPanel(), QStringLiteral("one"), first);
    QVERIFY(waitForSlides(*mWindow));
    // The first panel is still open here; nothing closes it beforehand.
    StartScreenOverlayContentWidget *two = mWindow->showOverlay(newPanel(), QStringLiteral("two"));
    QCOMPARE(mWindow->activeOverlayContent(), two);
    QTRY_VERIFY(!one);
    // Being replaced does not count as closing, so the first panel's callback stays silent.
    QCOMPARE(firstClosed, 0);
    QVERIFY(waitForSlides(*mWindow));
    QCOMPARE(mWindow->activeOverlayContent()->overlayId(), QStringLiteral("two"));
}

void TestMainWindowOverlays::nullOrVanishingContent_data()
{
    QTest::addColumn<bool>("nullContent");
    QTest::newRow("null content") << true;
    QTest::newRow("content deleted while sliding") << false;
}

void TestMainWindowOverlays::nullOrVanishingContent()
{
    QFETCH(bool, nullContent);
    QWidget *content = nullContent ? nullptr : newPanel();
    // A frame is returned even for null content, so a caller can always use the result.
    StartScreenOverlayContentWidget *wrapper = mWindow->showOverlay(content, QStringLiteral("odd"));
    QVERIFY(wrapper);
    // The zero timer fires once the event loop runs inside the wait below, that is, while the
    // panel is sliding. With the content as context, the timer is dropped if the content dies
    // earlier.
    if (content)
        QTimer::singleShot(0, content, &QObject::deleteLater);
    QVERIFY(waitForSlides(*mWindow));
    // An invalid size stands for "no content", and both rows must end there, whether the content
    // never existed or has vanished.
    QCOMPARE(wrapper->innerSize(), QSize(-1, -1));
    // Clicks beside it are judged against the frame itself.
    QTRY_VERIFY(wrapper->isOutsideClickArmed());
    releaseOn(mWindow->overlayLayer(), QPoint(2, 2));
    QVERIFY(waitForSlides(*mWindow));
    QVERIFY(!mWindow->overlayLayer()->isVisible());

    mWindow->showOverlay(nullContent ? nullptr : newPanel(), QStringLiteral("again"));
    // Called while the second panel has only begun its slide. The layers must be hidden on return,
    // without a slide out.
    mWindow->hideOverlays();
    QVERIFY(!mWindow->overlayLayer()->isVisible());
    QVERIFY(!mWindow->blurEffect()->isVisible());
    QVERIFY(!mWindow->imageDetailOverlay()->isVisible());
    // The interrupted slide must not go on being reported as running, or this wait would time out.
    QVERIFY(waitForSlides(*mWindow));
}

void TestMainWindowOverlays::systemPreferences()
{
    mWindow->showSystemPreferences();
    StartScreenOverlayContentWidget *wrapper = mWindow->activeOverlayContent();
    QVERIFY(wrapper);
    QCOMPARE(wrapper->overlayId(), QStringLiteral("system-preferences"));
    QVERIFY(wrapper->showCloseButton());
    QVERIFY(wrapper->closeOnOutsideClick());
    QVERIFY(!wrapper->fillsOverlay());
    // content() gives the widget that was put in, not the frame around it, so the cast reaches the
    // panel directly.
    auto *panel = qobject_cast<SystemPreferencesOverlayWidget *>(wrapper->content());
    QVERIFY(panel);
    QCOMPARE(panel->objectName(), QStringLiteral("SystemPreferencesOverlayWidget"));
    QCOMPARE(panel->headline()->text(), QStringLiteral("You have to go to settings"));
    QCOMPARE(panel->headline()->objectName(), QStringLiteral("SystemPreferencesOverlayWidgetHeadline"));
    QVERIFY(panel->headline()->wordWrap());
    QCOMPARE(panel->showSettingsButton()->text(), QStringLiteral("Show Settings"));
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("SystemPreferencesOverlayWidgetGif")));
    // A movie is valid only if its data was found and its format can be read, so this also covers
    // the bundled animation.
    QVERIFY(panel->movie()->isValid());
    QCOMPARE(panel->movie()->state(), QMovie::Running);
    // "Show Settings" has nothing to open here and keeps the panel.
    QTest::mouseClick(panel->showSettingsButton(), Qt::LeftButton);
    QVERIFY(waitForSlides(*mWindow));
    QCOMPARE(mWindow->activeOverlayContent(), wrapper);
}

void TestMainWindowOverlays::systemPreferencesWhileTheViewerIsUp()
{
    // Opens the viewer with no picture at all: null arguments and an empty link must be accepted.
    mWindow->toggleImageDetail(nullptr, nullptr, LinkInformation());
    QVERIFY(waitForSlides(*mWindow));
    ImageDetailOverlayWidget *viewer = mWindow->imageDetailOverlay();
    QVERIFY(viewer->isVisible());
    QSignalSpy viewerClosed(viewer, &ImageDetailOverlayWidget::closeOverlay);

    mWindow->showSystemPreferences();
    // While the viewer is up, the call closes the viewer instead of opening the settings panel, so
    // there is no active panel and its layer stays hidden.
    QVERIFY(!mWindow->activeOverlayContent());
    QVERIFY(!mWindow->overlayLayer()->isVisible());
    QVERIFY(waitForSlides(*mWindow));
    QCOMPARE(viewerClosed.count(), 1);
    QVERIFY(!viewer->isVisible());
    QVERIFY(!mWindow->blurEffect()->isVisible());
    // Asked again after the viewer has gone, since the panel must not be opened late either.
    QVERIFY(!mWindow->activeOverlayContent());
}

void TestMainWindowOverlays::toggleImageDetail()
{
    ImageDetailOverlayWidget *viewer = mWindow->imageDetailOverlay();
    // Only the address is compared; the test does not depend on a picture at that path.
    const QUrl url(QStringLiteral("file:///photos/one.jpg"));
    LinkInformation link;
    link.url = url;
    mWindow->toggleImageDetail(nullptr, nullptr, link);
    QVERIFY(viewer->isVisible());
    QVERIFY(mWindow->blurEffect()->isVisible());
    QCOMPARE(viewer->url(), url);
    // The content slides up from the bottom edge while it fades in.
    ImageDetailContentWidget *content = viewer->content();
    QCOMPARE(content->size(), viewer->fittedContentSize());
    // The same starting place as for a panel: the bottom edge on the viewer's last row. It is read
    // before the slide moves the content.
    QCOMPARE(content->currentPos().y(), viewer->height() - 1 - content->height());
    QVERIFY(waitForSlides(*mWindow));
    QCOMPARE(content->pos(), viewer->centredContentPos());
    QVERIFY(viewer->isVisible());

    // The same call with the same link closes the viewer when it is already open, and the blur
    // goes with it once the slide has ended.
    mWindow->toggleImageDetail(nullptr, nullptr, link);
    QVERIFY(waitForSlides(*mWindow));
    QVERIFY(!viewer->isVisible());
    QVERIFY(!mWindow->blurEffect()->isVisible());
}

VELMORA_TEST_MAIN(TestMainWindowOverlays)
#include "tst_mainwindowoverlays.moc"
