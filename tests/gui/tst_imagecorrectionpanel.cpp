// The image correction panel on a real editor page: the correction row of the shown box and its
// replacement, the hidden panel of a box without correction, the comparison through the back
// button, the reset in one step, the analytics of the auto-correction switch, a box deleted or a
// correction undone while shown, and the hand-over to the embedded effect summary.
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/BackgroundClickLabel.h"
#include "gui/CheckBox.h"
#include "gui/EffectCorrectionPropertyWidget.h"
#include "gui/EffectPropertyWidget.h"
#include "gui/EffectValueWidget.h"
#include "gui/FlatImageButton.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/TransparentWidget.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItem.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "services/GoogleAnalyticsManager.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPointer>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

struct AnalyticsEvent
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// The correction values away from their defaults.
void giveCorrection(ImageEffect *effect)
{
    effect->setProperty("autoCorrect", true);
    effect->setProperty("brightness", 40.0);
    effect->setProperty("contrast", -25.0);
    effect->setProperty("saturation", 70.0);
}

// On the box's indicator (the label's right part does not take clicks).
void clickIndicator(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void hover(QWidget *button, bool enter)
{
    if (enter) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(button, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button, &event);
    }
}

} // namespace

class TestImageCorrectionPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowOfTheShownBox();
    void anotherBoxReplacesTheRow();
    void boxWithoutCorrectionHidesThePanel_data();
    void boxWithoutCorrectionHidesThePanel();
    void backButtonComparesAndResets();
    void autoCorrectionSwitchAnalytics();
    void deletedBoxLeavesTheSlotsWithoutEffect();
    void undoneCorrectionStopsTheOldRow();
    void replacedCorrectionShowsItsRow();
    void enablePreview();
    void summaryIsServedFirst();
    void refreshDuringAnUpdateIsSkipped();
    void texts();

private:
    // The fixture with two boxes holding photos and the panel (made by class name) in a shown host.
    void make();
    void showPanelFor(const QList<QObject *> &objects)
    {
        panel->updateFromSelection(fixture->selectionState(objects));
    }
    void outsideUndo(const std::function<void()> &change)
    {
        fixture->project()->suspendUndo();
        change();
        fixture->project()->resumeUndo();
    }
    QList<EffectValueWidget *> rows() const
    {
        return panel->correctionHolder()->findChildren<EffectValueWidget *>(QString(),
                                                                            Qt::FindDirectChildrenOnly);
    }
    CheckBox *autoCorrectBox() const
    {
        EffectValueWidget *row = panel->correctionRow();
        return row ? qobject_cast<CheckBox *>(row->controlFor(PropertyKey::autoCorrect)) : nullptr;
    }

    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<QWidget> host;
    EffectCorrectionPropertyWidget *panel = nullptr;
    ImageItem *box = nullptr;
    ImageItem *other = nullptr;
    QList<AnalyticsEvent> mEvents;
};

void TestImageCorrectionPanel::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestImageCorrectionPanel::init()
{
    mEvents.clear();
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append({category, action, label, value});
        });
}

void TestImageCorrectionPanel::cleanup()
{
    GoogleAnalyticsManager::setEventSinkForTesting({});
    host.reset();
    panel = nullptr;
    box = other = nullptr;
    fixture.reset();
}

void TestImageCorrectionPanel::make()
{
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    box = fixture->addBox<ImageItem>(QRectF(10, 10, 100, 75));
    other = fixture->addBox<ImageItem>(QRectF(150, 10, 80, 60));
    QVERIFY(fixture->assignPhoto(box, QSize(400, 300)));
    QVERIFY(fixture->assignPhoto(other, QSize(300, 400)));
    QVERIFY(box->imageCorrectionEffect());
    QVERIFY(other->imageCorrectionEffect());
    host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(host.get());
    panel = qobject_cast<EffectCorrectionPropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("EffectCorrectionPropertyWidget")));
    QVERIFY(panel);
    layout->addWidget(panel);
    host->resize(298, 600);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    panel->setSelectionState(fixture->selectionState());
}

