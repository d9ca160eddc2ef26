// The project design style panel on a real editor page of a book: a font family, size or colour
// change reaches the design style and the text boxes that do not keep their own value (also those
// on pages never shown, which have no graphics), and the spine text for family and colour only,
// as one undo step; sizes that are no sizes change nothing; the border width snapping in two
// units, the border switch, the shadow values; what image boxes paint from the style, and the
// refresh that writes nothing back.
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ColorPicker.h"
#include "gui/DoubleSpinBox.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/ProjectDesignStyleWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"

#include <QLineEdit>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// Gives the text that mTranslator shows for this context and source text once initTestCase() has
// mapped the pair. A test that finds this text on the undo stack knows that the step's name was
// looked up in the translation under the right context and is not the bare English string.
QString marker(const char *context, const char *text)
{
    return PairTranslator::marker(QString::fromLatin1(context), QString::fromLatin1(text));
}

// The character format of the text's first character.
QTextCharFormat firstCharFormat(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    // QTextCursor::charFormat() describes the character before the cursor, so the cursor moves to
    // position 1 to read character 0.
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat();
}

// Empty when the format names no family, so that a comparison with a real family name fails
// instead of reading the first entry of an empty list.
QString familyOf(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.constFirst();
}

// The families of the first and the last character of the document.
QStringList familiesIn(const QTextDocument *document)
{
    if (!document)
        return {};
    // QTextCursor wants a non-const document, hence the cast. The cursor only moves and reads, so
    // the document of a shown box stays as it is.
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.movePosition(QTextCursor::NextCharacter);
    const QString first = familyOf(cursor.charFormat());
    // Reading both ends shows whether a change covered the whole text: after a family change the
    // tests expect the same name twice, and a merge that stopped early would leave the old family
    // in second place.
    cursor.movePosition(QTextCursor::End);
    return {first, familyOf(cursor.charFormat())};
}

} // namespace

// init() builds a new book project and panel for each test function and data row, and a test that
// needs another setup calls make() again or replaces the two members itself. The panel works on
// the fixture's project, so it goes first wherever both are given up.
class TestProjectDesignStylePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void familyReachesPlainBoxes();
    void unseenBoxesEachTakeTheirOwnMerge_data();
    void unseenBoxesEachTakeTheirOwnMerge();
    void shownTextFollowsEveryStep_data();
    void shownTextFollowsEveryStep();
    void sizeAndColour();
    void sizesThatAreNoSizes_data();
    void sizesThatAreNoSizes();
    void borderWidthSnapping_data();
    void borderWidthSnapping();
    void borderSwitch();
    void shadowValues();
    void imageBoxesPaintTheDesignBorder();
    void refreshWritesNothingBack();
    void unreadableTextKeepsItsText();
    void noDesignStyleDoesNothing();
    void productWithoutCover();

private:
    void make();
    TextItem *addText(int sheetIndex, const QString &html, quint64 ownFlags = 0);
    void quietly(const std::function<void()> &change);
    // A family of the box other than the style's.
    QString otherFamily() const;
    // Null when the first sheet is no cover or the cover has no spine text, so callers check the
    // result before they use it.
    SpineTextItem *spine() const;

    PairTranslator mTranslator;
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<ProjectDesignStyleWidget> panel;
    // The number of boxes that addText() has placed since make(), counted over all sheets
    // together; it gives each box its own place.
    int mBoxes = 0;
};

// Maps the three undo texts that the tests compare by name; the other tests only count steps. A
// test that compares a further text needs its pair mapped here as well.
void TestProjectDesignStylePanel::initTestCase()
{
    for (const char *text : {"FontFamily changed", "FontSize changed", "TextColor changed"})
        mTranslator.map("ProjectDesignStyle", text);
    QCoreApplication::installTranslator(&mTranslator);
}

