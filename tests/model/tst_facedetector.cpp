// The face detector: the staged cascades, outcomes on a real portrait, a gradient and bytes that
// are no photo, decode sizes, the order of the cascade search (through an injected classifier),
// the centre of the rectangles, pixel conversion, broken cascade folders, exceptions and threads.
#include "ExifFixtures.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "model/ImageEffects/FaceDetectionBatch.h"
#include "model/ImageEffects/FaceDetector.h"
#include "util/ImageHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

using namespace velmora::test;

namespace {

// If VELMORA_BUILD_DIR is unset the path starts at "/Resources", so initTestCase() checks that a
// cascade file exists there before a test relies on it.
QString stagedCascades()
{
    return qEnvironmentVariable("VELMORA_BUILD_DIR") + QStringLiteral("/Resources/cascaders");
}

// Returns an empty array when the file cannot be opened. initTestCase() turns that into one clear
// failure, so the tests use the bytes without checking them again.
QByteArray portraitJpeg()
{
    QFile file(qEnvironmentVariable("VELMORA_SOURCE_DIR") +
               QStringLiteral("/tests/model/data/astronaut_400.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage portrait()
{
    return QImage::fromData(portraitJpeg());
}

// A failed write only logs a warning, and the caller gets whatever bytes were written. PNG
// fixtures keep their pixel format (grey, 16-bit, palette), which several tests depend on; "jpeg"
// is lossy, so it suits tests that do not look at exact pixels.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        qWarning() << "fixture not written:" << writer.errorString();
    return bytes;
}

// A smooth diagonal gradient, nothing a cascade takes for a face.
QImage gradient(const QSize &size)
{
    // A new QImage of this kind holds undefined pixels. The fillRect() over the whole rectangle
    // sets them all, so no clearing is needed first.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(30, 60, 140));
    shade.setColorAt(1, QColor(230, 200, 120));
    painter.fillRect(image.rect(), shade);
    return image;
}

// Counts the decodes of the image functions while it lives.
class DecodeCounter
{
public:
    // The hook captures `this`, so the counter has to stay at one address and outlive the calls it
    // counts.
    DecodeCounter()
    {
        // Header probes are left out of the count. A photo turned down by its size alone therefore
        // counts 0, as the 30000 x 6 row in photos() expects.
        ImageHelper::setReaderCallHookForTesting([this](const ImageHelper::ReaderCall &call) {
            if (call.kind != ImageHelper::ReaderCall::HeaderProbe)
                ++decodes;
        });
    }
    // Setting an empty hook drops the captured `this` before the counter goes out of scope.
    ~DecodeCounter() { ImageHelper::setReaderCallHookForTesting({}); }
    std::atomic<int> decodes{0};
};

// One call of the classifier: the cascade's file name, the minimum neighbours and the scale factor.
using Call = std::tuple<QString, int, double>;

// Injects a classifier for its lifetime that records its calls and answers with `answer`.
class InjectedClassifier
{
public:
    using Answer =
        std::function<QList<QRectF>(const QString &name, const QImage &grey, double scale, int neighbours)>;
    // Without an `answer` each call returns no rectangles, so the search runs through all its
    // attempts. The lists are appended to without a lock, so use this only where one thread
    // searches; the threaded tests set their own classifier with atomics.
    explicit InjectedClassifier(Answer answer = {})
    {
        FaceDetector::setClassifierForTesting(
            [this, answer](const QString &path, const QImage &grey, double scale, int neighbours) {
                // The folder is dropped so that expected calls can be written with plain file
                // names, whatever temporary folder the cascades lie in.
                const QString name = QFileInfo(path).fileName();
                calls.append(Call{name, neighbours, scale});
                sizes.append(grey.size());
                return answer ? answer(name, grey, scale, neighbours) : QList<QRectF>();
            });
    }
    ~InjectedClassifier() { FaceDetector::setClassifierForTesting({}); }
    QList<Call> calls;
    // Filled together with `calls`, so the same index in both lists describes the same call.
    QList<QSize> sizes;
};

// In double arithmetic this gives 1.2999999999999998 and not the literal 1.3. The calls are
// compared as tuples with an exact ==, so the value has to be computed by the same subtraction.
const double kSecondScale = 1.4 - 0.1;

// The six attempts over one cascade list, each naming the cascades in order.
QList<Call> attempts(const QStringList &names)
{
    // The cascades are the innermost loop: all names are tried at one pair of neighbours and scale
    // before the pair changes. Two names give (a, 6, 1.4), (B, 6, 1.4), (a, 6, second scale) and
    // so on, 12 calls in all.
    QList<Call> out;
    for (const int neighbours : {6, 4, 3}) {
        for (const double scale : {1.4, kSecondScale}) {
            for (const QString &name : names)
                out.append(Call{name, neighbours, scale});
        }
    }
    return out;
}

} // namespace

// Tests the detector through two objects. FaceDetector::instance(), with the staged cascades,
// serves the tests that need real detection, while mSearch, with three renamed copies, serves
// those that mostly inject a classifier to see order, sizes and threads. Results are read as a
// state and a centre given as fractions of the photo's width and height. Both detectors live
// across tests, so a test must leave no hook or setting behind; init() and cleanup() take care of
// that.
class TestFaceDetector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stagedCascadesLoadOnce();
    void outcomes_data();
    void outcomes();
    void photos_data();
    void photos();
    void decodeSizes_data();
    void decodeSizes();
    void decodeSizeBounds_data();
    void decodeSizeBounds();
    void searchOrder();
    void searchStops_data();
    void searchStops();
    void faceCentre_data();
    void faceCentre();
    void detectionPixels_data();
    void detectionPixels();
    void palettePhotoDetects();
    void cascadeFolders_data();
    void cascadeFolders();
    void exceptionsEndAtTheDetector();
    void threadsShareOneDetector();
    void searchesRunSideBySide();
    void batchMatchesOneByOne_data();
    void batchMatchesOneByOne();
    void batchStopSkipsTheRest();

private:
    // Holds the "search" folder and one folder for each row of cascadeFolders(). QTemporaryDir
    // deletes it all along with the test object.
    QTemporaryDir mDir;
    // Copies of the staged cascades: two face cascades, one other.
    QString mSearchFolder;
    // Made once in initTestCase() and shared. searchesRunSideBySide() expects exactly two
    // classifier sets in it, so the other tests must run their searches on it one at a time.
    std::unique_ptr<FaceDetector> mSearch;
};

void TestFaceDetector::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY2(!portraitJpeg().isEmpty(), "the portrait fixture is missing");
    QVERIFY2(QFile::exists(stagedCascades() + "/haarcascade_frontalface_alt2.xml"),
             qPrintable(stagedCascades()));
    // instance() looks in the Resources folder beside the build's programs.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));

