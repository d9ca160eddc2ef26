/*
 * Draws a diagonal ribbon into a square label and turns presses on it into a switch of a shared
 * setting. The constructor renders the ribbon once, and the same pixmap gives both the picture and
 * the mask, so what is seen and what takes clicks agree. An event filter on the parent moves the
 * label whenever the parent is resized. The drawing mode itself lives in UserDefault; the label
 * keeps no copy.
 */
#include "gui/PreviewIndicator.h"

#include "core/UserDefault.h"

#include <QBitmap>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kSide = 215;
constexpr double kBandHeight = 30.0;
} // namespace

PreviewIndicator::PreviewIndicator(QWidget *parent) : QLabel(parent)
{
    setFixedSize(kSide, kSide);
    if (parent)
        parent->installEventFilter(this);
    const QPixmap ribbon = ribbonPixmap(width(), font());
    setPixmap(ribbon);
    show();
    setMask(ribbon.mask());
    placeInCorner();
}

QPixmap PreviewIndicator::ribbonPixmap(int side, const QFont &font)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    const double w = side;
    const double diagonal = std::sqrt(2.0 * w * w);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    QFont bold(font);
    bold.setBold(true);
    bold.setLetterSpacing(QFont::PercentageSpacing, 115);
    painter.setFont(bold);
    painter.rotate(45.0);

    const QRectF lowerShadow(0, -kBandHeight, diagonal, kBandHeight);
    // After the rotation x runs down the diagonal and negative y points to the top-right corner.
    // The band covers y from -45 to -15 and hides half of each shadow, leaving -60 to -45 and -15
    // to 0 visible.
    const QRectF band(0, -45.0, diagonal, kBandHeight);
    const QRectF upperShadow(0, -60.0, diagonal, kBandHeight);
    const auto shadow = [](const QPointF &from, const QPointF &to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
        gradient.setColorAt(0.15, QColor(0, 0, 0, 4));
        gradient.setColorAt(1.0, QColor(0, 0, 0, 100));
        return gradient;
    };
    // Both gradients start transparent at the outer edge and darken towards the band, which must
    // be painted after them.
    painter.fillRect(upperShadow, shadow(upperShadow.topLeft(), upperShadow.bottomLeft()));
    painter.fillRect(lowerShadow, shadow(lowerShadow.bottomLeft(), lowerShadow.topLeft()));
    painter.fillRect(band, UserDefault::selectionColor());
    painter.drawText(band, Qt::AlignCenter, tr("Printpreview"));
    return pixmap;
}

bool PreviewIndicator::eventFilter(QObject *watched, QEvent *event)
{
    // The parent already has its new width when this event arrives. The event is only observed
    // here, so the parent still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeInCorner();
    return QLabel::eventFilter(watched, event);
}

void PreviewIndicator::mousePressEvent(QMouseEvent *event)
{
    UserDefault *settings = UserDefault::instance();
    settings->setPreviewDrawingMode(!settings->previewDrawingMode());
    event->accept();
}

void PreviewIndicator::placeInCorner()
{
    // In a parent 1000 wide the label goes to x = 785.
    if (QWidget *parent = parentWidget())
        move(parent->width() - width(), 0);
}
