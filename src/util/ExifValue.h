// One typed value of an EXIF directory entry: numbers, text, fractions or raw bytes.
// Values are implicitly shared and never change after construction.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QString>
#include <QtGlobal>

struct ExifFraction
{
    quint32 numerator = 0;
    quint32 denominator = 0;
};

struct ExifSignedFraction
{
    qint32 numerator = 0;
    qint32 denominator = 0;
};

class QExifValuePrivate;

class ExifValue
{
public:
    // The TIFF type numbers of the supported entry types.
    enum Type : quint16
    {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SignedLong = 9,
        SignedRational = 10
    };

    // The 8-byte encoding prefix of text kept in an Undefined value.
    enum CharacterCode
    {
        NoCharacterCode = 0,
        AsciiCode = 1,
        JisCode = 2,
        UnicodeCode = 3,
        UndefinedCode = 4
    };

    ExifValue();
    explicit ExifValue(quint8 value);
    explicit ExifValue(const QList<quint8> &values);
    explicit ExifValue(quint16 value);
    explicit ExifValue(const QList<quint16> &values);
    explicit ExifValue(quint32 value);
    explicit ExifValue(const QList<quint32> &values);
    explicit ExifValue(qint32 value);
    explicit ExifValue(const QList<qint32> &values);
    explicit ExifValue(const ExifFraction &value);
    explicit ExifValue(const QList<ExifFraction> &values);
    explicit ExifValue(const ExifSignedFraction &value);
    explicit ExifValue(const QList<ExifSignedFraction> &values);
    explicit ExifValue(const QByteArray &bytes);
    explicit ExifValue(const QDateTime &dateTime);
    ExifValue(const QString &text, CharacterCode code);
    ExifValue(const ExifValue &other);
    ExifValue &operator=(const ExifValue &other);
    ~ExifValue();

    quint16 type() const;
    quint32 count() const;
    bool isNull() const;

    quint8 toByte() const;
    QList<quint8> toByteVector() const;
    quint16 toShort() const;
    QList<quint16> toShortVector() const;
    quint32 toLong() const;
    QList<quint32> toLongVector() const;
    qint32 toSignedLong() const;
    QList<qint32> toSignedLongVector() const;
    ExifFraction toRational() const;
    QList<ExifFraction> toRationalVector() const;
    ExifSignedFraction toSignedRational() const;
    QList<ExifSignedFraction> toSignedRationalVector() const;
    QByteArray toByteArray() const;
    QString toString() const;
    QDateTime toDateTime() const;
    CharacterCode characterCode() const;

private:
    explicit ExifValue(QExifValuePrivate *d);

    QExplicitlySharedDataPointer<QExifValuePrivate> d;
};
