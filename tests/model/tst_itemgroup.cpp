// Item groups: the group's rectangle and stacking place when it is formed, the members' page
// geometry and order when it is dissolved, forming and dissolving the same group again, and the
// group's own answers (content, editing, selection).
#include "TestMain.h"

#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QPointer>

#include <memory>

namespace {

struct Box
{
    QPointF pos;
    QSizeF size;
    double rotation = 0;
};

// A project with one page; the group operations run with undo suspended, as the undo command
// runs them.
struct Tree
{
    Tree()
    {
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
        content = sheet->contentLayer();
        project.suspendUndo();
    }
    ~Tree() { project.resumeUndo(); }

    Item *add(const Box &box, Item *parent = nullptr)
    {
        auto *item = new LineItem;
        item->initialize(box.pos, box.size);
        (parent ? parent : content)->addItem(item);
        item->setRotationOrigin(QPointF(0, 0));
        item->setRotation(box.rotation);
        item->setPos(box.pos);
        return item;
    }

    Project project;
    Sheet *sheet = nullptr;
    Layer *content = nullptr;
};

// Where an item stands on its page: its outline's corners in page coordinates.
QPolygonF pageOutline(const Item *item)
{
    QTransform toPage = item->transform() * QTransform::fromTranslate(item->pos().x(), item->pos().y());
    for (const Item *parent = item->parentItem(); parent && !qobject_cast<const Layer *>(parent);
         parent = parent->parentItem())
        toPage =
            toPage * parent->transform() * QTransform::fromTranslate(parent->pos().x(), parent->pos().y());
    return toPage.map(QPolygonF(QRectF(QPointF(0, 0), item->size())));
}

bool fuzzyEqual(const QPolygonF &a, const QPolygonF &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a.at(i).x() - b.at(i).x()) > 1e-9 || std::abs(a.at(i).y() - b.at(i).y()) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(QList<Box>)

class TestItemGroup : public QObject
{
    Q_OBJECT

private slots:
    void groupGeometry_data();
    void groupGeometry();
    void groupStacking();
    void tooFewItems();
    void itemsOfDifferentParents();
    void ungroupPlacesMembersOnThePage_data();
    void ungroupPlacesMembersOnThePage();
    void ungroupAddsRotations();
    void ungroupKeepsStackingPlace();
    void ungroupWithoutGroupOrParent();
    void groupAndUngroupAgain();
    void groupAnswers();
};

void TestItemGroup::groupGeometry_data()
{
    QTest::addColumn<QList<Box>>("boxes");
    QTest::addColumn<QRectF>("group");
    QTest::addColumn<QList<QPointF>>("members");

    QTest::newRow("two boxes") << QList<Box>{{{10, 10}, {20, 20}}, {{50, 30}, {10, 10}}}
                               << QRectF(10, 10, 50, 30) << QList<QPointF>{{0, 0}, {40, 20}};
    // Turned about its top-left corner, the first box reaches from x 0 to 10 and y 10 to 30.
    QTest::newRow("rotated member") << QList<Box>{{{10, 10}, {20, 10}, 90}, {{50, 30}, {10, 10}}}
                                    << QRectF(0, 10, 60, 30) << QList<QPointF>{{10, 0}, {50, 20}};
    QTest::newRow("given in reverse order") << QList<Box>{{{50, 30}, {10, 10}}, {{10, 10}, {20, 20}}}
                                            << QRectF(10, 10, 50, 30) << QList<QPointF>{{40, 20}, {0, 0}};
}

void TestItemGroup::groupGeometry()
{
    QFETCH(QList<Box>, boxes);
    QFETCH(QRectF, group);
    QFETCH(QList<QPointF>, members);

    Tree t;
    QList<Item *> items;
    for (const Box &box : boxes)
        items.append(t.add(box));
    ItemGroup *formed = ItemGroup::groupItems(nullptr, items);
    QVERIFY(formed);
    QCOMPARE(formed->geometry(), group);
    QCOMPARE(formed->rotation(), 0.0);
    QCOMPARE(formed->parentItem(), t.content);
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->parentItem(), formed);
        QCOMPARE(items.at(i)->pos(), members.at(i));
        QCOMPARE(items.at(i)->rotation(), boxes.at(i).rotation);
    }
}

