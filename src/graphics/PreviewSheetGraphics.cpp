// Overview tile: placing, outline, tool bar, sheet drags and the add-page buttons.
#include "graphics/PreviewSheetGraphics.h"

#include "core/UserDefault.h"
#include "graphics/AutoLayoutButtonGraphicsItem.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetCaptionGraphics.h"
#include "graphics/PreviewSheetGapGraphics.h"
#include "graphics/PreviewSheetThumbGraphics.h"
#include "graphics/SheetOrbit.h"
#include "graphics/SheetWidget.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "model/MaterialCoverSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/EditorCursors.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

// Builds a tile from child items and keeps them in step with its place, selection and hover.
// setPreviewRect() lays out the children; selection changes come through itemChange() and hover
// through setHovered(), and both lead to updateHighlight() and updateLayoutButtons(). The mouse
// handlers turn a press and a long enough move into an item drag or a sheet drag, and
// hoverCursor() shares dragArea() with them. The sheet is held weakly, so methods check it before
// using its project.
PreviewSheetGraphics::PreviewSheetGraphics(Sheet *sheet, QGraphicsItem *parent)
    : QObject(nullptr), QGraphicsPathItem(parent), mSheet(sheet)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    setBrush(Qt::NoBrush);
    mThumb = new PreviewSheetThumbGraphics(this);
    mCaption = new PreviewSheetCaptionGraphics(this);
    // The rows are made once, from the codes the sheet has now: code 3 gives position 0, code 5
    // position 1 and code 4 position 2. Without a sheet there are none.
    const QList<int> codes = sheet ? sheet->layoutButtonCodes() : QList<int>();
    // Page positions: 0 full page, 1 left page, 2 right page; the rows' sides follow them.
    if (codes.contains(4))
        mLayoutButtons.insert(2, new AutoLayoutButtonGraphicsItem(this, 2));
    if (codes.contains(3))
        mLayoutButtons.insert(0, new AutoLayoutButtonGraphicsItem(this, 0));
    if (codes.contains(5))
        mLayoutButtons.insert(1, new AutoLayoutButtonGraphicsItem(this, 1));
    mPrevGap = new PreviewSheetGapGraphics(this, 0);
    mNextGap = new PreviewSheetGapGraphics(this, 1);
    // Hidden until setPreviewRect() is told to show the following gap.
    mNextGap->hide();
    updateHighlight();
    setToolTip(tr("Switch to detail mode with double click"));
}

PreviewSheetGraphics::~PreviewSheetGraphics()
{
    delete mSheetWidget;
    mSheetWidget = nullptr;
    // The borrowed orbit belongs to the scene's table: it leaves with the scene or its sheet,
    // never with the tile.
    const QList<QGraphicsItem *> borrowed = mThumb->childItems();
    // An item deletes its children, so the orbit must be detached before the thumbnail goes with
    // the tile. Without a parent it would stay in the scene as a top-level item, hence the removal
    // as well.
    for (QGraphicsItem *child : borrowed) {
        if (auto *orbit = dynamic_cast<SheetOrbit *>(child)) {
            orbit->setParentItem(nullptr);
            if (orbit->scene())
                orbit->scene()->removeItem(orbit);
        }
    }
}

Sheet *PreviewSheetGraphics::sheet() const
{
    // Null once the sheet has been deleted.
    return mSheet.data();
}

int PreviewSheetGraphics::index(bool *isLast) const
{
    if (isLast)
        *isLast = false;
    Sheet *sheet = mSheet.data();
    Project *project = sheet ? sheet->project() : nullptr;
    if (!project)
        return -1;
    const QList<Sheet *> sheets = project->sheets();
    // indexOf() gives -1 for a sheet the project doesn't list. In an empty list -1 would equal
    // size() - 1, so the last-sheet test also asks for i >= 0.
    const int i = int(sheets.indexOf(sheet));
    if (isLast)
        *isLast = i >= 0 && i == sheets.size() - 1;
    return i;
}

OverviewDisplayGraphics *PreviewSheetGraphics::overview() const
{
    // Null when the tile's parent is another kind of item, or when it has none.
    return dynamic_cast<OverviewDisplayGraphics *>(parentItem());
}

GraphicsScene *PreviewSheetGraphics::graphicsScene() const
{
    return qobject_cast<GraphicsScene *>(scene());
}

