// The effect side bar.
#include "gui/EffectSideBarWidget.h"

#include "graphics/EffectDisplayGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EffectListNavigationPage.h"
#include "gui/EffectPresetsNavigationPage.h"
#include "gui/NavigationWidget.h"
#include "gui/SideBarToolBar.h"

#include <QMessageBox>

// Builds two navigation stacks with one first page each and gives them to the base class through
// `createDetailPage` and `createImagePage`. Before the list tab opens, `shouldChangeToTab` makes
// sure that the edited list may be changed freely; after a switch to the presets,
// `navigationWidgetChanged` queues a reload of their grid. Both pages work on the list in the
// scene's effect layer, so they need no connection to each other. The list page's `applyEffect` is
// only passed on as the side bar's own signal.
EffectSideBarWidget::EffectSideBarWidget(DrawingProjectWidget *context, QWidget *parent)
    : ToolbarNavigationWidget(context, false, parent)
{
    mListNavigation = new NavigationWidget(this);
    mListPage = new EffectListNavigationPage(context, mListNavigation);
    mListNavigation->push(mListPage, true);
    connect(mListPage, &EffectListNavigationPage::applyEffect, this, &EffectSideBarWidget::applyEffect);

    mPresetsNavigation = new NavigationWidget(this);
    mPresetsPage = new EffectPresetsNavigationPage(context, mPresetsNavigation);
    mPresetsNavigation->push(mPresetsPage, true);

    const QStringList texts = buttonTexts();
    toolBar()->setCaptions(texts.at(0), texts.at(1), texts.at(2));
    const QStringList tips = buttonToolTips();
    toolBar()->setPhotosToolTip(tips.at(0));
    toolBar()->setDetailsToolTip(tips.at(1));
}

EffectSideBarWidget::~EffectSideBarWidget()
{
    // The stacks are the side bar's own, wherever the host has put them.
    delete mListNavigation.data();
    // A stack that has already been destroyed reads as null here, and deleting null does nothing.
    // A stack deleted here leaves its parent's child list, so it is not deleted twice.
    delete mPresetsNavigation.data();
}

NavigationWidget *EffectSideBarWidget::presetsNavigation() const
{
    return mPresetsNavigation.data();
}

NavigationWidget *EffectSideBarWidget::listNavigation() const
{
    return mListNavigation.data();
}

EffectPresetsNavigationPage *EffectSideBarWidget::presetsPage() const
{
    return mPresetsPage.data();
}

EffectListNavigationPage *EffectSideBarWidget::listPage() const
{
    return mListPage.data();
}

// The order is that of the buttons, not of the tab numbers: "Effect Options" comes first but is
// tab 1, and "Create Effect" is tab 0. The constructor reads three entries, so the list must keep
// that length.
QStringList EffectSideBarWidget::buttonTexts()
{
    return {tr("Effect Options"), tr("Create Effect"), QString()};
}

QStringList EffectSideBarWidget::buttonToolTips()
{
    return {tr("use preset effects"), tr("create own effects")};
}

// Gives the stack built in the constructor, the same one on each call and for whatever tab number.
NavigationWidget *EffectSideBarWidget::createImagePage(int)
{
    return mPresetsNavigation.data();
}

NavigationWidget *EffectSideBarWidget::createDetailPage()
{
    return mListNavigation.data();
}

void EffectSideBarWidget::navigationWidgetChanged(NavigationWidget *current)
{
    // The null test keeps a null `current` from matching a presets stack that is already gone. The
    // reload is queued so that it runs once control is back in the event loop, after the switch.
    if (current && current == mPresetsNavigation.data())
        QMetaObject::invokeMethod(this, &EffectSideBarWidget::onRefreshPresetList, Qt::QueuedConnection);
}

bool EffectSideBarWidget::shouldChangeToTab(int tab)
{
    if (tab != 0)
        return true;
    EffectPresetsNavigationPage *presets = mPresetsPage.data();
    // Without a box in the effect layer there is no list to edit.
    if (!presets || !presets->effectLayer() || !presets->effectLayer()->imageEffects())
        return false;
    // With a list named "Sharpen Soft" this fails and the question follows: Yes replaces the list
    // and allows the tab, No leaves both as they are.
    if (presets->isCustomPreset())
        return true;
    QPointer<EffectSideBarWidget> alive(this);
    const int answer =
        QMessageBox::question(nullptr, tr("Reset Effect"),
                              tr("Custom Settings are only possible for Custom Effect. Your current Effect "
                                 "will be reseted?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The message box runs its own event loop, so the side bar may be gone afterwards. `alive` is
    // tested first because reading `mPresetsPage` needs a living side bar, and the page is read
    // anew instead of through `presets`.
    if (!alive || answer != QMessageBox::Yes || !mPresetsPage)
        return false;
    mPresetsPage->selectCustomPreset();
    return true;
}

void EffectSideBarWidget::returnToFirstPages(bool animated)
{
    if (NavigationWidget *list = mListNavigation.data())
        list->returnToFirstPageInStack(animated);
    if (NavigationWidget *presets = mPresetsNavigation.data())
        presets->returnToFirstPageInStack(animated);
}

void EffectSideBarWidget::reloadPages()
{
    // Called directly to rebuild the rows, whether or not the page is about to appear.
    if (EffectListNavigationPage *list = mListPage.data())
        list->viewWillAppear();
    if (EffectPresetsNavigationPage *presets = mPresetsPage.data())
        presets->reloadPresets();
}

void EffectSideBarWidget::setImageItem(ImageItem *item)
{
    if (EffectPresetsNavigationPage *presets = mPresetsPage.data())
        presets->setImageItem(item);
}

void EffectSideBarWidget::onRefreshPresetList()
{
    if (EffectPresetsNavigationPage *presets = mPresetsPage.data())
        presets->reloadPresets();
}
