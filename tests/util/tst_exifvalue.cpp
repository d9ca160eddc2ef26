// EXIF values and directory entries: entry records in both byte orders, the accessors,
// character codes, dates and declared counts that the data cannot hold.
#include "ExifFixtures.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "util/ExifHeader.h"
#include "util/ExifValue.h"

#include <QBuffer>
#include <QDataStream>
#include <QTextCodec>

using namespace exiffixture;

// QTest::addColumn and QFETCH carry ExifValue through QVariant in the accessors and dates tests,
// and that needs the type declared to the meta-type system at global scope.
Q_DECLARE_METATYPE(ExifValue)

namespace {

// A buffer that counts the positioning calls made on it.
class SeekCountingBuffer : public QBuffer
{
public:
    using QBuffer::QBuffer;
    // Counts the call and forwards it, so reads through the buffer behave as with a plain QBuffer.
    // Being an override, it also sees calls that a QDataStream's user makes through the QIODevice
    // pointer.
    bool seek(qint64 pos) override
    {
        ++seeks;
        return QBuffer::seek(pos);
    }
    // Running total since construction; a test sets it back to 0 to count from a later point.
    int seeks = 0;
};

// An empty list gives "[]", which keeps an empty vector apart from one that holds a zero, "[0]".
QString join(const QStringList &parts)
{
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Elements may be signed, unsigned or 8 bits wide. A quint8 is promoted to int in the call to
// QString::number, so 9 becomes the text "9" and not a control character.
template <typename List> QString numbers(const List &list)
{
    QStringList parts;
    for (auto v : list)
        parts << QString::number(v);
    return join(parts);
}

// Serves both fraction types. Signs are printed where they stand and nothing is reduced, so 2 over
// -7 gives "2/-7".
template <typename List> QString fractions(const List &list)
{
    QStringList parts;
    for (const auto &f : list)
        parts << QStringLiteral("%1/%2").arg(f.numerator).arg(f.denominator);
    return join(parts);
}

// Type, count and payload of a value, for comparing against a table.
QString describe(const ExifValue &v)
{
    // Must come first: a null value also reports type Byte and count 0, so without this check it
    // would read like an empty byte list, "1 #0 []".
    if (v.isNull())
        return QStringLiteral("null");
    QString payload;
    // There is no default branch; a type not listed here leaves the payload empty, and the result
    // then ends after the count.
    switch (v.type()) {
    case ExifValue::Byte:
        payload = numbers(v.toByteVector());
        break;
    case ExifValue::Ascii:
        // The quotes make an empty string visible as "" in the expected column.
        payload = QLatin1Char('"') + v.toString() + QLatin1Char('"');
        break;
    case ExifValue::Short:
        payload = numbers(v.toShortVector());
        break;
    case ExifValue::Long:
        payload = numbers(v.toLongVector());
        break;
    case ExifValue::SignedLong:
        payload = numbers(v.toSignedLongVector());
        break;
    case ExifValue::Rational:
        payload = fractions(v.toRationalVector());
        break;
    case ExifValue::SignedRational:
        payload = fractions(v.toSignedRationalVector());
        break;
    case ExifValue::Undefined:
        // Undefined data has no element type to print, so it is shown as separated hex: the bytes
        // of "0230" become "30 32 33 30".
        payload = QString::fromLatin1(v.toByteArray().toHex(' '));
        break;
    }
    // The payload goes in last because arg() scans the string it is called on; text containing a
    // marker such as %1 would otherwise be substituted again.
    return QStringLiteral("%1 #%2 %3").arg(v.type()).arg(v.count()).arg(payload);
}

// Reads one record at the start of `bytes` and its value.
ExifValue readRecord(const QByteArray &bytes, bool bigEndian)
{
    // QBuffer takes a pointer to a non-const array and does not own it. The copy is declared
    // before the buffer so that it outlives it.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // Has to be set before the entry is extracted, because QDataStream starts out big-endian and
    // the tag, type and count already depend on the order.
    stream.setByteOrder(bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian);
    ExifIfdEntry entry;
    stream >> entry;
    // The 0 is the position that offsets count from. The record fills bytes 0 to 11, so an offset
    // of 12 points at the first byte behind it.
    return ExifHeader::readEntryValue(stream, 0, entry);
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestExifValue : public QObject
{
    Q_OBJECT
private slots:
    void entryValue_data();
    void entryValue();
    void inlineLongIsReadWithoutPositioning_data();
    void inlineLongIsReadWithoutPositioning();
    void invalidTypeWarnsAndMapsToNull();
    void tagMapKeepsLastEntryInTagOrder();
    void directoryStopsAtEndOfData();
    void directoryValuesTakeAtMostTheStructure_data();
    void directoryValuesTakeAtMostTheStructure();
    void accessors_data();
    void accessors();
    void characterCodeOfBytes_data();
    void characterCodeOfBytes();
    void textWithCharacterCode_data();
    void textWithCharacterCode();
    void jisCodecBranch();
    void dates_data();
    void dates();
    void dateTimeConstructor();
    void nullValueIsShared();
};

// Expected strings use the form of describe(): type number, count, payload. The record's last four
// bytes hold the data itself when it fits there, otherwise an offset to it. Two shorts fit, so
// they are read from the field; three shorts need 6 bytes and are placed at offset 12.
void TestExifValue::entryValue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QString>("expected");

    // Every row is made once per byte order, and the encoder writes the numbers accordingly, so
    // most expectations are the same. "short from field" uses raw bytes instead: 00 06 is 6 in MM
    // but 0x0600 = 1536 in II.
    for (bool mm : {false, true}) {
        const Encoder e(mm);
        const char *order = mm ? "MM" : "II";
        auto row = [&](const char *name) {
            // Returns the row's address because a lambda with a deduced return type would drop the
            // reference and try to copy the QTestData, which cannot be copied. The callers
            // dereference it before streaming the columns.
            return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(order, name)));
        };
        // Data placed after the 12-byte record starts at offset 12.
        *row("short from field") << entryRecord(e, 1, 3, 1, QByteArray("\x00\x06\x00\x00", 4)) << mm
                                 << (mm ? "3 #1 [6]" : "3 #1 [1536]");
        *row("two shorts from field") << entryRecord(e, 1, 3, 2, e.shorts({7, 9})) << mm << "3 #2 [7,9]";
        *row("shorts at offset") << entryRecord(e, 1, 3, 3, e.u32(12)) + e.shorts({1, 2, 3}) << mm
                                 << "3 #3 [1,2,3]";
        *row("long from field") << entryRecord(e, 1, 4, 1, e.u32(0x01020304)) << mm << "4 #1 [16909060]";
        *row("long count 0") << entryRecord(e, 1, 4, 0, e.u32(12)) << mm << "4 #0 []";
        *row("longs at offset") << entryRecord(e, 1, 4, 2, e.u32(12)) + e.longs({5, 0xFFFFFFFF}) << mm
                                << "4 #2 [5,4294967295]";
        *row("signed long from field") << entryRecord(e, 1, 9, 1, e.u32(quint32(-5))) << mm << "9 #1 [-5]";
        *row("bytes from field") << entryRecord(e, 1, 1, 3, QByteArray("\x01\x02\x03\x04", 4)) << mm
                                 << "1 #3 [1,2,3]";
        *row("bytes at offset") << entryRecord(e, 1, 1, 5, e.u32(12)) + QByteArray("\x09\x08\x07\x06\x05", 5)
                                << mm << "1 #5 [9,8,7,6,5]";
        *row("ascii count 3") << entryRecord(e, 1, 2, 3, QByteArray("ab\0\0", 4)) << mm << "2 #3 \"ab\"";
        *row("ascii zeros removed") << entryRecord(e, 1, 2, 4, QByteArray("a\0b\0", 4)) << mm
                                    << "2 #3 \"ab\"";
        *row("ascii at offset") << entryRecord(e, 1, 2, 6, e.u32(12)) + QByteArray("hello\0", 6) << mm
                                << "2 #6 \"hello\"";
        *row("undefined from field") << entryRecord(e, 1, 7, 4, QByteArray("0230")) << mm
                                     << "7 #4 30 32 33 30";
        *row("rational at offset") << entryRecord(e, 1, 5, 1, e.u32(12)) + e.rational(1, 3) << mm
                                   << "5 #1 [1/3]";
        *row("signed rational at offset") << entryRecord(e, 1, 10, 2, e.u32(12)) + e.u32(quint32(-1)) +
                                                 e.u32(3) + e.u32(2) + e.u32(quint32(-7))
                                          << mm << "10 #2 [-1/3,2/-7]";
        *row("rational count 0") << entryRecord(e, 1, 5, 0, e.u32(12)) << mm << "5 #0 []";
        // Declared counts that the data cannot hold are cut to what it holds.
        *row("huge long count 10 bytes before end")
            << entryRecord(e, 1, 4, 0xFFFFFFFF, e.u32(12)) + e.longs({1, 2}) + QByteArray(2, '\x7f') << mm
            << "4 #2 [1,2]";
        *row("huge byte count") << entryRecord(e, 1, 1, 0xFFFFFFFF, e.u32(12)) + QByteArray("\x01\x02", 2)
                                << mm << "1 #2 [1,2]";
        *row("ascii cut at end") << entryRecord(e, 1, 2, 100, e.u32(12)) + QByteArray("abc") << mm
                                 << "2 #4 \"abc\"";
        *row("undefined cut at end") << entryRecord(e, 1, 7, 0xFFFFFFFF, e.u32(12)) + QByteArray("xy") << mm
                                     << "7 #2 78 79";
        *row("shorts offset past end") << entryRecord(e, 1, 3, 4, e.u32(500)) << mm << "3 #0 []";
        *row("rational offset past end") << entryRecord(e, 1, 5, 2, e.u32(0xFFFFFFF0)) << mm << "5 #0 []";
        *row("ascii offset past end") << entryRecord(e, 1, 2, 9, e.u32(13)) << mm << "2 #1 \"\"";
    }
}

