// The sheet base: set-up per type, the XML form, background colours and the own-colour flags, the
// theme-pack sheet ids, captions, page numbers, the barcode place, the first-page hint, the log
// descriptions and sheets read from incomplete or malformed elements.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/DbFile.h"
#include "core/Storable.h"
#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Pagination.h"
#include "model/PosterSheet.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;
using DataTypes::BackgroundPosition;

namespace {

const QColor kTransparent(Qt::transparent);
const QColor kRed(Qt::red);

// A sheet that counts for a chosen number of pages.
class PagesSheet : public Sheet
{
public:
    explicit PagesSheet(int pages) : mPages(pages) {}
    int pageCount() const override { return mPages; }

private:
    int mPages;
};

// Counts the root changes that reach it.
class CountingSheet : public Sheet
{
    Q_OBJECT
public:
    int received = 0;
public slots:
    void onPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &) override
    {
        ++received;
    }
};

struct ProjectTree
{
    ProjectTree() { project.connectToRoot(); }
    Sheet *addSheet(int pages, int type = Sheet::DoublePage)
    {
        auto *sheet = new PagesSheet(pages);
        sheet->initialize(type, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
        return sheet;
    }
    void setProductKind(int kind)
    {
        product = makeProductOfKind(kind);
        project.setProduct(product.get());
    }
    Pagination *paginate(int start, int end)
    {
        auto *pagination = new Pagination;
        pagination->initDefaults();
        project.setPagination(pagination);
        project.suspendUndo();
        pagination->setActive(true);
        pagination->setStartOffset(start);
        pagination->setEndOffset(end);
        project.resumeUndo();
        return pagination;
    }
    ~ProjectTree() { project.setProduct(nullptr); }

    std::unique_ptr<Product> product;
    Project project;
};

std::unique_ptr<Sheet> newSheet(int type, const QSizeF &size = QSizeF(210, 297),
                                const QRectF &crop = QRectF(3, 3, 204, 291))
{
    auto sheet = std::make_unique<Sheet>();
    sheet->initialize(type, size, crop);
    return sheet;
}

QDomElement writeSheet(Sheet *sheet, QDomDocument &document, Storable::SaveMode mode = Storable::File)
{
    document = velmora::test::writtenInRoot(sheet, mode);
    return document.documentElement().firstChildElement();
}

std::unique_ptr<Sheet> readSheet(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    auto sheet = std::unique_ptr<Sheet>(
        dynamic_cast<Sheet *>(Storable::createFromClassName(document.documentElement().tagName())));
    if (sheet)
        sheet->initFromNode(document.documentElement(), Storable::File);
    return sheet;
}

QList<int> positionsOf(const Sheet *sheet)
{
    QList<int> positions;
    for (int p = 0; p <= 3; ++p) {
        if (sheet->backgroundImageItem(BackgroundPosition(p)))
            positions.append(p);
    }
    return positions;
}

BackgroundColorMap colours(std::initializer_list<std::pair<BackgroundPosition, QColor>> entries)
{
    BackgroundColorMap map;
    for (const auto &[position, colour] : entries)
        map.insert(position, colour);
    return map;
}

} // namespace

Q_DECLARE_METATYPE(BackgroundColorMap)

class TestSheetBase : public QObject
{
    Q_OBJECT

private slots:
    void initialize_data();
    void initialize();
    void posterCoverHasOnlyTheWholePage();

    void writingForms();
    void sheetIdBySaveMode();
    void coverSpineColoursWrittenNotRead();
    void readingDefaults();
    void roundTrip();
    void readingWithoutLayers();
    void readingLayerTypes();

    void setBackgroundColor_data();
    void setBackgroundColor();
    void designStyleOnBookPages_data();
    void designStyleOnBookPages();
    void ownColourFlags_data();
    void ownColourFlags();
    void colourUnderItem();
    void fullPageRect();

    void themePackIds();
    void malformedThemePackHash();
    void layoutNameOutsideLayoutThemePack();

    void captions_data();
    void captions();
    void themePackCaptions();
    void pageNumbers_data();
    void pageNumbers();
    void pageNumberEdges();
    void barcodeHintAndCorners();
    void descriptions();
    void projectConnectionIsUnique();
    void backgroundLayout();
    void descriptionsInProject();
};

void TestSheetBase::initialize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");

    const QStringList names = {"CoverSheet",    "FirstPage",    "DoublePage",     "LastPage",
                               "CalenderCover", "CalenderPage", "FirstAndLast",   "Canvas",
                               "Poster",        "Acryl",        "BackCoverSheet", "SingleCoverSheet"};
    for (int type = 0; type < 12; ++type) {
        const bool three = type == 0 || type == 2 || type == 6;
        QTest::addRow("type %d", type)
            << type << (three ? QList<int>{0, 1, 2} : QList<int>{0}) << (three ? 0 : 1) << names.at(type);
    }
    QTest::newRow("type 12") << 12 << QList<int>{0} << 1 << QString();
}

