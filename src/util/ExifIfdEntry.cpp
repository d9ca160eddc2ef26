// Reading directory entries in either byte order.
#include "util/ExifIfdEntry.h"

#include "util/ExifValue.h"

#include <QDataStream>

#include <cstring>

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

QDataStream &operator>>(QDataStream &stream, ExifIfdEntry &entry)
{
    stream >> entry.tag >> entry.type >> entry.count;
    memset(entry.valueOrOffset, 0, sizeof entry.valueOrOffset);

    const bool byteSized =
        entry.type == ExifValue::Byte || entry.type == ExifValue::Ascii || entry.type == ExifValue::Undefined;
    if (byteSized && entry.count <= 4) {
        stream.readRawData(reinterpret_cast<char *>(entry.valueOrOffset), 4);
    } else if (entry.type == ExifValue::Short && entry.count <= 2) {
        quint16 first = 0;
        quint16 second = 0;
        stream >> first >> second;
        memcpy(entry.valueOrOffset, &first, sizeof first);
        memcpy(entry.valueOrOffset + 2, &second, sizeof second);
    } else {
        quint32 value = 0;
        stream >> value;
        memcpy(entry.valueOrOffset, &value, sizeof value);
    }
    return stream;
}
