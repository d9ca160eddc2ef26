// The sheet's side of layouting: layout sides and the items on them, the placements handed to
// the applier (a recording stand-in), groups dissolved without an editor scene, layout buttons
// and names, removal with a new layout, preset colours, layer removal and a free place for an item.
#include "LogCapture.h"
#include "PresetFixture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "model/BackgroundImageItem.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/MagneticGridDefinition.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"
#include "util/ItemGroupUndoCommand.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QPointer>
#include <QSet>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// A single page whose grid is chosen by the test.
class GridSheet : public Sheet
{
public:
    // The grid is read from the public field at each call, so a test can set rows and columns on
    // the instance after creating it and before it asks the sheet for a free place.
    MagneticGridDefinition magneticGridDefinition() const override { return definition; }
    MagneticGridDefinition definition;
};

// What the stand-in applier was asked.
struct ApplierCall
{
    // Name of the overridden applier method that filled this entry. Fields that method does not
    // set keep their defaults, so an applyLayoutToSheet entry has empty kinds and zero counts.
    QString operation;
    Sheet *sheet = nullptr;
    Sheet *templateSheet = nullptr;
    int elementType = 0;
    // Runs parallel to identifiers and styles: index i in all three belongs to the i-th placement
    // of the list, in the order the sheet built it.
    QList<int> kinds;
    QStringList identifiers;
    int imageCount = 0;
    int textCount = 0;
    bool keepItemStyles = false;
    bool useTemplateColors = false;
    Project *templateProject = nullptr;
    // Guarded pointers, because the entry outlives the call. A style deleted after the applier
    // returns then reads as null instead of dangling, which is how a test sees what the sheet
    // released.
    QList<QPointer<ItemStyle>> styles;
};

// The script and the log of one test row: calls collects what the sheet asked, while results and
// styleTaker tell the applier what to answer and do.
struct ApplierRecord
{
    QList<ApplierCall> calls;
    // Answers for autoLayoutSide, used up from the front. With {false, true} the first side laid
    // out reports failure and the second success; once the list is empty, further calls report
    // success.
    QList<bool> results;
    // A frame that takes the style of the first placement that carries one.
    Item *styleTaker = nullptr;
    bool nextResult() { return results.isEmpty() ? true : results.takeFirst(); }
};

// Appliers are created deep inside the sheet's code, where a test cannot hand them anything, so
// they reach the record through this global. They dereference it without a check, so it must be
// set whenever a layout may run.
ApplierRecord *g_record = nullptr;

// Changes no layout itself. Both overrides write down their arguments, so whatever else a test
// sees changing on the sheet was done by the sheet and not by an applier, except for the frame
// named in styleTaker.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    using ThemePackSheetApplier::ThemePackSheetApplier;

    bool autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &placements) override
    {
        ApplierCall call;
        call.operation = QStringLiteral("autoLayoutSide");
        call.sheet = sheet;
        call.elementType = elementType;
        // The placements are copied out here, during the call, because the list belongs to the
        // caller and its styles may be gone once this method returns.
        for (const ImagePlacement &placement : std::as_const(placements)) {
            call.kinds.append(placement.kind());
            call.identifiers.append(placement.identifier());
            call.styles.append(placement.itemStyle());
            // Only the first placement with a style is used: the pointer is cleared after the
            // hand-over, so later placements in the list, and later calls, leave the frame alone.
            if (g_record->styleTaker && placement.itemStyle()) {
                // The style is set with undo suspended, so the hand-over is not recorded as a step
                // of its own.
                PropertyObserver::suspendUndo(sheet);
                g_record->styleTaker->setItemStyle(placement.itemStyle());
                PropertyObserver::resumeUndo(sheet);
                g_record->styleTaker = nullptr;
            }
        }
        call.imageCount = placements.imageCount();
        call.textCount = placements.textCount();
        call.templateProject = templateProject();
        g_record->calls.append(call);
        // The entry is appended before the answer is taken, so a call that reports failure is
        // counted too.
        return g_record->nextResult();
    }
    void applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepItemStyles,
                            bool useTemplateColors) override
    {
        // This operation has no result to script. It does not touch the results list, so answers
        // queued there stay for later autoLayoutSide calls.
        ApplierCall call;
        call.operation = QStringLiteral("applyLayoutToSheet");
        call.sheet = sheet;
        call.templateSheet = templateSheet;
        call.elementType = elementType;
        call.keepItemStyles = keepItemStyles;
        call.useTemplateColors = useTemplateColors;
        call.templateProject = templateProject();
        g_record->calls.append(call);
    }
};

// An item that notes when it is recoloured.
class RecolourProbe : public Item
{
public:
    // The list is borrowed and shared by several probes, so it must still exist whenever a preset
    // is applied to one of them.
    explicit RecolourProbe(QList<Item *> *seen) : mSeen(seen) {}
    void applyThemePackPreset(const ThemePackPreset *preset) override
    {
        // The probe notes itself before the base class runs, so the shared list holds the probes
        // in the order in which they were called.
        mSeen->append(this);
        Item::applyThemePackPreset(preset);
    }

private:
    QList<Item *> *mSeen;
};

// A project with a product, ready to take sheets. Sheets and items are built through addSheet and
// add, so that the setup leaves no item steps on the undo stack and tests can compare step counts.
struct Tree
{
    explicit Tree(int productKind = 1)
    {
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
        project.connectToRoot();
    }
    // The product belongs to the unique_ptr and not to the project, so the project lets go of it
    // before either member is destroyed.
    ~Tree() { project.setProduct(nullptr); }

    // The default size is a spread of 420 by 297, which puts the fold at x 210; the positions in
    // the tests are chosen around that line. The page rectangle covers the whole sheet.
    template <class S = Sheet> S *addSheet(int type, const QSizeF &size = QSizeF(420, 297))
    {
        auto *sheet = new S;
        // The sheet gets its type and size before it joins the project, so the project never holds
        // a half-built one.
        sheet->initialize(type, size, QRectF(QPointF(0, 0), size));
        project.addSheet(sheet);
        return sheet;
    }
    // Without a parent the item goes to the content layer. The position is relative to the parent:
    // (5, 5) in a group at (190, 0) lies at (195, 5) on the sheet.
    template <class T> T *add(Sheet *sheet, const QPointF &pos, const QSizeF &size, Item *parent = nullptr)
    {
        auto *item = new T;
        item->initialize(pos, size);
        // Adding is done with undo suspended, because tests count the steps made by the call under
        // test. A recorded addition would also be what the next undo takes back.
        project.suspendUndo();
        (parent ? parent : sheet->contentLayer())->addItem(item);
        project.resumeUndo();
        return item;
    }
    QUndoStack *stack() const { return project.undoStack(); }

    // Declared before the project, so it is destroyed after it.
    std::unique_ptr<Product> product;
    Project project;
};

} // namespace

