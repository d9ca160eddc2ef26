// Spreads, end leaves and wire-bound spreads: page, print and crop rectangles, grid areas,
// captions, accepted design types and their XML element names.
#include "ProductFixture.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/DoublePageSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/WiredDoublePageSheet.h"

#include <QDomDocument>

#include <memory>

using namespace velmora::test;

namespace {

using Labels = QMap<int, QString>;
using RectMap = QMap<int, QRectF>;

// The expected rectangles derive from these two: the crop leaves 3 on each side (416 - 6 = 410,
// 156 - 6 = 150), half the crop is 205 wide and half the sheet 208.
const QSizeF kSpreadSize(416, 156);
const QRectF kSpreadCrop(3, 3, 410, 150);

// A sheet that counts the given number of pages (a cover counts none).
class CountedSheet : public Sheet
{
    Q_OBJECT
public:
    explicit CountedSheet(int pages) : mPages(pages) {}
    // Later sheets number their pages from the counts of the sheets before them, so this value
    // shifts their labels; 0 shifts nothing.
    int pageCount() const override { return mPages; }

private:
    int mPages;
};

// A project with a product, the setting in which sheets can give page labels.
struct SpreadTree
{
    explicit SpreadTree(int productKind = 1)
    {
        project.connectToRoot();
        product = makeProductOfKind(productKind);
        project.setProduct(product.get());
    }
    // Takes the product out of the project while both still exist. The members then go in reverse
    // order of declaration, project first, so the project is not left pointing at a deleted
    // product.
    ~SpreadTree() { project.setProduct(nullptr); }
    // Sets type and geometry before the project gets the sheet, and returns the pointer in its own
    // class. The tree keeps no owning pointer to it.
    template <class T> T *add(T *sheet, int type)
    {
        sheet->initialize(type, kSpreadSize, kSpreadCrop);
        project.addSheet(sheet);
        return sheet;
    }

    std::unique_ptr<Product> product;
    Project project;
};

} // namespace

class TestDoublePageSheets : public QObject
{
    Q_OBJECT

private slots:
    void spreadGeometry();
    void endLeafGeometry_data();
    void endLeafGeometry();
    void wiredSpreadIsASpread();
    void pageLabelsWithoutProject();
    void pageLabels_data();
    void pageLabels();
    void pageLabelsCountPagesBefore();
    void acceptedDesignTypes_data();
    void acceptedDesignTypes();
    void elementNames();
};

void TestDoublePageSheets::spreadGeometry()
{
    DoublePageSheet spread;
    spread.initialize(Sheet::DoublePage, kSpreadSize, kSpreadCrop);
    QCOMPARE(spread.pageCount(), 2);
    QCOMPARE(spread.pageRect(DataTypes::FullPage), QRectF(0, 0, 416, 156));
    // The halves meet at 416 / 2 = 208 without overlap. A spread has no spine area, so that
    // rectangle is empty.
    QCOMPARE(spread.pageRect(DataTypes::LeftPage), QRectF(0, 0, 208, 156));
    QCOMPARE(spread.pageRect(DataTypes::RightPage), QRectF(208, 0, 208, 156));
    QCOMPARE(spread.pageRect(DataTypes::Spine), QRectF(0, 0, 0, 0));
    // A printed page is half the crop plus a margin of 3 on both sides: 205 + 3 + 3 = 211. The
    // right one therefore starts at 208 - 3 = 205, and the two overlap by 6 around the middle.
    QCOMPARE(spread.printPageSize(), QSizeF(211, 156));
    QCOMPARE(spread.printPageRect(0), QRectF(0, 0, 211, 156));
    QCOMPARE(spread.printPageRect(1), QRectF(205, 0, 211, 156));
    QCOMPARE(spread.printPageRects(), (QList<QRectF>{{0, 0, 211, 156}, {205, 0, 211, 156}}));
    // The crop is split at 208 with no margin there: 3 to 208 is key 0, the left page, and 208 to
    // 413 is key 1, the right page.
    QCOMPARE(spread.pageCropRects(), (RectMap{{0, {3, 3, 205, 150}}, {1, {208, 3, 205, 150}}}));
    QCOMPARE(spread.magneticPageAreas(), (QList<QRectF>{{0, 0, 208, 156}, {208, 0, 208, 156}}));
    QCOMPARE(spread.visibleRect(), QRectF(0, 0, 416, 156));
    QCOMPARE(spread.cropOffset(), QPointF(-3, -3));
    // The scene reaches 30 beyond the sheet on each side: 416 + 60 = 476, 156 + 60 = 216.
    QCOMPARE(spread.sceneRect(), QRectF(-30, -30, 476, 216));
    // The page backgrounds lie over the page rectangles.
    QVERIFY(spread.backgroundImageItem(DataTypes::RightPage));
    QCOMPARE(spread.backgroundImageItem(DataTypes::RightPage)->geometry(), QRectF(208, 0, 208, 156));
}

