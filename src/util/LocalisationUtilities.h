// The application's language service: the user-interface language (German, English or
// French), its locale and the list of selectable languages, the display texts of catalogue
// keys, and byte sizes and transfer progress as text.
//
// The language is chosen once per run, on the first call of `currentLanguageCode`: the stored
// "userLanguage", or, when none is stored, the system locale's language (German, English or
// French; any other gives English), which is then stored. The start-up asks for it before it
// installs the translation files; a language chosen later applies from the next start.
//
// Every text here is translated in the context "LocalisationUtilities". The catalogue texts are
// translated once, when the instance is created, with the translation files installed then.
#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

// One selectable user-interface language.
struct LanguageInfo
{
    QLocale::Language language = QLocale::AnyLanguage;
    QString name; // translated display name
    QString code; // two-letter lower-case code
};

class LocalisationUtilities : public QObject
{
    Q_OBJECT

public:
    // The one instance, created on the first call (on the GUI thread, during start-up).
    static LocalisationUtilities *instance();

    // German, English and French in this order, with their names translated at each call.
    static QList<LanguageInfo> availableLanguages();

    // The two-letter code of the user-interface language, fixed for the run on the first call.
    // A stored code is returned as it is stored.
    static QString currentLanguageCode();
    // The locale named by that code ("de" gives QLocale("de")).
    static QLocale currentLocale();

    // "<number> <unit>" with B below 1 KB, whole KB below 1 MB, MB with one decimal below 1 GB
    // and GB with two decimals; "." as decimal point whatever the locale. Where given, the
    // outputs receive the decimals and the divisor of the unit used.
    static QString formatByteSize(quint64 bytes, int *decimals = nullptr, double *divisor = nullptr);
    // "<done> of <total> at <rate>/s", or "<done> of <total>" when the rate is 0; the done count
    // is written in the total's unit and limited to the total.
    static QString formatTransferProgress(quint64 bytesDone, quint64 bytesTotal, quint64 bytesPerSecond);

    // The display text of a catalogue key (product, "_desc" description, category, attribute or
    // attribute value id). A key outside the table is translated as it stands at each call, and
    // a debug line names it; it is not added to the table.
    QString translatedProductText(const QString &key) const;
    // The number of keys in the table.
    int productTextCount() const { return int(mProductTranslations.size()); }

    // Test seam: replaces the language chosen for this run.
    static void setCurrentLanguageCodeForTesting(const QString &code);

private:
    LocalisationUtilities();

    QHash<QString, QString> mProductTranslations;
};
