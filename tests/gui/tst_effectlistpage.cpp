// The effect list page of the effect editor: its rows for the edited list, deleting an effect,
// the menu button with its entries, "Reset Effect", the context menu, saving the list as a user
// preset under a unique name, and exporting it to a presets file (new, appended, another kind of
// file, a place that cannot be written, hostile files).
#include "DialogResponder.h"
#include "EffectEditorFixture.h"
#include "PhotoFileFixtures.h"
#include "ProgramStyles.h"
#include "TestMain.h"

#include "gui/EffectValueWidget.h"
#include "gui/NavigationTitleBar.h"
#include "gui/RedEyeRemovalEffectWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace velmora::test;

// Each test drives a real effect editor through `EffectEditor`, opened on a preset or a hand-built
// list, and reads the results back from rows, stored user presets and exported files. Menus and
// dialogs are handled by a `DialogResponder`: a test queues its answers in the order the dialogs
// will appear, triggers the action, then checks the records kept of what was shown. User presets
// are global state, so they are cleared before and after every test row. Analytics events reach
// the tests through a sink that writes them into a member list.
Q_DECLARE_METATYPE(velmora::test::DialogAnswer)

namespace {

void processDeferredDeletes()
{
    // Objects given to deleteLater() are not reliably freed by processEvents() inside a test
    // function. Sending the DeferredDelete events directly frees them now, for every receiver, as
    // the null receiver means no filter.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray readAll(const QString &path)
{
    // A file that is missing or cannot be opened gives the same empty array as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the presets in the file, in order.
QStringList presetNamesIn(const QString &path)
{
    // Each entry is "tag:name", so a wrong element kind fails a comparison as well as a wrong
    // name. The two placeholder entries stand for an unparsable file and a wrong root; a failed
    // comparison then prints the reason instead of an empty list.
    QStringList names;
    QDomDocument document;
    if (!document.setContent(readAll(path)))
        return {QStringLiteral("<no document>")};
    if (document.documentElement().tagName() != QLatin1String("Presets"))
        return {QStringLiteral("<no Presets root>")};
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        names.append(e.tagName() + QLatin1Char(':') + e.attribute(QStringLiteral("name")));
    return names;
}

void sendContextMenu(EffectListNavigationPage *page)
{
    // The event is sent, not posted, so the page has handled it when sendEvent() returns. The
    // global position is derived from the local one to keep the two consistent.
    const QPoint point(50, 50);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, page->mapToGlobal(point));
    QCoreApplication::sendEvent(page, &event);
}

QPushButton *menuButton(EffectEditor &editor)
{
    // Looked up by object name, so renaming the button breaks the tests that use it. The result is
    // null if there is no such child.
    return editor.sideBar->listNavigation()->findChild<QPushButton *>(QStringLiteral("effectMenuButton"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for its namesake, which then runs once per row, with init() and cleanup() around each of
// those runs.
class TestEffectListPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsOfTheList_data();
    void rowsOfTheList();
    void deletingAnEffect();
    void menuButton();
    void menuButtonShowsItsPicture_data();
    void menuButtonShowsItsPicture();
    void resetEffect_data();
    void resetEffect();
    void contextMenuNeedsEffects_data();
    void contextMenuNeedsEffects();
    void savingNames_data();
    void savingNames();
    void savingTwiceUnderOneName();
    void savingCancelledOrEmpty_data();
    void savingCancelledOrEmpty();
    void savedListAsksBeforeCreating();
    void exportToPresetFiles();
    void exportOverOtherFiles_data();
    void exportOverOtherFiles();
    void exportThatCannotWrite();

private:
    // Events since the last clear(), each as "category/action/label/value". The sink appends here,
    // so a test that compares the list clears it just before the action it examines.
    QStringList mEvents;
    // A new folder for each test row, so that files written by one row cannot be met by the next.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestEffectListPage::initTestCase()
{
    // Runs once for the whole class. The sink captures this object and stays installed across all
    // tests.
    UserDefault::setGoogleAnalyticsAllowed(true);
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            // The two strings are put in by one arg() call, so a percent sign inside the action is
            // not taken for a placeholder. An empty label leaves two slashes side by side, as in
            // "2/CreateAndSaveNewEffect//-1".
            mEvents.append(QStringLiteral("%1/%2/%3/%4").arg(int(category)).arg(action, label).arg(value));
        });
}

void TestEffectListPage::init()
{
    // Clears what an earlier test may have left, even one that stopped halfway; the unique names
    // and grid positions checked below depend on starting with no user presets.
    UserDefault::setUserEffectPresets({}, true);
    mEvents.clear();
    mDir = std::make_unique<QTemporaryDir>();
}

void TestEffectListPage::cleanup()
{
    UserDefault::setUserEffectPresets({}, true);
    // Widgets and effects waiting for deletion go here, so they do not live on into the next row.
    processDeferredDeletes();
    // Destroying the QTemporaryDir removes the folder with everything the test exported into it.
    mDir.reset();
}

void TestEffectListPage::rowsOfTheList_data()
{
    QTest::addColumn<QStringList>("classes");
    // Row kinds: "switch" a value row with switch, "plain" without, "red-eye" the red-eye panel.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Original") << QStringList() << QStringList();
    QTest::newRow("Sharpen Soft") << QStringList{"SharpenEffect"} << QStringList{"switch"};
    // Mixes all three row kinds in one list, so the order of the rows is tested along with their
    // types.
    QTest::newRow("red eyes and correction")
        << QStringList{"GreyscaleEffect", "RedEyeRemovalEffect", "ImageCorrectionEffect"}
        << QStringList{"switch", "red-eye", "plain"};
}

void TestEffectListPage::rowsOfTheList()
{
    QFETCH(QStringList, classes);
    QFETCH(QStringList, rows);
    ImageEffectContainer list(false, QStringLiteral("Mixed"));
    for (const QString &name : classes)
        list.addEffect(ImageEffectFactory::createEffect(name));
    EffectEditor editor;
    QVERIFY(editor.open(list));
    QCOMPARE(editor.list()->title(), QStringLiteral("Effects"));
    const QList<QWidget *> shown = editor.list()->rows();
    QStringList kinds;
    // Row i must belong to effect i. A widget of neither type adds nothing to the kinds, so the
    // final comparison fails on it by length.
    for (int i = 0; i < shown.size(); ++i) {
        if (auto *panel = qobject_cast<RedEyeRemovalEffectWidget *>(shown.at(i))) {
            kinds.append(QStringLiteral("red-eye"));
            QCOMPARE(panel->effect(), editor.edited()->effects().at(i));
            QCOMPARE(panel->effectLayer(), editor.layer());
        } else if (auto *row = qobject_cast<EffectValueWidget *>(shown.at(i))) {
            kinds.append(row->effectSwitch() ? QStringLiteral("switch") : QStringLiteral("plain"));
            // The rows edit the working copy, never the box's own effects.
            QCOMPARE(row->effect(), editor.edited()->effects().at(i));
        }
    }
    QCOMPARE(kinds, rows);
}

void TestEffectListPage::deletingAnEffect()
{
    EffectEditor editor;
    // The "Custom" preset has ten effects, which is where the counts 9 and 10 below come from.
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    const int steps = editor.page.stack()->count();
    // The spy is tied to the working copy that exists now, so the deletion has to alter this
    // container in place to be counted.
    QSignalSpy changed(editor.edited(), &ImageEffectContainer::changed);
    // value(3) gives null when there are too few rows, where at(3) would assert; the check below
    // then reports it.
    auto *row = qobject_cast<EffectValueWidget *>(editor.list()->rows().value(3));
    QVERIFY(row);
    // A QPointer turns null when its object is destroyed, which lets the test prove that the
    // removed effect is really freed and not just taken off the list.
    QPointer<ImageEffect> effect = row->effect();
    row->onDeleteClicked();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(editor.edited()->effects().size(), 9);
    QVERIFY(!editor.edited()->effects().contains(effect.data()));
    QCOMPARE(editor.list()->rows().size(), 9);
    QCOMPARE(editor.page.stack()->count(), steps);
    // The effect may still exist until deferred deletions have run, so its end is checked only
    // after this call.
    processDeferredDeletes();
    QVERIFY(!effect);
    // The box keeps its ten effects: the deletion has reached only the working copy.
    QCOMPARE(editor.box->imageEffects().effects().size(), 10);
    // A null effect or one of no list changes nothing.
    editor.list()->onDeleteEffect(nullptr);
    // The effect stays owned by this unique_ptr. If the page deleted an effect that is not in its
    // list, it would be destroyed twice.
    std::unique_ptr<ImageEffect> stranger(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
    editor.list()->onDeleteEffect(stranger.get());
    QCOMPARE(editor.edited()->effects().size(), 9);
}

void TestEffectListPage::menuButton()
{
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    // The leading colons choose the helper above; inside the class the plain name means the test
    // method of the same name.
    QPushButton *button = ::menuButton(editor);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("effect menu"));
    DialogResponder responder;
    // The answer is queued before the click, since an open menu can hold up the code that follows.
    responder.answer(DialogAnswer::escape());
    button->click();
    QCoreApplication::processEvents();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("QMenu"));
    QCOMPARE(responder.lastRecord().buttons,
             (QStringList{"Save as Effect..", "Reset Effect", "Apply Effect"}));
    // Called by anything but a push button, the menu does not open.
    editor.list()->onMenuButtonClicked();
    // Still the single record from the click above.
    QCOMPARE(responder.records().size(), 1);
}

void TestEffectListPage::menuButtonShowsItsPicture_data()
{
    // Fills the "styleId" column that the test fetches, one style per row.
    addProgramStyleRows();
}

// The button has no text: under the program's styles it shows the three dots of a menu.
void TestEffectListPage::menuButtonShowsItsPicture()
{
    QFETCH(int, styleId);
    EffectEditor editor;
    editor.sideBar->setStyleSheet(programStyle(styleId).styleSheet);
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    auto *button = qobject_cast<SvgImageButton *>(::menuButton(editor));
    QVERIFY(button);
    // Style sheet rules are applied when a widget is polished, which otherwise waits until it is
    // first shown. Forcing it here lets the picture path be read from a button that may never have
    // been shown.
    button->ensurePolished();
    QVERIFY(button->text().isEmpty());
    QCOMPARE(button->filePath(), QStringLiteral(":/images/more_vert-24px.svg"));
    // A path starting with ":/" is looked up among the compiled-in resources, so this fails if the
    // picture is missing from them.
    QVERIFY(QFile::exists(button->filePath()));
}

void TestEffectListPage::resetEffect_data()
{
    QTest::addColumn<QString>("start");
    // How often the layer must announce a preset change: once when the reset alters the list, not
    // at all when it already equals "Custom".
    QTest::addColumn<int>("emitted");
    QTest::newRow("Sepia") << QStringLiteral("Sepia") << 1;
    QTest::newRow("already Custom") << QStringLiteral("Custom") << 0;
}

void TestEffectListPage::resetEffect()
{
    QFETCH(QString, start);
    QFETCH(int, emitted);
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(start)));
    // The old row widgets are kept for an address comparison only. They must not be dereferenced
    // after the reset, which may have deleted them.
    const QList<QWidget *> before = editor.list()->rows();
    QSignalSpy changed(editor.layer(), &EffectDisplayGraphics::effectPresetChanged);
    DialogResponder responder;
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Reset Effect")));
    ::menuButton(editor)->click();
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), emitted);
    QVERIFY(*editor.edited() == presetNamed(QStringLiteral("Custom")));
    QCOMPARE(editor.list()->rows().size(), 10);
    // Rebuilt in both cases.
    QVERIFY(editor.list()->rows().constFirst() != before.value(0));
    // Resetting leaves all ten effects in the list but switched off.
    for (const ImageEffect *effect : editor.edited()->effects())
        QVERIFY(!effect->enabled());
}

