// The popover of an image box in its edit mode, on a real project of a catalogue product in an
// editor page: the slider mappings, drags as one undo step with the box's flags set while they
// are open, typed values, the enlargement that keeps the frame covered after a turn, following
// the model, closing a drag on destruction, the close button, and photos of extreme shapes.
#include "PanelFixture.h"
#include "ProgramStyles.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "gui/DoubleSpinBox.h"
#include "gui/ImageItemPopoverWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageItem.h"

#include <QElapsedTimer>
#include <QPainterPath>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

class TestImageItemPopover : public QObject
{
    Q_OBJECT

private slots:
    void scaleMapping_data();
    void scaleMapping();
    void rotationMapping_data();
    void rotationMapping();
    void startValuesAndLayout();
    void picturesHaveRoomUnderTheStyles_data();
    void picturesHaveRoomUnderTheStyles();

    void scaleDragIsOneStep();
    void rotationDragCoversTheFrame();
    void typedValuesAreOneStepEach_data();
    void typedValuesAreOneStepEach();
    void followsTheModel_data();
    void followsTheModel();
    void destroyedOrHiddenDuringADrag_data();
    void destroyedOrHiddenDuringADrag();
    void pressWhileAnotherChangeIsOpen();
    void closeButtonEndsTheEditMode();
    void thinPhotoEnds();
    void emptyPhotoSizeEnds();

private:
    // What one test works with. The popover is declared last and so is destroyed first, while the
    // box and its graphics still exist. Those two are plain pointers that this struct does not
    // delete.
    struct Setup
    {
        std::unique_ptr<PanelFixture> fixture;
        ImageItem *box = nullptr;
        ImageItemGraphics *graphics = nullptr;
        std::unique_ptr<ImageItemPopoverWidget> popover;
    };
    // Builds the page, the box with its photo and the popover. It returns false instead of
    // checking with QVERIFY, which would leave just this helper; the caller wraps the call in
    // QVERIFY and so ends the test itself.
    bool make(Setup &s, const QSize &pixels = QSize(120, 80));
    // A slider drag through its handle's signals: press, the values, release.
    static void drag(SliderValueWidget *slider, const QList<double> &values, bool release = true);
    // Whether the photo leaves part of the frame uncovered (the frame's outline minus the photo's).
    static bool uncovered(const Setup &s);
};

bool TestImageItemPopover::make(Setup &s, const QSize &pixels)
{
    s.fixture = std::make_unique<PanelFixture>();
    if (!s.fixture->isValid())
        return false;
    s.box = s.fixture->addBox<ImageItem>(QRectF(40, 40, 80, 60));
    if (!s.fixture->assignPhoto(s.box, pixels))
        return false;
    s.fixture->showSheet(0);
    s.fixture->selectItems({s.box});
    // The graphics are asked for after the sheet is shown and the box selected. The cast gives
    // null if there are none of the image kind, and make() then fails.
    s.graphics = dynamic_cast<ImageItemGraphics *>(s.box->cachedGraphics(s.fixture->scene()));
    if (!s.graphics)
        return false;
    s.popover = std::make_unique<ImageItemPopoverWidget>(s.graphics);
    // Set last, so that adding the box and its photo do not count as steps of the test.
    s.fixture->markUndo();
    return true;
}

// With release set to false the drag stays open, which lets a test look at the flags and the undo
// steps in the middle of it.
void TestImageItemPopover::drag(SliderValueWidget *slider, const QList<double> &values, bool release)
{
    Slider *handle = slider->slider();
    handle->setSliderDown(true);
    // The handle counts in steps, not in values: 30 degrees at a step of 0.5 are position 60.
    // Rounding keeps a quotient that falls just short of a whole number from losing a step.
    for (double value : values)
        handle->setValue(int(std::lround(value / slider->step())));
    if (release)
        handle->setSliderDown(false);
}

