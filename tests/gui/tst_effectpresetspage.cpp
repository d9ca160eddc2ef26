// The presets page of the effect editor: the grid's tiles and captions, the tile that starts
// selected, clicks that choose a preset, the context menu of user presets with renaming and
// deleting (also a delete while the rename dialog waits), and the correction row of the box.
#include "DialogResponder.h"
#include "EffectEditorFixture.h"
#include "ProgramStyles.h"
#include "TestMain.h"

#include "graphics/ImageEffectGraphics.h"
#include "gui/CheckBox.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/EffectValueWidget.h"
#include "gui/ImageEffectPixmapGridItem.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/TransparentWidget.h"
#include "model/PropertyKeys.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"

#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QScrollBar>
#include <QInputDialog>
#include <QLayout>
#include <QSettings>
#include <QSignalSpy>

#include <functional>

using namespace velmora::test;

// rename_data() carries a DialogAnswer in a test data column, and QTest stores column values by
// meta type. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(velmora::test::DialogAnswer)

namespace {

// The order counts as much as the names, because the tests address tiles by index: 0 is
// "Original", 1 "Custom", 2 "Sepia", 6 "Lomo" and 10 "Sharpen Strong". User presets follow the
// eleven built-in ones, so the first user preset is tile 11. A preset added or moved here shifts
// the literal indexes in the tests below.
const QStringList kBuiltInCaptions = {"Original",  "Custom",       "Sepia",         "Toaster",
                                      "Gotham",    "Nashville",    "Lomo",          "Kelvin",
                                      "Greyscale", "Sharpen Soft", "Sharpen Strong"};

// Delivers the event straight to the viewport with sendEvent(), so the handlers run before this
// function returns. The event can live on the stack because sendEvent() does not take ownership.
void sendContextMenu(EffectEditor &editor, int index)
{
    const QPoint point = editor.tilePoint(index);
    QWidget *viewport = editor.presets()->view()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &event);
}

// Runs `work` synchronously the moment the first text input dialog is shown, before anyone
// answers it.
class InputDialogHook : public QObject
{
public:
    // Filtering on the application object shows this hook the events of all objects in the GUI
    // thread, so the dialog need not exist when the hook is made. The hook has to be constructed
    // before the action that opens the dialog.
    explicit InputDialogHook(std::function<void()> work) : mWork(std::move(work))
    {
        qApp->installEventFilter(this);
    }
    ~InputDialogHook() override { qApp->removeEventFilter(this); }

protected:
    // Returning false lets the event travel on, so the dialog still appears and can be answered
    // normally after the work has run.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QInputDialog *>(watched) && mWork) {
            // The work may open dialogs of its own, which brings their Show events back into this
            // filter. It is therefore moved out and the member cleared before the call: an empty
            // function tests false, so a second input dialog runs nothing. The explicit null is
            // needed because a moved-from std::function has an unspecified state.
            auto work = std::move(mWork);
            mWork = nullptr;
            work();
        }
        return false;
    }

private:
    // Holds the pending work until the first input dialog is shown and is empty from then on.
    std::function<void()> mWork;
};

// Whether every tile in sight shows its own picture (its effects at its size, cached); false
// when none is in sight.
bool tilesShowTheirPictures(EffectEditor &editor)
{
    ImageManager *manager = editor.box->imageManager();
    QGraphicsView *view = editor.presets()->view();
    // The viewport rectangle is mapped into scene coordinates, the system that sceneBoundingRect()
    // uses below.
    const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
    int inSight = 0;
    for (int i = 0; i < editor.presets()->numberOfItems(); ++i) {
        auto *tile = qobject_cast<ImageEffectPixmapGridItem *>(editor.grid()->itemAt(i));
        if (!tile || !manager)
            return false;
        // A tile must lie completely inside the visible area to be checked. One cut off by the
        // edge is skipped and does not make the result false.
        if (!seen.contains(tile->sceneBoundingRect()))
            continue;
        ++inSight;
        const ImageEffectContainer effects = tile->effects();
        // The tile asks for the photo fitted into its rectangle.
        QSize size = manager->imageSize(tile->imageHash());
        // The size is part of the cache key, so this has to repeat the tile's own calculation
        // exactly. For example, a 400 x 300 photo in a 100 x 100 tile is asked for as 100 x 75.
        size.scale(tile->boundingRect().size().toSize(), Qt::KeepAspectRatio);
        // A tile with an empty effect list is looked up under the key of the plain photo, without
        // a container.
        const CacheKey key = effects.effects().isEmpty() ? CacheKey(tile->imageHash(), size)
                                                         : CacheKey(tile->imageHash(), effects, size);
        bool substitute = false;
        // A picture reported through `substitute` counts as not ready, just like a null one, so a
        // caller that polls goes on waiting for the real one.
        if (manager->pixmap(key, &substitute).isNull() || substitute)
            return false;
    }
    // With no tile in sight the loop has proved nothing. Returning false keeps a polling test from
    // passing before the grid has been laid out.
    return inSight > 0;
}

