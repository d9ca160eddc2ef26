// The user-interface language chosen at the first call of a run: from the system locale when
// nothing is stored (and then stored), the stored text otherwise; fixed for the rest of the run.
// Every case runs the probe in processes of their own with their own LC_ALL and settings folder.
#include "TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// The exit code stays -1 unless the process ended normally, and the object stays empty unless
// standard output held a JSON object, so a failed run compares unequal to what the tests expect.
struct ProbeRun
{
    int exitCode = -1;
    QJsonObject output;
};

// One object stands for one settings folder. Runs of the same object share that folder, so a value
// written by one process is found by the next; a new object starts with an empty folder.
class LanguageProbe
{
public:
    explicit LanguageProbe(const QString &systemLocale)
    {
        mEnvironment = QProcessEnvironment::systemEnvironment();
        // keys() hands back a list of its own, so entries can be removed during the loop.
        for (const QString &name : mEnvironment.keys()) {
            if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
                name.startsWith(QLatin1String("LC_")))
                mEnvironment.remove(name);
        }
        // Set after the loop, which removes every name that begins with LC_.
        mEnvironment.insert("LC_ALL", systemLocale);
        mEnvironment.insert("XDG_CONFIG_HOME", mConfig.path());
    }

    bool isValid() const { return mConfig.isValid(); }

    ProbeRun run(const QStringList &arguments) const
    {
        ProbeRun result;
        QProcess probe;
        probe.setProcessEnvironment(mEnvironment);
        probe.start(QStringLiteral(VELMORA_LOCALISATION_PROBE), arguments);
        // False as well when the process could not be started. After 60 seconds the process is
        // killed and waited for, since a QProcess must not be destroyed while its process still
        // runs.
        if (!probe.waitForFinished(60000)) {
            probe.kill();
            probe.waitForFinished();
            return result;
        }
        // exitCode() means nothing after a crash, so a crash is reported as -1.
        result.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
        result.output = QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
        return result;
    }

private:
    QTemporaryDir mConfig;
    QProcessEnvironment mEnvironment;
};

} // namespace

class TestLanguageChoice : public QObject
{
    Q_OBJECT
private slots:
    void firstCallOfARun_data();
    void firstCallOfARun();
    void answerIsFixedForTheRun();
};

// An empty stored text has two meanings, told apart by preset: false leaves the folder without a
// value, true writes the empty text before the choice. The last column names the locale that goes
// with the code.
void TestLanguageChoice::firstCallOfARun_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("storedAfterwards");
    QTest::addColumn<QString>("localeName");

    QTest::newRow("Swiss German system") << "de_CH.UTF-8" << false << ""
                                         << "de"
                                         << "de"
                                         << "de_DE";
    QTest::newRow("French system") << "fr_FR" << false << ""
                                   << "fr"
                                   << "fr"
                                   << "fr_FR";
    // Italian is not chosen from the system locale: the choice falls back to en, and en is what
    // gets stored. A stored it, two rows below, is kept.
    QTest::newRow("Italian system") << "it_IT" << false << ""
                                    << "en"
                                    << "en"
                                    << "en_US";
    QTest::newRow("C locale") << "C" << false << ""
                              << "en"
                              << "en"
                              << "en_US";
    QTest::newRow("stored Italian") << "de_CH.UTF-8" << true << "it"
                                    << "it"
                                    << "it"
                                    << "it_IT";
    QTest::newRow("stored French on a German system") << "de_DE" << true << "fr"
                                                      << "fr"
                                                      << "fr"
                                                      << "fr_FR";
    // Bad stored values come back unchanged; an empty one counts as none.
    QTest::newRow("stored empty") << "fr_FR" << true << ""
                                  << "fr"
                                  << "fr"
                                  << "fr_FR";
    QTest::newRow("stored path") << "de_CH.UTF-8" << true << "../x"
                                 << "../x"
                                 << "../x"
                                 << "C";
    QTest::newRow("stored locale name") << "fr_FR" << true << "de_CH"
                                        << "de_CH"
                                        << "de_CH"
                                        << "de_CH";
    // The code keeps its capitals, while the locale made from it is the same de_DE as for de.
    QTest::newRow("stored upper case") << "fr_FR" << true << "DE"
                                       << "DE"
                                       << "DE"
                                       << "de_DE";
    const QString huge(10000, QLatin1Char('q'));
    QTest::newRow("stored 10000 characters") << "fr_FR" << true << huge << huge << huge << "C";
}

void TestLanguageChoice::firstCallOfARun()
{
    QFETCH(QString, systemLocale);
    QFETCH(bool, preset);
    QFETCH(QString, stored);
    QFETCH(QString, code);
    QFETCH(QString, storedAfterwards);
    QFETCH(QString, localeName);

    const LanguageProbe probe(systemLocale);
    QVERIFY(probe.isValid());
    // Writing the preset in a process of its own leaves the choose run below as the first call of
    // its run.
    if (preset)
        QCOMPARE(probe.run({"store", stored}).exitCode, 0);

    const ProbeRun chosen = probe.run({"choose"});
    QCOMPARE(chosen.exitCode, 0);
    QCOMPARE(chosen.output.value("code").toString(), code);
    QCOMPARE(chosen.output.value("locale").toString(), localeName);

    // A further process reads the folder, so this sees what was written there rather than what the
    // choosing process held in memory.
    const ProbeRun later = probe.run({"read"});
    QCOMPARE(later.exitCode, 0);
    QVERIFY(later.output.value("stored").toBool());
    QCOMPARE(later.output.value("userLanguage").toString(), storedAfterwards);
}

// Both answers come from one process; two runs would each make a first call. A key missing from
// the output reads as an empty string and fails against de.
void TestLanguageChoice::answerIsFixedForTheRun()
{
    const LanguageProbe probe("de_CH.UTF-8");
    QVERIFY(probe.isValid());
    const ProbeRun run = probe.run({"choose-twice"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output.value("first").toString(), QStringLiteral("de"));
    QCOMPARE(run.output.value("second").toString(), QStringLiteral("de"));
}

VELMORA_TEST_MAIN(TestLanguageChoice)
#include "tst_languagechoice.moc"
