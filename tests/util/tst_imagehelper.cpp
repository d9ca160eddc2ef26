// The image functions on bytes written here: SVG recognition, header probes without a decode,
// orientation, scaled and cropped reads, scaling, opacity, colour spaces, the TIFF check,
// previews, the nine-part border drawing, and bad input of each kind.
#include "ExifFixtures.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "util/ImageHelper.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <zlib.h>

using velmora::test::LogCapture;

// Checks ImageHelper against bytes and images built in memory, so each expected size, colour and
// log line follows from known input. The shared 4000 × 3000 photo is encoded once, in
// initTestCase, and read by several tests; the other inputs come from small builders or the
// exiffixture helpers. The `_data` slots supply rows to the slot of the same name, and the two
// metatype declarations let enum types travel through those rows. Where the result alone can't
// show how an image was read, a ReaderCalls object records the reads and the test compares their
// kinds and sizes. LogCapture does the same for messages.
Q_DECLARE_METATYPE(QImageIOHandler::Transformations)
Q_DECLARE_METATYPE(Qt::TileRule)

namespace {

// Any two of these colours differ by at least 90 in some channel. A pixel therefore can't be
// within near()'s default tolerance of 40 of two of them at once, and a wrong block can't pass for
// the right one.
const QColor kRed(220, 30, 30);
const QColor kGreen(30, 200, 40);
const QColor kBlue(30, 40, 220);
const QColor kYellow(230, 220, 30);
const QColor kMagenta(210, 30, 200);
const QColor kCyan(30, 210, 210);
const QColor kGrey(128, 128, 128);

// 4000 × 3000: a corner block of its own colour in each corner (800 × 600), and in the middle a
// magenta (1000, 1000, 1000, 1000) and a cyan (2000, 1000, 1000, 1000) block.
QImage photo(int width = 4000, int height = 3000)
{
    // The QImage constructor leaves the pixels uninitialised, so the grey fill must come first; it
    // also covers what no block paints.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kGrey);
    QPainter p(&image);
    // Blocks are fractions of the size, so the layout holds at every scale: photo(40, 30) has 8 ×
    // 6 corners, and its magenta block starts at (10, 10).
    const int bw = width / 5;
    const int bh = height / 5;
    p.fillRect(0, 0, bw, bh, kRed);
    p.fillRect(width - bw, 0, bw, bh, kGreen);
    p.fillRect(0, height - bh, bw, bh, kBlue);
    p.fillRect(width - bw, height - bh, bw, bh, kYellow);
    p.fillRect(width / 4, height / 3, width / 4, height / 3, kMagenta);
    p.fillRect(width / 2, height / 3, width / 4, height / 3, kCyan);
    return image;
}

// Compares channel by channel and ignores alpha. The tolerance takes up JPEG loss and the blending
// of scaled reads; tests on lossless input pass a smaller one.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Records the decodes of the image functions while it lives.
class ReaderCalls
{
public:
    // The hook captures `this`, so it may not outlive the object. Don't nest two of these: the
    // inner destructor installs an empty hook and doesn't bring back the outer one.
    ReaderCalls()
    {
        ImageHelper::setReaderCallHookForTesting(
            [this](const ImageHelper::ReaderCall &call) { calls << call; });
    }
    // Runs before `calls` is destroyed, so no later read can append to a dead list.
    ~ReaderCalls() { ImageHelper::setReaderCallHookForTesting({}); }
    int count(ImageHelper::ReaderCall::Kind kind) const
    {
        return int(
            std::count_if(calls.begin(), calls.end(), [kind](const auto &c) { return c.kind == kind; }));
    }
    // In the order in which the hook was called, so last() is the most recent read. Tests check a
    // count first, because last() on an empty list is not allowed.
    QList<ImageHelper::ReaderCall> calls;
};

// Builds one PNG chunk: big-endian length, four-byte type, data, CRC. `type` must point to at
// least four characters. Empty data gives a 12-byte chunk with length 0, as IEND needs.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    QByteArray length(4, 0);
    // The length counts the data alone, without type or CRC.
    qToBigEndian<quint32>(quint32(data.size()), length.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, 0);
    // The CRC covers type and data but not the length, hence the joined `body`. With a wrong CRC a
    // reader could reject the chunk for that reason and never get to the declared size.
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))), crc.data());
    return length + body + crc;
}

// A few hundred bytes of PNG whose header declares width × height pixels.
QByteArray hugePng(quint32 width, quint32 height)
{
    // Width takes bytes 0 to 3 and height bytes 4 to 7. The last three bytes, for compression,
    // filter and interlace, stay 0, the standard methods without interlacing.
    QByteArray header(13, 0);
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    // 1024 bytes are far from enough for a large picture: one row of 60000 RGB pixels alone takes
    // 180001 bytes with its filter byte. Only the header describes the big image.
    QByteArray raw(1024, 0);
    // `length` goes in as the room available and comes back as the bytes written, which is why the
    // buffer is cut only after compress().
    uLongf length = compressBound(uLong(raw.size()));
    QByteArray compressed(int(length), 0);
    compress(reinterpret_cast<Bytef *>(compressed.data()), &length,
             reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()));
    compressed.truncate(int(length));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", compressed) +
           pngChunk("IEND", QByteArray());
}

// A TIFF header and one directory: width, height, compression, then whatever `extra` holds.
QByteArray handBuiltTiff(bool bigEndian, quint16 compression, quint32 ifdOffset = 8)
{
    // The encoder gets the same byte order as the marker below; if they disagreed, a parser would
    // misread each number that follows.
    const exiffixture::Encoder enc(bigEndian);
    QByteArray out = bigEndian ? QByteArray("MM") : QByteArray("II");
    out += enc.u16(42);
    out += enc.u32(ifdOffset);
    // Marker, 42 and offset fill 8 bytes, so a directory at offset 8 follows directly. With any
    // other offset none is written, and the header points past the end of the data.
    if (ifdOffset != 8)
        return out;
    // The entry count; it has to match the number of records that follow.
    out += enc.u16(3);
    // Type 3 is a 16-bit value, while the value field is four bytes wide. The value comes first in
    // either byte order and a second zero u16 pads the field.
    out += exiffixture::entryRecord(enc, 256, 3, 1, enc.u16(1) + enc.u16(0));
    out += exiffixture::entryRecord(enc, 257, 3, 1, enc.u16(1) + enc.u16(0));
    // Tag 259 is the compression, placed last so that a cut after two entries removes just this
    // one.
    out += exiffixture::entryRecord(enc, 259, 3, 1, enc.u16(compression) + enc.u16(0));
    // A next-directory offset of 0 ends the chain.
    out += enc.u32(0);
    return out;
}

