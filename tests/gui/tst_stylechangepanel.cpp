// The image box style panel on a real editor page with border resources of the test's own: which
// page and which preset each selection shows (without writing anything), the preset entries and
// their texts, choosing a preset (one step, one new style per box, undo), the pages built once,
// the pages' animation requests, the keys that refresh the preset box, and presets or border ids
// that name nothing.
#include "ImageBoxStyleFixture.h"
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "gui/BorderImagePropertyWidget.h"
#include "gui/ClickLabel.h"
#include "gui/ComboBox.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SensitiveSideBar.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/StyleChangePropertyWidget.h"
#include "gui/SwitchCheckBox.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTranslator>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// Gives the text that the translator yields for one mapped pair. The marker is made from context
// and text together, so a comparison with it also shows that the text was looked up in that
// context, which the plain source text could not show.
QString marker(const char *context, const char *text)
{
    return PairTranslator::marker(QString::fromLatin1(context), QString::fromLatin1(text));
}

// Reads the data of every entry from first to last, so that one comparison covers the number of
// entries, their order and their keys. An empty box gives an empty list.
QStringList entryData(const ComboBox *box)
{
    QStringList data;
    for (int i = 0; i < box->count(); ++i)
        data.append(box->itemData(i, Qt::UserRole).toString());
    return data;
}

// Names the object's own class through its meta object, where qobject_cast would accept a subclass
// as well. Null gives an empty string, so a failed cast shows up in QCOMPARE as a wrong name.
QString className(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

// What a box's style is set to: "" a plain image style, anything else a border style with that
// border id.
using BoxStyles = QStringList;

} // namespace

// Every test function and data row starts with a resource tree, an editor page and a panel of its
// own, made by init(). A typical test adds boxes without undo, shows them with show(), marks the
// undo stack, picks an entry with choose(), then compares style pointers and counts the steps
// since the mark. Pointers are compared because choosing a preset replaces whole style objects.
class TestStyleChangePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeByClassName();
    void shownByTheDetailsSideBar();
    void englishTexts();
    void pagesAndPresets_data();
    void pagesAndPresets();
    void stickersAreNotEdited_data();
    void stickersAreNotEdited();
    void choosingABorderGroup();
    void choosingTheDefaultStyleDropsBorderSettings();
    void pagesAreBuiltOnce();
    void pageAnimationReachesTheSection();
    void onlyStyleReplacementsRefreshThePreset();

    void presetYieldingNoStyle();
    void treeWithoutBorderGroups();
    void choosingWithoutEditedBox();

private:
    void makeResources(BorderResourceFixture::Tree tree);
    ImageItem *addBox(const QString &borderId = QString());
    QList<ImageItem *> addBoxes(const BoxStyles &styles);
    void setBorder(ImageItem *box, const QString &borderId);
    void quietly(const std::function<void()> &change);
    void show(const QList<Item *> &items);
    void choose(int index);
    // QList<ImageItem *> does not convert to QList<Item *>, so the pointers are copied one by one
    // into a list of the base type, in the same order.
    static QList<Item *> asItems(const QList<ImageItem *> &boxes) { return {boxes.cbegin(), boxes.cend()}; }
    // The page in the stack: "item style", "border" or "none".
    QString shownPage() const;

    PairTranslator mTranslator;
    // These three are declared in the order in which they are made. Members are destroyed in
    // reverse, so the panel goes before the editor page whose selection it shows, and the page
    // before the border resources. The resets in cleanup() and makeResources() keep the same
    // order.
    std::unique_ptr<BorderResourceFixture> resources;
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<StyleChangePropertyWidget> panel;
    // Boxes added since the last makeResources(); addBox() turns it into the column of the next
    // box.
    int mBoxCount = 0;
};

void TestStyleChangePanel::initTestCase()
{
    // Texts that are not mapped here come through as they stand in the source, which is why
    // madeByClassName() expects "Image Box" and "Image Style" unchanged but a marker for the first
    // entry.
    mTranslator.map("QObject", "Default Style");
    mTranslator.map("StyleChangePropertyWidget", "ItemStyle changed");
    mTranslator.map("BorderImageItemStyle", "StyleGroup changed");
    QCoreApplication::installTranslator(&mTranslator);
}

void TestStyleChangePanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestStyleChangePanel::init()
{
    // A test that needs another tree calls makeResources() itself, which discards this set and
    // builds a new one.
    makeResources(BorderResourceFixture::FramesClassicPhotostrip);
}

void TestStyleChangePanel::cleanup()
{
    panel.reset();
    fixture.reset();
    resources.reset();
}

// The resources first, then the project and the panel that read them.
void TestStyleChangePanel::makeResources(BorderResourceFixture::Tree tree)
{
    // All three are cleared before the new tree is made. Assigning to a unique_ptr builds the new
    // object before the old one is destroyed, so without this two resource trees would exist at
    // once, and the old page and panel would outlive the tree they were made from.
    panel.reset();
    fixture.reset();
    resources.reset();
    resources = std::make_unique<BorderResourceFixture>(tree);
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    mBoxCount = 0;
    panel = std::make_unique<StyleChangePropertyWidget>();
    panel->setSelectionState(fixture->selectionState());
}

// Boxes are 10 wide and placed 12 apart, so they never overlap: the first starts at x = 5, the
// second at 17, the third at 29. An empty id leaves the box with the plain style it was made with.
ImageItem *TestStyleChangePanel::addBox(const QString &borderId)
{
    ImageItem *box = fixture->addBox<ImageItem>(QRectF(5 + 12 * mBoxCount, 5, 10, 10));
    ++mBoxCount;
    if (!borderId.isEmpty())
        setBorder(box, borderId);
    return box;
}

QList<ImageItem *> TestStyleChangePanel::addBoxes(const BoxStyles &styles)
{
    QList<ImageItem *> boxes;
    for (const QString &style : styles)
        boxes.append(addBox(style));
    return boxes;
}

// Gives the box a new style object, which is a change of the box's "itemStyle". Calling
// setBorderId() on the style it already has is a different kind of change, and
// onlyStyleReplacementsRefreshThePreset() depends on that difference.
void TestStyleChangePanel::setBorder(ImageItem *box, const QString &borderId)
{
    quietly([&] {
        auto *style = new BorderImageItemStyle;
        style->initWithBorderId(borderId);
        box->setItemStyle(style);
    });
}

// Runs the change at once with undo suspended, so that setting up a test adds no steps to those
// counted since a mark. Suspend and resume must stay paired around the call.
void TestStyleChangePanel::quietly(const std::function<void()> &change)
{
    fixture->project()->suspendUndo();
    change();
    fixture->project()->resumeUndo();
}

// Selects the items in the editor first, because the state handed to the panel is taken from that
// selection. The wanted order goes along with it, since order matters to the panel: the first box
// is the anchor whose border decides the preset.
void TestStyleChangePanel::show(const QList<Item *> &items)
{
    fixture->selectItems(items);
    panel->updateFromSelection(inOrder(fixture->selectionState(), items));
}

// Picks the entry as the user does.
void TestStyleChangePanel::choose(int index)
{
    // A combo box reports only a change of index, so choosing the entry that is already current
    // would do nothing; the tests pick an entry other than the one shown.
    panel->presetBox()->setCurrentIndex(index);
}

// Names the current page by comparing it with the panel's two page accessors. Any other widget is
// returned by its class name, so that a failed comparison tells what was in the stack.
QString TestStyleChangePanel::shownPage() const
{
    QWidget *current = panel->pageStack()->currentWidget();
    if (panel->pageStack()->count() == 0 || !current)
        return QStringLiteral("none");
    if (current == panel->itemStylePage())
        return QStringLiteral("item style");
    if (current == panel->borderImagePage())
        return QStringLiteral("border");
    return className(current);
}

