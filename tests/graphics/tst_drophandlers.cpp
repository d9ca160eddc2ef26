// The drop handlers behind the drop actors, driven by scene drops on the editor page: photos laid
// out on a page side (a recording layout applier stands in for the theme-pack layout engine),
// photos into image boxes, photos between boxes, backgrounds with the page-or-project question,
// item-clipboard items, theme-pack stickers, text, guides and sheets; their undo steps, their
// analytics events and the drops that find their objects gone or foreign.
#include "DialogResponder.h"
#include "DropTestSupport.h"
#include "EditorFixture.h"
#include "PhotoFileFixtures.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "ProjectSheets.h"
#include "core/DbFile.h"
#include "graphics/DragDropActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/ItemClipboardEntry.h"
#include "gui/ItemClipboardWidget.h"
#include "model/BackgroundImageItem.h"
#include "model/CalendarCoverSheet.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/ItemGroup.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/DragMimeData.h"
#include "util/ImageManager.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QGraphicsSceneDragDropEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// One analytics event as the test sink receives it. The equality operator lets QCOMPARE check a
// whole QList<Event>, so a test fixes the events' order as well as their content: the same two
// events the other way round fail.
struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    bool operator==(const Event &other) const
    {
        return category == other.category && action == other.action && label == other.label;
    }
};

// QCOMPARE finds this overload by argument-dependent lookup, because Event lives in the same
// unnamed namespace, and prints it when two events differ. Qt Test frees the result itself, so the
// text is copied with qstrdup; returning constData() would point into a temporary. The first arg()
// fills %1, the two-string arg() then %2 and %3, so category number 3 with action "SheetMove" and
// an empty label reads (3, SheetMove, "").
char *toString(const Event &event)
{
    return qstrdup(QStringLiteral("(%1, %2, \"%3\")")
                       .arg(int(event.category))
                       .arg(event.action, event.label)
                       .toUtf8()
                       .constData());
}

// One request of the layout engine.
struct LayoutCall
{
    // Kept for comparing addresses with the fixture's sheets.
    Sheet *sheet = nullptr;
    int elementType = 0;
    // The placements' kinds in their order, text placements included. The tests see 0 for a photo
    // dropped as a file and 1 for a photo dragged out of a box.
    QList<int> kinds;
    // Guarded pointers, because the placements and their styles may be gone by the time a test
    // looks at the record: a deleted style then reads as null instead of dangling.
    QList<QPointer<ItemStyle>> styles;
};

struct LayoutRecord
{
    // In the order of the requests. photoMovedOutOfItsBoxToAnotherSheet relies on this to tell the
    // target's layout from the origin's.
    QList<LayoutCall> calls;
    // The answer to every request.
    bool result = true;
};

// The way from an applier, which the factory creates somewhere inside a drop, to the running
// test's record. init() sets it and cleanup() clears it, so a layout request outside a test
// function would dereference null.
LayoutRecord *g_layouts = nullptr;

// Stands in for the layout engine: it records the request and, when it answers yes, lays the
// side out as the engine would: the side's image boxes give way to one new frame per photo
// placement, and the placements go into the frames.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    using ThemePackSheetApplier::ThemePackSheetApplier;

    bool autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &placements) override
    {
        // The request is recorded before the answer is decided, so a refused request counts as
        // well. With the answer no, the sheet and the placements are left exactly as they came.
        LayoutCall call;
        call.sheet = sheet;
        call.elementType = elementType;
        int photos = 0;
        // Text placements are listed in the record but get no frame: two photos and one text give
        // three kinds and two frames.
        for (const ImagePlacement &placement : std::as_const(placements)) {
            call.kinds.append(placement.kind());
            call.styles.append(placement.itemStyle());
            if (placement.kind() != ImagePlacement::TextKind)
                ++photos;
        }
        g_layouts->calls.append(call);
        if (!g_layouts->result)
            return false;
        // A list taken before the loop, so that removing items from the layer does not disturb the
        // iteration. The boxes are removed and not deleted: after an undo,
        // photoMovedOutOfItsBoxToAnotherSheet expects the very same objects back on their sheet.
        const QList<Item *> present = sheet->itemsOnSide(elementType, QStringLiteral("ImageItem"));
        for (Item *item : present)
            sheet->contentLayer()->removeItem(item);
        const QRectF crop = sheet->cropBox();
        // The right page starts at the middle of the crop box; other element types start at its
        // left edge. For a crop box from 0 to 400 the first frame stands at x 210 on the right
        // page and at x 10 otherwise.
        const double left = elementType == ThemePack::RightPageElement ? crop.center().x() : crop.left();
        QList<ImageItem *> frames;
        for (int i = 0; i < photos; ++i) {
            auto *frame = new ImageItem;
            // Frames 30 wide at a distance of 40: x 10, 50 and 90 for three photos on the left. On
            // a page half 200 wide the fifth frame ends at exactly 200, so a test with more than
            // five photos on one side would reach over the middle and break checks of the page
            // position.
            frame->initialize(QPointF(left + 10 + 40 * i, crop.top() + 10), QSizeF(30, 30));
            sheet->contentLayer()->addItem(frame);
            frames.append(frame);
        }
        placements.placeInto(frames, false);
        return true;
    }
};

// Computes the expected image id apart from the image manager. clipboardItems() checks that
// registerImageData() returns this same lower-case hex text, so the two have to stay in step.
QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A photo file of its own per name, in the test's temporary folder; its id in a project is `hash`.
struct PhotoFile
{
    explicit PhotoFile(const QString &name, const QSize &size = QSize(60, 40))
    {
        // The bytes stay in memory beside the file, so a test can register them directly in an
        // image manager and later compare them with what the project's file has stored.
        bytes = jpegWithExif(greyImage(size), ExifFields());
        path = QDir::temp().filePath(name + QStringLiteral(".jpg"));
        writeFile(path, bytes);
        hash = md5Of(bytes);
    }
    QUrl url() const { return QUrl::fromLocalFile(path); }
    QByteArray bytes;
    QString path;
    QString hash;
};

// Builds the drag record of an album: first one entry per address, then one entry per reference
// that has a name and no address. What a reference means is up to the handler: the automatic
// layout leaves it out, while an image box takes it as a photo id.
std::unique_ptr<QMimeData> photoDrag(const QList<QUrl> &urls, const QStringList &references = {})
{
    QList<ImageDragEntry> entries;
    for (const QUrl &url : urls) {
        ImageDragEntry entry;
        entry.url = url;
        entries.append(entry);
    }
    for (const QString &reference : references) {
        ImageDragEntry entry;
        entry.name = reference;
        entries.append(entry);
    }
    return std::make_unique<ImageDragMimeData>(entries);
}

// The drop page as an editor page that the controller takes as its active editor.
EditorSetup pageSetup(int productKind = 1, int sheetType = Sheet::DoublePage, int sheetCount = 1)
{
    EditorSetup setup = dropSetup(productKind, sheetType, sheetCount);
    setup.projectPage = true;
    return setup;
}

// Plain image boxes that lie directly in the content layer, in layer order. qobject_cast also
// accepts classes derived from ImageItem, so the class name is compared as well. Boxes inside a
// group are not looked for.
QList<ImageItem *> imageBoxes(const Sheet *sheet)
{
    QList<ImageItem *> boxes;
    const QList<Item *> items = sheet->contentLayer()->items();
    for (Item *item : items) {
        if (auto *box = qobject_cast<ImageItem *>(item);
            box && box->className() == QLatin1String("ImageItem"))
            boxes.append(box);
    }
    return boxes;
}

// A theme pack with a file that holds one picture.
struct PackWithImage
{
    // A failure only warns and leaves the hash empty, since a constructor cannot end a test
    // function. A test for which an empty hash would make the comparisons meaningless has to check
    // it first, as background() does.
    PackWithImage()
    {
        QString error;
        if (!pack.createFile(error))
            qWarning() << "no theme-pack file:" << error;
        else if (pack.imageManager())
            hash = pack.imageManager()->registerImageData(photo.bytes, 0, QString());
    }
    // The size differs from the 60 x 40 default of PhotoFile, so the pack's picture has other
    // bytes, and so another hash, than a photo made with the default size. The member stands
    // before the hash, which the constructor body fills from its bytes.
    PhotoFile photo{QStringLiteral("pack-picture"), QSize(80, 40)};
    ThemePack pack;
    QString hash;
};

