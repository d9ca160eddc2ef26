// The text style panel on a real editor page with text graphics: what its controls show for whole
// boxes, for the text at an editing cursor and for a cover's spine; the notifications that
// refresh it and the cursor it follows; what each control writes (undo steps with their texts
// and contexts, own-value flags, units, the spine's colour and half turn, saved styles), the
// appearance copy after every change, and texts that no control can show.
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemGraphics.h"
#include "gui/AlignmentToolButton.h"
#include "gui/ColorPicker.h"
#include "gui/ComboBox.h"
#include "gui/ComboGrid.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/LineHeightComboBox.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SavedTextStyleChanger.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TextStyleWidget.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/InputValidatingTextItem.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"
#include "util/TextDocumentFunctions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace velmora::test;

class TestTextStylePanel;

namespace {

QString marker(const char *context, const char *text)
{
    return PairTranslator::marker(QString::fromLatin1(context), QString::fromUtf8(text));
}

QTextCharFormat charFormat(const QString &family, double size, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(size);
    format.setFontWeight(bold ? 700 : 400);
    format.setFontItalic(italic);
    format.setForeground(QBrush(Qt::black));
    return format;
}

// One paragraph of a text: its runs (text and format) and its alignment.
struct Paragraph
{
    QList<QPair<QString, QTextCharFormat>> runs;
    Qt::Alignment alignment = Qt::AlignLeft;
};

QString htmlOf(const QList<Paragraph> &paragraphs)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs.size(); ++i) {
        QTextBlockFormat block;
        block.setAlignment(paragraphs.at(i).alignment);
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        for (const auto &run : paragraphs.at(i).runs)
            cursor.insertText(run.first, run.second);
    }
    return document.toHtml();
}

// The walk the panel's fragment walk stands for: the cursor's format at every position after the
// selection start up to its end, each once in the order of first appearance.
QList<QTextCharFormat> charFormatsByPosition(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    QList<QTextCharFormat> formats;
    for (int position = cursor.selectionStart() + 1; position <= cursor.selectionEnd(); ++position) {
        QTextCursor at(cursor);
        at.setPosition(position);
        const QTextCharFormat format = at.charFormat();
        if (!formats.contains(format))
            formats.append(format);
    }
    return formats;
}

QList<QTextBlockFormat> blockFormatsByPosition(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return {cursor.blockFormat()};
    QList<QTextBlockFormat> formats;
    for (int position = cursor.selectionStart() + 1; position <= cursor.selectionEnd(); ++position) {
        QTextCursor at(cursor);
        at.setPosition(position);
        const QTextBlockFormat format = at.blockFormat();
        if (!formats.contains(format))
            formats.append(format);
    }
    return formats;
}

using DocumentBuilder = std::function<void(QTextDocument *)>;
using Scenario = std::function<void(TestTextStylePanel *)>;
using PanelCheck = std::function<bool(TextStyleWidget *)>;

} // namespace

Q_DECLARE_METATYPE(DocumentBuilder)
Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(PanelCheck)