void TestEffectListPage::contextMenuNeedsEffects_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("menu");
    QTest::newRow("Original") << QStringLiteral("Original") << false;
    QTest::newRow("Kelvin") << QStringLiteral("Kelvin") << true;
}

void TestEffectListPage::contextMenuNeedsEffects()
{
    QFETCH(QString, preset);
    QFETCH(bool, menu);
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(preset)));
    DialogResponder responder;
    // An answer is queued only where a menu is expected. A menu that opens for the empty list
    // would show up as unexpected.
    if (menu)
        responder.answer(DialogAnswer::escape());
    sendContextMenu(editor.list());
    QCoreApplication::processEvents();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), menu ? 1 : 0);
    if (menu)
        QCOMPARE(responder.lastRecord().buttons, (QStringList{"Save as Preset", "Export ..."}));
    // Without a box shown there is nothing to save or export.
    editor.layer()->setImageItem(nullptr);
    sendContextMenu(editor.list());
    QCoreApplication::processEvents();
    // The count has not moved since the first request, so the second one opened no menu in either
    // row.
    QCOMPARE(responder.records().size(), menu ? 1 : 0);
}

void TestEffectListPage::savingNames_data()
{
    // Example for "User, User(1)": "User" is taken and becomes "User(1)", which is taken too and
    // becomes "User(2)". That name is free, so it is both proposed and saved.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("proposal");
    // The proposal taken as it stands is made unique once more.
    QTest::addColumn<QString>("saved");
    QTest::newRow("none") << QStringList() << QStringLiteral("User") << QStringLiteral("User");
    QTest::newRow("User, User(1)") << QStringList{"User", "User(1)"} << QStringLiteral("User(2)")
                                   << QStringLiteral("User(2)");
    // One pass in order: "User(1)" was passed before "User" made the candidate "User(1)".
    QTest::newRow("User(1), User") << QStringList{"User(1)", "User"} << QStringLiteral("User(1)")
                                   << QStringLiteral("User(1)(1)");
    // Names are compared with case, so "user" does not block "User".
    QTest::newRow("other names") << QStringList{"Mine", "user"} << QStringLiteral("User")
                                 << QStringLiteral("User");
}