// Objects released with deleteLater() can survive a plain processEvents() call in a test, because
// their deletion waits for control to return to the event loop. Sending the DeferredDelete events
// explicitly destroys them now; the null receiver means all objects.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test builds its own EffectEditor on the stack. What outlives a test is the stored user
// presets and the recorded analytics events, which init() resets before each data row.
class TestEffectPresetsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tilesAndCaptions_data();
    void tilesAndCaptions();
    void startingSelection_data();
    void startingSelection();
    void clickChoosesThePreset();
    void reloadWithoutBoxKeepsTheTiles();
    void contextMenuOnlyForUserPresets_data();
    void contextMenuOnlyForUserPresets();
    void deleteRemovesAtOnce();
    void rename_data();
    void rename();
    void contextPresetNoLongerStored();
    void deleteWhileRenameDialogWaits();
    void unreadableStoredPresets();
    void correctionRow();
    void correctionControls();
    void deletedBoxTakesTheRowAway();
    void tilesFitTheSideBar_data();
    void tilesFitTheSideBar();

private:
    // Analytics events in the order they were sent, each joined into one string by the sink that
    // initTestCase() installs.
    QStringList mEvents;
};

void TestEffectPresetsPage::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    // The sink stays installed for the whole run and captures `this`. An event of category 9 with
    // an empty label and the value -1 is recorded as "9/ImageCorrectionEnabled//-1".
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append(QStringLiteral("%1/%2/%3/%4").arg(int(category)).arg(action, label).arg(value));
        });
}

void TestEffectPresetsPage::init()
{
    UserDefault::setUserEffectPresets({}, true);
    mEvents.clear();
}

void TestEffectPresetsPage::cleanup()
{
    // Clearing here as well as in init() leaves no presets in the settings after the last test,
    // even when a check failed and returned early.
    UserDefault::setUserEffectPresets({}, true);
    processDeferredDeletes();
}

void TestEffectPresetsPage::tilesAndCaptions_data()
{
    QTest::addColumn<QStringList>("userNames");
    QTest::newRow("no user preset") << QStringList();
    // The second row shows that names need not be unique: the user's "Sepia" gets a tile of its
    // own at index 12, beside the built-in one at index 2.
    QTest::newRow("two user presets, one named like a built-in") << QStringList{"Warm", "Sepia"};
}

void TestEffectPresetsPage::tilesAndCaptions()
{
    QFETCH(QStringList, userNames);
    QList<ImageEffectContainer> users;
    for (const QString &name : userNames)
        users.append(userPreset(name));
    // The presets are stored before the editor opens, because the grid is filled from the store at
    // that point.
    UserDefault::setUserEffectPresets(users, true);
    EffectEditor editor;
    QVERIFY(editor.open());
    QCOMPARE(editor.presets()->title(), QStringLiteral("Effect Presets"));
    QCOMPARE(editor.captions(), kBuiltInCaptions + userNames);
    QCOMPARE(editor.grid()->containers().size(), kBuiltInCaptions.size() + userNames.size());
    // Every tile previews the shown box with its own preset.
    for (int i = 0; i < editor.presets()->numberOfItems(); ++i) {
        // The grid and the page's preset list run in parallel: tile i belongs to preset i.
        // Choosing a preset by its tile index relies on this.
        auto *tile = qobject_cast<ImageEffectPixmapGridItem *>(editor.grid()->itemAt(i));
        QVERIFY(tile);
        QCOMPARE(tile->imageItem(), editor.box);
        QCOMPARE(tile->imageEffects()->name(), editor.presets()->presets().at(i).name());
    }
}

