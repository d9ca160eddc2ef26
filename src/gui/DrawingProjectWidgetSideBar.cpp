// Side bar of the editor page: its two pages and the relay of the effect page's request.
#include "gui/DrawingProjectWidgetSideBar.h"

#include "graphics/GraphicsScene.h"
#include "gui/DocumentSideBarWidget.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EffectSideBarWidget.h"
#include "gui/PixelWidget.h"
#include "gui/SideBarToolBar.h"
#include "util/DataTypes.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include <algorithm>

DrawingProjectWidgetSideBar::DrawingProjectWidgetSideBar(DrawingProjectWidget *editor)
    : StyleAbleWidget(editor), mEditor(editor)
{
    setObjectName(QStringLiteral("DrawingProjectWidgetSideBar"));
    mBorderLine = new PixelWidget(Qt::Vertical, this);
    mBorderLine->setObjectName(QStringLiteral("sideBarLeftBorder"));
    mStack = new QStackedWidget(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mBorderLine);
    layout->addWidget(mStack, 1);
}

void DrawingProjectWidgetSideBar::setCustomWidth(int width)
{
    setFixedWidth(std::max(0, width));
}

void DrawingProjectWidgetSideBar::createPages()
{
    if (!mDocumentPage) {
        mDocumentPage = new DocumentSideBarWidget(mEditor.data(), this);
        SideBarToolBar *tabs = mDocumentPage->toolBar();
        tabs->setDesignToolTip(tr("show design"));
        tabs->setPhotosToolTip(tr("show my photos"));
        tabs->setDetailsToolTip(tr("show product details"));
        mStack->addWidget(mDocumentPage);
    }
    if (!mEffectPage) {
        mEffectPage = new EffectSideBarWidget(mEditor.data(), this);
        SideBarToolBar *tabs = mEffectPage->toolBar();
        tabs->setPhotosToolTip(tr("use preset effects"));
        tabs->setDetailsToolTip(tr("create own effects"));
        connect(mEffectPage.data(), &EffectSideBarWidget::applyEffect, this,
                &DrawingProjectWidgetSideBar::applyEffect);
        mStack->addWidget(mEffectPage);
    }
    mEffectPage->setupPages(DataTypes::MyPhotosTab);
    mDocumentPage->setupPages(DataTypes::MyPhotosTab);
}

void DrawingProjectWidgetSideBar::updateCurrentPage()
{
    DrawingProjectWidget *editor = mEditor.data();
    GraphicsScene *scene = editor ? editor->graphicsScene() : nullptr;
    if (scene && scene->displayMode() == GraphicsScene::EffectMode) {
        if (EffectSideBarWidget *effects = mEffectPage.data()) {
            mStack->setCurrentWidget(effects);
            effects->reloadPages();
        }
    } else if (DocumentSideBarWidget *document = mDocumentPage.data()) {
        mStack->setCurrentWidget(document);
    }
}

DocumentSideBarWidget *DrawingProjectWidgetSideBar::documentSideBar() const
{
    return mDocumentPage.data();
}

EffectSideBarWidget *DrawingProjectWidgetSideBar::effectSideBar() const
{
    return mEffectPage.data();
}

ToolbarNavigationWidget *DrawingProjectWidgetSideBar::currentPage() const
{
    return qobject_cast<ToolbarNavigationWidget *>(mStack->currentWidget());
}

void DrawingProjectWidgetSideBar::setActiveTab(int tab)
{
    if (ToolbarNavigationWidget *page = currentPage())
        page->toolBar()->setActiveTab(DataTypes::ActivatedTab(tab));
}

int DrawingProjectWidgetSideBar::activeTab() const
{
    ToolbarNavigationWidget *page = currentPage();
    return page ? int(page->toolBar()->activeTab()) : -1;
}

void DrawingProjectWidgetSideBar::setEffectTarget(ImageItem *item)
{
    if (EffectSideBarWidget *effects = mEffectPage.data())
        effects->setImageItem(item);
}
