// What a project makes of the changes of its tree (modified flag, unique-id reports, page
// captions, item content), the magnetic grid that applies to each sheet and the reference lines
// a sheet shows.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/UserDefault.h"
#include "model/Calendar.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/MagneticGridDefinition.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Ids from the product catalogue; initTestCase() stops the run early if either cannot be found.
const QString kBook = QStringLiteral("Premium_A4_Portrait");
const QString kFoldedCard = QStringLiteral("Folded_Card_A6");

// A project with undo stacks: one double page with an image box showing "A", one without photo
// and a text box; a calendar.
struct Fixture
{
    // The order matters: the tree is built with undo suspended, pending events are delivered, and
    // only then are the undo stack and the modified flag reset. A test thus starts from an
    // unmodified project with an empty stack.
    Fixture()
    {
        QString error;
        // Kept in a member for the test to check, as a failed check in a constructor would not end
        // the test function.
        fileCreated = project.createFile(error);
        project.connectToRoot();
        project.suspendUndo();
        spread = new Sheet;
        spread->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(spread);
        withPhoto = addBox(QStringLiteral("A"));
        withoutPhoto = addBox(QString());
        text = new TextItem;
        text->initialize(QPointF(300, 10), QSizeF(50, 20));
        spread->contentLayer()->addItem(text);
        calendar = new Calendar;
        project.setCalendar(calendar);
        calendar->setStartMonth(1);
        calendar->setStartYear(2027);
        project.resumeUndo();
        // Reports of unique ids wait for the event loop. Without this the one for "A" would arrive
        // later and be counted as the work of the change under test.
        QCoreApplication::processEvents();
        project.undoStack()->clear();
        project.setModified(false);
    }

    // Needs spread to be set. Each box is added on top of the earlier ones, so withPhoto is the
    // lowest item of the layer, which the "editingLower" rows rely on.
    ImageItem *addBox(const QString &uniqueId)
    {
        auto *box = new ImageItem;
        box->initialize(QPointF(10, 10), QSizeF(50, 50));
        spread->contentLayer()->addItem(box);
        box->setImageUniqueId(uniqueId);
        return box;
    }

    Project project;
    bool fileCreated = false;
    // These pointers only give the tests access to the objects; the fixture does not delete them.
    Sheet *spread = nullptr;
    ImageItem *withPhoto = nullptr;
    ImageItem *withoutPhoto = nullptr;
    TextItem *text = nullptr;
    Calendar *calendar = nullptr;
};

// Finds products only after initTestCase() has loaded the catalogue.
Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// The error text is dropped; callers check the returned pointer for null. The caller owns the
// project.
std::unique_ptr<Project> createEmpty(const QString &productId)
{
    QString error;
    return std::unique_ptr<Project>(Project::createEmpty(catalogueProduct(productId), false, error));
}

// Gives all four sides the same margin and leaves the colour at its default, so two calls with the
// same arguments compare equal.
MagneticGridDefinition grid(double margin, int columns, int rows)
{
    MagneticGridDefinition definition;
    definition.top = definition.left = definition.right = definition.bottom = margin;
    definition.gap = 2;
    definition.columns = columns;
    definition.rows = rows;
    return definition;
}

// Keeps the order of the list, which is part of what the tests compare.
QStringList lineNames(const QList<ReferenceLine *> &lines)
{
    QStringList names;
    for (const ReferenceLine *line : lines)
        names << line->objectName();
    return names;
}

} // namespace

class TestProjectReactions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void reactions_data();
    void reactions();

    void productGridsWithoutOwnGrids();
    void setMagnetDefinition();
    void gridEqualityAndEmptiness_data();
    void gridEqualityAndEmptiness();

    void referenceLines_data();
    void referenceLines();
    void referenceLinesOfAFoldedCard();
};

void TestProjectReactions::initTestCase()
{
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kBook));
    QVERIFY(catalogueProduct(kFoldedCard));
}

void TestProjectReactions::cleanup()
{
    // The ruler setting is shared by the whole process, and one row of referenceLines() turns it
    // off. Restoring it here works even if that row fails.
    UserDefault::instance()->setRulerActive(true);
    QVERIFY(settleQueueManager());
}

