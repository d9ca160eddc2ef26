// The theme-pack document: defaults and titles, the design entries with their lazy loading and
// look-ups, adding and removing designs, saving, renewing the document ids, layout names, the
// layout and master packs and the rebuild of the main preset.
#include "LogCapture.h"
#include "PresetFixture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "model/DefaultItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/LocalisationUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCharFormat>

#include <memory>

using namespace velmora::test;

namespace {

const QString kBook = QStringLiteral("Premium_A4_Portrait"); // key PA4
const QString kPoster = QStringLiteral("Poster_A3");
const QString kRealPhoto = QStringLiteral("Realphoto_Panorama"); // type 7, key PAN
// The ids have 32 characters, the length defaultsAndTitles expects of a generated document id.
// They are fixed so that a raw pack's entry list and its stored designs can name the same
// document.
const QString kIdA = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
const QString kIdB = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
const QString kIdC = QStringLiteral("cccccccccccccccccccccccccccccccc");
const QString kPackId = QStringLiteral("99999999999999999999999999999999");

// value|type for each element, joined by ";".
QString elementsOf(const ThemePackPreset *preset)
{
    // Each part reads original value, value, index. A red element that a preset turns yellow comes
    // out as ffff0000|ffffff00|0, and an untouched one repeats its value, as in
    // ffff0000|ffff0000|0.
    QStringList parts;
    for (const ThemePackChangeElement *e : preset->elements())
        parts << QStringLiteral("%1|%2|%3").arg(e->originalValue(), e->value()).arg(e->index());
    return parts.join(QLatin1Char(';'));
}

// Builds the style through the Storable factory from the class name in its meta-object, so the
// class has to be known to that factory under that name. The tests go on setting values through
// the returned pointer after setItemStyle and expect to find them in the preset, so the item must
// work with this very object.
template <class Style> Style *newStyle()
{
    auto *style = dynamic_cast<Style *>(
        Storable::createFromClassName(QString::fromLatin1(Style::staticMetaObject.className())));
    PropertyObserver::moveToApplicationThread(style);
    return style;
}

// A new item of class T on the sheet's content layer (inside `parent` when given), undo suspended.
template <class T> T *addItem(Project *project, Sheet *sheet, Item *parent = nullptr)
{
    auto *item = new T;
    item->initialize(QPointF(10, 10), QSizeF(40, 30));
    // Undo is suspended around the insertion only; callers open their own suspended section for
    // the properties they set afterwards. The cast in the next line gives both arms of the
    // conditional the type Item pointer.
    project->suspendUndo();
    (parent ? parent : static_cast<Item *>(sheet->contentLayer()))->addItem(item);
    project->resumeUndo();
    return item;
}

// Documents of the file: id|type per row, ordered by id.
QStringList documentRows(DbFile *file)
{
    // Reads the table itself rather than the pack's entries, so rows left behind under an old id
    // would show up. If the query fails the loop never runs and the list stays empty, which the
    // comparison in renewDocumentIds then reports.
    DbFileConnector connector(file);
    QSqlQuery query(connector.database());
    query.exec(QStringLiteral("select doc_id, doc_type from document order by doc_id"));
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase once at the
// start and cleanup after every test function and every data row. A slot ending in _data supplies
// the rows for the slot of the same name without the suffix.
class TestThemePack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void defaultsAndTitles();
    void localizedTitle_data();
    void localizedTitle();
    void lazyEntriesAndLookups();
    void duplicateEntriesAndRemoval();
    void addProjectCopies();
    void saveStopsAtTheFirstFailure_data();
    void saveStopsAtTheFirstFailure();
    void renewDocumentIds();
    void assignLayoutName();
    void layoutPackServesEveryProductType();
    void layoutThemePackCreation();
    void masterThemePackCreation();
    void mainPresetWalk();
    void furtherPresetsFollowTheMainPreset();

private:
    // All tests share this one folder for the whole run, so each needs file names of its own. A
    // test that runs once per data row meets its earlier file again and has to remove it first, as
    // saveStopsAtTheFirstFailure does.
    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }
    // Qt replaces the X characters with random ones to get a fresh folder, and deletes the folder
    // with its contents when the test object is destroyed.
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/packs-XXXXXX")};
};

void TestThemePack::initTestCase()
{
    QVERIFY(mDir.isValid());
    // The products are loaded before the groups are built from them. The checks below pin the
    // catalogue facts the other tests rest on; if one fails here, Qt Test skips all the test
    // functions instead of letting them fail one by one.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kBook));
    QCOMPARE(catalogueProduct(kBook)->themePackKey(), QStringLiteral("PA4"));
    QCOMPARE(int(catalogueProduct(kRealPhoto)->productType()), 7);
}

void TestThemePack::cleanup()
{
    // These three settings outlive the test that makes them. They are reset here and not at the
    // end of each test because a failing QVERIFY or QCOMPARE returns from the test function at
    // once and would skip such a line.
    DbFile::setWritableCheckForTesting({});
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    qunsetenv("VELMORA_RESOURCES_DIR");
}

