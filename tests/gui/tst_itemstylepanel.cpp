// The box style panel on a real editor page with image and text boxes: what its controls show for
// equal and differing styles, which rows a selection shows, the keys that refresh it; what each
// control writes (undo steps with their texts and contexts, own-value flags, unit conversion and the
// border width snapping), the slider drags as one step, the return to the project design style,
// the information link and values from a file that no control can show.
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ColorPicker.h"
#include "gui/ComboBox.h"
#include "gui/ComboGrid.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/DoubleSpinBox.h"
#include "gui/FlatImageButton.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "model/AttributeValue.h"
#include "model/DefaultItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/ProductAttributeKey.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/ShapePath.h"
#include "model/TextItem.h"
#include "util/ExternalLinkLoader.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTextDocument>
#include <QTranslator>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

using StyleEdit = std::function<void(DefaultItemStyle *, int index)>;
using PanelCheck = std::function<bool(DefaultItemStyleWidget *)>;

// Builds the text that an undo step or button is expected to carry for one source string in one
// translation context. Both parts go into the marker, so a step text looked up under another
// class's context does not match. The pair has to be mapped in initTestCase first.
QString marker(const char *context, const char *text)
{
    return PairTranslator::marker(QString::fromLatin1(context), QString::fromLatin1(text));
}

// The first resource of a type, and one of another group (or the last one).
QString resourceId(int type, bool last)
{
    // With last set, both the group order and the choice inside the group are reversed: of three
    // groups, index 2 is tried first and its last definition is returned. Groups without
    // definitions and the group named stool are skipped. An empty string means nothing was found,
    // which callers check before using the id.
    const QList<ResourceFactory::Group> groups =
        ResourceFactory::instance()->groups(ResourceFactory::Type(type));
    for (int i = 0; i < groups.size(); ++i) {
        const ResourceFactory::Group &group = last ? groups.at(groups.size() - 1 - i) : groups.at(i);
        if (group.name != QLatin1String("stool") && !group.definitions.isEmpty())
            return (last ? group.definitions.last() : group.definitions.first())->fileName;
    }
    return QString();
}

// Records the addresses handed to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Filled in the order of the calls, so a comparison with a whole list also notices an address
    // that was opened twice.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls the handler by its method name, so this has to stay a slot called
    // open that takes a single QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// QtTest stores the cells of a data table as meta types, so addColumn and QFETCH do not work with
// these function types without the declarations. The macro specialises a global template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(StyleEdit)
Q_DECLARE_METATYPE(PanelCheck)

class TestItemStylePanel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase and cleanupTestCase once for the whole run, but init and cleanup
    // around every test function and again around every data row. The _data functions run before
    // init, so fixture and panel are not available in them.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeByClassName();
    void labelsForTextAndImageBoxes_data();
    void labelsForTextAndImageBoxes();
    void englishTextsOfTheTextColumn();
    void reading_data();
    void reading();
    void mixedBorderWidthWritesNothing();
    void rowsForTextBoxes();
    void roundCornerValue();
    void optimisationRow_data();
    void optimisationRow();
    void noEditedStyleDisablesThePanel();
    void editedTextBoxIsIncluded();
    void refreshingKeys_data();
    void refreshingKeys();
    void serverEnhancementAttributeRefreshes();
    void imageLabelRowInDesignerBuilds();

    void colourChanges_data();
    void colourChanges();
    void borderSwitchIsOneStep();
    void borderWidthSnapping_data();
    void borderWidthSnapping();
    void snappingFunction_data();
    void snappingFunction();
    void opacityDragIsOneStep();
    void opacityTypedIsOneStepPerStyle();
    void dragClosesWhenPanelIsHidden();
    void roundCornerDrag();
    void roundCornersSwitch();
    void choosersShowingMixedWriteNothing();
    void shadowSwitchStepPerStyle();
    void shadowValuesAreOwnAndUnconverted_data();
    void shadowValuesAreOwnAndUnconverted();
    void optimisationSwitch();
    void useProjectDesignStyle();
    void useProjectDesignStyleOnText();
    void useProjectDesignStyleWhileTyping();
    void imageLabelChangesTheAnchorOnly();
    void refreshAddsNoStep();
    void informationLink_data();
    void informationLink();

    void roundCornersOfBoxesWithoutSize();
    void boxGoneSinceTheSelection();
    void unknownShapeAndStencilIds();
    void anchorWithoutShapeBeginsNoDrag();

private:
    // Leaving out the rectangle puts the box on the next free place of a small grid. Tests that
    // work with corner radii pass their own rectangle, because the radius depends on the size of
    // the box.
    ImageItem *addImageBox(const QRectF &rect = QRectF());
    TextItem *addTextBox();
    void makePanel(bool forTextBoxes);
    void quietly(const std::function<void()> &change);
    // Selects the items on the page and then hands the resulting state to the panel, the way most
    // tests bring a selection into it.
    void show(const QList<Item *> &items);
    static DefaultItemStyle *styleOf(Item *item)
    {
        // The cast gives null for an item whose style is of another class. The tests use the
        // result without a check, so they may call this only for image and text boxes that carry a
        // DefaultItemStyle.
        return qobject_cast<DefaultItemStyle *>(item->itemStyle());
    }
    void enableServerEnhancement();

    PairTranslator mTranslator;
    // Declared before the panel, so that the panel is destroyed first even without cleanup; it
    // works on styles and a selection state that come from the fixture.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<DefaultItemStyleWidget> panel;
    // Boxes added in the current test, image and text boxes together. It only serves to spread
    // them over the page and is set back to zero by init.
    int mBoxCount = 0;
};

// Maps each step text to the class whose translation context is expected to supply it. Shadow
// texts belong to ItemStyle, the other style texts to DefaultItemStyle, and the shape change and
// the return to the design style to the panel's own class. Moving a tr() call to another class
// therefore breaks the comparisons with marker().
void TestItemStylePanel::initTestCase()
{
    for (const char *text :
         {"fill color changed", "Border color changed", "Border line type changed", "Border width changed",
          "Opacity changed", "background Opacity changed", "Stencil changed"})
        mTranslator.map("DefaultItemStyle", text);
    for (const char *text : {"shapePath changed", "Use Project Design Style"})
        mTranslator.map("DefaultItemStyleWidget", text);
    for (const char *text : {"has Shadow changed", "shadowXOffset changed", "shadowYOffset changed",
                             "shadowBlurRadius changed", "Shadow color changed", "Shadow opacity changed"})
        mTranslator.map("ItemStyle", text);
    for (const char *text : {"Optimize image in PDF changed", "Image Label changed"})
        mTranslator.map("ImageItem", text);
    QCoreApplication::installTranslator(&mTranslator);
}

// These are the two schemes that informationLink registers and leaves in place between its rows;
// the mailto handler is taken back inside that test.
void TestItemStylePanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TestItemStylePanel::init()
{
    // A unit stored by an earlier row would change ranges and conversions, so the setting is
    // cleared before the panel is built. A test that wants another unit or designer mode sets it
    // and then builds the panel again with makePanel.
    QSettings().remove(QStringLiteral("displayUnit"));
    setThemePackDesignerModeForTesting(std::nullopt);
    fixture = std::make_unique<PanelFixture>();
    // When a check fails in init, QtTest skips the test function, so no test runs on a project
    // that could not be built.
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    mBoxCount = 0;
    makePanel(false);
}

void TestItemStylePanel::cleanup()
{
    // The panel goes before the fixture, because the styles it edits belong to items of the
    // fixture's project. The mode and the unit are put back as well, so that a test which changed
    // them leaves nothing behind for the next one.
    panel.reset();
    fixture.reset();
    setThemePackDesignerModeForTesting(std::nullopt);
    QSettings().remove(QStringLiteral("displayUnit"));
}

void TestItemStylePanel::makePanel(bool forTextBoxes)
{
    // The old panel is destroyed before the new one is constructed. Assigning the new one directly
    // would leave two panels alive for a moment, both able to react to the same project.
    panel.reset();
    panel = std::make_unique<DefaultItemStyleWidget>(nullptr, forTextBoxes);
    panel->setSelectionState(fixture->selectionState());
}

ImageItem *TestItemStylePanel::addImageBox(const QRectF &rect)
{
    // Twenty places to a row at a distance of 12, so the 10 by 10 boxes keep a gap of 2: box 0
    // starts at (5, 5), box 19 at (233, 5) and box 20 at (5, 17). QRectF::isNull looks at the size
    // only, so a rectangle with zero width and zero height is replaced by a grid place, whatever
    // its position.
    const QRectF place =
        rect.isNull() ? QRectF(5 + 12 * (mBoxCount % 20), 5 + 12 * (mBoxCount / 20), 10, 10) : rect;
    ++mBoxCount;
    return fixture->addBox<ImageItem>(place);
}

