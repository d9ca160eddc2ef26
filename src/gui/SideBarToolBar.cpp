// Side-bar tab bar: construction, clicks with the delegate's veto and the controller's requests.
#include "gui/SideBarToolBar.h"

#include "gui/DocumentManager.h"
#include "gui/SideBarToolBarDelegate.h"
#include "gui/TabButton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace {

TabButton *makeTabButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new TabButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setCaption(caption);
    return button;
}

// Takes an int because a DataTypes::ActivatedTab can carry values that have no button here;
// setActiveTab() drops those.
bool isTab(int tab)
{
    return tab == DataTypes::DetailsTab || tab == DataTypes::MyPhotosTab || tab == DataTypes::DesignTab;
}

} // namespace

SideBarToolBar::SideBarToolBar(bool showDesignTab, QWidget *parent) : StyleAbleWidget(parent)
{
    setFixedHeight(kHeight);
    mPhotosButton = makeTabButton(tr("My Photos"), QStringLiteral("imageButton"), this);
    // Matches the initial value of mActiveTab. setActiveTab() returns early for the active tab, so
    // a request for My Photos would not set this mark later.
    mPhotosButton->setChecked(true);
    mDetailsButton = makeTabButton(tr("Details"), QStringLiteral("detailButton"), this);
    mDesignButton = makeTabButton(tr("Design"), QStringLiteral("designButton"), this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mPhotosButton);
    layout->addWidget(mDetailsButton);
    layout->addWidget(mDesignButton);
    mDesignButton->setVisible(showDesignTab);

    // By name: the controller's signal and this slot carry the tab under its registered name.
    if (!connect(DocumentManager::instance(), SIGNAL(onSideBarTabChangeRequested(DataTypes::ActivatedTab)),
                 this, SLOT(onChangeRequested(DataTypes::ActivatedTab))))
        qWarning() << "SideBarToolBar::SideBarToolBar - the controller's tab requests cannot be followed";
    // clicked() comes from a user's click and not from setChecked(), so checkActiveButton() can
    // move the marks without coming back into the click handler.
    for (TabButton *button : {mPhotosButton, mDetailsButton, mDesignButton})
        connect(button, &QAbstractButton::clicked, this, &SideBarToolBar::onCheckedButtonChanged);
}

void SideBarToolBar::setActiveTab(DataTypes::ActivatedTab tab)
{
    if (tab == mActiveTab || !isTab(tab))
        return;
    // The tab is stored first because checkActiveButton() reads it, and announced last so that
    // listeners find activeTab() and the marks already changed.
    mActiveTab = tab;
    checkActiveButton();
    emit activeButtonChanged(tab);
}

void SideBarToolBar::checkActiveButton()
{
    mDetailsButton->setChecked(mActiveTab == DataTypes::DetailsTab);
    mDesignButton->setChecked(mActiveTab == DataTypes::DesignTab);
    mPhotosButton->setChecked(mActiveTab == DataTypes::MyPhotosTab);
}

void SideBarToolBar::setDesignButtonVisible(bool visible)
{
    // Only the button is affected: the active tab stays as it is, and setActiveTab() accepts the
    // Design tab whether or not its button is visible.
    mDesignButton->setVisible(visible);
}

void SideBarToolBar::setCaptions(const QString &photos, const QString &details, const QString &design)
{
    mPhotosButton->setCaption(photos);
    mDetailsButton->setCaption(details);
    mDesignButton->setCaption(design);
}

void SideBarToolBar::setPhotosToolTip(const QString &text)
{
    mPhotosButton->setToolTip(text);
}

void SideBarToolBar::setDetailsToolTip(const QString &text)
{
    mDetailsButton->setToolTip(text);
}

void SideBarToolBar::setDesignToolTip(const QString &text)
{
    mDesignButton->setToolTip(text);
}

void SideBarToolBar::onCheckedButtonChanged()
{
    // sender() is null when the slot is called directly instead of through a signal; there is then
    // no tab to change to.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    DataTypes::ActivatedTab tab;
    if (button == mDesignButton)
        tab = DataTypes::DesignTab;
    else if (button == mPhotosButton)
        tab = DataTypes::MyPhotosTab;
    else if (button == mDetailsButton)
        tab = DataTypes::DetailsTab;
    else
        return;
    // Qt has already toggled the checkable button by now, so a click on the active tab has taken
    // its mark away. It is put back without asking the delegate or emitting a signal.
    if (tab == mActiveTab) {
        checkActiveButton();
        return;
    }
    // The delegate may ask a question, whose event loop may take this bar away.
    QPointer<SideBarToolBar> alive(this);
    const bool allowed = !mDelegate || mDelegate->shouldChangeToTab(tab);
    // The delegate and the buttons are members, so nothing of this object may be touched once it
    // is gone.
    if (!alive)
        return;
    // The click has already checked the refused button; this returns the mark to the tab that
    // stays active.
    if (!allowed) {
        checkActiveButton();
        return;
    }
    setActiveTab(tab);
}

void SideBarToolBar::onChangeRequested(DataTypes::ActivatedTab btn)
{
    // Goes straight to setActiveTab(), so the delegate has no say, but activeButtonChanged() is
    // emitted just as after a click.
    setActiveTab(btn);
}
