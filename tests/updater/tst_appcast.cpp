// The update feed loader: as constructed (no parent, its own manager with the installation's
// transfer time-out, everything freed with it), the feed reader against bodies served by the
// loopback stand-in, the time-out of a stalled server, redirects and their limits, error statuses
// and oversized or hostile feeds.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "updater/Appcast.h"
#include "util/NetworkDownload.h"

#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>

using namespace velmora::test;

namespace {

// The transfer time-out that initTestCase() writes into the installation's configuration. It also
// scales the waits: 3 * 4000 gives a loader 12 seconds, so a transfer that ends by this time-out
// still reports before the test gives up.
constexpr int kTimeoutMs = 4000;
const QString kFeedPath = QStringLiteral("/updates/appcast_win.xml");
// The untranslated source text, compared literally. It is what the loader reports while no
// translator is installed; retrievalMessageInEnglish() expects a different wording.
const QString kRetrieval =
    QStringLiteral("An error occurred in retrieving update information. Please try again later.");

// A null argument leaves its attribute out, while an empty one writes it with an empty value: os
// "" gives os="", os QByteArray() gives no os at all. The rows "empty os" and "no os" rest on this
// difference. Values are inserted without XML escaping, so callers must pass text that needs none.
QByteArray enclosure(const QByteArray &url, const QByteArray &os, const QByteArray &md5)
{
    QByteArray xml = "<enclosure";
    if (!url.isNull())
        xml += " url=\"" + url + "\"";
    if (!os.isNull())
        xml += " os=\"" + os + "\"";
    if (!md5.isNull())
        xml += " md5=\"" + md5 + "\"";
    return xml + "/>";
}

const QByteArray kMd5 = "0123456789abcdef0123456789abcdef";

// The enclosures go in as raw XML, so a caller can join several or wrap them in further elements.
// The default date is ISO without an offset, which recordsCarryTheItemsFields() expects back as
// local time.
QByteArray item(const QByteArray &version, const QByteArray &enclosures,
                const QByteArray &pubDate = "2026-03-01T10:00:00")
{
    return "<item><title>Velmora " + version + "</title><version>" + version +
           "</version><releaseNotesLink>https://127.0.0.1/notes/" + version + "</releaseNotesLink><pubDate>" +
           pubDate + "</pubDate><supported_os mac=\"10.13\" win=\"6.1\"/>" + enclosures + "</item>";
}

// Puts the items two levels below the root (rss, channel, item), the depth at which the reader is
// expected to find them. The rows with items one or three levels down build their XML by hand for
// that reason.
QByteArray feed(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel>" + items + "</channel></rss>";
}

// A download that the reader is expected to keep: https URL, matching system, checksum present.
// Tests that need one accepted record per item use it.
QByteArray win64(const QByteArray &name = "setup.exe")
{
    return enclosure("https://127.0.0.1/files/" + name, "Q_OS_WIN64", kMd5);
}

} // namespace

// The test functions share one server, so what a test registers there outlives it. init() clears
// the request log and the answer for kFeedPath only; a test that uses other paths removes those
// itself.
class TestAppcast : public QObject
{
    Q_OBJECT

    StandInHttpServer m_server;

    // Fetches the feed at the path and waits for `finished`; the loader is kept in `appcast`.
    QString fetch(Appcast &appcast, const QString &path, int *finishedCount = nullptr)
    {
        // The spy is connected before the fetch starts, so that no emission is missed.
        QSignalSpy finished(&appcast, &Appcast::finished);
        appcast.fetch(m_server.url(path));
        // The markers in angle brackets match neither an empty string nor kRetrieval, so a missing
        // or foreign signal makes the caller's comparison fail with a readable value.
        if (!finished.wait(3 * kTimeoutMs))
            return QStringLiteral("<no finished>");
        // Keeps the event loop running a little longer after the first signal, so that a wrongly
        // repeated `finished` is still counted.
        QTest::qWait(50);
        if (finishedCount)
            *finishedCount = int(finished.count());
        if (finished.first().at(0).value<Appcast *>() != &appcast)
            return QStringLiteral("<other loader>");
        // The signal's second argument is the error text, empty when the fetch succeeded.
        return finished.first().at(1).toString();
    }

private slots:
    void initTestCase()
    {
        // A non-empty result is taken as success. The value is read back through
        // InstallationConfig right after, because construction() and stalledServerTimesOut() both
        // rely on it being in force.
        QVERIFY(
            !useInstallationConfig("[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n")
                 .isEmpty());
        QCOMPARE(InstallationConfig::instance().transferTimeoutMs(), kTimeoutMs);
        QVERIFY(m_server.start());
    }

