// The theme-pack manager's first use and what it answers afterwards: the cleaning of the user's
// theme-pack folder, the loading of the built-in packs and the layout pack with their log lines,
// the sorting by kind, the version gate, the look-ups (lazy, and read-only on workers), the
// category table and the definition list. Every pack is written at test time with the program's
// own theme-pack code into temporary Resources and data folders.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/Version.h"
#include "model/Document.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/LocalisationUtilities.h"
#include "util/ThemePackDefinition.h"
#include "util/ThemePackManager.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <sys/stat.h>

#include <memory>

using namespace velmora::test;

namespace {

// The default product for the packs that the tests write. Look-ups by product tell designs apart
// by the product's theme-pack key, so the tests that expect a miss need this product and the
// panorama book to have different keys. initTestCase checks that before anything else runs.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kPanoramaBook = QStringLiteral("Panorama");

// Gives an empty array when the file can't be opened, so a missing file and an empty one look the
// same here. A test whose expected content is empty has to check for the file itself as well, as
// notThemePacks does.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file. An empty array counts as success, because opening creates the
// file and 0 bytes written equals a size of 0. The bytes reach the disk when the QFile goes out of
// scope at the return, so a caller can open the path straight away.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A function and not a constant, because init() points VELMORA_RESOURCES_DIR at a new temporary
// folder before each test. A path stored once would name the folder of an earlier test.
QString builtInFolder()
{
    return QDir::cleanPath(builtInThemePacksDirectory());
}

// Unlike the built-in folder this place is the same for the whole run, so what one test leaves
// here would be seen by the next. init() clears it for that reason.
QString userFolder()
{
    return QDir::cleanPath(appDataDirectory() + QStringLiteral("/themepacks"));
}

// One design to put into a pack: the product it is made for and the id it is stored under. Tests
// give a fixed id when they look the design up by it later or want the same id in two packs.
struct Design
{
    QString productId;
    QString documentId; // empty: a new one
};

// A pack written by the program's own code: one design per entry, the given version (empty: the
// application's) and titles "<base> EN" ... "<base> IT". Its document id, empty on failure.
// A pack written by the program's own code: one design per entry, the given version (empty: the
// application's) and titles "<base> EN" ... "<base> IT". Its document id, empty on failure. A pack
// of the same name and content is written once per run and copied after that.
QString writePack(const QString &path, const QList<Design> &designs = {{kBook, QString()}},
                  const QString &version = QString(), const QString &titleBase = QStringLiteral("Pack"))
{
    // Holds the finished packs until the program ends. Tests receive copies and never the cached
    // file, so a test may damage, upgrade or blank its pack without changing what a later test
    // gets for the same key.
    static QTemporaryDir cache;
    static QHash<QString, QPair<QString, QString>> written; // key: (cached file, document id)
    // The file name is part of the key, so A.themepack and B.themepack are built separately and
    // have different document ids, while the same request in two tests gives the same id again.
    // With the default arguments the key for A.themepack is
    // "A.themepack||Pack|Premium_A4_Portrait:", the two empty places being the version and the
    // design id.
    QString key = QFileInfo(path).fileName() + QLatin1Char('|') + version + QLatin1Char('|') + titleBase;
    for (const Design &design : designs)
        key += QLatin1Char('|') + design.productId + QLatin1Char(':') + design.documentId;
    if (const auto found = written.constFind(key); found != written.cend()) {
        // QFile::copy refuses to overwrite, so an older file at the target has to go first. The
        // result of the removal is ignored because there is often nothing to remove.
        QFile::remove(path);
        return QFile::copy(found->first, path) ? found->second : QString();
    }

    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack) {
        qWarning() << "writePack - no pack:" << error;
        return QString();
    }
    // Without a version the pack keeps the one createNew gave it. The version gate tests pass old
    // or unreadable versions here.
    if (!version.isEmpty())
        pack->setVersion(Version(version));
    pack->setTitleEN(titleBase + QStringLiteral(" EN"));
    pack->setTitleDE(titleBase + QStringLiteral(" DE"));
    pack->setTitleFR(titleBase + QStringLiteral(" FR"));
    pack->setTitleIT(titleBase + QStringLiteral(" IT"));
    for (const Design &design : designs) {
        // The source project lives for one turn of the loop and is freed by this function. The
        // pack gets a plain pointer and no ownership.
        const std::unique_ptr<Project> source = newDesign(design.productId);
        if (!source || !pack->addProject(source.get(), design.documentId)) {
            qWarning() << "writePack - no design for" << design.productId;
            return QString();
        }
    }
    // The running number keeps packs of one name but different content apart in the cache folder:
    // the first pack written might be "0-A.themepack" and a later one with other titles
    // "5-A.themepack". The number is the count of entries so far, which grows with each insert
    // below.
    const QString cached =
        cache.filePath(QString::number(written.size()) + QLatin1Char('-') + QFileInfo(path).fileName());
    if (!pack->saveAs(cached, error)) {
        qWarning() << "writePack - not saved:" << cached << error;
        return QString();
    }
    // The id has to be read before the pack is destroyed in the next step. The pack is destroyed
    // before its file is copied, so that the copy is not taken while the pack is still in use.
    const QString id = pack->documentId();
    pack.reset();
    written.insert(key, {cached, id});
    QFile::remove(path);
    return QFile::copy(cached, path) ? id : QString();
}

// A manager's first use, as the program's start runs it.
std::unique_ptr<ThemePackManager> startManager()
{
    // A manager of the test's own instead of the shared instance, so each start begins with
    // nothing loaded. Cleaning has to come before loading: the load opens or creates the layout
    // pack in the folder that the cleaning has just emptied of other things. Tests that count
    // signals repeat these steps by hand, because they must attach their spy between creating the
    // manager and loading.
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    manager->cleanUserThemePackFolder();
    manager->loadThemePacks();
    return manager;
}

// Designs read so far, over every pack of the manager.
int loadedDesigns(const ThemePackManager *manager)
{
    QList<ThemePack *> packs = manager->themePacks();
    // The list from the manager leaves out the master and the layout pack, so both are added to
    // this local copy. Either may be null, which the loop skips. The cast is there because the
    // manager comes in as const.
    packs << manager->masterThemePack() << const_cast<ThemePackManager *>(manager)->layoutThemePack();
    int count = 0;
    for (const ThemePack *pack : std::as_const(packs)) {
        if (!pack)
            continue;
        // An entry is listed as soon as its pack is open, but its project pointer stays null until
        // the design is read. Counting the pointers therefore shows what has been read without
        // reading anything itself.
        for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
            count += entry.project ? 1 : 0;
    }
    return count;
}

// The file a pack was opened from.
QString packPath(const ThemePack *pack)
{
    // A pack opened read-only reports its source through openedPath(), and a writable one through
    // fileName(). Tests compare the result with paths on disk. A null pack or one without a file
    // gives an empty string.
    const DbFile *file = pack ? pack->dbFile() : nullptr;
    if (!file)
        return QString();
    return file->isReadOnly() ? file->openedPath() : file->fileName();
}

QStringList linesStartingWith(const LogCapture &log, const QString &prefix)
{
    // Keeps the order in which the lines were logged, which the tests use to check the order of
    // loading. The comparison is case-sensitive.
    QStringList found;
    for (const QString &text : log.texts()) {
        if (text.startsWith(prefix))
            found << text;
    }
    return found;
}

// A pack class that counts the look-ups by document id it is asked.
class CountingThemePack : public ThemePack
{
public:
    explicit CountingThemePack(DbFile *file) : ThemePack(file) {}
    Project *projectById(const QString &documentId) override
    {
        // Counts before passing the call on, so a look-up that finds nothing counts too.
        ++sLookups;
        return ThemePack::projectById(documentId);
    }
    // Static because the packs are made by the registered document creator, out of the test's
    // hands. The count is a sum over all packs of this class and has to be set to zero before a
    // measurement.
    static inline int sLookups = 0;
};

