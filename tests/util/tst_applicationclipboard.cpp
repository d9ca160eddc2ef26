// The application clipboard: staging and publishing copies, the availability flags and the
// descriptor read back, the XML and stream forms of the payloads, the styles and effects held in
// the process, the log lines of misuse, unreadable payloads from other programs, a second
// instance reading a copy, and the animation flag.
#include "../model/ProductFixture.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestImageEffect.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/DbFile.h"
#include "model/CoverSheet.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/ImageManager.h"
#include "util/MimeTypes.h"

#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <stdexcept>

using namespace velmora::test;

namespace {

// An item whose writer throws, as a faulty model class would.
class ThrowingItem : public Item
{
    Q_OBJECT

public:
    // Throws for every mode. The message text matters: throwingWriterPublishesNothing expects it
    // at the end of the logged line.
    void saveToNode(XmlElement &, SaveMode) override { throw std::runtime_error("writer failed on purpose"); }
};

// A project with a product and a file: a cover and a double page holding a box with a photo, two
// text boxes, a sticker with a photo and two boxes without photo; a second double page holds a
// box with another photo.
struct Fixture
{
    // The file is created first, since the photos are registered with the project further down.
    // Undo is suspended while the sheets and boxes are built, so that the setup is not recorded as
    // user steps.
    Fixture()
    {
        // The error text is dropped here. A constructor cannot fail a test, so the result is kept
        // in fileCreated for a test to check.
        QString error;
        fileCreated = project.createFile(error);
        project.setProduct(product.get());
        project.connectToRoot();
        project.suspendUndo();
        cover = new CoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5);
        project.addSheet(cover);
        spread = addSpread();
        // All boxes measure 60 by 40, and the positions keep them from overlapping: on the top row
        // they span 20 to 80, 150 to 210 and 250 to 310.
        photoBox = add<ImageItem>(spread, QPointF(20, 20));
        firstText = add<TextItem>(spread, QPointF(150, 20));
        secondText = add<TextItem>(spread, QPointF(150, 60));
        sticker = add<StickerItem>(spread, QPointF(250, 20));
        emptyBox = add<ImageItem>(spread, QPointF(20, 150));
        secondEmptyBox = add<ImageItem>(spread, QPointF(150, 150));
        nextSpread = addSpread();
        nextPhotoBox = add<ImageItem>(nextSpread, QPointF(20, 20));
        // The three pictures differ in size and colour, so their hashes differ too and each one
        // counts as a separate image record in a copy.
        show(photoBox, pngBytes(QSize(8, 8), Qt::red), QStringLiteral("unique-red"));
        show(sticker, pngBytes(QSize(6, 6), Qt::blue), QStringLiteral("unique-blue"));
        show(nextPhotoBox, jpegBytes(QSize(12, 8), Qt::green), QStringLiteral("unique-green"));
        project.resumeUndo();
    }

    DoublePageSheet *addSpread()
    {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        project.addSheet(sheet);
        return sheet;
    }

    // Gives the item its geometry before it enters the layer and returns it with its own type, so
    // the fields above need no cast.
    template <class T> T *add(Sheet *sheet, const QPointF &pos)
    {
        auto *item = new T;
        item->initialize(pos, QSizeF(60, 40));
        sheet->contentLayer()->addItem(item);
        return item;
    }

    // Registers the bytes with the project to get their hash, then points the item at that hash. A
    // sticker can be passed as well, because StickerItem derives from ImageItem; the staging rows
    // show that it still does not count as an image box.
    void show(ImageItem *item, const QByteArray &bytes, const QString &uniqueId)
    {
        const QString hash = project.imageManager()->registerImageData(bytes, DbFile::PhotoImage, QString());
        // The item has an undo state of its own that is suspended and resumed in a pair, apart
        // from the one of the project.
        PropertyObserver::suspendUndo(item);
        item->setImageHash(hash);
        item->setImageUniqueId(uniqueId);
        PropertyObserver::resumeUndo(item);
    }

    // Declared before the project on purpose. Members are destroyed in reverse order, so the
    // project, which was given a plain pointer to the product, goes first.
    std::unique_ptr<Product> product = ProductFixture().make();
    Project project;
    bool fileCreated = false;
    CoverSheet *cover = nullptr;
    DoublePageSheet *spread = nullptr;
    DoublePageSheet *nextSpread = nullptr;
    ImageItem *photoBox = nullptr;
    TextItem *firstText = nullptr;
    TextItem *secondText = nullptr;
    StickerItem *sticker = nullptr;
    // The two empty boxes never get a hash, so copying them stages items without image data.
    ImageItem *emptyBox = nullptr;
    ImageItem *secondEmptyBox = nullptr;
    ImageItem *nextPhotoBox = nullptr;
};

// Names the content stage() puts on the clipboard. The enum is also a column type in the staging
// table, which is why it is declared as a metatype further down.
enum class Stage
{
    TwoTextBoxes,
    ImageAndText,
    Sticker,
    DoublePageAndCover,
    TwoItemsOneScreenshot,
    ImageBoxesWithoutPhoto,
    OneImageBoxWithoutPhoto,
    OnlyEffects,
    OnlyTextStyle,
    ImageStyleAndEffects,
    PlainText,
    TextHtmlAndApplicationHtml,
};

QPixmap screenshot(const QColor &color)
{
    QPixmap pixmap(4, 3);
    pixmap.fill(color);
    return pixmap;
}

// Two containers made with the same amount compare equal, so a test can build the expected value
// afresh instead of keeping the one it staged.
ImageEffectContainer effectsOf(double amount)
{
    ImageEffectContainer effects(false, QStringLiteral("Custom look"));
    effects.addEffect(new TestImageEffect(amount));
    return effects;
}

// Performs one complete copy: begin, the setters of the chosen kind, then commit. Setters outside
// such a pair stage nothing and log a warning, as misuseIsLogged shows.
void stage(Fixture &t, Stage kind)
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    const QPixmap shot = screenshot(Qt::darkCyan);
    switch (kind) {
    case Stage::TwoTextBoxes:
        clipboard->setItems({t.firstText, t.secondText}, {shot, shot});
        break;
    case Stage::ImageAndText:
        clipboard->setItems({t.photoBox, t.firstText}, {shot, shot});
        break;
    case Stage::Sticker:
        clipboard->setItems({t.sticker}, {shot});
        break;
    case Stage::DoublePageAndCover:
        clipboard->setSheets({t.nextSpread, t.cover});
        break;
    case Stage::TwoItemsOneScreenshot:
        // One screenshot for two items, so they cannot be matched up. The row for this kind
        // expects that no screenshots are published at all.
        clipboard->setItems({t.firstText, t.photoBox}, {shot});
        break;
    case Stage::ImageBoxesWithoutPhoto:
        clipboard->setItems({t.emptyBox, t.secondEmptyBox}, {shot, shot});
        break;
    case Stage::OneImageBoxWithoutPhoto:
        clipboard->setItems({t.emptyBox}, {shot});
        break;
    case Stage::OnlyEffects:
        // Effects without an image style; the row for this kind expects neither a signal nor any
        // change in what is held.
        clipboard->setImageEffects(effectsOf(0.75));
        break;
    case Stage::OnlyTextStyle:
        clipboard->setTextStyle(t.firstText->itemStyle());
        break;
    case Stage::ImageStyleAndEffects:
        clipboard->setImageStyle(t.photoBox->itemStyle());
        clipboard->setImageEffects(effectsOf(0.25));
        break;
    case Stage::PlainText:
        clipboard->setText(QStringLiteral("plain words"));
        break;
    case Stage::TextHtmlAndApplicationHtml:
        clipboard->setText(QStringLiteral("rich words"));
        clipboard->setHtml(QStringLiteral("<b>rich</b> words"));
        clipboard->setApplicationHtml(QStringLiteral("<p><b>rich</b> words</p>"));
        break;
    }
    clipboard->commit();
}