// The count compared is that of the value held, not the one declared. In the huge long count row
// 10 bytes follow offset 12, which make two longs with 2 bytes left over, hence "#2". For Ascii
// the count includes a closing zero: "abc" cut from a declared 100 gives 4, "a\0b\0" becomes "ab"
// with 3, and an offset past the end gives an empty string with 1.
void TestExifValue::entryValue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, bigEndian);
    QFETCH(QString, expected);
    QCOMPARE(describe(readRecord(bytes, bigEndian)), expected);
}

// Both rows store 12 in the value field. With count 1 the 12 is the value; with count 2 the eight
// bytes do not fit, so the same 12 is the offset of the longs 7 and 8.
void TestExifValue::inlineLongIsReadWithoutPositioning_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<int>("expectedSeeks");
    QTest::addColumn<QString>("expected");
    QTest::newRow("count 1 from field") << 1u << 0 << "4 #1 [12]";
    QTest::newRow("count 2 at offset") << 2u << 1 << "4 #2 [7,8]";
}

void TestExifValue::inlineLongIsReadWithoutPositioning()
{
    QFETCH(quint32, count);
    QFETCH(int, expectedSeeks);
    QFETCH(QString, expected);
    const Encoder e(true);
    // The record is 12 bytes long, so the longs start exactly at the offset in its field. They are
    // present for count 1 too, where reading them by mistake would show 7 instead of 12.
    QByteArray data = entryRecord(e, 1, 4, count, e.u32(12)) + e.longs({7, 8});
    SeekCountingBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::BigEndian);
    ExifIfdEntry entry;
    stream >> entry;
    // Discards what opening the buffer and reading the entry may have counted, leaving just the
    // calls made by readEntryValue.
    buffer.seeks = 0;
    // Must run before the counter is compared, since this is the statement that reads the value.
    QCOMPARE(describe(ExifHeader::readEntryValue(stream, 0, entry)), expected);
    QCOMPARE(buffer.seeks, expectedSeeks);
}

