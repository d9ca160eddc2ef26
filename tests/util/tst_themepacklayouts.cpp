// The writing half of the theme-pack sheet applier, as scenarios on generated projects: template
// frames, texts, stickers and lines copied onto sides with mirroring and the orientation swap,
// page content and backgrounds, photo-strip borders, capturing a side as a layout, placing photos
// by orientation, the entry points, the theme change of one sheet and the copy into another
// format. Every change runs inside a caller macro of the project's undo root: one undo gives the
// sheet's XML back byte for byte and redo gives the result again.
#include "LogCapture.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/BorderImageItemStyle.h"
#include "model/CoverSheet.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/ImagePlacementList.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/PosterSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Feeds unusable coordinates into templateWithOddGeometry. NaN is unequal to every number
// including itself, so results that carry it can be counted there but not compared by value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Absolute comparison with a strict limit: a difference equal to the tolerance already fails, and
// NaN on either side gives false because no comparison with NaN holds. The default of 0.001 fits
// the expected positions in mirroredClone_data, which are rounded to three decimals.
bool near(double a, double b, double tolerance = 1e-3)
{
    return std::abs(a - b) < tolerance;
}

// Checks the two axes separately, so the accepted area is a square around b and not a circle. Two
// points that differ by 0.0009 in both x and y still count as near.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-3)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}

// The yardstick of the undo checks: an object's state is its file XML, compared byte for byte. A
// null object gives an empty array, so comparing two null objects would succeed; tests that need
// the object must check the pointer first. The const_cast lets helpers that hold const pointers
// call toXmlData().
QByteArray xmlOf(const Storable *object)
{
    return object ? const_cast<Storable *>(object)->toXmlData(Storable::File) : QByteArray();
}

// An item class that the model factory does not know.
class UnknownItem : public Item
{
    Q_OBJECT
};

// A project with its own file and undo root.
struct Doc
{
    // With rooted left true, changes are recorded on the project's undo stack, which checkUndo()
    // needs. With rooted false, undo is suspended for good at the end of the constructor; the
    // template projects that are only read from use this. The project is given a bare pointer to
    // the product, which this struct keeps owning.
    explicit Doc(int kind = 1, bool rooted = true)
    {
        QString error;
        created = project.createFile(error);
        product = makeProductOfKind(kind);
        project.setProduct(product.get());
        if (!rooted)
            project.suspendUndo();
    }
    // Takes the product pointer out of the project while both objects still exist, so the
    // project's own destruction no longer meets a product.
    ~Doc() { project.setProduct(nullptr); }

    // Makes a sheet of class S whose third rectangle covers the whole sheet from the origin, so
    // positions in the tests are plain sheet coordinates. The class and the type number are
    // independent arguments, which mirroredSides uses to give a DoublePageSheet the type of a
    // first page. The new sheet is handed to the project, so callers must not delete it.
    template <class S = Sheet> S *sheet(int type, const QSizeF &size = QSizeF(420, 297))
    {
        auto *made = new S;
        made->initialize(type, size, QRectF(QPointF(0, 0), size));
        project.addSheet(made);
        return made;
    }
    // The item gets its geometry before it joins the sheet, and it joins with undo suspended, so a
    // test's starting state adds nothing to the stack. With a parent, such as a group, pos is
    // meant in the parent's coordinates; without one the item goes to the end of the content
    // layer.
    template <class T> T *add(Sheet *target, const QPointF &pos, const QSizeF &size, Item *parent = nullptr)
    {
        auto *item = new T;
        item->initialize(pos, size);
        quiet([&] { (parent ? parent : target->contentLayer())->addItem(item); });
        return item;
    }
    // Brackets a change with suspend and resume so that it leaves no undo step. A QVERIFY that
    // fails inside the passed lambda returns from the lambda alone, so resumeUndo() is still
    // reached.
    void quiet(const std::function<void()> &change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    // A stored photo of the given pixel size.
    QString photo(const QSize &pixels, const QColor &color = Qt::red, int type = DbFile::PhotoImage)
    {
        // Returns the hash under which the image manager stored the generated PNG. Tests that tell
        // photos apart by hash must vary the size or the colour, since equal arguments describe
        // the same picture.
        return project.imageManager()->registerImageData(pngBytes(pixels, color), type, QString());
    }
    // A box showing a stored photo, without undo step.
    ImageItem *photoBox(Sheet *target, const QPointF &pos, const QSizeF &size, const QSize &pixels,
                        const QColor &color = Qt::red)
    {
        auto *box = add<ImageItem>(target, pos, size);
        ImageItemContent content;
        content.imageHash = photo(pixels, color);
        content.imageSize = pixels;
        // The cast comes before the division, which would otherwise be done in integers: 40 by 30
        // pixels has to give 1.333, a landscape photo, and not 1, a square one.
        content.aspectRatio = double(pixels.width()) / pixels.height();
        quiet([&] { box->assignImage(content); });
        return box;
    }
    TextItem *textBox(Sheet *target, const QPointF &pos, const QSizeF &size, const QString &text)
    {
        // An empty text returns early and leaves a box without content, which the tests use as a
        // template text or as a text that has to go. Otherwise the text is assigned first and the
        // style after it, because the style change is what rewrites the paragraphs.
        auto *box = add<TextItem>(target, pos, size);
        if (text.isEmpty())
            return box;
        // A text's paragraphs in the form a style change writes them: undoing a style change
        // re-aligns the text (TextItem::setItemStyle), which spells out the default line height.
        quiet([&] {
            box->assignText(text);
            box->setItemStyle(cloneItemStyle(box->itemStyle()));
        });
        return box;
    }
    QUndoStack *stack() const { return project.undoStack(); }

    // Runs the change in a caller macro; one undo gives the sheet's XML back, redo the result.
    void checkUndo(Sheet *sheet, const std::function<void()> &change)
    {
        // The before image is taken ahead of the macro and the after image behind it, so whatever
        // the change touched outside the sheet's XML, such as a photo queue, is not covered and is
        // not put back by the undo. A failing check returns from this helper, not from the calling
        // test, which then goes on with its own checks.
        const QByteArray before = xmlOf(sheet);
        const int steps = stack()->count();
        project.beginMacro(QStringLiteral("Layout"));
        change();
        project.endMacro();
        const QByteArray after = xmlOf(sheet);
        // The macro has to fold all changes into one entry. Two or more new entries would mean
        // that something was pushed outside it, and a user would need several undos for one
        // action.
        QVERIFY(stack()->count() <= steps + 1);
        // No new entry on the stack is accepted only if the sheet is unchanged as well. A change
        // that altered the XML without recording a step fails here, and the undo below is skipped
        // because it would hit an older step.
        if (stack()->count() == steps) {
            QCOMPARE(after, before);
            return;
        }
        // The sheet is left in the redone state. The checks that callers make afterwards therefore
        // test the result of redo too, and item pointers they compare must have survived the undo
        // and the redo as the same objects.
        stack()->undo();
        QCOMPARE(xmlOf(sheet), before);
        stack()->redo();
        QCOMPARE(xmlOf(sheet), after);
    }

    bool created = false;
    // Declared before the project, so it is destroyed after it: members go in reverse order, and
    // the project holds a bare pointer to this product.
    std::unique_ptr<Product> product;
    Project project;
};

// Picks items by their class name, which is what makes the unchecked static_cast acceptable: a
// match on the name stands in for the type test. The counts the tests expect do not include the
// sheet's background photos. The order of the list matters too, since many tests take the first
// entry for the first frame.
QList<ImageItem *> exactImages(const Sheet *sheet)
{
    QList<ImageItem *> found;
    for (Item *item : sheet->itemsOfClass(QStringLiteral("ImageItem")))
        found.append(static_cast<ImageItem *>(item));
    return found;
}

// The same lookup for text boxes, with the same reliance on the class name for the cast. Where a
// test calls first() on the result, the list must not be empty.
QList<TextItem *> exactTexts(const Sheet *sheet)
{
    QList<TextItem *> found;
    for (Item *item : sheet->itemsOfClass(QStringLiteral("TextItem")))
        found.append(static_cast<TextItem *>(item));
    return found;
}

// Combines the position with the unrotated size, so a turned item does not show its real outline
// here. For boxes that start inside a group, layoutModePlacesGroupedBoxes reads sheetPos() and
// mappedRect() instead.
QRectF geometryOf(const Item *item)
{
    return QRectF(item->pos(), item->size());
}

// Creates a separate style for the box, so renumbering one frame's border later cannot change
// another frame through a shared style object. The box receives the style, and the caller keeps no
// pointer to it.
void setBorder(ImageItem *box, const QString &borderId, Doc &doc)
{
    auto *style = new BorderImageItemStyle;
    style->initWithBorderId(borderId);
    doc.quiet([&] { box->setItemStyle(style); });
}

// Returns a bare pointer that the caller has to hand on, in these tests through setItemStyle().
// The width and the colour act as a fingerprint: each template frame gets its own pair, so an XML
// comparison shows which template a style came from.
DefaultImageItemStyle *borderedStyle(double width, const QColor &color)
{
    auto *style = new DefaultImageItemStyle;
    style->initDefaults();
    style->setBorderLineType(Qt::SolidLine);
    style->setBorderWidth(width);
    style->setBorderColor(color);
    return style;
}

ImagePlacementList contentPlacements(Doc &doc, const QList<QSize> &pixels)
{
    ImagePlacementList list;
    // Steps the red component so that photos of equal size still differ in their bytes and their
    // hashes: three photos get 10, 30 and 50. The thirteenth gets 250; a longer list would leave
    // the range that QColor accepts.
    int shade = 10;
    for (const QSize &size : pixels) {
        ImageItemContent content;
        content.imageHash = doc.photo(size, QColor(shade, 100, 100));
        shade += 20;
        content.imageSize = size;
        content.aspectRatio = double(size.width()) / size.height();
        list.append(ImagePlacement::fromContent(content));
    }
    return list;
}

ImagePlacement ratioPlacement(Doc &doc, double ratio, const QColor &color)
{
    // The stored picture has the ratio rounded to a thousandth, while the placement below carries
    // the exact value. For 1.2001 the width is round(1200.1) = 1200, the same pixels as for 1.2,
    // so the two photos can be told apart as square and landscape through the aspectRatio field
    // alone.
    const QSize size(int(std::round(ratio * 1000)), 1000);
    ImageItemContent content;
    content.imageHash = doc.photo(size, color);
    content.imageSize = size;
    content.aspectRatio = ratio;
    return ImagePlacement::fromContent(content);
}

} // namespace

// Qt Test finds the tests as private slots. A slot that ends in _data fills the table for the slot
// of the same name without the ending, so the two names must be changed together, and the test
// then runs once for each row.
class TestThemePackLayouts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void surplusFramesGo();
    void missingFramesAreAdded();
    void linesAreReplaced();
    void keepStylesKeepsStickers();
    void stylesAreDeepCopies();
    void templateStickerWithoutBytes();
    void mirroredClone_data();
    void mirroredClone();
    void mirroredSides_data();
    void mirroredSides();
    void orientationSwap();
    void newTextTakesClipboardStyle();
    void oldTextsMoveToTheTop();
    void templateWithOddGeometry();
    void pageContentOfPair();
    void pageContentOfSingle_data();
    void pageContentOfSingle();
    void pageContentCoverSpine();
    void pageContentFirstStoredBackground();
    void layoutPageContentOfSide();
    void photoStripBorders();
    void captureNeedsSheets();
    void captureEmptiesTheCopies();
    void captureTakesGroupedBoxesWhereTheyLie_data();
    void captureTakesGroupedBoxesWhereTheyLie();
    void placeImagesByOrientation_data();
    void placeImagesByOrientation();
    void placeImagesTextTakesASlot();
    void placeImagesManyPhotos();
    void placeLinkedPhotos();
    void placeContentDetectsFaces();
    void placementStyles();
    void fillSheetGivesCoversNoPhotos();
    void fillSheetPlacesPhotos();
    void defaultFillOptions_data();
    void defaultFillOptions();
    void applyDefaultLayoutOfNewPage();
    void autoLayoutSideWithoutLayout();
    void autoLayoutSideKeepsStyles();
    void applyLayoutTakesPhotosBack();
    void styleOnlyTakesFirstDescriptor();
    void styleOnlyStyles();
    void styleOnlyCoverSpine();
    void layoutModeTheme();
    void layoutModePairKeepsPhotos_data();
    void layoutModePairKeepsPhotos();
    void layoutModePlacesGroupedBoxes_data();
    void layoutModePlacesGroupedBoxes();
    void restrictToUnknownStyle();
    void formatCopyGeometry();
    void formatCopyPhoto();
    void formatCopyMissingPhoto();
    void formatCopyTexts_data();
    void formatCopyTexts();
    void formatCopyTextWithoutWidth();
    void formatCopyUnknownClassAndEmptySize();
    void formatCopyPage();
    void formatCopySpineText();
    void clipboardStaging();

