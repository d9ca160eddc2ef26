// The drag manager and its drag records: what each starter builds, one drag at a time, the
// bookkeeping of a running drag (signals, the application-wide watch), drag pixmaps, drop-action
// cursors, the records' formats and guarded contents, and the copies of dragged sheets.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/ItemClipboardEntry.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/DragManager.h"
#include "util/EditorCursors.h"
#include "util/ImageManager.h"
#include "util/MimeTypes.h"
#include "ProjectSheets.h"

#include <QColorSpace>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora::test;

// A sheet class the model factory does not know.
class UnregisteredSheet : public Sheet
{
    Q_OBJECT
};

namespace {

// What the exec step saw of one drag.
struct SeenDrag
{
    // The fields are copies taken while the drag runs, so a test can check them after the exec
    // step has returned without touching the QDrag again.
    QString recordClass;
    QStringList formats;
    // The tests use this pointer only for comparing addresses.
    QObject *parent = nullptr;
    QPixmap pixmap;
    QPoint hotSpot;
    int supported = 0;
    int defaultAction = 0;
    QList<Qt::DropAction> cursorActions;
    // An action appears here only if the drag has a cursor picture set for it. A missing key means
    // that no picture was set.
    QMap<Qt::DropAction, QPixmap> dragCursors;
};

// A widget that takes drops the way the drop actor does (ending the drag's bookkeeping first) and
// counts mouse releases.
class Receiver : public QWidget
{
public:
    // The class of the dropped record.
    QString dropped;
    // Counting the releases shows whether an event that the drag manager watches still reaches its
    // widget.
    int releases = 0;
    // dropEvent() is protected. This calls it directly, so a test can drop a record without a real
    // drag by the window system.
    void deliver(QDropEvent *event) { dropEvent(event); }

protected:
    void dropEvent(QDropEvent *event) override
    {
        // The manager is told before the record is read, so the tests also cover that the record
        // stays usable after finishDrag().
        DragManager::instance()->finishDrag();
        dropped = QString::fromLatin1(event->mimeData()->metaObject()->className());
        event->acceptProposedAction();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ++releases;
        QWidget::mouseReleaseEvent(event);
    }
};

// A project with a file (for the image store) and one double page: an image box holding a red
// 80 x 60 photo on the right page.
struct DragFixture
{
    // The order matters: the project has its file before image data is registered, and the sheet
    // is in the project before the box is added to it. The scene and the active editor widget come
    // last.
    DragFixture()
    {
        product = makeProductOfKind(1);
        QString error;
        fileCreated = project.createFile(error);
        project.setProduct(product.get());
        velmora::test::discardSheets(project);
        sheet = new DoublePageSheet;
        // The double page is 420 x 297 with its middle at x 210, so the box at x 300 to 360 lies
        // wholly on the right page.
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(sheet);
        project.connectToRoot();
        box = addBox(QRectF(300, 40, 60, 45));
        const QString hash = project.imageManager()->registerImageData(pngBytes(QSize(80, 60), Qt::red),
                                                                       DbFile::PhotoImage, QString());
        // The fixture's changes to the box are made with undo suspended. Each suspendUndo() here
        // is paired with a resumeUndo().
        project.suspendUndo();
        box->setImageHash(hash);
        // The image size differs from the photo's 80 x 60 pixels. starters() relies on it, because
        // the content drag's picture takes its proportions from 44 x 33.
        box->setImageSize(QSizeF(44, 33));
        project.resumeUndo();
        scene.addItem(sheet->graphics(&scene));
        // The content, item and sheet starters are given no source widget. Their drags are
        // expected to have this active project widget as parent.
        DocumentManager::instance()->setActiveProjectWidgetForTesting(&editor);
    }
    // The active widget and the exec step are kept outside the fixture and would outlive it. The
    // step usually captures a test's local variables by reference, so it must be removed before a
    // later test can start a drag.
    ~DragFixture()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        DragManager::setExecStepForTesting({});
        // The project lets go of the product before either of them is destroyed.
        project.setProduct(nullptr);
    }
    // The new box goes to the content layer of the fixture's sheet, with undo suspended for the
    // insertion. The rectangle is split into a position and a size for initialize().
    ImageItem *addBox(const QRectF &rect)
    {
        auto *item = new ImageItem;
        item->initialize(rect.topLeft(), rect.size());
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }
    ImageItemGraphics *boxGraphics() { return imageItemGraphics(box, &scene); }

    // Members are destroyed in reverse order, so the product outlives the project, and the scene
    // goes before the project whose sheet it shows.
    std::unique_ptr<Product> product;
    Project project;
    bool fileCreated = false;
    Sheet *sheet = nullptr;
    ImageItem *box = nullptr;
    GraphicsScene scene{GraphicsScene::EditorContext};
    QWidget editor;
    // This widget is separate from the editor so that a test can tell which of the two became the
    // drag's parent.
    QWidget source;
    // The entry is made from no item. That is enough here, because the tests only count entries or
    // compare their addresses.
    ItemClipboardEntry entry{nullptr};
    ReferenceLine line;
};

