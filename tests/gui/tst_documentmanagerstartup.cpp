// The controller's start-up in this process, against loopback stand-ins: the chain run once in
// `initTestCase` (without the program's window), then the settings upgrade, the system check's
// refusal box, the hidden document of linked photos, the side-bar request, and the notices
// (update overlay, news overlay, update-required message, not-installed hint) and the log export
// over a main window of the test's own.
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "RegistryFixture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "core/Version.h"
#include "gui/CheckBox.h"
#include "gui/HighlightButton.h"
#include "gui/ItemClipboardWidget.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "gui/MainWindow.h"
#include "model/Project.h"
#include "startscreen/SplashScreen.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"
#include "updater/BasicUpdateDriver.h"
#include "updater/Updater.h"
#include "util/ImageManager.h"
#include "util/NewsPageLoader.h"
#include "util/Utilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <quazip/JlCompress.h>

using namespace velmora::test;

namespace {

constexpr int kTimeoutMs = 1000;
const QString kFeedPath = QStringLiteral("/updates/appcast_win.xml");
const QString kSetupPath = QStringLiteral("/updates/files/setup.exe");

// The list is compared as a whole, so the order of the start-up steps counts as well as their
// texts.
const QStringList kChainTexts = {"Check for pending updates...", "Cleanup Temp Files...",
                                 "Loading Holidays...",          "Loading allowed Versions...",
                                 "Loading Links...",             "Loading Enhancement values...",
                                 "Loading Product Updates...",   "Checking for finished Orders...",
                                 "Loading Webview Config..."};

// Records the addresses handed to the desktop's URL handler.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name given as a string. Renaming it without changing
    // that string still compiles, but the handler is then not found at run time.
    void record(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestDocumentManagerStartup : public QObject
{
    Q_OBJECT

    StandInHttpServer mServer;
    UrlRecorder mUrls;
    // This counter and the next run on through all tests. Each test notes the value first and
    // checks the difference.
    int mQuits = 0;
    int mRestarts = 0;

    // Static, so that lambdas without a capture can use it.
    static DocumentManager *manager() { return DocumentManager::instance(); }

    // A driver of the updater's that waits for its install: the feed offers a newer version
    // whose download the stand-in serves with the matching MD5.
    bool driverReadyToInstall()
    {
        // The MD5 in the feed is computed from these same bytes, so feed and download still match
        // if the text is changed.
        const QByteArray setup("stand-in setup program");
        mServer.setResponse(kSetupPath, 200, setup);
        mServer.setResponse(
            kFeedPath, 200,
            QStringLiteral("<rss><channel><item><title>Velmora 99.0</title><version>99.0</version>"
                           "<supported_os win=\"6.1\"/><enclosure url=\"%1\" os=\"Q_OS_WIN64\" md5=\"%2\"/>"
                           "</item></channel></rss>")
                .arg(mServer.url(kSetupPath).toString(), md5Hex(setup))
                .toUtf8());
        // Lets each call begin with a fresh check, whatever an earlier test left in the updater.
        Updater::instance()->resetForTesting();
        Updater::instance()->checkForUpdates(true);
        BasicUpdateDriver *driver = Updater::instance()->driver();
        // False when the feed led to no driver, or when the download was not unpacked within five
        // seconds. The null check comes first because the lambda uses the pointer.
        return driver && QTest::qWaitFor([driver] { return driver->state() == ExtractingFinished; }, 5000);
    }

private slots:
    void initTestCase()
    {
        RegistryFixture::setUpProcess();
        QVERIFY(mServer.start());
        // Done before start(), so that the chain's loading steps ask the loopback server.
        QVERIFY(useServiceHost(mServer.baseUrl(), kTimeoutMs));
        // Mail links go to the recorder, so logExport() can read them and no mail program is
        // opened.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mUrls, "record");
        // Quit requests are counted, so a test can press "Quit" or "OK" and go on.
        DocumentManager::setQuitHookForTesting([this] { ++mQuits; });
        // Returning true stands for a restart that was taken; the process itself goes on and only
        // the count changes.
        BasicUpdateDriver::setRestartRequestForTesting([this] {
            ++mRestarts;
            return true;
        });

        // The chain, once: nothing exists of the hidden document until it has ended.
        manager()->start(QString(), QString());
        // start() returns while the chain is still running. At this point the splash is up and a
        // request for the hidden document's images gives null.
        QVERIFY(manager()->splashScreen());
        QCOMPARE(manager()->linkLoadImageManager(), nullptr);
        QVERIFY(QTest::qWaitFor([] { return manager()->isStartupFinished(); }, 30000));
        QVERIFY(!manager()->hasLinkLoadDocument());
        QCOMPARE(manager()->splashTexts(), kChainTexts);
        // The second start-up event closes the splash.
        QVERIFY(QTest::qWaitFor([] { return manager()->startupEventCount() == 2; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return !manager()->splashScreen(); }, 5000));
        QVERIFY(manager()->imageEnhancement());
        // The object is a child of the manager and is deleted with it.
        QCOMPARE(manager()->imageEnhancement()->parent(), manager());
        QVERIFY(manager()->itemClipboardWidget());
        QVERIFY(manager()->itemClipboardWidget()->storedItemsLoaded());
    }

    void cleanupTestCase()
    {
        // The handler refers to a member of this class, so it is taken out before the object goes
        // away.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        DocumentManager::setQuitHookForTesting({});
        DocumentManager::setSystemTooOldForTesting({});
        BasicUpdateDriver::setRestartRequestForTesting({});
        Updater::instance()->resetForTesting();
    }

    // The limit is 5.5.0: anything older is upgraded, 5.5.0 itself is not. "5.10.0" tells a
    // comparison by numbers from one by text, since as text it would sort before "5.5.0" and be
    // upgraded.
    void upgradeSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("upgraded");
        // An empty entry stands for a missing key, which is read as "1.0.0" and is therefore
        // upgraded.
        QTest::newRow("none") << QString() << true;
        QTest::newRow("5.4.9") << "5.4.9" << true;
        QTest::newRow("5.5.0") << "5.5.0" << false;
        QTest::newRow("5.10.0") << "5.10.0" << false;
        QTest::newRow("6.0.3") << "6.0.3" << false;
    }

    void upgradeSettings()
    {
        QFETCH(QString, stored);
        QFETCH(bool, upgraded);
        {
            QSettings settings;
            if (stored.isEmpty())
                settings.remove(QStringLiteral("userDefaultVersion"));
            else
                settings.setValue(QStringLiteral("userDefaultVersion"), stored);
        }
        QCOMPARE(UserDefault::userDefaultVersion(), stored.isEmpty() ? QStringLiteral("1.0.0") : stored);
        // The upgrade turns this setting off. Starting from true makes it visible: for "5.4.9" it
        // must be false afterwards, for "6.0.3" still true.
        UserDefault::setTextEditZoom(true);
        LogCapture log;
        manager()->upgradeSettings();
        QCOMPARE(UserDefault::textEditZoom(), !upgraded);
        QCOMPARE(UserDefault::userDefaultVersion(),
                 upgraded ? currentVersion().toString() : (stored.isEmpty() ? QStringLiteral("1.0.0") : stored));
        // The log line comes once with an upgrade and not at all without one.
        QCOMPARE(log.countContaining(QStringLiteral("upgraded userDefaultVersion")), upgraded ? 1 : 0);
    }

    void systemTooOldIsRefused_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("Quit") << true;
        QTest::newRow("closed otherwise") << false;
    }