void TestSheetBase::initialize()
{
    QFETCH(int, type);
    QFETCH(QList<int>, positions);
    QFETCH(int, mode);
    QFETCH(QString, name);

    const auto sheet = newSheet(type);
    QCOMPARE(sheet->layers().size(), 3);
    QCOMPARE(sheet->layers().at(0)->type(), Layer::BackgroundLayer);
    QCOMPARE(sheet->layers().at(1)->type(), Layer::ContentLayer);
    QCOMPARE(sheet->layers().at(2)->type(), Layer::TopLayer);
    QCOMPARE(sheet->backgroundLayer(), sheet->layers().at(0));
    QCOMPARE(sheet->contentLayer(), sheet->layers().at(1));
    QCOMPARE(sheet->topLayer(), sheet->layers().at(2));
    for (Layer *layer : sheet->layers()) {
        QCOMPARE(layer->size(), QSizeF(210, 297));
        QCOMPARE(layer->sheet(), sheet.get());
    }
    QCOMPARE(positionsOf(sheet.get()), positions);
    QCOMPARE(sheet->backgroundLayer()->items().size(), positions.size());
    QCOMPARE(sheet->mode(), mode);
    for (int p : positions) {
        BackgroundImageItem *item = sheet->backgroundImageItem(BackgroundPosition(p));
        QCOMPARE(int(item->backgroundPosition()), p);
        QCOMPARE(item->geometry(), sheet->pageRect(BackgroundPosition(p)));
        QCOMPARE(item->isVisible(), mode == 0 ? p != 0 : p == 0);
        QCOMPARE(sheet->backgroundColor(BackgroundPosition(p)), kTransparent);
        QCOMPARE(sheet->originalBackgroundColor(BackgroundPosition(p)), kTransparent);
    }
    QVERIFY(!sheet->backgroundImageItem(DataTypes::Spine));
    QCOMPARE(sheet->backgroundColorMode(), 1);
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(sheet->sheetId()).hasMatch());
    QCOMPARE(sheet->useOwnProperty(), quint64(0));
    QVERIFY(sheet->rightPaginationVisible() && sheet->leftPaginationVisible());
    QCOMPARE(sheet->leftPaginationColor(), QColor(Qt::black));
    QCOMPARE(sheet->typeName(), name);
    QVERIFY(newSheet(type)->sheetId() != sheet->sheetId());
}

void TestSheetBase::posterCoverHasOnlyTheWholePage()
{
    PosterSheet poster;
    poster.initialize(Sheet::Cover, QSizeF(300, 400), QRectF(3, 3, 294, 394));
    QCOMPARE(positionsOf(&poster), QList<int>{0});
    QCOMPARE(poster.mode(), 1);
}

void TestSheetBase::writingForms()
{
    const auto sheet = newSheet(Sheet::DoublePage, QSizeF(420.5, 297), QRectF(3, 3.25, 414, 291));
    sheet->setThemepackSheetId(8, QStringLiteral("tpl"));
    sheet->setUsedThemePackPreset(QStringLiteral("warm"));
    sheet->setLeftPaginationVisible(false);
    sheet->setRightPaginationColor(QColor::fromRgba(0x0a123456));
    sheet->setBackgroundColor(DataTypes::LeftPage, kRed, true);

    QDomDocument document;
    const QDomElement e = writeSheet(sheet.get(), document);
    QCOMPARE(e.tagName(), QStringLiteral("Sheet"));
    QVERIFY(!e.hasAttribute("themePackElementId"));
    QCOMPARE(e.attribute("size"), QStringLiteral("QSizeF(420.5, 297)"));
    QCOMPARE(e.attribute("type"), QStringLiteral("2"));
    QCOMPARE(e.attribute("sheetId"), sheet->sheetId());
    QCOMPARE(e.attribute("themepackSheetHash"), QStringLiteral("8;tpl|"));
    QCOMPARE(e.attribute("cropBox"), QStringLiteral("QRectF(3, 3.25, 414, 291)"));
    QCOMPARE(e.attribute("mode"), QStringLiteral("0"));
    QCOMPARE(e.attribute("backgroundColorMode"), QStringLiteral("0"));
    QCOMPARE(e.attribute("rightPaginationVisible"), QStringLiteral("1"));
    QCOMPARE(e.attribute("leftPaginationVisible"), QStringLiteral("0"));
    QCOMPARE(e.attribute("usedThemePackPreset"), QStringLiteral("warm"));
    QCOMPARE(e.attribute("rightPaginationColor"), QStringLiteral("a123456"));
    QCOMPARE(e.attribute("leftPaginationColor"), QStringLiteral("ff000000"));
    QCOMPARE(e.attribute("LeftPage"), QStringLiteral("ffff0000"));
    QCOMPARE(e.attribute("FullPage"), QStringLiteral("0"));
    QCOMPARE(e.attribute("OrgRightPage"), QStringLiteral("0"));
    QVERIFY(!e.hasAttribute("Spine"));
    QCOMPARE(e.attribute("useOwnProperty"), QStringLiteral("0"));
    QStringList tags;
    for (const QDomElement &child : Storable::childElements(e))
        tags.append(child.tagName() + QLatin1Char(' ') + child.attribute("type"));
    QCOMPARE(tags, (QStringList{"Layer 2", "Layer 1", "Layer 0", "themepackSheetId 8"}));
    QCOMPARE(Storable::childElements(e).last().attribute("sheetId"), QStringLiteral("tpl"));

    // The attributes in the written text, in writing order.
    QCOMPARE(attributeOrder(sheet->toXmlData(Storable::File), QStringLiteral("Sheet")),
             (QStringList{"size", "type", "sheetId", "themepackSheetHash", "cropBox", "mode",
                          "backgroundColorMode", "rightPaginationVisible", "leftPaginationVisible",
                          "usedThemePackPreset", "rightPaginationColor", "leftPaginationColor", "FullPage",
                          "OrgFullPage", "LeftPage", "OrgLeftPage", "RightPage", "OrgRightPage",
                          "useOwnProperty"}));
}

