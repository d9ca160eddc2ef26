// Projects: creation (empty, for a product with and without template, from a theme pack, as a
// copy), their defaults, the design style through the project, product options and the design
// id with their undo steps, titles, saving with the thumbnail, reference lines and auto-fill photos.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"
#include "WrittenXml.h"

#include "core/DbFile.h"
#include "model/AttributeValueKey.h"
#include "model/Calendar.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "model/ThemePackServices.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using namespace velmora::test;

namespace {

// initTestCase checks that the catalogue knows these four ids, so the tests use the products
// without a null check.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kPhotoPrint = QStringLiteral("Photoprints_10x15");
const QString kPhotoStrip = QStringLiteral("Photostrips_5x15");
const QString kCalendar = QStringLiteral("Calendar_A4_Portrait");

// The pointer belongs to the ProductManager and is not to be deleted here. An unknown id shows up
// as null in the checks of initTestCase.
Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// A product whose title, description and group the test chooses.
class NamedProduct : public Product
{
public:
    // The group is kept as a plain pointer and not owned, so it has to outlive the product.
    // title() declares the group first for that, because locals are destroyed in reverse order.
    NamedProduct(const QDomElement &element, QString title, QString description, ProductGroup *group)
        : Product(element, QStringLiteral("fixture")), mTitle(std::move(title)),
          mDescription(std::move(description)), mGroup(group)
    {
    }
    QString title() const override { return mTitle; }
    QString description() const override { return mDescription; }
    ProductGroup *productGroup() const override { return mGroup; }

private:
    QString mTitle;
    QString mDescription;
    ProductGroup *mGroup;
};

// The theme-pack side: one template project by id, and an applier that records its calls.
class RecordingThemePackServices : public ThemePackServices
{
public:
    // Writes one line per call into the owner's list, so a test can compare the whole order of
    // calls with a single QCOMPARE. It holds plain pointers to the services and the project and
    // must not outlive either.
    class Applier : public SheetApplier
    {
    public:
        Applier(RecordingThemePackServices *owner, Project *project) : mOwner(owner), mProject(project) {}
        void restrictToStyle(const QString &styleId) override
        {
            mOwner->calls << QStringLiteral("restrict %1").arg(styleId);
        }
        void applyDefaultLayout(Sheet *sheet) override
        {
            // indexOf gives -1 for a sheet that the project does not hold yet. An expected "layout
            // 0" therefore also proves that the sheet was already in the project when it was laid
            // out.
            mOwner->calls << QStringLiteral("layout %1").arg(mProject->sheets().indexOf(sheet));
        }

    private:
        RecordingThemePackServices *mOwner;
        Project *mProject;
    };

    Project *projectById(const QString &documentId) const override
    {
        // Only the id of the one template set by the test is known; any other id, or no template,
        // gives null.
        return templateProject && templateProject->documentId() == documentId ? templateProject : nullptr;
    }
    std::unique_ptr<SheetApplier> createSheetApplier(Project *templ, Project *project) const override
    {
        // The interface method is const, but the call has to be recorded. The cast is valid
        // because the services object, the test's member mServices, is not const itself.
        auto *self = const_cast<RecordingThemePackServices *>(this);
        // Also records whether a template was passed, since an applier is created for projects
        // without one too.
        self->calls
            << QStringLiteral("applier %1").arg(templ ? QStringLiteral("template") : QStringLiteral("none"));
        return std::make_unique<Applier>(self, project);
    }

    // Not owned. It points to a local project of the running test, so cleanup has to reset it
    // before the next test.
    Project *templateProject = nullptr;
    QStringList calls;
};

std::unique_ptr<Project> createEmpty(const QString &productId, bool withoutSheets = false)
{
    QString error;
    // The error text is dropped; a caller that wants to know about a failure checks the result for
    // null.
    return std::unique_ptr<Project>(Project::createEmpty(catalogueProduct(productId), withoutSheets, error));
}

// An option of the product that offers at least two values.
ProductAttributeKey keyWithChoice(const Product *product)
{
    for (ProductAttributeKey key : product->attributeKeys()) {
        const QList<AttributeValue> values = product->attributeValues(key);
        // The first and the last value must differ, because the callers take exactly these two, or
        // search for one that differs from the current value. The size is tested first, as
        // constFirst on an empty list is not allowed.
        if (values.size() >= 2 && values.constFirst().id() != values.constLast().id())
            return key;
    }
    // A null key says that the product offers no choice. The callers check for it before they ask
    // for values.
    return ProductAttributeKey();
}

QStringList sheetIds(const Project &project)
{
    QStringList ids;
    for (const Sheet *sheet : project.sheets())
        ids << sheet->sheetId();
    return ids;
}

} // namespace

// The tests share the loaded catalogue and one services object, while projects are created afresh
// in each test. Hooks and services set by a test are global, so cleanup takes them back after each
// test and each data row.
class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void createEmptyForABook();
    void createEmptyWithoutSheets();
    void createEmptyForACalendar();
    void createWithoutProduct();
    void productWithoutOptions();
    void designStyleOfAFlatSheetProduct();
    void designStyleOfABookIsOneStep();

    void templateGivesDesignIdStylesAndSpine();
    void autoFillProjectIsNeitherLaidOutNorConnected();
    void sheetsAreLaidOutOnceInOrder();
    void templateWithoutSheets();

    void setAttributeWithTheSameOption();
    void setAttributeWithoutAndWithStack();
    void setAttributeIsOneStep();
    void designIdIsOneStepPlainSettersNone();
    void currentSheetAgainEmitsAgain();

    void title_data();
    void title();
    void readOnlyCopyTakesTheOpenedName();

    void saveStoresTheThumbnail();
    void designInsideAThemePackStoresNoThumbnail();

    void referenceLinesAddAndOwn();
    void referenceLineRemoval();
    void movingALineMarksModified();

    void autoFillImages_data();
    void autoFillImages();

    void transportFromTheOwnThread();
    void transportFromTheDestinationMovesNothing();

    void cloneHasNewIds();
    void loadFromMasterThemePack();
    void loadFromThemePackFails();