private:
    std::unique_ptr<Doc> mTemplates;
};

void TestThemePackLayouts::init()
{
    // The detector's preset result and its counter belong to the process and not to a project.
    // Without the reset, a test that expects one detection, or none, would also count those of
    // earlier tests.
    FaceDetector::setResultForTesting(std::nullopt);
    FaceDetector::resetDetectionCountForTesting();
    // The clipboard's held styles are read only while the system clipboard holds something.
    QGuiApplication::clipboard()->setText(QStringLiteral("layout tests"));
}

void TestThemePackLayouts::cleanup()
{
    // Drops a preset result such as the one placeContentDetectsFaces installs, even if that test
    // ended early on a failed check.
    FaceDetector::setResultForTesting(std::nullopt);
    mTemplates.reset();
}

// ---- frames

void TestThemePackLayouts::surplusFramesGo()
{
    // Three photo boxes meet a template with two frames. The first two boxes are reused in order
    // and keep their photos while taking the template's geometry; the third has no frame left and
    // is removed.
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(100, 80));
    templates.add<ImageItem>(layout, QPointF(220, 30), QSizeF(60, 90));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *first = doc.photoBox(spread, QPointF(0, 0), QSizeF(50, 50), QSize(40, 30), Qt::red);
    ImageItem *second = doc.photoBox(spread, QPointF(60, 0), QSizeF(50, 50), QSize(30, 40), Qt::green);
    // Held in a QPointer because the applier may delete the removed box or keep it alive for the
    // undo step. The check below accepts both: the pointer is gone, or the item has no parent any
    // more.
    QPointer<ImageItem> third =
        doc.photoBox(spread, QPointF(300, 0), QSizeF(50, 50), QSize(30, 30), Qt::blue);
    const QString firstHash = first->imageHash();
    const QString secondHash = second->imageHash();

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    // The number 8 addresses the whole sheet; 2 and 4 are the left and right page, as the rows of
    // mirroredSides_data show. The first flag keeps the sheet's own styles and stickers, and the
    // second one brings the template's text style instead of the clipboard's.
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, false, false); });
    QCOMPARE(exactImages(spread), (QList<ImageItem *>{first, second}));
    QCOMPARE(first->imageHash(), firstHash);
    QCOMPARE(second->imageHash(), secondHash);
    QCOMPARE(geometryOf(first), QRectF(10, 10, 100, 80));
    QCOMPARE(geometryOf(second), QRectF(220, 30, 60, 90));
    QVERIFY(!third || !third->parentItem());
    // The applier records on the sheet which template was used, for the same element number it was
    // called with. This entry must agree with the layout that was copied.
    QCOMPARE(spread->themepackSheetId(8), layout->sheetId());
}

void TestThemePackLayouts::missingFramesAreAdded()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    // Frames start at x = 10, 110 and 210, so their geometry alone identifies them. The one
    // existing photo box takes the first frame, and two empty boxes have to be created for the
    // others.
    for (int i = 0; i < 3; ++i)
        templates.add<ImageItem>(layout, QPointF(10 + 100 * i, 10), QSizeF(90, 60));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    doc.textBox(spread, QPointF(10, 200), QSizeF(100, 20), QString());
    ImageItem *kept = doc.photoBox(spread, QPointF(0, 0), QSizeF(50, 50), QSize(40, 30));
    const QString hash = kept->imageHash();

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, false, false); });
    const QList<ImageItem *> images = exactImages(spread);
    QCOMPARE(images.size(), 3);
    QCOMPARE(images.first(), kept);
    QCOMPARE(kept->imageHash(), hash);
    QCOMPARE(geometryOf(kept), QRectF(10, 10, 90, 60));
    const QList<Item *> content = spread->contentLayer()->items();
    // With the side's text gone the layer holds three boxes, so index size - 3 + i is 1 and 2 for
    // the two new ones. New frames carry no photo; filling them is the job of placeImages() and
    // not of copyTemplateItems().
    for (int i = 1; i < 3; ++i) {
        QVERIFY(images.at(i)->imageHash().isEmpty());
        QCOMPARE(geometryOf(images.at(i)), QRectF(10 + 100 * i, 10, 90, 60));
        // Appended at the end of the content layer.
        QCOMPARE(content.at(content.size() - 3 + i), images.at(i));
    }
    // The template had no text: the side's text went.
    QVERIFY(exactTexts(spread).isEmpty());
}

// Lines are not reused the way photo boxes are: the old ones on the side go and copies of the
// template's lines are appended. Side 2 is addressed here, so the line at x = 300, right of the
// fold at 210, has to survive.
void TestThemePackLayouts::linesAreReplaced()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    templates.add<LineItem>(layout, QPointF(10, 100), QSizeF(200, 2));
    templates.add<LineItem>(layout, QPointF(10, 150), QSizeF(150, 2));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    QPointer<LineItem> old = doc.add<LineItem>(spread, QPointF(5, 5), QSizeF(50, 2));
    // A line on the other page stays.
    auto *other = doc.add<LineItem>(spread, QPointF(300, 5), QSizeF(50, 2));

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 2, false, false); });
    QList<QRectF> lines;
    for (Item *item : spread->itemsOfClass(QStringLiteral("LineItem")))
        lines.append(geometryOf(item));
    // The removed line may be deleted or merely detached, as with the surplus photo box. The
    // expected list below also fixes the order: the untouched line of the other page first, then
    // the new lines in the template's order.
    QVERIFY(!old || !old->parentItem());
    QVERIFY(other->parentItem());
    QCOMPARE(lines, (QList<QRectF>{geometryOf(other), QRectF(10, 100, 200, 2), QRectF(10, 150, 150, 2)}));
}

void TestThemePackLayouts::keepStylesKeepsStickers()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    auto *templateFrame = templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(100, 80));
    templates.quiet([&] { templateFrame->setItemStyle(borderedStyle(4, Qt::blue)); });
    templates.add<StickerItem>(layout, QPointF(200, 10), QSizeF(40, 40));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *box = doc.photoBox(spread, QPointF(0, 0), QSizeF(50, 50), QSize(40, 30));
    // Both the pointer and the XML are remembered. The same pointer afterwards shows that the
    // style was not replaced, and the same XML shows that it was not edited in place.
    ItemStyle *ownStyle = box->itemStyle();
    const QByteArray ownXml = xmlOf(ownStyle);
    auto *sticker = doc.add<StickerItem>(spread, QPointF(60, 60), QSizeF(30, 30));

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, true, false); });
    QCOMPARE(box->itemStyle(), ownStyle);
    QCOMPARE(xmlOf(box->itemStyle()), ownXml);
    // With the styles kept, the sheet's own sticker stays and the template's one is not added. The
    // list must hold exactly that object. The frame's geometry is still taken from the template,
    // so the flag protects the design and not the arrangement.
    QCOMPARE(spread->itemsOfClass(QStringLiteral("StickerItem")), QList<Item *>{sticker});
    QCOMPARE(geometryOf(box), QRectF(10, 10, 100, 80));
}

void TestThemePackLayouts::stylesAreDeepCopies()
{
    Doc templates(1);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    auto *templateFrame = templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(100, 80));
    templates.quiet([&] { templateFrame->setItemStyle(borderedStyle(4, Qt::blue)); });
    auto *templateSticker = templates.add<StickerItem>(layout, QPointF(200, 10), QSizeF(40, 40));
    const QString stickerHash = templates.photo(QSize(16, 16), Qt::magenta, DbFile::ThemeStickerImage);
    templates.quiet([&] { templateSticker->setImageHash(stickerHash); });
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *box = doc.photoBox(spread, QPointF(0, 0), QSizeF(50, 50), QSize(40, 30));
    QPointer<StickerItem> ownSticker = doc.add<StickerItem>(spread, QPointF(60, 60), QSizeF(30, 30));
    // A check of the starting state: the sticker's bytes must be missing in the target project
    // first, otherwise finding them after the copy would prove nothing.
    QVERIFY(doc.project.dbFile()->imageData(stickerHash).isEmpty());

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, false, false); });
    // Different objects with equal XML, which is what makes the copy a deep one. A shared style
    // would tie the sheet to the template project, so editing or destroying the one would reach
    // the other.
    QVERIFY(box->itemStyle() != templateFrame->itemStyle());
    QCOMPARE(xmlOf(box->itemStyle()), xmlOf(templateFrame->itemStyle()));
    const QList<Item *> stickers = spread->itemsOfClass(QStringLiteral("StickerItem"));
    QCOMPARE(stickers.size(), 1);
    // The template's sticker arrives as a new item in place of the side's own. Its hash alone
    // would not be enough to show the picture, so the last check looks for the bytes in the target
    // project's file.
    QVERIFY(stickers.first() != ownSticker);
    QCOMPARE(static_cast<StickerItem *>(stickers.first())->imageHash(), stickerHash);
    QCOMPARE(geometryOf(stickers.first()), QRectF(200, 10, 40, 40));
    QVERIFY(!doc.project.dbFile()->imageData(stickerHash).isEmpty());
}

void TestThemePackLayouts::templateStickerWithoutBytes()
{
    Doc templates(1);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    auto *templateSticker = templates.add<StickerItem>(layout, QPointF(200, 10), QSizeF(40, 40));
    templates.quiet(
        [&] { templateSticker->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef")); });
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, false, false); });
    // The template refers to a hash for which its file has no bytes. The copy of the sticker is
    // made all the same: a missing picture must not stop the layout or break its undo.
    QCOMPARE(spread->itemsOfClass(QStringLiteral("StickerItem")).size(), 1);
}

// Mirroring swaps left and right, so the copy's top left corner is the mirror image of the
// original's top right one. At 30 degrees that corner lies at (10 + 40 cos 30, 20 + 40 sin 30) =
// (44.641, 40); on a sheet 300 wide it lands at 300 - 44.641 = 255.359. The angle turns the other
// way: 360 - 30 = 330.
void TestThemePackLayouts::mirroredClone_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<double>("newRotation");

    QTest::newRow("30") << 30.0 << QPointF(255.359, 40) << 330.0;
    QTest::newRow("120") << 120.0 << QPointF(310, 54.641) << 240.0;
    QTest::newRow("210") << 210.0 << QPointF(324.641, 0) << 150.0;
    QTest::newRow("300") << 300.0 << QPointF(270, -14.641) << 60.0;
    // The last two rows repeat the angles 300 and 30 one full turn away. The result has to be
    // brought into the range of a single turn: -60 gives 60 and 390 gives 330, with the positions
    // of their plain counterparts.
    QTest::newRow("-60") << -60.0 << QPointF(270, -14.641) << 60.0;
    QTest::newRow("390") << 390.0 << QPointF(255.359, 40) << 330.0;
}

void TestThemePackLayouts::mirroredClone()
{
    QFETCH(double, rotation);
    QFETCH(QPointF, position);
    QFETCH(double, newRotation);

    Doc doc(1, false);
    Sheet *sheet = doc.sheet(Sheet::DoublePage, QSizeF(300, 200));
    auto *templateItem = doc.add<ImageItem>(sheet, QPointF(10, 20), QSizeF(40, 10));
    // Turning about the item's own origin keeps the arithmetic of the table simple. The position
    // is set once more after the rotation, so the item stands at (10, 20) whatever setRotation()
    // did to it.
    templateItem->setRotationOrigin(QPointF(0, 0));
    templateItem->setRotation(rotation);
    templateItem->setPos(QPointF(10, 20));

    // With no target given, cloneItem() makes a new item that has no parent, so it belongs to the
    // caller; the unique_ptr frees it.
    const std::unique_ptr<Item> clone(ThemePackSheetApplier::cloneItem(sheet, true, templateItem, nullptr));
    QVERIFY(clone);
    QVERIFY2(near(clone->pos(), position),
             qPrintable(QStringLiteral("%1 %2").arg(clone->x()).arg(clone->y())));
    QCOMPARE(clone->rotation(), newRotation);
    QCOMPARE(clone->size(), QSizeF(40, 10));
    QVERIFY(!clone->parent());

    // In place, as the layout previews of right pages do.
    ThemePackSheetApplier::cloneItem(sheet, true, templateItem, templateItem);
    // Source and target are the same item in this call. The result must equal that of the separate
    // clone, which requires that values still needed from the source are not overwritten before
    // they are used.
    QVERIFY(near(templateItem->pos(), position));
    QCOMPARE(templateItem->rotation(), newRotation);
}