void TestSheetBase::sheetIdBySaveMode()
{
    const auto sheet = newSheet(Sheet::FirstPage);
    QDomDocument a, b, c;
    const QString first = writeSheet(sheet.get(), a, Storable::Clipboard).attribute("sheetId");
    const QString second = writeSheet(sheet.get(), b, Storable::Clipboard).attribute("sheetId");
    QVERIFY(first != second && first != sheet->sheetId());
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch());
    QCOMPARE(writeSheet(sheet.get(), c, Storable::File).attribute("sheetId"), sheet->sheetId());
}

void TestSheetBase::coverSpineColoursWrittenNotRead()
{
    QDomDocument document;
    QDomElement root = Storable::createDocumentRoot(document);
    QDomElement e = document.createElement("Sheet");
    root.appendChild(e);
    e.setAttribute("type", "0");
    e.setAttribute("Spine", "ff00ff00");
    e.setAttribute("OrgSpine", "ff00ff00");
    e.setAttribute("LeftPage", "ffff0000");
    Sheet read;
    read.initFromNode(e, Storable::File);
    QVERIFY(!read.backgroundColorMap().contains(DataTypes::Spine));
    QCOMPARE(read.backgroundColor(DataTypes::LeftPage), kRed);

    const auto cover = newSheet(Sheet::Cover);
    QDomDocument out;
    const QDomElement written = writeSheet(cover.get(), out);
    QVERIFY(written.hasAttribute("Spine"));
    QVERIFY(written.hasAttribute("OrgSpine"));
}

void TestSheetBase::readingDefaults()
{
    const auto sheet = readSheet(QStringLiteral(
        R"x(<Sheet type="1" rightPaginationVisible="2" leftPaginationVisible="0" themepackSheetHash="4;old|">)x"
        R"x(<themepackSheetId type="4" sheetId="abc"/><themepackSheetId type="2" sheetId="k"/></Sheet>)x"));
    QVERIFY(sheet);
    QCOMPARE(sheet->useOwnProperty(), quint64(7696581394432));
    QVERIFY(sheet->rightPaginationVisible());
    QVERIFY(!sheet->leftPaginationVisible());
    QCOMPARE(sheet->themepackSheetId(4), QStringLiteral("abc"));
    QCOMPARE(sheet->themepackSheetId(2), QStringLiteral("k"));
    QCOMPARE(sheet->rightPaginationColor(), QColor(Qt::black));
    QCOMPARE(sheet->backgroundColor(DataTypes::FullPage), kTransparent);
    QVERIFY(sheet->cropBox().isNull());

    const auto own = readSheet(QStringLiteral(R"x(<Sheet useOwnProperty="18446744073709551615"/>)x"));
    QCOMPARE(own->useOwnProperty(), ~quint64(0));
}

