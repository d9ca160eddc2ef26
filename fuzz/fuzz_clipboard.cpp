// Fuzz target of the clipboard data that another program (or a second instance) can put on the
// system clipboard: the input holds the payloads of the application's formats, split at
// "\n%%%%\n" in this order: the descriptor, sheets, items, image records, item screenshots, the
// application HTML, plain text and HTML. They are put on the system clipboard and read through
// ApplicationClipboard as a paste reads them (the update first, then every getter). Image records
// must stay within the blob bound; every sheet and item that is read must write a clipboard
// document that reads back.
//
// "--write-seeds=<folder>" writes the payloads of real copies (items, sheets, photos, texts)
// of a small project of a catalogue product, made by the clipboard's own writer.
#include "FuzzSupport.h"

#include "core/DbFile.h"
#include "core/Storable.h"
#include "core/XmlTree.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageManager.h"
#include "util/MimeTypes.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace velmora::fuzz;

namespace {

// The formats in the order of the input's parts; the last two are set as text and HTML.
QStringList payloadFormats()
{
    return {mimeTypeCopyClipData(),       mimeTypeCopySheet(),          mimeTypeCopyItem(),
            mimeTypeCopyImageData(),      mimeTypeCopyItemScreenshot(), mimeTypeCopyApplicationHtml(),
            QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

template <typename T> void writeBack(const QList<T *> &objects, const char *what)
{
    XmlTree tree;
    const XmlElement root = Storable::createDocumentRoot(tree);
    for (T *object : objects)
        Storable::saveToChildElement(object, root, Storable::Clipboard);
    const QByteArray written = tree.toByteArray(1);
    checkBound(!written.isEmpty() && Storable::parseDocument(written, nullptr), what);
}

void paste(const QByteArray &input)
{
    const QList<QByteArray> parts = splitParts(input);
    const QStringList formats = payloadFormats();
    auto *data = new QMimeData;
    for (qsizetype i = 0; i < parts.size() && i < formats.size(); ++i) {
        if (!parts.at(i).isEmpty())
            data->setData(formats.at(i), parts.at(i));
    }
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    const ClipDescriptor descriptor = clipboard->descriptor();
    quint64 sum = quint64(descriptor.documentId.size()) + quint64(descriptor.productId.size());
    sum += quint64(clipboard->text().size()) + quint64(clipboard->html().size()) +
           quint64(clipboard->applicationHtml().size());

    const QList<Sheet *> sheets = clipboard->sheets();
    for (const Sheet *sheet : sheets) {
        for (const Layer *layer : sheet->layers())
            sum += quint64(layer->items().size());
    }
    writeBack(sheets, "pasted sheets write a clipboard document that reads back");
    qDeleteAll(sheets);

    const QList<Item *> items = clipboard->items();
    writeBack(items, "pasted items write a clipboard document that reads back");
    sum += quint64(items.size());
    qDeleteAll(items);

    for (const ImageDataEntry &record : clipboard->imageDataRecords()) {
        checkBound(record.data.size() <= DbFile::MaximumBlobBytes,
                   "a pasted photo lies within the blob bound");
        sum += quint64(record.data.size()) + quint64(record.imageHash.size());
    }
    for (const QPixmap &screenshot : clipboard->itemScreenshots())
        sum += quint64(screenshot.width()) * quint64(screenshot.height());
    consume(sum);
}

// ---- seeds

QByteArray pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The current system clipboard as the input's parts.
QByteArray clipboardAsInput()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QList<QByteArray> parts;
    for (const QString &format : payloadFormats())
        parts.append(data && data->hasFormat(format) ? data->data(format) : QByteArray());
    while (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    return joinParts(parts);
}

QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> written;
    Product *product = nullptr;
    for (Product *candidate : ProductManager::instance()->products()) {
        if (candidate->productType() == Product::ProductType::Book) {
            product = candidate;
            break;
        }
    }
    Project project;
    QString error;
    project.createFile(error);
    project.setProduct(product);
    project.connectToRoot();
    project.suspendUndo();
    auto *sheet = new DoublePageSheet;
    sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    project.addSheet(sheet);
    auto *photoBox = new ImageItem;
    photoBox->initialize(QPointF(20, 20), QSizeF(60, 40));
    sheet->contentLayer()->addItem(photoBox);
    auto *text = new TextItem;
    text->initialize(QPointF(150, 20), QSizeF(60, 40));
    sheet->contentLayer()->addItem(text);
    const QString hash = project.imageManager()->registerImageData(pngBytes(QSize(8, 6), Qt::red),
                                                                   DbFile::PhotoImage, QString());
    PropertyObserver::suspendUndo(photoBox);
    photoBox->setImageHash(hash);
    photoBox->setImageUniqueId(QStringLiteral("unique-red"));
    PropertyObserver::resumeUndo(photoBox);
    project.resumeUndo();

    QPixmap shot(4, 3);
    shot.fill(Qt::darkCyan);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setItems({photoBox, text}, {shot, shot});
    clipboard->setText(QStringLiteral("copied words"));
    clipboard->commit();
    written.append({QStringLiteral("photo-and-text-items"), clipboardAsInput()});

    clipboard->begin();
    clipboard->setSheets({sheet});
    clipboard->commit();
    written.append({QStringLiteral("double-page"), clipboardAsInput()});

    clipboard->begin();
    clipboard->setText(QStringLiteral("rich words"));
    clipboard->setHtml(QStringLiteral("<b>rich</b> words"));
    clipboard->setApplicationHtml(QStringLiteral("<p><b>rich</b> words</p>"));
    clipboard->commit();
    written.append({QStringLiteral("texts"), clipboardAsInput()});
    QGuiApplication::clipboard()->clear();
    return written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_clipboard");
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    paste(inputBytes(data, size));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