// The size of 30 x 20 and the blue colour set this picture apart from those the manager makes
// itself: 2 x 2 transparent for guides and a red 50 x 38 for image content.
QPixmap givenPixmap()
{
    QPixmap pixmap(30, 20);
    pixmap.fill(Qt::blue);
    return pixmap;
}

// Calls the named starter with the fixture's objects and the given pixmap.
void runStarter(const QString &starter, DragFixture &f)
{
    // The names are those used in the data tables, and a name that matches no branch starts
    // nothing. The exec step must be installed beforehand, because it runs inside the starter
    // call.
    DragManager *manager = DragManager::instance();
    if (starter == QLatin1String("image"))
        manager->startImageDrag({ImageDragEntry{QUrl::fromLocalFile(QStringLiteral("/photos/a.jpg")), QUrl(),
                                                1.5, QStringLiteral("a")}},
                                givenPixmap(), &f.source);
    else if (starter == QLatin1String("background"))
        manager->startBackgroundDrag(QStringLiteral("backgroundhash"), nullptr, givenPixmap(), &f.source);
    else if (starter == QLatin1String("sticker"))
        manager->startStickerDrag(QStringLiteral("stickerhash"), nullptr, givenPixmap(), &f.source);
    else if (starter == QLatin1String("new guide"))
        manager->startNewReferenceLineDrag(true, &f.source);
    else if (starter == QLatin1String("guide"))
        manager->startReferenceLineDrag(&f.line, &f.source);
    else if (starter == QLatin1String("grid sort"))
        manager->startGridSortDrag({2, 0}, givenPixmap(), &f.source);
    else if (starter == QLatin1String("content"))
        manager->startImageItemContentDrag(f.boxGraphics());
    else if (starter == QLatin1String("item"))
        manager->startItemDrag({&f.entry}, givenPixmap());
    else if (starter == QLatin1String("sheet"))
        manager->startSheetDrag({f.sheet}, givenPixmap());
}

// Call this from within the exec step. The manager's cursor table is empty again once the drag is
// over, so a later call would miss the named actions.
SeenDrag seenDrag(QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction)
{
    SeenDrag seen;
    // The meta-object gives the actual record class, although mimeData() returns the base type.
    seen.recordClass = QString::fromLatin1(drag->mimeData()->metaObject()->className());
    seen.formats = drag->mimeData()->formats();
    seen.parent = drag->parent();
    seen.pixmap = drag->pixmap();
    seen.hotSpot = drag->hotSpot();
    seen.supported = int(supported);
    seen.defaultAction = int(defaultAction);
    seen.cursorActions = DragManager::instance()->dropActionCursors().keys();
    for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction}) {
        if (!drag->dragCursor(action).isNull())
            seen.dragCursors.insert(action, drag->dragCursor(action));
    }
    return seen;
}

// Every pixel of the image fully transparent.
bool isTransparent(const QImage &image)
{
    // An image without pixels also counts as transparent, so the caller checks the size first.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

// Copies get an id of their own, so the id is blanked on both sides before comparing:
// sheetId="abc" becomes sheetId="". Any other difference between the two sheets remains visible.
QString xmlWithoutSheetId(Sheet *sheet)
{
    QString xml = QString::fromUtf8(sheet->toXmlData(Storable::File));
    xml.replace(QRegularExpression(QStringLiteral("sheetId=\"[^\"]*\"")), QStringLiteral("sheetId=\"\""));
    return xml;
}

} // namespace

// The slots replace the exec step with a function of their own. It runs in the middle of a start
// call and can look at the running drag, send events or drop, and the value it returns stands for
// the drag's result.
class TestDragManager : public QObject
{
    Q_OBJECT
private slots:
    void starters_data();
    void starters();
    void refusedStarts_data();
    void refusedStarts();
    void oneDrag_data();
    void oneDrag();
    void dragPixmaps_data();
    void dragPixmaps();
    void recordFormats_data();
    void recordFormats();
    void referenceLineRecords();
    void contentPagePosition_data();
    void contentPagePosition();
    void dropActionCursors_data();
    void dropActionCursors();
    void cursorOfMoves_data();
    void cursorOfMoves();
    void vanishedObjects_data();
    void vanishedObjects();
    void copiedSheets_data();
    void copiedSheets();
};