void TestThemePack::defaultsAndTitles()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY2(pack, qPrintable(error));
    QCOMPARE(pack->titleEN(), QStringLiteral("New ThemePack (EN)"));
    QCOMPARE(pack->titleDE(), QStringLiteral("New ThemePack (DE)"));
    QCOMPARE(pack->titleFR(), QStringLiteral("New ThemePack (FR)"));
    QCOMPARE(pack->titleIT(), QStringLiteral("New ThemePack (IT)"));
    QCOMPARE(pack->category(), QStringLiteral("holiday"));
    for (const Version &v : {pack->minVersion(), pack->version(), pack->minVersionIos(), pack->versionIos()})
        QCOMPARE(v.toString(), QStringLiteral("6.0.3"));
    QVERIFY(pack->description().isEmpty());
    // A pack counts as changed from its creation until its first save, even if nobody has edited
    // it.
    QVERIFY(pack->isModified());
    QCOMPARE(pack->documentId().size(), 32);
    QVERIFY(pack->mainPreset() && pack->mainPreset()->isMainPreset());
    // The main preset is a QObject child of the pack and is deleted with it, so a pointer to it
    // must not be kept beyond the pack's life.
    QCOMPARE(pack->mainPreset()->parent(), pack.get());
    // The document title comes without a language suffix, unlike the four stored titles. Once the
    // pack is saved it follows the file name without its extension: Summer Fun.themepack gives
    // Summer Fun, while the stored titles stay as they were.
    QCOMPARE(pack->documentTitle(), QStringLiteral("New ThemePack"));
    QCOMPARE(pack->title(), QStringLiteral("New ThemePack"));

    const QString saved = path(QStringLiteral("Summer Fun.themepack"));
    QVERIFY2(pack->saveAs(saved, error), qPrintable(error));
    QCOMPARE(pack->documentTitle(), QStringLiteral("Summer Fun"));
    QVERIFY(!pack->isModified());
    // The pack is closed before its file is opened again, so that what follows is read from the
    // file and not from the object that wrote it.
    pack.reset();

    // A write-protected file is worked on in a copy: the title is the opened file's.
    DbFile::setWritableCheckForTesting([saved](const QString &p) { return p != saved; });
    pack = openPack(saved, &error);
    QVERIFY2(pack, qPrintable(error));
    QVERIFY(pack->dbFile()->isReadOnly());
    QCOMPARE(pack->documentTitle(), QStringLiteral("Summer Fun"));
    QCOMPARE(pack->titleDE(), QStringLiteral("New ThemePack (DE)"));
}

void TestThemePack::localizedTitle_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("layout");
    QTest::addColumn<QString>("title");
    QTest::newRow("de") << "de" << false << "de title";
    QTest::newRow("fr") << "fr" << false << "fr title";
    QTest::newRow("it") << "it" << false << "it title";
    QTest::newRow("en") << "en" << false << "en title";
    // A code without a title of its own falls back to the English title.
    QTest::newRow("other code") << "xx" << false << "en title";
    // The kind of the pack beats the language: a layout pack answers with its fixed name although
    // a German title is set.
    QTest::newRow("layout pack") << "de" << true << "My Layouts";
}

void TestThemePack::localizedTitle()
{
    QFETCH(QString, code);
    QFETCH(bool, layout);
    QFETCH(QString, title);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(code);
    // The titles and the kind flags work on a pack that was never given a file.
    ThemePack pack;
    pack.setTitleEN(QStringLiteral("en title"));
    pack.setTitleDE(QStringLiteral("de title"));
    pack.setTitleFR(QStringLiteral("fr title"));
    pack.setTitleIT(QStringLiteral("it title"));
    if (layout)
        pack.setKindFlags(ThemePack::LayoutThemePackFlag);
    QCOMPARE(pack.localizedTitle(), title);
}

