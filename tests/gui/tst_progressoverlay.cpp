// The progress overlay: its states and timer, the mouse it keeps from the widgets below, the
// turning angle, the font, the panel's size for each content and its painting.
#include "TestMain.h"

#include "ReferenceImage.h"

#include "gui/ProgressOverlayWidget.h"
#include "gui/ProgressPicture.h"
#include "util/BuiltInFonts.h"

#include <QFontInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QColor kPanel(0x33, 0x33, 0x33);
// Has to wrap into exactly two lines in the 360 px text column; panelHeights() checks its width
// and fails if the text or the font no longer fits that.
const QString kTwoLineDetail =
    QStringLiteral("The photos of your project are being prepared for printing, page by page.");

// Fires the overlay's timer by hand, whether or not it is running, so that angles depend on a
// count and not on elapsed time. The overlay's slot runs before this returns. A failed check here
// marks the test as failed but leaves only this helper, not the calling test.
void tick(ProgressOverlayWidget *overlay, int times = 1)
{
    // Relies on the timer being a QTimer child of the overlay.
    auto *timer = overlay->findChild<QTimer *>();
    QVERIFY(timer);
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

// The white base makes the half-transparent dimming computable. DrawChildren alone keeps the
// window background from being painted over it.
QImage renderedOnWhite(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Measured with the panel's own font, so the expected heights follow the font and not a fixed
// pixel count.
double lineHeight()
{
    return QFontMetricsF(ProgressOverlayWidget::panelFont()).height();
}

} // namespace

class TestProgressOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startsHidden();
    void showProgressShowsAndRaises();
    void blocksTheMouseBelow();
    void showMessageAndHide();
    void angleWrapsRound();
    void fontAt96Dpi();
    void panelHeights_data();
    void panelHeights();
    void longTextsStayInThePanel();
    void smallOverlayPaints();
    void painting_data();
    void painting();
};

void TestProgressOverlay::initTestCase()
{
    initializeFonts();
}

void TestProgressOverlay::cleanup()
{
    // Runs after each data row too, so the missing picture of one painting() row doesn't carry
    // over into the next test.
    setProgressPicturePathForTesting(QString());
}

void TestProgressOverlay::startsHidden()
{
    QWidget window;
    // Made before the window is shown. Showing a window also shows its children unless they were
    // hidden explicitly, so the overlay must have hidden itself.
    auto *overlay = new ProgressOverlayWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!overlay->isVisible());
    // The overlay can only keep clicks from the widgets below if it receives the mouse events
    // itself.
    QVERIFY(!overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(overlay->title().isEmpty());
    QVERIFY(overlay->detail().isEmpty());
    QVERIFY(overlay->showsIndicator());
    QCOMPARE(overlay->angle(), 0.0);
    QVERIFY(!overlay->animationTimer().isActive());
}

