// Cover sheets: the spine width from pages and paper, the re-size that keeps the front design at
// the front edge, undo of a recomputation, the spine items, page areas and captions, reading
// repairs, material covers with their embossings, the spine text carried between covers and the
// coating painted on thumbnails.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "model/AttributeValue.h"
#include "model/BackgroundImageItem.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Project.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/DisplayRatio.h"
#include "util/SnapContext.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// The cover's format without a spine. The sheet becomes wider by the spine width, so 8.5 gives
// 458.5.
const QSizeF kCoverSize(450, 185);
// A margin of 15 on each side: 450 - 30 = 420 and 185 - 30 = 155.
const QRectF kCoverCrop(15, 15, 420, 155);

// Two font sizes with the larger as default, so that the change to DI/16 on the spine can be seen.
const QString kEmbossingOptions = QStringLiteral(
    R"(<embossingFont id="DI/16" fontfamily="times" pointsize="16" pointsizedisplay="16"/>)"
    R"(<embossingFont id="DI/28" fontfamily="times" pointsize="28" pointsizedisplay="28" default="1"/>)"
    R"(<embossingColor id="gold" color="#c8a000" default="1"/>)");

// A sheet that counts for a chosen number of pages.
class PagesSheet : public Sheet
{
public:
    explicit PagesSheet(int pages) : mPages(pages) {}
    // The number is simply claimed, so one sheet can stand for 60 or 400 pages without building
    // them.
    int pageCount() const override { return mPages; }
    // Changes the number silently: nothing tells the project or the cover. A test that uses it
    // must start the recomputation itself.
    void setPages(int pages) { mPages = pages; }

private:
    int mPages;
};

// The width is passed as text, as the catalogue stores it, so that tests can also give "abc" or a
// negative number.
AttributeValue paper(const QString &width, const QString &id = QStringLiteral("matt"))
{
    return AttributeValue(ProductAttribute::contentPaper,
                          {{AttributeValueKeys::id, id}, {AttributeValueKeys::paperwidth, width}});
}

// A book of the given kind whose cover (450 x 185, crop (15, 15, 420, 155), base spine 5,
// minimum 16 pages) leads a project of `pages` pages; everything set up without undo steps.
struct CoverTree
{
    // Product, paper and font are in place before the first sheet comes, so the cover finds all it
    // needs for its spine when it joins the project. `kind` sets the product type and `material`
    // the cover class; they are independent, so a test for material covers passes both 3 and true.
    explicit CoverTree(int kind = 1, bool material = false, int pages = 60,
                       const QString &paperWidth = QStringLiteral("0.148"))
    {
        ProductFixture fixture;
        fixture.type = productTypeText(kind);
        fixture.attributes += kEmbossingOptions;
        product = fixture.make();
        project.setProduct(product.get());
        // A null string means that no paper is chosen at all, which differs from a paper whose
        // width is no number.
        if (!paperWidth.isNull())
            project.setAttributeValue(ProductAttribute::contentPaper, paper(paperWidth));
        // Chooses the 28 point font for the project, the one new embossings are expected to start
        // with.
        for (const AttributeValue &font : product->attributeValues(ProductAttribute::embossingFont)) {
            if (font.id() == QLatin1String("DI/28"))
                project.setAttributeValue(ProductAttribute::embossingFont, font);
        }
        project.connectToRoot();
        // Built with undo suspended, so that the tests begin with an empty undo stack and can
        // count their own steps.
        direct([&] {
            pagesSheet = new PagesSheet(pages);
            pagesSheet->initialize(Sheet::DoublePage, QSizeF(400, 185), QRectF(10, 10, 380, 165));
            project.addSheet(pagesSheet);
            cover = material ? new MaterialCoverSheet : new CoverSheet;
            // Starts with the base spine of 5. Joining the project then brings it to the width for
            // the pages, 8.5 with the default arguments.
            cover->initializeCover(kCoverSize, kCoverCrop, 5.0);
            // The cover goes to index 0, in front of the page sheet that is already there.
            project.insertSheet(0, cover);
        });
    }
    // Parts the project from the product before either goes. Members are destroyed in reverse
    // order, so the project, declared after the product, is gone first.
    ~CoverTree() { project.setProduct(nullptr); }

    // Runs a change with undo suspended: it takes effect at once and leaves no step on the stack.
    // Used for preparing a test, and for acting as a sheet command does in its own redo or undo.
    template <class F> void direct(F change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    // Makes an item, places it and hands it to the parent without an undo step. The position is
    // relative to the parent, which matters for members of a group.
    template <class T = Item> T *add(Item *parent, const QPointF &pos, const QSizeF &size = QSizeF(20, 10))
    {
        auto *item = new T;
        item->initialize(pos, size);
        direct([&] { parent->addItem(item); });
        return item;
    }
    // Adds pages through a new sheet, as the sheet commands do.
    void addPages(int pages)
    {
        // Adding the sheet is what makes the cover recompute its spine. With 20 pages on top of 60
        // it grows from 8.5 to 10.
        direct([&] {
            auto *sheet = new PagesSheet(pages);
            sheet->initialize(Sheet::DoublePage, QSizeF(400, 185), QRectF(10, 10, 380, 165));
            project.addSheet(sheet);
        });
    }
    QUndoStack *stack() const { return project.undoStack(); }

    // Must stay declared before the project, which keeps a plain pointer to it.
    std::unique_ptr<Product> product;
    Project project;
    PagesSheet *pagesSheet = nullptr;
    CoverSheet *cover = nullptr;
};

// Where one item lies, for comparing a whole sheet before and after a change.
struct Geometry
{
    QPointF pos;
    QSizeF size;
    double rotation;
    bool operator==(const Geometry &other) const
    {
        // Qt compares points and sizes of this type with a small tolerance; the rotation is
        // compared exactly.
        return pos == other.pos && size == other.size && rotation == other.rotation;
    }
};

// A snapshot in the order the sheet lists its items. Two snapshots are equal only if that order is
// the same as well.
QList<Geometry> geometryOf(const Sheet *sheet)
{
    QList<Geometry> all;
    const QList<Item *> items = sheet->itemsOfClass(QString());
    for (const Item *item : items)
        all.append({item->pos(), item->size(), item->rotation()});
    return all;
}

// Only the widths, so that the strips of a cover can be compared as a short list of numbers.
QList<double> widthsOf(const QList<QRectF> &rects)
{
    QList<double> widths;
    for (const QRectF &r : rects)
        widths.append(r.width());
    return widths;
}

// The document is handed back through the reference and has to live as long as the element is
// used. The sheet is the first child of the root written around it.
QDomElement writeSheet(Sheet *sheet, QDomDocument &document)
{
    document = velmora::test::writtenInRoot(sheet, Storable::File);
    return document.documentElement().firstChildElement();
}

// Makes the class that the tag names, so MaterialCoverSheet elements give material covers. A tag
// that is no cover gives null. The cover read here belongs to no project, so nothing recomputes
// its spine afterwards.
std::unique_ptr<CoverSheet> readCover(const QDomElement &element)
{
    std::unique_ptr<CoverSheet> cover(
        dynamic_cast<CoverSheet *>(Storable::createFromClassName(element.tagName())));
    if (cover)
        cover->initFromNode(element, Storable::File);
    return cover;
}

// For handwritten XML; null when it can't be parsed.
std::unique_ptr<CoverSheet> readCover(const QString &xml)
{
    QDomDocument document;
    if (!Storable::parseDocument(xml.toUtf8(), &document))
        return nullptr;
    return readCover(document.documentElement());
}

int countOf(const Sheet *sheet, const char *className)
{
    return int(sheet->itemsOfClass(QString::fromLatin1(className)).size());
}

// Format of the first character of an HTML text and, on request, the alignment of its first
// paragraph.
QTextCharFormat firstCharFormat(const QString &html, Qt::Alignment *blockAlignment = nullptr)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    // Without a selection, a cursor reports the format of the character before it, so position 1
    // stands for the first character.
    cursor.setPosition(1);
    if (blockAlignment)
        *blockAlignment = document.firstBlock().blockFormat().alignment();
    return cursor.charFormat();
}

} // namespace

