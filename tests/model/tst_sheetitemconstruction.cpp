// The state in which construction leaves every sheet, layer and item class, and the class tree
// that the factory and the style sheet rely on.
#include "TestMain.h"

#include "core/Storable.h"
#include "model/AcrylSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/PosterSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/DummyImageList.h"

#include <memory>

namespace {

// One row per class that the factory can make, with the class it directly derives from. classTree
// and construction both run over this table, so a new row is covered by both.
// InputValidatingTextItem appears just as a base, because the factory doesn't make it; it has a
// test of its own.
const struct
{
    const char *className;
    const char *directBase;
} kClasses[] = {
    {"Sheet", "PropertyObserver"},
    {"DoublePageSheet", "Sheet"},
    {"BookEndLeafSheet", "DoublePageSheet"},
    {"WiredDoublePageSheet", "DoublePageSheet"},
    {"CoverSheet", "Sheet"},
    {"MaterialCoverSheet", "CoverSheet"},
    {"CalendarCoverSheet", "Sheet"},
    {"CalendarPageSheet", "Sheet"},
    {"CanvasSheet", "Sheet"},
    {"AcrylSheet", "Sheet"},
    {"PosterSheet", "Sheet"},
    {"Layer", "Item"},
    {"ItemGroup", "Item"},
    {"CalendarItem", "Item"},
    {"LineItem", "Item"},
    {"ImageItem", "Item"},
    {"BackgroundImageItem", "ImageItem"},
    {"TextItem", "Item"},
    {"SpineTextItem", "InputValidatingTextItem"},
};

// Stricter than isValid, which any negative side makes false: both sides must be exactly -1, as in
// a default QSizeF.
bool isInvalidSize(const QSizeF &size)
{
    return size.width() == -1.0 && size.height() == -1.0;
}

// Also checks the position, which QRectF::isNull ignores, so an empty rectangle that was moved
// doesn't pass.
bool isNullRect(const QRectF &rect)
{
    return rect.x() == 0.0 && rect.y() == 0.0 && rect.width() == 0.0 && rect.height() == 0.0;
}

bool isOrigin(const QPointF &point)
{
    return point.x() == 0.0 && point.y() == 0.0;
}

} // namespace

// Two tests run once for each row of kClasses: classTree checks what an object is, construction
// what it contains. The remaining ones cover what the table can't express.
class TestSheetItemConstruction : public QObject
{
    Q_OBJECT
private slots:
    void classTree_data();
    void classTree();
    void construction_data();
    void construction();
    void inputValidatingTextItemClass();
    void backgroundModeTypeRegistered();
    void placeholderListEmpty();
};

void TestSheetItemConstruction::classTree_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("directBase");
    // The class name doubles as the row's name, so a failure points to its class.
    for (const auto &row : kClasses)
        QTest::newRow(row.className) << row.className << row.directBase;
}

// Creates the object by name and compares the answers of Qt's meta-object, of the storable and of
// the C++ type.
void TestSheetItemConstruction::classTree()
{
    QFETCH(QString, className);
    QFETCH(QString, directBase);

    std::unique_ptr<Storable> storable(Storable::createFromClassName(className));
    QVERIFY(storable);
    // The factory returns a Storable, so the QObject side has to be reached by a cast across the
    // class tree. The unique_ptr stays the owner; the other pointers just look at the same object.
    auto *object = dynamic_cast<QObject *>(storable.get());
    QVERIFY(object);
    // Its own meta-object, whose direct base is the class it derives from.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    // A class without Q_OBJECT would report its base's name and shift this one up by a level. For
    // BackgroundImageItem that would be ImageItem with the base Item.
    QCOMPARE(QString::fromLatin1(object->metaObject()->superClass()->className()), directBase);
    QCOMPARE(storable->className(), className);
    QVERIFY(qobject_cast<PropertyObserver *>(object));
    QVERIFY(dynamic_cast<ThemePackElement *>(storable.get()));
    auto *graphics = dynamic_cast<GraphicsProvider *>(storable.get());
    QVERIFY(graphics);
    QVERIFY(graphics->graphicsCache().isEmpty());
    // Holds in both directions: sheets must provide sheet graphics, and layers and items must not.
    // inherits also accepts the class Sheet itself.
    QCOMPARE(bool(dynamic_cast<SheetGraphicsProvider *>(storable.get())), object->inherits("Sheet"));
    // A parent would delete the object a second time, next to the unique_ptr.
    QVERIFY(!object->parent());
    QVERIFY(dynamic_cast<ThemePackElement *>(storable.get())->themePackElementId().isEmpty());
}

void TestSheetItemConstruction::construction_data()
{
    // Uses the same rows; construction reads just the class name.
    classTree_data();
}

