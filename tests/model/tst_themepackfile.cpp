// The theme-pack file: the pack's XML written and read back, the defaults of missing attributes,
// the design entries of "projectInfos", the upgrades of older schemes (design ids, old versions,
// layout names), presets in the file, kinds from the file name and damaged input.
#include "LogCapture.h"
#include "TestMain.h"
#include "ThemePackFixture.h"
#include "WrittenXml.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

const QString kPoster = QStringLiteral("Poster_A3");
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kPackId = QStringLiteral("99999999999999999999999999999999");
const QString kIdA = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString kIdB = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entryTexts(const ThemePack *pack)
{
    QStringList texts;
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        texts << entry.toString();
    return texts;
}

} // namespace

class TestThemePackFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void attributesRoundTrip();
    void attributeDefaults_data();
    void attributeDefaults();
    void projectInfos_data();
    void projectInfos();
    void manyEntriesLoadNothing();
    void olderSchemeIsUpgradedOnOpening();
    void oldVersions_data();
    void oldVersions();
    void layoutNamesUpgrade_data();
    void layoutNamesUpgrade();
    void presetsInTheFile();
    void kindFromTheFileNameOnly_data();
    void kindFromTheFileNameOnly();
    void damagedContainer();

private:
    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/packfiles-XXXXXX")};
};

void TestThemePackFile::initTestCase()
{
    QVERIFY(mDir.isValid());
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kPoster));
}

void TestThemePackFile::cleanup()
{
    QFile::remove(layoutThemePackPath());
}

void TestThemePackFile::attributesRoundTrip()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack);
    pack->setTitleEN(QStringLiteral("Sea"));
    pack->setTitleDE(QStringLiteral("Meer"));
    pack->setTitleFR(QStringLiteral("Mer"));
    pack->setTitleIT(QStringLiteral("Mare"));
    pack->setDescription(QStringLiteral("blue & green"));
    pack->setCategory(QStringLiteral("seasons"));
    pack->setMinVersion(QStringLiteral("5.1"));
    pack->setVersion(QStringLiteral("2.0.1"));
    pack->setMinVersionIos(QStringLiteral("3.0"));
    pack->setVersionIos(QStringLiteral("2.0.2"));
    pack->setDeveloperNotes(QStringLiteral("notes"));
    std::unique_ptr<Project> design = newDesign(kPoster);
    Project *copy = pack->addProject(design.get());
    QVERIFY(copy);

    const QByteArray text = writtenText(pack.get());
    QCOMPARE(attributeOrder(text, QStringLiteral("ThemePack")),
             (QStringList{"developerNotes", "titleEN", "titleDE", "titleFR", "titleIT", "description",
                          "category", "minVersion", "version", "minVersionIos", "versionIos"}));
    QDomDocument document;
    QVERIFY(document.setContent(text));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("projects"));
    QCOMPARE(root.firstChildElement().attribute("projectInfos"),
             copy->documentId() + QLatin1Char('|') + catalogueProduct(kPoster)->themePackKey());
    QVERIFY(!root.firstChildElement().hasAttribute("documentIds"));
    QCOMPARE(root.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("ThemePackPreset"));
    QCOMPARE(root.firstChildElement().nextSiblingElement().attribute("isMainPreset"), QStringLiteral("1"));

    const QString file = path(QStringLiteral("sea.themepack"));
    QVERIFY(pack->saveAs(file, error));
    const QString id = pack->documentId();
    pack.reset();
    pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->documentId(), id);
    QCOMPARE(pack->titleEN(), QStringLiteral("Sea"));
    QCOMPARE(pack->titleDE(), QStringLiteral("Meer"));
    QCOMPARE(pack->titleFR(), QStringLiteral("Mer"));
    QCOMPARE(pack->titleIT(), QStringLiteral("Mare"));
    QCOMPARE(pack->description(), QStringLiteral("blue & green"));
    QCOMPARE(pack->category(), QStringLiteral("seasons"));
    QCOMPARE(pack->minVersion().toString(), QStringLiteral("5.1"));
    QCOMPARE(pack->version().toString(), QStringLiteral("2.0.1"));
    QCOMPARE(pack->minVersionIos().toString(), QStringLiteral("3.0"));
    QCOMPARE(pack->versionIos().toString(), QStringLiteral("2.0.2"));
    QCOMPARE(pack->developerNotes(), QStringLiteral("notes"));
    QCOMPARE(pack->kindFlags(), 0);
    QCOMPARE(pack->projects().size(), 1);
}