// Each test builds its own CoverTree, so sheets and undo stacks don't mix. What the tests share is
// the resource folder and the two overrides that cleanup() takes back.
class TestCoverSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void spineWidth_data();
    void spineWidth();
    void geometryAt60Pages();
    void spineTextRotation();
    void resizeKeepsFrontDesignAtFrontEdge();
    void sameWidthChangesNothing();
    void undoOfRecomputation();
    void suspendedUndoAssignsDirectly();
    void referenceWidthMovesFrontItems();
    void noRecomputation();
    void attributeChanges_data();
    void attributeChanges();

    void readingAttributes_data();
    void readingAttributes();
    void roundTrip();
    void readingCreatesMissingSpineItems();
    void readingKeepsOneSpineBackground();
    void spineBackgroundNeverStandsForAPageBackground();
    void readingWithoutLayers();
    void cropBoxLargerThanSheet();

    void materialCover();
    void materialCoverRead();
    void spineEmbossingFollowsSpine();
    void spineTextAndStyle();
    void setSpineTextWithSource();
    void materialSetSpineText();
    void snapLines();

    void coating_data();
    void coating();
    void coatingAtRatio2();
    void coatingOnThumbnail();

private:
    // Stands in for the program's resource folder. The coating tests write their textures into it,
    // and it is removed together with the test object.
    QTemporaryDir mResources;
};

// The variable points the resource lookup to the temporary folder, before any test asks for a
// texture.
void TestCoverSheet::initTestCase()
{
    QVERIFY(mResources.isValid());
    qputenv("VELMORA_RESOURCES_DIR", mResources.path().toUtf8());
}

// Runs after each test and each data row, also after a failed one. A check that fails returns at
// once, and without this the designer mode or the pixel ratio would stay set for the tests that
// follow.
void TestCoverSheet::cleanup()
{
    setThemePackDesignerModeForTesting(std::nullopt);
    setDevicePixelRatioOverrideForTesting(0);
}

// The widths follow base spine + (pages - 16) / 2 x paper width, raised to the next half. For 60
// pages: 22 x 0.148 = 3.256, plus 5 is 8.256, so 8.5. The hinge depends on the kind alone.
void TestCoverSheet::spineWidth_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("paperWidth");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("hinge");

    QTest::newRow("minimum") << 1 << 16 << "0.148" << 5.0 << 9.0;
    QTest::newRow("60 pages") << 1 << 60 << "0.148" << 8.5 << 9.0;
    QTest::newRow("62 pages") << 1 << 62 << "0.148" << 8.5 << 9.0;
    // 32 x 0.148 + 5 = 9.736. This row tells raising from rounding: the nearest half would be 9.5.
    QTest::newRow("80 pages") << 1 << 80 << "0.148" << 10.0 << 9.0;
    // 192 x 0.148 + 5 = 33.416, raised to 33.5.
    QTest::newRow("400 pages") << 1 << 400 << "0.148" << 33.5 << 9.0;
    QTest::newRow("soft cover") << 2 << 60 << "0.148" << 8.5 << 7.0;
    QTest::newRow("material cover") << 3 << 60 << "0.148" << 8.5 << 9.0;
    // Without a usable paper width the base spine of 5 stays, however many pages there are.
    QTest::newRow("no paper") << 1 << 60 << QString() << 5.0 << 9.0;
    QTest::newRow("paper without number") << 1 << 60 << "abc" << 5.0 << 9.0;
    // Negative results are clamped: the sheet never gets narrower than its format.
    QTest::newRow("negative paper") << 1 << 60 << "-0.5" << 0.0 << 9.0;
    // Below the minimum the number of extra sheets is negative: -6 x 2 + 5 = -7, which becomes 0.
    QTest::newRow("thick paper below minimum") << 1 << 4 << "2" << 0.0 << 9.0;
}

// Checks the width and, from it, everything on the cover that depends on the width.
void TestCoverSheet::spineWidth()
{
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(QString, paperWidth);
    QFETCH(double, width);
    QFETCH(double, hinge);

    CoverTree tree(kind, kind == 3, pages, paperWidth);
    CoverSheet *cover = tree.cover;
    QCOMPARE(cover->spineWidth(), width);
    QCOMPARE(cover->spineHingeWidth(), hinge);
    // Sheet and crop box grow by the spine width alone. The hinges take their room from the two
    // pages.
    QCOMPARE(cover->size(), QSizeF(450 + width, 185));
    QCOMPARE(cover->cropBox(), QRectF(15, 15, 420 + width, 155));
    // The spine area has a hinge on either side of the spine, 8.5 + 2 x 9 = 26.5, and it stays
    // centred on the sheet.
    QCOMPARE(cover->spineArea().width(), width + 2 * hinge);
    QCOMPARE(cover->spineArea().center().x(), cover->size().width() / 2);
    // With a spine of 0 the strips and page areas must still not turn negative.
    for (const QRectF &area : cover->magneticPageAreas())
        QVERIFY2(area.width() >= 0, qPrintable(QString::number(area.width())));
    for (int position = 0; position <= 3; ++position)
        QVERIFY(cover->pageRect(DataTypes::BackgroundPosition(position)).width() >= 0);
}

// The full geometry for a spine of 8.5, for a plain and for a material cover. Both share the areas
// and differ in what they show and accept.
void TestCoverSheet::geometryAt60Pages()
{
    for (bool material : {false, true}) {
        CoverTree tree(material ? 3 : 1, material);
        CoverSheet *cover = tree.cover;
        QCOMPARE(cover->size(), QSizeF(458.5, 185));
        QCOMPARE(cover->cropBox(), QRectF(15, 15, 428.5, 155));
        // The area of 26.5 is centred: (458.5 - 26.5) / 2 = 216. The front cover starts at 216 +
        // 26.5 = 242.5.
        QCOMPARE(cover->spineArea(), QRectF(216, 0, 26.5, 185));
        QCOMPARE(cover->pageRect(DataTypes::Spine), QRectF(216, 0, 26.5, 185));
        QCOMPARE(cover->pageRect(DataTypes::LeftPage), QRectF(0, 0, 216, 185));
        QCOMPARE(cover->pageRect(DataTypes::RightPage), QRectF(242.5, 0, 216, 185));
        QCOMPARE(cover->pageRect(DataTypes::FullPage), QRectF(0, 0, 458.5, 185));
        // Page 0 is the back, page 1 the front. The crop ends at the spine area on the inner side:
        // 216 - 15 = 201, and on the front 443.5 - 242.5 = 201.
        const QMap<int, QRectF> crops{{0, QRectF(15, 15, 201, 155)}, {1, QRectF(242.5, 15, 201, 155)}};
        QCOMPARE(cover->pageCropRects(), crops);
        // Back, hinge, spine, hinge, front: together 458.5. The spine proper starts at 216 + 9 =
        // 225.
        QCOMPARE(widthsOf(cover->magneticPageAreas()), (QList<double>{216, 9, 8.5, 9, 216}));
        QCOMPARE(cover->magneticPageAreas().at(2), QRectF(225, 0, 8.5, 185));

        const QMap<int, QString> labels{{0, "Cover back"}, {1, "Cover front"}, {2, "Spine"}};
        QCOMPARE(cover->pageLabels(), labels);
        QCOMPARE(cover->displayName(), QStringLiteral("Cover"));
        // The cover adds nothing to the page count, so the spine depends only on the sheets
        // inside.
        QCOMPARE(cover->pageCount(), 0);
        QCOMPARE(cover->hidesCornerPageNumbers(), !material);
        QCOMPARE(cover->showsItemTools(), !material);
        for (int elementType : {0, 1, 2, 4, 256, 512})
            QCOMPARE(cover->acceptsThemePackElementType(elementType), !material && elementType == 1);

        // The page backgrounds lie on the back and the front cover.
        QCOMPARE(cover->backgroundImageItem(DataTypes::LeftPage)->geometry(), QRectF(0, 0, 216, 185));
        QCOMPARE(cover->backgroundImageItem(DataTypes::RightPage)->geometry(), QRectF(242.5, 0, 216, 185));

        const SpineTextItem *text = cover->spineTextItem();
        QVERIFY(text);
        QCOMPARE(text->parent(), cover->topLayer());
        // The size before turning: the length is the crop height less 15 at each end, 155 - 30 =
        // 125, and the height is the spine width.
        QCOMPARE(text->size(), QSizeF(125, 8.5));
        // The item turns about its top-left corner. At 270 degrees the text runs upwards from y =
        // 155 to y = 30 and covers x from 225 to 233.5.
        QCOMPARE(text->pos(), QPointF(225, 155));
        QCOMPARE(text->rotation(), 270.0);
        QCOMPARE(text->rotationOrigin(), QPointF(0, 0));
        const SpineBackgroundImageItem *background = cover->spineBackgroundItem();
        QVERIFY(background);
        QCOMPARE(background->parent(), cover->backgroundLayer());
        QCOMPARE(background->backgroundPosition(), DataTypes::Spine);
        QCOMPARE(background->geometry(), cover->spineArea());
        // The text item knows the background it stands on, and it must be the cover's own.
        QCOMPARE(text->spineBackgroundItem(), background);
        QCOMPARE(countOf(cover, "SpineTextItem"), 1);
        QCOMPARE(countOf(cover, "SpineBackgroundImageItem"), 1);
    }
}