void TestDoublePageSheets::endLeafGeometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRectF>("content");
    QTest::addColumn<QRectF>("contentCrop");
    QTest::addColumn<RectMap>("cropRects");
    // The first page sits on the right: its content starts at 205 like the right print page of a
    // spread, its crop at 205 + 3 = 208, and its one crop rectangle has key 1. The last page
    // mirrors this from 0, with key 0.
    QTest::newRow("first page") << int(Sheet::FirstPage) << QRectF(205, 0, 211, 156)
                                << QRectF(208, 3, 205, 150) << RectMap{{1, {208, 3, 205, 150}}};
    QTest::newRow("last page") << int(Sheet::LastPage) << QRectF(0, 0, 211, 156) << QRectF(3, 3, 205, 150)
                               << RectMap{{0, {3, 3, 205, 150}}};
}

void TestDoublePageSheets::endLeafGeometry()
{
    QFETCH(int, type);
    QFETCH(QRectF, content);
    QFETCH(QRectF, contentCrop);
    QFETCH(RectMap, cropRects);
    BookEndLeafSheet leaf;
    leaf.initialize(type, kSpreadSize, kSpreadCrop);
    QCOMPARE(leaf.pageCount(), 1);
    QCOMPARE(leaf.contentPageRect(), content);
    QCOMPARE(leaf.contentCropRect(), contentCrop);
    QCOMPARE(leaf.pageRect(DataTypes::FullPage), content);
    // These three do not depend on the leaf's type, so both rows expect the same values; FullPage
    // alone follows the content. The spine equals the left page here, where a spread gives an
    // empty rectangle.
    QCOMPARE(leaf.pageRect(DataTypes::RightPage), QRectF(205, 0, 211, 156));
    QCOMPARE(leaf.pageRect(DataTypes::LeftPage), QRectF(0, 0, 211, 156));
    QCOMPARE(leaf.pageRect(DataTypes::Spine), QRectF(0, 0, 211, 156));
    QCOMPARE(leaf.cropOffset(), -contentCrop.topLeft());
    // The index is ignored, even out of range: -1 and 2 give the content page just as 0 and 1 do.
    for (int i = -1; i <= 2; ++i)
        QCOMPARE(leaf.printPageRect(i), QRectF(content.x(), 0, 211, 156));
    QCOMPARE(leaf.printPageRects().size(), 1);
    QCOMPARE(leaf.visibleRect(), content);
    QCOMPARE(leaf.sceneRect(), content.adjusted(-30, -30, 30, 30));
    QCOMPARE(leaf.pageCropRects(), cropRects);
    QCOMPARE(leaf.magneticPageAreas(), QList<QRectF>{content});
    // The one background covers the content page.
    QCOMPARE(leaf.backgroundImageItem(DataTypes::FullPage)->geometry(), content);
}

