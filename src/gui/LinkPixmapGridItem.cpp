// The album photo tile: loading by URL, buttons, favourite and tooltip.
#include "gui/LinkPixmapGridItem.h"

#include "graphics/GridContainerGraphics.h"
#include "graphics/GridGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "model/Document.h"
#include "model/Project.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/LocalisationUtilities.h"

#include <QBrush>
#include <QCursor>
#include <QDebug>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr double kButtonSize = 24;

// The item paints nothing itself: it only holds a position, a hand cursor and a tooltip, while
// paint() draws the icon and mousePressEvent() tests the rectangle.
QGraphicsRectItem *makeButton(QGraphicsItem *parent, const QRectF &rect, const QString &toolTip)
{
    auto *button = new QGraphicsRectItem(rect, parent);
    button->setBrush(Qt::transparent);
    button->setPen(Qt::NoPen);
    button->setFlag(QGraphicsItem::ItemHasNoContents, true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    return button;
}

void renderSvg(QPainter *painter, const QString &path, const QRectF &rect)
{
    if (QSvgRenderer *renderer = ImageHelper::svgRenderer(path))
        renderer->render(painter, rect);
}

} // namespace

// Takes the aspect ratio from the cached thumbnail, if there is one, so that the tile can have the
// photo's shape before a load has run. Without a document or a thumbnail URL this step is skipped.
LinkPixmapGridItem::LinkPixmapGridItem(int index, QObject *grid, Document *document,
                                       bool showsLoadingIndicator, int badgeMode, const LinkInformation &link,
                                       QGraphicsItem *parentItem)
    : PixmapGridItem(index, grid, document, showsLoadingIndicator, badgeMode, parentItem), mLink(link),
      mImageId(link.key())
{
    const ImageManager *manager = document ? document->imageManager() : nullptr;
    if (manager && !mLink.thumbnailUrl.isEmpty()) {
        const Link cached = manager->cachedLink(mLink.thumbnailUrl);
        // A cache entry without data or without a positive ratio is ignored, so the tile keeps the
        // ratio it got from the base class.
        if (!cached.data.isEmpty() && ratioOf(cached.size) > 0) {
            setAspectRatio(ratioOf(cached.size));
            updateToolTip();
        }
    }
    // Called directly instead of through updateRating(), because a virtual call in a constructor
    // never reaches the override of a derived class.
    updateLinkRating();
}

LinkPixmapGridItem::~LinkPixmapGridItem()
{
    // A load cancelled here may answer at once: the tile takes no result any more.
    mDestroying = true;
    if (ImageManager *manager = mDocument ? mDocument->imageManager() : nullptr)
        manager->cancelLinkPixmapLoad(this);
}

// Both buttons are created together at the first call, even one that hides them, so testing one
// pointer covers both. In a tile 200 wide the star covers x 0 to 24 and the preview button x 176
// to 200.
void LinkPixmapGridItem::setButtonsVisible(bool visible)
{
    mButtonsVisible = visible;
    const QRectF bounds = boundingRect();
    if (!mPreviewButton) {
        mPreviewButton = makeButton(this, QRectF(bounds.width() - kButtonSize, 0, kButtonSize, kButtonSize),
                                    tr("Show Image Preview"));
        mFavoriteButton = makeButton(this, QRectF(0, 0, kButtonSize, kButtonSize), tr("Set as Favorite"));
    }
    mPreviewButton->setVisible(visible);
    mFavoriteButton->setVisible(visible);
}

void LinkPixmapGridItem::updateRating()
{
    updateLinkRating();
}

// Reads the favourite state again from the project. When the document is no project, the flag and
// the star's tooltip stay as they are, but the base class still updates its part.
void LinkPixmapGridItem::updateLinkRating()
{
    const Project *project = mDocument ? mDocument->asProject() : nullptr;
    if (project) {
        mIsFavorite = project->favoriteImageIds().contains(imageId(), Qt::CaseSensitive);
        if (mFavoriteButton)
            mFavoriteButton->setToolTip(mIsFavorite ? tr("Remove from favorites") : tr("Set as favorite"));
    }
    // The call must name the base class: a plain updateRating() would reach the override above,
    // which calls this method again without end.
    PixmapGridItem::updateRating();
}

void LinkPixmapGridItem::updateToolTip()
{
    if (mHasPixmapError) {
        setButtonsVisible(false);
        setToolTip(tr("Unreadable Image File!"));
        return;
    }
    // An earlier tooltip stays in place here, since nothing is set.
    if (mLink.url.isEmpty() && mLink.secondaryId.isEmpty() && mLink.sourceId.isEmpty())
        return;
    // Names and dates come from photo sources: shown as text, never as markup.
    auto row = [](const QString &label, const QString &value) {
        return QStringLiteral("<tr><td>") + label + QStringLiteral(" : </td><td>") + value.toHtmlEscaped() +
               QStringLiteral("</td></tr>");
    };
    QString text = QStringLiteral("<div style= \"white-space:pre; \"><table>");
    text += row(tr("File Name"), mLink.name);
    // A negative byte count is no size.
    if (mLink.fileSize > 0)
        text += row(tr("Size"), LocalisationUtilities::formatByteSize(quint64(mLink.fileSize)));
    // QSize::isEmpty() is true as soon as one side is zero or less, so a half-known size such as
    // 1200x0 gets no row.
    if (!mLink.size.isEmpty())
        text += row(tr("Pixel"), QStringLiteral("%1x%2").arg(mLink.size.width()).arg(mLink.size.height()));
    text += row(tr("Creation Date"), mLink.creationDate.toLocalTime().toString(Qt::TextDate));
    text += QStringLiteral("</table></div>");
    setToolTip(text);
}