void TestItemGroup::groupStacking()
{
    Tree t;
    Item *a = t.add({{0, 0}, {10, 10}});
    Item *b = t.add({{20, 0}, {10, 10}});
    Item *c = t.add({{40, 0}, {10, 10}});
    Item *d = t.add({{60, 0}, {10, 10}});
    // Given top first: the members still keep their stacking order.
    ItemGroup *group = ItemGroup::groupItems(nullptr, {c, a});
    QVERIFY(group);
    QCOMPARE(t.content->items(), (QList<Item *>{b, group, d}));
    QCOMPARE(group->items(), (QList<Item *>{a, c}));
}

void TestItemGroup::tooFewItems()
{
    Tree t;
    Item *a = t.add({{0, 0}, {10, 10}});
    Item *b = t.add({{20, 0}, {10, 10}});
    const QList<Item *> before = t.content->items();
    QVERIFY(!ItemGroup::groupItems(nullptr, {}));
    QVERIFY(!ItemGroup::groupItems(nullptr, {a}));
    // One item named twice, or beside a null entry, is still one item.
    QVERIFY(!ItemGroup::groupItems(nullptr, {a, a}));
    QVERIFY(!ItemGroup::groupItems(nullptr, {nullptr, b}));
    QCOMPARE(t.content->items(), before);
    QCOMPARE(a->pos(), QPointF(0, 0));
}

void TestItemGroup::itemsOfDifferentParents()
{
    Tree t;
    Item *a = t.add({{10, 10}, {10, 10}});
    Item *onTop = t.add({{30, 30}, {10, 10}}, t.sheet->topLayer());
    // Both stand first in their layers: neither is dropped, and the group joins the first one's.
    ItemGroup *group = ItemGroup::groupItems(nullptr, {a, onTop});
    QVERIFY(group);
    QCOMPARE(group->parentItem(), t.content);
    QCOMPARE(group->items().size(), 2);
    QVERIFY(t.sheet->topLayer()->items().isEmpty());
    QCOMPARE(group->geometry(), QRectF(10, 10, 30, 30));
}

void TestItemGroup::ungroupPlacesMembersOnThePage_data()
{
    // The graphics turn a group about its position whatever its rotation origin names.
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("origin at the corner") << QPointF(0, 0);
    QTest::newRow("origin at the centre") << QPointF(0.5, 0.5);
}

void TestItemGroup::ungroupPlacesMembersOnThePage()
{
    QFETCH(QPointF, origin);
    Tree t;
    auto *group = new ItemGroup;
    group->initialize(QPointF(100, 50), QSizeF(40, 20));
    t.content->addItem(group);
    group->setRotationOrigin(origin);
    group->setRotation(90);
    group->setPos(QPointF(100, 50));
    auto *member = new TextItem;
    member->initialize(QPointF(10, 0), QSizeF(20, 10));
    group->addItem(member);
    QCOMPARE(member->rotationOrigin(), QPointF(0.5, 0.5));

    const QList<Item *> result = ItemGroup::ungroupItems(group, nullptr);
    QCOMPARE(result, QList<Item *>{member});
    QCOMPARE(member->parentItem(), t.content);
    QCOMPARE(member->rotation(), 90.0);
    // The position is set after the rotation, which would otherwise move it about its centre.
    QCOMPARE(member->pos(), QPointF(100, 60));
    delete group;
}

void TestItemGroup::ungroupAddsRotations()
{
    Tree t;
    Item *a = t.add({{0, 0}, {10, 10}, 350});
    Item *b = t.add({{20, 0}, {10, 10}});
    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, {a, b});
    QVERIFY(group);
    group->setRotation(30);
    ItemGroup::ungroupItems(group, nullptr);
    QCOMPARE(a->rotation(), 380.0);
    QCOMPARE(b->rotation(), 30.0);
    QVERIFY(group);
    QVERIFY(!group->parentItem());
    QVERIFY(group->items().isEmpty());
    delete group.data();
}