class TestTextStylePanel : public QObject
{
    Q_OBJECT

public:
    // ---- helpers the scenarios use
    TextItem *addTextBox(const QString &html = QString());
    TextItem *addTextBox(const QList<Paragraph> &paragraphs) { return addTextBox(htmlOf(paragraphs)); }
    template <class T> T *addBoxOf(const QString &html);
    void quietly(const std::function<void()> &change);
    void show(const QList<Item *> &items);
    TextItemGraphics *startEditing(TextItem *item);
    void endEditing();
    static DefaultTextItemStyle *styleOf(TextItem *item) { return item->textItemStyle(); }
    TextStyleWidget *thePanel() const { return panel.get(); }
    PanelFixture *theFixture() const { return fixture.get(); }
    int appearanceCopies() const { return DocumentManager::instance()->itemAppearanceCopyCountForTesting(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeByClassName();
    void controls();
    void marginUnits_data();
    void marginUnits();

    void reading_data();
    void reading();
    void onlyPlainTextBoxesAreEdited();
    void formatsAtTheEditingCursor();
    void spineMode();
    void coverSheetsOfASelection_data();
    void coverSheetsOfASelection();
    void refreshingNotifications();
    void cursorIsFollowedOnceEditingStarts();
    void editingWithTwoBoxesIsRefused();
    void fragmentWalkMatchesPositionWalk_data();
    void fragmentWalkMatchesPositionWalk();
    void styleCopiesAreOwned();

    void boldOnSelectedWord();
    void sizeAtCursorWithoutSelection();
    void typedSizeKeepsTheText_data();
    void typedSizeKeepsTheText();
    void familyOnWholeBoxes();
    void familyWithoutItalic();
    void alignmentWhileEditing();
    void lineHeight();
    void marginsLeaveTheText_data();
    void marginsLeaveTheText();
    void verticalAlignmentAndBackgroundImage();
    void spineRotationAndColour();
    void savedStyleOnTwoBoxes();
    void mixedEntriesWriteNothing_data();
    void mixedEntriesWriteNothing();
    void originalTextColourOnlyFromColour();

    void largeAndDegenerateTexts_data();
    void largeAndDegenerateTexts();
    void boxWithoutGraphics();
    void spineModeWithoutCover();
    void savedStyleBeyondTheList();
    void unusableFontSizes_data();
    void unusableFontSizes();

private:
    PairTranslator mTranslator;
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<TextStyleWidget> panel;
    int mBoxCount = 0;
    // The sheet new boxes go to.
    int mSheetIndex = 0;
    void makeFixture(const QString &productId = QStringLiteral("Poster_A3"));
    void makePanel();
};

// ---- helpers

void TestTextStylePanel::makeFixture(const QString &productId)
{
    panel.reset();
    fixture.reset();
    PanelSetup setup;
    setup.productId = productId;
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    mBoxCount = 0;
    mSheetIndex = 0;
    makePanel();
}

void TestTextStylePanel::makePanel()
{
    panel.reset();
    panel = std::make_unique<TextStyleWidget>();
    panel->setSelectionState(fixture->selectionState());
}

TextItem *TestTextStylePanel::addTextBox(const QString &html)
{
    return addBoxOf<TextItem>(html);
}

template <class T> T *TestTextStylePanel::addBoxOf(const QString &html)
{
    ++mBoxCount;
    T *box =
        fixture->addBox<T>(QRectF(5 + 45 * (mBoxCount % 6), 20 + 45 * (mBoxCount / 6), 40, 40), mSheetIndex);
    if (!html.isEmpty())
        quietly([&] { box->setHtmlString(html); });
    return box;
}

void TestTextStylePanel::quietly(const std::function<void()> &change)
{
    fixture->project()->suspendUndo();
    change();
    fixture->project()->resumeUndo();
}

void TestTextStylePanel::show(const QList<Item *> &items)
{
    fixture->selectItems(items);
    panel->updateFromSelection(fixture->selectionState());
}

TextItemGraphics *TestTextStylePanel::startEditing(TextItem *item)
{
    TextItemGraphics *graphics = item->textItemGraphics(fixture->scene());
    if (graphics)
        fixture->scene()->setEditingItemGraphics(graphics, QPointF(), false);
    return graphics;
}

void TestTextStylePanel::endEditing()
{
    fixture->scene()->setEditingItemGraphics(nullptr, QPointF(), false);
}

void TestTextStylePanel::initTestCase()
{
    for (const char *text : {"Text Format Changed", "Line break changed", "Text style changed"})
        mTranslator.map("TextStyleWidget", text);
    for (const char *text : {"alignment changed", "vAlignment changed", "Horizontal Margin changed",
                             "Vertical Margin changed", "Background Image changed"})
        mTranslator.map("DefaultTextItemStyle", text);
    mTranslator.map("SpineBackgroundColorStyle", "Spine background color changed");
    mTranslator.map("CoverSheet", "Spine text rotated by 180°");
    QCoreApplication::installTranslator(&mTranslator);
}

void TestTextStylePanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestTextStylePanel::init()
{
    QSettings().remove(QStringLiteral("displayUnit"));
    setThemePackDesignerModeForTesting(std::nullopt);
    makeFixture();
}

void TestTextStylePanel::cleanup()
{
    if (fixture && fixture->scene())
        endEditing();
    panel.reset();
    fixture.reset();
    setThemePackDesignerModeForTesting(std::nullopt);
    QSettings().remove(QStringLiteral("displayUnit"));
}

// ---- construction

void TestTextStylePanel::madeByClassName()
{
    std::unique_ptr<PropertyWidget> made(PropertyWidgetRegistry::create(QStringLiteral("TextStyleWidget")));
    QVERIFY(qobject_cast<TextStyleWidget *>(made.get()));
    QVERIFY(!made->parent());
}

void TestTextStylePanel::controls()
{
    QCOMPARE(panel->section()->title(), QStringLiteral("Textstyle"));
    const QList<QPair<AlignmentToolButton *, QPair<const char *, const char *>>> buttons{
        {panel->leftButton(), {"alignLeftButton", "left align"}},
        {panel->rightButton(), {"alignRightButton", "right align"}},
        {panel->centerButton(), {"alignCenterButton", "centre"}},
        {panel->justifyButton(), {"alignJustifyButton", "full justification"}},
        {panel->topButton(), {"alignTopButton", "aligned towards the top"}},
        {panel->vCenterButton(), {"alignVCenterButton", "centred"}},
        {panel->bottomButton(), {"alignBottomButton", "aligned towards the bottom"}},
        {panel->rotateButton(), {"ItemWidgetToolButtonImageRotate", "rotate by 180°"}},
    };
    for (const auto &entry : buttons) {
        QCOMPARE(entry.first->objectName(), QString::fromLatin1(entry.second.first));
        QCOMPARE(entry.first->toolTip(), QString::fromUtf8(entry.second.second));
        QCOMPARE(entry.first->focusPolicy(), Qt::NoFocus);
        QVERIFY(!entry.first->isCheckable());
    }
    QCOMPARE(panel->horizontalGroup()->buttons(),
             (QList<QAbstractButton *>{panel->leftButton(), panel->centerButton(), panel->rightButton(),
                                       panel->justifyButton()}));
    QCOMPARE(panel->verticalGroup()->buttons(),
             (QList<QAbstractButton *>{panel->bottomButton(), panel->vCenterButton(), panel->topButton(),
                                       panel->rotateButton()}));
    const QList<QAbstractButton *> styles{panel->boldButton(), panel->italicButton(),
                                          panel->underlineButton(), panel->strikeOutButton()};
    QCOMPARE(panel->styleGroup()->buttons(), styles);
    QVERIFY(!panel->styleGroup()->exclusive());
    const QStringList names{"boldButton", "italicButton", "underlineButton", "strikeOutButton"};
    for (int i = 0; i < styles.size(); ++i) {
        QCOMPARE(styles.at(i)->objectName(), names.at(i));
        QVERIFY(styles.at(i)->isCheckable());
    }
    QCOMPARE(panel->boldButton()->shortcut(), QKeySequence(QKeySequence::Bold));
    QCOMPARE(panel->italicButton()->shortcut(), QKeySequence(QKeySequence::Italic));
    QCOMPARE(panel->underlineButton()->shortcut(), QKeySequence(QKeySequence::Underline));
    QVERIFY(panel->strikeOutButton()->shortcut().isEmpty());
    QCOMPARE(panel->horizontalMarginBox()->toolTip(), QStringLiteral("change text indent left/right"));
    QCOMPARE(panel->verticalMarginBox()->toolTip(), QStringLiteral("change text indent up/down"));
    QCOMPARE(panel->backgroundImageGrid()->toolTip(), QStringLiteral("use preset text box styles"));
    QCOMPARE(panel->backgroundImageGrid()->resourceType(), int(ResourceFactory::Background));
    QVERIFY(panel->backgroundImageGrid()->switchBox()->isHidden());
    QVERIFY(!panel->familyBox()->isEditable());
    QCOMPARE(panel->familyBox()->maximumWidth(), 100);
    QCOMPARE(panel->familyBox()->focusPolicy(), Qt::NoFocus);
    QVERIFY(panel->itemStylePanel()->isForTextBoxes());
    QCOMPARE(panel->itemStylePanel()->parentWidget()->window(), panel->window());
}

void TestTextStylePanel::marginUnits_data()
{
    // Display unit; a stored margin in mm, what the box shows; a typed value, what is stored.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("written");
    QTest::newRow("millimetres") << 0 << " mm" << 200.0 << 5.0 << 5.0 << 2.0 << 2.0;
    QTest::newRow("centimetres") << 1 << " cm" << 20.0 << 5.0 << 0.5 << 2.0 << 20.0;
}

void TestTextStylePanel::marginUnits()
{
    QFETCH(int, unit);
    QFETCH(QString, suffix);
    QFETCH(double, maximum);
    QFETCH(double, stored);
    QFETCH(double, shown);
    QFETCH(double, typed);
    QFETCH(double, written);
    QSettings().setValue(QStringLiteral("displayUnit"), unit);
    makePanel();
    TextItem *box = addTextBox(QList<Paragraph>{{{{"Hello", charFormat("Arial", 12)}}}});
    quietly([&] { styleOf(box)->setHorizontalMargin(stored); });
    show({box});
    for (DoubleSpinBox *margin : {panel->horizontalMarginBox(), panel->verticalMarginBox()}) {
        QCOMPARE(margin->suffix(), suffix);
        QCOMPARE(margin->maximum(), maximum);
        QCOMPARE(margin->minimum(), 0.0);
        QCOMPARE(margin->decimals(), 1);
        QCOMPARE(margin->singleStep(), 1.0);
    }
    QCOMPARE(panel->horizontalMarginBox()->value(), shown);
    panel->verticalMarginBox()->setValue(typed);
    QCOMPARE(styleOf(box)->verticalMargin(), written);
}

// ---- reading

void TestTextStylePanel::reading_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<PanelCheck>("check");

    QTest::newRow("two boxes, Arial 12 and 14") << Scenario([](TestTextStylePanel *t) {
        TextItem *a = t->addTextBox(QList<Paragraph>{{{{"Twelve", charFormat("Arial", 12)}}}});
        TextItem *b = t->addTextBox(QList<Paragraph>{{{{"Fourteen", charFormat("Arial", 14)}}}});
        t->thePanel()->section()->setTitle(QStringLiteral("before"));
        t->show({a, b});
    }) << PanelCheck([](TextStyleWidget *p) {
        return p->familyBox()->fontFamily() == QLatin1String("Arial") && p->sizeBox()->fontSize() == -1 &&
               p->sizeBox()->currentText() == QLatin1String("--") &&
               p->section()->title() == QLatin1String("before") && p->editedItems().size() == 2;
    });
    QTest::newRow("one box") << Scenario([](TestTextStylePanel *t) {
        t->show({t->addTextBox(QList<Paragraph>{{{{"One", charFormat("Arial", 18, true)}}}})});
    }) << PanelCheck([](TextStyleWidget *p) {
        return p->section()->title() == QLatin1String("Text box") && p->sizeBox()->fontSize() == 18 &&
               p->boldButton()->isChecked() && p->boldButton()->isEnabled() &&
               !p->italicButton()->isChecked();
    });
    QTest::newRow("bold and normal characters") << Scenario([](TestTextStylePanel *t) {
        t->show({t->addTextBox(QList<Paragraph>{
            {{{"bold ", charFormat("Arial", 12, true)}, {"plain", charFormat("Arial", 12)}}}})});
    }) << PanelCheck([](TextStyleWidget *p) {
        return p->boldButton()->isEnabled() && !p->boldButton()->isChecked();
    });
    QTest::newRow("family without bold, bold text") << Scenario([](TestTextStylePanel *t) {
        t->show({t->addTextBox(QList<Paragraph>{{{{"Cinzel", charFormat("Cinzel", 12, true)}}}})});
    }) << PanelCheck([](TextStyleWidget *p) {
        // Cinzel has neither bold nor italic.
        return !p->boldButton()->isEnabled() && !p->boldButton()->isChecked() &&
               !p->italicButton()->isEnabled() && p->familyBox()->fontFamily() == QLatin1String("Cinzel");
    });
    QTest::newRow("an empty box shows its style") << Scenario([](TestTextStylePanel *t) {
        TextItem *box = t->addTextBox();
        t->quietly([&] {
            DefaultTextItemStyle *style = styleOf(box);
            style->setFormat(charFormat("Georgia", 22, false, true));
            style->setAlignment(Qt::AlignRight);
            style->setVAlignment(Qt::AlignBottom);
            style->setHorizontalMargin(3);
            style->setVerticalMargin(4);
        });
        t->show({box});
    }) << PanelCheck([](TextStyleWidget *p) {
        return p->familyBox()->fontFamily() == QLatin1String("Georgia") && p->sizeBox()->fontSize() == 22 &&
               p->italicButton()->isChecked() && p->rightButton()->isDown() && !p->leftButton()->isDown() &&
               p->bottomButton()->isDown() && !p->topButton()->isDown() &&
               p->horizontalMarginBox()->value() == 3 && p->verticalMarginBox()->value() == 4;
    });
    QTest::newRow("a family the box does not list") << Scenario([](TestTextStylePanel *t) {
        TextItem *georgia = t->addTextBox(QList<Paragraph>{{{{"Georgia", charFormat("Georgia", 12)}}}});
        TextItem *unknown =
            t->addTextBox(QList<Paragraph>{{{{"Unknown", charFormat("No Such Family", 12)}}}});
        t->show({georgia});
        t->show({unknown});
    }) << PanelCheck([](TextStyleWidget *p) {
        return p->familyBox()->fontFamily() == QLatin1String("Georgia");
    });
    QTest::newRow("saved style indexes 0, 2, 2") << Scenario([](TestTextStylePanel *t) {
        UserDefault *store = UserDefault::instance();
        TextItem *a = t->addTextBox();
        TextItem *b = t->addTextBox();
        TextItem *c = t->addTextBox();
        t->quietly([&] {
            styleOf(b)->setFormat(charFormat("Georgia", 30));
            styleOf(c)->setFormat(charFormat("Georgia", 30));
        });
        DefaultTextItemStyle first;
        first.initDefaults();
        first.setFormat(charFormat("Lora", 9));
        QVERIFY(store->addSavedTextStyle(QStringLiteral("first"), &first) == 1);
        QVERIFY(store->addSavedTextStyle(QStringLiteral("second"), styleOf(b)) == 2);
        QCOMPARE(b->savedTextStyleIndex(t->theFixture()->scene()), 2);
        QCOMPARE(a->savedTextStyleIndex(t->theFixture()->scene()), 0);
        t->show({a, b, c});
    }) << PanelCheck([](TextStyleWidget *p) {
        return p->savedStyleChanger()->index() == -1 && !p->handedStyle() &&
               p->savedStyleChanger()->comboBox()->currentText() == QLatin1String("--");
    });
}

void TestTextStylePanel::reading()
{
    QFETCH(Scenario, scenario);
    QFETCH(PanelCheck, check);
    for (int i = UserDefault::instance()->savedTextStyles().size() - 1; i >= 1; --i)
        UserDefault::instance()->removeSavedTextStyle(i);
    scenario(this);
    QVERIFY(check(panel.get()));
    for (int i = UserDefault::instance()->savedTextStyles().size() - 1; i >= 1; --i)
        UserDefault::instance()->removeSavedTextStyle(i);
}

void TestTextStylePanel::onlyPlainTextBoxesAreEdited()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    fixture->showSheet(1);
    mSheetIndex = 1;
    TextItem *plain = addTextBox(QList<Paragraph>{{{{"plain", charFormat("Arial", 12)}}}});
    auto *embossing = addBoxOf<EmbossingTextItem>(QString());
    auto *validating = addBoxOf<InputValidatingTextItem>(QString());
    auto *cover = qobject_cast<CoverSheet *>(fixture->sheet(0));
    QVERIFY(cover && cover->spineTextItem());
    const EditorSelectionState plainOnly = [&] {
        fixture->selectItems({plain, embossing, validating});
        return fixture->selectionState(QList<QObject *>{cover->spineTextItem()});
    }();
    panel->updateFromSelection(plainOnly);
    QCOMPARE(panel->editedItems(), QList<TextItem *>{plain});
    QCOMPARE(panel->section()->title(), QStringLiteral("Text box"));
    QVERIFY(!panel->spineTextItem());
}