void TestSheetBase::roundTrip()
{
    const auto sheet = newSheet(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    auto *text = new TextItem;
    text->initialize(QPointF(20, 30), QSizeF(50, 10));
    sheet->contentLayer()->addItem(text);
    sheet->setBackgroundColor(DataTypes::FullPage, kRed, true);
    sheet->setUseOwnProperty(Sheet::OverrideBackgroundColorLeftPage);
    sheet->setThemePackElementId(QStringLiteral("layout-1"));

    QDomDocument document;
    const QDomElement written = writeSheet(sheet.get(), document);
    Sheet read;
    read.initFromNode(written, Storable::File);
    QCOMPARE(read.sheetId(), sheet->sheetId());
    QCOMPARE(read.size(), sheet->size());
    QCOMPARE(read.cropBox(), sheet->cropBox());
    QCOMPARE(read.backgroundColorMap(), sheet->backgroundColorMap());
    QCOMPARE(read.backgroundColorMode(), 1);
    QCOMPARE(read.useOwnProperty(), Sheet::OverrideBackgroundColorLeftPage);
    QCOMPARE(read.themePackElementId(), QStringLiteral("layout-1"));
    QCOMPARE(positionsOf(&read), (QList<int>{0, 1, 2}));
    QVERIFY(read.contentLayer());
    QCOMPARE(read.contentLayer()->items().size(), 1);
    QCOMPARE(read.contentLayer()->items().at(0)->pos(), QPointF(20, 30));
    QCOMPARE(read.contentLayer()->items().at(0)->sheet(), &read);
}

void TestSheetBase::readingWithoutLayers()
{
    auto sheet = readSheet(QStringLiteral(R"x(<Sheet type="2" size="QSizeF(420, 297)"/>)x"));
    QVERIFY(sheet);
    QVERIFY(!sheet->contentLayer() && !sheet->backgroundLayer() && !sheet->topLayer());
    QVERIFY(sheet->itemsOfClass(QString()).isEmpty());
    int left = 0, right = 0;
    QVERIFY(!sheet->pageNumbers(left, right));
    QCOMPARE(sheet->displayName(), QStringLiteral("Sheet"));
    TextItem probe;
    probe.initialize(QPointF(5, 5), QSizeF(1, 1));
    bool hasImage = true;
    QCOMPARE(sheet->backgroundColorUnderItem(&probe, hasImage), QColor(Qt::white));
    QVERIFY(!hasImage);

    ProjectTree tree;
    tree.paginate(0, 0);
    tree.addSheet(0);
    Sheet *empty = sheet.release();
    tree.project.addSheet(empty);
    QCOMPARE(empty->displayName(), QStringLiteral("1"));
    QVERIFY(tree.project.pagination());
    QVERIFY(empty->pageNumbers(left, right));
    QCOMPARE(right, 1);
}

void TestSheetBase::readingLayerTypes()
{
    LogCapture log;
    const auto sheet = readSheet(QStringLiteral(
        R"x(<Sheet type="1"><Layer type="1"><TextItem/></Layer><Layer type="1"/><Layer type="7"/>)x"
        R"x(<Layer type="2"><BackgroundImageItem backgroundPosition="0"/><BackgroundImageItem backgroundPosition="3"/></Layer>)x"
        R"x(<RectPath/><NoSuchModelClass/></Sheet>)x"));
    QVERIFY(sheet);
    QCOMPARE(sheet->layers().size(), 4);
    QCOMPARE(sheet->contentLayer(), sheet->layers().at(1));
    QVERIFY(sheet->contentLayer()->items().isEmpty());
    QCOMPARE(int(sheet->layers().at(2)->type()), 7);
    QCOMPARE(sheet->backgroundLayer(), sheet->layers().at(3));
    QCOMPARE(positionsOf(sheet.get()), QList<int>{0});
    QCOMPARE(sheet->itemsOfClass("TextItem").size(), 1);
    QCOMPARE(sheet->itemsOfClass("Layer").size(), 4);
    QCOMPARE(sheet->itemsOfClass(QString()).size(), 7);
    QVERIFY(log.contains(QStringLiteral("Unknown Model class:")));
}

void TestSheetBase::setBackgroundColor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<BackgroundColorMap>("colours");
    QTest::addColumn<int>("colourMode");
    QTest::addColumn<int>("steps");

    using namespace DataTypes;
    QTest::newRow("spread full page")
        << 2 << int(FullPage)
        << colours({{FullPage, kRed}, {LeftPage, kTransparent}, {RightPage, kTransparent}}) << 1 << 1;
    QTest::newRow("spread left page")
        << 2 << int(LeftPage)
        << colours({{FullPage, kTransparent}, {LeftPage, kRed}, {RightPage, kTransparent}}) << 0 << 2;
    QTest::newRow("last page left") << 3 << int(LeftPage) << colours({{FullPage, kRed}}) << 1 << 1;
    QTest::newRow("first page right") << 1 << int(RightPage) << colours({{FullPage, kRed}}) << 1 << 1;
    QTest::newRow("first page left") << 1 << int(LeftPage) << colours({{FullPage, kTransparent}}) << 1 << 0;
    QTest::newRow("spread spine")
        << 2 << int(Spine)
        << colours({{FullPage, kTransparent}, {LeftPage, kTransparent}, {RightPage, kTransparent}}) << 1 << 0;
}

void TestSheetBase::setBackgroundColor()
{
    QFETCH(int, type);
    QFETCH(int, position);
    QFETCH(BackgroundColorMap, colours);
    QFETCH(int, colourMode);
    QFETCH(int, steps);

    ProjectTree tree;
    Sheet *sheet = tree.addSheet(1, type);
    tree.project.undoStack()->clear();
    sheet->setBackgroundColor(BackgroundPosition(position), kRed, true);
    QCOMPARE(sheet->backgroundColorMap(), colours);
    QCOMPARE(sheet->backgroundColorMode(), colourMode);
    QUndoStack *stack = tree.project.undoStack();
    QCOMPARE(stack->count(), steps);
    if (steps > 0) {
        QCOMPARE(stack->text(0), QStringLiteral("backgroundColor changed"));
        if (steps > 1)
            QCOMPARE(stack->text(1), QStringLiteral("BackgroundColorMode changed"));
        stack->undo();
        stack->undo();
        QCOMPARE(sheet->backgroundColor(DataTypes::FullPage), kTransparent);
        QCOMPARE(sheet->backgroundColorMode(), 1);
    }
}

