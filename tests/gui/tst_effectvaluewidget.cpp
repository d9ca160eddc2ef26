// The effect row: its controls per effect class, labels and switch, the two-way binding, one undo
// step per slider drag on an effect of a project (also for a quick drag whose last value is still
// held in the slider's delay), writing without undo on a copy outside any project, the check box,
// a destroyed effect, and stored values a slider cannot show.
#include "EditorFixture.h"
#include "PairTranslator.h"
#include "TestImageEffect.h"
#include "TestMain.h"

#include "gui/CheckBox.h"
#include "gui/DoubleSpinBox.h"
#include "gui/EffectValueWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Translates chosen texts of the effect definitions (context "QObject") to given texts, so that
// labels with trailing colons can be seen.
class ColonTranslator : public QTranslator
{
public:
    // A null string means "no translation here", and Qt then asks the next installed translator.
    // That is the answer for other contexts and for texts that are not in the table.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        return mTexts.value(QByteArray(sourceText));
    }
    // No file is loaded, so the base class would call itself empty. installTranslator() would then
    // return false and announce no language change.
    bool isEmpty() const override { return false; }

    // One colon, two colons, a colon alone and a check box text: the cases whose results
    // controlsPerClass_data() lists.
    QHash<QByteArray, QString> mTexts{
        {"Radius", QStringLiteral("Radius:")},
        {"Sigma", QStringLiteral("Sigma::")},
        {"Sunlight", QStringLiteral(":")},
        {"Auto Correct", QStringLiteral("Auto Correct:")},
    };
};

// One line per control: its kind, label or text, range, step, suffix, decimals, shown value and
// tool tip.
QStringList describeControls(const EffectValueWidget &row)
{
    QStringList lines;
    // Only direct children count, which keeps labels inside the controls out. The sliders take the
    // labels in turn, so this relies on the row creating both in the same order; a slider without
    // one shows as '?'.
    QList<QLabel *> labels = row.content()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : row.controls()) {
        if (auto *slider = qobject_cast<SliderValueWidget *>(control)) {
            const QString label = labels.isEmpty() ? QStringLiteral("?") : labels.takeFirst()->text();
            lines.append(QStringLiteral("slider '%1' %2..%3 step %4 '%5' decimals %6 value %7 tip '%8'")
                             .arg(label)
                             .arg(slider->spinBox()->minimum())
                             .arg(slider->spinBox()->maximum())
                             .arg(slider->step())
                             .arg(slider->spinBox()->suffix())
                             .arg(slider->spinBox()->decimals())
                             .arg(slider->spinBox()->value())
                             .arg(slider->toolTip()));
        } else if (auto *box = qobject_cast<CheckBox *>(control)) {
            lines.append(QStringLiteral("check '%1' %2 tip '%3'")
                             .arg(box->text(),
                                  box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"),
                                  box->toolTip()));
        } else {
            // Keeps its place in the list, so an unexpected control makes the comparison fail
            // where it occurs.
            lines.append(QStringLiteral("unknown control"));
        }
    }
    return lines;
}

// A drag of a slider's handle through the positions, as the slider reports a mouse drag: press,
// moves, release. With `slow` every value is waited for before the next move.
void dragSlider(SliderValueWidget *slider, const QList<int> &positions, bool slow)
{
    // While the slider is down, setSliderPosition() reports moves as a mouse drag does, and
    // setSliderDown(false) reports the release. Positions are the slider's whole numbers, not
    // effect values: at a step of 2, position 7 stands for 14. The slow variant suits sliders
    // whose value is exactly position times step.
    slider->slider()->setSliderDown(true);
    for (const int position : positions) {
        slider->slider()->setSliderPosition(position);
        if (slow)
            QTRY_COMPARE(slider->spinBox()->value(), position * slider->step());
    }
    slider->slider()->setSliderDown(false);
}