TextItem *TestItemStylePanel::addTextBox()
{
    // The count is raised before it is used, so the first text box of an empty page starts at x =
    // 17. The row at y = 150 lies below the image grid. The distance of 12 is less than the width
    // of 40, so two neighbouring text boxes would overlap; the tests here add at most one each.
    ++mBoxCount;
    return fixture->addBox<TextItem>(QRectF(5 + 12 * mBoxCount, 150, 40, 20));
}

void TestItemStylePanel::quietly(const std::function<void()> &change)
{
    // Preparation runs with undo suspended, so it leaves no steps that a later count or an undo()
    // would run into. The notifications of the changed objects are not held back here, only the
    // recording.
    fixture->project()->suspendUndo();
    change();
    fixture->project()->resumeUndo();
}

void TestItemStylePanel::show(const QList<Item *> &items)
{
    // The order matters: selectionState() is asked only after the new selection has been made,
    // otherwise the panel would be given the previous one.
    fixture->selectItems(items);
    panel->updateFromSelection(fixture->selectionState());
}

void TestItemStylePanel::enableServerEnhancement()
{
    // The setting belongs to the project and not to a box, and the image optimisation row depends
    // on it. Setting it quietly keeps it out of the step counts.
    quietly([&] {
        fixture->project()->setAttribute(
            ProductAttribute::serverImageEnhancement,
            AttributeValue(ProductAttribute::serverImageEnhancement,
                           {{AttributeValueKeys::id, AttributeValueIds::serverImageEnhancementOn}}));
    });
    // A failed check here leaves only this helper. The calling test goes on, though it is already
    // recorded as failed.
    QVERIFY(fixture->project()->isServerImageEnhancementEnabled());
}

// The registry finds the class by the name string alone. The result has no parent, so the caller
// owns it, which is why it goes straight into a unique_ptr.
void TestItemStylePanel::madeByClassName()
{
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("DefaultItemStyleWidget")));
    auto *styles = qobject_cast<DefaultItemStyleWidget *>(made.get());
    QVERIFY(styles);
    QVERIFY(!made->parent());
    // The side bar builds it for text boxes.
    QVERIFY(styles->isForTextBoxes());
}

void TestItemStylePanel::labelsForTextAndImageBoxes_data()
{
    QTest::addColumn<bool>("forTextBoxes");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("tooltips");
    // The tooltips are listed in the order in which the test collects them: shadow y, shadow x,
    // shadow switch, border switch, fill, opacity, stencil and shape. The last two are empty for
    // text boxes. Captions are plain source strings, because initTestCase maps no pair for them.
    QTest::newRow("image boxes") << false << QStringList{"Background", "Opacity"}
                                 << QStringList{"offset shadow from image box on y-axis",
                                                "offset shadow from image box on x-axis",
                                                "add shadow to image box",
                                                "add border to image box",
                                                "fill image box with colour",
                                                "change image opacity",
                                                "place template on image box",
                                                "select image box shape"};
    QTest::newRow("text boxes") << true << QStringList{"TextBackground", "TextOpacity"}
                                << QStringList{"offset shadow from text on y-axis",
                                               "offset shadow from text on x-axis",
                                               "add shadow to text",
                                               "add border to text box",
                                               "fill text box with colour",
                                               "change text opacity",
                                               "",
                                               ""};
}

void TestItemStylePanel::labelsForTextAndImageBoxes()
{
    QFETCH(bool, forTextBoxes);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, tooltips);
    makePanel(forTextBoxes);
    QStringList shown;
    // findChildren also returns labels in hidden rows, so this checks what was built and not what
    // the current selection shows.
    for (const QLabel *label : panel->findChildren<QLabel *>())
        shown.append(label->text());
    for (const QString &caption : captions)
        QVERIFY2(shown.contains(caption), qPrintable(caption));
    // These captions are the same in both columns; only the background and opacity captions differ
    // and come from the data row.
    for (const char *caption : {"Borderwidth", "Bordercolor", "Round corner", "ShadowXOffset",
                                "ShadowYOffset", "ShadowBlurRadius", "ShadowColor"})
        QVERIFY2(shown.contains(QLatin1String(caption)), caption);
    // The label row belongs to designer mode, which init leaves at its default.
    // imageLabelRowInDesignerBuilds covers the other case.
    QVERIFY(!shown.contains(QStringLiteral("Image Label")));
    const QStringList actual{panel->shadowYOffsetBox()->toolTip(), panel->shadowXOffsetBox()->toolTip(),
                             panel->shadowSwitch()->toolTip(),     panel->borderSwitch()->toolTip(),
                             panel->fillColorButton()->toolTip(),  panel->opacitySlider()->toolTip(),
                             panel->stencilChooser()->toolTip(),   panel->shapeChooser()->toolTip()};
    QCOMPARE(actual, tooltips);
    // The switches drop the colon of their label; the shared tooltips stay.
    QCOMPARE(panel->borderSwitch()->text(), QStringLiteral("Border"));
    QCOMPARE(panel->shadowSwitch()->text(), QStringLiteral("Shadow"));
    QCOMPARE(panel->roundCornersSwitch()->text(), QStringLiteral("Round Corners"));
    QCOMPARE(panel->optimizeSwitch()->text(), QStringLiteral("Image Optimization"));
    QCOMPARE(panel->roundCornersSwitch()->toolTip(), QStringLiteral("add round corners"));
    QCOMPARE(panel->optimizeInfoButton()->objectName(), QStringLiteral("OptimizeImageInPdfButton"));
    QCOMPARE(panel->designStyleButton()->objectName(), QStringLiteral("UseProjectDesignStyleButton"));
    // Unlike the captions above, this text is one of the pairs mapped in initTestCase, so the
    // marker is expected and not the plain source string.
    QCOMPARE(panel->designStyleButton()->text(),
             marker("DefaultItemStyleWidget", "Use Project Design Style"));
    // Control ranges.
    QCOMPARE(panel->borderWidthBox()->minimum(), 0.5);
    // The limits hold for the default unit. The lower one matters beyond typing: it is also what
    // the box shows when the selected styles have different widths.
    QCOMPARE(panel->borderWidthBox()->maximum(), 10.0);
    QCOMPARE(panel->borderWidthBox()->singleStep(), 0.25);
    QCOMPARE(panel->shadowXOffsetBox()->minimum(), -5.0);
    QCOMPARE(panel->shadowBlurRadiusBox()->maximum(), 20.0);
    QCOMPARE(panel->roundCornerSlider()->value(), 10.0);
    // isHidden tells whether a widget itself was hidden and works although the panel is never
    // shown on screen in this test. isVisible would be false for every row and prove nothing.
    QVERIFY(panel->roundCornerSliderRow()->isHidden());
    QVERIFY(!panel->imageLabelField());
    // Both choosers have a switch box, but only the stencil can be switched off as a whole, so
    // only its switch is shown.
    QVERIFY(!panel->stencilChooser()->switchBox()->isHidden());
    QVERIFY(panel->shapeChooser()->switchBox()->isHidden());
}

// The built-in English translation gives the text column its own wording.
void TestItemStylePanel::englishTextsOfTheTextColumn()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    // Qt asks the translator installed last first, so the English file takes precedence over the
    // marker translator. The panels have to be built while it is installed.
    QCoreApplication::installTranslator(&english);
    makePanel(true);
    QStringList shownText;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        shownText.append(label->text());
    makePanel(false);
    QStringList shownImage;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        shownImage.append(label->text());
    const QString imageTooltip = panel->shadowSwitch()->toolTip();
    // All texts have been collected by now. Removing the translator before the checks means that a
    // failing check, which returns at once, cannot leave it installed.
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(shownText.contains(QStringLiteral("Text box background colour")),
             qPrintable(shownText.join('|')));
    QVERIFY(shownText.contains(QStringLiteral("Opacity text")));
    QVERIFY(shownImage.contains(QStringLiteral("Opacity image")));
    QVERIFY(shownImage.contains(QStringLiteral("Background colour")));
    QCOMPARE(imageTooltip, QStringLiteral("Add shadow to image box"));
}

