// Editor page: its widget tree, the connections of the active page, the button states, the sheet
// navigation, the display-mode transitions and the overlays.
#include "gui/DrawingProjectWidget.h"

#include "core/AsyncQueueManager.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/ShowProgressDisplayGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/ComboBox.h"
#include "gui/DocumentManager.h"
#include "gui/DocumentSideBarWidget.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/EditorSelectionState.h"
#include "gui/EffectSideBarWidget.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/LayoutSwitcher.h"
#include "gui/MagnetPopoverWidget.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/NavigationWidget.h"
#include "gui/PopOverNew.h"
#include "gui/PreviewIndicator.h"
#include "gui/ProductAttributeChangedDialog.h"
#include "gui/Ruler.h"
#include "gui/RulerWidget.h"
#include "gui/SecondaryButton.h"
#include "gui/SensitiveSideBar.h"
#include "gui/SvgImageButton.h"
#include "gui/ToolBarAutoLayoutButton.h"
#include "gui/ToolBarButton.h"
#include "gui/ToolbarCartWidget.h"
#include "gui/ZoomSlider.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds the editor page around one project's scene and keeps bars, side bar and overlays in step
// with the project. The constructor makes the widgets and the few connections that last as long as
// the page; all others are collected in mConnections by activate() and cut by deactivate(), so a
// page in the background does not react to the buttons and settings. Reactions meet in
// updateButtons(), which derives the controls from display mode, project and selection, and in
// updateSensitiveSideBar(), which schedules the details. Sheet changes go through
// onDisplaySheet().
DrawingProjectWidget::DrawingProjectWidget(Project *project, QWidget *parent) : ProjectWidget(project, parent)
{
    mTitleBar = new TitleBar(this);
    mRuler = new Ruler(this);
    mDrawingView = new DrawingView(this);
    mScene = mDrawingView->graphicsScene();
    if (ShowProgressDisplayGraphics *progress = mScene->showProgressDisplay())
        connect(mDrawingView, &DrawingView::visibleAreaChanged, progress,
                &ShowProgressDisplayGraphics::onVisibleAreaChanged);
    mToolBar = new ToolBar(this);
    // Undo and redo are enabled by the edit command handler once there is a step.
    mToolBar->undoButton()->setEnabled(false);
    mToolBar->redoButton()->setEnabled(false);
    mSideBar = new DrawingProjectWidgetSideBar(this);
    mSideBar->setFixedWidth(DrawingProjectWidgetSideBar::kSideBarWidth);
    // The window gives the page its width: the bars take what is left beside the side bar and
    // never widen the page with controls they would hide in the current mode.
    for (QWidget *bar : {static_cast<QWidget *>(mTitleBar), static_cast<QWidget *>(mToolBar)}) {
        bar->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    // The details live in a navigation widget held by this page; the side bar's Details tab only
    // borrows it through detailNavigation().
    mDetailNavigation = new NavigationWidget(this);
    mSensitiveSideBar = new SensitiveSideBar(this, mDetailNavigation);
    mDetailNavigation->push(mSensitiveSideBar, true);

    // The strip starts empty and hidden. activate() docks the shared clipboard in it and
    // disconnectAndUndock() takes the clipboard out again.
    mClipboardStack = new QStackedWidget(this);
    mClipboardStack->setObjectName(QStringLiteral("itemClipboardStack"));
    mClipboardStack->setFixedWidth(kClipboardStripWidth);
    mClipboardStack->hide();

    QGridLayout *rulers = mRuler->layoutWithView(mDrawingView);
    rulers->addWidget(mClipboardStack, 0, 0, 2, 1);
    mRuler->setVisible(false);

    auto *editor = new QVBoxLayout;
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(0);
    editor->addWidget(mTitleBar);
    // The stretch gives all spare height to the view and its rulers, as both bars have a fixed
    // vertical policy. The page layout below does the same for the width, beside the fixed side
    // bar.
    editor->addLayout(rulers, 1);
    editor->addWidget(mToolBar);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(editor, 1);
    page->addWidget(mSideBar);

    if (ActionHandler *handler = DocumentManager::instance()->actionHandler()) {
        // QWidget::setParent with a parent alone resets the window flags and would turn the menu
        // into a child widget inside the page, so its flags are passed along.
        if (QMenu *menu = handler->createAddSheetMenu()) {
            // The page owns its menu; it stays a pop-up.
            menu->setParent(this, menu->windowFlags());
            mToolBar->sheetAddButton()->setMenu(menu);
        }
    }
    mMagnetPopover = new MagnetPopoverWidget(project, this);
    mToolBar->magnetModeButton()->setPopupWidget(mMagnetPopover);
    // Not tied to activation: a long change that ends while another project is shown still
    // gives this editor back.
    if (project)
        connect(project, &Project::longRunningProcessFinished, this,
                &DrawingProjectWidget::onLongRunningProcessFinished, Qt::QueuedConnection);

    // The settings signal reports later changes only, so the slot is called once by hand to create
    // the preview indicator when OpenGL is off. It uses the title bar and the view, which must
    // exist by now.
    onUseOpenGLChanged();
}

DrawingProjectWidget::~DrawingProjectWidget()
{
    // The docked clipboard is the controller's: it leaves before the strip goes.
    disconnectAndUndock();
    // The pop-overs are created without a parent, so Qt's deletion of the page's children would
    // not reach them.
    clearLayoutSwitchers();
    // The side bar lends the details navigation out of its stack when it goes; the page owns it.
    delete mSideBar;
    mSideBar = nullptr;
    delete mDetailNavigation.data();
}

// Hands the product manager a function that makes editors. The editor is created without a parent,
// so whoever calls the function has to place it and own it. DocumentManager::createMainWindow()
// registers it before it makes the window.
void DrawingProjectWidget::registerProjectWidgetFactory()
{
    ProductManager::setProjectWidgetFactory(
        [](Project *project) { return new DrawingProjectWidget(project); });
}

GraphicsScene *DrawingProjectWidget::graphicsScene() const
{
    return mScene;
}

NavigationWidget *DrawingProjectWidget::detailNavigation() const
{
    return mDetailNavigation.data();
}

SensitiveSideBar *DrawingProjectWidget::sensitiveSideBar() const
{
    return mSensitiveSideBar.data();
}

PreviewIndicator *DrawingProjectWidget::previewIndicator() const
{
    return mPreviewIndicator.data();
}

QPushButton *DrawingProjectWidget::previewTextButton() const
{
    return mTitleBar->previewButton();
}

ZoomSlider *DrawingProjectWidget::zoomSlider() const
{
    return mToolBar->zoomSlider();
}

QTimer *DrawingProjectWidget::detailsRefreshTimer() const
{
    // Null once the details side bar is gone, so callers have to test the result.
    return mSensitiveSideBar ? mSensitiveSideBar->rebuildTimer() : nullptr;
}

QHash<int, PopOverNew *> DrawingProjectWidget::layoutSwitchers() const
{
    // The cache holds guarded pointers, which turn null when a pop-over is deleted elsewhere; the
    // returned copy contains live pop-overs only.
    QHash<int, PopOverNew *> popovers;
    for (auto it = mLayoutSwitchers.cbegin(); it != mLayoutSwitchers.cend(); ++it) {
        if (it.value())
            popovers.insert(it.key(), it.value().data());
    }
    return popovers;
}

// ---- activation

void DrawingProjectWidget::connectActive()
{
    // Every connection made here is appended to mConnections, because disconnectAndUndock() cuts
    // exactly what is in that list. One that is not recorded would survive deactivation and be
    // doubled by the next activation.
    Project *project = mProject.data();
    DocumentManager *controller = DocumentManager::instance();
    UserDefault *settings = UserDefault::instance();
    TitleBar *title = mTitleBar;
    ToolBar *tools = mToolBar;
    auto &c = mConnections;

    c << connect(title->overviewButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onBackButtonClicked);
    c << connect(title->applyEffectButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onEffectSaveButtonClicked);
    c << connect(tools->applyEffectButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onEffectSaveButtonClicked);
    c << connect(title->previewButton(), &QPushButton::clicked, controller,
                 &DocumentManager::onTogglePreviewDrawingMode);
    // Cancel and Overview share one slot, which tells them apart by the display mode: in effect
    // mode it discards the effects, in single-sheet mode it goes to the overview.
    c << connect(title->cancelButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onBackButtonClicked);
    c << connect(title->prevPageButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onPrevSheetButtonClicked);
    c << connect(title->nextPageButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onNextSheetButtonClicked);
    c << connect(title, &TitleBar::sheetChanged, this, &DrawingProjectWidget::onDisplaySheet);
    c << connect(title->newProjectButton(), &QPushButton::clicked, controller,
                 &DocumentManager::onCreateNewProject);
    for (ToolBarButton *advent :
         {tools->adventPosterButton(), tools->adventNormalButton(), tools->adventNumbersButton()})
        c << connect(advent, &QPushButton::clicked, this,
                     &DrawingProjectWidget::onSwitchAdventCalendarViewMode);
    c << connect(tools->zoomSlider(), &ZoomSlider::valueChanged, this, &DrawingProjectWidget::onZoomChanged);
    c << connect(tools->sheetRemoveButton(), &QPushButton::clicked, this,
                 &DrawingProjectWidget::onSheetRemoveButtonClicked);
    c << connect(tools->textBoxButton(), &QPushButton::clicked, controller, &DocumentManager::onAddTextItem);
    c << connect(tools->lineBoxButton(), &QPushButton::clicked, controller, &DocumentManager::onAddLineItem);
    c << connect(tools->imageBoxButton(), &QPushButton::clicked, controller,
                 &DocumentManager::onAddImageItem);
    c << connect(tools->embossingTextButton(), &QPushButton::clicked, controller,
                 &DocumentManager::onAddEmbossingTextItem);
    c << connect(tools->embossingSpineButton(), &QPushButton::clicked, controller,
                 &DocumentManager::onAddEmbossingSpineTextItem);
    if (OverviewDisplayGraphics *overview = mScene->overviewDisplay())
        c << connect(overview, &OverviewDisplayGraphics::displaySheet, this,
                     &DrawingProjectWidget::onDisplaySheet);
    c << connect(tools->saveButton(), &QPushButton::clicked, controller,
                 qOverload<>(&DocumentManager::onSave));
    if (project) {
        c << connect(project, &Project::didModifySheetList, this,
                     &DrawingProjectWidget::onProjectDidModifySheetList);
        c << connect(project, &Project::willModifySheetList, this,
                     &DrawingProjectWidget::onProjectWillModifySheetList);
        c << connect(project, &Project::pageNumberStringsChanged, this,
                     &DrawingProjectWidget::onProjectPageNumberStringsChanged);
        c << connect(project, &Project::orientationChanged, this, &DrawingProjectWidget::onOrientationChanged,
                     Qt::QueuedConnection);
        // Start and step are queued like the finish connected in the constructor. Signals sent
        // from one thread therefore arrive in the order they were sent; a direct one among them
        // could overtake the others.
        c << connect(project, &Project::longRunningProcessStarted, this,
                     &DrawingProjectWidget::onLongRunningProcessStarted, Qt::QueuedConnection);
        c << connect(project, &Project::longRunningProcessStep, this,
                     &DrawingProjectWidget::onLongRunningProcessStep, Qt::QueuedConnection);
        c << connect(project, &PropertyObserver::propertyDidChange, this,
                     &DrawingProjectWidget::onPropertyDidChange);
        c << connect(project, &RootPropertyObserver::undoRedoChanged, this,
                     &DrawingProjectWidget::onUndoStackIndexChanged);
        c << connect(project, &Project::thempackChanged, this,
                     &DrawingProjectWidget::onProjectThemePackChanged);
    }
    c << connect(controller, &DocumentManager::dirtyFlagChanged, this,
                 &DrawingProjectWidget::onDirtyFlagChanged);
    c << connect(tools->undoButton(), &QPushButton::clicked, controller, &DocumentManager::onUndo);
    c << connect(tools->redoButton(), &QPushButton::clicked, controller, &DocumentManager::onRedo);
    c << connect(settings, &UserDefault::rulerActiveChanged, this,
                 &DrawingProjectWidget::onRulerActiveChanged);
    c << connect(settings, &UserDefault::previewDrawingModeChanged, this,
                 &DrawingProjectWidget::onPreviewDrawingModeChangedButton);
    c << connect(settings, &UserDefault::useOpenGLChanged, this, &DrawingProjectWidget::onUseOpenGLChanged);
    c << connect(settings, &UserDefault::itemClipboardActiveChanged, this,
                 &DrawingProjectWidget::onItemClipboardVisibleChanged);
    c << connect(mScene, &GraphicsScene::editItemGraphicsChanged, this,
                 &DrawingProjectWidget::onEditItemChanged);
}

// Docks the shared clipboard, connects the page and then brings its state up to date by hand,
// because what changed while the page was inactive reached none of the slots in mConnections. A
// null clipboard leaves the strip empty.
void DrawingProjectWidget::activate(ItemClipboardWidget *clipboard)
{
    // A second activation without deactivation would connect everything twice.
    if (mActive)
        deactivate();
    // indexOf() gives -1 for a widget that is not in the strip, so a clipboard already docked is
    // not added again. The strip then takes the clipboard's own width, rounded to whole pixels, in
    // place of the constructor's default.
    if (clipboard && mClipboardStack->indexOf(clipboard) < 0) {
        mClipboardStack->addWidget(clipboard);
        clipboard->prepareForDisplay();
        mClipboardStack->setFixedWidth(qRound(clipboard->customWidth()));
        onItemClipboardVisibleChanged(UserDefault::isItemClipboardActive());
    }
    connectActive();
    mConnections << connect(mSideBar, &DrawingProjectWidgetSideBar::applyEffect, this,
                            &DrawingProjectWidget::onEffectSaveButtonClicked);
    mActive = true;

    // The pages are created before documentSideBar() is asked for the cart row. The cart
    // connection is not part of mConnections, which is why deactivate() undoes it separately.
    mSideBar->createPages();
    if (DocumentSideBarWidget *document = mSideBar->documentSideBar()) {
        if (ToolbarCartWidget *cart = document->cartWidget())
            cart->connectCart();
    }
    updateButtons();
    // Editing and the preview may have ended while another project was shown, unseen by this
    // page.
    onEditItemChanged();
    // The view keeps its own preview state, which can differ from the setting after a change made
    // under another project. updateButtons() above has already adjusted the title bar and the
    // indicator; only this slot switches the view too.
    if (mDrawingView->isPreviewShown() != UserDefault::instance()->previewDrawingMode())
        onPreviewDrawingModeChangedButton();
    mSideBar->updateCurrentPage();
    centerView();
    if (Project *project = mProject.data()) {
        if (ImageManager *images = project->imageManager())
            images->dropPendingLoads();
    }
    // Queued, so the activation is complete and control is back in the event loop before painting
    // resumes and dialogs or hints may open.
    QMetaObject::invokeMethod(this, &DrawingProjectWidget::enablePainting, Qt::QueuedConnection);
}

// Counterpart of activate(). The connections go first, so the following steps can no longer
// trigger this page's slots through them; stopping the timer keeps a details rebuild already
// scheduled from running for a page in the background.
void DrawingProjectWidget::deactivate()
{
    disconnectAndUndock();
    mActive = false;
    if (SensitiveSideBar *details = mSensitiveSideBar.data())
        details->rebuildTimer()->stop();
    if (DocumentSideBarWidget *document = mSideBar->documentSideBar()) {
        if (ToolbarCartWidget *cart = document->cartWidget())
            cart->disconnectCart();
    }
    // The queue manager is one for the whole application, so this is not limited to the loads of
    // this page.
    AsyncQueueManager::instance()->cancelPixmapLoads();
}

void DrawingProjectWidget::disconnectAndUndock()
{
    // A connection whose sender has been deleted in the meantime is simply no longer valid, and
    // disconnecting it does nothing.
    for (const QMetaObject::Connection &connection : std::as_const(mConnections))
        disconnect(connection);
    mConnections.clear();
    // The clipboard outlives the page: it leaves the strip without parent.
    while (mClipboardStack->count() > 0) {
        // Index 0 is taken each time because the rest move up after a removal. removeWidget()
        // leaves the stack as the parent, so without setParent(nullptr) the clipboard would be
        // deleted together with this page.
        QWidget *docked = mClipboardStack->widget(0);
        mClipboardStack->removeWidget(docked);
        docked->setParent(nullptr);
    }
}

void DrawingProjectWidget::enablePainting()
{
    // The call arrives from the event loop, so the project may be gone by now. View and scene are
    // repainted in that case too; the rest needs the project.
    Project *project = mProject.data();
    ApplicationClipboard::instance()->setAnimating(false);
    mScene->update();
    mDrawingView->viewport()->update();
    if (!project)
        return;
    const Product *product = project->product();
    // A project without a product counts as enabled. With a disabled product the view is switched
    // off, and its clicks fall through to mousePressEvent() of this page, which offers the change
    // of format.
    const bool enabled = !product || !product->productDisabled();
    mDrawingView->setEnabled(enabled);
    if (mSensitiveSideBar) {
        mSensitiveSideBar->setEnabled(enabled);
        if (enabled)
            updateSensitiveSideBar();
    }
    UserDefault::setUseFaceDetectionAutoFill(true);
    // The dialog appears only if attributes were really replaced, but the flag is cleared either
    // way, so the next activation does not repeat it. Marking the project modified makes the
    // replacement count as an unsaved change.
    if (project->attributeChanged()) {
        const ProductAttributeChangedDialog::ChangeRecord changed = project->replacedAttributes();
        if (!changed.isEmpty()) {
            auto *dialog = new ProductAttributeChangedDialog(project, changed, nullptr);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
        }
        project->setAttributeChanged(false);
        project->setModified(true);
    }
    DocumentManager *controller = DocumentManager::instance();
    if (project->wasRestored())
        controller->showWasRestoredHint();
    if (DocumentManager::worksOnTemporaryFile(project) && project->autoLayoutActive())
        controller->showAutoLayoutHint();
}

// ---- buttons

void DrawingProjectWidget::updateButtons()
{
    // Works out the state of the controls afresh from mode, project, product and selection, so it
    // can be called after any change and in any order. Without a project or while the scene
    // animates it does nothing, and a change that falls into the animation needs another call
    // afterwards.
    Project *project = mProject.data();
    if (!project || mScene->isAnimating())
        return;
    const int m = mScene->displayMode();
    const QList<Sheet *> sheets = project->sheets();
    const bool many = sheets.size() > 1;
    const bool preview = UserDefault::instance()->previewDrawingMode();
    // summary below refers into this object, so state has to stay alive until the end of the
    // method.
    const EditorSelectionState state(this);
    const SelectionSummary &summary = state.selection;
    const Product *product = project->product();
    const bool autoLayout = project->autoLayoutActive();
    const bool locked = project->isEditingLocked();

    TitleBar *title = mTitleBar;
    // The overview makes sense only with more than one sheet. A project with a single sheet gets
    // the New Project button in single-sheet mode instead, and the page chooser is hidden by the
    // same test.
    title->overviewButton()->setVisible(m == GraphicsScene::SingleSheetMode && many && !preview);
    if (m == GraphicsScene::SingleSheetMode) {
        title->overviewButton()->setText(tr("Overview"));
        title->overviewButton()->setShortcut(QKeySequence(Qt::Key_O));
    }
    title->newProjectButton()->setVisible(m == GraphicsScene::OverviewMode ||
                                          (m == GraphicsScene::SingleSheetMode && !many));
    title->pageChooser()->setVisible(m == GraphicsScene::SingleSheetMode && many);
    title->prevPageButton()->hide();
    title->nextPageButton()->hide();
    if (m == GraphicsScene::SingleSheetMode) {
        // With five sheets, index 0 enables only Next and index 4 only Previous. Index -1, when
        // there is no current sheet, disables both.
        const int index = currentSheetIndex();
        title->prevPageButton()->setEnabled(index > 0);
        title->nextPageButton()->setEnabled(index >= 0 && index < sheets.size() - 1);
    }
    title->applyEffectButton()->setVisible(m == GraphicsScene::EffectMode);
    if (m == GraphicsScene::EffectMode)
        title->applyEffectButton()->setEnabled(true);
    title->previewButton()->setVisible(m == GraphicsScene::SingleSheetMode);
    title->cancelButton()->setVisible(m == GraphicsScene::EffectMode);

    ToolBar *tools = mToolBar;
    tools->undoButton()->setVisible(m != GraphicsScene::EffectMode);
    tools->redoButton()->setVisible(m != GraphicsScene::EffectMode);
    tools->applyEffectButton()->setVisible(m == GraphicsScene::EffectMode);
    tools->expertModeButton()->setVisible(product && product->supportsAutoLayout() &&
                                          m != GraphicsScene::EffectMode);
    // Adding and removing sheets belongs to the overview, and a product with a fixed sheet
    // sequence offers neither.
    const bool sheetButtons =
        m == GraphicsScene::OverviewMode && !summary.has(SelectionSummary::FixedSheetSequence);
    tools->sheetAddButton()->setVisible(sheetButtons);
    tools->sheetRemoveButton()->setVisible(sheetButtons);
    const qsizetype selectedSheets = m == GraphicsScene::OverviewMode ? summary.sheets().size() : 0;
    if (sheetButtons) {
        const int pages = Project::pageCount(sheets);
        // Both limits are strict. With a minimum of 20 and a maximum of 40 pages, a project of 20
        // pages can only grow and one of 40 only shrink. Removing also needs a selection that
        // leaves at least one sheet: 3 of 12 will do, 12 of 12 will not.
        tools->sheetAddButton()->setEnabled(product && pages < product->pageCountMax());
        tools->sheetRemoveButton()->setEnabled(product && product->pageCountMin() < pages &&
                                               selectedSheets > 0 && selectedSheets < sheets.size());
    }
    tools->saveButton()->setVisible(m != GraphicsScene::EffectMode);
    tools->saveButton()->setEnabled(project->isModified());
    // Boxes can be added by hand only where the sheet accepts them and neither the automatic
    // layout nor an editing lock is on. The embossing buttons below depend on the cover alone.
    const bool boxes = m == GraphicsScene::SingleSheetMode &&
                       summary.has(SelectionSummary::SheetAcceptsBoxes) && !autoLayout && !locked;
    tools->textBoxButton()->setVisible(boxes);
    tools->lineBoxButton()->setVisible(boxes);
    tools->imageBoxButton()->setVisible(boxes);
    const bool embossing =
        m == GraphicsScene::SingleSheetMode && summary.has(SelectionSummary::OnMaterialCover);
    tools->embossingTextButton()->setVisible(embossing);
    tools->embossingSpineButton()->setVisible(embossing);
    tools->updateExpertModeButton(project);
    tools->magnetModeButton()->setVisible(m == GraphicsScene::SingleSheetMode && !autoLayout && !locked);
    tools->updateAdventButtons(project);

    // Here the slider follows the view; the opposite direction runs through onZoomChanged().
    tools->zoomSlider()->setValue(mDrawingView->zoomScale());
    // The handlers of the settings signals are reused for rulers, preview and clipboard strip, so
    // a change of mode and a change of setting are decided by the same conditions.
    onRulerActiveChanged();
    onPreviewDrawingModeChanged();
    onItemClipboardVisibleChanged(UserDefault::isItemClipboardActive());
    if (m == GraphicsScene::OverviewMode)
        tools->sheetRemoveButton()->setToolTip(selectedSheets > 1 ? tr("Remove selected sheets")
                                                                  : tr("Remove selected sheet"));
}

void DrawingProjectWidget::updateSensitiveSideBar()
{
    // Only schedules the rebuild: it runs later from the details side bar's timer, the one
    // deactivate() stops.
    if (SensitiveSideBar *details = mSensitiveSideBar.data())
        details->scheduleRebuild();
}

void DrawingProjectWidget::onOrientationChanged()
{
    updateButtons();
}

// ---- sheets

int DrawingProjectWidget::currentSheetIndex() const
{
    Project *project = mProject.data();
    // The result is -1 without a project and also when the current sheet is not in the list.
    // Callers have to test for it before they count from the index.
    return project ? int(project->sheets().indexOf(project->currentSheet())) : -1;
}

void DrawingProjectWidget::centerView()
{
    mDrawingView->centerOnCurrentSheet(true);
}

void DrawingProjectWidget::emitCheckOutstandingVisibility()
{
    // Old and new value are both empty: the key alone is the message, sent in the project's name
    // to whoever observes it.
    if (Project *project = mProject.data())
        PropertyObserver::emitPropertyDidChange(project, project, PropertyKey::checkOutstandingVisibility,
                                                QVariant(), QVariant());
}

void DrawingProjectWidget::onNextSheetButtonClicked()
{
    Project *project = mProject.data();
    const int index = currentSheetIndex();
    // The test for a negative index is needed: -1 + 1 is 0 and would show the first sheet. At the
    // end, index 4 of five sheets gives 5 >= 5 and nothing happens.
    if (!project || index < 0 || index + 1 >= project->sheets().size())
        return;
    onDisplaySheet(project->sheets().at(index + 1));
}

void DrawingProjectWidget::onPrevSheetButtonClicked()
{
    Project *project = mProject.data();
    const int index = currentSheetIndex();
    // Covers the first sheet and the missing one (-1) in one test.
    if (!project || index <= 0)
        return;
    onDisplaySheet(project->sheets().at(index - 1));
}

// The common way to a sheet for the arrows, the page chooser, the overview and
// displaySheetAndSelect(). It lets go of the old sheet's loads and selection before the current
// sheet changes, and refreshes the controls only afterwards, as they read the new sheet and mode.
void DrawingProjectWidget::onDisplaySheet(Sheet *s)
{
    Project *project = mProject.data();
    // A sheet of another project (or one already removed) is not shown.
    if (!project || !s || !project->sheets().contains(s))
        return;
    if (project->autoLayoutActive())
        clearLayoutSwitchers();
    AsyncQueueManager::instance()->cancelPixmapLoads();
    if (ImageManager *images = project->imageManager())
        images->dropPendingLoads();
    mScene->clearSelection();
    mScene->onSceneSelectionChanged({});
    project->setCurrentSheet(s);
    // Changing the sheet alone already marks the project as modified. This has to come before
    // updateButtons(), which enables Save from that flag.
    project->setModified(true);
    // From the overview or the effect mode the side bar has to change its page as well; between
    // two sheets in single-sheet mode it stays as it is.
    if (mScene->displayMode() != GraphicsScene::SingleSheetMode) {
        mScene->setDisplayMode(GraphicsScene::SingleSheetMode);
        mSideBar->updateCurrentPage();
    }
    updateButtons();
    updateSensitiveSideBar();
    centerView();
    mMagnetPopover->reload();
    mScene->update();
    emitCheckOutstandingVisibility();
}

void DrawingProjectWidget::displaySheetAndSelect(Sheet *sheet, const QList<QObject *> &objects)
{
    onDisplaySheet(sheet);
    // With nothing to select, the selection stays empty, as onDisplaySheet() left it.
    if (objects.isEmpty())
        return;
    // Only objects of this scene: the scene passes over items without graphics here.
    QList<QObject *> present;
    for (QObject *object : objects) {
        if (object)
            present.append(object);
    }
    mScene->selectObjects(present);
}

void DrawingProjectWidget::onProjectWillModifySheetList()
{
    // Until the matching did-signal, updateForDisplayMode() and updateForSelection() return at
    // once, so they do not work on a sheet list that is half changed. Editing ends here, while the
    // edited item's sheet is still in place.
    mSheetListModifying = true;
    mScene->setEditingItemGraphics(nullptr, QPointF(), false);
}

void DrawingProjectWidget::onProjectDidModifySheetList(const SheetIndexList &sheetIndexList,
                                                       DataTypes::ContainerModifyCommand)
{
    // The flag is lowered first, so that selecting the sheets below can reach updateForSelection()
    // again. Entries without a sheet are skipped, and an empty list leaves the overview selection
    // untouched.
    mSheetListModifying = false;
    if (!sheetIndexList.isEmpty()) {
        QList<Sheet *> sheets;
        for (const auto &entry : sheetIndexList) {
            if (entry.second)
                sheets.append(entry.second);
        }
        mScene->selectOverviewSheets(sheets);
    }
    updateButtons();
    centerView();
}

void DrawingProjectWidget::onProjectPageNumberStringsChanged()
{
    if (mScene->displayMode() == GraphicsScene::OverviewMode) {
        if (OverviewDisplayGraphics *overview = mScene->overviewDisplay())
            overview->updateCaptions();
    }
    mScene->update();
}

void DrawingProjectWidget::onSheetRemoveButtonClicked()
{
    if (ActionHandler *handler = DocumentManager::instance()->actionHandler())
        handler->onRemoveSheet(false);
}

// ---- display modes

void DrawingProjectWidget::onBackButtonClicked()
{
    const int mode = mScene->displayMode();
    if (mode == GraphicsScene::SingleSheetMode) {
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Detailview,
                                                      QStringLiteral("ShowOverview"), QString());
        mScene->setDisplayMode(GraphicsScene::OverviewMode);
        // The preview button is shown only in single-sheet mode, so a preview left on would have
        // no button in the overview to end it.
        UserDefault::instance()->setPreviewDrawingMode(false);
    } else if (mode == GraphicsScene::EffectMode) {
        EffectDisplayGraphics *layer = mScene->effectDisplay();
        // The item is remembered before the layer discards its effects and the mode changes, as it
        // is to be selected again afterwards. The guarded pointer turns null if the item is
        // deleted on the way, and then the selection is emptied.
        QPointer<ImageItem> item = layer ? layer->imageItem() : nullptr;
        if (layer)
            layer->discardEffects();
        mScene->setDisplayMode(GraphicsScene::SingleSheetMode);
        if (item)
            mScene->selectItems({item.data()});
        else
            mScene->selectItems({});
    }
}