// Qt Test runs init and cleanup around each data row, not just around each function, so every row
// starts with an empty record and an available master project. A function ending in _data supplies
// the rows for the slot of the same name.
class TestSheetLayouting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutElementTypes_data();
    void layoutElementTypes();
    void layoutElementTypeOfItem();
    void itemsOnSide_data();
    void itemsOnSide();
    void itemsOnSideOfGroupsAndRotations();
    void itemsOnSideByClass();
    void imagePlacementsOrder();
    void autoLayoutList();
    void autoLayoutEmptySide();
    void autoLayoutReleasesUntakenStyles();
    void titleTextForSinglePhoto_data();
    void titleTextForSinglePhoto();
    void autoLayoutDissolvesGroups_data();
    void autoLayoutDissolvesGroups();
    void autoLayoutLeavesAHeldGroupToItsStep();
    void autoLayoutResult();
    void autoLayoutAllSides();
    void withoutMasterProject();
    void applyLayoutPassesFlags_data();
    void applyLayoutPassesFlags();
    void layoutButtonCodes_data();
    void layoutButtonCodes();
    void layoutName();
    void removeItemsWithAutoLayout_data();
    void removeItemsWithAutoLayout();
    void removeItemsIsUndoable();
    void presetBackgroundColors();
    void presetBackgroundColorsSingleMode();
    void presetElementsThatGiveNoColour_data();
    void presetElementsThatGiveNoColour();
    void removeLayer();
    void findFreeItemRect_data();
    void findFreeItemRect();

private:
    ApplierRecord mRecord;
    Project mTemplate;
    // Set to false by a test to make the master project lookup return null, as if none existed for
    // the product.
    bool mHasMaster = true;
};

void TestSheetLayouting::init()
{
    // Scripted results or calls left over from an earlier row would shift the answers and counts
    // of the next one, so the record is replaced as a whole.
    mRecord = ApplierRecord();
    mHasMaster = true;
    g_record = &mRecord;
    // The lambda captures nothing: the applier it makes finds the record through the global. It
    // returns a raw pointer that the code asking for the applier has to delete.
    ThemePackSheetApplier::setFactoryForTesting([](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project);
    });
    // The flag is read at each lookup and not when the lambda is installed, so a test can switch
    // the master project off and on between two calls. A null product gives null in either case.
    ThemePackManager::setMasterProjectLookupForTesting(
        [this](const Product *product) { return product && mHasMaster ? &mTemplate : nullptr; });
}

void TestSheetLayouting::cleanup()
{
    ThemePackSheetApplier::setFactoryForTesting({});
    ThemePackManager::setMasterProjectLookupForTesting({});
    g_record = nullptr;
}

void TestSheetLayouting::layoutElementTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("sides");

    // The order in each list matters, not just its members: laying out all sides follows it, and
    // an item lying on two sides is given the first one. A double page therefore lists 4 before 2.
    QTest::newRow("cover") << 0 << QList<int>{256, 512};
    QTest::newRow("single cover") << 11 << QList<int>{256, 512};
    QTest::newRow("first page") << 1 << QList<int>{4};
    QTest::newRow("double page") << 2 << QList<int>{4, 2};
    QTest::newRow("first and last") << 6 << QList<int>{4, 2};
    QTest::newRow("last page") << 3 << QList<int>{2};
    QTest::newRow("back cover") << 10 << QList<int>{128};
    for (int type : {4, 5, 7, 8, 9})
        QTest::addRow("type %d", type) << type << QList<int>{8};
}

void TestSheetLayouting::layoutElementTypes()
{
    QFETCH(int, type);
    QFETCH(QList<int>, sides);
    Sheet sheet;
    sheet.initialize(type, QSizeF(420, 297), QRectF(0, 0, 420, 297));
    QCOMPARE(sheet.layoutElementTypes(), sides);
}

void TestSheetLayouting::layoutElementTypeOfItem()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    Item *left = t.add<ImageItem>(spread, QPointF(10, 10), QSizeF(40, 40));
    // Reaches from 190 to 230, so 20 of its 40 units lie on each side of the fold at 210 and both
    // pages hold it. Side 4 is asked first and wins.
    Item *across = t.add<ImageItem>(spread, QPointF(190, 10), QSizeF(40, 40));
    Item *right = t.add<ImageItem>(spread, QPointF(300, 10), QSizeF(40, 40));
    // Held by neither page, so the answer is 8, a value that is not among the sides of a double
    // page.
    Item *outside = t.add<ImageItem>(spread, QPointF(1000, 10), QSizeF(40, 40));
    QCOMPARE(spread->layoutElementTypeOfItem(left), 2);
    // The first side in order that holds it.
    QCOMPARE(spread->layoutElementTypeOfItem(across), 4);
    QCOMPARE(spread->layoutElementTypeOfItem(right), 4);
    QCOMPARE(spread->layoutElementTypeOfItem(outside), 8);

    // One side: that side, wherever the item lies.
    auto *page = t.addSheet(Sheet::LastPage, QSizeF(210, 297));
    // A position far beyond the 210 wide page, which would be on no side if it were tested; with a
    // single side the answer does not depend on the position.
    Item *far = t.add<ImageItem>(page, QPointF(5000, 0), QSizeF(10, 10));
    QCOMPARE(page->layoutElementTypeOfItem(far), 2);
}

void TestSheetLayouting::itemsOnSide_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");

    // The box is 40 wide and the fold is at 210. From 190 to 230 it has 20 on each page, and half
    // is enough to count.
    QTest::newRow("exactly half on each page") << 190.0 << true << true;
    // From 195 to 235 the box has 15 units on the left page and 25 on the right, so the left page
    // falls short of the 20 it needs.
    QTest::newRow("less than half on the left") << 195.0 << false << true;
    // The edges 190.5 and 230.5 are cut to 190 and 230, which is exactly half on each page again.
    // Without the cut the left page would have only 19.5 and would lose the box.
    QTest::newRow("edges truncated") << 190.5 << true << true;
    QTest::newRow("left page") << 100.0 << true << false;
    QTest::newRow("right page") << 300.0 << false << true;
    QTest::newRow("beyond the sheet") << 500.0 << false << false;
}

void TestSheetLayouting::itemsOnSide()
{
    QFETCH(double, x);
    QFETCH(bool, left);
    QFETCH(bool, right);

    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    Item *box = t.add<ImageItem>(spread, QPointF(x, 50), QSizeF(40, 30));
    // 2 and 256 stand for the same left half and 4 and 512 for the same right half, so each pair
    // has to give the same answer for the box.
    QCOMPARE(spread->itemsOnSide(2, "ImageItem").contains(box), left);
    QCOMPARE(spread->itemsOnSide(256, "ImageItem").contains(box), left);
    QCOMPARE(spread->itemsOnSide(4, "ImageItem").contains(box), right);
    QCOMPARE(spread->itemsOnSide(512, "ImageItem").contains(box), right);
    // The whole sheet (element types 1, 8, 128).
    QCOMPARE(spread->itemsOnSide(8, "ImageItem").contains(box), x < 420);
}

