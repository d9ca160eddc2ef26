// Text boxes and their kinds: the XML form (with hostile texts), undo steps of editing, clearing
// and assigning, the design style and a new style's alignment, placeholders, the product's
// default size, the text rectangle, saved text styles, input rules, the embossing font, its box
// and the spine.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/PaintContext.h"
#include "graphics/TextItemGraphics.h"
#include "model/Calendar.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/InputValidatingTextItem.h"
#include "model/ItemCollectors.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/SpineTextItemStyle.h"
#include "model/TextItem.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"
#include "util/TextDocumentFunctions.h"

#include <QPainter>

#include <QDataStream>
#include <QDomDocument>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// Options that the fixture appends to the product's attributes. The tests look the fonts up by id:
// both families come in sizes 16 and 28, so a 28 point font has a 16 point sibling for the spine.
// The box limits input to 25 characters; tests that need other limits or sizes set their own box
// value on the project.
const QString kEmbossingOptions = QStringLiteral(
    R"(<embossingFont id="DI/16" fontfamily="times" pointsize="16" pointsizedisplay="16"/>)"
    R"(<embossingFont id="DI/28" fontfamily="times" pointsize="28" pointsizedisplay="28"/>)"
    R"(<embossingFont id="GR/16" fontfamily="arial" pointsize="16" pointsizedisplay="16"/>)"
    R"(<embossingFont id="GR/28" fontfamily="arial" pointsize="28" pointsizedisplay="28" default="1"/>)"
    R"(<embossingColor id="gold" color="#c8a000" default="1"/>)"
    R"(<embossingBox id="box" size="60;20" marginTop="10" marginBottom="12" maxChars="25"/>)");

// The lookup fills value through its last argument and its result is not checked here, so callers
// should pass an id that stands in kEmbossingOptions under the same key.
AttributeValue option(const Product &product, ProductAttributeKey key, const QString &id)
{
    AttributeValue value;
    product.findAttributeValue(key, id, value);
    return value;
}

// A small document for one test: a product, a project that uses it and one sheet to hold items.
// The project gets a bare pointer to the product, so product is declared first: members are
// destroyed in reverse order, and the product then outlives the project.
struct Tree
{
    // The embossing options must be appended before make() builds the product, because the tests
    // find them through the finished product. The sheet's inner rectangle runs from 3 to 207
    // across and from 3 to 294 down; the expected position in embossingBoxPlacement() is counted
    // from those edges.
    explicit Tree(const QString &sort = QStringLiteral("1005"))
    {
        ProductFixture fixture;
        fixture.sort = sort;
        fixture.attributes += kEmbossingOptions;
        product = fixture.make();
        project.setProduct(product.get());
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
    }
    // Initializes the item before it enters the layer and adds it without an undo step. The caller
    // gets a plain pointer for use while the tree exists and does not delete it. The default size
    // of 100 by 50 is what several expected rectangles are based on.
    template <class T> T *add(const QSizeF &size = QSizeF(100, 50))
    {
        auto *item = new T;
        item->initialize(QPointF(0, 0), size);
        direct([&] { sheet->contentLayer()->addItem(item); });
        return item;
    }
    // Runs the change between suspendUndo() and resumeUndo(), so preparing a test leaves the undo
    // stack alone. Calls whose undo steps are under test must stay outside of it.
    template <class F> void direct(F change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    QUndoStack *stack() const { return project.undoStack(); }

    std::unique_ptr<Product> product;
    Project project;
    Sheet *sheet = nullptr;
};

// Sends the text through a QTextDocument, which gives the complete HTML that Qt writes, with its
// header and style attributes, instead of a bare string.
QString htmlOf(const QString &plain)
{
    QTextDocument document;
    document.setPlainText(plain);
    return document.toHtml();
}

// Builds an object from XML by using the tag name of the root element as the class name. Returns
// null if the text does not parse or if no object is created for the name, so callers verify the
// cast result before they use it.
std::unique_ptr<Storable> readElement(const QString &xml)
{
    QDomDocument document;
    if (!Storable::parseDocument(xml.toUtf8(), &document))
        return {};
    const QDomElement element = document.documentElement();
    std::unique_ptr<Storable> object(Storable::createFromClassName(element.tagName()));
    if (object)
        object->initFromNode(element, Storable::File);
    return object;
}

// Returns the character format collected from the HTML and reports through uniform whether the
// text has one common format. The pointer is written without a test, so it must not be null.
QTextCharFormat uniformFormat(const QString &html, bool *uniform)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCharFormat format;
    *uniform = collectCharFormats(&document, &format);
    return format;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data, and
// calls init() and cleanup() around every such run. Rows therefore start with fresh hooks and an
// empty call list.
class TestTextItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readingText_data();
    void readingText();
    void writtenForm();
    void hostileTextSurvivesSaveAndLoad();
    void badInputIsReadAssignedAndSaved_data();
    void badInputIsReadAssignedAndSaved();

    void undoStepsOfEditing();
    void assignedTextTakesTheStyleFormat();
    void designStyle();
    void newStyleRealignsText();

    void contrastAndHostileColour();
    void placeholders_data();
    void placeholders();
    void adaptToSheet_data();
    void adaptToSheet();
    void textRect_data();
    void textRect();

    void styleCopy();
    void backgroundPicture();

    void savedStyleIndexes();
    void savedStyleComparison();

    void inputRules_data();
    void inputRules();
    void maxCharacters_data();
    void maxCharacters();

    void embossingXmlAndFont();
    void embossingFontFallback();
    void embossingFontInSnapshot_data();
    void embossingFontInSnapshot();
    void embossingBoxPlacement_data();
    void embossingBoxPlacement();
    void spineFontAndMove();
    void spineText();

private:
    // Items handed to the appearance hook since init(), in call order. newStyleRealignsText() uses
    // it to tell whether a new style touched an item's text.
    QList<TextItem *> mAppearanceCalls;
};

void TestTextItems::init()
{
    mAppearanceCalls.clear();
    // The hook is static and captures this test object. It is therefore shared by the text items
    // of the whole process and has to be taken out again in cleanup().
    TextItem::setCopyTextItemAppearanceHook([this](TextItem *item) { mAppearanceCalls.append(item); });
    TextItem::setActiveProjectHook(nullptr);
}

// Qt Test calls this after a failed test as well, so a hook cannot leak into the next one. That
// matters for the active project hook too: embossingFontFallback() lets it refer to a project on
// its own stack.
void TestTextItems::cleanup()
{
    TextItem::setCopyTextItemAppearanceHook(nullptr);
    TextItem::setActiveProjectHook(nullptr);
}

void TestTextItems::readingText_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("child only") << R"(<TextItem><htmlString><![CDATA[child]]></htmlString></TextItem>)"
                                << "child" << -1 << false;
    // Gives three sources for the text at once to fix their order: the text attribute comes before
    // the htmlString attribute, which comes before the child element. The next row drops the text
    // attribute and so settles the second place.
    QTest::newRow("text attribute wins")
        << R"(<TextItem text="old" htmlString="attr" typeNumber="2" hasTextOverFlow="1">)"
           R"(<htmlString><![CDATA[child]]></htmlString></TextItem>)"
        << "old" << 2 << true;
    QTest::newRow("htmlString attribute wins over child")
        << R"(<TextItem htmlString="attr" hasTextOverFlow="false"><htmlString>child</htmlString></TextItem>)"
        << "attr" << -1 << false;
    // A type number that is not a number reads as -1, the same as a missing one. For the overflow
    // flag the word "yes" counts as true, while "false" in the row above counts as false.
    QTest::newRow("overflow text") << R"(<TextItem typeNumber="x" hasTextOverFlow="yes"/>)"
                                   << "" << -1 << true;
}