// The edit of each row is run for two boxes, with index 0 for the first and 1 for the second, so a
// row makes the styles differ by branching on the index. The check then looks only at the controls
// of the panel.
void TestItemStylePanel::reading_data()
{
    QTest::addColumn<StyleEdit>("edit");
    QTest::addColumn<PanelCheck>("check");
    // Index 0 takes the first value and index 1 the second, so opacities(0.3, 0.3) makes equal
    // styles and opacities(0.3, 0.5) differing ones.
    const auto opacities = [](double a, double b) {
        return StyleEdit([a, b](DefaultItemStyle *style, int index) { style->setOpacity(index ? b : a); });
    };
    // Differing opacities show the full 100 and neither value nor an average, while equal ones
    // show their own value, 0.3 as 30.
    QTest::newRow("opacities differ")
        << opacities(0.3, 0.5)
        << PanelCheck([](DefaultItemStyleWidget *p) { return p->opacitySlider()->value() == 100.0; });
    QTest::newRow("opacities equal") << opacities(0.3, 0.3) << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->opacitySlider()->value() == 30.0;
    });
    // The fallback is not the same for every slider: differing shadow opacities show 0, where the
    // box opacity shows 100.
    QTest::newRow("shadow opacities differ") << StyleEdit([](DefaultItemStyle *style, int index) {
        style->setOwnShadowOpacity(index ? 0.2 : 0.7);
    }) << PanelCheck([](DefaultItemStyleWidget *p) { return p->shadowOpacitySlider()->value() == 0.0; });
    QTest::newRow("fill colours differ") << StyleEdit([](DefaultItemStyle *style, int index) {
        style->setFillColor(index ? Qt::red : Qt::blue);
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->fillColorButton()->color() == QColor(Qt::transparent);
    });
    QTest::newRow("fill colours equal")
        << StyleEdit([](DefaultItemStyle *style, int) { style->setFillColor(Qt::red); })
        << PanelCheck(
               [](DefaultItemStyleWidget *p) { return p->fillColorButton()->color() == QColor(Qt::red); });
    // The switch is on only if every style has a border. One solid style out of two is not enough,
    // and the settings below it stay hidden.
    QTest::newRow("solid and no border") << StyleEdit([](DefaultItemStyle *style, int index) {
        style->setOwnBorderLineType(index ? Qt::NoPen : Qt::SolidLine);
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return !p->borderSwitch()->isChecked() && p->borderSettings()->isHidden();
    });
    // 1.25 is a multiple of the 0.25 step, so the value can be shown exactly and the snapping
    // plays no part in this row.
    QTest::newRow("both solid, widths in mm") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setOwnBorderLineType(Qt::SolidLine);
        style->setOwnBorderWidth(1.25);
        style->setOwnBorderColor(Qt::green);
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->borderSwitch()->isChecked() && !p->borderSettings()->isHidden() &&
               p->borderWidthBox()->value() == 1.25 && p->borderColorButton()->color() == QColor(Qt::green);
    });
    // Without a fill or an image the shadow switch is disabled. It still shows the stored state,
    // so it is checked and disabled at the same time, while the settings stay hidden.
    QTest::newRow("transparent box without image, shadow on") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setFillColor(Qt::transparent);
        style->setOwnHasShadow(true);
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return !p->shadowSwitch()->isEnabled() && p->shadowSwitch()->isChecked() &&
               p->shadowSettings()->isHidden();
    });
    QTest::newRow("coloured box, shadow on") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setFillColor(Qt::white);
        style->setOwnHasShadow(true);
        style->setOwnShadowOffsetX(1.5);
        style->setOwnShadowBlurRadius(3);
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->shadowSwitch()->isEnabled() && !p->shadowSettings()->isHidden() &&
               p->shadowXOffsetBox()->value() == 1.5 && p->shadowBlurRadiusBox()->value() == 3.0;
    });
    // The first box has basic_01.svg, the shape that counts as rounded, and the second does not.
    // That is too little for the round corner switch, and the chooser shows its entry for
    // differing values, whose id is two hyphens.
    QTest::newRow("shapes differ") << StyleEdit([](DefaultItemStyle *style, int index) {
        style->setShapeId(index ? QStringLiteral("basic_00.svg") : QStringLiteral("basic_01.svg"));
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->shapeChooser()->currentId() == QLatin1String("--") &&
               !p->roundCornersSwitch()->isChecked() && p->roundCornerSliderRow()->isHidden();
    });
    QTest::newRow("both rounded") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setShapeId(QStringLiteral("basic_01.svg"));
    }) << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->shapeChooser()->currentId() == QLatin1String("basic_01.svg") &&
               p->roundCornersSwitch()->isChecked() && !p->roundCornerSliderRow()->isHidden();
    });
}

