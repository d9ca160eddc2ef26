// The red-eye panel and its eye rows on the effect display: what the panel shows for an effect's
// state and what switching, adding and deleting do to the effect, the threshold control, the
// markers on the display's tile with the selection indicators, and eyes a file may bring (outside
// the picture, empty, two hundred of them).
#include "EditorFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"

#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageEffectGraphics.h"
#include "graphics/RedEyeRemovalGraphics.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DoubleSpinBox.h"
#include "gui/PixelWidget.h"
#include "gui/RedEyeRemovalEffectWidget.h"
#include "gui/RedEyeWidget.h"
#include "gui/SecondaryButton.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTranslator>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// A square of 0.05 in fractions of the picture: 0.475 + 0.05 / 2 = 0.5, so its centre is the
// middle of the photo in both directions.
const QRectF kNewEye(0.475, 0.475, 0.05, 0.05);
// The expected pixel values in the marker tests are worked out for this size, e.g. x 0.25 becomes
// 100 and y 0.5 becomes 150. Another size here needs new numbers in those tables.
const QSizeF kTileSize(400, 300);

// An image box shown on the effect display, whose tile holds the edited copy of its effects; a
// red-eye effect with a chosen number of eyes is added to that copy (outside any project), or
// with `inProject` made a child of the box, where its changes are undo steps of the project.
struct RedEyeFixture
{
    // The effect ends up in one of three places: as a child of the box when `inProject` is set,
    // whatever `withTile` says; otherwise in the tile's copied effects; or, with neither, in
    // `owned`. Without a tile the display never gets an image, so tile() returns null.
    RedEyeFixture(bool enabled, int eyes, bool withTile = true, bool inProject = false)
    {
        box = editor.addBox<ImageItem>(QStringLiteral("box"), QRectF(20, 20, 200, 150));
        layer = editor.scene->effectDisplay();
        if (withTile) {
            editor.setDisplayMode(2);
            layer->setImageItem(box);
            layer->effectTile()->setSize(kTileSize);
        }
        effect = new RedEyeRemovalEffect;
        effect->initDefaults();
        // Whatever eyes initDefaults() leaves are taken out again, so that the test starts with
        // exactly `eyes` of them.
        for (RedEye *eye : effect->redEyes())
            effect->removeRedEye(eye);
        // The eyes stand side by side in steps of a tenth, so eye 3 starts at x 0.3 and eyes from
        // number 10 on lie right of the picture. The threshold 0.3 is what the rows show as 30.
        for (int i = 0; i < eyes; ++i)
            effect->addRedEye()->setup(QRectF(0.1 * i, 0.2, 0.1, 0.1), 0.3);
        // Enabling goes straight to the effect here, not through the panel's switch, so an enabled
        // effect with no eyes stays without eyes.
        effect->setEnabled(enabled);
        if (inProject)
            PropertyObserver::setObserverParent(effect, box);
        else if (withTile)
            layer->imageEffects()->addEffect(effect);
        else
            owned.reset(effect);
    }

    ImageEffectGraphics *tile() const { return layer->effectTile(); }
    // The markers on the tile.
    QList<RedEyeRemovalGraphics *> markers() const
    {
        // Only direct children of the tile are looked at. Plain graphics items give a null
        // graphics object, which the cast passes on as null, so they are skipped. Without a tile
        // the list is empty.
        QList<RedEyeRemovalGraphics *> found;
        if (!tile())
            return found;
        for (QGraphicsItem *child : tile()->childItems()) {
            if (auto *marker = qobject_cast<RedEyeRemovalGraphics *>(child->toGraphicsObject()))
                found.append(marker);
        }
        return found;
    }

    // Members are destroyed in reverse order, so an effect held by `owned` goes before the editor
    // and its scene.
    EditorFixture editor;
    ImageItem *box = nullptr;
    EffectDisplayGraphics *layer = nullptr;
    RedEyeRemovalEffect *effect = nullptr;
    // Set only for an effect that neither the box nor the tile's copy took over; otherwise it
    // stays null and `effect` is a plain pointer to something owned elsewhere.
    std::unique_ptr<RedEyeRemovalEffect> owned;
};

