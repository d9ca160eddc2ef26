// The check of a project before it is ordered: one small fixture project per rule with the
// issue it raises and the sheets and items it lists, the display order, the entries per page
// and their texts, and hostile projects (thousands of boxes on one sheet, detached items, deep
// groups, a calendar style without class, a page step of 0).
#include "CalendarFixture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/Clock.h"
#include "graphics/GraphicsScene.h"
#include "model/BackgroundImageItem.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Project.h"
#include "model/ProjectIssues.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"

#include <QDomDocument>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// The page is the crop rectangle plus a margin of 3 on every side: 205 + 6 = 211 wide and 150 + 6
// = 156 high.
const QSizeF kPage(211, 156);
const QRectF kPageCrop(3, 3, 205, 150);
// Two crop widths side by side plus the outer margins: 2 * 205 + 6 = 416.
const QSizeF kSpread(416, 156);
const QRectF kSpreadCrop(3, 3, 410, 150);
// 4000 px over a 100 mm box: about 1016 dpi; 400 px: about 102 dpi, below the fixture's 150.
const QString kSharpPhoto = QStringLiteral("fake4000x3000");
// A second sharp photo with another hash, for tests that need one more image without showing the
// same photo twice. Its pixel size comes from photo(), not from its name.
const QString kSharpPhoto2 = QStringLiteral("fake4000x3001");
const QString kBlurredPhoto = QStringLiteral("fake400x300");

// Text boxes take HTML. Going through QTextDocument escapes special characters and gives a
// complete document.
QString htmlOf(const QString &plain)
{
    QTextDocument document;
    document.setPlainText(plain);
    return document.toHtml();
}

// Makes up a photo that has a hash and a pixel size but no stored bytes. Every hash other than the
// blurred one counts as 4000 x 3000 pixels, so a new low resolution photo needs its own case here.
ImageItemContent photo(const QString &hash)
{
    const QSize pixels = hash == kBlurredPhoto ? QSize(400, 300) : QSize(4000, 3000);
    // The size is put into the cache under the hash, so that it can be looked up although no image
    // exists.
    ImageManager::cacheImageSize(hash, pixels);
    ImageItemContent content;
    content.imageHash = hash;
    content.imageSize = pixels;
    return content;
}

// A book of pages 2 to 400 in steps of `step`, with a minimum image resolution of 150.
std::unique_ptr<Product> makeBookProduct(int step = 2, int pageMax = 400)
{
    ProductFixture fixture;
    fixture.pageMin = 2;
    fixture.pageMax = pageMax;
    fixture.pageStep = step;
    QString xml = fixture.xml();
    // Works on the XML text: the element is placed in front of every <price> found. The low
    // resolution rule depends on it, because 102 dpi is too little only when measured against a
    // minimum such as 150.
    xml.replace("<price>", "<minImageResolution>150</minImageResolution><price>");
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
}

// A project of a product; built outside the undo history. Items are named for the checks.
struct Fixture
{
    // Undo is suspended at the end and never resumed, so tests can change items freely without
    // leaving steps behind.
    explicit Fixture(std::unique_ptr<Product> made = makeBookProduct()) : product(std::move(made))
    {
        QString error;
        project.createFile(error);
        project.setProduct(product.get());
        project.connectToRoot();
        project.suspendUndo();
    }
    // The scene goes first, while the items whose graphics it holds still exist. Then the project
    // lets go of the product, which it only borrowed.
    ~Fixture()
    {
        editor.reset();
        project.setProduct(nullptr);
    }

