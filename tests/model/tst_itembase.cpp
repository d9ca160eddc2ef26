// The item base and layers in a project tree: rotation about the origin, the tolerance of the
// setters, the XML form read and written, stacking order and edit mode, children with the image
// counters, movability, rendering alone, preset recolouring and the root connections.
#include "LogCapture.h"
#include "PresetFixture.h"
#include "ProductFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePackPreset.h"

#include <QImage>
#include <QTextCharFormat>
#include <QThread>
#include <QUndoStack>
#include <QUuid>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

using namespace velmora::test;

namespace {

// A project with one sheet of the given type whose undo stack is active.
struct Tree
{
    // The root is connected before the sheet is added, and the content layer is looked up once the
    // sheet is initialised. The tests put their items into that layer unless they name another
    // parent.
    explicit Tree(int sheetType = Sheet::FirstPage)
    {
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(sheetType, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
        content = sheet->contentLayer();
    }
    // A new item in `parent` (the content layer by default), added without an undo step.
    template <class T> T *add(const QPointF &pos, const QSizeF &size, Item *parent = nullptr)
    {
        // The item is initialised before it joins the tree, so its position and size are set by
        // the time listeners hear of the insertion.
        auto *item = new T;
        item->initialize(pos, size);
        project.suspendUndo();
        (parent ? parent : content)->addItem(item);
        project.resumeUndo();
        return item;
    }
    // Runs a change with undo suspended. Tests use it for preparations, so that the step counts
    // they check afterwards cover just the change under test.
    template <class F> void direct(F change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    QUndoStack *stack() const { return project.undoStack(); }

    Project project;
    Sheet *sheet = nullptr;
    Layer *content = nullptr;
};

// The tolerance is absolute because turning goes through sine and cosine and may give something
// like 1e-15 where 0 is expected. A purely relative comparison would reject that.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Two opposite corners fix a rectangle, so this checks the size along with the position.
bool near(const QRectF &a, const QRectF &b)
{
    return near(a.topLeft(), b.topLeft()) && near(a.bottomRight(), b.bottomRight());
}

// Builds an item from XML: the tag name picks the class, then the element fills the object.
// Returns null when the text does not parse or the tag names no item class, so callers check the
// result first.
std::unique_ptr<Item> readItem(const QString &xml, Storable::SaveMode mode = Storable::File)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    const QDomElement element = document.documentElement();
    std::unique_ptr<Item> item(dynamic_cast<Item *>(Storable::createFromClassName(element.tagName())));
    if (item)
        item->initFromNode(element, mode);
    return item;
}

// Writes the item below a root element and returns the item's own element, the first child of that
// root. The caller supplies the document and keeps it for as long as it reads the element.
QDomElement writeItem(Item *item, QDomDocument &document, Storable::SaveMode mode = Storable::File)
{
    document = velmora::test::writtenInRoot(item, mode);
    return document.documentElement().firstChildElement();
}

// Lists the tags in document order, so a test can check the order of children as well as which
// ones are there.
QStringList childTags(const QDomElement &element)
{
    QStringList tags;
    for (const QDomElement &child : Storable::childElements(element))
        tags.append(child.tagName());
    return tags;
}

// The signals carry the key inside a QVariant. Its name makes a list of changes easy to compare
// and readable when a comparison fails.
QString keyName(const QVariant &key)
{
    return QString::fromLatin1(key.value<PropertyKeyType>().name());
}

// Counts the root changes that reach it.
class CountingItem : public ItemGroup
{
    Q_OBJECT
public:
    int received = 0;
public slots:
    // The inherited handling is not called, so this item does nothing with a change except count
    // it.
    void onPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &) override
    {
        ++received;
    }
};

// Records, into counters that outlive it, the changes that reach it and the thread they arrive in.
class ThreadRecordingItem : public ItemGroup
{
    Q_OBJECT
public:
    int *received = nullptr;
    QThread **arrivedIn = nullptr;
public slots:
    // The slot writes through both pointers without a check. They lead to variables of the test,
    // which can still be read once the item has been deleted.
    void onPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &) override
    {
        ++*received;
        *arrivedIn = QThread::currentThread();
    }
};

// On its first change, destroys one listener and adds another to the tree.
class ReshufflingItem : public ItemGroup
{
    Q_OBJECT
public:
    std::function<void()> onFirst;
public slots:
    void onPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &) override
    {
        // std::exchange empties onFirst before the callback runs. The callback adds an item, which
        // sends a change of its own; with onFirst still set, that change would start the callback
        // again.
        if (onFirst)
            std::exchange(onFirst, nullptr)();
    }
};

} // namespace

class TestItemBase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup() after each test function and each data row, also after one that
    // failed midway.
    void cleanup();

    void rotation_data();
    void rotation();
    void groupedRotationRecordsNoPositionStep();
    void tolerance_data();
    void tolerance();

    void reading_data();
    void reading();
    void unknownChildSkipped();
    void readingResetsTransientStateAndIdentity();
    void writingForms();
    void roundTripOfTree();
    void layerTypeDefault_data();
    void layerTypeDefault();
    void deepNestingRefused();

    void stacking_data();
    void stacking();
    void reorderReportedBeforeZValue();
    void editModeLiftsWithoutUndo();
    void editedBoxIsWrittenWhereItRests_data();
    void editedBoxIsWrittenWhereItRests();

    void imageCounters_data();
    void imageCounters();
    void insertionMovesBetweenParents();
    void insertionAndRemovalEdges();

    void movable_data();
    void movable();
    void selectableSheetPosAndCropBox();

    void renderAlone();
    void renderInvalidSize();

    void presetColours();
    void presetStyleColours_data();
    void presetStyleColours();

    void styleChangeUndoable();
    void imageHashesOfTree();
    void rootReachesEachSlotOnce();
    void rootChangesFollowListenerThreadAndLifetime();
    void listenersChangingDuringAnEmission();
    void layerFollowsSheetSize();
};

void TestItemBase::cleanup()
{
    // movable() forces the designer mode row by row. Passing no value withdraws that, so the
    // setting does not leak into the next row or test.
    setThemePackDesignerModeForTesting(std::nullopt);
}

void TestItemBase::rotation_data()
{
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QRectF>("mapped");

    // The 40 x 20 box at (10, 10) has its centre at (30, 20). Its top left corner lies at (-20,
    // -10) from there; a quarter turn takes that to (10, -20), so pos becomes (40, 0). The covered
    // area is now 20 wide and 40 high around the same centre.
    QTest::newRow("centre 90") << QPointF(0.5, 0.5) << 90.0 << QPointF(40, 0) << QRectF(20, 0, 20, 40);
    // Half a turn swaps opposite corners: pos moves to the former bottom right, (10 + 40, 10 +
    // 20), while the covered area stays as it was.
    QTest::newRow("centre 180") << QPointF(0.5, 0.5) << 180.0 << QPointF(50, 30) << QRectF(10, 10, 40, 20);
    // The origin is the corner itself, so pos stays. The 40 of width now run downwards and the 20
    // of height to the left, from x = 10 to -10.
    QTest::newRow("corner 90") << QPointF(0, 0) << 90.0 << QPointF(10, 10) << QRectF(-10, 10, 20, 40);
}

