// Design resource records and their source pictures.
#include "util/ResourceDefinition.h"

#include <QFile>
#include <QImageReader>

ResourceDefinition::ResourceDefinition(ResourceFactory::Type type, const QString &groupName,
                                       const QString &fileName, const QString &folder)
    : type(type), groupName(groupName), fileName(fileName),
      mFolder(folder.isEmpty() ? ResourceFactory::typeFolder(type) : folder)
{
}

ResourceDefinition::~ResourceDefinition() = default;

QString ResourceDefinition::filePath() const
{
    return mFolder + fileName;
}

QString ResourceDefinition::thumbnailPath() const
{
    const QString base = mFolder + fileName.section(QLatin1Char('.'), 0, 0);
    const QString jpg = base + QStringLiteral("_thumb.jpg");
    if (QFile::exists(jpg))
        return jpg;
    return base + QStringLiteral("_thumb.png");
}

QString ResourceDefinition::cacheIdentity() const
{
    return QString::number(int(type)) + QLatin1Char(':') + filePath();
}

QImage ResourceDefinition::sourceImage() const
{
    if (type == ResourceFactory::ShapePath)
        return QImage();

    LockedCache<QString, QImage>::ScopedClaim claim(ResourceFactory::sourceImageCache(), cacheIdentity());
    if (claim.found())
        return claim.value();

    QImageReader reader(filePath());
    QImage image = reader.read();
    if (image.isNull())
        return image; // the claim is abandoned: the next call reads the file again

    if (type == ResourceFactory::Stencil && image.colorCount() > 0) {
        // The grey value of each entry becomes the alpha of black: white opaque, black clear.
        QList<QRgb> table = image.colorTable();
        for (QRgb &entry : table) {
            const int grey = (11 * qRed(entry) + 16 * qGreen(entry) + 5 * qBlue(entry)) / 32;
            entry = qRgba(0, 0, 0, grey);
        }
        image.setColorTable(table);
    }
    claim.insert(image, image.sizeInBytes());
    return image;
}
