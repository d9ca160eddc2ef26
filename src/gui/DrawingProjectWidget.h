// The editor page of one project: the drawing view framed by the rulers, the title bar above and
// the tool bar below them, the side bar on the right and, left of the rulers, the strip that docks
// the shared item clipboard. The page decides which bar buttons show and are enabled, navigates
// the sheets, drives the display modes (overview, single sheet, effects), the preview drawing
// mode, the long-running-process overlay and the cache of layout-switcher pop-overs. Only the
// page of the active project is connected to the controller and the settings (`activate`,
// `deactivate`).
#pragma once

#include "gui/ProjectWidget.h"
#include "gui/TitleBar.h"
#include "gui/ToolBar.h"
#include "model/Project.h"
#include "model/PropertyKeyType.h"
#include "util/DataTypes.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QVariant>

class DrawingProjectWidgetSideBar;
class ItemGraphics;
class MagnetPopoverWidget;
class NavigationWidget;
class PopOverNew;
class PreviewIndicator;
class PropertyObserver;
class QPushButton;
class QStackedWidget;
class QTimer;
class Ruler;
class SensitiveSideBar;
class Sheet;
class ZoomSlider;

class DrawingProjectWidget : public ProjectWidget
{
    Q_OBJECT

public:
    static constexpr int kClipboardStripWidth = 34;
    static constexpr int kLayoutSwitcherWidth = 300;
    static constexpr int kLayoutSwitcherHeight = 600;

    explicit DrawingProjectWidget(Project *project, QWidget *parent = nullptr);
    ~DrawingProjectWidget() override;
    // Makes this page the catalogue's editor page of every project the controller opens.
    static void registerProjectWidgetFactory();

    GraphicsScene *graphicsScene() const override;
    DrawingView *drawingView() const override { return mDrawingView; }
    // Docks the clipboard, makes the connections of the active page and queues `enablePainting`.
    void activate(ItemClipboardWidget *clipboard) override;
    // Undoes `activate`: the clipboard leaves the strip (it outlives the page) and the pixmap
    // loads are cancelled.
    void deactivate() override;
    bool isActive() const { return mActive; }

    // The controller's reactions to the scene's mode and selection.
    void updateForDisplayMode();
    void updateForSelection(const QList<ItemGraphics *> &selection);
    // Shows the sheet, then selects exactly those objects of this scene (when there are any).
    void displaySheetAndSelect(Sheet *sheet, const QList<QObject *> &objects);
    // The cached layout pop-over of the page position, shown with its bottom at the scene point.
    void showLayoutSwitcher(int pagePosition, const QPointF &scenePos);
    // Every request so far in order: page position and scene position.
    QList<QPair<int, QPointF>> layoutSwitcherRequests() const { return mLayoutSwitcherRequests; }
    // Deletes every cached layout pop-over.
    void clearLayoutSwitchers();
    // Visibility and enabled state of every bar button; nothing while the scene animates.
    void updateButtons();
    // Restarts the details side bar's refresh timer.
    void updateSensitiveSideBar();

    TitleBar *titleBar() const { return mTitleBar; }
    ToolBar *toolBar() const { return mToolBar; }
    Ruler *ruler() const { return mRuler; }
    DrawingProjectWidgetSideBar *sideBar() const { return mSideBar; }
    NavigationWidget *detailNavigation() const;
    SensitiveSideBar *sensitiveSideBar() const;
    MagnetPopoverWidget *magnetPopover() const { return mMagnetPopover; }
    QStackedWidget *clipboardStack() const { return mClipboardStack; }
    // Null while OpenGL drawing is on.
    PreviewIndicator *previewIndicator() const;
    QHash<int, PopOverNew *> layoutSwitchers() const;
    QPushButton *previewTextButton() const;
    ZoomSlider *zoomSlider() const;
    // The details side bar's refresh (debounce) timer.
    QTimer *detailsRefreshTimer() const;
    bool isShowingLongRunningProcess() const { return mLongRunningProcess; }
    bool isSheetListModifying() const { return mSheetListModifying; }

public slots:
    // The sheet after or before the current one; nothing at the ends of the list.
    void onPrevSheetButtonClicked();
    void onNextSheetButtonClicked();

    // The first paint after an activation (queued).
    void enablePainting();
    // Makes the sheet current and shows it alone.
    void onDisplaySheet(Sheet *s);
    // "Overview" (single sheet to overview) and "Cancel" (effects discarded); nothing in the overview.
    void onBackButtonClicked();
    // The advent view mode of the sending tool-bar button.
    void onSwitchAdventCalendarViewMode();
    // "Apply Effect": the edited effects go to the box as one undo step; only in the effect mode.
    void onEffectSaveButtonClicked();
    void onZoomChanged(double zoomScale);
    void onSheetRemoveButtonClicked();
    void onDirtyFlagChanged();
    void onUndoStackIndexChanged();
    void onProjectWillModifySheetList();
    void onProjectDidModifySheetList(const SheetIndexList &sheetIndexList,
                                     DataTypes::ContainerModifyCommand cmd);
    void onProjectPageNumberStringsChanged();
    void onOrientationChanged();
    // The project's long operation (queued): the page takes no input and the scene's progress
    // layer shows the text until it has finished. A second start while one shows is ignored.
    void onLongRunningProcessStarted(const QString &text);
    void onLongRunningProcessStep(double step);
    void onLongRunningProcessFinished();
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);
    void onRulerActiveChanged();
    void onPreviewDrawingModeChanged();
    void onPreviewDrawingModeChangedButton();
    void onUseOpenGLChanged();
    void onProjectThemePackChanged();
    void onEditItemChanged();
    void onItemClipboardVisibleChanged(bool visible);

private slots:
    void switchToNewProjectMode();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Drops the active connections and hands the docked clipboard back without parent.
    void disconnectAndUndock();
    // The project's sheets and the current one's index (-1 when it is not among them).
    int currentSheetIndex() const;
    void centerView();
    void emitCheckOutstandingVisibility();
    // The connections of the active page, made by `activate` and undone by `deactivate`.
    void connectActive();

    bool mSheetListModifying = false;
    TitleBar *mTitleBar = nullptr;
    Ruler *mRuler = nullptr;
    QPointer<PreviewIndicator> mPreviewIndicator;
    DrawingView *mDrawingView = nullptr;
    GraphicsScene *mScene = nullptr;
    ToolBar *mToolBar = nullptr;
    DrawingProjectWidgetSideBar *mSideBar = nullptr;
    QPointer<NavigationWidget> mDetailNavigation;
    QPointer<SensitiveSideBar> mSensitiveSideBar;
    MagnetPopoverWidget *mMagnetPopover = nullptr;
    QHash<int, QPointer<PopOverNew>> mLayoutSwitchers;
    QList<QPair<int, QPointF>> mLayoutSwitcherRequests;
    QStackedWidget *mClipboardStack = nullptr;
    bool mLongRunningProcess = false;
    bool mActive = false;
    QList<QMetaObject::Connection> mConnections;
};