void TestItemBase::rotation()
{
    QFETCH(QPointF, origin);
    QFETCH(double, rotation);
    QFETCH(QPointF, pos);
    QFETCH(QRectF, mapped);

    Tree t;
    auto *item = t.add<ImageItem>(QPointF(10, 10), QSizeF(40, 20));
    t.direct([&] { item->setRotationOrigin(origin); });
    // Emptied after the setup, so that the counts below start from zero.
    t.stack()->clear();

    item->setRotation(rotation);
    // One call changes both the rotation and the position but records one step, which has to
    // restore both.
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("Item rotation changed"));
    QVERIFY2(near(item->pos(), pos),
             qPrintable(QStringLiteral("%1 %2").arg(item->pos().x()).arg(item->pos().y())));
    QVERIFY(near(item->mappedRect(), mapped));

    t.stack()->undo();
    QCOMPARE(item->rotation(), 0.0);
    // The step is named after the rotation alone, yet undoing it has to bring the old position
    // back as well.
    QVERIFY(near(item->pos(), QPointF(10, 10)));
    t.stack()->redo();
    QCOMPARE(item->rotation(), rotation);
    QVERIFY(near(item->pos(), pos));

    item->setRotation(0);
    QCOMPARE(t.stack()->count(), 2);
    // Turning back to 0 starts from the moved position (40, 0) or its like and has to arrive at
    // the starting point again, without drift.
    QVERIFY(near(item->pos(), QPointF(10, 10)));
}

void TestItemBase::groupedRotationRecordsNoPositionStep()
{
    Tree t;
    auto *item = t.add<ImageItem>(QPointF(10, 10), QSizeF(40, 20));
    t.stack()->clear();

    // Everything up to endGroupedChange() becomes one entry on the undo stack, as when a user
    // drags the rotation handle.
    t.project.beginGroupedChange(QStringLiteral("Rotate"), item, "isRotating");
    item->setRotation(45);
    item->setRotation(90);
    t.project.endGroupedChange();

    QCOMPARE(t.stack()->count(), 1);
    const QUndoCommand *macro = t.stack()->command(0);
    // The two turns, 0 to 45 and 45 to 90, are merged into one child command. The position moved
    // both times as well, but no command of its own records that.
    QCOMPARE(macro->childCount(), 1);
    QCOMPARE(macro->child(0)->text(), QStringLiteral("Item rotation changed"));
    // Going by way of 45 ends where a single turn to 90 does, so intermediate stops do not add up
    // to an offset.
    QVERIFY(near(item->pos(), QPointF(40, 0)));
    t.stack()->undo();
    // Undoing the group goes back to the state before the first turn, not to the stop at 45.
    QVERIFY(near(item->pos(), QPointF(10, 10)));
    QCOMPARE(item->rotation(), 0.0);
}

void TestItemBase::tolerance_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("steps");

    // Doubles near 10 lie about 1.8e-15 apart, so 10 + 1e-14 really is another number. It is the
    // setter that takes it for the same position.
    QTest::newRow("10 mm moved by 1e-14") << QPointF(10, 10) << QPointF(10 + 1e-14, 10) << 0;
    // At zero a purely relative tolerance would let nothing pass. These two rows show an absolute
    // limit that lies somewhere between 1e-13 and 2e-12.
    QTest::newRow("0 to 1e-13") << QPointF(0, 0) << QPointF(1e-13, 0) << 0;
    QTest::newRow("0 to 2e-12") << QPointF(0, 0) << QPointF(2e-12, 0) << 1;
    QTest::newRow("10 mm moved by 1e-6") << QPointF(10, 10) << QPointF(10, 10 + 1e-6) << 1;
}

void TestItemBase::tolerance()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, steps);

    Tree t;
    auto *item = t.add<ImageItem>(from, QSizeF(40, 20));
    t.stack()->clear();
    item->setPos(to);
    // A move within the tolerance must leave no step, or undo would appear to do nothing.
    QCOMPARE(t.stack()->count(), steps);

    // NaN never equals itself: every call is a step.
    item->setRotation(std::numeric_limits<double>::quiet_NaN());
    item->setRotation(std::numeric_limits<double>::quiet_NaN());
    // The two calls add two steps to what the move left: 0 + 2 in the first row, 1 + 2 in the
    // last.
    QCOMPARE(t.stack()->count(), steps + 2);
}

void TestItemBase::reading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QSizeF>("size");

    // The x in the raw string delimiter is needed: the text contains a closing bracket followed by
    // a quote, which would end a plain raw string early. %1 takes the attributes of each row.
    const QString base = QStringLiteral(R"x(<ImageItem pos="QPointF(1, 2)" size="QSizeF(30, 20)" %1/>)x");
    auto row = [&](const char *name, const char *attributes, QPointF origin, bool locked, double rotation,
                   QSizeF size = QSizeF(30, 20)) {
        QTest::newRow(name) << base.arg(QString::fromLatin1(attributes)) << origin << locked << rotation
                            << size;
    };
    // A missing origin reads as the corner (0, 0), although a newly initialised item writes (0.5,
    // 0.5). The default for reading is thus not the default for new items.
    row("no origin", "", QPointF(0, 0), false, 0);
    row("origin", R"x(rotationOrigin="QPointF(0.5, 0.25)")x", QPointF(0.5, 0.25), false, 0);
    // Empty text, 0 and false in either case mean unlocked. The other texts tried below mean
    // locked, even the word no.
    row("lock empty", R"x(geometryLock="")x", QPointF(), false, 0);
    row("lock 0", R"x(geometryLock="0")x", QPointF(), false, 0);
    row("lock false", R"x(geometryLock="false")x", QPointF(), false, 0);
    row("lock FALSE", R"x(geometryLock="FALSE")x", QPointF(), false, 0);
    row("lock 1", R"x(geometryLock="1")x", QPointF(), true, 0);
    row("lock true", R"x(geometryLock="true")x", QPointF(), true, 0);
    row("lock no", R"x(geometryLock="no")x", QPointF(), true, 0);
    row("rotation", R"x(rotation="12.5")x", QPointF(), false, 12.5);
    // Text that gives no finite number reads as 0. 1e400 is well formed but beyond the range of a
    // double, so it is treated like abc and nan.
    row("rotation abc", R"x(rotation="abc")x", QPointF(), false, 0);
    row("rotation nan", R"x(rotation="nan")x", QPointF(), false, 0);
    row("rotation 1e400", R"x(rotation="1e400")x", QPointF(), false, 0);
    // Reading does not correct a negative size. renderInvalidSize() relies on this to get an item
    // that cannot be drawn.
    QTest::newRow("negative size kept") << QStringLiteral(R"x(<ImageItem size="QSizeF(-5, 10)"/>)x")
                                        << QPointF() << false << 0.0 << QSizeF(-5, 10);
}

void TestItemBase::reading()
{
    QFETCH(QString, xml);
    QFETCH(QPointF, origin);
    QFETCH(bool, locked);
    QFETCH(double, rotation);
    QFETCH(QSizeF, size);

    const std::unique_ptr<Item> item = readItem(xml);
    QVERIFY(item);
    QCOMPARE(item->rotationOrigin(), origin);
    QCOMPARE(item->geometryLock(), locked);
    QCOMPARE(item->rotation(), rotation);
    QCOMPARE(item->size(), size);
    // None of the rows has these attributes, so this checks their defaults: visible and not
    // outstanding.
    QVERIFY(item->isVisible());
    QVERIFY(!item->isOutstanding());
}

void TestItemBase::unknownChildSkipped()
{
    // The capture starts before the reading, as the warning is logged while the children are read.
    LogCapture log;
    const std::unique_ptr<Item> group = readItem(QStringLiteral(
        R"x(<ItemGroup><NoSuchModelClass/><TextItem pos="QPointF(1, 2)"/><LineItem pos="QPointF(3, 4)"/></ItemGroup>)x"));
    QVERIFY(group);
    QVERIFY(log.contains(QStringLiteral("Unknown Model class:")));
    // An unknown tag costs just that one child: the two known ones are read, in file order, and
    // belong to the group.
    QCOMPARE(group->items().size(), 2);
    QCOMPARE(group->items().at(0)->pos(), QPointF(1, 2));
    QCOMPARE(group->items().at(1)->pos(), QPointF(3, 4));
    QCOMPARE(group->items().at(1)->parentItem(), group.get());
}