// "change" selects the branch in reactions(). "modified" is the flag expected afterwards, "ids"
// the reported unique ids, and the last two columns are the number of page caption and content
// signals.
void TestProjectReactions::reactions_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("modified");
    // Empty: no report of unique ids at all.
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("pageNumbers");
    QTest::addColumn<int>("content");

    QTest::newRow("view scaling") << "scaling" << false << QStringList() << 0 << 0;
    QTest::newRow("editing") << "editing" << false << QStringList() << 0 << 0;
    // The box is lifted to the top while it is edited, and put back after.
    QTest::newRow("editing a lower box") << "editingLower" << false << QStringList() << 0 << 0;
    QTest::newRow("editing a lower box, ended") << "editingLowerEnded" << false << QStringList() << 0 << 0;
    QTest::newRow("animation") << "animation" << false << QStringList() << 0 << 0;
    // Both the id that is no longer used by the box and the new one are reported.
    QTest::newRow("unique id A to B") << "idAB" << true << QStringList{"A", "B"} << 0 << 0;
    // The empty id is left out of the report.
    QTest::newRow("unique id empty to B") << "idB" << true << QStringList{"B"} << 0 << 0;
    QTest::newRow("remove box with photo") << "removeA" << true << QStringList{"A"} << 0 << 0;
    QTest::newRow("remove box without photo") << "removeEmpty" << true << QStringList() << 0 << 0;
    QTest::newRow("remove text box") << "removeText" << true << QStringList() << 0 << 0;
    // The id is reported although another box in the project already shows "A".
    QTest::newRow("insert box with photo") << "insertA" << true << QStringList{"A"} << 0 << 0;
    // The members of a group that comes or goes.
    QTest::newRow("remove group with photos") << "removeGroup" << true << QStringList{"G1", "G2"} << 0 << 0;
    QTest::newRow("insert group with photos") << "insertGroup" << true << QStringList{"G1", "G2"} << 0 << 0;
    QTest::newRow("start month") << "month" << true << QStringList() << 1 << 0;
    QTest::newRow("start year") << "year" << true << QStringList() << 1 << 0;
    // Three content changes on three items end in a single signal.
    QTest::newRow("text and two hashes") << "content" << true << QStringList() << 0 << 1;
    QTest::newRow("other key") << "other" << true << QStringList() << 0 << 0;
    // Undo changes the document like any edit, so the project counts as modified again.
    QTest::newRow("undo") << "undo" << true << QStringList() << 0 << 0;
    QTest::newRow("redo") << "redo" << true << QStringList() << 0 << 0;
}

