// The compiled-in translations: the five files of ":/translations/", the toolkit's German and
// French files loading on their own, no unfinished entry in the sources, every catalogue text
// translated in every language (readable in English too), and the fixed texts of the language
// lists, units and calendar sets.
#include "TestMain.h"

#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {

// One lookup key of QTranslator: context, source text and disambiguation together pick an entry.
// The fields are QByteArray, so a recorded key owns its bytes and stays valid after the lookup
// that supplied the pointers has ended.
struct SourceText
{
    QByteArray context;
    QByteArray source;
    QByteArray disambiguation;
};

// Answers nothing and notes every text that is asked for.
class RecordingTranslator : public QTranslator
{
public:
    // A null QString tells Qt that this translator has no answer, so the lookup goes on and the
    // caller still gets a usable text while the key is noted here.
    QString translate(const char *context, const char *source, const char *disambiguation, int) const override
    {
        // A null disambiguation is stored as an empty array; translated() turns it back into a
        // null pointer when the key is looked up again.
        mAsked.append({context, source, disambiguation ? QByteArray(disambiguation) : QByteArray()});
        return QString();
    }
    // A QTranslator without a loaded file reports itself as empty. This one never loads a file but
    // has to count as a working translator once installed.
    bool isEmpty() const override { return false; }

    QList<SourceText> asked() const { return mAsked; }

private:
    // Mutable because translate() is const in QTranslator, yet has to append to the list.
    mutable QList<SourceText> mAsked;
};

// These codes are both the row names and the part of the file name after "Orvane_". English
// belongs to the list because its source texts are partly keys and need a file of their own.
const QStringList kLanguages = {"de", "en", "fr"};

// Returns null when load() fails, so callers check the pointer before using it.
// QTranslator::load() also tries shortened names when the given one is missing, cutting at "_" and
// "."; the exact folder listing in resourceFolderHoldsFiveFiles() shows that no such shorter file
// is there to step in.
std::unique_ptr<QTranslator> loaded(const QString &path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return nullptr;
    return translator;
}

// Asks the given translator directly and not through QCoreApplication. A missing entry therefore
// comes back as an empty string and not as the source text, which is what lets the tests below
// detect it.
QString translated(const QTranslator &translator, const SourceText &text)
{
    return translator.translate(text.context.constData(), text.source.constData(),
                                text.disambiguation.isEmpty() ? nullptr : text.disambiguation.constData());
}

} // namespace

// Needed to carry a SourceText through addColumn() and QFETCH. It has to stand at global scope,
// outside the unnamed namespace, and ahead of the first use as a column type.
Q_DECLARE_METATYPE(SourceText)

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void resourceFolderHoldsFiveFiles();
    void toolkitFilesLoadOnTheirOwn_data();
    void toolkitFilesLoadOnTheirOwn();
    void noEnglishToolkitFile();
    void sourcesHaveNoUnfinishedEntry_data();
    void sourcesHaveNoUnfinishedEntry();
    void everyProgramTextHasAnEntry_data();
    void everyProgramTextHasAnEntry();

    void everyCatalogueTextIsTranslated_data();
    void everyCatalogueTextIsTranslated();
    void englishCatalogueTextsAreReadable();
    void fixedTexts_data();
    void fixedTexts();
    void translatedTexts_data();
    void translatedTexts();
    void menuTitlesStartWithACapital_data();
    void menuTitlesStartWithACapital();

private:
    // Filled once by initTestCase() and only read afterwards by the two catalogue tests.
    QList<SourceText> mCatalogueTexts;
};

// Collects the catalogue's keys by listening to the lookups that productTextCount() sets off, so
// the tests need no second list of texts. Qt Test runs this first, and a failure here stops the
// other test functions from running on an incomplete list.
void TestTranslations::initTestCase()
{
    RecordingTranslator recorder;
    // Installed before instance() is called, so that lookups made while the object is fetched are
    // noted as well as those made while counting.
    QCoreApplication::installTranslator(&recorder);
    QCOMPARE(LocalisationUtilities::instance()->productTextCount(), 238);
    QCoreApplication::removeTranslator(&recorder);
    for (const SourceText &text : recorder.asked()) {
        // The recorder hears every lookup in the application, so other contexts are dropped here.
        if (text.context == "LocalisationUtilities")
            mCatalogueTexts.append(text);
    }
    // The number of recorded lookups has to match the reported count. A text that bypasses
    // translation lowers it, and one that is looked up twice raises it. Adding a catalogue text
    // means changing both numbers.
    QCOMPARE(mCatalogueTexts.size(), 238);
}

