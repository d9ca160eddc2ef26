// Digests, path forms and comparison, folder removal, image listing and folder creation.
#include "LogCapture.h"
#include "TestMain.h"

#include "util/Utilities.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// Runs the file helpers of util/Utilities.h against real files, links and folders. Tests that
// build files do so in a QTemporaryDir of their own, so none relies on what another left behind.
// Qt Test calls each function ending in _data first and then runs the function of the same name
// once per row. The one state that outlives a test is the removal hook, which its test has to
// clear again.
class TestUtilitiesFiles : public QObject
{
    Q_OBJECT
private slots:
    void fileDigests();
    void fileDigestOfSpecialFiles();

    void normalizedPaths_data();
    void normalizedPaths();
    void samePaths_data();
    void samePaths();
    void sameFileThroughLink();
    void longPaths_data();
    void longPaths();

    void removeMissingFolder();
    void removeTreeWithLinks();
    void removeStopsAtFailure();
    void removeOddNames();

    void imageListing();
    void imageFilters();
    void ensureDirUnderRegularFile();

private:
    // Makes the folders above the file first, so a nested path such as tree/sub/b.txt needs no
    // preparation. The file is closed, and so flushed, when f goes out of scope, before the caller
    // reads it back.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }
};

void TestUtilitiesFiles::fileDigests()
{
    QTemporaryDir dir;
    // A missing file gives an empty string, an empty file the digest of zero bytes, so a caller
    // can tell the two apart.
    QCOMPARE(fileMd5(dir.filePath("missing")), QString());
    write(dir.filePath("empty"), {});
    QCOMPARE(fileMd5(dir.filePath("empty")), QString("d41d8cd98f00b204e9800998ecf8427e"));

    // 20,000 bytes cross two block boundaries of the reader
    QByteArray bytes(20000, Qt::Uninitialized);
    // Random content makes the blocks differ, so a block that is dropped, repeated or swapped
    // changes the digest. The bound of 256 is exclusive and lets zero bytes occur too.
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    write(dir.filePath("data"), bytes);
    QCOMPARE(fileMd5(dir.filePath("data")), md5Hex(bytes));
    // Qt's own digest is the independent reference; the line before only shows that the two
    // helpers agree with each other.
    QCOMPARE(md5Hex(bytes), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    QCOMPARE(md5Hex(QByteArray()), QString("d41d8cd98f00b204e9800998ecf8427e"));
}

void TestUtilitiesFiles::fileDigestOfSpecialFiles()
{
    QTemporaryDir dir;
    QCOMPARE(fileMd5(dir.path()), QString());
    QCOMPARE(fileMd5(QString()), QString());
    // A blocking open of a FIFO for reading waits until someone opens it for writing, and nobody
    // does here. The helper has to give up with an empty result, and the timer catches one that
    // waits first.
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(fileMd5(fifo), QString());
    QVERIFY(timer.elapsed() < 2000);
}

void TestUtilitiesFiles::normalizedPaths_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The first text ends in a plain e and the combining accent U+0301, the second in the single
    // character U+00E9: five code points against four for the same visible word.
    QTest::newRow("nfd and nfc") << QString::fromUtf8("caf\x65\xCC\x81") << QString::fromUtf8("caf\xC3\xA9");
    QTest::newRow("dot and doubled separator") << "a/./b//c" << "a/b/c";
    QTest::newRow("parent segment") << "/x/y/../z" << "/x/z";
}

void TestUtilitiesFiles::normalizedPaths()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Both sides pass through the function, so the test demands one common form without fixing
    // which one it is.
    QCOMPARE(normalizedPath(a), normalizedPath(b));
    QCOMPARE(normalizedPath(QString()), QString());
}