void TestProjectReactions::reactions()
{
    QFETCH(QString, change);
    QFETCH(bool, modified);
    QFETCH(QStringList, ids);
    QFETCH(int, pageNumbers);
    QFETCH(int, content);

    Fixture t;
    QVERIFY(t.fileCreated);
    QUndoStack *stack = t.project.undoStack();
    QVERIFY(stack);
    // A group of two boxes with photos, the second inside a group of its own.
    const auto makeGroup = [] {
        auto *group = new ItemGroup;
        group->initialize(QPointF(150, 150), QSizeF(60, 30));
        auto *inner = new ItemGroup;
        inner->initialize(QPointF(30, 0), QSizeF(30, 30));
        // "G1" goes straight into the outer group and "G2" into the inner one, so a report that
        // holds both proves that nested groups are searched too.
        for (const QString &id : {QStringLiteral("G1"), QStringLiteral("G2")}) {
            auto *box = new ImageItem;
            box->initialize(QPointF(0, 0), QSizeF(20, 20));
            box->setImageUniqueId(id);
            (id == QLatin1String("G1") ? group : inner)->addItem(box);
        }
        group->addItem(inner);
        return group;
    };
    ItemGroup *group = nullptr;
    // The group to be removed must already be in the project, and the report of its arrival must
    // be delivered before recording begins.
    if (change == QLatin1String("removeGroup")) {
        group = makeGroup();
        t.spread->contentLayer()->addItem(group);
        QCoreApplication::processEvents();
        t.project.setModified(false);
    }
    // Moving a box supplies the step to undo. For redo it is taken back here, so that only the
    // redo itself happens under the recorder.
    if (change == QLatin1String("undo") || change == QLatin1String("redo")) {
        t.withPhoto->setPos(QPointF(40, 40));
        if (change == QLatin1String("redo"))
            stack->undo();
        QCoreApplication::processEvents();
        t.project.setModified(false);
    }
    // The flag has to start as false, or the rows that expect true would prove nothing.
    QVERIFY(!t.project.isModified());

    // Connected only after the preparation, so the counts cover the change alone.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("ids"), &t.project, &Project::uniqueImageIdsChanged);
    recorder.record(QStringLiteral("pages"), &t.project, &Project::pageNumberStringsChanged);
    recorder.record(QStringLiteral("content"), &t.project, &Project::contentOfItemsChanged);

    if (change == QLatin1String("scaling")) {
        t.project.setDrawingViewScaling(true);
        QVERIFY(t.project.isDrawingViewScaling());
    } else if (change == QLatin1String("editing")) {
        t.text->setIsEditing(true);
    } else if (change.startsWith(QLatin1String("editingLower"))) {
        Layer *layer = t.spread->contentLayer();
        // The box must not be the topmost already, otherwise the check for lifting it would pass
        // without any move.
        QVERIFY(layer->items().indexOf(t.withPhoto) < layer->items().size() - 1);
        t.withPhoto->setIsEditing(true);
        QCOMPARE(layer->items().constLast(), t.withPhoto);
        if (change.endsWith(QLatin1String("Ended")))
            t.withPhoto->setIsEditing(false);
    } else if (change == QLatin1String("animation")) {
        // Sends the notification directly, without changing anything in the project.
        PropertyObserver::emitPropertyDidChange(&t.project, &t.project, PropertyKey::animationStateChanged,
                                                false, true);
    } else if (change == QLatin1String("idAB")) {
        t.withPhoto->setImageUniqueId(QStringLiteral("B"));
    } else if (change == QLatin1String("idB")) {
        t.withoutPhoto->setImageUniqueId(QStringLiteral("B"));
    } else if (change == QLatin1String("removeA")) {
        t.spread->contentLayer()->removeItem(t.withPhoto);
    } else if (change == QLatin1String("removeEmpty")) {
        t.spread->contentLayer()->removeItem(t.withoutPhoto);
    } else if (change == QLatin1String("removeText")) {
        t.spread->contentLayer()->removeItem(t.text);
    } else if (change == QLatin1String("insertA")) {
        auto *box = new ImageItem;
        box->initialize(QPointF(100, 100), QSizeF(20, 20));
        box->setImageUniqueId(QStringLiteral("A"));
        t.spread->contentLayer()->addItem(box);
    } else if (change == QLatin1String("removeGroup")) {
        t.spread->contentLayer()->removeItem(group);
    } else if (change == QLatin1String("insertGroup")) {
        t.spread->contentLayer()->addItem(makeGroup());
    } else if (change == QLatin1String("month")) {
        t.calendar->setStartMonth(4);
    } else if (change == QLatin1String("year")) {
        t.calendar->setStartYear(2030);
    } else if (change == QLatin1String("content")) {
        // Covers the text of a text box and both kinds of image hash, each on a different item.
        t.text->setHtmlString(QStringLiteral("<p>changed</p>"));
        t.withPhoto->setImageHash(QStringLiteral("h1"));
        t.withoutPhoto->setExternalImageHash(QStringLiteral("h2"));
    } else if (change == QLatin1String("other")) {
        t.withPhoto->setPos(QPointF(30, 30));
    } else if (change == QLatin1String("undo")) {
        stack->undo();
    } else if (change == QLatin1String("redo")) {
        stack->redo();
    }
    // Page caption signals come at once, during the change itself, while the report of ids is held
    // until the event loop runs. Both are checked before any event is processed.
    QCOMPARE(recorder.count(QStringLiteral("pages")), pageNumbers);
    QCOMPARE(recorder.count(QStringLiteral("ids")), 0);
    QCoreApplication::processEvents();

    QCOMPARE(t.project.isModified(), modified);
    // However many ids changed, they arrive in one signal: removing the group gives {"G1", "G2"}
    // once, not two reports.
    QCOMPARE(recorder.count(QStringLiteral("ids")), ids.isEmpty() ? 0 : 1);
    // Compared as sets, because the ids come in no particular order.
    if (!ids.isEmpty())
        QCOMPARE(recorder.lastArguments(QStringLiteral("ids")).at(0).value<QSet<QString>>(),
                 QSet<QString>(ids.cbegin(), ids.cend()));
    QCOMPARE(recorder.count(QStringLiteral("content")), content);
    // Checked again to show that the event loop adds no second, delayed signal.
    QCOMPARE(recorder.count(QStringLiteral("pages")), pageNumbers);
}