    // The three names are chosen for sorting and grouping. "a_face.xml" and "B_Face.xml" count as
    // face cascades although their case differs, and "other.xml" does not. A case-sensitive sort
    // would put "B_Face.xml" first, which searchOrder() would notice.
    mSearchFolder = mDir.filePath("search");
    QVERIFY(QDir().mkpath(mSearchFolder));
    QVERIFY(
        QFile::copy(stagedCascades() + "/haarcascade_frontalface_alt2.xml", mSearchFolder + "/a_face.xml"));
    QVERIFY(QFile::copy(stagedCascades() + "/haarcascade_frontalface_default.xml",
                        mSearchFolder + "/B_Face.xml"));
    QVERIFY(
        QFile::copy(stagedCascades() + "/haarcascade_frontalface_alt2.xml", mSearchFolder + "/other.xml"));
    mSearch = FaceDetector::createForTesting(mSearchFolder);
    QCOMPARE(mSearch->faceCascadeCount(), 2);
    QCOMPARE(mSearch->otherCascadeCount(), 1);
}

// Qt Test calls this before each test function and each data row, so a row of outcomes() that
// switches detection off does not affect the next one.
void TestFaceDetector::init()
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
}

// Runs after a failed test too, where a QVERIFY has returned early. Some tests set a classifier
// whose lambda refers to their local variables; it must be gone before another search starts.
void TestFaceDetector::cleanup()
{
    FaceDetector::setClassifierForTesting({});
    FaceDetector::setResultForTesting(std::nullopt);
}

// The log has to be capturing before the first call of instance(), because the "Loaded cascade"
// lines are written only when the detector is created. No test placed ahead of this one may call
// instance().
void TestFaceDetector::stagedCascadesLoadOnce()
{
    LogCapture log;
    FaceDetector *detector = FaceDetector::instance();
    QCOMPARE(FaceDetector::instance(), detector);
    QCOMPARE(FaceDetector::instanceCreationsForTesting(), 1);
    // the two frontal-face cascades, nothing else
    QCOMPARE(detector->faceCascadeCount(), 2);
    QCOMPARE(detector->otherCascadeCount(), 0);
    // Counts the files on disk as well, so a further cascade added to the staged folder shows up
    // here and not only in the detector's counts.
    QCOMPARE(QDir(stagedCascades()).entryList({"*.xml"}, QDir::Files).size(), 2);
    for (const char *name : {"haarcascade_frontalface_alt2.xml", "haarcascade_frontalface_default.xml"}) {
        // The log line holds the cleaned path, so the expected one is cleaned too; otherwise a
        // build folder with a doubled or trailing slash would fail the test.
        QVERIFY2(log.contains("Loaded cascade " + QDir::cleanPath(stagedCascades()) + '/' + name, QtInfoMsg),
                 qPrintable(log.texts().join('\n')));
    }
}