// A drag that comes in at the point and is dropped there, as the view delivers it.
EditorFixture::DropAnswer dropAt(DropPage &page, const QPointF &point, const QMimeData *data,
                                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The answer to the enter is dropped here. A test that wants to see it calls page.enter()
    // itself first; the point is then entered twice before the drop.
    page.enter(point, data, modifiers);
    return page.drop(point, data, modifiers);
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls init() and cleanup() around
// each row of a data-driven test. The record of events and layouts is therefore fresh for each
// row, while settings of the process-wide singletons carry over unless cleanup() puts them back.
// That is why the position of the last slot matters.
class TestDropHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void autoLayoutElementType_data();
    void autoLayoutElementType();
    void photosLaidOutOnAPageSide();
    void unreadablePhotosGetNoFrame_data();
    void unreadablePhotosGetNoFrame();
    void photoMovedOutOfItsBoxToAnotherSheet();
    void dropWaitsForABoxThatLoads();
    void noLayoutFound();

    void photosIntoBoxes_data();
    void photosIntoBoxes();
    void photoFromAMissingFileEndsTheBoxChange();

    void imageContent_data();
    void imageContent();

    void background_data();
    void background();
    void backgroundQuestion();
    void sheetGoneWhileTheQuestionIsOpen_data();
    void sheetGoneWhileTheQuestionIsOpen();
    void backgroundPagePosition_data();
    void backgroundPagePosition();
    void backgroundThatCannotBeRead();

    void clipboardItems_data();
    void clipboardItems();

    void stickers_data();
    void stickers();

    void textGoesToTheTextBox();

    void newGuide();
    void movedGuide();
    void guideDroppedOffTheSheet();
    void guideOfAnotherProject();

    void sheets_data();
    void sheets();
    void sheetsOfAnotherProject_data();
    void sheetsOfAnotherProject();

    void vanishedObjects();

    // Last: the application clipboard keeps a copied style for the rest of the process.
    void autoLayoutTakesTheHeldImageStyle();

private:
    // Filled by the sink that init() installs. Tests clear it in the middle when a second action
    // is to be judged alone.
    QList<Event> mEvents;
    // What g_layouts points at during a test. It is replaced by a fresh record in init(), which
    // also turns the answer back to yes after noLayoutFound().
    LayoutRecord mLayouts;
    // An empty project that the master-project lookup hands out for whatever product it is asked
    // about, so a layout can start without a real template. It is a member because the lookup
    // returns its address and does not give it away.
    Project mTemplate;
};

void TestDropHandlers::initTestCase()
{
    // Consent comes first, then the question whether the manager is enabled. If it is not, the
    // failure here makes Qt Test skip the test functions, instead of letting each comparison of
    // events fail with an empty list.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestDropHandlers::init()
{
    mEvents.clear();
    // The fourth argument, a number, is left out of the record, so no test here says anything
    // about it. The sink captures this test object and is taken out again in cleanup().
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int) {
            mEvents.append({category, action, label});
        });
    mLayouts = LayoutRecord();
    g_layouts = &mLayouts;
    // The lambda captures nothing; the applier reaches the current record through g_layouts. It
    // has to be installed before a drop asks for an applier, hence in init() and not in the single
    // tests.
    ThemePackSheetApplier::setFactoryForTesting([](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project);
    });
    ThemePackManager::setMasterProjectLookupForTesting([this](const Product *) { return &mTemplate; });
}

void TestDropHandlers::cleanup()
{
    // Runs after a failed test too. The sink and the lookup hold a pointer to this object, so
    // neither may stay installed once the tests are over. The applier factory goes before
    // g_layouts is cleared, so no new recording applier can meet a null record.
    GoogleAnalyticsManager::setEventSinkForTesting({});
    ThemePackSheetApplier::setFactoryForTesting({});
    ThemePackManager::setMasterProjectLookupForTesting({});
    g_layouts = nullptr;
    // A process-wide setting: each row ends with it switched off, whatever the row did before.
    UserDefault::instance()->setPreviewDrawingMode(false);
}

// ---- photos with automatic layout

void TestDropHandlers::autoLayoutElementType_data()
{
    QTest::addColumn<QString>("sheetClass");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("elementType");

    // The expected element types are written as plain numbers and not as enum names, so that a
    // renumbering of the enum shows up as a failure here.
    const int left = DataTypes::LeftPage;
    const int right = DataTypes::RightPage;
    const int full = DataTypes::FullPage;
    const int book = 1;
    const int calendar = 5;
    // A back cover gives the same element for its left part and for the whole. A cover has element
    // types of its own for its two sides (256 and 512), but the whole cover shares 8 with the
    // whole double page.
    QTest::newRow("back cover, left") << "Sheet" << int(Sheet::BackCover) << book << left << 128;
    QTest::newRow("back cover, whole") << "Sheet" << int(Sheet::BackCover) << book << full << 128;
    QTest::newRow("cover, left") << "Sheet" << int(Sheet::Cover) << book << left << 256;
    QTest::newRow("cover, right") << "Sheet" << int(Sheet::Cover) << book << right << 512;
    QTest::newRow("cover, whole") << "Sheet" << int(Sheet::Cover) << book << full << 8;
    // The sheet's class wins over the position here: a poster cover answers 1 for left, right and
    // whole, where a plain cover answers 256, 512 and 8.
    QTest::newRow("poster cover, left") << "PosterSheet" << int(Sheet::Cover) << 11 << left << 1;
    QTest::newRow("poster cover, right") << "PosterSheet" << int(Sheet::Cover) << 11 << right << 1;
    QTest::newRow("poster cover, whole") << "PosterSheet" << int(Sheet::Cover) << 11 << full << 1;
    // Class, sheet type, product and position decide together. With a calendar as product the
    // whole calendar cover gives 1; its left part gives 256 like a plain cover, and the same sheet
    // in a book gives 8.
    QTest::newRow("calendar's calendar cover as cover, whole")
        << "CalendarCoverSheet" << int(Sheet::Cover) << calendar << full << 1;
    QTest::newRow("calendar's calendar cover as cover, left")
        << "CalendarCoverSheet" << int(Sheet::Cover) << calendar << left << 256;
    QTest::newRow("book's calendar cover as cover, whole")
        << "CalendarCoverSheet" << int(Sheet::Cover) << book << full << 8;
    QTest::newRow("double page, left") << "Sheet" << int(Sheet::DoublePage) << book << left << 2;
    QTest::newRow("double page, right") << "Sheet" << int(Sheet::DoublePage) << book << right << 4;
    QTest::newRow("double page, whole") << "Sheet" << int(Sheet::DoublePage) << book << full << 8;
    // The same rule for the other cover type: 1 needs both the CalendarCoverSheet class and a
    // calendar product. If either is missing, as in the next two rows, the answer is 8.
    QTest::newRow("calendar's calendar cover")
        << "CalendarCoverSheet" << int(Sheet::CalenderCover) << calendar << full << 1;
    QTest::newRow("book's calendar cover")
        << "CalendarCoverSheet" << int(Sheet::CalenderCover) << book << full << 8;
    QTest::newRow("calendar's plain cover page")
        << "Sheet" << int(Sheet::CalenderCover) << calendar << full << 8;
    QTest::newRow("poster page") << "PosterSheet" << int(Sheet::Poster) << 11 << full << 8;
}

void TestDropHandlers::autoLayoutElementType()
{
    QFETCH(QString, sheetClass);
    QFETCH(int, sheetType);
    QFETCH(int, productKind);
    QFETCH(int, position);
    QFETCH(int, elementType);
    const std::unique_ptr<Product> product = makeProductOfKind(productKind);
    Project project;
    project.setProduct(product.get());
    // Undo is suspended while the project is set up, and sheets it may already have are discarded,
    // so the sheet under test is the one that counts.
    project.suspendUndo();
    velmora::test::discardSheets(project);
    // A class name other than the two compared here gives a plain Sheet, so a misspelt name in a
    // data row would test the wrong class without an error.
    Sheet *sheet = sheetClass == QLatin1String("PosterSheet")          ? new PosterSheet
                   : sheetClass == QLatin1String("CalendarCoverSheet") ? new CalendarCoverSheet
                                                                       : new Sheet;
    sheet->initialize(sheetType, QSizeF(400, 300), QRectF(0, 0, 400, 300));
    project.addSheet(sheet);
    project.resumeUndo();
    QCOMPARE(DragDropActor::autoLayoutElementType(sheet, DataTypes::BackgroundPosition(position)),
             elementType);
    // The product belongs to the unique_ptr above and the project only points at it, so the
    // project lets go of it while both still exist.
    project.setProduct(nullptr);
}

// Three photos on the left half of an empty double page: one step that lays out the left page
// with them; undo brings the page back. Album entries without an address are not placed.
void TestDropHandlers::photosLaidOutOnAPageSide()
{
    DropPage page(pageSetup());
    QVERIFY(page.open(false));
    Sheet *sheet = page.editor.sheet();
    const PhotoFile a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
    // The fourth entry has no address. It must not show up in the request, so three kinds are
    // expected below and not four.
    const auto drag = photoDrag({a.url(), b.url(), c.url()}, {QStringLiteral("no-address")});
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();

    // x 100 is on the left half of the page; the drops at x 300 in other tests ask for the right
    // page.
    const EditorFixture::DropAnswer answer = dropAt(page, QPointF(100, 150), drag.get());
    QVERIFY(answer.accepted);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropPhotosWithAutoLayout"));
    QCOMPARE(mLayouts.calls.size(), 1);
    QCOMPARE(mLayouts.calls.at(0).sheet, sheet);
    QCOMPARE(mLayouts.calls.at(0).elementType, int(ThemePack::LeftPageElement));
    QCOMPARE(mLayouts.calls.at(0).kinds, (QList<int>{0, 0, 0}));

    // Taking out old boxes, adding three frames and filling them has to end up as a single step.
    // Without a macro around the layout the stack would grow by more.
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Auto Layout"));
    const QList<ImageItem *> boxes = imageBoxes(sheet);
    QCOMPARE(boxes.size(), 3);
    QStringList hashes;
    // Checks both the side and the order: the recording applier makes the frames from left to
    // right, and the photos have to arrive in them in the order of the drag.
    for (const ImageItem *box : boxes) {
        QCOMPARE(sheet->pagePositionOfItem(box), DataTypes::LeftPage);
        hashes.append(box->imageHash());
    }
    QCOMPARE(hashes, (QStringList{a.hash, b.hash, c.hash}));

    // One undo must be enough to take away all three frames.
    stack->undo();
    QVERIFY(imageBoxes(sheet).isEmpty());
}