void TestThemePackLayouts::mirroredSides_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("elementType");
    QTest::addColumn<double>("x");

    // The frame at x = 10 is 20 wide on a sheet of 300, so mirrored it starts at 300 - 10 - 20 =
    // 270. Mirroring applies to the right page, to the right half of a cover and to a first page
    // even when the whole sheet is addressed; the other two rows keep x = 10.
    QTest::newRow("right page") << 2 << 4 << 270.0;
    QTest::newRow("right half of a cover") << 2 << 512 << 270.0;
    QTest::newRow("first page") << 1 << 8 << 270.0;
    QTest::newRow("left page") << 2 << 2 << 10.0;
    QTest::newRow("whole sheet") << 2 << 8 << 10.0;
}

void TestThemePackLayouts::mirroredSides()
{
    QFETCH(int, sheetType);
    QFETCH(int, elementType);
    QFETCH(double, x);

    Doc templates(1, false);
    auto *layout = templates.sheet<BookEndLeafSheet>(Sheet::LastPage, QSizeF(300, 200));
    templates.add<ImageItem>(layout, QPointF(10, 20), QSizeF(20, 10));
    Doc doc;
    // The sheet's class is the same in all rows and only the type number varies. The first page
    // row therefore shows that the type, and not the class, decides about mirroring.
    Sheet *sheet = doc.sheet<DoublePageSheet>(sheetType, QSizeF(300, 200));
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(sheet, [&] { applier.copyTemplateItems(sheet, layout, elementType, false, false); });
    const QList<ImageItem *> images = exactImages(sheet);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first()->pos(), QPointF(x, 20));
}

void TestThemePackLayouts::orientationSwap()
{
    Doc templates(11, false);
    auto *layout = templates.sheet<PosterSheet>(Sheet::Poster);
    templates.add<ImageItem>(layout, QPointF(10, 20), QSizeF(30, 40));
    Doc doc(11);
    auto *poster = doc.sheet<PosterSheet>(Sheet::Poster);
    // Switches the target project to a rotated orientation, for which the applier swaps x with y
    // and width with height. The template frame (10, 20, 30, 40) becomes (20, 10, 40, 30).
    doc.project.setAttributeValue(ProductAttribute::orientation,
                                  AttributeValue(ProductAttribute::orientation,
                                                 {{AttributeValueKeys::id, QStringLiteral("landscape")}}));
    QVERIFY(doc.project.attribute(ProductAttribute::orientation).isRotatedOrientation());
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(poster, [&] { applier.copyTemplateItems(poster, layout, 8, false, false); });
    QCOMPARE(geometryOf(exactImages(poster).first()), QRectF(20, 10, 40, 30));

    // The default orientation changes nothing.
    doc.project.setAttributeValue(
        ProductAttribute::orientation,
        AttributeValue(ProductAttribute::orientation, {{AttributeValueKeys::isDefault, true}}));
    // Applied again to the same box, the layout gives the template's own numbers. The swap
    // therefore starts from the template's geometry and not from what the box holds, or a second
    // run would turn it once more.
    applier.copyTemplateItems(poster, layout, 8, false, false);
    QCOMPARE(geometryOf(exactImages(poster).first()), QRectF(10, 20, 30, 40));
}

// ---- texts

void TestThemePackLayouts::newTextTakesClipboardStyle()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    TextItem *templateText =
        templates.textBox(layout, QPointF(10, 10), QSizeF(100, 20), QStringLiteral("Title"));
    Doc doc;
    // The size of 33 points marks the staged style, so the text's origin can be read from its font
    // size. The style is deleted right after the commit, which demands that the clipboard holds a
    // copy and not this pointer.
    auto *staged = new DefaultTextItemStyle;
    staged->initDefaults();
    QTextCharFormat format = staged->format();
    format.setFontPointSize(33);
    staged->setFormatDirect(format);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(staged);
    clipboard->commit();
    delete staged;
    // Reloads the held styles, which depends on the text that init() puts on the system clipboard.
    // The flag check below confirms the staging first, so a failure there is not mistaken for one
    // of the applier.
    clipboard->updateFromSystemClipboard();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle));

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, false, false); });
    QCOMPARE(exactTexts(spread).size(), 1);
    QCOMPARE(exactTexts(spread).first()->textItemStyle()->format().fontPointSize(), 33.0);
    QCOMPARE(exactTexts(spread).first()->plainText(), QStringLiteral("Title"));

    // With the template's design the template's style stays.
    auto *other = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The last argument asks for the template's design, and the style still on the clipboard must
    // then be ignored. The call runs without the undo check, since only the choice of the style
    // matters here.
    applier.copyTemplateItems(other, layout, 8, false, true);
    QCOMPARE(xmlOf(exactTexts(other).first()->itemStyle()), xmlOf(templateText->itemStyle()));
}

void TestThemePackLayouts::oldTextsMoveToTheTop()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    templates.textBox(layout, QPointF(10, 200), QSizeF(100, 20), QString());
    templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(100, 80));
    templates.add<ImageItem>(layout, QPointF(120, 10), QSizeF(100, 80));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The text starts at the bottom of the layer, below the photo box. The template has one frame
    // more than the sheet, so a box is appended during the copy, and the text has to be moved
    // behind it to end up last and stay on top.
    TextItem *text = doc.textBox(spread, QPointF(0, 0), QSizeF(100, 20), QStringLiteral("Kept"));
    doc.photoBox(spread, QPointF(0, 50), QSizeF(50, 50), QSize(40, 30));
    QCOMPARE(spread->contentLayer()->items().first(), text);

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.copyTemplateItems(spread, layout, 8, false, false); });
    QCOMPARE(spread->contentLayer()->items().last(), text);
    // The template's text box is empty. The existing text takes its position and size but keeps
    // its own words, so applying a layout does not wipe what the user wrote.
    QCOMPARE(text->plainText(), QStringLiteral("Kept"));
    QCOMPARE(geometryOf(text), QRectF(10, 200, 100, 20));
}

void TestThemePackLayouts::templateWithOddGeometry()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    // Positions and sizes that are NaN, negative or zero must pass through the copy without losing
    // an item. Side 4 is used so that the mirroring arithmetic meets these values too. The test
    // counts the items and leaves the geometry alone.
    templates.add<ImageItem>(layout, QPointF(NaN, 10), QSizeF(NaN, 80));
    templates.add<ImageItem>(layout, QPointF(-50, -50), QSizeF(-10, 0));
    auto *turned = templates.add<TextItem>(layout, QPointF(10, 10), QSizeF(100, 20));
    turned->setRotation(NaN);
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    applier.copyTemplateItems(spread, layout, 4, false, false);
    QCOMPARE(exactImages(spread).size(), 2);
    QCOMPARE(exactTexts(spread).size(), 1);
}

// ---- page content

// A template background photo at a page part.
void setBackground(Doc &doc, Sheet *sheet, DataTypes::BackgroundPosition position, const QString &hash)
{
    // A sheet without this page part has no background item, and the helper then stops with a
    // failure. That return leaves the helper alone, so the calling test continues.
    BackgroundImageItem *item = sheet->backgroundImageItem(position);
    QVERIFY(item);
    doc.quiet([&] {
        item->setImageHash(hash);
        // Size, position and scale are freely chosen but easy to recognise. pageContentOfPair
        // looks for exactly these values to show that the photo's placement is copied along with
        // its hash.
        item->setImageSize(QSizeF(500, 400));
        item->setImagePos(QPointF(-5, -7));
        item->setImageScaleDirect(1.25);
    });
}

void setColor(Doc &doc, Sheet *sheet, DataTypes::BackgroundPosition position, const QColor &color)
{
    doc.quiet([&] {
        // The sheet takes colours as one map, so the present map is read, extended and written
        // back whole. Writing a fresh map with one entry would lose the colours set by earlier
        // calls.
        BackgroundColorMap colors = sheet->backgroundColorMap();
        colors.insert(position, color);
        sheet->setBackgroundColorMap(colors);
    });
}

// Separates two cases that would otherwise look alike: an empty string means the page part exists
// but shows no photo, and the marker means the sheet has no such part. The rows of
// pageContentOfSingle_data rely on the difference.
QString backgroundHash(const Sheet *sheet, DataTypes::BackgroundPosition position)
{
    const BackgroundImageItem *item = sheet->backgroundImageItem(position);
    return item ? item->imageHash() : QStringLiteral("<none>");
}

void TestThemePackLayouts::pageContentOfPair()
{
    Doc templates(1, false);
    auto *left = templates.sheet<BookEndLeafSheet>(Sheet::LastPage);
    auto *right = templates.sheet<BookEndLeafSheet>(Sheet::LastPage);
    const QString a = templates.photo(QSize(50, 40), Qt::red);
    const QString b = templates.photo(QSize(50, 40), Qt::green);
    setBackground(templates, left, DataTypes::FullPage, a);
    setColor(templates, left, DataTypes::FullPage, Qt::red);
    setColor(templates, right, DataTypes::FullPage, Qt::white);
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    // A page-part sheet maps its left page to the whole page: the right template's full photo.
    setBackground(templates, right, DataTypes::FullPage, b);
    const QString old = doc.photo(QSize(30, 30), Qt::yellow);
    // The spread starts with a photo across both pages. Applying the pair must clear it, as the
    // empty full page hash below demands, since the two halves now bring photos of their own.
    setBackground(doc, spread, DataTypes::FullPage, old);

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    // Two single page templates form one layout for a spread: the full page content of the first
    // goes to the left half and that of the second to the right half.
    const LayoutDescriptor pair(left, right, false);
    doc.checkUndo(spread, [&] { applier.applyPageContent(spread, &pair, false); });
    QCOMPARE(backgroundHash(spread, DataTypes::LeftPage), a);
    QCOMPARE(backgroundHash(spread, DataTypes::RightPage), b);
    QVERIFY(backgroundHash(spread, DataTypes::FullPage).isEmpty());
    QCOMPARE(spread->backgroundColor(DataTypes::LeftPage), QColor(Qt::red));
    QCOMPARE(spread->originalBackgroundColor(DataTypes::LeftPage), QColor(Qt::red));
    QCOMPARE(spread->backgroundColorMode(), 0);
    // The template's geometry comes along; the photo is in the project's file.
    const BackgroundImageItem *taken = spread->backgroundImageItem(DataTypes::LeftPage);
    QCOMPARE(taken->imageSize(), QSizeF(500, 400));
    QCOMPARE(taken->imagePos(), QPointF(-5, -7));
    QCOMPARE(taken->imageScale(), 1.25);
    // The hash and the colour are stored a second time as the original values. Both copies have to
    // be set when a template is applied. The bytes must reach the project's file as well, because
    // the hash refers to a photo of another project.
    QCOMPARE(taken->originalImageHash(), a);
    QVERIFY(!doc.project.dbFile()->imageData(a).isEmpty());
}

void TestThemePackLayouts::pageContentOfSingle_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("templateMode");
    QTest::addColumn<bool>("templateLeftPhoto");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    // The three result columns name photos of the template, not hashes; the test translates them.
    // In mode 1 the template's full page photo is taken and both halves stay empty, although the
    // template has photos there too.
    QTest::newRow("mode 1") << 2 << 1 << true << "full"
                            << ""
                            << "";
    // A single page has no halves, so in mode 0 one of the template's half photos has to become
    // the full one. The left photo is preferred, and the right one steps in when the left half has
    // none, as the next row shows.
    QTest::newRow("mode 0 on a first page") << 1 << 0 << true << "left"
                                            << "<none>"
                                            << "<none>";
    QTest::newRow("mode 0 on a first page, no left photo") << 1 << 0 << false << "right"
                                                           << "<none>"
                                                           << "<none>";
    QTest::newRow("mode 0 on a last page") << 3 << 0 << true << "left"
                                           << "<none>"
                                           << "<none>";
    // On a sheet with two halves, mode 0 copies half to half and leaves the full page photo empty,
    // even though the template holds one.
    QTest::newRow("mode 0 on a double page") << 2 << 0 << true << ""
                                             << "left"
                                             << "right";
}