// An image box of a real project: its correction effect has a root and an undo stack.
struct ProjectRow
{
    // The effect is the box's own, not a copy, so its changes reach the project's undo stack. The
    // tests declare their row after this fixture, so the row is destroyed first.
    ProjectRow()
    {
        box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(20, 20, 200, 150));
        effect = qobject_cast<ImageCorrectionEffect *>(box->imageCorrectionEffect());
    }
    QUndoStack *stack() const { return editor.project.undoStack(); }

    EditorFixture editor;
    ImageItem *box = nullptr;
    ImageCorrectionEffect *effect = nullptr;
};

} // namespace

// Rows are built on two kinds of effect. Those from ProjectRow have a root observer and are
// checked for undo steps and for following outside changes; free ones are checked for being
// written without either.
class TestEffectValueWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controlsPerClass_data();
    void controlsPerClass();
    void switchShowsParameters_data();
    void switchShowsParameters();
    void dragOfAProjectEffectIsOneUndoStep_data();
    void dragOfAProjectEffectIsOneUndoStep();
    void undoMovesTheSliderBack();
    void openGroupedChangeIsUsedAndEnded();
    void rowGoneDuringADragEndsItsStep_data();
    void rowGoneDuringADragEndsItsStep();
    void editedListIsWrittenWithoutUndo();
    void checkBoxWritesAndReports();
    void destroyedEffectMakesHandlersIdle();
    void unshowableStoredValues_data();
    void unshowableStoredValues();

private:
    std::unique_ptr<ColonTranslator> mColons;
    std::unique_ptr<PairTranslator> mPairs;
};

void TestEffectValueWidget::initTestCase()
{
    // Installed before any effect definition is read: the definitions are translated once.
    mColons = std::make_unique<ColonTranslator>();
    // Qt asks the translator installed last first, so this one is reached when mPairs has no text
    // to give.
    QCoreApplication::installTranslator(mColons.get());
    mPairs = std::make_unique<PairTranslator>();
    // Maps the template of the undo text, so that a test can tell a translated step name from one
    // put together without translation.
    mPairs->map("EffectValueWidget", "%1 changed");
    QCoreApplication::installTranslator(mPairs.get());
}

void TestEffectValueWidget::cleanupTestCase()
{
    QCoreApplication::removeTranslator(mPairs.get());
    QCoreApplication::removeTranslator(mColons.get());
}

void TestEffectValueWidget::controlsPerClass_data()
{
    // The expected steps are a hundredth of the range: (90 - 0.01) / 100 = 0.8999 for the radius,
    // (50 - 0.01) / 100 = 0.4999 for sigma and 200 / 100 = 2 for the correction sliders.
    // Parameters missing from the values column are expected with the effect's defaults, such as
    // 25 and 30 for Sunshine.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("switchText");
    QTest::addColumn<QStringList>("controls");

    QTest::newRow("Bluesky") << "BlueskyEffect"
                             << QVariantMap{{"opacity", 70.0}, {"position", 40.0}, {"transition", 30.0}}
                             << "Bluesky"
                             << QStringList{
                                    "slider 'Opacity' 0..100 step 1 '%' decimals 0 value 70 tip ''",
                                    "slider 'Position' 0..100 step 1 '%' decimals 0 value 40 tip ''",
                                    "slider 'Transition' 0..100 step 1 '%' decimals 0 value 30 tip ''"};
    // Labels lose one trailing colon of their translation.
    QTest::newRow("Blur") << "BlurEffect" << QVariantMap{{"radius", 45.0}, {"sigma", 12.5}} << "Blur"
                          << QStringList{
                                 "slider 'Radius' 0.01..90 step 0.8999 '' decimals 2 value 45 tip ''",
                                 "slider 'Sigma:' 0.01..50 step 0.4999 '' decimals 2 value 12.5 tip ''"};
    // A translation that is only a colon leaves an empty label.
    QTest::newRow("Sunshine") << "SunshineEffect" << QVariantMap{} << "Sunshine"
                              << QStringList{
                                     "slider '' 0..100 step 1 '%' decimals 0 value 25 tip ''",
                                     "slider 'Intensity' 0..100 step 1 '%' decimals 0 value 30 tip ''"};
    QTest::newRow("correction")
        << "ImageCorrectionEffect"
        << QVariantMap{{"autoCorrect", true}, {"brightness", -20.0}, {"saturation", 36.0}}
        << "Image Correction"
        << QStringList{"check 'Auto Correct' on tip 'correct image automatically'",
                       "slider 'Brightness' -100..100 step 2 '%' decimals 0 value -20 "
                       "tip 'change brightness'",
                       "slider 'Contrast' -100..100 step 2 '%' decimals 0 value 0 "
                       "tip 'change contrast'",
                       "slider 'Saturation' -100..100 step 2 '%' decimals 0 value 36 "
                       "tip 'change saturation'"};
    // A defined effect without parameters still has its name on the switch. The class without a
    // definition in the next row has a switch with an empty text.
    QTest::newRow("Enhance") << "EnhanceEffect" << QVariantMap{} << "Enhance" << QStringList{};
    QTest::newRow("class without definition") << "TestImageEffect" << QVariantMap{} << "" << QStringList{};
}