void TestItemGroup::ungroupKeepsStackingPlace()
{
    Tree t;
    QList<Item *> before;
    for (int i = 0; i < 3; ++i)
        before.append(t.add({{i * 10.0, 0}, {5, 5}}));
    auto *group = new ItemGroup;
    group->initialize(QPointF(0, 100), QSizeF(50, 50));
    t.content->addItem(group);
    Item *after = t.add({{0, 200}, {5, 5}});
    QList<Item *> members;
    for (int i = 0; i < 3; ++i)
        members.append(t.add({{i * 10.0, 0}, {5, 5}}, group));
    QCOMPARE(group->zValue(), 3.0);

    QCOMPARE(ItemGroup::ungroupItems(group, nullptr), members);
    QCOMPARE(t.content->items(), before + members + QList<Item *>{after});
    QCOMPARE(members.at(1)->pos(), QPointF(10, 100));
    delete group;
}

void TestItemGroup::ungroupWithoutGroupOrParent()
{
    Tree t;
    QVERIFY(ItemGroup::ungroupItems(nullptr, nullptr).isEmpty());
    ItemGroup loose;
    loose.initialize(QPointF(5, 5), QSizeF(10, 10));
    auto *member = new LineItem;
    member->initialize(QPointF(1, 1), QSizeF(2, 2));
    loose.addItem(member);
    QVERIFY(ItemGroup::ungroupItems(&loose, nullptr).isEmpty());
    QCOMPARE(loose.items(), QList<Item *>{member});
    QCOMPARE(member->pos(), QPointF(1, 1));
}

void TestItemGroup::groupAndUngroupAgain()
{
    // What the group undo command does: redo forms the kept group, undo dissolves it.
    Tree t;
    QList<Item *> items;
    items.append(t.add({{10, 10}, {20, 10}, 90}));
    items.append(t.add({{50, 30}, {10, 10}}));
    auto *centred = new TextItem;
    centred->initialize(QPointF(70, 5), QSizeF(30, 12));
    t.content->addItem(centred);
    centred->setRotation(33.5);
    items.append(centred);

    QList<QPolygonF> outlines;
    for (const Item *item : std::as_const(items))
        outlines.append(pageOutline(item));

    QPointer<ItemGroup> group = ItemGroup::groupItems(nullptr, items);
    QVERIFY(group);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < items.size(); ++i)
            QVERIFY2(fuzzyEqual(pageOutline(items.at(i)), outlines.at(i)), qPrintable(QString::number(i)));
        QCOMPARE(ItemGroup::ungroupItems(group, nullptr), items);
        for (int i = 0; i < items.size(); ++i)
            QVERIFY2(fuzzyEqual(pageOutline(items.at(i)), outlines.at(i)), qPrintable(QString::number(i)));
        QCOMPARE(t.content->items(), items);
        QCOMPARE(ItemGroup::groupItems(group, items), group.data());
    }
    QCOMPARE(t.content->items(), QList<Item *>{group.data()});
}

void TestItemGroup::groupAnswers()
{
    Tree t;
    auto *group = new ItemGroup;
    group->initialize(QPointF(0, 0), QSizeF(50, 50));
    t.content->addItem(group);
    QVERIFY(!group->hasContent());
    QVERIFY(!group->canStartEditing());
    QVERIFY(group->isSelectable());

    auto *text = new TextItem;
    text->initialize(QPointF(0, 0), QSizeF(10, 10));
    group->addItem(text);
    auto *inner = new ItemGroup;
    inner->initialize(QPointF(20, 20), QSizeF(10, 10));
    group->addItem(inner);
    QVERIFY(group->hasContent());
    QVERIFY(!text->isSelectable());
    QVERIFY(inner->isSelectable());

    QVERIFY(!group->isEditing());
    text->setIsEditing(true);
    QVERIFY(group->isEditing());
    text->setIsEditing(false);
    QVERIFY(!group->isEditing());
}

VELMORA_TEST_MAIN(TestItemGroup)
#include "tst_itemgroup.moc"