void TestThemePackFile::attributeDefaults_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("minVersionIos");
    QTest::addColumn<QString>("versionIos");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("nothing") << ""
                             << "holiday"
                             << ""
                             << "" << QStringList{"", "", "", ""};
    QTest::newRow("empty category") << "category=\"\" version=\"1.0\""
                                    << "holiday"
                                    << ""
                                    << "1.0" << QStringList{"", "", "", ""};
    QTest::newRow("mobile versions fall back") << "minVersion=\"5.0\" version=\"1.2\" category=\"sport\""
                                               << "sport"
                                               << "5.0"
                                               << "1.2" << QStringList{"", "", "", ""};
    QTest::newRow("mobile versions of their own")
        << "minVersion=\"5.0\" version=\"1.2\" minVersionIos=\"4\" versionIos=\"3\""
        << "holiday"
        << "4"
        << "3" << QStringList{"", "", "", ""};
    QTest::newRow("one title for all")
        << "title=\"Summer\" titleEN=\"x\" titleDE=\"Sommer\""
        << "holiday"
        << ""
        << "" << QStringList{"Summer (EN)", "Summer (DE)", "Summer (FR)", "Summer (IT)"};
    QTest::newRow("empty one title") << "title=\"\" titleDE=\"Sommer\""
                                     << "holiday"
                                     << ""
                                     << "" << QStringList{"", "Sommer", "", ""};
}

void TestThemePackFile::attributeDefaults()
{
    QFETCH(QString, attributes);
    QFETCH(QString, category);
    QFETCH(QString, minVersionIos);
    QFETCH(QString, versionIos);
    QFETCH(QStringList, titles);
    // A master pack is read fully whatever its version.
    QVERIFY(QDir().mkpath(path(QStringLiteral("defaults"))));
    const QString file = path(QStringLiteral("defaults/") + masterThemePackFileName());
    QVERIFY(writeRawPack(file, kPackId, packXml(attributes)));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->category(), category);
    QCOMPARE(pack->minVersionIos().toString(), minVersionIos);
    QCOMPARE(pack->versionIos().toString(), versionIos);
    QCOMPARE((QStringList{pack->titleEN(), pack->titleDE(), pack->titleFR(), pack->titleIT()}), titles);
}

void TestThemePackFile::projectInfos_data()
{
    QTest::addColumn<QString>("infos");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("written");

    QTest::newRow("two entries") << "a|K1,b|K2" << QStringList{"a|K1", "b|K2"} << "a|K1,b|K2";
    QTest::newRow("empty key") << "a|" << QStringList{"a|"} << "a|";
    // Pieces that name no design are left out: an empty list is no entry.
    QTest::newRow("empty list") << "" << QStringList{} << "";
    QTest::newRow("damaged pieces") << ",,|,a|b|c,nobar,d|K" << QStringList{"d|K"} << "d|K";
}

void TestThemePackFile::projectInfos()
{
    QFETCH(QString, infos);
    QFETCH(QStringList, entries);
    QFETCH(QString, written);
    const QString file = path(QStringLiteral("infos.themepack"));
    QVERIFY(writeRawPack(
        file, kPackId,
        packXml(QStringLiteral("version=\"6.0.3\""),
                QStringLiteral("<unknown/><projects projectInfos=\"%1\"/><other a=\"1\"/>").arg(infos))));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(entryTexts(pack.get()), entries);
    QDomDocument document;
    QVERIFY(document.setContent(writtenText(pack.get())));
    QCOMPARE(document.documentElement().firstChildElement("projects").attribute("projectInfos"), written);
}