void TestSheetLayouting::itemsOnSideOfGroupsAndRotations()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    // The group begins left of the fold. Its member covers 195 to 235 on the sheet, with 15 units
    // on the left page and 25 on the right, so the member's own position (5, 5) must be mapped
    // through the group first.
    auto *group = t.add<ItemGroup>(spread, QPointF(190, 0), QSizeF(60, 60));
    // Tested at (195, 5): on the right page only (at (5, 5) it would be on the left).
    Item *member = t.add<ImageItem>(spread, QPointF(5, 5), QSizeF(40, 40), group);
    QCOMPARE(spread->itemsOnSide(2, "ImageItem"), QList<Item *>{});
    QCOMPARE(spread->itemsOnSide(4, "ImageItem"), QList<Item *>{member});

    // Turned by 90 degrees about its top-left corner, a box at x 205 reaches back from 195 to 205.
    auto *turned = t.add<TextItem>(spread, QPointF(205, 100), QSizeF(40, 10));
    // Unturned, the box would cover 205 to 245 and belong to the right page. Turned by 90 degrees,
    // its height of 10 extends to the left, so all of it lies left of the fold.
    t.project.suspendUndo();
    // The origin is set to the corner explicitly, since the expected range of 195 to 205 holds
    // only for a turn about that point.
    turned->setRotationOrigin(QPointF(0, 0));
    turned->setRotation(90);
    t.project.resumeUndo();
    // The position still names the unturned corner, so the test for a side cannot be made from
    // position and size alone; it has to take the rotation into account.
    QCOMPARE(turned->pos(), QPointF(205, 100));
    QCOMPARE(spread->itemsOnSide(2, "TextItem"), QList<Item *>{turned});
    QCOMPARE(spread->itemsOnSide(4, "TextItem"), QList<Item *>{});
}

void TestSheetLayouting::itemsOnSideByClass()
{
    Tree t;
    auto *page = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    Item *photo = t.add<ImageItem>(page, QPointF(10, 10), QSizeF(40, 40));
    // Same place and size as the photo, so only the class can keep it out of the result.
    t.add<StickerItem>(page, QPointF(10, 10), QSizeF(40, 40));
    Item *text = t.add<TextItem>(page, QPointF(10, 60), QSizeF(40, 40));
    // The page does have a background image item. That makes the next comparison meaningful:
    // asking for ImageItem has to leave the background out.
    QVERIFY(page->backgroundImageItem(DataTypes::FullPage));
    QCOMPARE(page->itemsOnSide(4, "ImageItem"), QList<Item *>{photo});
    QCOMPARE(page->itemsOnSide(4, "TextItem"), QList<Item *>{text});
    // Everything, layers included, in the sheet's order.
    QCOMPARE(page->itemsOnSide(4, QString()), page->itemsOfClass(QString()));
    QVERIFY(page->itemsOnSide(4, QString()).contains(page->contentLayer()));
}

void TestSheetLayouting::imagePlacementsOrder()
{
    Tree t;
    auto *page = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    // A text box is added before the photo on purpose: the placements have to come out with photos
    // first and texts after them, not in the order of the layer.
    t.add<TextItem>(page, QPointF(0, 0), QSizeF(40, 20));
    auto *photo = t.add<ImageItem>(page, QPointF(0, 30), QSizeF(90, 60));
    t.add<TextItem>(page, QPointF(0, 100), QSizeF(40, 20));
    const ImagePlacementList placements = page->imagePlacements(4);
    QCOMPARE(placements.size(), 3);
    QCOMPARE(placements.at(0).kind(), 1);
    // Width by height of the box: 90 / 60 = 1.5.
    QCOMPARE(placements.at(0).aspectRatio(), 1.5);
    QCOMPARE(placements.at(1).kind(), 2);
    QCOMPARE(placements.at(2).kind(), 2);
    QCOMPARE(placements.imageCount(), 1);
    QCOMPARE(placements.textCount(), 2);
    // The placement carries a copy of the photo's style. Whoever asks for the list therefore owns
    // those copies, and the loop below deletes them.
    QVERIFY(placements.at(0).itemStyle() != photo->itemStyle());
    for (const ImagePlacement &placement : placements)
        delete placement.itemStyle();
}

void TestSheetLayouting::autoLayoutList()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    t.add<TextItem>(spread, QPointF(220, 0), QSizeF(40, 20));
    t.add<ImageItem>(spread, QPointF(220, 30), QSizeF(40, 40));
    t.add<ImageItem>(spread, QPointF(20, 30), QSizeF(40, 40));

    ImagePlacementList dropped;
    // Kind 0 marks a photo handed in by the caller, in contrast to kind 1 for a photo box and kind
    // 2 for a text box already on the sheet.
    dropped.append(ImagePlacement(0));
    dropped.append(ImagePlacement(0));
    QVERIFY(spread->applyAutoLayout(4, dropped));
    QCOMPARE(mRecord.calls.size(), 1);
    const ApplierCall call = mRecord.calls.first();
    QCOMPARE(call.operation, QStringLiteral("autoLayoutSide"));
    QCOMPARE(call.sheet, spread);
    QCOMPARE(call.elementType, 4);
    QCOMPARE(call.templateProject, &mTemplate);
    // The new photos, then the side's photo, then its text; the left page's photo is not there.
    QCOMPARE(call.kinds, (QList<int>{0, 0, 1, 2}));
    // The identifiers show that the caller's own placements are passed on in their order, and not
    // replaced by new ones of the same kind.
    QCOMPARE(call.identifiers.mid(0, 2),
             (QStringList{dropped.at(0).identifier(), dropped.at(1).identifier()}));
    // Kinds 0 and 1 both count as images: two given photos and one box make 3.
    QCOMPARE(call.imageCount, 3);
    QCOMPARE(call.textCount, 1);
}

void TestSheetLayouting::autoLayoutEmptySide()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    t.add<ImageItem>(spread, QPointF(20, 30), QSizeF(40, 40));
    // The right page holds a sticker only. Stickers give no placement, and the photo lies on the
    // other page, so there is nothing to lay out on side 4.
    t.add<StickerItem>(spread, QPointF(220, 30), QSizeF(40, 40));
    const int steps = t.stack()->count();
    // Nothing to do is a success: the result is true although no applier was called and no undo
    // step was made.
    QVERIFY(spread->applyAutoLayout(4, ImagePlacementList()));
    QVERIFY(mRecord.calls.isEmpty());
    QCOMPARE(t.stack()->count(), steps);
    // Not even an applier is needed.
    mHasMaster = false;
    QVERIFY(spread->applyAutoLayout(4, ImagePlacementList()));
}