// Takes the list by value and returns it sorted, because the order in which the clipboard reports
// its formats is of no interest.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The object belongs to the clipboard and may be gone once the content changes. Tests compare the
// pointer to see whether something new was published, and do not read through an old one.
const QMimeData *systemMimeData()
{
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

using Payloads = QList<std::pair<QString, QByteArray>>;

// Puts formats with the given bytes on the system clipboard, as another program could.
void putOnSystemClipboard(const Payloads &formats)
{
    // No parent and no delete are needed: setMimeData takes ownership of the object.
    auto *data = new QMimeData;
    for (const auto &[format, bytes] : formats)
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Big-endian stream forms written by hand.
QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    // Puts the highest byte first through shifts of 24, 16, 8 and 0 bits. The value 258, which is
    // 0x0102, becomes 00 00 01 02.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// The form QDataStream gives a QString: a byte count followed by UTF-16 units, high byte first. A
// null string is the count 0xffffffff with nothing after it, while an empty one has the count 0,
// so the two stay distinct.
QByteArray streamedString(const QString &text)
{
    if (text.isNull())
        return be32(0xffffffffu);
    // The count is in bytes, two per unit: "Ab" gives 00 00 00 04 and then 00 41 00 62.
    QByteArray bytes = be32(quint32(text.size() * 2));
    for (QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xff);
    }
    return bytes;
}

// The order of the fields is the wire format: two strings, four 32-bit numbers and three single
// bytes for the flags. With two null strings that makes 4 + 4 + 16 + 3 = 27 bytes.
QByteArray descriptorBytes(const ClipDescriptor &d)
{
    return streamedString(d.documentId) + streamedString(d.productId) + be32(quint32(d.pageCount)) +
           be32(quint32(d.sheetCount)) + be32(quint32(d.itemCount)) + be32(quint32(d.imageCount)) +
           QByteArray(1, char(d.allTextItems)) + QByteArray(1, char(d.allImageItems)) +
           QByteArray(1, char(d.allEmbossingTextItems));
}

// One image record: hash, unique id, then the data with its length in front. The payload starts
// with the number of records, which the callers add themselves.
QByteArray recordBytes(const QString &hash, const QString &uniqueId, const QByteArray &data)
{
    return streamedString(hash) + streamedString(uniqueId) + be32(quint32(data.size())) + data;
}

// The element of a sheet written in file mode under "root", with its own id blanked: the content
// a copy must keep.
QString sheetContent(const QDomDocument &written)
{
    QDomElement element = written.documentElement().firstChildElement();
    // A copy has a new sheet id, so the id has to be blanked before two sheets can be compared. An
    // element is a handle into its document, so this changes the document passed in despite the
    // const reference.
    element.setAttribute(QStringLiteral("sheetId"), QString());
    QString text;
    QTextStream stream(&text);
    element.save(stream, 1);
    return text;
}

// Both sides of a comparison have to be written in the same mode, so this uses file mode as the
// parsed form does.
QString sheetContent(Sheet *sheet)
{
    return sheetContent(writtenInRoot(sheet, Storable::File));
}

QString sheetContent(const QByteArray &writtenInRootXml)
{
    QDomDocument document;
    Storable::parseDocument(writtenInRootXml, &document);
    return sheetContent(document);
}

} // namespace

// Needed for QTest::addColumn and QFETCH to carry the enum. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Stage)

class TestApplicationClipboard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, init before every test and every data
    // row, and cleanupTestCase once after the last.
    void initTestCase();
    void init();

    void staging_data();
    void staging();
    void xmlPayloads();
    void streamPayloadsMatchTheirBytes();
    void heldStylesOutliveTheSystemClipboard();
    void stylesAreNewObjects();
    void noSystemMimeDataClearsEveryFlag();

    void misuseIsLogged_data();
    void misuseIsLogged();
    void secondBeginStartsAfresh();
    void throwingWriterPublishesNothing();
    void systemChangesAreSignalled();
    void animationFlag();

    void unreadablePayloads_data();
    void unreadablePayloads();
    void cutStreamsReadAsNothing();
    void foreignElementsAreSkipped();
    void oversizedXmlReadsAsNothing();
    void recordsAreReturnedAsRead();

    void secondInstanceReadsACopy();

    void cleanupTestCase();

private:
    // The fixture of the tests that change no model object.
    Fixture &shared()
    {
        // Built on first use and then kept, as creating the project file and the pictures for
        // every row would be repeated work. A test that alters the model makes its own Fixture
        // instead, since a change here would reach the tests that run later.
        if (!mShared)
            mShared = std::make_unique<Fixture>();
        return *mShared;
    }

    std::unique_ptr<Fixture> mShared;
};

void TestApplicationClipboard::initTestCase()
{
    // Makes the class known to Storable by name. Names it does not know are logged as unknown
    // model classes, as foreignElementsAreSkipped shows.
    Storable::registerClass<TestImageEffect>();
}

void TestApplicationClipboard::cleanupTestCase()
{
    // Releases the project while the application object still exists, instead of leaving it to the
    // destructor of the test class.
    mShared.reset();
}