private:
    QString savedPath(const QString &name) const { return QDir(mSaved).filePath(name); }

    QTemporaryDir mDir;
    QString mSaved;
    RecordingThemePackServices mServices;
    // Filled by the dirty-flag hook of movingALineMarksModified, which captures this object.
    QList<Document *> mDirtyCalls;
};

void TestProject::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the remaining tests, so a missing
    // catalogue product shows up once here and not as a crash later.
    QVERIFY(mDir.isValid());
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    // Saved projects lie outside the temporary folder, where new projects live.
    mSaved = QDir::home().filePath(QStringLiteral("projects"));
    // mkpath also succeeds when the folder is already there, so files of an earlier run do not
    // stop the test.
    QVERIFY(QDir().mkpath(mSaved));
    QVERIFY(catalogueProduct(kBook));
    QVERIFY(catalogueProduct(kPhotoPrint));
    QVERIFY(catalogueProduct(kPhotoStrip));
    QVERIFY(catalogueProduct(kCalendar));
}

void TestProject::cleanup()
{
    // This also runs after a failed check, when the test's own lines at the end were not reached.
    // The template projects are locals of the test and gone by now, so neither the services nor
    // the template pointer may stay in place.
    ThemePackServices::setCurrent(nullptr);
    mServices.templateProject = nullptr;
    mServices.calls.clear();
    // Empty functions take the hooks out again. Left in place, they would go on acting on projects
    // and paths of later tests.
    Document::setDirtyFlagHook({});
    DbFile::setWritableCheckForTesting({});
    mDirtyCalls.clear();
    QVERIFY(settleQueueManager());
}

void TestProject::createEmptyForABook()
{
    Product *product = catalogueProduct(kBook);
    std::unique_ptr<Project> project = createEmpty(kBook);
    QVERIFY(project);

    QCOMPARE(project->creationDate(), project->lastModificationDate());
    QVERIFY(project->creationDate().isValid());
    QCOMPARE(project->creationDate().timeSpec(), Qt::UTC);
    QCOMPARE(project->version().toString(), QStringLiteral("6.0.3"));
    QCOMPARE(project->tabStopDistance(), 20.0);
    QCOMPARE(project->adventDisplayMode(), 1);
    QVERIFY(!project->isFormatChange());
    QVERIFY(project->magnetDefinition().isEmpty());
    QVERIFY(project->coverMagnetDefinition().isEmpty());
    // A grid without lines still has a colour, so isEmpty does not look at the colour and the
    // default grey is there before a grid is defined.
    QCOMPARE(project->magnetDefinition().color, QColor(QStringLiteral("#919191")));
    QCOMPARE(project->coverMagnetDefinition().color, QColor(QStringLiteral("#919191")));
    QCOMPARE(project->autoLayoutActive(), product->supportsAutoLayout());

    const QList<ProductAttributeKey> keys = product->attributeKeys();
    QVERIFY(!keys.isEmpty());
    // The project holds one value per option key, no more and no fewer, and the loop checks that
    // each is the product's default.
    QCOMPARE(project->attributes().size(), keys.size());
    for (ProductAttributeKey key : keys)
        QCOMPARE(project->attribute(key).id(), product->defaultAttributeValue(key).id());

    // The initial sheets of the default page count.
    const QList<Sheet *> initial = product->createSheets(product->pageCountDefault());
    // Only the number of sheets is compared here. The sheets made for the comparison have no
    // parent, so the test deletes them.
    QCOMPARE(project->sheets().size(), initial.size());
    qDeleteAll(initial);
    QCOMPARE(project->currentSheet(), project->sheets().constFirst());
    // The project's helper objects have to live on the application's thread. Qt also demands that
    // a child object shares the thread of its parent.
    QThread *gui = QCoreApplication::instance()->thread();
    QVERIFY(project->pagination());
    QCOMPARE(project->pagination()->parent(), project.get());
    QCOMPARE(project->pagination()->thread(), gui);
    QVERIFY(project->designStyle());
    QCOMPARE(project->designStyle()->parent(), project.get());
    QCOMPARE(project->designStyle()->thread(), gui);
    QVERIFY(!project->calendar());
    QVERIFY(project->undoStack());
    QVERIFY(project->textEditUndoStack());
    // Setting up defaults, sheets and styles must leave no step behind, or the first undo by a
    // user would take apart the new project.
    QCOMPARE(project->undoStack()->count(), 0);
    // A new project lies in a temporary file and counts as modified from the start, since it has
    // not been saved under a name yet.
    QVERIFY(project->dbFile()->isTempFile());
    QVERIFY(project->isModified());
}

void TestProject::createEmptyWithoutSheets()
{
    std::unique_ptr<Project> project = createEmpty(kBook, true);
    QVERIFY(project);
    QVERIFY(project->sheets().isEmpty());
    // With no sheets there is nothing to select, so the current sheet is null and has to be tested
    // before use.
    QVERIFY(!project->currentSheet());
    QVERIFY(project->dbFile()->isTempFile());
}

void TestProject::createEmptyForACalendar()
{
    std::unique_ptr<Project> project = createEmpty(kCalendar);
    QVERIFY(project);
    Calendar *calendar = project->calendar();
    QVERIFY(calendar);
    QCOMPARE(calendar->project(), project.get());
    // Its defaults: the start values and the style that the project's option names.
    QCOMPARE(calendar->startYear(), Calendar::defaultStartYear());
    // A calendar may lack a style only if the project's option says "none".
    QVERIFY(calendar->hasCalendarStyle() ||
            project->attribute(ProductAttribute::calendarStyle).id() == QLatin1String("none"));
    QVERIFY(!project->pagination());
}

void TestProject::createWithoutProduct()
{
    QString error;
    QVERIFY(!Project::createEmpty(nullptr, false, error));
    QVERIFY(!error.isEmpty());
    // The text is cleared between the two calls; otherwise the message of the first would satisfy
    // the check on the second.
    error.clear();
    QVERIFY(!Project::createForProduct(nullptr, nullptr, false, -1, -1, nullptr, error));
    QVERIFY(!error.isEmpty());
}

