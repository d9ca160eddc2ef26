// The orientation swap of sheets (sizes, crop box, items, photo refit, face detection), the
// reactions to size and orientation changes, where pasted items land and the stacking bounds.
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/BackgroundImageItem.h"
#include "model/DoublePageSheet.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// No image data is registered under this hash. Its pixel size is known only while a test keeps it
// in ImageManager's size cache, which lets a test make the size unknown by removing the entry.
const QString kFakeHash = QStringLiteral("swapfake4000x3000");

// Gives each test its own project with a product attached, plus helpers that fill it. The product
// is declared before the project because members are destroyed in reverse order, so the product
// outlives the project that points to it.
struct SwapTree
{
    SwapTree()
    {
        QString error;
        // The result is kept, not checked here, so that a test that depends on the file can verify
        // it itself. The error text is dropped.
        fileCreated = project.createFile(error);
        project.connectToRoot();
        product = makeProductOfKind(11);
        project.setProduct(product.get());
    }
    // Runs before any member is destroyed, so the project lets go of its raw product pointer while
    // both objects still exist.
    ~SwapTree() { project.setProduct(nullptr); }
    // Initializes the sheet before the project sees it, so size and crop box are already in place
    // when it is added. The returned pointer is for access only; the fixture never deletes the
    // sheet. T picks a subclass, such as the DoublePageSheet of the paste tests.
    template <class T = Sheet> T *add(int type, const QSizeF &size, const QRectF &crop)
    {
        auto *sheet = new T;
        sheet->initialize(type, size, crop);
        project.addSheet(sheet);
        return sheet;
    }
    // Places the item on the content layer with undo suspended. A test that undoes everything
    // would otherwise take the insertion back as well and could not compare the item's geometry
    // afterwards.
    template <class T = Item> T *addItem(Sheet *sheet, const QRectF &rect)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }
    // Stores a real PNG of one colour in the project and returns the hash to assign to a photo, so
    // there are pixels to examine, unlike with kFakeHash.
    QString registerPng(const QSize &size, const QColor &color)
    {
        return project.imageManager()->registerImageData(pngBytes(size, color), DbFile::PhotoImage,
                                                         QString());
    }

    std::unique_ptr<Product> product;
    Project project;
    bool fileCreated = false;
};

// The caller has to pass the size that belongs to the hash; nothing here compares the two.
ImageItemContent content(const QString &hash, const QSize &pixels)
{
    ImageItemContent value;
    value.imageHash = hash;
    value.imageSize = pixels;
    return value;
}

// The tolerance suits expected values written with two decimals: 133.333 against 133.33 differs by
// about 0.003 and passes. A NaN on either side makes the comparison false, so it fails the check.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

AttributeValue orientation(const QString &id)
{
    return AttributeValue(ProductAttribute::orientation, {{AttributeValueKeys::id, id}});
}

// The gap is fixed, so whole definitions can be compared after an exchange: grid(4, 2) turned has
// to equal grid(2, 4).
MagneticGridDefinition grid(int columns, int rows)
{
    MagneticGridDefinition definition;
    definition.columns = columns;
    definition.rows = rows;
    definition.gap = 2;
    return definition;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows for the slot
// without that ending, and init() and cleanup() run around every row, not just once per test.
class TestSheetOrientation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void swapTransposesSheetAndItems();
    void swapRefitsPhotosAndKeepsFacesInView();
    void swapOfUnusualSheets();
    void swapTurnsGroupMembers_data();
    void swapTurnsGroupMembers();
    void cropBoxFollowsSizeChanges_data();
    void cropBoxFollowsSizeChanges();
    void orientationChangeExchangesThePageGrid_data();
    void orientationChangeExchangesThePageGrid();
    void onlyATurnExchangesThePageGrid_data();
    void onlyATurnExchangesThePageGrid();

    void pasteOffset_data();
    void pasteOffset();
    void pastedCopiesAccumulate();
    void stackingAndBounds();
};