void TestFaceDetector::outcomes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("settingsOn");
    QTest::addColumn<bool>("force");
    // The states as the rows use them: 0 is not examined because detection is off, 1 is bytes that
    // give no image, 2 is examined without a face, 3 is a face found.
    QTest::addColumn<int>("state");
    // The expected number of real decodes; -1 means the row does not check it.
    QTest::addColumn<int>("decodes");
    const QByteArray photo = portraitJpeg();
    QTest::newRow("portrait") << photo << true << false << 3 << 1;
    QTest::newRow("gradient") << encoded(gradient(QSize(600, 400)), "jpeg") << true << false << 2 << 1;
    QTest::newRow("garbage bytes") << QByteArray("\x01\x02 this is no photo \xfe", 22) << true << false << 1
                                   << -1;
    QTest::newRow("empty bytes") << QByteArray() << true << false << 1 << -1;
    // With the settings off not even a decode takes place. The next row shows that `force`
    // overrides the settings and gives the same result as the first row.
    QTest::newRow("switched off") << photo << false << false << 0 << 0;
    QTest::newRow("switched off, forced") << photo << false << true << 3 << 1;
}

void TestFaceDetector::outcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, settingsOn);
    QFETCH(bool, force);
    QFETCH(int, decodes);
    UserDefault::setUseFaceDetection(settingsOn);
    DecodeCounter counter;
    const FaceDetector::Result result = FaceDetector::instance()->detect(bytes, "id", force, "test");
    // QTEST compares with the column of that name in the current row, so the column's type must
    // match the type of the value.
    QTEST(result.state, "state");
    if (decodes >= 0)
        QCOMPARE(counter.decodes.load(), decodes);
    if (result.state == 3) {
        // A range and not an exact value, since the real cascades find the rectangle: x may lie
        // from 0.40 to 0.46 and y, below, from 0.20 to 0.26.
        QVERIFY2(qAbs(result.center.x() - 0.43) <= 0.03, qPrintable(QString::number(result.center.x())));
        QVERIFY2(qAbs(result.center.y() - 0.23) <= 0.03, qPrintable(QString::number(result.center.y())));
    } else {
        // For states 0, 1 and 2 the centre must stay at the default (0, 0).
        QCOMPARE(result.center, QPointF());
    }
}

void TestFaceDetector::photos_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    const QImage face = portrait();
    // stored turned or mirrored, tagged so that a viewer shows the portrait upright
    QTest::newRow("EXIF rotated 90") << exiffixture::orientedJpeg(face.transformed(QTransform().rotate(-90)),
                                                                  QImageIOHandler::TransformationRotate90)
                                     << 3;
    QTest::newRow("EXIF mirrored") << exiffixture::orientedJpeg(face.mirrored(true, false),
                                                                QImageIOHandler::TransformationMirror)
                                   << 3;
    QTest::newRow("16-bit PNG") << encoded(face.convertToFormat(QImage::Format_RGBA64), "png") << 3;
    QTest::newRow("greyscale PNG") << encoded(face.convertToFormat(QImage::Format_Grayscale8), "png") << 3;
    // Bringing the short side from 6 up to 400 would make the long side 30000 * 400 / 6 =
    // 2,000,000 pixels, far beyond what decodeSize() accepts, so the photo ends as state 1.
    QTest::newRow("30000 x 6 PNG") << encoded(gradient(QSize(30000, 6)), "png") << 1;
    // The first 600 bytes do not give an image, which counts as undecodable and not as a photo
    // without a face.
    QTest::newRow("header only") << portraitJpeg().left(600) << 1;
    // the face lies in the upper half, which still decodes
    QTest::newRow("truncated JPEG") << portraitJpeg().left(portraitJpeg().size() / 2) << 3;
}

void TestFaceDetector::photos()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    DecodeCounter counter;
    const FaceDetector::Result result = FaceDetector::instance()->detect(bytes, "id", false, "test");
    QCOMPARE(result.state, state);
    if (state == 3) {
        // the centre follows the photo as it is shown
        QVERIFY2(qAbs(result.center.x() - 0.43) <= 0.03, qPrintable(QString::number(result.center.x())));
        QVERIFY2(qAbs(result.center.y() - 0.23) <= 0.03, qPrintable(QString::number(result.center.y())));
    }
    // The photo is refused on its dimensions before its pixels are decoded. The check hangs on the
    // row's name, so rename both together.
    if (QByteArray(QTest::currentDataTag()) == "30000 x 6 PNG")
        QCOMPARE(counter.decodes.load(), 0);
}

