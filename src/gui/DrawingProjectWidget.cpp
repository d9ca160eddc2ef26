// Editor page: view, bars and the sheet switch.
#include "gui/DrawingProjectWidget.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ShowProgressDisplayGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidgetSideBar.h"
#include "gui/EffectSideBarWidget.h"
#include "gui/HighlightButton.h"
#include "gui/ZoomSlider.h"
#include "model/ImageItem.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"
#include "util/ApplicationClipboard.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDetailsRefreshMs = 200;

} // namespace

DrawingProjectWidget::DrawingProjectWidget(Project *project, QWidget *parent) : ProjectWidget(project, parent)
{
    mTitleBar = new TitleBar(this);
    mPreviewTextButton = mTitleBar->previewButton();

    mView = new DrawingView(this);
    mToolBar = new ToolBar(this);
    mZoomSlider = mToolBar->zoomSlider();
    // Undo and redo are enabled by the edit command handler once there is a step.
    mToolBar->undoButton()->setEnabled(false);
    mToolBar->redoButton()->setEnabled(false);
    connect(mToolBar->undoButton(), &QPushButton::clicked, this,
            [] { DocumentManager::instance()->onUndo(); });
    connect(mToolBar->redoButton(), &QPushButton::clicked, this,
            [] { DocumentManager::instance()->onRedo(); });
    mSideBar = new DrawingProjectWidgetSideBar(this);
    // The window gives the page its width: the bars take what is left beside the side bar and
    // never widen the page with controls it would hide in the current mode.
    for (QWidget *bar : {static_cast<QWidget *>(mTitleBar), static_cast<QWidget *>(mToolBar)}) {
        bar->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    auto *editor = new QVBoxLayout;
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setSpacing(0);
    editor->addWidget(mView, 1);
    editor->addWidget(mToolBar);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addLayout(editor, 1);
    body->addWidget(mSideBar);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(mTitleBar);
    page->addLayout(body, 1);

    mDetailsRefreshTimer.setSingleShot(true);
    mDetailsRefreshTimer.setInterval(animationDuration(kDetailsRefreshMs));

    connect(mZoomSlider, &ZoomSlider::valueChanged, mView, &DrawingView::onZoomChanged);
    connect(mPreviewTextButton, &QPushButton::clicked, this,
            &DrawingProjectWidget::onPreviewTextButtonClicked);
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &DrawingProjectWidget::onPreviewDrawingModeChanged);
    if (project) {
        connect(project, &Project::longRunningProcessStarted, this,
                &DrawingProjectWidget::onLongRunningProcessStarted, Qt::QueuedConnection);
        connect(project, &Project::longRunningProcessFinished, this,
                &DrawingProjectWidget::onLongRunningProcessFinished, Qt::QueuedConnection);
    }
}

void DrawingProjectWidget::onLongRunningProcessStarted(const QString &text)
{
    if (mLongRunningProcess)
        return;
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (GraphicsScene *scene = graphicsScene()) {
        if (ShowProgressDisplayGraphics *progress = scene->showProgressDisplay()) {
            progress->setText(text);
            progress->show();
            progress->update();
        }
    }
    ApplicationClipboard::instance()->setAnimating(false);
    mLongRunningProcess = true;
}

void DrawingProjectWidget::showLayoutSwitcher(int elementType, const QPointF &scenePos)
{
    mLayoutSwitcherRequests.append({elementType, scenePos});
}

void DrawingProjectWidget::onLongRunningProcessFinished()
{
    GraphicsScene *scene = graphicsScene();
    ShowProgressDisplayGraphics *progress = scene ? scene->showProgressDisplay() : nullptr;
    if (progress)
        progress->restart();
    if (!mLongRunningProcess)
        return;
    ApplicationClipboard::instance()->setAnimating(false);
    setEnabled(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (progress)
        progress->hide();
    mLongRunningProcess = false;
    mView->viewport()->update();
    if (scene)
        scene->update();
}

void DrawingProjectWidget::registerProjectWidgetFactory()
{
    ProductManager::setProjectWidgetFactory(
        [](Project *project) { return new DrawingProjectWidget(project); });
}

GraphicsScene *DrawingProjectWidget::graphicsScene() const
{
    return mView ? mView->graphicsScene() : nullptr;
}

void DrawingProjectWidget::activate(ItemClipboardWidget *) {}

void DrawingProjectWidget::deactivate() {}

void DrawingProjectWidget::showSheetAt(int offset)
{
    Project *project = mProject.data();
    if (!project)
        return;
    const QList<Sheet *> sheets = project->sheets();
    const qsizetype at = sheets.indexOf(project->currentSheet());
    const qsizetype target = at + offset;
    if (at < 0 || target < 0 || target >= sheets.size())
        return;
    project->setCurrentSheet(sheets.at(target));
    mView->centerOnCurrentSheet(false);
}

void DrawingProjectWidget::onNextSheetButtonClicked()
{
    showSheetAt(1);
}

void DrawingProjectWidget::onPrevSheetButtonClicked()
{
    showSheetAt(-1);
}

void DrawingProjectWidget::onOrientationChanged()
{
    // The bar buttons that follow the orientation come with the bars' own commands.
    emit orientationUpdated();
}

void DrawingProjectWidget::onEffectSaveButtonClicked()
{
    GraphicsScene *scene = graphicsScene();
    if (!scene || scene->displayMode() != GraphicsScene::EffectMode)
        return;
    EffectSideBarWidget *effectSideBar = findChild<EffectSideBarWidget *>();
    if (effectSideBar)
        effectSideBar->returnToFirstPages(false);
    EffectDisplayGraphics *display = scene->effectDisplay();
    QPointer<ImageItem> item = display ? display->imageItem() : nullptr;
    if (display)
        display->applyEffects();
    if (effectSideBar)
        effectSideBar->setImageItem(nullptr);
    scene->setDisplayMode(GraphicsScene::SingleSheetMode);
    if (item)
        scene->selectItems({item.data()});
}

void DrawingProjectWidget::onDisplaySheet(Sheet *sheet)
{
    Project *project = mProject.data();
    if (!project || !sheet || !project->sheets().contains(sheet))
        return;
    project->setCurrentSheet(sheet);
    if (GraphicsScene *scene = graphicsScene())
        scene->setDisplayMode(GraphicsScene::SingleSheetMode);
    mView->centerOnCurrentSheet(false);
}

void DrawingProjectWidget::onPreviewTextButtonClicked()
{
    UserDefault *settings = UserDefault::instance();
    settings->setPreviewDrawingMode(!settings->previewDrawingMode());
}

void DrawingProjectWidget::onPreviewDrawingModeChanged(bool on)
{
    mTitleBar->setPreviewActive(on);
    mView->onPreviewModeChanged(on);
}
