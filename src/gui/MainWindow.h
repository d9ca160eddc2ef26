// The application's one editing window. Its central area stacks, bottom to top: the project pages
// and the start screen (together the source of the blur), the blurred snapshot, the single-photo
// viewer, the layer of modal panels and the progress layer; each grid lays its widgets on top of
// each other. The window remembers its size and position between runs, keeps tooltips back
// application-wide unless the user wants them, and closes every open pop-over when it moves, is
// resized or loses activation.
#pragma once

#include <QMainWindow>

class DocumentManager;
class ImageDetailOverlayWidget;
class OrvaneBlurEffect;
class ProgressOverlayWidget;
class QStackedWidget;
class StartScreenOverlayWidget;
class StartScreenWidget;
class TransparentWidget;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 1200;
    static constexpr int kMinimumHeight = 690;

    // The window of the controller; it installs itself as an event filter of the application.
    explicit MainWindow(DocumentManager *controller, QWidget *parent = nullptr);
    ~MainWindow() override;

    DocumentManager *documentManager() const { return mDocumentManager; }
    ProgressOverlayWidget *progressOverlay() const { return mProgressOverlay; }
    // Whether the start screen exists and is visible.
    bool isStartScreenVisible() const;

    // A new snapshot for the blur.
    void updateBlur();
    // The blur, refreshed, shown or hidden (shown, it takes a fresh snapshot).
    void setBlurVisible(bool visible);

    // 80 % of the available area in each direction, at least the minimum size and at most the
    // available area, centred in it.
    static QRect defaultWindowGeometry(const QRect &available, const QSize &minimum);
    // The stored geometry ("geometry", "state") or, when none is stored or it cannot be read, the
    // default geometry on the primary screen; after a minimise only the skip is cleared.
    void restoreWindowGeometry();
    void saveWindowGeometry();

public slots:
    // Hides the blur, the viewer and the layer of modal panels.
    void hideOverlays();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    DocumentManager *mDocumentManager = nullptr;
    QStackedWidget *mProjectWidgetStack = nullptr;
    ImageDetailOverlayWidget *mImageDetailOverlay = nullptr;
    StartScreenOverlayWidget *mStartScreenOverlay = nullptr;
    ProgressOverlayWidget *mProgressOverlay = nullptr;
    StartScreenWidget *mStartScreenWidget = nullptr;
    OrvaneBlurEffect *mStartBlurEffect = nullptr;
    TransparentWidget *mEffectWidget = nullptr;
    // Set when the window is minimised: the next restore keeps the window where it was.
    bool mSkipNextGeometryRestore = false;
};