void TestApplicationClipboard::init()
{
    // A known text on the system clipboard lets a test see whether a commit replaced it. The
    // styles and effects held by the clipboard object are not reset here: that object lives as
    // long as the process, so they carry over from test to test.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestApplicationClipboard::staging_data()
{
    using C = ApplicationClipboard;
    QTest::addColumn<Stage>("kind");
    QTest::addColumn<QStringList>("formats"); // empty: the system clipboard keeps "before"
    QTest::addColumn<int>("changedSignals");
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<int>("sheetCount");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<int>("screenshotCount");
    QTest::addColumn<bool>("allText");
    QTest::addColumn<bool>("allImage");
    // The flags in this column must all be set and those in the next must all be clear. Flags in
    // neither are left open, for instance styles still held from an earlier row.
    QTest::addColumn<uint>("flagsSet");
    QTest::addColumn<uint>("flagsClear");

    const QString item = mimeTypeCopyItem();
    const QString shots = mimeTypeCopyItemScreenshot();
    const QString images = mimeTypeCopyImageData();
    const QString clip = mimeTypeCopyClipData();
    // These flags follow from the published copy data, so rows that publish none expect all of
    // them to be clear.
    const uint descriptorBits =
        C::HasItems | C::HasSheets | C::HasSingleImageItem | C::HasSingleTextItem | C::HasSingleImageData;

    // Without a photo the image format is missing altogether, not present and empty. Two boxes are
    // not a single text item, and copying boxes does not offer their words as plain text.
    QTest::newRow("two text boxes") << Stage::TwoTextBoxes << QStringList{item, shots, clip} << 1 << 2 << 0
                                    << 0 << 0 << 2 << true << false << uint(C::HasItems)
                                    << uint(C::HasSingleTextItem | C::HasSheets | C::HasText);
    // HasSingleImageData counts photos and not items: two items with one photo between them set
    // it.
    QTest::newRow("image box and text box")
        << Stage::ImageAndText << QStringList{item, shots, images, clip} << 1 << 2 << 0 << 0 << 1 << 2
        << false << false << uint(C::HasItems | C::HasSingleImageData)
        << uint(C::HasSingleImageItem | C::HasSingleTextItem);
    // A sticker is one item with one photo, yet it counts neither as an image box nor towards "all
    // image items".
    QTest::newRow("sticker with a photo")
        << Stage::Sticker << QStringList{item, shots, images, clip} << 1 << 1 << 0 << 0 << 1 << 1 << false
        << false << uint(C::HasItems | C::HasSingleImageData) << uint(C::HasSingleImageItem);
    // The double page counts as two pages and the cover as none, which gives 2 pages for 2 sheets.
    // The one photo is that of the second double page.
    QTest::newRow("double page and cover")
        << Stage::DoublePageAndCover << QStringList{mimeTypeCopySheet(), images, clip} << 1 << 0 << 2 << 2
        << 1 << 0 << false << false << uint(C::HasSheets | C::HasSingleImageData) << uint(C::HasItems);
    // The screenshot format is missing from the list and the count is 0, because one screenshot
    // was given for two items.
    QTest::newRow("two items, one screenshot")
        << Stage::TwoItemsOneScreenshot << QStringList{item, images, clip} << 1 << 2 << 0 << 0 << 1 << 0
        << false << false << uint(C::HasItems) << uint(C::HasSheets);
    QTest::newRow("image boxes without photo")
        << Stage::ImageBoxesWithoutPhoto << QStringList{item, shots, clip} << 1 << 2 << 0 << 0 << 0 << 2
        << false << true << uint(C::HasItems) << uint(C::HasSingleImageItem | C::HasSingleImageData);
    // HasSingleImageItem needs one image box and does not ask for a photo; HasSingleImageData
    // does, so it stays clear.
    QTest::newRow("one image box without photo")
        << Stage::OneImageBoxWithoutPhoto << QStringList{item, shots, clip} << 1 << 1 << 0 << 0 << 0 << 1
        << false << true << uint(C::HasItems | C::HasSingleImageItem) << uint(C::HasSingleImageData);
    // No format and no signal: the text from init stays in place, which is why HasText is
    // expected.
    QTest::newRow("only image effects") << Stage::OnlyEffects << QStringList() << 0 << 0 << 0 << 0 << 0 << 0
                                        << false << false << uint(C::HasText) << descriptorBits;
    // A style is held in the process and puts nothing on the system clipboard, but the change is
    // still signalled once, so that listeners can offer to paste it.
    QTest::newRow("only a text style")
        << Stage::OnlyTextStyle << QStringList() << 1 << 0 << 0 << 0 << 0 << 0 << false << false
        << uint(C::HasText | C::HasTextStyle | C::HasTextFormat) << descriptorBits;
    // Together with an image style the effects are held too, unlike in the row with effects alone.
    QTest::newRow("image style and effects")
        << Stage::ImageStyleAndEffects << QStringList() << 1 << 0 << 0 << 0 << 0 << 0 << false << false
        << uint(C::HasText | C::HasImageStyle | C::HasImageEffects) << descriptorBits;
    QTest::newRow("plain text alone") << Stage::PlainText << QStringList{QStringLiteral("text/plain")} << 1
                                      << 0 << 0 << 0 << 0 << 0 << false << false << uint(C::HasText)
                                      << (descriptorBits | C::HasHtml | C::HasApplicationHtml | C::HasUrls);
    QTest::newRow("text, HTML and application HTML")
        << Stage::TextHtmlAndApplicationHtml
        << QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html"),
                       mimeTypeCopyApplicationHtml()}
        << 1 << 0 << 0 << 0 << 0 << 0 << false << false
        << uint(C::HasText | C::HasHtml | C::HasApplicationHtml) << descriptorBits;
}

// Stages one kind of content, checks what reached the system clipboard, and then reads everything
// back through the getters to see that they agree with the descriptor.
void TestApplicationClipboard::staging()
{
    QFETCH(Stage, kind);
    QFETCH(QStringList, formats);
    QFETCH(int, changedSignals);
    QFETCH(int, itemCount);
    QFETCH(int, sheetCount);
    QFETCH(int, pageCount);
    QFETCH(int, imageCount);
    QFETCH(int, screenshotCount);
    QFETCH(bool, allText);
    QFETCH(bool, allImage);
    QFETCH(uint, flagsSet);
    QFETCH(uint, flagsClear);

    Fixture &t = shared();
    QVERIFY(t.fileCreated);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // May hold effects from an earlier row. Rows that stage no image style must leave exactly
    // these in place.
    const ImageEffectContainer heldEffects = clipboard->imageEffects();
    const QMimeData *before = systemMimeData();
    // Connected after init has set its text, so that change is not counted.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), clipboard, &ApplicationClipboard::clipboardChanged);
    LogCapture log;
    stage(t, kind);
    QCOMPARE(recorder.count(QStringLiteral("changed")), changedSignals);
    // None of the kinds misuses the interface, so no line naming the class may appear.
    QVERIFY2(!log.contains(QStringLiteral("ApplicationClipboard")), qPrintable(log.texts().join('\n')));

    if (formats.isEmpty()) {
        // The same object as before means that nothing was set, not even an equal copy.
        QCOMPARE(systemMimeData(), before);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    } else {
        QCOMPARE(sorted(systemMimeData()->formats()), sorted(formats));
    }

    // The descriptor and the flags are refreshed here and not by the commit, so without this call
    // the checks below would see older content.
    clipboard->updateFromSystemClipboard();
    const ClipDescriptor d = clipboard->descriptor();
    QCOMPARE(d.itemCount, itemCount);
    QCOMPARE(d.sheetCount, sheetCount);
    QCOMPARE(d.pageCount, pageCount);
    QCOMPARE(d.imageCount, imageCount);
    QCOMPARE(d.allTextItems, allText);
    QCOMPARE(d.allImageItems, allImage);
    QVERIFY(!d.allEmbossingTextItems);
    // A sheet copy names the document and the product it came from. For items both stay empty.
    if (sheetCount > 0) {
        QCOMPARE(d.documentId, t.project.documentId());
        QVERIFY(!d.documentId.isEmpty());
        QCOMPARE(d.productId, QStringLiteral("fixture"));
    } else {
        QVERIFY(d.documentId.isEmpty());
        QVERIFY(d.productId.isEmpty());
    }
    const uint flags = uint(clipboard->contentFlags());
    // Compares with the mask itself and not with zero, so that every wanted flag has to be set and
    // not just one of them.
    QVERIFY2((flags & flagsSet) == flagsSet, qPrintable(QString::number(flags, 16)));
    QVERIFY2((flags & flagsClear) == 0, qPrintable(QString::number(flags, 16)));

    // The getters give what the descriptor announces.
    const QList<Item *> items = clipboard->items();
    QCOMPARE(items.size(), itemCount);
    // items() and sheets() create new objects that the caller has to delete.
    qDeleteAll(items);
    const QList<Sheet *> sheets = clipboard->sheets();
    QCOMPARE(sheets.size(), sheetCount);
    qDeleteAll(sheets);
    QCOMPARE(clipboard->itemScreenshots().size(), screenshotCount);
    const QList<ImageDataEntry> records = clipboard->imageDataRecords();
    QCOMPARE(records.size(), imageCount);
    // The record must carry the very bytes that the project file stores under that hash, not a
    // picture encoded again.
    for (const ImageDataEntry &record : records)
        QCOMPARE(record.data, t.project.dbFile()->imageData(record.imageHash));
    if (kind == Stage::Sticker) {
        QCOMPARE(records.constFirst().imageHash, t.sticker->imageHash());
        QCOMPARE(records.constFirst().uniqueImageId, QStringLiteral("unique-blue"));
    }

    // Effects are held only with an image style.
    const ImageEffectContainer held = clipboard->imageEffects();
    // The effects replace the held ones just when an image style was staged with them; in all
    // other rows the earlier ones remain.
    if (kind == Stage::ImageStyleAndEffects)
        QVERIFY(held == effectsOf(0.25));
    else
        QVERIFY(held == heldEffects);

    if (kind == Stage::TextHtmlAndApplicationHtml) {
        // Three different texts, so a getter that read the wrong format would be noticed.
        QCOMPARE(clipboard->text(), QStringLiteral("rich words"));
        QCOMPARE(clipboard->html(), QStringLiteral("<b>rich</b> words"));
        QCOMPARE(clipboard->applicationHtml(), QStringLiteral("<p><b>rich</b> words</p>"));
    }
    if (kind == Stage::PlainText)
        QCOMPARE(clipboard->text(), QStringLiteral("plain words"));
}

