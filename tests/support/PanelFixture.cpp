// The panel fixture: a saved catalogue project in an offscreen editor page.
#include "PanelFixture.h"

#include "PhotoFileFixtures.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "model/ReferenceLine.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <cmath>

namespace velmora::test {

// Each step needs the one before it, so the first failure sets `mError` and returns, which leaves
// the later members null. A test must check `isValid()` before it uses the scene, the view or the
// undo helpers, which do not check for a missing editor or project.
PanelFixture::PanelFixture(const PanelSetup &setup)
{
    if (!mDir.isValid()) {
        mError = QStringLiteral("no temporary folder");
        return;
    }
    if (!makeProduct(setup))
        return;
    // Photos are registered without looking for faces, which would only slow the tests down.
    UserDefault::setUseFaceDetection(false);
    QString error;
    // The flag is true only when the block below adds the sheets itself. A page count of 0
    // therefore acts like -1: it passes false and skips that block.
    mProject.reset(Project::createEmpty(mProduct, setup.pageCount > 0, error));
    if (!mProject) {
        mError = QStringLiteral("no project: %1").arg(error);
        return;
    }
    if (setup.pageCount > 0) {
        const QList<Sheet *> sheets = mProduct->createSheets(setup.pageCount);
        // Undo is suspended so that the initial sheets leave no step a test could undo or count.
        mProject->suspendUndo();
        mProject->appendSheets(sheets);
        mProject->resumeUndo();
        if (!sheets.isEmpty())
            mProject->setCurrentSheet(sheets.constFirst());
    }
    mFilePath = mDir.filePath(QStringLiteral("panel.") + QStringLiteral("velmora"));
    if (!mProject->saveAs(mFilePath, error)) {
        mError = QStringLiteral("the project was not saved: %1").arg(error);
        return;
    }
    // `markUndo()`, `undo()` and the step counters use the stack without a check, so a project
    // that has none makes the fixture invalid here.
    if (!mProject->undoStack()) {
        mError = QStringLiteral("the project has no undo stack");
        return;
    }
    mEditor = std::make_unique<DrawingProjectWidget>(mProject.get());
    mEditor->resize(setup.editorSize);
    mEditor->show();
    // Waits for the window, since showing it only starts that. On a timeout the editor stays in
    // place, but the fixture counts as invalid.
    if (!QTest::qWaitForWindowExposed(mEditor.get()))
        mError = QStringLiteral("the editor page was not exposed");
}

PanelFixture::~PanelFixture()
{
    // The editor works on the project and the project on the product, so they go in that order.
    // The product then lets go of its group before the group is destroyed; the product itself goes
    // last, with the members.
    mEditor.reset();
    mProject.reset();
    if (mOwnProduct)
        mOwnProduct->setProductGroup(nullptr);
    mOwnGroup.reset();
}

// Sets `mProduct` in one of three ways: from the setup's own XML, as the catalogue's object, or as
// a changed copy of the catalogue file. `mOwnProduct` is filled only in the first and last case,
// so the destructor leaves a catalogue product alone. Each false return has set `mError`.
bool PanelFixture::makeProduct(const PanelSetup &setup)
{
    if (!setup.productXml.isEmpty()) {
        QDomDocument document;
        if (!Storable::parseDocument(setup.productXml.toUtf8(), &document)) {
            mError = QStringLiteral("the product XML does not read");
            return false;
        }
        mOwnProduct = std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
        mProduct = mOwnProduct.get();
        mOwnGroup = std::make_unique<ProductGroup>(mProduct->group(), QList<Product *>{mProduct});
        mProduct->setProductGroup(mOwnGroup.get());
        return true;
    }
    ProductManager *manager = ProductManager::instance();
    // The manager is shared by the whole process, so only the first fixture that finds it empty
    // loads the catalogue.
    if (manager->products().isEmpty()) {
        manager->loadProducts();
        manager->buildGroups();
    }
    mProduct = manager->product(setup.productId);
    if (!mProduct) {
        mError = QStringLiteral("no catalogue product %1").arg(setup.productId);
        return false;
    }
    // The default is not a number, which compares unequal even to itself, so only `isnan` can tell
    // that no minimum was given.
    if (std::isnan(setup.minImageResolution) && setup.attributeElements.isEmpty())
        return true;
    // The same catalogue file with another minimum or other options.
    QFile file(
        QDir(ProductManager::catalogueFolder()).filePath(mProduct->fileBaseName() + QStringLiteral(".xml")));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !Storable::parseDocument(file.readAll(), &document)) {
        mError = QStringLiteral("the catalogue file %1 does not read").arg(file.fileName());
        return false;
    }
    // A `QDomElement` is a handle to the shared node, so the changes made through `root` below are
    // changes to this document. The manager's product and the file on disk stay as they are.
    QDomElement root = document.documentElement();
    if (!replaceAttributeElements(root, setup.attributeElements))
        return false;
    if (std::isnan(setup.minImageResolution)) {
        mOwnProduct = std::make_unique<Product>(root, mProduct->fileBaseName());
        mProduct = mOwnProduct.get();
        return true;
    }
    QDomElement minimum = root.firstChildElement(QStringLiteral("minImageResolution"));
    if (minimum.isNull()) {
        minimum = document.createElement(QStringLiteral("minImageResolution"));
        root.appendChild(minimum);
    }
    // Drops the old text first; otherwise the new number would be joined to it, 150 and 200
    // reading as "150200".
    while (minimum.hasChildNodes())
        minimum.removeChild(minimum.firstChild());
    // Seventeen significant digits bring any double back exactly: 0.1 is written as
    // 0.10000000000000001 and reads as the same value.
    minimum.appendChild(document.createTextNode(QString::number(setup.minImageResolution, 'g', 17)));
    mOwnProduct = std::make_unique<Product>(root, mProduct->fileBaseName());
    mProduct = mOwnProduct.get();
    return true;
}

