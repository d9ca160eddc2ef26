// The spell checker: the language list from the dictionaries folder, the default by system
// locale (in second processes), and checks and suggestions with the real English dictionary and
// with fixture dictionaries (an ISO8859-1 word list, an encoding the toolkit cannot convert, a
// truncated affix file, a missing word list).
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "util/SpellChecker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <hunspell/hunspell.hxx>

using velmora::test::LogCapture;

namespace {

// The code is used twice, as folder and as base name: "en_GB" and "aff" give <build
// dir>/Resources/dictionaries/en_GB/en_GB.aff. With VELMORA_BUILD_DIR unset the path starts at
// /Resources, and the size checks in initTestCase() stop the run.
QString realDictionary(const QString &code, const QString &suffix)
{
    return qEnvironmentVariable("VELMORA_BUILD_DIR") + QStringLiteral("/Resources/dictionaries/") + code +
           QLatin1Char('/') + code + QLatin1Char('.') + suffix;
}

// Replaces an existing file and creates the folders first, because QFile::open() does not. True
// only if every byte was accepted.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check the
// size of the result.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests share one dictionary tree and one checker behind static functions. initTestCase()
// builds the tree and triggers the first language list; cleanup() resets the checker after each
// test. A word appended by settingSameLanguageReloads() stays in the English copy for the tests
// that follow.
class TestSpellChecker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void listHoldsAvailableLanguagesNoneFirst();
    void defaultFollowsSystemLocale_data();
    void defaultFollowsSystemLocale();
    void englishChecksAndSuggestsInHunspellOrder();
    void noneMakesEveryWordCorrect();
    void settingSwitchesCheckerBeforeSignal();
    void settingSameLanguageReloads();
    void latin1DictionaryAcceptsUmlauts();
    void unconvertibleEncodingAcceptsEverything();
    void truncatedAffixFileDoesNotCrash();
    void oddWordsAreHandled_data();
    void oddWordsAreHandled();

private:
    // Lives as long as the test object, because VELMORA_RESOURCES_DIR points into it for the whole
    // run.
    QTemporaryDir mRoot;
    QString mDictionaries;
    // Messages of the first availableLanguages() call. They are kept here because the list is
    // built before the test that examines them starts.
    QStringList mFirstBuildLog;
};

// The order matters: the files and VELMORA_RESOURCES_DIR must be in place before the first
// availableLanguages(). The list built there is kept, as the later test shows by finding "Keine"
// after the translator is gone.
void TestSpellChecker::initTestCase()
{
    QVERIFY(mRoot.isValid());
    mDictionaries = mRoot.path() + QStringLiteral("/Resources/dictionaries/");
    // the real English dictionary, as staged by the build
    for (const QString &suffix : {QStringLiteral("aff"), QStringLiteral("dic")}) {
        const QByteArray bytes = readFile(realDictionary(QStringLiteral("en_GB"), suffix));
        // Without this check a missing source would be read as empty bytes and copied as an empty
        // dictionary.
        QVERIFY2(bytes.size() > 1000, qPrintable(realDictionary(QStringLiteral("en_GB"), suffix)));
        // The tests work on a copy, so the word appended later does not reach the dictionary of
        // the build.
        QVERIFY(writeFile(mDictionaries + QStringLiteral("en_GB/en_GB.") + suffix, bytes));
    }
    // German as ISO8859-1, French in an encoding the toolkit does not know, Italian with a
    // truncated affix file, Swiss German without its word list
    QVERIFY(writeFile(mDictionaries + "de_DE/de_DE.aff",
                      "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n"));
    // The literal is split after \xdf because a hex escape swallows every hex digit that follows,
    // and the "e" of "Straße" is one. \xfc needs no split, since "l" is not a hex digit.
    QVERIFY(writeFile(mDictionaries + "de_DE/de_DE.dic", QByteArray("2\nM\xfcller\nStra\xdf"
                                                                    "e\n")));
    QVERIFY(writeFile(mDictionaries + "fr_FR/fr_FR.aff", "SET X-NO-SUCH-CHARSET-42\n"));
    QVERIFY(writeFile(mDictionaries + "fr_FR/fr_FR.dic", "1\nbonjour\n"));
    const QByteArray italianAffix = readFile(realDictionary(QStringLiteral("it_IT"), QStringLiteral("aff")));
    QVERIFY(italianAffix.size() > 2000);
    // Keeps the first third of the bytes wherever that ends, so the cut may fall in the middle of
    // a rule.
    QVERIFY(writeFile(mDictionaries + "it_IT/it_IT.aff", italianAffix.left(italianAffix.size() / 3)));
    QVERIFY(writeFile(mDictionaries + "it_IT/it_IT.dic", "2\nciao/S\ncasa/S\n"));
    // Only the affix file is written; without de_CH.dic the language has to drop out of the list.
    QVERIFY(writeFile(mDictionaries + "de_CH/de_CH.aff", "SET UTF-8\n"));
    qputenv("VELMORA_RESOURCES_DIR", mRoot.path().toLocal8Bit());

    // The names are translated when the list is built: with the German file here.
    auto *translator = new QTranslator(this);
    QVERIFY(translator->load(QStringLiteral(":/translations/Orvane_de.qm")));
    QCoreApplication::installTranslator(translator);
    // Opened just before the call, so that it holds the messages of the list being built and none
    // from the setup.
    LogCapture log;
    SpellChecker::availableLanguages();
    mFirstBuildLog = log.texts();
    QCoreApplication::removeTranslator(translator);
}