void TestEffectPresetsPage::startingSelection_data()
{
    QTest::addColumn<QString>("effects");
    QTest::addColumn<int>("selected");
    QTest::newRow("no effects") << QString() << 0;
    QTest::newRow("Sepia") << QStringLiteral("Sepia") << 2;
    // "changed Custom" is a keyword for the test function, not a preset name. It stands for the
    // Custom list with its effects switched on, which no longer equals the built-in preset but
    // must still select tile 1.
    QTest::newRow("Custom with other values") << QStringLiteral("changed Custom") << 1;
    // Index 11 is the first place after the eleven built-in presets.
    QTest::newRow("user preset") << QStringLiteral("Mine") << 11;
}

void TestEffectPresetsPage::startingSelection()
{
    QFETCH(QString, effects);
    QFETCH(int, selected);
    UserDefault::setUserEffectPresets({userPreset(QStringLiteral("Mine"))}, true);
    ImageEffectContainer list;
    if (effects == QLatin1String("changed Custom")) {
        list = presetNamed(QStringLiteral("Custom"));
        for (ImageEffect *effect : list.effects())
            effect->setEnabled(true);
    } else if (!effects.isEmpty()) {
        // An empty string in the data leaves the list empty, and the box then opens on tile 0,
        // "Original".
        list = presetNamed(effects);
    }
    EffectEditor editor;
    QVERIFY(editor.open(list));
    QCOMPARE(editor.grid()->selectedIndexes(), QList<int>{selected});
}

void TestEffectPresetsPage::clickChoosesThePreset()
{
    EffectEditor editor;
    QVERIFY(editor.open());
    // The spy is attached after open(), so a signal sent while opening would not be counted.
    QSignalSpy changed(editor.layer(), &EffectDisplayGraphics::effectPresetChanged);
    const QList<QWidget *> rowsBefore = editor.list()->rows();
    QTest::mouseClick(editor.presets()->view()->viewport(), Qt::LeftButton, {}, editor.tilePoint(2));
    QCOMPARE(changed.count(), 1);
    QVERIFY(*editor.edited() == presetNamed(QStringLiteral("Sepia")));
    QCOMPARE(editor.list()->rows().size(), 1);
    // The box itself keeps its effects until they are applied.
    QVERIFY(editor.box->imageEffects().effects().isEmpty());

    // The same preset again changes nothing.
    const QList<QWidget *> rows = editor.list()->rows();
    // Tile 2 is already the chosen preset. The signal count has to stay at 1, and the row widgets
    // have to be the same objects, which shows that the list was not rebuilt.
    QTest::mouseClick(editor.presets()->view()->viewport(), Qt::LeftButton, {}, editor.tilePoint(2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor.list()->rows(), rows);
    Q_UNUSED(rowsBefore)
}

void TestEffectPresetsPage::reloadWithoutBoxKeepsTheTiles()
{
    EffectEditor editor;
    QVERIFY(editor.open());
    const GridDelegateItem *first = editor.grid()->itemAt(0);
    // With a box present a reload replaces the tiles, shown by a new object at index 0. This is
    // the counterpart to the second half, where the same call must leave them alone.
    editor.presets()->reloadPresets();
    processDeferredDeletes();
    QVERIFY(editor.grid()->itemAt(0) != first);
    first = editor.grid()->itemAt(0);
    // The extra preset is stored before the box is taken away. If the second reload went through,
    // a twelfth caption, "Later", would appear.
    UserDefault::setUserEffectPresets({userPreset(QStringLiteral("Later"))}, true);
    editor.layer()->setImageItem(nullptr);
    editor.presets()->reloadPresets();
    processDeferredDeletes();
    QCOMPARE(editor.grid()->itemAt(0), first);
    QCOMPARE(editor.captions(), kBuiltInCaptions);
}

// The rows cover both sides of the border: 10 is the last built-in tile and 11 the first user
// preset.
void TestEffectPresetsPage::contextMenuOnlyForUserPresets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("menu");
    QTest::newRow("first tile") << 0 << false;
    QTest::newRow("built-in Custom") << 1 << false;
    QTest::newRow("built-in Sharpen Strong") << 10 << false;
    QTest::newRow("user preset") << 11 << true;
}