void TestStyleChangePanel::madeByClassName()
{
    // The registry returns a plain pointer without a parent, as checked below, so the unique_ptr
    // is its only owner.
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("StyleChangePropertyWidget")));
    auto *made_ = qobject_cast<StyleChangePropertyWidget *>(made.get());
    QVERIFY(made_);
    QVERIFY(!made->parent());

    QCOMPARE(panel->section()->objectName(), QStringLiteral("pasi"));
    QCOMPARE(panel->container(), panel->section());
    QCOMPARE(panel->section()->headerLabel()->text(), QStringLiteral("Image Box"));
    QCOMPARE(panel->presetBox()->toolTip(), QStringLiteral("use preset border styles"));
    QCOMPARE(panel->presetBox()->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    // The caption is looked for among all labels of the panel, so the test needs no accessor for
    // it. On failure the message lists every caption found.
    QStringList captions;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        captions.append(label->text());
    QVERIFY2(captions.contains(QStringLiteral("Image Style")), qPrintable(captions.join('|')));
    // "Default Style" in the common context, then every border group but the photo strips, in
    // the registry's order, by title.
    QCOMPARE(entryData(panel->presetBox()),
             (QStringList{"DefaultImageItemStyle", "Border@@@frames", "Border@@@classic"}));
    QCOMPARE(panel->presetBox()->itemText(0), marker("QObject", "Default Style"));
    QCOMPARE(panel->presetBox()->itemText(1), QStringLiteral("Frames"));
    QCOMPARE(panel->presetBox()->itemText(2), QStringLiteral("Classic"));
    for (int i = 0; i < panel->presetBox()->count(); ++i)
        QVERIFY(panel->presetBox()->itemIcon(i).isNull());
    // Pages are made on demand: until a selection has been shown the stack is empty and both
    // accessors return null.
    QCOMPARE(panel->pageStack()->count(), 0);
    QVERIFY(!panel->itemStylePage());
    QVERIFY(!panel->borderImagePage());
}

// The editor's Details side bar builds the panel for selected image boxes.
void TestStyleChangePanel::shownByTheDetailsSideBar()
{
    const QList<ImageItem *> boxes = addBoxes({"wood03.png"});
    SensitiveSideBar *sideBar = fixture->editor()->sensitiveSideBar();
    QVERIFY(sideBar);
    fixture->selectItems(asItems(boxes));
    // The slot is called directly, so the test need not wait for the side bar's timer. Afterwards
    // the panel can be found in the cache under its class name.
    sideBar->onTimerTimeOut();
    auto *shown = qobject_cast<StyleChangePropertyWidget *>(
        sideBar->cachedPanel(QStringLiteral("StyleChangePropertyWidget")));
    QVERIFY(shown);
    QCOMPARE(shown->editedBoxes(), boxes);
    QCOMPARE(shown->presetBox()->currentData().toString(), QStringLiteral("Border@@@classic"));
    QVERIFY(shown->borderImagePage());
    QCOMPARE(shown->borderImagePage()->groupName(), QStringLiteral("classic"));
}

void TestStyleChangePanel::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    // Qt asks the translator installed last first, so the English file wins over the markers of
    // mTranslator. The panel below is made only now, because the member panel was built while the
    // markers were in force.
    QCoreApplication::installTranslator(&english);
    StyleChangePropertyWidget shown;
    shown.setSelectionState(fixture->selectionState());
    QStringList captions;
    for (const QLabel *label : shown.findChildren<QLabel *>())
        captions.append(label->text());
    const QString title = shown.section()->headerLabel()->text();
    const QString tooltip = shown.presetBox()->toolTip();
    const QString first = shown.presetBox()->itemText(0);

    const QList<ImageItem *> boxes = addBoxes({QString()});
    fixture->selectItems(asItems(boxes));
    shown.updateFromSelection(fixture->selectionState());
    fixture->markUndo();
    shown.presetBox()->setCurrentIndex(1);
    const QStringList styleStep = fixture->stepTextsSinceMark();
    // The border page exists only after a refresh: choosing the entry replaced the style but left
    // the stack alone. Without this call the accessor below would still return null.
    shown.updateFromSelection(fixture->selectionState());
    fixture->markUndo();
    BorderImagePropertyWidget *chooser = shown.borderImagePage();
    QVERIFY(chooser);
    // The preset gave the box the first border of the group, so index 2 is a real change and
    // records a step.
    chooser->gridDidClickOnIndex(2, nullptr);
    const QStringList borderStep = fixture->stepTextsSinceMark();
    QCoreApplication::removeTranslator(&english);

    // The comparisons wait until the translator is removed, because a failing one returns from the
    // test at once. They work on copies taken while English was installed.
    QCOMPARE(title, QStringLiteral("Image box"));
    QVERIFY2(captions.contains(QStringLiteral("Image box style")), qPrintable(captions.join('|')));
    QCOMPARE(tooltip, QStringLiteral("Use preset border styles"));
    QCOMPARE(first, QStringLiteral("Default"));
    QCOMPARE(styleStep, QStringList{QStringLiteral("Style changed")});
    QCOMPARE(borderStep, QStringList{QStringLiteral("Group changed")});
}