    // The box comes up in both rows, but the quit hook is called only for the "Quit" button.
    // Closing the box with Escape leaves the count as it was.
    void systemTooOldIsRefused()
    {
        QFETCH(bool, quit);
        DialogResponder responder;
        responder.answer(quit ? DialogAnswer::button(QStringLiteral("Quit")) : DialogAnswer::escape());
        const int before = mQuits;
        // The answer of the system check is replaced for this one call and put back before the
        // comparisons, so a failing one does not leave it behind for the next row.
        DocumentManager::setSystemTooOldForTesting([] { return true; });
        manager()->checkOperatingSystemVersion();
        DocumentManager::setSystemTooOldForTesting({});
        QCOMPARE(responder.records().size(), 1);
        const DialogRecord box = responder.lastRecord();
        QCOMPARE(box.text, QStringLiteral("You are not allowed to use this Version!"));
        QVERIFY2(box.informativeText.startsWith("You System Version is too old for this Software ! More "
                                                "Information you can find <a href='"),
                 qPrintable(box.informativeText));
        QVERIFY(box.informativeText.contains("'" + InstallationConfig::instance().softwareDownloadPage() + "'>here</a>"));
        QVERIFY(box.buttons.contains("Quit"));
        QCOMPARE(box.defaultButton, QStringLiteral("Quit"));
        QCOMPARE(mQuits - before, quit ? 1 : 0);

        // On this system the check never refuses.
        DialogResponder none;
        manager()->checkOperatingSystemVersion();
        QCOMPARE(none.records().size(), 0);
    }

