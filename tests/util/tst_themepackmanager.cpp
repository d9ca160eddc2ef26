// The theme-pack manager's side of the user's layouts: saving a page as a layout, renaming and
// deleting layouts, each change saved to the layout pack before it is announced (and undone in
// memory when the save fails), and the quarantine of a layout pack that does not open at
// start-up.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/ThemePackDefinition.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

const QString kBook = QStringLiteral("Premium_A4_Portrait");
// This book and kBook keep separate designs in the layout pack, so a layout of one stands for a
// sheet from another design in tests of the other. Layout names are counted per design too: each
// book can have its own "Layout".
const QString kPanoramaBook = QStringLiteral("Panorama");
const QString kRealPhoto = QStringLiteral("Realphoto_Panorama"); // shares the panorama book's packs
constexpr auto kSheet = ThemePack::SheetElement;

// A file that is missing or can't be opened gives the same empty array as a file of zero length. A
// test that must tell them apart has to check that the file exists as well.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly alone truncates, so old content is replaced. QFile creates no parent
// folders, which is why callers run mkpath() first. Zero bytes count as success: write() returns 0
// and bytes.size() is 0.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A manager's first use, as the program's start runs it.
std::unique_ptr<ThemePackManager> startManager()
{
    // Each call gives a separate manager over the same pack file on disk. A test plays a program
    // restart by dropping the old manager and calling this again; whatever the new one shows was
    // read back from disk.
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    manager->cleanUserThemePackFolder();
    manager->loadThemePacks();
    return manager;
}

// Gives the names in sheet order, and an empty list when the pack has no design for the product.
// The lookup goes through the base product, so a product that shares another's book gets that
// book's names. layoutThemePack() creates the pack on demand, so asking for names can itself
// create the file.
QStringList layoutNames(ThemePackManager *manager, const QString &productId)
{
    QStringList names;
    const Project *design =
        manager->themePackProjectForProduct(catalogueProduct(productId), manager->layoutThemePack());
    if (design) {
        for (const Sheet *sheet : design->sheets())
            names << sheet->layoutName();
    }
    return names;
}

// Sorted by name, which for files of the stamped pattern is also the order of time. A quarantine
// folder that does not exist gives an empty list. Folders inside it are not listed.
QStringList quarantined()
{
    return QDir(ThemePackManager::quarantineDirectory()).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Qt Test calls init() before each test function and before each data row, so every row starts
// without a layout pack or quarantine. The _data functions run before the init() of their first
// row and can still find files of the preceding test. Tests share only mSources and the product
// catalogue; each makes its own manager.
class TestThemePackManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void layoutNaming();
    void sharedBookDesign();
    void rename_data();
    void rename();
    void removeLayouts();
    void layoutPackOnDemand();
    void persistence();
    void failedSavesChangeNothing();
    void badInput();
    void quarantine_data();
    void quarantine();
    void quarantineKeepsTheNewest();
    void quarantineBlocked();
    void folderInPlaceOfThePack();

private:
    // A page of a new project of the product, and the project that keeps it.
    Sheet *sourceSheet(const QString &productId);

    // Keeps the source projects alive to the end of the run, because sourceSheet() hands out bare
    // pointers into them. Entries are only added, so a sheet from an earlier call stays valid
    // after later calls.
    QList<std::shared_ptr<Project>> mSources;
};

void TestThemePackManager::initTestCase()
{
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kBook));
    // The tests of shared designs rest on this: kRealPhoto resolves to the panorama book as its
    // base product.
    QCOMPARE(ProductManager::instance()->themePackBaseProduct(catalogueProduct(kRealPhoto)),
             catalogueProduct(kPanoramaBook));
    // No built-in packs: only the user's layout pack is loaded.
    static QTemporaryDir resources;
    // QTemporaryDir deletes its folder when destroyed. Being static, it outlasts this function, so
    // the path put in the environment below stays valid for all the tests.
    QVERIFY(resources.isValid());
    qputenv("VELMORA_RESOURCES_DIR", resources.path().toUtf8());
}

