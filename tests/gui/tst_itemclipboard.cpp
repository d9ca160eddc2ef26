// The item clipboard panel with its file in the test's own data folder: the first start, items
// added through the controller from a real project of a catalogue product (the file holds them at
// once), the widths and their animation, the arrow, deleting, dragging out, a restart, and the
// files it must not trust or cannot store.
#include "LogCapture.h"
#include "PanelFixture.h"
#include "ProjectFileFixtures.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "graphics/GridGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ItemClipBoardGraphicsView.h"
#include "gui/ItemClipboardEntry.h"
#include "gui/ItemClipboardPixmapGridItem.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/SvgImageButton.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// The state of the clipboard file on disk, apart from what a panel holds in memory. An item count
// of -1 means that the file gave no project or a project without sheets; 0 means a readable, empty
// clipboard.
struct StoredFile
{
    int items = 0;
    QStringList photoIds;
    QStringList itemClasses;
};

// The clipboard file as a second opening of it reads it.
StoredFile readStored()
{
    StoredFile stored;
    QString error;
    // Opens the file as a document of its own, so only what has been saved is seen, not the
    // panel's unsaved state. The document is released on return.
    std::unique_ptr<Document> document(
        Document::createFromFile(ItemClipboardWidget::clipboardFilePath(), error));
    Project *project = document ? document->asProject() : nullptr;
    if (!project || project->sheets().isEmpty()) {
        stored.items = -1;
        return stored;
    }
    const QList<Item *> items = project->sheets().constFirst()->contentLayer()->items();
    stored.items = int(items.size());
    // The class names tell a stored group from the boxes inside it: a group counts as one item,
    // and its members are not listed.
    for (const Item *item : items)
        stored.itemClasses << QString::fromLatin1(item->metaObject()->className());
    // Without a database file the list of photo ids stays empty, which looks the same as a file
    // without photos.
    if (DbFile *file = project->dbFile())
        stored.photoIds = file->imageIds(DbFile::PhotoImage);
    return stored;
}

} // namespace

// Each function starts without a clipboard file and with a fresh source project. Boxes are made in
// the source project, handed to DocumentManager and then looked for in three places: the panel's
// entries, its grid and the file read back by readStored().
class TestItemClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStart();
    void addingOnePhotoBox();
    void threeAtOnceThenOneWhileTheyMove();
    void arrowTogglesTheWidth();
    void deletingEveryTile_data();
    void deletingEveryTile();
    void draggingTwoTiles();
    void restartShowsTheStoredItems();
    void damagedFiles_data();
    void damagedFiles();
    void themePackFileTakesNoItems();
    void emptyCatalogueTakesNoItems();
    void folderUnderARegularFile();
    void imageRecordsOfOtherHashes();
    void photosInsideAGroupAreStored();
    void controllerCopiesAndSwitchesOn();
    void controllerBadInput();
    void manyStoredItems();
    void arrowLooks_data();
    void arrowLooks();

private:
    // A shown panel on the clipboard file, set as the controller's.
    std::unique_ptr<ItemClipboardWidget> makePanel(bool load = true);
    // A poster project with boxes to copy.
    std::unique_ptr<PanelFixture> mSource;
    // The x position doubles as a mark: copies keep it, so tests recognise an item and its place
    // in the order by x.
    TextItem *addText(double x);
    // Gives null if the photo could not be assigned to the new box.
    ImageItem *addPhoto(double x);
};

void TestItemClipboard::initTestCase()
{
    // Off for the whole run. controllerCopiesAndSwitchesOn() turns it on for its one call and off
    // again.
    UserDefault::setGoogleAnalyticsAllowed(false);
}

void TestItemClipboard::init()
{
    QDir(appDataDirectory() + QStringLiteral("/applicationclipboard")).removeRecursively();
    // folderUnderARegularFile() leaves a plain file under this name, which removing a directory
    // does not delete.
    QFile::remove(appDataDirectory() + QStringLiteral("/applicationclipboard"));
    mSource = std::make_unique<PanelFixture>();
    QVERIFY2(mSource->isValid(), qPrintable(mSource->error()));
    mSource->showSheet(0);
    // The controller gets the source editor as its active project, the one whose boxes are copied.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(mSource->editor());
}

void TestItemClipboard::cleanup()
{
    // The step set by draggingTwoTiles() refers to local variables of that function, so it must
    // not outlive it. QTest runs cleanup() after a failed function too.
    DragManager::setExecStepForTesting({});
    // The panel was local to the test function and is already destroyed here, so the controller
    // has to drop it.
    DocumentManager::instance()->setItemClipboardWidget(nullptr);
    // Comes before the fixture is released, because the editor belongs to it.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    mSource.reset();
}