// Opaque gradient: red = redStep × x, blue = blueStep × y.
QImage gradient(int width, int height, int redStep = 2, int blueStep = 4)
{
    // A pixel's colour tells where it came from: with the default steps, red 120 means x = 60.
    // That holds only below the cap of 255, so with redStep 2 columns from 128 on look alike; a
    // width of 120 reaches just 238.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(qMin(255, redStep * x), 0, qMin(255, blueStep * y)));
    return image;
}

QImage transparentCanvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    // Needed because new image memory is undefined. Starting from alpha 0 also lets a test tell
    // painted pixels from untouched ones.
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

// Qt Test runs initTestCase first and then the private slots in the order declared here. A `_data`
// slot runs before its test, which is then called once per row.
class TestImageHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void isSvgData_data();
    void isSvgData();
    void allocationLimitIsFinite();

    void sizeFromHeaderWithoutDecode();
    void rotatedScaledRead();
    void clippedRead();
    void svgRead();
    void scaledReadSizes_data();
    void scaledReadSizes();
    void exifTransform_data();
    void exifTransform();
    void badInputReads_data();
    void badInputReads();

    void scaledImageFromImage();
    void imageWithOpacity_data();
    void imageWithOpacity();
    void convertToSRgb_data();
    void convertToSRgb();
    void isValidImageData_data();
    void isValidImageData();
    void tiffReadStopsAtTheEnd();
    void exifThumbnailOrScaledImage_data();
    void exifThumbnailOrScaledImage();
    void fileHeaderSizes_data();
    void fileHeaderSizes();

    void borderTiles_data();
    void borderTiles();
    void borderImageCornersOnly();
    void borderImageHollow();
    void borderImageBadInput_data();
    void borderImageBadInput();
    void antialiasingRestored_data();
    void antialiasingRestored();

private:
    // Set in initTestCase and only read afterwards, so the tests don't depend on each other.
    QByteArray mUpright;
    QByteArray mRotated; // stored 4000 × 3000, orientation 6
};

void TestImageHelper::initTestCase()
{
    // One photo feeds both byte arrays, so they differ in orientation and not in stored pixels.
    const QImage image = photo();
    mUpright = exiffixture::orientedJpeg(image, QImageIOHandler::TransformationNone);
    mRotated = exiffixture::orientedJpeg(image, QImageIOHandler::TransformationRotate90);
    // A failure here stops the run before any test, which is clearer than many failing reads of
    // empty bytes.
    QVERIFY(!mUpright.isEmpty());
    QVERIFY(!mRotated.isEmpty());
}

void TestImageHelper::isSvgData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("svg");

    QTest::newRow("empty element") << QByteArray("<svg/>") << true;
    QTest::newRow("declaration, then svg")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                      "height=\"4\"><rect width=\"4\" height=\"4\"/></svg>")
        << true;
    // A byte-order mark and white space may come before the root element, so a plain comparison of
    // the first bytes with "<svg" would miss this one.
    QTest::newRow("byte-order mark and blanks") << QByteArray("\xEF\xBB\xBF \n<svg></svg>") << true;
    // A doctype that merely names the public DTD is accepted; compare the last row, whose doctype
    // declares entities.
    QTest::newRow("doctype without entities")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg/>")
        << true;
    // The root element decides: an svg element nested in another document doesn't count.
    QTest::newRow("html root") << QByteArray("<html><body><svg/></body></html>") << false;
    // Valid namespaced XML, yet the expected answer is false: the root has to be written without a
    // prefix.
    QTest::newRow("prefixed root") << QByteArray("<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"/>") << false;
    QTest::newRow("jpeg bytes") << exiffixture::encode(photo(40, 30), "jpeg") << false;
    QTest::newRow("png bytes") << exiffixture::encode(photo(40, 30), "png") << false;
    QTest::newRow("empty bytes") << QByteArray() << false;
    QTest::newRow("not xml") << QByteArray("svg, or so it says") << false;
    // The root is right but the document never closes, so recognising the opening tag is not
    // enough.
    QTest::newRow("unclosed svg") << QByteArray("<svg><g>") << false;
    // Each entity repeats the one before it ten times: 16 characters become 160, 1600 and 16000,
    // and four uses make 64000 from a few hundred bytes. Such input has to be turned down, not
    // expanded.
    QTest::newRow("entities in the doctype")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
               "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><svg><text>&d;&d;&d;&d;</text></svg>")
        << false;
}

void TestImageHelper::isSvgData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, svg);
    QCOMPARE(ImageHelper::isSvgData(bytes), svg);
    // Starts as the opposite of the expected value, so the comparison fails if imageFromData
    // leaves the flag untouched.
    bool flag = !svg;
    ImageHelper::imageFromData(bytes, &flag);
    QCOMPARE(flag, svg);
}

void TestImageHelper::allocationLimitIsFinite()
{
    // This is a process-wide Qt setting in megabytes, where 0 means no limit at all. Comparing it
    // with the constant shows that the helper's limit is the one in force.
    QCOMPARE(QImageReader::allocationLimit(), ImageHelper::ImageAllocationLimitMb);
    // The literal is repeated on purpose: changing the constant alone fails here.
    QCOMPARE(ImageHelper::ImageAllocationLimitMb, 1024);
}

void TestImageHelper::sizeFromHeaderWithoutDecode()
{
    ReaderCalls calls;
    // Orientation 6 swaps the sides: 4000 × 3000 as stored is reported as 3000 × 4000, the size a
    // viewer shows.
    QCOMPARE(ImageHelper::imageSizeFromData(mRotated), QSize(3000, 4000));
    QCOMPARE(ImageHelper::imageSizeFromData(mUpright), QSize(4000, 3000));
    QCOMPARE(ImageHelper::imageSizeFromHeader(mRotated), QSize(3000, 4000));
    QCOMPARE(ImageHelper::imageFormatFromData(mRotated), QString("jpeg"));
    // Shows that the hook was recording. Without it, the two zero counts below would also hold if
    // nothing had been recorded at all.
    QVERIFY(calls.count(ImageHelper::ReaderCall::HeaderProbe) > 0);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::ScaledRead), 0);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::FullDecode), 0);
}