void DrawingProjectWidget::onEffectSaveButtonClicked()
{
    // Three signals lead here: the apply buttons of title bar and tool bar, and the side bar's
    // applyEffect. Whichever comes after effect mode has ended is ignored.
    if (mScene->displayMode() != GraphicsScene::EffectMode)
        return;
    if (EffectSideBarWidget *effects = mSideBar->effectSideBar())
        effects->returnToFirstPages(false);
    EffectDisplayGraphics *layer = mScene->effectDisplay();
    QPointer<ImageItem> item = layer ? layer->imageItem() : nullptr;
    // Same sequence as the cancel path in onBackButtonClicked(), except that the effects are
    // applied, which must happen while the layer still has its item and the scene is in effect
    // mode.
    if (layer)
        layer->applyEffects();
    // The side bar lets go of its target before the mode changes, so it no longer points to the
    // image once the effect layer is left.
    mSideBar->setEffectTarget(nullptr);
    mScene->setDisplayMode(GraphicsScene::SingleSheetMode);
    if (item)
        mScene->selectItems({item.data()});
    else
        mScene->selectItems({});
}

void DrawingProjectWidget::updateForDisplayMode()
{
    // While the sheet list changes this does nothing; onProjectDidModifySheetList() updates the
    // buttons and centers the view once the list is complete.
    if (mSheetListModifying)
        return;
    updateButtons();
    updateSensitiveSideBar();
    centerView();
    mSideBar->updateCurrentPage();
    emitCheckOutstandingVisibility();
}