// Gives null if the window does not appear, which callers check first. The caller owns the panel,
// and destroying it is how tests imitate the end of a run.
std::unique_ptr<ItemClipboardWidget> TestItemClipboard::makePanel(bool load)
{
    auto panel = std::make_unique<ItemClipboardWidget>();
    // A fixed height keeps the layout the same between runs. arrowLooks() relies on eight tiles
    // not fitting into it.
    panel->setCustomHeight(500);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        return nullptr;
    if (load)
        panel->loadClipboard();
    // The controller delivers additions to the panel registered here, so a test with two panels in
    // turn gets the newer one.
    DocumentManager::instance()->setItemClipboardWidget(panel.get());
    return panel;
}

TextItem *TestItemClipboard::addText(double x)
{
    return mSource->addBox<TextItem>(QRectF(x, 20, 40, 20));
}

ImageItem *TestItemClipboard::addPhoto(double x)
{
    // The photo of 90 x 60 has the same 3:2 shape as the box of 60 x 40.
    auto *box = mSource->addBox<ImageItem>(QRectF(x, 20, 60, 40));
    return mSource->assignPhoto(box, QSize(90, 60)) ? box : nullptr;
}

// ---- loading and adding

void TestItemClipboard::firstStart()
{
    const QString path = ItemClipboardWidget::clipboardFilePath();
    // Proves that init() cleared the folder, so the file found below was made by loading the
    // panel.
    QVERIFY(!QFileInfo::exists(path));
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(panel->clipboardProject());
    QVERIFY(panel->clipboardLayer());
    QCOMPARE(panel->numberOfItems(), 0);
    QCOMPARE(panel->grid()->containers().size(), 0);
    // 34 is the width of the closed panel without entries, where title and trash button are
    // hidden.
    QCOMPARE(panel->customWidth(), 34.0);
    QCOMPARE(panel->width(), 34);
    QVERIFY(!panel->trashButton()->isVisible());
    QVERIFY(!panel->titleLabel()->isVisible());
    QCOMPARE(readStored().items, 0);
    // The last product of the catalogue whose pages hold items (the list ends with products
    // without sheets).
    const QList<Product *> products = ProductManager::instance()->products();
    const qsizetype used = products.indexOf(panel->clipboardProject()->product());
    QVERIFY(used >= 0);
    // Goes through the products after the chosen one. With index 4 of 7 chosen, products 5 and 6
    // must give no sheets, otherwise one of them should have been chosen.
    for (qsizetype i = used + 1; i < products.size(); ++i) {
        const QList<Sheet *> sheets = products.at(i)->createSheets(products.at(i)->pageCountDefault());
        const bool none = sheets.isEmpty();
        // The sheets belong to the caller. They are deleted before the check, because a failing
        // QVERIFY2 returns from the function at once.
        qDeleteAll(sheets);
        QVERIFY2(none, qPrintable(products.at(i)->productId()));
    }
}

void TestItemClipboard::addingOnePhotoBox()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    ImageItem *photo = addPhoto(10);
    QVERIFY(photo);
    const QString hash = photo->imageHash();
    // Switched off first, so that the check further down shows that adding an item switches the
    // clipboard on.
    UserDefault::setIsItemClipboardActive(false);
    DocumentManager::instance()->addItemsToItemClipboard({photo});
    // The width animation towards 86, 200 ms long.
    const QList<QPropertyAnimation *> animations = panel->findChildren<QPropertyAnimation *>();
    QCOMPARE(animations.size(), 1);
    QCOMPARE(animations.constFirst()->propertyName(), QByteArray("mCustomWidth"));
    QCOMPARE(animations.constFirst()->endValue().toDouble(), 86.0);
    QCOMPARE(animations.constFirst()->duration(), 200);
    QTRY_COMPARE(panel->customWidth(), 86.0);
    QCOMPARE(panel->width(), 86);
    QVERIFY(UserDefault::isItemClipboardActive());

    QCOMPARE(panel->entries().size(), 1);
    ItemClipboardEntry *entry = panel->entries().constFirst();
    QCOMPARE(entry->imageHash(), hash);
    QVERIFY(!entry->pixmap().isNull());
    // The entry holds a copy in the clipboard's own layer; the box in the source project stays
    // where it was.
    QVERIFY(entry->item() != photo);
    QCOMPARE(entry->item()->layer(), panel->clipboardLayer());
    // Either is enough: the new tile is listed as animated, or the grid is already moving.
    QVERIFY(panel->grid()->animatedIndexes().contains(0) || panel->grid()->isAnimating());
    // The item and its photo are stored already.
    const StoredFile stored = readStored();
    QCOMPARE(stored.items, 1);
    QCOMPARE(stored.photoIds, QStringList{hash});
    // The clipboard keeps no history, so nothing holds its pruning back.
    QCOMPARE(panel->clipboardProject()->undoStack()->count(), 0);
}

