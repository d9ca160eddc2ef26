// Image placements and their list: counters, identifiers and copies, the aspect ratio per kind
// and what a placement takes from an image box or a text box.
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/Storable.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

using namespace velmora::test;

namespace {

// Fixture for one test: a project with its own file, connected to its root, holding one 210 x 297
// sheet. The project is a direct member and goes with the fixture. The sheet is handed to the
// project, and no test deletes it.
struct Tree
{
    Tree()
    {
        // The error text is dropped and only the outcome is kept. A QVERIFY in here would merely
        // leave the constructor and let the test run on, so tests that rely on the project's file
        // check fileCreated themselves.
        QString error;
        fileCreated = project.createFile(error);
        project.connectToRoot();
        sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
    }
    template <class T> T *add(const QPointF &pos, const QSizeF &size)
    {
        auto *item = new T;
        item->initialize(pos, size);
        // Suspending undo keeps setup steps off the stack. Each suspendUndo() needs its
        // resumeUndo(), or later changes would go unrecorded too.
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        return item;
    }

    Project project;
    bool fileCreated = false;
    Sheet *sheet = nullptr;
};

QString styleXml(const ItemStyle *style)
{
    // toXmlData() is not const, hence the cast. Comparing the saved text shows that two style
    // objects hold the same values although their addresses differ.
    return QString::fromUtf8(const_cast<ItemStyle *>(style)->toXmlData(Storable::File));
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once per row.
class TestImagePlacement : public QObject
{
    Q_OBJECT

private slots:
    void listCounters();
    void identifiers();
    void linkAspectRatio_data();
    void linkAspectRatio();
    void boxAndTextAspectRatios();
    void fromImageItem();
    void styleIsNotOwned();
    void linkThatCannotBeHadEmptiesItsFrame_data();
    void linkThatCannotBeHadEmptiesItsFrame();
};

void TestImagePlacement::listCounters()
{
    ImagePlacementList list;
    QCOMPARE(list.imageCount(), 0);
    QCOMPARE(list.textCount(), 0);
    // Kinds 0 and 1 both count as images and kind 2 counts as text, so these four give 2 images
    // and 2 texts.
    for (int kind : {0, 1, 2, 2})
        list.append(ImagePlacement(kind));
    QCOMPARE(list.imageCount(), 2);
    QCOMPARE(list.textCount(), 2);
    QCOMPARE(list.size(), 4);

    // Copying the list carries both counters over, and the copied placements keep their
    // identifiers.
    ImagePlacementList copy = list;
    QCOMPARE(copy.imageCount(), 2);
    QCOMPARE(copy.textCount(), 2);
    QCOMPARE(copy.first().identifier(), list.first().identifier());
    // The counters count appends: the applier takes placements out and the frame counts stay.
    copy.removeFirst();
    // Kinds 1 and 2 are left now. A recount would give one image and one text, while the counters
    // still say 2 and 2.
    copy.takeLast();
    QCOMPARE(copy.size(), 2);
    QCOMPARE(copy.imageCount(), 2);
    QCOMPARE(copy.textCount(), 2);
}

void TestImagePlacement::identifiers()
{
    // Link, kind and identifier are all this test looks at, so the URL need not lead to a file and
    // no image manager is passed.
    LinkInformation link;
    link.url = QUrl::fromLocalFile(QDir::temp().filePath("missing.jpg"));
    const ImagePlacement a(link, nullptr);
    const ImagePlacement b(link, nullptr);
    QCOMPARE(a.kind(), 0);
    QCOMPARE(a.link(), link);
    // Each construction draws a new identifier, even for an equal link; a copy, further down,
    // keeps the one it was copied from.
    QVERIFY(a.identifier() != b.identifier());
    for (const QString &id : {a.identifier(), b.identifier()}) {
        QVERIFY2(id.startsWith('{') && id.endsWith('}'), qPrintable(id));
        QVERIFY(!QUuid::fromString(id).isNull());
    }
    const ImagePlacement copy = a;
    QCOMPARE(copy.identifier(), a.identifier());
    QCOMPARE(copy.kind(), a.kind());
}

void TestImagePlacement::linkAspectRatio_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("inPreview");
    QTest::addColumn<double>("ratio");

    // The ratio is width divided by height: 4000 / 3000 = 1.333..., and 300 / 600 = 0.5 for the
    // portrait.
    QTest::newRow("landscape photo") << QSize(4000, 3000) << false << 1.3333333333333333;
    QTest::newRow("portrait photo") << QSize(300, 600) << false << 0.5;
    // Without a full-size URL the preview serves.
    QTest::newRow("preview only") << QSize(600, 200) << true << 3.0;
    // A default QSize is invalid, so the test writes no file for this row. The link then leads
    // nowhere and the ratio falls back to 1.
    QTest::newRow("unloadable") << QSize() << false << 1.0;
}

void TestImagePlacement::linkAspectRatio()
{
    QFETCH(QSize, pixels);
    QFETCH(bool, inPreview);
    QFETCH(double, ratio);

    Tree t;
    QVERIFY(t.fileCreated);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    if (pixels.isValid()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile is destroyed at the end of this block, which flushes and closes it. The
        // placement built below therefore finds the complete picture on disk.
        file.write(pngBytes(pixels, Qt::blue));
    }
    LinkInformation link;
    (inPreview ? link.thumbnailUrl : link.url) = QUrl::fromLocalFile(path);
    // One of the two URLs is set and the other stays empty. In the preview row the ratio can only
    // come from thumbnailUrl: 600 / 200 = 3.
    const ImagePlacement placement(link, t.project.imageManager());
    QCOMPARE(placement.kind(), 0);
    QCOMPARE(placement.aspectRatio(), ratio);
    QVERIFY(!placement.itemStyle());
}

void TestImagePlacement::boxAndTextAspectRatios()
{
    Tree t;
    // The box has no photo, so its own size gives the ratio: 90 / 60 = 1.5.
    auto *empty = t.add<ImageItem>(QPointF(0, 0), QSizeF(90, 60));
    const ImagePlacement box = ImagePlacement::fromImageItem(empty);
    QCOMPARE(box.kind(), 1);
    QCOMPARE(box.aspectRatio(), 1.5);
    // fromImageItem() makes a style that the placement does not delete, so whoever takes the
    // placement has to.
    delete box.itemStyle();

    // At 90 x 30 the box itself would give 3. The expected 1.0 shows that a text placement ignores
    // the size of its box.
    auto *text = t.add<TextItem>(QPointF(0, 0), QSizeF(90, 30));
    const ImagePlacement words = ImagePlacement::fromTextItem(text);
    QCOMPARE(words.kind(), 2);
    QCOMPARE(words.aspectRatio(), 1.0);
    QVERIFY(words.itemStyle());
    // The style is a separate object with equal content, so deleting it below leaves the text box
    // its own.
    QVERIFY(words.itemStyle() != text->itemStyle());
    QCOMPARE(styleXml(words.itemStyle()), styleXml(text->itemStyle()));
    delete words.itemStyle();

    QCOMPARE(ImagePlacement(2).aspectRatio(), 1.0);
    ImageItemContent content;
    content.aspectRatio = 0.75;
    // A placement made from content takes the ratio stored there as it is, is of kind 1 and has no
    // style, so there is nothing to delete.
    const ImagePlacement given = ImagePlacement::fromContent(content);
    QCOMPARE(given.kind(), 1);
    QCOMPARE(given.aspectRatio(), 0.75);
    QVERIFY(!given.itemStyle());
}

void TestImagePlacement::fromImageItem()
{
    Tree t;
    // The size is the stored photo's, not that of its externally edited form.
    ImageManager::cacheImageSize(QStringLiteral("fake4000x3000"), QSize(4000, 3000));
    // Both sizes are registered under made-up hashes, so no picture is needed. They are each
    // other's turned form: taking the external one by mistake would give 0.75 instead of 1.333.
    ImageManager::cacheImageSize(QStringLiteral("external4000x3000"), QSize(3000, 4000));
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(50, 50));
    auto *correction = new ImageCorrectionEffect;
    correction->initDefaults();
    correction->setBrightness(12);
    ImageEffectContainer effects;
    auto *grey = new GreyscaleEffect;
    grey->initDefaults();
    effects.addEffect(grey);
    t.project.suspendUndo();
    box->setImageHash(QStringLiteral("fake4000x3000"));
    box->setExternalImageHash(QStringLiteral("external4000x3000"));
    box->setImageUniqueId(QStringLiteral("unique"));
    box->setImageCorrectionEffect(correction);
    box->setImageEffects(effects);
    t.project.resumeUndo();

