/*
 * Takes each client operation, stores its values in an Options or Value object, and notes it in
 * one process-wide JSON record. Every operation passes through record, which appends the
 * operation's name, applies the value change and, when the environment names a file, rewrites that
 * file. Options run from optionsNew through the setters to init, which ends their life.
 */
#include "platform/CrashReporter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>

namespace {

QMutex g_mutex;
// What the client received, under the mutex.
QJsonObject g_record;

QString text(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8);
}

// Notes one operation (and its values, through `change`) and writes the test record.
template <typename Change> void record(const char *operation, Change change)
{
    // Held until the file is written, so the file follows the order of the operations. The mutex
    // is not recursive: a `change` that called record again would deadlock.
    QMutexLocker locker(&g_mutex);
    // Qt's JSON containers are values, so the array is taken out, extended and put back; appending
    // to the copy alone would leave the record as it was.
    QJsonArray operations = g_record.value(QLatin1String("operations")).toArray();
    operations.append(QLatin1String(operation));
    g_record.insert(QLatin1String("operations"), operations);
    change(g_record);

    const QString path = qEnvironmentVariable("VELMORA_TEST_CRASH_REPORTER_RECORD");
    if (path.isEmpty())
        return;
    // QSaveFile replaces the target on commit, so a reader finds either the previous record or the
    // new one, never half of one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(g_record).toJson(QJsonDocument::Indented));
        file.commit();
    }
}

void noChange(QJsonObject &) {}

} // namespace

CrashReporter::Options *CrashReporter::optionsNew()
{
    record("optionsNew", noChange);
    return new Options;
}

void CrashReporter::optionsSetDsn(Options *options, const QByteArray &dsn)
{
    if (options)
        options->dsn = dsn;
    record("optionsSetDsn", [&](QJsonObject &r) { r.insert(QLatin1String("dsn"), text(dsn)); });
}

void CrashReporter::optionsSetRelease(Options *options, const QByteArray &release)
{
    if (options)
        options->release = release;
    record("optionsSetRelease", [&](QJsonObject &r) { r.insert(QLatin1String("release"), text(release)); });
}

void CrashReporter::optionsSetHandlerPath(Options *options, const QByteArray &path)
{
    if (options)
        options->handlerPath = path;
    record("optionsSetHandlerPath",
           [&](QJsonObject &r) { r.insert(QLatin1String("handlerPath"), text(path)); });
}

void CrashReporter::optionsSetDatabasePath(Options *options, const QByteArray &path)
{
    if (options)
        options->databasePath = path;
    record("optionsSetDatabasePath",
           [&](QJsonObject &r) { r.insert(QLatin1String("databasePath"), text(path)); });
}

void CrashReporter::optionsAddAttachment(Options *options, const QByteArray &path)
{
    if (options)
        options->attachments.append(path);
    record("optionsAddAttachment", [&](QJsonObject &r) {
        QJsonArray attachments = r.value(QLatin1String("attachments")).toArray();
        attachments.append(text(path));
        r.insert(QLatin1String("attachments"), attachments);
    });
}

int CrashReporter::init(Options *options)
{
    bool started = false;
    // Both an address and a database path are needed. An existing folder counts as started, since
    // mkpath succeeds for it.
    if (options && !options->dsn.isEmpty() && !options->databasePath.isEmpty())
        started = QDir().mkpath(QFile::decodeName(options->databasePath));
    // Deleted whether or not the start succeeds, so the caller must not use the pointer after
    // init; null is accepted.
    delete options;
    record("init", [&](QJsonObject &r) { r.insert(QLatin1String("started"), started); });
    return started ? 0 : 1;
}

void CrashReporter::setLevel(int level)
{
    record("setLevel", [&](QJsonObject &r) { r.insert(QLatin1String("level"), level); });
}

CrashReporter::Value CrashReporter::valueNewObject()
{
    record("valueNewObject", noChange);
    return Value{QJsonObject()};
}

CrashReporter::Value CrashReporter::valueNewString(const QByteArray &utf8)
{
    record("valueNewString", noChange);
    return Value{text(utf8)};
}

int CrashReporter::valueSetByKey(Value &object, const char *key, const Value &value)
{
    int result = 1;
    // A string value or a null key leaves `object` unchanged and gives 1, yet the call is still
    // recorded.
    if (object.json.isObject() && key) {
        QJsonObject json = object.json.toObject();
        json.insert(QString::fromUtf8(key), value.json);
        object.json = json;
        result = 0;
    }
    record("valueSetByKey", noChange);
    return result;
}

void CrashReporter::setUser(const Value &user)
{
    record("setUser", [&](QJsonObject &r) { r.insert(QLatin1String("user"), user.json); });
}
