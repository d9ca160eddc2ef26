// The background colour panel on a real editor page: which buttons and which mode a selection
// gives, what a colour change writes in sheet mode and in project mode (own colours kept, one
// undo step with its text), the return to the project design style, the keys that refresh the
// buttons and the English wording of the built-in translation.
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "gui/BackgroundColorWidget.h"
#include "gui/ColorPicker.h"
#include "gui/FlatImageButton.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"

#include <QLabel>
#include <QTranslator>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Gives the text the test translator is expected to return for a source text in a context.
// Comparing undo texts with it shows that the panel translated the right text in the right
// context, whatever the wording of a real translation.
QString marker(const char *context, const char *text)
{
    return PairTranslator::marker(QString::fromLatin1(context), QString::fromLatin1(text));
}

} // namespace

// Each test calls make for a fresh project with a panel, chooses sheets with select, and sends a
// colour through a button's signal. It then looks at the sheets, the design style and the undo
// steps recorded since markUndo.
class TestBackgroundColorPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void modesAndButtons_data();
    void modesAndButtons();
    void mixedSheetTypesKeepTheControls();
    void differingSheetsShowTransparent();
    void sheetModeColourIsOwn();
    void projectModeKeepsOwnColours();
    void useProjectDesignStyle();
    void projectWithoutSheetsRecordsNothing();
    void noEditorPageChangesNothing();
    void refreshingChanges();
    void designerBuildsStoreTheColourToo();
    void englishWording();

private:
    void make(const QString &productId);
    // Indexes of the project's sheets of the type.
    QList<int> sheetsOfType(int type) const;
    // An empty list selects nothing, which puts the panel into project mode.
    void select(const QList<int> &indexes);
    // For preparing a project: changes made inside are not recorded, so they cannot be mixed up
    // with the steps of the panel.
    void quietly(const std::function<void()> &change);

    PairTranslator mTranslator;
    std::unique_ptr<PanelFixture> fixture;
    // Declared after the fixture so that it is destroyed before it, since the panel works on the
    // fixture's project and editor page. cleanup and make keep the same order.
    std::unique_ptr<BackgroundColorWidget> panel;
};

void TestBackgroundColorPanel::initTestCase()
{
    // These source texts have to match the panel's own to the letter, as a translation is looked
    // up by context and text.
    for (const char *text : {"Full background color changed", "Left background color changed",
                             "Right background color changed", "Use Project Design Style"})
        mTranslator.map("BackgroundColorWidget", text);
    QCoreApplication::installTranslator(&mTranslator);
}

void TestBackgroundColorPanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestBackgroundColorPanel::cleanup()
{
    panel.reset();
    fixture.reset();
    // Takes back the mode set in designerBuildsStoreTheColourToo. Done here, it also happens when
    // that test stops at a failed check.
    setThemePackDesignerModeForTesting(std::nullopt);
}

// Builds the project for the product, shows the overview page and connects a new panel to it. A
// failed check leaves only this helper, before the panel is created.
void TestBackgroundColorPanel::make(const QString &productId)
{
    // The old panel goes first, because assigning the new fixture below destroys the project the
    // panel refers to.
    panel.reset();
    PanelSetup setup;
    setup.productId = productId;
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showOverview();
    panel = std::make_unique<BackgroundColorWidget>();
    panel->setSelectionState(fixture->selectionState());
}

// The indexes are in project order and fit fixture->sheet() and select(). Without a sheet of the
// type the list is empty, which the tests check before they use it.
QList<int> TestBackgroundColorPanel::sheetsOfType(int type) const
{
    QList<int> indexes;
    const QList<Sheet *> sheets = fixture->project()->sheets();
    for (int i = 0; i < sheets.size(); ++i) {
        if (sheets.at(i)->type() == type)
            indexes.append(i);
    }
    return indexes;
}

// The overview is shown again first, as sheets are selected there. The panel is then given the
// resulting state directly, so the tests do not depend on a signal reaching it.
void TestBackgroundColorPanel::select(const QList<int> &indexes)
{
    fixture->showOverview();
    fixture->selectSheets(indexes);
    panel->updateFromSelection(fixture->selectionState());
}