void TestItemClipboard::threeAtOnceThenOneWhileTheyMove()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    TextItem *a = addText(10);
    TextItem *b = addText(60);
    TextItem *c = addText(110);
    TextItem *d = addText(160);
    DocumentManager::instance()->addItemsToItemClipboard({a, b, c});
    QCOMPARE(panel->entries().size(), 3);
    QList<double> xs;
    for (ItemClipboardEntry *entry : panel->entries())
        xs << entry->item()->x();
    // One call with three boxes keeps their order.
    QCOMPARE(xs, (QList<double>{10, 60, 110}));
    QTRY_VERIFY(panel->grid()->isAnimating());
    // A further addition while the tiles move in waits and is stored after them.
    DocumentManager::instance()->addItemsToItemClipboard({d});
    // The fourth box is held back while the tiles move: the entries stay at 3 with 1 pending, and
    // become 4 with 0 pending once the movement is over.
    QCOMPARE(panel->entries().size(), 3);
    QCOMPARE(panel->pendingAdditionCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(panel->entries().size(), 4, 10000);
    QCOMPARE(panel->entries().constLast()->item()->x(), 160.0);
    QCOMPARE(panel->pendingAdditionCount(), 0);
    QCOMPARE(readStored().items, 4);
    QCOMPARE(panel->grid()->containers().size(), 4);
}

void TestItemClipboard::arrowTogglesTheWidth()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    ItemClipBoardGraphicsView *view = panel->view();
    // Asks for the arrow's place at each press, because the arrow moves with the right edge when
    // the width changes.
    auto pressArrow = [&] {
        const QPointF scene = view->arrowRect().center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(scene));
    };
    // Without entries: 34 -> 310 -> 34.
    pressArrow();
    QTRY_COMPARE(panel->customWidth(), 310.0);
    QVERIFY(panel->titleLabel()->isVisible());
    QCOMPARE(panel->titleLabel()->text(), QStringLiteral("Clipboard"));
    QVERIFY(panel->trashButton()->isVisible());
    pressArrow();
    QTRY_COMPARE(panel->customWidth(), 34.0);
    QVERIFY(!panel->trashButton()->isVisible());

    // With an entry the closed width is 86 instead of 34, so the arrow now switches between 86 and
    // 310. The title needs the full width, while the trash button shows at 86 as well.
    DocumentManager::instance()->addItemsToItemClipboard({addText(10)});
    QTRY_COMPARE(panel->customWidth(), 86.0);
    QVERIFY(!panel->titleLabel()->isVisible());
    QVERIFY(panel->trashButton()->isVisible());
    pressArrow();
    QTRY_COMPARE(panel->customWidth(), 310.0);
    pressArrow();
    QTRY_COMPARE(panel->customWidth(), 86.0);
    // A press beside the widened rectangle does nothing.
    const QPointF away = view->arrowRect().topLeft() - QPointF(30, 30);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(away));
    // 50 ms is shorter than the 200 ms of a width change, so an animation started by the press
    // would still be found.
    QTest::qWait(50);
    QVERIFY(panel->findChildren<QPropertyAnimation *>().isEmpty());
    // A second press while the first change still runs turns back to where it started.
    pressArrow();
    pressArrow();
    // Waits for the animation to end instead of for the width: the width may still be 86 just
    // after the presses, and the comparison would pass too early.
    QTRY_VERIFY(panel->findChildren<QPropertyAnimation *>().isEmpty());
    QCOMPARE(panel->customWidth(), 86.0);
}

void TestItemClipboard::deletingEveryTile_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("wide");
    QTest::newRow("trash button, wide") << false << true;
    QTest::newRow("Delete key, narrow") << true << false;
    QTest::newRow("Delete key, wide") << true << true;
}