void TestImageHelper::rotatedScaledRead()
{
    ReaderCalls calls;
    // True beforehand, so the read has to clear it for a JPEG.
    bool isSvg = true;
    QSize fullSize;
    // The target size is given in upright orientation, although the bytes are stored lying on
    // their side.
    const QImage image = ImageHelper::readScaledImage(mRotated, QSize(300, 400), QRect(), &isSvg, &fullSize);
    QCOMPARE(image.size(), QSize(300, 400));
    QVERIFY(!isSvg);
    QCOMPARE(fullSize, QSize(3000, 4000));
    // one decode, of the stored orientation at 400 × 300
    QCOMPARE(calls.count(ImageHelper::ReaderCall::FullDecode), 0);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::ScaledRead), 1);
    // The target is transposed for the decoder, 300 × 400 becoming 400 × 300, and the quarter turn
    // is applied to the result. Passing 300 × 400 straight on would squash the picture.
    QCOMPARE(calls.calls.last().scaledSize, QSize(400, 300));
    QCOMPARE(calls.calls.last().decodeSize, QSize(500, 375)); // the decoder's 1/8 step
    QCOMPARE(calls.calls.last().clipRect, QRect());

    // turned a quarter clockwise: the stored top-left block is now top-right
    QVERIFY(near(image.pixelColor(10, 10), kBlue));
    // The turn takes stored (x, y) to (299 − y, x), so this point is (10, 10) of the 400 × 300
    // image, inside the red block. The four corners together tell this turn from the opposite one
    // and from a mirrored one.
    QVERIFY(near(image.pixelColor(289, 10), kRed));
    QVERIFY(near(image.pixelColor(289, 389), kGreen));
    QVERIFY(near(image.pixelColor(10, 389), kYellow));

    // The crop is given in upright, scaled coordinates too, so here it means the upper half as
    // seen, not as stored.
    const QImage top = ImageHelper::readScaledImage(mRotated, QSize(300, 400), QRect(0, 0, 300, 200));
    QCOMPARE(top.size(), QSize(300, 200));
    // Exact equality, without tolerance: a cropped read must give the same pixels as cropping the
    // whole scaled image, so both have to go through the same steps.
    QCOMPARE(top, image.copy(0, 0, 300, 200));
}

void TestImageHelper::clippedRead()
{
    ReaderCalls calls;
    // The rectangle is in pixels of the 400 × 300 target, not of the stored photo.
    const QImage image = ImageHelper::readScaledImage(mUpright, QSize(400, 300), QRect(100, 100, 200, 100));
    QCOMPARE(image.size(), QSize(200, 100));
    QCOMPARE(calls.count(ImageHelper::ReaderCall::FullDecode), 0);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::ScaledRead), 1);
    // The crop mapped back to stored pixels: 4000 / 400 = 10, so (100, 100, 200, 100) becomes
    // (1000, 1000, 2000, 1000), exactly the magenta and cyan blocks.
    QCOMPARE(calls.calls.last().clipRect, QRect(1000, 1000, 2000, 1000));
    QCOMPARE(calls.calls.last().scaledSize, QSize(200, 100));
    // the region of the stored image: magenta on the left half, cyan on the right
    QVERIFY(near(image.pixelColor(10, 50), kMagenta));
    // Cyan starts at stored x = 2000, which is 200 in the target and 100 in the crop. Sampling at
    // 90 and 110 catches a crop that is shifted sideways by more than ten pixels.
    QVERIFY(near(image.pixelColor(90, 50), kMagenta));
    QVERIFY(near(image.pixelColor(110, 50), kCyan));
    QVERIFY(near(image.pixelColor(190, 50), kCyan));
    // A small crop is cut from the decoder's 1/8 step of the whole photo, not decoded from the
    // region at full resolution.
    QCOMPARE(calls.calls.last().decodeSize, QSize(500, 375));

    // At the stored size there is no smaller step: the region itself is decoded.
    const QImage full = ImageHelper::readScaledImage(mUpright, QSize(4000, 3000), QRect(1000, 1000, 2000, 1000));
    QCOMPARE(full.size(), QSize(2000, 1000));
    // With a scale of 1 the crop and the stored region are the same rectangle. last() now refers
    // to this second read.
    QCOMPARE(calls.calls.last().clipRect, QRect(1000, 1000, 2000, 1000));
    QCOMPARE(calls.calls.last().decodeSize, QSize(2000, 1000));
    // Crop (100, 500) is photo (1100, 1500), in the magenta block; (1900, 500) is (2900, 1500), in
    // the cyan one.
    QVERIFY(near(full.pixelColor(100, 500), kMagenta));
    QVERIFY(near(full.pixelColor(1900, 500), kCyan));
}

void TestImageHelper::svgRead()
{
    // The colour changes at x = 20, the middle, so a stretched or shifted rendering shows up in
    // the samples below.
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                         "<rect width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
                         "<rect x=\"20\" width=\"20\" height=\"20\" fill=\"#0000ff\"/></svg>");
    QCOMPARE(ImageHelper::imageSizeFromData(svg), QSize(40, 20));
    QCOMPARE(ImageHelper::imageFormatFromData(svg), QString("svg"));
    bool isSvg = false;
    QSize fullSize;
    // The picture is drawn five times larger, while fullSize still reports the document's own 40 ×
    // 20.
    const QImage image = ImageHelper::readScaledImage(svg, QSize(200, 100), QRect(), &isSvg, &fullSize);
    QVERIFY(isSvg);
    QCOMPARE(fullSize, QSize(40, 20));
    QCOMPARE(image.size(), QSize(200, 100));
    // A tolerance of 5 is enough here, since no lossy coding lies between the fill colours and the
    // result.
    QVERIFY(near(image.pixelColor(50, 50), Qt::red, 5));
    QVERIFY(near(image.pixelColor(150, 50), Qt::blue, 5));

    LogCapture log;
    // The read above left it true, so it is reset; otherwise the next check would prove nothing.
    isSvg = false;
    // No target size is passed here, so the document's own width and height decide.
    QCOMPARE(ImageHelper::imageFromData(svg, &isSvg).size(), QSize(40, 20));
    QVERIFY(isSvg);
    QVERIFY(log.contains("svg from data"));
}

