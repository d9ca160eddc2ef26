// The master theme pack that the build writes into Resources/themepacks: what it holds, that every
// product of the catalogue finds its layouts there, and that writing it again gives the same
// documents and images.
#include "TestMain.h"
#include "ThemePackFixture.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/ThemePackSheetApplier.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace velmora::test;

namespace {

using Kind = Product::ProductType;

// The kind becomes a plain int so that it can be looked up in the number lists of
// hasNoLayoutsByRule.
int kindOf(const Product *product)
{
    return int(product->productType());
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Whether the applier's rules give a sheet type of the product no layouts at all.
bool hasNoLayoutsByRule(int kind, int sheetType)
{
    // The order of the tests matters. These kinds get no layouts whatever the sheet type is.
    if (isOneOf(kind, {8, 11, 12, 22}))
        return true;
    // These kinds lose their cover only; their other sheet types go on to the last test.
    if (isOneOf(kind, {3, 10, 19}) && sheetType == Sheet::Cover)
        return true;
    // These kinds are answered before the list of sheet types is consulted: kind 15 with type 7
    // gives false here, while a kind named in none of the lists gives true for type 7 below.
    if (isOneOf(kind, {15, 17, 23, 24, 25, 31}))
        return false;
    return !isOneOf(sheetType, {0, 1, 2, 3, 4, 5, 6, 10});
}

// The cast to int lets QCOMPARE set the count against int literals, as it wants the same type on
// both sides.
int imageFrames(const Sheet *sheet)
{
    return int(collectImageItems(sheet, QStringLiteral("ImageItem")).size());
}

int textFrames(const Sheet *sheet)
{
    return int(collectTextItems(sheet, QStringLiteral("TextItem")).size());
}

// Every document of a pack file (decrypted) by id, and the image ids by type.
struct PackContent
{
    QMap<QString, QByteArray> documents;
    QMap<int, QStringList> images;
};

// A file that does not open gives empty content and no error. The caller therefore has to check
// that there are documents before it compares two results, or two failures would count as equal.
PackContent contentOf(const QString &path)
{
    PackContent content;
    DbFile file;
    QString error;
    if (file.open(path, error) == DbFile::NoDocument)
        return content;
    QStringList ids;
    {
        // The block ends the query and then the connector, in reverse order of their declaration,
        // before the file is used again for the documents and closed. That is why the ids are
        // gathered first.
        DbFileConnector connector(&file);
        QSqlQuery query(connector.database());
        query.exec(QStringLiteral("select doc_id from document"));
        while (query.next())
            ids << query.value(0).toString();
    }
    for (const QString &id : std::as_const(ids))
        content.documents.insert(id, file.documentData(id));
    // Each type gets an entry even when it has no images, so two packs that were read have the
    // same five keys.
    for (int type : {0, 1, 2, 3, 4}) {
        QStringList images = file.imageIds(type);
        // Lists compare element by element, so sorting keeps the order in which the ids are stored
        // out of the comparison.
        images.sort();
        content.images.insert(type, images);
    }
    file.close();
    return content;
}

} // namespace

// The test functions share one open pack, mMaster, and the product catalogue, both set up in
// initTestCase. Qt Test runs the slots in the order of their declaration. The last one leaves
// mMaster alone and compares two pack files read through contentOf.
class TestMasterThemePack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void packAndPictures();
    void oneDesignPerFamily();
    void templateLayouts();
    void doublePagesGetTheFramesTheirLayoutsCount();
    void everyProductFindsItsLayouts_data();
    void everyProductFindsItsLayouts();
    void writingAgainGivesTheSameContent();

private:
    QList<Sheet *> templatesOf(const QString &productId);
    std::unique_ptr<ThemePack> mMaster;
};

// The variable is set first, so that whatever reads it below sees the build directory. The
// catalogue comes before the pack, because the tests look designs up by product. If a check fails
// here, Qt Test skips the test functions, which is why they use mMaster without a null check.
void TestMasterThemePack::initTestCase()
{
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY2(QFileInfo::exists(masterThemePackPath()), qPrintable(masterThemePackPath()));
    mMaster.reset(ThemePack::createMasterThemePack());
    QVERIFY(mMaster);
}

