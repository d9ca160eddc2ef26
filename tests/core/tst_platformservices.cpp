// Programs for editing images outside the application (records, the list and the stored paths,
// the editor start) and the program's restart.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/PlatformServices.h"
#include "core/UserDefault.h"
#include "gui/ExternalEditSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>

#include <sys/stat.h>

using velmora::test::LogCapture;

namespace {

// The path comes from a build definition. The restart tests run this program as a child process,
// wait for it to exit and then look for the record file that shows whether the restart worked.
const QString kRestartProbe = QStringLiteral(VELMORA_RESTART_PROBE);

// An image box whose content the test decides.
class ContentImageItem : public ImageItem
{
public:
    explicit ContentImageItem(bool content) : mContent(content) {}
    bool hasContent() const override { return mContent; }

private:
    bool mContent;
};

// Replaces the whole content and gives the owner alone the right to run the file. It is closed
// before the function returns, as Linux refuses to execute a file that is still open for writing.
bool writeExecutable(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Reads the settings directly, not the list in memory, so a test sees what was really stored. A
// missing key reads as an empty list.
QStringList storedPrograms()
{
    return QSettings().value("externalApplications").toStringList();
}

// Waits for `path` to appear; false after `timeoutMs`.
bool waitForFile(const QString &path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // qWait runs the event loop while it waits, so timers and process signals keep working. The
    // check after the loop still counts a file that appeared during the last wait.
    while (!QFileInfo::exists(path) && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    return QFileInfo::exists(path);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers first wait
// for the file to exist.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// init() runs before each test and each data row, so no stored program or editor record carries
// over. The folder tree made by initTestCase() is shared by the tests, which read it and leave it
// unchanged.
class TestPlatformServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void addExternalApplication_data();
    void addExternalApplication();
    void sameNameListedOnce();
    void recordEqualityAndMetaType();

    void launchExternalEditor_data();
    void launchExternalEditor();

    void restartApplication_data();
    void restartApplication();
    void restartWithMissingProgram();

private:
    QString mRoot;
    QString mRecord;
};

void TestPlatformServices::initTestCase()
{
    // The tree needs a temporary folder without leftovers: QFile::link and mkfifo fail when the
    // name already exists, and a failure here keeps the tests from running.
    mRoot = QDir::tempPath() + "/programs";
    QVERIFY(QDir().mkpath(mRoot + "/bin/dir"));
    QVERIFY(QDir().mkpath(mRoot + "/other"));
    QVERIFY(writeExecutable(mRoot + "/bin/tool", "#!/bin/sh\n"));
    QVERIFY(writeExecutable(mRoot + "/other/tool", "#!/bin/sh\n"));
    QFile plain(mRoot + "/bin/plain.txt");
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QFile::link(mRoot + "/bin/tool", mRoot + "/link-to-tool"));
    QVERIFY(QFile::link(mRoot + "/bin/dir", mRoot + "/link-to-dir"));
    QVERIFY(writeExecutable(mRoot + "/bin/two\nlines", "#!/bin/sh\n"));
    // Mode 0700 gives the pipe the owner's execute bit, so it has to be refused for its file type
    // and not for a missing permission.
    QCOMPARE(::mkfifo(QFile::encodeName(mRoot + "/bin/fifo").constData(), 0700), 0);
    // Rows such as bin/tool are resolved against the working directory, so this must be the root
    // for them to give mRoot + "/bin/tool".
    QVERIFY(QDir::setCurrent(mRoot));

    // The editor stand-in records how many arguments it got and each of them, NUL-ended.
    mRecord = QDir::tempPath() + "/editor-record";
    // The script fills a .tmp file and renames it at the end, so waitForFile() cannot see a
    // half-written record. For a single argument P the record is the line "1", then P and a NUL
    // byte. The record path stands between single quotes in the script and so must not contain
    // one.
    QVERIFY(writeExecutable(mRoot + "/editor-stub", "#!/bin/sh\n"
                                                    "printf '%s\\n' \"$#\" > '" +
                                                        mRecord.toUtf8() +
                                                        ".tmp'\n"
                                                        "printf '%s\\0' \"$@\" >> '" +
                                                        mRecord.toUtf8() +
                                                        ".tmp'\n"
                                                        "mv '" +
                                                        mRecord.toUtf8() + ".tmp' '" + mRecord.toUtf8() +
                                                        "'\n"));
}

void TestPlatformServices::init()
{
    UserDefault::clearExternalApplications();
    // A record left by an earlier row would make waitForFile() report a start that did not happen.
    QFile::remove(mRecord);
}

void TestPlatformServices::addExternalApplication_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("expectedPath"); // below the root; empty for the empty record
    QTest::addColumn<QString>("expectedName");

    // This has to be the same folder as mRoot, because the test puts mRoot in front of
    // expectedPath.
    const QString root = QDir::tempPath() + "/programs";
    QTest::newRow("empty path") << "" << true << ""
                                << "";
    QTest::newRow("plain file") << root + "/bin/plain.txt" << true << ""
                                << "";
    QTest::newRow("folder") << root + "/bin/dir" << true << ""
                            << "";
    QTest::newRow("missing file") << root + "/bin/missing" << true << ""
                                  << "";
    QTest::newRow("link to a folder") << root + "/link-to-dir" << true << ""
                                      << "";
    // The link is not resolved: the record keeps the link's own path and name, not those of
    // bin/tool.
    QTest::newRow("link to a program") << root + "/link-to-tool" << true << "/link-to-tool"
                                       << "link-to-tool";
    QTest::newRow("not remembered") << root + "/bin/tool" << false << "/bin/tool"
                                    << "tool";
    QTest::newRow("relative") << "bin/tool" << true << "/bin/tool"
                              << "tool";
    QTest::newRow("relative with a dot") << "./other/tool" << true << "/other/tool"
                                         << "tool";
    QTest::newRow("fifo") << root + "/bin/fifo" << true << ""
                          << "";
    // An executable whose name holds a line break is still no program to start.
    QTest::newRow("line break in the name") << root + "/bin/two\nlines" << true << ""
                                            << "";
    // Common file systems allow 255 bytes for one name, so no such file can exist.
    QTest::newRow("5000 characters") << root + "/bin/" + QString(5000, QLatin1Char('x')) << true << ""
                                     << "";
}

void TestPlatformServices::addExternalApplication()
{
    QFETCH(QString, path);
    QFETCH(bool, remember);
    QFETCH(QString, expectedPath);
    QFETCH(QString, expectedName);

    ExternalApplicationList list;
    // The leading :: is needed: inside the class the plain name finds this slot, which hides the
    // free function.
    const ExternalApplication record = ::addExternalApplication(list, path, remember);
    // A refusal must leave no trace in the result, the list or the settings. The early return also
    // keeps list.first() below from being called on an empty list.
    if (expectedPath.isEmpty()) {
        QVERIFY(record.isEmpty());
        QVERIFY(list.isEmpty());
        QCOMPARE(storedPrograms(), QStringList());
        return;
    }
    QCOMPARE(record.path, mRoot + expectedPath);
    QVERIFY(QFileInfo(record.path).isAbsolute());
    QCOMPARE(record.name, expectedName);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().path, record.path);
    // Stored as it was passed, relative forms included.
    QCOMPARE(storedPrograms(), remember ? QStringList{path} : QStringList());
}

