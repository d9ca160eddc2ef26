// Photo files for the album tests and benchmarks: JPEGs with a small EXIF block of chosen dates,
// orientation and dimensions, and a JPEG whose EXIF segment is damaged.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace velmora::test {

struct ExifFields
{
    // "yyyy:MM:dd HH:mm:ss" texts; empty: the tag is left out.
    QByteArray dateTimeOriginal; // Exif directory, 36867
    QByteArray dateTime;         // main directory, 306
    std::optional<quint16> orientation;
};

// A little-endian TIFF structure with the main directory and, with an original date, the Exif
// directory.
QByteArray exifTiff(const ExifFields &fields);
// The image as a JPEG with an APP1 "Exif" segment right after the start marker.
QByteArray jpegWithExif(const QImage &image, const ExifFields &fields, int quality = 50);
// A JPEG whose "Exif" segment holds no TIFF structure.
QByteArray jpegWithBrokenExif(const QImage &image);
// A grey image of the size.
QImage greyImage(const QSize &size);
// Writes the bytes to the path; false when it fails.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace velmora::test