void TestProjectDesignStylePanel::cleanupTestCase()
{
    // The application keeps a pointer to the translator, which is a member of this object, so it
    // is taken out before the object goes.
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestProjectDesignStylePanel::init()
{
    // The display unit is a stored setting that outlives a test, and it has to be gone before
    // make() builds a panel. Tests about units write it and then call make() a second time.
    QSettings().remove(QStringLiteral("displayUnit"));
    make();
}

void TestProjectDesignStylePanel::cleanup()
{
    panel.reset();
    fixture.reset();
    QSettings().remove(QStringLiteral("displayUnit"));
}

// Replaces the project and the panel by new ones. It can be called again within a test, for
// instance after a setting was changed; pointers to boxes, styles or controls that were taken
// before are then dangling.
void TestProjectDesignStylePanel::make()
{
    panel.reset();
    fixture.reset();
    PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    // Sheet 0 is the book's cover, which spine() reads. Showing sheet 1 makes it the page whose
    // boxes have graphics, while boxes put on sheet 3 stand for text on a page that is not on
    // display.
    fixture->showSheet(1);
    panel = std::make_unique<ProjectDesignStyleWidget>();
    panel->setSelectionState(fixture->selectionState());
    panel->updateFromSelection(fixture->selectionState());
    mBoxes = 0;
}

// Places a text box and returns it. Without ownFlags the box follows the design style; a flag such
// as OverrideFontFamily marks that property as the box's own, and the panel has to leave it alone.
TextItem *TestProjectDesignStylePanel::addText(int sheetIndex, const QString &html, quint64 ownFlags)
{
    // Boxes stand side by side, 40 wide with a gap of 5: the first at x = 10, the second at 55,
    // the third at 100. The counter runs on even if the next box goes to another sheet.
    TextItem *box = fixture->addBox<TextItem>(QRectF(10 + 45 * mBoxes++, 40, 40, 20), sheetIndex);
    quietly([&] {
        box->setHtmlString(html);
        if (ownFlags)
            box->itemStyle()->setOwnPropertyFlag(ownFlags, true);
    });
    return box;
}

// Runs a change while the project records no undo steps, so that the preparation of a test is
// neither counted as a step nor taken back by a later undo. The change must not return early past
// resumeUndo(), which is why it is passed in as a function.
void TestProjectDesignStylePanel::quietly(const std::function<void()> &change)
{
    fixture->project()->suspendUndo();
    change();
    fixture->project()->resumeUndo();
}

QString TestProjectDesignStylePanel::otherFamily() const
{
    FontFamilyComboBox *box = panel->fontFamilyBox();
    const QString current = fixture->project()->designStyle()->fontFamily();
    for (int i = 0; i < box->count(); ++i) {
        const QString family = box->itemData(i, Qt::UserRole).toString();
        // Names that differ only by spaces at the ends count as the same family, since choosing
        // one of them would change nothing to be seen. The name is returned untrimmed, because the
        // tests look it up again with findData(), which needs the exact value.
        if (!family.isEmpty() && family.trimmed() != current.trimmed())
            return family;
    }
    return QString();
}

SpineTextItem *TestProjectDesignStylePanel::spine() const
{
    auto *cover = qobject_cast<CoverSheet *>(fixture->sheet(0));
    return cover ? cover->spineTextItem() : nullptr;
}

void TestProjectDesignStylePanel::familyReachesPlainBoxes()
{
    TextItem *shown = addText(1, QStringLiteral("Shown text"));
    // This box keeps its own family, so it is the counterexample to the two plain boxes.
    TextItem *overriding = addText(1, QStringLiteral("Own family"), ItemStyle::OverrideFontFamily);
    TextItem *unseen = addText(3, QStringLiteral("Never displayed"));
    // As a box on a page that the scene never showed: no graphics there.
    unseen->removeAllGraphics();
    // Objects given up with deleteLater() are deleted only when their DeferredDelete event is
    // handled. Sending these events by hand does that now, without a return to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown->cachedGraphics(fixture->scene()));
    // The precondition for the rest: with graphics left over, the test would see the same route as
    // for the shown box and say nothing about boxes that have none.
    QVERIFY2(!unseen->cachedGraphics(fixture->scene()), "the box on the other page has graphics");
    const QString keptHtml = overriding->htmlString();
    const QTextCharFormat keptFormat = overriding->textItemStyle()->format();
    const QString unseenHtml = unseen->htmlString();
    SpineTextItem *spineText = spine();
    const QString spineFamily = spineText ? familyOf(spineText->textItemStyle()->format()) : QString();
    const QString family = otherFamily();
    QVERIFY(!family.isEmpty());

    fixture->markUndo();
    FontFamilyComboBox *box = panel->fontFamilyBox();
    // Selecting the entry and onUserActivated() together play a choice made by the user; the
    // second call is the one that the panel answers.
    box->setCurrentIndex(box->findData(family, Qt::UserRole));
    box->onUserActivated();
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("ProjectDesignStyle", "FontFamily changed")});
    QCOMPARE(fixture->project()->designStyle()->fontFamily(), family);
    // A box holds the family twice, in the format of its style and in its stored HTML. Both have
    // to follow, with graphics and without.
    for (TextItem *plain : {shown, unseen}) {
        QCOMPARE(familyOf(plain->textItemStyle()->format()), family);
        QCOMPARE(familyOf(firstCharFormat(plain->htmlString())), family);
    }
    // The whole HTML and the whole format are compared, not just the family, so that any rewriting
    // of the box shows up.
    QCOMPARE(overriding->htmlString(), keptHtml);
    QCOMPARE(overriding->textItemStyle()->format(), keptFormat);
    if (spineText)
        QCOMPARE(familyOf(spineText->textItemStyle()->format()), family);

    // A single undo has to take back the style, the boxes and the spine text together, since they
    // were changed as one step.
    fixture->undo();
    QCOMPARE(unseen->htmlString(), unseenHtml);
    QVERIFY(familyOf(shown->textItemStyle()->format()) != family);
    if (spineText)
        QCOMPARE(familyOf(spineText->textItemStyle()->format()), spineFamily);
}

