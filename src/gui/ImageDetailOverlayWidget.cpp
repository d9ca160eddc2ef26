// Single-photo viewer layer: geometry, slides, the grid's selection, stepping, preloading and
// the favourite star.
#include "gui/ImageDetailOverlayWidget.h"

#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "gui/ClickLabel.h"
#include "gui/ImageDetailContentWidget.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/OrvaneOpacityEffect.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/Project.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/ExternalUrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStyle>

namespace {

// The viewer's sides are divided by this to get the content box, which leaves a margin for the
// buttons around it.
constexpr double kContentShare = 1.3;
// The opacity at which a slide in begins and a slide out ends.
constexpr double kFadedOpacity = 0.2;

SvgImageButton *makeButton(QWidget *parent, const char *objectName)
{
    auto *button = new SvgImageButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void sendShowEvent(const QString &label)
{
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  QStringLiteral("ShowPictureInPreviewMode"), label, -1);
}

// Stands in for the models' own links when set; informationLink tests it for being empty before
// the call.
ImageDetailOverlayWidget::InformationLinkSource &informationLinkSource()
{
    static ImageDetailOverlayWidget::InformationLinkSource source;
    return source;
}

} // namespace

ImageDetailOverlayWidget::ImageDetailOverlayWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    // The arrow keys and Escape stay with the album grid.
    setFocusPolicy(Qt::NoFocus);

    mContent = new ImageDetailContentWidget(this);
    // The fade of each slide animates this effect's opacity, alongside the content's position.
    mOpacityEffect = new OrvaneOpacityEffect(mContent, mContent);
    mOpacityEffect->setOpacity(1.0);
    mOpacityEffect->setEnabled(true);
    mContent->setGraphicsEffect(mOpacityEffect);

    mCloseButton = makeButton(this, "ImageDetailOverlayCloseButton");
    mNextButton = makeButton(this, "ImageDetailOverlayDownButton");
    mPreviousButton = makeButton(this, "ImageDetailOverlayUpButton");
    mFavoriteButton = makeButton(this, "ImageDetailOverlayFavoriteButton");
    // Held as text, in the same form setFavoriteButton writes later.
    mFavoriteButton->setProperty("isFavorite", QStringLiteral("false"));

    mLinkStrip = new TransparentWidget(this);
    mLinkStrip->setObjectName(QStringLiteral("ImageDetailOverlayPreviewLinkWidget"));
    auto *stripLayout = new QHBoxLayout(mLinkStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    auto *description =
        new QLabel(tr("You can browse for more products and inspiring ideas on our website."), mLinkStrip);
    description->setObjectName(QStringLiteral("ImageDetailOverlayPreviewDescrLabel"));
    stripLayout->addWidget(description);
    mLinkLabel = new ClickLabel(tr("Discover now."), mLinkStrip);
    mLinkLabel->setObjectName(QStringLiteral("ImageDetailOverlayPreviewLinkLabel"));
    mLinkLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stripLayout->addWidget(mLinkLabel);
    mLinkStrip->hide();
    mLinkStrip->raise();

    // Until the first picture is in, only the spinner shows.
    for (QWidget *control :
         {static_cast<QWidget *>(mCloseButton), static_cast<QWidget *>(mNextButton),
          static_cast<QWidget *>(mPreviousButton), static_cast<QWidget *>(mFavoriteButton)})
        control->hide();

    // Each start begins the delay anew, so a quick run of steps loads just the photo it ends on.
    mSelectionTimer.setSingleShot(true);
    mSelectionTimer.setTimerType(Qt::PreciseTimer);
    mSelectionTimer.setInterval(kSelectionDelayMs);

    connect(mCloseButton, &SvgImageButton::clicked, this, [this] { animateVisibility(false); });
    connect(mNextButton, &SvgImageButton::clicked, this, &ImageDetailOverlayWidget::showNext);
    connect(mPreviousButton, &SvgImageButton::clicked, this, &ImageDetailOverlayWidget::showPrevious);
    // True marks a real click, which toggles the favourite; the other calls pass false and only
    // refresh the star.
    connect(mFavoriteButton, &SvgImageButton::clicked, this, [this] { setFavoriteButton(true); });
    connect(mLinkLabel, &ClickLabel::clicked, this, &ImageDetailOverlayWidget::openProductLink);
    connect(mContent, &ImageDetailContentWidget::closeOverlay, this,
            &ImageDetailOverlayWidget::onContentFailed);
    connect(&mSelectionTimer, &QTimer::timeout, this, &ImageDetailOverlayWidget::onSelectionTimerChanged);
}

