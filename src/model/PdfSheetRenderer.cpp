// The order-PDF renderer: page assembly (rotated posters, first-and-last spreads, wire binding,
// the calendar overview), the checks after each sheet, the device and "optimize.json".
#include "model/PdfSheetRenderer.h"

#include "cart/ZelPdfWriter.h"
#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/SheetGraphics.h"
#include "model/PdfRenderPayload.h"
#include "model/PdfRenderRunner.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/QExt.h"

#include <QDebug>
#include <QFile>
#include <QGraphicsPathItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <memory>

namespace {

constexpr double kLookFeelActorZ = 9999999;
const QString kOptimizeJsonName = QStringLiteral("optimize.json");
const QString kOptimizeJsonMimeType = QStringLiteral("application/json");

// NaN fails the comparison with 0 and an infinite side fails isfinite, so a size that passes can
// be used for scaling and as a divisor.
bool isPositiveSize(const QSizeF &size)
{
    return size.width() > 0 && size.height() > 0 && std::isfinite(size.width()) &&
           std::isfinite(size.height());
}

// Whether the device a PDF is written to has failed; `error` gets its text. With `flush` the
// bytes a file still buffers are written first.
bool outputFailed(QIODevice *output, QString *error, bool flush = false)
{
    if (!output) {
        *error = QStringLiteral("no output device");
        return true;
    }
    // A file remembers a failed write in its error state, so it is asked for that as well as for
    // being open. For another kind of device, being open and writable has to do.
    if (auto *file = qobject_cast<QFileDevice *>(output)) {
        // Writes may sit in the file's buffer, so a full disk can show up only on flushing. The
        // check below then sees the error that the flush has left.
        if (flush && file->isOpen() && file->error() == QFileDevice::NoError)
            file->flush();
        if (file->isOpen() && file->error() == QFileDevice::NoError)
            return false;
        *error = file->errorString();
        return true;
    }
    if (output->isOpen() && output->isWritable())
        return false;
    *error = output->errorString();
    return true;
}

// Draws the pages of one file. The sheet graphics of a sheet live while it is drawn.
class PdfFileDrawing
{
public:
    // Keeps references to the renderer, the painter and the payload's info, so the payload must
    // not be null and all of them must outlive this object. renderSheetsToPdf returns early
    // without a payload.
    PdfFileDrawing(PdfSheetRenderer &renderer, QPagedPaintDevice *device, QPainter &painter)
        : mRenderer(renderer), mInfo(renderer.payload()->info), mDevice(device), mPainter(painter)
    {
        const QRectF pixels = qExt::paperRect(device, QPrinter::DevicePixel);
        const QRectF millimetres = qExt::paperRect(device, QPrinter::Millimeter);
        // At 300 dpi a page 254 mm wide has 3000 pixels, which gives about 11.81 pixels per
        // millimetre. A page without width gives 0, and drawCalendarOverview then draws nothing.
        mPixelsPerMillimetre = millimetres.width() > 0 ? pixels.width() / millimetres.width() : 0;
        mPageRect = pixels;
    }

    double pixelsPerMillimetre() const { return mPixelsPerMillimetre; }

    // The device already has its first page; every later page is a new one.
    void startPage()
    {
        // The first call only sets the flag. Later calls raise currentPage together with newPage,
        // so that photo choices recorded while drawing are filed under the right page: three calls
        // give pages 1, 2 and 3 with two new pages.
        if (mPageStarted) {
            ++mInfo.currentPage;
            mDevice->newPage();
        }
        mPageStarted = true;
    }

    // addSheet and drawPage use the scene without a check, so this comes before drawSheets. The
    // scene gets the address of the payload's info, not a copy.
    void createScene()
    {
        mScene = std::make_unique<GraphicsScene>(GraphicsScene::OrderPdfContext);
        mScene->setPdfRenderInfo(&mInfo);
    }
    void deleteScene() { mScene.reset(); }

