// Automatic-layout row: layouts, switches, placing and painting.
#include "graphics/AutoLayoutButtonGraphicsItem.h"

#include "graphics/ButtonGraphicsItem.h"
#include "graphics/ControlActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/HoverableGraphicsPathItem.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "model/ImagePlacementList.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ThemePackSheetApplier.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kEditorIconSize = 30;
constexpr double kTileIconSize = 24;

// The styles the placements copied; no frame takes them here.
void releasePlacementStyles(const ImagePlacementList &placements)
{
    QList<ItemStyle *> styles;
    for (const ImagePlacement &placement : placements)
        styles.append(placement.itemStyle());
    ImagePlacementList::releaseUnclaimedStyles(styles);
}

qint64 gWorkNanoseconds = 0;
qint64 gLongestCalculationNanoseconds = 0;

// Adds the time of its scope to the rows' work.
class WorkTimer
{
public:
    explicit WorkTimer(bool calculation) : mCalculation(calculation) { mTimer.start(); }
    ~WorkTimer()
    {
        const qint64 spent = mTimer.nsecsElapsed();
        gWorkNanoseconds += spent;
        if (mCalculation)
            gLongestCalculationNanoseconds = std::max(gLongestCalculationNanoseconds, spent);
    }

private:
    QElapsedTimer mTimer;
    bool mCalculation;
};

void sendProjectEvent(const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project, action, QString(), -1);
}

} // namespace

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(Sheet *sheet, int side, double iconSize)
    : QGraphicsObject(nullptr), mProject(sheet ? sheet->project() : nullptr), mSheet(sheet), mSide(side),
      mIconSize(iconSize)
{
    const WorkTimer timer(false);
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    // Only the content layer's items and the sheet's layout hash concern the buttons.
    mRootListening.listen(mProject.data(), this,
                          RootListenFilter(nullptr, {PropertyKey::insertItem, PropertyKey::removeItem,
                                                     PropertyKey::themepackSheetHash}));
    setAcceptHoverEvents(true);
    mElementType = elementTypeFor(side, sheet ? sheet->type() : -1);
    mNext = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_keyboard_arrow_right_white_24px.svg"),
                                          mIconSize, this);
    mNext->setToolTip(tr("Apply next layout"));
    mPrevious = new HoverableGraphicsPathItem(
        QStringLiteral(":/images/ic_keyboard_arrow_left_white_24px.svg"), mIconSize, this);
    mPrevious->setToolTip(tr("Apply previous layout"));
    mShowAll =
        new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_change_autolayout.svg"), mIconSize, this);
    mShowAll->setToolTip(tr("Show all layouts"));
    mAddText = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_text_fields_white_24px.svg"),
                                             mIconSize, this);
    mAddText->setToolTip(tr("Add Text Item"));
    // The layouts are computed when the row first shows (see the class comment).
    updateEnabledStates();
}

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(ControlActor *actor, int side)
    : AutoLayoutButtonGraphicsItem(
          actor && actor->sheetGraphics() ? actor->sheetGraphics()->sheet() : nullptr, side, kEditorIconSize)
{
    setParentItem(actor);
    mHostActor = actor;
}

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(PreviewSheetGraphics *tile, int side)
    : AutoLayoutButtonGraphicsItem(tile ? tile->sheet() : nullptr, side, kTileIconSize)
{
    setParentItem(tile);
    mHostTile = tile;
}

int AutoLayoutButtonGraphicsItem::elementTypeFor(int side, int sheetType)
{
    return ButtonGraphicsItem::elementTypeFor(side, sheetType, false);
}

Sheet *AutoLayoutButtonGraphicsItem::sheet() const
{
    return mSheet.data();
}

QList<Sheet *> AutoLayoutButtonGraphicsItem::layouts()
{
    ensureLayouts();
    QList<Sheet *> live;
    for (const QPointer<Sheet> &layout : std::as_const(mLayouts)) {
        if (layout)
            live.append(layout.data());
    }
    return live;
}