void TestExifValue::invalidTypeWarnsAndMapsToNull()
{
    const Encoder e(false);
    // A directory is a 16-bit entry count followed by the 12-byte records; here one record with
    // tag 700 and type 11.
    QByteArray data = e.u16(1) + entryRecord(e, 700, 11, 1, e.u32(0));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    // Has to exist before the map is read, as the warning is logged during that call.
    velmora::test::LogCapture log;
    const auto map = ExifHeader::readTagMap<quint16>(stream, 0, ExifHeader::readDirectory(stream));
    // Checked apart from the null test below: value() returns a default-constructed ExifValue for
    // a missing key, and that is null as well. Only the two checks together show that the entry
    // was kept with a null value.
    QVERIFY(map.contains(700));
    QVERIFY(map.value(700).isNull());
    QVERIFY(log.contains(QStringLiteral("Invalid Ifd Type 11"), QtWarningMsg));
}

void TestExifValue::tagMapKeepsLastEntryInTagOrder()
{
    const Encoder e(true);
    // Tag 300 occurs twice, with 1 and then 3, and tag 10 stands between them, so that file order
    // differs from tag order.
    QByteArray data = e.u16(3) + entryRecord(e, 300, 3, 1, e.u16(1)) + entryRecord(e, 10, 3, 1, e.u16(2)) +
                      entryRecord(e, 300, 3, 1, e.u16(3));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::BigEndian);
    // The map's key type is the template argument. This call uses the tag enum, where other tests
    // use plain quint16.
    const auto map =
        ExifHeader::readTagMap<ExifHeader::ImageIfdTag>(stream, 0, ExifHeader::readDirectory(stream));
    // Two keys for three entries, in ascending order: 10 comes first although it is second in the
    // data.
    QCOMPARE(map.keys(),
             (QList<ExifHeader::ImageIfdTag>{ExifHeader::ImageIfdTag(10), ExifHeader::ImageIfdTag(300)}));
    // The value 3 belongs to the later of the two entries with tag 300; the earlier one held 1.
    QCOMPARE(map.value(ExifHeader::ImageIfdTag(300)).toShort(), quint16(3));
}

