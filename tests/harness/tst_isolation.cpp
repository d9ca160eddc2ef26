// Every test process gets folders of its own; a parallel run of this same test sees none of ours.
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

// Writes a marker file named after the process into each private folder, waits, and then looks for
// markers of other processes. Qt Test runs the slots in the order they are declared, and folders()
// has to come first because the search expects the markers it leaves behind. The foreign markers
// can only come from a second run of this test at the same time.
class TestIsolation : public QObject
{
    Q_OBJECT
private slots:
    void folders_data();
    void folders();
    void parallelRunSeesNothingOfOurs();
    void settingsAndDataLocationAreOurs();

private:
    QString marker() const { return QStringLiteral("marker-%1").arg(getpid()); }
};

void TestIsolation::folders_data()
{
    QTest::addColumn<QString>("variable");
    for (const char *v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        QTest::newRow(v) << QString::fromLatin1(v);
}

void TestIsolation::folders()
{
    QFETCH(QString, variable);
    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    QVERIFY(!root.isEmpty());
    const QString dir = qEnvironmentVariable(variable.toLatin1().constData());
    // The slash keeps a sibling folder whose name merely begins like the root from passing.
    QVERIFY2(dir.startsWith(root + "/"), qPrintable(dir));
    QVERIFY(QFileInfo(dir).isDir());

    QFile f(dir + "/" + marker());
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write("x") == 1);
    f.close();

    if (variable == "XDG_RUNTIME_DIR") {
        struct stat st {};
        QCOMPARE(stat(dir.toLocal8Bit().constData(), &st), 0);
        // The mask drops the file type bits; what is left must give access to the owner alone, as
        // the XDG rules ask of the runtime folder.
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }
    // Qt's test mode would replace these locations with fixed ones that all processes share.
    QVERIFY(!QStandardPaths::isTestModeEnabled());
}

void TestIsolation::parallelRunSeesNothingOfOurs()
{
    // Give the parallel run time to write its markers, then look for them.
    QThread::msleep(1500);
    for (const char *v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        // Comparing the whole list checks both ways: our own marker must still be there, and no
        // other may be.
        const QStringList found = QDir(qEnvironmentVariable(v)).entryList({"marker-*"}, QDir::Files);
        QCOMPARE(found, QStringList{marker()});
    }
}

void TestIsolation::settingsAndDataLocationAreOurs()
{
    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QCOMPARE(data, root + "/data/Velmora/Velmora");
    QSettings settings;
    settings.setValue("isolation", marker());
    // sync() writes the value out now, so status() below reports a failed write.
    settings.sync();
    QVERIFY2(settings.fileName().startsWith(root + "/config/"), qPrintable(settings.fileName()));
    QCOMPARE(settings.status(), QSettings::NoError);
}

VELMORA_TEST_MAIN(TestIsolation)
#include "tst_isolation.moc"
