// Image boxes in a project tree: the photo's geometry (assignment, scale and rotation, quarter
// turns, face centring), resolution and load sizes, the XML form, removal, the effect chain and
// cache keys; the registration paths against a real project file; page backgrounds with the
// sheet's background mode; stickers copied from another document; photos replaced by presets.
#include "LogCapture.h"
#include "PresetFixture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"
#include "WrittenXml.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/StickerItem.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"
#include "services/Flickr.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// A project with its own file, one sheet of 420 x 297 and that sheet's content layer, built anew
// by each test that needs it. Setup steps run with undo suspended where the helper does them, so a
// test reads the stack count first and then expects exactly the steps of the call it checks.
struct Tree
{
    // A sheet passed in replaces the plain one but gets the same initialisation, so tests can
    // bring a MaterialCoverSheet. The type matters for backgrounds: tests that address left and
    // right halves separately ask for DoublePage, because on the default FirstPage a request for
    // the right half ends on the whole-page item.
    explicit Tree(Sheet *withSheet = nullptr, int sheetType = Sheet::FirstPage)
    {
        QString error;
        // The result is kept in fileCreated instead of being checked here. Tests that depend on
        // stored image data can verify it before they go on.
        fileCreated = project.createFile(error);
        project.connectToRoot();
        sheet = withSheet ? withSheet : new Sheet;
        sheet->initialize(sheetType, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(sheet);
        content = sheet->contentLayer();
    }
    // The item is initialised before it joins the layer, and undo is suspended around addItem() so
    // that the box leaves no step of its own. Without that, counts such as before + 1 would depend
    // on how many boxes a test adds.
    template <class T> T *add(const QPointF &pos, const QSizeF &size)
    {
        auto *item = new T;
        item->initialize(pos, size);
        project.suspendUndo();
        content->addItem(item);
        project.resumeUndo();
        return item;
    }
    QUndoStack *stack() const { return project.undoStack(); }
    // Encodes a one-colour PNG, stores it in the project's file and returns its hash. The hash
    // follows from the image bytes: the same size and colour give the same hash in two projects,
    // so tests that need separate photos vary one of them.
    QString registerPng(const QSize &size, const QColor &color = Qt::red)
    {
        return project.imageManager()->registerImageData(pngBytes(size, color), DbFile::PhotoImage,
                                                         QString());
    }

    Project project;
    bool fileCreated = false;
    Sheet *sheet = nullptr;
    Layer *content = nullptr;
};

// The comparison is strict and fails for NaN, because any comparison with NaN is false. A broken
// geometry calculation therefore cannot pass as near to its expected value.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) < tolerance;
}

// The tolerance applies to x and y separately, not to the distance between the points.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}

bool near(const QSizeF &a, const QSizeF &b, double tolerance = 1e-6)
{
    return near(a.width(), b.width(), tolerance) && near(a.height(), b.height(), tolerance);
}

// Builds a box the way a project file does: the root's tag name selects the class, then the
// element fills the object. BackgroundImageItem and StickerItem elements work too, since they are
// image boxes. The result is null when the text is not well-formed XML or the class is not an
// ImageItem, so callers verify it first.
std::unique_ptr<ImageItem> readBox(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    const QDomElement element = document.documentElement();
    std::unique_ptr<ImageItem> item(
        dynamic_cast<ImageItem *>(Storable::createFromClassName(element.tagName())));
    if (item)
        item->initFromNode(element, Storable::File);
    return item;
}

// The lower-case hex MD5 of the UTF-8 text, the form in which a box keeps the unique id of a photo
// registered from a URL or a photo id.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// A content record for a hash whose pixel size is entered into the size cache.
ImageItemContent fakeContent(const QString &hash, const QSize &pixels)
{
    // The size cache is static and outlives the test's project. With the size entered there, a box
    // can compute fit and resolution although no image data exists under this hash.
    ImageManager::cacheImageSize(hash, pixels);
    ImageItemContent content;
    content.imageHash = hash;
    content.imageSize = pixels;
    return content;
}

// cleanup() takes these hashes out of the static size cache. A new hash used with fakeContent() or
// cacheImageSize() belongs in this list, or its size stays known to the tests that run afterwards.
const QStringList kFakeHashes{"fake4000x3000", "fake400x300", "fake6000x2000", "fake8000x6000"};

} // namespace

// Qt Test runs the private slots in the order of declaration and calls init() and cleanup() around
// every test function and every data row. A slot ending in _data fills the table for the slot of
// the same name, which reads its row with QFETCH.
class TestImageItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void assignmentFitsAndCovers();
    void resolutionTooLow_data();
    void resolutionTooLow();
    void scaleAndRotationKeepTheCentre();
    void rotate90Degrees_data();
    void rotate90Degrees();
    void emptyOrFlatBoxesStayUnchanged();
    void faceCentre_data();
    void faceCentre();
    void detectFacesUsesRecordsAndDetector();
    void loadSize_data();
    void loadSize();
    void xmlDefaultsAndRoundTrip();
    void xmlBadInput_data();
    void xmlBadInput();
    void clearContentKeepsGeometry();
    void effectChainAndCacheKeys();
    void liveTransform_data();
    void liveTransform();
    void enhancedImageHasItsOwnKey();
    void effectAndCorrectionUndo();
    void photoStripGetsGreyscale();

    void asyncRegistrationsKeepTheNewest();
    void laterChangeWinsOverARunningRegistration_data();
    void laterChangeWinsOverARunningRegistration();
    void invalidRegistrationChangesNothing();
    void materialCoverAsksForNoFaces();
    void externallyEditedImage_data();
    void externallyEditedImage();
    void imageFromOtherDocumentResizesFrame();
    void exchangeAndDesignerHash();
    void registerImageDataWithoutDocuments();
    void pastedImageResetsCorrection();
    void pastedImageKeepsItsSource_data();
    void pastedImageKeepsItsSource();
    void requesterDeletedDuringRegistration();

    void backgroundModeFollowsAssignment();
    void backgroundRules();
    void backgroundImageRequests_data();
    void backgroundImageRequests();
    void backgroundCopiedFromAnotherSheet();
    void stickerFromThemeDocument();
    void presetReplacesPhotos_data();
    void presetReplacesPhotos();

private:
    // One directory serves all tests of the object, and a file written under an existing name
    // replaces the earlier one. Tests therefore use names of their own, and missing.png must not
    // be written by any test, since one relies on its absence.
    QTemporaryDir mDir;
    QUrl writePng(const QString &name, const QSize &size, const QColor &color);
};

// Detection is off and uncounted at the start of every row. Tests that turn the settings on need
// not turn them off again, because this runs before the next one.
void TestImageItem::init()
{
    FaceDetector::setResultForTesting(std::nullopt);
    FaceDetector::resetDetectionCountForTesting();
    UserDefault::setUseFaceDetection(false);
    UserDefault::setUseFaceDetectionAutoFill(false);
}

void TestImageItem::cleanup()
{
    // Background jobs have to finish before the shared state below is reset. A job still running
    // could otherwise read the Flickr or detector override after it was cleared, or enter a result
    // while the next test runs.
    QVERIFY(settleQueueManager());
    // A hash that the test did not use, or that the code under test has already removed, is simply
    // not found; the result is ignored here.
    for (const QString &hash : kFakeHashes)
        ImageManager::removeCachedImageSize(hash);
    FaceDetector::setResultForTesting(std::nullopt);
    Flickr::setPhotoSourceUrlForTesting(QString());
    setThemePackDesignerModeForTesting(std::nullopt);
}

// Returns a file URL, or an empty URL when the file cannot be opened. The QFile closes as the
// function returns, so the bytes are on disk before the caller hands the URL to a registration.
QUrl TestImageItem::writePng(const QString &name, const QSize &size, const QColor &color)
{
    const QString path = mDir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    file.write(pngBytes(size, color));
    return QUrl::fromLocalFile(path);
}

// A 4000 x 3000 photo in a 100 x 50 frame takes the full width, which makes it 100 x 75. The 25 of
// extra height is split above and below, hence y = -12.5. The resolution is 4000 px / 100 mm *
// 25.4 = 1016 dpi.
void TestImageItem::assignmentFitsAndCovers()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(10, 10), QSizeF(100, 50));
    // The state is set to something other than 0 so that the later check shows the assignment
    // resetting it, not just a default left alone.
    box->setImageState(1);
    const int before = t.stack()->count();
    box->assignImage(fakeContent("fake4000x3000", QSize(4000, 3000)));
    QCOMPARE(t.stack()->count(), before + 1);
    QCOMPARE(t.stack()->text(t.stack()->count() - 1), QString("Image assigned"));
    QVERIFY(near(box->imageSize(), QSizeF(100, 75)));
    QVERIFY(near(box->imagePos(), QPointF(0, -12.5)));
    QCOMPARE(box->imageScale(), 1.0);
    QCOMPARE(box->imageRotation(), 0.0);
    QCOMPARE(box->imageState(), 0);
    // The content carries no unique id of its own, so the box falls back to the hash.
    QCOMPARE(box->imageUniqueId(), QString("fake4000x3000"));
    QVERIFY(near(box->effectiveResolution(), 1016.0));
}

