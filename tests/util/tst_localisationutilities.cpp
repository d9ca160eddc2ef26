// The language service in one process: byte sizes and transfer progress, the language list, the
// catalogue table (built under a translator that names context, text and disambiguation) and
// keys outside it, and the locale of a code.
#include "LogCapture.h"
#include "TestMain.h"

#include "util/LocalisationUtilities.h"

#include <QTranslator>

#include <limits>

using namespace velmora::test;

namespace {

// Translates every text to "[context|source|disambiguation]".
class MarkingTranslator : public QTranslator
{
public:
    // The three parts go into one arg() call, which fills the places in a single pass. A source
    // such as a%1b%2 therefore comes out untouched, where chained calls would fill its own %1.
    // White without a disambiguation in the context LocalisationUtilities gives
    // [LocalisationUtilities|White|].
    static QString mark(const QString &context, const QString &source, const QString &disambiguation = {})
    {
        return QStringLiteral("[%1|%2|%3]").arg(context, source, disambiguation);
    }

    QString translate(const char *context, const char *source, const char *disambiguation, int) const override
    {
        return mark(QString::fromUtf8(context), QString::fromUtf8(source),
                    QString::fromUtf8(disambiguation ? disambiguation : ""));
    }
    // The base class answers true while no catalogue is loaded. The texts here are made in code,
    // so the translator has to report itself as filled.
    bool isEmpty() const override { return false; }
};

// Installs a translator for the lifetime of the object.
class Installed
{
public:
    // Takes no ownership: the translator must outlive this object, because the destructor hands
    // the pointer to removeTranslator().
    explicit Installed(QTranslator *translator) : mTranslator(translator)
    {
        QCoreApplication::installTranslator(mTranslator);
    }
    ~Installed() { QCoreApplication::removeTranslator(mTranslator); }

private:
    QTranslator *mTranslator;
};

} // namespace

class TestLocalisationUtilities : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void byteSize_data();
    void byteSize();
    void byteSizeStaysInTheCLocale();
    void transferProgress_data();
    void transferProgress();

    void languageList_data();
    void languageList();
    void localeOfACode_data();
    void localeOfACode();

    void catalogueTable_data();
    void catalogueTable();
    void tableSize();
    void keyOutsideTheTable_data();
    void keyOutsideTheTable();

private:
    MarkingTranslator mMarking;
};

// Qt Test runs this before the other test functions. The marks stay in the table after the
// translator is removed at the end of this function, and catalogueTable() compares against them; a
// table built later without the translator would hold plain texts.
void TestLocalisationUtilities::initTestCase()
{
    // The table is translated once, with the translators installed when it is built.
    const Installed marking(&mMarking);
    QVERIFY(LocalisationUtilities::instance());
}

// Runs after each test function and each data row, so a default locale set by one of them does not
// reach the next.
void TestLocalisationUtilities::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// decimals and divisor are what the function reports through its two optional pointers: 0 decimals
// for B and KB, 1 for MB, 2 for GB, with the size of the unit in bytes.
void TestLocalisationUtilities::byteSize_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("divisor");

    QTest::newRow("0") << quint64(0) << "0 B" << 0 << 1.0;
    QTest::newRow("1023") << quint64(1023) << "1023 B" << 0 << 1.0;
    QTest::newRow("1024") << quint64(1024) << "1 KB" << 0 << 1024.0;
    QTest::newRow("1536") << quint64(1536) << "2 KB" << 0 << 1024.0;
    // 2560 / 1024 is 2.5. Rounding to the even neighbour would give 2, so this row pins the
    // direction.
    QTest::newRow("2560, half away from zero") << quint64(2560) << "3 KB" << 0 << 1024.0;
    // The unit follows from the byte count before rounding: 1048575 is one below a megabyte, so it
    // stays in KB, and 1023.999 rounds to 1024 rather than moving on to 1.0 MB.
    QTest::newRow("1048575") << quint64(1048575) << "1024 KB" << 0 << 1024.0;
    QTest::newRow("1048576") << quint64(1048576) << "1.0 MB" << 1 << 1048576.0;
    QTest::newRow("1073741823") << quint64(1073741823) << "1024.0 MB" << 1 << 1048576.0;
    QTest::newRow("1073741824") << quint64(1073741824) << "1.00 GB" << 2 << 1073741824.0;
    // GB is the largest unit. 2^64 - 1 bytes divided by 2^30 is just under 2^34, which is
    // 17179869184, and rounds up to it at two decimals.
    QTest::newRow("largest count") << std::numeric_limits<quint64>::max() << "17179869184.00 GB" << 2
                                   << 1073741824.0;
}

