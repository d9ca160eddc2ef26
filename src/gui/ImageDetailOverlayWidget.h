// The single-photo viewer over the whole main window: one photo of an album large, with a close
// button, previous and next buttons and a favourite star in a row under it.
//
// Grid mode (`prepareForImage`): the viewer follows the album grid's selection; 300 ms after the
// selection last changed it shows the newly selected photo, and previous and next move the grid's
// selection. The viewer takes no keyboard focus, so the arrow keys and Escape still reach the grid.
// List mode (`prepareForImages`): a plain list of pictures, stepped without wrap-around; a product
// or product group may offer its information page in a link strip under the picture.
//
// Showing slides the content up from the bottom edge while it fades in from 0.2; only then is the
// grid connected and the photo loaded. Hiding slides it back down and fades it; at its end the grid
// and the project are released and `closeOverlay` tells the main window to hide the viewer. A new
// slide replaces a running one, whose end never runs. The two photos beside the shown one are
// preloaded into the cache at the box size (wrapping around at the ends).
#pragma once

#include "graphics/GridGraphics.h"
#include "gui/StyleAbleWidget.h"
#include "model/Project.h"

#include <QAbstractAnimation>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class ClickLabel;
class ImageDetailContentWidget;
class LinkPixmapGridItem;
class OrvaneOpacityEffect;
class Product;
class ProductGroup;
class QPropertyAnimation;
class SvgImageButton;
class TransparentWidget;

class ImageDetailOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    static constexpr int kSlideDurationMs = 400;
    static constexpr int kSelectionDelayMs = 300;
    // The link strip's distance from the picture's bottom-left corner.
    static constexpr int kLinkStripInset = 10;

    explicit ImageDetailOverlayWidget(QWidget *parent = nullptr);

    // Opens the viewer on one photo of a grid: reports the showing, follows the grid (live ones
    // only) and, animated, parks the content on the bottom edge and slides it in; the slide's end
    // connects the grid and loads the photo.
    void prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url,
                         bool animate);
    // Opens the viewer on a list of pictures, from the first; an empty list changes nothing
    // beyond letting go of a grid.
    void prepareForImages(const QList<QUrl> &urls, bool animate, bool clearProductLink);
    // The list form whose link strip offers the product's (or the group's) information page.
    void prepareForProductImages(const QList<QUrl> &urls, Product *product);
    void prepareForProductGroupImages(const QList<QUrl> &urls, ProductGroup *group);
    // The slide and fade in or out; `done` runs when it has ended (not when a newer one replaced
    // it). The end of a hide releases the grid and the project and emits `closeOverlay`.
    void animateVisibility(bool show, std::function<void()> done = {});

    // ---- geometry (W x H the overlay, cw x ch the content; whole pixels)
    // The content's size (W / 1.3, H / 1.3): also the size photos are requested at.
    QSize fittedContentSize() const;
    QPoint centredContentPos() const;
    // Just outside the content's top-right corner.
    QPoint closeButtonPos() const;
    // The picture's rectangle inside the content at `mCurrentPos` (fitted, centred); the content's
    // rectangle while no picture is shown.
    QRectF pictureRect() const;
    void fitContentSize();
    // The buttons in a row under the content, the close button at its corner, the link strip
    // inside the picture's bottom-left corner.
    void layoutControls();
    // Fits, centres and lays out the controls.
    void relayout();
    // The close, next and previous buttons and the link strip (the strip only with a product
    // link); the star follows the grid, or hides with the others.
    void setControlsVisible(bool visible);
    void updateNavigationButtons();
    void preloadNeighbours();
    // Shows the photo: asked for at the content's size, its neighbours preloaded.
    void showPhoto(const QUrl &url);
    bool hasProductLink() const;
    // The product's information link, else the group's; empty when neither is set.
    QUrl informationLink() const;
    void showNext();
    void showPrevious();

    // ---- state
    ImageDetailContentWidget *content() const { return mContent; }
    OrvaneOpacityEffect *opacityEffect() const { return mOpacityEffect; }
    bool isAnimating() const { return mAnimation != nullptr; }
    GridGraphics *grid() const { return mGrid; }
    Project *project() const { return mProject; }
    // The photo opened or followed last.
    QUrl url() const { return mUrl; }
    QList<QUrl> urls() const { return mUrls; }
    int currentIndex() const { return mIndex; }
    bool isGridConnected() const { return mGridConnected; }
    SvgImageButton *closeButton() const { return mCloseButton; }
    SvgImageButton *nextButton() const { return mNextButton; }
    SvgImageButton *previousButton() const { return mPreviousButton; }
    SvgImageButton *favoriteButton() const { return mFavoriteButton; }
    TransparentWidget *linkStrip() const { return mLinkStrip; }
    ClickLabel *linkLabel() const { return mLinkLabel; }
    QTimer *selectionTimer() { return &mSelectionTimer; }

    // Tests: gives the information link of products and groups (which have none in the catalogue).
    using InformationLinkSource = std::function<QUrl(const Product *product, const ProductGroup *group)>;
    static void setInformationLinkSourceForTesting(InformationLinkSource source);

signals:
    // The viewer has finished hiding, or its content failed to load: the main window hides it.
    void closeOverlay();
    // A selection change has been handled: the window below is blurred again.
    void contentUpdated();

public slots:
    void onSelectionChanged();
    void onSelectionTimerChanged();
    void onSelectionAbort();
    // Shows the star only for a photo tile selected in a grid of a live project; a click toggles
    // the photo's favourite state. The star's "isFavorite" follows the project's favourites.
    void setFavoriteButton(bool isButtonClick = false);

protected:
    // A release beside the picture closes the viewer.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The photo tile at `index` of the grid; null for other tiles and beyond them.
    LinkPixmapGridItem *photoTileAt(int index) const;
    LinkPixmapGridItem *selectedPhotoTile() const;
    void connectGrid();
    void disconnectGrid();
    // Lets go of the grid (disconnected) and the project.
    void releaseGrid();
    // A load failed: the grid goes as at the end of a hide, then the main window hides the viewer.
    void onContentFailed();
    void onGridDestroyed();
    void openProductLink();
    // The content on the bottom edge, for the slide in.
    void parkContent();
    void coverParent();

    ImageDetailContentWidget *mContent = nullptr;
    OrvaneOpacityEffect *mOpacityEffect = nullptr;
    SvgImageButton *mCloseButton = nullptr;
    SvgImageButton *mNextButton = nullptr;
    SvgImageButton *mPreviousButton = nullptr;
    SvgImageButton *mFavoriteButton = nullptr;
    TransparentWidget *mLinkStrip = nullptr;
    ClickLabel *mLinkLabel = nullptr;
    QPointer<QAbstractAnimation> mAnimation;
    QPointer<QPropertyAnimation> mSlide;
    bool mSlideShows = false;
    QTimer mSelectionTimer;
    QPointer<GridGraphics> mGrid;
    bool mGridConnected = false;
    QPointer<Project> mProject;
    QList<QUrl> mUrls;
    int mIndex = -1;
    QUrl mUrl;
    Product *mProduct = nullptr;
    ProductGroup *mProductGroup = nullptr;
};
