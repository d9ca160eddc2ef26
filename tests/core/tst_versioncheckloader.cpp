// The version gate: reading feeds and deciding, the log of invalid entries, the real client
// against loopback stand-in servers (answers, errors, refusals, stalls, oversized bodies), replies
// that are not its own, and the program's singleton end to end.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/VersionCheckLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

using velmora::test::LogCapture;
using velmora::test::SignalRecorder;
using velmora::test::StalledTcpServer;
using velmora::test::StandInHttpServer;

namespace {

// Written into the installation settings by initTestCase(). It keeps the stalled cases short, and
// network() measures the elapsed time against it.
constexpr int kTimeoutMs = 1000;
// The path that the program's singleton requests below its configured host; singletonEndToEnd()
// serves its feed there and counts the hits.
const char kFeedPath[] = "/updates/appcast_win.xml";

// A null string leaves the element out of the feed, while an empty string would write an element
// without content. The lists are texts with entries parted by "|".
struct FeedItem
{
    QString minVersion;
    QString allowed;
    QString forbidden;
};

// A feed in the layout of the update server: root, channel, items.
QByteArray feed(const QList<FeedItem> &items)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel>"
                     "<title>Velmora updates</title>\n";
    // The values go into the XML without escaping, so a test text must not contain characters such
    // as & or a double quote.
    for (const FeedItem &item : items) {
        xml += "<item><title>Velmora</title><enclosure url=\"https://updates.invalid/setup.exe\"/>";
        if (!item.minVersion.isNull())
            xml += "<minversion>" + item.minVersion.toUtf8() + "</minversion>";
        if (!item.allowed.isNull())
            xml += "<allowedversions versions=\"" + item.allowed.toUtf8() + "\"/>";
        if (!item.forbidden.isNull())
            xml += "<forbiddenversions versions=\"" + item.forbidden.toUtf8() + "\"/>";
        xml += "</item>\n";
    }
    return xml + "</channel></rss>\n";
}

// A document type whose entities expand to 10^9 copies.
QByteArray nestedEntities()
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [\n<!ENTITY e0 \"6.0.9\">\n";
    // Each entity names the one before it ten times: e1 stands for 10 copies of e0, e2 for 100 and
    // e9 for 10^9. With five characters per copy, full expansion would need about 5 GB.
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            xml += "&e" + QByteArray::number(i - 1) + ";";
        xml += "\">\n";
    }
    return xml + "]>\n<rss><channel><item><minversion>&e9;</minversion></item></channel></rss>\n";
}

// The feed that refuses 6.0.1, padded with a comment to exactly `size` bytes when given.
QByteArray refusingFeed(qsizetype size = 0)
{
    QByteArray xml = feed({{"6.0.4", "6.0.3|6.0.2", QString()}});
    if (size > 0) {
        // The 8 bytes are the comment marks, 4 to open and 3 to close, plus the line feed. A given
        // size must therefore be at least 8 above the length of the plain feed, or the padding
        // turns negative.
        const qsizetype padding = size - xml.size() - 8;
        xml += "<!--" + QByteArray(padding, 'x') + "-->";
        xml += '\n';
    }
    return xml;
}

} // namespace

class TestVersionCheckLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void decision_data();
    void decision();
    void listsGrowOverItems();
    void invalidEntriesLog_data();
    void invalidEntriesLog();
    void hostileFeedsFinish();

    void network_data();
    void network();
    void notYetRead();
    void foreignRepliesAreIgnored();
    void singletonEndToEnd();

private:
    // One server lives through all test functions, and its responses and hit counts stay. Tests
    // that count hits therefore use a path of their own.
    StandInHttpServer m_server;
};