// A scaled photo ends with its shorter side at 400 and keeps its proportions: 2000 x 1000 shrinks
// to 800 x 400, while 2000 x 100 grows fourfold to 8000 x 400. The 1000 x 100 row keeps its size
// although its short side is below 400.
void TestFaceDetector::decodeSizes_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("1000 x 100") << QSize(1000, 100) << QSize(1000, 100);
    QTest::newRow("500 x 400") << QSize(500, 400) << QSize(500, 400);
    QTest::newRow("2000 x 1000") << QSize(2000, 1000) << QSize(800, 400);
    QTest::newRow("2000 x 100") << QSize(2000, 100) << QSize(8000, 400);
    QTest::newRow("300 x 600") << QSize(300, 600) << QSize(400, 800);
}

void TestFaceDetector::decodeSizes()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, decoded);
    QCOMPARE(FaceDetector::decodeSize(photo), decoded);
    // the detector searches the decoded image; a rectangle found on the 800 x 400 decode of the
    // 2000 x 1000 photo is scaled back to the photo's pixels
    InjectedClassifier classifier([](const QString &, const QImage &grey, double, int) {
        return grey.size() == QSize(800, 400) ? QList<QRectF>{QRectF(100, 50, 40, 40)} : QList<QRectF>();
    });
    const FaceDetector::Result result = mSearch->detect(encoded(gradient(photo), "png"), "id", false, "test");
    QVERIFY(!classifier.sizes.isEmpty());
    // Looks at the image the classifier was given, so it proves that detect() really uses the size
    // decodeSize() returned.
    QCOMPARE(classifier.sizes.first(), decoded);
    if (photo == QSize(2000, 1000)) {
        QCOMPARE(result.state, 3);
        // The centre of the rectangle is (100 + 20, 50 + 20) = (120, 70) on the 800 x 400 decode;
        // 120 / 800 = 0.15 and 70 / 400 = 0.175. On the photo that is (300, 175), which gives the
        // same fractions.
        QCOMPARE(result.center, QPointF(0.15, 0.175));
    } else {
        QCOMPARE(result.state, 2);
    }
}

void TestFaceDetector::decodeSizeBounds_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("empty") << QSize(0, 100) << QSize();
    QTest::newRow("400 x 400") << QSize(400, 400) << QSize(400, 400);
    QTest::newRow("widest that decodes") << QSize(32767, 400) << QSize(32767, 400);
    // 32767 is the largest side that is still decoded. One pixel more yields QSize(), the invalid
    // size that stands for "do not decode".
    QTest::newRow("one pixel wider") << QSize(32768, 400) << QSize();
    QTest::newRow("30000 x 6") << QSize(30000, 6) << QSize();
    QTest::newRow("6 x 30000") << QSize(6, 30000) << QSize();
    // 400 * 2^30 does not fit in a 32-bit int, so this row fails if the scaling is computed in
    // int.
    QTest::newRow("huge") << QSize(1 << 30, 1 << 30) << QSize(400, 400);
}

void TestFaceDetector::decodeSizeBounds()
{
    QFETCH(QSize, photo);
    QTEST(FaceDetector::decodeSize(photo), "decoded");
}

void TestFaceDetector::searchOrder()
{
    InjectedClassifier classifier;
    const FaceDetector::Result result =
        mSearch->detect(encoded(gradient(QSize(300, 200)), "png"), "id", false, "test");
    // The classifier never answers with a rectangle, so no attempt ends the search early: 12 calls
    // for the two face cascades and 6 for the other one.
    QCOMPARE(result.state, 2);
    // six attempts over the face cascades (name order, ignoring case), then six over the others
    const QList<Call> expected = attempts({"a_face.xml", "B_Face.xml"}) + attempts({"other.xml"});
    QCOMPARE(classifier.calls, expected);
    // the second scale factor is 1.4 - 0.1 as the loop computes it, not 1.3
    QVERIFY(std::get<2>(classifier.calls.at(2)) == 1.2999999999999998);
    // Plain == and != are needed here, since QCOMPARE compares doubles with a tolerance and would
    // accept 1.3. Index 2 is the first call of the second attempt, after one call for each of the
    // two face cascades.
    QVERIFY(std::get<2>(classifier.calls.at(2)) != 1.3);
}

