// The crash-report client, behind the operations the start-up uses, in the order it calls them:
// options (address, release, handler, database, attachments), start, level and user.
//
// This platform has no crash-report client: the stand-in here takes every operation, records
// what it received and reaches no server. Once started with an address it creates the local
// database folder, and writes nothing anywhere else; with an empty address it only records.
// With VELMORA_TEST_CRASH_REPORTER_RECORD naming a file, the record is written there as JSON
// after every operation (tests only).
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>

class CrashReporter
{
public:
    // The options of one client start; the client takes them over in `init`.
    struct Options
    {
        QByteArray dsn;
        QByteArray release;
        QByteArray handlerPath;
        QByteArray databasePath;
        QList<QByteArray> attachments;
    };
    // A value handed to the client (an object or a string).
    struct Value
    {
        QJsonValue json;
    };

    static Options *optionsNew();
    static void optionsSetDsn(Options *options, const QByteArray &dsn);
    static void optionsSetRelease(Options *options, const QByteArray &release);
    static void optionsSetHandlerPath(Options *options, const QByteArray &path);
    static void optionsSetDatabasePath(Options *options, const QByteArray &path);
    static void optionsAddAttachment(Options *options, const QByteArray &path);
    // Starts the client with `options` and deletes them; 0 when it started.
    static int init(Options *options);
    // The lowest level of the events sent: -1 debug, 0 info, 1 warning, 2 error, 3 fatal.
    static void setLevel(int level);
    static Value valueNewObject();
    static Value valueNewString(const QByteArray &utf8);
    // Sets `key` of the object `object` to `value`; 0 on success, 1 when `object` is no object.
    static int valueSetByKey(Value &object, const char *key, const Value &value);
    static void setUser(const Value &user);
};
