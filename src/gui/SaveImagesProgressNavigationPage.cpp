/*
 * Runs the export as a chain of slot calls on one page object. The constructor fixes the list of
 * hashes, `startNextImage` takes one off and hands it to a runner, and the runner's answer in
 * `onImageSaved` moves the progress bar and starts the next, until the empty list leads to
 * `showFinished`. A second, looser chain shows previews: `requestPreview` decodes on a worker, and
 * the timer and the watcher between them pick up bytes that had to wait. The two meet only in
 * `onImageSaved`, so a slow decoding delays no photo.
 */
#include "gui/SaveImagesProgressNavigationPage.h"

#include "cart/WizardNavigationToolBar.h"
#include "gui/DocumentManager.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SaveImagesDialog.h"
#include "gui/TransparentWidget.h"
#include "model/BackgroundImageItem.h"
#include "model/Document.h"
#include "model/ImageItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "util/AlbumLink.h"
#include "util/ImageHelper.h"
#include "util/ImageSaveRunner.h"
#include "util/Utilities.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Shared by every page of the process and empty until a test sets it; a hook stays in force until
// it is replaced.
std::function<void(const ImageSavePayload &)> gRunnerStartHook;

} // namespace

SaveImagesProgressNavigationPage::SaveImagesProgressNavigationPage(const QString &targetFolder,
                                                                   bool addAsSource, SaveImagesDialog *dialog,
                                                                   NavigationWidget *navigationWidget,
                                                                   NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mTargetFolder(targetFolder), mDialog(dialog),
      mAddAsSource(addAsSource)
{
    DocumentManager *controller = DocumentManager::instance();
    mSource = controller->activeProject();
    mPending = exportedImageHashes(mSource.data());

    mStack = new QStackedWidget(this);
    mStack->setStyleSheet(QStringLiteral("background:transparent;"));

    auto *progressPage = new TransparentWidget(mStack);
    auto *progressLayout = new QVBoxLayout(progressPage);
    mPreview = new QLabel(progressPage);
    mPreview->setContentsMargins(0, 0, 0, 0);
    mPreview->setAlignment(Qt::AlignCenter);
    mPreview->setFixedSize(670, 350);
    mPreview->setPixmap(loadPixmap(QStringLiteral(":/images/no_album_cover.png")));
    progressLayout->addWidget(mPreview, 0, Qt::AlignCenter);
    progressLayout->addSpacing(30);
    mProgress = new QProgressBar(progressPage);
    // The maximum keeps the total for the whole run while `mPending` shrinks; the progress value
    // and the failure text are both worked out from it.
    mProgress->setRange(0, int(mPending.size()));
    mProgress->setValue(0);
    mProgress->setFixedWidth(300);
    mProgress->setTextVisible(false);
    progressLayout->addWidget(mProgress, 0, Qt::AlignHCenter);
    progressLayout->addStretch();
    mStack->addWidget(progressPage);

    auto *finishedPage = new TransparentWidget(mStack);
    auto *finishedLayout = new QVBoxLayout(finishedPage);
    mFinished = new QLabel(tr("The Export is finished!"), finishedPage);
    mFinished->setAlignment(Qt::AlignCenter);
    finishedLayout->addWidget(mFinished, 0, Qt::AlignCenter);
    mStack->addWidget(finishedPage);

    mStack->setCurrentIndex(0);
    pageLayout()->insertWidget(0, mStack);

    toolBar()->nextButton()->setText(tr("Close"));
    toolBar()->nextButton()->setEnabled(false);
    connect(toolBar()->nextButton(), &QAbstractButton::clicked, this,
            &SaveImagesProgressNavigationPage::onCloseClicked);

    connect(&mPreviewWatcher, &QFutureWatcher<QImage>::finished, this,
            &SaveImagesProgressNavigationPage::onPreviewReady);
    mPreviewTimer.setSingleShot(true);
    connect(&mPreviewTimer, &QTimer::timeout, this, &SaveImagesProgressNavigationPage::onPreviewDue);

    // Has to come last: both branches rely on the stack, the progress bar and the tool bar set up
    // above. With no photos the range is 0 to 0, which Qt would draw as a busy bar, but the
    // finished page covers it at once.
    if (mPending.isEmpty())
        showFinished();
    else
        startNextImage();
}

SaveImagesProgressNavigationPage::~SaveImagesProgressNavigationPage()
{
    // A decoding still running keeps its own copy of the bytes; its result goes nowhere.
    mPreviewWatcher.disconnect(this);
}

QStringList SaveImagesProgressNavigationPage::exportedImageHashes(const Project *project)
{
    // Without an active project the list is empty, so the page goes straight to its finished
    // state.
    if (!project)
        return {};
    // Boxes with the hashes a, b, a give two photos, not three. Boxes without a photo have an
    // empty hash and are left out, so no pending entry is ever empty.
    QSet<QString> hashes;
    for (const ImageItem *item : project->imageItems()) {
        const QString hash = item->imageHash();
        if (!hash.isEmpty())
            hashes.insert(hash);
    }
    // The cover material's texture is part of the product, not one of the user's photos.
    const QList<Sheet *> sheets = project->sheets();
    if (project->productType() == int(Product::ProductType::MaterialCoverBook) && !sheets.isEmpty()) {
        if (const auto *cover = qobject_cast<const MaterialCoverSheet *>(sheets.first())) {
            if (const ImageItem *texture = cover->backgroundImageItem(DataTypes::FullPage))
                hashes.remove(texture->imageHash());
        }
    }
    QStringList list(hashes.cbegin(), hashes.cend());
    // The order carries no meaning; sorted, one run is like the next.
    std::sort(list.begin(), list.end());
    return list;
}

bool SaveImagesProgressNavigationPage::isFinished() const
{
    // Index 1 is the finished page because the constructor adds it to the stack second.
    return mStack->currentIndex() == 1;
}

void SaveImagesProgressNavigationPage::setRunnerStartHookForTesting(
    std::function<void(const ImageSavePayload &)> hook)
{
    gRunnerStartHook = std::move(hook);
}

// Needs at least one pending hash, since `takeFirst` may not be called on an empty list; both
// callers test for that first.
void SaveImagesProgressNavigationPage::startNextImage()
{
    // `SLOT` makes a string that is looked up at run time, so a renamed slot or a changed
    // parameter type still compiles, but the answer no longer arrives and the chain stops.
    ImageSavePayload payload(this, SLOT(onImageSaved(ImageSavePayload)));
    payload.imageId = mPending.takeFirst();
    payload.targetFolder = mTargetFolder;
    DocumentManager *controller = DocumentManager::instance();
    payload.sourceDocument = mSource.data();
    // Bytes read ahead count only for the same hash from the same document. On the first call
    // `mReadAheadHash` is empty and matches nothing; if the project has gone since,
    // `sourceDocument` is null and they are not used either.
    if (payload.imageId == mReadAheadHash && payload.sourceDocument == mReadAheadDocument)
        payload.data = mReadAheadBytes;
    // Cleared even when nothing is read ahead below, so that the page does not hold the last
    // photo's bytes. The payload keeps its own reference to them.
    mReadAheadHash.clear();
    mReadAheadBytes.clear();
    // The hidden document's runner list owns the runner; without it the source document's does.
    ImageManager *owner = controller->linkLoadImageManager();
    if (!owner && payload.sourceDocument)
        owner = payload.sourceDocument->imageManager();
    if (gRunnerStartHook)
        gRunnerStartHook(payload);
    (new ImageSaveRunner(owner, payload))->start();

    // While the runner writes this photo, the next one's bytes are read, so that reading and
    // writing overlap; its runner still starts only once this one has answered.
    if (!mPending.isEmpty() && payload.sourceDocument && payload.sourceDocument->dbFile()) {
        // Only looked at, not taken: the hash stays in `mPending` until the next call takes it and
        // finds the bytes ready.
        mReadAheadHash = mPending.constFirst();
        mReadAheadDocument = payload.sourceDocument;
        mReadAheadBytes = payload.sourceDocument->dbFile()->imageData(mReadAheadHash);
    }
}

void SaveImagesProgressNavigationPage::onImageSaved(ImageSavePayload payload)
{
    // A failed photo does not stop the run; it is only counted for the finished text.
    if (payload.writeFailed)
        ++mFailedCount;
    if (!payload.data.isEmpty()) {
        requestPreview(payload.data);
        // The folder is linked once; the document ignores a link it has anyway.
        if (mAddAsSource && !mSourceLinked) {
            if (Document *document = mSource.data()) {
                const AlbumLink album = AlbumLink::fromFolder(mTargetFolder);
                // While the folder has no known size `mSourceLinked` stays false, so the next
                // photo tries the link again.
                if (album.lastKnownSize > 0) {
                    document->addAlbum(album);
                    mSourceLinked = true;
                }
            }
        }
    }
    // The photo just answered left `mPending` when its runner was started. With 5 photos and 2
    // still pending the value is 5 - 2 = 3, failed ones included.
    mProgress->setValue(mProgress->maximum() - int(mPending.size()));
    if (mPending.isEmpty())
        showFinished();
    else
        startNextImage();
}

void SaveImagesProgressNavigationPage::onCloseClicked()
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            dialog->accept();
            return;
        }
    }
}