void TestEffectPresetsPage::contextMenuOnlyForUserPresets()
{
    QFETCH(int, index);
    QFETCH(bool, menu);
    UserDefault::setUserEffectPresets({userPreset(QStringLiteral("Mine"))}, true);
    EffectEditor editor;
    QVERIFY(editor.open());
    DialogResponder responder;
    // An answer is queued just for the row that expects a menu, so a menu on a built-in tile would
    // find none waiting.
    if (menu)
        responder.answer(DialogAnswer::escape());
    sendContextMenu(editor, index);
    QCoreApplication::processEvents();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), menu ? 1 : 0);
    if (menu) {
        QCOMPARE(responder.lastRecord().kind, QStringLiteral("QMenu"));
        QCOMPARE(responder.lastRecord().buttons, (QStringList{"Rename", "Delete"}));
    }
    // Closing the menu with Escape must leave the store as it was.
    QCOMPARE(storedUserPresetNames(), (QStringList{"Mine"}));
}

void TestEffectPresetsPage::deleteRemovesAtOnce()
{
    UserDefault::setUserEffectPresets({userPreset("A", 0.91), userPreset("B", 0.92), userPreset("C", 0.93)},
                                      true);
    EffectEditor editor;
    QVERIFY(editor.open());
    DialogResponder responder;
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Delete")));
    // Tile 12 is the second user preset, "B" (11 built-in tiles, then "A" at 11).
    sendContextMenu(editor, 12);
    QCoreApplication::processEvents();
    processDeferredDeletes();
    // No question: the menu is the only dialog.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(storedUserPresetNames(), (QStringList{"A", "C"}));
    QCOMPARE(editor.captions(), (kBuiltInCaptions + QStringList{"A", "C"}));
    QCOMPARE(editor.grid()->containers().size(), 13);
    // After the delete the page no longer remembers the preset its menu was opened for, so a later
    // call cannot act on it again.
    QCOMPARE(editor.presets()->contextPreset().name(), QString());
}

void TestEffectPresetsPage::rename_data()
{
    QTest::addColumn<DialogAnswer>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("new name") << DialogAnswer::typeText("Bright") << QStringList{"A", "Bright"};
    // Duplicate names are accepted: renaming "B" to "A" leaves two presets called "A".
    QTest::newRow("another preset's name") << DialogAnswer::typeText("A") << QStringList{"A", "A"};
    // The typed text is stored untrimmed, and a built-in name is no obstacle.
    QTest::newRow("a built-in name, spaces kept")
        << DialogAnswer::typeText(" Sepia ") << QStringList{"A", " Sepia "};
    // An empty name, the old name and Cancel all leave the stored list unchanged.
    QTest::newRow("empty") << DialogAnswer::typeText("") << QStringList{"A", "B"};
    QTest::newRow("unchanged") << DialogAnswer::typeText("B") << QStringList{"A", "B"};
    QTest::newRow("cancel") << DialogAnswer::cancel() << QStringList{"A", "B"};
}

void TestEffectPresetsPage::rename()
{
    QFETCH(DialogAnswer, answer);
    QFETCH(QStringList, stored);
    UserDefault::setUserEffectPresets({userPreset("A", 0.91), userPreset("B", 0.92)}, true);
    EffectEditor editor;
    QVERIFY(editor.open());
    const GridDelegateItem *before = editor.grid()->itemAt(0);
    DialogResponder responder;
    // The answers are used in the order the dialogs appear: first the context menu, then the name
    // dialog it opens.
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Rename")));
    responder.answer(answer);
    sendContextMenu(editor, 12);
    QCoreApplication::processEvents();
    processDeferredDeletes();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), 2);
    const DialogRecord dialog = responder.lastRecord();
    QCOMPARE(dialog.kind, QStringLiteral("QInputDialog"));
    QCOMPARE(dialog.title, QStringLiteral("Rename B"));
    QCOMPARE(dialog.text, QStringLiteral("New name for effect preset:"));
    QCOMPARE(dialog.informativeText, QStringLiteral("B"));
    QCOMPARE(storedUserPresetNames(), stored);
    // Reloaded in every case, with the stored names as captions.
    QVERIFY(editor.grid()->itemAt(0) != before);
    QCOMPARE(editor.captions(), kBuiltInCaptions + stored);
}