void TestThemePack::lazyEntriesAndLookups()
{
    const QByteArray book = designXml(kBook);
    QVERIFY(!book.isEmpty());
    const QString file = path(QStringLiteral("entries.themepack"));
    // Entries are written as id|key and joined by commas. The first has a key but no stored
    // design, A has the exact key, B has it in lower case and C has an empty one.
    const QString infos = QStringLiteral("missing|PA4,%1|PA4,%2|pa4,%3|").arg(kIdA, kIdB, kIdC);
    // The file is written directly because addProject would not produce such a list: it takes id
    // and key from a real design.
    QVERIFY(writeRawPack(file, kPackId,
                         packXml(QStringLiteral("version=\"6.0.3\""),
                                 QStringLiteral("<projects projectInfos=\"%1\"/>").arg(infos)),
                         {{kIdA, book}, {kIdB, book}, {kIdC, book}}));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->projectEntries().size(), 4);
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        QVERIFY(!entry.project);

    // Asking whether a family is there loads nothing.
    Product *product = catalogueProduct(kBook);
    // The answer comes from the keys in the entry list alone, which is why no design needs to be
    // read. It therefore says nothing about whether a matching design can really be loaded.
    QVERIFY(pack->hasProjectForProduct(product));
    for (const ThemePack::ProjectInfo &entry : pack->projectEntries())
        QVERIFY(!entry.project);

    // Keys match exactly: only A is of "PA4".
    const QList<Project *> forBook = pack->projectsForProduct(product);
    // Two entries carry the key PA4, but the design of the first is not in the file, so the list
    // holds A alone.
    QCOMPARE(forBook.size(), 1);
    QCOMPARE(forBook.first()->documentId(), kIdA);
    // A lazily loaded design is tied to the pack that loaded it and shares the pack's open file
    // instead of opening one of its own.
    QCOMPARE(forBook.first()->owningThemePack(), pack.get());
    QCOMPARE(forBook.first()->dbFile(), pack->dbFile());

    // The missing design is reported on every request and skipped.
    const QString missingLine = QStringLiteral("Error lazy loading ThemPack(%1)->Project(missing)").arg(file);
    // The capture starts after projectsForProduct has run, so the count below covers just the two
    // calls of projects().
    LogCapture log;
    QCOMPARE(pack->projects().size(), 3);
    QCOMPARE(pack->projects().size(), 3);
    // One line per call shows that a failed load is not remembered: the entry stays in the list
    // and is tried again each time. The designs that did load are kept, so asking for A by id
    // gives the same object as before.
    QCOMPARE(log.countContaining(missingLine), 2);
    QCOMPARE(pack->projectById(kIdA), forBook.first());
    QVERIFY(!pack->projectById(QStringLiteral("missing")));
    QVERIFY(!pack->projectById(QStringLiteral("nothing")));
    QCOMPARE(pack->projectEntries().size(), 4);

    // A product without key has no designs, although an entry has an empty key.
    ProductFixture fixture;
    fixture.id = QStringLiteral("keyless");
    std::unique_ptr<Product> keyless = fixture.make();
    QVERIFY(keyless->themePackKey().isEmpty());
    // Entry C also has an empty key, so a plain comparison of keys would match it. An empty
    // product key has to be ruled out before the entries are compared.
    QVERIFY(pack->projectsForProduct(keyless.get()).isEmpty());
    QVERIFY(!pack->hasProjectForProduct(keyless.get()));
    QVERIFY(pack->projectsForProduct(nullptr).isEmpty());

    // An empty pack answers nothing.
    ThemePack empty;
    QVERIFY(empty.projects().isEmpty());
    QVERIFY(empty.projectsForProduct(product).isEmpty());
    QVERIFY(!empty.hasProjectForProduct(product));
    QVERIFY(!empty.projectById(kIdA));
}

void TestThemePack::duplicateEntriesAndRemoval()
{
    const QString file = path(QStringLiteral("twice.themepack"));
    // The same id stands in the list twice, followed by B, so there are three entries for two
    // stored designs.
    QVERIFY(writeRawPack(
        file, kPackId,
        packXml(QStringLiteral("version=\"6.0.3\""),
                QStringLiteral("<projects projectInfos=\"%1|PA4,%1|PA4,%2|PA4\"/>").arg(kIdA, kIdB)),
        {{kIdA, designXml(kBook)}, {kIdB, designXml(kBook)}}));
    std::unique_ptr<ThemePack> pack = openPack(file);
    QVERIFY(pack);
    Project *first = pack->projectById(kIdA);
    QVERIFY(first);
    // The look-up by id stops at the first entry that matches and puts the loaded design there.
    // The second entry for the same id stays unloaded, so an empty project pointer does not mean
    // that the design was never loaded.
    QCOMPARE(pack->projectEntries().at(0).project, first);
    QVERIFY(!pack->projectEntries().at(1).project);
    // Loading a design is no change to the pack.
    QVERIFY(!pack->isModified());

    // The main preset is rebuilt on every removal: a stale element goes.
    pack->mainPreset()->addColor(Qt::magenta);
    Project stranger;
    // Nothing is removed and null comes back, yet the main preset is still rebuilt. Neither the
    // colour added by hand nor the rebuild marks the pack as changed.
    QVERIFY(!pack->removeProject(&stranger));
    QVERIFY(!pack->removeProject(nullptr));
    QVERIFY(!pack->isModified());
    // Colours are stored as eight hex digits with the alpha first, so opaque magenta is ffff00ff.
    QVERIFY(!pack->mainPreset()->elementWithValue(QStringLiteral("ffff00ff")));

    // The removed design is handed to the caller, who has to delete it; the unique_ptr does that
    // here.
    std::unique_ptr<Project> removed(pack->removeProject(first));
    QCOMPARE(removed.get(), first);
    QVERIFY(pack->isModified());
    // Both entries with A's id go in one removal, which leaves one of three. An entry left over
    // would point to a design the pack no longer has.
    QCOMPARE(pack->projectEntries().size(), 1);
    QCOMPARE(pack->projectEntries().first().documentId, kIdB);
}