void TestEffectListPage::savingNames()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposal);
    QFETCH(QString, saved);
    QList<ImageEffectContainer> users;
    // The value grows by 0.01 per preset (0.50, 0.51), so the stored presets differ in more than
    // their names.
    for (int i = 0; i < stored.size(); ++i)
        users.append(userPreset(stored.at(i), 0.5 + i * 0.01));
    UserDefault::setUserEffectPresets(users, true);
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    QCOMPARE(EffectListNavigationPage::uniquePresetName(QStringLiteral("User")), proposal);
    // Drops whatever opening the editor has logged, so the comparison at the end sees the saving
    // alone.
    mEvents.clear();

    DialogResponder responder;
    // The three answers match the order of the dialogs: the menu entry, Return to accept the
    // proposed name unchanged, then OK on the confirmation.
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Save as Effect..")));
    responder.answer(DialogAnswer::pressKey(Qt::Key_Return));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    ::menuButton(editor)->click();
    QCoreApplication::processEvents();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), 3);
    const DialogRecord input = responder.records().at(1);
    QCOMPARE(input.kind, QStringLiteral("QInputDialog"));
    QCOMPARE(input.title, QStringLiteral("Save Effect"));
    QCOMPARE(input.text, QStringLiteral("Please type in Effect name"));
    QCOMPARE(input.informativeText, proposal);
    const DialogRecord info = responder.records().at(2);
    QCOMPARE(info.title, QStringLiteral("Preset saved"));
    QCOMPARE(info.text, QStringLiteral("Your preset has benn created, and added to the other Presets."));
    // The new preset is appended, leaving the earlier ones and their order untouched.
    QCOMPARE(storedUserPresetNames(), stored + QStringList{saved});
    // The edited list takes over the name actually stored, which can differ from the one accepted
    // in the dialog, as "User(1)(1)" does from "User(1)".
    QCOMPARE(editor.edited()->name(), saved);
    QCOMPARE(UserDefault::userEffectPresets().constLast().effects().size(), 10);
    QCOMPARE(mEvents, QStringList{"2/CreateAndSaveNewEffect//-1"});
}

