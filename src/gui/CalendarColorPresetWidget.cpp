// The round preset buttons of the calendar panel.
#include "gui/CalendarColorPresetWidget.h"

#include "core/ApplicationConstants.h"
#include "util/ImageHelper.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgRenderer>
#include <QTransform>

namespace {

const QString kCustomPicture = QStringLiteral(":/images/color_lens-24px-white.svg");

} // namespace

CalendarColorPresetWidget::CalendarColorPresetWidget(int id, QWidget *parent)
    : TransparentWidget(parent), mId(id)
{
    setFixedSize(ButtonSize, ButtonSize);
    setCursor(Qt::PointingHandCursor);
}

void CalendarColorPresetWidget::setSelected(bool selected)
{
    mSelected = selected;
    update();
}

void CalendarColorPresetWidget::setHovered(bool hovered)
{
    mHovered = hovered;
    update();
}

void CalendarColorPresetWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    TransparentWidget::mousePressEvent(event);
}

void CalendarColorPresetWidget::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    TransparentWidget::enterEvent(event);
}

void CalendarColorPresetWidget::leaveEvent(QEvent *event)
{
    setHovered(false);
    TransparentWidget::leaveEvent(event);
}

void CalendarColorPresetWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRectF bounds = rect();
        QPainterPath shape;
        shape.addRoundedRect(bounds, bounds.width() / 2.0, bounds.height() / 2.0);

        switch (mId) {
        case 2:
            painter.fillPath(shape, QColor(Qt::black));
            break;
        case 1:
            painter.fillPath(shape, QColor(Qt::white));
            break;
        case CustomId:
            painter.fillPath(shape, QColor(Qt::gray));
            if (QSvgRenderer *renderer = ImageHelper::svgRenderer(kCustomPicture))
                renderer->render(&painter, bounds.adjusted(2, 2, -2, -2));
            break;
        default:
            break;
        }

        if ((mSelected || mHovered) && bounds.width() > 0) {
            painter.save();
            // The ring stays inside the widget: the shape shrunk about the centre by the pen.
            const double factor = (bounds.width() - 2.0) / bounds.width();
            const QPointF centre = bounds.center();
            QTransform scale;
            scale.translate(centre.x(), centre.y());
            scale.scale(factor, factor);
            scale.translate(-centre.x(), -centre.y());
            QPen pen(accentColor(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(scale.map(shape));
            painter.restore();
        }
    }
    TransparentWidget::paintEvent(event);
}
