// The main window's developer tools, invoked by name: the outline style sheet, the preview images
// of a theme pack's presets (names from the pack kept inside the export folder), the image test's
// walk through the project's photos, the database test's saves on the GUI thread, and the
// maintenance runs over the developer's theme-pack folder and their refusals.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "PresetFixture.h"
#include "RegistryFixture.h"

#include "core/ApplicationFolders.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"
#include "util/Utilities.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

using namespace velmora::test;

namespace {

const QString kPlanner = QStringLiteral("Family_Planner_Calendar_A3_Portrait");

QList<Sheet *> doublePages(const Project *project)
{
    QList<Sheet *> pages;
    for (Sheet *sheet : project->sheets()) {
        if (sheet->type() == Sheet::DoublePage)
            pages << sheet;
    }
    return pages;
}

// A preset that recolours every original background colour of the sheets to `color`.
ThemePackPreset *recolouringPreset(const QString &identifier, const QList<Sheet *> &sheets,
                                   const QColor &color)
{
    QList<PresetElementRow> rows;
    QSet<QString> seen;
    for (const Sheet *sheet : sheets) {
        for (auto position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
            const QString original = colorToHexString(sheet->originalBackgroundColor(position));
            if (!seen.contains(original)) {
                seen.insert(original);
                rows.append({colorToHexString(color), original, int(rows.size()), 0});
            }
        }
    }
    return makePreset(identifier, rows).release();
}

// A theme-pack file in `folder` with a design of each product; its path.
QString packFile(const QString &folder, const QString &name, const QStringList &products)
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack)
        return QString();
    for (const QString &id : products) {
        std::unique_ptr<Project> design(
            Project::createEmpty(ProductManager::instance()->product(id), false, error));
        if (!design || !pack->addProject(design.get()))
            return QString();
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".themepack"));
    return pack->saveAs(path, error) ? path : QString();
}

} // namespace

class TestDeveloperTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outlineStyleSheet();
    void thumbnailsNeedThemePackDesign();
    void thumbnailsPerPreset();
    void imageTestCycles();
    void databaseTestSavesOnGuiThread();
    void missingProductRunTwice();
    void masterDesignCopiedIntoPacks();
    void developerPathsRefused_data();
    void developerPathsRefused();

private:
    std::unique_ptr<RegistryFixture> mFixture;
    DialogResponder *mResponder = nullptr;
};

void TestDeveloperTools::initTestCase()
{
    RegistryFixture::setUpProcess();
    MainWindow::setThumbnailEdgeForTesting(64);
}

void TestDeveloperTools::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mResponder = new DialogResponder;
}

void TestDeveloperTools::cleanup()
{
    QCOMPARE(mResponder->unexpectedCount(), 0);
    delete mResponder;
    mResponder = nullptr;
    MainWindow::setDatabaseTestTimingForTesting(-1, -1, -1);
    UserDefault::setDeveloperMasterThemePackFile(QString());
    UserDefault::setDeveloperThemePackFolder(QString());
    mFixture.reset();
}

void TestDeveloperTools::outlineStyleSheet()
{
    QVERIFY(QMetaObject::invokeMethod(mFixture->window.get(), "setDevStyleSheet"));
    QCOMPARE(mFixture->window->centralWidget()->styleSheet(),
             QStringLiteral("QWidget { border: 1px solid black; }"));
}

void TestDeveloperTools::thumbnailsNeedThemePackDesign()
{
    QVERIFY(RegistryFixture::manager()->addDocument(RegistryFixture::newProject(), false));
    QVERIFY(QMetaObject::invokeMethod(mFixture->window.get(), "saveThemePackThumbnails"));
    QVERIFY(mResponder->records().isEmpty());
    QVERIFY(!QFileInfo::exists(documentsDirectory() + QStringLiteral("/ThumbnailPreview")));
}