// The detector's result, its call counter and the user defaults are static, so they outlive a
// test's SwapTree and have to be set to a known state before each row.
void TestSheetOrientation::init()
{
    FaceDetector::setResultForTesting(std::nullopt);
    FaceDetector::resetDetectionCountForTesting();
    UserDefault::setUseFaceDetection(false);
    UserDefault::setUseFaceDetectionAutoFill(false);
}

// A failed QCOMPARE returns from the test at once, so state shared between tests is put back here
// and not at the end of a test body. The cached size has to go too, or a later test would find the
// fake photo's size already known.
void TestSheetOrientation::cleanup()
{
    ImageManager::removeCachedImageSize(kFakeHash);
    FaceDetector::setResultForTesting(std::nullopt);
    UserDefault::setUseFaceDetection(false);
    UserDefault::setUseFaceDetectionAutoFill(false);
}

// The swap mirrors geometry along the diagonal: x trades with y and width with height. The item at
// (20, 10) sized 100 × 50 ends at (10, 20) sized 50 × 100. A quarter turn of the page would have
// put it elsewhere.
void TestSheetOrientation::swapTransposesSheetAndItems()
{
    SwapTree tree;
    Sheet *sheet = tree.add(Sheet::Poster, QSizeF(300, 200), QRectF(3, 3, 294, 194));
    Item *item = tree.addItem(sheet, QRectF(20, 10, 100, 50));
    // Built by hand because addItem() only reaches the content layer. This item has to keep its
    // geometry through the swap, in contrast to the content item and the background.
    Item *top = new Item;
    top->initialize(QPointF(5, 7), QSizeF(30, 10));
    tree.project.suspendUndo();
    sheet->topLayer()->addItem(top);
    tree.project.resumeUndo();
    BackgroundImageItem *background = sheet->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(background);
    const QRectF backgroundBefore = background->geometry();

    sheet->swapOrientation();
    QCOMPARE(sheet->size(), QSizeF(200, 300));
    QCOMPARE(sheet->cropBox(), QRectF(3, 3, 194, 294));
    QCOMPARE(item->geometry(), QRectF(10, 20, 50, 100));
    QCOMPARE(background->geometry(), QRectF(backgroundBefore.y(), backgroundBefore.x(),
                                            backgroundBefore.height(), backgroundBefore.width()));
    QCOMPARE(top->geometry(), QRectF(5, 7, 30, 10));
    QCOMPARE(sheet->contentLayer()->size(), QSizeF(200, 300));

    // Undo gives the landscape sheet back, crop box included.
    QVERIFY(tree.project.undoStack()->count() > 0);
    // Undoing until nothing is left avoids relying on how many commands one swap pushes.
    while (tree.project.undoStack()->canUndo())
        tree.project.undoStack()->undo();
    QCOMPARE(sheet->size(), QSizeF(300, 200));
    QCOMPARE(sheet->cropBox(), QRectF(3, 3, 294, 194));
    QCOMPARE(item->geometry(), QRectF(20, 10, 100, 50));
}

