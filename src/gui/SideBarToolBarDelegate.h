// What a side-bar tab bar asks its host before a click changes the tab.
#pragma once

class SideBarToolBarDelegate
{
public:
    virtual ~SideBarToolBarDelegate() = default;

    // Whether a click may change to `tab` (a `DataTypes::ActivatedTab` value); false keeps the
    // current tab.
    virtual bool shouldChangeToTab(int tab) = 0;
};