void TestImageCorrectionPanel::rowOfTheShownBox()
{
    make();
    outsideUndo([this] { box->setCorrectionEffectPreview(false); });
    fixture->markUndo();
    showPanelFor({box});
    QCOMPARE(panel->imageBox(), box);
    QCOMPARE(panel->correctionEffect(), box->imageCorrectionEffect());
    QVERIFY(box->correctionEffectPreview());
    const QList<EffectValueWidget *> shown = rows();
    QCOMPARE(shown.size(), 1);
    EffectValueWidget *row = shown.constFirst();
    QCOMPARE(panel->correctionRow(), row);
    QCOMPARE(row->effect(), box->imageCorrectionEffect());
    QVERIFY(!row->effectSwitch());
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->layout()->contentsMargins(), QMargins());
    QCOMPARE(panel->correctionHolder()->layout()->contentsMargins(), QMargins());
    // The four controls of the correction, with their tips.
    QCOMPARE(row->controlFor(PropertyKey::autoCorrect)->toolTip(),
             QStringLiteral("correct image automatically"));
    QCOMPARE(row->controlFor(PropertyKey::brightness)->toolTip(), QStringLiteral("change brightness"));
    QCOMPARE(row->controlFor(PropertyKey::contrast)->toolTip(), QStringLiteral("change contrast"));
    QCOMPARE(row->controlFor(PropertyKey::saturation)->toolTip(), QStringLiteral("change saturation"));
    QVERIFY(!panel->isHidden());
    QVERIFY(!panel->section()->isCollapsible());
    QCOMPARE(panel->section()->title(), QStringLiteral("Image editing"));
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestImageCorrectionPanel::anotherBoxReplacesTheRow()
{
    make();
    showPanelFor({box});
    QPointer<EffectValueWidget> old = panel->correctionRow();
    QVERIFY(old);
    showPanelFor({other});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QCOMPARE(rows().size(), 1);
    QCOMPARE(panel->correctionRow()->effect(), other->imageCorrectionEffect());
    QCOMPARE(panel->imageBox(), other);
    // The same box again gets a fresh row as well.
    old = panel->correctionRow();
    showPanelFor({other});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QCOMPARE(rows().size(), 1);
}

void TestImageCorrectionPanel::boxWithoutCorrectionHidesThePanel_data()
{
    QTest::addColumn<bool>("parentless");
    QTest::newRow("in its layout") << false;
    QTest::newRow("held without parent between rebuilds") << true;
}

void TestImageCorrectionPanel::boxWithoutCorrectionHidesThePanel()
{
    QFETCH(bool, parentless);
    make();
    outsideUndo([this] { other->setImageCorrectionEffect(nullptr); });
    showPanelFor({box});
    QVERIFY(!panel->isHidden());
    showPanelFor({other});
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->correctionEffect(), static_cast<ImageEffect *>(nullptr));
    // A box with a correction shows the panel again, also when it was taken out of its place
    // meanwhile (it does not become a window of its own).
    if (parentless) {
        host->layout()->removeWidget(panel);
        panel->setParent(nullptr);
    }
    showPanelFor({box});
    if (parentless) {
        QVERIFY(!panel->isWindow() || !panel->isVisible());
        host->layout()->addWidget(panel);
        QTRY_VERIFY(panel->isVisible());
    } else {
        QVERIFY(panel->isVisible());
    }
    QCOMPARE(panel->correctionRow()->effect(), box->imageCorrectionEffect());
}

void TestImageCorrectionPanel::backButtonComparesAndResets()
{
    make();
    outsideUndo([this] { giveCorrection(box->imageCorrectionEffect()); });
    showPanelFor({box});
    QVERIFY(box->correctionEffectPreview());
    hover(panel->backButton(), true);
    QVERIFY(!box->correctionEffectPreview());
    hover(panel->backButton(), false);
    QVERIFY(box->correctionEffectPreview());

    fixture->markUndo();
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    ImageEffect *effect = box->imageCorrectionEffect();
    QVERIFY(!effect->differsFromDefault());
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Apply Default Effect Values")});
    // The row follows.
    auto *brightness =
        qobject_cast<SliderValueWidget *>(panel->correctionRow()->controlFor(PropertyKey::brightness));
    QVERIFY(brightness);
    QCOMPARE(brightness->value(), 0.0);
    QVERIFY(!autoCorrectBox()->isChecked());
    fixture->undo();
    QCOMPARE(effect->property("brightness").toDouble(), 40.0);
    QCOMPARE(brightness->value(), 40.0);
}