void TestSheetBase::ownColourFlags_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("position");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<bool>("answer");

    constexpr quint64 full = Sheet::OverrideBackgroundColorFullPage;
    constexpr quint64 left = Sheet::OverrideBackgroundColorLeftPage;
    constexpr quint64 right = Sheet::OverrideBackgroundColorRightPage;
    constexpr quint64 all = full | left | right;
    constexpr quint64 other = 0x4;
    const char *names[] = {"full", "left", "right", "spine"};
    for (int p = 0; p < 4; ++p) {
        // What "own flags" and "own off" leave from all flags set (and one unrelated bit).
        const quint64 afterSet[] = {other | full, other | left | right, other | left | right, other | all};
        const quint64 afterClear[] = {other, other | right, other | left, other | all};
        QTest::addRow("set own %s", names[p]) << "set" << p << (other | all) << afterSet[p] << false;
        QTest::addRow("clear own %s", names[p]) << "clear" << p << (other | all) << afterClear[p] << false;
    }
    // The answers per flag.
    const quint64 single[] = {full, left, right};
    const bool answers[3][4] = {
        {true, true, true, false}, {true, true, false, false}, {true, false, true, false}};
    for (int f = 0; f < 3; ++f) {
        for (int p = 0; p < 4; ++p)
            QTest::addRow("has own %s with flag %d", names[p], 40 + f)
                << "has" << p << single[f] << single[f] << answers[f][p];
    }
    QTest::newRow("set own full from nothing") << "set" << 0 << quint64(0) << full << false;
}

void TestSheetBase::ownColourFlags()
{
    QFETCH(QString, operation);
    QFETCH(int, position);
    QFETCH(quint64, start);
    QFETCH(quint64, flags);
    QFETCH(bool, answer);

    ProjectTree tree;
    Sheet *sheet = tree.addSheet(2);
    tree.project.suspendUndo();
    sheet->setUseOwnProperty(start);
    tree.project.resumeUndo();
    tree.project.undoStack()->clear();
    const auto p = BackgroundPosition(position);
    if (operation == "set")
        sheet->setBackgroundColorOwn(p, true);
    else if (operation == "clear")
        sheet->setBackgroundColorOwn(p, false);
    else
        QCOMPARE(sheet->hasOwnBackgroundColor(p), answer);
    QCOMPARE(sheet->useOwnProperty(), flags);
    for (int i = 0; i < tree.project.undoStack()->count(); ++i)
        QCOMPARE(tree.project.undoStack()->text(i), QStringLiteral("Own property changed"));
    while (tree.project.undoStack()->canUndo())
        tree.project.undoStack()->undo();
    QCOMPARE(sheet->useOwnProperty(), start);
}

void TestSheetBase::colourUnderItem()
{
    ProjectTree tree;
    Sheet *sheet = tree.addSheet(2);
    auto *text = new TextItem;
    text->initialize(QPointF(20, 20), QSizeF(10, 10));
    tree.project.suspendUndo();
    sheet->contentLayer()->addItem(text);
    tree.project.resumeUndo();

    bool hasImage = true;
    QCOMPARE(sheet->backgroundColorUnderItem(text, hasImage), QColor(Qt::white));
    QVERIFY(!hasImage);

    tree.project.suspendUndo();
    sheet->backgroundImageItem(DataTypes::LeftPage)->setImageHash(QStringLiteral("abc"));
    tree.project.resumeUndo();
    QCOMPARE(sheet->backgroundColorUnderItem(text, hasImage), kTransparent);
    QVERIFY(hasImage);

    tree.project.suspendUndo();
    sheet->setBackgroundColor(DataTypes::FullPage, kRed, true);
    tree.project.resumeUndo();
    QCOMPARE(sheet->backgroundColorUnderItem(text, hasImage), kRed);
    QVERIFY(hasImage);
}

void TestSheetBase::fullPageRect()
{
    const auto sheet = newSheet(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
    QCOMPARE(sheet->pageRect(DataTypes::FullPage), QRectF(0, 0, 414, 297));
    QCOMPARE(sheet->pageRect(DataTypes::LeftPage), QRectF(0, 0, 210, 297));
    QCOMPARE(sheet->pageRect(DataTypes::Spine), QRectF(0, 0, 0, 0));
    QCOMPARE(sheet->cropOffset(), QPointF(-3, -3));
    QCOMPARE(sheet->sceneRect(), QRectF(-30, -30, 270, 357));
    QCOMPARE(sheet->printPageRects(), QList<QRectF>{QRectF(0, 0, 210, 297)});
}

void TestSheetBase::themePackIds()
{
    ProjectTree tree;
    Sheet *sheet = tree.addSheet(2);
    tree.project.undoStack()->clear();
    sheet->setThemepackSheetId(4, QStringLiteral("abc"));
    QCOMPARE(sheet->themepackSheetHash(), QStringLiteral("4;abc|"));
    QCOMPARE(tree.project.undoStack()->count(), 1);
    QCOMPARE(tree.project.undoStack()->text(0), QStringLiteral("Themepack has changed"));
    tree.project.undoStack()->undo();
    QCOMPARE(sheet->themepackSheetHash(), QString());
    QCOMPARE(sheet->themepackSheetId(4), QStringLiteral("abc"));

    tree.project.suspendUndo();
    sheet->setThemepackSheetHash(QStringLiteral("4;abc|2;k|"), true);
    tree.project.resumeUndo();
    QCOMPARE(sheet->themepackSheetIds(), (QHash<int, QString>{{2, "k"}, {4, "abc"}}));
}

void TestSheetBase::malformedThemePackHash()
{
    const auto sheet = newSheet(Sheet::FirstPage);
    sheet->setThemepackSheetHash(QStringLiteral("x;|;;|4|abc;def|"), true);
    QCOMPARE(sheet->themepackSheetHash(), QStringLiteral("x;|;;|4|abc;def|"));
    QCOMPARE(sheet->themepackSheetIds(), (QHash<int, QString>{{0, "def"}}));
}

void TestSheetBase::layoutNameOutsideLayoutThemePack()
{
    ProjectTree tree;
    Sheet *sheet = tree.addSheet(2);
    sheet->setThemePackElementId(QStringLiteral("old"));
    LogCapture log;
    sheet->setLayoutName(QStringLiteral("new"));
    QCOMPARE(sheet->themePackElementId(), QStringLiteral("old"));
    QVERIFY(log.contains(QStringLiteral("could not change layout name for sheet:")));

    // A theme pack that is not the layout theme pack does not take it either.
    ThemePack pack;
    tree.project.setThemePack(&pack);
    log.clear();
    sheet->setLayoutName(QStringLiteral("new"));
    QCOMPARE(sheet->themePackElementId(), QStringLiteral("old"));
    QVERIFY(log.contains(QStringLiteral("could not change layout name for sheet:")));
    tree.project.setThemePack(nullptr);
}

void TestSheetBase::captions_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("photo book") << 1 << QStringList{"Cover", "1", "2 - 3", "4 - 5"};
    QTest::newRow("kind 4") << 4 << QStringList{"Back side - Front side", "1", "2 - 3", "4 - 5"};
    QTest::newRow("kind 6") << 6 << QStringList{"Back side - Front side", "1", "2 - 3", "4 - 5"};
    QTest::newRow("card") << 9 << QStringList{"Card Cover", "Card Inlay", "Card Inlay", "Card Inlay"};
}