// Deleting has to reach the entries, the layer, the file and the width, whether it starts from the
// button or the key, and from 86 or 310.
void TestItemClipboard::deletingEveryTile()
{
    QFETCH(bool, byKey);
    QFETCH(bool, wide);
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    DocumentManager::instance()->addItemsToItemClipboard({addPhoto(10), addText(80)});
    QTRY_COMPARE(panel->customWidth(), 86.0);
    // Tiles are selected only after they have come to rest.
    QTRY_VERIFY(!panel->grid()->isAnimating());
    // Shows that the photo was stored, so that its absence at the end means it was removed.
    QCOMPARE(readStored().photoIds.size(), 1);
    if (wide) {
        // From 86 with entries, this call leads to the wide state.
        panel->animateWidth(-1);
        QTRY_COMPARE(panel->customWidth(), 310.0);
    }
    panel->grid()->selectIndexes({0, 1});
    QCOMPARE(panel->grid()->selectedIndexes(), (QList<int>{0, 1}));
    QVERIFY(panel->trashButton()->isEnabled());
    if (byKey) {
        // The Delete key is handled in the view, so the view gets the focus before the key is
        // sent.
        panel->view()->setFocus();
        QTest::keyClick(panel->view()->viewport(), Qt::Key_Delete);
    } else {
        panel->trashButton()->click();
    }
    QCOMPARE(panel->entries().size(), 0);
    // The entries are gone at once, but the width gets back to 34 by animation and has to be
    // waited for.
    QTRY_COMPARE(panel->customWidth(), 34.0);
    QVERIFY(!panel->trashButton()->isEnabled() || !panel->trashButton()->isVisible());
    QVERIFY(panel->clipboardLayer()->items().isEmpty());
    const StoredFile stored = readStored();
    QCOMPARE(stored.items, 0);
    // The photo goes along with the last item that used it, so the file does not keep images
    // without an owner.
    QVERIFY(stored.photoIds.isEmpty());
}

void TestItemClipboard::draggingTwoTiles()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    DocumentManager::instance()->addItemsToItemClipboard({addText(10), addPhoto(60), addText(120)});
    QTRY_VERIFY(!panel->grid()->isAnimating());
    QList<ItemClipboardEntry *> dragged;
    QSize pictureSize;
    double pictureRatio = 0;
    QStringList formats;
    // Takes the place of running the drag, which would otherwise block until a real mouse button
    // is released. The drag owns its mime data, so entries and formats are copied out here.
    // Returning CopyAction stands for a successful drop.
    DragManager::setExecStepForTesting([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
        if (auto *record = qobject_cast<ItemDragMimeData *>(drag->mimeData())) {
            dragged = record->entries();
            formats = record->formats();
        }
        pictureSize = drag->pixmap().size();
        pictureRatio = drag->pixmap().devicePixelRatio();
        return Qt::CopyAction;
    });
    panel->grid()->selectIndexes({0, 2});
    // The drag starts on tile 2 but takes the whole selection, 0 and 2, in the order of the
    // entries. Tile 1 stays out.
    panel->gridDidStartDragOnIndex(2);
    const QList<ItemClipboardEntry *> entries = panel->entries();
    QCOMPARE(dragged, (QList<ItemClipboardEntry *>{entries.at(0), entries.at(2)}));
    QVERIFY(formats.contains(QStringLiteral("application/velmora.drag.item")));
    const double ratio = panel->screen()->devicePixelRatio();
    // The picture measures 50 logical pixels a side. At a ratio of 1.5 the pixmap has 75 pixels a
    // side and carries the ratio 1.5.
    QCOMPARE(pictureSize, QSize(qRound(50 * ratio), qRound(50 * ratio)));
    QCOMPARE(pictureRatio, ratio);
    // Dragging out copies: the panel and the file keep all three items.
    QCOMPARE(panel->entries().size(), 3);
    QCOMPARE(readStored().items, 3);

    // Nothing selected: no drag.
    dragged.clear();
    panel->grid()->selectIndexes({});
    panel->gridDidStartDragOnIndex(0);
    QVERIFY(dragged.isEmpty());
}

