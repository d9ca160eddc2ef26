// The item commands of the edit command handler on an editor page, run with the Edit menu's
// entries as senders: the stacking order, grouping, flipping and turning photos, the two fits,
// clearing content and the type toggle between image and text boxes.
#include "EditCommandPage.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ItemGroupGraphics.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ItemGroup.h"
#include "model/LineItem.h"
#include "model/ProjectDesignStyle.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"

#include <QMap>

#include <cmath>

using namespace velmora::test;
using H = ActionHandler;

namespace {

// The names of the items in the list, in order.
QStringList namesOf(const EditorFixture &f, const QList<Item *> &items, const QStringList &known)
{
    // The result keeps one entry per item, so an item that matches no known name shows up as "?"
    // and an order check fails visibly instead of losing an entry. Boxes are matched by pointer: a
    // replacement with the same content does not pass for the original.
    QStringList names;
    for (const Item *item : items) {
        QString name = QStringLiteral("?");
        for (const QString &candidate : known) {
            if (f.box(candidate) == item)
                name = candidate;
        }
        names.append(name);
    }
    return names;
}

// What the box commands may change, as one comparable text.
QString stateOf(const Item *item)
{
    // Stickers take this branch too: the rotate row in boxCommands expects a sticker's text to
    // change, which it could not do if the sticker fell through to the empty string at the end. An
    // item of any other kind than image or text gives the same empty text before and after a
    // command.
    if (const auto *box = qobject_cast<const ImageItem *>(item)) {
        return QStringLiteral("%1 h%2 v%3 r%4 s%5 p(%6,%7) f(%8x%9) i(%10x%11)")
            .arg(box->effectiveImageHash())
            .arg(int(box->imageFlipHorizontal()))
            .arg(int(box->imageFlipVertical()))
            .arg(box->imageRotation())
            .arg(box->imageScale())
            .arg(box->imagePos().x())
            .arg(box->imagePos().y())
            .arg(box->width())
            .arg(box->height())
            .arg(box->imageSize().width())
            .arg(box->imageSize().height());
    }
    if (const auto *text = qobject_cast<const TextItem *>(item))
        return text->htmlString();
    return QString();
}

// Selects the items' graphics. The editor never selects a group member or a box of a sheet it
// does not show: such graphics are first moved where they can be selected, so that a command meets
// that selection.
void selectGraphicsOf(GraphicsScene *scene, const QList<Item *> &items)
{
    // A failed QVERIFY in this helper marks the test as failed but leaves only the helper; the
    // calling test goes on. The helper changes graphics parents and flags, not the item lists:
    // arrangeInsideAGroup still finds its three members in the group afterwards.
    scene->clearSelection();
    for (Item *item : items) {
        QGraphicsItem *graphics = item->graphics(scene);
        QVERIFY(graphics);
        // The member's graphics become a sibling of the group's graphics. Group and member can
        // then be selected side by side, which the row "group with its own member" needs.
        if (dynamic_cast<ItemGroupGraphics *>(graphics->parentItem()))
            graphics->setParentItem(graphics->parentItem()->parentItem());
        // Taking away the parent comes first, because a child of a hidden parent stays hidden even
        // after show(). Qt in turn ignores setSelected(true) on an invisible item, so without
        // these steps the check at the end of the loop fails.
        if (graphics->scene() != scene || !graphics->isVisible()) {
            graphics->setParentItem(nullptr);
            if (graphics->scene() != scene)
                scene->addItem(graphics);
            graphics->show();
        }
        // setSelected() has no effect on graphics without this flag, so it must be set first.
        graphics->setFlag(QGraphicsItem::ItemIsSelectable);
        graphics->setSelected(true);
        QVERIFY(graphics->isSelected());
    }
}

} // namespace

// Qt Test runs the private slots by name: initTestCase once at the start, init and cleanup around
// each run of a test function, and a function ending in _data before its namesake to supply the
// rows. A test slot thus runs once per row, with a fresh EditCommandPage built in its body, so
// rows do not share boxes or undo steps.
class TestActionHandlerItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void arrange_data();
    void arrange();
    void arrangeInsideAGroup();
    void arrangeWhileEditing_data();
    void arrangeWhileEditing();
    void arrangeRefusals_data();
    void arrangeRefusals();
    void groupAndUngroup();
    void boxCommands_data();
    void boxCommands();
    void flipTwiceRestoresThePhoto();
    void boxesOfSizeZeroAndDeletedBoxes();
    void toggleImageBoxToTextBox();
    void toggleTextBoxToImageBox();
    void toggleRefusals_data();
    void toggleRefusals();
    void toggleWhileEditingOrDragging_data();
    void toggleWhileEditingOrDragging();
    void undoWhileEditingOrDragging_data();
    void undoWhileEditingOrDragging();

private:
    // Qt keeps only a pointer to an installed translator, so it lives as long as the test object
    // and not in a function. It is filled once in initTestCase and then installed and removed
    // around each run.
    PairTranslator mTranslator;
};