// Undo recording is off just while the change runs. A later fixture->undo() therefore goes back to
// the prepared state and not behind it.
void TestBackgroundColorPanel::quietly(const std::function<void()> &change)
{
    fixture->project()->suspendUndo();
    change();
    fixture->project()->resumeUndo();
}

// Rows for the two modes: with nothing selected the panel edits the project and hides the button
// that returns to the design style; with sheets selected it edits those and shows the button. The
// left and right buttons depend on whether the product's sheets have two page sides.
void TestBackgroundColorPanel::modesAndButtons_data()
{
    QTest::addColumn<QString>("productId");
    // The type of the sheets selected (two of them when there are), -1 for none.
    QTest::addColumn<int>("selectedType");
    QTest::addColumn<bool>("projectMode");
    QTest::addColumn<bool>("pageButtons");
    QTest::addColumn<bool>("useStyleButton");
    QTest::newRow("nothing, book") << "Premium_A4_Portrait" << -1 << true << true << false;
    QTest::newRow("double pages") << "Premium_A4_Portrait" << int(Sheet::DoublePage) << false << true << true;
    QTest::newRow("book cover") << "Premium_A4_Portrait" << int(Sheet::Cover) << false << true << true;
    QTest::newRow("flat cover, type 27") << "Signature_Flat_A4_Landscape" << int(Sheet::Cover) << false << false
                                         << true;
    QTest::newRow("flat cover, type 28") << "Cube_Flat_20" << int(Sheet::Cover) << false << false << true;
    QTest::newRow("nothing, flat sheets") << "Poster_A3" << -1 << true << false << false;
}

void TestBackgroundColorPanel::modesAndButtons()
{
    QFETCH(QString, productId);
    QFETCH(int, selectedType);
    QFETCH(bool, projectMode);
    QFETCH(bool, pageButtons);
    QFETCH(bool, useStyleButton);
    make(productId);
    QList<int> selected;
    if (selectedType >= 0) {
        // Takes at most two sheets; a type with a single sheet, such as a cover, gives one.
        selected = sheetsOfType(selectedType).mid(0, 2);
        QVERIFY2(!selected.isEmpty(), "no sheet of the type");
    }
    select(selected);
    QCOMPARE(panel->isProjectMode(), projectMode);
    // The panel itself is never shown, so isVisible() would be false for every child. isVisibleTo
    // tells whether the button would appear along with the panel.
    QCOMPARE(panel->leftColorButton()->isVisibleTo(panel.get()), pageButtons);
    QCOMPARE(panel->rightColorButton()->isVisibleTo(panel.get()), pageButtons);
    QCOMPARE(panel->connectionLabel()->isVisibleTo(panel.get()), pageButtons);
    QVERIFY(panel->fullColorButton()->isVisibleTo(panel.get()));
    QCOMPARE(panel->useStyleButton()->isVisibleTo(panel.get()), useStyleButton);
    QCOMPARE(panel->connectionLabel()->objectName(), QStringLiteral("connectionLabel"));
    QCOMPARE(panel->useStyleButton()->objectName(), QStringLiteral("UseProjectDesignStyleButton"));
    // Without a selection the panel lists all sheets of the project, so a colour chosen then
    // concerns every one of them.
    QCOMPARE(panel->sheets().size(), selected.isEmpty() ? fixture->project()->sheets().size() : selected.size());
}

// A selection of different sheet types leaves mode, buttons and colours as they were before it.
// The test starts from project mode so that the state to be kept is known.
void TestBackgroundColorPanel::mixedSheetTypesKeepTheControls()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QList<int> singles = sheetsOfType(Sheet::FirstPage) + sheetsOfType(Sheet::LastPage);
    QVERIFY(!doubles.isEmpty() && !singles.isEmpty());
    select({});
    QVERIFY(panel->isProjectMode());
    const QColor shown = panel->fullColorButton()->color();
    // Gives one of the sheets a colour of its own to show; if the panel refreshed for the mixed
    // selection, red could turn up on the button.
    quietly([&] { fixture->sheet(doubles.first())->setBackgroundColor(DataTypes::FullPage, Qt::red, true); });
    select({doubles.first(), singles.first()});
    QVERIFY(panel->isProjectMode());
    QVERIFY(!panel->useStyleButton()->isVisibleTo(panel.get()));
    QCOMPARE(panel->fullColorButton()->color(), shown);
    // The list is the new selection all the same.
    QCOMPARE(panel->sheets().size(), 2);
}