// For each tag, removes all its elements below "attributes" and appends the given ones at the end,
// so replaced options can change their place among the others. A missing "attributes" element is
// created first. A text that does not parse stops the loop with `mError` set, after the elements
// of that tag are already gone.
bool PanelFixture::replaceAttributeElements(QDomElement &root, const QMap<QString, QString> &elements)
{
    if (elements.isEmpty())
        return true;
    QDomElement attributes = root.firstChildElement(QStringLiteral("attributes"));
    if (attributes.isNull()) {
        attributes = root.ownerDocument().createElement(QStringLiteral("attributes"));
        root.appendChild(attributes);
    }
    for (auto it = elements.constBegin(); it != elements.constEnd(); ++it) {
        QDomElement old = attributes.firstChildElement(it.key());
        while (!old.isNull()) {
            // The next sibling is fetched before the removal, because a removed node has no
            // siblings any more.
            const QDomElement next = old.nextSiblingElement(it.key());
            attributes.removeChild(old);
            old = next;
        }
        // The wrapper element gives the text the single root that XML demands, so it may hold
        // several elements in a row. An empty text becomes "<a></a>", which has no children, and
        // the tag is just removed.
        QDomDocument fragment;
        if (!Storable::parseDocument(QStringLiteral("<a>%1</a>").arg(it.value()).toUtf8(), &fragment)) {
            mError = QStringLiteral("the elements of %1 do not read").arg(it.key());
            return false;
        }
        // The elements belong to the fragment's document, so each is imported as a deep copy, and
        // the copy is appended. The walk over the fragment is not disturbed by this.
        for (QDomElement e = fragment.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            attributes.appendChild(root.ownerDocument().importNode(e, true));
    }
    return true;
}

const Product *PanelFixture::product() const
{
    return mProduct;
}

GraphicsScene *PanelFixture::scene() const
{
    return mEditor ? mEditor->graphicsScene() : nullptr;
}

DrawingView *PanelFixture::view() const
{
    return mEditor ? mEditor->drawingView() : nullptr;
}

// An index out of range gives null, as does a fixture without a project.
Sheet *PanelFixture::sheet(int index) const
{
    return mProject ? mProject->sheets().value(index) : nullptr;
}

void PanelFixture::insertBox(Item *item, int sheetIndex)
{
    Sheet *target = sheet(sheetIndex);
    if (!target) {
        delete item;
        QTest::qFail("PanelFixture::addBox - no such sheet", __FILE__, __LINE__);
        return;
    }
    // Suspended so that the box itself is no step; a test that counts steps sees only what it does
    // to the box afterwards.
    mProject->suspendUndo();
    target->contentLayer()->addItem(item);
    mProject->resumeUndo();
    item->connectToRoot();
}

ReferenceLine *PanelFixture::addReferenceLine(int sheetType, double pos, bool horizontal)
{
    auto *line = new ReferenceLine;
    line->setLine(pos, horizontal);
    mProject->addReferenceLine(sheetType, line);
    return line;
}

void PanelFixture::showSheet(int index)
{
    // An index without a sheet leaves the current sheet as it is, and the switch to the single
    // sheet still happens.
    if (Sheet *shown = sheet(index))
        mProject->setCurrentSheet(shown);
    // Forced: the view's first transition may still hold the animating flag.
    scene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
    view()->relayout(true);
}

void PanelFixture::showOverview()
{
    scene()->setDisplayMode(GraphicsScene::OverviewMode, true);
    view()->relayout(true);
}

// Starts from an empty selection, so the result does not depend on earlier calls. An item without
// graphics in this scene, or a null one, records a test failure, and the remaining items are still
// selected.
void PanelFixture::selectItems(const QList<Item *> &items)
{
    scene()->clearSelection();
    for (Item *item : items) {
        auto *graphics = item ? dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene())) : nullptr;
        if (!graphics) {
            QTest::qFail("PanelFixture::selectItems - an item has no graphics in the scene", __FILE__,
                         __LINE__);
            continue;
        }
        // Qt ignores `setSelected(true)` on an item without this flag.
        graphics->setFlag(QGraphicsItem::ItemIsSelectable);
        graphics->setSelected(true);
    }
}