void TestThemePackFile::manyEntriesLoadNothing()
{
    QStringList infos;
    for (int i = 0; i < 10000; ++i)
        infos << QStringLiteral("%1|K%2").arg(i, 32, 10, QLatin1Char('0')).arg(i % 7);
    const QString file = path(QStringLiteral("many.themepack"));
    QVERIFY(writeRawPack(
        file, kPackId,
        packXml(QStringLiteral("version=\"6.0.3\""),
                QStringLiteral("<projects projectInfos=\"%1\"/>").arg(infos.join(QLatin1Char(','))))));
    LogCapture log;
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->projectEntries().size(), 10000);
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        QVERIFY(!entry.project);
    QVERIFY(!log.contains(QStringLiteral("Error lazy loading")));
}

void TestThemePackFile::olderSchemeIsUpgradedOnOpening()
{
    const QString file = path(QStringLiteral("old.themepack"));
    const QByteArray poster = designXml(kPoster);
    QVERIFY(writeRawPack(file, kPackId,
                         packXml(QStringLiteral("version=\"0.5\" minVersion=\"0.1\""),
                                 QStringLiteral("<projects documentIds=\"%1,missing,%2\"/>").arg(kIdA, kIdB)),
                         {{kIdA, poster}, {kIdB, poster}}));
    LogCapture log;
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QVERIFY(
        log.contains(QStringLiteral("old thempack loading scheme detected! performing upgrade! ") + file));
    QVERIFY(log.contains(QStringLiteral("Error creating ThemPack->Project")));
    const QString key = catalogueProduct(kPoster)->themePackKey();
    QCOMPARE(entryTexts(pack.get()),
             (QStringList{kIdA + QLatin1Char('|') + key, kIdB + QLatin1Char('|') + key}));
    // Designs read by the old scheme are loaded from the start.
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        QVERIFY(entry.project);
    QCOMPARE(pack->version().toString(), QStringLiteral("6.0.3"));
    QCOMPARE(pack->minVersionIos().toString(), QStringLiteral("6.0.3"));
    pack.reset();

    // Stored in the current scheme at once.
    QDomDocument document;
    QVERIFY(document.setContent(storedDocument(file, kPackId)));
    const QDomElement projects = document.documentElement().firstChildElement("projects");
    QVERIFY(!projects.hasAttribute("documentIds"));
    QCOMPARE(projects.attribute("projectInfos"), QStringLiteral("%1|%3,%2|%3").arg(kIdA, kIdB, key));
    QCOMPARE(document.documentElement().attribute("version"), QStringLiteral("6.0.3"));
}

void TestThemePackFile::oldVersions_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("readFully");

    QTest::newRow("ordinary 0.0.73") << "old.themepack"
                                     << "0.0.73" << false;
    QTest::newRow("ordinary abc") << "abc.themepack"
                                  << "abc" << false;
    QTest::newRow("ordinary 0.0.74") << "new.themepack"
                                     << "0.0.74" << true;
    QTest::newRow("master 0.0.73") << "MasterThemePack.themepack"
                                   << "0.0.73" << true;
}