void TestImageCorrectionPanel::autoCorrectionSwitchAnalytics()
{
    make();
    outsideUndo([this] { box->imageCorrectionEffect()->setProperty("autoCorrect", true); });
    showPanelFor({box});
    CheckBox *autoCorrect = autoCorrectBox();
    QVERIFY(autoCorrect);
    QVERIFY(autoCorrect->isChecked());
    clickIndicator(autoCorrect);
    QCOMPARE(box->imageCorrectionEffect()->property("autoCorrect").toBool(), false);
    clickIndicator(autoCorrect);
    QCOMPARE(box->imageCorrectionEffect()->property("autoCorrect").toBool(), true);
    QCOMPARE(mEvents.size(), 2);
    QCOMPARE(mEvents.at(0).action, QStringLiteral("ImageCorrectionDisabled"));
    QCOMPARE(mEvents.at(1).action, QStringLiteral("ImageCorrectionEnabled"));
    for (const AnalyticsEvent &event : mEvents) {
        QCOMPARE(event.category, AnalyticsCategory::SideBar);
        QCOMPARE(event.label, QString());
        QCOMPARE(event.value, -1);
    }
}

void TestImageCorrectionPanel::deletedBoxLeavesTheSlotsWithoutEffect()
{
    make();
    showPanelFor({box});
    QPointer<ImageEffect> effect = box->imageCorrectionEffect();
    CheckBox *autoCorrect = autoCorrectBox();
    fixture->project()->suspendUndo();
    fixture->sheet(0)->contentLayer()->removeItem(box);
    fixture->project()->resumeUndo();
    delete box;
    box = nullptr;
    QCOMPARE(panel->imageBox(), static_cast<ImageItem *>(nullptr));
    QCOMPARE(panel->correctionEffect(), static_cast<ImageEffect *>(nullptr));
    fixture->markUndo();
    hover(panel->backButton(), true);
    hover(panel->backButton(), false);
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QVERIFY(autoCorrect);
    clickIndicator(autoCorrect);
    panel->enablePreview();
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QVERIFY(effect.isNull());
}

void TestImageCorrectionPanel::undoneCorrectionStopsTheOldRow()
{
    make();
    outsideUndo([this] { box->setImageCorrectionEffect(nullptr); });
    // The correction comes with one step, and the panel shows it.
    box->setImageCorrectionEffect(ImageEffectFactory::createEffect(QStringLiteral("ImageCorrectionEffect")));
    showPanelFor({box});
    EffectValueWidget *row = panel->correctionRow();
    QVERIFY(row);
    ImageEffect *shown = row->effect();
    fixture->undo();
    QCOMPARE(box->imageCorrectionEffect(), static_cast<ImageEffect *>(nullptr));
    // Meanwhile the old row writes nothing and tells nothing.
    fixture->markUndo();
    clickIndicator(autoCorrectBox());
    auto *brightness = qobject_cast<SliderValueWidget *>(row->controlFor(PropertyKey::brightness));
    QTest::mouseClick(brightness->slider(), Qt::LeftButton);
    if (shown)
        QVERIFY(!shown->differsFromDefault());
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QVERIFY(mEvents.isEmpty());
    // The next update hides the panel.
    showPanelFor({box});
    QVERIFY(panel->isHidden());
}

// The shown box takes another correction (a pasted photo content brings its own, an undo the
// earlier one): the panel's row works on the box's correction at every step.
void TestImageCorrectionPanel::replacedCorrectionShowsItsRow()
{
    make();
    showPanelFor({box});
    ImageEffect *first = box->imageCorrectionEffect();
    QCOMPARE(panel->correctionRow()->effect(), first);
    box->setImageCorrectionEffect(ImageEffectFactory::createEffect(QStringLiteral("ImageCorrectionEffect")));
    ImageEffect *second = box->imageCorrectionEffect();
    QVERIFY(second && second != first);
    for (ImageEffect *expected : {second, first}) {
        EffectValueWidget *row = panel->correctionRow();
        QVERIFY(row);
        QCOMPARE(row->effect(), expected);
        QVERIFY(row->isEnabled());
        QVERIFY(!panel->isHidden());
        // Its controls write into that correction.
        auto *brightness = qobject_cast<SliderValueWidget *>(row->controlFor(PropertyKey::brightness));
        QVERIFY(brightness);
        brightness->slider()->setValue(brightness->slider()->maximum());
        QTRY_VERIFY(expected->differsFromDefault());
        if (expected == second) {
            // The slider's step, then the replacement.
            fixture->undo();
            fixture->undo();
        }
    }
}