void TestImageItem::resolutionTooLow_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("tooLow");
    // 400 px over 100 mm: 101.6 dpi, rounded 102.
    QTest::newRow("150 above 102") << "150"
                                   << "fake400x300" << true << true;
    // The box has a rounded 102 dpi. Compared against the unrounded 102.9 it would count as too
    // low, which this row rules out.
    QTest::newRow("102.9 counts as 102") << "102.9"
                                         << "fake400x300" << true << false;
    QTest::newRow("big photo") << "300"
                               << "fake4000x3000" << true << false;
    // The small photo is named but not assigned, so the warning must stay off for an empty box
    // even with a high minimum.
    QTest::newRow("no content") << "300"
                                << "fake400x300" << false << false;
}

// Builds a product with the row's minimum resolution, gives it to the project and asks the box.
// The second half takes away the shown size, where a resolution would need a division by a width
// that does not exist.
void TestImageItem::resolutionTooLow()
{
    QFETCH(QString, minimum);
    QFETCH(QString, hash);
    QFETCH(bool, content);
    QFETCH(bool, tooLow);
    QString xml = ProductFixture().xml();
    xml.replace("<price>", QStringLiteral("<minImageResolution>%1</minImageResolution><price>").arg(minimum));
    QDomDocument document;
    QVERIFY(Storable::parseDocument(xml.toUtf8(), &document));
    // The project keeps a pointer to this product. It is declared before the tree, so it also
    // outlives the tree when a failed check leaves the function early.
    Product product(document.documentElement(), QStringLiteral("fixture"));
    Tree t;
    t.project.setProduct(&product);
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    const QSize pixels = hash == "fake400x300" ? QSize(400, 300) : QSize(4000, 3000);
    if (content)
        box->assignImage(fakeContent(hash, pixels));
    QCOMPARE(box->isResolutionTooLow(), tooLow);
    // A box read without a photo size has no resolution, and is never too low.
    t.project.suspendUndo();
    box->setImageSize(QSizeF());
    t.project.resumeUndo();
    QVERIFY(!box->isResolutionTooLow());
    // Without a shown size there is nothing to derive a load size from, and the answer is the
    // invalid QSize(), not a zero or huge size.
    QCOMPARE(box->loadSize(500, QRectF(), false, false), QSize());
    t.project.setProduct(nullptr);
}

// Scale 2 turns 100 x 75 into 200 x 150. The photo's centre stays at the frame's centre (50, 25),
// so the position becomes 50 - 100 = -50 and 25 - 75 = -50. Size, position and scale belong to one
// undo step and come back together.
void TestImageItem::scaleAndRotationKeepTheCentre()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->assignImage(fakeContent("fake4000x3000", QSize(4000, 3000)));
    const int before = t.stack()->count();
    box->setImageScale(2);
    QCOMPARE(t.stack()->count(), before + 1);
    QCOMPARE(t.stack()->text(before), QString("Image scale changed"));
    QVERIFY(near(box->imageSize(), QSizeF(200, 150)));
    QVERIFY(near(box->imagePos(), QPointF(-50, -50)));
    t.stack()->undo();
    QCOMPARE(box->imageScale(), 1.0);
    QVERIFY(near(box->imageSize(), QSizeF(100, 75)));
    QVERIFY(near(box->imagePos(), QPointF(0, -12.5)));

    // The position is the photo's corner before the turn, so it has to move for the centre to
    // stay. A quarter turn sends the centre (50, 37.5) to (-37.5, 50); adding the position (87.5,
    // -25) gives (50, 25) again.
    box->setImageRotation(90);
    QVERIFY(near(box->imagePos(), QPointF(87.5, -25)));
    // The drawn centre: imagePos plus the rotated centre of the photo's own rectangle.
    QTransform drawn;
    drawn.translate(box->imagePos().x(), box->imagePos().y());
    drawn.rotate(box->imageRotation());
    QVERIFY(near(drawn.map(QPointF(50, 37.5)), QPointF(50, 25)));
    t.stack()->undo();
    QVERIFY(near(box->imagePos(), QPointF(0, -12.5)));

    // The direct setter changes the angle and leaves the position alone. Other tests use it to
    // prepare an angle without moving the photo.
    box->setImageRotationDirect(90);
    QCOMPARE(box->imageRotation(), 90.0);
    QVERIFY(near(box->imagePos(), QPointF(0, -12.5)));
}

// The turn goes to the next lower multiple of 90, and from 0 on to 270; an odd angle such as 30
// first drops to 0. A start of -90 gives 270 as 0 does, unlike 270 itself, which goes on to 180.
void TestImageItem::rotate90Degrees_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("expected");
    QTest::newRow("0") << 0.0 << 270.0;
    QTest::newRow("270") << 270.0 << 180.0;
    QTest::newRow("180") << 180.0 << 90.0;
    QTest::newRow("90") << 90.0 << 0.0;
    QTest::newRow("30") << 30.0 << 0.0;
    QTest::newRow("-90") << -90.0 << 270.0;
}

void TestImageItem::rotate90Degrees()
{
    QFETCH(double, start);
    QFETCH(double, expected);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->assignImage(fakeContent("fake4000x3000", QSize(4000, 3000)));
    // The starting angle is preparation and must not appear on the stack, where the test expects a
    // single step for the quarter turn.
    t.project.suspendUndo();
    box->setImageRotationDirect(start);
    t.project.resumeUndo();
    const int before = t.stack()->count();
    box->rotate90Degrees();
    QCOMPARE(t.stack()->count(), before + 1);
    QCOMPARE(t.stack()->text(before), QString("Rotate 90 Degrees"));
    QCOMPARE(box->imageRotation(), expected);
    // Lying on its side the 100 x 75 photo is only 75 wide, too narrow for the frame of 100. It
    // has to grow by 100 / 75 = 4/3, which gives a size of 133.33 x 100 before the turn.
    if (expected == 270.0 || expected == 90.0) {
        QVERIFY(near(box->imageScale(), 4.0 / 3.0));
        QVERIFY(near(box->imageSize(), QSizeF(400.0 / 3.0, 100), 1e-6));
    }
    // The turned photo covers the frame.
    QTransform drawn;
    drawn.translate(box->imagePos().x(), box->imagePos().y());
    drawn.rotate(box->imageRotation());
    // mapRect() returns the bounding rectangle, which equals the drawn photo because every
    // expected angle is a multiple of 90. The small margin absorbs rounding from the rotation and
    // from the factor 4/3.
    const QRectF covered = drawn.mapRect(box->imageRect());
    QVERIFY(covered.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QRectF(0, 0, 100, 50)));
}

// One box has no photo and the other has a photo but zero width. Fitting either would divide by
// something missing or zero, so the calls must leave scale, angle and position as they are and
// record no undo step.
void TestImageItem::emptyOrFlatBoxesStayUnchanged()
{
    Tree t;
    auto *empty = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    auto *flat = t.add<ImageItem>(QPointF(0, 0), QSizeF(0, 50));
    t.project.suspendUndo();
    // The hash is set directly, without an assignment that would fit the photo, and its size is
    // made known below. That leaves the frame's zero width as the reason why nothing can be
    // fitted.
    flat->setImageHash("fake4000x3000");
    t.project.resumeUndo();
    ImageManager::cacheImageSize("fake4000x3000", QSize(4000, 3000));
    const int before = t.stack()->count();
    for (ImageItem *box : {empty, flat}) {
        box->rotate90Degrees();
        box->fitImageToFrame();
        box->fitFrameToImage();
        QCOMPARE(box->imageScale(), 1.0);
        QCOMPARE(box->imageRotation(), 0.0);
        QVERIFY(std::isfinite(box->imagePos().x()) && std::isfinite(box->imagePos().y()));
    }
    QCOMPARE(t.stack()->count(), before);
}

// The photo is shown 150 wide in a frame of 100. A face at 0.9 lies at 135, and centring it would
// need x = 50 - 135 = -85, but the position stops at 100 - 150 = -50 so that no gap opens on the
// right. At 0.1 the wish is 35 and the limit is 0.
void TestImageItem::faceCentre_data()
{
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("right face: right edge meets the frame") << QPointF(0.9, 0.5) << QPointF(-50, 0);
    QTest::newRow("middle") << QPointF(0.5, 0.5) << QPointF(-25, 0);
    QTest::newRow("left face: stays at the left edge") << QPointF(0.1, 0.5) << QPointF(0, 0);
}

void TestImageItem::faceCentre()
{
    QFETCH(QPointF, centre);
    QFETCH(QPointF, expected);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    // The function only calculates. The box holds no photo here; the pixel size and the shown size
    // are arguments, and the frame supplies the limits. With shown height equal to frame height, y
    // has no room and stays 0.
    QVERIFY(near(box->imagePosForFaceCentre(centre, QSize(6000, 2000), QSizeF(150, 50)), expected));
}