void TestEffectValueWidget::controlsPerClass()
{
    QFETCH(QString, className);
    QFETCH(QVariantMap, values);
    QFETCH(QString, switchText);
    QFETCH(QStringList, controls);

    // The factory gives null for a class it does not know, and the stand-alone test effect then
    // takes its place.
    std::unique_ptr<ImageEffect> effect(ImageEffectFactory::createEffect(className));
    if (!effect)
        effect = std::make_unique<TestImageEffect>(); // a class of no definition
    // setProperty() returns false for a property the class does not declare, so a misspelt key in
    // the table fails here instead of leaving the default value in the slider.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(effect->setProperty(it.key().toLatin1().constData(), it.value()));
    // Taken after the values are set, so it can reveal a control that writes its rounded or
    // limited value back while the row is being built.
    const QByteArray before = effect->valuesData();

    EffectValueWidget row(effect.get(), true);
    QVERIFY(row.effectSwitch());
    QCOMPARE(row.effectSwitch()->text(), switchText);
    QCOMPARE(describeControls(row), controls);
    // Building the row writes nothing.
    QCOMPARE(effect->valuesData(), before);
}

void TestEffectValueWidget::switchShowsParameters_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("showSwitch");
    QTest::addColumn<bool>("shownAtFirst");
    QTest::addColumn<bool>("shownAfterToggle");

    QTest::newRow("on, toggled off") << "BlueskyEffect" << true << true << true << false;
    QTest::newRow("off, toggled on") << "BlueskyEffect" << false << true << false << true;
    // The switch turns the effect on, but with nothing to show the content stays hidden.
    QTest::newRow("without parameters, toggled on") << "EnhanceEffect" << false << true << false << false;
    // Without a switch the user could not bring hidden parameters back, so they are shown although
    // the effect is off.
    QTest::newRow("no switch, disabled effect") << "BlueskyEffect" << false << false << true << true;
}

void TestEffectValueWidget::switchShowsParameters()
{
    QFETCH(QString, className);
    QFETCH(bool, enabled);
    QFETCH(bool, showSwitch);
    QFETCH(bool, shownAtFirst);
    QFETCH(bool, shownAfterToggle);

    std::unique_ptr<ImageEffect> effect(ImageEffectFactory::createEffect(className));
    effect->setEnabled(enabled);
    EffectValueWidget row(effect.get(), showSwitch);
    // The row itself is never shown, so isVisible() would be false in each case. isVisibleTo()
    // tells whether the content would appear if the row did.
    QCOMPARE(row.content()->isVisibleTo(&row), shownAtFirst);
    // Building the row must not change the effect's state, whichever way the switch starts.
    QCOMPARE(effect->enabled(), enabled);
    if (!showSwitch) {
        QVERIFY(!row.effectSwitch());
        return;
    }
    row.effectSwitch()->click();
    QCOMPARE(effect->enabled(), !enabled);
    QCOMPARE(row.content()->isVisibleTo(&row), shownAfterToggle);
}

void TestEffectValueWidget::dragOfAProjectEffectIsOneUndoStep_data()
{
    QTest::addColumn<bool>("slow");
    QTest::addColumn<QList<int>>("positions");
    // A quick drag: every value is still held in the slider's delay at the release.
    QTest::newRow("quick drag") << false << QList<int>{3, 7, 12};
    QTest::newRow("slow drag") << true << QList<int>{3, 7, 12};
    // The negative position covers the lower half of the range: -10 * 2 = -20.
    QTest::newRow("single move") << false << QList<int>{-10};
}

