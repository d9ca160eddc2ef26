// Project: starting a PDF job, the order files and the preview PDF, and the order wizard's option
// questions.
#include "model/Project.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "graphics/LookFeelActor.h"
#include "graphics/SheetGraphics.h"
#include "model/CoverSheet.h"
#include "model/PdfRenderPayload.h"
#include "model/PdfRenderRunner.h"
#include "model/PdfSheetRenderer.h"
#include "model/Product.h"
#include "model/Sheet.h"
#include "util/QExt.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// In pixels, for the longer side of the thumbnail file.
constexpr int kOrderThumbnailEdge = 1500;
const QString kPreviewLogo = QStringLiteral(":/images/logo_preview.png");

// For these kinds the first and the last sheet go into the cover file whatever their class is.
bool isOrderCoverProduct(int productType)
{
    return productType == int(Product::ProductType::SignatureFlat) ||
           productType == int(Product::ProductType::CubeFlat);
}

// The project's first sheet fitted into 1500 x 1500 pixels.
QImage orderThumbnail(Sheet *sheet)
{
    // A null image goes back to the caller, which turns it into a failed job.
    QImage image = sheet->createThumbnail(QSizeF(kOrderThumbnailEdge, kOrderThumbnailEdge),
                                          GraphicsScene::ThumbnailContext);
    if (image.isNull())
        return image;
    // The thumbnail comes at the device pixel ratio; the order file has a fixed size.
    image.setDevicePixelRatio(1.0);
    // Shrinks but does not enlarge: 3000 x 2000 becomes 1500 x 1000, while 1200 x 800 stays as it
    // is.
    if (image.width() > kOrderThumbnailEdge || image.height() > kOrderThumbnailEdge)
        image = image.scaled(QSize(kOrderThumbnailEdge, kOrderThumbnailEdge), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

void setPainterHints(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A payload without a runner cannot be cancelled.
bool isCancelled(const PdfRenderPayload &payload)
{
    return payload.runner && payload.runner->isCanceled();
}

// The chosen option of a wizard question: the product offers the key and the project chose `id`.
bool isOptionChosen(const Project &project, ProductAttributeKey key, const QString &id)
{
    // A key the product does not offer counts as not chosen, even if the project still has a value
    // for it.
    const Product *product = project.product();
    if (!product || !product->attributeKeys().contains(key))
        return false;
    const QHash<ProductAttributeKey, AttributeValue> attributes = project.attributes();
    const auto found = attributes.constFind(key);
    if (found == attributes.cend())
        return false;
    return found->id() == id;
}

} // namespace

// The payload is a copy of the caller's, and the project is entered before the runner receives it.
// The returned runner has just been started; its job may still be going on.
PdfRenderRunner *Project::startPdfRender(PdfRenderPayload payload)
{
    payload.info.project = this;
    // The job renders a copy that nothing changes while it runs, made in GUI-thread steps; the
    // receivers get this project.
    auto *runner = new PdfRenderRunner(runnerList(), payload, nullptr);
    runner->startWithSnapshotOf(this);
    return runner;
}

// Writes the cover and content files the product asks for, then the optional thumbnail, and
// measures them. The outcome is left in info.result; after a failure or a cancel the files are
// removed again, so that no partial set remains.
void Project::createOrderPdfs(PdfRenderPayload &payload)
{
    PdfRenderInfo &info = payload.info;
    if (mSheets.isEmpty()) {
        info.result = PdfRenderInfo::OtherFailure;
        return;
    }
    info.result = PdfRenderInfo::Success;

    QList<Sheet *> coverSheets;
    Sheet *first = mSheets.constFirst();
    if (qobject_cast<CoverSheet *>(first))
        coverSheets.append(first);
    if (isOrderCoverProduct(productType())) {
        // With a single sheet, first and last are the same object; the test keeps it from being
        // added twice.
        for (Sheet *sheet : {first, mSheets.constLast()}) {
            if (!coverSheets.contains(sheet))
                coverSheets.append(sheet);
        }
    }
    // What is not cover is content, in project order, so a sheet goes into one of the two files
    // and not both.
    QList<Sheet *> contentSheets;
    for (Sheet *sheet : std::as_const(mSheets)) {
        if (!coverSheets.contains(sheet))
            contentSheets.append(sheet);
    }

    const QString base = info.outputFolder + QDir::separator() + info.name;
    // Without a product, one content file is written.
    const QStringList suffixes = mProduct ? mProduct->pdfFileSuffixes() : QStringList{contentFileSuffix()};
    for (const QString &suffix : suffixes) {
        // The cover suffix is tested first, so a suffix that contains both texts would give a
        // cover file.
        if (suffix.contains(coverFileSuffix())) {
            info.coverFile.path = base + suffix + orderFileSuffix();
            removeFileIfExists(info.coverFile.path);
            PdfSheetRenderer(this, info.coverFile.path, coverSheets, &payload).render();
        } else if (suffix.contains(contentFileSuffix())) {
            info.contentFile.path = base + suffix + orderFileSuffix();
            removeFileIfExists(info.contentFile.path);
            PdfSheetRenderer(this, info.contentFile.path, contentSheets, &payload).render();
        } else {
            qWarning().noquote() << "Unknown PDF file name: " + suffix;
            info.result = PdfRenderInfo::OtherFailure;
            break;
        }
        // The renderer works on the same payload, so its outcome is read here; after a failure or
        // a cancel the remaining files are not started.
        if (info.result != PdfRenderInfo::Success)
            break;
    }

    // Done even when rendering has failed, so a thumbnail from an earlier run does not stay beside
    // a failed job.
    if (info.createThumbnail) {
        info.thumbnailFile.path = base + imageSuffix();
        removeFileIfExists(info.thumbnailFile.path);
    }
    if (info.result == PdfRenderInfo::Success && info.createThumbnail) {
        const QImage thumbnail = orderThumbnail(first);
        if (thumbnail.isNull() || !thumbnail.save(info.thumbnailFile.path, "PNG")) {
            qWarning().noquote() << "Project::createOrderPdfs - the thumbnail could not be saved:"
                                 << info.thumbnailFile.path;
            info.result = PdfRenderInfo::OtherFailure;
        }
    }
    // Every file the job wrote is measured: the cart uploads them with these records.
    if (info.result == PdfRenderInfo::Success) {
        bool measured = true;
        // The call stands before "&& measured" so that it runs even if an earlier file failed; the
        // other way round, the first failure would skip the rest.
        if (!info.coverFile.path.isEmpty())
            measured = updateFileSizeAndMd5(info.coverFile) && measured;
        measured = updateFileSizeAndMd5(info.contentFile) && measured;
        if (info.createThumbnail)
            measured = updateFileSizeAndMd5(info.thumbnailFile) && measured;
        if (!measured) {
            qWarning() << "Project::createOrderPdfs - a written file is missing or empty";
            info.result = PdfRenderInfo::OtherFailure;
        }
    }
    // Also reached when only the thumbnail or the measuring failed: finished PDF files are then
    // removed as well.
    if (info.result != PdfRenderInfo::Success) {
        removeFileIfExists(info.coverFile.path);
        removeFileIfExists(info.contentFile.path);
        removeFileIfExists(info.thumbnailFile.path);
    }
}

// Draws the sheets through one painter, one page per sheet, each with logo, notice, fitted sheet
// and page labels. The outcome is left in info.result, and the file is kept only on success.
void Project::createPreviewPdf(PdfRenderPayload &payload)
{
    PdfRenderInfo &info = payload.info;
    if (mSheets.isEmpty()) {
        info.result = PdfRenderInfo::OtherFailure;
        return;
    }
    info.result = PdfRenderInfo::Success;
    // Clears what an earlier rendering with this payload may have left; pages are counted from 1.
    info.currentSourceRect = QRectF();
    info.imageOptimization.clear();
    info.currentPage = 1;
    removeFileIfExists(info.previewFilePath);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Set before the page rectangles are read, as their size in pixels depends on the resolution.
    printer.setResolution(int(previewResolution()));
    printer.setOutputFileName(info.previewFilePath);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setPageSize(QPageSize(QPageSize::A2));
    // The first sheet decides the orientation for the whole document; later sheets of another
    // shape are fitted into the same page.
    const QSizeF firstSize = mSheets.constFirst()->size();
    printer.setPageOrientation(firstSize.width() > firstSize.height() ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);

    const QRectF pixels = qExt::pageRect(&printer, QPrinter::DevicePixel);
    const QRectF millimetres = qExt::pageRect(&printer, QPrinter::Millimeter);
    // Pixels per millimetre, used below to give distances in millimetres. At 300 dpi this is 300 /
    // 25.4, about 11.8, so 10 * s is about 118 pixels.
    const double s = pixels.width() / millimetres.width();
    const double f = millimetres.width() / pixels.width();
    const QImage logo(kPreviewLogo);
    const QRectF logoRect(10 * s, 10 * s, logo.width() * f, logo.height() * f);
    const QRectF page(QPointF(0, 0), pixels.size());
    QRectF noticeRect(0, 0, pixels.width() * 0.5, logoRect.height() * 3);
    noticeRect.moveCenter(QPointF(page.center().x(), logoRect.center().y()));
    const QString notice =
        tr("Attention: This Preview-PDF do not contain high resolution Pictures! It is only for "
           "controlling purposes.");
    QFont noticeFont(QStringLiteral("Arial"));
    // With a logical resolution of 96 dpi this gives 12 * 72 / 96 = 9 points. The lower bound of 1
    // is there because Qt does not accept a size of 0.
    noticeFont.setPointSize(std::max(1, int(12 * 72 / logicalDpi())));
    QFont labelFont(QStringLiteral("Verdana"));
    // Letters of about 2.5 mm: some 29 pixels at 11.8 pixels per millimetre.
    labelFont.setPixelSize(std::max(1, int(2.5 * s)));
    const bool calendar = mProduct && mProduct->isCalendar();

    QPainter painter;
    if (!painter.begin(&printer)) {
        qDebug().noquote() << "Project::createPreviewPdf - can not write" << info.previewFilePath;
        info.result = PdfRenderInfo::OutputFailed;
        removeFileIfExists(info.previewFilePath);
        return;
    }
    setPainterHints(painter);
    GraphicsScene scene(GraphicsScene::PreviewPdfContext);

    for (int index = 0; index < mSheets.size(); ++index) {
        Sheet *sheet = mSheets.at(index);
        // The painter's begin has already opened the first page; a new page here for index 0 would
        // leave a blank one in front.
        if (index > 0) {
            ++info.currentPage;
            printer.newPage();
        }
        painter.drawImage(logoRect, logo);
        // Saved and restored so that the red pen and the notice font do not reach the sheet and
        // its labels.
        painter.save();
        painter.setPen(Qt::red);
        painter.setFont(noticeFont);
        painter.drawText(noticeRect, Qt::AlignCenter | Qt::TextWordWrap, notice);
        painter.restore();

        // Leaves 20 mm at the left, right and bottom and 25 mm at the top.
        QRectF area = page.adjusted(20 * s, 25 * s, -20 * s, -20 * s);
        const QRectF crop = sheet->cropBox();
        // Stays 0 when the crop box or the area is empty. The sheet is then not drawn, but its
        // labels still are, placed around the unfitted area.
        double u = 0;
        if (crop.width() > 0 && crop.height() > 0 && area.width() > 0 && area.height() > 0) {
            // The smaller ratio lets the whole crop box fit. An area of 6000 x 3000 and a crop box
            // of 300 x 200 give min(20, 15) = 15, so the sheet takes 4500 x 3000, centred in the
            // area.
            u = std::min(area.width() / crop.width(), area.height() / crop.height());
            const QPointF centre = area.center();
            area.setSize(crop.size() * u);
            area.moveCenter(centre);
            QTransform transform;
            // Qt applies the last call first: a point is moved by the crop origin, then scaled,
            // then shifted to the area.
            transform.translate(area.x(), area.y());
            transform.scale(u, u);
            transform.translate(-crop.x(), -crop.y());
            // The inverse gives the part of the scene that the whole page shows. It has the shape
            // of the page, so rendering it onto the full page puts the crop box exactly into the
            // area.
            const QRectF source = transform.inverted().mapRect(page);
            if (SheetGraphics *graphics = sheet->sheetGraphics(&scene)) {
                scene.addItem(graphics);
                auto *lookFeel = new LookFeelActor(graphics, &scene);
                scene.addItem(lookFeel);
                graphics->reparentDecorations(lookFeel);
                // The source is the page divided by u, so this ratio is u again: device pixels per
                // scene unit.
                graphics->setRenderScale(pixels.width() / source.width());
                scene.render(&painter, QRectF(), source, Qt::KeepAspectRatio);
                // The scene is shared by the pages, so both items must be gone before the next
                // sheet or they would be drawn there too. The graphics item is taken out of the
                // scene first, then deleted.
                delete lookFeel;
                scene.removeItem(graphics);
                delete graphics;
            }
        }

        painter.save();
        painter.setFont(labelFont);
        // Measured for the printer, so the widths are in the same pixels as the area.
        const QFontMetricsF metrics(labelFont, &printer);
        const QMap<int, QString> labels = sheet->pageLabels();
        for (auto label = labels.cbegin(); label != labels.cend(); ++label) {
            QRectF textRect = metrics.boundingRect(label.value());
            // Set 3 mm above the sheet; for calendars another 10 scene units higher, which are
            // scaled by u like the sheet itself.
            textRect.moveTop(area.top() - 3 * s - (calendar ? 10 * u : 0));
            // Key 0 is aligned with the left edge of the sheet, key 1 with the right edge, and
            // other keys are centred.
            if (label.key() == 0)
                textRect.moveLeft(area.left());
            else if (label.key() == 1)
                textRect.moveRight(area.right());
            else
                textRect.moveLeft(area.center().x() - textRect.width() / 2);
            painter.drawText(textRect.topLeft(), label.value());
        }
        painter.restore();

        emitSheetRendered(payload.runner, sheet);
        // Tested after a page is complete, so a cancel takes effect between sheets and the current
        // one is still reported as rendered.
        if (isCancelled(payload)) {
            info.result = PdfRenderInfo::Cancelled;
            break;
        }
    }

    // The printer closes its file when the painter ends: what fails before is seen on its device,
    // what fails at the end leaves no readable file.
    QString error;
    // Has to be read before painter.end(), which closes the file. The flush brings buffered data
    // out now, so that a full disk, for example, shows up as an error here.
    QIODevice *output = qExt::outputDevice(&printer);
    const bool writeFailed = !output || (output->isOpen() && !output->isWritable());
    auto *file = qobject_cast<QFileDevice *>(output);
    const bool fileFailed = file && (!file->flush() || file->error() != QFileDevice::NoError);
    if (file)
        error = file->errorString();
    const bool ended = painter.end();
    // A cancelled job keeps its result even if writing failed too. The size test catches a file
    // that is missing or empty after the end.
    if (info.result == PdfRenderInfo::Success &&
        (writeFailed || fileFailed || !ended || QFileInfo(info.previewFilePath).size() <= 0)) {
        qDebug().noquote() << "Project::createPreviewPdf - can not complete" << info.previewFilePath << ":"
                           << error;
        info.result = PdfRenderInfo::OutputFailed;
    }
    if (info.result != PdfRenderInfo::Success)
        removeFileIfExists(info.previewFilePath);
}

// True while the product offers gift boxes and the project is set to none; once a box is chosen it
// turns false.
bool Project::isGiftBoxSelectable() const
{
    return isOptionChosen(*this, ProductAttribute::giftBox, QStringLiteral("no-giftbox"));
}

// The same rule for sharing: true while the product offers it and the project has it switched off.
bool Project::isSharedProjectSelectable() const
{
    return isOptionChosen(*this, ProductAttribute::sharedProject, QStringLiteral("sharedProject-false"));
}