// The order matters: the server must run before its address can be written, the file must be
// closed so that its content is on disk, and the variable must be set before the settings are
// reloaded.
void TestVersionCheckLoader::initTestCase()
{
    QVERIFY(m_server.start());
    const QString path = qEnvironmentVariable("VELMORA_TEST_ROOT") + "/installation.ini";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[hosts]\nserviceHostUrl = " + m_server.baseUrl().toUtf8() +
               "\n[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n");
    file.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
    // Proves that the settings came from the file just written; otherwise the time limits in
    // network() would mean nothing.
    QCOMPARE(InstallationConfig::instance().transferTimeoutMs(), kTimeoutMs);
}

// The rows feed readFeed() and isVersionAllowed() directly, without a network. Many feeds use the
// minimum 9.0 or 6.0.4 so that the running version would be refused if the minimum were wrongly
// taken or wrongly dropped.
void TestVersionCheckLoader::decision_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("allowed");

    // The allowed list makes exceptions below the minimum: 6.0.3 and 6.0.2 pass although they are
    // under 6.0.4, and 6.0.1 does not.
    const QByteArray belowMinimum = feed({{"6.0.4", "6.0.3|6.0.2", QString()}});
    QTest::newRow("below minimum, allowed") << belowMinimum << "6.0.3" << true;
    QTest::newRow("below minimum, allowed (second)") << belowMinimum << "6.0.2" << true;
    QTest::newRow("below minimum, not allowed") << belowMinimum << "6.0.1" << false;
    QTest::newRow("at the minimum") << belowMinimum << "6.0.4" << true;
    QTest::newRow("above the minimum") << belowMinimum << "7.0" << true;
    // A version on both lists is refused, so the forbidden list outranks the allowed one.
    QTest::newRow("allowed and forbidden") << feed({{"6.0.4", "6.0.3|6.0.2", "6.0.3"}}) << "6.0.3" << false;

    const QByteArray forbidden = feed({{"6.0.0", QString(), "6.0.3.0"}});
    QTest::newRow("forbidden by version equality") << forbidden << "6.0.3" << false;
    QTest::newRow("not forbidden") << forbidden << "6.0.4" << true;

    // The minimum is replaced by each item while the lists add up. 6.0.3 passes because the last
    // minimum is 6.0.1 and not 6.0.9, yet 6.0.2 from the first item stays forbidden.
    const QByteArray twoItems = feed({{"6.0.9", QString(), "6.0.2"}, {"6.0.1", QString(), QString()}});
    QTest::newRow("two items: last minimum") << twoItems << "6.0.3" << true;
    QTest::newRow("two items: lists merged") << twoItems << "6.0.2" << false;
    QTest::newRow("two items: below the last minimum") << twoItems << "6.0.0" << false;
    // The second item has no minimum and clears the 6.0.9 of the first, so nothing is left for
    // 6.0.3 to fall below.
    QTest::newRow("last item without minimum resets it")
        << feed({{"6.0.9", QString(), QString()}, {QString(), QString(), QString()}}) << "6.0.3" << true;

    QTest::newRow("no feed") << QByteArray() << "6.0.1" << true;
    // The minimum 9.0 stands before the error in the XML and would refuse 6.0.1, so a parse error
    // must discard what was read up to there.
    QTest::newRow("malformed XML") << QByteArray("<rss><channel><item><minversion>9.0</item>") << "6.0.1"
                                   << true;
    QTest::newRow("root without items") << QByteArray("<rss><channel/></rss>") << "6.0.1" << true;
    QTest::newRow("item one level too high")
        << QByteArray("<rss><item><minversion>9.0</minversion></item></rss>") << "6.0.1" << true;
    QTest::newRow("item tag is case-sensitive")
        << QByteArray("<rss><channel><Item><minversion>9.0</minversion></Item></channel></rss>") << "6.0.1"
        << true;
    // 6.0.3 lies between the two minimums, so the refusal can only come from the first, 6.0.4.
    QTest::newRow("minversion twice: the first counts")
        << QByteArray("<rss><channel><item><minversion>6.0.4</minversion><minversion>6.0.0</minversion>"
                      "</item></channel></rss>")
        << "6.0.3" << false;
    QTest::newRow("forbidden entry with spaces is skipped")
        << feed({{"6.0.0", QString(), " 6.0.3"}}) << "6.0.3" << true;
    // Entries are not trimmed. The split gives "6.0.3 " and " 6.0.2", both invalid because of the
    // space, so 6.0.3 loses its exception and falls below 6.0.4.
    QTest::newRow("allowed entries with spaces are skipped")
        << feed({{"6.0.4", "6.0.3 | 6.0.2", QString()}}) << "6.0.3" << false;
    QTest::newRow("only separators") << feed({{"6.0.4", "||", "||"}}) << "6.0.3" << false;
    // The bytes are not valid UTF-8 but are proper characters in the declared encoding, so the
    // minimum behind them must still be read.
    QTest::newRow("non-UTF-8 body")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><item><title>Mise \xe0 jour"
               "\xff\xfe</title><minversion>6.0.4</minversion></item></channel></rss>")
        << "6.0.1" << false;
    QTest::newRow("nested entities") << nestedEntities() << "6.0.1" << true;
}