// ---- geometry

QSize ImageDetailOverlayWidget::fittedContentSize() const
{
    // Fractions are cut off: a viewer of 1000 x 700 gives a box of 769 x 538.
    return QSize(int(width() / kContentShare), int(height() / kContentShare));
}

QPoint ImageDetailOverlayWidget::centredContentPos() const
{
    // Uses the content's current size, so fitContentSize has to run first. In a viewer of 1000 x
    // 700 the 769 x 538 box lands at (115, 81).
    return QPoint(int(width() * 0.5 - mContent->width() * 0.5),
                  int(height() * 0.5 - mContent->height() * 0.5));
}

QPoint ImageDetailOverlayWidget::closeButtonPos() const
{
    // Puts the button diagonally outside the top right corner: its left edge on the content's
    // right edge, its bottom on the content's top.
    return centredContentPos() + QPoint(mContent->width(), -mCloseButton->height());
}

void ImageDetailOverlayWidget::fitContentSize()
{
    mContent->setFixedSize(fittedContentSize());
}

// The area the picture really covers inside the content box, used to place the link strip and to
// tell clicks on the picture from clicks beside it. It follows the content's current position,
// also during a slide.
QRectF ImageDetailOverlayWidget::pictureRect() const
{
    const QRectF box(mContent->currentPos(), mContent->size());
    const QSize picture = mContent->pixmapSize();
    if (!picture.isValid() || picture.isEmpty())
        return box;
    // A picture of 1000 x 500 in a box of 769 x 538 becomes 769 x 384.5, centred with 76.75 free
    // above and below. Smaller pictures are scaled up likewise.
    QSizeF fitted = QSizeF(picture).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(0, 0), fitted);
    rect.moveCenter(box.center());
    return rect;
}

void ImageDetailOverlayWidget::layoutControls()
{
    for (SvgImageButton *button : {mCloseButton, mNextButton, mPreviousButton, mFavoriteButton}) {
        // The style sheet may set the button's size, so it has to be applied before the size hint
        // is read.
        button->ensurePolished();
        button->resize(button->sizeHint().expandedTo(button->minimumSize()));
    }
    const QPoint p = centredContentPos();
    const int cw = mContent->width();
    const int ch = mContent->height();
    const int b = mCloseButton->width();
    mCloseButton->move(closeButtonPos());
    // The three buttons sit in a row below the content. With a width of 40 and the middle at x =
    // 500, previous starts at 420, the star at 480 and next at 540, leaving gaps of 20.
    mPreviousButton->move(int(p.x() + cw * 0.5 - 2 * b), p.y() + ch);
    mNextButton->move(int(p.x() + cw * 0.5 + b), p.y() + ch);
    mFavoriteButton->move(int(p.x() + cw * 0.5 - b * 0.5), p.y() + ch);
    // Without a picture there is no edge to align with; the content's setPixmap calls relayout
    // once there is one.
    if (mContent->pixmapSize().isValid()) {
        mLinkStrip->ensurePolished();
        mLinkStrip->adjustSize();
        const QRectF picture = pictureRect();
        mLinkStrip->move(int(picture.left() + kLinkStripInset),
                         int(picture.bottom() - mLinkStrip->height() - kLinkStripInset));
        mLinkStrip->raise();
    }
}

// The order matters: centring needs the new content size, and the controls are placed around the
// centred box.
void ImageDetailOverlayWidget::relayout()
{
    fitContentSize();
    mContent->setCurrentPos(centredContentPos());
    layoutControls();
}

void ImageDetailOverlayWidget::resizeEvent(QResizeEvent *event)
{
    StyleAbleWidget::resizeEvent(event);
    // A hidden viewer skips the work; the layout is done again when a picture arrives.
    if (!isVisible())
        return;
    relayout();
    // A running slide ends where the content now belongs.
    if (mSlide) {
        const QPoint centred = centredContentPos();
        // A slide in ends at the centre, a slide out at the bottom edge, both worked out from the
        // new size.
        mSlide->setEndValue(mSlideShows ? centred : QPoint(centred.x(), height() - 1 - mContent->height()));
    }
}

