// The image information panel on a real editor page with photos registered from generated JPEGs:
// the print resolution against the product's minimum, the pixel size, the error colour of the
// style sheet, the refresh on the shown box's picture size only, and boxes that are gone, have
// no project or are stickers.
#include "PanelFixture.h"
#include "TestMain.h"

#include "gui/ImageInformationPropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "model/ImageItem.h"
#include "model/RootPropertyObserver.h"
#include "model/StickerItem.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QUndoStack>

#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// NaN stands for the minimum that the catalogue product brings itself. It equals no number, so a
// test can still ask for a real minimum of 0, as the last four rows of resolutionAndSize_data()
// do.
const double kCatalogueMinimum = std::numeric_limits<double>::quiet_NaN();

// True when some pixel of the picture is plainly red.
bool hasRedPixel(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // The channels must lie far apart, so black, white and grey pixels cannot pass, while
            // glyph edges that blend a little with the background still can.
            if (color.red() > 180 && color.green() < 90 && color.blue() < 90)
                return true;
        }
    }
    return false;
}

} // namespace

class TestImageInformationPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also when a check has failed
    // and the test returned early.
    void cleanup();

    void resolutionAndSize_data();
    void resolutionAndSize();
    void errorIsDrawnRed();
    void pictureSizeOfTheShownBoxRefreshes();
    void otherBoxesAndDeletedBoxesLeaveTheLabels();
    void stickersAreNeverShown();
    void boxWithoutProject();

private:
    // The fixture, a box of 100 x 80 on the first sheet and the panel made by class name.
    void make(double minimum = kCatalogueMinimum);
    void showPanelFor(const QList<QObject *> &objects);
    ImageItem *addBox() { return fixture->addBox<ImageItem>(QRectF(10, 10, 100, 80)); }
    // Changes the picture size without leaving an undo step, so that set-up does not disturb the
    // step counts. Undo must be resumed afterwards, or later changes that a test counts would go
    // unrecorded.
    void setPictureSize(ImageItem *box, const QSizeF &size)
    {
        fixture->project()->suspendUndo();
        box->setImageSize(size);
        fixture->project()->resumeUndo();
    }

    // The panel is declared after the fixture and so is destroyed before it, the same order that
    // cleanup() uses.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<ImageInformationPropertyWidget> panel;
};

void TestImageInformationPanel::make(double minimum)
{
    PanelSetup setup;
    setup.minImageResolution = minimum;
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    // The cast gives null when the registry returns nothing or an object of another class, and the
    // check below then fails.
    panel.reset(qobject_cast<ImageInformationPropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("ImageInformationPropertyWidget"))));
    QVERIFY(panel);
    panel->setSelectionState(fixture->selectionState());
}

void TestImageInformationPanel::cleanup()
{
    // The panel works on the fixture's selection state, so it has to go first.
    panel.reset();
    fixture.reset();
    // The style sheet belongs to the whole application. Without the reset, the red rule of
    // errorIsDrawnRed() would reach the tests that run later.
    qApp->setStyleSheet(QString());
}

void TestImageInformationPanel::showPanelFor(const QList<QObject *> &objects)
{
    panel->updateFromSelection(fixture->selectionState(objects));
}