// The states of the user folder that the cleaning test starts from. It is an enum so that the test
// can branch on it and doesn't depend on the wording of the row names.
enum class CleaningCase
{
    LayoutPackAndOthers,
    LinkToOutsideFolder,
    NoUserFolder,
};

} // namespace

// Lets QTest carry the enum in a data column and hand it back through QFETCH. The macro has to
// stand at global scope, after the closing of the unnamed namespace.
Q_DECLARE_METATYPE(CleaningCase)

class TestThemePackManagerLoading : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls this before each test function and again for each data row, and calls cleanup()
    // after each, including after a failed one.
    void init();
    void cleanup();

    void cleaning_data();
    void cleaning();
    void failedRemovalGoesOn();
    void layoutSaveCutOffIsRolledBack();
    void logLinesOfOneLoad();
    void kinds();
    void lastMasterWins();
    void versionGate_data();
    void versionGate();
    void oldLayoutPackIsUpgraded();
    void notThemePacks_data();
    void notThemePacks();
    void emptyFolders_data();
    void emptyFolders();
    void lookups();
    void emptyIdAsksNoPack();
    void lookupsAreLazy();
    void workerLooksUpLoadedDesignsOnly();
    void categories();
    void categoryNamesAreTranslated();
    void definitionOrder_data();
    void definitionOrder();
    void definitionMerge();
    void definitionTitles_data();
    void definitionTitles();
    void definitionDetached();
    void failedLayoutPackCreation();
    void specialFilesAreSkipped();
    void packWithoutCategory();
    void packsWithoutDocumentId();
    void thousandsOfEntries();

private:
    // Replaced by init() for each test, which deletes the previous folder with the packs in it.
    std::unique_ptr<QTemporaryDir> mResources;
    // Set by the cleaning test alone, as the target of a link that leads out of the user folder.
    // It is a member so that cleanup() can drop it after an early return too.
    std::unique_ptr<QTemporaryDir> mOutside;
};

void TestThemePackManagerLoading::initTestCase()
{
    // The product catalogue is shared by the process and loaded once for all tests. The groups are
    // built from the loaded products, so the order of the two calls matters.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kBook));
    QVERIFY(catalogueProduct(kPanoramaBook));
    QVERIFY(catalogueProduct(kBook)->themePackKey() != catalogueProduct(kPanoramaBook)->themePackKey());
}

void TestThemePackManagerLoading::init()
{
    mResources = std::make_unique<QTemporaryDir>();
    QVERIFY(mResources->isValid());
    // Has to be set before builtInFolder() is asked for its path below, or the folder would be
    // made in the wrong place.
    qputenv("VELMORA_RESOURCES_DIR", mResources->path().toUtf8());
    QVERIFY(QDir().mkpath(builtInFolder()));
    // The user folder's place may hold a real folder, a link or a plain file, since some tests put
    // a file there on purpose. isDir() follows links, so a link is sorted out explicitly: removing
    // it recursively could reach into its target, while QFile::remove takes away the link itself.
    const QFileInfo user(userFolder());
    if (user.isDir() && !user.isSymLink())
        QDir(userFolder()).removeRecursively();
    else
        QFile::remove(userFolder());
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
}

void TestThemePackManagerLoading::cleanup()
{
    // The hook, the document creator and the language are global to the process. They are put back
    // here and not at the end of the tests that change them, because a failing QVERIFY returns
    // from the test at once and would skip the restoring.
    ThemePackManager::setRemoveFunctionForTesting({});
    // Puts the plain pack class back after emptyIdAsksNoPack, which registers a counting one.
    // Without it later packs would still be made as the counting class.
    Document::registerDocumentCreator(DbFile::ThemePackDocument,
                                      [](DbFile *file) { return new ThemePack(file); });
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    mOutside.reset();
}

void TestThemePackManagerLoading::cleaning_data()
{
    QTest::addColumn<CleaningCase>("setup");
    QTest::newRow("layout pack, another pack, another case, a subfolder")
        << CleaningCase::LayoutPackAndOthers;
    QTest::newRow("a link to a folder outside") << CleaningCase::LinkToOutsideFolder;
    QTest::newRow("no user folder") << CleaningCase::NoUserFolder;
}

