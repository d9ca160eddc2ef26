// A grid tile showing one photo of an album, loaded by the photo's image URL through the
// document's image manager. Over a hovered tile it shows a preview button (the photo viewer) and a
// favourite star (always shown on a favourite); its tooltip lists the photo's name, size, pixel
// size and date. A failed load shows the error tile and hides the buttons for good.
#pragma once

#include "gui/PixmapGridItem.h"
#include "util/LinkInformation.h"
#include "util/LinkPixmapLoadPayload.h"

class QGraphicsRectItem;

class LinkPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    // `document` must not be null for the tile to show anything.
    LinkPixmapGridItem(int index, QObject *grid, Document *document, bool showsLoadingIndicator,
                       int badgeMode, const LinkInformation &link, QGraphicsItem *parentItem = nullptr);
    // Cancels the first pending load of the tile.
    ~LinkPixmapGridItem() override;

    LinkInformation link() const { return mLink; }
    QString imageId() const override { return mImageId; }
    // The photo's source URL.
    virtual QUrl url() const { return mLink.url; }
    // Shows or hides the preview button and the favourite star.
    virtual void setButtonsVisible(bool visible);
    // The favourite state, then the usage count.
    void updateRating() override;
    // The error text, or the table of the photo's name, file size, pixel size and date (every
    // value HTML-escaped); nothing changes for a photo without URL and names.
    void updateToolTip();

    QPixmap loadPixmap(const QSize &size) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool buttonsVisible() const { return mButtonsVisible; }
    bool isFavorite() const { return mIsFavorite; }
    QGraphicsRectItem *previewButton() const { return mPreviewButton; }
    QGraphicsRectItem *favoriteButton() const { return mFavoriteButton; }

public slots:
    void onDidLoadLinkPixmap(LinkPixmapLoadPayload payload);

protected:
    // A press on the preview button toggles the photo viewer, one on the star the favourite;
    // the grid still sees every press.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    // The favourite state and the usage count, without the virtual step.
    void updateLinkRating();
    bool isContainerHovered() const;

    LinkInformation mLink;
    // The photo's key, taken once: the favourite test, the use count and the page ask for it.
    QString mImageId;
    QGraphicsRectItem *mPreviewButton = nullptr;
    QGraphicsRectItem *mFavoriteButton = nullptr;
    bool mButtonsVisible = false;
    bool mIsFavorite = false;

private:
    bool mDestroying = false;
};