    // A negative index appends the sheet, any other inserts it there and moves the later ones back
    // by one. The index matters because the expected entries name sheets by position. Every type
    // other than the double page gets the size of a single page.
    Sheet *addSheet(int type, int index = -1)
    {
        Sheet *sheet = nullptr;
        if (type == Sheet::DoublePage) {
            sheet = new DoublePageSheet;
            sheet->initialize(type, kSpread, kSpreadCrop);
        } else {
            sheet = new Sheet;
            sheet->initialize(type, kPage, kPageCrop);
        }
        if (index < 0)
            project.addSheet(sheet);
        else
            project.insertSheet(index, sheet);
        return sheet;
    }
    // The default rectangle lies well inside the cropping of single and double pages. Items added
    // without their own rectangle cover each other completely, which the test of overlapping
    // embossed texts makes use of.
    template <class T> T *add(Item *parent, const QString &name, const QRectF &rect = QRectF(20, 20, 100, 50))
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        item->setObjectName(name);
        parent->addItem(item);
        return item;
    }
    // Shortcut for the usual case: the item lands in the content layer of the sheet.
    template <class T> T *add(Sheet *sheet, const QString &name, const QRectF &rect = QRectF(20, 20, 100, 50))
    {
        return add<T>(sheet->contentLayer(), name, rect);
    }
    // With an empty text no HTML is set at all, so the box stays as it was initialized. That is
    // how the tests get their empty text boxes.
    template <class T = TextItem> T *text(Sheet *sheet, const QString &name, const QString &plain)
    {
        T *item = add<T>(sheet, name);
        if (!plain.isEmpty())
            item->setHtmlString(htmlOf(plain));
        return item;
    }
    // An empty hash leaves the box without a photo, for the rule about empty image boxes.
    ImageItem *image(Sheet *sheet, const QString &name, const QString &hash)
    {
        auto *item = add<ImageItem>(sheet, name);
        if (!hash.isEmpty())
            item->assignImage(photo(hash));
        return item;
    }
    // Uses the full-page background the sheet already has instead of adding an item, so a second
    // call on the same sheet replaces name and photo.
    BackgroundImageItem *background(Sheet *sheet, const QString &name, const QString &hash)
    {
        BackgroundImageItem *item = sheet->backgroundImageItem(DataTypes::FullPage);
        item->setObjectName(name);
        item->assignImage(photo(hash));
        return item;
    }
    // Returns null for an index outside the list, where at() would assert.
    Sheet *sheet(int index) const { return project.sheets().value(index); }
    // The editor scene in which the embossed texts have graphics.
    void showInEditor(const QList<Item *> &items)
    {
        // Asking each item for its graphics in this scene is what creates them; the returned
        // object is not needed. A second call replaces the scene along with the graphics of the
        // first.
        editor = std::make_unique<GraphicsScene>(GraphicsScene::EditorContext);
        for (Item *item : items)
            item->graphics(editor.get());
    }

    // Members are destroyed from the last to the first: scene, project, product. The product has
    // to outlive the project that points to it.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<GraphicsScene> editor;
};

// A valid book with content everywhere: a first page with a text, a last page with a photo.
void fillBook(Fixture &f)
{
    // Many tests build on these positions and names: sheet 0 holds "t0", sheet 1 holds "i0". The
    // two single pages make two pages, which meets both the minimum of 2 and the step of 2.
    f.text(f.addSheet(Sheet::FirstPage), "t0", "Hello");
    f.image(f.addSheet(Sheet::LastPage), "i0", kSharpPhoto);
}

// The result points into the list of `issues`, so that object has to live as long as the pointer
// is used. Null means that the code was not raised.
const ProjectIssues::IssueInfo *issueOf(const ProjectIssues &issues, int code)
{
    for (const ProjectIssues::IssueInfo &issue : issues.issues()) {
        if (issue.code == code)
            return &issue;
    }
    return nullptr;
}

// One line per entry: "<sheet index>:" and the names of its items, or the description ("wrap: "
// in front of one that wraps).
QStringList entryLines(const ProjectIssues::IssueInfo &issue, const Project &project)
{
    // Some examples: two boxes on the first sheet give "0: a b", an entry for a sheet without
    // items gives "2:", and a general message gives its text. An entry counts as general when it
    // has no sheet.
    QStringList lines;
    for (const IssueItem &entry : issue.items) {
        if (!entry.sheet) {
            lines << (entry.wordWrap ? QStringLiteral("wrap: ") : QString()) + entry.text;
            continue;
        }
        // The position is looked up in the project as it is now, so a cover inserted at the front
        // shifts the numbers of all other sheets.
        QStringList line{QStringLiteral("%1:").arg(project.sheets().indexOf(entry.sheet))};
        for (const Item *item : entry.items)
            line << item->objectName();
        lines << line.join(' ');
    }
    return lines;
}

// The codes as text ("12,3,8"), so that a failed comparison shows them.
QString joined(const QList<int> &codes)
{
    QStringList texts;
    for (const int code : codes)
        texts << QString::number(code);
    return texts.join(',');
}

