// Frame of one modal panel.
#include "startscreen/StartScreenOverlayContentWidget.h"

#include "gui/WidgetStyles.h"
#include "startscreen/StartScreenOverlayWidget.h"

#include <QHBoxLayout>
#include <QTimer>

namespace {
// The bright application style: the panels are drawn in it whatever style the user chose.
constexpr int kPanelStyleId = 3;
} // namespace

StartScreenOverlayContentWidget::StartScreenOverlayContentWidget(QWidget *content, const QString &identifier,
                                                                 QWidget *parent)
    : TransparentWidget(parent), mContent(content), mIdentifier(identifier)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    applyFusionStyle(this);
    applyStyleSheetOfStyle(this, kPanelStyleId);
    QTimer::singleShot(kOutsideClickArmingMs, this, [this] { mOutsideClickArmed = true; });
}

void StartScreenOverlayContentWidget::setCurrentPos(const QPoint &position)
{
    mCurrentPos = position;
    move(position);
}

QSize StartScreenOverlayContentWidget::innerSize() const
{
    return mContent ? mContent->size() : QSize(-1, -1);
}

void StartScreenOverlayContentWidget::performClose()
{
    if (auto *layer = qobject_cast<StartScreenOverlayWidget *>(parentWidget()))
        layer->performClose();
}

void StartScreenOverlayContentWidget::onCloseOverlay()
{
    StartScreenOverlayWidget::closeParentOverlay(this, {});
}
