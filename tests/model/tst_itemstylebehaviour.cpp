// Item styles at work: the XML form with older and hostile attributes, values taken from the
// project design style, own-value setters and copying, the style choice and factory, deep
// copies, and painting of fill, stencil, content and border onto an image.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/TextItem.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"

#include <QPainter>
#include <QTransform>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

struct Tree
{
    Tree()
    {
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
    }
    template <class T> T *add(const QSizeF &size)
    {
        auto *item = new T;
        item->Item::initialize(QPointF(0, 0), size);
        direct([&] { sheet->contentLayer()->addItem(item); });
        return item;
    }
    template <class F> void direct(F change)
    {
        project.suspendUndo();
        change();
        project.resumeUndo();
    }
    Project project;
    Sheet *sheet = nullptr;
};

// An image box that always has a photo.
class PhotoItem : public ImageItem
{
public:
    bool hasContent() const override { return true; }
};

// Graphics whose content is the clip path filled red; records the clip while painting.
class RecordingGraphics : public ItemGraphics
{
public:
    RecordingGraphics(Item *item, GraphicsScene *scene, bool image) : ItemGraphics(item, scene), mImage(image)
    {
    }
    void paintContent(PaintContext &context) override
    {
        ++contentCalls;
        clipped = context.painter->hasClipping();
        clipBounds = context.painter->clipBoundingRect();
        opacity = context.painter->opacity();
        context.painter->fillPath(context.clipPath, Qt::red);
    }
    bool isImageGraphics() const override { return mImage; }
    int contentCalls = 0;
    bool clipped = false;
    QRectF clipBounds;
    double opacity = -1;

private:
    bool mImage;
};

constexpr double Scale = 4;   // pixels per millimetre
constexpr double Offset = 10; // millimetres of margin around the item

// Paints the item's style onto a transparent image through a hand-built context.
// The item's place on the picture: `Scale` pixels per millimetre, `Offset` millimetres of margin,
// turned by `rotation` degrees about the item's centre as its graphics turn it.
QTransform itemToPicture(const Item *item, double rotation)
{
    const QPointF centre(item->size().width() / 2, item->size().height() / 2);
    QTransform transform;
    transform.scale(Scale, Scale);
    transform.translate(Offset, Offset);
    transform.translate(centre.x(), centre.y());
    transform.rotate(rotation);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QImage paintStyle(Item *item, RecordingGraphics *graphics, GraphicsScene *scene, double rotation = 0)
{
    QImage image(int((item->size().width() + 2 * Offset) * Scale),
                 int((item->size().height() + 2 * Offset) * Scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setTransform(itemToPicture(item, rotation));
    PaintContext context;
    context.painter = &painter;
    context.item = item;
    context.style = item->itemStyle();
    context.itemGraphics = graphics;
    context.clipPath = item->itemStyle()->outlinePath();
    context.scene = scene;
    context.sceneContext = scene->context();
    item->itemStyle()->paint(context);
    return image;
}

QRgb at(const QImage &image, double xMm, double yMm)
{
    return image.pixel(int((xMm + Offset) * Scale), int((yMm + Offset) * Scale));
}

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 50 && qBlue(c) < 50 && qAlpha(c) > 200;
}

bool isBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 50 && qAlpha(c) > 200;
}

std::unique_ptr<ItemStyle> readStyle(const QString &xml)
{
    QDomDocument document;
    if (!Storable::parseDocument(xml.toUtf8(), &document))
        return nullptr;
    const QDomElement element = document.documentElement();
    std::unique_ptr<Storable> created(Storable::createFromClassName(element.tagName()));
    auto *style = dynamic_cast<ItemStyle *>(created.get());
    if (!style)
        return nullptr;
    created.release();
    style->initFromNode(element, Storable::File);
    return std::unique_ptr<ItemStyle>(style);
}

// The written text: attributes in writing order, so that equal styles give equal texts.
QString xmlOf(ItemStyle *style)
{
    XmlTree tree;
    Storable::saveToChildElement(style, Storable::createDocumentRoot(tree), Storable::File);
    return QString::fromUtf8(tree.toByteArray(-1));
}

} // namespace

