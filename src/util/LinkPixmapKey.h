// Key of a pixmap made from a linked photo: its URL and the pixmap size. The size of the
// bytes it was made from is carried along but takes no part in the key.
#pragma once

#include <QSharedDataPointer>
#include <QSize>
#include <QUrl>

struct Link;
class LinkPixmapKeyData;

class LinkPixmapKey
{
public:
    LinkPixmapKey();
    LinkPixmapKey(const Link &link, const QSize &pixmapSize);
    LinkPixmapKey(const LinkPixmapKey &other);
    LinkPixmapKey &operator=(const LinkPixmapKey &other);
    ~LinkPixmapKey();

    QUrl url() const;
    QSize imageSize() const;
    QSize pixmapSize() const;
    quint32 keyHash() const;

    // Equal hashes, and also the same URL and pixmap size: a 32-bit hash alone collides.
    bool operator==(const LinkPixmapKey &other) const;
    bool operator!=(const LinkPixmapKey &other) const { return !(*this == other); }

private:
    void updateHash();

    QSharedDataPointer<LinkPixmapKeyData> d;
};

size_t qHash(const LinkPixmapKey &key, size_t seed = 0);