Sheet *AutoLayoutButtonGraphicsItem::currentLayout()
{
    ensureLayouts();
    return mCurrentLayout.data();
}

bool AutoLayoutButtonGraphicsItem::sideHasText()
{
    ensureLayouts();
    return mSideHasText;
}

HoverableGraphicsPathItem *AutoLayoutButtonGraphicsItem::nextButton()
{
    ensureLayouts();
    return mNext;
}

HoverableGraphicsPathItem *AutoLayoutButtonGraphicsItem::previousButton()
{
    ensureLayouts();
    return mPrevious;
}

HoverableGraphicsPathItem *AutoLayoutButtonGraphicsItem::showAllButton()
{
    ensureLayouts();
    return mShowAll;
}

HoverableGraphicsPathItem *AutoLayoutButtonGraphicsItem::addTextButton()
{
    ensureLayouts();
    return mAddText;
}

void AutoLayoutButtonGraphicsItem::ensureLayouts()
{
    if (mLayoutsStale)
        calculateLayouts();
}

QPair<int, int> AutoLayoutButtonGraphicsItem::sideCounts() const
{
    const Sheet *sheet = mSheet.data();
    if (!sheet)
        return {};
    const ImagePlacementList placements = sheet->imagePlacements(mElementType);
    releasePlacementStyles(placements);
    return {placements.imageCount(), placements.textCount()};
}

bool AutoLayoutButtonGraphicsItem::isShown() const
{
    return isVisible() && scene();
}

bool AutoLayoutButtonGraphicsItem::isTileRow() const
{
    return !mHostActor && mHostTile;
}

qint64 AutoLayoutButtonGraphicsItem::workNanoseconds()
{
    return gWorkNanoseconds;
}

qint64 AutoLayoutButtonGraphicsItem::longestCalculationNanoseconds()
{
    return gLongestCalculationNanoseconds;
}

void AutoLayoutButtonGraphicsItem::resetWorkNanoseconds()
{
    gWorkNanoseconds = 0;
    gLongestCalculationNanoseconds = 0;
}

void AutoLayoutButtonGraphicsItem::calculateLayouts()
{
    Sheet *sheet = mSheet.data();
    if (!sheet || !mProject)
        return;
    const WorkTimer timer(true);
    mLayoutsStale = false;
    ++mLayoutCalculations;
    const ImagePlacementList placements = sheet->imagePlacements(mElementType);
    mCountsOfLayouts = {placements.imageCount(), placements.textCount()};
    mSideHasText = false;
    for (const ImagePlacement &placement : placements) {
        if (placement.kind() == ImagePlacement::TextKind)
            mSideHasText = true;
    }
    QList<Sheet *> found;
    if (!placements.isEmpty()) {
        std::unique_ptr<ThemePackSheetApplier> applier(sheet->createSheetApplier());
        if (applier)
            found = applier->layoutsForSheet(placements, mElementType);
        else
            qInfo().noquote()
                << "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::calculateLayouts";
    }
    releasePlacementStyles(placements);
    mLayouts.clear();
    for (Sheet *layout : std::as_const(found))
        mLayouts.append(layout);
    matchCurrentLayout();
    updateEnabledStates();
}

void AutoLayoutButtonGraphicsItem::matchCurrentLayout()
{
    Sheet *sheet = mSheet.data();
    if (!sheet)
        return;
    const QString id = sheet->themepackSheetId(mElementType);
    if (id.isEmpty())
        return;
    for (const QPointer<Sheet> &layout : std::as_const(mLayouts)) {
        if (layout && layout->sheetId() == id) {
            mCurrentLayout = layout;
            return;
        }
    }
}

void AutoLayoutButtonGraphicsItem::updateEnabledStates()
{
    int count = 0;
    for (const QPointer<Sheet> &layout : std::as_const(mLayouts)) {
        if (layout)
            ++count;
    }
    mPrevious->setEnabled(count > 1);
    mNext->setEnabled(count > 1);
    mShowAll->setEnabled(count >= 1);
    mAddText->setEnabled(!mSideHasText);
}

