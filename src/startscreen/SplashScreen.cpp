// Start-up splash.
#include "startscreen/SplashScreen.h"

#include "gui/WidgetStyles.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
constexpr int kPictureWidth = 825;
constexpr int kStatusWidth = 250;
constexpr int kTopLine = 11;
constexpr int kVersionLeft = 728;
constexpr int kBottomLine = 576;
constexpr int kPlaceholderSize = 10;
} // namespace

SplashScreen::SplashScreen(QScreen *screen) : QSplashScreen(screen, QPixmap(), Qt::WindowStaysOnTopHint)
{
    mStatusLabel = new QLabel(tr("Loading ThemePacks..."), this);
    mStatusLabel->move(5, kTopLine);
    mStatusLabel->setFixedWidth(kStatusWidth);

    auto *name = new QLabel(QStringLiteral("<center>%1</center>")
                                .arg(QCoreApplication::applicationName().replace(QLatin1Char('_'),
                                                                                 QLatin1Char(' '))),
                            this);
    name->setFixedWidth(kPictureWidth);
    name->move(0, kTopLine);

    auto *version = new QLabel(tr("Version %1").arg(QCoreApplication::applicationVersion()), this);
    version->move(kVersionLeft, kTopLine);

    auto *bottom = new QLabel(tr("<center>Software is being loaded</center>"), this);
    bottom->setObjectName(QStringLiteral("splashScreenToolBarLabel"));
    bottom->setFixedWidth(kPictureWidth);
    bottom->move(0, kBottomLine);

    applyStyleSheet(this);
    // Until the style sheet delivers the background.
    if (mCustomPixmap.isNull()) {
        QPixmap placeholder(kPlaceholderSize, kPlaceholderSize);
        placeholder.fill(Qt::transparent);
        setPixmap(placeholder);
    }
}

void SplashScreen::setCustomPixmap(const QPixmap &pixmap)
{
    mCustomPixmap = pixmap;
    setPixmap(pixmap);
}