void TestFaceDetector::searchStops_data()
{
    QTest::addColumn<QStringList>("hitters"); // cascades that answer with rectangles
    QTest::addColumn<int>("fromNeighbours");  // from this attempt on (neighbours, scale 1.4)
    QTest::addColumn<QList<QRectF>>("rects"); // what each hitter answers, shifted by 100 per hitter
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPointF>("centre");
    const QList<QRectF> one{QRectF(20, 20, 40, 40)};
    // Attempts 1 and 2 use 6 neighbours and take two calls each; attempt 3, with 4 neighbours and
    // scale 1.4, hits on its first cascade, which makes call 5. The centre is 40 / 200 = 0.2.
    QTest::newRow("hit at attempt 3") << QStringList{"a_face.xml"} << 4 << one << 5 << 3 << QPointF(0.2, 0.2);
    // Both cascades would answer, but the search stops after one call. The centre 0.2 belongs to
    // a_face.xml; B_Face.xml would have given 0.45.
    QTest::newRow("first cascade with hits wins")
        << QStringList{"a_face.xml", "B_Face.xml"} << 6 << one << 1 << 3 << QPointF(0.2, 0.2);
    QTest::newRow("a later face cascade")
        << QStringList{"B_Face.xml"} << 6 << one << 2 << 3 << QPointF(0.45, 0.2);
    // The 12 face calls find nothing. The other cascade then needs attempts (6, 1.4), (6, second),
    // (4, 1.4), (4, second) and (3, 1.4), so its fifth call is the hit.
    QTest::newRow("the other cascades after all face attempts")
        << QStringList{"other.xml"} << 3 << one << 12 + 5 << 3 << QPointF(0.2, 0.2);
    // Both areas are 400. The first rectangle has its centre at 50 / 200 = 0.25; the second would
    // give 110 / 200 = 0.55.
    QTest::newRow("equal areas: the first rectangle")
        << QStringList{"a_face.xml"} << 6 << QList<QRectF>{QRectF(40, 40, 20, 20), QRectF(100, 100, 20, 20)}
        << 1 << 3 << QPointF(0.25, 0.25);
    QTest::newRow("the largest rectangle")
        << QStringList{"a_face.xml"} << 6 << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(100, 100, 40, 40)}
        << 1 << 3 << QPointF(0.6, 0.6);
    // The rectangle is centred on (0, 0). A centre on the photo's edge counts as no face, yet the
    // search still ends at this hit and tries no further cascade.
    QTest::newRow("centre exactly 0")
        << QStringList{"a_face.xml"} << 6 << QList<QRectF>{QRectF(-20, -20, 40, 40)} << 1 << 2 << QPointF();
    // The centre is (200, 120), so x = 200 / 200 = 1. One coordinate on the edge is enough to
    // reject the face, although y = 0.6 lies inside.
    QTest::newRow("centre exactly 1")
        << QStringList{"a_face.xml"} << 6 << QList<QRectF>{QRectF(180, 100, 40, 40)} << 1 << 2 << QPointF();
}

void TestFaceDetector::searchStops()
{
    QFETCH(QStringList, hitters);
    QFETCH(int, fromNeighbours);
    QFETCH(QList<QRectF>, rects);
    InjectedClassifier classifier([&](const QString &name, const QImage &, double scale, int neighbours) {
        const int index = int(hitters.indexOf(name));
        // Neighbours fall from 6 to 4 to 3, so a smaller number is a later attempt. With 4
        // neighbours as the start, calls with 6 return nothing and the first to answer is (4,
        // 1.4).
        const bool reached = neighbours < fromNeighbours || (neighbours == fromNeighbours && scale == 1.4);
        if (index < 0 || !reached)
            return QList<QRectF>();
        QList<QRectF> out;
        // Only B_Face.xml moves its rectangles, by 50 pixels to the right, so the centre shows
        // which cascade answered: (40 + 50) / 200 = 0.45 in place of 0.2.
        for (const QRectF &rect : rects)
            out.append(rect.translated(name == "B_Face.xml" ? 50 : 0, 0));
        return out;
    });
    // 200 x 200: decoded as it is
    const FaceDetector::Result result =
        mSearch->detect(encoded(gradient(QSize(200, 200)), "png"), "id", false, "test");
    // The cast is needed because the column is an int, while size() returns a wider type in some
    // Qt versions.
    QTEST(int(classifier.calls.size()), "calls");
    QTEST(result.state, "state");
    QTEST(result.center, "centre");
}

