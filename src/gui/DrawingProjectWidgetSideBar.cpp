// Side bar of the editor page.
#include "gui/DrawingProjectWidgetSideBar.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

DrawingProjectWidgetSideBar::DrawingProjectWidgetSideBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawingProjectWidgetSideBar"));
    setFixedWidth(kSideBarWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mTabs = new QTabWidget(this);
    mTabs->addTab(new QWidget(mTabs), tr("Details"));
    layout->addWidget(mTabs);
}

void DrawingProjectWidgetSideBar::setCustomWidth(int width)
{
    setFixedWidth(std::max(0, width));
}

void DrawingProjectWidgetSideBar::setActiveTab(int tab)
{
    if (tab >= 0 && tab < mTabs->count())
        mTabs->setCurrentIndex(tab);
}

int DrawingProjectWidgetSideBar::activeTab() const
{
    return mTabs->currentIndex();
}