// The left sides differ (red and blue) and the right sides agree (green). The left button then
// shows transparent, meaning that there is no common colour, and the right one shows green.
void TestBackgroundColorPanel::differingSheetsShowTransparent()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(doubles.size() >= 2);
    Sheet *first = fixture->sheet(doubles.at(0));
    Sheet *second = fixture->sheet(doubles.at(1));
    quietly([&] {
        first->setBackgroundColor(DataTypes::LeftPage, Qt::red, true);
        second->setBackgroundColor(DataTypes::LeftPage, Qt::blue, true);
        first->setBackgroundColor(DataTypes::RightPage, Qt::green, true);
        second->setBackgroundColor(DataTypes::RightPage, Qt::green, true);
    });
    select({doubles.at(0), doubles.at(1)});
    QCOMPARE(panel->leftColorButton()->color(), QColor(Qt::transparent));
    QCOMPARE(panel->rightColorButton()->color(), QColor(Qt::green));
    QVERIFY(!panel->hasCommonColor(DataTypes::LeftPage));
    QVERIFY(panel->hasCommonColor(DataTypes::RightPage));
}

// The first two sheets are selected and the third serves as a check that others stay untouched.
void TestBackgroundColorPanel::sheetModeColourIsOwn()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(doubles.size() >= 3);
    Sheet *first = fixture->sheet(doubles.at(0));
    Sheet *second = fixture->sheet(doubles.at(1));
    Sheet *other = fixture->sheet(doubles.at(2));
    // Two different starting colours, so the undo at the end has to restore a value for each sheet
    // and not one for both.
    quietly([&] {
        first->setBackgroundColor(DataTypes::LeftPage, Qt::red, true);
        second->setBackgroundColor(DataTypes::LeftPage, Qt::blue, true);
    });
    const QColor otherLeft = other->backgroundColor(DataTypes::LeftPage);
    select({doubles.at(0), doubles.at(1)});
    // Set after the selection, so only what the colour change records is counted.
    fixture->markUndo();
    // Sends the signal as if the user had chosen a colour, without opening a picker. The button's
    // own colour is not changed by this, so yellow on the button further down can only come from
    // the panel's refresh.
    emit panel->leftColorButton()->colorChanged(QColor(Qt::yellow));
    // One step covers both sheets; a step for each sheet would give two entries here.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("BackgroundColorWidget", "Left background color changed")});
    for (Sheet *sheet : {first, second}) {
        QCOMPARE(sheet->backgroundColor(DataTypes::LeftPage), QColor(Qt::yellow));
        QVERIFY(sheet->hasOwnBackgroundColor(DataTypes::LeftPage));
    }
    QCOMPARE(other->backgroundColor(DataTypes::LeftPage), otherLeft);
    QVERIFY(!other->hasOwnBackgroundColor(DataTypes::LeftPage));
    // The refresh shows the new common colour.
    QCOMPARE(panel->leftColorButton()->color(), QColor(Qt::yellow));
    fixture->undo();
    QCOMPARE(first->backgroundColor(DataTypes::LeftPage), QColor(Qt::red));
    QCOMPARE(second->backgroundColor(DataTypes::LeftPage), QColor(Qt::blue));
    // The undo takes back the mark as an own colour together with the colour. The red set directly
    // at the start was not marked as own either.
    QVERIFY(!first->hasOwnBackgroundColor(DataTypes::LeftPage));
}