void TestThemePackManager::init()
{
    // Removing the whole tree also clears a folder that stands at the pack's own path, as
    // folderInPlaceOfThePack() makes one.
    QDir(themePacksDirectory()).removeRecursively();
    QDir(ThemePackManager::quarantineDirectory()).removeRecursively();
    // quarantineBlocked() leaves a regular file at this path. removeRecursively() does not remove
    // that, so it needs a call of its own; when there is no such file the call just fails and the
    // result is ignored.
    QFile::remove(ThemePackManager::quarantineDirectory());
}

// Returns the sheet at index 1, so the project needs at least two sheets. Null means the project
// could not be made or is too short, and callers check for it where the sheet matters.
Sheet *TestThemePackManager::sourceSheet(const QString &productId)
{
    std::shared_ptr<Project> project = newDesign(productId);
    if (!project || project->sheets().size() < 2)
        return nullptr;
    // Without this the last shared pointer would go at the return and the sheet would be destroyed
    // along with its project.
    mSources.append(project);
    return project->sheets().at(1);
}

void TestThemePackManager::layoutNaming()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    ThemePack *pack = manager->layoutThemePack();
    QVERIFY(pack);
    QSignalSpy added(manager.get(), &ThemePackManager::layoutSheetAdded);
    Sheet *source = sourceSheet(kBook);
    QVERIFY(source);

    // The result is a new sheet inside the pack's design. The source stays in its own project, so
    // the same source can be added again and again below.
    Sheet *first = manager->addLayoutSheet(kSheet, source);
    QVERIFY(first);
    QCOMPARE(pack->projects().size(), 1);
    QCOMPARE(pack->projects().first()->product(), catalogueProduct(kBook));
    QCOMPARE(pack->projects().first()->sheets(), QList<Sheet *>{first});
    QCOMPARE(first->layoutName(), QStringLiteral("Layout"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().value<Sheet *>(), first);

    Sheet *second = manager->addLayoutSheet(kSheet, source);
    Sheet *third = manager->addLayoutSheet(kSheet, source);
    QVERIFY(second && third);
    QCOMPARE(layoutNames(manager.get(), kBook), (QStringList{"Layout", "Layout 1", "Layout 2"}));
    // Three layouts of one book still make one design: later additions go into the design that the
    // first one created.
    QCOMPARE(pack->projects().size(), 1);

    manager->removeLayoutSheets({second});
    QVERIFY(manager->addLayoutSheet(kSheet, source));
    // A new layout takes the lowest free number but goes to the end. With "Layout 1" removed,
    // "Layout" and "Layout 2" remain, so the fourth addition is named "Layout 1" and stands after
    // "Layout 2".
    QCOMPARE(layoutNames(manager.get(), kBook), (QStringList{"Layout", "Layout 2", "Layout 1"}));
    QCOMPARE(added.count(), 4);
}

void TestThemePackManager::sharedBookDesign()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    Sheet *source = sourceSheet(kRealPhoto);
    QVERIFY(source);
    Sheet *layout = manager->addLayoutSheet(kSheet, source);
    QVERIFY(layout);
    // The design is filed under the base product and not under the product of the source page.
    // Both lookups below must therefore arrive at this same project.
    QCOMPARE(layout->project()->product(), catalogueProduct(kPanoramaBook));
    QCOMPARE(manager->themePackProjectForProduct(catalogueProduct(kPanoramaBook), manager->layoutThemePack()),
             layout->project());
    QCOMPARE(manager->themePackProjectForProduct(catalogueProduct(kRealPhoto), manager->layoutThemePack()),
             layout->project());
    // A layout of the book itself goes into the same design.
    QVERIFY(manager->addLayoutSheet(kSheet, sourceSheet(kPanoramaBook)));
    QCOMPARE(manager->layoutThemePack()->projects().size(), 1);
    QCOMPARE(layout->project()->sheets().size(), 2);
}