// Reads the element without a project or sheet around it, so the values compared come from the XML
// alone.
void TestTextItems::readingText()
{
    QFETCH(QString, xml);
    QFETCH(QString, text);
    QFETCH(int, typeNumber);
    QFETCH(bool, overflow);
    const std::unique_ptr<Storable> object = readElement(xml);
    auto *item = dynamic_cast<TextItem *>(object.get());
    QVERIFY(item);
    QCOMPARE(item->htmlString(), text);
    QCOMPARE(item->typeNumber(), typeNumber);
    QCOMPARE(item->hasTextOverFlow(), overflow);
}

// Saving uses one form for the text, the child element, although reading also accepts the two
// attributes tested in readingText(). The flag is written as a digit, not as a word.
void TestTextItems::writtenForm()
{
    TextItem item;
    item.initialize(QPointF(1, 2), QSizeF(30, 40));
    item.setHtmlStringNoUndo(QStringLiteral("<p>a & b</p>"));
    item.setHasTextOverFlow(true);
    const QDomDocument document =
        velmora::test::writtenDocument(&item, Storable::File, QStringLiteral("TextItem"));
    const QDomElement element = document.documentElement();
    QVERIFY(!element.hasAttribute(QStringLiteral("htmlString")));
    QVERIFY(!element.hasAttribute(QStringLiteral("text")));
    QCOMPARE(element.attribute(QStringLiteral("typeNumber")), QStringLiteral("-1"));
    QCOMPARE(element.attribute(QStringLiteral("hasTextOverFlow")), QStringLiteral("1"));
    const QDomElement child = element.firstChildElement(QStringLiteral("htmlString"));
    // Checks the kind of node as well as the text: escaped markup would give the same
    // child.text(), so that comparison alone could not tell a CDATA section from ordinary text.
    QVERIFY(child.firstChild().isCDATASection());
    QCOMPARE(child.text(), QStringLiteral("<p>a & b</p>"));
}

void TestTextItems::hostileTextSurvivesSaveAndLoad()
{
    Tree t;
    TextItem *item = t.add<TextItem>();
    // The sequence "]]>" ends a CDATA section, and the characters 0x01 and 0x0B are not allowed in
    // XML 1.0. The first has to survive saving, the other two are dropped, so "a]]>b", 0x01, "c",
    // 0x0B, "d" comes back as "a]]>bcd".
    const QString text = QStringLiteral("a]]>b") + QChar(0x0001) + QStringLiteral("c") + QChar(0x000B) + "d";
    // Sets the string as it is. assignText() would bring the text into the style's format first,
    // and the raw characters might not reach the writer.
    t.direct([&] { item->setHtmlString(text); });
    // Saves the whole sheet, not just the item, so the text also has to pass through the nesting
    // of sheet, layer and item in both directions.
    const QByteArray bytes = t.sheet->toXmlData(Storable::File);
    QVERIFY(!bytes.isEmpty());
    QDomDocument document;
    QVERIFY(Storable::parseDocument(bytes, &document));
    Sheet loaded;
    QVERIFY(loaded.initFromData(bytes, Storable::File));
    QCOMPARE(loaded.contentLayer()->items().size(), 1);
    auto *read = qobject_cast<TextItem *>(loaded.contentLayer()->items().first());
    QVERIFY(read);
    QCOMPARE(read->htmlString(), QStringLiteral("a]]>bcd"));
}

void TestTextItems::badInputIsReadAssignedAndSaved_data()
{
    QTest::addColumn<QString>("html");
    // Combines unclosed tags, an end tag without a start, an unknown entity and a lone opening
    // bracket at the end.
    QTest::newRow("malformed") << "<p><b>open <i>never closed <table><tr><td>x</p></span>&bogus;<";
    // The shift gives 1048576 characters in a single paragraph without a space, so there is no
    // word boundary to break the line at.
    QTest::newRow("one megabyte") << QString(1 << 20, QLatin1Char('x'));
    QString paragraphs;
    // The argument replaces both places marked %1, so size and line number agree. The remainder
    // keeps sizes between 1 and 40: i = 39 gives 40 and i = 40 starts again at 1.
    for (int i = 0; i < 3000; ++i)
        paragraphs += QStringLiteral("<p style=\"font-size:%1pt\">line %1</p>").arg(i % 40 + 1);
    QTest::newRow("thousands of paragraphs") << paragraphs;
}

// Assigning rewrites the HTML, so the reloaded text is compared with what the item holds and not
// with the input. The requirement is that the content is kept, that the saved bytes parse and that
// a second item reads the same text.
void TestTextItems::badInputIsReadAssignedAndSaved()
{
    QFETCH(QString, html);
    Tree t;
    TextItem *item = t.add<TextItem>();
    item->assignText(html);
    QVERIFY(item->hasContent());
    const QByteArray bytes = item->toXmlData(Storable::File);
    QDomDocument document;
    QVERIFY(Storable::parseDocument(bytes, &document));
    TextItem read;
    QVERIFY(read.initFromData(bytes, Storable::File));
    QCOMPARE(read.htmlString(), item->htmlString());
}

void TestTextItems::undoStepsOfEditing()
{
    Tree t;
    TextItem *item = t.add<TextItem>();
    // Building the tree may already have left steps on the stack, so counts are compared with this
    // base. The first new step then has the index base, which is why its label is read with
    // text(base).
    const int base = t.stack()->count();

    // Clearing an empty box and setting the same text record nothing.
    item->clearContent();
    item->setHtmlString(QString());
    QCOMPARE(t.stack()->count(), base);

    item->setHtmlString(QStringLiteral("x"));
    QCOMPARE(t.stack()->count(), base + 1);
    QCOMPARE(t.stack()->text(base), QStringLiteral("Text edited"));
    item->setHtmlString(QStringLiteral("x"));
    QCOMPARE(t.stack()->count(), base + 1);

    // Assigning an empty text counts as a removal: it empties the box and gets the label "Text
    // removed" instead of "Text assigned".
    item->assignText(QString());
    QVERIFY(!item->hasContent());
    QCOMPARE(t.stack()->count(), base + 2);
    QCOMPARE(t.stack()->text(base + 1), QStringLiteral("Text removed"));

    item->assignText(QStringLiteral("<b>y</b>"));
    QCOMPARE(t.stack()->text(base + 2), QStringLiteral("Text assigned"));
    // Takes back the assignment of "y" alone, so the box returns to the empty state that the
    // removal left.
    t.stack()->undo();
    QVERIFY(!item->hasContent());

    // The plain form reports but records nothing.
    int reports = 0;
    // The comparison is added as 0 or 1, so reports counts changes of htmlString and ignores
    // notices about other properties. Exactly one is expected, since a second would make listeners
    // do their work twice.
    connect(&t.project, &PropertyObserver::propertyDidChange, this,
            [&](PropertyObserver *, PropertyKeyType key) { reports += key == PropertyKey::htmlString; });
    const int before = t.stack()->count();
    item->setHtmlStringNoUndo(QStringLiteral("z"));
    QCOMPARE(t.stack()->count(), before);
    QCOMPARE(reports, 1);
}

