// One 12-byte entry of an EXIF (TIFF) directory: tag, type, element count and the
// four-byte field that holds either the value itself or the offset of the value.
#pragma once

#include <QtGlobal>

class QDataStream;

struct ExifIfdEntry
{
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    // In memory as read: raw file bytes for Byte, Ascii and Undefined entries of at most
    // four elements, two 16-bit numbers for Short entries of at most two, else one 32-bit
    // number (native order for the numbers).
    unsigned char valueOrOffset[4] = {0, 0, 0, 0};

    // The field read as one 32-bit number (an offset, or a Long or SignedLong value).
    quint32 offset() const;
    // The first or second 16-bit number of the field of a short inline Short entry.
    quint16 shortAt(int index) const;

    // The entry held by the 12 bytes at `bytes`, whose numbers are in `bigEndian` order or not.
    static ExifIfdEntry fromBytes(const unsigned char *bytes, bool bigEndian);
};

// Reads exactly 12 bytes; the stream's byte order must be that of the TIFF structure.
QDataStream &operator>>(QDataStream &stream, ExifIfdEntry &entry);
