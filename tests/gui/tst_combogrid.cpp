// The resource chooser on the built-in line types and shapes and on a registry written by the
// test: showing values from the model (never reported), the mixed entry, ids found in no group,
// picking a group, the hidden "stool" shapes, the switch mode, clicks on the thumbnails, the grid's
// set-up and ids that name nothing.
#include "TestMain.h"

#include "SignalRecorder.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "gui/ComboBox.h"
#include "gui/ComboGrid.h"
#include "gui/ResourcePixmapGridItem.h"
#include "gui/SwitchCheckBox.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using velmora::test::SignalRecorder;

namespace {

// Asks whichever registry is current at the moment of the call: the built-in one, or the test's
// own while a TestRegistry is alive. The list is a copy, but its definitions are pointers into
// that registry and must not outlive it.
QList<ResourceFactory::Group> groupsOf(ResourceFactory::Type type)
{
    return ResourceFactory::instance()->groups(type);
}

// The file name serves as the resource's id. An empty group gives an empty string, which for line
// types is also the default's id, so a test that relies on a real resource has to make sure the
// group has one.
QString firstIdOf(const ResourceFactory::Group &group)
{
    return group.definitions.isEmpty() ? QString() : group.definitions.first()->fileName;
}

// Gives the entries' data in row order, not their visible titles. The default line type entry has
// empty data, so it shows up as an empty string at the front of the list.
QStringList comboData(const ComboGrid &chooser)
{
    QStringList data;
    for (int i = 0; i < chooser.comboBox()->count(); ++i)
        data.append(chooser.comboBox()->itemData(i).toString());
    return data;
}

// Picks the combo box entry as the user does.
void pick(ComboGrid &chooser, int index)
{
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for choices made by the
    // user, so the signal is emitted by hand. Moving the index without it leaves the chooser's id
    // alone, which sameIdChangesNothing() makes use of.
    chooser.comboBox()->setCurrentIndex(index);
    emit chooser.comboBox()->activated(index);
}

// Chooses the row of the box's open popup with the keyboard, as a user picks a row.
void choosePopupRow(QComboBox *box, int row)
{
    // The popup has to be open before the key arrives, because Return is handled by the popup's
    // container, which closes it and reports the view's current row. This reports the row even if
    // it was already the current one, unlike a plain index change.
    box->showPopup();
    QAbstractItemView *view = box->view();
    view->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// A registry of its own for line types and shapes: groups "A" (3 resources), "B" (2), "empty",
// "stool" (1), a group titled "--" and a group named "--". Thumbnails are 41 x 41 pictures, except
// that of B's second resource, which is missing.
struct TestRegistry
{
    // Everything is written to disk and registered before the instance is swapped at the end, so a
    // chooser must be constructed after this object to see the test groups.
    TestRegistry()
    {
        factory = ResourceFactory::createForTesting(root.path());
        for (ResourceFactory::Type type : {ResourceFactory::LineType, ResourceFactory::ShapePath}) {
            // Each type gets a folder named after its number, because both types use the same file
            // names and would otherwise share their thumbnails. The folder is created first since
            // QImage::save() does not create missing directories.
            const QString folder = root.filePath(QString::number(int(type)));
            QDir().mkpath(folder);
            addGroup(type, folder, "A", "Group A", {"A_1.svg", "A_2.svg", "A_3.svg"});
            addGroup(type, folder, "B", "Group B", {"B_1.svg", "B_2.svg"});
            addGroup(type, folder, "empty", "Empty", {});
            addGroup(type, folder, "stool", "Stool", {"stool_1.svg"});
            // The next two groups separate title from name: "dash" merely looks like the mixed
            // entry, while the group named "--" has the same entry data as the mixed entry and can
            // be told from it only by its row.
            addGroup(type, folder, "dash", "--", {"dash_1.svg"});
            addGroup(type, folder, "--", "Dashes", {"--_1.svg"});
        }
        ResourceFactory::setInstanceForTesting(factory);
    }
    // Deletes the registry and brings the built-in one back.
    ~TestRegistry() { ResourceFactory::setInstanceForTesting(nullptr); }

    void addGroup(ResourceFactory::Type type, const QString &folder, const QString &name,
                  const QString &title, const QStringList &files)
    {
        // The reference is used only until this call returns, so a later ensureGroup() that makes
        // the registry's storage grow cannot leave it dangling here.
        ResourceFactory::Group &group = factory->ensureGroup(type, name);
        group.title = title;
        for (const QString &file : files) {
            // The order of the files fixes the tile indexes the tests expect: A_2.svg is tile 1 of
            // group A. Only thumbnails are written; the SVG files themselves are never created.
            group.definitions.append(new ResourceDefinition(type, name, file, folder));
            // Skipped after the definition was appended, so B still counts two resources and its
            // second tile exists without a picture.
            if (file == QLatin1String("B_2.svg"))
                continue;
            QImage thumbnail(41, 41, QImage::Format_RGB32);
            thumbnail.fill(Qt::darkGreen);
            // The picture's name is the file name without its last suffix plus "_thumb.png":
            // A_1.svg gets A_1_thumb.png.
            thumbnail.save(QDir(folder).filePath(QFileInfo(file).completeBaseName() + "_thumb.png"));
        }
    }

    // Members are destroyed after the destructor's body has run, so the folder is removed only
    // once the registry that refers to it is gone.
    QTemporaryDir root;
    // Owned by the registry's instance from the constructor on.
    ResourceFactory *factory = nullptr;
};

// The chooser, shown, on the test registry.
struct ShownChooser
{
    // Declare this after the TestRegistry in a test: locals are destroyed in reverse order, so the
    // chooser then goes before the definitions it shows.
    ShownChooser(ResourceFactory::Type type, bool switchMode)
        : chooser(QStringLiteral("Label: "), type, switchMode)
    {
        chooser.resize(200, 300);
        chooser.show();
        // The outcome is kept in a member because a QVERIFY in here would only leave the
        // constructor and let the test body run on. Each test therefore checks ok first.
        ok = QTest::qWaitForWindowExposed(&chooser);
        // Recording begins after construction and showing, so emitted() counts only what the test
        // itself sets off.
        recorder.record("idChanged", &chooser, &ComboGrid::idChanged);
    }
    int emitted() { return recorder.count("idChanged"); }
    // Returns the first row with this data, or -1 if there is none. While the mixed entry is
    // present, "--" finds row 0 and not the group of that name.
    int entry(const QString &name) const { return chooser.comboBox()->findData(name); }

    ComboGrid chooser;
    SignalRecorder recorder;
    bool ok = false;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one named before the suffix. The first block works on the built-in registry with choosers that
// are never shown; the second uses TestRegistry with a chooser on screen.
class TestComboGrid : public QObject
{
    Q_OBJECT

private slots:
    void freshChooserShowsTheDefault();
    void sameIdChangesNothing();
    void mixedEntry_data();
    void mixedEntry();
    void idFoundInNoGroup();
    void pickingAGroupChoosesItsFirstResource();
    void stoolShapesAreNeverOffered();
    void switchMode();
    void thumbnailsAndClicks();

    void shownValues_data();
    void shownValues();
    void userPicks_data();
    void userPicks();
    void tileClick();
    void switchOnTestRegistry();
    void gridSetUp();
};

void TestComboGrid::freshChooserShowsTheDefault()
{
    ComboGrid chooser(QStringLiteral("Line Type Start: "), ResourceFactory::LineType, false);
    QCOMPARE(chooser.currentId(), QString());
    QCOMPARE(chooser.label()->text(), QStringLiteral("Line Type Start: "));
    // The chooser is not shown here, so isVisible() would be false for all its children.
    // isHidden() tells a child's own state and works without a window.
    QVERIFY(!chooser.label()->isHidden());
    QVERIFY(!chooser.comboBox()->isHidden());
    QVERIFY(chooser.switchBox()->isHidden());
    QVERIFY(chooser.view()->isHidden());
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    QCOMPARE(chooser.comboBox()->itemText(0), QStringLiteral("No Line Type"));
    // The default's empty data comes first, then the group names in registry order. Comparing the
    // whole list also proves that no mixed entry is there at the start.
    QStringList expected{QString()};
    for (const ResourceFactory::Group &group : groupsOf(ResourceFactory::LineType))
        expected.append(group.name);
    QCOMPARE(comboData(chooser), expected);
}

void TestComboGrid::sameIdChangesNothing()
{
    ComboGrid chooser(QString(), ResourceFactory::LineType, false);
    SignalRecorder recorder;
    recorder.record("idChanged", &chooser, &ComboGrid::idChanged);
    const QString id = firstIdOf(groupsOf(ResourceFactory::LineType).last());
    chooser.setCurrentId(id);
    // The default takes row 0, so the last of n groups sits in row n: with 5 groups the expected
    // index is 5.
    QCOMPARE(chooser.comboBox()->currentIndex(), groupsOf(ResourceFactory::LineType).size());
    QVERIFY(!chooser.view()->isHidden());
    // Shown again after the user moved the box: left as it is.
    chooser.comboBox()->setCurrentIndex(0);
    // The chooser already holds this id, so the call must return without touching the box. If it
    // refreshed the display, the index would jump back to the last group.
    chooser.setCurrentId(id);
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    QCOMPARE(recorder.count("idChanged"), 0);
}

void TestComboGrid::mixedEntry_data()
{
    QTest::addColumn<bool>("switchMode");
    QTest::newRow("combo box") << false;
    QTest::newRow("switch") << true;
}

// "--" is an entry only where the combo box shows; picking it later reports nothing.
void TestComboGrid::mixedEntry()
{
    QFETCH(bool, switchMode);
    ComboGrid chooser(QString(), ResourceFactory::LineType, switchMode);
    SignalRecorder recorder;
    recorder.record("idChanged", &chooser, &ComboGrid::idChanged);
    chooser.setCurrentId(QStringLiteral("--"));
    QCOMPARE(chooser.currentId(), QStringLiteral("--"));
    QCOMPARE(comboData(chooser).contains(QStringLiteral("--")), !switchMode);
    // Row 0 is right in both modes for different reasons: with the combo box it is the mixed entry
    // itself, in switch mode it is the default entry, as no mixed one was added.
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    QVERIFY(chooser.view()->isHidden());
    QVERIFY(!chooser.switchBox()->isChecked());
    if (!switchMode) {
        // The single report counted below belongs to this pick. Going back to row 0 restores "--"
        // as the current id silently, which also shows that the mixed entry stays in place after
        // another one was picked.
        pick(chooser, 2);
        pick(chooser, 0);
        QCOMPARE(chooser.currentId(), QStringLiteral("--"));
        QVERIFY(chooser.view()->isHidden());
        QCOMPARE(recorder.count("idChanged"), 1);
    } else {
        QCOMPARE(recorder.count("idChanged"), 0);
    }
}

void TestComboGrid::idFoundInNoGroup()
{
    ComboGrid chooser(QString(), ResourceFactory::LineType, false);
    // Starts from a visible grid, so that the checks below prove the unknown id hides it.
    chooser.setCurrentId(firstIdOf(groupsOf(ResourceFactory::LineType).first()));
    QVERIFY(!chooser.view()->isHidden());
    chooser.setCurrentId(QStringLiteral("nowhere.svg"));
    QVERIFY(chooser.view()->isHidden());
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    // The unknown id is kept word for word although the box falls back to the default entry, so
    // what is displayed and what currentId() returns may differ.
    QCOMPARE(chooser.currentId(), QStringLiteral("nowhere.svg"));
}

void TestComboGrid::pickingAGroupChoosesItsFirstResource()
{
    ComboGrid chooser(QString(), ResourceFactory::LineType, false);
    SignalRecorder recorder;
    recorder.record("idChanged", &chooser, &ComboGrid::idChanged);
    const ResourceFactory::Group group = groupsOf(ResourceFactory::LineType).last();
    pick(chooser, chooser.comboBox()->findData(group.name));
    QCOMPARE(recorder.count("idChanged"), 1);
    QCOMPARE(chooser.currentId(), firstIdOf(group));
    QCOMPARE(chooser.shownGroupName(), group.name);
    QVERIFY(!chooser.view()->isHidden());
    QCOMPARE(chooser.numberOfItems(), group.definitions.size());
    // The default entry again: reported, no grid.
    pick(chooser, 0);
    QCOMPARE(recorder.count("idChanged"), 2);
    QCOMPARE(chooser.currentId(), QString());
    QVERIFY(chooser.view()->isHidden());
}

void TestComboGrid::stoolShapesAreNeverOffered()
{
    ComboGrid chooser(QString(), ResourceFactory::ShapePath, false);
    QCOMPARE(chooser.currentId(), QStringLiteral("RectPath"));
    QVERIFY(!comboData(chooser).contains(QStringLiteral("stool")));
    const ResourceFactory::Group stool =
        ResourceFactory::instance()->group(ResourceFactory::ShapePath, "stool");
    // Without this check an empty stool group would make firstIdOf() return an empty string, and
    // the rest would pass without testing a hidden resource.
    QVERIFY(!stool.definitions.isEmpty());
    chooser.setCurrentId(firstIdOf(stool));
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    QVERIFY(chooser.view()->isHidden());
}

// On: the first group's first resource with its grid; off: the default entry without grid.
void TestComboGrid::switchMode()
{
    ComboGrid chooser(QStringLiteral("Line Type End: "), ResourceFactory::LineType, true);
    QVERIFY(chooser.label()->isHidden());
    QVERIFY(chooser.comboBox()->isHidden());
    QVERIFY(!chooser.switchBox()->isHidden());
    QCOMPARE(chooser.switchBox()->text(), QStringLiteral("Line Type End: "));
    SignalRecorder recorder;
    recorder.record("idChanged", &chooser, &ComboGrid::idChanged);
    // click() toggles the box and emits its signals as a user's click does, and it works on a
    // widget that is not on screen.
    chooser.switchBox()->click();
    QCOMPARE(recorder.count("idChanged"), 1);
    QCOMPARE(chooser.currentId(), firstIdOf(groupsOf(ResourceFactory::LineType).first()));
    QVERIFY(!chooser.view()->isHidden());
    chooser.switchBox()->click();
    QCOMPARE(recorder.count("idChanged"), 2);
    QCOMPARE(chooser.currentId(), QString());
    QVERIFY(chooser.view()->isHidden());
    // A value shown from the model sets the switch without a report.
    chooser.setCurrentId(firstIdOf(groupsOf(ResourceFactory::LineType).last()));
    QVERIFY(chooser.switchBox()->isChecked());
    chooser.setCurrentId(QString());
    QVERIFY(!chooser.switchBox()->isChecked());
    QCOMPARE(recorder.count("idChanged"), 2);
}

void TestComboGrid::thumbnailsAndClicks()
{
    ComboGrid chooser(QString(), ResourceFactory::LineType, false);
    const ResourceFactory::Group group = groupsOf(ResourceFactory::LineType).first();
    QVERIFY(group.definitions.size() >= 2);
    chooser.setCurrentId(group.definitions.at(1)->fileName);
    QCOMPARE(chooser.numberOfItems(), group.definitions.size());
    bool selected = false;
    // The caller owns the item that itemForIndex() returns, hence the unique_ptr. The selected
    // flag comes back through the pointer; the second call must turn it to true, so a flag that is
    // never written would be noticed.
    std::unique_ptr<GridDelegateItem> first(chooser.itemForIndex(0, &selected));
    QVERIFY(!selected);
    std::unique_ptr<GridDelegateItem> second(chooser.itemForIndex(1, &selected));
    QVERIFY(selected);
    auto *tile = dynamic_cast<ResourcePixmapGridItem *>(second.get());
    QVERIFY(tile);
    QCOMPARE(tile->path(), group.definitions.at(1)->thumbnailPath());
    QVERIFY(tile->aspectRatio() > 0);

    SignalRecorder recorder;
    recorder.record("idChanged", &chooser, &ComboGrid::idChanged);
    // Calls the grid's click handler directly. The container argument is null because the index
    // alone decides which resource is chosen.
    chooser.gridDidClickOnIndex(0, nullptr);
    QCOMPARE(recorder.count("idChanged"), 1);
    QCOMPARE(chooser.currentId(), group.definitions.at(0)->fileName);
    // A press beyond the tiles chooses nothing.
    chooser.gridDidClickOnIndex(99, nullptr);
    QCOMPARE(recorder.count("idChanged"), 1);
}

void TestComboGrid::shownValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("switchMode");
    // The value shown first. It gives the chooser a group and a visible grid, so that each row
    // tests a change and not just the starting state.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shownEntry"); // the data of the combo box's current entry
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<bool>("viewShown");
    // Checked for each id other than the default and the mixed one, even if no group holds it:
    // "nowhere.svg" expects true beside a hidden grid.
    QTest::addColumn<bool>("switchChecked");
    // The group whose tiles were loaded last. It outlives the grid being hidden: going from
    // B_1.svg to the default still expects "B".
    QTest::addColumn<QString>("shownGroup");
    QTest::addColumn<QList<int>>("selectedTiles");

    // Kept as int to match the "type" column; shownValues() casts it back to the enum.
    const int lines = ResourceFactory::LineType;
    const int shapes = ResourceFactory::ShapePath;
    QTest::newRow("the current id") << lines << false << "A_2.svg"
                                    << "A_2.svg"
                                    << "A"
                                    << "" << true << true << "A" << QList<int>{1};
    QTest::newRow("an id of B") << lines << false << "A_2.svg"
                                << "B_2.svg"
                                << "B"
                                << "" << true << true << "B" << QList<int>{1};
    QTest::newRow("the default") << lines << false << "B_1.svg"
                                 << ""
                                 << ""
                                 << "" << false << false << "B" << QList<int>{};
    QTest::newRow("the default of shapes") << shapes << false << "A_1.svg"
                                           << "RectPath"
                                           << "RectPath"
                                           << "RectPath" << false << false << "A" << QList<int>{};
    QTest::newRow("mixed") << lines << false << "A_1.svg"
                           << "--"
                           << "--"
                           << "--" << false << false << "A" << QList<int>{};
    // The combo box gets no mixed entry in this mode, so its current data is the default's empty
    // string while currentId() is still "--".
    QTest::newRow("mixed in switch mode") << lines << true << "A_1.svg"
                                          << "--"
                                          << ""
                                          << "" << false << false << "A" << QList<int>{};
    QTest::newRow("found nowhere") << lines << false << "B_1.svg"
                                   << "nowhere.svg"
                                   << ""
                                   << "" << false << true << "B" << QList<int>{};
    // Ids are looked up by name only: one that looks like a relative path, or one of 10,000
    // characters below, is treated like any other unknown id and kept unchanged.
    QTest::newRow("a path up") << lines << false << "B_1.svg"
                               << "../x"
                               << ""
                               << "" << false << true << "B" << QList<int>{};
    QTest::newRow("10,000 characters")
        << lines << false << "B_1.svg" << QString(10000, QLatin1Char('x')) << ""
        << "" << false << true << "B" << QList<int>{};
    // The resource exists, but its group is not offered, so the result is the same as for an
    // unknown id: the default entry RectPath and no grid, with group B still the loaded one.
    QTest::newRow("only in stool") << shapes << false << "B_1.svg"
                                   << "stool_1.svg"
                                   << "RectPath"
                                   << "RectPath" << false << true << "B" << QList<int>{};
    // Both the group's entry and a mixed entry would have "--" as data. The empty first entry
    // proves that the box shows the group, and that no mixed entry was added for it.
    QTest::newRow("in the group named --") << lines << false << "A_1.svg"
                                           << "--_1.svg"
                                           << "--"
                                           << "" << true << true << "--" << QList<int>{0};
}

// Values shown from the model: the entry, the grid and the switch follow; nothing is reported.
void TestComboGrid::shownValues()
{
    QFETCH(int, type);
    QFETCH(bool, switchMode);
    QFETCH(QString, before);
    QFETCH(QString, id);
    QFETCH(QString, shownEntry);
    QFETCH(QString, firstEntry);
    QFETCH(bool, viewShown);
    QFETCH(bool, switchChecked);
    QFETCH(QString, shownGroup);
    QFETCH(QList<int>, selectedTiles);

    // The registry must come before the chooser, which reads its groups from the current instance
    // and has to be destroyed first.
    TestRegistry registry;
    ShownChooser f(ResourceFactory::Type(type), switchMode);
    QVERIFY(f.ok);
    f.chooser.setCurrentId(before);
    f.chooser.setCurrentId(id);
    QCOMPARE(f.chooser.currentId(), id);
    QCOMPARE(f.chooser.comboBox()->currentData().toString(), shownEntry);
    QCOMPARE(f.chooser.comboBox()->itemData(0).toString(), firstEntry);
    QCOMPARE(f.chooser.view()->isVisible(), viewShown);
    QCOMPARE(f.chooser.switchBox()->isChecked(), switchChecked);
    QCOMPARE(f.chooser.shownGroupName(), shownGroup);
    // Checked for line types too: a group named "stool" is left out of the box whatever the type.
    QVERIFY(f.entry(QStringLiteral("stool")) < 0);
    if (viewShown) {
        // Handles pending events, so that updates the grid has queued are finished before its
        // selection is read.
        QCoreApplication::processEvents();
        QCOMPARE(f.chooser.grid()->selectedIndexes(), selectedTiles);
        // The missing thumbnail of B's second resource is an empty tile.
        f.chooser.grab();
    }
    // Covers both setCurrentId() calls, the one that prepares the state and the one under test.
    QCOMPARE(f.emitted(), 0);
}

void TestComboGrid::userPicks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("picked"); // the entry's data
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("viewShown");
    QTest::addColumn<int>("emitted");

    QTest::newRow("group A") << ""
                             << "A"
                             << "A_1.svg" << true << 1;
    QTest::newRow("the default entry") << "B_2.svg"
                                       << ""
                                       << "" << false << 1;
    // Picking the mixed entry again changes nothing, so no report is expected.
    QTest::newRow("the mixed entry") << "--"
                                     << "--"
                                     << "--" << false << 0;
    // An empty group has no first resource to choose: the id stays B_1.svg and nothing is
    // reported, yet the grid is hidden because the group has no tiles.
    QTest::newRow("the empty group") << "B_1.svg"
                                     << "empty"
                                     << "B_1.svg" << false << 0;
    QTest::newRow("the group titled --") << ""
                                         << "dash"
                                         << "dash_1.svg" << true << 1;
    // "--#group" is a marker understood by userPicks() and not the data of any entry. Starting
    // from "--" puts the mixed entry in the box, so that two rows carry the same data.
    QTest::newRow("the group named --") << "--"
                                        << "--#group"
                                        << "--_1.svg" << true << 1;
}

// Entries chosen in the real popup.
void TestComboGrid::userPicks()
{
    QFETCH(QString, before);
    QFETCH(QString, picked);
    QFETCH(QString, id);
    QFETCH(bool, viewShown);
    QFETCH(int, emitted);

    TestRegistry registry;
    ShownChooser f(ResourceFactory::LineType, false);
    QVERIFY(f.ok);
    f.chooser.setCurrentId(before);
    int row = f.entry(picked);
    // findData() gives -1 for the marker, so the row is searched by hand from 1 on, past the mixed
    // entry in row 0.
    if (picked == QLatin1String("--#group")) {
        // The group's entry, not the mixed entry first.
        for (int i = 1; i < f.chooser.comboBox()->count(); ++i) {
            if (f.chooser.comboBox()->itemData(i).toString() == QLatin1String("--"))
                row = i;
        }
        QVERIFY(row > 0);
    }
    QVERIFY(row >= 0);
    choosePopupRow(f.chooser.comboBox(), row);
    QCOMPARE(f.chooser.currentId(), id);
    QCOMPARE(f.chooser.view()->isVisible(), viewShown);
    QCOMPARE(f.emitted(), emitted);
}

void TestComboGrid::tileClick()
{
    TestRegistry registry;
    ShownChooser f(ResourceFactory::LineType, false);
    QVERIFY(f.ok);
    f.chooser.setCurrentId(QStringLiteral("A_1.svg"));
    QCoreApplication::processEvents();
    // Makes sure the tiles have been created before the second one is accessed by index below.
    QCOMPARE(f.chooser.grid()->containers().size(), 3);
    // The centre is in scene coordinates and has to be mapped to the viewport, the widget that
    // receives a graphics view's mouse events. A click sent to the view itself would miss the
    // tile.
    const QPointF centre = f.chooser.grid()->containers().at(1)->sceneBoundingRect().center();
    QTest::mouseClick(f.chooser.view()->viewport(), Qt::LeftButton, {},
                      f.chooser.view()->mapFromScene(centre));
    QCOMPARE(f.chooser.currentId(), QStringLiteral("A_2.svg"));
    QCOMPARE(f.emitted(), 1);
}

void TestComboGrid::switchOnTestRegistry()
{
    TestRegistry registry;
    ShownChooser f(ResourceFactory::LineType, true);
    QVERIFY(f.ok);
    QVERIFY(!f.chooser.label()->isVisible());
    QVERIFY(!f.chooser.comboBox()->isVisible());
    QVERIFY(f.chooser.switchBox()->isVisible());
    // Space toggles a focused check box; keyClick() delivers it straight to the widget. Turning it
    // on picks the first resource of the first group, A_1.svg.
    QTest::keyClick(f.chooser.switchBox(), Qt::Key_Space);
    QCOMPARE(f.chooser.currentId(), QStringLiteral("A_1.svg"));
    QVERIFY(f.chooser.view()->isVisible());
    QCOMPARE(f.emitted(), 1);
    QTest::keyClick(f.chooser.switchBox(), Qt::Key_Space);
    QCOMPARE(f.chooser.currentId(), QString());
    QVERIFY(!f.chooser.view()->isVisible());
    QCOMPARE(f.emitted(), 2);
}

void TestComboGrid::gridSetUp()
{
    TestRegistry registry;
    ShownChooser f(ResourceFactory::LineType, false);
    QVERIFY(f.ok);
    GridGraphics *grid = f.chooser.grid();
    QVERIFY(!grid->deletesWithKey());
    QVERIFY(!grid->acceptsForeignDrops());
    QVERIFY(!grid->showsCaptions());
    QCOMPARE(grid->selectionMode(), 1);
    // The tile size equals the thumbnails' 41 pixels. Three such columns with a spacing of 1 need
    // 3 * 41 + 2 = 125 pixels, which fits the chooser's width of 200.
    QCOMPARE(grid->tileSize(), 41);
    QCOMPARE(grid->maxTileWidth(), 41);
    QCOMPARE(grid->columnsAtZoom1(), 3);
    QCOMPARE(grid->columnsAtZoom2(), 3);
    QCOMPARE(grid->spacing(), QSizeF(1, 1));
    QCOMPARE(grid->margins(), QSizeF(0, 0));
    QVERIFY(!f.chooser.view()->acceptDrops());
    // Every thumbnail shows without scrolling: the view's height follows the tiles.
    f.chooser.setCurrentId(QStringLiteral("A_3.svg"));
    // The layout may settle only after several events, so this waits up to two seconds for three
    // tiles in three columns instead of relying on a single pass.
    QVERIFY(QTest::qWaitFor([&] { return grid->containers().size() == 3 && grid->columns() == 3; }, 2000));
    QCoreApplication::processEvents();
    const GridContainerGraphics *last = grid->containers().last();
    // All three tiles share one row, so the last one's lower edge is the end of the content. With
    // a tile at y 0 and 41 high, the view must be the top margin plus 42 high.
    QCOMPARE(f.chooser.view()->height(),
             int(grid->topMargin() + last->pos().y() + last->rect().height() + 1));
    QVERIFY(last->rect().height() >= 41);
    // A scroll bar's maximum of 0 means there is nothing to scroll to in that direction.
    QCOMPARE(f.chooser.view()->verticalScrollBar()->maximum(), 0);
    QCOMPARE(f.chooser.view()->horizontalScrollBar()->maximum(), 0);
    // The visible part of the scene. It is widened by one unit on each side before the comparison,
    // so that rounding between pixels and scene coordinates does not fail a tile that touches the
    // edge.
    const QRectF shown = f.chooser.view()->mapToScene(f.chooser.view()->viewport()->rect()).boundingRect();
    // The cells (a container's bounds also hold room for the selection pen).
    for (const GridContainerGraphics *tile : grid->containers())
        QVERIFY(shown.adjusted(-1, -1, 1, 1).contains(tile->mapRectToScene(tile->rect())));
}

// The test class is defined in a source file, so the moc output has to be included after it;
// without that include its meta-object would be missing at link time.
VELMORA_TEST_MAIN(TestComboGrid)
#include "tst_combogrid.moc"