void TestThemePackLayouts::pageContentOfSingle()
{
    QFETCH(int, sheetType);
    QFETCH(int, templateMode);
    QFETCH(bool, templateLeftPhoto);
    QFETCH(QString, full);
    QFETCH(QString, left);
    QFETCH(QString, right);

    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    // Maps the names used in the data rows to the generated hashes. The empty name and the marker
    // stand for themselves, so all three expectations can be looked up the same way. A name
    // missing from this table would yield an empty string and read as no photo.
    const QHash<QString, QString> photos{{"full", templates.photo(QSize(50, 40), Qt::red)},
                                         {"left", templates.photo(QSize(50, 40), Qt::green)},
                                         {"right", templates.photo(QSize(50, 40), Qt::blue)},
                                         {"", QString()},
                                         {"<none>", QStringLiteral("<none>")}};
    setBackground(templates, layout, DataTypes::FullPage, photos.value("full"));
    if (templateLeftPhoto)
        setBackground(templates, layout, DataTypes::LeftPage, photos.value("left"));
    setBackground(templates, layout, DataTypes::RightPage, photos.value("right"));
    templates.quiet([&] {
        layout->setMode(templateMode);
        layout->setBackgroundColorMode(templateMode);
    });
    setColor(templates, layout, DataTypes::LeftPage, Qt::green);
    setColor(templates, layout, DataTypes::RightPage, Qt::blue);
    setColor(templates, layout, DataTypes::FullPage, Qt::red);

    Doc doc;
    // The sheet class follows the type: 2 needs a sheet with two halves, while the first and last
    // page use the single page class, whose half positions then report the marker.
    Sheet *sheet =
        sheetType == 2 ? doc.sheet<DoublePageSheet>(sheetType) : doc.sheet<BookEndLeafSheet>(sheetType);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    const LayoutDescriptor single(layout, false);
    doc.checkUndo(sheet, [&] { applier.applyPageContent(sheet, &single, false); });
    QCOMPARE(backgroundHash(sheet, DataTypes::FullPage), photos.value(full));
    QCOMPARE(backgroundHash(sheet, DataTypes::LeftPage), photos.value(left));
    QCOMPARE(backgroundHash(sheet, DataTypes::RightPage), photos.value(right));
    QCOMPARE(sheet->backgroundColorMode(), templateMode);
    // The template's three colours, each where the sheet has the page part.
    QCOMPARE(sheet->backgroundColor(DataTypes::FullPage), QColor(Qt::red));
    // Half colours are checked where halves exist. The full page colour is taken in every row,
    // independent of the mode, whereas the choice of the photo depends on it.
    if (sheetType == 2) {
        QCOMPARE(sheet->backgroundColor(DataTypes::LeftPage), QColor(Qt::green));
        QCOMPARE(sheet->backgroundColor(DataTypes::RightPage), QColor(Qt::blue));
        QCOMPARE(sheet->originalBackgroundColor(DataTypes::RightPage), QColor(Qt::blue));
    }
}

void TestThemePackLayouts::pageContentCoverSpine()
{
    Doc templates(1, false);
    auto *layout = new CoverSheet;
    layout->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    templates.project.addSheet(layout);
    // The spine's background has its own style object. The cast must succeed, because the test is
    // about the colour variant of that style; the colour is then changed in place, without an undo
    // step.
    SpineBackgroundColorStyle *templateSpine = qobject_cast<SpineBackgroundColorStyle *>(
        layout->spineTextItem()->spineBackgroundItem()->itemStyle());
    QVERIFY(templateSpine);
    templates.quiet([&] { templateSpine->setColor(Qt::darkGreen); });
    Doc doc;
    auto *cover = new CoverSheet;
    cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    doc.project.addSheet(cover);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    const LayoutDescriptor coverLayout(layout, true);
    doc.checkUndo(cover, [&] { applier.applyPageContent(cover, &coverLayout, false); });
    auto *spine =
        qobject_cast<SpineBackgroundColorStyle *>(cover->spineTextItem()->spineBackgroundItem()->itemStyle());
    QCOMPARE(spine->color(), QColor(Qt::darkGreen));
    // The cover's spine takes the template's colour both as its current and as its original value,
    // in the same way as the page colours do in pageContentOfPair.
    QCOMPARE(spine->originalColor(), QColor(Qt::darkGreen));
}

void TestThemePackLayouts::pageContentFirstStoredBackground()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The template project stores two pictures: one registered as a theme background, which no
    // page uses, and an ordinary one shown on the layout. With the last argument true the stored
    // theme background wins; with false it is the layout's own photo.
    const QString themeBackground = templates.photo(QSize(60, 40), Qt::cyan, DbFile::ThemeBackgroundImage);
    const QString photo = templates.photo(QSize(50, 40), Qt::red);
    setBackground(templates, layout, DataTypes::FullPage, photo);
    templates.quiet([&] { layout->setMode(1); });
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    const LayoutDescriptor single(layout, false);
    doc.checkUndo(spread, [&] { applier.applyPageContent(spread, &single, true); });
    QCOMPARE(backgroundHash(spread, DataTypes::FullPage), themeBackground);
    applier.applyPageContent(spread, &single, false);
    QCOMPARE(backgroundHash(spread, DataTypes::FullPage), photo);
}

void TestThemePackLayouts::layoutPageContentOfSide()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    const QString right = templates.photo(QSize(50, 40), Qt::blue);
    setBackground(templates, layout, DataTypes::RightPage, right);
    // The full page is white and the right half magenta, so the colour found on the spread's right
    // half tells which of the two was read.
    setColor(templates, layout, DataTypes::FullPage, Qt::white);
    setColor(templates, layout, DataTypes::RightPage, Qt::magenta);
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.applyLayoutPageContent(4, layout, spread, true); });
    QCOMPARE(backgroundHash(spread, DataTypes::RightPage), right);
    QCOMPARE(spread->backgroundColor(DataTypes::RightPage), QColor(Qt::magenta));
    QVERIFY(spread->hasOwnBackgroundColor(DataTypes::RightPage));

    // Without the template's design the side follows the design style again.
    doc.checkUndo(spread, [&] { applier.applyLayoutPageContent(4, layout, spread, false); });
    // The second call removes the half's own colour entry instead of writing another colour. That
    // is the lasting difference between applying with and without the template's design.
    QVERIFY(!spread->hasOwnBackgroundColor(DataTypes::RightPage));
}

void TestThemePackLayouts::photoStripBorders()
{
    Doc doc(25);
    auto *strip = doc.sheet<PosterSheet>(Sheet::Poster, QSizeF(60, 200));
    // Frames are numbered from top to bottom, so they are added out of order here. On the sheet
    // their y values are a = 10, b = 60, c = 110 and d = 100 + 60 = 160, which gives the borders
    // 01 to 04.
    ImageItem *c = doc.add<ImageItem>(strip, QPointF(5, 110), QSizeF(50, 40));
    ImageItem *a = doc.add<ImageItem>(strip, QPointF(5, 10), QSizeF(50, 40));
    auto *group = doc.add<ItemGroup>(strip, QPointF(0, 100), QSizeF(60, 100));
    // Inside the group this box has the same local y as b. Only with the group's own offset of 100
    // does it sort behind c, so comparing positions without mapping them to the sheet would give a
    // wrong order.
    ImageItem *d = doc.add<ImageItem>(strip, QPointF(5, 60), QSizeF(50, 40), group);
    ImageItem *b = doc.add<ImageItem>(strip, QPointF(5, 60), QSizeF(50, 40));
    // Lies above all the others but carries no strip border. If it were counted, the numbering
    // would start one too late at a.
    ImageItem *plain = doc.add<ImageItem>(strip, QPointF(5, 0), QSizeF(50, 10));
    for (ImageItem *box : {a, b, c, d})
        setBorder(box, QStringLiteral("photostrip02.png"), doc);
    QVERIFY(a->isPhotoStripBorder());
    QVERIFY(!plain->isPhotoStripBorder());
    doc.checkUndo(strip, [&] { ThemePackSheetApplier::numberPhotoStripFrames(strip, 8); });
    const QList<ImageItem *> order{a, b, c, d};
    // All four frames started with border 02, so each number found here except b's shows a real
    // change.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(qobject_cast<BorderImageItemStyle *>(order.at(i)->itemStyle())->borderId(),
                 QStringLiteral("photostrip0%1.png").arg(i + 1));
}

// ---- capturing a side

void TestThemePackLayouts::captureNeedsSheets()
{
    Doc doc;
    Sheet *sheet = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    LogCapture log;
    // Both directions of a missing sheet are refused with false and one log entry each, which
    // makes the expected count 2.
    QVERIFY(!ThemePackSheetApplier::applyTemplateSheet(8, nullptr, sheet));
    QVERIFY(!ThemePackSheetApplier::applyTemplateSheet(8, sheet, nullptr));
    QCOMPARE(log.countContaining(QStringLiteral("either src or dest sheet is null")), 2);
}

void TestThemePackLayouts::captureEmptiesTheCopies()
{
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The box spans x = 230 to 280 and so lies right of the fold at 210. Capturing a right page
    // mirrors it into the form in which single page layouts are kept: 420 - 280 = 140 is its new
    // left edge.
    ImageItem *photo = doc.photoBox(spread, QPointF(230, 10), QSizeF(50, 50), QSize(40, 30));
    doc.textBox(spread, QPointF(230, 100), QSizeF(100, 20), QStringLiteral("Words"));
    auto *sticker = doc.add<StickerItem>(spread, QPointF(300, 150), QSizeF(30, 30));
    const QString stickerHash = doc.photo(QSize(12, 12), Qt::darkRed, DbFile::ThemeStickerImage);
    doc.quiet([&] { sticker->setImageHash(stickerHash); });
    doc.add<LineItem>(spread, QPointF(230, 200), QSizeF(100, 2));
    // On the left page: not captured.
    doc.photoBox(spread, QPointF(10, 10), QSizeF(50, 50), QSize(40, 30));

    Doc layouts;
    auto *leaf = layouts.sheet<BookEndLeafSheet>(Sheet::LastPage);
    // The capture runs outside a caller macro, so its steps lie directly on the stack and their
    // names can be read one by one. Inside checkUndo() they would be hidden in the macro's single
    // entry.
    const int steps = layouts.stack()->count();
    QVERIFY(ThemePackSheetApplier::applyTemplateSheet(4, spread, leaf));
    QStringList texts;
    for (int i = steps; i < layouts.stack()->count(); ++i)
        texts.append(layouts.stack()->text(i));
    QVERIFY(texts.contains(QStringLiteral("Image removed")));
    QVERIFY(texts.contains(QStringLiteral("Text removed")));

    // A layout keeps the frame and its style but not the user's photo or words; the two removal
    // steps above are what empties the copies. One image in the result also shows that the box on
    // the left page was left out.
    const QList<ImageItem *> images = exactImages(leaf);
    QCOMPARE(images.size(), 1);
    QVERIFY(images.first()->imageHash().isEmpty());
    QCOMPARE(xmlOf(images.first()->itemStyle()), xmlOf(photo->itemStyle()));
    // Mirrored from the right page of the 420 mm source.
    QCOMPARE(images.first()->x(), 420.0 - 280.0);
    QCOMPARE(exactTexts(leaf).size(), 1);
    QVERIFY(!exactTexts(leaf).first()->hasContent());
    QCOMPARE(leaf->itemsOfClass(QStringLiteral("StickerItem")).size(), 1);
    QCOMPARE(leaf->itemsOfClass(QStringLiteral("LineItem")).size(), 1);
    // Stickers belong to the design and keep their picture, unlike the photo. Its bytes must
    // therefore be copied into the project that receives the layout.
    QVERIFY(!layouts.project.dbFile()->imageData(stickerHash).isEmpty());
}

void TestThemePackLayouts::captureTakesGroupedBoxesWhereTheyLie_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<double>("groupRotation");
    // Role 4 takes the mirrored path and role 8 the plain one. Each is run with an upright and
    // with a turned group, since a turned group changes both the position and the angle of the
    // boxes on the page.
    QTest::newRow("right page") << 4 << 0.0;
    QTest::newRow("right page, group turned") << 4 << 90.0;
    QTest::newRow("whole spread") << 8 << 0.0;
    QTest::newRow("whole spread, group turned") << 8 << 90.0;
}