// Returns at once with what the image manager has and asks for a load when that is not enough. A
// null pixmap means that there is nothing to show yet, or that the tile cannot load at all; the
// loaded picture is reported later to onDidLoadLinkPixmap().
QPixmap LinkPixmapGridItem::loadPixmap(const QSize &size)
{
    ImageManager *manager = mDocument ? mDocument->imageManager() : nullptr;
    const QUrl &imageUrl = mLink.thumbnailUrl;
    if (imageUrl.isEmpty() || mHasPixmapError || !manager) {
        // User info, query and fragment are cut from the logged URL, as these parts can carry
        // credentials.
        qDebug().noquote() << "LinkPixmapGridItem::loadPixmap() -> hasPixmapError"
                           << imageUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery |
                                                QUrl::RemoveFragment);
        stopLoadingIndicator();
        return QPixmap();
    }
    // A tile without an area starts no load and leaves the loading indicator as it is.
    if (size.isEmpty())
        return QPixmap();
    // The slot is named by its text, so renaming it or its parameter type still compiles but
    // breaks the delivery at run time.
    LinkPixmapLoadPayload payload(this, SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload)));
    payload.url = imageUrl;
    payload.size = size;
    payload.aspectMode = Qt::KeepAspectRatio;
    payload.allowThumbnail = true;
    // A tile that asks for its picture counts as shown: scrolled away, it cancels the load.
    mVisibleInView = true;
    // Three outcomes: nothing found starts a load and the indicator; a substitute is shown without
    // the indicator and a load for the real picture follows, unless loading is suspended; an exact
    // match needs no load.
    bool substitute = false;
    const QPixmap found = manager->linkPixmap(imageUrl, size, Qt::KeepAspectRatio, &substitute);
    if (found.isNull()) {
        manager->loadLinkPixmapAsync(payload, false);
        startLoadingIndicator();
    } else if (substitute) {
        if (!isLoadingSuspended())
            manager->loadLinkPixmapAsync(payload, false);
        stopLoadingIndicator();
    } else {
        stopLoadingIndicator();
    }
    return found;
}

// Works out the ratio from the link's size, else from the loaded image, else takes 1.0; 1200x800
// gives 1.5. The empty test also keeps a zero height out of the division.
void LinkPixmapGridItem::onDidLoadLinkPixmap(LinkPixmapLoadPayload payload)
{
    if (mDestroying)
        return;
    QSize size = payload.link.size;
    if (size.isEmpty())
        size = payload.image.size();
    const double ratio = size.isEmpty() ? 1.0 : double(size.width()) / double(size.height());
    const bool cancelled = payload.isCancelled();
    // A cancelled load never counts as a success, even if it brought a pixmap, and is passed on as
    // cancelled so that it can be told from a failure.
    setLoadResult(payload.stale, !payload.pixmap.isNull() && !cancelled, ratio, cancelled);
    // Comes after the result is set, because the text depends on mHasPixmapError.
    updateToolTip();
}

bool LinkPixmapGridItem::isContainerHovered() const
{
    const GridContainerGraphics *container = gridContainer();
    return container && container->isHovered();
}

// The base class paints first, so the icons lie on top of the photo. Without hover only the star
// of a favourite is drawn.
void LinkPixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    PixmapGridItem::paint(painter, option, widget);
    if (!mButtonsVisible)
        return;
    const QRectF bounds = boundingRect();
    const bool hovered = isContainerHovered();
    if (hovered) {
        const QRectF preview(bounds.width() - kButtonSize, 0, kButtonSize, kButtonSize);
        renderSvg(painter, QStringLiteral(":/images/ic_search_white_24px.svg"), preview);
        // The clickable area follows the drawn icon: when the tile shrinks from 200 to 150 wide,
        // the button's left edge moves from 176 to 126.
        if (mPreviewButton)
            mPreviewButton->setRect(preview);
    }
    if (mIsFavorite || hovered) {
        const QRectF star(0, 0, kButtonSize, kButtonSize);
        renderSvg(painter,
                  mIsFavorite ? QStringLiteral(":/images/grade-24px-yellow.svg")
                              : QStringLiteral(":/images/grade-24px-white.svg"),
                  star);
        if (mFavoriteButton)
            mFavoriteButton->setRect(star);
    }
}

// The button items do not handle presses themselves, so the tile tests their rectangles. They sit
// at the tile's origin, which lets the event position be compared without mapping.
void LinkPixmapGridItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (GridGraphics *owner = grid()) {
        Project *project = mDocument ? mDocument->asProject() : nullptr;
        const QPointF at = event->pos();
        if (mPreviewButton && mPreviewButton->isVisible() && mPreviewButton->rect().contains(at)) {
            if (MainWindow *window = mainWindow())
                window->toggleImageDetail(QPointer<Project>(project), QPointer<GridGraphics>(owner), mLink);
        } else if (mFavoriteButton && mFavoriteButton->isVisible() && mFavoriteButton->rect().contains(at)) {
            // Only the project changes here; mIsFavorite keeps its old value until
            // updateLinkRating() reads the list again.
            if (project)
                project->toggleFavoriteImage(imageId());
            if (DocumentManager::hasInstance())
                DocumentManager::instance()->onAddToFavoriteClicked();
        }
    }
    PixmapGridItem::mousePressEvent(event);
}