void TestThemePackFile::oldVersions()
{
    QFETCH(QString, fileName);
    QFETCH(QString, version);
    QFETCH(bool, readFully);
    QVERIFY(QDir().mkpath(path(version)));
    const QString file = path(version + QLatin1Char('/') + fileName);
    QVERIFY(writeRawPack(
        file, kPackId,
        packXml(
            QStringLiteral("version=\"%1\" titleEN=\"Old\" category=\"sport\"").arg(version),
            QStringLiteral("<projects projectInfos=\"%1|K\"/><ThemePackPreset identifier=\"p\"/>").arg(kIdA)),
        {{kIdA, designXml(kPoster)}}));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->titleEN(), QStringLiteral("Old"));
    QCOMPARE(pack->category(), QStringLiteral("sport"));
    QCOMPARE(pack->wasReadInPart(), !readFully);
    QCOMPARE(pack->projectEntries().size(), readFully ? 1 : 0);
    QCOMPARE(pack->presets().size(), readFully ? 1 : 0);
    QVERIFY(pack->mainPreset());
    if (readFully)
        return;

    // Saving would drop the designs it never read: the file stays as it is.
    const QByteArray before = fileBytes(file);
    LogCapture log;
    QVERIFY(!pack->save());
    QVERIFY(log.contains(QStringLiteral("not saving"), QtWarningMsg));
    pack.reset();
    QCOMPARE(fileBytes(file), before);
}

void TestThemePackFile::layoutNamesUpgrade_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("upgraded");
    QTest::newRow("0.0.50") << "0.0.50" << true;
    QTest::newRow("1.0.3") << "1.0.3" << true;
    QTest::newRow("1.0.4") << "1.0.4" << false;
    QTest::newRow("2.0") << "2.0" << false;
}

void TestThemePackFile::layoutNamesUpgrade()
{
    QFETCH(QString, version);
    QFETCH(bool, upgraded);
    // A design whose second sheet is named already.
    QString error;
    std::unique_ptr<Project> book = newDesign(kBook);
    QVERIFY(book && book->sheets().size() >= 3);
    book->sheets().at(1)->setThemePackElementId(QStringLiteral("Layout"));
    const QString file = layoutThemePackPath();
    QVERIFY(writeRawPack(file, kPackId,
                         packXml(QStringLiteral("version=\"%1\" category=\"layout\"").arg(version),
                                 QStringLiteral("<projects projectInfos=\"%1|PA4\"/>").arg(kIdA)),
                         {{kIdA, book->toXmlData(Storable::File)}}));
    LogCapture log;
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QVERIFY(pack->isLayoutThemePack());
    QVERIFY(!pack->thumbnailImageId().isEmpty());
    QCOMPARE(
        log.contains(QStringLiteral("adding layout sheet names to LayoutThemePack! performing upgrade!")),
        upgraded);
    QCOMPARE(pack->version().toString(), upgraded ? QStringLiteral("6.0.3") : version);
    Project *design = pack->projectById(kIdA);
    QVERIFY(design);
    QStringList names;
    for (const Sheet *sheet : design->sheets())
        names << sheet->layoutName();
    if (upgraded) {
        QCOMPARE(names.at(0), QStringLiteral("Layout 1"));
        QCOMPARE(names.at(1), QStringLiteral("Layout"));
        QCOMPARE(names.at(2), QStringLiteral("Layout 2"));
        QVERIFY(!names.contains(QString()));
        // Saved: the pack's version and the names are in the file.
        QVERIFY(storedDocument(file, kPackId).contains("version=\"6.0.3\""));
        QVERIFY(storedDocument(file, kIdA).contains("themePackElementId=\"Layout 2\""));
    } else {
        QCOMPARE(names.at(0), QString());
        QCOMPARE(names.at(1), QStringLiteral("Layout"));
        pack.reset();
        // Only the thumbnail, which every opening registers again, may have been written.
        QCOMPARE(storedDocument(file, kPackId),
                 QByteArray(packXml(QStringLiteral("version=\"%1\" category=\"layout\"").arg(version),
                                    QStringLiteral("<projects projectInfos=\"%1|PA4\"/>").arg(kIdA))));
    }
}