void DrawingProjectWidget::updateForSelection(const QList<ItemGraphics *> &selection)
{
    // In effect mode the side bar shows the effects and the tool bar has no item buttons, so a
    // selection change has nothing to update there.
    if (mSheetListModifying || mScene->displayMode() == GraphicsScene::EffectMode)
        return;
    if (DocumentSideBarWidget *document = mSideBar->documentSideBar()) {
        QList<QPointer<QObject>> objects;
        // Graphics without a model item are left out. The list passed on holds guarded pointers,
        // so an item deleted during the tab switch reads as null.
        for (ItemGraphics *graphics : selection) {
            if (graphics && graphics->item())
                objects.append(graphics->item());
        }
        document->switchTabForSelection(objects);
    }
    updateButtons();
    updateSensitiveSideBar();
}

void DrawingProjectWidget::onEditItemChanged()
{
    // The title bar is off while an item is being edited, so its buttons cannot change the sheet
    // or the mode under the open editor.
    mTitleBar->setEnabled(!mScene->editingItemGraphics());
}

// ---- preview, zoom, rulers, clipboard, saving

void DrawingProjectWidget::onPreviewDrawingModeChanged()
{
    const bool preview = UserDefault::instance()->previewDrawingMode();
    mTitleBar->setPreviewActive(preview);
    // The indicator exists only without OpenGL. With OpenGL there is no widget to show or hide,
    // and the view is repainted instead.
    if (PreviewIndicator *indicator = mPreviewIndicator.data())
        indicator->setVisible(preview);
    else
        mDrawingView->viewport()->update();
}