void TestItemStylePanel::reading()
{
    QFETCH(StyleEdit, edit);
    QFETCH(PanelCheck, check);
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    // The styles are changed before the mark is set and before the panel sees them, so any step
    // counted at the end comes from the panel writing while it only fills its controls.
    quietly([&] {
        edit(styleOf(a), 0);
        edit(styleOf(b), 1);
    });
    fixture->markUndo();
    show({a, b});
    QVERIFY(panel->isEnabled());
    QVERIFY(check(panel.get()));
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

// Widths of 1.0 and 2.0 cannot be shown together, so the box falls back to its minimum of 0.5.
// Setting a spin box normally reports a change; if that reached the write path, both styles would
// end up at 0.5 just by being selected.
void TestItemStylePanel::mixedBorderWidthWritesNothing()
{
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    quietly([&] {
        styleOf(a)->setOwnBorderWidth(1.0);
        styleOf(b)->setOwnBorderWidth(2.0);
    });
    fixture->markUndo();
    show({a, b});
    QCOMPARE(panel->borderWidthBox()->value(), 0.5);
    QCOMPARE(styleOf(a)->borderWidth(), 1.0);
    QCOMPARE(styleOf(b)->borderWidth(), 2.0);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestItemStylePanel::rowsForTextBoxes()
{
    makePanel(true);
    TextItem *text = addTextBox();
    show({text});
    // These rows are hidden by what is selected and not by how the panel was built: the same panel
    // shows them again for an image box below.
    for (QWidget *row :
         {panel->shapeChooserRow(), panel->stencilChooserRow(), panel->shapeChooserLine(),
          panel->roundCornersSwitchRow(), panel->roundCornerSliderRow(), panel->roundCornerSliderLine()})
        QVERIFY(row->isHidden());
    // The separator below the stencil row is left out of the hiding, unlike the separators of the
    // shape and round corner rows.
    QVERIFY(!panel->stencilChooserLine()->isHidden());
    // Image boxes bring them back.
    ImageItem *box = addImageBox();
    show({box});
    for (QWidget *row : {panel->shapeChooserRow(), panel->stencilChooserRow(), panel->shapeChooserLine(),
                         panel->roundCornersSwitchRow()})
        QVERIFY(!row->isHidden());
    // A mix of both is no selection of image boxes.
    show({box, text});
    QVERIFY(panel->shapeChooserRow()->isHidden());
}

// The slider shows the radius as a percentage of half the shorter side. The box measures 100 by
// 60, so half the shorter side is 30, and a control point at x = 15 gives 50.
void TestItemStylePanel::roundCornerValue()
{
    ImageItem *box = addImageBox(QRectF(10, 10, 100, 60));
    quietly([&] {
        styleOf(box)->setShapeId(QStringLiteral("basic_01.svg"));
        ShapePath *shape = styleOf(box)->shapePath();
        // The result is dropped; the call is made for the shape's sake before a control point is
        // set. Every test that sets a point directly does it in this order.
        shape->path();
        shape->setControlPoint(0, QPointF(15, 0));
    });
    show({box});
    QCOMPARE(panel->roundCornerSlider()->value(), 50.0);
    QVERIFY(panel->roundCornersSwitch()->isChecked());
}

void TestItemStylePanel::optimisationRow_data()
{
    QTest::addColumn<bool>("enhancement");
    QTest::addColumn<bool>("withImages");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no enhancement") << false << true << false;
    // The project setting alone does not bring up the row; with no image in any selected box it
    // stays hidden.
    QTest::newRow("boxes without images") << true << false << false;
    QTest::newRow("enhancement and images") << true << true << true;
}

void TestItemStylePanel::optimisationRow()
{
    QFETCH(bool, enhancement);
    QFETCH(bool, withImages);
    QFETCH(bool, shown);
    if (enhancement)
        enableServerEnhancement();
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    if (withImages) {
        QVERIFY(fixture->assignPhoto(a, QSize(40, 30)));
        QVERIFY(fixture->assignPhoto(b, QSize(40, 30)));
        // One box optimises and the other does not, so the first look at the switch meets a mixed
        // selection.
        quietly([&] {
            a->setOptimizeImageInPdf(true);
            b->setOptimizeImageInPdf(false);
        });
    }
    show({a, b});
    QCOMPARE(!panel->optimizeSwitch()->isHidden(), shown);
    QCOMPARE(!panel->optimizeInfoButton()->isHidden(), shown);
    if (shown) {
        // Checked only when every box optimises.
        QVERIFY(!panel->optimizeSwitch()->isChecked());
        // The second box is changed quietly and the selection is shown again, so this checks how
        // the panel reads the flags and does not depend on a notification.
        quietly([&] { b->setOptimizeImageInPdf(true); });
        show({a, b});
        QVERIFY(panel->optimizeSwitch()->isChecked());
    }
}

// An empty selection disables the panel but leaves the controls as they were: the slider keeps the
// 20 of the last box. The later change to 0.6 would give 60 if the panel were still following that
// style.
void TestItemStylePanel::noEditedStyleDisablesThePanel()
{
    ImageItem *box = addImageBox();
    quietly([&] { styleOf(box)->setOpacity(0.2); });
    show({box});
    QCOMPARE(panel->opacitySlider()->value(), 20.0);
    show({});
    QVERIFY(!panel->isEnabled());
    QVERIFY(panel->editedStyles().isEmpty());
    // Nothing is refreshed without an edited style.
    styleOf(box)->setOpacity(0.6);
    QCOMPARE(panel->opacitySlider()->value(), 20.0);
}

void TestItemStylePanel::editedTextBoxIsIncluded()
{
    // Only the image box is selected. The text box joins the edited styles solely because its text
    // is being edited, so both have to be in the list.
    ImageItem *box = addImageBox();
    TextItem *text = addTextBox();
    quietly([&] { text->setHtmlString(QStringLiteral("Hello")); });
    fixture->selectItems({box});
    auto *graphics = dynamic_cast<ItemGraphics *>(text->graphics(fixture->scene()));
    QVERIFY(graphics);
    fixture->scene()->setEditingItemGraphics(graphics, QPointF(), false);
    const EditorSelectionState state = fixture->selectionState();
    // Confirms that the scene really reports the editing before the panel is asked; otherwise a
    // missing style could not be told apart from a failed setup.
    QVERIFY(state.editFlags.has(SceneFlags::EditingTextBox));
    panel->updateFromSelection(state);
    const QList<DefaultItemStyle *> styles = panel->editedStyles();
    QVERIFY(styles.contains(styleOf(text)));
    QVERIFY(styles.contains(styleOf(box)));
    // Ends the editing while the scene and the text box still exist, so cleanup does not tear down
    // a page with an open editor.
    fixture->scene()->setEditingItemGraphics(nullptr, QPointF(), false);
}

void TestItemStylePanel::refreshingKeys_data()
{
    // The change, on the shown box (0) or another one (1); the shown control after it. The panel's
    // controls are set to other values first, without writing, so that a refresh shows.
    QTest::addColumn<StyleEdit>("change");
    QTest::addColumn<int>("target");
    QTest::addColumn<PanelCheck>("refreshed");
    // The counterpart to the next row: a width changed on a box that is not shown must leave the
    // control alone, so the 4.0 placed there by the test has to survive.
    QTest::newRow("borderWidth elsewhere")
        << StyleEdit([](DefaultItemStyle *style, int) { style->setBorderWidth(3); }) << 1
        << PanelCheck([](DefaultItemStyleWidget *p) { return p->borderWidthBox()->value() == 4.0; });
    QTest::newRow("borderWidth") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setBorderWidth(3);
    }) << 0 << PanelCheck([](DefaultItemStyleWidget *p) { return p->borderWidthBox()->value() == 3.0; });
    // Control points refresh the slider even when they change on another box. The slider, set to 0
    // by the test, returns to the 50 of the shown box. Had the panel read the changed box, it
    // would show 20, since 5 is a fifth of half its side of 25.
    QTest::newRow("controlPoints elsewhere") << StyleEdit([](DefaultItemStyle *style, int) {
        ShapePath *shape = style->shapePath();
        shape->path();
        shape->setControlPoint(0, QPointF(5, 0));
    }) << 1 << PanelCheck([](DefaultItemStyleWidget *p) { return p->roundCornerSlider()->value() == 50.0; });
    // One key affects two controls: the colour button follows, and because the box has no image,
    // losing its fill also disables the shadow switch.
    QTest::newRow("fillColor") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setFillColor(Qt::transparent);
    }) << 0 << PanelCheck([](DefaultItemStyleWidget *p) {
        return p->fillColorButton()->color() == QColor(Qt::transparent) && !p->shadowSwitch()->isEnabled();
    });
    QTest::newRow("useOwnProperty") << StyleEdit([](DefaultItemStyle *style, int) {
        // The values stay; without their flags the design style's values show.
        style->setUseOwnProperty(0);
    }) << 0 << PanelCheck([](DefaultItemStyleWidget *p) {
        return !p->borderSwitch()->isChecked() && p->borderWidthBox()->value() == 0.5 &&
               p->shadowXOffsetBox()->value() == 0.0 && p->borderColorButton()->color() == QColor(Qt::black);
    });
    QTest::newRow("opacity") << StyleEdit([](DefaultItemStyle *style, int) {
        style->setOpacity(0.25);
    }) << 0 << PanelCheck([](DefaultItemStyleWidget *p) { return p->opacitySlider()->value() == 25.0; });
    // Opacity on another box is ignored like the border width, so the 70 set by the test stays.
    QTest::newRow("opacity elsewhere")
        << StyleEdit([](DefaultItemStyle *style, int) { style->setOpacity(0.25); }) << 1
        << PanelCheck([](DefaultItemStyleWidget *p) { return p->opacitySlider()->value() == 70.0; });
}

void TestItemStylePanel::refreshingKeys()
{
    QFETCH(StyleEdit, change);
    QFETCH(int, target);
    QFETCH(PanelCheck, refreshed);
    // Rounded boxes with own border and shadow values that differ from the design style's.
    ImageItem *box = addImageBox(QRectF(10, 10, 100, 50));
    ImageItem *other = addImageBox(QRectF(10, 100, 50, 50));
    ProjectDesignStyle *design = fixture->project()->designStyle();
    QVERIFY(design);
    // Every design style value differs from the own value of the boxes. Clearing the own-value
    // flags therefore changes each control that the useOwnProperty row looks at: no border instead
    // of a solid one, 0.5 instead of 2, offset 0 instead of 2, black instead of red.
    quietly([&] {
        design->setBorderLineType(Qt::NoPen);
        design->setBorderWidth(0.5);
        design->setBorderColor(Qt::black);
        design->setShadowOffsetX(0);
        for (ImageItem *item : {box, other}) {
            styleOf(item)->setShapeId(QStringLiteral("basic_01.svg"));
            styleOf(item)->setFillColor(Qt::white);
            styleOf(item)->setOwnBorderLineType(Qt::SolidLine);
            styleOf(item)->setOwnBorderWidth(2);
            styleOf(item)->setOwnBorderColor(Qt::red);
            styleOf(item)->setOwnShadowOffsetX(2);
            styleOf(item)->setOwnHasShadow(true);
        }
        ShapePath *shape = styleOf(box)->shapePath();
        shape->path();
        shape->setControlPoint(0, QPointF(12.5, 0));
    });
    show({box});
    QCOMPARE(panel->roundCornerSlider()->value(), 50.0);
    QVERIFY(panel->borderSwitch()->isChecked());
    QVERIFY(panel->shadowSwitch()->isEnabled());
    {
        // The blocker keeps the spin box from reporting the 4.0, which would otherwise be written
        // to the shown style. It lasts only for this block, so the control reports normally again
        // before the change is made.
        QSignalBlocker blockWidth(panel->borderWidthBox());
        panel->borderWidthBox()->setValue(4.0);
    }
    // Both values go through the outer slider widget. Tests that want a slider to write use its
    // inner slider or spin box instead.
    panel->roundCornerSlider()->setValue(0);
    panel->opacitySlider()->setValue(70);
    fixture->markUndo();
    // The index passed is always 0, because these rows never branch on it; the target column alone
    // decides which box is changed.
    change(styleOf(target ? other : box), 0);
    QVERIFY(refreshed(panel.get()));
}

