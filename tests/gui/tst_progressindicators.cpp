// The progress spinner (timer, turning, covering its parent, painting) and the progress button
// (its animation, the enabled change, painting only background and turning picture).
#include "TestMain.h"

#include "ReferenceImage.h"

#include "gui/ProgressPicture.h"
#include "gui/QProgressIndicator.h"
#include "gui/RedShapedProgressButton.h"
#include "util/BuiltInFonts.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QTimerEvent>
#include <QtMath>

#include <cmath>

#include <functional>

namespace {

// Opaque and different from the spinner's default white, so a stray pixel painted in another
// colour makes isUniform() fail.
const QColor kBackdrop(0x20, 0x20, 0x20);
// The same #E53935 that the button tests set in their style sheets; the two must change together,
// because the pixel comparisons are exact.
const QColor kButtonColor(0xE5, 0x39, 0x35);

// Counts the timer events a widget receives and notes its angle after each.
class TickCounter : public QObject
{
public:
    // The indicator is held as a raw pointer and touched only while one of its events is being
    // handled. Qt drops a destroyed filter object by itself, so the counter may go before the
    // indicator.
    explicit TickCounter(QProgressIndicator *indicator) : mIndicator(indicator)
    {
        indicator->installEventFilter(this);
    }
    int ticks = 0;
    // The entry at index i is the angle after tick i + 1. The list and the tick count grow
    // together, so a test that reuses the counter has to reset both.
    QList<int> angles;
    // Runs after the indicator has handled the tick and the count has gone up. A test can
    // therefore stop the animation at an exact tick, which a stop from the test body, waiting on
    // the event loop, could not promise.
    std::function<void()> onTick;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == mIndicator && event->type() == QEvent::Timer) {
            // The event is delivered from here so that the angle can be read after the indicator
            // has handled it. With the filter still installed, sendEvent() would come straight
            // back into this function and recurse without end.
            mIndicator->removeEventFilter(this);
            QCoreApplication::sendEvent(mIndicator, event);
            mIndicator->installEventFilter(this);
            ++ticks;
            angles.append(mIndicator->angle());
            if (onTick)
                onTick();
            // Swallows the original delivery. Returning false would hand the indicator the same
            // event a second time, and it would turn twice for one counted tick.
            return true;
        }
        return false;
    }

private:
    QProgressIndicator *mIndicator;
};

// Passing DrawChildren alone leaves out DrawWindowBackground, so the backdrop shows wherever the
// widget's own painting leaves pixels untouched.
QImage renderedOn(QWidget *widget, const QColor &backdrop)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(backdrop);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Both edges of the area are inclusive, as QRect::bottom() is top + height - 1. An empty area
// counts as uniform, and the area must lie within the image. The comparison has no tolerance, so a
// single antialiased pixel is enough to return false.
bool isUniform(const QImage &image, const QRect &area, const QColor &color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

} // namespace

class TestProgressIndicators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void indicatorStates();
    void indicatorTicksTurnAndCoverTheParent();
    void indicatorDelay();
    void indicatorWithoutParentKeepsItsGeometry();
    void indicatorPainting_data();
    void indicatorPainting();
    void indicatorInTinyParents_data();
    void indicatorInTinyParents();

    void buttonAnimation();
    void buttonRotationTurnsTheProgressPicture();
    void buttonEnablingEndsProgress();
    void buttonPainting_data();
    void buttonPainting();
    void buttonWithoutProgressPicture();
};

void TestProgressIndicators::initTestCase()
{
    initializeFonts();
}

void TestProgressIndicators::cleanup()
{
    // QtTest calls this after each test function and each data row, also after a failure, so the
    // path set by buttonWithoutProgressPicture() is replaced before the next one starts.
    setProgressPicturePathForTesting(QString());
}