void TestTextStylePanel::formatsAtTheEditingCursor()
{
    TextItem *box = addTextBox(QList<Paragraph>{
        {{{"left ", charFormat("Arial", 12)}, {"word", charFormat("Georgia", 20, true)}}, Qt::AlignLeft},
        {{{"centred", charFormat("Lora", 16)}}, Qt::AlignHCenter},
    });
    show({box});
    TextItemGraphics *editor = startEditing(box);
    QVERIFY(editor);
    QCOMPARE(panel->editor(), editor);
    // Inside "word", no selection: the character before the cursor and its paragraph.
    QTextCursor cursor(editor->document());
    cursor.setPosition(7);
    editor->setTextCursor(cursor);
    emit editor->cursorPositionChanged();
    QCOMPARE(panel->familyBox()->fontFamily(), QStringLiteral("Georgia"));
    QCOMPARE(panel->sizeBox()->fontSize(), 20.0);
    QVERIFY(panel->boldButton()->isChecked());
    QVERIFY(panel->leftButton()->isDown());
    // A selection over the left and the centred paragraph: no horizontal button held.
    cursor.setPosition(2);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    emit editor->cursorPositionChanged();
    for (AlignmentToolButton *button :
         {panel->leftButton(), panel->centerButton(), panel->rightButton(), panel->justifyButton()})
        QVERIFY(!button->isDown());
    QCOMPARE(panel->familyBox()->currentIndex(), -1);
    QCOMPARE(panel->sizeBox()->fontSize(), -1.0);
    // Leaving the editing shows the whole text again.
    endEditing();
    QVERIFY(!panel->editor());
    QCOMPARE(panel->familyBox()->currentIndex(), -1);
}

