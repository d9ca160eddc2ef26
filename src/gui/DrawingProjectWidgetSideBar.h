// The side bar of the editor page, 310 wide, with its tabs (0 "Details"). Its width is the
// property "mCustomWidth", which the editor view animates during the preview transition.
#pragma once

#include <QWidget>

class QTabWidget;

class DrawingProjectWidgetSideBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    static constexpr int kSideBarWidth = 310;

    explicit DrawingProjectWidgetSideBar(QWidget *parent = nullptr);

    int customWidth() const { return width(); }
    void setCustomWidth(int width);
    // Selects a tab (0 the details).
    void setActiveTab(int tab);
    int activeTab() const;
    QTabWidget *tabs() const { return mTabs; }

private:
    QTabWidget *mTabs;
};