void TestThemePackFile::presetsInTheFile()
{
    const QString file = path(QStringLiteral("presets.themepack"));
    const QString presets =
        QStringLiteral("<ThemePackPreset isMainPreset=\"1\" identifier=\"first main\"/>"
                       "<ThemePackPreset identifier=\"a\"><ThemePackChangeElement index=\"0\" value=\"zz\" "
                       "originalValue=\"ffffffff\"/>"
                       "<ThemePackChangeElement index=\"1\" type=\"7\" value=\"x\"/></ThemePackPreset>"
                       "<ThemePackPreset isMainPreset=\"2\" identifier=\"b\"/>"
                       "<ThemePackPreset isMainPreset=\"1\" identifier=\"second main\"/>");
    QVERIFY(writeRawPack(file, kPackId, packXml(QStringLiteral("version=\"6.0.3\""), presets)));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->mainPreset()->identifier(), QStringLiteral("second main"));
    QCOMPARE(pack->mainPreset()->parent(), pack.get());
    QCOMPARE(pack->presets().size(), 2);
    QCOMPARE(pack->presets().at(0)->identifier(), QStringLiteral("a"));
    QCOMPARE(pack->presets().at(1)->identifier(), QStringLiteral("b"));
    const ThemePackChangeElement *notHex = pack->presets().at(0)->elements().at(0);
    QCOMPARE(notHex->color().rgba(), 0u);
    QCOMPARE(int(pack->presets().at(0)->elements().at(1)->type()), 7);

    // Colours are written as their ARGB text.
    pack->mainPreset()->addColor(Qt::white);
    pack->mainPreset()->addColor(Qt::black);
    auto *preset = new ThemePackPreset;
    preset->addColor(QColor::fromRgba(0x01000000));
    pack->appendPreset(preset);
    pack->presets().last()->elements().first()->setColor(Qt::transparent);
    QVERIFY(pack->save());
    const QByteArray stored = storedDocument(file, kPackId);
    QVERIFY(stored.contains("value=\"ffffffff\""));
    QVERIFY(stored.contains("value=\"ff000000\""));
    QVERIFY(stored.contains("value=\"0\""));
    QVERIFY(stored.contains("identifier=\"second main\""));
    QVERIFY(!stored.contains("identifier=\"first main\""));
}

void TestThemePackFile::kindFromTheFileNameOnly_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("flags");
    QTest::newRow("master") << "MasterThemePack.themepack"
                            << "holiday" << 1;
    QTest::newRow("layout") << "LayoutThemePack.themepack"
                            << "holiday" << 2;
    QTest::newRow("layout category, other name") << "Mine.themepack"
                                                 << "layout" << 0;
    QTest::newRow("case differs") << "masterthemepack.themepack"
                                  << "holiday" << 0;
}

void TestThemePackFile::kindFromTheFileNameOnly()
{
    QFETCH(QString, fileName);
    QFETCH(QString, category);
    QFETCH(int, flags);
    QVERIFY(QDir().mkpath(path(QStringLiteral("kinds"))));
    const QString file = path(QStringLiteral("kinds/") + fileName);
    QVERIFY(writeRawPack(file, kPackId,
                         packXml(QStringLiteral("version=\"6.0.3\" category=\"%1\"").arg(category))));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->kindFlags(), flags);
    pack.reset();
    QFile::remove(file);
}

void TestThemePackFile::damagedContainer()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    std::unique_ptr<Project> design = newDesign(kPoster);
    QVERIFY(pack->addProject(design.get()));
    const QString file = path(QStringLiteral("cut.themepack"));
    QVERIFY(pack->saveAs(file, error));
    pack.reset();
    const QByteArray bytes = fileBytes(file);
    QVERIFY(bytes.size() > 8192);
    for (const qsizetype size : {qsizetype(0), qsizetype(100), qsizetype(4096), bytes.size() / 2}) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes.left(size));
        out.close();
        QString text;
        std::unique_ptr<ThemePack> opened = openPack(file, &text);
        if (opened) {
            // Whatever survived reads without a crash; designs that are gone are skipped.
            opened->projects();
        } else {
            QVERIFY(!text.isEmpty());
        }
    }
}

VELMORA_TEST_MAIN(TestThemePackFile)
#include "tst_themepackfile.moc"
