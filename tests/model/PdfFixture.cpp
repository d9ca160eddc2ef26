// PDF test fixtures: the photo box stand-in and the PDF tools.
#include "PdfFixture.h"

#include "cart/ZelPdfEngine.h"
#include "core/Storable.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "model/Layer.h"
#include "model/PdfRenderInfo.h"
#include "model/Sheet.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace {

QMutex g_mutex;
// Called with the trigger text of a photo being painted; empty when no test has set one.
std::function<void(const QString &)> g_paintHook;
// Copies of a QImage share pixels and cacheKey(), so photos with equal settings paint what Qt
// regards as the same image.
QHash<QString, QImage> g_pictures;

// Paints in a fixed order: hook, page part check, failure, picture. The hook therefore fires even
// for a box that is then left out or fails.
class TestPhotoGraphics : public ItemGraphics
{
public:
    TestPhotoGraphics(TestPhotoItem *item, GraphicsScene *scene) : ItemGraphics(item, scene), mScene(scene) {}

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        auto *photo = static_cast<TestPhotoItem *>(item());
        if (!photo)
            return;
        if (!photo->trigger.isEmpty()) {
            std::function<void(const QString &)> hook;
            {
                // The hook is copied under the lock and called after its release. The mutex is not
                // recursive, so a hook that called setPaintHook() or picture() would otherwise
                // deadlock.
                QMutexLocker lock(&g_mutex);
                hook = g_paintHook;
            }
            if (hook)
                hook(photo->trigger);
        }
        // Null when the scene has no PDF rendering under way; the photo is then drawn without the
        // page part check, and a failure goes unreported.
        PdfRenderInfo *info = mScene ? mScene->pdfRenderInfo() : nullptr;
        // As the image box graphics do: a box off the page part being drawn is left out.
        if (info && !info->currentSourceRect.isNull() &&
            !sceneBoundingRect().intersects(info->currentSourceRect))
            return;
        // Comes after the page part check, so a failing box marks only the parts it touches.
        if (photo->fails) {
            if (info)
                info->imageFailed = true;
            return;
        }
        const QImage image = TestPhotoItem::picture(photo->colour, photo->pixels, photo->alpha);
        QRectF source = image.rect();
        // Takes the left half, 20 x 30 of a 40 x 30 picture, and stretches it over the whole box.
        if (photo->partialSource)
            source.setWidth(source.width() / 2);
        // Null when the painter does not draw through this engine. The start and end calls must
        // enclose the drawing for the photo's optimize setting to apply to it.
        ZelPdfEngine *engine = ZelPdfEngine::fromPainter(painter);
        if (engine)
            engine->startImageOptimizationTracking(photo->optimize);
        painter->drawImage(boundingRect(), image, source);
        if (engine)
            engine->endImageOptimizationTracking();
    }

private:
    GraphicsScene *mScene;
};

// Attribute names shared by saveToNode() and initFromNode().
const QString kColour = QStringLiteral("testColour");
const QString kPixels = QStringLiteral("testPixels");
const QString kAlpha = QStringLiteral("testAlpha");
const QString kOptimize = QStringLiteral("testOptimize");
const QString kPartial = QStringLiteral("testPartial");
const QString kFails = QStringLiteral("testFails");
const QString kTrigger = QStringLiteral("testTrigger");

} // namespace

QGraphicsItem *TestPhotoItem::createGraphics(GraphicsScene *scene)
{
    return new TestPhotoGraphics(this, scene);
}

void TestPhotoItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    colour = QColor(element.attribute(kColour, QStringLiteral("#ff0000")));
    // Expects "width x height" without spaces, as in "40x30". Text without exactly two parts falls
    // back to 40 x 30, while a part that isn't a number becomes 0.
    const QStringList size = element.attribute(kPixels, QStringLiteral("40x30")).split(QLatin1Char('x'));
    pixels = size.size() == 2 ? QSize(size.at(0).toInt(), size.at(1).toInt()) : QSize(40, 30);
    alpha = element.attribute(kAlpha) == QLatin1String("1");
    // A missing attribute means on here, but off for the other flags.
    optimize = element.attribute(kOptimize, QStringLiteral("1")) == QLatin1String("1");
    partialSource = element.attribute(kPartial) == QLatin1String("1");
    fails = element.attribute(kFails) == QLatin1String("1");
    trigger = element.attribute(kTrigger);
    Item::initFromNode(element, mode);
}

void TestPhotoItem::saveToNode(XmlElement &element, SaveMode mode)
{
    // Written as #AARRGGBB, which keeps the alpha that the plain name would drop.
    element.setAttribute(kColour, colour.name(QColor::HexArgb));
    element.setAttribute(kPixels, QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()));
    element.setAttribute(kAlpha, alpha ? 1 : 0);
    element.setAttribute(kOptimize, optimize ? 1 : 0);
    element.setAttribute(kPartial, partialSource ? 1 : 0);
    element.setAttribute(kFails, fails ? 1 : 0);
    element.setAttribute(kTrigger, trigger);
    Item::saveToNode(element, mode);
}