void TestDropHandlers::unreadablePhotosGetNoFrame_data()
{
    // The words in this column are turned into addresses by the test. The second column is the
    // number of frames expected, and from it the test also derives the number of layout requests
    // and undo steps: 0 or 1 of each.
    QTest::addColumn<QString>("files");
    QTest::addColumn<int>("laidOut");
    QTest::newRow("a file that is gone") << "missing" << 0;
    QTest::newRow("a file of other bytes") << "junk" << 0;
    QTest::newRow("a photo and a file that is gone") << "photo missing" << 1;
}

// Dropped files that give no picture take no frame; a drop of nothing else changes nothing.
void TestDropHandlers::unreadablePhotosGetNoFrame()
{
    QFETCH(QString, files);
    QFETCH(int, laidOut);
    DropPage page(pageSetup());
    QVERIFY(page.open(false));
    Sheet *sheet = page.editor.sheet();
    const PhotoFile photo(QStringLiteral("readable"));
    QTemporaryDir folder;
    // The name ends in .jpg like a real photo's, so it is the content that has to give the file
    // away.
    const QString junk = folder.filePath(QStringLiteral("junk.jpg"));
    writeFile(junk, QByteArray("no photo at all"));
    QList<QUrl> urls;
    // Words are separated by a space. A word other than "photo" or "junk" stands for a path in the
    // temporary folder where no file was written, so "photo missing" gives one good address
    // followed by one dead one.
    for (const QString &file : files.split(QLatin1Char(' '))) {
        if (file == QLatin1String("photo"))
            urls.append(photo.url());
        else if (file == QLatin1String("junk"))
            urls.append(QUrl::fromLocalFile(junk));
        else
            urls.append(QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.jpg"))));
    }
    const auto drag = photoDrag(urls);
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();

    const EditorFixture::DropAnswer answer = dropAt(page, QPointF(100, 150), drag.get());
    // With no readable photo the layout engine must not be asked at all: a request for zero photos
    // would clear the side of its boxes. With one readable photo out of two there is one request
    // with one placement.
    QCOMPARE(mLayouts.calls.size(), laidOut > 0 ? 1 : 0);
    QCOMPARE(stack->count(), steps + (laidOut > 0 ? 1 : 0));
    QCOMPARE(int(imageBoxes(sheet).size()), laidOut);
    if (laidOut > 0) {
        QVERIFY(answer.accepted);
        QCOMPARE(mLayouts.calls.at(0).kinds, QList<int>{0});
        QCOMPARE(imageBoxes(sheet).constFirst()->imageHash(), photo.hash);
    }
}

// A photo dragged out of its box onto another sheet goes there and leaves its own sheet, whose
// side is laid out again: one step, which undo takes back as a whole.
void TestDropHandlers::photoMovedOutOfItsBoxToAnotherSheet()
{
    DropPage page(pageSetup(1, Sheet::DoublePage, 2));
    // Sheet 0 receives the drop; sheet 1 holds both boxes on its left page, at x 20 to 80 and 100
    // to 160. This is why the second layout request further down is for the left page although the
    // drop lands on the right one.
    Sheet *target = page.editor.sheet(0);
    Sheet *origin = page.editor.sheet(1);
    auto *moved = page.editor.addBox<ImageItem>(QStringLiteral("moved"), QRectF(20, 20, 60, 60), 1);
    // Two hashes that are easy to tell apart. The applier replaces boxes by new frames, so after
    // the drop a photo can be followed by its hash only and not by its box.
    setHasImage(moved, QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"));
    auto *stays = page.editor.addBox<ImageItem>(QStringLiteral("stays"), QRectF(100, 20, 60, 60), 1);
    setHasImage(stays, QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"));
    QVERIFY(page.open(false));
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    ImageItemContentDragMimeData drag(moved);

    QVERIFY(dropAt(page, QPointF(300, 150), &drag).accepted);
    // The target is laid out first, with the dragged photo, and then the origin without it. A
    // change of this order breaks the checks by index below.
    QCOMPARE(mLayouts.calls.size(), 2);
    QCOMPARE(mLayouts.calls.at(0).sheet, target);
    QCOMPARE(mLayouts.calls.at(0).elementType, int(ThemePack::RightPageElement));
    QCOMPARE(mLayouts.calls.at(0).kinds, (QList<int>{1}));
    QCOMPARE(mLayouts.calls.at(1).sheet, origin);
    QCOMPARE(mLayouts.calls.at(1).elementType, int(ThemePack::LeftPageElement));
    QCOMPARE(imageBoxes(target).size(), 1);
    QCOMPARE(imageBoxes(target).at(0)->imageHash(), QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"));
    QStringList left;
    // The remaining photo now sits in a new frame made by the recording applier, so hashes are
    // compared here; the original box is back only after the undo.
    for (const ImageItem *box : imageBoxes(origin))
        left.append(box->imageHash());
    QCOMPARE(left, QStringList{QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb")});
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Auto Layout"));

    stack->undo();
    QVERIFY(imageBoxes(target).isEmpty());
    // Compares pointers: undo has to bring back the two original boxes in their original order,
    // not copies. It takes a single undo because both layouts lie in the same step.
    QCOMPARE(imageBoxes(origin), (QList<ImageItem *>{moved, stays}));
}

// A box of the side still loading its photo would take it after the layout gave the box another
// one: the drop is refused until the box has its photo, and then laid out whole.
void TestDropHandlers::dropWaitsForABoxThatLoads()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    const PhotoFile loading(QStringLiteral("loading")), dropped(QStringLiteral("dropped"));
    // Returns before the photo has been read, which puts the box into its changing state. The
    // check in the next line makes sure the drop below really meets a loading box.
    page.empty->registerImageUrlAsync(loading.url(), false);
    QVERIFY(page.empty->isChangingImage());
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    const auto drag = photoDrag({dropped.url()});

    dropAt(page, leftPage(), drag.get());
    // The handler was chosen and refused by itself; the drop was not sent elsewhere. That no
    // layout was requested shows that it gave up before touching the page.
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropPhotosWithAutoLayout"));
    QVERIFY(mLayouts.calls.isEmpty());
    // QTRY_VERIFY keeps the event loop running, which the background loading needs in order to
    // finish.
    QTRY_VERIFY(!page.empty->isChangingImage());
    QCOMPARE(page.empty->imageHash(), loading.hash);
    QCOMPARE(stack->count(), steps + 1); // the box's own photo

    dropAt(page, leftPage(), drag.get());
    // Still a total of one: the refused drop made no request, and the same drag dropped again
    // makes the first. The step count adds up likewise, one for the box's own photo and one for
    // the layout.
    QCOMPARE(mLayouts.calls.size(), 1);
    QCOMPARE(stack->count(), steps + 2);
}

// No layout fits: the hint once, the drop refused, the dragged box where it was, and no macro
// left open (the next change is a step of its own).
void TestDropHandlers::noLayoutFound()
{
    // Set after init() has made a fresh record and before the first drop. The next init() turns it
    // back to yes.
    mLayouts.result = false;
    DropPage page(pageSetup(1, Sheet::DoublePage, 2));
    auto *dragged = page.editor.addBox<ImageItem>(QStringLiteral("dragged"), QRectF(20, 20, 60, 60), 1);
    setHasImage(dragged);
    QVERIFY(page.open(false));
    // The counter belongs to the DocumentManager singleton and may already have been raised by
    // earlier tests, so only differences are compared.
    const int hints = DocumentManager::instance()->noLayoutFoundHintRequests();
    ImageItemContentDragMimeData content(dragged);
    const PhotoFile photo(QStringLiteral("refused"));
    const auto photos = photoDrag({photo.url()});

    // A photo dragged out of a box and a photo file take the same handler, but the first also has
    // a box to leave. Each has to ask for the hint exactly once, which the count inside the loop
    // checks per drag and the one after it checks for both.
    for (const QMimeData *drag : std::initializer_list<const QMimeData *>{&content, photos.get()}) {
        const int before = DocumentManager::instance()->noLayoutFoundHintRequests();
        QVERIFY(!dropAt(page, QPointF(100, 150), drag).accepted);
        QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropPhotosWithAutoLayout"));
        QCOMPARE(DocumentManager::instance()->noLayoutFoundHintRequests(), before + 1);
    }
    QCOMPARE(DocumentManager::instance()->noLayoutFoundHintRequests(), hints + 2);
    // The dragged box must still be on its own sheet, since a failed layout may not leave the
    // photo taken out of its place.
    QCOMPARE(dragged->sheet(), page.editor.sheet(1));
    QVERIFY(imageBoxes(page.editor.sheet(0)).isEmpty());

    QUndoStack *stack = page.editor.project.undoStack();
    // Any change that makes an undo step would do. QUndoStack::canUndo() answers false while a
    // macro is open, so a macro that the refused drops had left open would be caught by the next
    // line.
    dragged->setPos(QPointF(25, 25));
    QVERIFY(stack->canUndo());
    QVERIFY(stack->undoText() != QLatin1String("Auto Layout"));
}

// ---- photos into image boxes

void TestDropHandlers::photosIntoBoxes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withPhotoId");
    QTest::addColumn<QList<Event>>("events");

    // The label is a count in text form. With a photo id in the drag it is 1, although two
    // addresses come along; with addresses alone it is 2. The category follows the display mode,
    // and the effect view reports no event.
    QTest::newRow("single sheet, photo id")
        << int(GraphicsScene::SingleSheetMode) << true
        << QList<Event>{{AnalyticsCategory::Detailview, QStringLiteral("ImageChanged"), QStringLiteral("1")}};
    QTest::newRow("overview, photo id")
        << int(GraphicsScene::OverviewMode) << true
        << QList<Event>{{AnalyticsCategory::Overview, QStringLiteral("ImageChanged"), QStringLiteral("1")}};
    QTest::newRow("single sheet, addresses only")
        << int(GraphicsScene::SingleSheetMode) << false
        << QList<Event>{{AnalyticsCategory::Detailview, QStringLiteral("ImageChanged"), QStringLiteral("2")}};
    QTest::newRow("effect view") << int(GraphicsScene::EffectMode) << true << QList<Event>{};
}

// Two addresses and a photo id onto three boxes: the addresses first, then the id, in target
// order; each box registers in the background and takes its photo in a step of its own.
void TestDropHandlers::photosIntoBoxes()
{
    QFETCH(int, mode);
    QFETCH(bool, withPhotoId);
    QFETCH(QList<Event>, events);
    DropPage page(pageSetup());
    auto *first = page.editor.addBox<ImageItem>(QStringLiteral("first"), QRectF(20, 20, 100, 80));
    auto *second = page.editor.addBox<ImageItem>(QStringLiteral("second"), QRectF(20, 150, 100, 80));
    auto *third = page.editor.addBox<ImageItem>(QStringLiteral("third"), QRectF(250, 150, 100, 80));
    QVERIFY(page.open(false));
    const PhotoFile a(QStringLiteral("into-a")), b(QStringLiteral("into-b"));
    const auto drag =
        photoDrag({a.url(), b.url()}, withPhotoId ? QStringList{QStringLiteral("4711")} : QStringList{});
    // Collects the starts and ends of the third box's image change. It is the one way to see that
    // the photo id reached that box, because no photo arrives there.
    QList<bool> changing;
    connect(third, &ImageItem::changingImage, this,
            [&changing](bool starting) { changing.append(starting); });
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();

    DropState state;
    state.scene = page.editor.scene;
    // In the single-sheet view the whole path is tested: the point (70, 60) is the centre of the
    // first box, and the actor has to find the further boxes itself. In the other modes the
    // handler gets a state filled by hand, with the same three targets in the same order.
    if (mode == GraphicsScene::SingleSheetMode) {
        QVERIFY(dropAt(page, QPointF(70, 60), drag.get()).accepted);
        QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropPhotosOnImageBoxes"));
    } else {
        // The handler itself, as the actor calls it from the analysed state.
        page.editor.scene->setDisplayMode(mode, true);
        state.fillTargets = {first, second, third};
        state.urls = {a.url(), b.url()};
        if (withPhotoId)
            state.imageRefs = {QStringLiteral("4711")};
        QVERIFY(page.upper()->dropPhotosOnImageBoxes(state));
    }
    // Compared before any waiting: the event belongs to the drop and does not depend on the photos
    // having been read.
    QCOMPARE(mEvents, events);
    QTRY_COMPARE(first->imageHash(), a.hash);
    QTRY_COMPARE(second->imageHash(), b.hash);
    // The third box is waited for as well, so that its change has ended before the steps and the
    // recorded signals are compared.
    QTRY_VERIFY(!first->isChangingImage() && !second->isChangingImage() && !third->isChangingImage());
    // Two steps for three targets: one per photo that arrived. The third box ends without a photo
    // and leaves no step, with or without the photo id.
    QCOMPARE(stack->count(), steps + 2);
    // The photo id went to the third box, whose source answers nothing here.
    QCOMPARE(changing, withPhotoId ? (QList<bool>{true, false}) : QList<bool>{});
    QVERIFY(third->imageHash().isEmpty());
}

void TestDropHandlers::photoFromAMissingFileEndsTheBoxChange()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    const auto drag = photoDrag({QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("gone.jpg")))});
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    // The drop is accepted although the file does not exist, because the box reads it in the
    // background and finds out later. What matters is the end: the changing state is left, the box
    // stays empty and there is no step.
    QVERIFY(dropAt(page, emptyCentre(), drag.get()).accepted);
    QVERIFY(page.empty->isChangingImage());
    QTRY_VERIFY(!page.empty->isChangingImage());
    QVERIFY(page.empty->imageHash().isEmpty());
    QCOMPARE(stack->count(), steps);
}

// ---- a photo from one box to another

void TestDropHandlers::imageContent_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<bool>("sourceKeepsPhoto");

    // An exchange gives the source what the target had. The target is empty here, so the source
    // ends up without a photo; with Control the source keeps its photo and both boxes show the
    // same one.
    QTest::newRow("move exchanges") << int(Qt::NoModifier) << "Image exchanged" << false;
    QTest::newRow("copy with Control assigns") << int(Qt::ControlModifier) << "Image assigned" << true;
}