void TestUtilitiesFiles::samePaths_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    const QString missing = QDir::tempPath() + "/no/such/file.vpf";
    QTest::newRow("dot segment, missing file") << QDir::tempPath() + "/no/./such/file.vpf" << missing << true;
    QTest::newRow("doubled separator, missing file") << QDir::tempPath() + "/no//such/file.vpf" << missing << true;
    QTest::newRow("two missing files") << QDir::tempPath() + "/no/such/other.vpf" << missing << false;
    // An empty path names no file, so it is the same as nothing, not even as another empty path.
    QTest::newRow("first empty") << QString() << missing << false;
    QTest::newRow("second empty") << missing << QString() << false;
    QTest::newRow("both empty") << QString() << QString() << false;
}

void TestUtilitiesFiles::samePaths()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(isSameFilePath(a, b), same);
}

void TestUtilitiesFiles::sameFileThroughLink()
{
    QTemporaryDir dir;
    write(dir.filePath("real.vpf"), "x");
    QVERIFY(QFile::link(dir.filePath("real.vpf"), dir.filePath("link.vpf")));
    // The two paths differ as text and match only if the link is resolved.
    QVERIFY(isSameFilePath(dir.filePath("link.vpf"), dir.filePath("real.vpf")));
    // The content equals that of real.vpf on purpose: a comparison by content instead of by file
    // would fail here.
    write(dir.filePath("other.vpf"), "x");
    QVERIFY(!isSameFilePath(dir.filePath("other.vpf"), dir.filePath("real.vpf")));
}

void TestUtilitiesFiles::longPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QString tmp = QDir::tempPath();
    // Empty, dot and dot dot come back as they are, while the relative row below is made absolute
    // against the current folder.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("dot") << "." << ".";
    QTest::newRow("dot dot") << ".." << "..";
    QTest::newRow("drive") << "c:" << "C:";
    QTest::newRow("relative") << "some/file.vpf" << QDir::currentPath() + "/some/file.vpf";
    QTest::newRow("parent segment") << tmp + "/x/../y" << tmp + "/y";
    QTest::newRow("missing file keeps cleaned form") << tmp + "//missing/./a.vpf" << tmp + "/missing/a.vpf";
}

void TestUtilitiesFiles::longPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(canonicalLongPath(path), expected);
}

void TestUtilitiesFiles::removeMissingFolder()
{
    // A folder that is already gone counts as removed. An empty path is refused, because QDir
    // takes it for the current folder.
    QVERIFY(removeDirectory(QDir::tempPath() + "/does/not/exist"));
    QVERIFY(!removeDirectory(QString()));
}

void TestUtilitiesFiles::removeTreeWithLinks()
{
    QTemporaryDir outside;
    write(outside.filePath("keep.txt"), "precious");
    QTemporaryDir dir;
    const QString tree = dir.filePath("tree");
    write(tree + "/a.txt", "a");
    write(tree + "/sub/b.txt", "b");
    write(tree + "/.hidden", "h");
    // The removal has to delete this link itself; following it would empty the outside folder,
    // which the check of keep.txt would show.
    QVERIFY(QFile::link(outside.path(), tree + "/sub/outside-link"));
    // QFile::exists follows links and reports false for a broken one. A removal that skipped such
    // entries could not delete the folder that holds them.
    QVERIFY(QFile::link(tree + "/nowhere", tree + "/broken-link"));
    // a link loop inside the tree
    QVERIFY(QFile::link(tree + "/loop-b", tree + "/loop-a"));
    QVERIFY(QFile::link(tree + "/loop-a", tree + "/loop-b"));

    QVERIFY(removeDirectory(tree));
    QVERIFY(!QFileInfo::exists(tree));
    QVERIFY(QFile::exists(outside.filePath("keep.txt")));
}

void TestUtilitiesFiles::removeStopsAtFailure()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath("tree");
    write(tree + "/1.txt", "1");
    write(tree + "/2.txt", "2");
    write(tree + "/3.txt", "3");
    // Returning false for an entry makes its removal fail, which needs no file permissions and so
    // also works for root.
    setRemoveEntryHookForTesting([](const QString &entry) { return !entry.endsWith("/2.txt"); });
    const bool removed = removeDirectory(tree);
    // Cleared before the checks, because a failing QVERIFY leaves the function at once and the
    // hook would then act on later tests.
    setRemoveEntryHookForTesting({});
    QVERIFY(!removed);
    // The first file is gone, the second refused and the third untouched: entries are taken in
    // name order and the first failure ends the run.
    QVERIFY(!QFile::exists(tree + "/1.txt"));
    QVERIFY(QFile::exists(tree + "/2.txt"));
    QVERIFY(QFile::exists(tree + "/3.txt"));
    QVERIFY(removeDirectory(tree));
}