// Two boxes grouped on the right page of a 420 mm spread are captured where they lie on the page:
// as the same boxes are once the group is dissolved.
void TestThemePackLayouts::captureTakesGroupedBoxesWhereTheyLie()
{
    QFETCH(int, role);
    QFETCH(double, groupRotation);
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *first = doc.photoBox(spread, QPointF(230, 10), QSizeF(50, 50), QSize(40, 30));
    ImageItem *second = doc.photoBox(spread, QPointF(300, 10), QSizeF(40, 30), QSize(40, 30));
    ItemGroup *group = nullptr;
    doc.quiet([&] {
        // The group is turned in the same quiet change that forms it. From then on the boxes' own
        // values are relative to the group, and a capture that copied them unmapped would place
        // them wrongly.
        group = ItemGroup::groupItems(nullptr, {first, second});
        group->setRotation(groupRotation);
    });
    QVERIFY(group);
    // Captures into a fresh project on each call and returns plain rectangles and angles, because
    // the sheet and its items are destroyed with that project when the lambda ends. A refused
    // capture gives empty lists, which the size checks below turn into a failure.
    const auto captured = [&]() {
        Doc layouts;
        auto *leaf = layouts.sheet<DoublePageSheet>(Sheet::DoublePage);
        QList<QRectF> frames;
        QList<double> rotations;
        if (!ThemePackSheetApplier::applyTemplateSheet(role, spread, leaf))
            return std::make_pair(frames, rotations);
        for (const ImageItem *image : exactImages(leaf)) {
            frames.append(QRectF(image->pos(), image->size()));
            rotations.append(image->rotation());
        }
        return std::make_pair(frames, rotations);
    };
    const auto grouped = captured();
    QCOMPARE(grouped.first.size(), 2);
    // Dissolving the group leaves the boxes where they lie on the page, so the second capture
    // serves as the expected result for the first. No coordinates have to be worked out by hand
    // for the turned cases.
    doc.quiet([&] { ItemGroup::ungroupItems(group, nullptr); });
    const auto single = captured();
    QCOMPARE(single.first.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Positions may differ by rounding, as the two captures go through different
        // transformations; a millionth is allowed. Sizes and angles must agree under QCOMPARE.
        QVERIFY2(std::abs(grouped.first.at(i).x() - single.first.at(i).x()) < 1e-6 &&
                     std::abs(grouped.first.at(i).y() - single.first.at(i).y()) < 1e-6,
                 qPrintable(QStringLiteral("box %1 at (%2, %3), ungrouped at (%4, %5)")
                                .arg(i)
                                .arg(grouped.first.at(i).x())
                                .arg(grouped.first.at(i).y())
                                .arg(single.first.at(i).x())
                                .arg(single.first.at(i).y())));
        QCOMPARE(grouped.first.at(i).size(), single.first.at(i).size());
        QCOMPARE(grouped.second.at(i), single.second.at(i));
    }
}

// ---- placing photos

void TestThemePackLayouts::placeImagesByOrientation_data()
{
    QTest::addColumn<QList<double>>("frames");
    QTest::addColumn<QList<double>>("photos");
    // For each frame, the index of the photo it gets (-1: none).
    QTest::addColumn<QList<int>>("expected");

    // Photos go to frames of their own shape first: the landscape frame 1.5 takes photo 1 (1.33),
    // the square frame takes photo 2 and the portrait frame takes photo 0 (0.7), regardless of the
    // order in the queue.
    QTest::newRow("each in its class")
        << QList<double>{1.5, 1.0, 0.66} << QList<double>{0.7, 1.33, 1.0} << QList<int>{1, 2, 0};
    // Neither frame is landscape, so no photo finds its shape. The photos are then handed out in
    // queue order rather than left over.
    QTest::newRow("two landscape photos")
        << QList<double>{1.0, 0.75} << QList<double>{1.78, 1.33} << QList<int>{0, 1};
    // Fixes the boundary between the classes: a ratio of exactly 1.2 still counts as square, and
    // the first value above it is landscape.
    QTest::newRow("1.2 is square") << QList<double>{1.0, 1.5} << QList<double>{1.2, 1.2001}
                                   << QList<int>{0, 1};
    // Both photos are portrait but there is one portrait frame. It gets the narrower photo, 0.5,
    // although 0.7 comes first in the queue; 0.7 has to make do with the landscape frame.
    QTest::newRow("narrowest portrait into portrait")
        << QList<double>{1.5, 0.5} << QList<double>{0.7, 0.5} << QList<int>{0, 1};
    // The single portrait photo skips two empty frames to reach the one of its shape. Frames
    // without a photo stay empty.
    QTest::newRow("fewer photos than frames")
        << QList<double>{1.5, 1.0, 0.5} << QList<double>{0.6} << QList<int>{-1, -1, 0};
}

void TestThemePackLayouts::placeImagesByOrientation()
{
    QFETCH(QList<double>, frames);
    QFETCH(QList<double>, photos);
    QFETCH(QList<int>, expected);

    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    QList<ImageItem *> boxes;
    // Frames are 50 high, so the width is 50 times the ratio: 0.66 gives 33. Boxes may overlap,
    // which has no bearing on the choice of photos.
    for (int i = 0; i < frames.size(); ++i)
        boxes.append(doc.add<ImageItem>(spread, QPointF(10 + 60 * i, 10), QSizeF(50 * frames.at(i), 50)));
    ImagePlacementList queue;
    QStringList hashes;
    for (int i = 0; i < photos.size(); ++i) {
        queue.append(ratioPlacement(doc, photos.at(i), QColor(20 * i, 50, 50)));
        // The hashes are noted now because placeImages() takes the photos it uses out of the queue
        // it is given.
        hashes.append(queue.last().content().imageHash);
    }
    // Placing photos needs no template, so the template project may be null for these tests.
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(spread, [&] { applier.placeImages(spread, queue, 255); });
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes.at(i)->imageHash(), expected.at(i) < 0 ? QString() : hashes.at(expected.at(i)));
    QVERIFY(queue.isEmpty());
}

void TestThemePackLayouts::placeImagesTextTakesASlot()
{
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *first = doc.add<ImageItem>(spread, QPointF(10, 10), QSizeF(75, 50));
    ImageItem *second = doc.add<ImageItem>(spread, QPointF(100, 10), QSizeF(75, 50));
    ImagePlacementList queue;
    // A text entry at the head of the queue uses up one of the two slots without filling a box.
    // One photo is placed, and the last one stays in the queue for the next sheet although a frame
    // is still empty.
    queue.append(ImagePlacement(ImagePlacement::TextKind));
    queue.append(ratioPlacement(doc, 1.5, Qt::red));
    queue.append(ratioPlacement(doc, 1.5, Qt::green));
    const QString placed = queue.at(1).content().imageHash;
    const QString left = queue.at(2).identifier();
    ThemePackSheetApplier applier(nullptr, &doc.project);
    applier.placeImages(spread, queue, 255);
    QCOMPARE(first->imageHash(), placed);
    QVERIFY(second->imageHash().isEmpty());
    QCOMPARE(queue.size(), 1);
    QCOMPARE(queue.first().identifier(), left);
}

void TestThemePackLayouts::placeImagesManyPhotos()
{
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    doc.add<ImageItem>(spread, QPointF(10, 10), QSizeF(75, 50));
    doc.add<ImageItem>(spread, QPointF(100, 10), QSizeF(50, 75));
    ImagePlacementList queue;
    ImageItemContent content;
    content.imageHash = doc.photo(QSize(30, 20));
    content.imageSize = QSize(30, 20);
    // The same picture 200 times, with portrait and landscape ratios alternating. Two frames must
    // take just the first two entries, leaving 198 with the third at the head: the matching by
    // shape happens among the entries taken and does not search the whole queue.
    for (int i = 0; i < 200; ++i) {
        content.aspectRatio = i % 2 ? 1.5 : 0.66;
        queue.append(ImagePlacement::fromContent(content));
    }
    const QString third = queue.at(2).identifier();
    ThemePackSheetApplier applier(nullptr, &doc.project);
    applier.placeImages(spread, queue, 255);
    QCOMPARE(queue.size(), 198);
    QCOMPARE(queue.first().identifier(), third);
    for (ImageItem *box : exactImages(spread))
        QCOMPARE(box->imageHash(), content.imageHash);
}

void TestThemePackLayouts::placeLinkedPhotos()
{
    QTemporaryDir folder;
    const QString byUrl = folder.filePath(QStringLiteral("wide.png"));
    const QString byName = folder.filePath(QStringLiteral("tall.png"));
    const QString notAnImage = folder.filePath(QStringLiteral("text.png"));
    // Writes a wide photo, a tall one and a file with a picture's name but no picture in it. Each
    // QFile is closed at the end of its pass, so the bytes are on disk before the applier reads
    // them.
    for (const auto &[path, bytes] : {std::pair{byUrl, pngBytes(QSize(60, 40), Qt::red)},
                                      std::pair{byName, pngBytes(QSize(40, 60), Qt::blue)},
                                      std::pair{notAnImage, QByteArray("no picture")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    QList<ImageItem *> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.append(doc.add<ImageItem>(spread, QPointF(10 + 60 * i, 10), QSizeF(50, 50)));
    const auto link = [&](const QUrl &url, const QString &name) {
        LinkInformation information;
        information.url = url;
        information.name = name;
        ImagePlacement placement(information, nullptr);
        return placement;
    };
    ImagePlacementList queue;
    // Four links, two of them usable: a file that does not exist, a valid address whose name must
    // be ignored, a file that cannot be read as an image, and one with an empty address whose name
    // holds the path.
    queue.append(link(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.png"))), QString()));
    queue.append(link(QUrl::fromLocalFile(byUrl), QStringLiteral("ignored")));
    queue.append(link(QUrl::fromLocalFile(notAnImage), QString()));
    queue.append(link(QUrl(), byName));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(spread, [&] { applier.placeImages(spread, queue, 255); });
    QStringList shown;
    for (ImageItem *box : std::as_const(boxes)) {
        if (!box->imageHash().isEmpty())
            shown.append(box->imageHash());
    }
    // The two bad links cost no more than their own photos. The widths are added so that the order
    // in the boxes does not matter: 60 + 40 = 100, while the same photo twice would give 120 or
    // 80.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(doc.project.imageManager()->imageSize(shown.first()).width() +
                 doc.project.imageManager()->imageSize(shown.last()).width(),
             100);
}

void TestThemePackLayouts::placeContentDetectsFaces()
{
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *box = doc.add<ImageItem>(spread, QPointF(10, 10), QSizeF(50, 50));
    FaceDetector::Result found;
    found.state = 3;
    // Places the face at nine tenths of the photo's width and half its height, far enough from the
    // middle for its effect to be unmistakable.
    found.center = QPointF(0.9, 0.5);
    FaceDetector::setResultForTesting(found);
    // A photo of 300 by 100 covering a box of 50 by 50 is scaled to 150 by 50. Centred it stands
    // at (50 - 150) / 2 = -50, the value the last check compares with.
    ImagePlacementList queue = contentPlacements(doc, {QSize(300, 100)});
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(spread, [&] { applier.placeImages(spread, queue, 255); });
    QCOMPARE(FaceDetector::detectionCountForTesting(), 1);
    // Centred the photo would stand at -50; the face on its right pulls it further left.
    QVERIFY(box->imagePos().x() < -50);
}

void TestThemePackLayouts::placementStyles()
{
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *withStyle = doc.add<ImageItem>(spread, QPointF(10, 10), QSizeF(75, 50));
    ImageItem *withoutStyle = doc.add<ImageItem>(spread, QPointF(100, 10), QSizeF(50, 75));
    // This box begins with a style of its own, so the reset to the defaults for a placement
    // without style can be seen.
    doc.quiet([&] { withoutStyle->setItemStyle(borderedStyle(6, Qt::red)); });
    ImagePlacementList queue = contentPlacements(doc, {QSize(300, 200), QSize(200, 300)});
    auto *given = borderedStyle(2, Qt::green);
    ImagePlacementList styled;
    ImagePlacement first = queue.at(0);
    // The placement carries a style object, and the box must end up with this very object rather
    // than a copy. The pointer comparison below comes after undo and redo, so the object has to
    // outlive both.
    first.setItemStyle(given);
    styled.append(first);
    styled.append(queue.at(1));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(spread, [&] { applier.placeImages(spread, styled, 255); });
    QCOMPARE(withStyle->itemStyle(), given);
    auto *reset = qobject_cast<DefaultImageItemStyle *>(withoutStyle->itemStyle());
    QVERIFY(reset);
    DefaultImageItemStyle defaults;
    defaults.initDefaults();
    // The box's former border is gone: its style now equals a freshly initialised default style.
    // Placing a photo without a style is therefore not neutral for the box.
    QCOMPARE(xmlOf(reset), xmlOf(&defaults));
}

// ---- entry points

void TestThemePackLayouts::fillSheetGivesCoversNoPhotos()
{
    Doc templates(1, false);
    auto *layout = new CoverSheet;
    layout->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    templates.project.addSheet(layout);
    templates.add<ImageItem>(layout, QPointF(250, 30), QSizeF(100, 80));
    Doc doc;
    auto *cover = new CoverSheet;
    cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    doc.project.addSheet(cover);
    // The cover receives the template's frame but no photo from the queue. The size of 1 at the
    // end shows that the photo is still there for the pages that follow.
    ImagePlacementList queue = contentPlacements(doc, {QSize(300, 200)});
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(cover, [&] { applier.fillSheet(cover, queue, FillOptions()); });
    QCOMPARE(exactImages(cover).size(), 1);
    QVERIFY(exactImages(cover).first()->imageHash().isEmpty());
    QCOMPARE(queue.size(), 1);
}

void TestThemePackLayouts::fillSheetPlacesPhotos()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(150, 100));
    templates.add<ImageItem>(layout, QPointF(230, 10), QSizeF(100, 150));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The first photo is tall and the first frame is wide. The first two photos are taken from the
    // queue and then sorted by shape, so they change places; the third has no frame and stays.
    ImagePlacementList queue = contentPlacements(doc, {QSize(200, 300), QSize(300, 200), QSize(300, 200)});
    const QString tall = queue.at(0).content().imageHash;
    const QString wide = queue.at(1).content().imageHash;
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.fillSheet(spread, queue, FillOptions()); });
    const QList<ImageItem *> images = exactImages(spread);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0)->imageHash(), wide);
    QCOMPARE(images.at(1)->imageHash(), tall);
    QCOMPARE(queue.size(), 1);
}

