// Tool-bar button: construction, caption and hover state.
#include "gui/ToolBarButton.h"

#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Equal to ToolBar::kHeight, so a button fills the bar; it stays fixed while the bar's own height
// is animated.
constexpr int kButtonHeight = 62;
// Room beside the caption's longest line, and how far a long caption may widen the button.
constexpr int kCaptionPadding = 6;
constexpr int kMaximumWidening = 120;
} // namespace

// Stacks a picture area above a caption. The outer button alone handles mouse and checked state,
// and its parts merely mirror it through onParentToggeled and the enter and leave handlers.
ToolBarButton::ToolBarButton(QWidget *parent) : SvgImageButton(parent)
{
    setFixedHeight(kButtonHeight);

    // Placeholder until setCaption replaces it.
    mCaptionLabel = new QLabel(QStringLiteral("Lorum ipsum"), this);
    mCaptionLabel->setObjectName(QStringLiteral("ToolBarButtonLabel"));
    mCaptionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mCaptionLabel->setWordWrap(true);
    mCaptionLabel->setAlignment(Qt::AlignCenter);
    mCaptionLabel->setProperty("hovered", false);

    auto *imageWidget = new TransparentWidget(this);
    imageWidget->setObjectName(QStringLiteral("ToolBarButtonButtonWidget"));
    // Mouse transparency covers the children too, so clicks on the picture reach the outer button.
    imageWidget->setAttribute(Qt::WA_TransparentForMouseEvents);

    mImageButton = new SvgImageButton(imageWidget);
    mImageButton->setObjectName(QStringLiteral("ToolBarButtonImageButton"));
    mImageButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // setChecked does nothing on a button that is not checkable, so mirroring the state depends on
    // this.
    mImageButton->setCheckable(true);
    mImageButton->setFocusPolicy(Qt::NoFocus);

    mIndicator = new SvgImageButton(imageWidget);
    mIndicator->setObjectName(QStringLiteral("ToolBarMenuButtonIndicator"));
    mIndicator->setCheckable(true);
    mIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    mIndicator->setFocusPolicy(Qt::NoFocus);
    mIndicator->hide();

    auto *grid = new QGridLayout(imageWidget);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Indicator and picture share one cell, at its top and bottom, so showing the indicator does
    // not push the picture down.
    grid->addWidget(mIndicator, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(mImageButton, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 5);
    layout->addWidget(imageWidget, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addSpacing(1);
    layout->addWidget(mCaptionLabel, 1, Qt::AlignTop);

    connect(this, &QAbstractButton::toggled, this, &ToolBarButton::onParentToggeled);
}

void ToolBarButton::setCaption(const QString &caption)
{
    // The caption belongs to the label, so the button's own text stays empty. Where this changes
    // the text, Qt resets the shortcut as well; set a shortcut after the caption.
    setText(QString());
    mCaptionLabel->setText(caption);
    // The caption drives sizeHint, so the layout has to ask for it again.
    updateGeometry();
}

QSize ToolBarButton::sizeHint() const
{
    QSize hint = SvgImageButton::sizeHint();
    // The caption label spans the button and wraps between words, in the style sheet's font.
    ensurePolished();
    const QFont font = mCaptionLabel->font();
    const QString caption = mCaptionLabel->text();
    // Layouts ask for the hint often, so the measured width is kept and searched again only when
    // caption, font or base width differs.
    if (caption != mCaptionWidth.caption || font != mCaptionWidth.font ||
        hint.width() != mCaptionWidth.base) {
        const QFontMetrics metrics(font);
        // Two lines as the label lays them out (a line can be a pixel higher than the spacing).
        const int twoLines =
            metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, QStringLiteral("X\nX")).height();
        int width = hint.width();
        // Tries widths in steps of 2 until the caption fits. From a base of 60 the first try
        // leaves 54 for text, the next 56; if nothing fits, the loop ends at 180 and that width is
        // used.
        for (const int limit = width + kMaximumWidening; width < limit; width += 2) {
            const int room = width - kCaptionPadding;
            const QRect text =
                metrics.boundingRect(QRect(0, 0, room, 2000), Qt::AlignCenter | Qt::TextWordWrap, caption);
            // Wrapping happens only between words, so a single long word fails the width test and
            // a caption needing three lines fails the height test.
            if (text.width() <= room && text.height() <= twoLines)
                break;
        }
        mCaptionWidth = {caption, font, hint.width(), width};
    }
    hint.setWidth(mCaptionWidth.width);
    return hint;
}

QString ToolBarButton::filePath() const
{
    // The path lives in the inner image button; setFilePath forwards to the same place.
    return mImageButton ? mImageButton->filePath() : QString();
}

void ToolBarButton::setFilePath(const QString &path)
{
    // The base's constructors reset the picture before the image button exists.
    if (mImageButton)
        mImageButton->setFilePath(path);
}

void ToolBarButton::setHovered(bool hovered)
{
    mCaptionLabel->setProperty("hovered", hovered);
    repolish(mCaptionLabel);
}

void ToolBarButton::onParentToggeled(bool checked)
{
    // The caption's hovered look doubles as its checked look.
    setHovered(checked);
    mImageButton->setChecked(checked);
    mIndicator->setChecked(checked);
}

void ToolBarButton::enterEvent(QEnterEvent *event)
{
    // Being transparent for the mouse, the parts get no enter events of their own, so their hover
    // styling depends on this forwarding.
    for (QWidget *part : {static_cast<QWidget *>(mImageButton), static_cast<QWidget *>(mCaptionLabel),
                          static_cast<QWidget *>(mIndicator)})
        QCoreApplication::sendEvent(part, event);
    if (isEnabled())
        setHovered(true);
    SvgImageButton::enterEvent(event);
}

void ToolBarButton::leaveEvent(QEvent *event)
{
    for (QWidget *part : {static_cast<QWidget *>(mImageButton), static_cast<QWidget *>(mCaptionLabel),
                          static_cast<QWidget *>(mIndicator)})
        QCoreApplication::sendEvent(part, event);
    // A checked button keeps the highlight after the mouse leaves; unchecking clears it through
    // onParentToggeled.
    if (!isChecked())
        setHovered(false);
    SvgImageButton::leaveEvent(event);
}

bool ToolBarButton::event(QEvent *event)
{
    // The label test covers a change that arrives before the label exists.
    if (event->type() == QEvent::EnabledChange && mCaptionLabel) {
        // Runs on enabling as well as disabling; the highlight returns with the next enter or when
        // the button is checked.
        setHovered(false);
        mCaptionLabel->update();
        mImageButton->update();
    }
    return SvgImageButton::event(event);
}