void TestUtilitiesFiles::removeOddNames()
{
    QTemporaryDir dir;
    const QByteArray tree = QFile::encodeName(dir.filePath("tree"));
    // Plain POSIX calls pass the bytes on unchanged, where a QString path would first be
    // converted.
    QVERIFY(mkdir(tree.constData(), 0700) == 0);
    // a name that is not valid UTF-8
    const QByteArray odd = tree + "/bad\xff\xfe.jpg";
    FILE *f = fopen(odd.constData(), "w");
    QVERIFY(f);
    fclose(f);
    const QFileInfoList images = imageFilesInDirectory(QFile::decodeName(tree));
    QVERIFY(images.size() <= 1); // listed or skipped, never a crash
    const bool removed = removeDirectory(QFile::decodeName(tree));
    QVERIFY(removed);
    QVERIFY(access(tree.constData(), F_OK) != 0);
}

void TestUtilitiesFiles::imageListing()
{
    QTemporaryDir dir;
    write(dir.filePath("a.jpg"), "x");
    write(dir.filePath("B.JPG"), "x");
    write(dir.filePath("c.txt"), "x");
    // Only a whole suffix after a dot counts.
    write(dir.filePath("ejpg"), "x");
    write(dir.filePath("f.jpgx"), "x");
    write(dir.filePath("g.png.txt"), "x");
    write(dir.filePath("h.txt.Png"), "x");
    // A folder with an image suffix must not be listed as a file.
    QVERIFY(QDir(dir.path()).mkdir("folder d.png"));
    QStringList names;
    for (const QFileInfo &info : imageFilesInDirectory(dir.path()))
        names << info.fileName();
    // The suffix is matched without regard to case, but the order is by character code: B is 66
    // and a is 97, so B.JPG comes first.
    QCOMPARE(names, (QStringList{"B.JPG", "a.jpg", "h.txt.Png"}));
    QVERIFY(imageFilesInDirectory(dir.filePath("missing")).isEmpty());
    QVERIFY(imageFilesInDirectory(QString()).isEmpty());
}

void TestUtilitiesFiles::imageFilters()
{
    const QStringList wild = imageFileFilters(true);
    const QStringList plain = imageFileFilters(false);
    QVERIFY(!wild.isEmpty());
    // Both forms describe the same suffixes, once as "*.jpg" and once as "jpg", so the counts must
    // match.
    QCOMPARE(wild.size(), plain.size());
    for (const QString &w : wild)
        QVERIFY2(w.startsWith("*."), qPrintable(w));
    QVERIFY(plain.contains("jpg"));
    QVERIFY(plain.contains("png"));
    QVERIFY(!plain.contains("pdf"));
    QVERIFY(!wild.contains("*.pdf"));
}

void TestUtilitiesFiles::ensureDirUnderRegularFile()
{
    QTemporaryDir dir;
    write(dir.filePath("plain"), "x");
    // The parent is a regular file, so no folder can be made below it, whatever the user's rights.
    const QString target = dir.filePath("plain/sub");
    // The capture has to exist before the call, since the failure is observed through its debug
    // message.
    velmora::test::LogCapture log;
    ensureDir(target);
    QVERIFY(!QFileInfo(target).isDir());
    QVERIFY(log.contains("can not create directory:", QtDebugMsg));
    QVERIFY(log.contains("\"" + target + "\""));

    // Neither x nor x/y exists yet, so the missing parents have to be created as well.
    ensureDir(dir.filePath("x/y/z"));
    QVERIFY(QFileInfo(dir.filePath("x/y/z")).isDir());
}

VELMORA_TEST_MAIN(TestUtilitiesFiles)
#include "tst_utilities_files.moc"