void TestSpellChecker::cleanup()
{
    // Drops the loaded dictionary, so the next check goes by the stored setting. It also runs
    // after a test that failed halfway, since a failed QVERIFY only returns from the test
    // function.
    SpellChecker::setLanguage(0);
}

void TestSpellChecker::listHoldsAvailableLanguagesNoneFirst()
{
    const QList<SpellCheckLanguageInfo> languages = SpellChecker::availableLanguages();
    QList<int> ids;
    for (const SpellCheckLanguageInfo &info : languages)
        ids << info.id;
    // The gap at 1 is the language without a word list. Italian (4) and French (5) stay listed
    // although their affix files are unusable in part or whole: the list goes by the files being
    // there, not by their content.
    QCOMPARE(ids, QList<int>({0, 2, 3, 4, 5}));
    QCOMPARE(languages[0].name, QStringLiteral("Keine"));
    QVERIFY(languages[0].code.isEmpty());
    QCOMPARE(languages[1].name, QStringLiteral("Deutsch (Deutschland)"));
    QCOMPARE(languages[1].code, QStringLiteral("de_DE"));
    QCOMPARE(languages[1].dicPath(), mDictionaries + "de_DE/de_DE.dic");

    // only the missing word list of Swiss German is named, once
    const QStringList missing = mFirstBuildLog.filter(QStringLiteral("Spellcheck file is missing:"));
    QCOMPARE(missing, QStringList({"Spellcheck file is missing: " + mDictionaries + "de_CH/de_CH.dic"}));

    SpellCheckLanguageInfo info;
    QVERIFY(SpellChecker::languageInfo(0, &info));
    // The result tells whether the id is in the list; the output argument can be left out.
    QVERIFY(!SpellChecker::languageInfo(1));
    QVERIFY(!SpellChecker::languageInfo(6));
}

// The expected default is the locale's own language if present, otherwise English (3), otherwise
// none (0). de_CH does not fall back to de_DE, so with German alone the default is 0. An unknown
// word counts as correct just in the rows whose default is 0.
void TestSpellChecker::defaultFollowsSystemLocale_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("defaultId");
    QTest::addColumn<bool>("unknownWordCorrect");
    const QStringList both{"de_DE", "en_GB"};
    QTest::newRow("Swiss German, no fallback to German")
        << both << "de_CH.UTF-8" << QList<int>{0, 2, 3} << 3 << false;
    QTest::newRow("Swiss German, German only")
        << QStringList{"de_DE"} << "de_CH.UTF-8" << QList<int>{0, 2} << 0 << true;
    QTest::newRow("German") << both << "de_DE.UTF-8" << QList<int>{0, 2, 3} << 2 << false;
    QTest::newRow("Spanish") << both << "es_ES.UTF-8" << QList<int>{0, 2, 3} << 3 << false;
    QTest::newRow("French without French") << both << "fr_FR.UTF-8" << QList<int>{0, 2, 3} << 3 << false;
    QTest::newRow("no dictionaries") << QStringList() << "en_US.UTF-8" << QList<int>{0} << 0 << true;
}