void TestVersionCheckLoader::decision()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, current);
    QFETCH(bool, allowed);

    QList<Version> allowedVersions;
    QList<Version> forbiddenVersions;
    Version minVersion;
    // The result is not checked, because the rows include bodies that do not parse. What counts is
    // the decision made from the lists afterwards.
    VersionCheckLoader::readFeed(body, allowedVersions, forbiddenVersions, minVersion);
    QCOMPARE(VersionCheckLoader::isVersionAllowed(current, allowedVersions, forbiddenVersions, minVersion),
             allowed);
}

void TestVersionCheckLoader::listsGrowOverItems()
{
    // Starts with filled values to show what readFeed() does to them: it appends to the lists
    // behind 5.0, and the minimum goes from 1.0 over 6.0.9 to 6.0.7.
    QList<Version> allowedVersions{Version("5.0")};
    QList<Version> forbiddenVersions;
    Version minVersion("1.0");
    QVERIFY(
        VersionCheckLoader::readFeed(feed({{"6.0.9", "6.0.1", "6.0.2|6.0.5"}, {"6.0.7", "6.0.3", "6.0.6"}}),
                                     allowedVersions, forbiddenVersions, minVersion));
    QCOMPARE(allowedVersions, (QList<Version>{"5.0", "6.0.1", "6.0.3"}));
    QCOMPARE(forbiddenVersions, (QList<Version>{"6.0.2", "6.0.5", "6.0.6"}));
    QCOMPARE(minVersion.toString(), QString("6.0.7"));

    // a feed that does not parse leaves everything as it was
    QVERIFY(!VersionCheckLoader::readFeed("<rss><channel>", allowedVersions, forbiddenVersions, minVersion));
    // The size is still 3 and the minimum still 6.0.7, so a failed parse neither adds to nor
    // clears the caller's values.
    QCOMPARE(allowedVersions.size(), 3);
    QCOMPARE(minVersion.toString(), QString("6.0.7"));
}

// The logged column holds the forbidden entries that must be reported, in feed order. The last two
// columns show that a reported entry has no effect on the decision.
void TestVersionCheckLoader::invalidEntriesLog_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("isAllowed");

    QTest::newRow("suffix entry") << QString() << "6.0.3-2" << QStringList{"6.0.3-2"} << "6.0.3" << true;
    // The bad entry in the middle is reported and skipped, and 6.0.3 behind it still takes effect.
    QTest::newRow("valid entries around an invalid one")
        << QString() << "6.0.1|6.0.3-2|6.0.3" << QStringList{"6.0.3-2"} << "6.0.3" << false;
    // An empty part is dropped without a message, unlike an entry that has text but is no version.
    QTest::newRow("empty part between separators")
        << QString() << "6.0.1||6.0.2" << QStringList() << "6.0.3" << true;
    QTest::newRow("several invalid entries")
        << QString() << "6|x.y|1.2.3.4.5" << QStringList{"6", "x.y", "1.2.3.4.5"} << "6.0.3" << true;
    QTest::newRow("invalid allowed entries are silent")
        << "6.0.3-2|abc|6" << QString() << QStringList() << "6.0.3" << true;
}