void TestProjectReactions::productGridsWithoutOwnGrids()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    QVERIFY(project);
    const Product *product = project->product();
    QVERIFY(!product->coverMagneticGrid().isEmpty());
    QVERIFY(!product->pageMagneticGrid().isEmpty());
    // The two grids must differ, or the checks below could not tell which of them was picked.
    QVERIFY(product->coverMagneticGrid() != product->pageMagneticGrid());

    // Neither sheet is added to the project, so the type alone decides: a back cover takes the
    // cover grid, a double page the page grid.
    Sheet backCover;
    backCover.initialize(Sheet::BackCover, QSizeF(210, 297), QRectF(3, 3, 204, 291));
    Sheet spread;
    spread.initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    QCOMPARE(project->magnetDefinitionFor(&backCover), product->coverMagneticGrid());
    QCOMPARE(project->magnetDefinitionFor(&spread), product->pageMagneticGrid());

    // An own grid replaces the product's of its kind only.
    project->setMagnetDefinition(grid(7, 3, 4), true);
    QCOMPARE(project->magnetDefinitionFor(&backCover), grid(7, 3, 4));
    QCOMPARE(project->magnetDefinitionFor(&spread), product->pageMagneticGrid());
}

void TestProjectReactions::setMagnetDefinition()
{
    std::unique_ptr<Project> project = createEmpty(kBook);
    QVERIFY(project);
    QVERIFY(project->sheets().size() >= 2);
    // The second sheet stands for the inner pages, whose grid is set by passing false; true sets
    // the cover's.
    Sheet *inner = project->sheets().at(1);
    project->setMagnetDefinition(grid(9, 5, 6), false);
    QCOMPARE(inner->magneticGridDefinition(), grid(9, 5, 6));
    // Counted after the first grid is set, so the later comparison is about the reset alone.
    const int steps = project->undoStack()->count();

    project->setModified(false);
    SignalRecorder recorder;
    // Signals are recorded under each sheet's id, which lets the loop below check them sheet by
    // sheet.
    for (Sheet *sheet : project->sheets())
        recorder.record(sheet->sheetId(), sheet, &Sheet::magneticGridDefinitionChanged);
    project->setMagnetDefinition(MagneticGridDefinition(), false);
    // Every sheet of the project signals exactly once, although only the grid for pages was
    // changed.
    for (Sheet *sheet : project->sheets())
        QCOMPARE(recorder.count(sheet->sheetId()), 1);
    // An empty definition takes the own grid away, and the product's page grid applies again.
    QCOMPARE(inner->magneticGridDefinition(), project->product()->pageMagneticGrid());
    QCOMPARE(project->undoStack()->count(), steps);
    // The user's own grid is part of the document.
    QVERIFY(project->isModified());

    // Lengths that are no numbers count as 0; the counts stay.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // grid() puts the NaN into all four margins; the infinite gap then replaces its usual 2.
    MagneticGridDefinition broken = grid(nan, 2, 2);
    broken.gap = std::numeric_limits<double>::infinity();
    project->setMagnetDefinition(broken, false);
    // Margins and gap are left at their default. The stored value has to be cleaned up before the
    // comparison, since a NaN is not even equal to itself.
    MagneticGridDefinition expected;
    expected.columns = 2;
    expected.rows = 2;
    QCOMPARE(project->magnetDefinition(), expected);
    // Zero margins and a zero gap still give cells, so a grid without usable lengths does not end
    // up with nothing to snap to.
    QVERIFY(inner->magneticGridCells(false, 1, 1).size() > 0);
}

void TestProjectReactions::gridEqualityAndEmptiness_data()
{
    QTest::addColumn<int>("field");
    // One row for each field: 0 to 3 are the margins, 4 the gap, 5 and 6 the counts and 7 the
    // colour. A field added to the definition needs a row and a case here.
    for (int field = 0; field < 8; ++field)
        QTest::addRow("field %d", field) << field;
}