// An empty preset means that no entry is current. In the test's tree the vintage borders belong to
// "frames" and the wood borders to "classic". Boxes of both kinds give no page at all; with border
// styles alone the first box decides, and a border whose group has no entry still gets the border
// page.
void TestStyleChangePanel::pagesAndPresets_data()
{
    QTest::addColumn<BoxStyles>("styles");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("preset");
    QTest::newRow("two plain styles") << BoxStyles{"", ""} << "item style"
                                      << "DefaultImageItemStyle";
    QTest::newRow("plain and border") << BoxStyles{"", "vintage02.png"} << "none"
                                      << "";
    QTest::newRow("border and plain") << BoxStyles{"vintage02.png", ""} << "none"
                                      << "";
    QTest::newRow("borders of frames") << BoxStyles{"vintage03.png", "vintage07.png"} << "border"
                                       << "Border@@@frames";
    // The first box has a wood border and the second a vintage one, so "classic" shows that the
    // anchor decides the entry and that differing groups do not count as mixed.
    QTest::newRow("anchor in classic") << BoxStyles{"wood02.png", "vintage01.png"} << "border"
                                       << "Border@@@classic";
    QTest::newRow("photo strip border") << BoxStyles{"photostrip01.png"} << "border"
                                        << "";
    QTest::newRow("unknown border") << BoxStyles{"nowhere.png"} << "border"
                                    << "";
    // Without its leading "../" the id would be a border of "frames". The empty preset shows that
    // the id is matched whole, not by its file name.
    QTest::newRow("path characters") << BoxStyles{"../vintage01.png"} << "border"
                                     << "";
}

// Showing a selection writes nothing: no step, no style replaced, also for a mixed one.
void TestStyleChangePanel::pagesAndPresets()
{
    QFETCH(BoxStyles, styles);
    QFETCH(QString, page);
    QFETCH(QString, preset);
    const QList<ImageItem *> boxes = addBoxes(styles);
    QList<ItemStyle *> before;
    for (ImageItem *box : boxes)
        before.append(box->itemStyle());
    fixture->markUndo();
    show(asItems(boxes));

    QCOMPARE(shownPage(), page);
    QVERIFY(panel->pageStack()->count() <= 1);
    QCOMPARE(panel->isMixed(), page == QLatin1String("none"));
    const int index = panel->presetBox()->currentIndex();
    // With no current entry the index is -1, which is turned into an empty string to match the
    // empty preset column.
    QCOMPARE(index == -1 ? QString() : panel->presetBox()->itemData(index).toString(), preset);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes.at(i)->itemStyle(), before.at(i));
    QCOMPARE(panel->editedBoxes(), boxes);
}

void TestStyleChangePanel::stickersAreNotEdited_data()
{
    QTest::addColumn<bool>("stickerFirst");
    QTest::newRow("box first") << false;
    QTest::newRow("sticker first") << true;
}

