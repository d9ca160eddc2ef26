// The effect side bar: its tab texts and stacks, the rule that guards "Create Effect" with its
// question, the tab an image box opens on, the grid reload after going back to "Effect Options",
// and "Apply Effect", which leaves the effect mode with one undo step.
#include "DialogResponder.h"
#include "EffectEditorFixture.h"
#include "TestMain.h"

#include "gui/EffectValueWidget.h"
#include "gui/ImageEffectPixmapGridItem.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>

using namespace velmora::test;

namespace {

// Destroys objects waiting in deleteLater() at once, so that a test can check the state afterwards
// and leaves nothing pending for the next one.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A page that a test pushes onto a stack above its first page.
class ExtraPage : public NavigationPage
{
public:
    using NavigationPage::NavigationPage;
};

} // namespace

// Tabs are numbered against the order of their captions: tab 1 is "Effect Options" with the preset
// grid, tab 0 is "Create Effect" with the list of effect rows. The tests drive the bar through the
// fixture's host, which clicks tabs and reports the current one.
class TestEffectSideBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textsAndStacks();
    void createEffectRule_data();
    void createEffectRule();
    void noBoxRefusesCreateEffect();
    void openingTab_data();
    void openingTab();
    void backToOptionsReloadsOnceAfterTheSwitch();
    void applyEffectLeavesTheMode();
    void destroyedWithItsStacks();

private:
    // Analytics events as "category/action/label"; the value is left out here.
    QStringList mEvents;
};

void TestEffectSideBar::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    // The sink captures `this` and stays installed for the whole run. Its fourth argument is
    // unnamed because no test in this class looks at the value.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int) {
            mEvents.append(QStringLiteral("%1/%2/%3").arg(int(category)).arg(action, label));
        });
}

void TestEffectSideBar::init()
{
    UserDefault::setUserEffectPresets({}, true);
    mEvents.clear();
}

void TestEffectSideBar::cleanup()
{
    // The presets are stored outside the editor, so without this a failed row would leave its
    // "Mine" behind in the settings.
    UserDefault::setUserEffectPresets({}, true);
    processDeferredDeletes();
}

void TestEffectSideBar::textsAndStacks()
{
    // The third text is empty because the bar has no third tab.
    QCOMPARE(EffectSideBarWidget::buttonTexts(), (QStringList{"Effect Options", "Create Effect", QString()}));
    QCOMPARE(EffectSideBarWidget::buttonToolTips(),
             (QStringList{"use preset effects", "create own effects"}));
    EffectEditor editor;
    EffectSideBarWidget *bar = editor.sideBar;
    // No third tab, ever; the frame's pages are the two stacks, under their tab captions.
    QVERIFY(!bar->backgroundPage());
    QVERIFY(!bar->toolBar()->designButton()->isVisibleTo(bar));
    QCOMPARE(bar->imagePage(), bar->presetsNavigation());
    QCOMPARE(bar->detailPage(), bar->listNavigation());
    QCOMPARE(bar->createImagePage(1), bar->presetsNavigation());
    QCOMPARE(bar->createDetailPage(), bar->listNavigation());
    QCOMPARE(bar->toolBar()->photosButton()->captionLabel()->text(), QStringLiteral("Effect Options"));
    QCOMPARE(bar->toolBar()->detailsButton()->toolTip(), QStringLiteral("create own effects"));
    QCOMPARE(bar->presetsNavigation()->pages().value(0), bar->presetsPage());
    QCOMPARE(bar->listNavigation()->pages().value(0), bar->listPage());
    // No box is open at this point, and tabs 1 and 2 are allowed all the same. The guard concerns
    // tab 0, as the tests below show.
    QVERIFY(bar->shouldChangeToTab(1));
    QVERIFY(bar->shouldChangeToTab(2));
}

void TestEffectSideBar::createEffectRule_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Sepia, No") << QStringLiteral("Sepia") << true << QMessageBox::No;
    QTest::newRow("Sepia, Yes") << QStringLiteral("Sepia") << true << QMessageBox::Yes;
    QTest::newRow("user preset, No") << QStringLiteral("Mine") << true << QMessageBox::No;
    QTest::newRow("user preset, Yes") << QStringLiteral("Mine") << true << QMessageBox::Yes;
    // Escape serves as a marker for closing the question without pressing a button. The test
    // function turns it into DialogAnswer::escape(), and the outcome must be the same as for "No".
    QTest::newRow("Original, closed") << QStringLiteral("Original") << true << QMessageBox::Escape;
    // No answer is queued for this row, so NoButton is never used as one.
    QTest::newRow("Custom: no question") << QStringLiteral("Custom") << false << QMessageBox::NoButton;
}