void TestThemePackManagerLoading::cleaning()
{
    QFETCH(CleaningCase, setup);
    mOutside = std::make_unique<QTemporaryDir>();
    const QString outsideFile = mOutside->filePath(QStringLiteral("keep.txt"));
    QVERIFY(writeBytes(outsideFile, "outside"));
    // Where the folder exists it holds a layout pack without designs, which must survive the
    // cleaning. In the remaining case neither folder nor pack exists, and the start has to make
    // both.
    if (setup != CleaningCase::NoUserFolder) {
        QVERIFY(QDir().mkpath(userFolder()));
        QVERIFY(!writePack(layoutThemePackPath(), {}).isEmpty());
    }
    if (setup == CleaningCase::LayoutPackAndOthers) {
        QVERIFY(!writePack(userFolder() + QStringLiteral("/Other.themepack")).isEmpty());
        // A name that differs from the layout pack's in letter case alone. It must be removed like
        // a foreign file, so the cleaning has to compare names exactly. The copy needs a file
        // system that tells the two names apart.
        QVERIFY(
            QFile::copy(layoutThemePackPath(), userFolder() + QStringLiteral("/layoutthemepack.themepack")));
        QVERIFY(QDir().mkpath(userFolder() + QStringLiteral("/sub")));
        QVERIFY(writeBytes(userFolder() + QStringLiteral("/sub/inner.themepack"), "inner"));
    } else if (setup == CleaningCase::LinkToOutsideFolder) {
        // The cleaning has to remove the link and leave its target alone. The file outside,
        // checked further down, would be gone if the removal followed the link into the folder.
        QVERIFY(QFile::link(mOutside->path(), userFolder() + QStringLiteral("/linked")));
    }

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(!log.contains(QStringLiteral("Failed to remove")));
    QVERIFY(QFileInfo::exists(outsideFile));
    QCOMPARE(fileBytes(outsideFile), QByteArray("outside"));
    // Hidden and System are asked for as well, so that dot files, dangling links and other unusual
    // leftovers would show up. With the default filter they could stay behind unnoticed.
    const QStringList remaining =
        QDir(userFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(remaining, QStringList{layoutThemePackFileName()});
    // Only the layout pack was opened from the user folder.
    const QStringList loading = linesStartingWith(log, QStringLiteral("Loading Themepack "));
    QStringList expected;
    // Without a user folder there is no layout pack to open: it is created, which logs a different
    // line. In the other two cases the single expected line names the layout pack, which also
    // proves that the foreign packs were gone before the loading began.
    if (setup != CleaningCase::NoUserFolder)
        expected << QStringLiteral("Loading Themepack ") +
                        QDir(userFolder()).absoluteFilePath(layoutThemePackFileName());
    QCOMPARE(loading, expected);
    QVERIFY(manager->layoutThemePack());
    QCOMPARE(log.contains(QStringLiteral("Creating layout themepack")), setup == CleaningCase::NoUserFolder);
}

void TestThemePackManagerLoading::failedRemovalGoesOn()
{
    QVERIFY(QDir().mkpath(userFolder() + QStringLiteral("/stuck")));
    QVERIFY(QDir().mkpath(userFolder() + QStringLiteral("/gone")));
    QVERIFY(writeBytes(userFolder() + QStringLiteral("/Stuck.themepack"), "a"));
    QVERIFY(writeBytes(userFolder() + QStringLiteral("/Gone.themepack"), "b"));
    QStringList asked;
    // Stands in for the real removal. It refuses "stuck" and "Stuck.themepack", since the
    // comparison ignores case, and really removes "gone" and "Gone.themepack". That gives one
    // failure and one success for files and for folders.
    ThemePackManager::setRemoveFunctionForTesting([&asked](const QString &path, bool isFolder) {
        asked << QFileInfo(path).fileName();
        if (QFileInfo(path).fileName().startsWith(QStringLiteral("stuck"), Qt::CaseInsensitive))
            return false;
        return isFolder ? QDir(path).removeRecursively() : QFile::remove(path);
    });
    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    // Loading is left out on purpose: it would create a layout pack and change the listing that is
    // compared at the end.
    manager->cleanUserThemePackFolder();
    QVERIFY(log.contains(QStringLiteral("Failed to remove file: Stuck.themepack"), QtDebugMsg));
    QVERIFY(log.contains(QStringLiteral("Failed to remove folder: stuck"), QtDebugMsg));
    // Four requests for four entries: a refused removal does not stop the cleaning, and nothing is
    // asked twice. The two refused entries remain. In the listing "Stuck.themepack" comes before
    // "stuck" because the sort by name is case-sensitive and capitals come first.
    QCOMPARE(asked.size(), 4);
    QCOMPARE(QDir(userFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Stuck.themepack", "stuck"}));
}

void TestThemePackManagerLoading::layoutSaveCutOffIsRolledBack()
{
    QVERIFY(QDir().mkpath(userFolder()));
    // The damaged state is prepared on a file outside the user folder. The writer can then end its
    // transaction normally on that file, while the copies keep the half-written state.
    const QString staging = QDir::temp().filePath(QStringLiteral("staging.themepack"));
    QVERIFY(!writePack(staging, {}).isEmpty());
    const QString query = QStringLiteral("SELECT doc_id, doc_type, hex(doc_data) FROM document");
    QString before;
    {
        // The reader has its own scope so that its connection is closed before the writer opens
        // the same file.
        RawDb db(staging);
        before = db.value(query);
    }
    QVERIFY(!before.isEmpty() && before != QLatin1String("<failed>"));
    {
        // A save of the pack is cut off: part of it is in the file already, the pages it
        // replaced are in the journal.
        RawDb writer(staging);
        // With a page cache this small SQLite can't hold the changes in memory and has to write
        // changed pages to the file before the commit. Otherwise the file would still be untouched
        // when it is copied, and there would be nothing to roll back.
        QVERIFY(writer.exec(QStringLiteral("PRAGMA cache_size=1")));
        QVERIFY(writer.exec(QStringLiteral("BEGIN")));
        // Replaces the content by random bytes of the same length, so a pack read without a
        // rollback could not match the text saved in `before`. The 400000 bytes inserted next push
        // these pages out of the small cache.
        QVERIFY(writer.exec(QStringLiteral("UPDATE document SET doc_data = randomblob(length(doc_data))")));
        QVERIFY(writer.exec(QStringLiteral("CREATE TABLE pad(x BLOB)")));
        QVERIFY(writer.exec(QStringLiteral("INSERT INTO pad VALUES(zeroblob(400000))")));
        QVERIFY(QFileInfo::exists(staging + QStringLiteral("-journal")));
        // Both files are copied while the transaction is open. SQLite looks for the journal under
        // the database's name plus "-journal", so the copy has to be renamed along with the pack.
        // The next open then finds a journal without a living writer and restores the old pages
        // from it.
        QVERIFY(QFile::copy(staging, layoutThemePackPath()));
        QVERIFY(QFile::copy(staging + QStringLiteral("-journal"),
                            layoutThemePackPath() + QStringLiteral("-journal")));
        QVERIFY(writer.exec(QStringLiteral("ROLLBACK")));
    }
    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(manager->layoutThemePack());
    // The open rolled the change back: the pack reads as it was, without falling back to a
    // backup of an earlier save.
    QVERIFY(!log.contains(QStringLiteral("restored backup")));
    QVERIFY(!log.contains(QStringLiteral("Creating layout themepack")));
    // Read after the manager has opened the pack, so it shows the state after the rollback. The
    // same query as before the change has to give the same text.
    RawDb db(layoutThemePackPath());
    QCOMPARE(db.value(query), before);
}

void TestThemePackManagerLoading::logLinesOfOneLoad()
{
    const QString a = builtInFolder() + QStringLiteral("/A.themepack");
    const QString b = builtInFolder() + QStringLiteral("/B.themepack");
    QVERIFY(!writePack(a).isEmpty());
    QVERIFY(!writePack(b).isEmpty());
    QStringList packLines;
    // The packs are loaded in the order the directory gives them, which is not alphabetical by
    // promise. The expected lines are therefore built from the same unsorted listing and not from
    // the names A and B in sequence.
    for (const QFileInfo &info :
         QDir(builtInFolder()).entryInfoList({QStringLiteral("*.themepack")}, QDir::Files, QDir::Unsorted))
        packLines << QStringLiteral("Loading Themepack ") + info.absoluteFilePath();

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    // Together with the pack lines this makes six: the start, the two folders, the packs A and B,
    // and the creation of the layout pack.
    QStringList expected{QStringLiteral("loadThemePacks"),
                         QStringLiteral("themePackDir ") + QDir(builtInThemePacksDirectory()).absolutePath(),
                         QStringLiteral("themePackUserDir ") + QDir(themePacksDirectory()).absolutePath()};
    expected << packLines << QStringLiteral("Creating layout themepack");
    // The manager's own lines, as info lines, in this order (the file layer may add its own).
    const QStringList own{"loadThemePacks", "themePack", "Loading Themepack ", "Creating layout",
                          "cant load"};
    QStringList seen;
    for (const LogCapture::Line &line : log.lines()) {
        if (std::any_of(own.cbegin(), own.cend(),
                        [&line](const QString &p) { return line.text.startsWith(p); })) {
            QCOMPARE(line.type, QtInfoMsg);
            seen << line.text;
        }
    }
    QCOMPARE(seen, expected);

    // With the layout pack in place the next start loads it last and creates nothing.
    log.clear();
    // The new manager is started in full before the assignment destroys the old one, so for a
    // moment both have the packs open. The three lines expected next are A, B and the layout pack.
    manager = startManager();
    const QStringList loading = linesStartingWith(log, QStringLiteral("Loading Themepack "));
    QCOMPARE(loading.size(), 3);
    QCOMPARE(loading.last(), QStringLiteral("Loading Themepack ") +
                                 QDir(userFolder()).absoluteFilePath(layoutThemePackFileName()));
    QVERIFY(!log.contains(QStringLiteral("Creating layout themepack")));
}

void TestThemePackManagerLoading::kinds()
{
    const QString master = builtInFolder() + QLatin1Char('/') + masterThemePackFileName();
    QVERIFY(!writePack(master).isEmpty());
    // The third name has its ending in capitals and must load as well. A folder with a pack's
    // ending is added after it and must be passed over.
    for (const char *name : {"A.themepack", "B.themepack", "C.THEMEPACK"})
        QVERIFY(!writePack(builtInFolder() + QLatin1Char('/') + name).isEmpty());
    QVERIFY(QDir().mkpath(builtInFolder() + QStringLiteral("/D.themepack")));
    QStringList listed;
    // Lists plain files without a name filter, so C.THEMEPACK is in it whatever the filter does
    // with case, and the folder D.themepack is not. Without the master three files remain, and
    // their order is the one the manager has to keep.
    for (const QFileInfo &info : QDir(builtInFolder()).entryInfoList(QDir::Files, QDir::Unsorted)) {
        if (info.fileName() != masterThemePackFileName())
            listed << info.absoluteFilePath();
    }
    QCOMPARE(listed.size(), 3);

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(manager->masterThemePack());
    // Bit 1 marks the master pack and bit 2 the layout pack. An ordinary pack has neither, so its
    // flags are compared with 0 in the loop below.
    QVERIFY(manager->masterThemePack()->kindFlags() & 1);
    QCOMPARE(packPath(manager->masterThemePack()), QFileInfo(master).absoluteFilePath());
    QStringList loaded;
    for (const ThemePack *pack : manager->themePacks()) {
        QCOMPARE(pack->kindFlags(), 0);
        loaded << packPath(pack);
    }
    QCOMPARE(loaded, listed);
    QVERIFY(!log.contains(QStringLiteral("D.themepack")));
    QVERIFY(manager->layoutThemePack());
    QVERIFY(!manager->themePacks().contains(manager->layoutThemePack()));
}

void TestThemePackManagerLoading::lastMasterWins()
{
    // Two folders are needed because both files must have the master's name, which is what makes
    // them master packs. As name and content are the same, the second is a copy of the first from
    // the cache.
    QTemporaryDir first;
    QTemporaryDir second;
    const QString firstPath = first.filePath(masterThemePackFileName());
    const QString secondPath = second.filePath(masterThemePackFileName());
    QVERIFY(!writePack(firstPath).isEmpty());
    QVERIFY(!writePack(secondPath).isEmpty());
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    // Loads single files without the cleaning and the folder scan, so the test decides the order
    // in which the two masters arrive.
    ThemePack *a = manager->loadThemePack(firstPath, false);
    ThemePack *b = manager->loadThemePack(secondPath, false);
    QVERIFY(a && b && a != b);
    QVERIFY(a->isMasterThemePack() && b->isMasterThemePack());
    QCOMPARE(manager->masterThemePack(), b);
    QVERIFY(manager->themePacks().isEmpty());
    // The manager drops its pointer to a replaced master without deleting the pack, so the test
    // has to free it. Were the manager to start deleting it, this line would free it twice.
    delete a; // replaced: no longer used by the manager
}

void TestThemePackManagerLoading::versionGate_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("loads");
    QTest::newRow("0.0.73") << "0.0.73" << false;
    // The lowest version that loads. The row before it is one step below the limit, and the row
    // after it shows that a fourth part is accepted.
    QTest::newRow("0.0.74") << "0.0.74" << true;
    QTest::newRow("0.0.74.1") << "0.0.74.1" << true;
    QTest::newRow("6.0.3") << "6.0.3" << true;
    // Text that is no number counts as version 0 and so falls below the limit.
    QTest::newRow("abc, counted as 0") << "abc" << false;
}

void TestThemePackManagerLoading::versionGate()
{
    QFETCH(QString, version);
    QFETCH(bool, loads);
    const QString path = builtInFolder() + QStringLiteral("/Old.themepack");
    QVERIFY(!writePack(path, {{kBook, QString()}}, version).isEmpty());
    const QByteArray before = fileBytes(path);

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QCOMPARE(manager->themePacks().size(), loads ? 1 : 0);
    // The text gives the version as it stands in the pack. For 0.0.73 the line ends in
    // "version:0.0.73", and for the unreadable one in "version:abc", not in the 0 it is counted
    // as.
    const QString refusal = QStringLiteral("cant load themePack: %1 themePack is too old: version:%2")
                                .arg(QFileInfo(path).absoluteFilePath(), version);
    QCOMPARE(log.contains(refusal, QtInfoMsg), !loads);
    QVERIFY(!log.contains(QStringLiteral("-----> deleting themepack!")));
    // Holds for accepted and refused packs alike: a built-in pack is neither deleted nor rewritten
    // by a load.
    QCOMPARE(fileBytes(path), before);
    if (loads)
        QVERIFY(manager->themePackProjectForProduct(catalogueProduct(kBook), manager->themePacks().first()));
}

void TestThemePackManagerLoading::oldLayoutPackIsUpgraded()
{
    QVERIFY(QDir().mkpath(userFolder()));
    // An ordinary pack saved under the layout pack's name: its design's sheets have no layout names.
    QVERIFY(!writePack(layoutThemePackPath(), {{kBook, QString()}}, QStringLiteral("0.0.50")).isEmpty());

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    ThemePack *pack = manager->layoutThemePack();
    QVERIFY(pack);
    QVERIFY(pack->isLayoutThemePack());
    QVERIFY(!log.contains(QStringLiteral("cant load themePack")));
    QVERIFY(!log.contains(QStringLiteral("Creating layout themepack")));
    QCOMPARE(pack->version(), currentVersion());
    QCOMPARE(pack->version().toString(), currentVersion().toString());
    const Project *design = manager->themePackProjectForProduct(catalogueProduct(kBook), pack);
    QVERIFY(design);
    QVERIFY(design->sheets().size() >= 2);
    QStringList names;
    for (const Sheet *sheet : design->sheets())
        names << sheet->layoutName();
    QCOMPARE(names.first(), QStringLiteral("Layout"));
    QCOMPARE(names.at(1), QStringLiteral("Layout 1"));
    // A set drops duplicates, so equal sizes mean that no two sheets were given the same name.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());

    // The upgrade was saved: the next start reads the names and the version from the file.
    manager.reset();
    manager = startManager();
    QCOMPARE(manager->layoutThemePack()->version().toString(), currentVersion().toString());
    QCOMPARE(manager->themePackProjectForProduct(catalogueProduct(kBook), manager->layoutThemePack())
                 ->sheets()
                 .first()
                 ->layoutName(),
             QStringLiteral("Layout"));
}

void TestThemePackManagerLoading::notThemePacks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("errorText");

    // A genuine project file, written by the program and kept as bytes. It has the right container
    // but the wrong kind of document, which is the one case here with a fixed error text.
    QByteArray project;
    {
        std::unique_ptr<Project> design = newDesign(kBook);
        QVERIFY(design);
        QString error;
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("design.velmora"));
        QVERIFY2(design->saveAs(path, error), qPrintable(error));
        // The project is destroyed before its file is read, so that the bytes are those of a
        // finished save.
        design.reset();
        project = fileBytes(path);
        QFile::remove(path);
    }
    QVERIFY(!project.isEmpty());
    QTest::newRow("a project file") << project << QStringLiteral("The document has not a valid format.");
    // An empty error text in the table means that the wording is left open. The test then asks for
    // some message, but not a particular one.
    QTest::newRow("zero bytes") << QByteArray() << QString();
    QByteArray random(16 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same 16384 bytes in each run, so a failure can be repeated.
    QRandomGenerator generator(62);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("random bytes") << random << QString();
}

void TestThemePackManagerLoading::notThemePacks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorText);
    const QString path = builtInFolder() + QStringLiteral("/Strange.themepack");
    QVERIFY(writeBytes(path, bytes));

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(manager->themePacks().isEmpty());
    QVERIFY(!manager->masterThemePack());
    // The prefix includes the space after the path, so what follows it in the line is exactly the
    // error text.
    const QString prefix = QStringLiteral("cant load themePack: ") + QFileInfo(path).absoluteFilePath() + ' ';
    const QStringList refused = linesStartingWith(log, prefix);
    QCOMPARE(refused.size(), 1);
    const QString error = refused.first().mid(prefix.size());
    QVERIFY2(!error.trimmed().isEmpty(), qPrintable(refused.first()));
    if (!errorText.isEmpty())
        QCOMPARE(error, errorText);
    QVERIFY(!refused.first().contains(QStringLiteral("deleting")));
    QCOMPARE(fileBytes(path), bytes);
    // Needed for the row with zero bytes: fileBytes also gives an empty array for a missing file,
    // so the comparison above would pass even if the file had been deleted.
    QVERIFY(QFileInfo(path).isFile());
}