// Three photos and an empty box go through one swap. The fake photo shows the arithmetic of the
// refit, the two registered ones show which photos ask for face detection.
void TestSheetOrientation::swapRefitsPhotosAndKeepsFacesInView()
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionAutoFill(true);
    FaceDetector::Result examined;
    examined.state = 2;
    // A canned result makes the outcome independent of what a detector would find in plain
    // coloured images.
    FaceDetector::setResultForTesting(examined);
    SwapTree tree;
    QVERIFY(tree.fileCreated);
    Sheet *sheet = tree.add(Sheet::Poster, QSizeF(300, 200), QRectF(3, 3, 294, 194));

    ImageManager::cacheImageSize(kFakeHash, QSize(4000, 3000));
    auto *photo = tree.addItem<ImageItem>(sheet, QRectF(20, 10, 100, 50));
    photo->assignImage(content(kFakeHash, QSize(4000, 3000)));
    tree.project.suspendUndo();
    // Scale and rotation are moved off their defaults so that the 1.0 and 0.0 expected after the
    // swap prove a reset and not merely an untouched value.
    photo->setImageScale(1.7);
    photo->setImageRotation(30);
    tree.project.resumeUndo();

    // Real photos for the detector: one in a content box, one behind the page.
    auto *faces = tree.addItem<ImageItem>(sheet, QRectF(0, 0, 60, 40));
    faces->assignImage(content(tree.registerPng(QSize(40, 30), Qt::red), QSize(40, 30)));
    BackgroundImageItem *background = sheet->backgroundImageItem(DataTypes::FullPage);
    background->assignImage(content(tree.registerPng(QSize(30, 20), Qt::blue), QSize(30, 20)));
    QVERIFY(!faces->imageHash().isEmpty());
    QVERIFY(!background->imageHash().isEmpty());
    // An empty box is only turned.
    auto *empty = tree.addItem<ImageItem>(sheet, QRectF(1, 2, 3, 4));
    const QRectF backgroundBefore = background->geometry();

    // Assigning the photos may already have used the detector, so the counter restarts here and
    // only the swap is counted.
    FaceDetector::resetDetectionCountForTesting();
    sheet->swapOrientation();
    // The box is now 50 × 100. A 4:3 photo covering it needs height 100 and so width 133.33; the
    // surplus of 83.33 is split evenly, which puts the left edge at -41.67 and the top at 0.
    QVERIFY(near(photo->imageSize().width(), 133.33));
    QVERIFY(near(photo->imageSize().height(), 100));
    QVERIFY(near(photo->imagePos().x(), -41.67));
    QVERIFY(near(photo->imagePos().y(), 0));
    QCOMPARE(photo->imageScale(), 1.0);
    QCOMPARE(photo->imageRotation(), 0.0);
    QCOMPARE(empty->geometry(), QRectF(2, 1, 4, 3));
    // The background covers the turned page; only the content box asked for faces.
    QCOMPARE(background->geometry(), QRectF(backgroundBefore.y(), backgroundBefore.x(),
                                            backgroundBefore.height(), backgroundBefore.width()));
    // Covering means at least as large as the item on both axes; the small allowance absorbs
    // floating point rounding.
    QVERIFY(background->imageSize().width() >= background->width() - 1e-9);
    QVERIFY(background->imageSize().height() >= background->height() - 1e-9);
    QCOMPARE(FaceDetector::detectionCountForTesting(), 1);
}

// Three sheets in one project, each lacking something the ordinary swap relies on: differing
// sides, layers, or a known photo size.
void TestSheetOrientation::swapOfUnusualSheets()
{
    SwapTree tree;
    // Square: nothing changes size, the crop box stays.
    Sheet *square = tree.add(Sheet::Poster, QSizeF(200, 200), QRectF(3, 5, 194, 190));
    Item *item = tree.addItem(square, QRectF(20, 10, 100, 50));
    square->swapOrientation();
    QCOMPARE(square->size(), QSizeF(200, 200));
    // The unequal margins make this meaningful: an exchanged box would read (5, 3, 190, 194).
    // Items are transposed all the same, as the next check shows.
    QCOMPARE(square->cropBox(), QRectF(3, 5, 194, 190));
    QCOMPARE(item->geometry(), QRectF(10, 20, 50, 100));

    // A sheet without layers only turns.
    auto *bare = new Sheet;
    // Setters replace initialize(), which leaves the sheet without layers. The size goes first
    // because setSize() can exchange the sides of a crop box that is already set.
    bare->setSize(QSizeF(300, 200));
    bare->setCropBox(QRectF(3, 3, 294, 194));
    tree.project.addSheet(bare);
    bare->swapOrientation();
    QCOMPARE(bare->size(), QSizeF(200, 300));
    QCOMPARE(bare->cropBox(), QRectF(3, 3, 194, 294));

    // A photo whose pixel size is unknown keeps its geometry.
    Sheet *sheet = tree.add(Sheet::Poster, QSizeF(300, 200), QRectF(3, 3, 294, 194));
    // The size is known while the photo is assigned, so there is a proper fit to remember, and is
    // removed just before the swap so that a refit has nothing to compute from.
    ImageManager::cacheImageSize(kFakeHash, QSize(4000, 3000));
    auto *photo = tree.addItem<ImageItem>(sheet, QRectF(20, 10, 100, 50));
    photo->assignImage(content(kFakeHash, QSize(4000, 3000)));
    const QSizeF imageSize = photo->imageSize();
    const QPointF imagePos = photo->imagePos();
    ImageManager::removeCachedImageSize(kFakeHash);
    sheet->swapOrientation();
    QCOMPARE(photo->geometry(), QRectF(10, 20, 50, 100));
    QCOMPARE(photo->imageSize(), imageSize);
    QCOMPARE(photo->imagePos(), imagePos);
    // A refit that divided by a missing size would leave infinity or NaN here.
    QVERIFY(std::isfinite(photo->imagePos().x()));
}