void TestProjectReactions::gridEqualityAndEmptiness()
{
    QFETCH(int, field);
    MagneticGridDefinition changed;
    switch (field) {
    case 0:
        changed.top = 1;
        break;
    case 1:
        changed.left = 1;
        break;
    case 2:
        changed.right = 1;
        break;
    case 3:
        changed.bottom = 1;
        break;
    case 4:
        changed.gap = 1;
        break;
    case 5:
        changed.columns = 1;
        break;
    case 6:
        changed.rows = 1;
        break;
    default:
        // Differs from the default #919191 by one step of blue, the smallest change a colour of
        // this form can have.
        changed.color = QColor(QStringLiteral("#919192"));
        break;
    }
    QVERIFY(MagneticGridDefinition().isEmpty());
    QCOMPARE(MagneticGridDefinition().color, QColor(QStringLiteral("#919191")));
    // Empty means that every field has its default, so a grid with nothing but another colour is
    // not empty and would replace the product's.
    QVERIFY(!changed.isEmpty());
    QVERIFY(changed != MagneticGridDefinition());
    QVERIFY(changed == changed);
}

void TestProjectReactions::referenceLines_data()
{
    QTest::addColumn<bool>("rulers");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("rulers hidden") << false << int(Sheet::DoublePage) << QStringList();
    // First, double and last pages share their lines: each of these types gets the lines of all
    // three, those of the double page in front. The cover sees only its own.
    QTest::newRow("first page") << true << int(Sheet::FirstPage) << QStringList{"d", "f", "l"};
    QTest::newRow("double page") << true << int(Sheet::DoublePage) << QStringList{"d", "f", "l"};
    QTest::newRow("last page") << true << int(Sheet::LastPage) << QStringList{"d", "f", "l"};
    QTest::newRow("cover") << true << int(Sheet::Cover) << QStringList{"c"};
    // Types outside the enumeration give an empty list and no failure, which is why the column is
    // a plain int.
    QTest::newRow("type -1") << true << -1 << QStringList();
    QTest::newRow("type 99") << true << 99 << QStringList();
}

void TestProjectReactions::referenceLines()
{
    QFETCH(bool, rulers);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    std::unique_ptr<Project> project = createEmpty(kBook);
    QVERIFY(project);
    // Stored in the order f, d, l, while d, f, l is expected: the result follows the sheet types
    // and not the order of adding.
    const QList<QPair<int, QString>> stored = {
        {Sheet::FirstPage, "f"}, {Sheet::DoublePage, "d"}, {Sheet::LastPage, "l"}, {Sheet::Cover, "c"}};
    for (const auto &entry : stored) {
        auto *line = new ReferenceLine;
        line->setObjectName(entry.second);
        project->addReferenceLine(entry.first, line);
    }
    // Set after the lines are stored: hidden rulers empty the answer of referenceLines(), not the
    // store.
    UserDefault::instance()->setRulerActive(rulers);
    const QList<ReferenceLine *> lines = project->referenceLines(type);
    QCOMPARE(lineNames(lines), expected);
    // A new list: the stored ones stay as they are.
    QCOMPARE(project->storedReferenceLines(Sheet::DoublePage).size(), 1);
}

void TestProjectReactions::referenceLinesOfAFoldedCard()
{
    std::unique_ptr<Project> project = createEmpty(kFoldedCard);
    QVERIFY(project);
    QCOMPARE(project->productType(), int(Product::ProductType::CardFolded));
    // On a folded card the lines for FirstAndLast come before those for DoublePage, whatever the
    // order of adding. The line stored for FirstPage serves as a decoy and must not turn up.
    const QList<QPair<int, QString>> stored = {
        {Sheet::DoublePage, "d"}, {Sheet::FirstAndLast, "fl"}, {Sheet::FirstPage, "f"}};
    for (const auto &entry : stored) {
        auto *line = new ReferenceLine;
        line->setObjectName(entry.second);
        project->addReferenceLine(entry.first, line);
    }
    // The requested type makes no difference for this product; even the unknown 99 gives the same
    // two lines.
    for (int type : {int(Sheet::FirstAndLast), int(Sheet::DoublePage), int(Sheet::FirstPage), 99})
        QCOMPARE(lineNames(project->referenceLines(type)), (QStringList{"fl", "d"}));
}

VELMORA_TEST_MAIN(TestProjectReactions)
#include "tst_projectreactions.moc"
