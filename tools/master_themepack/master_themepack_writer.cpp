// Developer program behind tools/make_master_themepack.py: writes the master theme pack from the
// layout table with the program's own theme-pack code. Never installed, never started by the
// program.
//
//   master_themepack_writer --table tools/master_layouts.csv --output <file>
//
// Its two subcommands run the theme-pack tools over a folder of packs:
//
//   master_themepack_writer republish --folder <dir>
//   master_themepack_writer export-assets --source <dir> --target <dir>
//
// One template design per theme-pack key of the built-in catalogue (products that share a book's
// theme packs are served by the book's design). Document ids, sheet ids and dates are derived from
// the keys and a fixed date, so that a new run writes the same documents and images and the
// design ids that projects refer to stay valid.
#include "core/Clock.h"
#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/BorderImageItemStyle.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/ThemePackExportTools.h"
#include "util/ThemePackSheetApplier.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextStream>
#include <QTimeZone>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Kind = Product::ProductType;

// One item of a layout, filled by readTable and turned into a model item by fillSheet. The
// rectangle is kept as fractions so that one row fits products of any size.
struct ItemSpec
{
    // One of the five words readTable accepts; fillSheet branches on the same literals, so a new
    // kind has to be added in both places.
    QString kind;
    QRectF rect; // fractions of the area
    QString text;
};

// One row of the table. Several rows may share a role; each of them then gives a sheet of its own,
// in table order.
struct Layout
{
    // Matched literally against the names rolesOf returns. A row with any other role is read but
    // never used.
    QString role;
    // Reaches the pack only for the roles photoprint and photostrip, where it becomes the element
    // id of the sheet.
    QString id;
    QList<ItemSpec> items;
};

// The pictures the pack carries besides the photos of the users: one sticker, one background.
struct Pictures
{
    // Both fields hold what registerImageData returned for the stored picture, and the items refer
    // to the picture by that value.
    QString sticker;
    QString background;
};

// Ends the process with status 1 and does not return, so the code after a check may rely on it.
// std::exit does not unwind the stack: the destructors of local objects do not run.
void fail(const QString &message)
{
    std::fprintf(stderr, "master_themepack_writer: %s\n", qPrintable(message));
    std::exit(1);
}

// A 32-digit id of the text, stable from run to run.
QString derivedId(const QString &text)
{
    // The 16 bytes of the digest give 32 hex digits. Changing the prefix, or the "pack", "design:"
    // and "sheet:" texts the callers put in front, changes the ids and cuts existing projects off
    // from their designs.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("velmora-master-themepack:") + text.toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex());
}

