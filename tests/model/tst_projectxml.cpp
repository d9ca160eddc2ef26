// The project element: a full round trip, the reader's defaults, bounds and replacements, the
// parts a theme-pack design leaves out, unknown and foreign elements, and the opening of files
// that are restored, name no product or carry addresses.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "ProjectXmlFixture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "model/AttributeValueKey.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <memory>

using namespace velmora::test;

namespace {

// Catalogue ids that initTestCase looks up before any test runs. An id that no longer resolves
// fails there and Qt Test then runs none of the tests, so the tests can use these products without
// a null check.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kCalendar = QStringLiteral("Calendar_A4_Portrait");
const QString kPhotoStrip = QStringLiteral("Photostrips_5x15");

// Searches the shared manager by id, so it finds the loaded catalogue and also the Xml... fixture
// products that initTestCase hands over. The result is passed on unchecked.
Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// Takes ownership of the raw pointer that Project::createEmpty returns. The error text is dropped
// here, so a failed creation shows only as a null result.
std::unique_ptr<Project> createEmpty(const QString &productId)
{
    QString error;
    return std::unique_ptr<Project>(Project::createEmpty(catalogueProduct(productId), false, error));
}

// The element of a new project of the product.
QDomDocument newProjectDocument(const QString &productId)
{
    // The project lives only for this call. Callers get the document alone, change its attributes
    // or children, and let readProject build a second project from it.
    std::unique_ptr<Project> project = createEmpty(productId);
    return projectDocument(project.get());
}

// QDomElement is a handle to a shared node, so the copy taken by value still changes the caller's
// document. The parent must already belong to a document, because that document creates the new
// element. The element goes in last, so a reader going in order meets it after the existing
// children.
QDomElement appendElement(QDomElement parent, const QString &name,
                          const QList<QPair<QString, QString>> &attributes)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    for (const auto &attribute : attributes)
        element.setAttribute(attribute.first, attribute.second);
    parent.appendChild(element);
    return element;
}

// Lists element children in document order, skipping text and comments. Repeated names stay in the
// list, so comparing it checks the order and the number of elements at once.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

} // namespace

// Tests of how a project is written to XML and read back. They start from a new project of a known
// product, usually alter its document, then read it in memory with readProject or from disk
// through writeProjectFile and Document::createFromFile. The second way is needed where pictures,
// backups or pruning in the database matter. Products and the save folder are shared from
// initTestCase, while projects are built inside the tests, so the tests do not depend on their
// order.
class TestProjectXml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void roundTripOfEveryChildKind();
    void textsWithForbiddenCharactersReadBack();

    void tabStopDistance_data();
    void tabStopDistance();
    void counters_data();
    void counters();
    void currentSheet_data();
    void currentSheet();
    void garbageValues();

    void uncheckedOptionAndUnknownKeys();
    void replacedCoverMaterialShowsItsTexture();
    void photoStripStyleOnlyForStrips();
    void magnetDefinitions_data();
    void magnetDefinitions();
    void albums();
    void themePackDesignLeavesOutItsLists();
    void foreignElements();
    void pageCountAboveTheMaximum();
    void unusedPhotosArePrunedUnlessElementsWereSkipped();
    void textureOutsideOurFoldersIsNotShown();

    void unknownProductIsRefused();
    void restoredFileIsMarked();
    void autoFillAddressesAreNotFetched();

private:
    // Valid only after initTestCase has set mSaved. The folder is shared by the tests, so a new
    // test needs a file name of its own.
    QString savedPath(const QString &name) const { return QDir(mSaved).filePath(name); }

    // Folder below the home directory, set and created once in initTestCase.
    QString mSaved;
};