void TestDeveloperTools::thumbnailsPerPreset()
{
    DocumentManager *manager = RegistryFixture::manager();
    setThemePackDesignerModeForTesting(true);
    QString error;
    ThemePack *pack = ThemePack::createNew(error);
    QVERIFY2(pack, qPrintable(error));
    // Five double pages among the design's sheets.
    std::unique_ptr<Project> source(RegistryFixture::newProject());
    QVERIFY(source->sheets().size() >= 8);
    for (int i = 2; i < 7; ++i)
        source->sheets().at(i)->setType(Sheet::DoublePage);
    Project *design = pack->addProject(source.get());
    QVERIFY(design);
    const QList<Sheet *> pages = doublePages(design);
    QCOMPARE(pages.size(), 5);
    // Names from the pack that would lead out of the export folder.
    pack->setTitleEN(QStringLiteral("../outside"));
    pack->appendPreset(recolouringPreset(QStringLiteral("red"), pages, Qt::red));
    pack->appendPreset(recolouringPreset(QStringLiteral("../blue"), pages, Qt::blue));
    QVERIFY(manager->addDocument(pack, false));
    QCOMPARE(manager->activeProject(), design);

    const QString exportFolder = documentsDirectory() + QStringLiteral("/ThumbnailPreview/___outside/");
    mResponder->answer(DialogAnswer::path(exportFolder));
    QVERIFY(QMetaObject::invokeMethod(mFixture->window.get(), "saveThemePackThumbnails"));
    QCOMPARE(mResponder->records().size(), 1);
    QCOMPARE(mResponder->records().first().title, QStringLiteral("Choose Dir"));

    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("sheet_%1.png").arg(design->sheets().indexOf(pages.at(i)));
    expected.sort();
    for (const QString &preset : {QStringLiteral("red"), QStringLiteral("___blue")}) {
        QStringList written = QDir(exportFolder + preset).entryList(QDir::Files);
        written.sort();
        QCOMPARE(written, expected);
    }
    // Everything went below the export folder.
    QStringList all;
    QDirIterator walk(documentsDirectory(), QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        all << walk.next();
    QCOMPARE(all.size(), 6);
    for (const QString &file : all)
        QVERIFY2(file.startsWith(exportFolder), qPrintable(file));

    for (int i = 0; i < pages.size(); ++i) {
        Sheet *sheet = pages.at(i);
        if (i < 3) {
            QCOMPARE(sheet->usedThemePackPreset(), QStringLiteral("../blue"));
            QVERIFY(sheet->backgroundColor(DataTypes::RightPage) == QColor(Qt::blue) ||
                    sheet->backgroundColor(DataTypes::FullPage) == QColor(Qt::blue));
        } else {
            QVERIFY(sheet->usedThemePackPreset() != QStringLiteral("../blue"));
        }
    }
}

void TestDeveloperTools::imageTestCycles()
{
    DocumentManager *manager = RegistryFixture::manager();
    Project *project = RegistryFixture::newProject();
    QVERIFY(manager->addDocument(project, false));
    Sheet *sheet = project->sheets().last();
    project->suspendUndo();
    for (const QString &id : {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}) {
        auto *box = new ImageItem;
        box->initialize(QPointF(10, 10), QSizeF(20, 20));
        sheet->contentLayer()->addItem(box);
        box->setImageHash(id);
        box->setImageUniqueId(id);
    }
    project->resumeUndo();
    project->refreshUniqueImageIds();
    QCoreApplication::processEvents();

    MainWindow::setDatabaseTestTimingForTesting(0, 0, 0);
    mFixture->window->startDatabaseTest();
    const QStringList ids = mFixture->window->databaseTestImageIds();
    QCOMPARE(ids, (QStringList{"a", "b", "c"}));
    QStringList walked;
    for (int i = 0; i < 7; ++i) {
        QVERIFY(QMetaObject::invokeMethod(mFixture->window.get(), "startDatabaseImageTest", Q_ARG(int, i)));
        walked << mFixture->window->databaseTestImageId();
    }
    QCOMPARE(walked, (QStringList{"a", "b", "c", "a", "b", "c", "a"}));
}

void TestDeveloperTools::databaseTestSavesOnGuiThread()
{
    DocumentManager *manager = RegistryFixture::manager();
    const QString path = RegistryFixture::savedProjectFile(QStringLiteral("stress"));
    QVERIFY(manager->openDocument(path));
    Project *project = manager->activeProject();
    // Every change of the modified flag is noted with the thread it happened on.
    std::atomic<int> offThread{0};
    std::atomic<int> changes{0};
    Document::setDirtyFlagHook([&offThread, &changes](Document *) {
        ++changes;
        if (QThread::currentThread() != qApp->thread())
            ++offThread;
    });
    const QDateTime before = QFileInfo(path).lastModified();
    MainWindow::setDatabaseTestTimingForTesting(3, 5, 5);
    LogCapture log;
    mFixture->window->startDatabaseTest();
    QVERIFY(
        QTest::qWaitFor([&log] { return log.countContaining(QStringLiteral("Loop count")) == 3; }, 10000));
    QVERIFY(
        QTest::qWaitFor([&log] { return log.countContaining(QStringLiteral("load image")) == 3; }, 10000));
    QTest::qWait(100);
    Document::setDirtyFlagHook([](Document *document) {
        if (DocumentManager::hasInstance())
            DocumentManager::instance()->onDirtyFlagChanged(document);
    });
    QVERIFY(changes.load() >= 3);
    QCOMPARE(offThread.load(), 0);
    QVERIFY(!project->isModified());
    QVERIFY(QFileInfo(path).lastModified() >= before);
}

void TestDeveloperTools::missingProductRunTwice()
{
    QTemporaryDir folder;
    UserDefault::setDeveloperThemePackFolder(folder.path());
    QVERIFY(!packFile(folder.path(), QStringLiteral("with1"), {kPlanner, kRegistryBook}).isEmpty());
    QVERIFY(!packFile(folder.path(), QStringLiteral("with2"), {kPlanner}).isEmpty());
    const QString without = packFile(folder.path(), QStringLiteral("without"), {kRegistryBook});
    QVERIFY(!without.isEmpty());
    // A file of the folder that is no theme pack is passed over and left alone.
    QFile broken(folder.filePath(QStringLiteral("broken.themepack")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a theme pack");
    broken.close();
    for (int run = 0; run < 2; ++run) {
        LogCapture log;
        mFixture->window->addMissingProductToThemePack();
        QCOMPARE(log.countContaining(QStringLiteral("Thempack has product already")), 2);
        QVERIFY(log.contains(QStringLiteral("Thempack has product already \"with1.themepack\"")));
        QVERIFY(log.contains(QStringLiteral("Thempack has product already \"with2.themepack\"")));
        QCOMPARE(log.countContaining(QStringLiteral("Found no products in src themepack")), 1);
        QCOMPARE(log.countContaining(QStringLiteral("processing ")), 4);
    }
    QVERIFY(broken.open(QIODevice::ReadOnly));
    QCOMPARE(broken.readAll(), QByteArray("not a theme pack"));
    broken.close();
    QString error;
    std::unique_ptr<Document> reopened(Document::createFromFile(without, error));
    auto *pack = dynamic_cast<ThemePack *>(reopened.get());
    QVERIFY(pack);
    QCOMPARE(pack->projectEntries().size(), 1);
}

void TestDeveloperTools::masterDesignCopiedIntoPacks()
{
    QTemporaryDir masterFolder;
    QTemporaryDir folder;
    const QString master = packFile(masterFolder.path(), QStringLiteral("master"), {kPlanner, kRegistryBook});
    QVERIFY(!master.isEmpty());
    UserDefault::setDeveloperMasterThemePackFile(master);
    UserDefault::setDeveloperThemePackFolder(folder.path());
    const QString first = packFile(folder.path(), QStringLiteral("first"), {kRegistryBook});
    const QString second = packFile(folder.path(), QStringLiteral("second"), {kRegistryBook});
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    LogCapture log;
    mFixture->window->addMasterProjectToThemePacks();
    QCOMPARE(log.countContaining(QStringLiteral("processing ")), 2);
    Product *planner = ProductManager::instance()->product(kPlanner);
    for (const QString &path : {first, second}) {
        QString error;
        std::unique_ptr<Document> reopened(Document::createFromFile(path, error));
        auto *pack = dynamic_cast<ThemePack *>(reopened.get());
        QVERIFY2(pack, qPrintable(error));
        QCOMPARE(pack->projectEntries().size(), 2);
        QVERIFY(pack->hasProjectForProduct(planner));
    }
    // The master itself is left as it was.
    QString error;
    std::unique_ptr<Document> reopened(Document::createFromFile(master, error));
    QCOMPARE(dynamic_cast<ThemePack *>(reopened.get())->projectEntries().size(), 2);
}

void TestDeveloperTools::developerPathsRefused_data()
{
    QTest::addColumn<QString>("master");
    QTest::newRow("not set") << QString();
    QTest::newRow("not a theme pack") << QStringLiteral("project");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TestDeveloperTools::developerPathsRefused()
{
    QFETCH(QString, master);
    QTemporaryDir folder;
    const QString target = packFile(folder.path(), QStringLiteral("target"), {kRegistryBook});
    QVERIFY(!target.isEmpty());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    UserDefault::setDeveloperThemePackFolder(folder.path());
    if (master == QLatin1String("project"))
        UserDefault::setDeveloperMasterThemePackFile(
            RegistryFixture::savedProjectFile(QStringLiteral("plain")));
    else if (master == QLatin1String("missing"))
        UserDefault::setDeveloperMasterThemePackFile(folder.filePath(QStringLiteral("none.themepack")));
    for (const char *operation :
         {"addMasterProjectToThemePacks", "copyStandardSheetsInMasterThemePack", "vacuumMasterThemePack"}) {
        LogCapture log;
        if (qstrcmp(operation, "addMasterProjectToThemePacks") == 0)
            mFixture->window->addMasterProjectToThemePacks();
        else if (qstrcmp(operation, "copyStandardSheetsInMasterThemePack") == 0)
            mFixture->window->copyStandardSheetsInMasterThemePack();
        else
            mFixture->window->vacuumMasterThemePack();
        QVERIFY2(log.contains(QStringLiteral("Cannot load masterthemepack")), operation);
        QVERIFY(!log.contains(QStringLiteral("processing ")));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

VELMORA_TEST_MAIN(TestDeveloperTools)
#include "tst_developertools.moc"