void TestThemePack::addProjectCopies()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack);
    // Saves into the file the new pack already has. This clears the changed mark, so that the mark
    // found further down can only come from addProject.
    QVERIFY(pack->save());
    QVERIFY(!pack->isModified());
    std::unique_ptr<Project> source = newDesign(kBook);
    Project *copy = pack->addProject(source.get());
    QVERIFY(copy);
    QVERIFY(copy != source.get());
    // The copy gets an id of its own, which allows the same source to be added several times. The
    // source stays with the caller and remains usable after the pack is closed.
    QVERIFY(copy->documentId() != source->documentId());
    QCOMPARE(copy->owningThemePack(), pack.get());
    QCOMPARE(copy->sheets().size(), source->sheets().size());
    QVERIFY(pack->isModified());
    QCOMPARE(pack->projectEntries().size(), 1);
    QCOMPARE(pack->projectEntries().first().documentId, copy->documentId());
    QCOMPARE(pack->projectEntries().first().themePackKey, QStringLiteral("PA4"));
    QCOMPARE(pack->projectEntries().first().project, copy);
    // Null is refused without leaving an entry behind.
    QVERIFY(!pack->addProject(nullptr));
    QCOMPARE(pack->projectEntries().size(), 1);

    // Saved and reopened, the copy is read from the pack's file.
    const QString file = path(QStringLiteral("added.themepack"));
    QVERIFY(pack->saveAs(file, error));
    // The id is copied out first because resetting the pack also ends the life of the design it
    // belongs to.
    const QString id = copy->documentId();
    pack.reset();
    pack = openPack(file);
    QVERIFY(pack);
    QCOMPARE(pack->projectEntries().size(), 1);
    Project *read = pack->projectById(id);
    QVERIFY(read);
    QCOMPARE(read->sheets().size(), source->sheets().size());
}

void TestThemePack::saveStopsAtTheFirstFailure_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("save") << false;
    QTest::newRow("save as") << true;
}

// A design that cannot be saved fails the pack's save, which stays marked as changed: closing it
// asks again instead of dropping the designs' changes.
void TestThemePack::saveStopsAtTheFirstFailure()
{
    QFETCH(bool, saveAs);
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack);
    std::unique_ptr<Project> source = newDesign(kPoster);
    // Three copies of one source, in this order in the entry list. The order matters: A is saved
    // before the failing B, and C would come after it.
    Project *a = pack->addProject(source.get());
    Project *b = pack->addProject(source.get());
    Project *c = pack->addProject(source.get());
    QVERIFY(a && b && c);
    const QString file = path(QStringLiteral("failing.themepack"));
    // Both data rows use this name, so the file of the first row is cleared away before the second
    // one saves.
    QFile::remove(file);
    QVERIFY(pack->saveAs(file, error));

    // B nests its items deeper than a document may be read: its save refuses.
    Sheet *sheet = b->sheets().first();
    Item *parent = nullptr;
    // The first group goes onto the content layer, since the parent is still null, and each
    // further one into the group before it. That makes a chain as long as the allowed depth, and
    // the levels above the items in the document take it over the limit.
    for (int depth = 0; depth < Storable::MaximumNestingDepth; ++depth)
        parent = addItem<ItemGroup>(b, sheet, parent);
    pack->setTitleEN(QStringLiteral("changed"));
    // The preset name serves only as a marker that can be searched for in the stored XML, to tell
    // which designs were written.
    a->setUsedThemePackPreset(QStringLiteral("marker-a"));
    c->setUsedThemePackPreset(QStringLiteral("marker-c"));
    QVERIFY(pack->isModified());
    if (saveAs) {
        const QString other = path(QStringLiteral("failing-copy.themepack"));
        QFile::remove(other);
        QVERIFY(!pack->saveAs(other, error));
        // A failed save under another name leaves no file there, and the pack goes on working with
        // its former file.
        QVERIFY(!QFileInfo::exists(other));
        QCOMPARE(pack->dbFile()->fileName(), file);
    } else {
        QVERIFY(!pack->save());
        DbFile *dbFile = pack->dbFile();
        // The save writes the pack's own document first and then the designs in entry order, and
        // stops at the first one that fails. So the new title and A's marker are in the file while
        // C's is not: what was written before the failure stays written.
        QVERIFY(dbFile->documentData(pack->documentId()).contains("titleEN=\"changed\""));
        QVERIFY(dbFile->documentData(a->documentId()).contains("marker-a"));
        QVERIFY(!dbFile->documentData(c->documentId()).contains("marker-c"));
    }
    QVERIFY(pack->isModified());
}

