// Line graphics: the stroke grid, the line ends and their process-wide outline cache.
#include "graphics/LineItemGraphics.h"

#include "model/LineItem.h"
#include "model/PropertyKeys.h"
#include "util/QExt.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QDebug>
#include <QMap>
#include <QPainter>
#include <QPainterPathStroker>

#include <atomic>
#include <cmath>
#include <mutex>

namespace {

// Line-end outlines by line-type id; read by render scenes on workers too.
std::mutex &cacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

QMap<QString, QPainterPath> &lineTypePathCache()
{
    // Hold cacheMutex() for every access, including the search and the use of the iterator it
    // returns.
    static QMap<QString, QPainterPath> cache;
    return cache;
}

std::atomic<int> &fileReads()
{
    // Counts actual outline reads, not cache hits; atomic because several threads may read at
    // once.
    static std::atomic<int> reads{0};
    return reads;
}

int cappedCount(int count, const char *name)
{
    if (count > LineItemGraphics::MaximumCount) {
        qWarning().noquote() << "LineItemGraphics::paint - capped" << name << count << "to"
                             << LineItemGraphics::MaximumCount;
        return LineItemGraphics::MaximumCount;
    }
    return count;
}

QPainterPath scaled(const QPainterPath &path, double sx, double sy)
{
    return QTransform::fromScale(sx, sy).map(path);
}

} // namespace

LineItemGraphics::LineItemGraphics(LineItem *item, GraphicsScene *scene, QGraphicsItem *parent)
    : ItemGraphics(item, scene, parent), mLineItem(item)
{
    // Any size change redraws the line.
    hearKeysOfOtherObjects({PropertyKey::size});
    setFlag(QGraphicsItem::ItemClipsToShape, false);
}

// Returns an empty path for an empty or unknown id, which buildPath() treats as a plain line end.
QPainterPath LineItemGraphics::lineTypePath(const QString &lineTypeId)
{
    if (lineTypeId.isEmpty())
        return QPainterPath();
    {
        // The lock covers the lookup only and is released before the file is read, so slow reads
        // do not hold up other threads. Two threads may then read the same outline, and the second
        // insert replaces it with an equal one.
        std::lock_guard<std::mutex> lock(cacheMutex());
        const auto found = lineTypePathCache().constFind(lineTypeId);
        if (found != lineTypePathCache().constEnd())
            return found.value();
    }
    const ResourceDefinition *definition =
        ResourceFactory::instance()->resource(ResourceFactory::LineType, lineTypeId);
    if (!definition)
        return QPainterPath();
    ++fileReads();
    const QPainterPath outline = scaled(
        qExt::singlePathFromSvg(QStringLiteral(":/linetype/") + definition->fileName), 0.352858, 0.352858);
    // An empty outline is not stored, so the next request tries the file again.
    if (!outline.isEmpty()) {
        std::lock_guard<std::mutex> lock(cacheMutex());
        lineTypePathCache().insert(lineTypeId, outline);
    }
    return outline;
}

int LineItemGraphics::lineTypeFileReads()
{
    return fileReads().load();
}

bool LineItemGraphics::canStartDrag()
{
    return false;
}

void LineItemGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!painter || !mLineItem || !item())
        return;
    QColor color = mLineItem->lineColor();
    // The model holds a percentage: 50 becomes an alpha of 0.5. Values outside the range are
    // clamped, and one that is not finite makes the line transparent.
    const double opacity = mLineItem->lineOpacity() / 100.0;
    color.setAlphaF(std::isfinite(opacity) ? float(std::clamp(opacity, 0.0, 1.0)) : 0.0f);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Paths are built in tenths of an item unit, which is why buildPath() multiplies lengths by
    // 10. The cached path and this scale must change together.
    painter->setTransform(QTransform::fromScale(0.1, 0.1), true);
    // The outline is built once and then refilled. It holds geometry only, so the colour is
    // applied on each paint.
    if (!mPath.isEmpty())
        painter->fillPath(mPath, QBrush(color));
    else
        buildPath(painter, color);
    painter->restore();
}

