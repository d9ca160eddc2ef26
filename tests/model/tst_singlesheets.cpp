// Single-sheet products: the canvas whose frame wraps the sides and follows the project's frame
// thickness, acrylic and poster sheets made turned against the product's format, their captions,
// corner-number rules, page counts, page areas and XML.
#include "ProductFixture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/AcrylSheet.h"
#include "model/AttributeValue.h"
#include "model/BackgroundImageItem.h"
#include "model/CanvasSheet.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MagneticGridDefinition.h"
#include "model/PosterSheet.h"
#include "model/Project.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Builds the attribute with its width as text, so tests can also pass text that is no number. A
// null string leaves the width key out altogether, which is a different case from a bad value.
AttributeValue frameThickness(const QString &width)
{
    QHash<AttributeValueKey, QVariant> values{{AttributeValueKeys::id, QStringLiteral("frame-") + width}};
    if (!width.isNull())
        values.insert(AttributeValueKeys::framewidth, width);
    return AttributeValue(ProductAttribute::framethickness, values);
}

// A project of one product kind; sheets are added without undo steps.
struct SheetTree
{
    explicit SheetTree(int kind)
    {
        product = makeProductOfKind(kind);
        project.setProduct(product.get());
        project.connectToRoot();
    }
    // Clears the raw product pointer while both objects still exist.
    ~SheetTree() { project.setProduct(nullptr); }
    // Runs a change with undo suspended. Tests use it for building and for changes that should not
    // count as steps; what has to be undone later is done outside it.
    template <class F> void direct(F change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    template <class T> T *addSheet(int type)
    {
        auto *sheet = new T;
        // An upright page of 210 x 297 whose crop box lies 3 inside each edge: 210 - 6 = 204 and
        // 297 - 6 = 291.
        sheet->initialize(type, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        direct([&] { project.addSheet(sheet); });
        return sheet;
    }
    // Takes layers and groups alike as the parent. The position is relative to that parent, which
    // matters for members of a group.
    Item *add(Item *parent, const QPointF &pos)
    {
        auto *item = new Item;
        item->initialize(pos, QSizeF(20, 10));
        direct([&] { parent->addItem(item); });
        return item;
    }

    // Comes before the project so that it is destroyed after it.
    std::unique_ptr<Product> product;
    Project project;
};

// A canvas of 280 x 280 with the crop box (40, 40, 200, 200) and a frame of 20 in a canvas project.
struct CanvasTree : SheetTree
{
    CanvasTree() : SheetTree(8)
    {
        canvas = new CanvasSheet;
        // The sizes passed are those without the frame. With the frame of 20 on both sides the
        // canvas measures 280 + 2 * 20 = 320.
        canvas->initializeCanvas(QSizeF(280, 280), QRectF(40, 40, 200, 200), 20);
        direct([&] {
            // Gives the project the same width as the canvas before the sheet goes in, so the two
            // agree at the start and later shifts count from 20.
            project.setAttributeValue(ProductAttribute::framethickness, frameThickness(QStringLiteral("20")));
            project.addSheet(canvas);
        });
    }
    void setFrame(const QString &width)
    {
        // Goes through setAttribute(), after which the canvas is expected to follow the new width
        // by itself. frameUndo() uses setAttributeValue() instead and has to call
        // updateFrameWidth() on its own.
        direct([&] { project.setAttribute(ProductAttribute::framethickness, frameThickness(width)); });
    }
    CanvasSheet *canvas = nullptr;
};

// Hands the document back through the parameter, so the caller keeps it alive while it reads or
// edits the returned element.
QDomElement writeSheet(Sheet *sheet, QDomDocument &document)
{
    document = velmora::test::writtenInRoot(sheet, Storable::File);
    return document.documentElement().firstChildElement();
}

// Picks the class from the element's tag name, the same way a stored sheet names its class. The
// result is null if that name does not lead to a sheet.
std::unique_ptr<Sheet> readSheet(const QDomElement &element)
{
    std::unique_ptr<Sheet> sheet(dynamic_cast<Sheet *>(Storable::createFromClassName(element.tagName())));
    if (sheet)
        sheet->initFromNode(element, Storable::File);
    return sheet;
}

// Creates a sheet by class name, without type, size or crop box; the caller initializes it where
// the test needs them.
std::unique_ptr<Sheet> newSheet(const QString &className)
{
    return std::unique_ptr<Sheet>(dynamic_cast<Sheet *>(Storable::createFromClassName(className)));
}

// The two classes offer the same call, yet it is reached here through each class in turn. A sheet
// of any other class is left as it is.
void initializeOriented(Sheet *sheet, const QSizeF &size, const QRectF &crop, bool switched)
{
    if (auto *acryl = qobject_cast<AcrylSheet *>(sheet))
        acryl->initializeWithOrientation(size, crop, switched);
    else if (auto *poster = qobject_cast<PosterSheet *>(sheet))
        poster->initializeWithOrientation(size, crop, switched);
}

// Meant for acrylic and poster sheets only: whatever is not acrylic is treated as a poster.
bool isSwitched(const Sheet *sheet)
{
    if (const auto *acryl = qobject_cast<const AcrylSheet *>(sheet))
        return acryl->isOrientationSwitched();
    return qobject_cast<const PosterSheet *>(sheet)->isOrientationSwitched();
}

} // namespace

// Each slot builds its own sheets or trees, so the slots share no state and can run alone or in
// any order.
class TestSingleSheets : public QObject
{
    Q_OBJECT

private slots:
    void canvasSetUp();
    void frameChange_data();
    void frameChange();
    void frameChangeInWholeMillimetres();
    void frameChangeWithoutProject();
    void frameUndo();
    void canvasGridAndNewItems();
    void canvasTurn();
    void canvasTurnKeepsTheGridMargins_data();
    void canvasTurnKeepsTheGridMargins();
    void canvasXml_data();
    void canvasXml();

