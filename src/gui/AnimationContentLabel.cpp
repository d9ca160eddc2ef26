/*
 * Lets the base class paint first, then draws the picture over it, scaled to cover its area;
 * without a picture or an area nothing is added.
 */
#include "gui/AnimationContentLabel.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kCornerRadius = 10.0;
} // namespace

void AnimationContentLabel::paintEvent(QPaintEvent *event)
{
    StyleAbleWidget::paintEvent(event);
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    const QRectF target = pictureTarget(pictureArea(), Qt::KeepAspectRatioByExpanding);
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The clip follows the whole widget rectangle, not the picture area.
    clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}