void TestEffectValueWidget::dragOfAProjectEffectIsOneUndoStep()
{
    QFETCH(bool, slow);
    QFETCH(QList<int>, positions);

    ProjectRow fixture;
    QVERIFY(fixture.editor.isValid());
    QVERIFY(fixture.effect);
    QVERIFY(fixture.stack());
    EffectValueWidget row(fixture.effect, false);
    auto *brightness = qobject_cast<SliderValueWidget *>(row.controlFor(PropertyKey::brightness));
    QVERIFY(brightness);
    // The quick rows mean something only if the slider really holds values back.
    QVERIFY(brightness->isDelayed());
    const int before = fixture.stack()->count();

    // On release the held value has to be written before the grouped change is closed. In the
    // other order the last value, 12 * 2 = 24, would be missing from the step or follow as a
    // second one.
    dragSlider(brightness, positions, slow);
    QCOMPARE(fixture.effect->brightness(), positions.last() * 2.0);
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(fixture.effect));
    // Nothing arrives afterwards as a step of its own.
    QTest::qWait(300);
    // One step whatever the number of moves: three positions in the first two rows and one in the
    // last give the same count.
    QCOMPARE(fixture.stack()->count(), before + 1);
    QCOMPARE(
        fixture.stack()->text(fixture.stack()->count() - 1),
        PairTranslator::marker(QStringLiteral("EffectValueWidget"), QStringLiteral("Brightness changed")));
}

void TestEffectValueWidget::undoMovesTheSliderBack()
{
    ProjectRow fixture;
    QVERIFY(fixture.effect);
    EffectValueWidget row(fixture.effect, false);
    auto *contrast = qobject_cast<SliderValueWidget *>(row.controlFor(PropertyKey::contrast));
    QVERIFY(contrast);
    dragSlider(contrast, {5, 20}, false);
    QCOMPARE(fixture.effect->contrast(), 40.0);
    QCOMPARE(contrast->spinBox()->value(), 40.0);
    const int steps = fixture.stack()->count();

    // Created after the drag, so it counts just what the undo sets off. It listens at the root,
    // where a write made by the row would show as a second change.
    QSignalSpy changes(PropertyObserver::rootObserver(fixture.effect), &PropertyObserver::propertyDidChange);
    fixture.stack()->undo();
    QCOMPARE(fixture.effect->contrast(), 0.0);
    QCOMPARE(contrast->spinBox()->value(), 0.0);
    // The widget's own value is checked beside the shown one, since the two could differ while a
    // value is held back.
    QCOMPARE(contrast->value(), 0.0);
    // Only the undo itself wrote the property; the row wrote nothing back and made no step.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(fixture.stack()->count(), steps);
    // The count alone would not be enough: a new step pushed after an undo replaces the undone one
    // and leaves the count the same. The index would then be back at steps instead of steps - 1.
    QCOMPARE(fixture.stack()->index(), steps - 1);
}

void TestEffectValueWidget::openGroupedChangeIsUsedAndEnded()
{
    ProjectRow fixture;
    QVERIFY(fixture.effect);
    EffectValueWidget row(fixture.effect, false);
    auto *saturation = qobject_cast<SliderValueWidget *>(row.controlFor(PropertyKey::saturation));
    QVERIFY(saturation);
    const int before = fixture.stack()->count();

    // Stands for a gesture begun elsewhere before the slider is touched. The row must join it
    // instead of opening its own, and the release closes it although the row did not open it.
    PropertyObserver::beginGroupedChange(fixture.effect, QStringLiteral("outer gesture"), nullptr, nullptr);
    QVERIFY(PropertyObserver::isGroupedChangeOpen(fixture.effect));
    dragSlider(saturation, {10}, false);
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(fixture.effect));
    QCOMPARE(fixture.effect->saturation(), 20.0);
    QCOMPARE(fixture.stack()->count(), before + 1);
    // Steps are numbered from 0, so the old count is the index of the new step. It carries the
    // text of the outer gesture, not "Brightness changed" or the like.
    QCOMPARE(fixture.stack()->text(before), QStringLiteral("outer gesture"));
}