void TestItemClipboard::restartShowsTheStoredItems()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    DocumentManager::instance()->addItemsToItemClipboard({addText(10), addPhoto(60), addText(120)});
    QTRY_VERIFY(!panel->grid()->isAnimating());
    QStringList before;
    // Marks each entry by class and position, giving TextItem10, ImageItem60 and TextItem120, so
    // that order, kind and place are compared in one go.
    for (ItemClipboardEntry *entry : panel->entries())
        before << QString::fromLatin1(entry->item()->metaObject()->className()) +
                      QString::number(entry->item()->x());
    const QString hash = panel->entries().at(1)->imageHash();
    // Destroys the first panel before the second is made, so the second can only know the items
    // from the file.
    panel.reset();

    std::unique_ptr<ItemClipboardWidget> again = makePanel();
    QVERIFY(again);
    QStringList after;
    for (ItemClipboardEntry *entry : again->entries()) {
        after << QString::fromLatin1(entry->item()->metaObject()->className()) +
                     QString::number(entry->item()->x());
        QVERIFY(!entry->pixmap().isNull());
    }
    QCOMPARE(after, before);
    QCOMPARE(again->entries().at(1)->imageHash(), hash);
    // A text box has no photo, so its entry carries no hash.
    QVERIFY(again->entries().at(0)->imageHash().isEmpty());
    QCOMPARE(again->grid()->containers().size(), 3);
    // With entries, the editor's slot takes it at 86.
    again->prepareForDisplay();
    QCOMPARE(again->customWidth(), 86.0);
}

// ---- files it must not trust

void TestItemClipboard::damagedFiles_data()
{
    // Two rows have empty bytes. The second column tells them apart: for the truncated database,
    // the test builds the bytes itself.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("truncatedDatabase");
    QTest::newRow("0 bytes") << QByteArray() << false;
    QTest::newRow("text") << QByteArray("not a database at all\n") << false;
    QTest::newRow("truncated database") << QByteArray() << true;
}

