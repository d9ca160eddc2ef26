// One order PDF of a render job: the sheets that belong in the file drawn page by page through an
// order-PDF render scene into our PDF writer at print resolution, each finished sheet reported
// with a thumbnail, and the image optimisation list "optimize.json" embedded in the file.
//
// Runs on the job's pool thread over the project's read-only snapshot; the scenes, graphics and
// actors it makes live and die on that thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

class PdfRenderPayload;
class PdfRenderRunner;
class Project;
class QPagedPaintDevice;
class Sheet;
struct PdfRenderInfo;

class PdfSheetRenderer
{
public:
    // The sheets of one file in project order (copied); the payload's info is read and written.
    PdfSheetRenderer(Project *project, const QString &filePath, const QList<Sheet *> &sheets,
                     PdfRenderPayload *payload);

    // Writes the file (renderSheetsToPdf); the outcome is the info's result.
    void render();

    Project *project() const { return mProject; }
    // The product's kind, taken when the renderer was made; 0 without product.
    int productType() const { return mProductType; }
    QString filePath() const { return mFilePath; }
    QList<Sheet *> sheets() const { return mSheets; }
    PdfRenderPayload *payload() const { return mPayload; }
    // The job's runner was cancelled.
    bool isCancelled() const;

private:
    Project *mProject;
    int mProductType = 0;
    QString mFilePath;
    QList<Sheet *> mSheets;
    PdfRenderPayload *mPayload;
};

// Draws the renderer's sheets into its file. No sheets: result 4 and nothing written. A file that
// cannot be opened, written or completed: result 2 (the device's error in the debug log);
// cancelled: 1; a photo that failed to draw: 3. Each file starts its page numbers and photo
// objects afresh.
void renderSheetsToPdf(PdfSheetRenderer &renderer);

// Unless the runner was cancelled: reports the sheet with its thumbnail at the job's thumbnail
// size (a null image when that size is invalid or there is no sheet).
void emitSheetRendered(PdfRenderRunner *runner, Sheet *sheet);

// The order file's device, owned by the caller: our PDF writer on the file (opened for writing
// here; a file that could not be opened leaves the device's output closed, with its error) at
// print resolution, margins 0, PDF 1.6, a page of `pageSize` millimetres (a size within the
// toolkit's tolerance of a standard size becomes that size), reporting to the payload's info.
QPagedPaintDevice *createPdfDevice(PdfSheetRenderer &renderer, const QString &filePath,
                                   const QSizeF &pageSize, PdfRenderPayload *payload);

// The "optimize.json" document of a file: version, whether optimisation is enabled and, when it
// is, per page (ascending) the photo objects (ascending) the shop may optimise; pages without any
// are left out.
QByteArray writeOptimizeJson(const PdfRenderInfo &info, bool optimizationEnabled);