    void initializeWithOrientation_data();
    void initializeWithOrientation();
    void orientationFlagXml_data();
    void orientationFlagXml();

    void captions_data();
    void captions();
    void cornerNumbersAndPageCount_data();
    void cornerNumbersAndPageCount();
    void pageAreas();
};

void TestSingleSheets::canvasSetUp()
{
    CanvasSheet canvas;
    canvas.initializeCanvas(QSizeF(280, 280), QRectF(40, 40, 200, 200), 20);
    QCOMPARE(canvas.type(), int(Sheet::Canvas));
    QCOMPARE(canvas.size(), QSizeF(320, 320));
    // The crop box grows by twice the frame, 200 + 40 = 240, but its corner stays at (40, 40).
    QCOMPARE(canvas.cropBox(), QRectF(40, 40, 240, 240));
    QCOMPARE(canvas.sizeWithFrame(), QSizeF(320, 320));
    QCOMPARE(canvas.displayName(), QStringLiteral("Canvas"));
    QVERIFY(canvas.isOrientationSwitchable());
    // The background image has to cover the sheet with its frame, not the 280 x 280 passed in.
    QCOMPARE(canvas.backgroundImageItem(DataTypes::FullPage)->geometry(), QRectF(0, 0, 320, 320));

    // A frame that would shrink the sheet counts as none.
    for (double bad : {-5.0, qInf(), qQNaN()}) {
        CanvasSheet shrunk;
        shrunk.initializeCanvas(QSizeF(280, 280), QRectF(40, 40, 200, 200), bad);
        QCOMPARE(shrunk.frameWidth(), 0.0);
        QCOMPARE(shrunk.size(), QSizeF(280, 280));
        QCOMPARE(shrunk.cropBox(), QRectF(40, 40, 200, 200));
    }
}

void TestSingleSheets::frameChange_data()
{
    // The shift is measured from the starting frame of 20 and cut to whole units: 25.7 - 20 = 5.7
    // moves the items by 5. Text that yields no usable width counts as frame 0 and gives -20.
    QTest::addColumn<QString>("framewidth");
    QTest::addColumn<double>("frame");
    QTest::addColumn<QPointF>("shift");

    QTest::newRow("40") << "40" << 40.0 << QPointF(20, 20);
    QTest::newRow("10") << "10" << 10.0 << QPointF(-10, -10);
    QTest::newRow("25.7") << "25.7" << 25.7 << QPointF(5, 5);
    QTest::newRow("missing") << QString() << 0.0 << QPointF(-20, -20);
    QTest::newRow("not a number") << "abc" << 0.0 << QPointF(-20, -20);
    QTest::newRow("negative") << "-15" << 0.0 << QPointF(-20, -20);
    QTest::newRow("infinite") << "inf" << 0.0 << QPointF(-20, -20);
    QTest::newRow("nan") << "nan" << 0.0 << QPointF(-20, -20);
}

void TestSingleSheets::frameChange()
{
    QFETCH(QString, framewidth);
    QFETCH(double, frame);
    QFETCH(QPointF, shift);

    CanvasTree tree;
    CanvasSheet *canvas = tree.canvas;
    Item *content = tree.add(canvas->contentLayer(), QPointF(50, 60));
    Item *top = tree.add(canvas->topLayer(), QPointF(70, 80));
    // Items are placed on all three layers because the shift has to reach each of them, not only
    // the content layer.
    Item *backgroundLayerItem = tree.add(canvas->backgroundLayer(), QPointF(1, 2));
    auto *group = new ItemGroup;
    group->initialize(QPointF(100, 100), QSizeF(50, 50));
    tree.direct([&] { canvas->contentLayer()->addItem(group); });
    // The member's position counts from its group. Only the group may move; shifting both would
    // displace the member twice.
    Item *member = tree.add(group, QPointF(5, 5));
    // Fetched before the change, so the check below proves that this same item is resized and not
    // replaced by another.
    BackgroundImageItem *background = canvas->backgroundImageItem(DataTypes::FullPage);
    // Created after the tree is built, so it counts only what the frame change sends.
    QSignalSpy grid(canvas, &Sheet::magneticGridDefinitionChanged);

    tree.setFrame(framewidth);

    QCOMPARE(canvas->frameWidth(), frame);
    // The sheet takes the exact width even where the shift is cut: for 25.7 the side is 280 + 51.4
    // = 331.4, while the items move by 5.
    const double side = 280 + 2 * frame;
    QCOMPARE(canvas->size(), QSizeF(side, side));
    QCOMPARE(canvas->cropBox(), QRectF(40, 40, 200 + 2 * frame, 200 + 2 * frame));
    QCOMPARE(content->pos(), QPointF(50, 60) + shift);
    QCOMPARE(top->pos(), QPointF(70, 80) + shift);
    QCOMPARE(backgroundLayerItem->pos(), QPointF(1, 2) + shift);
    QCOMPARE(group->pos(), QPointF(100, 100) + shift);
    QCOMPARE(member->pos(), QPointF(5, 5));
    QCOMPARE(background->geometry(), QRectF(0, 0, side, side));
    // The signal may come more than once for one change, so only its presence is checked.
    QVERIFY(grid.count() >= 1);
    // The format without frame stays.
    QCOMPARE(canvas->sizeWithoutFrame(), QSizeF(280, 280));
    QCOMPARE(canvas->cropBoxWithoutFrame(), QRectF(40, 40, 200, 200));
}

// Cuts the shift towards zero in both directions. From 20 to 20.5 the difference is 0.5 and back
// again it is -0.5; both give 0, so the item stays put. Rounding down would move it by -1 on the
// way back.
void TestSingleSheets::frameChangeInWholeMillimetres()
{
    CanvasTree tree;
    Item *content = tree.add(tree.canvas->contentLayer(), QPointF(50, 60));
    tree.setFrame(QStringLiteral("20.5"));
    QCOMPARE(tree.canvas->size(), QSizeF(321, 321));
    QCOMPARE(content->pos(), QPointF(50, 60));
    tree.setFrame(QStringLiteral("20"));
    QCOMPARE(tree.canvas->size(), QSizeF(320, 320));
    QCOMPARE(tree.canvas->cropBox(), QRectF(40, 40, 240, 240));
    QCOMPARE(content->pos(), QPointF(50, 60));

    // The same width again changes nothing.
    QSignalSpy grid(tree.canvas, &Sheet::magneticGridDefinitionChanged);
    // Called directly, since the question is whether the canvas itself notices that its width
    // already matches the project's.
    tree.direct([&] { tree.canvas->updateFrameWidth(); });
    QCOMPARE(grid.count(), 0);
}

// With no project there is no thickness to read, and the canvas keeps its 20. This differs from a
// project whose attribute lacks the width, where the frame becomes 0.
void TestSingleSheets::frameChangeWithoutProject()
{
    CanvasSheet canvas;
    canvas.initializeCanvas(QSizeF(280, 280), QRectF(40, 40, 200, 200), 20);
    canvas.updateFrameWidth();
    QCOMPARE(canvas.frameWidth(), 20.0);
    QCOMPARE(canvas.size(), QSizeF(320, 320));
}

void TestSingleSheets::frameUndo()
{
    CanvasTree tree;
    CanvasSheet *canvas = tree.canvas;
    Item *content = tree.add(canvas->contentLayer(), QPointF(50, 60));
    // Stores the value without adding an undo step, as the count below shows. The canvas is then
    // updated inside the macro.
    tree.project.setAttributeValue(ProductAttribute::framethickness, frameThickness(QStringLiteral("40")));
    tree.project.beginMacro(QStringLiteral("Frame"));
    canvas->updateFrameWidth();
    tree.project.endMacro();
    // The whole change, with sheet size, crop box, background and moved items, has to be a single
    // step for the user.
    QCOMPARE(tree.project.undoStack()->count(), 1);
    QCOMPARE(canvas->cropBox(), QRectF(40, 40, 280, 280));

    // One undo must bring back frame, size, crop box and item position together; if one were left
    // behind, the size would no longer match the frame.
    tree.project.undoStack()->undo();
    QCOMPARE(canvas->frameWidth(), 20.0);
    QCOMPARE(canvas->size(), QSizeF(320, 320));
    QCOMPARE(canvas->cropBox(), QRectF(40, 40, 240, 240));
    QCOMPARE(content->pos(), QPointF(50, 60));
    tree.project.undoStack()->redo();
    QCOMPARE(canvas->frameWidth(), 40.0);
    QCOMPARE(canvas->size(), QSizeF(360, 360));
    QCOMPARE(canvas->cropBox(), QRectF(40, 40, 280, 280));
    // Redo applies the shift again: 40 - 20 = 20, so (50, 60) becomes (70, 80).
    QCOMPARE(content->pos(), QPointF(70, 80));
}

void TestSingleSheets::canvasGridAndNewItems()
{
    CanvasTree tree;
    MagneticGridDefinition definition;
    definition.top = definition.left = definition.right = definition.bottom = 14;
    definition.gap = 5;
    definition.columns = 4;
    definition.rows = 4;
    tree.project.setMagnetDefinition(definition, false);
    MagneticGridDefinition grid = tree.canvas->magneticGridDefinition();
    // The project's margin of 14 is widened by the frame of 20 on each side. Gap and columns are
    // passed on unchanged.
    QCOMPARE(grid.top, 34.0);
    QCOMPARE(grid.left, 34.0);
    QCOMPARE(grid.right, 34.0);
    QCOMPARE(grid.bottom, 34.0);
    QCOMPARE(grid.gap, 5.0);
    QCOMPARE(grid.columns, 4);

    // A frame change tells the views to lay the sheets out again.
    QSignalSpy laidOut(&tree.project, &Project::orientationChanged);
    tree.setFrame(QStringLiteral("40"));
    QCOMPARE(laidOut.count(), 1);
    QCOMPARE(tree.canvas->magneticGridDefinition().top, 54.0);
    // Setting the same width again must stay silent, so the count remains 1.
    tree.setFrame(QStringLiteral("40"));
    QCOMPARE(laidOut.count(), 1);

    // New items are centred on every single sheet.
    QCOMPARE(tree.canvas->defaultItemRect().center(), tree.canvas->rect().center());
    // The default area is a quarter of the sheet in each direction: 200 x 100 gives 50 x 25,
    // centred at (100, 50).
    for (const char *name : {"AcrylSheet", "PosterSheet"}) {
        // Gives each class a product kind from its own range, 12 for acrylic and 11 for the
        // poster.
        SheetTree other(name[0] == 'A' ? 12 : 11);
        // Released because the project takes the sheet two lines further on.
        Sheet *sheet = newSheet(QString::fromLatin1(name)).release();
        initializeOriented(sheet, QSizeF(200, 100), QRectF(3, 3, 194, 94), false);
        other.direct([&] { other.project.addSheet(sheet); });
        const QRectF area = sheet->defaultItemRect();
        QCOMPARE(area.size(), QSizeF(50, 25));
        QCOMPARE(area.center(), QPointF(100, 50));
    }
}

// Uses unequal sides and an unequal crop corner, so an exchange of the axes shows in each number.
// With a square canvas most of these checks could not fail.
void TestSingleSheets::canvasTurn()
{
    SheetTree tree(8);
    auto *canvas = new CanvasSheet;
    canvas->initializeCanvas(QSizeF(300, 200), QRectF(10, 20, 280, 160), 20);
    tree.direct([&] { tree.project.addSheet(canvas); });
    QCOMPARE(canvas->size(), QSizeF(340, 240));
    tree.direct([&] { canvas->swapOrientation(); });
    QCOMPARE(canvas->size(), QSizeF(240, 340));
    // With the frame the crop box is (10, 20, 320, 200). Turning exchanges x with y and width with
    // height, which gives (20, 10, 200, 320).
    QCOMPARE(canvas->cropBox(), QRectF(20, 10, 200, 320));
    QCOMPARE(canvas->sizeWithoutFrame(), QSizeF(200, 300));
    // The values without the frame have to turn as well. If only the outer ones did, the next
    // frame change would start from the old orientation.
    QCOMPARE(canvas->cropBoxWithoutFrame(), QRectF(20, 10, 160, 280));
    // The invariant holds after the turn.
    QCOMPARE(canvas->sizeWithFrame(), canvas->size());
    QCOMPARE(canvas->cropBoxWithFrame(), canvas->cropBox());
    // Turning back restores both.
    tree.direct([&] { canvas->swapOrientation(); });
    QCOMPARE(canvas->sizeWithoutFrame(), QSizeF(300, 200));
    QCOMPARE(canvas->cropBoxWithoutFrame(), QRectF(10, 20, 280, 160));
}

void TestSingleSheets::canvasTurnKeepsTheGridMargins_data()
{
    // The frame is varied to show that it never gets into the stored margins, and the last row
    // takes the way back through undo instead of a second turn.
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("undone");
    QTest::newRow("no frame") << QStringLiteral("0") << false;
    QTest::newRow("frame 20") << QStringLiteral("20") << false;
    QTest::newRow("frame 40") << QStringLiteral("40") << false;
    QTest::newRow("frame 20, turn undone") << QStringLiteral("20") << true;
}

void TestSingleSheets::canvasTurnKeepsTheGridMargins()
{
    QFETCH(QString, frame);
    QFETCH(bool, undone);
    CanvasTree tree;
    tree.setFrame(frame);
    const double width = frame.toDouble();
    MagneticGridDefinition definition;
    definition.top = definition.left = definition.right = definition.bottom = 14;
    // Columns and rows differ, so their exchange can be seen.
    definition.columns = 2;
    definition.rows = 1;
    tree.project.setMagnetDefinition(definition, false);
    // Builds the orientation attribute. Landscape is marked as the default here and portrait is
    // not.
    const auto orientation = [](const char *id, bool isDefault) {
        return AttributeValue(
            ProductAttribute::orientation,
            {{AttributeValueKeys::id, QString::fromLatin1(id)}, {AttributeValueKeys::isDefault, isDefault}});
    };
    // Sets the starting orientation first. Since this is no turn, the check below expects the grid
    // to be the same as before.
    tree.direct(
        [&] { tree.project.setAttribute(ProductAttribute::orientation, orientation("landscape", true)); });
    QCOMPARE(tree.project.magnetDefinition(), definition);

    // Turned: columns and rows exchange, the margins stay; the frame is added on reading only.
    const auto turn = [&](bool toPortrait) {
        // Three ways to turn: with undo suspended in the plain rows, as a recorded step when the
        // row will undo it, and by undoing that step on the way back.
        const AttributeValue value =
            toPortrait ? orientation("portrait", false) : orientation("landscape", true);
        if (undone && !toPortrait)
            tree.project.undoStack()->undo();
        else if (undone)
            tree.project.setAttribute(ProductAttribute::orientation, value);
        else
            tree.direct([&] { tree.project.setAttribute(ProductAttribute::orientation, value); });
    };
    turn(true);
    MagneticGridDefinition turned = definition;
    std::swap(turned.columns, turned.rows);
    // The project's definition keeps 14. If the widened margin were written back, a canvas with a
    // frame of 20 would hold 34 after one turn and show 54.
    QCOMPARE(tree.project.magnetDefinition(), turned);
    QCOMPARE(tree.canvas->magneticGridDefinition().top, 14 + width);
    QCOMPARE(tree.canvas->magneticGridDefinition().columns, 1);
    // Turned back: as it was.
    turn(false);
    QCOMPARE(tree.project.magnetDefinition(), definition);
    QCOMPARE(tree.canvas->magneticGridDefinition().left, 14 + width);
}

void TestSingleSheets::canvasXml_data()
{
    // A null text stands for a missing attribute. Values that are negative, infinite or no number
    // are read as frame 0, and a fraction is kept exactly.
    QTest::addColumn<QString>("frameText");
    QTest::addColumn<double>("frame");
    QTest::newRow("as written") << "20" << 20.0;
    QTest::newRow("missing") << QString() << 0.0;
    QTest::newRow("fraction") << "12.25" << 12.25;
    QTest::newRow("negative") << "-3" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("inf") << "inf" << 0.0;
}

void TestSingleSheets::canvasXml()
{
    QFETCH(QString, frameText);
    QFETCH(double, frame);

    CanvasSheet canvas;
    canvas.initializeCanvas(QSizeF(280, 280), QRectF(40, 40, 200, 200), 20);
    QDomDocument document;
    QDomElement element = writeSheet(&canvas, document);
    QCOMPARE(element.tagName(), QStringLiteral("CanvasSheet"));
    // Fixes the written form of the three attributes, since stored projects depend on these names
    // and on this text layout.
    QCOMPARE(element.attribute("frameWidth"), QStringLiteral("20"));
    QCOMPARE(element.attribute("sizeWithoutFrame"), QStringLiteral("QSizeF(280, 280)"));
    QCOMPARE(element.attribute("cropBoxWithoutFrame"), QStringLiteral("QRectF(40, 40, 200, 200)"));
    // Edits only the frame width in the written element, so whatever else is read comes from the
    // canvas with frame 20.
    if (frameText.isNull())
        element.removeAttribute("frameWidth");
    else
        element.setAttribute("frameWidth", frameText);

    const std::unique_ptr<Sheet> read = readSheet(element);
    auto *copy = qobject_cast<CanvasSheet *>(read.get());
    QVERIFY(copy);
    QCOMPARE(copy->frameWidth(), frame);
    QCOMPARE(copy->sizeWithoutFrame(), QSizeF(280, 280));
    QCOMPARE(copy->cropBoxWithoutFrame(), QRectF(40, 40, 200, 200));
    // Reading keeps the stored size and crop box.
    QCOMPARE(copy->size(), QSizeF(320, 320));
    QCOMPARE(copy->cropBox(), QRectF(40, 40, 240, 240));
}

void TestSingleSheets::initializeWithOrientation_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("type");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("cropBox");