// The pack is released while the variable is still set, in the reverse order of the setup.
void TestMasterThemePack::cleanupTestCase()
{
    mMaster.reset();
    qunsetenv("VELMORA_RESOURCES_DIR");
}

// Takes the first design of the product; oneDesignPerFamily checks that there is exactly one. A
// product without a design gives an empty list, so callers have to check for sheets or counts.
QList<Sheet *> TestMasterThemePack::templatesOf(const QString &productId)
{
    const QList<Project *> designs = mMaster->projectsForProduct(catalogueProduct(productId));
    return designs.isEmpty() ? QList<Sheet *>() : designs.first()->sheets();
}

void TestMasterThemePack::packAndPictures()
{
    QVERIFY(mMaster->isMasterThemePack());
    QVERIFY(!mMaster->isLayoutThemePack());
    // The limit is 8,388,608 bytes, and the file has to stay below it.
    QVERIFY(QFileInfo(masterThemePackPath()).size() < 8 * 1024 * 1024);
    QVERIFY(!mMaster->wasReadInPart());
    QCOMPARE(mMaster->version().toString(), QStringLiteral(VELMORA_VERSION_STRING));

    // One generated sticker and one generated background, used by the designs.
    const QStringList stickers = mMaster->dbFile()->imageIds(DbFile::ThemeStickerImage);
    const QStringList backgrounds = mMaster->dbFile()->imageIds(DbFile::ThemeBackgroundImage);
    QCOMPARE(stickers.size(), 1);
    QCOMPARE(backgrounds.size(), 1);
    // A default QSize is -1 by -1 and not valid, so this needs a real size for the stored image.
    QVERIFY(mMaster->dbFile()->imageSize(stickers.first()).isValid());
    QVERIFY(mMaster->dbFile()->imageSize(backgrounds.first()).isValid());

    // The stored main preset is the one the designs give.
    QStringList stored;
    // The values are copied before updateMainPreset works on the preset; afterwards there would be
    // nothing left to compare with.
    for (const ThemePackChangeElement *e : mMaster->mainPreset()->elements())
        stored << e->value();
    QVERIFY(stored.contains(stickers.first()));
    QVERIFY(stored.contains(backgrounds.first()));
    mMaster->projects();
    mMaster->updateMainPreset();
    QStringList rebuilt;
    for (const ThemePackChangeElement *e : mMaster->mainPreset()->elements())
        rebuilt << e->value();
    // Compares lists, so the order of the values and any repeated ones have to match as well.
    QCOMPARE(rebuilt, stored);
}

void TestMasterThemePack::oneDesignPerFamily()
{
    ProductManager *products = ProductManager::instance();
    // Products with the same base product give the same key, so the set ends up with one key per
    // family.
    QSet<QString> keys;
    for (Product *product : products->products())
        keys.insert(products->themePackBaseProduct(product)->themePackKey());
    QSet<QString> entryKeys;
    for (const ThemePack::ProjectInfo &entry : mMaster->projectEntries()) {
        // Has to come before the insert: a set swallows a repeated key, and a second design for a
        // family would go unnoticed.
        QVERIFY2(!entryKeys.contains(entry.themePackKey), qPrintable(entry.themePackKey));
        entryKeys.insert(entry.themePackKey);
    }
    // Equal sets rule out both a family without a design and a design whose key belongs to no
    // product.
    QCOMPARE(entryKeys, keys);

    // Products that share a book's theme packs get the book's design.
    for (Product *product : products->products()) {
        Product *base = products->themePackBaseProduct(product);
        const QList<Project *> designs = mMaster->projectsForProduct(product);
        QCOMPARE(designs.size(), 1);
        // Compares pointers: the design must refer to the catalogue's own object for the base
        // product.
        QCOMPARE(designs.first()->product(), base);
    }
}