void TestProgressIndicators::indicatorStates()
{
    QWidget parent;
    parent.resize(100, 80);
    // The parent owns the indicator and deletes it at the end of the test.
    auto *indicator = new QProgressIndicator(&parent);
    QCOMPARE(indicator->focusPolicy(), Qt::NoFocus);
    QVERIFY(indicator->testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(!indicator->isAnimated());
    QCOMPARE(indicator->animationDelay(), 40);
    QCOMPARE(indicator->color(), QColor(Qt::white));
    QVERIFY(!indicator->isDisplayedWhenStopped());
    QCOMPARE(indicator->sizeHint(), QSize(20, 20));
    QCOMPARE(indicator->heightForWidth(37), 37);

    indicator->resize(100, 80);
    // Stopped and not displayed: nothing at all.
    QVERIFY(isUniform(renderedOn(indicator, kBackdrop), indicator->rect(), kBackdrop));
    // Displayed when stopped: the spinner stands still.
    indicator->setDisplayedWhenStopped(true);
    const QImage frozen = renderedOn(indicator, kBackdrop);
    QVERIFY(!isUniform(frozen, indicator->rect(), kBackdrop));
    // At the default delay of 40 ms a running timer would tick about twice in this time, so an
    // unchanged image shows that the spinner really stands still.
    QTest::qWait(100);
    QCOMPARE(renderedOn(indicator, kBackdrop), frozen);

    indicator->setColor(QColor(255, 0, 0));
    // Properties are looked up by name at run time. A renamed property would still compile and be
    // noticed only by checks like these.
    QCOMPARE(indicator->property("color").value<QColor>(), QColor(255, 0, 0));
    QVERIFY(indicator->property("displayedWhenStopped").toBool());
    QCOMPARE(indicator->property("delay").toInt(), 40);
}

void TestProgressIndicators::indicatorTicksTurnAndCoverTheParent()
{
    QWidget parent;
    parent.resize(200, 150);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Qt keeps a child hidden when it is made after its parent was shown, so the visibility check
    // further down proves that startAnimation() shows the spinner.
    auto *indicator = new QProgressIndicator(&parent);
    // Smaller than the parent and shifted, so that the geometry compared after the ticks can only
    // come from the spinner resizing itself.
    indicator->setGeometry(5, 5, 20, 20);
    TickCounter counter(indicator);
    counter.onTick = [&] {
        if (counter.ticks == 3)
            indicator->stopAnimation();
    };
    indicator->startAnimation();
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->isAnimated());
    // No events have been processed since the start, so no tick can have turned the spinner yet.
    QCOMPARE(indicator->angle(), 0);
    QTRY_VERIFY(!indicator->isAnimated());
    QCOMPARE(counter.angles, QList<int>({30, 60, 90}));
    QCOMPARE(indicator->geometry(), QRect(0, 0, 200, 150));

    // A new start begins at 0° again; the angle wraps round after twelve ticks.
    counter.angles.clear();
    counter.ticks = 0;
    counter.onTick = [&] {
        if (counter.ticks == 13)
            indicator->stopAnimation();
    };
    // The parent changes size while the spinner stands still; the next run has to pick up the new
    // size.
    parent.resize(260, 120);
    indicator->startAnimation();
    QCOMPARE(indicator->angle(), 0);
    QTRY_VERIFY(!indicator->isAnimated());
    // Index 10 is the eleventh tick: 11 * 30 = 330. The twelfth reaches 360 and is reported as 0,
    // the thirteenth gives 30.
    QCOMPARE(counter.angles.at(10), 330);
    QCOMPARE(counter.angles.at(11), 0);
    QCOMPARE(counter.angles.at(12), 30);
    QCOMPARE(indicator->geometry(), QRect(0, 0, 260, 120));
}

void TestProgressIndicators::indicatorDelay()
{
    QWidget parent;
    parent.resize(100, 100);
    auto *indicator = new QProgressIndicator(&parent);
    TickCounter counter(indicator);
    indicator->setAnimationDelay(100);
    QVERIFY(!indicator->isAnimated());
    QCOMPARE(indicator->animationDelay(), 100);
    // Longer than one delay of 100 ms, so a timer wrongly started by setAnimationDelay() would
    // have ticked once.
    QTest::qWait(120);
    QCOMPARE(counter.ticks, 0);

    indicator->startAnimation();
    QTest::qWait(250);
    // Ticks every 100 ms (a loaded machine may only delay them): at most two in 250 ms.
    QVERIFY2(counter.ticks <= 2, qPrintable(QString::number(counter.ticks)));
    // The third tick is due at about 300 ms, after the wait above, so it is polled for and not
    // expected at once.
    QTRY_VERIFY(counter.ticks >= 3);

    // Changing the delay of a running spinner restarts its timer with the new one.
    indicator->setAnimationDelay(10);
    QVERIFY(indicator->isAnimated());
    const int before = counter.ticks;
    QTRY_VERIFY(counter.ticks >= before + 5);
    indicator->stopAnimation();
    QVERIFY(!indicator->isAnimated());
}