// assignText() replaces the formatting that comes with the text. Compare designStyle(), where
// resetting merges the style into the text and keeps the bold.
void TestTextItems::assignedTextTakesTheStyleFormat()
{
    Tree t;
    TextItem *item = t.add<TextItem>();
    // Three runs that each differ from the style in another way: size and colour, weight and
    // slant, and family. If one of these were kept, the collected format would not be uniform or
    // would differ from the style.
    item->assignText(QStringLiteral("<span style=\"font-size:30pt; color:#ff0000\">big</span>"
                                    "<b><i>bold</i></b><span style=\"font-family:Courier\">mono</span>"));
    bool uniform = false;
    const QTextCharFormat format = uniformFormat(item->htmlString(), &uniform);
    QVERIFY(uniform);
    const QTextCharFormat style = item->charFormat();
    QCOMPARE(format.fontPointSize(), style.fontPointSize());
    QCOMPARE(format.foreground().color(), style.foreground().color());
    QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    QCOMPARE(format.fontWeight(), int(QFont::Normal));
    QVERIFY(!format.fontItalic());
    // The runs stand in one paragraph, so the plain text joins them without a separator. Losing
    // the formats must not lose or split the characters.
    QCOMPARE(item->plainText(), QStringLiteral("bigboldmono"));
}

// Resets an item's own style settings twice, first in a project without a design style and then in
// one with it. The first reset may clear the override flags but must leave text and format alone;
// the second also carries the design's font, size and colour into both the item style and the
// text.
void TestTextItems::designStyle()
{
    Tree t;
    TextItem *item = t.add<TextItem>();
    t.direct([&] {
        item->setHtmlString(
            QStringLiteral("<p><span style=\"font-size:20pt\">one</span></p><p><b>two</b></p>"));
        item->itemStyle()->setUseOwnProperty(ItemStyle::OverrideFontFamily | ItemStyle::OverrideFontSize);
    });

    // Without a design style only the flags change.
    const QString before = item->htmlString();
    item->resetStyleOwnProperties();
    QCOMPARE(item->itemStyle()->useOwnProperty(), quint64(0));
    QCOMPARE(item->htmlString(), before);
    QCOMPARE(item->textItemStyle()->format().fontPointSize(), 12.0);

    auto *design = new ProjectDesignStyle;
    design->initDefaults();
    t.direct([&] {
        design->setFontFamily(QStringLiteral("Courier"));
        design->setFontSize(27);
        design->setTextColor(QColor(0x12, 0x34, 0x56));
    });
    t.project.setDesignStyle(design);
    t.direct([&] { item->itemStyle()->setUseOwnProperty(ItemStyle::OverrideFontColor); });
    // Setting the design style is not wrapped in direct(), so it may have added steps itself. The
    // count is therefore taken here, right before the reset that has to be undoable. How many
    // steps the reset records is left open.
    const int steps = t.stack()->count();
    item->resetStyleOwnProperties();
    QVERIFY(t.stack()->count() > steps);
    QCOMPARE(item->itemStyle()->useOwnProperty(), quint64(0));
    const QTextCharFormat style = item->textItemStyle()->format();
    QCOMPARE(style.fontPointSize(), 27.0);
    QCOMPARE(style.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier")});
    QCOMPARE(style.foreground().color(), QColor(0x12, 0x34, 0x56));
    bool uniform = false;
    uniformFormat(item->htmlString(), &uniform);
    QTextDocument document;
    document.setHtml(item->htmlString());
    int fragments = 0;
    // The text is not uniform, because one paragraph is bold, so a single collected format would
    // not do. The loop visits the fragments and checks size, colour and family in each one.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat text = it.fragment().charFormat();
            QCOMPARE(text.fontPointSize(), 27.0);
            QCOMPARE(text.foreground().color(), QColor(0x12, 0x34, 0x56));
            QCOMPARE(text.fontFamilies().toStringList().value(0), QStringLiteral("Courier"));
            ++fragments;
        }
    }
    // Two paragraphs with one format each give two fragments. The count also makes sure that the
    // loop did compare something, since an empty document would pass it without a check.
    QCOMPARE(fragments, 2);
    // The bold of the second paragraph stays: the format is merged, not set.
    QVERIFY(!uniform);
    QCOMPARE(item->plainText(), QStringLiteral("one\ntwo"));
}

// A new style realigns text that exists, whatever alignment its paragraphs had. An empty box takes
// the style while its stored text stays the same and the appearance hook is not called.
void TestTextItems::newStyleRealignsText()
{
    Tree t;
    TextItem *empty = t.add<TextItem>();
    TextItem *filled = t.add<TextItem>();
    // One paragraph has an alignment of its own and two have none, so the later loop shows that
    // both sorts end up aligned to the right.
    t.direct([&] { filled->setHtmlString(QStringLiteral("<p align=\"left\">a</p><p>b</p><p>c</p>")); });

    auto *centred = new DefaultTextItemStyle;
    centred->initDefaults();
    centred->setAlignment(Qt::AlignHCenter);
    const QString emptyText = empty->htmlString();
    empty->setItemStyle(centred);
    QCOMPARE(empty->htmlString(), emptyText);
    QVERIFY(mAppearanceCalls.isEmpty());

    auto *right = new DefaultTextItemStyle;
    right->initDefaults();
    right->setAlignment(Qt::AlignRight);
    filled->setItemStyle(right);
    // Compares the whole list, so the hook must have been called exactly once, and with this item.
    QCOMPARE(mAppearanceCalls, QList<TextItem *>{filled});
    QTextDocument document;
    document.setHtml(filled->htmlString());
    QCOMPARE(document.blockCount(), 3);
    // Reading HTML may add the absolute flag to the alignment. It is masked out because only the
    // side matters here.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().alignment() & ~Qt::AlignAbsolute, Qt::AlignRight);
    QCOMPARE(filled->blockFormat().alignment(), Qt::AlignRight);
}

// First checks when text stands out from what lies behind it, then that a style with an unreadable
// colour can be read, assigned and painted.
void TestTextItems::contrastAndHostileColour()
{
    Tree t;
    TextItem *item = t.add<TextItem>();
    t.direct([&] { item->setPos(QPointF(20, 20)); });
    QVERIFY(item->contrastsWithBackground());
    t.direct([&] { item->itemStyle()->setHasShadow(true); });
    QVERIFY(item->contrastsWithBackground());
    QTextCharFormat format = item->textItemStyle()->format();
    // The default format passes the contrast check, with and without a shadow. White is the
    // counterexample, as the test sets no fill that it could stand out from.
    format.setForeground(QBrush(QColor(Qt::white)));
    t.direct([&] { item->textItemStyle()->setFormat(format); });
    QVERIFY(!item->contrastsWithBackground());

    // A colour that does not parse reads as invalid; painting the text with it is harmless.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DefaultTextItemStyle"));
    element.setAttribute(QStringLiteral("textColor"), QStringLiteral("zz"));
    auto *hostile = new DefaultTextItemStyle;
    hostile->initFromNode(element, Storable::Clipboard);
    // The unreadable text must not turn into some valid colour such as black; the rest of the test
    // relies on an invalid one being in the style.
    QVERIFY(!hostile->format().foreground().color().isValid());
    t.direct([&] {
        item->setItemStyle(hostile);
        item->setHtmlString(htmlOf(QStringLiteral("text")));
    });
    // Sends text through assignText() while the style holds the invalid colour, because this path
    // copies the style's format into the text. The call before it only stored a string.
    item->assignText(htmlOf(QStringLiteral("assigned")));
    GraphicsScene render(GraphicsScene::OrderPdfContext);
    auto *graphics = dynamic_cast<TextItemGraphics *>(item->graphics(&render));
    QVERIFY(graphics);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Option and widget are null here, so the painting code must not depend on either. No pixels
    // are compared afterwards: the point is that painting returns and that the text area still
    // matches textRect().
    graphics->paint(&painter, nullptr, nullptr);
    painter.end();
    QCOMPARE(graphics->textAreaRect(), item->textRect());
}