// The attribute is set directly and the selection is not shown again, so the row can appear only
// through the project's notification. The box needs a photo, since the row stays hidden for boxes
// without images.
void TestItemStylePanel::serverEnhancementAttributeRefreshes()
{
    ImageItem *box = addImageBox();
    QVERIFY(fixture->assignPhoto(box, QSize(40, 30)));
    show({box});
    QVERIFY(panel->optimizeSwitch()->isHidden());
    fixture->project()->setAttribute(
        ProductAttribute::serverImageEnhancement,
        AttributeValue(ProductAttribute::serverImageEnhancement,
                       {{AttributeValueKeys::id, AttributeValueIds::serverImageEnhancementOn}}));
    QVERIFY(!panel->optimizeSwitch()->isHidden());
}

void TestItemStylePanel::imageLabelRowInDesignerBuilds()
{
    // The mode has to be set before the panel is built; the panel made by init has no label field
    // at all.
    setThemePackDesignerModeForTesting(true);
    makePanel(false);
    QVERIFY(panel->imageLabelField());
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    quietly([&] { a->setImageLabel(QStringLiteral("front")); });
    show({a});
    QVERIFY(!panel->imageLabelRow()->isHidden());
    QCOMPARE(panel->imageLabelField()->text(), QStringLiteral("front"));
    // A label belongs to one image box, so the row disappears for two boxes and, further down, for
    // a text box.
    show({a, b});
    QVERIFY(panel->imageLabelRow()->isHidden());
    TextItem *text = addTextBox();
    show({text});
    QVERIFY(panel->imageLabelRow()->isHidden());
}

// ---- changes

void TestItemStylePanel::colourChanges_data()
{
    // The flag column holds the own-value flag that the change has to add. It is 0 for the fill,
    // because a fill colour is not taken from the design style and changes no flag.
    QTest::addColumn<int>("control"); // 0 fill, 1 border, 2 shadow
    QTest::addColumn<QString>("stepText");
    QTest::addColumn<quint64>("flag");
    QTest::newRow("fill") << 0 << marker("DefaultItemStyle", "fill color changed") << quint64(0);
    QTest::newRow("border") << 1 << marker("DefaultItemStyle", "Border color changed")
                            << quint64(ItemStyle::OverrideBorderColor);
    QTest::newRow("shadow") << 2 << marker("ItemStyle", "Shadow color changed")
                            << quint64(ItemStyle::OverrideShadowColor);
}

void TestItemStylePanel::colourChanges()
{
    QFETCH(int, control);
    QFETCH(QString, stepText);
    QFETCH(quint64, flag);
    // Both modes run on the same fixture, so the second round adds two more boxes next to the
    // first two. The panel is built again because the mode has changed.
    for (bool designer : {false, true}) {
        setThemePackDesignerModeForTesting(designer);
        makePanel(false);
        ImageItem *a = addImageBox();
        ImageItem *b = addImageBox();
        quietly([&] {
            for (ImageItem *box : {a, b}) {
                styleOf(box)->setFillColor(Qt::white);
                styleOf(box)->setOwnHasShadow(true);
                // Replaces the whole set of flags with just the shadow one. The comparison below
                // can then demand exactly this flag plus the one from the data row, and would
                // notice any other flag being set or lost.
                styleOf(box)->setUseOwnProperty(ItemStyle::OverrideHasShadow);
                // A colour that no control writes. Whether it survives tells the modes apart: in
                // designer mode a change also goes into the original colours, otherwise they keep
                // 7, 7, 7.
                styleOf(box)->setOriginalFillColor(QColor(7, 7, 7));
                styleOf(box)->setOriginalBorderColor(QColor(7, 7, 7));
                styleOf(box)->setOriginalShadowColor(QColor(7, 7, 7));
            }
        });
        show({a, b});
        QVERIFY(panel->shadowSwitch()->isEnabled());
        fixture->markUndo();
        // The fill is made transparent on purpose, to take away what the shadow needs; the other
        // two controls get an ordinary colour.
        const QColor colour = control == 0 ? QColor(Qt::transparent) : QColor(10, 20, 30);
        ColorPicker *picker = control == 0   ? panel->fillColorButton()
                              : control == 1 ? panel->borderColorButton()
                                             : panel->shadowColorButton();
        // The signal is raised directly, which is what the panel hears after a colour was chosen,
        // so no colour dialog has to be opened.
        emit picker->colorChanged(colour);
        // Two boxes are changed but only one step is expected, so a single undo takes the colour
        // back from both.
        QCOMPARE(fixture->stepTextsSinceMark(), QStringList{stepText});
        for (ImageItem *box : {a, b}) {
            DefaultItemStyle *style = styleOf(box);
            const QColor stored = control == 0   ? style->fillColor()
                                  : control == 1 ? style->borderColor()
                                                 : style->shadowColor();
            QCOMPARE(stored, colour);
            QCOMPARE(style->useOwnProperty(), quint64(ItemStyle::OverrideHasShadow) | flag);
            const QColor original = control == 0   ? style->originalFillColor()
                                    : control == 1 ? style->originalBorderColor()
                                                   : style->originalShadowColor();
            QCOMPARE(original, designer ? colour : QColor(7, 7, 7));
        }
        // A transparent fill on boxes without image: the shadow switch is evaluated again.
        QCOMPARE(panel->shadowSwitch()->isEnabled(), control != 0);
    }
}

// Three styles change in one step, where shadowSwitchStepPerStyle expects one step per style. The
// undo has to take back the line type together with its own-value flag; otherwise a box would be
// cut off from later changes of the design style.
void TestItemStylePanel::borderSwitchIsOneStep()
{
    QList<Item *> boxes{addImageBox(), addImageBox(), addImageBox()};
    quietly([&] {
        // With no border in the design style and no own flags on the boxes, the switch is sure to
        // start unchecked, so one click turns it on.
        fixture->project()->designStyle()->setBorderLineType(Qt::NoPen);
        for (Item *box : boxes)
            styleOf(box)->setUseOwnProperty(0);
    });
    show(boxes);
    QVERIFY(!panel->borderSwitch()->isChecked());
    QVERIFY(panel->borderSettings()->isHidden());
    fixture->markUndo();
    panel->borderSwitch()->click();
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("DefaultItemStyle", "Border line type changed")});
    for (Item *box : boxes) {
        QCOMPARE(styleOf(box)->borderLineType(), Qt::SolidLine);
        QVERIFY(styleOf(box)->usesOwnProperty(ItemStyle::OverrideBorderLineType));
    }
    QVERIFY(!panel->borderSettings()->isHidden());
    fixture->undo();
    for (Item *box : boxes) {
        QCOMPARE(styleOf(box)->borderLineType(), Qt::NoPen);
        QVERIFY(!styleOf(box)->usesOwnProperty(ItemStyle::OverrideBorderLineType));
    }
    // The undo refreshes the panel.
    QVERIFY(!panel->borderSwitch()->isChecked());
}

void TestItemStylePanel::borderWidthSnapping_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("storedMm");
    // Widths go to the nearest multiple of 0.25 in the shown unit. 0.6 is 2.4 steps and becomes 2,
    // so 0.5; 0.62 is 2.48 steps and gives the same; 0.63 is 2.52 steps and becomes 3, so 0.75;
    // 1.88 is 7.52 steps and becomes 8, so 2.0.
    QTest::newRow("mm 0.6") << 0 << "0.6" << 0.5 << 0.5;
    QTest::newRow("mm 0.63") << 0 << "0.63" << 0.75 << 0.75;
    QTest::newRow("mm 0.62") << 0 << "0.62" << 0.5 << 0.5;
    QTest::newRow("mm 1.25") << 0 << "1.25" << 1.25 << 1.25;
    QTest::newRow("mm 1.88 up") << 0 << "1.88" << 2.0 << 2.0;
    // The snapping works on the centimetre value as typed, and only the result is converted: 0.5
    // stays 0.5 and is stored as 5 mm.
    QTest::newRow("cm 0.5") << 1 << "0.5" << 0.5 << 5.0;
    // Inches and metres: the range collapses to its maximum (the box takes no other value, so the
    // change is reported as the box would), and the stored width is the shown one.
    QTest::newRow("in") << 3 << "0.39" << 0.39 << 0.39 * 25.4;
    QTest::newRow("m") << 2 << "0.01" << 0.01 << 10.0;
}