    // In the corner rows the crop box starts at (2, 5). A switched sheet must exchange the corner
    // too, giving (5, 2), which the rows with (3, 3) cannot show.
    for (const auto &[name, type] : {std::pair{"AcrylSheet", 9}, std::pair{"PosterSheet", 8}}) {
        QTest::addRow("%s straight", name)
            << name << type << QRectF(3, 3, 204, 291) << false << QSizeF(210, 297) << QRectF(3, 3, 204, 291);
        QTest::addRow("%s switched", name)
            << name << type << QRectF(3, 3, 204, 291) << true << QSizeF(297, 210) << QRectF(3, 3, 291, 204);
        QTest::addRow("%s corner", name)
            << name << type << QRectF(2, 5, 204, 291) << true << QSizeF(297, 210) << QRectF(5, 2, 291, 204);
    }
}

void TestSingleSheets::initializeWithOrientation()
{
    QFETCH(QString, className);
    QFETCH(int, type);
    QFETCH(QRectF, crop);
    QFETCH(bool, switched);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, cropBox);

    const std::unique_ptr<Sheet> sheet = newSheet(className);
    // Size and crop box are given in the product's own format, here upright; the flag makes the
    // sheet turn them.
    initializeOriented(sheet.get(), QSizeF(210, 297), crop, switched);
    QCOMPARE(sheet->type(), type);
    QCOMPARE(sheet->size(), size);
    QCOMPARE(sheet->cropBox(), cropBox);
    QCOMPARE(isSwitched(sheet.get()), switched);
    QVERIFY(sheet->isOrientationSwitchable());

    QDomDocument document;
    const QDomElement element = writeSheet(sheet.get(), document);
    QCOMPARE(element.attribute("isOrientationSwitched"),
             switched ? QStringLiteral("1") : QStringLiteral("0"));
    const std::unique_ptr<Sheet> read = readSheet(element);
    QCOMPARE(read->metaObject()->className(), sheet->metaObject()->className());
    QCOMPARE(isSwitched(read.get()), switched);
    // The written size is already turned, so reading must not turn it again: a switched sheet
    // comes back as 297 x 210.
    QCOMPARE(read->size(), size);
}