// Three boxes take the three ways through detection: a stored record without a centre, a stored
// record with one, and no record. The detection counter tells them apart, since a stored record
// must be used without running the detector.
void TestImageItem::detectFacesUsesRecordsAndDetector()
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    Tree t;
    ImageManager *manager = t.project.imageManager();
    // Face records are kept per image hash, so each box gets a colour and thereby a hash of its
    // own. The 30 degree angle is set directly to show later that a detection moves the photo but
    // does not turn it.
    auto box = [&](const QColor &color) {
        auto *item = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
        const QString hash = t.registerPng(QSize(60, 20), color);
        ImageItemContent content;
        content.imageHash = hash;
        content.imageSize = QSize(60, 20);
        item->assignImage(content);
        t.project.suspendUndo();
        item->setImageRotationDirect(30);
        t.project.resumeUndo();
        return item;
    };
    // Stored: no usable centre.
    ImageItem *noCentre = box(Qt::red);
    QVERIFY(manager->setFaceInfo(noCentre->imageHash(), 2));
    QVERIFY(!noCentre->detectFaces(false));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 0);
    // Stored centre.
    ImageItem *stored = box(Qt::green);
    QVERIFY(manager->setFaceInfo(stored->imageHash(), 3, 0.9, 0.5));
    const int before = t.stack()->count();
    QVERIFY(stored->detectFaces(false));
    QCOMPARE(t.stack()->text(before), QString("Face Detection"));
    QCOMPARE(stored->imageRotation(), 30.0);
    QCOMPARE(FaceDetector::detectionCountForTesting(), 0);
    // No record: the detector runs once and its result is kept.
    ImageItem *fresh = box(Qt::blue);
    FaceDetector::Result found;
    found.state = 3;
    found.center = QPointF(0.9, 0.5);
    // The result is supplied only now. The counter standing at 0 up to this point shows that both
    // earlier boxes were answered from their records.
    FaceDetector::setResultForTesting(found);
    QVERIFY(fresh->detectFaces(false));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 1);
    const ImageManager::FaceInfo info = manager->faceInfo(fresh->imageHash());
    QCOMPARE(info.kind, 2);
    QVERIFY(near(info.centerX, 0.9));
    QCOMPARE(fresh->imageRotation(), 30.0);
    // A 60 x 20 photo covers the 100 x 50 frame at 150 x 50. Turned back to 0 about its centre it
    // shows the position detection chose: a face at 135 pushes the photo to its limit of -50.
    fresh->setImageRotation(0);
    QVERIFY(near(fresh->imagePos(), QPointF(-50, 0)));
}

// A given width is used as it is and the height follows the photo: 500 gives 375. The generous
// form loads half as much again, 750 x 562.5, rounded to 563. Width 0 derives the size from the
// shown millimetres: 100 mm at 300 dpi is 1181.1 px, rounded up to 1182.
void TestImageItem::loadSize_data()
{
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("generous");
    QTest::addColumn<bool>("capped");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("500") << QSizeF(100, 75) << "fake4000x3000" << 500 << false << false << QSize(500, 375);
    QTest::newRow("500 generous") << QSizeF(100, 75) << "fake4000x3000" << 500 << true << false
                                  << QSize(750, 563);
    QTest::newRow("print size") << QSizeF(100, 75) << "fake4000x3000" << 0 << false << false
                                << QSize(1182, 886);
    // At 300 dpi a width of 1000 mm would need over 11800 px, but the photo has 8000, so its own
    // size is the upper bound. With the cap the same request ends at 4000 x 3000.
    QTest::newRow("uncapped") << QSizeF(1000, 750) << "fake8000x6000" << 0 << false << false
                              << QSize(8000, 6000);
    QTest::newRow("capped") << QSizeF(1000, 750) << "fake8000x6000" << 0 << false << true
                            << QSize(4000, 3000);
}

void TestImageItem::loadSize()
{
    QFETCH(QSizeF, shown);
    QFETCH(QString, hash);
    QFETCH(int, width);
    QFETCH(bool, generous);
    QFETCH(bool, capped);
    QFETCH(QSize, expected);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    ImageManager::cacheImageSize(hash, hash == "fake8000x6000" ? QSize(8000, 6000) : QSize(4000, 3000));
    // Hash and shown size are set directly, so the size under test comes from the row and not from
    // a fit into the 100 x 50 frame.
    t.project.suspendUndo();
    box->setImageHash(hash);
    box->setImageSize(shown);
    t.project.resumeUndo();
    QCOMPARE(box->loadSize(width, QRectF(), generous, capped), expected);
}

// First an element with hardly any attributes shows the defaults, including a correction effect
// that exists though none was written. Then a full box is read, written and read again, and the
// two must agree in geometry, hash, effect chain and correction.
void TestImageItem::xmlDefaultsAndRoundTrip()
{
    auto plain = readBox(R"x(<ImageItem size="QSizeF(100, 50)" isOutstanding="1"/>)x");
    QVERIFY(plain);
    QVERIFY(plain->optimizeImageInPdf());
    QCOMPARE(plain->typeNumber(), 1);
    QCOMPARE(plain->imageScale(), 1.0);
    QCOMPARE(plain->imagePos(), QPointF(0, 0));
    // The attribute is present in the XML above and is still not taken over when reading.
    QVERIFY(!plain->isOutstanding());
    QVERIFY(qobject_cast<ImageCorrectionEffect *>(plain->imageCorrectionEffect()));

    // The correction sits in an element of its own, while effects placed directly below the item
    // form the chain. A disabled effect is kept in that chain, so two are counted, and the preset
    // name becomes the name of the chain.
    auto box = readBox(
        R"x(<ImageItem imageHash="h" effectPresetName="Warm" imageScale="1.5" imageRotation="12.25">)x"
        R"x(<imageCorrectionEffect><ImageCorrectionEffect enabled="1" brightness="0.25"/>)x"
        R"x(</imageCorrectionEffect><SepiaEffect enabled="1"/><GreyscaleEffect enabled="0"/>)x"
        R"x(</ImageItem>)x");
    QVERIFY(box);
    QVERIFY(qobject_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect()));
    QCOMPARE(box->imageEffects().effects().size(), 2);
    QCOMPARE(box->imageEffects().name(), QString("Warm"));
    QCOMPARE(box->effectPresetName(), QString("Warm"));

    const QDomDocument document = velmora::test::writtenDocument(box.get(), Storable::File, box->className());
    const QDomElement element = document.documentElement();
    QCOMPARE(element.firstChildElement("imageCorrectionEffect").firstChildElement().tagName(),
             QString("ImageCorrectionEffect"));
    auto back = readBox(document.toString());
    QVERIFY(back);
    QCOMPARE(back->imageScale(), 1.5);
    QCOMPARE(back->imageRotation(), 12.25);
    QCOMPARE(back->imageHash(), QString("h"));
    QVERIFY(back->imageEffects() == box->imageEffects());
    QVERIFY(back->imageCorrectionEffect()->isEqual(box->imageCorrectionEffect()));
}

// A missing type number reads as 1, while one that is not a number reads as 0. The angle nan and a
// coordinate of 1e400, which exceeds the range of a double, must both come out as 0.
void TestImageItem::xmlBadInput_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("typeNumber");
    QTest::newRow("empty correction element") << R"x(<ImageItem><imageCorrectionEffect/></ImageItem>)x"
                                              << "Unknown Model class:" << 1;
    // ImageItem is a known class, so creating it logs nothing. It is no correction effect, though,
    // and the box must end up with a proper one all the same.
    QTest::newRow("correction element holding an item")
        << R"x(<ImageItem><imageCorrectionEffect><ImageItem/></imageCorrectionEffect></ImageItem>)x"
        << "" << 1;
    QTest::newRow("type 0") << R"x(<ImageItem typeNumber="0"/>)x"
                            << "" << 0;
    QTest::newRow("type abc, rotation nan, huge position")
        << R"x(<ImageItem typeNumber="abc" imageRotation="nan" imagePos="QPointF(1e400, 0)"/>)x"
        << "" << 0;
    QTest::newRow("scale 0") << R"x(<ImageItem imageScale="0"/>)x"
                             << "" << 1;
    QTest::newRow("scale -2") << R"x(<ImageItem imageScale="-2"/>)x"
                              << "" << 1;
    QTest::newRow("scale text") << R"x(<ImageItem imageScale="abc"/>)x"
                                << "" << 1;
}

// Whatever the input, the box must be usable: a correction effect of the right type, no effects in
// the chain, and a finite scale above 0. The scale is not compared with a fixed value; a later
// rescaling starts from it, and that must not produce an infinite size.
void TestImageItem::xmlBadInput()
{
    QFETCH(QString, xml);
    QFETCH(QString, logged);
    QFETCH(int, typeNumber);
    LogCapture log;
    auto box = readBox(xml);
    QVERIFY(box);
    // Rows with an empty text make no claim about the log; they do not demand silence.
    if (!logged.isEmpty())
        QVERIFY(log.contains(logged));
    QVERIFY(qobject_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect()));
    QVERIFY(box->imageEffects().effects().isEmpty());
    QCOMPARE(box->typeNumber(), typeNumber);
    QCOMPARE(box->imageRotation(), 0.0);
    QCOMPARE(box->imagePos(), QPointF(0, 0));
    QVERIFY(std::isfinite(box->imageScale()) && box->imageScale() > 0);
    // The next rescaling stays finite.
    box->setSize(QSizeF(10, 10));
    box->setImageSize(QSizeF(10, 10));
    box->setImageScale(2);
    QVERIFY(std::isfinite(box->imageSize().width()));
}