void TestExifValue::directoryStopsAtEndOfData()
{
    // 65 535 entries declared in a 100-byte block of entries of an unknown type.
    const Encoder e(false);
    QByteArray data = e.u16(0xFFFF);
    // Adds records while a whole one still fits. Sizes run 2, 14, 26 up to 98, which makes 8
    // records; 98 + 12 = 110 is over the limit. The size before each append doubles as the tag, so
    // the tags differ.
    while (data.size() + 12 <= 100)
        data += entryRecord(e, quint16(data.size()), 11, 1, e.u32(0));
    // Two bytes remain, the beginning of a ninth record that is not complete and must not show up
    // as an entry.
    data += QByteArray(100 - data.size(), '\x0b');
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    velmora::test::LogCapture log;
    const QList<ExifIfdEntry> entries = ExifHeader::readDirectory(stream);
    // Eight complete records are returned, whatever the 65 535 in the count says.
    QCOMPARE(entries.size(), 8);
    ExifHeader::readTagMap<quint16>(stream, 0, entries);
    // One warning per entry: the work follows the entries found, not the number declared.
    QCOMPARE(log.countContaining(QStringLiteral("Invalid Ifd Type")), 8);
}

void TestExifValue::directoryValuesTakeAtMostTheStructure_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("shared");    // every entry points at the same block
    QTest::addColumn<int>("readValues"); // values read in full, the others are null

    // 200 entries of 1000 bytes each in 1000 bytes of data: a sound file holds no overlapping
    // values, so a directory's values together take at most the structure's bytes.
    QTest::newRow("200 entries sharing one block") << 200 << true << 3;
    // The whole structure is 2 + 3 * 12 + 3000 = 3038 bytes, so three separate values of 1000
    // bytes fit and none is dropped. In the shared row it is 2 + 200 * 12 + 1000 = 3402 bytes:
    // three values take 3000, a fourth would make 4000.
    QTest::newRow("3 entries of blocks of their own") << 3 << false << 3;
}

