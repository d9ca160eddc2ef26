// Shutdown splash.
#include "startscreen/ShutdownSplashScreen.h"

#include "gui/WidgetStyles.h"

#include <QLabel>
#include <QProgressBar>

namespace {
constexpr int kSideMargin = 40;
constexpr int kBarHeight = 4;
constexpr int kBarDistanceFromBottom = 100;
constexpr int kLabelTop = 100;
constexpr int kPlaceholderSize = 10;
} // namespace

ShutdownSplashScreen::ShutdownSplashScreen(QScreen *screen)
    : QSplashScreen(screen, QPixmap(), Qt::WindowStaysOnTopHint)
{
    mProgressBar = new QProgressBar(this);
    mProgressBar->setRange(0, 0);
    mProgressBar->setFixedHeight(kBarHeight);
    mProgressBar->setTextVisible(false);
    mProgressBar->move(0, 576);
    mProgressLabel = new QLabel(this);
    mProgressLabel->setAlignment(Qt::AlignCenter);
    mProgressLabel->setObjectName(QStringLiteral("ShutdownProgressLabel"));
    applyStyleSheet(this);
    // Until the style sheet delivers the background.
    if (mCustomPixmap.isNull()) {
        QPixmap placeholder(kPlaceholderSize, kPlaceholderSize);
        placeholder.fill(Qt::transparent);
        setPixmap(placeholder);
    }
}

void ShutdownSplashScreen::setCustomPixmap(const QPixmap &pixmap)
{
    mCustomPixmap = pixmap;
    setPixmap(pixmap);
    const int width = qMax(0, this->width() - 2 * kSideMargin);
    mProgressBar->setFixedWidth(width);
    mProgressBar->move(kSideMargin, height() - kBarDistanceFromBottom);
    mProgressLabel->setFixedWidth(width);
    mProgressLabel->move(kSideMargin, kLabelTop);
}

void ShutdownSplashScreen::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
}