void TestProject::productWithoutOptions()
{
    ProductFixture fixture;
    fixture.attributes.clear();
    // This product is not in the catalogue, so the test owns it. It is declared before the
    // project, which refers to it and is therefore destroyed first.
    std::unique_ptr<Product> product = fixture.make();
    QVERIFY(product->attributeKeys().isEmpty());
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(product.get(), false, error));
    QVERIFY(project);
    QVERIFY(project->attributes().isEmpty());
    QVERIFY(!project->sheets().isEmpty());
}

void TestProject::designStyleOfAFlatSheetProduct()
{
    Product *product = catalogueProduct(kPhotoPrint);
    QVERIFY(product->isFlatSheetProduct());
    std::unique_ptr<Project> project = createEmpty(kPhotoPrint);
    ProjectDesignStyle *style = project->designStyle();
    QVERIFY(style);
    QCOMPARE(style->fontSize(), product->defaultTextPointSize());
    QCOMPARE(style->textColor(), QColor(Qt::black));
    QCOMPARE(style->backgroundColorMode(), 1);
    QVERIFY(!style->fontFamily().isEmpty());
    // A flat sheet has no left and right page, so the style offers only the full page. The two
    // side positions must be missing from the colour map altogether, not just be transparent.
    QVERIFY(!style->hasBackgroundPosition(DataTypes::LeftPage));
    QVERIFY(!style->hasBackgroundPosition(DataTypes::RightPage));
    QVERIFY(!style->backgroundColor().contains(DataTypes::LeftPage));
    QVERIFY(!style->backgroundColor().contains(DataTypes::RightPage));
    QCOMPARE(style->backgroundColorAt(DataTypes::FullPage), QColor(Qt::transparent));

    // A colour for a position that the product lacks is ignored: no undo step and no entry in the
    // map, although undo was asked for.
    style->setBackgroundColorAt(DataTypes::LeftPage, QColor(Qt::blue), true);
    QCOMPARE(project->undoStack()->count(), 0);
    QVERIFY(!style->backgroundColor().contains(DataTypes::LeftPage));

    const QDomDocument document =
        velmora::test::writtenDocument(style, Storable::File, QStringLiteral("ProjectDesignStyle"));
    QDomElement element = document.documentElement();
    QVERIFY(!element.hasAttribute(backgroundPositionName(DataTypes::LeftPage)));
    QVERIFY(!element.hasAttribute(backgroundPositionName(DataTypes::RightPage)));

    // Nor does it read them.
    element.setAttribute(backgroundPositionName(DataTypes::LeftPage), QStringLiteral("ff0000ff"));
    // The parent is set before reading, because in this test the project is the style's only link
    // to the product, which decides whether left and right exist. The attribute added above must
    // then be skipped.
    auto *read = new ProjectDesignStyle;
    PropertyObserver::setObserverParent(read, project.get());
    read->initFromNode(element, Storable::File);
    QVERIFY(!read->backgroundColor().contains(DataTypes::LeftPage));
    delete read;
}

void TestProject::designStyleOfABookIsOneStep()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    ProjectDesignStyle *style = project->designStyle();
    QVERIFY(style->hasBackgroundPosition(DataTypes::LeftPage));
    QCOMPARE(style->backgroundColorAt(DataTypes::LeftPage), QColor(Qt::transparent));
    style->setBackgroundColorAt(DataTypes::LeftPage, QColor(Qt::blue), true);
    // The call changes two things, the left colour and the mode, which goes from 1 to 0. Both sit
    // in one step named after the mode, so a single undo has to bring back mode 1 and the
    // transparent colour.
    QCOMPARE(project->undoStack()->count(), 1);
    QCOMPARE(project->undoStack()->text(0), QStringLiteral("BackgroundColorMode changed"));
    QCOMPARE(style->backgroundColorMode(), 0);
    project->undoStack()->undo();
    QCOMPARE(style->backgroundColorMode(), 1);
    QCOMPARE(style->backgroundColorAt(DataTypes::LeftPage), QColor(Qt::transparent));
}

void TestProject::templateGivesDesignIdStylesAndSpine()
{
    // Photo strips: the style option is there before the layouts, which it restricts.
    std::unique_ptr<Project> stripTemplate = createEmpty(kPhotoStrip);
    // The services must know the template before the project is created, as projectById finds it
    // only through this pointer.
    mServices.templateProject = stripTemplate.get();
    ThemePackServices::setCurrent(&mServices);
    const QHash<ProductAttributeKey, AttributeValue> options{
        {ProductAttribute::photoStripStyle,
         AttributeValue::photoStripStyle(QStringLiteral("photoStripStyleVintage"))}};
    QString error;
    std::unique_ptr<Project> strip(Project::createForProduct(
        catalogueProduct(kPhotoStrip), stripTemplate.get(), false, -1, -1, &options, error));
    QVERIFY(strip);
    // The new project keeps the template's id, and usedThemePackProject has to lead from there
    // back to the template itself.
    QCOMPARE(strip->usedThemePackProjectId(), stripTemplate->documentId());
    QCOMPARE(strip->usedThemePackProject(), stripTemplate.get());
    QCOMPARE(strip->attribute(ProductAttribute::photoStripStyle).id(),
             QStringLiteral("photoStripStyleVintage"));
    QVERIFY(!strip->autoLayoutActive());
    // The order matters: the applier is created first, then restricted to the chosen style, and
    // only then are the sheets laid out from index 0 upwards. A restriction that came later would
    // not affect layouts already applied.
    QStringList expected{QStringLiteral("applier template"),
                         QStringLiteral("restrict photoStripStyleVintage")};
    for (int i = 0; i < strip->sheets().size(); ++i)
        expected << QStringLiteral("layout %1").arg(i);
    QCOMPARE(mServices.calls, expected);
    QVERIFY(strip->undoStack());

    // A book: the spine follows the new project's pages, measured against the template's spine.
    std::unique_ptr<Project> plainBook = createEmpty(kBook);
    // A book without template and with the same default page count gives the spine that the later
    // book has to reach.
    const double ownSpine = qobject_cast<CoverSheet *>(plainBook->sheets().constFirst())->spineWidth();
    std::unique_ptr<Project> bookTemplate = createEmpty(kBook);
    auto *templateCover = qobject_cast<CoverSheet *>(bookTemplate->sheets().constFirst());
    QVERIFY(templateCover);
    // Undo is suspended so that the changed spine does not become a step of the template project.
    bookTemplate->suspendUndo();
    templateCover->setSpineWidth(17.5);
    bookTemplate->resumeUndo();
    mServices.templateProject = bookTemplate.get();
    std::unique_ptr<Project> book(Project::createForProduct(catalogueProduct(kBook), bookTemplate.get(),
                                                            false, -1, -1, nullptr, error));
    QVERIFY(book);
    auto *cover = qobject_cast<CoverSheet *>(book->sheets().constFirst());
    QVERIFY(cover);
    QCOMPARE(cover->spineWidth(), ownSpine);
    // Guards the comparison above: if the normal spine happened to be 17.5, a spine copied from
    // the template could not be told from a computed one.
    QVERIFY(ownSpine != 17.5);
    // The sheet's size has to follow the corrected spine. A new spine width with the old size
    // would leave the cover too wide or too narrow.
    QCOMPARE(cover->size(), cover->sizeWithSpine());
}