void TestProgressIndicators::indicatorWithoutParentKeepsItsGeometry()
{
    QProgressIndicator indicator;
    indicator.setGeometry(30, 40, 60, 60);
    TickCounter counter(&indicator);
    indicator.startAnimation();
    QTRY_VERIFY(counter.ticks >= 2);
    indicator.stopAnimation();
    // Only the size is compared, since a window manager may place a top-level window elsewhere.
    QCOMPARE(indicator.size(), QSize(60, 60));
    // More ticks than two may arrive before the polling notices, so the exact angle is open; it
    // must still be a whole number of 30° steps.
    QCOMPARE(indicator.angle() % 30, 0);
}

void TestProgressIndicators::indicatorPainting_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("reference");
    QTest::newRow("0°") << 0 << "gui/reference/progress_indicator_0.png";
    QTest::newRow("90°") << 3 << "gui/reference/progress_indicator_90.png";
}

void TestProgressIndicators::indicatorPainting()
{
    QFETCH(int, ticks);
    QFETCH(QString, reference);
    // A 400 x 300 parent: d = 50, outer radius 24, inner 9, capsules 15 high and 3 wide.
    QWidget parent;
    parent.resize(400, 300);
    auto *indicator = new QProgressIndicator(&parent);
    indicator->setGeometry(0, 0, 400, 300);
    TickCounter counter(indicator);
    counter.onTick = [&] {
        if (counter.ticks == ticks)
            indicator->stopAnimation();
    };
    // The image is taken after the spinner has stopped, and a stopped spinner paints nothing
    // unless this is set.
    indicator->setDisplayedWhenStopped(true);
    indicator->startAnimation();
    // The counter goes up before onTick runs, so the callback never sees 0. Without this stop the
    // 0° row would keep turning until the wait below times out.
    if (ticks == 0)
        indicator->stopAnimation();
    QTRY_VERIFY(!indicator->isAnimated());
    QCOMPARE(indicator->angle(), ticks * 30);

    const QImage image = renderedOn(indicator, kBackdrop);
    // Everything lies within the outer radius around the centre.
    const QRect spinner(200 - 26, 150 - 26, 52, 52);
    // The spinner is painted over in a copy, because the untouched image is still needed below.
    // The inner scope ends the painter before the copy is read.
    QImage outside = image;
    {
        QPainter painter(&outside);
        painter.fillRect(spinner, kBackdrop);
    }
    QVERIFY(isUniform(outside, outside.rect(), kBackdrop));
    // The capsule at the angle is opaque white at its middle, 16.5 px from the centre.
    const double radians = qDegreesToRadians(double(ticks * 30));
    // The angle runs clockwise from the top, and 16.5 is halfway between the radii 9 and 24. At 0°
    // the point is (200, 133.5), at 90° it is (216.5, 150); toPoint() then rounds to whole pixels.
    const QPointF middle = QPointF(200, 150) + QPointF(std::sin(radians), -std::cos(radians)) * 16.5;
    QCOMPARE(image.pixelColor(middle.toPoint()), QColor(Qt::white));
    VELMORA_COMPARE_REFERENCE(image.copy(200 - 32, 150 - 32, 64, 64), reference);
}

void TestProgressIndicators::indicatorInTinyParents_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("0 x 0") << QSize(0, 0);
    QTest::newRow("3 x 3") << QSize(3, 3);
    QTest::newRow("9 x 9") << QSize(9, 9);
}

