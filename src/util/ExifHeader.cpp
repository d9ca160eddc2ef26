// The EXIF reader: JPEG segment walk, TIFF header, directories, entry values and thumbnail.
#include "util/ExifHeader.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRect>

#include <cmath>
#include <cstring>

// Reads EXIF data out of a JPEG stream or a bare TIFF structure and keeps it in this record as
// three tag maps and the raw thumbnail bytes. A load clears the record, cuts the first APP1
// payload out of the JPEG and hands it to read(), which checks the TIFF header, turns directories
// into entries and entries into typed values. Offsets count from the byte-order mark, so its
// position is passed along as tiffStart. The reads share one stream and move its position, which
// fixes their order. orientedThumbnail() works later from the stored record alone.
class ExifHeaderData
{
public:
    QMap<ExifHeader::ImageIfdTag, ExifValue> imageTags;
    QMap<ExifHeader::ExifIfdTag, ExifValue> exifTags;
    QMap<ExifHeader::GpsIfdTag, ExifValue> gpsTags;
    QByteArray thumbnail;
    ExifValue thumbnailOrientation;
};

namespace {

constexpr quint16 kJpegInterchangeFormat = 513;
constexpr quint16 kJpegInterchangeFormatLength = 514;
constexpr quint16 kThumbnailOrientation = 274;
// Two bytes of tag, two of type, four of count and the four-byte field.
constexpr int kEntrySize = 12;
// A thumbnail is a small preview; a longer declared length is not one.
constexpr quint32 kMaxThumbnailBytes = 8 * 1024 * 1024;
// Bound of the cropped thumbnail when the image reader's limit is switched off.
constexpr int kFallbackAllocationLimitMb = 1024;

// Positions the stream's device at `target` unless it lies beyond the end of the data.
bool seekTo(QDataStream &stream, quint32 target)
{
    QIODevice *device = stream.device();
    if (qint64(target) > device->size() || !device->seek(target))
        return false;
    // The stream keeps an error status until it is reset; without this, a short read earlier on
    // would make readDirectory() reject a good directory.
    stream.resetStatus();
    return true;
}

// Positions the device at the value offset of `entry` and tells how many elements of
// `elementSize` bytes, up to the declared count, the data behind it holds.
quint32 seekToElements(QDataStream &stream, quint32 tiffStart, const ExifIfdEntry &entry, int elementSize)
{
    const quint32 target = tiffStart + entry.offset();
    if (!seekTo(stream, target))
        return 0;
    const qint64 remaining = stream.device()->size() - qint64(target);
    // The remainder is not negative here, as seekTo() has refused targets beyond the end. With 20
    // bytes left, an entry declaring 1000 fractions of 8 bytes gives 2.
    return quint32(qMin<qint64>(entry.count, remaining / elementSize));
}

// The bytes an entry's value takes in the data behind `tiffStart`: 0 for a value held in the entry
// itself and for a type without known element size, else its elements that the data holds.
qint64 valueBytes(const QDataStream &stream, quint32 tiffStart, const ExifIfdEntry &entry)
{
    int elementSize = 0;
    switch (entry.type) {
    case ExifValue::Byte:
    case ExifValue::Ascii:
    case ExifValue::Undefined:
        elementSize = 1;
        break;
    case ExifValue::Short:
        elementSize = 2;
        break;
    case ExifValue::Long:
    case ExifValue::SignedLong:
        elementSize = 4;
        break;
    case ExifValue::Rational:
    case ExifValue::SignedRational:
        elementSize = 8;
        break;
    default:
        return 0;
    }
    // In 64 bits the largest count times 8 cannot overflow. Up to 4 bytes sit in the entry's own
    // field; 3 Shorts need 6 and lie behind an offset.
    const qint64 declared = qint64(entry.count) * elementSize;
    if (declared <= 4)
        return 0;
    // A value offset past the end leaves nothing to read, not a negative bound.
    const qint64 remaining = stream.device()->size() - qint64(tiffStart) - qint64(entry.offset());
    return qMin(declared, qMax<qint64>(0, remaining / elementSize * elementSize));
}

QByteArray readRaw(QDataStream &stream, quint32 length)
{
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    const int got = length ? stream.readRawData(bytes.data(), int(length)) : 0;
    // readRawData() may deliver fewer bytes or -1; trimming drops the uninitialized rest.
    bytes.resize(qMax(got, 0));
    return bytes;
}

// The list is allocated up front, so `count` must already be limited to what the data holds, as
// seekToElements() does; a declared count used directly could claim gigabytes.
template <typename T> QList<T> readNumbers(QDataStream &stream, quint32 count)
{
    QList<T> values(static_cast<qsizetype>(count), T(0));
    for (quint32 i = 0; i < count; ++i)
        stream >> values[qsizetype(i)];
    return values;
}

template <typename Fraction> QList<Fraction> readFractions(QDataStream &stream, quint32 count)
{
    QList<Fraction> values(static_cast<qsizetype>(count), Fraction{});
    for (quint32 i = 0; i < count; ++i) {
        Fraction &f = values[qsizetype(i)];
        stream >> f.numerator >> f.denominator;
    }
    return values;
}

// For one-byte elements only, since fromBytes() keeps the field in file order just for those
// types. A count of 3 takes the first three bytes of the field; a longer value is empty when its
// offset lies beyond the data.
QByteArray byteField(const ExifIfdEntry &entry, quint32 tiffStart, QDataStream &stream)
{
    if (entry.count <= 4)
        return QByteArray(reinterpret_cast<const char *>(entry.valueOrOffset), int(entry.count));
    return readRaw(stream, seekToElements(stream, tiffStart, entry, 1));
}

double roundedToHundredths(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

bool withinAllocationLimit(double width, double height)
{
    int limitMb = QImageReader::allocationLimit();
    if (limitMb <= 0)
        limitMb = kFallbackAllocationLimitMb;
    // Four bytes per pixel, in floating point so that huge sides cannot overflow. Under the
    // fallback of 1024 MB, 16384 by 16384 pixels is exactly the largest square that passes.
    return width * height * 4.0 <= double(limitMb) * 1024.0 * 1024.0;
}

} // namespace

ExifHeader::ExifHeader() : d(new ExifHeaderData) {}

ExifHeader::~ExifHeader()
{
    delete d;
}

void ExifHeader::clear()
{
    d->imageTags.clear();
    d->exifTags.clear();
    d->gpsTags.clear();
    d->thumbnail.clear();
    // orientedThumbnail() asks this value for isNull(), so it must go back to null and not keep
    // the orientation of the file before.
    d->thumbnailOrientation = ExifValue();
}

bool ExifHeader::loadFromJpegFile(const QString &path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadFromJpeg(&file);
}

bool ExifHeader::loadFromJpeg(QIODevice *device)
{
    clear();
    QByteArray payload = exifSegment(device);
    if (payload.isEmpty())
        return false;
    // The buffer holds the payload alone, so the TIFF structure starts at position 0 and its
    // offsets cannot reach into the rest of the JPEG.
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer);
}

