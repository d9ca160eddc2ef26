// The EXIF header reader on JPEG and TIFF data built here: the segment walk, the TIFF
// header, the directories, the thumbnail with its crop and orientation, and bad input.
#include "ExifFixtures.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "util/ExifHeader.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace exiffixture;

namespace {

// A read-only stream of `size` bytes that starts with `head` and continues with zeros;
// counts the bytes handed out.
class CountingDevice : public QIODevice
{
public:
    // The device makes a huge stream without holding it in memory: just the head is stored, and
    // the size is a number.
    CountingDevice(const QByteArray &head, qint64 size) : mHead(head), mSize(size) {}
    // Random access lets a reader seek, so a skipped stretch costs no bytes in the count, while a
    // stretch read through does.
    bool isSequential() const override { return false; }
    qint64 size() const override { return mSize; }
    qint64 bytesRead = 0;

protected:
    // Works from pos(), so a seek is honoured without extra code. QIODevice may ask for more than
    // its caller did in order to fill its own buffer, and bytesRead includes that read-ahead.
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Goes negative when the position lies behind the end. The loop then does nothing, and the
        // clamps below turn the result into 0 bytes.
        const qint64 n = qMin(maxSize, mSize - pos());
        for (qint64 i = 0; i < n; ++i) {
            const qint64 p = pos() + i;
            data[i] = p < mHead.size() ? mHead.at(p) : '\0';
        }
        bytesRead += qMax<qint64>(n, 0);
        return qMax<qint64>(n, 0);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray mHead;
    qint64 mSize;
};

// Takes the bytes by value because QBuffer needs a pointer to a non-const array that lives as long
// as it does. The buffer is gone on return, so whatever a test asks of the header later must come
// from what the header kept.
bool loadJpeg(ExifHeader &header, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return header.loadFromJpeg(&buffer);
}

// Same as loadJpeg, but enters at read(), where the TIFF header has to be the first bytes of the
// stream.
bool readTiff(ExifHeader &header, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return header.read(&buffer);
}

// Turns a value into one comparable string by calling every vector getter, whatever the type is.
// Type and count are part of the text, so equal numbers stored as different types still compare as
// different.
QString describe(const ExifValue &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    QStringList parts;
    for (auto n : v.toByteVector())
        parts << QString::number(n);
    for (auto n : v.toShortVector())
        parts << QString::number(n);
    for (auto n : v.toLongVector())
        parts << QString::number(n);
    for (auto n : v.toSignedLongVector())
        parts << QString::number(n);
    // Both halves are printed as they come, so 1/2 and 2/4 do not count as equal.
    for (auto f : v.toRationalVector())
        parts << QStringLiteral("%1/%2").arg(f.numerator).arg(f.denominator);
    for (auto f : v.toSignedRationalVector())
        parts << QStringLiteral("%1/%2").arg(f.numerator).arg(f.denominator);
    return QStringLiteral("%1 #%2 %3 %4")
        .arg(v.type())
        .arg(v.count())
        .arg(parts.join(','), QString::fromLatin1(v.toByteArray().toHex()));
}

// Every tag of the three maps with its value, for comparing whole maps.
QStringList allTags(const ExifHeader &header)
{
    QStringList out;
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end. The fixed order of numbers and maps makes two lists comparable line by line, and
    // the prefix keeps equal tag numbers of different maps apart.
    for (int t = 0; t <= 0xFFFF; ++t) {
        if (header.contains(ExifHeader::ImageIfdTag(t)))
            out << QStringLiteral("image %1 %2")
                       .arg(t)
                       .arg(describe(header.value(ExifHeader::ImageIfdTag(t))));
        if (header.contains(ExifHeader::ExifIfdTag(t)))
            out << QStringLiteral("exif %1 %2").arg(t).arg(describe(header.value(ExifHeader::ExifIfdTag(t))));
        if (header.contains(ExifHeader::GpsIfdTag(t)))
            out << QStringLiteral("gps %1 %2").arg(t).arg(describe(header.value(ExifHeader::GpsIfdTag(t))));
    }
    return out;
}

// Each channel is either 0 or 255, so the colours stay distinct under the tolerance of near().
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0), kMagenta(255, 0, 255);

// 40 × 30 thumbnail of four quadrants: red, green / blue, white.
QByteArray quadrantThumbnail()
{
    // The 4:3 shape matters: it equals that of the 4000 × 3000 main image in validJpeg, so no crop
    // gets in the way.
    return encode(blocksImage(20, 15, 2, {kRed, kGreen, kBlue, kWhite}), "JPEG");
}

