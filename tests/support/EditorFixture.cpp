// The editor fixture: project, drawing view and synthetic input.
#include "EditorFixture.h"

#include "ProductFixture.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/Product.h"
#include "ProjectSheets.h"

#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QLineF>
#include <QScrollBar>

#include <algorithm>

namespace velmora::test {

// Builds from the inside out: product, project, sheets, and then the view on top of them. A failed
// project file does not stop the construction; it only leaves a text in mError.
EditorFixture::EditorFixture(const EditorSetup &setup) : mViewSize(setup.viewSize)
{
    ProductFixture products;
    products.type = productTypeText(setup.productKind);
    products.setPageSize(setup.productPageSize.width(), setup.productPageSize.height());
    products.pageMin = setup.productPageMin;
    products.pageMax = setup.productPageMax;
    products.pageStep = setup.productPageStep;
    products.themePackKey = setup.productThemePackKey;
    product = products.make();
    // The general message is used only if createFile() left no text of its own.
    if (setup.withFile && !project.createFile(mError) && mError.isEmpty())
        mError = QStringLiteral("the project file could not be made");
    project.setProduct(product.get());
    velmora::test::discardSheets(project);
    // A null crop box stands for the full sheet: a sheet size of 200 x 100 gives the rectangle (0,
    // 0, 200, 100).
    const QRectF cropBox = setup.cropBox.isNull() ? QRectF(QPointF(0, 0), setup.sheetSize) : setup.cropBox;
    if (setup.productPages > 0) {
        const QList<Sheet *> sheets = product->createSheets(setup.productPages);
        for (Sheet *sheet : sheets)
            project.addSheet(sheet);
    }
    // Runs only when no product pages were asked for; otherwise sheetCount and makeSheet are
    // ignored.
    for (int i = 0; setup.productPages <= 0 && i < setup.sheetCount; ++i) {
        // Called once for each sheet. A null result falls back to a plain sheet with the type,
        // size and crop box of the setup.
        Sheet *sheet = setup.makeSheet ? setup.makeSheet() : nullptr;
        if (!sheet) {
            sheet = new Sheet;
            sheet->initialize(setup.sheetType, setup.sheetSize, cropBox);
        }
        project.addSheet(sheet);
    }
    if (!project.sheets().isEmpty())
        project.setCurrentSheet(project.sheets().constFirst());
    project.connectToRoot();
    if (setup.projectPage) {
        // The view belongs to the page here, but is also kept in the view pointer so that the
        // other methods work the same with and without a page. The destructor has to undo this
        // double hold.
        page = std::make_unique<DrawingProjectWidget>(&project);
        view.reset(page->drawingView());
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    } else {
        view = std::make_unique<DrawingView>(&project);
    }
    // The fixed size keeps the mapping between scene and viewport independent of the window's
    // layout.
    view->setFixedSize(setup.viewSize);
    scene = view->graphicsScene();
}

EditorFixture::~EditorFixture()
{
    // The page is unregistered while it still exists. The view pointer must then let go before the
    // page is destroyed, or the view would be deleted twice.
    if (page) {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        // The page owns its view.
        (void)view.release();
        page.reset();
    } else {
        view.reset();
    }
    // The project was given a bare pointer to the product, so it is detached before the members
    // are destroyed, whatever their order.
    project.setProduct(nullptr);
}

// With three sheets, 0 to 2 are valid; any other index, negative ones included, gives null.
Sheet *EditorFixture::sheet(int index) const
{
    const QList<Sheet *> sheets = project.sheets();
    return index >= 0 && index < sheets.size() ? sheets.at(index) : nullptr;
}

// Takes over the item: it goes into the sheet's content layer, or is deleted if there is no such
// sheet. Reusing a name makes it refer to the new item, while the earlier one stays in its layer.
void EditorFixture::insertBox(const QString &name, Item *item, int sheetIndex)
{
    Sheet *target = sheet(sheetIndex);
    if (!target) {
        delete item;
        // qFail() only marks the test as failed and comes back, so the return is needed. It also
        // comes before suspendUndo(), which keeps the suspend and resume calls paired.
        QTest::qFail("EditorFixture::addBox - no such sheet", __FILE__, __LINE__);
        return;
    }
    project.suspendUndo();
    target->contentLayer()->addItem(item);
    project.resumeUndo();
    mBoxes.insert(name, item);
}

Item *EditorFixture::box(const QString &name) const
{
    return mBoxes.value(name).data();
}

// Null passes through: an unknown name gives no item, and no item gives no graphics. Graphics of
// another type also come back as null.
ItemGraphics *EditorFixture::graphicsOf(const Item *item) const
{
    return item ? dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene)) : nullptr;
}

ItemGraphics *EditorFixture::graphicsOf(const QString &name) const
{
    return graphicsOf(box(name));
}

bool EditorFixture::show()
{
    // A page is the top-level window and holds the view, so it is the one to show and wait for.
    // The wait processes events and returns false if it times out.
    QWidget *window = page ? static_cast<QWidget *>(page.get()) : view.get();
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window);
}

void EditorFixture::setDisplayMode(int mode)
{
    scene->setDisplayMode(mode, true);
    view->relayout(true);
}

SheetOrbit *EditorFixture::currentOrbit() const
{
    Sheet *current = project.currentSheet();
    return current ? scene->findSheetOrbit(current) : nullptr;
}