void TestExifValue::directoryValuesTakeAtMostTheStructure()
{
    QFETCH(int, entries);
    QFETCH(bool, shared);
    QFETCH(int, readValues);
    const Encoder e(false);
    const int blocks = shared ? 1 : entries;
    // First byte behind the entry count and the records, for 200 entries 2 + 2400 = 2402. The
    // offsets written below count from the start of the data.
    const int start = 2 + 12 * entries;
    QByteArray data = e.u16(quint16(entries));
    // Tags start at 1 and do not repeat; equal tags would collapse into one map key and spoil the
    // size check. With shared blocks each record gets the same offset, otherwise block i begins
    // 1000 * i bytes after the first.
    for (int i = 0; i < entries; ++i)
        data += entryRecord(e, quint16(i + 1), ExifValue::Undefined, 1000,
                            e.u32(quint32(start + (shared ? 0 : i * 1000))));
    data += QByteArray(1000 * blocks, '\x2a');
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    const auto map = ExifHeader::readTagMap<quint16>(stream, 0, ExifHeader::readDirectory(stream));
    // Entries whose value was not read still have their key, with a null value.
    QCOMPARE(map.size(), entries);
    int read = 0;
    qsizetype bytes = 0;
    // A value is either complete or null. The comparison inside the loop rules out one shortened
    // to fit the remaining bytes.
    for (const ExifValue &value : map) {
        if (!value.isNull()) {
            ++read;
            bytes += value.toByteArray().size();
            QCOMPARE(value.toByteArray(), QByteArray(1000, '\x2a'));
        }
    }
    QCOMPARE(read, readValues);
    // The sum of the values stays within the size of the complete structure, including count and
    // records.
    QVERIFY(bytes <= data.size());
}