// A thumbnail whose pixel (x, y) has red x and green y + 1, so a crop and its zero fill
// can be read back exactly.
QByteArray coordinateThumbnail(int width, int height)
{
    // Green starts at 1, so no thumbnail pixel is black and the zero fill cannot be mistaken for
    // pixel (0, 0). Sides of up to 160 keep both channels below 256. PNG is needed because JPEG
    // loss would change the values.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y + 1, 0));
    return encode(image, "PNG");
}

// JPEG does not keep colours exactly, so each channel may be off by up to 47: for an expected 255,
// 208 passes and 207 fails. Tests sample well inside a quadrant, away from the blurred borders.
bool near(QRgb actual, const QColor &expected)
{
    return qAbs(qRed(actual) - expected.red()) < 48 && qAbs(qGreen(actual) - expected.green()) < 48 &&
           qAbs(qBlue(actual) - expected.blue()) < 48;
}

// The good file that many tests start from. Orientation 1 and matching proportions mean that the
// thumbnail comes back neither turned nor cropped.
QByteArray validJpeg(bool bigEndian = false)
{
    ExifOptions o;
    o.bigEndian = bigEndian;
    o.ifd0Orientation = 1;
    o.pixelX = 4000;
    o.pixelY = 3000;
    o.thumbnail = quadrantThumbnail();
    return wrapInJpeg(buildTiff(o));
}

} // namespace

// Qt Test finds the slots by name: a slot with a _data partner runs once for each row that the
// partner adds. Each run builds its own header, so no state passes between tests.
class TestExifHeader : public QObject
{
    Q_OBJECT
private slots:
    void readsAllDirectories_data();
    void readsAllDirectories();
    void bothByteOrdersGiveEqualMaps();
    void pointersAreTakenOut();
    void rejectedStreams_data();
    void rejectedStreams();
    void subDirectoryPointers_data();
    void subDirectoryPointers();
    void directoryOffsetsBeyondEnd();
    void directoryCountsPastEnd();
    void thumbnailNeedsLongOffsetAndLength_data();
    void thumbnailNeedsLongOffsetAndLength();
    void readsTiffFile();
    void jpegWalkReadsOnlyTheExifSegment();
    void missingFileLeavesHeaderEmpty();
    void orientationChoice_data();
    void orientationChoice();
    void orientationTransforms_data();
    void orientationTransforms();
    void thumbnailCrop_data();
    void thumbnailCrop();
    void badThumbnails_data();
    void badThumbnails();
};

void TestExifHeader::readsAllDirectories_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("II") << false;
    QTest::newRow("MM") << true;
}

// Takes values of different types from IFD0, the Exif and the GPS directory, with the same
// expectations for both byte orders.
void TestExifHeader::readsAllDirectories()
{
    QFETCH(bool, bigEndian);
    ExifHeader header;
    QVERIFY(loadJpeg(header, validJpeg(bigEndian)));
    QCOMPARE(header.value(ExifHeader::ImageWidth).toLong(), 4000u);
    QCOMPARE(header.value(ExifHeader::Orientation).toShort(), quint16(1));
    QCOMPARE(header.value(ExifHeader::DateTime).toDateTime(), QDateTime(QDate(2019, 7, 21), QTime(14, 3, 9)));
    QCOMPARE(header.value(ExifHeader::ImageIfdTag(271)).toString(), QStringLiteral("Velmora test camera"));
    QCOMPARE(header.value(ExifHeader::DateTimeOriginal).toDateTime(),
             QDateTime(QDate(2019, 7, 20), QTime(10, 0, 0)));
    QCOMPARE(header.value(ExifHeader::ExifIfdTag(37510)).toString(), QStringLiteral("hello"));
    // A negative numerator shows that the sign survives the reading.
    QCOMPARE(header.value(ExifHeader::ExifIfdTag(37380)).toSignedRational().numerator, -1);
    QCOMPARE(header.value(ExifHeader::PixelYDimension).toLong(), 3000u);
    QCOMPARE(header.value(ExifHeader::GpsIfdTag(1)).toString(), QStringLiteral("N"));
    QCOMPARE(header.value(ExifHeader::GpsIfdTag(2)).toRationalVector().size(), 3);
    // Single bytes have no byte order, so this list must be the same in the II and the MM row.
    QCOMPARE(header.value(ExifHeader::GpsIfdTag(0)).toByteVector(), (QList<quint8>{2, 3, 0, 0}));
    // An absent tag must be reported by contains() and also give a null value, not a default
    // number.
    QVERIFY(!header.contains(ExifHeader::DateTimeDigitized));
    QVERIFY(header.value(ExifHeader::DateTimeDigitized).isNull());
    const QImage thumbnail = header.orientedThumbnail();
    QCOMPARE(thumbnail.size(), QSize(40, 30));
    // (5, 5) lies inside the top-left quadrant, which covers 20 × 15 pixels.
    QVERIFY(near(thumbnail.pixel(5, 5), kRed));
}