void TestProject::autoFillProjectIsNeitherLaidOutNorConnected()
{
    Product *product = catalogueProduct(kPhotoPrint);
    std::unique_ptr<Project> templ = createEmpty(kPhotoPrint);
    mServices.templateProject = templ.get();
    ThemePackServices::setCurrent(&mServices);
    QString error;
    // The arguments after the template are the auto-fill flag, the page count, the items per page
    // and the options. With -1 for the pages an auto-fill project takes the product's minimum.
    std::unique_ptr<Project> project(
        Project::createForProduct(product, templ.get(), true, -1, 3, nullptr, error));
    QVERIFY(project);
    QVERIFY(project->isAutoFill());
    QCOMPARE(project->itemsPerPage(), 3);
    QCOMPARE(Project::pageCount(project->sheets()), product->pageCountMin());
    // The services and a template are both in place, so an empty list shows that auto-fill alone
    // keeps the applier from being created.
    QVERIFY(mServices.calls.isEmpty());
    // This project is not connected to a root, so both undo stacks are null. Code that handles
    // auto-fill projects cannot rely on them.
    QVERIFY(!project->undoStack());
    QVERIFY(!project->textEditUndoStack());
}

void TestProject::sheetsAreLaidOutOnceInOrder()
{
    Product *product = catalogueProduct(kPhotoPrint);
    QVERIFY(!product->supportsAutoLayout());
    ThemePackServices::setCurrent(&mServices);
    QString error;
    std::unique_ptr<Project> project(
        Project::createForProduct(product, nullptr, false, 4, -1, nullptr, error));
    QVERIFY(project);
    QVERIFY(project->sheets().size() > 1);
    // Without a template the applier is still created and lays out the sheets, each once and in
    // order. No restriction appears, as no strip style is involved.
    QStringList expected{QStringLiteral("applier none")};
    for (int i = 0; i < project->sheets().size(); ++i)
        expected << QStringLiteral("layout %1").arg(i);
    QCOMPARE(mServices.calls, expected);

    // A product with automatic layout is not laid out here.
    mServices.calls.clear();
    std::unique_ptr<Project> book(
        Project::createForProduct(catalogueProduct(kBook), nullptr, false, -1, -1, nullptr, error));
    QVERIFY(book->autoLayoutActive());
    // With automatic layout not even the applier is created.
    QVERIFY(mServices.calls.isEmpty());
}

void TestProject::templateWithoutSheets()
{
    // A template without sheets has no cover to measure the spine against. The new project must
    // cope with that, build its own sheets and still remember the template's id.
    std::unique_ptr<Project> templ = createEmpty(kBook, true);
    mServices.templateProject = templ.get();
    ThemePackServices::setCurrent(&mServices);
    QString error;
    std::unique_ptr<Project> project(
        Project::createForProduct(catalogueProduct(kBook), templ.get(), false, -1, -1, nullptr, error));
    QVERIFY(project);
    QVERIFY(!project->sheets().isEmpty());
    QCOMPARE(project->usedThemePackProjectId(), templ->documentId());
}

void TestProject::setAttributeWithTheSameOption()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    const ProductAttributeKey key = catalogueProduct(kBook)->attributeKeys().constFirst();
    AttributeValue same = project->attribute(key);
    // The copy keeps its id and differs only in another entry. setAttribute compares by id, so
    // this counts as the same option: no step and no report.
    same.setValue(AttributeValueKeys::className, QStringLiteral("other entry"));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), project.get(), &PropertyObserver::propertyDidChange);
    project->setAttribute(key, same);
    QCOMPARE(project->undoStack()->count(), 0);
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);
}

void TestProject::setAttributeWithoutAndWithStack()
{
    Product *product = catalogueProduct(kBook);
    const ProductAttributeKey key = keyWithChoice(product);
    QVERIFY(!key.isNull());
    const AttributeValue value = product->attributeValues(key).constLast();
    // Built directly instead of through createEmpty, so the project has no undo stack until
    // connectToRoot is called below.
    Project project;
    project.setProduct(product);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &project, &PropertyObserver::propertyDidChange);

    // Without undo stack the value is stored; the root has nothing to report to.
    project.setAttribute(key, value);
    QCOMPARE(project.attribute(key).id(), value.id());
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);

    // With undo suspended it is reported with the old and the new value.
    project.connectToRoot();
    // The stored value is the last one, so the first is a real change; keyWithChoice has made sure
    // that the two ids differ.
    const AttributeValue other = product->attributeValues(key).constFirst();
    QVERIFY(other.id() != value.id());
    project.suspendUndo();
    project.setAttribute(key, other);
    project.resumeUndo();
    // Suspending undo only keeps the step off the stack. The change itself is still made and
    // reported.
    QCOMPARE(project.undoStack()->count(), 0);
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    const QVariantList arguments = recorder.lastArguments(QStringLiteral("change"));
    // The arguments from 1 on are the key, the old and the new value. The values are sent as
    // QVariant, so the outer variant has to be unwrapped before the AttributeValue can be read.
    QCOMPARE(arguments.at(1).value<PropertyKeyType>(), PropertyKey::attribute);
    QCOMPARE(arguments.at(2).value<QVariant>().value<AttributeValue>().id(), value.id());
    QCOMPARE(arguments.at(3).value<QVariant>().value<AttributeValue>().id(), other.id());
}

