// Image cache keys.
#include "util/CacheKey.h"

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QDebug>
#include <QHash>
#include <QSharedData>

// Payload that copies of a key share. The hash field stays 0 until updateHash fills it from the
// text of the other fields, so a field changed later would leave it stale.
class CacheKeyData : public QSharedData
{
public:
    CacheKeyData() = default;
    CacheKeyData(const QString &hash, const QSize &size, const QRect &crop, double opacity)
        : mHash(hash), mSize(size), mCrop(crop), mOpacity(opacity)
    {
    }
    // The effects hash is read from the member copy, not the argument, so mEffects has to stay
    // declared before mEffectsHash.
    CacheKeyData(const QString &hash, const ImageEffectContainer &effects, const QSize &size,
                 const QRect &crop, double opacity)
        : mHash(hash), mEffects(effects), mEffectsHash(mEffects.effectsHash()), mSize(size), mCrop(crop),
          mOpacity(opacity)
    {
    }
    // Keys never write their data after construction, so a copy is not expected.
    CacheKeyData(const CacheKeyData &other)
        : QSharedData(other), mHash(other.mHash), mEffects(other.mEffects), mEffectsHash(other.mEffectsHash),
          mSize(other.mSize), mCrop(other.mCrop), mKeyHash(other.mKeyHash), mOpacity(other.mOpacity)
    {
        // Reached when a non-const access through the pointer detaches a shared key, so this log
        // line reveals a write to data still in use elsewhere.
        qDebug() << "CacheKeyDataCopy";
    }

    QString mHash;
    ImageEffectContainer mEffects;
    QString mEffectsHash;
    QSize mSize;
    QRect mCrop;
    quint64 mKeyHash = 0;
    double mOpacity = 1.0;
};

CacheKey::CacheKey() : d(new CacheKeyData) {}

CacheKey::CacheKey(const QString &hash, const QSize &size, const QRect &crop, double opacity)
    : d(new CacheKeyData(hash, size, crop, opacity))
{
    updateHash();
}

CacheKey::CacheKey(const QString &hash, const ImageEffectContainer &effects, const QSize &size,
                   const QRect &crop, double opacity)
    : d(new CacheKeyData(hash, effects, size, crop, opacity))
{
    updateHash();
}

CacheKey::CacheKey(const CacheKey &other) = default;

CacheKey &CacheKey::operator=(const CacheKey &other) = default;

CacheKey::~CacheKey() = default;

QString CacheKey::hash() const
{
    return d->mHash;
}

const ImageEffectContainer &CacheKey::effects() const
{
    return d->mEffects;
}

QString CacheKey::effectsHash() const
{
    return d->mEffectsHash;
}

QSize CacheKey::size() const
{
    return d->mSize;
}

QRect CacheKey::crop() const
{
    return d->mCrop;
}

quint64 CacheKey::keyHash() const
{
    return d->mKeyHash;
}

double CacheKey::opacity() const
{
    return d->mOpacity;
}

// An image "a1" at 200 x 100 without crop or effects at opacity 0.5 gives "a1|200|100|0.5". A size
// or crop with a side of zero or less counts as absent. Opacity keeps six significant digits, so
// values that differ only beyond them share one text.
QString CacheKey::toString() const
{
    const QChar sep(u'|');
    QString text = d->mHash;
    if (!d->mSize.isEmpty())
        text += sep + QString::number(d->mSize.width()) + sep + QString::number(d->mSize.height());
    if (!d->mCrop.isEmpty())
        text += sep + QString::number(d->mCrop.x()) + sep + QString::number(d->mCrop.y()) + sep +
                QString::number(d->mCrop.width()) + sep + QString::number(d->mCrop.height());
    if (!d->mEffectsHash.isEmpty())
        text += sep + d->mEffectsHash;
    text += sep + QString::number(d->mOpacity, 'g', 6);
    return text;
}

CacheKey CacheKey::withoutEffects() const
{
    return CacheKey(d->mHash, d->mSize, d->mCrop, d->mOpacity);
}

CacheKey CacheKey::withoutEffectsAndOpacity() const
{
    return CacheKey(d->mHash, d->mSize, d->mCrop, 1.0);
}

bool CacheKey::operator==(const CacheKey &other) const
{
    // Only the stored hashes are compared, so two default keys are equal and different texts with
    // the same hash would be too.
    return d->mKeyHash == other.d->mKeyHash;
}

void CacheKey::updateHash()
{
    // The seed is fixed at 0 because equality rests on this value: equal texts must give equal
    // hashes. In the constructors the data has one owner, so this write makes no copy.
    d->mKeyHash = quint64(qHash(toString(), size_t(0)));
}

size_t qHash(const CacheKey &key, size_t seed)
{
    return seed ^ size_t(key.keyHash());
}