// One sheet first gets its own red in sheet mode, then the project colour changes. The project
// change has to pass over that sheet, reach the plain one and be stored in the design style.
void TestBackgroundColorPanel::projectModeKeepsOwnColours()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(doubles.size() >= 2);
    Sheet *own = fixture->sheet(doubles.at(0));
    Sheet *plain = fixture->sheet(doubles.at(1));
    select({doubles.at(0)});
    emit panel->rightColorButton()->colorChanged(QColor(Qt::red));
    QVERIFY(own->hasOwnBackgroundColor(DataTypes::RightPage));

    select({});
    QVERIFY(panel->isProjectMode());
    fixture->markUndo();
    emit panel->rightColorButton()->colorChanged(QColor(Qt::darkGreen));
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("BackgroundColorWidget", "Right background color changed")});
    QCOMPARE(own->backgroundColor(DataTypes::RightPage), QColor(Qt::red));
    QCOMPARE(plain->backgroundColor(DataTypes::RightPage), QColor(Qt::darkGreen));
    // A colour that came from the project does not count as the sheet's own, so the sheet follows
    // the next project change too.
    QVERIFY(!plain->hasOwnBackgroundColor(DataTypes::RightPage));
    ProjectDesignStyle *style = fixture->project()->designStyle();
    QCOMPARE(style->backgroundColorAt(DataTypes::RightPage), QColor(Qt::darkGreen));
    // Choosing a colour for one side also switches the style to separate page sides, in the same
    // undo step.
    QCOMPARE(style->backgroundColorMode(), int(ProjectDesignStyle::PageSidesMode));
    QCOMPARE(panel->rightColorButton()->color(), QColor(Qt::darkGreen));

    // A whole-page colour sets the style's mode with it.
    emit panel->fullColorButton()->colorChanged(QColor(Qt::gray));
    QCOMPARE(style->backgroundColorMode(), int(ProjectDesignStyle::FullPageMode));
    QCOMPARE(plain->backgroundColor(DataTypes::FullPage), QColor(Qt::gray));
    fixture->undo();
    // The first undo takes back the gray and its mode, the second the dark green. After that the
    // sheet and the style have to agree again on the colour from before.
    fixture->undo();
    QCOMPARE(plain->backgroundColor(DataTypes::RightPage), style->backgroundColorAt(DataTypes::RightPage));
    QVERIFY(style->backgroundColorAt(DataTypes::RightPage) != QColor(Qt::darkGreen));
}

void TestBackgroundColorPanel::useProjectDesignStyle()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(!doubles.isEmpty());
    Sheet *sheet = fixture->sheet(doubles.first());
    ImageItem *box = fixture->addBox<ImageItem>(QRectF(10, 10, 30, 30), doubles.first());
    // The item on the sheet gets an own border colour, to show below that the button resets the
    // sheet's background and not the styles of its items.
    quietly([&] { box->itemStyle()->setOwnPropertyFlag(ItemStyle::OverrideBorderColor, true); });
    select({doubles.first()});
    emit panel->rightColorButton()->colorChanged(QColor(Qt::red));
    QVERIFY(sheet->hasOwnBackgroundColor(DataTypes::RightPage));

    fixture->markUndo();
    panel->useStyleButton()->click();
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("BackgroundColorWidget", "Use Project Design Style")});
    QVERIFY(!sheet->hasOwnBackgroundColor(DataTypes::RightPage));
    QVERIFY(box->itemStyle()->usesOwnProperty(ItemStyle::OverrideBorderColor));

    // It follows the project again.
    select({});
    emit panel->rightColorButton()->colorChanged(QColor(Qt::cyan));
    // Cyan reaches the sheet only because its own red is gone; a sheet with an own colour would
    // have kept it.
    QCOMPARE(sheet->backgroundColor(DataTypes::RightPage), QColor(Qt::cyan));
}

// Removes all sheets and then chooses a colour in project mode. With no sheet listed the panel
// stops before it touches the design style, so no step is recorded and the style keeps its colour.
void TestBackgroundColorPanel::projectWithoutSheetsRecordsNothing()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    select({});
    quietly([&] { fixture->project()->removeSheets(fixture->project()->sheets()); });
    QVERIFY(fixture->project()->sheets().isEmpty());
    select({});
    QVERIFY(panel->sheets().isEmpty());
    const QColor before = fixture->project()->designStyle()->backgroundColorAt(DataTypes::FullPage);
    fixture->markUndo();
    emit panel->fullColorButton()->colorChanged(QColor(Qt::red));
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(fixture->project()->designStyle()->backgroundColorAt(DataTypes::FullPage), before);
}

