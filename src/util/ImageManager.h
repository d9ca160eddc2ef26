// The document's image service: the pixel sizes and the decoded images of the images that its
// document stores, through the process-wide image caches, and the identification of image bytes
// (id and pixel size) that the project file uses when it stores them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class CacheKey;
class Document;

class ImageManager
{
public:
    // Created by its document (after the document's file) and deleted by it (before the file).
    explicit ImageManager(Document *document);
    ~ImageManager();
    ImageManager(const ImageManager &) = delete;
    ImageManager &operator=(const ImageManager &) = delete;

    Document *document() const { return mDocument; }

    // The stored pixel size of an image: from the size cache, the built-in placeholders or the
    // document's file (then entered into the size cache); invalid when it is unknown.
    QSize imageSize(const QString &imageId) const;
    // The image of the key, decoded from the bytes that the document's file (or the placeholder
    // store) holds, at the key's size (the stored size when the key's size is invalid), cropped
    // and with the key's opacity; cached under the key. A null image when the id is unknown or
    // the bytes do not decode. Keys with effects give the image without them until the effect
    // pipeline renders them.
    QImage image(const CacheKey &key) const;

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

    // Test seams: told of every key asked of `image`, and of every image manager being destroyed.
    // An empty function removes the hook.
    static void setImageRequestHookForTesting(std::function<void(const CacheKey &key)> hook);
    static void setDestructionHookForTesting(std::function<void(ImageManager *manager)> hook);

private:
    QImage renderImage(const CacheKey &key) const;
    QByteArray storedBytes(const QString &imageId) const;

    Document *mDocument = nullptr;
};