void TestSheetLayouting::autoLayoutReleasesUntakenStyles()
{
    Tree t;
    auto *page = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    auto *photo = t.add<ImageItem>(page, QPointF(10, 10), QSizeF(50, 50));
    t.add<TextItem>(page, QPointF(10, 100), QSizeF(50, 20));
    // The frame is an ordinary photo box on the same side, so it also gives a placement with a
    // copy of its own style, besides taking the caller's.
    auto *frame = t.add<ImageItem>(page, QPointF(100, 10), QSizeF(50, 50));

    // A dropped photo with a style of the caller's: never released by the sheet.
    auto *given = new DefaultImageItemStyle;
    given->initDefaults();
    ImagePlacement dropped(0);
    dropped.setItemStyle(given);
    ImagePlacementList placements;
    placements.append(dropped);

    // The given photo comes first in the list and carries a style, so that is the one the
    // recording applier hands to the frame.
    mRecord.styleTaker = frame;
    QVERIFY(page->applyAutoLayout(4, placements));
    const ApplierCall call = mRecord.calls.first();
    // One given photo, the two photo boxes and the text box. Index 0 is the caller's; 1 to 3 carry
    // copies the sheet made and must delete.
    QCOMPARE(call.styles.size(), 4);
    QCOMPARE(call.styles.at(0).data(), given);
    // The frame took the caller's style; the copies of the boxes' styles that no frame took are gone.
    QCOMPARE(frame->itemStyle(), given);
    QVERIFY(!call.styles.at(1));
    QVERIFY(!call.styles.at(2));
    QVERIFY(!call.styles.at(3));
    // Only the copies are deleted; the box keeps the style it had.
    QVERIFY(photo->itemStyle());
}

void TestSheetLayouting::titleTextForSinglePhoto_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("photosGiven");
    QTest::addColumn<bool>("boxOnSide");
    QTest::addColumn<QList<int>>("kinds");

    // One given photo on side 512 of a type 0 sheet without boxes: a text placement of kind 2 is
    // added after it. The rows below change one condition at a time, and with each change the
    // added text goes away, except on type 4, which behaves like the front cover.
    QTest::newRow("front cover") << 0 << 512 << 1 << false << QList<int>{0, 2};
    QTest::newRow("front cover with a box") << 0 << 512 << 1 << true << QList<int>{0, 1};
    QTest::newRow("front cover, two photos") << 0 << 512 << 2 << false << QList<int>{0, 0};
    // The same sheet and photo, but the other side: no text is added there.
    QTest::newRow("back of the cover") << 0 << 256 << 1 << false << QList<int>{0};
    QTest::newRow("calendar cover") << 4 << 8 << 1 << false << QList<int>{0, 2};
    QTest::newRow("calendar cover with a box") << 4 << 8 << 1 << true << QList<int>{0, 1};
    QTest::newRow("calendar page") << 5 << 8 << 1 << false << QList<int>{0};
    // Type 11 has the same sides as type 0 but gets no added text, so the sheet type is part of
    // the condition and not just the side.
    QTest::newRow("single cover") << 11 << 512 << 1 << false << QList<int>{0};
}

void TestSheetLayouting::titleTextForSinglePhoto()
{
    QFETCH(int, type);
    QFETCH(int, side);
    QFETCH(int, photosGiven);
    QFETCH(bool, boxOnSide);
    QFETCH(QList<int>, kinds);

    Tree t;
    // A plain Sheet and not a DoublePageSheet, so the box at x 10 counts for side 512 too,
    // although that would be the right half of a spread.
    auto *sheet = t.addSheet(type);
    if (boxOnSide)
        t.add<ImageItem>(sheet, QPointF(10, 10), QSizeF(50, 50));
    ImagePlacementList dropped;
    for (int i = 0; i < photosGiven; ++i)
        dropped.append(ImagePlacement(0));
    QVERIFY(sheet->applyAutoLayout(side, dropped));
    QCOMPARE(mRecord.calls.size(), 1);
    QCOMPARE(mRecord.calls.first().kinds, kinds);
    QCOMPARE(mRecord.calls.first().textCount, int(kinds.count(2)));
}

void TestSheetLayouting::autoLayoutDissolvesGroups_data()
{
    QTest::addColumn<bool>("recording");
    QTest::newRow("recording") << true;
    QTest::newRow("undo suspended") << false;
}

void TestSheetLayouting::autoLayoutDissolvesGroups()
{
    // No editor scene anywhere: the members still take their page geometry.
    QFETCH(bool, recording);
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    // A guarded pointer, because one of the rows expects the group to be deleted during the
    // layout.
    QPointer<ItemGroup> group = t.add<ItemGroup>(spread, QPointF(230, 40), QSizeF(80, 80));
    auto *photo = t.add<ImageItem>(spread, QPointF(0, 0), QSizeF(40, 40), group);
    auto *text = t.add<TextItem>(spread, QPointF(40, 60), QSizeF(40, 20), group);
    // Lies on the left page and must survive a layout of side 4, so groups are dissolved by side
    // and not for the whole sheet.
    auto *otherGroup = t.add<ItemGroup>(spread, QPointF(20, 40), QSizeF(40, 40));
    t.add<ImageItem>(spread, QPointF(0, 0), QSizeF(40, 40), otherGroup);
    const int steps = t.stack()->count();

    if (!recording)
        t.project.suspendUndo();
    QVERIFY(spread->applyAutoLayout(4, ImagePlacementList()));
    if (!recording)
        t.project.resumeUndo();
    QCOMPARE(photo->parentItem(), spread->contentLayer());
    QCOMPARE(text->parentItem(), spread->contentLayer());
    // The members were placed relative to the group at (230, 40). Leaving it, they take sheet
    // positions: (0, 0) becomes (230, 40), and (40, 60) becomes (270, 100).
    QCOMPARE(photo->pos(), QPointF(230, 40));
    QCOMPARE(text->pos(), QPointF(270, 100));
    // The two freed members and the group of the left page.
    QCOMPARE(spread->contentLayer()->items().size(), 3);
    // The group of the other page stays.
    QCOMPARE(otherGroup->parentItem(), spread->contentLayer());
    QCOMPARE(mRecord.calls.size(), 1);
    // The freed members appear as placements of their own, so the groups are dissolved before the
    // list is built.
    QCOMPARE(mRecord.calls.first().kinds, (QList<int>{1, 2}));
    if (!recording) {
        // Out of the tree and held by no step, the dissolved group is deleted.
        QVERIFY(!group);
        QCOMPARE(t.stack()->count(), steps);
        return;
    }
    // Dissolving is a step that holds the group: undo forms it again with its members.
    QCOMPARE(t.stack()->count(), steps + 1);
    QVERIFY(group);
    t.stack()->undo();
    QCOMPARE(group->parentItem(), spread->contentLayer());
    QCOMPARE(photo->parentItem(), group.data());
    QCOMPARE(text->parentItem(), group.data());
    // Back in the group the photo's own position is relative again, so the comparison uses the
    // position on the sheet, which must not have moved.
    QCOMPARE(photo->sheetPos(), QPointF(230, 40));
    QCOMPARE(spread->contentLayer()->items().size(), 2);
    t.stack()->redo();
    QCOMPARE(photo->parentItem(), spread->contentLayer());
    QCOMPARE(photo->pos(), QPointF(230, 40));
}