void TestExifHeader::bothByteOrdersGiveEqualMaps()
{
    ExifHeader little;
    ExifHeader big;
    QVERIFY(loadJpeg(little, validJpeg(false)));
    QVERIFY(loadJpeg(big, validJpeg(true)));
    // The size is checked against a fixed 15 before the lists are compared, since two empty maps
    // would also be equal.
    const QStringList tags = allTags(little);
    // IFD0 without the two pointers, the Exif directory without 40965, and GPS.
    QCOMPARE(tags.size(), 6 + 6 + 3);
    QCOMPARE(allTags(big), tags);
}

void TestExifHeader::pointersAreTakenOut()
{
    ExifHeader header;
    QVERIFY(loadJpeg(header, validJpeg()));
    QVERIFY(!header.contains(ExifHeader::ExifIfdPointer));
    QVERIFY(!header.contains(ExifHeader::GpsInfoIfdPointer));
    QVERIFY(!header.contains(ExifHeader::InteroperabilityIfdPointer));
    // Shows that the Exif directory was in fact followed. Without this check, a header that had
    // read nothing would pass the three lines above.
    QVERIFY(header.contains(ExifHeader::PixelXDimension));
}

void TestExifHeader::rejectedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asTiff");

    const QByteArray tiff = buildTiff(ExifOptions());
    QByteArray badMark = tiff;
    badMark.replace(0, 2, "IM");
    QByteArray badMagic = tiff;
    // In the little-endian structure the low byte of the magic number 42 comes first, at index 2,
    // so this one byte makes it 43.
    badMagic[2] = 43;
    // The Exif structure behind the XMP segment is intact, yet the load has to fail: the walk does
    // not look for a second APP1.
    QTest::newRow("xmp segment first") << wrapInJpeg(tiff, true) << false;
    // Cuts off the two bytes FF D8 and leaves the rest whole.
    QTest::newRow("no start of image") << wrapInJpeg(tiff).mid(2) << false;
    QTest::newRow("png given to read") << encode(blocksImage(4, 4, 1, {kRed}), "PNG") << true;
    QTest::newRow("mark IM") << wrapInJpeg(badMark) << false;
    QTest::newRow("magic 43") << wrapInJpeg(badMagic) << false;
    QTest::newRow("magic 43 as tiff") << badMagic << true;
    // A segment length counts its own two bytes, so 8 covers just the length and the six bytes of
    // "Exif\0\0", with nothing left for the TIFF data. The literal is split because \x08 would
    // otherwise take the E as another hex digit, and the explicit 12 keeps the zero bytes, at
    // which the array would otherwise end.
    QTest::newRow("app1 length 8") << QByteArray("\xFF\xD8\xFF\xE1\x00\x08"
                                                 "Exif\0\0",
                                                 12) +
                                          tiff
                                   << false;
    // Lengths 1 and 0 are smaller than the length field itself, so taking off its two bytes gives
    // a negative rest.
    QTest::newRow("app1 length 1") << QByteArray("\xFF\xD8\xFF\xE1\x00\x01"
                                                 "Exif\0\0",
                                                 12) +
                                          tiff
                                   << false;
    QTest::newRow("app1 length 0") << QByteArray("\xFF\xD8\xFF\xE1\x00\x00"
                                                 "Exif\0\0",
                                                 12) +
                                          tiff
                                   << false;
    // FF may also be padding before a marker, so these two rows check that a long run of it ends
    // in a failure and not in an endless search.
    QTest::newRow("only FF bytes") << QByteArray(4096, '\xFF') << false;
    QTest::newRow("start of image then FF bytes")
        << QByteArray("\xFF\xD8", 2) + QByteArray(4096, '\xFF') << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("empty as tiff") << QByteArray() << true;
    // The segment declares 0x1000 = 4096 bytes but 100 follow, so skipping it leads past the end.
    QTest::newRow("segment running past the end")
        << QByteArray("\xFF\xD8\xFF\xE0\x10\x00", 6) + QByteArray(100, '\0') << false;
    QTest::newRow("start of image only") << QByteArray("\xFF\xD8", 2) << false;
}