void TestImageHelper::scaledReadSizes_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("target");
    // The size the decoder delivers before the final scaling to `target`. For JPEG it is a number
    // of eighths of the stored size, the smallest that covers the target in both directions.
    QTest::addColumn<QSize>("decodeSize");

    QTest::newRow("1/8 step, then scaled") << QSize(1600, 1200) << QSize(120, 90) << QSize(200, 150);
    // 2/8 would give 400 × 300, less than the target, so the next step is used: 3 × 200 by 3 ×
    // 150.
    QTest::newRow("3/8 step") << QSize(1600, 1200) << QSize(550, 400) << QSize(600, 450);
    // 2/8 of the stored size is exactly 400 × 300; a step equal to the target counts as large
    // enough.
    QTest::newRow("a step that is the target") << QSize(1600, 1200) << QSize(400, 300) << QSize(400, 300);
    // An eighth is 200.125 × 150.375; the expected size drops the fractions.
    QTest::newRow("sizes not divisible by 8") << QSize(1601, 1203) << QSize(120, 90) << QSize(200, 150);
    // The width alone would be content with 1/8 (200), but the height of 300 needs 2/8. The more
    // demanding side decides, and the result is then squeezed to 100 wide.
    QTest::newRow("distorting target") << QSize(1600, 1200) << QSize(100, 300) << QSize(400, 300);
    // No step covers a target above the stored size, so the recorded decode size is the target
    // itself.
    QTest::newRow("larger than stored") << QSize(320, 240) << QSize(640, 480) << QSize(640, 480);
}

void TestImageHelper::scaledReadSizes()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, target);
    QFETCH(QSize, decodeSize);
    const QByteArray bytes = exiffixture::orientedJpeg(photo(stored.width(), stored.height()),
                                                       QImageIOHandler::TransformationNone);
    ReaderCalls calls;
    const QImage image = ImageHelper::readScaledImage(bytes, target);
    QCOMPARE(image.size(), target);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::ScaledRead), 1);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::FullDecode), 0);
    QCOMPARE(calls.calls.last().decodeSize, decodeSize);
    QVERIFY(near(image.pixelColor(2, 2), kRed));
    QVERIFY(near(image.pixelColor(target.width() - 3, target.height() - 3), kYellow));
    // Magenta spans 1/4 to 1/2 of the width and the middle third of the height, so 3/8 and 1/2 hit
    // its centre at any target size, distorted ones included.
    QVERIFY(near(image.pixelColor(target.width() * 3 / 8, target.height() / 2), kMagenta));
}

void TestImageHelper::exifTransform_data()
{
    QTest::addColumn<QImageIOHandler::Transformations>("transformation");
    QTest::addColumn<QTransform>("expected");
    using H = QImageIOHandler;
    // QTransform's rotate() changes the object in place, so this small wrapper lets a row build
    // its expected matrix within one expression.
    const auto make = [](auto build) {
        QTransform t;
        build(t);
        return t;
    };
    QTest::newRow("none") << H::Transformations(H::TransformationNone) << QTransform();
    // A half turn about the vertical axis negates x and leaves y alone, which is a left-right
    // mirror.
    QTest::newRow("mirror") << H::Transformations(H::TransformationMirror)
                            << make([](QTransform &t) { t.rotate(180, Qt::YAxis); });
    QTest::newRow("flip") << H::Transformations(H::TransformationFlip)
                          << make([](QTransform &t) { t.rotate(180, Qt::XAxis); });
    QTest::newRow("rotate 180") << H::Transformations(H::TransformationRotate180)
                                << make([](QTransform &t) { t.rotate(180); });
    QTest::newRow("rotate 90") << H::Transformations(H::TransformationRotate90)
                               << make([](QTransform &t) { t.rotate(90); });
    QTest::newRow("mirror and rotate 90")
        << H::Transformations(H::TransformationMirrorAndRotate90) << make([](QTransform &t) {
               // QTransform applies the operation added last first: a point is turned to (−y, x)
               // and then flipped to (−y, −x). Mirroring first and turning afterwards gives the
               // same (−y, −x). Swapping these two calls would give the other diagonal.
               t.rotate(180, Qt::XAxis);
               t.rotate(90);
           });
    QTest::newRow("flip and rotate 90")
        << H::Transformations(H::TransformationFlipAndRotate90) << make([](QTransform &t) {
               // The counterpart: (x, y) turns to (−y, x), and the left-right mirror makes it (y,
               // x), the same as flipping first and then turning.
               t.rotate(180, Qt::YAxis);
               t.rotate(90);
           });
    QTest::newRow("rotate 270") << H::Transformations(H::TransformationRotate270)
                                << make([](QTransform &t) { t.rotate(270); });
}

void TestImageHelper::exifTransform()
{
    QFETCH(QImageIOHandler::Transformations, transformation);
    QFETCH(QTransform, expected);

    // 40 × 30 blocks of four colours, so that every turn and mirror shows
    const QImage source = exiffixture::blocksImage(20, 15, 2, {kRed, kGreen, kBlue, kYellow});
    const QByteArray bytes = exiffixture::orientedJpeg(source, transformation, 100);
    QCOMPARE(ImageHelper::exifTransform(bytes), expected);

    // the read comes out as the toolkit's own upright reading
    QImageReader reference;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    reference.setDevice(&buffer);
    // Off by default; without it the reference would show the stored orientation and its size
    // would be wrong for the quarter turns.
    reference.setAutoTransform(true);
    const QImage upright = reference.read();
    // Taking the target from the reference gives 30 × 40 for the quarter turns and 40 × 30
    // otherwise, so nothing is scaled.
    const QImage image = ImageHelper::readScaledImage(bytes, upright.size());
    QCOMPARE(image.size(), upright.size());
    // Each point lies five pixels in from a corner, well inside its block and clear of the blurred
    // JPEG edges between colours.
    for (const QPoint &p : {QPoint(5, 5), QPoint(image.width() - 6, 5), QPoint(5, image.height() - 6),
                            QPoint(image.width() - 6, image.height() - 6)})
        QVERIFY2(near(image.pixelColor(p), upright.pixelColor(p)),
                 qPrintable(QString("at %1,%2").arg(p.x()).arg(p.y())));
}