void TestTextStylePanel::spineMode()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    auto *cover = qobject_cast<CoverSheet *>(fixture->sheet(0));
    QVERIFY(cover && cover->spineTextItem());
    SpineTextItem *spine = cover->spineTextItem();
    QVERIFY(spine->spineBackgroundColorStyle());
    quietly([&] { spine->spineBackgroundColorStyle()->setColor(QColor(10, 200, 30)); });
    // The spine text alone on the cover, and the cover in the overview.
    fixture->showSheet(0);
    fixture->selectItems({spine});
    panel->updateFromSelection(fixture->selectionState());
    QCOMPARE(panel->section()->title(), QStringLiteral("Spine box"));
    QCOMPARE(panel->editedItems(), QList<TextItem *>{spine});
    panel->section()->setTitle(QString());
    fixture->showOverview();
    fixture->selectSheets({0});
    panel->updateFromSelection(fixture->selectionState());
    QCOMPARE(panel->section()->title(), QStringLiteral("Spine box"));
    QCOMPARE(panel->editedItems(), QList<TextItem *>{spine});
    QCOMPARE(panel->spineTextItem(), spine);
    QCOMPARE(panel->spineBackgroundStyle(), spine->spineBackgroundColorStyle());
    QCOMPARE(panel->backgroundColorButton()->color(), QColor(10, 200, 30));
    QVERIFY(!panel->backgroundColorRow()->isHidden());
    QVERIFY(!panel->rotateButton()->isHidden());
    for (QWidget *hidden :
         {panel->marginsRow(), panel->lineHeightColumn(), panel->savedStyleRow(), panel->backgroundImageRow(),
          panel->separatorLine(), static_cast<QWidget *>(panel->itemStylePanel())})
        QVERIFY(hidden->isHidden());
    // A text box again: the other rows return.
    fixture->showSheet(1);
    mSheetIndex = 1;
    show({addTextBox()});
    QVERIFY(panel->backgroundColorRow()->isHidden());
    QVERIFY(panel->rotateButton()->isHidden());
    QVERIFY(!panel->marginsRow()->isHidden());
    QVERIFY(!panel->itemStylePanel()->isHidden());
}

void TestTextStylePanel::coverSheetsOfASelection_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("listed");
    QTest::newRow("a cover with a computed spine") << QStringLiteral("Premium_A4_Portrait") << true;
    QTest::newRow("a material cover") << QStringLiteral("Professional_A4_Landscape") << false;
}

void TestTextStylePanel::coverSheetsOfASelection()
{
    QFETCH(QString, productId);
    QFETCH(bool, listed);
    makeFixture(productId);
    fixture->showOverview();
    fixture->selectSheets({0, 1});
    const QList<CoverSheet *> covers = fixture->selectionState().selection.coverSheets();
    QCOMPARE(covers.size(), listed ? 1 : 0);
    if (listed)
        QCOMPARE(static_cast<Sheet *>(covers.constFirst()), fixture->sheet(0));
}

void TestTextStylePanel::refreshingNotifications()
{
    TextItem *shown = addTextBox();
    TextItem *other = addTextBox();
    show({shown});
    QCOMPARE(panel->sizeBox()->fontSize(), 12.0);
    // The same key from another box's style changes nothing shown.
    quietly([&] { styleOf(other)->setFormat(charFormat("Arial", 40)); });
    QCOMPARE(panel->sizeBox()->fontSize(), 12.0);
    quietly([&] { styleOf(shown)->setFormat(charFormat("Arial", 30)); });
    QCOMPARE(panel->sizeBox()->fontSize(), 30.0);
    // An undo is a model change as well.
    fixture->markUndo();
    styleOf(shown)->setVerticalMargin(7);
    QCOMPARE(panel->verticalMarginBox()->value(), 7.0);
    fixture->undo();
    QCOMPARE(panel->verticalMarginBox()->value(), 0.0);
}

void TestTextStylePanel::cursorIsFollowedOnceEditingStarts()
{
    TextItem *box = addTextBox(
        QList<Paragraph>{{{{"small ", charFormat("Arial", 10)}, {"large", charFormat("Arial", 30)}}}});
    show({box});
    TextItemGraphics *editor = startEditing(box);
    QVERIFY(editor);
    for (int position : {3, 9, 2}) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(position);
        editor->setTextCursor(cursor);
        emit editor->cursorPositionChanged();
        QCOMPARE(panel->sizeBox()->fontSize(), position > 6 ? 30.0 : 10.0);
    }
    // A panel made while the box is already edited knows the editor but does not follow it.
    makePanel();
    show({box});
    QCOMPARE(panel->editor(), editor);
    QTextCursor cursor(editor->document());
    cursor.setPosition(9);
    editor->setTextCursor(cursor);
    emit editor->cursorPositionChanged();
    QCOMPARE(panel->sizeBox()->fontSize(), 10.0);
}