void DrawingProjectWidget::onPreviewDrawingModeChangedButton()
{
    onPreviewDrawingModeChanged();
    const bool preview = UserDefault::instance()->previewDrawingMode();
    Project *project = mProject.data();
    const bool many = project && project->sheets().size() > 1;
    // Repeats the condition from updateButtons(), which does not run on this path.
    mTitleBar->overviewButton()->setVisible(mScene->displayMode() == GraphicsScene::SingleSheetMode && many &&
                                            !preview);
    // preview is captured by value, so each queued call carries the state of its own change. After
    // two quick toggles the calls run in order and the view ends with the later one.
    QPointer<DrawingView> view = mDrawingView;
    QMetaObject::invokeMethod(
        mDrawingView,
        [view, preview] {
            if (view)
                view->onPreviewModeChanged(preview);
        },
        Qt::QueuedConnection);
    mScene->setFocus();
}

void DrawingProjectWidget::onUseOpenGLChanged()
{
    if (UserDefault::instance()->useOpenGL()) {
        // Deleting a null pointer has no effect, so repeated calls do no harm. The guarded pointer
        // is null afterwards, which lets the other branch create a new indicator when OpenGL is
        // switched off again.
        delete mPreviewIndicator.data();
    } else if (!mPreviewIndicator) {
        mPreviewIndicator = new PreviewIndicator(mDrawingView);
    }
    onPreviewDrawingModeChanged();
}

