// Key of one rendition of a registered image: image id, effects, pixel size, crop and
// opacity. Keys are implicitly shared values compared by the 64-bit hash of their text.
#pragma once

#include <QRect>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>

class CacheKeyData;
class ImageEffectContainer;

class CacheKey
{
public:
    // A key not yet known: no text, hash 0.
    CacheKey();
    explicit CacheKey(const QString &hash, const QSize &size = QSize(), const QRect &crop = QRect(),
                      double opacity = 1.0);
    CacheKey(const QString &hash, const ImageEffectContainer &effects, const QSize &size = QSize(),
             const QRect &crop = QRect(), double opacity = 1.0);
    CacheKey(const CacheKey &other);
    CacheKey &operator=(const CacheKey &other);
    ~CacheKey();

    QString hash() const;
    const ImageEffectContainer &effects() const;
    QString effectsHash() const;
    QSize size() const;
    QRect crop() const;
    quint64 keyHash() const;
    double opacity() const;

    // "id|width|height|x|y|w|h|effects|opacity"; absent parts are left out, the opacity never.
    QString toString() const;
    CacheKey withoutEffects() const;
    CacheKey withoutEffectsAndOpacity() const;

    bool operator==(const CacheKey &other) const;
    bool operator!=(const CacheKey &other) const { return !(*this == other); }

    // Computes the key hash from the key text; the constructors call it after setting the fields.
    void updateHash();

private:
    QSharedDataPointer<CacheKeyData> d;
};

size_t qHash(const CacheKey &key, size_t seed = 0);