// Translates the row's label text to given texts.
class LabelTranslator : public QTranslator
{
public:
    explicit LabelTranslator(const QString &threshold) : mThreshold(threshold) {}
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator knows nothing about the text, so other texts
        // of the panel keep their usual wording.
        return qstrcmp(context, "RedEyeWidget") == 0 && qstrcmp(sourceText, "Threshold") == 0 ? mThreshold
                                                                                              : QString();
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() then returns
    // false and sends no language change. This one takes its text from the constructor and has to
    // say that it isn't empty.
    bool isEmpty() const override { return false; }

private:
    QString mThreshold;
};

// Objects given to deleteLater() are normally freed by a running event loop, which the test
// functions don't have. Sending just this event type frees them at a known point without handling
// other pending events.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Most tests build a RedEyeFixture first and the panel second, then compare three lists that have
// to agree: the eyes of the effect, the rows of the panel and the markers on the tile. The panel
// is declared after the fixture and so is destroyed first, while the effect and the tile still
// exist. The drag tests put the effect into a project, because there a change shows up on the undo
// stack.
class TestRedEyeRemovalPanel : public QObject
{
    Q_OBJECT

private slots:
    void panelFollowsTheEffectState_data();
    void panelFollowsTheEffectState();
    void thresholdControl_data();
    void thresholdControl();
    void thresholdStepsInAProject();
    void thresholdLabelLosesOneColon_data();
    void thresholdLabelLosesOneColon();
    void markerSelection();
    void foreignRemovalSignalIsIgnored();
    void markerDeletedFromOutside();
    void rowWithoutTile();
    void destroyingThePanelKeepsTheEyes();
    void markerGeometry_data();
    void markerGeometry();
    void markerDrag_data();
    void markerDrag();
    void markerMouseDrag_data();
    void markerMouseDrag();
    void markerStepsWithoutGround_data();
    void markerStepsWithoutGround();
    void handleLook();
    void manyEyes();
    void builtInStyleGivesTheDeletePicture();
};

void TestRedEyeRemovalPanel::panelFollowsTheEffectState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("eyes");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("rowsShown");
    QTest::addColumn<int>("eyesAfter");
    // `newEyes` counts the eyes at the end of the list that the panel itself must have made. For
    // "add twice", 1 eye becomes 3 and the last 2 are checked against the values for new eyes.
    QTest::addColumn<int>("newEyes");

    QTest::newRow("enabled without eyes") << true << 0 << "" << true << true << 0 << 0;
    QTest::newRow("disabled with eyes") << false << 2 << "" << false << false << 2 << 0;
    // Switching on adds an eye only when there are none: the two existing eyes are kept here,
    // whereas the disabled effect without eyes ends with one.
    QTest::newRow("disabled with eyes, switched on") << false << 2 << "switch" << true << true << 2 << 0;
    QTest::newRow("three eyes switched off") << true << 3 << "switch" << false << false << 0 << 0;
    // Switching off deletes the three eyes, so switching on again finds an empty list and adds a
    // single new one. The old eyes don't come back, hence 1 and not 3.
    QTest::newRow("three eyes switched off and on") << true << 3 << "switch twice" << true << true << 1 << 1;
    QTest::newRow("disabled without eyes, switched on") << false << 0 << "switch" << true << true << 1 << 1;
    QTest::newRow("add twice") << true << 1 << "add twice" << true << true << 3 << 2;
    QTest::newRow("delete the last row") << true << 1 << "delete last" << true << true << 0 << 0;
}

