// The picture of the image detail overlay and its loads.
#include "gui/ImageDetailContentWidget.h"

#include "gui/DocumentManager.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/ImageDetailOverlayWidget.h"
#include "gui/QProgressIndicator.h"
#include "util/ImageManager.h"

#include <QDebug>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>

namespace {

// Holds the observer for all instances. It starts empty, and calling an empty std::function
// throws, so each use tests it first.
ImageDetailContentWidget::LoadObserver &loadObserver()
{
    static ImageDetailContentWidget::LoadObserver observer;
    return observer;
}

// URLs in log lines: without user info, query and fragment (capability links keep secrets there).
QString loggedUrl(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

ImageDetailContentWidget::ImageDetailContentWidget(QWidget *parent) : TransparentWidget(parent)
{
    setObjectName(QStringLiteral("ImageDetailContentWidget"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mPicture = new EmptyHelpWidget(this);
    mPicture->setObjectName(QStringLiteral("ImageOverlayPixmap"));
    layout->addWidget(mPicture, 0, 0);
    // Outside the layout: the spinner covers the content by itself while it turns.
    mSpinner = new QProgressIndicator(this);
}

void ImageDetailContentWidget::setLoadObserverForTesting(LoadObserver observer)
{
    loadObserver() = std::move(observer);
}

void ImageDetailContentWidget::setCurrentPos(const QPoint &position)
{
    mCurrentPos = position;
    move(position);
}

ImageManager *ImageDetailContentWidget::imageManager()
{
    // Null while there is no document manager; loadUrl, requestLoad and preloadUrl each check for
    // it.
    return DocumentManager::hasInstance() ? DocumentManager::instance()->linkLoadImageManager() : nullptr;
}

void ImageDetailContentWidget::clearPicture()
{
    // With a null pixmap set, pixmapSize reports (-1, -1), which the overlay reads as "no
    // picture".
    mPicture->setPixmap(QPixmap());
    mPicture->update();
}

void ImageDetailContentWidget::showLoading()
{
    clearPicture();
    mSpinner->startAnimation();
    mSpinner->raise();
}

// Stores the request, tells the loader about a changed URL, then either shows the cached picture
// at once or hands over to requestLoad.
void ImageDetailContentWidget::loadUrl(const QUrl &url, const QSize &size)
{
    clearPicture();
    // Answers to the earlier request count as superseded from here on (a queued load cancelled
    // by `urlChanged` answers at once).
    mWaiting = false;
    // Size and URL are stored before the signal goes out, so an answer arriving during it is
    // compared with the new request.
    mRequestedSize = size;
    if (url != mUrl) {
        mUrl = url;
        emit urlChanged();
    }
    if (!url.isValid())
        return;
    ImageManager *images = imageManager();
    if (!images) {
        qWarning().noquote() << "ImageDetailContentWidget::loadUrl - no image manager for" << loggedUrl(url);
        return;
    }
    bool substitute = false;
    const QPixmap cached = images->linkPixmap(url, size, Qt::KeepAspectRatioByExpanding, &substitute);
    // A cached picture flagged as a substitute counts as a miss, and the load goes ahead.
    if (!cached.isNull() && !substitute) {
        setPixmap(cached);
        return;
    }
    showLoading();
    requestLoad();
}

// Builds the request from the stored URL and size, so it asks for the latest photo whether loadUrl
// or a superseded answer calls it.
void ImageDetailContentWidget::requestLoad()
{
    ImageManager *images = imageManager();
    if (!images)
        return;
    LinkPixmapLoadPayload payload(this, SLOT(onDidLoadLinkPixmap(LinkPixmapLoadPayload)));
    payload.url = mUrl;
    payload.size = mRequestedSize;
    payload.aspectMode = Qt::KeepAspectRatioByExpanding;
    payload.allowThumbnail = true;
    // Set before the manager is called, so that an answer given during the call already finds the
    // request marked as pending.
    mWaiting = true;
    if (loadObserver())
        loadObserver()(payload, false);
    images->loadLinkPixmapAsync(payload, false);
}

void ImageDetailContentWidget::preloadUrl(const QUrl &url, const QSize &size)
{
    if (!url.isValid())
        return;
    ImageManager *images = imageManager();
    if (!images)
        return;
    // Answers go to a slot of their own, so a preload changes neither the shown picture nor the
    // waiting flag.
    LinkPixmapLoadPayload payload(this, SLOT(onDidCacheLinkPixmap(LinkPixmapLoadPayload)));
    payload.url = url;
    payload.size = size;
    payload.aspectMode = Qt::KeepAspectRatioByExpanding;
    payload.allowThumbnail = true;
    payload.cacheOnly = true;
    if (loadObserver())
        loadObserver()(payload, true);
    images->loadLinkPixmapAsync(payload, true);
}

void ImageDetailContentWidget::onDidLoadLinkPixmap(LinkPixmapLoadPayload payload)
{
    // Say A was requested and then B: A's answer no longer matches the stored URL, so B is
    // requested again while still awaited. If B came from the cache in the meantime, the waiting
    // flag is off and A's answer is dropped.
    const bool latest = payload.url == mUrl && payload.size == mRequestedSize;
    if (payload.isCancelled() || payload.stale || !latest) {
        // Superseded. The latest request got no runner of its own while this one was pending:
        // it starts now, so that the photo asked for last arrives.
        if (mWaiting && mUrl.isValid())
            requestLoad();
        return;
    }
    mWaiting = false;
    if (payload.isValid()) {
        setPixmap(payload.pixmap);
        return;
    }
    qWarning().noquote() << "ImageDetailContentWidget::onDidLoadLinkPixmap - can not load"
                         << loggedUrl(payload.url);
    mSpinner->stopAnimation();
    // The message box runs its own event loop, in which this widget may be deleted; the guarded
    // pointer prevents a signal from a dead object.
    const QPointer<ImageDetailContentWidget> self(this);
    QMessageBox::warning(window(), tr("Error on load"), tr("There was an error loading the image"),
                         QMessageBox::Ok);
    if (self)
        emit closeOverlay();
}

void ImageDetailContentWidget::onDidCacheLinkPixmap(LinkPixmapLoadPayload) {}

void ImageDetailContentWidget::setPixmap(const QPixmap &pixmap)
{
    mPicture->setPixmap(pixmap);
    mPicture->update();
    mSpinner->stopAnimation();
    // The picture must be set by now, since the overlay reads its size to place the link strip.
    // Under any other parent nothing more happens.
    if (auto *overlay = qobject_cast<ImageDetailOverlayWidget *>(parentWidget())) {
        overlay->setControlsVisible(true);
        overlay->relayout();
    }
}

QSize ImageDetailContentWidget::pixmapSize() const
{
    const QPixmap pixmap = mPicture->pixmap();
    if (pixmap.isNull())
        return QSize(-1, -1);
    // Logical size, not raw pixels: 800 x 600 at a device pixel ratio of 2 gives 400 x 300.
    return pixmap.deviceIndependentSize().toSize();
}
