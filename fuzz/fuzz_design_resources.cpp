// Fuzz target of the design resources' definition files. The first byte chooses the file, the
// rest is its content:
//   'B' a stretch image definition file of borders ("border.xml"), 'K' one of backgrounds
//       ("background.xml"): loaded into a registry as the built-in files are, and every
//       definition rendered for two rectangles (the named pictures are small generated ones);
//   'S' a shape outline and 'L' a line type (SVG files): listed by the registry as its folder
//       files are and read through the outline reader.
// Other first bytes choose by their value modulo 4.
//
// "--write-seeds=<folder>" writes the built-in definition files and a few outlines of each kind.
#include "FuzzSupport.h"

#include "core/Storable.h"
#include "util/QExt.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace velmora::fuzz;

namespace {

const char kModes[] = {'B', 'K', 'S', 'L'};

QString registryRoot()
{
    return scratchFolder() + QStringLiteral("/resources/");
}

QByteArray builtInFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture with a pattern, so that slices cut something that differs.
QByteArray smallPicture()
{
    QImage image(60, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, 60, 8, Qt::darkRed);
    painter.fillRect(0, 40, 60, 8, Qt::darkBlue);
    painter.fillRect(20, 16, 20, 16, QColor(0, 128, 0, 128));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The registry's folders below the scratch root, with the small picture under every name the
// built-in definition files give and under "a.png".
void prepareRegistryFolders()
{
    const QByteArray picture = smallPicture();
    for (const ResourceFactory::Type type : {ResourceFactory::Border, ResourceFactory::Background}) {
        const QString folder = registryRoot() + ResourceFactory::typeFolder(type).mid(2);
        QDir().mkpath(folder);
        const QString builtIn = ResourceFactory::typeFolder(type) + (type == ResourceFactory::Border
                                                                         ? QStringLiteral("border.xml")
                                                                         : QStringLiteral("background.xml"));
        QDomDocument document;
        Storable::parseDocument(builtInFile(builtIn), &document);
        const QDomNodeList images = document.elementsByTagName(QStringLiteral("image"));
        for (int i = 0; i < images.size(); ++i)
            writeFile(folder + images.at(i).toElement().attribute(QStringLiteral("filename")), picture);
        writeFile(folder + QStringLiteral("a.png"), picture);
    }
    for (const ResourceFactory::Type type : {ResourceFactory::ShapePath, ResourceFactory::LineType})
        QDir().mkpath(registryRoot() + ResourceFactory::typeFolder(type).mid(2));
}

void readStretchImages(ResourceFactory::Type type, const QByteArray &bytes)
{
    const QString file = scratchFolder() + QStringLiteral("/definitions.xml");
    if (!writeFile(file, bytes))
        return;
    const std::unique_ptr<ResourceFactory> registry(ResourceFactory::createForTesting(registryRoot()));
    registry->loadStretchImageDefinitinons(type, file, true);
    quint64 sum = 0;
    int rendered = 0;
    for (const ResourceFactory::Group &group : registry->groups(type)) {
        for (const ResourceDefinition *definition : group.definitions) {
            const auto *stretch = static_cast<const StretchImageDefinition *>(definition);
            for (const double value : {stretch->offsetTop, stretch->offsetBottom, stretch->offsetLeft,
                                       stretch->offsetRight, stretch->sliceX, stretch->sliceY})
                checkBound(std::isfinite(value), "stretch image geometry finite");
            // The first few of each file: more only repeat the rendering.
            if (rendered++ >= 6)
                continue;
            for (const QRectF &rectangle : {QRectF(0, 0, 40, 30), QRectF(0, 0, 9.5, 61)}) {
                const QImage image = stretch->image(rectangle, 2.0);
                checkBound(image.isNull() || (image.width() == 80 && image.height() == 60) ||
                               (image.width() == 19 && image.height() == 122),
                           "a stretch image rendered at the size asked for");
                sum += quint64(image.width());
            }
        }
    }
    consume(sum);
}

void readOutline(ResourceFactory::Type type, const QByteArray &bytes)
{
    const QString folder = registryRoot() + ResourceFactory::typeFolder(type).mid(2);
    const QString name = type == ResourceFactory::ShapePath ? QStringLiteral("basic_fuzz.svg")
                                                            : QStringLiteral("common_fuzz.svg");
    if (!writeFile(folder + name, bytes))
        return;
    const std::unique_ptr<ResourceFactory> registry(ResourceFactory::createForTesting(registryRoot()));
    registry->loadDefinitinons(type, true);
    const ResourceDefinition *definition = registry->resource(type, name);
    checkBound(definition != nullptr, "a library file is listed as a definition");
    const QPainterPath path = qExt::singlePathFromSvg(definition->filePath());
    // Every command of the path data takes at least one character; an arc gives at most eight
    // cubic segments of three elements each.
    checkBound(path.elementCount() <= 24 * qsizetype(bytes.size()) + 1,
               "outline elements bounded by the file size");
    consume(quint64(path.elementCount()));
}

QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> list;
    list.append({QStringLiteral("border.xml"),
                 'B' + builtInFile(QStringLiteral(":/stretchImage/border/border.xml"))});
    list.append({QStringLiteral("background.xml"),
                 'K' + builtInFile(QStringLiteral(":/stretchImage/background/background.xml"))});
    list.append(
        {QStringLiteral("border-edge-cases.xml"),
         'B' +
             QByteArray("<xml><group name=\"vintage\"><image filename=\"a.png\" sliceX=\"0\" sliceY=\"70\" "
                        "offsetTop=\"-3\" offsetBottom=\"1e308\" offsetRight=\"nan\" offsetLeft=\"x\"/>"
                        "<image filename=\"a.png\" sliceX=\"29.9\" sliceY=\"-4\"/><image/></group>"
                        "<group><image filename=\"missing.png\" sliceX=\"1\" sliceY=\"1\"/></group></xml>")});
    for (const auto &[folder, mode] :
         {std::pair{QStringLiteral(":/shapepath/"), 'S'}, std::pair{QStringLiteral(":/linetype/"), 'L'}}) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
        for (qsizetype i = 0; i < names.size() && i < 4; ++i)
            list.append({QStringLiteral("%1-%2").arg(mode).arg(names.at(i)),
                         mode + builtInFile(folder + names.at(i))});
    }
    list.append(
        {QStringLiteral("S-arcs-and-shorthands.svg"),
         'S' + QByteArray("<svg><g><path d=\"M10,10 a20 10 30 1 0 40 0 A5 5 0 0150 50 s10-10 20 0 "
                          "t10 10 q5 5 10 0 h-10 v5 H0 V0 z m1 1 l2 2 2 2 c1 1 2 2 3 3z\"/></g></svg>")});
    list.append({QStringLiteral("L-polyline.svg"),
                 'L' + QByteArray("<svg><polyline points=\"0,0 10,5 20,0 30,5 1e3 -2e-3\"/></svg>")});
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_design_resources");
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    prepareRegistryFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = inputBytes(data + 1, size - 1);
    char mode = char(data[0]);
    if (mode != 'B' && mode != 'K' && mode != 'S' && mode != 'L')
        mode = kModes[data[0] % 4];
    switch (mode) {
    case 'B':
        readStretchImages(ResourceFactory::Border, bytes);
        break;
    case 'K':
        readStretchImages(ResourceFactory::Background, bytes);
        break;
    case 'S':
        readOutline(ResourceFactory::ShapePath, bytes);
        break;
    default:
        readOutline(ResourceFactory::LineType, bytes);
        break;
    }
    return 0;
}