void TestActionHandlerItems::initTestCase()
{
    // The tests compare the analytics events a command sends, so reporting is switched on before
    // anything else. If this function fails, Qt Test runs none of the test functions.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    // The undo texts the tests look for through PairTranslator::marker() are listed here, under
    // the same context, "ActionHandler". A new undo text that a test compares this way belongs in
    // this list, spelled exactly as in the source.
    for (const char *text : {"Item zValue changed", "Image flipped horizontally", "Image flipped vertically",
                             "Image rotate 90", "Image fitted to Frame", "Frame fitted to Image", "Content removed",
                             "TextItem changed to ImageItem", "ImageItem changed to TextItem"})
        mTranslator.map("ActionHandler", text);
}

void TestActionHandlerItems::init()
{
    // Installed before the test body starts, so a command triggered there already finds the
    // translator when it builds its undo text.
    QCoreApplication::installTranslator(&mTranslator);
}

void TestActionHandlerItems::cleanup()
{
    // The counterpart of init. Qt does not check for duplicates, so without the removal each
    // further row would install the same translator once more.
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestActionHandlerItems::arrange_data()
{
    // The entry travels as a plain int, which Qt Test can store as it is, and the test casts it
    // back to ActionId. The column "order" lists the boxes from the bottom of the stack to the
    // top, starting from b0 to b5.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("bring forward, topmost") << int(H::BringForwardAction) << QStringList{"b5"}
                                            << QStringList{"b0", "b1", "b2", "b3", "b4", "b5"};
    // The result fits the lowest box going first: b3 moves to place 0, then b5 moves to place 0
    // and pushes b3 up to place 1. The selection is given as b5, b3, so the outcome depends on the
    // stacking and not on the order of selecting.
    QTest::newRow("send to back, 3 and 5") << int(H::SendToBackAction) << QStringList{"b5", "b3"}
                                           << QStringList{"b5", "b3", "b0", "b1", "b2", "b4"};
    // The highest goes first, so the pair ends the other way round.
    QTest::newRow("bring to front, 1 and 2") << int(H::BringToFrontAction) << QStringList{"b1", "b2"}
                                             << QStringList{"b0", "b3", "b4", "b5", "b2", "b1"};
    // b0 is already at the bottom and stays; b1 then goes one place down and passes it. Two
    // neighbours at the bottom therefore swap instead of standing still.
    QTest::newRow("send backward, 0 and 1") << int(H::SendBackwardAction) << QStringList{"b1", "b0"}
                                            << QStringList{"b1", "b0", "b2", "b3", "b4", "b5"};
    // With the highest first, b3 passes b4, then b2 passes b4 as well: 0 1 2 3 4 5 becomes 0 1 2 4
    // 3 5 and then 0 1 4 2 3 5. Taking b2 first would only swap it with b3 and then swap them back
    // or split the pair.
    QTest::newRow("bring forward, 2 and 3") << int(H::BringForwardAction) << QStringList{"b2", "b3"}
                                            << QStringList{"b0", "b1", "b4", "b2", "b3", "b5"};
}

void TestActionHandlerItems::arrange()
{
    QFETCH(int, entry);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, order);
    EditCommandPage page;
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names.append(QStringLiteral("b%1").arg(i));
        page.editor.addBox<ImageItem>(names.last(), QRectF(10 + 20 * i, 10, 50, 50));
    }
    QList<Item *> chosen;
    for (const QString &name : selected)
        chosen.append(page.editor.box(name));
    page.select(chosen);
    // Created after the boxes and the selection are in place, so that the comparison below is
    // about the command alone.
    EventRecorder recorder;

    EditCommandPage::trigger(H::ActionId(entry));
    Layer *content = page.editor.sheet()->contentLayer();
    QCOMPARE(namesOf(page.editor, content->items(), names), order);
    // One event for the whole command, not one per selected box. It is expected for the row that
    // moves nothing too.
    QCOMPARE(recorder.events, QStringList{EventRecorder::event(AnalyticsCategory::App, "ChangeZOrder")});
    // The row's expected order decides whether a step is due: if it equals the starting order, the
    // command must leave the history untouched and not add an empty step.
    const bool moved = order != names;
    QCOMPARE(page.stack()->count(), moved ? 1 : 0);
    if (moved) {
        QCOMPARE(page.stack()->text(0), PairTranslator::marker("ActionHandler", "Item zValue changed"));
        // A single undo must put both boxes of a pair back, so the moves of one command have to
        // share one step.
        page.stack()->undo();
        QCOMPARE(namesOf(page.editor, content->items(), names), names);
    }
}