// Keeps the order of the list, which displayOrder() compares; sorting here would make that test
// worthless.
QList<int> codesOf(const ProjectIssues &issues)
{
    QList<int> codes;
    for (const ProjectIssues::IssueInfo &issue : issues.issues())
        codes << issue.code;
    return codes;
}

} // namespace

// Tests follow one pattern: build a project, construct ProjectIssues from it, compare codes and
// entries. The result reflects the project at the moment of construction, so all changes have to
// come before it. The one thing shared by the tests is the date set in initTestCase().
class TestProjectIssues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void rules_data();
    void rules();
    void calendarRules_data();
    void calendarRules();
    void cleanProjectHasNoIssues();
    void displayOrder_data();
    void displayOrder();
    void errorsAreTheCodesBelowSix_data();
    void errorsAreTheCodesBelowSix();
    void entriesPerPage();
    void calendarPagesUseTheirCaption();
    void fixedSheetCountNeverGetsPageCount();

    void thousandsOfBoxesOnOneSheet();
    void detachedAndDeeplyNestedItems();
    void calendarStyleWithoutClass();
    void pageStepZero_data();
    void pageStepZero();
};

void TestProjectIssues::initTestCase()
{
    // The rule about old calendars compares the start year with today. A fixed date keeps rows
    // such as 2024 and 2031 valid whenever the tests run.
    Clock::setCurrentDateForTesting(QDate(2027, 6, 1));
}

void TestProjectIssues::cleanupTestCase()
{
    // Takes the fixed date away again.
    Clock::setCurrentDateForTesting(std::nullopt);
}

// Each row names a branch of rules(), the code it must raise and the entries in the form of
// entryLines(). Other codes may be raised too; "absent" lists neighbouring rules that look at the
// same items and must stay quiet.
void TestProjectIssues::rules_data()
{
    QTest::addColumn<QString>("fixture");
    // -1: nothing is raised.
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("absent");

    // Two pages from fillBook() and one more make three, which the step of 2 does not divide.
    QTest::newRow("page count breaks the step")
        << "page step" << 0
        << QStringList{"wrap: Your product has an invalid pagecount. This is caused by production "
                       "limitations. "
                       "Please change your pagecount. Valid pagecounts are divideable by 2"}
        << QList<int>{};
    QTest::newRow("text over flow") << "overflow" << 1 << QStringList{"0: over"} << QList<int>{};
    // This box has no text either, yet it is reported for its over flow and not as an empty text
    // box (8).
    QTest::newRow("type 4 with over flow") << "type 4" << 1 << QStringList{"0: t4"} << QList<int>{8};
    QTest::newRow("embossed text outstanding")
        << "embossing outstanding" << 2 << QStringList{"0: e"} << QList<int>{};
    // The embossed text is both empty and outstanding; being empty takes precedence, so code 2
    // must not appear for it.
    QTest::newRow("embossed text empty") << "embossing empty" << 3 << QStringList{"0: e"} << QList<int>{2};
    QTest::newRow("overlapping embossed texts")
        << "embossing overlap" << 4 << QStringList{"0: upper"} << QList<int>{};
    // Both boxes show the blurred photo, but one that failed to load is not reported for its
    // resolution (9) as well. The background is listed before the box of the content layer.
    QTest::newRow("images failed to load")
        << "loading error" << 5 << QStringList{"1: bg i0"} << QList<int>{9};
    QTest::newRow("empty spine on a printed cover")
        << "printed cover" << 7 << QStringList{"0: spine"} << QList<int>{8};
    // The bare cover counts as an empty sheet, but its cleared spine text raises nothing.
    QTest::newRow("empty spine on a material cover")
        << "material cover" << 15 << QStringList{"0:"} << QList<int>{7, 8};
    QTest::newRow("empty plain text") << "empty text" << 8 << QStringList{"0: empty"} << QList<int>{};
    QTest::newRow("low resolution photo") << "low resolution" << 9 << QStringList{"1: i0"} << QList<int>{5};
    // The image state is set to 1 as for a failed load, but without a photo the box is simply
    // empty: neither a loading error (5) nor a low resolution (9).
    QTest::newRow("empty image box") << "empty image box" << 10 << QStringList{"0: box"} << QList<int>{5, 9};
    // An untouched page background is normal. Even with the image state at 1 it raises nothing.
    QTest::newRow("empty background") << "empty background" << -1 << QStringList{} << QList<int>{5, 9, 10};
    // An embossed title does not count as content, so the project is treated as empty. The message
    // concerns the whole project and has no sheet.
    QTest::newRow("only an embossed title")
        << "only embossing" << 11
        << QStringList{"Your project doesn't contain any content (neither image nor text boxes)."}
        << QList<int>{};
    QTest::newRow("one photo in two boxes")
        << "photo twice" << 14 << QStringList{"0: i1", "1: i0"} << QList<int>{};
    // One use as a background and one in a box are allowed; the rule about repeated photos
    // concerns boxes.
    QTest::newRow("photo as background and in a box")
        << "photo as background" << -1 << QStringList{} << QList<int>{14};
    // The double page is appended behind the two sheets of fillBook(), hence index 2, and has no
    // items to list.
    QTest::newRow("sheet without content") << "empty sheet" << 15 << QStringList{"2:"} << QList<int>{};
    QTest::newRow("filled box in the cropping")
        << "cropping filled" << 16 << QStringList{"1: i0"} << QList<int>{};
    QTest::newRow("empty box in the cropping")
        << "cropping empty" << 16 << QStringList{"0: out"} << QList<int>{};
}

