/*
 * Assembles EXIF data byte by byte, and paints, encodes and tags small images. An Encoder fixes
 * the byte order of one structure, appendDirectory writes whole directories through it, and
 * buildTiff chains these. Offsets count from the start of the output array, so the TIFF header has
 * to be its first eight bytes. Where a position is not known yet, a zero goes in and patch32
 * overwrites it later at the place appendDirectory reported. orientedJpeg writes a one-entry
 * structure of its own instead.
 */
#include "ExifFixtures.h"

#include <QBuffer>
#include <QDebug>
#include <QImageWriter>
#include <QPainter>

namespace exiffixture {

QByteArray Encoder::u16(quint16 value) const
{
    QByteArray b(2, 0);
    if (mBigEndian) {
        b[0] = char(value >> 8);
        b[1] = char(value);
    } else {
        b[0] = char(value);
        b[1] = char(value >> 8);
    }
    return b;
}

QByteArray Encoder::u32(quint32 value) const
{
    return mBigEndian ? u16(quint16(value >> 16)) + u16(quint16(value))
                      : u16(quint16(value)) + u16(quint16(value >> 16));
}

QByteArray Encoder::shorts(const QList<quint16> &values) const
{
    QByteArray b;
    for (quint16 v : values)
        b += u16(v);
    return b;
}

QByteArray Encoder::longs(const QList<quint32> &values) const
{
    QByteArray b;
    for (quint32 v : values)
        b += u32(v);
    return b;
}

QByteArray Encoder::rational(quint32 numerator, quint32 denominator) const
{
    return u32(numerator) + u32(denominator);
}

QByteArray entryRecord(const Encoder &enc, quint16 tag, quint16 type, quint32 count, const QByteArray &field)
{
    // A short value sits at the front of the field in both byte orders, with zeros behind it:
    // orientation 6 becomes 00 06 00 00 big-endian and 06 00 00 00 little-endian. left(4) keeps
    // the fill count from going negative.
    QByteArray f = field.left(4);
    f.append(4 - f.size(), '\0');
    return enc.u16(tag) + enc.u16(type) + enc.u32(count) + f;
}

QList<int> appendDirectory(QByteArray &out, const Encoder &enc, const QList<Entry> &entries, bool withNext,
                           int *nextField)
{
    QList<int> fields;
    const int start = int(out.size());
    // Values too long for their entry go behind the whole directory, so that place has to be known
    // before the first entry is written. Seven entries at position 8 with a next field give 8 + 2
    // + 84 + 4 = 98, where the first such value lands.
    const int dataStart = start + 2 + 12 * int(entries.size()) + (withNext ? 4 : 0);
    QByteArray data;
    out += enc.u16(quint16(entries.size()));
    for (const Entry &e : entries) {
        fields.append(int(out.size()) + 8);
        if (e.value.size() <= 4) {
            out += entryRecord(enc, e.tag, e.type, e.count, e.value);
        } else {
            out += entryRecord(enc, e.tag, e.type, e.count, enc.u32(quint32(dataStart + data.size())));
            data += e.value;
            // An odd value gets a filler byte so that the next one starts at an even offset. The
            // 13-byte comment in buildTiff takes 14, while its entry still counts 13.
            if (data.size() % 2)
                data += '\0';
        }
    }
    if (withNext) {
        if (nextField)
            *nextField = int(out.size());
        out += enc.u32(0);
    }
    out += data;
    return fields;
}

void patch32(QByteArray &out, const Encoder &enc, int position, quint32 value)
{
    // Replaces four bytes with four, so offsets computed earlier stay valid; `enc` must have the
    // byte order the structure was written in.
    out.replace(position, 4, enc.u32(value));
}

QByteArray buildTiff(const ExifOptions &o)
{
    const Encoder enc(o.bigEndian);
    QByteArray out = QByteArray(o.bigEndian ? "MM" : "II") + enc.u16(42) + enc.u32(8);

    const QByteArray make = QByteArray("Velmora test camera") + '\0';
    const QByteArray dateTime = QByteArray("2019:07:21 14:03:09") + '\0';
    // Entries stand in ascending tag order, as TIFF asks, here and in the lists below; optional
    // ones are appended at their place in that order.
    QList<Entry> ifd0 = {
        {256, 4, 1, enc.u32(o.pixelX.value_or(4000))},
        {257, 4, 1, enc.u32(o.pixelY.value_or(3000))},
        {271, 2, quint32(make.size()), make},
    };
    if (o.ifd0Orientation)
        ifd0.append({274, 3, 1, enc.u16(*o.ifd0Orientation)});
    ifd0.append({282, 5, 1, enc.rational(72, 1)});
    ifd0.append({306, 2, quint32(dateTime.size()), dateTime});
    switch (o.exifPointer) {
    case ExifOptions::Pointer::Short:
        // Neither this pointer nor the count-two one is patched later, so both keep 200 wherever
        // the Exif directory starts. The two longs take 8 bytes, so their entry holds an offset to
        // them.
        ifd0.append({34665, 3, 1, enc.u16(200)});
        break;
    case ExifOptions::Pointer::LongCountTwo:
        ifd0.append({34665, 4, 2, enc.longs({200, 200})});
        break;
    default:
        ifd0.append({34665, 4, 1, enc.u32(0)});
        break;
    }
    ifd0.append({34853, 4, 1, enc.u32(0)});
    int ifd1Field = 0;
    const QList<int> ifd0Fields = appendDirectory(out, enc, ifd0, true, &ifd1Field);
    // Counts from the end because the optional orientation shifts the indexes: the Exif and GPS
    // pointers have to stay the last two entries of IFD0.
    const int exifField = ifd0Fields.at(ifd0.size() - 2);
    const int gpsField = ifd0Fields.at(ifd0.size() - 1);

    const QByteArray original = QByteArray("2019:07:20 10:00:00") + '\0';
    const QByteArray comment = QByteArray("ASCII\0\0\0", 8) + "hello";
    QList<Entry> exif = {
        {33434, 5, 1, enc.rational(1, 250)},
        {36867, 2, quint32(original.size()), original},
        {37380, 10, 1, enc.u32(quint32(-1)) + enc.u32(3)},
        {37510, 7, quint32(comment.size()), comment},
    };
    if (o.pixelX)
        exif.append({40962, 4, 1, enc.u32(*o.pixelX)});
    if (o.pixelY)
        exif.append({40963, 4, 1, enc.u32(*o.pixelY)});
    exif.append({40965, 4, 1, enc.u32(8)});
    const int exifOffset = int(out.size());
    appendDirectory(out, enc, exif, false);
    if (o.exifPointer == ExifOptions::Pointer::Long)
        patch32(out, enc, exifField, quint32(exifOffset));
    else if (o.exifPointer == ExifOptions::Pointer::BeyondEnd)
        patch32(out, enc, exifField, 0x00FFFFFF);

    const QList<Entry> gps = {
        {0, 1, 4, QByteArray("\x02\x03\x00\x00", 4)},
        {1, 2, 2, QByteArray("N\0", 2)},
        {2, 5, 3, enc.rational(47, 1) + enc.rational(22, 1) + enc.rational(3000, 100)},
    };
    const int gpsOffset = int(out.size());
    appendDirectory(out, enc, gps, false);
    patch32(out, enc, gpsField, quint32(gpsOffset));

    if (!o.thumbnail.isEmpty()) {
        QList<Entry> ifd1 = {{259, 3, 1, enc.u16(6)}};
        if (o.ifd1Orientation)
            ifd1.append({274, 3, 1, enc.u16(*o.ifd1Orientation)});
        if (o.thumbnailOffsetAsShort)
            ifd1.append({513, 3, 1, enc.u16(0)});
        else
            ifd1.append({513, 4, 1, enc.u32(0)});
        ifd1.append({514, 4, 1, enc.u32(o.thumbnailLengthOverride.value_or(quint32(o.thumbnail.size())))});
        const int ifd1Offset = int(out.size());
        const QList<int> fields = appendDirectory(out, enc, ifd1, false);
        patch32(out, enc, ifd1Field, quint32(ifd1Offset));
        const int thumbnailOffset = int(out.size());
        // As a short the offset stays 0. Otherwise the entry second from the end, ahead of the
        // length, receives the position of the thumbnail bytes.
        if (!o.thumbnailOffsetAsShort)
            patch32(out, enc, fields.at(ifd1.size() - 2), quint32(thumbnailOffset));
        out += o.thumbnail;
    }
    return out;
}

QByteArray wrapInJpeg(const QByteArray &tiff, bool xmpFirst)
{
    auto segment = [](char marker, const QByteArray &body) {
        // The length counts its own two bytes but not the marker, so the 14-byte JFIF body gives
        // 16. Two bytes hold up to 65535, which limits a body to 65533.
        const int length = int(body.size()) + 2;
        return QByteArray("\xFF", 1) + marker + char(length >> 8) + char(length & 0xFF) + body;
    };
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg += segment(char(0xE0), QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    if (xmpFirst)
        jpeg += segment(char(0xE1), QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 42));
    jpeg += segment(char(0xE1), QByteArray("Exif\0\0", 6) + tiff);
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}

QImage blocksImage(int blockWidth, int blockHeight, int columns, const QList<QColor> &colors)
{
    // Rounds up, so the last row may be partly filled: 5 colours in 2 columns make 3 rows, and the
    // sixth block stays black. `columns` must not be 0.
    const int rows = int((colors.size() + columns - 1) / columns);
    QImage image(blockWidth * columns, blockHeight * rows, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    for (int i = 0; i < colors.size(); ++i)
        p.fillRect((i % columns) * blockWidth, (i / columns) * blockHeight, blockWidth, blockHeight,
                   colors.at(i));
    return image;
}

QByteArray encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

int exifOrientation(QImageIOHandler::Transformations t)
{
    // Flags combine to the named values: mirror and flip together equal a half turn and give 3.
    // With no flag set the result is 1.
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    }
    return 1;
}

// The toolkit's JPEG writer turns the pixels instead of tagging them, so the tag goes in by
// hand, in an APP1 segment right after SOI.
QByteArray orientedJpeg(const QImage &image, QImageIOHandler::Transformations transformation, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        qWarning() << "fixture not written:" << writer.errorString();
    if (transformation == QImageIOHandler::TransformationNone)
        return bytes;

    const Encoder enc(false);
    // Header (8), entry count (2), one entry (12) and a zero next offset (4) make 26 bytes; the
    // Exif prefix (6) and the length's own 2 bring the segment length to 34.
    QByteArray tiff = QByteArray("II") + enc.u16(42) + enc.u32(8) + enc.u16(1);
    tiff += entryRecord(enc, 274, 3, 1, enc.u16(quint16(exifOrientation(transformation))) + enc.u16(0));
    tiff += enc.u32(0);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
    return bytes.left(2) + segment + bytes.mid(2);
}

} // namespace exiffixture