void TestThemePackLayouts::defaultFillOptions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("wanted");
    QTest::addColumn<bool>("cycle");

    QTest::newRow("book") << 1 << -1.0 << false;
    // The folded card shows that the two settings are independent: it cycles through the layouts
    // like the kinds below, but has the book's wanted frame count of -1.
    QTest::newRow("folded card") << 9 << -1.0 << true;
    for (int kind : {17, 23, 24, 25})
        QTest::addRow("kind %d", kind) << kind << 1.0 << true;
}

void TestThemePackLayouts::defaultFillOptions()
{
    QFETCH(int, kind);
    QFETCH(double, wanted);
    QFETCH(bool, cycle);
    const FillOptions options = ThemePackSheetApplier::defaultFillOptions(kind);
    QCOMPARE(options.wantedFrameCount, wanted);
    QCOMPARE(options.cycleBySheetIndex, cycle);
    QCOMPARE(options.photosPerPage, 0.0);
    QVERIFY(!options.allowTextLayouts);
    QVERIFY(!options.useRemainingPhotos);
}

void TestThemePackLayouts::applyDefaultLayoutOfNewPage()
{
    Doc templates(17, false);
    auto *one = templates.sheet<PosterSheet>(Sheet::Poster);
    templates.add<ImageItem>(one, QPointF(10, 10), QSizeF(150, 100));
    // A second template with two frames competes with the first. Kind 17 wants one frame,
    // according to defaultFillOptions_data, so the layout with one frame has to be chosen, and its
    // id is what the sheet records.
    auto *two = templates.sheet<PosterSheet>(Sheet::Poster);
    templates.add<ImageItem>(two, QPointF(10, 10), QSizeF(100, 100));
    templates.add<ImageItem>(two, QPointF(120, 10), QSizeF(100, 100));
    Doc doc(17);
    Sheet *card = doc.sheet<PosterSheet>(Sheet::Poster);
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(card, [&] { applier.applyDefaultLayout(card); });
    QCOMPARE(exactImages(card).size(), 1);
    QCOMPARE(card->themepackSheetId(255), one->sheetId());
}

void TestThemePackLayouts::autoLayoutSideWithoutLayout()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<BookEndLeafSheet>(Sheet::LastPage);
    templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(150, 100));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImagePlacementList queue = contentPlacements(doc, {QSize(300, 200), QSize(300, 200)});
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    const QByteArray before = xmlOf(spread);
    // The template project offers one frame but two photos are waiting. No layout fits, so the
    // call returns false and must leave the queue and the sheet as they were, so that the caller
    // can still try something else.
    QVERIFY(!applier.autoLayoutSide(spread, 2, queue));
    QCOMPARE(queue.size(), 2);
    QCOMPARE(xmlOf(spread), before);
}

void TestThemePackLayouts::autoLayoutSideKeepsStyles()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<BookEndLeafSheet>(Sheet::LastPage);
    auto *frame = templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(150, 100));
    templates.quiet([&] { frame->setItemStyle(borderedStyle(5, Qt::blue)); });
    templates.add<StickerItem>(layout, QPointF(100, 100), QSizeF(20, 20));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *own = doc.photoBox(spread, QPointF(20, 20), QSizeF(50, 50), QSize(300, 200));
    ItemStyle *ownStyle = own->itemStyle();
    // Takes the photos of the left page together with copies of their styles, which is how a page
    // is laid out anew without losing its look.
    ImagePlacementList queue = spread->imagePlacements(2);
    // The style pointers are noted before the call empties the queue. Those that no box has
    // claimed are released at the end of the test; without the list they could no longer be
    // reached.
    const QList<ItemStyle *> made{queue.first().itemStyle()};
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { QVERIFY(applier.autoLayoutSide(spread, 2, queue)); });
    QVERIFY(queue.isEmpty());
    // The existing box is reused and moved into the template's frame rather than replaced by a new
    // one.
    QCOMPARE(exactImages(spread), QList<ImageItem *>{own});
    QCOMPARE(geometryOf(own), QRectF(10, 10, 150, 100));
    // The side's own style comes back with its photo; the template's sticker does not come.
    QCOMPARE(xmlOf(own->itemStyle()), xmlOf(ownStyle));
    QVERIFY(spread->itemsOfClass(QStringLiteral("StickerItem")).isEmpty());
    ImagePlacementList::releaseUnclaimedStyles(made);
}

void TestThemePackLayouts::applyLayoutTakesPhotosBack()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<BookEndLeafSheet>(Sheet::LastPage);
    // The first frame is portrait and the second landscape, opposite to the order of the photos.
    // Boxes take frames by order and photos go back by shape, so the box that held the wide photo
    // becomes portrait and now shows the tall one.
    templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(50, 100));
    templates.add<ImageItem>(layout, QPointF(10, 150), QSizeF(150, 100));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *wide = doc.photoBox(spread, QPointF(10, 10), QSizeF(80, 80), QSize(300, 200), Qt::red);
    ImageItem *tall = doc.photoBox(spread, QPointF(100, 10), QSizeF(80, 80), QSize(200, 300), Qt::green);
    const QString wideHash = wide->imageHash();
    const QString tallHash = tall->imageHash();
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.applyLayoutToSheet(spread, layout, 2, false, false); });
    // The photos went back by orientation: the wide one into the wide frame.
    QCOMPARE(wide->size(), QSizeF(50, 100));
    QCOMPARE(wide->imageHash(), tallHash);
    QCOMPARE(tall->imageHash(), wideHash);
}

// ---- theme change of one sheet

// Template layouts with distinct styles: an end leaf (no text) when asked, and a whole double page
// with a frame and a text of 27 pt dark magenta.
struct StyleTemplates : Doc
{
    explicit StyleTemplates(bool withLeaf = true) : Doc(1, false)
    {
        // Without the leaf there is no pair in the descriptor list, and the double page becomes
        // the first layout. The pointer to the leaf then stays null.
        if (withLeaf) {
            leaf = sheet<BookEndLeafSheet>(Sheet::LastPage);
            auto *frame = add<ImageItem>(leaf, QPointF(10, 10), QSizeF(100, 100));
            quiet([&] { frame->setItemStyle(borderedStyle(3, Qt::darkBlue)); });
        }
        // This frame has a border of 7 in dark red and the leaf's frame one of 3 in dark blue, so
        // a photo box shows by its style which of the two layouts was applied.
        whole = sheet<DoublePageSheet>(Sheet::DoublePage);
        auto *wholeFrame = add<ImageItem>(whole, QPointF(10, 10), QSizeF(100, 100));
        quiet([&] { wholeFrame->setItemStyle(borderedStyle(7, Qt::darkRed)); });
        TextItem *text = textBox(whole, QPointF(10, 200), QSizeF(100, 20), QStringLiteral("T"));
        // Edits a clone and then sets it, so the change reaches the text through setItemStyle().
        // The font family is set explicitly because styleOnlyStyles checks that it does not
        // replace the family of the user's text.
        auto *style = qobject_cast<DefaultTextItemStyle *>(cloneItemStyle(text->itemStyle()));
        QTextCharFormat format = style->format();
        format.setFontPointSize(27);
        format.setForeground(QColor(Qt::darkMagenta));
        format.setFontFamilies({QStringLiteral("Liberation Sans")});
        style->setFormatDirect(format);
        quiet([&] { text->setItemStyle(style); });
    }
    BookEndLeafSheet *leaf = nullptr;
    DoublePageSheet *whole = nullptr;
};

void TestThemePackLayouts::styleOnlyTakesFirstDescriptor()
{
    // The list: the pair (leaf, leaf) without texts, then the single sheet with texts.
    StyleTemplates templates;
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *box = doc.photoBox(spread, QPointF(10, 10), QSizeF(80, 80), QSize(300, 200));
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    // Confirms the order the test depends on: there must be two descriptors. The border taken over
    // below is the leaf's, which proves that the first one was used although the second would also
    // have offered a text style.
    QCOMPARE(applier.layoutDescriptors(Sheet::DoublePage).size(), 2);
    doc.checkUndo(spread, [&] { applier.changeSheetLayout(spread, true); });
    QCOMPARE(xmlOf(box->itemStyle()), xmlOf(exactImages(templates.leaf).first()->itemStyle()));
    // The frames stay where they are.
    QCOMPARE(geometryOf(box), QRectF(10, 10, 80, 80));
}

void TestThemePackLayouts::styleOnlyStyles()
{
    // Without the leaf the double page is the only layout, so both its image style and its text
    // style are applied.
    StyleTemplates templates(false);
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *first = doc.photoBox(spread, QPointF(10, 10), QSizeF(80, 80), QSize(300, 200));
    ImageItem *second = doc.photoBox(spread, QPointF(230, 10), QSizeF(80, 80), QSize(300, 200));
    TextItem *serif = doc.textBox(spread, QPointF(10, 200), QSizeF(100, 20), QStringLiteral("Serif"));
    auto *serifStyle = qobject_cast<DefaultTextItemStyle *>(cloneItemStyle(serif->itemStyle()));
    QTextCharFormat format = serifStyle->format();
    // A text in another font family than the template's. Size and colour must come from the
    // template while the family stays, as it may have been chosen for the characters in the text.
    format.setFontFamilies({QStringLiteral("DejaVu Serif")});
    serifStyle->setFormatDirect(format);
    doc.quiet([&] { serif->setItemStyle(serifStyle); });

    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.changeSheetLayout(spread, true); });
    const ItemStyle *templateImageStyle = exactImages(templates.whole).first()->itemStyle();
    // The two boxes hold separate copies of the template's style. If they shared one object,
    // editing the border of one photo would change the other as well.
    QVERIFY(first->itemStyle() != second->itemStyle());
    QVERIFY(first->itemStyle() != templateImageStyle);
    QCOMPARE(xmlOf(first->itemStyle()), xmlOf(templateImageStyle));
    QCOMPARE(xmlOf(second->itemStyle()), xmlOf(templateImageStyle));
    const QTextCharFormat taken = serif->textItemStyle()->format();
    QCOMPARE(taken.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    QCOMPARE(taken.fontPointSize(), 27.0);
    QCOMPARE(taken.foreground().color(), QColor(Qt::darkMagenta));
    QCOMPARE(serif->plainText(), QStringLiteral("Serif"));
    QCOMPARE(geometryOf(first), QRectF(10, 10, 80, 80));

    // The clipboard holds the styles it staged.
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    // The getters return objects that the caller has to free. The held text style equals the
    // template's completely, including its family, so keeping the user's family happens when the
    // style is applied to a text and not when it is staged.
    const std::unique_ptr<ItemStyle> heldImage(clipboard->imageStyle());
    const std::unique_ptr<ItemStyle> heldText(clipboard->textStyle());
    QVERIFY(heldImage && heldText);
    QCOMPARE(xmlOf(heldImage.get()), xmlOf(templateImageStyle));
    QCOMPARE(xmlOf(heldText.get()), xmlOf(exactTexts(templates.whole).first()->itemStyle()));
}