void TestItemStylePanel::borderWidthSnapping()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(double, shown);
    QFETCH(double, storedMm);
    // Written before makePanel, because the panel from init was built for the default unit.
    QSettings().setValue(QStringLiteral("displayUnit"), unit);
    makePanel(false);
    ImageItem *box = addImageBox();
    // 8 mm differs from the result of every row, so each row is a real change; a spin box that
    // already holds the value would report nothing.
    quietly([&] { styleOf(box)->setOwnBorderWidth(8); });
    show({box});
    fixture->markUndo();
    DoubleSpinBox *width = panel->borderWidthBox();
    if (width->minimum() == width->maximum()) {
        emit width->valueChanged(typed.toDouble());
    } else {
        // Selecting the old text lets the typed keys replace it. Return then commits the value.
        width->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(width, typed);
        QTest::keyClick(width, Qt::Key_Return);
    }
    QCOMPARE(width->value(), shown);
    // The stored width went through a unit conversion, so it is compared with a tolerance and not
    // for equality.
    QVERIFY2(std::fabs(styleOf(box)->borderWidth() - storedMm) < 1e-9,
             qPrintable(QString::number(styleOf(box)->borderWidth())));
    QVERIFY(styleOf(box)->usesOwnProperty(ItemStyle::OverrideBorderWidth));
    // The value is typed key by key, yet only one step may come out of it; intermediate texts such
    // as the leading 0 must not be written.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("DefaultItemStyle", "Border width changed")});
}

void TestItemStylePanel::snappingFunction_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("expected");
    // 0.87 is 3.48 steps of 0.25 and goes down to 3, 0.875 is exactly 3.5 and goes up to 4, and
    // 0.88 is 3.52 and goes up as well. 0.1 rounds to 0 steps and is then lifted to the minimum.
    QTest::newRow("multiple") << 0.75 << 0.5 << 10.0 << 0.75;
    QTest::newRow("below half") << 0.87 << 0.5 << 10.0 << 0.75;
    QTest::newRow("half moves up") << 0.875 << 0.5 << 10.0 << 1.0;
    QTest::newRow("above half") << 0.88 << 0.5 << 10.0 << 1.0;
    QTest::newRow("clamped up") << 0.1 << 0.5 << 10.0 << 0.5;
    // When the maximum lies below the minimum, the maximum is returned. This is the case that
    // inches and metres run into in borderWidthSnapping.
    QTest::newRow("collapsed range") << 0.5 << 0.5 << 0.39 << 0.39;
    // Values that are not finite give the minimum. That holds for infinity too, which is not
    // clamped to the maximum.
    QTest::newRow("not a number") << std::nan("") << 0.5 << 10.0 << 0.5;
    QTest::newRow("infinite") << HUGE_VAL << 0.5 << 10.0 << 0.5;
}

void TestItemStylePanel::snappingFunction()
{
    QFETCH(double, value);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, expected);
    QCOMPARE(DefaultItemStyleWidget::snappedBorderWidth(value, 0.25, minimum, maximum), expected);
}

// Pressing the slider opens a grouped step and releasing it closes it. Four positions on two boxes
// would be eight separate changes, but they end up as one step that leads from 1.0 to the last
// position, 0.4.
void TestItemStylePanel::opacityDragIsOneStep()
{
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    quietly([&] {
        styleOf(a)->setOpacity(1);
        styleOf(b)->setOpacity(1);
    });
    show({a, b});
    QCOMPARE(panel->opacitySlider()->value(), 100.0);
    fixture->markUndo();
    Slider *slider = panel->opacitySlider()->slider();
    slider->setSliderDown(true);
    QVERIFY(panel->isDragStepOpen());
    for (int position : {90, 70, 55, 40})
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
    QVERIFY(!panel->isDragStepOpen());
    QCOMPARE(styleOf(a)->opacity(), 0.4);
    QCOMPARE(styleOf(b)->opacity(), 0.4);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("DefaultItemStyle", "Opacity changed")});
    // One undo goes back to the values from before the press and not to an intermediate position
    // such as 0.55, and the slider follows without a new selection.
    fixture->undo();
    QCOMPARE(styleOf(a)->opacity(), 1.0);
    QCOMPARE(styleOf(b)->opacity(), 1.0);
    QCOMPARE(panel->opacitySlider()->value(), 100.0);
}

// Without a press there is no drag to group the change, so a value typed into the spin box is
// written style by style: two boxes, two steps.
void TestItemStylePanel::opacityTypedIsOneStepPerStyle()
{
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    show({a, b});
    fixture->markUndo();
    panel->opacitySlider()->spinBox()->setValue(35);
    QCOMPARE(styleOf(a)->opacity(), 0.35);
    QCOMPARE(styleOf(b)->opacity(), 0.35);
    QCOMPARE(fixture->stepsSinceMark(), 2);
    // The background opacity the same way.
    fixture->markUndo();
    panel->backgroundOpacitySlider()->spinBox()->setValue(60);
    QCOMPARE(styleOf(a)->backgroundOpacity(), 0.6);
    QCOMPARE(fixture->stepsSinceMark(), 2);
}

// The panel hidden mid-drag (the side bar switching pages): the grouped change ends there, on the
// project it began on.
void TestItemStylePanel::dragClosesWhenPanelIsHidden()
{
    ImageItem *a = addImageBox();
    // The panel has to be really visible before it can be hidden, because Qt sends no hide event
    // to a widget that was never shown. The host window shows it as its child.
    QWidget host;
    panel->setParent(&host);
    host.show();
    show({a});
    fixture->markUndo();
    Slider *slider = panel->backgroundOpacitySlider()->slider();
    slider->setSliderDown(true);
    slider->setSliderPosition(30);
    QVERIFY(panel->isDragStepOpen());
    // The slider is never released here. Hiding alone has to close the step and keep the value
    // reached so far, 30 as 0.3.
    panel->hide();
    QVERIFY(!panel->isDragStepOpen());
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("DefaultItemStyle", "background Opacity changed")});
    QCOMPARE(styleOf(a)->backgroundOpacity(), 0.3);
    // The host would delete the panel as its child when it goes out of scope, although the panel
    // belongs to the unique_ptr. Taking it out first leaves one owner.
    panel->setParent(nullptr);
}

// Half the shorter side of the 100 by 60 box is 30, so the last position of 50 puts the first
// control point at x = 15. This is the reverse of roundCornerValue.
void TestItemStylePanel::roundCornerDrag()
{
    ImageItem *box = addImageBox(QRectF(10, 10, 100, 60));
    quietly([&] { styleOf(box)->setShapeId(QStringLiteral("basic_01.svg")); });
    show({box});
    QVERIFY(!panel->roundCornerSliderRow()->isHidden());
    fixture->markUndo();
    Slider *slider = panel->roundCornerSlider()->slider();
    slider->setSliderDown(true);
    for (int position : {20, 35, 50})
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
    const QList<QPointF> points = styleOf(box)->shapePath()->absoluteControlPoints();
    QVERIFY(!points.isEmpty());
    QCOMPARE(points.constFirst(), QPointF(15, 0));
    // The step carries the plain property key and no translated text, which is why no marker is
    // used.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("controlPoints")});
}

void TestItemStylePanel::roundCornersSwitch()
{
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    quietly([&] {
        styleOf(a)->setShapeId(QStringLiteral("basic_01.svg"));
        styleOf(b)->setShapeId(QStringLiteral("basic_01.svg"));
    });
    show({a, b});
    QVERIFY(panel->roundCornersSwitch()->isChecked());
    fixture->markUndo();
    // Off replaces the rounded shape with RectPath and on brings back basic_01.svg. Each click
    // covers both boxes in one step, so two clicks leave two equal step texts.
    panel->roundCornersSwitch()->click();
    QCOMPARE(styleOf(a)->shapeId(), QStringLiteral("RectPath"));
    QCOMPARE(styleOf(b)->shapeId(), QStringLiteral("RectPath"));
    QVERIFY(panel->roundCornerSliderRow()->isHidden());
    QCOMPARE(panel->shapeChooser()->currentId(), QStringLiteral("RectPath"));
    panel->roundCornersSwitch()->click();
    QCOMPARE(styleOf(a)->shapeId(), QStringLiteral("basic_01.svg"));
    QCOMPARE(styleOf(b)->shapeId(), QStringLiteral("basic_01.svg"));
    QVERIFY(!panel->roundCornerSliderRow()->isHidden());
    const QString step = marker("DefaultItemStyleWidget", "shapePath changed");
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList({step, step}));
}