void TestDropHandlers::imageContent()
{
    QFETCH(int, modifiers);
    QFETCH(QString, undoText);
    QFETCH(bool, sourceKeepsPhoto);
    DropPage page(pageSetup());
    QVERIFY(page.open());
    const QString hash = page.photo->imageHash();
    // Size, scale and rotation are set to unusual values so that the test can see they are not
    // carried over to the other box. Undo is suspended so that this preparation does not count as
    // steps.
    page.editor.project.suspendUndo();
    page.photo->setImageSize(QSizeF(240, 90));
    page.photo->setImageScale(1.7);
    page.photo->setImageRotation(30);
    page.editor.project.resumeUndo();
    ImageItemContentDragMimeData drag(page.photo);
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();

    QVERIFY(dropAt(page, emptyCentre(), &drag, Qt::KeyboardModifiers(modifiers)).accepted);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropImageContent"));
    QCOMPARE(page.empty->imageHash(), hash);
    QCOMPARE(page.photo->imageHash(), sourceKeepsPhoto ? hash : QString());
    QCOMPARE(page.empty->imageScale(), 1.0);
    QCOMPARE(page.empty->imageRotation(), 0.0);
    // The photo's rectangle in the coordinates of its box. The size is left open; the photo has to
    // be centred in its new box with scale 1 and no rotation.
    const QRectF shown(page.empty->imagePos(), page.empty->imageSize());
    QCOMPARE(shown.center(), QRectF(QPointF(0, 0), page.empty->size()).center());
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(stack->undoText(), undoText);
    QCOMPARE(mEvents,
             (QList<Event>{{AnalyticsCategory::Detailview, QStringLiteral("ImageContentMove"), QString()}}));

    // Onto its own box: nothing.
    mEvents.clear();
    // A state filled by hand in which source and target are the same box. The refusal must leave
    // neither an event nor a step, so the count stays at the one step of the drop above.
    DropState own;
    own.scene = page.editor.scene;
    own.contentDrag = &drag;
    own.targetImage = qobject_cast<ImageItemGraphics *>(page.editor.graphicsOf(page.photo));
    QVERIFY(own.targetImage);
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setDropAction(Qt::MoveAction);
    QVERIFY(!page.upper()->dropImageContent(own, &event));
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(stack->count(), steps + 1);
}

// ---- backgrounds

namespace {

// A cover of a material-cover book (photos on its page background are taken by the lower actor),
// its material cover and two double pages.
EditorSetup backgroundSetup()
{
    EditorSetup setup = pageSetup(3, Sheet::DoublePage, 4);
    // The lambda is mutable and counts its own calls, so the order of the calls decides the class:
    // sheet 0 is the cover, sheet 1 the material cover, sheets 2 and 3 are double pages. The tests
    // below depend on these indexes.
    setup.makeSheet = [made = 0]() mutable -> Sheet * {
        Sheet *sheet = nullptr;
        if (made == 0) {
            sheet = new Sheet;
            sheet->initialize(Sheet::Cover, QSizeF(400, 300), QRectF(0, 0, 400, 300));
        } else if (made == 1) {
            auto *cover = new MaterialCoverSheet;
            cover->initializeCover(QSizeF(400, 300), QRectF(0, 0, 400, 300), 10);
            sheet = cover;
        } else {
            sheet = new DoublePageSheet;
            sheet->initialize(Sheet::DoublePage, QSizeF(400, 300), QRectF(0, 0, 400, 300));
        }
        ++made;
        return sheet;
    };
    return setup;
}

// The scene point of a point of the sheet as the scene shows it now.
QPointF scenePointOfSheet(const EditorFixture &editor, const Sheet *sheet, const QPointF &sheetPoint)
{
    // Gives a null point if the sheet has no orbit or graphics in the scene, so callers should
    // check for that before dropping there. The position depends on the display mode: call this
    // after the mode has been set and pending events have run, not before.
    SheetOrbit *orbit = editor.scene->findSheetOrbit(const_cast<Sheet *>(sheet));
    SheetGraphics *graphics = orbit ? orbit->sheetGraphics() : nullptr;
    return graphics ? graphics->mapToScene(sheetPoint) : QPointF();
}

QString backgroundHash(const Sheet *sheet, DataTypes::BackgroundPosition position = DataTypes::FullPage)
{
    const BackgroundImageItem *item = sheet->backgroundImageItem(position);
    return item ? item->imageHash() : QStringLiteral("<none>");
}

} // namespace