void TestDoublePageSheets::wiredSpreadIsASpread()
{
    WiredDoublePageSheet wired;
    // The type does not change the shape: FirstAndLast gives the same two pages and rectangles as
    // DoublePage.
    wired.initialize(Sheet::FirstAndLast, kSpreadSize, kSpreadCrop);
    QCOMPARE(wired.pageCount(), 2);
    QCOMPARE(wired.printPageRect(1), QRectF(205, 0, 211, 156));
    QCOMPARE(wired.pageCropRects().size(), 2);
    QCOMPARE(wired.visibleRect(), QRectF(0, 0, 416, 156));
}

void TestDoublePageSheets::pageLabelsWithoutProject()
{
    DoublePageSheet spread;
    spread.initialize(Sheet::DoublePage, kSpreadSize, kSpreadCrop);
    BookEndLeafSheet leaf;
    leaf.initialize(Sheet::FirstPage, kSpreadSize, kSpreadCrop);
    // The map is empty instead of starting at "Page 1": numbers depend on the sheets before and
    // wording on the product, and both come through the project.
    QVERIFY(spread.pageLabels().isEmpty());
    QVERIFY(leaf.pageLabels().isEmpty());
}

void TestDoublePageSheets::pageLabels_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("type");
    QTest::addColumn<Labels>("labels");
    // Product kind and sheet type decide together: FirstAndLast gives a back and a front for kinds
    // 9, 6 and 4, while DoublePage gives a single caption under key 2 for kind 9 and page numbers
    // for kind 6.
    QTest::newRow("card outside") << 9 << int(Sheet::FirstAndLast)
                                  << Labels{{0, "Card back"}, {1, "Card front"}};
    QTest::newRow("card inside") << 9 << int(Sheet::DoublePage) << Labels{{2, "Card Inlay"}};
    QTest::newRow("booklet cover") << 6 << int(Sheet::FirstAndLast)
                                   << Labels{{0, "Cover back"}, {1, "Cover front"}};
    QTest::newRow("wire-bound cover")
        << 4 << int(Sheet::FirstAndLast) << Labels{{0, "Cover back"}, {1, "Cover front"}};
    QTest::newRow("booklet inside") << 6 << int(Sheet::DoublePage) << Labels{{0, "Page 1"}, {1, "Page 2"}};
}

void TestDoublePageSheets::pageLabels()
{
    QFETCH(int, productKind);
    QFETCH(int, type);
    QFETCH(Labels, labels);
    SpreadTree tree(productKind);
    Sheet *sheet = tree.add(new WiredDoublePageSheet, type);
    QCOMPARE(sheet->pageLabels(), labels);
}

void TestDoublePageSheets::pageLabelsCountPagesBefore()
{
    SpreadTree tree;
    // The pages before each of the five sheets are 0, 0, 1, 3 and 5, so inner starts at 1 + 1 = 2,
    // next at 3 + 1 = 4 and last at 5 + 1 = 6.
    tree.add(new CountedSheet(0), Sheet::Cover);
    Sheet *first = tree.add(new BookEndLeafSheet, Sheet::FirstPage);
    Sheet *inner = tree.add(new DoublePageSheet, Sheet::DoublePage);
    Sheet *next = tree.add(new DoublePageSheet, Sheet::DoublePage);
    Sheet *last = tree.add(new BookEndLeafSheet, Sheet::LastPage);
    // An end leaf counts one page but has two labels. The side that is no page, left on the first
    // leaf and right on the last, takes no number.
    QCOMPARE(first->pageLabels(), (Labels{{0, "Bookendpaper"}, {1, "Page 1"}}));
    QCOMPARE(inner->pageLabels(), (Labels{{0, "Page 2"}, {1, "Page 3"}}));
    QCOMPARE(next->pageLabels(), (Labels{{0, "Page 4"}, {1, "Page 5"}}));
    QCOMPARE(last->pageLabels(), (Labels{{0, "Page 6"}, {1, "Bookendpaper"}}));
}

