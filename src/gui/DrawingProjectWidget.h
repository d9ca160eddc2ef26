// The editor page of one project: the drawing view with its scene, the title bar (with the
// "Preview Mode" button), the tool bar with the zoom slider, and the side bar. It switches the
// shown sheet (previous and next buttons, the view's arrow keys and page-switch bands) and
// hands the zoom slider and the preview toggle to the view.
#pragma once

#include "gui/ProjectWidget.h"
#include "gui/TitleBar.h"
#include "gui/ToolBar.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QTimer>

class DrawingProjectWidgetSideBar;
class QPushButton;
class Sheet;
class ZoomSlider;

class DrawingProjectWidget : public ProjectWidget
{
    Q_OBJECT

public:
    explicit DrawingProjectWidget(Project *project, QWidget *parent = nullptr);
    // Makes this page the catalogue's editor page of every project the controller opens.
    static void registerProjectWidgetFactory();

    GraphicsScene *graphicsScene() const override;
    DrawingView *drawingView() const override { return mView; }
    void activate(ItemClipboardWidget *clipboard) override;
    void deactivate() override;
    // The bar above the view; it hosts the project selector while the page is the active one.
    TitleBar *titleBar() const { return mTitleBar; }

    ToolBar *toolBar() const { return mToolBar; }
    DrawingProjectWidgetSideBar *sideBar() const { return mSideBar; }
    QPushButton *previewTextButton() const { return mPreviewTextButton; }
    ZoomSlider *zoomSlider() const { return mZoomSlider; }
    // The details side bar's refresh (debounce) timer, restarted after every view animation.
    QTimer *detailsRefreshTimer() { return &mDetailsRefreshTimer; }

public slots:
    // The next or the previous sheet of the project becomes current; nothing at the end.
    void onNextSheetButtonClicked();
    void onPrevSheetButtonClicked();
    // Recomputes which bar buttons show and are enabled; announced with orientationUpdated.
    void onOrientationChanged();
    // Makes the sheet current and shows it alone.
    void onDisplaySheet(Sheet *sheet);
    // "Apply Effect" of the effect side bar: in the effect mode the edited effects go to the
    // shown box (one undo step), the side bar's stacks return to their first pages, and the box
    // is selected on its sheet.
    void onEffectSaveButtonClicked();
    // The project's long operation (queued): the page takes no input and the scene's progress
    // layer shows the text until it has finished. A second start while one shows is ignored.
    void onLongRunningProcessStarted(const QString &text);
    void onLongRunningProcessFinished();

public:
    bool isShowingLongRunningProcess() const { return mLongRunningProcess; }
    // Shows the layout switcher of the element type at the scene position of the editor view.
    // So far it notes the request; the pop-over itself comes with the page's layout switchers.
    void showLayoutSwitcher(int elementType, const QPointF &scenePos);
    // The requests in order: element type and scene position.
    QList<QPair<int, QPointF>> layoutSwitcherRequests() const { return mLayoutSwitcherRequests; }

signals:
    void orientationUpdated();

private slots:
    void onPreviewTextButtonClicked();
    void onPreviewDrawingModeChanged(bool on);

private:
    void showSheetAt(int offset);

    TitleBar *mTitleBar = nullptr;
    DrawingView *mView = nullptr;
    ToolBar *mToolBar = nullptr;
    DrawingProjectWidgetSideBar *mSideBar = nullptr;
    QPushButton *mPreviewTextButton = nullptr;
    ZoomSlider *mZoomSlider = nullptr;
    QTimer mDetailsRefreshTimer;
    bool mLongRunningProcess = false;
    QList<QPair<int, QPointF>> mLayoutSwitcherRequests;
};