void TestItemBase::readingResetsTransientStateAndIdentity()
{
    auto item = std::make_unique<ImageItem>();
    item->initialize(QPointF(1, 1), QSizeF(10, 10));
    // The flags are set on the very object that reads later. A new object would have them cleared
    // anyway and prove nothing about reading.
    item->setIsMoving(true);
    item->setIsResizing(true);
    item->setIsRotating(true);
    item->setIsShapeChanging(true);
    item->setIsEditing(true);
    const QString before = item->uniqueId();

    QDomDocument document;
    // Written while the flags are still set, so nothing of them may come back through the XML
    // either.
    const QDomElement element = writeItem(item.get(), document);
    item->initFromNode(element, Storable::File);
    QVERIFY(!item->isMoving() && !item->isResizing() && !item->isRotating() && !item->isShapeChanging());
    QVERIFY(!item->isEditing());
    // -1 means that no resting index is remembered from edit mode.
    QCOMPARE(item->savedZValue(), -1);
    const QString first = item->uniqueId();
    // Reading draws a new identifier each time, even for the same element, so identifiers cannot
    // be used to find an item again after loading.
    QVERIFY(first != before);
    QVERIFY(first.startsWith(QLatin1Char('{')) && first.endsWith(QLatin1Char('}')));
    QVERIFY(!QUuid::fromString(first).isNull());
    item->initFromNode(element, Storable::File);
    QVERIFY(item->uniqueId() != first);
}

void TestItemBase::writingForms()
{
    auto group = std::make_unique<ItemGroup>();
    // The mix of whole and broken numbers shows the written form: -3 and 40 get no decimals, 12.5
    // and 20.25 keep theirs.
    group->initialize(QPointF(12.5, -3), QSizeF(40, 20.25));
    auto *first = new TextItem;
    first->initialize(QPointF(0, 0), QSizeF(10, 10));
    auto *second = new LineItem;
    second->initialize(QPointF(1, 1), QSizeF(5, 5));
    group->addItem(first);
    group->addItem(second);
    group->setGeometryLock(true);

    QDomDocument document;
    QDomElement element = writeItem(group.get(), document);
    QCOMPARE(element.tagName(), QStringLiteral("ItemGroup"));
    QCOMPARE(element.attribute("pos"), QStringLiteral("QPointF(12.5, -3)"));
    QCOMPARE(element.attribute("size"), QStringLiteral("QSizeF(40, 20.25)"));
    QCOMPARE(element.attribute("rotation"), QStringLiteral("0"));
    QCOMPARE(element.attribute("rotationOrigin"), QStringLiteral("QPointF(0.5, 0.5)"));
    QCOMPARE(element.attribute("geometryLock"), QStringLiteral("1"));
    QCOMPARE(element.attribute("isVisible"), QStringLiteral("1"));
    QCOMPARE(element.attribute("isOutstanding"), QStringLiteral("0"));
    // The attribute is left out while the identifier is unset; further down, once set, it appears.
    QVERIFY(!element.hasAttribute("themePackElementId"));
    // The children are written in stacking order and the style follows them. Reading depends on
    // the order of the items, as that is how stacking is stored.
    QCOMPARE(childTags(element), (QStringList{"TextItem", "LineItem", "BackgroundColorItemStyle"}));

    group->setThemePackElementId(QStringLiteral("frame-7"));
    QDomDocument again;
    QCOMPARE(writeItem(group.get(), again).attribute("themePackElementId"), QStringLiteral("frame-7"));
}

void TestItemBase::roundTripOfTree()
{
    auto layer = std::make_unique<Layer>();
    layer->initialize(Layer::ContentLayer, QSizeF(210, 297));
    auto *group = new ItemGroup;
    group->initialize(QPointF(5, 6), QSizeF(100, 50));
    auto *image = new ImageItem;
    // Fifteen significant digits, a value without an exact binary form and a very small one: each
    // would come back changed if the numbers were written with too few digits.
    image->initialize(QPointF(123.456789012345, 0.1), QSizeF(33.3, 1e-5));
    image->setRotation(-30.125);
    // Turning about the centre moved it; the position is set afterwards.
    image->setPos(QPointF(123.456789012345, 0.1));
    image->setIsVisible(false);
    auto *text = new TextItem;
    text->initialize(QPointF(-1, 2), QSizeF(7, 8));
    text->setRotationOrigin(QPointF(0, 1));
    layer->addItem(group);
    group->addItem(image);
    group->addItem(text);

    QDomDocument document;
    const QDomElement written = writeItem(layer.get(), document);
    // readItem() takes the root element of its text. The deep import makes the layer's element the
    // root of a new document, and going through text includes the parser in the round trip.
    QDomDocument copy;
    copy.appendChild(copy.importNode(written, true));
    const std::unique_ptr<Item> read = readItem(copy.toString());
    QVERIFY(read);
    auto *readLayer = qobject_cast<Layer *>(read.get());
    QVERIFY(readLayer);
    QCOMPARE(readLayer->type(), Layer::ContentLayer);
    QCOMPARE(readLayer->items().size(), 1);
    Item *readGroup = readLayer->items().at(0);
    QCOMPARE(readGroup->className(), QStringLiteral("ItemGroup"));
    QCOMPARE(readGroup->items().size(), 2);
    const Item *readImage = readGroup->items().at(0);
    const Item *readText = readGroup->items().at(1);
    QCOMPARE(readImage->className(), QStringLiteral("ImageItem"));
    // Exact: the written texts read back to the same doubles.
    QVERIFY2(readImage->pos().x() == 123.456789012345 && readImage->pos().y() == 0.1,
             qPrintable(QString::number(readImage->pos().x(), 'g', 17) + " " +
                        QString::number(readImage->pos().y(), 'g', 17)));
    // Compared with == because QCOMPARE allows doubles a small relative difference and would hide
    // a lost digit.
    QVERIFY(readImage->size().height() == 1e-5);
    QCOMPARE(readImage->rotation(), -30.125);
    QCOMPARE(readImage->rotationOrigin(), QPointF(0.5, 0.5));
    QVERIFY(!readImage->isVisible());
    QCOMPARE(readText->rotationOrigin(), QPointF(0, 1));
    QCOMPARE(readGroup->pos(), QPointF(5, 6));
    QVERIFY(readImage->itemStyle());
    // The style that was read is a QObject child of its item, so it is deleted along with it.
    QCOMPARE(readImage->itemStyle()->parent(), readImage);
}

void TestItemBase::layerTypeDefault_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("type");
    // Without the attribute a layer counts as the content layer, type 1. An unknown number is kept
    // as it is, so it is not lost when the file is saved again.
    QTest::newRow("missing") << QStringLiteral("<Layer/>") << 1;
    QTest::newRow("background") << QStringLiteral(R"x(<Layer type="2"/>)x") << 2;
    QTest::newRow("top") << QStringLiteral(R"x(<Layer type="0"/>)x") << 0;
    QTest::newRow("unknown kept") << QStringLiteral(R"x(<Layer type="7"/>)x") << 7;
}

void TestItemBase::layerTypeDefault()
{
    QFETCH(QString, xml);
    QFETCH(int, type);
    const std::unique_ptr<Item> read = readItem(xml);
    // Compared as int, because a kept number such as 7 need not match a named layer type.
    QCOMPARE(int(qobject_cast<Layer *>(read.get())->type()), type);
}

