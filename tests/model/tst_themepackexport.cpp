// The theme-pack export: the three files and their names, the descriptor, the preconditions in
// their order, replacing an earlier export, the export without copy, and failures that leave no
// half-written export behind.
#include "ProjectFileFixtures.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/DbFile.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ThemePack.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

using namespace velmora::test;

namespace {

const QString kPackId = QStringLiteral("99999999999999999999999999999999");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestThemePackExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportWritesThreeFiles();
    void preconditionsInOrder_data();
    void preconditionsInOrder();
    void secondExportReplacesTheFirst();
    void exportWithoutCopy();
    void failedSaveStopsTheExport();
    void failuresLeaveNoTemporaries();
    void unsavedPackIsRefused();
    void ownFileThroughALinkIsRefused();

private:
    // "Mixed Case.themepack" in its own folder: four entries (keys "PA4" twice, "" and "FBP4"),
    // two presets (one without colours), a thumbnail when asked for.
    std::unique_ptr<ThemePack> mixedCasePack(bool withThumbnail = true, const QString &infos = QString());
    QString path(const QString &name) const { return QDir(mDir->path()).filePath(name); }

    std::unique_ptr<QTemporaryDir> mDir;
    QString mPackPath;
};

void TestThemePackExport::initTestCase()
{
    ProductManager::instance()->loadProducts();
}

void TestThemePackExport::init()
{
    mDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/export-XXXXXX"));
    QVERIFY(mDir->isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("Packs"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("out"))));
    mPackPath = path(QStringLiteral("Packs/Mixed Case.themepack"));
}

void TestThemePackExport::cleanup()
{
    DbFile::setWritableCheckForTesting({});
    mDir.reset();
}

std::unique_ptr<ThemePack> TestThemePackExport::mixedCasePack(bool withThumbnail, const QString &infos)
{
    const QString presets = QStringLiteral(
        "<ThemePackPreset isMainPreset=\"1\"/>"
        "<ThemePackPreset identifier=\"warm\"><ThemePackChangeElement index=\"0\" value=\"ffff0000\" "
        "originalValue=\"ffffffff\"/><ThemePackChangeElement index=\"1\" type=\"1\" value=\"photo\" "
        "originalValue=\"photo\"/><ThemePackChangeElement index=\"2\" value=\"ff00ff00\" "
        "originalValue=\"ff000000\"/></ThemePackPreset>"
        "<ThemePackPreset identifier=\"empty\"/>");
    const QString list = infos.isNull() ? QStringLiteral("a|PA4,b|,c|FBP4,d|PA4") : infos;
    const QString projects =
        list.isEmpty() ? QString() : QStringLiteral("<projects projectInfos=\"%1\"/>").arg(list);
    if (!writeRawPack(
            mPackPath, kPackId,
            packXml(QStringLiteral("version=\"2.1\" minVersion=\"6.0\" versionIos=\"2.2\" "
                                   "minVersionIos=\"5.9\" category=\"sport\" titleEN=\"En\" "
                                   "titleDE=\"De\" titleFR=\"Fr\" titleIT=\"It\" description=\"d\""),
                    projects + presets)))
        return nullptr;
    std::unique_ptr<ThemePack> pack = openPack(mPackPath);
    if (pack && withThumbnail) {
        const QString picture = path(QStringLiteral("thumb.png"));
        writeFile(picture, pngBytes(QSize(60, 40), Qt::blue));
        pack->setThumbnail(QUrl::fromLocalFile(picture));
    }
    return pack;
}