// Everything here is in tile coordinates; the tile's own position is left alone. For a rectangle
// from x 100 to 300 and a gap width of 40, the previous gap covers 60 to 100 and the next one 300
// to 340.
void PreviewSheetGraphics::setPreviewRect(const QRectF &rect, double gapWidth, bool firstRow,
                                          bool showFollowingGap)
{
    mFirstRow = firstRow;
    QRectF area = rect;
    // The caption's strip is cut off the bottom for the picture; the caption is then anchored at
    // the middle of that strip's top edge.
    area.setBottom(rect.bottom() - OverviewDisplayGraphics::kCaptionHeight);
    mThumb->placeSheet(area, this);
    mCaption->setAnchor(QPointF(rect.center().x(), rect.bottom() - OverviewDisplayGraphics::kCaptionHeight));
    QPainterPath outline;
    outline.addRoundedRect(rect, 3, 3, Qt::AbsoluteSize);
    setPath(outline);
    updateLayoutButtons();
    mPrevGap->setGapRect(QRectF(rect.left() - gapWidth, rect.top(), gapWidth, rect.height()));
    mNextGap->setGapRect(QRectF(rect.right(), rect.top(), gapWidth, rect.height()));
    mNextGap->setVisible(showFollowingGap);
    if (mSheetWidget)
        mSheetWidget->updatePosition();
}

// A sheet is inserted in front of the given index: the tile at index 2 asks for 2 to add before
// itself and for 3 to add after.
bool PreviewSheetGraphics::canAddSheet(bool after) const
{
    Sheet *sheet = mSheet.data();
    Project *project = sheet ? sheet->project() : nullptr;
    if (!project)
        return false;
    return project->canInsertSheets({sheet}, index() + (after ? 1 : 0), false);
}

// Doesn't ask canAddSheet() itself; the gap does that before it shows its button.
void PreviewSheetGraphics::addSheet(bool after)
{
    Sheet *sheet = mSheet.data();
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    if (sheet && handler)
        handler->onAddSheet(index() + (after ? 1 : 0), sheet->project());
}

// The tile's bounds less the thumbnail's height at the top. With bounds 400 x 360 at the origin, a
// thumbnail 300 high and automatic layout on, the area runs from x 75 to 325 and y 300 to 360: the
// margin of 150 is shared between both sides. It depends on the thumbnail's rectangle, so it is
// valid after setPreviewRect().
QRectF PreviewSheetGraphics::dragArea() const
{
    if (!mThumb)
        return QRectF();
    const QRectF bounds = boundingRect();
    const double thumbHeight = mThumb->boundingRect().height();
    Sheet *sheet = mSheet.data();
    Project *project = sheet ? sheet->project() : nullptr;
    const double margin = project && project->autoLayoutActive() ? kAutoLayoutDragMargin : 0;
    return QRectF(bounds.x() + margin / 2, bounds.y() + thumbHeight, bounds.width() - margin,
                  bounds.height() - thumbHeight);
}

// Selection wins over hover for the outline. The tool bar follows another rule: the first selected
// tile has it, and the hovered tile gets it while nothing is selected. With A and B selected and C
// hovered, C has a grey outline but the tool bar belongs to A.
void PreviewSheetGraphics::updateHighlight()
{
    QColor colour = Qt::transparent;
    if (isSelected())
        colour = UserDefault::selectionColor();
    else if (isHovered())
        colour = Qt::darkGray;
    setPen(QPen(QBrush(colour, Qt::SolidPattern), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    bool shows = isHovered();
    if (OverviewDisplayGraphics *layer = overview()) {
        const QList<PreviewSheetGraphics *> selected = layer->selectedPreviewSheets();
        shows = selected.isEmpty() ? isHovered() : selected.constFirst() == this;
    }
    if (shows)
        showSheetWidget();
    else
        hideSheetWidget();
}

void PreviewSheetGraphics::showSheetWidget()
{
    // The widget takes the selection state when it is made, so a changed state needs a new widget.
    hideSheetWidget();
    GraphicsScene *graphics = graphicsScene();
    if (!graphics)
        return;
    mSheetWidget = new SheetWidget(this, isSelected(), graphics->view());
    // Placed before it is shown, so that it doesn't appear at another spot first.
    mSheetWidget->updatePosition();
    mSheetWidget->show();
}

void PreviewSheetGraphics::hideSheetWidget()
{
    // Deleting null does nothing, so hiding twice is harmless; the cleared pointer is what the
    // position updates test.
    delete mSheetWidget;
    mSheetWidget = nullptr;
}

void PreviewSheetGraphics::updateSheetWidgetPosition()
{
    if (mSheetWidget)
        mSheetWidget->updatePosition();
}

// Rows are offered while the project lays out automatically, except on a material cover sheet.
// Rows that aren't offered are hidden without being positioned.
void PreviewSheetGraphics::updateLayoutButtons()
{
    Sheet *sheet = mSheet.data();
    Project *project = sheet ? sheet->project() : nullptr;
    const bool offered = project && project->autoLayoutActive() && !qobject_cast<MaterialCoverSheet *>(sheet);
    for (AutoLayoutButtonGraphicsItem *button : std::as_const(mLayoutButtons)) {
        if (!offered) {
            button->hide();
            continue;
        }
        button->setVisible(isSelected() || isHovered());
        button->updatePosition();
    }
}

void PreviewSheetGraphics::updateCaption()
{
    mCaption->updatePath();
}

void PreviewSheetGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // An outline in a see-through pen without a fill leaves every pixel as it is: it is not
    // stroked at every paint.
    if (pen().color().alpha() == 0 && brush().style() == Qt::NoBrush &&
        painter->compositionMode() == QPainter::CompositionMode_SourceOver)
        return;
    // Never the toolkit's selection rectangle: the outline shows the selection.
    QStyleOptionGraphicsItem plain(*option);
    // The base class draws a dashed box when the selected state is set. The option is const, so
    // the state is cleared in a copy.
    plain.state = QStyle::State_None;
    QGraphicsPathItem::paint(painter, &plain, widget);
}

bool PreviewSheetGraphics::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    // No item filters through a tile; a filtered mouse event would reach the tile's handlers.
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        mousePressEvent(static_cast<QGraphicsSceneMouseEvent *>(event));
        // True ends the event here: the watched item doesn't receive it.
        return true;
    case QEvent::GraphicsSceneMouseMove:
        mouseMoveEvent(static_cast<QGraphicsSceneMouseEvent *>(event));
        return true;
    default:
        return QGraphicsPathItem::sceneEventFilter(watched, event);
    }
}

void PreviewSheetGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The start point for the drag distance in mouseMoveEvent(), in tile coordinates.
    if (event->button() == Qt::LeftButton)
        mPressPos = event->pos();
    QGraphicsPathItem::mousePressEvent(event);
}

void PreviewSheetGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPathItem::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF moved = event->pos() - mPressPos;
    // The distance is the sum of both axes. With a start distance of 10, a move of (6, 3) still
    // counts as a click and (6, 5) starts a drag.
    if (std::abs(moved.x()) + std::abs(moved.y()) < QApplication::startDragDistance())
        return;
    GraphicsScene *graphics = graphicsScene();
    if (!graphics)
        return;
    // Content under the pointer comes before the sheet: if it can be dragged, it takes the move
    // and no sheet drag starts, even inside the drag area.
    ItemGraphics *content = graphics->contentItemGraphicsAt(event->scenePos());
    if (content && content->canStartDrag()) {
        // The pointer is on the box itself (no handle): a box with a photo gives its photo.
        content->geometryMouseMove(content, event);
        return;
    }
    if (dragArea().contains(event->pos()))
        graphics->startSheetDrag(mSheet.data(), event);
}

void PreviewSheetGraphics::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Overview,
                                                  QStringLiteral("ShowDetailView"), QString(), -1);
    emit displaySheet(mSheet.data());
    // The base handler isn't called, because by default it would treat the double click as another
    // press.
    event->accept();
}

QVariant PreviewSheetGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is reported after the fact, so isSelected() already gives the new state to both
    // updates.
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        updateHighlight();
        updateLayoutButtons();
    }
    return QGraphicsPathItem::itemChange(change, value);
}

void PreviewSheetGraphics::setHovered(bool hovered, bool &recalculate)
{
    // The base class goes first, since both updates read isHovered().
    HoverGraphics::setHovered(hovered, recalculate);
    updateHighlight();
    updateLayoutButtons();
}

// On false the cursor is left untouched. The move cursor needs the overview mode, the pointer
// inside the drag area and a project that lets all the sheets concerned be removed.
bool PreviewSheetGraphics::hoverCursor(QCursor &cursor)
{
    GraphicsScene *graphics = graphicsScene();
    DrawingView *view = graphics ? graphics->view() : nullptr;
    if (!view || graphics->displayMode() != GraphicsScene::OverviewMode)
        return false;
    // The pointer's position goes from the screen to the viewport, then to the scene, and below
    // into the tile, where dragArea() is defined.
    const QPointF scenePos = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
    if (!dragArea().contains(mapFromScene(scenePos)))
        return false;
    QList<Sheet *> sheets;
    if (OverviewDisplayGraphics *layer = overview()) {
        for (PreviewSheetGraphics *tile : layer->selectedPreviewSheets()) {
            if (tile->sheet())
                sheets.append(tile->sheet());
        }
    }
    // The tile under the pointer may be unselected, so its sheet joins the selected ones, without
    // being listed twice.
    if (mSheet && !sheets.contains(mSheet.data()))
        sheets.append(mSheet.data());
    Project *project = mSheet ? mSheet->project() : nullptr;
    if (!project || !project->areSheetsRemovable(sheets))
        return false;
    cursor = overviewMovePageCursor();
    return true;
}