QImage TestPhotoItem::picture(const QColor &colour, const QSize &pixels, bool alpha)
{
    // Opaque red at 40 x 30 without alpha gives "#ffff0000/40x30/0". Whatever changes the picture
    // must be part of the key, or a wrong one is returned.
    const QString key = QStringLiteral("%1/%2x%3/%4")
                            .arg(colour.name(QColor::HexArgb))
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(alpha);
    // Held from lookup to insertion, so two threads asking for the same new key don't each create
    // an image.
    QMutexLocker lock(&g_mutex);
    auto found = g_pictures.constFind(key);
    if (found != g_pictures.cend())
        return *found;
    QImage image(pixels, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QColor fill = colour;
    // Replaces the colour's own alpha by about half; without the flag, RGB32 is opaque anyway.
    if (alpha)
        fill.setAlpha(128);
    image.fill(fill);
    g_pictures.insert(key, image);
    return image;
}

void TestPhotoItem::setPaintHook(std::function<void(const QString &)> hook)
{
    // Passing an empty function removes the hook.
    QMutexLocker lock(&g_mutex);
    g_paintHook = std::move(hook);
}

namespace velmora::test {

void registerPdfFixtureClasses()
{
    // A local static is initialised once, even with several threads, so repeated calls don't
    // register the class again.
    static const bool registered = Storable::registerClass<TestPhotoItem>();
    Q_UNUSED(registered)
}

TestPhotoItem *addPhoto(Sheet *sheet, const QRectF &rect, const QColor &colour, bool optimize)
{
    auto *photo = new TestPhotoItem;
    photo->initialize(rect.topLeft(), rect.size());
    photo->colour = colour;
    photo->optimize = optimize;
    sheet->contentLayer()->addItem(photo);
    // Returned so that a test can still set fields such as fails or trigger before rendering.
    return photo;
}

// A tool that is not installed or can't be launched leaves started unset, which callers can tell
// from a tool that ran and failed. The timeout applies to starting and to finishing separately.
ToolRun runTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ToolRun run;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return run;
    QProcess process;
    process.start(found, arguments);
    if (!process.waitForStarted(timeoutMs))
        return run;
    run.started = true;
    // Ends standard input, so a tool that reads it sees the end instead of waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // Waits again after the kill, so that the process is gone before its status and remaining
        // output are read.
        process.kill();
        process.waitForFinished();
    }
    // A crash or a kill has no usable exit code and becomes -1, so the callers' test for 0 rejects
    // it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

PdfFacts pdfInfo(const QString &path)
{
    PdfFacts facts;
    const ToolRun run = runTool(QStringLiteral("pdfinfo"), {path});
    if (!run.started || run.exitCode != 0)
        return facts;
    facts.read = true;
    const QString text = QString::fromUtf8(run.output);
    static const QRegularExpression version(QStringLiteral("PDF version:\\s+(\\S+)"));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // In points: "Page size: 841.89 x 595.28 pts (A4)" gives 841.89 by 595.28. Without a match the
    // captures are empty and the numbers become 0.
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    facts.version = version.match(text).captured(1);
    facts.pages = pages.match(text).captured(1).toInt();
    const QRegularExpressionMatch sizeMatch = size.match(text);
    facts.pageSize = QSizeF(sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble());
    return facts;
}

QList<QSizeF> pdfPageSizes(const QString &path, int pages)
{
    QList<QSizeF> sizes;
    const ToolRun run =
        runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QString::number(pages), path});
    // Given a page range, pdfinfo prints one line per page with its number, "Page    1 size: ...",
    // so pdfInfo()'s pattern would not match.
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    auto matches = size.globalMatch(QString::fromUtf8(run.output));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        sizes.append(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
    }
    return sizes;
}

QList<PdfImageEntry> pdfImages(const QString &path)
{
    QList<PdfImageEntry> entries;
    const ToolRun run = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    const QStringList lines = QString::fromUtf8(run.output).split(QLatin1Char('\n'));
    // page num type width height color comp bpc enc interp object ID ...
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Drops the empty piece after the last newline and keeps the column access below within
        // bounds.
        if (columns.size() < 12)
            continue;
        entries.append(PdfImageEntry{columns.at(0).toInt(), columns.at(10).toInt(), columns.at(2),
                                     QSize(columns.at(3).toInt(), columns.at(4).toInt())});
    }
    return entries;
}

QStringList pdfAttachments(const QString &path)
{
    QStringList names;
    const ToolRun run = runTool(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), path});
    const QStringList lines = QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Entries look like "1: name"; the line with the number of files has no colon after its digits
    // and is skipped.
    static const QRegularExpression entry(QStringLiteral("^\\d+:\\s+(.*)$"));
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = entry.match(line.trimmed());
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

QByteArray pdfAttachment(const QString &path, const QString &name)
{
    // The folder is deleted on return, so the content is read into memory before that.
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("attachment"));
    const ToolRun run = runTool(QStringLiteral("pdfdetach"),
                                {QStringLiteral("-savefile"), name, QStringLiteral("-o"), target, path});
    if (!run.started || run.exitCode != 0)
        return QByteArray();
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage pdfPage(const QString &path, int page, int dpi)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // Pages count from 1. With -singlefile the output is named prefix plus ".png", without a page
    // number, which the load below relies on.
    const ToolRun run = runTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                 QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    if (!run.started || run.exitCode != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}

QColor colourAtMillimetres(const QImage &page, const QPointF &point, int dpi)
{
    // There are 25.4 mm to the inch: 50.8 mm at 100 dpi is pixel 200. Rounding down sends -0.1 mm
    // to -1, outside the page, where a plain cast would give 0.
    const QPoint pixel(int(std::floor(point.x() * dpi / 25.4)), int(std::floor(point.y() * dpi / 25.4)));
    // A point off the page, or a page that failed to render, gives an invalid colour, which
    // isNear() never accepts.
    if (!page.rect().contains(pixel))
        return QColor();
    return page.pixelColor(pixel);
}

bool isNear(const QColor &a, const QColor &b, int tolerance)
{
    // Alpha is left out and the tolerance is inclusive: 250 and 255 are near at 5, not at 4.
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace velmora::test