void TestFaceDetector::faceCentre_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPointF>("centre");
    QTest::newRow("none") << QList<QRectF>() << QSize(100, 100) << QPointF();
    // An invalid size must give the default point and must not be used as a divisor.
    QTest::newRow("empty size") << QList<QRectF>{QRectF(0, 0, 10, 10)} << QSize() << QPointF();
    // The centre is (10 + 10, 20 + 20) = (20, 40), and each coordinate is divided by its own side:
    // 20 / 100 and 40 / 200 are both 0.2.
    QTest::newRow("one") << QList<QRectF>{QRectF(10, 20, 20, 40)} << QSize(100, 200) << QPointF(0.2, 0.2);
    QTest::newRow("largest last") << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(50, 50, 20, 20)}
                                  << QSize(100, 100) << QPointF(0.6, 0.6);
    // The shapes differ but both areas are 400, so the first rectangle wins: 5 / 100 = 0.05 and 20
    // / 100 = 0.2.
    QTest::newRow("equal areas") << QList<QRectF>{QRectF(0, 0, 10, 40), QRectF(50, 50, 20, 20)}
                                 << QSize(100, 100) << QPointF(0.05, 0.2);
}

void TestFaceDetector::faceCentre()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(QSize, size);
    QTEST(FaceDetector::faceCentre(rects, size), "centre");
}

void TestFaceDetector::detectionPixels_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    // `shared` tells whether the result uses the very bytes of the input. The three 32-bit formats
    // already lie in memory as blue, green, red and a fourth byte on a little-endian machine, so
    // they need no conversion.
    QTest::addColumn<bool>("shared");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << 4 << true;
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32) << 4 << true;
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << 4 << true;
    // Has three channels already but stores red first, so the bytes must be swapped into a new
    // image.
    QTest::newRow("RGB888") << int(QImage::Format_RGB888) << 3 << false;
    QTest::newRow("Indexed8") << int(QImage::Format_Indexed8) << 4 << false;
    QTest::newRow("Grayscale8") << int(QImage::Format_Grayscale8) << 4 << false;
    QTest::newRow("RGB16") << int(QImage::Format_RGB16) << 4 << false;
    QTest::newRow("RGBA64") << int(QImage::Format_RGBA64) << 4 << false;
}

void TestFaceDetector::detectionPixels()
{
    QFETCH(int, format);
    QFETCH(int, channels);
    QFETCH(bool, shared);
    // a colour that every format holds exactly (grey for the grey format); red and blue differ
    const QColor colour = format == QImage::Format_Grayscale8 ? QColor(96, 96, 96) : QColor(255, 255, 0);
    QImage source(7, 3, QImage::Format_RGB32);
    source.fill(colour);
    const QImage image = source.convertToFormat(QImage::Format(format));
    // Makes sure the conversion produced the wanted format, or the row would silently test another
    // one.
    QCOMPARE(int(image.format()), format);
    const FaceDetector::DetectionPixels pixels = FaceDetector::detectionPixels(image);
    QCOMPARE(pixels.image.size(), QSize(7, 3));
    QCOMPARE(pixels.channels, channels);
    QCOMPARE(pixels.image.depth(), 8 * channels);
    // constBits() does not detach, so equal pointers prove that no pixels were copied. bits()
    // could make a copy itself and spoil the comparison.
    QCOMPARE(pixels.image.constBits() == image.constBits(), shared);
    // blue, green, red
    const uchar *pixel = pixels.image.constScanLine(2) + 6 * channels;
    // This is the last pixel of the 7 x 3 image, at byte 18 of its row with three channels and at
    // byte 24 with four. Yellow has blue 0 and red 255, so swapped channels would show at once.
    QCOMPARE(int(pixel[0]), colour.blue());
    QCOMPARE(int(pixel[1]), colour.green());
    QCOMPARE(int(pixel[2]), colour.red());
    const FaceDetector::DetectionPixels none = FaceDetector::detectionPixels(QImage());
    QVERIFY(none.image.isNull());
    QCOMPARE(none.channels, 0);
}

void TestFaceDetector::palettePhotoDetects()
{
    // an 8-bit palette PNG decodes as an indexed image, which the grey conversion cannot take
    const QByteArray bytes = encoded(portrait().convertToFormat(QImage::Format_Indexed8), "png");
    // Guards the fixture: if the reader returned another format, detection would succeed without
    // passing through the palette case.
    QCOMPARE(ImageHelper::readScaledImage(bytes, QSize(400, 400)).format(), QImage::Format_Indexed8);
    const FaceDetector::Result result = FaceDetector::instance()->detect(bytes, "id", false, "test");
    QCOMPARE(result.state, 3);
}