void TestProjectXml::initTestCase()
{
    // The material pictures the build stages beside the program.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    // The catalogue is loaded first because the three product checks below rely on it. The fixture
    // products are added afterwards and are found through the same lookup.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    mSaved = QDir::home().filePath(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(mSaved));
    QVERIFY(catalogueProduct(kBook));
    QVERIFY(catalogueProduct(kCalendar));
    QVERIFY(catalogueProduct(kPhotoStrip));

    // Fixture products: a material book whose default material has a texture and allows fewer
    // embossing colours than the product offers, a book with a page grid and a small book.
    ProductFixture material;
    material.id = QStringLiteral("XmlMaterialBook");
    material.type = productTypeText(int(Product::ProductType::MaterialCoverBook));
    // The values are chosen so that different fallbacks give different answers: copper is the
    // first colour, gold the default colour and silver the first one allowed on silk. A stored
    // gold on silk-red therefore shows by its replacement which rule was applied.
    material.attributes += QStringLiteral(
        R"(<coverMaterial id="silk-red" default="1" texture="silk" embossingColors="silver;transparent"/>)"
        R"(<coverMaterial id="leather-black" texture="leather" embossingColors="gold;silver"/>)"
        R"(<embossingColor id="copper" color="#B87333"/><embossingColor id="gold" default="1" color="#D4AF37"/>)"
        R"(<embossingColor id="silver" color="#C0C0C0"/>)");
    ProductFixture grid;
    grid.id = QStringLiteral("XmlGridBook");
    // The four edges 4, 5, 6 and 7 all differ, so two swapped sides would show. The expected texts
    // in magnetDefinitions_data depend on these numbers; change them together.
    grid.pageDimensions += QStringLiteral(
        "<magneticGrid><top>4</top><left>5</left><right>6</right><bottom>7</bottom><gap>2</gap>"
        "<cols>3</cols><rows>2</rows></magneticGrid>");
    ProductFixture small;
    small.id = QStringLiteral("XmlSmallBook");
    // The maximum of 4 has to stay below the page count of a new XmlBook project, or
    // pageCountAboveTheMaximum has nothing to exceed.
    small.pageMin = 2;
    small.pageMax = 4;
    ProductFixture plain;
    plain.id = QStringLiteral("XmlBook");
    // A default material whose picture is only in the product-data folder.
    ProductFixture velvet = material;
    // Copied after the attributes of the material book are complete. Only the material id changes
    // and the texture attribute stays "silk"; the picture is named after the id, which is why
    // textureOutsideOurFoldersIsNotShown places a velvet-blue.jpg.
    velvet.id = QStringLiteral("XmlVelvetBook");
    velvet.attributes.replace(QStringLiteral("silk-red"), QStringLiteral("velvet-blue"));
    // release() gives up the unique pointers, so from here on the products belong to the manager's
    // side and are reached by id.
    ProductManager::instance()->adoptProductsForTesting({material.make().release(), grid.make().release(),
                                                         small.make().release(), plain.make().release(),
                                                         velvet.make().release()});
}

// Qt Test runs this after every test function and after every data row. Clearing the hook keeps
// one set by a test from firing in the next, and the queue has to settle so that left-over work
// does not run into another test.
void TestProjectXml::cleanup()
{
    Document::setDirtyFlagHook({});
    QVERIFY(settleQueueManager());
}

// Follows one project through project, authored, opened, first, again and second. The comparison
// is between first and second, the output of two successive reads, because authored still holds a
// rating that the writer drops.
void TestProjectXml::roundTripOfEveryChildKind()
{
    std::unique_ptr<Project> project = createEmpty(kCalendar);
    QVERIFY(project && project->calendar() && project->designStyle());
    // The current sheet is set to index 2 below, which needs at least three sheets.
    QVERIFY(project->sheets().size() >= 3);
    auto *pagination = new Pagination;
    project->setPagination(pagination);
    pagination->initDefaults();
    project->setFavoriteImageIds({QStringLiteral("fav-1"), QStringLiteral("fav-2")});
    MagneticGridDefinition page;
    page.top = 4.5;
    page.gap = 2;
    page.columns = 3;
    page.rows = 2;
    // Qt reads eight digits as alpha, red, green, blue: alpha 12 and colour abcdef. The upper-case
    // input and partial alpha let the last check show that alpha survives and that the text is
    // written in lower case.
    page.color = QColor(QStringLiteral("#12ABCDEF"));
    project->setMagnetDefinition(page, false);
    // The cover grid differs from the page grid only in its columns, 5 against 3, so mixing up the
    // two definitions would show in the column check below.
    MagneticGridDefinition cover = page;
    cover.columns = 5;
    project->setMagnetDefinition(cover, true);
    AlbumLink album;
    album.key = QStringLiteral("/photos/summer");
    album.type = AlbumLink::Local;
    album.lastUsedName = QStringLiteral("Summer");
    album.fileWatcherPath = album.key;
    album.lastKnownSize = 12;
    project->addAlbum(album);
    LinkInformation link;
    link.url = QUrl(QStringLiteral("file:///photos/a.jpg"));
    link.thumbnailUrl = QUrl(QStringLiteral("file:///photos/a_thumb.jpg"));
    project->setAutoFillImages({link});
    // One line goes to the inside pages and one to the cover. The position shifts with the kind
    // and only the cover's line is horizontal, so the two can be told apart after reading.
    for (int kind : {int(Sheet::DoublePage), int(Sheet::Cover)}) {
        auto *line = new ReferenceLine;
        line->setLine(10.5 + kind, kind == Sheet::Cover);
        project->addReferenceLine(kind, line);
    }
    project->setCurrentSheet(project->sheets().at(2));

    // Ratings come in through the reader; a mark of 0 is not written again.
    QDomDocument authored = projectDocument(project.get());
    QDomElement ratings = appendElement(authored.documentElement(), QStringLiteral("ImageRatings"), {});
    appendElement(ratings, QStringLiteral("ImageRating"), {{"marked", "3"}, {"imageUniqueId", "u1"}});
    appendElement(ratings, QStringLiteral("ImageRating"), {{"marked", "0"}, {"imageUniqueId", "u2"}});
    appendElement(ratings, QStringLiteral("ImageRating"), {{"marked", "5"}, {"imageUniqueId", "u3"}});

    std::unique_ptr<Project> opened = readProject(authored.documentElement());
    QDomDocument first = projectDocument(opened.get());
    std::unique_ptr<Project> again = readProject(first.documentElement());
    QDomDocument second = projectDocument(again.get());
    const QDomElement element = first.documentElement();
    // An empty difference means equal. The modification date is left out because each write stamps
    // its own time, and two writes can fall into different seconds.
    QCOMPARE(elementDifference(element, second.documentElement(), {QStringLiteral("lastModificationDate")}),
             QString());
    // Reading the file's bytes one child element at a time gives the same project.
    auto inParts = std::make_unique<Project>();
    QVERIFY(inParts->initFromData(documentBytes(first), Storable::File));
    QCOMPARE(elementDifference(element, projectDocument(inParts.get()).documentElement(),
                               {QStringLiteral("lastModificationDate")}),
             QString());

    // The list fixes the order in which the writer puts out its children, not just their presence.
    // Adding a child kind to the project means adding it here at the place where it is written.
    QStringList expected = {QStringLiteral("attribute"), QStringLiteral("favoriteImageIds"),
                            QStringLiteral("Calendar"), QStringLiteral("Pagination"),
                            QStringLiteral("ProjectDesignStyle")};
    // Sheet elements carry the name of the sheet's run-time class, so the names are taken from the
    // objects instead of being assumed equal for all sheets.
    for (const Sheet *sheet : opened->sheets())
        expected << QString::fromLatin1(sheet->metaObject()->className());
    expected << QStringLiteral("magnetDefinition") << QStringLiteral("coverMagnetDefinition")
             << QStringLiteral("AlbumKeys") << QStringLiteral("AutoFillImages")
             << QStringLiteral("ImageRatings") << QStringLiteral("referenceLines");
    QCOMPARE(childNames(element), expected);
    QCOMPARE(element.firstChildElement(QStringLiteral("ImageRatings")).childNodes().size(), 2);
    QCOMPARE(element.firstChildElement(QStringLiteral("referenceLines")).childNodes().size(), 2);
    QCOMPARE(element.attribute(QStringLiteral("currentSheet")), QStringLiteral("2"));
    QCOMPARE(opened->currentSheet(), opened->sheets().at(2));
    QCOMPARE(opened->favoriteImageIds(), project->favoriteImageIds());
    QCOMPARE(opened->magnetDefinition().color, page.color);
    QCOMPARE(opened->coverMagnetDefinition().columns, 5);
    QCOMPARE(opened->albums().size(), 1);
    QCOMPARE(opened->albums().constFirst().lastKnownSize, 12);
    // The reader keeps the mark of 0, so opened holds u1, u2 and u3. Writing drops u2, which
    // leaves two elements in the document and two ratings in again.
    QCOMPARE(opened->imageRatings().size(), 3);
    QCOMPARE(again->imageRatings().size(), 2);
    QCOMPARE(opened->storedReferenceLines(Sheet::Cover).size(), 1);
    QVERIFY(opened->storedReferenceLines(Sheet::Cover).constFirst()->isHorizontal());
    QVERIFY(opened->undoStack() && opened->textEditUndoStack());

    // Encodings: UTC dates of whole seconds with "Z", flags "1"/"0", colours in lower-case hex.
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
    const QString written = element.attribute(QStringLiteral("lastModificationDate"));
    QVERIFY2(date.match(written).hasMatch(), qPrintable(written));
    // The date in the file has to be the time of this write, not the one read from authored. A
    // minute of tolerance covers the cut to whole seconds and a slow run.
    QVERIFY(qAbs(QDateTime::fromString(written, Qt::ISODate).secsTo(QDateTime::currentDateTimeUtc())) < 60);
    QVERIFY(date.match(element.attribute(QStringLiteral("creationDate"))).hasMatch());
    for (const char *flag : {"isFormatChange", "wasRestored", "attributeChanged", "autoLayoutActive"})
        QVERIFY(QStringList({"0", "1"}).contains(element.attribute(QString::fromLatin1(flag))));
    QCOMPARE(element.firstChildElement(QStringLiteral("magnetDefinition")).attribute(QStringLiteral("color")),
             QStringLiteral("12abcdef"));
    // The stored time is not written again: every save writes its own.
    QVERIFY(opened->lastModificationDate().isValid());
}

void TestProjectXml::textsWithForbiddenCharactersReadBack()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    auto *text = new TextItem;
    text->initialize(QPointF(10, 10), QSizeF(50, 20));
    // U+0001 is not allowed in XML 1.0, not even as a character reference, and "]]>" would end a
    // CDATA section early. The space after \x01 matters: a hex escape takes all hex digits that
    // follow, so without it the b would become part of the character.
    text->setHtmlString(QStringLiteral("<p>a\x01 b]]>c</p>"));
    project->sheets().at(1)->contentLayer()->addItem(text);
    const QByteArray bytes = project->toXmlData(Storable::File);
    QDomDocument parsed;
    QVERIFY(Storable::parseDocument(bytes, &parsed));
    std::unique_ptr<Project> opened = readProject(parsed.documentElement());
    // Equal counts show that the awkward text cost no item. The loop then looks for the item by
    // its text, and found makes the test fail if nothing matches, since the check inside the loop
    // would otherwise never run.
    QCOMPARE(opened->textItems().size(), project->textItems().size());
    bool found = false;
    for (const TextItem *item : opened->textItems()) {
        if (item->htmlString().contains(QStringLiteral("b]]>c"))) {
            found = true;
            QVERIFY(!item->htmlString().contains(QChar(1)));
        }
    }
    QVERIFY(found);
}

