// Link pixmap keys.
#include "util/LinkPixmapKey.h"

#include "util/Link.h"

#include <QHash>
#include <QSharedData>

class LinkPixmapKeyData : public QSharedData
{
public:
    QUrl mUrl;
    QSize mImageSize;
    QSize mPixmapSize;
    quint32 mKeyHash = 0;
};

// A default key does not go through `updateHash`, so its hash stays at the initial 0.
LinkPixmapKey::LinkPixmapKey() : d(new LinkPixmapKeyData) {}

LinkPixmapKey::LinkPixmapKey(const Link &link, const QSize &pixmapSize) : d(new LinkPixmapKeyData)
{
    d->mUrl = link.url;
    d->mImageSize = link.size;
    d->mPixmapSize = pixmapSize;
    updateHash();
}

LinkPixmapKey::LinkPixmapKey(const LinkPixmapKey &other) = default;

LinkPixmapKey &LinkPixmapKey::operator=(const LinkPixmapKey &other) = default;

LinkPixmapKey::~LinkPixmapKey() = default;

QUrl LinkPixmapKey::url() const
{
    return d->mUrl;
}

QSize LinkPixmapKey::imageSize() const
{
    return d->mImageSize;
}

QSize LinkPixmapKey::pixmapSize() const
{
    return d->mPixmapSize;
}

quint32 LinkPixmapKey::keyHash() const
{
    return d->mKeyHash;
}

bool LinkPixmapKey::operator==(const LinkPixmapKey &other) const
{
    return d->mKeyHash == other.d->mKeyHash && d->mPixmapSize == other.d->mPixmapSize &&
           d->mUrl == other.d->mUrl;
}

// Hashes the URL text, followed by "|width|height" when both sides are above zero: a pixmap of 800
// x 600 adds "|800|600". A size with a side of zero or less adds nothing, so for such keys it is
// `operator==` that tells the sizes apart.
void LinkPixmapKey::updateHash()
{
    QString text = d->mUrl.toString();
    if (!d->mPixmapSize.isEmpty())
        text +=
            u'|' + QString::number(d->mPixmapSize.width()) + u'|' + QString::number(d->mPixmapSize.height());
    // The seed is fixed at 0 because the load runner compares this number between keys built at
    // different times.
    d->mKeyHash = quint32(qHash(text, size_t(0)));
}

size_t qHash(const LinkPixmapKey &key, size_t seed)
{
    return seed ^ size_t(key.keyHash());
}