void TestProjectDesignStylePanel::unseenBoxesEachTakeTheirOwnMerge_data()
{
    QTest::addColumn<QStringList>("texts");
    // The first text carries things that belong to the whole document: a title, a style sheet and
    // a background colour. If they stayed behind when the next text is handled, the two plain
    // texts after it would come out different from a merge of their own.
    QTest::newRow("a titled text with its own style sheet, then plain ones") << QStringList{
        QStringLiteral("<html><head><title>Title</title><style>p { color: red; }</style></head>"
                       "<body bgcolor=\"#ffee00\"><p>red words</p></body></html>"),
        QStringLiteral("plain words"), QStringLiteral("<p>a paragraph</p>")};
    QTest::newRow("tables at both ends")
        << QStringList{QStringLiteral("<table><tr><td>a</td></tr></table>"), QStringLiteral("<p>between</p>"),
                       QStringLiteral("<table border=\"1\"><tr><td>b</td><td><b>c</b></td></tr></table>")};
    // The last entry is an empty text, which has to stay empty instead of turning into the HTML of
    // an empty document.
    QTest::newRow("a list, a picture, a large right-aligned line")
        << QStringList{QStringLiteral("<ul><li>one</li><li>two</li></ul>"),
                       QStringLiteral("<p><img src=\"missing.png\"/> picture</p>"),
                       QStringLiteral("<p align=\"right\" style=\"font-size:20pt\">large</p>"), QString()};
}