void TestProjectXml::tabStopDistance_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("read");
    QTest::newRow("missing") << QString() << 80.0;
    QTest::newRow("negative") << QStringLiteral("-3") << 80.0;
    QTest::newRow("zero") << QStringLiteral("0") << 80.0;
    QTest::newRow("nan") << QStringLiteral("nan") << 80.0;
    QTest::newRow("text") << QStringLiteral("abc") << 80.0;
    QTest::newRow("value") << QStringLiteral("35.5") << 35.5;
}

void TestProjectXml::tabStopDistance()
{
    QFETCH(QString, stored);
    QFETCH(double, read);
    QDomDocument document = newProjectDocument(kBook);
    QDomElement element = document.documentElement();
    // A new project writes its own distance.
    QCOMPARE(element.attribute(QStringLiteral("tabStopDistance")), QStringLiteral("20"));
    // Only the "missing" row has a null string, which stands for an absent attribute rather than
    // an empty one.
    if (stored.isNull())
        element.removeAttribute(QStringLiteral("tabStopDistance"));
    else
        element.setAttribute(QStringLiteral("tabStopDistance"), stored);
    QCOMPARE(readProject(element)->tabStopDistance(), read);
}

// The limit is on the length of the text, not on the value. "-1000" has five characters and reads
// as 0, while "-999" has four and is kept, as is "9999".
void TestProjectXml::counters_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("five digits") << QStringLiteral("12345") << 0;
    QTest::newRow("four digits") << QStringLiteral("9999") << 9999;
    QTest::newRow("five characters negative") << QStringLiteral("-1000") << 0;
    QTest::newRow("four characters negative") << QStringLiteral("-999") << -999;
    QTest::newRow("text") << QStringLiteral("abc") << 0;
}

