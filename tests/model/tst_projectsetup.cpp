// The set-up of a new project from the options the user chose: turned first sheets of posters and
// wall prints, the start of a calendar, the texture of a material cover, and the option queries.
#include "LogCapture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "model/AcrylSheet.h"
#include "model/AttributeValueKey.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/CanvasSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

using Options = QHash<ProductAttributeKey, AttributeValue>;

// The id is looked up in the catalogue that initTestCase() loads, so no test may ask before that
// has run. The result is passed on unchecked: a mistyped id first shows up at the caller.
Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// The caller owns the project. The error text that Project::createEmpty() fills in is dropped, so
// the tests check the returned pointer before they use it.
std::unique_ptr<Project> createEmpty(const QString &productId)
{
    QString error;
    return std::unique_ptr<Project>(Project::createEmpty(catalogueProduct(productId), false, error));
}

// The product's orientation option that is (or is not) its default.
AttributeValue orientationOption(const Product *product, bool isDefault)
{
    // The loop treats "default" as "not rotated": with isDefault true it returns the first value
    // whose isRotatedOrientation() is false, with isDefault false the first one that is rotated.
    // The isDefault entry of the value itself is not read.
    for (const AttributeValue &value : product->attributeValues(ProductAttribute::orientation)) {
        if (value.isRotatedOrientation() != isDefault)
            return value;
    }
    // A null value means that the product offers no such orientation. orientation() checks for it
    // before the set-up, because a null option would test nothing.
    return AttributeValue();
}

// Builds an option with two entries: an id, which is just the key's own text, and the entry under
// test. The value is a QVariant, so the calendar tests can pass the month once as the text "4" and
// once as the number 3.
AttributeValue entryValue(ProductAttributeKey key, AttributeValueKey entry, const QVariant &value)
{
    return AttributeValue(key, {{AttributeValueKeys::id, key.text()}, {entry, value}});
}

// Mirrors the box at the diagonal instead of rotating it about its centre: x changes place with y
// and width with height. A box at (3, 5) of 300 x 200 becomes one at (5, 3) of 200 x 300, which is
// what a crop box must look like once the page size is transposed.
QRectF turned(const QRectF &box)
{
    return QRectF(box.y(), box.x(), box.height(), box.width());
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() once at the start, cleanup() after each
// test function and each of its data rows, and a slot ending in _data before the test whose rows
// it supplies. A new test has to be a private slot too, or it is not run.
class TestProjectSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void orientation_data();
    void orientation();
    void canvasFrame_data();
    void canvasFrame();
    void calendarStart_data();
    void calendarStart();
    void calendarProductWithoutCalendar();
    void materialCoverTexture();
    void textureOutsideOurFoldersIsNotShown();
    void replacedAttributes();
    void serverImageEnhancement_data();
    void serverImageEnhancement();
};

void TestProjectSetup::initTestCase()
{
    // The material pictures the build stages beside the program.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    // The products are loaded before their groups are built, and both before the first test, since
    // the tests take their products from this one shared instance.
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
}

void TestProjectSetup::cleanup()
{
    // A failure here counts against the test that has just run. Waiting after each test keeps work
    // that one project started from reaching into the next test.
    QVERIFY(settleQueueManager());
}

void TestProjectSetup::orientation_data()
{
    // The choice is a word and not a value, because the orientation values belong to a product
    // that is only known once the test has created its project. "replaced" says whether the first
    // sheet must be a new object afterwards.
    QTest::addColumn<QString>("productId");
    // "rotated", "default", "foreign" (an orientation value of another option) or "none".
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("poster rotated") << "Poster_A3"
                                    << "rotated" << true;
    QTest::newRow("poster default") << "Poster_A3"
                                    << "default" << false;
    QTest::newRow("poster foreign value") << "Poster_A3"
                                          << "foreign" << false;
    QTest::newRow("poster empty map") << "Poster_A3"
                                      << "none" << false;
    QTest::newRow("acryl rotated") << "Acryl_30x20"
                                   << "rotated" << true;
    QTest::newRow("aluminium rotated") << "Aludibond_30x20"
                                       << "rotated" << true;
    QTest::newRow("forex rotated") << "Forex_30x20"
                                   << "rotated" << true;
    QTest::newRow("gallery rotated") << "Gallery_30x20"
                                     << "rotated" << true;
    QTest::newRow("acryl default") << "Acryl_30x20"
                                   << "default" << false;
}