// A panel whose editor page has gone (its guarded pointer cleared) while it still lists the
// selected sheets changes nothing when a colour arrives.
void TestBackgroundColorPanel::noEditorPageChangesNothing()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(!doubles.isEmpty());
    Sheet *sheet = fixture->sheet(doubles.at(0));
    const QColor before = sheet->backgroundColor(DataTypes::LeftPage);
    select({doubles.at(0)});
    EditorSelectionState orphaned = fixture->selectionState();
    // Changes a copy of the state, so the fixture's page goes on existing and the sheet can still
    // be examined afterwards.
    orphaned.editorWidget = nullptr;
    panel->setSelectionState(orphaned);
    fixture->markUndo();
    emit panel->leftColorButton()->colorChanged(QColor(Qt::yellow));
    QCOMPARE(sheet->backgroundColor(DataTypes::LeftPage), before);
    QVERIFY(fixture->stepTextsSinceMark().isEmpty());
}

void TestBackgroundColorPanel::refreshingChanges()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(doubles.size() >= 2);
    Sheet *listed = fixture->sheet(doubles.at(0));
    Sheet *outside = fixture->sheet(doubles.at(1));
    select({doubles.at(0)});
    // A sheet outside the list: the button stays as it was (shown by marking it).
    panel->leftColorButton()->blockSignals(true);
    // Magenta serves as a mark: it stays as long as the panel does not refresh the button. The
    // signals are blocked so that setting it cannot reach the panel as a chosen colour.
    panel->leftColorButton()->setColor(Qt::magenta);
    panel->leftColorButton()->blockSignals(false);
    outside->setBackgroundColor(DataTypes::LeftPage, Qt::blue, true);
    QCOMPARE(panel->leftColorButton()->color(), QColor(Qt::magenta));
    // A listed sheet triggers the refresh, which overwrites the magenta mark with the sheet's
    // colour.
    listed->setBackgroundColor(DataTypes::LeftPage, Qt::darkRed, true);
    QCOMPARE(panel->leftColorButton()->color(), QColor(Qt::darkRed));

    // The design style refreshes project mode.
    select({});
    fixture->project()->designStyle()->setBackgroundColorAt(DataTypes::RightPage, Qt::darkBlue, false);
    QCOMPARE(panel->rightColorButton()->color(), QColor(Qt::darkBlue));
    // A refresh records nothing.
    fixture->markUndo();
    // The refresh sets the button colours. If that were taken for a user's choice, it would write
    // the colours back and record a step.
    panel->updateColors();
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestBackgroundColorPanel::designerBuildsStoreTheColourToo()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    // Overrides the mode for this test; cleanup removes the override.
    setThemePackDesignerModeForTesting(true);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(!doubles.isEmpty());
    Sheet *sheet = fixture->sheet(doubles.first());
    select({doubles.first()});
    fixture->markUndo();
    emit panel->leftColorButton()->colorChanged(QColor(Qt::red));
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QCOMPARE(sheet->backgroundColor(DataTypes::LeftPage), QColor(Qt::red));
    // A page part the sheet lacks is left out.
    Sheet *first = fixture->sheet(sheetsOfType(Sheet::FirstPage).value(0, 1));
    const BackgroundColorMap before = first->backgroundColorMap();
    // The first page has no left side, so the call leaves its colour map as it is and adds no
    // entry.
    first->setBackgroundColorWithoutUndo(DataTypes::LeftPage, Qt::blue);
    QCOMPARE(first->backgroundColorMap(), before);
}

// Loads the built-in English translation and looks up three texts of the panel. The source texts
// work as keys, so changing one in the code without the translation would show up here.
void TestBackgroundColorPanel::englishWording()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    // Qt asks the translator installed last first, so this one answers before mTranslator, which
    // knows two of the same texts.
    QCoreApplication::installTranslator(&english);
    const QString full = QCoreApplication::translate("BackgroundColorWidget", "Full background color changed");
    const QString style = QCoreApplication::translate("BackgroundColorWidget", "Use Project Design Style");
    const QString caption = QCoreApplication::translate("BackgroundColorWidget", "backgroundColor:");
    // Removed before the comparisons, because a failed one leaves the function at once.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(full, QStringLiteral("Double page background colour changed"));
    QCOMPARE(style, QStringLiteral("Use project design"));
    QCOMPARE(caption, QStringLiteral("Background colour:"));
}

VELMORA_TEST_MAIN(TestBackgroundColorPanel)
#include "tst_backgroundcolorpanel.moc"