void TestFaceDetector::cascadeFolders_data()
{
    QTest::addColumn<QStringList>("files"); // copies of a face cascade; "broken" ones hold no cascade
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("others");
    QTest::addColumn<QStringList>("unloaded");
    // No file means that cascadeFolders() never creates the folder. The next row's single empty
    // name creates the folder but puts nothing in it.
    QTest::newRow("missing folder") << QStringList() << 0 << 0 << QStringList();
    QTest::newRow("empty folder") << QStringList{""} << 0 << 0 << QStringList();
    // "notes.txt" is a valid cascade under another extension, and it is neither loaded nor
    // reported. Of the rest, "front_face.xml" counts as a face cascade and "plain.xml" as another
    // one.
    QTest::newRow("one broken file") << QStringList{"broken.xml", "front_face.xml", "plain.xml", "notes.txt"}
                                     << 1 << 1 << QStringList{"broken.xml"};
    QTest::newRow("only broken files") << QStringList{"broken.xml", "broken_face.xml"} << 0 << 0
                                       << QStringList{"broken.xml", "broken_face.xml"};
}

void TestFaceDetector::cascadeFolders()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, unloaded);
    // The row's name becomes part of the folder name, for example "folder-one-broken-file", so
    // rows never see each other's files.
    const QString folder = mDir.filePath(QString("folder-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    for (const QString &file : files) {
        QVERIFY(QDir().mkpath(folder));
        if (file.isEmpty())
            continue;
        if (file.startsWith("broken")) {
            QFile broken(folder + '/' + file);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // The XML breaks off inside its elements, so the file can be opened but not parsed.
            broken.write("<?xml version=\"1.0\"?>\n<opencv_storage><cascade>not a cascade");
        } else {
            QVERIFY(QFile::copy(stagedCascades() + "/haarcascade_frontalface_alt2.xml", folder + '/' + file));
        }
    }
    LogCapture log;
    const std::unique_ptr<FaceDetector> detector = FaceDetector::createForTesting(folder);
    QTEST(detector->faceCascadeCount(), "faces");
    QTEST(detector->otherCascadeCount(), "others");
    // A missing or an empty folder must not produce this warning; only files that were tried and
    // failed do.
    QCOMPARE(log.countContaining("Could not load cascade "), int(unloaded.size()));
    for (const QString &name : unloaded)
        QVERIFY(log.contains("Could not load cascade " + folder + '/' + name, QtWarningMsg));
    QCOMPARE(log.countContaining("Loaded cascade "),
             detector->faceCascadeCount() + detector->otherCascadeCount());
    // with no cascade every photo that decodes is examined without a face
    if (detector->faceCascadeCount() == 0)
        QCOMPARE(detector->detect(portraitJpeg(), "id", false, "test").state, 2);
}

// An exception from the classifier must not leave detect(). The photo had already been decoded, so
// the outcome is state 2 with the default centre, and the exception's text goes to the log as part
// of a warning.
void TestFaceDetector::exceptionsEndAtTheDetector()
{
    InjectedClassifier classifier([](const QString &, const QImage &, double, int) -> QList<QRectF> {
        throw std::runtime_error("forced");
    });
    LogCapture log;
    const FaceDetector::Result result = mSearch->detect(portraitJpeg(), "id", false, "test");
    QCOMPARE(result.state, 2);
    QCOMPARE(result.center, QPointF());
    QVERIFY2(log.contains("detection failed", QtWarningMsg), qPrintable(log.texts().join('\n')));
    QVERIFY(log.contains("forced"));
}

void TestFaceDetector::threadsShareOneDetector()
{
    const QByteArray bytes = portraitJpeg();
    // Both vectors get their full size up front and each thread writes only its own element, so no
    // lock is needed and no reallocation can happen under a running thread.
    std::vector<FaceDetector::Result> results(8);
    std::vector<FaceDetector *> detectors(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            detectors[size_t(i)] = FaceDetector::instance();
            results[size_t(i)] = detectors[size_t(i)]->detect(bytes, "id", false, "thread");
        });
    }
    // The results may be read only after the joins. The comparisons then run on the test's own
    // thread and not inside the workers.
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(detectors[size_t(i)], FaceDetector::instance());
        QCOMPARE(results[size_t(i)].state, 3);
        QCOMPARE(results[size_t(i)].center, results.front().center);
    }
    QCOMPARE(FaceDetector::instanceCreationsForTesting(), 1);
}