void TestVersionCheckLoader::invalidEntriesLog()
{
    QFETCH(QString, allowed);
    QFETCH(QString, forbidden);
    QFETCH(QStringList, logged);
    QFETCH(QString, current);
    QFETCH(bool, isAllowed);

    QList<Version> allowedVersions;
    QList<Version> forbiddenVersions;
    Version minVersion;
    // The capture has to exist before readFeed() runs, since the messages are written while the
    // feed is read.
    LogCapture log;
    VersionCheckLoader::readFeed(feed({{"6.0.0", allowed, forbidden}}), allowedVersions, forbiddenVersions,
                                 minVersion);
    QStringList lines;
    for (const LogCapture::Line &line : log.lines()) {
        QCOMPARE(line.type, QtDebugMsg);
        lines << line.text;
    }
    QStringList expected;
    for (const QString &entry : logged)
        expected << "(VersionCheckLoader) invalid forbiddenVersion detected: \"" + entry + "\"";
    // The whole list is compared, so an extra message, a missing one or a changed order fails the
    // row.
    QCOMPARE(lines, expected);
    QCOMPARE(VersionCheckLoader::isVersionAllowed(current, allowedVersions, forbiddenVersions, minVersion),
             isAllowed);
}

// Hostile bodies end quickly and change nothing.
void TestVersionCheckLoader::hostileFeedsFinish()
{
    // The three bodies strain entity expansion, sheer size and nesting. The last one has 200,000
    // opening tags that are never closed, so it is also malformed.
    const QList<QByteArray> bodies = {
        nestedEntities(),
        QByteArray(50 * 1024 * 1024, '<'),
        "<rss>" + QByteArray(200000, 'a').replace("a", "<a>") + "</rss>",
    };
    for (const QByteArray &body : bodies) {
        QList<Version> allowedVersions;
        QList<Version> forbiddenVersions;
        Version minVersion;
        QElapsedTimer timer;
        timer.start();
        VersionCheckLoader::readFeed(body, allowedVersions, forbiddenVersions, minVersion);
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(allowedVersions.isEmpty() && forbiddenVersions.isEmpty() && minVersion.isEmpty());
    }
}

// The server column picks the kind of address in network(). The status and body columns are used
// only by the "serve" rows; the others carry placeholders.
void TestVersionCheckLoader::network_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("allowed");

    // 6.0.1 runs; every feed served here refuses it when it is read.
    QTest::newRow("feed read") << "serve" << 200 << refusingFeed() << false;
    // The limit is inclusive: a feed of exactly MaximumFeedBytes is read and refuses 6.0.1, while
    // one byte more, in a row below, makes the loader drop it and allow the version.
    QTest::newRow("feed of exactly the limit")
        << "serve" << 200 << refusingFeed(VersionCheckLoader::MaximumFeedBytes) << false;
    // The body would refuse 6.0.1 if it were read, so this row shows that the body of an error
    // answer is not used.
    QTest::newRow("HTTP 500") << "serve" << 500 << refusingFeed() << true;
    QTest::newRow("HTTP 404") << "missing" << 0 << QByteArray() << true;
    // The first 120 bytes end inside the first item, ahead of its minimum, which leaves the XML
    // unclosed.
    QTest::newRow("malformed XML") << "serve" << 200 << refusingFeed().left(120) << true;
    QTest::newRow("one byte above the limit")
        << "serve" << 200 << refusingFeed(VersionCheckLoader::MaximumFeedBytes + 1) << true;
    QTest::newRow("feed of 50 MB") << "serve" << 200 << refusingFeed(50 * 1024 * 1024) << true;
    QTest::newRow("connection refused") << "refused" << 0 << QByteArray() << true;
    QTest::newRow("server never answers") << "stalled" << 0 << QByteArray() << true;
    QTest::newRow("plain http to another host") << "remote" << 0 << QByteArray() << true;
    QTest::newRow("no address") << "empty" << 0 << QByteArray() << true;
}