class TestItemStyleBehaviour : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void defaultsDifferFromReading();
    void designAwareGetters_data();
    void designAwareGetters();
    void ownSetterIsOneMacro();
    void copyStyleFrom();
    void dumpFlags();
    void defaultStyles_data();
    void defaultStyles();
    void chooserAndFactory();
    void cloneKeepsClassAndXml_data();
    void cloneKeepsClassAndXml();
    void borderIds();
    void paintBorderAndContent();
    void paintFill_data();
    void paintFill();
    void paintStencil();
    void paintNotLive();
    void borderStyleClipAndMissingBorder();
    void borderPictureTarget_data();
    void borderPictureTarget();
    void backgroundStyles();
};

void TestItemStyleBehaviour::reading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    const QString prefix = QStringLiteral("<DefaultItemStyle ");
    QTest::newRow("no useOwnProperty") << prefix + "/>"
                                       << "useOwnProperty" << QVariant(quint64(66165774));
    QTest::newRow("useOwnProperty -1") << prefix + "useOwnProperty=\"-1\"/>"
                                       << "useOwnProperty" << QVariant(quint64(0));
    QTest::newRow("useOwnProperty 2^64") << prefix + "useOwnProperty=\"18446744073709551616\"/>"
                                         << "useOwnProperty" << QVariant(quint64(0));
    QTest::newRow("legacy offset") << prefix + "shadowXOffset=\"30\" shadowBlurRadius=\"3\"/>"
                                   << "shadowOffsetX" << QVariant(30.0 / 300 / 25.4);
    QTest::newRow("legacy blur") << prefix + "shadowXOffset=\"30\" shadowBlurRadius=\"3\"/>"
                                 << "shadowBlurRadius" << QVariant(7.0);
    QTest::newRow("blur") << prefix + "shadowBlurRadius=\"3\"/>"
                          << "shadowBlurRadius" << QVariant(3.0);
    QTest::newRow("border 0.2") << prefix + "borderWidth=\"0.2\"/>"
                                << "borderWidth" << QVariant(0.5);
    QTest::newRow("border 25") << prefix + "borderWidth=\"25\"/>"
                               << "borderWidth" << QVariant(10.0);
    QTest::newRow("border abc") << prefix + "borderWidth=\"abc\"/>"
                                << "borderWidth" << QVariant(0.5);
    QTest::newRow("fill missing") << prefix + "/>"
                                  << "fillColor" << QVariant(QColor(Qt::white));
    QTest::newRow("border colour missing") << prefix + "/>"
                                           << "borderColor" << QVariant(QColor(Qt::white));
    QTest::newRow("original fill follows") << prefix + "fillColor=\"ff112233\"/>"
                                           << "originalFillColor" << QVariant(QColor(0x11, 0x22, 0x33));
    QTest::newRow("original shadow follows") << prefix + "shadowColor=\"ff445566\"/>"
                                             << "originalShadowColor" << QVariant(QColor(0x44, 0x55, 0x66));
    QTest::newRow("unknown child keeps default shape") << prefix + "><NoSuchClass/></DefaultItemStyle>"
                                                       << "shapeId" << QVariant(QStringLiteral("RectPath"));
    QTest::newRow("shape child") << prefix + "><EllipsePath controlPointCount=\"0\"/></DefaultItemStyle>"
                                 << "shapeId" << QVariant(QStringLiteral("basic_00.svg"));
}

void TestItemStyleBehaviour::reading()
{
    QFETCH(QString, xml);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    std::unique_ptr<ItemStyle> style = readStyle(xml);
    QVERIFY(style);
    QVariant read = property == QLatin1String("shapeId") ? QVariant(style->shapeId())
                                                         : style->property(property.toLatin1());
    if (value.typeId() == QMetaType::Double)
        QVERIFY2(std::abs(read.toDouble() - value.toDouble()) < 1e-12, qPrintable(read.toString()));
    else
        QCOMPARE(read, value);
    if (property == QLatin1String("useOwnProperty") && value.toULongLong() == 66165774)
        QVERIFY(xmlOf(style.get()).contains(QStringLiteral("useOwnProperty=\"66165774\"")));
}