// Loads a good file first, so that the checks after the failure prove that the old content was
// dropped. They look at one tag from each of the three maps and at the thumbnail.
void TestExifHeader::rejectedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asTiff);
    ExifHeader header;
    QVERIFY(loadJpeg(header, validJpeg()));
    QVERIFY(header.contains(ExifHeader::DateTime));
    QVERIFY(!(asTiff ? readTiff(header, bytes) : loadJpeg(header, bytes)));
    QVERIFY(!header.contains(ExifHeader::DateTime));
    QVERIFY(!header.contains(ExifHeader::DateTimeOriginal));
    QVERIFY(!header.contains(ExifHeader::GpsIfdTag(1)));
    QVERIFY(header.orientedThumbnail().isNull());
}

void TestExifHeader::subDirectoryPointers_data()
{
    QTest::addColumn<int>("pointer");
    // The enum travels as an int, which Qt Test can store in a column without registering a type;
    // the test casts it back.
    QTest::newRow("short") << int(ExifOptions::Pointer::Short);
    QTest::newRow("long count 2") << int(ExifOptions::Pointer::LongCountTwo);
    QTest::newRow("beyond the end") << int(ExifOptions::Pointer::BeyondEnd);
}

// An unusable Exif pointer costs just that directory: the load still succeeds, and IFD0 and GPS
// stay readable.
void TestExifHeader::subDirectoryPointers()
{
    QFETCH(int, pointer);
    ExifOptions o;
    // Puts a second known tag into the Exif directory, so its absence below means something.
    o.pixelX = 4000;
    o.exifPointer = ExifOptions::Pointer(pointer);
    ExifHeader header;
    QVERIFY(loadJpeg(header, wrapInJpeg(buildTiff(o))));
    QVERIFY(!header.contains(ExifHeader::DateTimeOriginal));
    QVERIFY(!header.contains(ExifHeader::PixelXDimension));
    // The pointer tag is removed from the map even when it could not be followed.
    QVERIFY(!header.contains(ExifHeader::ExifIfdPointer));
    QVERIFY(header.contains(ExifHeader::DateTime));
    QVERIFY(header.contains(ExifHeader::GpsIfdTag(2)));
}

void TestExifHeader::directoryOffsetsBeyondEnd()
{
    ExifOptions o;
    o.thumbnail = quadrantThumbnail();
    const QByteArray tiff = buildTiff(o);
    const Encoder e(false);

    QByteArray ifd0Beyond = tiff;
    // Bytes 4 to 7 of the TIFF header hold the offset of IFD0. With a valid mark and magic number,
    // an offset behind the end still counts as a successful read, with nothing in the maps.
    patch32(ifd0Beyond, e, 4, 0x7FFFFFF0);
    ExifHeader header;
    QVERIFY(readTiff(header, ifd0Beyond));
    QVERIFY(allTags(header).isEmpty());
    QVERIFY(header.orientedThumbnail().isNull());

    // The next-directory field of IFD0 follows its entry count and entries.
    QByteArray ifd1Beyond = tiff;
    // IFD0 starts at byte 8 with a two-byte count, then come 12 bytes per entry: 8 entries would
    // put the field at 8 + 2 + 96 = 106. The count is put together low byte first, which fits just
    // the little-endian structure built above.
    const int nextField = 8 + 2 + (quint8(tiff.at(8)) | quint8(tiff.at(9)) << 8) * 12;
    // Makes sure that the fixture has a next directory to break; a zero here would mean there was
    // none.
    QVERIFY(e.u32(0) != ifd1Beyond.mid(nextField, 4));
    // As a signed 32-bit number this offset would be negative, so it also catches a range check
    // done in int. The same header is used again, and the second read must fill it afresh.
    patch32(ifd1Beyond, e, nextField, 0xFFFFFF00);
    QVERIFY(readTiff(header, ifd1Beyond));
    QVERIFY(header.contains(ExifHeader::DateTime));
    QVERIFY(header.orientedThumbnail().isNull());
}