bool TestImageItemPopover::uncovered(const Setup &s)
{
    QPainterPath photo;
    // The photo's rectangle starts at its own origin and has the unscaled picture size; the
    // transform brings it into the coordinates of the frame's shape.
    photo.addPolygon(s.graphics->imageTransform().map(QPolygonF(QRectF(QPointF(0, 0), s.box->imageSize()))));
    const QPainterPath left = s.graphics->shape().subtracted(photo);
    const QRectF rest = left.boundingRect();
    // Where the edges of photo and frame coincide, subtracting the paths can leave slivers from
    // rounding. A gap counts just when it is wider and higher than a thousandth.
    return rest.width() > 1e-3 && rest.height() > 1e-3 && !left.isEmpty();
}

// ---- mappings

void TestImageItemPopover::scaleMapping_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("percent");
    // The mapping is linear from 0.5 to 3.0, a span of 2.5. A scale of 1.75 is 1.25 above the
    // lower end, which makes 50 percent.
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.0") << 1.0 << 20.0;
    QTest::newRow("1.75") << 1.75 << 50.0;
    QTest::newRow("3.0") << 3.0 << 100.0;
    QTest::newRow("below the range") << 0.2 << 0.0;
    QTest::newRow("above the range") << 5.0 << 100.0;
}

void TestImageItemPopover::scaleMapping()
{
    QFETCH(double, scale);
    QFETCH(double, percent);
    QCOMPARE(ImageItemPopoverWidget::scaleToPercent(scale), percent);
    const double back = ImageItemPopoverWidget::percentToScale(percent);
    // Scales outside the range do not survive the round trip: 0.2 becomes 0 percent and comes back
    // as 0.5.
    QCOMPARE(back, std::clamp(scale, 0.5, 3.0));
    QCOMPARE(ImageItemPopoverWidget::percentToScale(150), 3.0);
    QCOMPARE(ImageItemPopoverWidget::percentToScale(-5), 0.5);
}

void TestImageItemPopover::rotationMapping_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("slider");
    // The model counts angles from 0 up to 360, the slider from -180 to 180. Angles above 180 lose
    // a full turn, so 270 becomes -90, while 180 itself keeps its sign.
    QTest::newRow("270") << 270.0 << -90.0;
    QTest::newRow("180") << 180.0 << 180.0;
    QTest::newRow("90") << 90.0 << 90.0;
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("-90 stored elsewhere") << -90.0 << -90.0;
    QTest::newRow("450") << 450.0 << 90.0;
}

void TestImageItemPopover::rotationMapping()
{
    QFETCH(double, rotation);
    QFETCH(double, slider);
    QCOMPARE(ImageItemPopoverWidget::rotationToSlider(rotation), slider);
    QCOMPARE(ImageItemPopoverWidget::sliderToRotation(-90), 270.0);
    // Both ends of the slider mean the same turn, so -180 is stored as 180.
    QCOMPARE(ImageItemPopoverWidget::sliderToRotation(-180), 180.0);
    QCOMPARE(ImageItemPopoverWidget::sliderToRotation(90), 90.0);
}