void TestItemStyleBehaviour::defaultsDifferFromReading()
{
    DefaultItemStyle style;
    style.initDefaults();
    QCOMPARE(style.fillColor(), QColor(Qt::transparent));
    QCOMPARE(style.borderColor(), QColor(Qt::black));
    QCOMPARE(style.borderWidth(), 1.0);
    QCOMPARE(style.shadowBlurRadius(), 7.0);
    QCOMPARE(style.shapeId(), QStringLiteral("RectPath"));
    // Written and read back, nothing changes.
    style.setBorderWidth(2.5);
    style.setFillColor(QColor(1, 2, 3, 4));
    std::unique_ptr<ItemStyle> back = readStyle(
        xmlOf(&style).section(QStringLiteral("<root>"), 1).section(QStringLiteral("</root>"), 0, 0));
    QVERIFY(back);
    QCOMPARE(xmlOf(back.get()), xmlOf(&style));
}

void TestItemStyleBehaviour::designAwareGetters_data()
{
    QTest::addColumn<QString>("itemClass");
    QTest::addColumn<bool>("ownFlag");
    QTest::addColumn<bool>("withDesign");
    QTest::addColumn<bool>("fromDesign");
    for (const char *cls : {"ImageItem", "BackgroundImageItem", "TextItem"})
        for (bool own : {false, true})
            for (bool design : {false, true})
                QTest::addRow("%s own=%d design=%d", cls, own, design)
                    << QString::fromLatin1(cls) << own << design
                    << (QByteArray(cls) == "ImageItem" && !own && design);
}

void TestItemStyleBehaviour::designAwareGetters()
{
    QFETCH(QString, itemClass);
    QFETCH(bool, ownFlag);
    QFETCH(bool, withDesign);
    QFETCH(bool, fromDesign);
    Tree t;
    if (withDesign) {
        auto *design = new ProjectDesignStyle;
        design->initDefaults();
        t.direct([&] {
            design->setHasShadow(true);
            design->setShadowOffsetX(3);
            design->setBorderWidth(4);
            design->setBorderLineType(Qt::DashLine);
            design->setFillColor(Qt::green);
            design->setOpacity(0.25);
        });
        t.project.setDesignStyle(design);
    }
    Item *item = nullptr;
    if (itemClass == QLatin1String("ImageItem"))
        item = t.add<ImageItem>(QSizeF(20, 20));
    else if (itemClass == QLatin1String("BackgroundImageItem"))
        item = t.add<BackgroundImageItem>(QSizeF(20, 20));
    else
        item = t.add<TextItem>(QSizeF(20, 20));
    auto *style = new DefaultImageItemStyle;
    style->initDefaults();
    t.direct([&] {
        item->setItemStyle(style);
        style->setUseOwnProperty(ownFlag ? ~quint64(0) : 0);
    });
    QCOMPARE(style->hasShadow(), fromDesign);
    QCOMPARE(style->shadowOffsetX(), fromDesign ? 3.0 : 0.0);
    QCOMPARE(style->borderWidth(), fromDesign ? 4.0 : 1.0);
    QCOMPARE(style->borderLineType(), fromDesign ? Qt::DashLine : Qt::NoPen);
    QCOMPARE(style->hasBorder(), fromDesign);
    // Never from the design style.
    QCOMPARE(style->fillColor(), QColor(Qt::transparent));
    QCOMPARE(style->opacity(), 1.0);
}

void TestItemStyleBehaviour::ownSetterIsOneMacro()
{
    Tree t;
    auto *design = new ProjectDesignStyle;
    design->initDefaults();
    t.direct([&] { design->setHasShadow(true); });
    t.project.setDesignStyle(design);
    ImageItem *item = t.add<ImageItem>(QSizeF(20, 20));
    ItemStyle *style = item->itemStyle();
    t.direct([&] { style->setUseOwnProperty(0); });
    QVERIFY(style->hasShadow());
    const int before = t.project.undoStack()->count();
    style->setOwnHasShadow(false);
    QVERIFY(!style->hasShadow());
    QCOMPARE(style->useOwnProperty(), quint64(0x100000));
    QCOMPARE(t.project.undoStack()->count(), before + 1);
    QCOMPARE(t.project.undoStack()->text(before), QStringLiteral("has Shadow changed"));
    t.project.undoStack()->undo();
    QCOMPARE(style->useOwnProperty(), quint64(0));
    QVERIFY(style->hasShadow());
}

