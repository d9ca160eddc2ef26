// A page of a navigation stack. The stack tells the page about every transition through the
// virtual hooks below (in their fixed slot order); subclasses put their content into the page's
// vertical layout, or hand one content widget to setContentWidget.
//
// The page is a child of the stack that owns it. Pages start hidden: the stack shows them when
// they are pushed. A page deleted while it is in its stack is forgotten by the stack.
#pragma once

#include "gui/ApplicationStyleLoader.h"
#include "gui/StyleAbleWidget.h"

#include <QDateTime>
#include <QPointer>

class NavigationWidget;
class QScrollArea;
class QVBoxLayout;

class NavigationPage : public StyleAbleWidget
{
    Q_OBJECT

    friend class NavigationWidget;

public:
    // `navigationWidget` owns the page and is its parent; `openerPage` is the page that opened it
    // (kept for the page, the stack never reads it). A page made without a stack is adopted by the
    // first stack it is pushed onto.
    explicit NavigationPage(NavigationWidget *navigationWidget, NavigationPage *openerPage = nullptr);
    ~NavigationPage() override;

    NavigationWidget *navigationWidget() const { return mNavigationWidget; }
    NavigationPage *openerPage() const { return mOpenerPage; }
    // The page's vertical layout (no margins).
    QVBoxLayout *pageLayout() const { return mLayout; }

    // A scroll area of the side bar's width without horizontal scroll bar and focus, resizing its
    // widget, appended to the layout with all the free height; the page owns it.
    QScrollArea *addSideBarScrollArea();

    // Removes and deletes the previous content widget, then appends `widget` to the layout.
    void setContentWidget(QWidget *widget);
    QWidget *contentWidget() const { return mContentWidget; }

    // The owning stack's refreshTitle.
    void refreshTitle();

    // The hooks, in slot order.
    virtual QString title() const;
    // Before the page becomes current, before any animation starts.
    virtual void viewWillAppear();
    // The page is being covered or left.
    virtual void viewWillDisappear();
    // A new widget for the title bar (which takes it over) or null; asked once per transition.
    virtual QWidget *titleBarWidget();
    virtual bool showsBackButton() const;
    // When the page's transition has finished; may come more than once. Restarts the page clock.
    virtual void viewDidAppear();
    // Sends the time since the last appearance (whole seconds, rounded up) as an App event named
    // `action`, then restarts the page clock.
    virtual void trackPageTime(const QString &action);
    // On the incoming page of a push, shown and laid out, before the slide starts.
    virtual void viewWillAnimateIn();
    // Reserved for pages that want to know when they are about to slide out; nothing calls it.
    virtual void viewWillAnimateOut();
    virtual bool canPop();
    // Wizard pages move on here; the stack never calls it.
    virtual void onNextButtonClicked();
    virtual bool animationIsRunning() const;
    virtual bool hasEmptyIndication() const;
    // What a back request does where the stack cannot pop (the root page, or canPop false).
    virtual void navigateBack();
    // The icon and the rounded text box shown on an empty page (see hasEmptyIndication).
    virtual void paintEmptyIndication(QPainter *painter, const QString &text);
    virtual QString emptyIndicationText() const;
    // The style whose colours the page paints with: the current application style.
    virtual ApplicationStyle pageStyle() const;
    // Asked by dialogs that host pages before they close; false keeps the dialog open.
    virtual bool canClose();

    // The text painted when emptyIndicationText is empty.
    static QString defaultEmptyIndicationText();
    // The built-in picture above the text of the empty indication.
    static QString emptyIndicationIconPath();

protected slots:
    void popNavigationStack();
    void pushNewWidgetToNavigationStack(NavigationPage *widget, bool animated = true);
    void returnToFirstPageInStack(bool animated = true);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<NavigationWidget> mNavigationWidget;
    QPointer<NavigationPage> mOpenerPage;
    QVBoxLayout *mLayout = nullptr;
    QPointer<QWidget> mContentWidget;
    QDateTime mAppearedAt;
};