// Removing the photo clears the hashes and the unique id, switches PDF optimisation back on and
// resets the correction. Shown size, scale, effects and item style stay. Each of these is set to
// something other than its default first, so that a reset and a kept value can be told apart.
void TestImageItem::clearContentKeepsGeometry()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    ImageItemContent content = fakeContent("fake4000x3000", QSize(4000, 3000));
    content.imageUniqueId = "unique";
    ImageEffectContainer effects(false, "Warm");
    effects.addEffect(new SepiaEffect);
    content.effects = effects;
    box->assignImage(content);
    t.project.suspendUndo();
    box->setOptimizeImageInPdf(false);
    box->setImageScale(2);
    static_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect())->setBrightness(0.5);
    t.project.resumeUndo();
    // The pointer is remembered, because the style object itself has to survive the removal, not
    // merely an equal one.
    ItemStyle *style = box->itemStyle();
    const QSizeF shown = box->imageSize();
    const int before = t.stack()->count();
    box->clearContent();
    QCOMPARE(t.stack()->count(), before + 1);
    QCOMPARE(t.stack()->text(before), QString("Image removed"));
    QVERIFY(box->imageHash().isEmpty() && box->externalImageHash().isEmpty() &&
            box->imageUniqueId().isEmpty());
    QVERIFY(box->optimizeImageInPdf());
    QCOMPARE(box->imageSize(), shown);
    QCOMPARE(box->imageScale(), 2.0);
    QCOMPARE(box->imageEffects().effects().size(), 1);
    QCOMPARE(static_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect())->brightness(), 0.0);
    QCOMPARE(box->itemStyle(), style);
    // The call returns false when there was nothing to remove, so it shows that clearContent() has
    // already dropped the cached size. The loop below enters it again through fakeContent().
    QVERIFY(!ImageManager::removeCachedImageSize("fake4000x3000"));

    // Only an exact background item gets its default style back.
    auto *background = t.sheet->backgroundImageItem(DataTypes::FullPage);
    auto *spine = new SpineBackgroundImageItem;
    spine->initialize(DataTypes::Spine, QPointF(0, 0), QSizeF(10, 297));
    t.project.suspendUndo();
    t.sheet->backgroundLayer()->addItem(spine);
    t.project.resumeUndo();
    // The spine item is also a background but of a derived class, and it keeps the style it was
    // given.
    for (ImageItem *item : QList<ImageItem *>{background, spine}) {
        item->assignImage(fakeContent("fake4000x3000", QSize(4000, 3000)));
        auto *own = new BackgroundColorItemStyle;
        t.project.suspendUndo();
        item->setItemStyle(own);
        t.project.resumeUndo();
        item->clearContent();
        // The two conditions must agree: the spine still has its own style, the plain background
        // does not. The pointer is only compared, not followed, since the background's style has
        // been replaced by then.
        QCOMPARE(item->itemStyle() == own, item == spine);
    }
}

// The chain is put together in a fixed order: correction, then the box's own effects, then those
// of its style. The cache key takes its effects hash from this same chain, so a change to any part
// of it leads to a different cached picture.
void TestImageItem::effectChainAndCacheKeys()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->assignImage(fakeContent("fake4000x3000", QSize(4000, 3000)));
    // A correction with its defaults changes nothing and stays out of the chain.
    QVERIFY(box->renderEffects().effects().isEmpty());
    QCOMPARE(box->imageCacheKey(QSize(10, 10)).effectsHash(), QString());
    QCOMPARE(box->imageCacheKey(QSize(10, 10)).hash(), QString("fake4000x3000"));

    ImageEffectContainer effects;
    effects.addEffect(new SepiaEffect);
    // The box gets a disabled greyscale effect and the style an enabled one. The name appearing
    // once, in last place, shows that the disabled effect was left out and that the style's
    // effects come after the box's.
    auto *off = new GreyscaleEffect;
    off->setEnabled(false);
    effects.addEffect(off);
    t.project.suspendUndo();
    box->setImageEffects(effects);
    static_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect())->setBrightness(0.2);
    t.project.resumeUndo();
    auto *style = qobject_cast<DefaultImageItemStyle *>(box->itemStyle());
    QVERIFY(style);
    ImageEffectContainer styleEffects;
    styleEffects.addEffect(new GreyscaleEffect);
    style->setImageStyleEffects(styleEffects);

    auto classes = [](const ImageEffectContainer &chain) {
        QStringList names;
        for (const ImageEffect *effect : chain.effects())
            names << effect->className();
        return names;
    };
    QCOMPARE(classes(box->renderEffects()),
             QStringList({"ImageCorrectionEffect", "SepiaEffect", "GreyscaleEffect"}));
    // Switching the preview off takes the correction out of the rendered chain although its
    // brightness is still 0.2.
    box->setCorrectionEffectPreview(false);
    QCOMPARE(classes(box->renderEffects()), QStringList({"SepiaEffect", "GreyscaleEffect"}));
    const CacheKey key = box->imageCacheKey(QSize(10, 10));
    QVERIFY(!key.effectsHash().isEmpty());
    QCOMPARE(key.effectsHash(), box->renderEffects().effectsHash());
    // The sepia look normalises the intensity range of the whole picture.
    QVERIFY(!box->hasOnlyScaleIndependentEffects());

    // A box without a photo answers with an empty key hash, a null image and a resolution of -1,
    // so callers can recognise each case without asking for the content first.
    auto *empty = t.add<ImageItem>(QPointF(0, 0), QSizeF(10, 10));
    QVERIFY(empty->imageCacheKey(QSize(10, 10)).hash().isEmpty());
    QVERIFY(empty->imageWithEffects(QSize(10, 10), QRect(), 1.0).isNull());
    QCOMPARE(empty->effectiveResolution(), -1.0);
}

void TestImageItem::liveTransform_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("live");
    QTest::newRow("at rest") << "" << false;
    QTest::newRow("box resized") << "resizing" << true;
    QTest::newRow("box rotated") << "rotating" << true;
    QTest::newRow("photo scaled") << "image scaling" << true;
    QTest::newRow("view zooming") << "view scaling" << true;
    QTest::newRow("view zoom ended") << "view scaling ended" << false;
}

// While the box or its photo changes, or the project's view zooms, the graphics draw what they
// have instead of loading a new size.
void TestImageItem::liveTransform()
{
    QFETCH(QString, state);
    QFETCH(bool, live);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    if (state == "resizing")
        box->setIsResizing(true);
    else if (state == "rotating")
        box->setIsRotating(true);
    else if (state == "image scaling")
        box->setIsImageScaling(true);
    else if (state.startsWith("view scaling"))
        t.project.setDrawingViewScaling(true);
    // The ended state also begins with the words tested above, so zooming has been switched on by
    // now and is switched off again here. The row thus shows that the live state goes away.
    if (state == "view scaling ended")
        t.project.setDrawingViewScaling(false);
    QCOMPARE(box->isInLiveTransform(), live);
}

// The optimised photo is cached under the photo's hash followed by "_enhanced", apart from the
// photo itself; a box without photo has none.
void TestImageItem::enhancedImageHasItsOwnKey()
{
    Tree t;
    QVERIFY(t.fileCreated);
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    const ImageEnhancement enhancement;
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(QColor(90, 100, 110));
    // All arguments are usable here; the result is null because the box has no hash to form a
    // cache key from.
    QVERIFY(box->enhancedImage(QSize(40, 20), QRect(), 1.0, source, true, true, false, enhancement).isNull());

    const QString hash = t.registerPng(QSize(40, 20), Qt::gray);
    QVERIFY(!hash.isEmpty());
    ImageItemContent content;
    content.imageHash = hash;
    content.imageSize = QSize(40, 20);
    box->assignImage(content);
    QCOMPARE(box->effectiveImageHash(), hash);
    const QRect crop(2, 2, 30, 16);
    const QImage enhanced =
        box->enhancedImage(QSize(40, 20), crop, 0.5, source, true, true, false, enhancement);
    QVERIFY(!enhanced.isNull());

    LockedCache<CacheKey, QImage> &cache = ImageCache::instance().effectImageCache();
    QImage cached;
    // Effects, size, crop and scale are part of the key, so this lookup must repeat the values of
    // the call exactly. The following lookup uses the plain hash and must miss, or the optimised
    // picture would be shown in place of the photo.
    QVERIFY(cache.peek(CacheKey(hash + "_enhanced", box->renderEffects(), QSize(40, 20), crop, 0.5), cached));
    QCOMPARE(cached, enhanced);
    QVERIFY(!cache.peek(CacheKey(hash, box->renderEffects(), QSize(40, 20), crop, 0.5), cached));
    // The next request is served from that entry, whatever source it brings.
    QImage other(40, 20, QImage::Format_RGB32);
    other.fill(Qt::black);
    QCOMPARE(box->enhancedImage(QSize(40, 20), crop, 0.5, other, true, true, false, enhancement), enhanced);
}