void TestEffectValueWidget::rowGoneDuringADragEndsItsStep_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("hidden") << false;
    QTest::newRow("destroyed") << true;
}

void TestEffectValueWidget::rowGoneDuringADragEndsItsStep()
{
    QFETCH(bool, destroy);

    ProjectRow fixture;
    QVERIFY(fixture.effect);
    auto row = std::make_unique<EffectValueWidget>(fixture.effect, false);
    // The row has to be visible first, since hiding a widget that was never shown would not bring
    // it a hide event.
    row->show();
    auto *brightness = qobject_cast<SliderValueWidget *>(row->controlFor(PropertyKey::brightness));
    QVERIFY(brightness);
    const int before = fixture.stack()->count();
    brightness->slider()->setSliderDown(true);
    brightness->slider()->setSliderPosition(4);
    // Waits until position 4 has been written as 8. From then on the gesture has a change in it,
    // and the next position can be caught while it is still held.
    QTRY_COMPARE(fixture.effect->brightness(), 8.0);
    // This value is still held in the slider's delay when the row goes.
    brightness->slider()->setSliderPosition(6);
    QVERIFY(PropertyObserver::isGroupedChangeOpen(fixture.effect));

    // After a reset the slider pointer is dangling too, so the checks below look at the effect and
    // the undo stack only.
    if (destroy)
        row.reset();
    else
        row->hide();
    // The gesture does not stay open (which would keep undo suspended): it is one step.
    QVERIFY(!PropertyObserver::isGroupedChangeOpen(fixture.effect));
    // The held position 6 is not lost: it is written as 12 when the row goes.
    QCOMPARE(fixture.effect->brightness(), 12.0);
    // Lets timers run, so that a delayed write coming after the end would show as another step.
    QTest::qWait(300);
    QCOMPARE(fixture.stack()->count(), before + 1);
    QCOMPARE(fixture.effect->brightness(), 12.0);
}

void TestEffectValueWidget::editedListIsWrittenWithoutUndo()
{
    ProjectRow fixture;
    QVERIFY(fixture.effect);
    // The effect layer's working copy: a list outside any project.
    ImageEffectContainer edited;
    edited.addEffect(fixture.effect->clone());
    auto *effect = qobject_cast<ImageCorrectionEffect *>(edited.effects().constFirst());
    QVERIFY(effect);
    // This is what sets the copy apart: without a root observer there is no undo stack to reach.
    QVERIFY(!PropertyObserver::rootObserver(effect));
    const int before = fixture.stack()->count();

    EffectValueWidget row(effect, true);
    auto *brightness = qobject_cast<SliderValueWidget *>(row.controlFor(PropertyKey::brightness));
    QVERIFY(brightness);
    QList<double> written;
    // Records what the effect holds at each signal. The expected list 8, 18, 30 therefore shows
    // that a value is already written when listeners hear of it, and that none is written twice or
    // skipped.
    QObject::connect(brightness, &SliderValueWidget::valueChanged, &row,
                     [&] { written.append(effect->brightness()); });
    // A slow drag, because the quick one would let the delay swallow the values in between.
    dragSlider(brightness, {4, 9, 15}, true);
    QCOMPARE(written, (QList<double>{8.0, 18.0, 30.0}));
    QCOMPARE(effect->brightness(), 30.0);
    QCOMPARE(fixture.stack()->count(), before);

    // Changes made elsewhere are not followed.
    effect->setBrightness(-50.0);
    // The slider keeps the dragged 30. For an effect of a project the opposite holds, as
    // undoMovesTheSliderBack() shows.
    QCOMPARE(brightness->spinBox()->value(), 30.0);
}

