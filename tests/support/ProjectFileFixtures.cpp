/*
 * Looks at project files from outside the program and makes the contents that tests put into them:
 * through the sqlite3 command line, a separate Qt connection or a checksum of the whole file on
 * one side, and generated images and numbered XML on the other. Most helpers report a failure in
 * their return value, as a text in angle brackets, an empty array, false or -1, so the caller has
 * to compare it.
 */
#include "ProjectFileFixtures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>

namespace velmora::test {

QString sqlite3(const QString &path, const QString &command)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return QStringLiteral("<sqlite3 missing>");
    QProcess process;
    process.start(program, {path, command});
    if (!process.waitForFinished(30000))
        return QStringLiteral("<sqlite3 timed out>");
    // Errors follow the normal output in the same text, so a failed command shows up in a
    // comparison.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

namespace {

QImage filledImage(const QSize &size, const QColor &color, bool noise)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (noise) {
        // The seed comes from the size and the colour, so the same arguments give the same pixels
        // on each run. Noise replaces the fill completely, and the colour then matters only for
        // the seed. Random pixels hardly compress, which makes for large PNG files.
        QRandomGenerator random(quint32(size.width() * 31 + size.height()) ^ color.rgb());
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
    }
    return image;
}

} // namespace

QByteArray imageBytes(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray pngBytes(const QSize &size, const QColor &color, bool noise)
{
    return imageBytes(filledImage(size, color, noise), "PNG");
}

QByteArray jpegBytes(const QSize &size, const QColor &color, int quality)
{
    return imageBytes(filledImage(size, color, false), "JPEG", quality);
}

// The random name gives each object a connection of its own. Qt replaces a connection when another
// is added under the same name.
RawDb::RawDb(const QString &path) : mName(QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
    db.setDatabaseName(path);
    db.open();
}

RawDb::~RawDb()
{
    // False keeps Qt from reopening a closed connection. The handle is a temporary that is gone by
    // the next line, as `removeDatabase` wants no handle to the connection left.
    QSqlDatabase::database(mName, false).close();
    QSqlDatabase::removeDatabase(mName);
}

bool RawDb::exec(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(mName));
    const bool ok = query.exec(statement);
    if (!ok)
        qWarning() << "fixture statement failed:" << statement << query.lastError();
    return ok;
}

// Joins fields with "|" and rows with line breaks: two rows of two fields read "1|a" and "2|b" on
// separate lines. No rows give an empty text, which one row with a single empty field gives too.
QString RawDb::value(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(mName));
    if (!query.exec(statement))
        return QStringLiteral("<failed>");
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

QStringList RawDb::tables()
{
    return QSqlDatabase::database(mName).tables();
}

// The text depends only on the two arguments, since `n` seeds the generator. Whole lines of 71
// bytes are added until `bytes` is reached and the closing tag of 11 follows, so the result is 11
// to 81 bytes longer than asked once `bytes` exceeds the header.
QByteArray harnessPayload(int n, int bytes)
{
    QByteArray payload =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project save=\"" + QByteArray::number(n) + "\">\n";
    payload.reserve(bytes + 64);
    QRandomGenerator random(quint32(n) * 2654435761u + 17u);
    QByteArray line;
    while (payload.size() < bytes) {
        line.resize(48);
        for (char &c : line)
            c = char('a' + random.bounded(26));
        payload += "  <ImageItem link=\"" + line + "\"/>\n";
    }
    payload += "</Project>\n";
    return payload;
}

int payloadNumber(const QByteArray &payload)
{
    // Tied to the start and to the exact header that `harnessPayload` writes, so a payload of
    // another form gives -1. That header is 56 characters plus the digits, well within the 128
    // bytes examined.
    static const QRegularExpression pattern(QStringLiteral("^<\\?xml[^>]*>\\n<Project save=\"(\\d+)\">"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(payload.left(128)));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace velmora::test
