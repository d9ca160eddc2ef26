// The resource chooser on the built-in line types and shapes: showing values from the model
// (never reported), the mixed entry, ids found in no group, picking a group, the hidden "stool"
// shapes, the switch mode and clicks on the thumbnails.
#include "TestMain.h"

#include "SignalRecorder.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "gui/ComboBox.h"
#include "gui/ComboGrid.h"
#include "gui/ResourcePixmapGridItem.h"
#include "gui/SwitchCheckBox.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QLabel>

#include <memory>

using velmora::test::SignalRecorder;

namespace {

QList<ResourceFactory::Group> groupsOf(ResourceFactory::Type type)
{
    return ResourceFactory::instance()->groups(type);
}

QString firstIdOf(const ResourceFactory::Group &group)
{
    return group.definitions.isEmpty() ? QString() : group.definitions.first()->fileName;
}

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
    chooser.comboBox()->setCurrentIndex(index);
    emit chooser.comboBox()->activated(index);
}

} // namespace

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
};

void TestComboGrid::freshChooserShowsTheDefault()
{
    ComboGrid chooser(QStringLiteral("Line Type Start: "), ResourceFactory::LineType, false);
    QCOMPARE(chooser.currentId(), QString());
    QCOMPARE(chooser.label()->text(), QStringLiteral("Line Type Start: "));
    QVERIFY(!chooser.label()->isHidden());
    QVERIFY(!chooser.comboBox()->isHidden());
    QVERIFY(chooser.switchBox()->isHidden());
    QVERIFY(chooser.view()->isHidden());
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    QCOMPARE(chooser.comboBox()->itemText(0), QStringLiteral("No Line Type"));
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
    QCOMPARE(chooser.comboBox()->currentIndex(), groupsOf(ResourceFactory::LineType).size());
    QVERIFY(!chooser.view()->isHidden());
    // Shown again after the user moved the box: left as it is.
    chooser.comboBox()->setCurrentIndex(0);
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
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
    QVERIFY(chooser.view()->isHidden());
    QVERIFY(!chooser.switchBox()->isChecked());
    if (!switchMode) {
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
    chooser.setCurrentId(firstIdOf(groupsOf(ResourceFactory::LineType).first()));
    QVERIFY(!chooser.view()->isHidden());
    chooser.setCurrentId(QStringLiteral("nowhere.svg"));
    QVERIFY(chooser.view()->isHidden());
    QCOMPARE(chooser.comboBox()->currentIndex(), 0);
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
    chooser.gridDidClickOnIndex(0, nullptr);
    QCOMPARE(recorder.count("idChanged"), 1);
    QCOMPARE(chooser.currentId(), group.definitions.at(0)->fileName);
    // A press beyond the tiles chooses nothing.
    chooser.gridDidClickOnIndex(99, nullptr);
    QCOMPARE(recorder.count("idChanged"), 1);
}

VELMORA_TEST_MAIN(TestComboGrid)
#include "tst_combogrid.moc"