// A row gives the expected record class, format, parent, picture and actions for one starter. The
// last column tells whether a second start is ignored while the first drag still runs.
void TestDragManager::starters_data()
{
    QTest::addColumn<QString>("starter");
    QTest::addColumn<QString>("recordClass");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("editorParent");
    QTest::addColumn<QString>("pixmap");
    QTest::addColumn<int>("supported");
    QTest::addColumn<int>("defaultAction");
    QTest::addColumn<bool>("ignoredWhileDragging");
    // The actions are held as int because the columns are declared as int. Values joined with |
    // then fit the column without a conversion.
    const int copy = Qt::CopyAction;
    const int move = Qt::MoveAction;
    const int link = Qt::LinkAction;
    QTest::newRow("image") << "image"
                           << "ImageDragMimeData" << mimeTypeDragImageData() << false << "given"
                           << (copy | move) << copy << true;
    QTest::newRow("background") << "background"
                                << "BackgroundDragMimeData" << mimeTypeDragBackground() << false << "given"
                                << copy << copy << true;
    QTest::newRow("sticker") << "sticker"
                             << "StickerDragMimeData" << mimeTypeDragSticker() << false << "given"
                             << (copy | link) << copy << true;
    QTest::newRow("new guide") << "new guide"
                               << "ReferenceLineMimeData" << mimeTypeDragReferenceLine() << false << "guide"
                               << copy << copy << true;
    QTest::newRow("guide") << "guide"
                           << "ReferenceLineMimeData" << mimeTypeDragReferenceLine() << false << "guide"
                           << (move | link) << move << true;
    QTest::newRow("grid sort") << "grid sort"
                               << "GridSortMimeData" << mimeTypeGridSort() << false << "given" << move << move
                               << true;
    QTest::newRow("content") << "content"
                             << "ImageItemContentDragMimeData" << mimeTypeDragImageItemContent() << true
                             << "content" << (copy | move) << move << true;
    // Item drags are the exception in the last column: a second start during the first one does go
    // through.
    QTest::newRow("item") << "item"
                          << "ItemDragMimeData" << mimeTypeDragItem() << true << "given" << copy << copy
                          << false;
    QTest::newRow("sheet") << "sheet"
                           << "SheetDragMimeData" << mimeTypeDragSheet() << true << "given" << (copy | move)
                           << move << true;
}

void TestDragManager::starters()
{
    QFETCH(QString, starter);
    QFETCH(bool, editorParent);
    QFETCH(QString, pixmap);
    QFETCH(bool, ignoredWhileDragging);
    DragFixture f;
    QVERIFY(f.fileCreated);
    DragManager *manager = DragManager::instance();
    QSignalSpy started(manager, &DragManager::dragStarted);
    QList<SeenDrag> seen;
    int nestedDrags = -1;
    int startedWhileDragging = -1;
    // The step runs inside the outer runStarter() call, so it can try a second start while the
    // first drag is still active.
    DragManager::setExecStepForTesting(
        [&](QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction) {
            seen << seenDrag(drag, supported, defaultAction);
            // The guard stops the recursion. When a nested item drag is let through, it enters
            // this step again with two entries in the list and must not start a third.
            if (seen.size() == 1) {
                // A second start while this drag runs.
                QObject *parent = drag->parent();
                // The QDrag children are counted before and after the nested start. A refused
                // start must leave neither a new drag object nor a dragStarted signal behind.
                const qsizetype drags = parent->findChildren<QDrag *>().size();
                const qsizetype emitted = started.count();
                runStarter(starter, f);
                nestedDrags = int(parent->findChildren<QDrag *>().size() - drags);
                startedWhileDragging = int(started.count() - emitted);
            }
            return Qt::IgnoreAction;
        });
    runStarter(starter, f);
    QVERIFY(!manager->isDragging());
    // An ignored second start leaves one recorded drag. An item drag leaves two, the outer one and
    // the nested one.
    QCOMPARE(seen.size(), ignoredWhileDragging ? 1 : 2);
    QCOMPARE(nestedDrags, ignoredWhileDragging ? 0 : 1);
    QCOMPARE(startedWhileDragging, ignoredWhileDragging ? 0 : 1);

    // The outer drag is recorded before the nested start is tried, so it comes first in the list.
    const SeenDrag &drag = seen.first();
    QTEST(drag.recordClass, "recordClass");
    QFETCH(QString, format);
    QCOMPARE(drag.formats, QStringList{format});
    QCOMPARE(drag.parent, editorParent ? &f.editor : &f.source);
    QTEST(drag.supported, "supported");
    QTEST(drag.defaultAction, "defaultAction");
    // A newly made QDrag supplies the default hot spot, which shows that the starters leave it
    // unchanged.
    QCOMPARE(drag.hotSpot, QDrag(&f.source).hotSpot());
    const QImage image = drag.pixmap.toImage();
    if (pixmap == QLatin1String("given")) {
        QCOMPARE(image.size(), QSize(30, 20));
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::blue));
    } else if (pixmap == QLatin1String("guide")) {
        QCOMPARE(image.size(), QSize(2, 2));
        QVERIFY(isTransparent(image));
    } else {
        // The 44 x 33 image size fitted into 50 x 50, the red photo drawn into it.
        QCOMPARE(image.size(), QSize(50, 38));
        const QColor centre = image.pixelColor(25, 19);
        // The colour limits leave room for the changes that scaling and drawing may make to pure
        // red.
        QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60, qPrintable(centre.name()));
    }
    // Deferred deletions are carried out here, while the fixture's widgets still exist, instead of
    // waiting for an event loop to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDragManager::refusedStarts_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("drags");
    QTest::addColumn<bool>("hasPixmap");
    QTest::newRow("content without graphics") << "content null" << false << false;
    // A box without an image size still starts a drag, but the drag has no picture. The other
    // content row has no graphics at all and starts nothing.
    QTest::newRow("content of a box without image size") << "content sizeless" << true << false;
    QTest::newRow("sheets: none") << "sheets empty" << false << false;
    QTest::newRow("photos: none") << "images empty" << false << false;
    QTest::newRow("grid tiles: none") << "grid empty" << false << false;
    QTest::newRow("items: only null") << "item null" << false << false;
    // Null entries are filtered out before the decision is made. One entry remains, so the drag
    // starts, whereas a list holding just a null counts as empty.
    QTest::newRow("items: one null left out") << "item null and one" << true << true;
}