void TestSheetLayouting::autoLayoutLeavesAHeldGroupToItsStep()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    Item *photo = t.add<ImageItem>(spread, QPointF(230, 40), QSizeF(40, 40));
    Item *text = t.add<TextItem>(spread, QPointF(280, 100), QSizeF(40, 20));
    // Grouped as one step, which holds the group from then on.
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {photo, text});
    QVERIFY(group);
    // Taken after grouping, so the grouping step is the one at index steps - 1; the lookup further
    // down relies on this.
    const int steps = t.stack()->count();

    // A layout made while undo is suspended dissolves the group directly.
    t.project.suspendUndo();
    QVERIFY(spread->applyAutoLayout(4, ImagePlacementList()));
    t.project.resumeUndo();
    QCOMPARE(photo->parentItem(), spread->contentLayer());
    // With undo suspended the layout adds no step, so the grouping step stays the last one on the
    // stack.
    QCOMPARE(t.stack()->count(), steps);
    // Out of the tree, the group is left to the step that holds it ...
    QVERIFY(group);
    // Without a parent object nothing but the undo step can delete the group. Deleting it during
    // the layout would leave that step with a dangling pointer.
    QVERIFY(!group->parent());
    const auto *step = dynamic_cast<const ItemGroupUndoCommand *>(t.stack()->command(steps - 1));
    QVERIFY(step && step->ownsGroup());
    // ... which deletes it when it goes.
    t.stack()->clear();
    QVERIFY(!group);
    // Clearing the stack deletes the group but not its former members, which have belonged to the
    // content layer since the layout.
    QCOMPARE(text->parentItem(), spread->contentLayer());
}

void TestSheetLayouting::autoLayoutResult()
{
    Tree t;
    auto *page = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    t.add<ImageItem>(page, QPointF(10, 10), QSizeF(50, 50));
    // The result of the applier is passed on unchanged. A failed layout does not block the next
    // one: both calls reach the applier.
    mRecord.results = {false, true};
    QVERIFY(!page->applyAutoLayout(4, ImagePlacementList()));
    QVERIFY(page->applyAutoLayout(4, ImagePlacementList()));
    QCOMPARE(mRecord.calls.size(), 2);
}

void TestSheetLayouting::autoLayoutAllSides()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    t.add<ImageItem>(spread, QPointF(20, 30), QSizeF(40, 40));
    t.add<ImageItem>(spread, QPointF(220, 30), QSizeF(40, 40));
    // Without arguments the sides are laid out one after another in the order of
    // layoutElementTypes, so 4 comes before 2, and each call gets only the photo of its own page.
    QVERIFY(spread->applyAutoLayout());
    QCOMPARE(mRecord.calls.size(), 2);
    QCOMPARE(mRecord.calls.at(0).elementType, 4);
    QCOMPARE(mRecord.calls.at(1).elementType, 2);
    for (const ApplierCall &call : std::as_const(mRecord.calls))
        QCOMPARE(call.kinds, QList<int>{1});

    // The first false ends it.
    mRecord = ApplierRecord();
    mRecord.results = {false, true};
    QVERIFY(!spread->applyAutoLayout());
    // The true queued second is never asked for, so the left page is not laid out after the right
    // page failed.
    QCOMPARE(mRecord.calls.size(), 1);
}

void TestSheetLayouting::withoutMasterProject()
{
    Tree t;
    auto *page = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    t.add<ImageItem>(page, QPointF(10, 10), QSizeF(50, 50));
    mHasMaster = false;
    {
        // Each block has a capture of its own, so a message logged by one call cannot satisfy the
        // check of the next.
        LogCapture log;
        QVERIFY(!page->createSheetApplier());
        QVERIFY(log.contains("Creating sheet Applier for product failed fixture", QtInfoMsg));
    }
    {
        LogCapture log;
        QVERIFY(!page->applyAutoLayout(4, ImagePlacementList()));
        // Two messages are expected: one from the attempt to create the applier and one from the
        // method that needed it, which ends with its own name.
        QVERIFY(log.contains("Creating sheet Applier for product failed fixture"));
        QVERIFY(log.contains("Creating sheet Applier for product failed Sheet::applyAutoLayout", QtInfoMsg));
    }
    {
        LogCapture log;
        QVERIFY(!page->applyLayout(page, 4, true, false));
        QVERIFY(log.contains("Creating sheet Applier for product failed Sheet::applyLayout", QtInfoMsg));
    }
    QVERIFY(mRecord.calls.isEmpty());

    // A sheet without project has no product to ask for.
    mHasMaster = true;
    // The lookup works again at this point, so the missing project is the only cause of the
    // failure. The message then ends after the word failed, with no product name to add.
    Sheet loose;
    loose.initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(0, 0, 210, 297));
    LogCapture log;
    QVERIFY(!loose.createSheetApplier());
    QVERIFY(log.contains("Creating sheet Applier for product failed ", QtInfoMsg));
    QVERIFY(loose.layoutButtonCodes().isEmpty());
    QVERIFY(loose.layoutName().isEmpty());

    // The applier made with a master project is the project's.
    std::unique_ptr<ThemePackSheetApplier> applier(page->createSheetApplier());
    QVERIFY(applier);
    QCOMPARE(applier->templateProject(), &mTemplate);
    QCOMPARE(applier->project(), &t.project);
}

void TestSheetLayouting::applyLayoutPassesFlags_data()
{
    QTest::addColumn<bool>("keepItemStyles");
    QTest::addColumn<bool>("useTemplateColors");
    // All four combinations are run, so exchanging the two flags on the way to the applier would
    // be noticed in the rows where they differ.
    QTest::newRow("layout buttons") << true << false;
    QTest::newRow("every page of a kind") << false << true;
    QTest::newRow("both") << true << true;
    QTest::newRow("neither") << false << false;
}

void TestSheetLayouting::applyLayoutPassesFlags()
{
    QFETCH(bool, keepItemStyles);
    QFETCH(bool, useTemplateColors);
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    Sheet templateSheet;
    // Side 512 is not among the sides of a double page (4 and 2) and is still passed on as given.
    // The template sheet is never initialised, as only its address is compared.
    QVERIFY(spread->applyLayout(&templateSheet, 512, keepItemStyles, useTemplateColors));
    QCOMPARE(mRecord.calls.size(), 1);
    const ApplierCall call = mRecord.calls.first();
    QCOMPARE(call.operation, QStringLiteral("applyLayoutToSheet"));
    QCOMPARE(call.sheet, spread);
    QCOMPARE(call.templateSheet, &templateSheet);
    QCOMPARE(call.elementType, 512);
    QCOMPARE(call.keepItemStyles, keepItemStyles);
    QCOMPARE(call.useTemplateColors, useTemplateColors);
}