void TestThemePackManager::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ordinarySheet");
    QTest::addColumn<bool>("renamed");
    // What the next start reads: the XML writer drops the characters XML 1.0 forbids.
    QTest::addColumn<QString>("readBack");
    QTest::newRow("a new name") << QStringLiteral("Holidays") << false << true << QStringLiteral("Holidays");
    QTest::newRow("the current name")
        << QStringLiteral("Layout") << false << false << QStringLiteral("Layout");
    QTest::newRow("an empty name") << QString() << false << false << QStringLiteral("Layout");
    QTest::newRow("a sheet of an ordinary project")
        << QStringLiteral("Holidays") << true << false << QStringLiteral("Layout");
    // In memory the name keeps all 10,006 characters: 10,000 x, the two forbidden ones and " end".
    // After a restart 10,004 are left, so rename() compares with name before the restart and with
    // readBack after it.
    const QString longName(10000, QLatin1Char('x'));
    QTest::newRow("10 000 characters and ones XML forbids")
        << longName + QChar(0x0001) + QChar(0xFFFE) + QStringLiteral(" end") << false << true
        << longName + QStringLiteral(" end");
}

void TestThemePackManager::rename()
{
    QFETCH(QString, name);
    QFETCH(bool, ordinarySheet);
    QFETCH(bool, renamed);
    QFETCH(QString, readBack);
    std::unique_ptr<ThemePackManager> manager = startManager();
    Sheet *source = sourceSheet(kBook);
    Sheet *layout = manager->addLayoutSheet(kSheet, source);
    QVERIFY(layout);
    // Taken after the layout was added, so an equal file later shows that a refused rename wrote
    // nothing.
    const QByteArray before = fileBytes(layoutThemePackPath());
    QSignalSpy spy(manager.get(), &ThemePackManager::layoutSheetRenamed);

    manager->renameLayoutSheet(ordinarySheet ? source : layout, name);
    QCOMPARE(spy.count(), renamed ? 1 : 0);
    if (renamed) {
        QCOMPARE(spy.first().first().value<Sheet *>(), layout);
        QCOMPARE(layout->layoutName(), name);
    } else {
        QCOMPARE(layout->layoutName(), QStringLiteral("Layout"));
        QCOMPARE(fileBytes(layoutThemePackPath()), before);
    }
    // The reset must come first. In a plain assignment the right side runs before the old manager
    // is destroyed, and two managers would then be working on one pack file.
    manager.reset();
    manager = startManager();
    QCOMPARE(layoutNames(manager.get(), kBook), QStringList{readBack});
}

void TestThemePackManager::removeLayouts()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    Sheet *source = sourceSheet(kBook);
    Sheet *a = manager->addLayoutSheet(kSheet, source);
    Sheet *b = manager->addLayoutSheet(kSheet, source);
    Sheet *c = manager->addLayoutSheet(kSheet, source);
    Sheet *other = manager->addLayoutSheet(kSheet, sourceSheet(kPanoramaBook));
    QVERIFY(a && b && c && other);
    QSignalSpy spy(manager.get(), &ThemePackManager::layoutSheetsRemoved);

    const QByteArray before = fileBytes(layoutThemePackPath());
    // A request is taken whole or not at all. An empty list, sheets of two different designs, or a
    // null entry next to a valid sheet each remove nothing, send no signal and leave the file as
    // it was. Here a survives although it is valid in both mixed lists.
    manager->removeLayoutSheets({});
    manager->removeLayoutSheets({a, other});
    manager->removeLayoutSheets({nullptr, a});
    QCOMPARE(spy.count(), 0);
    QCOMPARE(layoutNames(manager.get(), kBook), (QStringList{"Layout", "Layout 1", "Layout 2"}));
    QCOMPARE(fileBytes(layoutThemePackPath()), before);

    // The sheets live while the signal is delivered; c is listed twice and goes once.
    QList<QPointer<Sheet>> delivered;
    connect(manager.get(), &ThemePackManager::layoutSheetsRemoved, this,
            [&delivered](const SheetList &sheets) {
                for (Sheet *sheet : sheets)
                    delivered << QPointer<Sheet>(sheet);
            });
    // The signal carries the list just as the caller passed it, with order and duplicate kept:
    // three entries for two sheets. Receivers must cope with the same sheet appearing twice.
    const SheetList passed{c, a, c};
    manager->removeLayoutSheets(passed);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<SheetList>(), passed);
    QCOMPARE(delivered.size(), 3);
    QVERIFY(std::all_of(delivered.cbegin(), delivered.cend(),
                        [](const QPointer<Sheet> &s) { return !s.isNull(); }));
    // The remaining layout keeps its name; removal does not renumber.
    QCOMPARE(layoutNames(manager.get(), kBook), QStringList{"Layout 1"});
    // Removed already: nothing happens.
    manager->removeLayoutSheets({a});
    QCOMPARE(spy.count(), 1);
    // The removed sheets are deleted through deferred deletion, and no event loop runs inside the
    // test. Sending the DeferredDelete events by hand makes it happen now, so the pointer to c can
    // be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(delivered.first().isNull());

    manager.reset();
    manager = startManager();
    QCOMPARE(layoutNames(manager.get(), kBook), QStringList{"Layout 1"});
    QCOMPARE(layoutNames(manager.get(), kPanoramaBook), QStringList{"Layout"});
}