void TestProjectIssues::rules()
{
    QFETCH(QString, fixture);
    QFETCH(int, code);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, absent);

    Fixture f;
    // This case cannot start from fillBook(), because the text and the photo there would be
    // content.
    if (fixture == "only embossing") {
        f.text<EmbossingTextItem>(f.addSheet(Sheet::FirstPage), "title", "Title");
        f.addSheet(Sheet::LastPage);
    } else {
        fillBook(f);
    }
    // Both sheets are fetched by position before any branch runs, since the cover branch inserts a
    // sheet at the front and moves them.
    Sheet *first = f.sheet(0);
    Sheet *last = f.sheet(1);
    // Null in the "only embossing" case, which has no photo; the branches that use it all start
    // from fillBook().
    auto *i0 = last->findChild<ImageItem *>("i0");

    if (fixture == "page step") {
        f.text(f.addSheet(Sheet::FirstPage), "t2", "More");
    } else if (fixture == "overflow") {
        f.text(first, "over", "Too long")->setHasTextOverFlow(true);
    } else if (fixture == "type 4") {
        auto *item = f.text(first, "t4", "");
        item->setTypeNumber(4);
        item->setHasTextOverFlow(true);
    } else if (fixture == "embossing outstanding") {
        f.text<EmbossingTextItem>(first, "e", "Name")->setIsOutstanding(true);
    } else if (fixture == "embossing empty") {
        f.text<EmbossingTextItem>(first, "e", "")->setIsOutstanding(true);
    } else if (fixture == "embossing overlap") {
        auto *lower = f.text<EmbossingTextItem>(first, "lower", "Name");
        auto *upper = f.text<EmbossingTextItem>(first, "upper", "Name");
        // Both texts have the same default rectangle and overlap completely, but the rule can see
        // this only once they have graphics in an editor scene. The one added later is listed.
        f.showInEditor({lower, upper});
    } else if (fixture == "loading error") {
        i0->assignImage(photo(kBlurredPhoto));
        i0->setImageState(1);
        f.background(last, "bg", kBlurredPhoto)->setImageState(1);
    } else if (fixture == "printed cover" || fixture == "material cover") {
        auto *cover = fixture == "printed cover" ? new CoverSheet : new MaterialCoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        f.project.insertSheet(0, cover);
        cover->spineTextItem()->setObjectName("spine");
        cover->spineTextItem()->setHtmlString(QString());
        // Makes sure the spine really is empty before the rule is checked, as an expected absence
        // of codes would otherwise prove nothing.
        QVERIFY(!cover->spineTextItem()->hasContent());
    } else if (fixture == "empty text") {
        f.text(first, "empty", "");
    } else if (fixture == "low resolution") {
        i0->assignImage(photo(kBlurredPhoto));
    } else if (fixture == "empty image box") {
        f.image(first, "box", QString())->setImageState(1);
    } else if (fixture == "empty background") {
        last->backgroundImageItem(DataTypes::FullPage)->setImageState(1);
    } else if (fixture == "photo twice") {
        f.image(first, "i1", kSharpPhoto);
    } else if (fixture == "photo as background") {
        f.background(first, "bg", kSharpPhoto);
    } else if (fixture == "empty sheet") {
        f.addSheet(Sheet::DoublePage);
    } else if (fixture == "cropping filled") {
        i0->setIsOutstanding(true);
    } else if (fixture == "cropping empty") {
        f.image(first, "out", QString())->setIsOutstanding(true);
    }

    const ProjectIssues issues(&f.project);
    // Checked before the early return below, so it also holds for rows that expect no issue.
    for (const int other : absent)
        QVERIFY2(!issueOf(issues, other), qPrintable(QString::number(other)));
    // A negative code demands an empty list, which is stricter than the absence of single codes.
    // Comparing as text makes a failure show what was raised.
    if (code < 0) {
        QCOMPARE(joined(codesOf(issues)), joined(QList<int>()));
        return;
    }
    const ProjectIssues::IssueInfo *issue = issueOf(issues, code);
    QVERIFY2(issue, qPrintable(QStringLiteral("raised: %1").arg(joined(codesOf(issues)))));
    QCOMPARE(issue->title, ProjectIssues::title(code));
    QCOMPARE(entryLines(*issue, f.project), entries);
}

