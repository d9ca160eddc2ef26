// Clear-content button: size, place, look and the press.
#include "graphics/ClearContentButton.h"

#include "graphics/GraphicsScene.h"
#include "graphics/HoverActor.h"
#include "graphics/ItemGraphics.h"
#include "model/Item.h"
#include "model/Project.h"
#include "model/PropertyObserver.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageHelper.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>

// Puts a round close button at the top right corner of an item's graphics and clears or removes
// the item's content on a left press. The button refers to its owner through a guarded pointer, so
// either of the two can go first. Clearing may cause the button to be discarded while its own
// press handler is still running; discard() and mousePressEvent() therefore share two flags that
// put the deletion off until the press is over.
ClearContentButton::ClearContentButton(ItemGraphics *owner) : mOwner(owner)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    // The button stays fully visible on an item that is itself drawn faint.
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    setCursor(Qt::PointingHandCursor);
    setZValue(999999);
    HoverActor::adoptMarker(this, owner);
}

ClearContentButton::~ClearContentButton()
{
    // The owner holds a reference to the button and has to drop it, unless the owner is already
    // gone.
    if (ItemGraphics *owner = mOwner.data())
        owner->forgetClearContentButton(this);
}

ItemGraphics *ClearContentButton::owner() const
{
    return mOwner.data();
}

QRectF ClearContentButton::boundingRect() const
{
    const ItemGraphics *owner = mOwner.data();
    const GraphicsScene *scene = owner ? owner->graphicsScene() : nullptr;
    // A button whose owner or scene is missing gets the smaller size.
    const double side = scene && scene->displayMode() == GraphicsScene::SingleSheetMode ? 25 : 20;
    return QRectF(0, 0, side, side);
}

void ClearContentButton::updatePosition()
{
    ItemGraphics *owner = mOwner.data();
    if (!owner)
        return;
    // The size in the owner's units, since the button itself keeps its pixel size. With an owner
    // 100 wide and a box 10 wide, the left edge lands at 100 - 3 - 10 = 87.
    QRectF box = mapRectToItem(owner, boundingRect());
    const QRectF rect = owner->boundingRect();
    box.moveTop(rect.top() + 3);
    box.moveRight(rect.right() - 3);
    // A position is relative to the parent item, or to the scene when there is no parent.
    const QPointF position =
        parentItem() ? owner->mapToItem(parentItem(), box.topLeft()) : owner->mapToScene(box.topLeft());
    setPos(position);
}

void ClearContentButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ItemGraphics *owner = mOwner.data();
    const Item *item = owner ? owner->item() : nullptr;
    painter->save();
    // The button ignores inherited transformations, so the item's rotation has to be applied here
    // by hand, about the button's top left corner.
    painter->rotate(item ? item->rotation() : 0);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rect = boundingRect();
    QPainterPath circle;
    // A corner radius of half the side turns the square into a circle: 10 for a side of 20.
    circle.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter->fillPath(circle, QColor(QStringLiteral("#D72F0F")));
    if (QSvgRenderer *renderer = ImageHelper::svgRenderer(QStringLiteral(":/images/ic_close_white_24px.svg")))
        renderer->render(painter, QRectF(0, 0, rect.width(), rect.height()));
    painter->restore();
}

void ClearContentButton::discard(ClearContentButton *button)
{
    if (!button)
        return;
    // Outside a press the button can go at once. During one, mousePressEvent() still uses the
    // object, so it is hidden and marked instead.
    if (!button->mHandlingPress) {
        delete button;
        return;
    }
    button->mDiscarded = true;
    button->hide();
}

void ClearContentButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    ItemGraphics *owner = mOwner.data();
    if (!event || event->button() != Qt::LeftButton || !owner)
        return;
    // Raised around the clearing alone, so that a discard() caused by it marks the button and does
    // not delete it.
    mHandlingPress = true;
    clearContentOf(owner);
    mHandlingPress = false;
    event->accept();
    if (mDiscarded) {
        // The scene still refers to the button until the press is delivered.
        if (ItemGraphics *live = mOwner.data())
            live->forgetClearContentButton(this);
        // With the owner cleared, the destructor will not report the button a second time.
        mOwner.clear();
        if (QGraphicsScene *own = scene())
            own->removeItem(this);
        // The deletion waits for the event loop, when this handler has returned. The button has
        // left the scene by then, so the timer's function is what frees it.
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { delete this; });
    }
}

void ClearContentButton::clearContentOf(ItemGraphics *owner)
{
    Item *item = owner ? owner->item() : nullptr;
    Project *project = item ? item->project() : nullptr;
    if (!item || !project)
        return;
    // With auto layout active, text that has content is emptied and keeps its place, while an
    // empty text or any other item is taken off the sheet. Without auto layout, the content is
    // cleared in every case.
    if (!project->autoLayoutActive() || (qobject_cast<TextItem *>(item) && item->hasContent())) {
        item->clearContent();
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App, QStringLiteral("ClearContent"),
                                                      QStringLiteral("button"), -1);
        return;
    }
    if (Sheet *sheet = item->sheet()) {
        // The removal and the layout changes that come with it are grouped under one name, and the
        // begin and end calls must stay paired on the same sheet.
        PropertyObserver::beginMacro(sheet, QStringLiteral("Auto Layout"));
        sheet->removeItemsWithAutoLayout({item});
        PropertyObserver::endMacro(sheet);
    }
}