    // The sheet's graphics in the scene, with the paper look above them when asked.
    SheetGraphics *addSheet(Sheet *sheet, bool withLookFeel, LookFeelActor **actor = nullptr)
    {
        // A null sheet or one without graphics gives null. The callers still start its pages and
        // call checkSheet, so such a sheet leaves blank pages and the page numbers stay in step.
        SheetGraphics *graphics = sheet ? sheet->sheetGraphics(mScene.get()) : nullptr;
        if (!graphics)
            return nullptr;
        mScene->addItem(graphics);
        if (withLookFeel) {
            auto *lookFeel = new LookFeelActor(graphics, mScene.get());
            lookFeel->setZValue(kLookFeelActorZ);
            mScene->addItem(lookFeel);
            graphics->reparentDecorations(lookFeel);
            // A caller that takes the actor has to delete it before checkSheet deletes the
            // graphics it was made for.
            if (actor)
                *actor = lookFeel;
        }
        return graphics;
    }

    // Source in sheet millimetres; target in page millimetres, or empty for the whole page.
    void drawPage(const QRectF &source, const QRectF &target)
    {
        // Set before rendering, because the scene points to the same info and can look up the
        // drawn part from there.
        mInfo.currentSourceRect = source;
        if (!isPositiveSize(source.size()))
            return;
        // A null target makes QGraphicsScene::render use the whole page of the device.
        QRectF pixels;
        if (!target.isEmpty()) {
            const double s = mPixelsPerMillimetre;
            pixels = QRectF(target.x() * s, target.y() * s, target.width() * s, target.height() * s);
        }
        // One scale serves both directions, the smaller of the two ratios, so a source of other
        // proportions leaves part of the target empty instead of being stretched.
        mScene->render(&mPainter, pixels, source, Qt::KeepAspectRatio);
    }

    // A page of a wire-bound product: the bleed at the binding edge repeats the strip of the
    // page's own picture next to the trim line; the page itself is drawn over it.
    void drawWiredPage(const Sheet *sheet, const QRectF &page, bool leftPage)
    {
        const double w = sheet->cropBox().x();
        const double h = page.height();
        if (leftPage) {
            // With w = 3 and a page 216 mm wide, the strip from 209.5 to 213 goes to 212.5 to 216,
            // and then the page from 0 to 213 is drawn in place. The extra 0.5 mm lies under the
            // page and keeps a gap from showing at the seam.
            drawPage(QRectF(page.width() - 2 * w - 0.5, 0, w + 0.5, h),
                     QRectF(page.width() - w - 0.5, 0, w + 0.5, h));
            drawPage(page.adjusted(0, 0, -w, 0), QRectF(0, 0, page.width() - w, h));
        } else {
            // The mirrored case: with w = 3 and a page starting at x = 210, the strip from 213 to
            // 216.5 goes to 0 to 3.5. The page is then drawn from 213 on, placed at 3; its target
            // ends 3 mm beyond the paper, where nothing is printed.
            drawPage(QRectF(page.x() + w, 0, w + 0.5, h), QRectF(0, 0, w + 0.5, h));
            drawPage(page.translated(w, 0), QRectF(w, 0, page.width(), h));
        }
    }

    void drawSheetPage(const Sheet *sheet, const QRectF &page, bool leftPage)
    {
        if (mRenderer.productType() == int(Product::ProductType::Wired))
            drawWiredPage(sheet, page, leftPage);
        else
            drawPage(page, QRectF());
    }