void TestRedEyeRemovalPanel::panelFollowsTheEffectState()
{
    QFETCH(bool, enabled);
    QFETCH(int, eyes);
    QFETCH(QString, action);
    QFETCH(bool, switchOn);
    QFETCH(bool, rowsShown);
    QFETCH(int, eyesAfter);
    QFETCH(int, newEyes);

    RedEyeFixture fixture(enabled, eyes);
    QVERIFY(fixture.editor.isValid());
    QVERIFY(fixture.tile());
    RedEyeRemovalEffect *effect = fixture.effect;
    // Taken before the panel exists, so that a write during its construction would show up as a
    // difference.
    const QByteArray before = effect->valuesData();
    const QList<RedEye *> original = effect->redEyes();

    RedEyeRemovalEffectWidget panel(effect, fixture.layer);
    // Building the panel never changes the effect.
    QCOMPARE(effect->valuesData(), before);
    QCOMPARE(effect->enabled(), enabled);
    QCOMPARE(panel.rows().size(), eyes);
    QCOMPARE(fixture.markers().size(), eyes);
    QCOMPARE(panel.effectSwitch()->text(), QStringLiteral("RedEye Removal"));
    QCOMPARE(panel.addButton()->text(), QStringLiteral("add a further eye remover"));

    if (action == QLatin1String("switch")) {
        panel.effectSwitch()->click();
    } else if (action == QLatin1String("switch twice")) {
        panel.effectSwitch()->click();
        QCOMPARE(effect->redEyes().size(), 0);
        QCOMPARE(panel.rows().size(), 0);
        QCOMPARE(fixture.markers().size(), 0);
        panel.effectSwitch()->click();
    } else if (action == QLatin1String("add twice")) {
        panel.addButton()->click();
        panel.addButton()->click();
    } else if (action == QLatin1String("delete last")) {
        panel.rows().constLast()->deleteButton()->click();
        // The row went from inside its own button's signal; its marker at once.
        QCOMPARE(fixture.markers().size(), 0);
        processDeferredDeletes();
        // Searching the widget tree finds rows that were dropped from rows() but not yet deleted,
        // which rows() alone could not show.
        QCOMPARE(panel.findChildren<RedEyeWidget *>().size(), 0);
    }

    QCOMPARE(panel.effectSwitch()->isChecked(), switchOn);
    QCOMPARE(effect->enabled(), switchOn);
    // The panel is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the widget would appear if the panel did.
    QCOMPARE(panel.rowsContainer()->isVisibleTo(&panel), rowsShown);
    QCOMPARE(panel.addButton()->isVisibleTo(&panel), rowsShown);

    const QList<RedEye *> now = effect->redEyes();
    QCOMPARE(now.size(), eyesAfter);
    const QList<RedEyeWidget *> rows = panel.rows();
    QCOMPARE(rows.size(), eyesAfter);
    QCOMPARE(fixture.markers().size(), eyesAfter);
    // The rows stand in the order of the eyes; new eyes are in the middle of the photo.
    for (int i = 0; i < eyesAfter; ++i) {
        QCOMPARE(rows.at(i)->redEye(), now.at(i));
        QVERIFY(rows.at(i)->marker());
        QCOMPARE(rows.at(i)->marker()->redEye(), now.at(i));
        QCOMPARE(rows.at(i)->marker()->parentItem(), fixture.tile());
    }
    for (int i = eyesAfter - newEyes; i < eyesAfter; ++i) {
        QVERIFY(!original.contains(now.at(i)));
        QCOMPARE(now.at(i)->eyeRect(), kNewEye);
        QCOMPARE(now.at(i)->threshold(), 0.5);
        // The control works in percent of the threshold: 0.5 must read 50 in both the spin box and
        // the control as a whole.
        QCOMPARE(rows.at(i)->thresholdControl()->spinBox()->value(), 50.0);
        QCOMPARE(rows.at(i)->thresholdControl()->value(), 50.0);
    }
    // Frees rows whose deletion is still pending while the panel and the fixture are alive.
    processDeferredDeletes();
}

void TestRedEyeRemovalPanel::thresholdControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("threshold");
    // None of the values equals the 30 that the fixture's eyes start with, so each row has to
    // cause a real change. The 0 covers the lower end.
    QTest::newRow("slider 37") << "slider" << 37 << 0.37;
    QTest::newRow("spin box 80") << "spin box" << 80 << 0.8;
    QTest::newRow("slider 0") << "slider" << 0 << 0.0;
}

void TestRedEyeRemovalPanel::thresholdControl()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(double, threshold);

    RedEyeFixture fixture(true, 2);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    // The last of two rows is changed and the first must keep its 0.3, which shows that a control
    // is tied to its own eye.
    RedEyeWidget *row = panel.rows().constLast();
    QCOMPARE(row->thresholdControl()->value(), 30.0);
    QCOMPARE(row->label()->text(), QStringLiteral("Threshold"));
    // The checks below read the eye right after setValue() without running any events, so they
    // hold only for a control that passes its value on at once.
    QVERIFY(!row->thresholdControl()->isDelayed());
    if (control == QLatin1String("slider"))
        row->thresholdControl()->slider()->setValue(value);
    else
        row->thresholdControl()->spinBox()->setValue(value);
    QCOMPARE(row->redEye()->threshold(), threshold);
    QCOMPARE(panel.rows().constFirst()->redEye()->threshold(), 0.3);
}

