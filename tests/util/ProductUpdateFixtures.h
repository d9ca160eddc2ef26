// Product-update files written at test time: control files, bundles of product files, ".opu"
// archives (with any entry names, symbolic links included) and compiled translations.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace velmora::test {

struct ControlFields
{
    QString updateVersion = QStringLiteral("5");
    QString minAppVersion = QStringLiteral("1.0");
    QString maxAppVersion = QStringLiteral("99.0");
    QString dataFileName = QStringLiteral("products.dat");
    QString dataFileHash;
    QString dataFileSize;
};

// A control file; attributes given as a null string are left out.
QByteArray controlFile(const ControlFields &fields,
                       const QString &rootName = QStringLiteral("productupdate"));
// A control file announcing `data` (its size and lower-case MD5) under `dataFileName`.
QByteArray controlFileFor(const QByteArray &data,
                          const QString &dataFileName = QStringLiteral("products.dat"),
                          const QString &updateVersion = QStringLiteral("5"),
                          const QString &maxAppVersion = QStringLiteral("99.0"),
                          const QString &minAppVersion = QStringLiteral("1.0"));

using BundleEntries = QList<QPair<QString, QByteArray>>;
// A bundle as the data stream writes it; `count` < -1 writes the number of entries.
QByteArray bundle(const BundleEntries &entries, qint64 count = -2);

struct ArchiveEntry
{
    QString name;
    QByteArray data;
    bool symbolicLink = false;
};
// Writes a zip archive; false when it cannot be written.
bool writeArchive(const QString &path, const QList<ArchiveEntry> &entries);

// A compiled translation of one context "UpdateFixture" with the messages "Hello" and "Bye"
// translated to `hello` and `bye`; empty when lrelease (VELMORA_LRELEASE) fails.
QByteArray compiledTranslation(const QString &hello, const QString &bye);

// A catalogue product file of the given id.
QByteArray productFile(const QString &id, const QString &title);

} // namespace velmora::test