void TestSingleSheets::orientationFlagXml_data()
{
    // Only a missing or empty value, 0 and false in any letter case mean not switched. Any other
    // text counts as switched, as the yes row shows.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("switched");
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("true") << "true" << true;
}

void TestSingleSheets::orientationFlagXml()
{
    QFETCH(QString, text);
    QFETCH(bool, switched);
    for (const char *name : {"AcrylSheet", "PosterSheet"}) {
        const std::unique_ptr<Sheet> sheet = newSheet(QString::fromLatin1(name));
        // Written with the opposite flag, so the expected result can come only from the edited
        // text and not from what the sheet had stored.
        initializeOriented(sheet.get(), QSizeF(210, 297), QRectF(3, 3, 204, 291), !switched);
        QDomDocument document;
        QDomElement element = writeSheet(sheet.get(), document);
        if (text.isNull())
            element.removeAttribute("isOrientationSwitched");
        else
            element.setAttribute("isOrientationSwitched", text);
        const std::unique_ptr<Sheet> read = readSheet(element);
        QCOMPARE(isSwitched(read.get()), switched);
    }
}

void TestSingleSheets::captions_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("kind");
    // The length of the list is also the number of sheets the test adds, with one caption for each
    // in project order.
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("acrylic") << "AcrylSheet" << 12 << QStringList{"Acryl", "Acryl"};
    QTest::newRow("aluminium composite") << "AcrylSheet" << 13 << QStringList{"AluDibond", "AluDibond"};
    QTest::newRow("forex") << "AcrylSheet" << 14 << QStringList{"Forex"};
    QTest::newRow("gallery") << "AcrylSheet" << 22 << QStringList{"Gallery"};
    // An acrylic sheet in a product of another kind falls back to its general name; the last row
    // shows the same for posters.
    QTest::newRow("acrylic, other kind") << "AcrylSheet" << 11 << QStringList{"Acryl"};
    QTest::newRow("poster") << "PosterSheet" << 11 << QStringList{"Poster", "Poster"};
    QTest::newRow("flyer") << "PosterSheet" << 15 << QStringList{"Page"};
    QTest::newRow("cup") << "PosterSheet" << 16 << QStringList{"Cup"};
    // Only the first sheet is the front. All later ones are backs, which is why three sheets are
    // used here.
    QTest::newRow("photo card") << "PosterSheet" << 17
                                << QStringList{"photoCard Front Side", "photoCard Back Side",
                                               "photoCard Back Side"};
    // Kinds 23 to 25 caption their sheets with the position in the project, counted from 1.
    QTest::newRow("photo prints") << "PosterSheet" << 23 << QStringList{"1", "2", "3"};
    QTest::newRow("photo prints on wood") << "PosterSheet" << 24 << QStringList{"1", "2"};
    QTest::newRow("photo strips") << "PosterSheet" << 25 << QStringList{"1", "2"};
    QTest::newRow("signature") << "PosterSheet" << 27
                               << QStringList{"Signature Front Side", "Signature Back Side"};
    QTest::newRow("cube") << "PosterSheet" << 28 << QStringList{"Cube Front Side", "Cube Back Side"};
    QTest::newRow("advent calendar") << "PosterSheet" << 31 << QStringList{"Advent Calendar"};
    QTest::newRow("poster, other kind") << "PosterSheet" << 1 << QStringList{"Poster"};
}