// The flag turns the text by moving its corner to the opposite end of the strip and changing the
// angle, as a single undo step.
void TestCoverSheet::spineTextRotation()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    const SpineTextItem *text = cover->spineTextItem();
    cover->setSpineTextRotatedBy180(true);
    QCOMPARE(tree.stack()->count(), 1);
    QCOMPARE(tree.stack()->text(0), QStringLiteral("Spine text rotated by 180°"));
    // At 90 degrees the text runs downwards and its height extends to the left, so the corner sits
    // at the right edge of the spine, 225 + 8.5, and at the top end, 30.
    QCOMPARE(text->pos(), QPointF(233.5, 30));
    QCOMPARE(text->rotation(), 90.0);
    QCOMPARE(text->size(), QSizeF(125, 8.5));
    // Turned about its corner, it covers the same strip of the spine.
    QCOMPARE(text->mappedRect(), QRectF(225, 30, 8.5, 125));

    tree.stack()->undo();
    QVERIFY(!cover->spineTextRotatedBy180());
    QCOMPARE(text->pos(), QPointF(225, 155));
    QCOMPARE(text->rotation(), 270.0);
    QCOMPARE(text->mappedRect(), QRectF(225, 30, 8.5, 125));
}

// Goes from 60 to 80 pages, so the spine grows by 1.5. Items whose position is at or right of the
// old middle move by that much; the others stay.
void TestCoverSheet::resizeKeepsFrontDesignAtFrontEdge()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    // The old middle is 458.5 / 2 = 229.25. An item exactly on it counts as front and moves to
    // 230.75; the next one, at 229.2, stays.
    Item *onMiddle = tree.add(cover->contentLayer(), QPointF(229.25, 40));
    Item *leftOfMiddle = tree.add(cover->contentLayer(), QPointF(229.2, 40));
    Item *front = tree.add(cover->contentLayer(), QPointF(300, 60));
    Item *topFront = tree.add(cover->topLayer(), QPointF(400, 20));
    // A group moves as a whole: the group gets the 1.5, and its member keeps its position inside
    // it.
    auto *group = tree.add<ItemGroup>(cover->contentLayer(), QPointF(250, 50), QSizeF(60, 60));
    Item *member = tree.add(group, QPointF(5, 5));
    auto *backMember = tree.add<ItemGroup>(cover->contentLayer(), QPointF(20, 50), QSizeF(60, 60));
    // At 20 + 240 this member lies on the front half of the sheet, but its group starts on the
    // back. The group's own position decides, so neither of them moves.
    Item *memberRightOfMiddle = tree.add(backMember, QPointF(240, 5));

    BackgroundImageItem *frontBackground = cover->backgroundImageItem(DataTypes::RightPage);
    // Gives the front background a photo of 100 x 50, to see how it is fitted to its page again.
    tree.direct([&] {
        frontBackground->setImageHash(QStringLiteral("photo"));
        frontBackground->setImageSize(QSizeF(100, 50));
    });
    // Created after the setup, so that it counts only signals from the recomputation.
    QSignalSpy grid(cover, &Sheet::magneticGridDefinitionChanged);

    tree.addPages(20);

    QCOMPARE(cover->spineWidth(), 10.0);
    QCOMPARE(cover->size(), QSizeF(460, 185));
    QCOMPARE(cover->cropBox(), QRectF(15, 15, 430, 155));
    QCOMPARE(onMiddle->pos(), QPointF(230.75, 40));
    QCOMPARE(leftOfMiddle->pos(), QPointF(229.2, 40));
    QCOMPARE(front->pos(), QPointF(301.5, 60));
    QCOMPARE(topFront->pos(), QPointF(401.5, 20));
    QCOMPARE(group->pos(), QPointF(251.5, 50));
    QCOMPARE(member->pos(), QPointF(5, 5));
    QCOMPARE(backMember->pos(), QPointF(20, 50));
    QCOMPARE(memberRightOfMiddle->pos(), QPointF(240, 5));
    QVERIFY(grid.count() >= 1);

    // The spine items and the backgrounds take the new areas; the photo covers its page again.
    QCOMPARE(cover->spineArea(), QRectF(216, 0, 28, 185));
    QCOMPARE(cover->spineBackgroundItem()->geometry(), QRectF(216, 0, 28, 185));
    QCOMPARE(cover->spineTextItem()->size(), QSizeF(125, 10));
    QCOMPARE(cover->spineTextItem()->pos(), QPointF(225, 155));
    QCOMPARE(cover->backgroundImageItem(DataTypes::FullPage)->geometry(), QRectF(0, 0, 460, 185));
    // The page keeps its width of 216 and starts at 460 - 216 = 244.
    QCOMPARE(frontBackground->geometry(), QRectF(244, 0, 216, 185));
    // The photo is scaled until it covers 216 x 185: the larger factor is 185 / 50 = 3.7, which
    // gives 370 x 185. Centred, it starts at (216 - 370) / 2 = -77.
    QCOMPARE(frontBackground->imageSize(), QSizeF(370, 185));
    QCOMPARE(frontBackground->imagePos(), QPointF(-77, 0));
}

// When the recomputed width is the same, the cover must do nothing at all: no move, no signal and
// no undo step.
void TestCoverSheet::sameWidthChangesNothing()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    tree.add(cover->contentLayer(), QPointF(300, 60));
    const QList<Geometry> before = geometryOf(cover);
    QSignalSpy grid(cover, &Sheet::magneticGridDefinitionChanged);

    // 62 pages: 8.404 also gives 8.5. Undo is active here.
    tree.project.addSheet([] {
        auto *sheet = new PagesSheet(2);
        sheet->initialize(Sheet::DoublePage, QSizeF(400, 185), QRectF(10, 10, 380, 165));
        return sheet;
    }());
    QCOMPARE(cover->spineWidth(), 8.5);
    // Undo was active, so any change the cover had recorded would show up here.
    QCOMPARE(tree.stack()->count(), 0);
    QCOMPARE(grid.count(), 0);
    QCOMPARE(geometryOf(cover), before);
    QCOMPARE(cover->size(), QSizeF(458.5, 185));
}

