// A second process for the spell checker: the language list is built once per process from the
// dictionaries folder and the default follows the system locale, so every case runs in a process
// of its own with its own Resources folder (VELMORA_RESOURCES_DIR) and LC_ALL. Prints the
// available ids, the default and whether an unknown word counts as correct, as one JSON object.
#include "util/SpellChecker.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    QJsonArray ids;
    for (const SpellCheckLanguageInfo &info : SpellChecker::availableLanguages())
        ids.append(info.id);
    QJsonObject result;
    result.insert(QLatin1String("ids"), ids);
    result.insert(QLatin1String("default"), SpellChecker::defaultLanguage());
    result.insert(QLatin1String("unknownWordCorrect"), SpellChecker::isCorrect(QStringLiteral("qxqzvw")));
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