// A file that cannot be read as a clipboard is moved aside under the ending .damaged, and a new
// empty one takes its place, so the panel stays usable.
void TestItemClipboard::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, truncatedDatabase);
    const QString path = ItemClipboardWidget::clipboardFilePath();
    if (truncatedDatabase) {
        // A sound clipboard of one item, cut in half.
        {
            // The inner scope destroys this panel, so its document is closed before the file is
            // read and overwritten.
            std::unique_ptr<ItemClipboardWidget> first = makePanel();
            QVERIFY(first);
            DocumentManager::instance()->addItemsToItemClipboard({addPhoto(10)});
            QTRY_VERIFY(!first->grid()->isAnimating());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll().left(int(file.size() / 2));
    }
    QVERIFY(writeWholeFile(path, bytes));
    // An earlier damaged file is replaced.
    QVERIFY(writeWholeFile(path + QStringLiteral(".damaged"), QByteArray("older")));
    // Started after the first panel of the truncated row, so the warning found below comes from
    // loading the damaged file.
    LogCapture log;
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    QVERIFY(panel->clipboardProject());
    QVERIFY(panel->entries().isEmpty());
    QCOMPARE(readStored().items, 0);
    QFile kept(path + QStringLiteral(".damaged"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // An empty file is one that the database opening writes to; the others are kept unchanged.
    if (!bytes.isEmpty())
        QCOMPARE(kept.readAll(), bytes);
    QVERIFY(log.contains(QStringLiteral("kept as"), QtWarningMsg));
    // The new document takes items again.
    DocumentManager::instance()->addItemsToItemClipboard({addText(10)});
    // The item is on disk as well, so the new document is tied to the usual path.
    QCOMPARE(readStored().items, 1);
}

// A theme pack is a readable document of the wrong kind. Unlike a damaged file it is neither moved
// aside nor replaced; the panel just has no project and refuses items.
void TestItemClipboard::themePackFileTakesNoItems()
{
    const QString path = ItemClipboardWidget::clipboardFilePath();
    {
        QString error;
        // The pack is released at the end of this scope, before the file is hashed and opened by
        // the panel.
        std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
        QVERIFY2(pack, qPrintable(error));
        QVERIFY2(pack->saveAs(path, error), qPrintable(error));
    }
    // Taken before the panel opens the file. The equal hash at the end shows that neither loading
    // nor the refused addition wrote to it.
    const QByteArray before = fileSha256(path);
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    QVERIFY(!panel->clipboardProject());
    QVERIFY(!panel->clipboardLayer());
    LogCapture log;
    DocumentManager::instance()->addItemsToItemClipboard({addText(10)});
    QVERIFY(log.contains(
        QStringLiteral("ItemClipboardWidget::addItem() - the clipboard has no layer to store the items in"),
        QtWarningMsg));
    QVERIFY(panel->entries().isEmpty());
    QCOMPARE(fileSha256(path), before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
}

void TestItemClipboard::emptyCatalogueTakesNoItems()
{
    // The source project goes with the catalogue.
    TextItem *text = nullptr;
    Item *copy = nullptr;
    text = addText(10);
    // Cloned while the source project still exists. The copy does not depend on it and outlives
    // the project released below.
    copy = cloneItem(text);
    QVERIFY(copy);
    // The controller lets go of the editor before the fixture that owns it is destroyed.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    mSource.reset();
    ProductManager *products = ProductManager::instance();
    // Without products there is nothing to make a clipboard project from, so the panel stays
    // without project and layer.
    products->resetForTesting();
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    QVERIFY(!panel->clipboardProject());
    LogCapture log;
    // Calls the panel directly, because no active project is left to copy from. There is one
    // pixmap per item, and no image records.
    panel->addItem({copy}, {QPixmap()}, {});
    QVERIFY(log.contains(QStringLiteral("the clipboard has no layer to store the items in"), QtWarningMsg));
    QVERIFY(panel->entries().isEmpty());
    // The panel goes first, then the catalogue is loaded again, since later tests need its
    // products for their source project.
    panel.reset();
    products->loadProducts();
    products->buildGroups();
}

void TestItemClipboard::folderUnderARegularFile()
{
    // The clipboard folder's place holds a file: nothing can be stored.
    const QString folder = appDataDirectory() + QStringLiteral("/applicationclipboard");
    // A plain file under the folder's name keeps the folder from being created, whatever the
    // rights of the user running the test.
    QVERIFY(writeWholeFile(folder, QByteArray("in the way")));
    LogCapture log;
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    QVERIFY(log.contains(QStringLiteral("itemclipboard() cannot be stored at"), QtWarningMsg));
    // The document is used in memory for the run.
    QVERIFY(panel->clipboardLayer());
    DocumentManager::instance()->addItemsToItemClipboard({addPhoto(10), addText(80)});
    QCOMPARE(panel->entries().size(), 2);
    QCOMPARE(panel->clipboardLayer()->items().size(), 2);
    // The file in the way is left alone, neither deleted nor turned into a folder.
    QVERIFY(QFileInfo(folder).isFile());
}

void TestItemClipboard::imageRecordsOfOtherHashes()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    ImageItem *photo = addPhoto(10);
    QVERIFY(photo);
    // A record that names another hash than its bytes give: the box follows the stored id.
    Item *copy = cloneItem(photo);
    QList<ImageDataEntry> records = mSource->project()->imageDataForItems({photo});
    QCOMPARE(records.size(), 1);
    // Kept before the record is renamed. It is the id that the stored bytes lead to.
    const QString storedId = records.constFirst().imageHash;
    records.first().imageHash = QStringLiteral("0123456789abcdef0123456789abcdef");
    // Box and record now carry the same other hash. The panel has to store the bytes under their
    // own id and change the box to match, otherwise the box would point to an image that the file
    // does not hold.
    qobject_cast<ImageItem *>(copy)->setImageHash(records.constFirst().imageHash);
    panel->addItem({copy}, {QPixmap()}, records);
    QCOMPARE(panel->entries().size(), 1);
    QCOMPARE(panel->entries().constFirst()->imageHash(), storedId);
    QCOMPARE(readStored().photoIds, QStringList{storedId});
}

void TestItemClipboard::controllerCopiesAndSwitchesOn()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    TextItem *text = addText(10);
    ImageItem *photo = addPhoto(60);
    QVERIFY(text && photo);
    QStringList events;
    UserDefault::setGoogleAnalyticsAllowed(true);
    // The sink collects category and action in the order they arrive. It refers to the local list,
    // so it is removed right after the call.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [&events](AnalyticsCategory category, const QString &action, const QString &, int) {
            events << QStringLiteral("%1/%2").arg(int(category)).arg(action);
        });
    // Has to be off before the call, because the second expected event stands for the change from
    // off to on.
    UserDefault::setIsItemClipboardActive(false);
    DocumentManager::instance()->addItemsToItemClipboard({text, photo});
    GoogleAnalyticsManager::setEventSinkForTesting({});
    UserDefault::setGoogleAnalyticsAllowed(false);

    // One event for the copies, then the switch with its own event and setting.
    QCOMPARE(events, QStringList({QStringLiteral("%1/AddObjectToClipboard").arg(int(AnalyticsCategory::Project)),
                                  QStringLiteral("%1/ActivateClipboard").arg(int(AnalyticsCategory::App))}));
    QVERIFY(UserDefault::isItemClipboardActive());
    QTRY_COMPARE(panel->entries().size(), 2);
    const QList<Item *> originals = {text, photo};
    // Entry i belongs to original i. Equal class and equal clipboard data show a full copy; the
    // different pointer shows that it is not the original.
    for (int i = 0; i < 2; ++i) {
        ItemClipboardEntry *entry = panel->entries().at(i);
        Item *copy = entry->item();
        QVERIFY(copy != originals.at(i));
        QCOMPARE(QString::fromLatin1(copy->metaObject()->className()),
                 QString::fromLatin1(originals.at(i)->metaObject()->className()));
        QCOMPARE(copy->toXmlData(Storable::Clipboard), originals.at(i)->toXmlData(Storable::Clipboard));
        // A QObject handles its events in the thread it belongs to, so the copy has to live in the
        // GUI thread.
        QCOMPARE(copy->thread(), QCoreApplication::instance()->thread());
        QVERIFY(!entry->pixmap().isNull());
    }
    // The photo's record came with its stored bytes.
    QCOMPARE(readStored().photoIds, QStringList{photo->imageHash()});
}

