// Product links of the news screen: which link makes which project (cards from the master theme
// pack's design, calendars and products without templates empty, template products only through
// the direct form), the broken-installation hint, the start screen for everything else, the
// albums a new project receives, failed creations, a refused project and malformed links.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "ProductFixture.h"
#include "RegistryFixture.h"

#include "core/ApplicationConstants.h"
#include "core/TempFileManager.h"
#include "gui/NoMasterThemepackOverlayWidget.h"
#include "model/ThemePack.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "util/AlbumLink.h"
#include "util/ThemePackManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

using namespace velmora::test;

namespace {

const QString kCardKey = QStringLiteral("fixturecard");

// The range of 4 to 40 pages is a starting point that a caller can still change before make(), as
// the card does.
ProductFixture linkProduct(const QString &id, const QString &type, const QString &marketingType,
                           bool useTemplate)
{
    ProductFixture fixture;
    fixture.id = id;
    fixture.type = type;
    fixture.marketingType = marketingType;
    fixture.useTemplate = useTemplate;
    fixture.pageMin = 4;
    fixture.pageMax = 40;
    return fixture;
}

// Gives the names of files only, without subfolders, in the default sorting by name, so two lists
// taken at different times can be compared directly.
QStringList privateTempFiles()
{
    return QDir(TempFileManager::privateTempDirectory()).entryList(QDir::Files);
}

} // namespace

// The resources folder, the products and the two theme pack stores are made once and serve all
// tests. The registry fixture and the dialog responder are made anew for each test and each data
// row.
class TestProductLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void links_data();
    void links();
    void noMasterHintOnly();
    void newProjectReceivesAlbumsOnce();
    void failedCreationLogsAndWalksOn();
    void refusedProjectLeavesNothing();
    void malformedLinks_data();
    void malformedLinks();

private:
    // The outcome of a link: "project <id>" (the registered new project), "link" (the start
    // screen at the URL, nothing made) or "hint".
    QString outcomeOf(const QUrl &url, Project **made = nullptr);
    void useMaster(bool present);

    // Declared before the stores, so the folder is removed only after they are destroyed.
    QTemporaryDir mResources;
    std::unique_ptr<ThemePackManager> mWithoutMaster;
    std::unique_ptr<ThemePackManager> mWithMaster;
    std::unique_ptr<RegistryFixture> mFixture;
    DialogResponder *mResponder = nullptr;
    // The id of the first of two designs in the master, which a project made from a card link has
    // to name as its source.
    QString mMasterDesignId;
};

