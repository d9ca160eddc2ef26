// The frame of an editor side bar: a stack of up to three pages (navigation stacks for the tabs
// Details, My Photos and Design, `DataTypes::ActivatedTab`) above the tab bar, with the cart row
// above them when asked for. Subclasses make the pages; the frame does not own them: pages may
// belong to someone else (the editor's property navigation), so the frame takes them out of its
// stack, parentless, when it goes. It is the tab bar's delegate and allows every change.
#pragma once

#include "gui/NavigationWidget.h"
#include "gui/SideBarToolBarDelegate.h"
#include "util/DataTypes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DrawingProjectWidget;
class QStackedWidget;
class SideBarToolBar;
class ToolbarCartWidget;

class ToolbarNavigationWidget : public QWidget, public SideBarToolBarDelegate
{
    Q_OBJECT

public:
    // `owner` is the editor this side bar serves (not owned). The Design tab stays hidden until
    // there is a background page.
    ToolbarNavigationWidget(DrawingProjectWidget *owner, bool withCart, QWidget *parent = nullptr);
    ~ToolbarNavigationWidget() override;

    // Makes the pages ("sideBarImagePage", "sideBarDetailPage" once, "sideBarBackgroundPage") and
    // shows `tab`. A page already in the stack is not added again.
    void setupPages(int tab);
    // The stack's current page; null when there is none.
    NavigationWidget *currentNavigationWidget() const;
    // With `UserDefault::automaticSidebarSwitch` on and exactly one object selected, shows the
    // Details tab for a text box, an embossing or spine text, a line, and an image box that holds
    // a photo while no drag runs (class names compared exactly). Anything else changes nothing.
    void switchTabForSelection(const QList<QPointer<QObject>> &selection);
    bool shouldChangeToTab(int tab) override;

    // Null once the editor is gone.
    DrawingProjectWidget *owner() const;
    QStackedWidget *stackedWidget() const { return mStackedWidget; }
    SideBarToolBar *toolBar() const { return mToolBar; }
    // Null without the cart row.
    ToolbarCartWidget *cartWidget() const { return mCartWidget; }
    NavigationWidget *imagePage() const { return mImagePage; }
    NavigationWidget *detailPage() const { return mDetailPage; }
    NavigationWidget *backgroundPage() const { return mBackgroundPage; }

public slots:
    // Makes the tab's page current (a missing page keeps the current one); the Design tab also
    // has the design list refreshed (`ThemePackManager::themePackDefinitionsChanged`). Values that
    // name no tab change nothing.
    void onToolBarActivatedButtonChanged(DataTypes::ActivatedTab btn);
    // Takes the page out of the stack it is in and leaves it without parent; nothing for null or a
    // page that is in no stack.
    void removeFromStackedWidget(NavigationWidget *nav);

protected:
    // Another page became the current one; nothing in the base.
    virtual void navigationWidgetChanged(NavigationWidget *current);
    // Whether this side bar holds pages for its tabs; true here and in every side bar so far.
    virtual bool hostsPages() const;
    // The page factories: the My Photos page (for the tab being set up), the Details page and
    // the Design page (none in the base). A null page leaves its tab without a page.
    virtual NavigationWidget *createImagePage(int tab) = 0;
    virtual NavigationWidget *createDetailPage() = 0;
    virtual NavigationWidget *createBackgroundPage();

private:
    // Names the page and puts it into the stack, unless it is null or there already.
    void addPage(NavigationWidget *page, const QString &name);

    QPointer<DrawingProjectWidget> mOwner;
    QStackedWidget *mStackedWidget = nullptr;
    QPointer<NavigationWidget> mImagePage;
    QPointer<NavigationWidget> mDetailPage;
    QPointer<NavigationWidget> mBackgroundPage;
    SideBarToolBar *mToolBar = nullptr;
    ToolbarCartWidget *mCartWidget = nullptr;
};
