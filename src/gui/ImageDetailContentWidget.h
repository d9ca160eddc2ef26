// The picture of the image detail overlay: one photo loaded through the image pipeline at the size
// of the box, drawn scaled to fit (aspect kept, centred), with a spinner while it loads. It tells
// a pending load when it moves on to another photo, and slides by its property "mCurrentPos".
//
// The content keeps its latest request: a load that an earlier request superseded (cancelled
// when the URL changed, or answered for another URL or size) starts the latest one again, so the
// newest photo asked for always arrives. A load that fails raises the warning box and emits
// `closeOverlay`.
#pragma once

#include "gui/TransparentWidget.h"
#include "util/LinkPixmapLoadPayload.h"

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QUrl>

#include <functional>

class EmptyHelpWidget;
class ImageManager;
class QProgressIndicator;

class ImageDetailContentWidget : public TransparentWidget
{
    Q_OBJECT
    Q_PROPERTY(QPoint mCurrentPos READ currentPos WRITE setCurrentPos)

public:
    explicit ImageDetailContentWidget(QWidget *parent = nullptr);

    QPoint currentPos() const { return mCurrentPos; }
    // Stores the point and moves the widget there.
    void setCurrentPos(const QPoint &position);

    // Clears the picture, then shows the photo at `size` (the box), from the cache when it holds
    // exactly that size, else through a background load behind the spinner. An invalid URL only
    // clears the picture.
    void loadUrl(const QUrl &url, const QSize &size);
    // Warms the image cache with the photo at `size`: a forced, cache-only load answered in
    // `onDidCacheLinkPixmap`.
    void preloadUrl(const QUrl &url, const QSize &size);
    // Clears the picture and starts the spinner.
    void showLoading();
    // Shows the picture and stops the spinner; inside the overlay, its controls come back and
    // everything is laid out around the picture.
    void setPixmap(const QPixmap &pixmap);
    // The size of the shown picture; (-1, -1) when none is shown.
    QSize pixmapSize() const;

    QUrl url() const { return mUrl; }
    EmptyHelpWidget *pictureWidget() const { return mPicture; }
    QProgressIndicator *spinner() const { return mSpinner; }
    // True from a load request until its answer.
    bool isWaitingForLoad() const { return mWaiting; }

    // Sees every request handed to the image manager (with its force flag), on the GUI thread.
    using LoadObserver = std::function<void(const LinkPixmapLoadPayload &payload, bool force)>;
    static void setLoadObserverForTesting(LoadObserver observer);

signals:
    // The shown URL has changed: the image loader cancels this widget's pending load.
    void urlChanged();
    // A load has failed.
    void closeOverlay();

public slots:
    void onDidLoadLinkPixmap(LinkPixmapLoadPayload payload);
    // The answer of a preload: it only filled the cache.
    void onDidCacheLinkPixmap(LinkPixmapLoadPayload payload);

private:
    static ImageManager *imageManager();
    void requestLoad();
    void clearPicture();

    EmptyHelpWidget *mPicture = nullptr;
    QProgressIndicator *mSpinner = nullptr;
    QPoint mCurrentPos;
    QUrl mUrl;
    QSize mRequestedSize;
    bool mWaiting = false;
};