// The page identifies its context preset by its contents, not by name alone. Both halves open the
// menu on "B", close it, change the values of the stored "B" and then call the slot directly;
// neither rename nor delete may touch the changed preset.
void TestEffectPresetsPage::contextPresetNoLongerStored()
{
    UserDefault::setUserEffectPresets({userPreset("A", 0.91), userPreset("B", 0.92)}, true);
    EffectEditor editor;
    QVERIFY(editor.open());
    DialogResponder responder;
    responder.answer(DialogAnswer::escape());
    sendContextMenu(editor, 12);
    QCoreApplication::processEvents();
    QCOMPARE(editor.presets()->contextPreset().name(), QStringLiteral("B"));
    // Meanwhile the stored "B" changed its values.
    UserDefault::setUserEffectPresets({userPreset("A", 0.91), userPreset("B", 0.6)}, true);
    // With a match by name alone this answer would turn the list into "A", "C".
    responder.answer(DialogAnswer::typeText("C"));
    editor.presets()->onRenameUserPreset();
    QCOMPARE(storedUserPresetNames(), (QStringList{"A", "B"}));
    responder.answer(DialogAnswer::escape());
    // Opening the menu again sets the context preset anew, so the delete below starts from "B" and
    // not from whatever the rename left behind.
    sendContextMenu(editor, 12);
    QCoreApplication::processEvents();
    QCOMPARE(editor.presets()->contextPreset().name(), QStringLiteral("B"));
    UserDefault::setUserEffectPresets({userPreset("A", 0.91), userPreset("B", 0.7)}, true);
    // The stored "B" now has the value 0.7, which differs from the preset the menu was opened for,
    // so nothing is removed.
    editor.presets()->onDeleteUserPreset();
    QCOMPARE(storedUserPresetNames(), (QStringList{"A", "B"}));
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestEffectPresetsPage::deleteWhileRenameDialogWaits()
{
    UserDefault::setUserEffectPresets({userPreset("A", 0.91), userPreset("B", 0.92), userPreset("C", 0.93)},
                                      true);
    EffectEditor editor;
    QVERIFY(editor.open());
    DialogResponder responder;
    // The queue follows the nesting of the dialogs: "Rename" for the first menu, "Delete" for the
    // menu that the hook opens while the name dialog is being shown, and then the text for that
    // name dialog.
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Rename")));
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Delete")));
    responder.answer(DialogAnswer::typeText("Renamed"));
    // While the dialog for "A" waits, "C" is deleted through its own context menu.
    InputDialogHook hook([&editor] { sendContextMenu(editor, 13); });
    // Tile 11 is "A" and tile 13 is "C". The hook has to exist before this call, because the name
    // dialog may already open inside it.
    sendContextMenu(editor, 11);
    QCoreApplication::processEvents();
    processDeferredDeletes();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), 3);
    // The rename has to work on the store as it is once the dialog closes. Writing back a list
    // taken before the dialog would bring "C" back.
    QCOMPARE(storedUserPresetNames(), (QStringList{"Renamed", "B"}));
    QCOMPARE(editor.captions(), (kBuiltInCaptions + QStringList{"Renamed", "B"}));
}

void TestEffectPresetsPage::unreadableStoredPresets()
{
    {
        QSettings settings;
        // The size is passed explicitly because the data starts with a zero byte, which would
        // otherwise end the string at once. An entry that cannot be read must count as no user
        // presets and not keep the page from opening.
        settings.setValue(QStringLiteral("userEffectPresets"),
                          QByteArray("\x00\x01<Presets><ImageEffectContainer", 30));
        // sync() writes the value out before the editor below opens and reads the presets.
        settings.sync();
    }
    EffectEditor editor;
    QVERIFY(editor.open());
    QCOMPARE(editor.captions(), kBuiltInCaptions);
    // A preset stored without a name or named "Custom" stands under its stored name.
    ImageEffectContainer custom = presetNamed(QStringLiteral("Custom"));
    // This is a user preset that has the built-in preset's name and effects. It must get its own
    // tile at the end and not be merged with tile 1.
    ImageEffectContainer named(false, QStringLiteral("Custom"));
    named.setEffects(custom.effects());
    // The preset without a name is first among the user presets and gets the caption "User 1".
    UserDefault::setUserEffectPresets({userPreset(QString()), named}, true);
    editor.presets()->reloadPresets();
    QCOMPARE(editor.captions(), (kBuiltInCaptions + QStringList{"User 1", "Custom"}));
}