void TestItemStylePanel::choosersShowingMixedWriteNothing()
{
    const QString shape = resourceId(ResourceFactory::ShapePath, false);
    const QString stencil = resourceId(ResourceFactory::Stencil, false);
    QVERIFY(!shape.isEmpty());
    QVERIFY(!stencil.isEmpty());
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    // Only the first box gets the resources, so the two boxes differ in both respects. For the
    // shape this relies on the first shape of the list not being the one a new box already has.
    quietly([&] {
        styleOf(a)->setStencilId(stencil);
        styleOf(a)->setShapeId(shape);
    });
    show({a, b});
    QCOMPARE(panel->shapeChooser()->currentId(), QStringLiteral("--"));
    QCOMPARE(panel->stencilChooser()->currentId(), QStringLiteral("--"));
    fixture->markUndo();
    // The signals arrive while the choosers show their entry for differing values. That id names
    // no resource, so nothing may be written; otherwise both boxes would lose their shape and
    // stencil.
    emit panel->shapeChooser()->idChanged();
    emit panel->stencilChooser()->idChanged();
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(styleOf(b)->stencilId(), QString());
    // A chosen resource is written to both, one step each chooser.
    panel->stencilChooser()->setCurrentId(stencil);
    emit panel->stencilChooser()->idChanged();
    QCOMPARE(styleOf(b)->stencilId(), stencil);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("DefaultItemStyle", "Stencil changed")});
}

void TestItemStylePanel::shadowSwitchStepPerStyle()
{
    QList<Item *> boxes{addImageBox(), addImageBox(), addImageBox()};
    quietly([&] {
        for (Item *box : boxes)
            styleOf(box)->setFillColor(Qt::white);
    });
    show(boxes);
    QVERIFY(!panel->shadowSwitch()->isChecked());
    fixture->markUndo();
    panel->shadowSwitch()->click();
    const QString step = marker("ItemStyle", "has Shadow changed");
    // Each style is written in a step of its own, so it takes three undos to remove the shadow
    // from all boxes.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList({step, step, step}));
    for (Item *box : boxes) {
        QVERIFY(styleOf(box)->hasShadow());
        QVERIFY(styleOf(box)->usesOwnProperty(ItemStyle::OverrideHasShadow));
    }
    QVERIFY(!panel->shadowSettings()->isHidden());
}

void TestItemStylePanel::shadowValuesAreOwnAndUnconverted_data()
{
    QTest::addColumn<int>("control"); // 0 X, 1 Y, 2 blur, 3 opacity
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<quint64>("flag");
    QTest::addColumn<QString>("stepText");
    // Only the opacity is scaled between control and style, 40 to 0.4. Offsets and blur are stored
    // as typed.
    QTest::newRow("x") << 0 << 2.5 << 2.5 << quint64(ItemStyle::OverrideShadowOffsetX)
                       << marker("ItemStyle", "shadowXOffset changed");
    QTest::newRow("y") << 1 << -1.5 << -1.5 << quint64(ItemStyle::OverrideShadowOffsetY)
                       << marker("ItemStyle", "shadowYOffset changed");
    QTest::newRow("blur") << 2 << 4.0 << 4.0 << quint64(ItemStyle::OverrideShadowBlurRadius)
                          << marker("ItemStyle", "shadowBlurRadius changed");
    QTest::newRow("opacity") << 3 << 40.0 << 0.4 << quint64(ItemStyle::OverrideShadowOpacity)
                             << marker("ItemStyle", "Shadow opacity changed");
}

void TestItemStylePanel::shadowValuesAreOwnAndUnconverted()
{
    QFETCH(int, control);
    QFETCH(double, value);
    QFETCH(double, stored);
    QFETCH(quint64, flag);
    QFETCH(QString, stepText);
    // Centimetres are set to expose a conversion: the border width would turn 2.5 into 25 mm,
    // while the shadow offset has to stay 2.5.
    QSettings().setValue(QStringLiteral("displayUnit"), 1);
    makePanel(false);
    ImageItem *box = addImageBox();
    show({box});
    fixture->markUndo();
    switch (control) {
    case 0:
        panel->shadowXOffsetBox()->setValue(value);
        break;
    case 1:
        panel->shadowYOffsetBox()->setValue(value);
        break;
    case 2:
        panel->shadowBlurRadiusBox()->setValue(value);
        break;
    default:
        panel->shadowOpacitySlider()->spinBox()->setValue(value);
        break;
    }
    const double actual = control == 0   ? styleOf(box)->shadowOffsetX()
                          : control == 1 ? styleOf(box)->shadowOffsetY()
                          : control == 2 ? styleOf(box)->shadowBlurRadius()
                                         : styleOf(box)->shadowOpacity();
    QCOMPARE(actual, stored);
    QVERIFY(styleOf(box)->usesOwnProperty(flag));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{stepText});
}

// A single box with a photo is enough to show the row. The click then writes to all selected
// boxes, including the one without an image, in one step.
void TestItemStylePanel::optimisationSwitch()
{
    enableServerEnhancement();
    ImageItem *withImage = addImageBox();
    ImageItem *empty = addImageBox();
    QVERIFY(fixture->assignPhoto(withImage, QSize(40, 30)));
    quietly([&] {
        withImage->setOptimizeImageInPdf(false);
        empty->setOptimizeImageInPdf(false);
    });
    show({withImage, empty});
    QVERIFY(!panel->optimizeSwitch()->isHidden());
    QVERIFY(!panel->optimizeSwitch()->isChecked());
    fixture->markUndo();
    panel->optimizeSwitch()->click();
    QVERIFY(withImage->optimizeImageInPdf());
    QVERIFY(empty->optimizeImageInPdf());
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("ImageItem", "Optimize image in PDF changed")});
}

void TestItemStylePanel::useProjectDesignStyle()
{
    ProjectDesignStyle *design = fixture->project()->designStyle();
    QVERIFY(design);
    ImageItem *box = addImageBox();
    quietly([&] {
        design->setBorderColor(QColor(1, 2, 3));
        styleOf(box)->setOwnBorderColor(QColor(200, 100, 50));
        // A second own value next to the border colour, so the check for no flags left proves that
        // all of them are cleared and not only the one that is looked at.
        styleOf(box)->setOwnShadowOpacity(0.9);
    });
    show({box});
    QCOMPARE(panel->borderColorButton()->color(), QColor(200, 100, 50));
    fixture->markUndo();
    panel->designStyleButton()->click();
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("DefaultItemStyleWidget", "Use Project Design Style")});
    QCOMPARE(styleOf(box)->useOwnProperty(), quint64(0));
    QCOMPARE(styleOf(box)->borderColor(), QColor(1, 2, 3));
    // The panel followed through the notifications.
    QCOMPARE(panel->borderColorButton()->color(), QColor(1, 2, 3));
    fixture->undo();
    QCOMPARE(styleOf(box)->borderColor(), QColor(200, 100, 50));
}

void TestItemStylePanel::useProjectDesignStyleWhileTyping()
{
    makePanel(true);
    ProjectDesignStyle *design = fixture->project()->designStyle();
    QVERIFY(design);
    TextItem *text = addTextBox();
    quietly([&] {
        design->setFontSize(31);
        text->setHtmlString(QStringLiteral("Hello"));
    });
    fixture->selectItems({text});
    auto *graphics = dynamic_cast<TextItemGraphics *>(text->graphics(fixture->scene()));
    QVERIFY(graphics);
    fixture->scene()->setEditingItemGraphics(graphics, QPointF(), false);
    QVERIFY(text->isEditing());
    QTextCursor cursor(graphics->content()->document());
    cursor.movePosition(QTextCursor::End);
    // Typed straight into the document of the editor and not yet part of the text item. The click
    // on the button has to end the editing and take over these words before it applies the font;
    // otherwise " world" would be lost or keep the old size.
    cursor.insertText(QStringLiteral(" world"));
    panel->updateFromSelection(fixture->selectionState());
    QVERIFY(panel->editedStyles().contains(styleOf(text)));

    panel->designStyleButton()->click();
    QVERIFY(!text->isEditing());
    QCOMPARE(text->plainText(), QStringLiteral("Hello world"));
    QTextDocument document;
    document.setHtml(text->htmlString());
    QTextCursor first(&document);
    // charFormat describes the character before the cursor, so moving one position on makes it
    // report the format of the first letter.
    first.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(first.charFormat().fontPointSize(), 31.0);
}