void TestSheetOrientation::swapTurnsGroupMembers_data()
{
    // Boxes side by side on a 300 × 200 page, grouped as the lists say (indexes into the boxes;
    // a second list groups the first group with the boxes it names).
    QTest::addColumn<QList<int>>("grouped");
    QTest::addColumn<QList<int>>("regrouped");
    QTest::newRow("a group of two") << QList<int>{0, 1} << QList<int>{};
    QTest::newRow("a group within a group") << QList<int>{0, 1} << QList<int>{2};
}

// Compares positions on the page, not within the group, so a swap that turned a group's own
// rectangle but left its members' arrangement alone would fail.
void TestSheetOrientation::swapTurnsGroupMembers()
{
    QFETCH(QList<int>, grouped);
    QFETCH(QList<int>, regrouped);
    SwapTree tree;
    Sheet *sheet = tree.add(Sheet::Poster, QSizeF(300, 200), QRectF(0, 0, 300, 200));
    // All three lie inside the page and have unequal sides or positions, so each turned rectangle
    // is distinct. The second goes from (160, 20, 120, 80) to (20, 160, 80, 120) and ends at 280
    // on a page now 300 high.
    const QList<QRectF> rects{QRectF(20, 20, 120, 80), QRectF(160, 20, 120, 80), QRectF(90, 120, 60, 50)};
    QList<Item *> boxes;
    for (const QRectF &rect : rects)
        boxes.append(tree.addItem(sheet, rect));
    const auto pick = [&boxes](const QList<int> &indexes) {
        QList<Item *> items;
        for (int index : indexes)
            items.append(boxes.at(index));
        return items;
    };
    tree.project.suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, pick(grouped));
    QVERIFY(group);
    // The outer group takes the first group as a member beside the third box. Its pointer is not
    // kept, since onPage reaches it through the parents.
    if (!regrouped.isEmpty())
        QVERIFY(ItemGroup::groupItems(nullptr, QList<Item *>{group} + pick(regrouped)));
    tree.project.resumeUndo();
    // Where a box lies on the page, through the groups above it.
    const auto onPage = [](const Item *item) {
        QRectF rect = item->geometry();
        for (const Item *parent = item->parentItem(); qobject_cast<const ItemGroup *>(parent);
             parent = parent->parentItem())
            rect.translate(parent->pos());
        return rect;
    };
    // Grouping alone must not move a box; checking it first keeps a grouping fault from looking
    // like a swap fault.
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(onPage(boxes.at(i)), rects.at(i));

    sheet->swapOrientation();
    const QRectF page(QPointF(0, 0), sheet->size());
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF r = rects.at(i);
        QCOMPARE(onPage(boxes.at(i)), QRectF(r.y(), r.x(), r.height(), r.width()));
        QVERIFY(page.contains(onPage(boxes.at(i))));
    }
}

