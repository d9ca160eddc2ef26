// A second process for the language choice: the language is fixed once per process and comes
// from the system locale, so every case runs in a process of its own with its own LC_ALL.
// Prints what it found as one JSON object.
#include "core/UserDefault.h"
#include "util/LocalisationUtilities.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cstdio>

namespace {

int print(const QJsonObject &object)
{
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}

// Writes what the store holds for later processes (a settings object that goes away flushes
// the values still pending in the others).
void flushStore()
{
    QSettings().sync();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();

    if (mode == "store" && argc > 2) {
        QSettings settings;
        settings.setValue(QStringLiteral("userLanguage"), QString::fromUtf8(argv[2]));
        settings.sync();
        return settings.status() == QSettings::NoError ? 0 : 1;
    }
    if (mode == "read") {
        const QSettings settings;
        return print({{"stored", settings.contains(QStringLiteral("userLanguage"))},
                      {"userLanguage", settings.value(QStringLiteral("userLanguage")).toString()}});
    }
    if (mode == "choose") {
        const QString first = LocalisationUtilities::currentLanguageCode();
        const QString locale = LocalisationUtilities::currentLocale().name();
        flushStore();
        return print({{"code", first}, {"locale", locale}, {"systemLocale", QLocale::system().name()}});
    }
    if (mode == "choose-twice") {
        // the settings change after the first call, as the settings menu changes them
        const QString first = LocalisationUtilities::currentLanguageCode();
        UserDefault::setUserLanguage(QStringLiteral("fr"));
        const QString second = LocalisationUtilities::currentLanguageCode();
        return print({{"first", first}, {"second", second}});
    }
    std::fprintf(stderr, "localisation_probe: unknown mode\n");
    return 2;
}