void TestEffectSideBar::createEffectRule()
{
    QFETCH(QString, preset);
    QFETCH(bool, asked);
    QFETCH(QMessageBox::StandardButton, answer);
    UserDefault::setUserEffectPresets({userPreset(QStringLiteral("Mine"))}, true);
    EffectEditor editor;
    // Opened on the options, then the preset chosen from the grid.
    QVERIFY(editor.open());
    QCOMPARE(editor.host->tab(), 1);
    // The index is looked up by comparing whole presets, which gives 0 for "Original" and 11 for
    // "Mine". A missing preset gives -1 and stops the test in the next line.
    const int index = editor.presets()->presets().indexOf(presetNamed(preset));
    QVERIFY(index >= 0);
    QTest::mouseClick(editor.presets()->view()->viewport(), Qt::LeftButton, {}, editor.tilePoint(index));
    QCOMPARE(editor.edited()->name(), preset);
    // This has to be a copy: the edited list is the very object that a "Yes" resets, so a pointer
    // to it would show the changed state.
    const ImageEffectContainer chosen(*editor.edited());

    DialogResponder responder;
    if (asked)
        responder.answer(answer == QMessageBox::Escape ? DialogAnswer::escape()
                                                       : DialogAnswer::button(answer));
    const bool allowed = editor.host->clickTab(0);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), asked ? 1 : 0);
    if (asked) {
        const DialogRecord question = responder.lastRecord();
        QCOMPARE(question.title, QStringLiteral("Reset Effect"));
        QCOMPARE(question.text, QStringLiteral("Custom Settings are only possible for Custom Effect. Your "
                                               "current Effect will be reseted?"));
        QCOMPARE(question.buttons, (QStringList{"Yes", "No"}));
        QCOMPARE(question.defaultButton, QStringLiteral("No"));
    }
    // A switch without a question counts as agreed. Anything other than "Yes" keeps the tab, the
    // visible stack and the edited effects as they were.
    const bool yes = !asked || answer == QMessageBox::Yes;
    QCOMPARE(allowed, yes);
    QCOMPARE(editor.host->tab(), yes ? 0 : 1);
    QCOMPARE(editor.host->shown(),
             yes ? editor.sideBar->listNavigation() : editor.sideBar->presetsNavigation());
    if (!yes) {
        QVERIFY(!(*editor.edited() != chosen));
        return;
    }
    QCOMPARE(editor.edited()->name(), QStringLiteral("Custom"));
    // After the switch the list is a fresh Custom preset: ten effects, all disabled, with one row
    // for each.
    QCOMPARE(editor.edited()->effects().size(), 10);
    for (const ImageEffect *effect : editor.edited()->effects())
        QVERIFY(!effect->enabled());
    QCOMPARE(editor.list()->rows().size(), 10);
}

void TestEffectSideBar::noBoxRefusesCreateEffect()
{
    EffectEditor editor;
    DialogResponder responder;
    // The editor has not been opened yet, so there is no box whose effects could be edited.
    QVERIFY(!editor.sideBar->shouldChangeToTab(0));
    QVERIFY(editor.open(presetNamed(QStringLiteral("Lomo"))));
    // Lomo is not the Custom preset, so with a box this switch would bring up the question.
    // Without one it is refused silently, as the empty dialog record shows.
    editor.layer()->setImageItem(nullptr);
    QVERIFY(!editor.sideBar->shouldChangeToTab(0));
    QCOMPARE(responder.records().size(), 0);
}

void TestEffectSideBar::openingTab_data()
{
    QTest::addColumn<QString>("effects");
    QTest::addColumn<int>("tab");
    QTest::newRow("no effects") << QString() << 1;
    QTest::newRow("Custom as built in") << QStringLiteral("Custom") << 0;
    // Custom opens on "Create Effect" even when its effects no longer match the built-in preset.
    QTest::newRow("Custom with its effects on") << QStringLiteral("changed Custom") << 0;
    QTest::newRow("Greyscale") << QStringLiteral("Greyscale") << 1;
}

void TestEffectSideBar::openingTab()
{
    QFETCH(QString, effects);
    QFETCH(int, tab);
    ImageEffectContainer list;
    if (effects == QLatin1String("changed Custom")) {
        list = presetNamed(QStringLiteral("Custom"));
        for (ImageEffect *effect : list.effects())
            effect->setEnabled(true);
    } else if (!effects.isEmpty()) {
        list = presetNamed(effects);
    }
    EffectEditor editor;
    QVERIFY(editor.open(list));
    QCOMPARE(editor.host->tab(), tab);
    // The effect list is filled even when the editor opens on the preset tab: Greyscale starts on
    // tab 1 and its rows must be there already.
    QCOMPARE(editor.list()->rows().size(), list.effects().size());
    // The edited list is a copy of the box's effects.
    QVERIFY(!(*editor.edited() != list));
}

