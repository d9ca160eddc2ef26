// The editor's model copy functions: deep copies of items and styles through their clipboard
// XML (also from a worker thread), typed creation by class name, the image-box graphics of an
// object in a scene, and the image boxes of a sheet by class.
#include "LogCapture.h"
#include "PosterTree.h"
#include "TestMain.h"
#include "WorkerThread.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/ItemGroup.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"

#include <QGraphicsScene>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// An image box with a photo, a style with a shadow and one effect; in no project.
std::unique_ptr<ImageItem> makeDetachedImageBox()
{
    // The box stays free of any parent or project, so the unique_ptr is its owner and a copy has
    // to carry everything itself. Position, size, rotation, image size, style and effect each get
    // a value that clonedImageBox compares later.
    auto box = std::make_unique<ImageItem>();
    box->initialize(QPointF(12.5, 7), QSizeF(40, 30));
    box->setRotation(15);
    box->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    box->setImageSize(QSizeF(44, 33));
    auto *style = new DefaultImageItemStyle;
    style->initDefaults();
    style->setHasShadow(true);
    style->setShadowOffsetX(2.5);
    box->setItemStyle(style);
    ImageEffectContainer effects;
    auto *grey = new GreyscaleEffect;
    grey->initDefaults();
    effects.addEffect(grey);
    box->setImageEffects(effects);
    return box;
}

// Turns a result into names in the same order and keeps duplicates, so one QCOMPARE against a
// string list checks content, order and count together and prints readable names when it fails.
QStringList namesOf(const QList<ImageItem *> &items)
{
    QStringList names;
    for (const ImageItem *item : items)
        names << item->objectName();
    return names;
}

// A double page: image boxes "A" and "B", sticker "S", text "T", group "G" holding image box
// "GA" between them, and the sheet's own background boxes "bg0", "bg1", ... in layer order.
struct CollectionPage
{
    // The order of the add calls is what collectedImageBoxes_data relies on. The content layer
    // holds A, G (with GA inside) and T, the top layer S and B, so a walk over the layers meets
    // the image boxes as A, GA, S, B.
    CollectionPage()
    {
        sheet.initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        // The number of background boxes is left to initialize. They are named by counting, so the
        // tests need no fixed number of them.
        int index = 0;
        for (Item *background : sheet.backgroundLayer()->items())
            background->setObjectName(QStringLiteral("bg%1").arg(index++));
        add(new ImageItem, "A", sheet.contentLayer());
        auto *group = add(new ItemGroup, "G", sheet.contentLayer());
        add(new ImageItem, "GA", group);
        add(new TextItem, "T", sheet.contentLayer());
        add(new StickerItem, "S", sheet.topLayer());
        add(new ImageItem, "B", sheet.topLayer());
    }
    // Gives the item its geometry and name before it joins the parent, and returns it with its own
    // type, so that the group "G" can in turn be the parent of "GA".
    template <class T> T *add(T *item, const char *name, Item *parent)
    {
        item->initialize(QPointF(10, 10), QSizeF(50, 40));
        item->setObjectName(QString::fromLatin1(name));
        parent->addItem(item);
        return item;
    }
    // Reads the names back from the layer, so that an expected list follows whatever backgrounds
    // the sheet really has.
    QStringList backgroundNames() const
    {
        QStringList names;
        for (const Item *background : sheet.backgroundLayer()->items())
            names << background->objectName();
        return names;
    }
    // Held by value, so the sheet lives as long as the page. The pointers collected from it are
    // valid only while the page is in scope.
    Sheet sheet;
};

} // namespace

// Qt Test runs the private slots one after the other. A slot with the suffix _data fills the table
// for the slot of the same name, which then runs once per row and reads its columns with QFETCH.
class TestModelCopies : public QObject
{
    Q_OBJECT
private slots:
    void clonedImageBox_data();
    void clonedImageBox();
    void clonedStyleIsIndependent();
    void nullSources();
    void creationByClassName_data();
    void creationByClassName();
    void collectedImageBoxes_data();
    void collectedImageBoxes();
    void imageBoxGraphics_data();
    void imageBoxGraphics();
};

void TestModelCopies::clonedImageBox_data()
{
    // Both rows run the same checks, so a copy made on a worker thread has to be indistinguishable
    // from one made on the GUI thread, down to the thread it belongs to.
    QTest::addColumn<bool>("fromWorker");
    QTest::newRow("GUI thread") << false;
    QTest::newRow("worker thread") << true;
}

