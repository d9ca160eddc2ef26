// SVG button: construction, cursor and painting.
#include "gui/SvgImageButton.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <utility>

namespace {
// Room kept beside the text, on top of its width.
constexpr int kTextStripExtra = 28;

// What QPushButton measures for a button without text: "XXXX" in the button's font, at the
// resolution the font was resolved for. Kept per font and resolution; emptied when fonts are
// added or removed, as the same font may then resolve to another face.
QSize placeholderTextSize(const QFontMetrics &metrics, const QFont &font)
{
    static QHash<std::pair<QFont, int>, QSize> sizes;
    static const bool watched = [] {
        if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application,
                             [] { sizes.clear(); });
        return true;
    }();
    Q_UNUSED(watched);
    const std::pair<QFont, int> key(font, qRound(metrics.fontDpi() * 100));
    auto found = sizes.constFind(key);
    if (found != sizes.constEnd())
        return *found;
    // A handful of fonts in practice; a bound keeps an odd caller from growing it without end.
    if (sizes.size() >= 64)
        sizes.clear();
    const QSize size = metrics.size(Qt::TextShowMnemonic, QStringLiteral("XXXX"));
    sizes.insert(key, size);
    return size;
}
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

QSize SvgImageButton::sizeHint() const
{
    if (!text().isEmpty() || !icon().isNull() || menu() || qobject_cast<QDialogButtonBox *>(parentWidget()))
        return FlatImageButton::sizeHint();
    // The push button's own steps for this case, with the measure kept per font.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize contents = placeholderTextSize(fontMetrics(), font());
    option.rect.setSize(contents);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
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
