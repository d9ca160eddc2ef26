// Temporary names: uniqueness and the record in the settings, templates in a given folder, the
// private folder of names without one, failures, and the clean-up of the next start.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/TempFileManager.h"
#include "core/UserDefault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using velmora::test::LogCapture;

namespace {

// The tests look at this key directly through QSettings as well as through UserDefault, so the
// record is checked both as the program reads it and as it is stored.
const QString kKey = QStringLiteral("lastUsedTempFiles");

// Syncs a new QSettings object before asking, so the answer reflects the file and not just what
// this process last had in memory. An empty list that is still stored counts as present.
bool storedKeyPresent()
{
    QSettings settings;
    settings.sync();
    return settings.contains(kKey);
}

// Creates or truncates the file and returns true only if it opened and write() took all the bytes.
// The file is closed when the local QFile goes out of scope, so callers can check it at once.
bool writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TempFileManagerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. The exact list comparisons below rely on
    // the record being empty at that point.
    void init() { UserDefault::clearLastUsedTempFiles(); }

    void namesAreUniqueRecordedAndLeaveNoFile_data();
    void namesAreUniqueRecordedAndLeaveNoFile();
    void nameWithoutFolderIsInPrivateTemporaryFolder();
    void privateFolderRefusesForeignEntries_data();
    void privateFolderRefusesForeignEntries();
    void unusableFolderGivesEmptyNameAndNoRecord();
    void removeTempFilesDeletesRecordedFiles();
};

void TempFileManagerTest::namesAreUniqueRecordedAndLeaveNoFile_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("fileTemplate");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("no folder, no template") << false << QString() << QString();
    QTest::newRow("folder and image template")
        << true << QStringLiteral("XXXXXX.jpg") << QStringLiteral(".jpg");
    QTest::newRow("folder and template with prefix")
        << true << QStringLiteral("edit-XXXXXX.png") << QStringLiteral(".png");
}