void TestImageCorrectionPanel::enablePreview()
{
    make();
    showPanelFor({box});
    outsideUndo([this] { box->setCorrectionEffectPreview(false); });
    panel->enablePreview();
    QVERIFY(box->correctionEffectPreview());
    other->setCorrectionEffectPreview(false);
    panel->enablePreview();
    QVERIFY(!other->correctionEffectPreview());
}

void TestImageCorrectionPanel::summaryIsServedFirst()
{
    make();
    EffectPropertyWidget *summary = panel->effectSummary();
    QVERIFY(summary);
    QCOMPARE(summary->editorWidget(), fixture->editor());
    QCOMPARE(panel->editorWidget(), fixture->editor());
    // The summary already knows the box when the panel makes its row.
    ImageItem *seenBySummary = nullptr;
    RootPropertyObserver *root = fixture->project();
    outsideUndo([this] { box->setCorrectionEffectPreview(false); });
    const QMetaObject::Connection connection =
        connect(root, &RootPropertyObserver::propertyDidChange, this,
                [&](PropertyObserver *, PropertyKeyType key, const QVariant &, const QVariant &) {
                    if (key == ImageItem::correctionEffectPreviewPropertyKey())
                        seenBySummary = summary->imageBox();
                });
    showPanelFor({box});
    disconnect(connection);
    QCOMPARE(seenBySummary, box);
    QCOMPARE(summary->imageBox(), box);
    // It follows the project like a panel of its own.
    const ImageEffectContainer greyscale = ImageEffectFactory::effectContainerList().value(8);
    QCOMPARE(greyscale.name(), QStringLiteral("Greyscale"));
    box->setImageEffects(greyscale);
    QCOMPARE(summary->previewTile()->text(), QStringLiteral("Greyscale"));
}

void TestImageCorrectionPanel::refreshDuringAnUpdateIsSkipped()
{
    make();
    outsideUndo([this] { box->setCorrectionEffectPreview(false); });
    RootPropertyObserver *root = fixture->project();
    bool nestedRan = false;
    const QMetaObject::Connection connection =
        connect(root, &RootPropertyObserver::propertyDidChange, this,
                [&](PropertyObserver *, PropertyKeyType key, const QVariant &, const QVariant &) {
                    if (key != ImageItem::correctionEffectPreviewPropertyKey() || nestedRan)
                        return;
                    nestedRan = true;
                    QVERIFY(panel->isRefreshing());
                    showPanelFor({other});
                });
    showPanelFor({box});
    disconnect(connection);
    QVERIFY(nestedRan);
    QVERIFY(!panel->isRefreshing());
    QCOMPARE(panel->imageBox(), box);
    QCOMPARE(panel->effectSummary()->imageBox(), box);
    QCOMPARE(panel->correctionRow()->effect(), box->imageCorrectionEffect());
    QCOMPARE(rows().size(), 1);
}

void TestImageCorrectionPanel::texts()
{
    make();
    QCOMPARE(panel->backButton()->text(), QStringLiteral("Back to Original Image"));
    QCOMPARE(panel->backButton()->toolTip(), QStringLiteral("reset changes to image"));
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    QCoreApplication::installTranslator(&english);
    std::unique_ptr<PropertyWidget> translated(
        PropertyWidgetRegistry::create(QStringLiteral("EffectCorrectionPropertyWidget")));
    auto *englishPanel = static_cast<EffectCorrectionPropertyWidget *>(translated.get());
    QCOMPARE(englishPanel->backButton()->text(), QStringLiteral("Reset image corrections"));
    QCOMPARE(englishPanel->backButton()->toolTip(), QStringLiteral("Reset changes to image"));
    QCOMPARE(englishPanel->section()->title(), QStringLiteral("Image editing"));
    QCoreApplication::removeTranslator(&english);
}

VELMORA_TEST_MAIN(TestImageCorrectionPanel)
#include "tst_imagecorrectionpanel.moc"