// A sticker is an image box of its own kind: neither edited nor deciding the page.
void TestStyleChangePanel::stickersAreNotEdited()
{
    QFETCH(bool, stickerFirst);
    ImageItem *box = addBox(QStringLiteral("vintage04.png"));
    auto *sticker = fixture->addBox<StickerItem>(QRectF(60, 60, 10, 10));
    ItemStyle *stickerStyle = sticker->itemStyle();
    fixture->selectItems({box, sticker});
    EditorSelectionState state = fixture->selectionState();
    // The selection's order as the test wants it.
    QList<QPointer<QObject>> &objects = state.selection.objects;
    QCOMPARE(objects.size(), 2);
    // Swaps only when the order is the wrong one. If the box comes first and the row wants the
    // sticker first, the test is false != true and the two change places; if the sticker is first
    // already, true != true leaves them.
    if ((objects.first() == sticker) != stickerFirst)
        std::swap(objects.first(), objects.last());
    panel->updateFromSelection(state);

    QCOMPARE(panel->editedBoxes(), QList<ImageItem *>{box});
    QVERIFY(!panel->isMixed());
    QCOMPARE(shownPage(), QStringLiteral("border"));
    QCOMPARE(panel->presetBox()->currentData().toString(), QStringLiteral("Border@@@frames"));
    // Moves from "frames" to "classic", so the box receives wood01.png, the first border of that
    // group, while the sticker in the same selection keeps its style object.
    choose(2);
    QCOMPARE(sticker->itemStyle(), stickerStyle);
    QCOMPARE(qobject_cast<BorderImageItemStyle *>(box->itemStyle())->borderId(),
             QStringLiteral("wood01.png"));
}

void TestStyleChangePanel::choosingABorderGroup()
{
    const QList<ImageItem *> boxes = addBoxes({QString(), QString()});
    const QList<ItemStyle *> before{boxes.at(0)->itemStyle(), boxes.at(1)->itemStyle()};
    show(asItems(boxes));
    QCOMPARE(panel->presetBox()->currentIndex(), 0);
    fixture->markUndo();
    choose(1);

    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("StyleChangePropertyWidget", "ItemStyle changed")});
    auto *first = qobject_cast<BorderImageItemStyle *>(boxes.at(0)->itemStyle());
    auto *second = qobject_cast<BorderImageItemStyle *>(boxes.at(1)->itemStyle());
    QVERIFY(first && second);
    // Each box must get a style object of its own; with a shared one, a later edit of one box
    // would change the other as well.
    QVERIFY(first != second);
    QCOMPARE(first->borderId(), QStringLiteral("vintage01.png"));
    QCOMPARE(second->borderId(), QStringLiteral("vintage01.png"));
    // The pages follow at the next refresh, not before.
    QCOMPARE(shownPage(), QStringLiteral("item style"));

    fixture->undo();
    // Undo brings back the very objects that were replaced, not copies with equal settings, and
    // redo below does the same for the new ones. The replaced styles therefore have to stay alive
    // while the step exists.
    QCOMPARE(boxes.at(0)->itemStyle(), before.at(0));
    QCOMPARE(boxes.at(1)->itemStyle(), before.at(1));
    // The preset box follows the replaced styles.
    QCOMPARE(panel->presetBox()->currentIndex(), 0);
    fixture->undoStack()->redo();
    QCOMPARE(boxes.at(0)->itemStyle(), first);
    QCOMPARE(panel->presetBox()->currentIndex(), 1);
}

void TestStyleChangePanel::choosingTheDefaultStyleDropsBorderSettings()
{
    const QList<ImageItem *> boxes = addBoxes({"vintage02.png", "vintage05.png"});
    QList<ItemStyle *> before;
    // Gives the border styles a fill colour and a shadow that a plain style does not start with,
    // so that anything carried over to the new style would show.
    for (ImageItem *box : boxes) {
        quietly([&] {
            auto *style = qobject_cast<DefaultItemStyle *>(box->itemStyle());
            style->setFillColor(QColor(10, 20, 30));
            style->setHasShadow(true);
        });
        before.append(box->itemStyle());
    }
    show(asItems(boxes));
    fixture->markUndo();
    choose(0);

    QCOMPARE(fixture->stepsSinceMark(), 1);
    DefaultImageItemStyle fresh;
    fresh.initDefaults();
    QList<ItemStyle *> after;
    for (int i = 0; i < boxes.size(); ++i) {
        auto *style = qobject_cast<DefaultImageItemStyle *>(boxes.at(i)->itemStyle());
        // The exact class name is compared, because a cast alone would also succeed for a style
        // derived from the plain one.
        QCOMPARE(className(style), QStringLiteral("DefaultImageItemStyle"));
        QVERIFY(!before.contains(style));
        QVERIFY(!after.contains(style));
        after.append(style);
        QCOMPARE(style->fillColor(), fresh.fillColor());
        QCOMPARE(style->hasShadow(), fresh.hasShadow());
    }
    // Guards the colour comparison above: if the default were this very colour, a fill carried
    // over from the old style would go unnoticed.
    QVERIFY(fresh.fillColor() != QColor(10, 20, 30));
}