// Checks the XML inside the payloads: the items byte for byte, and the sheet by its content, as
// its id is different in each copy.
void TestApplicationClipboard::xmlPayloads()
{
    Fixture &t = shared();
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    // An empty screenshot list is accepted. Items and sheets go into one commit here, each under a
    // format of its own.
    clipboard->setItems({t.firstText, t.photoBox, t.sticker}, {});
    clipboard->setSheets({t.spread});
    clipboard->commit();

    const QByteArray items = systemMimeData()->data(mimeTypeCopyItem());
    // Pins the start of the text: the declaration with its encoding, the root element and an
    // indent of one space per level.
    QVERIFY2(items.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n <TextItem"),
             items.left(80));
    QDomDocument document;
    QVERIFY(Storable::parseDocument(items, &document));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("root"));
    QStringList names;
    for (const QDomElement &element : Storable::childElements(document.documentElement()))
        names << element.tagName();
    // The elements stand in the order the items were passed, not grouped by class.
    QCOMPARE(names, (QStringList{"TextItem", "ImageItem", "StickerItem"}));
    // Each object's element as the object writes it in clipboard mode, one space per level.
    QCOMPARE(items, [&] {
        // Builds the expected text with the model's own writer, so the comparison follows the
        // model when its attributes change and still catches anything the clipboard adds, drops or
        // reorders.
        XmlTree tree;
        const XmlElement root = Storable::createDocumentRoot(tree);
        for (Item *item : QList<Item *>{t.firstText, t.photoBox, t.sticker})
            Storable::saveToChildElement(item, root, Storable::Clipboard);
        return tree.toByteArray(1);
    }());

    // A sheet in clipboard mode carries a new sheet id, and its content.
    const QByteArray sheets = systemMimeData()->data(mimeTypeCopySheet());
    QVERIFY(sheets.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n <DoublePageSheet"));
    QVERIFY(Storable::parseDocument(sheets, &document));
    const QString copiedId =
        document.documentElement().firstChildElement().attribute(QStringLiteral("sheetId"));
    QVERIFY(!copiedId.isEmpty());
    // With the original id, a sheet pasted into the same project would clash with the one it was
    // copied from.
    QVERIFY(copiedId != t.spread->sheetId());
    clipboard->updateFromSystemClipboard();
    const QList<Sheet *> pasted = clipboard->sheets();
    QCOMPARE(pasted.size(), 1);
    // The new id is made when the copy is written, and reading takes it over as it stands.
    QCOMPARE(pasted.constFirst()->sheetId(), copiedId);
    // Both sides have their ids blanked by sheetContent, so everything else in the sheet must
    // match.
    QCOMPARE(sheetContent(pasted.constFirst()), sheetContent(t.spread));
    qDeleteAll(pasted);
}

// Compares the binary payloads with bytes put together by hand instead of reading them back
// through the same code, where a change in writer and reader together would go unnoticed.
void TestApplicationClipboard::streamPayloadsMatchTheirBytes()
{
    // A project without product: the descriptor holds a document id and a null product id.
    Project project;
    QString error;
    QVERIFY(project.createFile(error));
    project.connectToRoot();
    project.suspendUndo();
    auto *sheet = new DoublePageSheet;
    sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    project.addSheet(sheet);
    auto *box = new ImageItem;
    box->initialize(QPointF(10, 10), QSizeF(50, 50));
    sheet->contentLayer()->addItem(box);
    const QByteArray photo = pngBytes(QSize(5, 5), Qt::magenta);
    const QString hash = project.imageManager()->registerImageData(photo, DbFile::PhotoImage, QString());
    box->setImageHash(hash);
    // The first letter lies outside ASCII, so a payload written in a narrower encoding than UTF-16
    // would differ.
    box->setImageUniqueId(QStringLiteral("Üid"));
    project.resumeUndo();

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setSheets({sheet});
    clipboard->setApplicationHtml(QStringLiteral("Ab"));
    clipboard->commit();

    ClipDescriptor expected;
    expected.documentId = project.documentId();
    // One double page counts as two pages.
    expected.pageCount = 2;
    expected.sheetCount = 1;
    expected.imageCount = 1;
    QVERIFY(expected.productId.isNull());
    // The project has no product, so its id has to appear as the null form ffffffff and not as a
    // string of length 0.
    QCOMPARE(systemMimeData()->data(mimeTypeCopyClipData()), descriptorBytes(expected));
    // The number of records comes first, then the single record with the untouched bytes of the
    // picture.
    QCOMPARE(systemMimeData()->data(mimeTypeCopyImageData()),
             be32(1) + recordBytes(hash, QStringLiteral("Üid"), photo));
    // The length 8 is given because the literal contains zero bytes, where a plain C string would
    // end: four for the count, then two for each letter.
    QCOMPARE(systemMimeData()->data(mimeTypeCopyApplicationHtml()), QByteArray("\0\0\0\4\0A\0b", 8));

    clipboard->updateFromSystemClipboard();
    QCOMPARE(clipboard->descriptor(), expected);
    // Checked apart from the comparison above, since QString treats a null and an empty string as
    // equal.
    QVERIFY(clipboard->descriptor().productId.isNull());
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasApplicationHtml));

    // The flag bytes and a non-empty product id, read back from bytes written by hand.
    ClipDescriptor flagged;
    // The reading direction: a descriptor that no code here wrote. One item together with the text
    // flag makes it a single text item, although no item payload is present.
    flagged.productId = QStringLiteral("p-7");
    flagged.itemCount = 1;
    flagged.allTextItems = true;
    flagged.allEmbossingTextItems = true;
    putOnSystemClipboard({{mimeTypeCopyClipData(), descriptorBytes(flagged)}});
    clipboard->updateFromSystemClipboard();
    QCOMPARE(clipboard->descriptor(), flagged);
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasSingleTextItem));
}