// Reads the layouts in file order, which later decides the order of sheets with the same role. A
// malformed row ends the program instead of being skipped, so a pack is not written from half a
// table.
QList<Layout> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read the table %1").arg(path));
    QList<Layout> layouts;
    QTextStream in(&file);
    bool header = true;
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Counted before blank lines and comments are skipped, so that messages give the line
        // number an editor shows.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first line that is neither blank nor a comment has to be exactly this header, which
        // catches a table with other columns.
        if (header) {
            if (line != QLatin1String("role,id,items"))
                fail(QStringLiteral("line %1: the header \"role,id,items\" is missing").arg(lineNumber));
            header = false;
            continue;
        }
        // There is no quoting: a comma always ends a field and a semicolon an item, so the text of
        // an item can contain neither.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != 3)
            fail(QStringLiteral("line %1: three fields expected").arg(lineNumber));
        Layout layout{fields.at(0), fields.at(1), {}};
        // For example "text 0.1 0.8 0.8 0.1 Our year" gives the kind text, the rectangle at 0.1,
        // 0.8 with the size 0.8 by 0.1, and the text "Our year". Empty parts are dropped, so a
        // trailing semicolon does no harm.
        for (const QString &part : fields.at(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList words = part.simplified().split(QLatin1Char(' '));
            ItemSpec item;
            item.kind = words.first();
            // A background needs no numbers. It is set on the sheet's own background items, so
            // fillSheet does not use this rectangle.
            if (item.kind == QLatin1String("background")) {
                item.rect = QRectF(0, 0, 1, 1);
            } else {
                if (words.size() < 5)
                    fail(QStringLiteral("line %1: \"%2\" needs x y w h").arg(lineNumber).arg(part));
                bool ok = true;
                double values[4];
                // Stops at the first bad word; otherwise a good number after it would set ok to
                // true again and hide the error.
                for (int i = 0; i < 4 && ok; ++i)
                    values[i] = words.at(i + 1).toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("line %1: \"%2\" has a value that is no number")
                             .arg(lineNumber)
                             .arg(part));
                item.rect = QRectF(values[0], values[1], values[2], values[3]);
                // Words from the sixth on are the text, joined by single blanks. Only items of the
                // kind text use it.
                item.text = words.mid(5).join(QLatin1Char(' '));
            }
            static const QSet<QString> kinds{QStringLiteral("image"), QStringLiteral("text"),
                                             QStringLiteral("strip"), QStringLiteral("sticker"),
                                             QStringLiteral("background")};
            // Checked after the numbers, so an unknown word without four values is reported as
            // lacking them.
            if (!kinds.contains(item.kind))
                fail(QStringLiteral("line %1: unknown item kind \"%2\"").arg(lineNumber).arg(item.kind));
            layout.items.append(item);
        }
        layouts.append(layout);
    }
    return layouts;
}

// Encodes in memory, because registerImageData takes the bytes of an image file and not a QImage.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A star with a soft rim on a transparent ground.
QImage stickerPicture()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, so the ground has to be cleared before the star is
    // drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between the outer radius 120 and the inner radius
    // 52. Since y grows downwards, the start angle of minus 90 degrees is the top: point 0 lies at
    // (128, 8) and point 5, an inner one, at (128, 180).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 120.0 : 52.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(128 + radius * std::cos(angle), 128 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(176, 120, 20), 6));
    painter.setBrush(QColor(244, 196, 48));
    painter.drawPath(star);
    return image;
}

// A light gradient with fine diagonal lines.
QImage backgroundPicture()
{
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 320);
    gradient.setColorAt(0, QColor(238, 244, 250));
    gradient.setColorAt(1, QColor(214, 228, 240));
    // Covers each pixel, so this image needs no separate fill.
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 140), 2));
    // Each line climbs 320 to the right over the full height of 320, which makes 45 degrees. The
    // start lies left of the picture so that the upper left corner gets lines too: the one from x
    // = -320 ends at (0, 0).
    for (int x = -320; x < 480; x += 24)
        painter.drawLine(x, 320, x + 320, 0);
    return image;
}

// The sheets of a new project of the product, with the first of the given type taken out.
Sheet *takeInitialSheet(const Product *product, int type)
{
    // The caller of createSheets has to dispose of the sheets. All but the returned one are
    // deleted in the loop, and the returned one passes to the caller of this function.
    QList<Sheet *> sheets = product->createSheets(product->pageCountMin());
    Sheet *found = nullptr;
    for (Sheet *sheet : std::as_const(sheets)) {
        // Once a sheet is found, later ones of the same type fall into the else branch and are
        // deleted as well. Without a match the result is null.
        if (!found && sheet->type() == type)
            found = sheet;
        else
            delete sheet;
    }
    return found;
}

bool isOneOf(Kind kind, std::initializer_list<Kind> kinds)
{
    for (Kind candidate : kinds) {
        if (candidate == kind)
            return true;
    }
    return false;
}