void TestExifHeader::directoryCountsPastEnd()
{
    // A valid TIFF header and an IFD0 declaring 65 535 entries in a 100-byte block.
    const Encoder e(true);
    // The header takes 8 bytes and the count 2. Three records bring the block to 46 bytes, and the
    // loop adds four more up to 94, as a fifth would need 106.
    QByteArray tiff = QByteArray("MM") + e.u16(42) + e.u32(8) + e.u16(0xFFFF);
    tiff += entryRecord(e, 256, 4, 1, e.u32(640));
    tiff += entryRecord(e, 257, 4, 1, e.u32(480));
    tiff += entryRecord(e, 306, 2, 20, e.u32(4000));
    while (tiff.size() + 12 <= 100)
        tiff += entryRecord(e, quint16(1000 + tiff.size()), 11, 1, e.u32(0));
    // The last 6 bytes are half a record, which must not be taken for an entry.
    tiff += QByteArray(100 - tiff.size(), '\x0b');

    velmora::test::LogCapture log;
    ExifHeader header;
    QVERIFY(readTiff(header, tiff));
    QCOMPARE(header.value(ExifHeader::ImageLength).toLong(), 480u);
    // The text is declared at offset 4000, outside the 100 bytes, so it reads as empty while the
    // inline values next to it are kept.
    QCOMPARE(header.value(ExifHeader::DateTime).toString(), QString());
    // Seven whole records fit into the block, so more than seven messages would mean that the
    // reader went on behind its end.
    QVERIFY(log.countContaining(QStringLiteral("Invalid Ifd Type")) <= 7);

    // A cut-off TIFF structure: true with what could be read.
    QVERIFY(loadJpeg(header, wrapInJpeg(buildTiff(ExifOptions()).left(60))));
    // The 60 bytes hold the header, the count and four whole entries (8 + 2 + 48) with 2 bytes
    // over. The width is among those four; the Exif directory is cut away.
    QVERIFY(header.contains(ExifHeader::ImageWidth));
    QVERIFY(!header.contains(ExifHeader::DateTimeOriginal));
}

void TestExifHeader::thumbnailNeedsLongOffsetAndLength_data()
{
    QTest::addColumn<bool>("offsetAsShort");
    QTest::addColumn<quint32>("declaredLength");
    QTest::addColumn<bool>("expectThumbnail");
    // A declared length of 0 stands for the true length, see the test below.
    QTest::newRow("long offset and length") << false << 0u << true;
    QTest::newRow("offset as short") << true << 0u << false;
    // 1,000,000 is more than the data but below 8 MiB, so the thumbnail is made from the bytes
    // that are there. The 9 MiB and 4 GiB rows are turned down for the length alone.
    QTest::newRow("length past the end") << false << 1000000u << true;
    QTest::newRow("length above 8 MiB") << false << 9u * 1024 * 1024 << false;
    QTest::newRow("length 4 GiB") << false << 0xFFFFFFFFu << false;
}

void TestExifHeader::thumbnailNeedsLongOffsetAndLength()
{
    QFETCH(bool, offsetAsShort);
    QFETCH(quint32, declaredLength);
    QFETCH(bool, expectThumbnail);
    ExifOptions o;
    o.thumbnail = quadrantThumbnail();
    o.thumbnailOffsetAsShort = offsetAsShort;
    if (declaredLength)
        o.thumbnailLengthOverride = declaredLength;
    ExifHeader header;
    // The read succeeds in every row: a thumbnail that cannot be used is no reason to reject the
    // tags.
    QVERIFY(readTiff(header, buildTiff(o)));
    QCOMPARE(header.orientedThumbnail().isNull(), !expectThumbnail);
}

