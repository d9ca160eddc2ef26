// The theme-pack developer tools over folders of packs: republishing (versions, save, export, a
// project file left alone, the first failed export ends the run) and the asset export (images by
// kind, titles, a stop, a project file, a second run, a folder that is not an earlier export).
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/DbFile.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "util/ImageManager.h"
#include "util/ThemePackExportTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

// Handed to newDesign() both for the design inside a pack and for the plain project file, so the
// two differ in the kind of file they are saved as and not in the book they start from.
const QString kBook = QStringLiteral("Premium_A4_Portrait");

// Yields an empty array when the file can't be opened, the same as for an empty file. A comparison
// of two results therefore means something only where the file is known to exist, which is why the
// tests verify the writing step first.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files below a folder, relative, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden files are included so that a stray dot file shows up in comparisons. Folders are not
    // listed, so an empty folder has to be checked separately.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting lets two listings be compared directly.
    files.sort();
    return files;
}

// Filled by position in the tests: {"Alpha", 2, 1} means two stickers, one background and, by
// default, a thumbnail. Reordering the fields would silently change those calls.
struct PackSpec
{
    QString title;
    int stickers = 0;
    int backgrounds = 0;
    bool thumbnail = true;
};

// A pack with one design, its titles, images of both kinds and a thumbnail; the stored ids of its
// images in `ids`.
bool writePack(const QString &path, const PackSpec &spec, const QString &photoFolder,
               QStringList *ids = nullptr)
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    if (!pack)
        return false;
    pack->setTitleEN(spec.title + QStringLiteral(" EN"));
    pack->setTitleDE(spec.title + QStringLiteral(" DE"));
    pack->setTitleFR(spec.title + QStringLiteral(" FR"));
    const std::unique_ptr<Project> design = newDesign(kBook);
    if (!design || !pack->addProject(design.get()))
        return false;
    // Runs on across stickers and backgrounds, so each image in a pack gets its own width and
    // therefore its own bytes. For "Alpha" (5 letters) with 2 stickers and 1 background, the
    // widths are 8, 9, 10 and the hues 35, 75, 115.
    int n = 0;
    const auto store = [&](int type) {
        const QString id = pack->imageManager()->registerImageData(
            pngBytes(QSize(8 + n, 8), QColor::fromHsv((n * 40 + spec.title.size() * 7) % 360, 200, 200)),
            type, QString());
        ++n;
        // Ids are appended in storing order, stickers before backgrounds, so index 0 is the first
        // sticker if there is one. A failed store appends its empty id too, but writePack() then
        // returns false.
        if (ids)
            *ids << id;
        return !id.isEmpty();
    };
    for (int i = 0; i < spec.stickers; ++i)
        if (!store(DbFile::ThemeStickerImage))
            return false;
    for (int i = 0; i < spec.backgrounds; ++i)
        if (!store(DbFile::ThemeBackgroundImage))
            return false;
    // setThumbnail() takes a URL, so the picture must first exist as a file. It goes into the
    // photo folder under a "thumb-" name and can't be mistaken for the .jpg that republishing puts
    // beside the pack.
    if (spec.thumbnail) {
        const QString thumbnail =
            photoFolder + QStringLiteral("/thumb-") + spec.title + QStringLiteral(".jpg");
        QFile file(thumbnail);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(jpegBytes(QSize(40, 30), Qt::darkGreen));
        // Closing flushes the buffered bytes, so the picture is complete on disk before its path
        // is handed over.
        file.close();
        pack->setThumbnail(QUrl::fromLocalFile(thumbnail));
        // Success is read from the stored id: it stays empty if the pack took no thumbnail.
        if (pack->thumbnailImageId().isEmpty())
            return false;
    }
    return pack->saveAs(path, error);
}

// Saves an ordinary project under whatever name is given. The tests pass a name ending in
// .themepack, so the tools can't tell it from a pack by its extension.
bool writeProjectFile(const QString &path)
{
    const std::unique_ptr<Project> project = newDesign(kBook);
    QString error;
    return project && project->saveAs(path, error);
}

} // namespace

// Qt Test runs initTestCase() once and init() before each test function and each data row, so
// every run starts with an empty temporary folder. The folders set on ThemePackExportTools are
// static and outlive a test, so each test sets those it uses before its first call.
class TestThemePackTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void republish();
    void republishStopsAtAFailedExport();
    void assetExport();
    void assetExportStops();
    void assetTargetThatIsNoEarlierExport_data();
    void assetTargetThatIsNoEarlierExport();
    void missingFolders();