void TestThemePack::renewDocumentIds()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack);
    std::unique_ptr<Project> source = newDesign(kPoster);
    QVERIFY(pack->addProject(source.get()));
    QVERIFY(pack->addProject(source.get()));
    const QString thumbnail = path(QStringLiteral("thumb.png"));
    {
        // The inner block closes the file, and so flushes its bytes, before setThumbnail reads it.
        QFile out(thumbnail);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pngBytes(QSize(30, 20), Qt::red));
    }
    pack->setThumbnail(QUrl::fromLocalFile(thumbnail));
    const QString thumbnailId = pack->thumbnailImageId();
    QVERIFY(!thumbnailId.isEmpty());
    const QString file = path(QStringLiteral("renew.themepack"));
    QVERIFY(pack->saveAs(file, error));
    pack.reset();

    // A third entry whose design is missing from the file keeps its id and place.
    pack = openPack(file);
    QVERIFY(pack);
    const QString xml = QString::fromUtf8(pack->dbFile()->documentData(pack->documentId()));
    QVERIFY(xml.contains(QStringLiteral("projectInfos=\"")));
    {
        QList<ThemePack::ProjectInfo> entries = pack->projectEntries();
        QCOMPARE(entries.size(), 2);
    }
    // The old ids are taken down before the renewal, since the pack and its entries will answer
    // with the new ones afterwards.
    const QStringList oldIds{pack->documentId(), pack->projectEntries().at(0).documentId,
                             pack->projectEntries().at(1).documentId};
    // The pack XML with an entry in front whose design is not in the file.
    QByteArray withMissing = pack->dbFile()->documentData(pack->documentId());
    // Puts the entry lost|X in front of the two real ones, giving three. It has to be written into
    // the stored XML and read back by opening the pack again, as the entry list is parsed from
    // there.
    withMissing.replace("projectInfos=\"", "projectInfos=\"lost|X,");
    QVERIFY(pack->dbFile()->setDocumentData(pack->documentId(), DbFile::ThemePackDocument, withMissing));
    pack.reset();
    pack = openPack(file);
    QCOMPARE(pack->projectEntries().size(), 3);

    QVERIFY(pack->renewDocumentIds());
    const QList<ThemePack::ProjectInfo> entries = pack->projectEntries();
    QCOMPARE(entries.size(), 3);
    // An entry whose design cannot be loaded gets no new id, for there is no document to store
    // under it. It must also keep its position, or the list would change its order.
    QCOMPARE(entries.at(0).documentId, QStringLiteral("lost"));
    QCOMPARE(entries.at(0).themePackKey, QStringLiteral("X"));
    for (int i = 1; i < 3; ++i) {
        QVERIFY(!oldIds.contains(entries.at(i).documentId));
        // The renewal has to load each design to give it its new id, so the project pointer is set
        // here although the test never asked for the designs. Entry and design must carry the same
        // id, or the design could not be found at the next opening.
        QCOMPARE(entries.at(i).project->documentId(), entries.at(i).documentId);
    }
    QVERIFY(!oldIds.contains(pack->documentId()));
    QCOMPARE(pack->thumbnailImageId(), thumbnailId);
    // The image itself keeps its id; what moves is the reference to it, which now hangs on the new
    // id of the pack. Without that step the thumbnail would be lost with the old document.
    QCOMPARE(pack->dbFile()->imageIdForReference(pack->documentId()), thumbnailId);
    // A pack is stored as type 2 and a design as type 1. The list has to match exactly, so it also
    // proves that no row is left under an old id.
    QStringList expected{pack->documentId() + QStringLiteral("|2"),
                         entries.at(1).documentId + QStringLiteral("|1"),
                         entries.at(2).documentId + QStringLiteral("|1")};
    // The new ids are random while documentRows returns its rows ordered by id, so the expected
    // rows need the same order.
    expected.sort();
    QCOMPARE(documentRows(pack->dbFile()), expected);

    const QString newPackId = pack->documentId();
    pack.reset();
    pack = openPack(file);
    QVERIFY(pack);
    // Nothing in between called save: renewDocumentIds stores the new ids itself, which is also
    // why the reopened pack is unchanged.
    QCOMPARE(pack->documentId(), newPackId);
    QCOMPARE(pack->projects().size(), 2);
    QVERIFY(!pack->isModified());

    // New ids that cannot be saved (a write-protected file, worked on in a private copy): the pack
    // stays marked, so that closing it asks to save it elsewhere.
    pack.reset();
    DbFile::setWritableCheckForTesting([file](const QString &p) { return p != file; });
    pack = openPack(file);
    QVERIFY(pack);
    QVERIFY(pack->dbFile()->isReadOnly());
    QVERIFY(!pack->isModified());
    // The result tells whether the new ids reached the file. On false the pack in memory already
    // differs from it, hence the changed mark.
    QVERIFY(!pack->renewDocumentIds());
    QVERIFY(pack->isModified());
}