// With undo active, the recomputation records its changes, and undo and redo must restore the
// whole geometry, members of groups included.
void TestCoverSheet::undoOfRecomputation()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    tree.add(cover->contentLayer(), QPointF(300, 60));
    tree.add(cover->contentLayer(), QPointF(100, 60));
    auto *group = tree.add<ItemGroup>(cover->topLayer(), QPointF(250, 50), QSizeF(60, 60));
    tree.add(group, QPointF(5, 5));
    const QList<Geometry> before = geometryOf(cover);

    // Changing the number gives no notice, so the recomputation is called by hand below.
    tree.pagesSheet->setPages(80);
    // The macro gathers the single changes into one step, so that one undo takes back the width,
    // the sheet's size, the crop box and the moved items together.
    tree.project.beginMacro(QStringLiteral("Pages added"));
    cover->calculateAndSetSpineWidth();
    tree.project.endMacro();
    QCOMPARE(tree.stack()->count(), 1);
    QCOMPARE(cover->spineWidth(), 10.0);
    const QList<Geometry> after = geometryOf(cover);
    // Makes sure that something moved; otherwise the comparisons after undo and redo would prove
    // nothing.
    QVERIFY(after != before);

    tree.stack()->undo();
    QCOMPARE(cover->spineWidth(), 8.5);
    QCOMPARE(cover->size(), QSizeF(458.5, 185));
    QCOMPARE(cover->cropBox(), QRectF(15, 15, 428.5, 155));
    QCOMPARE(geometryOf(cover), before);

    tree.stack()->redo();
    QCOMPARE(cover->spineWidth(), 10.0);
    QCOMPARE(cover->size(), QSizeF(460, 185));
    QCOMPARE(cover->cropBox(), QRectF(15, 15, 430, 155));
    QCOMPARE(geometryOf(cover), after);
}

// A sheet command takes back its own work, and the cover recomputes again when that happens. Steps
// recorded by the cover meanwhile would be in the way, so with undo suspended it assigns directly.
void TestCoverSheet::suspendedUndoAssignsDirectly()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    Item *front = tree.add(cover->contentLayer(), QPointF(300, 60));
    // As inside a sheet command's redo or undo.
    tree.addPages(20);
    QCOMPARE(tree.stack()->count(), 0);
    QCOMPARE(cover->spineWidth(), 10.0);
    QCOMPARE(front->pos(), QPointF(301.5, 60));
}

// The argument is the width for which the items were laid out. The cover moves the front items by
// the difference from the real width, even if its own width doesn't change.
void TestCoverSheet::referenceWidthMovesFrontItems()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    Item *front = tree.add(cover->contentLayer(), QPointF(300, 60));
    Item *back = tree.add(cover->contentLayer(), QPointF(100, 60));
    tree.direct([&] { cover->calculateAndSetSpineWidth(3.0); });
    QCOMPARE(cover->spineWidth(), 8.5);
    // 8.5 - 3.0 = 5.5, so 300 becomes 305.5. The sheet already had the right size and keeps it.
    QCOMPARE(front->pos(), QPointF(305.5, 60));
    QCOMPARE(back->pos(), QPointF(100, 60));
    QCOMPARE(cover->size(), QSizeF(458.5, 185));
    QCOMPARE(cover->cropBox(), QRectF(15, 15, 428.5, 155));
}

// Two cases in which the spine must stay as it is, whatever the pages and the paper say.
void TestCoverSheet::noRecomputation()
{
    // Theme-pack designer mode.
    {
        CoverTree tree;
        // Switched on after the tree was built, so that the cover has its 8.5 before the pages are
        // added.
        setThemePackDesignerModeForTesting(true);
        tree.addPages(20);
        QCOMPARE(tree.cover->spineWidth(), 8.5);
        QCOMPARE(tree.cover->size(), QSizeF(458.5, 185));
        // Switched off again, so that the second part tests the absence of a project and not the
        // designer mode.
        setThemePackDesignerModeForTesting(std::nullopt);
    }
    // No project.
    CoverSheet cover;
    cover.initializeCover(kCoverSize, kCoverCrop, 5.0);
    // With no project there are no pages to count; neither the plain call nor the one with a
    // reference width changes anything.
    cover.calculateAndSetSpineWidth();
    cover.calculateAndSetSpineWidth(2.0);
    QCOMPARE(cover.spineWidth(), 5.0);
    QCOMPARE(cover.size(), QSizeF(455, 185));
    QCOMPARE(cover.spineTextItem()->pos(), QPointF(225, 155));
}

// The two papers make the cover recompute, coating and frame thickness don't. In the last two rows
// the width stays 8.5 although a thicker paper has been stored.
void TestCoverSheet::attributeChanges_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<double>("width");
    QTest::newRow("contentPaper") << "contentPaper" << 10.0;
    QTest::newRow("coverPaper") << "coverPaper" << 10.0;
    QTest::newRow("coating") << "coating" << 8.5;
    QTest::newRow("framethickness") << "framethickness" << 8.5;
}

// Sets a thicker paper and then changes the attribute of the row. The resulting width tells
// whether that change started a recomputation.
void TestCoverSheet::attributeChanges()
{
    QFETCH(QString, attribute);
    QFETCH(double, width);
    CoverTree tree;
    const ProductAttributeKey key = attributeKeyFromXml(attribute);
    QVERIFY(!key.isNull());
    // 22 extra sheets of 0.21 mm: 9.62, raised to 10.
    const AttributeValue glossy = paper(QStringLiteral("0.21"), QStringLiteral("glossy"));
    tree.direct([&] {
        // For the content paper itself, setAttribute() is the change to be tested.
        if (key == ProductAttribute::contentPaper) {
            tree.project.setAttribute(key, glossy);
        } else {
            // setAttributeValue() only stores the paper. If it started a recomputation, the rows
            // for coating and frame thickness would give 10.
            tree.project.setAttributeValue(ProductAttribute::contentPaper, glossy);
            tree.project.setAttribute(key,
                                      AttributeValue(key, {{AttributeValueKeys::id, QStringLiteral("x")}}));
        }
    });
    QCOMPARE(tree.cover->spineWidth(), width);
    QCOMPARE(tree.cover->size().width(), 450 + width);
}

// Each row changes or removes one attribute of a written 60-page cover; type, width and flag are
// what the reader must make of it.
void TestCoverSheet::readingAttributes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("rotated");

    // A null string tells the test to remove the attribute instead of writing an empty one.
    const QString none;
    QTest::newRow("as written") << "type"
                                << "0" << 0 << 8.5 << false;
    // Types 2 and 5 are read as 0, while 11 is kept.
    QTest::newRow("type 2") << "type"
                            << "2" << 0 << 8.5 << false;
    QTest::newRow("type 5") << "type"
                            << "5" << 0 << 8.5 << false;
    QTest::newRow("single cover") << "type"
                                  << "11" << 11 << 8.5 << false;
    QTest::newRow("no spine width") << "spineWidth" << none << 0 << 0.0 << false;
    QTest::newRow("spine width 7") << "spineWidth"
                                   << "7" << 0 << 7.0 << false;
    // Qt's number parsing accepts "nan" and "inf", so a successful conversion is not enough: the
    // reader must turn such values, and negative ones, into 0.
    QTest::newRow("spine width nan") << "spineWidth"
                                     << "nan" << 0 << 0.0 << false;
    QTest::newRow("spine width inf") << "spineWidth"
                                     << "inf" << 0 << 0.0 << false;
    QTest::newRow("spine width negative") << "spineWidth"
                                          << "-3" << 0 << 0.0 << false;
    QTest::newRow("no rotation flag") << "spineTextRotatedBy180" << none << 0 << 8.5 << false;
    QTest::newRow("rotated 1") << "spineTextRotatedBy180"
                               << "1" << 0 << 8.5 << true;
    // The word false is understood in capitals too; "yes" counts as true.
    QTest::newRow("rotated FALSE") << "spineTextRotatedBy180"
                                   << "FALSE" << 0 << 8.5 << false;
    QTest::newRow("rotated yes") << "spineTextRotatedBy180"
                                 << "yes" << 0 << 8.5 << true;
}