void TestItemStyleBehaviour::copyStyleFrom()
{
    DefaultItemStyle source;
    source.initDefaults();
    source.setHasShadow(true);
    source.setShadowColor(Qt::red);
    source.setShadowOffsetX(1);
    source.setShadowOffsetY(2);
    source.setShadowBlurRadius(3);
    source.setShadowOpacity(0.5);
    source.setBorderLineType(Qt::DotLine);
    source.setBorderWidth(2);
    source.setBorderColor(Qt::blue);
    source.setFillColor(Qt::green);
    source.setOpacity(0.3);
    source.setBackgroundOpacity(0.4);
    source.setStencilId(QStringLiteral("stencil_01.png"));
    source.setShapeId(QStringLiteral("basic_00.svg"));

    DefaultItemStyle box;
    box.initDefaults();
    box.copyStyleFrom(&source);
    QCOMPARE(box.useOwnProperty(), quint64(0x3F00000 | 0x1C00));
    QVERIFY(box.hasShadow());
    QCOMPARE(box.shadowColor(), QColor(Qt::red));
    QCOMPARE(box.shadowOpacity(), 0.5);
    QCOMPARE(box.borderLineType(), Qt::DotLine);
    QCOMPARE(box.borderWidth(), 2.0);
    QCOMPARE(box.borderColor(), QColor(Qt::blue));
    QCOMPARE(box.fillColor(), QColor(Qt::transparent));
    QCOMPARE(box.opacity(), 1.0);
    QCOMPARE(box.backgroundOpacity(), 1.0);
    QVERIFY(box.stencilId().isEmpty());
    QCOMPARE(box.shapeId(), QStringLiteral("RectPath"));

    BackgroundColorItemStyle plain;
    plain.initDefaults();
    plain.copyStyleFrom(&source);
    QCOMPARE(plain.useOwnProperty(), quint64(0x3F00000));
    box.copyStyleFrom(nullptr);
}

void TestItemStyleBehaviour::dumpFlags()
{
    QCOMPARE(ItemStyle::dumpUseOwnPropertyFlags(0), QStringLiteral("UseOwnPropertyEnum: None"));
    QCOMPARE(ItemStyle::dumpUseOwnPropertyFlags(0x100002),
             QStringLiteral("UseOwnPropertyEnum flags set:\n - OverrideFontFamily\n - OverrideHasShadow"));
}

void TestItemStyleBehaviour::defaultStyles_data()
{
    QTest::addColumn<QString>("itemClass");
    QTest::addColumn<QString>("styleClass");
    QTest::newRow("image") << "ImageItem"
                           << "DefaultImageItemStyle";
    QTest::newRow("text") << "TextItem"
                          << "DefaultTextItemStyle";
    QTest::newRow("background") << "BackgroundImageItem"
                                << "BackgroundColorItemStyle";
    QTest::newRow("line") << "LineItem"
                          << "BackgroundColorItemStyle";
    QTest::newRow("group") << "ItemGroup"
                           << "BackgroundColorItemStyle";
    QTest::newRow("sticker") << "StickerItem"
                             << "BackgroundColorItemStyle";
    QTest::newRow("calendar") << "CalendarItem"
                              << "";
}

void TestItemStyleBehaviour::defaultStyles()
{
    QFETCH(QString, itemClass);
    QFETCH(QString, styleClass);
    std::unique_ptr<Storable> created(Storable::createFromClassName(itemClass));
    auto *item = dynamic_cast<Item *>(created.get());
    if (!item)
        QSKIP("item class not built yet");
    std::unique_ptr<ItemStyle> style(ItemStyle::createDefaultItemStyle(item));
    QCOMPARE(style ? QString::fromLatin1(style->metaObject()->className()) : QString(), styleClass);
    if (style)
        QCOMPARE(style->shapeId(), QStringLiteral("RectPath"));
}