    void linkLoadImageManagerMakesOneHiddenProject()
    {
        ImageManager *images = manager()->linkLoadImageManager();
        QVERIFY(images);
        QVERIFY(manager()->hasLinkLoadDocument());
        // The second call must return the same object and not make another document.
        QCOMPARE(manager()->linkLoadImageManager(), images);
        // Never one of the open documents.
        QVERIFY(manager()->projects().isEmpty());
        // Released with the last document; the next use makes a new one.
        QVERIFY(manager()->onCloseAll(false));
        QVERIFY(!manager()->hasLinkLoadDocument());
        QVERIFY(manager()->linkLoadImageManager());
        // Closes the document that the line before has made, so the next test starts without one.
        QVERIFY(manager()->onCloseAll(false));
    }

    void linkLoadImageManagerFailsAndTriesAgain()
    {
        // The temporary project file cannot be made: its folder lies under a regular file.
        const QByteArray previous = qgetenv("TMPDIR");
        const QString blocker = QDir::home().filePath(QStringLiteral("blocker"));
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("TMPDIR", QFile::encodeName(blocker + QStringLiteral("/tmp")));
        LogCapture log;
        QCOMPARE(manager()->linkLoadImageManager(), nullptr);
        // Put back straight after the call and before the checks. A failing check leaves the
        // function, and the later tests would then have no usable temporary folder.
        qputenv("TMPDIR", previous);
        QCOMPARE(log.countContaining(QStringLiteral("can not create dummy document for linkLoadImageManager()")), 1);
        QVERIFY(!manager()->hasLinkLoadDocument());
        // A failed attempt is not remembered: with the folder back in place, the next call makes
        // the document.
        QVERIFY(manager()->linkLoadImageManager());
        QVERIFY(manager()->onCloseAll(false));
    }

    void linkLoadImageManagerWithoutProducts()
    {
        // Without products no hidden document can be made, and the call returns null just as it
        // does for a failed file.
        ProductManager::instance()->resetForTesting();
        QCOMPARE(manager()->linkLoadImageManager(), nullptr);
        QVERIFY(!manager()->hasLinkLoadDocument());
        // The later tests need the products again. They are loaded first, and the groups are built
        // after that.
        ProductManager::instance()->loadProducts();
        ProductManager::instance()->buildGroups();
    }

    void sideBarTabRequest()
    {
        QSignalSpy spy(manager(), &DocumentManager::onSideBarTabChangeRequested);
        manager()->requestSideBarTab(DataTypes::ActivatedTab(2));
        QCOMPARE(spy.count(), 1);
        // Taking the value out of the signal as the enum type also shows that the type is known to
        // Qt's meta-type system.
        QCOMPARE(spy.at(0).at(0).value<DataTypes::ActivatedTab>(), DataTypes::ActivatedTab(2));
    }