void TestSheetBase::captions()
{
    QFETCH(int, productKind);
    QFETCH(QStringList, captions);

    ProjectTree tree;
    tree.setProductKind(productKind);
    for (int pages : {0, 1, 2, 2})
        tree.addSheet(pages);
    QStringList shown;
    for (const Sheet *sheet : tree.project.sheets())
        shown.append(sheet->displayName());
    QCOMPARE(shown, captions);
    QCOMPARE(tree.project.sheets().at(2)->pageLabels(), (QMap<int, QString>{{2, captions.at(2)}}));
}

void TestSheetBase::themePackCaptions()
{
    ProjectTree tree;
    ThemePack pack;
    tree.project.setThemePack(&pack);
    tree.addSheet(0, Sheet::Cover);
    Sheet *firstSpread = tree.addSheet(2, Sheet::DoublePage);
    Sheet *secondSpread = tree.addSheet(2, Sheet::DoublePage);
    Sheet *first = tree.addSheet(1, Sheet::FirstPage);
    Sheet *last = tree.addSheet(1, Sheet::LastPage);
    QCOMPARE(tree.project.sheets().at(0)->displayName(), QStringLiteral("Cover 1"));
    QCOMPARE(firstSpread->displayName(), QStringLiteral("Double 1"));
    QCOMPARE(secondSpread->displayName(), QStringLiteral("Double 2"));
    QCOMPARE(last->displayName(), QStringLiteral("Left 1"));
    LogCapture log;
    QCOMPARE(first->displayName(), QStringLiteral("Sheet"));
    QVERIFY(log.contains(QStringLiteral("unsupported themepack sheet type")));
    tree.project.setThemePack(nullptr);

    Sheet alone;
    QCOMPARE(alone.displayName(), QStringLiteral("Sheet"));
}

void TestSheetBase::pageNumbers_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("hidden"); // the sheet's number switched off: "left", "right" or none

    // A cover, then 24 counted pages: a first page, 11 spreads and a last page.
    QList<int> pages{0, 1};
    QList<int> types{0, 1};
    for (int i = 0; i < 11; ++i) {
        pages.append(2);
        types.append(2);
    }
    pages.append(1);
    types.append(3);

    QTest::newRow("cover") << pages << types << 0 << 0 << 0 << -1 << -1 << false << QString();
    QTest::newRow("first page") << pages << types << 0 << 0 << 1 << -1 << 1 << true << QString();
    QTest::newRow("first spread") << pages << types << 0 << 0 << 2 << 2 << 3 << true << QString();
    QTest::newRow("start offset 1") << pages << types << 1 << 0 << 2 << 1 << 2 << true << QString();
    QTest::newRow("last page") << pages << types << 0 << 0 << 13 << 24 << -1 << true << QString();
    QTest::newRow("end offset 2, last spread")
        << pages << types << 0 << 2 << 12 << 22 << -1 << true << QString();
    QTest::newRow("end offset 2, last page")
        << pages << types << 0 << 2 << 13 << -1 << -1 << false << QString();
    QTest::newRow("end offset 2, spread before")
        << pages << types << 0 << 2 << 11 << 20 << 21 << true << QString();
    QTest::newRow("end offset 3, last spread")
        << pages << types << 0 << 3 << 12 << -1 << -1 << false << QString();
    // A last page is a single left-hand page: its number follows the left switch, the one its
    // panel offers and the one older files' "no number on the last page" became.
    QTest::newRow("last page, left switched off")
        << pages << types << 0 << 0 << 13 << -1 << -1 << false << QStringLiteral("left");
    QTest::newRow("last page, right switched off")
        << pages << types << 0 << 0 << 13 << 24 << -1 << true << QStringLiteral("right");
    QTest::newRow("first page, right switched off")
        << pages << types << 0 << 0 << 1 << -1 << -1 << false << QStringLiteral("right");
    QTest::newRow("first page, left switched off")
        << pages << types << 0 << 0 << 1 << -1 << 1 << true << QStringLiteral("left");
    QTest::newRow("spread first") << QList<int>{0, 2} << QList<int>{0, 2} << 0 << 0 << 1 << 1 << 2 << true
                                  << QString();
}