    // Several tests compare the total number of requests, so each must begin with an empty log.
    // Removing the answer for kFeedPath keeps one test's feed or redirect from serving the next.
    void init()
    {
        m_server.clearRequests();
        m_server.removeResponse(kFeedPath);
    }

    // The interval is static and would carry over to loaders of later tests. Qt Test runs
    // cleanup() even when a check has ended the test function early. After a reset to 0 the
    // default applies again, as fetchArmsTheTimer() checks.
    void cleanup() { Appcast::setTimeoutIntervalForTesting(0); }

    void construction()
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

    void deletionFreesItsObjects()
    {
        m_server.setResponse(kFeedPath, 200, feed(item("7.0", win64())));
        auto *appcast = new Appcast;
        // A QPointer turns null when its object is destroyed, which makes the destruction visible
        // after the delete. The cast is needed because the accessor gives a const reference.
        QPointer<QObject> manager(const_cast<QNetworkAccessManager *>(&appcast->networkAccessManager()));
        QCOMPARE(fetch(*appcast, kFeedPath), QString());
        QCOMPARE(appcast->items().size(), 1);
        // The timer outlives the finished fetch as a child of the loader, so it is the loader's
        // deletion that must take it away.
        QPointer<QTimer> timer(appcast->timeoutTimer());
        QVERIFY(timer);
        QCOMPARE(timer->parent(), appcast);
        delete appcast;
        QVERIFY(!manager);
        QVERIFY(!timer);
    }

    // No event loop runs between fetch() and finished.wait(), so the reply is still pending and
    // the timer still active when they are looked at.
    void fetchArmsTheTimer()
    {
        m_server.setResponse(kFeedPath, {200, feed(item("7.0", win64())), "application/xml", 300, {}});
        Appcast appcast;
        QSignalSpy finished(&appcast, &Appcast::finished);
        appcast.fetch(m_server.url(kFeedPath));
        QVERIFY(appcast.pendingReply());
        QVERIFY(appcast.timeoutTimer());
        QVERIFY(appcast.timeoutTimer()->isActive());
        QVERIFY(appcast.timeoutTimer()->isSingleShot());
        QCOMPARE(appcast.timeoutTimer()->interval(), Appcast::DefaultTimeoutMs);
        QCOMPARE(appcast.networkAccessManager().objectName(), QStringLiteral("Appcast"));
        QVERIFY(finished.wait(3 * kTimeoutMs));
        QVERIFY(!appcast.pendingReply());
        QCOMPARE(m_server.requestsFor(kFeedPath).size(), 1);
        QCOMPARE(m_server.requestsFor(kFeedPath).first().method, QByteArray("GET"));
    }

    // `versions` lists one entry per accepted download, not per item. `debugLine` is text that
    // must occur in a debug message; when empty, no "is not valid!" message may appear at all.
    void feedReader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<QString>("debugLine");

