// The version upgrade of a read project: which steps a version takes and in what order, each
// step's change, the font repair of every reading, and when an upgraded file is written back.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "ProjectXmlFixture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "model/BackgroundImageItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/BuiltInFonts.h"
#include "util/Utilities.h"

#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace velmora::test;

namespace {

const QStringList kSteps = {"0.0.11",  "0.0.13",  "0.0.24",  "0.0.25", "1.0.10", "1.1.3",
                            "1.1.3.1", "1.1.3.4", "1.1.5.4", "2.0.4",  "2.2.8",  "3.3.0"};

Product *product(const QString &id)
{
    return ProductManager::instance()->product(id);
}

std::unique_ptr<Project> createEmpty(const QString &productId)
{
    QString error;
    return std::unique_ptr<Project>(Project::createEmpty(product(productId), false, error));
}

// The element of the project with its version replaced.
QDomDocument documentAtVersion(Project *project, const QString &version)
{
    QDomDocument document = projectDocument(project);
    document.documentElement().setAttribute(QStringLiteral("version"), version);
    return document;
}

QStringList upgradeSteps(const LogCapture &log)
{
    QStringList steps;
    for (const QString &line : log.texts()) {
        const int at = line.indexOf(QStringLiteral("to version: \""));
        if (line.contains(QStringLiteral("upgrading project")) && at >= 0)
            steps << line.mid(at + 13).chopped(1);
    }
    return steps;
}

TextItem *addText(Sheet *sheet, const QString &html)
{
    auto *text = new TextItem;
    text->initialize(QPointF(10, 10), QSizeF(80, 30));
    text->setHtmlString(html);
    sheet->contentLayer()->addItem(text);
    return text;
}

ImageItem *addImageBox(Sheet *sheet, const QString &uniqueId)
{
    auto *box = new ImageItem;
    box->initialize(QPointF(20, 20), QSizeF(40, 40));
    box->setImageUniqueId(uniqueId);
    sheet->contentLayer()->addItem(box);
    return box;
}

// The distinct (family, bold, italic) of the characters of an HTML text.
QSet<QString> characterFonts(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QSet<QString> fonts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            fonts.insert(QStringLiteral("%1 %2 %3")
                             .arg(format.fontFamilies().toStringList().value(0))
                             .arg(format.fontWeight() > QFont::Medium ? "bold" : "normal")
                             .arg(format.fontItalic() ? "italic" : "upright"));
        }
    }
    return fonts;
}

int backupRows(const QString &path)
{
    return sqlite3(path, QStringLiteral("select count(*) from document_backup")).trimmed().toInt();
}

} // namespace

class TestProjectUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void stepChain_data();
    void stepChain();
    void themePackDesignSkipsTheFileSteps();
    void legacyAlbumsAndWritingBack();
    void newerProjectIsLeftAsItIs();

    void spineSteps_data();
    void spineSteps();
    void coverCorrectionOfThreeProducts();
    void pageNumberVisibility();
    void pageNumberVisibilityWithOneSheet();
    void alignmentIntoTheText();
    void pageNumberColourAndStyles();
    void canvasRenames_data();
    void canvasRenames();
    void grungeBorders();
    void uniqueImageIds();

    void fontRepair();

private:
    QString savedPath(const QString &name) const { return QDir(mSaved).filePath(name); }
    QString mSaved;
};

void TestProjectUpgrade::initTestCase()
{
    mSaved = QDir::home().filePath(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(mSaved));
    QVERIFY(!builtInFontFamilies().isEmpty());
    QList<Product *> products;
    auto add = [&](ProductFixture fixture, const QString &id, int kind) {
        fixture.id = id;
        fixture.type = productTypeText(kind);
        products << fixture.make().release();
    };
    const int book = int(Product::ProductType::Book);
    const int canvas = int(Product::ProductType::Canvas);
    ProductFixture plain;
    for (const char *id : {"UpgradeBook", "Jumbo_Landscape", "Jumbo_Hochformat", "Maxi"})
        add(plain, QString::fromLatin1(id), book);
    ProductFixture oriented;
    oriented.attributes +=
        QStringLiteral(R"(<orientation id="portrait" default="1"/><orientation id="landscape"/>)");
    for (const char *id : {"Canvas_60x40", "Canvas_40x60", "Canvas_90x60", "Canvas_60x90"})
        add(oriented, QString::fromLatin1(id), canvas);
    add(plain, QStringLiteral("CanvasWithoutOrientation"), canvas);
    ProductManager::instance()->adoptProductsForTesting(products);
}

