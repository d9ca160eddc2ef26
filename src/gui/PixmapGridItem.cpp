// The picture tile's painting, badges, load results and visibility.
#include "gui/PixmapGridItem.h"

#include "core/ApplicationConstants.h"
#include "graphics/GridGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "model/Document.h"
#include "model/Project.h"
#include "util/DisplayRatio.h"
#include "util/ImageHelper.h"

#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// The largest value that the 25-bit field `mUsageCount` can hold, 33554431; a larger count would
// lose its upper bits when stored.
constexpr unsigned kMaximumUsageCount = (1u << 25) - 1;

} // namespace

// The ratio starts as 1.0 and pending, so the first valid ratio replaces it. The usage starts
// dirty, so the first paint counts it.
PixmapGridItem::PixmapGridItem(int index, QObject *grid, Document *document, bool showsLoadingIndicator,
                               int badgeMode, QGraphicsItem *parentItem)
    : GridDelegateItem(index, grid, parentItem), mDocument(document), mHasPixmapError(false),
      mShowsUsageCount(badgeMode == UsageCountBadge), mShowsUsageCheck(badgeMode == UsageCheckBadge),
      mAspectRatioPending(true), mUsageDirty(true), mUsageCount(0)
{
    // Only a document that is also a QObject can be watched like this; any other has to outlive
    // the tile or the pointer dangles.
    if (auto *object = dynamic_cast<QObject *>(document)) {
        // A document that goes before its tiles leaves them without one.
        connect(object, &QObject::destroyed, this, [this] { mDocument = nullptr; });
    }
    if (showsLoadingIndicator)
        mLoadingIndicator = new ProgressIndicator(this, this);
    const GridGraphics *owner = this->grid();
    if (QGraphicsView *view = owner ? owner->view() : nullptr)
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &PixmapGridItem::scrollValueChanged);
}

PixmapGridItem::~PixmapGridItem() = default;

double PixmapGridItem::aspectRatio() const
{
    return mAspectRatio;
}

QPixmap PixmapGridItem::dragPixmap(int edgeLength) const
{
    const double ratio = currentDevicePixelRatio();
    const QSize size(qRound(edgeLength * ratio), qRound(edgeLength * ratio));
    return const_cast<PixmapGridItem *>(this)->loadPixmap(size);
}

// A size of 300 x 200 gives 1.5. The 0 for an unusable size is refused by `setAspectRatio`, so the
// ratio stays pending.
double PixmapGridItem::ratioOf(const QSize &size)
{
    if (!size.isValid() || size.isEmpty())
        return 0;
    return double(size.width()) / double(size.height());
}

QPixmap PixmapGridItem::fittedPicture(const QPixmap &source, const QSize &size)
{
    if (source.isNull() || size.isEmpty())
        return QPixmap();
    // The requested size is remembered, not the resulting one: a 400 x 300 source fitted into 200
    // x 200 becomes 200 x 150, and comparing with that would scale again at every paint. The cache
    // key changes with the pixmap's content, so a replaced picture is scaled anew.
    if (mFitted.isNull() || mFittedSize != size || mFittedSource != source.cacheKey()) {
        mFitted = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        mFittedSize = size;
        mFittedSource = source.cacheKey();
    }
    // Also done when the kept picture is reused, since a load result may have made the ratio
    // pending again.
    setAspectRatio(ratioOf(mFitted.size()));
    return mFitted;
}

void PixmapGridItem::setAspectRatio(double ratio)
{
    if (!mAspectRatioPending)
        return;
    // A ratio that is not a positive number keeps the tile square and waits for a real one.
    if (!std::isfinite(ratio) || ratio <= 0)
        return;
    if (ratio != mAspectRatio)
        mAspectRatio = ratio;
    mAspectRatioPending = false;
}

void PixmapGridItem::setLoadResult(bool stale, bool ok, double ratio, bool cancelled)
{
    if (!stale && !cancelled) {
        mHasPixmapError = !ok;
        // Has to come before `setAspectRatio`, which ignores calls while nothing is pending. With
        // 1.0 stored and 1.5 loaded, the flag goes up, 1.5 is taken and the flag drops again.
        // After a failure with a differing ratio it stays up for the next picture.
        mAspectRatioPending = ratio != mAspectRatio;
        if (ok)
            setAspectRatio(ratio);
    }
    update();
}

void PixmapGridItem::updateRating()
{
    // Each early return leaves the last count, and with it the badge, as it was.
    if (!mDocument || (!mShowsUsageCount && !mShowsUsageCheck))
        return;
    Project *project = mDocument->asProject();
    if (!project)
        return;
    const int count = project->imageUseCount(imageId());
    // A negative count becomes 0 instead of wrapping to a huge number in the unsigned field.
    mUsageCount = unsigned(std::clamp(count, 0, int(kMaximumUsageCount)));
}

void PixmapGridItem::triggerRatingUpdate()
{
    // Only a flag is set, so several triggers before the next paint cost one count.
    mUsageDirty = true;
    update();
}

bool PixmapGridItem::isVisibleInView() const
{
    const GridGraphics *owner = grid();
    const QGraphicsView *view = owner ? owner->view() : nullptr;
    if (!owner || !view)
        return true;
    // The viewport maps to a polygon in the scene; its bounding rectangle is compared with the
    // tile's, both in scene coordinates.
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    return visible.intersects(mapRectToScene(boundingRect()));
}