void TestDropHandlers::background_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("themePack");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("sheets");
    QTest::addColumn<bool>("synchronous");
    QTest::addColumn<QList<Event>>("events");

    const int single = GraphicsScene::SingleSheetMode;
    const int overview = GraphicsScene::OverviewMode;
    const QString changed = QStringLiteral("BackgroundImageChanged");
    // The event names the source of the picture, photo or theme pack, and the view. A picture from
    // a pack is followed by a second event of the Project category.
    const Event photoInSheet{AnalyticsCategory::Detailview, changed, QStringLiteral("Image")};
    const Event photoInOverview{AnalyticsCategory::Overview, changed, QStringLiteral("Image")};
    const Event packInSheet{AnalyticsCategory::Detailview, changed, QStringLiteral("Themepack")};
    const Event packInOverview{AnalyticsCategory::Overview, changed, QStringLiteral("Themepack")};
    const Event packAdded{AnalyticsCategory::Project, QStringLiteral("AddThemepackBackground"), QString()};

    // The column "synchronous" tells when the result can be checked. For a single page the box
    // takes its picture in the background after the drop has returned; for the whole project the
    // pictures are assigned by then.
    QTest::newRow("single sheet: this page")
        << single << false << "" << true << QList<int>{0} << false << QList<Event>{photoInSheet};
    // Sheets 0, 2 and 3 get the picture. Sheet 1, the material cover, is left out of the whole
    // project.
    QTest::newRow("overview: whole project") << overview << false << "Whole project" << true
                                             << QList<int>{0, 2, 3} << true << QList<Event>{photoInOverview};
    QTest::newRow("overview: this page") << overview << false << "This page" << true << QList<int>{0} << false
                                         << QList<Event>{photoInOverview};
    // The three ways of dismissing the question have the same result: the drop is refused and
    // nothing is applied. The event is expected nevertheless, so it reports the drop and not the
    // user's answer.
    QTest::newRow("overview: cancelled")
        << overview << false << "Cancel" << false << QList<int>{} << true << QList<Event>{photoInOverview};
    QTest::newRow("overview: Escape")
        << overview << false << "Escape" << false << QList<int>{} << true << QList<Event>{photoInOverview};
    QTest::newRow("overview: window closed")
        << overview << false << "close" << false << QList<int>{} << true << QList<Event>{photoInOverview};
    QTest::newRow("single sheet: theme pack")
        << single << true << "" << true << QList<int>{0} << false << QList<Event>{packInSheet, packAdded};
    QTest::newRow("overview: theme pack, whole project")
        << overview << true << "Whole project" << true << QList<int>{0, 2, 3} << true
        << QList<Event>{packInOverview, packAdded};
}

// Two photos (only the first is used) or a theme-pack picture dropped on the cover's page
// background; in the overview the question decides.
void TestDropHandlers::background()
{
    QFETCH(int, mode);
    QFETCH(bool, themePack);
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, sheets);
    QFETCH(bool, synchronous);
    QFETCH(QList<Event>, events);
    DropPage page(backgroundSetup());
    QVERIFY(page.open(false));
    PackWithImage pack;
    QVERIFY(!pack.hash.isEmpty());
    const PhotoFile first(QStringLiteral("background-first")), second(QStringLiteral("background-second"));
    // Two photos are dragged, but only the first may be used. The second is there so that a
    // handler that took the last one, or spread them over the sheets, would have the chance to
    // show it.
    std::unique_ptr<QMimeData> drag =
        themePack ? std::unique_ptr<QMimeData>(new BackgroundDragMimeData(pack.hash, &pack.pack))
                  : photoDrag({first.url(), second.url()});
    const QString expected = themePack ? pack.hash : first.hash;
    page.editor.setDisplayMode(mode);
    // Lets pending events run after the change of mode, before the sheet's place in the scene is
    // read.
    QCoreApplication::processEvents();
    // The middle third of the cover.
    const QPointF point = scenePointOfSheet(page.editor, page.editor.sheet(0), QPointF(200, 150));
    QVERIFY(!point.isNull());
    // The answer has to be prepared before the drop, because the question is asked inside the drop
    // and the call does not return until it is answered. With an empty answer nothing is prepared,
    // and the record count of 0 below shows that no question came up.
    DialogResponder responder;
    if (answer == QLatin1String("Escape"))
        responder.answer(DialogAnswer::escape());
    else if (answer == QLatin1String("close"))
        responder.answer(DialogAnswer::close());
    else if (!answer.isEmpty())
        responder.answer(DialogAnswer::button(answer));
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();

    QCOMPARE(dropAt(page, point, drag.get()).accepted, accepted);
    QCOMPARE(responder.records().size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(mEvents, events);
    // For the whole project, three sheets make one step; a dismissed question makes none. The rows
    // that load in the background are not checked for steps here.
    if (synchronous) {
        QCOMPARE(stack->count(), steps + (sheets.size() > 1 ? 1 : 0));
        if (sheets.size() > 1)
            QCOMPARE(stack->undoText(), QStringLiteral("Background Images applied"));
    }
    // Sheets that should have the picture are compared at once or by waiting, depending on the
    // row. The others must still have an empty background; a sheet without a full-page background
    // item is passed over, as there is nothing to compare.
    for (int i = 0; i < 4; ++i) {
        const Sheet *sheet = page.editor.sheet(i);
        if (sheets.contains(i) && synchronous)
            QCOMPARE(backgroundHash(sheet), expected);
        else if (sheets.contains(i))
            QTRY_COMPARE(backgroundHash(sheet), expected);
        else if (sheet->backgroundImageItem(DataTypes::FullPage))
            QCOMPARE(backgroundHash(sheet), QString());
    }
    // The whole-project change must be undone by one undo on all three sheets.
    if (sheets.size() > 1) {
        stack->undo();
        for (int i : sheets)
            QCOMPARE(backgroundHash(page.editor.sheet(i)), QString());
    }
}

void TestDropHandlers::backgroundQuestion()
{
    DropPage page(backgroundSetup());
    QVERIFY(page.open(false));
    PackWithImage pack;
    BackgroundDragMimeData drag(pack.hash, &pack.pack);
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    DialogResponder responder;
    // Cancel is enough here: the test looks at the question itself, and nothing needs to be
    // applied for that.
    responder.answer(DialogAnswer::button(QMessageBox::Cancel));
    dropAt(page, scenePointOfSheet(page.editor, page.editor.sheet(2), QPointF(200, 150)), &drag);
    QCOMPARE(responder.records().size(), 1);
    // The dialog is closed by the time the drop returns, so its texts, buttons and default button
    // are read from the responder's record.
    const DialogRecord record = responder.lastRecord();
    QCOMPARE(record.text, QStringLiteral("Apply Background Image"));
    QCOMPARE(record.informativeText, QStringLiteral("Where do you want to apply the background image?"));
    QVERIFY(record.buttons.contains(QStringLiteral("This page")));
    QVERIFY(record.buttons.contains(QStringLiteral("Whole project")));
    QVERIFY(record.buttons.contains(QStringLiteral("Cancel")));
    QCOMPARE(record.defaultButton, QStringLiteral("Whole project"));
}

void TestDropHandlers::sheetGoneWhileTheQuestionIsOpen_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("this page") << "This page";
    QTest::newRow("whole project") << "Whole project";
}

// The question runs an event loop: a sheet taken out and deleted meanwhile is not touched, and
// nothing is applied.
void TestDropHandlers::sheetGoneWhileTheQuestionIsOpen()
{
    QFETCH(QString, answer);
    DropPage page(backgroundSetup());
    QVERIFY(page.open(false));
    PackWithImage pack;
    BackgroundDragMimeData drag(pack.hash, &pack.pack);
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    Project &project = page.editor.project;
    // Becomes null when the sheet is deleted, which proves further down that the deletion really
    // happened while the question was open.
    QPointer<Sheet> target = page.editor.sheet(2);
    const QPointF point = scenePointOfSheet(page.editor, target, QPointF(200, 150));
    // Enter and drop are sent separately here, because the timer is set between them: the drag
    // enters on a living sheet and the sheet disappears during the drop.
    page.enter(point, &drag);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(answer));
    // Runs inside the question's event loop, before the answer.
    QTimer::singleShot(0, &project, [&project, target] {
        // Undo is suspended so that the removal adds no step. The count below can then show that
        // the drop itself added none either, and the sheet can be deleted once it is out of the
        // project.
        project.suspendUndo();
        project.removeSheets({target.data()});
        project.resumeUndo();
        delete target.data();
    });
    const int steps = project.undoStack()->count();
    // Both answers must lead to a refusal. "Whole project" is the less obvious one: there are
    // still sheets that could take the picture, but none of them may get it.
    QVERIFY(!page.drop(point, &drag).accepted);
    QCOMPARE(responder.records().size(), 1);
    QVERIFY(!target);
    QCOMPARE(project.undoStack()->count(), steps);
    const QList<Sheet *> sheets = project.sheets();
    for (const Sheet *sheet : sheets) {
        if (sheet->backgroundImageItem(DataTypes::FullPage))
            QCOMPARE(backgroundHash(sheet), QString());
    }
}

void TestDropHandlers::backgroundPagePosition_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("position");
    // For a sheet 400 wide the thirds end at about 133 and 267, so 100, 200 and 300 lie well
    // inside the left, middle and right one.
    QTest::newRow("left third") << 100.0 << int(DataTypes::LeftPage);
    QTest::newRow("middle third") << 200.0 << int(DataTypes::FullPage);
    QTest::newRow("right third") << 300.0 << int(DataTypes::RightPage);
}