void TestItemBase::deepNestingRefused()
{
    // A sheet whose content layer holds 200 groups inside each other, then a sibling box, and a
    // top layer after it; built as a tree (the byte parser refuses such a document whole).
    QDomDocument document;
    QDomElement sheetElement = document.createElement("Sheet");
    sheetElement.setAttribute("type", "1");
    document.appendChild(sheetElement);
    QDomElement layer = document.createElement("Layer");
    layer.setAttribute("type", "1");
    sheetElement.appendChild(layer);
    QDomElement parent = layer;
    // Each new group becomes the parent of the next, which gives one chain of 200 levels.
    for (int i = 0; i < 200; ++i) {
        QDomElement group = document.createElement("ItemGroup");
        parent.appendChild(group);
        parent = group;
    }
    // The box comes after the chain in the same layer, and the top layer after that. Both must
    // still be read, so refusing the deep part may not end the reading of its surroundings.
    QDomElement sibling = document.createElement("TextItem");
    sibling.setAttribute("pos", "QPointF(9, 9)");
    layer.appendChild(sibling);
    QDomElement top = document.createElement("Layer");
    top.setAttribute("type", "0");
    sheetElement.appendChild(top);

    LogCapture log;
    Sheet sheet;
    sheet.initFromNode(sheetElement, Storable::File);
    QCOMPARE(sheet.layers().size(), 2);
    QVERIFY(sheet.topLayer());
    Layer *read = sheet.contentLayer();
    QVERIFY(read);
    // The chain, cut short, counts as one item and the sibling as the other.
    QCOMPARE(read->items().size(), 2);
    QCOMPARE(read->items().at(1)->pos(), QPointF(9, 9));
    // Starts at 1 for the outermost group and goes down through the first child until a group is
    // empty.
    int depth = 1;
    for (const Item *item = read->items().at(0); !item->items().isEmpty(); item = item->items().at(0))
        ++depth;
    // The layer is an item too and uses up one level of the limit, which leaves one less for the
    // groups.
    QCOMPARE(depth, Item::MaximumItemNestingDepth - 1);
    QVERIFY(log.contains(QStringLiteral("nested deeper than")));
}

void TestItemBase::stacking_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("steps");
    // The item under test is the second of three, so it starts at index 1 and the valid range is 0
    // to 2. Values outside are clamped to the nearer end.
    QTest::newRow("beyond the last") << 7 << 2 << 1;
    QTest::newRow("negative") << -3 << 0 << 1;
    // Asking for the place it already has is no change and must leave no step.
    QTest::newRow("own index") << 1 << 1 << 0;
    // The extreme values make sure that clamping comes before any arithmetic that could overflow.
    QTest::newRow("INT_MAX") << INT_MAX << 2 << 1;
    QTest::newRow("INT_MIN") << INT_MIN << 0 << 1;
}

void TestItemBase::stacking()
{
    QFETCH(int, z);
    QFETCH(int, index);
    QFETCH(int, steps);

    Tree t;
    auto *a = t.add<ImageItem>(QPointF(), QSizeF(1, 1));
    auto *b = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    auto *c = t.add<LineItem>(QPointF(), QSizeF(1, 1));
    t.stack()->clear();
    b->setZValue(z);
    // The z value is simply the index among the siblings, returned as a double. There is no
    // separate number that could disagree with the order.
    QCOMPARE(b->zValue(), double(index));
    QCOMPARE(t.stack()->count(), steps);
    if (steps) {
        QCOMPARE(t.stack()->text(0), QStringLiteral("Item zValue changed"));
        t.stack()->undo();
        // Undo has to restore the whole order, including the siblings that moved up or down to
        // make room.
        QCOMPARE(t.content->items(), (QList<Item *>{a, b, c}));
    }
}

void TestItemBase::reorderReportedBeforeZValue()
{
    Tree t;
    t.add<ImageItem>(QPointF(), QSizeF(1, 1));
    auto *b = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    t.add<LineItem>(QPointF(), QSizeF(1, 1));
    // Attached after the items were added, so the recording holds nothing but what setZValue()
    // sends.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &t.project, &PropertyObserver::propertyDidChange);
    b->setZValue(2);

    QStringList keys;
    for (const auto &emission : recorder.emissions())
        keys.append(keyName(emission.arguments.at(1)));
    // The parent announces the new order first. A listener to zValue can therefore already count
    // on the reordered list.
    QCOMPARE(keys, (QStringList{"reorderItem", "zValue"}));
    const QVariantList reorder = recorder.emissions().at(0).arguments;
    // The arguments are the sender, the key, the old value and the new value. The layer sends the
    // reordering, from index 1 to index 2, not the item that was moved.
    QCOMPARE(reorder.at(0).value<PropertyObserver *>(), t.content);
    QCOMPARE(reorder.at(2).toInt(), 1);
    QCOMPARE(reorder.at(3).toInt(), 2);
}

void TestItemBase::editModeLiftsWithoutUndo()
{
    Tree t;
    auto *a = t.add<ImageItem>(QPointF(), QSizeF(1, 1));
    auto *b = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    auto *c = t.add<LineItem>(QPointF(), QSizeF(1, 1));
    auto *d = t.add<LineItem>(QPointF(), QSizeF(1, 1));
    t.stack()->clear();

    c->setIsEditing(true);
    QVERIFY(c->isEditing());
    // Edit mode moves the item from index 2 to the end, above its siblings, and remembers the 2
    // for the way back.
    QCOMPARE(t.content->items(), (QList<Item *>{a, b, d, c}));
    c->setIsEditing(false);
    QCOMPARE(t.content->items(), (QList<Item *>{a, b, c, d}));
    QCOMPARE(t.stack()->count(), 0);

    // The saved index is clamped to the siblings left.
    c->setIsEditing(true);
    t.direct([&] {
        t.content->removeItem(a);
        t.content->removeItem(b);
    });
    // The remembered index is 2 again, but d is the one sibling left, so the highest possible
    // place is 1, right after it.
    c->setIsEditing(false);
    QCOMPARE(t.content->items(), (QList<Item *>{d, c}));
    QCOMPARE(t.stack()->count(), 0);
    // Once removed, these two no longer belong to the layer, so the test has to delete them.
    delete a;
    delete b;
}

void TestItemBase::editedBoxIsWrittenWhereItRests_data()
{
    QTest::addColumn<int>("edited");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 3;
}

void TestItemBase::editedBoxIsWrittenWhereItRests()
{
    QFETCH(int, edited);
    Tree t;
    // Initialisers in braces are evaluated from left to right, so the boxes are stacked in the
    // order listed. The arguments of a function call would not guarantee that.
    const QList<Item *> boxes{
        t.add<ImageItem>(QPointF(), QSizeF(1, 1)), t.add<TextItem>(QPointF(), QSizeF(1, 1)),
        t.add<LineItem>(QPointF(), QSizeF(1, 1)), t.add<StickerItem>(QPointF(), QSizeF(1, 1))};
    // Four different classes, so that the tag name alone identifies each box in the written XML.
    const QStringList resting{"ImageItem", "TextItem", "LineItem", "StickerItem"};
    // Adding the boxes may have marked the project as changed. Clearing the mark lets the later
    // checks judge the lifting alone.
    t.project.setModified(false);

    boxes.at(edited)->setIsEditing(true);
    // Lifted for the editor, written in its place; the lift alone changes nothing of the file.
    QCOMPARE(t.content->items().constLast(), boxes.at(edited));
    QVERIFY(!t.project.isModified());
    const QDomDocument written = writtenDocument(t.content);
    QStringList order;
    for (QDomElement child = written.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Other child elements of the layer, such as a style, are skipped, as only the order of
        // the four boxes matters.
        if (resting.contains(child.tagName()))
            order.append(child.tagName());
    }
    QCOMPARE(order, resting);

    boxes.at(edited)->setIsEditing(false);
    // Leaving edit mode puts the box back and, like the lifting, does not count as a change to the
    // project.
    QCOMPARE(t.content->items(), boxes);
    QVERIFY(!t.project.isModified());
}