// The number picks the placeholder text, and -1 and 7 both end up with the title text. They differ
// in the last column: -1 does not show it. Number 4 takes its text from the calendar, so without
// one it is empty.
void TestTextItems::placeholders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("shows");
    QTest::newRow("-1") << -1 << "You can enter the title here" << false;
    QTest::newRow("0") << 0 << "You can enter the spinetext here" << true;
    QTest::newRow("1") << 1 << "You can enter the title here" << true;
    QTest::newRow("2") << 2 << "You can enter the headline here" << true;
    QTest::newRow("3")
        << 3
        << "You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. "
           "Aenean commodo ligula eget dolor. Aenean massa."
        << true;
    QTest::newRow("4 without calendar") << 4 << "" << true;
    QTest::newRow("7") << 7 << "You can enter the title here" << true;
}

void TestTextItems::placeholders()
{
    QFETCH(int, kind);
    QFETCH(QString, placeholder);
    QFETCH(bool, shows);
    Tree t;
    TextItem *item = t.add<TextItem>();
    t.direct([&] { item->setTypeNumber(kind); });
    QCOMPARE(item->placeholderText(), placeholder);
    QCOMPARE(item->showsPlaceholderText(), shows);
    // Number 4 is the exception in this check and in the drawing check below: it has no empty
    // placeholder, and without a calendar it has no text to draw.
    QCOMPARE(item->showsEmptyPlaceholder(), kind != 4);
    // A background picture id alone turns the empty placeholder off. No picture has to be loaded
    // for that, so an arbitrary name will do.
    t.direct([&] { item->textItemStyle()->setBackgroundImageId(QStringLiteral("any.png")); });
    QVERIFY(!item->showsEmptyPlaceholder());
    // The placeholder text is painted only in the editor showing one sheet, without preview mode.
    GraphicsScene editor(GraphicsScene::EditorContext);
    GraphicsScene render(GraphicsScene::OrderPdfContext);
    render.setDisplayMode(GraphicsScene::SingleSheetMode);
    QVERIFY(!item->drawsPlaceholderText(&editor));
    editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    // Drawing is decided apart from showsPlaceholderText(): for -1 that method returns false, yet
    // the text is drawn here. Context, display mode, preview switch and content are then varied
    // one after the other, and each of them can stop the drawing.
    QCOMPARE(item->drawsPlaceholderText(&editor), kind != 4);
    QVERIFY(!item->drawsPlaceholderText(&render));
    UserDefault::instance()->setPreviewDrawingMode(true);
    QVERIFY(!item->drawsPlaceholderText(&editor));
    // The switch belongs to the shared UserDefault instance, so it must not stay on for later
    // tests. It also has to be off before the next check, which should fail to draw because of the
    // content and not because of the preview.
    UserDefault::instance()->setPreviewDrawingMode(false);
    t.direct([&] { item->setHtmlString(QStringLiteral("x")); });
    QVERIFY(!item->drawsPlaceholderText(&editor));
    QVERIFY(!item->showsPlaceholderText());

    if (kind == 4) {
        auto *calendar = new Calendar;
        t.project.setCalendar(calendar);
        // The placeholder of number 4 is the calendar's start year, so 2031 gives the text "2031".
        t.direct([&] { calendar->setStartYear(2031); });
        QCOMPARE(item->placeholderText(), QStringLiteral("2031"));
    }
}

// A size of 12 points counts as not chosen and gives way to the product's default of 36. Any other
// size, here 14, is kept, and so is 12 if the project has a design style. Spine text keeps its
// size in either case tested here.
void TestTextItems::adaptToSheet_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("withDesign");
    QTest::addColumn<double>("expected");
    QTest::newRow("12 pt takes the default") << "TextItem" << 12.0 << false << 36.0;
    QTest::newRow("14 pt stays") << "TextItem" << 14.0 << false << 14.0;
    QTest::newRow("design style keeps 12") << "TextItem" << 12.0 << true << 12.0;
    QTest::newRow("spine text unchanged") << "SpineTextItem" << 12.0 << false << 12.0;
}

void TestTextItems::adaptToSheet()
{
    QFETCH(QString, className);
    QFETCH(double, pointSize);
    QFETCH(bool, withDesign);
    QFETCH(double, expected);
    Tree t;
    // States what the expected 36 in the rows depends on, so a change in the fixture's product
    // shows up here first.
    QCOMPARE(t.product->defaultTextPointSize(), 36.0);
    if (withDesign) {
        auto *design = new ProjectDesignStyle;
        design->initDefaults();
        t.project.setDesignStyle(design);
    }
    TextItem *item = className == "TextItem" ? t.add<TextItem>() : t.add<SpineTextItem>();
    QTextCharFormat format = item->textItemStyle()->format();
    // The size is set explicitly for both classes, because a new spine style starts with a size of
    // its own (9 points, see spineText()).
    format.setFontPointSize(pointSize);
    t.direct([&] { item->textItemStyle()->setFormat(format); });
    item->adaptToSheet(t.sheet);
    QCOMPARE(item->textItemStyle()->format().fontPointSize(), expected);
}

void TestTextItems::textRect_data()
{
    QTest::addColumn<double>("border");
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    QTest::addColumn<QRectF>("expected");
    // Border and margin add up on each side: left is 2 + 3 = 5 and top is 2 + 1 = 3. The width is
    // then 100 - 2 * 5 = 90 and the height 50 - 2 * 3 = 44. Negative values in the next row count
    // as 0 and leave the full box.
    QTest::newRow("border and margins") << 2.0 << 3.0 << 1.0 << QRectF(5, 3, 90, 44);
    QTest::newRow("negative values count 0") << -2.0 << -3.0 << -1.0 << QRectF(0, 0, 100, 50);
}

void TestTextItems::textRect()
{
    QFETCH(double, border);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(QRectF, expected);
    Tree t;
    TextItem *item = t.add<TextItem>(QSizeF(100, 50));
    DefaultTextItemStyle *style = item->textItemStyle();
    t.direct([&] {
        style->setBorderLineType(Qt::SolidLine);
        style->setBorderWidth(border);
        style->setHorizontalMargin(horizontal);
        style->setVerticalMargin(vertical);
    });
    QCOMPARE(item->textRect(), expected);

    // Without a text style: the bounding rectangle.
    auto *other = new DefaultItemStyle;
    other->initDefaults();
    // DefaultItemStyle is no text style, so textItemStyle() returns null from here on. The format
    // getters then have to fall back to default formats instead of reading through that pointer.
    t.direct([&] { item->setItemStyle(other); });
    QVERIFY(!item->textItemStyle());
    QCOMPARE(item->textRect(), QRectF(0, 0, 100, 50));
    QCOMPARE(item->charFormat(), QTextCharFormat());
    QCOMPARE(item->blockFormat(), QTextBlockFormat());
}

// Copying takes over the shadow but neither the border nor the character format. The three font
// flags are set all the same, which marks the style's present font as its own.
void TestTextItems::styleCopy()
{
    Tree t;
    TextItem *item = t.add<TextItem>();
    DefaultTextItemStyle *style = item->textItemStyle();
    t.direct([&] {
        style->setBorderLineType(Qt::SolidLine);
        style->setBorderWidth(1);
    });
    DefaultTextItemStyle source;
    source.initDefaults();
    source.setHasShadow(true);
    source.setBorderLineType(Qt::DotLine);
    source.setBorderWidth(3);
    QTextCharFormat sourceFormat = source.format();
    sourceFormat.setFontPointSize(40);
    source.setFormatDirect(sourceFormat);
    const QTextCharFormat before = style->format();
    // Called outside direct(), because the undo steps that it records are what the end of the test
    // takes back.
    style->copyStyleFrom(&source);
    // The mask limits the comparisons to the three font flags, so other override bits in the style
    // cannot disturb them.
    const quint64 fonts =
        ItemStyle::OverrideFontFamily | ItemStyle::OverrideFontSize | ItemStyle::OverrideFontColor;
    QCOMPARE(style->useOwnProperty() & fonts, fonts);
    QVERIFY(style->hasShadow());
    QCOMPARE(style->borderWidth(), 1.0);
    QCOMPARE(style->borderLineType(), Qt::SolidLine);
    QCOMPARE(style->format(), before);
    // Three steps, undone one after the other.
    t.stack()->undo();
    // The colour flag goes first and the family flag last, which shows that the flags were set in
    // the order family, size, colour, each in a step of its own.
    QCOMPARE(style->useOwnProperty() & fonts,
             quint64(ItemStyle::OverrideFontFamily | ItemStyle::OverrideFontSize));
    t.stack()->undo();
    QCOMPARE(style->useOwnProperty() & fonts, quint64(ItemStyle::OverrideFontFamily));
    t.stack()->undo();
    QCOMPARE(style->useOwnProperty() & fonts, quint64(0));
}