// Starts from a correctly written cover, so that a row differs from it in just one attribute.
void TestCoverSheet::readingAttributes()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, type);
    QFETCH(double, width);
    QFETCH(bool, rotated);

    CoverTree tree;
    QDomDocument document;
    QDomElement element = writeSheet(tree.cover, document);
    if (value.isNull())
        element.removeAttribute(name);
    else
        element.setAttribute(name, value);
    const std::unique_ptr<CoverSheet> read = readCover(element);
    QVERIFY(read);
    QCOMPARE(read->type(), type);
    // Stored as read: never recomputed on reading.
    QCOMPARE(read->spineWidth(), width);
    QCOMPARE(read->spineTextRotatedBy180(), rotated);
    // The sheet's size comes from its own attribute, so it stays 458.5 even when the spine width
    // is read as 0 or 7.
    QCOMPARE(read->size(), QSizeF(458.5, 185));
    QCOMPARE(read->sizeWithoutSpine(), kCoverSize);
    QCOMPARE(read->cropBoxWithoutSpine(), kCoverCrop);
}

// Writes a cover, reads it and writes it again.
void TestCoverSheet::roundTrip()
{
    CoverTree tree;
    // Turned on purpose, so that the flag has a value other than its default and must really come
    // through the file.
    tree.direct([&] { tree.cover->setSpineTextRotatedBy180(true); });
    QDomDocument document;
    QDomElement element = writeSheet(tree.cover, document);
    QCOMPARE(element.attribute("spineWidth"), QStringLiteral("8.5"));
    QCOMPARE(element.attribute("spineTextRotatedBy180"), QStringLiteral("1"));
    QCOMPARE(element.attribute("sizeWithoutSpine"), QStringLiteral("QSizeF(450, 185)"));
    QCOMPARE(element.attribute("cropBoxWithoutSpine"), QStringLiteral("QRectF(15, 15, 420, 155)"));

    const std::unique_ptr<CoverSheet> read = readCover(element);
    QVERIFY(read);
    QCOMPARE(read->cropBox(), tree.cover->cropBox());
    QCOMPARE(countOf(read.get(), "SpineTextItem"), 1);
    QCOMPARE(countOf(read.get(), "SpineBackgroundImageItem"), 1);
    QVERIFY(read->spineTextItem());
    QCOMPARE(read->spineTextItem()->parent(), read->topLayer());
    // The corner for the turned text, which shows that the flag was taken into account when the
    // spine items were laid out.
    QCOMPARE(read->spineTextItem()->pos(), QPointF(233.5, 30));
    QCOMPARE(read->spineTextItem()->spineBackgroundItem(), read->spineBackgroundItem());
    QCOMPARE(read->spineBackgroundItem()->geometry(), QRectF(216, 0, 26.5, 185));
    // The spine background is not a page background of the sheet.
    QVERIFY(!read->backgroundImageItem(DataTypes::Spine));

    QDomDocument again;
    // Compares the number of attributes only, which finds one that is lost or added on the second
    // writing.
    QCOMPARE(writeSheet(read.get(), again).attributes().count(), element.attributes().count());
}

// A file without spine items gets them on reading: in the right layers, linked to each other and
// laid out from the stored width.
void TestCoverSheet::readingCreatesMissingSpineItems()
{
    CoverTree tree;
    QDomDocument document;
    QDomElement element = writeSheet(tree.cover, document);
    for (const char *tag : {"SpineTextItem", "SpineBackgroundImageItem"}) {
        const QDomNodeList found = element.elementsByTagName(QString::fromLatin1(tag));
        QCOMPARE(found.count(), 1);
        // The node is taken out of the list first, because the list follows the document and
        // becomes empty once the element is removed.
        QDomNode node = found.at(0);
        node.parentNode().removeChild(node);
    }
    const std::unique_ptr<CoverSheet> read = readCover(element);
    QVERIFY(read);
    const SpineTextItem *text = read->spineTextItem();
    const SpineBackgroundImageItem *background = read->spineBackgroundItem();
    QVERIFY(text && background);
    QCOMPARE(text->parent(), read->topLayer());
    QCOMPARE(background->parent(), read->backgroundLayer());
    QCOMPARE(text->spineBackgroundItem(), background);
    QCOMPARE(text->pos(), QPointF(225, 155));
    QCOMPARE(text->size(), QSizeF(125, 8.5));
    QCOMPARE(text->rotation(), 270.0);
    QCOMPARE(background->geometry(), QRectF(216, 0, 26.5, 185));
}

// A file may hold several spine backgrounds. Reading keeps one, preferring a coloured one so that
// a chosen colour is not lost, and deletes the rest.
void TestCoverSheet::readingKeepsOneSpineBackground()
{
    CoverTree tree;
    CoverSheet *cover = tree.cover;
    // Five spine backgrounds, one of them in the content layer; the fourth is coloured.
    QList<SpineBackgroundImageItem *> extra;
    // Four more beside the cover's own. Index 1 goes into the content layer, and index 2 gets the
    // colour below.
    for (int i = 0; i < 4; ++i) {
        auto *item = new SpineBackgroundImageItem;
        // Small, shifted geometry, so that the one kept can only fit the spine if reading lays it
        // out again.
        item->initialize(DataTypes::Spine, QPointF(i, i), QSizeF(5, 5));
        tree.direct([&] { (i == 1 ? cover->contentLayer() : cover->backgroundLayer())->addItem(item); });
        extra.append(item);
    }
    tree.direct([&] {
        qobject_cast<SpineBackgroundColorStyle *>(extra.at(2)->itemStyle())->setColor(QColor(Qt::red));
    });
    QCOMPARE(countOf(cover, "SpineBackgroundImageItem"), 5);
    QDomDocument document;
    const QDomElement element = writeSheet(cover, document);

    const std::unique_ptr<CoverSheet> read = readCover(element);
    QVERIFY(read);
    QCOMPARE(countOf(read.get(), "SpineBackgroundImageItem"), 1);
    const SpineBackgroundImageItem *kept = read->spineBackgroundItem();
    QVERIFY(kept);
    // The red one wins although others come before it.
    QCOMPARE(qobject_cast<const SpineBackgroundColorStyle *>(kept->itemStyle())->color(), QColor(Qt::red));
    QCOMPARE(kept->parent(), read->backgroundLayer());
    QCOMPARE(kept->geometry(), QRectF(216, 0, 26.5, 185));
    QCOMPARE(read->spineTextItem()->spineBackgroundItem(), kept);

    // Without a coloured one the first stays.
    tree.direct([&] {
        // Transparent counts as no colour, so now no background is preferred.
        qobject_cast<SpineBackgroundColorStyle *>(extra.at(2)->itemStyle())
            ->setColor(QColor(Qt::transparent));
    });
    QDomDocument plain;
    const std::unique_ptr<CoverSheet> first = readCover(writeSheet(cover, plain));
    QCOMPARE(countOf(first.get(), "SpineBackgroundImageItem"), 1);
    QCOMPARE(first->spineBackgroundItem()->parent(), first->backgroundLayer());
}