private:
    std::unique_ptr<QTemporaryDir> mDir;
    // Creates the folder as well as naming it. Tests that need a path which does not exist yet
    // call mDir->filePath() directly.
    QString folder(const QString &name) const
    {
        const QString path = mDir->filePath(name);
        QDir().mkpath(path);
        return path;
    }
};

void TestThemePackTools::initTestCase()
{
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
}

void TestThemePackTools::init()
{
    // The new folder is made before the old one is released, and releasing it deletes the previous
    // test's files.
    mDir = std::make_unique<QTemporaryDir>();
}

void TestThemePackTools::republish()
{
    const QString packs = folder(QStringLiteral("packs"));
    const QString photos = folder(QStringLiteral("photos"));
    QVERIFY(writePack(packs + QStringLiteral("/Alpha.themepack"), {QStringLiteral("Alpha"), 1, 1}, photos));
    QVERIFY(writePack(packs + QStringLiteral("/Beta.themepack"), {QStringLiteral("Beta"), 1, 0}, photos));
    QVERIFY(writeProjectFile(packs + QStringLiteral("/x.themepack")));
    // Taken before the run, as the reference for the byte-for-byte check at the end.
    const QByteArray projectBytes = fileBytes(packs + QStringLiteral("/x.themepack"));

    LogCapture logs;
    ThemePackExportTools::setRepublishFolder(packs);
    QVERIFY(ThemePackExportTools::republishThemePacks());
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
        // The pack is opened again from disk, so the versions checked below are the saved ones.
        std::unique_ptr<ThemePack> pack =
            openPack(packs + QLatin1Char('/') + name + QStringLiteral(".themepack"));
        QVERIFY(pack);
        QCOMPARE(pack->version().toString(), QStringLiteral("2.1"));
        QCOMPARE(pack->minVersion().toString(), QStringLiteral("2.1"));
        QCOMPARE(pack->versionIos().toString(), QStringLiteral("2.1"));
        QCOMPARE(pack->minVersionIos().toString(), QStringLiteral("2.1"));
        // The exported files sit beside the pack under its lower-case name: Alpha.themepack gives
        // alpha.jpg and alpha.xml. The log line keeps the original spelling.
        QVERIFY(QFile::exists(packs + QLatin1Char('/') + name.toLower() + QStringLiteral(".jpg")));
        const QByteArray descriptor =
            fileBytes(packs + QLatin1Char('/') + name.toLower() + QStringLiteral(".xml"));
        QVERIFY(descriptor.contains("themePackVersion=\"2.1\""));
        QVERIFY(logs.contains(QStringLiteral("processing ") + name + QStringLiteral(".themepack")));
    }
    // The run returned true although this file is no pack: a project file is passed over without
    // being saved or exported, and does not count as a failure.
    QCOMPARE(fileBytes(packs + QStringLiteral("/x.themepack")), projectBytes);
    QVERIFY(!QFile::exists(packs + QStringLiteral("/x.jpg")));
}

void TestThemePackTools::republishStopsAtAFailedExport()
{
    const QString packs = folder(QStringLiteral("packs"));
    const QString photos = folder(QStringLiteral("photos"));
    PackSpec noThumbnail{QStringLiteral("Alpha"), 1, 0};
    noThumbnail.thumbnail = false;
    QVERIFY(writePack(packs + QStringLiteral("/Alpha.themepack"), noThumbnail, photos));
    QVERIFY(writePack(packs + QStringLiteral("/Beta.themepack"), {QStringLiteral("Beta"), 1, 0}, photos));
    const QByteArray betaBefore = fileBytes(packs + QStringLiteral("/Beta.themepack"));
    // The listing order decides which comes first: the pack without thumbnail must be met first.
    const QStringList listed =
        QDir(packs).entryList({QStringLiteral("*.themepack")}, QDir::Files, QDir::Unsorted);
    // An unsorted listing depends on the file system. If Beta came first it would be republished
    // before the failure, and the checks below would prove nothing, so the test is skipped instead
    // of failed.
    if (listed.first() != QStringLiteral("Alpha.themepack"))
        QSKIP("the folder lists the other pack first");

    LogCapture logs;
    ThemePackExportTools::setRepublishFolder(packs);
    QVERIFY(!ThemePackExportTools::republishThemePacks());
    QVERIFY(logs.contains(QStringLiteral("You have to set a thumbnail before you can perform the export.")));
    // Unchanged bytes show that the run ended at Alpha: republishing would have saved Beta with
    // new versions.
    QCOMPARE(fileBytes(packs + QStringLiteral("/Beta.themepack")), betaBefore);
    QVERIFY(!QFile::exists(packs + QStringLiteral("/beta.xml")));
}

