// A second instance of the application for the clipboard tests: it puts the formats of a copy,
// saved by the test as "<count> (<format> <bytes>)..." in a stream file, on its own system
// clipboard, reads them back through the application clipboard and writes what it got as JSON:
// the flags, the descriptor, each sheet (class, id and its XML written in file mode) and the
// image records (bytes in base64).
//
//   clipboard_probe <formats file> <result file>
#include "core/Storable.h"
#include "core/XmlTree.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ApplicationClipboard.h"

#include <QClipboard>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    ModelClassFactory::registerClasses();

    QFile formats(QFile::decodeName(argv[1]));
    if (!formats.open(QIODevice::ReadOnly))
        return 3;
    QDataStream in(&formats);
    quint32 count = 0;
    in >> count;
    auto *data = new QMimeData;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString format;
        QByteArray bytes;
        in >> format >> bytes;
        data->setData(format, bytes);
    }
    if (in.status() != QDataStream::Ok)
        return 3;
    QGuiApplication::clipboard()->setMimeData(data);

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    QJsonObject result;
    result.insert(QStringLiteral("hasSheets"),
                  clipboard->contentFlags().testFlag(ApplicationClipboard::HasSheets));
    const ClipDescriptor descriptor = clipboard->descriptor();
    result.insert(QStringLiteral("descriptor"),
                  QJsonObject{{QStringLiteral("documentId"), descriptor.documentId},
                              {QStringLiteral("productId"), descriptor.productId},
                              {QStringLiteral("pageCount"), descriptor.pageCount},
                              {QStringLiteral("sheetCount"), descriptor.sheetCount},
                              {QStringLiteral("itemCount"), descriptor.itemCount},
                              {QStringLiteral("imageCount"), descriptor.imageCount}});
    QJsonArray sheets;
    const QList<Sheet *> pasted = clipboard->sheets();
    for (Sheet *sheet : pasted) {
        XmlTree tree;
        Storable::saveToChildElement(sheet, Storable::createDocumentRoot(tree), Storable::File);
        sheets.append(QJsonObject{{QStringLiteral("className"), sheet->className()},
                                  {QStringLiteral("sheetId"), sheet->sheetId()},
                                  {QStringLiteral("xml"), QString::fromUtf8(tree.toByteArray(1))}});
    }
    qDeleteAll(pasted);
    result.insert(QStringLiteral("sheets"), sheets);
    QJsonArray records;
    for (const ImageDataEntry &record : clipboard->imageDataRecords()) {
        records.append(QJsonObject{{QStringLiteral("imageHash"), record.imageHash},
                                   {QStringLiteral("uniqueImageId"), record.uniqueImageId},
                                   {QStringLiteral("data"), QString::fromLatin1(record.data.toBase64())}});
    }
    result.insert(QStringLiteral("records"), records);

    QFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    out.write(QJsonDocument(result).toJson());
    return out.error() == QFile::NoError ? 0 : 3;
}