void TestMasterThemePack::templateLayouts()
{
    // Books: a cover with one frame and a title, cover halves, end leaves with 1-4 frames and
    // double pages with 2, 3, 4, 6 and 8 frames, each also with a text frame, and with 10 and 12
    // frames, so that a book of 500 photos within 120 pages finds spreads that take them all.
    const QList<Sheet *> book = templatesOf(QStringLiteral("Premium_A4_Portrait"));
    QSet<QString> doubles;
    QList<int> endLeaves;
    int covers = 0;
    int halves = 0;
    for (const Sheet *sheet : book) {
        if (sheet->type() == Sheet::Cover) {
            ++covers;
            QCOMPARE(imageFrames(sheet), 1);
            QCOMPARE(textFrames(sheet), 1);
        } else if (sheet->type() == Sheet::SingleCover) {
            ++halves;
        } else if (sheet->type() == Sheet::LastPage) {
            endLeaves << imageFrames(sheet);
        } else if (sheet->type() == Sheet::DoublePage) {
            // The key is image frames, a slash, text frames: a spread with four photos and one
            // text gives "4/1".
            doubles.insert(QStringLiteral("%1/%2").arg(imageFrames(sheet)).arg(textFrames(sheet)));
        }
    }
    QCOMPARE(covers, 1);
    QVERIFY(halves >= 1);
    // A list and not a set, so the end leaves must come in this order and each count may occur
    // once.
    QCOMPARE(endLeaves, (QList<int>{1, 2, 3, 4}));
    // Looks for the required combinations only; a double page with another mix of frames does not
    // fail the test.
    for (int frames : {2, 3, 4, 6, 8}) {
        QVERIFY2(doubles.contains(QStringLiteral("%1/0").arg(frames)), qPrintable(QString::number(frames)));
        QVERIFY2(doubles.contains(QStringLiteral("%1/1").arg(frames)), qPrintable(QString::number(frames)));
    }
    for (int frames : {10, 12})
        QVERIFY2(doubles.contains(QStringLiteral("%1/0").arg(frames)), qPrintable(QString::number(frames)));

    // Calendars: covers and months with 1-4 frames.
    QSet<int> calendarCovers;
    QSet<int> months;
    for (const Sheet *sheet : templatesOf(QStringLiteral("Calendar_A4_Portrait"))) {
        // Calendar sheets are told apart by their class here, where the book sheets above go by
        // type().
        if (qobject_cast<const CalendarCoverSheet *>(sheet))
            calendarCovers.insert(imageFrames(sheet));
        else if (qobject_cast<const CalendarPageSheet *>(sheet))
            months.insert(imageFrames(sheet));
    }
    QCOMPARE(calendarCovers, (QSet<int>{1, 2, 3, 4}));
    QCOMPARE(months, (QSet<int>{1, 2, 3, 4}));

    // Counts the layouts, not the frames in them.
    QVERIFY(templatesOf(QStringLiteral("Photo_Card_A6")).size() >= 4);

    // The advent calendar's layout has no photo frames.
    const QList<Sheet *> advent = templatesOf(QStringLiteral("Advent_Calendar_A3_Portrait"));
    // Without this check an empty list would pass the loop below without a single comparison.
    QVERIFY(!advent.isEmpty());
    for (const Sheet *sheet : advent)
        QCOMPARE(imageFrames(sheet), 0);

    // Photo prints and strips: a layout per style option, named by it; the strips' frames carry
    // photo-strip borders.
    for (Product *product : ProductManager::instance()->products()) {
        const bool strip = product->isPhotoStrip();
        // Photo prints and strips share the checks on names; those on the frames apply to strips
        // alone.
        if (!strip && !product->isPhotoPrintProduct())
            continue;
        const QList<Sheet *> templates = templatesOf(product->productId());
        QStringList names;
        for (const Sheet *sheet : templates) {
            QVERIFY(!sheet->themePackElementId().isEmpty());
            names << sheet->themePackElementId();
            if (strip) {
                const QList<ImageItem *> frames = collectImageItems(sheet, QStringLiteral("ImageItem"));
                QVERIFY(frames.size() >= 3);
                for (const ImageItem *frame : frames)
                    QVERIFY(frame->isPhotoStripBorder());
            }
        }
        const ProductAttributeKey style =
            strip ? ProductAttribute::photoStripStyle : ProductAttribute::photoPrintStyle;
        // Each style option needs a layout with its id as the name. Layouts with further names are
        // accepted.
        for (const AttributeValue &option : product->attributeValues(style))
            QVERIFY2(names.contains(option.id()), qPrintable(option.id()));
    }
}