void DrawingProjectWidget::onZoomChanged(double zoomScale)
{
    mDrawingView->onZoomChanged(zoomScale);
}

void DrawingProjectWidget::onRulerActiveChanged()
{
    Project *project = mProject.data();
    // A page that is not on screen keeps its rulers as they are; they are decided again by the
    // next updateButtons() that finds it visible.
    if (!mRuler || !isVisible() || !project)
        return;
    mRuler->setVisible(mScene->displayMode() == GraphicsScene::SingleSheetMode &&
                       UserDefault::instance()->rulerActive() && !project->autoLayoutActive());
}

void DrawingProjectWidget::onItemClipboardVisibleChanged(bool visible)
{
    Project *project = mProject.data();
    // The setting alone is not enough: without a project or under the automatic layout the strip
    // stays hidden even if the clipboard is switched on.
    mClipboardStack->setVisible(visible && project && !project->autoLayoutActive());
}

void DrawingProjectWidget::onDirtyFlagChanged()
{
    Project *project = mProject.data();
    mToolBar->saveButton()->setEnabled(project && project->isModified());
}

void DrawingProjectWidget::onUndoStackIndexChanged()
{
    Project *project = mProject.data();
    // With automatic saving on, each change of the undo stack saves the project, except while the
    // controller is compacting that project's file, so the two do not work on the file at once.
    if (project && UserDefault::instance()->autoSaveActive() &&
        !DocumentManager::instance()->isCompactingFileOf(project))
        project->autoSave();
}