void TestThemePack::assignLayoutName()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack);
    // Names are given out only in a pack with this flag; the ordinary pack further down shows the
    // other case.
    pack->setKindFlags(ThemePack::LayoutThemePackFlag);
    std::unique_ptr<Project> book = newDesign(kBook);
    Project *design = pack->addProject(book.get());
    QVERIFY(design && design->sheets().size() >= 3);
    // The first sheet finds the plain name free. The second finds Layout taken and gets the number
    // 1, the third gets 2.
    for (int i = 0; i < 3; ++i)
        pack->assignLayoutName(design->sheets().at(i));
    QCOMPARE(design->sheets().at(0)->layoutName(), QStringLiteral("Layout"));
    QCOMPARE(design->sheets().at(1)->layoutName(), QStringLiteral("Layout 1"));
    QCOMPARE(design->sheets().at(2)->layoutName(), QStringLiteral("Layout 2"));
    // The name is saved with the pack.
    QVERIFY(pack->dbFile()->documentData(design->documentId()).contains("themePackElementId=\"Layout 2\""));

    // The only sheet of its design, already named "Layout", is itself in the way.
    std::unique_ptr<Project> poster = newDesign(kPoster);
    Project *single = pack->addProject(poster.get());
    QCOMPARE(single->sheets().size(), 1);
    single->sheets().first()->setThemePackElementId(QStringLiteral("Layout"));
    pack->assignLayoutName(single->sheets().first());
    // The book in the same pack already has a Layout 1, and the poster still gets that name: only
    // the sheets of the same design are compared. Its own present name counts as taken too, so
    // calling this again on a named sheet changes the name.
    QCOMPARE(single->sheets().first()->layoutName(), QStringLiteral("Layout 1"));

    // Elsewhere nothing changes.
    std::unique_ptr<ThemePack> ordinary(ThemePack::createNew(error));
    Project *other = ordinary->addProject(book.get());
    other->sheets().first()->setThemePackElementId(QStringLiteral("kept"));
    // Three calls that must leave the sheet alone: a pack without the layout flag, a sheet that
    // belongs to another pack, and a sheet whose design is in no pack. Null at the end only has to
    // be survived.
    ordinary->assignLayoutName(other->sheets().first());
    QCOMPARE(other->sheets().first()->themePackElementId(), QStringLiteral("kept"));
    pack->assignLayoutName(other->sheets().first());
    QCOMPARE(other->sheets().first()->themePackElementId(), QStringLiteral("kept"));
    pack->assignLayoutName(book->sheets().first());
    QVERIFY(book->sheets().first()->themePackElementId().isEmpty());
    pack->assignLayoutName(nullptr);
}

void TestThemePack::layoutPackServesEveryProductType()
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack);
    std::unique_ptr<Project> source = newDesign(kRealPhoto);
    QVERIFY(source);
    QVERIFY(pack->addProject(source.get()));
    // The layout pack needs its fixed file name, so it gets a folder of its own here instead of
    // lying beside the other packs.
    const QString file = path(QStringLiteral("layout-folder"));
    QVERIFY(QDir().mkpath(file));
    QVERIFY(pack->saveAs(file + QLatin1Char('/') + layoutThemePackFileName(), error));
    const QString id = pack->projectEntries().first().documentId;
    pack.reset();

    pack = openPack(file + QLatin1Char('/') + layoutThemePackFileName());
    // No kind flag was set in this test, so the pack is taken for a layout pack by the name of the
    // file it was opened from.
    QVERIFY(pack && pack->isLayoutThemePack());
    Project *first = pack->projectById(id);
    QVERIFY(first);
    QCOMPARE(pack->projectById(id), first);
    // One design has to give one result in each way of asking, and the same object each time; a
    // second load would give a different pointer and fail the comparison.
    QCOMPARE(pack->projectsForProduct(catalogueProduct(kRealPhoto)), QList<Project *>{first});
    QCOMPARE(pack->projects(), QList<Project *>{first});
}

void TestThemePack::layoutThemePackCreation()
{
    // The layout pack has one fixed path outside the test's own folder, so a file left there by an
    // earlier run is removed first.
    QFile::remove(layoutThemePackPath());
    std::unique_ptr<ThemePack> pack(ThemePack::createLayoutThemePack());
    QVERIFY(pack);
    QVERIFY(pack->isLayoutThemePack());
    QCOMPARE(pack->category(), QStringLiteral("layout"));
    QCOMPARE(pack->dbFile()->fileName(), layoutThemePackPath());
    QCOMPARE(QFileInfo(layoutThemePackPath()).fileName(), QStringLiteral("LayoutThemePack.themepack"));
    QVERIFY(layoutThemePackPath().startsWith(themePacksDirectory()));
    QVERIFY(!pack->thumbnailImageId().isEmpty());
    pack.reset();

    pack = openPack(layoutThemePackPath());
    QVERIFY(pack);
    QCOMPARE(pack->category(), QStringLiteral("layout"));
    QVERIFY(pack->isLayoutThemePack());
    QVERIFY(!pack->thumbnailImageId().isEmpty());
    pack.reset();
    // Removed again so that the path is free for the folder made next, and so that later tests
    // find no layout pack.
    QVERIFY(QFile::remove(layoutThemePackPath()));

    // A folder in the way: nothing is made.
    QVERIFY(QDir().mkpath(layoutThemePackPath()));
    LogCapture log;
    QVERIFY(!ThemePack::createLayoutThemePack());
    QVERIFY(log.contains(QStringLiteral("can not create ") + layoutThemePackPath(), QtWarningMsg));
    // The failed call must not clear away what stands in its place.
    QVERIFY(QFileInfo(layoutThemePackPath()).isDir());
    QVERIFY(QDir(layoutThemePackPath()).removeRecursively());
}