// Needs its own Fixture, as it changes the style of a text box.
void TestApplicationClipboard::heldStylesOutliveTheSystemClipboard()
{
    Fixture t;
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // The style has an undo state separate from that of its item, so it is suspended on the style.
    PropertyObserver::suspendUndo(t.firstText->itemStyle());
    // A value that was set on purpose shows that the held style was copied from this one and is
    // not just a default style.
    t.firstText->itemStyle()->setHasShadow(true);
    PropertyObserver::resumeUndo(t.firstText->itemStyle());
    clipboard->begin();
    clipboard->setTextStyle(t.firstText->itemStyle());
    clipboard->commit();

    // Another program replaces the system clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    clipboard->updateFromSystemClipboard();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle));
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextFormat));
    // textStyle() returns a new object, and the smart pointer takes over deleting it.
    std::unique_ptr<ItemStyle> style(clipboard->textStyle());
    QVERIFY(style);
    QCOMPARE(style->className(), t.firstText->itemStyle()->className());
    QVERIFY(style->hasShadow());
    // The style is held by the process while the text comes from the system clipboard, so both can
    // be offered at once.
    QCOMPARE(clipboard->text(), QStringLiteral("from elsewhere"));
}

// Every call gives an object of its own. A caller may therefore change or delete what it gets
// without affecting the held style, the next paste or the item the style came from.
void TestApplicationClipboard::stylesAreNewObjects()
{
    Fixture &t = shared();
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(t.firstText->itemStyle());
    clipboard->setImageStyle(t.photoBox->itemStyle());
    clipboard->commit();
    clipboard->updateFromSystemClipboard();
    std::unique_ptr<ItemStyle> text(clipboard->textStyle());
    std::unique_ptr<ItemStyle> again(clipboard->textStyle());
    std::unique_ptr<ItemStyle> image(clipboard->imageStyle());
    std::unique_ptr<ItemStyle> imageAgain(clipboard->imageStyle());
    QVERIFY(text && again && image && imageAgain);
    QVERIFY(text.get() != again.get());
    QVERIFY(image.get() != imageAgain.get());
    QVERIFY(text.get() != t.firstText->itemStyle());
    // With a parent the style would have a second owner besides the smart pointer and could be
    // deleted twice.
    QVERIFY(!text->parent());
    QCOMPARE(image->className(), t.photoBox->itemStyle()->className());
}

// Without any content on the system clipboard all flags are cleared, even those of the held
// styles, and the getters give nothing. What is held is hidden and not lost.
void TestApplicationClipboard::noSystemMimeDataClearsEveryFlag()
{
    Fixture &t = shared();
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setTextStyle(t.firstText->itemStyle());
    clipboard->setImageStyle(t.photoBox->itemStyle());
    clipboard->setImageEffects(effectsOf(1.0));
    clipboard->setItems({t.firstText}, {});
    clipboard->commit();
    clipboard->updateFromSystemClipboard();
    // Makes sure that there was something to clear, so that the zero further down means something.
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasImageEffects));

    QGuiApplication::clipboard()->clear();
    // The case under test needs a null object; an empty one would not exercise it.
    QVERIFY(!systemMimeData());
    clipboard->updateFromSystemClipboard();
    QCOMPARE(uint(clipboard->contentFlags()), 0u);
    QCOMPARE(clipboard->descriptor(), ClipDescriptor());
    QVERIFY(!clipboard->textStyle());
    QVERIFY(clipboard->items().isEmpty());
    // Held, though: they come back with the next content.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    clipboard->updateFromSystemClipboard();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasImageStyle));
}

void TestApplicationClipboard::misuseIsLogged_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("signature");
    // The position in this array is the operation number that misuseIsLogged switches on, so the
    // names and the cases must stay in the same order.
    const char *names[] = {"setSheets",     "setItems",           "setText",
                           "setHtml",       "setApplicationHtml", "setTextStyle",
                           "setImageStyle", "setImageEffects",    "commit"};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(names[i]) << i
                                << QStringLiteral("ApplicationClipboard::%1(").arg(QLatin1String(names[i]));
}

// Calls one operation without begin. It must log a single warning that names the method, stage
// nothing and send no signal.
void TestApplicationClipboard::misuseIsLogged()
{
    QFETCH(int, operation);
    QFETCH(QString, signature);
    Fixture &t = shared();
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    const QMimeData *before = systemMimeData();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), clipboard, &ApplicationClipboard::clipboardChanged);
    // Set up just before the call, so that the one line counted below can only come from the
    // operation.
    LogCapture log;
    switch (operation) {
    case 0:
        clipboard->setSheets({t.spread});
        break;
    case 1:
        clipboard->setItems({t.firstText}, {});
        break;
    case 2:
        clipboard->setText(QStringLiteral("t"));
        break;
    case 3:
        clipboard->setHtml(QStringLiteral("<i>t</i>"));
        break;
    case 4:
        clipboard->setApplicationHtml(QStringLiteral("<i>t</i>"));
        break;
    case 5:
        clipboard->setTextStyle(t.firstText->itemStyle());
        break;
    case 6:
        clipboard->setImageStyle(t.photoBox->itemStyle());
        break;
    case 7:
        clipboard->setImageEffects(effectsOf(0.5));
        break;
    case 8:
        clipboard->commit();
        break;
    }
    QCOMPARE(log.lines().size(), 1);
    const LogCapture::Line line = log.lines().constFirst();
    QCOMPARE(line.type, QtWarningMsg);
    QVERIFY2(line.text.startsWith(QStringLiteral("ApplicationClipboard::begin() was not called ")),
             qPrintable(line.text));
    // The text ends with the opening bracket, so the full method name must match while its
    // parameter types may change.
    QVERIFY2(line.text.contains(signature), qPrintable(line.text));
    // Nothing was staged: a commit that follows a begin publishes nothing.
    clipboard->begin();
    clipboard->commit();
    // Had the stray call kept its content, this commit would have published it and replaced the
    // object.
    QCOMPARE(systemMimeData(), before);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 0);
}

// A begin without a commit in between drops what was staged, logs that it did so, and opens a
// fresh copy.
void TestApplicationClipboard::secondBeginStartsAfresh()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    const QMimeData *before = systemMimeData();
    clipboard->begin();
    clipboard->setText(QStringLiteral("dropped"));
    // The capture starts after the first begin, so the single line expected belongs to the second.
    LogCapture log;
    clipboard->begin();
    QCOMPARE(log.texts(),
             QStringList{QStringLiteral("ApplicationClipboard clearing uncommited commit data")});
    clipboard->commit();
    // The commit finds nothing staged, so it leaves the system clipboard alone instead of emptying
    // it.
    QCOMPARE(systemMimeData(), before);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// Uses its own Fixture, because the faulty item would break every later test that writes this