void TestImageInformationPanel::resolutionAndSize_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("error");
    // Picture sizes are in millimetres: 254 mm are 10 inches, so 3000 px across them give 300 dpi.
    QTest::newRow("300 dpi") << QSize(3000, 2000) << QSizeF(254, 169.33) << kCatalogueMinimum << 300 << false;
    // The comparison uses the rounded value: 1496 px on 10 inches are 149.6, shown as 150, which
    // meets the catalogue minimum. The next row gives 149.4, shown as 149, and fails.
    QTest::newRow("149.6 rounds up") << QSize(1496, 1496) << QSizeF(254, 254) << kCatalogueMinimum << 150
                                     << false;
    QTest::newRow("149.4 is too low")
        << QSize(1494, 1494) << QSizeF(254, 254) << kCatalogueMinimum << 149 << true;
    // The fraction of the minimum is cut off. Rounded to 151 instead, it would turn the 150 dpi of
    // this photo into an error.
    QTest::newRow("minimum 150.9 counts as 150")
        << QSize(1500, 1500) << QSizeF(254, 254) << 150.9 << 150 << false;
    QTest::newRow("both axes 1016") << QSize(4000, 1000) << QSizeF(100, 25) << 0.0 << 1016 << false;
    // The axes give 4000 / 100 * 25.4 = 1016 and 1000 / 50 * 25.4 = 508, and the lower one counts.
    QTest::newRow("the smaller axis") << QSize(4000, 1000) << QSizeF(100, 50) << 0.0 << 508 << false;
    // No resolution can be computed for a side of zero. The panel then shows -1 and flags an error
    // even though the minimum is 0.
    QTest::newRow("picture with a zero side") << QSize(4000, 1000) << QSizeF(100, 0) << 0.0 << -1 << true;
    QTest::newRow("empty box") << QSize() << QSizeF() << 0.0 << -1 << true;
}

void TestImageInformationPanel::resolutionAndSize()
{
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, picture);
    QFETCH(double, minimum);
    QFETCH(int, dpi);
    QFETCH(bool, error);
    make(minimum);
    ImageItem *box = addBox();
    // A default QSize is -1 x -1 and therefore invalid. That row leaves the box without a photo
    // and without a picture size.
    if (pixels.isValid()) {
        QVERIFY(fixture->assignPhoto(box, pixels));
        setPictureSize(box, picture);
    }
    // The mark comes after the set-up, so the count at the end covers just what showing the box
    // does.
    fixture->markUndo();
    showPanelFor({box});
    QCOMPARE(panel->imageBox(), box);
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("%1 dpi").arg(dpi));
    QCOMPARE(panel->resolutionLabel()->property("resolutionError").toBool(), error);
    // The expected text is built from the box's own answer, which also serves the row without a
    // photo. With a photo, that answer is checked against the generated pixels as well.
    const QSize shown = box->originalImageSize();
    QCOMPARE(panel->sizeLabel()->text(), QStringLiteral("%1x%2 px").arg(shown.width()).arg(shown.height()));
    if (pixels.isValid())
        QCOMPARE(shown, pixels);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestImageInformationPanel::errorIsDrawnRed()
{
    make();
    // Qt does not evaluate a property selector again when a dynamic property changes; the label
    // has to be polished anew. A right flag with a stale colour would therefore pass
    // resolutionAndSize() but fail here.
    qApp->setStyleSheet(QStringLiteral("QLabel[resolutionError=\"true\"] { color: #ff0000 }"));
    ImageItem *box = addBox();
    QVERIFY(fixture->assignPhoto(box, QSize(3000, 2000)));
    setPictureSize(box, QSizeF(254, 169.33));
    panel->resize(310, 200);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // The label must be laid out at its final size before it is grabbed, so the section is opened
    // and its animation awaited.
    panel->section()->collapse(false);
    QTRY_VERIFY(!panel->section()->isAnimating());
    showPanelFor({box});
    QVERIFY(!hasRedPixel(panel->resolutionLabel()->grab().toImage()));
    // Too low: red right after the refresh that sets the flag.
    setPictureSize(box, QSizeF(2540, 1693.3));
    panel->refreshLabels();
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("30 dpi"));
    QVERIFY(hasRedPixel(panel->resolutionLabel()->grab().toImage()));
    // And plain again once it is fine.
    setPictureSize(box, QSizeF(254, 169.33));
    panel->refreshLabels();
    QVERIFY(!hasRedPixel(panel->resolutionLabel()->grab().toImage()));
}

void TestImageInformationPanel::pictureSizeOfTheShownBoxRefreshes()
{
    make();
    ImageItem *box = addBox();
    QVERIFY(fixture->assignPhoto(box, QSize(3000, 2000)));
    setPictureSize(box, QSizeF(254, 169.33));
    showPanelFor({box});
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    fixture->markUndo();
    // This change is made with undo running and without a call of refreshLabels(), so the new text
    // must come from the panel listening to the box. 508 mm are 20 inches, hence 150 dpi.
    box->setImageSize(QSizeF(508, 338.66));
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("150 dpi"));
    // The user's change is the only step: the panel records none.
    QCOMPARE(fixture->stepsSinceMark(), 1);
    // Undo changes the model behind the panel's back, and the label has to follow that too.
    fixture->undo();
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
}