void TestRedEyeRemovalPanel::thresholdStepsInAProject()
{
    RedEyeFixture fixture(true, 1, true, true);
    QUndoStack *stack = fixture.editor.project.undoStack();
    QVERIFY(stack);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    SliderValueWidget *threshold = panel.rows().constFirst()->thresholdControl();
    const int before = stack->count();

    // Every value that a drag passes is set at once, each one its own step.
    threshold->slider()->setSliderDown(true);
    for (const int position : {40, 45, 52})
        threshold->slider()->setSliderPosition(position);
    // Letting go must not add a fourth step: the three positions give three steps, and the last of
    // them already set 0.52.
    threshold->slider()->setSliderDown(false);
    QCOMPARE(fixture.effect->redEyes().constFirst()->threshold(), 0.52);
    QCOMPARE(stack->count(), before + 3);
    for (int i = before; i < stack->count(); ++i)
        QCOMPARE(stack->text(i), QStringLiteral("Threshold changed"));
}

void TestRedEyeRemovalPanel::thresholdLabelLosesOneColon_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("label");
    QTest::newRow("trailing colon") << "Schwelle:"
                                    << "Schwelle";
    // Only the last colon goes. The space and the other colon before it stay, so the result is
    // "Seuil :" and not "Seuil".
    QTest::newRow("two colons") << "Seuil ::"
                                << "Seuil :";
    QTest::newRow("only a colon") << ":"
                                  << "";
}

void TestRedEyeRemovalPanel::thresholdLabelLosesOneColon()
{
    QFETCH(QString, translation);
    QFETCH(QString, label);
    LabelTranslator translator(translation);
    // The row takes its text while the panel is being built, so the translator has to be installed
    // before that. It can be removed again before the comparison, and then it is gone even if
    // QCOMPARE leaves the function early.
    QCoreApplication::installTranslator(&translator);
    RedEyeFixture fixture(true, 1);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(panel.rows().constFirst()->label()->text(), label);
}

void TestRedEyeRemovalPanel::markerSelection()
{
    RedEyeFixture fixture(true, 3);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    const QList<RedEyeWidget *> rows = panel.rows();
    QCOMPARE(rows.size(), 3);
    for (RedEyeWidget *row : rows) {
        QCOMPARE(row->selectionIndicator()->objectName(), QStringLiteral("redEyeSelectionIndicator"));
        QCOMPARE(row->selectionIndicator()->width(), 3);
        QCOMPARE(row->deleteButton()->objectName(), QStringLiteral("deleteEyeButton"));
        // isHidden() reads the widget's own hidden state, so it is meaningful although the panel
        // is never shown.
        QVERIFY(row->selectionIndicator()->isHidden());
    }

    // Selecting the middle row leaves an unselected neighbour on both sides, so an indicator
    // switched by a wrong index would be noticed.
    rows.at(1)->marker()->setSelected(true);
    QVERIFY(rows.at(1)->marker()->isSelected());
    QVERIFY(rows.at(0)->selectionIndicator()->isHidden());
    QVERIFY(!rows.at(1)->selectionIndicator()->isHidden());
    QVERIFY(rows.at(2)->selectionIndicator()->isHidden());

    fixture.editor.scene->clearSelection();
    for (RedEyeWidget *row : rows)
        QVERIFY(row->selectionIndicator()->isHidden());
}

void TestRedEyeRemovalPanel::foreignRemovalSignalIsIgnored()
{
    RedEyeFixture fixture(true, 2);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    QPushButton stranger;
    // The slot is reached in two ways that name no row: from a button that belongs to none, and
    // then by a direct call, where sender() is null. Neither may remove an eye, a row or a marker.
    QObject::connect(&stranger, &QPushButton::clicked, &panel,
                     &RedEyeRemovalEffectWidget::onRemoveRedEyeClicked);
    stranger.click();
    panel.onRemoveRedEyeClicked();
    QCOMPARE(fixture.effect->redEyes().size(), 2);
    QCOMPARE(panel.rows().size(), 2);
    QCOMPARE(fixture.markers().size(), 2);
}

