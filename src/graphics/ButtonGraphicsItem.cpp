// Change-layout button of the editor.
#include "graphics/ButtonGraphicsItem.h"

#include "graphics/ControlActor.h"
#include "graphics/DescGraphicsItem.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/Utilities.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Shows an icon button at the lower edge of a sheet and, on a left press, has the editor page open
// its layout switcher for the matching theme-pack element. The constructor settles the element
// type, tooltip, caption and both icons from the side and the sheet, and places the button at the
// end. Size, placement and painting all work from the stored icon size and the optional caption,
// so those two must be set before updatePosition() runs. Hovering switches between the two loaded
// icons and highlights the caption.
bool isCoverLike(int sheetType)
{
    return sheetType == Sheet::Cover || sheetType == Sheet::CalenderCover || sheetType == Sheet::FirstAndLast;
}

QString toolTipFor(int side, int sheetType)
{
    switch (side) {
    case 0:
        return ButtonGraphicsItem::tr("Change Left Layout");
    case 1:
        return ButtonGraphicsItem::tr("Change Right Layout");
    default:
        // A back cover shares the cover's wording here, although elementTypeFor() gives it an
        // element type of its own.
        if (isCoverLike(sheetType) || sheetType == Sheet::BackCover)
            return ButtonGraphicsItem::tr("Change Cover Layout");
        return ButtonGraphicsItem::tr("Change Doublesheet Layout");
    }
}

} // namespace

ButtonGraphicsItem::ButtonGraphicsItem(ControlActor *actor, int side)
    : QGraphicsObject(actor), mActor(actor), mSide(side)
{
    // The item is drawn in screen pixels whatever the zoom, so its width has to be converted
    // before it can be compared with the sheet, as updatePosition() does.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setAcceptHoverEvents(true);
    SheetGraphics *graphics = actor ? actor->sheetGraphics() : nullptr;
    Sheet *sheet = graphics ? graphics->sheet() : nullptr;
    const int sheetType = sheet ? sheet->type() : -1;
    const Project *project = sheet ? sheet->project() : nullptr;
    const Product *product = project ? project->product() : nullptr;
    const bool wiredCar = product && product->productType() == Product::ProductType::Wired &&
                          product->themePackKey() == QLatin1String("CAR");
    // Set here once and passed on at each press; a later change of the sheet's type does not reach
    // an existing button.
    mElementType = elementTypeFor(side, sheetType, wiredCar);
    const QString text = toolTipFor(side, sheetType);
    setToolTip(text);
    // The whole-sheet button has no caption, so code that uses mCaption has to check it for null.
    if (side == 0 || side == 1)
        mCaption = new DescGraphicsItem(text, this);
    mIcon = pixmap(side, false);
    mHoverIcon = pixmap(side, true);
    // Size in logical units: an icon 48 pixels wide with a device pixel ratio of 2 counts as 24.
    mIconSize = mIcon.isNull() ? QSizeF() : QSizeF(mIcon.size()) / mIcon.devicePixelRatio();
    if (mIconSize.isEmpty()) {
        // The icon could not be read: the button keeps the square it would fill.
        mIconSize = side == 2 ? QSizeF(30, 17) : QSizeF(15, 17);
    }
    // Needs the icon size and the caption, so it comes after both.
    updatePosition();
}

int ButtonGraphicsItem::elementTypeFor(int side, int sheetType, bool wiredCar)
{
    switch (side) {
    case 0:
        return sheetType == Sheet::Cover ? ThemePack::LeftCoverElement : ThemePack::LeftPageElement;
    case 1:
        return sheetType == Sheet::Cover ? ThemePack::RightCoverElement : ThemePack::RightPageElement;
    default:
        // The wired "CAR" case matters just for the whole-sheet button: side 2 on a cover gives
        // SheetElement with it and CoverElement without it, while sides 0 and 1 ignore the flag.
        if (isCoverLike(sheetType))
            return wiredCar ? ThemePack::SheetElement : ThemePack::CoverElement;
        if (sheetType == Sheet::BackCover)
            return ThemePack::BackCoverElement;
        return ThemePack::SheetElement;
    }
}