void PanelFixture::selectSheets(const QList<int> &indexes)
{
    scene()->clearSelection();
    // Goes over the tiles rather than the indexes, so an index that has no tile is passed over
    // silently.
    for (PreviewSheetGraphics *tile : scene()->overviewDisplay()->previewSheets()) {
        tile->setFlag(QGraphicsItem::ItemIsSelectable);
        tile->setSelected(indexes.contains(tile->index()));
    }
}

EditorSelectionState PanelFixture::selectionState(const QList<QObject *> &extraObjects) const
{
    EditorSelectionState state(mEditor.get());
    // The `QPointer` becomes null when its object is destroyed, so the state never keeps a
    // dangling pointer to an extra object.
    for (QObject *object : extraObjects)
        state.selection.objects.append(QPointer<QObject>(object));
    return state;
}

QString PanelFixture::writePhoto(const QSize &pixels)
{
    // The counter rises on each call, so the files are photo1.jpg, photo2.jpg and so on, and a new
    // photo does not overwrite one that a box already uses.
    const QString path = mDir.filePath(QStringLiteral("photo%1.jpg").arg(++mPhotoCount));
    return greyImage(pixels).save(path, "JPEG", 50) ? path : QString();
}

bool PanelFixture::assignPhoto(ImageItem *box, const QSize &pixels)
{
    const QString path = writePhoto(pixels);
    if (!box || path.isEmpty())
        return false;
    box->registerImageUrl(QUrl::fromLocalFile(path), false);
    // Comparing the size as well catches a box that has content but not this photo's pixels.
    return box->hasContent() && box->originalImageSize() == pixels;
}

QUndoStack *PanelFixture::undoStack() const
{
    return mProject ? mProject->undoStack() : nullptr;
}

void PanelFixture::markUndo()
{
    mMark = undoStack()->index();
}

// The stack's index is the number of steps now applied. With the mark at 2 and three steps pushed
// it is 5, which gives 3; one undo makes that 2. Undoing past the mark gives a negative number,
// and a step that merges into the one before it adds nothing.
int PanelFixture::stepsSinceMark() const
{
    return undoStack()->index() - mMark;
}

QStringList PanelFixture::stepTextsSinceMark() const
{
    QStringList texts;
    // Stops at the index and not at the stack's count, so steps that were undone but could be
    // redone are left out.
    for (int i = mMark; i < undoStack()->index(); ++i)
        texts.append(undoStack()->text(i));
    return texts;
}

void PanelFixture::undo()
{
    undoStack()->undo();
}

} // namespace velmora::test