void TestThemePackManager::layoutPackOnDemand()
{
    // Neither the folder cleaning nor the loading of packs has run here, so the first
    // layoutThemePack() call must create the file itself. That call leaves the list of definitions
    // empty, and a second call returns the same pack.
    std::unique_ptr<ThemePackManager> manager = ThemePackManager::createForTesting();
    QVERIFY(!QFileInfo::exists(layoutThemePackPath()));
    ThemePack *pack = manager->layoutThemePack();
    QVERIFY(pack);
    QVERIFY(pack->isLayoutThemePack());
    QVERIFY(QFileInfo::exists(layoutThemePackPath()));
    QVERIFY(manager->definitions().isEmpty());
    QCOMPARE(manager->layoutThemePack(), pack);

    manager = ThemePackManager::createForTesting();
    // The assignment above has already destroyed the old manager, and the new one has not yet been
    // asked for the pack. With the file gone, addLayoutSheet() has to create the pack on its own
    // and give it a definition.
    QVERIFY(QFile::remove(layoutThemePackPath()));
    QVERIFY(manager->addLayoutSheet(kSheet, sourceSheet(kBook)));
    QCOMPARE(manager->definitions().size(), 1);
    QCOMPARE(manager->definitions().first()->themePack(), manager->layoutThemePack());
}

void TestThemePackManager::persistence()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    Sheet *source = sourceSheet(kBook);
    Sheet *a = manager->addLayoutSheet(kSheet, source);
    Sheet *b = manager->addLayoutSheet(kSheet, source);
    Sheet *c = manager->addLayoutSheet(kSheet, source);
    QVERIFY(a && b && c);
    manager->renameLayoutSheet(c, QStringLiteral("Beach"));
    manager->removeLayoutSheets({a});
    const QStringList names = layoutNames(manager.get(), kBook);
    // The three names start as "Layout", "Layout 1" and "Layout 2". Renaming the third and
    // removing the first leaves these two, in their old order.
    QCOMPARE(names, (QStringList{"Layout 1", "Beach"}));
    manager.reset();

    manager = startManager();
    QCOMPARE(layoutNames(manager.get(), kBook), names);
    // A pack that opens normally must not end up in quarantine on restart.
    QVERIFY(quarantined().isEmpty());
}