void TestCoverSheet::spineBackgroundNeverStandsForAPageBackground()
{
    // A second spine background that claims the position of the whole page: the cover deletes it
    // while reading, so the sheet must not hold it as its page background.
    CoverTree tree;
    QDomDocument document;
    QDomElement element = writeSheet(tree.cover, document);
    // Looked up only to find the layer element that the second background has to be added to.
    const QDomElement spine =
        element.elementsByTagName(QStringLiteral("SpineBackgroundImageItem")).at(0).toElement();
    QDomElement claimed = document.createElement(QStringLiteral("SpineBackgroundImageItem"));
    // 0 is the position of the whole page.
    claimed.setAttribute(QStringLiteral("backgroundPosition"), QStringLiteral("0"));
    spine.parentNode().appendChild(claimed);

    const std::unique_ptr<CoverSheet> read = readCover(element);
    QVERIFY(read);
    QCOMPARE(countOf(read.get(), "SpineBackgroundImageItem"), 1);
    const BackgroundImageItem *page = read->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(page);
    QVERIFY(!qobject_cast<const SpineBackgroundImageItem *>(page));
    // The page background must be an item that is still in the layer, not a pointer to the one
    // deleted during reading.
    QVERIFY(read->backgroundLayer()->items().contains(const_cast<BackgroundImageItem *>(page)));
}

// Without layers there is no place for spine items. The reader must leave them out, log it and
// still give the right areas.
void TestCoverSheet::readingWithoutLayers()
{
    LogCapture log;
    for (const char *name : {"CoverSheet", "MaterialCoverSheet"}) {
        // The raw string has the delimiter x, because the XML contains a closing bracket followed
        // by a quote, which would end a plain raw string.
        const std::unique_ptr<CoverSheet> read =
            readCover(QStringLiteral(R"x(<%1 type="2" spineWidth="8.5" size="QSizeF(458.5, 185)"/>)x")
                          .arg(QString::fromLatin1(name)));
        QVERIFY(read);
        QCOMPARE(read->type(), 0);
        QVERIFY(!read->spineTextItem());
        QVERIFY(!read->spineBackgroundItem());
        // Has to cope with both spine items being null.
        read->updateSpineItems();
        // Computed from the stored width and size alone: 8.5 + 2 x 9 = 26.5, centred on 458.5.
        QCOMPARE(read->spineArea(), QRectF(216, 0, 26.5, 185));
    }
    QVERIFY(log.contains("CoverSheet::initFromNode"));
}

// The limits for the length of the spine text when the crop box does not fit its usual
// proportions.
void TestCoverSheet::cropBoxLargerThanSheet()
{
    CoverSheet cover;
    cover.initializeCover(kCoverSize, QRectF(-5, -5, 460, 195), 8.5);
    // 195 - 2 x 15 = 165 long, starting at -5 + 15 = 10.
    const SpineTextItem *text = cover.spineTextItem();
    // Still 15 mm inside the (centred) crop box at either end.
    QCOMPARE(text->size(), QSizeF(165, 8.5));
    QCOMPARE(text->mappedRect(), QRectF(225, 10, 8.5, 165));
    // The crop runs from -5 to the spine area at 216, which is 221 wide. The front has the same
    // width, from 242.5 to 463.5.
    QCOMPARE(cover.pageCropRects().value(0), QRectF(-5, -5, 221, 195));
    QCOMPARE(cover.pageCropRects().value(1), QRectF(242.5, -5, 221, 195));
    // A crop box too low for the text leaves it without length, never negative.
    CoverSheet flat;
    // 20 - 2 x 15 would be -10, and the length stops at 0.
    flat.initializeCover(kCoverSize, QRectF(15, 80, 420, 20), 8.5);
    QCOMPARE(flat.spineTextItem()->size(), QSizeF(0, 8.5));
}

// A material cover keeps its spine text item and spine background, but hidden and empty. Its spine
// text is an embossing in the content layer instead.
void TestCoverSheet::materialCover()
{
    CoverTree tree(3, true);
    auto *cover = qobject_cast<MaterialCoverSheet *>(tree.cover);
    QVERIFY(cover);
    QVERIFY(!cover->spineTextItem()->isVisible());
    QVERIFY(!cover->spineTextItem()->hasContent());
    QVERIFY(!cover->spineBackgroundItem()->isVisible());
    // One background covers the whole sheet, material and spine included, so the halves are
    // hidden.
    QCOMPARE(cover->mode(), int(Sheet::SingleBackgroundMode));
    QVERIFY(cover->backgroundImageItem(DataTypes::FullPage)->isVisible());
    QVERIFY(!cover->backgroundImageItem(DataTypes::LeftPage)->isVisible());
    // The page crops drawn in by 6 on each side: 15 + 6 = 21, 201 - 12 = 189, 155 - 12 = 143, and
    // on the front 242.5 + 6 = 248.5.
    QCOMPARE(cover->embossingAreas(), (QList<QRectF>{QRectF(21, 21, 189, 143), QRectF(248.5, 21, 189, 143)}));
}

// Text, visibility and mode are set to what a material cover does not allow and written that way;
// reading must put all three right.
void TestCoverSheet::materialCoverRead()
{
    CoverTree tree(3, true);
    tree.direct([&] {
        tree.cover->spineTextItem()->setHtmlString(QStringLiteral("Old"));
        tree.cover->spineTextItem()->setIsVisible(true);
        tree.cover->setMode(Sheet::MultipleBackgroundMode);
    });
    QDomDocument document;
    const std::unique_ptr<CoverSheet> read = readCover(writeSheet(tree.cover, document));
    QVERIFY(qobject_cast<MaterialCoverSheet *>(read.get()));
    QVERIFY(!read->spineTextItem()->isVisible());
    QVERIFY(!read->spineTextItem()->hasContent());
    QCOMPARE(read->mode(), int(Sheet::SingleBackgroundMode));
}

// An embossing moved to the spine takes its place, size and angle from the spine text item and
// stays tied to it when the spine grows.
void TestCoverSheet::spineEmbossingFollowsSpine()
{
    CoverTree tree(3, true);
    CoverSheet *cover = tree.cover;
    auto *embossing = tree.add<EmbossingTextItem>(cover->contentLayer(), QPointF(300, 60), QSizeF(60, 20));
    auto *front = tree.add<EmbossingTextItem>(cover->contentLayer(), QPointF(300, 100), QSizeF(60, 20));
    // The project's font, which moving to the spine then exchanges for the 16 point one.
    QCOMPARE(embossing->embossingFont().id(), QStringLiteral("DI/28"));
    tree.direct([&] { embossing->moveToSpine(true); });
    QCOMPARE(embossing->pos(), QPointF(225, 155));
    QCOMPARE(embossing->size(), QSizeF(125, 8.5));
    QCOMPARE(embossing->rotation(), 270.0);
    QCOMPARE(embossing->embossingFont().id(), QStringLiteral("DI/16"));

    // The spine grows to 10, and the embossing must have the new height without being moved to the
    // spine a second time.
    tree.addPages(20);
    const SpineTextItem *text = cover->spineTextItem();
    QCOMPARE(text->size(), QSizeF(125, 10));
    QCOMPARE(embossing->pos(), text->pos());
    QCOMPARE(embossing->size(), text->size());
    QCOMPARE(embossing->rotation(), text->rotation());
    // An embossing on the front cover moves with the front cover.
    QCOMPARE(front->pos(), QPointF(301.5, 100));
    QCOMPARE(front->size(), QSizeF(60, 20));
}