// Compares the project before and after the set-up. Only a rotated orientation may exchange the
// first sheet; with the default, a foreign value or no option at all the same object has to stay
// in place.
void TestProjectSetup::orientation()
{
    QFETCH(QString, productId);
    QFETCH(QString, choice);
    QFETCH(bool, replaced);
    std::unique_ptr<Project> project = createEmpty(productId);
    QVERIFY(project);
    const Product *product = project->product();
    QVERIFY(!project->sheets().isEmpty());
    // The replaced sheet goes with the cleared history: only its address and class are kept.
    const Sheet *before = project->sheets().constFirst();
    const QByteArray className = before->metaObject()->className();
    // The number of sheets must survive the set-up: a turned sheet takes the place of the old one
    // and is not added beside it.
    const int count = int(project->sheets().size());

    Options chosen;
    if (choice == QLatin1String("rotated") || choice == QLatin1String("default")) {
        chosen.insert(ProductAttribute::orientation,
                      orientationOption(product, choice == QLatin1String("default")));
        // Guards the rows themselves. Without an orientation of the wanted kind the set-up would
        // have nothing to act on, and the "default" rows would pass without testing anything.
        QVERIFY(!chosen.value(ProductAttribute::orientation).isNull());
    } else if (choice == QLatin1String("foreign")) {
        // The map key says orientation while the value carries the key coating. Its id "portrait"
        // and its isDefault of "0" look like a proper choice, so the row passes only if the set-up
        // does not act on such a mismatched value.
        chosen.insert(ProductAttribute::orientation,
                      AttributeValue(ProductAttribute::coating,
                                     {{AttributeValueKeys::id, QStringLiteral("portrait")},
                                      {AttributeValueKeys::isDefault, QStringLiteral("0")}}));
    }
    project->setupWithAttributes(chosen);

    QCOMPARE(project->sheets().size(), count);
    // The set-up is the starting point of the project, so the user must not be able to undo it,
    // even when a sheet was exchanged on the way.
    QCOMPARE(project->undoStack()->count(), 0);
    Sheet *first = project->sheets().constFirst();
    if (!replaced) {
        // Compares addresses: an equal copy of the sheet would fail here.
        QCOMPARE(first, before);
        return;
    }
    QVERIFY(first != before);
    QCOMPARE(QByteArray(first->metaObject()->className()), className);
    // PosterSheet and AcrylSheet are asked through separate casts. If the first sheet is neither,
    // the flag stays false and the check below fails, so a row for a product with another sheet
    // class needs a further branch.
    bool switched = false;
    if (auto *poster = qobject_cast<PosterSheet *>(first))
        switched = poster->isOrientationSwitched();
    else if (auto *acryl = qobject_cast<AcrylSheet *>(first))
        switched = acryl->isOrientationSwitched();
    QVERIFY(switched);
    // The expected values come from the product's unturned page, so the test holds for whatever
    // sizes the catalogue has: a page of 300 x 200 must give a sheet of 200 x 300.
    QCOMPARE(first->size(), product->pageSize().transposed());
    QCOMPARE(first->cropBox(), turned(product->pageCropBox()));
    // The new sheet must be wired up like the old one: it knows its project and is the current
    // sheet. Otherwise the project could still point at the sheet that was replaced.
    QCOMPARE(first->project(), project.get());
    QCOMPARE(project->currentSheet(), first);
}