void TestThemePackManager::failedSavesChangeNothing()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    Sheet *source = sourceSheet(kBook);
    Sheet *a = manager->addLayoutSheet(kSheet, source);
    Sheet *b = manager->addLayoutSheet(kSheet, source);
    Sheet *c = manager->addLayoutSheet(kSheet, source);
    QVERIFY(a && b && c);
    Project *design = a->project();
    QSignalSpy added(manager.get(), &ThemePackManager::layoutSheetAdded);
    QSignalSpy renamed(manager.get(), &ThemePackManager::layoutSheetRenamed);
    QSignalSpy removed(manager.get(), &ThemePackManager::layoutSheetsRemoved);
    const QByteArray before = fileBytes(layoutThemePackPath());

    // A second SQLite connection takes the write lock with BEGIN IMMEDIATE and holds it until the
    // ROLLBACK. Meanwhile other connections can't write to the pack, so the manager's add, rename
    // and remove each run into a failing save.
    RawDb locker(layoutThemePackPath());
    QVERIFY(locker.exec(QStringLiteral("BEGIN IMMEDIATE")));
    LogCapture log;
    QVERIFY(!manager->addLayoutSheet(kSheet, source));
    QVERIFY(log.contains(QStringLiteral("error while appending layout sheet")));
    // Compares pointers as well as order: the failed addition is taken out again and the original
    // sheets are untouched.
    QCOMPARE(design->sheets(), (QList<Sheet *>{a, b, c}));

    manager->renameLayoutSheet(b, QStringLiteral("Beach"));
    QCOMPARE(b->layoutName(), QStringLiteral("Layout 1"));

    // The sheets are passed in reverse order and sit at both ends of the design. Undoing the
    // removal must put each back at its own position, giving a, b, c and not the order of the
    // request.
    manager->removeLayoutSheets({c, a});
    QCOMPARE(design->sheets(), (QList<Sheet *>{a, b, c}));
    QCOMPARE(a->project(), design);
    // Ends the lock without changing the file. The rename further down could not be saved while it
    // was held.
    QVERIFY(locker.exec(QStringLiteral("ROLLBACK")));

    QCOMPARE(added.count() + renamed.count() + removed.count(), 0);
    QCOMPARE(fileBytes(layoutThemePackPath()), before);
    // The pack in memory is the one on disk: the next change saves just that change.
    manager->renameLayoutSheet(b, QStringLiteral("Beach"));
    manager.reset();
    manager = startManager();
    // Only the last rename shows. The refused addition would have appeared as a fourth name, and
    // the refused removal would have taken "Layout" and "Layout 2" away.
    QCOMPARE(layoutNames(manager.get(), kBook), (QStringList{"Layout", "Beach", "Layout 2"}));
}

void TestThemePackManager::badInput()
{
    std::unique_ptr<ThemePackManager> manager = startManager();
    QSignalSpy added(manager.get(), &ThemePackManager::layoutSheetAdded);
    const QByteArray before = fileBytes(layoutThemePackPath());

    // Belongs to no project, so the manager can't find a product through it. The next sheet does
    // have a project, but one constructed without a product.
    std::unique_ptr<Sheet> loose(ThemePackSheetApplier::createTypedSheet(kSheet, catalogueProduct(kBook)));
    QVERIFY(loose);
    Project bare;
    Sheet *productless = ThemePackSheetApplier::createTypedSheet(kSheet, catalogueProduct(kBook));
    QVERIFY(productless);
    bare.insertSheet(0, productless);
    for (Sheet *sheet : {static_cast<Sheet *>(nullptr), loose.get(), productless}) {
        // A fresh capture for each sheet, so that the message logged for one can't satisfy the
        // check for the next.
        LogCapture log;
        QVERIFY(!manager->addLayoutSheet(kSheet, sheet));
        QVERIFY(log.contains(QStringLiteral("addLayoutSheet - error while appending layout sheet")));
    }
    QCOMPARE(added.count(), 0);
    QCOMPARE(fileBytes(layoutThemePackPath()), before);
    // A refused source must not leave an empty design behind in the pack.
    QVERIFY(manager->layoutThemePack()->projects().isEmpty());
    // For null input these two calls only have to return; no result is checked.
    manager->renameLayoutSheet(nullptr, QStringLiteral("x"));
    manager->removeLayoutSheets({nullptr});
}