    // After each sheet: cancellation, a failed output, a photo that failed; then the sheet's
    // graphics go. False when the rendering stops here.
    bool checkSheet(Sheet *sheet, SheetGraphics *graphics)
    {
        QString error;
        // The order decides which result is kept: a job that was cancelled and also has a failed
        // photo ends as Cancelled. The output is not flushed here, so an error still hidden in the
        // buffer is found at the end of the file.
        if (mRenderer.isCancelled()) {
            mInfo.result = PdfRenderInfo::Cancelled;
        } else if (outputFailed(qExt::outputDevice(mDevice), &error)) {
            mInfo.result = PdfRenderInfo::OutputFailed;
            qDebug().noquote() << "renderSheetsToPdf - can not write" << mRenderer.filePath() << ":" << error;
        } else if (mInfo.imageFailed) {
            mInfo.result = PdfRenderInfo::ImageFailed;
            qDebug().noquote() << "renderSheetsToPdf - a photo could not be drawn on page"
                               << mInfo.currentPage << "of" << mRenderer.filePath();
        }
        if (graphics) {
            // removeItem hands the graphics back from the scene, so they are deleted here. This
            // happens on failure too, and the caller must not use the pointer afterwards.
            mScene->removeItem(graphics);
            delete graphics;
        }
        if (mInfo.result != PdfRenderInfo::Success)
            return false;
        // Reached only when the checks passed, so a sheet that stopped the rendering is not
        // reported.
        emitSheetRendered(mRenderer.payload()->runner, sheet);
        return true;
    }

    // One page of thumbnails of the sheets after the first (the calendar's cover), row by row;
    // cells without a sheet stay empty.
    void drawCalendarOverview(const QList<Sheet *> &sheets)
    {
        const double s = mPixelsPerMillimetre;
        if (s <= 0)
            return;
        // Leaves 25 mm free at the left, top and right and 50 mm at the bottom. A portrait page of
        // 210 x 297 mm keeps 160 x 222 mm, which with 5 mm gaps makes 3 x 4 cells of 50 x 51.75
        // mm.
        const QRectF area = mPageRect.adjusted(25 * s, 25 * s, -25 * s, -50 * s);
        const bool portrait = mPageRect.height() > mPageRect.width();
        const int columns = portrait ? 3 : 4;
        const int rows = portrait ? 4 : 3;
        const double gap = 5 * s;
        const QSizeF cell((area.width() - (columns - 1) * gap) / columns,
                          (area.height() - (rows - 1) * gap) / rows);
        if (!isPositiveSize(cell))
            return;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                // The 1 skips the cover: on a portrait page, row 1 and column 2 show sheet 1 + 3 +
                // 2 = 6. Both layouts have 12 cells, so sheets from index 13 on do not appear.
                const int index = 1 + y * columns + x;
                if (index >= sheets.size())
                    continue;
                const QImage image = overviewCell(sheets.at(index), cell);
                if (image.isNull())
                    continue;
                // The image keeps the sheet's proportions and is mostly smaller than its cell in
                // one direction; half of the rest on each side centres it.
                const QPointF at(area.x() + (cell.width() + gap) * x + (cell.width() - image.width()) / 2,
                                 area.y() + (cell.height() + gap) * y + (cell.height() - image.height()) / 2);
                mPainter.drawImage(at, image);
            }
        }
    }

