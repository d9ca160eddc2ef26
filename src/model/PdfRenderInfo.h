// The settings and results of one PDF render job, passed by value from the order wizard to the
// render job and on to the cart (copies are independent). The job's own copy is also what the
// order-PDF scene and the PDF engine write to while a file is drawn: the rectangle and number of
// the page being drawn, the photo objects of each page and whether a photo failed to render.
#pragma once

#include "util/DataTypes.h"

#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>

class Project;

struct PdfRenderInfo
{
    // The outcomes of a job (`result`).
    enum Result
    {
        Success = 0,
        Cancelled = 1,
        OutputFailed = 2,
        // A photo of the job could not be drawn (reported by the image graphics).
        ImageFailed = 3,
        OtherFailure = 4,
    };

    // The kinds of job (`jobType`).
    enum JobType
    {
        OrderJob = 0,
        PreviewJob = 1,
    };

    PdfRenderInfo() = default;
    // An order job for the project: every flag off, empty names and file records, an invalid
    // thumbnail size, a null source rectangle and no photo objects.
    explicit PdfRenderInfo(Project *renderedProject) : project(renderedProject) {}

    // Records the optimisation flag of a photo object on the current page (a later call for the
    // same page and object replaces it). An id of 0 or less records nothing and is warned about.
    void setImageOptimizationInfo(int imageObjectId, bool optimize);
    // The state of drawing a new file: result 0, null source rectangle, page 1, no photo objects
    // and no failed photo.
    void resetRenderState();

    // The project to render; not owned.
    Project *project = nullptr;
    int jobType = OrderJob;
    // 0 while running; see Result.
    int result = Success;
    // The customer lets the shop optimise the images (read by the image graphics and the cart).
    bool optimizeImages = false;
    // An order job writes the project thumbnail file.
    bool createThumbnail = false;
    // The customer chose automatic image enhancement (set together with optimizeImages).
    bool autoEnhancement = false;
    bool giftBox = false;
    bool sharedProject = false;
    // Base name of the order files (a new unique id); a preview job's project title.
    QString name;
    // Folder of the order files (the cart folder); for a preview the application's PDF folder.
    QString outputFolder;
    // Size of the thumbnails sent after each sheet; none while invalid.
    QSizeF thumbnailSize;
    // The file a preview job writes.
    QString previewFilePath;
    // The order's files; the cover's path stays empty for products without a separate cover.
    FileHashInfo coverFile;
    FileHashInfo contentFile;
    FileHashInfo thumbnailFile;
    // The part of the sheet (millimetres, sheet coordinates) drawn onto the current page; image
    // boxes outside it are left out.
    QRectF currentSourceRect;
    // 1-based number of the page being drawn in the file being written.
    int currentPage = 0;
    // Page number -> (PDF object id of a photo drawn there -> the shop may optimise it).
    QMap<int, QMap<int, bool>> imageOptimization;
    // Set by the image graphics when a photo could not be drawn; the job then fails with
    // ImageFailed.
    bool imageFailed = false;
};

// A new order job for the project: the thumbnail is written, the files go into the cart folder
// (created when missing) under a new unique id in upper case.
PdfRenderInfo makeOrderRenderInfo(Project *project);