void TestSingleSheets::captions()
{
    QFETCH(QString, className);
    QFETCH(int, kind);
    QFETCH(QStringList, captions);

    SheetTree tree(kind);
    QList<Sheet *> sheets;
    for (int i = 0; i < captions.size(); ++i) {
        Sheet *sheet = newSheet(className).release();
        initializeOriented(sheet, QSizeF(210, 297), QRectF(3, 3, 204, 291), false);
        tree.direct([&] { tree.project.addSheet(sheet); });
        sheets.append(sheet);
    }
    // A loop of its own, so the captions are read with all sheets in place, as they may depend on
    // a sheet's position.
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(sheets.at(i)->displayName(), captions.at(i));

    // Without a project.
    const std::unique_ptr<Sheet> alone = newSheet(className);
    QCOMPARE(alone->displayName(),
             className == QLatin1String("AcrylSheet") ? QStringLiteral("Acryl") : QStringLiteral("Poster"));
}

void TestSingleSheets::cornerNumbersAndPageCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<bool>>("hidden");
    // Goes with the product kind: one page per sheet for kinds 11 and 17, none for kinds 27 and
    // 28.
    QTest::addColumn<int>("pages");

    QTest::newRow("poster") << 11 << QList<int>{8, 8} << QList<bool>{false, false} << 1;
    // In kind 17 the position decides for type 8: the first sheet shows its numbers, later ones
    // hide them. Type 6 hides them even on the first sheet, as the next row shows.
    QTest::newRow("photo card") << 17 << QList<int>{8, 8, 8} << QList<bool>{false, true, true} << 1;
    QTest::newRow("photo card of type 6") << 17 << QList<int>{6, 6} << QList<bool>{true, true} << 1;
    // In kinds 27 and 28 type 10 hides the numbers wherever the sheet stands, last here and first
    // in the cube row. Type 6 has no such effect there.
    QTest::newRow("signature") << 27 << QList<int>{0, 2, 10} << QList<bool>{false, false, true} << 0;
    QTest::newRow("cube") << 28 << QList<int>{10, 0} << QList<bool>{true, false} << 0;
    QTest::newRow("cube, type 6") << 28 << QList<int>{6} << QList<bool>{false} << 0;
}