// For a text box the return to the design style also reaches the text itself. Font family, size
// and colour are written into the HTML, so the test reads them back from a document made from it,
// and all of it is one step.
void TestItemStylePanel::useProjectDesignStyleOnText()
{
    makePanel(true);
    ProjectDesignStyle *design = fixture->project()->designStyle();
    QVERIFY(design);
    TextItem *text = addTextBox();
    quietly([&] {
        design->setFontFamily(QStringLiteral("DejaVu Serif"));
        design->setFontSize(31);
        design->setTextColor(QColor(0, 128, 0));
        text->setHtmlString(QStringLiteral("Hello"));
    });
    show({text});
    fixture->markUndo();
    panel->designStyleButton()->click();
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QTextDocument document;
    document.setHtml(text->htmlString());
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat first = cursor.charFormat();
    QVERIFY2(first.fontFamilies().toStringList().contains(QStringLiteral("DejaVu Serif")),
             qPrintable(text->htmlString()));
    QCOMPARE(first.fontPointSize(), 31.0);
    QCOMPARE(first.foreground().color(), QColor(0, 128, 0));
}

void TestItemStylePanel::imageLabelChangesTheAnchorOnly()
{
    setThemePackDesignerModeForTesting(true);
    makePanel(false);
    ImageItem *a = addImageBox();
    ImageItem *b = addImageBox();
    show({a, b});
    fixture->markUndo();
    // The anchor is the first edited style, in the selection's order.
    QCOMPARE(panel->editedStyles().size(), 2);
    // Only the first edited style receives the label. The test takes the anchor from the panel and
    // does not assume which of the two boxes comes first.
    auto *anchor = qobject_cast<ImageItem *>(panel->editedStyles().constFirst()->item());
    QVERIFY(anchor == a || anchor == b);
    ImageItem *second = anchor == a ? b : a;
    // Two boxes are selected, so the row itself is hidden at this moment. The field still reacts
    // to its text being set, and the change must reach one box only.
    panel->imageLabelField()->setText(QStringLiteral("x"));
    QCOMPARE(anchor->imageLabel(), QStringLiteral("x"));
    QCOMPARE(second->imageLabel(), QString());
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("ImageItem", "Image Label changed")});
}

void TestItemStylePanel::refreshAddsNoStep()
{
    enableServerEnhancement();
    ImageItem *a = addImageBox(QRectF(10, 10, 40, 30));
    ImageItem *b = addImageBox(QRectF(60, 10, 40, 30));
    QVERIFY(fixture->assignPhoto(a, QSize(40, 30)));
    quietly([&] {
        styleOf(a)->setShapeId(QStringLiteral("basic_01.svg"));
        // 1.3 is 5.2 steps of 0.25 and would snap to 1.25. Snapping is meant for input, so showing
        // the box must leave the stored 1.3 untouched.
        styleOf(b)->setOwnBorderWidth(1.3);
        styleOf(b)->setOwnBorderLineType(Qt::SolidLine);
    });
    fixture->markUndo();
    show({a});
    show({b});
    // Both orders are shown, so each box takes its turn as the first edited style while shape,
    // border and image differ between them.
    show({a, b});
    show({b, a});
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(styleOf(b)->borderWidth(), 1.3);
}

void TestItemStylePanel::informationLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    // An https address opens for any host, plain http only for the loopback address. Every other
    // scheme is ignored, and so is an empty address.
    QTest::newRow("https") << "https://example.invalid/optim" << true;
    QTest::newRow("http loopback") << "http://127.0.0.1:9/optim" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("own scheme") << "velmora://x" << false;
    QTest::newRow("http elsewhere") << "http://example.invalid/optim" << false;
    QTest::newRow("mail") << "mailto:someone@example.invalid" << false;
}

void TestItemStylePanel::informationLink()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    // Catches a mail address that would be opened by mistake, so the test records it and no mail
    // program starts.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    ExternalLink link;
    link.key = QStringLiteral("image_optim_server");
    link.available = true;
    // Addresses are stored under the lower-case language code, so the key is formed the same way
    // here.
    link.urls.insert(UserDefault::userLanguage().toLower(), QUrl(address));
    // Another language's address never stands in.
    link.urls.insert(QStringLiteral("xx"), QUrl(QStringLiteral("https://example.invalid/other")));
    ExternalLinkLoader::setLinksForTesting({link});
    panel->optimizeInfoButton()->click();
    // The loader is shared by the whole process. Destroying it keeps the links of this row out of
    // the next row and of later tests.
    ExternalLinkLoader::destroyInstanceForTesting();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(recorder.urls, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
}

// ---- bad input

void TestItemStylePanel::roundCornersOfBoxesWithoutSize()
{
    ImageItem *flat = addImageBox(QRectF(10, 10, 0, 0));
    ImageItem *box = addImageBox(QRectF(20, 20, 40, 40));
    quietly([&] {
        styleOf(flat)->setShapeId(QStringLiteral("basic_01.svg"));
        styleOf(box)->setShapeId(QStringLiteral("basic_01.svg"));
    });
    show({flat, box});
    QVERIFY(std::isfinite(panel->roundCornerSlider()->value()));
    fixture->markUndo();
    // The drag covers both boxes at once, so one box must not keep the other from getting its
    // radius.
    Slider *slider = panel->roundCornerSlider()->slider();
    slider->setSliderDown(true);
    slider->setSliderPosition(50);
    slider->setSliderDown(false);
    for (const QPointF &point : styleOf(flat)->shapePath()->controlPoints())
        QVERIFY(std::isfinite(point.x()) && std::isfinite(point.y()));
    // The sized box took the radius: 50 % of half its side.
    QCOMPARE(styleOf(box)->shapePath()->absoluteControlPoints().value(0), QPointF(10, 0));
    QVERIFY(std::isfinite(panel->roundCornerSlider()->value()));
}

// A box deleted after the panel read the selection: its style drops out of every change and drag.
void TestItemStylePanel::boxGoneSinceTheSelection()
{
    ImageItem *gone = addImageBox(QRectF(10, 10, 40, 40));
    ImageItem *kept = addImageBox(QRectF(60, 10, 40, 40));
    quietly([&] {
        styleOf(gone)->setShapeId(QStringLiteral("basic_01.svg"));
        styleOf(kept)->setShapeId(QStringLiteral("basic_01.svg"));
    });
    show({gone, kept});
    QCOMPARE(panel->editedStyles().size(), 2);
    // The page lets go of the box before it is deleted. The panel is not told about the new
    // selection on purpose, so it still works from the state with two boxes.
    fixture->selectItems({});
    delete gone;
    // The list has shrunk without an update of the panel, so the deleted style is neither returned
    // nor written to by the changes below.
    QCOMPARE(panel->editedStyles(), QList<DefaultItemStyle *>{styleOf(kept)});
    fixture->markUndo();
    emit panel->fillColorButton()->colorChanged(QColor(Qt::red));
    QCOMPARE(styleOf(kept)->fillColor(), QColor(Qt::red));
    Slider *slider = panel->roundCornerSlider()->slider();
    slider->setSliderDown(true);
    slider->setSliderPosition(50);
    slider->setSliderDown(false);
    QCOMPARE(styleOf(kept)->shapePath()->absoluteControlPoints().value(0), QPointF(10, 0));
    // One step for the colour and one for the drag.
    QCOMPARE(fixture->stepsSinceMark(), 2);
}

// Ids that match no resource leave the choosers at a neutral display: the first shape entry and
// the stencil switched off. The stored id must survive this, so that looking at the box does not
// drop a stencil id that is unknown here.
void TestItemStylePanel::unknownShapeAndStencilIds()
{
    ImageItem *box = addImageBox();
    quietly([&] {
        styleOf(box)->setStencilId(QStringLiteral("no_such_stencil.png"));
        styleOf(box)->setShapeId(QStringLiteral("no_such_shape.svg"));
    });
    fixture->markUndo();
    show({box});
    QCOMPARE(panel->shapeChooser()->comboBox()->currentIndex(), 0);
    QVERIFY(!panel->stencilChooser()->switchBox()->isChecked());
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(styleOf(box)->stencilId(), QStringLiteral("no_such_stencil.png"));
}

void TestItemStylePanel::anchorWithoutShapeBeginsNoDrag()
{
    ImageItem *box = addImageBox();
    quietly([&] { styleOf(box)->setShapePath(nullptr); });
    QVERIFY(!styleOf(box)->shapePath());
    show({box});
    fixture->markUndo();
    Slider *slider = panel->roundCornerSlider()->slider();
    slider->setSliderDown(true);
    // There is no control point to move without a shape, so pressing the slider must not open a
    // step. Moving and releasing it afterwards has to pass without a write and without closing a
    // step that never began.
    QVERIFY(!panel->isDragStepOpen());
    slider->setSliderPosition(30);
    slider->setSliderDown(false);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

// Both classes with Q_OBJECT are defined in this source file and not in a header, so the generated
// moc code has to be included at its end.
VELMORA_TEST_MAIN(TestItemStylePanel)
#include "tst_itemstylepanel.moc"