void TestProjectXml::counters()
{
    QFETCH(QString, stored);
    QFETCH(int, read);
    QDomDocument document = newProjectDocument(kBook);
    QDomElement element = document.documentElement();
    // Both counters get the same text, so one row checks that they follow the same rule.
    element.setAttribute(QStringLiteral("countImagesWithAutoLayout"), stored);
    element.setAttribute(QStringLiteral("countImagesWithoutAutoLayout"), stored);
    std::unique_ptr<Project> project = readProject(element);
    QCOMPARE(project->countImagesWithAutoLayout(), read);
    QCOMPARE(project->countImagesWithoutAutoLayout(), read);
}

// An index of -1 in the second column means that no sheet is current. Only a number past the end
// gives that; a negative number or plain text selects the first sheet.
void TestProjectXml::currentSheet_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("written null") << QString() << 0;
    QTest::newRow("second") << QStringLiteral("1") << 1;
    QTest::newRow("past the end") << QStringLiteral("999") << -1;
    QTest::newRow("negative") << QStringLiteral("-5") << 0;
    QTest::newRow("text") << QStringLiteral("abc") << 0;
}

void TestProjectXml::currentSheet()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    std::unique_ptr<Project> source = createEmpty(kBook);
    // A project without a current sheet writes "-1". The "written null" row leaves that value in
    // place and expects sheet 0, so a missing current sheet does not survive a round trip.
    source->setCurrentSheet(nullptr);
    QDomDocument document = projectDocument(source.get());
    QDomElement element = document.documentElement();
    QCOMPARE(element.attribute(QStringLiteral("currentSheet")), QStringLiteral("-1"));
    if (!stored.isNull())
        element.setAttribute(QStringLiteral("currentSheet"), stored);
    std::unique_ptr<Project> project = readProject(element);
    // The index is tested first because at() must not be called with -1.
    QCOMPARE(project->currentSheet(), index < 0 ? nullptr : project->sheets().at(index));
}

// A bad value costs only its own field: the dates become invalid, the flag reads as false, and the
// number of sheets is still that of a new book with the default page count.
void TestProjectXml::garbageValues()
{
    QDomDocument document = newProjectDocument(kBook);
    QDomElement element = document.documentElement();
    element.setAttribute(QStringLiteral("creationDate"), QStringLiteral("yesterday"));
    // This text has the shape of an ISO date but names month 13, day 45 and hour 99, so checking
    // the pattern alone would let it through.
    element.setAttribute(QStringLiteral("lastModificationDate"), QStringLiteral("2024-13-45T99:00:00Z"));
    element.setAttribute(QStringLiteral("autoLayoutActive"), QStringLiteral("abc"));
    std::unique_ptr<Project> project = readProject(element);
    QVERIFY(!project->creationDate().isValid());
    QVERIFY(!project->lastModificationDate().isValid());
    QVERIFY(!project->autoLayoutActive());
    QCOMPARE(project->sheets().size(),
             catalogueProduct(kBook)->createSheets(catalogueProduct(kBook)->pageCountDefault()).size());
    // An invalid date is written as an empty text and reads back invalid.
    QCOMPARE(projectDocument(project.get()).documentElement().attribute(QStringLiteral("creationDate")),
             QString());
}