void TestItemBase::imageCounters_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<int>("withAutoLayout");
    QTest::addColumn<int>("withoutAutoLayout");
    // The automatic layout decides which of the two counters goes up.
    QTest::newRow("image box, auto layout") << "ImageItem" << true << 1 << 0;
    QTest::newRow("image box, no auto layout") << "ImageItem" << false << 0 << 1;
    // Background images and stickers also show pictures but go into neither counter.
    QTest::newRow("background image") << "BackgroundImageItem" << true << 0 << 0;
    QTest::newRow("sticker") << "StickerItem" << false << 0 << 0;
    QTest::newRow("text") << "TextItem" << false << 0 << 0;
}

void TestItemBase::imageCounters()
{
    QFETCH(QString, className);
    QFETCH(bool, autoLayout);
    QFETCH(int, withAutoLayout);
    QFETCH(int, withoutAutoLayout);

    Tree t;
    t.project.setAutoLayoutActive(autoLayout);
    auto *item = dynamic_cast<Item *>(Storable::createFromClassName(className));
    item->initialize(QPointF(), QSizeF(10, 10));
    t.stack()->clear();
    // Undo is active here, unlike in Tree::add(), because the step and its effect on the counters
    // are what is tested.
    t.content->addItem(item);
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("item added"));
    QCOMPARE(t.content->items(), QList<Item *>{item});
    auto counts = [&] {
        return qMakePair(t.project.countImagesWithAutoLayout(), t.project.countImagesWithoutAutoLayout());
    };
    QCOMPARE(counts(), qMakePair(withAutoLayout, withoutAutoLayout));
    t.stack()->undo();
    QVERIFY(t.content->items().isEmpty());
    QVERIFY(!item->parent());
    // The counters record that an image was added, not how many are there: with the layer empty
    // again, the first row still reads 1 and 0.
    QCOMPARE(counts(), qMakePair(withAutoLayout, withoutAutoLayout));
    t.stack()->redo();
    QCOMPARE(t.content->items(), QList<Item *>{item});
    // Redo puts the same item back and must not count it a second time.
    QCOMPARE(counts(), qMakePair(withAutoLayout, withoutAutoLayout));
}

void TestItemBase::insertionMovesBetweenParents()
{
    Tree t;
    auto *group = t.add<ItemGroup>(QPointF(), QSizeF(50, 50));
    auto *child = t.add<ImageItem>(QPointF(), QSizeF(5, 5), group);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &t.project, &PropertyObserver::propertyDidChange);
    // The item still belongs to the group. insertItem() takes it out there first, so callers need
    // not remove it themselves and it never has two parents.
    t.direct([&] { t.content->insertItem(0, child); });
    QVERIFY(group->items().isEmpty());
    QCOMPARE(t.content->items().first(), child);
    QCOMPARE(child->parentItem(), t.content);
    QStringList keys;
    for (const auto &emission : recorder.emissions())
        keys.append(keyName(emission.arguments.at(1)));
    // The removal is announced before and after it happens, then the insertion follows. Listeners
    // thus see the item leave its old place before it turns up in the new one.
    QCOMPARE(keys, (QStringList{"beforeRemoveItem", "removeItem", "insertItem"}));

    // Undone and redone with undo active: one step each way.
    t.stack()->clear();
    t.content->removeItem(child);
    QCOMPARE(t.stack()->text(0), QStringLiteral("item removed"));
    QVERIFY(!child->parent());
    t.stack()->undo();
    // Undo returns the item to its old index, 0, in front of the group, instead of appending it.
    QCOMPARE(t.content->items().first(), child);
}

void TestItemBase::insertionAndRemovalEdges()
{
    Tree t;
    auto *a = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    auto *outsider = new TextItem;
    outsider->initialize(QPointF(), QSizeF(1, 1));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &t.project, &PropertyObserver::propertyDidChange);
    t.stack()->clear();

    // A null pointer and an item from elsewhere are ignored without a step or a signal, so callers
    // may pass them unchecked.
    t.content->insertItem(0, nullptr);
    t.content->removeItem(nullptr);
    t.content->removeItem(outsider);
    QCOMPARE(t.stack()->count(), 0);
    QCOMPARE(recorder.emissions().size(), 0);

    auto *low = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    // Two cases in one: the item is already in this layer, so this is a move, and the index is
    // below the range, so it becomes 0.
    t.direct([&] { t.content->insertItem(-5, low); });
    QCOMPARE(t.content->items().first(), low);
    t.direct([&] { t.content->insertItem(99, outsider); });
    QCOMPARE(t.content->items().last(), outsider);
    // Moving the item within its layer did not list it twice: the three are low, a and outsider.
    QCOMPARE(t.content->items().size(), 3);

    t.direct([&] {
        t.content->removeItem(a);
        // After the first call the item is not in the layer any more, so the second has nothing to
        // do and the two others stay.
        t.content->removeItem(a);
    });
    QCOMPARE(t.content->items().size(), 2);
    delete a;
}

void TestItemBase::movable_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<int>("productKind");
    QTest::addColumn<bool>("designer");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("geometryEditable");

    // Builds all combinations: 3 classes times five yes-or-no choices, 3 x 32 = 96 rows. The
    // expected values come from the rules written out here, so a changed rule has to be changed
    // here as well.
    for (const char *name : {"ImageItem", "TextItem", "LineItem"}) {
        // True for image and text boxes. Lines take no part in automatic layout, so it restricts
        // neither their moving nor their resizing.
        const bool box = qstrcmp(name, "LineItem") != 0;
        for (bool autoLayout : {false, true}) {
            for (int kind : {1, 31}) {
                for (bool designer : {false, true}) {
                    // Product kind 31 fixes the geometry for ordinary use; the designer mode lifts
                    // this lock again.
                    const bool editingLock = kind == 31 && !designer;
                    for (bool editing : {false, true}) {
                        for (bool locked : {false, true}) {
                            const bool restricted = box && (autoLayout || editingLock);
                            // A restricted box moves only while it is being edited, and its
                            // geometry lock is not asked. Otherwise the geometry lock alone
                            // decides. An image box under automatic layout, locked and being
                            // edited, is therefore movable.
                            bool movable = restricted ? editing : !locked;
                            bool editable = !editingLock;
                            // A text box never moves while it is edited and is not editable under
                            // automatic layout.
                            if (qstrcmp(name, "TextItem") == 0) {
                                // A restricted text box would need editing to move, and editing
                                // forbids it, so it can never be moved. An unrestricted one moves
                                // when it is neither locked nor being edited.
                                movable = movable && !editing;
                                editable = editable && !autoLayout;
                            }
                            // An image box is not editable under automatic layout.
                            if (qstrcmp(name, "ImageItem") == 0)
                                editable = editable && !autoLayout;
                            // Resize handles: not under the editing lock, and for image and text
                            // boxes not under automatic layout; the geometry lock plays no part.
                            const bool resizable = !editingLock && !(box && autoLayout);
                            // The row name spells out the whole combination, so a failure shows at
                            // once which case broke.
                            QTest::addRow("%s auto%d kind%d designer%d editing%d locked%d", name, autoLayout,
                                          kind, designer, editing, locked)
                                << QString::fromLatin1(name) << autoLayout << kind << designer << editing
                                << locked << movable << editable << resizable << !editingLock;
                        }
                    }
                }
            }
        }
    }
}