void TestProjectUpgrade::cleanup()
{
    QVERIFY(settleQueueManager());
}

void TestProjectUpgrade::stepChain_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("firstStep"); // index into kSteps; 12: none
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("text") << QStringLiteral("abc") << 0;
    for (int i = 0; i < kSteps.size(); ++i) {
        // Just below each step: the last part one less, or a part dropped.
        QStringList parts = kSteps.at(i).split(QLatin1Char('.'));
        if (parts.constLast() == QLatin1String("0"))
            parts.removeLast();
        parts.last() = QString::number(parts.constLast().toInt() - 1);
        const QString below = parts.join(QLatin1Char('.'));
        QTest::newRow(qPrintable(QStringLiteral("below %1").arg(kSteps.at(i)))) << below << i;
    }
    QTest::newRow("at 1.1.3") << QStringLiteral("1.1.3") << 6;
    QTest::newRow("suffix") << QStringLiteral("1.2.3-4") << 9;
    QTest::newRow("current") << QStringLiteral("3.3.0") << 12;
    QTest::newRow("newer") << QStringLiteral("7.0.0") << 12;
}

void TestProjectUpgrade::stepChain()
{
    QFETCH(QString, version);
    QFETCH(int, firstStep);
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    QDomDocument document = documentAtVersion(source.get(), version);
    LogCapture log;
    std::unique_ptr<Project> project = readProject(document.documentElement());
    QCOMPARE(upgradeSteps(log), kSteps.mid(firstStep));
    QCOMPARE(project->version().toString(), firstStep < kSteps.size() ? QStringLiteral("3.3.0") : version);
    QCOMPARE(project->isModified(), firstStep < kSteps.size());
}

void TestProjectUpgrade::themePackDesignSkipsTheFileSteps()
{
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    QDomDocument document = documentAtVersion(source.get(), QStringLiteral("0.0.10"));
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(error));
    LogCapture log;
    std::unique_ptr<Project> design = readProject(document.documentElement(), &pack);
    QCOMPARE(upgradeSteps(log), kSteps.mid(2));
}

void TestProjectUpgrade::legacyAlbumsAndWritingBack()
{
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    QDomDocument document = documentAtVersion(source.get(), QStringLiteral("0.0.12"));
    QDomElement element = document.documentElement();
    auto legacy = [&](QDomElement parent, const QString &id, const QString &name) {
        QDomElement album = document.createElement(QStringLiteral("Album"));
        album.setAttribute(QStringLiteral("aid"), id);
        album.setAttribute(QStringLiteral("size"), QStringLiteral("7"));
        album.setAttribute(QStringLiteral("name"), name);
        album.setAttribute(QStringLiteral("type"), QStringLiteral("1"));
        album.setAttribute(QStringLiteral("coverPicture"), QStringLiteral("file:///c.jpg"));
        parent.appendChild(album);
    };
    legacy(element, QStringLiteral("/b"), QStringLiteral("b"));
    QDomElement holder = document.createElement(QStringLiteral("favoriteImageIds"));
    element.appendChild(holder);
    legacy(holder, QStringLiteral("/a"), QStringLiteral("a"));
    const QByteArray bytes = documentBytes(document);

    for (const bool realFile : {true, false}) {
        const QString path = realFile ? savedPath(QStringLiteral("legacy.velmora"))
                                      : QDir(QDir::tempPath()).filePath(QStringLiteral("legacy.velmora"));
        QVERIFY(writeProjectFile(product(QStringLiteral("UpgradeBook")), path, bytes));
        const int before = backupRows(path);
        QString error;
        std::unique_ptr<Document> opened(Document::createFromFile(path, error));
        QVERIFY2(opened, qPrintable(error));
        Project *project = opened->asProject();
        QCOMPARE(project->version().toString(), QStringLiteral("3.3.0"));
        const QList<AlbumLink> albums = project->albums();
        QCOMPARE(albums.size(), 2);
        // Document order, not sorted by name.
        QCOMPARE(albums.at(0).key, QStringLiteral("/b"));
        QCOMPARE(albums.at(1).key, QStringLiteral("/a"));
        QCOMPARE(albums.at(1).lastKnownSize, 7);
        QCOMPARE(albums.at(1).lastUsedName, QStringLiteral("a"));
        QCOMPARE(albums.at(1).coverLink, QUrl(QStringLiteral("file:///c.jpg")));
        QCOMPARE(backupRows(path), realFile ? before + 1 : before);
        // The save clears the flag; the temporary file keeps it.
        QCOMPARE(project->isModified(), !realFile);
    }
}