void TestImageItemPopover::startValuesAndLayout()
{
    Setup s;
    QVERIFY(make(s));
    s.fixture->project()->suspendUndo();
    s.box->setImageScale(1.75);
    s.box->setImageRotation(270);
    s.fixture->project()->resumeUndo();
    // A second popover is built after the values were set, so the sliders must read them on
    // construction and not from a change signal.
    ImageItemPopoverWidget popover(s.graphics);
    QCOMPARE(popover.scaleSlider()->value(), 50.0);
    QCOMPARE(popover.rotationSlider()->value(), -90.0);
    QCOMPARE(popover.scaleSlider()->minimum(), 0.0);
    QCOMPARE(popover.scaleSlider()->maximum(), 100.0);
    QCOMPARE(popover.rotationSlider()->minimum(), -180.0);
    QCOMPARE(popover.rotationSlider()->maximum(), 180.0);
    QCOMPARE(popover.rotationSlider()->step(), 0.5);
    QCOMPARE(popover.scaleSlider()->spinBox()->suffix(), QStringLiteral(" %"));
    QCOMPARE(popover.rotationSlider()->spinBox()->suffix(), QStringLiteral(" °"));
    QCOMPARE(popover.scaleSlider()->spinBox()->decimals(), 0);
    QCOMPARE(popover.rotationSlider()->spinBox()->decimals(), 1);
    QCOMPARE(popover.scaleSlider()->objectName(), QStringLiteral("ImageItemPopoverWidgetSlider"));
    QCOMPARE(popover.scaleSlider()->toolTip(), QStringLiteral("adjust image in image box by percentage"));
    QCOMPARE(popover.rotationSlider()->toolTip(), QStringLiteral("rotate image in image box"));
    QVERIFY(!popover.scaleSlider()->isDelayed());
    QCOMPARE(popover.closeButton()->objectName(), QStringLiteral("ImageItemPopoverWidgetCloseButton"));
    auto *scaleButton =
        popover.findChild<SvgImageButton *>(QStringLiteral("ImageItemPopoverWidgetScaleButton"));
    // Mouse events pass through the button to what lies beneath it, so it acts as a picture and
    // cannot be clicked.
    QVERIFY(scaleButton && scaleButton->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(popover.findChild<QWidget *>(QStringLiteral("imageItemPopoverContent")));
}

void TestImageItemPopover::picturesHaveRoomUnderTheStyles_data()
{
    addProgramStyleRows();
}

void TestImageItemPopover::picturesHaveRoomUnderTheStyles()
{
    QFETCH(int, styleId);
    Setup s;
    QVERIFY(make(s));
    s.popover->setStyleSheet(programStyle(styleId).styleSheet);
    // Shown before measuring, because the style sheet and the layout settle the button's size by
    // then.
    s.popover->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.popover.get()));
    // Each 24-px picture is drawn in its button less the padding of 10 px.
    for (const char *name : {"ImageItemPopoverWidgetScaleButton", "ImageItemPopoverWidgetRotateButton"}) {
        auto *button = s.popover->findChild<SvgImageButton *>(QLatin1String(name));
        QVERIFY(button);
        QCOMPARE(button->padding(), 10.0);
        // The padding is subtracted once per direction, so a button must be at least 34 px wide
        // and high to hold the picture.
        QVERIFY2(button->width() - button->padding() >= 24 && button->height() - button->padding() >= 24,
                 qPrintable(QStringLiteral("%1: %2 x %3").arg(QLatin1String(name)).arg(button->width()).arg(button->height())));
    }
}

// ---- changes

void TestImageItemPopover::scaleDragIsOneStep()
{
    Setup s;
    QVERIFY(make(s));
    const double start = s.box->imageScale();
    SliderValueWidget *slider = s.popover->scaleSlider();
    // Three values arrive while the handle is held; the last one, 50 percent, is the scale 1.75.
    drag(slider, {30, 40, 50}, false);
    QVERIFY(s.box->isImageScaling());
    QCOMPARE(s.box->imageScale(), 1.75);
    // The model already has the new scale, but the step is recorded on release.
    QCOMPARE(s.fixture->stepsSinceMark(), 0);
    s.popover->scaleSlider()->slider()->setSliderDown(false);
    QVERIFY(!s.box->isImageScaling());
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Image scale changed")});
    // Undo moves the slider back.
    s.fixture->undo();
    QCOMPARE(s.box->imageScale(), start);
    QCOMPARE(slider->value(), ImageItemPopoverWidget::scaleToPercent(start));
}

