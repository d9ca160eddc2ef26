// Side-bar frame: its stack of tab pages, the tab bar, the cart row and the switch to Details.
#include "gui/ToolbarNavigationWidget.h"

#include "core/UserDefault.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/SideBarToolBar.h"
#include "gui/ToolbarCartWidget.h"
#include "gui/WidgetStyles.h"
#include "model/ImageItem.h"
#include "util/DragManager.h"
#include "util/ThemePackManager.h"

#include <QStackedWidget>
#include <QVBoxLayout>

// Builds only the frame. The page factories are virtual, so `setupPages` has to be called once the
// subclass is constructed.
ToolbarNavigationWidget::ToolbarNavigationWidget(DrawingProjectWidget *owner, bool withCart, QWidget *parent)
    : QWidget(parent), mOwner(owner)
{
    mStackedWidget = new QStackedWidget(this);
    mToolBar = new SideBarToolBar(false, this);
    mToolBar->setDelegate(this);
    // Without the cart row the pointer stays null, which the layout code below checks.
    if (withCart)
        mCartWidget = new ToolbarCartWidget(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (mCartWidget)
        layout->addWidget(mCartWidget);
    layout->addWidget(mStackedWidget);
    layout->addWidget(mToolBar);

    connect(mToolBar, &SideBarToolBar::activeButtonChanged, this,
            &ToolbarNavigationWidget::onToolBarActivatedButtonChanged);
}

ToolbarNavigationWidget::~ToolbarNavigationWidget()
{
    // The pages are not ours: they leave the stack before it is destroyed with this widget. A page
    // that another side bar has taken over since (a document's navigator) stays where it is.
    for (NavigationWidget *page : {mImagePage.data(), mDetailPage.data(), mBackgroundPage.data()}) {
        // Adding a page to a stack makes the stack its parent, so the parent tells whether the
        // page is still here. Pages deleted by their owner have become null. The stack itself is
        // still alive, as child widgets are destroyed after this body.
        if (page && page->parentWidget() == mStackedWidget)
            removeFromStackedWidget(page);
    }
}

DrawingProjectWidget *ToolbarNavigationWidget::owner() const
{
    return mOwner;
}

void ToolbarNavigationWidget::addPage(NavigationWidget *page, const QString &name)
{
    if (!page || mStackedWidget->indexOf(page) >= 0)
        return;
    page->setObjectName(name);
    mStackedWidget->addWidget(page);
}

void ToolbarNavigationWidget::setupPages(int tab)
{
    // The image and background factories run on every call and may hand back a page they gave
    // before, which `addPage` then skips. The Details page is made only while its guarded pointer
    // is null, so one deleted in the meantime is made anew.
    mImagePage = createImagePage(tab);
    addPage(mImagePage, QStringLiteral("sideBarImagePage"));
    if (!mDetailPage) {
        mDetailPage = createDetailPage();
        addPage(mDetailPage, QStringLiteral("sideBarDetailPage"));
    }
    mBackgroundPage = createBackgroundPage();
    addPage(mBackgroundPage, QStringLiteral("sideBarBackgroundPage"));

    // The button follows the factory's result on each setup, so a null page hides the Design tab.
    mToolBar->setDesignButtonVisible(!mBackgroundPage.isNull());
    mToolBar->setActiveTab(DataTypes::ActivatedTab(tab));
    // Called directly, so the page switch does not depend on the tab bar emitting its signal. If
    // the signal comes as well, the second pass finds the page already current and reports no
    // change.
    onToolBarActivatedButtonChanged(DataTypes::ActivatedTab(tab));
}

void ToolbarNavigationWidget::onToolBarActivatedButtonChanged(DataTypes::ActivatedTab btn)
{
    // Remembered so that subclasses hear only of real changes. The first page added to an empty
    // stack becomes current by itself, so choosing it right afterwards reports nothing.
    NavigationWidget *before = currentNavigationWidget();
    switch (btn) {
    case DataTypes::DetailsTab:
        if (mDetailPage)
            mStackedWidget->setCurrentWidget(mDetailPage);
        break;
    case DataTypes::MyPhotosTab:
        if (mImagePage)
            mStackedWidget->setCurrentWidget(mImagePage);
        break;
    case DataTypes::DesignTab:
        if (mBackgroundPage) {
            mStackedWidget->setCurrentWidget(mBackgroundPage);
            // Emitted on each choice of the Design tab, even when its page was already showing.
            emit ThemePackManager::instance()->themePackDefinitionsChanged();
        }
        break;
    default:
        // Leaves before the notification and the repolish, so an unknown value has no effect at
        // all.
        return;
    }
    NavigationWidget *current = currentNavigationWidget();
    if (current && current != before)
        navigationWidgetChanged(current);
    repolish(this);
}

void ToolbarNavigationWidget::removeFromStackedWidget(NavigationWidget *nav)
{
    if (!nav)
        return;
    // Looks at the page's parent and not at `mStackedWidget`, so a page sitting in another side
    // bar's stack is taken out of that one.
    auto *stack = qobject_cast<QStackedWidget *>(nav->parentWidget());
    if (!stack)
        return;
    stack->removeWidget(nav);
    // `removeWidget` neither deletes the page nor changes its parent. Without this line the stack
    // would still delete the page along with itself. From here on the page's owner has to keep or
    // delete it.
    nav->setParent(nullptr);
}

NavigationWidget *ToolbarNavigationWidget::currentNavigationWidget() const
{
    // Null for an empty stack, and also for a current widget that is not a `NavigationWidget`.
    return qobject_cast<NavigationWidget *>(mStackedWidget->currentWidget());
}

void ToolbarNavigationWidget::switchTabForSelection(const QList<QPointer<QObject>> &selection)
{
    if (!UserDefault::automaticSidebarSwitch() || selection.size() != 1)
        return;
    // The entries are guarded pointers, so an object deleted since it was selected reads as null.
    QObject *object = selection.constFirst();
    if (!object)
        return;
    // The exact class: subclasses do not count as their base.
    const char *name = object->metaObject()->className();
    bool switchTab = false;
    if (qstrcmp(name, "ImageItem") == 0) {
        const auto *image = qobject_cast<const ImageItem *>(object);
        // An empty image box, or one selected while a drag runs, leaves the current tab alone.
        switchTab = image && image->hasImage() && !DragManager::instance()->isDragging();
    } else {
        switchTab = qstrcmp(name, "TextItem") == 0 || qstrcmp(name, "EmbossingTextItem") == 0 ||
                    qstrcmp(name, "SpineTextItem") == 0 || qstrcmp(name, "LineItem") == 0;
    }
    if (!switchTab)
        return;
    // The page is switched first and the tab bar is then brought in line, so both show Details.
    onToolBarActivatedButtonChanged(DataTypes::DetailsTab);
    mToolBar->setActiveTab(DataTypes::DetailsTab);
}

bool ToolbarNavigationWidget::shouldChangeToTab(int)
{
    return true;
}

void ToolbarNavigationWidget::navigationWidgetChanged(NavigationWidget *) {}

bool ToolbarNavigationWidget::hostsPages() const
{
    return true;
}

// Subclasses without a Design tab can leave this as it is, since `setupPages` hides the tab's
// button for a null page.
NavigationWidget *ToolbarNavigationWidget::createBackgroundPage()
{
    return nullptr;
}