void ImageDetailOverlayWidget::coverParent()
{
    // The stacking grid sets the geometry only once the shown viewer is laid out: the slide needs
    // the size now.
    if (QWidget *owner = parentWidget())
        setGeometry(owner->rect());
}

// Sets the starting point of a slide in: centred sideways, low in the viewer but still inside it.
// With a height of 700 and content of 538 that is y = 161, and the slide rises to 81.
void ImageDetailOverlayWidget::parkContent()
{
    fitContentSize();
    mContent->setCurrentPos(QPoint(centredContentPos().x(), height() - 1 - mContent->height()));
}

// ---- opening

void ImageDetailOverlayWidget::prepareForImage(QPointer<Project> project, QPointer<GridGraphics> grid,
                                               const QUrl &url, bool animate)
{
    mProduct = nullptr;
    mProductGroup = nullptr;
    sendShowEvent(QStringLiteral("show"));
    // Must come before the new grid and project are stored: it disconnects the old grid, clears
    // both fields and stops a pending selection.
    releaseGrid();
    mGrid = grid;
    mProject = project;
    mUrls.clear();
    // Together with the empty list this marks grid mode; should the grid go away, the arrows find
    // no list to step through.
    mIndex = -1;
    mUrl = url;
    mContent->showLoading();
    // Without animation the call ends here: the spinner turns, but no photo is requested and the
    // grid is not connected.
    if (!animate)
        return;
    coverParent();
    parkContent();
    animateVisibility(true, [this, url] {
        // Connected only after the slide in, so selection changes cannot start loads while the
        // content is still moving.
        connectGrid();
        // The grid's selection may have moved on while the viewer slid in, unheard: the viewer
        // shows the photo selected now, which its star and arrows act on.
        const LinkPixmapGridItem *tile = selectedPhotoTile();
        showPhoto(tile && tile->url().isValid() ? tile->url() : url);
    });
}

void ImageDetailOverlayWidget::prepareForImages(const QList<QUrl> &urls, bool animate, bool clearProductLink)
{
    // The product variants set their link before calling and pass false to keep it.
    if (clearProductLink) {
        mProduct = nullptr;
        mProductGroup = nullptr;
    }
    // List mode has no grid and no project, and therefore no favourite star.
    releaseGrid();
    if (urls.isEmpty())
        return;
    mUrls = urls;
    mIndex = 0;
    mUrl = urls.first();
    mContent->showLoading();
    if (!animate)
        return;
    coverParent();
    parkContent();
    animateVisibility(true, [this] {
        // The index is read when the slide ends, so the photo shown is the one current at that
        // moment.
        if (mIndex < 0 || mIndex >= mUrls.size())
            return;
        showPhoto(mUrls.at(mIndex));
    });
}

void ImageDetailOverlayWidget::prepareForProductImages(const QList<QUrl> &urls, Product *product)
{
    mProduct = product;
    mProductGroup = nullptr;
    prepareForImages(urls, true, false);
}

void ImageDetailOverlayWidget::prepareForProductGroupImages(const QList<QUrl> &urls, ProductGroup *group)
{
    mProduct = nullptr;
    mProductGroup = group;
    prepareForImages(urls, true, false);
}

// ---- slides