// The file name decides whether a program is already listed. Both paths end in "tool", so after
// bin/tool the other two calls leave the list and the settings at one entry, and the first path
// wins.
void TestPlatformServices::sameNameListedOnce()
{
    ExternalApplicationList list;
    const ExternalApplication first = ::addExternalApplication(list, mRoot + "/bin/tool", true);
    const ExternalApplication second = ::addExternalApplication(list, mRoot + "/other/tool", true);
    const ExternalApplication again = ::addExternalApplication(list, mRoot + "/bin/tool", true);

    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().path, mRoot + "/bin/tool");
    // The record is still returned, with its own path.
    QCOMPARE(second.path, mRoot + "/other/tool");
    QCOMPARE(again.path, first.path);
    QCOMPARE(storedPrograms(), QStringList{mRoot + "/bin/tool"});
}

// Records are equal when their names are: sameName has another path and no icon and still equals
// tool, while "Tool" differs because case counts.
void TestPlatformServices::recordEqualityAndMetaType()
{
    ExternalApplicationList list;
    const ExternalApplication tool = ::addExternalApplication(list, mRoot + "/bin/tool", false);
    ExternalApplication sameName = {mRoot + "/other/tool", "tool", QIcon()};
    ExternalApplication otherName = tool;
    otherName.name = "Tool";
    QVERIFY(tool == sameName);
    QVERIFY(tool != otherName);
    QVERIFY(ExternalApplication() == ExternalApplication());
    QVERIFY(!tool.icon.isNull());
    QVERIFY(tool.icon.availableSizes().contains(QSize(16, 16)));

    // fromName finds just types that are already registered, so this look-up stands before the
    // test's own use of fromType and fromValue.
    const QMetaType type = QMetaType::fromName("ExternalApplication");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<ExternalApplication>());
    const QVariant carried = QVariant::fromValue(tool);
    QCOMPARE(carried.value<ExternalApplication>().path, tool.path);
}