void TestProjectUpgrade::newerProjectIsLeftAsItIs()
{
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    TextItem *text = addText(source->sheets().at(1), QStringLiteral("<p>fine</p>"));
    const QString html = text->htmlString();
    ImageItem *box = addImageBox(source->sheets().at(1), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    Q_UNUSED(box)
    QDomDocument document = documentAtVersion(source.get(), QStringLiteral("7.0.0"));
    const QString path = savedPath(QStringLiteral("newer.velmora"));
    QVERIFY(writeProjectFile(product(QStringLiteral("UpgradeBook")), path, documentBytes(document)));
    const int before = backupRows(path);
    QString error;
    LogCapture log;
    std::unique_ptr<Document> opened(Document::createFromFile(path, error));
    QVERIFY2(opened, qPrintable(error));
    Project *project = opened->asProject();
    QVERIFY(upgradeSteps(log).isEmpty());
    QCOMPARE(project->version().toString(), QStringLiteral("7.0.0"));
    QVERIFY(!project->isModified());
    QCOMPARE(backupRows(path), before);
    // Fonts that are fine leave the text as it was, byte for byte.
    QCOMPARE(project->textItems(QStringLiteral("TextItem")).size(), 1);
    QCOMPARE(project->textItems(QStringLiteral("TextItem")).constFirst()->htmlString(), html);
    // The MD5 of nothing that earlier versions stored reads as no photo.
    bool found = false;
    for (const ImageItem *item : project->imageItems()) {
        if (qstrcmp(item->metaObject()->className(), "ImageItem") == 0) {
            found = true;
            QCOMPARE(item->imageUniqueId(), QString());
        }
    }
    QVERIFY(found);
}

void TestProjectUpgrade::spineSteps_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("recomputed");
    QTest::newRow("0.0.10") << QStringLiteral("0.0.10") << true;
    QTest::newRow("0.0.24") << QStringLiteral("0.0.24") << true;
    QTest::newRow("0.0.25") << QStringLiteral("0.0.25") << false;
}

void TestProjectUpgrade::spineSteps()
{
    QFETCH(QString, version);
    QFETCH(bool, recomputed);
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    auto *cover = qobject_cast<CoverSheet *>(source->sheets().constFirst());
    QVERIFY(cover);
    const double computed = cover->spineWidth();
    QDomDocument document = documentAtVersion(source.get(), version);
    QDomElement coverElement = document.documentElement().firstChildElement(QStringLiteral("CoverSheet"));
    QVERIFY(!coverElement.isNull());
    coverElement.setAttribute(QStringLiteral("spineWidth"), QStringLiteral("31"));
    std::unique_ptr<Project> project = readProject(document.documentElement());
    const auto *read = qobject_cast<CoverSheet *>(project->sheets().constFirst());
    QCOMPARE(read->spineWidth(), recomputed ? computed : 31.0);
}