void TestProjectXml::uncheckedOptionAndUnknownKeys()
{
    Product *product = catalogueProduct(kBook);
    ProductAttributeKey key;
    // Picks a key that has a list of offered values, without tying the test to one option of the
    // catalogue. The loop does not stop at the first hit, so the last such key is used.
    for (ProductAttributeKey candidate : product->attributeKeys()) {
        if (!product->attributeValues(candidate).isEmpty())
            key = candidate;
    }
    QVERIFY(!key.isNull());
    QDomDocument document = newProjectDocument(kBook);
    QDomElement element = document.documentElement();
    QDomElement attributes = element.firstChildElement(QStringLiteral("attribute"));
    attributes.firstChildElement(key.text())
        .setAttribute(QStringLiteral("id"), QStringLiteral("not-checked"));
    appendElement(attributes, QStringLiteral("noSuchOption"), {{"id", "x"}});
    std::unique_ptr<Project> project = readProject(element);
    const AttributeValue value = project->attribute(key);
    // An id outside the offered list is kept as it stands and only marked through
    // ischeckboxattribute. It counts neither as a replacement nor as a change, unlike the unknown
    // cover material in replacedCoverMaterialShowsItsTexture.
    QCOMPARE(value.id(), QStringLiteral("not-checked"));
    QCOMPARE(value.value(AttributeValueKeys::ischeckboxattribute).toString(), QStringLiteral("1"));
    QVERIFY(!project->attributeChanged());
    QVERIFY(project->replacedAttributes().isEmpty());

    // A key that is no XML name is not written; the document still reads.
    static const char badKey[] = "bad key";
    project->setAttributeValue(ProductAttributeKey(badKey), value);
    // Capturing starts before the project is written, because the refusal is logged while
    // toXmlData runs.
    LogCapture log;
    const QByteArray bytes = project->toXmlData(Storable::File);
    QDomDocument parsed;
    QVERIFY(Storable::parseDocument(bytes, &parsed));
    QVERIFY(log.contains(QStringLiteral("invalid element name refused"), QtWarningMsg));
    QVERIFY(!bytes.contains("bad key"));
}

void TestProjectXml::replacedCoverMaterialShowsItsTexture()
{
    const QString texture = resourcesDirectory() + QStringLiteral("materialCovers/silk-red.jpg");
    QFile textureFile(texture);
    QVERIFY2(textureFile.open(QIODevice::ReadOnly), qPrintable(texture));
    // The raw bytes are kept for the comparison at the end, which shows that the picture went into
    // the project file unchanged and was not encoded again.
    const QByteArray textureBytes = textureFile.readAll();
    QDomDocument document = newProjectDocument(QStringLiteral("XmlMaterialBook"));
    QDomElement element = document.documentElement();
    QDomElement attributes = element.firstChildElement(QStringLiteral("attribute"));
    // The product has no velvet-green, so the reader falls back to the default silk-red and
    // records the key in replacedAttributes. The colour below is then judged against silk-red, as
    // the stored material has no colour list that could apply.
    attributes.firstChildElement(QStringLiteral("coverMaterial"))
        .setAttribute(QStringLiteral("id"), QStringLiteral("velvet-green"));
    attributes.firstChildElement(QStringLiteral("embossingColor"))
        .setAttribute(QStringLiteral("id"), QStringLiteral("gold"));
    // Opened from a project file, which takes the picture.
    const QString path = savedPath(QStringLiteral("material.velmora"));
    QVERIFY(
        writeProjectFile(catalogueProduct(QStringLiteral("XmlMaterialBook")), path, documentBytes(document)));
    QString error;
    std::unique_ptr<Document> opened(Document::createFromFile(path, error));
    QVERIFY2(opened, qPrintable(error));
    Project *project = opened->asProject();
    QVERIFY(project);
    QCOMPARE(project->attribute(ProductAttribute::coverMaterial).id(), QStringLiteral("silk-red"));
    QVERIFY(project->replacedAttributes().contains(ProductAttribute::coverMaterial));
    QVERIFY(project->attributeChanged());
    // "gold" is offered but not on silk: the product's first colour.
    QCOMPARE(project->attribute(ProductAttribute::embossingColor).id(), QStringLiteral("copper"));
    const BackgroundImageItem *background =
        project->sheets().constFirst()->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(background);
    // The cover shows the material's own picture.
    QVERIFY(!background->imageHash().isEmpty());
    QCOMPARE(project->dbFile()->imageData(background->imageHash()), textureBytes);
    QCOMPARE(background->originalImageSize(), QImage(texture).size());
}

void TestProjectXml::photoStripStyleOnlyForStrips()
{
    for (const QString &productId : {kBook, kPhotoStrip}) {
        QDomDocument document = newProjectDocument(productId);
        QDomElement element = document.documentElement();
        QDomElement attributes = element.firstChildElement(QStringLiteral("attribute"));
        // The style a product may have written is taken out first, so that the appended element is
        // the only one. For a product without it, removeChild gets a null node and does nothing.
        attributes.removeChild(attributes.firstChildElement(QStringLiteral("photoStripStyle")));
        appendElement(attributes, QStringLiteral("photoStripStyle"), {{"id", "Polaroid"}});
        std::unique_ptr<Project> project = readProject(element);
        const AttributeValue style = project->attribute(ProductAttribute::photoStripStyle);
        // The same element is ignored for the book and read for the strip, so the product decides
        // whether the option applies.
        if (productId == kBook)
            QVERIFY2(style.id().isEmpty(), qPrintable(style.id()));
        else
            QCOMPARE(style.id(), AttributeValue::photoStripStyle(QStringLiteral("Polaroid")).id());
    }
}