void DrawingProjectWidget::onSwitchAdventCalendarViewMode()
{
    // sender() is set only during a signal, so a direct call ends here. The mode is the number in
    // the button's dynamic property "data"; a button without it would give 0.
    auto *button = qobject_cast<ToolBarButton *>(sender());
    Project *project = mProject.data();
    if (!button || !project)
        return;
    project->setAdventDisplayMode(button->property("data").toInt());
    mToolBar->updateAdventButtons(project);
}

void DrawingProjectWidget::switchToNewProjectMode()
{
    if (MainWindow *window = DocumentManager::instance()->mainWindow())
        window->switchToNewProjectMode(false);
}

// ---- layout switchers

void DrawingProjectWidget::showLayoutSwitcher(int pagePosition, const QPointF &scenePos)
{
    mLayoutSwitcherRequests.append({pagePosition, scenePos});
    Project *project = mProject.data();
    if (!project)
        return;
    // All pop-overs are closed first, the one for the requested position included, so at most one
    // is open and it is placed anew each time.
    for (const QPointer<PopOverNew> &popover : std::as_const(mLayoutSwitchers)) {
        if (popover)
            popover->close();
    }
    // An unknown position and a pop-over deleted meanwhile both give null, and a new one is built.
    // Otherwise the cached one is only moved and shown again.
    PopOverNew *popover = mLayoutSwitchers.value(pagePosition).data();
    if (!popover) {
        auto *switcher = new LayoutSwitcher(project, pagePosition);
        popover = new PopOverNew(switcher, false, true, nullptr);
        popover->setFixedSize(kLayoutSwitcherWidth, kLayoutSwitcherHeight);
        popover->setBoundingWidget(mDrawingView);
        mLayoutSwitchers.insert(pagePosition, popover);
    }
    // Two steps lead from the scene to the screen. If the scene point lies at (200, 100) in the
    // viewport and the viewport's corner at (300, 150) on the screen, the pop-over goes to (500,
    // 250).
    const QPoint inView = mDrawingView->mapFromScene(scenePos);
    popover->moveToPoint(mDrawingView->viewport()->mapToGlobal(inView));
    popover->show();
}