// The function under test finds the text and the style that stand for the spine, whichever class
// the cover has. It is called with :: because this slot has the same name.
void TestCoverSheet::spineTextAndStyle()
{
    // A plain cover: its spine text item.
    {
        CoverTree tree;
        tree.direct([&] { tree.cover->setSpineText(QStringLiteral("Summer"), nullptr); });
        QString text;
        DefaultTextItemStyle *style = ::spineTextAndStyle(tree.cover, text);
        QCOMPARE(text, QStringLiteral("Summer"));
        QCOMPARE(style, tree.cover->spineTextItem()->textItemStyle());
    }
    // A material cover: the last spine embossing of the content layer; none gives null.
    CoverTree tree(3, true);
    CoverSheet *cover = tree.cover;
    // Filled beforehand, to see that the text is left alone when null is returned.
    QString text = QStringLiteral("unchanged");
    QVERIFY(!::spineTextAndStyle(cover, text));
    QCOMPARE(text, QStringLiteral("unchanged"));

    // Two embossings go to the spine and the one between them does not, so neither "the first" nor
    // "any embossing" would give the expected result.
    auto *first = tree.add<EmbossingTextItem>(cover->contentLayer(), QPointF(20, 20));
    auto *notOnSpine = tree.add<EmbossingTextItem>(cover->contentLayer(), QPointF(20, 60));
    auto *last = tree.add<EmbossingTextItem>(cover->contentLayer(), QPointF(20, 100));
    tree.direct([&] {
        first->setHtmlString(QStringLiteral("First"));
        notOnSpine->setHtmlString(QStringLiteral("Front"));
        last->setHtmlString(QStringLiteral("Last"));
        first->moveToSpine(true);
        last->moveToSpine(true);
    });
    QCOMPARE(::spineTextAndStyle(cover, text), last->textItemStyle());
    QCOMPARE(text, QStringLiteral("Last"));
    QVERIFY(!::spineTextAndStyle(nullptr, text));
}

// Without a source style, the new text keeps the look the spine already has; with one, it takes
// over font, size and both alignments.
void TestCoverSheet::setSpineTextWithSource()
{
    CoverTree tree;
    SpineTextItem *spine = tree.cover->spineTextItem();
    // Remembered before the first text is set, as the value it must still have afterwards.
    const double spinePointSize = spine->textItemStyle()->format().fontPointSize();

    tree.direct([&] { tree.cover->setSpineText(QStringLiteral("Plain"), nullptr); });
    QCOMPARE(spine->plainText(), QStringLiteral("Plain"));
    QCOMPARE(firstCharFormat(spine->htmlString()).fontPointSize(), spinePointSize);

    DefaultTextItemStyle source;
    source.initDefaults();
    QTextCharFormat format;
    format.setFontPointSize(21);
    format.setFontFamilies({QStringLiteral("Lato")});
    source.setFormat(format);
    source.setAlignment(Qt::AlignRight);
    source.setVAlignment(Qt::AlignBottom);
    tree.direct([&] {
        // Old text with mixed formats, of which nothing may remain in the new one.
        spine->setHtmlString(QStringLiteral("<p><b>Old</b> <i>title</i></p>"));
        tree.cover->setSpineText(QStringLiteral("New title"), &source);
    });
    QCOMPARE(spine->plainText(), QStringLiteral("New title"));
    QCOMPARE(spine->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(spine->textItemStyle()->vAlignment(), Qt::Alignment(Qt::AlignBottom));
    Qt::Alignment blockAlignment;
    const QTextCharFormat taken = firstCharFormat(spine->htmlString(), &blockAlignment);
    QCOMPARE(taken.fontPointSize(), 21.0);
    QCOMPARE(taken.fontFamilies().toStringList(), QStringList{QStringLiteral("Lato")});
    // The HTML form marks the alignment absolute.
    QVERIFY(blockAlignment.testFlag(Qt::AlignRight));
    // Qt may add flags to the alignment when it reads HTML, so the flags are tested one by one
    // instead of comparing the whole value.
    QVERIFY(!blockAlignment.testFlag(Qt::AlignLeft) && !blockAlignment.testFlag(Qt::AlignHCenter));
}

// On a material cover the call makes an embossing on the spine if there is none yet.
void TestCoverSheet::materialSetSpineText()
{
    CoverTree tree(3, true);
    CoverSheet *cover = tree.cover;
    DefaultTextItemStyle source;
    source.initDefaults();
    QTextCharFormat sourceFormat;
    sourceFormat.setFontPointSize(33);
    source.setFormat(sourceFormat);
    // Size 33 and the top alignment are values the embossing must not take over; the right
    // alignment is one it must.
    source.setAlignment(Qt::AlignRight);
    source.setVAlignment(Qt::AlignTop);
    tree.direct([&] { cover->setSpineText(QStringLiteral("Our year"), &source); });

    const QList<Item *> found = cover->itemsOfClass(QStringLiteral("EmbossingTextItem"));
    QCOMPARE(found.size(), 1);
    auto *embossing = qobject_cast<EmbossingTextItem *>(found.first());
    QCOMPARE(embossing->parent(), cover->contentLayer());
    QVERIFY(embossing->isOnSpine());
    QCOMPARE(embossing->plainText(), QStringLiteral("Our year"));
    const SpineTextItem *spine = cover->spineTextItem();
    QCOMPARE(embossing->pos(), spine->pos());
    QCOMPARE(embossing->size(), spine->size());
    QCOMPARE(embossing->rotation(), 270.0);
    QCOMPARE(embossing->embossingFont().id(), QStringLiteral("DI/16"));
    // The source gives only its alignment; the text keeps the embossing's own format.
    QCOMPARE(embossing->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignRight));
    // The vertical alignment stays centred although the source says top, so of the two only the
    // horizontal one is carried over.
    QCOMPARE(embossing->textItemStyle()->vAlignment(), Qt::Alignment(Qt::AlignVCenter));
    QVERIFY(firstCharFormat(embossing->htmlString()).fontPointSize() != 33.0);
    QString text;
    // What setSpineText() wrote is what the reading function finds, so a text can be carried on to
    // another cover.
    QCOMPARE(::spineTextAndStyle(cover, text), embossing->textItemStyle());
    QCOMPARE(text, QStringLiteral("Our year"));

    // A second call keeps the spine embossing and its text.
    tree.direct([&] { cover->setSpineText(QStringLiteral("Another"), nullptr); });
    QCOMPARE(countOf(cover, "EmbossingTextItem"), 1);
    // "Another" is dropped: an embossing already on the spine is not overwritten.
    QCOMPARE(embossing->plainText(), QStringLiteral("Our year"));
    // The spine text item itself stays empty.
    QVERIFY(!spine->hasContent());

    // Without a content layer nothing is made.
    const std::unique_ptr<CoverSheet> bare = readCover(QStringLiteral(R"(<MaterialCoverSheet type="0"/>)"));
    // With no content layer there is no place for an embossing, and the call must return without
    // making one.
    bare->setSpineText(QStringLiteral("x"), nullptr);
    QCOMPARE(countOf(bare.get(), "EmbossingTextItem"), 0);
}

// The vertical lines lie at the edges, the middle and the quarters of the sheet: 458.5 / 2 =
// 229.25, 458.5 / 4 = 114.625, and 229.25 + 114.625 = 343.875. The order is compared as well.
void TestCoverSheet::snapLines()
{
    CoverTree tree;
    SnapContext context;
    tree.cover->addSheetSnapLines(context);
    QList<double> vertical;
    for (const SnapLine *line : context.lines()) {
        if (line->kind == SnapContext::VerticalLine) {
            vertical.append(line->line.x1());
            QCOMPARE(line->line.y1(), 0.0);
            QCOMPARE(line->line.y2(), 185.0);
        }
    }
    QCOMPARE(vertical, (QList<double>{0, 229.25, 458.5, 114.625, 343.875}));
}

// The first rows vary the painting context with a good texture; the later ones keep context 3 and
// vary the texture name.
void TestCoverSheet::coating_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("texture");
    QTest::addColumn<bool>("painted");

    QTest::newRow("editor") << 0 << "matt" << false;
    QTest::newRow("order PDF") << 1 << "matt" << false;
    QTest::newRow("preview PDF") << 2 << "matt" << true;
    QTest::newRow("thumbnail") << 3 << "matt" << true;
    QTest::newRow("grid") << 4 << "matt" << true;
    QTest::newRow("context 5") << 5 << "matt" << true;
    QTest::newRow("without paper look") << 6 << "matt" << false;
    // This texture lies in the product update folder alone, so it is painted only if that folder
    // is searched too.
    QTest::newRow("product update") << 3 << "update_only" << true;
    QTest::newRow("missing") << 3 << "absent" << false;
    QTest::newRow("empty texture") << 3 << "" << false;
    QTest::newRow("does not decode") << 3 << "broken" << false;
    // For this name and the next there is a picture at the place the path leads to. They are left
    // unpainted because of the name itself, not because nothing was found.
    QTest::newRow("leaves its folder") << 3 << "../escape" << false;
    QTest::newRow("path separator") << 3 << "sub/matt" << false;
}

