// Identity, order and project-file form of photo links.
#include "util/LinkInformation.h"

#include "core/Storable.h"
#include "core/XmlNames.h"
#include "util/Utilities.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>

namespace {

// Gives photo links an identity, a sort order and a stored form. Comparison and hashing work on
// the link's fields, key condenses one of them to an MD5 text, and the write and read functions
// carry a list of links through the project XML. Only the two URLs take that way; ids, name and
// date are not stored.
[[maybe_unused]] const int kLinkInformationMetaTypeId = qRegisterMetaType<LinkInformation>("LinkInformation");

} // namespace

bool LinkInformation::operator==(const LinkInformation &other) const
{
    return url == other.url && thumbnailUrl == other.thumbnailUrl && sourceId == other.sourceId &&
           secondaryId == other.secondaryId;
}

QString LinkInformation::key() const
{
    // Stands for a link with neither URL nor id, so such links share one key. With an empty url,
    // secondaryId "42" and sourceId "7", the key is the MD5 of "42".
    static const QString unknown = QStringLiteral("DEADBEEF");
    QString text = unknown;
    if (!url.isEmpty())
        text = url.toString();
    if (text == unknown && !secondaryId.isEmpty())
        text = secondaryId;
    if (text == unknown && !sourceId.isEmpty())
        text = sourceId;
    return md5Hex(text.toUtf8());
}

bool LinkInformation::isLessThan(int sortMode, const LinkInformation &a, const LinkInformation &b)
{
    switch (sortMode) {
    case 1:
        return a.creationDate < b.creationDate;
    case 10:
        // Swapped operands, not a negated result: equal dates must compare false both ways, as
        // sorting needs a strict order.
        return b.creationDate < a.creationDate;
    case 2:
        return naturalCompare(a.name.toLower(), b.name.toLower()) < 0;
    case 20:
        return naturalCompare(a.name.toLower(), b.name.toLower()) > 0;
    default:
        // No link is less than another, so a stable sort keeps the order as it is.
        return false;
    }
}

void LinkInformation::writeAutoFillImages(const XmlElement &projectElement,
                                          const QList<LinkInformation> &links, bool belongsToThemePack)
{
    if (links.isEmpty() || belongsToThemePack)
        return;
    const XmlElement list = projectElement.appendChildElement(projectKeyAutoFillImages);
    for (const LinkInformation &link : links) {
        const XmlElement element = list.appendChildElement(projectKeyLinkInformation);
        element.setAttribute(projectKeyHighRes, link.url.toString());
        element.setAttribute(projectKeyThumb, link.thumbnailUrl.toString());
    }
}

QList<LinkInformation> LinkInformation::readAutoFillImages(const QDomElement &autoFillImages)
{
    QList<LinkInformation> links;
    const QList<QDomElement> children = Storable::childElements(autoFillImages);
    for (const QDomElement &element : children) {
        LinkInformation link;
        link.url = QUrl::fromUserInput(element.attribute(projectKeyHighRes), QString());
        link.thumbnailUrl = QUrl::fromUserInput(element.attribute(projectKeyThumb), QString());
        links.append(link);
    }
    return links;
}

size_t qHash(const LinkInformation &link, size_t seed)
{
    // Equal links have equal URLs and so equal hashes; links that differ in the ids alone collide
    // and are told apart by operator==.
    return qHash(link.url.toString() + link.thumbnailUrl.toString(), seed);
}
