// Read-only EXIF reader: the first APP1 segment of a JPEG stream (or a TIFF structure given
// directly), its main, Exif, GPS and thumbnail directories and the embedded thumbnail.
#pragma once

#include "util/ExifIfdEntry.h"
#include "util/ExifValue.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QTransform>

class QDataStream;
class QIODevice;
class ExifHeaderData;

class ExifHeader
{
public:
    // Tags of the main image directory (IFD0); a map holds every tag number a file has.
    enum ImageIfdTag : quint16
    {
        ImageWidth = 256,
        ImageLength = 257,
        Orientation = 274,
        DateTime = 306,
        ExifIfdPointer = 34665,
        GpsInfoIfdPointer = 34853
    };

    // Tags of the Exif sub-directory.
    enum ExifIfdTag : quint16
    {
        DateTimeOriginal = 36867,
        DateTimeDigitized = 36868,
        PixelXDimension = 40962,
        PixelYDimension = 40963,
        InteroperabilityIfdPointer = 40965
    };

    // Tags of the GPS sub-directory; none is used by number.
    enum GpsIfdTag : quint16
    {
    };

    ExifHeader();
    ~ExifHeader();
    ExifHeader(const ExifHeader &) = delete;
    ExifHeader &operator=(const ExifHeader &) = delete;

    // False when the file cannot be opened (the header is then empty) or holds no EXIF block.
    bool loadFromJpegFile(const QString &path);
    // `device` is positioned at the start of a JPEG stream. True when the first APP1 segment
    // holds EXIF data with a valid TIFF header.
    bool loadFromJpeg(QIODevice *device);
    // `device` is seekable and positioned at the byte-order mark of a TIFF structure.
    bool read(QIODevice *device);
    void clear();

    bool contains(ImageIfdTag tag) const;
    bool contains(ExifIfdTag tag) const;
    bool contains(GpsIfdTag tag) const;
    // The tag's value, or the null value when the directory does not hold it.
    ExifValue value(ImageIfdTag tag) const;
    ExifValue value(ExifIfdTag tag) const;
    ExifValue value(GpsIfdTag tag) const;

    // The embedded thumbnail cropped to the main image's aspect ratio and turned upright;
    // a null image when there is no decodable thumbnail.
    QImage orientedThumbnail() const;

    // The transform that turns an image stored with this Orientation value upright.
    static QTransform orientationTransform(quint16 orientation);

    // Reading pieces, each working on the caller's stream and device.
    static QByteArray exifSegment(QIODevice *device);
    static QList<ExifIfdEntry> readDirectory(QDataStream &stream);
    static ExifValue readEntryValue(QDataStream &stream, quint32 tiffStart, const ExifIfdEntry &entry);
    // Key kinds: ImageIfdTag, ExifIfdTag, GpsIfdTag and plain quint16 (the thumbnail directory).
    template <typename Tag>
    static QMap<Tag, ExifValue> readTagMap(QDataStream &stream, quint32 tiffStart,
                                           const QList<ExifIfdEntry> &entries);
    // Follows a sub-directory pointer; only a single Long value inside the data is followed.
    template <typename Tag>
    static QMap<Tag, ExifValue> readTagMap(QDataStream &stream, quint32 tiffStart, const ExifValue &pointer);

private:
    ExifHeaderData *d;
};