// Boxes on pages never shown take, each, the text that a document of their own gives after the
// merge, whatever text came before them; one undo gives every box its text back.
void TestProjectDesignStylePanel::unseenBoxesEachTakeTheirOwnMerge()
{
    QFETCH(QStringList, texts);
    QList<TextItem *> boxes;
    for (const QString &text : std::as_const(texts)) {
        TextItem *box = addText(3, text);
        box->removeAllGraphics();
        boxes.append(box);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString family = otherFamily();
    QVERIFY(!family.isEmpty());
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    // The reference result: a new document for each text, the family merged over everything in it,
    // then written out as HTML. Nothing can pass from one text to the next this way.
    const auto documentMerge = [&format](const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(format);
        return document.toHtml();
    };

    FontFamilyComboBox *box = panel->fontFamilyBox();
    box->setCurrentIndex(box->findData(family, Qt::UserRole));
    box->onUserActivated();
    for (qsizetype at = 0; at < boxes.size(); ++at) {
        QVERIFY2(!boxes.at(at)->cachedGraphics(fixture->scene()), qPrintable(QString::number(at)));
        // An empty text is left out of the reference merge, because toHtml() gives a full HTML
        // frame even for a document without any text.
        const QString expected = texts.at(at).isEmpty() ? QString() : documentMerge(texts.at(at));
        QVERIFY2(boxes.at(at)->htmlString() == expected, qPrintable(QString::number(at)));
    }

    fixture->undo();
    for (qsizetype at = 0; at < boxes.size(); ++at)
        QVERIFY2(boxes.at(at)->htmlString() == texts.at(at), qPrintable(QString::number(at)));
}

void TestProjectDesignStylePanel::shownTextFollowsEveryStep_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("plain text") << QStringLiteral("Plain words in a box");
    // Two paragraphs with a bold part give several runs of characters, and the first and last
    // character lie in different blocks.
    QTest::newRow("rich text") << QStringLiteral("<p>Some <b>bold</b> words</p><p>and a second line</p>");
}

// The shown box's document follows the change, its undo and its redo: it shows the family the
// box's text holds after each of them.
void TestProjectDesignStylePanel::shownTextFollowsEveryStep()
{
    QFETCH(QString, html);
    TextItem *shown = addText(1, html);
    auto *graphics = dynamic_cast<TextItemGraphics *>(shown->cachedGraphics(fixture->scene()));
    QVERIFY(graphics && graphics->document());
    const QString family = otherFamily();
    QVERIFY(!family.isEmpty());
    const QStringList before = familiesIn(graphics->document());
    const QString plain = graphics->document()->toPlainText();
    // Reads the families out of the stored HTML through a separate document, to be set against
    // what the box's own document shows.
    const auto stored = [shown] {
        QTextDocument document;
        document.setHtml(shown->htmlString());
        return familiesIn(&document);
    };
    // The document shows the stored text as loading it from the box shows it: the same text,
    // no history of its own, the same layout.
    const auto asLoaded = [shown, graphics] {
        QTextDocument *document = graphics->document();
        QCOMPARE(document->toHtml(), shown->htmlString());
        QVERIFY(!document->isUndoAvailable());
        const QSizeF size = document->size();
        const QSizeF content = graphics->content()->contentSize();
        const int lines = document->lastBlock().layout()->lineCount();
        // Loads the text from the box again. Size, content size and number of lines were noted
        // before and must not move, which shows that the change left the document laid out just as
        // a fresh load does.
        graphics->content()->updateFromItem();
        QCOMPARE(document->size(), size);
        QCOMPARE(graphics->content()->contentSize(), content);
        QCOMPARE(document->lastBlock().layout()->lineCount(), lines);
        QCOMPARE(document->toHtml(), shown->htmlString());
    };

    FontFamilyComboBox *box = panel->fontFamilyBox();
    box->setCurrentIndex(box->findData(family, Qt::UserRole));
    box->onUserActivated();
    QCOMPARE(familiesIn(graphics->document()), (QStringList{family, family}));
    QCOMPARE(familiesIn(graphics->document()), stored());
    QCOMPARE(familyOf(shown->textItemStyle()->format()), family);
    asLoaded();
    // A failed QCOMPARE inside the lambda returns from the lambda only, so the test asks here
    // whether it should go on.
    if (QTest::currentTestFailed())
        return;

    fixture->undo();
    QCOMPARE(familiesIn(graphics->document()), before);
    QVERIFY(familyOf(shown->textItemStyle()->format()) != family);
    QCOMPARE(graphics->document()->toPlainText(), plain);

    fixture->undoStack()->redo();
    QCOMPARE(familiesIn(graphics->document()), (QStringList{family, family}));
    QCOMPARE(familiesIn(graphics->document()), stored());
    QCOMPARE(familyOf(shown->textItemStyle()->format()), family);
    asLoaded();
}