void TestRedEyeRemovalPanel::markerDeletedFromOutside()
{
    RedEyeFixture fixture(true, 2);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    RedEyeWidget *row = panel.rows().constFirst();
    row->marker()->setSelected(true);
    QVERIFY(!row->selectionIndicator()->isHidden());
    delete row->marker();
    // The row must notice that its marker is gone and return null. A stale pointer would be used
    // again by the delete button below.
    QVERIFY(!row->marker());
    // The indicator keeps its last state; the row still works and deletes nothing twice.
    fixture.editor.scene->clearSelection();
    QVERIFY(!row->selectionIndicator()->isHidden());
    row->thresholdControl()->slider()->setValue(64);
    QCOMPARE(row->redEye()->threshold(), 0.64);
    row->deleteButton()->click();
    processDeferredDeletes();
    QCOMPARE(fixture.effect->redEyes().size(), 1);
    QCOMPARE(fixture.markers().size(), 1);
}

void TestRedEyeRemovalPanel::rowWithoutTile()
{
    // The effect display shows no image: rows get no marker but still work.
    RedEyeFixture fixture(true, 1, false);
    QVERIFY(!fixture.tile());
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    QCOMPARE(panel.rows().size(), 1);
    // A marker needs the tile as its parent, so marker() may be null and its users have to check
    // for that. Threshold, adding and deleting work on the effect and don't depend on it.
    QVERIFY(!panel.rows().constFirst()->marker());
    panel.addButton()->click();
    QCOMPARE(panel.rows().size(), 2);
    panel.rows().constLast()->thresholdControl()->slider()->setValue(12);
    QCOMPARE(fixture.effect->redEyes().constLast()->threshold(), 0.12);
    panel.rows().constFirst()->deleteButton()->click();
    processDeferredDeletes();
    QCOMPARE(fixture.effect->redEyes().size(), 1);
    QCOMPARE(panel.rows().size(), 1);
}

void TestRedEyeRemovalPanel::destroyingThePanelKeepsTheEyes()
{
    RedEyeFixture fixture(true, 2);
    auto panel = std::make_unique<RedEyeRemovalEffectWidget>(fixture.effect, fixture.layer);
    QCOMPARE(fixture.markers().size(), 2);
    // The markers are children of the tile and not of the panel's widgets, so they don't vanish by
    // themselves: the panel has to take them away. The eyes belong to the effect and stay.
    panel.reset();
    QCOMPARE(fixture.markers().size(), 0);
    QCOMPARE(fixture.effect->redEyes().size(), 2);
}

void TestRedEyeRemovalPanel::markerGeometry_data()
{
    QTest::addColumn<QRectF>("eyeRect");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QSizeF>("size");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Position and size are the fractions times the tile: 0.25 * 400 = 100, 0.5 * 300 = 150, 0.1 *
    // 400 = 40 and 0.2 * 300 = 60. Values outside 0 to 1 are not clamped, so 1.5 gives 600 in the
    // next row.
    QTest::newRow("inside") << QRectF(0.25, 0.5, 0.1, 0.2) << QPointF(100, 150) << QSizeF(40, 60);
    QTest::newRow("beyond the picture")
        << QRectF(1.5, -0.5, 0.5, 0.25) << QPointF(600, -150) << QSizeF(200, 75);
    QTest::newRow("empty") << QRectF(0.5, 0.5, 0, 0) << QPointF(200, 150) << QSizeF(0, 0);
    // Only the size loses its sign. The position stays at (200, 150) and is not moved to the upper
    // left corner of the normalised rectangle, which would be (160, 120).
    QTest::newRow("negative extent") << QRectF(0.5, 0.5, -0.1, -0.1) << QPointF(200, 150) << QSizeF(40, 30);
    // One unusable number discards the whole rectangle: the usable y of 0.5 is not kept, and the
    // marker gets size 0 at the origin.
    QTest::newRow("not a number") << QRectF(nan, 0.5, 0.1, 0.1) << QPointF(0, 0) << QSizeF(0, 0);
    QTest::newRow("infinite") << QRectF(0.1, 0.1, infinity, 0.1) << QPointF(0, 0) << QSizeF(0, 0);
}

void TestRedEyeRemovalPanel::markerGeometry()
{
    QFETCH(QRectF, eyeRect);
    QFETCH(QPointF, position);
    QFETCH(QSizeF, size);

    RedEyeFixture fixture(true, 1);
    fixture.effect->redEyes().constFirst()->setup(eyeRect, 0.5);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    RedEyeRemovalGraphics *marker = panel.rows().constFirst()->marker();
    QVERIFY(marker);
    QCOMPARE(marker->pos(), position);
    // The bounds are exactly the eye's rectangle, with no margin added for a pen or the corner
    // handles.
    QCOMPARE(marker->boundingRect().size(), size);

    // A new size of the tile places the marker again from the eye.
    fixture.tile()->setSize(kTileSize * 2);
    QCOMPARE(marker->pos(), position * 2);
    QCOMPARE(marker->boundingRect().size(), size * 2);
}