void TestThemePackTools::assetExport()
{
    const QString packs = folder(QStringLiteral("packs"));
    const QString photos = folder(QStringLiteral("photos"));
    // Receives both sticker ids, then the background id. The first belongs to the 8x8 image with
    // hue (0 + 5 * 7) % 360 = 35, which is rebuilt below for comparison.
    QStringList alphaIds;
    QVERIFY(writePack(packs + QStringLiteral("/Alpha.themepack"), {QStringLiteral("Alpha"), 2, 1}, photos,
                      &alphaIds));
    QVERIFY(writePack(packs + QStringLiteral("/Beta.themepack"), {QStringLiteral("Beta"), 0, 1}, photos));
    QVERIFY(writeProjectFile(packs + QStringLiteral("/x.themepack")));
    // Only a path: the export has to create the target itself.
    const QString target = mDir->filePath(QStringLiteral("assets"));

    LogCapture logs;
    ThemePackExportTools::setAssetSourceFolder(packs);
    ThemePackExportTools::setAssetTargetFolder(target);
    QVERIFY(ThemePackExportTools::exportThemePackAssets());
    // The project file is reported and skipped, and the run still succeeds.
    QVERIFY(logs.contains(QStringLiteral("not a themepack")));
    const QStringList files = filesBelow(target);
    QCOMPARE(files.filter(QStringLiteral("stickers/alpha/")).size(), 2);
    QCOMPARE(files.filter(QStringLiteral("backgrounds/alpha/")).size(), 1);
    QCOMPARE(files.filter(QStringLiteral("backgrounds/beta/")).size(), 1);
    QCOMPARE(files.filter(QStringLiteral("stickers/beta")).size(), 0);
    // The stickers as they are stored.
    QCOMPARE(fileBytes(target + QStringLiteral("/stickers/alpha/") + alphaIds.at(0) + QStringLiteral(".png")),
             pngBytes(QSize(8, 8), QColor::fromHsv((0 + 5 * 7) % 360, 200, 200)));
    const QByteArray json = fileBytes(target + QStringLiteral("/titles.json"));
    // A line break followed by four spaces shows that the JSON is written indented.
    QVERIFY(json.contains("\n    "));
    const QJsonObject titles = QJsonDocument::fromJson(json).object();
    // QJsonObject returns its keys sorted, so the order in which the packs were listed doesn't
    // matter.
    QCOMPARE(titles.keys(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    const QJsonObject alpha = titles.value(QStringLiteral("alpha")).toObject();
    QCOMPARE(alpha.value(QStringLiteral("en")).toString(), QStringLiteral("Alpha EN"));
    QCOMPARE(alpha.value(QStringLiteral("de")).toString(), QStringLiteral("Alpha DE"));
    QCOMPARE(alpha.value(QStringLiteral("fr")).toString(), QStringLiteral("Alpha FR"));
    QCOMPARE(alpha.size(), 3);

    // A second run from a folder holding only Beta leaves only its own files.
    QVERIFY(QFile::remove(packs + QStringLiteral("/Alpha.themepack")));
    // Source and target are still set from the first run. The target now holds stickers,
    // backgrounds and titles.json, which is accepted as an earlier export and replaced.
    QVERIFY(ThemePackExportTools::exportThemePackAssets());
    const QStringList second = filesBelow(target);
    QCOMPARE(second.filter(QStringLiteral("alpha")).size(), 0);
    QCOMPARE(second.filter(QStringLiteral("backgrounds/beta/")).size(), 1);
    QCOMPARE(QJsonDocument::fromJson(fileBytes(target + QStringLiteral("/titles.json"))).object().keys(),
             QStringList{QStringLiteral("beta")});
}

void TestThemePackTools::assetExportStops()
{
    const QString packs = folder(QStringLiteral("packs"));
    const QString photos = folder(QStringLiteral("photos"));
    QVERIFY(writePack(packs + QStringLiteral("/Alpha.themepack"), {QStringLiteral("Alpha"), 1, 0}, photos));
    // No stickers or backgrounds, but a thumbnail by default, so this also shows that a thumbnail
    // does not count as an image to export.
    QVERIFY(writePack(packs + QStringLiteral("/Empty.themepack"), {QStringLiteral("Empty"), 0, 0}, photos));
    QVERIFY(writePack(packs + QStringLiteral("/Gamma.themepack"), {QStringLiteral("Gamma"), 1, 0}, photos));
    // Unsorted, so that the expectation follows the order the export meets the packs in. The test
    // holds for any order: with Gamma, Empty, Alpha it expects just "gamma", and with Empty first
    // it expects no keys.
    const QStringList listed =
        QDir(packs).entryList({QStringLiteral("*.themepack")}, QDir::Files, QDir::Unsorted);
    const QString target = mDir->filePath(QStringLiteral("assets"));

    LogCapture logs;
    ThemePackExportTools::setAssetSourceFolder(packs);
    ThemePackExportTools::setAssetTargetFolder(target);
    QVERIFY(!ThemePackExportTools::exportThemePackAssets());
    QVERIFY(logs.contains(QStringLiteral("No images to export.")));
    // "titles.json" holds exactly the packs listed before the empty one.
    QStringList before;
    for (const QString &name : listed) {
        if (name == QStringLiteral("Empty.themepack"))
            break;
        before << QFileInfo(name).baseName().toLower();
    }
    // Brings the names into the sorted order that keys() returns.
    before.sort();
    QCOMPARE(QJsonDocument::fromJson(fileBytes(target + QStringLiteral("/titles.json"))).object().keys(),
             before);
}

// Each row adds one entry that an earlier export would not have left: a foreign file, a foreign
// folder, or the right name with the wrong type.
void TestThemePackTools::assetTargetThatIsNoEarlierExport_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("a document") << "letter.txt" << false;
    QTest::newRow("a folder of its own") << "holidays" << true;
    QTest::newRow("titles.json as a folder") << "titles.json" << true;
}

void TestThemePackTools::assetTargetThatIsNoEarlierExport()
{
    QFETCH(QString, entry);
    QFETCH(bool, isFolder);

    const QString packs = folder(QStringLiteral("packs"));
    const QString photos = folder(QStringLiteral("photos"));
    QVERIFY(writePack(packs + QStringLiteral("/Alpha.themepack"), {QStringLiteral("Alpha"), 1, 0}, photos));
    const QString target = folder(QStringLiteral("mistyped"));
    // Something that looks like an earlier export lies beside the foreign entry. If the export
    // began clearing before it had checked the whole folder, a.png would be gone and the listing
    // below would differ.
    QDir().mkpath(target + QStringLiteral("/stickers/old"));
    QFile(target + QStringLiteral("/stickers/old/a.png")).open(QIODevice::WriteOnly);
    if (isFolder) {
        QVERIFY(QDir().mkpath(target + QLatin1Char('/') + entry));
    } else {
        QFile file(target + QLatin1Char('/') + entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QStringList before = filesBelow(target);

    LogCapture logs;
    ThemePackExportTools::setAssetSourceFolder(packs);
    ThemePackExportTools::setAssetTargetFolder(target);
    QVERIFY(!ThemePackExportTools::exportThemePackAssets());
    QVERIFY(logs.contains(QStringLiteral("nothing is deleted")));
    QCOMPARE(filesBelow(target), before);
    // Needed for the folder rows: filesBelow() lists files only, so the loss of an empty folder
    // would not show in the comparison above.
    QVERIFY(QFileInfo(target + QLatin1Char('/') + entry).exists());
}

void TestThemePackTools::missingFolders()
{
    LogCapture logs;
    const QString target = folder(QStringLiteral("assets"));
    // The target looks like an earlier export that may be replaced, so it survives only if the
    // missing source is noticed before anything is cleared.
    QFile(target + QStringLiteral("/titles.json")).open(QIODevice::WriteOnly);
    ThemePackExportTools::setAssetSourceFolder(mDir->filePath(QStringLiteral("nowhere")));
    ThemePackExportTools::setAssetTargetFolder(target);
    QVERIFY(!ThemePackExportTools::exportThemePackAssets());
    // Nothing was touched.
    QVERIFY(QFile::exists(target + QStringLiteral("/titles.json")));
    ThemePackExportTools::setRepublishFolder(mDir->filePath(QStringLiteral("nowhere")));
    QVERIFY(!ThemePackExportTools::republishThemePacks());
    QVERIFY(logs.contains(QStringLiteral("no such folder")));
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
VELMORA_TEST_MAIN(TestThemePackTools)
#include "tst_themepacktools.moc"