void TestProjectDesignStylePanel::sizeAndColour()
{
    TextItem *text = addText(1, QStringLiteral("Some text"));
    SpineTextItem *spineText = spine();
    QVERIFY2(spineText, "the book's cover has no spine text");
    // Noted beforehand, because the spine text must keep its size while it takes over the colour
    // further down.
    const double spineSize = spineText->textItemStyle()->format().fontPointSize();

    fixture->markUndo();
    panel->fontSizeBox()->setFontSize(20);
    panel->fontSizeBox()->onUserActivated();
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("ProjectDesignStyle", "FontSize changed")});
    QCOMPARE(fixture->project()->designStyle()->fontSize(), 20.0);
    QCOMPARE(text->textItemStyle()->format().fontPointSize(), 20.0);
    QCOMPARE(firstCharFormat(text->htmlString()).fontPointSize(), 20.0);
    QCOMPARE(spineText->textItemStyle()->format().fontPointSize(), spineSize);

    fixture->markUndo();
    // The picker shows the picked colour when it tells of it.
    panel->textColorButton()->setColor(QColor(0, 0, 200));
    // The test sends the signal itself, so no colour dialog has to be opened.
    emit panel->textColorButton()->colorChanged(QColor(0, 0, 200));
    QCOMPARE(fixture->project()->designStyle()->textColor(), QColor(0, 0, 200));
    QCOMPARE(firstCharFormat(text->htmlString()).foreground().color(), QColor(0, 0, 200));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("ProjectDesignStyle", "TextColor changed")});
    QCOMPARE(spineText->textItemStyle()->format().foreground().color(),
             fixture->project()->designStyle()->textColor());
}

// Values that the size box can hold without a size being meant: -1 for a mixed selection, and 0.
void TestProjectDesignStylePanel::sizesThatAreNoSizes_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("mixed") << -1.0;
    QTest::newRow("zero") << 0.0;
}

void TestProjectDesignStylePanel::sizesThatAreNoSizes()
{
    QFETCH(double, size);
    TextItem *text = addText(1, QStringLiteral("Some text"));
    const QString html = text->htmlString();
    const double before = fixture->project()->designStyle()->fontSize();
    fixture->markUndo();
    panel->fontSizeBox()->setFontSize(size);
    panel->fontSizeBox()->onUserActivated();
    // The signal is also sent directly with -1, so that the panel's receiver is tested by itself
    // and not only behind the checks of the box.
    emit panel->fontSizeBox()->fontSizeChanged(-1);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(fixture->project()->designStyle()->fontSize(), before);
    QCOMPARE(text->htmlString(), html);
}

// In millimetres the width goes to the nearest quarter: 1.30 / 0.25 = 5.2 gives 5 steps, so 1.25;
// 1.38 / 0.25 = 5.52 gives 6 steps, so 1.5; 1.12 / 0.25 = 4.48 gives 4 steps, so 1.0. The rows
// 1.38 and 1.12 lie close to the middle between two steps. In centimetres 0.75 stays as typed and
// is stored as 7.5 mm.
void TestProjectDesignStylePanel::borderWidthSnapping_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("storedMm");
    QTest::newRow("1.30 mm") << 0 << "1.30" << 1.25 << 1.25;
    QTest::newRow("1.40 mm") << 0 << "1.40" << 1.5 << 1.5;
    QTest::newRow("1.38 mm") << 0 << "1.38" << 1.5 << 1.5;
    QTest::newRow("1.12 mm") << 0 << "1.12" << 1.0 << 1.0;
    QTest::newRow("0.75 cm") << 1 << "0.75" << 0.75 << 7.5;
}

void TestProjectDesignStylePanel::borderWidthSnapping()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(double, shown);
    QFETCH(double, storedMm);
    // The unit is written before make(), so that the panel is built under it; init() has already
    // built one without the setting.
    QSettings().setValue(QStringLiteral("displayUnit"), unit);
    make();
    ProjectDesignStyle *style = fixture->project()->designStyle();
    quietly([&] { style->setBorderWidth(5); });
    panel->updateControls();
    DoubleSpinBox *width = panel->borderWidthBox();
    // A stored 5 mm in the unit.
    QCOMPARE(width->value(), unit == 1 ? 0.5 : 5.0);
    fixture->markUndo();
    // With the old number selected the typed text replaces it; otherwise the digits would be added
    // to it. Return then ends the entry.
    width->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(width, typed);
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(width->value(), shown);
    // The way from centimetres to millimetres is floating-point arithmetic, so the stored value is
    // compared with a tolerance.
    QVERIFY2(std::fabs(style->borderWidth() - storedMm) < 1e-9,
             qPrintable(QString::number(style->borderWidth())));
    // Four typed characters and Return make one undo step, not one for each key.
    QCOMPARE(fixture->stepsSinceMark(), 1);
}