// double page.
void TestApplicationClipboard::throwingWriterPublishesNothing()
{
    Fixture t;
    auto *faulty = new ThrowingItem;
    faulty->initialize(QPointF(5, 5), QSizeF(10, 10));
    t.spread->contentLayer()->addItem(faulty);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    const QMimeData *before = systemMimeData();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), clipboard, &ApplicationClipboard::clipboardChanged);
    LogCapture log;
    clipboard->begin();
    // A working item comes first, so part of the copy can already be written when the second item
    // throws. None of it may be published, nor the text staged after it.
    clipboard->setItems({t.firstText, faulty}, {});
    clipboard->setText(QStringLiteral("never published"));
    clipboard->commit();
    // One line for the setters and the commit together: the exception is caught inside the
    // clipboard and does not reach the caller.
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().constFirst().type, QtCriticalMsg);
    QCOMPARE(log.lines().constFirst().text,
             QStringLiteral(
                 "Can not perform clipboard action due to a thrown exception: writer failed on purpose"));
    QCOMPARE(systemMimeData(), before);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 0);
    // The staging is gone.
    log.clear();
    // The failed commit has closed the copy, so another commit without begin counts as misuse.
    clipboard->commit();
    QVERIFY(log.contains(QStringLiteral("ApplicationClipboard::begin() was not called"), QtWarningMsg));
}

// A change made on the system clipboard is passed on as a signal at once, but the flags stay as
// they are until updateFromSystemClipboard is called.
void TestApplicationClipboard::systemChangesAreSignalled()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    const auto flags = clipboard->contentFlags();
    // The flag has to be clear at first, or its being set at the end would prove nothing.
    QVERIFY(!flags.testFlag(ApplicationClipboard::HasHtml));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), clipboard, &ApplicationClipboard::clipboardChanged);
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>x</b>"));
    QGuiApplication::clipboard()->setMimeData(data);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 1);
    // The flags follow only when a reader asks.
    QCOMPARE(clipboard->contentFlags(), flags);
    clipboard->updateFromSystemClipboard();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasHtml));
    // Updating sends no signal of its own. A listener that updates from its handler therefore does
    // not start a loop.
    QCOMPARE(recorder.count(QStringLiteral("changed")), 1);
}

void TestApplicationClipboard::animationFlag()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // The clipboard object outlives each test, so the flag is put into a known state before the
    // recorder is connected.
    clipboard->setAnimating(false);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("animation"), clipboard, &ApplicationClipboard::animationChanged);
    clipboard->setAnimating(true);
    // Setting the value it already has sends no signal; the four calls here give two.
    clipboard->setAnimating(true);
    QVERIFY(clipboard->isAnimating());
    clipboard->setAnimating(false);
    clipboard->setAnimating(false);
    QVERIFY(!clipboard->isAnimating());
    QCOMPARE(recorder.names(), (QStringList{"animation", "animation"}));
    QCOMPARE(recorder.emissions().at(0).arguments, QVariantList{true});
    QCOMPARE(recorder.emissions().at(1).arguments, QVariantList{false});

    // Each holder has a share of its own: the flag stays while any is held.
    recorder.clear();
    // Just the addresses are used, as two different holders; the values do not matter.
    int first = 0;
    int second = 0;
    clipboard->setAnimating(&first, true);
    clipboard->setAnimating(&second, true);
    clipboard->setAnimating(&first, false);
    // Releasing twice must not take away the share of the other holder. A plain counter would go
    // 2, 1, 0 here and end the animation while the second still holds it.
    clipboard->setAnimating(&first, false);
    QVERIFY(clipboard->isAnimating());
    QVERIFY(clipboard->holdsAnimationShare(&second));
    clipboard->setAnimating(&second, false);
    QVERIFY(!clipboard->isAnimating());
    // One signal when the first share is taken and one when the last is given back. The steps
    // between do not change the flag.
    QCOMPARE(recorder.names(), (QStringList{"animation", "animation"}));
}

// Payloads as a foreign or broken program might leave them. Each row names the descriptor flags
// that may still be set; whatever they say, the getters must return nothing.
void TestApplicationClipboard::unreadablePayloads_data()
{
    using C = ApplicationClipboard;
    QTest::addColumn<Payloads>("payloads");
    QTest::addColumn<uint>("descriptorFlags"); // of the descriptor-based bits, exactly these

    ClipDescriptor claims;
    // Two items, one sheet and three images: enough for HasItems and HasSheets but for none of the
    // flags that stand for a single thing.
    claims.itemCount = 2;
    claims.sheetCount = 1;
    claims.imageCount = 3;
    const QByteArray claimed = descriptorBytes(claims);
    Payloads empty;
    for (const QString &format :
         {mimeTypeCopySheet(), mimeTypeCopyItem(), mimeTypeCopyItemScreenshot(), mimeTypeCopyImageData(),
          mimeTypeCopyClipData(), mimeTypeCopyApplicationHtml()})
        empty.append({format, QByteArray()});

    // All copy formats are present with no bytes in them, so the presence of a format alone must
    // not set a flag.
    QTest::newRow("empty bytes") << empty << 0u;
    // The flags come from the descriptor alone. They may announce content that the getters then do
    // not find, so a caller has to cope with an empty list.
    QTest::newRow("claims without XML")
        << Payloads{{mimeTypeCopyClipData(), claimed}} << uint(C::HasItems | C::HasSheets);
    QTest::newRow("XML that does not parse")
        << Payloads{{mimeTypeCopyClipData(), claimed},
                    {mimeTypeCopySheet(), "<root><DoublePageSheet></root>"},
                    {mimeTypeCopyItem(), "<root><TextItem"}}
        << uint(C::HasItems | C::HasSheets);
    // The elements are also never closed. A reader that recursed once per level could run out of
    // stack before it noticed.
    QTest::newRow("100 000 nested elements")
        << Payloads{{mimeTypeCopyClipData(), claimed},
                    {mimeTypeCopySheet(), "<root>" + QByteArray("<Sheet>").repeated(100000)},
                    {mimeTypeCopyItem(), "<root>" + QByteArray("<ItemGroup>").repeated(100000)}}
        << uint(C::HasItems | C::HasSheets);
    // The count claims 4294967295 entries with no bytes behind it. Reserving memory by that number
    // would fail, so it cannot be taken at its word.
    QTest::newRow("counts beyond the bytes") << Payloads{{mimeTypeCopyClipData(), claimed},
                                                         {mimeTypeCopyImageData(), be32(0xffffffffu)},
                                                         {mimeTypeCopyItemScreenshot(), be32(0xffffffffu)}}
                                             << uint(C::HasItems | C::HasSheets);
    // Two pictures are announced. The 1 after the count is what QDataStream writes in front of a
    // picture that is not null, so the reader gets as far as decoding bytes that are no image.
    QTest::newRow("screenshots that are no pictures")
        << Payloads{{mimeTypeCopyClipData(), claimed},
                    {mimeTypeCopyItemScreenshot(), be32(2) + be32(1) + QByteArray("not a picture at all")}}
        << uint(C::HasItems | C::HasSheets);
    // The length says 40 bytes but 2 follow, so the string must read as empty and not as the part
    // that is there.
    QTest::newRow("an application string cut short")
        << Payloads{{mimeTypeCopyApplicationHtml(), be32(40) + QByteArray("\0a", 2)}} << 0u;
    // The names used for dragging and sorting are not copy formats, so they set none of the flags
    // checked.
    QTest::newRow("drag names without bytes") << Payloads{{mimeTypeDragSheet(), QByteArray()},
                                                          {mimeTypeDragItem(), QByteArray()},
                                                          {mimeTypeGridSort(), QByteArray()},
                                                          {QStringLiteral("text/plain"), QByteArray("t")}}
                                              << 0u;
}