void TestThemePackExport::exportWritesThreeFiles()
{
    std::unique_ptr<ThemePack> pack = mixedCasePack();
    QVERIFY(pack);
    QVERIFY(!pack->thumbnailImageId().isEmpty());
    const QString out = path(QStringLiteral("out"));
    QString error;
    QVERIFY2(pack->exportTo(out, error), qPrintable(error));
    QCOMPARE(folderEntries(out), (QStringList{"mixed case.jpg", "mixed case.themepack", "mixed case.xml"}));

    const QByteArray copy = fileBytes(out + QStringLiteral("/mixed case.themepack"));
    QCOMPARE(copy, fileBytes(mPackPath));
    QImage thumbnail(out + QStringLiteral("/mixed case.jpg"), "JPG");
    QCOMPARE(thumbnail.size(), QSize(60, 40));

    QDomDocument document;
    const QByteArray xml = fileBytes(out + QStringLiteral("/mixed case.xml"));
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    QVERIFY(!xml.contains("DOCTYPE"));
    QVERIFY(document.setContent(xml));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("themePack"));
    QCOMPARE(root.attribute("themePackVersion"), QStringLiteral("2.1"));
    QCOMPARE(root.attribute("minAppVersion"), QStringLiteral("6.0"));
    QCOMPARE(root.attribute("themePackVersionIos"), QStringLiteral("2.2"));
    QCOMPARE(root.attribute("minAppVersionIos"), QStringLiteral("5.9"));
    QCOMPARE(root.attribute("id"), kPackId);
    QCOMPARE(root.attribute("category"), QStringLiteral("sport"));
    QCOMPARE(root.attribute("md5"),
             QString::fromLatin1(QCryptographicHash::hash(copy, QCryptographicHash::Md5).toHex()));
    QCOMPARE(root.attribute("size"), QString::number(copy.size()));

    QStringList children;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QString text = e.tagName();
        if (e.tagName() == QLatin1String("image"))
            text += QLatin1Char(':') + e.attribute("filename");
        else if (e.tagName() == QLatin1String("themePackKey"))
            text += QLatin1Char(':') + e.text();
        else if (e.tagName() == QLatin1String("description"))
            text += QLatin1Char(':') + e.attribute("lang") + QLatin1Char('=') + e.attribute("title");
        else if (e.tagName() == QLatin1String("presets"))
            text += QLatin1Char(':') + e.attribute("count");
        children << text;
    }
    QCOMPARE(children, (QStringList{"image:mixed case.jpg", "themePackKey:", "themePackKey:FBP4",
                                    "themePackKey:PA4", "description:DE=De", "description:EN=En",
                                    "description:FR=Fr", "description:IT=It", "presets:2"}));
    const QDomElement presets = root.firstChildElement("presets");
    const QDomElement warm = presets.firstChildElement("preset");
    QCOMPARE(warm.attribute("id"), QStringLiteral("warm"));
    QCOMPARE(warm.elementsByTagName("color").size(), 2);
    QCOMPARE(warm.firstChildElement("color").attribute("color"), QStringLiteral("ffff0000"));
    QCOMPARE(warm.lastChildElement("color").attribute("color"), QStringLiteral("ff00ff00"));
    const QDomElement empty = warm.nextSiblingElement("preset");
    QCOMPARE(empty.attribute("id"), QStringLiteral("empty"));
    QVERIFY(!empty.hasChildNodes());
}

void TestThemePackExport::preconditionsInOrder_data()
{
    QTest::addColumn<QString>("folder"); // below the test folder; "-" for none
    QTest::addColumn<QString>("infos");
    QTest::addColumn<bool>("thumbnail");
    QTest::addColumn<QString>("error");

    QTest::newRow("no folder") << "-"
                               << "" << false << "No Export Path given.";
    QTest::newRow("no entries") << "out"
                                << "" << false << "No ThemePack Projects in Themepack.";
    QTest::newRow("only a damaged entry") << "out"
                                          << "|" << true << "No ThemePack Projects in Themepack.";
    QTest::newRow("no thumbnail") << "out"
                                  << "a|K" << false
                                  << "You have to set a thumbnail before you can perform the export.";
    QTest::newRow("the pack's own folder")
        << "Packs"
        << "a|K" << true << "You must export to a location different to the orignal themepack.";
    QTest::newRow("the pack's folder in another case")
        << "packs"
        << "a|K" << true
        << "You must export to a location different to the orignal "
           "themepack.";
}