// Two changes are recorded and then undone in reverse order. Undoing the correction has to bring
// back the first object itself, so the box must not delete an effect it replaces while a step on
// the stack still refers to it.
void TestImageItem::effectAndCorrectionUndo()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    ImageEffect *first = box->imageCorrectionEffect();
    ImageEffectContainer warm(false, "Warm");
    warm.addEffect(new SepiaEffect);
    box->setImageEffects(warm);
    QCOMPARE(t.stack()->text(t.stack()->count() - 1), QString("Image effects changed"));
    QCOMPARE(box->effectPresetName(), QString("Warm"));
    auto *second = new ImageCorrectionEffect;
    second->initDefaults();
    box->setImageCorrectionEffect(second);
    QCOMPARE(t.stack()->text(t.stack()->count() - 1), QString("Image corrected"));
    QCOMPARE(box->imageCorrectionEffect(), second);
    // The box becomes the QObject parent of the effect it is given, and with that its owner.
    QCOMPARE(second->parent(), box);
    t.stack()->undo();
    QCOMPARE(box->imageCorrectionEffect(), first);
    t.stack()->undo();
    QVERIFY(box->imageEffects().effects().isEmpty());
    t.stack()->redo();
    QCOMPARE(box->imageEffects().effects().size(), 1);
}

// With this photo strip border an empty effect set is replaced by a greyscale one, which also
// supplies the preset name. Any effects the caller brings take precedence over that rule.
void TestImageItem::photoStripGetsGreyscale()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    auto *style = new BorderImageItemStyle;
    style->setBorderId(QStringLiteral("photostrip01.png"));
    t.project.suspendUndo();
    box->setItemStyle(style);
    t.project.resumeUndo();
    box->applyNewImageEffects(ImageEffectContainer());
    QCOMPARE(box->imageEffects().name(), QString("Greyscale"));
    QCOMPARE(box->imageEffects().effects().size(), 1);
    QCOMPARE(box->effectPresetName(), QString("Greyscale"));
    // Effects of its own are taken as they are.
    ImageEffectContainer sepia(false, "Mine");
    sepia.addEffect(new SepiaEffect);
    box->applyNewImageEffects(sepia);
    QCOMPARE(box->imageEffects().name(), QString("Mine"));
}

// Two registrations are started before either can deliver. The result of the first is dropped, so
// the box ends up with the second photo and one undo step. The two pictures differ in shape, 40 x
// 30 against 30 x 40, so the size shows which one arrived.
void TestImageItem::asyncRegistrationsKeepTheNewest()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    const QUrl first = writePng("first.png", QSize(40, 30), Qt::red);
    const QUrl second = writePng("second.png", QSize(30, 40), Qt::blue);
    SignalRecorder recorder;
    recorder.record("changing", box, &ImageItem::changingImage);
    LogCapture log;
    const int before = t.stack()->count();
    box->registerImageUrlAsync(first, false);
    box->registerImageUrlAsync(second, false);
    QVERIFY(box->isChangingImage());
    // The macro keeps the event loop running while it waits, which the results need in order to
    // reach the box.
    QTRY_VERIFY_WITH_TIMEOUT(!box->isChangingImage(), 10000);
    QVERIFY(settleQueueManager());
    QVERIFY(log.contains("ignoring older call"));
    QCOMPARE(box->imageUniqueId(), md5(second.toString()));
    QCOMPARE(box->originalImageSize(), QSize(30, 40));
    QCOMPARE(t.stack()->count(), before + 1);
    QCOMPARE(t.stack()->text(before), QString("Image assigned"));
    // The signal tells of a change of state, not of single requests: true when the first
    // registration starts, nothing for the second, and false once the newest has arrived.
    QCOMPARE(recorder.count("changing"), 2);
    QCOMPARE(recorder.emissions().first().arguments.first().toBool(), true);
    QCOMPARE(recorder.emissions().last().arguments.first().toBool(), false);

    // A photo id gives the MD5 of the id.
    Flickr::setPhotoSourceUrlForTesting(first.toString());
    box->registerFlickrPhoto(QStringLiteral("4711"), false);
    QCOMPARE(box->imageUniqueId(), md5("4711"));
    QCOMPARE(box->originalImageSize(), QSize(40, 30));
}

void TestImageItem::laterChangeWinsOverARunningRegistration_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("pasted photo") << "paste";
    QTest::newRow("photo removed") << "clear";
    QTest::newRow("another box's photo") << "assign";
    QTest::newRow("photos exchanged") << "exchange";
    QTest::newRow("photo stored at once") << "register";
}

// A photo still being registered for a box (a download, say) when the user gives the box another
// photo or removes it: the user's change stays, and the photo of the registration is not held.
void TestImageItem::laterChangeWinsOverARunningRegistration()
{
    // The box starts with one photo and is given another while a third is loading. The user's
    // change must win at once, and the late result must find nothing to do.
    QFETCH(QString, change);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    auto *other = t.add<ImageItem>(QPointF(120, 0), QSizeF(100, 50));
    const QString old = t.registerPng(QSize(20, 20), Qt::green);
    const QString given = t.registerPng(QSize(30, 40), Qt::blue);
    box->assignPastedImage(old, QString(), nullptr);
    other->assignPastedImage(given, QString(), nullptr);
    const QUrl loading = writePng("loading.png", QSize(40, 30), Qt::red);

    box->registerImageUrlAsync(loading, false);
    QVERIFY(box->isChangingImage());
    QString expected = given;
    if (change == QLatin1String("paste")) {
        box->assignPastedImage(given, QString(), nullptr);
    } else if (change == QLatin1String("clear")) {
        box->clearContent();
        expected.clear();
    } else if (change == QLatin1String("assign")) {
        // The content record is taken from the other box, which keeps its photo.
        box->assignImage(ImageItemContent(other));
    } else if (change == QLatin1String("exchange")) {
        box->exchangeImages(other);
    } else {
        QVERIFY(box->registerImageUrl(writePng("now.png", QSize(30, 40), Qt::blue), false));
        // This path stores a new file, so the expected hash is read back from the box right after
        // the call. The later comparison then shows that the running registration did not replace
        // it.
        expected = box->imageHash();
    }
    // The state ends with the user's change, before the job itself has finished.
    QVERIFY(!box->isChangingImage());
    QVERIFY(settleQueueManager());
    // The queue being settled does not mean that every result has been delivered. The short wait
    // lets the event loop pass on a late one, which would then show as a wrong hash.
    QTest::qWait(50);
    QCOMPARE(box->imageHash(), expected);
    QVERIFY(!box->isChangingImage());
    if (change == QLatin1String("exchange"))
        QCOMPARE(other->imageHash(), old);
    // Photos stored by a registration are held until a box takes them. The superseded one has to
    // be released as well, so the list must be empty.
    QVERIFY(t.project.imageManager()->heldImageIds().isEmpty());
}

// Four ways to fail: each must leave the photo and the undo stack untouched. The changing signal
// may go up and down in between, but its last value has to be false, or the box would seem to be
// loading for good.
void TestImageItem::invalidRegistrationChangesNothing()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->assignImage(fakeContent("fake4000x3000", QSize(4000, 3000)));
    SignalRecorder recorder;
    recorder.record("changing", box, &ImageItem::changingImage);
    const int before = t.stack()->count();
    // A URL that does not load, an unknown photo id, a hash without pixel size.
    box->registerImageUrl(QUrl::fromLocalFile(mDir.filePath("missing.png")), false);
    Flickr::setPhotoSourceUrlForTesting(QString());
    box->registerFlickrPhoto(QStringLiteral("unknown"), false);
    box->assignPastedImage(QStringLiteral("nosuchhash"), QString(), nullptr);
    ImageRegisterPayload empty;
    box->onRegisterImageUrlAsyncFinished(empty);
    QCOMPARE(t.stack()->count(), before);
    QCOMPARE(box->imageHash(), QString("fake4000x3000"));
    QVERIFY(!box->isChangingImage());
    QVERIFY(recorder.count("changing") >= 2);
    QCOMPARE(recorder.emissions().last().arguments.first().toBool(), false);
}

// Detection is switched on for both parts. The cover comes first and must leave the counter at 0;
// the ordinary sheet then raises it to 1, which proves that the settings do lead to a detection
// where the sheet permits it.
void TestImageItem::materialCoverAsksForNoFaces()
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    const QUrl url = writePng("face.png", QSize(40, 30), Qt::yellow);
    // A second colour gives a second hash, so nothing recorded for the first photo could answer
    // for this one.
    const QUrl other = writePng("face2.png", QSize(40, 30), Qt::cyan);
    {
        Tree t(new MaterialCoverSheet, Sheet::Cover);
        auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
        box->registerImageUrlAsync(url, false);
        QTRY_VERIFY_WITH_TIMEOUT(!box->isChangingImage(), 10000);
        QVERIFY(box->hasContent());
        QCOMPARE(FaceDetector::detectionCountForTesting(), 0);
        QVERIFY(!box->canStartEditing());
        QVERIFY(settleQueueManager());
    }
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->registerImageUrlAsync(other, false);
    QTRY_VERIFY_WITH_TIMEOUT(!box->isChangingImage(), 10000);
    QCOMPARE(FaceDetector::detectionCountForTesting(), 1);
    QVERIFY(box->canStartEditing());
}