void TestDoublePageSheets::acceptedDesignTypes_data()
{
    QTest::addColumn<QString>("sheetClass");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("productKind");
    QTest::addColumn<QList<int>>("accepted");
    const QList<int> all{1, 2, 4, 8, 512};
    QTest::newRow("spread") << "DoublePageSheet" << int(Sheet::DoublePage) << 1 << all;
    // An end leaf takes the one element type of its position, 4 for the first and 2 for the last;
    // with another sheet type it takes none.
    QTest::newRow("first end leaf") << "BookEndLeafSheet" << int(Sheet::FirstPage) << 1 << QList<int>{4};
    QTest::newRow("last end leaf") << "BookEndLeafSheet" << int(Sheet::LastPage) << 1 << QList<int>{2};
    QTest::newRow("end leaf of another type")
        << "BookEndLeafSheet" << int(Sheet::DoublePage) << 1 << QList<int>{};
    // For the wired class the product decides: kind 9 refuses all five types, kind 4 accepts them,
    // and a sheet without a project, marked -1, is not restricted.
    QTest::newRow("wired, folded card")
        << "WiredDoublePageSheet" << int(Sheet::DoublePage) << 9 << QList<int>{};
    QTest::newRow("wired, wire-bound") << "WiredDoublePageSheet" << int(Sheet::DoublePage) << 4 << all;
    QTest::newRow("wired, no project") << "WiredDoublePageSheet" << int(Sheet::DoublePage) << -1 << all;
}

void TestDoublePageSheets::acceptedDesignTypes()
{
    QFETCH(QString, sheetClass);
    QFETCH(int, type);
    QFETCH(int, productKind);
    QFETCH(QList<int>, accepted);
    // The tree is built for every row, so -1 is raised to 0 just to construct it; that row's sheet
    // is not added.
    SpreadTree tree(std::max(productKind, 0));
    auto *sheet = dynamic_cast<Sheet *>(Storable::createFromClassName(sheetClass));
    QVERIFY(sheet);
    std::unique_ptr<Sheet> alone;
    if (productKind < 0) {
        alone.reset(sheet);
        sheet->initialize(type, kSpreadSize, kSpreadCrop);
    } else {
        tree.add(sheet, type);
    }
    for (int elementType : {1, 2, 4, 8, 512})
        QCOMPARE(sheet->acceptsThemePackElementType(elementType), accepted.contains(elementType));
}

void TestDoublePageSheets::elementNames()
{
    for (const QString name : {"DoublePageSheet", "BookEndLeafSheet", "WiredDoublePageSheet"}) {
        std::unique_ptr<Storable> created(Storable::createFromClassName(name));
        auto *sheet = dynamic_cast<Sheet *>(created.get());
        QVERIFY2(sheet, qPrintable(name));
        QCOMPARE(QString::fromLatin1(sheet->metaObject()->className()), name);
        // For the end leaf the type must survive too: a copy read back as a last page would have
        // crop key 0 instead of 1 and fail the comparison.
        sheet->initialize(Sheet::FirstPage, kSpreadSize, kSpreadCrop);
        // The XML form is the sheet's own: it reads back as the same class and geometry.
        const QByteArray xml = sheet->toXmlData(Storable::File);
        QDomDocument document;
        QVERIFY(Storable::parseDocument(xml, &document));
        QCOMPARE(document.documentElement().tagName(), name);
        // The copy is created from the tag name alone and is not initialized, so its geometry has
        // to come out of the XML.
        std::unique_ptr<Storable> read(Storable::createFromClassName(document.documentElement().tagName()));
        auto *copy = dynamic_cast<Sheet *>(read.get());
        QVERIFY(copy);
        copy->initFromNode(document.documentElement(), Storable::File);
        QCOMPARE(copy->pageCropRects(), sheet->pageCropRects());
    }
}

VELMORA_TEST_MAIN(TestDoublePageSheets)
#include "tst_doublepagesheets.moc"