void TestTextStylePanel::editingWithTwoBoxesIsRefused()
{
    TextItem *a = addTextBox(QList<Paragraph>{{{{"a", charFormat("Arial", 10)}}}});
    TextItem *b = addTextBox(QList<Paragraph>{{{{"b", charFormat("Arial", 10)}}}});
    show({a, b});
    panel->sizeBox()->setFontSize(77);
    QTest::ignoreMessage(QtDebugMsg, "should be a assert instead of a debug message");
    TextItemGraphics *editor = startEditing(a);
    QVERIFY(editor);
    QVERIFY(!panel->editor());
    // Nothing refreshed.
    QCOMPARE(panel->sizeBox()->fontSize(), 77.0);
}

void TestTextStylePanel::fragmentWalkMatchesPositionWalk_data()
{
    QTest::addColumn<DocumentBuilder>("build");
    QTest::newRow("runs in paragraphs") << DocumentBuilder([](QTextDocument *d) {
        QTextCursor c(d);
        for (int p = 0; p < 4; ++p) {
            if (p)
                c.insertBlock();
            for (int r = 0; r < 5; ++r)
                c.insertText(QStringLiteral("run%1 ").arg(r),
                             charFormat("Arial", 8 + (p * 5 + r) % 3, r % 2));
        }
    });
    QTest::newRow("empty paragraphs between") << DocumentBuilder([](QTextDocument *d) {
        QTextCursor c(d);
        c.insertText(QStringLiteral("one"), charFormat("Arial", 10));
        c.insertBlock(QTextBlockFormat(), charFormat("Lora", 30));
        c.insertBlock(QTextBlockFormat(), charFormat("Georgia", 40));
        c.insertText(QStringLiteral("two"), charFormat("Arial", 12));
        c.insertBlock(QTextBlockFormat(), charFormat("Cinzel", 50));
    });
    QTest::newRow("one-character paragraphs") << DocumentBuilder([](QTextDocument *d) {
        QTextCursor c(d);
        for (int i = 0; i < 6; ++i) {
            if (i) {
                QTextBlockFormat block;
                block.setAlignment(i % 2 ? Qt::AlignRight : Qt::AlignHCenter);
                c.insertBlock(block, charFormat("Arial", 9));
            }
            c.insertText(QStringLiteral("x"), charFormat("Arial", 10 + i));
        }
    });
    QTest::newRow("a table") << DocumentBuilder([](QTextDocument *d) {
        QTextCursor c(d);
        c.insertText(QStringLiteral("before"), charFormat("Arial", 10));
        c.insertTable(2, 2);
        c.insertText(QStringLiteral("cell"), charFormat("Lora", 14));
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("after"), charFormat("Georgia", 18));
    });
}

void TestTextStylePanel::fragmentWalkMatchesPositionWalk()
{
    QFETCH(DocumentBuilder, build);
    QTextDocument document;
    build(&document);
    const int count = document.characterCount();
    // Every selection of the document, both directions for a few.
    for (int start = 0; start < count; ++start) {
        for (int end = start; end < count; ++end) {
            QTextCursor cursor(&document);
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            const QString where = QStringLiteral("%1-%2").arg(start).arg(end);
            QVERIFY2(TextStyleWidget::charFormatsOfCursor(cursor) == charFormatsByPosition(cursor),
                     qPrintable(where));
            QVERIFY2(TextStyleWidget::blockFormatsOfCursor(cursor) == blockFormatsByPosition(cursor),
                     qPrintable(where));
        }
    }
    QTextCursor backwards(&document);
    backwards.setPosition(count - 1);
    backwards.setPosition(1, QTextCursor::KeepAnchor);
    QCOMPARE(TextStyleWidget::charFormatsOfCursor(backwards), charFormatsByPosition(backwards));
}

void TestTextStylePanel::styleCopiesAreOwned()
{
    TextItem *box = addTextBox();
    show({box});
    QPointer<const DefaultTextItemStyle> first(panel->handedStyle());
    QVERIFY(first);
    QVERIFY(first != styleOf(box));
    QVERIFY(styleOf(box)->hasSameTextStyle(first));
    quietly([&] { styleOf(box)->setVerticalMargin(3); });
    QPointer<const DefaultTextItemStyle> second(panel->handedStyle());
    // The copy handed before is released once a new one is handed.
    QVERIFY(!first);
    QVERIFY(second);
    panel.reset();
    QVERIFY(!second);
}

// ---- writing

void TestTextStylePanel::boldOnSelectedWord()
{
    const QString html = htmlOf({{{{"one two three", charFormat("Arial", 12)}}}});
    TextItem *box = addTextBox(html);
    const QTextCharFormat styleBefore = styleOf(box)->format();
    const quint64 flagsBefore = styleOf(box)->useOwnProperty();
    show({box});
    TextItemGraphics *editor = startEditing(box);
    QVERIFY(editor);
    QTextCursor cursor(editor->document());
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    emit editor->cursorPositionChanged();
    const int copies = appearanceCopies();
    fixture->markUndo();
    panel->boldButton()->click();
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("TextStyleWidget", "Text Format Changed")});
    QCOMPARE(appearanceCopies(), copies + 1);
    for (int position = 1; position < editor->document()->characterCount(); ++position) {
        QTextCursor at(editor->document());
        at.setPosition(position);
        QCOMPARE(at.charFormat().fontWeight() == 700, position >= 5 && position <= 7);
    }
    QCOMPARE(styleOf(box)->format(), styleBefore);
    QCOMPARE(styleOf(box)->useOwnProperty(), flagsBefore);
}

void TestTextStylePanel::sizeAtCursorWithoutSelection()
{
    TextItem *box = addTextBox(QList<Paragraph>{{{{"text", charFormat("Arial", 12)}}}});
    quietly([&] { styleOf(box)->setUseOwnProperty(0); });
    show({box});
    TextItemGraphics *editor = startEditing(box);
    QVERIFY(editor);
    QTextCursor cursor(editor->document());
    cursor.setPosition(2);
    editor->setTextCursor(cursor);
    fixture->view()->clearFocus();
    panel->sizeBox()->setFontSize(20);
    emit panel->sizeBox()->fontSizeChanged(20);
    QCOMPARE(styleOf(box)->useOwnProperty(), quint64(ItemStyle::OverrideFontSize));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture->view()));
    QTextCursor typing = editor->textCursor();
    typing.insertText(QStringLiteral("X"));
    QTextCursor at(editor->document());
    at.setPosition(3);
    QCOMPARE(at.charFormat().fontPointSize(), 20.0);
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), 12.0);
}

