// The controller's start: the file arguments of a command line, a "|"-joined list handed to the
// file-open requests, and the restart exit (marker, log collection).
#include "LogCapture.h"
#include "TestMain.h"

#include "core/MessageHandler.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

// The tests share one manager and run in the order declared. The restart exit comes last because
// it ends the manager's log collection.
class TestDocumentManagerRun : public QObject
{
    Q_OBJECT
private slots:
    void joinFileArgumentsKeepsFilesInOrder_data();
    void joinFileArgumentsKeepsFilesInOrder();
    void fileListIsSplitIntoOpenRequests_data();
    void fileListIsSplitIntoOpenRequests();
    void exitForRestartWritesMarkerAndEndsLoop();
};

void TestDocumentManagerRun::joinFileArgumentsKeepsFilesInOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("joined");
    QTest::newRow("empty") << QStringList() << "";
    QTest::newRow("program only") << QStringList{"/opt/velmora"} << "";
    QTest::newRow("one file") << QStringList{"/opt/velmora", "a.velmora"} << "a.velmora";
    // The switches go first, which leaves the program path, "a b.velmora" and "c.velmora". The
    // first of these is then dropped and the rest is joined. Spaces inside a name stay.
    QTest::newRow("switches skipped")
        << QStringList{"/opt/velmora", "-opengl", "a b.velmora", "-exportConfigs=/x", "c.velmora"}
        << "a b.velmora|c.velmora";
    QTest::newRow("switches only") << QStringList{"/opt/velmora", "-opengl", "-"} << "";
    // A lone "-" counts as a switch, but empty arguments are kept: "", "b" and "" join to "|b|".
    QTest::newRow("dash forms and an empty argument")
        << QStringList{"/opt/velmora", "-", "--x", "", "b", ""} << "|b|";
    // Shows the order of the two steps. "-velmora" is removed as a switch, so "a" is now the first
    // entry and is dropped in place of the program path, leaving "b".
    QTest::newRow("program path beginning with a dash") << QStringList{"-velmora", "a", "b"} << "b";
}

void TestDocumentManagerRun::joinFileArgumentsKeepsFilesInOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, joined);
    QCOMPARE(joinFileArguments(arguments), joined);
}

void TestDocumentManagerRun::fileListIsSplitIntoOpenRequests_data()
{
    QTest::addColumn<QString>("fileList");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("two") << QString::fromUtf8("p1|pü 2.velmora")
                         << QStringList{"p1", QString::fromUtf8("pü 2.velmora")};
    // Empty parts become requests of their own, so "|b|" gives three. An empty list gives none,
    // although a plain split of an empty string would give one empty part.
    QTest::newRow("empty parts") << "|b|" << QStringList{"", "b", ""};
}

void TestDocumentManagerRun::fileListIsSplitIntoOpenRequests()
{
    QFETCH(QString, fileList);
    QFETCH(QStringList, requests);
    DocumentManager *manager = DocumentManager::instance();
    // The manager keeps the requests of earlier rows, so only those added after this count are
    // compared.
    const QStringList before = manager->openRequests();
    manager->handleApplicationArguments(fileList);
    QCOMPARE(manager->openRequests().mid(before.size()), requests);
}

void TestDocumentManagerRun::exitForRestartWritesMarkerAndEndsLoop()
{
    DocumentManager *manager = DocumentManager::instance();
    UserDefault::setMultipleInstanceMarker(false);
    QVERIFY(manager->logActive());
    // The program's handler is in place for this single line and is taken out again before the
    // restart.
    const QtMessageHandler previous = qInstallMessageHandler(&messageHandler);
    setMessageHandlerActive(true);
    qInfo() << "TestDocumentManagerRun - pending before the restart";
    qInstallMessageHandler(previous);
    setMessageHandlerActive(false);

    int exitCode = 0;
    bool accepted = false;
    // Queued before the loop starts, so the exit request meets a running loop. The loop returns
    // the code that was passed in.
    QTimer::singleShot(0, manager, [&] { accepted = manager->exitForRestart(-99); });
    QEventLoop loop;
    exitCode = loop.exec();
    QVERIFY(accepted);
    QCOMPARE(exitCode, -99);
    QVERIFY(UserDefault::multipleInstanceMarkerExists());
    // The restart ends the collection, and the line taken before it must already be in the day's
    // file.
    QVERIFY(!manager->logActive());
    // the lines taken before the restart are written
    QFile file(dayLogFilePath(currentLogTime().date()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("TestDocumentManagerRun - pending before the restart"));
    UserDefault::setMultipleInstanceMarker(false);
}

VELMORA_TEST_MAIN(TestDocumentManagerRun)
#include "tst_documentmanagerrun.moc"
