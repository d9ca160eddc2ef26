// Fixtures of the PDF tests: a photo box stand-in that draws a solid picture through the PDF
// engine's tracking calls (until the image box graphics draw photos), projects of every page
// layout, and the PDF tools of poppler-utils and qpdf, started with argument lists.
#pragma once

#include "model/Item.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class GraphicsScene;
class Sheet;

// A box that draws a picture of one colour (the same picture object for the same colour, size and
// alpha, as an image cache would hand it out) bracketed by the tracking calls when it paints into
// the order-PDF engine. It survives the project snapshot (its values are XML attributes); it lies
// outside the test namespace, as its class name is the element name it is stored under.
class TestPhotoItem : public Item
{
    Q_OBJECT

public:
    TestPhotoItem() = default;

    QColor colour = Qt::red;
    QSize pixels = QSize(40, 30);
    bool alpha = false;
    bool optimize = true;
    // Draws only the left half of the picture (another source rectangle).
    bool partialSource = false;
    // Reports the photo as failed to the scene's render job instead of drawing it.
    bool fails = false;
    // Handed to the paint hook each time the box paints (any thread).
    QString trigger;

    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    // The shared picture of a colour, size and alpha.
    static QImage picture(const QColor &colour, const QSize &pixels, bool alpha);
    // Called with `trigger` whenever a box with one paints; an empty function removes it.
    static void setPaintHook(std::function<void(const QString &)> hook);
};

namespace velmora::test {

// Registers the fixture classes with the model class factory (once per process).
void registerPdfFixtureClasses();

// A box of the colour at `rect` (sheet millimetres) on the sheet's content layer.
TestPhotoItem *addPhoto(Sheet *sheet, const QRectF &rect, const QColor &colour, bool optimize = true);

struct ToolRun
{
    bool started = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};
// Runs a program with an argument list (never a shell); not started when it is missing.
ToolRun runTool(const QString &program, const QStringList &arguments, int timeoutMs = 60000);

struct PdfFacts
{
    bool read = false;
    QString version;
    int pages = 0;
    // Of page 1, in points.
    QSizeF pageSize;
};
PdfFacts pdfInfo(const QString &path);
// Page sizes in points, one per page.
QList<QSizeF> pdfPageSizes(const QString &path, int pages);

struct PdfImageEntry
{
    int page = 0;
    int object = 0;
    QString type;
    QSize pixels;
};
// The rows of `pdfimages -list`.
QList<PdfImageEntry> pdfImages(const QString &path);
// The names `pdfdetach -list` prints.
QStringList pdfAttachments(const QString &path);
// The embedded file's bytes (`pdfdetach -savefile`).
QByteArray pdfAttachment(const QString &path, const QString &name);
// A page rendered by `pdftoppm` at the resolution; null when that failed.
QImage pdfPage(const QString &path, int page, int dpi = 20);
// The colour at a point of the page given in millimetres.
QColor colourAtMillimetres(const QImage &page, const QPointF &point, int dpi = 20);
// Whether two colours lie within the tolerance per channel.
bool isNear(const QColor &a, const QColor &b, int tolerance = 40);

} // namespace velmora::test