void TestThemePackLayouts::styleOnlyCoverSpine()
{
    Doc templates(1, false);
    auto *layout = new CoverSheet;
    layout->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    templates.project.addSheet(layout);
    templates.add<ImageItem>(layout, QPointF(250, 80), QSizeF(100, 80));
    TextItem *text = templates.textBox(layout, QPointF(250, 30), QSizeF(100, 20), QStringLiteral("T"));
    auto *style = qobject_cast<DefaultTextItemStyle *>(cloneItemStyle(text->itemStyle()));
    QTextCharFormat format = style->format();
    format.setForeground(QColor(Qt::darkCyan));
    format.setFontPointSize(40);
    style->setFormatDirect(format);
    templates.quiet([&] { text->setItemStyle(style); });
    Doc doc;
    auto *cover = new CoverSheet;
    cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    doc.project.addSheet(cover);
    SpineTextItem *spine = cover->spineTextItem();
    // The spine's font size is noted because it must not follow the template: 40 points would suit
    // the cover's front but not a spine 8 wide.
    const double spineSize = spine->textItemStyle()->format().fontPointSize();
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(cover, [&] { applier.changeSheetLayout(cover, true); });
    QCOMPARE(spine->textItemStyle()->format().foreground().color(), QColor(Qt::darkCyan));
    QCOMPARE(spine->textItemStyle()->format().fontPointSize(), spineSize);
    // The spine keeps its own kind of style and merely takes the colour over. Handing it a copy of
    // the template's default text style would change the class that this check names.
    QCOMPARE(spine->itemStyle()->className(), QStringLiteral("SpineTextItemStyle"));
}

void TestThemePackLayouts::layoutModeTheme()
{
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *portraitFrame = templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(50, 100));
    ImageItem *landscapeFrame = templates.add<ImageItem>(layout, QPointF(230, 10), QSizeF(150, 100));
    templates.textBox(layout, QPointF(10, 200), QSizeF(100, 20), QStringLiteral("Template"));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    // The photos have ratios of 100 / 200 = 0.5 and 140 / 200 = 0.7, so both are portrait while
    // the template has one portrait frame. The rule of the narrowest portrait decides, as in
    // placeImagesByOrientation.
    ImageItem *narrower = doc.photoBox(spread, QPointF(10, 10), QSizeF(50, 100), QSize(100, 200), Qt::red);
    ImageItem *wider = doc.photoBox(spread, QPointF(230, 10), QSizeF(70, 100), QSize(140, 200), Qt::green);
    TextItem *text = doc.textBox(spread, QPointF(10, 250), QSizeF(100, 20), QStringLiteral("Mine"));
    const QString narrowHash = narrower->imageHash();
    const QString wideHash = wider->imageHash();
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] { applier.changeSheetLayout(spread, false); });
    const QList<ImageItem *> images = exactImages(spread);
    QCOMPARE(images.size(), 2);
    QCOMPARE(geometryOf(images.at(0)), geometryOf(portraitFrame));
    QCOMPARE(geometryOf(images.at(1)), geometryOf(landscapeFrame));
    // The narrowest portrait photo into the portrait frame, the other into the landscape frame.
    QCOMPARE(images.at(0)->imageHash(), narrowHash);
    QCOMPARE(images.at(1)->imageHash(), wideHash);
    // The text moves to the template's place, from y = 250 to 200, and keeps its words instead of
    // receiving the template's.
    QCOMPARE(text->plainText(), QStringLiteral("Mine"));
    QCOMPARE(geometryOf(text), QRectF(10, 200, 100, 20));
}

void TestThemePackLayouts::layoutModePairKeepsPhotos_data()
{
    // Where the spread's two photos stand; the pair of templates has one frame per page.
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    // The fold of the 420 wide spread is at 210. A box of 80 starting at 170 ends at 250, so its
    // centre lies exactly on the fold and it belongs to both sides; handled per page, it could be
    // counted twice or be lost.
    QTest::newRow("one on each page") << QPointF(10, 10) << QPointF(300, 10);
    QTest::newRow("both on the left page") << QPointF(10, 10) << QPointF(100, 10);
    QTest::newRow("both on the right page") << QPointF(300, 10) << QPointF(300, 100);
    // A box centred on the fold lies on both pages; the left page's template takes it.
    QTest::newRow("one across the fold, one on the left page") << QPointF(170, 10) << QPointF(10, 100);
    QTest::newRow("one on the left page, one across the fold") << QPointF(10, 100) << QPointF(170, 10);
    QTest::newRow("one across the fold, one on the right page") << QPointF(170, 10) << QPointF(300, 100);
}

void TestThemePackLayouts::layoutModePairKeepsPhotos()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    Doc templates(1, false);
    auto *leaf = templates.sheet<BookEndLeafSheet>(Sheet::LastPage);
    templates.add<ImageItem>(leaf, QPointF(10, 10), QSizeF(150, 100));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    const QString left = doc.photoBox(spread, first, QSizeF(80, 80), QSize(300, 200), Qt::red)->imageHash();
    const QString right =
        doc.photoBox(spread, second, QSizeF(80, 80), QSize(300, 200), Qt::green)->imageHash();
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    // One leaf is enough for a pair, in which it serves both pages. The test needs the pair to be
    // first in the list, because changeSheetLayout() takes its layout from there.
    QVERIFY(applier.layoutDescriptors(Sheet::DoublePage).first()->paired);
    doc.checkUndo(spread, [&] { applier.changeSheetLayout(spread, false); });
    // A set makes the check independent of which page a photo lands on. It must contain both
    // photos even when they started on the same page, where the template has a single frame.
    QSet<QString> shown;
    for (ImageItem *box : exactImages(spread))
        shown.insert(box->imageHash());
    QCOMPARE(shown, (QSet<QString>{left, right}));
    // One frame on each page, the right one mirrored.
    QCOMPARE(spread->itemsOnSide(2, QStringLiteral("ImageItem")).size(), 1);
    QCOMPARE(spread->itemsOnSide(4, QStringLiteral("ImageItem")).size(), 1);
}

void TestThemePackLayouts::layoutModePlacesGroupedBoxes_data()
{
    QTest::addColumn<bool>("fill");
    QTest::newRow("a new layout") << false;
    QTest::newRow("the automatic fill") << true;
}

// Grouped photo boxes take the template's frames in the sheet's coordinates, out of their group;
// one undo forms the group again where it was.
void TestThemePackLayouts::layoutModePlacesGroupedBoxes()
{
    QFETCH(bool, fill);
    Doc templates(1, false);
    auto *layout = templates.sheet<DoublePageSheet>(Sheet::DoublePage);
    templates.add<ImageItem>(layout, QPointF(10, 10), QSizeF(150, 100));
    templates.add<ImageItem>(layout, QPointF(10, 150), QSizeF(150, 100));
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    ImageItem *top = doc.photoBox(spread, QPointF(50, 50), QSizeF(80, 60), QSize(300, 200), Qt::red);
    ImageItem *bottom = doc.photoBox(spread, QPointF(50, 150), QSizeF(80, 60), QSize(300, 200), Qt::green);
    doc.quiet([&] { QVERIFY(ItemGroup::groupItems(nullptr, {top, bottom})); });
    // Makes sure that the boxes really are inside a group before the layout is applied; otherwise
    // the test would pass without touching the case it is about.
    QVERIFY(qobject_cast<ItemGroup *>(top->parentItem()));
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    doc.checkUndo(spread, [&] {
        if (fill) {
            // The queue is empty, so the automatic fill has no new photos to place and works with
            // the boxes already on the sheet.
            ImagePlacementList queue;
            applier.fillSheet(spread, queue, FillOptions());
        } else {
            applier.changeSheetLayout(spread, false);
        }
    });
    QList<QPointF> placed;
    for (ImageItem *box : exactImages(spread)) {
        // Boxes must have left the group, since frame coordinates are meant for the sheet. Written
        // into a box that is still grouped, (10, 10) would be measured from the group's corner and
        // could even fall outside the page.
        QVERIFY(!qobject_cast<ItemGroup *>(box->parentItem()));
        QVERIFY2(spread->rect().contains(box->mappedRect()),
                 qPrintable(QStringLiteral("%1, %2").arg(box->mappedRect().x()).arg(box->mappedRect().y())));
        placed.append(box->sheetPos());
    }
    QCOMPARE(placed.size(), 2);
    QVERIFY(placed.contains(QPointF(10, 10)) && placed.contains(QPointF(10, 150)));
}

void TestThemePackLayouts::restrictToUnknownStyle()
{
    StyleTemplates templates;
    Doc doc;
    auto *spread = doc.sheet<DoublePageSheet>(Sheet::DoublePage);
    doc.photoBox(spread, QPointF(10, 10), QSizeF(80, 80), QSize(300, 200));
    ThemePackSheetApplier applier(&templates.project, &doc.project);
    // A style name that matches no template leaves every list of sheets empty. The entry points
    // below then have no layout to choose from and must do nothing.
    applier.restrictToStyle(QStringLiteral("unknown"));
    for (const QList<Sheet *> &list : applier.typedSheets())
        QVERIFY(list.isEmpty());
    const QByteArray before = xmlOf(spread);
    // The calls run without a macro, so even an empty step pushed by one of them would show in the
    // count, where the XML comparison alone would miss it.
    const int steps = doc.stack()->count();
    applier.changeSheetLayout(spread, true);
    applier.changeSheetLayout(spread, false);
    applier.applyDefaultLayout(spread);
    QCOMPARE(xmlOf(spread), before);
    QCOMPARE(doc.stack()->count(), steps);
}

// ---- format copy

void TestThemePackLayouts::formatCopyGeometry()
{
    Doc old;
    Sheet *from = old.sheet(Sheet::Poster, QSizeF(200, 200));
    auto *box = old.add<TextItem>(from, QPointF(20, 40), QSizeF(100, 50));
    old.quiet([&] { box->setRotation(15); });
    // Read after the rotation, which may itself move the position. The copy is expected at this
    // point scaled by the sheets' ratios, 300 / 200 = 1.5 across and 150 / 200 = 0.75 down.
    const QPointF turned = box->pos();
    auto *sticker = old.add<StickerItem>(from, QPointF(20, 40), QSizeF(40, 40));
    Doc doc;
    Sheet *to = doc.sheet(Sheet::Poster, QSizeF(300, 150));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(to, [&] { applier.copySheetItems(from, to, &old.project); });
    const QList<Item *> items = to->contentLayer()->items();
    QCOMPARE(items.size(), 2);
    QVERIFY(near(items.at(0)->pos(), QPointF(turned.x() * 1.5, turned.y() * 0.75)));
    QCOMPARE(items.at(0)->size(), QSizeF(150, 37.5));
    QCOMPARE(items.at(0)->rotation(), 15.0);
    // A sticker keeps its proportions. Scaling 40 by 40 gives a field of 60 by 30; the sticker
    // takes the smaller factor, becomes 30 by 30 and is centred in that field, which moves it (60
    // - 30) / 2 = 15 to the right. The text above is stretched to 150 by 37.5 instead.
    QCOMPARE(items.at(1)->size(), QSizeF(30, 30));
    QCOMPARE(items.at(1)->pos(), QPointF(30 + 15, 30));
    Q_UNUSED(sticker)
}

void TestThemePackLayouts::formatCopyPhoto()
{
    Doc old;
    Sheet *from = old.sheet(Sheet::Poster, QSizeF(200, 200));
    ImageItem *photo = old.photoBox(from, QPointF(20, 40), QSizeF(100, 50), QSize(400, 300));
    old.quiet([&] {
        // The photo is turned and enlarged within its frame. As the frame changes its proportions,
        // the copy does not carry these settings over but starts afresh with scale 1 and no
        // rotation.
        photo->setImageRotation(90);
        photo->setImageScale(2);
    });
    Doc doc;
    Sheet *to = doc.sheet(Sheet::Poster, QSizeF(300, 150));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(to, [&] { applier.copySheetItems(from, to, &old.project); });
    auto *copy = qobject_cast<ImageItem *>(to->contentLayer()->items().first());
    QVERIFY(copy);
    QVERIFY(!doc.project.dbFile()->imageData(photo->imageHash()).isEmpty());
    QCOMPARE(copy->imageScale(), 1.0);
    QCOMPARE(copy->imageRotation(), 0.0);
    // 400 x 300 covering 150 x 37.5: 150 x 112.5, centred.
    QCOMPARE(copy->imageSize(), QSizeF(150, 112.5));
    QCOMPARE(copy->imagePos(), QPointF(0, -37.5));
    // The fresh placement asks the face detector once. init() left no preset face, so the photo
    // stands centred.
    QCOMPARE(FaceDetector::detectionCountForTesting(), 1);
}