void TestProjectUpgrade::coverCorrectionOfThreeProducts()
{
    for (const char *name : {"Maxi", "Jumbo_Landscape", "Jumbo_Hochformat", "UpgradeBook"}) {
        const QString id = QString::fromLatin1(name);
        std::unique_ptr<Project> source = createEmpty(id);
        QDomDocument document = documentAtVersion(source.get(), QStringLiteral("0.0.23"));
        QDomElement coverElement = document.documentElement().firstChildElement(QStringLiteral("CoverSheet"));
        coverElement.setAttribute(QStringLiteral("sizeWithoutSpine"), QStringLiteral("QSizeF(100, 100)"));
        std::unique_ptr<Project> project = readProject(document.documentElement());
        const auto *cover = qobject_cast<CoverSheet *>(project->sheets().constFirst());
        const bool corrected = id != QLatin1String("UpgradeBook");
        QCOMPARE(cover->sizeWithoutSpine() == project->product()->coverSize(), corrected);
        if (!corrected)
            continue;
        for (DataTypes::BackgroundPosition position :
             {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine}) {
            const BackgroundImageItem *background = cover->backgroundImageItem(position);
            if (background)
                QCOMPARE(background->geometry(), cover->pageRect(position));
        }
    }
}

void TestProjectUpgrade::pageNumberVisibility()
{
    for (const QString &version : {QStringLiteral("1.0.9"), QStringLiteral("1.0.10")}) {
        std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
        QVERIFY(source->pagination());
        source->pagination()->setFirstPageVisible(false);
        source->pagination()->setLastPageVisible(false);
        source->pagination()->setActive(true);
        const QList<Sheet *> sheets = source->sheets();
        QCOMPARE(sheets.at(1)->type(), int(Sheet::FirstPage));
        QCOMPARE(sheets.constLast()->type(), int(Sheet::LastPage));
        for (Sheet *sheet : sheets) {
            sheet->setLeftPaginationVisible(true);
            sheet->setRightPaginationVisible(true);
        }
        QDomDocument document = documentAtVersion(source.get(), version);
        std::unique_ptr<Project> project = readProject(document.documentElement());
        const bool moved = version == QLatin1String("1.0.9");
        QCOMPARE(project->sheets().at(1)->rightPaginationVisible(), !moved);
        QVERIFY(project->sheets().at(1)->leftPaginationVisible());
        QCOMPARE(project->sheets().constLast()->leftPaginationVisible(), !moved);
        QVERIFY(project->sheets().constLast()->rightPaginationVisible());
        QVERIFY(project->sheets().at(2)->leftPaginationVisible());
        // The first and the last page show no number when the older file said so.
        int left = 0;
        int right = 0;
        for (const Sheet *sheet : {project->sheets().at(1), project->sheets().constLast()})
            QCOMPARE(sheet->pageNumbers(left, right) != nullptr, !moved);
    }
}

void TestProjectUpgrade::pageNumberVisibilityWithOneSheet()
{
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    source->pagination()->setFirstPageVisible(false);
    QDomDocument document = documentAtVersion(source.get(), QStringLiteral("1.0.9"));
    QDomElement element = document.documentElement();
    const QList<Sheet *> sheets = source->sheets();
    QDomElement child =
        element.firstChildElement(QString::fromLatin1(sheets.constFirst()->metaObject()->className()));
    QDomElement next = child.nextSiblingElement();
    while (!next.isNull() && next.tagName() != QLatin1String("magnetDefinition") &&
           next.tagName() != QLatin1String("AlbumKeys")) {
        const QDomElement after = next.nextSiblingElement();
        element.removeChild(next);
        next = after;
    }
    LogCapture log;
    std::unique_ptr<Project> project = readProject(element);
    QCOMPARE(project->sheets().size(), 1);
    QVERIFY(upgradeSteps(log).contains(QStringLiteral("1.0.10")));
}

