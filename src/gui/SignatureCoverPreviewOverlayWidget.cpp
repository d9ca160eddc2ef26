// The cover preview overlay of the open-spine products and the composition of its cover.
#include "gui/SignatureCoverPreviewOverlayWidget.h"

#include "core/SingleBackgroundThread.h"
#include "core/Storable.h"
#include "graphics/GraphicsScene.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/QProgressIndicator.h"
#include "model/AttributeValueKey.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/ProjectSnapshotJob.h"
#include "model/Sheet.h"
#include "model/SheetThumbnailPainter.h"
#include "util/DisplayRatio.h"
#include "util/ImageHelper.h"

#include <QDebug>
#include <QLabel>
#include <QMutex>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The hook is set through a static method and read by the background work, so both sides take this
// mutex.
QMutex gHookMutex;
std::function<void()> gCompositionHook;

// The hook is copied under the lock and called outside it. It may therefore block, or set another
// hook itself, without a deadlock on the non-recursive mutex.
void callCompositionHook()
{
    std::function<void()> hook;
    {
        QMutexLocker lock(&gHookMutex);
        hook = gCompositionHook;
    }
    if (hook)
        hook();
}

// One composition: the snapshot it reads (GUI thread only) and the cover the work leaves.
struct CoverComposition
{
    Project *snapshot = nullptr;
    // Written by the background work and read only after that work has ended, which is why it has
    // no lock.
    QImage cover;
    QPointer<SingleBackgroundThread> thread;

    // May be called repeatedly: the completion callback, the project's stop handler and the
    // destructor all come here, and whichever is first deletes the snapshot while the others find
    // null.
    void releaseSnapshot()
    {
        delete snapshot;
        snapshot = nullptr;
    }
    ~CoverComposition() { releaseSnapshot(); }
};

} // namespace

SignatureCoverPreviewOverlayWidget::SignatureCoverPreviewOverlayWidget(Project *project, QWidget *parent)
    : StyleAbleWidget(parent), mProject(project)
{
    setObjectName(QStringLiteral("SignatureCoverPreviewOverlayWidget"));
    // Outside the layout, at the overlay's top-left corner.
    mProgressIndicator = new QProgressIndicator(this);

    auto *layout = new QVBoxLayout(this);
    mPixmapWidget = new EmptyHelpWidget(this);
    mPixmapWidget->setObjectName(QStringLiteral("ImageOverlayPixmap"));
    layout->addWidget(mPixmapWidget, 1);
    mDescription = new QLabel(tr("signature preview description"), this);
    mDescription->setObjectName(QStringLiteral("SignatureCoverPreviewDescription"));
    mDescription->setWordWrap(true);
    mDescription->setAlignment(Qt::AlignCenter);
    layout->addWidget(mDescription, 0);

    mProgressIndicator->startAnimation();
    // Later siblings are stacked above earlier ones, so the indicator, created first, would
    // otherwise lie beneath the pixmap widget.
    mProgressIndicator->raise();
}

Project *SignatureCoverPreviewOverlayWidget::project() const
{
    return mProject.data();
}

void SignatureCoverPreviewOverlayWidget::setCompositionHookForTesting(std::function<void()> hook)
{
    QMutexLocker lock(&gHookMutex);
    gCompositionHook = std::move(hook);
}

void SignatureCoverPreviewOverlayWidget::showEvent(QShowEvent *event)
{
    StyleAbleWidget::showEvent(event);
}

// ---- the spine

double SignatureCoverPreviewOverlayWidget::spineWidthMm(const Project *project)
{
    // A missing project or product, no pages, or a paper width that is absent, not finite or not
    // positive gives 0, which composeCover() treats as a cover without a spine.
    const Product *product = project ? project->product() : nullptr;
    if (!product)
        return 0;
    const int pages = Project::pageCount(project->sheets());
    const QVariant paper =
        project->attribute(ProductAttribute::contentPaper).value(AttributeValueKeys::paperwidth);
    const double paperWidth = paper.isValid() ? Storable::numberFromText(paper.toString()) : 0;
    if (pages <= 0 || !std::isfinite(paperWidth) || paperWidth <= 0)
        return 0;
    const double width = product->spineWidth(pages, paperWidth);
    return std::isfinite(width) && width > 0 ? width : 0;
}