    const ImagePlacement placement = ImagePlacement::fromImageItem(box);
    QCOMPARE(placement.kind(), 1);
    const ImageItemContent content = placement.content();
    QCOMPARE(content.imageHash, QStringLiteral("fake4000x3000"));
    QCOMPARE(content.externalImageHash, QStringLiteral("external4000x3000"));
    QCOMPARE(content.imageUniqueId, QStringLiteral("unique"));
    QCOMPARE(content.imageSize, QSize(4000, 3000));
    QCOMPARE(placement.aspectRatio(), 4000.0 / 3000.0);
    QVERIFY(content.correctionEffect);
    // The content has a correction effect object of its own, not the one in the box. Class and
    // brightness are compared next to show that it is a true copy.
    QVERIFY(content.correctionEffect.get() != box->imageCorrectionEffect());
    QCOMPARE(content.correctionEffect->className(), QStringLiteral("ImageCorrectionEffect"));
    // The static_cast is valid because the class name was compared just before; a mismatch there
    // would have ended the test.
    QCOMPARE(static_cast<ImageCorrectionEffect *>(content.correctionEffect.get())->brightness(), 12.0);
    QCOMPARE(content.effects.effects().size(), 1);
    QCOMPARE(content.effects.effects().first()->className(), QStringLiteral("GreyscaleEffect"));