void TestProjectUpgrade::alignmentIntoTheText()
{
    for (const QString &version : {QStringLiteral("1.1.2"), QStringLiteral("1.1.3")}) {
        std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
        TextItem *text = addText(source->sheets().at(1), QStringLiteral("<p>one</p><p>two</p>"));
        text->textItemStyle()->setAlignment(Qt::AlignHCenter);
        text->setHtmlString(QStringLiteral("<p>one</p><p>two</p>"));
        QDomDocument document = documentAtVersion(source.get(), version);
        std::unique_ptr<Project> project = readProject(document.documentElement());
        QTextDocument read;
        read.setHtml(project->textItems(QStringLiteral("TextItem")).constFirst()->htmlString());
        QCOMPARE(read.blockCount(), 2);
        for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
            QCOMPARE(bool(block.blockFormat().alignment() & Qt::AlignHCenter),
                     version == QLatin1String("1.1.2"));
    }
}

void TestProjectUpgrade::pageNumberColourAndStyles()
{
    // Allan has no bold or italic face, Arial both.
    QVERIFY(!hasFontStyle(QStringLiteral("Allan"), FontStyle::Bold));
    QVERIFY(hasFontStyle(QStringLiteral("Arial"), FontStyle::Bold | FontStyle::Italic));
    for (const QString &family : {QStringLiteral("Allan"), QStringLiteral("Arial")}) {
        std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
        QTextCharFormat format = source->pagination()->format();
        format.setForeground(QColor(200, 10, 20));
        format.setFontFamilies({family});
        format.setFontWeight(QFont::Bold);
        format.setFontItalic(true);
        source->pagination()->setFormat(format);
        QDomDocument document = documentAtVersion(source.get(), QStringLiteral("1.1.3"));
        std::unique_ptr<Project> project = readProject(document.documentElement());
        for (const Sheet *sheet : project->sheets()) {
            QCOMPARE(sheet->leftPaginationColor(), QColor(200, 10, 20));
            QCOMPARE(sheet->rightPaginationColor(), QColor(200, 10, 20));
        }
        const bool kept = family == QLatin1String("Arial");
        QCOMPARE(project->pagination()->format().fontWeight() == QFont::Bold, kept);
        QCOMPARE(project->pagination()->format().fontItalic(), kept);
    }
}

void TestProjectUpgrade::canvasRenames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("orientation");
    QTest::newRow("old id") << "Canvas_60x40"
                            << "1.1.5.3"
                            << "Canvas_40x60"
                            << "landscape";
    QTest::newRow("other old id") << "Canvas_90x60"
                                  << "1.1.5"
                                  << "Canvas_60x90"
                                  << "landscape";
    QTest::newRow("current id") << "Canvas_40x60"
                                << "1.1.5.3"
                                << "Canvas_40x60"
                                << "landscape";
    QTest::newRow("not older") << "Canvas_60x40"
                               << "1.1.5.4"
                               << "Canvas_60x40"
                               << "portrait";
    QTest::newRow("without option") << "CanvasWithoutOrientation"
                                    << "1.1.5.3"
                                    << "CanvasWithoutOrientation"
                                    << "";
}

void TestProjectUpgrade::canvasRenames()
{
    QFETCH(QString, stored);
    QFETCH(QString, version);
    QFETCH(QString, productId);
    QFETCH(QString, orientation);
    std::unique_ptr<Project> source = createEmpty(stored);
    QVERIFY(source);
    QDomDocument document = documentAtVersion(source.get(), version);
    std::unique_ptr<Project> project = readProject(document.documentElement());
    QCOMPARE(project->product()->productId(), productId);
    QCOMPARE(project->attribute(ProductAttribute::orientation).id(), orientation);
}

void TestProjectUpgrade::grungeBorders()
{
    for (const QString &version : {QStringLiteral("2.0.3"), QStringLiteral("2.0.4")}) {
        std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
        for (const QString &border : {QStringLiteral("grunge_03"), QStringLiteral("frame_grunge")}) {
            ImageItem *box = addImageBox(source->sheets().at(1), border);
            auto *style = new BorderImageItemStyle;
            style->setBorderId(border);
            box->setItemStyle(style);
        }
        QDomDocument document = documentAtVersion(source.get(), version);
        std::unique_ptr<Project> project = readProject(document.documentElement());
        QStringList borders;
        for (const ImageItem *box : project->imageItems(QStringLiteral("ImageItem"))) {
            const auto *style = qobject_cast<const BorderImageItemStyle *>(box->itemStyle());
            borders << (style ? style->borderId()
                              : QStringLiteral("<%1>").arg(box->itemStyle()->metaObject()->className()));
        }
        QCOMPARE(borders.size(), 2);
        // The grunge border became the class's default style; others stay.
        QCOMPARE(borders.at(0) == QLatin1String("grunge_03"), version == QLatin1String("2.0.4"));
        QCOMPARE(borders.at(1), QStringLiteral("frame_grunge"));
    }
}