void TestProjectXml::magnetDefinitions_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("expected"); // top left right bottom gap columns rows colour
    // Without a stored top, the four edges come from the product: 4 5 6 7. Nothing else does: the
    // gap is the stored 3 and not the product's 2, and the counts are 0 and not 3 and 2.
    QTest::newRow("gap without top") << QStringLiteral("gap=3") << QStringLiteral("4 5 6 7 3 0 0 ff919191");
    QTest::newRow("gap and counts") << QStringLiteral("gap=3 columns=2 rows=4")
                                    << QStringLiteral("4 5 6 7 3 2 4 ff919191");
    QTest::newRow("full") << QStringLiteral(
                                 "top=1 left=2 right=3 bottom=4 gap=5 columns=6 rows=7 color=ff102030")
                          << QStringLiteral("1 2 3 4 5 6 7 ff102030");
    // A stored top switches the product's edges off, so the absent sides read as 0. Counts are
    // held to a range: 1000000000 becomes 100 and -4 becomes 0.
    QTest::newRow("huge counts") << QStringLiteral("top=1 columns=1000000000 rows=-4")
                                 << QStringLiteral("1 0 0 0 0 100 0 ff919191");
    // An unreadable top still counts as present, which is why the edges are 0 and not the
    // product's 4 5 6 7. Not-a-number, infinite, negative and non-numeric lengths all read as 0.
    QTest::newRow("nan lengths") << QStringLiteral("top=nan left=-2 right=inf bottom=abc gap=nan columns=2")
                                 << QStringLiteral("0 0 0 0 0 2 0 ff919191");
}

void TestProjectXml::magnetDefinitions()
{
    QFETCH(QString, attributes);
    QFETCH(QString, expected);
    QDomDocument document = newProjectDocument(QStringLiteral("XmlGridBook"));
    QDomElement element = document.documentElement();
    QList<QPair<QString, QString>> pairs;
    // Splits "gap=3" into the name "gap" and the value "3".
    for (const QString &pair : attributes.split(QLatin1Char(' ')))
        pairs << qMakePair(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    appendElement(element, QStringLiteral("magnetDefinition"), pairs);
    const MagneticGridDefinition grid = readProject(element)->magnetDefinition();
    // Joining the fields into one text lets a single comparison show all eight values when a row
    // fails. Whole lengths print without decimals, so 4.0 matches "4".
    const QString read = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                             .arg(grid.top)
                             .arg(grid.left)
                             .arg(grid.right)
                             .arg(grid.bottom)
                             .arg(grid.gap)
                             .arg(grid.columns)
                             .arg(grid.rows)
                             .arg(QString::number(grid.color.rgba(), 16));
    QCOMPARE(read, expected);
}

void TestProjectXml::albums()
{
    QDomDocument document = newProjectDocument(kBook);
    QDomElement element = document.documentElement();
    QDomElement keys = appendElement(element, QStringLiteral("AlbumKeys"), {});
    // The two albums differ in type, and the type decides what is kept. For type 8 the stored size
    // of 40 and the cover link are dropped, leaving -1 and an empty link. For type 1 the size of 7
    // stays and the watched path is taken from the key.
    appendElement(keys, QStringLiteral("album"),
                  {{"key", "lib"}, {"type", "8"}, {"lastKnownSize", "40"}, {"coverLink", "file:///c.jpg"}});
    appendElement(keys, QStringLiteral("album"),
                  {{"key", "/photos/x"}, {"type", "1"}, {"lastKnownSize", "7"}});
    std::unique_ptr<Project> project = readProject(element);
    const QList<AlbumLink> albums = project->albums();
    QCOMPARE(albums.size(), 2);
    QCOMPARE(albums.at(0).lastKnownSize, -1);
    QVERIFY(albums.at(0).coverLink.isEmpty());
    QCOMPARE(albums.at(1).fileWatcherPath, QStringLiteral("/photos/x"));
    QCOMPARE(albums.at(1).lastKnownSize, 7);
}

void TestProjectXml::themePackDesignLeavesOutItsLists()
{
    std::unique_ptr<Project> source = createEmpty(kBook);
    AlbumLink album;
    album.key = QStringLiteral("k");
    album.type = AlbumLink::Dropbox;
    source->addAlbum(album);
    LinkInformation link;
    link.url = QUrl(QStringLiteral("file:///a.jpg"));
    source->setAutoFillImages({link});
    source->addReferenceLine(Sheet::DoublePage, new ReferenceLine);
    QDomDocument document = projectDocument(source.get());
    QDomElement element = document.documentElement();
    QDomElement ratings = appendElement(element, QStringLiteral("ImageRatings"), {});
    appendElement(ratings, QStringLiteral("ImageRating"), {{"marked", "2"}, {"imageUniqueId", "u"}});
    // Makes sure the source really wrote its albums; otherwise their absence from the design would
    // prove nothing.
    QVERIFY(!element.firstChildElement(QStringLiteral("AlbumKeys")).isNull());

    // Declared before the design that is read with it, so it is destroyed after it. Passing the
    // pack to readProject is the only difference from an ordinary read.
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(error));
    std::unique_ptr<Project> design = readProject(element, &pack);
    QVERIFY(design->albums().isEmpty());
    // The design is written out again because ratings and lines could have been read without
    // showing in the albums check.
    const QStringList names = childNames(projectDocument(design.get()).documentElement());
    for (const char *name : {"AlbumKeys", "AutoFillImages", "ImageRatings", "referenceLines"})
        QVERIFY2(!names.contains(QString::fromLatin1(name)), name);
}