void TestItemStyleBehaviour::chooserAndFactory()
{
    const auto styles = ItemStyle::availableItemStyles(QStringLiteral("ImageItem"));
    QVERIFY(styles.size() > 1);
    QCOMPARE(styles.first().first, QStringLiteral("DefaultImageItemStyle"));
    QCOMPARE(styles.first().second, QStringLiteral("Default Style"));
    QStringList expected;
    for (const ResourceFactory::Group &group : ResourceFactory::instance()->groups(ResourceFactory::Border))
        if (group.name != QLatin1String("photostrip"))
            expected << QStringLiteral("Border@@@") + group.name;
    QStringList ids;
    for (qsizetype i = 1; i < styles.size(); ++i)
        ids << styles.at(i).first;
    QCOMPARE(ids, expected);
    QVERIFY(ItemStyle::availableItemStyles(QStringLiteral("CalendarItem")).isEmpty());
    QCOMPARE(ItemStyle::availableItemStyles(QStringLiteral("BackgroundImageItem")).first().first,
             QStringLiteral("BackgroundColorItemStyle"));

    const QString group = expected.first().mid(9);
    std::unique_ptr<ItemStyle> border(ItemStyle::createItemStyle(expected.first()));
    auto *borderStyle = dynamic_cast<BorderImageItemStyle *>(border.get());
    QVERIFY(borderStyle);
    QCOMPARE(
        borderStyle->borderId(),
        ResourceFactory::instance()->group(ResourceFactory::Border, group).definitions.first()->fileName);
    QCOMPARE(borderStyle->borderWidth(), 1.0); // with defaults
    QVERIFY(!ItemStyle::createItemStyle(QStringLiteral("NoSuchStyle")));
    QVERIFY(!ItemStyle::createItemStyle(QStringLiteral("RectPath")));
    std::unique_ptr<ItemStyle> legacy = readStyle(QStringLiteral("<PolaroidImageItemStyle/>"));
    QVERIFY(legacy);
    QCOMPARE(QString::fromLatin1(legacy->metaObject()->className()), QStringLiteral("DefaultImageItemStyle"));
}

void TestItemStyleBehaviour::cloneKeepsClassAndXml_data()
{
    QTest::addColumn<QString>("styleId");
    for (const char *id : {"DefaultItemStyle", "DefaultImageItemStyle", "BackgroundColorItemStyle",
                           "SpineBackgroundColorStyle", "DefaultTextItemStyle"})
        QTest::newRow(id) << QString::fromLatin1(id);
    QTest::newRow("border") << ItemStyle::availableItemStyles(QStringLiteral("ImageItem")).last().first;
}

void TestItemStyleBehaviour::cloneKeepsClassAndXml()
{
    QFETCH(QString, styleId);
    std::unique_ptr<ItemStyle> style(ItemStyle::createItemStyle(styleId));
    QVERIFY(style);
    style->setShapeId(QStringLiteral("various_00.svg"));
    style->setShadowOpacity(0.5);
    std::unique_ptr<ItemStyle> copy(cloneItemStyle(style.get()));
    QVERIFY(copy);
    QVERIFY(copy.get() != style.get());
    QCOMPARE(copy->metaObject(), style->metaObject());
    QCOMPARE(xmlOf(copy.get()), xmlOf(style.get()));
    QVERIFY(copy->shapePath() != style->shapePath());
}

void TestItemStyleBehaviour::borderIds()
{
    LogCapture log;
    std::unique_ptr<ItemStyle> known =
        readStyle(QStringLiteral("<BorderImageItemStyle groupId=\"0\" currentId=\"0\"/>"));
    QCOMPARE(static_cast<BorderImageItemStyle *>(known.get())->borderId(), QStringLiteral("vintage01.png"));
    std::unique_ptr<ItemStyle> unknown = readStyle(
        QStringLiteral("<BorderImageItemStyle groupId=\"77\" currentId=\"5\" borderId=\"x.png\"/>"));
    QVERIFY(static_cast<BorderImageItemStyle *>(unknown.get())->borderId().isEmpty());
    QVERIFY(log.contains(QStringLiteral("no have")));
    std::unique_ptr<ItemStyle> plain =
        readStyle(QStringLiteral("<BorderImageItemStyle borderId=\"fabric01.png\"/>"));
    QCOMPARE(static_cast<BorderImageItemStyle *>(plain.get())->borderId(), QStringLiteral("fabric01.png"));
    QVERIFY(xmlOf(plain.get()).contains(QStringLiteral("borderId=\"fabric01.png\"")));
}

