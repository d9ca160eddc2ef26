// The holiday lists against the loopback stand-in of the update server: what a download keeps,
// the local copy that stands in for failed downloads (and survives a failed write), the chain
// look-up by key, names and equality of the value types, oversized and hostile files, and a
// calendar that reads its holidays through the loader.
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "../model/CalendarFixture.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/Storable.h"
#include "util/HolidayListLoader.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalSpy>
#include <QThread>

using namespace velmora::test;

namespace {

constexpr int kTimeoutMs = 800;
const QString kListPath = QStringLiteral("/updates/holidays.xml");

// Creates the folder first, since the local copy's folder may not exist yet. The file is closed on
// return, so the loader finds the complete contents.
void writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// A missing file reads as empty, so comparing the result with a list also fails when no copy was
// written.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void useServer(const QString &baseUrl)
{
    QVERIFY(useServiceHost(baseUrl, kTimeoutMs));
}

// Builds one entry with its date as eight digits, year first. Without `english` the entry has a
// German name only, as for 20271003 in kLists.
QByteArray holiday(const char *value, const char *german, const char *english = nullptr)
{
    QByteArray xml = QByteArray("<d><value>") + value + "</value><de>" + german + "</de>";
    if (english)
        xml += QByteArray("<en>") + english + "</en>";
    return xml + "</d>";
}

// A with two holidays and the regions B (one holiday), B1 (one holiday) and E (none of its own,
// but a region C with one); Z without holidays of its own.
const QByteArray kLists = "<holidays><info/><result>"
                          "<A><name><de>Land A</de><en>Country A</en></name><dates>" +
                          holiday("20270101", "Neujahr", "New Year") + holiday("20271003", "Einheit") +
                          "</dates><regions>"
                          "<B><name><de>Region B</de></name><dates>" +
                          holiday("20270106", "Dreikoenig") +
                          "</dates></B>"
                          "<B1><dates>" +
                          holiday("20270815", "Mariae") +
                          "</dates></B1>"
                          "<E><regions><C><dates>" +
                          holiday("20271101", "Allerheiligen") +
                          "</dates></C></regions></E>"
                          "</regions></A>"
                          "<Z><name><de>Z</de></name><regions><Y><dates>" +
                          holiday("20270501", "Mai") +
                          "</dates></Y></regions></Z>"
                          "</result></holidays>";

// One list "L" with one holiday: what an earlier download left as the local copy.
const QByteArray kEarlierLists =
    "<holidays><result><L><dates>" + holiday("20260101", "Neujahr") + "</dates></L></result></holidays>";

using Names = QHash<QString, QString>;

// Keeps the order of the lists, so the comparisons check the order in the file as well as the
// keys.
QStringList keysOf(const QList<HolidayList> &lists)
{
    QStringList keys;
    for (const HolidayList &list : lists)
        keys << list.key();
    return keys;
}

QList<QDate> datesOf(const QList<HolidayDate> &holidays)
{
    QList<QDate> dates;
    for (const HolidayDate &holiday : holidays)
        dates << holiday.date();
    return dates;
}

// Regions nested `depth` levels below the list, beyond the reader's bound when deep enough.
QByteArray deeplyNested(int depth)
{
    // The list has a holiday ahead of its regions, so it would be kept if the depth did not
    // matter. Each level adds two elements, so a `depth` equal to the bound already goes well past
    // it.
    QByteArray xml = "<holidays><result><A><dates>" + holiday("20270101", "Neujahr") + "</dates>";
    for (int i = 0; i < depth; ++i)
        xml += "<regions><R>";
    for (int i = 0; i < depth; ++i)
        xml += "</R></regions>";
    return xml + "</A></result></holidays>";
}

} // namespace

// The tests share two things that outlast a loader: the local copy on disk and the static hooks.
// `init` removes the copy and `cleanup` resets the hooks, so each test starts without either.
class TestHolidayListLoader : public QObject
{
    Q_OBJECT

    StandInHttpServer m_server;
    QString m_copy;