// The accessor is given by name and the result as text, so one table covers all return types. The
// rows fix the rule that an accessor which does not suit the type or count returns zero, 0/0 or
// something empty.
void TestExifValue::accessors_data()
{
    QTest::addColumn<ExifValue>("value");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");

    // No narrowing: the 5 would fit into a short, yet a Long yields 0. The Byte row below shows
    // that widening does work.
    QTest::newRow("toShort of Long") << ExifValue(quint32(5)) << "toShort"
                                     << "0";
    QTest::newRow("toShort of Byte") << ExifValue(quint8(5)) << "toShort"
                                     << "5";
    QTest::newRow("toLong of Short 7") << ExifValue(quint16(7)) << "toLong"
                                       << "7";
    // The single-value accessors need exactly one element; they do not fall back to the first of
    // several.
    QTest::newRow("toLong of two Shorts") << ExifValue(QList<quint16>{7, 8}) << "toLong"
                                          << "0";
    QTest::newRow("toLong of Byte") << ExifValue(quint8(200)) << "toLong"
                                    << "200";
    // Between Long and SignedLong the 32 bits are kept: -1 is 0xFFFFFFFF, read unsigned as
    // 4294967295. The next row is the reverse.
    QTest::newRow("toLong of SignedLong -1") << ExifValue(qint32(-1)) << "toLong"
                                             << "4294967295";
    QTest::newRow("toSignedLong of Long max") << ExifValue(quint32(0xFFFFFFFF)) << "toSignedLong"
                                              << "-1";
    QTest::newRow("toLong of Rational") << ExifValue(ExifFraction{3, 4}) << "toLong"
                                        << "0";
    QTest::newRow("toByte of two Bytes") << ExifValue(QList<quint8>{1, 2}) << "toByte"
                                         << "0";
    // Vector accessors do not convert between element types, not even where the single-value
    // accessor would widen.
    QTest::newRow("toShortVector of Bytes") << ExifValue(QList<quint8>{1, 2}) << "toShortVector"
                                            << "[]";
    QTest::newRow("toLongVector of Shorts") << ExifValue(QList<quint16>{1, 2}) << "toLongVector"
                                            << "[]";
    QTest::newRow("toLongVector of SignedLongs") << ExifValue(QList<qint32>{1}) << "toLongVector"
                                                 << "[]";
    QTest::newRow("toSignedLongVector of Longs") << ExifValue(QList<quint32>{1}) << "toSignedLongVector"
                                                 << "[]";
    QTest::newRow("toRational of one") << ExifValue(ExifFraction{3, 4}) << "toRational"
                                       << "3/4";
    // 0/0 stands for no result. It cannot be mistaken for a fraction of value zero, which has a
    // denominator other than zero.
    QTest::newRow("toRational of two") << ExifValue(QList<ExifFraction>{{1, 2}, {3, 4}}) << "toRational"
                                       << "0/0";
    QTest::newRow("toRational of SignedRational") << ExifValue(ExifSignedFraction{-1, 2}) << "toRational"
                                                  << "0/0";
    QTest::newRow("toSignedRational of one") << ExifValue(ExifSignedFraction{-1, 2}) << "toSignedRational"
                                             << "-1/2";
    // Ascii text comes back as Latin-1, one byte per character, with é as e9. The closing zero
    // that count() includes is not part of the array.
    QTest::newRow("toByteArray of Ascii")
        << ExifValue(QStringLiteral("caf\u00e9"), ExifValue::NoCharacterCode) << "toByteArray"
        << "636166e9";
    QTest::newRow("toByteArray of Long") << ExifValue(quint32(1)) << "toByteArray"
                                         << "";
    QTest::newRow("toString of Long") << ExifValue(quint32(1)) << "toString"
                                      << "";
    // Undefined bytes give text only behind a recognised eight-byte character code, and "0230" has
    // just four bytes.
    QTest::newRow("toString of plain bytes") << ExifValue(QByteArray("0230")) << "toString"
                                             << "";
    QTest::newRow("null toLong") << ExifValue() << "toLong"
                                 << "0";
}

void TestExifValue::accessors()
{
    QFETCH(ExifValue, value);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    // Each known name fills this. An unknown one reaches QFAIL, which records the failure and
    // returns, so a typing error in the table cannot pass as an empty result.
    QString actual;
    if (accessor == "toShort")
        actual = QString::number(value.toShort());
    else if (accessor == "toLong")
        actual = QString::number(value.toLong());
    else if (accessor == "toSignedLong")
        actual = QString::number(value.toSignedLong());
    else if (accessor == "toByte")
        actual = QString::number(value.toByte());
    else if (accessor == "toShortVector")
        actual = numbers(value.toShortVector());
    else if (accessor == "toLongVector")
        actual = numbers(value.toLongVector());
    else if (accessor == "toSignedLongVector")
        actual = numbers(value.toSignedLongVector());
    else if (accessor == "toRational")
        actual =
            QStringLiteral("%1/%2").arg(value.toRational().numerator).arg(value.toRational().denominator);
    else if (accessor == "toSignedRational")
        actual = QStringLiteral("%1/%2")
                     .arg(value.toSignedRational().numerator)
                     .arg(value.toSignedRational().denominator);
    else if (accessor == "toByteArray")
        actual = QString::fromLatin1(value.toByteArray().toHex());
    else if (accessor == "toString")
        actual = value.toString();
    else
        QFAIL("unknown accessor");
    QCOMPARE(actual, expected);
}