void TestProductLinks::initTestCase()
{
    QVERIFY(mResources.isValid());
    // Has to come before setUpProcess() and before either store is created, so that the whole
    // setup sees the temporary folder.
    qputenv("VELMORA_RESOURCES_DIR", mResources.path().toUtf8());
    RegistryFixture::setUpProcess();
    ProductFixture card =
        linkProduct(QStringLiteral("Card_A6"), QStringLiteral("cardfolded"), QStringLiteral("cards"), true);
    card.themePackKey = kCardKey;
    // Minimum and maximum are both 2, which replaces the general range and leaves the card a
    // single possible page count.
    card.pageMin = 2;
    card.pageMax = 2;
    // Made twice in the list below, so two separate products share the id dup_x and a link to it
    // has two candidates to try.
    ProductFixture failing =
        linkProduct(QStringLiteral("dup_x"), QStringLiteral("book"), QStringLiteral("books"), false);
    ProductManager::instance()->adoptProductsForTesting({
        card.make().release(),
        linkProduct(QStringLiteral("calendar_x"), QStringLiteral("calendar"), QStringLiteral("calendars"),
                    true)
            .make()
            .release(),
        linkProduct(QStringLiteral("book_x"), QStringLiteral("book"), QStringLiteral("books"), true)
            .make()
            .release(),
        linkProduct(QStringLiteral("photo_x"), QStringLiteral("book"), QStringLiteral("photos"), false)
            .make()
            .release(),
        failing.make().release(),
        failing.make().release(),
    });

    // The store without master, then the master written and a store that has it.
    mWithoutMaster = ThemePackManager::createForTesting();
    mWithoutMaster->cleanUserThemePackFolder();
    // Loading has to happen before the master is saved further down. This store then stays without
    // one, while the store created after saving finds it.
    mWithoutMaster->loadThemePacks();
    QVERIFY(!mWithoutMaster->masterThemePack());

    QString error;
    ThemePack master;
    QVERIFY2(master.createFile(error), qPrintable(error));
    // Two designs for the same product make the choice visible: with just one, no test could tell
    // that a link takes the first.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Project> design(
            Project::createEmpty(ProductManager::instance()->product("Card_A6"), false, error));
        QVERIFY2(design, qPrintable(error));
        // The id is read from the project that addProject() returns, because the one passed in is
        // deleted at the end of each round.
        Project *added = master.addProject(design.get());
        QVERIFY(added);
        if (i == 0)
            mMasterDesignId = added->documentId();
    }
    // The temporary folder starts out empty, so the parent folder is created before the master is
    // written there.
    QDir().mkpath(QFileInfo(masterThemePackPath()).absolutePath());
    QVERIFY2(master.saveAs(masterThemePackPath(), error), qPrintable(error));
    mWithMaster = ThemePackManager::createForTesting();
    mWithMaster->cleanUserThemePackFolder();
    mWithMaster->loadThemePacks();
    QVERIFY(mWithMaster->masterThemePack());
    // Shows that the designs kept their order and ids through saving and loading, which the later
    // comparison with this id depends on.
    QCOMPARE(mWithMaster->masterThemePack()->projectEntries().value(0).documentId, mMasterDesignId);
}

void TestProductLinks::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mResponder = new DialogResponder;
    // A store with a master is the normal case. A test that needs the other one switches after
    // this.
    useMaster(true);
}

void TestProductLinks::cleanup()
{
    // A dialog that a test did not prepare an answer for counts as a failure of that test.
    QCOMPARE(mResponder->unexpectedCount(), 0);
    delete mResponder;
    mResponder = nullptr;
    // The overlays belong to the fixture's window, so they are hidden while it still exists.
    mFixture->window->hideOverlays();
    mFixture.reset();
    ThemePackManager::setInstanceForTesting(nullptr);
}

void TestProductLinks::cleanupTestCase()
{
    mWithMaster.reset();
    mWithoutMaster.reset();
}

// Passes a raw pointer, and ownership stays with the two members. cleanup() therefore clears the
// instance before cleanupTestCase() destroys the stores.
void TestProductLinks::useMaster(bool present)
{
    ThemePackManager::setInstanceForTesting(present ? mWithMaster.get() : mWithoutMaster.get());
}

// Compares the registry and the overlays before and after opening the link, and the first
// difference that fits decides the answer. The made pointer is written only when a new project was
// found, so a caller can start it at null and test it afterwards.
QString TestProductLinks::outcomeOf(const QUrl &url, Project **made)
{
    DocumentManager *manager = RegistryFixture::manager();
    const QList<Project *> before = manager->projects();
    const int overlays = int(manager->shownOverlays().size());
    manager->openCustomUrl(url);
    mFixture->settleStartScreen();
    const QList<Project *> after = manager->projects();
    // Exactly one more project, last in the list and active at once. For a new photo_x this gives
    // "project photo_x".
    if (after.size() == before.size() + 1 && manager->activeProject() == after.last()) {
        if (made)
            *made = after.last();
        return QStringLiteral("project ") + after.last()->product()->productId();
    }
    // Catches each other change of the list, such as a project that was added but not made active,
    // so it cannot pass for a link or a hint.
    if (after != before)
        return QStringLiteral("registry changed");
    // Naming the start screen separately lets a plain "hint" mean that nothing else was shown.
    if (manager->shownOverlays().size() == overlays + 1)
        return mFixture->window->isStartScreenVisible() ? QStringLiteral("hint and start screen")
                                                        : QStringLiteral("hint");
    StartScreenWidget *screen = mFixture->window->startScreenWidget();
    // A visible start screen is not enough here: it must also have received this very URL.
    if (mFixture->window->isStartScreenVisible() && screen->linkUrl() == url)
        return QStringLiteral("link");
    return QStringLiteral("nothing");
}