void TestImageItemPopover::rotationDragCoversTheFrame()
{
    Setup s;
    QVERIFY(make(s));
    // The frame has to be covered at the start, or the check after the turn would say nothing
    // about the enlargement.
    QVERIFY(!uncovered(s));
    const double scale = s.box->imageScale();
    const QSizeF size = s.box->imageSize();
    drag(s.popover->rotationSlider(), {10, 20, 30}, false);
    QVERIFY(s.box->isImageRotating());
    QCOMPARE(s.box->imageRotation(), 30.0);
    QVERIFY(!uncovered(s));
    // Turned by 30 degrees, a frame of 80 x 60 needs 80 * cos 30 + 60 * sin 30 = 99.3 along the
    // photo's width and 80 * sin 30 + 60 * cos 30 = 92.0 along its height, so the photo has to
    // grow.
    QVERIFY(s.box->imageScale() > scale);
    // The slider shows whole percents.
    QVERIFY(std::abs(s.popover->scaleSlider()->value() -
                     ImageItemPopoverWidget::scaleToPercent(s.box->imageScale())) < 1);
    // Turning back does not shrink it.
    const double grown = s.box->imageScale();
    // The handle is still down from the first call, so this continues the same drag, and the
    // release at its end closes it.
    drag(s.popover->rotationSlider(), {0}, true);
    QCOMPARE(s.box->imageScale(), grown);
    QVERIFY(!s.box->isImageRotating());
    // The enlargement belongs to the same step, which carries the name of the rotation. One undo
    // therefore has to bring back angle, scale and picture size together.
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Image rotation changed")});
    s.fixture->undo();
    QCOMPARE(s.box->imageRotation(), 0.0);
    QCOMPARE(s.box->imageScale(), scale);
    QCOMPARE(s.box->imageSize(), size);
    QCOMPARE(s.popover->rotationSlider()->value(), 0.0);
    QCOMPARE(s.popover->scaleSlider()->value(), ImageItemPopoverWidget::scaleToPercent(scale));
}

void TestImageItemPopover::typedValuesAreOneStepEach_data()
{
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<QList<double>>("typed");
    QTest::addColumn<double>("stored");
    // 60 percent are 0.5 + 0.6 * 2.5 = 2.0.
    QTest::newRow("scale") << false << QList<double>{40, 60} << 2.0;
    QTest::newRow("scale beyond the range") << false << QList<double>{40, 400} << 3.0;
    QTest::newRow("rotation") << true << QList<double>{-90, 45} << 45.0;
    // The spin box stops -720 at -180, which the model stores as 180.
    QTest::newRow("rotation beyond the range") << true << QList<double>{-90, -720} << 180.0;
}

void TestImageItemPopover::typedValuesAreOneStepEach()
{
    QFETCH(bool, rotation);
    QFETCH(QList<double>, typed);
    QFETCH(double, stored);
    Setup s;
    QVERIFY(make(s));
    SliderValueWidget *slider = rotation ? s.popover->rotationSlider() : s.popover->scaleSlider();
    // A value entered into the spin box (clamped to its range, as the box does).
    for (double value : typed)
        slider->spinBox()->setValue(value);
    if (rotation)
        QCOMPARE(s.box->imageRotation(), stored);
    else
        QCOMPARE(s.box->imageScale(), stored);
    const QString text =
        rotation ? QStringLiteral("Image rotation changed") : QStringLiteral("Image scale changed");
    const QStringList steps = s.fixture->stepTextsSinceMark();
    // Typing has no press and release to hold values together, so two values make two steps,
    // unlike a drag.
    QCOMPARE(steps.size(), typed.size());
    for (const QString &step : steps)
        QCOMPARE(step, text);
    QVERIFY(!s.box->isImageScaling() && !s.box->isImageRotating());
}

void TestImageItemPopover::followsTheModel_data()
{
    // Through the undoable setters, or the direct ones a refit of the frame uses.
    QTest::addColumn<bool>("direct");
    QTest::newRow("undoable setters") << false;
    QTest::newRow("direct setters") << true;
}

void TestImageItemPopover::followsTheModel()
{
    QFETCH(bool, direct);
    Setup s;
    QVERIFY(make(s));
    if (direct)
        s.box->setImageScaleDirect(2.0);
    else
        s.box->setImageScale(2.0);
    // A scale of 2.0 lies 1.5 above the lower end of the 2.5 span, which is 60 percent.
    QCOMPARE(s.popover->scaleSlider()->value(), 60.0);
    if (direct)
        s.box->setImageRotationDirect(270);
    else
        s.box->setImageRotation(270);
    QCOMPARE(s.popover->rotationSlider()->value(), -90.0);
    // Changes of other boxes leave the sliders alone.
    auto *other = s.fixture->addBox<ImageItem>(QRectF(150, 40, 40, 40));
    QVERIFY(s.fixture->assignPhoto(other, QSize(40, 40)));
    // If the popover listened to this box too, its slider would jump to 100.
    other->setImageScale(3.0);
    QCOMPARE(s.popover->scaleSlider()->value(), 60.0);
}