void TestTextStylePanel::typedSizeKeepsTheText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("two digits, the first one a size") << QStringLiteral("96");
    QTest::newRow("three digits") << QStringLiteral("144");
    QTest::newRow("two digits, the first one no size") << QStringLiteral("72");
}

// A size typed into the size field while a box is edited: every key goes on to the field, none
// to the text, and the selected word gets the typed size.
void TestTextStylePanel::typedSizeKeepsTheText()
{
    QFETCH(QString, typed);
    TextItem *box = addTextBox(QList<Paragraph>{{{{"text", charFormat("Arial", 12)}}}});
    show({box});
    // The side bar lives in the editor's window, as in the main window.
    QWidget *window = fixture->editor()->window();
    panel->setParent(window);
    panel->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    TextItemGraphics *editor = startEditing(box);
    QVERIFY(editor);
    QTextCursor word(editor->document());
    word.select(QTextCursor::Document);
    editor->setTextCursor(word);
    QLineEdit *field = panel->sizeBox()->lineEdit();
    panel->sizeBox()->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel->sizeBox()));
    // Each key reaches the widget that has the keyboard focus then.
    for (const QChar c : typed)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("text"));
    QCOMPARE(field->text(), typed);
    QTextCursor at(editor->document());
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), typed.toDouble());
    panel->setParent(nullptr);
}

void TestTextStylePanel::familyOnWholeBoxes()
{
    QList<TextItem *> boxes{addTextBox(QList<Paragraph>{{{{"one", charFormat("Arial", 12)}}}}),
                            addTextBox(QList<Paragraph>{{{{"two", charFormat("Lora", 14)}}}}), addTextBox()};
    QList<QString> htmlBefore;
    quietly([&] {
        for (TextItem *box : boxes) {
            styleOf(box)->setUseOwnProperty(0);
            htmlBefore.append(box->htmlString());
        }
    });
    show({boxes.at(0), boxes.at(1), boxes.at(2)});
    fixture->markUndo();
    const int copies = appearanceCopies();
    panel->familyBox()->setFontFamily(QStringLiteral("Georgia"));
    emit panel->familyBox()->fontFamilyChanged(QStringLiteral("Georgia"));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("TextStyleWidget", "Text Format Changed")});
    QCOMPARE(appearanceCopies(), copies + 1);
    for (TextItem *box : boxes) {
        QCOMPARE(firstFontFamily(styleOf(box)->format()), QStringLiteral("Georgia"));
        QCOMPARE(styleOf(box)->useOwnProperty(), quint64(ItemStyle::OverrideFontFamily));
        if (box->htmlString().isEmpty())
            continue;
        QTextDocument document;
        document.setHtml(box->htmlString());
        QTextCharFormat uniform;
        QVERIFY(collectCharFormats(&document, &uniform));
        QCOMPARE(firstFontFamily(uniform), QStringLiteral("Georgia"));
    }
    fixture->undo();
    for (int i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes.at(i)->htmlString(), htmlBefore.at(i));
        QCOMPARE(styleOf(boxes.at(i))->useOwnProperty(), quint64(0));
    }
    QCOMPARE(firstFontFamily(styleOf(boxes.at(2))->format()), QStringLiteral("Arial"));
}

void TestTextStylePanel::familyWithoutItalic()
{
    TextItem *box = addTextBox(QList<Paragraph>{{{{"slanted", charFormat("Arial", 12, false, true)}}}});
    show({box});
    QVERIFY(panel->italicButton()->isChecked());
    // Josefin Slab has bold, no italic.
    panel->familyBox()->setFontFamily(QStringLiteral("Josefin Slab"));
    emit panel->familyBox()->fontFamilyChanged(QStringLiteral("Josefin Slab"));
    QVERIFY(!panel->italicButton()->isEnabled());
    QVERIFY(!panel->italicButton()->isChecked());
    QVERIFY(panel->boldButton()->isEnabled());
    QTextDocument document;
    document.setHtml(box->htmlString());
    QTextCharFormat uniform;
    QVERIFY(collectCharFormats(&document, &uniform));
    QVERIFY(!uniform.fontItalic());
    QCOMPARE(firstFontFamily(uniform), QStringLiteral("Josefin Slab"));
    QVERIFY(!styleOf(box)->format().fontItalic());
}

void TestTextStylePanel::alignmentWhileEditing()
{
    TextItem *box = addTextBox(QList<Paragraph>{{{{"first", charFormat("Arial", 12)}}},
                                                {{{"second", charFormat("Arial", 12)}}},
                                                {{{"third", charFormat("Arial", 12)}}}});
    show({box});
    TextItemGraphics *editor = startEditing(box);
    QVERIFY(editor);
    QTextCursor cursor(editor->document());
    cursor.setPosition(9);
    editor->setTextCursor(cursor);
    emit editor->cursorPositionChanged();
    fixture->markUndo();
    panel->centerButton()->click();
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("DefaultTextItemStyle", "alignment changed")});
    QVERIFY(panel->centerButton()->isDown());
    QVERIFY(!panel->leftButton()->isDown());
    QCOMPARE(styleOf(box)->alignment(), Qt::Alignment(Qt::AlignHCenter));
    QList<Qt::Alignment> alignments;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        alignments.append(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    QCOMPARE(alignments, (QList<Qt::Alignment>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft}));
}

void TestTextStylePanel::lineHeight()
{
    QList<TextItem *> boxes{
        addTextBox(QList<Paragraph>{{{{"a", charFormat("Arial", 12)}}}, {{{"b", charFormat("Arial", 12)}}}}),
        addTextBox()};
    show({boxes.at(0), boxes.at(1)});
    fixture->markUndo();
    panel->lineHeightBox()->setLineHeight(1.5);
    emit panel->lineHeightBox()->lineHeightChanged(1.5);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("TextStyleWidget", "Line break changed")});
    for (TextItem *box : boxes) {
        QCOMPARE(styleOf(box)->rawBlockFormat().lineHeight(), 150.0);
        QCOMPARE(styleOf(box)->rawBlockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    }
    QTextDocument document;
    document.setHtml(boxes.at(0)->htmlString());
    int paragraphs = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++paragraphs)
        QCOMPARE(lineHeightFactor(block.blockFormat()), 1.5);
    QCOMPARE(paragraphs, 2);

    // While editing: no macro of the panel, the model's own steps.
    show({boxes.at(0)});
    TextItemGraphics *editor = startEditing(boxes.at(0));
    QVERIFY(editor);
    fixture->markUndo();
    panel->lineHeightBox()->setLineHeight(2.0);
    emit panel->lineHeightBox()->lineHeightChanged(2.0);
    QVERIFY(!fixture->stepTextsSinceMark().contains(marker("TextStyleWidget", "Line break changed")));
    QCOMPARE(lineHeightFactor(editor->textCursor().blockFormat()), 2.0);
}