void TestActionHandlerItems::arrangeInsideAGroup()
{
    // A page that holds one box and a group of three: the top of the group is its own last
    // place, whatever the page holds beside it.
    EditCommandPage page;
    page.editor.addBox<ImageItem>(QStringLiteral("b0"), QRectF(10, 10, 50, 50));
    auto *group = page.editor.addBox<ItemGroup>(QStringLiteral("group"), QRectF(100, 10, 150, 50));
    // Filling the group is preparation. With undo suspended it leaves no steps, and the count of 1
    // further down stands for the arrange command alone.
    page.project().suspendUndo();
    for (int i = 0; i < 3; ++i) {
        auto *member = new ImageItem;
        // The x position comes from the number of members already present, so it is read before
        // addItem: 0, 50 and 100. With a width of 40 the last member ends at 140, inside the
        // group's 150.
        member->initialize(QPointF(50 * group->items().size(), 0), QSizeF(40, 40));
        group->addItem(member);
    }
    page.project().resumeUndo();
    const QList<Item *> before = group->items();
    selectGraphicsOf(page.scene(), {before.at(0)});
    EventRecorder recorder;
    EditCommandPage::trigger(H::BringToFrontAction);
    // The page itself holds two items, the group three. A last place counted from the page would
    // be 1 and give the order 1, 0, 2; the expected order 1, 2, 0 needs the group's own count.
    QCOMPARE(group->items(), (QList<Item *>{before.at(1), before.at(2), before.at(0)}));
    QCOMPARE(page.stack()->count(), 1);
    QCOMPARE(recorder.events.size(), 1);
}

void TestActionHandlerItems::arrangeWhileEditing_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QStringList>("order");
    // While edited, b0 is lifted to the top: b1, b2, b3, b0. One step down from there would give
    // b1, b2, b0, b3. Counted from its own place 0 there is nothing below it, so the order stays
    // and no step is added.
    QTest::newRow("send backward, the bottom box")
        << int(H::SendBackwardAction) << "b0" << QStringList{"b0", "b1", "b2", "b3"};
    // From its own place 2 the box goes to place 1. One step down from the lifted place would only
    // bring back the starting order and look as if nothing had happened.
    QTest::newRow("send backward") << int(H::SendBackwardAction) << "b2"
                                   << QStringList{"b0", "b2", "b1", "b3"};
    // The lifted box already lies on top when the command runs, yet this must count as a real move
    // from place 1, with a step that undo can take back.
    QTest::newRow("bring to front") << int(H::BringToFrontAction) << "b1"
                                    << QStringList{"b0", "b2", "b3", "b1"};
}

// Editing lifts a box above the others for the time of the editing: an arrange entry counts from
// the box's own place.
void TestActionHandlerItems::arrangeWhileEditing()
{
    QFETCH(int, entry);
    QFETCH(QString, edited);
    QFETCH(QStringList, order);
    EditCommandPage page;
    // The tests that edit or drag a box check this first; those that only trigger commands on a
    // selection do without it.
    QVERIFY(page.exposed);
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        names.append(QStringLiteral("b%1").arg(i));
        page.givePhoto(page.editor.addBox<ImageItem>(names.last(), QRectF(10 + 60 * i, 10, 50, 50)),
                       QStringLiteral("photo-%1").arg(i));
    }
    Item *box = page.editor.box(edited);
    page.select({box});
    page.scene()->setEditingItemGraphics(page.graphicsOf(box), QPointF(), false);
    // Makes sure the command really meets an edited box. Otherwise the rows would pass as ordinary
    // arranging.
    QVERIFY(box->isEditing());

    EditCommandPage::trigger(H::ActionId(entry));
    // The command has to end the editing itself, since the box's own place is only known again
    // once the lifting is taken back.
    QVERIFY(!page.scene()->editingItemGraphics());
    Layer *content = page.editor.sheet()->contentLayer();
    QCOMPARE(namesOf(page.editor, content->items(), names), order);
    // At most one step: neither the lifting nor its end may appear in the history. Undo then has
    // to lead to the order before the editing, not to the lifted one.
    QCOMPARE(page.stack()->count(), order != names ? 1 : 0);
    if (order != names) {
        page.stack()->undo();
        QCOMPARE(namesOf(page.editor, content->items(), names), names);
    }
}

void TestActionHandlerItems::arrangeRefusals_data()
{
    // The numbers match the cases of the switch in arrangeRefusals. Kinds 0 to 2 are mixed
    // selections that must also be logged, so a new kind has to be placed with the check at the
    // end of that test in mind.
    QTest::addColumn<int>("kind");
    QTest::newRow("member and outside box") << 0;
    QTest::newRow("group with its own member") << 1;
    QTest::newRow("boxes of two sheets") << 2;
    QTest::newRow("no arrange entry as sender") << 3;
    QTest::newRow("nothing selected") << 4;
}