void TestItemStyleBehaviour::paintBorderAndContent()
{
    Tree t;
    PhotoItem *item = t.add<PhotoItem>(QSizeF(20, 20));
    auto *style = static_cast<DefaultItemStyle *>(item->itemStyle());
    t.direct([&] {
        style->setUseOwnProperty(~quint64(0));
        style->setBorderLineType(Qt::SolidLine);
        style->setBorderWidth(2);
        style->setBorderColor(Qt::blue);
    });
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    RecordingGraphics graphics(item, &scene, true);
    const QImage image = paintStyle(item, &graphics, &scene);
    QCOMPARE(graphics.contentCalls, 1);
    for (double inside : {0.2, 1.0, 1.8})
        QVERIFY2(isBlue(at(image, inside, 10)) && isBlue(at(image, 10, 20 - inside)),
                 qPrintable(QString::number(inside)));
    for (double inner : {2.3, 5.0, 10.0})
        QVERIFY2(isRed(at(image, inner, 10)), qPrintable(QString::number(inner)));
    for (double outside : {-0.3, -2.0})
        QCOMPARE(qAlpha(at(image, outside, 10)), 0);
    QCOMPARE(qAlpha(at(image, 20.3, 10)), 0);
}

void TestItemStyleBehaviour::paintFill_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<double>("backgroundOpacity");
    QTest::addColumn<bool>("visible");
    QTest::newRow("green") << QColor(Qt::green) << 1.0 << true;
    QTest::newRow("transparent") << QColor(Qt::transparent) << 1.0 << false;
    QTest::newRow("opacity 0") << QColor(Qt::green) << 0.0 << false;
}

void TestItemStyleBehaviour::paintFill()
{
    QFETCH(QColor, fill);
    QFETCH(double, backgroundOpacity);
    QFETCH(bool, visible);
    Tree t;
    ImageItem *item = t.add<ImageItem>(QSizeF(20, 20)); // no photo: only the fill shows
    auto *style = static_cast<DefaultItemStyle *>(item->itemStyle());
    t.direct([&] {
        style->setFillColor(fill);
        style->setBackgroundOpacity(backgroundOpacity);
        style->setStencilId(QStringLiteral("stencil_01.png"));
    });
    QCOMPARE(style->hasVisibleFill(), visible);
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    RecordingGraphics graphics(item, &scene, true);
    const QImage image = paintStyle(item, &graphics, &scene);
    QCOMPARE(graphics.contentCalls, 0);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) != 0;
    if (!visible)
        QCOMPARE(painted, 0);
    else
        QVERIFY(painted > 0);
}

void TestItemStyleBehaviour::paintStencil()
{
    const ResourceDefinition *stencil =
        ResourceFactory::instance()->resource(ResourceFactory::Stencil, QStringLiteral("stencil_01.png"));
    QVERIFY(stencil);
    const QImage mask =
        stencil->sourceImage().scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(!mask.isNull());
    for (const QString &id : {QStringLiteral("stencil_01.png"), QStringLiteral("nothing.png")}) {
        Tree t;
        PhotoItem *item = t.add<PhotoItem>(QSizeF(20, 20));
        auto *style = static_cast<DefaultItemStyle *>(item->itemStyle());
        t.direct([&] { style->setStencilId(id); });
        GraphicsScene scene(GraphicsScene::OrderPdfContext);
        RecordingGraphics graphics(item, &scene, true);
        const QImage image = paintStyle(item, &graphics, &scene);
        int mismatches = 0;
        int opaque = 0;
        int clear = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                const int alpha = qAlpha(image.pixel(x + int(Offset * Scale), y + int(Offset * Scale)));
                const int expected = id == QLatin1String("nothing.png") ? 255 : qAlpha(mask.pixel(x, y));
                if (expected > 200) {
                    ++opaque;
                    mismatches += !(alpha > 150 && isRed(image.pixel(x + 40, y + 40)));
                } else if (expected < 50) {
                    ++clear;
                    mismatches += alpha > 100;
                }
            }
        }
        // Scaling blurs the mask's edges; those pixels may differ.
        QVERIFY2(mismatches <= (opaque + clear) / 20, qPrintable(id + QString::number(mismatches)));
        QVERIFY(opaque > 0);
        if (id == QLatin1String("stencil_01.png"))
            QVERIFY(clear > 0);
    }
}

