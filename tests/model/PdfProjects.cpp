// Fixture projects of the PDF tests.
#include "PdfProjects.h"

#include "model/AttributeValue.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/Sheet.h"
#include "model/WiredDoublePageSheet.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QtTest>

namespace velmora::test {

namespace {

// Builds the projects, sheets and job records that the PDF tests work on. A PdfProject turns a
// product kind into catalogue XML, reads a product from it and gives that product to a new project
// without sheets; tests then add sheets and choose options. The suffix variant uses a product
// subclass that answers pdfFileSuffixes() with a fixed list. JobReceiver hands out payloads naming
// its two slots and keeps what arrives there, so a test starts a job, waits and then reads the
// lists.
class SuffixProduct : public Product
{
public:
    SuffixProduct(const QDomElement &element, const QStringList &suffixes)
        : Product(element, QStringLiteral("fixture")), mSuffixes(suffixes)
    {
    }
    QStringList pdfFileSuffixes() const override { return mSuffixes; }

private:
    QStringList mSuffixes;
};

} // namespace

namespace {

// The options the jobs read: the orientation of wall prints and the shop's image enhancement.
const QString kJobOptions =
    QStringLiteral(R"(<orientation id="portrait" default="1"/><orientation id="landscape"/>)"
                   R"(<serverImageEnhancement id="serverImageEnhancement-false" default="1"/>)"
                   R"(<serverImageEnhancement id="serverImageEnhancement-true"/>)");

} // namespace

PdfProject::PdfProject(int kind, ProductFixture fixture)
{
    // `kind` indexes a fixed table without a range check, so it must lie within 0 to 32; 5 gives
    // "calendar". The fixture is a copy, so the caller's own stays unchanged.
    fixture.type = productTypeText(kind);
    fixture.attributes += kJobOptions;
    product = fixture.make();
    project = std::make_unique<Project>();
    project->setProduct(product.get());
}

PdfProject::PdfProject(int kind, const QStringList &suffixes)
{
    ProductFixture fixture;
    fixture.type = productTypeText(kind);
    fixture.attributes += kJobOptions;
    // ProductFixture::make() creates a plain Product, so its parse step is repeated here to
    // construct the subclass from the same XML.
    QDomDocument document;
    Storable::parseDocument(fixture.xml().toUtf8(), &document);
    product = std::make_unique<SuffixProduct>(document.documentElement(), suffixes);
    project = std::make_unique<Project>();
    project->setProduct(product.get());
}

PdfProject::~PdfProject()
{
    // The project holds a plain pointer to the product, so it goes first. Reverse member order
    // gives the same result, but the reset keeps it if the declarations are reordered.
    project.reset();
}

Sheet *PdfProject::add(Sheet *sheet)
{
    project->addSheet(sheet);
    return sheet;
}

void PdfProject::choose(ProductAttributeKey key, const QString &id)
{
    AttributeValue value;
    // On failure the macro leaves just this function: the attribute stays unset and the calling
    // test runs on, marked as failed.
    QVERIFY2(product->findAttributeValue(key, id, value), qPrintable(id));
    project->setAttributeValue(key, value);
}

void PdfProject::chooseRotatedOrientation()
{
    choose(ProductAttribute::orientation, QStringLiteral("landscape"));
}

void PdfProject::chooseServerImageEnhancement()
{
    choose(ProductAttribute::serverImageEnhancement, AttributeValueIds::serverImageEnhancementOn);
}

QColor probeColour(int index)
{
    static const QList<QColor> colours = {QColor(220, 30, 30),   QColor(30, 160, 40),   QColor(30, 60, 220),
                                          QColor(240, 200, 20),  QColor(200, 40, 200),  QColor(20, 200, 210),
                                          QColor(240, 130, 20),  QColor(110, 60, 20),   QColor(120, 120, 255),
                                          QColor(20, 90, 90),    QColor(160, 230, 120), QColor(90, 10, 120),
                                          QColor(250, 160, 190), QColor(60, 60, 60)};
    // The 14 colours repeat: index 14 gives the first again, 15 the second. The index must not be
    // negative.
    return colours.at(index % colours.size());
}

Sheet *coverSheet(const QSizeF &sizeWithoutSpine, const QRectF &cropWithoutSpine, double spine)
{
    auto *cover = new CoverSheet;
    cover->initializeCover(sizeWithoutSpine, cropWithoutSpine, spine);
    return cover;
}

Sheet *doublePageSheet(int type, const QSizeF &size, const QRectF &crop, bool wired)
{
    // The cast makes Sheet * the common type of both branches.
    Sheet *sheet = wired ? static_cast<Sheet *>(new WiredDoublePageSheet) : new DoublePageSheet;
    sheet->initialize(type, size, crop);
    return sheet;
}

Sheet *plainSheet(int type, const QSizeF &size, const QRectF &crop)
{
    auto *sheet = new Sheet;
    sheet->initialize(type, size, crop);
    return sheet;
}

PdfRenderPayload JobReceiver::payload(const PdfRenderInfo &info)
{
    // SLOT turns the signatures into strings, so the compiler does not notice when a slot is
    // renamed or its parameters change.
    PdfRenderPayload payload(this, SLOT(onFinished(PdfRenderPayload)),
                             SLOT(onSheetRendered(Sheet *, QImage)));
    payload.info = info;
    return payload;
}

bool JobReceiver::waitForFinished(int timeoutMs)
{
    // Events are processed while waiting, so queued slot calls reach this object. The result is
    // false on timeout.
    return QTest::qWaitFor([this] { return !finished.isEmpty(); }, timeoutMs);
}

void JobReceiver::onFinished(PdfRenderPayload payload)
{
    // Counted at the first finish alone: three sheet reports before it give 3, and later reports
    // leave that number as it is.
    if (finished.isEmpty())
        sheetsBeforeFinished = int(sheets.size());
    finished.append(payload);
    finishedOnGuiThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
}

void JobReceiver::onSheetRendered(Sheet *sheet, QImage thumbnail)
{
    // The QPointer turns null once the sheet is deleted, so hadSheet keeps whether the report
    // carried one at all.
    sheets.append(SheetReport{sheet, sheet != nullptr, thumbnail,
                              QThread::currentThread() == QCoreApplication::instance()->thread()});
}

} // namespace velmora::test