// Two refreshes with border styles and one with plain styles: one page of each kind, at most one
// in the stack; the item style page was handed the selection once (its controls connected once,
// so a click records one step).
void TestStyleChangePanel::pagesAreBuiltOnce()
{
    const QList<ImageItem *> framed = addBoxes({"vintage01.png", "vintage02.png"});
    const QList<ImageItem *> plain = addBoxes({QString(), QString()});
    show(asItems(framed));
    BorderImagePropertyWidget *borderPage = panel->borderImagePage();
    QVERIFY(borderPage);
    // The panel itself is not shown in this test, so isVisible() would be false; isVisibleTo()
    // asks whether the page would appear once the panel does.
    QVERIFY(borderPage->isVisibleTo(panel.get()));
    show(asItems(framed));
    QCOMPARE(panel->borderImagePage(), borderPage);
    QCOMPARE(panel->pageStack()->count(), 1);
    show(asItems(plain));
    DefaultItemStyleWidget *stylePage = panel->itemStylePage();
    QVERIFY(stylePage);
    QVERIFY(!stylePage->isForTextBoxes());
    QCOMPARE(panel->pageStack()->count(), 1);
    QCOMPARE(panel->pageStack()->currentWidget(), stylePage);
    show(asItems(framed));
    show(asItems(plain));
    QCOMPARE(panel->itemStylePage(), stylePage);
    // Searches the whole panel and not just the stack, so a second page made by a refresh and left
    // out of the stack would be counted too.
    QCOMPARE(panel->findChildren<DefaultItemStyleWidget *>().size(), 1);
    QCOMPARE(panel->findChildren<BorderImagePropertyWidget *>().size(), 1);
    QCOMPARE(panel->pageStack()->count(), 1);
    QCOMPARE(stylePage->editorWidget(), fixture->editor());
    QCOMPARE(stylePage->editedStyles().size(), 2);

    fixture->markUndo();
    stylePage->borderSwitch()->click();
    QCOMPARE(fixture->stepsSinceMark(), 1);
}

// The pages have no section of their own: their requests make this panel's section re-measure.
void TestStyleChangePanel::pageAnimationReachesTheSection()
{
    SideBarContainerWidget *section = panel->section();
    section->collapse(false);
    QTRY_VERIFY(!section->isAnimating());
    const QList<ImageItem *> boxes = addBoxes({QString()});
    show(asItems(boxes));
    QVERIFY(panel->itemStylePage());
    // Waits again, because showing the selection may have set the section moving; the signal
    // counted below has to come from the page's request.
    QTRY_VERIFY(!section->isAnimating());
    QVERIFY(!panel->itemStylePage()->container());

    // A height the section must leave again.
    section->setCustomHeight(3);
    QSignalSpy moved(section, &SideBarContainerWidget::collapsed);
    panel->itemStylePage()->triggerAnimation();
    QTRY_VERIFY(moved.count() >= 1);
    QTRY_VERIFY(!section->isAnimating());
    QVERIFY(section->contentWidget()->height() > 3);
}