void TestProjectSetup::canvasFrame_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<double>("expected");
    QTest::newRow("two") << "2" << 2.0;
    // A width that is no number must end up as 0, not as an error and not as a width left from
    // before.
    QTest::newRow("not a number") << "abc" << 0.0;
}

// Chooses a rotated orientation and a frame thickness together. Both must reach the same sheet:
// the canvas is exchanged for a turned one, and the frame width has to be found on the new sheet,
// not on the one that was dropped.
void TestProjectSetup::canvasFrame()
{
    QFETCH(QString, frame);
    QFETCH(double, expected);
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Canvas_30x20"));
    QVERIFY(project);
    const Product *product = project->product();
    Sheet *before = project->sheets().constFirst();
    Options chosen;
    chosen.insert(ProductAttribute::orientation, orientationOption(product, false));
    chosen.insert(ProductAttribute::framethickness,
                  entryValue(ProductAttribute::framethickness, AttributeValueKeys::framewidth, frame));
    project->setupWithAttributes(chosen);

    auto *canvas = qobject_cast<CanvasSheet *>(project->sheets().constFirst());
    QVERIFY(canvas);
    QVERIFY(canvas != before);
    // The product's page size and crop box describe the picture without its frame, so the turned
    // values are compared with the frameless ones. The plain size() includes the frame and is
    // checked against sizeWithFrame() further down.
    QCOMPARE(canvas->sizeWithoutFrame(), product->pageSize().transposed());
    QCOMPARE(canvas->cropBoxWithoutFrame(), turned(product->pageCropBox()));
    QCOMPARE(canvas->frameWidth(), expected);
    QCOMPARE(canvas->size(), canvas->sizeWithFrame());
    QCOMPARE(project->undoStack()->count(), 0);
}

void TestProjectSetup::calendarStart_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("language");
    // An expected -1 stands for "unchanged": calendarStart() then compares with the value read
    // before the set-up.
    QTest::addColumn<int>("expectedMonth");
    QTest::addColumn<int>("expectedYear");
    QTest::addColumn<QString>("warning");

    QTest::newRow("all given") << "4"
                               << "2031"
                               << "fr" << 4 << 2031 << QString();
    // An empty month leaves the option out altogether. The expected warning names month 0, so a
    // missing month is handled like an invalid one, while the year 2031 from the same set of
    // options is still taken over.
    QTest::newRow("no start month") << QString() << "2031"
                                    << "de" << -1 << 2031
                                    << "Calendar::updateStartValues: ignoring invalid start month 0";
    // The reverse case: the year -5 is refused and the old one stays, but month 3 counts. One bad
    // value must not spoil the others.
    QTest::newRow("negative year") << "3"
                                   << "-5"
                                   << "en" << 3 << -1
                                   << "Calendar::updateStartValues: ignoring invalid start year -5";
}