void LineItemGraphics::buildPath(QPainter *painter, const QColor &color)
{
    const QRectF R = item()->boundingRect();
    const double T = mLineItem->lineHeight();
    const int nh = cappedCount(mLineItem->horizontalCount(), "strokes");
    int nv = cappedCount(mLineItem->verticalCount(), "rows");
    // The product is taken in 64 bits so that it cannot overflow. The columns are kept and rows
    // dropped; the division rounds down, so the total stays within the limit.
    if (nh > 0 && qint64(nh) * nv > MaximumStrokes) {
        qWarning().noquote() << "LineItemGraphics::paint - capped rows" << nv << "to" << MaximumStrokes / nh;
        nv = MaximumStrokes / nh;
    }
    const double mh = mLineItem->horizontalMargin();
    const double mv = mLineItem->verticalMargin();
    // A thickness of 0 or one that is no number draws nothing, as do unusable geometry values.
    if (!(T > 0) || !std::isfinite(T) || nv <= 0 || !std::isfinite(mh) || !std::isfinite(mv) ||
        !R.isValid() || !std::isfinite(R.width()) || !std::isfinite(R.height()))
        return;
    const double d = 10 * T;
    const double m = d / 2;
    // L is the length between the stroke's end points, one thickness short of its share of the
    // width because caps can add half a thickness at each end. Width 100, one stroke and T = 1
    // give d = 10 and L = 990: the line runs from 5 to 995, and square caps fill 0 to 1000.
    double L = nh > 0 ? (R.width() - mh * (nh - 1)) * 10 / nh - d : 0;
    const double x0 = m + R.left() * 10;
    const double P = (R.height() + mv * (nv - 1)) * 10 / nv;
    const QString startType = mLineItem->lineTypeStart();
    const QString endType = mLineItem->lineTypeEnd();
    const Qt::PenCapStyle cap = mLineItem->capStyle();
    const Qt::PenStyle style = mLineItem->penStyle();
    const QBrush brush(color);
    mPath = QPainterPath();
    mPath.setFillRule(Qt::WindingFill);

    for (int i = 1; i <= nv; ++i) {
        const double y = 10 * mv + (i - 1) * P + P / 2;
        QPainterPath row;
        for (int j = 1; j <= nh; ++j) {
            double x = x0 + (j - 1) * L + (j - 1) * d;
            const bool first = i == 1 && j == 1;
            QPainterPath start;
            if (!startType.isEmpty()) {
                start = scaled(lineTypePath(startType), T, T);
                // L is shared by all strokes, so it is shortened for the line end just once, at
                // the very first stroke. In the example above an outline 25 wide takes off 20: the
                // line then runs from 25 to 995 and still ends where it did.
                if (first && !start.isEmpty())
                    L -= start.boundingRect().width() - m;
            }
            QPainterPath finish;
            if (!endType.isEmpty()) {
                finish = scaled(lineTypePath(endType), T, T);
                if (!finish.isEmpty()) {
                    // The outline is mirrored for the far end, then moved back by its width: one
                    // from 0 to 8 becomes -8 to 0 and then 0 to 8 again.
                    finish = scaled(finish, -1, 1);
                    finish.translate(finish.boundingRect().width(), 0);
                    if (first)
                        L -= std::abs(finish.boundingRect().width()) - m;
                }
            }
            if (!start.isEmpty()) {
                const QRectF bounds = start.boundingRect();
                const double right = row.isEmpty() ? 0.0 : row.boundingRect().right();
                // Puts the outline's left edge where the previous stroke plus margin ended, or at
                // 0 for the first, and centres it on y. The line then begins at its right edge.
                start.translate(right - bounds.left(), y - bounds.height() / 2 - bounds.top());
                x = start.boundingRect().right();
            } else if (!row.isEmpty()) {
                // Here row is the previous stroke, already moved by the margin, so its right edge
                // is where the next one may begin. Half a thickness is added to leave room for the
                // cap.
                x = row.boundingRect().right() + ((finish.isEmpty() || j > 1) ? m : 0.0);
            }
            QPainterPath segment;
            segment.moveTo(x, y);
            segment.lineTo(x + L, y);
            QPainterPathStroker stroker;
            stroker.setWidth(d);
            stroker.setCapStyle(cap);
            // Dash lengths count in stroke widths: at width 10 the dashes are 1 long and the gaps
            // 15. Round or square caps add 5 at each end of a dash, which leaves a gap of 5.
            if (style == Qt::CustomDashLine)
                stroker.setDashPattern(QVector<qreal>{0.1, 1.5});
            else
                stroker.setDashPattern(style);
            row = start.united(stroker.createStroke(segment));
            if (!finish.isEmpty()) {
                const QRectF bounds = finish.boundingRect();
                // The far end overlaps the stroke by half a thickness, so that no seam shows and
                // the cap does not stick out past it.
                finish.translate(row.boundingRect().right() - m - bounds.left(),
                                 y - bounds.height() / 2 - bounds.top());
                row = row.united(finish);
            }
            // The strokes never overlap one another: added, they fill as their union does.
            mPath.addPath(row);
            painter->fillPath(row, brush);
            // Moves only the working copy, after it has been stored and painted, to carry the
            // margin into the next stroke's start.
            row.translate(10 * mh, 0);
        }
    }
}

void LineItemGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                           const QVariant &oldValue, const QVariant &newValue)
{
    ItemGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    const bool lineKey = key == PropertyKey::lineHeight || key == PropertyKey::lineColor ||
                         key == PropertyKey::lineOpacity || key == PropertyKey::verticalCount ||
                         key == PropertyKey::horizontalCount || key == PropertyKey::lineTypeStart ||
                         key == PropertyKey::lineTypeEnd || key == PropertyKey::capStyle ||
                         key == PropertyKey::horizontalMargin || key == PropertyKey::verticalMargin ||
                         key == PropertyKey::penStyle;
    // A line key counts only from this item, a size change from any object heard. The path must be
    // emptied before the repaint, since paint() reuses whatever outline it finds.
    if ((property == mLineItem && lineKey) || key == PropertyKey::size) {
        mPath = QPainterPath();
        update();
    }
}