void TestImageItem::externallyEditedImage_data()
{
    QTest::addColumn<QSize>("editedSize");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("same size keeps the geometry") << QSize(40, 30) << true;
    QTest::newRow("other size is fitted again") << QSize(30, 30) << false;
}

// An edited picture is kept beside the original: hash and unique id stay, and the effective hash
// becomes the external one. With equal pixel size the geometry is untouched; otherwise the photo
// is fitted anew, 30 x 30 covering 100 x 50 as 100 x 100 with y = -25.
void TestImageItem::externallyEditedImage()
{
    QFETCH(QSize, editedSize);
    QFETCH(bool, keeps);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->registerImageUrl(writePng("photo.png", QSize(40, 30), Qt::red), false);
    const QString hash = box->imageHash();
    const QString unique = box->imageUniqueId();
    QVERIFY(!hash.isEmpty());
    // Scale 2 and 10 degrees differ from what a fresh fit gives, so the two rows cannot be
    // confused.
    box->setImageScale(2);
    box->setImageRotation(10);
    const QPointF pos = box->imagePos();
    const QSizeF shown = box->imageSize();
    box->registerExternallyEditedImage(
        writePng(QStringLiteral("edited%1.png").arg(editedSize.width()), editedSize, Qt::green));
    QTRY_VERIFY_WITH_TIMEOUT(box->hasExternalImage(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!box->isChangingImage(), 10000);
    QCOMPARE(box->imageHash(), hash);
    QCOMPARE(box->imageUniqueId(), unique);
    QCOMPARE(box->effectiveImageHash(), box->externalImageHash());
    if (keeps) {
        QVERIFY(near(box->imagePos(), pos));
        QVERIFY(near(box->imageSize(), shown));
        QCOMPARE(box->imageScale(), 2.0);
        QCOMPARE(box->imageRotation(), 10.0);
    } else {
        QCOMPARE(box->imageScale(), 1.0);
        QCOMPARE(box->imageRotation(), 0.0);
        QVERIFY(near(box->imageSize(), QSizeF(100, 100)));
        QVERIFY(near(box->imagePos(), QPointF(0, -25)));
    }
}

// With the last argument true the frame follows the photo: a 40 x 20 photo covers the 30 x 30 box
// at 60 x 30, and the frame takes that size with the position at 0. Photos taken over from another
// document also lose the PDF optimisation.
void TestImageItem::imageFromOtherDocumentResizesFrame()
{
    Project source;
    QString error;
    QVERIFY(source.createFile(error));
    const QString hash = source.imageManager()->registerImageData(pngBytes(QSize(40, 20), Qt::red),
                                                                  DbFile::PhotoImage, QString());
    QVERIFY(!hash.isEmpty());
    Tree t;
    auto *shown = t.add<ImageItem>(QPointF(0, 0), QSizeF(30, 30));
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(30, 30));
    shown->registerImageData(hash, &source, false);
    // The flag of the first box is turned on by hand after its own registration. It must be off
    // again once the second box registers the same photo, although nothing is called on the first
    // box in between.
    t.project.suspendUndo();
    shown->setOptimizeImageInPdf(true);
    t.project.resumeUndo();
    box->registerImageData(hash, &source, true);
    QVERIFY(near(box->size(), QSizeF(60, 30)));
    QVERIFY(near(box->imageSize(), QSizeF(60, 30)));
    QCOMPARE(box->imagePos(), QPointF(0, 0));
    QVERIFY(!box->optimizeImageInPdf());
    QVERIFY(!shown->optimizeImageInPdf());
    QVERIFY(box->imageUniqueId() == box->imageHash() || box->imageUniqueId().isEmpty());

    // The same through the background job.
    auto *later = t.add<ImageItem>(QPointF(0, 0), QSizeF(30, 30));
    later->registerImageFromDocumentAsync(hash, &source, true);
    // The job reads from the source project while it runs, so that project has to stay alive until
    // the box reports that it has finished.
    QVERIFY(later->isChangingImage());
    QTRY_VERIFY_WITH_TIMEOUT(!later->isChangingImage(), 10000);
    QCOMPARE(later->imageHash(), hash);
    QVERIFY(near(later->size(), QSizeF(60, 30)));
    QVERIFY(!later->optimizeImageInPdf());
    // Without any document to register into nothing starts.
    ImageItem loose;
    loose.initialize(QPointF(0, 0), QSizeF(10, 10));
    // This box belongs to no project and so has no document to store the photo in. The call
    // returns without entering the changing state, which nothing would end.
    loose.registerImageFromDocumentAsync(hash, &source, false);
    QVERIFY(!loose.isChangingImage());
}

// Both photos change places in a single undo step, and each is fitted to its new frame: 20 x 40
// covers 100 x 50 as 100 x 200, and 40 x 20 covers 50 x 50 as 100 x 50.
void TestImageItem::exchangeAndDesignerHash()
{
    Tree t;
    auto *a = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    auto *b = t.add<ImageItem>(QPointF(0, 0), QSizeF(50, 50));
    const QString wide = t.registerPng(QSize(40, 20), Qt::red);
    const QString tall = t.registerPng(QSize(20, 40), Qt::blue);
    // In designer mode a registration also notes the hash as the original photo, by which presets
    // find the box later. Outside that mode the field stays empty.
    setThemePackDesignerModeForTesting(true);
    a->registerImageData(wide, nullptr, false);
    QCOMPARE(a->originalImageHash(), wide);
    setThemePackDesignerModeForTesting(false);
    b->registerImageData(tall, nullptr, false);
    QVERIFY(b->originalImageHash().isEmpty());
    const int before = t.stack()->count();
    a->exchangeImages(b);
    QCOMPARE(t.stack()->count(), before + 1);
    QCOMPARE(t.stack()->text(before), QString("Image exchanged"));
    QCOMPARE(a->imageHash(), tall);
    QCOMPARE(b->imageHash(), wide);
    QVERIFY(near(a->imageSize(), QSizeF(100, 200)));
    QVERIFY(near(b->imageSize(), QSizeF(100, 50)));
    t.stack()->undo();
    QCOMPARE(a->imageHash(), wide);
    QCOMPARE(b->imageHash(), tall);
}

void TestImageItem::registerImageDataWithoutDocuments()
{
    // Neither a target document nor a project.
    ImageItem loose;
    loose.initialize(QPointF(0, 0), QSizeF(10, 10));
    loose.registerImageData(QStringLiteral("abc"), nullptr, false);
    QVERIFY(!loose.hasContent());
    QVERIFY(!loose.isChangingImage());
    // The target lacks the image and there is no source document.
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(10, 10));
    const int before = t.stack()->count();
    // The project has a file, but the hash is not in it and there is no source to copy from. The
    // box stays empty and no step is recorded.
    box->registerImageData(QStringLiteral("0123456789abcdef0123456789abcdef"), nullptr, false);
    QVERIFY(!box->hasContent());
    QCOMPARE(t.stack()->count(), before);
}

void TestImageItem::pastedImageResetsCorrection()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    const QString hash = t.registerPng(QSize(40, 30));
    auto *correction = static_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect());
    t.project.suspendUndo();
    correction->setBrightness(0.5);
    t.project.resumeUndo();
    // Without a correction to take over, the existing effect object is reset in place, so pointers
    // to it remain valid.
    box->assignPastedImage(hash, QString(), nullptr);
    QCOMPARE(box->imageHash(), hash);
    QCOMPARE(box->imageCorrectionEffect(), correction);
    QCOMPARE(correction->brightness(), 0.0);
    // With a correction: a clone of it.
    ImageCorrectionEffect given;
    given.initDefaults();
    given.setContrast(0.3);
    box->assignPastedImage(hash, QString(), &given);
    auto *taken = qobject_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect());
    // The correction passed in lives on this function's stack, so the box must not adopt it. It
    // takes a copy and becomes the parent of that copy.
    QVERIFY(taken && taken != &given);
    QCOMPARE(taken->contrast(), 0.3);
    QCOMPARE(taken->parent(), box);
}

void TestImageItem::pastedImageKeepsItsSource_data()
{
    QTest::addColumn<QString>("uniqueId");
    QTest::addColumn<bool>("expectHash");
    QTest::newRow("with the source's identity") << QStringLiteral("5f2b7c0e9a1d") << false;
    QTest::newRow("without one") << QString() << true;
}