void TestLocalisationUtilities::byteSize()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(double, divisor);

    // German writes a decimal comma, so text taken from the default locale would fail in the MB
    // and GB rows.
    QLocale::setDefault(QLocale("de"));
    // No row expects -1, so an output the function leaves unwritten is noticed.
    int usedDecimals = -1;
    double usedDivisor = -1;
    QCOMPARE(LocalisationUtilities::formatByteSize(bytes, &usedDecimals, &usedDivisor), text);
    QCOMPARE(usedDecimals, decimals);
    QCOMPARE(usedDivisor, divisor);
    QCOMPARE(LocalisationUtilities::formatByteSize(bytes), text);
}

void TestLocalisationUtilities::byteSizeStaysInTheCLocale()
{
    // No digit grouping and "." as decimal point under locales that write them otherwise.
    for (const char *name : {"de_CH", "fr_FR", "en_US"}) {
        QLocale::setDefault(QLocale(name));
        // The suffix makes the product 64-bit; 1536 * 2^30 does not fit into a 32-bit int. Four
        // digits before the point are enough to show grouping.
        QCOMPARE(LocalisationUtilities::formatByteSize(1536ull * 1024 * 1024 * 1024), "1536.00 GB");
        QCOMPARE(LocalisationUtilities::formatByteSize(1000 * 1024 - 1), "1000 KB");
    }
}

// The total alone picks the unit and the decimals, and done is written in the same unit without
// naming it. The rate picks its own unit. In the first row 524288 / 1048576 is 0.5 and 2097152 /
// 1048576 is 2.0, while 102400 B/s becomes 100 KB/s.
void TestLocalisationUtilities::transferProgress_data()
{
    QTest::addColumn<quint64>("done");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("rate");
    QTest::addColumn<QString>("text");

    QTest::newRow("half a megabyte of two")
        << quint64(524288) << quint64(2097152) << quint64(102400) << "0.5 of 2.0 MB at 100 KB/s";
    QTest::newRow("nothing at all") << quint64(0) << quint64(0) << quint64(0) << "0 of 0 B";
    // done is limited to the total: 5000000 bytes would be 4.8 MB but are shown as 2.0.
    QTest::newRow("done above the total")
        << quint64(5000000) << quint64(2097152) << quint64(0) << "2.0 of 2.0 MB";
    QTest::newRow("rate 0 leaves the rate out") << quint64(400) << quint64(1024) << quint64(0) << "0 of 1 KB";
    QTest::newRow("done half a unit") << quint64(512) << quint64(1024) << quint64(1) << "1 of 1 KB at 1 B/s";
    QTest::newRow("rate of 1536 B/s")
        << quint64(0) << quint64(1073741824) << quint64(1536) << "0.00 of 1.00 GB at 2 KB/s";
    // A total of 0 limits the 7 bytes to 0 and selects B; the rate is still written, in GB.
    QTest::newRow("rate near the largest count, total 0")
        << quint64(7) << quint64(0) << std::numeric_limits<quint64>::max() - 1
        << "0 of 0 B at 17179869184.00 GB/s";
}

void TestLocalisationUtilities::transferProgress()
{
    QFETCH(quint64, done);
    QFETCH(quint64, total);
    QFETCH(quint64, rate);
    QFETCH(QString, text);

    QLocale::setDefault(QLocale("de"));
    QCOMPARE(LocalisationUtilities::formatTransferProgress(done, total, rate), text);
}

// The order German, English, French is fixed: it is the same in each row, though the English names
// are then not in alphabetical order. The English file gives the same names as no file.
void TestLocalisationUtilities::languageList_data()
{
    QTest::addColumn<QString>("translationFile");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("no translation") << "" << QStringList{"German", "English", "French"};
    QTest::newRow("German file") << ":/translations/Orvane_de.qm"
                                 << QStringList{"Deutsch", "Englisch", "Französisch"};
    QTest::newRow("French file") << ":/translations/Orvane_fr.qm"
                                 << QStringList{"Allemand", "Anglais", "Français"};
    QTest::newRow("English file") << ":/translations/Orvane_en.qm"
                                  << QStringList{"German", "English", "French"};
}