void TestSingleSheets::cornerNumbersAndPageCount()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, types);
    QFETCH(QList<bool>, hidden);
    QFETCH(int, pages);

    SheetTree tree(kind);
    QList<PosterSheet *> sheets;
    // All sheets go in before the first check, because the answer for a sheet can depend on its
    // place among the others.
    for (int type : types)
        sheets.append(tree.addSheet<PosterSheet>(type));
    for (int i = 0; i < sheets.size(); ++i) {
        QCOMPARE(sheets.at(i)->hidesCornerPageNumbers(), hidden.at(i));
        QCOMPARE(sheets.at(i)->pageCount(), pages);
    }
}

void TestSingleSheets::pageAreas()
{
    for (const char *name : {"CanvasSheet", "AcrylSheet", "PosterSheet"}) {
        const std::unique_ptr<Sheet> sheet = newSheet(QString::fromLatin1(name));
        // The plain initialize() is used for all three classes, so the canvas has no frame here
        // and its page is exactly 210 x 297.
        sheet->initialize(Sheet::Poster, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        // The full page is the whole sheet, including the 3 units outside the crop box.
        QCOMPARE(sheet->pageRect(DataTypes::FullPage), QRectF(0, 0, 210, 297));
        for (int position : {1, 2, 3}) {
            // A single sheet is not divided into parts, so the other positions give an empty area
            // at the origin rather than some share of the page.
            const QRectF area = sheet->pageRect(DataTypes::BackgroundPosition(position));
            QVERIFY2(area.isEmpty() && area.topLeft() == QPointF(0, 0), name);
        }
        QVERIFY(sheet->isOrientationSwitchable());
        // One page is also the answer outside a project, where no product kind can change it.
        QCOMPARE(sheet->pageCount(), 1);
    }
}

VELMORA_TEST_MAIN(TestSingleSheets)
#include "tst_singlesheets.moc"