void TestThemePackExport::preconditionsInOrder()
{
    QFETCH(QString, folder);
    QFETCH(QString, infos);
    QFETCH(bool, thumbnail);
    QFETCH(QString, error);
    std::unique_ptr<ThemePack> pack = mixedCasePack(thumbnail, infos);
    QVERIFY(pack);
    const QByteArray before = fileBytes(mPackPath);
    pack->setTitleEN(QStringLiteral("changed, never saved"));
    QString text;
    QVERIFY(!pack->exportTo(folder == QLatin1String("-") ? QString() : path(folder), text));
    QCOMPARE(text, error);
    // Refused before anything is saved or written.
    QCOMPARE(fileBytes(mPackPath), before);
    QVERIFY(folderEntries(path(QStringLiteral("out"))).isEmpty());
    QCOMPARE(folderEntries(path(QStringLiteral("Packs"))), QStringList{"Mixed Case.themepack"});
}

void TestThemePackExport::secondExportReplacesTheFirst()
{
    const QString out = path(QStringLiteral("out"));
    QVERIFY(writeFile(out + QStringLiteral("/mixed case.themepack"), "old copy"));
    QVERIFY(writeFile(out + QStringLiteral("/mixed case.xml"), "old descriptor"));
    QVERIFY(QFile::setPermissions(out + QStringLiteral("/mixed case.xml"), QFileDevice::ReadOwner));
    std::unique_ptr<ThemePack> pack = mixedCasePack();
    QString error;
    QVERIFY2(pack->exportTo(out, error), qPrintable(error));
    pack->setTitleDE(QStringLiteral("Zweite"));
    QVERIFY2(pack->exportTo(out, error), qPrintable(error));
    QCOMPARE(folderEntries(out), (QStringList{"mixed case.jpg", "mixed case.themepack", "mixed case.xml"}));
    QCOMPARE(fileBytes(out + QStringLiteral("/mixed case.themepack")), fileBytes(mPackPath));
    QVERIFY(fileBytes(out + QStringLiteral("/mixed case.xml")).contains("title=\"Zweite\""));
}

void TestThemePackExport::exportWithoutCopy()
{
    // Into the pack's own folder, as the republishing does: the pack is saved and described.
    std::unique_ptr<ThemePack> pack = mixedCasePack();
    pack->setTitleFR(QStringLiteral("Nouveau"));
    const QString folder = path(QStringLiteral("Packs"));
    QString error;
    QVERIFY2(pack->exportTo(folder, error, false), qPrintable(error));
    QCOMPARE(folderEntries(folder),
             (QStringList{"Mixed Case.themepack", "mixed case.jpg", "mixed case.xml"}));
    const QByteArray saved = fileBytes(mPackPath);
    QVERIFY(storedDocument(mPackPath, kPackId).contains("titleFR=\"Nouveau\""));
    QDomDocument document;
    QVERIFY(document.setContent(fileBytes(folder + QStringLiteral("/mixed case.xml"))));
    QCOMPARE(document.documentElement().attribute("md5"),
             QString::fromLatin1(QCryptographicHash::hash(saved, QCryptographicHash::Md5).toHex()));
    QCOMPARE(document.documentElement().attribute("size"), QString::number(saved.size()));
}

void TestThemePackExport::failedSaveStopsTheExport()
{
    std::unique_ptr<ThemePack> opened = mixedCasePack(false);
    opened.reset();
    // Write-protected: worked on in a private copy that is never saved.
    const QString packPath = mPackPath;
    DbFile::setWritableCheckForTesting([packPath](const QString &p) { return p != packPath; });
    std::unique_ptr<ThemePack> pack = openPack(mPackPath);
    QVERIFY(pack && pack->dbFile()->isReadOnly());
    const QString picture = path(QStringLiteral("thumb.png"));
    QVERIFY(writeFile(picture, pngBytes(QSize(20, 20), Qt::red)));
    pack->setThumbnail(QUrl::fromLocalFile(picture));
    QString error;
    QVERIFY(!pack->exportTo(path(QStringLiteral("out")), error));
    QVERIFY2(error.contains(QStringLiteral("could not be saved")) && error.contains(mPackPath),
             qPrintable(error));
    QVERIFY(folderEntries(path(QStringLiteral("out"))).isEmpty());
}

