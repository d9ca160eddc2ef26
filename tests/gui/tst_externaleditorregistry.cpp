// The external editor registry: the programs known in a run and their stored list (also as the
// next start sees it), the program dialog, and the edit sessions with the start of a program on
// a session's file. The program is a recording script.
#include "TestMain.h"

#include "../core/UserDefaultProbe.h"
#include "DialogResponder.h"

#include "core/PlatformServices.h"
#include "core/UserDefault.h"
#include "gui/ExternalEditorRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace velmora::test;

namespace {

// A script that records the number of its arguments and each of them, one a line, in
// "<its path>.record".
bool writeRecorder(const QString &path)
{
    // Truncates a file left at this path by an earlier row, so the script's text is the same each
    // time.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The script writes to "$0.part" and then renames it, so a test that polls for "<path>.record"
    // finds either no file or the complete one. "$0" is the path the script was started by, which
    // puts the record beside the script. Started with the single argument x, it records the two
    // lines "1" and "x".
    file.write("#!/bin/sh\n"
               "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.part\"\n"
               "mv \"$0.part\" \"$0.record\"\n");
    // Closed before the script can run: Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A missing record gives an empty list, and openStartsTheProgram() polls on exactly that. Skipping
// empty parts drops the piece behind the last line break.
QStringList recordOf(const QString &program)
{
    QFile file(program + QStringLiteral(".record"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Keeps the order of the list, so the comparisons below check the order as well as the names.
QStringList namesOf(const ExternalApplicationList &programs)
{
    QStringList names;
    for (const ExternalApplication &program : programs)
        names << program.name;
    return names;
}

ExternalEditorRegistry *registry()
{
    return ExternalEditorRegistry::instance();
}

} // namespace

// All test functions share one folder and the one registry instance. The files in the folder stay
// from test to test, except where storedPrograms() wipes it, while cleanup() empties the registry
// and the store.
class TestExternalEditorRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test function and each data row, also after a failed one.
    void cleanup();

    void storedPrograms_data();
    void storedPrograms();
    void knownProgramsOnlyGrow();
    void chooseProgram_data();
    void chooseProgram();
    void clearedAlsoForTheNextStart();
    void sessionsAreKeptByPath();
    void openStartsTheProgram_data();
    void openStartsTheProgram();

private:
    // A recording program at `relative` below the test's folder; its path.
    QString program(const QString &relative);

    QTemporaryDir mDir;
};

void TestExternalEditorRegistry::initTestCase()
{
    QVERIFY(mDir.isValid());
}

void TestExternalEditorRegistry::cleanup()
{
    // Clears the store as well as the list of this run. The sessions have to go too:
    // openStartsTheProgram() expects a count of 1, and the entry sessionsAreKeptByPath() made for
    // a.jpeg would raise it to 2.
    registry()->clearPrograms();
    registry()->resetForTesting();
}

// QFile creates no folders, so the parent is made first. The file name becomes the listed name,
// "a/alpha" being listed as "alpha". An empty result means the script could not be written.
QString TestExternalEditorRegistry::program(const QString &relative)
{
    const QString path = mDir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    return writeRecorder(path) ? path : QString();
}

void TestExternalEditorRegistry::storedPrograms_data()
{
    QTest::addColumn<QStringList>("stored"); // most recent first, below the test's folder
    // "listed" holds the names the registry gives, "kept" the paths the store still holds after
    // the registry has read it.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("two programs") << QStringList{"a/alpha", "b/beta"} << QStringList{"alpha", "beta"}
                                  << QStringList{"a/alpha", "b/beta"};
    // The folder name "gone" is a signal to the test: the script is created and stored, then
    // deleted before the registry reads the store.
    QTest::newRow("a program removed since")
        << QStringList{"gone/alpha", "b/beta"} << QStringList{"beta"} << QStringList{"b/beta"};
    // Read front to back, the entry nearer the front is added first and listed.
    QTest::newRow("one name in two folders")
        << QStringList{"b/alpha", "a/alpha"} << QStringList{"alpha"} << QStringList{"b/alpha", "a/alpha"};
    // The fifo and the folder carry execute permission but are no regular files. The third is a
    // proper script whose path contains a line break. All three disappear from the list and from
    // the store.
    QTest::newRow("a fifo, a folder, a line break") << QStringList{"fifo", "folder", "two\nlines", "b/beta"}
                                                    << QStringList{"beta"} << QStringList{"b/beta"};
}

void TestExternalEditorRegistry::storedPrograms()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, kept);

    const QDir root(mDir.path());
    // Wipes what earlier rows and tests left, then makes the folder again under the same path, so
    // mDir keeps pointing to it.
    QDir(mDir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(mDir.path()));
    // Each addition goes to the front of the store, so the row is added from its end: for
    // {a/alpha, b/beta} beta goes in first and alpha second, which leaves alpha in front.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it) {
        const QString path = root.filePath(*it);
        if (*it == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0700), 0);
        else if (*it == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(!program(*it).isEmpty());
        UserDefault::addExternalApplication(path);
    }
    // Deleted only after it was stored, so the store holds an entry that was valid when it was
    // added.
    for (const QString &entry : std::as_const(stored)) {
        if (entry.startsWith(QLatin1String("gone/")))
            QVERIFY(QFile::remove(root.filePath(entry)));
    }