void AutoLayoutButtonGraphicsItem::switchLayout(bool forward)
{
    if (!mSheet || !mProject)
        return;
    const QList<Sheet *> list = layouts();
    if (list.isEmpty())
        return;
    int index = 0;
    const int at = mCurrentLayout ? int(list.indexOf(mCurrentLayout.data())) : -1;
    if (at >= 0) {
        index = forward ? at + 1 : at - 1;
        if (index >= list.size())
            index = 0;
        else if (index < 0)
            index = int(list.size()) - 1;
    }
    mCurrentLayout = list.at(index);
    applyCurrentLayout();
}

void AutoLayoutButtonGraphicsItem::addTextToLayout()
{
    Sheet *sheet = mSheet.data();
    if (!sheet || !mProject)
        return;
    std::unique_ptr<ThemePackSheetApplier> applier(sheet->createSheetApplier());
    if (!applier) {
        qInfo().noquote()
            << "Creating sheet Applier for product failed AutoLayoutButtonGraphicsItem::addTextToLayout";
        return;
    }
    ImagePlacementList placements = sheet->imagePlacements(mElementType);
    placements.append(ImagePlacement(ImagePlacement::TextKind));
    const QList<Sheet *> candidates = applier->layoutsForSheet(placements, mElementType);
    applier.reset();
    releasePlacementStyles(placements);
    if (candidates.isEmpty())
        return;
    mLayouts.clear();
    for (Sheet *layout : candidates)
        mLayouts.append(layout);
    mLayoutsStale = false;
    mCountsOfLayouts = {placements.imageCount(), placements.textCount()};
    mCurrentLayout = candidates.constFirst();
    applyCurrentLayout();
}

void AutoLayoutButtonGraphicsItem::applyCurrentLayout()
{
    Sheet *sheet = mSheet.data();
    Sheet *layout = mCurrentLayout.data();
    if (!sheet || !layout)
        return;
    PropertyObserver::beginMacro(sheet, QStringLiteral("Layout Change"));
    sheet->applyLayout(layout, mElementType, true, false);
    PropertyObserver::endMacro(sheet);
}

QList<HoverableGraphicsPathItem *> AutoLayoutButtonGraphicsItem::shownChildren() const
{
    if (isTileRow())
        return {mPrevious, mNext};
    if (mSide == 1)
        return {mAddText, mPrevious, mShowAll, mNext};
    return {mPrevious, mShowAll, mNext, mAddText};
}

void AutoLayoutButtonGraphicsItem::updatePosition()
{
    QRectF anchor;
    if (mHostActor)
        anchor = mHostActor->boundingRect();
    else if (mHostTile)
        anchor = mHostTile->boundingRect().adjusted(15, 0, -15, -35);
    else
        return;
    if (isShown())
        ensureLayouts();

    const QList<HoverableGraphicsPathItem *> children = shownChildren();
    double width = 0;
    double height = 0;
    for (HoverableGraphicsPathItem *child : children) {
        width += child->boundingRect().width();
        height = std::max(height, child->boundingRect().height());
    }
    width += mSpacing * double(children.size() - 1);
    if (mHostActor) {
        // The row's pixels as a scene rectangle, in sheet units.
        width = mHostActor->mapFromScene(QRectF(0, 0, width, height)).boundingRect().width();
    }
    width = finiteOr(width, 0);
    const int placedAs = isTileRow() && mSide == 2 ? 1 : mSide;
    double x = anchor.left();
    if (placedAs == 1)
        x = anchor.right() - width;
    else if (placedAs == 2)
        x = anchor.center().x() - width / 2;
    const double y = anchor.bottom() + 4;

    updateEnabledStates();
    prepareGeometryChange();
    for (HoverableGraphicsPathItem *child : {mNext, mPrevious, mShowAll, mAddText})
        child->hide();
    setPos(finiteOr(x, 0), finiteOr(y, 0));
    double at = 0;
    for (HoverableGraphicsPathItem *child : children) {
        child->setPos(at, 0);
        child->show();
        at += child->boundingRect().width() + mSpacing;
    }
}