// A stretched background picture brings margins of its own, which are added to the style's
// margins. The second half paints the style in both kinds of scene, with and without the capture
// pass.
void TestTextItems::backgroundPicture()
{
    const QList<ResourceFactory::Group> groups =
        ResourceFactory::instance()->groups(ResourceFactory::Background);
    const StretchImageDefinition *definition = nullptr;
    for (const ResourceFactory::Group &group : groups) {
        for (ResourceDefinition *candidate : group.definitions) {
            auto *stretch = dynamic_cast<StretchImageDefinition *>(candidate);
            // Keeps the first picture with a left offset above 0. With an offset of 0 the margin
            // checks could pass even if the picture's margins were ignored.
            if (stretch && stretch->offsetLeft > 0 && !definition)
                definition = stretch;
        }
    }
    QVERIFY(definition);

    Tree t;
    TextItem *item = t.add<TextItem>(QSizeF(100, 50));
    DefaultTextItemStyle *style = item->textItemStyle();
    t.direct([&] {
        style->setBackgroundImageId(definition->fileName);
        style->setHorizontalMargin(3);
        style->setVerticalMargin(1);
    });
    const QMarginsF margins = style->backgroundImageMargins();
    QCOMPARE(margins, QMarginsF(definition->offsetLeft, definition->offsetTop, definition->offsetRight,
                                definition->offsetBottom));
    // Each side is moved in by the picture's offset plus the style's margin. A left offset of 8,
    // for instance, would put the left edge at 8 + 3 = 11.
    QCOMPARE(item->textRect(), QRectF(0, 0, 100, 50)
                                   .adjusted(margins.left() + 3, margins.top() + 1, -(margins.right() + 3),
                                             -(margins.bottom() + 1)));
    QVERIFY(!item->showsEmptyPlaceholder());

    // The picture is painted in render scenes and in the editor, never in the capture pass.
    GraphicsScene render(GraphicsScene::OrderPdfContext);
    GraphicsScene editor(GraphicsScene::EditorContext);
    for (GraphicsScene *scene : {&render, &editor}) {
        for (bool capturing : {false, true}) {
            auto *graphics = dynamic_cast<ItemGraphics *>(item->graphics(scene));
            QVERIFY(graphics);
            QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // The item measures 100 by 50 and the image 200 by 100, so this scale makes the item
            // fill the image.
            painter.scale(2, 2);
            PaintContext context;
            context.painter = &painter;
            context.item = item;
            context.style = style;
            context.itemGraphics = graphics;
            context.clipPath.addRect(item->boundingRect());
            context.scene = scene;
            context.sceneContext = scene->context();
            // Marks the capture pass. The expectation flips with this value alone; the rest of the
            // context is built the same way in both runs.
            context.effectSourcePass = capturing;
            style->paint(context);
            painter.end();
            int painted = 0;
            // Looks at every fourth pixel in both directions, 50 * 25 = 1250 samples. That is
            // enough to tell a painted picture from an empty image, and the exact number of hits
            // does not matter.
            for (int y = 0; y < image.height(); y += 4)
                for (int x = 0; x < image.width(); x += 4)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            QCOMPARE(painted > 0, !capturing);
        }
    }
}

void TestTextItems::savedStyleIndexes()
{
    // Two records: a red style and one with empty data.
    DefaultTextItemStyle red;
    red.initDefaults();
    QTextCharFormat format = red.format();
    format.setForeground(QBrush(QColor(Qt::red)));
    red.setFormatDirect(format);
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        // The stream starts with the number of records, followed for each record by two strings,
        // the second being its name, and the style data. Three records follow: a usable one, one
        // without data and one with unreadable data. The last needs its length of 11 (4 + 7
        // bytes), since a plain C string would end at the first zero byte.
        out << qint32(3) << QString() << QStringLiteral("Red") << createSavedTextStyleData(&red) << QString()
            << QStringLiteral("Empty") << QByteArray() << QString() << QStringLiteral("Broken")
            << QByteArray("\x00\x00\x00\x05garbage", 11);
    }
    {
        QSettings settings;
        settings.setValue(QStringLiteral("savedTextStyles"), stream);
    }
    // The test wrote the settings directly, so the shared instance has to read them again. It then
    // lists four styles for three records: index 0 is the default style and the stored ones follow
    // as 1 to 3.
    UserDefault::instance()->reloadSavedLibrariesForTesting();
    QCOMPARE(UserDefault::instance()->savedTextStyles().size(), 4);

    Tree t;
    TextItem *item = t.add<TextItem>();
    ItemStyle *original = item->itemStyle();
    LogCapture log;
    item->setSavedTextStyleIndex(-1);
    QCOMPARE(item->itemStyle(), original);

    // Index 2 has no data, 3 has data that gives no style, and 9 lies past the end of the list. In
    // each case the item must keep its very style object, hence the comparison of pointers.
    for (int index : {2, 3, 9}) {
        item->setSavedTextStyleIndex(index);
        QVERIFY2(item->itemStyle() == original, qPrintable(QString::number(index)));
    }
    QVERIFY(log.contains(QStringLiteral("TextItem::setSavedTextStyleIndex(): data is empty!")));
    QVERIFY(log.contains(
        QStringLiteral("TextItem::setSavedTextStyleIndex(): can not create DefaultTextItemStyle!")));

    item->setSavedTextStyleIndex(1);
    QVERIFY(item->itemStyle() != original);
    QCOMPARE(item->textItemStyle()->format().foreground().color(), QColor(Qt::red));
    // Goes the opposite way, from a style to its index. The item holds a style built from the
    // saved data, so the match has to come from comparing contents.
    QCOMPARE(TextItem::savedTextStyleIndex(item->textItemStyle()), 1);

    // Index 0 is assigned like other styles, though with a log message, and brings back black
    // text.
    item->setSavedTextStyleIndex(0);
    QVERIFY(log.contains(QStringLiteral("want to assign default style?")));
    QCOMPARE(item->textItemStyle()->format().foreground().color(), QColor(Qt::black));

    // The scene form: no text -> the style's index; text without graphics there or of mixed
    // formats -> 0.
    item->setSavedTextStyleIndex(1);
    GraphicsScene editor(GraphicsScene::EditorContext);
    QCOMPARE(item->savedTextStyleIndex(&editor), 1);
    // Text in the style's own format, as the editor writes it (a text of one other format would
    // become the style's format once the editor shows it).
    t.direct([&] { item->assignText(htmlOf(QStringLiteral("plain"))); });
    QCOMPARE(item->savedTextStyleIndex(&editor), 0);
    // Asking for the graphics is the only thing that happens between the answers 0 and 1. The
    // order of these lines is therefore part of the test.
    QVERIFY(item->graphics(&editor));
    QCOMPARE(item->savedTextStyleIndex(&editor), 1);
    t.direct([&] { item->setHtmlString(QStringLiteral("a<b>b</b>")); });
    QCOMPARE(item->savedTextStyleIndex(&editor), 0);

    // Removes the stored records and reloads, because both the settings and the UserDefault
    // instance outlive this test.
    QSettings().remove(QStringLiteral("savedTextStyles"));
    UserDefault::instance()->reloadSavedLibrariesForTesting();
}