QByteArray ExifHeader::exifSegment(QIODevice *device)
{
    if (!device || !device->isReadable())
        return QByteArray();
    QDataStream stream(device);
    stream.setByteOrder(QDataStream::BigEndian);

    quint16 marker = 0;
    stream >> marker;
    if (stream.status() != QDataStream::Ok || marker != 0xFFD8)
        return QByteArray();

    for (;;) {
        stream >> marker;
        if (stream.status() != QDataStream::Ok)
            return QByteArray();
        if (marker == 0xFFE1)
            break;
        if (device->atEnd())
            return QByteArray();
        quint16 length = 0;
        stream >> length;
        if (stream.status() != QDataStream::Ok)
            return QByteArray();
        // The length counts its own two bytes, which are already read. With the length field at 4
        // holding 16, the position is 6 and the next marker is at 20. Even a length of 0 leaves
        // the walk two bytes further on, so it ends at the latest with the data.
        const qint64 next = device->pos() + qint64(length) - 2;
        if (next >= device->size() || !device->seek(next))
            return QByteArray();
    }

    quint16 length = 0;
    stream >> length;
    char signature[4] = {0, 0, 0, 0};
    if (stream.status() != QDataStream::Ok || stream.readRawData(signature, 4) != 4 ||
        memcmp(signature, "Exif", 4) != 0)
        return QByteArray();
    if (stream.skipRawData(2) != 2 || length <= 8)
        return QByteArray();
    // The 8 bytes taken off are the length field (2), the signature (4) and the two bytes skipped
    // after it: a length of 100 leaves 92. A cut-off file gives a shorter payload.
    return device->read(qint64(length) - 8);
}

