// Update overlay panel.
#include "startscreen/UpdateAvailableOverlayWidget.h"

#include "gui/HighlightButton.h"
#include "updater/BasicUpdateDriver.h"
#include "updater/Updater.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kMaximumWidth = 445;
} // namespace

UpdateAvailableOverlayWidget::UpdateAvailableOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent), mDriver(Updater::instance()->driver())
{
    setObjectName(QStringLiteral("UpdateAvailableOverlayWidget"));
    setMaximumWidth(kMaximumWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mTitleLabel = new QLabel(tr("Update available"), this);
    mTitleLabel->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetTitleLabel"));
    mTitleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(mTitleLabel);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(3);
    mCancelButton = new HighlightButton(tr("Close"), this);
    mCancelButton->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetCancelButton"));
    mInstallButton = new HighlightButton(tr("Install Update"), this);
    mInstallButton->setObjectName(QStringLiteral("UpdateAvailableOverlayWidgetInstallButton"));
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mInstallButton);
    layout->addLayout(buttons);
    connect(mInstallButton, &QAbstractButton::clicked, this, [this]() {
        mInstallRequested = true;
        emit closeOverlay();
    });
    connect(mCancelButton, &QAbstractButton::clicked, this, &UpdateAvailableOverlayWidget::closeOverlay);
}

void UpdateAvailableOverlayWidget::onFullyShown()
{
    onUpdateStateChanged();
    if (mDriver && !mFollowing) {
        mFollowing = true;
        connect(mDriver, &UpdateDriver::updateStepChanged, this, &UpdateAvailableOverlayWidget::onUpdateStateChanged,
                Qt::QueuedConnection);
    }
}

void UpdateAvailableOverlayWidget::onUpdateStateChanged()
{
    const UpdateState state = mDriver ? mDriver->state() : NotDefined;
    mInstallButton->setVisible(state == ExtractingFinished || state == InstallerFinished);
    mTitleLabel->setText(state == UpdateFailed        ? tr("Update failed")
                         : state == NoUpdateAvailable ? tr("No Update available")
                                                      : tr("Update available"));
}