void TestEffectValueWidget::checkBoxWritesAndReports()
{
    ProjectRow fixture;
    QVERIFY(fixture.effect);
    EffectValueWidget row(fixture.effect, false);
    auto *autoCorrect = qobject_cast<CheckBox *>(row.controlFor(PropertyKey::autoCorrect));
    QVERIFY(autoCorrect);
    QSignalSpy active(&row, &EffectValueWidget::onEffectActiveChanged);

    // click() toggles the box as a user would, and the row has to write the effect and report the
    // new state.
    autoCorrect->click();
    QVERIFY(fixture.effect->autoCorrect());
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), true);

    // Undo turns the box off without reporting a toggle of the user.
    fixture.stack()->undo();
    QVERIFY(!fixture.effect->autoCorrect());
    QVERIFY(!autoCorrect->isChecked());
    QCOMPARE(active.count(), 1);

    // The undo left the box off, so this click turns it on again and the second report is true
    // like the first.
    autoCorrect->click();
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(1).at(0).toBool(), true);
}

void TestEffectValueWidget::destroyedEffectMakesHandlersIdle()
{
    auto effect = std::make_unique<ImageCorrectionEffect>();
    effect->initDefaults();
    EffectValueWidget row(effect.get(), true);
    QSignalSpy deletes(&row, &EffectValueWidget::deleteEffect);
    row.onDeleteClicked();
    QCOMPARE(deletes.count(), 1);
    // The signal carries the effect itself, which tells the receiver which entry to delete.
    QCOMPARE(deletes.at(0).at(0).value<ImageEffect *>(), effect.get());

    auto *brightness = qobject_cast<SliderValueWidget *>(row.controlFor(PropertyKey::brightness));
    auto *autoCorrect = qobject_cast<CheckBox *>(row.controlFor(PropertyKey::autoCorrect));
    QVERIFY(brightness && autoCorrect);
    QSignalSpy active(&row, &EffectValueWidget::onEffectActiveChanged);
    // The controls outlive the effect from here on. The row must notice the destruction and give
    // null, as each handler below depends on that.
    effect.reset();
    QVERIFY(!row.effect());

    row.onDeleteClicked();
    QCOMPARE(deletes.count(), 1);
    // These two calls have no result to compare: they must simply run without reaching for the
    // destroyed effect.
    row.effectSwitch()->click();
    dragSlider(brightness, {10}, false);
    // The check box still reports its new state.
    autoCorrect->click();
    // Exactly one report also shows that the click on the effect switch above did not send this
    // signal.
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), true);
}

void TestEffectValueWidget::unshowableStoredValues_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Not a number has no nearest end of the range, so the expected display is 0; the other rows
    // end at the limit on their side, -100 or 100.
    QTest::newRow("not a number") << nan << 0.0;
    QTest::newRow("infinite") << infinity << 100.0;
    QTest::newRow("minus infinite") << -infinity << -100.0;
    QTest::newRow("beyond the range") << 250.0 << 100.0;
    QTest::newRow("below the range") << -1e300 << -100.0;
}

void TestEffectValueWidget::unshowableStoredValues()
{
    QFETCH(double, stored);
    QFETCH(double, shown);

    ImageCorrectionEffect effect;
    effect.initDefaults();
    // Set before the row exists, like a value read from storage, so that it reaches the slider
    // during construction.
    effect.setBrightness(stored);
    EffectValueWidget row(&effect, true);
    auto *brightness = qobject_cast<SliderValueWidget *>(row.controlFor(PropertyKey::brightness));
    QVERIFY(brightness);
    // Checked on its own, because the spin box could show a proper number while the widget still
    // kept the unusable one.
    QVERIFY(std::isfinite(brightness->value()));
    QCOMPARE(brightness->spinBox()->value(), shown);
    QVERIFY(brightness->value() >= -100.0 && brightness->value() <= 100.0);
    // The stored value is left as it is until the user moves the control.
    if (std::isnan(stored))
        QVERIFY(std::isnan(effect.brightness()));
    else
        QCOMPARE(effect.brightness(), stored);
    // A real move replaces the stored value, even one that was not a number: 7 * 2 = 14.
    dragSlider(brightness, {7}, false);
    QCOMPARE(effect.brightness(), 14.0);
}

VELMORA_TEST_MAIN(TestEffectValueWidget)
#include "tst_effectvaluewidget.moc"