void TestThemePackManager::quarantine_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray random(64 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same 65,536 bytes on every run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("random bytes") << random;
    QTest::newRow("zero bytes") << QByteArray();

    // A real layout pack, cut off after 4 KiB.
    QByteArray cut;
    {
        // This function runs before the first init() of quarantine(), so a pack of the preceding
        // test may still be in place.
        QFile::remove(layoutThemePackPath());
        std::unique_ptr<ThemePack> pack(ThemePack::createLayoutThemePack());
        QVERIFY(pack);
        // Destroying the pack closes it before its bytes are read.
        pack.reset();
        cut = fileBytes(layoutThemePackPath()).left(4096);
        QFile::remove(layoutThemePackPath());
    }
    // left() returns less when the file is shorter, so this confirms that there really were 4096
    // bytes to take.
    QCOMPARE(cut.size(), 4096);
    QTest::newRow("cut off after 4 KiB") << cut;

    // This row is a sound file of the program, but of the wrong kind. It must be quarantined like
    // a damaged one.
    QByteArray project;
    {
        std::unique_ptr<Project> design = newDesign(kBook);
        QVERIFY(design);
        QString error;
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("design.velmora"));
        QVERIFY2(design->saveAs(path, error), qPrintable(error));
        design.reset();
        project = fileBytes(path);
        QFile::remove(path);
    }
    QVERIFY(!project.isEmpty());
    QTest::newRow("a project file") << project;
}

void TestThemePackManager::quarantine()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(QDir().mkpath(themePacksDirectory()));
    QVERIFY(writeBytes(layoutThemePackPath(), bytes));

    const QDateTime started = QDateTime::currentDateTimeUtc();
    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    const QStringList files = quarantined();
    QCOMPARE(files.size(), 1);
    const QString moved = QDir(ThemePackManager::quarantineDirectory()).filePath(files.first());
    QCOMPARE(fileBytes(moved), bytes);
    // The prefix "LayoutThemePack-" is 16 characters long and the stamp pattern 15. From
    // "LayoutThemePack-20000110-120000.themepack" this takes "20000110-120000".
    const QDateTime stamp =
        QDateTime::fromString(files.first().mid(16, 15), QStringLiteral("yyyyMMdd-HHmmss"));
    QVERIFY2(stamp.isValid(), qPrintable(files.first()));
    QVERIFY(files.first().startsWith(QStringLiteral("LayoutThemePack-")));
    QVERIFY(files.first().endsWith(QStringLiteral(".themepack")));
    // The stamp in the name is in UTC, while fromString() reads it as local time. Rebuilding it
    // from the same date and time as UTC avoids an error the size of the local offset.
    QVERIFY(qAbs(QDateTime(stamp.date(), stamp.time(), Qt::UTC).secsTo(started)) < 60);

    // One line names both paths; the new pack follows in the same start.
    const QList<LogCapture::Line> lines = log.lines();
    const auto movedLine = std::find_if(lines.cbegin(), lines.cend(), [&](const LogCapture::Line &line) {
        return line.text.contains(QStringLiteral("-----> moved to quarantine:")) &&
               line.text.contains(layoutThemePackPath()) && line.text.contains(moved);
    });
    QVERIFY(movedLine != lines.cend());
    // The search starts at the line of the move, so it also proves the order: the new pack is
    // created only after the broken one has left the path.
    const auto creating = std::find_if(movedLine, lines.cend(), [](const LogCapture::Line &line) {
        return line.text.contains(QStringLiteral("Creating layout themepack"));
    });
    QVERIFY(creating != lines.cend());
    QVERIFY(manager->layoutThemePack());
    QVERIFY(manager->layoutThemePack()->projects().isEmpty());
    QVERIFY(openPack(layoutThemePackPath()));

    // The next start's cleaning leaves the quarantine alone.
    manager.reset();
    manager = startManager();
    QCOMPARE(quarantined(), files);
    QCOMPARE(fileBytes(moved), bytes);
}

