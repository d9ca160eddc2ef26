// Load checks of resource definitions.
#include "util/DefinitionChecker.h"

#include "util/ResourceDefinition.h"

#include <QDebug>
#include <QFileInfo>

DefinitionChecker::DefinitionChecker(ResourceFactory::Type type)
    : mPrefix(QStringLiteral("DefinitionChecker(%1):").arg(int(type)))
{
}

void DefinitionChecker::check(const ResourceDefinition *definition)
{
    if (!definition)
        return;
    // Each repeat is reported once, at the repeat itself (a count of names compared with the
    // set's size would report every later definition as well).
    if (mSeen.contains(definition->fileName))
        qDebug().noquote() << mPrefix << "unique id() violation ->" << definition->fileName;
    else
        mSeen.insert(definition->fileName);

    // A file, not merely a path: an empty file name would name the folder itself.
    const QString path = definition->filePath();
    if (!QFileInfo(path).isFile())
        qDebug().noquote() << mPrefix << "file not exists:" << path;

    if (definition->groupName != QLatin1String("stool")) {
        const QString thumbnail = definition->thumbnailPath();
        if (!QFileInfo(thumbnail).isFile())
            qDebug().noquote() << mPrefix << "file not exists:" << thumbnail;
    }
}