void TestEffectListPage::savingTwiceUnderOneName()
{
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Gotham"))));
    DialogResponder responder;
    for (int i = 0; i < 2; ++i) {
        // Each save uses up two answers, the name and the confirmation. The list is the same both
        // times, and it is still stored again under a new name.
        responder.answer(DialogAnswer::typeText(QStringLiteral("Night")));
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
        editor.list()->onSaveAsPreset();
    }
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(storedUserPresetNames(), (QStringList{"Night", "Night(1)"}));
    QCOMPARE(editor.edited()->name(), QStringLiteral("Night(1)"));
    // Entering a built-in name gives it a suffix as well.
    responder.answer(DialogAnswer::typeText(QStringLiteral("Custom")));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    editor.list()->onSaveAsPreset();
    QCOMPARE(storedUserPresetNames().constLast(), QStringLiteral("Custom(1)"));
}

void TestEffectListPage::savingCancelledOrEmpty_data()
{
    // A type used as a test column must be known to Qt's meta-type system, which is what the
    // Q_DECLARE_METATYPE at the top provides.
    QTest::addColumn<DialogAnswer>("answer");
    QTest::newRow("cancel") << DialogAnswer::cancel();
    // The dialog is accepted here, but with no text; the result must be the same as cancelling.
    QTest::newRow("empty") << DialogAnswer::typeText(QString());
    QTest::newRow("closed") << DialogAnswer::escape();
}