// Measured against the fixed year 2027: 2024 is three years back and is reported, the current year
// and 2031 are not.
void TestProjectIssues::calendarRules_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("startYear");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("no calendarium") << "none" << 2027 << QList<int>{12}
                                    << QStringList{"Your Calendar doesn't have a calendarium!"};
    QTest::newRow("three years ago")
        << "bottomBig" << 2024 << QList<int>{13}
        << QStringList{
               "wrap: The calendarium of your project starts in 2024. Please choose the wanted start year in "
               "the sidebar."};
    // Without a calendarium its start year means nothing, so code 12 stands alone and 13 is left
    // out.
    QTest::newRow("no calendarium of an old year")
        << "none" << 2024 << QList<int>{12} << QStringList{"Your Calendar doesn't have a calendarium!"};
    QTest::newRow("this year") << "bottomBig" << 2027 << QList<int>{} << QStringList{};
    QTest::newRow("four years ahead") << "bottomBig" << 2031 << QList<int>{} << QStringList{};
}

void TestProjectIssues::calendarRules()
{
    QFETCH(QString, style);
    QFETCH(int, startYear);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, entries);

    CalendarProject c;
    c.chooseStyle(style);
    c.addPages(12);
    c.project.suspendUndo();
    c.calendar->setStartYear(startYear);
    // Every page gets a filled text, otherwise the rules about empty sheets and missing content
    // would add their codes to the exact list compared below.
    for (Sheet *sheet : c.project.sheets()) {
        auto *text = new TextItem;
        text->initialize(QPointF(10, 10), QSizeF(50, 20));
        text->setHtmlString(htmlOf("Month"));
        sheet->contentLayer()->addItem(text);
    }
    const ProjectIssues issues(&c.project);
    QCOMPARE(joined(codesOf(issues)), joined(codes));
    if (!codes.isEmpty())
        QCOMPARE(entryLines(issues.issues().first(), c.project), entries);
    // Codes 12 and 13 are warnings and do not count as errors.
    QVERIFY(!issues.hasErrors());
}

void TestProjectIssues::cleanProjectHasNoIssues()
{
    Fixture f;
    fillBook(f);
    // A photo shown twice, but once as a background: still one plain box per photo.
    f.background(f.sheet(0), "bg", kSharpPhoto2);
    const ProjectIssues issues(&f.project);
    QCOMPARE(joined(codesOf(issues)), joined(QList<int>()));
    QVERIFY(!issues.hasErrors());
    QCOMPARE(issues.project(), &f.project);

    // A null project is accepted and gives an empty result without errors.
    const ProjectIssues none(nullptr);
    QVERIFY(none.issues().isEmpty());
    QVERIFY(!none.hasErrors());
}

// The lists give the order of display, which is not numeric: 3 comes before 2, and 16 before 4. A
// new rule has to be placed in these rows at the position where it is to appear.
void TestProjectIssues::displayOrder_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QList<int>>("codes");
    // A calendar has a fixed sheet count, so its no-calendarium warning never meets code 0.
    QTest::newRow("calendar") << "calendar" << QList<int>{12, 3, 8, 14};
    // Thirteen codes raised by one project, so their relative order is fixed in a single
    // comparison.
    QTest::newRow("book") << "book" << QList<int>{0, 3, 2, 16, 4, 7, 1, 8, 9, 5, 10, 14, 15};
    // A single page with two empty texts: too few pages (0), an empty embossed text (3), an empty
    // text box (8), and in front of them the missing content (11).
    QTest::newRow("no content") << "no content" << QList<int>{11, 0, 3, 8};
}