void TestFaceDetector::searchesRunSideBySide()
{
    // Each search waits (up to two seconds in all) until another one runs beside it.
    std::atomic<int> inside{0};
    std::atomic<int> peak{0};
    // One deadline serves all calls. If the searches ran one after the other, the first would wait
    // it out, the rest would pass straight through, and the test would fail at the peak check
    // instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    FaceDetector::setClassifierForTesting([&](const QString &, const QImage &, double, int) {
        const int now = ++inside;
        int seen = peak.load();
        // Raises `peak` to `now` unless it is already as high. A failed exchange loads the current
        // value into `seen`, so the loop ends as soon as another thread has stored the same or a
        // larger number.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        // Once both threads have been inside together, `peak` stays at 2 and later calls no longer
        // wait.
        while (peak.load() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --inside;
        return QList<QRectF>();
    });
    const QByteArray bytes = encoded(gradient(QSize(300, 200)), "png");
    std::vector<FaceDetector::Result> results(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] { results[size_t(i)] = mSearch->detect(bytes, "id", false, "thread"); });
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(peak.load(), 2);
    QCOMPARE(results[0].state, 2);
    QCOMPARE(results[1].state, 2);
    // The second search loaded a set of its own; both stay for later searches.
    QCOMPARE(mSearch->classifierSetCountForTesting(), 2);
    // The number of sets kept must also stay within the detector's own limit, so a limit below two
    // would fail here.
    QVERIFY(mSearch->classifierSetCountForTesting() <= mSearch->maximumClassifierSetsForTesting());
}

void TestFaceDetector::batchMatchesOneByOne_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("four threads") << 4;
    QTest::newRow("one per processor") << 0;
}

void TestFaceDetector::batchMatchesOneByOne()
{
    QFETCH(int, threads);
    const QImage face = portrait();
    const QList<QByteArray> photos{
        portraitJpeg(),
        exiffixture::orientedJpeg(face.transformed(QTransform().rotate(-90)),
                                  QImageIOHandler::TransformationRotate90),
        encoded(gradient(QSize(600, 400)), "jpeg"),
        QByteArray("no photo"),
        encoded(face.convertToFormat(QImage::Format_Grayscale8), "png"),
        encoded(face.mirrored(true, false), "jpeg"),
    };
    // Filled in the same order in which the photos are later added to the batch, so equal indexes
    // mean the same photo.
    QList<FaceDetector::Result> expected;
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray &bytes : photos)
            expected << FaceDetector::instance()->detect(bytes, "id", false, "one by one");
    }
    FaceDetectionBatch batch("batch", threads);
    // Three rounds of six photos make 18 entries, enough for several threads to finish out of
    // turn. The results must still come back in the order of the add() calls.
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray &bytes : photos)
            batch.add(bytes, "id");
    }
    const QList<FaceDetector::Result> results = batch.waitForAll();
    QCOMPARE(results.size(), expected.size());
    for (int i = 0; i < results.size(); ++i) {
        QCOMPARE(results.at(i).state, expected.at(i).state);
        QCOMPARE(results.at(i).center, expected.at(i).center);
    }
    // the portrait, turned and mirrored, and the grey one have a face; the gradient and the bytes not
    QCOMPARE(expected.at(0).state, 3);
    // Index 2 is the gradient and 3 the plain bytes, both from the first round. Without these
    // fixed states the comparison above would also pass if both ways were wrong alike.
    QCOMPARE(expected.at(2).state, 2);
    QCOMPARE(expected.at(3).state, 1);
}

void TestFaceDetector::batchStopSkipsTheRest()
{
    std::atomic<int> searches{0};
    FaceDetector::setClassifierForTesting([&](const QString &, const QImage &, double, int) {
        ++searches;
        // Slows each call so that photos are still waiting when the stop is asked for. Six
        // attempts over the two staged cascades take 12 calls, at least 60 ms for one photo.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return QList<QRectF>();
    });
    const QByteArray bytes = encoded(gradient(QSize(300, 200)), "png");
    FaceDetectionBatch batch("batch", 1);
    for (int i = 0; i < 4; ++i)
        batch.add(bytes, "id");
    // The stop condition is true from the start, yet the list still has one entry for each added
    // photo; skipped ones keep state 0.
    const QList<FaceDetector::Result> results = batch.waitForAll([] { return true; });
    QCOMPARE(results.size(), 4);
    // one thread, at most two photos waiting: the first two were examined, the last waits still
    QCOMPARE(results.at(0).state, 2);
    // The third result is not checked, because whether the thread had already taken that photo
    // when the stop came depends on timing.
    QCOMPARE(results.at(1).state, 2);
    QCOMPARE(results.at(3).state, 0);
    // Examining all four photos would take 4 * 12 = 48 calls, so a smaller count proves that work
    // was really skipped.
    QVERIFY(searches.load() < 4 * 12);
}

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
VELMORA_TEST_MAIN(TestFaceDetector)
#include "tst_facedetector.moc"