// Each row after the first breaks exactly one condition, so a start in such a row points to the
// check that failed.
void TestPlatformServices::launchExternalEditor_data()
{
    QTest::addColumn<QString>("failing"); // the condition that does not hold; empty: all hold
    QTest::newRow("all conditions hold") << "";
    QTest::newRow("empty name") << "name";
    QTest::newRow("empty path") << "path";
    QTest::newRow("timer gone") << "timer";
    QTest::newRow("image box gone") << "box";
    QTest::newRow("image box without content") << "content";
    QTest::newRow("missing program") << "program";
}

void TestPlatformServices::launchExternalEditor()
{
    QFETCH(QString, failing);

    // A shell would split this name at the blank and expand $(x). The record must show one
    // unchanged argument, which proves that the path reaches the editor without a shell in
    // between.
    const QString photo = QDir::tempPath() + "/a b'$(x).jpg";
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ExternalApplicationList list;
    ExternalEditSession session;
    session.url = QUrl::fromLocalFile(photo);
    session.application = ::addExternalApplication(list, mRoot + "/editor-stub", false);
    QVERIFY(!session.application.isEmpty());
    auto *box = new ContentImageItem(failing != "content");
    auto *timer = new QTimer;
    session.imageBox = box;
    session.timer = timer;
    if (failing == "name")
        session.application.name.clear();
    if (failing == "path")
        session.application.path.clear();
    // The session's pointers must become null when their object is deleted. The clean-up below
    // deletes through them again, which is harmless for null but would otherwise free the object
    // twice.
    if (failing == "timer")
        delete timer;
    if (failing == "box")
        delete box;
    if (failing == "program")
        session.application.path = mRoot + "/no-such-editor";

    LogCapture log;
    ::launchExternalEditor(session);
    // A successful start returns as soon as the record appears. The other rows spend the full 500
    // ms, as an absent file can just be waited for.
    const bool started = waitForFile(mRecord, failing.isEmpty() ? 10000 : 500);
    // Deleted before the comparisons, because a failing QCOMPARE leaves the function at once.
    delete session.imageBox.data();
    delete session.timer.data();

    QCOMPARE(started, failing.isEmpty());
    if (started)
        QCOMPARE(readAll(mRecord), "1\n" + QDir::toNativeSeparators(photo).toUtf8() + '\0');
    // Only the missing program gets as far as a failed start and its warning. The other broken
    // conditions end without this message.
    QCOMPARE(log.contains("could not start", QtWarningMsg), failing == "program");
}

void TestPlatformServices::restartApplication_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("with OpenGL") << QStringList{"-opengl"};
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("spaces and shell characters") << QStringList{"a b", "$(x)", "'"};
}

void TestPlatformServices::restartApplication()
{
    QFETCH(QStringList, arguments);

    // Each row gets its own record, restart-1, restart-2 and so on, so a file from an earlier row
    // cannot pass for a new restart.
    static int run = 0;
    const QString record = QDir::tempPath() + "/restart-" + QString::number(++run);
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_RESTART_RECORD", record);
    // JSON carries the list through one environment variable and keeps the borders between
    // arguments, so "a b" stays one entry.
    environment.insert("VELMORA_RESTART_ARGUMENTS",
                       QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson()));
    first.setProcessEnvironment(environment);
    first.start(kRestartProbe, {});
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
    // The first process has already ended here and the test holds no handle to its successor, so
    // the record file is the sign that one ran.
    QVERIFY(waitForFile(record, 10000));
    QCOMPARE(QJsonDocument::fromJson(readAll(record)).array().toVariantList(), QVariant(arguments).toList());
}

void TestPlatformServices::restartWithMissingProgram()
{
    // A copy of the program that removes its own file before it asks for the restart.
    const QString copy = QDir::tempPath() + "/restart-copy";
    // The probe deletes its own file in this test, so it works on a copy and leaves the original
    // for the other tests.
    QVERIFY(QFile::copy(kRestartProbe, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString record = QDir::tempPath() + "/restart-missing";

    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_RESTART_RECORD", record);
    environment.insert("VELMORA_RESTART_REMOVE_SELF", "1");
    first.setProcessEnvironment(environment);
    first.start(copy, {});
    QVERIFY(first.waitForFinished(10000));
    // The exit code is 0 although the restart fails, so the failure shows in the error output
    // alone.
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(copy));
    // The message comes from another process, where a LogCapture of this test would not see it.
    const QString err = QString::fromLocal8Bit(first.readAllStandardError());
    QVERIFY2(err.contains("restartApplication - could not start"), qPrintable(err));
    QVERIFY(!waitForFile(record, 500));
}

VELMORA_TEST_MAIN(TestPlatformServices)
#include "tst_platformservices.moc"