void TestItemStyleBehaviour::paintNotLive()
{
    auto item = std::make_unique<PhotoItem>();
    item->initialize(QPointF(0, 0), QSizeF(20, 20));
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    RecordingGraphics graphics(item.get(), &scene, true);
    for (ItemStyle *style : {ItemStyle::createItemStyle(QStringLiteral("DefaultImageItemStyle")),
                             ItemStyle::createItemStyle(QStringLiteral("BackgroundColorItemStyle")),
                             ItemStyle::createItemStyle(
                                 ItemStyle::availableItemStyles(QStringLiteral("ImageItem")).last().first)}) {
        item->setItemStyle(style);
        const QImage image = paintStyle(item.get(), &graphics, &scene);
        QCOMPARE(graphics.contentCalls, 0);
        QCOMPARE(image.pixel(40 + 20, 40 + 20), QColor(Qt::transparent).rgba());
    }
}

void TestItemStyleBehaviour::borderStyleClipAndMissingBorder()
{
    Tree t;
    PhotoItem *item = t.add<PhotoItem>(QSizeF(60, 40));
    auto *style = new BorderImageItemStyle;
    style->initWithBorderId(QStringLiteral("vintage01.png"));
    t.direct([&] { item->setItemStyle(style); });
    const auto *definition = dynamic_cast<const StretchImageDefinition *>(
        ResourceFactory::instance()->resource(ResourceFactory::Border, QStringLiteral("vintage01.png")));
    QVERIFY(definition);
    const QRectF inner = QRectF(0, 0, 60, 40)
                             .adjusted(definition->offsetLeft, definition->offsetTop,
                                       -definition->offsetRight, -definition->offsetBottom);
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    {
        RecordingGraphics graphics(item, &scene, true);
        paintStyle(item, &graphics, &scene);
        QCOMPARE(graphics.contentCalls, 1);
        QVERIFY(graphics.clipped);
        QVERIFY(std::abs(graphics.clipBounds.width() - inner.width()) < 1e-6);
        QVERIFY(std::abs(graphics.clipBounds.height() - inner.height()) < 1e-6);
    }
    {
        // While editing the whole photo shows.
        t.direct([&] { item->setIsEditing(true); });
        RecordingGraphics graphics(item, &scene, true);
        paintStyle(item, &graphics, &scene);
        QCOMPARE(graphics.contentCalls, 1);
        QVERIFY(!graphics.clipped);
        t.direct([&] { item->setIsEditing(false); });
    }
    {
        // adjustClip with an empty rectangle uses the frame's inside.
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        PaintContext context;
        context.painter = &painter;
        style->adjustClip(context, QRectF());
        QCOMPARE(painter.clipBoundingRect(), inner);
    }
    {
        // A border without resource still shows the photo, plainly.
        LogCapture log;
        t.direct([&] { style->setBorderId(QStringLiteral("removed.png")); });
        RecordingGraphics graphics(item, &scene, true);
        const QImage image = paintStyle(item, &graphics, &scene);
        QCOMPARE(graphics.contentCalls, 1);
        QVERIFY(isRed(at(image, 30, 20)));
        QVERIFY(log.contains(QStringLiteral("sanity check failed")));
    }
}