void TestItemBase::movable()
{
    QFETCH(QString, className);
    QFETCH(bool, autoLayout);
    QFETCH(int, productKind);
    QFETCH(bool, designer);
    QFETCH(bool, editing);
    QFETCH(bool, locked);
    QFETCH(bool, movable);
    QFETCH(bool, editable);
    QFETCH(bool, resizable);
    QFETCH(bool, geometryEditable);

    setThemePackDesignerModeForTesting(designer);
    // Declared before the tree, so it is destroyed after it. A failed check leaves the function
    // early, with the project still pointing to the product, and the product then has to outlive
    // the project.
    const std::unique_ptr<Product> product = makeProductOfKind(productKind);
    QVERIFY(product);
    Tree t;
    t.project.setProduct(product.get());
    t.project.setAutoLayoutActive(autoLayout);
    auto *item = dynamic_cast<Item *>(Storable::createFromClassName(className));
    item->initialize(QPointF(), QSizeF(10, 10));
    t.direct([&] {
        t.content->addItem(item);
        item->setGeometryLock(locked);
    });
    // Set once the item is in its layer, because edit mode also changes the place among the
    // siblings.
    item->setIsEditing(editing);
    QCOMPARE(item->isMovable(), movable);
    QCOMPARE(item->isEditable(), editable);
    QCOMPARE(item->isResizable(), resizable);
    // The side bar's geometry rule is the move rule; geometry editing only knows the lock.
    QCOMPARE(item->allowsGeometryChange(), movable);
    QCOMPARE(item->isGeometryEditable(), geometryEditable);
    t.project.setProduct(nullptr);
}

void TestItemBase::selectableSheetPosAndCropBox()
{
    Tree t;
    auto *group = t.add<ItemGroup>(QPointF(20, 30), QSizeF(50, 50));
    auto *member = t.add<ImageItem>(QPointF(2, 3), QSizeF(5, 5), group);
    auto *single = t.add<ImageItem>(QPointF(8, 9), QSizeF(5, 5));
    QVERIFY(group->isSelectable());
    // A member of a group cannot be selected by itself; the group is selected in its place.
    QVERIFY(!member->isSelectable());
    QVERIFY(single->isSelectable());
    // The group's position plus the member's own: (20 + 2, 30 + 3).
    QCOMPARE(member->sheetPos(), QPointF(22, 33));
    QCOMPARE(single->sheetPos(), QPointF(8, 9));

    // A member of a group inside a group adds one level only.
    auto *inner = t.add<ItemGroup>(QPointF(1, 1), QSizeF(10, 10), group);
    auto *deep = t.add<TextItem>(QPointF(4, 4), QSizeF(1, 1), inner);
    // Only the direct parent is added: (1 + 4, 1 + 4). The (20, 30) of the outer group does not go
    // in.
    QCOMPARE(deep->sheetPos(), QPointF(5, 5));

    // The sheet's inner rectangle starts at (3, 3), so mapping to it subtracts 3 from each
    // coordinate and mapping back adds it.
    QCOMPARE(single->mapToCropBox(QPointF(10, 10)), QPointF(7, 7));
    QCOMPARE(single->mapFromCropBox(QPointF(7, 7)), QPointF(10, 10));
    QCOMPARE(member->layer(), t.content);
    QCOMPARE(member->sheet(), t.sheet);
    QCOMPARE(member->project(), &t.project);

    TextItem alone;
    alone.initialize(QPointF(5, 5), QSizeF(1, 1));
    // Without a sheet there is no crop box to map to. The result is (0, 0) in both directions and
    // not the point that was passed in.
    QCOMPARE(alone.mapToCropBox(QPointF(10, 10)), QPointF(0, 0));
    QCOMPARE(alone.mapFromCropBox(QPointF(10, 10)), QPointF(0, 0));
    QVERIFY(!alone.layer() && !alone.sheet() && !alone.project());
    // An item outside any tree can still be described: the parts for project, sheet and layer show
    // placeholders, and its index is -1.
    QCOMPARE(alone.debugDescription(),
             QStringLiteral("p(--, --) s() l(-1) TextItem(index(-1) coord(QRectF(5, 5 1x1)) content(0))"));
}