// Prepares one texture for each row, paints on a white image and looks whether it changed.
void TestCoverSheet::coating()
{
    QFETCH(int, context);
    QFETCH(QString, texture);
    QFETCH(bool, painted);

    QImage grey(40, 20, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    const QString resources = mResources.path() + QStringLiteral("/Resources/coatings/");
    // The folder name is joined without a separator, so productUpdateDirectory() has to end with a
    // slash.
    const QString update = productUpdateDirectory(false) + QStringLiteral("coatings/");
    QVERIFY(QDir().mkpath(resources + QStringLiteral("sub")) && QDir().mkpath(update));
    QVERIFY(grey.save(resources + QStringLiteral("matt.jpg"), "JPG", 100));
    QVERIFY(grey.save(resources + QStringLiteral("sub/matt.jpg"), "JPG", 100));
    QVERIFY(grey.save(update + QStringLiteral("update_only.jpg"), "JPG", 100));
    // Where "../escape" would lead from either folder.
    QVERIFY(grey.save(mResources.path() + QStringLiteral("/Resources/escape.jpg"), "JPG", 100));
    QVERIFY(grey.save(productUpdateDirectory(false) + QStringLiteral("escape.jpg"), "JPG", 100));
    QFile broken(resources + QStringLiteral("broken.jpg"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Starts like a JPEG and goes on as text, so the file is found but can't be decoded.
    broken.write("\xff\xd8 not a picture");
    broken.close();

    CoverTree tree;
    tree.project.setAttributeValue(
        ProductAttribute::coating,
        AttributeValue(ProductAttribute::coating, {{AttributeValueKeys::id, QStringLiteral("coated")},
                                                   {AttributeValueKeys::texture, texture}}));
    QImage thumbnail(40, 20, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::white);
    const QImage before = thumbnail;
    tree.cover->paintCoating(thumbnail, context);
    // The picture must change exactly when the row says so; an unpainted one stays the same pixel
    // by pixel.
    QCOMPARE(thumbnail != before, painted);
    // White multiplied by the grey gives the grey itself, 128. The tolerance of 3 allows for JPEG
    // losses.
    if (painted)
        QVERIFY(qAbs(qRed(thumbnail.pixel(10, 10)) - 128) <= 3);

    // Without a coating id nothing is painted either.
    tree.project.setAttributeValue(
        ProductAttribute::coating,
        AttributeValue(ProductAttribute::coating, {{AttributeValueKeys::texture, QStringLiteral("matt")}}));
    // The texture is good here and only the id is absent, so it is the id that decides.
    QImage untouched = before;
    tree.cover->paintCoating(untouched, 3);
    QCOMPARE(untouched, before);
}

// At a device pixel ratio of 2 the texture must grow with the thumbnail, or its structure would
// look half as large.
void TestCoverSheet::coatingAtRatio2()
{
    // Left half black, right half white: where a thumbnail pixel takes its factor shows the scale.
    QImage halves(40, 20, QImage::Format_RGB32);
    halves.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 0));
    const QString resources = mResources.path() + QStringLiteral("/Resources/coatings/");
    QVERIFY(QDir().mkpath(resources));
    QVERIFY(halves.save(resources + QStringLiteral("halves.jpg"), "JPG", 100));

    CoverTree tree;
    tree.project.setAttributeValue(
        ProductAttribute::coating,
        AttributeValue(ProductAttribute::coating, {{AttributeValueKeys::id, QStringLiteral("coated")},
                                                   {AttributeValueKeys::texture, QStringLiteral("halves")}}));
    // The thumbnail has 40 pixels both times. At ratio 2 these are 20 units, so the texture's
    // black left half, 20 units wide, fills all of it.
    for (double ratio : {1.0, 2.0}) {
        QImage thumbnail(40, 20, QImage::Format_ARGB32_Premultiplied);
        thumbnail.setDevicePixelRatio(ratio);
        thumbnail.fill(Qt::white);
        tree.cover->paintCoating(thumbnail, 3);
        // This pixel lies in the black half at either ratio.
        QVERIFY(qRed(thumbnail.pixel(5, 10)) < 10);
        // Ratio 1: the texture's white half; ratio 2: still its black half, drawn twice as large.
        if (ratio == 1.0)
            QVERIFY(qRed(thumbnail.pixel(30, 10)) > 245);
        else
            QVERIFY(qRed(thumbnail.pixel(30, 10)) < 10);
    }
}

// The coating on real thumbnails, in a context that adds it afterwards and in the editor context,
// where the cover's graphics bring it in.
void TestCoverSheet::coatingOnThumbnail()
{
    QImage dark(40, 20, QImage::Format_RGB32);
    dark.fill(QColor(60, 60, 60));
    const QString resources = mResources.path() + QStringLiteral("/Resources/coatings/");
    QVERIFY(QDir().mkpath(resources));
    QVERIFY(dark.save(resources + QStringLiteral("dark.jpg"), "JPG", 100));
    // Fixed at 1, so that sizes and pixel positions don't depend on the screen of the machine.
    setDevicePixelRatioOverrideForTesting(1);

    CoverTree tree;
    // Taken before the coating is set, for comparison.
    const QImage plain = tree.cover->createThumbnail(QSizeF(120, 120), 3);
    QVERIFY(!plain.isNull());
    tree.project.setAttributeValue(
        ProductAttribute::coating,
        AttributeValue(ProductAttribute::coating, {{AttributeValueKeys::id, QStringLiteral("coated")},
                                                   {AttributeValueKeys::texture, QStringLiteral("dark")}}));
    const QImage coated = tree.cover->createThumbnail(QSizeF(120, 120), 3);
    QCOMPARE(coated.size(), plain.size());
    QVERIFY(coated != plain);
    // The texture lies over the thumbnail's top-left corner at its pixel size.
    QVERIFY(qAbs(qGray(coated.pixel(5, 5)) - 60) <= 3);
    QCOMPARE(qAlpha(coated.pixel(5, 5)), 255);
    QVERIFY(coated.pixel(5, 5) != plain.pixel(5, 5));
    // The square form takes the same path.
    QCOMPARE(tree.cover->createThumbnail(120.0), coated);
    // The thumbnail path adds no coating in the editor context, whose cover graphics multiply it
    // over the page themselves (once).
    QImage untouched = plain.copy();
    // In context 0 this must do nothing; otherwise the coating would be multiplied over the page
    // twice.
    tree.cover->paintCoating(untouched, 0);
    QCOMPARE(untouched, plain);
    const QImage editorCoated = tree.cover->createThumbnail(QSizeF(120, 120), 0);
    // An empty value takes the coating off again, for the editor picture without it.
    tree.project.setAttributeValue(ProductAttribute::coating, AttributeValue());
    const QImage editorPlain = tree.cover->createThumbnail(QSizeF(120, 120), 0);
    QVERIFY(editorCoated != editorPlain);
    // Coated once, a white pixel goes from 255 to 60. Coated twice it would be about 14, far
    // outside the tolerance of 4.
    QVERIFY(qAbs(qGray(editorCoated.pixel(60, 20)) - qGray(editorPlain.pixel(60, 20)) * 60 / 255) <= 4);
}

// Provides the program's entry point. The moc file is included after it because the class with
// Q_OBJECT is defined in this source file and not in a header.
VELMORA_TEST_MAIN(TestCoverSheet)
#include "tst_coversheet.moc"