// After a complete directory the stream stands right behind the last entry, where read() finds the
// offset of the next directory. An unreadable count gives an empty list.
QList<ExifIfdEntry> ExifHeader::readDirectory(QDataStream &stream)
{
    QList<ExifIfdEntry> entries;
    quint16 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return entries;
    // Entries that would run past the end of the data are not there.
    QIODevice *device = stream.device();
    const qint64 size = device->size();
    // With 50 bytes left, a count of 10 is cut to 4 entries.
    const qint64 room = qMax<qint64>(0, size - device->pos()) / kEntrySize;
    // The directory is read in one piece, not entry by entry.
    const QByteArray block = readRaw(stream, quint32(qMin<qint64>(count, room) * kEntrySize));
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    const auto *bytes = reinterpret_cast<const unsigned char *>(block.constData());
    const qsizetype read = block.size() / kEntrySize;
    entries.reserve(read);
    for (qsizetype i = 0; i < read; ++i)
        entries.append(ExifIfdEntry::fromBytes(bytes + i * kEntrySize, bigEndian));
    return entries;
}

// Small values come out of the entry itself; larger ones are fetched with a seek that moves the
// stream, so a directory must be read completely before its values. Data that ends early gives
// fewer elements than declared.
ExifValue ExifHeader::readEntryValue(QDataStream &stream, quint32 tiffStart, const ExifIfdEntry &entry)
{
    switch (entry.type) {
    case ExifValue::Byte: {
        const QByteArray bytes = byteField(entry, tiffStart, stream);
        return ExifValue(QList<quint8>(bytes.cbegin(), bytes.cend()));
    }
    case ExifValue::Ascii: {
        QString text = QString::fromLocal8Bit(byteField(entry, tiffStart, stream));
        // Removes each zero character, the terminator as well as those inside the text.
        text.remove(QChar(0));
        return ExifValue(text, ExifValue::NoCharacterCode);
    }
    case ExifValue::Undefined:
        return ExifValue(byteField(entry, tiffStart, stream));
    case ExifValue::Short: {
        if (entry.count <= 2) {
            QList<quint16> values;
            for (quint32 i = 0; i < entry.count; ++i)
                values.append(entry.shortAt(int(i)));
            return ExifValue(values);
        }
        return ExifValue(readNumbers<quint16>(stream, seekToElements(stream, tiffStart, entry, 2)));
    }
    case ExifValue::Long: {
        if (entry.count <= 1)
            return ExifValue(entry.count == 1 ? QList<quint32>{entry.offset()} : QList<quint32>());
        return ExifValue(readNumbers<quint32>(stream, seekToElements(stream, tiffStart, entry, 4)));
    }
    case ExifValue::SignedLong: {
        if (entry.count <= 1)
            return ExifValue(entry.count == 1 ? QList<qint32>{qint32(entry.offset())} : QList<qint32>());
        return ExifValue(readNumbers<qint32>(stream, seekToElements(stream, tiffStart, entry, 4)));
    }
    // One fraction takes 8 bytes and never fits the field, so there is no inline case.
    case ExifValue::Rational:
        return ExifValue(readFractions<ExifFraction>(stream, seekToElements(stream, tiffStart, entry, 8)));
    case ExifValue::SignedRational:
        return ExifValue(
            readFractions<ExifSignedFraction>(stream, seekToElements(stream, tiffStart, entry, 8)));
    default:
        // A damaged file can hold thousands of such entries: the line is only composed when
        // warnings are shown at all.
        if (QLoggingCategory::defaultCategory()->isWarningEnabled())
            qWarning().noquote() << "ExifHeader::readEntryValue - Invalid Ifd Type" << entry.type;
        return ExifValue();
    }
}