void TestItemBase::renderAlone()
{
    // A plain box (a group's outline is its members', and this one has none).
    Tree t;
    // The broken sizes make the result depend on rounding, so the pixel sizes below also fix how
    // it is done.
    auto *item = t.add<Item>(QPointF(10, 10), QSizeF(100.4, 50.6));
    auto *style = dynamic_cast<DefaultItemStyle *>(Storable::createFromClassName("DefaultItemStyle"));
    t.direct([&] {
        item->setItemStyle(style);
        style->setFillColor(Qt::red);
        style->setBackgroundOpacity(1.0);
    });

    const QImage plain = item->renderToPixmap(true).toImage();
    QCOMPARE(plain.size(), QSize(283, 145));
    QCOMPARE(QColor(plain.pixel(140, 70)), QColor(Qt::red));
    // Drawing an item by itself must not fill the cache kept for its normal display.
    QVERIFY(item->graphicsCache().isEmpty());

    t.direct([&] { item->setRotation(-30); });
    // A negative angle does not enlarge the picture, whereas the same angle turned the other way
    // does.
    QCOMPARE(item->renderToPixmap(true).size(), QSize(283, 145));

    t.direct([&] { item->setRotation(30); });
    const QImage turned = item->renderToPixmap(true).toImage();
    QVERIFY(turned.width() > 283 && turned.height() > 145);
    // The picture has to hold the whole turned box, so its corners lie outside the box and stay
    // transparent, while the middle shows the fill.
    QCOMPARE(qAlpha(turned.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(turned.pixel(turned.width() - 1, turned.height() - 1)), 0);
    QCOMPARE(QColor(turned.pixel(turned.width() / 2, turned.height() / 2)), QColor(Qt::red));
    // With false the rotation is left out and the size is that of the unturned box.
    QCOMPARE(item->renderToPixmap(false).size(), QSize(283, 145));
}

void TestItemBase::renderInvalidSize()
{
    const std::unique_ptr<Item> item = readItem(QStringLiteral(R"x(<ImageItem size="QSizeF(-5, 10)"/>)x"));
    // An item without a usable size gives a null pixmap. That holds for a negative size from a
    // file and for an item that was never initialised.
    QVERIFY(item->renderToPixmap(true).isNull());
    ImageItem fresh;
    QVERIFY(fresh.renderToPixmap(false).isNull());
}

void TestItemBase::presetColours()
{
    Tree t;
    auto *item = t.add<ImageItem>(QPointF(), QSizeF(10, 10));
    auto *style = dynamic_cast<DefaultItemStyle *>(Storable::createFromClassName("DefaultItemStyle"));
    t.direct([&] {
        item->setItemStyle(style);
        style->setFillColor(Qt::red);
        style->setBackgroundOpacity(1.0);
        // The original colours are the keys by which a preset finds its replacement; the visible
        // colours are set apart from them.
        style->setOriginalFillColor(QColor(255, 0, 0));
        // The alpha of 0x0A is chosen on purpose: as hexadecimal text without padding the colour
        // becomes aff0000, seven digits and not eight, and the preset below lists it that way.
        style->setOriginalBorderColor(QColor::fromRgba(0x0AFF0000));
        style->setOriginalShadowColor(Qt::blue);
    });
    // Fixes the form of the keys: alpha, red, green, blue in lower-case hexadecimal, without a
    // leading sign.
    QCOMPARE(QString::number(QColor(Qt::red).rgba(), 16), QStringLiteral("ffff0000"));

    // Fill visible: the element of the original fill colour replaces it; no border and no
    // shadow, so their elements are not used.
    const auto preset = makePreset(
        QStringLiteral("p"),
        {{"ff00ff00", "ffff0000", 0, 0}, {"ff0000ff", "aff0000", 1, 0}, {"ffffff00", "ff0000ff", 2, 0}});
    // In each element the first colour is the new one and the second the original it stands in
    // for. The fill's original ffff0000 is therefore replaced by ff00ff00, green.
    item->applyThemePackPreset(preset.get());
    QCOMPARE(style->fillColor(), QColor(Qt::green));
    QVERIFY(style->borderColor() != QColor(Qt::blue));
    QVERIFY(style->shadowColor() != QColor(Qt::yellow));

    // Without an element for the original colour nothing changes.
    t.direct([&] { style->setFillColor(Qt::cyan); });
    const auto other = makePreset(QStringLiteral("q"), {{"ff00ff00", "ff123456", 0, 0}});
    // The fill's original is ffff0000 and the preset knows just ff123456, so the lookup finds
    // nothing.
    item->applyThemePackPreset(other.get());
    QCOMPARE(style->fillColor(), QColor(Qt::cyan));

    // An invisible fill is never recoloured.
    t.direct([&] { style->setBackgroundOpacity(0.0); });
    item->applyThemePackPreset(preset.get());
    QCOMPARE(style->fillColor(), QColor(Qt::cyan));
}

namespace {

// The colour a preset may replace, per style branch.
enum PresetBranch
{
    ShadowBranch,
    BorderBranch,
    SpineBranch,
    TextBranch
};

} // namespace

void TestItemBase::presetStyleColours_data()
{
    QTest::addColumn<int>("branch");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<bool>("replaced");
    const QColor red(Qt::red);
    QTest::newRow("shadow") << int(ShadowBranch) << red << 0.0 << true;
    QTest::newRow("border") << int(BorderBranch) << red << 1.0 << true;
    // A border of width 0 cannot be seen and is treated like an invisible fill.
    QTest::newRow("border of width 0") << int(BorderBranch) << red << 0.0 << false;
    QTest::newRow("spine colour") << int(SpineBranch) << red << 0.0 << true;
    // Alpha decides whether a spine colour counts as visible. The next row has full red in it but
    // an alpha of 0, and is left alone too.
    QTest::newRow("transparent spine") << int(SpineBranch) << QColor(Qt::transparent) << 0.0 << false;
    QTest::newRow("spine red without alpha") << int(SpineBranch) << QColor(255, 0, 0, 0) << 0.0 << false;
    QTest::newRow("text colour") << int(TextBranch) << red << 0.0 << true;
}

// Every branch looks its replacement up by the original colour, never by the current one.
void TestItemBase::presetStyleColours()
{
    QFETCH(int, branch);
    QFETCH(QColor, current);
    QFETCH(double, borderWidth);
    QFETCH(bool, replaced);

    Tree t;
    auto *item = t.add<ItemGroup>(QPointF(), QSizeF(10, 10));
    // Differs from all the current colours in the table, so a lookup by the wrong one cannot
    // succeed by chance.
    const QColor original = QColor::fromRgba(0xff112233);
    const QColor green(Qt::green);
    ItemStyle *style = nullptr;
    // Reads the colour under test from whichever style the branch creates, so the checks after the
    // switch are the same for all branches.
    std::function<QColor()> colour;
    t.direct([&] {
        switch (branch) {
        case ShadowBranch:
        case BorderBranch: {
            auto *box = new DefaultItemStyle;
            box->initDefaults();
            // The shadow is on in its own branch only, and in that row the border width is 0. At
            // most one colour of the box can be replaced, which makes a step count of 1
            // meaningful.
            box->setHasShadow(branch == ShadowBranch);
            box->setShadowColor(current);
            box->setOriginalShadowColor(original);
            box->setBorderLineType(Qt::SolidLine);
            box->setBorderWidth(borderWidth);
            box->setBorderColor(current);
            box->setOriginalBorderColor(original);
            style = box;
            colour = branch == ShadowBranch ? std::function<QColor()>([box] { return box->shadowColor(); })
                                            : std::function<QColor()>([box] { return box->borderColor(); });
            break;
        }
        case SpineBranch: {
            auto *spine = new SpineBackgroundColorStyle;
            spine->initDefaults();
            spine->setColor(current);
            spine->setOriginalColor(original);
            style = spine;
            colour = [spine] { return spine->color(); };
            break;
        }
        case TextBranch: {
            auto *text = new DefaultTextItemStyle;
            text->initDefaults();
            QTextCharFormat format = text->format();
            format.setForeground(current);
            // Bold has nothing to do with colours. It is there to show later that recolouring
            // keeps the rest of the text format.
            format.setFontWeight(QFont::Bold);
            text->setFormat(format);
            text->setOriginalTextColor(original);
            style = text;
            colour = [text] { return text->format().foreground().color(); };
            break;
        }
        }
        item->setItemStyle(style);
    });
    // An element for the current colour alone changes nothing.
    const auto byCurrent =
        makePreset(QStringLiteral("c"), {{"ff00ff00", QString::number(current.rgba(), 16), 0, 0}});
    // This preset lists the current colour as an original. Since the style's own original is
    // another one, the colour must stay.
    item->applyThemePackPreset(byCurrent.get());
    QCOMPARE(colour(), current);

    const auto preset = makePreset(QStringLiteral("p"), {{"ff00ff00", "ff112233", 0, 0}});
    // Taken just before the preset is applied, so the difference counts its steps alone.
    const int before = t.stack()->count();
    item->applyThemePackPreset(preset.get());
    QCOMPARE(colour(), replaced ? green : current);
    QCOMPARE(t.stack()->count(), before + (replaced ? 1 : 0));
    if (branch == TextBranch)
        QCOMPARE(qobject_cast<DefaultTextItemStyle *>(style)->format().fontWeight(), int(QFont::Bold));
    if (replaced) {
        t.stack()->undo();
        // Undo brings back the colour shown before the preset, not the original colour used for
        // the lookup.
        QCOMPARE(colour(), current);
    }
}

void TestItemBase::styleChangeUndoable()
{
    Tree t;
    auto *item = t.add<ImageItem>(QPointF(), QSizeF(10, 10));
    // The pointer is kept because undo has to bring back this very object, not an equal one. The
    // replaced style must therefore stay alive as long as the step can be undone.
    ItemStyle *initial = item->itemStyle();
    QCOMPARE(initial->className(), QStringLiteral("DefaultImageItemStyle"));
    QVERIFY(item->showsEmptyPlaceholder());
    auto *style = dynamic_cast<DefaultItemStyle *>(Storable::createFromClassName("DefaultItemStyle"));
    t.stack()->clear();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &t.project, &PropertyObserver::propertyDidChange);
    item->setItemStyle(style);
    QCOMPARE(t.stack()->count(), 1);
    QCOMPARE(t.stack()->text(0), QStringLiteral("ItemStyle Changed"));
    QCOMPARE(item->itemStyle(), style);
    // Setting a style makes it a child of the item, which then owns it.
    QCOMPARE(style->parent(), item);
    const QVariantList change = recorder.lastArguments(QStringLiteral("change"));
    QCOMPARE(keyName(change.at(1)), QStringLiteral("itemStyle"));
    // The signal carries the old and the new style as objects, so a listener can detach from one
    // and attach to the other.
    QCOMPARE(change.at(2).value<ItemStyle *>(), initial);
    QCOMPARE(change.at(3).value<ItemStyle *>(), static_cast<ItemStyle *>(style));
    t.direct([&] {
        style->setFillColor(Qt::red);
        style->setBackgroundOpacity(0.5);
    });
    // With a visible fill of its own the box no longer counts as an empty frame, although it still
    // has no photo.
    QVERIFY(!item->showsEmptyPlaceholder());
    t.stack()->undo();
    QCOMPARE(item->itemStyle(), initial);
    item->setItemStyle(item->itemStyle());
    QCOMPARE(t.stack()->count(), 1);

    // The default styles by class.
    const QList<QPair<QString, QString>> defaults = {{"TextItem", "DefaultTextItemStyle"},
                                                     {"SpineTextItem", "SpineTextItemStyle"},
                                                     {"BackgroundImageItem", "BackgroundColorItemStyle"},
                                                     {"LineItem", "BackgroundColorItemStyle"},
                                                     {"ItemGroup", "BackgroundColorItemStyle"},
                                                     {"CalendarItem", QString()}};
    for (const auto &[className, styleName] : defaults) {
        std::unique_ptr<Item> created(dynamic_cast<Item *>(Storable::createFromClassName(className)));
        created->initialize(QPointF(), QSizeF(1, 1));
        // A calendar item has no style at all. The null check turns that into an empty name, the
        // same as in the table.
        QCOMPARE(created->itemStyle() ? created->itemStyle()->className() : QString(), styleName);
    }
}