void TestSheetBase::pageNumbers()
{
    QFETCH(QList<int>, pages);
    QFETCH(QList<int>, types);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, index);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, shown);
    QFETCH(QString, hidden);

    ProjectTree tree;
    Pagination *pagination = tree.paginate(start, end);
    for (int i = 0; i < pages.size(); ++i)
        tree.addSheet(pages.at(i), types.at(i));
    Sheet *sheet = tree.project.sheets().at(index);
    tree.project.suspendUndo();
    if (hidden == QLatin1String("left"))
        sheet->setLeftPaginationVisible(false);
    else if (hidden == QLatin1String("right"))
        sheet->setRightPaginationVisible(false);
    tree.project.resumeUndo();
    int l = 0, r = 0;
    QCOMPARE(tree.project.sheets().at(index)->pageNumbers(l, r), shown ? pagination : nullptr);
    QCOMPARE(l, left);
    QCOMPARE(r, right);
}

void TestSheetBase::pageNumberEdges()
{
    ProjectTree tree;
    Pagination *pagination = tree.paginate(0, 0);
    tree.addSheet(0, Sheet::Cover);
    Sheet *spread = tree.addSheet(2);
    int l = 0, r = 0;
    tree.project.suspendUndo();
    spread->setLeftPaginationVisible(false);
    tree.project.resumeUndo();
    QCOMPARE(spread->pageNumbers(l, r), pagination);
    QCOMPARE(l, -1);
    QCOMPARE(r, 2);
    tree.project.suspendUndo();
    spread->setRightPaginationVisible(false);
    tree.project.resumeUndo();
    QVERIFY(!spread->pageNumbers(l, r));

    tree.project.suspendUndo();
    spread->setRightPaginationVisible(true);
    pagination->setActive(false);
    tree.project.resumeUndo();
    QVERIFY(!spread->pageNumbers(l, r));
    tree.project.suspendUndo();
    pagination->setActive(true);
    tree.project.resumeUndo();

    // Covers and back covers of kinds 27 and 28 get none.
    for (int kind : {27, 28}) {
        tree.setProductKind(kind);
        for (int type : {0, 10}) {
            spread->setType(type);
            QVERIFY(!spread->pageNumbers(l, r));
        }
        spread->setType(Sheet::DoublePage);
        QVERIFY(spread->pageNumbers(l, r));
    }
}

void TestSheetBase::barcodeHintAndCorners()
{
    const auto sheet = newSheet(Sheet::FirstPage, QSizeF(216, 303), QRectF(3, 3, 210, 297));
    QCOMPARE(sheet->pageBarcodeRect(), QRectF(10, 285, 30, 11));
    for (int type = 0; type < 12; ++type) {
        sheet->setType(type);
        QCOMPARE(sheet->hidesCornerPageNumbers(), type == Sheet::FirstAndLast);
    }

    // A new project's file is a temporary one until it is saved.
    for (int kind : {1, 7, 10, 18, 19, 27, 28}) {
        ProjectTree tree;
        QString error;
        QVERIFY2(tree.project.createFile(error), qPrintable(error));
        tree.setProductKind(kind);
        tree.addSheet(0, Sheet::Cover);
        Sheet *second = tree.addSheet(2);
        Sheet *third = tree.addSheet(2);
        const bool hinted = kind == 7 || kind == 10 || kind == 18 || kind == 19 || kind == 27;
        QCOMPARE(second->showsFirstPageHint(), hinted);
        QVERIFY(!third->showsFirstPageHint());
        QVERIFY(!tree.project.sheets().at(0)->showsFirstPageHint());
    }
    QVERIFY(!sheet->showsFirstPageHint());
}

void TestSheetBase::descriptions()
{
    const auto sheet = newSheet(Sheet::FirstPage);
    QCOMPARE(sheet->debugDescription(), QStringLiteral("p(--, --) Sheet(Sheet)"));
    LogCapture log;
    sheet->dumpXml();
    QVERIFY(log.contains(QStringLiteral("p(--, --) Sheet(Sheet) {\n")));
    QVERIFY(log.contains(QStringLiteral("<Layer ")));
    log.clear();
    sheet->dumpBackgroundColors();
    QVERIFY(log.contains(QStringLiteral("BackgroundColorMode Single")));
    QVERIFY(log.contains(QStringLiteral("FullPage")));
}