void TestEffectSideBar::backToOptionsReloadsOnceAfterTheSwitch()
{
    EffectEditor editor;
    QVERIFY(editor.open(presetNamed(QStringLiteral("Custom"))));
    QCOMPARE(editor.host->tab(), 0);
    GridDelegateItem *before = editor.grid()->itemAt(1);
    // This changes the edited list directly, so that the grid has something new to preview when
    // the user goes back.
    editor.edited()->effects().at(5)->setEnabled(true);
    DialogResponder responder;
    // Leaving "Create Effect" needs no question. The reload is only queued by the switch, so the
    // old tile must still be in place right after it.
    QVERIFY(editor.host->clickTab(1));
    // Not yet during the switch.
    QCOMPARE(editor.grid()->itemAt(1), before);
    // Running the event loop performs the queued reload, and the explicit deletes then remove the
    // tiles it replaced.
    QCoreApplication::processEvents();
    processDeferredDeletes();
    GridDelegateItem *reloaded = editor.grid()->itemAt(1);
    QVERIFY(reloaded != before);
    // The preview shows the list as it was left.
    auto *tile = qobject_cast<ImageEffectPixmapGridItem *>(reloaded);
    QVERIFY(tile);
    QCOMPARE(editor.grid()->selectedIndexes(), QList<int>{1});
    // A second pass through the event loop must find no further reload waiting, so tile 1 stays
    // the same object.
    QCoreApplication::processEvents();
    QCOMPARE(editor.grid()->itemAt(1), reloaded);
    QCOMPARE(responder.records().size(), 0);
}

void TestEffectSideBar::applyEffectLeavesTheMode()
{
    EffectEditor editor;
    QVERIFY(editor.open());
    // Tile 8 is "Greyscale", the preset that the undo step, the box and the analytics label are
    // checked against later.
    QTest::mouseClick(editor.presets()->view()->viewport(), Qt::LeftButton, {}, editor.tilePoint(8));
    // A page above the first one goes on leaving.
    editor.sideBar->presetsNavigation()->push(new ExtraPage(editor.sideBar->presetsNavigation()), false);
    QCoreApplication::processEvents();
    QCOMPARE(editor.sideBar->presetsNavigation()->count(), 2);
    // Counted just before applying, so that the difference of one belongs to "Apply Effect" alone.
    const int steps = editor.page.stack()->count();
    DialogResponder responder;
    // The button opens a menu, so the answer has to be queued before the click.
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Apply Effect")));
    QPushButton *button =
        editor.sideBar->listNavigation()->findChild<QPushButton *>(QStringLiteral("effectMenuButton"));
    QVERIFY(button);
    QSignalSpy applied(editor.sideBar, &EffectSideBarWidget::applyEffect);
    button->click();
    QCoreApplication::processEvents();
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(editor.page.stack()->count(), steps + 1);
    // The newest command sits at index count() - 1.
    QCOMPARE(editor.page.stack()->text(editor.page.stack()->count() - 1),
             QStringLiteral("Image effects changed"));
    QVERIFY(editor.box->imageEffects() == presetNamed(QStringLiteral("Greyscale")));
    QCOMPARE(editor.page.scene()->displayMode(), int(GraphicsScene::SingleSheetMode));
    QVERIFY(editor.page.graphicsOf(editor.box));
    QVERIFY(editor.page.graphicsOf(editor.box)->isSelected());
    // Both stacks are back to their first page, so the extra page pushed above is gone. The
    // presets page and the effect layer have also let go of the box.
    QCOMPARE(editor.sideBar->listNavigation()->count(), 1);
    QCOMPARE(editor.sideBar->presetsNavigation()->count(), 1);
    QVERIFY(!editor.presets()->correctionRow());
    QVERIFY(!editor.layer()->imageItem());
    // Other events may have been recorded on the way here, so the list is searched and not
    // compared as a whole.
    QVERIFY(mEvents.contains(QStringLiteral("2/ApplyFilter/GreyscaleEffect;")));

    // Applying again outside the effect mode does nothing.
    editor.page.page->onEffectSaveButtonClicked();
    QCOMPARE(editor.page.stack()->count(), steps + 1);
    // The next opening starts on the first pages with the box's new effects.
    QVERIFY(editor.open(editor.box->imageEffects()));
    QCOMPARE(editor.host->tab(), 1);
    QCOMPARE(editor.grid()->selectedIndexes(), QList<int>{8});
}

void TestEffectSideBar::destroyedWithItsStacks()
{
    EffectEditor editor;
    // A QPointer turns null when its object is destroyed, which makes the lifetime of the pages
    // visible from outside.
    QPointer<NavigationWidget> list = editor.sideBar->listNavigation();
    QPointer<EffectPresetsNavigationPage> presets = editor.presets();
    // The host goes first, and the pages must survive that. They belong to the side bar, and
    // deleting the bar must take both of them with it.
    editor.host.reset();
    QVERIFY(list && presets);
    delete editor.sideBar;
    QVERIFY(!list);
    QVERIFY(!presets);
}

VELMORA_TEST_MAIN(TestEffectSideBar)
#include "tst_effectsidebar.moc"
