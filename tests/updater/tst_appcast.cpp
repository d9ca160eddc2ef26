// The update feed loader as constructed: no parent, its own network access manager with the
// installation's transfer time-out, nothing fetched yet, and everything it holds freed with it.
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "updater/Appcast.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kTimeoutMs = 1234;

} // namespace

class TestAppcast : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void deletionFreesItsObjects();
};

void TestAppcast::initTestCase()
{
    const QString path = qEnvironmentVariable("VELMORA_TEST_ROOT") + "/installation.ini";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n");
    file.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
    QCOMPARE(InstallationConfig::instance().transferTimeoutMs(), kTimeoutMs);
}

void TestAppcast::construction()
{
    Appcast appcast;
    QVERIFY(!appcast.parent());
    QVERIFY(appcast.items().isEmpty());
    QVERIFY(!appcast.timeoutTimer());
    QVERIFY(!appcast.pendingReply());
    // The manager is the loader's own member, not a child object, and no timer exists yet.
    QVERIFY(appcast.children().isEmpty());
    QVERIFY(!appcast.networkAccessManager().parent());
    QCOMPARE(appcast.networkAccessManager().transferTimeout(), kTimeoutMs);
    QVERIFY(appcast.networkAccessManager().thread() == appcast.thread());
}

void TestAppcast::deletionFreesItsObjects()
{
    // Run under the sanitizer build, a leak of the manager or its records fails the test.
    auto *appcast = new Appcast;
    QPointer<QObject> manager(const_cast<QNetworkAccessManager *>(&appcast->networkAccessManager()));
    delete appcast;
    QVERIFY(!manager);
}

VELMORA_TEST_MAIN(TestAppcast)
#include "tst_appcast.moc"