void TestProgressOverlay::showProgressShowsAndRaises()
{
    QWidget window;
    window.resize(500, 300);
    auto *overlay = new ProgressOverlayWidget(&window);
    overlay->setGeometry(window.rect());
    // A sibling made later lies above the overlay until the overlay is raised.
    auto *later = new QPushButton(QStringLiteral("Later"), &window);
    later->setGeometry(0, 0, 500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Ticks sent before the first showProgress(): the angle of 0.0 checked below has to hold even
    // if these have turned it.
    tick(overlay, 5);

    overlay->showProgress(QStringLiteral("Optimising project"), QString());
    QVERIFY(overlay->isVisible());
    // childAt() returns the topmost visible child at that point. The later button covers the whole
    // window, so the overlay is found only if it was raised.
    QCOMPARE(window.childAt(250, 150), overlay);
    QCOMPARE(overlay->title(), QStringLiteral("Optimising project"));
    QVERIFY(overlay->detail().isEmpty());
    QVERIFY(overlay->showsIndicator());
    QCOMPARE(overlay->angle(), 0.0);
    QVERIFY(overlay->animationTimer().isActive());
    QCOMPARE(overlay->animationTimer().interval(), 25);

    // Replaces the title while the progress goes on; the timer must not stop.
    overlay->setText(QStringLiteral("Almost done"));
    QCOMPARE(overlay->title(), QStringLiteral("Almost done"));
    QVERIFY(overlay->animationTimer().isActive());
}

void TestProgressOverlay::blocksTheMouseBelow()
{
    QWidget window;
    window.resize(500, 300);
    auto *button = new QPushButton(QStringLiteral("Below"), &window);
    button->setGeometry(20, 20, 200, 60);
    auto *overlay = new ProgressOverlayWidget(&window);
    overlay->setGeometry(window.rect());
    QSignalSpy clicked(button, &QPushButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    overlay->showProgress(QStringLiteral("Optimising project"), QString());
    // Sent to the window and not to the button, so that Qt itself picks the widget under the
    // mouse. A click sent straight to the button would bypass the overlay. The point (60, 40) lies
    // inside the button, which spans x 20 to 219 and y 20 to 79.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    QCOMPARE(clicked.count(), 0);
    // A plain message has no running animation but must block the mouse just the same.
    overlay->showMessage(QStringLiteral("Done"));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    QCOMPARE(clicked.count(), 0);

    overlay->hideOverlay();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    // The same click now arrives, which shows that the zero counts above came from the overlay and
    // not from a point that missed the button.
    QCOMPARE(clicked.count(), 1);
}

void TestProgressOverlay::showMessageAndHide()
{
    QWidget window;
    window.resize(500, 300);
    auto *overlay = new ProgressOverlayWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Started with a detail and a running timer, so that showMessage() has both to clear.
    overlay->showProgress(QStringLiteral("Optimising project"), kTwoLineDetail);
    QCOMPARE(overlay->detail(), kTwoLineDetail);
    overlay->showMessage(QStringLiteral("The project was optimised."));
    QVERIFY(overlay->isVisible());
    QVERIFY(!overlay->animationTimer().isActive());
    QVERIFY(!overlay->showsIndicator());
    QVERIFY(overlay->detail().isEmpty());
    QCOMPARE(overlay->title(), QStringLiteral("The project was optimised."));

    // Starts the timer again, so that hideOverlay() is checked while there is something to stop.
    overlay->showProgress(QStringLiteral("Again"), QString());
    overlay->hideOverlay();
    QVERIFY(!overlay->isVisible());
    QVERIFY(!overlay->animationTimer().isActive());
}

void TestProgressOverlay::angleWrapsRound()
{
    ProgressOverlayWidget overlay;
    overlay.showProgress(QStringLiteral("Optimising project"), QString());
    // The test never returns to the event loop, so the overlay's real timer can't add ticks of its
    // own and the angles are exact.
    tick(&overlay);
    QCOMPARE(overlay.angle(), 12.0);
    // One tick and 28 more make 29 * 12 = 348.
    tick(&overlay, 28);
    QCOMPARE(overlay.angle(), 348.0);
    // The thirtieth tick reaches 360, which is reported as 0.
    tick(&overlay);
    QCOMPARE(overlay.angle(), 0.0);
    // One full turn of 30 ticks and one more: 31 * 12 = 372, which wraps to 12.
    tick(&overlay, 31);
    QCOMPARE(overlay.angle(), 12.0);
    overlay.hideOverlay();
}

void TestProgressOverlay::fontAt96Dpi()
{
    const QFont font = ProgressOverlayWidget::panelFont();
    QCOMPARE(font.family(), QStringLiteral("Verdana"));
    QCOMPARE(font.pointSize(), 10);
    // The family resolves to the built-in stand-in of Verdana, not to a fallback of the system.
    QCOMPARE(QFontInfo(font).family().toLower(), QFont::substitute(QStringLiteral("Verdana")).toLower());
    // substitute() returns the name it was given when no substitution is registered. The
    // comparison above would then pass with a plain Verdana as well, so this check makes it
    // meaningful.
    QVERIFY(QFont::substitute(QStringLiteral("Verdana")) != QStringLiteral("Verdana"));
}

void TestProgressOverlay::panelHeights_data()
{
    QTest::addColumn<QString>("kind");
    // The panel's height beyond the title line and the detail lines. A detail adds 10 px on top of
    // its own text height; a message needs 46 px less than progress.
    QTest::addColumn<double>("extra");
    QTest::newRow("progress without detail") << "progress" << 86.0;
    QTest::newRow("progress with two-line detail") << "detail" << 86.0 + 10.0;
    QTest::newRow("message only") << "message" << 40.0;
}

void TestProgressOverlay::panelHeights()
{
    QFETCH(QString, kind);
    QFETCH(double, extra);
    ProgressOverlayWidget overlay;
    overlay.resize(600, 400);
    double detail = 0.0;
    if (kind == QLatin1String("progress")) {
        overlay.showProgress(QStringLiteral("Optimising project"), QString());
    } else if (kind == QLatin1String("detail")) {
        overlay.showProgress(QStringLiteral("Optimising project"), kTwoLineDetail);
        // Two lines at the width of 360 px.
        const QFontMetricsF metrics(ProgressOverlayWidget::panelFont());
        QVERIFY(metrics.horizontalAdvance(kTwoLineDetail) > 360.0);
        // Two lines of 360 px hold up to 720 px. Staying below 640 leaves room for the part of the
        // first line lost by breaking between words.
        QVERIFY(metrics.horizontalAdvance(kTwoLineDetail) < 640.0);
        // Rounded up to whole pixels as one block of two lines, not line by line.
        detail = std::ceil(2 * metrics.height());
    } else {
        overlay.showMessage(QStringLiteral("The project was optimised."));
    }
    const QRectF panel = overlay.panelRect();
    QCOMPARE(panel.width(), 400.0);
    // Allows for about one pixel of rounding in the panel's height.
    QVERIFY2(qAbs(panel.height() - (lineHeight() + extra + detail)) < 1.01,
             qPrintable(QString::number(panel.height())));
    QCOMPARE(panel.center(), QRectF(overlay.rect()).center());
    overlay.hideOverlay();
}

void TestProgressOverlay::longTextsStayInThePanel()
{
    ProgressOverlayWidget overlay;
    overlay.resize(600, 2000);
    // One word without a place to break, so it fits the column only if lines may also break inside
    // a word. The second text breaks at its spaces.
    const QString unbroken(10000, QLatin1Char('x'));
    QString words;
    while (words.size() < 10000)
        words += QStringLiteral("photo book ");
    for (const QString &detail : {unbroken, words}) {
        overlay.showProgress(QString(10000, QLatin1Char('T')), detail);
        const QRectF panel = overlay.panelRect();
        QCOMPARE(panel.center(), QRectF(overlay.rect()).center());
        // Wrapped into many lines.
        QVERIFY(panel.height() > lineHeight() * 20);

        const QImage image = renderedOnWhite(&overlay);
        // Beside the text column the panel is bare: nothing was drawn beyond 360 px.
        const int top = qMax(0, int(panel.top() + 66 + lineHeight() + 12));
        const int bottom = qMin(int(panel.bottom() - 12), image.height() - 1);
        // Steps of 3 px are smaller than a line of text, so a line running too wide can't slip
        // between the sampled rows.
        for (int y = top; y < bottom; y += 3) {
            // The panel is 400 px wide and the text column 360, which leaves 20 px on each side.
            // The samples at 8 and 16 px from the edges lie within these margins.
            for (int x : {int(panel.left()) + 8, int(panel.left()) + 16, int(panel.right()) - 16,
                          int(panel.right()) - 8})
                QCOMPARE(image.pixelColor(x, y), kPanel);
        }
    }
    overlay.hideOverlay();
}

void TestProgressOverlay::smallOverlayPaints()
{
    ProgressOverlayWidget overlay;
    overlay.resize(120, 50);
    overlay.showProgress(QStringLiteral("Optimising project"), kTwoLineDetail);
    const QRectF panel = overlay.panelRect();
    // The panel keeps its width in an overlay of 120 px. Centred at x = 60, it reaches from -140
    // to 260, beyond both edges.
    QCOMPARE(panel.width(), 400.0);
    QVERIFY(panel.height() > 0.0);
    QCOMPARE(panel.center(), QRectF(overlay.rect()).center());
    const QImage image = renderedOnWhite(&overlay);
    QCOMPARE(image.size(), QSize(120, 50));
    // The panel covers the whole small overlay.
    QCOMPARE(image.pixelColor(2, 2), kPanel);
    overlay.resize(0, 0);
    // Painting an overlay without any area must not fail; the grabbed picture is simply empty.
    QVERIFY(overlay.grab().isNull() || overlay.grab().size().isEmpty());
    overlay.hideOverlay();
}

void TestProgressOverlay::painting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("reference");
    QTest::newRow("two-line detail") << "detail" << true << "gui/reference/progress_overlay_detail";
    QTest::newRow("no detail") << "progress" << true << "gui/reference/progress_overlay_title";
    QTest::newRow("message only") << "message" << true << "gui/reference/progress_overlay_message";
    QTest::newRow("no indicator picture") << "detail" << false << "gui/reference/progress_overlay_nopicture";
}

void TestProgressOverlay::painting()
{
    QFETCH(QString, kind);
    QFETCH(bool, picture);
    QFETCH(QString, reference);
    // Set before the overlay is made, so the missing file applies from its first use of the
    // picture.
    if (!picture)
        setProgressPicturePathForTesting(QStringLiteral("/nonexistent/progress_indicator.svg"));
    ProgressOverlayWidget overlay;
    overlay.resize(440, 200);
    if (kind == QLatin1String("message"))
        overlay.showMessage(QStringLiteral("The project was optimised."));
    else
        overlay.showProgress(QStringLiteral("Optimising project"),
                             kind == QLatin1String("detail") ? kTwoLineDetail : QString());
    // Five ticks of 12° turn the indicator to 60°, so a picture painted unturned would not match
    // the reference.
    tick(&overlay, 5);
    const QImage image = renderedOnWhite(&overlay);
    // The dimmed area: "#333" at half opacity over white.
    const QColor dimmed = image.pixelColor(3, 3);
    // Halfway between 0x33 (51) and white (255) is 153, or 0x99. One step of rounding is allowed,
    // but the result must be a pure grey.
    QVERIFY(qAbs(dimmed.red() - 0x99) <= 1 && dimmed.red() == dimmed.green() &&
            dimmed.green() == dimmed.blue());
    const QRectF panel = overlay.panelRect();
    const QPoint indicatorCentre(int(panel.center().x()), int(panel.top() + 36));
    if (kind == QLatin1String("message") || !picture) {
        // No indicator: the picture's place is bare panel.
        QCOMPARE(image.pixelColor(indicatorCentre + QPoint(0, -12)), kPanel);
    }
    VELMORA_COMPARE_REFERENCE_TILES(image, reference);
    overlay.hideOverlay();
}

VELMORA_TEST_MAIN(TestProgressOverlay)
#include "tst_progressoverlay.moc"
