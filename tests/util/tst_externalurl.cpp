// The one opener of outside addresses: which addresses it hands to the desktop and which it
// refuses (with a warning that leaves the query out).
#include "LogCapture.h"
#include "TestMain.h"

#include "util/ExternalUrl.h"

#include <QDesktopServices>
#include <QtTest>

// Stands in for the desktop, so that no browser or mail program starts. QDesktopServices calls the
// slot by its name, so `openUrl` and its QUrl parameter must stay as they are.
class Desktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

class TestExternalUrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void addresses_data();
    void addresses();

private:
    Desktop mDesktop;
};

namespace {
// Refused schemes are listed too, so that an address opened by mistake lands in `mDesktop` and
// fails the comparison.
const char *const kSchemes[] = {"https", "http", "mailto", "file", "javascript", "ftp", "tavi"};
}

void TestExternalUrl::initTestCase()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &mDesktop, "openUrl");
}

void TestExternalUrl::cleanupTestCase()
{
    // The handlers point to `mDesktop`, which goes away with the test object, so they are taken
    // back first.
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestExternalUrl::addresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QUrl("https://shop.invalid/cart?id=1") << true;
    QTest::newRow("http to this computer") << QUrl("http://127.0.0.1:8080/") << true;
    QTest::newRow("http to localhost") << QUrl("http://localhost/x") << true;
    QTest::newRow("mail") << QUrl("mailto:support@velmora.invalid") << true;
    // The query carries the text that `addresses` later looks for in the log.
    QTest::newRow("http to another host") << QUrl("http://shop.invalid/?secret=1") << false;
    QTest::newRow("local file") << QUrl("file:///etc/passwd") << false;
    QTest::newRow("script") << QUrl("javascript:alert(1)") << false;
    QTest::newRow("other scheme") << QUrl("ftp://files.invalid/a") << false;
    QTest::newRow("our own links") << QUrl("tavi://product/1") << false;
    QTest::newRow("https without host") << QUrl("https:///path") << false;
    QTest::newRow("empty mail") << QUrl("mailto:") << false;
    QTest::newRow("empty") << QUrl() << false;
}

void TestExternalUrl::addresses()
{
    QFETCH(QUrl, url);
    QFETCH(bool, opened);
    // The recorder is shared by the rows, so the previous row's address must go.
    mDesktop.opened.clear();
    velmora::test::LogCapture log;
    QCOMPARE(ExternalUrl::isOpenable(url), opened);
    QCOMPARE(ExternalUrl::open(url), opened);
    // Comparing whole lists checks three things: opened once, with the address unchanged, or not
    // at all.
    QCOMPARE(mDesktop.opened, opened ? QList<QUrl>{url} : QList<QUrl>());
    QCOMPARE(log.contains("ExternalUrl::open - refused", QtWarningMsg), !opened);
    QVERIFY(!log.contains("secret=1"));
}

VELMORA_TEST_MAIN(TestExternalUrl)
#include "tst_externalurl.moc"