// The roles the designs of a product kind are made of, in the order their sheets stand.
QStringList rolesOf(const Product *product)
{
    // A kind named in no branch below gets the roles of a book at the end, so a new kind of
    // product without spreads needs a branch of its own.
    const Kind kind = product->productType();
    // Without roles no sheet is made, but main still adds a design for the key, an empty one.
    if (isOneOf(kind, {Kind::Gift, Kind::Unknown}))
        return {};
    if (isOneOf(kind, {Kind::Calendar, Kind::RealPhotoCalendar, Kind::MonthlyPlannerCalendar,
                       Kind::DeskCalendar, Kind::FamilyPlannerCalendar, Kind::StyleCalendar}))
        return {QStringLiteral("calcover"), QStringLiteral("calpage")};
    if (kind == Kind::AdventCalendar)
        return {QStringLiteral("advent")};
    if (kind == Kind::PhotoCard)
        return {QStringLiteral("photocard")};
    if (isOneOf(kind, {Kind::PhotoPrint, Kind::PhotoPrintWood}))
        return {QStringLiteral("photoprint")};
    if (kind == Kind::PhotoStrip)
        return {QStringLiteral("photostrip")};
    if (isOneOf(kind, {Kind::Canvas, Kind::Poster, Kind::Acryl, Kind::AluDibond, Kind::Forex, Kind::Flyer,
                       Kind::Cup, Kind::Gallery}))
        return {QStringLiteral("single")};
    if (kind == Kind::CardFolded)
        return {QStringLiteral("cover"), QStringLiteral("double")};
    // These have a back cover sheet of their own and no half covers.
    if (isOneOf(kind, {Kind::SignatureFlat, Kind::CubeFlat}))
        return {QStringLiteral("cover"), QStringLiteral("backcover"), QStringLiteral("endleaf"),
                QStringLiteral("double")};
    // Books and the products of spreads with a cover.
    return {QStringLiteral("cover"), QStringLiteral("coverhalf"), QStringLiteral("endleaf"),
            QStringLiteral("double")};
}

// A new, empty sheet for one layout of the role, or null when the product has none of that kind.
Sheet *sheetForRole(const QString &role, const Product *product)
{
    if (role == QLatin1String("cover")) {
        // The order is a preference: a sheet of type FirstAndLast serves as the cover only when
        // the product starts without a Cover sheet.
        for (int type : {int(Sheet::Cover), int(Sheet::FirstAndLast)}) {
            if (Sheet *sheet = takeInitialSheet(product, type))
                return sheet;
        }
        return nullptr;
    }
    if (role == QLatin1String("calcover"))
        return takeInitialSheet(product, Sheet::CalenderCover);
    if (role == QLatin1String("backcover"))
        return takeInitialSheet(product, Sheet::BackCover);
    if (role == QLatin1String("coverhalf")) {
        // Only covers of the plain kind are made of two single covers.
        std::unique_ptr<Sheet> cover(takeInitialSheet(product, Sheet::Cover));
        // Comparing the meta objects demands exactly CoverSheet; a cast would let derived cover
        // classes through as well. The cover is made only for this look and is deleted by the
        // unique_ptr.
        if (!cover || cover->metaObject() != &CoverSheet::staticMetaObject)
            return nullptr;
        return product->createSingleCoverSheet();
    }
    if (role == QLatin1String("endleaf"))
        return ThemePackSheetApplier::createTypedSheet(ThemePack::LeftPageElement, product);
    // Reached by double and by the single-sheet roles such as calpage, photocard and single. Only
    // double insists on a type; the others take whatever page sheet the product makes.
    Sheet *sheet = product->createPageSheet(0);
    if (role == QLatin1String("double") && sheet && sheet->type() != Sheet::DoublePage) {
        delete sheet;
        return nullptr;
    }
    return sheet;
}

// The offset of the area is added, since an area need not start at zero. With the area at (10, 20)
// sized 200 by 100, the fraction at (0.1, 0.2) sized 0.5 by 0.25 becomes (30, 40) sized 100 by 25.
QRectF mapped(const QRectF &fraction, const QRectF &area)
{
    return QRectF(area.left() + fraction.left() * area.width(), area.top() + fraction.top() * area.height(),
                  fraction.width() * area.width(), fraction.height() * area.height());
}

