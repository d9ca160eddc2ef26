// The settings and results of one PDF render job. A value: the order wizard's pages pass it on by
// copy, the job fills in its results and the cart reads a finished order job's info.
#pragma once

#include <QString>

class Project;

struct PdfRenderInfo
{
    PdfRenderInfo() = default;
    // A new info for the project: an order job, no result yet, every flag off.
    explicit PdfRenderInfo(Project *renderedProject) : project(renderedProject) {}

    // The project to render; not owned.
    Project *project = nullptr;
    // 0 order job, 1 preview job.
    int jobType = 0;
    // 0 success, 1 cancelled, 2 output not written, 4 any other failure; 0 while running.
    int result = 0;
    // The customer lets the shop optimise the images.
    bool optimizeImages = false;
    // An order job writes the project's thumbnail.
    bool createThumbnail = false;
    // The customer chose automatic image enhancement.
    bool autoEnhancement = false;
    // The customer chose the gift box / the shared project.
    bool giftBox = false;
    bool sharedProject = false;
    // Base name of the order files (a new unique id), or the preview's title.
    QString name;
    // Folder of the order files (the cart folder), or the PDF folder for a preview.
    QString outputFolder;
};