// Gives tests fixed coordinates: the sheet sits at the scene origin and topLeft falls on the
// viewport's corner. With scale 2, topLeft (-10, -10) and an unscaled view, sheet point (30, 20)
// is at scene (60, 40) and viewport pixel (70, 50). Without a current orbit nothing changes.
void EditorFixture::pinCurrentSheet(double scale, const QPointF &topLeft)
{
    SheetOrbit *orbit = currentOrbit();
    if (!orbit)
        return;
    orbit->setPos(0, 0);
    orbit->setScale(scale);
    // A scene rectangle as large as the viewport leaves nothing to scroll, so no earlier scroll
    // position can shift the mapping.
    view->setSceneRect(QRectF(topLeft, QSizeF(view->viewport()->size())));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

// The result is rounded to whole viewport pixels, so close scene points can share one pixel.
QPoint EditorFixture::viewPoint(const QPointF &scenePoint) const
{
    return view->mapFromScene(scenePoint);
}

QPointF EditorFixture::scenePointOf(const Item *item, const QPointF &itemPoint) const
{
    // An item without graphics in this scene yields (0, 0), the same value as a real point at the
    // origin.
    const ItemGraphics *graphics = graphicsOf(item);
    return graphics ? graphics->mapToScene(itemPoint) : QPointF();
}

// Mouse input goes to the viewport, which is where a scroll area receives it. QTest reads a null
// point as the widget's centre, so the scene point should not map to pixel (0, 0).
void EditorFixture::press(const QPointF &scenePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(view->viewport(), button, modifiers, viewPoint(scenePoint));
}

void EditorFixture::release(const QPointF &scenePoint, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers)
{
    QTest::mouseRelease(view->viewport(), button, modifiers, viewPoint(scenePoint));
}

void EditorFixture::move(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers)
{
    // QTest::mouseMove() has no parameter for modifiers, hence the more general call.
    QTest::mouseEvent(QTest::MouseMove, view->viewport(), Qt::NoButton, modifiers, viewPoint(scenePoint));
}

void EditorFixture::click(const QPointF &scenePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(view->viewport(), button, modifiers, viewPoint(scenePoint));
}

void EditorFixture::doubleClick(const QPointF &scenePoint, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers)
{
    QTest::mouseDClick(view->viewport(), button, modifiers, viewPoint(scenePoint));
}

void EditorFixture::drag(const QPointF &from, const QPointF &to, int steps, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers)
{
    press(from, button, modifiers);
    const QLineF path(from, to);
    // Four steps from (0, 0) to (100, 0) move to x = 25, 50, 75 and 100, so the last move is
    // already at the release point. Zero or negative steps count as one.
    for (int i = 1; i <= std::max(1, steps); ++i)
        move(path.pointAt(double(i) / std::max(1, steps)));
    release(to, button, modifiers);
}

// Keys go to the view itself, not to its viewport as the mouse events do.
void EditorFixture::keyClick(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(view.get(), Qt::Key(key), modifiers);
}

void EditorFixture::keyPress(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(view.get(), Qt::Key(key), modifiers);
}

void EditorFixture::keyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyRelease(view.get(), Qt::Key(key), modifiers);
}

// Sends the event straight to the scene, so the positions and the widget that a view would supply
// are filled in by hand. The mime data is only borrowed and must live until the call returns.
EditorFixture::DropAnswer EditorFixture::sendDragDropEvent(QEvent::Type type, const QPointF &scenePoint,
                                                           const DragInput &input)
{
    QGraphicsSceneDragDropEvent event(type);
    const QPoint viewportPoint = viewPoint(scenePoint);
    event.setScenePos(scenePoint);
    event.setScreenPos(view->viewport()->mapToGlobal(viewportPoint));
    event.setWidget(view->viewport());
    event.setMimeData(input.mimeData);
    event.setModifiers(input.modifiers);
    event.setButtons(input.buttons);
    event.setPossibleActions(input.possibleActions);
    event.setProposedAction(input.proposedAction);
    event.setDropAction(input.proposedAction);
    // Events start out accepted; without this reset, one that nobody handled would look accepted.
    // The drop action starts as the proposed one, and a handler may replace it.
    event.setAccepted(false);
    QCoreApplication::sendEvent(scene, &event);
    return DropAnswer{event.isAccepted(), event.dropAction()};
}

EditorFixture::DropAnswer EditorFixture::dragEnter(const QPointF &scenePoint, const DragInput &input)
{
    sendDragDropEvent(QEvent::GraphicsSceneDragEnter, scenePoint, input);
    // QGraphicsScene looks for the item under the drag on a move, not on the enter, so the answer
    // of a move at the same point is returned.
    return dragMove(scenePoint, input);
}

EditorFixture::DropAnswer EditorFixture::dragMove(const QPointF &scenePoint, const DragInput &input)
{
    return sendDragDropEvent(QEvent::GraphicsSceneDragMove, scenePoint, input);
}

EditorFixture::DropAnswer EditorFixture::dragLeave(const DragInput &input)
{
    return sendDragDropEvent(QEvent::GraphicsSceneDragLeave, QPointF(), input);
}

// By default QGraphicsScene gives the drop to the item found by the last move, so a dragEnter() or
// dragMove() at this point comes first.
EditorFixture::DropAnswer EditorFixture::drop(const QPointF &scenePoint, const DragInput &input)
{
    return sendDragDropEvent(QEvent::GraphicsSceneDrop, scenePoint, input);
}

} // namespace velmora::test
