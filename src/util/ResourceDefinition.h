// One design resource of the registry: its type, its group and its file name, which is the
// resource's id. Stretch images add their slice geometry (StretchImageDefinition).
#pragma once

#include "util/ResourceFactory.h"

#include <QImage>
#include <QString>

class ResourceDefinition
{
public:
    // `folder` is the folder the file lies in; empty means the type's folder.
    ResourceDefinition(ResourceFactory::Type type, const QString &groupName, const QString &fileName,
                       const QString &folder = QString());
    virtual ~ResourceDefinition();
    ResourceDefinition(const ResourceDefinition &) = delete;
    ResourceDefinition &operator=(const ResourceDefinition &) = delete;

    ResourceFactory::Type type;
    QString groupName;
    QString fileName;

    QString folder() const { return mFolder; }
    QString filePath() const;
    // The folder, the file's base name and "_thumb.jpg", else the same with "_thumb.png".
    QString thumbnailPath() const;

    // The picture file, decoded once and cached; a stencil's palette becomes an alpha mask
    // (opaque where white, transparent where black). Null for shapes and unreadable files.
    QImage sourceImage() const;

    // What identifies the definition in the picture caches: its type and file path, so that a
    // cached picture never outlives the file it shows or serves another registry's definition.
    QString cacheIdentity() const;

private:
    QString mFolder;
};
