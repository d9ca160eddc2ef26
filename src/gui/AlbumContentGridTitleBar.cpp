#include "gui/AlbumContentGridTitleBar.h"

#include "gui/AlbumContentGridNavigator.h"
#include "gui/DocumentManager.h"
#include "gui/NavigationWidget.h"
#include "gui/SvgImageButton.h"
#include "model/Project.h"
#include "services/GooglePhotosPickerManager.h"

#include <QVBoxLayout>

AlbumContentGridTitleBar::AlbumContentGridTitleBar(NavigationWidget *navigationWidget,
                                                   AlbumContentGridNavigator *grid, const AlbumLink &album)
    : StyleAbleWidget(grid), mNavigationWidget(navigationWidget), mGrid(grid), mAlbum(album)
{
    setObjectName(QStringLiteral("AlbumContentGridTitleBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    mImageFillButton = new SvgImageButton(tr("Image Fill"), this);
    mImageFillButton->setObjectName(QStringLiteral("triggerImageFillButton"));
    layout->addWidget(mImageFillButton);

    mAddAllButton = new SvgImageButton(tr("add all images"), this);
    mAddAllButton->setObjectName(QStringLiteral("triggerAddAllButton"));
    mAddAllButton->setMaximumWidth(250);
    connect(mAddAllButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onAddAllImagesClicked);
    layout->addWidget(mAddAllButton, 0, Qt::AlignHCenter);

    if (mAlbum.type == AlbumLink::GooglePhotos) {
        mRepickButton = new SvgImageButton(tr("Choose new from Google Photos"), this);
        mRepickButton->setObjectName(QStringLiteral("triggerRepickGoogleImagesButton"));
        mRepickButton->setToolTip(tr("Replace your current selection with new photos from Google Photos"));
        connect(mRepickButton, &SvgImageButton::clicked, this, &AlbumContentGridTitleBar::onRepickClicked);
        layout->addWidget(mRepickButton, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::setImageFillAllowed(bool allowed)
{
    mImageFillAllowed = allowed;
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::setAddAllAllowed(bool allowed)
{
    mAddAllAllowed = allowed;
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::setGoogleRepickAllowed(bool allowed)
{
    mGoogleRepickAllowed = allowed;
    updateActionButtons(true);
}

void AlbumContentGridTitleBar::updateActionButtons(bool atTop)
{
    mImageFillButton->setVisible(false);
    mAddAllButton->setVisible(false);
    if (mImageFillAllowed) {
        Project *project = DocumentManager::instance()->activeProject();
        mImageFillButton->setVisible(atTop && (!project || !project->autoLayoutActive()));
    }
    if (mAddAllAllowed)
        mAddAllButton->setVisible(atTop);
    if (mRepickButton) {
        mRepickButton->setVisible(false);
        if (mAlbum.type == AlbumLink::GooglePhotos) {
            mImageFillButton->setVisible(false);
            mAddAllButton->setVisible(false);
            mRepickButton->setVisible(atTop && mGoogleRepickAllowed);
        }
    }
}

void AlbumContentGridTitleBar::onAddAllImagesClicked()
{
    if (mGrid)
        emit mGrid->addAllImages();
}

void AlbumContentGridTitleBar::onRepickClicked()
{
    GooglePhotosPickerManager::instance()->clearSession();
    if (mGrid)
        mGrid->onBtnRefreshClicked();
}