void TestImageHelper::badInputReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("headerSize");
    QTest::addColumn<bool>("readerLine");

    // The invalid QSize() stands for a header that yields no size: the first 400 bytes are not
    // enough to find one.
    QTest::newRow("truncated jpeg") << mUpright.left(400) << QSize() << true;
    // Here the header reads well and only the decode can fail: at three bytes per pixel the
    // picture would need 10.8 billion bytes, far beyond the 1024 MB limit.
    QTest::newRow("png declaring 60000 x 60000") << hugePng(60000, 60000) << QSize(60000, 60000) << true;
    QTest::newRow("random bytes") << QByteArray(5000, '\x5a') << QSize() << true;
    QTest::newRow("empty") << QByteArray() << QSize() << true;
}

void TestImageHelper::badInputReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, headerSize);
    QFETCH(bool, readerLine);

    // Asked before the captures below exist, so that this probe adds neither a log line nor a
    // recorded call to what is checked later.
    QCOMPARE(ImageHelper::imageSizeFromHeader(bytes), headerSize);
    LogCapture log;
    ReaderCalls calls;
    // A crop is passed as well, so the failure also runs through the cropped path.
    const QImage image = ImageHelper::readScaledImage(bytes, QSize(300, 225), QRect(10, 10, 100, 100));
    QVERIFY(image.isNull());
    QCOMPARE(log.contains("Cannot read image via reader! ", QtInfoMsg), readerLine);
    // the reader's failure is followed by a full decode, which fails as well
    QVERIFY(calls.count(ImageHelper::ReaderCall::FullDecode) >= 1);
    // Nothing is attempted after the full decode: its failure is final and the caller gets a null
    // image.
    QCOMPARE(calls.calls.last().kind, ImageHelper::ReaderCall::FullDecode);
}

void TestImageHelper::scaledImageFromImage()
{
    const QImage source = photo(10, 10);
    {
        // Each block has its own capture, so the exact list comparison sees the message of one
        // call only and also fails if that call logs twice.
        LogCapture log;
        QVERIFY(ImageHelper::scaledImageFromImage(source, QSize(0, 0)).isNull());
        QCOMPARE(log.texts(),
                 QStringList{
                     "ImageHelper::scaledImageFromImage(QImage(QSize(10, 10)), QSize(0, 0)) input error!"});
    }
    {
        LogCapture log;
        // A null source is reported with size (0, 0) and answered with a null image, just like an
        // empty target size.
        QVERIFY(ImageHelper::scaledImageFromImage(QImage(), QSize(5, 5)).isNull());
        QCOMPARE(
            log.texts(),
            QStringList{"ImageHelper::scaledImageFromImage(QImage(QSize(0, 0)), QSize(5, 5)) input error!"});
    }
    // The aspect ratio is not kept: a square source fills 30 × 7 exactly.
    const QImage distorted = ImageHelper::scaledImageFromImage(source, QSize(30, 7));
    QCOMPARE(distorted.size(), QSize(30, 7));
    // The target equals the source size, so only the crop has an effect. The red corner of
    // photo(400, 300) is 80 × 60, which makes the 20 × 20 crop red throughout.
    const QImage cropped =
        ImageHelper::scaledImageFromImage(photo(400, 300), QSize(400, 300), QRect(0, 0, 20, 20));
    QCOMPARE(cropped.size(), QSize(20, 20));
    QVERIFY(near(cropped.pixelColor(10, 10), kRed, 10));
}

void TestImageHelper::imageWithOpacity_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("alpha");
    // 0.5 × 255 is 127.5; the expected alpha is cut down to 127, not rounded up.
    QTest::newRow("half") << 0.5 << 127;
    // Opacities outside 0 to 1 are clamped to the nearer end, as the next row shows from below.
    QTest::newRow("above one") << 1.5 << 255;
    QTest::newRow("below zero") << -0.2 << 0;
    QTest::newRow("one") << 1.0 << 255;
}

void TestImageHelper::imageWithOpacity()
{
    QFETCH(double, opacity);
    QFETCH(int, alpha);
    // This format has no alpha channel, so the result must change format before it can carry any
    // opacity.
    QImage opaque(4, 3, QImage::Format_RGB32);
    opaque.fill(QColor(200, 100, 50));
    const QImage result = ImageHelper::imageWithOpacity(opaque, opacity);
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(result.size(), opaque.size());
    QCOMPARE(qAlpha(result.pixel(2, 1)), alpha);
    // Colours are compared only at full alpha. Premultiplied storage scales them by alpha, which
    // rounds them at 127 and loses them entirely at 0.
    if (alpha == 255)
        QCOMPARE(result.pixelColor(2, 1), QColor(200, 100, 50));
}

void TestImageHelper::convertToSRgb_data()
{
    QTest::addColumn<QColorSpace>("colorSpace");
    QTest::addColumn<bool>("converted");
    QTest::newRow("adobe rgb") << QColorSpace(QColorSpace::AdobeRgb) << true;
    QTest::newRow("display p3") << QColorSpace(QColorSpace::DisplayP3) << true;
    // An untagged image is left as it is, without a conversion and without a message.
    QTest::newRow("none") << QColorSpace() << false;
    QTest::newRow("srgb") << QColorSpace(QColorSpace::SRgb) << false;
}

void TestImageHelper::convertToSRgb()
{
    QFETCH(QColorSpace, colorSpace);
    QFETCH(bool, converted);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // Only attaches the colour space; the pixel values stay (10, 200, 30) and are merely read
    // differently.
    image.setColorSpace(colorSpace);
    // Shares the pixels until one of the two images is written to, so it keeps the old values when
    // `image` is converted in place.
    const QImage before = image;

    LogCapture log;
    // The first argument reappears in the expected message, so a fixed text is enough here.
    ImageHelper::convertToSRgb("0123abcd", image);
    if (converted) {
        QCOMPARE(log.texts(),
                 QStringList{QString("Converting image with imageHash: 0123abcd to sRGB colorspace from %1")
                                 .arg(colorSpace.description())});
        QCOMPARE(log.lines().first().type, QtInfoMsg);
        QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        QVERIFY(image.pixelColor(4, 4) !=
                before.pixelColor(4, 4)); // a wider gamut's green is greener in sRGB
    } else {
        QVERIFY(log.texts().isEmpty());
        // Pixels and colour space are compared separately, so a change of the tag alone is noticed
        // as well.
        QCOMPARE(image, before);
        QCOMPARE(image.colorSpace(), colorSpace);
    }
}