// The crop box is exchanged or left alone, never scaled: growing from 200 × 300 to 210 × 320 keeps
// 194 × 290. Square is a kind of its own next to portrait and landscape, so landscape to square
// exchanges too. Margins of 3 and 5 make an exchange visible in the origin as well as the size.
void TestSheetOrientation::cropBoxFollowsSizeChanges_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QSizeF>("newSize");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("portrait to portrait")
        << QSizeF(200, 300) << QRectF(3, 5, 194, 290) << QSizeF(210, 320) << QRectF(3, 5, 194, 290);
    QTest::newRow("landscape to portrait")
        << QSizeF(300, 200) << QRectF(3, 5, 294, 190) << QSizeF(200, 300) << QRectF(5, 3, 190, 294);
    QTest::newRow("portrait to landscape")
        << QSizeF(200, 300) << QRectF(3, 5, 194, 290) << QSizeF(300, 200) << QRectF(5, 3, 290, 194);
    QTest::newRow("square to square")
        << QSizeF(200, 200) << QRectF(3, 3, 194, 194) << QSizeF(300, 300) << QRectF(3, 3, 194, 194);
    QTest::newRow("landscape to square")
        << QSizeF(300, 200) << QRectF(3, 5, 294, 190) << QSizeF(300, 300) << QRectF(5, 3, 190, 294);
    QTest::newRow("empty size counts square")
        << QSizeF(200, 200) << QRectF(3, 3, 194, 194) << QSizeF(0, 0) << QRectF(3, 3, 194, 194);
    QTest::newRow("empty crop box counts square")
        << QSizeF(200, 200) << QRectF() << QSizeF(300, 300) << QRectF();
}

// Goes through setSize() alone, so it covers the reaction to a new size and not the swap itself.
void TestSheetOrientation::cropBoxFollowsSizeChanges()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, crop);
    QFETCH(QSizeF, newSize);
    QFETCH(QRectF, expected);
    SwapTree tree;
    Sheet *sheet = tree.add(Sheet::Poster, size, crop);
    sheet->setSize(newSize);
    QCOMPARE(sheet->size(), newSize);
    QCOMPARE(sheet->cropBox(), expected);
}

void TestSheetOrientation::orientationChangeExchangesThePageGrid_data()
{
    QTest::addColumn<int>("sheetCount");
    QTest::newRow("one sheet") << 1;
    QTest::newRow("three sheets") << 3;
}

void TestSheetOrientation::orientationChangeExchangesThePageGrid()
{
    QFETCH(int, sheetCount);
    SwapTree tree;
    // Indexed by sheet number, so a row may ask for at most three sheets. A single sheet is made a
    // double page instead of the cover, because the page grid is the one that changes.
    const int types[] = {Sheet::Cover, Sheet::DoublePage, Sheet::DoublePage};
    QList<Sheet *> sheets;
    for (int i = 0; i < sheetCount; ++i)
        sheets.append(tree.add(sheetCount == 1 ? int(Sheet::DoublePage) : types[i], QSizeF(300, 200),
                               QRectF(3, 3, 294, 194)));
    // The flag selects the cover's grid: false sets the page grid, true the cover grid. Different
    // values let the test see that only the page grid is exchanged.
    tree.project.setMagnetDefinition(grid(4, 2), false);
    tree.project.setMagnetDefinition(grid(6, 1), true);
    // Attached after the grids are set, so the signals of the setup are not counted.
    SignalRecorder recorder;
    recorder.record("orientation", &tree.project, &Project::orientationChanged);
    for (Sheet *sheet : sheets)
        recorder.record("grid", sheet, &Sheet::magneticGridDefinitionChanged);

    tree.project.setAttribute(ProductAttribute::orientation, orientation("portrait"));
    QCOMPARE(tree.project.magnetDefinition().columns, 2);
    QCOMPARE(tree.project.magnetDefinition().rows, 4);
    QCOMPARE(tree.project.magnetDefinition().gap, 2.0);
    QCOMPARE(tree.project.coverMagnetDefinition(), grid(6, 1));
    QCOMPARE(recorder.count("orientation"), 1);
    // All sheets record under one name, so this is a sum: three sheets give 3, even though the
    // cover's own grid kept its values.
    QCOMPARE(recorder.count("grid"), sheetCount);

    // Another attribute changes nothing; a second orientation change exchanges back.
    tree.project.setAttribute(ProductAttribute::coating,
                              AttributeValue(ProductAttribute::coating, {{AttributeValueKeys::id, "matt"}}));
    QCOMPARE(recorder.count("orientation"), 1);
    tree.project.setAttribute(ProductAttribute::orientation, orientation("landscape"));
    QCOMPARE(tree.project.magnetDefinition(), grid(4, 2));
    QCOMPARE(recorder.count("orientation"), 2);
}