// A pasted photo keeps the unique id it came with; if it has none, the hash stands in. The
// project's list of ids must contain the same value, or the photo would not be recognised as one
// in use.
void TestImageItem::pastedImageKeepsItsSource()
{
    QFETCH(QString, uniqueId);
    QFETCH(bool, expectHash);
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    const QString hash = t.registerPng(QSize(40, 30));
    box->assignPastedImage(hash, uniqueId, nullptr);
    const QString expected = expectHash ? hash : uniqueId;
    QCOMPARE(box->imageUniqueId(), expected);
    QVERIFY(t.project.uniqueImageIds().contains(expected));
}

void TestImageItem::requesterDeletedDuringRegistration()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(100, 50));
    box->registerImageUrlAsync(writePng("gone.png", QSize(20, 20), Qt::red), false);
    // The removal is kept off the undo stack, so that no step refers to a box about to be deleted.
    // After removeItem() the test deletes the box itself, while its registration is still running.
    t.project.suspendUndo();
    t.content->removeItem(box);
    t.project.resumeUndo();
    delete box;
    // The answer for the destroyed box is dropped.
    QVERIFY(settleQueueManager());
}

// A double page shows either one photo across both halves or one for each half. Assigning to
// either kind switches the sheet's mode, empties the items of the other kind and adjusts
// visibility.
void TestImageItem::backgroundModeFollowsAssignment()
{
    Tree t(nullptr, Sheet::DoublePage);
    BackgroundImageItem *full = t.sheet->backgroundImageItem(DataTypes::FullPage);
    BackgroundImageItem *left = t.sheet->backgroundImageItem(DataTypes::LeftPage);
    BackgroundImageItem *right = t.sheet->backgroundImageItem(DataTypes::RightPage);
    QVERIFY(full && left && right);
    const QString photo = t.registerPng(QSize(40, 30), Qt::red);
    full->registerImageData(photo, nullptr, false);
    QVERIFY(full->hasContent());
    QCOMPARE(t.sheet->mode(), int(Sheet::SingleBackgroundMode));

    const int before = t.stack()->count();
    left->registerImageData(t.registerPng(QSize(30, 30), Qt::blue), nullptr, false);
    QCOMPARE(t.stack()->count(), before + 1);
    // The index equals the count taken before the call, so this is the step just added. Clearing
    // the whole-page photo and changing the mode are bundled under it, so one undo reverts the
    // whole change.
    const QUndoCommand *step = t.stack()->command(before);
    QCOMPARE(step->text(), QString("Background Image assigned"));
    QVERIFY(step->childCount() > 0);
    QCOMPARE(step->child(0)->text(), QString("Image assigned"));
    QVERIFY(!full->hasContent());
    QVERIFY(left->hasContent());
    QCOMPARE(t.sheet->mode(), int(Sheet::MultipleBackgroundMode));
    // The right half is visible although it has no photo: visibility follows the mode, not the
    // content.
    QVERIFY(left->isVisible() && right->isVisible() && !full->isVisible());

    // An invalid result changes no mode and records nothing.
    const int afterLeft = t.stack()->count();
    full->onRegisterImageUrlAsyncFinished(ImageRegisterPayload());
    QCOMPARE(t.stack()->count(), afterLeft);
    QCOMPARE(t.sheet->mode(), int(Sheet::MultipleBackgroundMode));
    QVERIFY(!full->isChangingImage());

    full->registerImageData(photo, nullptr, false);
    QVERIFY(!left->hasContent() && !right->hasContent());
    QCOMPARE(t.sheet->mode(), int(Sheet::SingleBackgroundMode));
    QVERIFY(full->isVisible() && !left->isVisible());
}

void TestImageItem::backgroundImageRequests_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("withHash");
    QTest::addColumn<int>("expected"); // position of the item that gets the photo, -1 for none

    const int full = DataTypes::FullPage;
    const int left = DataTypes::LeftPage;
    const int right = DataTypes::RightPage;
    QTest::newRow("whole page") << int(Sheet::DoublePage) << full << true << true << true << full;
    QTest::newRow("left side") << int(Sheet::DoublePage) << left << true << true << true << left;
    QTest::newRow("right side of a first page is the whole page")
        << int(Sheet::FirstPage) << right << true << true << true << full;
    QTest::newRow("left side of a last page is the whole page")
        << int(Sheet::LastPage) << left << true << true << true << full;
    QTest::newRow("no project") << int(Sheet::DoublePage) << full << false << true << true << -1;
    QTest::newRow("no source document") << int(Sheet::DoublePage) << full << true << false << true << -1;
    // The value -2 marks a third outcome: the sheet returns the item, but without a hash no photo
    // is registered and the item stays empty.
    QTest::newRow("empty hash: the item, nothing registered")
        << int(Sheet::DoublePage) << full << true << true << false << -2;
}

// Photos from another document onto a page part; online sources go through the same image box
// registration the other tests cover.
void TestImageItem::backgroundImageRequests()
{
    QFETCH(int, sheetType);
    QFETCH(int, position);
    QFETCH(bool, withProject);
    QFETCH(bool, withSource);
    QFETCH(bool, withHash);
    QFETCH(int, expected);

    Project source;
    QString error;
    QVERIFY(source.createFile(error));
    const QString hash = source.imageManager()->registerImageData(pngBytes(QSize(40, 20), Qt::red),
                                                                  DbFile::PhotoImage, QString());
    QVERIFY(!hash.isEmpty());

    BackgroundImageRequest request;
    request.position = DataTypes::BackgroundPosition(position);
    request.imageHash = withHash ? hash : QString();
    request.sourceDocument = withSource ? &source : nullptr;

    // A sheet outside any project has no document to store the photo in, so the request yields no
    // item even though source and hash are valid.
    if (!withProject) {
        Sheet loose;
        loose.initialize(sheetType, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        QVERIFY(!loose.setBackgroundImage(request));
        return;
    }
    Tree t(nullptr, sheetType);
    BackgroundImageItem *item = t.sheet->setBackgroundImage(request);
    if (expected == -1) {
        QVERIFY(!item);
        // The null result alone does not show that nothing happened; the sheet's background items
        // are checked for a photo as well.
        for (BackgroundImageItem *any : t.sheet->findChildren<BackgroundImageItem *>())
            QVERIFY(!any->hasContent());
        return;
    }
    QVERIFY(item);
    if (expected == -2) {
        QVERIFY(!item->hasContent());
        return;
    }
    QCOMPARE(int(item->backgroundPosition()), expected);
    QCOMPARE(item->imageHash(), hash);
    // Asking the target project's image manager shows that the photo was taken into this project
    // and not just referred to by its hash.
    QCOMPARE(t.project.imageManager()->imageSize(hash), QSize(40, 20));
}

// The two sheets belong to different projects, so the copy has to bring the image data along with
// mode and colours. The target starts in the other mode with a photo of its own, which must be
// gone afterwards.
void TestImageItem::backgroundCopiedFromAnotherSheet()
{
    Tree from(nullptr, Sheet::DoublePage);
    Tree to(nullptr, Sheet::DoublePage);
    const QString photo = from.registerPng(QSize(30, 40), Qt::green);
    BackgroundImageItem *left = from.sheet->backgroundImageItem(DataTypes::LeftPage);
    QVERIFY(left);
    left->registerImageData(photo, nullptr, false);
    from.project.suspendUndo();
    from.sheet->setBackgroundColor(DataTypes::RightPage, QColor(10, 20, 30), true);
    from.project.resumeUndo();
    // The target shows a whole-page photo that the copy must clear.
    BackgroundImageItem *targetFull = to.sheet->backgroundImageItem(DataTypes::FullPage);
    targetFull->registerImageData(to.registerPng(QSize(20, 20), Qt::blue), nullptr, false);
    QVERIFY(targetFull->hasContent());

    to.sheet->copyBackgroundFrom(from.sheet);
    QCOMPARE(to.sheet->mode(), from.sheet->mode());
    QCOMPARE(to.sheet->backgroundColorMode(), from.sheet->backgroundColorMode());
    QCOMPARE(to.sheet->backgroundColor(DataTypes::RightPage), QColor(10, 20, 30));
    BackgroundImageItem *targetLeft = to.sheet->backgroundImageItem(DataTypes::LeftPage);
    QCOMPARE(targetLeft->imageHash(), photo);
    // The size is asked of the target's own manager, where this photo was not registered before
    // the copy.
    QCOMPARE(to.project.imageManager()->imageSize(photo), QSize(30, 40));
    QVERIFY(!targetFull->hasContent());
    QVERIFY(!to.sheet->backgroundImageItem(DataTypes::RightPage)->hasContent());

    // Copying from itself or from nothing changes nothing.
    to.sheet->copyBackgroundFrom(to.sheet);
    to.sheet->copyBackgroundFrom(nullptr);
    QCOMPARE(targetLeft->imageHash(), photo);
}

void TestImageItem::backgroundRules()
{
    auto read = readBox(R"x(<BackgroundImageItem/>)x");
    auto *background = qobject_cast<BackgroundImageItem *>(read.get());
    QVERIFY(background);
    QCOMPARE(background->backgroundPosition(), DataTypes::FullPage);
    QVERIFY(!background->showsEmptyPlaceholder());

    Tree t;
    // Automatic layout locks ordinary image boxes, but page backgrounds stay editable. A
    // background can be moved only while it is being edited.
    t.project.setAutoLayoutActive(true);
    BackgroundImageItem *full = t.sheet->backgroundImageItem(DataTypes::FullPage);
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(10, 10));
    QVERIFY(full->isEditable());
    QVERIFY(!box->isEditable());
    QVERIFY(!full->isMovable());
    full->setIsEditing(true);
    QVERIFY(full->isMovable());
    full->setIsEditing(false);

    Tree cover(new MaterialCoverSheet, Sheet::Cover);
    BackgroundImageItem *onCover = cover.sheet->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(onCover);
    QString xml = ProductFixture().xml();
    xml.replace("<price>", "<minImageResolution>300</minImageResolution><price>");
    QDomDocument document;
    QVERIFY(Storable::parseDocument(xml.toUtf8(), &document));
    Product product(document.documentElement(), QStringLiteral("fixture"));
    cover.project.setProduct(&product);
    onCover->assignImage(fakeContent("fake400x300", QSize(400, 300)));
    // To reach the minimum of 300 dpi, 400 px may span about 34 mm at most, and the sheet is 420
    // mm wide. On a material cover the warning stays off nevertheless, and even editing does not
    // make the background movable.
    QVERIFY(!onCover->isResolutionTooLow());
    onCover->setIsEditing(true);
    QVERIFY(!onCover->isMovable());
    onCover->setIsEditing(false);
    // Here the product is declared after the tree and is therefore destroyed first. The project
    // has to let go of the pointer before that.
    cover.project.setProduct(nullptr);
}