void TestItemStyleBehaviour::borderPictureTarget_data()
{
    QTest::addColumn<QString>("borderId");
    QTest::addColumn<int>("sceneContext");
    QTest::addColumn<bool>("grown");
    QTest::addColumn<double>("rotation");
    QTest::newRow("photo strip, editor")
        << "photostrip01.png" << int(GraphicsScene::EditorContext) << true << 0.0;
    QTest::newRow("photo strip, order PDF")
        << "photostrip01.png" << int(GraphicsScene::OrderPdfContext) << false << 0.0;
    QTest::newRow("vintage, editor") << "vintage01.png" << int(GraphicsScene::EditorContext) << false << 0.0;
    // A turned box keeps its border, on screen and in print.
    for (const double rotation : {90.0, 180.0, 270.0, 120.0}) {
        for (const int context : {int(GraphicsScene::EditorContext), int(GraphicsScene::OrderPdfContext)}) {
            QTest::newRow(
                qPrintable(QStringLiteral("vintage turned by %1, %2")
                               .arg(rotation)
                               .arg(context == GraphicsScene::EditorContext ? "editor" : "order PDF")))
                << "vintage01.png" << context << false << rotation;
        }
    }
}

void TestItemStyleBehaviour::borderPictureTarget()
{
    QFETCH(QString, borderId);
    QFETCH(int, sceneContext);
    QFETCH(bool, grown);
    QFETCH(double, rotation);
    const auto *definition = dynamic_cast<const StretchImageDefinition *>(
        ResourceFactory::instance()->resource(ResourceFactory::Border, borderId));
    QVERIFY(definition);
    // Where the picture itself is opaque along its left edge.
    const QImage reference = definition->image(QRectF(0, 0, 40, 40), Scale);
    QVERIFY(!reference.isNull());
    int row = -1;
    for (int y = 0; y < reference.height() && row < 0; ++y)
        if (qAlpha(reference.pixel(0, y)) == 255)
            row = y;
    QVERIFY(row >= 0);

    Tree t;
    ImageItem *item = t.add<ImageItem>(QSizeF(40, 40));
    auto *style = new BorderImageItemStyle;
    style->initWithBorderId(borderId);
    t.direct([&] { item->setItemStyle(style); });
    GraphicsScene scene(sceneContext);
    RecordingGraphics graphics(item, &scene, true);
    const QImage image = paintStyle(item, &graphics, &scene, rotation);
    // The picture's opaque left edge, where the turned box puts it.
    const QPointF centre = itemToPicture(item, rotation).map(QPointF(0.5 / Scale, (row + 0.5) / Scale));
    const QPoint edge(int(std::floor(centre.x())), int(std::floor(centre.y())));
    QVERIFY2(qAlpha(image.pixel(edge)) > 0, qPrintable(QStringLiteral("%1, %2").arg(edge.x()).arg(edge.y())));
    if (rotation != 0)
        return;
    // Three quarters of a device pixel more on each side only for photo strips in the editor.
    const int left = int(Offset * Scale);
    QCOMPARE(qAlpha(image.pixel(left - 1, left + row)) > 0, grown);
}

void TestItemStyleBehaviour::backgroundStyles()
{
    Tree t;
    PhotoItem *item = t.add<PhotoItem>(QSizeF(20, 20));
    auto *background = new BackgroundColorItemStyle;
    background->initDefaults();
    t.direct([&] {
        item->setItemStyle(background);
        background->setBackgroundAlpha(0);
    });
    QVERIFY(!background->hasVisibleFill());
    GraphicsScene scene(GraphicsScene::OrderPdfContext);
    RecordingGraphics graphics(item, &scene, false);
    const QImage image = paintStyle(item, &graphics, &scene);
    QCOMPARE(graphics.contentCalls, 1);
    QCOMPARE(graphics.opacity, 0.0);
    QCOMPARE(qAlpha(at(image, 10, 10)), 0);

    SpineBackgroundColorStyle spine;
    spine.initDefaults();
    QVERIFY(!spine.hasVisibleFill());
    spine.setColor(Qt::red);
    QVERIFY(spine.hasVisibleFill());
    std::unique_ptr<ItemStyle> back = readStyle(
        xmlOf(&spine).section(QStringLiteral("<root>"), 1).section(QStringLiteral("</root>"), 0, 0));
    QCOMPARE(static_cast<SpineBackgroundColorStyle *>(back.get())->color(), QColor(Qt::red));
    QCOMPARE(static_cast<SpineBackgroundColorStyle *>(back.get())->originalColor(), QColor(Qt::transparent));
}

VELMORA_TEST_MAIN(TestItemStyleBehaviour)
#include "tst_itemstylebehaviour.moc"