QRectF AutoLayoutButtonGraphicsItem::boundingRect() const
{
    double width = mPrevious->boundingRect().width();
    for (HoverableGraphicsPathItem *child : {mShowAll, mAddText, mNext}) {
        if (child->isVisibleTo(this))
            width += child->boundingRect().width() + mSpacing;
    }
    return QRectF(0, 0, width, mPrevious->boundingRect().height());
}

void AutoLayoutButtonGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    ensureLayouts();
    painter->fillRect(boundingRect(), QColor(QStringLiteral("#444")));
}

void AutoLayoutButtonGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !boundingRect().contains(event->pos())) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    event->accept();
    if (!mSheet || !mProject)
        return;
    // A box moved across the fold, or such a move undone, changes what the side holds without
    // an insert or a removal: a layout chosen for other counts would drop boxes with their photos.
    if (!mLayoutsStale && sideCounts() != mCountsOfLayouts)
        mLayoutsStale = true;
    ensureLayouts();
    const QPointF at = event->pos();
    for (HoverableGraphicsPathItem *child : {mPrevious, mNext, mShowAll, mAddText}) {
        if (!child->isVisibleTo(this) || !QRectF(child->pos(), child->boundingRect().size()).contains(at))
            continue;
        // A disabled button takes the press and does nothing.
        if (!child->isEnabled())
            return;
        if (child == mPrevious) {
            sendProjectEvent(QStringLiteral("SwitchSmartLayout"));
            switchLayout(false);
        } else if (child == mNext) {
            sendProjectEvent(QStringLiteral("SwitchSmartLayout"));
            switchLayout(true);
        } else if (child == mShowAll) {
            ControlActor *actor = mHostActor.data();
            GraphicsScene *graphics = actor ? actor->graphicsScene() : nullptr;
            DrawingProjectWidget *page = graphics ? graphics->projectWidget() : nullptr;
            if (page) {
                sendProjectEvent(QStringLiteral("ShowSmartLayouts"));
                page->showLayoutSwitcher(mElementType, scenePos());
            }
        } else {
            sendProjectEvent(QStringLiteral("AddSmartLayoutText"));
            addTextToLayout();
        }
        return;
    }
}

QVariant AutoLayoutButtonGraphicsItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The scene announces "visible" to every item it polishes, also to those under a hidden
    // parent: what counts is whether the row shows.
    if (change == QGraphicsItem::ItemVisibleHasChanged && value.toBool() && isShown())
        ensureLayouts();
    return QGraphicsObject::itemChange(change, value);
}

void AutoLayoutButtonGraphicsItem::onPropertyDidChange(PropertyObserver *property,
                                                       PropertyKeyType propertyKey, const QVariant &,
                                                       const QVariant &)
{
    Sheet *sheet = mSheet.data();
    if (!sheet || !mProject || !property)
        return;
    if (property == static_cast<PropertyObserver *>(sheet->contentLayer()) &&
        (propertyKey == PropertyKey::insertItem || propertyKey == PropertyKey::removeItem)) {
        // One computation for the whole change (a layout moves many items): from the event loop
        // while the row shows, else when it next shows.
        if (mLayoutsStale)
            return;
        mLayoutsStale = true;
        if (isShown()) {
            QPointer<AutoLayoutButtonGraphicsItem> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (self && self->isShown())
                        self->ensureLayouts();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    if (property == static_cast<PropertyObserver *>(sheet) &&
        propertyKey == PropertyKey::themepackSheetHash) {
        if (!mLayoutsStale)
            matchCurrentLayout();
    }
}