void TestThemePackManagerLoading::emptyFolders_data()
{
    QTest::addColumn<QString>("resources");
    QTest::newRow("an empty built-in folder") << QString();
    QTest::newRow("no Resources folder") << QStringLiteral("missing");
    QTest::newRow("a file in place of the built-in folder") << QStringLiteral("file");
}

void TestThemePackManagerLoading::emptyFolders()
{
    QFETCH(QString, resources);
    if (resources == QLatin1String("missing")) {
        // A path below the temporary folder that is never created. The folder made by init() stays
        // where it is but is no longer the one in use.
        qputenv("VELMORA_RESOURCES_DIR", mResources->filePath(QStringLiteral("nothing/here")).toUtf8());
    } else if (resources == QLatin1String("file")) {
        // The folder from init() has to go first, since a file can't be opened for writing where a
        // directory stands.
        QVERIFY(QDir(builtInFolder()).removeRecursively());
        QVERIFY(writeBytes(builtInFolder(), "not a folder"));
    }
    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    // Attached before the load, because the signal is sent during it. startManager() would return
    // too late for that.
    QSignalSpy definitionsChanged(manager.get(), &ThemePackManager::themePackDefinitionsChanged);
    manager->cleanUserThemePackFolder();
    manager->loadThemePacks();
    QVERIFY(!manager->masterThemePack());
    QVERIFY(manager->themePacks().isEmpty());
    QVERIFY(log.contains(QStringLiteral("Creating layout themepack"), QtInfoMsg));
    QCOMPARE(definitionsChanged.count(), 1);
    QVERIFY(manager->layoutThemePack());
    QVERIFY(manager->layoutThemePack()->kindFlags() & 2);
    QCOMPARE(manager->layoutThemePack()->category(), QStringLiteral("layout"));
    // The one row belongs to the layout pack just created. The missing built-in packs leave no
    // empty rows behind.
    QCOMPARE(manager->definitions().size(), 1);
    QCOMPARE(manager->definitions().first()->themePack(), manager->layoutThemePack());

    // What the file holds, as the next start opens it.
    QVERIFY(QFileInfo(layoutThemePackPath()).isFile());
    const std::unique_ptr<ThemePack> reopened = openPack(layoutThemePackPath());
    QVERIFY(reopened);
    QVERIFY(reopened->kindFlags() & 2);
    QCOMPARE(reopened->category(), QStringLiteral("layout"));
}