    void updateOverlayIsShownOnce()
    {
        RegistryFixture fixture;
        // After the reset no update is waiting, so the first call must show nothing.
        Updater::instance()->resetForTesting();
        manager()->showUpdateGUI();
        QCOMPARE(fixture.window->activeOverlayContent(), nullptr);

        QVERIFY(driverReadyToInstall());
        manager()->showUpdateGUI();
        // Called twice on purpose: the second call must find the overlay already open and add no
        // second panel.
        manager()->showUpdateGUI();
        StartScreenOverlayContentWidget *wrapper = fixture.window->activeOverlayContent();
        QVERIFY(wrapper);
        QCOMPARE(wrapper->overlayId(), QStringLiteral("update-available"));
        QCOMPARE(fixture.window->findChildren<UpdateAvailableOverlayWidget *>().size(), 1);
        auto *panel = fixture.window->findChild<UpdateAvailableOverlayWidget *>();
        // The panel has to be following the driver before the install button is pressed.
        QVERIFY(QTest::qWaitFor([panel] { return panel->isFollowingDriver(); }, 5000));

        // Asked to install: the overlay closes and the update goes on.
        const int before = mRestarts;
        panel->installButton()->click();
        // The restart request and the removal of the overlay both come after the click has
        // returned, so each is waited for.
        QVERIFY(QTest::qWaitFor([&] { return mRestarts == before + 1; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !fixture.window->activeOverlayContent(); }, 5000));
    }