void TestProjectIssues::displayOrder()
{
    QFETCH(QString, fixture);
    QFETCH(QList<int>, codes);

    if (fixture == "calendar") {
        CalendarProject c;
        c.chooseStyle("none");
        c.addPages(12);
        c.project.suspendUndo();
        // All faulty items go onto this one page; the other pages are filled below so that they
        // stay quiet.
        Sheet *page = c.page(1);
        auto add = [&](Item *item) {
            item->initialize(QPointF(10, 10), QSizeF(50, 20));
            page->contentLayer()->addItem(item);
        };
        add(new EmbossingTextItem);
        add(new TextItem);
        // The same photo in two plain boxes of one page is enough for code 14.
        for (int i = 0; i < 2; ++i) {
            auto *box = new ImageItem;
            add(box);
            box->assignImage(photo(kSharpPhoto));
        }
        for (Sheet *sheet : c.project.sheets()) {
            if (sheet != page) {
                auto *text = new TextItem;
                text->initialize(QPointF(10, 10), QSizeF(50, 20));
                text->setHtmlString(htmlOf("Month"));
                sheet->contentLayer()->addItem(text);
            }
        }
        QCOMPARE(joined(codesOf(ProjectIssues(&c.project))), joined(codes));
        return;
    }

    Fixture f;
    Sheet *first = f.addSheet(Sheet::FirstPage);
    f.text<EmbossingTextItem>(first, "e3", "");
    f.text(first, "empty", "");
    if (fixture == "book") {
        auto *cover = new CoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        f.project.insertSheet(0, cover);
        cover->spineTextItem()->setHtmlString(QString());
        // This text overlaps the others too, as they share the default rectangle, but it is not
        // shown in the editor and so adds just code 2.
        f.text<EmbossingTextItem>(first, "e2", "Out")->setIsOutstanding(true);
        auto *lower = f.text<EmbossingTextItem>(first, "lower", "Name");
        auto *upper = f.text<EmbossingTextItem>(first, "upper", "Name");
        f.showInEditor({lower, upper});
        f.text(first, "over", "Long")->setHasTextOverFlow(true);
        // One box for two rules: the photo has too low a resolution (9) and the box lies in the
        // cropping (16).
        f.image(first, "blurred", kBlurredPhoto)->setIsOutstanding(true);
        // Uses the second sharp photo, so the failed box raises code 5 without taking part in the
        // repeated photo of code 14.
        f.image(first, "failed", kSharpPhoto2)->setImageState(1);
        f.image(first, "box", QString());
        f.image(first, "twice1", kSharpPhoto);
        f.image(first, "twice2", kSharpPhoto);
        f.addSheet(Sheet::DoublePage);
    }
    const ProjectIssues issues(&f.project);
    QCOMPARE(joined(codesOf(issues)), joined(codes));
}

void TestProjectIssues::errorsAreTheCodesBelowSix_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("errors");
    QTest::newRow("warnings only") << "warnings" << false;
    QTest::newRow("a loading error among warnings") << "loading error" << true;
    QTest::newRow("a text over flow alone") << "overflow" << true;
}

// The first two cases raise several warnings, and one of them adds a loading error; the third has
// an over flow and nothing else. A single error has to be enough for hasErrors().
void TestProjectIssues::errorsAreTheCodesBelowSix()
{
    QFETCH(QString, fixture);
    QFETCH(bool, errors);
    Fixture f;
    fillBook(f);
    Sheet *first = f.sheet(0);
    if (fixture != "overflow") {
        f.text(first, "empty", "");
        f.image(first, "box", QString());
        f.image(first, "blurred", kBlurredPhoto)->setIsOutstanding(true);
    }
    if (fixture == "loading error")
        f.image(first, "failed", kSharpPhoto2)->setImageState(1);
    if (fixture == "overflow")
        f.text(first, "over", "Long")->setHasTextOverFlow(true);
    const ProjectIssues issues(&f.project);
    QVERIFY(!issues.issues().isEmpty());
    QCOMPARE(issues.hasErrors(), errors);
    // The flag of each issue must agree with its code: 5 is still an error, 7 and above are
    // warnings.
    for (const ProjectIssues::IssueInfo &issue : issues.issues())
        QCOMPARE(issue.isError(), issue.code < 6);
}