void TestProject::setAttributeIsOneStep()
{
    Product *product = catalogueProduct(kBook);
    std::unique_ptr<Project> project = createEmpty(kBook);
    const ProductAttributeKey key = keyWithChoice(product);
    QVERIFY(!key.isNull());
    const AttributeValue old = project->attribute(key);
    AttributeValue value;
    // Takes the last value that differs from the current one. Setting the current one again would
    // make no step.
    for (const AttributeValue &candidate : product->attributeValues(key)) {
        if (candidate.id() != old.id())
            value = candidate;
    }
    QVERIFY(!value.id().isEmpty());
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), project.get(), &PropertyObserver::propertyDidChange);
    LogCapture log;
    project->setAttribute(key, value);
    QCOMPARE(project->undoStack()->count(), 1);
    QCOMPARE(project->undoStack()->text(0),
             Product::translatedText(key.text()) + QStringLiteral(" has changed"));
    QVERIFY(log.contains(QStringLiteral("setting project attribute ")));
    // QUndoStack::push runs redo at once, so the log already shows a redo although nothing has
    // been undone yet.
    QVERIFY(log.contains(QStringLiteral("(redo)")));
    QCOMPARE(project->attribute(key).id(), value.id());

    // The report of the first setAttribute is dropped here, so that only the undo and the redo
    // below are counted.
    recorder.clear();
    project->undoStack()->undo();
    QCOMPARE(project->attribute(key).id(), old.id());
    project->undoStack()->redo();
    QCOMPARE(project->attribute(key).id(), value.id());
    int reports = 0;
    for (const SignalRecorder::Emission &emission : recorder.emissions()) {
        // Other properties may report as well while the step runs, so only reports for the
        // attribute key count: one for the undo and one for the redo.
        if (emission.arguments.at(1).value<PropertyKeyType>() == PropertyKey::attribute)
            ++reports;
    }
    QCOMPARE(reports, 2);
}

void TestProject::designIdIsOneStepPlainSettersNone()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    project->setUsedThemePackPreset(QStringLiteral("preset"));
    project->setWasRestored(true);
    project->setAttributeChanged(true);
    project->setFavoriteImageIds({QStringLiteral("a")});
    project->setCountImagesWithAutoLayout(3);
    // These five setters store their value without an undo step, so undo cannot bring back the old
    // one.
    QCOMPARE(project->undoStack()->count(), 0);

    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), project.get(), &PropertyObserver::propertyDidChange);
    project->setAdventDisplayMode(2);
    QCOMPARE(project->adventDisplayMode(), 2);
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    const QVariantList arguments = recorder.lastArguments(QStringLiteral("change"));
    QCOMPARE(arguments.at(1).value<PropertyKeyType>(), PropertyKey::adventDisplayModeChanged);
    // This setter reports that something changed but sends no values along. A receiver has to read
    // the new mode from the project.
    QVERIFY(!arguments.at(2).value<QVariant>().isValid());
    QVERIFY(!arguments.at(3).value<QVariant>().isValid());
    QCOMPARE(project->undoStack()->count(), 0);

    project->setUsedThemePackProjectId(QStringLiteral("design"));
    QCOMPARE(project->undoStack()->count(), 1);
    QCOMPARE(project->undoStack()->text(0), QStringLiteral("UsedThemePackProjectId Changed"));
    QCOMPARE(project->usedThemePackProjectId(), QStringLiteral("design"));
    // The same id again adds no second step, so the single undo below leads back to the empty id.
    project->setUsedThemePackProjectId(QStringLiteral("design"));
    QCOMPARE(project->undoStack()->count(), 1);
    project->undoStack()->undo();
    QVERIFY(project->usedThemePackProjectId().isEmpty());
}

void TestProject::currentSheetAgainEmitsAgain()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("current"), project.get(), &Project::currentSheetChanged);
    Sheet *current = project->currentSheet();
    project->setCurrentSheet(current);
    project->setCurrentSheet(current);
    // setCurrentSheet does not compare with the sheet already selected, so it emits on both calls.
    // Receivers must expect the signal without a real change. Selecting is not undoable.
    QCOMPARE(recorder.count(QStringLiteral("current")), 2);
    QCOMPARE(project->undoStack()->count(), 0);
}

void TestProject::title_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    // Before the first save the title is made of the product's title and description. If the two
    // are equal, the group's title takes the place of the first. <group> is a placeholder that
    // title() replaces, as the group's title is known only at run time.
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new project") << "Photobook"
                                 << "A4 portrait"
                                 << ""
                                 << "Photobook A4 portrait";
    QTest::newRow("title equals description") << "Same"
                                              << "Same"
                                              << ""
                                              << "<group> Same";
    // After saving, the file name is used up to its first dot: "Summer.backup.velmora" gives
    // "Summer", not "Summer.backup".
    QTest::newRow("saved") << "Photobook"
                           << "A4 portrait"
                           << "Summer.backup.velmora"
                           << "Summer";
}

void TestProject::title()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, savedAs);
    QFETCH(QString, expected);

    ProductFixture fixture;
    QDomDocument document;
    QVERIFY(Storable::parseDocument(fixture.xml().toUtf8(), &document));
    ProductGroup group(QStringLiteral("premium"), {});
    // The fixture supplies a valid product element; the names under test come from the overrides.
    // Product and group are declared before the project, so both outlive it.
    NamedProduct product(document.documentElement(), title, description, &group);
    expected.replace(QStringLiteral("<group>"), group.title());

    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(&product, false, error));
    QVERIFY(project);
    if (!savedAs.isEmpty()) {
        QVERIFY(project->saveAs(savedPath(savedAs), error));
    }
    QCOMPARE(project->documentTitle(), expected);
    QCOMPARE(project->title(), expected);
}