void TestImageHelper::isValidImageData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // Both byte orders run through the same rows, since a parser that swaps bytes wrongly could
    // still pass with one of them.
    for (const bool bigEndian : {false, true}) {
        const char *order = bigEndian ? "MM" : "II";
        // Compressions 6 and 7 are TIFF's two JPEG schemes and are the ones refused. These files
        // carry no pixel data, so a true answer doesn't promise that the image can be decoded.
        for (const quint16 compression : {1, 5, 6, 7})
            QTest::addRow("%s compression %d", order, compression)
                << handBuiltTiff(bigEndian, compression) << (compression != 6 && compression != 7);
        // No directory can be read at offset 5000, so no compression is found to object to, and
        // the data counts as valid. The 7 passed here is never written.
        QTest::addRow("%s directory past the end", order) << handBuiltTiff(bigEndian, 7, 5000) << true;
    }
    QTest::newRow("jpeg") << mUpright << true;
    QTest::newRow("svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>")
                         << true;
    QTest::newRow("unreadable bytes") << QByteArray("no image here at all") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestImageHelper::isValidImageData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(ImageHelper::isValidImageData(bytes), valid);
}

void TestImageHelper::tiffReadStopsAtTheEnd()
{
    // The directory claims three entries, but the data ends after the second; the third, with
    // JPEG compression, lies in memory just beyond and must not be seen.
    const QByteArray full = handBuiltTiff(false, 7);
    // 8 header bytes, 2 for the entry count and two entries of 12 bytes: 34 in all.
    const int end = 8 + 2 + 2 * 12;
    // fromRawData makes no copy, so the bytes of the third entry really do follow in memory. With
    // an ordinary copy, a read past the end would not find them and could go unnoticed. `full` has
    // to outlive `cut`.
    const QByteArray cut = QByteArray::fromRawData(full.constData(), end);
    // The control: with all bytes present, compression 7 is found and refused, so the next answer
    // comes from the cut alone.
    QVERIFY(!ImageHelper::isTiffCompressionSupported(full));
    QVERIFY(ImageHelper::isTiffCompressionSupported(cut));
    // Six bytes end in the middle of the directory offset, so even the header has to be checked
    // against the length.
    QVERIFY(ImageHelper::isTiffCompressionSupported(QByteArray::fromRawData(full.constData(), 6)));
}

void TestImageHelper::exifThumbnailOrScaledImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QColor>("centre");
    QTest::addColumn<bool>("fromThumbnail");

    // a wide image without a thumbnail
    QImage wide(400, 100, QImage::Format_RGB32);
    // Cyan for pictures without a thumbnail and magenta for the thumbnail, so the centre colour
    // tells which source was used.
    wide.fill(kCyan);
    // The longer side sets the scale: 300 / 400 = 0.75, and 100 × 0.75 = 75.
    QTest::newRow("no thumbnail, empty size: fitted into 300 x 300")
        << exiffixture::encode(wide, "jpeg", 95) << QSize() << QSize(300, 75) << kCyan << false;
    QImage small(120, 200, QImage::Format_RGB32);
    small.fill(kCyan);
    // Already within 300 × 300, and fitting only ever shrinks in these rows, so the size stays.
    QTest::newRow("no thumbnail, empty size: a small image at its own size")
        << exiffixture::encode(small, "jpeg", 95) << QSize() << QSize(120, 200) << kCyan << false;

    QImage thumbnail(160, 90, QImage::Format_RGB32);
    thumbnail.fill(kMagenta);
    exiffixture::ExifOptions options;
    options.thumbnail = exiffixture::encode(thumbnail, "jpeg", 95);
    const QByteArray withThumbnail = exiffixture::wrapInJpeg(exiffixture::buildTiff(options));
    // 160 × 90 is stretched to 160 × 120: a given size is met exactly, even if the aspect ratio
    // changes.
    QTest::newRow("thumbnail scaled to the size")
        << withThumbnail << QSize(160, 120) << QSize(160, 120) << kMagenta << true;
    // An empty size leaves the thumbnail unscaled; the 300 × 300 box plays no visible part, as 160
    // × 90 is smaller.
    QTest::newRow("thumbnail at its own size")
        << withThumbnail << QSize() << QSize(160, 90) << kMagenta << true;
}

void TestImageHelper::exifThumbnailOrScaledImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    QFETCH(QColor, centre);
    QFETCH(bool, fromThumbnail);

    ReaderCalls calls;
    const QImage image = ImageHelper::exifThumbnailOrScaledImage(bytes, size);
    QCOMPARE(image.size(), expected);
    QVERIFY(near(image.pixelColor(image.width() / 2, image.height() / 2), centre, 20));
    // With a thumbnail there must be no scaled read of the main image; without one there is
    // exactly one.
    QCOMPARE(calls.count(ImageHelper::ReaderCall::ScaledRead), fromThumbnail ? 0 : 1);
}

void TestImageHelper::fileHeaderSizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("orientation"); // as the caller read it from the EXIF block
    QTest::addColumn<QSize>("expected");

    const auto grey = [](const QSize &size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    };
    const QImage picture = grey(QSize(40, 30));
    const QByteArray baseline = exiffixture::encode(picture, "jpeg", 90);
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // A progressive JPEG marks its frame header with FF C2 in place of FF C0, so a search for
        // the baseline marker alone would miss it.
        writer.setProgressiveScanWrite(true);
        QVERIFY(writer.write(picture));
    }
    // The EXIF block (with a thumbnail) between the start marker and the picture's own segments.
    const auto withExif = [&](quint16 orientation) {
        exiffixture::ExifOptions options;
        options.ifd0Orientation = orientation;
        // The thumbnail is a JPEG with a frame header of its own, and it comes first in the bytes.
        // A scan that doesn't skip the EXIF segment as a whole would answer 16 × 12 in place of 40
        // × 30.
        options.thumbnail = exiffixture::encode(grey(QSize(16, 12)), "jpeg", 80);
        const QByteArray exif = exiffixture::wrapInJpeg(exiffixture::buildTiff(options));
        // Keeps one start marker: two bytes from the baseline, then the EXIF JPEG without its
        // first and last two bytes, then the rest of the baseline.
        return baseline.left(2) + exif.mid(2, exif.size() - 4) + baseline.mid(2);
    };
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
    }

    QTest::newRow("baseline") << baseline << 0 << QSize(40, 30);
    QTest::newRow("progressive") << progressive << 0 << QSize(40, 30);
    QTest::newRow("EXIF upright") << withExif(1) << 1 << QSize(40, 30);
    // Orientations 5 to 8 exchange width and height; 1 to 4, such as the half turn below, keep
    // them.
    QTest::newRow("EXIF turned by 90 degrees") << withExif(6) << 6 << QSize(30, 40);
    QTest::newRow("EXIF mirrored and turned") << withExif(5) << 5 << QSize(30, 40);
    QTest::newRow("EXIF turned by 180 degrees") << withExif(3) << 3 << QSize(40, 30);
    QTest::newRow("PNG") << png << 0 << QSize(40, 30);
    QTest::newRow("start marker only") << QByteArray("\xff\xd8\xff", 3) << 0 << QSize();
    // The segment claims 0xFFF0 = 65520 bytes, but just two follow. Skipping by the claimed length
    // without a check would leave the buffer.
    QTest::newRow("segment running past the end")
        << (baseline.left(2) + QByteArray("\xff\xe1\xff\xf0xx", 6)) << 0 << QSize();
    // Six bytes from the marker on: the marker (2), the length (2), the sample precision (1) and
    // the first half of the height. The frame header is found but its size is incomplete.
    QTest::newRow("cut inside the frame header")
        << baseline.left(int(baseline.indexOf("\xff\xc0", 2)) + 6) << 0 << QSize();
}