// The page part of a background follows the thirds of the sheet.
void TestDropHandlers::backgroundPagePosition()
{
    QFETCH(double, x);
    QFETCH(int, position);
    DropPage page(pageSetup());
    QVERIFY(page.open(false));
    PackWithImage pack;
    BackgroundDragMimeData drag(pack.hash, &pack.pack);
    QVERIFY(dropAt(page, QPointF(x, 150), &drag).accepted);
    const Sheet *sheet = page.editor.sheet();
    QTRY_COMPARE(backgroundHash(sheet, DataTypes::BackgroundPosition(position)), pack.hash);
    // The other two parts must stay empty. A part for which the sheet has no background item is
    // passed over.
    for (DataTypes::BackgroundPosition other :
         {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        if (other != position && sheet->backgroundImageItem(other))
            QCOMPARE(backgroundHash(sheet, other), QString());
    }
}

// A picture the pack does not hold, and a photo whose file is gone: nothing is assigned, no step
// is left, and no box stays in its changing state.
void TestDropHandlers::backgroundThatCannotBeRead()
{
    DropPage page(backgroundSetup());
    QVERIFY(page.open(false));
    PackWithImage pack;
    BackgroundDragMimeData foreign(QStringLiteral("ffffffffffffffffffffffffffffffff"), &pack.pack);
    const auto missing = photoDrag({QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("none.jpg")))});
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    const BackgroundImageItem *item = page.editor.sheet(0)->backgroundImageItem(DataTypes::FullPage);
    QVERIFY(item);
    const QPointF point = scenePointOfSheet(page.editor, page.editor.sheet(0), QPointF(200, 150));
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    // With "Whole project" the handler knows the outcome before it returns, so both unreadable
    // pictures are refused. The question is still asked once per drop, so an answer is prepared
    // for each.
    for (const QMimeData *drag : std::initializer_list<const QMimeData *>{&foreign, missing.get()}) {
        DialogResponder responder;
        responder.answer(DialogAnswer::button(QStringLiteral("Whole project")));
        QVERIFY(!dropAt(page, point, drag).accepted);
        QCOMPARE(responder.records().size(), 1);
    }
    QCOMPARE(stack->count(), steps);
    for (int i = 0; i < 4; ++i) {
        if (const BackgroundImageItem *background =
                page.editor.sheet(i)->backgroundImageItem(DataTypes::FullPage)) {
            QVERIFY(background->imageHash().isEmpty());
            QVERIFY(!background->isChangingImage());
        }
    }

    // This page: the registration runs and ends without a photo.
    page.editor.setDisplayMode(GraphicsScene::SingleSheetMode);
    // The drop below uses plain sheet coordinates as its scene point, so the view is pinned to the
    // current sheet first instead of asking for the sheet's place as in the overview.
    page.editor.pinCurrentSheet(1.0);
    // Accepted this time, unlike the drops above: for a single page the reading starts in the
    // background and fails only after the drop. The box then has to leave its changing state
    // empty, and the stack must be where it was.
    QVERIFY(dropAt(page, QPointF(200, 150), missing.get()).accepted);
    QTRY_VERIFY(!item->isChangingImage());
    QVERIFY(item->imageHash().isEmpty());
    QCOMPARE(stack->count(), steps);
}

// ---- items of the item clipboard

void TestDropHandlers::clipboardItems_data()
{
    QTest::addColumn<bool>("inPanelFile");
    QTest::addColumn<bool>("inProjectFile");
    QTest::addColumn<bool>("keepsImage");
    // The box is the member of a group that the panel holds.
    QTest::addColumn<bool>("grouped");
    // The image is kept if either file holds it, and is lost if neither does. The last two rows
    // repeat the first and third cases with the box inside a group, so the members of a group have
    // to be looked at too.
    QTest::newRow("image from the panel's file") << true << false << true << false;
    QTest::newRow("image the project holds") << false << true << true << false;
    QTest::newRow("image missing from the panel's file") << false << false << false << false;
    QTest::newRow("group, image from the panel's file") << true << false << true << true;
    QTest::newRow("group, image missing from the panel's file") << false << false << false << true;
}

// Two panel items dropped on the page: two copies centred at the point; an image the project
// lacks is stored from the panel's document first.
void TestDropHandlers::clipboardItems()
{
    QFETCH(bool, inPanelFile);
    QFETCH(bool, inProjectFile);
    QFETCH(bool, keepsImage);
    QFETCH(bool, grouped);
    DropPage page(pageSetup());
    QVERIFY(page.open());
    const PhotoFile photo(QStringLiteral("panel-photo"));
    Project panelDocument;
    QString error;
    QVERIFY2(panelDocument.createFile(error), qPrintable(error));
    // Puts the photo into the files that the row names. The manager's answer is compared with the
    // MD5 of the bytes, since the box below refers to its photo by that hash.
    if (inPanelFile)
        QCOMPARE(panelDocument.imageManager()->registerImageData(photo.bytes, 0, QString()), photo.hash);
    if (inProjectFile)
        QCOMPARE(page.editor.project.imageManager()->registerImageData(photo.bytes, 0, QString()),
                 photo.hash);
    ItemClipboardWidget panel;
    // The drop handler looks for missing images in the document of the panel that DocumentManager
    // knows, so both connections are needed before the drop.
    panel.setClipboardProjectForTesting(&panelDocument);
    DocumentManager::instance()->setItemClipboardWidget(&panel);
    auto *panelBox = new ImageItem;
    panelBox->initialize(QPointF(0, 0), QSizeF(40, 30));
    panelBox->setImageHash(photo.hash);
    std::unique_ptr<Item> panelItem(panelBox);
    // The box changes its owner: the unique_ptr releases it before the group takes it, and then
    // holds the group. Without the release, the reset would delete the box while the group still
    // had it. panelBox stays valid as a plain pointer in both cases.
    if (grouped) {
        auto *group = new ItemGroup;
        group->initialize(QPointF(0, 0), QSizeF(40, 30));
        panelItem.release();
        group->addItem(panelBox);
        panelItem.reset(group);
    }
    TextItem panelText;
    panelText.initialize(QPointF(50, 0), QSizeF(60, 20));
    ItemClipboardEntry boxEntry(panelItem.get());
    ItemClipboardEntry textEntry(&panelText);
    ItemDragMimeData drag({&boxEntry, &textEntry});
    Layer *content = page.editor.sheet()->contentLayer();
    const QList<Item *> before = content->items();
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();

    QVERIFY(dropAt(page, leftPage(), &drag).accepted);
    // The panel is a local object, so DocumentManager must forget it before the function ends.
    DocumentManager::instance()->setItemClipboardWidget(nullptr);
    QCOMPARE(page.lower()->lastDropHandler(), QStringLiteral("dropClipboardItems"));
    // One drop, one step, whatever the number of entries.
    QCOMPARE(stack->count(), steps + 1);
    // The new items are found by taking away those that were there before. Their order is that of
    // the drag's entries, box or group first and the text second.
    QList<Item *> added = content->items();
    for (Item *item : before)
        added.removeAll(item);
    QCOMPARE(added.size(), 2);
    auto *box = qobject_cast<ImageItem *>(grouped ? added.at(0)->items().value(0) : added.at(0));
    QVERIFY(box && box != panelBox);
    QVERIFY(qobject_cast<TextItem *>(added.at(1)));
    // Each copy is centred on the drop point by itself, and the distance between the panel items
    // is not kept. In the panel their centres are (20, 15) and (80, 10); on the page both are at
    // the same point.
    for (const Item *item : std::as_const(added))
        QCOMPARE(item->geometry().center(), leftPage());
    // If the image is found in neither file, the copied box must not keep a hash that points at
    // nothing. The hash is emptied and the project's file stays without the image.
    QCOMPARE(box->imageHash(), keepsImage ? photo.hash : QString());
    DbFile *file = page.editor.project.dbFile();
    QCOMPARE(file->hasImage(photo.hash), keepsImage);
    if (keepsImage)
        QCOMPARE(file->imageData(photo.hash), photo.bytes);
    QCOMPARE(mEvents,
             (QList<Event>{{AnalyticsCategory::Detailview, QStringLiteral("ItemFromClipboard"), QString()}}));
    // The panel's own item is untouched.
    QCOMPARE(panelBox->imageHash(), photo.hash);
    stack->undo();
    QCOMPARE(content->items(), before);
}

// ---- stickers

void TestDropHandlers::stickers_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("packHoldsPicture");
    QTest::addColumn<bool>("accepted");
    // A picture that the pack does not hold is refused in both places, and neither a new sticker
    // nor a change to the old one may be left behind.
    QTest::newRow("onto a sticker") << "sticker" << true << true;
    QTest::newRow("elsewhere on the page") << "page" << true << true;
    QTest::newRow("onto a sticker, picture not in the pack") << "sticker" << false << false;
    QTest::newRow("elsewhere, picture not in the pack") << "page" << false << false;
}

