// The page-part names of the project XML, and the file record of the order path: measuring
// written files and removing stale ones, never touching anything but regular files.
#include "LogCapture.h"
#include "TestMain.h"

#include "util/DataTypes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

using namespace velmora::test;

class TestDataTypes : public QObject
{
    Q_OBJECT
private slots:
    void positionNames_data();
    void positionNames();
    void positionsFromNames_data();
    void positionsFromNames();
    void measuring_data();
    void measuring();
    void removing_data();
    void removing();

private:
    // Makes the kind of filesystem entry at `path`: "missing", "empty", a text (its content),
    // "folder", "fifo" or "dangling" (a symbolic link to nothing).
    static bool makeEntry(const QString &kind, const QString &path);
};

void TestDataTypes::positionNames_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::newRow("full page") << 0 << "FullPage";
    QTest::newRow("left page") << 1 << "LeftPage";
    QTest::newRow("right page") << 2 << "RightPage";
    QTest::newRow("spine") << 3 << "Spine";
    QTest::newRow("past the end") << 4 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestDataTypes::positionNames()
{
    QFETCH(int, position);
    QTEST(backgroundPositionName(DataTypes::BackgroundPosition(position)), "name");
}

void TestDataTypes::positionsFromNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::newRow("LeftPage") << "LeftPage" << 1;
    QTest::newRow("RightPage") << "RightPage" << 2;
    QTest::newRow("Spine") << "Spine" << 3;
    QTest::newRow("FullPage") << "FullPage" << 0;
    QTest::newRow("letter case counts") << "spine" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("trailing space") << "RightPage " << 0;
}

void TestDataTypes::positionsFromNames()
{
    QFETCH(QString, name);
    QTEST(int(backgroundPositionFromName(name)), "position");
}

bool TestDataTypes::makeEntry(const QString &kind, const QString &path)
{
    if (kind == QLatin1String("missing"))
        return true;
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("dangling"))
        return QFile::link(path + QStringLiteral(".gone"), path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (kind != QLatin1String("empty"))
        file.write(kind.toUtf8());
    return true;
}

void TestDataTypes::measuring_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("md5");
    // Anything but a regular file keeps what the record held.
    QTest::newRow("missing") << "missing" << false << qint64(77) << "kept";
    QTest::newRow("empty") << "empty" << false << qint64(0) << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("ten bytes") << "0123456789" << true << qint64(10) << "781e5e245d69b566979b86e28d23f2c7";
    QTest::newRow("folder") << "folder" << false << qint64(77) << "kept";
    // A pipe without writer would block a reader for good.
    QTest::newRow("fifo") << "fifo" << false << qint64(77) << "kept";
    QTest::newRow("dangling link") << "dangling" << false << qint64(77) << "kept";
    QTest::newRow("no path") << "" << false << qint64(77) << "kept";
}

void TestDataTypes::measuring()
{
    QFETCH(QString, kind);
    const QString path =
        kind.isEmpty() ? QString() : QDir::temp().filePath(QString::fromLatin1(QTest::currentDataTag()));
    if (!kind.isEmpty())
        QVERIFY(makeEntry(kind, path));
    FileHashInfo info{path, true, 77, QStringLiteral("kept")};
    QElapsedTimer timer;
    timer.start();
    QTEST(updateFileSizeAndMd5(info), "result");
    QVERIFY(timer.elapsed() < 5000);
    QTEST(info.size, "size");
    QTEST(info.md5, "md5");
    QCOMPARE(info.path, path);
    QVERIFY(info.encrypted);
}

void TestDataTypes::removing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("file") << "stale" << true;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("dangling link") << "dangling" << false;
}

void TestDataTypes::removing()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QString path =
        QDir::temp().filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".vmo"));
    QVERIFY(makeEntry(kind, path));
    const bool existed = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    LogCapture log;
    removeFileIfExists(path);
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), existed && !removed);
    QVERIFY(log.lines().isEmpty());
    removeFileIfExists(QString());
}

VELMORA_TEST_MAIN(TestDataTypes)
#include "tst_datatypes.moc"