void TestDragManager::refusedStarts()
{
    QFETCH(QString, start);
    QFETCH(bool, drags);
    DragFixture f;
    DragManager *manager = DragManager::instance();
    QList<SeenDrag> seen;
    QList<int> entryCounts;
    DragManager::setExecStepForTesting(
        [&](QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction) {
            seen << seenDrag(drag, supported, defaultAction);
            // The cast succeeds for item records only. In the other rows the list of counts stays
            // empty and the check near the end is skipped.
            if (auto *items = qobject_cast<ItemDragMimeData *>(drag->mimeData()))
                entryCounts << int(items->entries().size());
            return Qt::IgnoreAction;
        });
    QSignalSpy started(manager, &DragManager::dragStarted);
    if (start == QLatin1String("content null")) {
        manager->startImageItemContentDrag(nullptr);
    } else if (start == QLatin1String("content sizeless")) {
        f.project.suspendUndo();
        // An empty QSizeF takes away the image size the fixture had set, while the box keeps its
        // photo.
        f.box->setImageSize(QSizeF());
        f.project.resumeUndo();
        manager->startImageItemContentDrag(f.boxGraphics());
    } else if (start == QLatin1String("sheets empty")) {
        manager->startSheetDrag({}, givenPixmap());
    } else if (start == QLatin1String("images empty")) {
        manager->startImageDrag({}, givenPixmap(), &f.source);
    } else if (start == QLatin1String("grid empty")) {
        manager->startGridSortDrag({}, givenPixmap(), &f.source);
    } else if (start == QLatin1String("item null")) {
        manager->startItemDrag({nullptr}, givenPixmap());
    } else {
        manager->startItemDrag({nullptr, &f.entry}, givenPixmap());
    }
    // A refused start must not reach the exec step and must not emit dragStarted either. Checking
    // one of them alone would miss a signal without a drag.
    QCOMPARE(seen.size(), drags ? 1 : 0);
    QCOMPARE(started.count(), drags ? 1 : 0);
    QVERIFY(!manager->isDragging());
    // The list has a first entry only if a drag was started, so the picture is checked under that
    // condition.
    if (drags)
        QTEST(!seen.first().pixmap.isNull(), "hasPixmap");
    if (!entryCounts.isEmpty())
        QCOMPARE(entryCounts, QList<int>{1});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The column names what happens during the drag before the drop. In the empty row, the drop is the
// only thing that can end the drag from within the step.
void TestDragManager::oneDrag_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("drop only") << "";
    QTest::newRow("mouse release on a widget") << "release";
    QTest::newRow("deferred delete of the drag") << "delete";
}