void TestActionHandlerItems::arrangeRefusals()
{
    QFETCH(int, kind);
    EditorSetup setup;
    setup.sheetCount = 2;
    EditCommandPage page(setup);
    auto *outside = page.editor.addBox<ImageItem>(QStringLiteral("b0"), QRectF(10, 10, 50, 50));
    auto *group = page.editor.addBox<ItemGroup>(QStringLiteral("group"), QRectF(100, 10, 150, 50));
    page.editor.addBox<ImageItem>(QStringLiteral("b1"), QRectF(10, 100, 50, 50));
    auto *far = page.editor.addBox<ImageItem>(QStringLiteral("far"), QRectF(10, 100, 50, 50), 1);
    auto *member = new ImageItem;
    member->initialize(QPointF(0, 0), QSizeF(40, 40));
    // The member is added without an undo step, because the test later expects an empty history.
    page.project().suspendUndo();
    group->addItem(member);
    page.project().resumeUndo();
    const QList<Item *> before = page.editor.sheet()->contentLayer()->items();
    switch (kind) {
    case 0:
        // The member lies in the group's list and the box in the layer's list, so the two have no
        // common order to arrange them in.
        selectGraphicsOf(page.scene(), {member, outside});
        break;
    case 1:
        selectGraphicsOf(page.scene(), {group, member});
        break;
    case 2:
        // The second box belongs to the sheet with index 1, which is why the setup asks for two
        // sheets. Its graphics are brought into the shown scene by the helper, while the item
        // stays in its own sheet.
        selectGraphicsOf(page.scene(), {outside, far});
        break;
    case 3:
        page.select({outside});
        break;
    default:
        page.scene()->clearSelection();
        break;
    }
    LogCapture log;
    EventRecorder recorder;
    // Called by name and not through an entry's signal, the slot finds no menu entry as its sender
    // and cannot tell which of the arrange commands is meant. invokeMethod returns false if there
    // is no such slot, so a renamed slot fails here instead of passing as a refusal.
    if (kind == 3)
        QVERIFY(QMetaObject::invokeMethod(EditCommandPage::handler(), "onChangeItemZValue"));
    else
        EditCommandPage::trigger(H::SendToBackAction);
    QCOMPARE(page.editor.sheet()->contentLayer()->items(), before);
    QCOMPARE(page.stack()->count(), 0);
    QVERIFY(recorder.events.isEmpty());
    // Only the selections from different lists count as a broken assumption and are logged. A
    // missing sender or an empty selection must not produce this message.
    QCOMPARE(log.contains(QStringLiteral("paranoia check failed!")), kind <= 2);
}

void TestActionHandlerItems::groupAndUngroup()
{
    EditCommandPage page;
    auto *a = page.editor.addBox<ImageItem>(QStringLiteral("a"), QRectF(10, 10, 50, 50));
    auto *b = page.editor.addBox<TextItem>(QStringLiteral("b"), QRectF(100, 10, 50, 50));
    page.select({a, b});
    EventRecorder recorder;
    EditCommandPage::trigger(H::GroupAction);
    Layer *content = page.editor.sheet()->contentLayer();
    // Both boxes leave the layer's own list and the group takes their place, so the count drops
    // from two to one. Ungrouping has to bring it back to two.
    QCOMPARE(content->items().size(), 1);
    auto *group = qobject_cast<ItemGroup *>(content->items().constFirst());
    QVERIFY(group);
    QCOMPARE(group->items().size(), 2);
    QCOMPARE(page.stack()->count(), 1);

    // The group is selected explicitly, so the second command does not depend on what grouping
    // leaves selected.
    page.select({group});
    EditCommandPage::trigger(H::UngroupAction);
    QCOMPARE(content->items().size(), 2);
    QCOMPARE(page.stack()->count(), 2);
    QCOMPARE(recorder.events, (QStringList{EventRecorder::event(AnalyticsCategory::App, "GroupItems"),
                                           EventRecorder::event(AnalyticsCategory::App, "UnGroupItems")}));
}

void TestActionHandlerItems::boxCommands_data()
{
    // "changed" names the boxes whose stateOf() text must differ afterwards; the others must stay
    // as they were. An empty "undoText" means that no macro may be opened. The event is expected
    // in each row, including those where the command changes nothing.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QString>("event");
    // The expected event is written out as category number, action and label, joined by slashes.
    // An event without a label therefore ends in a slash, as flipH does. The comparison is exact,
    // so the capitals in "ContextMenu" and "contextmenu" matter.
    const QString image = QString::number(int(AnalyticsCategory::Image));
    const QString app = QString::number(int(AnalyticsCategory::App));
    const QString flipH = image + "/ImageFlipHorizontally/";
    QTest::newRow("flip h, photo box") << int(H::FlipImageHorizontallyAction) << QStringList{"photo"}
                                       << QStringList{"photo"} << "Image flipped horizontally" << flipH;
    QTest::newRow("flip v, sticker") << int(H::FlipImageVerticallyAction) << QStringList{"sticker"}
                                     << QStringList{"sticker"} << "Image flipped vertically"
                                     << image + "/ImageFlipVertically/";
    // One text box in the selection stops the flip for the photo box too. This differs from the
    // fit row with an empty box below, where the photo box is still changed.
    QTest::newRow("flip h, photo box and text box") << int(H::FlipImageHorizontallyAction)
                                                    << QStringList{"photo", "text"} << QStringList() << QString()
                                                    << flipH;
    QTest::newRow("flip h, empty box") << int(H::FlipImageHorizontallyAction) << QStringList{"empty"}
                                       << QStringList() << QString() << flipH;
    QTest::newRow("rotate, photo box and sticker")
        << int(H::ImageRotate90Action) << QStringList{"photo", "sticker"} << QStringList{"photo", "sticker"}
        << "Image rotate 90" << image + "/ImageRotate90Degrees/ContextMenu";
    // The empty image box is passed over and does not hold up the photo box beside it.
    QTest::newRow("fit image to frame, photo and empty box")
        << int(H::FitImageToFrameAction) << QStringList{"photo", "empty"} << QStringList{"photo"}
        << "Image fitted to Frame" << image + "/FitImageToFrame/";
    QTest::newRow("fit image to frame, sticker: nothing")
        << int(H::FitImageToFrameAction) << QStringList{"sticker"} << QStringList() << QString()
        << image + "/FitImageToFrame/";
    QTest::newRow("fit frame to image") << int(H::FitFrameToImageAction) << QStringList{"photo"}
                                        << QStringList{"photo"} << "Frame fitted to Image"
                                        << image + "/FitFrameToImage/";
    const QString clear = app + "/ClearContent/contextmenu";
    QTest::newRow("clear, two empty boxes") << int(H::ClearContentAction) << QStringList{"empty", "empty2"}
                                            << QStringList() << QString() << clear;
    // The sticker keeps its photo, so "changed" is empty, but a macro is still opened under
    // "Content removed". With this mix the test checks the log message and makes no statement
    // about the number of steps.
    QTest::newRow("clear, sticker with photo") << int(H::ClearContentAction) << QStringList{"sticker"}
                                               << QStringList() << "Content removed" << clear;
    QTest::newRow("clear, photo box and text box") << int(H::ClearContentAction) << QStringList{"photo", "text"}
                                                   << QStringList{"photo", "text"} << "Content removed" << clear;
}