void TestExifHeader::readsTiffFile()
{
    ExifOptions o;
    o.bigEndian = true;
    o.ifd0Orientation = 6;
    o.thumbnail = quadrantThumbnail();
    QTemporaryDir dir;
    QFile file(dir.filePath("photo.tif"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The TIFF structure starts at the first byte of the file; a file may be longer than
    // 64 KB, and offsets reach all of it.
    file.write(buildTiff(o) + QByteArray(200000, '\0'));
    file.close();
    // Closing and opening again writes out the data and puts the position back to 0, where read()
    // expects the TIFF header.
    QVERIFY(file.open(QIODevice::ReadOnly));
    ExifHeader header;
    QVERIFY(header.read(&file));
    QCOMPARE(header.value(ExifHeader::Orientation).toShort(), quint16(6));
    // Orientation 6 turns the 40 × 30 thumbnail on its side.
    QCOMPARE(header.orientedThumbnail().size(), QSize(30, 40));
}

void TestExifHeader::jpegWalkReadsOnlyTheExifSegment()
{
    // APP1 of nearly the largest length right after SOI, then 20 MB of image data.
    ExifOptions o;
    o.thumbnail = quadrantThumbnail();
    QByteArray tiff = buildTiff(o);
    // A segment length has 16 bits, so 65,000 bytes plus the length field and the Exif mark still
    // fit under 65,535.
    tiff += QByteArray(65000 - tiff.size(), '\0');
    // Leaves out the 18 bytes that the fixture puts between the start of image and APP1; the next
    // line confirms that APP1 now follows directly.
    const QByteArray head = wrapInJpeg(tiff).mid(0, 2) + wrapInJpeg(tiff).mid(2 + 18);
    QCOMPARE(head.mid(2, 2), QByteArray("\xFF\xE1", 2));
    CountingDevice device(head, 20 * 1024 * 1024);
    QVERIFY(device.open(QIODevice::ReadOnly));
    ExifHeader header;
    QVERIFY(header.loadFromJpeg(&device));
    QVERIFY(!header.orientedThumbnail().isNull());
    // The limit of 71,680 bytes leaves room for the segment and a little read-ahead. Reading on
    // into the 20 MB would break it at once.
    QVERIFY2(device.bytesRead < 70 * 1024, qPrintable(QString::number(device.bytesRead)));
}

void TestExifHeader::missingFileLeavesHeaderEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(validJpeg());
    file.close();

    ExifHeader header;
    QVERIFY(header.loadFromJpegFile(path));
    QVERIFY(header.contains(ExifHeader::DateTime));
    // The same header is used for the missing file, so a failure to open must also clear what the
    // first load left.
    QVERIFY(!header.loadFromJpegFile(dir.filePath("missing.jpg")));
    QVERIFY(!header.contains(ExifHeader::DateTime));
    QVERIFY(header.orientedThumbnail().isNull());
}

void TestExifHeader::orientationChoice_data()
{
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("thumbnail");
    QTest::addColumn<bool>("turned");
    // Absence needs a value of its own, because 0 is tested as a tag that is present but out of
    // range.
    const int none = -1;
    QTest::newRow("6, none") << 6 << none << true;
    QTest::newRow("6, 6") << 6 << 6 << true;
    // The thumbnail is turned when the main orientation asks for it and the thumbnail has none of
    // its own or the same one. A different value, or one in the thumbnail alone, leaves it as
    // stored.
    QTest::newRow("6, 1") << 6 << 1 << false;
    QTest::newRow("none, 6") << none << 6 << false;
    QTest::newRow("none, none") << none << none << false;
    QTest::newRow("0, none") << 0 << none << false;
    QTest::newRow("9, none") << 9 << none << false;
    QTest::newRow("0, 9") << 0 << 9 << false;
}

void TestExifHeader::orientationChoice()
{
    QFETCH(int, main);
    QFETCH(int, thumbnail);
    QFETCH(bool, turned);
    ExifOptions o;
    if (main >= 0)
        o.ifd0Orientation = quint16(main);
    if (thumbnail >= 0)
        o.ifd1Orientation = quint16(thumbnail);
    o.thumbnail = quadrantThumbnail();
    ExifHeader header;
    QVERIFY(loadJpeg(header, wrapInJpeg(buildTiff(o))));
    const QImage image = header.orientedThumbnail();
    if (turned) {
        // Turned 90° clockwise: the bottom-left quadrant comes to the top left.
        QCOMPARE(image.size(), QSize(30, 40));
        // The result has quadrants of 15 × 20, so (7, 10) and (22, 10) are the middles of the
        // upper two.
        QVERIFY(near(image.pixel(7, 10), kBlue));
        QVERIFY(near(image.pixel(22, 10), kRed));
    } else {
        QCOMPARE(image.size(), QSize(40, 30));
        QVERIFY(near(image.pixel(10, 7), kRed));
        QVERIFY(near(image.pixel(30, 22), kWhite));
    }
}

void TestExifHeader::orientationTransforms_data()
{
    QTest::addColumn<int>("orientation");
    // 0 and 9 lie outside the defined values 1 to 8 and must leave the image unchanged.
    for (int o = 0; o <= 9; ++o)
        QTest::newRow(qPrintable(QString::number(o))) << o;
}

// Six different colours on an oblong image make all eight placements distinguishable, mirrored
// ones included.
void TestExifHeader::orientationTransforms()
{
    QFETCH(int, orientation);
    // 30 × 20 of six 10 × 10 blocks.
    const QImage source = blocksImage(10, 10, 3, {kRed, kGreen, kBlue, kYellow, kMagenta, kWhite});
    const int w = source.width();
    const int h = source.height();
    const QImage result =
        source.transformed(ExifHeader::orientationTransform(quint16(orientation)), Qt::SmoothTransformation);

    // Where each result pixel comes from, by the meaning of the orientation values.
    auto from = [&](int x, int y) -> QPoint {
        // Maps backwards, from result to source. For 6 the result is 20 × 30, and its pixel (5, 5)
        // comes from (5, 20 - 1 - 5) = (5, 14), in the lower left block. For 8 it comes from (30 -
        // 1 - 5, 5) = (24, 5), in the upper right one.
        switch (orientation) {
        case 2:
            return {w - 1 - x, y};
        case 3:
            return {w - 1 - x, h - 1 - y};
        case 4:
            return {x, h - 1 - y};
        case 5:
            return {y, x};
        case 6:
            return {y, h - 1 - x};
        case 7:
            return {w - 1 - y, h - 1 - x};
        case 8:
            return {w - 1 - y, x};
        default:
            return {x, y};
        }
    };
    // Values 5 to 8 exchange the axes, so width and height change places.
    const bool swapped = orientation >= 5 && orientation <= 8;
    QCOMPARE(result.size(), swapped ? QSize(h, w) : QSize(w, h));
    // Starting at 5 in steps of 10 hits the block middles, where smooth scaling at the edges
    // cannot disturb the exact comparison.
    for (int y = 5; y < result.height(); y += 10) {
        for (int x = 5; x < result.width(); x += 10) {
            const QPoint p = from(x, y);
            QVERIFY2(result.pixel(x, y) == source.pixel(p),
                     qPrintable(QStringLiteral("block centre %1,%2").arg(x).arg(y)));
        }
    }
}

void TestExifHeader::thumbnailCrop_data()
{
    QTest::addColumn<QSize>("thumbnail");
    // 64 bits hold both the -1 and 4000000000, which is too large for an int. The ll suffix in the
    // rows is needed because Qt Test wants the exact column type.
    QTest::addColumn<qint64>("mainWidth");  // -1: tag absent
    QTest::addColumn<qint64>("mainHeight"); // -1: tag absent
    QTest::addColumn<int>("orientation");   // IFD0 Orientation, 0: absent
    QTest::addColumn<QRect>("crop");        // null: not cropped
    QTest::addColumn<QSize>("result");

    const QSize landscape(160, 120);
    // The long side stays: 160 × 2250 / 4000 = 90 rows, and (120 - 90) / 2 = 15 are cut off above.
    // For 6000 × 4000 it is 106.7, so 107 rows from 6 on.
    QTest::newRow("4000x2250") << landscape << 4000ll << 2250ll << 0 << QRect(0, 15, 160, 90)
                               << QSize(160, 90);
    QTest::newRow("6000x4000") << landscape << 6000ll << 4000ll << 0 << QRect(0, 6, 160, 107)
                               << QSize(160, 107);
    QTest::newRow("4000x3000") << landscape << 4000ll << 3000ll << 0 << QRect() << landscape;
    // A square needs 160 rows where the thumbnail has 120, so the rectangle starts at -20 and
    // reaches outside; that part is filled with zeros.
    QTest::newRow("3000x3000") << landscape << 3000ll << 3000ll << 0 << QRect(0, -20, 160, 160)
                               << QSize(160, 160);
    QTest::newRow("portrait 3000x3000")
        << QSize(120, 160) << 3000ll << 3000ll << 0 << QRect(-20, 0, 160, 160) << QSize(160, 160);
    // The crop is given in stored coordinates: 160 × 90 is cut first and then turned to 90 × 160.
    QTest::newRow("crop before turn")
        << landscape << 4000ll << 2250ll << 6 << QRect(0, 15, 160, 90) << QSize(90, 160);
    // Without two usable dimensions there is no crop, but the turn still has to happen.
    QTest::newRow("no dimensions") << landscape << -1ll << -1ll << 6 << QRect() << QSize(120, 160);
    QTest::newRow("height missing") << landscape << 4000ll << -1ll << 6 << QRect() << QSize(120, 160);
    QTest::newRow("width 0") << landscape << 0ll << 3000ll << 6 << QRect() << QSize(120, 160);
    QTest::newRow("height 0") << landscape << 4000ll << 0ll << 0 << QRect() << landscape;
    // Ratios that round to 0.00, or that would need a rectangle far above the image
    // allocation limit, are not used for a crop.
    QTest::newRow("ratio rounds to zero") << landscape << 1ll << 4000ll << 0 << QRect() << landscape;
    QTest::newRow("extreme ratio") << QSize(120, 160) << 4000000000ll << 1ll << 0 << QRect()
                                   << QSize(120, 160);
}

void TestExifHeader::thumbnailCrop()
{
    QFETCH(QSize, thumbnail);
    QFETCH(qint64, mainWidth);
    QFETCH(qint64, mainHeight);
    QFETCH(int, orientation);
    QFETCH(QRect, crop);
    QFETCH(QSize, result);

    ExifOptions o;
    // 0 is written as a real tag; just -1 leaves it out. For the orientation below, 0 means
    // absent.
    if (mainWidth >= 0)
        o.pixelX = quint32(mainWidth);
    if (mainHeight >= 0)
        o.pixelY = quint32(mainHeight);
    if (orientation)
        o.ifd0Orientation = quint16(orientation);
    o.thumbnail = coordinateThumbnail(thumbnail.width(), thumbnail.height());
    ExifHeader header;
    QVERIFY(loadJpeg(header, wrapInJpeg(buildTiff(o))));
    const QImage image = header.orientedThumbnail();
    QCOMPARE(image.size(), result);

    // Undo the turn, then check every pixel against the crop rectangle.
    const QImage stored = orientation == 6 ? image.transformed(QTransform().rotate(270)) : image;
    const QRect area = crop.isNull() ? QRect(QPoint(0, 0), thumbnail) : crop;
    QCOMPARE(stored.size(), area.size());
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            // Goes back from the result to thumbnail coordinates. With the crop at (0, 15), pixel
            // (3, 0) stems from (3, 15) and must be (3, 16, 0); with the crop at (0, -20), pixel
            // (0, 0) lies outside and must be black.
            const QPoint p = area.topLeft() + QPoint(x, y);
            const QRgb expected =
                QRect(QPoint(0, 0), thumbnail).contains(p) ? qRgb(p.x(), p.y() + 1, 0) : qRgb(0, 0, 0);
            // The comparison includes alpha, which qRgb sets to opaque, so a transparent fill
            // would fail too.
            if (stored.pixel(x, y) != expected)
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(stored.pixel(x, y), 0, 16)));
        }
    }
}