// Unlike a photo, a sticker is shown whole: 50 x 50 fits into 80 x 40 as 40 x 40, and the frame
// shrinks to that. It also counts neither as a photo with a unique id nor among the project's
// images, and it offers no editing.
void TestImageItem::stickerFromThemeDocument()
{
    Project theme;
    QString error;
    QVERIFY(theme.createFile(error));
    const QString hash = theme.imageManager()->registerImageData(pngBytes(QSize(50, 50), Qt::magenta),
                                                                 DbFile::ThemeStickerImage, QString());
    QVERIFY(!hash.isEmpty());
    Tree t;
    const int imageBoxes = t.project.countImagesWithoutAutoLayout();
    auto *sticker = new StickerItem;
    sticker->initialize(QPointF(10, 10), QSizeF(80, 40));
    SignalRecorder recorder;
    recorder.record("changing", sticker, &ImageItem::changingImage);
    // The sticker is not part of the project yet, so the target project is passed explicitly. The
    // registration runs while the item is being added.
    sticker->registerSticker(&t.project, &theme, hash);
    const int before = t.stack()->count();
    t.content->addItem(sticker);
    QTRY_VERIFY_WITH_TIMEOUT(sticker->hasContent(), 10000);
    QVERIFY(settleQueueManager());
    // Only adding the sticker is recorded. Were the arriving picture a step of its own, the first
    // undo would leave an empty sticker on the page.
    QCOMPARE(t.stack()->count(), before + 1);
    QVERIFY(near(sticker->size(), QSizeF(40, 40)));
    QCOMPARE(sticker->imagePos(), QPointF(0, 0));
    QVERIFY(near(sticker->imageSize(), QSizeF(40, 40)));
    QCOMPARE(sticker->imageScale(), 1.0);
    QVERIFY(!sticker->optimizeImageInPdf());
    QVERIFY(sticker->imageUniqueId().isEmpty());
    QCOMPARE(recorder.count("changing"), 0);
    QVERIFY(!sticker->canStartEditing());
    QVERIFY(!sticker->showsEmptyPlaceholder());
    QCOMPARE(t.project.countImagesWithoutAutoLayout(), imageBoxes);

    const QDomDocument document =
        velmora::test::writtenDocument(sticker, Storable::File, sticker->className());
    const QDomElement element = document.documentElement();
    auto back = readBox(document.toString());
    QVERIFY(qobject_cast<StickerItem *>(back.get()));
    QCOMPARE(back->imageHash(), sticker->imageHash());
    QVERIFY(!back->optimizeImageInPdf());

    t.stack()->undo();
    QVERIFY(!t.content->items().contains(sticker));
}

void TestImageItem::presetReplacesPhotos_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("withThemePack");  // the project's design comes from the theme pack
    QTest::addColumn<bool>("photoInProject"); // the replacement is in the project already
    QTest::addColumn<bool>("keyIsOriginal");  // the box names the designed photo as its original
    QTest::addColumn<bool>("copied");         // the project file holds the replacement afterwards
    QTest::addColumn<bool>("fitted");         // the box's photo geometry follows the replacement

    QTest::newRow("background from the theme pack")
        << "BackgroundImageItem" << true << false << false << true << true;
    QTest::newRow("background by its original photo")
        << "BackgroundImageItem" << true << false << true << true << true;
    // The file holds the replacement from the start, so the copied column is true although nothing
    // needs copying and no theme pack is set.
    QTest::newRow("background, replacement in the project")
        << "BackgroundImageItem" << false << true << false << true << true;
    // The box still takes the new hash, but without image data there is no pixel size, and the old
    // geometry remains.
    QTest::newRow("background, replacement nowhere to copy from")
        << "BackgroundImageItem" << false << false << false << false << false;
    QTest::newRow("image box takes the hash only") << "ImageItem" << true << false << false << false << false;
}

void TestImageItem::presetReplacesPhotos()
{
    QFETCH(QString, className);
    QFETCH(bool, withThemePack);
    QFETCH(bool, photoInProject);
    QFETCH(bool, keyIsOriginal);
    QFETCH(bool, copied);
    QFETCH(bool, fitted);

    ThemePack theme;
    QString error;
    QVERIFY(theme.createFile(error));
    // The replacement is twice as wide as high while the photos in the box are square. The
    // proportions of the shown size thus tell whether the geometry was recalculated.
    const QByteArray wide = pngBytes(QSize(40, 20), Qt::green);
    const QString replacement = theme.imageManager()->registerImageData(wide, DbFile::PhotoImage, QString());
    QVERIFY(!replacement.isEmpty());

    Tree t;
    QVERIFY(t.fileCreated);
    if (withThemePack)
        t.project.setThemePack(&theme);
    // The same bytes must produce the same hash in the project as in the theme pack, since the
    // preset names the photo by hash alone.
    if (photoInProject)
        QCOMPARE(t.project.imageManager()->registerImageData(wide, DbFile::PhotoImage, QString()),
                 replacement);
    QCOMPARE(t.project.dbFile()->hasImage(replacement), photoInProject);

    ImageItem *box = className == QLatin1String("BackgroundImageItem")
                         ? t.sheet->backgroundImageItem(DataTypes::FullPage)
                         : t.add<ImageItem>(QPointF(10, 10), QSizeF(60, 60));
    QVERIFY(box);
    const QString designed = t.registerPng(QSize(30, 30), Qt::red);
    const QString other = t.registerPng(QSize(20, 20), Qt::blue);
    const QString shown = keyIsOriginal ? other : designed;
    box->registerImageData(shown, nullptr, false);
    QCOMPARE(box->imageHash(), shown);
    // The box now shows one photo while naming another as its original, the situation in which the
    // preset has to look up the original.
    if (keyIsOriginal) {
        t.project.suspendUndo();
        box->setOriginalImageHash(designed);
        t.project.resumeUndo();
    }
    const QSizeF square = box->imageSize();
    QVERIFY(near(square.width(), square.height()));

    // The element of the photo shown is a trap: with an original photo only that one counts.
    const auto preset = makePreset(
        QStringLiteral("p"), {{replacement, designed, 0, 1}, {QString(32, QLatin1Char('f')), other, 1, 1}});
    const int before = t.stack()->count();
    box->applyThemePackPreset(preset.get());
    QCOMPARE(box->imageHash(), replacement);
    QCOMPARE(t.project.dbFile()->hasImage(replacement), copied);
    const QSizeF now = box->imageSize();
    if (fitted)
        QVERIFY(near(now.width(), 2 * now.height()));
    else
        QVERIFY(near(now, square));
    QCOMPARE(t.stack()->count(), before + 1);
    t.stack()->undo();
    QCOMPARE(box->imageHash(), shown);

    // A preset without an element for the photo leaves the box alone.
    const auto unrelated =
        makePreset(QStringLiteral("q"), {{replacement, QString(32, QLatin1Char('0')), 0, 1}});
    // The index is compared, not the count. After the undo a new step would replace the undone one
    // and leave the count the same, while the index would move forward by one.
    const int undone = t.stack()->index();
    box->applyThemePackPreset(unrelated.get());
    QCOMPARE(box->imageHash(), shown);
    QCOMPARE(t.stack()->index(), undone);
    t.project.setThemePack(nullptr);
}

// The test class is declared in a .cpp file and uses Q_OBJECT, so the output of moc has to be
// included after it, as the next line does.
VELMORA_TEST_MAIN(TestImageItem)
#include "tst_imageitem.moc"
