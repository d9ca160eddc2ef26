// A PDF paint device that behaves like the toolkit's PDF writer but paints through the order-PDF
// engine (`ZelPdfEngine`), which reports the object numbers of the photos it writes to the job's
// render info. One painter paints on a writer from begin to end; ending it writes the document,
// embedded files included.
#pragma once

#include <QObject>
#include <QPagedPaintDevice>

class QIODevice;
class ZelPdfEngine;
class ZelPdfWriterPrivate;
struct PdfRenderInfo;

class ZelPdfWriter : public QObject, public QPagedPaintDevice
{
    Q_OBJECT

public:
    // Writes to the file, which the engine opens when painting begins.
    explicit ZelPdfWriter(const QString &fileName);
    // Writes to the device, which the caller owns and has opened for writing.
    explicit ZelPdfWriter(QIODevice *device);
    ~ZelPdfWriter() override;

    // The job whose info receives the tracked images; not owned.
    void setRenderInfo(PdfRenderInfo *info);
    // Dots per inch; a value that is not positive changes nothing.
    void setResolution(int resolution);
    int resolution() const;
    // Passed to the engine when it differs from the version set last (initially 1.4).
    void setPdfVersion(QPagedPaintDevice::PdfVersion version);
    QPagedPaintDevice::PdfVersion pdfVersion() const;
    // Embedded in the document when painting ends; a file of the same name added earlier is
    // replaced. The toolkit's engine writes the document catalogue when painting begins, so a
    // document embeds files only when one was added before that: add the file then and replace
    // its contents later.
    void addFileAttachment(const QString &fileName, const QByteArray &data,
                           const QString &mimeType = QString());

    // Document metadata, as the toolkit's writer has it.
    QString title() const;
    void setTitle(const QString &title);
    QString creator() const;
    void setCreator(const QString &creator);
    QByteArray documentXmpMetadata() const;
    void setDocumentXmpMetadata(const QByteArray &xmpMetadata);

    ZelPdfEngine *engine() const;

    // A new page of the current layout; false when painting has not begun.
    bool newPage() override;

protected:
    QPaintEngine *paintEngine() const override;
    int metric(PaintDeviceMetric id) const override;

private:
    explicit ZelPdfWriter(ZelPdfWriterPrivate *writer);

    Q_DECLARE_PRIVATE(ZelPdfWriter)
    Q_DISABLE_COPY(ZelPdfWriter)
};