void TestActionHandlerItems::boxCommands()
{
    QFETCH(int, entry);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, changed);
    QFETCH(QString, undoText);
    QFETCH(QString, event);
    EditCommandPage page;
    auto *photo = page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(10, 10, 100, 60));
    page.givePhoto(photo, QStringLiteral("photo4000x3000"));
    auto *sticker = page.editor.addBox<StickerItem>(QStringLiteral("sticker"), QRectF(150, 10, 60, 60));
    page.givePhoto(sticker, QStringLiteral("sticker800x800"), QSize(800, 800));
    page.editor.addBox<ImageItem>(QStringLiteral("empty"), QRectF(10, 100, 50, 50));
    page.editor.addBox<ImageItem>(QStringLiteral("empty2"), QRectF(70, 100, 50, 50));
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(150, 100, 80, 30));
    // The text is set without a step, so that the first step on the stack is the one of the
    // command.
    page.project().suspendUndo();
    text->setHtmlString(QStringLiteral("<p>Hello</p>"));
    page.project().resumeUndo();
    const QStringList names{"photo", "sticker", "empty", "empty2", "text"};
    QMap<QString, QString> before;
    // Taken before the command for all five boxes, not only the selected ones, so that a change to
    // a bystander is noticed as well.
    for (const QString &name : names)
        before.insert(name, stateOf(page.editor.box(name)));
    QList<Item *> chosen;
    for (const QString &name : selected)
        chosen.append(page.editor.box(name));
    page.select(chosen);
    EventRecorder recorder;
    LogCapture log;

    EditCommandPage::trigger(H::ActionId(entry));
    QCOMPARE(recorder.events, QStringList{event});
    for (const QString &name : names) {
        // Works in both directions: a box listed in "changed" must differ and an unlisted one must
        // not. On failure the message names the box and its present state.
        QVERIFY2((stateOf(page.editor.box(name)) != before.value(name)) == changed.contains(name),
                 qPrintable(name + ": " + stateOf(page.editor.box(name))));
    }
    // The log line tells whether a macro was begun, which the number of steps alone does not show
    // when nothing changed.
    QCOMPARE(log.contains(QStringLiteral("beginning macro")), !undoText.isEmpty());
    if (!changed.isEmpty()) {
        QCOMPARE(page.stack()->count(), 1);
        QCOMPARE(page.stack()->text(0), PairTranslator::marker("ActionHandler", undoText));
        // For rows with two boxes, such as rotate, one undo has to restore both, so the command
        // must wrap its changes in one step.
        page.stack()->undo();
        for (const QString &name : names)
            QCOMPARE(stateOf(page.editor.box(name)), before.value(name));
    } else if (undoText.isEmpty()) {
        QCOMPARE(page.stack()->count(), 0);
    }
}