void ImageDetailOverlayWidget::animateVisibility(bool show, std::function<void()> done)
{
    if (mAnimation) {
        // The replaced slide's own callback never runs.
        mAnimation->disconnect(this);
        mAnimation->stop();
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    // On the way out the controls vanish at once; on the way in they come back only when the
    // content has a picture.
    if (!show)
        setControlsVisible(false);
    const QPoint centred = centredContentPos();
    auto *group = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(mContent, "mCurrentPos", group);
    slide->setDuration(animationDuration(kSlideDurationMs));
    // Starting from the current position lets a slide that replaces a running one continue without
    // a jump. The fade, in contrast, begins at its fixed value.
    slide->setStartValue(mContent->currentPos());
    slide->setEndValue(show ? centred : QPoint(centred.x(), height() - 1 - mContent->height()));
    slide->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    auto *fade = new QPropertyAnimation(mOpacityEffect, "opacity", group);
    fade->setDuration(animationDuration(kSlideDurationMs));
    fade->setStartValue(show ? kFadedOpacity : 1.0);
    fade->setEndValue(show ? 1.0 : kFadedOpacity);
    fade->setEasingCurve(QEasingCurve::Linear);
    group->addAnimation(slide);
    group->addAnimation(fade);
    mAnimation = group;
    mSlide = slide;
    mSlideShows = show;
    connect(group, &QAbstractAnimation::finished, this, [this, show, done = std::move(done), group] {
        // Runs before the clean-up below, so the callback may already start another slide.
        if (done)
            done();
        if (show) {
            mCloseButton->move(closeButtonPos());
        } else {
            releaseGrid();
            // A photo still loading is no longer waited for: its late answer changes nothing.
            mContent->loadUrl(QUrl(), QSize());
            emit closeOverlay();
        }
        group->deleteLater();
        // If the callback or a closeOverlay handler has started a new slide, the field belongs to
        // that one and must stay.
        if (mAnimation == group)
            mAnimation = nullptr;
    });
    group->start();
}

// ---- the grid

void ImageDetailOverlayWidget::connectGrid()
{
    // The flag keeps a second call from doubling the connections, which would run each slot twice
    // per signal.
    if (!mGrid || mGridConnected)
        return;
    connect(mGrid, &GridGraphics::gridSelectionChanged, this, &ImageDetailOverlayWidget::onSelectionChanged);
    connect(mGrid, &GridGraphics::gridSelectionAbort, this, &ImageDetailOverlayWidget::onSelectionAbort);
    // A grid that goes leaves the photo alone: no steps, no star.
    connect(mGrid, &QObject::destroyed, this, &ImageDetailOverlayWidget::onGridDestroyed);
    mGridConnected = true;
}

void ImageDetailOverlayWidget::disconnectGrid()
{
    // Connections of a destroyed grid are removed by Qt; then only the flag is left to reset.
    if (mGrid) {
        disconnect(mGrid, &GridGraphics::gridSelectionChanged, this,
                   &ImageDetailOverlayWidget::onSelectionChanged);
        disconnect(mGrid, &GridGraphics::gridSelectionAbort, this,
                   &ImageDetailOverlayWidget::onSelectionAbort);
        disconnect(mGrid, &QObject::destroyed, this, &ImageDetailOverlayWidget::onGridDestroyed);
    }
    mGridConnected = false;
}

void ImageDetailOverlayWidget::releaseGrid()
{
    disconnectGrid();
    mGrid = nullptr;
    mProject = nullptr;
    // A selection still waiting out its delay must not act after the grid has been let go.
    mSelectionTimer.stop();
}

void ImageDetailOverlayWidget::onContentFailed()
{
    // Left attached, the hidden viewer would go on loading the grid's selection and could raise
    // the error box again while nobody sees it.
    releaseGrid();
    // A failure closes without a slide: the owner gets the signal directly.
    emit closeOverlay();
}

void ImageDetailOverlayWidget::onGridDestroyed()
{
    // The connections end with the grid, so resetting the flag is enough here.
    mGridConnected = false;
    mSelectionTimer.stop();
    updateNavigationButtons();
    setFavoriteButton(false);
}

LinkPixmapGridItem *ImageDetailOverlayWidget::photoTileAt(int index) const
{
    // Null without a grid and for tiles of another type, so callers have to check the result.
    return mGrid ? qobject_cast<LinkPixmapGridItem *>(mGrid->itemAt(index)) : nullptr;
}

LinkPixmapGridItem *ImageDetailOverlayWidget::selectedPhotoTile() const
{
    if (!mGrid)
        return nullptr;
    const QList<int> selected = mGrid->selectedIndexes();
    // With several tiles selected, the first in the list is the one the viewer follows.
    return selected.isEmpty() ? nullptr : photoTileAt(selected.first());
}

void ImageDetailOverlayWidget::onSelectionChanged()
{
    // Loading waits for the timer, so moving quickly across the grid does not request every photo
    // passed.
    mSelectionTimer.start(animationDuration(kSelectionDelayMs));
}

void ImageDetailOverlayWidget::onSelectionAbort()
{
    animateVisibility(false);
}

void ImageDetailOverlayWidget::showPhoto(const QUrl &url)
{
    mUrl = url;
    // Shown photos and preloaded neighbours are requested at the same box size. That has to stay
    // so, because loadUrl accepts a cached picture only at exactly the size asked for.
    mContent->loadUrl(url, fittedContentSize());
    preloadNeighbours();
}

// Every step ends here once the delay is over. In grid mode the photo comes from the selection,
// otherwise from the index in the URL list.
void ImageDetailOverlayWidget::onSelectionTimerChanged()
{
    // Refreshes the star for the newly selected tile without toggling it.
    setFavoriteButton(false);
    // An invalid URL hides the overlay.
    const auto follow = [this](const QUrl &url) {
        if (url.isValid())
            showPhoto(url);
        else
            animateVisibility(false);
    };
    if (mGrid) {
        const QList<int> selected = mGrid->selectedIndexes();
        // Losing the selection closes the viewer, and contentUpdated is not emitted.
        if (selected.isEmpty()) {
            animateVisibility(false);
            return;
        }
        // A selected tile that is no photo tile keeps the picture.
        if (LinkPixmapGridItem *tile = photoTileAt(selected.first()))
            follow(tile->url());
    } else if (mIndex != -1) {
        updateNavigationButtons();
        // An index outside the list yields an empty URL, which is invalid and so closes the
        // viewer.
        follow(mUrls.value(mIndex));
    }
    emit contentUpdated();
}

// ---- stepping

void ImageDetailOverlayWidget::showNext()
{
    if (mGrid) {
        // Only the selection moves here; the photo follows through the grid's selection signal and
        // the timer.
        mGrid->moveSelectionByKey(Qt::Key_Right);
        sendShowEvent(QStringLiteral("right"));
        return;
    }
    // Stops at the last photo instead of wrapping round; the index moves at once, the load follows
    // after the delay.
    if (mIndex >= 0 && mIndex < mUrls.size() - 1) {
        ++mIndex;
        mSelectionTimer.start(animationDuration(kSelectionDelayMs));
    }
}

void ImageDetailOverlayWidget::showPrevious()
{
    if (mGrid) {
        mGrid->moveSelectionByKey(Qt::Key_Left);
        sendShowEvent(QStringLiteral("left"));
        return;
    }
    // The first photo is the end in this direction.
    if (mIndex > 0) {
        --mIndex;
        mSelectionTimer.start(animationDuration(kSelectionDelayMs));
    }
}

void ImageDetailOverlayWidget::updateNavigationButtons()
{
    // All three start enabled, so an early return below leaves none disabled from an earlier
    // photo.
    mNextButton->setEnabled(true);
    mPreviousButton->setEnabled(true);
    mFavoriteButton->setEnabled(true);
    if (mGrid) {
        const QList<int> selected = mGrid->selectedIndexes();
        if (selected.isEmpty() || selected.first() == -1)
            return;
        const int first = selected.first();
        const int count = int(mGrid->containers().size());
        // With 12 tiles, index 11 disables next and index 0 disables previous; a single tile
        // disables both.
        if (first == count - 1)
            mNextButton->setEnabled(false);
        if (first == 0)
            mPreviousButton->setEnabled(false);
        return;
    }
    // An empty list disables both arrows, which is also the outcome when a photo's grid has gone.
    mPreviousButton->setEnabled(!mUrls.isEmpty() && mIndex > 0);
    mNextButton->setEnabled(!mUrls.isEmpty() && mIndex < mUrls.size() - 1);
}

void ImageDetailOverlayWidget::preloadNeighbours()
{
    QList<QUrl> neighbours;
    if (mGrid) {
        const QList<int> selected = mGrid->selectedIndexes();
        const int count = int(mGrid->containers().size());
        if (selected.isEmpty() || count < 1)
            return;
        const int first = selected.first();
        // Neighbours wrap round the ends, though the arrows of a URL list do not: with 5 tiles and
        // index 4 selected, next is 0 and previous is 3.
        const int next = first + 1 >= count ? 0 : first + 1;
        const int previous = first - 1 < 0 ? count - 1 : first - 1;
        for (int index : {next, previous}) {
            // The shown photo itself, or the same neighbour twice, is no neighbour to warm.
            if (index == first || (index == previous && previous == next))
                continue;
            if (LinkPixmapGridItem *tile = photoTileAt(index))
                neighbours.append(tile->url());
        }
    } else if (mIndex != -1 && !mUrls.isEmpty()) {
        const int count = int(mUrls.size());
        // The same wrapping as for the grid, here over the URL list.
        const int next = mIndex + 1 >= count ? 0 : mIndex + 1;
        const int previous = mIndex - 1 < 0 ? count - 1 : mIndex - 1;
        for (int index : {next, previous}) {
            if (index == mIndex || (index == previous && previous == next))
                continue;
            neighbours.append(mUrls.at(index));
        }
    }
    const QSize box = fittedContentSize();
    for (const QUrl &url : std::as_const(neighbours)) {
        // Tiles without a valid URL are passed over.
        if (url.isValid())
            mContent->preloadUrl(url, box);
    }
}

// ---- controls

void ImageDetailOverlayWidget::setInformationLinkSourceForTesting(InformationLinkSource source)
{
    informationLinkSource() = std::move(source);
}

QUrl ImageDetailOverlayWidget::informationLink() const
{
    // Photos opened without a product or group get an invalid URL, which keeps the link strip
    // hidden.
    if (!mProduct && !mProductGroup)
        return QUrl();
    if (informationLinkSource())
        return informationLinkSource()(mProduct, mProductGroup);
    // The product comes first; the group is asked only when there is no product.
    return mProduct ? mProduct->infoUrl() : mProductGroup->infoUrl();
}

bool ImageDetailOverlayWidget::hasProductLink() const
{
    return informationLink().isValid();
}

void ImageDetailOverlayWidget::openProductLink()
{
    ExternalUrl::open(informationLink());
}

void ImageDetailOverlayWidget::setControlsVisible(bool visible)
{
    mCloseButton->setVisible(visible);
    mNextButton->setVisible(visible);
    mPreviousButton->setVisible(visible);
    mLinkStrip->setVisible(visible);
    if (visible) {
        // Replaces the visibility set just above: the strip shows only when there is a link to
        // open.
        mLinkStrip->setVisible(hasProductLink());
        // The star decides for itself whether to show, since it needs a project and a selected
        // photo tile.
        setFavoriteButton(false);
    } else {
        mFavoriteButton->hide();
    }
    updateNavigationButtons();
}

void ImageDetailOverlayWidget::setFavoriteButton(bool isButtonClick)
{
    // Without a project or a selected photo tile there is nothing to mark, so the star is hidden
    // and a click has no effect.
    LinkPixmapGridItem *tile = mProject ? selectedPhotoTile() : nullptr;
    if (!tile) {
        mFavoriteButton->hide();
        return;
    }
    mFavoriteButton->show();
    const QString key = tile->imageId();
    if (isButtonClick)
        mProject->toggleFavoriteImage(key);
    // Read back from the project after a toggle, so the star shows the stored state and not an
    // assumed one.
    const bool favourite = mProject->favoriteImageIds().contains(key, Qt::CaseSensitive);
    mFavoriteButton->setProperty("isFavorite", favourite ? QStringLiteral("true") : QStringLiteral("false"));
    // Qt does not apply a style sheet again when a dynamic property changes; unpolishing and
    // polishing makes the new star picture take effect.
    mFavoriteButton->style()->unpolish(mFavoriteButton);
    mFavoriteButton->style()->polish(mFavoriteButton);
    mFavoriteButton->update();
}

// ---- input

void ImageDetailOverlayWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The edge counts as inside.
    const QRectF picture = pictureRect();
    // Compared with the picture, not the content box, so a release in the empty band beside a
    // narrow picture closes the viewer. While no picture is shown, the whole box counts as inside.
    const QPointF at = event->position();
    const bool inside = at.x() >= picture.left() && at.x() <= picture.right() && at.y() >= picture.top() &&
                        at.y() <= picture.bottom();
    if (!inside)
        animateVisibility(false);
    StyleAbleWidget::mouseReleaseEvent(event);
}
