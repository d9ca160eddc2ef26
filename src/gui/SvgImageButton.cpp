// SVG button: construction, cursor and painting.
#include "gui/SvgImageButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace {
// Room kept beside the text, on top of its width.
constexpr int kTextStripExtra = 28;
} // namespace

SvgImageButton::SvgImageButton(const QIcon &icon, const QString &text, QWidget *parent)
    : FlatImageButton(icon, text, parent), AbstractSvgContentWidget()
{
    resetSvgContent();
}

SvgImageButton::SvgImageButton(const QString &text, QWidget *parent)
    : FlatImageButton(text, parent), AbstractSvgContentWidget()
{
    resetSvgContent();
}

SvgImageButton::SvgImageButton(QWidget *parent) : FlatImageButton(parent), AbstractSvgContentWidget()
{
    resetSvgContent();
}

void SvgImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        unsetCursor();
        if (isEnabled())
            setCursor(Qt::PointingHandCursor);
        update();
    }
    FlatImageButton::changeEvent(event);
}

QRect SvgImageButton::pictureArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return pictureArea(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this));
}

QRect SvgImageButton::pictureArea(const QRect &contents) const
{
    if (text().isEmpty())
        return contents;
    const int textWidth = QFontMetrics(font()).size(Qt::TextShowMnemonic, text()).width();
    // A text wider than the button leaves no strip: nothing is drawn, never a mirrored picture.
    return QRect(contents.topLeft(),
                 QSize(std::max(0, contents.width() - textWidth - kTextStripExtra), contents.height()));
}

void SvgImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);

    painter.save();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    painter.restore();

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.rect = pictureArea(contents);
    if (option.rect.isEmpty())
        return;
    // An unturned picture needs no turn (nor a painter state to undo it): most buttons paint so.
    if (mRotation == 0.0) {
        AbstractSvgContentWidget::render(&painter, &option);
        return;
    }
    // The whole button's centre, not that of the region being repainted: a partial update must
    // not move the turned picture.
    const QPointF centre = mRotatesAroundContents ? QRectF(contents).center() : QRectF(rect()).center();
    painter.save();
    painter.translate(centre);
    painter.rotate(-mRotation);
    painter.translate(-centre);
    AbstractSvgContentWidget::render(&painter, &option);
    painter.restore();
}