private:
    QImage overviewCell(Sheet *sheet, const QSizeF &cell)
    {
        const double s = mPixelsPerMillimetre;
        // A scene of its own, as mScene does not exist yet when the overview is drawn. It owns the
        // items added below and deletes them on every return.
        GraphicsScene scene(GraphicsScene::OrderPdfContext);
        scene.setPdfRenderInfo(&mInfo);
        SheetGraphics *graphics = sheet ? sheet->sheetGraphics(&scene) : nullptr;
        if (!graphics)
            return QImage();
        auto *outline = new QGraphicsPathItem(graphics->shape());
        outline->setPen(QPen(QBrush(Qt::lightGray), 0.5 / s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        outline->setBrush(Qt::NoBrush);
        scene.addItem(outline);
        scene.addItem(graphics);
        auto *lookFeel = new LookFeelActor(graphics, &scene);
        scene.addItem(lookFeel);
        graphics->reparentDecorations(lookFeel);

        // Half the outline's pen width of 0.5 / s, so that the outer half of the stroke is not cut
        // off at the sheet's edge.
        const double grow = 0.25 / s;
        const QRectF source = graphics->sheetRect().adjusted(-grow, -grow, grow, grow);
        if (!isPositiveSize(source.size()))
            return QImage();
        // The largest size that fits the cell, rounded up to whole pixels for the image. A 200 x
        // 300 source in a cell of 590 x 611 pixels gives 407.33 x 611 and an image of 408 x 611;
        // the target below centres the remaining 0.67 pixel.
        const QSizeF scaled = source.size().scaled(cell, Qt::KeepAspectRatio);
        QImage image(int(std::ceil(scaled.width())), int(std::ceil(scaled.height())),
                     QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return QImage();
        // A new QImage has undefined pixels, so it must be filled before anything is drawn on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Pixels per sheet unit of this small image, about 2.04 for 407.33 pixels across 200
        // units. It has to be set before the scene is rendered.
        graphics->setRenderScale(scaled.width() / source.width());
        const QRectF target(
            QPointF((image.width() - scaled.width()) / 2, (image.height() - scaled.height()) / 2), scaled);
        scene.render(&painter, target, source, Qt::KeepAspectRatio);
        return image;
    }

    PdfSheetRenderer &mRenderer;
    PdfRenderInfo &mInfo;
    QPagedPaintDevice *mDevice;
    QPainter &mPainter;
    std::unique_ptr<GraphicsScene> mScene;
    double mPixelsPerMillimetre = 0;
    QRectF mPageRect;
    bool mPageStarted = false;
};

// Steps 9 to 12: the pages of the sheets; false when a check stopped the rendering.
bool drawSheets(PdfSheetRenderer &renderer, PdfFileDrawing &drawing, bool rotated)
{
    QList<Sheet *> sheets = renderer.sheets();

    if (rotated && !sheets.isEmpty()) {
        drawing.startPage();
        Sheet *first = sheets.takeFirst();
        SheetGraphics *graphics = drawing.addSheet(first, false);
        if (graphics) {
            // The scene rectangle is taken after the turn, so it follows the picture: turned about
            // its origin, a 300 x 200 sheet covers x from -200 to 0 and y from 0 to 300. That fits
            // the page size which renderSheetsToPdf has transposed. Only the first sheet is
            // turned.
            graphics->setRotation(90);
            drawing.drawPage(graphics->mapRectToScene(graphics->boundingRect()), QRectF());
        }
        if (!drawing.checkSheet(first, graphics))
            return false;
    }

    // This sheet carries both outer pages of the file: its last rectangle is printed first, and
    // its first rectangle after all the other sheets. It is taken off the list so that the loop
    // does not print it as a normal sheet.
    Sheet *firstAndLast = nullptr;
    if (!sheets.isEmpty() && sheets.constFirst()->type() == Sheet::FirstAndLast) {
        drawing.startPage();
        firstAndLast = sheets.takeFirst();
        SheetGraphics *graphics = drawing.addSheet(firstAndLast, false);
        if (graphics)
            drawing.drawSheetPage(firstAndLast, firstAndLast->printPageRects().constLast(), false);
        if (!drawing.checkSheet(firstAndLast, graphics))
            return false;
    }

    for (Sheet *sheet : std::as_const(sheets)) {
        LookFeelActor *actor = nullptr;
        SheetGraphics *graphics = drawing.addSheet(sheet, true, &actor);
        const QList<QRectF> pages = sheet->printPageRects();
        for (int i = 0; i < pages.size(); ++i) {
            // Started even without graphics, so that the file keeps its page count. The first
            // rectangle counts as the left page, also for a sheet that has just one.
            drawing.startPage();
            if (graphics)
                drawing.drawSheetPage(sheet, pages.at(i), i == 0);
        }
        // The actor was built on these graphics, so it goes before checkSheet deletes them.
        // Deleting an item also takes it out of its scene.
        delete actor;
        if (!drawing.checkSheet(sheet, graphics))
            return false;
    }

    if (firstAndLast) {
        drawing.startPage();
        SheetGraphics *graphics = drawing.addSheet(firstAndLast, false);
        if (graphics)
            drawing.drawSheetPage(firstAndLast, firstAndLast->printPageRects().constFirst(), true);
        // The second check of the same sheet, so a receiver gets two reports for it.
        if (!drawing.checkSheet(firstAndLast, graphics))
            return false;
    }
    return true;
}

} // namespace

PdfSheetRenderer::PdfSheetRenderer(Project *project, const QString &filePath, const QList<Sheet *> &sheets,
                                   PdfRenderPayload *payload)
    : mProject(project), mFilePath(filePath), mSheets(sheets), mPayload(payload)
{
    if (mProject && mProject->product())
        mProductType = int(mProject->product()->productType());
}

void PdfSheetRenderer::render()
{
    renderSheetsToPdf(*this);
}

// Without a payload or a runner the job counts as not cancelled. checkSheet asks after a sheet is
// drawn, so a cancelled job still finishes the sheet it is on.
bool PdfSheetRenderer::isCancelled() const
{
    return mPayload && mPayload->runner && mPayload->runner->isCanceled();
}

void emitSheetRendered(PdfRenderRunner *runner, Sheet *sheet)
{
    // A runner cancelled since the check gets no report and no thumbnail is made for it.
    if (!runner || runner->isCanceled())
        return;
    QImage thumbnail;
    const QSizeF size = runner->renderPayload().info.thumbnailSize;
    // Without a usable thumbnail size the sheet is still reported, with a null image.
    if (sheet && size.isValid() && !size.isEmpty())
        thumbnail = sheet->createThumbnail(size, GraphicsScene::ThumbnailContext);
    runner->deliverSheetRendered(sheet, thumbnail);
}

QPagedPaintDevice *createPdfDevice(PdfSheetRenderer &, const QString &filePath, const QSizeF &pageSize,
                                   PdfRenderPayload *payload)
{
    // The writer writes to a file of ours, so that its errors can still be read once the painter
    // has ended (the toolkit's engine closes and deletes a file it opened itself).
    auto *file = new QFile(filePath);
    // A failed open is only logged here. The writer is returned all the same, and
    // renderSheetsToPdf finds the closed file with outputFailed before it starts painting.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        qDebug().noquote() << "createPdfDevice - can not open" << filePath << ":" << file->errorString();
    auto *writer = new ZelPdfWriter(file);
    // The writer owns the file from here on, so deleting the device closes and frees both.
    file->setParent(writer);
    writer->setResolution(int(printResolution()));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    // FuzzyMatch lets a size that lies within a small tolerance of a standard one, such as A4, be
    // taken as that standard size.
    writer->setPageSize(QPageSize(pageSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    if (payload)
        writer->setRenderInfo(&payload->info);
    // The list is known once the file is drawn; the document reserves its place now.
    writer->addFileAttachment(kOptimizeJsonName, writeOptimizeJson(PdfRenderInfo(), false),
                              kOptimizeJsonMimeType);
    return writer;
}

void renderSheetsToPdf(PdfSheetRenderer &renderer)
{
    PdfRenderPayload *payload = renderer.payload();
    if (!payload)
        return;
    PdfRenderInfo &info = payload->info;
    const QList<Sheet *> sheets = renderer.sheets();
    if (sheets.isEmpty() || !sheets.constFirst()) {
        info.result = PdfRenderInfo::OtherFailure;
        return;
    }
    // checkSheet stops on any result other than Success, so one left by an earlier file must be
    // cleared first. A caller that renders several files with one payload therefore has to read
    // the result after each.
    info.resetRenderState();

    Project *project = renderer.project();
    const int productType = renderer.productType();
    const bool rotated = (productType == int(Product::ProductType::Canvas) ||
                          productType == int(Product::ProductType::Poster)) &&
                         project && project->attribute(ProductAttribute::orientation).isRotatedOrientation();
    QSizeF pageSize = sheets.constFirst()->printPageSize();
    // Done before the device is made, since the device takes its page size from here: a sheet of
    // 300 x 200 gets a page of 200 x 300.
    if (rotated)
        pageSize.transpose();
    if (!isPositiveSize(pageSize)) {
        qWarning().noquote() << "renderSheetsToPdf - the first sheet has no page size:" << pageSize.width()
                             << "x" << pageSize.height();
        info.result = PdfRenderInfo::OtherFailure;
        return;
    }

    std::unique_ptr<QPagedPaintDevice> device(
        createPdfDevice(renderer, renderer.filePath(), pageSize, payload));
    QString error;
    if (outputFailed(qExt::outputDevice(device.get()), &error)) {
        qDebug().noquote() << "renderSheetsToPdf - can not write" << renderer.filePath() << ":" << error;
        info.result = PdfRenderInfo::OutputFailed;
        return;
    }
    // Declared after the device and therefore destroyed before it, so that painting ends on a
    // living device even when an exception leaves this function.
    QPainter painter;
    if (!painter.begin(device.get())) {
        qDebug().noquote() << "renderSheetsToPdf - painting could not begin on" << renderer.filePath();
        info.result = PdfRenderInfo::OutputFailed;
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    PdfFileDrawing drawing(renderer, device.get(), painter);
    const Product *product = project ? project->product() : nullptr;
    // The overview takes page 1, so the sheets of a calendar start on page 2. No check follows it
    // directly; a photo that failed in it is noticed by the check after the first sheet.
    if (product && product->isCalendar()) {
        drawing.startPage();
        drawing.drawCalendarOverview(sheets);
    }
    drawing.createScene();
    // The returned bool is not needed: info.result already holds the reason for a stop, and the
    // steps below have to run in either case to end the document and close the file.
    drawSheets(renderer, drawing, rotated);
    drawing.deleteScene();

    // The cast relies on createPdfDevice making a ZelPdfWriter; another device class there would
    // need a change here.
    auto *writer = static_cast<ZelPdfWriter *>(device.get());
    const bool optimizationEnabled = project && project->isServerImageEnhancementEnabled();
    // The photo choices are complete only after the sheets are drawn, and painter.end() writes the
    // attachment, so the final list has to be set between the two.
    writer->addFileAttachment(kOptimizeJsonName, writeOptimizeJson(info, optimizationEnabled),
                              kOptimizeJsonMimeType);
    // Ending the painter writes the document's last pages, fonts, attachment and trailer: a file
    // that fails there is as incomplete as one that fails on a page.
    const bool ended = painter.end();
    const bool failed = outputFailed(qExt::outputDevice(device.get()), &error, true);
    // An earlier result is kept: a cancelled job stays Cancelled even if ending the document fails
    // as well.
    if ((!ended || failed) && info.result == PdfRenderInfo::Success) {
        qDebug().noquote() << "renderSheetsToPdf - can not complete" << renderer.filePath() << ":"
                           << (failed ? error : QStringLiteral("the painter could not end"));
        info.result = PdfRenderInfo::OutputFailed;
    }
    // Closed only after the last check, because outputFailed counts a file that is not open as
    // failed.
    if (QIODevice *output = qExt::outputDevice(device.get()))
        output->close();
}

QByteArray writeOptimizeJson(const PdfRenderInfo &info, bool optimizationEnabled)
{
    QJsonObject document;
    document.insert(QStringLiteral("version"), QStringLiteral("0.0.2"));
    document.insert(QStringLiteral("optimizationEnabled"), optimizationEnabled);
    // When optimisation is off the "pages" key is left out altogether; when it is on and no photo
    // is chosen, "pages" is an empty array.
    if (optimizationEnabled) {
        QJsonArray pages;
        // Ordered maps: pages and ids ascending.
        for (auto page = info.imageOptimization.cbegin(); page != info.imageOptimization.cend(); ++page) {
            QJsonArray include;
            for (auto image = page->cbegin(); image != page->cend(); ++image) {
                // Photos recorded with false are left out, and so is a page that has no others.
                // Page 2 with 5 true and 7 false and page 3 with 8 false give a single entry,
                // number 2 with include [5].
                if (image.value())
                    include.append(image.key());
            }
            if (include.isEmpty())
                continue;
            QJsonObject entry;
            entry.insert(QStringLiteral("number"), page.key());
            entry.insert(QStringLiteral("include"), include);
            pages.append(entry);
        }
        document.insert(QStringLiteral("pages"), pages);
    }
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}