void TestItemClipboard::controllerBadInput()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    DocumentManager *controller = DocumentManager::instance();
    // The number of calls so far. Empty and null input must leave it unchanged, which shows that
    // the panel was not called at all.
    const qsizetype calls = controller->itemClipboardRequests().size();
    // Nothing to copy: no call, no entry.
    controller->addItemsToItemClipboard({});
    // A box deleted before the call reaches it as null.
    QPointer<TextItem> gone = new TextItem;
    delete gone.data();
    controller->addItemsToItemClipboard({gone.data()});
    QCOMPARE(controller->itemClipboardRequests().size(), calls);
    QCOMPARE(panel->entries().size(), 0);

    // A photo box whose bytes are missing from the project file: copied without its photo.
    ImageItem *photo = addPhoto(60);
    QVERIFY(photo);
    // Removes only the bytes; the box keeps its hash, which now leads nowhere.
    QVERIFY(mSource->project()->dbFile()->deleteImages({photo->imageHash()}));
    {
        LogCapture log;
        controller->addItemsToItemClipboard({photo});
        QVERIFY(log.contains(QStringLiteral("imageData could not be obtained from imageHash")));
    }
    QTRY_COMPARE(panel->entries().size(), 1);
    // The box was added, but no image was stored for it.
    QVERIFY(readStored().photoIds.isEmpty());

    // Many boxes at once, in bounded time.
    QList<Item *> many;
    for (int i = 0; i < 500; ++i)
        many << addText(1 + (i % 50) * 3);
    QElapsedTimer timer;
    timer.start();
    controller->addItemsToItemClipboard(many);
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    // All 500 boxes reach the panel in one request. The entries are not counted here, since
    // additions may wait for moving tiles.
    QCOMPARE(controller->itemClipboardRequests().constLast().size(), 500);
}

void TestItemClipboard::photosInsideAGroupAreStored()
{
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    auto *group = mSource->addBox<ItemGroup>(QRectF(10, 10, 100, 80));
    auto *box = new ImageItem;
    box->initialize(QPointF(0, 0), QSizeF(60, 40));
    // Undo is suspended so that putting the box into the group leaves no step in the source
    // project's history.
    mSource->project()->suspendUndo();
    group->addItem(box);
    mSource->project()->resumeUndo();
    // Assigned once the box is inside the group, so the photo hangs on a nested box and is found
    // only by looking into the group.
    QVERIFY(mSource->assignPhoto(box, QSize(90, 60)));
    DocumentManager::instance()->addItemsToItemClipboard({group});
    QCOMPARE(panel->entries().size(), 1);
    // The group's photo travels with it: a drop can copy it from the clipboard's file.
    const StoredFile stored = readStored();
    QCOMPARE(stored.itemClasses, QStringList{QStringLiteral("ItemGroup")});
    QCOMPARE(stored.photoIds, QStringList{box->imageHash()});
}

void TestItemClipboard::manyStoredItems()
{
    // A file of 10,000 stored items loads within bounds and shows them all.
    {
        std::unique_ptr<ItemClipboardWidget> panel = makePanel();
        QVERIFY(panel);
        Project *project = panel->clipboardProject();
        // The items go straight into the layer, past the panel's own adding and its tiles. With
        // undo suspended, 10,000 additions leave no history.
        project->suspendUndo();
        for (int i = 0; i < 10000; ++i) {
            auto *item = new TextItem;
            // Lays the items out in rows of 100; the integer division gives the row. Item 250
            // lands at x = 50, y = 2.
            item->initialize(QPointF(i % 100, i / 100), QSizeF(5, 5));
            panel->clipboardLayer()->addItem(item);
        }
        project->resumeUndo();
        // Adding to the layer directly does not go through the panel, so the file has to be
        // written explicitly before the panel is destroyed.
        panel->saveClipboard();
    }
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    QCOMPARE(panel->entries().size(), 10000);
    qInfo() << "10,000 stored items loaded in" << clock.elapsed() << "ms";
}