// The blocks are independent and not alternatives, so an object passes through one for each class
// it is or derives from. A SpineTextItem is checked as an item, as a text item and as a spine
// text; a Layer as an item.
void TestSheetItemConstruction::construction()
{
    QFETCH(QString, className);

    std::unique_ptr<Storable> storable(Storable::createFromClassName(className));
    QObject *object = dynamic_cast<QObject *>(storable.get());
    QVERIFY(object);

    if (auto *sheet = qobject_cast<Sheet *>(object)) {
        QVERIFY(isInvalidSize(sheet->size()));
        QVERIFY(!sheet->size().isValid());
        QVERIFY(isNullRect(sheet->cropBox()));
        QVERIFY(sheet->layers().isEmpty());
        QVERIFY(sheet->sheetId().isEmpty());
        QVERIFY(!sheet->leftPaginationColor().isValid());
        QVERIFY(!sheet->rightPaginationColor().isValid());
        QVERIFY(sheet->usedThemePackPreset().isEmpty());
        QVERIFY(sheet->themepackSheetHash().isEmpty());
        QVERIFY(sheet->backgroundColorMap().isEmpty());
        QVERIFY(sheet->originalBackgroundColorMap().isEmpty());
        QVERIFY(!sheet->project());
        // Reads the project through the property system as well, so that both ways agree on null.
        QVERIFY(!sheet->property("project").value<Project *>());
    }
    // Reached by MaterialCoverSheet too, but not by CalendarCoverSheet, which derives directly
    // from Sheet.
    if (auto *cover = qobject_cast<CoverSheet *>(object)) {
        QVERIFY(!cover->spineTextItem());
        QVERIFY(!cover->spineBackgroundItem());
        QVERIFY(isInvalidSize(cover->sizeWithoutSpine()));
        QVERIFY(isNullRect(cover->cropBoxWithoutSpine()));
    }
    if (auto *calendarPage = qobject_cast<CalendarPageSheet *>(object))
        QVERIFY(!calendarPage->calendarItem());
    if (auto *canvas = qobject_cast<CanvasSheet *>(object)) {
        QVERIFY(isInvalidSize(canvas->sizeWithoutFrame()));
        QVERIFY(isNullRect(canvas->cropBoxWithoutFrame()));
    }
    if (auto *item = qobject_cast<Item *>(object)) {
        QVERIFY(isOrigin(item->pos()));
        QVERIFY(isInvalidSize(item->size()));
        QVERIFY(isOrigin(item->rotationOrigin()));
        QVERIFY(!item->itemStyle());
        QVERIFY(item->items().isEmpty());
        QVERIFY(!item->isOutstanding());
        QCOMPARE(item->zValue(), -1.0);
        // The properties must mirror the getters: width -1 from the unset size, x 0 from the
        // position at the origin.
        QCOMPARE(item->property("width").toDouble(), -1.0);
        QCOMPARE(item->property("x").toDouble(), 0.0);
    }
    if (auto *image = qobject_cast<ImageItem *>(object)) {
        QVERIFY(image->imageHash().isEmpty());
        QVERIFY(image->originalImageHash().isEmpty());
        QVERIFY(image->externalImageHash().isEmpty());
        QVERIFY(image->imageUniqueId().isEmpty());
        QVERIFY(image->imageLabel().isEmpty());
        QVERIFY(image->effectPresetName().isEmpty());
        QVERIFY(isOrigin(image->imagePos()));
        QVERIFY(isInvalidSize(image->imageSize()));
        QVERIFY(image->imageEffects().effects().isEmpty());
        QVERIFY(image->imageEffects().name().isEmpty());
        QVERIFY(!image->imageCorrectionEffect());
        // The box owns no object yet: no correction effect, and the effect list is a member.
        QVERIFY(image->children().isEmpty());
    }
    if (auto *line = qobject_cast<LineItem *>(object)) {
        QVERIFY(!line->lineColor().isValid());
        QVERIFY(line->lineTypeStart().isEmpty());
        QVERIFY(line->lineTypeEnd().isEmpty());
    }
    if (auto *text = qobject_cast<TextItem *>(object))
        QVERIFY(text->htmlString().isEmpty());
    if (auto *spine = qobject_cast<SpineTextItem *>(object))
        QVERIFY(!spine->spineBackgroundItem());
}

void TestSheetItemConstruction::inputValidatingTextItemClass()
{
    // Not made by name, but a class of its own between the text item and the spine text.
    SpineTextItem spine;
    const QMetaObject *meta = spine.metaObject()->superClass();
    QCOMPARE(meta->className(), "InputValidatingTextItem");
    QCOMPARE(meta->superClass()->className(), "TextItem");
    // The factory answers an unknown name with null, and this class counts as one, although it
    // exists in the class tree.
    QVERIFY(!Storable::createFromClassName(QStringLiteral("InputValidatingTextItem")));
}

// Constructing a sheet is expected to register the type, so that it can be found by its name.
void TestSheetItemConstruction::backgroundModeTypeRegistered()
{
    {
        // The sheet is gone before the lookup, which shows that the registration doesn't depend on
        // a living sheet.
        PosterSheet sheet;
    }
    const QMetaType type = QMetaType::fromName("Sheet::BackgroundMode");
    QVERIFY(type.isValid());
    // The name must lead to the very type of the enum, not just to some valid one.
    QCOMPARE(type, QMetaType::fromType<Sheet::BackgroundMode>());
    // Constructing again changes nothing.
    AcrylSheet again;
    QCOMPARE(QMetaType::fromName("Sheet::BackgroundMode"), type);
}

void TestSheetItemConstruction::placeholderListEmpty()
{
    DummyImageList list;
    QCOMPARE(list.index(), -1);
    QVERIFY(list.names().isEmpty());
    // With no names, next returns an empty result and must not advance: the index is still -1
    // afterwards.
    QVERIFY(list.next().isEmpty());
    QCOMPARE(list.index(), -1);
}

VELMORA_TEST_MAIN(TestSheetItemConstruction)
#include "tst_sheetitemconstruction.moc"