// What counts is whether the sheet turns, not whether the attribute value differs. No value stands
// for the default, so going from none to the default exchanges nothing, while none to portrait and
// back to none both do.
void TestSheetOrientation::onlyATurnExchangesThePageGrid_data()
{
    QTest::addColumn<AttributeValue>("before");
    QTest::addColumn<AttributeValue>("after");
    QTest::addColumn<bool>("exchanged");
    const AttributeValue none;
    const AttributeValue standard(ProductAttribute::orientation, {{AttributeValueKeys::id, "landscape"},
                                                                  {AttributeValueKeys::isDefault, true}});
    const AttributeValue turned(ProductAttribute::orientation, {{AttributeValueKeys::id, "portrait"}});
    // A choice the product no longer offers is replaced by the default when a project opens; the
    // notice about it reports the change with nothing before.
    QTest::newRow("default reported where none was") << none << standard << false;
    QTest::newRow("turned where none was") << none << turned << true;
    QTest::newRow("from turned to none") << turned << none << true;
    QTest::newRow("default to turned") << standard << turned << true;
    QTest::newRow("the same choice") << standard << standard << false;
}

// Emits the change notice directly instead of calling setAttribute(), so each row decides both the
// old and the new value, including an old value of nothing.
void TestSheetOrientation::onlyATurnExchangesThePageGrid()
{
    QFETCH(AttributeValue, before);
    QFETCH(AttributeValue, after);
    QFETCH(bool, exchanged);
    SwapTree tree;
    tree.add(Sheet::DoublePage, QSizeF(300, 200), QRectF(3, 3, 294, 194));
    tree.project.setMagnetDefinition(grid(4, 2), false);
    SignalRecorder recorder;
    recorder.record("orientation", &tree.project, &Project::orientationChanged);
    PropertyObserver::emitPropertyDidChange(&tree.project, &tree.project, PropertyKey::attribute,
                                            QVariant::fromValue(before), QVariant::fromValue(after));
    // A row without a turn has to leave the grid alone and also stay silent.
    QCOMPARE(tree.project.magnetDefinition(), exchanged ? grid(2, 4) : grid(4, 2));
    QCOMPARE(recorder.count("orientation"), exchanged ? 1 : 0);
}

// The page is 416 × 156. A rectangle past the edge is moved until it touches: 400 - 34 + 50 = 416
// and 140 - 14 + 30 = 156, so the page counts and not the crop box. One too large on either axis
// is centred on both: for 500 × 30, (416 - 500) / 2 = -42 and (156 - 30) / 2 = 63. Rectangles
// without a positive, finite extent or position get no offset.
void TestSheetOrientation::pasteOffset_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("copied from the corner") << QRectF(0, 0, 50, 30) << QPointF(10, 10);
    QTest::newRow("kept where it was") << QRectF(100, 40, 50, 30) << QPointF(0, 0);
    QTest::newRow("pulled back onto the page") << QRectF(400, 140, 50, 30) << QPointF(-34, -14);
    QTest::newRow("wider than the page") << QRectF(0, 0, 500, 30) << QPointF(-42, 63);
    QTest::newRow("taller than the page") << QRectF(10, 10, 30, 200) << QPointF(183, -32);
    QTest::newRow("invalid") << QRectF(10, 10, 0, 30) << QPointF(0, 0);
    QTest::newRow("null") << QRectF() << QPointF(0, 0);
    QTest::newRow("negative") << QRectF(10, 10, -5, 30) << QPointF(0, 0);
    QTest::newRow("not a number") << QRectF(qQNaN(), 10, 50, 30) << QPointF(0, 0);
}

void TestSheetOrientation::pasteOffset()
{
    QFETCH(QRectF, rect);
    QFETCH(QPointF, offset);
    SwapTree tree;
    auto *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    QCOMPARE(spread->pasteOffset(rect), offset);
}