void TestItemClipboard::arrowLooks_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QString>("reference");
    QTest::newRow("narrow") << false << false << "gui/reference/itemclipboard_arrow_narrow.png";
    QTest::newRow("narrow, hovered") << false << true << "gui/reference/itemclipboard_arrow_hovered.png";
    QTest::newRow("wide") << true << false << "gui/reference/itemclipboard_arrow_wide.png";
}

void TestItemClipboard::arrowLooks()
{
    QFETCH(bool, wide);
    QFETCH(bool, hovered);
    QFETCH(QString, reference);
    std::unique_ptr<ItemClipboardWidget> panel = makePanel();
    QVERIFY(panel);
    // Enough tiles to scroll: the arrow keeps to the middle of the visible right edge.
    QList<Item *> texts;
    for (int i = 0; i < 8; ++i)
        texts << addText(10 + 5 * i);
    DocumentManager::instance()->addItemsToItemClipboard(texts);
    QTRY_VERIFY(!panel->grid()->isAnimating());
    if (wide) {
        panel->animateWidth(-1);
        QTRY_COMPARE(panel->customWidth(), 310.0);
    }
    // The width has to be at rest, because the arrow sits at the right edge and its rectangle is
    // read only once.
    QTRY_VERIFY(panel->findChildren<QPropertyAnimation *>().isEmpty());
    ItemClipBoardGraphicsView *view = panel->view();
    QScrollBar *bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Half way down, an arrow fixed to the scene instead of the visible part would be found in the
    // wrong place. At scroll position 0 the two could not be told apart.
    bar->setValue(bar->maximum() / 2);
    const QRect viewport = view->viewport()->rect();
    const QRectF arrow = view->arrowRect();
    QCOMPARE(arrow.size(), QSizeF(12, 23));
    // QRect::right() is the last pixel column, one less than the width: a viewport 80 pixels wide
    // gives 79.
    QCOMPARE(arrow.right(), double(viewport.right()));
    // The arrow is given in scene coordinates, so the scroll position is added. A viewport 500
    // high, scrolled by 100, puts the centre at 350.
    QCOMPARE(arrow.center().y(), QRectF(viewport).center().y() + bar->value());

    const QPoint inArrow = view->mapFromScene(arrow.center());
    const QPoint beside = view->mapFromScene(arrow.topLeft() - QPointF(30, 30));
    // Sends the move straight to the viewport, so the hover state does not depend on where the
    // real pointer is.
    auto moveTo = [&](const QPoint &point) {
        QMouseEvent event(QEvent::MouseMove, QPointF(point), view->viewport()->mapToGlobal(QPointF(point)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    moveTo(hovered ? inArrow : beside);
    QCOMPARE(view->isArrowHovered(), hovered);
    // The widened rectangle reaches 20 pixels beyond the arrow's bottom.
    if (!hovered) {
        // This point lies 15 pixels below the arrow, outside what is drawn but inside the widened
        // rectangle. The pointer then moves away again, so that the picture shows the arrow
        // without hover.
        moveTo(view->mapFromScene(arrow.bottomLeft() + QPointF(2, 15)));
        QVERIFY(view->isArrowHovered());
        moveTo(beside);
        QVERIFY(!view->isArrowHovered());
    }
    view->viewport()->repaint();
    // The picture starts 14 pixels left of the arrow and 8 above it, so the arrow of 12 x 23 takes
    // columns 14 to 26 and rows 8 to 31 of the 40 x 40 cut.
    const QPoint corner = view->mapFromScene(arrow.topLeft()) - QPoint(14, 8);
    const QImage shot = view->viewport()->grab(QRect(corner, QSize(40, 40))).toImage();
    const ReferenceComparison result = compareWithReference(shot, reference);
    QVERIFY2(result.matches, qPrintable(result.message));
}

// The moc file is included below because the class with Q_OBJECT is declared in this .cpp; without
// it the class would lack its meta-object code.
VELMORA_TEST_MAIN(TestItemClipboard)
#include "tst_itemclipboard.moc"