void TestProjectIssues::entriesPerPage()
{
    Fixture f;
    fillBook(f);
    // Inserted between the two sheets of fillBook(), so the double page has index 1 and the last
    // page moves to 2.
    Sheet *spread = f.addSheet(Sheet::DoublePage, 1);
    // Has text and therefore must not appear in the entry of this sheet next to "c".
    f.text(spread, "filler", "Text");
    Sheet *first = f.sheet(0);
    f.text(first, "a", "");
    f.text(first, "b", "");
    f.text(spread, "c", "");
    const ProjectIssues issues(&f.project);
    const ProjectIssues::IssueInfo *empty = issueOf(issues, ProjectIssues::EmptyTextBox);
    QVERIFY(empty);
    // Items of one sheet share an entry, in the order they were added; entries follow the order of
    // the sheets.
    QCOMPARE(entryLines(*empty, f.project), QStringList({"0: a b", "1: c"}));
    QCOMPARE(empty->items.at(0).text, QStringLiteral("-   Page %1").arg(first->displayName()));
    // A double page is announced with "Pages", a single one with "Page".
    QCOMPARE(empty->items.at(1).text, QStringLiteral("-   Pages %1").arg(spread->displayName()));
    QVERIFY(!empty->items.at(0).wordWrap);
    QVERIFY(!empty->items.at(0).text.contains("Sheet"));
}

void TestProjectIssues::calendarPagesUseTheirCaption()
{
    CalendarProject c;
    c.chooseStyle("bottomBig");
    c.addPages(12);
    c.project.suspendUndo();
    c.calendar->setStartYear(2027);
    for (Sheet *sheet : c.project.sheets()) {
        auto *text = new TextItem;
        text->initialize(QPointF(10, 10), QSizeF(50, 20));
        // One month is left without text and becomes the single entry, so its caption can be
        // compared directly.
        if (sheet != c.page(3))
            text->setHtmlString(htmlOf("Month"));
        sheet->contentLayer()->addItem(text);
    }
    const ProjectIssues issues(&c.project);
    QCOMPARE(joined(codesOf(issues)), joined(QList<int>{ProjectIssues::EmptyTextBox}));
    QCOMPARE(issues.issues().first().items.size(), 1);
    // Calendar pages are listed by their display name alone, without the "Page" that a book puts
    // in front.
    QCOMPARE(issues.issues().first().items.first().text,
             QStringLiteral("-   %1").arg(c.page(3)->displayName()));
}

void TestProjectIssues::fixedSheetCountNeverGetsPageCount()
{
    // Thirteen sheets and one page more: outside any page rule of the product, which has a fixed
    // sheet count.
    CalendarProject c;
    c.chooseStyle("bottomBig");
    c.addPages(13);
    c.project.suspendUndo();
    c.calendar->setStartYear(2027);
    for (Sheet *sheet : c.project.sheets()) {
        auto *text = new TextItem;
        text->initialize(QPointF(10, 10), QSizeF(50, 20));
        text->setHtmlString(htmlOf("Month"));
        sheet->contentLayer()->addItem(text);
    }
    // Shows that the product itself refuses this count. The missing code 0 below is then due to
    // the fixed sheet count and not to a count that happens to fit.
    QVERIFY(!c.product->isAllowedPageCount(Project::pageCount(c.project.sheets())));
    QCOMPARE(joined(codesOf(ProjectIssues(&c.project))), joined(QList<int>()));
}

void TestProjectIssues::thousandsOfBoxesOnOneSheet()
{
    Fixture f;
    fillBook(f);
    Sheet *first = f.sheet(0);
    QList<Item *> added;
    // Created without a name or text; all of them land on the same sheet, the worst case for
    // collecting items per sheet.
    for (int i = 0; i < 10000; ++i)
        added << f.text(first, QString(), "");
    QElapsedTimer timer;
    // Started after the boxes are built, so the limit of 2000 ms applies to the check alone.
    timer.start();
    const ProjectIssues issues(&f.project);
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(joined(codesOf(issues)), joined(QList<int>{ProjectIssues::EmptyTextBox}));
    const ProjectIssues::IssueInfo &empty = issues.issues().first();
    QCOMPARE(empty.items.size(), 1);
    // One entry holds all 10000 boxes in the order they were added, with none missing or listed
    // twice.
    QCOMPARE(empty.items.first().items, added);
    // Far below what a search through the entries or items per recording would take.
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
}