void TestSheetLayouting::layoutButtonCodes_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("materialCover");
    QTest::addColumn<QList<int>>("codes");

    // Listed in no particular order, because the test compares codes as sets.
    const QList<int> all{1, 3, 5, 2, 0};
    // Kind 9 decides before anything else: even a material cover gets code 1 here, while the same
    // cover in a product of kind 1 gets no codes at all.
    QTest::newRow("folded card") << 9 << 2 << false << QList<int>{1};
    QTest::newRow("folded card, material cover") << 9 << 0 << true << QList<int>{1};
    // For these two kinds the covers of type 0 and 10 are limited to 1 and 4, whereas with kind 1
    // type 0 has the full set and type 10 has none. Type 5 goes the other way, from 1 and 4 to the
    // full set.
    for (int kind : {27, 28}) {
        QTest::addRow("flat %d cover", kind) << kind << 0 << false << QList<int>{1, 4};
        QTest::addRow("flat %d back cover", kind) << kind << 10 << false << QList<int>{1, 4};
        QTest::addRow("flat %d page", kind) << kind << 5 << false << all;
    }
    QTest::newRow("material cover") << 1 << 0 << true << QList<int>{};
    for (int type : {0, 2, 6})
        QTest::addRow("type %d", type) << 1 << type << false << all;
    for (int type : {4, 5, 7, 8, 9})
        QTest::addRow("type %d", type) << 1 << type << false << QList<int>{1, 4};
    // The first and last page split the full set between them: 2 and 5 here, 0 and 3 for the last
    // page. Code 1 is offered on neither.
    QTest::newRow("first page") << 1 << 1 << false << QList<int>{2, 5};
    QTest::newRow("last page") << 1 << 3 << false << QList<int>{0, 3};
    QTest::newRow("back cover") << 1 << 10 << false << QList<int>{};
    QTest::newRow("single cover") << 1 << 11 << false << QList<int>{};
}

void TestSheetLayouting::layoutButtonCodes()
{
    QFETCH(int, productKind);
    QFETCH(int, sheetType);
    QFETCH(bool, materialCover);
    QFETCH(QList<int>, codes);

    Tree t(productKind);
    // Guards the fixture: if it gave another kind, the rows would test the wrong product without
    // anyone noticing.
    QCOMPARE(int(t.product->productType()), productKind);
    Sheet *sheet = materialCover ? t.addSheet<MaterialCoverSheet>(sheetType) : t.addSheet(sheetType);
    const QList<int> found = sheet->layoutButtonCodes();
    QCOMPARE(QSet<int>(found.cbegin(), found.cend()), QSet<int>(codes.cbegin(), codes.cend()));
    // The sets hide duplicates: {1, 1, 4} equals {1, 4} as a set, and only the size of 3 against 2
    // gives it away.
    QCOMPARE(found.size(), codes.size());
}

void TestSheetLayouting::layoutName()
{
    // Declared before the tree, so the pack still exists when the project that points to it is
    // destroyed.
    ThemePack pack;
    Tree t;
    t.project.setThemePack(&pack);
    auto *sheet = t.addSheet(Sheet::DoublePage);
    sheet->setThemePackElementId(QStringLiteral("premium"));
    // With no kind flag on the pack and an ordinary product, the element id is not shown, even
    // though it is set.
    QCOMPARE(sheet->layoutName(), QString());

    // The user's own layouts keep the name given.
    pack.setKindFlags(ThemePack::LayoutThemePackFlag);
    QCOMPARE(sheet->layoutName(), QStringLiteral("premium"));
    pack.setKindFlags(0);

    // Photo strips and photo prints show the id as a catalogue text.
    auto strip = makeProductOfKind(25);
    // The project only points to the product, so the tree's own one stays with its unique_ptr
    // while others take its place.
    t.project.setProduct(strip.get());
    QCOMPARE(sheet->layoutName(), QStringLiteral("Photobook Premium"));
    auto print = makeProductOfKind(1);
    // A product of kind 1 has no layout name by itself, as the first check showed; membership in
    // the group with this id is what makes the difference.
    ProductGroup group(QStringLiteral("photoprints"), {});
    print->setProductGroup(&group);
    t.project.setProduct(print.get());
    QCOMPARE(sheet->layoutName(), QStringLiteral("Photobook Premium"));
    // The same product without its group gives an empty name again. This also drops the pointer to
    // the group, which is a local and is destroyed before the product.
    print->setProductGroup(nullptr);
    QCOMPARE(sheet->layoutName(), QString());
    // A missing product must not be dereferenced. It also detaches the local products, which are
    // destroyed before the project is.
    t.project.setProduct(nullptr);
    QCOMPARE(sheet->layoutName(), QString());

    // Outside theme packs, no name.
    t.project.setThemePack(nullptr);
    // The flag that gave a name above is set again, so an empty name here can only come from the
    // project having no pack.
    pack.setKindFlags(ThemePack::LayoutThemePackFlag);
    QCOMPARE(sheet->layoutName(), QString());
}

void TestSheetLayouting::removeItemsWithAutoLayout_data()
{
    QTest::addColumn<int>("sheetType");
    // Classes and x positions of the items removed, in the order given.
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<QList<int>>("laidOut");

    // Stickers and lines are not part of a layout, so removing them lays out nothing.
    QTest::newRow("sticker alone") << 2 << QStringList{"StickerItem"} << QList<double>{20} << QList<int>{};
    QTest::newRow("line and sticker")
        << 2 << QStringList{"LineItem", "StickerItem"} << QList<double>{20, 220} << QList<int>{};
    // The left photo is given first, yet side 4 is laid out before 2: the order comes from the
    // sheet's sides and not from the list of removed items.
    QTest::newRow("photos on both pages")
        << 2 << QStringList{"ImageItem", "ImageItem"} << QList<double>{20, 220} << QList<int>{4, 2};
    QTest::newRow("photo on the left") << 2 << QStringList{"ImageItem"} << QList<double>{20} << QList<int>{2};
    QTest::newRow("text on the right") << 2 << QStringList{"TextItem"} << QList<double>{300} << QList<int>{4};
    // This row and the next differ only in the order of the two items. Both must lay out the left
    // page, so a sticker neither hides a photo that follows it nor cancels one before it.
    QTest::newRow("photo then sticker")
        << 2 << QStringList{"ImageItem", "StickerItem"} << QList<double>{20, 30} << QList<int>{2};
    QTest::newRow("sticker then photo")
        << 2 << QStringList{"StickerItem", "ImageItem"} << QList<double>{20, 30} << QList<int>{2};
    QTest::newRow("first page") << 1 << QStringList{"ImageItem"} << QList<double>{20} << QList<int>{4};
    // The whole sheet is not a page side: every side is laid out.
    QTest::newRow("calendar page") << 5 << QStringList{"ImageItem"} << QList<double>{20} << QList<int>{8};
}

