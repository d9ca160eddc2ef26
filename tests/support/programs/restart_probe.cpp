// A program that restarts itself once, for the restart tests.
//
// Its first start (no "<record>.first" file yet) creates that file and calls restartApplication
// with the JSON list of arguments in VELMORA_RESTART_ARGUMENTS; the start that follows writes its
// own arguments, as a JSON list, to the file named by VELMORA_RESTART_RECORD. With
// VELMORA_RESTART_REMOVE_SELF set, the first start removes its own program file beforehand.
#include "core/PlatformServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

int main(int argc, char *argv[])
{
    const QString record = qEnvironmentVariable("VELMORA_RESTART_RECORD");
    if (record.isEmpty())
        return 2;
    QFile first(record + QLatin1String(".first"));
    if (!first.exists()) {
        if (!first.open(QIODevice::WriteOnly))
            return 3;
        first.close();
        if (!qEnvironmentVariableIsEmpty("VELMORA_RESTART_REMOVE_SELF"))
            QFile::remove(QFile::decodeName(argv[0]));
        QCoreApplication app(argc, argv);
        QStringList arguments;
        const QJsonArray list = QJsonDocument::fromJson(qgetenv("VELMORA_RESTART_ARGUMENTS")).array();
        for (const QJsonValue &value : list)
            arguments << value.toString();
        restartApplication(arguments);
        return 0;
    }
    QJsonArray received;
    for (int i = 1; i < argc; ++i)
        received.append(QString::fromLocal8Bit(argv[i]));
    QFile out(record + QLatin1String(".tmp"));
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    out.write(QJsonDocument(received).toJson(QJsonDocument::Compact));
    out.close();
    return QFile::rename(out.fileName(), record) ? 0 : 3;
}
