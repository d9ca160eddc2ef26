// The project design panel: made by class name, it hands the panel protocol to the background
// colour, background image and design style panels in that order; its section starts open, folds
// the three together and takes their animation requests; the Details side bar gives it no
// selection that holds an item.
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "gui/BackgroundColorWidget.h"
#include "gui/BackgroundImageWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ProjectDesignPropertyWidget.h"
#include "gui/ProjectDesignStyleWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SensitiveSideBar.h"
#include "gui/SideBarContainerWidget.h"
#include "model/ImageItem.h"
#include "model/ProjectDesignStyle.h"
#include "util/AnimationTiming.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

using namespace velmora::test;

namespace {

// Shortens the animations the tests wait for; 1.0, set again in cleanup, is the normal pace.
constexpr double kTimeFactor = 0.05;

} // namespace

// A process-wide observer notes every call the panel hands on, and the tests compare those notes.
// Each test builds its own fixture, while the translator and the observer stay for the whole run.
class TestProjectDesignPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void forwardsToTheThreeInOrder();
    void sectionStartsOpenAndFoldsTheThree();
    void childRequestsReachTheSection();
    void sideBarGivesNoItemSelection();

private:
    void make();
    // The calls the panel handed on since the last clear, as "call:ChildClass".
    QStringList mCalls;
    // A member, since Qt doesn't take ownership of an installed translator and it has to live
    // until it is removed.
    PairTranslator mTranslator;
    std::unique_ptr<PanelFixture> fixture;
    // Declared after the fixture, so it would also be destroyed before the fixture whose editor it
    // works on.
    std::unique_ptr<ProjectDesignPropertyWidget> panel;
};

void TestProjectDesignPanel::initTestCase()
{
    mTranslator.map("ProjectDesignPropertyWidget", "Project Design");
    QCoreApplication::installTranslator(&mTranslator);
    DocumentManager::instance();
    // The observer captures this object, so cleanupTestCase has to take it out. It notes the
    // child's real class name, such as "setSelectionState:BackgroundColorWidget".
    ProjectDesignPropertyWidget::setForwardObserverForTesting(
        [this](const char *call, PropertyWidget *child) {
            mCalls << QStringLiteral("%1:%2").arg(QLatin1String(call),
                                                  QLatin1String(child->metaObject()->className()));
        });
}

void TestProjectDesignPanel::cleanupTestCase()
{
    ProjectDesignPropertyWidget::setForwardObserverForTesting({});
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestProjectDesignPanel::init()
{
    setAnimationTimeFactorForTesting(kTimeFactor);
    mCalls.clear();
}

void TestProjectDesignPanel::cleanup()
{
    // The panel goes first, because it still refers to the fixture's editor.
    panel.reset();
    fixture.reset();
    setAnimationTimeFactorForTesting(1.0);
}

// Builds the fixture on the overview and then the panel, made through the registry by its class
// name and not with a constructor call.
void TestProjectDesignPanel::make()
{
    PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showOverview();
    // Made as the side bar makes it.
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("ProjectDesignPropertyWidget")));
    QVERIFY(qobject_cast<ProjectDesignPropertyWidget *>(made.get()));
    // The type was checked just above, so the static cast is sound. release() moves ownership
    // over, leaving one owner.
    panel.reset(static_cast<ProjectDesignPropertyWidget *>(made.release()));
    panel->resize(320, 900);
}

void TestProjectDesignPanel::forwardsToTheThreeInOrder()
{
    make();
    const QStringList order = {QStringLiteral("BackgroundColorWidget"),
                               QStringLiteral("BackgroundImageWidget"),
                               QStringLiteral("ProjectDesignStyleWidget")};
    // Spells out the three entries one call must leave, in the fixed order of colour, image and
    // style. Comparing the whole list also catches a call handed on twice.
    auto expected = [&](const char *call) {
        QStringList calls;
        for (const QString &child : order)
            calls << QStringLiteral("%1:%2").arg(QLatin1String(call), child);
        return calls;
    };

    panel->setSelectionState(fixture->selectionState());
    QCOMPARE(mCalls, expected("setSelectionState"));
    QCOMPARE(panel->editorWidget(), fixture->editor());
    for (PropertyWidget *child : {static_cast<PropertyWidget *>(panel->colorPanel()),
                                  static_cast<PropertyWidget *>(panel->imagePanel()),
                                  static_cast<PropertyWidget *>(panel->stylePanel())})
        QCOMPARE(child->editorWidget(), fixture->editor());

    mCalls.clear();
    // Selects one sheet, so the children can be seen to have taken in the new state and not merely
    // to have been called.
    fixture->selectSheets({2});
    panel->updateFromSelection(fixture->selectionState());
    QCOMPARE(mCalls, expected("updateFromSelection"));
    // The same state reached them: the colour panel edits the selected sheet, the image panel
    // lists it.
    QVERIFY(!panel->colorPanel()->isProjectMode());
    QCOMPARE(panel->imagePanel()->sheets(), QList<Sheet *>{fixture->sheet(2)});
}

