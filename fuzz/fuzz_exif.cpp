// Fuzz target of the EXIF reader: the input is read as a JPEG stream and as a TIFF
// structure; every tag found is queried through every accessor and the thumbnail is built.
// Built with VELMORA_FUZZ_EXIF_HEADER_ONLY (fuzz_exif_header) the thumbnail is not decoded and only
// the tags the program knows are queried, so that the header parser itself runs at thousands of
// inputs a second.
#include "util/ExifHeader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

QGuiApplication *g_app = nullptr;
volatile quint64 g_sink = 0;

__attribute__((no_sanitize("coverage"))) void query(const ExifValue &v)
{
    quint64 s = v.type() + v.count() + quint64(v.isNull());
    s += v.toByte() + v.toShort() + v.toLong() + quint32(v.toSignedLong());
    s += v.toByteVector().size() + v.toShortVector().size() + v.toLongVector().size();
    s += v.toSignedLongVector().size() + v.toRationalVector().size() + v.toSignedRationalVector().size();
    s += v.toRational().numerator + v.toRational().denominator;
    s += quint32(v.toSignedRational().numerator) + quint32(v.toSignedRational().denominator);
    s += v.toByteArray().size() + v.toString().size() + quint64(v.characterCode());
    s += quint64(v.toDateTime().isValid());
    g_sink = g_sink + s;
}

#ifndef VELMORA_FUZZ_EXIF_HEADER_ONLY
// Every tag a map can hold is a 16-bit number of the input in one of the two byte orders;
// querying those instead of all 65 536 numbers keeps the run fast. The harness's own loops are
// left without coverage instrumentation: they are not what is fuzzed.
__attribute__((no_sanitize("coverage"))) std::vector<quint16> candidateTags(const uint8_t *data, size_t size)
{
    // Marks by run number, so that nothing is cleared between runs.
    static std::vector<quint32> seenInRun(0x10000, 0);
    static quint32 run = 0;
    ++run;
    std::vector<quint16> tags;
    for (size_t i = 0; i + 1 < size; ++i) {
        for (quint16 t : {quint16(data[i] << 8 | data[i + 1]), quint16(data[i + 1] << 8 | data[i])}) {
            if (seenInRun[t] != run) {
                seenInRun[t] = run;
                tags.push_back(t);
            }
        }
    }
    return tags;
}
#endif

__attribute__((no_sanitize("coverage"))) void exercise(const ExifHeader &header,
                                                       const std::vector<quint16> &tags)
{
    for (quint16 t : tags) {
        if (header.contains(ExifHeader::ImageIfdTag(t)))
            query(header.value(ExifHeader::ImageIfdTag(t)));
        if (header.contains(ExifHeader::ExifIfdTag(t)))
            query(header.value(ExifHeader::ExifIfdTag(t)));
        if (header.contains(ExifHeader::GpsIfdTag(t)))
            query(header.value(ExifHeader::GpsIfdTag(t)));
    }
#ifndef VELMORA_FUZZ_EXIF_HEADER_ONLY
    const QImage thumbnail = header.orientedThumbnail();
    g_sink = g_sink + quint64(thumbnail.width()) + quint64(thumbnail.height());
#endif
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_exif";
    static char *argv[] = {name, nullptr};
    g_app = new QGuiApplication(argc, argv);
    // Malformed data logs a warning per entry; the output (and composing it) would only slow the
    // run down.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    qInstallMessageHandler(dropMessage);
    return 0;
}

#ifdef VELMORA_FUZZ_EXIF_HEADER_ONLY
// The tags the program asks for by number and the GPS tags (0 ... 31): the header parser reads every
// entry of every directory anyway; querying all numbers of a large input would only slow it down.
const std::vector<quint16> &knownTags()
{
    static const std::vector<quint16> tags = [] {
        std::vector<quint16> list{ExifHeader::ImageWidth,
                                  ExifHeader::ImageLength,
                                  ExifHeader::Orientation,
                                  ExifHeader::DateTime,
                                  ExifHeader::ExifIfdPointer,
                                  ExifHeader::GpsInfoIfdPointer,
                                  ExifHeader::DateTimeOriginal,
                                  ExifHeader::DateTimeDigitized,
                                  ExifHeader::PixelXDimension,
                                  ExifHeader::PixelYDimension,
                                  ExifHeader::InteroperabilityIfdPointer};
        for (quint16 gps = 0; gps < 32; ++gps)
            list.push_back(gps);
        return list;
    }();
    return tags;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        // The tags of a JPEG stream are numbers of its EXIF segment.
        ExifHeader header;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (header.loadFromJpeg(&buffer)) {
#ifdef VELMORA_FUZZ_EXIF_HEADER_ONLY
            exercise(header, knownTags());
#else
            QBuffer again(&bytes);
            again.open(QIODevice::ReadOnly);
            const QByteArray segment = ExifHeader::exifSegment(&again);
            exercise(header, candidateTags(reinterpret_cast<const uint8_t *>(segment.constData()),
                                           size_t(segment.size())));
#endif
        }
    }
    {
        ExifHeader header;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
#ifdef VELMORA_FUZZ_EXIF_HEADER_ONLY
        if (header.read(&buffer))
            exercise(header, knownTags());
#else
        if (header.read(&buffer))
            exercise(header, candidateTags(data, size));
#endif
    }
    return 0;
}