void TestTextStylePanel::marginsLeaveTheText_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("step");
    QTest::newRow("horizontal") << true << marker("DefaultTextItemStyle", "Horizontal Margin changed");
    QTest::newRow("vertical") << false << marker("DefaultTextItemStyle", "Vertical Margin changed");
}

void TestTextStylePanel::marginsLeaveTheText()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, step);
    QList<TextItem *> boxes{addTextBox(QList<Paragraph>{{{{"one", charFormat("Arial", 12)}}}}),
                            addTextBox(QList<Paragraph>{{{{"two", charFormat("Lora", 19, true)}}}})};
    const QStringList htmlBefore{boxes.at(0)->htmlString(), boxes.at(1)->htmlString()};
    show({boxes.at(0), boxes.at(1)});
    fixture->markUndo();
    (horizontal ? panel->horizontalMarginBox() : panel->verticalMarginBox())->setValue(6);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{step});
    for (int i = 0; i < boxes.size(); ++i) {
        const DefaultTextItemStyle *style = styleOf(boxes.at(i));
        QCOMPARE(horizontal ? style->horizontalMargin() : style->verticalMargin(), 6.0);
        QCOMPARE(boxes.at(i)->htmlString(), htmlBefore.at(i));
    }
}

void TestTextStylePanel::verticalAlignmentAndBackgroundImage()
{
    QList<TextItem *> boxes{addTextBox(), addTextBox()};
    show({boxes.at(0), boxes.at(1)});
    fixture->markUndo();
    panel->bottomButton()->click();
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("DefaultTextItemStyle", "vAlignment changed")});
    QVERIFY(panel->bottomButton()->isDown());
    for (TextItem *box : boxes)
        QCOMPARE(styleOf(box)->vAlignment(), Qt::Alignment(Qt::AlignBottom));

    const QList<ResourceFactory::Group> groups =
        ResourceFactory::instance()->groups(ResourceFactory::Background);
    QString id;
    for (const ResourceFactory::Group &group : groups) {
        if (!group.definitions.isEmpty())
            id = group.definitions.first()->fileName;
    }
    QVERIFY(!id.isEmpty());
    fixture->markUndo();
    panel->backgroundImageGrid()->setCurrentId(id);
    emit panel->backgroundImageGrid()->idChanged();
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("DefaultTextItemStyle", "Background Image changed")});
    for (TextItem *box : boxes)
        QCOMPARE(styleOf(box)->backgroundImageId(), id);
}

void TestTextStylePanel::spineRotationAndColour()
{
    makeFixture(QStringLiteral("Premium_A4_Portrait"));
    auto *cover = qobject_cast<CoverSheet *>(fixture->sheet(0));
    QVERIFY(cover && cover->spineTextItem());
    fixture->showOverview();
    fixture->selectSheets({0});
    panel->updateFromSelection(fixture->selectionState());
    QVERIFY(panel->spineTextItem());
    const bool rotated = cover->spineTextRotatedBy180();
    for (int turn = 1; turn <= 2; ++turn) {
        fixture->markUndo();
        panel->rotateButton()->click();
        QCOMPARE(cover->spineTextRotatedBy180(), turn == 1 ? !rotated : rotated);
        QCOMPARE(fixture->stepTextsSinceMark(),
                 QStringList{marker("CoverSheet", "Spine text rotated by 180°")});
        QVERIFY(panel->rotateButton()->isDown());
        for (AlignmentToolButton *button :
             {panel->topButton(), panel->vCenterButton(), panel->bottomButton()})
            QVERIFY(!button->isDown());
    }
    fixture->markUndo();
    panel->backgroundColorButton()->setColor(QColor(1, 2, 3));
    emit panel->backgroundColorButton()->colorChanged(QColor(1, 2, 3));
    QCOMPARE(cover->spineTextItem()->spineBackgroundColorStyle()->color(), QColor(1, 2, 3));
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("SpineBackgroundColorStyle", "Spine background color changed")});
    // An undo of the colour refreshes the button.
    fixture->undo();
    QCOMPARE(panel->backgroundColorButton()->color(),
             cover->spineTextItem()->spineBackgroundColorStyle()->color());
}

void TestTextStylePanel::savedStyleOnTwoBoxes()
{
    UserDefault *store = UserDefault::instance();
    DefaultTextItemStyle saved;
    saved.initDefaults();
    saved.setFormat(charFormat("Lora", 33));
    saved.setVerticalMargin(9);
    const int index = store->addSavedTextStyle(QStringLiteral("big"), &saved);
    QVERIFY(index >= 1);
    QList<TextItem *> boxes{addTextBox(), addTextBox()};
    show({boxes.at(0), boxes.at(1)});
    fixture->markUndo();
    const int copies = appearanceCopies();
    panel->savedStyleChanger()->comboBox()->setCurrentIndex(index);
    QCOMPARE(panel->savedStyleChanger()->index(), index);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("TextStyleWidget", "Text style changed")});
    QCOMPARE(appearanceCopies(), copies + 1);
    for (TextItem *box : boxes) {
        QCOMPARE(styleOf(box)->format().fontPointSize(), 33.0);
        QCOMPARE(styleOf(box)->verticalMargin(), 9.0);
    }
    // The controls show the applied style.
    QCOMPARE(panel->sizeBox()->fontSize(), 33.0);
    QCOMPARE(panel->verticalMarginBox()->value(), 9.0);
    QCOMPARE(panel->familyBox()->fontFamily(), QStringLiteral("Lora"));
    store->removeSavedTextStyle(index);
}

void TestTextStylePanel::mixedEntriesWriteNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::newRow("size --") << 0;
    QTest::newRow("line height --") << 1;
    QTest::newRow("background image --") << 2;
    QTest::newRow("family row without family") << 3;
}

