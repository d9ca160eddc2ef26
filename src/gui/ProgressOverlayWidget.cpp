// Progress overlay: its states, the turning tick and the painting of the dimmed area and panel.
#include "gui/ProgressOverlayWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/ProgressPicture.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kTickMs = 25;
// At 12 degrees every 25 ms a full turn takes 30 ticks, or 0.75 s.
constexpr double kTurnPerTick = 12.0;
constexpr double kPanelWidth = 400.0;
constexpr double kTextInset = 20.0;
constexpr double kTextWidth = 360.0;
constexpr double kRadius = 10.0;
constexpr double kIndicatorCentreY = 36.0;
constexpr double kIndicatorHalf = 16.0;
constexpr double kTitleTop = 66.0;
constexpr double kDetailGap = 10.0;
const QColor kPanelColor(0x33, 0x33, 0x33);

// Word-wrapped and centred; a word wider than the line is broken rather than drawn beyond it.
QTextOption detailOption()
{
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

ProgressOverlayWidget::ProgressOverlayWidget(QWidget *parent) : QWidget(parent), mTimer(this)
{
    mTimer.setInterval(kTickMs);
    connect(&mTimer, &QTimer::timeout, this, &ProgressOverlayWidget::onTimerTick);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // An explicit hide keeps the overlay from appearing together with its parent when that is
    // shown.
    hide();
}

QFont ProgressOverlayWidget::panelFont()
{
    QFont font(QStringLiteral("Verdana"));
    // The size is cut to whole points: 14 * 72 / 96 is 10.5 and gives 10, while 72 dpi gives 14.
    // The lower bound of 1 keeps the size valid at very high resolutions.
    font.setPointSize(std::max(1, int(14 * 72 / logicalDpi())));
    return font;
}

// Each call starts the picture upright again, even when the overlay is already turning.
void ProgressOverlayWidget::showProgress(const QString &title, const QString &detail)
{
    mTitle = title;
    mDetail = detail;
    mShowIndicator = true;
    mAngle = 0.0;
    mTimer.start(kTickMs);
    showAndRaise();
}

void ProgressOverlayWidget::showMessage(const QString &text)
{
    mTitle = text;
    mDetail.clear();
    mShowIndicator = false;
    // Without a picture there is nothing to turn, so no ticks are needed.
    mTimer.stop();
    showAndRaise();
}

// Changes the title in either mode and leaves detail, picture and visibility as they are.
void ProgressOverlayWidget::setText(const QString &text)
{
    mTitle = text;
    update();
}

void ProgressOverlayWidget::hideOverlay()
{
    mTimer.stop();
    hide();
}

void ProgressOverlayWidget::showAndRaise()
{
    show();
    raise();
    update();
}

void ProgressOverlayWidget::onTimerTick()
{
    mAngle += kTurnPerTick;
    // Keeps the angle below 360: 348 + 12 reaches 360 and becomes 0.
    if (mAngle >= 360.0)
        mAngle -= 360.0;
    // Only the picture turns: the rest of the overlay stays as it was painted.
    update(indicatorRect().toAlignedRect().adjusted(-2, -2, 2, 2));
}

// Lays the text out with the same font, width and wrap option that paintEvent uses, so the panel
// fits what is drawn. The result is kept for the last text measured, because panelRect asks for it
// on every tick and every paint.
double ProgressOverlayWidget::detailHeight() const
{
    if (!mShowIndicator || mDetail.isEmpty())
        return 0.0;
    if (mDetail != mMeasuredDetail) {
        QTextLayout layout(mDetail, panelFont());
        layout.setTextOption(detailOption());
        double height = 0.0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line takes up its text only once it has a width, so this must come before its
            // height is read.
            line.setLineWidth(kTextWidth);
            height += line.height();
        }
        layout.endLayout();
        mMeasuredDetail = mDetail;
        mMeasuredHeight = std::ceil(height);
    }
    return mMeasuredHeight;
}

// With a line height of 17 a message panel is 57 high and a progress panel 103: the title starts
// at 66 and 20 stay free below it. A detail text 34 high adds 44, giving 147.
QRectF ProgressOverlayWidget::panelRect() const
{
    const double lineHeight = QFontMetricsF(panelFont()).height();
    double panelHeight = lineHeight + 40.0;
    if (mShowIndicator) {
        panelHeight = lineHeight + 86.0;
        const double detail = detailHeight();
        if (detail > 0.0)
            panelHeight += detail + kDetailGap;
    }
    return QRectF((width() - kPanelWidth) / 2.0, (height() - panelHeight) / 2.0, kPanelWidth, panelHeight);
}

// The half diagonal is about 22.6, so the area spans roughly 13 to 59 below the panel's top. Even
// with the margin added on a tick it stays clear of the title at 66.
QRectF ProgressOverlayWidget::indicatorRect() const
{
    const QRectF panel = panelRect();
    const QPointF centre(panel.center().x(), panel.top() + kIndicatorCentreY);
    // The square turned by any angle stays inside the circle around it.
    const double reach = kIndicatorHalf * M_SQRT2;
    return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
}

void ProgressOverlayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half opacity applies to the dimming alone; the panel has the same colour but must be painted
    // opaque.
    painter.setOpacity(0.5);
    painter.fillRect(rect(), kPanelColor);
    painter.setOpacity(1.0);

    const QFont font = panelFont();
    painter.setFont(font);
    const double lineHeight = QFontMetricsF(font).height();
    const double detail = detailHeight();
    const QRectF panel = panelRect();

    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelColor);
    painter.drawRoundedRect(panel, kRadius, kRadius);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);

    if (!mShowIndicator) {
        painter.drawText(panel, Qt::AlignCenter, mTitle);
        return;
    }
    // Without a renderer the picture's place stays empty and the texts keep their positions.
    if (QSvgRenderer *renderer = progressPictureRenderer()) {
        // The rotation is confined to the picture; without the restore the texts below would turn
        // with it.
        painter.save();
        painter.translate(panel.center().x(), panel.top() + kIndicatorCentreY);
        painter.rotate(mAngle);
        renderer->render(&painter,
                         QRectF(-kIndicatorHalf, -kIndicatorHalf, 2 * kIndicatorHalf, 2 * kIndicatorHalf));
        painter.restore();
    }
    const double textLeft = panel.left() + kTextInset;
    painter.drawText(QRectF(textLeft, panel.top() + kTitleTop, kTextWidth, lineHeight), Qt::AlignCenter,
                     mTitle);
    if (detail > 0.0)
        painter.drawText(
            QRectF(textLeft, panel.top() + kTitleTop + lineHeight + kDetailGap, kTextWidth, detail), mDetail,
            detailOption());
}

// An ignored mouse event would travel on to the parent widget; accepting it ends it here. The
// other mouse and wheel handlers do the same.
void ProgressOverlayWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressOverlayWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressOverlayWidget::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