    void updateOverlayClosedWithoutInstall()
    {
        RegistryFixture fixture;
        QVERIFY(driverReadyToInstall());
        manager()->showUpdateGUI();
        auto *panel = fixture.window->findChild<UpdateAvailableOverlayWidget *>();
        QVERIFY(panel);
        const int before = mRestarts;
        panel->cancelButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !fixture.window->activeOverlayContent(); }, 5000));
        // That nothing happens cannot be waited for. The pause gives a late restart request time
        // to arrive before the counts are compared.
        QTest::qWait(100);
        QCOMPARE(mRestarts, before);
    }

    void updateRequiredHint_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("restarts");
        QTest::newRow("Cancel") << "Cancel" << 0;
        QTest::newRow("Install Update") << "Install Update" << 1;
    }

    void updateRequiredHint()
    {
        QFETCH(QString, button);
        QFETCH(int, restarts);
        QVERIFY(driverReadyToInstall());
        DialogResponder responder;
        responder.answer(DialogAnswer::button(button));
        const int before = mRestarts;
        manager()->showUpdateRequiredHint();
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.lastRecord().text, QStringLiteral("Please update"));
        QCOMPARE(responder.lastRecord().informativeText,
                 QStringLiteral("With your current Version of Velmora you cannot order anymore. Please update to "
                                "the current Version"));
        QVERIFY(responder.lastRecord().buttons.contains("Install Update"));
        // In the "Cancel" row this holds at once, as 0 restarts are expected. The pause and the
        // comparison after it catch a late request there, and a second one in the "Install Update"
        // row.
        QVERIFY(QTest::qWaitFor([&] { return mRestarts == before + restarts; }, 2000));
        QTest::qWait(50);
        QCOMPARE(mRestarts, before + restarts);
    }

    // The overlay needs both: a news page with content and the user's wish to see it. An empty
    // reply counts as no news.
    void newsOverlay_data()
    {
        QTest::addColumn<QByteArray>("news");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("shown");
        QTest::newRow("news, wanted") << QByteArray("<p>news</p>") << true << true;
        QTest::newRow("news, not wanted") << QByteArray("<p>news</p>") << false << false;
        QTest::newRow("no news") << QByteArray() << true << false;
    }

    void newsOverlay()
    {
        QFETCH(QByteArray, news);
        QFETCH(bool, wanted);
        QFETCH(bool, shown);
        mServer.setResponse(QUrl(fullNewsPageUrl()).path(), 200, news);
        // Made before the load begins, so the signal cannot be missed.
        QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::ready);
        NewsPageLoader::instance()->loadNewsPage();
        QVERIFY(ready.wait(5000));
        QCOMPARE(NewsPageLoader::instance()->hasStartNews(), !news.isEmpty());
        UserDefault::setShowNewsscreenAfterStart(wanted);

        RegistryFixture fixture;
        manager()->showNewsScreen();
        StartScreenOverlayContentWidget *wrapper = fixture.window->activeOverlayContent();
        QCOMPARE(wrapper != nullptr, shown);
        // There is no overlay to look into in these rows, and the lines below would use a null
        // pointer.
        if (!shown)
            return;
        QCOMPARE(wrapper->overlayId(), QStringLiteral("image-picker"));
        QWidget *content = wrapper->findChild<QWidget *>(QStringLiteral("DeactiveAutoLayoutWidget"));
        QVERIFY(content);
        auto *screen = content->findChild<StartScreenWidget *>();
        QVERIFY(screen);
        QCOMPARE(screen->mode(), int(NewsOnly));
        auto *box = content->findChild<CheckBox *>();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Dont show this anymore"));
        // Ticked: not again; unticked again: shown again.
        box->setChecked(true);
        // The box says the opposite of the setting: ticked stores false, unticked stores true. The
        // change is stored at once, without closing the overlay.
        QCOMPARE(UserDefault::showNewsscreenAfterStart(), false);
        box->setChecked(false);
        QCOMPARE(UserDefault::showNewsscreenAfterStart(), true);
        HighlightButton *close = nullptr;
        // The button is found by its text. Should several carry it, the last one is taken.
        for (HighlightButton *button : content->findChildren<HighlightButton *>())
            if (button->text() == QStringLiteral("Close"))
                close = button;
        QVERIFY(close);
        close->click();
        QVERIFY(QTest::qWaitFor([&] { return !fixture.window->activeOverlayContent(); }, 5000));
    }

    void newsLinkClosesTheOverlayFirst()
    {
        mServer.setResponse(QUrl(fullNewsPageUrl()).path(), 200, "<p>news</p>");
        QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::ready);
        NewsPageLoader::instance()->loadNewsPage();
        QVERIFY(ready.wait(5000));
        UserDefault::setShowNewsscreenAfterStart(true);
        RegistryFixture fixture;
        manager()->showNewsScreen();
        StartScreenOverlayContentWidget *wrapper = fixture.window->activeOverlayContent();
        QVERIFY(wrapper);
        auto *screen = wrapper->findChild<StartScreenWidget *>();
        QVERIFY(screen);
        // The link reaches the start screen's link flow (mode 7) only once the overlay is out.
        StartScreenWidget *start = fixture.window->startScreenWidget();
        const QUrl link(QStringLiteral("tavi://photobooks"));
        emit screen->newsScreenLinkClicked(link);
        // Checked directly after the signal: the link must not have been passed on yet, because
        // the overlay still has to close.
        QVERIFY(start->linkUrl() != link);
        QVERIFY(QTest::qWaitFor([&] { return start->linkUrl() == link; }, 5000));
        // By the time the link has arrived the overlay is gone, which proves the order of the two.
        QVERIFY(!fixture.window->activeOverlayContent());
        QVERIFY(fixture.settleStartScreen());
    }

    void notInstalledHint()
    {
        RegistryFixture fixture;
        manager()->showNotInstalledHint();
        StartScreenOverlayContentWidget *wrapper = fixture.window->activeOverlayContent();
        QVERIFY(wrapper);
        // The same overlay id as for the news, so the id does not tell the two apart. The object
        // names looked up below do.
        QCOMPARE(wrapper->overlayId(), QStringLiteral("image-picker"));
        QVERIFY(wrapper->findChild<QWidget *>(QStringLiteral("DeactiveAutoLayoutWidget")));
        auto *picture = wrapper->findChild<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().size(), QSize(240, 200));
        auto *headline = wrapper->findChild<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
        QVERIFY(headline);
        QCOMPARE(headline->text(), QStringLiteral("Not correctly installed"));
        auto *description = wrapper->findChild<QLabel *>(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
        QVERIFY(description);
        QVERIFY(description->text().startsWith("- "));
        QVERIFY(description->wordWrap());
        auto *ok = wrapper->findChild<HighlightButton *>();
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        const int before = mQuits;
        ok->click();
        // The quit request comes during the click itself, while the overlay goes away later and is
        // waited for.
        QCOMPARE(mQuits, before + 1);
        QVERIFY(QTest::qWaitFor([&] { return !fixture.window->activeOverlayContent(); }, 5000));
    }

    void logExport_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("unwritable");
        QTest::newRow("cancelled") << true << false;
        QTest::newRow("written") << false << false;
        QTest::newRow("archive cannot be written") << false << true;
    }

    void logExport()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, unwritable);
        // The logs folder with a sub-folder, in bytes that must come back as they are.
        const QString logs = logsDirectory();
        QVERIFY(QDir().mkpath(logs + QStringLiteral("/older")));
        // The length is given because the text contains a zero byte. Without it the array would
        // end after 24 bytes and lose the last two: 22 for the line with its break, 2 for the "ü",
        // then 0 and 1.
        const QByteArray day("12:00:00.000 : a line\n\xc3\xbc\x00\x01", 26);
        {
            // The block closes both files, so their contents are written out before the export
            // reads them.
            QFile file(logs + QStringLiteral("/2020_01_01.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(day);
            QFile nested(logs + QStringLiteral("/older/kept.txt"));
            QVERIFY(nested.open(QIODevice::WriteOnly));
            nested.write("nested");
        }
        // Each row has a folder of its own, so an archive made by one cannot be found by another.
        // The space in the name also has to survive in the mail's text.
        const QString target = QDir::home().filePath(QStringLiteral("export %1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(target));
        // A folder where the archive would go: it cannot be written.
        if (unwritable)
            QVERIFY(QDir().mkpath(target + QStringLiteral("/logs_velmora.zip")));

        RegistryFixture fixture;
        DialogResponder responder;
        responder.answer(cancel ? DialogAnswer::cancel() : DialogAnswer::path(target));
        // The recorder keeps addresses from earlier rows, and the test expects exactly one from
        // this export.
        mUrls.urls.clear();
        manager()->exportLogFiles();
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.lastRecord().title, QStringLiteral("Choose Log Path"));
        const QString archive = target + QStringLiteral("/logs_velmora.zip");
        if (cancel || unwritable) {
            QVERIFY(mUrls.urls.isEmpty());
            // isFile() is false for the folder that blocks the archive's place, so one check
            // serves both rows.
            QVERIFY(!QFileInfo(archive).isFile());
            return;
        }
        QCOMPARE(mUrls.urls.size(), 1);
        const QUrl mail = mUrls.urls.first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), supportMailAddress());
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject")), QStringLiteral("LogFiles"));
        // Decoded in full, so that umlauts, spaces and the path are compared as plain text and not
        // in their percent form.
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("Bitte fügen Sie die Log Dateien (logs_velmora.zip) unter %1 als Anhang dieser "
                                "Mail an.")
                     .arg(archive));

        // Every file of the folder comes back byte for byte.
        QTemporaryDir unpacked;
        // extractDir() returns the names of the unpacked files, and an empty list when it fails.
        QVERIFY(!JlCompress::extractDir(archive, unpacked.path()).isEmpty());
        QFile first(unpacked.filePath(QStringLiteral("2020_01_01.txt")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), day);
        QFile nested(unpacked.filePath(QStringLiteral("older/kept.txt")));
        QVERIFY(nested.open(QIODevice::ReadOnly));
        // The file from the sub-folder must come back under the same relative path, so the export
        // has to take in nested folders.
        QCOMPARE(nested.readAll(), QByteArray("nested"));
    }
};

VELMORA_TEST_MAIN(TestDocumentManagerStartup)
#include "tst_documentmanagerstartup.moc"