void TestSheetLayouting::removeItemsWithAutoLayout()
{
    QFETCH(int, sheetType);
    QFETCH(QStringList, classes);
    QFETCH(QList<double>, positions);
    QFETCH(QList<int>, laidOut);

    Tree t;
    // Only the double page class splits its items between two halves, so the rows of type 2 need
    // it; the other rows use a plain sheet of the same size.
    Sheet *sheet =
        sheetType == Sheet::DoublePage ? t.addSheet<DoublePageSheet>(sheetType) : t.addSheet(sheetType);
    // A text box on each page keeps every side in need of a layout.
    t.add<TextItem>(sheet, QPointF(100, 200), QSizeF(40, 20));
    t.add<TextItem>(sheet, QPointF(300, 200), QSizeF(40, 20));
    QList<Item *> items;
    for (int i = 0; i < classes.size(); ++i) {
        // The factory returns the base type, and the cast gives null for a name that is unknown or
        // not an item, so a misspelt row fails at the check instead of crashing.
        auto *item = dynamic_cast<Item *>(Storable::createFromClassName(classes.at(i)));
        QVERIFY(item);
        item->initialize(QPointF(positions.at(i), 20), QSizeF(40, 40));
        t.project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        t.project.resumeUndo();
        items.append(item);
    }
    sheet->removeItemsWithAutoLayout(items);
    for (Item *item : std::as_const(items))
        QVERIFY(!sheet->contentLayer()->items().contains(item));
    QList<int> sides;
    for (const ApplierCall &call : std::as_const(mRecord.calls)) {
        sides.append(call.elementType);
        // Only what remains on the side: no new placements.
        QVERIFY(!call.kinds.contains(0));
        // All the removed photos were on the sheet until the call, so a kind 1 here would mean
        // that the layout ran before the removal.
        QVERIFY(!call.kinds.contains(1));
    }
    QCOMPARE(sides, laidOut);

    // An empty list does nothing.
    mRecord = ApplierRecord();
    sheet->removeItemsWithAutoLayout({});
    QVERIFY(mRecord.calls.isEmpty());
}

void TestSheetLayouting::removeItemsIsUndoable()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    Item *left = t.add<ImageItem>(spread, QPointF(20, 20), QSizeF(40, 40));
    Item *right = t.add<ImageItem>(spread, QPointF(220, 20), QSizeF(40, 40));
    const int steps = t.stack()->count();
    spread->removeItemsWithAutoLayout({left, right});
    // One step for each item. The page is empty afterwards, so no layout and no further step
    // follows.
    QCOMPARE(t.stack()->count(), steps + 2);
    QCOMPARE(t.stack()->text(t.stack()->count() - 1), QStringLiteral("item removed"));
    QVERIFY(spread->contentLayer()->items().isEmpty());
    t.stack()->undo();
    t.stack()->undo();
    // Undoing in reverse order brings both items back at their old places in the layer, left
    // before right.
    QCOMPARE(spread->contentLayer()->items(), (QList<Item *>{left, right}));
}

void TestSheetLayouting::presetBackgroundColors()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    t.project.suspendUndo();
    spread->setBackgroundColorMode(Sheet::MultipleBackgroundMode);
    // Original colours are matched against the second text of a preset element, written as alpha,
    // red, green and blue in hexadecimal: white is ffffffff, and the right page's colour is
    // ff112233. The first text is the colour to set.
    spread->setOriginalBackgroundColor(DataTypes::LeftPage, Qt::white);
    spread->setOriginalBackgroundColor(DataTypes::RightPage, QColor(0x11, 0x22, 0x33));
    // The current colours do not count.
    spread->setBackgroundColor(DataTypes::LeftPage, Qt::red, false);
    // White is the original colour of the left page's element. If current colours were compared,
    // this page would turn green, and not blue as expected.
    spread->setBackgroundColor(DataTypes::RightPage, Qt::white, false);
    t.project.resumeUndo();

    // Probes in the content layer, in a group and in the top layer.
    QList<Item *> recoloured;
    QList<Item *> probes;
    auto *group = t.add<ItemGroup>(spread, QPointF(0, 0), QSizeF(50, 50));
    // The parents are listed from the top layer down, which is not the order of the sheet.
    // Otherwise the comparison of the order at the end would pass for probes visited as they were
    // created.
    for (Item *parent : {static_cast<Item *>(spread->topLayer()), static_cast<Item *>(group),
                         static_cast<Item *>(spread->contentLayer())}) {
        auto *probe = new RecolourProbe(&recoloured);
        probe->initialize(QPointF(0, 0), QSizeF(10, 10));
        t.project.suspendUndo();
        parent->addItem(probe);
        t.project.resumeUndo();
        probes.append(probe);
    }
    QList<Item *> expected;
    // The expected order is read from the sheet itself, so the test does not fix how layers and
    // groups are nested, just that recolouring follows the same walk.
    for (Item *item : spread->itemsOfClass(QString())) {
        if (probes.contains(item))
            expected.append(item);
    }
    // Confirms that the probes in the group and in the top layer are found as well, so the final
    // comparison covers all three.
    QCOMPARE(expected.size(), 3);

    const auto preset = makePreset(QStringLiteral("summer"),
                                   {{QStringLiteral("ff00ff00"), QStringLiteral("ffffffff"), 0, 0},
                                    {QStringLiteral("ff0000ff"), QStringLiteral("ff112233"), 1, 0}});
    const int steps = t.stack()->count();
    spread->applyPresetBackgroundColors(preset.get());
    QCOMPARE(spread->backgroundColor(DataTypes::LeftPage), QColor(Qt::green));
    QCOMPARE(spread->backgroundColor(DataTypes::RightPage), QColor(Qt::blue));
    QCOMPARE(spread->usedThemePackPreset(), QStringLiteral("summer"));
    // Two colour steps, none for the preset name; the right page came first.
    QCOMPARE(t.stack()->count(), steps + 2);
    t.stack()->undo();
    // One undo gives back only the left colour, so the left page's step was the last one. The
    // preset name has no step and stays.
    QCOMPARE(spread->backgroundColor(DataTypes::LeftPage), QColor(Qt::red));
    QCOMPARE(spread->backgroundColor(DataTypes::RightPage), QColor(Qt::blue));
    QCOMPARE(spread->usedThemePackPreset(), QStringLiteral("summer"));

    // Every object of the sheet, in the sheet's order.
    QCOMPARE(recoloured, expected);
    QVERIFY(expected.first() != probes.first());
}

void TestSheetLayouting::presetBackgroundColorsSingleMode()
{
    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    t.project.suspendUndo();
    spread->setBackgroundColorMode(Sheet::SingleBackgroundMode);
    spread->setOriginalBackgroundColor(DataTypes::FullPage, Qt::white);
    // The left page would match the preset as well, but in single mode only the full page is
    // looked at, so its colour stays transparent.
    spread->setOriginalBackgroundColor(DataTypes::LeftPage, Qt::white);
    t.project.resumeUndo();
    const auto preset =
        makePreset(QStringLiteral("p"), {{QStringLiteral("ff00ff00"), QStringLiteral("ffffffff"), 0, 0}});
    spread->applyPresetBackgroundColors(preset.get());
    QCOMPARE(spread->backgroundColor(DataTypes::FullPage), QColor(Qt::green));
    QCOMPARE(spread->backgroundColor(DataTypes::LeftPage), QColor(Qt::transparent));
}

void TestSheetLayouting::presetElementsThatGiveNoColour_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("original");
    QTest::addColumn<int>("type");

    // Value and original would both fit; it is the type of 1 instead of 0 that keeps the element
    // from giving a background colour.
    QTest::newRow("photo element") << "ff00ff00"
                                   << "ffffffff" << 1;
    // A colour name is not accepted as a value, even though QColor knows this one.
    QTest::newRow("not hexadecimal") << "green"
                                     << "ffffffff" << 0;
    QTest::newRow("another original") << "ff00ff00"
                                      << "ffeeeeee" << 0;
    // Matched exactly: upper-case digits are another text.
    QTest::newRow("upper case original") << "ff00ff00"
                                         << "FFFFFFFF" << 0;
}

