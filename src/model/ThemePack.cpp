// Theme-pack document.
#include "model/ThemePack.h"

#include "core/DbFile.h"

ThemePack::ThemePack() : Document(DbFile::ThemePackDocument)
{
    createFileObjects();
}

ThemePack::~ThemePack()
{
    releaseFileObjects();
}

void ThemePack::initFromNode(const QDomElement &, SaveMode) {}

void ThemePack::saveToNode(XmlElement &, SaveMode) {}

QList<ImageItem *> ThemePack::imageItemsWithIds(const QStringList &) const
{
    return {};
}

QString ThemePack::documentTitle() const
{
    return QString();
}