void TestDropHandlers::stickers()
{
    QFETCH(QString, place);
    QFETCH(bool, packHoldsPicture);
    QFETCH(bool, accepted);
    DropPage page(pageSetup());
    QVERIFY(page.open());
    PackWithImage pack;
    const QString hash = packHoldsPicture ? pack.hash : QStringLiteral("ffffffffffffffffffffffffffffffff");
    StickerDragMimeData drag(hash, &pack.pack);
    const bool ontoSticker = place == QLatin1String("sticker");
    const QPointF point = ontoSticker ? stickerCentre() : leftPage();
    const QPointF stickerPos = page.sticker->pos();
    Layer *content = page.editor.sheet()->contentLayer();
    // The state before the drop. What the layer holds beyond it afterwards was added by the drop.
    const QList<Item *> before = content->items();

    QCOMPARE(dropAt(page, point, &drag).accepted, accepted);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropStickers"));
    QList<Item *> added = content->items();
    for (Item *item : before)
        added.removeAll(item);
    if (!accepted) {
        QVERIFY(added.isEmpty());
        QVERIFY(page.sticker->imageHash().isEmpty());
        return;
    }
    // The pack's event comes first, then the one of the view. Both are expected whether the
    // picture went into an existing sticker or a new one was made.
    QCOMPARE(mEvents,
             (QList<Event>{{AnalyticsCategory::Project, QStringLiteral("AddThemepackSticker"), QString()},
                           {AnalyticsCategory::Detailview, QStringLiteral("AddSticker"), QString()}}));
    if (ontoSticker) {
        // The same box, in its place, with the picture at once.
        QVERIFY(added.isEmpty());
        // Compared without waiting: an existing sticker has its picture when the drop returns. The
        // new sticker further down gets it in the background, which is why that check waits.
        QCOMPARE(page.sticker->imageHash(), pack.hash);
        QCOMPARE(page.sticker->pos(), stickerPos);
        return;
    }
    QCOMPARE(added.size(), 1);
    auto *sticker = qobject_cast<StickerItem *>(added.at(0));
    QVERIFY(sticker);
    QTRY_COMPARE(sticker->imageHash(), pack.hash);
    QCOMPARE(sticker->geometry().center(), leftPage());
    // The sticker that was already on the page is not under the drop point and must not get the
    // picture as well.
    QVERIFY(page.sticker->imageHash().isEmpty());
}

// ---- text

void TestDropHandlers::textGoesToTheTextBox()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    QMimeData drag;
    drag.setText(QStringLiteral("dropped "));
    auto *graphics = qobject_cast<TextItemGraphics *>(page.editor.graphicsOf(page.text));
    QVERIFY(graphics && graphics->content());
    TextItemContentGraphics *content = graphics->content();
    content->setPlainText(QStringLiteral("some words"));
    QTextCursor cursor(content->document());
    // Position 5 is just behind "some ", so the dropped text lands between the two words. The text
    // goes in at the box's text cursor; with the cursor at 0 the result would start with
    // "dropped".
    cursor.setPosition(5);
    content->setTextCursor(cursor);
    QVERIFY(dropAt(page, textCentre(), &drag).accepted);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropText"));
    QCOMPARE(content->toPlainText(), QStringLiteral("some dropped words"));
}

// ---- guides

// A horizontal guide pulled from the ruler, released near a box edge: one new line at the edge
// for the sheets of that type.
void TestDropHandlers::newGuide()
{
    DropPage page(pageSetup(1, Sheet::DoublePage, 2));
    QVERIFY(page.open());
    // Built from a direction alone, true for horizontal, as there is no line in the project yet. A
    // drag of an existing guide is built from the line itself.
    ReferenceLineMimeData drag(true);
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    // y 31.5 is 1.5 away from the box edge at 30, and the new line takes the edge's position
    // instead of the released one.
    QVERIFY(dropAt(page, QPointF(175, 31.5), &drag).accepted);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropReferenceLine"));
    const QList<ReferenceLine *> lines = page.editor.project.storedReferenceLines(Sheet::DoublePage);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0)->isHorizontal());
    QCOMPARE(lines.at(0)->pos(), 30.0);
    QCOMPARE(mEvents,
             (QList<Event>{{AnalyticsCategory::Detailview, QStringLiteral("AddReferenceLine"), QString()}}));
    // A new guide is stored without an undo step, although it is reported as an event.
    QCOMPARE(stack->count(), steps);

    // Released off the sheet, a new guide goes nowhere.
    QVERIFY(!dropAt(page, QPointF(175, -40), &drag).accepted);
    QCOMPARE(page.editor.project.storedReferenceLines(Sheet::DoublePage).size(), 1);
}

// A guide dropped on the sheet moves without a step; the project is marked modified.
void TestDropHandlers::movedGuide()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    auto *line = new ReferenceLine;
    line->setLine(50, true);
    page.editor.project.addReferenceLine(Sheet::DoublePage, line);
    // Adding the guide above may have marked the project as modified. Clearing the flag here makes
    // sure that the check at the end is about the move.
    page.editor.project.setModified(false);
    ReferenceLineMimeData drag(line);
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    QVERIFY(dropAt(page, QPointF(175, 140), &drag).accepted);
    // For a horizontal guide the y of the drop point is what counts, and x 175 has no influence.
    // No edge is near enough here to pull the line, so it ends at exactly 140.
    QCOMPARE(line->pos(), 140.0);
    QCOMPARE(page.editor.project.storedReferenceLines(Sheet::DoublePage), QList<ReferenceLine *>{line});
    QCOMPARE(stack->count(), steps);
    QVERIFY(page.editor.project.isModified());
    // Only a guide pulled in anew is reported; moving one sends no event.
    QVERIFY(mEvents.isEmpty());
}

// Dropped off the sheet, the guide leaves the project and is deleted once the drag is over.
void TestDropHandlers::guideDroppedOffTheSheet()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    auto *line = new ReferenceLine;
    line->setLine(50, true);
    page.editor.project.addReferenceLine(Sheet::DoublePage, line);
    QPointer<ReferenceLine> guarded(line);
    ReferenceLineMimeData drag(line);
    // Off the sheet, an existing guide is still taken, with the link action, because dropping it
    // there means removing it. A new guide is refused at the same place.
    QCOMPARE(page.enter(QPointF(175, -40), &drag).dropAction, Qt::LinkAction);
    QVERIFY(dropAt(page, QPointF(175, -40), &drag).accepted);
    QVERIFY(page.editor.project.storedReferenceLines(Sheet::DoublePage).isEmpty());
    // The drag record still points at it until the event loop has turned.
    QVERIFY(guarded);
    QCOMPARE(drag.line(), line);
    // Delivers the pending deleteLater() calls without running the event loop for anything else.
    // The two checks before it show that the line is still alive at that point, the one after it
    // that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guarded);
}

// A guide of another project is neither moved nor taken away.
void TestDropHandlers::guideOfAnotherProject()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    Project other;
    auto *line = new ReferenceLine;
    line->setLine(50, true);
    other.addReferenceLine(Sheet::DoublePage, line);
    QPointer<ReferenceLine> guarded(line);
    ReferenceLineMimeData drag(line);
    // One point on the sheet, which would move the guide, and one off it, which would remove it.
    // Pending deletions are delivered in each round, so a deletion that had merely been scheduled
    // would show as well.
    for (const QPointF &point : {QPointF(175, 140), QPointF(175, -40)}) {
        QVERIFY(!dropAt(page, point, &drag).accepted);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guarded);
        QCOMPARE(line->pos(), 50.0);
        QCOMPARE(other.storedReferenceLines(Sheet::DoublePage), QList<ReferenceLine *>{line});
    }
}

// ---- sheets

void TestDropHandlers::sheets_data()
{
    QTest::addColumn<QList<int>>("dragged");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepted");
    // The dragged sheets' positions after the drop; for copies the copies' positions.
    QTest::addColumn<QList<int>>("positions");

    // The index counts places before the dragged sheets are taken out. Sheets 3 and 4 moved to
    // place 7 leave two gaps in front of it, so they end at 5 and 6. Moved backwards to place 2,
    // nothing in front is missing and they end at 2 and 3.
    QTest::newRow("move two forward")
        << QList<int>{3, 4} << 7 << int(Qt::NoModifier) << true << QList<int>{5, 6};
    QTest::newRow("move two back") << QList<int>{6, 7} << 2 << int(Qt::NoModifier) << true
                                   << QList<int>{2, 3};
    QTest::newRow("onto its own place")
        << QList<int>{4} << 4 << int(Qt::NoModifier) << false << QList<int>{4};
    // A copy takes nothing out, so the index holds as it is: place 7 gives the copies positions 7
    // and 8, and the originals stay at 3 and 4.
    QTest::newRow("copy with Control")
        << QList<int>{3, 4} << 7 << int(Qt::ControlModifier) << true << QList<int>{7, 8};
}