void TestActionHandlerItems::flipTwiceRestoresThePhoto()
{
    EditCommandPage page;
    auto *photo = page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(10, 10, 100, 60));
    page.givePhoto(photo, QStringLiteral("photo4000x3000"));
    page.select({photo});
    EditCommandPage::trigger(H::FlipImageHorizontallyAction);
    QVERIFY(photo->imageFlipHorizontal());
    EditCommandPage::trigger(H::FlipImageHorizontallyAction);
    QVERIFY(!photo->imageFlipHorizontal());
    // The second flip brings back the first state but remains a step of its own: the two must
    // neither merge nor cancel each other out in the history.
    QCOMPARE(page.stack()->count(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(page.stack()->text(i), PairTranslator::marker("ActionHandler", "Image flipped horizontally"));
}

void TestActionHandlerItems::boxesOfSizeZeroAndDeletedBoxes()
{
    // Boxes read from files can be 0 x 0; a selected box can go away before the command runs.
    EditCommandPage page;
    auto *flat = page.editor.addBox<ImageItem>(QStringLiteral("flat"), QRectF(10, 10, 0, 0));
    auto *gone = page.editor.addBox<ImageItem>(QStringLiteral("gone"), QRectF(60, 10, 40, 40));
    page.givePhoto(flat, QStringLiteral("photo4000x3000"));
    page.givePhoto(gone, QStringLiteral("photo4000x3000"));
    page.select({flat, gone});
    // The box is deleted right after its removal. With undo suspended, the removal leaves no step
    // that could later reach for the deleted box.
    page.project().suspendUndo();
    page.editor.sheet()->contentLayer()->removeItem(gone);
    page.project().resumeUndo();
    delete gone;
    // The order matters: clearing comes last, because the flips and fits before it need a photo.
    // The changes add up on the same box and are checked together after the loop.
    for (H::ActionId entry : {H::FlipImageHorizontallyAction, H::ImageRotate90Action, H::FitImageToFrameAction,
                              H::FitFrameToImageAction, H::BringToFrontAction, H::ClearContentAction}) {
        page.select({flat});
        EditCommandPage::trigger(entry);
        // A scale or position worked out by dividing by a width or height of 0 would be infinite
        // or not a number, and would then spread into later calculations.
        QVERIFY(std::isfinite(flat->imageScale()) && std::isfinite(flat->imagePos().x()));
    }
    // Clearing takes away the content but leaves the flip set by the first command.
    QVERIFY(flat->imageFlipHorizontal());
    QVERIFY(!flat->hasContent());
    // "Fit Frame to Image" gave the box the photo's size.
    QCOMPARE(flat->size(), QSizeF(400, 300));
    // The fit has given the box a real size, so it is set back to 0 x 0 to run the type toggle on
    // an empty rectangle too.
    page.project().suspendUndo();
    flat->setSize(QSizeF(0, 0));
    page.project().resumeUndo();
    EditCommandPage::handler()->onToggleItemType(flat);
    // value(0) gives a null pointer on an empty list, where at(0) would assert; the check that
    // follows then reports the failure. The other box is gone, so the replacement is at place 0.
    auto *text = qobject_cast<TextItem *>(page.editor.sheet()->contentLayer()->items().value(0));
    QVERIFY(text);
    QCOMPARE(text->size(), QSizeF(0, 0));
}

void TestActionHandlerItems::toggleImageBoxToTextBox()
{
    EditCommandPage page;
    auto *design = new ProjectDesignStyle;
    design->initDefaults();
    design->setFontFamily(QStringLiteral("DejaVu Serif"));
    // The style check below expects 10 points for this 21, while family and colour are expected
    // unchanged. The size is thus converted on its way into the text box, not copied.
    design->setFontSize(21);
    design->setTextColor(QColor(10, 20, 200));
    page.project().setDesignStyle(design);
    auto *image = page.editor.addBox<ImageItem>(QStringLiteral("image"), QRectF(50, 60, 120, 80));
    page.editor.addBox<ImageItem>(QStringLiteral("above"), QRectF(10, 10, 50, 50));
    page.project().suspendUndo();
    // The turn is there to be lost: the new text box must start at 0 degrees, and undo must bring
    // back the image box with its 30.
    image->setRotation(30);
    page.project().resumeUndo();
    const QPointF pos = image->pos();
    Layer *content = page.editor.sheet()->contentLayer();
    const QList<Item *> before = content->items();

    EditCommandPage::handler()->onToggleItemType(image);
    QCOMPARE(content->items().size(), 2);
    // The toggled box started below "above", but its replacement is expected at the top. Code that
    // needs the old place in the stack cannot rely on the toggle for it.
    auto *text = qobject_cast<TextItem *>(content->items().constLast());
    QVERIFY(text);
    QVERIFY(!content->items().contains(image));
    QCOMPARE(text->pos(), pos);
    QCOMPARE(text->size(), QSizeF(120, 80));
    QCOMPARE(text->rotation(), 0.0);
    const DefaultTextItemStyle *style = text->textItemStyle();
    QVERIFY(style);
    QCOMPARE(style->format().fontPointSize(), 10.0);
    QCOMPARE(style->format().fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    QCOMPARE(style->format().foreground().color(), QColor(10, 20, 200));
    QCOMPARE(int(style->alignment()), 4);
    QCOMPARE(int(style->vAlignment()), 128);
    QCOMPARE(style->horizontalMargin(), 6.0);
    QCOMPARE(style->verticalMargin(), 6.0);
    QCOMPARE(page.stack()->count(), 1);
    QCOMPARE(page.stack()->text(0), PairTranslator::marker("ActionHandler", "ImageItem changed to TextItem"));
    // The selection has to pass to the new box, so that the next command acts on it and not on the
    // one that was replaced.
    const QList<QGraphicsItem *> selection = page.scene()->selectedItems();
    QCOMPARE(selection.size(), 1);
    QCOMPARE(dynamic_cast<ItemGraphics *>(selection.constFirst())->item(), text);

    page.stack()->undo();
    // The lists are compared by pointer, so undo must put back the very same image box. The step
    // therefore has to keep the replaced box alive.
    QCOMPARE(content->items(), before);
    QCOMPARE(image->rotation(), 30.0);
}

void TestActionHandlerItems::toggleTextBoxToImageBox()
{
    EditCommandPage page;
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(50, 60, 120, 80));
    page.editor.addBox<TextItem>(QStringLiteral("above"), QRectF(10, 10, 50, 50));
    Layer *content = page.editor.sheet()->contentLayer();
    EditCommandPage::handler()->onToggleItemType(text);
    auto *image = qobject_cast<ImageItem *>(content->items().constLast());
    QVERIFY(image);
    // qobject_cast would accept a derived class as well, so the exact class name is checked: the
    // result must be a plain image box.
    QCOMPARE(qstrcmp(image->metaObject()->className(), "ImageItem"), 0);
    QCOMPARE(image->geometry(), QRectF(50, 60, 120, 80));
    QCOMPARE(page.stack()->count(), 1);
    QCOMPARE(page.stack()->text(0), PairTranslator::marker("ActionHandler", "TextItem changed to ImageItem"));
}

void TestActionHandlerItems::toggleRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("box of another sheet") << "far";
    QTest::newRow("group member") << "member";
    QTest::newRow("line: neither kind") << "line";
    QTest::newRow("no item") << "";
}