void TestImageHelper::fileHeaderSizes()
{
    // The direct read of a JPEG's frame header answers what the image reader answers, turned by
    // the caller's orientation; whatever it cannot read goes to the reader.
    QFETCH(QByteArray, bytes);
    QFETCH(int, orientation);
    QFETCH(QSize, expected);

    // This call passes no orientation and serves as the reference. The second call gets its own
    // buffer, so it starts at position 0 whatever the first one has consumed.
    QBuffer reader(&bytes);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    bool readerSupported = false;
    const QSize byReader = ImageHelper::imageSizeFromFileHeader(&reader, &readerSupported);

    QBuffer direct(&bytes);
    QVERIFY(direct.open(QIODevice::ReadOnly));
    bool directSupported = false;
    // Created after the reference call, so the single record counted below belongs to the call
    // with the orientation.
    ReaderCalls calls;
    const QSize byHeader = ImageHelper::imageSizeFromFileHeader(&direct, &directSupported, orientation);
    QCOMPARE(byHeader, expected);
    QCOMPARE(byHeader, byReader);
    QCOMPARE(directSupported, readerSupported);
    // One record whichever way the answer was found: a fallback to the image reader must not be
    // counted as a second probe.
    QCOMPARE(calls.calls.size(), 1);
    QCOMPARE(calls.count(ImageHelper::ReaderCall::HeaderProbe), 1);
}

void TestImageHelper::borderTiles_data()
{
    // A 120 × 40 gradient with 10-pixel margins drawn into 270 × 40 with 10-pixel margins: a
    // 100-pixel source centre over a 250-pixel target centre. Each point: target x → source x.
    QTest::addColumn<Qt::TileRule>("rule");
    QTest::addColumn<QList<QPointF>>("samples");

    // The 100-pixel centre fits 2.5 times into 250, and round tiling makes that three whole tiles,
    // each shrunk to 83.33.
    const double tile = 250.0 / 3;
    QList<QPointF> round;
    // With k = 1 and f = 0.5 the target is 10 + 83.33 + 41.67 = 135 and the source 10 + 50 = 60.
    // Sampling at 0.1 and 0.9 stays off the seams, where neighbouring tiles blend.
    for (int k = 0; k < 3; ++k)
        for (const double f : {0.1, 0.5, 0.9})
            round << QPointF(10 + k * tile + f * tile, 10 + f * 100);
    // Points in the margins, which are never tiled: 265 is five pixels from the right end of the
    // target, as 115 is in the source.
    round << QPointF(5, 5) << QPointF(265, 115);
    QTest::newRow("round: three tiles of 83.33") << Qt::RoundTile << round;

    // Tiles start at 10, 110 and 210 in their original size, so 205 shows source 10 + 95 = 105 and
    // 255 shows 10 + 45 = 55.
    QTest::newRow("repeat: 100, 100 and the first 50 of the last")
        << Qt::RepeatTile
        << QList<QPointF>{{15, 15}, {105, 105}, {115, 15}, {205, 105}, {215, 15}, {255, 55}, {265, 115}};

    // One tile stretched 2.5 times: target 15 lies 5 into the centre, which is 2 in the source,
    // hence 12.
    QTest::newRow("stretch: one tile")
        << Qt::StretchTile << QList<QPointF>{{15, 12}, {135, 60}, {255, 108}, {265, 115}};
}

void TestImageHelper::borderTiles()
{
    QFETCH(Qt::TileRule, rule);
    QFETCH(QList<QPointF>, samples);

    const QImage source = gradient(120, 40);
    QImage canvas = transparentCanvas(270, 40);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QMarginsF margins(10, 10, 10, 10);
    // Only the horizontal rule varies. The centre is 20 pixels high on both sides, so the vertical
    // rule changes nothing along the sampled row.
    ImageHelper::drawBorderImage(&painter, QRectF(0, 0, 270, 40), margins, source, QRectF(0, 0, 120, 40),
                                 margins, QTileRules(rule, Qt::StretchTile), false);
    painter.end();

    for (const QPointF &sample : samples) {
        const int x = int(sample.x());
        // The gradient's red is twice the source x, so the allowed difference of 6 is three source
        // pixels.
        const int expectedRed = int(2 * sample.y());
        const int red = canvas.pixelColor(x, 20).red();
        QVERIFY2(qAbs(red - expectedRed) <= 6,
                 qPrintable(QString("x %1: red %2, expected %3").arg(x).arg(red).arg(expectedRed)));
        // Also shows that the tiles leave no gap at the sampled points.
        QCOMPARE(canvas.pixelColor(x, 20).alpha(), 255);
    }
}