// The checks read the Calendar object fetched before the set-up, so the start values have to
// arrive in that object.
void TestProjectSetup::calendarStart()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, language);
    QFETCH(int, expectedMonth);
    QFETCH(int, expectedYear);
    QFETCH(QString, warning);
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Calendar_A4_Portrait"));
    QVERIFY(project);
    Calendar *calendar = project->calendar();
    QVERIFY(calendar);
    // Read before the set-up because the refused values must leave exactly these in place. They
    // depend on how the calendar was created, so they are not written as constants.
    const int monthBefore = calendar->startMonth();
    const int yearBefore = calendar->startYear();

    Options chosen;
    if (!month.isEmpty())
        chosen.insert(ProductAttribute::startMonth,
                      entryValue(ProductAttribute::startMonth, AttributeValueKeys::startMonth, month));
    chosen.insert(ProductAttribute::startYear,
                  entryValue(ProductAttribute::startYear, AttributeValueKeys::startYear, year));
    chosen.insert(ProductAttribute::language,
                  entryValue(ProductAttribute::language, AttributeValueKeys::language, language));
    // The capture has to exist before the set-up runs, or the warning would be missed.
    LogCapture log;
    project->setupWithAttributes(chosen);

    QCOMPARE(calendar->startMonth(), expectedMonth == -1 ? monthBefore : expectedMonth);
    QCOMPARE(calendar->startYear(), expectedYear == -1 ? yearBefore : expectedYear);
    QCOMPARE(calendar->language(), QLocale(language));
    // Without an expected warning the test insists that none of this kind came, so a set-up that
    // warns about valid values fails as well.
    if (!warning.isEmpty())
        QVERIFY(log.contains(warning, QtWarningMsg));
    else
        QVERIFY(!log.contains(QStringLiteral("Calendar::updateStartValues")));
    // The start values are no options of the project.
    QVERIFY(project->attribute(ProductAttribute::startYear).isNull());
    QVERIFY(project->attribute(ProductAttribute::language).isNull());
    QCOMPARE(project->undoStack()->count(), 0);
}

// The product is a calendar but the project has lost its calendar. The set-up must report this and
// carry on: it neither creates a calendar nor leaves an undo step.
void TestProjectSetup::calendarProductWithoutCalendar()
{
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Calendar_A4_Portrait"));
    QVERIFY(project);
    project->setCalendar(nullptr);
    LogCapture log;
    project->setupWithAttributes(
        {{ProductAttribute::startMonth,
          entryValue(ProductAttribute::startMonth, AttributeValueKeys::startMonth, 3)}});
    QVERIFY(log.contains(QStringLiteral("Project::setupWithAttributes - calendar product without calendar"),
                         QtWarningMsg));
    QVERIFY(!project->calendar());
    QCOMPARE(project->undoStack()->count(), 0);
}

// Choosing a cover material puts its texture on the full-page background of a material cover. A
// non-empty image hash is the sign that the picture arrived.
void TestProjectSetup::materialCoverTexture()
{
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Professional_A4_Landscape"));
    QVERIFY(project);
    auto *cover = qobject_cast<MaterialCoverSheet *>(project->sheets().constFirst());
    QVERIFY(cover);
    const AttributeValue material = catalogueProduct(QStringLiteral("Professional_A4_Landscape"))
                                        ->attributeValues(ProductAttribute::coverMaterial)
                                        .constLast();
    // A precondition: if the build has not staged the picture, the test stops here and not at the
    // hash, where the cause would be harder to see.
    QVERIFY(QFileInfo::exists(material.texturePath()));
    project->setupWithAttributes({{ProductAttribute::coverMaterial, material}});
    BackgroundImageItem *background = cover->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(background);
    QVERIFY(!background->imageHash().isEmpty());
    QCOMPARE(project->undoStack()->count(), 0);

    // Any other first sheet gets no texture.
    std::unique_ptr<Project> book = createEmpty(QStringLiteral("Premium_A4_Portrait"));
    QVERIFY(book);
    // Makes sure that the second product really has another kind of first sheet; otherwise the
    // loop below would check the wrong case.
    QVERIFY(!qobject_cast<MaterialCoverSheet *>(book->sheets().constFirst()));
    // The same material that worked above, so only the kind of sheet can make the difference.
    book->setupWithAttributes({{ProductAttribute::coverMaterial, material}});
    for (ImageItem *item : book->backgroundImageItems())
        QVERIFY(item->imageHash().isEmpty());
}