// The fill is left out when styles are compared: the green fill of the second style does not keep
// it from matching the saved one. Both carry the same alignment, which sets them apart from the
// default style.
void TestTextItems::savedStyleComparison()
{
    // A style that differs from a saved one only in its fill is found.
    DefaultTextItemStyle saved;
    saved.initDefaults();
    saved.setAlignment(Qt::AlignRight);
    const int index = UserDefault::instance()->addSavedTextStyle(QStringLiteral("Right"), &saved);
    // Index 0 stands for the default style, so a style that was really added gets a higher one.
    QVERIFY(index > 0);
    DefaultTextItemStyle filled;
    filled.initDefaults();
    filled.setAlignment(Qt::AlignRight);
    filled.setFillColor(QColor(Qt::green));
    QCOMPARE(TextItem::savedTextStyleIndex(&filled), index);
    // The library is shared by the process, so the entry is taken out for the tests that follow.
    UserDefault::instance()->removeSavedTextStyle(index);
}

// Each row names the class, the edition whose character set applies, the length of the text
// already there, the inserted text and whether it is accepted.
void TestTextItems::inputRules_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("accepted");
    const QString e = QStringLiteral("EmbossingTextItem");
    // The limit applies to the sum of both lengths: 39 + 2 = 41 is over 40, while 39 + 1 = 40 just
    // fits. Inserting nothing into a full text is accepted as well.
    QTest::newRow("39 + 2 over the limit") << e << 0 << 39 << "ab" << false;
    QTest::newRow("39 + 1") << e << 0 << 39 << "a" << true;
    QTest::newRow("40 + nothing") << e << 0 << 40 << "" << true;
    QTest::newRow("space") << e << 0 << 0 << " " << true;
    QTest::newRow("space ed 1") << e << 1 << 0 << " " << true;
    // Line breaks are refused by all three classes. The rows use edition 1, which does accept a
    // tab in an embossing, so a rule for white space in general would not explain the result.
    for (const QString &name :
         {QStringLiteral("InputValidatingTextItem"), QStringLiteral("SpineTextItem"), e}) {
        QTest::addRow("%s line feed", qPrintable(name)) << name << 1 << 0 << "\n" << false;
        QTest::addRow("%s return", qPrintable(name)) << name << 1 << 0 << "\r" << false;
    }
    QTest::newRow("tab plain") << "InputValidatingTextItem" << 0 << 0 << "\t" << true;
    QTest::newRow("tab spine") << "SpineTextItem" << 0 << 0 << "\t" << false;
    QTest::newRow("tab embossing 0") << e << 0 << 0 << "\t" << false;
    QTest::newRow("tab embossing 1") << e << 1 << 0 << "\t" << true;
    // Edition 0 takes letters of both cases, digits, accented letters and some signs, but not
    // every letter or common punctuation mark, as the refused rows show.
    for (const QString &accepted : {QStringLiteral("é"), QStringLiteral("∞"), QStringLiteral("-"),
                                    QStringLiteral("«"), QStringLiteral("\""), QStringLiteral("Zz09")})
        QTest::addRow("ed 0 accepts %s", qPrintable(accepted)) << e << 0 << 0 << accepted << true;
    for (const QString &refused : {QStringLiteral("ß"), QStringLiteral("?"), QStringLiteral("!")})
        QTest::addRow("ed 0 refuses %s", qPrintable(refused)) << e << 0 << 0 << refused << false;
    for (const QString &accepted :
         {QStringLiteral("A"), QStringLiteral("§"), QStringLiteral("„"), QStringLiteral("?")})
        QTest::addRow("ed 1 accepts %s", qPrintable(accepted)) << e << 1 << 0 << accepted << true;
    // Edition 1 accepts the capital A but refuses the small one. In "AaA" a single refused
    // character is enough to turn down the whole insertion.
    for (const QString &refused : {QStringLiteral("a"), QStringLiteral("é"), QStringLiteral("AaA")})
        QTest::addRow("ed 1 refuses %s", qPrintable(refused)) << e << 1 << 0 << refused << false;
    // Spine text has neither the character set nor the length limit of an embossing: 500
    // characters are present and two that edition 0 refuses are added.
    QTest::newRow("spine any character") << "SpineTextItem" << 0 << 500 << "ß?" << true;
}

namespace {

// An embossing that checks against the character class of a chosen edition.
class EditionEmbossing : public EmbossingTextItem
{
public:
    // Set by the test after the item is created and read at each check, so it has to be in place
    // before isInputValid() is called.
    int edition = 0;
    // The class name in front of the call is needed: this override hides the base overload that
    // takes an edition.
    QRegularExpression allowedCharacterPattern() const override
    {
        return EmbossingTextItem::allowedCharacterPattern(edition);
    }
};

} // namespace

void TestTextItems::inputRules()
{
    QFETCH(QString, className);
    QFETCH(int, edition);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QFETCH(bool, accepted);
    // The program under test runs as edition 0. Rows for edition 1 therefore depend on
    // EditionEmbossing to supply the other character set.
    QCOMPARE(brandEdition(), 0);
    Tree t;
    InputValidatingTextItem *item = nullptr;
    if (className == "EmbossingTextItem") {
        auto *embossing = t.add<EditionEmbossing>();
        embossing->edition = edition;
        // Replaces the box value on the project, so the limit is the 40 that the rows are
        // calculated with.
        t.project.setAttributeValue(ProductAttribute::embossingBox,
                                    AttributeValue(ProductAttribute::embossingBox,
                                                   {{AttributeValueKeys::maxChars, QStringLiteral("40")}}));
        item = embossing;
        QCOMPARE(item->maxCharacters(), 40);
    } else if (className == "SpineTextItem") {
        item = t.add<SpineTextItem>();
    } else {
        item = t.add<InputValidatingTextItem>();
    }
    QCOMPARE(item->isInputValid(QString(length, QLatin1Char('x')), inserted), accepted);
}

// Zero, negative numbers, text that is no number and a missing entry all lead to the fallback of
// 40.
void TestTextItems::maxCharacters_data()
{
    QTest::addColumn<QString>("maxChars");
    QTest::addColumn<int>("expected");
    QTest::newRow("25") << "25" << 25;
    QTest::newRow("0") << "0" << 40;
    QTest::newRow("missing") << QString() << 40;
    QTest::newRow("negative") << "-5" << 40;
    QTest::newRow("text") << "abc" << 40;
}

void TestTextItems::maxCharacters()
{
    QFETCH(QString, maxChars);
    QFETCH(int, expected);
    EmbossingTextItem alone;
    // Without a project there is no box value to ask, and the result is -1 instead of the fallback
    // of 40.
    QCOMPARE(alone.maxCharacters(), -1);
    Tree t;
    auto *item = t.add<EmbossingTextItem>();
    QHash<AttributeValueKey, QVariant> values{{AttributeValueKeys::id, QStringLiteral("box")}};
    // A null string stands for a missing entry, so the key is left out of the map instead of being
    // stored without a value.
    if (!maxChars.isNull())
        values.insert(AttributeValueKeys::maxChars, maxChars);
    t.project.setAttributeValue(ProductAttribute::embossingBox,
                                AttributeValue(ProductAttribute::embossingBox, values));
    QCOMPARE(item->maxCharacters(), expected);
    // Never refuses everything.
    QVERIFY(item->isInputValid(QString(), QStringLiteral("A")));
}