// An "itemStyle" change of any item re-reads the entry (only the key counts); other keys do not.
void TestStyleChangePanel::onlyStyleReplacementsRefreshThePreset()
{
    const QList<ImageItem *> boxes = addBoxes({QString(), QString()});
    ImageItem *other = addBox();
    show(asItems(boxes));
    QCOMPARE(panel->presetBox()->currentIndex(), 0);
    fixture->markUndo();

    setBorder(boxes.at(0), QStringLiteral("vintage06.png"));
    QCOMPARE(panel->presetBox()->currentData().toString(), QStringLiteral("Border@@@frames"));
    auto *anchor = qobject_cast<BorderImageItemStyle *>(boxes.at(0)->itemStyle());
    // wood03.png belongs to "classic", yet the entry stays on "frames": the border changed inside
    // the same style object, so the preset box was not told to look again. The replaced style of
    // the other box then makes it read the anchor anew, and only now does "classic" appear.
    quietly([&] { anchor->setBorderId(QStringLiteral("wood03.png")); });
    QCOMPARE(panel->presetBox()->currentData().toString(), QStringLiteral("Border@@@frames"));
    // A box outside the selection.
    setBorder(other, QStringLiteral("vintage01.png"));
    QCOMPARE(panel->presetBox()->currentData().toString(), QStringLiteral("Border@@@classic"));
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

// A border group without borders gives no style: the boxes keep theirs and no step is recorded.
void TestStyleChangePanel::presetYieldingNoStyle()
{
    // Replaces the tree made by init(), so the boxes and the panel used below all belong to the
    // tree with the empty group.
    makeResources(BorderResourceFixture::WithEmptyGroup);
    QCOMPARE(entryData(panel->presetBox()),
             (QStringList{"DefaultImageItemStyle", "Border@@@frames", "Border@@@classic", "Border@@@empty"}));
    QVERIFY(!ItemStyle::createItemStyle(QStringLiteral("Border@@@empty")));
    QVERIFY(!ItemStyle::createItemStyle(QStringLiteral("Border@@@nowhere")));
    const QList<ImageItem *> boxes = addBoxes({QString(), "vintage01.png"});
    const QList<ItemStyle *> before{boxes.at(0)->itemStyle(), boxes.at(1)->itemStyle()};
    show(asItems(boxes));
    fixture->markUndo();
    choose(3);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(boxes.at(0)->itemStyle(), before.at(0));
    QCOMPARE(boxes.at(1)->itemStyle(), before.at(1));
    // An entry with data no style class has: the same.
    panel->presetBox()->setItemData(2, QStringLiteral("NoSuchItemStyle"));
    choose(2);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(boxes.at(0)->itemStyle(), before.at(0));
}

void TestStyleChangePanel::treeWithoutBorderGroups()
{
    makeResources(BorderResourceFixture::NoBorderGroups);
    QCOMPARE(entryData(panel->presetBox()), QStringList{"DefaultImageItemStyle"});
    const QList<ImageItem *> boxes = addBoxes({"vintage01.png"});
    show(asItems(boxes));
    // The page follows from the kind of style and the entry from the group, so a border style
    // still gets its page when there is no group to list; the page then has no borders to offer.
    QCOMPARE(shownPage(), QStringLiteral("border"));
    QCOMPARE(panel->presetBox()->currentIndex(), -1);
    QVERIFY(panel->borderImagePage()->borderIds().isEmpty());
}

// Without an edited box a choice only asks for the animation.
void TestStyleChangePanel::choosingWithoutEditedBox()
{
    auto *text = fixture->addBox<TextItem>(QRectF(5, 100, 40, 20));
    ItemStyle *textStyle = text->itemStyle();
    SideBarContainerWidget *section = panel->section();
    section->collapse(false);
    QTRY_VERIFY(!section->isAnimating());
    show({text});
    QVERIFY(panel->editedBoxes().isEmpty());
    fixture->markUndo();
    // As in pageAnimationReachesTheSection(), the section gets a height it has to leave, and the
    // spy is made afterwards so that it counts only what the choice sets off.
    section->setCustomHeight(3);
    QSignalSpy moved(section, &SideBarContainerWidget::collapsed);
    choose(1);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(text->itemStyle(), textStyle);
    QTRY_VERIFY(moved.count() >= 1);
}

VELMORA_TEST_MAIN(TestStyleChangePanel)
#include "tst_stylechangepanel.moc"