// Turns entries into a map by tag. A repeated tag keeps its last entry, and an unknown type or a
// value over the budget still gets a key, so contains() can be true for a null value.
template <typename Tag>
QMap<Tag, ExifValue> ExifHeader::readTagMap(QDataStream &stream, quint32 tiffStart,
                                            const QList<ExifIfdEntry> &entries)
{
    // The values of a sound directory do not overlap, so together they take at most the bytes of
    // the structure. Entries that all point at one large block (a few kilobytes of entries making
    // the reader hold hundreds of megabytes) are read up to that budget; the rest are null values.
    qint64 budget = qMax<qint64>(0, stream.device()->size() - qint64(tiffStart));
    QMap<Tag, ExifValue> map;
    for (const ExifIfdEntry &entry : entries) {
        const qint64 bytes = valueBytes(stream, tiffStart, entry);
        // For a structure of 1000 bytes and three entries sharing a 400-byte block, the budget
        // goes 1000, 600, 200: two are read, the third becomes null. A later value of 200 bytes or
        // less still fits.
        if (bytes > budget) {
            map.insert(Tag(entry.tag), ExifValue());
            continue;
        }
        budget -= bytes;
        map.insert(Tag(entry.tag), readEntryValue(stream, tiffStart, entry));
    }
    return map;
}

template <typename Tag>
QMap<Tag, ExifValue> ExifHeader::readTagMap(QDataStream &stream, quint32 tiffStart, const ExifValue &pointer)
{
    // A tag that was absent arrives as the null value, whose type is Byte, so it ends here as an
    // empty map.
    if (pointer.type() != ExifValue::Long || pointer.count() != 1)
        return QMap<Tag, ExifValue>();
    if (!seekTo(stream, tiffStart + pointer.toLong()))
        return QMap<Tag, ExifValue>();
    return readTagMap<Tag>(stream, tiffStart, readDirectory(stream));
}

// The templates are defined in this file, so other units can link only against the key kinds
// instantiated here; a new one needs a line for both overloads.
template QMap<ExifHeader::ImageIfdTag, ExifValue>
ExifHeader::readTagMap<ExifHeader::ImageIfdTag>(QDataStream &, quint32, const QList<ExifIfdEntry> &);
template QMap<ExifHeader::ExifIfdTag, ExifValue>
ExifHeader::readTagMap<ExifHeader::ExifIfdTag>(QDataStream &, quint32, const QList<ExifIfdEntry> &);
template QMap<ExifHeader::GpsIfdTag, ExifValue>
ExifHeader::readTagMap<ExifHeader::GpsIfdTag>(QDataStream &, quint32, const QList<ExifIfdEntry> &);
template QMap<quint16, ExifValue> ExifHeader::readTagMap<quint16>(QDataStream &, quint32,
                                                                  const QList<ExifIfdEntry> &);