void TestThemePackLayouts::formatCopyMissingPhoto()
{
    Doc old;
    Sheet *from = old.sheet(Sheet::Poster, QSizeF(200, 200));
    auto *box = old.add<ImageItem>(from, QPointF(20, 40), QSizeF(100, 50));
    old.quiet([&] {
        // A hash without bytes in the old project. The photo cannot be fitted anew, so its size
        // and position are copied unscaled, the frame's own scaling notwithstanding, and the face
        // detector is not asked.
        box->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        box->setImageSize(QSizeF(120, 90));
        box->setImagePos(QPointF(-3, -4));
    });
    Doc doc;
    Sheet *to = doc.sheet(Sheet::Poster, QSizeF(300, 150));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(to, [&] { applier.copySheetItems(from, to, &old.project); });
    auto *copy = qobject_cast<ImageItem *>(to->contentLayer()->items().first());
    QCOMPARE(copy->imageSize(), QSizeF(120, 90));
    QCOMPARE(copy->imagePos(), QPointF(-3, -4));
    QCOMPARE(FaceDetector::detectionCountForTesting(), 0);
}

void TestThemePackLayouts::formatCopyTexts_data()
{
    QTest::addColumn<double>("newWidth");
    QTest::addColumn<bool>("grows");

    // Font sizes follow a wider sheet upwards, here by 2 and by 10, but do not shrink on a
    // narrower one, so the copied text stays readable.
    QTest::newRow("twice as wide") << 400.0 << true;
    QTest::newRow("ten times as wide") << 2000.0 << true;
    QTest::newRow("narrower") << 100.0 << false;
    QTest::newRow("same") << 200.0 << false;
}

void TestThemePackLayouts::formatCopyTexts()
{
    QFETCH(double, newWidth);
    QFETCH(bool, grows);

    Doc old;
    Sheet *from = old.sheet(Sheet::Poster, QSizeF(200, 200));
    TextItem *text = old.textBox(from, QPointF(20, 40), QSizeF(100, 50), QStringLiteral("Some words"));
    const double size = text->textItemStyle()->format().fontPointSize();
    // A size of 0 would make the growth checks below meaningless, since no factor could enlarge
    // it.
    QVERIFY(size > 0);
    Doc doc;
    Sheet *to = doc.sheet(Sheet::Poster, QSizeF(newWidth, 200));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(to, [&] { applier.copySheetItems(from, to, &old.project); });
    auto *copy = qobject_cast<TextItem *>(to->contentLayer()->items().first());
    const double grown = copy->textItemStyle()->format().fontPointSize();
    QCOMPARE(copy->plainText(), QStringLiteral("Some words"));
    if (!grows) {
        QCOMPARE(grown, size);
        return;
    }
    QVERIFY(grown > size);
    // Grown sizes are rounded to whole points and limited to four times the old size, which is
    // what stops the row with ten times the width. The size must also appear in the text's HTML: a
    // new style alone would leave the words at their old size.
    QCOMPARE(grown, std::round(grown));
    QVERIFY(grown <= 4 * size);
    QVERIFY(copy->htmlString().contains(QStringLiteral("%1pt").arg(grown)));
}

void TestThemePackLayouts::formatCopyTextWithoutWidth()
{
    Doc old;
    Sheet *from = old.sheet(Sheet::Poster, QSizeF(200, 200));
    // The box has no width to derive a growth from. The new sheet is twice as wide, the case in
    // which formatCopyTexts expects a larger font, yet the size has to stay.
    TextItem *text = old.textBox(from, QPointF(20, 40), QSizeF(0, 50), QStringLiteral("Narrow"));
    const double size = text->textItemStyle()->format().fontPointSize();
    Doc doc;
    Sheet *to = doc.sheet(Sheet::Poster, QSizeF(400, 200));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    applier.copySheetItems(from, to, &old.project);
    auto *copy = qobject_cast<TextItem *>(to->contentLayer()->items().first());
    QCOMPARE(copy->textItemStyle()->format().fontPointSize(), size);
}

void TestThemePackLayouts::formatCopyUnknownClassAndEmptySize()
{
    Doc old;
    auto *from = new Sheet;
    // The source sheet has an invalid size, so there is no ratio between the sheets to scale by.
    // The photo box is copied with its geometry unchanged instead of being stretched to a useless
    // size.
    from->initialize(Sheet::Poster, QSizeF(), QRectF());
    old.project.addSheet(from);
    auto *unknown = new UnknownItem;
    unknown->initialize(QPointF(1, 1), QSizeF(5, 5));
    old.quiet([&] { from->contentLayer()->addItem(unknown); });
    old.add<ImageItem>(from, QPointF(20, 40), QSizeF(100, 50));
    Doc doc;
    Sheet *to = doc.sheet(Sheet::Poster, QSizeF(300, 150));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    LogCapture log;
    applier.copySheetItems(from, to, &old.project);
    // An item whose class the factory cannot create is logged and skipped. The loop must go on, as
    // the photo box that follows it in the layer is still expected in the copy.
    QVERIFY(log.contains(QStringLiteral("could not create a cloned item")));
    const QList<Item *> items = to->contentLayer()->items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(geometryOf(items.first()), QRectF(20, 40, 100, 50));
}

void TestThemePackLayouts::formatCopyPage()
{
    Doc old;
    auto *from = old.sheet<DoublePageSheet>(Sheet::DoublePage, QSizeF(400, 200));
    // A transparent full page colour lets the check below tell a copied value from a default. Its
    // alpha must still be 0 afterwards; an opaque colour there would mean that the transparency
    // was lost on the way.
    setColor(old, from, DataTypes::FullPage, Qt::transparent);
    setColor(old, from, DataTypes::LeftPage, Qt::red);
    setColor(old, from, DataTypes::RightPage, Qt::blue);
    const QString left = old.photo(QSize(40, 30), Qt::green);
    setBackground(old, from, DataTypes::LeftPage, left);
    auto *greyscale = new GreyscaleEffect;
    ImageEffectContainer effects;
    effects.addEffect(greyscale);
    // The effect belongs to the background photo and not to its bytes, so it has to be carried
    // over separately from the hash.
    old.quiet([&] { from->backgroundImageItem(DataTypes::LeftPage)->setImageEffects(effects); });
    Doc doc;
    auto *to = doc.sheet<DoublePageSheet>(Sheet::DoublePage, QSizeF(600, 300));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(to, [&] { applier.copySheetPage(from, to, &old.project); });
    QCOMPARE(to->backgroundColor(DataTypes::LeftPage), QColor(Qt::red));
    QCOMPARE(to->backgroundColor(DataTypes::RightPage), QColor(Qt::blue));
    QCOMPARE(to->backgroundColor(DataTypes::FullPage).alpha(), 0);
    QCOMPARE(backgroundHash(to, DataTypes::LeftPage), left);
    QCOMPARE(to->backgroundImageItem(DataTypes::LeftPage)->imageEffects().effects().size(), 1);
}

void TestThemePackLayouts::formatCopySpineText()
{
    Doc old(3);
    auto *material = new MaterialCoverSheet;
    material->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    old.project.addSheet(material);
    auto *embossing = old.add<EmbossingTextItem>(material, QPointF(210, 100), QSizeF(10, 100));
    old.quiet([&] {
        // Marks the text as the spine's. Such a text is left out of the normal item copy and is
        // carried by copySpineText(), so calling copySheetContent() alone would not bring it
        // along.
        embossing->setIsOnSpine(true);
        embossing->assignText(QStringLiteral("SPINE"));
    });
    const AttributeValue gold(ProductAttribute::embossingColor,
                              {{AttributeValueKeys::id, QStringLiteral("gold")}});
    old.project.setAttributeValue(ProductAttribute::embossingColor, gold);

    Doc doc(3);
    auto *newMaterial = new MaterialCoverSheet;
    newMaterial->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    doc.project.addSheet(newMaterial);
    // The new cover material offers the old colour.
    doc.project.setAttributeValue(
        ProductAttribute::coverMaterial,
        AttributeValue(ProductAttribute::coverMaterial,
                       {{AttributeValueKeys::id, QStringLiteral("linen")},
                        {AttributeValueKeys::embossingColors, QStringLiteral("silver;gold")}}));
    doc.project.setAttributeValue(ProductAttribute::embossingColor,
                                  AttributeValue(ProductAttribute::embossingColor,
                                                 {{AttributeValueKeys::id, QStringLiteral("silver")}}));
    ThemePackSheetApplier applier(nullptr, &doc.project);
    doc.checkUndo(newMaterial, [&] { applier.copySheetContent(material, newMaterial, &old.project); });
    // Not cloned as an item.
    QVERIFY(newMaterial->itemsOfClass(QStringLiteral("EmbossingTextItem")).isEmpty());
    applier.copySpineText(material, newMaterial, &old.project);
    // The project starts with silver and switches to the old project's gold, which the new cover
    // material lists among its colours.
    QCOMPARE(doc.project.attribute(ProductAttribute::embossingColor), gold);
    QString carried;
    QVERIFY(spineTextAndStyle(newMaterial, carried));
    QCOMPARE(carried, QStringLiteral("SPINE"));

    // Into an ordinary cover: the text with the new cover's own style.
    Doc plain(1);
    auto *cover = new CoverSheet;
    cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 8);
    plain.project.addSheet(cover);
    // The ordinary cover prints its spine text in a style of its own. The words come over, but
    // neither the style nor the embossing colour of the old project may follow them.
    const QByteArray ownStyle = xmlOf(cover->spineTextItem()->itemStyle());
    ThemePackSheetApplier plainApplier(nullptr, &plain.project);
    plain.checkUndo(cover, [&] { plainApplier.copySpineText(material, cover, &old.project); });
    QCOMPARE(cover->spineTextItem()->plainText(), QStringLiteral("SPINE"));
    QVERIFY(plain.project.attribute(ProductAttribute::embossingColor) != gold);
    QCOMPARE(xmlOf(cover->spineTextItem()->itemStyle()), ownStyle);
}

void TestThemePackLayouts::clipboardStaging()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    DefaultTextItemStyle style;
    style.initDefaults();
    LogCapture log;
    // Staging needs begin() first. Both calls are made without it, and each logs a warning that
    // names the function concerned, hence the count of 2.
    clipboard->setTextStyle(&style);
    clipboard->commit();
    QCOMPARE(log.countContaining(QStringLiteral("ApplicationClipboard::begin() was not called")), 2);
    QVERIFY(log.texts()
                .filter(QStringLiteral("begin() was not called"))
                .first()
                .contains(QLatin1String("setTextStyle")));

    // A committed style is held in the process; the system clipboard is left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    int changes = 0;
    // The clipboard outlives this test while the lambda refers to a local counter, so the
    // connection has to be cut before the function ends.
    const QMetaObject::Connection counting =
        connect(clipboard, &ApplicationClipboard::clipboardChanged, this, [&] { ++changes; });
    clipboard->begin();
    clipboard->begin();
    QVERIFY(log.contains(QStringLiteral("ApplicationClipboard clearing uncommited commit data")));
    // The second begin() discards what was staged and says so in the log. Nothing has been staged
    // since, so this commit must not announce a change.
    clipboard->commit();
    QCOMPARE(changes, 0);
    QTextCharFormat format = style.format();
    // A new size makes the style differ from the defaults, so the comparison at the end can
    // recognise it as the one committed here. Exactly one signal is expected for the commit, and
    // the text on the system clipboard must be untouched.
    format.setFontPointSize(19);
    style.setFormatDirect(format);
    clipboard->begin();
    clipboard->setTextStyle(&style);
    clipboard->commit();
    QCOMPARE(changes, 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    clipboard->updateFromSystemClipboard();
    const std::unique_ptr<ItemStyle> held(clipboard->textStyle());
    QCOMPARE(xmlOf(held.get()), xmlOf(&style));
    disconnect(counting);
}

// The generated file included below this line has to stay at the end: the classes with Q_OBJECT
// are defined in this source file, and the generated code needs their complete definitions.
VELMORA_TEST_MAIN(TestThemePackLayouts)

#include "tst_themepacklayouts.moc"