void TestModelCopies::clonedImageBox()
{
    QFETCH(bool, fromWorker);
    std::unique_ptr<ImageItem> source = makeDetachedImageBox();
    // The lambda captures a plain pointer, so ownership stays with `source`, which must outlive
    // the call on the worker thread.
    const ImageItem *raw = source.get();
    Item *made = fromWorker ? runOnWorkerThread([raw] { return cloneItem(raw); }) : cloneItem(raw);
    // The cast gives null for a null result as well as for an item of another class, so the check
    // that follows covers both cases.
    std::unique_ptr<ImageItem> copy(qobject_cast<ImageItem *>(made));
    QVERIFY(copy);
    QVERIFY(copy.get() != source.get());
    QVERIFY(!copy->parent());
    // A QObject belongs to the thread that created it. A copy made on the worker therefore has to
    // be handed over to the GUI thread before it is returned, or this comparison fails in the
    // second row.
    QCOMPARE(copy->thread(), qApp->thread());
    QCOMPARE(copy->imageHash(), source->imageHash());
    QCOMPARE(copy->pos(), source->pos());
    QCOMPARE(copy->size(), source->size());
    QCOMPARE(copy->rotation(), source->rotation());
    QCOMPARE(copy->imageSize(), source->imageSize());

    ItemStyle *copiedStyle = copy->itemStyle();
    QVERIFY(copiedStyle);
    // The style must be a second object, not a shared one. Its thread is checked separately
    // because moving a QObject to another thread takes along only its children, and the style need
    // not be one.
    QVERIFY(copiedStyle != source->itemStyle());
    QCOMPARE(copiedStyle->thread(), qApp->thread());
    QCOMPARE(copiedStyle->className(), source->itemStyle()->className());
    QCOMPARE(copiedStyle->hasShadow(), true);
    QCOMPARE(copiedStyle->shadowOffsetX(), 2.5);

    const ImageEffectContainer copiedEffects = copy->imageEffects();
    const ImageEffectContainer sourceEffects = source->imageEffects();
    QCOMPARE(copiedEffects.effects().size(), 1);
    QCOMPARE(copiedEffects.effects().first()->className(), QStringLiteral("GreyscaleEffect"));
    // Equal hashes compare the effects as a whole, beyond the count and the class name checked
    // just before.
    QCOMPARE(copiedEffects.effectsHash(), sourceEffects.effectsHash());

    // The proof that the copy is deep: the copied style goes from 2.5 to 9 and the source must
    // still read 2.5.
    copiedStyle->setShadowOffsetX(9);
    QCOMPARE(source->itemStyle()->shadowOffsetX(), 2.5);
}

void TestModelCopies::clonedStyleIsIndependent()
{
    // The source style stands on the stack and belongs to no item, which shows that a style can be
    // copied by itself.
    DefaultImageItemStyle style;
    style.initDefaults();
    style.setHasShadow(true);
    style.setShadowOffsetX(3);
    std::unique_ptr<ItemStyle> copy(cloneItemStyle(&style));
    QVERIFY(copy);
    QVERIFY(qobject_cast<DefaultImageItemStyle *>(copy.get()));
    // Without a parent the unique_ptr is the one owner. A parent would delete the style a second
    // time.
    QVERIFY(!copy->parent());
    QCOMPARE(copy->shadowOffsetX(), 3.0);
    // Both kinds of value are changed in the copy, a number (3 to 8) and a flag (true to false),
    // and both must stay as they were in the source.
    copy->setShadowOffsetX(8);
    copy->setHasShadow(false);
    QCOMPARE(style.shadowOffsetX(), 3.0);
    QVERIFY(style.hasShadow());
}

void TestModelCopies::nullSources()
{
    // A null source is valid input: the copy functions answer null and the collector an empty
    // list, with or without a class name.
    QCOMPARE(cloneItem(nullptr), nullptr);
    QCOMPARE(cloneItemStyle(nullptr), nullptr);
    QVERIFY(collectImageItems(nullptr, QString()).isEmpty());
    QVERIFY(collectImageItems(nullptr, QStringLiteral("ImageItem")).isEmpty());
}

void TestModelCopies::creationByClassName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("asItem");
    QTest::addColumn<QString>("itemClass");
    QTest::addColumn<QString>("styleClass");
    QTest::addColumn<bool>("unknown");
    // `asItem` selects which of the two creation functions is called. `unknown` says whether the
    // log must report the class, which is a separate matter from getting no object.
    QTest::newRow("image box") << "ImageItem" << true << "ImageItem"
                               << "" << false;
    QTest::newRow("sticker") << "StickerItem" << true << "StickerItem"
                             << "" << false;
    // Made by the factory, but no item: deleted at once (the leak checker sees any left over).
    QTest::newRow("a style as item") << "DefaultTextItemStyle" << true << ""
                                     << "" << false;
    QTest::newRow("style") << "DefaultImageItemStyle" << false << ""
                           << "DefaultImageItemStyle" << false;
    // The class exists but is of the wrong kind, so the result is null while the log must not call
    // it unknown.
    QTest::newRow("an item as style") << "ImageItem" << false << ""
                                      << "" << false;
    QTest::newRow("unknown as item") << "NoSuchModelClass" << true << ""
                                     << "" << true;
    QTest::newRow("unknown as style") << "NoSuchModelClass" << false << ""
                                      << "" << true;
}