void TestDragManager::oneDrag()
{
    QFETCH(QString, during);
    DragFixture f;
    // One widget takes the drop and the other gets the mouse release. As the release goes to a
    // widget without any part in the drag, it shows that the manager watches the whole
    // application.
    Receiver receiver;
    Receiver bystander;
    receiver.show();
    bystander.show();
    DragManager *manager = DragManager::instance();
    QSignalSpy started(manager, &DragManager::dragStarted);
    QSignalSpy finished(manager, &DragManager::dragFinished);
    bool draggingInStep = false;
    bool endedByEvent = false;
    // The guarded pointer becomes null when the drag is destroyed, which is how the "delete" row
    // confirms that the deletion has really happened.
    QPointer<QDrag> running;
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        running = drag;
        // By the time the exec step runs, the drag must be registered with the manager and
        // dragStarted must have been sent exactly once.
        draggingInStep =
            manager->isDragging() && manager->drag() == drag && started.count() == 1 && finished.count() == 0;
        if (during == QLatin1String("release")) {
            QTest::mouseRelease(&bystander, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            // The release alone must end the bookkeeping. This is recorded before the drop below,
            // because the receiver calls finishDrag() as well.
            endedByEvent = finished.count() == 1 && !manager->isDragging();
        } else if (during == QLatin1String("delete")) {
            // The QDrag owns its record and takes it along when it is deleted. The drop that
            // follows therefore needs a separate one.
            auto *record = new SheetDragMimeData({f.sheet});
            drag->deleteLater();
            // Only the deferred delete of this drag is carried out, at once and without returning
            // to an event loop.
            QCoreApplication::sendPostedEvents(drag, QEvent::DeferredDelete);
            endedByEvent = finished.count() == 1 && !manager->isDragging() && !running;
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, record, Qt::LeftButton,
                            Qt::NoModifier);
            receiver.deliver(&drop);
            // A QDropEvent does not own its mime data, so the record is deleted here after the
            // drop.
            delete record;
            // The step returns early, because the drop below would use the drag that has just been
            // deleted.
            return Qt::MoveAction;
        }
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, drag->mimeData(), Qt::LeftButton,
                        Qt::NoModifier);
        receiver.deliver(&drop);
        return Qt::MoveAction;
    });
    manager->startSheetDrag({f.sheet}, givenPixmap());
    QVERIFY(draggingInStep);
    QCOMPARE(receiver.dropped, QStringLiteral("SheetDragMimeData"));
    QCOMPARE(started.count(), 1);
    // The drag can be ended more than once, by the event, by the receiver and by the return of the
    // start call. The exact number of signals is therefore left open.
    QVERIFY(finished.count() >= 1);
    QVERIFY(!manager->isDragging());
    if (!during.isEmpty())
        QVERIFY(endedByEvent);
    // Watching must not swallow the event: the widget still gets its release.
    QCOMPARE(bystander.releases, during == QLatin1String("release") ? 1 : 0);

    // No longer watching the application.
    const qsizetype finishedCount = finished.count();
    // The same release as during the drag is sent again and must not produce another dragFinished,
    // nor start anything.
    QTest::mouseRelease(&bystander, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(finished.count(), finishedCount);
    QCOMPARE(started.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The images cover different ways of storing pixels: a palette, fewer bits per channel, more bits
// with transparency, and an attached colour space. An image without any pixels comes first.
void TestDragManager::dragPixmaps_data()
{
    QTest::addColumn<QImage>("source");
    QImage indexed(7, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    // The value is a palette index, not a colour. Index 1 is blue, so the expected pixel is (0, 0,
    // 255).
    indexed.fill(1);
    QImage rgb16(9, 4, QImage::Format_RGB16);
    rgb16.fill(Qt::green);
    QImage rgba64(6, 6, QImage::Format_RGBA64);
    rgba64.fill(QColor(10, 20, 30, 128));
    QImage withSpace(8, 8, QImage::Format_ARGB32);
    withSpace.fill(Qt::red);
    withSpace.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QTest::newRow("null") << QImage();
    QTest::newRow("indexed") << indexed;
    QTest::newRow("16-bit RGB") << rgb16;
    QTest::newRow("16-bit channels") << rgba64;
    QTest::newRow("with a colour space") << withSpace;
}

void TestDragManager::dragPixmaps()
{
    QFETCH(QImage, source);
    QWidget parent;
    auto *drag = new QDrag(&parent);
    DragManager::instance()->setDragPixmap(drag, QPixmap::fromImage(source));
    const QImage shown = drag->pixmap().toImage();
    // The toolkit's own hot spot.
    QCOMPARE(drag->hotSpot(), QDrag(&parent).hotSpot());
    // A null image must leave the drag without a picture. It has no pixels to compare, so the test
    // ends here.
    if (source.isNull()) {
        QVERIFY(drag->pixmap().isNull());
        return;
    }
    QCOMPARE(shown.size(), source.size());
    // Whatever the source format was, the drag's picture must have this one format and no colour
    // space.
    QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!shown.colorSpace().isValid());
    const QColor expected = source.pixelColor(1, 1);
    const QColor pixel = shown.pixelColor(1, 1);
    // The tolerance covers rounding in the conversions. Channels of 16-bit RGB hold only 5 or 6
    // bits, and half-transparent colours lose precision when they are multiplied by their alpha.
    // Alpha itself may differ by 2.
    QVERIFY2(qAbs(pixel.red() - expected.red()) <= 8 && qAbs(pixel.green() - expected.green()) <= 8 &&
                 qAbs(pixel.blue() - expected.blue()) <= 8 && qAbs(pixel.alpha() - expected.alpha()) <= 2,
             qPrintable(pixel.name(QColor::HexArgb) + QLatin1Char(' ') + expected.name(QColor::HexArgb)));
}

void TestDragManager::recordFormats_data()
{
    using Maker = std::function<QMimeData *()>;
    // A row stores a function that makes the record, because a QMimeData object cannot be copied
    // into a test column.
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QString>("format");
    QTest::newRow("background") << Maker([] {
        return new BackgroundDragMimeData(QStringLiteral("h"), nullptr);
    }) << mimeTypeDragBackground();
    QTest::newRow("sticker") << Maker([] { return new StickerDragMimeData(QStringLiteral("h"), nullptr); })
                             << mimeTypeDragSticker();
    QTest::newRow("image") << Maker([] { return new ImageDragMimeData({ImageDragEntry{}}); })
                           << mimeTypeDragImageData();
    // The record can be made without an item, just as the item and sheet rows below use empty
    // lists. The format does not depend on the contents.
    QTest::newRow("content") << Maker([] { return new ImageItemContentDragMimeData(nullptr); })
                             << mimeTypeDragImageItemContent();
    QTest::newRow("item") << Maker([] { return new ItemDragMimeData({}); }) << mimeTypeDragItem();
    QTest::newRow("guide") << Maker([] { return new ReferenceLineMimeData(true); })
                           << mimeTypeDragReferenceLine();
    QTest::newRow("sheet") << Maker([] { return new SheetDragMimeData({}); }) << mimeTypeDragSheet();
    QTest::newRow("grid sort") << Maker([] { return new GridSortMimeData({1}); }) << mimeTypeGridSort();
}

void TestDragManager::recordFormats()
{
    QFETCH(std::function<QMimeData *()>, make);
    QFETCH(QString, format);
    // The record is not attached to a drag here, so the test owns it and has to delete it.
    std::unique_ptr<QMimeData> record(make());
    QCOMPARE(record->formats(), QStringList{format});
    QVERIFY(record->hasFormat(format));
    // The format serves only as a marker. It carries no bytes, and the contents are reached
    // through the record class's own functions.
    QVERIFY(record->data(format).isEmpty());
    // A drag record must not announce the formats for copied items or sheets, or code that checks
    // for those formats would take it for a copy.
    QVERIFY(!record->hasFormat(mimeTypeCopyItem()));
    QVERIFY(!record->hasFormat(mimeTypeCopySheet()));
    QVERIFY(!record->hasText());
    // Background and sticker records are told apart by their class.
    QCOMPARE(qobject_cast<BackgroundDragMimeData *>(record.get()) != nullptr,
             format == mimeTypeDragBackground());
    QCOMPARE(qobject_cast<StickerDragMimeData *>(record.get()) != nullptr, format == mimeTypeDragSticker());
}

void TestDragManager::referenceLineRecords()
{
    // A record made from a bool stands for a guide that does not exist yet. It has an orientation,
    // but line() is null.
    const ReferenceLineMimeData pulledHorizontal(true);
    QVERIFY(pulledHorizontal.isHorizontal());
    QCOMPARE(pulledHorizontal.line(), nullptr);
    const ReferenceLineMimeData pulledVertical(false);
    QVERIFY(!pulledVertical.isHorizontal());

    for (bool horizontal : {true, false}) {
        ReferenceLine line;
        line.setLine(42, horizontal);
        // A record made from an existing line takes its orientation from that line. Both
        // orientations are tried, so a fixed value could not pass.
        const ReferenceLineMimeData dragged(&line);
        QCOMPARE(dragged.line(), &line);
        QCOMPARE(dragged.isHorizontal(), horizontal);
    }
}

void TestDragManager::contentPagePosition_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("onSheet");
    QTest::addColumn<int>("pagePosition");
    QTest::newRow("left page") << QRectF(40, 40, 60, 45) << true << int(DataTypes::LeftPage);
    QTest::newRow("right page") << QRectF(300, 40, 60, 45) << true << int(DataTypes::RightPage);
    // The rectangle is the same as in the right-page row. Without a sheet there is no page to
    // relate it to, so the result is FullPage.
    QTest::newRow("no sheet") << QRectF(300, 40, 60, 45) << false << int(DataTypes::FullPage);
}

void TestDragManager::contentPagePosition()
{
    QFETCH(QRectF, rect);
    QFETCH(bool, onSheet);
    DragFixture f;
    // This box is never added to a layer and therefore has no sheet. It is created in every row
    // but used only in the last one.
    ImageItem detached;
    detached.initialize(rect.topLeft(), rect.size());
    ImageItem *box = onSheet ? f.addBox(rect) : &detached;
    const ImageItemContentDragMimeData record(box);
    QCOMPARE(record.item(), box);
    QTEST(record.pagePosition(), "pagePosition");
}

// An empty moveCursor means that no cursor is named for the move action. "image" and "page" choose
// which of the two overview cursors is expected.
void TestDragManager::dropActionCursors_data()
{
    QTest::addColumn<QString>("starter");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QString>("moveCursor");
    QTest::addColumn<bool>("copyCursor");
    QTest::newRow("content in the overview")
        << "content" << int(GraphicsScene::OverviewMode) << "image" << true;
    // The same drag names a move cursor in the overview but not in this view, so the scene's
    // display mode decides.
    QTest::newRow("content in the single-sheet view")
        << "content" << int(GraphicsScene::SingleSheetMode) << "" << true;
    QTest::newRow("item") << "item" << int(GraphicsScene::OverviewMode) << "" << true;
    QTest::newRow("sheet") << "sheet" << int(GraphicsScene::OverviewMode) << "page" << true;
    // A photo drag supports copying and moving, as starters_data() shows, and still names no
    // cursor for either action.
    QTest::newRow("photos") << "image" << int(GraphicsScene::OverviewMode) << "" << false;
    QTest::newRow("guide") << "guide" << int(GraphicsScene::OverviewMode) << "" << false;
}

void TestDragManager::dropActionCursors()
{
    QFETCH(QString, starter);
    QFETCH(int, displayMode);
    QFETCH(QString, moveCursor);
    QFETCH(bool, copyCursor);
    DragFixture f;
    // The mode has to be set before the drag starts, because the cursors are read during the start
    // call.
    f.scene.setDisplayMode(displayMode, true);
    DragManager *manager = DragManager::instance();
    QMap<Qt::DropAction, QCursor> named;
    QMap<Qt::DropAction, QPixmap> shown;
    DragManager::setExecStepForTesting(
        [&](QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction) {
            // The table is copied inside the step, since the manager empties it when the drag
            // ends.
            named = manager->dropActionCursors();
            shown = seenDrag(drag, supported, defaultAction).dragCursors;
            return Qt::IgnoreAction;
        });
    runStarter(starter, f);
    // QMap returns its keys in ascending order and CopyAction is smaller than MoveAction, so the
    // expected list is built in that order.
    QList<Qt::DropAction> expected;
    if (copyCursor)
        expected << Qt::CopyAction;
    if (!moveCursor.isEmpty())
        expected << Qt::MoveAction;
    QCOMPARE(named.keys(), expected);
    if (copyCursor)
        QCOMPARE(named.value(Qt::CopyAction).shape(), Qt::DragCopyCursor);
    if (!moveCursor.isEmpty()) {
        const QCursor wanted =
            moveCursor == QLatin1String("image") ? overviewMoveImageCursor() : overviewMovePageCursor();
        const QCursor cursor = named.value(Qt::MoveAction);
        // The cursors are compared by hot spot and by pixels, which shows that the picture is the
        // same even if the two were created separately.
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), wanted.hotSpot());
        QCOMPARE(cursor.pixmap().toImage(), wanted.pixmap().toImage());
        // The drag shows the picture for the move action.
        QCOMPARE(shown.value(Qt::MoveAction).toImage(), wanted.pixmap().toImage());
    }
    // The copy cursor is a standard shape and gives the drag no picture of its own. The move
    // action is therefore the only key that can appear here.
    QCOMPARE(shown.keys(),
             moveCursor.isEmpty() ? QList<Qt::DropAction>{} : QList<Qt::DropAction>{Qt::MoveAction});
    // The drag is over: the table is empty.
    QVERIFY(manager->dropActionCursors().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows use a sheet drag, which names cursors for copying and moving. A cursor is found only
// while a drag runs, for an accepted move, and for an action that has a cursor.
void TestDragManager::cursorOfMoves_data()
{
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("found");
    QTest::newRow("move accepted") << true << true << int(Qt::MoveAction) << true;
    QTest::newRow("copy accepted") << true << true << int(Qt::CopyAction) << true;
    QTest::newRow("link: no cursor named") << true << true << int(Qt::LinkAction) << false;
    QTest::newRow("refused") << true << false << int(Qt::MoveAction) << false;
    QTest::newRow("no drag running") << false << true << int(Qt::MoveAction) << false;
}

void TestDragManager::cursorOfMoves()
{
    QFETCH(bool, dragging);
    QFETCH(bool, accepted);
    QFETCH(int, action);
    DragFixture f;
    DragManager *manager = DragManager::instance();
    // The event is built by hand and passed straight to the manager, so no scene or real pointer
    // movement is involved.
    QGraphicsSceneDragDropEvent move(QEvent::GraphicsSceneDragMove);
    move.setDropAction(Qt::DropAction(action));
    move.setAccepted(accepted);
    bool found = false;
    bool clearedByRefusal = false;
    DragManager::setExecStepForTesting([&](QDrag *, Qt::DropActions, Qt::DropAction) {
        manager->dragMoved(&move);
        found = manager->cursorFound();
        // A later refused move clears the flag again.
        QGraphicsSceneDragDropEvent refused(QEvent::GraphicsSceneDragMove);
        refused.setDropAction(Qt::MoveAction);
        refused.setAccepted(false);
        manager->dragMoved(&refused);
        clearedByRefusal = !manager->cursorFound();
        return Qt::IgnoreAction;
    });
    // Without a drag the exec step never runs, so the flag for the refused move is checked only in
    // the first branch.
    if (dragging) {
        manager->startSheetDrag({f.sheet}, givenPixmap());
        QVERIFY(clearedByRefusal);
    } else {
        manager->dragMoved(&move);
        found = manager->cursorFound();
        QVERIFY(manager->dropActionCursors().isEmpty());
    }
    QTEST(found, "found");
    // After the drag, or without one, the manager must not report a cursor as found.
    QVERIFY(!manager->cursorFound());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDragManager::vanishedObjects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sheet") << "sheet";
    QTest::newRow("item clipboard entry") << "entry";
    QTest::newRow("image box") << "box";
    QTest::newRow("reference line") << "line";
}

// A record may outlive the objects it was made from. In each branch an object is deleted while the
// record still exists, and the record must then leave it out or return null instead of the old
// address.
void TestDragManager::vanishedObjects()
{
    QFETCH(QString, kind);
    DragFixture f;
    LogCapture log;
    if (kind == QLatin1String("sheet")) {
        auto *second = new Sheet;
        second->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        f.project.addSheet(second);
        const SheetDragMimeData record({f.sheet, second});
        f.project.suspendUndo();
        // The sheet is taken out of the project first, so the project no longer holds it when the
        // test deletes it.
        f.project.removeSheets({f.sheet});
        f.project.resumeUndo();
        delete f.sheet;
        QCOMPARE(record.sheets(), QList<Sheet *>{second});
        // Copying after the deletion must skip the vanished sheet and still copy the other one.
        const QList<Sheet *> copies = record.copiedSheets();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first()->sheetId() != second->sheetId(), true);
        // The copies belong to the caller, so the test has to delete them.
        qDeleteAll(copies);
    } else if (kind == QLatin1String("entry")) {
        auto *first = new ItemClipboardEntry(f.box);
        // This entry is declared before the record and therefore outlives it. Only the first entry
        // disappears while the record exists.
        ItemClipboardEntry kept(nullptr);
        const ItemDragMimeData record({first, &kept});
        delete first;
        QCOMPARE(record.entries(), QList<ItemClipboardEntry *>{&kept});
    } else if (kind == QLatin1String("box")) {
        const ImageItemContentDragMimeData record(f.box);
        QCOMPARE(record.pagePosition(), int(DataTypes::RightPage));
        f.project.suspendUndo();
        f.sheet->contentLayer()->removeItem(f.box);
        f.project.resumeUndo();
        delete f.box;
        QCOMPARE(record.item(), nullptr);
        // The page position was determined when the record was made, so it remains available after
        // the box is gone.
        QCOMPARE(record.pagePosition(), int(DataTypes::RightPage));
    } else {
        auto *line = new ReferenceLine;
        line->setLine(10, true);
        const ReferenceLineMimeData record(line);
        delete line;
        QCOMPARE(record.line(), nullptr);
        // The orientation is kept in the record too and can still be read without the line.
        QVERIFY(record.isHorizontal());
    }
}

