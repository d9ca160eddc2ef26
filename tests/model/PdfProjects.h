// Fixture projects of the PDF tests and a receiver of render jobs.
#pragma once

#include "PdfFixture.h"
#include "ProductFixture.h"

#include "model/PdfRenderPayload.h"
#include "model/Product.h"
#include "model/Project.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>

class PdfRenderRunner;

namespace velmora::test {

// A project of a product kind (the fixture's geometry unless given); sheets are added by hand.
struct PdfProject
{
    explicit PdfProject(int kind, ProductFixture fixture = ProductFixture());
    // A product whose order files carry the given suffixes.
    PdfProject(int kind, const QStringList &suffixes);
    ~PdfProject();

    Sheet *add(Sheet *sheet);
    // The option "orientation" chosen in its non-default value.
    void chooseRotatedOrientation();
    void chooseServerImageEnhancement();
    // The product's option of that id.
    void choose(ProductAttributeKey key, const QString &id);

    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
};

// Distinct strong colours for probing pages.
QColor probeColour(int index);

// Sheets of the fixtures, set up as the product's factory would.
Sheet *coverSheet(const QSizeF &sizeWithoutSpine, const QRectF &cropWithoutSpine, double spine);
Sheet *doublePageSheet(int type, const QSizeF &size, const QRectF &crop, bool wired = false);
Sheet *plainSheet(int type, const QSizeF &size, const QRectF &crop);

// Records what a render job reports.
class JobReceiver : public QObject
{
    Q_OBJECT

public:
    struct SheetReport
    {
        QPointer<Sheet> sheet;
        bool hadSheet = false;
        QImage thumbnail;
        bool onGuiThread = false;
    };

    QList<PdfRenderPayload> finished;
    QList<bool> finishedOnGuiThread;
    QList<SheetReport> sheets;
    // The number of sheet reports seen when the job finished.
    int sheetsBeforeFinished = -1;

    // A payload for this receiver with both slots.
    PdfRenderPayload payload(const PdfRenderInfo &info);
    bool waitForFinished(int timeoutMs = 60000);

public slots:
    void onFinished(PdfRenderPayload payload);
    void onSheetRendered(Sheet *sheet, QImage thumbnail);
};

} // namespace velmora::test