// Each row needs its own process: the language list is kept once built, and the system locale
// comes from the environment the process started with.
void TestSpellChecker::defaultFollowsSystemLocale()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, locale);
    QFETCH(QList<int>, ids);
    QFETCH(int, defaultId);
    QFETCH(bool, unknownWordCorrect);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Created even when the row has no codes, so "no dictionaries" means an empty folder and not a
    // missing one.
    QDir().mkpath(root.path() + "/Resources/dictionaries");
    for (const QString &code : codes) {
        // small dictionaries that know one word; the German one does not know the probe's word,
        // the English one neither
        const QString folder = root.path() + "/Resources/dictionaries/" + code + '/' + code;
        QVERIFY(writeFile(folder + ".aff", "SET UTF-8\n"));
        QVERIFY(writeFile(folder + ".dic", "1\nword\n"));
    }
    QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_RESOURCES_DIR", root.path());
    // LC_ALL outranks LANG and the single LC_ variables, so the locale of the machine running the
    // test has no influence.
    environment.insert("LC_ALL", locale);
    // QSettings looks for its files here on Linux; the empty folder keeps a language stored by the
    // user from replacing the default.
    environment.insert("XDG_CONFIG_HOME", settings.path());
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(VELMORA_SPELLCHECK_PROBE), QStringList());
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    // Output that is not valid JSON becomes an empty object. The test then fails on the ids,
    // because every row expects at least id 0.
    const QJsonObject result = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
    QList<int> found;
    for (const QJsonValue &id : result.value("ids").toArray())
        found << id.toInt();
    QCOMPARE(found, ids);
    QCOMPARE(result.value("default").toInt(), defaultId);
    QCOMPARE(result.value("unknownWordCorrect").toBool(), unknownWordCorrect);
}

// The expected lists come from a second Hunspell object on the same two files, so the test does
// not depend on the wording of a particular dictionary release, only on list and order being
// passed on unchanged.
void TestSpellChecker::englishChecksAndSuggestsInHunspellOrder()
{
    SpellChecker::setLanguage(3);
    QVERIFY(SpellChecker::isCorrect(QStringLiteral("colour")));
    // A correct word gets no suggestions.
    QVERIFY(SpellChecker::suggestions(QStringLiteral("colour")).isEmpty());
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("colur")));

    Hunspell direct(QFile::encodeName(mDictionaries + "en_GB/en_GB.aff").constData(),
                    QFile::encodeName(mDictionaries + "en_GB/en_GB.dic").constData());
    int longest = 0;
    for (const char *misspelled : {"colur", "wrod", "recieve"}) {
        QStringList expected;
        for (const std::string &word : direct.suggest(misspelled))
            expected << QString::fromStdString(word);
        // Two empty lists would also compare equal and prove nothing.
        QVERIFY(!expected.isEmpty());
        // At least one list needs two entries, or a changed order would go unnoticed.
        longest = std::max(longest, int(expected.size()));
        QCOMPARE(SpellChecker::suggestions(QLatin1String(misspelled)), expected);
    }
    QVERIFY(SpellChecker::suggestions(QStringLiteral("colur")).contains(QStringLiteral("colour")));
    QVERIFY(longest > 1); // the order is seen
}

void TestSpellChecker::noneMakesEveryWordCorrect()
{
    UserDefault::instance()->setSpellCheckLanguage(0);
    QVERIFY(SpellChecker::isCorrect(QStringLiteral("colur")));
    QVERIFY(SpellChecker::suggestions(QStringLiteral("colur")).isEmpty());
    // a later check asks the store again: English takes effect at once
    QSettings().setValue(QStringLiteral("spellCheckLanguage"), 3);
    // The value was written past UserDefault's setter, so nothing has told the checker. Language 0
    // drops its state, and the next isCorrect() finds 3 in the store and loads English.
    SpellChecker::setLanguage(0);
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("colur")));
    // The setting outlives the test, so it is put back to none.
    UserDefault::instance()->setSpellCheckLanguage(0);
}

