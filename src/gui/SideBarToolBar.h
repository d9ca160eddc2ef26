// The row of tab buttons at the foot of an editor side bar: "My Photos" ("imageButton"),
// "Details" ("detailButton") and "Design" ("designButton"), 62 px high. It keeps the active tab
// (My Photos at first), asks its delegate before a click changes it, follows the controller's tab
// requests (`DocumentManager::onSideBarTabChangeRequested`) without asking, and announces every
// change with `activeButtonChanged`.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "util/DataTypes.h"

class SideBarToolBarDelegate;
class TabButton;

class SideBarToolBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 62;

    // The design button is shown only when `showDesignTab` is set.
    explicit SideBarToolBar(bool showDesignTab, QWidget *parent = nullptr);

    DataTypes::ActivatedTab activeTab() const { return mActiveTab; }
    // Checks the tab's button alone and announces it; nothing for the active tab or a value that
    // names no tab.
    void setActiveTab(DataTypes::ActivatedTab tab);
    // Not owned; null asks no one.
    void setDelegate(SideBarToolBarDelegate *delegate) { mDelegate = delegate; }
    SideBarToolBarDelegate *delegate() const { return mDelegate; }
    void setDesignButtonVisible(bool visible);
    void setCaptions(const QString &photos, const QString &details, const QString &design);
    void setPhotosToolTip(const QString &text);
    void setDetailsToolTip(const QString &text);
    void setDesignToolTip(const QString &text);

    TabButton *photosButton() const { return mPhotosButton; }
    TabButton *detailsButton() const { return mDetailsButton; }
    TabButton *designButton() const { return mDesignButton; }

signals:
    void activeButtonChanged(DataTypes::ActivatedTab btn);

private slots:
    // A tab button was clicked (the sender).
    void onCheckedButtonChanged();
    // The controller asks for a tab.
    void onChangeRequested(DataTypes::ActivatedTab btn);

private:
    // The check marks follow the active tab.
    void checkActiveButton();

    TabButton *mPhotosButton = nullptr;
    TabButton *mDetailsButton = nullptr;
    TabButton *mDesignButton = nullptr;
    DataTypes::ActivatedTab mActiveTab = DataTypes::MyPhotosTab;
    SideBarToolBarDelegate *mDelegate = nullptr;
};
