// The paint engine of the order PDFs: the toolkit's PDF engine, whose image drawing also finds the
// object number under which the engine wrote (or reused) the image, so that the render job can
// name the photo objects of each page in the file's image optimisation list.
//
// The image graphics of an order-PDF scene bracket the drawing of one photo with
// `startImageOptimizationTracking` and `endImageOptimizationTracking`; the number of the last image
// drawn inside the bracket goes to the job's `PdfRenderInfo` under its current page.
//
// It builds on the toolkit's private PDF engine (its image cache and output device) and is tied to
// the toolkit version the build accepts (see CMakeLists.txt). One thread uses an engine.
#pragma once

#include <QtGui/private/qpdf_p.h>

class QIODevice;
class QPainter;
struct PdfRenderInfo;

class ZelPdfEngine : public QPdfEngine
{
public:
    // Not tracking, no image object found yet, no render info.
    ZelPdfEngine();
    ~ZelPdfEngine() override;

    // Lets the base engine write the image, then looks up the object number it stored the image
    // under (0 when the drawing was skipped or the number cannot be found).
    void drawImage(const QRectF &rectangle, const QImage &image, const QRectF &sourceRect,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;

    // Opens a bracket for the drawing of one image; a bracket already open is warned about and
    // opened again.
    void startImageOptimizationTracking(bool optimize);
    // Closes the bracket, reports the last image's object number with the bracket's flag to the
    // render info (when one is set) and returns the number; 0 when none was found.
    int endImageOptimizationTracking();
    bool isTracking() const { return mTracking; }
    // The object number of the last image drawn, tracked or not; 0 for none.
    int imageObjectId() const { return mImageObjectId; }

    // Gives the embedded files of that name (added earlier) these contents; false when there is
    // none.
    bool replaceFileAttachment(const QString &fileName, const QByteArray &data, const QString &mimeType);

    // The job's info that receives the tracked images; not owned.
    void setRenderInfo(PdfRenderInfo *info) { mRenderInfo = info; }
    PdfRenderInfo *renderInfo() const { return mRenderInfo; }

    // The painter's engine when it is one of ours; null otherwise.
    static ZelPdfEngine *fromPainter(QPainter *painter);
    // The private part of any PDF engine of the toolkit (also a printer's).
    static QPdfEnginePrivate *privateOf(QPdfEngine *engine);
    // The device a PDF engine writes to: the file it opened or the device it was given; null
    // before painting begins on a file.
    static QIODevice *outputDeviceOf(QPdfEngine *engine);

private:
    bool mTracking = false;
    bool mOptimize = false;
    int mImageObjectId = 0;
    PdfRenderInfo *mRenderInfo = nullptr;
};