void TestProjectXml::foreignElements()
{
    std::unique_ptr<Project> source = createEmpty(kBook);
    const int sheetCount = int(source->sheets().size());
    QDomDocument document = projectDocument(source.get());
    QDomElement element = document.documentElement();
    // Two elements that have no place directly below a project. Both are skipped without touching
    // the sheets, and neither counts as an unknown class, so pruning of unused photos stays
    // allowed.
    appendElement(element, QStringLiteral("Album"), {{"aid", "old"}});
    appendElement(element, QStringLiteral("TextItem"), {});
    {
        // The inner block ends this capture before the second read, so the messages of the two
        // reads stay apart.
        LogCapture log;
        std::unique_ptr<Project> project = readProject(element);
        QCOMPARE(project->sheets().size(), sheetCount);
        QVERIFY(project->albums().isEmpty());
        QVERIFY(log.contains(QStringLiteral("element not kept: \"TextItem\"")));
        QVERIFY(!log.contains(QStringLiteral("Unknown Model class")));
        QVERIFY(!log.contains(QStringLiteral("unused photos are kept")));
    }
    // An element of a newer version, here inside a layer: skipped, and the photos stay.
    QDomElement layer = element.elementsByTagName(QStringLiteral("Layer")).at(0).toElement();
    QVERIFY(!layer.isNull());
    // A class the reader does not know may refer to photos it cannot see. One such element at any
    // depth is enough to keep the unused photos, and the sheets around it are still read in full.
    appendElement(layer, QStringLiteral("HologramItem"), {{"imageHash", "abc"}});
    LogCapture log;
    std::unique_ptr<Project> project = readProject(element);
    QCOMPARE(project->sheets().size(), sheetCount);
    QVERIFY(log.contains(QStringLiteral("Unknown Model class: \"HologramItem\"")));
    QVERIFY(log.contains(QStringLiteral("unused photos are kept")));
}

void TestProjectXml::pageCountAboveTheMaximum()
{
    QDomDocument document = newProjectDocument(QStringLiteral("XmlBook"));
    QDomElement element = document.documentElement();
    // The baseline: with its own product the project is not marked as changed, so the mark below
    // comes from the switch to the smaller product.
    QVERIFY(!readProject(element)->attributeChanged());
    element.setAttribute(QStringLiteral("productId"), QStringLiteral("XmlSmallBook"));
    std::unique_ptr<Project> project = readProject(element);
    // The surplus pages are kept, above the maximum of 4, and the project is only marked as
    // changed.
    QVERIFY(Project::pageCount(project->sheets()) > 4);
    QVERIFY(project->attributeChanged());
}

