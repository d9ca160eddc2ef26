// Builds EXIF test data: TIFF structures in either byte order, JPEG streams around them
// and small thumbnails. Shared by the EXIF tests and the fuzz corpus writer.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageIOHandler>
#include <QList>
#include <QString>

#include <optional>

namespace exiffixture {

// Numbers encoded in the byte order of one TIFF structure.
class Encoder
{
public:
    explicit Encoder(bool bigEndian) : mBigEndian(bigEndian) {}
    bool bigEndian() const { return mBigEndian; }
    QByteArray u16(quint16 value) const;
    QByteArray u32(quint32 value) const;
    QByteArray shorts(const QList<quint16> &values) const;
    QByteArray longs(const QList<quint32> &values) const;
    QByteArray rational(quint32 numerator, quint32 denominator) const;

private:
    bool mBigEndian;
};

// One 12-byte entry as it stands in a file; `field` holds the 4 bytes of the value field
// exactly as written.
QByteArray entryRecord(const Encoder &enc, quint16 tag, quint16 type, quint32 count, const QByteArray &field);

struct Entry
{
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value; // encoded value; up to 4 bytes inline, else placed after the directory
};

// Appends a directory (and the values that do not fit in their entries) to `out`. Returns
// the position of every entry's value field; `nextField` gets the position of the
// next-directory offset when `withNext` is set.
QList<int> appendDirectory(QByteArray &out, const Encoder &enc, const QList<Entry> &entries, bool withNext,
                           int *nextField = nullptr);
void patch32(QByteArray &out, const Encoder &enc, int position, quint32 value);

struct ExifOptions
{
    bool bigEndian = false;
    std::optional<quint16> ifd0Orientation;
    std::optional<quint16> ifd1Orientation;
    std::optional<quint32> pixelX;
    std::optional<quint32> pixelY;
    QByteArray thumbnail; // empty: no thumbnail directory
    std::optional<quint32> thumbnailLengthOverride;
    enum class Pointer
    {
        Long,
        Short,
        LongCountTwo,
        BeyondEnd
    };
    Pointer exifPointer = Pointer::Long;
    bool thumbnailOffsetAsShort = false;
};

// A TIFF structure with IFD0, an Exif and a GPS sub-directory and, with a thumbnail, IFD1.
QByteArray buildTiff(const ExifOptions &options);
// SOI, APP0, APP1 "Exif" with the TIFF structure (optionally behind an XMP APP1), then EOI.
QByteArray wrapInJpeg(const QByteArray &tiff, bool xmpFirst = false);

// An image of solid blocks: `colors` row by row, `columns` blocks per row.
QImage blocksImage(int blockWidth, int blockHeight, int columns, const QList<QColor> &colors);
QByteArray encode(const QImage &image, const char *format, int quality = 100);
// The EXIF orientation (1 ... 8) that asks a viewer for the transformation.
int exifOrientation(QImageIOHandler::Transformations transformation);
// The image stored as it is, as a JPEG tagged with the EXIF orientation that asks a viewer for
// `transformation` (none: no tag).
QByteArray orientedJpeg(const QImage &image, QImageIOHandler::Transformations transformation,
                        int quality = 90);

} // namespace exiffixture