// Creates an item, gives it its place and size and only then puts it on the content layer. Undo is
// suspended around the insertion so that building a design leaves no undo steps; each suspend
// needs its resume. The returned pointer is for further setup, not for deletion.
template <class T> T *addItem(Project *project, Sheet *sheet, const QRectF &rect)
{
    auto *item = new T;
    item->initialize(rect.topLeft(), rect.size());
    project->suspendUndo();
    sheet->contentLayer()->addItem(item);
    project->resumeUndo();
    return item;
}

// Expects a sheet that main has already added to the project, so that the project whose undo is
// suspended here is the one that owns the sheet.
void fillSheet(Project *project, Sheet *sheet, const Layout &layout, const Pictures &pictures)
{
    const QRectF crop = sheet->cropBox();
    QList<QRectF> areas{crop};
    if (layout.role == QLatin1String("endleaf")) {
        // One page, the left one: the applier mirrors it onto right pages. Frames on both pages
        // would count twice where two end leaves make up a double page.
        areas = {QRectF(crop.left(), crop.top(), crop.width() / 2, crop.height())};
    }
    // There is one area in either case: the left half of the crop box for an end leaf, the whole
    // box for the other roles. A frame of width 0.5 thus covers a quarter of an end leaf's double
    // page.
    for (const QRectF &area : std::as_const(areas)) {
        for (const ItemSpec &spec : layout.items) {
            const QRectF rect = mapped(spec.rect, area);
            if (spec.kind == QLatin1String("image")) {
                addItem<ImageItem>(project, sheet, rect);
            } else if (spec.kind == QLatin1String("strip")) {
                ImageItem *frame = addItem<ImageItem>(project, sheet, rect);
                // The class is looked up by its name, which works only after main has called
                // registerClasses. The cast gives null for an unknown name as well as for an
                // object of another type.
                auto *border = dynamic_cast<BorderImageItemStyle *>(
                    Storable::createFromClassName(QStringLiteral("BorderImageItemStyle")));
                if (!border)
                    fail(QStringLiteral("no photo-strip border style"));
                PropertyObserver::moveToApplicationThread(border);
                // Runs before the border id is set below, so that a default cannot replace it.
                border->initDefaults();
                project->suspendUndo();
                frame->setItemStyle(border);
                border->setBorderId(QStringLiteral("photostrip01.png"));
                project->resumeUndo();
            } else if (spec.kind == QLatin1String("text")) {
                TextItem *text = addItem<TextItem>(project, sheet, rect);
                // The item takes HTML, so an ampersand or angle bracket from the table has to be
                // escaped to appear as text. Without a text the item stays as it was initialized.
                if (!spec.text.isEmpty())
                    text->setHtmlStringNoUndo(spec.text.toHtmlEscaped());
            } else if (spec.kind == QLatin1String("sticker")) {
                StickerItem *sticker = addItem<StickerItem>(project, sheet, rect);
                project->suspendUndo();
                sticker->setImageHash(pictures.sticker);
                project->resumeUndo();
            } else if (spec.kind == QLatin1String("background")) {
                project->suspendUndo();
                // The sheet is asked for each position, and those it has no background item for
                // return null and are skipped. A background row therefore works for single pages
                // and for spreads.
                for (DataTypes::BackgroundPosition position :
                     {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
                    if (BackgroundImageItem *background = sheet->backgroundImageItem(position))
                        background->setImageHash(pictures.background);
                }
                project->resumeUndo();
            }
        }
    }
    // Photo prints and strips are chosen by their style option.
    if (layout.role == QLatin1String("photoprint") || layout.role == QLatin1String("photostrip"))
        sheet->setThemePackElementId(layout.id);
}

// Gives the writer the pack's own document id.
class MasterThemePackWriter : public ThemePack
{
public:
    // Lets main give the pack an id that is the same on each run.
    void setPackDocumentId(const QString &id) { setDocumentId(id); }
};

} // namespace