void TestProjectIssues::detachedAndDeeplyNestedItems()
{
    Fixture f;
    fillBook(f);
    Sheet *first = f.sheet(0);
    // A layer inside a group: its items belong to no sheet.
    auto *group = f.add<ItemGroup>(first, "group");
    auto *stray = new Layer;
    stray->initialize(Layer::ContentLayer, QSizeF(100, 100));
    group->addItem(stray);
    auto *detached = f.add<TextItem>(stray, "detached");
    // Confirms the precondition: sheet() returns null for an item below this inner layer, and the
    // check has to cope with that.
    QVERIFY(!detached->sheet());
    // Groups 64 deep around an empty text.
    Item *parent = first->contentLayer();
    // Each new group becomes the parent of the next, from "g0" on the layer down to "g63", which
    // takes the text box.
    for (int depth = 0; depth < 64; ++depth)
        parent = f.add<ItemGroup>(parent, QStringLiteral("g%1").arg(depth));
    f.add<TextItem>(parent, "deep");

    const ProjectIssues issues(&f.project);
    const ProjectIssues::IssueInfo *empty = issueOf(issues, ProjectIssues::EmptyTextBox);
    QVERIFY(empty);
    // The detached item raises the issue but lists no page; the deep one is listed once.
    QCOMPARE(entryLines(*empty, f.project), QStringList{"0: deep"});
}

// A style without a class still counts as a calendarium, so code 12 is not raised. The start year
// 2024 lies before the fixed 2027 and gives code 13.
void TestProjectIssues::calendarStyleWithoutClass()
{
    CalendarProject c;
    c.chooseStyle("noClass");
    c.addPages(12);
    c.project.suspendUndo();
    c.calendar->setStartYear(2024);
    for (Sheet *sheet : c.project.sheets()) {
        auto *text = new TextItem;
        text->initialize(QPointF(10, 10), QSizeF(50, 20));
        text->setHtmlString(htmlOf("Month"));
        sheet->contentLayer()->addItem(text);
    }
    QCOMPARE(joined(codesOf(ProjectIssues(&c.project))),
             joined(QList<int>{ProjectIssues::PreviousYearCalendarium}));

    // Without a calendar nothing is said about its year.
    CalendarProject noCalendar;
    noCalendar.chooseStyle("bottomBig");
    noCalendar.addPages(12);
    // The calendar is removed once the pages exist. The result must be empty, so a missing
    // calendarium is not reported either.
    noCalendar.project.setCalendar(nullptr);
    noCalendar.project.suspendUndo();
    for (Sheet *sheet : noCalendar.project.sheets()) {
        auto *text = new TextItem;
        text->initialize(QPointF(10, 10), QSizeF(50, 20));
        text->setHtmlString(htmlOf("Month"));
        sheet->contentLayer()->addItem(text);
    }
    QCOMPARE(joined(codesOf(ProjectIssues(&noCalendar.project))), joined(QList<int>()));
}

void TestProjectIssues::pageStepZero_data()
{
    QTest::addColumn<int>("extraPages");
    QTest::addColumn<bool>("invalid");
    // 2 + 1 = 3 pages lie between the minimum of 2 and the maximum of 4, and a step of 0 sets no
    // further condition.
    QTest::newRow("odd count within the limits") << 1 << false;
    // 2 + 3 = 5 pages exceed the maximum of 4, so the limits still apply when the step is 0.
    QTest::newRow("above the maximum") << 3 << true;
}

void TestProjectIssues::pageStepZero()
{
    QFETCH(int, extraPages);
    QFETCH(bool, invalid);
    // With a step of 0 a plain remainder would divide by zero; the page rule has to get through
    // this without computing one.
    Fixture f(makeBookProduct(0, 4));
    fillBook(f);
    // The extra single pages go between the first and the last page, each with a text so that it
    // has content.
    for (int i = 0; i < extraPages; ++i)
        f.text(f.addSheet(Sheet::FirstPage, 1), QString(), "More");
    const ProjectIssues issues(&f.project);
    QCOMPARE(issueOf(issues, ProjectIssues::InvalidPageCount) != nullptr, invalid);
}

VELMORA_TEST_MAIN(TestProjectIssues)
#include "tst_projectissues.moc"