void TestEffectPresetsPage::correctionRow()
{
    EffectEditor editor;
    // Undo is suspended so that preparing the box does not add a step to the undo stack. The
    // preview is switched off to show below that opening the editor switches it on again.
    editor.page.project().suspendUndo();
    editor.box->setCorrectionEffectPreview(false);
    editor.page.project().resumeUndo();
    QVERIFY(editor.open());
    EffectValueWidget *row = editor.presets()->correctionRow();
    QVERIFY(row);
    QCOMPARE(row->effect(), editor.box->imageCorrectionEffect());
    // Unlike an effect that can be turned off, the correction row has no switch.
    QVERIFY(!row->effectSwitch());
    QVERIFY(editor.box->correctionEffectPreview());
    QCOMPARE(row->parentWidget(), editor.presets()->correctionArea());
    const QMargins margins = editor.presets()->correctionArea()->layout()->contentsMargins();
    QCOMPARE(margins, QMargins(10, 10, 10, 0));

    // Another box replaces the row; null empties the area.
    editor.sideBar->setImageItem(nullptr);
    // findChildren() also returns widgets that are still waiting for their deletion, so the
    // pending deletes have to run before the children are checked.
    processDeferredDeletes();
    QVERIFY(!editor.presets()->correctionRow());
    QVERIFY(editor.presets()->correctionArea()->findChildren<EffectValueWidget *>().isEmpty());
    editor.sideBar->setImageItem(editor.box);
    // Setting the same box a second time must not add a second row. The child count below would be
    // 2 if an old row stayed behind.
    editor.sideBar->setImageItem(editor.box);
    processDeferredDeletes();
    QCOMPARE(editor.presets()->correctionArea()->findChildren<EffectValueWidget *>().size(), 1);
}

void TestEffectPresetsPage::correctionControls()
{
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Lomo"))));
    EffectValueWidget *row = editor.presets()->correctionRow();
    QVERIFY(row);
    auto *autoCorrect = qobject_cast<CheckBox *>(row->controlFor(PropertyKey::autoCorrect));
    QVERIFY(autoCorrect);
    // Events recorded while the editor was opening are dropped, so the exact comparison below
    // covers just the two clicks.
    mEvents.clear();
    // The effect layer's tile paints again and asks for the corrected picture.
    ImageEffectGraphics *shown = editor.layer()->effectTile();
    QVERIFY(shown);
    const int shownLoads = shown->loadRequestCount();
    autoCorrect->click();
    QVERIFY(!shown->rect().isEmpty());
    // The request comes with a later repaint, so the test runs the event loop until the counter
    // has risen above its starting value.
    QTRY_VERIFY(shown->loadRequestCount() > shownLoads);
    autoCorrect->click();
    // The first click switches the correction on, the second off again. The whole list is
    // compared, so an extra event or a different order would fail too.
    QCOMPARE(mEvents, (QStringList{"9/ImageCorrectionEnabled//-1", "9/ImageCorrectionDisabled//-1"}));

    // Moving the brightness lays the grid out again; the selection stays.
    QCOMPARE(editor.grid()->selectedIndexes(), QList<int>{6});
    // The tiles must have finished their first pictures. Otherwise the second wait below could not
    // be told apart from the first rendering.
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirPictures(editor), 20000);
    auto *brightness = qobject_cast<SliderValueWidget *>(row->controlFor(PropertyKey::brightness));
    QVERIFY(brightness);
    // These pointers serve to prove that the tiles are updated in place: after the slider moves,
    // the grid must still hold the same object at index 0.
    const QList<GridDelegateItem *> tiles = {editor.grid()->itemAt(0), editor.grid()->itemAt(6)};
    auto *lomo = qobject_cast<ImageEffectPixmapGridItem *>(tiles.at(1));
    const QString keyBefore = lomo->effects().effectsHash();
    const double before = editor.box->imageCorrectionEffect()->property("brightness").toDouble();
    brightness->slider()->setValue(brightness->slider()->value() + 10);
    // The new value may reach the effect after the slider has moved, so it is polled and not
    // compared at once.
    QTRY_VERIFY(editor.box->imageCorrectionEffect()->property("brightness").toDouble() != before);
    QCOMPARE(editor.grid()->selectedIndexes(), QList<int>{6});
    QCOMPARE(editor.grid()->itemAt(0), tiles.at(0));
    // The tiles render the new correction before their presets, and each comes to show it.
    QVERIFY(lomo->effects().effectsHash() != keyBefore);
    // The correction comes first in the tile's effect list, ahead of the effects of the preset
    // itself.
    QCOMPARE(lomo->effects().effects().value(0)->className(), QStringLiteral("ImageCorrectionEffect"));
    // The effects are part of the cache key, so pictures rendered with the old brightness no
    // longer match and the wait ends when the new ones are there.
    QTRY_VERIFY_WITH_TIMEOUT(tilesShowTheirPictures(editor), 20000);
    // The edited list is still the preset; only the box's correction changed.
    QVERIFY(*editor.edited() == presetNamed(QStringLiteral("Lomo")));
}

