// The document's image service. For now it holds what the project file needs of it: the
// identification of image bytes (id and pixel size) and the entry of sizes into the size cache.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class ImageManager
{
public:
    // The id (MD5 of the bytes as 32 lower-case hexadecimal digits) and pixel size of image
    // bytes. An SVG document counts as 10000 x 10000; other images take the size their header
    // gives, decoding only when it gives none. False, with the id cleared, for empty bytes and
    // bytes whose size cannot be determined. The size is entered into the size cache.
    static bool identifyImageData(const QByteArray &bytes, QString &imageId, QSize &size);
    // Records the size of an image where the size cache has no entry for it yet.
    static void cacheImageSize(const QString &imageId, const QSize &size);

    // Lets the project file identify the bytes it stores and report the sizes it holds; the
    // program entry and the test entry call it once.
    static void registerProjectFileHooks();
};