// The kind strings have two uses: "unknown" selects the sheet class, and each string is also
// stored in its sheet as a mark by which the copy can be recognised.
void TestDragManager::copiedSheets_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<int>("copies");
    QTest::newRow("three sheets") << QStringList{"a", "b", "c"} << 3;
    QTest::newRow("one of an unknown class") << QStringList{"a", "unknown", "c"} << 2;
}

void TestDragManager::copiedSheets()
{
    QFETCH(QStringList, kinds);
    DragFixture f;
    QList<Sheet *> dragged;
    // These sheets are not added to a project, so the test owns them through this list, next to
    // the plain pointers that the record needs.
    std::vector<std::unique_ptr<Sheet>> owned;
    for (const QString &kind : std::as_const(kinds)) {
        Sheet *sheet = kind == QLatin1String("unknown") ? new UnregisteredSheet : new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        // Each sheet gets a different value here. If the copies came back in another order, the
        // comparison by position below would fail.
        sheet->setUsedThemePackPreset(kind);
        // The text item gives the sheet some content, so the XML comparison covers more than the
        // attributes of an empty sheet.
        auto *text = new TextItem;
        text->initialize(QPointF(20, 30), QSizeF(80, 20));
        sheet->contentLayer()->addItem(text);
        dragged << sheet;
        owned.emplace_back(sheet);
    }
    const SheetDragMimeData record(dragged);
    // The capture starts before the copying, so that a warning issued during it is recorded.
    LogCapture log;
    const QList<Sheet *> copies = record.copiedSheets();
    // The copies are handed to owning pointers at once, so they are released even if a check below
    // ends the test early.
    std::vector<std::unique_ptr<Sheet>> copiesOwned(copies.cbegin(), copies.cend());
    QTEST(int(copies.size()), "copies");
    QList<Sheet *> sources;
    // Sources of the unknown class are left out, which lines up the remaining ones with the
    // copies. For a, unknown, c the second copy is compared with c.
    for (Sheet *sheet : std::as_const(dragged)) {
        if (sheet->className() == QLatin1String("Sheet"))
            sources << sheet;
    }
    QCOMPARE(copies.size(), sources.size());
    for (int i = 0; i < copies.size(); ++i) {
        Sheet *copy = copies.at(i);
        QVERIFY(!dragged.contains(copy));
        // A copy starts without a parent, belongs to the application's thread and has a new id
        // that is not empty. It can then be added to a project like a newly made sheet.
        QVERIFY(!copy->parent());
        QCOMPARE(copy->thread(), qApp->thread());
        QVERIFY(!copy->sheetId().isEmpty());
        QVERIFY(copy->sheetId() != sources.at(i)->sheetId());
        QCOMPARE(copy->usedThemePackPreset(), sources.at(i)->usedThemePackPreset());
        QCOMPARE(xmlWithoutSheetId(copy), xmlWithoutSheetId(sources.at(i)));
    }
    // The warning must appear when a sheet could not be copied, and it must be absent when copying
    // succeeded for the whole list.
    QCOMPARE(log.contains(QStringLiteral("SheetDragMimeData::copiedSheets"), QtWarningMsg),
             kinds.contains(QStringLiteral("unknown")));
}

// Both UnregisteredSheet and the test class use Q_OBJECT in this .cpp file, so the moc output
// included below has to be compiled with it.
VELMORA_TEST_MAIN(TestDragManager)
#include "tst_dragmanager.moc"