void TestTextItems::embossingXmlAndFont()
{
    Tree t;
    const AttributeValue grotesk =
        option(*t.product, ProductAttribute::embossingFont, QStringLiteral("GR/28"));
    // The project's own font differs from the one in the XML below. Only then can the test show
    // that the item resolves its own id and neither takes over nor changes the project's choice.
    t.project.setAttributeValue(ProductAttribute::embossingFont, grotesk);
    t.project.setAttributeValue(ProductAttribute::embossingColor,
                                option(*t.product, ProductAttribute::embossingColor, QStringLiteral("gold")));

    // A listed id resolves to that value; the project stays as it was.
    std::unique_ptr<Storable> object = readElement(
        R"(<EmbossingTextItem embossingFont="DI/16" isStatic="1"><htmlString>x</htmlString></EmbossingTextItem>)");
    // The item goes into the sheet's layer further down, so the smart pointer gives it up here.
    auto *listed = dynamic_cast<EmbossingTextItem *>(object.release());
    QVERIFY(listed);
    QVERIFY(listed->isStatic());
    QVERIFY(!listed->isOnSpine());
    QVERIFY(listed->geometryLock());
    QList<PropertyKeyType> keys;
    QList<QVariant> values;
    connect(&t.project, &PropertyObserver::propertyDidChange, this,
            [&](PropertyObserver *, PropertyKeyType key, const QVariant &old, const QVariant &now) {
                // Stores one key and two values per notice, so the values of notice n are found at
                // 2n and 2n + 1.
                keys.append(key);
                values << old << now;
            });
    t.direct([&] { t.sheet->contentLayer()->addItem(listed); });
    // The XML supplies only an id. Once the item is in the tree, the font value with that id is
    // available from it.
    QCOMPARE(listed->embossingFont().id(), QStringLiteral("DI/16"));
    QVERIFY(!t.project.attributeChanged());
    QCOMPARE(t.project.attribute(ProductAttribute::embossingFont), grotesk);
    QVERIFY(keys.contains(PropertyKey::itemStyle));
    const int at = int(keys.indexOf(PropertyKey::itemStyle));
    // Adding the item announces itemStyle with invalid old and new values. It is a signal to
    // refresh the look, since the font changed without a new style object.
    QVERIFY(!values.at(2 * at).isValid() && !values.at(2 * at + 1).isValid());
    QCOMPARE(listed->charFormat().font().family(), QStringLiteral("DiethelmARA"));
    // The colour comes from the project's embossingColor value, not from the item's text style.
    QCOMPARE(listed->charFormat().foreground().color(), QColor(0xc8, 0xa0, 0x00));
    QVERIFY(!listed->isMovable());
    QVERIFY(!listed->isEditable());
    // A static embossing is not resized either; a plain one is.
    QVERIFY(!listed->isResizable());

    // Writing: the id and the two flags.
    const QDomDocument document =
        velmora::test::writtenDocument(listed, Storable::File, QStringLiteral("EmbossingTextItem"));
    const QDomElement element = document.documentElement();
    QCOMPARE(element.attribute(QStringLiteral("embossingFont")), QStringLiteral("DI/16"));
    QCOMPARE(element.attribute(QStringLiteral("isStatic")), QStringLiteral("1"));
    QCOMPARE(element.attribute(QStringLiteral("isOnSpine")), QStringLiteral("0"));

    // Missing attributes: "GR/28", neither static nor on the spine, movable and editable.
    object = readElement(QStringLiteral("<EmbossingTextItem/>"));
    // The smart pointer keeps this item, as it is not added to a sheet. The flags can therefore be
    // tried on it without a project.
    auto *plain = dynamic_cast<EmbossingTextItem *>(object.get());
    QVERIFY(plain);
    QCOMPARE(plain->embossingFontId(), QStringLiteral("GR/28"));
    QVERIFY(!plain->isStatic() && !plain->isOnSpine() && !plain->geometryLock());
    QVERIFY(plain->isMovable());
    QVERIFY(plain->isEditable());
    QVERIFY(plain->isResizable());
    // Static or on the spine, its geometry stays whatever the lock says.
    QVERIFY(plain->allowsGeometryChange());
    // Runs the same checks for both setters. Either flag alone blocks moving and geometry changes,
    // and clearing it allows the changes again, so neither leaves a trace behind.
    for (void (EmbossingTextItem::*set)(bool) :
         {&EmbossingTextItem::setIsStatic, &EmbossingTextItem::setIsOnSpine}) {
        (plain->*set)(true);
        QVERIFY(!plain->allowsGeometryChange());
        QVERIFY(!plain->isMovable());
        (plain->*set)(false);
        QVERIFY(plain->allowsGeometryChange());
    }
}

// Covers where an embossing gets its font if its own id is of no use: from the project's value, or
// from nowhere if the project has none.
void TestTextItems::embossingFontFallback()
{
    Tree t;
    const AttributeValue current =
        option(*t.product, ProductAttribute::embossingFont, QStringLiteral("GR/16"));
    t.project.setAttributeValue(ProductAttribute::embossingFont, current);
    std::unique_ptr<Storable> object = readElement(R"(<EmbossingTextItem embossingFont="XX/99"/>)");
    auto *unlisted = dynamic_cast<EmbossingTextItem *>(object.release());
    QVERIFY(unlisted);
    t.direct([&] { t.sheet->contentLayer()->addItem(unlisted); });
    QCOMPARE(unlisted->embossingFont(), current);
    // Falling back is reported through this flag, although the project's value stays the same. In
    // embossingXmlAndFont() an id that is listed leaves the flag unset.
    QVERIFY(t.project.attributeChanged());
    QCOMPARE(t.project.attribute(ProductAttribute::embossingFont), current);

    // No value anywhere: an empty font value and the toolkit's default font.
    Tree bare;
    // This project never had a font value set, so the unlisted id has nothing to fall back to,
    // even though the product lists fonts.
    object = readElement(R"(<EmbossingTextItem embossingFont="XX/99"/>)");
    auto *orphan = dynamic_cast<EmbossingTextItem *>(object.release());
    bare.direct([&] { bare.sheet->contentLayer()->addItem(orphan); });
    QVERIFY(orphan->embossingFont().isNull());
    QCOMPARE(orphan->charFormat().font().family(), QFont().family());

    // A new embossing takes the active project's choice; without an active project none.
    auto *headless = bare.add<EmbossingTextItem>();
    QCOMPARE(headless->embossingFontId(), QString());
    // From here on initialize() can ask for a project even if the item belongs to none. The hook
    // refers to the local tree and is removed in cleanup().
    TextItem::setActiveProjectHook([&] { return &t.project; });
    EmbossingTextItem created;
    created.initialize(QPointF(), QSizeF(10, 10));
    QCOMPARE(created.embossingFont(), current);
}

void TestTextItems::embossingFontInSnapshot_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("DI/16") << "DI/16";
    QTest::newRow("GR/28") << "GR/28";
}

// Print files are drawn from a snapshot of the project: its embossing keeps its font.
void TestTextItems::embossingFontInSnapshot()
{
    QFETCH(QString, font);
    Tree t;
    auto *embossing = t.add<EmbossingTextItem>();
    t.direct([&] {
        // The font is set before the text, as assignText() takes over the character format that
        // follows from the font.
        embossing->setEmbossingFont(option(*t.product, ProductAttribute::embossingFont, font));
        embossing->assignText(QStringLiteral("Anna & Ben"));
    });
    QCOMPARE(embossing->embossingFont().id(), font);
    // The caller owns the snapshot. The checks below read only from its copy, apart from the
    // family name that is compared with the original.
    std::unique_ptr<Project> snapshot(t.project.createSnapshot());
    QVERIFY(snapshot);
    QList<EmbossingTextItem *> copies;
    for (const Sheet *sheet : snapshot->sheets())
        appendItemsOfKind<EmbossingTextItem>(sheet, QString(), copies);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.constFirst()->embossingFont().id(), font);
    // The id and the resolved value are checked separately: a copy that kept only the id could
    // still resolve to another font or to none.
    QCOMPARE(copies.constFirst()->embossingFontId(), font);
    QCOMPARE(copies.constFirst()->charFormat().font().family(), embossing->charFormat().font().family());
}