void TestEffectListPage::savingCancelledOrEmpty()
{
    QFETCH(DialogAnswer, answer);
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    mEvents.clear();
    DialogResponder responder;
    responder.answer(answer);
    editor.list()->onSaveAsPreset();
    QCOMPARE(responder.unexpectedCount(), 0);
    // Only the name dialog appeared. A confirmation would have made a second record.
    QCOMPARE(responder.records().size(), 1);
    QVERIFY(storedUserPresetNames().isEmpty());
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(editor.edited()->name(), QStringLiteral("Custom"));
}

void TestEffectListPage::savedListAsksBeforeCreating()
{
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    QCOMPARE(editor.host->tab(), 0);
    DialogResponder responder;
    responder.answer(DialogAnswer::typeText(QStringLiteral("Mine")));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    editor.list()->onSaveAsPreset();
    QVERIFY(editor.host->clickTab(1));
    // Gives the grid the chance to reload before its captions are read.
    QCoreApplication::processEvents();
    // The grid shows the new preset after its reload, selected as the edited list.
    QCOMPARE(editor.captions().constLast(), QStringLiteral("Mine"));
    // The user presets were empty at the start, so the new one always lands on the same index, at
    // the end of the grid.
    QCOMPARE(editor.grid()->selectedIndexes(), QList<int>{11});
    responder.answer(DialogAnswer::button(QMessageBox::No));
    // Answering No keeps the tab from changing, which clickTab() reports as false.
    QVERIFY(!editor.host->clickTab(0));
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Reset Effect"));
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestEffectListPage::exportToPresetFiles()
{
    // The chooser must start in this folder, while the target lies outside it. If exporting stored
    // the location of its target, the later comparison with the folder would fail.
    const QString folder = mDir->filePath(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(folder));
    UserDefault::setLastSaveLocation(folder);
    const QString target = mDir->filePath(QStringLiteral("elsewhere.xml"));
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Sepia"))));
    DialogResponder responder;
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Export ...")));
    responder.answer(DialogAnswer::path(target));
    sendContextMenu(editor.list());
    QCoreApplication::processEvents();
    QCOMPARE(responder.unexpectedCount(), 0);
    const DialogRecord chooser = responder.lastRecord();
    QCOMPARE(chooser.kind, QStringLiteral("QFileDialog"));
    QCOMPARE(chooser.title, QStringLiteral("Choose the Export file"));
    // Both sides go through QDir, so differences in spelling such as a trailing slash do not
    // matter.
    QCOMPARE(QDir(chooser.text).absolutePath(), QDir(folder).absolutePath());
    QCOMPARE(chooser.buttons, QStringList{"Effect Preset xml (*.xml)"});
    QCOMPARE(presetNamesIn(target), QStringList{"ImageEffectContainer:Sepia"});

    // Again, with another list: appended after the first, silently.
    QTest::mouseClick(editor.presets()->view()->viewport(), Qt::LeftButton, {}, editor.tilePoint(7));
    // The click on tile 7 has made "Kelvin" the edited list. Only a path is queued, so a question
    // about the existing file would count as unexpected.
    responder.answer(DialogAnswer::path(target));
    editor.list()->onExport();
    // Menu and chooser from the first export, plus one chooser from the second.
    QCOMPARE(responder.records().size(), 3);
    QCOMPARE(presetNamesIn(target),
             (QStringList{"ImageEffectContainer:Sepia", "ImageEffectContainer:Kelvin"}));
    // The location is read, never written.
    QCOMPARE(UserDefault::lastSaveLocation(), folder);
    // Cancelling writes nothing.
    const QByteArray written = readAll(target);
    responder.answer(DialogAnswer::cancel());
    editor.list()->onExport();
    QCOMPARE(readAll(target), written);
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestEffectListPage::exportOverOtherFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    // "asked" tells whether the replace question must appear, and "replace" whether the file may
    // change. Rows that are not asked have "replace" set, because the list is written anyway.
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("asked");
    // Well-formed XML whose root is not "Presets": parsing succeeds, but it is still no preset
    // file.
    const QByteArray xml("<?xml version=\"1.0\"?><project><sheet/></project>");
    QTest::newRow("other XML, No") << xml << false << true;
    QTest::newRow("other XML, Yes") << xml << true << true;
    QTest::newRow("no root, Yes") << QByteArray("just text") << true << true;
    // Entities are not expanded: the list is read as it stands and extended.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                      "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                      "<Presets><ImageEffectContainer name=\"&c;\"/></Presets>")
        << true << false;
    // The root is right, but none of the 100000 elements is closed, so the text is not well-formed
    // and the question appears.
    QTest::newRow("deep nesting, No")
        << QByteArray("<Presets>") + QByteArray("<a>").repeated(100000) << false << true;
    QTest::newRow("beyond 16 MiB, No") << QByteArray(17 * 1024 * 1024, 'x') << false << true;
    QTest::newRow("blank file: written without asking") << QByteArray("  \n") << true << false;
    QByteArray many("<Presets>");
    // Creates P0 to P9999. With the exported list appended the file must hold 10001 presets.
    for (int i = 0; i < 10000; ++i)
        many += "<ImageEffectContainer name=\"P" + QByteArray::number(i) +
                "\"><GreyscaleEffect enabled=\"1\"/></ImageEffectContainer>";
    many += "</Presets>";
    QTest::newRow("10000 presets: appended without asking") << many << true << false;
    QTest::newRow("an unknown effect: kept, appended")
        << QByteArray(
               "<Presets><ImageEffectContainer name=\"Odd\"><NoSuchEffect x=\"1\"/></ImageEffectContainer>"
               "</Presets>")
        << true << false;
}

void TestEffectListPage::exportOverOtherFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, replace);
    QFETCH(bool, asked);
    const QString target = mDir->filePath(QStringLiteral("other.xml"));
    QVERIFY(writeFile(target, content));
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Toaster"))));
    DialogResponder responder;
    responder.answer(DialogAnswer::path(target));
    // Queued only where the question is expected, so a question in any other row is caught as
    // unexpected.
    if (asked)
        responder.answer(DialogAnswer::button(replace ? QMessageBox::Yes : QMessageBox::No));
    editor.list()->onExport();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), asked ? 2 : 1);
    if (asked) {
        const DialogRecord question = responder.lastRecord();
        QCOMPARE(question.text, QStringLiteral("The chosen file is no effect preset file. Replace it?"));
        // With No as the default, a careless Return does not overwrite a file of another kind.
        QCOMPARE(question.defaultButton, QStringLiteral("No"));
    }
    const QByteArray after = readAll(target);
    // After No the file must match byte for byte. The remaining checks apply only to files that
    // were written.
    if (!replace) {
        QCOMPARE(after, content);
        return;
    }
    const QStringList names = presetNamesIn(target);
    QCOMPARE(names.constLast(), QStringLiteral("ImageEffectContainer:Toaster"));
    // A replaced file holds the exported list alone. The other rows are told apart by a text found
    // only in their content, and the blank file needs no more than the check of the last name
    // above.
    if (asked)
        QCOMPARE(names.size(), 1);
    else if (content.contains("P9999"))
        QCOMPARE(names.size(), 10001);
    else if (content.contains("ENTITY"))
        QVERIFY(after.size() < 4096);
    else if (content.contains("Odd"))
        QCOMPARE(names, (QStringList{"ImageEffectContainer:Odd", "ImageEffectContainer:Toaster"}));
}

void TestEffectListPage::exportThatCannotWrite()
{
    // A regular file stands where the path needs a folder, so creating the target fails whatever
    // the user's permissions, even for an administrator.
    const QString plain = mDir->filePath(QStringLiteral("plain"));
    QVERIFY(writeFile(plain, "a regular file"));
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Nashville"))));
    DialogResponder responder;
    responder.answer(DialogAnswer::path(plain + QStringLiteral("/presets.xml")));
    // The second answer closes the warning that follows the failed write.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    editor.list()->onExport();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), 2);
    const DialogRecord warning = responder.lastRecord();
    QCOMPARE(warning.title, QStringLiteral("Warning"));
    QCOMPARE(warning.text, QStringLiteral("The Effect Preset couldn't be exported!"));
    // The file standing in the way has not been replaced or altered by the attempt.
    QCOMPARE(readAll(plain), QByteArray("a regular file"));
}

// Supplies the program's entry point for this class. The moc include after it is needed because
// the class with Q_OBJECT is declared in a source file, not in a header.
VELMORA_TEST_MAIN(TestEffectListPage)
#include "tst_effectlistpage.moc"
