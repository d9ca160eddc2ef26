// The render job's info: the photo objects per page and a new order job.
#include "model/PdfRenderInfo.h"

#include "core/ApplicationFolders.h"
#include "util/Utilities.h"

#include <QDebug>

// Files the choice under currentPage, so the counter must already stand on the page being drawn. A
// second call for the same photo on that page replaces the first.
void PdfRenderInfo::setImageOptimizationInfo(int imageObjectId, bool optimize)
{
    if (imageObjectId <= 0) {
        qWarning("PdfRenderInfo::setImageOptimizationInfo: imageObjectId is 0");
        return;
    }
    imageOptimization[currentPage].insert(imageObjectId, optimize);
}

void PdfRenderInfo::resetRenderState()
{
    result = Success;
    currentSourceRect = QRectF();
    // Pages count from 1, for the page a new device already has; startPage raises the number from
    // the second page on.
    currentPage = 1;
    imageOptimization.clear();
    imageFailed = false;
}

PdfRenderInfo makeOrderRenderInfo(Project *project)
{
    PdfRenderInfo info(project);
    info.jobType = PdfRenderInfo::OrderJob;
    info.createThumbnail = true;
    info.outputFolder = cartDirectory();
    info.name = createUniqueId(true);
    return info;
}