// The automatic fill picks a double page's layout by the frames its descriptor counts; the sheet
// must then hold that many, also where two end-leaf pages make up the spread.
void TestMasterThemePack::doublePagesGetTheFramesTheirLayoutsCount()
{
    Product *product = catalogueProduct(QStringLiteral("Premium_A4_Portrait"));
    QVERIFY(product);
    // value(0) gives a null pointer for an empty list, so a missing design is reported by the next
    // line and does not stop the program.
    Project *design = mMaster->projectsForProduct(product).value(0);
    QVERIFY(design);
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(product, false, error));
    QVERIFY2(project, qPrintable(error));
    ThemePackSheetApplier applier(design, project.get());
    const QList<LayoutDescriptor *> layouts = applier.layoutDescriptors(Sheet::DoublePage);
    QVERIFY(!layouts.isEmpty());
    // The loop runs to the end, so the last double page of the new project is the one used.
    Sheet *spread = nullptr;
    for (Sheet *sheet : project->sheets()) {
        if (sheet->type() == Sheet::DoublePage)
            spread = sheet;
    }
    QVERIFY(spread);
    project->suspendUndo();
    bool pairs = false;
    for (const LayoutDescriptor *layout : layouts) {
        pairs = pairs || layout->paired;
        // The layouts go onto the same spread one after another, so each has to replace the frames
        // of the one before: if a layout with 2 frames follows one with 12, the sheet must hold 2
        // and not 14.
        applier.applyLayoutItems(spread, layout, 255, false, false);
        // The message names both source sheets; a layout that lacks one of them prints an empty id
        // in its place.
        QVERIFY2(imageFrames(spread) == layout->imageFrameCount(),
                 qPrintable(QStringLiteral("%1 + %2: %3 frames, counted %4")
                                .arg(layout->sheet ? layout->sheet->sheetId() : QString(),
                                     layout->secondSheet ? layout->secondSheet->sheetId() : QString())
                                .arg(imageFrames(spread))
                                .arg(layout->imageFrameCount())));
    }
    project->resumeUndo();
    // At least one layout must have been a pair of end leaves, or the loop would have passed
    // without trying that case.
    QVERIFY(pairs);
}

// One row per product, so a failure carries the product id. The catalogue is already loaded, since
// initTestCase runs before the data functions.
void TestMasterThemePack::everyProductFindsItsLayouts_data()
{
    QTest::addColumn<QString>("productId");
    for (Product *product : ProductManager::instance()->products())
        QTest::newRow(qPrintable(product->productId())) << product->productId();
}