void TestItemBase::imageHashesOfTree()
{
    Tree t;
    auto *group = t.add<ItemGroup>(QPointF(), QSizeF(50, 50));
    auto *a = t.add<ImageItem>(QPointF(), QSizeF(5, 5), group);
    auto *b = t.add<ImageItem>(QPointF(), QSizeF(5, 5), group);
    // This box gets no photo. The sets below must not contain an empty hash on its account.
    t.add<ImageItem>(QPointF(), QSizeF(5, 5), group);
    auto *c = t.add<ImageItem>(QPointF(), QSizeF(5, 5));
    t.direct([&] {
        a->setImageHash("h1");
        b->setImageHash("h2");
        c->setImageHash("h1");
    });
    // The hashes are collected from the members, as the group has no photo of its own.
    QCOMPARE(group->imageHashes(), (QSet<QString>{"h1", "h2"}));
    // h1 is used inside the group and next to it. The result is a set, so it appears once; it
    // tells which photos are used, not how often.
    QCOMPARE(t.content->imageHashes(), (QSet<QString>{"h1", "h2"}));
    QCOMPARE(c->imageHashes(), QSet<QString>{"h1"});
}

void TestItemBase::rootReachesEachSlotOnce()
{
    Tree t;
    auto *counting = new CountingItem;
    counting->initialize(QPointF(), QSizeF(10, 10));
    t.content->addItem(counting);
    // The tree is connected already. Connecting again, from the project and from the sheet, must
    // not add a second connection.
    t.project.connectToRoot();
    t.sheet->connectToRoot();
    // Each round takes the item out and back in twice, by way of undo and redo, and ends with it
    // in the layer. A connection added at any of these points would multiply the calls.
    for (int i = 0; i < 3; ++i) {
        t.content->removeItem(counting);
        t.stack()->undo();
        t.stack()->redo();
        t.stack()->undo();
        t.sheet->setProject(&t.project);
    }
    QCOMPARE(counting->parentItem(), t.content);
    auto *probe = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    // The insertions and removals above may have been counted, so the counter starts afresh for
    // the one change that matters.
    counting->received = 0;
    t.direct([&] { probe->setPos(QPointF(3, 3)); });
    QCOMPARE(counting->received, 1);
}

void TestItemBase::rootChangesFollowListenerThreadAndLifetime()
{
    Tree t;
    int received = 0;
    QThread *arrivedIn = nullptr;
    auto *listener = t.add<ThreadRecordingItem>(QPointF(), QSizeF(10, 10));
    listener->received = &received;
    listener->arrivedIn = &arrivedIn;
    auto *probe = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    // Sends a change in the name of the probe without altering it, either in this thread or in a
    // new one. wait() returns when the worker has finished, so the emission is over by then and
    // the captured references stay valid.
    auto changeFrom = [&](bool worker) {
        auto emitChange = [&] {
            PropertyObserver::emitPropertyDidChange(probe, probe, PropertyKey::pos, QPointF(), QPointF(1, 1));
        };
        if (!worker)
            return emitChange();
        std::unique_ptr<QThread> thread(QThread::create(emitChange));
        thread->start();
        thread->wait();
    };

    // In the listener's thread: at once.
    received = 0;
    changeFrom(false);
    QCOMPARE(received, 1);
    QCOMPARE(arrivedIn, QThread::currentThread());

    // From another thread: through the listener's event queue, in its own thread.
    arrivedIn = nullptr;
    changeFrom(true);
    // The worker has sent its change, but no event loop has run here since, so the call is still
    // waiting in the queue. QTRY_COMPARE then lets events through until it arrives.
    QCOMPARE(received, 1);
    QTRY_COMPARE(received, 2);
    QCOMPARE(arrivedIn, QThread::currentThread());

    // A listener taken out of the tree still hears its root; destroyed, it hears nothing, also of
    // a change queued for it before.
    t.direct([&] { t.content->removeItem(listener); });
    received = 0;
    changeFrom(false);
    QCOMPARE(received, 1);
    // Leaves a call waiting for the listener, which is deleted before any event is handled. Qt
    // drops events queued for a destroyed object, so processEvents() must not deliver it.
    changeFrom(true);
    // Taken out of the layer above, the listener has no parent that would delete it.
    delete listener;
    QCoreApplication::processEvents();
    changeFrom(false);
    QCOMPARE(received, 1);
}

// A listener destroyed by an earlier one during an emission is not called any more; one that
// starts listening then hears from the next emission on.
void TestItemBase::listenersChangingDuringAnEmission()
{
    Tree t;
    int victimReceived = 0;
    int lateReceived = 0;
    QThread *arrivedIn = nullptr;
    // Added before the victim so that it hears a change first. The other way round, the victim
    // would have been called before it could be deleted.
    auto *reshuffling = t.add<ReshufflingItem>(QPointF(), QSizeF(10, 10));
    auto *victim = t.add<ThreadRecordingItem>(QPointF(), QSizeF(10, 10));
    victim->received = &victimReceived;
    victim->arrivedIn = &arrivedIn;
    auto *probe = t.add<TextItem>(QPointF(), QSizeF(1, 1));
    ThreadRecordingItem *late = nullptr;
    int heardWhenAdded = -1;
    // Set after all three items were added, so that none of those insertions sets it off. It runs
    // on the first change sent below.
    reshuffling->onFirst = [&] {
        // Deleted while still in the layer and in the middle of an emission, the hardest case for
        // the code that goes through the listeners.
        delete victim;
        late = new ThreadRecordingItem;
        late->received = &lateReceived;
        late->arrivedIn = &arrivedIn;
        late->initialize(QPointF(), QSizeF(5, 5));
        t.direct([&] { t.content->addItem(late); });
        // Its own insertion is an emission of its own, which it hears.
        heardWhenAdded = lateReceived;
    };
    const auto change = [&] {
        PropertyObserver::emitPropertyDidChange(probe, probe, PropertyKey::pos, QPointF(), QPointF(1, 1));
    };

    // Forgets what the victim heard while the tree was built; from here on it must not hear
    // anything.
    victimReceived = 0;
    change();
    QCOMPARE(victimReceived, 0);
    QVERIFY(late);
    // The new listener may hear its own insertion, which heardWhenAdded has already noted. Any
    // more would mean that the running emission had reached it too.
    QCOMPARE(lateReceived, heardWhenAdded);
    change();
    QCOMPARE(victimReceived, 0);
    // The callback is used up by now, so this emission changes nothing in the tree and the new
    // listener hears it exactly once.
    QCOMPARE(lateReceived, heardWhenAdded + 1);
}

void TestItemBase::layerFollowsSheetSize()
{
    Tree t;
    // The stack is not cleared first, so the count of 1 further down also shows that building the
    // tree leaves no step behind.
    t.sheet->setSize(QSizeF(297, 210));
    for (Layer *layer : t.sheet->layers())
        QCOMPARE(layer->size(), QSizeF(297, 210));
    // The sheet's change and the three layers' follow-ups are one step.
    QCOMPARE(t.stack()->count(), 1);
}

VELMORA_TEST_MAIN(TestItemBase)
#include "tst_itembase.moc"