void TestThemePackManagerLoading::lookups()
{
    // This id is stored twice, in the master for the book and in pack A for the panorama book.
    // Which pack answers a look-up by id therefore shows the order of the search. The second id
    // exists in the layout pack alone and must not be found by id.
    const QString shared = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString layoutOnly = QStringLiteral("fedcba9876543210fedcba9876543210");
    QVERIFY(!writePack(builtInFolder() + QLatin1Char('/') + masterThemePackFileName(),
                       {{kBook, QString()}, {kBook, shared}})
                 .isEmpty());
    QVERIFY(
        !writePack(builtInFolder() + QStringLiteral("/A.themepack"), {{kPanoramaBook, shared}}).isEmpty());
    QVERIFY(QDir().mkpath(userFolder()));
    QVERIFY(!writePack(layoutThemePackPath(), {{kBook, layoutOnly}}).isEmpty());

    // Without a master.
    {
        // A manager that has loaded nothing has no master, and the look-up must return null
        // instead of failing.
        std::unique_ptr<ThemePackManager> empty = ThemePackManager::createForTesting();
        QVERIFY(!empty->masterProjectForProduct(catalogueProduct(kBook)));
    }
    std::unique_ptr<ThemePackManager> manager = startManager();
    ThemePack *master = manager->masterThemePack();
    QVERIFY(master);
    QCOMPARE(manager->themePacks().size(), 1);
    ThemePack *a = manager->themePacks().first();
    ThemePack *layout = manager->layoutThemePack();
    QVERIFY(layout && layout->isLayoutThemePack());

    // masterProjectForProduct: none for the panorama book, else the master's first design.
    QVERIFY(!manager->masterProjectForProduct(nullptr));
    QVERIFY(!manager->masterProjectForProduct(catalogueProduct(kPanoramaBook)));
    Project *first = manager->masterProjectForProduct(catalogueProduct(kBook));
    QVERIFY(first);
    QCOMPARE(first->owningThemePack(), master);
    // Both of the master's designs fit the book, so the earlier entry wins. It is the one without
    // a fixed id, which makes it different from the design found under `shared`.
    QCOMPARE(first->documentId(), master->projectEntries().first().documentId);

    // themePackProjectForProduct
    QVERIFY(!manager->themePackProjectForProduct(nullptr, a));
    QVERIFY(!manager->themePackProjectForProduct(catalogueProduct(kPanoramaBook), nullptr));
    QVERIFY(!manager->themePackProjectForProduct(catalogueProduct(kBook), a));
    QCOMPARE(manager->themePackProjectForProduct(catalogueProduct(kPanoramaBook), a)->owningThemePack(), a);
    // The layout pack does answer when it is named directly. It is left out of the look-up by id,
    // as checked at the end.
    QCOMPARE(manager->themePackProjectForProduct(catalogueProduct(kBook), layout)->documentId(), layoutOnly);

    // projectById: the installed packs before the master; never the layout pack.
    Project *byId = manager->projectById(shared);
    QVERIFY(byId);
    QCOMPARE(byId->owningThemePack(), a);
    QCOMPARE(manager->projectById(first->documentId()), first);
    QVERIFY(!manager->projectById(layoutOnly));
    QVERIFY(!manager->projectById(QStringLiteral("no such design")));
    QVERIFY(!manager->projectById(QString()));
}

void TestThemePackManagerLoading::emptyIdAsksNoPack()
{
    // Has to be registered before the manager starts, because the packs are made by this creator
    // when their files are opened.
    Document::registerDocumentCreator(DbFile::ThemePackDocument,
                                      [](DbFile *file) { return new CountingThemePack(file); });
    QVERIFY(!writePack(builtInFolder() + QLatin1Char('/') + masterThemePackFileName()).isEmpty());
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/A.themepack")).isEmpty());
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(manager->masterThemePack());
    // Proves that the counting class is really in use. Without this check a count of zero below
    // would mean nothing.
    QVERIFY(dynamic_cast<CountingThemePack *>(manager->masterThemePack()));
    CountingThemePack::sLookups = 0;
    QVERIFY(!manager->projectById(QString()));
    // An empty string differs from the null string of the line before in Qt, though isEmpty() is
    // true for both. Both have to be turned away before a pack is asked.
    QVERIFY(!manager->projectById(QStringLiteral("")));
    QCOMPARE(CountingThemePack::sLookups, 0);
    QVERIFY(!manager->projectById(QStringLiteral("unknown")));
    // Every installed pack, then the master; the layout pack is not asked.
    QCOMPARE(CountingThemePack::sLookups, 2);
}

void TestThemePackManagerLoading::lookupsAreLazy()
{
    QVERIFY(!writePack(builtInFolder() + QLatin1Char('/') + masterThemePackFileName(),
                       {{kBook, QString()}, {kPanoramaBook, QString()}})
                 .isEmpty());
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/A.themepack"), {{kBook, QString()}}).isEmpty());
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(manager->masterThemePack());
    // Three designs are listed in two packs, and none is read by the start. The first look-up
    // reads one, and the second finds that one already in memory, so the count stays at 1.
    QCOMPARE(loadedDesigns(manager.get()), 0);
    QVERIFY(manager->masterProjectForProduct(catalogueProduct(kBook)));
    QCOMPARE(loadedDesigns(manager.get()), 1);
    QVERIFY(manager->masterProjectForProduct(catalogueProduct(kBook)));
    QCOMPARE(loadedDesigns(manager.get()), 1);
}