void TestRedEyeRemovalPanel::markerDrag_data()
{
    // 16 moves the whole eye, 3 drags the top-left corner and 12 the bottom-right one. Deltas are
    // in tile pixels, so (40, -30) is a change of (0.1, -0.1).
    QTest::addColumn<int>("flags");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QRectF>("result");
    // The eye starts at (0.25, 0.5, 0.1, 0.2) of a 400 x 300 tile.
    QTest::newRow("move") << 16 << QPointF(40, -30) << QRectF(0.35, 0.4, 0.1, 0.2);
    QTest::newRow("move off the picture") << 16 << QPointF(400, 0) << QRectF(1.25, 0.5, 0.1, 0.2);
    QTest::newRow("bottom-right corner") << 12 << QPointF(20, 30) << QRectF(0.25, 0.5, 0.15, 0.3);
    // The right edge stays at 0.35. 200 pixels would take the left edge to 0.75, but it stops at
    // 0.34, which leaves a width of 0.01. The eye neither flips over nor becomes empty.
    QTest::newRow("top-left past the opposite corner")
        << 3 << QPointF(200, 0) << QRectF(0.34, 0.5, 0.01, 0.2);
    QTest::newRow("nothing to do") << 16 << QPointF(0, 0) << QRectF(0.25, 0.5, 0.1, 0.2);
}