void TestProgressIndicators::indicatorInTinyParents()
{
    QFETCH(QSize, size);
    QWidget parent;
    parent.resize(size);
    auto *indicator = new QProgressIndicator(&parent);
    indicator->resize(size);
    indicator->setDisplayedWhenStopped(true);
    // An image of 0 x 0 would be null and could not be painted on or compared, so the smallest is
    // 1 x 1.
    QImage image(qMax(1, size.width()), qMax(1, size.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackdrop);
    indicator->render(&image);
    // Although it is displayed when stopped, the spinner must leave parents this small entirely
    // unpainted.
    QVERIFY(isUniform(image, image.rect(), kBackdrop));
}

void TestProgressIndicators::buttonAnimation()
{
    RedShapedProgressButton button(HighlightArrowButton::Right, QStringLiteral("Order"));
    QVERIFY(!button.isInProgress());
    QPropertyAnimation *animation = button.rotationAnimation();
    QVERIFY(animation);
    QCOMPARE(animation->parent(), &button);
    QCOMPARE(animation->targetObject(), &button);
    QCOMPARE(animation->propertyName(), QByteArray("rotation"));
    QCOMPARE(animation->duration(), 600);
    // -1 makes the animation loop until it is stopped. Since 0° and 360° look the same, the
    // picture does not jump between loops.
    QCOMPARE(animation->loopCount(), -1);
    QCOMPARE(animation->startValue().toDouble(), 0.0);
    QCOMPARE(animation->endValue().toDouble(), 360.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);

    button.setInProgress(true);
    QVERIFY(button.isInProgress());
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    // The animation starts at 0.0 and advances only while events are processed, hence the polling.
    QTRY_VERIFY(button.rotation() > 0.0);
    button.setInProgress(false);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
}

void TestProgressIndicators::buttonRotationTurnsTheProgressPicture()
{
    RedShapedProgressButton button(HighlightArrowButton::Right, QStringLiteral("Order"));
    // setProperty() returns true only for a declared property; an unknown name would become a
    // dynamic property and return false. The animation reaches the rotation by this same name.
    QVERIFY(button.setProperty("rotation", 90.0));
    QCOMPARE(button.rotation(), 90.0);
    QCOMPARE(button.property("rotation").toDouble(), 90.0);
    // The button's own picture stays unturned.
    QCOMPARE(button.AbstractSvgContentWidget::rotation(), 0.0);
    // The arrow child keeps its own.
    QVERIFY(button.arrow());
    QCOMPARE(button.arrow()->rotation(), 0.0);
}

void TestProgressIndicators::buttonEnablingEndsProgress()
{
    RedShapedProgressButton button(HighlightArrowButton::Right, QStringLiteral("Order"));
    button.setInProgress(true);
    // Disabling leaves the progress running; only the change back to enabled ends it. Both steps
    // are needed, as Qt reports no change when an enabled widget is enabled again.
    button.setEnabled(false);
    QVERIFY(button.isInProgress());
    button.setEnabled(true);
    QVERIFY(!button.isInProgress());
    QCOMPARE(button.rotationAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
}

void TestProgressIndicators::buttonPainting_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("reference");
    QTest::newRow("0°") << 0.0 << "gui/reference/progress_button_0.png";
    QTest::newRow("90°") << 90.0 << "gui/reference/progress_button_90.png";
}

void TestProgressIndicators::buttonPainting()
{
    QFETCH(double, rotation);
    QFETCH(QString, reference);
    RedShapedProgressButton button(HighlightArrowButton::None, QStringLiteral("Order now"));
    button.setStyleSheet(QStringLiteral("RedShapedProgressButton { background-color: #E53935; border: none; "
                                        "color: white; }"));
    button.resize(120, 40);
    // Centred in 120 x 40: (120 - 28) / 2 = 46 and (40 - 28) / 2 = 6.
    QCOMPARE(button.progressRect(), QRectF(46, 6, 28, 28));

    const QImage idle = renderedOn(&button, Qt::transparent);
    button.setInProgress(true);
    // A running animation writes the same property and could replace the angle set next. Pausing
    // keeps the button in progress while the angle stays put.
    button.rotationAnimation()->pause();
    button.setRotation(rotation);
    const QImage busy = renderedOn(&button, Qt::transparent);
    QVERIFY(idle != busy);
    // Outside the centred 28 px square there is only the background: no text, no icon.
    QImage outside = busy;
    {
        QPainter painter(&outside);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(button.progressRect().toRect(), kButtonColor);
    }
    QVERIFY(isUniform(outside, outside.rect(), kButtonColor));
    QVERIFY(!isUniform(busy, button.progressRect().toRect(), kButtonColor));
    VELMORA_COMPARE_REFERENCE(busy, reference);
}

void TestProgressIndicators::buttonWithoutProgressPicture()
{
    setProgressPicturePathForTesting(QStringLiteral("/nonexistent/progress_indicator.svg"));
    RedShapedProgressButton button(HighlightArrowButton::Right, QStringLiteral("Order"));
    button.setStyleSheet(
        QStringLiteral("RedShapedProgressButton { background-color: #E53935; border: none; }"));
    button.resize(120, 40);
    button.setInProgress(true);
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without DrawChildren the arrow is not painted into the image, so only the button's own
    // painting is compared: bare background when the picture can't be loaded.
    button.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QVERIFY(isUniform(image, image.rect(), kButtonColor));
    // The arrow child stays.
    QVERIFY(button.arrow());
    // The button is never shown, so isVisible() would be false for its child in any case;
    // isHidden() tells whether the arrow itself was hidden.
    QVERIFY(!button.arrow()->isHidden());
}

VELMORA_TEST_MAIN(TestProgressIndicators)
#include "tst_progressindicators.moc"