void TestExifValue::characterCodeOfBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The length is given explicitly because the code contains zeros; without it the array would
    // end after the five letters.
    const QByteArray ascii("ASCII\0\0\0", 8);
    // A code with no text behind it does not count as one: eight bytes give NoCharacterCode, the
    // ninth in the next row makes it AsciiCode.
    QTest::newRow("ascii code alone") << ascii << int(ExifValue::NoCharacterCode) << "";
    QTest::newRow("ascii code and x") << ascii + "x" << int(ExifValue::AsciiCode) << "x";
    // Text behind the ASCII code is decoded as Latin-1, so the byte e9 is é and is not rejected
    // for being above 127.
    QTest::newRow("ascii latin-1") << ascii + "\xe9" << int(ExifValue::AsciiCode) << QStringLiteral("\u00e9");
    QTest::newRow("undefined code") << QByteArray(8, '\0') + "x" << int(ExifValue::UndefinedCode) << "x";
    QTest::newRow("unknown code") << QByteArray("ABCDEFGHx") << int(ExifValue::NoCharacterCode) << "";
    // All eight bytes have to match; the letters ASCII without the three zeros are not enough.
    QTest::newRow("ascii without zeros") << QByteArray("ASCIIxxxy") << int(ExifValue::NoCharacterCode) << "";
    QTest::newRow("short bytes") << QByteArray("x") << int(ExifValue::NoCharacterCode) << "";
}

void TestExifValue::characterCodeOfBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, text);
    const ExifValue value(bytes);
    // Compared as int because the table stores the code in an int column, which needs no meta-type
    // for the enum.
    QCOMPARE(int(value.characterCode()), code);
    QCOMPARE(value.toString(), text);
}

// "code" is what the constructor receives and "readCode" what the value reports afterwards. They
// differ in the last row, where 5 is handled like NoCharacterCode and gives plain Ascii text.
void TestExifValue::textWithCharacterCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("readCode");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("undefined") << int(ExifValue::UndefinedCode) << "x" << int(ExifValue::Undefined)
                               << int(ExifValue::UndefinedCode) << QByteArray(8, '\0');
    QTest::newRow("ascii") << int(ExifValue::AsciiCode) << QStringLiteral("caf\u00e9")
                           << int(ExifValue::Undefined) << int(ExifValue::AsciiCode)
                           << QByteArray("ASCII\0\0\0", 8);
    QTest::newRow("unicode") << int(ExifValue::UnicodeCode) << QStringLiteral("\u65e5\u672c x")
                             << int(ExifValue::Undefined) << int(ExifValue::UnicodeCode)
                             << QByteArray("UNICODE\0", 8);
    QTest::newRow("no code") << int(ExifValue::NoCharacterCode) << "plain" << int(ExifValue::Ascii)
                             << int(ExifValue::NoCharacterCode) << QByteArray();
    QTest::newRow("code 5") << 5 << "plain" << int(ExifValue::Ascii) << int(ExifValue::NoCharacterCode)
                            << QByteArray();
}

void TestExifValue::textWithCharacterCode()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, readCode);
    QFETCH(QByteArray, prefix);
    const ExifValue value(text, ExifValue::CharacterCode(code));
    QCOMPARE(int(value.type()), type);
    QCOMPARE(int(value.characterCode()), readCode);
    QCOMPARE(value.toString(), text);
    // With a character code the value is Undefined data: the eight-byte code, then the encoded
    // text, and count is the number of bytes. Without one it is Ascii, and count is the text
    // length plus the closing zero, 6 for "plain".
    if (type == ExifValue::Undefined) {
        QVERIFY(value.toByteArray().startsWith(prefix));
        QCOMPARE(value.count(), quint32(value.toByteArray().size()));
    } else {
        QCOMPARE(value.count(), quint32(text.size() + 1));
    }
    // Pins the full content for this code: eight zeros and "x", nine bytes with no closing zero.
    if (code == ExifValue::UndefinedCode)
        QCOMPARE(value.toByteArray(), QByteArray(8, '\0') + "x");
}