void TestVersionCheckLoader::network()
{
    QFETCH(QString, server);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, allowed);
    QCoreApplication::setApplicationVersion("6.0.1");

    // The row name becomes the path, with underscores for spaces. Each row thus has its own
    // address, and its hit count starts at zero.
    const QString path = QStringLiteral("/feeds/%1.xml").arg(QTest::currentDataTag()).replace(' ', '_');
    StalledTcpServer stalled;
    QUrl url;
    if (server == "serve") {
        m_server.setResponse(path, status, body);
        url = m_server.url(path);
    } else if (server == "missing") {
        url = m_server.url(path);
    } else if (server == "refused") {
        url =
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(velmora::test::unusedLoopbackPort()).arg(path));
    } else if (server == "stalled") {
        QVERIFY(stalled.start());
        url = stalled.url(path);
    } else if (server == "remote") {
        url = QUrl("http://updates.invalid" + path);
    }

    // Created before the loader, because an unusable address may be reported as early as the
    // constructor.
    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    VersionCheckLoader loader(url);
    auto *manager = loader.findChild<QNetworkAccessManager *>("VersionCheckLoader");
    QVERIFY(manager);
    // The pointer turns null when the reply is deleted, which lets the test see the release
    // without touching a dead object.
    QPointer<QNetworkReply> finishedReply;
    connect(manager, &QNetworkAccessManager::finished, this,
            [&](QNetworkReply *reply) { finishedReply = reply; });
    // The recorder connects after construction, so ready must arrive later, from the event loop.
    // This holds even for the rows in which no request is made; a signal sent from the constructor
    // would be lost.
    SignalRecorder recorder;
    recorder.record("ready", &loader, &VersionCheckLoader::ready);

    QVERIFY(loader.isCurrentVersionAllowed()); // nothing read yet
    QVERIFY(recorder.waitFor("ready", 1, 10000));
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(loader.isCurrentVersionAllowed(), allowed);
    // Keeps the event loop running a little longer so that a second ready signal would show up in
    // the count.
    QTest::qWait(200);
    QCOMPARE(recorder.count("ready"), 1);

    // For these two kinds the address itself is turned down. No request goes out, and the log has
    // to give the reason.
    const bool requested = server != "remote" && server != "empty";
    if (requested) {
        // the finished reply is released once read
        QTRY_VERIFY(finishedReply.isNull());
        QVERIFY(manager->findChildren<QNetworkReply *>().isEmpty());
    } else {
        QVERIFY(log.contains("neither https nor loopback http", QtWarningMsg));
    }
    // Exactly one hit means that the loader does not try again after an error or an oversized
    // answer.
    if (server == "serve" || server == "missing")
        QCOMPARE(m_server.hits(path), 1);
    if (server == "stalled") {
        QCOMPARE(stalled.connectionCount(), 1);
        // With a limit of 1000 ms the end must come from 900 ms up to just under 4000 ms. An
        // earlier end would mean a different failure, a later one that the configured limit was
        // not applied.
        QVERIFY2(elapsed >= kTimeoutMs - 100 && elapsed < kTimeoutMs + 3000,
                 qPrintable(QString::number(elapsed)));
    }
    // Each feed served here refuses 6.0.1, so an allowed version after a request means that
    // reading failed, and that has to be logged as a warning.
    if (allowed && requested)
        QVERIFY(log.contains("every version may order", QtWarningMsg));
}