template QMap<ExifHeader::ImageIfdTag, ExifValue>
ExifHeader::readTagMap<ExifHeader::ImageIfdTag>(QDataStream &, quint32, const ExifValue &);
template QMap<ExifHeader::ExifIfdTag, ExifValue>
ExifHeader::readTagMap<ExifHeader::ExifIfdTag>(QDataStream &, quint32, const ExifValue &);
template QMap<ExifHeader::GpsIfdTag, ExifValue>
ExifHeader::readTagMap<ExifHeader::GpsIfdTag>(QDataStream &, quint32, const ExifValue &);
template QMap<quint16, ExifValue> ExifHeader::readTagMap<quint16>(QDataStream &, quint32, const ExifValue &);

bool ExifHeader::read(QIODevice *device)
{
    clear();
    if (!device || !device->isReadable())
        return false;
    const quint32 start = quint32(device->pos());
    QDataStream stream(device);

    char mark[2] = {0, 0};
    if (stream.readRawData(mark, 2) != 2)
        return false;
    if (memcmp(mark, "II", 2) == 0)
        stream.setByteOrder(QDataStream::LittleEndian);
    else if (memcmp(mark, "MM", 2) == 0)
        stream.setByteOrder(QDataStream::BigEndian);
    else
        return false;

    quint16 magic = 0;
    quint32 ifd0Offset = 0;
    stream >> magic;
    // Read in the wrong byte order, 42 would come out as 10752, so this also confirms the mark.
    if (magic != 42)
        return false;
    stream >> ifd0Offset;

    QList<ExifIfdEntry> ifd0;
    quint32 ifd1Offset = 0;
    if (seekTo(stream, start + ifd0Offset)) {
        ifd0 = readDirectory(stream);
        // Must be read before readTagMap(), which moves the stream to fetch values.
        stream >> ifd1Offset;
    }

    d->imageTags = readTagMap<ImageIfdTag>(stream, start, ifd0);
    // take() removes the pointers from the map, so contains() does not report them after a load.
    const ExifValue exifPointer = d->imageTags.take(ExifIfdPointer);
    const ExifValue gpsPointer = d->imageTags.take(GpsInfoIfdPointer);
    d->exifTags = readTagMap<ExifIfdTag>(stream, start, exifPointer);
    d->gpsTags = readTagMap<GpsIfdTag>(stream, start, gpsPointer);
    d->exifTags.remove(InteroperabilityIfdPointer);

    if (ifd1Offset != 0 && seekTo(stream, start + ifd1Offset)) {
        const QMap<quint16, ExifValue> ifd1 = readTagMap<quint16>(stream, start, readDirectory(stream));
        const ExifValue offset = ifd1.value(kJpegInterchangeFormat);
        const ExifValue length = ifd1.value(kJpegInterchangeFormatLength);
        if (offset.type() == ExifValue::Long && offset.count() == 1 && length.type() == ExifValue::Long &&
            length.count() == 1) {
            d->thumbnailOrientation = ifd1.value(kThumbnailOrientation);
            const quint32 target = start + offset.toLong();
            if (length.toLong() <= kMaxThumbnailBytes && seekTo(stream, target)) {
                const qint64 remaining = device->size() - qint64(target);
                // A thumbnail cut off by the end of the data is kept as far as it goes; whether it
                // can be decoded shows in orientedThumbnail().
                d->thumbnail = readRaw(stream, quint32(qMin<qint64>(length.toLong(), remaining)));
            }
        }
    }
    // True means that the header was valid; the maps may still be empty.
    return true;
}

bool ExifHeader::contains(ImageIfdTag tag) const
{
    return d->imageTags.contains(tag);
}

bool ExifHeader::contains(ExifIfdTag tag) const
{
    return d->exifTags.contains(tag);
}

bool ExifHeader::contains(GpsIfdTag tag) const
{
    return d->gpsTags.contains(tag);
}

ExifValue ExifHeader::value(ImageIfdTag tag) const
{
    return d->imageTags.value(tag);
}

ExifValue ExifHeader::value(ExifIfdTag tag) const
{
    return d->exifTags.value(tag);
}

ExifValue ExifHeader::value(GpsIfdTag tag) const
{
    return d->gpsTags.value(tag);
}

