// Main window: widget tree, geometry, tooltips, pop-overs and layers.
#include "gui/MainWindow.h"

#include "core/UserDefault.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/OrvaneBlurEffect.h"
#include "gui/PopOverNew.h"
#include "gui/ProgressOverlayWidget.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QGridLayout>
#include <QScreen>
#include <QStackedWidget>

namespace {

constexpr double kDefaultShare = 0.8;
// Stored window data beyond this size is not window data: it is refused unread.
constexpr qsizetype kMaximumStoredWindowBytes = 64 * 1024;
constexpr int kStateVersion = 0;

// Whether the bytes hold a complete window geometry record as the toolkit writes it: its own
// restore accepts records cut short and fills the missing values with zeros.
bool isCompleteGeometryRecord(const QByteArray &data)
{
    constexpr quint32 kGeometryMagic = 0x1D9D0CB;
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    if (stream.status() != QDataStream::Ok || magic != kGeometryMagic || major < 1 || major > 3)
        return false;
    QRect frame;
    QRect normal;
    qint32 screen = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> frame >> normal >> screen >> maximized >> fullScreen;
    if (major > 1) {
        qint32 screenWidth = 0;
        stream >> screenWidth;
    }
    if (major > 2) {
        QRect geometry;
        stream >> geometry;
    }
    return stream.status() == QDataStream::Ok && normal.isValid();
}

QGridLayout *stackingGrid(QWidget *owner)
{
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

} // namespace

MainWindow::MainWindow(DocumentManager *controller, QWidget *parent)
    : QMainWindow(parent), mDocumentManager(controller)
{
    setWindowTitle(QStringLiteral("Velmora"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainWindowMainContent"));

    mEffectWidget = new TransparentWidget(central);
    mEffectWidget->setObjectName(QStringLiteral("MainWindowEffectWidget"));
    QGridLayout *effectGrid = stackingGrid(mEffectWidget);
    mProjectWidgetStack = new QStackedWidget(mEffectWidget);
    mProjectWidgetStack->setObjectName(QStringLiteral("projectWidgetStack"));
    effectGrid->addWidget(mProjectWidgetStack, 0, 0);
    mStartScreenWidget = new StartScreenWidget(mEffectWidget);
    mStartScreenWidget->setObjectName(QStringLiteral("MainWindowmStartScreenWidget"));
    mStartScreenWidget->hide();
    effectGrid->addWidget(mStartScreenWidget, 0, 0);

    QGridLayout *grid = stackingGrid(central);
    grid->addWidget(mEffectWidget, 0, 0);
    mStartBlurEffect = new OrvaneBlurEffect(mEffectWidget, central);
    mStartBlurEffect->setObjectName(QStringLiteral("MainWindowmStartBlurEffect"));
    mStartBlurEffect->hide();
    grid->addWidget(mStartBlurEffect, 0, 0);
    mImageDetailOverlay = new ImageDetailOverlayWidget(central);
    mImageDetailOverlay->setObjectName(QStringLiteral("ImageDetailOverlayWidget"));
    mImageDetailOverlay->hide();
    grid->addWidget(mImageDetailOverlay, 0, 0);
    // The layer of modal panels carries the viewer's object name: the sheet styles them alike.
    mStartScreenOverlay = new StartScreenOverlayWidget(central);
    mStartScreenOverlay->setObjectName(QStringLiteral("ImageDetailOverlayWidget"));
    mStartScreenOverlay->hide();
    grid->addWidget(mStartScreenOverlay, 0, 0);
    mProgressOverlay = new ProgressOverlayWidget(central);
    grid->addWidget(mProgressOverlay, 0, 0);

    setCentralWidget(central);
    applyFusionStyle(central);
    applyStyleSheet(central);

    restoreWindowGeometry();
    qApp->installEventFilter(this);

    connect(mImageDetailOverlay, &ImageDetailOverlayWidget::closeOverlay, this, &MainWindow::hideOverlays);
    connect(mStartScreenOverlay, &StartScreenOverlayWidget::closeOverlay, this, &MainWindow::hideOverlays);
    connect(
        mImageDetailOverlay, &ImageDetailOverlayWidget::contentUpdated, this,
        [this] {
            updateBlur();
            update();
        },
        Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

bool MainWindow::isStartScreenVisible() const
{
    return mStartScreenWidget && mStartScreenWidget->isVisible();
}

void MainWindow::updateBlur()
{
    mStartBlurEffect->refreshBlur();
}

void MainWindow::setBlurVisible(bool visible)
{
    updateBlur();
    mStartBlurEffect->setVisible(visible);
}

void MainWindow::hideOverlays()
{
    setBlurVisible(false);
    mImageDetailOverlay->hide();
    // Hidden, the blur drops its snapshot.
    mStartBlurEffect->refreshBlur();
    mStartScreenOverlay->hide();
}

QRect MainWindow::defaultWindowGeometry(const QRect &available, const QSize &minimum)
{
    const int width =
        std::min(std::max(minimum.width(), int(kDefaultShare * available.width())), available.width());
    const int height =
        std::min(std::max(minimum.height(), int(kDefaultShare * available.height())), available.height());
    const QPointF centre = QRectF(available).center();
    return QRect(int(centre.x() - width * 0.5), int(centre.y() - height * 0.5), width, height);
}

void MainWindow::restoreWindowGeometry()
{
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    if (mSkipNextGeometryRestore) {
        mSkipNextGeometryRestore = false;
        return;
    }
    const QByteArray geometry = UserDefault::geometry();
    const bool restored = !geometry.isEmpty() && geometry.size() <= kMaximumStoredWindowBytes &&
                          isCompleteGeometryRecord(geometry) && restoreGeometry(geometry);
    if (!restored) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(defaultWindowGeometry(screen->availableGeometry(), minimumSize()));
    }
    const QByteArray state = UserDefault::state();
    if (!state.isEmpty() && state.size() <= kMaximumStoredWindowBytes)
        restoreState(state, kStateVersion);
}

void MainWindow::saveWindowGeometry()
{
    UserDefault::setGeometry(saveGeometry());
    UserDefault::setState(saveState(kStateVersion));
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        PopOverNew::closeAllPopovers();
        break;
    case QEvent::ToolTip:
        // The window itself never shows a tooltip.
        event->accept();
        return true;
    case QEvent::Show:
        restoreWindowGeometry();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !UserDefault::showTooltips()) {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    PopOverNew::closeAllPopovers();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    mStartBlurEffect->refreshBlur();
    QMainWindow::resizeEvent(event);
    PopOverNew::closeAllPopovers();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveWindowGeometry();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        mSkipNextGeometryRestore = true;
}
