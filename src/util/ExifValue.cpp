// Typed EXIF values: one shared private record per value, one record class per entry type.
#include "util/ExifValue.h"

#include <QSharedData>
#include <QTextCodec>

#include <cstring>

// Holds one EXIF value behind a shared record that carries a type number and an element count. The
// constructors choose the record class, which sets both, and the conversions check the type before
// they cast to that class and read the payload. A conversion that does not suit the stored type
// gives 0, an empty result or an invalid date instead of failing. Text can be kept in two ways: as
// a plain Ascii record or as Undefined bytes that begin with an eight-byte character code.
class QExifValuePrivate : public QSharedData
{
public:
    QExifValuePrivate(quint16 type, quint32 count) : type(type), count(count) {}
    // Virtual because records are deleted through pointers to this base, and the derived classes
    // own lists, strings and bytes.
    virtual ~QExifValuePrivate() = default;

    quint16 type;
    quint32 count;
};

namespace {

// The count is taken from the list on construction; conversions rely on the two agreeing when they
// test for a count of 1 and then read element 0.
template <typename T, quint16 TypeNumber> class ListValuePrivate : public QExifValuePrivate
{
public:
    explicit ListValuePrivate(const QList<T> &value)
        : QExifValuePrivate(TypeNumber, quint32(value.size())), value(value)
    {
    }

    QList<T> value;
};

} // namespace

class QExifByteValuePrivate : public ListValuePrivate<quint8, ExifValue::Byte>
{
public:
    using ListValuePrivate::ListValuePrivate;
};

class QExifShortValuePrivate : public ListValuePrivate<quint16, ExifValue::Short>
{
public:
    using ListValuePrivate::ListValuePrivate;
};

class QExifLongValuePrivate : public ListValuePrivate<quint32, ExifValue::Long>
{
public:
    using ListValuePrivate::ListValuePrivate;
};

class QExifSignedLongValuePrivate : public ListValuePrivate<qint32, ExifValue::SignedLong>
{
public:
    using ListValuePrivate::ListValuePrivate;
};

class QExifRationalValuePrivate : public ListValuePrivate<ExifFraction, ExifValue::Rational>
{
public:
    using ListValuePrivate::ListValuePrivate;
};

class QExifSignedRationalValuePrivate : public ListValuePrivate<ExifSignedFraction, ExifValue::SignedRational>
{
public:
    using ListValuePrivate::ListValuePrivate;
};

class QExifAsciiValuePrivate : public QExifValuePrivate
{
public:
    // The stored form ends with a zero byte, which the count includes.
    explicit QExifAsciiValuePrivate(const QString &text)
        : QExifValuePrivate(ExifValue::Ascii, quint32(text.size()) + 1), text(text)
    {
    }

    QString text;
};

// The count covers the whole payload, so a text of 5 single-byte characters behind its eight-byte
// code counts 13.
class QExifUndefinedValuePrivate : public QExifValuePrivate
{
public:
    explicit QExifUndefinedValuePrivate(const QByteArray &bytes)
        : QExifValuePrivate(ExifValue::Undefined, quint32(bytes.size())), bytes(bytes)
    {
    }

    QByteArray bytes;
};

namespace {

constexpr int kCodeLength = 8;
const char kAsciiPrefix[kCodeLength] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
const char kJisPrefix[kCodeLength] = {'J', 'I', 'S', 0, 0, 0, 0, 0};
const char kUnicodePrefix[kCodeLength] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
const char kUndefinedPrefix[kCodeLength] = {0, 0, 0, 0, 0, 0, 0, 0};

const char *const kJisCodecName = "JIS X 0208";
const char *const kUnicodeCodecName = "UTF-16";
const char *const kExifDateFormat = "yyyy:MM:dd HH:mm:ss";

// The one record shared by every null value. It is never freed: values held in static
// objects may outlive any ordinary static.
QExifValuePrivate *nullRecord()
{
    static QExifValuePrivate *const record = [] {
        // An empty Byte record, so type() of a null value is Byte, count() is 0, and the
        // conversions yield 0 or empty.
        QExifValuePrivate *r = new QExifByteValuePrivate(QList<quint8>());
        // This extra reference has no owner to drop it, so the count never falls to 0 and the
        // record is not deleted with the last null value.
        r->ref.ref();
        return r;
    }();
    return record;
}

// The length is passed explicitly because the codes contain zero bytes: read as a C string, the
// ASCII code would end after 5 of its 8 bytes.
QByteArray prefixed(const char *prefix, const QByteArray &text)
{
    return QByteArray(prefix, kCodeLength) + text;
}

// Each type number belongs to one record class, which is what makes the unchecked cast valid; a
// second class with the same number would break the conversions.
template <typename Record> const Record *as(const QExifValuePrivate *d, quint16 type)
{
    return d->type == type ? static_cast<const Record *>(d) : nullptr;
}

} // namespace

ExifValue::ExifValue() : d(nullRecord()) {}