void TestProject::readOnlyCopyTakesTheOpenedName()
{
    const QString path = savedPath(QStringLiteral("Winter.velmora"));
    QString error;
    {
        // The inner block ends the first project's life before the same file is opened again.
        std::unique_ptr<Project> project = createEmpty(kBook);
        QVERIFY(project->saveAs(path, error));
    }
    // Only this one path is reported as not writable, so the copy made on opening can still be
    // written. The path is captured by value, because the hook stays set until cleanup, after this
    // function's locals are gone.
    DbFile::setWritableCheckForTesting([path](const QString &candidate) { return candidate != path; });
    std::unique_ptr<Document> opened(Document::createFromFile(path, error));
    QVERIFY2(opened, qPrintable(error));
    Project *project = opened->asProject();
    QVERIFY(project);
    QVERIFY(project->dbFile()->isReadOnly());
    // The read-only document works on a file with another name, yet its title must come from the
    // file that was opened.
    QVERIFY(project->dbFile()->fileName() != path);
    QCOMPARE(project->documentTitle(), QStringLiteral("Winter"));
    QCOMPARE(project->product(), catalogueProduct(kBook));
}

void TestProject::saveStoresTheThumbnail()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    QString error;
    const QString path = savedPath(QStringLiteral("thumbnail.velmora"));
    QVERIFY(project->saveAs(path, error));
    const QString rows = sqlite3(path, QStringLiteral("select img_type, img_refid from image"));
    // Read from the file with sqlite3, which separates columns by "|". The expected text also
    // proves that there is just one image row, of type 1 and tied to the document's id.
    QCOMPARE(rows.trimmed(), QStringLiteral("1|%1").arg(project->documentId()));
    const QString id = project->thumbnailImageId();
    QVERIFY(!id.isEmpty());
    const QByteArray stored = project->dbFile()->imageData(id);
    // These eight bytes are the signature that a PNG file starts with.
    QVERIFY(stored.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage thumbnail = QImage::fromData(stored, "PNG");
    QVERIFY(!thumbnail.isNull());
    // The first sheet's visible part (its crop box) fitted into 300 x 300, with its aspect ratio
    // (to the pixel).
    Sheet *first = project->sheets().constFirst();
    const QSizeF sheetSize = first->cropBox().size();
    QVERIFY(sheetSize.width() > 0 && sheetSize.height() > 0);
    // The longer side becomes 300 and the other follows: a crop of 205 x 150, for example, gives
    // 300 x 219.5. As an image has whole pixels, the checks below allow a difference of one.
    const QSizeF fitted = sheetSize.scaled(300, 300, Qt::KeepAspectRatio);
    QCOMPARE(std::max(thumbnail.width(), thumbnail.height()), 300);
    QVERIFY2(std::abs(thumbnail.width() - fitted.width()) <= 1 &&
                 std::abs(thumbnail.height() - fitted.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2 for a sheet of %3 x %4")
                            .arg(thumbnail.width())
                            .arg(thumbnail.height())
                            .arg(sheetSize.width())
                            .arg(sheetSize.height())));

    // A text on the first sheet gives another picture at the next save.
    auto *text = new TextItem;
    text->initialize(QPointF(40, 40), QSizeF(300, 120));
    // Set without undo, and the item is initialised before it joins the sheet, so the text is
    // complete when the next thumbnail is drawn.
    text->setHtmlStringNoUndo(QStringLiteral("<p style=\"font-size:72pt\">Summer</p>"));
    first->contentLayer()->addItem(text);
    QVERIFY(project->save());
    const QString changedId = project->thumbnailImageId();
    // The new thumbnail replaces the old one, so repeated saving does not pile up images in the
    // file. The id is read anew above instead of being taken as unchanged.
    QCOMPARE(project->dbFile()->imageIds(DbFile::ThumbnailImage).size(), 1);
    const QByteArray changed = project->dbFile()->imageData(changedId);
    QVERIFY(changed.startsWith("\x89PNG\r\n\x1a\n"));
    QVERIFY(changed != stored);
    // The crop box is the same as before, so only the picture's content may differ, not its size.
    QCOMPARE(QImage::fromData(changed, "PNG").size(), thumbnail.size());

    // A failed document save (write-protected) still stores the thumbnail.
    std::unique_ptr<Document> opened;
    {
        DbFile::setWritableCheckForTesting([path](const QString &candidate) { return candidate != path; });
        opened.reset(Document::createFromFile(path, error));
        QVERIFY2(opened, qPrintable(error));
        Project *readOnly = opened->asProject();
        const QString before = readOnly->thumbnailImageId();
        QVERIFY(!before.isEmpty());
        // The thumbnail is removed first, so that the one found after the save can only come from
        // that save.
        QVERIFY(readOnly->dbFile()->deleteImages({before}));
        QVERIFY(readOnly->thumbnailImageId().isEmpty());
        QVERIFY(!readOnly->save());
        // The thumbnail comes back under the same id, so that id is not drawn at random on each
        // save.
        QCOMPARE(readOnly->thumbnailImageId(), before);
        QCOMPARE(readOnly->dbFile()->imageIds(DbFile::ThumbnailImage).size(), 1);
    }

    // Without sheets there is none.
    std::unique_ptr<Project> empty = createEmpty(kBook, true);
    // An empty id tells the caller that nothing was stored. The result of save is not looked at
    // below, only that it adds no thumbnail either.
    QVERIFY(empty->storeThumbnail().isEmpty());
    empty->save();
    QVERIFY(empty->dbFile()->imageIds(DbFile::ThumbnailImage).isEmpty());
}

void TestProject::designInsideAThemePackStoresNoThumbnail()
{
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(error));
    // A project built on a theme pack has no file of its own but shares the pack's file and image
    // manager. The pack is declared first and so outlives it.
    Project design(&pack);
    design.setProduct(catalogueProduct(kBook));
    design.initDefaults();
    QCOMPARE(design.dbFile(), pack.dbFile());
    QCOMPARE(design.imageManager(), pack.imageManager());
    design.save();
    // Looked up by the design's document id, the reference under which a project saved on its own
    // stores its thumbnail.
    QVERIFY(pack.dbFile()->imageIdForReference(design.documentId()).isEmpty());
}

