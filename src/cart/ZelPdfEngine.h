// The application's own PDF paint engine: the toolkit's PDF engine, told by the image graphics
// which drawn photos the shop may optimise. A photo's draw call is bracketed by
// `startImageOptimizationTracking` and `endImageOptimizationTracking`; the engine records the PDF
// object of the image drawn inside the bracket for the render job. The writer that paints
// through it comes with the order PDFs.
#pragma once

#include <QtGui/private/qpdf_p.h>

class QPainter;

class ZelPdfEngine : public QPdfEngine
{
public:
    ZelPdfEngine();

    // The painter's engine when it is one of ours, else null.
    static ZelPdfEngine *fromPainter(QPainter *painter);

    // Opens the bracket of one image draw ("already tracking" when one is open).
    void startImageOptimizationTracking(bool optimize);
    // Closes it and returns the image object id found inside it ("not tracking" without a
    // bracket, "no image object id found" when none was drawn).
    int endImageOptimizationTracking();

    bool isTrackingImageOptimization() const { return mTracking; }
    bool trackedOptimizeFlag() const { return mOptimize; }

protected:
    // The image object id of the image drawn inside the open bracket.
    void setTrackedImageObjectId(int id) { mImageObjectId = id; }

private:
    bool mTracking = false;
    bool mOptimize = false;
    int mImageObjectId = 0;
};