void TestProjectUpgrade::uniqueImageIds()
{
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    addImageBox(source->sheets().at(1), QStringLiteral("photo-1"));
    addImageBox(source->sheets().at(1), QString());
    addImageBox(source->sheets().at(1), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QDomDocument document = documentAtVersion(source.get(), QStringLiteral("3.2.9"));
    std::unique_ptr<Project> project = readProject(document.documentElement());
    QStringList ids;
    for (const ImageItem *box : project->imageItems(QStringLiteral("ImageItem")))
        ids << box->imageUniqueId();
    QCOMPARE(ids, QStringList({md5Hex(QByteArrayLiteral("photo-1")), QString(), QString()}));
}

void TestProjectUpgrade::fontRepair()
{
    std::unique_ptr<Project> source = createEmpty(QStringLiteral("UpgradeBook"));
    Sheet *sheet = source->sheets().at(1);
    // A style family we do not ship.
    TextItem *unknown =
        addText(sheet, QStringLiteral(
                           "<p>x <span style=\"font-family:'Lato';\">y</span> "
                           "<span style=\"font-size:24pt; font-weight:700; color:#ff0000;\">z</span></p>"));
    QTextCharFormat format = unknown->textItemStyle()->format();
    format.setFontFamilies({QStringLiteral("No Such Family")});
    unknown->textItemStyle()->setFormat(format);
    // Bold in a family without bold face, and bold Arial beside it.
    TextItem *bold = addText(
        sheet, QStringLiteral(
                   "<p><span style=\"font-family:'Allan'; font-weight:700;\">a</span>"
                   "<span style=\"font-family:'Arial'; font-weight:700; font-style:italic;\">b</span></p>"));
    bold->textItemStyle()->setFormat(QTextCharFormat());
    QTextCharFormat arial;
    arial.setFontFamilies({QStringLiteral("Arial")});
    bold->textItemStyle()->setFormat(arial);
    // Fine fonts.
    TextItem *fine = addText(
        sheet, QStringLiteral("<p><span style=\"font-family:'Arial'; font-weight:700;\">c</span></p>"));
    fine->textItemStyle()->setFormat(arial);
    const QString fineHtml = fine->htmlString();

    QDomDocument document = documentAtVersion(source.get(), QStringLiteral("3.3.0"));
    std::unique_ptr<Project> project = readProject(document.documentElement());
    QVERIFY(!project->isModified());
    const QList<TextItem *> texts = project->textItems(QStringLiteral("TextItem"));
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0)->textItemStyle()->format().fontFamilies().toStringList(), QStringList{"Arial"});
    for (const QString &font : characterFonts(texts.at(0)->htmlString()))
        QVERIFY2(font.startsWith(QStringLiteral("Arial ")), qPrintable(font));
    // Only the family is replaced: a word's own size, weight and colour stay.
    QTextDocument repaired;
    repaired.setHtml(texts.at(0)->htmlString());
    QTextCursor word(&repaired);
    word.setPosition(repaired.toPlainText().indexOf(QLatin1Char('z')) + 1);
    QCOMPARE(word.charFormat().fontPointSize(), 24.0);
    QCOMPARE(word.charFormat().fontWeight(), 700);
    QCOMPARE(word.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(characterFonts(texts.at(1)->htmlString()),
             QSet<QString>({QStringLiteral("Allan normal upright"), QStringLiteral("Arial normal italic")}));
    QCOMPARE(texts.at(2)->htmlString(), fineHtml);
}

VELMORA_TEST_MAIN(TestProjectUpgrade)
#include "tst_projectupgrade.moc"