void TestImageInformationPanel::otherBoxesAndDeletedBoxesLeaveTheLabels()
{
    make();
    ImageItem *box = addBox();
    ImageItem *other = fixture->addBox<ImageItem>(QRectF(150, 10, 100, 80));
    QVERIFY(fixture->assignPhoto(box, QSize(3000, 2000)));
    QVERIFY(fixture->assignPhoto(other, QSize(3000, 2000)));
    setPictureSize(box, QSizeF(254, 169.33));
    showPanelFor({box});
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    // The shown box changes unheard; then only the other box reports "imageSize".
    RootPropertyObserver *root = fixture->project();
    // With the signals held back, the label stays at 300 dpi although the box now works out at
    // 150. Any refresh, whatever causes it, would give itself away by showing 150.
    root->suspendChangeSignals();
    setPictureSize(box, QSizeF(508, 338.66));
    root->resumeChangeSignals();
    other->setImageSize(QSizeF(400, 300));
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    // Another key of the shown box does not refresh either.
    box->setRotation(10);
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));

    // Deleted: later changes and refreshes leave the labels.
    fixture->project()->suspendUndo();
    // The removal is not recorded as an undo step, and the test deletes the detached box itself.
    fixture->sheet(0)->contentLayer()->removeItem(box);
    fixture->project()->resumeUndo();
    delete box;
    QCOMPARE(panel->imageBox(), static_cast<ImageItem *>(nullptr));
    other->setImageSize(QSizeF(100, 80));
    // Even an explicit refresh without a box keeps the last texts instead of clearing them.
    panel->refreshLabels();
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    QCOMPARE(panel->sizeLabel()->text(), QStringLiteral("3000x2000 px"));
}

void TestImageInformationPanel::stickersAreNeverShown()
{
    make();
    auto *sticker = fixture->addBox<StickerItem>(QRectF(10, 10, 50, 50));
    ImageItem *box = fixture->addBox<ImageItem>(QRectF(150, 10, 100, 80));
    QVERIFY(fixture->assignPhoto(box, QSize(4000, 1000)));
    setPictureSize(box, QSizeF(100, 25));
    showPanelFor({sticker});
    QCOMPARE(panel->imageBox(), static_cast<ImageItem *>(nullptr));
    QCOMPARE(panel->resolutionLabel()->text(), QString());
    // The sticker comes first in the list, so the panel has to look past it to find the image box.
    showPanelFor({sticker, box});
    QCOMPARE(panel->imageBox(), box);
    QCOMPARE(panel->resolutionLabel()->text(), QStringLiteral("1016 dpi"));
}

void TestImageInformationPanel::boxWithoutProject()
{
    make();
    // The box is never put on a sheet, so it has no project to take a minimum from. It also dies
    // at the end of this function, before cleanup() drops the panel that still shows it.
    ImageItem free;
    free.initialize(QPointF(0, 0), QSizeF(100, 80));
    showPanelFor({&free});
    QCOMPARE(panel->imageBox(), &free);
    // The text is empty here, unlike the -1 dpi of an empty box that belongs to a project.
    QCOMPARE(panel->resolutionLabel()->text(), QString());
    QCOMPARE(panel->sizeLabel()->text(), QString());
    QVERIFY(panel->section()->title() == QStringLiteral("Image Information"));
    QStringList captions;
    // The captions are found among the child labels, so they must stay even while both values are
    // empty.
    for (const QLabel *label : panel->findChildren<QLabel *>())
        captions.append(label->text());
    QVERIFY(captions.contains(QStringLiteral("Print Resolution:")));
    QVERIFY(captions.contains(QStringLiteral("Size:")));
}

VELMORA_TEST_MAIN(TestImageInformationPanel)
#include "tst_imageinformationpanel.moc"
