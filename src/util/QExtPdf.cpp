// PDF devices: the engine and output device behind a paint device, and its page rectangles.
#include "util/QExt.h"

#include "cart/ZelPdfEngine.h"
#include "cart/ZelPdfWriter.h"

#include <QDebug>
#include <QPaintDevice>
#include <QPaintEngine>

namespace {

QRectF layoutRect(const ZelPdfWriter *writer, QPrinter::Unit unit, bool paintRect)
{
    const QPageLayout layout = writer->pageLayout();
    if (unit == QPrinter::DevicePixel) {
        const int resolution = writer->resolution();
        return paintRect ? QRectF(layout.paintRectPixels(resolution))
                         : QRectF(layout.fullRectPixels(resolution));
    }
    // The printer units from millimetre to cicero have the values of the page layout's units.
    const auto layoutUnit = static_cast<QPageLayout::Unit>(unit);
    return paintRect ? layout.paintRect(layoutUnit) : layout.fullRect(layoutUnit);
}

QRectF deviceRect(QPaintDevice *device, QPrinter::Unit unit, bool paintRect)
{
    if (auto *printer = dynamic_cast<QPrinter *>(device))
        return paintRect ? printer->pageRect(unit) : printer->paperRect(unit);
    if (auto *writer = dynamic_cast<ZelPdfWriter *>(device))
        return layoutRect(writer, unit, paintRect);
    return QRectF();
}

} // namespace

namespace qExt {

QPdfEngine *pdfEngine(QPaintDevice *device)
{
    QPaintEngine *engine = device ? device->paintEngine() : nullptr;
    if (engine && engine->type() == QPaintEngine::Pdf)
        return static_cast<QPdfEngine *>(engine);
    qWarning("qExt::setDocumentXmpMetadata(): no pdf engine found!");
    return nullptr;
}

QIODevice *outputDevice(QPaintDevice *device)
{
    return ZelPdfEngine::outputDeviceOf(pdfEngine(device));
}

QRectF pageRect(QPaintDevice *device, QPrinter::Unit unit)
{
    return deviceRect(device, unit, true);
}

QRectF paperRect(QPaintDevice *device, QPrinter::Unit unit)
{
    return deviceRect(device, unit, false);
}

} // namespace qExt