// Values outside 2 to 8, among them the normal 1, give the identity. A half turn about the X or Y
// axis serves as a mirror, top to bottom or left to right.
QTransform ExifHeader::orientationTransform(quint16 orientation)
{
    QTransform transform;
    switch (orientation) {
    case 2:
        transform.rotate(180, Qt::YAxis);
        break;
    case 3:
        transform.rotate(180, Qt::ZAxis);
        break;
    case 4:
        transform.rotate(180, Qt::XAxis);
        break;
    case 5:
        // Later calls apply to a point first: (x, y) becomes (-y, x) by the quarter turn and then
        // (y, x) by the mirror, a swap of the axes. In the opposite order the result would be (-y,
        // -x), the case of 7.
        transform.rotate(180, Qt::YAxis);
        transform.rotate(90, Qt::ZAxis);
        break;
    case 6:
        transform.rotate(90, Qt::ZAxis);
        break;
    case 7:
        transform.rotate(180, Qt::XAxis);
        transform.rotate(90, Qt::ZAxis);
        break;
    case 8:
        transform.rotate(270, Qt::ZAxis);
        break;
    default:
        break;
    }
    return transform;
}

QImage ExifHeader::orientedThumbnail() const
{
    if (d->thumbnail.isEmpty())
        return QImage();
    // Decoded under the process's image allocation limit: a thumbnail declaring a huge
    // size gives a null image.
    QImage thumbnail = QImage::fromData(d->thumbnail);
    if (thumbnail.isNull())
        return QImage();

    QTransform transform;
    const bool hasOrientation = d->imageTags.contains(Orientation);
    const quint16 mainOrientation = hasOrientation ? d->imageTags.value(Orientation).toShort() : 999;
    // The main orientation is applied when the thumbnail states none or the same one. On a
    // disagreement the thumbnail is not turned; the 999 above makes a missing main orientation
    // differ from the valid values.
    if (d->thumbnailOrientation.isNull()) {
        if (hasOrientation)
            transform = orientationTransform(mainOrientation);
    } else if (d->thumbnailOrientation.toShort() == mainOrientation) {
        transform = orientationTransform(mainOrientation);
    }

    // Crop to the main image's aspect ratio, on the thumbnail as stored. A ratio that is 0
    // or undefined gives no crop, and neither does a rectangle above the allocation limit.
    if (d->exifTags.contains(PixelXDimension)) {
        const quint32 mainWidth = d->exifTags.value(PixelXDimension).toLong();
        const quint32 mainHeight = d->exifTags.value(PixelYDimension).toLong();
        if (mainWidth > 0 && mainHeight > 0) {
            const double thumbRatio = roundedToHundredths(double(thumbnail.width()) / thumbnail.height());
            const double mainRatio = roundedToHundredths(double(mainWidth) / double(mainHeight));
            if (mainRatio > 0 && thumbRatio != mainRatio) {
                double w = thumbnail.width();
                double h = thumbnail.height();
                // A 160 by 120 thumbnail of a 6000 by 4000 image compares 1.33 with 1.5: h becomes
                // ceil(160 / 1.5) = 107 and y becomes 6, cutting bars above and below. For a
                // square image h becomes 160 and y -20, so copy() pads instead; a ratio of 0.01
                // would ask for 16000 rows, hence the limit check.
                if (h > w)
                    w = std::ceil(h * mainRatio);
                else
                    h = std::ceil(w / mainRatio);
                if (withinAllocationLimit(w, h)) {
                    const int x = int((thumbnail.width() - w) * 0.5);
                    const int y = int((thumbnail.height() - h) * 0.5);
                    thumbnail = thumbnail.copy(QRect(x, y, int(w), int(h)));
                }
            }
        }
    }

    // The turn comes after the crop: a quarter turn swaps width and height, which would no longer
    // match the main image's stored sides.
    return thumbnail.transformed(transform, Qt::SmoothTransformation);
}