void TestActionHandlerItems::toggleRefusals()
{
    QFETCH(QString, name);
    EditorSetup setup;
    setup.sheetCount = 2;
    EditCommandPage page(setup);
    page.editor.addBox<ImageItem>(QStringLiteral("far"), QRectF(10, 10, 50, 50), 1);
    // A line sits on the shown sheet like an ordinary box, so only its kind can be the reason for
    // refusing it.
    page.editor.addBox<LineItem>(QStringLiteral("line"), QRectF(10, 10, 50, 20));
    auto *group = page.editor.addBox<ItemGroup>(QStringLiteral("group"), QRectF(100, 10, 150, 50));
    // A text box would be toggled if it lay directly on the layer. Here its place inside the group
    // is what must lead to the refusal.
    auto *member = new TextItem;
    member->initialize(QPointF(0, 0), QSizeF(40, 40));
    page.project().suspendUndo();
    group->addItem(member);
    page.project().resumeUndo();
    // The member was made without the fixture and has no name there, so it is picked by pointer.
    Item *item = name == QLatin1String("member") ? member : page.editor.box(name);
    const QList<Item *> first = page.editor.sheet(0)->contentLayer()->items();
    const QList<Item *> second = page.editor.sheet(1)->contentLayer()->items();
    EditCommandPage::handler()->onToggleItemType(item);
    QCOMPARE(page.editor.sheet(0)->contentLayer()->items(), first);
    QCOMPARE(page.editor.sheet(1)->contentLayer()->items(), second);
    // The group's list is compared separately, because a member exchanged inside the group would
    // not show in the lists of the two sheets.
    QCOMPARE(group->items(), QList<Item *>{member});
    QCOMPARE(page.stack()->count(), 0);
}

void TestActionHandlerItems::toggleWhileEditingOrDragging_data()
{
    QTest::addColumn<bool>("drag");
    QTest::newRow("edited text box") << false;
    QTest::newRow("box being dragged") << true;
}

void TestActionHandlerItems::toggleWhileEditingOrDragging()
{
    QFETCH(bool, drag);
    EditCommandPage page;
    QVERIFY(page.exposed);
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(50, 60, 120, 80));
    page.editor.addBox<ImageItem>(QStringLiteral("above"), QRectF(250, 200, 50, 50));
    Layer *content = page.editor.sheet()->contentLayer();
    GraphicsScene *scene = page.scene();
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(scene));
    QVERIFY(graphics);
    QWidget *viewport = page.page->drawingView()->viewport();
    // Maps through the graphics each time it is called, so the same item point gives a different
    // view point once the box has moved.
    const auto viewPointOf = [&](const QPointF &itemPoint) {
        return page.page->drawingView()->mapFromScene(graphics->mapToScene(itemPoint));
    };
    QPointF moved = text->pos();
    if (drag) {
        page.select({text});
        // The point (60, 40) is the middle of the 120 x 80 box, well away from its edges and
        // corners, so the press takes hold of the box itself.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, viewPointOf(QPointF(60, 40)));
        // The offset is added to a point that moves along with the box. If the box follows at
        // once, the offsets 10, 20 and 30 add up, and the pointer ends about 60 pixels to the
        // right of the press.
        for (int i = 1; i <= 3; ++i)
            QTest::mouseEvent(QTest::MouseMove, viewport, Qt::NoButton, Qt::NoModifier,
                              viewPointOf(QPointF(60, 40)) + QPoint(10 * i, 5 * i));
        QVERIFY(text->pos() != moved);
        // The position during the drag becomes the expected one: the new box must appear where the
        // old one was dragged to, not where it started.
        moved = text->pos();
    } else {
        scene->setEditingItemGraphics(graphics, QPointF(), false);
        QVERIFY(text->isEditing());
        // Editing lifts the box above the other one.
        QCOMPARE(content->items().constLast(), text);
    }

    EditCommandPage::handler()->onToggleItemType(text);
    // The command has to end both kinds of interaction, whichever was running, before the box they
    // refer to is replaced.
    QVERIFY(!scene->editingItemGraphics());
    QVERIFY(!scene->geometryChangeItem());
    auto *image = qobject_cast<ImageItem *>(content->items().constLast());
    QVERIFY(image);
    QCOMPARE(content->items().size(), 2);
    QCOMPARE(image->pos(), moved);
    // The move is a step of its own before the change.
    QCOMPARE(page.stack()->count(), drag ? 2 : 1);
    QCOMPARE(page.stack()->text(page.stack()->count() - 1),
             PairTranslator::marker("ActionHandler", "TextItem changed to ImageItem"));
    // The button is still down when the command has already taken the box away. The late release
    // must not add another step, which the last count checks.
    if (drag)
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, viewPointOf(QPointF(90, 55)));
    QCOMPARE(page.stack()->count(), drag ? 2 : 1);
}