ExifValue::ExifValue(QExifValuePrivate *record) : d(record) {}

ExifValue::ExifValue(quint8 value) : d(new QExifByteValuePrivate(QList<quint8>{value})) {}

ExifValue::ExifValue(const QList<quint8> &values) : d(new QExifByteValuePrivate(values)) {}

ExifValue::ExifValue(quint16 value) : d(new QExifShortValuePrivate(QList<quint16>{value})) {}

ExifValue::ExifValue(const QList<quint16> &values) : d(new QExifShortValuePrivate(values)) {}

ExifValue::ExifValue(quint32 value) : d(new QExifLongValuePrivate(QList<quint32>{value})) {}

ExifValue::ExifValue(const QList<quint32> &values) : d(new QExifLongValuePrivate(values)) {}

ExifValue::ExifValue(qint32 value) : d(new QExifSignedLongValuePrivate(QList<qint32>{value})) {}

ExifValue::ExifValue(const QList<qint32> &values) : d(new QExifSignedLongValuePrivate(values)) {}

ExifValue::ExifValue(const ExifFraction &value) : d(new QExifRationalValuePrivate(QList<ExifFraction>{value}))
{
}

ExifValue::ExifValue(const QList<ExifFraction> &values) : d(new QExifRationalValuePrivate(values)) {}

ExifValue::ExifValue(const ExifSignedFraction &value)
    : d(new QExifSignedRationalValuePrivate(QList<ExifSignedFraction>{value}))
{
}

ExifValue::ExifValue(const QList<ExifSignedFraction> &values) : d(new QExifSignedRationalValuePrivate(values))
{
}

ExifValue::ExifValue(const QByteArray &bytes) : d(new QExifUndefinedValuePrivate(bytes)) {}

// With a four-digit year the text has 19 characters, so the count is 20 with the zero byte. An
// invalid date gives an empty text and a count of 1.
ExifValue::ExifValue(const QDateTime &dateTime)
    : d(new QExifAsciiValuePrivate(dateTime.toString(QString::fromLatin1(kExifDateFormat))))
{
}

ExifValue::ExifValue(const QString &text, CharacterCode code)
{
    switch (code) {
    case AsciiCode:
        d = new QExifUndefinedValuePrivate(prefixed(kAsciiPrefix, text.toLatin1()));
        break;
    case JisCode:
    case UnicodeCode: {
        QTextCodec *codec = QTextCodec::codecForName(code == JisCode ? kJisCodecName : kUnicodeCodecName);
        // Without the codec the value becomes null rather than a code with no text behind it, so
        // isNull() shows the failure.
        if (codec)
            d = new QExifUndefinedValuePrivate(
                prefixed(code == JisCode ? kJisPrefix : kUnicodePrefix, codec->fromUnicode(text)));
        else
            d = nullRecord();
        break;
    }
    case UndefinedCode:
        d = new QExifUndefinedValuePrivate(prefixed(kUndefinedPrefix, text.toLocal8Bit()));
        break;
    // A plain Ascii record without prefix, the kind readEntryValue() makes for Ascii entries.
    default:
        d = new QExifAsciiValuePrivate(text);
        break;
    }
}

ExifValue::ExifValue(const ExifValue &other) = default;

ExifValue &ExifValue::operator=(const ExifValue &other) = default;

ExifValue::~ExifValue() = default;

quint16 ExifValue::type() const
{
    return d->type;
}

quint32 ExifValue::count() const
{
    return d->count;
}

bool ExifValue::isNull() const
{
    // Compares identity, not content: a value made from an empty byte list also has type Byte and
    // count 0 but is not null.
    return d.data() == nullRecord();
}

quint8 ExifValue::toByte() const
{
    const auto *r = as<QExifByteValuePrivate>(d.data(), Byte);
    return r && r->count == 1 ? r->value.at(0) : 0;
}

QList<quint8> ExifValue::toByteVector() const
{
    const auto *r = as<QExifByteValuePrivate>(d.data(), Byte);
    return r ? r->value : QList<quint8>();
}

quint16 ExifValue::toShort() const
{
    // Guards the at(0) calls, since an empty list would be read out of range; a list of several
    // elements gives 0 and not its first one. A single Byte is widened, so 200 stays 200.
    if (d->count != 1)
        return 0;
    if (const auto *r = as<QExifByteValuePrivate>(d.data(), Byte))
        return r->value.at(0);
    if (const auto *r = as<QExifShortValuePrivate>(d.data(), Short))
        return r->value.at(0);
    return 0;
}

QList<quint16> ExifValue::toShortVector() const
{
    const auto *r = as<QExifShortValuePrivate>(d.data(), Short);
    return r ? r->value : QList<quint16>();
}