void TestExifValue::jisCodecBranch()
{
    const QByteArray jisPrefix("JIS\0\0\0\0\0", 8);
    // One value is made from raw bytes and the other from text, to cover decoding and encoding
    // separately.
    const ExifValue read(jisPrefix + "\x30\x21");
    // Holds with or without the codec, since the code is recognised by its prefix alone.
    QCOMPARE(read.characterCode(), ExifValue::JisCode);
    const ExifValue built(QStringLiteral("\u65e5"), ExifValue::JisCode);
    // Whether this codec exists depends on how Qt was built, so both outcomes are accepted.
    // Without it, reading gives an empty string and building from text gives a null value instead
    // of wrongly encoded bytes.
    if (!QTextCodec::codecForName("JIS X 0208")) {
        QCOMPARE(read.toString(), QString());
        QVERIFY(built.isNull());
    } else {
        QVERIFY(!built.isNull());
        QCOMPARE(built.characterCode(), ExifValue::JisCode);
        QCOMPARE(built.toString(), QStringLiteral("\u65e5"));
    }
}

void TestExifValue::dates_data()
{
    QTest::addColumn<ExifValue>("value");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime july(QDate(2019, 7, 21), QTime(14, 3, 9));
    // NoCharacterCode makes these values Ascii, the type that the last two rows deliberately do
    // not have.
    auto ascii = [](const char *text) {
        return ExifValue(QString::fromLatin1(text), ExifValue::NoCharacterCode);
    };
    QTest::newRow("exif form") << ascii("2019:07:21 14:03:09") << july;
    QTest::newRow("iso") << ascii("2019-07-21T14:03:09") << july;
    QTest::newRow("iso with ms") << ascii("2019-07-21T14:03:09.250") << july.addMSecs(250);
    // The text is generated from the same date, so the row follows whatever form Qt::TextDate
    // produces.
    QTest::newRow("text date") << ascii(qPrintable(july.toString(Qt::TextDate))) << july;
    QTest::newRow("no date") << ascii("21.07.2019 14:03") << QDateTime();
    QTest::newRow("empty") << ascii("") << QDateTime();
    // The layout matches but month 13 does not exist, so the result is invalid and not carried
    // over into the next year.
    QTest::newRow("exif form bad month") << ascii("2019:13:21 14:03:09") << QDateTime();
    QTest::newRow("long value") << ExifValue(quint32(1563710589)) << QDateTime();
    // The same characters as in the first row, but as Undefined bytes: the type decides, not the
    // content.
    QTest::newRow("date as undefined") << ExifValue(QByteArray("2019:07:21 14:03:09")) << QDateTime();
}

void TestExifValue::dates()
{
    QFETCH(ExifValue, value);
    QFETCH(QDateTime, expected);
    const QDateTime actual = value.toDateTime();
    // Validity is compared first, so a row expecting no date is settled here; the values are
    // compared just for valid dates.
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(actual, expected);
}

void TestExifValue::dateTimeConstructor()
{
    const ExifValue value(QDateTime(QDate(2019, 7, 21), QTime(14, 3, 9)));
    QCOMPARE(value.type(), quint16(ExifValue::Ascii));
    QCOMPARE(value.toString(), QStringLiteral("2019:07:21 14:03:09"));
    // 19 characters and the closing zero.
    QCOMPARE(value.count(), 20u);
}

void TestExifValue::nullValueIsShared()
{
    const ExifValue a;
    QVERIFY(a.isNull());
    // type() and count() can be called on a null value and give Byte and 0, so isNull() is needed
    // to tell it from an empty byte list.
    QCOMPARE(a.type(), quint16(ExifValue::Byte));
    QCOMPARE(a.count(), 0u);
    // A value built from an empty list is not null. The rows with count 0 in entryValue rely on
    // this: they expect "5 #0 []" and not "null".
    QVERIFY(!ExifValue(QList<quint8>()).isNull());
    QVERIFY(!ExifValue(QList<quint32>()).isNull());
    // Starts with a real value so that the assignment has something to replace; afterwards nothing
    // of the 3 may remain.
    ExifValue b(quint16(3));
    b = a;
    QVERIFY(b.isNull());
}

VELMORA_TEST_MAIN(TestExifValue)
#include "tst_exifvalue.moc"