void TestExifHeader::badThumbnails_data()
{
    QTest::addColumn<QByteArray>("thumbnail");
    QTest::addColumn<bool>("expectNull");
    const QByteArray jpeg = encode(
        blocksImage(16, 16, 4, {kRed, kGreen, kBlue, kWhite, kRed, kGreen, kBlue, kWhite}), "JPEG", 90);
    // The frame header declares 60000 × 60000.
    QByteArray huge = jpeg;
    // Finds the baseline frame header. Behind the two marker bytes come two of length and one of
    // precision, then the height at +5 and the width at +7, high byte first: 0xEA60 = 60000.
    const int sof = int(huge.indexOf(QByteArray("\xFF\xC0", 2)));
    // indexOf gives -1 when the marker is missing, and the writes below would then hit the wrong
    // bytes.
    QVERIFY(sof > 0);
    huge[sof + 5] = char(0xEA);
    huge[sof + 6] = char(0x60);
    huge[sof + 7] = char(0xEA);
    huge[sof + 8] = char(0x60);
    QTest::newRow("not an image") << QByteArray("this is no picture at all") << true;
    QTest::newRow("declares 60000x60000") << huge << true;
    // Noise compresses badly, so most of the file is picture data and half of it still holds
    // enough to decode a partial image.
    QImage noise(96, 96, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 2 % 256));
    const QByteArray large = encode(noise, "JPEG", 95);
    QTest::newRow("cut in half") << large.left(large.size() / 2) << false;
    // The flat blocks compress to little, so a quarter of this file ends before any picture data.
    QTest::newRow("cut in the tables") << jpeg.left(jpeg.size() / 4) << true;
    QTest::newRow("only the start of image") << jpeg.left(2) << true;
}

void TestExifHeader::badThumbnails()
{
    QFETCH(QByteArray, thumbnail);
    QFETCH(bool, expectNull);
    ExifOptions o;
    o.ifd0Orientation = 6;
    o.thumbnail = thumbnail;
    ExifHeader header;
    // The load succeeds whatever the thumbnail bytes are; a bad picture shows up just as a null
    // image. Orientation 6 is set so that a turn is also asked for in these cases.
    QVERIFY(loadJpeg(header, wrapInJpeg(buildTiff(o))));
    const QImage image = header.orientedThumbnail();
    QCOMPARE(image.isNull(), expectNull);
}

// The .moc file has to be included below because the Q_OBJECT class is declared in this source
// file and not in a header.
VELMORA_TEST_MAIN(TestExifHeader)
#include "tst_exifheader.moc"