int SignatureCoverPreviewOverlayWidget::spinePixelWidth(double spineMm, double sheetWidthMm, int frontPixels)
{
    if (!std::isfinite(spineMm) || spineMm <= 0 || !std::isfinite(sheetWidthMm) || sheetWidthMm <= 0 ||
        frontPixels <= 0)
        return 0;
    // The front's pixels per millimetre set the scale: a 10 mm spine beside a 300 mm sheet drawn
    // 1000 pixels wide gives 33.3, rounded up to 34. Rounding up keeps even a very thin spine at
    // least one pixel wide.
    const double pixels = std::ceil(spineMm / sheetWidthMm * frontPixels);
    if (!std::isfinite(pixels) || pixels <= 0)
        return 0;
    // Converting a double beyond the range of int is undefined, so the value is capped first;
    // composeCover() then rejects the resulting width.
    return pixels >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(pixels);
}

// Lays out the back, the spine and the front from left to right on one canvas. It runs on the
// background thread and touches no member of the overlay; a null image means there was nothing to
// draw or the cover was too large.
QImage SignatureCoverPreviewOverlayWidget::composeCover(Sheet *back, Sheet *front, double spineMm,
                                                        double sheetWidthMm, int pageCount,
                                                        const QSizeF &renderSize)
{
    // Each scene is built once: it answers the size, then draws into the canvas.
    SheetThumbnailPainter frontPainter(front, GraphicsScene::ThumbnailContext);
    std::unique_ptr<SheetThumbnailPainter> ownBackPainter;
    // With a single sheet, front and back are the same object and share one painter, so its scene
    // is not built twice.
    if (back != front)
        ownBackPainter = std::make_unique<SheetThumbnailPainter>(back, GraphicsScene::ThumbnailContext);
    SheetThumbnailPainter &backPainter = ownBackPainter ? *ownBackPainter : frontPainter;
    const QSize frontSize = frontPainter.pixelSize(renderSize);
    const QSize backSize = backPainter.pixelSize(renderSize);
    const int spine = spinePixelWidth(spineMm, sheetWidthMm, frontSize.width());
    // The front sets the height of the whole cover, and the back is drawn into a rectangle of that
    // height. The back's own height counts only when the front is empty.
    const int height = frontSize.isEmpty() ? backSize.height() : frontSize.height();
    const int backWidth = backSize.isEmpty() ? 0 : backSize.width();
    const int frontWidth = frontSize.isEmpty() ? 0 : frontSize.width();
    // Added up as double because the spine alone may be as large as the greatest int, and an int
    // sum would overflow before the limit check below.
    const double width = double(backWidth) + spine + frontWidth;
    if (height <= 0 || width <= 0)
        return QImage();
    if (width > std::numeric_limits<int>::max() || !ImageHelper::withinAllocationLimit(width, height)) {
        qWarning() << "SignatureCoverPreviewOverlayWidget::composeCover - the cover is too large:" << width
                   << "x" << height;
        return QImage();
    }
    QImage canvas(int(width), height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return QImage();
    canvas.fill(QColor(QLatin1String(kCanvasColor)));
    if (backWidth > 0)
        backPainter.draw(canvas, QRect(0, 0, backWidth, height));

    // Two pages make one leaf and each leaf gets one line in the middle of its slot. Four pages on
    // a spine of 40 pixels give 2 leaves, slots of 20 and lines at 10 and 30.
    const double leaves = pageCount / 2.0;
    if (spine > 0 && leaves > 0) {
        // The lines run from the top to the bottom edge (their square caps beyond both), so every
        // row of the spine is the same: a few rows are drawn and the middle one fills the spine.
        constexpr int kStripRows = 3;
        QImage strip(spine, kStripRows, QImage::Format_ARGB32_Premultiplied);
        strip.fill(QColor(QLatin1String(kCanvasColor)));
        {
            // The inner block ends the painter before the strip's bytes are read below.
            QPainter painter(&strip);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setPen(
                QPen(QColor(QLatin1String(kSpineColor)), 0.2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            const double slot = spine / leaves;
            for (int i = 0; i < leaves; ++i) {
                const double x = slot * (i + 0.5);
                painter.drawLine(QPointF(x, -1), QPointF(x, kStripRows + 1));
            }
        }
        const uchar *row = strip.constScanLine(kStripRows / 2);
        // Both images use the same format of 4 bytes per pixel, so a row can be copied as raw
        // bytes. The target starts after the back's backWidth * 4 bytes.
        const size_t bytes = size_t(spine) * 4;
        for (int y = 0; y < height; ++y)
            std::memcpy(canvas.scanLine(y) + qsizetype(backWidth) * 4, row, bytes);
    }

    if (frontWidth > 0)
        frontPainter.draw(canvas, QRect(backWidth + spine, 0, frontWidth, height));
    // Set only after the drawing, which counts in device pixels. From here on the size reads in
    // logical units: 2000 pixels at a ratio of 2 show 1000 wide.
    canvas.setDevicePixelRatio(currentDevicePixelRatio());
    return canvas;
}

// ---- composing

void SignatureCoverPreviewOverlayWidget::onFullyShown()
{
    ++mRenderRequests;
    mComposing = true;
    mProgressIndicator->startAnimation();
    mProgressIndicator->raise();
    // Without a project the run still ends through onCoverComposed(), which clears the composing
    // flag and stops the spinner.
    if (!mProject) {
        onCoverComposed(QImage());
        return;
    }
    // A repeated call drops the copy still in progress; its connection goes with it, so an
    // outdated job cannot start a composition.
    delete mSnapshotJob.data();
    // A large project is copied in short steps, so that the spinner keeps turning.
    auto *job = new ProjectSnapshotJob(mProject, this);
    mSnapshotJob = job;
    connect(job, &ProjectSnapshotJob::finished, this, [this, job] { composeFromSnapshot(job); });
    // Started after the connection is made, so that a job finishing within start() is not missed.
    job->start();
}

void SignatureCoverPreviewOverlayWidget::composeFromSnapshot(ProjectSnapshotJob *job)
{
    Project *snapshot = job->takeSnapshot();
    // The job is still emitting finished() here, so it may only be deleted once control is back in
    // the event loop. The snapshot taken from it now belongs to this method.
    job->deleteLater();
    const QList<Sheet *> sheets = snapshot ? snapshot->sheets() : QList<Sheet *>();
    // The project may have gone while the copy was made, and it is needed below as guard and as
    // signal source. Without sheets there is no first or last one to take.
    if (!mProject || sheets.isEmpty()) {
        delete snapshot;
        onCoverComposed(QImage());
        return;
    }
    Sheet *front = sheets.constFirst();
    Sheet *back = sheets.constLast();
    // The measurements are taken from the snapshot before the work starts, so the thread receives
    // plain numbers and two sheets that live as long as the snapshot.
    const double spine = spineWidthMm(snapshot);
    const double sheetWidth = front->size().width();
    const int pages = Project::pageCount(sheets);

    // Shared by the work, its completion callback and the stop handler, so the snapshot and the
    // cover outlive the overlay if it closes early.
    auto composition = std::make_shared<CoverComposition>();
    composition->snapshot = snapshot;
    const QPointer<SignatureCoverPreviewOverlayWidget> overlay(this);
    // No parent: the overlay may go while the work runs, without waiting for it. The project is
    // the guard, so that its closing waits for the work.
    SingleBackgroundThread *thread = SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [composition, back, front, spine, sheetWidth, pages] {
            callCompositionHook();
            composition->cover = composeCover(back, front, spine, sheetWidth, pages);
        },
        [composition, overlay] {
            // The snapshot is released whether or not the overlay still exists; only the delivery
            // of the cover depends on it.
            composition->releaseSnapshot();
            if (overlay)
                overlay->onCoverComposed(std::move(composition->cover));
            else
                qInfo() << "SignatureCoverPreviewOverlayWidget - the cover arrived after the overlay closed";
            composition->cover = QImage();
        },
        nullptr, mProject.data());
    composition->thread = thread;
    // The snapshot reads the project's file and image manager: when the project stops its
    // background work (or goes), the work ends first and the snapshot goes before the project.
    connect(
        mProject.data(), &Project::backgroundWorkStopping, thread,
        [composition, overlay] {
            // The work may still be reading the snapshot's sheets, so it has to end before they
            // are deleted. The direct connection makes the project's signal return only after both
            // are done.
            if (composition->thread)
                composition->thread->wait();
            composition->releaseSnapshot();
            // Once the completion callback has delivered the cover the overlay is no longer
            // composing, and the cover is not set a second time.
            if (overlay && overlay->isComposing())
                overlay->onCoverComposed(composition->cover);
        },
        Qt::DirectConnection);
}

void SignatureCoverPreviewOverlayWidget::onCoverComposed(QImage cover)
{
    mComposing = false;
    mProgressIndicator->stopAnimation();
    // A null cover ends the run but leaves the pixmap shown so far in place.
    if (cover.isNull())
        return;
    // The image's own pixels become the pixmap's, without a copy.
    mPixmapWidget->setPixmap(QPixmap::fromImage(std::move(cover)));
    mPixmapWidget->update();
}
