// A file's size and times as a folder scan reads them: the same size and the same moments as
// QFileInfo gives, through a link too, and nothing for a file that is not there.
#include "TestMain.h"

#include "platform/FileStatus.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TestFileStatus : public QObject
{
    Q_OBJECT

private slots:
    void sameAsFileInfo_data();
    void sameAsFileInfo();
};

void TestFileStatus::sameAsFileInfo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::newRow("file") << QStringLiteral("photo.jpg") << qint64(4321);
    QTest::newRow("link to the file") << QStringLiteral("link.jpg") << qint64(4321);
    QTest::newRow("empty file") << QStringLiteral("empty.jpg") << qint64(0);
    QTest::newRow("missing") << QStringLiteral("missing.jpg") << qint64(0);
}

void TestFileStatus::sameAsFileInfo()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile photo(folder.filePath(QStringLiteral("photo.jpg")));
    QVERIFY(photo.open(QIODevice::WriteOnly));
    QCOMPARE(photo.write(QByteArray(4321, 'x')), qint64(4321));
    // A moment in another season than today's, with milliseconds.
    const QDateTime modified = QDateTime(QDate(2019, 7, 14), QTime(15, 42, 7, 250), Qt::UTC);
    QVERIFY(photo.flush());
    QVERIFY(photo.setFileTime(modified, QFileDevice::FileModificationTime));
    photo.close();
    QFile empty(folder.filePath(QStringLiteral("empty.jpg")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QFile::link(photo.fileName(), folder.filePath(QStringLiteral("link.jpg"))));

    const QFileInfo file(folder.filePath(name));
    const FileStatus status = fileStatusOf(file);
    QCOMPARE(status.size, size);
    QCOMPARE(status.size, file.size());
    QCOMPARE(status.modified, file.lastModified());
    QCOMPARE(status.birth, file.birthTime());
    QCOMPARE(status.changed, file.metadataChangeTime());
    QCOMPARE(status.modified.isValid(), file.exists());
    if (size > 0)
        QCOMPARE(status.modified, modified);
}

VELMORA_TEST_MAIN(TestFileStatus)
#include "tst_filestatus.moc"