void DrawingProjectWidget::clearLayoutSwitchers()
{
    // The member is emptied before anything is hidden, so a request arriving in between builds a
    // new pop-over and does not pick up one that is about to be deleted.
    const QHash<int, QPointer<PopOverNew>> cached = mLayoutSwitchers;
    mLayoutSwitchers.clear();
    // The clearing change may come from the switcher itself (a layout chosen there inserts and
    // removes boxes), whose click handling is still running: the pop-overs go once it returned.
    for (const QPointer<PopOverNew> &popover : cached) {
        if (!popover)
            continue;
        popover->hide();
        popover->deleteLater();
    }
}

void DrawingProjectWidget::onProjectThemePackChanged()
{
    clearLayoutSwitchers();
}

// ---- property reactions

void DrawingProjectWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                               const QVariant &, const QVariant &)
{
    Project *project = mProject.data();
    if (!project || !property)
        return;
    // Only a sheet's size matters here, and only in single-sheet mode, where the view is centered
    // on that sheet.
    if (propertyKey == PropertyKey::size && qobject_cast<Sheet *>(property)) {
        if (mScene->displayMode() == GraphicsScene::SingleSheetMode)
            centerView();
        return;
    }
    // The key has to come from the project itself. Buttons, switchers, scene and menus all depend
    // on the layout mode, so each is brought up to date here.
    if (propertyKey == PropertyKey::autoLayoutActive && property == project) {
        updateButtons();
        clearLayoutSwitchers();
        mScene->onProjectAutoLayoutDidChange();
        // Every menu: the Edit commands that add boxes follow the layout mode too.
        DocumentManager::instance()->updateMenus();
        mToolBar->updateExpertModeButton(project);
        emit mDrawingView->zoomChanged();
        return;
    }
    // Under the automatic layout a box added or removed changes the layout, so the cached
    // switchers are dropped and built again on the next request.
    if (propertyKey == PropertyKey::insertItem || propertyKey == PropertyKey::removeItem) {
        if (project->autoLayoutActive())
            clearLayoutSwitchers();
        return;
    }
    if (!qobject_cast<Item *>(property))
        return;
    // A changed style of a text item is left out, so formatting text does not rebuild the details
    // beside it on every step.
    if (propertyKey == PropertyKey::imageHash || propertyKey == PropertyKey::externalImageHash ||
        (propertyKey == PropertyKey::itemStyle && !qobject_cast<TextItem *>(property))) {
        updateButtons();
        updateSensitiveSideBar();
    }
}