void TestRedEyeRemovalPanel::markerDrag()
{
    QFETCH(int, flags);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, result);

    RedEyeFixture fixture(true, 1, true, true);
    RedEye *eye = fixture.effect->redEyes().constFirst();
    eye->setup(QRectF(0.25, 0.5, 0.1, 0.2), 0.5);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    RedEyeRemovalGraphics *marker = panel.rows().constFirst()->marker();
    QUndoStack *stack = fixture.editor.project.undoStack();
    const int before = stack->count();

    marker->applyChange(flags, delta);
    const QRectF rect = eye->eyeRect();
    QVERIFY2(
        qAbs(rect.x() - result.x()) < 1e-9 && qAbs(rect.y() - result.y()) < 1e-9 &&
            qAbs(rect.width() - result.width()) < 1e-9 && qAbs(rect.height() - result.height()) < 1e-9,
        qPrintable(
            QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    // A real change is exactly one undo step, and a drag by (0, 0) is none.
    const bool changed = result != QRectF(0.25, 0.5, 0.1, 0.2);
    QCOMPARE(stack->count(), before + (changed ? 1 : 0));
    QCOMPARE(marker->pos(), QPointF(rect.x() * 400, rect.y() * 300));
}

void TestRedEyeRemovalPanel::markerMouseDrag_data()
{
    // The expected values match those of markerDrag, but here they are reached through real mouse
    // events, which also settle the selection.
    QTest::addColumn<int>("part"); // 16 the ellipse, else the corner's flags
    QTest::addColumn<bool>("selectedBefore");
    QTest::addColumn<QPointF>("delta"); // in tile pixels
    QTest::addColumn<QRectF>("result");
    QTest::addColumn<bool>("selectedAfter");
    // The eye starts at (0.25, 0.5, 0.1, 0.2) of a 400 x 300 tile.
    QTest::newRow("move") << 16 << false << QPointF(40, -30) << QRectF(0.35, 0.4, 0.1, 0.2) << true;
    // The eye's centre starts at x 120 and ends at 420. That is still inside the view, which at
    // zoom 1.5 shows about 533 scene units across its 800 pixels.
    QTest::newRow("move off the picture")
        << 16 << true << QPointF(300, 0) << QRectF(1.0, 0.5, 0.1, 0.2) << true;
    // Dragging a corner leaves the selection as it was, while pressing on the ellipse selects the
    // eye.
    QTest::newRow("corner of an unselected eye")
        << 12 << false << QPointF(20, 30) << QRectF(0.25, 0.5, 0.15, 0.3) << false;
    QTest::newRow("corner past the opposite one")
        << 3 << true << QPointF(200, 0) << QRectF(0.34, 0.5, 0.01, 0.2) << true;
}

void TestRedEyeRemovalPanel::markerMouseDrag()
{
    QFETCH(int, part);
    QFETCH(bool, selectedBefore);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, result);
    QFETCH(bool, selectedAfter);

    // The eye of a box in a project (its changes are undo steps), marked on a 400 x 300 tile in a
    // view at zoom 1.5.
    RedEyeFixture fixture(true, 1, false, true);
    RedEye *eye = fixture.effect->redEyes().constFirst();
    eye->setup(QRectF(0.25, 0.5, 0.1, 0.2), 0.5);
    QGraphicsScene scene;
    // Like the display's image graphics, the tile's bounds are exactly the picture's rectangle.
    auto *tile = new QGraphicsRectItem(QRectF(QPointF(0, 0), kTileSize));
    // The default pen is one unit wide and would widen the bounds to 401 x 301, so the fractions
    // would no longer be taken of 400 x 300.
    tile->setPen(Qt::NoPen);
    scene.addItem(tile);
    // The tile owns the marker and the scene owns the tile. The fixture is declared earlier and is
    // destroyed later, so the eye outlives its marker.
    auto *marker = new RedEyeRemovalGraphics(eye, tile);
    QGraphicsView view(&scene);
    view.resize(800, 600);
    view.scale(1.5, 1.5);
    view.centerOn(tile);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    marker->setSelected(selectedBefore);
    // Created after the initial selection is set, so only changes caused by the mouse are counted.
    QSignalSpy selection(marker, &RedEyeRemovalGraphics::selectionChanged);
    QUndoStack *stack = fixture.editor.project.undoStack();
    const int before = stack->count();

    // The centre of the ellipse is the grip for part 16. No picker has that number, so the loop
    // replaces the point only for the corner rows.
    QPointF from = marker->mapToScene(marker->boundingRect().center());
    for (RedEyeRemovalPicker *picker : marker->pickers()) {
        if (picker->corner() == part)
            from = picker->scenePos();
    }
    const QPoint start = view.mapFromScene(from);
    const QPoint end = view.mapFromScene(from + delta);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // The fourth move lands exactly on `end`; the ones before it make this a drag in stages, with
    // changes on the way.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(view.viewport(), start + (end - start) * i / 4);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, end);

    // The mouse moves in whole device pixels: allow two of them.
    const QRectF rect = eye->eyeRect();
    // As a fraction of the 600 device pixels that the tile is wide, two pixels are about 0.0033.
    const double tolerance = 2.0 / (400 * 1.5);
    QVERIFY2(qAbs(rect.x() - result.x()) < tolerance && qAbs(rect.y() - result.y()) < tolerance &&
                 qAbs(rect.width() - result.width()) < tolerance &&
                 qAbs(rect.height() - result.height()) < tolerance,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    // How many steps a mouse drag leaves is not fixed here, only that there is at least one and
    // that they carry the same text.
    QVERIFY(stack->count() > before);
    for (int i = before; i < stack->count(); ++i)
        QCOMPARE(stack->text(i), QStringLiteral("Eye rectangle changed"));
    QCOMPARE(marker->isSelected(), selectedAfter);
    QCOMPARE(selection.count(), selectedAfter == selectedBefore ? 0 : 1);
    QCOMPARE(marker->pos(), QPointF(rect.x() * 400, rect.y() * 300));
}

void TestRedEyeRemovalPanel::markerStepsWithoutGround_data()
{
    QTest::addColumn<QString>("ground");
    QTest::newRow("tile of size 0") << "empty tile";
    QTest::newRow("eye rectangle not a number") << "nan";
    QTest::newRow("marker taken off the tile") << "no parent";
}

void TestRedEyeRemovalPanel::markerStepsWithoutGround()
{
    QFETCH(QString, ground);

    RedEyeFixture fixture(true, 1, true, true);
    RedEye *eye = fixture.effect->redEyes().constFirst();
    // In each of these cases pixels cannot be turned into fractions: the tile has no extent to
    // divide by, the eye has no usable start, or there is no tile to measure against.
    // applyChange() then has to leave both eye and undo stack alone.
    const QRectF start = ground == "nan" ? QRectF(std::nan(""), 0.5, 0.1, 0.1) : QRectF(0.25, 0.5, 0.1, 0.2);
    eye->setup(start, 0.5);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    RedEyeRemovalGraphics *marker = panel.rows().constFirst()->marker();
    if (ground == "empty tile")
        fixture.tile()->setSize(QSizeF(0, 0));
    if (ground == "no parent")
        marker->setParentItem(nullptr);
    QUndoStack *stack = fixture.editor.project.undoStack();
    const int before = stack->count();

    for (const int flags : {16, 3, 12})
        marker->applyChange(flags, QPointF(10, 10));
    QCOMPARE(stack->count(), before);
    const QRectF after = eye->eyeRect();
    // NaN is never equal to itself, so that case checks that x is still NaN instead of comparing
    // rectangles.
    QCOMPARE(std::isnan(after.x()), ground == "nan");
    if (ground != "nan")
        QCOMPARE(after, start);
}

void TestRedEyeRemovalPanel::handleLook()
{
    RedEyeFixture fixture(true, 1);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    RedEyeRemovalGraphics *marker = panel.rows().constFirst()->marker();
    const QList<RedEyeRemovalPicker *> pickers = marker->pickers();
    QCOMPARE(pickers.size(), 4);
    // These numbers are also the flags that applyChange() takes, so the order of the list and the
    // values both matter to code that picks a handle.
    QCOMPARE(QList<int>({pickers.at(0)->corner(), pickers.at(1)->corner(), pickers.at(2)->corner(),
                         pickers.at(3)->corner()}),
             QList<int>({3, 6, 9, 12}));
    // Nine device pixels at every zoom.
    for (const double zoom : {0.25, 1.0, 3.0}) {
        // deviceTransform() takes account of items that ignore the view's scaling. Mapping the
        // bounds through it gives the size on screen, which must be 9 x 9 at zoom 0.25 as well as
        // at 3.
        const QRectF onScreen =
            pickers.constFirst()->deviceTransform(QTransform::fromScale(zoom, zoom)).mapRect(
                pickers.constFirst()->boundingRect());
        QCOMPARE(onScreen.size(), QSizeF(9, 9));
    }
    // Paints a handle without a view. The shift by 4.5 puts the handle's origin in the middle of
    // the image, inside pixel (4, 4). Option and widget are null, so paint() must not use either.
    const auto centreColour = [&pickers] {
        QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(4.5, 4.5);
        pickers.constFirst()->paint(&painter, nullptr, nullptr);
        painter.end();
        return image.pixelColor(4, 4);
    };
    QCOMPARE(centreColour(), QColor(Qt::blue));
    marker->setSelected(true);
    // The handle takes its colour from the marker's selection when it paints, so selecting the
    // marker is enough to change it.
    QCOMPARE(centreColour(), UserDefault::selectionColor());
}

void TestRedEyeRemovalPanel::manyEyes()
{
    // With steps of a tenth, the last eye starts at x 19.9. Eyes that far outside still get a row
    // and a marker, and one click on the switch removes them with the rest.
    RedEyeFixture fixture(true, 200);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    QCOMPARE(panel.rows().size(), 200);
    QCOMPARE(fixture.markers().size(), 200);
    panel.effectSwitch()->click();
    QCOMPARE(fixture.effect->redEyes().size(), 0);
    QCOMPARE(panel.rows().size(), 0);
    QCOMPARE(fixture.markers().size(), 0);
}

void TestRedEyeRemovalPanel::builtInStyleGivesTheDeletePicture()
{
    const QString sheet = ApplicationStyleLoader::instance()->currentStyle().styleSheet;
    QVERIFY(!sheet.isEmpty());
    RedEyeFixture fixture(true, 1);
    RedEyeRemovalEffectWidget panel(fixture.effect, fixture.layer);
    panel.setStyleSheet(sheet);
    SvgImageButton *button = panel.rows().constFirst()->deleteButton();
    // Style sheet values reach a widget when it is polished, which usually happens when it is
    // first shown. This panel is never shown, so the button has to be polished by hand before its
    // path is read.
    button->ensurePolished();
    const QString picture = QStringLiteral(":/images/item_widget_delete.svg");
    QCOMPARE(button->filePath(), picture);
    // The path alone proves little: loading it shows that the picture is really among the
    // resources and can be read as SVG.
    QVERIFY(QSvgRenderer(picture).isValid());
}

VELMORA_TEST_MAIN(TestRedEyeRemovalPanel)
#include "tst_redeyeremovalpanel.moc"