void TestThemePack::masterThemePackCreation()
{
    const QString resources = path(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(resources));
    // Points the program's resources at an empty folder, so that the master pack's path can be
    // filled by the test. It has to be set before the path is asked for, and cleanup takes it
    // back.
    qputenv("VELMORA_RESOURCES_DIR", resources.toUtf8());
    QVERIFY(masterThemePackPath().startsWith(resources));
    LogCapture log;
    QVERIFY(!ThemePack::createMasterThemePack());
    QVERIFY(log.contains(QStringLiteral("can not create ") + masterThemePackPath()));

    // A project file under the master's name is no master.
    QVERIFY(QDir().mkpath(builtInThemePacksDirectory()));
    std::unique_ptr<Project> project = newDesign(kPoster);
    QString error;
    // This makes a readable document file that holds a project and no pack, so the refusal comes
    // from the content and not from a missing file.
    QVERIFY(project->saveAs(masterThemePackPath(), error));
    project.reset();
    QVERIFY(!ThemePack::createMasterThemePack());
    QVERIFY(QFile::remove(masterThemePackPath()));

    // A pack under that name is the master, and every call opens a new one.
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack->saveAs(masterThemePackPath(), error));
    pack.reset();
    std::unique_ptr<ThemePack> first(ThemePack::createMasterThemePack());
    std::unique_ptr<ThemePack> second(ThemePack::createMasterThemePack());
    // The two packs are separate objects on the same file, each owned by its caller; nothing is
    // shared or cached between the calls.
    QVERIFY(first && second && first != second);
    QVERIFY(first->isMasterThemePack());
    QVERIFY(!first->isLayoutThemePack());
}

void TestThemePack::mainPresetWalk()
{
    // One sheet of each background mode, then items in layer order.
    QString error;
    std::unique_ptr<Project> source(Project::createEmpty(catalogueProduct(kBook), true, error));
    QVERIFY(source);
    // Adds an empty spread of 420 by 297 whose inner rectangle is inset by 3 on every side: 3 +
    // 414 + 3 = 420 and 3 + 291 + 3 = 297. The sheets keep the order of the calls, and the walk
    // follows that order.
    const auto newSpread = [&source] {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        source->addSheet(sheet);
        return sheet;
    };
    Sheet *spread = newSpread();
    Sheet *single = newSpread();
    source->suspendUndo();
    // In mode 0 the left and the right page have a colour each; in mode 1, used for the next
    // sheet, one colour covers the full page.
    spread->setBackgroundColorMode(0);
    spread->setBackgroundColor(DataTypes::LeftPage, Qt::green, false);
    spread->setBackgroundColor(DataTypes::RightPage, Qt::red, false);
    single->setBackgroundColorMode(1);
    // The alpha of 128 is dropped when the colour is recorded, so it becomes ffff0000, equals the
    // red of the first spread's right page and adds no element.
    single->setBackgroundColor(DataTypes::FullPage, QColor(255, 0, 0, 128), false);
    source->resumeUndo();

    // The order of these calls is the order on the layer and therefore decides the indexes in the
    // expected list: box, sticker, text.
    auto *box = addItem<ImageItem>(source.get(), spread);
    auto *boxStyle = newStyle<DefaultItemStyle>();
    auto *sticker = addItem<StickerItem>(source.get(), spread);
    auto *text = addItem<TextItem>(source.get(), spread);
    auto *textStyle = newStyle<DefaultTextItemStyle>();
    auto *hidden = addItem<ImageItem>(source.get(), single);
    auto *hiddenStyle = newStyle<DefaultItemStyle>();
    auto *faint = addItem<ImageItem>(source.get(), single);
    auto *faintStyle = newStyle<DefaultItemStyle>();
    source->suspendUndo();
    box->setItemStyle(boxStyle);
    boxStyle->setOwnHasShadow(true);
    boxStyle->setOwnShadowColor(Qt::blue);
    boxStyle->setFillColor(Qt::yellow);
    boxStyle->setBackgroundOpacity(1.0);
    boxStyle->setOwnBorderLineType(Qt::SolidLine);
    boxStyle->setOwnBorderWidth(2.0);
    boxStyle->setOwnBorderColor(QColor(0x12, 0x34, 0x56));
    box->setImageHash(QStringLiteral("photo-1"));
    sticker->setImageHash(QStringLiteral("photo-1"));
    text->setItemStyle(textStyle);
    // The colour of a text comes from the foreground of its style's character format, here cyan,
    // recorded as ff00ffff.
    QTextCharFormat format;
    format.setForeground(QColor(Qt::cyan));
    textStyle->setFormat(format);
    textStyle->setFillColor(Qt::transparent);
    textStyle->setBackgroundOpacity(1.0);
    // A transparent fill and a fill without opacity are not recorded.
    hidden->setItemStyle(hiddenStyle);
    hiddenStyle->setFillColor(QColor::fromRgba(0x00FFFFFF));
    hiddenStyle->setBackgroundOpacity(1.0);
    faint->setItemStyle(faintStyle);
    // An opaque colour with an opacity of zero, the opposite case to the item before, where the
    // opacity is full and the colour's own alpha is zero. Either one alone is enough to leave a
    // fill out.
    faintStyle->setFillColor(Qt::darkGreen);
    faintStyle->setBackgroundOpacity(0.0);
    faint->setImageHash(QStringLiteral("photo-2"));
    source->resumeUndo();

    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack->addProject(source.get()));
    // The copy made by addProject is already loaded, so the walk sees it without any file being
    // read.
    pack->updateMainPreset();
    // The last number is the position in the preset, counted over new values only. A repeat uses
    // up no number: after the box photo at 5 the sticker is skipped and the text colour gets 6.
    const QStringList expected{
        "ffff0000|ffff0000|0", // right page first
        "ff00ff00|ff00ff00|1", // then left; the half-transparent red of the next sheet is a repeat
        "ff0000ff|ff0000ff|2", // box shadow
        "ffffff00|ffffff00|3", // box fill
        "ff123456|ff123456|4", // box border
        "photo-1|photo-1|5",   // box photo; the sticker shows the same one
        "ff00ffff|ff00ffff|6", // text colour
        "photo-2|photo-2|7",
    };
    // The background items of the pages show no photo and add nothing.
    QCOMPARE(elementsOf(pack->mainPreset()).split(QLatin1Char(';')), expected);
    QVERIFY(pack->mainPreset()->isMainPreset());
    for (const ThemePackChangeElement *e : pack->mainPreset()->elements())
        QCOMPARE(e->type(), e->value().startsWith(QLatin1String("photo"))
                                ? ThemePackChangeElement::ImageElement
                                : ThemePackChangeElement::ColorElement);
}

