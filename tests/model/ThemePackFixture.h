// Theme packs for tests: packs made with the program's own theme-pack code, packs whose container
// rows are written raw (own XML, design rows), and reopening them as the program opens them.
#pragma once

#include "core/DbFile.h"
#include "model/Document.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ThemePack.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace velmora::test {

inline Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// A new project of the catalogue product in a temporary file, with its initial sheets.
inline std::unique_ptr<Project> newDesign(const QString &productId)
{
    QString error;
    return std::unique_ptr<Project>(Project::createEmpty(catalogueProduct(productId), false, error));
}

// The XML a fresh project of the product writes.
inline QByteArray designXml(const QString &productId)
{
    const std::unique_ptr<Project> design = newDesign(productId);
    return design ? design->toXmlData(Storable::File) : QByteArray();
}

// Opens the file as the program does; null when it holds no theme pack.
inline std::unique_ptr<ThemePack> openPack(const QString &path, QString *error = nullptr)
{
    QString text;
    Document *document = Document::createFromFile(path, text);
    if (error)
        *error = text;
    auto *pack = dynamic_cast<ThemePack *>(document);
    if (!pack)
        delete document;
    return std::unique_ptr<ThemePack>(pack);
}

// A pack file at `path` holding the pack's own XML under `packId` and the design rows given as
// (document id, XML); the rows are written as they stand. False when the file cannot be made.
inline bool writeRawPack(const QString &path, const QString &packId, const QByteArray &packXml,
                         const QList<QPair<QString, QByteArray>> &designs = {})
{
    QFile::remove(path);
    DbFile file;
    QString error;
    if (!file.create(DbFile::ThemePackDocument, error))
        return false;
    if (!file.setDocumentData(packId, DbFile::ThemePackDocument, packXml))
        return false;
    for (const auto &[id, xml] : designs) {
        if (!file.setDocumentData(id, DbFile::ProjectDocument, xml))
            return false;
    }
    const QString working = file.close();
    return QFile::rename(working, path);
}

// The pack XML around `inner` (children) with the given root attributes.
inline QByteArray packXml(const QString &attributes, const QString &inner = QString())
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE Storable><ThemePack %1>%2</ThemePack>")
        .arg(attributes, inner)
        .toUtf8();
}

// The stored pack document of a file (decrypted), empty when there is none.
inline QByteArray storedDocument(const QString &path, const QString &documentId)
{
    DbFile file;
    QString error;
    if (file.open(path, error) == DbFile::NoDocument)
        return QByteArray();
    const QByteArray data = file.documentData(documentId);
    file.close();
    return data;
}

} // namespace velmora::test
