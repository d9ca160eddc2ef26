// Writes the seed corpus of the EXIF fuzz target: the JPEG and TIFF fixtures of the EXIF
// tests. Run through tools/make_exif_corpus.sh.
#include "ExifFixtures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace exiffixture;

// Collects the files in memory and writes them at the end: six for each byte order and three
// single ones, 15 in all. Returns 2 for a wrong argument count and 1 when the folder or a file
// cannot be written; files written before a failure stay.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: make_exif_corpus <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;

    const QByteArray jpegThumbnail =
        encode(blocksImage(20, 15, 2, {Qt::red, Qt::green, Qt::blue, Qt::white}), "JPEG");
    QImage coordinates(160, 120, QImage::Format_RGB32);
    // Each pixel encodes its own position, (12, 30) as red 12 and green 31, and PNG keeps the
    // values exactly.
    for (int y = 0; y < coordinates.height(); ++y)
        for (int x = 0; x < coordinates.width(); ++x)
            coordinates.setPixel(x, y, qRgb(x, y + 1, 0));
    const QByteArray pngThumbnail = encode(coordinates, "PNG");

    QList<QPair<QString, QByteArray>> files;
    for (bool mm : {false, true}) {
        const QString order = mm ? QStringLiteral("mm") : QStringLiteral("ii");
        ExifOptions o;
        o.bigEndian = mm;
        o.ifd0Orientation = 6;
        o.ifd1Orientation = 6;
        o.pixelX = 4000;
        o.pixelY = 2250;
        o.thumbnail = jpegThumbnail;
        files.append({order + "-full.jpg", wrapInJpeg(buildTiff(o))});
        files.append({order + "-full.tif", buildTiff(o)});
        // `o` is reused, so the crop file keeps orientation 6 in IFD0 but has none in IFD1, and
        // pairs a 4:3 thumbnail with a square image size.
        o.thumbnail = pngThumbnail;
        o.pixelX = 3000;
        o.pixelY = 3000;
        o.ifd1Orientation.reset();
        files.append({order + "-crop.jpg", wrapInJpeg(buildTiff(o))});

        ExifOptions faults;
        faults.bigEndian = mm;
        faults.thumbnail = jpegThumbnail;
        faults.exifPointer = ExifOptions::Pointer::Short;
        faults.thumbnailOffsetAsShort = true;
        files.append({order + "-short-pointers.jpg", wrapInJpeg(buildTiff(faults))});
        // Settings carry over from file to file: the short offset has to be switched off here, and
        // the length override remains in the pointer-beyond file too.
        faults.exifPointer = ExifOptions::Pointer::LongCountTwo;
        faults.thumbnailOffsetAsShort = false;
        faults.thumbnailLengthOverride = 1000000;
        files.append({order + "-long-pointers.tif", buildTiff(faults)});
        faults.exifPointer = ExifOptions::Pointer::BeyondEnd;
        files.append({order + "-pointer-beyond.jpg", wrapInJpeg(buildTiff(faults))});
    }
    files.append({"xmp-first.jpg", wrapInJpeg(buildTiff(ExifOptions()), true)});
    // Header, entry count and four entries take 8 + 2 + 48 = 58 bytes, so the cut falls two bytes
    // into the fifth of seven entries.
    files.append({"cut.jpg", wrapInJpeg(buildTiff(ExifOptions()).left(60))});

    const Encoder e(true);
    // Announces 65535 entries in a file of 100 bytes: four written ones end at 58 and filler takes
    // the rest. Entry 306 points to 4000, past the end, and 700 claims so many 4-byte values that
    // their size overflows 32 bits.
    QByteArray flood = QByteArray("MM") + e.u16(42) + e.u32(8) + e.u16(0xFFFF);
    flood += entryRecord(e, 256, 4, 1, e.u32(640));
    flood += entryRecord(e, 306, 2, 20, e.u32(4000));
    flood += entryRecord(e, 700, 4, 0xFFFFFFFF, e.u32(80));
    flood += entryRecord(e, 701, 11, 1, e.u32(0));
    flood += QByteArray(100 - flood.size(), '\x0b');
    files.append({"count-past-end.tif", flood});

    for (const auto &f : files) {
        QFile file(dir.filePath(f.first));
        if (!file.open(QIODevice::WriteOnly) || file.write(f.second) != f.second.size())
            return 1;
    }
    printf("%d files written to %s\n", int(files.size()), qPrintable(dir.path()));
    return 0;
}