void TestProject::referenceLinesAddAndOwn()
{
    // The QPointer turns null when the line is deleted. After the inner block it thus shows that
    // the project owned the line and deleted it with itself.
    QPointer<ReferenceLine> line = new ReferenceLine;
    {
        std::unique_ptr<Project> project = createEmpty(kBook);
        SignalRecorder recorder;
        recorder.record(QStringLiteral("change"), project.get(), &PropertyObserver::propertyDidChange);
        // A null line is ignored without a report, so listeners do not have to handle null as both
        // old and new value.
        project->addReferenceLine(Sheet::DoublePage, nullptr);
        QCOMPARE(recorder.count(QStringLiteral("change")), 0);
        project->addReferenceLine(Sheet::DoublePage, line);
        QCOMPARE(recorder.count(QStringLiteral("change")), 1);
        const QVariantList arguments = recorder.lastArguments(QStringLiteral("change"));
        QCOMPARE(arguments.at(1).value<PropertyKeyType>(), PropertyKey::referenceLines);
        // On adding, the old value is null and the new one is the line; removing reports them the
        // other way round.
        QCOMPARE(arguments.at(2).value<QVariant>().value<ReferenceLine *>(), nullptr);
        QCOMPARE(arguments.at(3).value<QVariant>().value<ReferenceLine *>(), line.data());
        QCOMPARE(project->storedReferenceLines(Sheet::DoublePage), QList<ReferenceLine *>{line.data()});
        QCOMPARE(project->undoStack()->count(), 0);
    }
    QVERIFY(line.isNull());
}

void TestProject::referenceLineRemoval()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    auto line = std::make_unique<ReferenceLine>();
    project->addReferenceLine(Sheet::DoublePage, line.get());
    // The line is added twice but must be stored once: a single removal below leaves the list
    // empty.
    project->addReferenceLine(Sheet::DoublePage, line.get());
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), project.get(), &PropertyObserver::propertyDidChange);

    ReferenceLine stranger;
    // A line that the project does not hold, or null, is ignored without a report and without
    // touching the stored line.
    project->removeReferenceLine(&stranger);
    project->removeReferenceLine(nullptr);
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);

    project->removeReferenceLine(line.get());
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    const QVariantList arguments = recorder.lastArguments(QStringLiteral("change"));
    QCOMPARE(arguments.at(2).value<QVariant>().value<ReferenceLine *>(), line.get());
    QCOMPARE(arguments.at(3).value<QVariant>().value<ReferenceLine *>(), nullptr);
    QVERIFY(project->storedReferenceLines(Sheet::DoublePage).isEmpty());
    // Not deleted: the caller owns it again (the unique pointer deletes it once).
}

void TestProject::movingALineMarksModified()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    auto *line = new ReferenceLine;
    line->setLine(10, true);
    project->addReferenceLine(Sheet::DoublePage, line);
    // A new project is already modified, so the flag has to be cleared before the move can show
    // any effect. The hook is set only afterwards, so it records nothing from the set-up.
    project->setModified(false);
    Document::setDirtyFlagHook([this](Document *document) { mDirtyCalls << document; });
    line->setPos(25);
    QCOMPARE(line->pos(), 25.0);
    QVERIFY(project->isModified());
    // The hook runs once for the one move and names the project as the changed document.
    QCOMPARE(mDirtyCalls, QList<Document *>{project.get()});
    QCOMPARE(project->undoStack()->count(), 0);

    // A line the project gave back no longer marks it.
    project->removeReferenceLine(line);
    project->setModified(false);
    line->setPos(30);
    QVERIFY(!project->isModified());
    // The project has given the line back, so the test has to delete it.
    delete line;
}

void TestProject::autoFillImages_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // reported holds the photos that are in just one of the two lists. For a, b turning into a, c
    // these are b and c; a changed order alone reports nothing.
    QTest::addColumn<QStringList>("reported");

    const QString a = QStringLiteral("file:///photos/a.jpg");
    const QString b = QStringLiteral("file:///photos/b.jpg");
    const QString c = QStringLiteral("file:///photos/c.jpg");
    QTest::newRow("same photos, other order") << QStringList{a, b} << QStringList{b, a} << QStringList{};
    QTest::newRow("one replaced") << QStringList{a, b} << QStringList{a, c} << QStringList{b, c};
    QTest::newRow("from none") << QStringList{} << QStringList{a} << QStringList{a};
}

void TestProject::autoFillImages()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, reported);
    const auto links = [](const QStringList &urls) {
        QList<LinkInformation> list;
        for (const QString &url : urls) {
            LinkInformation link;
            link.url = QUrl(url);
            list << link;
        }
        return list;
    };
    std::unique_ptr<Project> project = createEmpty(kBook);
    project->setAutoFillImages(links(before));
    // The report arrives through the event loop. The events of the first list are handled before
    // recording starts, so that they are not counted for the second.
    QCoreApplication::processEvents();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), project.get(), &Project::uniqueImageIdsChanged);
    project->setAutoFillImages(links(after));
    QCoreApplication::processEvents();
    QCOMPARE(project->autoFillImages().size(), after.size());
    if (reported.isEmpty()) {
        QCOMPARE(recorder.count(QStringLiteral("ids")), 0);
        // Nothing was emitted in this case, so there are no arguments to read.
        return;
    }
    QCOMPARE(recorder.count(QStringLiteral("ids")), 1);
    // Compared as sets, since the order of the reported ids carries no meaning.
    QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(),
             QSet<QString>(reported.cbegin(), reported.cend()));
}

void TestProject::transportFromTheOwnThread()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    QThread *gui = QThread::currentThread();
    QThread worker;
    worker.start();
    // Qt lets an object be moved only by the thread it lives in. The project still lives in this
    // thread, so the direct call is right here.
    project->transportToThread(&worker);
    QCOMPARE(project->thread(), &worker);
    const QList<ImageItem *> boxes = project->imageItems();
    QVERIFY(!boxes.isEmpty());
    // The boxes deep inside the sheets must have moved along; one left behind would live on
    // another thread than its project.
    for (const ImageItem *box : boxes)
        QCOMPARE(box->thread(), &worker);
    // Back, from the thread it lives in now.
    QMetaObject::invokeMethod(
        project.get(), [&] { project->transportToThread(gui); }, Qt::BlockingQueuedConnection);
    // The blocking call returned only after the worker had finished the move, so the thread can be
    // checked at once. Used from the worker itself, such a call would deadlock.
    QCOMPARE(project->thread(), gui);
    QCOMPARE(project->sheets().constFirst()->thread(), gui);
    // A QThread must not be destroyed while it runs, so it is stopped and waited for before the
    // locals go.
    worker.quit();
    QVERIFY(worker.wait(5000));
}