void TestActionHandlerItems::undoWhileEditingOrDragging_data()
{
    QTest::addColumn<bool>("drag");
    QTest::newRow("box being dragged") << true;
    QTest::newRow("edited photo box") << false;
}

// Undo while a box is dragged or edited undoes the last step and leaves the history whole.
void TestActionHandlerItems::undoWhileEditingOrDragging()
{
    QFETCH(bool, drag);
    EditCommandPage page;
    QVERIFY(page.exposed);
    // A photo box is edited (a text box would undo its own typing); a text box is dragged.
    Item *box = nullptr;
    if (drag) {
        box = page.editor.addBox<TextItem>(QStringLiteral("box"), QRectF(50, 60, 120, 80));
    } else {
        auto *photoBox = page.editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(50, 60, 120, 80));
        page.givePhoto(photoBox, QStringLiteral("photo-box"));
        box = photoBox;
    }
    auto *other = page.editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(300, 300, 50, 50));
    Layer *content = page.editor.sheet()->contentLayer();
    GraphicsScene *scene = page.scene();
    ItemGraphics *graphics = page.graphicsOf(box);
    QVERIFY(graphics);
    QWidget *viewport = page.page->drawingView()->viewport();
    const auto viewPointOf = [&](const QPointF &itemPoint) {
        return page.page->drawingView()->mapFromScene(graphics->mapToScene(itemPoint));
    };
    const QPointF start = box->pos();
    const QPointF otherStart = other->pos();
    if (drag) {
        // One finished step, then a drag that is still running.
        other->setPos(otherStart + QPointF(20, 0));
        QCOMPARE(page.stack()->count(), 1);
        page.select({box});
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, viewPointOf(QPointF(60, 40)));
        for (int i = 1; i <= 3; ++i)
            QTest::mouseEvent(QTest::MouseMove, viewport, Qt::NoButton, Qt::NoModifier,
                              viewPointOf(QPointF(60, 40)) + QPoint(10 * i, 5 * i));
        QVERIFY(box->pos() != start);
    } else {
        // The box brought to the front, then edited.
        page.select({box});
        // The box was added before "other" and lies below it. This gives the history one real step
        // whose undo is visible in the order.
        EditCommandPage::trigger(H::BringToFrontAction);
        QCOMPARE(content->items().constLast(), box);
        scene->setEditingItemGraphics(graphics, QPointF(), false);
        QVERIFY(box->isEditing());
    }

    // Undo has to finish the running interaction before it steps back. A drag is first stored as a
    // step and then undone; editing the photo box stores nothing, so undo reaches the step that
    // brought it to the front.
    EditCommandPage::trigger(H::UndoAction);
    QVERIFY(!scene->geometryChangeItem());
    QVERIFY(!scene->editingItemGraphics());
    if (drag) {
        // The drag so far was the last step: it is undone, the earlier one stays.
        QCOMPARE(box->pos(), start);
        QCOMPARE(other->pos(), otherStart + QPointF(20, 0));
        // The mouse goes on moving and is released after the undo, as happens when the shortcut is
        // pressed during a drag. These late events must neither move a box nor add a step.
        QTest::mouseEvent(QTest::MouseMove, viewport, Qt::NoButton, Qt::NoModifier,
                          viewPointOf(QPointF(60, 40)) + QPoint(40, 20));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier,
                            viewPointOf(QPointF(60, 40)) + QPoint(40, 20));
        QCOMPARE(page.stack()->count(), 2);
        // The count alone would not be enough. Pushing a step drops the undone ones after the
        // index, so a step from the late release would replace the undone drag and leave the count
        // at 2, but raise the index from 1 to 2.
        QCOMPARE(page.stack()->index(), 1);
        QCOMPARE(other->pos(), otherStart + QPointF(20, 0));
        // The step before the drag must still work, which shows that the history was not damaged
        // by the interrupted drag.
        page.stack()->undo();
        QCOMPARE(other->pos(), otherStart);
    } else {
        // Back at the bottom and at index 0: the undo took back the move to the front, and the
        // lifting during the editing left no trace in the order.
        QCOMPARE(content->items().constFirst(), box);
        QCOMPARE(page.stack()->index(), 0);
    }
}

// The test class with Q_OBJECT is defined in this source file and not in a header, so the moc
// output has to be included here at the end, after the class.
VELMORA_TEST_MAIN(TestActionHandlerItems)
#include "tst_actionhandleritems.moc"