void TestProductLinks::links_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("designer");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("fromMasterDesign");

    const bool withDesign = true;
    // QUrl turns scheme and host into lower case, so Card_A6 arrives as card_a6 and still has to
    // find the product Card_A6.
    QTest::newRow("card, upper case") << "TAVI://Card_A6" << false << "project Card_A6" << withDesign;
    QTest::newRow("card, direct") << "tavi-direct://card_a6" << false << "project Card_A6" << withDesign;
    QTest::newRow("calendar uses templates") << "tavi://calendar_x" << false << "project calendar_x" << false;
    // The three rows for this book differ only in scheme and mode: the plain link leads to the
    // start screen, while the direct form or designer mode makes a project.
    QTest::newRow("template book") << "tavi://book_x" << false << "link" << false;
    QTest::newRow("template book, direct") << "tavi-direct://book_x" << false << "project book_x" << false;
    QTest::newRow("template book, designer") << "tavi://book_x" << true << "project book_x" << false;
    QTest::newRow("no templates") << "tavi://photo_x" << false << "project photo_x" << false;
    QTest::newRow("no templates, direct") << "tavi-direct://photo_x" << false << "project photo_x" << false;
    QTest::newRow("no product") << "tavi://nothing" << false << "link" << false;
    QTest::newRow("web address") << "https://x" << false << "link" << false;
}

void TestProductLinks::links()
{
    QFETCH(QString, url);
    QFETCH(bool, designer);
    QFETCH(QString, outcome);
    QFETCH(bool, fromMasterDesign);
    // Set for each row, false included, so that the designer row does not carry over into those
    // after it.
    setThemePackDesignerModeForTesting(designer);
    Project *made = nullptr;
    QCOMPARE(outcomeOf(QUrl(url), &made), outcome);
    // Rows that end at the start screen have no project, and the outcome was all there was to
    // check.
    if (!made)
        return;
    QVERIFY(DocumentManager::worksOnTemporaryFile(made));
    QCOMPARE(made->usedThemePackProjectId(), fromMasterDesign ? mMasterDesignId : QString());
    if (fromMasterDesign)
        QCOMPARE(made->requestedPageCount(), made->product()->pageCountDefault());
    QVERIFY(!mFixture->window->isStartScreenVisible());
}

void TestProductLinks::noMasterHintOnly()
{
    useMaster(false);
    // The exact text "hint" also rules out a new project and a visible start screen.
    QCOMPARE(outcomeOf(QUrl(QStringLiteral("tavi://card_a6"))), QStringLiteral("hint"));
    QCOMPARE(RegistryFixture::manager()->shownOverlays().last(), QStringLiteral("google-analytics"));
    StartScreenOverlayContentWidget *frame = mFixture->window->activeOverlayContent();
    QVERIFY(frame);
    QVERIFY(qobject_cast<NoMasterThemepackOverlayWidget *>(frame->content()));
    QVERIFY(frame->showCloseButton());
    // With the close button present, a click beside the hint must not dismiss it.
    QVERIFY(!frame->closeOnOutsideClick());
    QVERIFY(!frame->fillsOverlay());
}

void TestProductLinks::newProjectReceivesAlbumsOnce()
{
    DocumentManager *manager = RegistryFixture::manager();
    const auto album = [](const QString &key) {
        AlbumLink link;
        link.setKey(key);
        link.type = 1;
        return link;
    };
    // The first project gets albums a and b, the second b and c. The new one must end up with a,
    // b, c: the shared b appears once, and the order follows the open projects.
    Project *first = RegistryFixture::newProject(QStringLiteral("First"));
    Project *second = RegistryFixture::newProject(QStringLiteral("Second"));
    first->addAlbum(album(QStringLiteral("a")));
    first->addAlbum(album(QStringLiteral("b")));
    second->addAlbum(album(QStringLiteral("b")));
    second->addAlbum(album(QStringLiteral("c")));
    QVERIFY(manager->addDocument(first, false));
    QVERIFY(manager->addDocument(second, false));

    Project *made = nullptr;
    QCOMPARE(outcomeOf(QUrl(QStringLiteral("tavi://photo_x")), &made), QStringLiteral("project photo_x"));
    QStringList keys;
    for (const AlbumLink &link : made->albums())
        keys << link.key;
    QCOMPARE(keys, (QStringList{"a", "b", "c"}));
}