void TestProject::transportFromTheDestinationMovesNothing()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    QThread *gui = QThread::currentThread();
    QThread worker;
    worker.start();
    QObject context;
    // The context object lives on the worker only to have the lambda run there, while the project
    // stays on this thread.
    context.moveToThread(&worker);
    LogCapture log;
    QMetaObject::invokeMethod(
        &context, [&] { project->transportToThread(); }, Qt::BlockingQueuedConnection);
    // Called from a thread that the project does not live in, transportToThread changes nothing
    // and logs a message, since an object cannot be pulled over from outside.
    QCOMPARE(project->thread(), gui);
    QVERIFY(log.contains(QStringLiteral("Project::transportToThread - model objects stay on their thread")));
    worker.quit();
    QVERIFY(worker.wait(5000));
}

void TestProject::cloneHasNewIds()
{
    std::unique_ptr<Project> source = createEmpty(kBook);
    source->setFavoriteImageIds({QStringLiteral("a"), QStringLiteral("b")});
    // 31 is a mark to look for in the copy: its design style must be a separate object that still
    // carries the source's values.
    source->designStyle()->setFontSize(31);
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(error));
    std::unique_ptr<Project> copy(Project::clone(source.get(), &pack));
    QVERIFY(copy);
    QCOMPARE(copy->owningThemePack(), &pack);
    QCOMPARE(copy->dbFile(), pack.dbFile());
    // The copy may lie in one file with other projects, so it needs a document id of its own. The
    // sheet ids are checked the same way at the end.
    QVERIFY(copy->documentId() != source->documentId());
    QCOMPARE(copy->documentId().size(), 32);
    QVERIFY(copy->isModified());
    QCOMPARE(copy->product(), source->product());
    QCOMPARE(copy->title(), copy->documentTitle());
    QVERIFY(!copy->title().isEmpty());
    QCOMPARE(copy->sheets().size(), source->sheets().size());
    QCOMPARE(copy->favoriteImageIds(), source->favoriteImageIds());
    QVERIFY(copy->designStyle() && copy->designStyle() != source->designStyle());
    QCOMPARE(copy->designStyle()->fontSize(), 31.0);
    QVERIFY(copy->pagination());
    QCOMPARE(copy->pagination()->parent(), copy.get());
    QVERIFY(copy->undoStack());
    const QStringList sourceIds = sheetIds(*source);
    for (const QString &id : sheetIds(*copy))
        QVERIFY(!sourceIds.contains(id));
}

void TestProject::loadFromMasterThemePack()
{
    // A product with a page grid and no cover grid.
    ProductFixture fixture;
    fixture.id = QStringLiteral("GridBook");
    fixture.pageDimensions += QStringLiteral(
        "<magneticGrid><top>4</top><left>5</left><right>6</right><bottom>7</bottom><gap>2</gap>"
        "<cols>3</cols><rows>2</rows></magneticGrid>");
    // release gives up the fixture's product, as the ProductManager takes it over. From here on it
    // is found by its id like a catalogue product.
    ProductManager::instance()->adoptProductsForTesting({fixture.make().release()});
    Product *product = catalogueProduct(QStringLiteral("GridBook"));
    QVERIFY(product);
    QVERIFY(product->coverMagneticGrid().isEmpty());
    QCOMPARE(product->pageMagneticGrid().columns, 3);

    ThemePack pack;
    pack.setKindFlags(ThemePack::MasterThemePackFlag);
    QString error;
    QVERIFY(pack.createFile(error));
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    // Both grids are written with values unlike the product's: 9 columns for the pages against 3
    // in the product, and 4 for the cover, where the product has none.
    const QByteArray xml =
        QStringLiteral("<Project productId=\"GridBook\" version=\"6.0.3\">"
                       "<coverMagnetDefinition top=\"1\" left=\"1\" right=\"1\" bottom=\"1\" "
                       "gap=\"8\" columns=\"4\" rows=\"4\" color=\"ffff0000\"/>"
                       "<magnetDefinition top=\"9\" left=\"9\" right=\"9\" bottom=\"9\" "
                       "columns=\"9\" rows=\"9\"/></Project>")
            .toUtf8();
    // Written straight into the pack's file, so that loading is tested without a project having
    // been saved before.
    QVERIFY(pack.dbFile()->setDocumentData(id, DbFile::ProjectDocument, xml));

    std::unique_ptr<Project> design(Project::loadFromThemePack(id, &pack, error));
    QVERIFY2(design, qPrintable(error));
    QCOMPARE(design->owningThemePack(), &pack);
    QCOMPARE(design->coverMagnetDefinition().columns, 4);
    QCOMPARE(design->coverMagnetDefinition().gap, 8.0);
    QCOMPARE(design->coverMagnetDefinition().color, QColor(Qt::red));
    // In a master theme pack the product's page grid replaces the 9 columns read. The cover keeps
    // its 4 columns, as the product's cover grid is empty and must not wipe out the one read.
    QVERIFY(design->magnetDefinition() == product->pageMagneticGrid());

    // Any other theme pack keeps both grids read.
    pack.setKindFlags(0);
    std::unique_ptr<Project> plain(Project::loadFromThemePack(id, &pack, error));
    QVERIFY(plain);
    QCOMPARE(plain->magnetDefinition().columns, 9);
}

void TestProject::loadFromThemePackFails()
{
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(error));
    // An id that the pack's file does not contain gives null and an error text, not an empty
    // project.
    QVERIFY(!Project::loadFromThemePack(QStringLiteral("missing"), &pack, error));
    QCOMPARE(error, QStringLiteral("got init error!!"));
}

VELMORA_TEST_MAIN(TestProject)
#include "tst_project.moc"