void TestApplicationClipboard::unreadablePayloads()
{
    using C = ApplicationClipboard;
    QFETCH(Payloads, payloads);
    QFETCH(uint, descriptorFlags);
    putOnSystemClipboard(payloads);
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    // Leaves out the flags for text and for held styles: one row does carry text, and styles may
    // still be held from earlier tests.
    const uint copyBits = C::HasItems | C::HasSheets | C::HasSingleImageItem | C::HasSingleTextItem |
                          C::HasSingleImageData | C::HasApplicationHtml | C::HasHtml | C::HasUrls;
    QCOMPARE(uint(clipboard->contentFlags()) & copyBits, descriptorFlags);
    QVERIFY(clipboard->sheets().isEmpty());
    QVERIFY(clipboard->items().isEmpty());
    QVERIFY(clipboard->imageDataRecords().isEmpty());
    QVERIFY(clipboard->itemScreenshots().isEmpty());
    QVERIFY(clipboard->applicationHtml().isEmpty());
}

// Cuts each binary payload at every length. A cut stream must read as nothing at all, since a
// half-filled result would look like a valid one.
void TestApplicationClipboard::cutStreamsReadAsNothing()
{
    ClipDescriptor whole;
    whole.documentId = QStringLiteral("doc");
    whole.productId = QStringLiteral("prod");
    whole.pageCount = 4;
    whole.sheetCount = 2;
    whole.itemCount = 1;
    whole.imageCount = 1;
    whole.allImageItems = true;
    const QByteArray descriptor = descriptorBytes(whole);
    // Two records: 4 bytes for the count, 23 for the first and 20 for the second with its null id,
    // 47 in all.
    const QByteArray records = be32(2) + recordBytes(QStringLiteral("h1"), QStringLiteral("u1"), "abc") +
                               recordBytes(QStringLiteral("h2"), QString(), "defg");
    QPixmap picture(3, 2);
    picture.fill(Qt::yellow);
    QByteArray screenshots;
    {
        // The picture is written by QDataStream itself, as its encoded form is not something to
        // build by hand. The block ends the stream before the bytes are used.
        QDataStream stream(&screenshots, QIODevice::WriteOnly);
        stream << quint32(1) << picture;
    }
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // The whole forms read.
    putOnSystemClipboard({{mimeTypeCopyClipData(), descriptor},
                          {mimeTypeCopyImageData(), records},
                          {mimeTypeCopyItemScreenshot(), screenshots}});
    clipboard->updateFromSystemClipboard();
    QCOMPARE(clipboard->descriptor(), whole);
    // The descriptor claims one image and two records come back: the getter goes by the stream and
    // not by that number.
    QCOMPARE(clipboard->imageDataRecords().size(), 2);
    QCOMPARE(clipboard->itemScreenshots().size(), 1);
    QCOMPARE(clipboard->itemScreenshots().constFirst().size(), QSize(3, 2));

    // The descriptor is 10 + 12 + 16 + 3 = 41 bytes long, so the cuts run from 1 to 40. Cut 40
    // misses just the last flag byte, and even then every field must be back at its default.
    for (int cut = 1; cut < descriptor.size(); ++cut) {
        putOnSystemClipboard({{mimeTypeCopyClipData(), descriptor.left(cut)}});
        clipboard->updateFromSystemClipboard();
        QVERIFY2(clipboard->descriptor() == ClipDescriptor(), qPrintable(QString::number(cut)));
        QCOMPARE(uint(clipboard->contentFlags()) & ApplicationClipboard::HasSheets, 0u);
    }
    // A cut at 27 bytes leaves the first record complete, and still the list must be empty: the
    // records are taken all together or not at all.
    for (int cut = 1; cut < records.size(); ++cut) {
        // The descriptor stays whole here, so it is the cut payload that empties the list and not
        // a missing announcement.
        putOnSystemClipboard(
            {{mimeTypeCopyClipData(), descriptor}, {mimeTypeCopyImageData(), records.left(cut)}});
        clipboard->updateFromSystemClipboard();
        QVERIFY2(clipboard->imageDataRecords().isEmpty(), qPrintable(QString::number(cut)));
    }
    // Cut anywhere before the picture's closing chunk (12 bytes, which the decoder may not need).
    for (int cut = 1; cut < screenshots.size() - 12; ++cut) {
        putOnSystemClipboard(
            {{mimeTypeCopyClipData(), descriptor}, {mimeTypeCopyItemScreenshot(), screenshots.left(cut)}});
        clipboard->updateFromSystemClipboard();
        QVERIFY2(clipboard->itemScreenshots().isEmpty(), qPrintable(QString::number(cut)));
    }
}

// Mixes valid elements with unknown names and with objects of the wrong kind. The reader has to
// skip the latter, log them and carry on with the elements that follow.
void TestApplicationClipboard::foreignElementsAreSkipped()
{
    Fixture &t = shared();
    ClipDescriptor claims;
    claims.itemCount = 1;
    claims.sheetCount = 1;
    const auto written = [](Storable *object) {
        return writtenInRoot(object, Storable::Clipboard).documentElement().firstChildElement();
    };
    QDomDocument sheetsDocument;
    QDomElement sheetsRoot = Storable::createDocumentRoot(sheetsDocument);
    sheetsRoot.appendChild(sheetsDocument.createElement(QStringLiteral("NoSuchSheet")));
    // The name of a real class, but not one that can be created from the clipboard: it is logged
    // as unknown, just like an invented one.
    sheetsRoot.appendChild(sheetsDocument.createElement(QStringLiteral("Project")));
    // A known class that is no sheet, so it is created and then fails the cast. importNode is
    // needed because a node belongs to the document that made it.
    sheetsRoot.appendChild(sheetsDocument.importNode(written(t.firstText), true));
    sheetsRoot.appendChild(sheetsDocument.importNode(written(t.spread), true));
    QDomDocument itemsDocument;
    QDomElement itemsRoot = Storable::createDocumentRoot(itemsDocument);
    itemsRoot.appendChild(itemsDocument.importNode(written(t.cover), true));
    itemsRoot.appendChild(itemsDocument.createElement(QStringLiteral("NoSuchItem")));
    itemsRoot.appendChild(itemsDocument.importNode(written(t.secondText), true));
    putOnSystemClipboard({{mimeTypeCopyClipData(), descriptorBytes(claims)},
                          {mimeTypeCopySheet(), sheetsDocument.toByteArray(1)},
                          {mimeTypeCopyItem(), itemsDocument.toByteArray(1)}});

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    LogCapture log;
    const QList<Sheet *> sheets = clipboard->sheets();
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets.constFirst()->className(), QStringLiteral("DoublePageSheet"));
    // Counts exactly one: the text box reaches the cast, while the two unknown names are dropped
    // before it.
    QCOMPARE(log.countContaining(QStringLiteral("can not cast to sheet!!")), 1);
    QVERIFY(log.contains(QStringLiteral("Unknown Model class: \"NoSuchSheet\"")));
    QVERIFY(log.contains(QStringLiteral("Unknown Model class: \"Project\"")));
    const QList<Item *> items = clipboard->items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.constFirst()->className(), QStringLiteral("TextItem"));
    QVERIFY(log.contains(QStringLiteral("Unknown Model class: \"NoSuchItem\"")));
    // Still one. The cover among the items was skipped without this message, which belongs to
    // reading sheets.
    QCOMPARE(log.countContaining(QStringLiteral("can not cast to sheet!!")), 1);
    qDeleteAll(sheets);
    qDeleteAll(items);
}