    const ExternalApplicationList programs = registry()->programs(QStringLiteral("jpeg"));
    QCOMPARE(namesOf(programs), listed);
    // The name alone cannot tell b/alpha from a/alpha. The path shows that the front entry of the
    // store was the one listed.
    if (listed.contains(QStringLiteral("alpha")))
        QCOMPARE(programs.constFirst().path, root.filePath(stored.constFirst()));
    // Not being listed is no reason to leave the store: a/alpha stays stored behind b/alpha
    // although its name is taken. Entries that cannot be started are removed by the reading
    // itself.
    QStringList expected;
    for (const QString &entry : std::as_const(kept))
        expected << root.filePath(entry);
    QCOMPARE(UserDefault::externalApplications(), expected);
    // A second reading lists them once.
    QCOMPARE(namesOf(registry()->programs()), listed);
}

// Reading adds the stored programs to those already known in this run and takes none away, which
// is why emptying the store directly differs from clearPrograms().
void TestExternalEditorRegistry::knownProgramsOnlyGrow()
{
    UserDefault::addExternalApplication(program(QStringLiteral("a/alpha")));
    QCOMPARE(namesOf(registry()->programs()), QStringList{"alpha"});
    // The store emptied from elsewhere: this run still knows the program.
    UserDefault::clearExternalApplications();
    // beta is now the only stored program, yet it is listed behind alpha, because new names are
    // appended to the known ones.
    UserDefault::addExternalApplication(program(QStringLiteral("b/beta")));
    QCOMPARE(namesOf(registry()->programs()), (QStringList{"alpha", "beta"}));
}

void TestExternalEditorRegistry::chooseProgram_data()
{
    // An empty answer cancels the dialog. "record" tells whether chooseProgram() returns a filled
    // record.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");

    // The new program goes to the front of the store but to the end of the list.
    QTest::newRow("a new program") << "c/gamma" << true << QStringList{"c/gamma", "a/alpha"}
                                   << QStringList{"alpha", "gamma"};
    // The name alpha is taken, so the chosen file is returned to the caller but neither stored nor
    // listed.
    QTest::newRow("a file of a listed name")
        << "c/alpha" << true << QStringList{"a/alpha"} << QStringList{"alpha"};
    QTest::newRow("not executable") << "c/plain" << false << QStringList{"a/alpha"} << QStringList{"alpha"};
    QTest::newRow("cancelled") << "" << false << QStringList{"a/alpha"} << QStringList{"alpha"};
}

