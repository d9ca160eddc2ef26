// The order-PDF writer: the engine, its settings and the page layout of the paged paint device.
#include "cart/ZelPdfWriter.h"

#include "cart/ZelPdfEngine.h"

#include <QtCore/private/qobject_p.h>
#include <QtGui/private/qpagedpaintdevice_p.h>

// Holds the engine and the version set last. It is the QObject private part of the writer, so
// QObject deletes it, and the engine with it.
class ZelPdfWriterPrivate : public QObjectPrivate
{
public:
    ZelPdfWriterPrivate() : engine(new ZelPdfEngine) {}
    ~ZelPdfWriterPrivate() override { delete engine; }

    ZelPdfEngine *engine;
    QPagedPaintDevice::PdfVersion pdfVersion = QPagedPaintDevice::PdfVersion_1_4;
};

namespace {

// The page layout of the paged paint device is the engine's: every setter reports whether the
// engine took the request.
class QPdfPagedPaintDevicePrivate : public QPagedPaintDevicePrivate
{
public:
    // Keeps a plain pointer to the writer's private part. Bases are destroyed in reverse order, so
    // the paged device and this object go before QObject deletes what the pointer refers to.
    explicit QPdfPagedPaintDevicePrivate(ZelPdfWriterPrivate *writer) : mWriter(writer) {}
    ~QPdfPagedPaintDevicePrivate() override = default;

    bool setPageLayout(const QPageLayout &newPageLayout) override
    {
        // The engine's setter returns nothing, so success is found by reading the layout back and
        // comparing it with the request. The other setters work in the same way.
        mWriter->engine->setPageLayout(newPageLayout);
        return pageLayout().isEquivalentTo(newPageLayout);
    }

    bool setPageSize(const QPageSize &pageSize) override
    {
        mWriter->engine->setPageSize(pageSize);
        return pageLayout().pageSize().isEquivalentTo(pageSize);
    }

    bool setPageOrientation(QPageLayout::Orientation orientation) override
    {
        mWriter->engine->setPageOrientation(orientation);
        return pageLayout().orientation() == orientation;
    }

    bool setPageMargins(const QMarginsF &margins, QPageLayout::Unit units) override
    {
        mWriter->engine->setPageMargins(margins, units);
        const QPageLayout layout = pageLayout();
        const QMarginsF taken = layout.margins();
        // The units are compared first, because equal numbers mean different margins in other
        // units: 10 mm is not 10 pt. The four sides are compared with a relative tolerance, not
        // bit by bit.
        return layout.units() == units && qFuzzyCompare(taken.left(), margins.left()) &&
               qFuzzyCompare(taken.right(), margins.right()) && qFuzzyCompare(taken.top(), margins.top()) &&
               qFuzzyCompare(taken.bottom(), margins.bottom());
    }

    // Read from the engine on each call; no copy is kept here that could differ from what is
    // painted.
    QPageLayout pageLayout() const override { return mWriter->engine->pageLayout(); }

private:
    ZelPdfWriterPrivate *mWriter;
};

} // namespace

// The paged device's private part is given the writer's own: a member of the writer may not be
// called before the writer's bases are all constructed.
ZelPdfWriter::ZelPdfWriter(ZelPdfWriterPrivate *writer)
    : QObject(*writer), QPagedPaintDevice(new QPdfPagedPaintDevicePrivate(writer))
{
}

// The delegated constructor has finished both bases by the time this body runs, so Q_D can already
// reach the private part.
ZelPdfWriter::ZelPdfWriter(const QString &fileName) : ZelPdfWriter(new ZelPdfWriterPrivate)
{
    Q_D(ZelPdfWriter);
    d->engine->setOutputFilename(fileName);
}

ZelPdfWriter::ZelPdfWriter(QIODevice *device) : ZelPdfWriter(new ZelPdfWriterPrivate)
{
    Q_D(ZelPdfWriter);
    // The engine leaves a device it did not open to its owner.
    ZelPdfEngine::privateOf(d->engine)->outDevice = device;
}

ZelPdfWriter::~ZelPdfWriter() = default;

// The pointer is handed on to the engine and not deleted here, so the caller must keep the info
// alive while the writer paints.
void ZelPdfWriter::setRenderInfo(PdfRenderInfo *info)
{
    Q_D(ZelPdfWriter);
    d->engine->setRenderInfo(info);
}

void ZelPdfWriter::setResolution(int resolution)
{
    Q_D(ZelPdfWriter);
    // Zero and negative values leave the engine's present resolution in force.
    if (resolution > 0)
        d->engine->setResolution(resolution);
}

int ZelPdfWriter::resolution() const
{
    Q_D(const ZelPdfWriter);
    return d->engine->resolution();
}

void ZelPdfWriter::setPdfVersion(QPagedPaintDevice::PdfVersion version)
{
    Q_D(ZelPdfWriter);
    // Setting 1.4 on a fresh writer ends here, as that is the initial value.
    if (d->pdfVersion == version)
        return;
    d->pdfVersion = version;
    // The cast goes by number, so both enums must give a version the same value.
    d->engine->setPdfVersion(static_cast<QPdfEngine::PdfVersion>(version));
}

QPagedPaintDevice::PdfVersion ZelPdfWriter::pdfVersion() const
{
    Q_D(const ZelPdfWriter);
    return d->pdfVersion;
}

void ZelPdfWriter::addFileAttachment(const QString &fileName, const QByteArray &data, const QString &mimeType)
{
    Q_D(ZelPdfWriter);
    // Replacing is tried first and adding only when that reports false, so that one name is not
    // embedded twice.
    if (!d->engine->replaceFileAttachment(fileName, data, mimeType))
        d->engine->addFileAttachment(fileName, data, mimeType);
}

QString ZelPdfWriter::title() const
{
    Q_D(const ZelPdfWriter);
    // Title and creator live in the engine's private part; the writer keeps no copy of either.
    return ZelPdfEngine::privateOf(d->engine)->title;
}

void ZelPdfWriter::setTitle(const QString &title)
{
    Q_D(ZelPdfWriter);
    ZelPdfEngine::privateOf(d->engine)->title = title;
}

QString ZelPdfWriter::creator() const
{
    Q_D(const ZelPdfWriter);
    return ZelPdfEngine::privateOf(d->engine)->creator;
}

void ZelPdfWriter::setCreator(const QString &creator)
{
    Q_D(ZelPdfWriter);
    ZelPdfEngine::privateOf(d->engine)->creator = creator;
}

QByteArray ZelPdfWriter::documentXmpMetadata() const
{
    Q_D(const ZelPdfWriter);
    return d->engine->documentXmpMetadata();
}

void ZelPdfWriter::setDocumentXmpMetadata(const QByteArray &xmpMetadata)
{
    Q_D(ZelPdfWriter);
    d->engine->setDocumentXmpMetadata(xmpMetadata);
}

// The same object that paintEngine returns, but with its own type, so callers need no cast.
ZelPdfEngine *ZelPdfWriter::engine() const
{
    Q_D(const ZelPdfWriter);
    return d->engine;
}

bool ZelPdfWriter::newPage()
{
    Q_D(ZelPdfWriter);
    return d->engine->newPage();
}

// Painters on this writer get the ZelPdfEngine, which is why ZelPdfEngine::fromPainter finds it.
QPaintEngine *ZelPdfWriter::paintEngine() const
{
    Q_D(const ZelPdfWriter);
    return d->engine;
}

int ZelPdfWriter::metric(PaintDeviceMetric id) const
{
    Q_D(const ZelPdfWriter);
    // Size and resolution queries are answered by the engine, so they follow its current layout.
    return d->engine->metric(id);
}