void TestProjectDesignPanel::sectionStartsOpenAndFoldsTheThree()
{
    make();
    SideBarContainerWidget *section = panel->section();
    // The marker form shows that the title went through the translator with the class name as its
    // context; a plain literal would not match.
    QCOMPARE(section->title(), PairTranslator::marker(QStringLiteral("ProjectDesignPropertyWidget"),
                                                      QStringLiteral("Project Design")));
    QVERIFY(section->isCollapsible());
    QVERIFY(!section->isCollapsed());
    // The three, top to bottom, inside the section's content.
    QList<QWidget *> rows;
    // A layout also holds spacers, for which widget() is null; these are skipped.
    for (int i = 0; i < section->contentLayout()->count(); ++i) {
        if (QWidget *widget = section->contentLayout()->itemAt(i)->widget())
            rows << widget;
    }
    QCOMPARE(rows, (QList<QWidget *>{panel->colorPanel(), panel->imagePanel(), panel->stylePanel()}));

    panel->setSelectionState(fixture->selectionState());
    panel->updateFromSelection(fixture->selectionState());
    // The panel has to be on screen first, as a hidden widget has an empty visible region whether
    // the section is open or folded.
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QTRY_VERIFY(!section->isAnimating());
    for (QWidget *child : rows)
        QVERIFY(!child->visibleRegion().isEmpty());

    // Folding takes the content's height down to 0, so the three can't be seen any more although
    // none of them was hidden itself.
    section->collapse(true);
    QTRY_VERIFY(!section->isAnimating());
    QVERIFY(section->isCollapsed());
    QCOMPARE(section->contentWidget()->height(), 0);
    for (QWidget *child : rows)
        QVERIFY(child->visibleRegion().isEmpty());
}

// A child's animation request re-measures the section; once it has animated, the side bar hears
// the panel's `updateSideBar`. Folded, the request changes nothing.
void TestProjectDesignPanel::childRequestsReachTheSection()
{
    make();
    panel->setSelectionState(fixture->selectionState());
    panel->updateFromSelection(fixture->selectionState());
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    SideBarContainerWidget *section = panel->section();
    // The opening animation has to be over before the spies are made, or its signals would be
    // counted as answers to the request.
    QTRY_VERIFY(!section->isAnimating());
    QCoreApplication::processEvents();

    QSignalSpy animations(section, &SideBarContainerWidget::collapsed);
    QSignalSpy repaints(panel.get(), &PropertyWidget::updateSideBar);
    BackgroundImageWidget *image = panel->imagePanel();
    // Makes the image panel 120 higher, so the section has a new height to animate to.
    image->setMinimumHeight(image->height() + 120);
    image->triggerAnimation();
    QTRY_COMPARE(animations.size(), 1);
    QTRY_VERIFY(!section->isAnimating());
    // At least one, since the number of repaint requests is not fixed.
    QVERIFY(repaints.size() >= 1);

    section->collapse(true);
    QTRY_VERIFY(!section->isAnimating());
    animations.clear();
    panel->stylePanel()->setMinimumHeight(panel->stylePanel()->height() + 60);
    panel->stylePanel()->triggerAnimation();
    // Waits a fixed time because nothing is expected; a polling check for 0 would pass at once.
    QTest::qWait(50);
    QCOMPARE(animations.size(), 0);
    QVERIFY(section->isCollapsed());
}

// Does without make(), because here the side bar creates the panel itself and the test picks it up
// from the side bar's cache.
void TestProjectDesignPanel::sideBarGivesNoItemSelection()
{
    PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    SensitiveSideBar sideBar(fixture->editor(), nullptr);
    sideBar.resize(320, 900);

    fixture->showOverview();
    // Calls the timer's slot directly, so the refresh happens now and the test needn't wait for
    // the timer.
    sideBar.onTimerTimeOut();
    auto *design = qobject_cast<ProjectDesignPropertyWidget *>(
        sideBar.cachedPanel(QStringLiteral("ProjectDesignPropertyWidget")));
    QVERIFY(design);
    QVERIFY(design->parentWidget());
    QVERIFY(mCalls.contains(QStringLiteral("updateFromSelection:BackgroundImageWidget")));

    // An item selected: the panel is neither shown nor refilled.
    ImageItem *box = fixture->addBox<ImageItem>(QRectF(20, 20, 60, 40), 2);
    fixture->showSheet(2);
    fixture->selectItems({box});
    // From here on the list holds only what follows the item selection, so an empty list means the
    // panel was not refilled.
    mCalls.clear();
    sideBar.onTimerTimeOut();
    QVERIFY(mCalls.isEmpty());
    QVERIFY(!design->parentWidget() || design->isHidden());

    // Only the sheet again: refilled.
    fixture->selectItems({});
    sideBar.onTimerTimeOut();
    // Exactly one refill since the list was emptied: the one for the sheet, none for the item
    // before it.
    QCOMPARE(mCalls.count(QStringLiteral("updateFromSelection:BackgroundImageWidget")), 1);
}

VELMORA_TEST_MAIN(TestProjectDesignPanel)
#include "tst_projectdesignpanel.moc"