void TestThemePackManager::quarantineKeepsTheNewest()
{
    const QDir folder(ThemePackManager::quarantineDirectory());
    QVERIFY(QDir().mkpath(folder.path()));
    // Twelve older files, two of one second (a counter on the clash), and a file of another name.
    QStringList older;
    // Runs from 20000110 to 20000120, eleven names; the one with the counter makes twelve.
    for (int i = 0; i < 11; ++i)
        older << QStringLiteral("LayoutThemePack-200001%1-120000.themepack").arg(i + 10);
    older << QStringLiteral("LayoutThemePack-20000120-120000-1.themepack");
    for (const QString &name : std::as_const(older))
        QVERIFY(writeBytes(folder.filePath(name), "old"));
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("notes.txt")), "mine"));

    QVERIFY(QDir().mkpath(themePacksDirectory()));
    QVERIFY(writeBytes(layoutThemePackPath(), "broken"));
    std::unique_ptr<ThemePackManager> manager = startManager();
    const QStringList files = quarantined();
    // The moved pack makes thirteen, and dropping the three oldest leaves ten. The extra one is
    // notes.txt, which doesn't match the pattern and so is neither counted nor deleted.
    QCOMPARE(files.size(), ThemePackManager::kQuarantineKept + 1);
    QVERIFY(files.contains(QStringLiteral("notes.txt")));
    // The newest is the one just moved; the three oldest went.
    for (const char *gone :
         {"LayoutThemePack-20000110-120000.themepack", "LayoutThemePack-20000111-120000.themepack",
          "LayoutThemePack-20000112-120000.themepack"})
        QVERIFY2(!files.contains(QLatin1String(gone)), gone);
    QVERIFY(files.contains(QStringLiteral("LayoutThemePack-20000120-120000.themepack")));
    QVERIFY(files.contains(QStringLiteral("LayoutThemePack-20000120-120000-1.themepack")));
    // Counts names stamped in this century but not in the year 2000. Just one fits: the pack moved
    // during this start.
    QCOMPARE(std::count_if(files.cbegin(), files.cend(),
                           [](const QString &name) {
                               return name.startsWith(QStringLiteral("LayoutThemePack-20")) &&
                                      !name.startsWith(QStringLiteral("LayoutThemePack-2000"));
                           }),
             1);
}

void TestThemePackManager::quarantineBlocked()
{
    // The quarantine folder's place is a regular file: the move cannot happen.
    QVERIFY(writeBytes(ThemePackManager::quarantineDirectory(), "in the way"));
    QVERIFY(QDir().mkpath(themePacksDirectory()));
    QVERIFY(writeBytes(layoutThemePackPath(), "broken"));
    LogCapture log;
    std::unique_ptr<ThemePackManager> manager = startManager();
    QCOMPARE(fileBytes(layoutThemePackPath()), QByteArray("broken"));
    QVERIFY(log.contains(QStringLiteral("could not move it to quarantine")));
    // With the broken file still at the path, the manager goes without a layout pack and does not
    // create one over it. Callers must therefore expect null here, and adding a layout fails while
    // the file keeps its bytes.
    QVERIFY(!manager->layoutThemePack());
    QVERIFY(!manager->addLayoutSheet(kSheet, sourceSheet(kBook)));
    QCOMPARE(fileBytes(layoutThemePackPath()), QByteArray("broken"));
}

void TestThemePackManager::folderInPlaceOfThePack()
{
    // A folder stands at the pack's own path, and the inner folder keeps it from being empty, so a
    // plain rmdir would not clear it. The start has to remove the whole tree before a pack file
    // can be created there.
    QVERIFY(QDir().mkpath(layoutThemePackPath() + QStringLiteral("/inner")));
    std::unique_ptr<ThemePackManager> manager = startManager();
    QVERIFY(QFileInfo(layoutThemePackPath()).isFile());
    QVERIFY(manager->layoutThemePack());
    // A folder in the way is not treated as a broken pack: no file reaches the quarantine.
    QVERIFY(quarantined().isEmpty());
}

VELMORA_TEST_MAIN(TestThemePackManager)
#include "tst_themepackmanager.moc"
