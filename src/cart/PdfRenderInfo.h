// The settings and results of one PDF render job, passed by value from the order wizard to the
// render job and on to the cart. The order-PDF render scene carries a pointer to the job's own
// copy, which its image graphics read while they draw a page.
#pragma once

#include <QRectF>

class Project;

struct PdfRenderInfo
{
    PdfRenderInfo() = default;
    explicit PdfRenderInfo(Project *renderedProject) : project(renderedProject) {}

    // The project to render; not owned.
    Project *project = nullptr;
    // 0 order job, 1 preview job.
    int jobType = 0;
    // The outcome; 0 while running.
    int result = 0;
    // The customer lets the shop optimise the images.
    bool optimizeImages = false;
    // An order job writes the project thumbnail file.
    bool createThumbnail = false;
    // The customer chose automatic image enhancement (set together with optimizeImages).
    bool autoEnhancement = false;
    bool giftBox = false;
    bool sharedProject = false;
    // An image box could not draw its photo; the job reports it as its result.
    bool imageFailed = false;
    // The rectangle of the sheet (millimetres, sheet coordinates) drawn onto the current page;
    // image boxes outside it are left out.
    QRectF currentSourceRect;
    // 1-based number of the page being drawn in the file being written.
    int currentPage = 0;
};