// Pastes the same rectangle again and again. Each copy has to be added before the next offset is
// asked for, since the items already on the sheet are what pushes the next copy further.
void TestSheetOrientation::pastedCopiesAccumulate()
{
    SwapTree tree;
    auto *spread = tree.add<DoublePageSheet>(Sheet::DoublePage, QSizeF(416, 156), QRectF(3, 3, 410, 150));
    const QRectF copied(0, 0, 50, 30);
    QList<QPointF> landed;
    for (int i = 0; i < 16; ++i) {
        const QPointF offset = spread->pasteOffset(copied);
        landed.append(copied.topLeft() + offset);
        tree.addItem(spread, copied.translated(offset));
    }
    QCOMPARE(landed.at(0), QPointF(10, 10));
    QCOMPARE(landed.at(1), QPointF(18, 18));
    QCOMPARE(landed.at(2), QPointF(26, 26));
    // Copies step by 8 from (10, 10), so the 15th lands at 10 + 14 × 8 = 122 and ends at 152,
    // still within 156. One more step would end at 160.
    QCOMPARE(landed.at(14), QPointF(122, 122));
    // The 16th would leave the page at the bottom: it starts a new column.
    QCOMPARE(landed.at(15), QPointF(18, 10));

    // A page of no size never scans for ever.
    Sheet *flat = tree.add(Sheet::Poster, QSizeF(0, 0), QRectF());
    // Anything is too large for this page, so the rectangle is centred on it: (0 - 50) / 2 = -25
    // and (0 - 30) / 2 = -15.
    QCOMPARE(flat->pasteOffset(copied), QPointF(-25, -15));
    // A full row of columns gives up at the right edge: the rectangle stays on the page.
    Sheet *narrow = tree.add(Sheet::Poster, QSizeF(60, 40), QRectF(0, 0, 60, 40));
    const QRectF small(0, 0, 20, 20);
    // Puts a tiny item on every spot of the 8 unit steps that start at (10, 10), so the top left
    // corners a paste would try are already taken.
    for (double x = 0; x <= 60; x += 8) {
        for (double y = 0; y <= 40; y += 8)
            tree.addItem(narrow, QRectF(x + 10, y + 10, 1, 1));
    }
    // The source rectangle starts at the origin, so the offset is also the landing position.
    const QPointF stuck = narrow->pasteOffset(small);
    // The base sheet's whole page is twice its width wide.
    QVERIFY(stuck.x() >= 0 && stuck.x() <= 100);
    QVERIFY(stuck.y() >= 0 && stuck.y() <= 20);
}

// Items get their stacking position in the order they are added, so five items span 0 to 4,
// whichever of them is passed in to ask.
void TestSheetOrientation::stackingAndBounds()
{
    SwapTree tree;
    Sheet *sheet = tree.add(Sheet::Poster, QSizeF(300, 200), QRectF(3, 3, 294, 194));
    QList<Item *> items;
    for (int i = 0; i < 5; ++i)
        items.append(tree.addItem(sheet, QRectF(10 * i, 5 * i, 20, 10)));
    QCOMPARE(sheet->maxZValue(items.first()), 4);
    QCOMPARE(sheet->minZValue(items.first()), 0);
    QVERIFY(Sheet::itemsBoundingRect({}).isNull());
    // The last item starts at (40, 20) and measures 20 × 10, which gives the far corner (60, 30).
    QCOMPARE(Sheet::itemsBoundingRect(items), QRectF(0, 0, 60, 30));
    // Rotation does not count; an item of no size still does.
    tree.project.suspendUndo();
    items.at(1)->setRotation(45);
    tree.project.resumeUndo();
    // QRectF's own union skips a null rectangle, so a plain union would lose this item; the
    // expected bounds have to reach its point at (100, 100).
    Item *dot = tree.addItem(sheet, QRectF(100, 100, 0, 0));
    // Read after the rotation, so the expectation holds even if rotating changes the position. The
    // size used below stays the unrotated 20 × 10.
    const QPointF turned = items.at(1)->pos();
    QCOMPARE(Sheet::itemsBoundingRect({items.at(1), dot}),
             QRectF(QPointF(std::min(turned.x(), 100.0), std::min(turned.y(), 100.0)),
                    QPointF(std::max(turned.x() + 20, 100.0), std::max(turned.y() + 10, 100.0))));
}

VELMORA_TEST_MAIN(TestSheetOrientation)
#include "tst_sheetorientation.moc"