void TestLocalisationUtilities::languageList()
{
    QFETCH(QString, translationFile);
    QFETCH(QStringList, names);

    QTranslator translator;
    if (!translationFile.isEmpty())
        QVERIFY(translator.load(translationFile));
    // Declared after the translator, so it is destroyed first and takes the translator out while
    // it still exists. With no file loaded the translator finds nothing and the source texts come
    // back.
    const Installed installed(&translator);

    // Names differ from row to row within one process, so they have to be translated at this call
    // and not kept from an earlier one.
    const QList<LanguageInfo> languages = LocalisationUtilities::availableLanguages();
    QCOMPARE(languages.size(), 3);
    const QList<QLocale::Language> expected = {QLocale::German, QLocale::English, QLocale::French};
    const QStringList codes = {"de", "en", "fr"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(languages.at(i).language, expected.at(i));
        QCOMPARE(languages.at(i).code, codes.at(i));
        QCOMPARE(languages.at(i).name, names.at(i));
    }
}

void TestLocalisationUtilities::localeOfACode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("de") << "de" << QLocale("de");
    QTest::newRow("fr") << "fr" << QLocale("fr");
    QTest::newRow("it") << "it" << QLocale("it");
    QTest::newRow("path") << "../x" << QLocale("../x");
    // A text this long gives the C locale, while currentLanguageCode() still returns all 10000
    // characters.
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('x')) << QLocale::c();
}

void TestLocalisationUtilities::localeOfACode()
{
    QFETCH(QString, code);
    QFETCH(QLocale, locale);

    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    QCOMPARE(LocalisationUtilities::currentLanguageCode(), code);
    QCOMPARE(LocalisationUtilities::currentLocale(), locale);
}

// The source column is the text handed to tr(), which can differ from the key. Qt finds a
// catalogue entry by context, source text and disambiguation, so one changed character can lose
// the translation; the columns therefore repeat the table's spelling exactly.
void TestLocalisationUtilities::catalogueTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("disambiguation");

    QTest::newRow("white") << "white"
                           << "White"
                           << "captialize first char!";
    QTest::newRow("black") << "black"
                           << "Black"
                           << "captialize first char!";
    QTest::newRow("wood prints") << "photoprints-wood"
                                 << "photoprints_wood"
                                 << "";
    QTest::newRow("wood prints description") << "photoprints-wood_desc"
                                             << "photoprints_wood_desc"
                                             << "";
    QTest::newRow("winter advent calendar") << "adventcalendar-winterwonderland"
                                            << "winter"
                                            << "";
    QTest::newRow("snow rabbit description") << "adventcalendar-snowrabbit_desc"
                                             << "snow_desc"
                                             << "";
    QTest::newRow("premium") << "premium"
                             << "Photobook Premium"
                             << "";
    QTest::newRow("premium description") << "premium_desc"
                                         << "Photobook Premium description"
                                         << "";
    QTest::newRow("chosen name") << "realphoto"
                                 << "Photobook Photo Paper"
                                 << "";
    QTest::newRow("chosen name's description") << "realphoto_desc"
                                               << "Photobook Photo Paper description"
                                               << "";
    QTest::newRow("own text product") << "cardFolded"
                                      << "cardFolded"
                                      << "";
    QTest::newRow("own text description") << "stylecalendar-refill_desc"
                                          << "stylecalendar-refill_desc"
                                          << "";
    QTest::newRow("category") << "Projects"
                              << "Projects"
                              << "";
    QTest::newRow("category and product") << "puzzle"
                                          << "puzzle"
                                          << "";
    QTest::newRow("calendar style") << "calendarStyle"
                                    << "Calender style"
                                    << "";
    QTest::newRow("none") << "none"
                          << "not show"
                          << "";
    QTest::newRow("paper") << "photogloss"
                           << "photogloss-paper"
                           << "";
    QTest::newRow("paper 170") << "flatmunkenpolar-170"
                               << "flatmunkenpolar-paper-170"
                               << "";
    QTest::newRow("paper cube") << "flatmunkenpolar-cube"
                                << "flatmunkenpolar-paper-cube"
                                << "";
    QTest::newRow("matt") << "matt"
                          << "Mat"
                          << "";
    QTest::newRow("envelopes") << "envelopes"
                               << "couvert"
                               << "";
    QTest::newRow("font") << "DI/16"
                          << "DI/16"
                          << "";
    QTest::newRow("first attribute") << "endleaf"
                                     << "Endleaf"
                                     << "";
    QTest::newRow("last attribute") << "photoStripStyleCustom"
                                    << "Design Yourself"
                                    << "";
}