void TestTextStylePanel::mixedEntriesWriteNothing()
{
    QFETCH(int, control);
    TextItem *a = addTextBox(QList<Paragraph>{{{{"a", charFormat("Arial", 12)}}}});
    TextItem *b = addTextBox(QList<Paragraph>{{{{"b", charFormat("Arial", 14)}}}});
    show({a, b});
    const QStringList htmlBefore{a->htmlString(), b->htmlString()};
    const QTextCharFormat formatBefore = styleOf(a)->format();
    const int copies = appearanceCopies();
    const DefaultTextItemStyle *handed = panel->handedStyle();
    fixture->markUndo();
    switch (control) {
    case 0:
        panel->sizeBox()->setFontSize(-1);
        emit panel->sizeBox()->fontSizeChanged(-1);
        break;
    case 1:
        panel->lineHeightBox()->setLineHeight(-1);
        emit panel->lineHeightBox()->lineHeightChanged(-1);
        break;
    case 2:
        panel->backgroundImageGrid()->setCurrentId(QStringLiteral("--"));
        emit panel->backgroundImageGrid()->idChanged();
        break;
    default:
        panel->familyBox()->setCurrentIndex(0);
        QVERIFY(panel->familyBox()->fontFamily().isEmpty());
        emit panel->familyBox()->fontFamilyChanged(QString());
        break;
    }
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(a->htmlString(), htmlBefore.at(0));
    QCOMPARE(b->htmlString(), htmlBefore.at(1));
    QCOMPARE(styleOf(a)->format(), formatBefore);
    // The chooser was refreshed (a fresh copy) and the appearance copied all the same.
    QVERIFY(panel->handedStyle() != handed || !handed);
    QCOMPARE(appearanceCopies(), copies + 1);
}

void TestTextStylePanel::originalTextColourOnlyFromColour()
{
    setThemePackDesignerModeForTesting(true);
    makePanel();
    TextItem *box = addTextBox(QList<Paragraph>{{{{"text", charFormat("Arial", 12)}}}});
    quietly([&] { styleOf(box)->setOriginalTextColor(QColor(7, 7, 7)); });
    show({box});
    panel->boldButton()->click();
    QVERIFY(styleOf(box)->format().fontWeight() == 700);
    QCOMPARE(styleOf(box)->originalTextColor(), QColor(7, 7, 7));
    panel->textColorButton()->setColor(QColor(200, 0, 0));
    emit panel->textColorButton()->colorChanged(QColor(200, 0, 0));
    QCOMPARE(styleOf(box)->originalTextColor(), QColor(200, 0, 0));
    QCOMPARE(styleOf(box)->format().foreground().color(), QColor(200, 0, 0));
    QVERIFY(styleOf(box)->usesOwnProperty(ItemStyle::OverrideFontColor));
}

// ---- bad input

void TestTextStylePanel::largeAndDegenerateTexts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("sizeMixed");
    QString runs;
    for (int i = 0; i < 10000; ++i)
        runs += QStringLiteral("<span style=\"font-size:%1pt;%2\">r%3 </span>")
                    .arg(8 + i % 7)
                    .arg(i % 2 ? QStringLiteral("font-weight:700;") : QString())
                    .arg(i);
    QTest::newRow("10 000 runs") << QStringLiteral("<html><body><p>%1</p></body></html>").arg(runs) << true;
    QTest::newRow("only a paragraph separator")
        << QStringLiteral("<html><body><p></p><p></p></body></html>") << false;
    QTest::newRow("empty document") << QStringLiteral("<html><body></body></html>") << false;
}

void TestTextStylePanel::largeAndDegenerateTexts()
{
    QFETCH(QString, html);
    QFETCH(bool, sizeMixed);
    TextItem *box = addTextBox(html);
    show({box});
    const TextFormatState state = panel->gatherFormatState();
    QCOMPARE(state.sizeFlag, sizeMixed);
    QVERIFY(std::isfinite(state.lineHeight));
    QVERIFY(std::isfinite(state.horizontalMargin));
    QVERIFY(std::isfinite(state.size));
    // A change still goes through, as one step.
    fixture->markUndo();
    panel->underlineButton()->click();
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("TextStyleWidget", "Text Format Changed")});
}

void TestTextStylePanel::boxWithoutGraphics()
{
    TextItem *shown = addTextBox(QList<Paragraph>{{{{"shown", charFormat("Arial", 12)}}}});
    // A box in no sheet has no graphics in the scene.
    auto loose = std::make_unique<TextItem>();
    loose->initialize(QPointF(5, 5), QSizeF(40, 40));
    TextItem *elsewhere = loose.get();
    elsewhere->setHtmlString(htmlOf({{{{"hidden", charFormat("Lora", 40)}}}}));
    QVERIFY(!elsewhere->textItemGraphics(fixture->scene()));
    const QString htmlBefore = elsewhere->htmlString();
    fixture->selectItems({shown});
    EditorSelectionState state = fixture->selectionState(QList<QObject *>{elsewhere});
    panel->updateFromSelection(state);
    QCOMPARE(panel->editedItems().size(), 2);
    // Only the shown box's text counts.
    QCOMPARE(panel->sizeBox()->fontSize(), 12.0);
    panel->sizeBox()->setFontSize(30);
    emit panel->sizeBox()->fontSizeChanged(30);
    QCOMPARE(styleOf(elsewhere)->format().fontPointSize(), 30.0);
    QCOMPARE(elsewhere->htmlString(), htmlBefore);
}

void TestTextStylePanel::spineModeWithoutCover()
{
    fixture->selectItems({});
    panel->updateFromSelection(fixture->selectionState());
    QCOMPARE(panel->section()->title(), QStringLiteral("Spine box"));
    QVERIFY(panel->editedItems().isEmpty());
    QVERIFY(!panel->spineTextItem());
    fixture->markUndo();
    panel->rotateButton()->click();
    panel->backgroundColorButton()->setColor(QColor(1, 2, 3));
    emit panel->backgroundColorButton()->colorChanged(QColor(1, 2, 3));
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(panel->savedStyleChanger()->index(), -1);
}

void TestTextStylePanel::savedStyleBeyondTheList()
{
    TextItem *box = addTextBox();
    quietly([&] { styleOf(box)->setFormat(charFormat("Lora", 21)); });
    show({box});
    DefaultTextItemStyle *before = styleOf(box);
    TextFormatState change;
    change.savedStyleFlag = true;
    change.savedStyleIndex = UserDefault::instance()->savedTextStyles().size() + 5;
    panel->applyFormatState(change);
    QCOMPARE(styleOf(box), before);
    panel->updateControls();
    QCOMPARE(panel->sizeBox()->fontSize(), 21.0);
    QCOMPARE(panel->savedStyleChanger()->index(), 0);
}

void TestTextStylePanel::unusableFontSizes_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("0") << 0.0;
    QTest::newRow("-1") << -1.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void TestTextStylePanel::unusableFontSizes()
{
    QFETCH(double, size);
    TextItem *box = addTextBox();
    QTextCharFormat format = charFormat("Arial", 12);
    format.setFontPointSize(size);
    styleOf(box)->setFormatDirect(format);
    fixture->markUndo();
    show({box});
    QCOMPARE(panel->sizeBox()->currentText(), QStringLiteral("--"));
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

VELMORA_TEST_MAIN(TestTextStylePanel)
#include "tst_textstylepanel.moc"