void TestThemePackManagerLoading::workerLooksUpLoadedDesignsOnly()
{
    const QString loadedId = QStringLiteral("11111111111111111111111111111111");
    const QString unloadedId = QStringLiteral("22222222222222222222222222222222");
    QVERIFY(
        !writePack(builtInFolder() + QStringLiteral("/A.themepack"), {{kBook, loadedId}, {kBook, unloadedId}})
             .isEmpty());
    std::unique_ptr<ThemePackManager> manager = startManager();
    // Reads this design on the GUI thread first. It is the one the worker may find, while the
    // second stays unread.
    Project *loaded = manager->projectById(loadedId);
    QVERIFY(loaded);
    QCOMPARE(loadedDesigns(manager.get()), 1);

    LogCapture log;
    // Both results start with the value that fails the test, null and true. A worker that never
    // got as far as the look-ups can't pass by accident.
    Project *fromWorkerLoaded = nullptr;
    bool unloadedFound = true;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        fromWorkerLoaded = manager->projectById(loadedId);
        unloadedFound = manager->projectById(unloadedId) != nullptr;
    }));
    worker->start();
    // After the wait the worker has ended, so its results can be read here without a lock. The
    // limit of ten seconds turns a blocked look-up into a failure instead of a hang.
    QVERIFY(worker->wait(10000));
    QCOMPARE(fromWorkerLoaded, loaded);
    QVERIFY(!unloadedFound);
    QVERIFY(log.contains(unloadedId, QtWarningMsg));
    // Still 1: the refused look-up on the worker did not read the design in passing.
    QCOMPARE(loadedDesigns(manager.get()), 1);
    // On the GUI thread the design is read as usual.
    QVERIFY(manager->projectById(unloadedId));
    // The design has to belong to the GUI thread. An object made on the worker would have that
    // thread's affinity, which is the reason for not reading designs there.
    QCOMPARE(manager->projectById(unloadedId)->thread(), QCoreApplication::instance()->thread());
}

void TestThemePackManagerLoading::categories()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    const QList<ThemePackCategory> table = manager->categories(nullptr);
    // The order and the spelling of the keys both count, including the capital in "Family". The
    // key is also the image's file name, so that one becomes
    // ":/themepack_category_images/Family.png", and resource paths are case-sensitive.
    const QStringList keys{"holiday",   "sport",  "Family", "festivals and parties", "photography", "seasons",
                           "countries", "others", "moments"};
    const QStringList names{"Holiday",     "Sport",   "Family",    "Festivals and Parties",
                            "Photography", "Seasons", "Countries", "Others",
                            "Moments"};
    // Checked before the loop, which uses the table's size to index the two lists of nine.
    QCOMPARE(table.size(), 9);
    for (int i = 0; i < table.size(); ++i) {
        QCOMPARE(table.at(i).key, keys.at(i));
        QCOMPARE(table.at(i).name, names.at(i));
        QCOMPARE(table.at(i).imageUrl,
                 QUrl::fromLocalFile(QStringLiteral(":/themepack_category_images/%1.png").arg(keys.at(i))));
    }
    // The product is not consulted.
    QCOMPARE(manager->categories(catalogueProduct(kBook)).size(), 9);
    // The key "holiday" for packs that name no category is not the key "default" of
    // defaultCategory(). The two are easily mixed up.
    QCOMPARE(ThemePackCategory::defaultCategoryKey, QStringLiteral("holiday"));
    QCOMPARE(ThemePackCategory::layoutCategory().key, QStringLiteral("layout"));
    QCOMPARE(ThemePackCategory::layoutCategory().name, QStringLiteral("My Layouts"));
    QCOMPARE(ThemePackCategory::defaultCategory().key, QStringLiteral("default"));
    QCOMPARE(ThemePackCategory::defaultCategory().name, QStringLiteral("Default ThemePack"));
    QCOMPARE(ThemePackCategory::layoutCategory().imageUrl,
             QUrl::fromLocalFile(QStringLiteral(":/themepack_category_images/layout.png")));
}

void TestThemePackManagerLoading::categoryNamesAreTranslated()
{
    // The sources carry the names in their contexts, in every language.
    const QStringList tableNames{"Holiday",     "Sport",   "Family",    "Festivals and Parties",
                                 "Photography", "Seasons", "Countries", "Others",
                                 "Moments"};
    for (const QString code : {"de", "en", "fr"}) {
        QFile file(qEnvironmentVariable("VELMORA_SOURCE_DIR") +
                   QStringLiteral("/resources/builtin/translations/Orvane_%1.ts").arg(code));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QDomDocument ts;
        QVERIFY(ts.setContent(&file));
        // Collects, for each context, the source texts that have a usable translation. Messages
        // with a type attribute, such as "unfinished" or "vanished", and those with empty text are
        // left out, so a name that is merely listed does not pass.
        QHash<QString, QSet<QString>> live;
        for (QDomElement context = ts.documentElement().firstChildElement(QStringLiteral("context"));
             !context.isNull(); context = context.nextSiblingElement(QStringLiteral("context"))) {
            const QString name = context.firstChildElement(QStringLiteral("name")).text();
            for (QDomElement message = context.firstChildElement(QStringLiteral("message"));
                 !message.isNull(); message = message.nextSiblingElement(QStringLiteral("message"))) {
                const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
                const QString type = translation.attribute(QStringLiteral("type"));
                if (type.isEmpty() && !translation.text().isEmpty())
                    live[name].insert(message.firstChildElement(QStringLiteral("source")).text());
            }
        }
        for (const QString &name : tableNames)
            QVERIFY2(live.value(QStringLiteral("ThemePackManager")).contains(name),
                     qPrintable(code + ' ' + name));
        // These two names come from static functions of the category class and stand in the
        // context "QObject", unlike the table's nine, which stand in "ThemePackManager". Moving a
        // name to another context in the code would lose its translation.
        for (const QString name : {"My Layouts", "Default ThemePack"})
            QVERIFY2(live.value(QStringLiteral("QObject")).contains(name), qPrintable(code + ' ' + name));
    }

    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/translations/Orvane_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    // The names have to be fetched while the translator is installed, since they are translated at
    // the call. A table built once and kept would still hold the English names from the test
    // before. The translator is removed before the comparisons, which ask it directly.
    const QList<ThemePackCategory> table = manager->categories(nullptr);
    const QString layoutName = ThemePackCategory::layoutCategory().name;
    const QString defaultName = ThemePackCategory::defaultCategory().name;
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(table.size(), 9);
    for (int i = 0; i < table.size(); ++i) {
        QCOMPARE(table.at(i).name,
                 german.translate("ThemePackManager", tableNames.at(i).toUtf8().constData()));
        // The translator gives an empty string for a text it does not know, so two failed look-ups
        // would compare equal without this check.
        QVERIFY2(!table.at(i).name.isEmpty(), qPrintable(tableNames.at(i)));
    }
    QCOMPARE(table.first().name, QStringLiteral("Urlaub"));
    QCOMPARE(table.at(2).name, QStringLiteral("Familie"));
    QCOMPARE(layoutName, QStringLiteral("Meine Layouts"));
    QCOMPARE(defaultName, german.translate("QObject", "Default ThemePack"));
    QVERIFY(defaultName != QStringLiteral("Default ThemePack"));
}

void TestThemePackManagerLoading::definitionOrder_data()
{
    QTest::addColumn<bool>("layoutFile");
    // The place of the layout pack depends on this. Created during the start, it comes right after
    // the master: master, layout, A and B. Loaded from a file, it comes last: master, A, B,
    // layout.
    QTest::newRow("a start without layout file") << false;
    QTest::newRow("a start with one") << true;
}