void TestTranslations::resourceFolderHoldsFiveFiles()
{
    // AllEntries lists folders too, so a stray subfolder would also break the comparison. Sorting
    // by name gives the fixed order that the expected list relies on.
    const QStringList files = QDir(":/translations/").entryList(QDir::AllEntries, QDir::Name);
    QCOMPARE(files, QStringList({"Orvane_de.qm", "Orvane_en.qm", "Orvane_fr.qm", "qt_de.qm", "qt_fr.qm"}));
    for (const QString &file : files)
        QVERIFY2(loaded(":/translations/" + file), qPrintable(file));
}

void TestTranslations::toolkitFilesLoadOnTheirOwn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<SourceText>("text");

    // One text from each of two toolkit catalogues per language gives four rows. If only one
    // catalogue had been merged into the qt file, the rows of the other would fail.
    for (const QString &code : {QStringLiteral("de"), QStringLiteral("fr")}) {
        QTest::addRow("%s base", qPrintable(code))
            << code << "qtbase" << SourceText{"QPlatformTheme", "Cancel", {}};
        QTest::addRow("%s multimedia", qPrintable(code))
            << code << "qtmultimedia" << SourceText{"MFPlayerSession", "Failed to seek.", {}};
    }
}

// The expected wording is read from the toolkit's own installed catalogue and is not written down
// here, so a toolkit update that rewords a text does not break the test as long as the merged file
// follows it.
void TestTranslations::toolkitFilesLoadOnTheirOwn()
{
    QFETCH(QString, code);
    QFETCH(QString, catalogue);
    QFETCH(SourceText, text);

    // A file that only refers to other catalogues would not load from the resource folder.
    const auto merged = loaded(":/translations/qt_" + code + ".qm");
    QVERIFY(merged);
    const auto original =
        loaded(QStringLiteral(VELMORA_QT_TRANSLATIONS_DIR) + "/" + catalogue + "_" + code + ".qm");
    QVERIFY(original);
    const QString expected = translated(*original, text);
    // Without this check a text missing from both files would compare as two equal empty strings
    // and pass.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(translated(*merged, text), expected);
}

void TestTranslations::noEnglishToolkitFile()
{
    QVERIFY(!QFile::exists(":/translations/qt_en.qm"));
    QTranslator translator;
    // Because load() falls back to shortened names, this also shows that no "qt.qm" answers in
    // place of the English file.
    QVERIFY(!translator.load(":/translations/qt_en.qm"));
}

void TestTranslations::sourcesHaveNoUnfinishedEntry_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : kLanguages)
        QTest::newRow(qPrintable(code)) << code;
}

// Runs lrelease on the .ts source and reads its printed summary, since the compiled .qm file no
// longer tells which entries were unfinished.
void TestTranslations::sourcesHaveNoUnfinishedEntry()
{
    QFETCH(QString, code);

    const QString source =
        qEnvironmentVariable("VELMORA_SOURCE_DIR") + "/resources/builtin/translations/Orvane_" + code + ".ts";
    // An unset VELMORA_SOURCE_DIR leaves a path starting at "/resources", which is caught here and
    // not as an obscure lrelease error.
    QVERIFY(QFile::exists(source));
    QTemporaryDir output;
    QVERIFY(output.isValid());
    QProcess lrelease;
    // Errors and summary arrive in one text, so a failing check can print the whole report.
    lrelease.setProcessChannelMode(QProcess::MergedChannels);
    // The output goes to the temporary folder, which leaves the source tree untouched.
    lrelease.start(QStringLiteral(VELMORA_LRELEASE), {source, "-qm", output.filePath("out.qm")});
    QVERIFY(lrelease.waitForFinished(60000));
    QCOMPARE(lrelease.exitCode(), 0);
    const QString report = QString::fromLocal8Bit(lrelease.readAll());
    // The groups are total, finished and unfinished. A summary "Generated 900 translation(s) (900
    // finished and 0 unfinished)" passes: group 3 is "0" and group 2 equals group 1.
    const QRegularExpressionMatch counts =
        QRegularExpression(R"(Generated (\d+) translation\(s\) \((\d+) finished and (\d+) unfinished\))")
            .match(report);
    QVERIFY2(counts.hasMatch(), qPrintable(report));
    QCOMPARE(counts.captured(3), QStringLiteral("0"));
    QCOMPARE(counts.captured(2), counts.captured(1));
    // lrelease reports entries without any translation in a separate "Ignored ..." line and leaves
    // them out of the counts above, so the counts alone would not reveal them.
    QVERIFY2(!report.contains("ignored", Qt::CaseInsensitive), qPrintable(report));
}

void TestTranslations::everyProgramTextHasAnEntry_data()
{
    sourcesHaveNoUnfinishedEntry_data();
}