quint32 ExifValue::toLong() const
{
    if (d->count != 1)
        return 0;
    switch (d->type) {
    case Byte:
    case Short:
        return toShort();
    case Long:
        return static_cast<const QExifLongValuePrivate *>(d.data())->value.at(0);
    case SignedLong:
        // Keeps the bit pattern: -1 becomes 4294967295, and toSignedLong() turns it back into -1.
        return quint32(static_cast<const QExifSignedLongValuePrivate *>(d.data())->value.at(0));
    default:
        return 0;
    }
}

QList<quint32> ExifValue::toLongVector() const
{
    const auto *r = as<QExifLongValuePrivate>(d.data(), Long);
    return r ? r->value : QList<quint32>();
}

qint32 ExifValue::toSignedLong() const
{
    // Accepts the types that toLong() does. A Long above 2147483647 comes out negative: 3000000000
    // becomes -1294967296.
    return qint32(toLong());
}

QList<qint32> ExifValue::toSignedLongVector() const
{
    const auto *r = as<QExifSignedLongValuePrivate>(d.data(), SignedLong);
    return r ? r->value : QList<qint32>();
}

ExifFraction ExifValue::toRational() const
{
    const auto *r = as<QExifRationalValuePrivate>(d.data(), Rational);
    return r && r->count == 1 ? r->value.at(0) : ExifFraction();
}

QList<ExifFraction> ExifValue::toRationalVector() const
{
    const auto *r = as<QExifRationalValuePrivate>(d.data(), Rational);
    return r ? r->value : QList<ExifFraction>();
}

ExifSignedFraction ExifValue::toSignedRational() const
{
    const auto *r = as<QExifSignedRationalValuePrivate>(d.data(), SignedRational);
    return r && r->count == 1 ? r->value.at(0) : ExifSignedFraction();
}

QList<ExifSignedFraction> ExifValue::toSignedRationalVector() const
{
    const auto *r = as<QExifSignedRationalValuePrivate>(d.data(), SignedRational);
    return r ? r->value : QList<ExifSignedFraction>();
}

QByteArray ExifValue::toByteArray() const
{
    if (const auto *r = as<QExifAsciiValuePrivate>(d.data(), Ascii))
        return r->text.toLatin1();
    // The raw payload, any character code still in front; toString() is the one that strips it.
    if (const auto *r = as<QExifUndefinedValuePrivate>(d.data(), Undefined))
        return r->bytes;
    return QByteArray();
}

QString ExifValue::toString() const
{
    if (const auto *r = as<QExifAsciiValuePrivate>(d.data(), Ascii))
        return r->text;
    const auto *r = as<QExifUndefinedValuePrivate>(d.data(), Undefined);
    if (!r)
        return QString();

    // Payloads of 8 bytes or fewer leave nothing here, and characterCode() reports no code for
    // them, so the result is empty.
    const QByteArray text = r->bytes.mid(kCodeLength);
    switch (characterCode()) {
    case AsciiCode:
        return QString::fromLatin1(text);
    case JisCode: {
        QTextCodec *codec = QTextCodec::codecForName(kJisCodecName);
        return codec ? codec->toUnicode(text) : QString();
    }
    case UnicodeCode: {
        QTextCodec *codec = QTextCodec::codecForName(kUnicodeCodecName);
        // A missing UTF-16 codec falls back to the local 8-bit encoding, while a missing JIS codec
        // gives an empty text.
        return codec ? codec->toUnicode(text) : QString::fromLocal8Bit(text);
    }
    case UndefinedCode:
        return QString::fromLocal8Bit(text);
    case NoCharacterCode:
        break;
    }
    return QString();
}

QDateTime ExifValue::toDateTime() const
{
    const auto *r = as<QExifAsciiValuePrivate>(d.data(), Ascii);
    if (!r)
        return QDateTime();
    // The first format that yields a valid date wins. The EXIF form comes last and its result is
    // returned as it is, so an unparsable text gives an invalid date.
    for (Qt::DateFormat format : {Qt::TextDate, Qt::ISODate, Qt::ISODateWithMs}) {
        const QDateTime dateTime = QDateTime::fromString(r->text, format);
        if (dateTime.isValid())
            return dateTime;
    }
    return QDateTime::fromString(r->text, QString::fromLatin1(kExifDateFormat));
}

ExifValue::CharacterCode ExifValue::characterCode() const
{
    const auto *r = as<QExifUndefinedValuePrivate>(d.data(), Undefined);
    // A code with no text after it counts as none, and the test also keeps the comparisons below
    // inside the payload.
    if (!r || r->bytes.size() <= kCodeLength)
        return NoCharacterCode;
    const char *start = r->bytes.constData();
    if (memcmp(start, kAsciiPrefix, kCodeLength) == 0)
        return AsciiCode;
    if (memcmp(start, kJisPrefix, kCodeLength) == 0)
        return JisCode;
    if (memcmp(start, kUnicodePrefix, kCodeLength) == 0)
        return UnicodeCode;
    if (memcmp(start, kUndefinedPrefix, kCodeLength) == 0)
        return UndefinedCode;
    return NoCharacterCode;
}