int main(int argc, char *argv[])
{
    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    // Qt derives the places of settings and application data from these names, so they are set
    // before other code can ask for them.
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    // Has to come before any design is built, since fillSheet creates the border style by its
    // class name.
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();

    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.size() > 1 ? arguments.at(1) : QString();
    // Handled before the main parser, which knows none of these options and would end the program
    // on them. Both commands return from this block and write no master pack.
    if (command == QLatin1String("republish") || command == QLatin1String("export-assets")) {
        QCommandLineParser tool;
        const QCommandLineOption folderOption(
            QStringLiteral("folder"), QStringLiteral("the packs to republish"), QStringLiteral("dir"));
        const QCommandLineOption sourceOption(QStringLiteral("source"),
                                              QStringLiteral("the packs to extract"), QStringLiteral("dir"));
        const QCommandLineOption targetOption(QStringLiteral("target"), QStringLiteral("the asset folder"),
                                              QStringLiteral("dir"));
        tool.addOption(folderOption);
        tool.addOption(sourceOption);
        tool.addOption(targetOption);
        QStringList toolArguments = arguments;
        // Takes the command word out, so that the parser sees the program name followed by options
        // only.
        toolArguments.removeAt(1);
        tool.process(toolArguments);
        if (command == QLatin1String("republish")) {
            if (!tool.isSet(folderOption))
                fail(QStringLiteral("republish needs --folder"));
            ThemePackExportTools::setRepublishFolder(tool.value(folderOption));
            // The tools report success as true, while a process reports it as 0.
            return ThemePackExportTools::republishThemePacks() ? 0 : 1;
        }
        if (!tool.isSet(sourceOption) || !tool.isSet(targetOption))
            fail(QStringLiteral("export-assets needs --source and --target"));
        ThemePackExportTools::setAssetSourceFolder(tool.value(sourceOption));
        ThemePackExportTools::setAssetTargetFolder(tool.value(targetOption));
        return ThemePackExportTools::exportThemePackAssets() ? 0 : 1;
    }

    QCommandLineParser parser;
    const QCommandLineOption tableOption(QStringLiteral("table"), QStringLiteral("the layout table"),
                                         QStringLiteral("file"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("the pack to write"),
                                          QStringLiteral("file"));
    parser.addOption(tableOption);
    parser.addOption(outputOption);
    parser.process(app);
    if (!parser.isSet(tableOption) || !parser.isSet(outputOption))
        fail(QStringLiteral("--table and --output are needed"));

    // Dates in the documents do not change from run to run.
    const QDateTime fixed(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Both values come from the one fixed moment and are set before the pack and its projects are
    // created, so that whatever asks Clock on the way gets the same date.
    Clock::setCurrentDateForTesting(fixed.date());
    Clock::setCurrentDateTimeForTesting(fixed);

    const QList<Layout> layouts = readTable(parser.value(tableOption));
    ProductManager *products = ProductManager::instance();
    products->loadProducts();
    products->buildGroups();
    // Without products the loop below would do nothing and a pack without designs would be saved
    // as if all were well.
    if (products->products().isEmpty())
        fail(QStringLiteral("the catalogue is empty"));

    MasterThemePackWriter pack;
    QString error;
    if (!pack.createFile(error))
        fail(QStringLiteral("cannot create the pack: %1").arg(error));
    pack.setPackDocumentId(derivedId(QStringLiteral("pack")));
    pack.setTitleEN(QStringLiteral("Default ThemePack"));
    pack.setTitleDE(QStringLiteral("Standard-ThemePack"));
    pack.setTitleFR(QStringLiteral("ThemePack standard"));
    pack.setTitleIT(QStringLiteral("ThemePack predefinito"));
    pack.setDeveloperNotes(
        QStringLiteral("Written by tools/make_master_themepack.py from tools/master_layouts.csv"));

    Pictures pictures;
    // The pictures are stored in the pack once, before the designs, and each sticker or background
    // item then refers to them by the returned value. An empty value means that storing failed.
    pictures.sticker = pack.imageManager()->registerImageData(pngBytes(stickerPicture()),
                                                              DbFile::ThemeStickerImage, QString());
    pictures.background = pack.imageManager()->registerImageData(pngBytes(backgroundPicture()),
                                                                 DbFile::ThemeBackgroundImage, QString());
    if (pictures.sticker.isEmpty() || pictures.background.isEmpty())
        fail(QStringLiteral("cannot store the pictures"));

    // Keys that already have a design. Many products can lead to the same key, and the first of
    // them creates the design.
    QSet<QString> keys;
    for (Product *product : products->products()) {
        Product *base = products->themePackBaseProduct(product);
        const QString key = base->themePackKey();
        // A base product without a key gets no design at all.
        if (key.isEmpty() || keys.contains(key))
            continue;
        keys.insert(key);

        // A scratch project that lives for one round of the loop. The sheets are built in it, and
        // addProject then returns the design that belongs to the pack.
        std::unique_ptr<Project> source(Project::createEmpty(base, true, error));
        if (!source)
            fail(QStringLiteral("cannot create a project of %1: %2").arg(base->productId(), error));
        // Roles outside, layouts inside: the sheets follow the order of rolesOf, and within a role
        // the order of the table.
        for (const QString &role : rolesOf(base)) {
            for (const Layout &layout : layouts) {
                if (layout.role != role)
                    continue;
                Sheet *sheet = sheetForRole(role, base);
                // Whether a sheet can be made depends on the role and the product, not on the
                // layout, so the remaining rows of this role are skipped too.
                if (!sheet)
                    break;
                source->addSheet(sheet);
                fillSheet(source.get(), sheet, layout, pictures);
            }
        }
        Project *design = pack.addProject(source.get(), derivedId(QStringLiteral("design:") + key));
        if (!design)
            fail(QStringLiteral("cannot add the design of %1").arg(key));
        const QList<Sheet *> sheets = design->sheets();
        // The ids go onto the sheets of the design, not onto those of the scratch project. They
        // contain the position: the third sheet of a key K is derived from "sheet:K:2", so a row
        // inserted in the table shifts the ids of the sheets after it.
        for (qsizetype i = 0; i < sheets.size(); ++i)
            sheets.at(i)->setSheetId(derivedId(QStringLiteral("sheet:%1:%2").arg(key).arg(i)));
        std::printf("%s: %s, %d sheets\n", qPrintable(key), qPrintable(base->productId()),
                    int(sheets.size()));
    }
    // Called once all designs are in the pack and before it is saved.
    pack.updateMainPreset();

    const QString output = parser.value(outputOption);
    // Clears away the pack of an earlier run. The result is ignored, because on a first run there
    // is nothing to remove.
    QFile::remove(output);
    if (!pack.saveAs(output, error))
        fail(QStringLiteral("cannot save %1: %2").arg(output, error));
    // The pack is read-only data: the backups of its first save are of no use and take half the
    // file.
    {
        // The braces end the life of the connector before the file is closed below.
        DbFileConnector connector(pack.dbFile());
        // The steps run from left to right and stop at the first failure. Deleting rows only frees
        // space inside the database; the vacuum that follows is what makes the file smaller.
        if (!connector.isValid() ||
            !pack.dbFile()->execStatement(connector.database(),
                                          QStringLiteral("delete from document_backup")) ||
            !pack.dbFile()->execStatement(connector.database(), QStringLiteral("vacuum")))
            fail(QStringLiteral("cannot drop the backups of %1").arg(output));
    }
    pack.dbFile()->close();
    return 0;
}
