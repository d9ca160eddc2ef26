// Calendar item graphics: when the month grid is painted, and the overview's bitmap of it.
#include "graphics/CalendarItemGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/PaintContext.h"
#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/CalendarItem.h"
#include "model/ItemStyle.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Paints a calendar's month grid through the item's style, either straight to the painter or, in
// the overview, by way of a stored bitmap. The bitmap is the state shared by the methods: paint()
// fills it when it is null or has the wrong size, and the change handlers empty it and ask for a
// repaint. The property handler sorts changes by their source, first the project and then the
// calendar with the objects below it. A change that should alter the grid must therefore empty the
// bitmap, or the overview goes on showing the old one.
constexpr double kMaximumSide = 4000;

} // namespace

CalendarItemGraphics::CalendarItemGraphics(CalendarItem *item, GraphicsScene *scene, QGraphicsItem *parent)
    : ItemGraphics(item, scene, parent)
{
    // The page's calendar and the project.
    hearEverything();
    // Theme pack changes are followed in editor scenes alone, and on the project the item has at
    // construction.
    if (scene && scene->context() == GraphicsScene::EditorContext && item) {
        if (Project *project = item->project())
            connect(project, &Project::thempackChanged, this, &CalendarItemGraphics::onThempackChanged);
    }
}

QSize CalendarItemGraphics::overviewPixmapSize(const QSizeF &sceneSize, const QSizeF &deviceSize)
{
    // For a device size of 5000 by 3000 the limits are 4000 and 3000; a scene size of 200 by 100
    // then gives a bitmap of 4000 by 2000.
    const double b = std::min(deviceSize.width(), kMaximumSide);
    const double c = std::min(deviceSize.height(), kMaximumSide);
    // The negated comparisons also reject values that are not numbers, which a plain "<= 0" would
    // let through.
    if (!(b > 0) || !(c > 0) || !(sceneSize.width() > 0) || !(sceneSize.height() > 0))
        return QSize();
    const QSize size = sceneSize.scaled(QSizeF(b, c), Qt::KeepAspectRatio).toSize();
    // Rounding never takes a side past the cap.
    return size.boundedTo(QSize(int(kMaximumSide), int(kMaximumSide)));
}

QPainterPath CalendarItemGraphics::shape() const
{
    QPainterPath path;
    // The whole rectangle counts as the item, so a point in an empty cell still hits it.
    path.addRect(boundingRect());
    return path;
}

void CalendarItemGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    auto *calendarItem = qobject_cast<CalendarItem *>(item());
    const Calendar *calendar = calendarItem ? calendarItem->calendar() : nullptr;
    GraphicsScene *own = graphicsScene();
    if (!painter || !calendar || !calendar->hasCalendarStyle() || (own && own->isAnimating()))
        return;
    ItemStyle *style = calendarItem->itemStyle();
    if (!style)
        return;
    PaintContext context(this, painter, option, widget);
    // Without a scene this is false, and the style paints directly.
    const bool overview = own && !own->isRenderScene() && own->displayMode() == GraphicsScene::OverviewMode;
    if (!overview) {
        style->paint(context);
        return;
    }

    // The overview draws one bitmap of the grid at its on-screen size.
    const QRectF bounds = boundingRect();
    const QTransform &world = painter->worldTransform();
    const QPointF topLeft = world.map(bounds.topLeft());
    // Edge lengths are measured after mapping, so rotation does not inflate them: an item of 100
    // by 50 at scale 2 measures 200 by 100 at any angle.
    const QSizeF device(QLineF(topLeft, world.map(bounds.topRight())).length(),
                        QLineF(topLeft, world.map(bounds.bottomLeft())).length());
    const QSize size = overviewPixmapSize(mapRectToScene(bounds).size(), device);
    if (size.isEmpty() || bounds.isEmpty())
        return;
    if (mCachedPixmap.isNull() || mCachedPixmap.size() != size) {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter grid(&pixmap);
        // The translation applies to item coordinates before the scale does, so the top left
        // corner of the bounds lands on pixel 0,0 even when the bounds do not start at zero.
        grid.scale(size.width() / bounds.width(), size.height() / bounds.height());
        grid.translate(-bounds.topLeft());
        grid.setRenderHint(QPainter::Antialiasing);
        grid.setRenderHint(QPainter::TextAntialiasing);
        PaintContext gridContext(this, &grid, option, widget);
        style->paint(gridContext);
        // Painting has to end before the pixmap is stored, so that the assignment can share its
        // data instead of copying it.
        grid.end();
        mCachedPixmap = pixmap;
    }
    painter->drawPixmap(bounds, mCachedPixmap, QRectF(mCachedPixmap.rect()));
}

void CalendarItemGraphics::forgetPixmap()
{
    mCachedPixmap = QPixmap();
}

void CalendarItemGraphics::onThempackChanged()
{
    forgetPixmap();
    update(QRectF());
}

void CalendarItemGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                               const QVariant &, const QVariant &newValue)
{
    auto *calendarItem = qobject_cast<CalendarItem *>(item());
    if (!calendarItem || !property)
        return;
    Project *project = calendarItem->project();
    if (project && property == project) {
        // paint() draws nothing during an animation, so a change of that state needs a repaint to
        // hide the grid or bring it back.
        if (key == PropertyKey::animationStateChanged) {
            forgetPixmap();
            update(QRectF());
        } else if (key == PropertyKey::attribute &&
                   newValue.value<AttributeValue>().attributeKey() == ProductAttribute::calendarStyle) {
            forgetPixmap();
            // Tells the scene that the bounds may change with the new style, before the position
            // is taken from the model again.
            prepareGeometryChange();
            setPos(calendarItem->pos());
        }
        return;
    }
    // Any property of the page's calendar, or of the objects it holds.
    Calendar *calendar = calendarItem->calendar();
    // Climbs from the changed object through its parents, so a change two levels below the
    // calendar is still found. The walk ends without effect when there is no further parent.
    for (PropertyObserver *observer = property; calendar && observer;
         observer = PropertyObserver::parentObserver(observer)) {
        if (observer == calendar) {
            forgetPixmap();
            update(QRectF());
            return;
        }
    }
}