void TestModelCopies::creationByClassName()
{
    QFETCH(QString, className);
    QFETCH(bool, asItem);
    QFETCH(QString, itemClass);
    QFETCH(QString, styleClass);
    QFETCH(bool, unknown);
    // The capture has to exist before the creation call, or the message of an unknown class would
    // be missed.
    LogCapture log;
    if (asItem) {
        // The caller owns what the function returns, and the unique_ptr deletes it at the end of
        // the block. A null result is compared as a default QString, so one comparison serves both
        // created objects and refusals.
        std::unique_ptr<Item> item(createItemFromClassName(className));
        QCOMPARE(item ? item->className() : QString(), itemClass);
    } else {
        std::unique_ptr<ItemStyle> style(createItemStyleFromClassName(className));
        QCOMPARE(style ? style->className() : QString(), styleClass);
    }
    // Compared in both directions: the message must appear for an unknown class and must be absent
    // for a known one.
    QCOMPARE(log.contains(QStringLiteral("Unknown Model class:")), unknown);
}

void TestModelCopies::collectedImageBoxes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("backgroundsFirst");
    // The grouped box stands at its group's place; layers are walked, never returned.
    QTest::newRow("ImageItem") << "ImageItem" << QStringList{"A", "GA", "B"} << false;
    QTest::newRow("every kind") << "" << QStringList{"A", "GA", "S", "B"} << true;
    // The class name is matched exactly, not by inheritance. A sticker can be returned as an
    // ImageItem pointer, yet the row "ImageItem" leaves S out and this row leaves A, GA and B out.
    QTest::newRow("StickerItem") << "StickerItem" << QStringList{"S"} << false;
    QTest::newRow("text boxes are no image boxes") << "TextItem" << QStringList{} << false;
    QTest::newRow("layers") << "Layer" << QStringList{} << false;
    QTest::newRow("unknown class") << "NoSuchClass" << QStringList{} << false;
}

void TestModelCopies::collectedImageBoxes()
{
    QFETCH(QString, className);
    QFETCH(QStringList, expected);
    QFETCH(bool, backgroundsFirst);
    CollectionPage page;
    // Guards the row with `backgroundsFirst`: on a sheet without backgrounds it would pass without
    // testing that they come first.
    QVERIFY(!page.backgroundNames().isEmpty());
    if (backgroundsFirst)
        expected = page.backgroundNames() + expected;
    QCOMPARE(namesOf(collectImageItems(&page.sheet, className)), expected);
}

void TestModelCopies::imageBoxGraphics_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("sceneOfOurs");
    QTest::addColumn<bool>("found");
    QTest::newRow("image box") << "image" << true << true;
    QTest::newRow("sticker") << "sticker" << true << true;
    QTest::newRow("text box") << "text" << true << false;
    QTest::newRow("object without graphics") << "plain" << true << false;
    QTest::newRow("no object") << "" << true << false;
    // The chosen object is a proper image box here. Only the scene differs, a plain
    // QGraphicsScene, and that alone must make the lookup answer null.
    QTest::newRow("scene of the toolkit") << "image" << false << false;
}

void TestModelCopies::imageBoxGraphics()
{
    QFETCH(QString, object);
    QFETCH(bool, sceneOfOurs);
    QFETCH(bool, found);
    // Declared before the scenes, so the tree and `plain` are destroyed after them and no scene
    // outlives the objects it shows.
    PosterTree tree;
    QObject plain;
    QObject *chosen = nullptr;
    if (object == QLatin1String("image"))
        chosen = tree.add<ImageItem>(QRectF(10, 10, 40, 30));
    else if (object == QLatin1String("sticker"))
        chosen = tree.add<StickerItem>(QRectF(10, 10, 40, 30));
    else if (object == QLatin1String("text"))
        chosen = tree.add<TextItem>(QRectF(10, 10, 40, 30));
    else if (object == QLatin1String("plain"))
        chosen = &plain;
    GraphicsScene ours(GraphicsScene::OrderPdfContext);
    QGraphicsScene theirs;
    QGraphicsScene *scene = sceneOfOurs ? static_cast<QGraphicsScene *>(&ours) : &theirs;
    ImageItemGraphics *graphics = imageItemGraphics(chosen, scene);
    QCOMPARE(graphics != nullptr, found);
    if (found) {
        QCOMPARE(graphics->imageItem(), chosen);
        // A second lookup must give the same graphics object, so asking again does not create
        // another one for the same item.
        QCOMPARE(imageItemGraphics(chosen, scene), graphics);
    }
}

VELMORA_TEST_MAIN(TestModelCopies)
#include "tst_modelcopies.moc"
