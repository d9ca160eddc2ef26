// Helpers of the project file tests: the sqlite3 program, a connection of the test's own,
// file digests, small generated images and the payloads of the save harness.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace velmora::test {

// The output (stdout and stderr) of the sqlite3 program on the database at `path`.
QString sqlite3(const QString &path, const QString &command);

// SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray fileSha256(const QString &path);
bool writeWholeFile(const QString &path, const QByteArray &bytes);

// A PNG or JPEG of the given size and colour, or with noise when `noise` is set (incompressible).
QByteArray pngBytes(const QSize &size, const QColor &color, bool noise = false);
QByteArray jpegBytes(const QSize &size, const QColor &color, int quality = 90);
// The image encoded in the format ("PNG", "JPEG"); quality -1 is the format's default.
QByteArray imageBytes(const QImage &image, const char *format, int quality = -1);

// A connection of the test's own to author and inspect files.
class RawDb
{
public:
    explicit RawDb(const QString &path);
    ~RawDb();
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    bool exec(const QString &statement);
    // The rows of a query, fields joined with "|" and rows with "\n"; "<failed>" on failure.
    QString value(const QString &statement);
    QStringList tables();
    QString connectionName() const { return mName; }

private:
    QString mName;
};

// The payload of save number `n` of the save harness: an XML document of about `bytes` bytes
// whose content differs for every n; `payloadNumber` reads n back (-1 when it is none).
QByteArray harnessPayload(int n, int bytes = 2 * 1024 * 1024);
int payloadNumber(const QByteArray &payload);

} // namespace velmora::test