void TestMasterThemePack::everyProductFindsItsLayouts()
{
    QFETCH(QString, productId);
    Product *product = catalogueProduct(productId);
    QVERIFY(product);
    Project *design = mMaster->projectsForProduct(product).value(0);
    QVERIFY(design);
    // The quick question and the list of designs have to agree.
    QVERIFY(mMaster->hasProjectForProduct(product));
    const int kind = kindOf(product);

    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(product, false, error));
    QVERIFY2(project, qPrintable(error));
    // A gift project starts without sheets, so there is nothing to lay out and the row ends here
    // as passed.
    if (kind == int(Kind::Gift)) {
        QVERIFY(project->sheets().isEmpty());
        return;
    }
    ThemePackSheetApplier applier(design, project.get());
    // Collects the sheet types that a new project of this product really has, each once, so the
    // rule is checked for those and no others.
    QSet<int> types;
    for (const Sheet *sheet : project->sheets())
        types.insert(sheet->type());
    for (int type : std::as_const(types)) {
        const bool none = hasNoLayoutsByRule(kind, type);
        // Works both ways: missing layouts fail where the rule expects some, and so do layouts
        // where it expects none.
        QVERIFY2(applier.layoutDescriptors(type).isEmpty() == none,
                 qPrintable(QStringLiteral("sheet type %1").arg(type)));
    }

    // Laid out, every sheet but the covers gets at least one frame where layouts are offered.
    project->suspendUndo();
    // Covers and sheets without layouts are passed in as well; they are left out only when the
    // frames are counted.
    for (Sheet *sheet : project->sheets())
        applier.applyDefaultLayout(sheet);
    project->resumeUndo();
    for (const Sheet *sheet : project->sheets()) {
        const int type = sheet->type();
        if (isOneOf(type, {Sheet::Cover, Sheet::CalenderCover, Sheet::FirstAndLast, Sheet::BackCover,
                           Sheet::SingleCover}) ||
            hasNoLayoutsByRule(kind, type))
            continue;
        // Photo and text frames count together, so a sheet with no photo frame and one text frame
        // passes. The message gives the sheet's index from 0; indexOf on a list of non-const
        // pointers is the reason for the const_cast.
        QVERIFY2(imageFrames(sheet) + textFrames(sheet) > 0,
                 qPrintable(QStringLiteral("sheet %1 of type %2")
                                .arg(project->sheets().indexOf(const_cast<Sheet *>(sheet)))
                                .arg(type)));
    }
}

void TestMasterThemePack::writingAgainGivesTheSameContent()
{
    // findExecutable gives an empty string when there is no python3. The test then fails; it is
    // not skipped.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QVERIFY2(!python.isEmpty(), "python3 is needed to run the generator");
    const QString source = qEnvironmentVariable("VELMORA_SOURCE_DIR");
    const QString build = qEnvironmentVariable("VELMORA_BUILD_DIR");
    // Qt replaces the six X with random characters and removes the directory with its content when
    // out goes out of scope. The new pack is written there, so the built one stays as it is for
    // the comparison.
    QTemporaryDir out(QDir::homePath() + QStringLiteral("/regenerated-XXXXXX"));
    QVERIFY(out.isValid());
    const QString written = out.filePath(QStringLiteral("MasterThemePack.themepack"));
    QProcess process;
    // Puts the error output into the same stream, so that readAll below shows the generator's
    // messages when it fails.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        python, {source + QStringLiteral("/tools/make_master_themepack.py"), QStringLiteral("--writer"),
                 build + QStringLiteral("/tools/master_themepack_writer"), QStringLiteral("--table"),
                 source + QStringLiteral("/tools/master_layouts.csv"), QStringLiteral("--output"), written});
    // Waits up to 60 seconds. The result is also false when the process could not be started, so
    // the exit code is looked at only after a finished run.
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAll().constData());

    const PackContent built = contentOf(masterThemePackPath());
    const PackContent again = contentOf(written);
    // Guards against a built pack that could not be read, as contentOf reports that by empty
    // content.
    QVERIFY(!built.documents.isEmpty());
    QCOMPARE(again.images, built.images);
    // QMap hands out its keys sorted, so the order in which the query returned the documents plays
    // no part. Equal keys also mean that the loop over the built documents covers the new ones.
    QCOMPARE(again.documents.keys(), built.documents.keys());
    // Compares the decrypted documents byte for byte, one at a time, so that the message can name
    // the id of the one that differs.
    for (auto it = built.documents.cbegin(); it != built.documents.cend(); ++it)
        QVERIFY2(again.documents.value(it.key()) == it.value(), qPrintable(it.key()));
}

// The class is declared in a source file, so the moc output with its meta-object code is included
// at the end, after the full declaration.
VELMORA_TEST_MAIN(TestMasterThemePack)
#include "tst_masterthemepack.moc"