void TestImageHelper::borderImageCornersOnly()
{
    // Margins −1 on 200 × 100: left and right 100, top and bottom 50, so the source has no
    // centre: four corners of 100 × 50 and nothing between them.
    const QImage source = gradient(200, 100, 1, 2);
    const QImage image =
        ImageHelper::borderImage(source, QMargins(-1, -1, -1, -1), QRectF(0, 0, 400, 200), 1.0, 1.0, false);
    QCOMPARE(image.size(), QSize(400, 200));
    // target point → source point, compared on red (x) and blue (2 × y)
    const QList<QPair<QPoint, QPoint>> corners{
        {{50, 25}, {50, 25}}, {{350, 25}, {150, 25}}, {{50, 175}, {50, 75}}, {{350, 175}, {150, 75}}};
    for (const auto &[target, from] : corners) {
        const QColor c = image.pixelColor(target);
        QVERIFY2(qAbs(c.red() - from.x()) <= 3 && qAbs(c.blue() - 2 * from.y()) <= 3,
                 qPrintable(QString("at %1,%2: %3").arg(target.x()).arg(target.y()).arg(c.name())));
    }
    for (const QPoint &between : {QPoint(200, 100), QPoint(200, 25), QPoint(50, 100), QPoint(390, 100)})
        QCOMPARE(image.pixelColor(between).alpha(), 0);

    // all margins 0: the centre alone, in two round tiles of 200 over the whole rectangle
    const QImage centre =
        ImageHelper::borderImage(source, QMargins(0, 0, 0, 0), QRectF(0, 0, 400, 200), 1.0, 1.0, false);
    // Mere stretching would show source x = 50 here and 150 in the next check. Red near 100 at
    // both points means that each lies in the middle of its own tile.
    QVERIFY(qAbs(centre.pixelColor(100, 50).red() - 100) <= 3);
    QVERIFY(qAbs(centre.pixelColor(300, 150).red() - 100) <= 3);
    // The height is tiled too: 150 lies 50 into the second tile, so blue is 2 × 50 = 100, where
    // stretching would give 150.
    QVERIFY(qAbs(centre.pixelColor(300, 150).blue() - 100) <= 3);
    QVERIFY(qAbs(centre.pixelColor(2, 2).red() - 1) <= 3);
    QCOMPARE(centre.pixelColor(0, 0).alpha(), 255);
    QCOMPARE(centre.pixelColor(399, 199).alpha(), 255);
}

void TestImageHelper::borderImageHollow()
{
    const QImage source = gradient(120, 40);
    for (const bool hollow : {false, true}) {
        // scale 2 over source scale 1: corners of 10 source pixels become 20 output pixels
        const QImage image = ImageHelper::borderImage(source, QMargins(10, 10, 10, 10), QRectF(0, 0, 150, 60),
                                                      1.0, 2.0, hollow);
        // The output is in device pixels: the 150 × 60 rectangle times the scale of 2.
        QCOMPARE(image.size(), QSize(300, 120));
        QCOMPARE(image.pixelColor(150, 60).alpha(), hollow ? 0 : 255);
        QCOMPARE(image.pixelColor(10, 60).alpha(), 255);  // left edge
        QCOMPARE(image.pixelColor(150, 10).alpha(), 255); // top edge
        // Five pixels beyond the 20-pixel left edge. It has to behave like the centre, so an edge
        // drawn too wide fails in the hollow case.
        QCOMPARE(image.pixelColor(25, 60).alpha(), hollow ? 0 : 255);
    }
}

void TestImageHelper::borderImageBadInput_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QRectF>("rectangle");
    QTest::addColumn<double>("sourceScale");
    // Tells which kind of bad input gives a null image and which still has to be drawn.
    QTest::addColumn<bool>("null");

    const QImage source = gradient(200, 100);
    QTest::newRow("null image") << QImage() << QMargins(10, 10, 10, 10) << QRectF(0, 0, 50, 50) << 1.0
                                << true;
    QTest::newRow("zero rectangle") << source << QMargins(10, 10, 10, 10) << QRectF(0, 0, 0, 0) << 1.0
                                    << true;
    QTest::newRow("source scale zero")
        << source << QMargins(10, 10, 10, 10) << QRectF(0, 0, 50, 50) << 0.0 << true;
    // Margins of 300 on a 200 × 100 image are not treated as an error: an image of the full size
    // is still expected.
    QTest::newRow("margins larger than the image")
        << source << QMargins(300, 300, 300, 300) << QRectF(0, 0, 50, 50) << 1.0 << false;
    // A source with a colour table is accepted like any other; only the size of the result is
    // checked.
    QTest::newRow("palette image") << source.convertToFormat(QImage::Format_Indexed8)
                                   << QMargins(10, 10, 10, 10) << QRectF(0, 0, 50, 50) << 1.0 << false;
}

void TestImageHelper::borderImageBadInput()
{
    QFETCH(QImage, image);
    QFETCH(QMargins, margins);
    QFETCH(QRectF, rectangle);
    QFETCH(double, sourceScale);
    QFETCH(bool, null);
    const QImage result = ImageHelper::borderImage(image, margins, rectangle, sourceScale, 1.0, false);
    QCOMPARE(result.isNull(), null);
    // Checked only for rows that produce an image; a null one has no meaningful size to compare.
    if (!null)
        QCOMPARE(result.size(), rectangle.size().toSize());
}

void TestImageHelper::antialiasingRestored_data()
{
    QTest::addColumn<bool>("antialiasing");
    QTest::addColumn<double>("scale");
    // The setting is tried in both states, since drawing code that simply switched it on or off at
    // the end would pass with one of them.
    QTest::newRow("on, scaled painter") << true << 2.0;
    QTest::newRow("on, unscaled painter") << true << 1.0;
    QTest::newRow("off, scaled painter") << false << 2.0;
}

void TestImageHelper::antialiasingRestored()
{
    QFETCH(bool, antialiasing);
    QFETCH(double, scale);
    QImage canvas = transparentCanvas(200, 100);
    QPainter painter(&canvas);
    // Set before the call, as a caller would have it; the drawing may change the hint while it
    // works but has to put it back.
    painter.setRenderHint(QPainter::Antialiasing, antialiasing);
    // The scale is part of the test, so a restore that happens only for scaled or only for
    // unscaled painters is caught.
    painter.scale(scale, scale);
    const QImage source = gradient(40, 40);
    ImageHelper::drawBorderImage(&painter, QRectF(0, 0, 90, 40), QMarginsF(5, 5, 5, 5), source,
                                 QRectF(source.rect()), QMarginsF(5, 5, 5, 5), QTileRules(Qt::RoundTile),
                                 false);
    // Read while the painter is still active, as the hints belong to its current state.
    QCOMPARE(painter.testRenderHint(QPainter::Antialiasing), antialiasing);
}

// The test class is defined in a .cpp file and uses Q_OBJECT, so its generated meta-object code
// has to be included in the same file, after the class.
VELMORA_TEST_MAIN(TestImageHelper)
#include "tst_imagehelper.moc"