void TempFileManagerTest::namesAreUniqueRecordedAndLeaveNoFile()
{
    QFETCH(bool, withFolder);
    QFETCH(QString, fileTemplate);
    QFETCH(QString, suffix);

    QTemporaryDir folder(QDir::homePath() + QStringLiteral("/names-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString base = withFolder ? folder.path() : QString();

    const QString first = TempFileManager::createTempFileName(base, fileTemplate);
    // Nothing creates the first file between the two calls, so the second name has to differ
    // without an existing file standing in its way.
    const QString second = TempFileManager::createTempFileName(base, fileTemplate);
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    QVERIFY(first != second);
    QVERIFY(QFileInfo(first).isAbsolute());
    QVERIFY2(!QFileInfo::exists(first), qPrintable(first));
    QVERIFY2(!QFileInfo::exists(second), qPrintable(second));
    QVERIFY(first.endsWith(suffix));
    // Both sides go through QFileInfo, so two absolute paths of the same form are compared.
    if (withFolder)
        QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    // The comparison is exact: each name is recorded once, in the order of the calls, and nothing
    // else is in the list.
    QCOMPARE(UserDefault::lastUsedTempFiles(), (QStringList{first, second}));
    // What a later start reads.
    QCOMPARE(QSettings().value(kKey).toStringList(), (QStringList{first, second}));
}

void TempFileManagerTest::nameWithoutFolderIsInPrivateTemporaryFolder()
{
    const QString name = TempFileManager::createTempFileName(QString(), QString());
    QVERIFY(!name.isEmpty());
    const QFileInfo info(name);
    QVERIFY2(info.fileName().startsWith(QCoreApplication::applicationName() + QLatin1Char('.')),
             qPrintable(name));
    QVERIFY(DbFile::isInTempDirectory(name));

    // The folder is the user's own and closed to everybody else.
    const QString folder = info.absolutePath();
    // The name may not lie directly in the shared temporary folder; a subfolder is expected.
    QVERIFY(folder != QFileInfo(QDir::tempPath()).absoluteFilePath());
    struct stat st
    {
    };
    // lstat() does not follow links, so a link to a folder would fail the directory check below
    // instead of passing as its target.
    QCOMPARE(lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QCOMPARE(st.st_uid, getuid());

    // A name can be used: the caller creates its file there.
    QVERIFY(writeFile(name));
}

void TempFileManagerTest::privateFolderRefusesForeignEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("usable");

    QTest::newRow("a regular file in its place") << QStringLiteral("file") << false;
    QTest::newRow("a link to another folder") << QStringLiteral("link") << false;
    // The one usable row: the entry is a real folder of the same user, so its permissions can be
    // narrowed to 0700 instead of giving up.
    QTest::newRow("our own folder open to others") << QStringLiteral("open folder") << true;
    QTest::newRow("the temporary folder is missing") << QStringLiteral("missing") << false;
}

void TempFileManagerTest::privateFolderRefusesForeignEntries()
{
    QFETCH(QString, kind);
    QFETCH(bool, usable);

    // A temporary folder of this case's own, so the real private folder stays untouched.
    QTemporaryDir temp(QDir::homePath() + QStringLiteral("/tmp-XXXXXX"));
    QVERIFY(temp.isValid());
    // Kept as raw bytes and put back by the scope guard below. The guard also runs when a failed
    // check returns early, so later tests see the old temporary folder again.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // The path that would result if the missing temporary folder were replaced by the root:
    // application "demo" and user id 1000 give "/demo-1000". It may exist already, so its state
    // before the call is noted and compared afterwards.
    const QString rootFolder = QStringLiteral("/") + QCoreApplication::applicationName() + QLatin1Char('-') +
                               QString::number(getuid());
    const bool rootFolderBefore = QFileInfo::exists(rootFolder);
    qputenv("TMPDIR",
            QFile::encodeName(kind == QLatin1String("missing") ? temp.path() + QStringLiteral("/absent")
                                                               : temp.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", savedTmp); });

    // The folder name is the application name, a hyphen and the numeric user id. Each case puts
    // its obstacle at exactly this path before asking for a name.
    const QString expected = temp.path() + QLatin1Char('/') + QCoreApplication::applicationName() +
                             QLatin1Char('-') + QString::number(getuid());
    QTemporaryDir elsewhere(QDir::homePath() + QStringLiteral("/elsewhere-XXXXXX"));
    if (kind == QLatin1String("file")) {
        QVERIFY(writeFile(expected));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere.path(), expected));
    } else if (kind == QLatin1String("open folder")) {
        QVERIFY(QDir().mkdir(expected));
        // Qt's permission flags use one hexadecimal digit each for owner, user, group and others,
        // so 0x7777 grants read, write and execute to all, which is mode 0777 on disk.
        QVERIFY(QFile::setPermissions(expected, QFileDevice::Permissions(0x7777)));
    }

    LogCapture log;
    const QString name = TempFileManager::createTempFileName(QString(), QString());
    QCOMPARE(!name.isEmpty(), usable);
    if (usable) {
        QCOMPARE(QFileInfo(name).absolutePath(), expected);
        struct stat st
        {
        };
        QCOMPARE(lstat(QFile::encodeName(expected).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    } else {
        QVERIFY(log.contains(QStringLiteral("TempFileManager::createTempFileName: can not create temp file!"),
                             QtWarningMsg));
        QVERIFY(UserDefault::lastUsedTempFiles().isEmpty());
        // The link case points to this folder; it stays empty only if the link was not followed to
        // create something there.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        // Never a folder outside the temporary folder instead.
        QCOMPARE(QFileInfo::exists(rootFolder), rootFolderBefore);
    }
}

void TempFileManagerTest::unusableFolderGivesEmptyNameAndNoRecord()
{
    QTemporaryDir root(QDir::homePath() + QStringLiteral("/blocked-XXXXXX"));
    QVERIFY(root.isValid());
    // A path below a regular file cannot become a folder whatever the user's rights are, so the
    // failure does not depend on permissions.
    const QString regularFile = root.filePath(QStringLiteral("plain"));
    QVERIFY(writeFile(regularFile));

    LogCapture log;
    const QString name = TempFileManager::createTempFileName(regularFile + QStringLiteral("/sub"),
                                                             QStringLiteral("XXXXXX.jpg"));
    QVERIFY(name.isEmpty());
    QVERIFY(log.contains(QStringLiteral("TempFileManager::createTempFileName: can not create temp file!"),
                         QtWarningMsg));
    QVERIFY(UserDefault::lastUsedTempFiles().isEmpty());
    // Stricter than the check before it: an empty list left in the settings would pass there but
    // not here.
    QVERIFY(!storedKeyPresent());
}

void TempFileManagerTest::removeTempFilesDeletesRecordedFiles()
{
    const QString leftBehind = TempFileManager::createTempFileName(QString(), QString());
    // This name never gets a file, so the clean-up has to cope with a recorded name that has
    // nothing behind it.
    const QString missing = TempFileManager::createTempFileName(QString(), QString());
    QTemporaryDir folder(QDir::homePath() + QStringLiteral("/external-XXXXXX"));
    const QString image = TempFileManager::createTempFileName(folder.path(), QStringLiteral("XXXXXX.jpg"));
    // Lies next to a recorded file but was not handed out by the manager. It must survive, which
    // shows that removal goes by recorded names and not by folder contents.
    const QString unrelated = folder.filePath(QStringLiteral("keep.jpg"));
    QVERIFY(writeFile(leftBehind));
    QVERIFY(writeFile(image));
    QVERIFY(writeFile(unrelated));
    // The same name recorded twice is fine.
    UserDefault::addLastUsedTempFile(leftBehind);
    QVERIFY(storedKeyPresent());

    // Capturing starts only now, so messages from the preparation above are not counted.
    LogCapture log;
    TempFileManager::removeTempFiles();
    QVERIFY(!QFileInfo::exists(leftBehind));
    QVERIFY(!QFileInfo::exists(image));
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(QFileInfo::exists(unrelated));
    QVERIFY(UserDefault::lastUsedTempFiles().isEmpty());
    QVERIFY(!storedKeyPresent());
    // One recorded name has no file and another is listed twice. Both are normal for the clean-up,
    // so nothing above info level may be logged.
    for (const LogCapture::Line &line : log.lines())
        QVERIFY2(line.type == QtDebugMsg || line.type == QtInfoMsg, qPrintable(line.text));
}

VELMORA_TEST_MAIN(TempFileManagerTest)
#include "tst_tempfilemanager.moc"