void TestSheetBase::projectConnectionIsUnique()
{
    ProjectTree tree;
    auto *sheet = new CountingSheet;
    sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    tree.project.addSheet(sheet);
    for (int i = 0; i < 3; ++i) {
        sheet->setProject(&tree.project);
        tree.project.connectToRoot();
    }
    sheet->received = 0;
    sheet->setSize(QSizeF(300, 200));
    // The sheet's own change and the three layers following it.
    QCOMPARE(sheet->received, 4);

    // Detached, it hears nothing; attached again, once.
    sheet->setProject(nullptr);
    sheet->received = 0;
    tree.project.undoStack()->undo();
    QCOMPARE(sheet->received, 0);
    sheet->setProject(&tree.project);
    tree.project.suspendUndo();
    sheet->setMode(1);
    tree.project.resumeUndo();
    QCOMPARE(sheet->received, 1);
}

void TestSheetBase::backgroundLayout()
{
    const auto sheet = newSheet(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    BackgroundImageItem *left = sheet->backgroundImageItem(DataTypes::LeftPage);
    BackgroundImageItem *full = sheet->backgroundImageItem(DataTypes::FullPage);
    left->setImageHash(QStringLiteral("abc"));
    left->setImageSize(QSizeF(100, 100));
    full->setPos(QPointF(5, 5));
    sheet->setSize(QSizeF(400, 300));
    sheet->layoutBackgroundImageItems();
    QCOMPARE(full->geometry(), QRectF(0, 0, 794, 300));
    QCOMPARE(left->geometry(), QRectF(0, 0, 400, 300));
    QCOMPARE(left->imageSize(), QSizeF(400, 400));
    QCOMPARE(left->imagePos(), QPointF(0, -50));
    // Without a photo the photo geometry stays as initialised.
    QCOMPARE(full->imageSize(), QSizeF(0, 0));
    QCOMPARE(full->imagePos(), QPointF(0, 0));
}

void TestSheetBase::descriptionsInProject()
{
    ProjectTree tree;
    QString error;
    QVERIFY2(tree.project.createFile(error), qPrintable(error));
    tree.setProductKind(1);
    tree.addSheet(0, Sheet::Cover);
    Sheet *spread = tree.addSheet(2);
    const QString file = QFileInfo(tree.project.dbFile()->fileName()).fileName();
    QVERIFY(!file.isEmpty());
    const QString title = tree.product->title();
    QCOMPARE(spread->debugDescription(), QStringLiteral("p(%1, %2) Sheet(1 - 2)").arg(file, title));

    auto *text = new TextItem;
    text->initialize(QPointF(1.5, 2), QSizeF(30, 10));
    tree.project.suspendUndo();
    spread->contentLayer()->addItem(text);
    tree.project.resumeUndo();
    QCOMPARE(
        text->debugDescription(),
        QStringLiteral("p(%1, %2) s(1 - 2) l(1) TextItem(index(0) coord(QRectF(1.5, 2 30x10)) content(0))")
            .arg(file, title));

    // A project whose file is not temporary shows no first-page hint.
    ProjectTree saved;
    saved.setProductKind(7);
    saved.addSheet(0, Sheet::Cover);
    QVERIFY(!saved.addSheet(2)->showsFirstPageHint());
}

void TestSheetBase::designStyleOnBookPages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("mode");
    QTest::addColumn<BackgroundColorMap>("expected");
    // The style gives the left pages red, the right pages blue.
    QTest::newRow("double page") << int(Sheet::DoublePage) << 2 << 0
                                 << colours({{DataTypes::LeftPage, QColor(Qt::red)},
                                             {DataTypes::RightPage, QColor(Qt::blue)},
                                             {DataTypes::FullPage, QColor(Qt::transparent)}});
    // A book's first page lies right of the binding, its last page left of it.
    QTest::newRow("first page") << int(Sheet::FirstPage) << 1 << 1
                                << colours({{DataTypes::FullPage, QColor(Qt::blue)}});
    QTest::newRow("last page") << int(Sheet::LastPage) << 1 << 1
                               << colours({{DataTypes::FullPage, QColor(Qt::red)}});
}

// The project's design style of page sides on a sheet: the book's single pages take the colour of
// their side as their whole page instead of showing no background.
void TestSheetBase::designStyleOnBookPages()
{
    QFETCH(int, type);
    QFETCH(int, pages);
    QFETCH(int, mode);
    QFETCH(BackgroundColorMap, expected);
    ProjectTree tree;
    tree.addSheet(0, Sheet::Cover);
    Sheet *sheet = tree.addSheet(pages, type);
    ProjectDesignStyle style;
    style.setBackgroundColorMode(ProjectDesignStyle::PageSidesMode);
    style.setBackgroundColor(colours({{DataTypes::LeftPage, QColor(Qt::red)},
                                      {DataTypes::RightPage, QColor(Qt::blue)},
                                      {DataTypes::FullPage, QColor(Qt::transparent)}}));
    tree.project.suspendUndo();
    sheet->setBackgroundColor(DataTypes::FullPage, QColor(Qt::green), true);
    sheet->applyProjectDesignStyle(&style, false);
    tree.project.resumeUndo();
    QCOMPARE(sheet->backgroundColorMode(), mode);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(sheet->backgroundColor(it.key()), it.value());
}

VELMORA_TEST_MAIN(TestSheetBase)
#include "tst_sheetbase.moc"