    // Creates the loader and waits for its one signal (and a little longer, for a second one).
    HolidayListLoader *load(int *signalCount = nullptr)
    {
        // The response, the hooks and the local copy must be in place before this call, since
        // creating the loader starts the download.
        HolidayListLoader *loader = HolidayListLoader::instance();
        QSignalSpy finished(loader, &HolidayListLoader::loadingFinished);
        // The signal comes after failed downloads too, so null means that it was missing
        // altogether and not that the download failed.
        if (!finished.wait(5 * kTimeoutMs))
            return nullptr;
        QTest::qWait(50);
        if (signalCount)
            *signalCount = int(finished.count());
        return loader;
    }

private slots:
    void initTestCase()
    {
        // `displayName` picks the name in this language, which is why `Land A` is expected below
        // and not `Country A`.
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("de"));
        QVERIFY(m_server.start());
        m_copy = holidayListPath();
        QVERIFY(m_copy.endsWith("/holidays/holidaylist.xml"));
    }

    void init()
    {
        // Some tests point the service host elsewhere, so it is set back before each one.
        useServer(m_server.baseUrl());
        m_server.removeResponse(kListPath);
        m_server.clearRequests();
        QFile::remove(m_copy);
    }

    void cleanup()
    {
        // The next `instance()` call then makes a new loader that reads the server and the copy
        // afresh.
        HolidayListLoader::destroyInstanceForTesting();
        // An empty function takes the writer hook out again. It captures a local variable of its
        // test, so it must not outlive that test.
        HolidayListLoader::setLocalCopyWriterForTesting({});
        HolidayListLoader::setLookupForTesting({});
    }

    void downloadKeepsListsWithHolidaysAndTheCopy()
    {
        m_server.setResponse(kListPath, 200, kLists);
        int signals_ = 0;
        HolidayListLoader *loader = load(&signals_);
        QVERIFY(loader);
        QCOMPARE(signals_, 1);
        QCOMPARE(m_server.requestsFor(kListPath).size(), 1);
        QCOMPARE(m_server.requestsFor(kListPath).first().method, QByteArray("GET"));

        QVERIFY(loader->hasLists());
        // `Z` is dropped because it has no holidays of its own, although its region `Y` has one.
        QCOMPARE(keysOf(loader->lists()), QStringList{"A"});
        const HolidayList a = loader->lists().first();
        // The rule for lists does not apply to regions: `E` is kept without holidays, and `C` is
        // still found below it.
        QCOMPARE(keysOf(a.regions()), (QStringList{"B", "B1", "E"}));
        QCOMPARE(keysOf(a.regions().at(2).regions()), QStringList{"C"});
        QCOMPARE(a.displayName(), QStringLiteral("Land A"));
        // `B1` has no name element, so its key is shown.
        QCOMPARE(a.regions().at(1).displayName(), QStringLiteral("B1"));
        QCOMPARE(a.dates().first().names().value("en"), QStringLiteral("New Year"));
        // The copy holds the downloaded bytes as they came, including the list `Z` that the loader
        // leaves out.
        QCOMPARE(readBytes(m_copy), kLists);
    }

    void holidaysFollowTheKeyChain_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<QDate>>("expected");

        const QList<QDate> a{QDate(2027, 1, 1), QDate(2027, 10, 3)};
        QTest::newRow("list") << "A" << a;
        // The region's holidays are appended to those of the list in the order of the key, not
        // sorted by date: 1 January, 3 October, then 6 January.
        QTest::newRow("list and region") << "A;B" << a + QList<QDate>{QDate(2027, 1, 6)};
        QTest::newRow("second region") << "A;B1" << a + QList<QDate>{QDate(2027, 8, 15)};
        // A part that matches no region ends the look-up, and what has been gathered so far is
        // returned.
        QTest::newRow("unknown region") << "A;X" << a;
        QTest::newRow("trailing separator") << "A;" << a;
        // The empty part ends the look-up as an unknown region does, so `B` behind it is not
        // reached.
        QTest::newRow("empty part") << "A;;B" << a;
        // `E` has no holidays, so the look-up stops there and the 1 November of `C` is missing
        // from the result, although the region was loaded.
        QTest::newRow("region without own holidays ends the descent") << "A;E;C" << a;
        QTest::newRow("wrong case") << "a" << QList<QDate>();
        QTest::newRow("empty key") << "" << QList<QDate>();
        QTest::newRow("dropped list") << "Z;Y" << QList<QDate>();
        // The first part is sought among the lists alone; a region needs its list in front of it.
        QTest::newRow("region alone") << "B" << QList<QDate>();
    }

    void holidaysFollowTheKeyChain()
    {
        QFETCH(QString, key);
        QFETCH(QList<QDate>, expected);

        m_server.setResponse(kListPath, 200, kLists);
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        QCOMPARE(datesOf(loader->holidays(key)), expected);
    }

    void failedDownloadsFallBackToTheCopy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("debugLine");

        QTest::newRow("error status") << 404 << QByteArray("<missing/>") << "no Holiday List Update found";
        // The body is a good list here, so the status alone has to send the loader to the copy.
        QTest::newRow("server error") << 500 << kLists << "no Holiday List Update found";
        QTest::newRow("empty body")
            << 200 << QByteArray()
            << "error on receiving remote holiday list \"data is null\": networkError(";
        // An empty third value means that the row does not check the log.
        QTest::newRow("not XML") << 200 << QByteArray("<holidays><result>") << "";
        QTest::newRow("declaration before the root")
            << 200 << QByteArray("<?xml version=\"1.0\"?>") + kLists << "";
        QTest::newRow("comment before the root") << 200 << QByteArray("<!-- x -->") + kLists << "";
        // This file can be read but yields no list with holidays. It counts as a failed download
        // and must not replace a useful copy.
        QTest::newRow("no list with holidays")
            << 200 << QByteArray("<h><result><Z><dates/></Z></result></h>") << "";
        // There is no `result` element here, only `results`. Another element ahead of `result`
        // does no harm: kLists has `info` there.
        QTest::newRow("result not first") << 200 << QByteArray("<h><other/><results/></h>") << "";
        QTest::newRow("regions nested too deep") << 200 << deeplyNested(Storable::MaximumNestingDepth) << "";
        QTest::newRow("oversized") << 200 << QByteArray(HolidayListLoader::MaximumListBytes + 1, ' ') << "";
        // The entities grow eightfold at each step: 10, 80, 640 and 5120 characters, so the name
        // would reach 20480. The list is called `L` like the one in the copy, so it is the
        // comparison of dates below that shows which was used.
        QTest::newRow("entity expansion")
            << 200
            << QByteArray("<!DOCTYPE h [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                          "<h><result><L><dates><d><value>20270101</value><de>&d;&d;&d;&d;</de></d></dates>"
                          "</L></result></h>")
            << "";
    }

    void failedDownloadsFallBackToTheCopy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, debugLine);

        // With a copy: the copy's lists, and the copy stays as it was.
        writeBytes(m_copy, kEarlierLists);
        // The copy is dated an hour back so that writing it again, even with the same bytes, would
        // show in its time.
        const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
        {
            // The time can be set only on an open file. The inner block closes it again before the
            // loader reads the copy.
            QFile copy(m_copy);
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(written, QFileDevice::FileModificationTime));
        }
        m_server.setResponse(kListPath, status, body);
        // Must exist before the loader is created, so that messages from the start of the download
        // are captured too.
        LogCapture log;
        int signals_ = 0;
        HolidayListLoader *loader = load(&signals_);
        QVERIFY(loader);
        QCOMPARE(signals_, 1);
        if (!debugLine.isEmpty())
            QVERIFY2(log.contains(debugLine, QtDebugMsg), qPrintable(log.texts().join('\n')));
        QCOMPARE(keysOf(loader->lists()), QStringList{"L"});
        // The copy has 1 January 2026 while the downloads use 2027, so this date can only come
        // from the copy.
        QCOMPARE(datesOf(loader->holidays("L")), QList<QDate>{QDate(2026, 1, 1)});
        QCOMPARE(readBytes(m_copy), kEarlierLists);
        QCOMPARE(QFileInfo(m_copy).lastModified(), written);

        // Without a copy: no lists at all.
        HolidayListLoader::destroyInstanceForTesting();
        QFile::remove(m_copy);
        // The server still gives the same bad answer, so this second loader has nothing to read at
        // all. It must still send its signal once.
        loader = load(&signals_);
        QVERIFY(loader);
        QCOMPARE(signals_, 1);
        QVERIFY(!loader->hasLists());
        for (const char *key : {"A", "A;B", "L", ""})
            QVERIFY(loader->holidays(key).isEmpty());
        // A failed download must not leave an empty or broken copy for the next start.
        QVERIFY(!QFileInfo::exists(m_copy));
    }

    void unreachableServers_data()
    {
        QTest::addColumn<bool>("stalled");
        QTest::newRow("refused connection") << false;
        QTest::newRow("never answering") << true;
    }

    void unreachableServers()
    {
        QFETCH(bool, stalled);

        // Lives until the end of the test, so that the connection stays open while the loader
        // waits for an answer.
        StalledTcpServer stalledServer;
        if (stalled) {
            QVERIFY(stalledServer.start());
            useServer(stalledServer.url("").toString());
        } else {
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort()));
        }
        writeBytes(m_copy, kEarlierLists);
        LogCapture log;
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        // A refused connection and a timeout both end in the same message as an error status.
        QVERIFY(log.contains("no Holiday List Update found", QtDebugMsg));
        QCOMPARE(keysOf(loader->lists()), QStringList{"L"});
    }

    void refusedAddressUsesTheCopy()
    {
        // Plain http to another computer is turned down with a warning, and the loader goes on to
        // the copy.
        useServer(QStringLiteral("http://192.0.2.1"));
        writeBytes(m_copy, kEarlierLists);
        LogCapture log;
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        QVERIFY(log.contains("neither https nor http to this computer", QtWarningMsg));
        QCOMPARE(keysOf(loader->lists()), QStringList{"L"});
    }

    void failedWriteKeepsThePreviousCopy()
    {
        writeBytes(m_copy, kEarlierLists);
        m_server.setResponse(kListPath, 200, kLists);
        int writes = 0;
        // Stands for a disk that fails halfway: half of the data is written and false reports the
        // failure. The counter proves that the hook was used.
        HolidayListLoader::setLocalCopyWriterForTesting([&writes](QSaveFile &file, const QByteArray &data) {
            ++writes;
            file.write(data.left(data.size() / 2));
            return false;
        });
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        QCOMPARE(writes, 1);
        // The download itself is used; the copy is still the earlier one, and nothing is left beside it.
        QCOMPARE(keysOf(loader->lists()), QStringList{"A"});
        // QSaveFile writes to a temporary file and replaces the target only on commit, so the
        // half-written data does not reach the copy.
        QCOMPARE(readBytes(m_copy), kEarlierLists);
        // The temporary file must be gone as well, or failed writes would pile up in the folder.
        QCOMPARE(QDir(QFileInfo(m_copy).path()).entryList(QDir::Files), QStringList{"holidaylist.xml"});

        // The next failed download still falls back to it.
        HolidayListLoader::destroyInstanceForTesting();
        HolidayListLoader::setLocalCopyWriterForTesting({});
        m_server.setResponse(kListPath, 404, "");
        loader = load();
        QVERIFY(loader);
        QCOMPARE(keysOf(loader->lists()), QStringList{"L"});
    }

    void successfulDownloadReplacesTheCopy()
    {
        writeBytes(m_copy, kEarlierLists);
        m_server.setResponse(kListPath, 200, kLists);
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        QCOMPARE(keysOf(loader->lists()), QStringList{"A"});
        QCOMPARE(readBytes(m_copy), kLists);
    }

    void unreadableDatesStayAndEqualityIsByDate()
    {
        // The first date has hyphens and cannot be read; the other two have the expected eight
        // digits.
        const QByteArray file = "<h><result><L><dates>" + holiday("2025-12-25", "Weihnachten") +
                                holiday("20251225", "Weihnachten", "Christmas") +
                                holiday("20251226", "Stephanstag") + "</dates></L></result></h>";
        m_server.setResponse(kListPath, 200, file);
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        const QList<HolidayDate> dates = loader->holidays("L");
        QCOMPARE(dates.size(), 3);
        // An entry with an unreadable date is kept with a null date and its names, so the list
        // still counts three holidays.
        QVERIFY(dates.at(0).date().isNull());
        QCOMPARE(dates.at(0).names().value("de"), QStringLiteral("Weihnachten"));

        // Same date but a French name alone: equality looks at the date and ignores the names.
        const HolidayDate other(QDate(2025, 12, 25), {{"fr", "Noël"}});
        QVERIFY(dates.at(1) == other);
        QVERIFY(dates.at(1) == HolidayDate(QDate(2025, 12, 25)));
        QVERIFY(dates.at(1) != dates.at(2));
        // `contains` uses the same equality, so a holiday can be looked up by a value that has
        // just its date.
        QVERIFY(dates.contains(HolidayDate(QDate(2025, 12, 26))));
    }

    void holidayNames_data()
    {
        QTest::addColumn<Names>("names");
        QTest::addColumn<QString>("french");

        // French is asked for and missing, so the English name is used.
        QTest::newRow("German and English") << Names{{"de", "Neujahr"}, {"en", "New Year"}} << "New Year";
        // German is no substitute: without a French or an English name the result is empty.
        QTest::newRow("German only") << Names{{"de", "Neujahr"}} << "";
        QTest::newRow("French") << Names{{"fr", "Jour de l'an"}, {"en", "New Year"}} << "Jour de l'an";
        QTest::newRow("none") << Names() << "";
    }

    void holidayNames()
    {
        QFETCH(Names, names);
        QFETCH(QString, french);
        // The locale names Switzerland, yet the plain `fr` entry is found: the language decides,
        // not the country.
        QCOMPARE(HolidayDate(QDate(2027, 1, 1), names).name(QLocale(QLocale::French, QLocale::Switzerland)),
                 french);
    }

    void displayNameWithoutTheLanguageIsTheKey()
    {
        // The current language is `de`. Unlike the name of a holiday, a list's name does not fall
        // back to English but to the key.
        QCOMPARE(HolidayList("by", {{"en", "Bavaria"}}, {}, {}).displayName(), QStringLiteral("by"));
        QCOMPARE(HolidayList("by", {{"de", "Bayern"}}, {}, {}).displayName(), QStringLiteral("Bayern"));
    }

    void hostileEntriesDoNotBreakTheReader()
    {
        // Names in many languages and non-UTF-8 bytes in a name are stored as read.
        QByteArray names;
        // Adds 3000 names, l0 to l2999. With the `de` name below the entry must hold 3001, so the
        // one with invalid UTF-8 is not dropped either.
        for (int i = 0; i < 3000; ++i)
            names += "<l" + QByteArray::number(i) + ">n</l" + QByteArray::number(i) + ">";
        const QByteArray file = "<h><result><L><dates><d><value>20270101</value>" + names +
                                "<de>\xff\xfe</de></d></dates></L></result></h>";
        m_server.setResponse(kListPath, 200, file);
        HolidayListLoader *loader = load();
        QVERIFY(loader);
        const QList<HolidayDate> dates = loader->holidays("L");
        QCOMPARE(dates.size(), 1);
        QCOMPARE(dates.first().names().size(), 3001);
    }

    void firstAskedFromAWorker()
    {
        // A calendar read off the GUI thread may create the loader: it still belongs to the GUI thread.
        m_server.setResponse(kListPath, 200, kLists);
        HolidayListLoader *created = nullptr;
        // `instance()` and `holidays` are both called on the worker, before anything has been
        // loaded.
        QThread *worker = QThread::create([&created] {
            created = HolidayListLoader::instance();
            created->holidays(QStringLiteral("A"));
        });
        worker->start();
        // This blocks the GUI thread, so neither call may depend on that thread's event loop;
        // otherwise the worker would not end within 5 seconds.
        QVERIFY(worker->wait(5000));
        delete worker;
        QVERIFY(created);
        // A thread's event loop delivers the events of the objects that belong to it. The worker
        // has ended, so a loader left there would not get its answer.
        QCOMPARE(created->thread(), QCoreApplication::instance()->thread());
        // Early enough although the loader exists already: the GUI thread's event loop has not run
        // since, so the signal is still to come.
        QSignalSpy finished(created, &HolidayListLoader::loadingFinished);
        QVERIFY(finished.wait(5 * kTimeoutMs));
        // Two holidays from `A` and one from `B`.
        QCOMPARE(datesOf(created->holidays("A;B")).size(), 3);
        QCOMPARE(m_server.requestsFor(kListPath).size(), 1);
    }

    void calendarReadsTheChainThroughTheLoader()
    {
        m_server.setResponse(kListPath, 200, kLists);
        // The list must be loaded before the calendar is asked, or there would be no holidays to
        // find.
        QVERIFY(load());
        CalendarProject fixture;
        fixture.calendar->setHolidayListKey(QStringLiteral("A;B"));
        for (const QDate &date : {QDate(2027, 1, 1), QDate(2027, 10, 3), QDate(2027, 1, 6)})
            QVERIFY2(fixture.calendar->isPublicHoliday(date), qPrintable(date.toString()));
        // 15 August belongs to `B1`, a sister region outside the chain `A;B`, so it is a normal
        // day for this calendar.
        QVERIFY(!fixture.calendar->isPublicHoliday(QDate(2027, 8, 15)));
        QCOMPARE(fixture.calendar->publicHolidayAt(QDate(2027, 1, 1)).name(QLocale(QLocale::German)),
                 QStringLiteral("Neujahr"));
    }
};

VELMORA_TEST_MAIN(TestHolidayListLoader)
#include "tst_holidaylistloader.moc"
