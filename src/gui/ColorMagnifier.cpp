#include "gui/ColorMagnifier.h"

#include <QPainter>
#include <QScreen>

namespace {

// Physical pixels that a snapshot covers on each side, and the offset of its left and top edges
// from the cursor.
constexpr double kSnapshotPixels = 9.0;
constexpr double kCursorOffset = 4.0;

ColorMagnifier::GrabFunction &grabForTesting()
{
    static ColorMagnifier::GrabFunction grab;
    return grab;
}

// The start of a snapshot of `side` on one axis, kept inside [low, high).
int clampedStart(int cursor, int low, int high, double ratio)
{
    int start = int(cursor - kCursorOffset / ratio);
    const int side = int(kSnapshotPixels / ratio);
    if (start < low)
        start = low;
    else if (start + side > high)
        start = int(high - kSnapshotPixels / ratio);
    return start;
}

} // namespace

QRect ColorMagnifier::snapshotRect(const QPoint &position, const QRect &available, double ratio)
{
    if (!(ratio > 0))
        ratio = 1;
    const int side = int(kSnapshotPixels / ratio);
    const int left =
        clampedStart(position.x(), available.left(), available.left() + available.width(), ratio);
    const int top = clampedStart(position.y(), available.top(), available.top() + available.height(), ratio);
    return QRect(left, top, side, side);
}

void ColorMagnifier::grabAround(QScreen *screen, const QPoint &position, double ratio)
{
    if (!screen)
        return;
    const QRect area = snapshotRect(position, screen->availableGeometry(), ratio);
    // The grab takes coordinates of the screen itself.
    const QRect onScreen = area.translated(-screen->geometry().topLeft());
    if (const GrabFunction &grab = grabForTesting())
        mMagnifiedPixmap = grab(screen, onScreen);
    else
        mMagnifiedPixmap =
            screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height());
    update();
}

void ColorMagnifier::setGrabFunctionForTesting(GrabFunction grab)
{
    grabForTesting() = std::move(grab);
}

void ColorMagnifier::paintEvent(QPaintEvent *)
{
    if (mMagnifiedPixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(rect(), mMagnifiedPixmap);
    painter.setPen(QPen(Qt::red, 1));
    const QPointF centre = QRectF(rect()).center();
    painter.drawLine(QPointF(centre.x(), 0), QPointF(centre.x(), height()));
    painter.drawLine(QPointF(0, centre.y()), QPointF(width(), centre.y()));
}