void TestSheetLayouting::presetElementsThatGiveNoColour()
{
    QFETCH(QString, value);
    QFETCH(QString, original);
    QFETCH(int, type);

    Tree t;
    auto *spread = t.addSheet<DoublePageSheet>(Sheet::DoublePage);
    t.project.suspendUndo();
    spread->setBackgroundColorMode(Sheet::MultipleBackgroundMode);
    spread->setOriginalBackgroundColor(DataTypes::LeftPage, Qt::white);
    spread->setOriginalBackgroundColor(DataTypes::RightPage, Qt::white);
    // Red is neither the original nor any value offered, so a page that was changed by mistake is
    // sure to show in the comparison of the colour maps.
    spread->setBackgroundColor(DataTypes::LeftPage, Qt::red, false);
    spread->setBackgroundColor(DataTypes::RightPage, Qt::red, false);
    t.project.resumeUndo();
    const BackgroundColorMap before = spread->backgroundColorMap();
    const int steps = t.stack()->count();
    const auto preset = makePreset(QStringLiteral("p"), {{value, original, 0, type}});
    spread->applyPresetBackgroundColors(preset.get());
    QCOMPARE(spread->backgroundColorMap(), before);
    QCOMPARE(t.stack()->count(), steps);
    // The sheet remembers the preset even when none of its elements gave a colour.
    QCOMPARE(spread->usedThemePackPreset(), QStringLiteral("p"));
}

void TestSheetLayouting::removeLayer()
{
    Tree t;
    auto *page = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    auto *other = t.addSheet(Sheet::FirstPage, QSizeF(210, 297));
    Layer *top = page->topLayer();
    const int steps = t.stack()->count();
    // A layer of another sheet and a null pointer are both ignored: no step is made, and the other
    // sheet keeps its three layers.
    page->removeLayer(other->topLayer());
    page->removeLayer(nullptr);
    QCOMPARE(t.stack()->count(), steps);
    QCOMPARE(other->layers().size(), 3);

    page->removeLayer(top);
    QCOMPARE(t.stack()->count(), steps + 1);
    QCOMPARE(t.stack()->text(steps), QStringLiteral("layer removed"));
    QVERIFY(!page->layers().contains(top));
    t.stack()->undo();
    // Undo puts the layer back at the end of the list, where it was, and not just anywhere among
    // the layers.
    QCOMPARE(page->layers().last(), top);
}

void TestSheetLayouting::findFreeItemRect_data()
{
    QTest::addColumn<int>("columns");
    // Boxes of the content layer: rectangle, visible, geometry-locked.
    QTest::addColumn<QList<QRectF>>("boxes");
    // One code for each box: 0 is visible and unlocked and therefore blocks, 1 is hidden, 2 is
    // locked.
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("topLeft");

    const QRectF everything(0, 0, 200, 200);
    // With 4 by 4 cells on a 200 by 200 page a cell is 50 wide. The places tried are 100 apart, as
    // the rows below show: (0, 0), then (100, 0), then (0, 100).
    QTest::newRow("empty page") << 4 << QList<QRectF>{} << QList<int>{} << true << QPointF(0, 0);
    // The box covers 10 to 60 in both directions and so reaches into the first block, which ends
    // at 100.
    QTest::newRow("first block taken")
        << 4 << QList<QRectF>{{10, 10, 50, 50}} << QList<int>{0} << true << QPointF(100, 0);
    // The second box, from 120 to 130, lies in the block at (100, 0), so the search goes on in the
    // next row of blocks.
    QTest::newRow("two blocks taken") << 4 << QList<QRectF>{{10, 10, 50, 50}, {120, 5, 10, 10}}
                                      << QList<int>{0, 0} << true << QPointF(0, 100);
    // Touching the block's edge does not block it.
    QTest::newRow("neighbour touching")
        << 4 << QList<QRectF>{{0, 0, 100, 100}} << QList<int>{0} << true << QPointF(100, 0);
    QTest::newRow("hidden box over all")
        << 4 << QList<QRectF>{everything} << QList<int>{1} << true << QPointF(0, 0);
    QTest::newRow("locked box over all")
        << 4 << QList<QRectF>{everything} << QList<int>{2} << true << QPointF(0, 0);
    // With no free place the rectangle keeps the position it came with, (500, 400).
    QTest::newRow("all blocked") << 4 << QList<QRectF>{everything} << QList<int>{0} << false
                                 << QPointF(500, 400);
    // Without columns there are no blocks, and the place offered is a twelfth of the page from
    // each edge, about (16.7, 16.7).
    QTest::newRow("no grid") << 0 << QList<QRectF>{} << QList<int>{} << true
                             << QPointF(200.0 / 12, 200.0 / 12);
    // The rectangle of 30 by 20 would cover about 16.7 to 46.7 across, inside the box that ends at
    // 50. Most of the page is free, but no second place is tried.
    QTest::newRow("no grid, blocked")
        << 0 << QList<QRectF>{{0, 0, 50, 50}} << QList<int>{0} << false << QPointF(500, 400);
}

void TestSheetLayouting::findFreeItemRect()
{
    QFETCH(int, columns);
    QFETCH(QList<QRectF>, boxes);
    QFETCH(QList<int>, flags);
    QFETCH(bool, found);
    QFETCH(QPointF, topLeft);

    Tree t;
    // Built by hand and not with addSheet, which would initialise the sheet and add it to the
    // project before the grid is set.
    auto *sheet = new GridSheet;
    sheet->definition.columns = columns;
    sheet->definition.rows = 4;
    sheet->initialize(Sheet::FirstPage, QSizeF(200, 200), QRectF(0, 0, 200, 200));
    t.project.addSheet(sheet);
    // A box on the top layer never blocks.
    t.add<ImageItem>(sheet, QPointF(0, 0), QSizeF(200, 200), sheet->topLayer());
    // Covers the visibility and lock changes in the loop, which happen outside the suspension that
    // add makes for itself.
    t.project.suspendUndo();
    for (int i = 0; i < boxes.size(); ++i) {
        auto *box = t.add<ImageItem>(sheet, boxes.at(i).topLeft(), boxes.at(i).size());
        box->setIsVisible(flags.at(i) != 1);
        box->setGeometryLock(flags.at(i) == 2);
    }
    t.project.resumeUndo();

    // Starts outside the 200 by 200 page, so an untouched position cannot be mistaken for a place
    // that was found.
    QRectF rect(500, 400, 30, 20);
    QCOMPARE(sheet->findFreeItemRect(rect), found);
    // Only the position may change; the size of 30 by 20 has to come back as it was passed in.
    QCOMPARE(rect, QRectF(topLeft, QSizeF(30, 20)));
}

// The test class with its Q_OBJECT macro is defined in a source file and not in a header, so its
// generated code has to be included below.
VELMORA_TEST_MAIN(TestSheetLayouting)
#include "tst_sheetlayouting.moc"