void TestThemePackManagerLoading::definitionOrder()
{
    QFETCH(bool, layoutFile);
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/A.themepack")).isEmpty());
    QVERIFY(!writePack(builtInFolder() + QLatin1Char('/') + masterThemePackFileName()).isEmpty());
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/B.themepack")).isEmpty());
    if (layoutFile) {
        QVERIFY(QDir().mkpath(userFolder()));
        QVERIFY(!writePack(layoutThemePackPath(), {}).isEmpty());
    }
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    QSignalSpy changed(manager.get(), &ThemePackManager::themePackDefinitionsChanged);
    manager->cleanUserThemePackFolder();
    manager->loadThemePacks();
    QCOMPARE(changed.count(), 1);

    QList<ThemePack *> expected{manager->masterThemePack()};
    if (!layoutFile)
        expected << manager->layoutThemePack();
    // A and B are taken from the manager's list because the directory decides which of them comes
    // first.
    expected << manager->themePacks();
    if (layoutFile)
        expected << manager->layoutThemePack();
    QCOMPARE(manager->themePacks().size(), 2);
    QList<ThemePack *> order;
    for (const ThemePackDefinition *definition : manager->definitions())
        order << definition->themePack();
    QCOMPARE(order, expected);
    QVERIFY(!order.contains(nullptr));

    // A second merge finds every pack's row again.
    const QList<ThemePackDefinition *> before = manager->definitions();
    // Passes an empty element, so nothing is merged in from outside. The same row objects must
    // come back in the same order, since pointers are compared. The signal is sent again even
    // though nothing changed, which makes the count 2.
    manager->updateDefinitions(QDomElement());
    QCOMPARE(manager->definitions(), before);
    QCOMPARE(changed.count(), 2);
}

void TestThemePackManagerLoading::definitionMerge()
{
    // Two packs with one document id share one definition, attached to the later one.
    const QString a = builtInFolder() + QStringLiteral("/A.themepack");
    QVERIFY(!writePack(a).isEmpty());
    // A copy of the file keeps the document id, which writing a second pack would not. The two
    // packs then load as separate objects but share one identifier.
    QVERIFY(QFile::copy(a, builtInFolder() + QStringLiteral("/A copy.themepack")));
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/B.themepack")).isEmpty());
    std::unique_ptr<ThemePackManager> manager = startManager();
    const QList<ThemePack *> packs = manager->themePacks();
    QCOMPARE(packs.size(), 3);
    // The layout pack's row and one row for the two copies and one for B.
    QCOMPARE(manager->definitions().size(), 3);
    QList<ThemePack *> copies;
    for (ThemePack *pack : packs) {
        if (packPath(pack).contains(QStringLiteral("/A")))
            copies << pack;
    }
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.first()->documentId(), copies.last()->documentId());
    int rowsOfA = 0;
    for (const ThemePackDefinition *definition : manager->definitions()) {
        if (definition->identifier() == copies.first()->documentId()) {
            ++rowsOfA;
            // Packs load one after the other, and the later one takes over the row. The earlier
            // copy stays in the list of packs, so there are three packs here but two rows for
            // them.
            QCOMPARE(definition->themePack(), copies.last());
        }
    }
    QCOMPARE(rowsOfA, 1);

    // A layout pack made outside a merge gets a row appended, without the signal.
    manager.reset();
    std::unique_ptr<ThemePackManager> bare = ThemePackManager::createForTesting();
    QSignalSpy bareChanged(bare.get(), &ThemePackManager::themePackDefinitionsChanged);
    // The start above left a layout pack on disk. With the file gone, adding a sheet has to create
    // a new pack, which is the step that appends the row.
    QVERIFY(QFile::remove(layoutThemePackPath()));
    std::unique_ptr<Project> source = newDesign(kBook);
    QVERIFY(source && source->sheets().size() > 1);
    QVERIFY(bare->addLayoutSheet(ThemePack::SheetElement, source->sheets().at(1)));
    QCOMPARE(bare->definitions().size(), 1);
    QCOMPARE(bareChanged.count(), 0);
}

void TestThemePackManagerLoading::definitionTitles_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::newRow("de") << "de"
                        << "Pack DE";
    QTest::newRow("fr") << "fr"
                        << "Pack FR";
    QTest::newRow("it") << "it"
                        << "Pack IT";
    QTest::newRow("en") << "en"
                        << "Pack EN";
    // Languages without a title of their own fall back to the English one.
    QTest::newRow("another language") << "es"
                                      << "Pack EN";
}

void TestThemePackManagerLoading::definitionTitles()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    const QString masterPath = builtInFolder() + QLatin1Char('/') + masterThemePackFileName();
    const QString aPath = builtInFolder() + QStringLiteral("/A.themepack");
    QVERIFY(!writePack(masterPath, {{kBook, QString()}}, QString(), QStringLiteral("Master")).isEmpty());
    QVERIFY(!writePack(aPath).isEmpty());
    std::unique_ptr<ThemePackManager> manager = startManager();
    QCOMPARE(manager->definitions().size(), 3);
    for (const ThemePackDefinition *definition : manager->definitions()) {
        // Clears the three expected bits and requires the rest to be 0, so that no flag about
        // downloads is set for a pack that is simply installed.
        QCOMPARE(definition->flags() & ~(ThemePackDefinition::Installed | ThemePackDefinition::Master |
                                         ThemePackDefinition::Layout),
                 0);
        QVERIFY(definition->hasFlag(ThemePackDefinition::Installed));
        const ThemePack *pack = definition->themePack();
        QVERIFY(pack);
        QCOMPARE(definition->identifier(), pack->documentId());
        QCOMPARE(definition->installedFileSize(), QFileInfo(packPath(pack)).size());
        QVERIFY(definition->installedFileSize() > 0);
        if (pack == manager->masterThemePack()) {
            QCOMPARE(definition->flags(), ThemePackDefinition::Installed | ThemePackDefinition::Master);
            // The master and the layout pack have fixed names. The master was written with titles
            // such as "Master EN", so a row that used the pack's own title would be caught here.
            QCOMPARE(definition->title(), QStringLiteral("Default ThemePack"));
        } else if (pack == manager->layoutThemePack()) {
            QCOMPARE(definition->flags(), ThemePackDefinition::Installed | ThemePackDefinition::Layout);
            QCOMPARE(definition->title(), QStringLiteral("My Layouts"));
        } else {
            QCOMPARE(definition->flags(), int(ThemePackDefinition::Installed));
            QCOMPARE(definition->title(), title);
        }
    }
    QCOMPARE(manager->definitions().first()->themePack(), manager->masterThemePack());

    // A pack of both kinds is named as the master.
    ThemePack *a = manager->themePacks().first();
    // Changes a pack that the manager still owns, so the flags are set back to 0 at the end. The
    // definition is a separate local one and the manager's rows are not touched.
    a->setKindFlags(ThemePack::MasterThemePackFlag | ThemePack::LayoutThemePackFlag);
    ThemePackDefinition both(a);
    QCOMPARE(both.flags(),
             ThemePackDefinition::Installed | ThemePackDefinition::Master | ThemePackDefinition::Layout);
    QCOMPARE(both.title(), QStringLiteral("Default ThemePack"));
    a->setKindFlags(0);
}