void TestThemePackExport::failuresLeaveNoTemporaries()
{
    std::unique_ptr<ThemePack> pack = mixedCasePack();
    QString error;
    // A folder below a regular file.
    const QString blocker = path(QStringLiteral("blocker"));
    QVERIFY(writeFile(blocker, "x"));
    QVERIFY(!pack->exportTo(blocker + QStringLiteral("/sub"), error));
    QVERIFY2(error.startsWith(QStringLiteral("Can not copy File")), qPrintable(error));
    QVERIFY(!pack->exportTo(blocker + QStringLiteral("/sub"), error, false));
    QVERIFY2(error.startsWith(QStringLiteral("Can not export thumbnail")), qPrintable(error));

    // A target that cannot be removed: refused before anything is written, the earlier export
    // stays whole.
    const QString out = path(QStringLiteral("out"));
    QVERIFY2(pack->exportTo(out, error), qPrintable(error));
    const QByteArray earlierCopy = fileBytes(out + QStringLiteral("/mixed case.themepack"));
    QVERIFY(QFile::remove(out + QStringLiteral("/mixed case.xml")));
    QVERIFY(QDir().mkpath(out + QStringLiteral("/mixed case.xml/inside")));
    pack->setTitleEN(QStringLiteral("third"));
    QVERIFY(!pack->exportTo(out, error));
    QCOMPARE(error, QStringLiteral("Existing export File \"%1\" couldn't be deleted")
                        .arg(out + QStringLiteral("/mixed case.xml")));
    QCOMPARE(folderEntries(out), (QStringList{"mixed case.jpg", "mixed case.themepack", "mixed case.xml"}));
    QCOMPARE(fileBytes(out + QStringLiteral("/mixed case.themepack")), earlierCopy);
}

// A pack never saved has no name of its own: its export would carry the temporary file's name,
// which no scan for packs takes. It is refused with nothing written.
void TestThemePackExport::unsavedPackIsRefused()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY2(pack, qPrintable(error));
    const std::unique_ptr<Project> design(
        Project::createEmpty(ProductManager::instance()->products().value(0), true, error));
    QVERIFY2(design, qPrintable(error));
    QVERIFY(pack->addProject(design.get()));
    const QString picture = path(QStringLiteral("thumb.png"));
    QVERIFY(writeFile(picture, pngBytes(QSize(20, 20), Qt::red)));
    pack->setThumbnail(QUrl::fromLocalFile(picture));
    QVERIFY(!pack->thumbnailImageId().isEmpty());
    for (const bool copyFile : {true, false}) {
        QVERIFY(!pack->exportTo(path(QStringLiteral("out")), error, copyFile));
        QCOMPARE(error, QStringLiteral("Please save your themepack first!"));
        QVERIFY(folderEntries(path(QStringLiteral("out"))).isEmpty());
    }
}

// The pack's own folder reached through a link is the pack's own folder: the export would put
// the copy in the place of the open pack's file.
void TestThemePackExport::ownFileThroughALinkIsRefused()
{
    // Named in lower case, as its export copy is.
    mPackPath = path(QStringLiteral("Packs/lower.themepack"));
    std::unique_ptr<ThemePack> pack = mixedCasePack();
    QVERIFY(pack);
    const QString alias = path(QStringLiteral("alias"));
    QVERIFY(QFile::link(path(QStringLiteral("Packs")), alias));
    const QByteArray before = fileBytes(mPackPath);
    // The file itself, not only its bytes: a copy in its place has the same bytes.
    const auto inode = [this] {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(mPackPath).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    };
    const quint64 inodeBefore = inode();
    QVERIFY(inodeBefore != 0);
    QString error;
    QVERIFY(!pack->exportTo(alias, error));
    QCOMPARE(error, QStringLiteral("You must export to a location different to the orignal themepack."));
    QCOMPARE(fileBytes(mPackPath), before);
    QCOMPARE(inode(), inodeBefore);
    QCOMPARE(folderEntries(path(QStringLiteral("Packs"))), QStringList{"lower.themepack"});
}

VELMORA_TEST_MAIN(TestThemePackExport)
#include "tst_themepackexport.moc"
