// One photo as a photo source lists it: a file of a local folder, an item of an online album, a
// picked photo. Its project-file form is the auto-fill photo list ("AutoFillImages").
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>

class XmlElement;
class QDomElement;

struct LinkInformation
{
    // The photo in full resolution.
    QUrl url;
    // A small preview of the photo.
    QUrl thumbnailUrl;
    // Identifiers of the photo at its source.
    QString sourceId;
    QString secondaryId;
    QDateTime creationDate;
    QDateTime modificationDate;
    // Pixel size; invalid until measured.
    QSize size;
    // Byte size of a local file; 0 for online photos.
    qint64 fileSize = 0;
    // Display name.
    QString name;
    // Key of the album the photo was listed from.
    QString albumKey;

    // The same photo: equal URLs and ids; dates, size, name and album do not count.
    bool operator==(const LinkInformation &other) const;
    bool operator!=(const LinkInformation &other) const { return !(*this == other); }

    // The photo's identity as 32 lower-case hexadecimal digits: the digest of the URL text, else
    // of the secondary id, else of the source id, else of "DEADBEEF".
    QString key() const;

    // The order of an album's photos by sort mode: 1 creation date ascending, 10 descending,
    // 2 name ascending, 20 descending (names lower-cased, then compared naturally). Other modes
    // answer false.
    static bool isLessThan(int sortMode, const LinkInformation &a, const LinkInformation &b);

    // The auto-fill photo list as an "AutoFillImages" child of the project element; nothing is
    // written for an empty list or a project of a theme pack.
    static void writeAutoFillImages(const XmlElement &projectElement, const QList<LinkInformation> &links,
                                    bool belongsToThemePack);
    // The photos of an "AutoFillImages" element: URL and preview only.
    static QList<LinkInformation> readAutoFillImages(const QDomElement &autoFillImages);
};

// The string hash of the URL text followed by the preview URL text.
size_t qHash(const LinkInformation &link, size_t seed = 0);

Q_DECLARE_METATYPE(LinkInformation)