void TestProjectXml::unusedPhotosArePrunedUnlessElementsWereSkipped()
{
    // Both passes store a photo that no element uses. Without a skipped element, opening deletes
    // it; with one, it has to stay, since the skipped element might have been its user.
    for (const bool skipped : {false, true}) {
        std::unique_ptr<Project> source = createEmpty(kBook);
        QDomDocument document = projectDocument(source.get());
        if (skipped)
            appendElement(document.documentElement(), QStringLiteral("HologramSheet"), {});
        const QString path = savedPath(QStringLiteral("prune-%1.velmora").arg(int(skipped)));
        QVERIFY(writeProjectFile(catalogueProduct(kBook), path, documentBytes(document)));
        {
            // The block closes the database before the sqlite3 query and the opening below use the
            // same file.
            DbFile file;
            QString error;
            QVERIFY(file.open(path, error) == DbFile::ProjectDocument);
            QVERIFY(!file.addImage(pngBytes(QSize(8, 8), Qt::red), DbFile::PhotoImage, QString()).isEmpty());
        }
        // Confirms that the photo is in the file before opening, so that a count of 0 afterwards
        // can only come from pruning.
        QCOMPARE(sqlite3(path, QStringLiteral("select count(*) from image where img_type = 0")).trimmed(),
                 QStringLiteral("1"));
        QString error;
        std::unique_ptr<Document> opened(Document::createFromFile(path, error));
        QVERIFY2(opened, qPrintable(error));
        QVERIFY(opened->asProject()->undoStack() && opened->asProject()->textEditUndoStack());
        QCOMPARE(sqlite3(path, QStringLiteral("select count(*) from image where img_type = 0")).trimmed(),
                 skipped ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void TestProjectXml::textureOutsideOurFoldersIsNotShown()
{
    // The product-data folder's picture is a link to a file elsewhere.
    const QString outside = QDir::home().filePath(QStringLiteral("elsewhere.jpg"));
    QVERIFY(writeWholeFile(outside, pngBytes(QSize(8, 8), Qt::blue)));
    const QString folder = productUpdateDirectory(false) + QStringLiteral("materialCovers");
    QVERIFY(QDir().mkpath(folder));
    const QString link = folder + QStringLiteral("/velvet-blue.jpg");
    // QFile::link does not overwrite, so a link left by an earlier run would make it fail.
    QFile::remove(link);
    QVERIFY(QFile::link(outside, link));
    QDomDocument document = newProjectDocument(QStringLiteral("XmlVelvetBook"));
    QDomElement element = document.documentElement();
    // The unknown id forces the fallback to velvet-blue, and with it the lookup of the picture
    // that is now a link.
    element.firstChildElement(QStringLiteral("attribute"))
        .firstChildElement(QStringLiteral("coverMaterial"))
        .setAttribute(QStringLiteral("id"), QStringLiteral("velvet-green"));
    LogCapture log;
    std::unique_ptr<Project> project = readProject(element);
    // Removed after the read but before the checks, because a failing QVERIFY returns at once and
    // would leave the link behind.
    QFile::remove(link);
    // The material itself is still replaced; only its picture is left out, so the cover's
    // background has no image hash.
    QVERIFY(project->replacedAttributes().contains(ProductAttribute::coverMaterial));
    QVERIFY(log.contains(QStringLiteral("texture outside the application's folders"), QtWarningMsg));
    QVERIFY(project->sheets().constFirst()->backgroundImageItem(DataTypes::FullPage)->imageHash().isEmpty());
}

void TestProjectXml::unknownProductIsRefused()
{
    QDomDocument document = newProjectDocument(kBook);
    QDomElement element = document.documentElement();
    // An unknown id and an empty one are refused alike. The lengths 13 and 0 give the two files
    // different names.
    for (const QString &id : {QStringLiteral("NoSuchProduct"), QString()}) {
        element.setAttribute(QStringLiteral("productId"), id);
        // The refused read still yields an object, but one without sheets or undo stack and with a
        // refusal text. That save() fails keeps such an empty project from being written.
        std::unique_ptr<Project> memory = readProject(element);
        QVERIFY(memory->sheets().isEmpty());
        QVERIFY(!memory->undoStack());
        QVERIFY(!memory->readRefusal().isEmpty());
        QVERIFY(!memory->save());

        const QString path = savedPath(QStringLiteral("unknown-%1.velmora").arg(id.size()));
        QVERIFY(writeProjectFile(catalogueProduct(kBook), path, documentBytes(document)));
        // Counted before opening: a refused file must not gain or lose a backup.
        const QString backups = sqlite3(path, QStringLiteral("select count(*) from document_backup"));
        QString error;
        std::unique_ptr<Document> opened(Document::createFromFile(path, error));
        QVERIFY(!opened);
        // The file route reports the same text as the read in memory, so the two cannot drift
        // apart unnoticed.
        QCOMPARE(error, memory->readRefusal());
        QCOMPARE(sqlite3(path, QStringLiteral("select count(*) from document_backup")), backups);
    }
}

void TestProjectXml::restoredFileIsMarked()
{
    // Inside the temporary folder the restored project is not written back and stays modified.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("restored.velmora"));
    QDomDocument document = newProjectDocument(kBook);
    // The flag starts as "0" in the document, so its value after opening comes from the restore
    // and not from the stored text.
    QCOMPARE(document.documentElement().attribute(QStringLiteral("wasRestored")), QStringLiteral("0"));
    QVERIFY(writeProjectFile(catalogueProduct(kBook), path, documentBytes(document)));
    {
        // The block closes this connection before the file is opened. A single zero byte is no
        // readable document, so opening can succeed only by restoring.
        RawDb db(path);
        QVERIFY(db.exec(QStringLiteral("update document set doc_data = x'00'")));
    }
    QString error;
    std::unique_ptr<Document> opened(Document::createFromFile(path, error));
    QVERIFY2(opened, qPrintable(error));
    Project *project = opened->asProject();
    QVERIFY(project->dbFile()->wasRestored());
    QVERIFY(project->wasRestored());
    QVERIFY(project->isModified());
}

void TestProjectXml::autoFillAddressesAreNotFetched()
{
    StandInHttpServer server;
    QVERIFY(server.start());
    // The server has a real answer ready, so a request would arrive and be counted.
    server.setResponse(QStringLiteral("/a.jpg"), 200, QByteArray("x"));
    QDomDocument document = newProjectDocument(kBook);
    QDomElement list = appendElement(document.documentElement(), QStringLiteral("AutoFillImages"), {});
    // The first entry has a picture address without a scheme, which the reader completes with
    // http, and a thumbnail on the local server. The second has its picture there, so a fetch of
    // either kind would be seen.
    appendElement(
        list, QStringLiteral("LinkInformation"),
        {{"highRes", "example.org/a.jpg"}, {"thumb", server.url(QStringLiteral("/a.jpg")).toString()}});
    appendElement(list, QStringLiteral("LinkInformation"),
                  {{"highRes", server.url(QStringLiteral("/a.jpg")).toString()}});
    const QString path = savedPath(QStringLiteral("autofill.velmora"));
    QVERIFY(writeProjectFile(catalogueProduct(kBook), path, documentBytes(document)));
    QString error;
    std::unique_ptr<Document> opened(Document::createFromFile(path, error));
    QVERIFY2(opened, qPrintable(error));
    // Runs the event loop for a while. Requests would be sent asynchronously, and checking the
    // hits straight after opening would pass even if one were on its way.
    QTest::qWait(200);
    const QList<LinkInformation> images = opened->asProject()->autoFillImages();
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0).url, QUrl(QStringLiteral("http://example.org/a.jpg")));
    QCOMPARE(server.hits(QStringLiteral("/a.jpg")), 0);
}

// The moc file has to be included below because the Q_OBJECT class is declared in this source file
// and not in a header.
VELMORA_TEST_MAIN(TestProjectXml)
#include "tst_projectxml.moc"
