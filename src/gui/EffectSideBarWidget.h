// The editor's side bar while the scene shows the image-effect layer (display mode 2). It holds
// two navigation stacks: "Effect Options" (tab 1) with the preset grid and "Create Effect" (tab 0)
// with the list of the effects being edited. Both edit the one list that the effect layer holds
// for the image box; nothing reaches the box until "Apply Effect".
//
// As a side-bar frame it stacks the two navigation widgets that `createImagePage` and
// `createDetailPage` give and asks `shouldChangeToTab` before a tab button takes effect; it tells
// `navigationWidgetChanged` after the shown stack changed. The side bar owns both stacks.
#pragma once

#include "gui/ToolbarNavigationWidget.h"

#include <QPointer>
#include <QStringList>

class DrawingProjectWidget;
class EffectListNavigationPage;
class EffectPresetsNavigationPage;
class ImageItem;

class EffectSideBarWidget : public ToolbarNavigationWidget
{
    Q_OBJECT

public:
    EffectSideBarWidget(DrawingProjectWidget *context, QWidget *parent = nullptr);
    ~EffectSideBarWidget() override;

    // The texts of the tab buttons (first, second, third: none) and the tool tips of the first two.
    static QStringList buttonTexts();
    static QStringList buttonToolTips();

    // The stack of the "Effect Options" tab (1) and of the "Create Effect" tab (0); no third tab.
    NavigationWidget *createImagePage(int tab) override;
    NavigationWidget *createDetailPage() override;
    // After the shown stack changed: the preset grid is reloaded once, after the switch.
    void navigationWidgetChanged(NavigationWidget *current) override;
    // Tab 0 is allowed at once for a list named "Custom"; any other list is first replaced by the
    // built-in "Custom" when the user agrees. Other tabs are always allowed.
    bool shouldChangeToTab(int tab) override;

    // Both stacks back on their first pages, the list stack first.
    void returnToFirstPages(bool animated);
    // The effect rows rebuilt, then the preset grid reloaded.
    void reloadPages();
    // The box whose correction row the presets page shows; null removes it.
    void setImageItem(ImageItem *item);

    NavigationWidget *presetsNavigation() const;
    NavigationWidget *listNavigation() const;
    EffectPresetsNavigationPage *presetsPage() const;
    EffectListNavigationPage *listPage() const;

signals:
    void applyEffect();

public slots:
    void onRefreshPresetList();

private:
    QPointer<NavigationWidget> mListNavigation;
    QPointer<NavigationWidget> mPresetsNavigation;
    QPointer<EffectListNavigationPage> mListPage;
    QPointer<EffectPresetsNavigationPage> mPresetsPage;
};