        QTest::newRow("two items") << feed(item("7.0", win64("a.exe")) + item("6.9", win64("b.exe")))
                                   << QStringList{"7.0", "6.9"} << "";
        // One item with two accepted enclosures becomes two records, so its version is expected
        // twice.
        QTest::newRow("two Windows downloads")
            << feed(item("7.0", enclosure("https://127.0.0.1/w32.exe", "Q_OS_WIN32", kMd5) + win64()))
            << QStringList{"7.0", "7.0"} << "";
        QTest::newRow("os in lower case with spaces")
            << feed(item("7.0", enclosure("https://127.0.0.1/s.exe", " q_os_win64 ", kMd5)))
            << QStringList{"7.0"} << "";
        // A download for another system is passed over silently: an empty debug line here means
        // that no rejection is logged, unlike for a bad URL or a missing checksum.
        QTest::newRow("other platform")
            << feed(item("7.0", enclosure("https://127.0.0.1/s.dmg", "Q_OS_MAC", kMd5))) << QStringList()
            << "";
        QTest::newRow("empty os") << feed(item("7.0", enclosure("https://127.0.0.1/s.exe", "", kMd5)))
                                  << QStringList() << "";
        QTest::newRow("no os") << feed(item("7.0", enclosure("https://127.0.0.1/s.exe", QByteArray(), kMd5)))
                               << QStringList() << "";
        QTest::newRow("no md5") << feed(item("7.0", enclosure("https://127.0.0.1/s.exe", "Q_OS_WIN64",
                                                              QByteArray())))
                                << QStringList() << "MD5 Checksum is not valid!";
        QTest::newRow("invalid url") << feed(item("7.0", enclosure("::", "Q_OS_WIN64", kMd5)))
                                     << QStringList() << "fileUrl is not valid!";
        QTest::newRow("no url") << feed(item("7.0", enclosure(QByteArray(), "Q_OS_WIN64", kMd5)))
                                << QStringList() << "fileUrl is not valid!";
        QTest::newRow("local file") << feed(item("7.0", enclosure("file:///etc/passwd", "Q_OS_WIN64", kMd5)))
                                    << QStringList() << "fileUrl is not valid!";
        QTest::newRow("script") << feed(item("7.0", enclosure("javascript:x", "Q_OS_WIN64", kMd5)))
                                << QStringList() << "fileUrl is not valid!";
        // The host lies in a range reserved for documentation. Plain http is refused for it,
        // whereas the loopback feed itself is fetched over http.
        QTest::newRow("plain http elsewhere")
            << feed(item("7.0", enclosure("http://192.0.2.1/setup.exe", "Q_OS_WIN64", kMd5))) << QStringList()
            << "fileUrl is not valid!";
        // A rejected enclosure takes only itself out; its sibling in the same item still gives a
        // record.
        QTest::newRow("dropped download, the other one kept")
            << feed(item("7.0", enclosure("::", "Q_OS_WIN32", kMd5) + win64())) << QStringList{"7.0"}
            << "fileUrl is not valid!";
        QTest::newRow("enclosure deeper below the item")
            << feed(item("7.0", "<downloads><list>" + win64() + "</list></downloads>")) << QStringList{"7.0"}
            << "";
        // This row and the next two fix the depth: an item counts exactly two levels below the
        // root. The element between may have any name, as the "c" elements show, and there may be
        // several of them.
        QTest::newRow("item directly under the root")
            << QByteArray("<rss>" + item("7.0", win64()) + "</rss>") << QStringList() << "";
        QTest::newRow("item three levels down")
            << QByteArray("<rss><a><b>" + item("7.0", win64()) + "</b></a></rss>") << QStringList() << "";
        QTest::newRow("items in two channels")
            << QByteArray("<rss><c>" + item("7.1", win64()) + "</c><c>" + item("7.2", win64()) + "</c></rss>")
            << QStringList{"7.1", "7.2"} << "";
        // Broken XML and an empty body are no fetch errors: feedReader() expects an empty error
        // text for every row, here together with an empty list.
        QTest::newRow("not XML") << QByteArray("<rss><channel><item>") << QStringList() << "";
        QTest::newRow("empty body") << QByteArray() << QStringList() << "";
        // The reader passes version and checksum on without judging their form: "abc" and a
        // checksum one digit short of 32 still give a record.
        QTest::newRow("version abc, md5 of 31 digits")
            << feed(item("abc", enclosure("https://127.0.0.1/s.exe", "Q_OS_WIN64", kMd5.left(31))))
            << QStringList{"abc"} << "";
    }

    void feedReader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, versions);
        QFETCH(QString, debugLine);

        m_server.setResponse(kFeedPath, 200, body);
        Appcast appcast;
        // The capture has to exist before the fetch, since the reader logs its rejections while
        // the fetch runs.
        LogCapture log;
        int finishedCount = 0;
        QCOMPARE(fetch(appcast, kFeedPath, &finishedCount), QString());
        QCOMPARE(finishedCount, 1);
        QStringList read;
        for (const AppcastItem *record : appcast.items()) {
            read << record->version;
            QVERIFY(record->fileUrl.isValid());
            QVERIFY(!record->md5.isEmpty());
        }
        QCOMPARE(read, versions);
        // The other branch matters as much: rows without an expected line fail if any download is
        // reported as invalid, which catches rejections that the version list would not explain.
        if (!debugLine.isEmpty())
            QVERIFY2(log.contains(debugLine, QtDebugMsg), qPrintable(log.texts().join('\n')));
        else
            QVERIFY(!log.contains("is not valid!"));
    }

    // Both records come from one item, so the item's fields must be repeated in each, while URL,
    // checksum and system come from the record's own enclosure.
    void recordsCarryTheItemsFields()
    {
        m_server.setResponse(
            kFeedPath, 200,
            feed(item("7.0", enclosure("https://127.0.0.1/w32.exe", "Q_OS_WIN32", "aa") +
                                 enclosure("https://127.0.0.1/w64.exe", " q_os_win64", "bb"))));
        Appcast appcast;
        QCOMPARE(fetch(appcast, kFeedPath), QString());
        QCOMPARE(appcast.items().size(), 2);
        const AppcastItem *first = appcast.items().at(0);
        const AppcastItem *second = appcast.items().at(1);
        for (const AppcastItem *record : {first, second}) {
            QCOMPARE(record->title, QStringLiteral("Velmora 7.0"));
            QCOMPARE(record->version, QStringLiteral("7.0"));
            QCOMPARE(record->publicationDate, QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
            QCOMPARE(record->releaseNotesLink, QUrl("https://127.0.0.1/notes/7.0"));
            QCOMPARE(record->minimumMacVersion, QStringLiteral("10.13"));
            QCOMPARE(record->minimumWindowsVersion, QStringLiteral("6.1"));
        }
        QCOMPARE(first->fileUrl, QUrl("https://127.0.0.1/w32.exe"));
        QCOMPARE(first->md5, QStringLiteral("aa"));
        QCOMPARE(first->operatingSystem, QStringLiteral("Q_OS_WIN32"));
        QCOMPARE(second->fileUrl, QUrl("https://127.0.0.1/w64.exe"));
        // The system is matched without regard to case and surrounding spaces, but stored as
        // written, leading space included.
        QCOMPARE(second->operatingSystem, QStringLiteral(" q_os_win64"));
    }

    // A date in the mail format is not understood, yet it costs only the date: the record itself
    // is kept, with an invalid publicationDate.
    void rfcPublicationDateIsInvalid()
    {
        m_server.setResponse(kFeedPath, 200, feed(item("7.0", win64(), "Sun, 01 Mar 2026 10:00:00 +0000")));
        Appcast appcast;
        QCOMPARE(fetch(appcast, kFeedPath), QString());
        QCOMPARE(appcast.items().size(), 1);
        QVERIFY(!appcast.items().first()->publicationDate.isValid());
    }

    // Each item takes about 320 bytes, so the feed is roughly 3.2 million bytes long.
    // Appcast::MaximumFeedBytes must stay above that for this test to pass.
    void manyItems()
    {
        QByteArray items;
        for (int i = 0; i < 10000; ++i)
            items += item("7.0." + QByteArray::number(i), win64());
        m_server.setResponse(kFeedPath, 200, feed(items));
        Appcast appcast;
        QCOMPARE(fetch(appcast, kFeedPath), QString());
        QCOMPARE(appcast.items().size(), 10000);
        QCOMPARE(appcast.items().last()->version, QStringLiteral("7.0.9999"));
    }

    void failedFetches_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        // The body is a valid feed on purpose: the status must decide, and no item may be read
        // from an error page.
        QTest::newRow("not found") << 404 << feed(item("7.0", win64()));
        QTest::newRow("server error") << 500 << QByteArray();
        // The spaces alone reach the limit and the markup added by feed() takes the body beyond
        // it. The XML is well formed, so only its size can make the fetch fail.
        QTest::newRow("oversized") << 200 << feed(QByteArray(Appcast::MaximumFeedBytes, ' '));
    }

    void failedFetches()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        m_server.setResponse(kFeedPath, status, body);
        Appcast appcast;
        LogCapture log;
        QCOMPARE(fetch(appcast, kFeedPath), kRetrieval);
        QVERIFY(appcast.items().isEmpty());
        QVERIFY2(log.contains("Appcast fetch failed:", QtWarningMsg), qPrintable(log.texts().join('\n')));
    }

    void refusedConnection()
    {
        Appcast appcast;
        QSignalSpy finished(&appcast, &Appcast::finished);
        appcast.fetch(
            QUrl(QStringLiteral("http://127.0.0.1:%1/updates/appcast_win.xml").arg(unusedLoopbackPort())));
        QVERIFY(finished.wait(3 * kTimeoutMs));
        QCOMPARE(finished.first().at(1).toString(), kRetrieval);
    }

    void addressNotRequested_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("plain http elsewhere") << QUrl("http://192.0.2.1/updates/appcast_win.xml");
        QTest::newRow("local file") << QUrl("file:///etc/passwd");
    }

    void addressNotRequested()
    {
        QFETCH(QUrl, url);
        Appcast appcast;
        QSignalSpy finished(&appcast, &Appcast::finished);
        appcast.fetch(url);
        // The refusal must arrive through the event loop, not from within fetch(), so a caller can
        // rely on `finished` coming after fetch() has returned.
        QCOMPARE(finished.count(), 0);
        // One second is less than the 4000 ms transfer time-out, so a loader that tried the
        // network and waited for it would fail here.
        QVERIFY(finished.wait(1000));
        QCOMPARE(finished.first().at(1).toString(), kRetrieval);
    }

    void stalledServerTimesOut()
    {
        StalledTcpServer stalled;
        QVERIFY(stalled.start());
        // Far below the transfer time-out of 4000 ms, so the elapsed time tells which of the two
        // ended the fetch. It is set before the fetch, which arms the timer with it.
        Appcast::setTimeoutIntervalForTesting(300);
        Appcast appcast;
        LogCapture log;
        QSignalSpy finished(&appcast, &Appcast::finished);
        QElapsedTimer elapsed;
        elapsed.start();
        appcast.fetch(stalled.url("/updates/appcast_win.xml"));
        QCOMPARE(appcast.timeoutTimer()->interval(), 300);
        QVERIFY(finished.wait(3 * kTimeoutMs));
        QVERIFY2(elapsed.elapsed() < kTimeoutMs,
                 "the feed's own time-out ends it, not the transfer time-out");
        QCOMPARE(finished.first().at(1).toString(), kRetrieval);
        QCOMPARE(stalled.connectionCount(), 1);
        const QStringList warnings = log.texts().filter("Appcast fetch failed:");
        // Exactly one warning: ending the stalled reply must not be reported a second time. The
        // size check also guards the calls of first() below.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains("url:"));
        // The error code that Qt gives an aborted reply; the warning has to contain its number.
        QVERIFY(warnings.first().contains(QString::number(QNetworkReply::OperationCanceledError)));
    }

    // The message is translated when the fetch fails, so the translator must be installed by then.
    // The English catalogue changes "in retrieving" to "while retrieving", which proves that the
    // text went through translation.
    void retrievalMessageInEnglish()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Orvane_en.qm")));
        QCoreApplication::installTranslator(&translator);
        m_server.setResponse(kFeedPath, 404, "");
        Appcast appcast;
        const QString message = fetch(appcast, kFeedPath);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(
            message,
            QStringLiteral("An error occurred while retrieving update information. Please try again later."));
    }

    void redirectIsFollowedWithANewTimer()
    {
        m_server.setRedirect(kFeedPath, "/updates/moved/appcast_win.xml");
        m_server.setResponse("/updates/moved/appcast_win.xml", 200, feed(item("7.0", win64())));
        Appcast appcast;
        QSignalSpy finished(&appcast, &Appcast::finished);
        appcast.fetch(m_server.url(kFeedPath));
        QPointer<QTimer> firstTimer(appcast.timeoutTimer());
        QVERIFY(finished.wait(3 * kTimeoutMs));
        // Leaves time for a second `finished` and for objects whose deletion was deferred to the
        // event loop.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(1).toString(), QString());
        QCOMPARE(appcast.items().size(), 1);
        // The timer of the first request must be gone and another one in its place, so each hop
        // has its own time-out.
        QVERIFY(!firstTimer);
        QVERIFY(appcast.timeoutTimer());
        QStringList paths;
        for (const auto &request : m_server.requests())
            paths << request.path;
        QCOMPARE(paths, (QStringList{kFeedPath, "/updates/moved/appcast_win.xml"}));
        // init() removes only the answer for kFeedPath, so this path is removed here.
        m_server.removeResponse("/updates/moved/appcast_win.xml");
    }

    void redirectsBeyondTheLimit_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("followed");
        // The limit itself is still followed; one hop more is not. Together the rows pin the
        // boundary from both sides.
        QTest::newRow("five in a row") << Appcast::MaximumRedirects << true;
        QTest::newRow("six in a row") << Appcast::MaximumRedirects + 1 << false;
    }

    // With 5 hops, /hop/0 to /hop/4 redirect and /hop/5 gives the feed: 6 requests. With 6 hops,
    // /hop/0 to /hop/5 are requested, again 6 requests, and the sixth redirect is refused, so
    // /hop/6 is never asked for.
    void redirectsBeyondTheLimit()
    {
        QFETCH(int, hops);
        QFETCH(bool, followed);

        for (int i = 0; i < hops; ++i)
            m_server.setRedirect(QStringLiteral("/hop/%1").arg(i),
                                 QStringLiteral("/hop/%1").arg(i + 1).toUtf8());
        m_server.setResponse(QStringLiteral("/hop/%1").arg(hops), 200, feed(item("7.0", win64())));
        Appcast appcast;
        LogCapture log;
        QCOMPARE(fetch(appcast, "/hop/0"), followed ? QString() : kRetrieval);
        QCOMPARE(appcast.items().size(), followed ? 1 : 0);
        QCOMPARE(m_server.requests().size(), followed ? hops + 1 : Appcast::MaximumRedirects + 1);
        // Runs up to and including `hops`, because the last path holds the feed.
        for (int i = 0; i <= hops; ++i)
            m_server.removeResponse(QStringLiteral("/hop/%1").arg(i));
    }

    // The address redirects to itself, and the hop count ends the chain: the first request plus
    // MaximumRedirects followed ones.
    void redirectLoopEnds()
    {
        m_server.setRedirect(kFeedPath, kFeedPath.toUtf8());
        Appcast appcast;
        QCOMPARE(fetch(appcast, kFeedPath), kRetrieval);
        QCOMPARE(m_server.requests().size(), Appcast::MaximumRedirects + 1);
    }

    void redirectToAnAddressThatIsNotRequested()
    {
        m_server.setRedirect(kFeedPath, "http://192.0.2.1/updates/appcast_win.xml");
        Appcast appcast;
        LogCapture log;
        QCOMPARE(fetch(appcast, kFeedPath), kRetrieval);
        // Only the original request reached the server; the target is judged before anything is
        // sent to it.
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(log.contains("redirect not followed", QtWarningMsg));
    }

    void permittedRedirects_data()
    {
        QTest::addColumn<QUrl>("from");
        QTest::addColumn<QUrl>("to");
        QTest::addColumn<bool>("permitted");

        QTest::newRow("https to https") << QUrl("https://a.example/x") << QUrl("https://b.example/y") << true;
        QTest::newRow("loopback http to https")
            << QUrl("http://127.0.0.1/x") << QUrl("https://b.example/y") << true;
        QTest::newRow("loopback http to loopback http")
            << QUrl("http://127.0.0.1/x") << QUrl("http://localhost:8080/y") << true;
        // Loopback http is accepted as a target only when coming from loopback http; from https it
        // would be a step down and is refused.
        QTest::newRow("https to loopback http")
            << QUrl("https://a.example/x") << QUrl("http://127.0.0.1/y") << false;
        QTest::newRow("to plain http elsewhere")
            << QUrl("http://127.0.0.1/x") << QUrl("http://b.example/y") << false;
        QTest::newRow("to a local file")
            << QUrl("https://a.example/x") << QUrl("file:///etc/passwd") << false;
    }

    // Only the rule is asked here, on two URLs, so the example hosts are never contacted.
    void permittedRedirects()
    {
        QFETCH(QUrl, from);
        QFETCH(QUrl, to);
        QFETCH(bool, permitted);
        QCOMPARE(NetworkDownload::isPermittedRedirect(from, to), permitted);
    }
};

VELMORA_TEST_MAIN(TestAppcast)
#include "tst_appcast.moc"