void TestLocalisationUtilities::catalogueTable()
{
    QFETCH(QString, key);
    QFETCH(QString, source);
    QFETCH(QString, disambiguation);

    // Created before the lookup, so it catches what the lookup writes. A key found in the table
    // must not produce the mProductTranslations line that an unknown key does.
    const LogCapture log;
    QCOMPARE(LocalisationUtilities::instance()->translatedProductText(key),
             MarkingTranslator::mark("LocalisationUtilities", source, disambiguation));
    QVERIFY(!log.contains("mProductTranslations"));
}

void TestLocalisationUtilities::tableSize()
{
    // The rows of catalogueTable() are a sample; this count covers the size of the whole table.
    // Adding or removing an entry means changing it here and at the end of keyOutsideTheTable().
    QCOMPARE(LocalisationUtilities::instance()->productTextCount(), 238);
}

void TestLocalisationUtilities::keyOutsideTheTable_data()
{
    QTest::addColumn<QString>("key");
    // The debug stream puts a QString in quotes and writes each inner quote with a backslash, so
    // the raw strings hold both the outer quotes and the backslashes.
    QTest::addColumn<QString>("line"); // as the debug stream writes it

    QTest::newRow("unknown product") << "mousepad"
                                     << R"("mProductTranslations[\"mousepad\"] = tr(\"mousepad\");")";
    // white is in the table, White is not: the lookup is case-sensitive.
    QTest::newRow("differs in case") << "White"
                                     << R"("mProductTranslations[\"White\"] = tr(\"White\");")";
    // The key appears twice in the line, and its own %1 and %2 must survive the building of it.
    QTest::newRow("placeholders") << "a%1b%2"
                                  << R"("mProductTranslations[\"a%1b%2\"] = tr(\"a%1b%2\");")";
    QTest::newRow("quotes") << R"(say "cheese")"
                            << R"("mProductTranslations[\"say \"cheese\"\"] = tr(\"say \"cheese\"\");")";
    QTest::newRow("empty") << ""
                           << R"("mProductTranslations[\"\"] = tr(\"\");")";
    const QString huge(10000, QLatin1Char('k'));
    QTest::newRow("10000 characters")
        << huge << R"("mProductTranslations[\")" + huge + R"(\"] = tr(\")" + huge + R"(\");")";
}

// An unknown key is translated as its own source text and nothing is remembered. Each round makes
// one lookup with the marking translator and one without; a text kept from the first would return
// the mark in the second, and the repeat shows that a key seen before is logged again.
void TestLocalisationUtilities::keyOutsideTheTable()
{
    QFETCH(QString, key);
    QFETCH(QString, line);

    LocalisationUtilities *localisation = LocalisationUtilities::instance();
    for (int lookup = 0; lookup < 2; ++lookup) {
        const LogCapture log;
        {
            // translated at each lookup, with the translators installed then
            const Installed marking(&mMarking);
            QCOMPARE(localisation->translatedProductText(key),
                     MarkingTranslator::mark("LocalisationUtilities", key));
        }
        // The inner scope has ended and removed the translator, so tr() gives the source text,
        // which is the key.
        QCOMPARE(localisation->translatedProductText(key), key);
        const QList<LogCapture::Line> lines = log.lines();
        QCOMPARE(lines.size(), 2);
        for (const LogCapture::Line &logged : lines) {
            QCOMPARE(logged.type, QtDebugMsg);
            QCOMPARE(logged.text, line);
        }
    }
    // Four lookups later the table still has its 238 entries, so unknown keys are not added.
    QCOMPARE(localisation->productTextCount(), 238);
}

VELMORA_TEST_MAIN(TestLocalisationUtilities)
#include "tst_localisationutilities.moc"