void TestProjectDesignStylePanel::borderSwitch()
{
    ProjectDesignStyle *style = fixture->project()->designStyle();
    quietly([&] { style->setBorderLineType(Qt::SolidLine); });
    panel->updateControls();
    QVERIFY(panel->borderSwitch()->isChecked());
    // The panel itself is never shown, so isVisible() would be false for all its parts.
    // isVisibleTo() tells whether the part would be seen if the panel were.
    QVERIFY(panel->borderSettings()->isVisibleTo(panel.get()));
    fixture->markUndo();
    panel->borderSwitch()->click();
    QCOMPARE(style->borderLineType(), Qt::NoPen);
    QVERIFY(!panel->borderSettings()->isVisibleTo(panel.get()));
    QCOMPARE(fixture->stepsSinceMark(), 1);
    // Switching on again brings back the solid line, and the count from the same mark goes to 2:
    // each click is a step of its own.
    panel->borderSwitch()->click();
    QCOMPARE(style->borderLineType(), Qt::SolidLine);
    QVERIFY(panel->borderSettings()->isVisibleTo(panel.get()));
    QCOMPARE(fixture->stepsSinceMark(), 2);
}

void TestProjectDesignStylePanel::shadowValues()
{
    // Centimetres are chosen on purpose: a conversion as for the border width would store 15 for
    // an entered 1.5.
    QSettings().setValue(QStringLiteral("displayUnit"), 1);
    make();
    ProjectDesignStyle *style = fixture->project()->designStyle();
    quietly([&] { style->setHasShadow(false); });
    panel->updateControls();
    QVERIFY(!panel->shadowSettings()->isVisibleTo(panel.get()));
    panel->shadowSwitch()->click();
    QVERIFY(style->hasShadow());
    QVERIFY(panel->shadowSettings()->isVisibleTo(panel.get()));
    // Set after the switch was clicked, so only the opacity and the three spin boxes are counted
    // below: four values, four steps. The slider's 40 is a percentage and is stored as 0.4.
    fixture->markUndo();
    panel->shadowOpacitySlider()->setValue(40);
    emit panel->shadowOpacitySlider()->valueChanged(40);
    QCOMPARE(style->shadowOpacity(), 0.4);
    panel->shadowXOffsetBox()->setValue(1.5);
    panel->shadowYOffsetBox()->setValue(-2.5);
    panel->shadowBlurRadiusBox()->setValue(3.2);
    // As entered, without a unit conversion.
    QCOMPARE(style->shadowOffsetX(), 1.5);
    QCOMPARE(style->shadowOffsetY(), -2.5);
    QCOMPARE(style->shadowBlurRadius(), 3.2);
    const QStringList steps = fixture->stepTextsSinceMark();
    QCOMPARE(steps.size(), 4);
}

void TestProjectDesignStylePanel::imageBoxesPaintTheDesignBorder()
{
    ImageItem *plain = fixture->addBox<ImageItem>(QRectF(10, 100, 30, 30), 1);
    ImageItem *own = fixture->addBox<ImageItem>(QRectF(50, 100, 30, 30), 1);
    // Setting an own colour must also mark the property as the box's own, which the next check
    // confirms; without the mark the box would go on using the design's colour.
    quietly([&] { static_cast<DefaultItemStyle *>(own->itemStyle())->setOwnBorderColor(Qt::green); });
    QVERIFY(own->itemStyle()->usesOwnProperty(ItemStyle::OverrideBorderColor));
    emit panel->borderColorButton()->colorChanged(QColor(Qt::red));
    QCOMPARE(fixture->project()->designStyle()->borderColor(), QColor(Qt::red));
    // Nothing was written to this box. Its style passes the design's colour on, so the new red
    // shows here at once.
    QCOMPARE(static_cast<DefaultItemStyle *>(plain->itemStyle())->borderColor(), QColor(Qt::red));
    QCOMPARE(static_cast<DefaultItemStyle *>(own->itemStyle())->borderColor(), QColor(Qt::green));
}