    ItemStyle *style = placement.itemStyle();
    QVERIFY(style);
    QVERIFY(style != box->itemStyle());
    QCOMPARE(style->className(), box->itemStyle()->className());
    QCOMPARE(styleXml(style), styleXml(box->itemStyle()));
    delete style;
}

void TestImagePlacement::styleIsNotOwned()
{
    Tree t;
    auto *box = t.add<ImageItem>(QPointF(0, 0), QSizeF(50, 50));
    // A QPointer becomes null when its object is destroyed, so it tells whether the style is still
    // alive without touching it.
    QPointer<ItemStyle> style;
    {
        // Held by pointer so that the placement can be destroyed at a chosen moment while its copy
        // in the list lives on.
        auto placement = std::make_unique<ImagePlacement>(ImagePlacement::fromImageItem(box));
        style = placement->itemStyle();
        ImagePlacementList list;
        list.append(*placement);
        // Appending copies the placement but not the style: both point to the same object. If
        // placements deleted their style, it would be deleted twice.
        QCOMPARE(list.first().itemStyle(), style.data());
        placement.reset();
        QVERIFY(style);
    }
    // The list is gone now as well and the style still exists, so the test deletes it.
    QVERIFY(style);
    delete style.data();

    // A style set by the drop handling stays its owner's.
    auto *own = new ImageItem;
    own->initialize(QPointF(0, 0), QSizeF(1, 1));
    {
        ImagePlacement placement(1);
        // setItemStyle() merely stores the pointer. The style still belongs to the image box,
        // which needs it after the placement has ended.
        placement.setItemStyle(own->itemStyle());
        QCOMPARE(placement.itemStyle(), own->itemStyle());
    }
    QVERIFY(own->itemStyle());
    delete own;
}

VELMORA_TEST_MAIN(TestImagePlacement)
void TestImagePlacement::linkThatCannotBeHadEmptiesItsFrame_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<bool>("loads");
    // A frame that is laid out again still shows the photo it had; that photo has gone to another
    // frame of the layout.
    QTest::newRow("filled frame, photo that loads") << true << true;
    QTest::newRow("filled frame, bytes that are no photo") << true << false;
    QTest::newRow("empty frame, bytes that are no photo") << false << false;
}

void TestImagePlacement::linkThatCannotBeHadEmptiesItsFrame()
{
    QFETCH(bool, framed);
    QFETCH(bool, loads);
    Tree t;
    QVERIFY(t.fileCreated);
    QTemporaryDir folder;
    // Returns the path when all bytes were written and an empty string otherwise, so one check on
    // both paths covers every failure to write.
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName()
                                                                                    : QString();
    };
    const QString old = write(QStringLiteral("old.png"), pngBytes(QSize(60, 40), Qt::red));
    // The second file is named like a photo but holds a web page. It exists and can be read, so
    // the failure comes from its bytes, not from a missing file.
    const QString dropped = loads ? write(QStringLiteral("new.png"), pngBytes(QSize(40, 60), Qt::blue))
                                  : write(QStringLiteral("page.jpg"), QByteArray("<html>not a photo</html>"));
    QVERIFY(!old.isEmpty() && !dropped.isEmpty());
    auto *frame = t.add<ImageItem>(QPointF(0, 0), QSizeF(90, 60));
    if (framed) {
        QVERIFY(frame->registerImageUrl(QUrl::fromLocalFile(old), false));
    }
    // Taken after the optional first photo, so that the loading row can tell the new photo from
    // the old one.
    const QString before = frame->imageHash();

    LinkInformation link;
    link.url = QUrl::fromLocalFile(dropped);
    ImagePlacementList placements;
    placements.append(ImagePlacement(link, t.project.imageManager()));
    QList<ImageItem *> frames{frame};
    // The result is 1 in every row: a frame whose photo could not be loaded counts as handled too.
    QCOMPARE(placements.placeInto(frames, false), 1);
    if (loads) {
        QVERIFY(!frame->imageHash().isEmpty());
        QVERIFY(frame->imageHash() != before);
    } else {
        // The old photo must not stay behind. In the filled row this hash was set before, so
        // placeInto() has to clear it actively.
        QVERIFY(frame->imageHash().isEmpty());
        QVERIFY(!frame->hasContent());
    }
}

#include "tst_imageplacement.moc"