// ---- long-running process

void DrawingProjectWidget::onLongRunningProcessStarted(const QString &text)
{
    // A second start during a running process is ignored; the text of the first one stays and a
    // single finish ends both.
    if (mLongRunningProcess)
        return;
    // Disabling the page and letting the mouse pass through it go together, and both are taken
    // back in onLongRunningProcessFinished().
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (ShowProgressDisplayGraphics *progress = mScene->showProgressDisplay()) {
        progress->setText(text);
        // Over the part of the page the view shows now, wherever it was scrolled to.
        progress->onVisibleAreaChanged();
        progress->show();
        progress->update();
    }
    if (PreviewIndicator *indicator = mPreviewIndicator.data())
        indicator->hide();
    ApplicationClipboard::instance()->setAnimating(false);
    mLongRunningProcess = true;
}

void DrawingProjectWidget::onLongRunningProcessStep(double step)
{
    if (ShowProgressDisplayGraphics *progress = mScene->showProgressDisplay())
        progress->setProgress(step);
}

void DrawingProjectWidget::onLongRunningProcessFinished()
{
    ShowProgressDisplayGraphics *progress = mScene->showProgressDisplay();
    if (progress)
        progress->restart();
    // This slot stays connected while the page is inactive, so a finish can arrive for a process
    // whose start was never seen here. The progress display is then only reset, and the page's
    // enabled state is left alone.
    if (!mLongRunningProcess)
        return;
    ApplicationClipboard::instance()->setAnimating(false);
    setEnabled(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (progress)
        progress->hide();
    mLongRunningProcess = false;
    mDrawingView->viewport()->update();
    mScene->update();
}

// ---- input

void DrawingProjectWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Plus)
        mToolBar->zoomSlider()->zoomStep(true);
    else if (event->key() == Qt::Key_Minus)
        mToolBar->zoomSlider()->zoomStep(false);
    // The base class gets the event in any case, also after a zoom step.
    ProjectWidget::keyPressEvent(event);
}

void DrawingProjectWidget::mousePressEvent(QMouseEvent *event)
{
    Project *project = mProject.data();
    const Product *product = project ? project->product() : nullptr;
    // Reached when the view was disabled in enablePainting() for a disabled product: the press
    // then passes from the view to the page. Presses outside the view's area, on the bars for
    // example, do not start the change of format.
    if (event->button() == Qt::LeftButton && product && product->productDisabled() &&
        mDrawingView->geometry().contains(event->position().toPoint()))
        DocumentManager::instance()->onFormatChange();
    ProjectWidget::mousePressEvent(event);
}