QString SaveImagesProgressNavigationPage::finishedText() const
{
    return mFinished->text();
}

void SaveImagesProgressNavigationPage::showFinished()
{
    // A folder that took not every photo (full, removed, not writable) is not reported as done.
    if (mFailedCount > 0)
        mFinished->setText(
            tr("%1 of %2 photos could not be exported.").arg(mFailedCount).arg(mProgress->maximum()));
    // Off since the constructor, so the button cannot close the dialog before the last photo has
    // answered.
    toolBar()->nextButton()->setEnabled(true);
    mStack->setCurrentIndex(1);
}

// Only one set of bytes can wait, and newer ones replace it. Say a decoding started at 0 ms and
// ended at 40: a photo at 50 waits and sets the timer to 150 ms, and one at 120 takes its place
// without moving the timer, so the later photo is decoded at about 200.
void SaveImagesProgressNavigationPage::requestPreview(const QByteArray &bytes)
{
    // A few previews a second: decoding every photo of a fast export would take a processor
    // of its own.
    if (mPreviewWatcher.isRunning() ||
        (mPreviewClock.isValid() && mPreviewClock.elapsed() < kPreviewIntervalMs)) {
        mWaitingPreview = bytes;
        // While a decoding runs the timer is left alone; `onPreviewReady` starts it once the
        // result is in.
        if (!mPreviewWatcher.isRunning() && !mPreviewTimer.isActive())
            mPreviewTimer.start(int(kPreviewIntervalMs - mPreviewClock.elapsed()));
        return;
    }
    mWaitingPreview.clear();
    mPreviewClock.start();
    mPreviewWatcher.setFuture(
        QtConcurrent::run([bytes] { return ImageHelper::exifThumbnailOrScaledImage(bytes, QSize()); }));
}

void SaveImagesProgressNavigationPage::onPreviewDue()
{
    if (mWaitingPreview.isEmpty() || mPreviewWatcher.isRunning())
        return;
    // A copy, because `requestPreview` takes a reference and clears `mWaitingPreview` before it
    // captures the bytes; passing the member itself would decode nothing.
    const QByteArray next = mWaitingPreview;
    // Qt's default timers may fire a little early. With the clock still valid, the interval test
    // could then send the same bytes back to waiting.
    mPreviewClock.invalidate();
    requestPreview(next);
}

void SaveImagesProgressNavigationPage::onPreviewReady()
{
    const QImage image = mPreviewWatcher.result();
    // A photo that cannot be decoded leaves the previous preview in place.
    if (!image.isNull())
        mPreview->setPixmap(QPixmap::fromImage(image));
    // The interval counts from the start of the last decoding: one that took 80 ms leaves 120 to
    // wait, one that took 320 gives -120, which becomes 0.
    if (!mWaitingPreview.isEmpty() && !mPreviewTimer.isActive())
        mPreviewTimer.start(int(qMax<qint64>(0, kPreviewIntervalMs - mPreviewClock.elapsed())));
}
