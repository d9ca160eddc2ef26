// Calendar sheet graphics: hook and ring wire, suspension holes and the picture's rectangle.
#include "graphics/CalendarSheetGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/RepeatingGraphicsSvgItem.h"
#include "graphics/SheetOrbit.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"

#include <QGraphicsSvgItem>
#include <QPainter>
#include <QSvgRenderer>

#include <cfloat>

namespace {

// Adds the hanging parts of a calendar to the ordinary sheet graphics: a hook with ring wire, or
// two suspension holes for the style calendar. The hook and wire are children of a separate
// decoration item, which the constructor creates through createHooks(), reparentDecorations()
// moves to another parent and the destructor deletes. The hook positions are kept as well, because
// shape() builds its circles from them. The holes need no items and are painted directly with the
// look and feel.
constexpr int kDeskCalendar = 29;
constexpr int kStyleCalendar = 32;
constexpr double kDecorationZ = 999999;

} // namespace

CalendarSheetGraphics::CalendarSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetGraphics(sheet, scene, parent)
{
    // Children are cut off at shape(), so the decoration is an item beside the sheet and not a
    // child of it.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    const int type = productType();
    if (sceneContext() != GraphicsScene::OrderPdfContext && type != kDeskCalendar && type != kStyleCalendar)
        createHooks();
}

// The guarded pointer is null if a scene or parent has already deleted the decoration, and the
// delete then does nothing.
CalendarSheetGraphics::~CalendarSheetGraphics()
{
    // The decoration belongs to this sheet, wherever it stacks.
    delete mDecorationItem.data();
}

void CalendarSheetGraphics::createHooks()
{
    // A repeated call replaces the old decoration. Without a sheet, the old one goes and no new
    // one is made.
    mHookPositions.clear();
    delete mDecorationItem.data();
    if (!sheet())
        return;
    const QRectF crop = sheet()->cropBox();
    mHookPositions.append(QPointF(sheet()->rect().width() * 0.5, crop.top()));

    auto *decoration = new CalendarDecorationItem(boundingRect());
    mDecorationItem = decoration;
    decoration->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    decoration->setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    decoration->setPen(Qt::NoPen);
    // Without a scene the decoration has no other holder, and it stays reachable through
    // mDecorationItem.
    if (GraphicsScene *own = graphicsScene())
        own->addItem(decoration);

    QSvgRenderer *hookRenderer = ImageHelper::svgRenderer(QStringLiteral(":/images/hook_8mm_calendar.svg"));
    QSvgRenderer *ringRenderer = ImageHelper::svgRenderer(QStringLiteral(":/images/ring_8mm_calendar.svg"));
    // Right edge of the previous hook, from which the next left strip is measured; it is 0 for the
    // first hook.
    double prevRight = 0;
    for (int i = 0; i < mHookPositions.size(); ++i) {
        const QPointF position = mHookPositions.at(i);
        double hookX = position.x();
        double hookWidth = 0;
        if (hookRenderer && hookRenderer->isValid()) {
            auto *hook = new QGraphicsSvgItem(decoration);
            hook->setSharedRenderer(hookRenderer);
            hook->setZValue(kDecorationZ);
            const QSizeF bounds = hook->boundingRect().size();
            if (bounds.width() > 0 && bounds.height() > 0) {
                // The hook is brought to a height of 16: a picture of 10 by 32 becomes 5 wide at a
                // scale of 0.5.
                hookWidth = bounds.scaled(QSizeF(FLT_MAX, 16), Qt::KeepAspectRatio).width();
                hook->setScale(16 / bounds.height());
                hookX = position.x() - hookWidth / 2;
                // The hook reaches from 10 above the crop top to 6 below it, which matches the
                // extra 10 in sheetRect().
                hook->setPos(hookX, position.y() + 6 - 16);
            } else {
                // An empty picture leaves hookWidth at 0 and hookX at the centre, so the strips
                // are still laid out around that point.
                delete hook;
            }
        }
        // On a sheet 216 wide with a crop left of 3, a hook 5 wide starts at 105.5 and the strip
        // is 105.5 - 0 - 3 - 1.5 = 101 wide. The left strip covers 3 to 104 and the right one 112
        // to 213, so both end at the crop edges.
        const QSizeF strip(hookX - prevRight - crop.left() - 1.5, 8);
        if (ringRenderer && ringRenderer->isValid() && strip.width() > 0) {
            auto *left = new RepeatingGraphicsSvgItem(ringRenderer, strip, true, 1.0, decoration);
            left->setZValue(kDecorationZ);
            left->setPos(hookX - strip.width() - 1.5, position.y() + 6 - 8);
            // The wire to the right is drawn after the last hook; between hooks, the next left
            // strip fills the space.
            if (i == mHookPositions.size() - 1) {
                auto *right = new RepeatingGraphicsSvgItem(ringRenderer, strip, false, 1.0, decoration);
                right->setZValue(kDecorationZ);
                right->setPos(hookX + hookWidth + 1.5, position.y() + 6 - 8);
            }
        }
        prevRight = hookX + hookWidth;
    }
}

QRectF CalendarSheetGraphics::sheetRect() const
{
    QRectF rect = SheetGraphics::sheetRect();
    // A null rectangle stays null, so callers can still tell that there is no sheet area.
    if (!rect.isNull())
        rect.setTop(rect.top() - 10);
    return rect;
}

void CalendarSheetGraphics::reparentDecorations(QGraphicsObject *decorationParent)
{
    SheetGraphics::reparentDecorations(decorationParent);
    CalendarDecorationItem *decoration = mDecorationItem.data();
    if (!decoration)
        return;
    if (decorationParent) {
        decoration->setParentItem(decorationParent);
        return;
    }
    SheetOrbit *orbit = sheetOrbit();
    // With neither a given parent nor an orbit, the decoration becomes a top-level item again.
    decoration->setParentItem(orbit ? orbit->lookFeelActor() : nullptr);
}

QPainterPath CalendarSheetGraphics::shape() const
{
    QPainterPath path = SheetGraphics::shape();
    if (sceneContext() == GraphicsScene::OrderPdfContext)
        return path;
    for (const QPointF &hook : mHookPositions) {
        QPainterPath circle;
        circle.addEllipse(hook, 10, 10);
        path = path.united(circle);
    }
    return path;
}

void CalendarSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                             QWidget *widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    if (!painter || !sheet() || productType() != kStyleCalendar)
        return;
    QSvgRenderer *renderer = ImageHelper::svgRenderer(QStringLiteral(":/images/suspension_perforation.svg"));
    if (!renderer || !renderer->isValid())
        return;
    const QRectF crop = sheet()->cropBox();
    const double centre = crop.center().x();
    // The holes mirror each other: the left one spans 129 to 124 before the centre, the right one
    // 124 to 129 after it.
    renderer->render(painter, QRectF(centre - 124 - 5, crop.top() + 10, 5, 5));
    renderer->render(painter, QRectF(centre + 124, crop.top() + 10, 5, 5));
}
