/*
 * Encodes an image as JPEG in memory and splices a hand-built EXIF segment in behind the two bytes
 * of the start marker. The TIFF structure inside is put together from rows of tags, one directory
 * at a time, with offsets computed from the directories' sizes.
 */
#include "PhotoFileFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QList>

namespace velmora::test {

namespace {

// Low byte first: 274, which is 0x0112, becomes 12 01.
QByteArray le16(quint16 value)
{
    return QByteArray(1, char(value & 0xFF)) + char(value >> 8);
}

QByteArray le32(quint32 value)
{
    return le16(quint16(value & 0xFFFF)) + le16(quint16(value >> 16));
}

// `data` holds the value already in little-endian bytes. `count` is in units of the type and not
// in bytes, and for ASCII it includes the closing zero.
struct Tag
{
    quint16 tag;
    quint16 type; // 2 ASCII, 3 SHORT, 4 LONG
    quint32 count;
    QByteArray data;
};

// One directory at `start` (an offset in the TIFF structure) followed by its out-of-line values.
QByteArray directory(const QList<Tag> &tags, quint32 start)
{
    // Two bytes for the number of entries, twelve for each entry and four for the link to the next
    // directory. Two tags at offset 8 put the values at 8 + 2 + 24 + 4 = 38.
    const quint32 dataStart = start + 2 + 12 * quint32(tags.size()) + 4;
    QByteArray entries = le16(quint16(tags.size()));
    QByteArray values;
    for (const Tag &tag : tags) {
        entries += le16(tag.tag) + le16(tag.type) + le32(tag.count);
        // A value of up to four bytes stands in the entry itself, padded with zeros. A longer one,
        // such as a date of 19 characters and its zero, goes behind the directory, and the entry
        // holds its offset.
        if (tag.data.size() <= 4) {
            entries += tag.data + QByteArray(4 - tag.data.size(), '\0');
        } else {
            entries += le32(dataStart + quint32(values.size()));
            values += tag.data;
            // TIFF wants values to begin at even offsets.
            if (values.size() % 2)
                values += '\0';
        }
    }
    // The zero link marks the last directory.
    return entries + le32(0) + values;
}

QByteArray asciiValue(const QByteArray &text)
{
    return text + '\0';
}

QByteArray app1(const QByteArray &payload)
{
    // The length counts its own two bytes but not the marker, and has to fit in 16 bits.
    const int length = int(payload.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
}

QByteArray encodedJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

} // namespace

QByteArray exifTiff(const ExifFields &fields)
{
    QList<Tag> main;
    if (fields.orientation)
        main.append({274, 3, 1, le16(*fields.orientation)});
    if (!fields.dateTime.isEmpty())
        main.append({306, 2, quint32(fields.dateTime.size() + 1), asciiValue(fields.dateTime)});
    QList<Tag> exif;
    if (!fields.dateTimeOriginal.isEmpty())
        exif.append(
            {36867, 2, quint32(fields.dateTimeOriginal.size() + 1), asciiValue(fields.dateTimeOriginal)});
    // A placeholder that is filled in below through `main.last()`, so no tag may be appended after
    // it. TIFF also wants the entries in ascending order, which this keeps.
    if (!exif.isEmpty())
        main.append({34665, 4, 1, le32(0)});
    QByteArray tiff = QByteArray("II*\0", 4) + le32(8);
    QByteArray first = directory(main, 8);
    // The first pass only measures. With nothing but an original date the main directory takes 2 +
    // 12 + 4 = 18 bytes, so the Exif directory begins at 26.
    if (!exif.isEmpty()) {
        // The pointer's value does not change the directory's size.
        main.last().data = le32(8 + quint32(first.size()));
        first = directory(main, 8);
        tiff += first + directory(exif, 8 + quint32(first.size()));
    } else {
        tiff += first;
    }
    return tiff;
}

QByteArray jpegWithExif(const QImage &image, const ExifFields &fields, int quality)
{
    const QByteArray jpeg = encodedJpeg(image, quality);
    return jpeg.left(2) + app1(QByteArray("Exif\0\0", 6) + exifTiff(fields)) + jpeg.mid(2);
}

QByteArray jpegWithBrokenExif(const QImage &image)
{
    const QByteArray jpeg = encodedJpeg(image, 50);
    // The identifier is intact, so a reader takes the segment for EXIF and fails only at the
    // missing byte-order mark.
    return jpeg.left(2) + app1(QByteArray("Exif\0\0", 6) + "XX-not-a-tiff-structure") + jpeg.mid(2);
}

QImage greyImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace velmora::test
