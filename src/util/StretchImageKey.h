// The key of a rendered stretch image: which definition, the size of the target rectangle in
// millimetres and the device pixels per millimetre. Its text writes the reals with six
// significant digits, so scales that differ further down share one entry; the rectangle's
// position takes no part.
#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

class StretchImageKey
{
public:
    StretchImageKey() = default;
    StretchImageKey(const QString &definition, const QRectF &rectangle, double scale);

    QString definition() const { return mDefinition; }
    QRectF rectangle() const { return mRectangle; }
    double scale() const { return mScale; }
    QString text() const { return mText; }
    size_t hash() const { return mHash; }

    // Equal texts; the hash only sorts keys into buckets.
    bool operator==(const StretchImageKey &other) const
    {
        return mHash == other.mHash && mText == other.mText;
    }
    bool operator!=(const StretchImageKey &other) const { return !(*this == other); }

private:
    QString mDefinition;
    QRectF mRectangle;
    double mScale = 0;
    QString mText;
    size_t mHash = 0;
};

inline size_t qHash(const StretchImageKey &key, size_t seed = 0)
{
    return key.hash() ^ seed;
}