// The box is placed if its size holds two numbers. A missing size, a single number or text leaves
// position, size and static flag as they were.
void TestTextItems::embossingBoxPlacement_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("placed");
    QTest::newRow("60;20") << "60;20" << true;
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("one number") << "10" << false;
    QTest::newRow("not numbers") << "a;b" << false;
}

void TestTextItems::embossingBoxPlacement()
{
    QFETCH(QString, size);
    QFETCH(bool, placed);
    Tree t;
    QHash<AttributeValueKey, QVariant> values{{AttributeValueKeys::marginTop, QStringLiteral("10")},
                                              {AttributeValueKeys::marginBottom, QStringLiteral("12")}};
    if (!size.isNull())
        values.insert(AttributeValueKeys::size, size);
    t.project.setAttributeValue(ProductAttribute::embossingBox,
                                AttributeValue(ProductAttribute::embossingBox, values));
    auto *item = new EmbossingTextItem;
    item->initialize(QPointF(5, 6), QSizeF(30, 10));
    t.direct([&] { t.sheet->contentLayer()->addItem(item); });
    item->adaptToSheet(t.sheet);
    if (placed) {
        QCOMPARE(item->size(), QSizeF(60, 20));
        // Counted from the sheet's inner rectangle, which ends at 207 and 294: 207 - 10 - 60 = 137
        // and 294 - 12 - 20 = 262. The value named marginTop thus sets the distance to the right
        // edge.
        QCOMPARE(item->pos(), QPointF(137, 262));
        QVERIFY(item->isStatic());
        QCOMPARE(item->textItemStyle()->vAlignment(), Qt::AlignBottom);
        QCOMPARE(item->textItemStyle()->alignment(), Qt::AlignRight);
    } else {
        QCOMPARE(item->size(), QSizeF(30, 10));
        QCOMPARE(item->pos(), QPointF(5, 6));
        QVERIFY(!item->isStatic());
    }
}

void TestTextItems::spineFontAndMove()
{
    Tree t;
    auto *item = t.add<EmbossingTextItem>();
    item->assignEmbossingFont(option(*t.product, ProductAttribute::embossingFont, QStringLiteral("DI/28")));
    bool found = false;
    // The 28 point font has a 16 point sibling with the same prefix, and that one is chosen.
    // Starting from GR/16 below, the call returns the same font and reports that it found no
    // other.
    QCOMPARE(item->selectSpineFont(&found).id(), QStringLiteral("DI/16"));
    QVERIFY(found);
    item->assignEmbossingFont(option(*t.product, ProductAttribute::embossingFont, QStringLiteral("GR/16")));
    QCOMPARE(item->selectSpineFont(&found).id(), QStringLiteral("GR/16"));
    QVERIFY(!found);

    // The undoable setter keeps the id with the value.
    const int fontSteps = t.stack()->count();
    item->setEmbossingFont(option(*t.product, ProductAttribute::embossingFont, QStringLiteral("DI/16")));
    QCOMPARE(t.stack()->count(), fontSteps + 1);
    QCOMPARE(t.stack()->text(fontSteps), QStringLiteral("embossing color changed"));
    QCOMPARE(item->embossingFontId(), QStringLiteral("DI/16"));
    t.stack()->undo();
    QCOMPARE(item->embossingFontId(), QStringLiteral("GR/16"));

    const QPointF pos = item->pos();
    // Takes the index and not the count, because the undo above left an undone step on the stack.
    // The next step replaces it and lands at this index, where its label is then read.
    const int base = t.stack()->index();
    item->moveToSpine(true);
    QVERIFY(item->isOnSpine());
    QCOMPARE(t.stack()->text(base), QStringLiteral("isOnSpine changed"));
    QCOMPARE(item->textItemStyle()->vAlignment(), Qt::AlignVCenter);
    QVERIFY(item->geometryLock());
    // Despite its name the call does not change the item's position. It sets the flag, centres the
    // text vertically and locks the geometry.
    QCOMPARE(item->pos(), pos);
    QVERIFY(!item->isMovable());

    GraphicsScene render(GraphicsScene::ThumbnailContext);
    auto *other = t.add<EmbossingTextItem>();
    // The laid-out texts are compared: both hold some, centred in their boxes alike.
    t.direct([&] {
        item->setHtmlString(htmlOf(QStringLiteral("Name")));
        other->setHtmlString(htmlOf(QStringLiteral("Name")));
        // moveToSpine() centred the first item's text, so the second gets the same alignment. With
        // equal text, size and position the two then cover the same area.
        other->textItemStyle()->setVAlignment(Qt::AlignVCenter);
    });
    QVERIFY(item->graphics(&render));
    QVERIFY(other->graphics(&render));
    // Graphics in a thumbnail scene are not enough: the same pair counts as overlapping once both
    // have graphics in an editor scene.
    QVERIFY(!item->textOverlaps(other));
    GraphicsScene editor(GraphicsScene::EditorContext);
    QVERIFY(item->graphics(&editor));
    QVERIFY(other->graphics(&editor));
    QVERIFY(item->textOverlaps(other));
    t.direct([&] { other->setPos(QPointF(150, 200)); });
    // The graphics object is moved by hand to match the item, so that the comparison sees the text
    // at its new place. Starting at 150, the second box lies beyond the first, which ends at 100.
    other->graphics(&editor)->setPos(other->pos());
    QVERIFY(!item->textOverlaps(other));
}

// The spine style keeps its own size of 9 points even if the design style asks for 30, both when
// the item is created and after a reset.
void TestTextItems::spineText()
{
    Tree t;
    auto *design = new ProjectDesignStyle;
    design->initDefaults();
    t.direct([&] { design->setFontSize(30); });
    t.project.setDesignStyle(design);
    auto *spine = t.add<SpineTextItem>();
    QVERIFY(qobject_cast<SpineTextItemStyle *>(spine->itemStyle()));
    QCOMPARE(spine->typeNumber(), 0);
    QVERIFY(spine->geometryLock());
    QVERIFY(!spine->isMovable());
    QCOMPARE(spine->documentMargin(), 0.0);
    // An ordinary text box has a document margin of 3. The spine does without one, which leaves
    // its text the full width and height of the box.
    QCOMPARE(TextItem().documentMargin(), 3.0);
    QCOMPARE(spine->textItemStyle()->format().fontPointSize(), 9.0);
    QCOMPARE(spine->textItemStyle()->vAlignment(), Qt::AlignVCenter);
    t.direct([&] { spine->setHtmlString(htmlOf(QStringLiteral("spine"))); });
    spine->resetStyleOwnProperties();
    QCOMPARE(spine->textItemStyle()->format().fontPointSize(), 9.0);
    bool uniform = false;
    // The reset does write the design's 30 points into the text itself, while the style checked
    // above stays at 9. Code that needs the size of a spine text therefore has to know which of
    // the two it reads.
    QCOMPARE(uniformFormat(spine->htmlString(), &uniform).fontPointSize(), 30.0);
}

VELMORA_TEST_MAIN(TestTextItems)

#include "tst_textitems.moc"