void TestProductLinks::failedCreationLogsAndWalksOn()
{
    // New project files cannot be made: both products of the id fail, one after the other.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    QTemporaryDir scratch;
    // A path below a regular file can never become a folder, so creating temporary files there
    // fails whatever rights the user has.
    const QString blocker = scratch.filePath(QStringLiteral("file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("TMPDIR", (blocker + QStringLiteral("/below")).toUtf8());
    LogCapture log;
    const QString outcome = outcomeOf(QUrl(QStringLiteral("tavi://dup_x")));
    // Restored before the comparisons, because a failing QCOMPARE leaves the function at once and
    // later tests would inherit the blocked path.
    qputenv("TMPDIR", savedTmp);
    QCOMPARE(outcome, QStringLiteral("link"));
    // One message for each of the two products with this id shows that the first failure did not
    // end the search. The start screen follows only after both have failed.
    QCOMPARE(log.countContaining(QStringLiteral("can not create project")), 2);
}

void TestProductLinks::refusedProjectLeavesNothing()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    QString error;
    ThemePack *pack = ThemePack::createNew(error);
    QVERIFY2(pack, qPrintable(error));
    QVERIFY(manager->addDocument(pack, false));
    // Taken after the pack was added, so files belonging to the pack itself are in both lists and
    // only leftovers of the refused project would show.
    const QStringList filesBefore = privateTempFiles();
    const QList<Project *> projectsBefore = manager->projects();

    // The pack stays open: "Discard" keeps it.
    mResponder->answer(DialogAnswer::button(QMessageBox::Discard));
    // The question appears during this call, so its answer had to be set beforehand.
    manager->openCustomUrl(QUrl(QStringLiteral("tavi://photo_x")));
    QCOMPARE(mResponder->records().size(), 1);
    QCOMPARE(manager->themePack(), pack);
    QCOMPARE(manager->projects(), projectsBefore);
    // The refused project must vanish from the disk as well as from the registry.
    QCOMPARE(privateTempFiles(), filesBefore);
}

void TestProductLinks::malformedLinks_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("outcome");
    // Ten thousand letters name no product, and the link must still end at the start screen like a
    // short unknown one.
    QTest::newRow("long") << QStringLiteral("tavi://") + QString(10000, QLatin1Char('a')) << "link";
    QTest::newRow("scheme only") << "tavi://"
                                 << "link";
    QTest::newRow("nul") << "tavi://%00"
                         << "link";
    QTest::newRow("dots") << "tavi-direct://../x"
                          << "link";
    // Begins with the id of an existing product, so a search that compared only the beginning
    // would wrongly make a project.
    QTest::newRow("id with suffix") << "tavi://photo_x_extra"
                                    << "link";
    QTest::newRow("mixed case, direct") << "TAVI-DIRECT://BoOk_X"
                                        << "project book_x";
}

void TestProductLinks::malformedLinks()
{
    QFETCH(QString, url);
    QFETCH(QString, outcome);
    const QUrl link(url);
    // outcomeOf() says "nothing" when the start screen is visible but its URL does not compare
    // equal to the link. For these links the visible screen alone is accepted.
    QString got = outcomeOf(link);
    // A link the toolkit finds invalid still reaches the start screen as it was given.
    if (got == QLatin1String("nothing") && mFixture->window->isStartScreenVisible())
        got = QStringLiteral("link");
    QCOMPARE(got, outcome);
}

VELMORA_TEST_MAIN(TestProductLinks)
#include "tst_productlinks.moc"
