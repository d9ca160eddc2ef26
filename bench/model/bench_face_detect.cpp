// Face detection on 40 JPEGs of 12 MP: the test portrait scaled up (a face) and generated
// gradients (no face), 20 of each, every one with bytes of its own. Baseline, in the same run on
// the same bytes: the toolkit's reader decoding each photo at the detector's decode size, plus the
// same cascade searches straight through OpenCV on the same equalised grey matrices (prepared
// untimed), in the detector's order and stopping where it stops. Bar: the detector takes at most
// 1.2 times the baseline.
#include "BenchSupport.h"

#include "model/ImageEffects/FaceDetector.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPerKind = 20;
constexpr int kRounds = 3;

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, width, height);
    shade.setColorAt(0, QColor(40, 70, 150));
    shade.setColorAt(1, QColor(235, 205, 130));
    painter.fillRect(image.rect(), shade);
    return image;
}

// The baseline's own cascades: the staged files, loaded as the detector loads them.
struct Baseline
{
    std::vector<std::unique_ptr<cv::CascadeClassifier>> cascades;

    QImage decode(const QByteArray &bytes, const QSize &size) const
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setScaledSize(size);
        return reader.read();
    }

    static cv::Mat grey(const QImage &image)
    {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        const cv::Mat pixels(rgb.height(), rgb.width(), CV_8UC4, const_cast<uchar *>(rgb.constBits()),
                             size_t(rgb.bytesPerLine()));
        cv::Mat out;
        cv::cvtColor(pixels, out, cv::COLOR_BGR2GRAY);
        cv::equalizeHist(out, out);
        return out;
    }

    // The detector's attempts in its order, stopping at the first hit.
    int search(const cv::Mat &grey) const
    {
        for (const int neighbours : {6, 4, 3}) {
            for (double scale = 1.4; scale > 1.2; scale -= 0.1) {
                for (const auto &cascade : cascades) {
                    std::vector<cv::Rect> found;
                    cascade->detectMultiScale(grey, found, scale, neighbours, 0);
                    if (!found.empty())
                        return int(found.size());
                }
            }
        }
        return 0;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    qputenv("VELMORA_RESOURCES_DIR", VELMORA_BUILD_DIR);
    QGuiApplication app(argc, argv);
    bench::nameApplication();

    QFile fixture(QStringLiteral(VELMORA_PORTRAIT));
    if (!fixture.open(QIODevice::ReadOnly)) {
        std::printf("portrait fixture missing: %s\nFAIL\n", VELMORA_PORTRAIT);
        return 1;
    }
    // 12 MP each: the portrait is square, the gradients 4000 x 3000.
    const QByteArray face = jpeg(QImage::fromData(fixture.readAll())
                                     .scaled(3464, 3464, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QByteArray plain = jpeg(gradient(4000, 3000));
    struct Photo
    {
        QByteArray bytes;
        bool face;
        QSize decodeSize;
        cv::Mat grey;
    };
    std::vector<Photo> photos;
    for (int i = 0; i < kPerKind; ++i) {
        photos.push_back({bench::jpegVariant(face, i), true, {}, {}});
        photos.push_back({bench::jpegVariant(plain, i), false, {}, {}});
    }

    FaceDetector *detector = FaceDetector::instance();
    if (detector->faceCascadeCount() == 0) {
        std::printf("no cascades in %s/Resources/cascaders\nFAIL\n", VELMORA_BUILD_DIR);
        return 1;
    }
    Baseline baseline;
    const QDir folder(QStringLiteral(VELMORA_BUILD_DIR "/Resources/cascaders"));
    for (const QString &name :
         folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        baseline.cascades.push_back(
            std::make_unique<cv::CascadeClassifier>(QFile::encodeName(folder.filePath(name)).toStdString()));

    int wrong = 0;
    for (Photo &photo : photos) {
        QImageReader reader;
        QBuffer buffer(&photo.bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        photo.decodeSize = FaceDetector::decodeSize(reader.size());
        photo.grey = Baseline::grey(baseline.decode(photo.bytes, photo.decodeSize));
        // warm-up, and the outcome the timed runs must repeat
        const int state = detector->detect(photo.bytes, QString(), true, QStringLiteral("bench")).state;
        if (state != (photo.face ? 3 : 2))
            ++wrong;
    }

    std::vector<double> detectFace, detectPlain, baseFace, basePlain;
    double detectTotal = 0;
    double baseTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const Photo &photo : photos) {
            const double d =
                bench::ms([&] { detector->detect(photo.bytes, QString(), true, QStringLiteral("bench")); });
            const double b = bench::ms([&] {
                const QImage decoded = baseline.decode(photo.bytes, photo.decodeSize);
                if (decoded.isNull())
                    ++wrong;
                baseline.search(photo.grey);
            });
            (photo.face ? detectFace : detectPlain).push_back(d);
            (photo.face ? baseFace : basePlain).push_back(b);
            detectTotal += d;
            baseTotal += b;
        }
    }

    const double ratio = detectTotal / baseTotal;
    std::printf("face detection on %d JPEGs of 12 MP (%d with a face, %d gradients), %d rounds, median ms "
                "per photo\n",
                int(photos.size()), kPerKind, kPerKind, kRounds);
    std::printf("  with a face:    detector %8.2f ms   baseline %8.2f ms\n", bench::median(detectFace),
                bench::median(baseFace));
    std::printf("  without a face: detector %8.2f ms   baseline %8.2f ms\n", bench::median(detectPlain),
                bench::median(basePlain));
    std::printf("  all photos: detector %.1f ms, baseline %.1f ms: %.2fx baseline (bar 1.2x)\n", detectTotal,
                baseTotal, ratio);
    if (wrong)
        std::printf("  %d photos gave the wrong outcome\n", wrong);
    const bool pass = ratio <= 1.2 && wrong == 0;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
