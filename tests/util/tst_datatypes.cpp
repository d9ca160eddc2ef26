// The file record of the order path: measuring written files and removing stale ones.
#include "TestMain.h"

#include "util/DataTypes.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestDataTypes : public QObject
{
    Q_OBJECT
private slots:
    void measuring_data();
    void measuring();
    void removing();
};

void TestDataTypes::measuring_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("result");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("md5");
    // A missing file keeps what the record held.
    QTest::newRow("missing") << "missing" << false << qint64(77) << "kept";
    QTest::newRow("empty") << "empty" << false << qint64(0) << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("content") << "abc" << true << qint64(3) << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("folder") << "folder" << false << qint64(-1) << "";
    QTest::newRow("no path") << "" << false << qint64(77) << "kept";
}

void TestDataTypes::measuring()
{
    QFETCH(QString, kind);
    const QString path =
        kind.isEmpty() ? QString() : QDir::temp().filePath(QStringLiteral("measured-") + kind);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind != QLatin1String("missing") && !kind.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("abc"))
            file.write("abc");
    }
    FileHashInfo info{path, false, 77, QStringLiteral("kept")};
    QTEST(updateFileSizeAndMd5(info), "result");
    QFETCH(qint64, size);
    if (size >= 0)
        QCOMPARE(info.size, size);
    QTEST(info.md5, "md5");
    QCOMPARE(info.path, path);
    QVERIFY(!info.encrypted);
}

void TestDataTypes::removing()
{
    const QString path = QDir::temp().filePath(QStringLiteral("stale.vmo"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    removeFileIfExists(path);
    QVERIFY(!QFile::exists(path));
    // Missing paths and no path at all are left alone without a word.
    removeFileIfExists(path);
    removeFileIfExists(QString());
}

VELMORA_TEST_MAIN(TestDataTypes)
#include "tst_datatypes.moc"