void TestProjectDesignStylePanel::refreshWritesNothingBack()
{
    ProjectDesignStyle *style = fixture->project()->designStyle();
    fixture->markUndo();
    panel->updateControls();
    QCOMPARE(fixture->stepsSinceMark(), 0);
    // A change of the style from elsewhere refreshes the control and writes nothing.
    style->setShadowOffsetX(2.0);
    QCOMPARE(panel->shadowXOffsetBox()->value(), 2.0);
    // The one step is the setter's own. The refreshed spin box must not add a second one.
    QCOMPARE(fixture->stepsSinceMark(), 1);
    // Another object's change is ignored.
    panel->shadowXOffsetBox()->blockSignals(true);
    // A value that the style does not hold, set with the signals blocked so that it does not reach
    // the style. If the image box's change caused a refresh, the control would go back to 2.0.
    panel->shadowXOffsetBox()->setValue(-1);
    panel->shadowXOffsetBox()->blockSignals(false);
    ImageItem *box = fixture->addBox<ImageItem>(QRectF(10, 100, 30, 30), 1);
    static_cast<DefaultItemStyle *>(box->itemStyle())->setOwnShadowOffsetX(4.0);
    QCOMPARE(panel->shadowXOffsetBox()->value(), -1.0);
}

void TestProjectDesignStylePanel::unreadableTextKeepsItsText()
{
    // The text is an empty string: there is nothing to merge the family into, yet the box's style
    // has to take it.
    TextItem *empty = addText(3, QString());
    const QString family = otherFamily();
    FontFamilyComboBox *box = panel->fontFamilyBox();
    box->setCurrentIndex(box->findData(family, Qt::UserRole));
    box->onUserActivated();
    QVERIFY(empty->htmlString().isEmpty());
    QCOMPARE(familyOf(empty->textItemStyle()->format()), family);
}

// A panel with an empty selection state has no design style to write to. The senders are driven
// one after the other, and the test passes if none of the reactions needs a style or a project.
void TestProjectDesignStylePanel::noDesignStyleDoesNothing()
{
    auto bare = std::make_unique<ProjectDesignStyleWidget>();
    bare->setSelectionState(EditorSelectionState());
    bare->updateFromSelection(EditorSelectionState());
    QVERIFY(!bare->designStyle());
    emit bare->borderColorButton()->colorChanged(QColor(Qt::red));
    emit bare->textColorButton()->colorChanged(QColor(Qt::red));
    bare->shadowSwitch()->click();
    bare->updateTextItems(QTextCharFormat(), ItemStyle::OverrideFontFamily, true);
}

// A poster's first sheet is no cover: the family reaches the boxes, and no spine text is looked for.
void TestProjectDesignStylePanel::productWithoutCover()
{
    // Gives up the book from init() and builds the fixture's default product instead, again with
    // the panel going first.
    panel.reset();
    fixture.reset();
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    panel = std::make_unique<ProjectDesignStyleWidget>();
    panel->setSelectionState(fixture->selectionState());
    panel->updateFromSelection(fixture->selectionState());
    QVERIFY(!qobject_cast<CoverSheet *>(fixture->sheet(0)));
    TextItem *text = addText(0, QStringLiteral("Poster text"));
    const QString family = otherFamily();
    FontFamilyComboBox *box = panel->fontFamilyBox();
    box->setCurrentIndex(box->findData(family, Qt::UserRole));
    // Marked after the entry was selected, so the one step that is counted must come from
    // onUserActivated().
    fixture->markUndo();
    box->onUserActivated();
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QCOMPARE(familyOf(firstCharFormat(text->htmlString())), family);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included at the end of the same file.
VELMORA_TEST_MAIN(TestProjectDesignStylePanel)
#include "tst_projectdesignstylepanel.moc"
