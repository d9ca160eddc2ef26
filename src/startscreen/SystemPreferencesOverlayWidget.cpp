// System settings explanation panel.
#include "startscreen/SystemPreferencesOverlayWidget.h"

#include "core/PhotosManager.h"
#include "gui/HighlightButton.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 10;
} // namespace

SystemPreferencesOverlayWidget::SystemPreferencesOverlayWidget(QWidget *parent) : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("SystemPreferencesOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);

    mHeadline = new QLabel(tr("You have to go to settings"), this);
    mHeadline->setObjectName(QStringLiteral("SystemPreferencesOverlayWidgetHeadline"));
    mHeadline->setWordWrap(true);
    layout->addWidget(mHeadline);
    layout->addSpacing(kSpacing);

    auto *animation = new QLabel(this);
    animation->setObjectName(QStringLiteral("SystemPreferencesOverlayWidgetGif"));
    mMovie = new QMovie(QStringLiteral(":/images/explain_system_preferences.gif"), QByteArray(), animation);
    animation->setMovie(mMovie);
    mMovie->start();
    layout->addWidget(animation);

    mShowSettingsButton = new HighlightButton(tr("Show Settings"), this);
    // The library's permission is not asked for on this platform: the press has no visible effect.
    connect(mShowSettingsButton, &HighlightButton::clicked, this, [] { PhotosManager::instance(); });
    layout->addWidget(mShowSettingsButton, 0, Qt::AlignCenter);
}