void TestImageItemPopover::destroyedOrHiddenDuringADrag_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("destroyed") << false;
    // Hidden, it gets no release either; the undo waits for no drag that cannot end.
    QTest::newRow("hidden") << true;
}

void TestImageItemPopover::destroyedOrHiddenDuringADrag()
{
    QFETCH(bool, hidden);
    Setup s;
    QVERIFY(make(s));
    // A widget that was never shown gets no hide event, so the later hide() would do nothing for
    // the drag.
    if (hidden)
        s.popover->show();
    drag(s.popover->scaleSlider(), {40, 60}, false);
    QVERIFY(s.box->isImageScaling());
    if (hidden)
        s.popover->hide();
    else
        s.popover.reset();
    // Either way the popover ends its own drag: the flag is cleared, the grouped change is closed,
    // and the values dragged so far remain as one step.
    QVERIFY(!s.box->isImageScaling());
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(s.box));
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Image scale changed")});
}

void TestImageItemPopover::pressWhileAnotherChangeIsOpen()
{
    Setup s;
    QVERIFY(make(s));
    // Another change of the same box is already open when the slider is pressed. The popover must
    // join it without setting its own flag, and leave the closing to whoever opened it.
    PropertyObserver::beginGroupedChange(s.box, QStringLiteral("Moved"), s.box, "isImagePartMoving");
    drag(s.popover->scaleSlider(), {40}, true);
    // The release does not close the other change.
    QVERIFY(PropertyObserver::isGroupedChangeOpen(s.box));
    QVERIFY(!s.box->isImageScaling());
    PropertyObserver::endGroupedChange(s.box);
    // The slider's change has gone into the open group, so there is a single step under the first
    // name. 40 percent are 0.5 + 0.4 * 2.5 = 1.5.
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Moved")});
    QCOMPARE(s.box->imageScale(), 1.5);
}

void TestImageItemPopover::closeButtonEndsTheEditMode()
{
    Setup s;
    QVERIFY(make(s));
    // make() builds the popover without entering the edit mode, so the scene is put into it here;
    // otherwise the check after the click would prove nothing.
    s.fixture->scene()->setEditingItemGraphics(s.graphics, QPointF(), false);
    QCOMPARE(s.fixture->scene()->editingItemGraphics(), s.graphics);
    s.popover->closeButton()->click();
    QCOMPARE(s.fixture->scene()->editingItemGraphics(), nullptr);
}

void TestImageItemPopover::thinPhotoEnds()
{
    Setup s;
    // One pixel against 20000 is the hard case for covering the frame, as the photo needs a huge
    // enlargement once it is turned.
    QVERIFY(make(s, QSize(1, 20000)));
    QElapsedTimer clock;
    clock.start();
    drag(s.popover->rotationSlider(), {45, 90, 135}, true);
    // The limit is generous and catches an enlargement that creeps towards its goal in tiny steps.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(std::isfinite(s.box->imageScale()));
    QCOMPARE(s.fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Image rotation changed")});
}

void TestImageItemPopover::emptyPhotoSizeEnds()
{
    Setup s;
    QVERIFY(make(s));
    s.fixture->project()->suspendUndo();
    // No scale makes a picture of zero size cover the frame. The turn must still be stored, with
    // the scale left as it was instead of growing without end.
    s.box->setImageSize(QSizeF(0, 0));
    s.fixture->project()->resumeUndo();
    const double scale = s.box->imageScale();
    drag(s.popover->rotationSlider(), {30}, true);
    QCOMPARE(s.box->imageRotation(), 30.0);
    QCOMPARE(s.box->imageScale(), scale);
}

VELMORA_TEST_MAIN(TestImageItemPopover)
#include "tst_imageitempopover.moc"