void TestSpellChecker::settingSwitchesCheckerBeforeSignal()
{
    UserDefault *store = UserDefault::instance();
    // Starts from 0 so that setting 3 is a real change.
    store->setSpellCheckLanguage(0);
    QList<bool> seen;
    const QMetaObject::Connection connection =
        connect(store, &UserDefault::spellCheckLanguageChanged, this,
                [&seen] { seen << SpellChecker::isCorrect(QStringLiteral("colur")); });
    // Receiver and sender share a thread, so the lambda runs inside this call and records what the
    // checker answers while the signal is being sent.
    store->setSpellCheckLanguage(3);
    // The lambda refers to the local list and must not run after this test.
    disconnect(connection);
    // One entry shows a single emission; false shows that English was already answering.
    QCOMPARE(seen, QList<bool>{false});
    store->setSpellCheckLanguage(0);
}

void TestSpellChecker::settingSameLanguageReloads()
{
    SpellChecker::setLanguage(3);
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("qvelmorawordx")));
    QFile dic(mDictionaries + "en_GB/en_GB.dic");
    // The word goes in as a line of its own; the count in the first line of the .dic is left
    // alone, as Hunspell takes it only as a size hint.
    QVERIFY(dic.open(QIODevice::Append));
    dic.write("qvelmorawordx\n");
    dic.close();
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("qvelmorawordx"))); // still the loaded one
    // The id is unchanged, yet the call must read the files again instead of returning early.
    SpellChecker::setLanguage(3);
    QVERIFY(SpellChecker::isCorrect(QStringLiteral("qvelmorawordx")));
}

void TestSpellChecker::latin1DictionaryAcceptsUmlauts()
{
    SpellChecker::setLanguage(2);
    QVERIFY(SpellChecker::isCorrect(QString::fromUtf8("Müller")));
    QVERIFY(SpellChecker::isCorrect(QString::fromUtf8("Straße")));
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("Mueller")));
    // Tests the way back: the suggestion leaves Hunspell with the single byte 0xFC and has to be
    // decoded as ISO8859-1 to match.
    QVERIFY(SpellChecker::suggestions(QStringLiteral("Muller")).contains(QString::fromUtf8("Müller")));
}

void TestSpellChecker::unconvertibleEncodingAcceptsEverything()
{
    LogCapture log;
    SpellChecker::setLanguage(5);
    QVERIFY(log.contains(QStringLiteral("X-NO-SUCH-CHARSET-42"), QtWarningMsg));
    QVERIFY(SpellChecker::isCorrect(QStringLiteral("bonjour")));
    // "bonjour" is in the word list and would pass with a working dictionary too; this word is
    // not, so it shows that checking is off.
    QVERIFY(SpellChecker::isCorrect(QStringLiteral("xqzvw")));
    QVERIFY(SpellChecker::suggestions(QStringLiteral("xqzvw")).isEmpty());
}

void TestSpellChecker::truncatedAffixFileDoesNotCrash()
{
    SpellChecker::setLanguage(4);
    // The results are ignored because they depend on which rules survived the cut; the calls only
    // have to return.
    SpellChecker::isCorrect(QStringLiteral("ciao"));
    SpellChecker::suggestions(QStringLiteral("ciaoo"));
    // A rejected nonsense word shows that the dictionary was loaded and not replaced by the
    // accept-everything state.
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("qxqzvw")));
}

void TestSpellChecker::oddWordsAreHandled_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("empty") << QString();
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('a'));
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800));
    // A high surrogate at the end may make a converter wait for its partner; if it kept that
    // state, the next word would be damaged.
    QTest::newRow("word ending in a lone high surrogate") << QStringLiteral("colour") + QChar(0xD83D);
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00));
    // Code that treats the word as a C string would see only "col".
    QTest::newRow("embedded NUL") << QStringLiteral("col") + QChar(0) + QStringLiteral("our");
}

void TestSpellChecker::oddWordsAreHandled()
{
    QFETCH(QString, word);
    SpellChecker::setLanguage(3);
    QElapsedTimer timer;
    timer.start();
    SpellChecker::isCorrect(word);
    SpellChecker::suggestions(word);
    // The limit covers both calls together and is aimed at the 10000-character row, where the
    // search for suggestions could grow out of hand.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // nothing of the odd word is carried into the next one
    QVERIFY(SpellChecker::isCorrect(QStringLiteral("colour")));
    QVERIFY(!SpellChecker::isCorrect(QStringLiteral("colur")));
}

VELMORA_TEST_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