// The path of the texture lies in the resource folder, yet the file it leads to does not. The
// set-up must follow the link before it decides, and refuse the picture.
void TestProjectSetup::textureOutsideOurFoldersIsNotShown()
{
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Professional_A4_Landscape"));
    QVERIFY(project);
    const AttributeValue material = catalogueProduct(QStringLiteral("Professional_A4_Landscape"))
                                        ->attributeValues(ProductAttribute::coverMaterial)
                                        .constLast();
    const QString real = material.texturePath();
    QVERIFY(QFileInfo::exists(real));
    // The picture in the resource folder is a link to a file elsewhere.
    QTemporaryDir program;
    // Two separate temporary folders, so that the target of the link is not inside the folder that
    // serves as resources. Both are deleted at the end of the test.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("picture.jpg"));
    QVERIFY(QFile::copy(real, outside));
    QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("Resources/materialCovers"))));
    // The link bears the name of the real picture in the same subfolder, so the material's texture
    // is found there once the resource folder is switched.
    QVERIFY(QFile::link(
        outside, program.filePath(QStringLiteral("Resources/materialCovers/") + QFileInfo(real).fileName())));
    const QByteArray previous = qgetenv("VELMORA_RESOURCES_DIR");
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(program.path()));
    LogCapture log;
    project->setupWithAttributes({{ProductAttribute::coverMaterial, material}});
    // The variable belongs to the whole process, and other tests need the real pictures. It is put
    // back before the first check, because a failing QVERIFY returns at once and would leave it
    // changed.
    qputenv("VELMORA_RESOURCES_DIR", previous);
    QVERIFY(log.contains(
        QStringLiteral("Project::setupWithAttributes - texture outside the application's folders"),
        QtWarningMsg));
    BackgroundImageItem *background =
        project->sheets().constFirst()->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(background);
    QVERIFY(background->imageHash().isEmpty());
}

// Two notes under the same key: the later one takes the place of the earlier, so one entry with
// the value "b" remains. Noting must not create an undo step either.
void TestProjectSetup::replacedAttributes()
{
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Premium_A4_Portrait"));
    QVERIFY(project);
    const AttributeValue first(ProductAttribute::embossingFont,
                               {{AttributeValueKeys::id, QStringLiteral("a")}});
    const AttributeValue second(ProductAttribute::embossingFont,
                                {{AttributeValueKeys::id, QStringLiteral("b")}});
    const int steps = project->undoStack()->count();
    project->noteReplacedAttribute(ProductAttribute::embossingFont, first);
    project->noteReplacedAttribute(ProductAttribute::embossingFont, second);
    QCOMPARE(project->replacedAttributes().size(), 1);
    QCOMPARE(project->replacedAttributes().value(ProductAttribute::embossingFont), second);
    QCOMPARE(project->undoStack()->count(), steps);
    // A note is no choice of the project.
    QVERIFY(project->attribute(ProductAttribute::embossingFont) != second);
}

void TestProjectSetup::serverImageEnhancement_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("without option") << QString() << false;
    QTest::newRow("on") << "serverImageEnhancement-true" << true;
    QTest::newRow("off") << "serverImageEnhancement-false" << false;
    // The id is compared with regard to case: "TRUE" does not count as switched on.
    QTest::newRow("other case") << "serverImageEnhancement-TRUE" << false;
}

void TestProjectSetup::serverImageEnhancement()
{
    QFETCH(QString, id);
    QFETCH(bool, enabled);
    std::unique_ptr<Project> project = createEmpty(QStringLiteral("Premium_A4_Portrait"));
    QVERIFY(project);
    // Sets a null value first, so that an enhancement option the product may bring along cannot
    // decide the result. The row with the empty id then asks a project without the option.
    project->setAttributeValue(ProductAttribute::serverImageEnhancement, AttributeValue());
    if (!id.isEmpty())
        project->setupWithAttributes(
            {{ProductAttribute::serverImageEnhancement,
              AttributeValue(ProductAttribute::serverImageEnhancement, {{AttributeValueKeys::id, id}})}});
    QCOMPARE(project->isServerImageEnhancementEnabled(), enabled);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below it; without that its meta-object code would be missing at link time.
VELMORA_TEST_MAIN(TestProjectSetup)
#include "tst_projectsetup.moc"