void TestEffectPresetsPage::deletedBoxTakesTheRowAway()
{
    EffectEditor editor;
    QVERIFY(editor.open());
    QVERIFY(editor.presets()->correctionRow());
    editor.page.project().suspendUndo();
    // The box is taken out of its layer before it is deleted, with undo suspended so that the
    // removal is not recorded as a step. The page gets no setImageItem() call here and has to
    // notice the deletion by itself.
    editor.page.project().currentSheet()->contentLayer()->removeItem(editor.box);
    editor.page.project().resumeUndo();
    delete editor.box;
    processDeferredDeletes();
    QVERIFY(!editor.presets()->imageItem());
    QVERIFY(!editor.presets()->correctionRow());
    // Later reloads and a new box without row find nothing to touch.
    editor.presets()->reloadPresets();
    editor.presets()->setImageItem(nullptr);
}

VELMORA_TEST_MAIN(TestEffectPresetsPage)
void TestEffectPresetsPage::tilesFitTheSideBar_data()
{
    // Supplies the "styleId" column that the test function fetches.
    addProgramStyleRows();
}

// In the side bar's width and under the program's styles the grid scrolls only up and down.
void TestEffectPresetsPage::tilesFitTheSideBar()
{
    QFETCH(int, styleId);
    EffectEditor editor;
    // Style and size are set before the editor opens, so the grid is laid out under the conditions
    // being tested.
    editor.sideBar->setStyleSheet(programStyle(styleId).styleSheet);
    editor.sideBar->resize(DrawingProjectWidgetSideBar::kSideBarWidth, 700);
    QVERIFY(editor.open());
    QGraphicsView *view = editor.presets()->view();
    // The grid must be higher than the viewport. A vertical scroll bar can take width from the
    // tiles, which is the tight case worth checking.
    QTRY_VERIFY(view->isVisible() && view->verticalScrollBar()->maximum() > 0);
    QCoreApplication::processEvents();
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    // Every tile lies inside the viewport's width.
    for (int i = 0; i < editor.presets()->numberOfItems(); ++i) {
        GridDelegateItem *tile = editor.grid()->itemAt(i);
        QVERIFY(tile);
        // The tile's rectangle goes from item to scene to viewport coordinates, so that it can be
        // compared with the viewport's width in pixels.
        const QRect onView = view->mapFromScene(tile->mapToScene(tile->rect())).boundingRect();
        // The columns of a viewport 200 pixels wide run from 0 to 199, so a right edge of 200
        // already fails. The message names the index of the tile.
        QVERIFY2(onView.left() >= 0 && onView.right() < view->viewport()->width(), qPrintable(QString::number(i)));
    }
}

#include "tst_effectpresetspage.moc"
