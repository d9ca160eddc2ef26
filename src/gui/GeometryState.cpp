// The geometry panel's record: the summary of the edited items and the distribution plans.
#include "gui/GeometryState.h"

#include "core/UserDefault.h"
#include "model/EmbossingTextItem.h"
#include "model/Item.h"
#include "model/Sheet.h"
#include "util/Utilities.h"

#include <algorithm>
#include <cmath>

namespace {

// Exact comparison, as the buttons show only what holds to the last bit.
Qt::Alignment horizontalFlagsOf(const QRectF &rect, const QRectF &bounds)
{
    Qt::Alignment flags;
    if (rect.left() == bounds.left())
        flags |= Qt::AlignLeft;
    if (rect.center().x() == bounds.center().x())
        flags |= Qt::AlignHCenter;
    if (rect.right() == bounds.right())
        flags |= Qt::AlignRight;
    return flags;
}

Qt::Alignment verticalFlagsOf(const QRectF &rect, const QRectF &bounds)
{
    Qt::Alignment flags;
    if (rect.top() == bounds.top())
        flags |= Qt::AlignTop;
    if (rect.center().y() == bounds.center().y())
        flags |= Qt::AlignVCenter;
    if (rect.bottom() == bounds.bottom())
        flags |= Qt::AlignBottom;
    return flags;
}

// Ascending starts with the entries that have no number last: a strict order also for NaN, which
// the sort needs.
bool startsBefore(const DistributionEntry &a, const DistributionEntry &b)
{
    if (std::isnan(a.start))
        return false;
    if (std::isnan(b.start))
        return true;
    return a.start < b.start;
}

bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

bool GeometryState::isGeometryEditable(const Item *item)
{
    return item && item->isGeometryEditable();
}

QPointF GeometryState::originOffset(const Item *item)
{
    const Sheet *sheet = item ? item->sheet() : nullptr;
    return sheet ? -sheet->visibleRect().topLeft() : QPointF(0, 0);
}

GeometryState GeometryState::collect(const QList<Item *> &items)
{
    GeometryState state;
    if (items.isEmpty())
        return state;

    QList<QRectF> rects;
    rects.reserve(items.size());
    bool haveBounds = false;
    for (Item *item : items) {
        const QRectF r = item->mappedRect();
        rects.append(r);
        state.horizontalDistribution.append({item, r.left(), r.width(), r.left(), true});
        state.verticalDistribution.append({item, r.top(), r.height(), r.top(), true});
        // A rectangle without numbers (from a file) would make the union depend on the order.
        if (isFinite(r)) {
            state.bounds = haveBounds ? state.bounds.united(r) : r;
            haveBounds = true;
        }
    }
    if (!haveBounds)
        state.bounds = rects.constFirst();

    const int unit = UserDefault::displayUnit();
    const bool several = items.size() > 1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item *item = items.at(i);
        const QPointF shown = item->pos() + originOffset(item);
        const double x = millimetersToUnit(unit, shown.x());
        const double y = millimetersToUnit(unit, shown.y());
        const QSizeF size = item->size();
        const double width = millimetersToUnit(unit, size.width());
        const double height = millimetersToUnit(unit, size.height());
        const double rotation = millimetersToUnit(DisplayUnitDegree, item->rotation());
        Qt::Alignment horizontal;
        Qt::Alignment vertical;
        if (several) {
            horizontal = horizontalFlagsOf(rects.at(i), state.bounds);
            vertical = verticalFlagsOf(rects.at(i), state.bounds);
        }
        const bool editable = isGeometryEditable(item);
        const bool embossing = qobject_cast<const EmbossingTextItem *>(item) != nullptr;
        if (i == 0) {
            state.x = x;
            state.y = y;
            state.width = width;
            state.height = height;
            state.rotation = rotation;
            state.allEditable = editable;
            state.allEmbossing = embossing;
            state.horizontalAlignment = horizontal;
            state.verticalAlignment = vertical;
            continue;
        }
        state.xFlag = state.xFlag || x != state.x;
        state.yFlag = state.yFlag || y != state.y;
        state.widthFlag = state.widthFlag || width != state.width;
        state.heightFlag = state.heightFlag || height != state.height;
        state.rotationFlag = state.rotationFlag || rotation != state.rotation;
        state.allEditable = state.allEditable && editable;
        state.allEmbossing = state.allEmbossing && embossing;
        state.horizontalAlignment &= horizontal;
        state.verticalAlignment &= vertical;
    }

    planDistribution(state.horizontalDistribution);
    planDistribution(state.verticalDistribution);
    if (isEvenlyDistributed(state.horizontalDistribution))
        state.horizontalAlignment |= Qt::AlignJustify;
    if (isEvenlyDistributed(state.verticalDistribution))
        state.verticalAlignment |= Qt::AlignJustify;
    return state;
}

void GeometryState::planDistribution(QList<DistributionEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), startsBefore);
    const qsizetype count = entries.size();
    if (count < 3)
        return;
    double spanStart = entries.constFirst().start;
    double spanEnd = entries.constFirst().start + entries.constFirst().extent;
    double total = 0.0;
    bool numbers = true;
    for (const DistributionEntry &entry : std::as_const(entries)) {
        numbers = numbers && std::isfinite(entry.start) && std::isfinite(entry.extent);
        spanStart = std::min(spanStart, entry.start);
        spanEnd = std::max(spanEnd, entry.start + entry.extent);
        total += entry.extent;
    }
    const double freeSpace = spanEnd - spanStart - total;
    // An item without a number for its place makes the whole plan impossible: it would stay out
    // of the span and the others would be spread without it.
    if (!numbers || !(freeSpace >= 0.0)) {
        entries.first().valid = false;
        return;
    }
    const double gap = freeSpace / double(count - 1);
    double position = entries.constFirst().start + entries.constFirst().extent + gap;
    for (qsizetype i = 1; i < count - 1; ++i) {
        DistributionEntry &entry = entries[i];
        entry.target = position;
        position += gap + entry.extent;
    }
}

bool GeometryState::isEvenlyDistributed(const QList<DistributionEntry> &entries)
{
    if (entries.size() <= 2 || !entries.constFirst().valid)
        return false;
    for (qsizetype i = 1; i < entries.size() - 1; ++i) {
        if (!fuzzyEqual(entries.at(i).start, entries.at(i).target))
            return false;
    }
    return true;
}