// The version 0.0.1 is permitted while the answer is still outstanding. The wait of 100 ms stays
// well below the 1000 ms timeout, so ready must not have come yet.
void TestVersionCheckLoader::notYetRead()
{
    QCoreApplication::setApplicationVersion("0.0.1");
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    VersionCheckLoader loader(stalled.url(kFeedPath));
    SignalRecorder recorder;
    recorder.record("ready", &loader, &VersionCheckLoader::ready);
    QTest::qWait(100);
    QCOMPARE(recorder.count("ready"), 0);
    QVERIFY(loader.isCurrentVersionAllowed());
}

void TestVersionCheckLoader::foreignRepliesAreIgnored()
{
    QCoreApplication::setApplicationVersion("6.0.1");
    m_server.setResponse("/feeds/foreign.xml", 200, refusingFeed());

    // A finished reply of another manager, holding a feed that would refuse this version.
    QNetworkAccessManager other;
    QNetworkReply *foreign = other.get(QNetworkRequest(m_server.url("/feeds/foreign.xml")));
    // Only the end of the transfer is awaited and the body is left unread, so that
    // bytesAvailable() can later show whether the loader touched it.
    QTRY_VERIFY(foreign->isFinished());
    QCOMPARE(foreign->error(), QNetworkReply::NoError);

    // A server that never answers keeps the loader's own request open, which gives time to slip in
    // the other reply before the timeout.
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    VersionCheckLoader loader(stalled.url(kFeedPath));
    auto *manager = loader.findChild<QNetworkAccessManager *>("VersionCheckLoader");
    QVERIFY(manager);
    SignalRecorder recorder;
    recorder.record("ready", &loader, &VersionCheckLoader::ready);

    // while the loader's own request runs
    emit manager->finished(foreign);
    QCOMPARE(recorder.count("ready"), 0);
    QVERIFY(loader.isCurrentVersionAllowed());
    QVERIFY(foreign->bytesAvailable() > 0); // not read

    // its own request times out; a late foreign reply changes nothing either
    QVERIFY(recorder.waitFor("ready", 1, 10000));
    // The second attempt comes after the loader has finished its own request, a state in which it
    // must neither send ready again nor take over the refusing feed.
    emit manager->finished(foreign);
    QTest::qWait(50);
    QCOMPARE(recorder.count("ready"), 1);
    QVERIFY(loader.isCurrentVersionAllowed());
    delete foreign;
}

// The singleton takes its host from the settings, so it may be created only after initTestCase()
// has pointed them at the local server. No other function here calls instance().
void TestVersionCheckLoader::singletonEndToEnd()
{
    QCoreApplication::setApplicationVersion("6.0.3");
    m_server.setResponse(kFeedPath, 200, feed({{"6.0.4", "6.0.3|6.0.2", "6.0.3"}}));

    VersionCheckLoader *loader = VersionCheckLoader::instance();
    QVERIFY(loader);
    QVERIFY(!loader->parent());
    SignalRecorder recorder;
    recorder.record("ready", loader, &VersionCheckLoader::ready);
    // Still allowed, as nothing has been read; the refusal of 6.0.3 two lines further on comes
    // from the forbidden list.
    QVERIFY(loader->isCurrentVersionAllowed());
    QVERIFY(recorder.waitFor("ready", 1, 10000));
    QVERIFY(!loader->isCurrentVersionAllowed());
    QCOMPARE(VersionCheckLoader::instance(), loader);
    // The decision follows the application version at the time of the call. 6.0.2 is below the
    // minimum 6.0.4 but on the allowed list, and the lists already read answer for it without a
    // second request.
    QCoreApplication::setApplicationVersion("6.0.2");
    QVERIFY(loader->isCurrentVersionAllowed());
    QTest::qWait(100);
    QCOMPARE(recorder.count("ready"), 1);
    QCOMPARE(m_server.hits(kFeedPath), 1);
}

VELMORA_TEST_MAIN(TestVersionCheckLoader)
#include "tst_versioncheckloader.moc"