QPixmap ButtonGraphicsItem::pixmap(int side, bool hovered)
{
    QString name;
    switch (side) {
    case 0:
        name = QStringLiteral(":/images/ic_change_layout_left_24px");
        break;
    case 1:
        name = QStringLiteral(":/images/ic_change_layout_right_24px");
        break;
    case 2:
        name = QStringLiteral(":/images/ic_change_layout_double_24px");
        break;
    default:
        return QPixmap();
    }
    // The suffix goes before the extension, so the left icon becomes
    // ic_change_layout_left_24px_hover.png.
    if (hovered)
        name += QStringLiteral("_hover");
    return loadPixmap(name + QStringLiteral(".png"));
}

QSizeF ButtonGraphicsItem::buttonSize(bool withCaption) const
{
    QSizeF size = mIconSize;
    // An icon 15 wide with a caption 40 wide gives 15 + 8 + 40 = 63. The height stays that of the
    // icon.
    if (withCaption && mCaption)
        size.setWidth(size.width() + 8 + mCaption->boundingRect().width());
    return size;
}

void ButtonGraphicsItem::updatePosition()
{
    if (!mActor)
        return;
    // The actor is also the parent item, so its rectangle and the position set below share one
    // coordinate system.
    const QRectF sheet = mActor->boundingRect();
    // The button's pixels as a scene rectangle, in sheet units.
    double width = mActor->mapFromScene(boundingRect()).boundingRect().width();
    width = finiteOr(width, 0);
    double x = sheet.left();
    // On a sheet from 0 to 400 with a button 60 wide, the right button starts at 340 and the
    // whole-sheet button at 170.
    if (mSide == 1)
        x = sheet.right() - width;
    else if (mSide == 2)
        x = sheet.center().x() - width / 2;
    setPos(finiteOr(x, 0), finiteOr(sheet.bottom() + 4, 0));
    if (mCaption) {
        const double y = buttonSize(false).height() / 2 + mCaption->boundingRect().height() / 2;
        // The left caption follows its icon after a gap of 8. The right caption starts at 0, and
        // paint() puts the icon at the far end instead.
        mCaption->setPos(mSide == 0 ? mIconSize.width() + 8 : 0, y);
    }
}

void ButtonGraphicsItem::openLayoutSwitcher()
{
    GraphicsScene *scene = mActor ? mActor->graphicsScene() : nullptr;
    DrawingProjectWidget *page = scene ? scene->projectWidget() : nullptr;
    if (!page)
        return;
    page->showLayoutSwitcher(mElementType, scenePos());
}

QRectF ButtonGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), buttonSize(true));
}

void ButtonGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap icon = pixmap();
    if (icon.isNull())
        return;
    const QRectF bounds = boundingRect();
    // The right button is mirrored: its icon ends at the right edge, which leaves the space before
    // it to the caption.
    const QPointF topLeft =
        mSide == 1 ? QPointF(bounds.right() - mIconSize.width(), bounds.top()) : bounds.topLeft();
    // The target is in logical units and the source in the icon's own pixels, so a high-density
    // icon keeps its full detail.
    painter->drawPixmap(QRectF(topLeft, mIconSize), icon, QRectF(icon.rect()));
}

void ButtonGraphicsItem::setHovered(bool hovered, bool &recalculate)
{
    mHovered = hovered;
    if (mCaption)
        mCaption->setHighlighted(hovered);
    // The flag is set before this request, so the next paint picks the icon for the new state.
    update();
    HoverGraphics::setHovered(hovered, recalculate);
}

bool ButtonGraphicsItem::hoverCursor(QCursor &cursor)
{
    cursor = QCursor(Qt::PointingHandCursor);
    return true;
}

void ButtonGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos())) {
        openLayoutSwitcher();
        // Accepting the press keeps it from going on to items below the button; other presses take
        // the base class's path.
        event->accept();
        return;
    }
    QGraphicsObject::mousePressEvent(event);
}