// A text marked for translation in the program's sources but missing from a language's file would
// be shown untranslated: lupdate over the sources must find nothing new in a copy of the file.
void TestTranslations::everyProgramTextHasAnEntry()
{
    QFETCH(QString, code);

    const QString sourceDir = qEnvironmentVariable("VELMORA_SOURCE_DIR");
    QTemporaryDir output;
    QVERIFY(output.isValid());
    const QString copy = output.filePath("Orvane_" + code + ".ts");
    // lupdate writes its findings into the file given after -ts, so it works on a copy.
    QVERIFY(QFile::copy(sourceDir + "/resources/builtin/translations/Orvane_" + code + ".ts", copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(VELMORA_LUPDATE),
                  {"-locations", "none", "-no-ui-lines", sourceDir + "/src", "-ts", copy});
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QString report = QString::fromLocal8Bit(lupdate.readAll());
    const QRegularExpressionMatch counts =
        QRegularExpression(R"(Found (\d+) source text\(s\) \((\d+) new and (\d+) already existing\))")
            .match(report);
    QVERIFY2(counts.hasMatch(), qPrintable(report));
    // Only the number of new texts matters. Entries whose text has gone from the sources do not
    // fail this test.
    QVERIFY2(counts.captured(2) == QLatin1String("0"), qPrintable(report));
}

void TestTranslations::everyCatalogueTextIsTranslated_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : kLanguages)
        QTest::newRow(qPrintable(code)) << code;
}

void TestTranslations::everyCatalogueTextIsTranslated()
{
    QFETCH(QString, code);

    const auto translator = loaded(":/translations/Orvane_" + code + ".qm");
    QVERIFY(translator);
    QSet<QString> distinct;
    for (const SourceText &text : std::as_const(mCatalogueTexts)) {
        const QString display = translated(*translator, text);
        // trimmed() makes a translation of nothing but spaces count as missing; the source text is
        // printed to name the culprit.
        QVERIFY2(!display.trimmed().isEmpty(), text.source.constData());
        distinct.insert(display);
    }
    // "Yes", "No" and the colour and paper names may repeat; most texts are different.
    QVERIFY(distinct.size() > 200);
}

void TestTranslations::englishCatalogueTextsAreReadable()
{
    // The English file turns key-like source texts ("cardFolded", "photoprints_wood") into words.
    const auto english = loaded(":/translations/Orvane_en.qm");
    QVERIFY(english);
    // Finds a small letter directly followed by a capital, the trace of an untouched key:
    // "cardFolded" matches at "dF", while "Card folded" does not.
    const QRegularExpression camelHump("[a-z][A-Z]");
    for (const SourceText &text : std::as_const(mCatalogueTexts)) {
        const QString display = translated(*english, text);
        const QByteArray what = text.source + " -> " + display.toUtf8();
        // Has to come before the next check, because at(0) must not be called on an empty string.
        QVERIFY2(!display.isEmpty(), what.constData());
        QVERIFY2(display.at(0).isUpper() || display.at(0).isDigit(), what.constData());
        QVERIFY2(!display.contains(QLatin1Char('_')), what.constData());
        QVERIFY2(!camelHump.match(display).hasMatch(), what.constData());
    }
}

void TestTranslations::fixedTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<SourceText>("text");
    QTest::addColumn<QString>("translation");

    // One source text with its three expected translations. Each entry becomes three test rows,
    // one per language, so a failure names the language as well as the text.
    struct Row
    {
        SourceText text;
        const char *de;
        const char *fr;
        const char *en;
    };
    // The same source text can differ by context: "German" is "Deutsch (Deutschland)" under
    // QObject but "Deutsch" under LocalisationUtilities. For that reason the row names below
    // include the context.
    const Row rows[] = {
        // the spell checker's language names
        {{"QObject", "None", {}}, "Keine", "Aucun(e)", "None"},
        {{"QObject", "Swiss German", {}}, "Deutsch (Schweiz)", "Allemand (Suisse)", "German (Switzerland)"},
        {{"QObject", "German", {}}, "Deutsch (Deutschland)", "Allemand (Allemagne)", "German (Germany)"},
        {{"QObject", "English", {}}, "Englisch", "Anglais", "English"},
        {{"QObject", "Italian", {}}, "Italienisch", "Italien", "Italian"},
        {{"QObject", "French", {}}, "Französisch", "Français", "French"},
        // the user-interface languages
        {{"LocalisationUtilities", "German", {}}, "Deutsch", "Allemand", "German"},
        {{"LocalisationUtilities", "English", {}}, "Englisch", "Anglais", "English"},
        {{"LocalisationUtilities", "French", {}}, "Französisch", "Français", "French"},
        // the shape chooser's default entry, which bears the rectangle's class name as its key
        {{"QObject", "RectPath", {}}, "Rechteck", "Rectangle", "Rectangle"},
        // the calendar panel's key-like captions
        {{"CalendarPropertyWidget", "Backgroundcolor", {}}, "Hintergrundfarbe", "Couleur d'arrière-plan",
         "Background colour"},
        {{"CalendarPropertyWidget", "BackgroundOpacity", {}}, "Deckkraft des Hintergrunds",
         "Opacité de l'arrière-plan", "Background opacity"},
    };
    for (const Row &row : rows) {
        // The expected texts are plain char pointers holding UTF-8, hence the explicit conversion
        // for words such as "Französisch".
        QTest::addRow("de %s %s", row.text.context.constData(), row.text.source.constData())
            << "de" << row.text << QString::fromUtf8(row.de);
        QTest::addRow("fr %s %s", row.text.context.constData(), row.text.source.constData())
            << "fr" << row.text << QString::fromUtf8(row.fr);
        QTest::addRow("en %s %s", row.text.context.constData(), row.text.source.constData())
            << "en" << row.text << QString::fromUtf8(row.en);
    }
}