QSize PixmapGridItem::paintPixelSize() const
{
    const double ratio = usesDevicePixelRatio() ? currentDevicePixelRatio() : 1.0;
    // Rounded to whole units before the ratio is applied: a width of 100.4 at 1.5 gives 100 and
    // then 150, not 151.
    const QSize whole = boundingRect().size().toSize();
    return QSize(qRound(whole.width() * ratio), qRound(whole.height() * ratio));
}

void PixmapGridItem::preloadPixmap()
{
    if (mHasPixmapError)
        return;
    const QSize target = paintPixelSize();
    if (target.isEmpty())
        return;
    // Not shown yet: scrolling does not cancel this load (whoever preloads cancels it), and no
    // busy sign turns for a tile nobody sees; a paint before the picture is there starts it.
    const bool shown = mVisibleInView;
    // While this is set, `startLoadingIndicator` returns without changing its state, so a later
    // paint can still start the indicator.
    mPreloading = true;
    loadPixmap(target);
    mPreloading = false;
    mVisibleInView = shown;
}

void PixmapGridItem::scrollValueChanged(int)
{
    // Only a shown tile can leave the view with a load to cancel: the others skip the test, which
    // every tile of a long grid would otherwise run at every scroll step.
    if (!mVisibleInView)
        return;
    const bool visible = isVisibleInView();
    if (visible == mVisibleInView)
        return;
    // Once this is false, further scrolling returns at the top, so the signal comes once until a
    // paint marks the tile as shown again.
    mVisibleInView = visible;
    if (!visible)
        emit itemGetsInvisible();
}

void PixmapGridItem::startLoadingIndicator()
{
    if (!mLoadingIndicator || mIndicatorState == 1 || mPreloading)
        return;
    mIndicatorState = 1;
    mLoadingIndicator->showIndicator();
}

void PixmapGridItem::stopLoadingIndicator()
{
    // State 0 is let through, so the first stop hides the indicator even if it was never started
    // here.
    if (!mLoadingIndicator || mIndicatorState == 2)
        return;
    mIndicatorState = 2;
    mLoadingIndicator->hideIndicator();
}

QVariant PixmapGridItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return GridDelegateItem::itemChange(change, value);
}

void PixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (mUsageDirty) {
        updateRating();
        mUsageDirty = false;
    }
    const QRectF bounds = boundingRect();
    if (mLoadingIndicator)
        mLoadingIndicator->centerInParent();
    // A painted tile counts as shown, so that scrolling it away cancels the load it asks for
    // now, also before the view's first scroll.
    mVisibleInView = true;
    // Must be the same ratio as in `paintPixelSize`: 150 pixels requested at 1.5 then cover 100
    // units of the tile.
    const double ratio = usesDevicePixelRatio() ? currentDevicePixelRatio() : 1.0;
    // Asked for a tile in error too, unlike in `preloadPixmap`. The error flag is tested only
    // afterwards, so a change made during the call shows in this paint.
    QPixmap pixmap = loadPixmap(paintPixelSize());
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(ratio);

    if (mHasPixmapError) {
        painter->save();
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::red, Qt::BDiagPattern));
        painter->drawRect(bounds);
        painter->restore();
        painter->save();
        const double h = bounds.height();
        // The middle third of the height: 90 units give a band from 30 to 60.
        const QRectF band(0, h * 0.5 - h / 3 * 0.5, bounds.width(), h / 3);
        painter->fillRect(band, Qt::red);
        painter->setPen(Qt::white);
        painter->setFont(QFont(QStringLiteral("Verdana"), 8));
        painter->drawText(band, Qt::AlignCenter, tr("Error"));
        painter->restore();
    } else if (pixmap.isNull()) {
        GridDelegateItem::paint(painter, option, widget);
    } else {
        // The size in tile units: 200 x 150 pixels at a ratio of 2 cover 100 x 75. In a tile of
        // 100 x 100 the top is at 12.5 when centred and at 25 when aligned to the bottom.
        QRectF shown(QPointF(0, 0), QSizeF(pixmap.size()) / pixmap.devicePixelRatio());
        shown.moveCenter(bounds.center());
        const GridGraphics *owner = grid();
        if (owner && owner->alignsTilesToBottom())
            shown.moveBottom(bounds.bottom());
        if (shown != mContentRect)
            mContentRect = shown;
        painter->drawPixmap(shown, pixmap, QRectF(pixmap.rect()));
    }

    if (mUsageCount > 0) {
        const int width = mShowsUsageCheck ? 24 : 22;
        const int height = mShowsUsageCheck ? 24 : 16;
        // One unit in from the right and bottom edges: in a tile of 100 x 100 the number's badge
        // starts at (77, 83), the check mark's at (75, 75).
        const QRect badge(int(bounds.right() - width - 1), int(bounds.bottom() - height - 1), width, height);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QStringLiteral("#09AD16")));
        // A radius of half the height turns 24 x 24 into a circle and 22 x 16 into a pill.
        painter->drawRoundedRect(badge, height / 2.0, height / 2.0);
        if (mShowsUsageCount) {
            painter->setPen(Qt::white);
            // Converts 10 pixels to points, cut to a whole number: 10 at 72 DPI, 7 at 96 DPI.
            painter->setFont(QFont(QStringLiteral("Arial"), int(10 * 72 / logicalDpi())));
            painter->drawText(badge, Qt::AlignCenter, QString::number(mUsageCount));
        } else if (mShowsUsageCheck) {
            if (QSvgRenderer *check =
                    ImageHelper::svgRenderer(QStringLiteral(":/images/ic_check_white_48px.svg")))
                check->render(painter, badge);
        }
        painter->restore();
    }
}
