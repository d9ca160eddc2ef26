// Own PDF engine: the bracket of tracked image draws.
#include "cart/ZelPdfEngine.h"

#include <QDebug>
#include <QPainter>

ZelPdfEngine::ZelPdfEngine() = default;

ZelPdfEngine *ZelPdfEngine::fromPainter(QPainter *painter)
{
    // A painter that is not active has no engine, and dynamic_cast turns that null into null.
    return painter ? dynamic_cast<ZelPdfEngine *>(painter->paintEngine()) : nullptr;
}

void ZelPdfEngine::startImageOptimizationTracking(bool optimize)
{
    // Starting again only warns; the new bracket then replaces the open one, and an id found so
    // far is dropped.
    if (mTracking)
        qWarning() << "ZelPdfEngine::startImageOptimizationTracking: already tracking";
    mTracking = true;
    mOptimize = optimize;
    mImageObjectId = 0;
}

int ZelPdfEngine::endImageOptimizationTracking()
{
    if (!mTracking)
        qWarning() << "ZelPdfEngine::endImageOptimizationTracking: not tracking";
    if (mImageObjectId <= 0)
        qWarning() << "ZelPdfEngine::endImageOptimizationTracking: no image object id found";
    // Copied first, since the reset below clears the id for the next bracket. The result is 0 when
    // none was recorded.
    const int id = mImageObjectId;
    mTracking = false;
    mOptimize = false;
    mImageObjectId = 0;
    return id;
}