void TestThemePack::furtherPresetsFollowTheMainPreset()
{
    std::unique_ptr<Project> source = newDesign(kPoster);
    Sheet *sheet = source->sheets().first();
    source->suspendUndo();
    sheet->setBackgroundColorMode(1);
    sheet->setBackgroundColor(DataTypes::FullPage, Qt::red, false);
    source->resumeUndo();
    auto *box = addItem<ImageItem>(source.get(), sheet);
    auto *style = newStyle<DefaultItemStyle>();
    source->suspendUndo();
    box->setItemStyle(style);
    style->setFillColor(Qt::blue);
    style->setBackgroundOpacity(1.0);
    box->setImageHash(QStringLiteral("photo"));
    source->resumeUndo();

    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
    QVERIFY(pack->addProject(source.get()));
    pack->updateMainPreset();
    QCOMPARE(elementsOf(pack->mainPreset()),
             QStringLiteral("ffff0000|ffff0000|0;ff0000ff|ff0000ff|1;photo|photo|2"));

    // Out of order, one orphan, one main element missing.
    auto preset = makePreset(
        QStringLiteral("warm"),
        {{"other-photo", "photo", 2, 1}, {"ff00ff00", "ff999999", 7, 0}, {"ffffff00", "ffff0000", 0, 0}});
    // A QPointer turns null when its object is deleted, which lets the test see that the orphan
    // was destroyed and not merely taken off the list.
    QPointer<ThemePackChangeElement> orphan = preset->elements().at(1);
    // Ownership passes to the pack, which becomes the preset's parent, so the smart pointer has to
    // let go or the preset would be deleted twice.
    ThemePackPreset *warm = preset.release();
    pack->appendPreset(warm);
    QCOMPARE(warm->parent(), pack.get());
    pack->updateMainPreset();
    // Elements are matched by original value and put into the main preset's order. Red keeps its
    // yellow and the photo its replacement, which moves to index 2; the missing blue is added
    // standing for itself, and the orphan is gone.
    QCOMPARE(elementsOf(warm), QStringLiteral("ffff0000|ffffff00|0;ff0000ff|ff0000ff|1;photo|other-photo|2"));
    QVERIFY(orphan.isNull());
    // The added blue is an object of its own. If both presets shared it, changing the colour in
    // one would change the other.
    QVERIFY(warm->elements().at(1) != pack->mainPreset()->elements().at(1));

    // Saved and reopened with nothing loaded: the main preset and every further one empty out.
    const QString file = path(QStringLiteral("presets.themepack"));
    QVERIFY(pack->saveAs(file, error));
    pack.reset();
    pack = openPack(file);
    QCOMPARE(pack->presets().size(), 1);
    QCOMPARE(elementsOf(pack->presets().first()),
             QStringLiteral("ffff0000|ffffff00|0;ff0000ff|ff0000ff|1;photo|other-photo|2"));
    QCOMPARE(pack->mainPreset()->elements().size(), 3);
    // The walk covers only designs already in memory and does not load the rest. Right after
    // opening it finds none, so every element is dropped, and with it the replacements of the
    // further presets. Code that wants to keep them has to load the designs first, for instance
    // through projects().
    pack->updateMainPreset();
    QVERIFY(pack->mainPreset()->elements().isEmpty());
    QVERIFY(pack->presets().first()->elements().isEmpty());
}

// The test class uses Q_OBJECT inside a source file, so its moc output has to be included here at
// the end, after the class definition.
VELMORA_TEST_MAIN(TestThemePack)
#include "tst_themepack.moc"