void TestTranslations::fixedTexts()
{
    QFETCH(QString, code);
    QFETCH(SourceText, text);
    QFETCH(QString, translation);

    const auto translator = loaded(":/translations/Orvane_" + code + ".qm");
    QVERIFY(translator);
    QCOMPARE(translated(*translator, text), translation);
}

void TestTranslations::translatedTexts_data()
{
    QTest::addColumn<SourceText>("text");

    // Where an entry carries a disambiguation, the lookup has to supply it, or the entry is not
    // found. No wording is fixed for these texts; only their form is checked.
    const SourceText texts[] = {
        {"LocalisationUtilities", "B", "the unit for bytes"},
        {"LocalisationUtilities", "KB", "the unit for kilobytes"},
        {"LocalisationUtilities", "MB", "the unit for megabytes"},
        {"LocalisationUtilities", "GB", "the unit for gigabytes"},
        {"LocalisationUtilities", "%1 of %2 at %3/s", {}},
        {"LocalisationUtilities", "%1 of %2", {}},
        {"UserDefault", "Birthdays", {}},
        {"UserDefault", "Events", {}},
        {"Utilities", " mm", {}},
        {"Utilities", " cm", {}},
        {"Utilities", " m", {}},
        {"Utilities", " in", {}},
    };
    for (const SourceText &text : texts)
        QTest::addRow("%s %s", text.context.constData(), text.source.constData()) << text;
}

void TestTranslations::translatedTexts()
{
    QFETCH(SourceText, text);

    const QRegularExpression placeholder("%\\d");
    // Counts a percent sign followed by a digit, so "%1 of %2 at %3/s" gives 3 and each
    // translation must also contain three.
    const int placeholders = int(QString::fromUtf8(text.source).count(placeholder));
    for (const QString &code : kLanguages) {
        const auto translator = loaded(":/translations/Orvane_" + code + ".qm");
        QVERIFY(translator);
        const QString translation = translated(*translator, text);
        QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(code));
        // same placeholders, and the unit suffixes keep their leading space
        QCOMPARE(int(translation.count(placeholder)), placeholders);
        // Compares in both directions: " mm" must keep its space, and "%1 of %2" must not gain
        // one.
        QCOMPARE(translation.startsWith(QLatin1Char(' ')), text.source.startsWith(' '));
    }
}

void TestTranslations::menuTitlesStartWithACapital_data()
{
    QTest::addColumn<SourceText>("text");
    // The titles come from two contexts, and "Project" also needs its disambiguation, so each key
    // is written out in full.
    const SourceText titles[] = {
        {"DocumentManager", "File", {}},     {"DocumentManager", "Project", "menu title"},
        {"ActionHandler", "Edit", {}},       {"DocumentManager", "View", {}},
        {"DocumentManager", "Settings", {}}, {"DocumentManager", "About", {}},
        {"DocumentManager", "Help", {}},
    };
    for (const SourceText &text : titles)
        QTest::addRow("%s", text.source.constData()) << text;
}

// The menu bar's titles begin with a capital letter in every language.
void TestTranslations::menuTitlesStartWithACapital()
{
    QFETCH(SourceText, text);
    for (const QString &code : kLanguages) {
        const auto translator = loaded(":/translations/Orvane_" + code + ".qm");
        QVERIFY(translator);
        const QString title = translated(*translator, text);
        // The test for an empty title stands first so that at(0) is not reached without a
        // character.
        QVERIFY2(!title.isEmpty() && title.at(0).isUpper(), qPrintable(code + QStringLiteral(": ") + title));
    }
}

VELMORA_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