void TestDropHandlers::sheets()
{
    QFETCH(QList<int>, dragged);
    QFETCH(int, index);
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, positions);
    EditorSetup setup = pageSetup(1, Sheet::DoublePage, 10);
    setup.productPageMin = 2;
    DropPage page(setup);
    QVERIFY(page.editor.show());
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    Project &project = page.editor.project;
    // Pointers in their order before the drop. They identify the sheets after a move, tell copies
    // from originals, and serve as the expected list after the undo.
    const QList<Sheet *> original = project.sheets();
    QList<Sheet *> sheets;
    for (int i : dragged)
        sheets.append(original.at(i));
    const QPointF point = pointOfInsertIndex(page.editor.scene->overviewDisplay(), index);
    QVERIFY(!point.isNull());
    SheetDragMimeData drag(sheets);
    QUndoStack *stack = project.undoStack();
    const int steps = stack->count();
    const auto mods = Qt::KeyboardModifiers(modifiers);

    // The drag is welcome at any of the tested places, even on the sheet's own. Only the drop
    // finds that nothing would change and refuses.
    QVERIFY(page.enter(point, &drag, mods).accepted);
    QCOMPARE(dropAt(page, point, &drag, mods).accepted, accepted);
    QCOMPARE(page.upper()->lastDropHandler(), QStringLiteral("dropSheets"));
    // The same event is expected for a move, a copy and the refused drop onto the sheet's own
    // place.
    QCOMPARE(mEvents, (QList<Event>{{AnalyticsCategory::Overview, QStringLiteral("SheetMove"), QString()}}));
    QCOMPARE(stack->count(), steps + (accepted ? 1 : 0));
    const QList<Sheet *> now = project.sheets();
    if (modifiers == Qt::ControlModifier) {
        QCOMPARE(now.size(), original.size() + sheets.size());
        for (int i = 0; i < sheets.size(); ++i) {
            // A copy has to be a new object with an id of its own; with the id of its original,
            // two sheets of the project could not be told apart by it.
            Sheet *copy = now.at(positions.at(i));
            QVERIFY(!original.contains(copy));
            QVERIFY(copy->sheetId() != sheets.at(i)->sheetId());
        }
        // The dragged sheets stay where they were.
        for (int i = 0; i < sheets.size(); ++i)
            QCOMPARE(now.indexOf(sheets.at(i)), dragged.at(i));
    } else {
        QCOMPARE(now.size(), original.size());
        for (int i = 0; i < sheets.size(); ++i)
            QCOMPARE(now.indexOf(sheets.at(i)), positions.at(i));
    }
    if (accepted) {
        stack->undo();
        QCOMPARE(project.sheets(), original);
    }
}

void TestDropHandlers::sheetsOfAnotherProject_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("move") << int(Qt::NoModifier);
    QTest::newRow("copy") << int(Qt::ControlModifier);
}

// Sheets dragged over from another open project are neither moved nor copied; nothing of them is
// inserted.
void TestDropHandlers::sheetsOfAnotherProject()
{
    QFETCH(int, modifiers);
    EditorSetup setup = pageSetup(1, Sheet::DoublePage, 6);
    setup.productPageMin = 2;
    DropPage page(setup);
    // Made with dropSetup() and not pageSetup(), so that the second project is not set up as an
    // editor page of its own and the first stays the one that receives the drop.
    EditorSetup otherSetup = dropSetup(1, Sheet::DoublePage, 4);
    EditorFixture other(otherSetup);
    QVERIFY(page.editor.show());
    page.editor.setDisplayMode(GraphicsScene::OverviewMode);
    QCoreApplication::processEvents();
    const QList<Sheet *> original = page.editor.project.sheets();
    const QList<Sheet *> otherOriginal = other.project.sheets();
    const QPointF point = pointOfInsertIndex(page.editor.scene->overviewDisplay(), 3);
    QVERIFY(!point.isNull());
    // The dragged sheets belong to the other project while the point lies in this one. Both sheet
    // lists are compared afterwards, because a faulty move could take sheets away on one side or
    // add them on the other.
    SheetDragMimeData drag({other.sheet(1), other.sheet(2)});
    const int steps = page.editor.project.undoStack()->count();
    const auto mods = Qt::KeyboardModifiers(modifiers);

    page.enter(point, &drag, mods);
    QVERIFY(!dropAt(page, point, &drag, mods).accepted);
    QCOMPARE(page.editor.project.sheets(), original);
    QCOMPARE(other.project.sheets(), otherOriginal);
    QCOMPARE(page.editor.project.undoStack()->count(), steps);
}

// ---- objects gone before the drop

// Records whose objects went before the handler ran: nothing happens and the drop is refused.
void TestDropHandlers::vanishedObjects()
{
    DropPage page(pageSetup());
    QVERIFY(page.open());
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(leftPage());
    event.setDropAction(Qt::MoveAction);
    DragDropActor *actor = page.upper();
    QUndoStack *stack = page.editor.project.undoStack();
    const int steps = stack->count();
    // Counted before the box "gone" is added. That box is taken out again before the handlers run,
    // so the number must be the same at the end.
    const int items = int(page.editor.sheet()->contentLayer()->items().size());

    // These objects are created with new so that they can be deleted while the drag records, which
    // are built from them, live on.
    auto *pack = new ThemePack;
    StickerDragMimeData sticker(QStringLiteral("abc"), pack);
    BackgroundDragMimeData background(QStringLiteral("abc"), pack);
    auto *line = new ReferenceLine;
    page.editor.project.addReferenceLine(Sheet::DoublePage, line);
    ReferenceLineMimeData guide(line);
    auto *sheet = new Sheet;
    SheetDragMimeData sheets({sheet});
    auto *entryItem = new TextItem;
    ItemClipboardEntry entry(entryItem);
    ItemDragMimeData clipboardItems({&entry});
    auto *box = page.editor.addBox<ImageItem>(QStringLiteral("gone"), QRectF(160, 250, 30, 30));
    ImageItemContentDragMimeData content(box);

    DropState state;
    state.scene = page.editor.scene;
    state.scenePos = leftPage();
    // The actor's own analysis supplies the sheet's graphics, the one part of the state that is
    // real. The rest is filled in by hand with values that would otherwise allow a drop, so that
    // the missing object is what makes each handler refuse.
    state.sheetGraphics = page.upper()->analyseDrag(&event).sheetGraphics;
    QVERIFY(state.sheetGraphics);
    state.sheetPos = leftPage();
    state.stickerDrag = &sticker;
    state.backgroundDrag = &background;
    state.referenceLineDrag = &guide;
    state.referenceLineInside = true;
    state.referenceLinePos = 80;
    state.sheetDrag = &sheets;
    state.insertIndex = 0;
    state.itemDrag = &clipboardItems;
    state.contentDrag = &content;
    state.autoLayout = true;

    // From here on the records outlive their objects. The order matters: the state has to be
    // complete before, and the guide and the box are taken out of the project and the layer before
    // they are deleted.
    delete pack;
    page.editor.project.removeReferenceLine(line);
    delete line;
    delete sheet;
    delete entryItem;
    // Suspended so that removing the box adds no step and the stack can be compared with the count
    // from the beginning.
    page.editor.project.suspendUndo();
    page.editor.sheet()->contentLayer()->removeItem(box);
    page.editor.project.resumeUndo();
    delete box;
    mEvents.clear();

    // The handlers are called directly, one after the other on the same state. Each has to notice
    // by itself that its object is gone; there is no drag analysis before it that could have
    // sorted the drop out.
    QVERIFY(!actor->dropStickers(state, &event));
    QVERIFY(!actor->dropBackground(state, &event));
    QVERIFY(!actor->dropReferenceLine(state, &event));
    QVERIFY(!actor->dropSheets(state, &event));
    QVERIFY(!actor->dropClipboardItems(state, &event));
    QVERIFY(!actor->dropPhotosWithAutoLayout(state));
    QVERIFY(page.editor.project.storedReferenceLines(Sheet::DoublePage).isEmpty());
    QCOMPARE(int(page.editor.sheet()->contentLayer()->items().size()), items);
    QCOMPARE(stack->count(), steps);
    // The photo's box was gone, so no layout may have been requested: a request would already have
    // cleared the page side.
    QVERIFY(mLayouts.calls.isEmpty());
}

// With an image style held, every photo laid out takes a copy of its own.
void TestDropHandlers::autoLayoutTakesTheHeldImageStyle()
{
    DropPage page(pageSetup());
    QVERIFY(page.open(false));
    ImageItem probe;
    probe.initialize(QPointF(0, 0), QSizeF(40, 30));
    // A box that is never shown supplies a valid style to start from. The clone belongs to this
    // test, and the unusual shadow opacity set on it makes the style recognisable on the boxes
    // later.
    std::unique_ptr<ItemStyle> held(cloneItemStyle(probe.itemStyle()));
    QVERIFY(held);
    held->setShadowOpacity(0.37);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setImageStyle(held.get());
    clipboard->commit();
    // Held styles are read while the system clipboard has some content.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
    const PhotoFile a(QStringLiteral("styled-a")), b(QStringLiteral("styled-b"));
    const auto drag = photoDrag({a.url(), b.url()});

    QVERIFY(dropAt(page, QPointF(300, 150), drag.get()).accepted);
    QCOMPARE(mLayouts.calls.size(), 1);
    // Taken from the record of the request. The guarded pointers being set shows that the styles
    // outlived the placements, and their being different shows that the photos do not share one: a
    // change to one box would otherwise show on the other.
    const QList<QPointer<ItemStyle>> styles = mLayouts.calls.at(0).styles;
    QCOMPARE(styles.size(), 2);
    QVERIFY(styles.at(0) && styles.at(1));
    QVERIFY(styles.at(0) != styles.at(1));
    const QList<ImageItem *> boxes = imageBoxes(page.editor.sheet());
    QCOMPARE(boxes.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The box must own the very style object that its placement carried, not another copy, and
        // the opacity shows that it comes from the held style.
        QCOMPARE(boxes.at(i)->itemStyle(), styles.at(i).data());
        QCOMPARE(boxes.at(i)->itemStyle()->shadowOpacity(), 0.37);
    }
}

VELMORA_TEST_MAIN(TestDropHandlers)
#include "tst_drophandlers.moc"