void TestExternalEditorRegistry::chooseProgram()
{
    QFETCH(QString, answer);
    QFETCH(bool, record);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);

    const QDir root(mDir.path());
    UserDefault::addExternalApplication(program(QStringLiteral("a/alpha")));
    // This reading makes alpha known before the dialog opens; the row with a second alpha depends
    // on that.
    QCOMPARE(namesOf(registry()->programs()), QStringList{"alpha"});
    QString chosen;
    if (!answer.isEmpty()) {
        chosen = program(answer);
        // program() has set the execute bit, so this row takes it away again.
        if (answer.endsWith(QLatin1String("plain")))
            QVERIFY(QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    DialogResponder responder;
    // Set before the call, because chooseProgram() returns only once its dialog has been answered.
    responder.answer(chosen.isEmpty() ? DialogAnswer::cancel() : DialogAnswer::path(chosen));
    const ExternalApplication result = registry()->chooseProgram();
    // One dialog in each row: refusing the file that is not executable leads to no second one in
    // the responder's records.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("QFileDialog"));
    if (record) {
        // The chosen file's own record, also when its name was listed already.
        QCOMPARE(result.path, chosen);
        QCOMPARE(result.name, QFileInfo(chosen).fileName());
    } else {
        QVERIFY(result.isEmpty());
    }
    QStringList expected;
    for (const QString &entry : std::as_const(stored))
        expected << root.filePath(entry);
    QCOMPARE(UserDefault::externalApplications(), expected);
    QCOMPARE(namesOf(registry()->programs()), listed);
}

void TestExternalEditorRegistry::clearedAlsoForTheNextStart()
{
    UserDefault::addExternalApplication(program(QStringLiteral("a/alpha")));
    QCOMPARE(namesOf(registry()->programs()), QStringList{"alpha"});
    // The probe must find one entry here. Otherwise the empty list below could also come from a
    // probe that reads nothing.
    ProbeResult before = runUserDefaultProbe({"external-programs"});
    QCOMPARE(before.exitCode, 0);
    QCOMPARE(before.output.value("externalApplications").toArray().size(), 1);

    // Unlike UserDefault::clearExternalApplications(), this also forgets the programs known in
    // this run.
    registry()->clearPrograms();
    QVERIFY(registry()->programs().isEmpty());
    const ProbeResult after = runUserDefaultProbe({"external-programs"});
    QCOMPARE(after.exitCode, 0);
    QVERIFY(after.output.value("externalApplications").toArray().isEmpty());
}

void TestExternalEditorRegistry::sessionsAreKeptByPath()
{
    ImageItem box;
    box.setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    ExternalEditSession session = ExternalEditSession::create();
    QVERIFY(session.timer);
    QCOMPARE(session.timer->parent(), nullptr);
    QVERIFY(session.timer->isSingleShot());
    QVERIFY(session.contentHash.isEmpty());
    QVERIFY(!session.lastModified.isValid());
    QCOMPARE(session.fileSize, qint64(0));
    QVERIFY(session.application.isEmpty());
    QVERIFY(!session.imageBox);
    session.imageBox = &box;
    session.url = QUrl::fromLocalFile(mDir.filePath(QStringLiteral("a.jpeg")));

    // An unknown path gives null, so callers have to check the result. The key is the local path,
    // not the URL.
    QVERIFY(!registry()->session(session.url.toLocalFile()));
    registry()->registerSession(session.url.toLocalFile(), session);
    ExternalEditSession *stored = registry()->session(session.url.toLocalFile());
    QVERIFY(stored);
    // A copy: it shares the timer and the box.
    QVERIFY(stored != &session);
    QCOMPARE(stored->timer.data(), session.timer.data());
    QCOMPARE(stored->imageBox.data(), &box);

    // Updated in place.
    stored->contentHash = QStringLiteral("abc");
    stored->fileSize = 42;
    // Looked up again on purpose: the new values show that session() hands out the stored entry
    // itself and not a copy of it.
    QCOMPARE(registry()->session(session.url.toLocalFile())->contentHash, QStringLiteral("abc"));
    QCOMPARE(registry()->session(session.url.toLocalFile())->fileSize, qint64(42));

    // Registering again replaces the entry.
    registry()->registerSession(session.url.toLocalFile(), session);
    // The path is the same, so the count stays 1. The local session never received "abc", so its
    // empty hash is what the entry holds now.
    QCOMPARE(registry()->sessionCount(), 1);
    QVERIFY(registry()->session(session.url.toLocalFile())->contentHash.isEmpty());
}

void TestExternalEditorRegistry::openStartsTheProgram_data()
{
    // Names the one part that is left out or deleted; empty means that nothing is missing.
    QTest::addColumn<QString>("missing");
    QTest::newRow("everything there") << "";
    QTest::newRow("no program") << "program";
    QTest::newRow("timer deleted") << "timer";
    QTest::newRow("box deleted") << "box";
    QTest::newRow("box without photo") << "photo";
}

void TestExternalEditorRegistry::openStartsTheProgram()
{
    QFETCH(QString, missing);

    const QString script = program(QStringLiteral("bin/recorder"));
    // The script has the same path in each row. A record left by the first row would make the rows
    // that expect no start fail.
    QFile::remove(script + QStringLiteral(".record"));
    ExternalApplicationList list;
    // A folder and a file name a shell would take apart.
    const QString file = mDir.filePath(QStringLiteral("temp files/a b'$(x).jpeg"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // An empty file is enough, since the recorder writes down its arguments and never opens the
    // photo.
    QFile photo(file);
    QVERIFY(photo.open(QIODevice::WriteOnly));
    photo.close();

    auto box = std::make_unique<ImageItem>();
    if (missing != QLatin1String("photo"))
        box->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    ExternalEditSession session = ExternalEditSession::create();
    session.url = QUrl::fromLocalFile(file);
    session.imageBox = box.get();
    // Without this the application stays empty, as create() leaves it.
    if (missing != QLatin1String("program"))
        session.application = addExternalApplication(list, script, false);
    // The timer and the box are deleted after the session received them, so open() meets pointers
    // whose objects are gone, not ones that were never set.
    if (missing == QLatin1String("timer"))
        delete session.timer.data();
    if (missing == QLatin1String("box"))
        box.reset();

    registry()->open(session);
    // Registered in every case, under the file's local path.
    QCOMPARE(registry()->sessionCount(), 1);
    QVERIFY(registry()->session(file));
    if (missing.isEmpty()) {
        // The program runs as a process of its own, so its record appears some time after open()
        // has returned.
        QTRY_VERIFY_WITH_TIMEOUT(!recordOf(script).isEmpty(), 10000);
        // The "1" is the argument count. A shell would have split the path at its spaces and acted
        // on the quote and the $(x).
        QCOMPARE(recordOf(script), (QStringList{"1", QDir::toNativeSeparators(file)}));
    } else {
        // A start that must not happen gives no event to wait for, so a script started by mistake
        // gets 300 ms to leave its record.
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(script + QStringLiteral(".record")));
    }
    // create() gives the timer no parent, so it is deleted by hand. In the "timer" row the pointer
    // is null by now, and deleting null does nothing.
    delete session.timer.data();
}

VELMORA_TEST_MAIN(TestExternalEditorRegistry)
#include "tst_externaleditorregistry.moc"