// Checks the upper bound on the XML size with a document that is valid in itself, so the size is
// the one reason left to refuse it.
void TestApplicationClipboard::oversizedXmlReadsAsNothing()
{
    Fixture &t = shared();
    ClipDescriptor claims;
    claims.sheetCount = 1;
    // A document that parses, padded beyond the bound with white space after its end.
    const QByteArray document = writtenInRoot(t.spread, Storable::Clipboard).toByteArray(1);
    QByteArray oversized = document;
    // Adds just enough blanks for the total to be MaximumXmlPayloadBytes + 1, one byte over the
    // bound.
    oversized.append(QByteArray(ApplicationClipboard::MaximumXmlPayloadBytes - document.size() + 1, ' '));
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    putOnSystemClipboard(
        {{mimeTypeCopyClipData(), descriptorBytes(claims)}, {mimeTypeCopySheet(), oversized}});
    clipboard->updateFromSystemClipboard();
    // Unbounded, the document would parse (white space may follow the document element).
    QVERIFY(clipboard->sheets().isEmpty());
    // Takes the large payload off the clipboard again so that the tests after this one do not
    // carry it along.
    QGuiApplication::clipboard()->clear();
}

void TestApplicationClipboard::recordsAreReturnedAsRead()
{
    ClipDescriptor claims;
    claims.imageCount = 1;
    const QByteArray photo = pngBytes(QSize(3, 3), Qt::red);
    // A made-up hash that was not computed from the photo. It comes back unchanged, so the getter
    // does not compare it with the data, and a caller must not assume that the two belong
    // together.
    const QString forged = QStringLiteral("00000000000000000000000000000000");
    putOnSystemClipboard(
        {{mimeTypeCopyClipData(), descriptorBytes(claims)},
         {mimeTypeCopyImageData(), be32(1) + recordBytes(forged, QStringLiteral("u"), photo)}});
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasSingleImageData));
    const QList<ImageDataEntry> records = clipboard->imageDataRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.constFirst().imageHash, forged);
    QCOMPARE(records.constFirst().uniqueImageId, QStringLiteral("u"));
    QCOMPARE(records.constFirst().data, photo);
}

// Hands the published formats to a second process through a file and compares what that process
// read, which shows that a copy does not depend on objects living in this one.
void TestApplicationClipboard::secondInstanceReadsACopy()
{
    Fixture &t = shared();
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->begin();
    clipboard->setSheets({t.spread, t.nextSpread});
    clipboard->commit();
    clipboard->updateFromSystemClipboard();
    const ClipDescriptor written = clipboard->descriptor();
    // The three photos are those of the box and the sticker on the first double page and of the
    // box on the second.
    QCOMPARE(written.imageCount, 3);

    // The published formats, as the system clipboard would hand them to another process.
    QTemporaryDir folder;
    const QString formatsPath = folder.filePath(QStringLiteral("formats.bin"));
    const QString resultPath = folder.filePath(QStringLiteral("result.json"));
    {
        // The block closes the file, so all bytes are written before the other process opens it.
        QFile file(formatsPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        const QStringList formats = systemMimeData()->formats();
        // The number of formats first, then each name with its bytes. The probe has to read them
        // in this same order.
        stream << quint32(formats.size());
        for (const QString &format : formats)
            stream << format << systemMimeData()->data(format);
    }
    QProcess probe;
    // What the probe prints appears in the output of this test. Its result comes through the JSON
    // file, so the two do not mix.
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(QStringLiteral(VELMORA_CLIPBOARD_PROBE), {formatsPath, resultPath});
    // Waits up to 30 seconds; a probe that hangs makes the test fail instead of blocking the run.
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);

    QFile resultFile(resultPath);
    QVERIFY(resultFile.open(QIODevice::ReadOnly));
    const QJsonObject result = QJsonDocument::fromJson(resultFile.readAll()).object();
    const QJsonObject d = result.value(QStringLiteral("descriptor")).toObject();
    QCOMPARE(d.value(QStringLiteral("documentId")).toString(), written.documentId);
    QCOMPARE(d.value(QStringLiteral("productId")).toString(), written.productId);
    // Two double pages of two pages each.
    QCOMPARE(d.value(QStringLiteral("pageCount")).toInt(), 4);
    QCOMPARE(d.value(QStringLiteral("sheetCount")).toInt(), 2);
    QCOMPARE(d.value(QStringLiteral("itemCount")).toInt(), 0);
    QCOMPARE(d.value(QStringLiteral("imageCount")).toInt(), 3);
    QVERIFY(result.value(QStringLiteral("hasSheets")).toBool());

    const QJsonArray sheets = result.value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 2);
    const QList<Sheet *> originals{t.spread, t.nextSpread};
    // Collects the ids to show at the end that the two copies differ from each other, and not just
    // from the originals.
    QSet<QString> ids;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject sheet = sheets.at(i).toObject();
        const QString id = sheet.value(QStringLiteral("sheetId")).toString();
        QVERIFY(!id.isEmpty());
        QVERIFY(id != t.spread->sheetId() && id != t.nextSpread->sheetId());
        ids.insert(id);
        QCOMPARE(sheet.value(QStringLiteral("className")).toString(), QStringLiteral("DoublePageSheet"));
        // The probe returns each sheet as XML in a root element. With the ids blanked it has to
        // equal the original, in the order in which the sheets were staged.
        QCOMPARE(sheetContent(sheet.value(QStringLiteral("xml")).toString().toUtf8()),
                 sheetContent(originals.at(i)));
    }
    QCOMPARE(ids.size(), 2);

    const QJsonArray records = result.value(QStringLiteral("records")).toArray();
    QCOMPARE(records.size(), 3);
    // The records follow the sheets in the order staged, and within a sheet the order in which its
    // items were added.
    const QList<ImageItem *> boxes{t.photoBox, t.sticker, t.nextPhotoBox};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject record = records.at(i).toObject();
        QCOMPARE(record.value(QStringLiteral("imageHash")).toString(), boxes.at(i)->imageHash());
        QCOMPARE(record.value(QStringLiteral("uniqueImageId")).toString(), boxes.at(i)->imageUniqueId());
        // JSON strings cannot hold arbitrary bytes, so the picture travels as Base64 and is
        // decoded before the comparison.
        QCOMPARE(QByteArray::fromBase64(record.value(QStringLiteral("data")).toString().toLatin1()),
                 t.project.dbFile()->imageData(boxes.at(i)->imageHash()));
    }
}

// The moc output is included below because ThrowingItem and the test class, both with Q_OBJECT,
// are declared in this .cpp.
VELMORA_TEST_MAIN(TestApplicationClipboard)
#include "tst_applicationclipboard.moc"
