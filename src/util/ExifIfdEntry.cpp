// Reading directory entries in either byte order.
#include "util/ExifIfdEntry.h"

#include "util/ExifValue.h"

#include <QDataStream>
#include <QtEndian>

#include <cstring>

// Decodes 12-byte directory entries once, in fromBytes(), so that the accessors need no byte
// order: the field is stored as raw bytes, two native 16-bit numbers or one native 32-bit number,
// depending on type and count. offset() and shortAt() copy it out unchanged and do not check which
// form it has, so the caller picks by type and count first.
quint32 ExifIfdEntry::offset() const
{
    quint32 value;
    memcpy(&value, valueOrOffset, sizeof value);
    return value;
}

quint16 ExifIfdEntry::shortAt(int index) const
{
    quint16 value;
    memcpy(&value, valueOrOffset + (index == 0 ? 0 : 2), sizeof value);
    return value;
}

ExifIfdEntry ExifIfdEntry::fromBytes(const unsigned char *bytes, bool bigEndian)
{
    const auto number16 = [bigEndian](const unsigned char *p) {
        return bigEndian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    };
    const auto number32 = [bigEndian](const unsigned char *p) {
        return bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
    };
    ExifIfdEntry entry;
    entry.tag = number16(bytes);
    entry.type = number16(bytes + 2);
    entry.count = number32(bytes + 4);
    const unsigned char *field = bytes + 8;
    const bool byteSized =
        entry.type == ExifValue::Byte || entry.type == ExifValue::Ascii || entry.type == ExifValue::Undefined;
    if (byteSized && entry.count <= 4) {
        memcpy(entry.valueOrOffset, field, sizeof entry.valueOrOffset);
    } else if (entry.type == ExifValue::Short && entry.count <= 2) {
        // Each half is converted by itself: big-endian 00 06 00 00 with count 1 gives 6 at index
        // 0, while one 32-bit conversion would give 0x00060000.
        const quint16 first = number16(field);
        const quint16 second = number16(field + 2);
        memcpy(entry.valueOrOffset, &first, sizeof first);
        memcpy(entry.valueOrOffset + 2, &second, sizeof second);
    } else {
        const quint32 value = number32(field);
        memcpy(entry.valueOrOffset, &value, sizeof value);
    }
    return entry;
}

QDataStream &operator>>(QDataStream &stream, ExifIfdEntry &entry)
{
    unsigned char bytes[12];
    if (stream.readRawData(reinterpret_cast<char *>(bytes), int(sizeof bytes)) != int(sizeof bytes)) {
        // A cut-off entry is reported through the status and leaves `entry` at its defaults, not
        // half filled.
        stream.setStatus(QDataStream::ReadPastEnd);
        entry = ExifIfdEntry();
        return stream;
    }
    entry = ExifIfdEntry::fromBytes(bytes, stream.byteOrder() == QDataStream::BigEndian);
    return stream;
}
