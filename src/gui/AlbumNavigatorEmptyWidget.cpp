/*
 * Paints a rounded box with one line of hint text, coloured by the page that contains the widget.
 * The style is looked up again on each paint by walking up the parents, so nothing is cached and a
 * changed page style shows at the next repaint.
 */
#include "gui/AlbumNavigatorEmptyWidget.h"

#include "gui/ApplicationStyleLoader.h"
#include "gui/NavigationPage.h"
#include "gui/NavigationWidget.h"

#include <QPainter>

namespace {

// The page whose style the hint paints with: the nearest navigation page above it.
ApplicationStyle styleOf(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto *page = qobject_cast<const NavigationPage *>(parent))
            return page->pageStyle();
    }
    // Reached when no ancestor is a navigation page, for instance for a widget without a parent.
    return ApplicationStyleLoader::instance()->currentStyle();
}

} // namespace

AlbumNavigatorEmptyWidget::AlbumNavigatorEmptyWidget(QWidget *parent) : TransparentWidget(parent)
{
    setFixedHeight(kHeight);
}

QRectF AlbumNavigatorEmptyWidget::textBoxRect() const
{
    const double boxWidth = width() * 0.8;
    // At a width of 400 the box is 320 wide and starts at x = 40, leaving 40 on the right as well.
    return QRectF((width() - boxWidth) / 2.0, mTextBoxTop, boxWidth, mTextBoxHeight);
}

void AlbumNavigatorEmptyWidget::paintEvent(QPaintEvent *event)
{
    TransparentWidget::paintEvent(event);
    const ApplicationStyle style = styleOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = textBoxRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.color(QStringLiteral("$controlBackgroundColor")));
    painter.drawRoundedRect(box, 8, 8);

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(style.color(QStringLiteral("$controlForegroundColor")));
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, tr("Add an image folder"));
}