void TestThemePackManagerLoading::definitionDetached()
{
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/A.themepack")).isEmpty());
    std::unique_ptr<ThemePackManager> manager = startManager();
    // A local definition for the same pack, independent of the manager's row. It does not own the
    // pack, so detaching it leaves the pack alive in the manager.
    ThemePackDefinition definition(manager->themePacks().first());
    QVERIFY(definition.installedFileSize() > 0);
    QVERIFY(!definition.identifier().isEmpty());
    definition.setThemePack(nullptr);
    QCOMPARE(definition.flags(), 0);
    QVERIFY(!definition.themePack());
    QVERIFY(definition.identifier().isEmpty());
    QVERIFY(definition.title().isEmpty());
    QCOMPARE(definition.installedFileSize(), 0);

    // While a download runs the flags stay as they are; otherwise only the remote ones go.
    const int downloading = ThemePackDefinition::Downloading | ThemePackDefinition::NeedsDownload |
                            ThemePackDefinition::UpdateAvailable | ThemePackDefinition::ApplicationTooOld;
    // With the downloading bit set, updateFlags() must not change anything, not even the bits it
    // would otherwise clear.
    definition.setFlagsForTesting(downloading);
    definition.updateFlags();
    QCOMPARE(definition.flags(), downloading);
    // Without the downloading bit the three remote flags are cleared and Installed stays, although
    // no pack is attached at this point. Recomputing the flags from the pack would give 0.
    definition.setFlagsForTesting(ThemePackDefinition::Installed | ThemePackDefinition::NeedsDownload |
                                  ThemePackDefinition::UpdateAvailable |
                                  ThemePackDefinition::ApplicationTooOld);
    definition.updateFlags();
    QCOMPARE(definition.flags(), int(ThemePackDefinition::Installed));
}

void TestThemePackManagerLoading::failedLayoutPackCreation()
{
    // The user folder's place is a regular file: no layout pack can be written below it.
    QVERIFY(QDir().mkpath(appDataDirectory()));
    QVERIFY(writeBytes(userFolder(), "in the way"));
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    QSignalSpy changed(manager.get(), &ThemePackManager::themePackDefinitionsChanged);
    LogCapture log;
    manager->cleanUserThemePackFolder();
    manager->loadThemePacks();
    QVERIFY(log.contains(QStringLiteral("Creating layout themepack")));
    QVERIFY(log.contains(QStringLiteral("can not create"), QtWarningMsg));
    // The start goes on to the end after the failed creation and still reports its definitions
    // once. What remains is a row without a pack and without flags, so code that walks the
    // definitions has to allow for a null pack.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager->definitions().size(), 1);
    QVERIFY(!manager->definitions().first()->themePack());
    QCOMPARE(manager->definitions().first()->flags(), 0);
    // The cleaning must not remove a file that stands in the folder's place.
    QCOMPARE(fileBytes(userFolder()), QByteArray("in the way"));
}

void TestThemePackManagerLoading::specialFilesAreSkipped()
{
    QVERIFY(!writePack(builtInFolder() + QStringLiteral("/A.themepack")).isEmpty());
    QVERIFY(QDir().mkpath(builtInFolder() + QStringLiteral("/Folder.themepack")));
    // The link's target does not exist, so the entry is in the directory but can't be opened as a
    // file.
    QVERIFY(QFile::link(builtInFolder() + QStringLiteral("/nothing"),
                        builtInFolder() + QStringLiteral("/Dangling.themepack")));
    const QString fifo = builtInFolder() + QStringLiteral("/Pipe.themepack");
    // Opening a pipe for reading waits until something opens it for writing, so a manager that
    // tried to open it would hang here instead of failing.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QCOMPARE(manager->themePacks().size(), 1);
    // The names must not appear in the log at all: the entries are dropped while the folder is
    // listed, and not tried and then refused.
    for (const QString name : {"Folder", "Dangling", "Pipe"})
        QVERIFY2(!log.contains(name + QStringLiteral(".themepack")), qPrintable(name));
    QVERIFY(QFileInfo(fifo).exists());
}

void TestThemePackManagerLoading::packWithoutCategory()
{
    const QString path = builtInFolder() + QStringLiteral("/Plain.themepack");
    // Written without the pack class, because the XML has to lack the category altogether.
    QVERIFY(writeRawPack(path, QStringLiteral("aaaabbbbccccddddaaaabbbbccccdddd"),
                         packXml(QStringLiteral("version=\"1.0.0\" titleEN=\"Plain\""))));
    std::unique_ptr<ThemePackManager> manager = startManager();
    QCOMPARE(manager->themePacks().size(), 1);
    QCOMPARE(manager->themePacks().first()->category(), ThemePackCategory::defaultCategoryKey);
}

void TestThemePackManagerLoading::packsWithoutDocumentId()
{
    // Two packs whose stored ids were blanked (document and backups).
    const QString design = QStringLiteral("33333333333333333333333333333333");
    const QString first = builtInFolder() + QStringLiteral("/First.themepack");
    const QString second = builtInFolder() + QStringLiteral("/Second.themepack");
    QVERIFY(!writePack(first, {{kBook, design}}).isEmpty());
    // The copy keeps the design's id too, so both packs can answer for it and the look-up at the
    // end shows which is asked first.
    QVERIFY(QFile::copy(first, second));
    for (const QString &path : {first, second}) {
        RawDb db(path);
        QVERIFY(db.exec(QStringLiteral("update document set doc_id = '' where doc_type = 2")));
        QVERIFY(db.exec(QStringLiteral("update document_backup set doc_id = '' where doc_type = 2")));
    }
    std::unique_ptr<ThemePackManager> manager = startManager();
    const QList<ThemePack *> packs = manager->themePacks();
    QCOMPARE(packs.size(), 2);
    QVERIFY(packs.first()->documentId().isEmpty() && packs.last()->documentId().isEmpty());
    // The layout pack's row and one row the two share, attached to the later.
    QCOMPARE(manager->definitions().size(), 2);
    const ThemePackDefinition *shared = manager->definitions().last();
    QVERIFY(shared->identifier().isEmpty());
    QCOMPARE(shared->themePack(), packs.last());
    // Both packs have an empty id themselves, but an empty id still finds nothing.
    QVERIFY(!manager->projectById(QString()));
    // The look-up takes the first pack that knows the design, while the shared row belongs to the
    // last. The two rules point in opposite directions.
    QCOMPARE(manager->projectById(design)->owningThemePack(), packs.first());
}

void TestThemePackManagerLoading::thousandsOfEntries()
{
    QStringList infos;
    const QString key = catalogueProduct(kBook)->themePackKey();
    // Each entry is a 32-digit id, a bar and the product key. For i = 17 the id is thirty zeros
    // followed by 17. The entries are joined by commas into one attribute.
    for (int i = 0; i < 5000; ++i)
        infos << QStringLiteral("%1|%2").arg(i, 32, 10, QLatin1Char('0')).arg(key);
    const QString path = builtInFolder() + QStringLiteral("/Crowded.themepack");
    QVERIFY(writeRawPack(path, QStringLiteral("eeeeffffeeeeffffeeeeffffeeeeffff"),
                         packXml(QStringLiteral("version=\"1.0.0\""),
                                 QStringLiteral("<projects projectInfos=\"%1\"/>").arg(infos.join(',')))));
    // The time covers the start and the checks after it. The limit is wide, so it catches work
    // that grows out of proportion with the number of entries and not a slow machine.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<ThemePackManager> manager = startManager();
    QCOMPARE(manager->themePacks().size(), 1);
    QCOMPARE(manager->themePacks().first()->projectEntries().size(), 5000);
    QCOMPARE(loadedDesigns(manager.get()), 0);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    // A design that is not in the file is no design; nothing else is read for it.
    LogCapture log;
    // Takes the id in front of the bar from entry 17. The pack lists it but holds no such design,
    // so the look-up has to give null, and the count of read designs stays at 0.
    QVERIFY(!manager->projectById(infos.at(17).section('|', 0, 0)));
    QCOMPARE(loadedDesigns(manager.get()), 0);
}

VELMORA_TEST_MAIN(TestThemePackManagerLoading)
#include "tst_themepackmanagerloading.moc"
